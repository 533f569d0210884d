#include "script/script_parse_cache.h"

#include <list>
#include <string>
#include <utility>

#include "script/script_reader.h"

namespace velmo {

namespace {

// Enough for every script of a document's shapes to stay read; long sources are rare and read
// each time rather than pinned in memory.
constexpr std::size_t kCachedScripts = 64;
constexpr std::size_t kLargestCachedSource = 64 * 1024;

struct Entry {
  std::string source;
  int maxDepth;
  std::size_t maxMemoryBytes;
  std::shared_ptr<const ScriptParse> parse;
};

std::shared_ptr<const ScriptParse> parse(std::string_view source, const ScriptLimits& limits) {
  auto result = std::make_shared<ScriptParse>(limits);
  result->form = readScript(result->ctx, source);
  return result;
}

}  // namespace

std::shared_ptr<const ScriptParse> parseScriptCached(std::string_view source, const ScriptLimits& limits) {
  if (source.size() > kLargestCachedSource) return parse(source, limits);
  // Never destroyed, like the block pool its heaps return blocks to. Most recent first.
  thread_local std::list<Entry>* entries = new std::list<Entry>();
  for (auto it = entries->begin(); it != entries->end(); ++it) {
    if (it->source == source && it->maxDepth == limits.maxDepth &&
        it->maxMemoryBytes == limits.maxMemoryBytes) {
      entries->splice(entries->begin(), *entries, it);
      return entries->front().parse;
    }
  }
  std::shared_ptr<const ScriptParse> fresh = parse(source, limits);
  entries->push_front(Entry{std::string(source), limits.maxDepth, limits.maxMemoryBytes, fresh});
  if (entries->size() > kCachedScripts) entries->pop_back();
  return fresh;
}

}  // namespace velmo
