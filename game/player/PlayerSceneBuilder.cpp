#include "game/player/PlayerSceneBuilder.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/math/Math.h"
#include "game/level/LevelSystem.h"
#include "game/player/PlayerSceneSettings.h"
#include "game/scene/TemplateRegistry.h"

namespace game {

engine::GameObject* BuildPlayer(engine::Scene& scene, const PlayerSceneSettings& settings,
                                const TemplateRegistry& templates) {
  const engine::ObjectTemplate* tmpl = templates.FindTemplate(settings.templateName);
  if (!tmpl || templates.IsPlaceholder(settings.templateName)) return nullptr;

  LevelSystem* levels = scene.FindObjectOfType<LevelSystem>(true);
  glm::vec3 start = settings.fallbackPosition;
  if (levels && levels->_PlayerStartPos) {
    start = levels->_PlayerStartPos->transform().Position();
  } else if (engine::GameObject* marker = scene.Find("PlayerStartPos")) {
    start = marker->transform().Position();
  }
  // Built in place rather than instantiated, so that it wakes with the rest of the scene, after
  // the data registry it reads.
  engine::GameObject& player = scene.CreateObject(tmpl->name);
  tmpl->build(player);
  player.transform().SetPositionAndRotation(start, engine::math::kIdentity);
  if (levels) levels->_Player = &player;
  return &player;
}

}  // namespace game
