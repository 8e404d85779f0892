/*
 * Turns a lane's vertex path into line points and, at even steps, instantiated objects, both
 * raised by lineHeight. Enabling subscribes to path updates and then places once, so a path that
 * already exists is drawn too; disabling ends the updates but leaves the placed objects. The
 * references kept from one run let the next one destroy them first.
 */
#include "game/level/PathPlacer.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/Scene.h"
#include "engine/math/Math.h"
#include "engine/path/PathCreator.h"
#include "engine/render/LineRenderer.h"

namespace game {

engine::GameObject& PathPlacer::Holder() const {
  engine::GameObject* h = holder.Get();
  return h ? *h : gameObject();
}

engine::PathCreator* PathPlacer::Lane() const { return gameObject().GetComponent<engine::PathCreator>(); }

void PathPlacer::OnEnable() {
  if (engine::PathCreator* lane = Lane()) pathUpdated_ = lane->OnPathUpdated.Subscribe([this] { Place(); });
  Place();
}

void PathPlacer::OnDisable() { pathUpdated_.Reset(); }

void PathPlacer::Place() {
  engine::PathCreator* lane = Lane();
  if (!lane) return;
  const engine::VertexPath& path = lane->vertexPath();
  engine::GameObject& h = Holder();
  const glm::vec3 lift(0.0f, lineHeight, 0.0f);

  if (auto* line = h.GetComponent<engine::LineRenderer>()) {
    std::vector<glm::vec3> points;
    points.reserve(path.VertexCount());
    for (std::size_t i = 0; i < path.VertexCount(); ++i) {
      const glm::vec3 world = path.GetPoint(i) + lift;
      // A line that does not use world space takes its points relative to the holder.
      points.push_back(line->useWorldSpace ? world : h.transform().InverseTransformPoint(world));
    }
    line->SetPositions(std::move(points));
  }

  for (const auto& object : placed_) {
    if (object) scene().Destroy(*object);
  }
  placed_.clear();
  // The old copies are gone by now, so an unset template or a spacing of 0, which could not be
  // divided by, leaves none.
  if (!decorationTemplate || !*decorationTemplate || spacing <= 0.0f || path.Length() <= 0.0f) return;
  // A length of 10 with spacing 4 gives 2, and the inclusive loop places copies at 0, 4 and 8.
  const int count = static_cast<int>(std::floor(path.Length() / spacing));
  for (int i = 0; i <= count; ++i) {
    const float d = static_cast<float>(i) * spacing;
    const glm::vec3 p = path.GetPointAtDistance(d, engine::EndOfPathInstruction::Stop) + lift;
    const glm::quat r = path.GetRotationAtDistance(d, engine::EndOfPathInstruction::Stop);
    placed_.emplace_back(&scene().Instantiate(*decorationTemplate, p, r, &h.transform()));
  }
}

}  // namespace game
