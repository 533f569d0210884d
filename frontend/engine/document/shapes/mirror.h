#pragma once
// A box that draws another shape, its subject, scaled into its own box. A subject reached again
// while it is being mirrored (a mirror of itself, of a container holding it, mirrors of each
// other), or mirrors nested deeper than kMaxMirrorDepth, draw as the empty mirror: a crossed box.
// Documents and pasted content can hold such cycles even though edits refuse them (canMirror).
#include <cstddef>

#include "document/shapes/box.h"

namespace velmo {

inline constexpr std::size_t kMaxMirrorDepth = 8;

class Mirror : public Box {
 public:
  Mirror();
  static const FieldTable& classFields();
  static FieldId subjectField();

  // The subject; null when unset, unresolved, or no longer in this document.
  Shape* subject() const;
  // Whether candidate may become the subject: not the mirror itself, not a shape holding it, and
  // nothing the candidate draws (mirrors inside it and their subjects, on and on) leads back here.
  bool canMirror(const Shape& candidate) const;

  Json toJSON(const ToJsonOptions& options = {}) const override;
  void draw(Canvas& canvas, bool showLinks = false) override;
  // The crossed box, only without a subject.
  void renderDefault(DisplayListCanvas& canvas) override;
  // The subject's box scaled to this one's, (1, 1) without a subject. A subject without width
  // (or height) takes the other direction's scale, and is centred in that direction.
  Point getScale() const;
  Rect renderViewportDefault(DisplayListCanvas& canvas) override;

 protected:
  // Draws its subject, and its viewport follows the subject's box.
  bool drawingFollowsMoves() const override { return false; }

 private:
  // The translation that goes with getScale().
  Point getOffset(const Shape& subject, const Point& scale) const;
  void drawCrossedBox(Painter& canvas) const;
};

// Whether a mirror's subject is being drawn right now (page elements of mirrored shapes, such
// as embedded frames, stay where their own shape put them).
bool drawingMirroredContent();

}  // namespace velmo
