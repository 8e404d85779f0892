/*
 * Prefixes each message and sends it to the installed sink, or to stderr when there is none. The
 * sink and the set of keys already warned about are shared by the whole process.
 */
#include "frontend/platform/Log.h"

#include <cstdio>
#include <set>

namespace frontend {

namespace {
Log::Sink& CurrentSink() {
  // A function-local static is built on first use, so logging also works during other globals'
  // initialisation.
  static Log::Sink sink;
  return sink;
}
// The transparent comparator lets a string_view be looked up without building a string.
std::set<std::string, std::less<>>& SeenKeys() {
  static std::set<std::string, std::less<>> keys;
  return keys;
}
void Emit(std::string_view prefix, std::string_view message) {
  std::string line = "railguard: ";
  line += prefix;
  line += message;
  if (const Log::Sink& sink = CurrentSink()) {
    sink(line);
    return;
  }
  std::fprintf(stderr, "%s\n", line.c_str());
}
}  // namespace

void Log::Info(std::string_view message) { Emit("", message); }

void Log::Warn(std::string_view message) { Emit("warning: ", message); }

void Log::WarnOnce(std::string_view key, std::string_view message) {
  auto& seen = SeenKeys();
  if (seen.find(key) != seen.end()) return;
  seen.emplace(key);
  Warn(message);
}

void Log::ResetOnce() { SeenKeys().clear(); }

Log::Sink Log::SetSink(Sink sink) {
  Sink previous = std::move(CurrentSink());
  CurrentSink() = std::move(sink);
  return previous;
}

}  // namespace frontend
