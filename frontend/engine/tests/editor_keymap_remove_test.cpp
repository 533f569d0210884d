// Unbinding editor keys: an application that binds keys itself takes them out of the editor's
// table, so a key never has two meanings.
#include <gtest/gtest.h>

#include "editor_test_support.h"

namespace velmo::editor_test {
namespace {

TEST(EditorKeymapRemove, UnbindsNormalisedDescriptorsAndIgnoresUnboundOnes) {
  test::ServicesScope services;
  FakeSurface surface;
  EditorOptions options = defaultEditorOptions();
  options.normalizeKey = ctrlForMod;
  options.keymap = {{"mod-z", "undo"}, {"mod-'", "toggleGrid"}, {"mod-0", "zoomReset"}};
  CanvasEditor editor(surface, std::move(options));

  editor.keymap().remove({"mod-'", "ctrl-z", "mod-q", ""});
  std::vector<std::string> bound;
  for (const auto& [descriptor, command] : editor.keymap().getKeymap()) bound.push_back(descriptor);
  EXPECT_EQ(bound, (std::vector<std::string>{"ctrl-0"}));
  EXPECT_FALSE(editor.keymap().handleKeyDown("ctrl-'"));
  EXPECT_FALSE(editor.getShowGrid());
  EXPECT_TRUE(editor.keymap().handleKeyDown("ctrl-0"));
}

}  // namespace
}  // namespace velmo::editor_test
