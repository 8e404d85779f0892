#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/event/Event.h"
#include "engine/sequence/Sequence.h"

namespace engine {
class GameObject;
class Material;
class PathCreator;
struct ObjectTemplate;
}  // namespace engine

namespace game {

class PathPlacer;

// The lane builder of one node object: up to three lanes (center, left, right), each a smooth
// open Bézier path from the node's start point to its end point that bends sideways around the
// rooms lying on it. It decides which lanes are active, generates their anchors from the room
// counts, finds the node's corrected start and end points, and lights up the selected lane.
//
// Lanes are child objects with a PathCreator ("Center Path", "Left Path", "Right Path"). A
// lane's role comes from its object's name: the first of "Center", "Left", "Right" that the name
// contains; a lane named otherwise has no room count. The active lanes are the lanes that exist
// and are switched on, in the fixed order center, left, right; selection indices index that list.
//
// Anchors of a lane with sideways factor f (center 0, left -1, right +1) and n rooms, "right"
// being the world's +X:
//   startPoint + right × startEndSeparation × f
//   n < 2: the midpoint of start and end + right × middleSeparation × f
//   else, room i = 1..n at u = i / (n + 1): lerp(start, end, u) + right × s × f, with
//        s = middleSeparation (+ centerRoomBoost for the middle rooms when n is not 2)
//   endPoint + right × startEndSeparation × f
class PathManager : public engine::Component {
 public:
  enum class PathCount { OnePath = 1, TwoPaths = 2, ThreePaths = 3 };
  enum class TwoPathMode { LeftAndRight = 0, CenterAndLeft = 1, CenterAndRight = 2 };

  static constexpr const char* kCenterPathName = "Center Path";
  static constexpr const char* kLeftPathName = "Left Path";
  static constexpr const char* kRightPathName = "Right Path";
  static constexpr const char* kRoomContainerName = "Room Container";
  static constexpr const char* kEmissionKeyword = "_EMISSION";
  // Seconds after a build before the lanes' decoration materials are scanned again.
  static constexpr double kMaterialRescanDelay = 0.1;

  PathCount numberOfPaths = PathCount::OnePath;
  TwoPathMode twoPathMode = TwoPathMode::LeftAndRight;
  bool useIndividualRoomCounts = false;
  int numberOfRooms = 1;
  int centerPathRooms = 1;
  int leftPathRooms = 1;
  int rightPathRooms = 1;
  bool showRoomInfo = true;

  glm::vec3 startPoint{0.0f, 0.0f, -14.0f};  // in the node's space
  glm::vec3 endPoint{0.0f, 0.0f, 23.0f};
  glm::vec3 correctedStartPoint{0.0f};  // travel targets and markers (world space)
  glm::vec3 correctedEndPoint{0.0f};
  float startEndSeparation = 0.8f;
  float middleSeparation = 5.5f;
  float centerRoomBoost = 0.5f;

  // Needed for the corrected points: without it they stay at the origin (and no travel to the
  // node's start or end takes place).
  const engine::ObjectTemplate* roomMarkerTemplate = nullptr;
  bool createRoomMarkers = true;
  bool clearExistingRooms = true;
  engine::Ref<engine::GameObject> roomParent;
  bool instantiateStartEndRooms = true;
  const engine::ObjectTemplate* startEndMarkerTemplate = nullptr;  // not used by the builder itself

  engine::Ref<engine::PathCreator> centerPath;
  engine::Ref<engine::PathCreator> leftPath;
  engine::Ref<engine::PathCreator> rightPath;
  bool autoCreatePaths = true;

  int selectedPathIndex = -1;
  bool enablePathEmission = true;
  glm::vec4 emissionColor{1.0f, 235.0f / 255.0f, 4.0f / 255.0f, 1.0f};
  float emissionIntensity = 0.5f;
  std::string emissionProperty = "_EmissionColor";

  std::vector<engine::Ref<PathPlacer>> pathPlacers;
  // Materials under each lane's decoration holder and their glow colours before any highlight.
  std::map<const engine::PathCreator*, std::vector<std::shared_ptr<engine::Material>>> originalMaterials;
  std::map<const engine::PathCreator*, std::vector<glm::vec4>> originalEmissionColors;
  std::vector<engine::Ref<engine::PathCreator>> allPaths;
  std::vector<engine::Ref<engine::GameObject>> instantiatedRooms;

