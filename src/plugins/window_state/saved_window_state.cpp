/*
 * Converts saved window records to and from JSON, reads and writes the file that holds them, and
 * tests whether a saved rectangle still lies on a monitor. Reading is strict per record and
 * forgiving per file: a field of the wrong form throws, and the loader turns that into an empty
 * map.
 */
#include "plugins/window_state/saved_window_state.h"

#include <fstream>
#include <limits>
#include <stdexcept>

namespace velmo::plugins {

bool intersectsAnyMonitor(const SavedWindowState& s, const std::vector<Rect>& monitors) {
  if (s.width == 0 || s.height == 0) return false;  // an empty rectangle covers no pixel
  // Computed in 64 bits, because x 2000000000 plus width 4000000000 would not fit in 32.
  int64_t left = s.x, top = s.y, right = left + s.width, bottom = top + s.height;
  for (const auto& m : monitors) {
    int64_t mRight = int64_t(m.x) + m.width, mBottom = int64_t(m.y) + m.height;
    // Right and bottom edges are exclusive, so touching is not overlapping: a window at x 1920
    // misses a monitor that spans 0 to 1920.
    if (left < mRight && right > m.x && top < mBottom && bottom > m.y) return true;
  }
  return false;
}

// The keys must match those windowStateFromJson reads, which requires all of them.
nlohmann::ordered_json toJson(const SavedWindowState& s) {
  return {{"width", s.width},
          {"height", s.height},
          {"x", s.x},
          {"y", s.y},
          {"prev_x", s.prev_x},
          {"prev_y", s.prev_y},
          {"maximized", s.maximized},
          {"visible", s.visible},
          {"decorated", s.decorated},
          {"fullscreen", s.fullscreen}};
}

namespace {

// `T` needs a range that fits in int64_t, since both limits are compared in that type. A missing
// key throws from at(), and 3.0 is refused as a non-integer.
template <typename T>
T integerField(const nlohmann::ordered_json& json, const char* key) {
  const auto& value = json.at(key);
  if (!value.is_number_integer()) throw std::invalid_argument(std::string(key) + " is not an integer");
  auto n = value.get<int64_t>();
  // Without this check 18446744073709551615 would read as -1 and pass as a valid int32_t position.
  if (value.is_number_unsigned() && value.get<uint64_t>() > uint64_t(std::numeric_limits<int64_t>::max())) {
    throw std::out_of_range(key);
  }
  if (n < int64_t(std::numeric_limits<T>::min()) || n > int64_t(std::numeric_limits<T>::max())) {
    throw std::out_of_range(key);
  }
  return static_cast<T>(n);
}

bool boolField(const nlohmann::ordered_json& json, const char* key) {
  const auto& value = json.at(key);
  if (!value.is_boolean()) throw std::invalid_argument(std::string(key) + " is not a boolean");
  return value.get<bool>();
}

}  // namespace

// The struct's defaults do not fill gaps: one absent key rejects the record. Unknown keys are
// ignored.
SavedWindowState windowStateFromJson(const nlohmann::ordered_json& json) {
  SavedWindowState s;
  s.width = integerField<uint32_t>(json, "width");
  s.height = integerField<uint32_t>(json, "height");
  s.x = integerField<int32_t>(json, "x");
  s.y = integerField<int32_t>(json, "y");
  s.prev_x = integerField<int32_t>(json, "prev_x");
  s.prev_y = integerField<int32_t>(json, "prev_y");
  s.maximized = boolField(json, "maximized");
  s.visible = boolField(json, "visible");
  s.decorated = boolField(json, "decorated");
  s.fullscreen = boolField(json, "fullscreen");
  return s;
}

WindowStateMap loadWindowStateFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return {};
  char buffer[8192];
  in.rdbuf()->pubsetbuf(buffer, sizeof buffer);
  try {
    auto json = nlohmann::ordered_json::parse(in);
    if (!json.is_object()) return {};
    WindowStateMap states;
    // One bad record throws out of the loop and discards the windows already read, so the caller
    // gets all records or none.
    for (const auto& [label, record] : json.items()) states[label] = windowStateFromJson(record);
    return states;
  } catch (const std::exception&) {
    return {};
  }
}

bool saveWindowStateFile(const std::filesystem::path& file, const WindowStateMap& states) {
  std::error_code error;
  // The error is not examined: if the folder is still missing, opening the file fails and the
  // function returns false.
  std::filesystem::create_directories(file.parent_path(), error);
  // Starts as an object so that an empty map is written as "{}" rather than "null".
  nlohmann::ordered_json json = nlohmann::ordered_json::object();
  for (const auto& [label, state] : states) json[label] = toJson(state);
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  if (!out) return false;
  out << json.dump(2);
  return static_cast<bool>(out);
}

}  // namespace velmo::plugins
