// The constraint registry (definition order, records with defaults, errors) and resolution
// (failing records logged and skipped, passes until nothing changes, the shared script budget).
#include <gtest/gtest.h>

#include <stdexcept>

#include "constraints_test_support.h"
#include "core/json_write.h"
#include "document/constraints/constraint_functions.h"
#include "document/constraints/constraint_registry.h"
#include "document/shapes/register_types.h"

namespace velmo {
namespace {

using test::ConstraintScene;
using test::LogCapture;
using test::rectangle;

// getIds() must give the ids in the order they were defined, so moving or inserting a definition
// fails here even if the set of ids stays the same.
TEST(ConstraintRegistry, DefinesTheNineInOrder) {
  startDocumentModel();
  const std::vector<std::string> expected = {"align-children", "align-to-parent", "anchor-on-parent",
                                             "inherit-styles", "adjust-route",    "set-state-from-property",
                                             "set-size",       "set-line",        "fill-text"};
  EXPECT_EQ(constraintRegistry().getIds(), expected);
  ASSERT_NE(constraintRegistry().getSchema("set-state-from-property"), nullptr);
  // The ASSERT above leaves the test when the schema is null, so the dereference here is reached
  // only with a real one. back() relies on "state" being the last argument of the schema.
  const ConstraintArgument& state = constraintRegistry().getSchema("set-state-from-property")->back();
  ASSERT_EQ(state.values.size(), 35u);
  EXPECT_EQ(state.values.front(), "enable");
  EXPECT_EQ(state.values.back(), "tailEndType");
}

// Records are compared as JSON text, so the order of keys counts as well as their values: first
// the id, then the arguments in schema order.
TEST(ConstraintRegistry, CreateGivesTheIdThenEveryDefault) {
  startDocumentModel();
  const struct {
    const char* id;
    const char* record;
  } cases[] = {
      {"set-line", R"({"id":"set-line","type":"free"})"},
      {"adjust-route", R"({"id":"adjust-route"})"},
      {"align-children",
       R"({"id":"align-children","orient":"top","align":"left","query":"","gap":0,"fillLast":false})"},
      {"align-to-parent",
       R"({"id":"align-to-parent","horz":"left","vert":"top","horzOffset":0,"vertOffset":0,"query":"","innerArea":false})"},
      {"set-size", R"({"id":"set-size","width":"ignore","height":"ignore","widthValue":0,"heightValue":0})"},
      {"set-state-from-property",
       R"({"id":"set-state-from-property","property":"","expression":"","query":"","state":"enable"})"},
      {"fill-text", R"({"id":"fill-text","text":""})"},
  };
  for (const auto& c : cases) {
    std::optional<Json> record = constraintRegistry().create(c.id);
    // A missing record ends the test here, before the optional is dereferenced.
    ASSERT_TRUE(record) << c.id;
    EXPECT_EQ(writeJson(*record), c.record);
  }
}

// An unknown id is handled in two ways: create() and getSchema() log a line and return an empty
// result, while get() throws. Resolution depends on that throw to skip a bad record.
TEST(ConstraintRegistry, UnknownIdsAndRedefinition) {
  startDocumentModel();
  LogCapture log;
  EXPECT_FALSE(constraintRegistry().create("nope"));
  EXPECT_EQ(constraintRegistry().getSchema("nope"), nullptr);
  EXPECT_EQ(log.lines, (std::vector<std::string>{"Unknown constraint id: nope",
                                                 "Constraint schema not found of id 'nope'"}));
  try {
    constraintRegistry().get("nope");
    // Without this line a get() that returned normally would pass, since the message is checked
    // only in the catch block.
    FAIL() << "get of an unknown id";
  } catch (const std::out_of_range& error) {
    EXPECT_STREQ(error.what(), "Constraint not found of id 'nope'");
  }

  // A second definition fails and the first stays in force.
  ConstraintRegistry registry;
  // A registry of its own keeps the duplicate definition away from the one that
  // constraintRegistry() hands to the other tests.
  defineBuiltinConstraints(registry);
  try {
    // The null function and empty schema make a replacement visible: had they taken over, get()
    // below would give an empty function and create() a record without its "text" key.
    registry.define("fill-text", nullptr, {});
    FAIL() << "defining fill-text twice";
  } catch (const std::invalid_argument& error) {
    EXPECT_STREQ(error.what(), "A constraint of 'fill-text' already defined.");
  }
  EXPECT_EQ(registry.getIds().size(), 9u);
  EXPECT_TRUE(registry.get("fill-text"));
  EXPECT_EQ(writeJson(*registry.create("fill-text")), R"({"id":"fill-text","text":""})");
}

// The first record has an unknown id and the second has none, which is looked up as 'undefined'.
// Both only add a log line, and the third still widens the shape from 10 to 40.
TEST(ConstraintResolution, AFailingRecordIsLoggedAndTheNextRuns) {
  ConstraintScene scene(rectangle("a", 0, 0, 10, 10,
                                  R"(,"constraints":[{"id":"unknown"},{"type":"free"},)"
                                  R"({"id":"set-size","width":"value","widthValue":40}])"));
  LogCapture log;
  // True because one record changed the shape, although two others failed. The second call further
  // down finds the width already at 40 and returns false.
  EXPECT_TRUE(scene.resolve("a"));
  EXPECT_EQ(scene.shape("a").width(), 40);
  EXPECT_EQ(log.lines,
            (std::vector<std::string>{
                R"(Failed to resolve a constraint of "a": Constraint not found of id 'unknown')",
                R"(Failed to resolve a constraint of "a": Constraint not found of id 'undefined')"}));
  // Applied again, nothing changes.
  EXPECT_FALSE(scene.resolve("a"));
}

TEST(ConstraintResolution, PassesStopWhenNothingChanges) {
  // A shape whose record grows its width on every pass never settles.
  const std::string grows = R"(,"constraints":[{"id":"set-state-from-property","query":"","state":"width",)"
                            R"x("expression":"(+ (. shape \"width\") 1)"}])x";
  {
    ConstraintScene scene(rectangle("a", 0, 0, 10, 10, grows));
    LogCapture log;
    // With the default of three passes the width goes 10, 11, 12, 13. True means that the last
    // pass allowed still changed something, which is also what logs the line below.
    EXPECT_TRUE(scene.resolveAll());
    EXPECT_EQ(scene.shape("a").width(), 13);
    EXPECT_EQ(log.lines, (std::vector<std::string>{"Constraints are not resolved within 3 times"}));
  }
  {
    // A layout settles in its first pass; the second changes nothing.
    ConstraintScene scene(rectangle("p", 0, 0, 100, 100, R"(,"constraints":[{"id":"align-children"}])",
                                    rectangle("c", 50, 50, 10, 10)));
    LogCapture log;
    // False although the child has moved from (50, 50) to (0, 0): the result tells whether the
    // passes ran out, not whether anything was written. The transaction, checked below, holds the
    // move.
    EXPECT_FALSE(scene.resolveAll());
    EXPECT_EQ(scene.box("c"), (std::vector<double>{0, 0, 10, 10}));
    EXPECT_FALSE(scene.tx->empty());
    EXPECT_TRUE(log.lines.empty());
  }
}

// The step limit of one script does not bound a whole document, so the scripts of a transaction
// also draw on one common budget.
TEST(ConstraintResolution, ExpressionScriptsShareTheTransactionBudget) {
  // Twenty shapes whose expressions never end: each stops at its step limit until the
  // transaction's budget is spent; the rest are refused without running.
  std::string shapes;
  for (int i = 0; i < 20; ++i) {
    if (i) shapes += ",";
    // The script defines f as a function that calls itself and then calls it, so only a step limit
    // can end it.
    shapes += rectangle(
        "s" + std::to_string(i), 0, 0, 10, 10,
        R"(,"properties":[{"name":"on","value":true}],"constraints":[{"id":"set-state-from-property",)"
        R"("query":"","property":"on","state":"visible",)"
        R"x("expression":"(do (def! f (fn* () (f))) (f))"}])x");
  }
  ConstraintScene scene(shapes);
  LogCapture log;
  // A single pass applies each shape's one record once, which gives exactly one log line per
  // shape.
  scene.resolveAll(1);
  // Nothing left shows that twenty scripts are enough to spend the budget. The log cannot show it,
  // because a refused script reports the same error as one stopped at its own limit.
  EXPECT_EQ(scene.tx->scriptStepsLeft(), 0u);
  // An ASSERT, because the loop below indexes the lines up to 19.
  ASSERT_EQ(log.lines.size(), 20u);
  for (std::size_t i = 0; i < 20; ++i) {
    EXPECT_EQ(log.lines[i], "[set-state-from-property] Script Error: Script step limit exceeded") << i;
  }
  // A failed expression keeps the property's value, which still applies.
  EXPECT_TRUE(scene.shape("s19").visible());
}

}  // namespace
}  // namespace velmo
