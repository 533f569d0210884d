#pragma once
// The engine's one log sink. Failures the engine recovers from (a shape script that throws, a
// constraint that cannot hold) are reported here instead of propagating. Natively the default
// writes to standard error; the web build's standard error is the developer console.
#include <functional>
#include <string_view>

namespace velmo {

enum class LogLevel { Warning, Error };

using LogSink = std::function<void(LogLevel level, std::string_view line)>;

// Replaces the sink; an empty function restores the default. Returns the previous sink.
LogSink setLogSink(LogSink sink);

void logLine(LogLevel level, std::string_view line);
inline void logError(std::string_view line) { logLine(LogLevel::Error, line); }

}  // namespace velmo
