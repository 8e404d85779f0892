/*
 * Opens content files below one folder and screens the names that content itself supplies. Such a
 * name passes a check of its text, then a check of where the resolved path lies, and only then is
 * the file read. A refused name yields an unloaded document that still carries its display name
 * and diagnostics.
 */
#include "engine/content/ContentFolder.h"

#include <algorithm>
#include <system_error>
#include <utility>

namespace engine::content {

namespace fs = std::filesystem;

namespace {

std::string Quoted(std::string_view s) {
  std::string q(1, '"');
  q.append(ContentDiagnostics::Excerpt(s));
  q.push_back('"');
  return q;
}

// Whether `inner` is `outer` or below it; both canonical.
bool Within(const fs::path& outer, const fs::path& inner) {
  // Compares whole path components, not characters: "/data/content2/a" is not within
  // "/data/content", though the text begins the same.
  auto o = outer.begin();
  auto i = inner.begin();
  for (; o != outer.end(); ++o, ++i) {
    if (i == inner.end() || *o != *i) return false;
  }
  return true;
}

}  // namespace

ContentFolder::ContentFolder(fs::path dir, std::string displayName)
    : dir_(std::move(dir)), displayName_(std::move(displayName)) {}

std::string ContentFolder::DisplayName(std::string_view relative) const {
  return displayName_ + "/" + std::string(relative);
}

ContentDocument ContentFolder::Load(std::string_view relative, ContentDiagnostics& diagnostics) const {
  return ContentDocument::Load((dir_ / relative).string(), diagnostics, DisplayName(relative));
}

std::string ContentFolder::CheckName(std::string_view name) {
  if (name.empty()) return "must name a file";
  if (name.find('\0') != std::string_view::npos) return "must not hold a NUL character";
  if (name.find('\\') != std::string_view::npos) return "must use \"/\" between folders, not \"\\\"";
  if (name.front() == '/') return "must be a name relative to the content folder, not an absolute path";
  std::size_t start = 0;
  // The bound includes the end of the name so that a trailing slash is caught: "a/" gives the
  // parts "a" and "", and the empty one is refused.
  while (start <= name.size()) {
    const std::size_t slash = std::min(name.find('/', start), name.size());
    const std::string_view part = name.substr(start, slash - start);
    if (part == "..") return "must stay inside the content folder (no \"..\")";
    if (part.empty() || part == ".") return "must not hold an empty or \".\" folder";
    start = slash + 1;
  }
  return {};
}

ContentDocument ContentFolder::LoadNamed(std::string_view subfolder, const Field& name) const {
  ContentDiagnostics& diagnostics = name.Diagnostics();
  const std::string text = name.String();
  const std::string relative = subfolder.empty() ? text : std::string(subfolder) + "/" + text;
  const std::string display = DisplayName(relative);
  ContentDocument none;
  *none.name_ = display;
  none.diag_ = &diagnostics;
  // Reading the string above has already reported a missing or wrongly typed value, so nothing is
  // added here.
  if (!name.IsString()) return none;
  if (const std::string problem = CheckName(text); !problem.empty()) {
    name.Error(Quoted(text) + ": " + problem);
    return none;
  }
  const std::string namedAt = name.File() + (name.Path().empty() ? "" : ": " + name.Path());
  const fs::path file = dir_ / relative;
  // A link inside the folder may lead out of it: what counts is where the file really is.
  std::error_code ec;
  const fs::path real = fs::canonical(file, ec);
  // A path that cannot be resolved, such as a missing file, goes on to the load below, which
  // reports it together with the place that named it.
  if (!ec) {
    std::error_code dirEc;
    // The folder is resolved too, because it may itself be reached through a link and the two
    // paths would then not compare.
    const fs::path realDir = fs::canonical(dir_, dirEc);
    if (!dirEc && !Within(realDir, real)) {
      name.Error(Quoted(text) + ": leads outside the content folder (through a symbolic link)");
      return none;
    }
  }
  return ContentDocument::LoadFile(file.string(), diagnostics, display, namedAt);
}

}  // namespace engine::content
