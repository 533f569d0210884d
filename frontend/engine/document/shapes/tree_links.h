#pragma once
// Parent links from containment. The JSON reader leaves a child record without "parent" (or with
// a wrong one) unlinked; documents get their links repaired on load. Until that pipeline exists,
// the document facade and tests link trees with this.
namespace velmo {

class Obj;

// Makes every object below root the child of the object holding it.
void linkParents(Obj& root);

}  // namespace velmo
