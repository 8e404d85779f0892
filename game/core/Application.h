#pragma once

#include <filesystem>

namespace game {

// Application-wide settings that the platform layer provides.
class Application {
 public:
  // The user's data folder (saves, analytics). Empty until the application sets it.
  static const std::filesystem::path& persistentDataPath();
  static void SetPersistentDataPath(std::filesystem::path path);
};

}  // namespace game
