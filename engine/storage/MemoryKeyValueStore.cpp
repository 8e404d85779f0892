/*
 * Holds saved values in a sorted map of variants and converts them on reading. A getter that finds
 * a value it cannot convert returns the fallback and notes the key with a reason. The setters and
 * deletions pass through Protect before touching the map, which copies a noted value to the
 * set-aside list and clears the note.
 */
#include "engine/storage/MemoryKeyValueStore.h"

#include <cmath>
#include <iostream>
#include <limits>
#include <sstream>

namespace engine {

namespace {
constexpr std::size_t kEchoLimit = 40;
}  // namespace

MemoryKeyValueStore::MemoryKeyValueStore(Reporter reporter) : reporter_(std::move(reporter)) {}

std::optional<int> MemoryKeyValueStore::AsInt(const Value& v) {
  if (const int* i = std::get_if<int>(&v)) return *i;
  // A whole number saved as a float means that number.
  if (const float* f = std::get_if<float>(&v)) {
    // Double holds both int limits exactly, where float would round the upper one up to
    // 2147483648. That value is therefore rejected here instead of overflowing the cast.
    const double d = *f;
    if (std::isfinite(d) && d == std::floor(d) && d >= std::numeric_limits<int>::min() &&
        d <= std::numeric_limits<int>::max())
      return static_cast<int>(d);
  }
  return std::nullopt;
}

// Large integers may round on the way: 16777217 reads as 16777216.
std::optional<float> MemoryKeyValueStore::AsFloat(const Value& v) {
  if (const float* f = std::get_if<float>(&v)) {
    if (std::isfinite(*f)) return *f;
    return std::nullopt;
  }
  // An integer saved where a float is expected is that number.
  if (const int* i = std::get_if<int>(&v)) return static_cast<float>(*i);
  return std::nullopt;
}

std::string MemoryKeyValueStore::Describe(const Value& v) {
  if (const int* i = std::get_if<int>(&v)) return "the integer " + std::to_string(*i);
  if (const float* f = std::get_if<float>(&v)) {
    std::ostringstream s;
    s << "the number " << *f;
    return s.str();
  }
  const std::string& s = std::get<std::string>(v);
  // The limit counts bytes, so a 41-byte string shows its first 40 followed by dots.
  std::string shown = s.size() <= kEchoLimit ? s : s.substr(0, kEchoLimit) + "...";
  for (char& c : shown) {
    // Control characters such as newlines would break up the message. The cast keeps bytes from
    // 0x80 up from comparing as negative and being replaced too.
    if (static_cast<unsigned char>(c) < 0x20) c = '?';
  }
  return "the string \"" + shown + "\"";
}

// The note in unreadable_ doubles as the "already reported" mark, so a key is reported again only
// after Protect has cleared it. The map is mutable because the const getters end up here.
void MemoryKeyValueStore::Unreadable(std::string_view key, const Value& value, const char* wanted) const {
  if (unreadable_.find(key) != unreadable_.end()) return;
  std::string reason = "is " + Describe(value) + ", not " + wanted;
  std::string shownKey(key.substr(0, kEchoLimit));
  const std::string message = "saved values: \"" + shownKey + "\" " + reason +
                              "; the default is used, and the stored value is kept aside before it is written over";
  unreadable_.emplace(std::string(key), std::move(reason));
  if (reporter_) {
    reporter_(message);
  } else {
    std::cerr << message << '\n';
  }
}

// Acts only on keys a getter has failed to read, and must run before values_ changes, since it
// copies the old value from there.
void MemoryKeyValueStore::Protect(std::string_view key) {
  auto bad = unreadable_.find(key);
  if (bad == unreadable_.end()) return;
  auto it = values_.find(key);
  if (it != values_.end()) setAside_.push_back({it->first, it->second, bad->second});
  // DeleteAll passes a view of this very entry's key, so `key` must not be used after the erase.
  unreadable_.erase(bad);
}

int MemoryKeyValueStore::GetInt(std::string_view key, int fallback) const {
  auto it = values_.find(key);
  if (it == values_.end()) return fallback;
  if (const auto v = AsInt(it->second)) return *v;
  Unreadable(key, it->second, "a whole number");
  return fallback;
}

float MemoryKeyValueStore::GetFloat(std::string_view key, float fallback) const {
  auto it = values_.find(key);
  if (it == values_.end()) return fallback;
  if (const auto v = AsFloat(it->second)) return *v;
  Unreadable(key, it->second, "a finite number");
  return fallback;
}

// Numbers are not turned into text: a stored 5 gives the fallback and is noted as unreadable.
std::string MemoryKeyValueStore::GetString(std::string_view key, std::string_view fallback) const {
  auto it = values_.find(key);
  if (it == values_.end()) return std::string(fallback);
  if (const std::string* v = std::get_if<std::string>(&it->second)) return *v;
  Unreadable(key, it->second, "a string");
  return std::string(fallback);
}

void MemoryKeyValueStore::SetInt(std::string_view key, int value) {
  Protect(key);
  values_.insert_or_assign(std::string(key), value);
}
void MemoryKeyValueStore::SetFloat(std::string_view key, float value) {
  Protect(key);
  values_.insert_or_assign(std::string(key), value);
}
void MemoryKeyValueStore::SetString(std::string_view key, std::string_view value) {
  Protect(key);
  values_.insert_or_assign(std::string(key), std::string(value));
}

std::vector<std::string> MemoryKeyValueStore::Keys() const {
  std::vector<std::string> keys;
  keys.reserve(values_.size());
  for (const auto& entry : values_) keys.push_back(entry.first);
  return keys;
}

bool MemoryKeyValueStore::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

// Tells the stored type, not what can be read: 3.0 is Float even though GetInt accepts it.
KeyValueStore::ValueType MemoryKeyValueStore::TypeOf(std::string_view key) const {
  auto it = values_.find(key);
  if (it == values_.end()) return ValueType::None;
  if (std::holds_alternative<int>(it->second)) return ValueType::Int;
  if (std::holds_alternative<float>(it->second)) return ValueType::Float;
  return ValueType::String;
}

void MemoryKeyValueStore::DeleteKey(std::string_view key) {
  auto it = values_.find(key);
  if (it == values_.end()) return;
  Protect(key);
  // The iterator is still valid because Protect erases from unreadable_ only.
  values_.erase(it);
}

// Each Protect call removes the entry it was given, so the loop ends once every noted value is set
// aside.
void MemoryKeyValueStore::DeleteAll() {
  while (!unreadable_.empty()) Protect(unreadable_.begin()->first);
  values_.clear();
}

}  // namespace engine
