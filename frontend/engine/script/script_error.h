#pragma once
// Failures raised while a script runs.

#include <stdexcept>
#include <string>

namespace velmo {

struct ScriptValue;

// A failure with a fixed text; "try*" hands the text to its handler.
class ScriptError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A script value raised by "throw". It never leaves the evaluation that made it: evaluateScript
// turns an uncaught one into a ScriptError carrying its printed form.
class ScriptThrow : public std::exception {
 public:
  explicit ScriptThrow(ScriptValue* value) : value(value) {}
  const char* what() const noexcept override { return "script value thrown"; }
  ScriptValue* value;
};

// A step, depth or memory budget ran out. "try*" does not catch it: a script must not be able to
// keep itself alive past its budget.
class ScriptLimitError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace velmo
