// Hostile document texts (tests/data/documents/hostile-documents.json, shared with the wasm and
// window checks): each gives a clear error that leaves the open document as it was, or a repaired
// document that saves and reopens; loading runs no script; drawing what loaded stays safe.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/json_parse.h"
#include "document/file/document_text.h"
#include "document/shapes/page.h"
#include "document_file_test_support.h"
#include "shapes_test_support.h"

namespace velmo {
namespace {

using docfile_test::matchesWithNewIds;

Json hostileCases() {
  std::ifstream file(std::string(VELMO_ENGINE_TEST_DATA) + "/documents/hostile-documents.json");
  std::stringstream text;
  text << file.rdbuf();
  return parseJson(text.str());
}

// A text given as a string or as parts: strings, {"repeat": s, "count": n}, {"bytes": "hex"}.
std::string textOf(const Json& spec) {
  if (spec.isString()) return spec.asString();
  std::string text;
  for (const Json& part : spec.asArray()) {
    if (part.isString()) {
      text += part.asString();
    } else if (const Json* repeat = part.find("repeat")) {
      for (double i = 0; i < part["count"].asNumber(); ++i) text += repeat->asString();
    } else {
      const std::string& hex = part["bytes"].asString();
      for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
        text += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
    }
  }
  return text;
}

const Json& caseNamed(const Json& cases, std::string_view name) {
  for (const Json& c : cases.asArray()) {
    if (c["name"].asString() == name) return c;
  }
  throw std::logic_error("no hostile case " + std::string(name));
}

TEST(HostileDocuments, EachGivesAClearErrorOrARepairedDocument) {
  const Json cases = hostileCases();
  ASSERT_GT(cases.size(), 0u);
  const char* previous = R"({"id":"old","type":"Doc","children":[{"id":"op","type":"Page","name":"Kept"}]})";
  for (const Json& c : cases.asArray()) {
    const std::string& name = c["name"].asString();
    const std::string text = textOf(c["text"]);
    auto store = docfile_test::load(previous, typeRegistry());
    const std::string before = saveDocumentText(*store);
    test::LogCapture log;  // repairs are logged, not printed
    if (const Json* error = c.find("error")) {
      try {
        loadDocumentText(*store, text);
        ADD_FAILURE() << name << ": loaded";
      } catch (const std::exception& e) {
        EXPECT_EQ(e.what(), error->asString()) << name;
      }
      EXPECT_EQ(saveDocumentText(*store), before) << name << ": the open document changed";
      continue;
    }
    ASSERT_NO_THROW(loadDocumentText(*store, text)) << name;
    const std::string saved = saveDocumentText(*store);
    EXPECT_TRUE(matchesWithNewIds(textOf(c["saved"]), saved))
        << name << "\n  saved: " << saved.substr(0, 2000);
    // What was saved opens again as the same document.
    EXPECT_EQ(docfile_test::reopen(saved), saved) << name;
  }
}

TEST(HostileDocuments, DrawingWhatLoadedRunsScriptsUnderTheirBoundsAndUsesNoUnsafeValue) {
  const Json cases = hostileCases();
  test::ServicesScope services;
  const struct {
    const char* name;
  } drawn[] = {{"looping and deeply recursive scripts"},
               {"unsafe addresses"},
               {"CSS in colours and font names"},
               {"wrong field types"},
               {"1e308 and -0"},
               {"mirror cycles"}};
  for (const auto& d : drawn) {
    auto store = docfile_test::load(textOf(caseNamed(cases, d.name)["text"]), typeRegistry());
    auto* page = dynamic_cast<Page*>(store->root()->children().at(0).get());
    ASSERT_TRUE(page) << d.name;
    test::RecordingCanvas surface;
    test::LogCapture log;
    page->update(surface.canvas);
    page->draw(surface.canvas, true);
    const std::string name = d.name;
    if (name == "looping and deeply recursive scripts") {
      // Both scripts fail within their bounds (outline first, then render) and are logged.
      EXPECT_EQ(log.lines, (std::vector<std::string>{"[Script Error] Script nesting too deep",
                                                     "[Script Error] Script step limit exceeded"}));
    } else if (name == "unsafe addresses") {
      EXPECT_TRUE(services.images.acquired.empty());
      EXPECT_TRUE(services.overlays.badges.empty());
    } else if (name == "CSS in colours and font names") {
      // The font family reaches the canvas only as an escaped CSS string, the odd style not at all.
      std::vector<std::string> fonts;
      for (const std::string& call : surface.calls()) {
        if (call.rfind("font ", 0) == 0) fonts.push_back(call);
      }
      ASSERT_FALSE(fonts.empty());
      for (const std::string& font : fonts) {
        EXPECT_NE(font.find(R"("x\";}*{color:red")"), std::string::npos) << font;
        EXPECT_EQ(font.find("italic;"), std::string::npos) << font;
      }
    } else {
      EXPECT_TRUE(log.lines.empty()) << d.name << ": " << log.lines.at(0);
    }
  }
}

}  // namespace
}  // namespace velmo
