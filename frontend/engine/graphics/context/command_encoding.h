#pragma once
#include <string>
#include <unordered_map>
#include <vector>

#include "graphics/context/drawing_context.h"

namespace velmo {

// The buffer the generated command writer fills: a flat list of numbers (an opcode, then its
// arguments) plus a blob of NUL-terminated UTF-8 strings the numbers point into, so that a whole
// frame crosses to JavaScript in one call.
class CommandEncoding : public DrawingContext {
 public:
  const std::vector<double>& commands() const { return commands_; }
  const std::string& strings() const { return strings_; }
  bool empty() const { return commands_.empty(); }
  // Drops the encoded calls (after they were replayed).
  virtual void clear();

 protected:
  void begin(ContextOp op) { commands_.push_back(static_cast<double>(op)); }
  void put(double value) { commands_.push_back(value); }
  // The length, then the values.
  void putList(const std::vector<double>& values);
  // The offset of the string in the blob; each string is stored once per buffer.
  void putText(const std::string& value);
  // Marks the end of the call just written; `nothingSinceMark` then holds until the next call or
  // clear (a replayed buffer leaves the target's state to whoever draws next).
  void mark() { mark_ = commands_.size(); }
  bool nothingSinceMark() const { return mark_ == commands_.size(); }

 private:
  std::vector<double> commands_;
  std::string strings_;
  std::unordered_map<std::string, double> offsets_;
  static constexpr std::size_t kNoMark = static_cast<std::size_t>(-1);
  std::size_t mark_ = kNoMark;
};

}  // namespace velmo
