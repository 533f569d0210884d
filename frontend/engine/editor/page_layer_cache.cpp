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
  changed_.clear();
  changedSet_.clear();
  overflow_ = false;
}

std::optional<std::size_t> PageLayerCache::lowestChange(const Page& page, bool againstLayer) const {
  const std::vector<ObjPtr>& children = page.children();
  std::size_t lowest = std::numeric_limits<std::size_t>::max();

  // The page's own change may be one of its children list: the layer stands only while the
  // shapes below the split are still the ones it holds, in the same order.
  if (againstLayer && changedSet_.count(&page)) {
    const std::size_t common = std::min(below_.size(), children.size());
    std::size_t same = 0;
    while (same < common && children[same] == below_[same]) ++same;
    if (same < below_.size()) lowest = same;
  }

  // A mirror in the layer shows its subjects as they were.
  if (againstLayer) {
    for (const MirrorUse& use : mirrors_) {
      if (use.top >= lowest) continue;
      std::unordered_set<const Obj*> sources;
      for (const ObjPtr& source : use.sources) sources.insert(source.get());
      for (const ObjPtr& source : mirroredSources(use.mirrors)) sources.insert(source.get());
      bool touched = false;
      for (const ObjPtr& obj : changed_) {
        for (const Obj* node = obj.get(); node && !touched; node = node->parentObject())
          touched = sources.count(node) > 0;
        if (touched) break;
      }
      if (touched) lowest = use.top;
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
  for (std::size_t i = children.size(); i-- > 0 && found < tops.size();) {
    if (tops.count(children[i].get())) {
      ++found;
      lowest = std::min(lowest, i);
    }
  }

  if (lowest == std::numeric_limits<std::size_t>::max()) return std::nullopt;
  return lowest;
}

PageLayerCache::Plan PageLayerCache::plan(const Page* page) {
  Plan result;
  if (!page) {
    result = {!valid_ || page_ != nullptr, 0};
  } else if (overflow_) {
    result = {true, page->children().size()};
  } else {
    const bool standing =
        valid_ && page_.get() == page && page->size() == pageSize_ && page->visible() == pageVisible_;
    const std::optional<std::size_t> lowest = lowestChange(*page, standing);
    if (standing && (!lowest || *lowest >= below_.size())) {
      result = {false, below_.size()};
    } else {
      result = {true, lowest.value_or(page->children().size())};
    }
  }
  changed_.clear();
  changedSet_.clear();
  overflow_ = false;
  return result;
}

void PageLayerCache::drawn(Page* page, std::size_t split, const std::vector<Shape*>& drawnShapes) {
  valid_ = true;
  mirrors_.clear();
  below_.clear();
  if (!page) {
    page_.reset();
    return;
  }
  page_ = page->shared_from_this();
  pageSize_ = page->size();
  pageVisible_ = page->visible();
  const std::vector<ObjPtr>& children = page->children();
  below_.assign(children.begin(),
                children.begin() + static_cast<std::ptrdiff_t>(std::min(split, children.size())));

  std::unordered_set<const Obj*> holders;
  for (Shape* shape : drawnShapes) {
    std::vector<ObjPtr> mirrors;
    collectMirrors(*shape, mirrors);
    if (!mirrors.empty()) {
      holders.insert(shape);
      mirrors_.push_back({0, std::move(mirrors), {}});
    }
  }
  if (holders.empty()) return;
  // drawnShapes are in page order: each holder's index comes in turn.
  std::size_t next = 0;
  for (std::size_t i = 0; i < below_.size() && next < mirrors_.size(); ++i) {
    if (holders.count(below_[i].get())) mirrors_[next++].top = i;
  }
  for (MirrorUse& use : mirrors_) use.sources = mirroredSources(use.mirrors);
}

}  // namespace velmo
