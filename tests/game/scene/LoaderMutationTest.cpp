// A bounded, seeded mutation run over the game's own loaders: one shipped content file at a time
// is mutated as an adversary would, and the whole content is validated as `railguard-sim
// validate` does. Nothing may crash or hang; a refused file must say what is wrong.
//
// RAILGUARD_MUTATION_CASES=N runs N cases instead of the default (for a longer search).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/content/ContentDiagnostics.h"
#include "game/core/Log.h"
#include "game/scene/GameApp.h"
#include "tests/game/GameTestSupport.h"
#include "tests/support/Mutator.h"

namespace fs = std::filesystem;

namespace {
std::string ReadAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}
}  // namespace

TEST(LoaderMutation, NoMutatedContentCrashesValidation) {
  const char* n = std::getenv("RAILGUARD_MUTATION_CASES");
  const int cases = n && std::atoi(n) > 0 ? std::atoi(n) : 20;
  game::LogCapture log;
  gametest::TempFolder temp;
  fs::copy(game::DefaultContentDir(), temp.path(), fs::copy_options::recursive);
  std::vector<fs::path> files;
  for (const auto& e : fs::recursive_directory_iterator(temp.path())) {
    if (e.is_regular_file() && e.path().extension() == ".json") files.push_back(e.path());
  }
  std::sort(files.begin(), files.end());
  ASSERT_FALSE(files.empty());
  int refused = 0;
  for (int seed = 1; seed <= cases; ++seed) {
    testsupport::Mutator mutator(static_cast<std::uint64_t>(seed) * 7919u);
    const fs::path& file = files[mutator.Next(files.size())];
    const std::string original = ReadAll(file);
    std::ofstream(file, std::ios::binary | std::ios::trunc) << mutator.Mutate(original, 3);
    engine::content::ContentDiagnostics diag;
    const bool ok = game::ValidateContent(temp.path(), diag);
    EXPECT_EQ(ok, diag.Ok()) << "seed " << seed;
    refused += !ok;
    std::ofstream(file, std::ios::binary | std::ios::trunc) << original;
  }
  EXPECT_GT(refused, 0);
  RecordProperty("cases", cases);
}
