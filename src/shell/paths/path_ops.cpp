/*
 * Treats paths as text, splitting them at slashes and rebuilding them from the names that remain.
 * The split drops empty pieces, so the functions that rebuild a path put the leading slash back
 * themselves. Asking for a parent, name or extension that is not there throws CommandError.
 */
#include "shell/paths/path_ops.h"

#include <climits>

#include "shell/invocation.h"

namespace velmo::shell::paths {

namespace {

std::vector<std::string> names(const std::string& path) {
  std::vector<std::string> out;
  size_t start = 0;
  while (start <= path.size()) {
    size_t end = path.find('/', start);
    if (end == std::string::npos) end = path.size();
    if (end > start) out.push_back(path.substr(start, end - start));
    start = end + 1;
  }
  return out;
}

// The last name after "." components are dropped, as the path's last component.
std::string lastName(const std::string& path) {
  auto parts = names(path);
  while (!parts.empty() && parts.back() == ".") parts.pop_back();
  // A trailing ".." names no entry of its own, so "a/.." has no last name, while "a/b/." gives
  // "b".
  if (parts.empty() || parts.back() == "..") return {};
  return parts.back();
}

}  // namespace

bool isAbsolute(const std::string& path) { return !path.empty() && path[0] == '/'; }

std::string join(const std::vector<std::string>& parts) {
  std::string out;
  for (const auto& part : parts) {
    if (part.empty()) continue;
    if (isAbsolute(part) || out.empty()) {
      out = part;
    } else {
      // The check keeps a part that already ends in a slash from getting a second one: "/" and "a"
      // give "/a".
      if (out.back() != '/') out += '/';
      out += part;
    }
  }
  return out;
}

std::string normalize(const std::string& path) {
  bool absolute = isAbsolute(path);
  std::vector<std::string> kept;
  for (auto& name : names(path)) {
    if (name == ".") continue;
    if (name == "..") {
      // A ".." cancels the name before it but not an earlier "..", which a relative path has to
      // keep: "a/../../b" becomes "../b". In an absolute path the surplus is dropped, so "/../b"
      // becomes "/b".
      if (!kept.empty() && kept.back() != "..") {
        kept.pop_back();
      } else if (!absolute) {
        kept.push_back(name);
      }
      continue;
    }
    kept.push_back(name);
  }
  std::string out = absolute ? "/" : "";
  for (size_t i = 0; i < kept.size(); ++i) {
    if (i) out += '/';
    out += kept[i];
  }
  // An empty path, or a relative one that cancels out such as "a/..", becomes ".".
  if (out.empty()) out.push_back('.');
  return out;
}

std::string dirname(const std::string& path) {
  auto parts = names(path);
  while (!parts.empty() && parts.back() == ".") parts.pop_back();
  if (parts.empty()) throw CommandError("path does not have a parent");
  // Here ".." counts as an ordinary name, so "a/.." gives "a". "/a" gives "/", and a lone "a"
  // gives an empty string rather than an error.
  parts.pop_back();
  std::string out = isAbsolute(path) ? "/" : "";
  for (size_t i = 0; i < parts.size(); ++i) {
    if (i) out += '/';
    out += parts[i];
  }
  return out;
}

std::string basename(const std::string& path) {
  std::string name = lastName(path);
  if (name.empty()) throw CommandError("path does not have a basename");
  return name;
}

std::string extname(const std::string& path) {
  std::string name = lastName(path);
  size_t dot = name.rfind('.');
  // "a.tar.gz" gives "gz"; a name ending in a dot, such as "a.", passes this test and gives an
  // empty extension.
  if (name.empty() || dot == std::string::npos || dot == 0)
    throw CommandError("path does not have an extension");
  return name.substr(dot + 1);
}

std::optional<std::string> unusablePathReason(std::string_view path) {
  if (path.find('\0') != std::string_view::npos) return "path contains a NUL byte";
  // PATH_MAX counts the terminating NUL and NAME_MAX does not, hence >= here and > for the names
  // below.
  if (path.size() >= PATH_MAX)
    return "path too long: " + std::to_string(path.size()) + " bytes (the limit is " +
           std::to_string(PATH_MAX - 1) + ")";
  size_t start = 0;
  while (start < path.size()) {
    size_t end = path.find('/', start);
    if (end == std::string_view::npos) end = path.size();
    if (end - start > NAME_MAX)
      return "file name too long: " + std::to_string(end - start) + " bytes (the limit is " +
             std::to_string(NAME_MAX) + ")";
    start = end + 1;
  }
  return std::nullopt;
}

void requireUsablePath(std::string_view path) {
  if (auto reason = unusablePathReason(path)) throw CommandError(*reason);
}

}  // namespace velmo::shell::paths
