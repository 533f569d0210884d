#pragma once
// Runs script source through the reader, evaluator and printer for table-driven tests.

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "script/script_context.h"
#include "script/script_eval.h"
#include "script/script_printer.h"
#include "script/script_reader.h"
#include "script/script_root.h"

namespace velmo::script_test {

// The readable print of the result, or "error: " followed by the failure's message.
inline std::string run(const std::string& source, ScriptLimits limits = {}) {
  ScriptContext ctx(limits, nullptr);
  try {
    ScriptEnv* env = createScriptRootEnv(ctx);
    return printScript(ctx, evalScript(ctx, readScript(ctx, source), env));
  } catch (const ScriptThrow& thrown) {
    return "thrown: " + printScript(ctx, thrown.value);
  } catch (const std::exception& e) {
    return std::string("error: ") + e.what();
  }
}

struct Case {
  const char* source;
  const char* expected;
};

inline void expectAll(std::initializer_list<Case> cases) {
  for (const Case& c : cases) EXPECT_EQ(run(c.source), c.expected) << c.source;
}

}  // namespace velmo::script_test
