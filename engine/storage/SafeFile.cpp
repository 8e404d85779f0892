/*
 * Classifies, opens, reads and renames paths by what is really there. Two views are used: lstat on
 * a name, which sees a link itself, and fstat on an open descriptor, which stays tied to one file
 * whatever happens to the name. KindOf turns either result into a kind, and Describe turns that
 * into message text. SetAside builds on RenameNoReplace to move a file and its companions to a
 * numbered name. No state is kept between calls.
 */
#include "engine/storage/SafeFile.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {

namespace fs = std::filesystem;

namespace {

SafeFile::Kind KindOf(mode_t mode) {
  if (S_ISREG(mode)) return SafeFile::Kind::kRegular;
  if (S_ISLNK(mode)) return SafeFile::Kind::kLink;
  if (S_ISDIR(mode)) return SafeFile::Kind::kFolder;
  if (S_ISFIFO(mode)) return SafeFile::Kind::kFifo;
  if (S_ISCHR(mode) || S_ISBLK(mode)) return SafeFile::Kind::kDevice;
  if (S_ISSOCK(mode)) return SafeFile::Kind::kSocket;
  return SafeFile::Kind::kUnknown;
}

// A failure other than ENOENT counts as taken, since it does not prove the name free. With lstat,
// a link whose target is gone is taken too.
bool Taken(const fs::path& p) {
  struct stat st {};
  return ::lstat(p.c_str(), &st) == 0 || errno != ENOENT;
}

}  // namespace

SafeFile::Kind SafeFile::Inspect(const fs::path& path) {
  struct stat st {};
  // ENOTDIR means that a parent in the path is no folder, so nothing can be there. Other failures
  // give kUnknown, which is not the same as missing.
  if (::lstat(path.c_str(), &st) != 0) return errno == ENOENT || errno == ENOTDIR ? Kind::kMissing : Kind::kUnknown;
  return KindOf(st.st_mode);
}

const char* SafeFile::Describe(Kind kind) {
  switch (kind) {
    case Kind::kMissing:
      return "missing";
    case Kind::kRegular:
      return "a regular file";
    case Kind::kLink:
      return "a symbolic link";
    case Kind::kFolder:
      return "a folder";
    case Kind::kFifo:
      return "a FIFO";
    case Kind::kDevice:
      return "a device";
    case Kind::kSocket:
      return "a socket";
    case Kind::kUnknown:
      break;
  }
  return "not a regular file";
}

// Whole multiples alone are shortened, so no figure is rounded: 16777216 gives "16 MiB", 1572864
// gives "1536 KiB" and 1500 stays "1500 bytes".
std::string SafeFile::Bytes(std::size_t n) {
  if (n >= (1u << 20) && n % (1u << 20) == 0) return std::to_string(n >> 20) + " MiB";
  if (n >= (1u << 10) && n % (1u << 10) == 0) return std::to_string(n >> 10) + " KiB";
  return std::to_string(n) + (n == 1 ? " byte" : " bytes");
}

bool SafeFile::ReadRegular(const fs::path& path, std::size_t maxBytes, std::string& out, std::string& error) {
  out.clear();
  // Non-blocking, so that a FIFO with no writer does not hold the open; the type is then checked
  // on the descriptor itself, so nothing can be swapped in between.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) {
    error = std::strerror(errno);
    return false;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    error = std::strerror(errno);
    ::close(fd);
    return false;
  }
  if (!S_ISREG(st.st_mode)) {
    error = std::string("is ") + Describe(KindOf(st.st_mode)) + ", not a regular file";
    ::close(fd);
    return false;
  }
  if (st.st_size < 0 || static_cast<std::uint64_t>(st.st_size) > maxBytes) {
    error = "is larger than " + Bytes(maxBytes);
    ::close(fd);
    return false;
  }
  out.reserve(static_cast<std::size_t>(st.st_size));
  char buffer[1 << 16];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0) {
      if (errno == EINTR) continue;
      error = std::strerror(errno);
      ::close(fd);
      // Drops the part already read, so that a failed call leaves `out` empty.
      out.clear();
      return false;
    }
    if (n == 0) break;
    // The file may grow while it is read: the limit holds for what is read, not for its size.
    if (out.size() + static_cast<std::size_t>(n) > maxBytes) {
      error = "is larger than " + Bytes(maxBytes);
      ::close(fd);
      out.clear();
      return false;
    }
    out.append(buffer, static_cast<std::size_t>(n));
  }
  ::close(fd);
  return true;
}

