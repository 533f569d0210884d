#pragma once
// A box that stands for an external web page, shown in a sandboxed frame element that the page's
// overlay host lays over the canvas. The engine only says where the frame goes and what it
// shows; on the canvas an embed draws nothing but the box's shadow.
#include <optional>
#include <string>

#include "document/shapes/box.h"

namespace velmo {

// The address a new embed shows: a page playing a video.
inline constexpr const char* kDefaultEmbedAddress = "https://www.youtube.com/embed/aqz-KE-bpKQ";

// Whether an address may be shown in a frame: https, or http to this machine (localhost,
// 127.0.0.1, [::1]). Anything else (javascript:, data:, file:, the app's own scheme, which would
// reach the host bridge) never becomes a frame; nor does an address with blanks or controls.
bool isSafeEmbedAddress(const std::string& address);

class Embed : public Box {
 public:
  Embed();
  ~Embed() override;
  static const FieldTable& classFields();
  static FieldId srcField();

  const std::string& src() const { return stringField(srcField()); }

  // "src" is left out when empty, even when every key is written.
  Json toJSON(const ToJsonOptions& options = {}) const override;
  // Removes the frame element, then the link badge.
  void finalize(Canvas& canvas) override;
  void renderDefault(DisplayListCanvas& canvas) override;
  // The shape's drawing (its shadow), then the frame element while frames are shown.
  void draw(Canvas& canvas, bool showLinks = false) override;
  // Shows the frame over the box (created once; its address set only when it changed since it
  // was last set), or removes it: when not showing, or the address is blank or not allowed.
  void drawFrame(Canvas& canvas, bool show = false);

  // The frame element's handle while one is shown.
  std::optional<int> frameElement() const { return frame_; }

 private:
  void removeFrame();

  std::optional<int> frame_;
  std::string frameSrc_;  // the address last given to the frame element
};

// Whether drawing a page places embedded frames (the editor's view and the documents facade turn
// it on for the duration of a draw; thumbnails and exports leave it off).
bool embedFramesShown();

class ShowEmbedFrames {
 public:
  explicit ShowEmbedFrames(bool show);
  ~ShowEmbedFrames();
  ShowEmbedFrames(const ShowEmbedFrames&) = delete;
  ShowEmbedFrames& operator=(const ShowEmbedFrames&) = delete;

 private:
  bool previous_;
};

}  // namespace velmo
