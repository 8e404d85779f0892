#pragma once

#include <cstddef>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

// Files of the data and content folders met the careful way: a FIFO, device or socket in the
// place of a file is never opened in a way that blocks or reads forever, a symbolic link in the
// data folder is never written through, and no read takes more than a stated number of bytes.
class SafeFile {
 public:
  enum class Kind { kMissing, kRegular, kLink, kFolder, kFifo, kDevice, kSocket, kUnknown };

  // What `path` itself is; a link is reported as a link, not followed.
  static Kind Inspect(const std::filesystem::path& path);
  // "a symbolic link", "a FIFO", ... for messages.
  static const char* Describe(Kind kind);

  // Reads the whole of `path` (links followed) into `out` when it is a regular file of at most
  // `maxBytes`. Anything else is refused without blocking, and `error` says why ("is a FIFO, not
  // a regular file", "is larger than 16 MiB"). Returns whether `out` holds the file.
  static bool ReadRegular(const std::filesystem::path& path, std::size_t maxBytes, std::string& out,
                          std::string& error);

  // Opens `path` for reading and appending, creating it when missing, and only when it is a
  // regular file reached without a link. Returns the descriptor (close it with ::close), or -1
  // with `error` set; `kind` says what was found in the way (kRegular when the failure was of
  // another sort).
  static int OpenAppend(const std::filesystem::path& path, Kind& kind, std::string& error);

  // Moves `file` (the name itself: a link is moved, never what it points at) to
  // `file` + `tag` + "-N" for the first N whose names are all free, never replacing anything.
  // Each companion suffix ("-wal") present beside `file` moves with it to the same N.
  // Returns the new path, or empty with `error` set.
  static std::filesystem::path SetAside(const std::filesystem::path& file, std::string_view tag,
                                        std::initializer_list<const char*> companions, std::string& error);

  // Renames `from` to `to` unless `to` exists; returns 0 or an errno value (EEXIST when taken).
  static int RenameNoReplace(const std::filesystem::path& from, const std::filesystem::path& to);

  // A byte count for messages: "512 bytes", "16 MiB".
  static std::string Bytes(std::size_t n);
};

}  // namespace engine
