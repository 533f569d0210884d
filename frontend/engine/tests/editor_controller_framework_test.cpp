// Controllers, manipulators and their registry: press priority, the drag protocol (a click is
// no edit, Escape and cancel restore), locked shapes, handle hit tests and positions.
#include <gtest/gtest.h>

#include <stdexcept>

#include "editor/controllers/handles.h"
#include "editor/controllers/manipulator_registry.h"
#include "editor_test_support.h"
#include "graphics/painter/canvas.h"

namespace velmo::editor_test {
namespace {

using Log = std::vector<std::string>;

// Moves the shape sideways by the drag's total delta; logs its hooks under its name.
class SlideController : public Controller {
 public:
  // The log is held by reference and must outlive the controller. hasHandle belongs to the base
  // class, so it can only be set in the body.
  SlideController(Manipulator& m, std::string name, Log& log, bool handle = false)
      : Controller(m), name_(std::move(name)), log_(log) {
    hasHandle = handle;
  }
  bool isActive = true;

  bool active(CanvasEditor&, Shape&) override { return isActive; }
  void draw(CanvasEditor&, Shape&) override { log_.push_back("draw " + name_); }
  // Runs at the press, before any movement. update works from the left edge remembered here, and
  // the action opened here stays open across the moves until finalize closes it or a cancel
  // reverts it.
  void initialize(CanvasEditor& editor, Shape& shape, const CanvasPointerEvent&) override {
    log_.push_back("initialize " + name_);
    startLeft_ = shape.left();
    openAction(editor, "move");
  }
  void update(CanvasEditor& editor, Shape& shape, const CanvasPointerEvent&) override {
    log_.push_back("update " + name_);
    // Start plus total delta, not current left plus a step: a press at 150 with moves to 160 and
    // 175 gives 100 + 10, then 100 + 25, so nothing accumulates.
    editor.transform().transact([&](Transaction& t) { t.assign(shape, "left", Json(startLeft_ + dxGCS)); });
  }
  void finalize(CanvasEditor& editor, Shape&, const CanvasPointerEvent&) override {
    log_.push_back("finalize " + name_);
    closeAction(editor);
  }

 private:
  std::string name_;
  Log& log_;
  double startLeft_ = 0;
};

// Member order matters: the log is built before the controllers that refer to it and destroyed
// after them, and first is added before second, which gives it the earlier claim on a press.
struct ManipulatorFixture : EditorFixture {
  Log log;
  Manipulator manipulator;
  SlideController& first = manipulator.add<SlideController>("first", log, true);
  SlideController& second = manipulator.add<SlideController>("second", log);

