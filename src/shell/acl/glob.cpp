#include "shell/acl/glob.h"

#include <vector>

namespace velmo::shell {

namespace {

// A set-of-states simulation over the pattern: memory grows with the pattern only, time with
// pattern × text, and nothing recurses, whatever the length of the text.
class Matcher {
 public:
  Matcher(std::string_view p, std::string_view s, GlobOptions o) : p_(p), s_(s), o_(o) {
    // States 0..n are "at pattern index i"; n+1+i is "inside the folder run of the `**/` at i".
    size_t count = 2 * (p_.size() + 1);
    current_.assign(count, false);
    next_.assign(count, false);
  }

  bool run() {
    add(current_, 0);
    for (size_t si = 0; si < s_.size(); ++si) {
      std::fill(next_.begin(), next_.end(), false);
      bool any = false;
      for (size_t state = 0; state < current_.size(); ++state)
        if (current_[state]) any |= step(state, si);
      if (!any) return false;
      current_.swap(next_);
    }
    return current_[p_.size()];
  }

 private:
  size_t inRun(size_t pi) const { return p_.size() + 1 + pi; }
  bool nameStart(size_t si) const { return si == 0 || s_[si - 1] == '/'; }
  // A wildcard may not take the dot that opens a name when the literal-dot rule is on.
  bool hiddenDot(size_t si) const { return o_.literalLeadingDot && s_[si] == '.' && nameStart(si); }
  bool doubleStar(size_t pi) const {
    return p_[pi] == '*' && pi + 1 < p_.size() && p_[pi + 1] == '*' && (pi == 0 || p_[pi - 1] == '/') &&
           (pi + 2 == p_.size() || p_[pi + 2] == '/');
  }

  // Adds pattern state `pi` with every state reachable from it without taking a character.
  void add(std::vector<bool>& set, size_t pi) {
    while (pi <= p_.size() && !set[pi]) {
      set[pi] = true;
      if (pi == p_.size()) return;
      if (doubleStar(pi)) {
        pi += pi + 2 == p_.size() ? 2 : 3;  // trailing "**" may take nothing; "**/" zero folders
      } else if (p_[pi] == '*') {
        pi += 1;
      } else {
        return;
      }
    }
  }

  // Takes text character `si` from `state`; true when any state survives.
  bool step(size_t state, size_t si) {
    char c = s_[si];
    if (state > p_.size()) {  // inside a "**/" run: any name characters, a separator ends a folder
      size_t pi = state - p_.size() - 1;
      if (hiddenDot(si)) return false;
      if (c == '/')
        add(next_, pi);
      else
        next_[state] = true;
      return true;
    }
    size_t pi = state;
    if (pi == p_.size()) return false;
    char pc = p_[pi];
    if (doubleStar(pi)) {
      if (hiddenDot(si)) return false;
      // A trailing "**" takes everything below; "**/" ends a folder at a separator.
      if (pi + 2 == p_.size() || c == '/')
        add(next_, pi);
      else
        next_[inRun(pi)] = true;
      return true;
    }
    if (pc == '*') {
      if (c == '/' || hiddenDot(si)) return false;
      add(next_, pi);
      return true;
    }
    size_t to = pi + 1;
    bool taken;
    if (pc == '?') {
      taken = c != '/' && !hiddenDot(si);
    } else if (pc == '\\' && pi + 1 < p_.size()) {
      taken = p_[pi + 1] == c;
      to = pi + 2;
    } else {
      taken = pc == c;
    }
    if (taken) add(next_, to);
    return taken;
  }

  std::string_view p_, s_;
  GlobOptions o_;
  std::vector<bool> current_, next_;
};

}  // namespace

bool globMatch(std::string_view pattern, std::string_view text, GlobOptions options) {
  return Matcher(pattern, text, options).run();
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
