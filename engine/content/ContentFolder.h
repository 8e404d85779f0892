#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "engine/content/Field.h"

namespace engine::content {

// A folder of content files and the rules for file names that content itself gives (a level
// list's entries, a screen list, a catalogue's file): such a name is relative, "/"-separated,
// with no empty, "." or ".." part, no backslash and no NUL, and it must lead to a regular file
// inside the folder (a symbolic link that leads out is refused too). A name that breaks a rule is
// reported where it was read and nothing is opened.
//
//   ContentFolder folder(contentDir);
//   for (Field entry : list["levels"].Items(true)) {
//     ContentDocument level = folder.LoadNamed("levels", entry);
//     if (level.Loaded()) ...
//   }
class ContentFolder {
 public:
  // `displayName` is how messages name the folder ("content").
  explicit ContentFolder(std::filesystem::path dir, std::string displayName = "content");

  const std::filesystem::path& Dir() const { return dir_; }

  // A file of a name fixed by the program ("levels/levels.json").
  ContentDocument Load(std::string_view relative, ContentDiagnostics& diagnostics) const;
  // The file named by the string at `name`, inside `subfolder` ("levels"; empty for the folder
  // itself). Problems with the name are reported at `name`; a file that cannot be read is
  // reported under its own name with where it was named:
  //   content/levels/red_canion.json: cannot open the file (named at content/levels/levels.json: levels[1])
  ContentDocument LoadNamed(std::string_view subfolder, const Field& name) const;
  // How content names the file `relative` of the folder ("content/levels/pine_valley.json").
  std::string DisplayName(std::string_view relative) const;

  // Why `name` is not an acceptable file name from content; empty when it is.
  static std::string CheckName(std::string_view name);

 private:
  std::filesystem::path dir_;
  std::string displayName_;
};

}  // namespace engine::content