int SafeFile::OpenAppend(const fs::path& path, Kind& kind, std::string& error) {
  kind = Kind::kRegular;
  const int fd =
      ::open(path.c_str(), O_RDWR | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, 0644);
  if (fd < 0) {
    // Saved at once, because the lstat in Inspect may overwrite errno.
    const int err = errno;
    // O_NOFOLLOW fails with ELOOP on a link; a FIFO without a reader fails with ENXIO.
    const Kind found = Inspect(path);
    // kRegular and kMissing do not explain the failure, so `kind` stays kRegular and the message
    // comes from errno, for example when permission is denied.
    if (found != Kind::kRegular && found != Kind::kMissing) kind = found;
    error = kind == Kind::kRegular ? std::strerror(err) : std::string("it is ") + Describe(kind);
    return -1;
  }
  struct stat st {};
  // `st` starts zeroed, so a failed fstat leaves mode 0, which KindOf turns into kUnknown.
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    kind = KindOf(st.st_mode);
    error = std::string("it is ") + Describe(kind);
    ::close(fd);
    return -1;
  }
  // A regular file never blocks; writes should not be cut short as if it could.
  ::fcntl(fd, F_SETFL, O_APPEND);
  return fd;
}

int SafeFile::RenameNoReplace(const fs::path& from, const fs::path& to) {
#if defined(__linux__)
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
  // These two codes say that the flag is not supported here; other errors, EEXIST among them, are
  // final.
  if (errno != EINVAL && errno != ENOSYS) return errno;
  // The file system can't do it atomically: a hard link fails when the target exists.
  if (::link(from.c_str(), to.c_str()) == 0) {
    ::unlink(from.c_str());
    return 0;
  }
  if (errno == EEXIST) return EEXIST;
#endif
  // The last resort looks first, because a plain rename replaces an existing file.
  if (Taken(to)) return EEXIST;
  std::error_code ec;
  fs::rename(from, to, ec);
  return ec ? ec.value() : 0;
}

fs::path SafeFile::SetAside(const fs::path& file, std::string_view tag, std::initializer_list<const char*> companions,
                            std::string& error) {
  for (int n = 1; n < 10000; ++n) {
    fs::path target = file;
    // "prefs.sqlite" with the tag ".damaged" becomes "prefs.sqlite.damaged-1", and its "-wal"
    // becomes "prefs.sqlite.damaged-1-wal". If either name is taken, both move on to 2, which
    // keeps a journal paired with its file.
    target += std::string(tag) + "-" + std::to_string(n);
    bool taken = Taken(target);
    for (const char* c : companions) taken = taken || Taken(fs::path(target.string() + c));
    if (taken) continue;
    const int err = RenameNoReplace(file, target);
    if (err == EEXIST) continue;  // appeared meanwhile: try the next number
    if (err != 0) {
      error = std::strerror(err);
      return {};
    }
    // Companions follow once the file itself has moved, so a failed rename leaves the whole set
    // under its old names.
    for (const char* c : companions) {
      const fs::path companion(file.string() + c);
      if (Inspect(companion) != Kind::kMissing) RenameNoReplace(companion, fs::path(target.string() + c));
    }
    return target;
  }
  error = "no free name left for it";
  return {};
}

}  // namespace engine
