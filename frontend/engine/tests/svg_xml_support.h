/*
 * Parses SVG text with libxml2 and copies the result into plain Node values, so tests can inspect
 * elements and attributes without holding the parser's own tree. Text goes through parseXml into
 * convert, and parsed adds a test failure when the text is not well-formed; an SvgContext is
 * serialized first and takes the same path. The other helpers read a Node: some gather
 * descendants, others turn attribute strings into numbers and points. Gathered descendants are
 * pointers into the tree, so the root Node must outlive them.
 */
#pragma once
// SVG text read back with a real XML parser (libxml2) into a small tree tests can look at.
#include <gtest/gtest.h>
#include <libxml/parser.h>
#include <libxml/tree.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "graphics/context/svg_context.h"

namespace velmo::test {

// ---- A parsed document ----

struct Node {
  std::string name;
  std::map<std::string, std::string> attributes;
  std::string text;  // the concatenated text of direct text children
  std::vector<Node> children;

  // An absent attribute gives a visible marker, so a comparison can tell it from one that is
  // present but empty.
  std::string attr(const std::string& key) const {
    auto found = attributes.find(key);
    return found == attributes.end() ? std::string("<absent>") : found->second;
  }
  bool has(const std::string& key) const { return attributes.count(key) > 0; }
  // Every element below this one (not itself), in document order.
  void all(std::vector<const Node*>& out) const {
    for (const Node& child : children) {
      out.push_back(&child);
      child.all(out);
    }
  }
  std::vector<const Node*> named(const std::string& element) const {
    std::vector<const Node*> every, out;
    all(every);
    for (const Node* node : every) {
      if (node->name == element) out.push_back(node);
    }
    return out;
  }
};

// Recurses over the child elements and copies the strings, so the result stays valid after the
// libxml2 document is freed.
inline Node convert(xmlNode* element) {
  Node node;
  node.name = reinterpret_cast<const char*>(element->name);
  for (xmlAttr* a = element->properties; a; a = a->next) {
    std::string key = reinterpret_cast<const char*>(a->name);
    // The namespace prefix becomes part of the key, so xlink:href and a plain href on one element
    // stay two entries.
    if (a->ns && a->ns->prefix) key = std::string(reinterpret_cast<const char*>(a->ns->prefix)) + ":" + key;
    // libxml2 allocates this string, so it has to be released with xmlFree once copied; a null
    // result is stored as an empty value.
    xmlChar* value = xmlNodeListGetString(element->doc, a->children, 1);
    node.attributes[key] = value ? reinterpret_cast<const char*>(value) : "";
    xmlFree(value);
  }
  for (xmlNode* child = element->children; child; child = child->next) {
    if (child->type == XML_ELEMENT_NODE) node.children.push_back(convert(child));
    if (child->type == XML_TEXT_NODE || child->type == XML_CDATA_SECTION_NODE) {
      node.text += reinterpret_cast<const char*>(child->content);
    }
  }
  return node;
}

// The document's root element, or nullopt when the text is not well-formed XML.
inline std::optional<Node> parseXml(const std::string& text) {
  xmlDoc* doc = xmlReadMemory(text.data(), static_cast<int>(text.size()), "export.svg", nullptr,
                              XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
  if (!doc) return std::nullopt;
  std::optional<Node> root;
  if (xmlNode* element = xmlDocGetRootElement(doc)) root = convert(element);
  // The document may go now because convert has already copied what it needs out of it.
  xmlFreeDoc(doc);
  return root;
}

inline Node parsed(const std::string& text) {
  std::optional<Node> root = parseXml(text);
  if (!root) {
    ADD_FAILURE() << "not well-formed XML:\n" << text;
    // ADD_FAILURE does not stop the test, so the caller goes on with an empty Node.
    return {};
  }
  return *root;
}

// The drawn elements (paths, rects, texts, images), in order, outside <defs>.
inline std::vector<const Node*> drawn(const Node& root) {
  std::vector<const Node*> every, out;
  for (const Node& child : root.children) {
    if (child.name == "defs") continue;
    out.push_back(&child);
    child.all(every);
  }
  for (const Node* node : every) out.push_back(node);
  std::vector<const Node*> result;
  for (const Node* node : out) {
    // Groups are dropped themselves, but what they contain was collected before this filter and
    // stays.
    if (node->name != "g") result.push_back(node);
  }
  return result;
}

// Only the writer's own vocabulary: these elements and no event or script attribute.
inline void expectOwnVocabulary(const Node& root) {
  static const std::vector<std::string> elements = {"defs", "style", "clipPath", "g",
                                                    "path", "rect",  "text",     "image"};
  std::vector<const Node*> every;
  root.all(every);
  for (const Node* node : every) {
    EXPECT_NE(std::find(elements.begin(), elements.end(), node->name), elements.end())
        << "element " << node->name;
    for (const auto& [key, value] : node->attributes) {
      // Matches names such as onclick or OnLoad in either case; the size test keeps both index
      // reads inside the key.
      EXPECT_FALSE(key.size() >= 2 && (key[0] == 'o' || key[0] == 'O') && (key[1] == 'n' || key[1] == 'N'))
          << "attribute " << key;
    }
  }
}

// Tries strtod at the current position: a number is stored and jumped over, while a failed read
// moves on by one character. "M1 2L3,4" gives 1, 2, 3, 4.
inline std::vector<double> numbersIn(const std::string& text) {
  std::vector<double> out;
  const char* p = text.c_str();
  while (*p) {
    char* end = nullptr;
    const double v = std::strtod(p, &end);
    if (end != p) {
      out.push_back(v);
      p = end;
    } else {
      ++p;
    }
  }
  return out;
}

// Device points of a path element: its "d" points through its "transform".
inline std::vector<std::pair<double, double>> devicePoints(const Node& path) {
  std::vector<double> m = {1, 0, 0, 1, 0, 0};
  // The transform must hold six numbers, in the order of SVG's matrix(), because the loop below
  // reads m[0] to m[5].
  if (path.has("transform")) m = numbersIn(path.attr("transform"));
  const std::vector<double> d = numbersIn(path.attr("d"));
  std::vector<std::pair<double, double>> out;
  // Numbers are taken as x, y pairs and a lone last one is dropped. With matrix(2 0 0 2 5 5) the
  // point 1, 3 becomes 7, 11.
  for (std::size_t i = 0; i + 1 < d.size(); i += 2) {
    out.push_back({m[0] * d[i] + m[2] * d[i + 1] + m[4], m[1] * d[i] + m[3] * d[i + 1] + m[5]});
  }
  return out;
}

inline Node parsed(const SvgContext& context) { return parsed(context.serialize()); }

}  // namespace velmo::test
