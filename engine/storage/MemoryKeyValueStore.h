#pragma once

#include <map>
#include <string>
#include <variant>

#include "engine/storage/KeyValueStore.h"

namespace engine {

// A KeyValueStore held entirely in memory. Save() is a no-op apart from counting, so tests can
// check when the game flushes.
class MemoryKeyValueStore : public KeyValueStore {
 public:
  using Value = std::variant<int, float, std::string>;

  int GetInt(std::string_view key, int fallback = 0) const override;
  float GetFloat(std::string_view key, float fallback = 0.0f) const override;
  std::string GetString(std::string_view key, std::string_view fallback = {}) const override;
  void SetInt(std::string_view key, int value) override;
  void SetFloat(std::string_view key, float value) override;
  void SetString(std::string_view key, std::string_view value) override;
  bool HasKey(std::string_view key) const override;
  ValueType TypeOf(std::string_view key) const override;
  std::vector<std::string> Keys() const override;
  void DeleteKey(std::string_view key) override;
  void DeleteAll() override;
  void Save() override { ++saveCount_; }

  int SaveCount() const { return saveCount_; }
  const std::map<std::string, Value, std::less<>>& Values() const { return values_; }

 protected:
  std::map<std::string, Value, std::less<>> values_;
  int saveCount_ = 0;
};

}  // namespace engine
