#include <gtest/gtest.h>

#include "core/version.h"

TEST(EngineVersion, MatchesTheProductVersion) { EXPECT_EQ(velmo::engineVersion(), "0.1.1"); }
