/*
 * Checks the two theme palettes against a name list built here, and checks how colour texts
 * resolve against a palette. The name list fixes the order as well as the content, so inserting,
 * dropping or moving a colour fails the first test. The other tests cover sample values, the
 * fallback colour, the small base palette and copying.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <set>
#include <string>

#include "model/colors/palette.h"

namespace velmo {
namespace {

// Three single names, then 31 families with a plain and an "A" scale of 12 steps each: 3 + 31 * 2
// * 12 = 747. All 12 plain steps of a family come before its "A" steps.
std::vector<std::string> expectedNames() {
  const char* families[] = {"gray", "mauve",   "slate", "sage", "olive",  "sand",   "tomato", "red",
                            "ruby", "crimson", "pink",  "plum", "purple", "violet", "iris",   "indigo",
                            "blue", "cyan",    "teal",  "jade", "green",  "grass",  "brown",  "bronze",
                            "gold", "sky",     "mint",  "lime", "yellow", "amber",  "orange"};
  std::vector<std::string> names{"transparent", "foreground", "background"};
  for (const std::string family : families) {
    for (const std::string& scale : {family, family + "A"}) {
      for (int step = 1; step <= 12; ++step) names.push_back(scale + std::to_string(step));
    }
  }
  return names;
}

bool isHexColor(const std::string& value) {
  // Seven characters are a # with six digits, nine add two digits for alpha.
  if ((value.size() != 7 && value.size() != 9) || value[0] != '#') return false;
  for (std::size_t i = 1; i < value.size(); ++i) {
    // Capital digits are refused, so "#7F7F7F" fails. The casts are needed because these functions
    // are undefined for negative char values.
    if (!std::isxdigit(static_cast<unsigned char>(value[i])) ||
        std::isupper(static_cast<unsigned char>(value[i]))) {
      return false;
    }
  }
  return true;
}

TEST(ColorsPalette, BothThemesHoldTheSameNamesInOrder) {
  const std::vector<std::string> names = expectedNames();
  ASSERT_EQ(names.size(), 747u);
  for (const Palette* palette : {&themePalettes().light, &themePalettes().dark}) {
    // This stops the test on a wrong size, before the loop indexes entries by position.
    ASSERT_EQ(palette->size(), 747u);
    std::set<std::string> seen;
    for (std::size_t i = 0; i < names.size(); ++i) {
      const auto& [name, value] = palette->entries()[i];
      EXPECT_EQ(name, names[i]);
      EXPECT_TRUE(isHexColor(value)) << name << " " << value;
      seen.insert(name);
    }
    // A set drops duplicates, so the full count shows that no name occurs twice.
    EXPECT_EQ(seen.size(), 747u);
  }
}

// Samples both ends of scales, an alpha step, and blue9, which is the same in both themes, while
// "transparent" differs in its colour digits though its alpha is 00 in both.
TEST(ColorsPalette, TellingRows) {
  const struct {
    const char* name;
    const char* light;
    const char* dark;
  } rows[] = {
      {"transparent", "#ffffff00", "#00000000"}, {"foreground", "#000000", "#ffffff"},
      {"background", "#ffffff", "#000000"},      {"slate1", "#fcfcfd", "#111113"},
      {"slate2", "#f9f9fb", "#18191b"},          {"slate3", "#f0f0f3", "#212225"},
      {"slate4", "#e8e8ec", "#272a2d"},          {"slate5", "#e0e1e6", "#2e3135"},
      {"slate6", "#d9d9e0", "#363a3f"},          {"slate7", "#cdced6", "#43484e"},
      {"slate8", "#b9bbc6", "#5a6169"},          {"slate9", "#8b8d98", "#696e77"},
      {"slate10", "#80838d", "#777b84"},         {"slate11", "#60646c", "#b0b4ba"},
      {"slate12", "#1c2024", "#edeef0"},         {"blue9", "#0090ff", "#0090ff"},
      {"blue10", "#0588f0", "#3b9eff"},          {"gray1", "#fcfcfc", "#111111"},
      {"gray12", "#202020", "#eeeeee"},          {"grayA3", "#0000000f", "#ffffff12"},
  };
  for (const auto& row : rows) {
    EXPECT_EQ(resolveColor(themePalettes().light, std::string("$") + row.name), row.light) << row.name;
    EXPECT_EQ(resolveColor(themePalettes().dark, std::string("$") + row.name), row.dark) << row.name;
  }
}

// A text that starts with $ is a name to look up exactly: a step past 12, a capital, an empty name
// or a space gives the grey fallback. Without the $ the text comes back unchanged, even "slate4",
// which is a palette name, and the empty text.
TEST(ColorsPalette, ResolveColorFallsBackForUnknownNamesAndPassesOtherTexts) {
  const Palette& light = themePalettes().light;
  for (const char* unknown : {"$slate13", "$Slate4", "$", "$slate 4"}) {
    EXPECT_EQ(resolveColor(light, unknown), "#7f7f7f") << unknown;
  }
  for (const char* text : {"#ff0000", "red", "rgb(1, 2, 3)", "", "slate4"}) {
    EXPECT_EQ(resolveColor(light, text), text);
  }
}

TEST(ColorsPalette, AFreshCanvasPaletteHoldsOnlyTheLightBase) {
  const Palette base = basePalette();
  EXPECT_EQ(base.size(), 3u);
  EXPECT_EQ(resolveColor(base, "$foreground"), "#000000");
  EXPECT_EQ(resolveColor(base, "$background"), "#ffffff");
  EXPECT_EQ(resolveColor(base, "$transparent"), "#ffffff00");
  // A name that the full themes hold is still unknown to the base palette, so it gets the
  // fallback.
  EXPECT_EQ(resolveColor(base, "$slate4"), "#7f7f7f");
}

TEST(ColorsPalette, CopiesAreIndependentOfTheSharedPalettes) {
  Palette copy = themePalettes().dark;
  copy.set("background", "#123456");
  copy.set("extra", "#010203");
  EXPECT_EQ(resolveColor(copy, "$background"), "#123456");
  EXPECT_EQ(resolveColor(copy, "$extra"), "#010203");
  // Setting "background" replaces an entry and "extra" adds one: 747 + 1 = 748.
  EXPECT_EQ(copy.size(), 748u);
  EXPECT_EQ(resolveColor(themePalettes().dark, "$background"), "#000000");
  EXPECT_EQ(resolveColor(themePalettes().dark, "$extra"), "#7f7f7f");
}

}  // namespace
}  // namespace velmo
