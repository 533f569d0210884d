// The editor's key bindings: the standard table and what each bound key does, how tables are
// added (normalised, later entries winning, unknown commands refused) and when keys run nothing.
#include <gtest/gtest.h>

#include <functional>

#include "editor/keys/key_commands.h"
#include "editor_test_support.h"

namespace velmo::editor_test {
namespace {

// Every test builds its own editor from this over a fake surface and drives it through keymap().
// The document is a 1600 by 1200 page with rectangle a at left 0 and rectangle b at left 200.
// Members are destroyed in reverse order, so the editor goes before the surface and services it
// was built over.
struct KeymapFixture {
  test::ServicesScope services;
  FakeSurface surface;
  std::unique_ptr<CanvasEditor> editor;

  // The default options turn "mod" into "ctrl", so tests press "ctrl-..." keys. A test that needs
  // another table or normaliser passes its own options, which are used exactly as given.
  explicit KeymapFixture(EditorOptions options = withCtrl(defaultEditorOptions())) {
    editor = std::make_unique<CanvasEditor>(surface, std::move(options));
    editor->fit();
    editor->loadFromText(docJson("[1600,1200]", rect("a", 0, 0) + "," + rect("b", 200, 0)));
  }
  // The normaliser has to be in the options before the editor is constructed, because the table in
  // those options is bound through it. Static, so the constructor's default argument can call it
  // before a fixture exists.
  static EditorOptions withCtrl(EditorOptions options) {
    options.normalizeKey = ctrlForMod;
    return options;
  }
  // The result is dereferenced unchecked, so the id must name a shape of the loaded document.
  Shape& shape(const std::string& id) { return *asShape(editor->store().getById(id)); }
  // The change is wrapped in one action, so a single undo takes it back whole; the undo and redo
  // cases below rely on that.
  void moveA(double left) {
    editor->transform().startAction("edit");
    editor->transform().transact([&](Transaction& t) { t.assign(shape("a"), "left", Json(left)); });
    editor->transform().endAction();
  }
};

// Gives "descriptor=command" strings in the order the keymap iterates. The expected lists are in
// byte order: "F1" comes before "ctrl-k", and "[" before "backspace".
std::vector<std::string> boundDescriptors(CanvasEditor& editor) {
  std::vector<std::string> out;
  for (const auto& [descriptor, command] : editor.keymap().getKeymap())
    out.push_back(descriptor + "=" + command.name);
  return out;
}

TEST(EditorKeymap, DefaultOptionsCarryTheStandardTableAndSettings) {
  const EditorOptions options = defaultEditorOptions();
  EXPECT_EQ(options.defaultHandlerId, "Select");
  EXPECT_TRUE(options.allowAutoScroll);
  EXPECT_TRUE(options.allowCreateTextOnCanvas);
  EXPECT_TRUE(options.allowCreateTextOnConnector);
  // An assertion rather than an expectation: with a wrong size the rest of the test is not run.
  ASSERT_EQ(options.keymap.size(), defaultKeyTable().size());
  // Every standard binding names a command the editor has.
  for (const KeyBinding& binding : options.keymap)
    EXPECT_NE(findKeyCommand(binding.command), nullptr) << binding.descriptor;

  KeymapFixture f;
  // The whole table is compared, so adding, dropping or renaming a standard binding means editing
  // this list too. "ctrl-==zoomIn" is the descriptor "ctrl-=" joined to its command by another
  // "=".
  EXPECT_EQ(boundDescriptors(*f.editor), (std::vector<std::string>{"[=sendBackward",
                                                                   "]=bringForward",
                                                                   "backspace=remove",
                                                                   "ctrl-'=toggleGrid",
                                                                   "ctrl-0=zoomReset",
                                                                   "ctrl-9=fitToScreen",
                                                                   "ctrl-==zoomIn",
                                                                   "ctrl-[=sendToBack",
                                                                   "ctrl-]=bringToFront",
                                                                   "ctrl-a=selectAll",
                                                                   "ctrl-c=copy",
                                                                   "ctrl-d=duplicate",
                                                                   "ctrl-down=scrollDown",
                                                                   "ctrl-g=group",
                                                                   "ctrl-left=scrollLeft",
                                                                   "ctrl-minus=zoomOut",
                                                                   "ctrl-plus=zoomIn",
                                                                   "ctrl-right=scrollRight",
                                                                   "ctrl-shift-g=ungroup",
                                                                   "ctrl-shift-z=redo",
                                                                   "ctrl-up=scrollUp",
                                                                   "ctrl-v=paste",
                                                                   "ctrl-x=cut",
                                                                   "ctrl-z=undo",
                                                                   "delete=remove",
                                                                   "down=moveDown",
                                                                   "left=moveLeft",
                                                                   "right=moveRight",
                                                                   "shift-down=moveDownByGrid",
                                                                   "shift-left=moveLeftByGrid",
                                                                   "shift-right=moveRightByGrid",
                                                                   "shift-up=moveUpByGrid",
                                                                   "up=moveUp"}));
}

TEST(EditorKeymap, EachBoundKeyDoesItsEffect) {
  // One key press: before puts the editor in a state where the key has something to change, and
  // check looks at the effect afterwards.
  struct Case {
    const char* key;
    std::function<void(KeymapFixture&)> before;
    std::function<void(KeymapFixture&)> check;
  };
  const auto nothing = [](KeymapFixture&) {};
  // The grid key is listed twice, once from off and once from on, since a command that only
  // switched the grid on would pass the first case alone. "ctrl-=" and "ctrl-plus" are separate
  // descriptors for the same command, so each gets its own case.
  const Case cases[] = {
      {"ctrl-z", [](KeymapFixture& f) { f.moveA(40); },
       [](KeymapFixture& f) {
         EXPECT_EQ(f.shape("a").left(), 0);
         // Left is also 0 if the move never happened; a step waiting to be redone shows that it
         // was made and then undone.
         EXPECT_TRUE(f.editor->transform().canRedo());
       }},
      {"ctrl-shift-z",
       [](KeymapFixture& f) {
         // The move takes a from 0 to 40 and the undo returns it to 0, so finding 40 afterwards
         // can only come from the key's redo.
         f.moveA(40);
         f.editor->transform().undo();
       },
       [](KeymapFixture& f) { EXPECT_EQ(f.shape("a").left(), 40); }},
      {"ctrl-a", nothing, [](KeymapFixture& f) { EXPECT_EQ(f.editor->selection().size(), 2u); }},
      {"ctrl-'", nothing, [](KeymapFixture& f) { EXPECT_TRUE(f.editor->getShowGrid()); }},
      {"ctrl-'", [](KeymapFixture& f) { f.editor->setShowGrid(true); },
       [](KeymapFixture& f) { EXPECT_FALSE(f.editor->getShowGrid()); }},
      {"ctrl-=", nothing, [](KeymapFixture& f) { EXPECT_DOUBLE_EQ(f.editor->getScale(), 1.1); }},
      {"ctrl-plus", nothing, [](KeymapFixture& f) { EXPECT_DOUBLE_EQ(f.editor->getScale(), 1.1); }},
      {"ctrl-minus", nothing, [](KeymapFixture& f) { EXPECT_DOUBLE_EQ(f.editor->getScale(), 0.9); }},
      {"ctrl-0", [](KeymapFixture& f) { f.editor->setScale(3); },
       [](KeymapFixture& f) { EXPECT_DOUBLE_EQ(f.editor->getScale(), 1); }},
      {"ctrl-9", nothing,
       [](KeymapFixture& f) {
         // A second, identically built editor supplies the expected view by calling fitToScreen
         // directly, which avoids writing out a scale and origin that depend on the surface size.
         KeymapFixture reference;
         reference.editor->fitToScreen();
         // The comparisons with the reference would also hold if fitToScreen did nothing in either
         // editor; a scale below 1 shows that the page was really shrunk.
         EXPECT_LT(f.editor->getScale(), 1);
         EXPECT_DOUBLE_EQ(f.editor->getScale(), reference.editor->getScale());
         EXPECT_EQ(f.editor->getOrigin(), reference.editor->getOrigin());
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    // A new editor per case keeps the scale, grid or selection left by one key from affecting the
    // next.
    KeymapFixture f;
    c.before(f);
    // The return value tells whether the key ran a command, so a missing binding fails here as
    // well as in check.
    EXPECT_TRUE(f.editor->keymap().handleKey(c.key));
    c.check(f);
  }
}

TEST(EditorKeymap, ScrollKeysMoveTheViewOneGridCell) {
  struct Case {
    const char* key;
    Point delta;
  };
  const Case cases[] = {
      {"ctrl-up", {0, -20}}, {"ctrl-down", {0, 20}}, {"ctrl-left", {-10, 0}}, {"ctrl-right", {10, 0}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    KeymapFixture f;
    // Width and height differ so that mixed-up axes show: left and right must move the origin by
    // 10, up and down by 20.
    f.editor->setGridSize({10, 20});
    // Read after the grid is set and compared as a difference, so the test does not depend on
    // where a new editor places its origin.
    const Point before = f.editor->getOrigin();
    EXPECT_TRUE(f.editor->keymap().handleKey(c.key));
    EXPECT_EQ(f.editor->getOrigin(), (Point{before.x + c.delta.x, before.y + c.delta.y}));
  }
}

TEST(EditorKeymap, UnboundKeysAndADisabledEditorRunNothing) {
  KeymapFixture f;
  EXPECT_FALSE(f.editor->keymap().handleKey("mod-z"));  // tables are normalised, presses are not
  EXPECT_FALSE(f.editor->keymap().handleKey("ctrl-q"));
  EXPECT_FALSE(f.editor->keymap().handleKey(""));

  // Disabling leaves the table alone: the same key is refused now and works again once the editor
  // is enabled. The grid is checked as well as the return value, because a false result alone
  // would not prove that nothing ran.
  f.editor->setEnabled(false);
  EXPECT_FALSE(f.editor->keymap().handleKeyDown("ctrl-'"));
  EXPECT_FALSE(f.editor->getShowGrid());
  f.editor->setEnabled(true);
  EXPECT_TRUE(f.editor->keymap().handleKeyDown("ctrl-'"));
  EXPECT_TRUE(f.editor->getShowGrid());
}

TEST(EditorKeymap, AddNormalisesKeepsTheLaterEntryAndSkipsEmptyDescriptors) {
  EditorOptions options = KeymapFixture::withCtrl(defaultEditorOptions());
  options.keymap = {};
  KeymapFixture f(options);
  EXPECT_TRUE(f.editor->keymap().getKeymap().empty());

  // "mod-k" becomes "ctrl-k" and binds zoomIn, the empty descriptor is skipped, and the literal
  // "ctrl-k" then replaces zoomIn with zoomReset. Four entries leave two bindings. "F1" keeps its
  // capital because this normaliser does not change case.
  f.editor->keymap().add(
      {{"mod-k", "zoomIn"}, {"", "zoomOut"}, {"ctrl-k", "zoomReset"}, {"F1", "toggleGrid"}});
  EXPECT_EQ(boundDescriptors(*f.editor), (std::vector<std::string>{"F1=toggleGrid", "ctrl-k=zoomReset"}));

  // Without the web layer's grammar, descriptors are only lower-cased.
  EditorOptions plain = defaultEditorOptions();
  // normalizeKey is left at its default here, so "Mod" stays "mod" instead of turning into "ctrl".
  plain.keymap = {{"Mod-Shift-Z", "redo"}};
  KeymapFixture g(plain);
  EXPECT_EQ(boundDescriptors(*g.editor), (std::vector<std::string>{"mod-shift-z=redo"}));

  // A descriptor that normalises to nothing binds nothing.
  EditorOptions empty = defaultEditorOptions();
  // The whole standard table goes through this normaliser, so every entry is dropped, and the
  // constructor must accept that without throwing.
  empty.normalizeKey = [](std::string_view) { return std::string(); };
  KeymapFixture h(empty);
  EXPECT_TRUE(h.editor->keymap().getKeymap().empty());
}

TEST(EditorKeymap, AnUnknownCommandIsRefusedAndBindsNothingOfItsTable) {
  KeymapFixture f;
  const std::size_t before = f.editor->keymap().getKeymap().size();
  try {
    // The valid entry comes first on purpose: binding entries one by one would leave "mod-j"
    // behind when the second one throws.
    f.editor->keymap().add({{"mod-j", "zoomIn"}, {"mod-k", "launchRockets"}});
    FAIL() << "expected a refusal";
  } catch (const std::invalid_argument& error) {
    // The message quotes the command name as it was given, and the exact text is part of what is
    // checked.
    EXPECT_STREQ(error.what(), "Unknown key command \"launchRockets\"");
  }
  EXPECT_EQ(f.editor->keymap().getKeymap().size(), before);
  // "ctrl-j" is what "mod-j" would have been bound as; the unchanged size alone would not rule out
  // one binding replacing another.
  EXPECT_FALSE(f.editor->keymap().handleKey("ctrl-j"));
}

}  // namespace
}  // namespace velmo::editor_test
