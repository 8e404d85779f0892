/*
 * Builds a level's explosive props on the first enabling that finds settings, content and a track.
 * Each placement is turned from track coordinates into a world pose, instantiated under one root
 * object, and given a view controller for each of its colliders.
 */
#include "game/traps/LevelExplosiveProps.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/math/Math.h"
#include "engine/path/PathCreator.h"
#include "engine/physics/Collider.h"
#include "game/camera/CameraViewColliderController.h"
#include "game/level/Level.h"
#include "game/traps/TrapContent.h"

namespace game {

void LevelExplosiveProps::OnEnable() {
  if (placed_ || !settings || !content) return;
  const Level* level = gameObject().GetComponent<Level>();
  const engine::PathCreator* track = level ? level->Track() : gameObject().GetComponent<engine::PathCreator>();
  if (!track) return;
  // Set only once a track is found: an enabling without one leaves the next free to try, and later
  // enablings never place the props twice.
  placed_ = true;
  const engine::VertexPath& path = track->vertexPath();
  engine::GameObject& root = scene().CreateObject("ExplosiveProps", &transform());
  root_ = &root;
  int index = 0;
  for (const PropPlacement& p : settings->props) {
    const engine::ObjectTemplate* tmpl = content->PropTemplate(p.prop);
    if (!tmpl) continue;
    // On a track 100 long, a distance of 120 lands at 100 and -5 at 0.
    const float d = std::clamp(p.distance, 0.0f, path.Length());
    const glm::vec3 position = path.GetPointAtDistance(d, engine::EndOfPathInstruction::Stop) +
                               path.GetNormalAtDistance(d, engine::EndOfPathInstruction::Stop) * p.side;
    const glm::quat rotation =
        engine::math::LookRotation(path.GetDirectionAtDistance(d, engine::EndOfPathInstruction::Stop));
    engine::GameObject& prop = scene().Instantiate(*tmpl, position, rotation, &root.transform());
    // The number counts placed props only; an entry without a template uses none up.
    prop.SetName(p.prop + "_" + std::to_string(index++));
    // A prop out of the picture cannot be set off: no stray shot past the screen's edge blows up
    // a barrel the player never saw.
    for (engine::Collider* collider : prop.GetComponents<engine::Collider>()) {
      prop.AddComponent<CameraViewColliderController>()._collider = collider;
    }
  }
}

}  // namespace game
