/*
 * Turns a scenery description into objects in the scene, placed in world space from distances
 * along one track path. The ground group gets a slab and the geometry of a walkable strip, the
 * track bed is stacked layer by layer, and the props come last in three passes: fixed ones, rows,
 * then scattered ones. Only the scattered props are tested for distance to the track, and their
 * random draws come from each rule's own seed, so the same description gives the same layout.
 */
#include "game/level/SceneryBuilder.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/math/Math.h"
#include "engine/navigation/NavMeshSurface.h"
#include "engine/path/VertexPath.h"
#include "engine/random/Random.h"
#include "game/camera/OffScreenOptimizer.h"
#include "game/level/ModelPart.h"
#include "game/level/PropCatalogue.h"
#include "game/level/SceneryDescription.h"

namespace game {

namespace {
using engine::EndOfPathInstruction;

engine::GameObject& Group(engine::Transform& parent, const char* name) {
  return parent.gameObject().scene().CreateObject(name, &parent);
}

// A piece of the track bed or the ground: one shape and colour (and material) for many pieces,
// each placed in world space at its own size.
ModelPart Shape(const char* name, const glm::vec4& color) {
  // The piece's size is not part of the shape, which is why one shape serves a whole strip; Piece
  // sets it through the scale.
  ModelPart part;
  part.name = name;
  part.mesh = "Cube";
  part.color = color;
  return part;
}

void Piece(engine::Transform& parent, const ModelPart& shape, const glm::vec3& position, const glm::quat& rotation,
           const glm::vec3& scale) {
  engine::Transform& t = shape.Build(parent).transform();
  t.SetPositionAndRotation(position, rotation);
  // This scale is local, so it is the piece's world size only as long as the parents are unscaled.
  t.SetLocalScale(scale);
}

// With Stop, a distance past either end of the track gives the point at that end instead of
// wrapping round.
glm::vec3 PointAt(const engine::VertexPath& track, float d) {
  return track.GetPointAtDistance(d, EndOfPathInstruction::Stop);
}

// The path's normal serves as the direction to the right, so a negative factor on it leads to the
// left of the track.
glm::vec3 RightAt(const engine::VertexPath& track, float d) {
  return track.GetNormalAtDistance(d, EndOfPathInstruction::Stop);
}

float HorizontalDistanceToTrack(const engine::VertexPath& track, const glm::vec3& p) {
  const glm::vec3 q = track.GetClosestPointOnPath(p);
  // Height is dropped, so a prop's clearance does not depend on how far the track lies above or
  // below it.
  return glm::length(glm::vec2(p.x - q.x, p.z - q.z));
}

// Answers "is this spot at least this far from the track" for many spots: points sampled every
// kStep along the track settle most spots (every point of the track is within half a step of a
// sample), and only spots near the limit are measured exactly.
class TrackClearance {
 public:
  static constexpr float kStep = 10.0f;

  explicit TrackClearance(const engine::VertexPath& track) : track_(track) {
    for (int i = 0;; ++i) {
      const float d = kStep * static_cast<float>(i);
      // The last sample is pinned to the track's end, so the stretch after the last full step is
      // covered too: a track of 25 is sampled at 0, 10, 20 and 25. A track of length 0 still gets
      // one sample.
      const bool last = d >= track.Length();
      const glm::vec3 p = PointAt(track, last ? track.Length() : d);
      samples_.emplace_back(p.x, p.z);
      if (last) break;
    }
  }

  bool Clear(const glm::vec3& spot, float needed) const {
    float nearest = std::numeric_limits<float>::max();
    for (const glm::vec2& s : samples_) nearest = std::min(nearest, glm::length(s - glm::vec2(spot.x, spot.z)));
    // No track point is more than half a step nearer than the nearest sample. With that sample 20
    // away, the track is at least 15 away, so a need of 12 is met without measuring.
    if (nearest - kStep * 0.5f >= needed) return true;
    // The sample is itself a point of the track, so one that is too near settles the answer. What
    // remains, such as a need of 17 with the nearest sample at 20, is measured exactly.
    if (nearest < needed) return false;
    return HorizontalDistanceToTrack(track_, spot) >= needed;
  }

