#include "engine/content/ContentDiagnostics.h"

namespace engine::content {

std::string ContentIssue::ToString() const {
  std::string s = file;
  if (!path.empty()) s += ": " + path;
  s += ": " + message;
  return s;
}

void ContentDiagnostics::Error(std::string file, std::string path, std::string message) {
  // The same problem reached twice (several fields read through one bad parent) is one issue.
  for (const ContentIssue& i : issues_) {
    if (i.file == file && i.path == path && i.message == message) return;
  }
  issues_.push_back({std::move(file), std::move(path), std::move(message)});
}

std::string ContentDiagnostics::Report() const {
  std::string out;
  for (const ContentIssue& i : issues_) out += i.ToString() + "\n";
  return out;
}

}  // namespace engine::content
