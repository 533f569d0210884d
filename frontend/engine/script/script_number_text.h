#pragma once
#include <string>
namespace velmo {
// Number text as a JavaScript engine prints it.
std::string scriptNumberText(double v);
}  // namespace velmo
