#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "game/core/SelfRegisteringInstance.h"

namespace game {

class ISerializedAsset;

// A file store for data assets under the user's data folder + "/Scriptables". Each asset is one
// file named by its save name, holding the asset's JSON in the binary envelope.
//
// A save name must be a plain file name: an empty name, an absolute path, a name with a path
// separator or "..", and a file that is a symbolic link are refused, so nothing outside the
// folder is ever read, written or deleted. Refusals and damaged files are logged and returned.
class IOManager : public SelfRegisteringInstance<IOManager> {
 public:
  struct Result {
    bool ok = false;
    std::string error;  // why nothing was done (empty on success)
    explicit operator bool() const { return ok; }
  };

  static constexpr const char* kFolderName = "Scriptables";

  // Writes the asset's JSON (creating the folder when missing).
  Result Save(std::string_view saveName, const ISerializedAsset& asset) const;
  // Overwrites the asset's fields from its file; a missing file leaves the asset unchanged (and
  // is a success). A damaged file changes nothing and is reported.
  Result Load(std::string_view saveName, ISerializedAsset& asset) const;
  // Deletes the file when it exists.
  Result Delete(std::string_view saveName) const;

  // The folder, "<data folder>/Scriptables".
  static std::filesystem::path Folder();
  // Why `saveName` is refused, or empty when it is a plain file name.
  static std::string CheckSaveName(std::string_view saveName);
};

}  // namespace game
