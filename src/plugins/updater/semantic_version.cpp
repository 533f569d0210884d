/*
 * Parses version text into three numbers and a list of pre-release identifiers, and ranks two such
 * values. The parser peels the text from the right, first build metadata, then the pre-release,
 * then the numeric core, and gives up at the first malformed part. The comparison relies on what
 * the parser has enforced, above all that numeric identifiers carry no leading zeros.
 */
#include "plugins/updater/semantic_version.h"

namespace velmo::updater {

namespace {

// Empty text is not a number, which is how "1..3" fails in its middle part.
bool isDigits(std::string_view s) {
  if (s.empty()) return false;
  for (char c : s)
    if (c < '0' || c > '9') return false;
  return true;
}

bool isIdentifierChar(char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '-';
}

// A numeric part: digits without a leading zero, small enough to hold.
std::optional<unsigned long long> numericPart(std::string_view s) {
  // Eighteen digits reach at most 999999999999999999, well inside 64 bits, so the loop below
  // cannot overflow. "0" passes, "01" does not.
  if (!isDigits(s) || (s.size() > 1 && s[0] == '0') || s.size() > 18) return std::nullopt;
  unsigned long long value = 0;
  for (char c : s) value = value * 10 + static_cast<unsigned>(c - '0');
  return value;
}

// Empty parts are kept, so "a..b" gives three and empty text gives one; callers must refuse them.
// The parts are views into `s` and must not outlive its characters.
std::vector<std::string_view> split(std::string_view s, char separator) {
  std::vector<std::string_view> parts;
  size_t start = 0;
  while (true) {
    size_t end = s.find(separator, start);
    parts.push_back(s.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
    if (end == std::string_view::npos) return parts;
    start = end + 1;
  }
}

}  // namespace

std::optional<SemanticVersion> parseSemanticVersion(std::string_view text) {
  if (!text.empty() && (text[0] == 'v' || text[0] == 'V')) text.remove_prefix(1);
  if (text.empty() || text.size() > 256) return std::nullopt;
  // Build metadata: checked for shape, then ignored.
  if (size_t plus = text.find('+'); plus != std::string_view::npos) {
    for (auto id : split(text.substr(plus + 1), '.')) {
      if (id.empty()) return std::nullopt;
      for (char c : id)
        if (!isIdentifierChar(c)) return std::nullopt;
    }
    // Cut off before the dash is searched, since metadata may hold dashes: "1.2.3+build-7" is a
    // release, not a pre-release.
    text = text.substr(0, plus);
  }
  std::string_view core = text;
  std::string_view pre;
  // Only the first dash separates; later ones belong to an identifier, so "1.0.0-x-y" has the
  // single identifier "x-y".
  if (size_t dash = text.find('-'); dash != std::string_view::npos) {
    core = text.substr(0, dash);
    pre = text.substr(dash + 1);
    // "1.2.3-" must fail here, because an empty `pre` further down means a plain release.
    if (pre.empty()) return std::nullopt;
  }
  auto numbers = split(core, '.');
  if (numbers.size() != 3) return std::nullopt;
  SemanticVersion v;
  unsigned long long* fields[] = {&v.major, &v.minor, &v.patch};
  for (size_t i = 0; i < 3; ++i) {
    auto n = numericPart(numbers[i]);
    if (!n) return std::nullopt;
    *fields[i] = *n;
  }
  if (!pre.empty()) {
    for (auto id : split(pre, '.')) {
      if (id.empty()) return std::nullopt;
      for (char c : id)
        if (!isIdentifierChar(c)) return std::nullopt;
      // Numeric identifiers have no size limit of their own and stay text, but a leading zero
      // would break the length comparison in comparePrecedence.
      if (isDigits(id) && id.size() > 1 && id[0] == '0') return std::nullopt;
      v.prerelease.emplace_back(id);
    }
  }
  return v;
}

int comparePrecedence(const SemanticVersion& a, const SemanticVersion& b) {
  auto cmp = [](unsigned long long x, unsigned long long y) { return x < y ? -1 : (x > y ? 1 : 0); };
  if (int c = cmp(a.major, b.major)) return c;
  if (int c = cmp(a.minor, b.minor)) return c;
  if (int c = cmp(a.patch, b.patch)) return c;
  // A release outranks any of its pre-releases.
  if (a.prerelease.empty() || b.prerelease.empty())
    return a.prerelease.empty() == b.prerelease.empty() ? 0 : (a.prerelease.empty() ? 1 : -1);
  for (size_t i = 0; i < a.prerelease.size() && i < b.prerelease.size(); ++i) {
    const std::string& x = a.prerelease[i];
    const std::string& y = b.prerelease[i];
    bool xNum = isDigits(x), yNum = isDigits(y);
    if (xNum && yNum) {
      // Without leading zeros the longer number is the larger: "9" against "10" is decided by
      // length 1 against 2. This also ranks numbers too long for an integer type.
      if (x.size() != y.size()) return x.size() < y.size() ? -1 : 1;
      if (int c = x.compare(y)) return c < 0 ? -1 : 1;
    } else if (xNum != yNum) {
      return xNum ? -1 : 1;  // numeric identifiers rank below alphanumeric ones
    } else if (int c = x.compare(y)) {
      // Plain character order, so upper case ranks below lower case: "RC" comes before "beta".
      return c < 0 ? -1 : 1;
    }
  }
  // All shared identifiers are equal here, so the longer list wins: "beta" ranks below "beta.1".
  return cmp(a.prerelease.size(), b.prerelease.size());
}

// Build metadata and a leading "v" were not stored, so "v1.2.3-beta.2+build.7" comes back as
// "1.2.3-beta.2".
std::string SemanticVersion::text() const {
  std::string s = std::to_string(major) + "." + std::to_string(minor) + "." + std::to_string(patch);
  for (size_t i = 0; i < prerelease.size(); ++i) s += (i == 0 ? "-" : ".") + prerelease[i];
  return s;
}

}  // namespace velmo::updater
