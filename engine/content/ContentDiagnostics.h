#pragma once

#include <string>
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
// one already collected (same file, path and message) is not added again.
class ContentDiagnostics {
 public:
  void Error(std::string file, std::string path, std::string message);
  const std::vector<ContentIssue>& Issues() const { return issues_; }
  bool Ok() const { return issues_.empty(); }
  std::size_t Count() const { return issues_.size(); }
  // Every issue on its own line.
  std::string Report() const;
  void Clear() { issues_.clear(); }

 private:
  std::vector<ContentIssue> issues_;
};

}  // namespace engine::content
