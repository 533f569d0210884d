#include "graphics/context/command_buffer_context.h"

namespace velmo {

// A context's side of its table: keeping records a drawing on a fresh buffer with the same
// services (it measures and asks about images as this context would), starting from this
// context's font.
class CommandBufferContext::Kept final : public KeptDrawings {
 public:
  Kept(CommandBufferContext& owner, const std::shared_ptr<KeptCommands>& table)
      : KeptDrawings(table), owner_(owner), table_(*table) {}

  KeptDrawings::Kept keep(const std::function<void(DrawingContext&)>& paint) override {
    CommandBufferContext recorder(owner_.services_);
    recorder.font_ = owner_.font_;
    paint(recorder);
    if (!recorder.fontStack_.empty() || recorder.restoredUnsaved_) return {};
    KeptDrawings::Kept made;
    made.handle = table_.add(recorder.commands().size());
    table_.stored(made.handle, recorder);
    if (recorder.fontSetOutsideSaves_) made.font = recorder.font_;
    return made;
  }

  bool draw(const KeptDrawings::Kept& kept) override {
    if (!table_.use(kept.handle)) return false;
    owner_.drawKept(kept.handle);
    if (!owner_.drawsKept_) {
      owner_.drawsKept_ = true;
      table_.bufferOpened();
    }
    if (kept.font) owner_.font_ = *kept.font;
    return true;
  }

 private:
  CommandBufferContext& owner_;
  KeptCommands& table_;
};

CommandBufferContext::CommandBufferContext(Services services) : services_(std::move(services)) {}

CommandBufferContext::~CommandBufferContext() { keepDrawingsIn(nullptr); }

void CommandBufferContext::keepDrawingsIn(const std::shared_ptr<KeptCommands>& table) {
  if (drawsKept_) {
    drawsKept_ = false;
    kept_->table()->bufferClosed();
  }
  kept_ = table ? std::make_unique<Kept>(*this, table) : nullptr;
}

KeptDrawings* CommandBufferContext::keptDrawings() { return kept_.get(); }

void CommandBufferContext::clear() {
  ContextCommandWriter::clear();
  if (drawsKept_) {
    drawsKept_ = false;
    kept_->table()->bufferClosed();
  }
}

void CommandBufferContext::save() {
  fontStack_.push_back(font_);
  ContextCommandWriter::save();
}

void CommandBufferContext::restore() {
  if (!fontStack_.empty()) {
    font_ = fontStack_.back();
    fontStack_.pop_back();
  } else {
    restoredUnsaved_ = true;
  }
  ContextCommandWriter::restore();
}

void CommandBufferContext::setFont(const std::string& font) {
  // Measuring sets the font before every call and writes nothing itself: laying out a text sets
  // the same font again and again with no call between, and only the first of those counts.
  if (nothingSinceMark() && font == font_) return;
  font_ = font;
  if (fontStack_.empty()) fontSetOutsideSaves_ = true;
  ContextCommandWriter::setFont(font);
  mark();
}

TextMetrics CommandBufferContext::measureText(const std::string& value) {
  return services_.measure ? services_.measure(font_, value) : TextMetrics{};
}

bool CommandBufferContext::imageReady(ImageHandle image) {
  return services_.imageReady && image.present() && services_.imageReady(image.id);
}

}  // namespace velmo
