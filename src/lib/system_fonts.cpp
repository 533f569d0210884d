#include "lib/system_fonts.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <memory>
#include <stdexcept>

#include "shell/ownership.h"

namespace velmo::lib {

void sortFamilyNames(std::vector<std::string>& names) {
  // std::string compares as unsigned bytes through char_traits, which is code-point order for UTF-8.
  std::stable_sort(names.begin(), names.end());
}

std::vector<std::string> systemFontFamilies() {
  PangoFontMap* map = pango_cairo_font_map_get_default();
  if (!map) throw std::runtime_error("failed to access source");
  PangoFontFamily** list = nullptr;
  int count = 0;
  pango_font_map_list_families(map, &list, &count);
  // The array is ours, the families in it are the font map's.
  std::unique_ptr<PangoFontFamily*[], shell::GFree> families(list);
  std::vector<std::string> names;
  names.reserve(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) names.emplace_back(pango_font_family_get_name(families[i]));
  sortFamilyNames(names);
  return names;
}

}  // namespace velmo::lib
