/*
 * Writes a document as JSON text, rectangles first and then the connectors that refer to them by
 * id. Connector i joins shapes 2i and 2i + 1, so there must be at least twice as many shapes as
 * connectors. Connector records begin with a comma, relying on a shape before them.
 */
#include "testkit/scenes/connector_grid.h"

namespace velmo {

namespace {

std::string number(int value) { return std::to_string(value); }

}  // namespace

std::string connectorGridDocument(int shapes, int connectors) {
  std::string children;
  for (int i = 0; i < shapes; ++i) {
    if (i) children += ",";
    children += R"({"id":"r)" + number(i) + R"(","type":"Rectangle","left":)" + number((i % 100) * 60) +
                R"(,"top":)" + number((i / 100) * 60) + R"(,"width":40,"height":40})";
  }
  for (int i = 0; i < connectors; ++i) {
    const int tail = i * 2, head = i * 2 + 1;
    // The centre is the grid position plus half of 40: shape 101 has its centre at (80, 80).
    const auto centre = [](int shape, bool y) { return number((y ? shape / 100 : shape % 100) * 60 + 20); };
    children += R"(,{"id":"k)" + number(i) + R"(","type":"Connector","path":[[)" + centre(tail, false) + "," +
                centre(tail, true) + "],[" + centre(head, false) + "," + centre(head, true) +
                R"(]],"tail":"r)" + number(tail) + R"(","head":"r)" + number(head) +
                R"(","constraints":[{"id":"adjust-route"}]})";
  }
  return R"({"id":"doc","type":"Doc","children":[{"id":"p","type":"Page","children":[)" + children + "]}]}";
}

}  // namespace velmo
