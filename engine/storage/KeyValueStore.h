#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The device's saved values: a flat map from string keys to 32-bit ints, 32-bit floats and
// strings. Reads are tolerant where the meaning is clear: GetFloat of an int gives that number,
// GetInt of a whole float (3.0) gives it as an int. A missing key gives the default silently; a
// value that cannot be read as asked (a string for GetInt, 2.7 for GetInt, a non-finite float)
// gives the default too, is reported once, and is kept: when it is next written over or
// deleted it is first set aside, never lost in silence.
// Writes are kept in memory until Save() commits them; a value set and never saved is lost
// when the process ends.
class KeyValueStore {
 public:
  enum class ValueType { None, Int, Float, String };

  virtual ~KeyValueStore() = default;

  virtual int GetInt(std::string_view key, int fallback = 0) const = 0;
  virtual float GetFloat(std::string_view key, float fallback = 0.0f) const = 0;
  virtual std::string GetString(std::string_view key, std::string_view fallback = {}) const = 0;
  virtual void SetInt(std::string_view key, int value) = 0;
  virtual void SetFloat(std::string_view key, float value) = 0;
  virtual void SetString(std::string_view key, std::string_view value) = 0;
  virtual bool HasKey(std::string_view key) const = 0;
  // The type of the value a key holds; None when the key is missing.
  virtual ValueType TypeOf(std::string_view key) const = 0;
  // Every key held, in sorted order.
  virtual std::vector<std::string> Keys() const = 0;
  virtual void DeleteKey(std::string_view key) = 0;
  virtual void DeleteAll() = 0;
  // Commits every change since the last save to storage.
  virtual void Save() = 0;
};

// The store the game reads and writes through its static accessors. The application (or a
// test) installs one; until then an in-memory store stands in, so nothing ever reads a null.
class Prefs {
 public:
  static KeyValueStore& Store();
  // Installs `store` (not owned) as the current one; nullptr goes back to the stand-in.
  static void Use(KeyValueStore* store);
};

// Installs a store for the lifetime of this object, then restores the previous one.
class ScopedPrefs {
 public:
  explicit ScopedPrefs(KeyValueStore& store);
  ~ScopedPrefs();
  ScopedPrefs(const ScopedPrefs&) = delete;
  ScopedPrefs& operator=(const ScopedPrefs&) = delete;

 private:
  KeyValueStore* previous_;
};

}  // namespace engine
