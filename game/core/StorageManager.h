#pragma once

#include "game/core/Singleton.h"

namespace game {

// The sound and haptics switches, saved as "_SoundOn" and "_HapticsOn" (1 on, 0 off). A missing
// key reads as on; any stored value other than 1 reads as off. The switches are plain reads and
// writes of the store, so they can be asked before the manager exists. The sound switch also
// mutes the engine's audio (set when the manager is created and whenever it is switched), so
// the sounds that objects play on their own sources (traps, rooms, chests) obey it as the sound
// manager's do.
class StorageManager : public Singleton<StorageManager> {
 public:
  static constexpr const char* kSoundKey = "_SoundOn";
  static constexpr const char* kHapticsKey = "_HapticsOn";

  static bool SoundOn();
  static void SetSoundOn(bool value);
  static bool HapticsOn();
  static void SetHapticsOn(bool value);

 protected:
  void OnAwakeEvent() override;
};

}  // namespace game
