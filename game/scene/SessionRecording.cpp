/*
 * Turns the state a session starts from into a recording's meta entries and back, and decides
 * whether a recording may be replayed here. For recording, SnapshotSavedValues fills a SessionInfo
 * and ToMeta encodes it as text; for replay, FromRecording parses that text and RestoreSavedValues
 * puts the values into a store. ContentFingerprint supplies the content string that ReplayMismatch
 * compares with the recorded one. The encoder and the decoder share one text format and must
 * change together.
 */
#include "game/scene/SessionRecording.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <system_error>

#include "engine/input/InputRecording.h"
#include "engine/storage/KeyValueStore.h"

namespace game {

namespace {

// ToMeta writes this prefix and FromRecording selects entries by it. If the two differed, the
// saved values would be skipped without an error.
constexpr std::string_view kSavedPrefix = "saved.";

// Without a precision, to_chars writes the shortest text that reads back as the same float, so
// 0.1f becomes "0.1" and loses nothing on the way. It adds no terminator, hence the end taken from
// r.ptr.
std::string FloatText(float v) {
  char buf[32];
  const auto r = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, r.ptr);
}

// A saved value as one meta value, "<type>:<key length>:<key>=<value>" with i, f or s for the
// type ("i:13:CurrentWeapon=0"): keys may hold any character, so the key's length leads.
std::string EncodeSaved(const SavedValue& v) {
  const char type = v.type == SavedValue::Type::Int ? 'i' : v.type == SavedValue::Type::Float ? 'f' : 's';
  std::string value = v.type == SavedValue::Type::Int     ? std::to_string(v.intValue)
                      : v.type == SavedValue::Type::Float ? FloatText(v.floatValue)
                                                          : v.stringValue;
  return std::string(1, type) + ":" + std::to_string(v.key.size()) + ":" + v.key + "=" + value;
}

// Undoes EncodeSaved. An unknown type letter or a number that does not parse to its last character
// gives nullopt, which FromRecording turns into an error.
std::optional<SavedValue> DecodeSaved(std::string_view text) {
  if (text.size() < 4 || text[1] != ':') return std::nullopt;
  SavedValue v;
  switch (text[0]) {
    case 'i':
      v.type = SavedValue::Type::Int;
      break;
    case 'f':
      v.type = SavedValue::Type::Float;
      break;
    case 's':
      v.type = SavedValue::Type::String;
      break;
    default:
      return std::nullopt;
  }
  // With "i:13:CurrentWeapon=0" this leaves "13:CurrentWeapon=0". The length reads as 13, the
  // digits and their colon are dropped, and text[13] is then the "=" that parts key from value. A
  // key holding "=" or ":" is therefore read whole.
  text.remove_prefix(2);
  std::size_t length = 0;
  const auto r = std::from_chars(text.data(), text.data() + text.size(), length);
  if (r.ec != std::errc() || *r.ptr != ':') return std::nullopt;
  text.remove_prefix(static_cast<std::size_t>(r.ptr - text.data()) + 1);
  if (text.size() < length + 1 || text[length] != '=') return std::nullopt;
  v.key = std::string(text.substr(0, length));
  const std::string_view value = text.substr(length + 1);
  const char* end = value.data() + value.size();
  switch (v.type) {
    case SavedValue::Type::Int: {
      // from_chars stops at the first character it cannot use, so comparing p.ptr with the end is
      // what refuses "12x" instead of reading it as 12.
      const auto p = std::from_chars(value.data(), end, v.intValue);
      if (p.ec != std::errc() || p.ptr != end || value.empty()) return std::nullopt;
      break;
    }
    case SavedValue::Type::Float: {
      const auto p = std::from_chars(value.data(), end, v.floatValue);
      if (p.ec != std::errc() || p.ptr != end || value.empty()) return std::nullopt;
      break;
    }
    case SavedValue::Type::String:
      // Any text is accepted here, an empty one included, because the value is simply all that
      // follows the counted key.
      v.stringValue = std::string(value);
      break;
  }
  return v;
}

}  // namespace

std::vector<SavedValue> SnapshotSavedValues(const engine::KeyValueStore& store) {
  std::vector<SavedValue> out;
  for (const std::string& key : store.Keys()) {
    SavedValue v;
    v.key = key;
    switch (store.TypeOf(key)) {
      case engine::KeyValueStore::ValueType::Int:
        v.type = SavedValue::Type::Int;
        v.intValue = store.GetInt(key);
        break;
      case engine::KeyValueStore::ValueType::Float:
        v.type = SavedValue::Type::Float;
        v.floatValue = store.GetFloat(key);
        break;
      case engine::KeyValueStore::ValueType::String:
        v.type = SavedValue::Type::String;
        v.stringValue = store.GetString(key);
        break;
      case engine::KeyValueStore::ValueType::None:
        // Goes on to the next key, past the push_back below, so a key without a typed value leaves
        // no entry.
        continue;
    }
    out.push_back(std::move(v));
  }
  return out;
}

// Only sets the keys listed in the values: other keys already in the store stay as they are, and
// Save is not called here. To start from exactly the recorded values, pass a store that holds
// nothing else.
void RestoreSavedValues(engine::KeyValueStore& store, const std::vector<SavedValue>& values) {
  for (const SavedValue& v : values) {
    switch (v.type) {
      case SavedValue::Type::Int:
        store.SetInt(v.key, v.intValue);
        break;
      case SavedValue::Type::Float:
        store.SetFloat(v.key, v.floatValue);
        break;
      case SavedValue::Type::String:
        store.SetString(v.key, v.stringValue);
        break;
    }
  }
}

