#pragma once

#include <filesystem>
#include <string>

#include "engine/storage/MemoryKeyValueStore.h"

namespace game {

// The saved-values store kept in one JSON file of the data folder, until the engine's SQLite
// store is wired in its place. Values live in memory; Save() writes the whole file (beside it
// first, then moved over it, so a crash never leaves half a file). A damaged file is reported,
// set aside as "<file>.damaged" and the store starts empty.
class FileKeyValueStore : public engine::MemoryKeyValueStore {
 public:
  explicit FileKeyValueStore(std::filesystem::path file);

  // Reads the file when it exists. Returns false when it was damaged (see Problem()).
  bool Open();
  void Save() override;

  const std::filesystem::path& File() const { return file_; }
  const std::string& Problem() const { return problem_; }

 private:
  std::filesystem::path file_;
  std::string problem_;
};

}  // namespace game
