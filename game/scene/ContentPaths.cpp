/*
 * Picks the content folder; a variable set to an empty string counts as unset.
 */
#include "game/scene/ContentPaths.h"

#include <cstdlib>

namespace game {

std::filesystem::path DefaultContentDir() {
  if (const char* env = std::getenv("RAILGUARD_CONTENT"); env && *env) return env;
  return RAILGUARD_CONTENT_DIR;
}

}  // namespace game
