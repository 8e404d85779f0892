#pragma once

#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

namespace game {

// A map that scene and asset data store as two parallel lists. Enumeration follows insertion
// order (overwriting a key keeps its place), which is the order callers rely on, for instance
// the hand-out order of a pool.
template <class K, class V>
class SerializedDictionary {
 public:
  using Entry = std::pair<K, V>;

  std::vector<K> keyData;
  std::vector<V> valueData;

  // After the stored lists were read: the map is rebuilt from them in order; a later duplicate
  // key overwrites an earlier one. Lists of different lengths are read up to the shorter.
  void OnAfterDeserialize() {
    entries_.clear();
    const std::size_t n = std::min(keyData.size(), valueData.size());
    for (std::size_t i = 0; i < n; ++i) (*this)[keyData[i]] = valueData[i];
  }
  // Before the lists are written: they are refilled from the map in its order.
  void OnBeforeSerialize() {
    keyData.clear();
    valueData.clear();
    for (const Entry& e : entries_) {
      keyData.push_back(e.first);
      valueData.push_back(e.second);
    }
  }

  V& operator[](const K& key) {
    if (V* v = Find(key)) return *v;
    entries_.emplace_back(key, V{});
    return entries_.back().second;
  }
  // Adds a new key; false (and nothing changed) when the key is already there.
  bool Add(const K& key, V value) {
    if (Contains(key)) return false;
    entries_.emplace_back(key, std::move(value));
    return true;
  }
  bool Remove(const K& key) {
    auto it = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.first == key; });
    if (it == entries_.end()) return false;
    entries_.erase(it);
    return true;
  }
  V* Find(const K& key) {
    for (Entry& e : entries_) {
      if (e.first == key) return &e.second;
    }
    return nullptr;
  }
  const V* Find(const K& key) const {
    for (const Entry& e : entries_) {
      if (e.first == key) return &e.second;
    }
    return nullptr;
  }
  bool Contains(const K& key) const { return Find(key) != nullptr; }
  std::size_t Count() const { return entries_.size(); }
  bool Empty() const { return entries_.empty(); }
  void Clear() { entries_.clear(); }

  auto begin() { return entries_.begin(); }
  auto end() { return entries_.end(); }
  auto begin() const { return entries_.begin(); }
  auto end() const { return entries_.end(); }

 private:
  std::vector<Entry> entries_;
};

}  // namespace game
