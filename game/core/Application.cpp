/*
 * Keeps the path in a function-local static, built on first use, so it exists whenever either
 * accessor is called.
 */
#include "game/core/Application.h"

namespace game {

namespace {
std::filesystem::path& DataPath() {
  static std::filesystem::path path;
  return path;
}
}  // namespace

const std::filesystem::path& Application::persistentDataPath() { return DataPath(); }
void Application::SetPersistentDataPath(std::filesystem::path path) { DataPath() = std::move(path); }

}  // namespace game
