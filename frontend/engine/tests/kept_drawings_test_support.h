#pragma once
// Kept drawings for tests: a back end that keeps copies of the calls, so that a buffer drawing by
// handle can be read back as the calls it stands for.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "graphics/context/command_buffer_context.h"
#include "graphics/context/recording_context.h"

namespace velmo::test {

// Back-end copies of kept drawings, to read a frame's buffer as the calls it stands for.
class StoringTable : public CommandBufferContext::KeptCommands {
 public:
  explicit StoringTable(Limits limits = {1000, 1000000}) : KeptCommands(limits) {}
  std::map<Handle, std::pair<std::vector<double>, std::string>> drawings;
  int stores = 0;
  int drops = 0;

  // Replays a buffer onto target, each kept drawing as the calls it was kept from. A handle the
  // back end does not hold (never kept, or dropped) fails the check.
  void replay(const CommandEncoding& buffer, DrawingContext& target) {
    CommandBufferContext::replay(
        buffer.commands(), buffer.strings(), target, [this](std::uint64_t handle, DrawingContext& on) {
          auto found = drawings.find(handle);
          if (found == drawings.end()) {
            ADD_FAILURE() << "drew drawing " << handle << ", which is not kept";
            return;
          }
          CommandBufferContext::replay(found->second.first, found->second.second, on);
        });
  }

 protected:
  void stored(Handle handle, const CommandEncoding& calls) override {
    ++stores;
    drawings[handle] = {calls.commands(), calls.strings()};
  }
  void dropped(const std::vector<Handle>& handles) override {
    for (Handle handle : handles) {
      drops += static_cast<int>(drawings.erase(handle));
    }
  }
};

// Measuring by font as the recording context does; images ready as listed.
inline CommandBufferContext::Services keptTestServices(const std::set<int>* readyImages) {
  return {[](const std::string& font, const std::string& text) {
            RecordingContext measurer;
            measurer.setFont(font);
            return measurer.measureText(text);
          },
          [readyImages](int image) { return readyImages && readyImages->count(image) > 0; }};
}

}  // namespace velmo::test
