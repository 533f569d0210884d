#include "graphics/context/command_buffer_context.h"

namespace velmo {

void CommandBufferContext::clear() {
  commands_.clear();
  strings_.clear();
  offsets_.clear();
}

void CommandBufferContext::add(Op op, std::initializer_list<double> args) {
  commands_.push_back(op);
  commands_.insert(commands_.end(), args.begin(), args.end());
}

double CommandBufferContext::text(const std::string& value) {
  auto found = offsets_.find(value);
  if (found != offsets_.end()) return found->second;
  double offset = static_cast<double>(strings_.size());
  // Text after an embedded NUL would be lost by the C-string decoding on the other side.
  strings_.append(value.c_str());
  strings_.push_back('\0');
  offsets_.emplace(value, offset);
  return offset;
}

void CommandBufferContext::save() {
  fontStack_.push_back(font_);
  add(Save, {});
}

void CommandBufferContext::restore() {
  if (!fontStack_.empty()) {
    font_ = fontStack_.back();
    fontStack_.pop_back();
  }
  add(Restore, {});
}

void CommandBufferContext::setLineDash(const std::vector<double>& pattern) {
  commands_.push_back(LineDash);
  commands_.push_back(static_cast<double>(pattern.size()));
  commands_.insert(commands_.end(), pattern.begin(), pattern.end());
}

void CommandBufferContext::setFont(const std::string& font) {
  font_ = font;
  add(Font, {text(font)});
}

TextMetrics CommandBufferContext::measureText(const std::string& value) {
  return services_.measure ? services_.measure(font_, value) : TextMetrics{};
}

bool CommandBufferContext::imageReady(ImageHandle image) {
  return services_.imageReady && image.present() && services_.imageReady(image.id);
}

void CommandBufferContext::replay(const std::vector<double>& c, const std::string& strings, DrawingContext& t) {
  size_t i = 0, n = c.size();
  auto str = [&](double offset) { return std::string(strings.c_str() + static_cast<size_t>(offset)); };
  auto rule = [](double v) { return v != 0 ? FillRule::EvenOdd : FillRule::NonZero; };
  while (i < n) {
    auto op = static_cast<Op>(c[i++]);
    const double* a = c.data() + i;
    switch (op) {
      case Save: t.save(); break;
      case Restore: t.restore(); break;
      case Translate: t.translate(a[0], a[1]); i += 2; break;
      case Rotate: t.rotate(a[0]); i += 1; break;
      case Scale: t.scale(a[0], a[1]); i += 2; break;
      case BeginPath: t.beginPath(); break;
      case MoveTo: t.moveTo(a[0], a[1]); i += 2; break;
      case LineTo: t.lineTo(a[0], a[1]); i += 2; break;
      case BezierCurveTo: t.bezierCurveTo(a[0], a[1], a[2], a[3], a[4], a[5]); i += 6; break;
      case Arc: t.arc(a[0], a[1], a[2], a[3], a[4], a[5] != 0); i += 6; break;
      case ArcTo: t.arcTo(a[0], a[1], a[2], a[3], a[4]); i += 5; break;
      case Rect: t.rect(a[0], a[1], a[2], a[3]); i += 4; break;
      case ClosePath: t.closePath(); break;
      case Stroke: t.stroke(); break;
      case Fill: t.fill(rule(a[0])); i += 1; break;
      case StrokePath: t.strokePath(Path2D{str(a[0])}); i += 1; break;
      case FillPath: t.fillPath(Path2D{str(a[0])}, rule(a[1])); i += 2; break;
      case FillRect: t.fillRect(a[0], a[1], a[2], a[3]); i += 4; break;
      case Clip: t.clip(rule(a[0])); i += 1; break;
      case StrokeStyle: t.setStrokeStyle(str(a[0])); i += 1; break;
      case FillStyle: t.setFillStyle(str(a[0])); i += 1; break;
      case LineWidth: t.setLineWidth(a[0]); i += 1; break;
      case LineDash: {
        auto count = static_cast<size_t>(a[0]);
        t.setLineDash(std::vector<double>(a + 1, a + 1 + count));
        i += 1 + count;
        break;
      }
      case LineDashOffset: t.setLineDashOffset(a[0]); i += 1; break;
      case LineCap: t.setLineCap(str(a[0])); i += 1; break;
      case LineJoin: t.setLineJoin(str(a[0])); i += 1; break;
      case GlobalAlpha: t.setGlobalAlpha(a[0]); i += 1; break;
      case Font: t.setFont(str(a[0])); i += 1; break;
      case FillText: t.fillText(str(a[0]), a[1], a[2]); i += 3; break;
      case DrawImage: t.drawImage(ImageHandle{static_cast<int>(a[0])}, a[1], a[2], a[3], a[4]); i += 5; break;
      default: return;  // not a buffer this encoder wrote
    }
  }
}

}  // namespace velmo
