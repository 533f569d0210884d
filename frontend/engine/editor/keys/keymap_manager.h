#pragma once
// The editor's own key bindings: normalised key descriptors mapped to key commands. The web
// layer translates each key press to a descriptor and asks handleKeyDown whether it ran one.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "editor/editor_options.h"
#include "editor/keys/key_commands.h"

namespace velmo {

class CanvasEditor;

class KeymapManager {
 public:
  KeymapManager(CanvasEditor& editor, KeyNormalizer normalize);

  // Binds each entry with a non-empty descriptor, in table order; a later entry replaces an
  // earlier one that normalises the same. A command name the editor does not know throws
  // std::invalid_argument and binds nothing of the table.
  void add(const KeyTable& table);
  // Unbinds each descriptor (normalised first); descriptors not bound are ignored. An application
  // with a key table of its own removes the keys it binds, so no key has two meanings.
  void remove(const std::vector<std::string>& descriptors);
  // Normalised descriptor -> command.
  const std::map<std::string, KeyCommand>& getKeymap() const { return keymap_; }
  std::string normalizeKeyDescriptor(std::string_view descriptor) const;

  // Runs the command bound to descriptor (already normalised); false when none is.
  bool handleKey(const std::string& descriptor);
  // A key press on the surface: nothing runs while the editor is disabled. repeat: the key is
  // held down (the platform repeats it), which a command may read from repeating().
  bool handleKeyDown(const std::string& descriptor, bool repeat = false);
  bool repeating() const { return repeating_; }

 private:
  CanvasEditor* editor_;
  KeyNormalizer normalize_;
  std::map<std::string, KeyCommand> keymap_;
  bool repeating_ = false;
};

}  // namespace velmo