std::vector<std::pair<std::string, std::string>> SessionInfo::ToMeta() const {
  std::vector<std::pair<std::string, std::string>> meta{
      {"version", version},
      {"content", content},
      {"seed", std::to_string(seed)},
      {"flow", flow == LevelFlow::Track ? "track" : "node"},
  };
  // Entries are named "saved.0", "saved.1" and so on, which keeps the meta keys distinct. The
  // number is not read back; the real key is inside the encoded value.
  for (std::size_t i = 0; i < savedValues.size(); ++i) {
    meta.emplace_back(std::string(kSavedPrefix) + std::to_string(i), EncodeSaved(savedValues[i]));
  }
  return meta;
}

std::optional<SessionInfo> SessionInfo::FromRecording(const engine::InputRecording& recording, std::string& error) {
  SessionInfo info;
  // Fetches a required entry and, when it is absent, leaves the message in error. The callers
  // below return at once, so the first missing key is the one reported.
  const auto need = [&](const char* key) -> std::optional<std::string> {
    std::optional<std::string> value = recording.Meta(key);
    if (!value) error = "the recording does not say its " + std::string(key) + " (no \"meta " + key + "=\" line)";
    return value;
  };
  const std::optional<std::string> version = need("version");
  if (!version) return std::nullopt;
  const std::optional<std::string> content = need("content");
  if (!content) return std::nullopt;
  const std::optional<std::string> seed = need("seed");
  if (!seed) return std::nullopt;
  const std::optional<std::string> flow = need("flow");
  if (!flow) return std::nullopt;
  info.version = *version;
  info.content = *content;
  // The seed is unsigned, so "-1" fails to parse, as does a number too large for 64 bits; "12x"
  // parses but is refused because r.ptr stops before the end.
  const auto r = std::from_chars(seed->data(), seed->data() + seed->size(), info.seed);
  if (r.ec != std::errc() || r.ptr != seed->data() + seed->size() || seed->empty()) {
    error = "meta seed: expected a whole number, got \"" + *seed + "\"";
    return std::nullopt;
  }
  const std::optional<LevelFlow> parsed = ParseLevelFlow(*flow);
  if (!parsed) {
    error = "meta flow: expected track or node, got \"" + *flow + "\"";
    return std::nullopt;
  }
  info.flow = *parsed;
  for (const auto& [key, value] : recording.MetaEntries()) {
    // Searching backwards from position 0 can only match at the start, so this is a prefix test.
    if (key.rfind(kSavedPrefix, 0) != 0) continue;
    std::optional<SavedValue> saved = DecodeSaved(value);
    if (!saved) {
      error = "meta " + key + ": expected a saved value \"<i|f|s>:<key length>:<key>=<value>\"";
      return std::nullopt;
    }
    info.savedValues.push_back(std::move(*saved));
  }
  return info;
}

std::string GameVersion() { return RAILGUARD_VERSION; }

std::string ContentFingerprint(const std::filesystem::path& dir) {
  namespace fs = std::filesystem;
  std::vector<fs::path> files;
  std::error_code ec;
  for (fs::recursive_directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    // The link itself is examined rather than its target, so symbolic links are left out of the
    // fingerprint.
    const fs::file_status status = it->symlink_status(ec);
    // Paths are kept relative to dir, so the same content in another folder gives the same
    // fingerprint.
    if (!ec && fs::is_regular_file(status)) files.push_back(fs::relative(it->path(), dir, ec));
  }
  // Directory iteration has no specified order, while the hash depends on order; sorting makes the
  // result repeatable.
  std::sort(files.begin(), files.end());
  std::uint64_t hash = 0xcbf29ce484222325ull;
  const auto mix = [&](const char* data, std::size_t size) {
    for (std::size_t i = 0; i < size; ++i) {
      // Through a signed char, a byte such as 0x80 would be sign-extended and flip the upper bits
      // of the hash as well, giving another result than where char is unsigned.
      hash ^= static_cast<unsigned char>(data[i]);
      hash *= 0x100000001b3ull;
    }
  };
  std::vector<char> buffer(1 << 16);
  for (const fs::path& file : files) {
    // The generic form uses forward slashes on every platform, so names hash alike everywhere.
    const std::string name = file.generic_string();
    mix(name.data(), name.size() + 1);  // with its terminator, so names and bytes never run together
    std::ifstream in(dir / file, std::ios::binary);
    while (in) {
      // The last read usually comes up short and fails the stream, but gcount still tells how many
      // bytes arrived, and those are mixed before the loop ends.
      in.read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
      mix(buffer.data(), static_cast<std::size_t>(in.gcount()));
    }
  }
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
  return text;
}

std::optional<std::string> ReplayMismatch(const SessionInfo& recorded, std::string_view version,
                                          std::string_view content) {
  // The version is compared first, so when both differ only the version is named.
  if (recorded.version != version) {
    return "the recording was made by version " + recorded.version + " of the game, this is version " +
           std::string(version);
  }
  if (recorded.content != content) {
    return "the recording was made with other content (fingerprint " + recorded.content + ", the content here is " +
           std::string(content) + ")";
  }
  return std::nullopt;
}

}  // namespace game
