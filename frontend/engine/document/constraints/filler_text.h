#pragma once
// The placeholder passage that fills a box when no words are given.
#include <string>

namespace velmo {

const std::string& fillerText();

}  // namespace velmo
