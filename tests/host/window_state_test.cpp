/*
 * Exercises saved window geometry from the in-memory record to its JSON file and back: when a
 * record counts as unset, whether it still touches a connected monitor, and how saving and loading
 * behave on good and bad paths. The file tests work on real files in a per-test temp folder, using
 * small helpers to plant input or read back the exact bytes. Loading is expected to report failure
 * as an empty map, and saving as false.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "plugins/window_state/saved_window_state.h"

using namespace velmo::plugins;
namespace fs = std::filesystem;

namespace {

// Call this from inside a running test, since current_test_info() is null elsewhere. A second call
// in the same test wipes what the first one wrote.
fs::path tempFolder() {
  fs::path dir = fs::temp_directory_path() /
                 ("velmo-ws-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
  // Clears leftovers from an earlier run that had the same seed and test name.
  fs::remove_all(dir);
  fs::create_directories(dir);
  return dir;
}

std::string readAll(const fs::path& p) {
  std::ifstream in(p);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The temporary stream is destroyed at the end of the statement, which flushes and closes the file
// before a test loads it.
void writeAll(const fs::path& p, const std::string& text) { std::ofstream(p) << text; }

}  // namespace

TEST(SavedWindowState, DefaultRecordCountsAsNothingSaved) {
  EXPECT_TRUE(SavedWindowState{}.isDefault());
  SavedWindowState s;
  s.visible = false;
  EXPECT_FALSE(s.isDefault());
  // Resets visible, so the next check depends on prev_x alone.
  s = {};
  s.prev_x = 1;
  EXPECT_FALSE(s.isDefault());
}

TEST(SavedWindowState, MonitorIntersection) {
  // The monitors sit side by side: the second spans x from 1920 up to 1920 + 1280 = 3200. Edges
  // are exclusive, so x = 3200 misses, and -800 + 800 = 0 misses while -799 + 800 = 1 overlaps by
  // one pixel.
  const std::vector<Rect> monitors{{0, 0, 1920, 1080}, {1920, 0, 1280, 1024}};
  struct Case {
    int32_t x, y;
    uint32_t w, h;
    bool expected;
  } cases[] = {
      {100, 100, 800, 600, true},     // inside the first monitor
      {2000, 100, 800, 600, true},    // on the second
      {1900, 1000, 100, 100, true},   // straddles a corner
      {3200, 0, 800, 600, false},     // starts exactly where the second monitor ends
      {-800, 0, 800, 600, false},     // ends exactly where the first begins
      {-799, 0, 800, 600, true},      // one pixel in
      {0, 1080, 800, 600, false},     // below the first
      {5000, 5000, 800, 600, false},  // a monitor no longer connected
      {100, 100, 0, 0, false},        // an empty rectangle touches nothing
  };
  for (const auto& c : cases) {
    SavedWindowState s;
    s.x = c.x;
    s.y = c.y;
    s.width = c.w;
    s.height = c.h;
    EXPECT_EQ(intersectsAnyMonitor(s, monitors), c.expected) << c.x << "," << c.y << " " << c.w << "x" << c.h;
  }
  // With no monitors there is nothing to intersect.
  EXPECT_FALSE(intersectsAnyMonitor(SavedWindowState{}, {}));
}

TEST(SavedWindowState, FileIsPrettyPrintedWithKeysInOrderAndReadsBack) {
  // Neither nested nor config exists yet, so saving has to create the missing parents.
  fs::path file = tempFolder() / "nested" / "config" / ".window-state.json";
  SavedWindowState s{1024, 768, -5, 20, 40, 50, true, true, false, false};
  ASSERT_TRUE(saveWindowStateFile(file, {{"main", s}}));
  EXPECT_EQ(readAll(file),
            "{\n  \"main\": {\n    \"width\": 1024,\n    \"height\": 768,\n    \"x\": -5,\n    \"y\": 20,\n"
            "    \"prev_x\": 40,\n    \"prev_y\": 50,\n    \"maximized\": true,\n    \"visible\": true,\n"
            "    \"decorated\": false,\n    \"fullscreen\": false\n  }\n}");
  WindowStateMap loaded = loadWindowStateFile(file);
  // Checked first because operator[] below would insert a default record for a missing key.
  ASSERT_EQ(loaded.size(), 1u);
  EXPECT_EQ(loaded["main"], s);
}

TEST(SavedWindowState, UnreadableOrMalformedFilesGiveAnEmptyMap) {
  fs::path dir = tempFolder();
  EXPECT_TRUE(loadWindowStateFile(dir / "missing.json").empty());
  const char* malformed[] = {
      "",
      "{",
      "[]",
      R"({"main": {"width": "wide"}})",
      R"({"main": {"width": 1, "height": 2}})",                         // fields missing
      R"({"main": {"width": -1, "height": 2, "x": 0, "y": 0, "prev_x": 0, "prev_y": 0, "maximized": false,
          "visible": true, "decorated": true, "fullscreen": false}})",  // negative unsigned
      R"({"main": {"width": 1, "height": 2, "x": 99999999999, "y": 0, "prev_x": 0, "prev_y": 0, "maximized": false,
          "visible": true, "decorated": true, "fullscreen": false}})",  // beyond 32 bits
      R"({"main": {"width": 1, "height": 2, "x": 0, "y": 0, "prev_x": 0, "prev_y": 0, "maximized": 1,
          "visible": true, "decorated": true, "fullscreen": false}})",  // number for a flag
  };
  for (const char* text : malformed) {
    // Each write truncates the previous text, so one path serves every case.
    writeAll(dir / "state.json", text);
    EXPECT_TRUE(loadWindowStateFile(dir / "state.json").empty()) << text;
  }
  EXPECT_TRUE(loadWindowStateFile(dir).empty());  // a folder, not a file
}

TEST(SavedWindowState, SaveFailsCleanlyWhenTheFolderCannotBeMade) {
  fs::path dir = tempFolder();
  // A regular file takes the parent's name, so no directory can be created there.
  writeAll(dir / "blocker", "a file where a folder should be");
  EXPECT_FALSE(saveWindowStateFile(dir / "blocker" / ".window-state.json", {{"main", {}}}));
}
