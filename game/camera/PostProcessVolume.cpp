/*
 * Holds effect settings in a list searched by kind; adding and reading both go through TryGet, so
 * Add never creates a second setting of a kind.
 */
#include "game/camera/PostProcessVolume.h"

namespace game {

PostEffectSetting& PostProcessVolume::Add(PostEffectKind kind) {
  // An existing setting comes back with its active flag and intensity untouched, so adding twice
  // resets nothing.
  if (PostEffectSetting* existing = TryGet(kind)) return *existing;
  effects.push_back(PostEffectSetting{kind, true, 0.0f});
  return effects.back();
}

PostEffectSetting* PostProcessVolume::TryGet(PostEffectKind kind) {
  for (PostEffectSetting& e : effects) {
    if (e.kind == kind) return &e;
  }
  return nullptr;
}

const PostEffectSetting* PostProcessVolume::TryGet(PostEffectKind kind) const {
  for (const PostEffectSetting& e : effects) {
    if (e.kind == kind) return &e;
  }
  return nullptr;
}

float PostProcessVolume::Intensity(PostEffectKind kind) const {
  const PostEffectSetting* e = TryGet(kind);
  return e && e->active ? e->intensity : 0.0f;
}

}  // namespace game
