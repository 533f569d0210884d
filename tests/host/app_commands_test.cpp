/*
 * Calls the application's own commands directly, without a router or permission check, and tests
 * the ordering of font family names. The dispatcher reports whether it took a command, while the
 * answer travels separately through the Responder, so the helper returns both.
 */
#include <gtest/gtest.h>

#include "lib/dispatch_command.h"
#include "lib/system_fonts.h"

using namespace velmo;

namespace {

// Dispatches one command; returns whether it was taken and the answer text.
std::pair<bool, std::string> dispatch(const std::string& command, shell::Json args = shell::Json::object()) {
  // Stays "(none)" if nothing answers, which tells a refused command from one that answered with
  // an empty string.
  std::string answer = "(none)";
  shell::Invocation in;
  in.command = command;
  in.args = std::move(args);
  in.responder = shell::Responder([&](const shell::Answer& a) {
    answer = (a.ok ? "ok:" : "err:") + (a.value.is_string() ? a.value.get<std::string>() : a.value.dump());
  });
  bool taken = lib::dispatch_command(in);
  // The answer is copied into the pair before `in` is destroyed, so whatever dropping an
  // unanswered Responder writes does not show up here.
  return {taken, answer};
}

}  // namespace

TEST(DispatchCommand, TakesOnlyItsThreeExactNames) {
  using R = std::pair<bool, std::string>;
  EXPECT_EQ(dispatch("greet", {{"name", "Ada"}}), R(true, "ok:Hello, Ada! You've been greeted from C++!"));
  EXPECT_EQ(dispatch("greet", {{"name", ""}}), R(true, "ok:Hello, ! You've been greeted from C++!"));
  EXPECT_EQ(
      dispatch("greet", {{"name", 42}}),
      R(true, "err:invalid args `name` for command `greet`: invalid type: number `42`, expected a string"));
  EXPECT_EQ(dispatch("greet"),
            R(true, "err:invalid args `name` for command `greet`: command greet missing required key name"));
  // Without a window to belong to, the inspector is not opened.
  EXPECT_EQ(dispatch("open_devtools"), R(true, "err:current webview is not a webview window"));
  // The explicit length 7 keeps the NUL and the "x" after it; a comparison that stopped at the NUL
  // would take this for "greet".
  for (const std::string& other :
       {std::string("Greet"), std::string("get_system_font"), std::string("get_system_fonts "),
        std::string("greet\0x", 7), std::string("open_devtool"), std::string()})
    EXPECT_EQ(dispatch(other), R(false, "(none)")) << other;
  auto fonts = dispatch("get_system_fonts");
  EXPECT_TRUE(fonts.first);
  EXPECT_EQ(fonts.second.substr(0, 4), "ok:[");
}

TEST(SystemFonts, SortsByBytesStablyAndKeepsDuplicates) {
  struct Case {
    std::vector<std::string> in, out;
  };
  // Bytes compare as unsigned: "É" starts with 0xC3, which sorts after "z" (0x7A).
  const Case cases[] = {
      {{}, {}},
      {{"zeta"}, {"zeta"}},
      {{"alpha", "Zeta", "beta", "Alpha"}, {"Alpha", "Zeta", "alpha", "beta"}},  // upper case first
      {{"Noto Sans", "DejaVu", "Noto Sans", "Arial"}, {"Arial", "DejaVu", "Noto Sans", "Noto Sans"}},
      {{"\xc3\x89mile", "Zed", "zed"}, {"Zed", "zed", "\xc3\x89mile"}},  // UTF-8 after ASCII
  };
  for (const auto& c : cases) {
    auto names = c.in;
    lib::sortFamilyNames(names);
    EXPECT_EQ(names, c.out);
  }
  // More than 20 names take the same order.
  std::vector<std::string> many;
  // Even numbers get "B" and odd ones "b". Upper case sorts first and digits compare as text, so
  // "B10" precedes "B2" and leads the list.
  for (int i = 40; i > 0; --i) many.push_back((i % 2 ? "b" : "B") + std::to_string(i));
  lib::sortFamilyNames(many);
  EXPECT_TRUE(std::is_sorted(many.begin(), many.end()));
  EXPECT_EQ(many.front(), "B10");
}
