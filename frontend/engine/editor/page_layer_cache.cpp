#include "editor/page_layer_cache.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "document/shapes/mirror.h"
#include "document/shapes/page.h"

namespace velmo {
namespace {

// Past this many changed objects between two frames (a select-all move, a paste of thousands)
// the layer is simply drawn again: finding each one's place would cost more than it saves.
constexpr std::size_t kMaxTrackedChanges = 4096;

// The mirrors in shape's subtree, shape included.
void collectMirrors(Shape& shape, std::vector<ObjPtr>& mirrors) {
  if (shape.children().empty()) {
    if (dynamic_cast<Mirror*>(&shape)) mirrors.push_back(shape.shared_from_this());
    return;
  }
  for (Obj* object : shape.traverseSequence()) {
    if (dynamic_cast<Mirror*>(object)) mirrors.push_back(object->shared_from_this());
  }
}

// Every shape the mirrors copy: their subjects, and on through the mirrors inside those.
// A cycle of mirrors ends where a subject comes round again.
std::vector<ObjPtr> mirroredSources(const std::vector<ObjPtr>& mirrors) {
  std::vector<ObjPtr> sources;
  std::unordered_set<const Obj*> seen;
  std::vector<ObjPtr> pending(mirrors.rbegin(), mirrors.rend());
  while (!pending.empty()) {
    const ObjPtr next = std::move(pending.back());
    pending.pop_back();
    const auto* mirror = dynamic_cast<const Mirror*>(next.get());
    Shape* subject = mirror ? mirror->subject() : nullptr;
    if (!subject || !seen.insert(subject).second) continue;
    sources.push_back(subject->shared_from_this());
    collectMirrors(*subject, pending);
  }
  return sources;
}

}  // namespace

void PageLayerCache::noteChange(Obj& obj) {
  if (overflow_ || !changedSet_.insert(&obj).second) return;
  changed_.push_back(obj.shared_from_this());
  if (changed_.size() > kMaxTrackedChanges) {
    overflow_ = true;
    changed_.clear();
    changedSet_.clear();
  }
}

void PageLayerCache::forget() {
  valid_ = false;
  page_.reset();
  below_.clear();
  mirrors_.clear();
  dropAbove();
  changed_.clear();
  changedSet_.clear();
  overflow_ = false;
}

void PageLayerCache::dropAbove() {
  aboveHeld_ = false;
  above_.clear();
  aboveMirrors_.clear();
  idleFrames_ = 0;
}

bool PageLayerCache::copiesChanged(const MirrorUse& use) const {
  std::unordered_set<const Obj*> sources;
  for (const ObjPtr& source : use.sources) sources.insert(source.get());
  for (const ObjPtr& source : mirroredSources(use.mirrors)) sources.insert(source.get());
  for (const ObjPtr& obj : changed_) {
    for (const Obj* node = obj.get(); node; node = node->parentObject()) {
      if (sources.count(node)) return true;
    }
  }
  return false;
}

PageLayerCache::Reach PageLayerCache::reach(const Page& page, bool againstLayers) const {
  const std::vector<ObjPtr>& children = page.children();
  const std::size_t count = children.size();
  constexpr std::size_t kNone = std::numeric_limits<std::size_t>::max();
  std::size_t lowest = kNone, highest = 0;
  Reach result;
  result.any = !changed_.empty();
  const bool pageChanged = changedSet_.count(&page) > 0;

  // The page's own change may be one of its children list: a layer stands only while the shapes
  // it holds are still the page's first (or last) ones, in the same order.
  if (againstLayers && pageChanged) {
    const std::size_t common = std::min(below_.size(), count);
    std::size_t same = 0;
    while (same < common && children[same] == below_[same]) ++same;
    if (same < below_.size()) lowest = same;
  }
  const bool aboveShown = againstLayers && aboveHeld_;
  std::size_t aboveFrom = count;
  if (aboveShown) {
    bool standing = count >= above_.size();
    if (standing && pageChanged) {
      standing = std::equal(above_.begin(), above_.end(),
                            children.end() - static_cast<std::ptrdiff_t>(above_.size()));
    }
    if (standing) {
      aboveFrom = count - above_.size();
    } else {
      result.aboveHit = true;
    }
  }

  // A mirror in a layer shows its subjects as they were.
  if (againstLayers) {
    for (const MirrorUse& use : mirrors_) {
      if (use.at < lowest && copiesChanged(use)) lowest = use.at;
    }
  }
  if (aboveShown && aboveFrom < count) {
    for (const MirrorUse& use : aboveMirrors_) {
      if (copiesChanged(use)) {
        result.aboveHit = true;
        highest = std::max(highest, aboveFrom + use.at + 1);
      }
    }
  }

  // The top-level shapes holding a changed object, found from the top down: a gesture's shapes
  // are usually the last ones.
  std::unordered_set<const Obj*> tops;
  for (const ObjPtr& obj : changed_) {
    const Obj* node = obj.get();
    while (node && node->parentObject() != &page) node = node->parentObject();
    if (node) tops.insert(node);
  }
  std::size_t found = 0;
  for (std::size_t i = count; i-- > 0 && found < tops.size();) {
    if (tops.count(children[i].get())) {
      ++found;
      lowest = std::min(lowest, i);
      highest = std::max(highest, i + 1);
      if (i >= aboveFrom) result.aboveHit = true;
    }
  }

  if (lowest != kNone) result.lowest = lowest;
  if (highest > 0) result.highest = highest;
  return result;
}

PageLayerCache::Plan PageLayerCache::plan(const Page* page, std::size_t maxBetween,
                                          const VisibleShapes& visible) {
  Plan result;
  if (!page) {
    result.redraw = !valid_ || page_ != nullptr;
  } else {
    result = decide(*page, maxBetween, visible);
  }
  if (result.above) {
    idleFrames_ = result.redrawAbove || !changed_.empty() ? 0 : idleFrames_ + 1;
  }
  changed_.clear();
  changedSet_.clear();
  overflow_ = false;
  return result;
}

PageLayerCache::Plan PageLayerCache::decide(const Page& page, std::size_t maxBetween,
                                            const VisibleShapes& visible) {
  const std::size_t count = page.children().size();
  Plan full;
  full.split = full.aboveFrom = count;
  if (overflow_) return full;
  const bool standing =
      valid_ && page_.get() == &page && page.size() == pageSize_ && page.visible() == pageVisible_;
  const Reach changes = reach(page, standing);
  const bool belowStands = standing && (!changes.lowest || *changes.lowest >= below_.size());
  const bool aboveStands = standing && aboveHeld_ && !changes.aboveHit;
  const std::size_t aboveFrom = aboveStands ? count - above_.size() : count;
  // A gesture that no longer changes anything lets the above layer go.
  if (aboveStands && !changes.any && idleFrames_ + 1 >= kIdleFramesKeepingAbove) return full;

  // A frame keeping the layer below split (or drawing it again) and the above layer from `from`
  // on (or none when from is the end), if the shapes between are few enough.
  std::optional<Plan> chosen;
  auto attempt = [&](std::size_t split, bool redraw, std::size_t from, bool redrawAbove) {
    if (chosen) return;
    if (from < split) {
      if (!redrawAbove) return;  // the above layer held would hold shapes of the layer too
      from = split;
    }
    std::vector<Shape*> between = visible(split, from, maxBetween);
    if (between.size() > maxBetween) return;
    chosen = Plan{redraw, split, from < count, from < count && redrawAbove, from, std::move(between)};
  };
  const std::size_t highest = changes.highest.value_or(0);
  if (belowStands) {
    const std::size_t split = below_.size();
    if (aboveStands) {
      attempt(split, false, aboveFrom, false);
    } else {
      attempt(split, false, count, false);
      attempt(split, false, highest, true);
    }
  }
  if (changes.lowest) {
    const std::size_t split = *changes.lowest;
    attempt(split, true, count, false);
    if (aboveStands && highest <= aboveFrom) attempt(split, true, aboveFrom, false);
    attempt(split, true, highest, true);
  }
  return chosen ? std::move(*chosen) : full;
}

std::vector<PageLayerCache::MirrorUse> PageLayerCache::mirrorUses(const std::vector<ObjPtr>& held,
                                                                  const std::vector<Shape*>& drawnShapes) {
  std::vector<MirrorUse> uses;
  std::unordered_set<const Obj*> holders;
  for (Shape* shape : drawnShapes) {
    std::vector<ObjPtr> mirrors;
    collectMirrors(*shape, mirrors);
    if (!mirrors.empty()) {
      holders.insert(shape);
      uses.push_back({0, std::move(mirrors), {}});
    }
  }
  if (holders.empty()) return uses;
  // drawnShapes are in page order: each holder's index comes in turn.
  std::size_t next = 0;
  for (std::size_t i = 0; i < held.size() && next < uses.size(); ++i) {
    if (holders.count(held[i].get())) uses[next++].at = i;
  }
  for (MirrorUse& use : uses) use.sources = mirroredSources(use.mirrors);
  return uses;
}

void PageLayerCache::drawn(Page* page, std::size_t split, const std::vector<Shape*>& drawnShapes) {
  valid_ = true;
  mirrors_.clear();
  if (!page) {
    below_.clear();
    page_.reset();
    return;
  }
  page_ = page->shared_from_this();
  pageSize_ = page->size();
  pageVisible_ = page->visible();
  const std::vector<ObjPtr>& children = page->children();
  const auto end = children.begin() + static_cast<std::ptrdiff_t>(std::min(split, children.size()));
  // Mostly the same children as last time: comparing them spares taking a hold on each again.
  if (!std::equal(below_.begin(), below_.end(), children.begin(), end)) below_.assign(children.begin(), end);
  mirrors_ = mirrorUses(below_, drawnShapes);
}

void PageLayerCache::drawnAbove(const Page& page, std::size_t from, const std::vector<Shape*>& drawnShapes) {
  const std::vector<ObjPtr>& children = page.children();
  aboveHeld_ = true;
  idleFrames_ = 0;
  above_.assign(children.begin() + static_cast<std::ptrdiff_t>(std::min(from, children.size())),
                children.end());
  aboveMirrors_ = mirrorUses(above_, drawnShapes);
}

}  // namespace velmo
