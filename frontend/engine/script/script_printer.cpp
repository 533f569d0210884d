/*
 * Turns a value into text by walking it recursively and appending to one shared string. Containers
 * print their elements through the same function, so a guard at each level counts the nesting,
 * while leaf values charge the heap for the text they add. One flag, passed down unchanged,
 * decides whether strings are quoted and escaped or written raw.
 */
#include "script/script_printer.h"

#include "script/script_context.h"
#include "script/script_bridge.h"
#include "core/js_number.h"

namespace velmo {

namespace {

// Declared ahead because printItems and print call each other.
void print(ScriptContext& ctx, const ScriptValue* v, bool readably, std::string& out);

void printItems(ScriptContext& ctx, const ScriptItems& items, bool readably, std::string& out) {
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (i) out.push_back(' ');
    print(ctx, items[i], readably, out);
  }
}

void printString(const std::string& text, bool readably, std::string& out) {
  if (!readably) {
    out += text;
    return;
  }
  out.push_back('"');
  for (char c : text) {
    // These three escapes are enough for the reader: its unescape turns an escaped n into a
    // newline and any other escaped character into itself, and it accepts tabs and other
    // characters unescaped inside a string.
    if (c == '\\') {
      out += "\\\\";
    } else if (c == '"') {
      out += "\\\"";
    } else if (c == '\n') {
      out += "\\n";
    } else {
      out.push_back(c);
    }
  }
  out.push_back('"');
}

void print(ScriptContext& ctx, const ScriptValue* v, bool readably, std::string& out) {
  ScriptContext::DepthGuard guard(ctx);
  // Printing a value that refers to itself several times can multiply its size: charge the text.
  std::size_t before = out.size();
  switch (v->type) {
    case ScriptType::List:
    case ScriptType::Vector: {
      bool isList = v->type == ScriptType::List;
      out.push_back(isList ? '(' : '[');
      printItems(ctx, static_cast<const ScriptSequence*>(v)->list, readably, out);
      out.push_back(isList ? ')' : ']');
      break;
    }
    case ScriptType::HashMap: {
      const auto* m = static_cast<const ScriptHashMap*>(v);
      out.push_back('{');
      bool first = true;
      // Shared by both loops below, so the space between the last keyword entry and the first
      // string entry appears only when both kinds are present.
      auto separate = [&] {
        if (!first) out.push_back(' ');
        first = false;
      };
      for (const auto& [k, val] : m->keywordMap) {
        separate();
        print(ctx, k, readably, out);
        out.push_back(' ');
        print(ctx, val, readably, out);
      }
      for (const auto* entry : m->orderedStringEntries()) {
        separate();
        printString(entry->first, readably, out);
        out.push_back(' ');
        print(ctx, entry->second, readably, out);
      }
      out.push_back('}');
      break;
    }
    case ScriptType::Number:
      appendJsNumber(out, static_cast<const ScriptNumber*>(v)->v);
      break;
    case ScriptType::String: {
      const std::string& text = static_cast<const ScriptString*>(v)->v;
      ctx.heap.charge(text.size());  // before copying: texts are what a doubling loop grows
      printString(text, readably, out);
      // Returning here skips the charge at the end, which would count the same text twice.
      return;
    }
    case ScriptType::Nil:
      out += "nil";
      break;
    case ScriptType::Boolean:
      out += static_cast<const ScriptBoolean*>(v)->v ? "true" : "false";
      break;
    case ScriptType::Symbol:
      out += static_cast<const ScriptSymbol*>(v)->v;
      break;
    case ScriptType::Keyword:
      out.push_back(':');
      out += static_cast<const ScriptKeyword*>(v)->v;
      break;
    case ScriptType::Function:
      out += "#<function>";
      break;
    case ScriptType::Atom:
      out += "(atom ";
      print(ctx, static_cast<const ScriptAtom*>(v)->v, readably, out);
      out.push_back(')');
      break;
    case ScriptType::HostObject: {
      const auto& obj = static_cast<const ScriptHostObject*>(v)->obj;
      out += "(js-object ";
      // A host value that holds no object prints as (js-object null).
      out += obj ? obj->text() : std::string("null");
      out.push_back(')');
      break;
    }
  }
  if (v->type == ScriptType::List || v->type == ScriptType::Vector || v->type == ScriptType::HashMap ||
      v->type == ScriptType::Atom) {
    return;  // the elements charged their own text
  }
  // A leaf is charged for exactly what it appended: nil costs 3 bytes, and so does the keyword :ab
  // with its colon.
  ctx.heap.charge(out.size() - before);
}

}  // namespace

std::string printScript(ScriptContext& ctx, const ScriptValue* value, bool readably) {
  std::string out;
  print(ctx, value, readably, out);
  return out;
}

}  // namespace velmo
