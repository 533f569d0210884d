#pragma once
// The one way commands read their arguments: each command declares a struct of what it takes and
// fills it through an ArgReader, which gives every command the same error texts.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "shell/invocation.h"

namespace velmo::shell {

class ArgReader {
 public:
  // Reads `in.args` (a JSON object; anything else reads as an empty one).
  explicit ArgReader(const Invocation& in) : ArgReader(in.command, in.args) {}
  // Reads a nested object of the arguments (an "options" object, a "target").
  ArgReader(std::string command, const Json& object);
  ArgReader(std::string command, Json&& object) = delete;  // it would outlive the value it reads

  bool has(const char* key) const;
  // Required values: missing or of another type is a CommandError naming the argument.
  const Json& required(const char* key) const;
  std::string string(const char* key) const;
  uint32_t uint32(const char* key) const;
  double number(const char* key) const;
  std::vector<std::string> strings(const char* key) const;
  // Optional values: absent or null gives the fallback; present with another type is an error.
  std::string string(const char* key, std::string fallback) const;
  std::optional<std::string> optionalString(const char* key) const;
  bool flag(const char* key, bool fallback = false) const;
  std::optional<uint64_t> optionalUnsigned(const char* key) const;
  std::optional<int64_t> optionalInteger(const char* key) const;
  // Any JSON value (null when absent), for payloads the command passes on untouched.
  const Json& value(const char* key) const;
  // A nested object read the same way; an empty one when absent.
  ArgReader object(const char* key) const;

 private:
  [[noreturn]] void invalid(const char* key, const char* expected) const;
  const Json* find(const char* key) const;

  std::string command_;
  const Json* object_;
};

}  // namespace velmo::shell
