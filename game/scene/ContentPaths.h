#pragma once

#include <filesystem>

namespace game {

// Folder of the game's JSON content: $RAILGUARD_CONTENT when set, else the source tree's.
std::filesystem::path DefaultContentDir();

}  // namespace game
