#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace game {

// The game's error log. The game logs errors only where a missing setting must be told to a
// developer (a single instance read before it exists, a light animator without its lists, a save
// refused); messages go to standard error unless a capture is installed.
void LogError(std::string_view message);

// Collects logged errors for its lifetime instead of printing them (tests, the headless runner).
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<std::string>& Messages() const { return messages_; }
  void Clear() { messages_.clear(); }

 private:
  friend void LogError(std::string_view message);
  std::vector<std::string> messages_;
  LogCapture* previous_;
};

}  // namespace game
