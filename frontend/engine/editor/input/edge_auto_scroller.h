#pragma once
// Scrolls the view while a primary-button drag is held near an edge of the surface. The engine
// has no clock: running() says that the listeners should call tick() every kInterval ms.
namespace velmo {

class CanvasEditor;
struct CanvasPointerEvent;

class EdgeAutoScroller {
 public:
  static constexpr double kStep = 2;     // document units per tick
  static constexpr int kInterval = 50;   // ms between ticks
  static constexpr double kMargin = 30;  // layout pixels from an edge

  explicit EdgeAutoScroller(CanvasEditor& editor) : editor_(editor) {}

  void setEnabled(bool enabled) { enabled_ = enabled; }
  bool enabled() const { return enabled_; }
  bool running() const { return running_; }
  double dx() const { return dx_; }
  double dy() const { return dy_; }

  void pointerDown(const CanvasPointerEvent& event);
  void pointerMove(const CanvasPointerEvent& event);
  void pointerUp();
  // One step; returns whether the view moved.
  bool tick(bool spaceKeyDown);

 private:
  CanvasEditor& editor_;
  bool enabled_ = true;
  bool running_ = false;
  double dx_ = 0, dy_ = 0;
};

}  // namespace velmo
