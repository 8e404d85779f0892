/*
 * Hands a touched weapon to the weapons manager, then plays the sound, shakes the camera and
 * closes the room, each only if its own manager exists.
 */
#include "game/player/WeaponSelectionObject.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Tags.h"
#include "game/camera/CameraManager.h"
#include "game/player/WeaponsManager.h"
#include "game/rooms/RoomManager.h"
#include "game/services/SoundManager.h"

namespace game {

void WeaponSelectionObject::OnTriggerEnter(engine::Collider& other) {
  if (!other.gameObject().CompareTag(engine::Tags::kPlayer)) return;
  // The collider may belong to a child of the character, so the search goes up the hierarchy
  // before falling back on the singleton.
  WeaponsManager* weapons = other.gameObject().GetComponentInParent<WeaponsManager>();
  if (!weapons && !WeaponsManager::IsInstanceNull()) weapons = WeaponsManager::Instance();
  if (weapons) {
    // Pays (and counts) only for a weapon not owned yet.
    weapons->UnlockWeapon(weapon);
    weapons->SwitchToWeapon(weapon);
  }
  if (!SoundManager::IsInstanceNull()) SoundManager::Instance()->PlaySoundFX(eSounds::Buy);
  if (!CameraManager::IsInstanceNull() && weapons) {
    const WeaponsManager::Settings& s = weapons->settings;
    CameraManager::Instance()->Shake(s.pickupShakeDuration, s.pickupShakeAmplitude, s.pickupShakeFrequency);
  }
  if (!RoomManager::IsInstanceNull()) RoomManager::Instance()->CompleteRoom();
  // Switched off last; a touch by anything but the player returned earlier and leaves it active.
  gameObject().SetActive(false);
}

}  // namespace game
