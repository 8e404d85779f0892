/*
 * Builds the lanes of one node: it creates the lane objects, switches them on or off, turns room
 * counts into anchors, and tracks which lane is selected and lit. A full build runs
 * CreateMissingPaths, then ConfigurePaths, then the marker step, which reads the anchors just set,
 * and finally schedules a material scan. Selection is an index into GetActivePaths, so its meaning
 * depends on which lanes are on at that moment. The glow relies on the two material maps filled by
 * RefreshPathMaterials; before that scan ApplyHighlight finds nothing to light.
 */
#include "game/level/PathManager.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/Scene.h"
#include "engine/math/Math.h"
#include "engine/path/PathCreator.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "game/level/PathPlacer.h"

namespace game {

namespace {

constexpr glm::vec3 kRight{1.0f, 0.0f, 0.0f};
const glm::vec4 kOpaqueBlack{0.0f, 0.0f, 0.0f, 1.0f};
constexpr float kBlackTolerance = 1e-10f;

// Compares the squared distance, so the tolerance of 1e-10 allows a distance of about 1e-5. Alpha
// counts too: (0, 0, 0, 0) is at distance 1 and fails.
bool IsOpaqueBlack(const glm::vec4& c) {
  const glm::vec4 d = c - kOpaqueBlack;
  return glm::dot(d, d) < kBlackTolerance;
}

}  // namespace

// ---- roles and anchors

std::string PathManager::LaneRole(const std::string& objectName) {
  for (const char* role : {"Center", "Left", "Right"}) {
    if (objectName.find(role) != std::string::npos) return role;
  }
  return objectName;
}

bool PathManager::IsMiddleRoom(int i, int n) {
  switch (n) {
    case 0:
    case 1:
    case 2:
      return false;
    case 3:
      return i == 2;
    case 4:
      return i == 2 || i == 3;
    case 5:
      return i >= 2 && i <= 4;
    default: {
      // For six rooms h is 3, so rooms 2 to 4 qualify; larger counts also give three neighbouring
      // rooms.
      const int h = n / 2;
      return i >= h - 1 && i <= h + 1;
    }
  }
}

int PathManager::RoomCountFor(const engine::PathCreator& lane) const {
  const std::string role = LaneRole(lane.gameObject().Name());
  if (role != "Center" && role != "Left" && role != "Right") return 0;
  if (!useIndividualRoomCounts) return numberOfRooms;
  if (role == "Center") return centerPathRooms;
  if (role == "Left") return leftPathRooms;
  return rightPathRooms;
}

// With the default points and separations, factor 1 and 3 rooms, u is 0.25, 0.5 and 0.75: the room
// anchors get z -4.75, 4.5 and 13.75 and x 5.5, 6 and 5.5, between ends at x 0.8. Factor 0 cancels
// the sideways terms and leaves the anchors on the straight line. Even zero rooms yields three
// anchors.
std::vector<glm::vec3> PathManager::LaneAnchors(float factor, int rooms) const {
  std::vector<glm::vec3> anchors;
  anchors.push_back(startPoint + kRight * (startEndSeparation * factor));
  if (rooms < 2) {
    anchors.push_back((startPoint + endPoint) * 0.5f + kRight * (middleSeparation * factor));
  } else {
    for (int i = 1; i <= rooms; ++i) {
      const float u = std::clamp(static_cast<float>(i) / static_cast<float>(rooms + 1), 0.0f, 1.0f);
      float s = middleSeparation;
      if (rooms != 2 && IsMiddleRoom(i, rooms)) s += centerRoomBoost;
      anchors.push_back(engine::math::LerpUnclamped(startPoint, endPoint, u) + kRight * (s * factor));
    }
  }
  anchors.push_back(endPoint + kRight * (startEndSeparation * factor));
  return anchors;
}

std::string PathManager::RoomInfo() const {
  std::string info;
  if (useIndividualRoomCounts) {
    info = "Individual Rooms | Center: " + std::to_string(centerPathRooms) + " | Left: " + std::to_string(leftPathRooms) +
           " | Right: " + std::to_string(rightPathRooms);
  } else {
    info = "Uniform Rooms: " + std::to_string(numberOfRooms) + " | Total Points: " +
           std::to_string(std::max(numberOfRooms, 1) + 2) + " | Layout: Start + " + std::to_string(numberOfRooms) +
           " + End";
  }
  return info + " | Active Paths: " + std::to_string(GetActivePaths().size());
}

// ---- lanes

bool PathManager::IsLaneOn(const engine::Ref<engine::PathCreator>& lane) {
  const engine::PathCreator* p = lane.Get();
  // A lane marked for destruction already counts as off, although its reference may still resolve.
  return p && p->gameObject().ActiveSelf() && !p->gameObject().IsDestroyRequested();
}

std::vector<engine::PathCreator*> PathManager::GetActivePaths() const {
  std::vector<engine::PathCreator*> out;
  for (const auto* lane : {&centerPath, &leftPath, &rightPath}) {
    if (IsLaneOn(*lane)) out.push_back(lane->Get());
  }
  return out;
}

engine::PathCreator* PathManager::GetPathByIndex(int index) const {
  const auto active = GetActivePaths();
  // The index counts active lanes only: with left and right on, 0 is left and 1 is right, while
  // with all three on 0 is center. The initial selection of -1 ends here as null.
  if (index < 0 || index >= static_cast<int>(active.size())) return nullptr;
  return active[static_cast<std::size_t>(index)];
}

engine::PathCreator* PathManager::GetSelectedPath() const { return GetPathByIndex(selectedPathIndex); }

void PathManager::CreateLaneIfMissing(engine::Ref<engine::PathCreator>& lane, const char* name) {
  if (lane) return;
  engine::GameObject& object = scene().CreateObject(name, &transform());
  object.transform().SetLocalPosition(glm::vec3(0.0f));
  auto& path = object.AddComponent<engine::PathCreator>();
  path.ResetPath();
  lane = &path;
}

// All three lanes are created whatever numberOfPaths says; ConfigurePaths then switches off the
// ones not wanted. Lanes already referenced are kept, so a repeated call adds none.
void PathManager::CreateMissingPaths() {
  CreateLaneIfMissing(centerPath, kCenterPathName);
  CreateLaneIfMissing(leftPath, kLeftPathName);
  CreateLaneIfMissing(rightPath, kRightPathName);
  allPaths = {centerPath, leftPath, rightPath};
}

void PathManager::SetLaneActive(engine::PathCreator* lane, bool on) {
  if (lane) lane->gameObject().SetActive(on);
}

void PathManager::BuildLane(engine::PathCreator* lane, float factor, int rooms) {
  if (!lane) return;
  std::vector<glm::vec3> anchors = LaneAnchors(factor, rooms);
  if (anchors.size() < 2) return;
  lane->ResetPath();
  lane->SetAnchors(std::move(anchors));
}

// Only the lanes being switched on get new anchors; the others keep their old ones until a later
// call turns them on. A missing lane counts as zero rooms and is skipped by the null checks in
// SetLaneActive and BuildLane.
void PathManager::ConfigurePaths() {
  // The engine's Bézier paths are always open, in the plane of their anchors, with automatic
  // control points: nothing to force here.
  engine::PathCreator* center = centerPath.Get();
  engine::PathCreator* left = leftPath.Get();
  engine::PathCreator* right = rightPath.Get();
  auto count = [&](engine::PathCreator* lane) { return lane ? RoomCountFor(*lane) : 0; };

  switch (numberOfPaths) {
    case PathCount::OnePath:
      SetLaneActive(center, true);
      SetLaneActive(left, false);
      SetLaneActive(right, false);
      BuildLane(center, 0.0f, count(center));
      break;
    case PathCount::TwoPaths:
      switch (twoPathMode) {
        case TwoPathMode::LeftAndRight:
          SetLaneActive(center, false);
          SetLaneActive(left, true);
          SetLaneActive(right, true);
          BuildLane(left, -1.0f, count(left));
          BuildLane(right, 1.0f, count(right));
          break;
        case TwoPathMode::CenterAndLeft:
          SetLaneActive(center, true);
          SetLaneActive(left, true);
          SetLaneActive(right, false);
          BuildLane(center, 0.0f, count(center));
          BuildLane(left, -1.0f, count(left));
          break;
        case TwoPathMode::CenterAndRight:
          SetLaneActive(center, true);
          SetLaneActive(left, false);
          SetLaneActive(right, true);
          BuildLane(center, 0.0f, count(center));
          BuildLane(right, 1.0f, count(right));
          break;
      }
      break;
    case PathCount::ThreePaths:
      SetLaneActive(center, true);
      SetLaneActive(left, true);
      SetLaneActive(right, true);
      BuildLane(center, 0.0f, count(center));
      BuildLane(left, -1.0f, count(left));
      BuildLane(right, 1.0f, count(right));
      break;
  }
}

void PathManager::CreateAndApplyAllPaths() {
  CreateMissingPaths();
  ConfigurePaths();
  // Must follow ConfigurePaths, since the marker step takes the corrected points from the first
  // active lane's new anchors.
  if (createRoomMarkers) RunMarkerStep();
  // Cancelling the pending scan makes several builds in quick succession end in one scan, timed
  // from the last build.
  rescan_.Stop();
  rescan_ = Invoke([this] { RefreshPathMaterials(); }, kMaterialRescanDelay);
}

// Reshapes the lanes only: unlike SetOnePath and its siblings it runs no marker step and schedules
// no rescan, so the corrected points keep their earlier values.
void PathManager::SetNumberOfPaths(PathCount count) {
  numberOfPaths = count;
  CreateMissingPaths();
  ConfigurePaths();
}

void PathManager::SetTwoPathMode(TwoPathMode mode) {
  twoPathMode = mode;
  if (numberOfPaths == PathCount::TwoPaths) ConfigurePaths();
}

void PathManager::SetOnePath() {
  numberOfPaths = PathCount::OnePath;
  CreateAndApplyAllPaths();
}

void PathManager::SetTwoPaths() {
  numberOfPaths = PathCount::TwoPaths;
  CreateAndApplyAllPaths();
}

void PathManager::SetThreePaths() {
  numberOfPaths = PathCount::ThreePaths;
  CreateAndApplyAllPaths();
}

// ---- markers

void PathManager::ClearAllRoomsButton() {
  for (const auto& room : instantiatedRooms) {
    if (room) scene().Destroy(*room);
  }
  instantiatedRooms.clear();
}

void PathManager::RunMarkerStep() {
  // The template serves only as a switch here: nothing is created from it, but without it neither
  // the clearing nor the corrected points happen.
  if (!roomMarkerTemplate) return;
  if (clearExistingRooms) {
    ClearAllRoomsButton();
    if (engine::GameObject* parent = roomParent.Get()) {
      for (engine::Transform* child : parent->transform().Children()) scene().Destroy(child->gameObject());
    }
  }

  // The container is this node's own: a container of another node is never reused.
  engine::GameObject* container = roomParent.Get();
  if (!container) {
    engine::Transform* found = transform().Find(kRoomContainerName);
    // A container already marked for destruction would take the new objects with it, so a fresh
    // one is made instead.
    container = found && !found->gameObject().IsDestroyRequested() ? &found->gameObject()
                                                                    : &scene().CreateObject(kRoomContainerName, &transform());
  }

  const auto active = GetActivePaths();
  if (instantiateStartEndRooms && !active.empty()) {
    const engine::PathCreator& first = *active.front();
    const std::size_t anchors = first.path().AnchorCount();
    // Anchor k is point 3k of the path's control list: the last anchor is point 3 × count − 3.
    const glm::vec3 p0 = first.GetAnchorWorld(0);
    const glm::vec3 p1 = first.GetAnchorWorld(anchors > 0 ? anchors - 1 : 0);
    // The sideways position is the node's own (a side lane starts off to the side), in world space.
    const glm::vec3 worldStart = transform().TransformPoint(startPoint);
    const glm::vec3 worldEnd = transform().TransformPoint(endPoint);
    // With the left lane first and the node unrotated at the origin, anchor 0 lies at (-0.8, 0,
    // -14) by default; taking x from the node gives (0, 0, -14).
    correctedStartPoint = glm::vec3(worldStart.x, p0.y, p0.z);
    correctedEndPoint = glm::vec3(worldEnd.x, p1.y, p1.z);
  }

  for (engine::PathCreator* lane : active) {
    engine::GameObject& rooms =
        scene().CreateObject(LaneRole(lane->gameObject().Name()) + " Rooms", &container->transform());
    rooms.transform().SetLocalPosition(glm::vec3(0.0f));
    instantiatedRooms.emplace_back(&rooms);
  }
}

// ---- selection and glow

void PathManager::SelectPath(int index) {
  engine::PathCreator* lane = GetPathByIndex(index);
  if (!lane) return;
  // Stored before the events are raised, so listeners that call GetSelectedPath already see the
  // new lane. An index without an active lane has returned above, leaving the old selection in
  // place and raising nothing.
  selectedPathIndex = index;
  OnPathSelected.Raise(index);
  OnPathChanged.Raise(lane);
  if (enablePathEmission) ApplyHighlight();
}

void PathManager::SelectLane(const engine::Ref<engine::PathCreator>& lane) {
  if (!IsLaneOn(lane)) return;
  const auto active = GetActivePaths();
  const auto it = std::find(active.begin(), active.end(), lane.Get());
  if (it != active.end()) SelectPath(static_cast<int>(it - active.begin()));
}

// Works in two passes: the scanned materials first return to their recorded colours, then the
// selected lane is lit, so the previous lane loses its glow without having to be remembered. The
// glow colour is scaled whole, alpha included: by default (1, 0.92, 0.016, 1) × 0.5 gives about
// (0.5, 0.46, 0.008, 0.5).
void PathManager::ApplyHighlight() {
  for (auto& [lane, materials] : originalMaterials) {
    const auto& colors = originalEmissionColors[lane];
    for (std::size_t i = 0; i < materials.size() && i < colors.size(); ++i) {
      engine::Material& m = *materials[i];
      m.SetColor(emissionProperty, colors[i]);
      if (IsOpaqueBlack(colors[i])) m.DisableKeyword(kEmissionKeyword);
    }
  }
  const engine::PathCreator* selected = GetSelectedPath();
  auto it = originalMaterials.find(selected);
  if (!selected || it == originalMaterials.end()) return;
  for (const auto& material : it->second) {
    if (!material->HasProperty(emissionProperty)) continue;
    material->SetColor(emissionProperty, emissionColor * emissionIntensity);
    material->EnableKeyword(kEmissionKeyword);
  }
}

// Rebuilds the maps from scratch, taking each material's present colour as the one ApplyHighlight
// restores. Switched-off lanes are scanned too, so they can be lit once they are turned on.
void PathManager::RefreshPathMaterials() {
  pathPlacers.clear();
  originalMaterials.clear();
  originalEmissionColors.clear();
  for (const auto* laneRef : {&centerPath, &leftPath, &rightPath}) {
    engine::PathCreator* lane = laneRef->Get();
    if (!lane) continue;
    auto* placer = lane->gameObject().GetComponent<PathPlacer>();
    if (!placer) continue;
    pathPlacers.emplace_back(placer);
    auto& materials = originalMaterials[lane];
    auto& colors = originalEmissionColors[lane];
    for (engine::Renderer* r : placer->Holder().GetComponentsInChildren<engine::Renderer>(true)) {
      // Each renderer gets its own copy, so lighting one lane leaves the others alone.
      if (!r->material()) continue;
      std::shared_ptr<engine::Material> material = r->sharedMaterial();
      // Colours and materials are pushed in pairs because ApplyHighlight matches them by index;
      // opaque black stands in where the property is missing.
      colors.push_back(material->HasProperty(emissionProperty) ? material->GetColor(emissionProperty) : kOpaqueBlack);
      materials.push_back(std::move(material));
    }
  }
}

// Leaves out the marker step, so the corrected start and end points are not set here; that takes
// CreateAndApplyAllPaths.
void PathManager::Start() {
  CreateMissingPaths();
  ConfigurePaths();
  RefreshPathMaterials();
  if (autoCreatePaths) CreateMissingPaths();
}

// ---- extensions

namespace {
// Bounds a count to the allowed range, so 12 becomes 10 and -3 becomes 0; the setters of
// PathManager itself store what they are given.
int ClampRooms(int count) { return std::clamp(count, 0, PathManagerExtensions::kMaxRoomCount); }
}  // namespace

// Like the setters below, this only writes a field; existing lanes keep their anchors until
// ConfigurePaths runs again.
void PathManagerExtensions::SetUseIndividualRoomCounts(PathManager& builder, bool value) {
  builder.useIndividualRoomCounts = value;
}
void PathManagerExtensions::SetCenterPathRooms(PathManager& builder, int count) {
  builder.centerPathRooms = ClampRooms(count);
}
void PathManagerExtensions::SetLeftPathRooms(PathManager& builder, int count) { builder.leftPathRooms = ClampRooms(count); }
void PathManagerExtensions::SetRightPathRooms(PathManager& builder, int count) {
  builder.rightPathRooms = ClampRooms(count);
}

}  // namespace game
