#pragma once

#include <string>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/event/Subscription.h"
#include "engine/sequence/Sequence.h"

namespace engine {
class AudioSource;
class Collider;
class ParticleSystem;
class Transform;
}  // namespace engine

namespace game {

// A chest standing in a room. When the character walks into it the game pauses, the lid opens
// and the perk selection opens; the choice closes the chest, completes the room and resumes the
// game. When the selection has nothing to offer the chest does the same without a perk, so the
// game never stays paused waiting for a choice that cannot come.
class PerkChest : public engine::Component {
 public:
  engine::Ref<engine::GameObject> chestLid;
  engine::Ref<engine::ParticleSystem> openEffect;
  engine::Ref<engine::AudioSource> audioSource;  // the chest's own when not set
  std::string openSound;
  float openDelay = 2.0f;  // carried
  float animationDuration = 1.0f;
  std::string playerTag = "Player";
  bool autoClose = false;
  float lidAngle = -90.0f;  // added on the lid's x axis when open

  bool isOpen = false;
  bool isOpening = false;
  glm::vec3 originalRotation{0.0f};
  glm::vec3 targetRotation{0.0f};
  glm::vec3 currentTargetRotation{0.0f};

  void OpenChest();
  void ResetChest();
  void ResetFromScript() { ResetChest(); }

  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

 protected:
  void Awake() override;
  void OnDisable() override;

 private:
  engine::Sequence OpenSequence();
  engine::Sequence TurnLid(glm::vec3 from, glm::vec3 to);
  void Finish();

  engine::SequenceHandle running_;
  engine::Subscription perkSelected_;
  engine::Subscription nothingToOffer_;
};

}  // namespace game
