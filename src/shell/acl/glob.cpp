#include "shell/acl/glob.h"

#include <vector>

namespace velmo::shell {

namespace {

class Matcher {
 public:
  Matcher(std::string_view p, std::string_view s, GlobOptions o)
      : p_(p), s_(s), o_(o), memo_((p.size() + 1) * (s.size() + 1), kUnknown) {}

  bool match(size_t pi, size_t si) {
    char& slot = memo_[pi * (s_.size() + 1) + si];
    if (slot == kUnknown) slot = compute(pi, si) ? kYes : kNo;
    return slot == kYes;
  }

 private:
  static constexpr char kUnknown = 0, kYes = 1, kNo = 2;

  bool nameStart(size_t si) const { return si == 0 || s_[si - 1] == '/'; }
  // A wildcard may not take the dot that opens a name when the literal-dot rule is on.
  bool hiddenDot(size_t si) const { return o_.literalLeadingDot && s_[si] == '.' && nameStart(si); }

  bool compute(size_t pi, size_t si) {
    if (pi == p_.size()) return si == s_.size();
    char c = p_[pi];
    if (c == '*' && pi + 1 < p_.size() && p_[pi + 1] == '*' && (pi == 0 || p_[pi - 1] == '/') &&
        (pi + 2 == p_.size() || p_[pi + 2] == '/')) {
      if (pi + 2 == p_.size()) {  // trailing "**": everything below
        for (size_t k = si; k < s_.size(); ++k)
          if (hiddenDot(k)) return false;
        return true;
      }
      // "**/": zero folders, or any run of folders ending at a separator.
      if (match(pi + 3, si)) return true;
      for (size_t k = si; k < s_.size(); ++k) {
        if (hiddenDot(k)) return false;
        if (s_[k] == '/' && match(pi + 3, k + 1)) return true;
      }
      return false;
    }
    if (c == '*') {
      for (size_t k = si;; ++k) {
        if (match(pi + 1, k)) return true;
        if (k == s_.size() || s_[k] == '/' || hiddenDot(k)) return false;
      }
    }
    if (si == s_.size()) return false;
    if (c == '?') return s_[si] != '/' && !hiddenDot(si) && match(pi + 1, si + 1);
    if (c == '\\' && pi + 1 < p_.size()) return p_[pi + 1] == s_[si] && match(pi + 2, si + 1);
    return c == s_[si] && match(pi + 1, si + 1);
  }

  std::string_view p_, s_;
  GlobOptions o_;
  std::vector<char> memo_;
};

}  // namespace

bool globMatch(std::string_view pattern, std::string_view text, GlobOptions options) {
  return Matcher(pattern, text, options).match(0, 0);
}

std::string globEscape(std::string_view literal) {
  std::string out;
  for (char c : literal) {
    if (c == '*' || c == '?' || c == '\\' || c == '[' || c == ']') out += '\\';
    out += c;
  }
  return out;
}

}  // namespace velmo::shell
