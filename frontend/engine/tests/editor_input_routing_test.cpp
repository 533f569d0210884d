// The input router: pans, wheel zoom, pinch, and one owner per gesture who always gets exactly
// one release or cancel.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "core/log.h"
#include "editor_input_test_support.h"
#include "engine_constants.h"
#include "model/coords/canvas_utils.h"

namespace velmo::editor_test {
namespace {

using Log = std::vector<std::string>;

// The router owns a pan from press to release. Space must be down before the press, since it
// decides who takes the next press, not the current one.
TEST(InputRouting, MiddleButtonAndSpaceDragsPanWithoutReachingTheTool) {
  struct Case {
    const char* name;
    int button;
    bool space;
  };
  for (const Case& c : {Case{"middle", 1, false}, Case{"space and primary", 0, true}}) {
    InputFixture f;
    // Scale 2 makes the unit conversion visible: the pointer travels 60 - 10 = 50 px, so the
    // origin must move 50 / 2 = 25. At scale 1 a missing division would go unnoticed.
    f.editor->setScale(2);
    const Point origin = f.editor->getOrigin();
    if (c.space) f.key("Space");
    EXPECT_EQ(f.down(10, 10, c.button), kCapturePointer) << c.name;
    EXPECT_EQ(f.editor->getCursor(), Cursor::GRABBING) << c.name;
    f.move(60, 10, InputFixture::held(c.button));
    EXPECT_EQ(f.up(60, 10, c.button), kReleasePointer) << c.name;
    EXPECT_DOUBLE_EQ(f.editor->getOrigin().x - origin.x, 25) << c.name << ": 50 layout px at scale 2";
    EXPECT_DOUBLE_EQ(f.editor->getOrigin().y, origin.y) << c.name;
    // Space still reaches the tool as a key. Its key value is a blank, so the logged entry is
    // "key" followed by two blanks.
    EXPECT_EQ(f.tool->log, c.space ? Log{"key  "} : Log{}) << c.name << ": keys only, no pointer event";
    if (c.space) {
      // Hand mode outlasts the pan: releasing the button goes back to GRAB, and only releasing
      // Space restores the default cursor.
      EXPECT_EQ(f.editor->getCursor(), Cursor::GRAB);
      f.key("Space", true);
      EXPECT_EQ(f.editor->getCursor(), Cursor::DEFAULT);
      EXPECT_FALSE(f.input().spaceKeyDown);
    }
  }
}

// Each row either keeps the drag, ending at 100 + (50 - 10) = 140 with one undo entry, or cancels
// it, putting the shape back at 100 with none. Either way no action, gesture or dragging state may
// remain.
TEST(InputRouting, ADragIsOneUndoEntryWhateverHappensBeforeItsRelease) {
  // Each case presses at 10, moves to 40, does something, moves to 50 and releases there.
  struct Case {
    const char* name;
    std::function<void(InputFixture&)> meanwhile;
    Log log;      // what reached the tool
    double left;  // r1 afterwards (it starts at 100)
    size_t undo;  // undo entries afterwards
  };
  // The press initializes; each move while dragging updates; the release finalizes.
  const Log dragged{"hover", "initialize", "update", "update", "finalize"};
  const Case cases[] = {
      {"nothing", [](InputFixture&) {}, dragged, 140, 1},
      // Space only decides who takes the next press.
      {"space pressed",
       [](InputFixture& f) { f.key("Space"); },
       {"hover", "initialize", "update", "key  ", "update", "finalize"},
       140,
       1},
      // A second button joins the gesture without changing its owner.
      {"middle button pressed",
       [](InputFixture& f) {
         // The held-buttons mask is 5, primary 1 plus middle 4, because the first button is still
         // down.
         f.input().pointerDown({40, 10, 1, 5, 0});
       },
       dragged, 140, 1},
      {"middle button released", [](InputFixture& f) { f.up(40, 10, 1); }, dragged, 140, 1},
      {"editor disabled",
       [](InputFixture& f) { f.editor->setEnabled(false); },
       {"hover", "initialize", "update", "cancel"},
       100,
       0},
      {"tool switched",
       [](InputFixture& f) { f.editor->activateHandler("Other"); },
       {"hover", "initialize", "update", "cancel"},
       100,
       0},
      {"pinch started",
       [](InputFixture& f) {
         // Two fingers, 30 px apart. The pinch ends at once because a running pinch keeps pointer
         // events from the tool, and the moves that follow must show that the old drag does not
         // resume.
         f.input().touchStart(2, 40, 10, 30);
         f.input().touchEnd();
       },
       {"hover", "initialize", "update", "cancel"},
       100,
       0},
      {"surface blurred",
       [](InputFixture& f) { f.input().blur(); },
       {"hover", "initialize", "update", "cancel"},
       100,
       0},
      {"pointer cancelled",
       [](InputFixture& f) { f.input().pointerCancel(); },
       {"hover", "initialize", "update", "cancel"},
       100,
       0},
  };
  for (const Case& c : cases) {
    InputFixture f;
    f.editor->setScale(1);
    // A primary press on the tool starts the auto-scroll timer as well as the capture; the press
    // of a pan returns the capture flag alone.
    EXPECT_EQ(f.down(10, 10), kCapturePointer | kTimerRunning) << c.name;
    f.move(40, 10);
    c.meanwhile(f);
    f.move(50, 10);
    f.up(50, 10);
    // Converting to std::string compares the text, where two char pointers would compare
    // addresses. Enabling comes after the release, so the rest of the drag meets a disabled
    // editor.
    if (c.name == std::string("editor disabled")) f.editor->setEnabled(true);
    // After a cancel the rest of the drag is hover: the tool is idle.
    Log seen = f.tool->log;
    // Cuts off the hovers after the cancel. The min stops resize from padding a log that is too
    // short with empty strings, so a failure prints what was really seen.
    if (c.undo == 0) seen.resize(std::min(seen.size(), c.log.size()));
    EXPECT_EQ(seen, c.log) << c.name;
    // Only these steps are counted, because the tool switch makes the other tool active and hovers
    // may rightly reach it.
    for (const char* step : {"initialize", "finalize", "cancel"}) {
      EXPECT_EQ(std::count(f.other->log.begin(), f.other->log.end(), step), 0)
          << c.name << ": the release never goes to another tool";
    }
    EXPECT_DOUBLE_EQ(f.left(), c.left) << c.name;
    EXPECT_EQ(f.undoEntries(), c.undo) << c.name;
    EXPECT_EQ(f.editor->transform().action(), nullptr) << c.name << ": no action left open";
    EXPECT_EQ(f.input().gesture(), InputRouter::Gesture::None) << c.name;
    EXPECT_FALSE(f.tool->dragging) << c.name;
  }
}

TEST(InputRouting, AMoveWithNoButtonHeldIsTheLostRelease) {
  InputFixture f;
  f.editor->setScale(1);
  f.down(10, 10);
  f.move(30, 10);
  // The release happened outside anything that could hear it; it ends the drag where the last
  // drag step left it.
  EXPECT_EQ(f.move(35, 10, 0), kReleasePointer);
  // The shape stays at 100 + (30 - 10) = 120; the buttonless move to 35 ends the drag without an
  // update, which would have given 125.
  EXPECT_DOUBLE_EQ(f.left(), 120);
  EXPECT_EQ(f.undoEntries(), 1u);
  // The next drag is a gesture of its own, not steps of an open action.
  f.down(35, 10);
  f.move(45, 10);
  f.up(45, 10);
  // The second drag starts from where the first ended: 120 + (45 - 35) = 130.
  EXPECT_DOUBLE_EQ(f.left(), 130);
  EXPECT_EQ(f.undoEntries(), 2u);
  EXPECT_EQ(f.editor->transform().action(), nullptr);
}

TEST(InputRouting, ASecondaryPressIsAClickThatCapturesNothing) {
  InputFixture f;
  f.editor->setScale(1);
  // The context menu takes the secondary release; the press alone must end the tool's gesture.
  EXPECT_EQ(f.down(10, 10, kSecondaryButton), 0u);
  EXPECT_EQ(f.input().gesture(), InputRouter::Gesture::None);
  // The next primary press is a drag of its own, whether or not the lost release ever arrives.
  EXPECT_EQ(f.down(10, 10), kCapturePointer | kTimerRunning);
  f.move(30, 10);
  EXPECT_EQ(f.up(30, 10), kReleasePointer);
  // The late secondary release finds no gesture of its own, so it returns no flags and must not
  // disturb the finished drag.
  EXPECT_EQ(f.up(30, 10, kSecondaryButton), 0u);
  EXPECT_DOUBLE_EQ(f.left(), 120);
  EXPECT_EQ(f.undoEntries(), 1u);
  EXPECT_EQ(std::count(f.tool->log.begin(), f.tool->log.end(), "cancel"), 0);
}

TEST(InputRouting, EscapeMidDragRestoresAndActivatesTheDefaultTool) {
  InputFixture f;
  f.editor->activateHandler("Other");
  f.editor->tools().defaultHandlerId = "Drag";
  // Drops whatever the setup logged, so the final comparison covers the drag alone.
  f.other->log.clear();
  f.down(10, 10);
  f.move(60, 10);
  EXPECT_NE(f.left(), 100);
  // Masked, because the result may carry other flags besides the pointer release.
  EXPECT_EQ(f.key("Escape") & kReleasePointer, kReleasePointer);
  EXPECT_DOUBLE_EQ(f.left(), 100);
  EXPECT_EQ(f.editor->getActiveHandler(), f.tool.get());
  f.up(60, 10);
  // Escape ended the drag; activating the default tool then took the press away: a cancel,
  // which finds the tool idle.
  EXPECT_EQ(f.other->log, (Log{"hover", "initialize", "update", "key Escape", "cancel"}));
  EXPECT_EQ(f.tool->log, Log{}) << "the new tool never hears the old press's release";
  EXPECT_EQ(f.undoEntries(), 0u);
}

TEST(InputRouting, UndoAndReplacingTheDocumentEndTheDragFirst) {
  {
    InputFixture f;
    f.editor->setScale(1);
    f.down(10, 10);
    f.move(30, 10);
    // Undo first finalizes the open drag, which makes it an undo entry, and then undoes that
    // entry. The shape returns to 100 and the drag can be redone.
    EXPECT_TRUE(f.editor->undo()) << "the drag is finished, then undone";
    EXPECT_DOUBLE_EQ(f.left(), 100);
    EXPECT_TRUE(f.editor->transform().canRedo());
    // The real release comes after the gesture has ended, so it must not finalize a second time or
    // add an entry.
    f.up(30, 10);
    EXPECT_EQ(f.tool->log.back(), "finalize");
    EXPECT_EQ(f.undoEntries(), 0u);
  }
  {
    // The same through a bound key.
    InputFixture f;
    f.editor->keymap().add({{"ctrl-z", "undo"}});
    f.editor->setScale(1);
    f.down(10, 10);
    f.move(30, 10);
    EXPECT_TRUE(f.editor->keymap().handleKeyDown(f.editor->keymap().normalizeKeyDescriptor("ctrl-z")));
    EXPECT_DOUBLE_EQ(f.left(), 100);
    EXPECT_TRUE(f.editor->transform().canRedo());
    EXPECT_EQ(f.input().gesture(), InputRouter::Gesture::None);
  }
  {
    InputFixture f;
    f.down(10, 10);
    f.move(30, 10);
    // The new document reuses the id r1 on purpose: a drag that survived the load would find that
    // shape and move it away from 7.
    f.load(docJson("null", rect("r1", 7, 7)));
    f.move(40, 10);
    f.up(40, 10);  // would throw "No action started" if the release reached the tool
    EXPECT_EQ(f.tool->log, (Log{"hover", "initialize", "update", "cancel", "hover"}));
    EXPECT_DOUBLE_EQ(f.left(), 7);
    EXPECT_EQ(f.undoEntries(), 0u);
  }
}

// The failure strikes while the tool's action is open, so recovery has to cancel the action, put
// the tool back to idle and end the gesture. The second drag proves that the same tool still
// works.
TEST(InputRouting, AToolThatThrowsIsResetAndItsActionCancelled) {
  InputFixture f;
  std::vector<std::string> logged;
  LogSink previous = setLogSink([&](LogLevel, std::string_view line) { logged.emplace_back(line); });
  f.tool->failOnUpdate = true;
  f.down(10, 10);
  EXPECT_EQ(f.move(20, 10), kReleasePointer) << "the gesture ended with the failure";
  f.up(20, 10);
  // The sink captures the local vector by reference, so it is put back before the ASSERT, which
  // returns from the test when it fails.
  setLogSink(std::move(previous));
  ASSERT_EQ(logged.size(), 1u);
  EXPECT_EQ(logged[0], "The tool \"Drag\" failed in pointerMove: update broke");
  EXPECT_DOUBLE_EQ(f.left(), 100);
  EXPECT_EQ(f.editor->transform().action(), nullptr);
  EXPECT_FALSE(f.tool->dragging);
  EXPECT_EQ(f.tool->path(), "idle");
  EXPECT_EQ(f.input().gesture(), InputRouter::Gesture::None);
  f.tool->failOnUpdate = false;
  f.down(10, 10);
  f.move(20, 10);
  f.up(20, 10);
  EXPECT_EQ(f.undoEntries(), 1u);
}

TEST(InputRouting, WheelScrollsAndZoomsAboutThePointer) {
  struct Case {
    const char* name;
    // In order: pointer x and y, horizontal and vertical delta, delta mode (0 pixels, 1 lines, 2
    // pages) and modifiers.
    WheelInput wheel;
    double scale;  // afterwards, from 1
    Point moved;   // origin change when the scale stays
  };
  // The view is 600 layout pixels high: a quarter is 150.
  const Case cases[] = {
      {"ctrl, up", {100, 100, 0, -150, 0, kCtrl}, 2, {}},
      {"ctrl, down: the exact inverse", {100, 100, 0, 150, 0, kCtrl}, 0.5, {}},
      {"meta, a huge delta out never reaches 0", {100, 100, 0, 1e9, 0, kMeta}, CanvasEditor::kMinScale, {}},
      {"ctrl, sideways only: nothing", {100, 100, 30, 0, 0, kCtrl}, 1, {}},
      {"plain, both axes", {0, 0, 3, 4, 0, 0}, 1, {-3, -4}},
      {"shift, vertical scrolls sideways", {0, 0, 0, 4, 0, kShift}, 1, {-4, 0}},
      {"shift, horizontal stays horizontal", {0, 0, 5, 4, 0, kShift}, 1, {-5, -4}},
      {"lines are 16 px", {0, 0, 0, 2, 1, 0}, 1, {0, -32}},
      {"pages are the view's height", {0, 0, 0, 1, 2, 0}, 1, {0, -600}},
  };
  for (const Case& c : cases) {
    InputFixture f;
    f.editor->setScale(1);
    const Point origin = f.editor->getOrigin();
    const Point under = canvasUtils::ccs2gcs(f.editor->canvas(), Point{c.wheel.x, c.wheel.y});
    EXPECT_EQ(f.input().wheel(c.wheel), kPreventDefault) << c.name;
    EXPECT_DOUBLE_EQ(f.editor->getScale(), c.scale) << c.name;
    // A zoom shifts the origin to hold its anchor, so the point under the pointer is compared
    // instead of the origin.
    if (c.scale != 1) {
      const Point after = canvasUtils::ccs2gcs(f.editor->canvas(), Point{c.wheel.x, c.wheel.y});
      EXPECT_NEAR(after.x, under.x, 1e-9) << c.name << ": the point under the pointer stays";
      EXPECT_NEAR(after.y, under.y, 1e-9) << c.name;
    } else {
      EXPECT_DOUBLE_EQ(f.editor->getOrigin().x - origin.x, c.moved.x) << c.name;
      EXPECT_DOUBLE_EQ(f.editor->getOrigin().y - origin.y, c.moved.y) << c.name;
    }
  }
  InputFixture f;
  f.editor->setScale(1);
  f.input().wheel({100, 100, 0, -40, 0, kCtrl});
  f.input().wheel({100, 100, 0, 40, 0, kCtrl});
  // The two factors multiply back to 1 only up to rounding, hence the tolerance.
  EXPECT_NEAR(f.editor->getScale(), 1, 1e-15) << "in then out by the same delta";
  f.editor->setEnabled(false);
  const Point origin = f.editor->getOrigin();
  EXPECT_EQ(f.input().wheel({0, 0, 0, 10, 0, 0}), kPreventDefault) << "the host page still never scrolls";
  EXPECT_EQ(f.editor->getOrigin(), origin);
}

TEST(InputRouting, PinchZoomsAboutTheFingersAndWaitsForThemToPart) {
  InputFixture f;
  f.editor->setScale(1);
  // Arguments are the finger count, the midpoint and the distance between the fingers. A distance
  // of 0 cannot serve as a base, since the scale comes from dividing by it.
  f.input().touchStart(2, 200, 200, 0);
  f.input().touchMove(2, 200, 200, 0);
  f.input().touchMove(2, 200, 200, 0.5);
  EXPECT_EQ(f.editor->getScale(), 1) << "fingers together give nothing to scale by";
  f.input().touchMove(2, 200, 200, 10);
  EXPECT_EQ(f.editor->getScale(), 1) << "the pinch begins once they are 1 px apart";
  // Taken after the move to 10 px, which sets the base distance, and before the midpoint shifts.
  const Point under = canvasUtils::ccs2gcs(f.editor->canvas(), Point{200, 200});
  f.input().touchMove(2, 220, 210, 30);
  // The spread went from the base of 10 px to 30 px, so the scale is 1 * 30 / 10 = 3.
  EXPECT_DOUBLE_EQ(f.editor->getScale(), 3);
  const Point after = canvasUtils::ccs2gcs(f.editor->canvas(), Point{220, 210});
  EXPECT_NEAR(after.x, under.x, 1e-9) << "the point between the fingers follows them";
  EXPECT_NEAR(after.y, under.y, 1e-9);
  // Pointer events of the fingers never reach the tool while the pinch runs.
  f.down(220, 210);
  f.move(230, 210);
  EXPECT_EQ(f.tool->log, Log{});
  EXPECT_EQ(f.input().touchEnd(), kStopPropagation);
  EXPECT_FALSE(f.input().isPinching);
  // Back to 0, so the next pinch has to take a base distance of its own.
  EXPECT_EQ(f.input().initialDistance, 0);
}

TEST(InputRouting, HoverGoesToTheActiveToolAndAPressIsAMoveThenADown) {
  InputFixture f;
  f.move(10, 10, 0);
  EXPECT_EQ(f.tool->log, Log{"hover"});
  ASSERT_TRUE(f.tool->lastEvent());
  f.editor->setEnabled(false);
  f.move(12, 10, 0);
  EXPECT_EQ(f.down(12, 10), 0u);
  EXPECT_EQ(f.tool->log, Log{"hover"}) << "a disabled editor routes nothing";
  f.editor->setEnabled(true);
  f.key("Space");
  f.move(14, 10, 0);
  // The blank entry is the Space key itself; the move to 14 adds no hover.
  EXPECT_EQ(f.tool->log, (Log{"hover", "key  "})) << "hand mode keeps pointer input from the tool";
}

TEST(InputRouting, EdgeAutoScrollRunsOnlyDuringAPrimaryDrag) {
  InputFixture f;
  f.editor->setScale(1);
  EXPECT_EQ(f.down(400, 300), kCapturePointer | kTimerRunning);
  EXPECT_EQ(f.move(790, 300), kTimerRunning) << "within 30 px of the right edge";
  const Point origin = f.editor->getOrigin();
  f.input().tick();
  f.input().tick();
  // Each tick moves the origin by 2, and the first also rounds it to a whole number. From 10.3,
  // floor(10.3 - 2 + 0.5) = 8, then 8 - 2 = 6.
  EXPECT_DOUBLE_EQ(f.editor->getOrigin().x, std::floor(origin.x - 2 + 0.5) - 2);
  f.key("Space");
  const Point held = f.editor->getOrigin();
  f.input().tick();
  EXPECT_EQ(f.editor->getOrigin(), held) << "space stops the scroll";
  // Space stopped only the scrolling: the primary drag still owns the gesture, and its release
  // lets go of the pointer.
  EXPECT_EQ(f.up(790, 300), kReleasePointer);
  EXPECT_FALSE(f.input().autoScroller.running());
}

}  // namespace
}  // namespace velmo::editor_test
