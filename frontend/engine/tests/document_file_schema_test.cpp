// The check of values given for shapes and pages.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "core/json_parse.h"
#include "document/file/shape_values_schema.h"

namespace velmo {
namespace {

// The check looks at types, not at meaning: a listed colour may be any text, and keys that are not
// listed pass with any value.
TEST(ShapeValuesSchema, ListedKeysMustHoldTheirTypes) {
  struct Case {
    const char* values;
    // A null pointer marks the case whose message is compared only by its start.
    const char* error;  // "" when the values pass
  };
  // Lists differ in how strict they are. padding needs exactly four numbers, while the inner lists
  // of path may have any length, as [1,2,3] shows. size may be null as a whole but may not hold a
  // null. Names are matched with their case, so "Arrow" fails although "arrow" is allowed. An
  // infinite left is refused here, whereas loading a document reads it as absent.
  const Case cases[] = {
      {R"({})", ""},
      {R"({"strokeColor":"anything at all","fillColor":"#fff;}body{x:y","unlisted":[1,{"a":2}]})", ""},
      {R"({"name":"n","visible":false,"left":-3.5,"movable":"parent","tags":["a"],"strokePattern":[],)"
       R"("size":null,"pageOrigin":[1,2],"padding":[1,2,3,4],"borders":[true,false,true,true],)"
       R"("headAnchor":[0,1],"path":[[0,0],[1,2,3]],"constraints":[1,"x"],"link":{"any":1},"text":7})",
       ""},
      {R"({"padding":[1,2,3]})", R"(Invalid value for "padding": expected exactly four finite numbers)"},
      {R"({"corners":[1,2,3,"4"]})", R"(Invalid value for "corners": expected exactly four finite numbers)"},
      {R"({"movable":"sideways"})",
       R"(Invalid value for "movable": expected one of "none", "horz", "vert", "free", "parent")"},
      {R"({"headEndType":"Arrow"})", nullptr},  // the list of line ends is long; checked by prefix
      {R"({"name":5})", R"(Invalid value for "name": expected a text)"},
      {R"({"visible":"true"})", R"(Invalid value for "visible": expected true or false)"},
      {R"({"left":"10"})", R"(Invalid value for "left": expected a finite number)"},
      {R"({"left":1e999})", R"(Invalid value for "left": expected a finite number)"},
      {R"({"tags":"red"})", R"(Invalid value for "tags": expected a list of texts)"},
      {R"({"shadowOffset":[1,null]})",
       R"(Invalid value for "shadowOffset": expected a list of finite numbers)"},
      {R"({"size":[1,null]})", R"(Invalid value for "size": expected a list of finite numbers or null)"},
      {R"({"borders":[true,true,true]})",
       R"(Invalid value for "borders": expected exactly four of true or false)"},
      {R"({"tailAnchor":[0.5]})", R"(Invalid value for "tailAnchor": expected exactly two finite numbers)"},
      {R"({"path":[[0,0],5]})", R"(Invalid value for "path": expected a list of lists of finite numbers)"},
      {R"({"scripts":{}})", R"(Invalid value for "scripts": expected a list)"},
      // The first failing key in the record's order is reported.
      {R"({"left":1,"top":"x","width":"y"})", R"(Invalid value for "top": expected a finite number)"},
      // The tree's own keys are never values.
      {R"({"id":"new"})", R"(The field "id" cannot be set through shape values)"},
      {R"({"left":1,"type":"Ellipse"})", R"(The field "type" cannot be set through shape values)"},
      {R"({"parent":null})", R"(The field "parent" cannot be set through shape values)"},
      {R"({"children":[]})", R"(The field "children" cannot be set through shape values)"},
      {R"([1])", "Shape values must be a record of fields"},
  };
  for (const Case& c : cases) {
    const auto error = shapeValuesSchema().check(parseJson(c.values));
    // The null test must come first, because the next branch reads the first character through the
    // pointer.
    if (!c.error) {
      // Stops the test when there is no error, since the next check reads the text inside it.
      ASSERT_TRUE(error) << c.values;
      EXPECT_EQ(error->rfind(R"(Invalid value for "headEndType": expected one of "flat", "arrow", )", 0), 0u)
          << *error;
    } else if (!*c.error) {
      EXPECT_FALSE(error) << c.values << ": " << *error;
    } else {
      EXPECT_EQ(error.value_or("(passed)"), c.error) << c.values;
    }
  }
}

// validate reports through an exception with the same wording that check returns, so callers can
// rely on either form.
TEST(ShapeValuesSchema, ValidateThrowsTheCheckText) {
  EXPECT_NO_THROW(shapeValuesSchema().validate(parseJson(R"({"opacity":0.5})")));
  try {
    shapeValuesSchema().validate(parseJson(R"({"opacity":"half"})"));
    ADD_FAILURE() << "no error";
  } catch (const std::invalid_argument& error) {
    // Compares the characters, as what() returns a C string and plain equality would compare
    // pointers.
    EXPECT_STREQ(error.what(), R"(Invalid value for "opacity": expected a finite number)");
  }
  EXPECT_TRUE(shapeValuesSchema().lists("subject"));
  // "id" is listed even though it can never be set: being listed is what gets it refused, since an
  // unlisted key would pass.
  EXPECT_TRUE(shapeValuesSchema().lists("id"));
  EXPECT_FALSE(shapeValuesSchema().lists("unlisted"));
}

}  // namespace
}  // namespace velmo
