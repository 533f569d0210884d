#pragma once
// What the editor's page layers hold, and how a frame draws the page from them.
//
// The page layer holds the background, the page, the grid and the page's top-level shapes below
// a split index. While a gesture changes a few shapes at the top (a stroke being drawn, a
// dragged shape), the layer is drawn once without them and then reused, so a frame of a large
// page redraws only those few. Drawing the top shapes over the layer gives the very pixels a full
// redraw gives: the layer is an opaque copy, and each shape draws inside its own saved state.
//
// When the changing shapes have many shapes above them (a text typed into low in a dense page),
// the shapes above them go into a second, transparent layer, copied over the changing shapes.
// Its edges and translucent pixels are blended twice, once into the layer and once onto the
// screen, which rounds each channel slightly differently from drawing them directly; so it is
// used only where the shapes above would be too many to draw every frame, and only while the
// shapes between keep changing.
//
// The cache hears of every changed object (each mutation and each re-render). A change to a
// shape in a layer, a change of the page's children in it, or of a shape a mirror in it copies,
// makes that layer be drawn again around the changed shapes.
#include <cstddef>
#include <functional>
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
  // The frames without a change after which an above layer is given up (its bitmap freed): the
  // gesture that changed the shapes under it is over.
  static constexpr int kIdleFramesKeepingAbove = 60;

  // How a frame draws the page: the layer holds the top-level shapes below split, the shapes
  // from split up to aboveFrom (the visible ones: between) are drawn on the screen, and those
  // from aboveFrom on are in the above layer, when there is one.
  struct Plan {
    bool redraw = true;  // the layer must be drawn again
    std::size_t split = 0;
    bool above = false;        // the above layer is copied over the shapes between
    bool redrawAbove = false;  // and must be drawn again first
    std::size_t aboveFrom = 0;
    std::vector<Shape*> between;
  };
  // The visible top-level shapes of [from, to) in page order; past limit of them the caller
  // stops looking and gets limit + 1.
  using VisibleShapes =
      std::function<std::vector<Shape*>(std::size_t from, std::size_t to, std::size_t limit)>;

  // Something every pixel may depend on changed (view, size, palette, grid, fonts, page).
  void invalidate() { valid_ = false; }
  // As invalidate, and lets go of every object held (the document was replaced).
  void forget();
  bool valid() const { return valid_; }
  // A mutation or a re-render changed obj.
  void noteChange(Obj& obj);
  // Decides the frame for page (null: no page shown), drawing at most maxBetween visible shapes
  // on the screen, and forgets the changes noted so far. Layers drawn again keep out the
  // top-level shapes changed since the last frame.
  Plan plan(const Page* page, std::size_t maxBetween, const VisibleShapes& visible);
  // The layer now holds page's top-level shapes below split; drawn are those of them it shows.
  void drawn(Page* page, std::size_t split, const std::vector<Shape*>& drawnShapes);
  // The above layer now holds page's top-level shapes from `from` on; drawn as for drawn().
  void drawnAbove(const Page& page, std::size_t from, const std::vector<Shape*>& drawnShapes);
  // Whether an above layer is held (its bitmap is in use).
  bool holdsAbove() const { return aboveHeld_; }
  void dropAbove();

 private:
  // A shape of a layer that holds mirrors: its index among the layer's shapes and what the
  // mirrors copy.
  struct MirrorUse {
    std::size_t at = 0;
    std::vector<ObjPtr> mirrors;
    std::vector<ObjPtr> sources;  // the shapes they copied when the layer was drawn
  };
  // How far the noted changes reach, in top-level indices.
  struct Reach {
    std::optional<std::size_t> lowest;   // the lowest change, against the layer where it stands
    std::optional<std::size_t> highest;  // one past the highest change, mirrors above included
    bool aboveHit = false;               // the above layer no longer shows the page
    bool any = false;
  };

  Plan decide(const Page& page, std::size_t maxBetween, const VisibleShapes& visible);
  Reach reach(const Page& page, bool againstLayers) const;
  bool copiesChanged(const MirrorUse& use) const;
  static std::vector<MirrorUse> mirrorUses(const std::vector<ObjPtr>& held,
                                           const std::vector<Shape*>& drawnShapes);

  bool valid_ = false;
  bool overflow_ = false;  // more changes than worth tracking one by one
  ObjPtr page_;            // the page the layers show
  std::optional<Size> pageSize_;
  bool pageVisible_ = true;
  std::vector<ObjPtr> below_;  // the page's children below the split when drawn
  std::vector<MirrorUse> mirrors_;
  bool aboveHeld_ = false;
  std::vector<ObjPtr> above_;  // the page's last children, in the above layer
  std::vector<MirrorUse> aboveMirrors_;
  int idleFrames_ = 0;
  std::vector<ObjPtr> changed_;  // kept alive: a removed object must not be mistaken for a new one
  std::unordered_set<const Obj*> changedSet_;
};

}  // namespace velmo
