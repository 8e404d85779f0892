#include "game/rooms/WaveData.h"

#include "engine/content/Field.h"

namespace game {

WaveData WaveData::Load(const engine::content::Field& field) {
  WaveData wave;
  if (!field.IsObject()) {
    field.Error("expected a wave object");
    return wave;
  }
  wave.waveName = field.String("waveName", "");
  wave.hasCheckPoint = field.Bool("hasCheckPoint", false);
  return wave;
}

}  // namespace game
