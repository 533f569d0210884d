#pragma once

namespace velmo {

// The history action an in-place editor (a shape's text, a frame's name) keeps open while it writes.
inline constexpr const char* kEditText = "edit-text";

}  // namespace velmo
