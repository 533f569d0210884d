#include "document/edit/page_picture.h"

#include "document/shapes/page.h"
#include "document/shapes/script_budget.h"
#include "graphics/painter/canvas.h"
#include "model/colors/palette.h"

namespace velmo {

PagePictureSteps::PagePictureSteps(Page& page, const ShapesRenderOptions& options)
    : page_(page), options_(options), scriptSteps_(kPageRenderScriptSteps) {}

bool PagePictureSteps::render(Canvas& canvas, const std::function<bool()>& keepGoing) {
  canvas.colorVariables = options_.dark ? themePalettes().dark : themePalettes().light;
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

ShapesRenderSize PagePictureSteps::draw(Canvas& canvas, const ResizeCanvasElement& resize) {
  render(canvas, [] { return true; });
  return drawRenderedShapes(canvas, {&page_}, options_, resize);
}

}  // namespace velmo
