// libFuzzer target: any bytes as a content file, parsed and read with every reader.
//   build/fuzz/fuzz/fuzz_content -max_total_time=60 corpus/ content/ content/levels content/ui
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/content/ContentDiagnostics.h"
#include "engine/content/Field.h"

namespace {

using engine::content::Field;

enum class Kind { kA, kB };
constexpr std::array<std::string_view, 2> kNames{"A", "B"};

void ReadEverything(const Field& f) {
  if (f.IsObject()) {
    for (const auto& [key, child] : f.Members()) ReadEverything(child);
  } else if (f.IsArray()) {
    for (const Field& item : f.Items(true)) ReadEverything(item);
  }
  // Every reader runs on every value whatever its type, so mismatches such as Int() on an object
  // are exercised too; the results are dropped because only crashes and the traps below count.
  f.Int();
  f.Float();
  f.Bool();
  f.String();
  f.Vec3();
  f.Color();
  f.Enum(kNames, Kind::kA);
  f.Positive();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  engine::content::ContentDiagnostics diag;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto doc = engine::content::ContentDocument::Parse(text, "content/fuzz.json", diag);
  ReadEverything(doc.Root());
  // The count is taken after the root was read, so a document that failed to load must carry
  // exactly one issue and reading it must add none.
  if (!doc.Loaded() && diag.Count() != 1) __builtin_trap();
  for (const auto& issue : diag.Issues()) {
    // However long the input, a message may pass kMessageLimit by 32 characters at most.
    if (issue.message.size() > engine::content::ContentDiagnostics::kMessageLimit + 32) __builtin_trap();
  }
  return 0;
}