  ManipulatorFixture() {
    load(docJson("null", rect("r1", 100, 100)));
    // At scale 1 with the origin at zero, event coordinates equal document units, so pointer
    // deltas compare directly with shape positions.
    editor->setScale(1);
    editor->setOrigin(0, 0);
  }
  Shape& r1() { return shape("r1"); }
  static CanvasPointerEvent at(double x, double y, int button = kPrimaryButton) {
    CanvasPointerEvent event;
    event.x = x;
    event.y = y;
    event.button = button;
    return event;
  }
  bool down(double x, double y) { return manipulator.pointerDown(*editor, r1(), at(x, y)); }
  bool move(double x, double y) { return manipulator.pointerMove(*editor, r1(), at(x, y)); }
  bool up(double x, double y) { return manipulator.pointerUp(*editor, r1(), at(x, y)); }
  std::size_t undoEntries() { return editor->transform().undoHistory().size(); }
};

TEST(Manipulators, TheFirstControllerTakesThePressAndIsPaintedLast) {
  ManipulatorFixture f;
  EXPECT_TRUE(f.down(150, 150));
  EXPECT_EQ(f.manipulator.draggingController, &f.first);
  EXPECT_TRUE(f.manipulator.isDragging());
  f.log.clear();
  f.manipulator.draw(*f.editor, f.r1());
  EXPECT_TRUE(f.log.empty()) << "no handles while a controller holds the press";
  f.up(150, 150);
  EXPECT_EQ(f.manipulator.draggingController, nullptr);
  f.log.clear();
  f.manipulator.draw(*f.editor, f.r1());
  // Drawing goes through the controllers backwards, so the one that wins the press also ends up on
  // top.
  EXPECT_EQ(f.log, (Log{"draw second", "draw first"}));

  f.first.isActive = false;
  EXPECT_TRUE(f.down(150, 150));
  EXPECT_EQ(f.manipulator.draggingController, &f.second) << "an inactive controller is passed over";
  // first has a handle but is inactive, second is active but has none.
  EXPECT_FALSE(f.manipulator.mouseInHandles(*f.editor, f.r1(), f.at(150, 150)))
      << "only handle controllers count";
  f.up(150, 150);
  EXPECT_FALSE(f.down(50, 50)) << "outside the shape nobody takes the press";
  // The primary button was just taken at this point, so only the button can cause the refusal.
  EXPECT_FALSE(f.manipulator.pointerDown(*f.editor, f.r1(), f.at(150, 150, kMiddleButton)));
}

TEST(Manipulators, AClickIsNoEditAndADragIsOneAction) {
  ManipulatorFixture f;
  Log starts, drags, ends;
  auto a = f.editor->onDragStart.addListener(
      [&](const ControllerDragEvent& e) { starts.push_back(e.controller == &f.first ? "first" : "?"); });
  auto b = f.editor->onDrag.addListener([&](const ControllerDragEvent&) { drags.push_back("drag"); });
  auto c = f.editor->onDragEnd.addListener([&](const ControllerDragEvent& e) {
    // The drag point is already reset when the end is announced, so a listener cannot read the
    // release position from it.
    ends.push_back(e.dragPoint == Point{-1, -1} ? "end reset" : "end");
  });

  // The press opens an action and the release closes it, but without a change no undo entry
  // remains.
  f.down(150, 150);
  f.move(150, 150);
  f.up(150, 150);
  EXPECT_EQ(f.log, (Log{"initialize first", "finalize first"})) << "no update before the pointer moves";
  EXPECT_EQ(f.undoEntries(), 0u);
  EXPECT_FALSE(f.editor->transform().action());

  f.log.clear();
  f.down(150, 150);
  f.move(160, 150);
  f.move(175, 152);
  // The total counts from the press, 175 - 150 = 25; the steps count from the previous move, 175 -
  // 160 = 15 and 152 - 150 = 2.
  EXPECT_EQ(f.first.dxGCS, 25);
  EXPECT_EQ(f.first.dxStepGCS, 15);
  EXPECT_EQ(f.first.dyStepGCS, 2);
  f.up(175, 152);
  EXPECT_EQ(f.r1().left(), 125);
  EXPECT_EQ(f.undoEntries(), 1u);
  EXPECT_EQ(f.first.dragPoint, (Point{-1, -1}));
  EXPECT_EQ(f.first.dxGCS, 0);

  // Out and back again: the action changed nothing and is not recorded.
  f.down(200, 150);
  // Left goes from 125 to 165 and back. The second move has a total delta of zero again but must
  // still reach update, or the shape would stay at 165.
  f.move(240, 150);
  f.move(200, 150);
  f.up(200, 150);
  EXPECT_EQ(f.r1().left(), 125);
  EXPECT_EQ(f.undoEntries(), 1u);
  EXPECT_FALSE(f.editor->transform().action());
  EXPECT_EQ(starts, (Log{"first", "first", "first"}));
  // One for each move, 1 + 2 + 2: the motionless click is announced too, though its move did not
  // reach update.
  EXPECT_EQ(drags.size(), 5u);
  EXPECT_EQ(ends, (Log{"end reset", "end reset", "end reset"}));
}

TEST(Manipulators, EscapeAndCancelRestore) {
  ManipulatorFixture f;
  CanvasKeyEvent escape;
  escape.key = "Escape";
  EXPECT_FALSE(f.manipulator.keyDown(*f.editor, f.r1(), escape)) << "Escape without a drag is not consumed";
  f.down(150, 150);
  f.move(190, 150);
  EXPECT_EQ(f.r1().left(), 140);
  EXPECT_TRUE(f.manipulator.keyDown(*f.editor, f.r1(), escape));
  EXPECT_EQ(f.r1().left(), 100);
  EXPECT_FALSE(f.editor->transform().action());
  EXPECT_FALSE(f.up(190, 150)) << "the release after Escape finds no drag";
  EXPECT_EQ(f.undoEntries(), 0u);

  // A new press works right after Escape. This drag goes the other way, to 100 - 20 = 80, before
  // cancel takes it back.
  f.down(150, 150);
  f.move(130, 150);
  f.manipulator.cancel(*f.editor);
  EXPECT_EQ(f.r1().left(), 100);
  EXPECT_FALSE(f.manipulator.isDragging());
  EXPECT_EQ(f.manipulator.draggingController, nullptr);
  EXPECT_EQ(f.undoEntries(), 0u);
}

TEST(Manipulators, ALockedShapeIsHandledByNoController) {
  ManipulatorFixture f;
  // Both controllers still answer true from active(), so the refusals below come from the shape's
  // enable field alone.
  f.edit([&](Transaction& t) { t.assign(f.r1(), "enable", Json(false)); });
  EXPECT_FALSE(f.manipulator.mouseIn(*f.editor, f.r1(), f.at(150, 150)));
  EXPECT_FALSE(f.manipulator.mouseCursor(*f.editor, f.r1(), f.at(150, 150)));
  EXPECT_FALSE(f.down(150, 150));
  f.log.clear();
  f.manipulator.draw(*f.editor, f.r1());
  EXPECT_TRUE(f.log.empty());
}

TEST(ManipulatorRegistry, DefineGetAndTheDoubleDefinitionMessage) {
  ManipulatorRegistry registry;
  auto a = std::make_shared<Manipulator>();
  registry.define("Rectangle", a);
  registry.define("selections", std::make_shared<Manipulator>());
  EXPECT_EQ(registry.get("Rectangle"), a.get());
  // An unknown type gives null rather than an exception, so callers have to test the result.
  EXPECT_EQ(registry.get("Page"), nullptr);
  try {
    registry.define("Rectangle", std::make_shared<Manipulator>());
    FAIL() << "a second definition must fail";
  } catch (const std::logic_error& error) {
    EXPECT_STREQ(error.what(), "A manipulator of 'Rectangle' already defined.");
  }
  // The failed definition must leave the first manipulator registered.
  EXPECT_EQ(registry.get("Rectangle"), a.get());
  EXPECT_EQ(registry.getTypes(), (std::vector<std::string>{"Rectangle", "selections"}));
  EXPECT_EQ(&ManipulatorRegistry::getInstance(), &manipulatorRegistry());
}

TEST(Handles, HitSquareIsSixteenScreenPixelsAndTurnsWithTheAngle) {
  struct Case {
    // x and y are the pointer. At 45 degrees the square stands on a corner: (110, 100) turns to
    // about 7.07 on each axis and is in, (107, 107) turns to 9.9 along one axis and is out.
    // Straight down the limit is 8 × sqrt(2), about 11.31.
    double px, x, y, angle;
    bool in;
  };
  // The handle sits at (100, 100); the hit square's half side is 8 × px.
  const Case cases[] = {
      {1, 107.9, 107.9, 0, true}, {1, 108.1, 100, 0, false},  {1, 92.1, 92.1, 0, true},
      {2, 115.9, 100, 0, true},   {2, 116.1, 100, 0, false},  {1, 110, 100, 45, true},
      {1, 107, 107, 45, false},   {1, 100, 111.4, 45, false}, {1, 100, 111.2, 45, true},
  };
  EditorFixture f;
  for (const Case& c : cases) {
    f.editor->canvas().px = c.px;
    EXPECT_EQ(isInHandle(f.editor->canvas(), {c.x, c.y}, {100, 100}, c.angle), c.in)
        << "px " << c.px << " at " << c.x << "," << c.y << " angle " << c.angle;
  }
}

TEST(Handles, PositionsOnTheEnclosureAndOnARect) {
  EditorFixture f;
  f.load(docJson("null", rect("r1", 10, 20, 100, 60)));
  // A scale other than 1 makes screen and document offsets differ, so an offset left unscaled
  // would show.
  f.editor->setScale(2);
  const Canvas& canvas = f.editor->canvas();
  const Shape& s = f.shape("r1");
  struct Case {
    std::string_view position;
    Point plain, offset;  // offset: 12 screen pixels = 6 units at scale 2
  };
  // The box runs from (10, 20) to (110, 80) with its middle at (60, 50). Side handles shift
  // outward along one axis, corners along both. An unknown position gives (-1, -1), and the offset
  // is not added to it.
  const Case cases[] = {
      {HandlePosition::TOP, {60, 20}, {60, 14}},
      {HandlePosition::RIGHT, {110, 50}, {116, 50}},
      {HandlePosition::BOTTOM, {60, 80}, {60, 86}},
      {HandlePosition::LEFT, {10, 50}, {4, 50}},
      {HandlePosition::LEFT_TOP, {10, 20}, {4, 14}},
      {HandlePosition::RIGHT_TOP, {110, 20}, {116, 14}},
      {HandlePosition::RIGHT_BOTTOM, {110, 80}, {116, 86}},
      {HandlePosition::LEFT_BOTTOM, {10, 80}, {4, 86}},
      {"x", {-1, -1}, {-1, -1}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(getHandlePoint(canvas, s, c.position), c.plain) << c.position;
    EXPECT_EQ(getHandlePoint(canvas, s, c.position, 12), c.offset) << c.position;
    EXPECT_EQ(getRectHandlePoint({{10, 20}, {110, 80}}, c.position), c.plain) << c.position;
  }
}

}  // namespace
}  // namespace velmo::editor_test
