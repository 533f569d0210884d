#pragma once
// What the editor's page layer holds, and whether a frame can reuse it.
//
// The layer holds the background, the page, the grid and the page's top-level shapes below a
// split index; the shapes from the split on are drawn over the layer every frame. While a
// gesture changes a few shapes at the top (a stroke being drawn, a text being typed, a dragged
// shape), the layer is drawn once without them and then reused, so a frame of a large page
// redraws only those few. Drawing the top shapes over the layer gives the very pixels a full
// redraw gives: the layer is an opaque copy, and each shape draws inside its own saved state.
//
// The cache hears of every changed object (each mutation and each re-render); a change to a
// shape below the split, a change of the page's children below it, or of a shape a mirror below
// it copies, moves the split down to that shape and draws the layer again.
#include <cstddef>
#include <optional>
#include <unordered_set>
#include <vector>

#include "model/geometry/types.h"
#include "model/object/obj.h"

namespace velmo {

class Page;
class Shape;

class PageLayerCache {
 public:
  struct Plan {
    bool redraw = true;     // the layer must be drawn again
    std::size_t split = 0;  // top-level shapes from here on are drawn over the layer
  };

  // Something every pixel may depend on changed (view, size, palette, grid, fonts, page).
  void invalidate() { valid_ = false; }
  // As invalidate, and lets go of every object held (the document was replaced).
  void forget();
  bool valid() const { return valid_; }
  // A mutation or a re-render changed obj.
  void noteChange(Obj& obj);
  // Decides the frame for page (null: no page shown) and forgets the changes noted so far. A
  // layer drawn again keeps out the top-level shapes changed since the last frame, or nothing
  // when none changed.
  Plan plan(const Page* page);
  // The layer now holds page's top-level shapes below split; drawn are those of them it shows.
  void drawn(Page* page, std::size_t split, const std::vector<Shape*>& drawnShapes);

 private:
  // A shape of the layer that holds mirrors: its top-level index and what the mirrors copy.
  struct MirrorUse {
    std::size_t top = 0;
    std::vector<ObjPtr> mirrors;
    std::vector<ObjPtr> sources;  // the shapes they copied when the layer was drawn
  };

  // The lowest top-level index the noted changes reach: changed shapes, and against the layer
  // also a changed children list and mirrors copying a changed shape.
  std::optional<std::size_t> lowestChange(const Page& page, bool againstLayer) const;

  bool valid_ = false;
  bool overflow_ = false;  // more changes than worth tracking one by one
  ObjPtr page_;            // the page the layer shows
  std::optional<Size> pageSize_;
  bool pageVisible_ = true;
  std::vector<ObjPtr> below_;  // the page's children below the split when drawn
  std::vector<MirrorUse> mirrors_;
  std::vector<ObjPtr> changed_;  // kept alive: a removed object must not be mistaken for a new one
  std::unordered_set<const Obj*> changedSet_;
};

}  // namespace velmo
