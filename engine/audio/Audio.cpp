/*
 * Keeps one process-wide pointer to the current backend, with a shared silent backend used while
 * it is null.
 */
#include "engine/audio/AudioBackend.h"
#include "engine/audio/NullAudioBackend.h"

namespace engine {

namespace {
AudioBackend*& Current() {
  static AudioBackend* current = nullptr;
  return current;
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

ScopedAudioBackend::ScopedAudioBackend(AudioBackend& backend) : previous_(Current()) { Current() = &backend; }
// Puts back the raw pointer, null included, so nested scopes must end in reverse order.
ScopedAudioBackend::~ScopedAudioBackend() { Current() = previous_; }

}  // namespace engine
