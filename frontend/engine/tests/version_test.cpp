#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "core/json_parse.h"
#include "core/version.h"

// The page shows the engine's version as the product's: the one package.json declares.
TEST(EngineVersion, MatchesTheProductVersion) {
  std::ifstream file(VELMO_PACKAGE_JSON);
  ASSERT_TRUE(file) << VELMO_PACKAGE_JSON;
  std::stringstream text;
  text << file.rdbuf();
  const velmo::Json package = velmo::parseJson(text.str());
  const velmo::Json* version = package.find("version");
  ASSERT_NE(version, nullptr);
  ASSERT_TRUE(version->isString());
  EXPECT_EQ(velmo::engineVersion(), version->asString());
  EXPECT_FALSE(velmo::engineVersion().empty());
}
