#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace frontend {

// One-line diagnostics of the front end ("railguard: audio: ..."), written to stderr. Devices that
// fail report once and the game goes on; tests swap the sink to read what was said.
class Log {
 public:
  using Sink = std::function<void(std::string_view line)>;

  static void Info(std::string_view message);
  static void Warn(std::string_view message);
  // Says `message` only the first time `key` is seen in this process (or since ResetOnce).
  static void WarnOnce(std::string_view key, std::string_view message);
  static void ResetOnce();

  // Replaces where lines go; an empty sink goes back to stderr. Returns the previous sink.
  static Sink SetSink(Sink sink);
};

// Installs a sink for the lifetime of this object.
class ScopedLogSink {
 public:
  explicit ScopedLogSink(Log::Sink sink) : previous_(Log::SetSink(std::move(sink))) {}
  ~ScopedLogSink() { Log::SetSink(std::move(previous_)); }
  ScopedLogSink(const ScopedLogSink&) = delete;
  ScopedLogSink& operator=(const ScopedLogSink&) = delete;

 private:
  Log::Sink previous_;
};

}  // namespace frontend