 private:
  const engine::VertexPath& track_;
  std::vector<glm::vec2> samples_;
};

void PlaceProp(engine::Transform& parent, const PropKind& kind, const glm::vec3& position, float yaw, float scale) {
  engine::GameObject& root = parent.gameObject().scene().CreateObject(kind.name, &parent);
  root.transform().SetPositionAndRotation(position, engine::math::Euler(0.0f, yaw, 0.0f));
  // The scale is uniform and sits on the root, so it also multiplies the kind's footprint;
  // BuildProps allows for that when it tests a spot.
  root.transform().SetLocalScale(glm::vec3(scale));
  ModelPart::BuildAll(kind.parts, root.transform());
  if (kind.offScreen) root.AddComponent<OffScreenOptimizer>().type = OffScreenOptimizer::ElementType::Props;
}

void BuildGround(engine::Transform& parent, const engine::VertexPath& track, const SceneryDescription::Ground& g) {
  // Without vertices the bounds below would keep their inverted starting values and give the slab
  // a meaningless size.
  if (!g.enabled || track.VertexCount() == 0) return;
  glm::vec2 lo(std::numeric_limits<float>::max());
  glm::vec2 hi(std::numeric_limits<float>::lowest());
  float y = 0.0f;
  for (std::size_t i = 0; i < track.VertexCount(); ++i) {
    const glm::vec3 p = track.GetPoint(i);
    lo = glm::min(lo, glm::vec2(p.x, p.z));
    hi = glm::max(hi, glm::vec2(p.x, p.z));
    // Keeps the lowest vertex's height. The slab is centred half its thickness below it, so its
    // top meets the lowest point of the track: at height 0 with thickness 1 the centre is at -0.5.
    y = i == 0 ? p.y : std::min(y, p.y);
  }
  const glm::vec2 centre = (lo + hi) * 0.5f;
  // The margin counts on both sides: a track 300 wide with a margin of 100 gets a slab 500 wide.
  const glm::vec2 size = hi - lo + glm::vec2(2.0f * g.margin);
  Piece(parent, Shape("Ground", g.color), glm::vec3(centre.x, y - g.thickness * 0.5f, centre.y),
        engine::math::kIdentity, glm::vec3(size.x, g.thickness, size.y));

  // The walkable strip along the track, in overlapping straight pieces so bends stay covered.
  constexpr float kPiece = 20.0f;
  engine::NavMeshGeometry walkable;
  const float length = track.Length();
  for (float d0 = 0.0f; d0 < length; d0 += kPiece) {
    const float d1 = std::min(d0 + kPiece, length);
    const glm::vec3 a = PointAt(track, d0);
    const glm::vec3 b = PointAt(track, d1);
    const glm::vec3 span = b - a;
    // A piece this short has no usable direction to turn the box along.
    if (glm::length(span) < 1e-3f) continue;
    const glm::vec3 mid = (a + b) * 0.5f;
    // The slope is taken out of the direction so that the boxes lie flat like the slab.
    const glm::quat along = engine::math::LookRotation(glm::vec3(span.x, 0.0f, span.z));
    // One extra unit at each end: a 20 unit piece becomes 22 long and overlaps its neighbour by
    // about 2, which closes the wedge that opens between two boxes in a bend.
    const float pieceLength = glm::length(span) + 2.0f;
    // The box is 0.2 high and centred 0.1 below y, so its top is level with the top of the slab.
    walkable.AddBox(glm::vec3(mid.x, y - 0.1f, mid.z), glm::vec3(2.0f * g.walkableHalfWidth, 0.2f, pieceLength), along);
    if (g.trackClearance > 0.0f) {
      // Uses the same length and direction as the walkable box, so the gap along the rails runs on
      // without breaks from piece to piece. A clearance of 0 leaves the strip whole.
      walkable.Carve(glm::vec3(mid.x, y, mid.z), glm::vec3(2.0f * g.trackClearance, 2.0f, pieceLength), along);
    }
  }
  if (walkable.Empty()) return;
  engine::NavMeshBuildSettings settings;
  settings.cellSize = g.navCellSize;
  settings.cellHeight = 0.2f;
  parent.gameObject().AddComponent<engine::NavMeshSurface>(std::move(walkable), settings);
}

// Straight pieces between points `segment` apart along the track, shifted `across` to the right
// and raised to `height` (their centre).
void BuildStrip(engine::Transform& parent, const engine::VertexPath& track, const ModelPart& shape, float segment,
                float across, float height, float width, float thickness) {
  const float length = track.Length();
  for (int i = 0;; ++i) {
    // Multiplying by the index keeps rounding errors from adding up over a long track. The segment
    // must be above 0, or the distance would not advance.
    const float d0 = segment * static_cast<float>(i);
    if (d0 >= length) break;
    // The last piece is cut at the track's end: length 20 in segments of 8 gives 0 to 8, 8 to 16
    // and 16 to 20.
    const float d1 = std::min(d0 + segment, length);
    // Each end is shifted by the track's right direction at that end, and the span is measured
    // afterwards, so in a bend the outer rail gets longer pieces than the inner one and both stay
    // joined.
    const glm::vec3 a = PointAt(track, d0) + RightAt(track, d0) * across;
    const glm::vec3 b = PointAt(track, d1) + RightAt(track, d1) * across;
    const float span = glm::length(b - a);
    if (span < 1e-4f) continue;
    Piece(parent, shape, (a + b) * 0.5f + glm::vec3(0.0f, height, 0.0f), engine::math::LookRotation(b - a),
          glm::vec3(width, thickness, span));
  }
}

void BuildTrackBed(engine::Transform& parent, const engine::VertexPath& track, const SceneryDescription& s) {
  // Height of the top of the layers laid so far; a layer that is switched off adds nothing and
  // those above it sit lower. With ballast 0.1 and sleepers 0.12 high the rails start at 0.22, and
  // rails 0.16 high are centred at 0.30.
  float base = 0.0f;
  if (s.ballast.enabled) {
    BuildStrip(parent, track, Shape("Ballast", s.ballast.color), s.ballast.segmentLength, 0.0f, s.ballast.height * 0.5f,
               s.ballast.width, s.ballast.height);
    base += s.ballast.height;
  }
  if (s.sleepers.enabled) {
    const float length = track.Length();
    const ModelPart sleeper = Shape("Sleeper", s.sleepers.color);
    for (int i = 0;; ++i) {
      // Starts half a spacing in, so with 1.5 the sleepers lie at 0.75, 2.25, 3.75 and so on, and
      // none sits on the track's very start.
      const float d = s.sleepers.spacing * (static_cast<float>(i) + 0.5f);
      if (d >= length) break;
      const glm::quat facing = engine::math::LookRotation(track.GetDirectionAtDistance(d, EndOfPathInstruction::Stop));
      Piece(parent, sleeper, PointAt(track, d) + glm::vec3(0.0f, base + s.sleepers.size.y * 0.5f, 0.0f), facing,
            s.sleepers.size);
    }
    base += s.sleepers.size.y;
  }
  if (s.rails.enabled) {
    const ModelPart rail = Shape("Rail", s.rails.color);
    for (const float side : {-1.0f, 1.0f}) {
      BuildStrip(parent, track, rail, s.rails.segmentLength, side * s.rails.gauge * 0.5f, base + s.rails.height * 0.5f,
                 s.rails.width, s.rails.height);
    }
  }
}

void BuildProps(engine::Transform& parent, const engine::VertexPath& track, const SceneryDescription& s,
                const PropCatalogue& catalogue) {
  const float length = track.Length();
  auto alongTrack = [&](float d, float offset) { return PointAt(track, d) + RightAt(track, d) * offset; };
  auto heading = [&](float d) { return track.GetYawAtDistance(d, EndOfPathInstruction::Stop); };

  for (const SceneryDescription::Prop& p : s.props) {
    const PropKind* kind = catalogue.Find(p.kind);
    if (!kind) continue;
    if (p.alongTrack) {
      PlaceProp(parent, *kind, alongTrack(p.distance, p.offset), heading(p.distance) + p.yaw, p.scale);
    } else {
      PlaceProp(parent, *kind, p.position, p.yaw, p.scale);
    }
  }

  for (const SceneryDescription::Row& r : s.rows) {
    const PropKind* kind = catalogue.Find(r.kind);
    if (!kind) continue;
    const float end = r.end.value_or(length);
    for (int i = 0;; ++i) {
      const float d = r.start + r.every * static_cast<float>(i);
      // The end itself still gets a prop: from 0 to 300 every 100 makes four.
      if (d > end) break;
      PlaceProp(parent, *kind, alongTrack(d, r.offset), heading(d) + r.yaw, r.scale);
    }
  }

  const float halfWidth = s.TrackHalfWidth();
  // Sampled once and shared by all scatter rules, since building it walks the whole track.
  const TrackClearance clearance(track);
  for (const SceneryDescription::Scatter& rule : s.scatter) {
    // Each rule has its own generator, so editing one rule leaves the spots of the others as they
    // were.
    engine::Random random(rule.seed);
    const int kindCount = static_cast<int>(rule.kinds.size());
    for (int i = 0;; ++i) {
      // The middle of the spot's range. The first draw moves it by up to half of `every`, so with
      // 20 the spot at 40 lands between 30 and 50, and the ranges of neighbouring spots meet
      // without overlapping.
      const float d = rule.start + rule.every * static_cast<float>(i);
      if (d >= length) break;
      for (const float side : {-1.0f, 1.0f}) {
        // A side that is ruled out is passed over before the draws and takes no numbers from the
        // sequence.
        if (rule.sides == SceneryDescription::Sides::Left && side > 0.0f) continue;
        if (rule.sides == SceneryDescription::Sides::Right && side < 0.0f) continue;
        // Every spot draws the same numbers whether or not it is used, so one change of a rule
        // does not reshuffle the rest of the level.
        const float along = std::clamp(d + random.Range(-0.5f, 0.5f) * rule.every, 0.0f, length);
        const float offset = random.Range(rule.offset.x, rule.offset.y);
        // The order of the five draws is part of the result: swapping, adding or removing one
        // changes the scenery that a seed gives. The list of kinds must not be empty here.
        const PropKind* kind = catalogue.Find(rule.kinds[static_cast<std::size_t>(random.Range(0, kindCount))]);
        const float yaw = random.Range(0.0f, 360.0f);
        const float scale = random.Range(rule.scale.x, rule.scale.y);
        if (!kind) continue;
        const glm::vec3 position = alongTrack(along, side * offset);
        // The footprint grows with the drawn scale: footprint 1 at scale 2, a track half width of
        // 1.7 and a clearance of 2 need 5.7 units from the centre line.
        if (!clearance.Clear(position, kind->footprint * scale + halfWidth + rule.clearance)) continue;
        PlaceProp(parent, *kind, position, yaw, scale);
      }
    }
  }
}
}  // namespace

engine::GameObject& SceneryBuilder::Build(engine::GameObject& level, const engine::VertexPath& track,
                                          const SceneryDescription& scenery, const PropCatalogue& catalogue) {
  engine::GameObject& root = Group(level.transform(), "Scenery");
  // The walkable surface is added to this group's object, not to the scenery root.
  BuildGround(Group(root.transform(), "Ground").transform(), track, scenery.ground);
  BuildTrackBed(Group(root.transform(), "TrackBed").transform(), track, scenery);
  BuildProps(Group(root.transform(), "Props").transform(), track, scenery, catalogue);
  return root;
}

}  // namespace game
