#pragma once
// Documents the edit benchmarks time, natively and in wasm: the grid page of the shape
// benchmarks as a document (text or store), and a page whose frame holds many of its shapes.
#include <memory>
#include <string>

#include "model/store/object_store.h"

namespace velmo {

// The file text of a document whose one page holds `count` grid shapes (grid_page.h).
std::string gridDocumentText(int count, const std::string& type, bool withText);

// A store holding that document.
std::unique_ptr<ObjectStore> gridDocument(int count, const std::string& type, bool withText);

// A store of one page with `total` rectangles, the first `children` of them inside a frame
// "frame" that is the page's first shape.
std::unique_ptr<ObjectStore> frameDocument(int children, int total);

}  // namespace velmo
