#pragma once
// Shapes for tests: made from JSON text through the type registry, the engine log captured, and
// deterministic stand-ins for the image cache and the overlay host.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/json_parse.h"
#include "core/json_write.h"
#include "core/log.h"
#include "graphics_recording_fixture.h"
#include "model/object/type_registry.h"
#include "document/services/engine_services.h"
#include "document/shapes/register_types.h"
#include "document/shapes/shape.h"
#include "document/shapes/tree_links.h"

namespace velmo::test {

// A shape (or page, or document) made from its JSON record, children linked to their parents.
template <class T = Shape>
std::shared_ptr<T> fromJson(const std::string& text) {
  startDocumentModel();
  ObjPtr object = typeRegistry().createFromJson(parseJson(text));
  if (object) linkParents(*object);
  return std::dynamic_pointer_cast<T>(object);
}

inline std::string jsonOf(const Obj& object, bool recursive = false) {
  return writeJson(object.toJSON({.recursive = recursive}));
}

// Collects the engine log while alive.
struct LogCapture {
  std::vector<std::string> lines;
  LogSink previous;
  LogCapture() {
    previous = setLogSink([this](LogLevel, std::string_view line) { lines.emplace_back(line); });
  }
  ~LogCapture() { setLogSink(previous); }
};

// Pictures "decode" when the test says so; the same data gives the same handle.
class FakeImageCache : public ImageCache {
 public:
  std::map<std::string, int> handles;
  std::map<int, Size> decoded;
  std::vector<std::string> acquired;  // every data text handed over, in order

  ImageHandle acquire(const std::string& dataUrl) override {
    acquired.push_back(dataUrl);
    auto found = handles.find(dataUrl);
    if (found == handles.end()) found = handles.emplace(dataUrl, static_cast<int>(handles.size()) + 1).first;
    return ImageHandle{found->second};
  }
  bool loaded(ImageHandle image) const override { return decoded.count(image.id) > 0; }
  Size size(ImageHandle image) const override {
    auto found = decoded.find(image.id);
    return found == decoded.end() ? Size{} : found->second;
  }
};

// Overlay elements as a table of badges: handle → (box, address).
class FakeOverlayHost : public OverlayHost {
 public:
  struct Badge {
    Rect box;
    std::string href;
    bool placed = false;
  };
  std::map<int, Badge> badges;
  int created = 0;

  int createLinkBadge() override {
    badges[++created] = Badge{};
    return created;
  }
  void placeLinkBadge(int badge, const Rect& box, const std::string& href) override {
    badges[badge] = Badge{box, href, true};
  }
  void removeOverlay(int element) override {
    badges.erase(element);
    frames.erase(element);
  }

  // Embedded frames: handle → (box, scale, address, how many times an address was set).
  struct EmbedFrame {
    Rect box;
    double scale = 0;
    std::string address;
    int addressesSet = 0;
  };
  std::map<int, EmbedFrame> frames;

  int createEmbedFrame() override {
    frames[++created] = EmbedFrame{};
    return created;
  }
  void placeEmbedFrame(int frame, const Rect& box, double scale) override {
    frames.at(frame).box = box;
    frames.at(frame).scale = scale;
  }
  void setEmbedAddress(int frame, const std::string& address) override {
    frames.at(frame).address = address;
    ++frames.at(frame).addressesSet;
  }
};

// Installs the fakes for one test and restores the previous services after it.
struct ServicesScope {
  FakeImageCache images;
  FakeOverlayHost overlays;
  EngineServices previous;
  ServicesScope() {
    previous = engineServices();
    engineServices().images = &images;
    engineServices().overlays = &overlays;
  }
  ~ServicesScope() { engineServices() = previous; }
};

// The display-list records of a type, in order.
template <class Record>
std::vector<Record> recordsOf(const Shape& shape) {
  std::vector<Record> found;
  for (const auto& record : shape.displayList().records) {
    if (const auto* r = std::get_if<Record>(&record)) found.push_back(*r);
  }
  return found;
}

inline std::vector<std::string> recordNames(const Shape& shape) {
  std::vector<std::string> names;
  for (const auto& record : shape.displayList().records) names.emplace_back(display::typeName(record));
  return names;
}

}  // namespace velmo::test
