#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace engine::content {

// One problem in a content file, located by file and field path:
//   content/enemies.json: Enemies[3].enemyProperties.moveSpeed: expected a number
struct ContentIssue {
  std::string file;
  std::string path;  // empty for whole-file problems (missing file, syntax error)
  std::string message;

  std::string ToString() const;
};

// Collects every problem found while loading, so one run reports them all. An issue identical to
// one already collected (same file, path and message) is not added again. Past kMaxIssues only
// the number of further problems is kept: a file with a million bad entries reports in time.
//
// Messages echo what the content holds, and content can hold anything: a quoted run longer than
// kEchoLimit is cut to its start, and no path or message is kept longer than kMessageLimit, so a
// 20 MB string is never printed whole.
class ContentDiagnostics {
 public:
  static constexpr std::size_t kEchoLimit = 64;
  static constexpr std::size_t kMessageLimit = 1024;
  static constexpr std::size_t kMaxIssues = 1000;

  void Error(std::string file, std::string path, std::string message);
  const std::vector<ContentIssue>& Issues() const { return issues_; }
  bool Ok() const { return Count() == 0; }
  // Every problem reported, those past kMaxIssues included.
  std::size_t Count() const { return issues_.size() + dropped_; }
  // Every issue on its own line, then how many more there were.
  std::string Report() const;
  void Clear() {
    issues_.clear();
    seen_.clear();
    dropped_ = 0;
  }

  // `text` when it is at most `limit` bytes; else its first bytes (never half a UTF-8
  // character) and "... (N bytes)".
  static std::string Excerpt(std::string_view text, std::size_t limit = kEchoLimit);

 private:
  std::vector<ContentIssue> issues_;
  std::unordered_set<std::string> seen_;  // file, path and message of each issue kept
  std::size_t dropped_ = 0;
};

}  // namespace engine::content