  engine::Event<int> OnPathSelected;
  engine::Event<engine::PathCreator*> OnPathChanged;

  // ---- building
  // Creates missing lanes, configures them, runs the marker step when enabled and rescans the
  // decoration materials 0.1 s later.
  void CreateAndApplyAllPaths();
  void SetNumberOfPaths(PathCount count);
  void SetTwoPathMode(TwoPathMode mode);
  void SetOnePath();
  void SetTwoPaths();
  void SetThreePaths();
  void SetUseIndividualRoomCounts(bool value) { useIndividualRoomCounts = value; }
  void SetCenterPathRooms(int count) { centerPathRooms = count; }
  void SetLeftPathRooms(int count) { leftPathRooms = count; }
  void SetRightPathRooms(int count) { rightPathRooms = count; }
  void ClearAllRoomsButton();
  void RefreshPathMaterials();
  // Creates the lanes that are missing (child objects with a reset path) and rebuilds allPaths.
  void CreateMissingPaths();
  // Builds the active lanes' anchors from the lane count, the two-lane mode and the room counts.
  void ConfigurePaths();

  // ---- queries
  glm::vec3 StartPoint() const { return correctedStartPoint; }
  glm::vec3 EndPoint() const { return correctedEndPoint; }
  engine::PathCreator* GetCenterPath() const { return centerPath.Get(); }
  engine::PathCreator* GetLeftPath() const { return leftPath.Get(); }
  engine::PathCreator* GetRightPath() const { return rightPath.Get(); }
  std::vector<engine::PathCreator*> GetActivePaths() const;
  engine::PathCreator* GetPathByIndex(int index) const;
  engine::PathCreator* GetSelectedPath() const;
  int GetSelectedPathIndex() const { return selectedPathIndex; }
  bool HasActivePaths() const { return !GetActivePaths().empty(); }
  bool HasSelectedPath() const { return GetSelectedPath() != nullptr; }
  bool HasCenterPath() const { return IsLaneOn(centerPath); }
  bool HasLeftPath() const { return IsLaneOn(leftPath); }
  bool HasRightPath() const { return IsLaneOn(rightPath); }

  // ---- selection
  void SelectPath(int index);
  void SelectCenterPath() { SelectLane(centerPath); }
  void SelectLeftPath() { SelectLane(leftPath); }
  void SelectRightPath() { SelectLane(rightPath); }
  // Forgets the selection; the glow stays until another lane is selected.
  void ClearSelection() { selectedPathIndex = -1; }

  // The room count the lane's role gives it (per-lane or uniform); 0 for a lane without role.
  int RoomCountFor(const engine::PathCreator& lane) const;
  // The anchors of a lane with sideways factor `factor` and `rooms` rooms, in the node's space.
  std::vector<glm::vec3> LaneAnchors(float factor, int rooms) const;
  // A summary of the configuration for inspection ("Individual Rooms | Center: 1 | ...").
  std::string RoomInfo() const;

  // The role a lane's object name gives it: "Center", "Left", "Right", or the name itself.
  static std::string LaneRole(const std::string& objectName);
  // Whether room i (1-based) of n is a middle room, which bulges further on a side lane.
  static bool IsMiddleRoom(int i, int n);

 protected:
  void Start() override;

 private:
  static bool IsLaneOn(const engine::Ref<engine::PathCreator>& lane);
  void BuildLane(engine::PathCreator* lane, float factor, int rooms);
  void SetLaneActive(engine::PathCreator* lane, bool on);
  void CreateLaneIfMissing(engine::Ref<engine::PathCreator>& lane, const char* name);
  void RunMarkerStep();
  void SelectLane(const engine::Ref<engine::PathCreator>& lane);
  void ApplyHighlight();

  engine::SequenceHandle rescan_;
};

// Writes the builder's room-count settings from outside; counts given this way are clamped to
// 0..10.
class PathManagerExtensions {
 public:
  static constexpr int kMaxRoomCount = 10;

  static void SetUseIndividualRoomCounts(PathManager& builder, bool value);
  static void SetCenterPathRooms(PathManager& builder, int count);
  static void SetLeftPathRooms(PathManager& builder, int count);
  static void SetRightPathRooms(PathManager& builder, int count);
};

}  // namespace game
