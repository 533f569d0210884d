// An editor surface for benchmarks: a 1200 × 900 host at ratio 1 whose drawing is encoded as the
// web build encodes it, display lists as kept drawings, and dropped at every present (the
// JavaScript replay is measured in the web view). Text measures 0.6 × 16 px per byte.
#pragma once

#include <string>

#include "editor/editor_surface.h"
#include "graphics/context/command_buffer_context.h"

namespace velmo {

class BufferSurface : public EditorSurface {
 public:
  BufferSurface();

  CommandBufferContext screenContext = make();
  CommandBufferContext layerContext = make();
  CommandBufferContext aboveContext = make();

  double ratio() const override { return 1; }
  Size hostSize() const override { return {1200, 900}; }
  void resize(int, int, double, double) override {}
  void setCursor(const std::string&) override {}
  void setOpacity(const std::string&) override {}
  void focus() override {}
  void requestFrame() override {}
  DrawingContext& screen() override { return screenContext; }
  void clearScreen() override {}
  DrawingContext& pageLayer() override { return layerContext; }
  ImageHandle pageLayerImage() override { return ImageHandle{1}; }
  DrawingContext& aboveLayer() override { return aboveContext; }
  ImageHandle aboveLayerImage() override { return ImageHandle{2}; }
  void clearAboveLayer() override {}
  void releaseAboveLayer() override {}
  void present() override;

 private:
  static CommandBufferContext make();
};

}  // namespace velmo
