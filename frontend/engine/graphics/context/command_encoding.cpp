#include "graphics/context/command_encoding.h"

namespace velmo {

void CommandEncoding::clear() {
  commands_.clear();
  strings_.clear();
  offsets_.clear();
  mark_ = kNoMark;
}

void CommandEncoding::putList(const std::vector<double>& values) {
  commands_.push_back(static_cast<double>(values.size()));
  commands_.insert(commands_.end(), values.begin(), values.end());
}

void CommandEncoding::putText(const std::string& value) {
  auto found = offsets_.find(value);
  if (found != offsets_.end()) {
    commands_.push_back(found->second);
    return;
  }
  double offset = static_cast<double>(strings_.size());
  // Text after an embedded NUL would be lost by the C-string decoding on the other side.
  strings_.append(value.c_str());
  strings_.push_back('\0');
  offsets_.emplace(value, offset);
  commands_.push_back(offset);
}

}  // namespace velmo
