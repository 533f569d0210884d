// The standard key bindings that run the editor's actions: each key's action on the selection,
// clipboard keys handed to the page, and a held arrow key moving as one undo entry.
#include <gtest/gtest.h>

#include "editor_test_support.h"

namespace velmo::editor_test {
namespace {

// An editor with the standard bindings and a page where a lies behind b, with a selected. The
// listener is declared after requests and so destroyed before it, which matters because its
// callback writes to that list.
struct KeysFixture : EditorFixture {
  std::vector<std::string> requests;
  Disposable listener;
  KeysFixture() {
    // The standard table, "mod" being the control key as on Linux.
    EditorOptions options = defaultEditorOptions();
    options.normalizeKey = [](std::string_view descriptor) {
      std::string text(descriptor);
      // Replaces the three letters of the prefix and keeps the hyphen: "mod-d" becomes "ctrl-d".
      // Other descriptors pass unchanged.
      if (text.rfind("mod-", 0) == 0) text.replace(0, 3, "ctrl");
      return text;
    };
    // This takes the place of the fixture's earlier editor, so the document, the listener and the
    // selection have to be set up after it.
    editor = std::make_unique<CanvasEditor>(surface, std::move(options));
    editor->fit();
    load(docJson("[800,600]", rect("a", 0, 0) + "," + rect("b", 200, 0)));
    listener = editor->actions().onClipboardRequest.addListener(
        [this](const std::string& action) { requests.push_back(action); });
    editor->selection().select({ptr("a")});
  }
  // The key goes through the same normalizing as the editor uses, and the result tells whether a
  // binding handled it. repeat marks the further key-downs of a held key.
  bool press(const std::string& key, bool repeat = false) {
    return editor->keymap().handleKeyDown(editor->keymap().normalizeKeyDescriptor(key), repeat);
  }
  // The name of the current undo entry. The history is checked first because an empty one has no
  // entry to read; it gives an empty string.
  std::string lastAction() {
    const auto& undo = editor->transform().undoHistory();
    return undo.empty() ? "" : (*undo.get())->name();
  }
  std::vector<std::string> pageChildren() {
    std::vector<std::string> ids;
    for (const ObjPtr& child : editor->getCurrentPage()->children()) ids.push_back(child->id());
    return ids;
  }
};

TEST(EditorActionKeys, EachKeyRunsItsActionOnTheSelection) {
  struct Case {
    const char* key;
    const char* action;
  };
  const Case cases[] = {
      {"ctrl-d", "duplicate"},
      {"delete", "delete"},
      {"backspace", "delete"},
      {"]", "bring-forward"},
      {"ctrl-[", "send-to-back"},
      {"shift-right", "move"},
      {"left", "move"},
      {"ctrl-]", "bring-to-front"},
      {"[", ""},  // already at the back: nothing recorded
  };
  for (const Case& c : cases) {
    // A new fixture for each key, so the last action can only come from that key. The press must
    // report true even where nothing is recorded.
    KeysFixture f;
    EXPECT_TRUE(f.press(c.key)) << c.key;
    EXPECT_EQ(f.lastAction(), c.action) << c.key;
  }
  KeysFixture f;
  f.press("shift-down");
  // The shifted arrow moves by 8 from 0, and the plain one below takes back a single unit, leaving
  // 7.
  EXPECT_EQ(f.shape("a").top(), 8) << "a grid cell";
  f.press("up");
  EXPECT_EQ(f.shape("a").top(), 7);

  f.editor->selection().select({f.ptr("a"), f.ptr("b")});
  f.press("ctrl-g");
  EXPECT_EQ(f.lastAction(), "group");
  // The selection is not set again, so this works only because grouping leaves the new group
  // selected.
  f.press("ctrl-shift-g");
  EXPECT_EQ(f.lastAction(), "ungroup");
  // Ungrouping puts both shapes back on the page in the order they had before.
  EXPECT_EQ(f.pageChildren(), (std::vector<std::string>{"a", "b"}));
}

TEST(EditorActionKeys, ClipboardKeysAskThePage) {
  KeysFixture f;
  for (const char* key : {"ctrl-x", "ctrl-c", "ctrl-v"}) EXPECT_TRUE(f.press(key)) << key;
  EXPECT_EQ(f.requests, (std::vector<std::string>{"cut", "copy", "paste"}));
  EXPECT_TRUE(f.editor->transform().undoHistory().empty()) << "the page runs them, not the key";
}

TEST(EditorActionKeys, AHeldArrowKeyIsOneUndoEntry) {
  KeysFixture f;
  f.press("right");
  // The first press and nine repeats move by 1 each, 10 in all, and are gathered into one entry.
  for (int i = 0; i < 9; ++i) f.press("right", true);
  EXPECT_EQ(f.shape("a").left(), 10);
  f.press("right");  // pressed again: a new entry
  EXPECT_EQ(f.editor->transform().undoHistory().size(), 2u);
  // The first undo takes back the separate press, from 11 to 10, and the second all ten steps of
  // the held key.
  f.editor->undo();
  f.editor->undo();
  EXPECT_EQ(f.shape("a").left(), 0);
}

}  // namespace
}  // namespace velmo::editor_test
