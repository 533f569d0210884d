#pragma once
// Drawings a back end keeps on its side and draws by handle, so that what does not change between
// frames crosses once: the web canvas compiles a kept drawing into path objects when it is kept and
// replays those every frame (gen/lib/emit-context.mjs), instead of rebuilding every path call by
// call. A display list keeps its replay as one drawing (display_list_canvas.h).
#include <cstddef>
#include <cstdint>
#include <functional>
#include <list>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace velmo {

class DrawingContext;

// The handles of one back end's kept drawings. Handles are never reused, in this table or any
// other, so a handle that is gone can never draw someone else's drawing. Bounded: beyond its
// limits the least recently drawn drawings are dropped, and their holders keep them again when
// next drawn. The back end hears of a drop only once no buffer that may still draw the handle is
// open.
class KeptDrawingTable {
 public:
  using Handle = std::uint64_t;  // 0: none
  struct Limits {
    std::size_t drawings;
    std::size_t weight;  // in the back end's measure of a drawing's size
  };

  explicit KeptDrawingTable(Limits limits) : limits_(limits) {}
  virtual ~KeptDrawingTable() = default;
  KeptDrawingTable(const KeptDrawingTable&) = delete;
  KeptDrawingTable& operator=(const KeptDrawingTable&) = delete;

  // A new handle for a drawing of that weight, as the most recently drawn one. Older drawings are
  // dropped while the table is over its limits.
  Handle add(std::size_t weight);
  // Marks the drawing as drawn now; false when the table does not keep it (any more).
  bool use(Handle handle);
  // The holder no longer needs the drawing.
  void release(Handle handle);

  // A buffer that may draw kept handles was opened, or was replayed or thrown away: drops wait
  // until no such buffer is open.
  void bufferOpened() { ++openBuffers_; }
  void bufferClosed();

  std::size_t size() const { return entries_.size(); }
  std::size_t weight() const { return weight_; }

 protected:
  // The back end forgets these drawings.
  virtual void dropped(const std::vector<Handle>& handles) = 0;

 private:
  struct Entry {
    std::size_t weight;
    std::list<Handle>::iterator place;
  };
  void remove(std::unordered_map<Handle, Entry>::iterator entry);
  void sendDrops();

  Limits limits_;
  std::unordered_map<Handle, Entry> entries_;
  std::list<Handle> recency_;  // least recently drawn first
  std::size_t weight_ = 0;
  int openBuffers_ = 0;
  std::vector<Handle> drops_;
};

// What a drawing context offers of its back end's kept drawings (DrawingContext::keptDrawings).
class KeptDrawings {
 public:
  using Handle = KeptDrawingTable::Handle;
  // What keeping made. `font`: the font the drawing leaves set, when it sets one (a context that
  // measures in its current font follows it).
  struct Kept {
    Handle handle = 0;
    std::optional<std::string> font;
  };

  explicit KeptDrawings(std::shared_ptr<KeptDrawingTable> table) : table_(std::move(table)) {}
  virtual ~KeptDrawings() = default;

  const std::shared_ptr<KeptDrawingTable>& table() const { return table_; }
  // Records what paint draws as a new kept drawing; handle 0 when it cannot be kept (it leaves
  // saved states open or closes ones it did not open), and the caller draws it call by call. The
  // drawing is kept as drawn now: what it asks (image readiness) is answered once.
  virtual Kept keep(const std::function<void(DrawingContext&)>& paint) = 0;
  // Draws a kept drawing; false, drawing nothing, when the table no longer keeps it.
  virtual bool draw(const Kept& kept) = 0;

 private:
  std::shared_ptr<KeptDrawingTable> table_;
};

// A holder's kept drawing, released into its table when replaced or destroyed. A copy starts
// empty: two holders never share a handle.
class KeptDrawing {
 public:
  KeptDrawing() = default;
  KeptDrawing(const KeptDrawing&) {}
  KeptDrawing& operator=(const KeptDrawing& other) {
    if (this != &other) reset();
    return *this;
  }
  ~KeptDrawing() { reset(); }

  // Draws what paint draws through `kept` by handle, keeping it there first when it is not (or no
  // longer) kept; false, drawing nothing, when it cannot be kept. What paint throws goes to the
  // caller, and nothing is kept.
  bool draw(KeptDrawings& kept, const std::function<void(DrawingContext&)>& paint);
  // Lets the drawing go (the drawing changed, or its owner no longer draws it).
  void reset();
  KeptDrawingTable::Handle handle() const { return kept_.handle; }

 private:
  std::weak_ptr<KeptDrawingTable> table_;
  const KeptDrawingTable* tableAddress_ = nullptr;
  KeptDrawings::Kept kept_;
};

}  // namespace velmo
