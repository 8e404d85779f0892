#include "game/services/JsonlAnalyticsService.h"

#include <cerrno>

#include <unistd.h>
#include <nlohmann/json.hpp>

#include "engine/storage/SafeFile.h"
#include "game/core/Log.h"

namespace game {

namespace {

std::string Quoted(const std::filesystem::path& p) {
  std::string q(1, '"');
  q.append(p.string());
  q.push_back('"');
  return q;
}

bool WriteAll(int fd, const std::string& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

}  // namespace

JsonlAnalyticsService::JsonlAnalyticsService(std::filesystem::path file, int initDelaySteps)
    : file_(std::move(file)), stepsLeft_(initDelaySteps) {
  if (stepsLeft_ <= 0) initialized_ = true;
  Open();
}

JsonlAnalyticsService::~JsonlAnalyticsService() {
  if (fd_ >= 0) ::close(fd_);
}

void JsonlAnalyticsService::Open() {
  using engine::SafeFile;
  engine::SafeFile::Kind kind = SafeFile::Kind::kRegular;
  std::string error;
  fd_ = SafeFile::OpenAppend(file_, kind, error);
  if (fd_ < 0 && kind != SafeFile::Kind::kRegular) {
    // A link (which could lead anywhere), a FIFO (which would block) or a device in the file's
    // place is moved aside, as a damaged store is, and a fresh file started.
    std::string moveError;
    const std::filesystem::path aside = SafeFile::SetAside(file_, ".not-a-file", {}, moveError);
    if (aside.empty()) {
      LogError("analytics: " + Quoted(file_) + " is " + SafeFile::Describe(kind) + " and could not be set aside (" +
               moveError + "); no analytics are kept this session");
      return;
    }
    LogError("analytics: " + Quoted(file_) + " was " + SafeFile::Describe(kind) +
             ", not a regular file; set aside as " + Quoted(aside));
    fd_ = SafeFile::OpenAppend(file_, kind, error);
  }
  if (fd_ < 0) {
    LogError("analytics: cannot open " + Quoted(file_) + " (" + error + "); no analytics are kept this session");
    writeFailed_ = true;
    return;
  }
  // Reports of earlier sessions stay; numbering goes on after them. Counted a block at a time:
  // the file is never read whole.
  char buffer[1 << 16];
  off_t offset = 0;
  char last = '\n';
  for (;;) {
    const ssize_t n = ::pread(fd_, buffer, sizeof buffer, offset);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    for (ssize_t i = 0; i < n; ++i) previous_ += buffer[i] == '\n';
    last = buffer[n - 1];
    offset += n;
  }
  // A session that died in the middle of a line left it torn: it is ended here, so the next
  // report starts a line of its own (the torn line counts as one line).
  if (last != '\n') {
    ++previous_;
    if (!WriteAll(fd_, "\n")) {
      LogError("analytics: cannot append to " + Quoted(file_));
      writeFailed_ = true;
    }
  }
}

void JsonlAnalyticsService::Tick() {
  if (initialized_) return;
  // With a delay of 3 the counter goes 2, 1, 0, and the third call raises the event.
  if (--stepsLeft_ > 0) return;
  initialized_ = true;
  onInitialized_.Raise();
}

void JsonlAnalyticsService::StartAnalytics() { Append({{"event", "start"}}); }

void JsonlAnalyticsService::ReportLevelStarted(int levelNumber) {
  Append({{"event", "level_started"}, {"level", levelNumber}});
}

void JsonlAnalyticsService::ReportLevelCompleted() { Append({{"event", "level_completed"}}); }

void JsonlAnalyticsService::ReportLevelFailed(const std::string& reason) {
  Append({{"event", "level_failed"}, {"reason", reason}});
}

void JsonlAnalyticsService::Append(nlohmann::json line) {
  if (fd_ < 0) return;
  line["n"] = previous_ + lines_ + 1;
  // One write per line: a line is never left half written by this process.
  if (!WriteAll(fd_, line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n")) {
    // Analytics never stop the game; say it once.
    if (!writeFailed_) LogError("analytics: cannot append to " + Quoted(file_));
    writeFailed_ = true;
    return;
  }
  ++lines_;
}

}  // namespace game
