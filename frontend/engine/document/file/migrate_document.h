#pragma once
// Older forms of the document record brought to the current one, in place, before any object is
// made from it. The file carries no version: each step recognises its form by shape.
//   1. a root of type "Diagram" or "Document" is a "Doc";
//   2. a root without a "children" list gets an empty one;
//   3. a Doc's "pageSize" (null when absent) is the default page size;
//   4. root children: a "Page" without a parent gets the root's id, a child without "size" the
//      default page size;
//   5. a Doc whose first child is not a page gets one new page holding all its children;
//   6. a "text" held as a plain string becomes a rich-text node aligned by the record's
//      "horzAlign" (left without one).
// Records are outside input: anything of an unexpected type is left for the readers to refuse.
#include <cstddef>

#include "core/json.h"

namespace velmo {

// The most paragraphs a plain-string text becomes; later lines join the last paragraph,
// separated by spaces, so a text of millions of line breaks cannot make millions of records.
inline constexpr std::size_t kMaxMigratedTextParagraphs = 10000;

// Changes record in place and returns it.
Json& migrateDocument(Json& record);

}  // namespace velmo
