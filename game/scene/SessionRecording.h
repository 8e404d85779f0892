#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "game/scene/GameSceneBuilder.h"

namespace engine {
class InputRecording;
class KeyValueStore;
}  // namespace engine

namespace game {

// One saved value as the store held it, with its type.
struct SavedValue {
  enum class Type { Int, Float, String };
  std::string key;
  Type type = Type::Int;
  int intValue = 0;
  float floatValue = 0.0f;
  std::string stringValue;

  bool operator==(const SavedValue&) const = default;
};

// Every value of `store`, in key order.
std::vector<SavedValue> SnapshotSavedValues(const engine::KeyValueStore& store);
void RestoreSavedValues(engine::KeyValueStore& store, const std::vector<SavedValue>& values);

// What a recorded session needs to be played again, kept in its recording's meta lines: the
// game's version, the content it ran on, its seed and flow, and the saved values it started
// from (they decide the level, the coins, the talents), so a replay never needs the player's
// own data folder.
struct SessionInfo {
  std::string version;
  std::string content;  // ContentFingerprint of the content folder
  std::uint64_t seed = 1;
  LevelFlow flow = LevelFlow::Track;
  std::vector<SavedValue> savedValues;

  std::vector<std::pair<std::string, std::string>> ToMeta() const;
  // Reads the meta lines of `recording`; nullopt with the reason (the missing or bad meta key).
  static std::optional<SessionInfo> FromRecording(const engine::InputRecording& recording, std::string& error);
};

// This build's version, as recordings state it.
std::string GameVersion();

// A fingerprint of every content file under `dir` (names and bytes), 16 hexadecimal digits:
// equal fingerprints mean the game reads the same content.
std::string ContentFingerprint(const std::filesystem::path& dir);

// Why a session recorded as `recorded` cannot be replayed by this game on content of
// fingerprint `content`: the first difference, named; nullopt when it can.
std::optional<std::string> ReplayMismatch(const SessionInfo& recorded, std::string_view version,
                                          std::string_view content);

}  // namespace game
