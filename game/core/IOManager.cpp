/*
 * Stores each asset as one file of enveloped JSON in a single folder. Save, Load and Delete all
 * begin with Resolve, which checks the name and yields either the path or a logged refusal. Save
 * turns the asset into JSON and then into envelope bytes; Load goes the other way and touches the
 * asset only once both decoding and parsing have succeeded.
 */
#include "game/core/IOManager.h"

#include <fstream>
#include <iterator>
#include <system_error>

#include "game/core/Application.h"
#include "game/core/ISerializedAsset.h"
#include "game/core/Log.h"
#include "game/core/SaveEnvelope.h"

namespace game {

namespace fs = std::filesystem;

namespace {

IOManager::Result Refuse(std::string_view operation, std::string_view saveName, std::string why) {
  IOManager::Result r;
  r.error = std::string(operation) + " \"" + std::string(saveName) + "\" refused: " + why;
  LogError(r.error);
  return r;
}

IOManager::Result Ok() {
  IOManager::Result r;
  r.ok = true;
  return r;
}

// The file of a checked save name, or a refusal.
bool Resolve(std::string_view operation, std::string_view saveName, fs::path& file, IOManager::Result& refusal) {
  std::string why = IOManager::CheckSaveName(saveName);
  // With an empty data path, Folder would be the relative path "Scriptables", which depends on the
  // working directory.
  if (why.empty() && Application::persistentDataPath().empty()) why = "no data folder is set";
  if (!why.empty()) {
    refusal = Refuse(operation, saveName, why);
    return false;
  }
  file = IOManager::Folder() / fs::path(std::string(saveName));
  std::error_code ec;
  // symlink_status looks at the link itself, where status would follow it to its target. A file
  // that does not exist yet passes, so a first save works.
  if (fs::is_symlink(fs::symlink_status(file, ec))) {
    refusal = Refuse(operation, saveName, "the file is a symbolic link");
    return false;
  }
  return true;
}

}  // namespace

fs::path IOManager::Folder() { return Application::persistentDataPath() / kFolderName; }

std::string IOManager::CheckSaveName(std::string_view saveName) {
  if (saveName.empty()) return "the save name is empty";
  // System calls take null-terminated paths, so the name would be cut at the null and reach a
  // different file from the one checked.
  if (saveName.find('\0') != std::string_view::npos) return "the save name contains a null character";
  const fs::path asPath{std::string(saveName)};
  // The root-name test matters on Windows, where "C:x" is relative to a drive's current folder and
  // holds no separator.
  if (asPath.is_absolute() || asPath.has_root_directory() || asPath.has_root_name())
    return "the save name is an absolute path";
  // Both separators are refused on every platform, although a backslash is an ordinary character
  // on POSIX systems.
  if (saveName.find('/') != std::string_view::npos || saveName.find('\\') != std::string_view::npos)
    return "the save name contains a path separator";
  if (saveName.find("..") != std::string_view::npos) return "the save name contains \"..\"";
  if (saveName == ".") return "the save name is not a file name";
  return {};
}

IOManager::Result IOManager::Save(std::string_view saveName, const ISerializedAsset& asset) const {
  fs::path file;
  Result refusal;
  if (!Resolve("save", saveName, file, refusal)) return refusal;
  std::error_code ec;
  // The error code is not read here: without the folder the temporary file cannot be opened, and
  // that is reported below.
  fs::create_directories(Folder(), ec);
  const std::vector<std::uint8_t> bytes = SaveEnvelope::Encode(asset.ToJson().dump());
  // Written beside the file and moved over it, so a failed write never leaves half a file.
  const fs::path temp = file.string() + ".tmp";
  {
    // The inner block ends before the rename, so the stream is flushed and closed by the time the
    // file is moved.
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // A failed open leaves the stream in a failed state too, so this one test covers opening and
    // writing.
    if (!out) {
      Result r;
      r.error = "save \"" + std::string(saveName) + "\" failed: cannot write " + temp.string();
      LogError(r.error);
      return r;
    }
  }
  fs::rename(temp, file, ec);
  if (ec) {
    fs::remove(temp, ec);
    Result r;
    r.error = "save \"" + std::string(saveName) + "\" failed: cannot replace " + file.string();
    LogError(r.error);
    return r;
  }
  return Ok();
}

IOManager::Result IOManager::Load(std::string_view saveName, ISerializedAsset& asset) const {
  fs::path file;
  Result refusal;
  if (!Resolve("load", saveName, file, refusal)) return refusal;
  std::error_code ec;
  fs::create_directories(Folder(), ec);
  // Anything but a regular file, a directory for example, counts as no save.
  if (!fs::is_regular_file(file, ec)) return Ok();
  std::ifstream in(file, std::ios::binary);
  const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::string why;
  const std::optional<std::string> text = SaveEnvelope::Decode(bytes, &why);
  Result r;
  if (!text) {
    r.error = "load \"" + std::string(saveName) + "\": damaged file " + file.string() + ": " + why;
    LogError(r.error);
    return r;
  }
  // The last argument turns exceptions off, so malformed text comes back as a discarded value.
  nlohmann::json json = nlohmann::json::parse(*text, nullptr, false);
  if (json.is_discarded() || !json.is_object()) {
    r.error = "load \"" + std::string(saveName) + "\": damaged file " + file.string() + ": the text is not a JSON object";
    LogError(r.error);
    return r;
  }
  asset.OverwriteFromJson(json);
  return Ok();
}

IOManager::Result IOManager::Delete(std::string_view saveName) const {
  fs::path file;
  Result refusal;
  if (!Resolve("delete", saveName, file, refusal)) return refusal;
  std::error_code ec;
  if (fs::is_regular_file(file, ec)) fs::remove(file, ec);
  return Ok();
}

}  // namespace game
