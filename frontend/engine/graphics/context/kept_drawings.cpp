/*
 * Keeps tables of drawing handles in order of last use and lets a holder draw through them. add()
 * and use() put a handle at the recent end, and add() takes old ones off the front while a limit
 * is passed. A removed handle is queued, and the queue goes to the back end once no buffer is
 * open. KeptDrawing::draw tries its handle first and keeps the drawing anew when that fails.
 */
#include "graphics/context/kept_drawings.h"

#include <atomic>

namespace velmo {
namespace {

// One counter for every table: a handle names one drawing ever.
std::atomic<KeptDrawingTable::Handle> nextHandle{1};

}  // namespace

KeptDrawingTable::Handle KeptDrawingTable::add(std::size_t weight) {
  const Handle handle = nextHandle++;
  recency_.push_back(handle);
  entries_.emplace(handle, Entry{weight, std::prev(recency_.end())});
  weight_ += weight;
  // The drawing just added stays, whatever it weighs: its holder draws it at once.
  while (entries_.size() > 1 && (entries_.size() > limits_.drawings || weight_ > limits_.weight))
    remove(entries_.find(recency_.front()));
  return handle;
}

bool KeptDrawingTable::use(Handle handle) {
  auto found = entries_.find(handle);
  if (found == entries_.end()) return false;
  // Splicing moves the list node without invalidating iterators, so the stored place stays good.
  recency_.splice(recency_.end(), recency_, found->second.place);
  return true;
}

void KeptDrawingTable::release(Handle handle) {
  auto found = entries_.find(handle);
  if (found != entries_.end()) remove(found);
}

void KeptDrawingTable::remove(std::unordered_map<Handle, Entry>::iterator entry) {
  weight_ -= entry->second.weight;
  recency_.erase(entry->second.place);
  drops_.push_back(entry->first);
  entries_.erase(entry);
  if (openBuffers_ == 0) sendDrops();
}

void KeptDrawingTable::bufferClosed() {
  if (openBuffers_ > 0 && --openBuffers_ == 0) sendDrops();
}

void KeptDrawingTable::sendDrops() {
  if (drops_.empty()) return;
  std::vector<Handle> drops = std::move(drops_);
  drops_.clear();
  dropped(drops);
}

bool KeptDrawing::draw(KeptDrawings& kept, const std::function<void(DrawingContext&)>& paint) {
  // A handle counts only in the table that gave it; once dropped there, it is refused and the
  // drawing is kept again below.
  if (kept_.handle != 0 && tableAddress_ == kept.table().get() && kept.draw(kept_)) return true;
  reset();
  KeptDrawings::Kept made = kept.keep(paint);
  if (made.handle == 0) return false;
  kept_ = std::move(made);
  table_ = kept.table();
  tableAddress_ = kept.table().get();
  return kept.draw(kept_);
}

void KeptDrawing::reset() {
  if (kept_.handle == 0) return;
  if (std::shared_ptr<KeptDrawingTable> table = table_.lock()) table->release(kept_.handle);
  kept_ = {};
  table_.reset();
  tableAddress_ = nullptr;
}

}  // namespace velmo
