#pragma once
// The family names of the installed fonts, for the application's `get_system_fonts`.
#include <string>
#include <vector>

namespace velmo::lib {

// Sorts ascending by bytes (every upper-case ASCII letter before every lower-case one), stably.
// Duplicates are kept.
void sortFamilyNames(std::vector<std::string>& names);

// The font catalogue's family names (fontconfig, one name per family as Pango lists them), sorted.
// Throws std::runtime_error("no font found") when the catalogue cannot be read.
std::vector<std::string> systemFontFamilies();

}  // namespace velmo::lib
