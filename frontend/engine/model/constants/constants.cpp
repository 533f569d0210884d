/*
 * Finds enumeration tables by exact name with a linear scan over the generated arrays, and writes
 * angles into cursor texts.
 */
#include "model/constants/constants.h"

#include "core/js_number.h"

namespace velmo {

namespace {
// N is deduced from the array, so a longer generated list is searched in full without a change
// here.
template <class Table, std::size_t N>
const Table* findIn(const Table* const (&tables)[N], std::string_view name) {
  for (const Table* table : tables) {
    if (table->name() == name) return table;
  }
  return nullptr;
}
}  // namespace

const TextEnum* findTextEnum(std::string_view name) { return findIn(textEnumTables, name); }
const NumberEnum* findNumberEnum(std::string_view name) { return findIn(numberEnumTables, name); }

std::string cursorWithAngle(std::string_view cursor, double degrees) {
  static constexpr std::string_view placeholder = "{{angle}}";
  std::string result(cursor);
  const auto at = result.find(placeholder);
  // For 45 degrees the placeholder becomes "45"; a text without one is returned unchanged.
  if (at != std::string::npos) result.replace(at, placeholder.size(), jsNumberToString(degrees));
  return result;
}

}  // namespace velmo
