#include "graphics/context/command_buffer_context.h"

namespace velmo {

void CommandBufferContext::save() {
  fontStack_.push_back(font_);
  ContextCommandWriter::save();
}

void CommandBufferContext::restore() {
  if (!fontStack_.empty()) {
    font_ = fontStack_.back();
    fontStack_.pop_back();
  }
  ContextCommandWriter::restore();
}

void CommandBufferContext::setFont(const std::string& font) {
  // Measuring sets the font before every call and writes nothing itself: laying out a text sets
  // the same font again and again with no call between, and only the first of those counts.
  if (nothingSinceMark() && font == font_) return;
  font_ = font;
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
