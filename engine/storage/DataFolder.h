#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

// The user's data folder, where the saved values (and anything else the game keeps between
// sessions) live. Found by the first rule that applies:
//   1. an explicit folder (the application's --data-dir), relative to the working folder;
//   2. $XDG_DATA_HOME/railguard, when XDG_DATA_HOME is an absolute path (the XDG rule);
//   3. $HOME/.local/share/railguard.
// The folder is created (with its parents) when missing. Failures are one line for the log that
// names the folder; the game can then run without saved values.
//
//   DataFolder data = DataFolder::Resolve(args.dataDir);
//   if (!data.Ok()) log(data.Error());
//   SqliteKeyValueStore prefs(data.File(SqliteKeyValueStore::kDefaultFileName), log);
class DataFolder {
 public:
  enum class Source { kNone, kOverride, kXdgDataHome, kHome };

  // From the process environment.
  static DataFolder Resolve(std::string_view overridePath = {});
  // From the given values (null or empty counts as unset); for tests and tools.
  static DataFolder Resolve(std::string_view overridePath, const char* xdgDataHome, const char* home);

  bool Ok() const { return ok_; }
  // The folder (absolute); set even when it could not be created, empty when none was found.
  const std::filesystem::path& Path() const { return path_; }
  Source From() const { return source_; }
  // Why the folder can't be used; empty when Ok().
  const std::string& Error() const { return error_; }
  // A file inside the folder.
  std::filesystem::path File(std::string_view name) const { return path_ / name; }

 private:
  std::filesystem::path path_;
  Source source_ = Source::kNone;
  std::string error_;
  bool ok_ = false;
};

}  // namespace engine
