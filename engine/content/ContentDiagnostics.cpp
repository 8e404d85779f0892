#include "engine/content/ContentDiagnostics.h"

namespace engine::content {

namespace {

// The longest prefix of `text` of at most `n` bytes that does not end inside a UTF-8 sequence.
std::size_t Cut(std::string_view text, std::size_t n) {
  if (n >= text.size()) return text.size();
  while (n > 0 && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80) --n;
  return n;
}

// Shortens every run between double quotes that is longer than the echo limit, then the whole.
std::string Bounded(std::string text) {
  if (text.size() > ContentDiagnostics::kEchoLimit + 2) {
    std::string out;
    std::size_t i = 0;
    while (i < text.size()) {
      const std::size_t open = text.find('"', i);
      if (open == std::string::npos) break;
      const std::size_t close = text.find('"', open + 1);
      if (close == std::string::npos) break;
      out.append(text, i, open + 1 - i);
      out += ContentDiagnostics::Excerpt(std::string_view(text).substr(open + 1, close - open - 1));
      out.push_back('"');
      i = close + 1;
    }
    if (i < text.size()) out.append(text, i, std::string::npos);
    text = std::move(out);
  }
  if (text.size() > ContentDiagnostics::kMessageLimit)
    text = ContentDiagnostics::Excerpt(text, ContentDiagnostics::kMessageLimit);
  return text;
}

}  // namespace

std::string ContentIssue::ToString() const {
  std::string s = file;
  if (!path.empty()) s += ": " + path;
  s += ": " + message;
  return s;
}

std::string ContentDiagnostics::Excerpt(std::string_view text, std::size_t limit) {
  if (text.size() <= limit) return std::string(text);
  std::string out(text.substr(0, Cut(text, limit)));
  out += "... (" + std::to_string(text.size()) + " bytes)";
  return out;
}

void ContentDiagnostics::Error(std::string file, std::string path, std::string message) {
  file = Bounded(std::move(file));
  path = Bounded(std::move(path));
  message = Bounded(std::move(message));
  if (issues_.size() >= kMaxIssues) {
    ++dropped_;
    return;
  }
  // The same problem reached twice (several fields read through one bad parent) is one issue.
  std::string key = file;
  key.push_back('\0');
  key += path;
  key.push_back('\0');
  key += message;
  if (!seen_.insert(std::move(key)).second) return;
  issues_.push_back({std::move(file), std::move(path), std::move(message)});
}

std::string ContentDiagnostics::Report() const {
  std::string out;
  for (const ContentIssue& i : issues_) out += i.ToString() + "\n";
  if (dropped_ > 0) out += "... and " + std::to_string(dropped_) + " more problem(s)\n";
  return out;
}

}  // namespace engine::content
