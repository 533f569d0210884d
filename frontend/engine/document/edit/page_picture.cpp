/*
 * Renders and draws one page in slices, with one cursor over its children for rendering and
 * another for drawing, both kept between calls. Drawing first finishes any rendering left over,
 * because the fit measures rendered shapes, and then fits the page once. The canvas state saved at
 * that point stays open until the call that draws the last child, so all calls need the same
 * canvas.
 */
#include "document/edit/page_picture.h"

#include <optional>

#include "document/shapes/page.h"
#include "document/shapes/script_budget.h"
#include "graphics/painter/canvas.h"
#include "model/colors/palette.h"

namespace velmo {

PagePictureSteps::PagePictureSteps(Page& page, const ShapesRenderOptions& options)
    : page_(page), options_(options), scriptSteps_(kPageRenderScriptSteps) {}

bool PagePictureSteps::render(Canvas& canvas, const std::function<bool()>& keepGoing) {
  canvas.colorVariables = options_.dark ? themePalettes().dark : themePalettes().light;
  // Starts from what earlier calls left over, and the remainder is stored again below, so slicing
  // gives the page's scripts no extra steps.
  ScriptRenderBudget budget(scriptSteps_);
  const auto& children = page_.children();
  while (next_ < children.size()) {
    if (Shape* shape = asShape(children[next_].get())) shape->update(canvas);
    ++next_;
    if (!keepGoing()) break;
  }
  scriptSteps_ = budget.remaining();
  return rendered();
}

bool PagePictureSteps::rendered() const { return next_ >= page_.children().size(); }

// Fits the page and opens the drawing as drawRenderedShapes and Page::draw open it; false when the
// page fits into no pixel.
bool PagePictureSteps::begin(Canvas& canvas, const ResizeCanvasElement& resize) {
  const std::optional<RenderedShapesFit> fit = fitRenderedShapes(canvas, {&page_}, options_);
  if (!fit) return false;
  size_ = fit->size;
  if (resize) resize(size_.width * canvas.ratio, size_.height * canvas.ratio, size_.width, size_.height);
  canvas.origin = fit->origin;
  canvas.scale = size_.scale;
  canvas.save();
  if (options_.update) page_.update(canvas);
  if (page_.visible()) canvas.save().globalTransform();
  return true;
}

bool PagePictureSteps::draw(Canvas& canvas, const ResizeCanvasElement& resize,
                            const std::function<bool()>& keepGoing) {
  if (drawn_) return true;
  if (!rendered()) render(canvas, [] { return true; });
  canvas.colorVariables = options_.dark ? themePalettes().dark : themePalettes().light;
  if (!fitted_) {
    // Set before begin, so the element is resized and the canvas state saved once, however many
    // calls follow.
    fitted_ = true;
    if (!begin(canvas, resize)) return drawn_ = true;
  }
  const auto& children = page_.children();
  // A page that is not shown draws none of its shapes.
  if (!page_.visible()) nextDrawn_ = children.size();
  while (nextDrawn_ < children.size()) {
    if (Shape* shape = asShape(children[nextDrawn_].get())) shape->draw(canvas, options_.showLinks);
    // Advanced before keepGoing is asked, so a pause never draws the same shape twice.
    ++nextDrawn_;
    if (!keepGoing()) break;
  }
  if (nextDrawn_ < children.size()) return false;
  // Matches the second save in begin, which is made only for a visible page.
  if (page_.visible()) canvas.restore();
  canvas.restore();
  return drawn_ = true;
}

}  // namespace velmo
