#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "engine/storage/KeyValueStore.h"

namespace engine {

// A KeyValueStore held entirely in memory. Save() is a no-op apart from counting, so tests can
// check when the game flushes.
//
// Reads follow the rules of KeyValueStore: a value that cannot be read as the type asked for is
// reported once and kept; when it is then written over or deleted, it first goes to the values
// set aside (SetAside()), so nothing unreadable is ever silently lost.
class MemoryKeyValueStore : public KeyValueStore {
 public:
  using Value = std::variant<int, float, std::string>;
  using Reporter = std::function<void(const std::string& message)>;

  // A value that could not be read, as it was when it was written over or deleted.
  struct SetAsideValue {
    std::string key;
    Value value;
    std::string reason;  // "is the string \"abc\", not a whole number"
  };

  // Without a reporter, problems go to stderr.
  explicit MemoryKeyValueStore(Reporter reporter = {});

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
  // Every unreadable value written over or deleted so far, oldest first.
  const std::vector<SetAsideValue>& SetAside() const { return setAside_; }
  void SetReporter(Reporter reporter) { reporter_ = std::move(reporter); }

  // The stored value as the type asked for, following the rules of KeyValueStore; none when it
  // can't be read so.
  static std::optional<int> AsInt(const Value& v);
  static std::optional<float> AsFloat(const Value& v);
  // What the value is, for messages: "the string \"abc\"", "the number 2.7".
  static std::string Describe(const Value& v);

 protected:
  std::map<std::string, Value, std::less<>> values_;
  int saveCount_ = 0;

 private:
  // Notes (and reports, the first time) that `key` holds a value that is not `wanted`.
  void Unreadable(std::string_view key, const Value& value, const char* wanted) const;
  // Before `key` is written or deleted: an unreadable value goes aside.
  void Protect(std::string_view key);

  Reporter reporter_;
  // Keys whose value could not be read, with why; cleared when the value goes aside.
  mutable std::map<std::string, std::string, std::less<>> unreadable_;
  std::vector<SetAsideValue> setAside_;
};

}  // namespace engine
