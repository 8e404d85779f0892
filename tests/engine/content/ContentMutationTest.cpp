// A bounded, seeded mutation run over the content reader: every shipped content file, mutated
// as an adversary would, is parsed and every value read with every reader. Nothing may throw,
// crash or hang, and every problem must come as a bounded, located message.
//
// RAILGUARD_MUTATION_CASES=N runs N cases instead of the default (for a longer search).
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/content/ContentDiagnostics.h"
#include "engine/content/Field.h"
#include "tests/support/Mutator.h"

namespace fs = std::filesystem;
using engine::content::ContentDiagnostics;
using engine::content::ContentDocument;
using engine::content::Field;

namespace {

int Cases(int byDefault) {
  const char* n = std::getenv("RAILGUARD_MUTATION_CASES");
  return n && std::atoi(n) > 0 ? std::atoi(n) : byDefault;
}

std::vector<std::string> ShippedFiles() {
  std::vector<std::string> out;
  for (const auto& e : fs::recursive_directory_iterator(fs::path(RAILGUARD_SOURCE_DIR) / "content")) {
    if (e.is_regular_file() && e.path().extension() == ".json") {
      std::ifstream in(e.path(), std::ios::binary);
      std::ostringstream ss;
      ss << in.rdbuf();
      out.push_back(ss.str());
    }
  }
  return out;
}

enum class Kind { kA, kB, kC };
constexpr std::array<std::string_view, 3> kKindNames{"A", "B", "C"};

// Reads every value under `f` with every reader a loader might use.
void ReadEverything(const Field& f) {
  if (f.IsObject()) {
    for (const auto& [key, child] : f.Members()) ReadEverything(child);
    f["missing"].Int();
    return;
  }
  if (f.IsArray()) {
    for (const Field& item : f.Items(true)) ReadEverything(item);
    f[f.Size()].Float();
  }
  f.Int();
  f.Float();
  f.Double();
  f.Bool();
  f.String();
  f.Vec2();
  f.Vec3();
  f.Color();
  f.Enum(kKindNames, Kind::kA);
  f.AtLeast(0.0);
  f.Positive();
}

}  // namespace

TEST(ContentMutation, NoMutatedFileCrashesTheReader) {
  const std::vector<std::string> files = ShippedFiles();
  ASSERT_FALSE(files.empty());
  const int cases = Cases(1000);
  int refused = 0;
  for (int seed = 1; seed <= cases; ++seed) {
    testsupport::Mutator mutator(static_cast<std::uint64_t>(seed));
    const std::string& original = files[mutator.Next(files.size())];
    const std::string text = mutator.Mutate(original);
    ContentDiagnostics diag;
    const ContentDocument doc = ContentDocument::Parse(text, "content/mutated.json", diag);
    ReadEverything(doc.Root());
    if (!doc.Loaded()) {
      ++refused;
      ASSERT_EQ(diag.Count(), 1u) << "seed " << seed << ": " << diag.Report();
    }
    for (const auto& issue : diag.Issues()) {
      ASSERT_LE(issue.message.size(), ContentDiagnostics::kMessageLimit + 32) << "seed " << seed;
      ASSERT_LE(issue.path.size(), ContentDiagnostics::kMessageLimit + 32) << "seed " << seed;
    }
  }
  // The run must exercise both sides: documents refused whole and documents read value by value.
  EXPECT_GT(refused, cases / 10);
  EXPECT_LT(refused, cases);
  RecordProperty("cases", cases);
}
