/*
 * Picks one candidate folder, makes its path absolute and tidy, creates it if missing and checks
 * that it can be written to. Each failure fills error_ and returns early, so ok_ is set only after
 * the last check. A candidate that fails is not replaced by the next rule's folder.
 */
#include "engine/storage/DataFolder.h"

#include <cstdlib>
#include <system_error>

#include <unistd.h>

namespace engine {

namespace fs = std::filesystem;

namespace {
bool Set(const char* v) { return v != nullptr && *v != '\0'; }
std::string Quoted(const fs::path& p) {
  // Appended piece by piece: g++ 12 at -O3 warns falsely (-Wrestrict) on "\"" + s + "\"".
  std::string q(1, '"');
  q.append(p.string());
  q.push_back('"');
  return q;
}
}  // namespace

DataFolder DataFolder::Resolve(std::string_view overridePath) {
  return Resolve(overridePath, std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
}

DataFolder DataFolder::Resolve(std::string_view overridePath, const char* xdgDataHome, const char* home) {
  DataFolder f;
  if (!overridePath.empty()) {
    f.path_ = fs::path(overridePath);
    f.source_ = Source::kOverride;
  } else if (Set(xdgDataHome) && fs::path(xdgDataHome).is_absolute()) {
    f.path_ = fs::path(xdgDataHome) / "railguard";
    f.source_ = Source::kXdgDataHome;
  } else if (Set(home)) {
    f.path_ = fs::path(home) / ".local" / "share" / "railguard";
    f.source_ = Source::kHome;
  } else {
    f.error_ = "data folder: neither XDG_DATA_HOME nor HOME is set; pass --data-dir to choose one";
    return f;
  }

  std::error_code ec;
  if (f.path_.is_relative()) {
    fs::path absolute = fs::absolute(f.path_, ec);
    if (!ec) f.path_ = absolute;
  }
  f.path_ = f.path_.lexically_normal();
  // A trailing slash leaves an empty last part: "/data/game/" becomes "/data/game", while "/"
  // stays "/" because the root is its own parent.
  if (f.path_.has_filename() == false && f.path_.has_parent_path()) f.path_ = f.path_.parent_path();

  const fs::file_status st = fs::status(f.path_, ec);
  if (fs::exists(st)) {
    if (!fs::is_directory(st)) {
      f.error_ = "data folder: " + Quoted(f.path_) + " exists but is not a folder";
      return f;
    }
  } else {
    fs::create_directories(f.path_, ec);
    // Asks the disk again, since create_directories reports an existing folder through its return
    // value and not as an error.
    if (ec || !fs::is_directory(f.path_)) {
      f.error_ = "data folder: cannot create " + Quoted(f.path_) + ": " + (ec ? ec.message() : "unknown error");
      return f;
    }
  }
  // Creating files in a folder takes both write and search permission.
  if (::access(f.path_.c_str(), W_OK | X_OK) != 0) {
    f.error_ = "data folder: " + Quoted(f.path_) + " is not writable";
    return f;
  }
  f.ok_ = true;
  return f;
}

}  // namespace engine
