#pragma once
// The per-window record of ".window-state.json" and the rules that need no window system.
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace velmo::plugins {

struct SavedWindowState {
  uint32_t width = 0;
  uint32_t height = 0;
  int32_t x = 0;
  int32_t y = 0;
  int32_t prev_x = 0;
  int32_t prev_y = 0;
  bool maximized = false;
  bool visible = true;
  bool decorated = true;
  bool fullscreen = false;

  bool operator==(const SavedWindowState&) const = default;
  // The default record counts as nothing saved.
  bool isDefault() const { return *this == SavedWindowState{}; }
};

struct Rect {
  int32_t x, y;
  uint32_t width, height;
};

using WindowStateMap = std::map<std::string, SavedWindowState>;

inline constexpr const char* kWindowStateFileName = ".window-state.json";

// True when the saved rectangle overlaps at least one monitor (physical pixels).
bool intersectsAnyMonitor(const SavedWindowState& state, const std::vector<Rect>& monitors);

// Missing, unreadable or malformed files give an empty map.
WindowStateMap loadWindowStateFile(const std::filesystem::path& file);
// Pretty-printed with two-space indentation, keys in record order. Creates missing folders.
// Returns false when the file could not be written.
bool saveWindowStateFile(const std::filesystem::path& file, const WindowStateMap& states);

nlohmann::ordered_json toJson(const SavedWindowState& state);
// Throws nlohmann::json exceptions on a record of the wrong form.
SavedWindowState windowStateFromJson(const nlohmann::ordered_json& json);

}  // namespace velmo::plugins
