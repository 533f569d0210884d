/*
 * Builds document JSON by string concatenation, which stays well formed because the inserted
 * values are numbers and fixed names that need no escaping. A count of zero gives a page with an
 * empty children list.
 */
#include "testkit/documents/bench_documents.h"

namespace velmo {

std::string benchDocumentText(int count) {
  static const char* kinds[] = {"Rectangle", "Ellipse", "Text", "Box"};
  std::string text =
      R"({"id":"doc","type":"Doc","parent":null,"children":[{"id":"page","type":"Page","parent":"doc","children":[)";
  for (int i = 0; i < count; ++i) {
    const std::string n = std::to_string(i);
    if (i) text += ",";
    // Shapes fill rows of 100: shape 205 is an Ellipse at left 150.5 and top 40.25, and has a fill
    // colour because its index is odd.
    text += R"({"id":"s)" + n + R"(","type":")" + kinds[i % 4] + R"(","parent":"page","name":"Shape )" + n +
            R"(","left":)" + std::to_string((i % 100) * 30) + R"(.5,"top":)" + std::to_string(i / 100 * 20) +
            R"(.25,"width":25,"height":15)" + (i % 2 ? R"(,"fillColor":"#ff0000")" : "") +
            R"(,"text":{"type":"doc","content":[{"type":"paragraph","attrs":{"textAlign":"center"},)" +
            R"("content":[{"type":"text","text":"Label )" + n + R"("}]}]}})";
  }
  return text + R"(],"enable":false}]})";
}

std::string parentlessDocumentText(int count) {
  std::string text = R"({"id":"doc","type":"Doc","children":[{"id":"page","type":"Page","children":[)";
  for (int i = 0; i < count; ++i) {
    if (i) text += ',';
    text += R"({"id":"b)";
    text += std::to_string(i);
    text += R"(","type":"Box"})";
  }
  return text + "]}]}";
}

}  // namespace velmo
