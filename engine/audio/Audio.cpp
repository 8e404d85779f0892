/*
 * Keeps the current backend pointer and the mute flag in function-local statics, created on first
 * use, so other static initialisers can call in at any time.
 */
#include "engine/audio/AudioBackend.h"
#include "engine/audio/NullAudioBackend.h"

namespace engine {

namespace {
AudioBackend*& Current() {
  static AudioBackend* current = nullptr;
  return current;
}
bool& MutedFlag() {
  static bool muted = false;
  return muted;
}
NullAudioBackend& StandIn() {
  static NullAudioBackend standIn;
  return standIn;
}
}  // namespace

AudioBackend& Audio::Backend() {
  AudioBackend* b = Current();
  return b ? *b : StandIn();
}

void Audio::Use(AudioBackend* backend) { Current() = backend; }

void Audio::SetMuted(bool muted) { MutedFlag() = muted; }
bool Audio::Muted() { return MutedFlag(); }

// The old pointer is saved before it is replaced, so nested scopes must end in reverse order.
ScopedAudioBackend::ScopedAudioBackend(AudioBackend& backend) : previous_(Current()) { Current() = &backend; }
ScopedAudioBackend::~ScopedAudioBackend() { Current() = previous_; }

}  // namespace engine
