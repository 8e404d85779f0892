/*
 * Holds the one current store pointer and falls back to a lazily built in-memory store while it is
 * null.
 */
#include "engine/storage/KeyValueStore.h"
#include "engine/storage/MemoryKeyValueStore.h"

namespace engine {

namespace {
KeyValueStore*& Current() {
  static KeyValueStore* current = nullptr;
  return current;
}
MemoryKeyValueStore& StandIn() {
  static MemoryKeyValueStore standIn;
  return standIn;
}
}  // namespace

KeyValueStore& Prefs::Store() {
  KeyValueStore* s = Current();
  return s ? *s : StandIn();
}

void Prefs::Use(KeyValueStore* store) { Current() = store; }

// Scopes must nest: each destructor puts back the pointer its constructor found.
ScopedPrefs::ScopedPrefs(KeyValueStore& store) : previous_(Current()) { Current() = &store; }
ScopedPrefs::~ScopedPrefs() { Current() = previous_; }

}  // namespace engine
