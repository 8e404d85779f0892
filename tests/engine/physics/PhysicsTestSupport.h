/*
 * Supplies the recording component and the short builders that the physics tests use to set up
 * scenes. A builder creates or extends an object and returns a reference to what it made, so calls
 * can be nested, while the recorder turns callbacks into counters, stored collisions and log text.
 */
#pragma once

#include <functional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/SphereCollider.h"

namespace physics_test {

// Records the physics callbacks it receives as "<id> enter <other>", "<id> exit <other>" and
// "<id> hit <other>" into a shared log.
class Recorder : public engine::Component {
 public:
  // The log is not owned and must outlive the component; with null, events are still counted and
  // stored. An empty id makes the log use the object's name.
  explicit Recorder(std::vector<std::string>* log, std::string id = "") : log_(log), id_(std::move(id)) {}

  std::function<void(engine::Collider&)> onEnter, onExit;
  std::function<void(const engine::Collision&)> onHit;
  // Copies of the collisions, in order of arrival. The colliders they point to must still exist
  // when a test reads them.
  std::vector<engine::Collision> hits;
  int enters = 0, exits = 0;

  void OnTriggerEnter(engine::Collider& other) override {
    ++enters;
    Log("enter", other);
    // Runs after counting and logging, so a handler that switches things off cannot lose the event
    // that triggered it.
    if (onEnter) onEnter(other);
  }
  void OnTriggerExit(engine::Collider& other) override {
    ++exits;
    Log("exit", other);
    if (onExit) onExit(other);
  }
  void OnCollisionEnter(const engine::Collision& c) override {
    hits.push_back(c);
    Log("hit", *c.collider);
    if (onHit) onHit(c);
  }

 private:
  void Log(const char* what, engine::Collider& other) {
    if (log_) log_->push_back((id_.empty() ? gameObject().Name() : id_) + " " + what + " " + other.gameObject().Name());
  }
  std::vector<std::string>* log_;
  std::string id_;
};

// The position is set in world space, and colliders added afterwards start from it.
inline engine::GameObject& MakeObject(engine::Scene& scene, const std::string& name, const glm::vec3& position,
                                      int layer = 0) {
  engine::GameObject& go = scene.CreateObject(name);
  go.transform().SetPosition(position);
  go.SetLayer(layer);
  return go;
}

inline engine::SphereCollider& AddSphere(engine::GameObject& go, float radius, bool trigger = false) {
  auto& c = go.AddComponent<engine::SphereCollider>(radius);
  c.SetTrigger(trigger);
  return c;
}

inline engine::BoxCollider& AddBox(engine::GameObject& go, const glm::vec3& size, bool trigger = false) {
  auto& c = go.AddComponent<engine::BoxCollider>(size);
  c.SetTrigger(trigger);
  return c;
}

// Keeps the order and any duplicates, so tests can check result order by name. The pointers must
// not be null.
inline std::vector<std::string> Names(const std::vector<engine::Collider*>& colliders) {
  std::vector<std::string> out;
  for (engine::Collider* c : colliders) out.push_back(c->gameObject().Name());
  return out;
}

}  // namespace physics_test
