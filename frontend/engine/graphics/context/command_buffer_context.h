#pragma once
#include <functional>
#include <string>
#include <vector>

#include "context_commands.h"
#include "graphics/context/drawing_context.h"

namespace velmo {

// A drawing context that encodes every call (the generated writer, from the command table in
// gen/context_commands.json), so that a whole frame crosses to JavaScript in one call. Measuring
// and image readiness must answer at once, so they go to the given services.
class CommandBufferContext : public ContextCommandWriter {
 public:
  struct Services {
    std::function<TextMetrics(const std::string& font, const std::string& text)> measure;
    std::function<bool(int image)> imageReady;
  };

  explicit CommandBufferContext(Services services) : services_(std::move(services)) {}

  // Decodes a buffer onto another context (native tests; any non-JavaScript backend).
  static void replay(const std::vector<double>& commands, const std::string& strings,
                     DrawingContext& target) {
    replayContextCommands(commands, strings, target);
  }

  void save() override;
  void restore() override;
  void setFont(const std::string& font) override;
  TextMetrics measureText(const std::string& text) override;
  bool imageReady(ImageHandle image) override;

 private:
  Services services_;
  // The font as the replay will have it, so that measuring uses the same one.
  std::string font_ = "10px sans-serif";
  std::vector<std::string> fontStack_;
};

}  // namespace velmo
