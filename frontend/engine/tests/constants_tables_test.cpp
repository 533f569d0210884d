/*
 * Pins the constant tables: their numbers, the order of their values, lookup by key, membership by
 * value and lookup of a whole table by name. A table maps keys to values, and most checks compare
 * its complete value list, so a reordered or added entry fails here. The cursor test at the end
 * covers the images that carry an angle placeholder.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/constants/constants.h"

namespace velmo {
namespace {

using Values = std::vector<std::string_view>;

TEST(ConstantsTables, NumericConstants) {
  EXPECT_EQ(SNAP_DISTANCE, 6);
  EXPECT_EQ(STRAIGHTEN_ANGLE, 10);
  EXPECT_EQ(HANDLE_HALF_SIZE, 4);
  EXPECT_EQ(ROTATE_STEP, 15);
  EXPECT_EQ(CREATE_DRAG_THRESHOLD, 3);
  EXPECT_EQ(SHAPE_FONT_SIZE, 16);
  EXPECT_EQ(HISTORY_DEPTH, 1000);
}

// Short tables are compared whole; the two long ones by size, both ends and one entry between.
TEST(ConstantsTables, ValuesComeInTableOrder) {
  EXPECT_EQ(Movable::table.values(), (Values{"none", "horz", "vert", "free", "parent"}));
  EXPECT_EQ(Sizable::table.values(), (Values{"none", "horz", "vert", "free", "ratio"}));
  EXPECT_EQ(FillStyle::table.values(), (Values{"none", "solid", "hachure", "cross-hatch"}));
  EXPECT_EQ(HorzAlign::table.values(), (Values{"left", "right", "center"}));
  EXPECT_EQ(HandlePosition::table.values(), (Values{"t", "r", "b", "l", "lt", "rt", "rb", "lb"}));
  EXPECT_EQ(MutationKind::table.values(), (Values{"create", "delete", "assign", "assign-ref", "insert-child",
                                                  "remove-child", "reorder-child"}));

  const Values lineEnds = LineEndType::table.values();
  // Must stop the test on a wrong size, since the lines below index into the list.
  ASSERT_EQ(lineEnds.size(), 21u);
  EXPECT_EQ(lineEnds.front(), "flat");
  EXPECT_EQ(lineEnds[11], "crowfoot-one");
  EXPECT_EQ(lineEnds.back(), "square");

  const Values actions = ActionKind::table.values();
  ASSERT_EQ(actions.size(), 32u);
  EXPECT_EQ(actions.front(), "unknown");
  EXPECT_EQ(actions[8], "move-anchor");
  EXPECT_EQ(actions.back(), "distribute-vertically");
  // This table holds integers, so it is compared with a vector of int rather than Values.
  EXPECT_EQ(MouseButton::table.values(), (std::vector<int>{0, 1, 2}));
}

// The two calls look at opposite sides of a table: get takes a key such as "CROSS_HATCH" and gives
// its value, or nullopt when there is no such key, while contains takes a value such as
// "cross-hatch".
TEST(ConstantsTables, LookupByKeyAndMembershipOfValues) {
  EXPECT_EQ(FillStyle::table.get("CROSS_HATCH"), "cross-hatch");
  EXPECT_EQ(FillStyle::CROSS_HATCH, "cross-hatch");
  EXPECT_EQ(FillStyle::table.get("cross-hatch"), std::nullopt);  // keys, not values
  EXPECT_TRUE(FillStyle::table.contains("cross-hatch"));
  EXPECT_FALSE(FillStyle::table.contains("CROSS_HATCH"));
  EXPECT_FALSE(FillStyle::table.contains("Solid"));  // case matters

  // Movable and Sizable differ only in their fifth value.
  EXPECT_TRUE(Movable::table.contains("parent"));
  EXPECT_FALSE(Sizable::table.contains("parent"));
  EXPECT_TRUE(Sizable::table.contains("ratio"));
  EXPECT_FALSE(Movable::table.contains("ratio"));

  EXPECT_EQ(MouseButton::table.get("BUTTON3"), 2);
  EXPECT_EQ(ScriptId::table.get("VIEWPORT"), "viewport");
}

// Entries with equal values aren't merged: "$background" stands at positions 0 and 4, and both
// count towards the size of 8.
TEST(ConstantsTables, CanvasAndBackgroundAreDistinctKeysWithOneValue) {
  EXPECT_EQ(ColorToken::CANVAS, "$background");
  EXPECT_EQ(ColorToken::BACKGROUND, "$background");
  EXPECT_EQ(ColorToken::table.size(), 8u);
  EXPECT_EQ(ColorToken::table.values(), (Values{"$background", "$foreground", "$transparent", "$slate2",
                                                "$background", "$slate4", "$blue10", "$slate9"}));
}

TEST(ConstantsTables, TablesAreFoundByName) {
  ASSERT_NE(findTextEnum("LineType"), nullptr);
  // Addresses are compared, so the lookup has to return the table itself and not a copy.
  EXPECT_EQ(findTextEnum("LineType"), &LineType::table);
  EXPECT_EQ(findTextEnum("VertAlign")->values(), (Values{"top", "middle", "bottom"}));
  EXPECT_EQ(findTextEnum("BorderPosition")->values(), (Values{"center", "inside", "outside"}));
  EXPECT_EQ(findNumberEnum("MouseButton"), &MouseButton::table);
  // Text and number tables are searched separately: the name of a number table gives null here,
  // just as an unknown name does.
  EXPECT_EQ(findTextEnum("MouseButton"), nullptr);
  EXPECT_EQ(findTextEnum("Nope"), nullptr);
}

TEST(ConstantsCursors, RotatedImagesKeepTheirHotspot) {
  for (const std::string_view cursor : {Cursor::RESIZE, Cursor::ROTATE}) {
    const std::string text(cursor);
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(text.rfind("url('data:image/svg+xml;utf8,%3Csvg", 0), 0u) << text;
    // %20 is an escaped space, so this reads as a rotation about 9 9, the same point as the
    // hotspot after the image. That is why turning the image leaves the hotspot in place.
    EXPECT_NE(text.find("rotate({{angle}}%209%209)"), std::string::npos);
    EXPECT_TRUE(text.ends_with("') 9 9, pointer"));
    // Everything inside the quotes is escaped: no raw markup, quotes or fragment marks.
    const std::string image = text.substr(5, text.size() - 5 - std::string("') 9 9, pointer").size());
    // The image text starts after the five characters of url(' and stops before the closing quote,
    // so the wrapper's own quotes and spaces don't count.
    EXPECT_EQ(image.find_first_of("<>\"'# "), std::string::npos) << image;

    const std::string turned = cursorWithAngle(cursor, 45);
    EXPECT_NE(turned.find("rotate(45%209%209)"), std::string::npos);
    EXPECT_EQ(turned.find("{{angle}}"), std::string::npos);
    EXPECT_TRUE(turned.ends_with("') 9 9, pointer"));
    // A fractional angle keeps its fraction and isn't rounded to whole degrees.
    EXPECT_NE(cursorWithAngle(cursor, 22.5).find("rotate(22.5%209%209)"), std::string::npos);
  }
  EXPECT_NE(Cursor::RESIZE, Cursor::ROTATE);
  // A cursor without the placeholder comes back unchanged, whatever the angle.
  EXPECT_EQ(cursorWithAngle(Cursor::GRAB, 90), "grab");
  EXPECT_EQ(Cursor::table.values().size(), 8u);
  EXPECT_EQ(Cursor::table.values()[2], "default");
}

}  // namespace
}  // namespace velmo
