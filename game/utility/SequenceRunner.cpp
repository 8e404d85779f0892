/*
 * Finds the current scene's runner or creates one; a runner belonging to another scene is not
 * reused.
 */
#include "game/utility/SequenceRunner.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace game {

SequenceRunner* SequenceRunner::Instance() {
  engine::Scene* scene = engine::Scene::Current();
  if (!scene) return nullptr;
  SequenceRunner* r = instance.Get();
  if (r && &r->scene() == scene) return r;
  engine::GameObject& object = scene->CreateObject(kObjectName);
  return &object.AddComponent<SequenceRunner>();
}

// Instance() only reads this field; it is filled here.
void SequenceRunner::Awake() { instance = this; }

}  // namespace game
