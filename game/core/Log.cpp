/*
 * Sends errors to the newest capture, or to standard error when there is none. Captures nest: each
 * one restores its predecessor when destroyed, so they must end in reverse order of creation.
 */
#include "game/core/Log.h"

#include <cstdio>

namespace game {

namespace {
LogCapture*& CurrentCapture() {
  static LogCapture* current = nullptr;
  return current;
}
}  // namespace

void LogError(std::string_view message) {
  if (LogCapture* capture = CurrentCapture()) {
    capture->messages_.emplace_back(message);
    return;
  }
  // The explicit length is needed because a string_view need not be null-terminated.
  std::fprintf(stderr, "error: %.*s\n", static_cast<int>(message.size()), message.data());
}

LogCapture::LogCapture() : previous_(CurrentCapture()) { CurrentCapture() = this; }
LogCapture::~LogCapture() { CurrentCapture() = previous_; }

}  // namespace game
