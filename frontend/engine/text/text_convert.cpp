// Plain text ↔ node tree, fonts of runs, and the small text helpers.
#include <cmath>

#include "core/js_number.h"
#include "core/js_string.h"
#include "model/coords/canvas_utils.h"
#include "text/text_nodes.h"
#include "text/text_utils.h"

namespace velmo::textUtils {
namespace {

// JavaScript truthiness, for "attribute or the base's".
bool truthy(const Json* value) {
  // A missing attribute counts as undefined, so callers can pass the result of find without
  // testing it first.
  if (!value) return false;
  switch (value->type()) {
    case Json::Type::Null:
      return false;
    case Json::Type::Boolean:
      return value->asBool();
    case Json::Type::Number:
      return value->asNumber() != 0 && !std::isnan(value->asNumber());
    case Json::Type::String:
      return !value->asString().empty();
    // Arrays and objects are true in JavaScript even when they are empty.
    default:
      return true;
  }
}

// Declared ahead because textOf and childrenText call each other, with depth growing by one per
// level of nodes.
std::string textOf(const Json& node, int depth);

std::string childrenText(const Json& node, int depth) {
  std::string out;
  if (const JsonArray* content = contentOf(node)) {
    for (const auto& child : *content) out += textOf(child, depth + 1);
  }
  return out;
}

std::string textOf(const Json& node, int depth) {
  if (node.isString()) return node.asString();
  // Ends the recursion on very deep trees: nodes below the limit add no text, while bare strings
  // were already returned above.
  if (depth > MAX_TEXT_DEPTH) return "";
  const std::string& type = typeOf(node);
  // Paragraphs end in a newline, so the trim takes off the last one, along with white space at
  // both ends of the whole text.
  if (type == "doc") return std::string(jsTrim(childrenText(node, depth)));
  if (type == "bulletList" || type == "orderedList") {
    std::string out;
    if (const JsonArray* content = contentOf(node)) {
      for (size_t i = 0; i < content->size(); ++i) {
        out += type == "bulletList" ? std::string("- ") : jsNumberToString(static_cast<double>(i + 1)) + " ";
        // Nothing is put between items, because the newline comes from the paragraph inside the
        // item.
        out += textOf((*content)[i], depth + 1);
      }
    }
    return out;
  }
  if (type == "listItem") return childrenText(node, depth);
  if (type == "paragraph") return childrenText(node, depth) + "\n";
  if (type == "text") {
    const Json* text = node.find("text");
    return text && text->isString() ? text->asString() : "";
  }
  return "";
}

}  // namespace

// Splits at "\n" alone, so a "\r" stays in the text. A newline at the end gives one more, empty
// paragraph: "a\n" becomes two.
Json convertStringToTextNode(const std::string& text, const std::string& align) {
  JsonArray paragraphs;
  auto paragraph = [&](const std::string& line, bool withContent) {
    Json node = Json::object({{"type", "paragraph"}, {"attrs", Json::object({{"textAlign", align}})}});
    // Without this the content key is left out altogether, which is how blank lines within a text
    // are stored; empty input asks for the key and gets an empty array.
    if (withContent) {
      JsonArray content;
      if (!line.empty()) content.push_back(Json::object({{"type", "text"}, {"text", line}}));
      node.asObject().set("content", Json(std::move(content)));
    }
    paragraphs.push_back(std::move(node));
  };
  if (text.empty()) {
    paragraph("", true);
  } else {
    size_t start = 0;
    while (true) {
      size_t end = text.find('\n', start);
      std::string line = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
      paragraph(line, !line.empty());
      if (end == std::string::npos) break;
      start = end + 1;
    }
  }
  return Json::object({{"type", "doc"}, {"content", Json(std::move(paragraphs))}});
}

std::string convertTextNodeToString(const Json& node) { return textOf(node, 0); }

// Numbers pass through and "12px" gives 12; -1 stands for a value that cannot be read as a size.
double stripUnit(const Json& value) {
  if (value.isNumber()) return value.asNumber();
  if (value.isString()) {
    const std::string& text = value.asString();
    if (text.size() >= 2 && text.compare(text.size() - 2, 2, "px") == 0) {
      double number = jsStringToNumber(std::string_view(text).substr(0, text.size() - 2));
      if (!std::isnan(number)) return number;
    }
  }
  return -1;
}

// Filled by position, so the order here has to follow the fields of FontRecord.
FontRecord baseFont(const TextShape& shape) {
  return {shape.fontStyle, shape.fontWeight, shape.fontSize, shape.fontFamily, shape.fontColor};
}

std::string cssFont(const FontRecord& font) {
  return canvasUtils::toCssFont(font.fontStyle, font.fontWeight, font.fontSize, font.fontFamily);
}

namespace {

// Applies the marks in order on a copy of the base font. A textStyle takes family, size and colour
// from its attributes or else from the base, so a later textStyle replaces an earlier one
// entirely; weight and style set by bold and italic are not touched by it.
FontRecord fontOfMarks(const Json* marks, const FontRecord& base) {
  if (!marks || !marks->isArray()) return base;
  FontRecord font = base;
  for (const auto& mark : marks->asArray()) {
    const std::string& type = typeOf(mark);
    if (type == "textStyle") {
      const Json* attrs = mark.find("attrs");
      const Json* family = attrs ? attrs->find("fontFamily") : nullptr;
      const Json* size = attrs ? attrs->find("fontSize") : nullptr;
      const Json* color = attrs ? attrs->find("color") : nullptr;
      font.fontFamily = truthy(family) && family->isString() ? family->asString() : base.fontFamily;
      font.fontSize = truthy(size) ? stripUnit(*size) : base.fontSize;
      font.fontColor = truthy(color) && color->isString() ? color->asString() : base.fontColor;
    } else if (type == "bold") {
      font.fontWeight = 700;
    } else if (type == "italic") {
      font.fontStyle = "italic";
    }
  }
  return font;
}

}  // namespace

FontRecord getTextNodeFont(const Json& node, const FontRecord& base) {
  return fontOfMarks(node.find("marks"), base);
}

// The CSS string of the base font is built once here and reused for runs without marks.
RunFonts::RunFonts(const TextShape& shape) : base_{baseFont(shape), {}} { base_.css = cssFont(base_.record); }

// The result for marked text lives in one shared slot that the next such call overwrites, so
// finish with the reference or copy it before asking again.
const RunFont& RunFonts::of(const Json* marks) {
  if (!marks || !marks->isArray() || marks->asArray().empty()) return base_;
  marked_.record = fontOfMarks(marks, base_.record);
  marked_.css = cssFont(marked_.record);
  return marked_;
}

// Joining the pieces gives the text back unchanged. Scanning bytes works for UTF-8, where a space
// or hyphen byte cannot be part of a longer character.
std::vector<std::string> splitWords(const std::string& text) {
  std::vector<std::string> pieces;
  size_t start = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == ' ' || text[i] == '-') {
      pieces.push_back(text.substr(start, i + 1 - start));
      start = i + 1;
    }
  }
  // Text that ends in a space or hyphen has nothing left here, so no empty piece is added.
  if (start < text.size()) pieces.push_back(text.substr(start));
  return pieces;
}

void visitTextNodes(const Json& node, const std::function<void(const Json&)>& visitor) {
  // Keeps a reference to the visitor, which is enough because the walk ends before the function
  // returns.
  struct Walker {
    const std::function<void(const Json&)>& visit;
    void walk(const Json& n, int depth) {
      // A node past the limit is skipped together with what lies below it.
      if (depth > MAX_TEXT_DEPTH) return;
      visit(n);
      if (const JsonArray* content = contentOf(n)) {
        for (const auto& child : *content) walk(child, depth + 1);
      }
    }
  };
  Walker{visitor}.walk(node, 0);
}

std::string extractTextFromShapes(const std::vector<const TextShape*>& shapes) {
  std::string out;
  for (const TextShape* shape : shapes) {
    if (!shape) continue;
    // Trimmed here as well, since a shape whose text is a bare string comes back from the
    // conversion untrimmed.
    std::string text(jsTrim(convertTextNodeToString(shape->text)));
    if (text.empty()) continue;
    // The separator goes in once there is earlier text, so the result neither starts nor ends with
    // it.
    if (!out.empty()) out += " ";
    out += text;
  }
  return out;
}

}  // namespace velmo::textUtils
