#pragma once
// Documents through their file form in tests: loaded from text into a store with the load steps,
// saved back to text; a connector stand-in with the connector fields repair works on; matching of
// saved texts that hold fresh ids.
#include <cctype>
#include <memory>
#include <string>
#include <string_view>

#include "document/file/document_text.h"
#include "document/shapes/register_types.h"
#include "document/shapes/shape.h"
#include "model/object/type_registry.h"
#include "model/store/object_store.h"

namespace velmo::docfile_test {

// The connector fields by name, as repair and the file form see them.
inline const FieldTable& connectorFields() {
  static const FieldTable table("TestConnector", &Shape::classFields(),
                                {
                                    field("path", FieldKind::ArrayPoint, Json::array()).cut(2),
                                    field("head", FieldKind::Ref),
                                    field("tail", FieldKind::Ref),
                                    field("headAnchor", FieldKind::Point, Json::array({0.5, 0.5})).cut(3),
                                    field("tailAnchor", FieldKind::Point, Json::array({0.5, 0.5})).cut(3),
                                });
  return table;
}

class TestConnector : public Shape {
 public:
  TestConnector() : Shape(connectorFields()) { setType("Connector"); }
};

// The engine's document types, plus the connector stand-in.
inline const TypeRegistry& registryWithConnector() {
  static const TypeRegistry registry = [] {
    TypeRegistry types;
    registerDocumentTypes(types);
    types.registerType("Connector", factoryOf<TestConnector>());
    return types;
  }();
  return registry;
}

inline std::unique_ptr<ObjectStore> load(std::string_view text,
                                         const TypeRegistry& types = registryWithConnector()) {
  startDocumentModel();
  auto store = std::make_unique<ObjectStore>(types, ObjectStoreHooks{}, documentLoadSteps());
  loadDocumentText(*store, text);
  return store;
}

// Load, then save.
inline std::string reopen(std::string_view text) { return saveDocumentText(*load(text)); }

// Whether actual is expected with each "<id>" standing for one new object id (21 characters of
// A-Z, a-z, 0-9, "_" and "-").
inline bool matchesWithNewIds(std::string_view expected, std::string_view actual) {
  const std::string_view marker = "<id>";
  std::size_t at = 0;
  while (true) {
    const std::size_t next = expected.find(marker);
    const std::string_view literal = expected.substr(0, next);
    if (actual.substr(at, literal.size()) != literal) return false;
    at += literal.size();
    if (next == std::string_view::npos) return at == actual.size();
    for (std::size_t i = 0; i < 21; ++i, ++at) {
      if (at >= actual.size()) return false;
      const char c = actual[at];
      if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_' && c != '-') return false;
    }
    expected.remove_prefix(next + marker.size());
  }
}

}  // namespace velmo::docfile_test
