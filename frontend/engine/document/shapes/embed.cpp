/*
 * Keeps one overlay frame element in step with an embed box. Each draw either places the frame
 * over the box or removes it, depending on visibility, the global switch, the presence of an
 * overlay host and the address check. The switch is a single flag that ShowEmbedFrames sets for a
 * scope and then puts back. The frame's handle and the address last given to it are kept together
 * and reset together.
 */
#include "document/shapes/embed.h"

#include "document/services/engine_services.h"
#include "document/shapes/mirror.h"

namespace velmo {

namespace {

bool& framesShown() {
  static bool shown = false;
  return shown;
}

std::string lowered(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    // Only ASCII letters change, so the result does not depend on the locale.
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

bool startsWith(std::string_view text, std::string_view prefix) {
  // Only the text is lowered, so the prefix must be passed in lower case.
  return text.size() >= prefix.size() && lowered(text.substr(0, prefix.size())) == prefix;
}

// The host of an address after "scheme://": the authority up to the path, query or fragment
// (browsers read a backslash as a slash there), after any user part, without the port.
std::string hostOf(std::string_view rest) {
  // For "me@LocalHost:8080/x" the authority is "me@LocalHost:8080", and the steps below reduce it
  // to "localhost".
  const std::size_t end = rest.find_first_of("/?#\\");
  std::string_view authority = rest.substr(0, end);
  // The last '@' ends the user part, so an earlier one cannot pass for the start of the host.
  if (const std::size_t at = authority.rfind('@'); at != std::string_view::npos)
    authority.remove_prefix(at + 1);
  // A bracketed IPv6 host contains colons itself, so it must be handled before the cut at the
  // port. Without a closing bracket the host is empty, which both callers refuse.
  if (!authority.empty() && authority.front() == '[') {
    const std::size_t close = authority.find(']');
    return close == std::string_view::npos ? std::string() : lowered(authority.substr(0, close + 1));
  }
  return lowered(authority.substr(0, authority.find(':')));
}

}  // namespace

bool isSafeEmbedAddress(const std::string& address) {
  // As unsigned char, bytes from 0x80 up stay positive; as negative values they would be refused
  // as controls.
  for (unsigned char c : address) {
    if (c <= 0x20 || c == 0x7f) return false;
  }
  if (startsWith(address, "https://")) return !hostOf(std::string_view(address).substr(8)).empty();
  if (startsWith(address, "http://")) {
    const std::string host = hostOf(std::string_view(address).substr(7));
    return host == "localhost" || host == "127.0.0.1" || host == "[::1]";
  }
  return false;
}

bool embedFramesShown() { return framesShown(); }

// Saving the earlier value lets scopes nest: an inner one ending restores the outer one's choice.
ShowEmbedFrames::ShowEmbedFrames(bool show) : previous_(framesShown()) { framesShown() = show; }

ShowEmbedFrames::~ShowEmbedFrames() { framesShown() = previous_; }

const FieldTable& Embed::classFields() {
  static const FieldTable table(
      "Embed", &Box::classFields(),
      {velmo::field("src", FieldKind::String, kDefaultEmbedAddress).writtenDefault("")});
  return table;
}

FieldId Embed::srcField() {
  static const FieldId id = classFields().id("src");
  return id;
}

Embed::Embed() : Box(classFields()) { setType("Embed"); }

Embed::~Embed() { removeFrame(); }

Json Embed::toJSON(const ToJsonOptions& options) const {
  Json record = Box::toJSON(options);
  if (record.isObject() && src().empty()) record.asObject().erase("src");
  return record;
}

void Embed::removeFrame() {
  if (!frame_) return;
  // Without an overlay host the handle is simply forgotten.
  if (OverlayHost* overlays = engineServices().overlays) overlays->removeOverlay(*frame_);
  frame_.reset();
  frameSrc_.clear();
}

void Embed::finalize(Canvas& canvas) {
  removeFrame();
  Box::finalize(canvas);
}

void Embed::renderDefault(DisplayListCanvas&) {}

void Embed::draw(Canvas& canvas, bool showLinks) {
  // Box::draw is skipped for a hidden embed, but its frame lives outside the canvas and has to be
  // taken away explicitly.
  if (!visible()) {
    removeFrame();
    return;
  }
  Box::draw(canvas, showLinks);
  // A mirrored copy leaves the frame where the embed itself put it.
  if (!drawingMirroredContent()) drawFrame(canvas, embedFramesShown());
}

void Embed::drawFrame(Canvas& canvas, bool show) {
  const std::string& address = src();
  OverlayHost* overlays = engineServices().overlays;
  if (!show || !overlays || !isSafeEmbedAddress(address)) {
    removeFrame();
    return;
  }
  if (!frame_) {
    const int element = overlays->createEmbedFrame();
    // A negative handle means no element was made; frame_ stays unset, so the next draw tries
    // again.
    if (element < 0) return;
    frame_ = element;
    frameSrc_.clear();
  }
  overlays->placeEmbedFrame(*frame_, getRectInDCS(canvas), canvas.scale);
  // An address that got this far is never empty, so a new element, whose frameSrc_ was just
  // cleared, is given its address here. Later draws with the same address only move the element.
  if (frameSrc_ != address) {
    overlays->setEmbedAddress(*frame_, address);
    frameSrc_ = address;
  }
}

}  // namespace velmo
