#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "context_commands.h"
#include "graphics/context/drawing_context.h"
#include "graphics/context/kept_drawings.h"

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

  // Kept drawings in command form: each is encoded once, handed to the back end, and drawn by
  // handle afterwards (one `drawKept` call in the frame's buffer).
  class KeptCommands : public KeptDrawingTable {
   public:
    using KeptDrawingTable::KeptDrawingTable;

   protected:
    friend class CommandBufferContext;
    // The back end takes the calls of a new kept drawing.
    virtual void stored(Handle handle, const CommandEncoding& calls) = 0;
  };

  explicit CommandBufferContext(Services services);
  ~CommandBufferContext() override;
  CommandBufferContext(const CommandBufferContext&) = delete;
  CommandBufferContext& operator=(const CommandBufferContext&) = delete;

  // Decodes a buffer onto another context (native tests; any non-JavaScript backend); kept
  // drawings go to drawKept.
  static void replay(const std::vector<double>& commands, const std::string& strings, DrawingContext& target,
                     const std::function<void(std::uint64_t, DrawingContext&)>& drawKept = {}) {
    replayContextCommands(commands, strings, target, drawKept);
  }

  // From now on, display lists and other kept drawings are kept in `table` and drawn by handle
  // (null: every call each time).
  void keepDrawingsIn(const std::shared_ptr<KeptCommands>& table);
  KeptDrawings* keptDrawings() override;

  void clear() override;
  void save() override;
  void restore() override;
  void setFont(const std::string& font) override;
  TextMetrics measureText(const std::string& text) override;
  bool imageReady(ImageHandle image) override;

 private:
  class Kept;

  Services services_;
  // The font as the replay will have it, so that measuring uses the same one.
  std::string font_ = "10px sans-serif";
  std::vector<std::string> fontStack_;
  // While recording a kept drawing: whether it set a font outside its own saved states, and
  // whether it restored a state it had not saved.
  bool fontSetOutsideSaves_ = false;
  bool restoredUnsaved_ = false;
  std::unique_ptr<Kept> kept_;
  // Whether the buffer draws kept handles (the table holds their drops until it is replayed).
  bool drawsKept_ = false;
};

}  // namespace velmo
