/*
 * Loads typed values from a JSON file into the inherited in-memory map and writes them back. The
 * file has three sections, ints, floats and strings, and the section tells Open which type to
 * restore. Reading is all or nothing: one unusable entry makes the whole file count as damaged.
 */
#include "game/services/FileKeyValueStore.h"

#include <fstream>
#include <iterator>
#include <limits>
#include <system_error>

#include <nlohmann/json.hpp>

#include "game/core/Log.h"

namespace game {

namespace fs = std::filesystem;

FileKeyValueStore::FileKeyValueStore(fs::path file) : file_(std::move(file)) {}

bool FileKeyValueStore::Open() {
  values_.clear();
  problem_.clear();
  std::error_code ec;
  // No file yet, as on a first run, is a valid empty store and not damage.
  if (!fs::exists(file_, ec)) return true;
  std::ifstream in(file_, std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // With exceptions switched off, malformed text yields a discarded value, which then fails the
  // object test.
  const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
  bool ok = json.is_object();
  if (ok) {
    auto read = [&](const char* section, auto put) {
      auto it = json.find(section);
      // A section that is absent is accepted as empty; one that is present but not an object is
      // damage.
      if (it == json.end()) return;
      if (!it->is_object()) {
        ok = false;
        return;
      }
      // Calling put before testing ok keeps reading after a bad entry, while the && makes a single
      // failure stick.
      for (auto& [key, value] : it->items()) ok = put(key, value) && ok;
    };
    read("ints", [&](const std::string& k, const nlohmann::json& v) {
      // The range is tested before narrowing to int: 3000000000 is above 2147483647 and is refused
      // instead of being cut down.
      if (!v.is_number_integer() || v.get<long long>() < std::numeric_limits<int>::min() ||
          v.get<long long>() > std::numeric_limits<int>::max())
        return false;
      values_[k] = v.get<int>();
      return true;
    });
    read("floats", [&](const std::string& k, const nlohmann::json& v) {
      if (!v.is_number()) return false;
      values_[k] = v.get<float>();
      return true;
    });
    read("strings", [&](const std::string& k, const nlohmann::json& v) {
      if (!v.is_string()) return false;
      values_[k] = v.get<std::string>();
      return true;
    });
  }
  if (ok) return true;
  // Drops the entries that were read before the bad one was found.
  values_.clear();
  const fs::path aside = file_.string() + ".damaged";
  fs::rename(file_, aside, ec);
  problem_ = "saved values " + file_.string() + " are damaged; set aside as " + aside.string() + ", starting afresh";
  LogError(problem_);
  return false;
}

void FileKeyValueStore::Save() {
  engine::MemoryKeyValueStore::Save();
  // Starting as objects makes an empty section come out as {}; a default null would be taken for
  // damage by Open.
  nlohmann::json ints = nlohmann::json::object(), floats = nlohmann::json::object(),
                 strings = nlohmann::json::object();
  for (const auto& [key, value] : values_) {
    if (const int* i = std::get_if<int>(&value)) ints[key] = *i;
    else if (const float* f = std::get_if<float>(&value)) floats[key] = static_cast<double>(*f);
    else strings[key] = std::get<std::string>(value);
  }
  const nlohmann::json json = {{"ints", ints}, {"floats", floats}, {"strings", strings}};
  std::error_code ec;
  if (file_.has_parent_path()) fs::create_directories(file_.parent_path(), ec);
  const fs::path temp = file_.string() + ".tmp";
  {
    // The inner block closes the stream, and so flushes it, before the file is renamed.
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out << json.dump(2) << '\n';
    if (!out) {
      LogError("saved values: cannot write " + temp.string());
      return;
    }
  }
  // The old file stays in place until this rename, so a failed write above leaves it untouched.
  fs::rename(temp, file_, ec);
  if (ec) LogError("saved values: cannot replace " + file_.string());
}

}  // namespace game
