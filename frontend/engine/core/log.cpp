/*
 * Holds the one sink in a function-local static, so it exists from its first use, even when
 * another static's constructor logs.
 */
#include "core/log.h"

#include <cstdio>
#include <utility>

namespace velmo {
namespace {

void writeToStandardError(LogLevel, std::string_view line) {
  std::fwrite(line.data(), 1, line.size(), stderr);
  std::fputc('\n', stderr);
}

LogSink& currentSink() {
  static LogSink sink = writeToStandardError;
  return sink;
}

}  // namespace

LogSink setLogSink(LogSink sink) {
  LogSink previous = std::move(currentSink());
  // An empty function is replaced here, since calling one would throw std::bad_function_call.
  currentSink() = sink ? std::move(sink) : LogSink(writeToStandardError);
  return previous;
}

void logLine(LogLevel level, std::string_view line) { currentSink()(level, line); }

}  // namespace velmo
