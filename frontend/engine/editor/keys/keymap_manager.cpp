/*
 * Maps key descriptors to editor commands in one table that add fills and remove thins. Both
 * normalise a descriptor before touching the table, while handleKey looks its argument up exactly
 * as given, so its caller must normalise first. handleKeyDown puts the enabled check and the
 * repeat flag around handleKey.
 */
#include "editor/keys/keymap_manager.h"

#include <stdexcept>
#include <utility>

#include "editor/canvas_editor.h"

namespace velmo {

KeymapManager::KeymapManager(CanvasEditor& editor, KeyNormalizer normalize)
    : editor_(&editor), normalize_(std::move(normalize)) {}

std::string KeymapManager::normalizeKeyDescriptor(std::string_view descriptor) const {
  // The fallback lowers ASCII letters only, so "Mod-A" becomes "mod-a" and "mod" stays a plain
  // word.
  if (normalize_) return normalize_(descriptor);
  std::string lower(descriptor);
  for (char& c : lower) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return lower;
}

void KeymapManager::add(const KeyTable& table) {
  // Resolved in full before keymap_ is touched, so an unknown name throws with the old bindings
  // intact. The name is checked even for an entry with an empty descriptor.
  std::vector<std::pair<std::string, const KeyCommand*>> resolved;
  resolved.reserve(table.size());
  for (const KeyBinding& binding : table) {
    const KeyCommand* command = findKeyCommand(binding.command);
    if (!command) throw std::invalid_argument("Unknown key command \"" + binding.command + "\"");
    if (binding.descriptor.empty()) continue;
    std::string descriptor = normalizeKeyDescriptor(binding.descriptor);
    if (descriptor.empty()) continue;
    resolved.emplace_back(std::move(descriptor), command);
  }
  for (auto& [descriptor, command] : resolved) keymap_.insert_or_assign(std::move(descriptor), *command);
}

void KeymapManager::remove(const std::vector<std::string>& descriptors) {
  for (const std::string& descriptor : descriptors) keymap_.erase(normalizeKeyDescriptor(descriptor));
}

bool KeymapManager::handleKey(const std::string& descriptor) {
  auto found = keymap_.find(descriptor);
  if (found == keymap_.end()) return false;
  // A copy: the command may rebind keys.
  const KeyCommand command = found->second;
  // A bound key never runs in the middle of a drag: the drag ends first, as a release.
  editor_->input().finishGesture();
  command.run(*editor_);
  return true;
}

bool KeymapManager::handleKeyDown(const std::string& descriptor, bool repeat) {
  if (!editor_->getEnabled()) return false;
  repeating_ = repeat;
  const bool handled = handleKey(descriptor);
  // The flag holds only while the command runs.
  repeating_ = false;
  return handled;
}

}  // namespace velmo
