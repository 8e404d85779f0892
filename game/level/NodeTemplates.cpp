/*
 * Turns the node flow settings into named recipes that fill a given root object with children and
 * components when a template is instantiated. Register makes the materials, stores the marker
 * recipes, looks those two templates up again and hands their pointers to the four node recipes,
 * so markers have to be registered before nodes. The recipes keep copies of the settings and
 * shared ownership of their materials, because they run long after Register has returned. While
 * building, components such as PathManager and RoomController are pointed at the children they
 * work with.
 */
#include "game/level/NodeTemplates.h"

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/Scene.h"
#include "engine/navigation/NavMeshGeometry.h"
#include "engine/navigation/NavMeshSurface.h"
#include "engine/path/PathCreator.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/level/NodeConfigurator.h"
#include "game/level/NodeFlowSettings.h"
#include "game/level/PathManager.h"
#include "game/level/PathPlacer.h"
#include "game/level/RoomController.h"
#include "game/player/FaceCamera.h"
#include "game/player/WeaponSelectionObject.h"
#include "game/scene/TemplateRegistry.h"

namespace game {

namespace {

using engine::GameObject;
using Shared = std::shared_ptr<engine::Material>;

// Each call makes a new material. Register calls this once per look and the recipes share the
// result, so a change to that material shows on every object that uses it.
Shared MakeMaterial(const std::string& name, const glm::vec4& color) {
  auto m = std::make_shared<engine::Material>(name);
  m->SetBaseColor(color);
  return m;
}

// The new object belongs to the parent's scene and hangs under its transform, so the positions set
// on it afterwards are relative to the parent.
GameObject& Child(GameObject& parent, const char* name) {
  return parent.scene().CreateObject(name, &parent.transform());
}

// The size is in canvas units: world units times 100 under a marker's scaled panel, screen units
// in a choice button.
GameObject& UiChild(GameObject& parent, const char* name, glm::vec2 size) {
  GameObject& child = Child(parent, name);
  engine::RectTransform::Of(child).SetSizeDelta(size);
  return child;
}

// Where the rooms' enemies walk: the whole of a ground, as an unscaled child (the surface's
// queries run in its object's frame). Grounds of equal size share one built mesh.
void AddWalkableGround(GameObject& root, const glm::vec3& top, const glm::vec2& size) {
  // A sibling of the drawn floor, not its child: the floor's scale (4 by 5 for a 40 × 50 ground)
  // would otherwise stretch the surface as well.
  GameObject& walkable = Child(root, "Walkable");
  walkable.transform().SetLocalPosition(top);
  engine::NavMeshBuildSettings build;
  build.cellSize = 0.5f;
  build.cellHeight = 0.2f;
  // The box is 0.2 thick and centred 0.1 down, which puts its top face at the child's own height,
  // level with the drawn ground. The y of `size` is the length along z.
  walkable.AddComponent<engine::NavMeshSurface>(
      engine::NavMeshGeometry().AddBox(glm::vec3(0.0f, -0.1f, 0.0f), glm::vec3(size.x, 0.2f, size.y)), build);
}

// The ground of a node, its three lanes with their drawn decoration, the builder and the
// configurator, pointing at the marker templates.
void BuildNode(GameObject& root, const NodeFlowSettings& settings, const Shared& ground, const Shared& lane,
               const engine::ObjectTemplate* roomMarker, const engine::ObjectTemplate* startEndMarker) {
  const NodeFlowSettings::Lanes& lanes = settings.lanes;
  GameObject& floor = Child(root, "Ground");
  auto& floorMesh = floor.AddComponent<engine::MeshRenderer>(engine::PrimitiveMesh::Plane);
  floorMesh.SetSharedMaterial(ground);
  // The plane primitive is 10 × 10.
  floor.transform().SetLocalScale(
      glm::vec3(settings.art.groundSize.x / 10.0f, 1.0f, settings.art.groundSize.y / 10.0f));
  // Centred between the lanes' ends: with z from -14 to 23 the middle is 4.5, so a 50 long ground
  // reaches from -20.5 to 29.5. The next node, 50 further on, begins its ground at 29.5 and the
  // two meet without a gap. The 0.01 drop keeps the plane from lying at the same height as the
  // lanes.
  floor.transform().SetLocalPosition(glm::vec3(0.0f, -0.01f, (lanes.startPoint.z + lanes.endPoint.z) * 0.5f));
  AddWalkableGround(root, floor.transform().LocalPosition(), settings.art.groundSize);

  auto& builder = root.AddComponent<PathManager>();
  builder.startPoint = lanes.startPoint;
  builder.endPoint = lanes.endPoint;
  builder.startEndSeparation = lanes.startEndSeparation;
  builder.middleSeparation = lanes.middleSeparation;
  builder.centerRoomBoost = lanes.centerRoomBoost;
  builder.emissionColor = lanes.emissionColor;
  builder.emissionIntensity = lanes.emissionIntensity;
  // A plain pointer into the registry. The builder needs it even to work out its corrected start
  // and end points, which travel relies on.
  builder.roomMarkerTemplate = roomMarker;
  builder.startEndMarkerTemplate = startEndMarker;

  // Builds one lane: the path and its placer sit on the lane object, the line on a child holder,
  // so the decoration can be handled apart from the path. No anchors are set here; PathManager
  // generates them from the room counts.
  auto makeLane = [&](const char* name) -> engine::PathCreator* {
    GameObject& laneObject = Child(root, name);
    auto& path = laneObject.AddComponent<engine::PathCreator>();
    GameObject& holder = Child(laneObject, "Lane Decoration");
    auto& line = holder.AddComponent<engine::LineRenderer>();
    // The line's points are read in the holder's space, so the drawn lane moves along with its
    // node.
    line.useWorldSpace = false;
    line.startWidth = settings.art.laneWidth;
    line.endWidth = settings.art.laneWidth;
    line.startColor = settings.art.laneColor;
    line.endColor = settings.art.laneColor;
    line.SetSharedMaterial(lane);
    auto& placer = laneObject.AddComponent<PathPlacer>();
    placer.holder = &holder;
    return &path;
  };
  // The names carry meaning: PathManager reads a lane's role from its object name, and a lane
  // without "Center", "Left" or "Right" in it would get a room count of 0.
  builder.centerPath = makeLane(PathManager::kCenterPathName);
  builder.leftPath = makeLane(PathManager::kLeftPathName);
  builder.rightPath = makeLane(PathManager::kRightPathName);
  // Center, left, right is the same order in which PathManager lists its active lanes for
  // selection.
  builder.allPaths = {builder.centerPath, builder.leftPath, builder.rightPath};

  // Comes after the builder because it refers to it. It receives both marker templates itself, as
  // the builder makes no use of the start and end marker.
  auto& configurator = root.AddComponent<NodeConfigurator>();
  configurator.pathManager = &builder;
  configurator.roomMarkerTemplate = roomMarker;
  configurator.startEndMarkerTemplate = startEndMarker;
}

// The world-space panels of the markers are laid out in canvas units of a hundredth of a world
// unit, so their texts and icons have the sizes of a screen's.
constexpr float kWorldUiScale = 0.01f;

// The root carries only the controller; everything visible hangs under the sign. Moving the sign
// to the other side of the lane therefore takes the post, board and effect along while the root
// keeps its place.
void BuildRoomMarker(GameObject& root, const NodeFlowSettings& settings, const Shared& body, const Shared& post) {
  const NodeFlowSettings::Art& art = settings.art;
  auto& controller = root.AddComponent<RoomController>();
  controller.showDifficulty = art.showDifficulty;

  // The sign stands beside the lane, out of the train's way; the node's configurator turns it to
  // the outer side of a left lane.
  GameObject& sign = Child(root, NodeTemplates::kMarkerSign);
  sign.transform().SetLocalPosition(glm::vec3(art.markerSideOffset, 0.0f, 0.0f));

  GameObject& object = Child(sign, "RoomObject");
  GameObject& plinth = Child(object, "Plinth");
  plinth.AddComponent<engine::MeshRenderer>(engine::PrimitiveMesh::Cube).SetSharedMaterial(body);
  plinth.transform().SetLocalScale(glm::vec3(art.markerSize, art.markerSize * 0.3f, art.markerSize));
  // Raised by half its height to stand on the ground: a marker size of 2 gives a plinth 0.6 high
  // with its centre at 0.3.
  plinth.transform().SetLocalPosition(glm::vec3(0.0f, art.markerSize * 0.15f, 0.0f));
  GameObject& pole = Child(object, "Post");
  pole.AddComponent<engine::MeshRenderer>(engine::PrimitiveMesh::Cylinder).SetSharedMaterial(post);
  // With the defaults this is 2 + 3 × 0.5 = 3.5, while the panel's centre hangs at 2 + 3 = 5. The
  // panel is 3 world units high, so the post ends at its lower edge.
  const float poleHeight = art.markerSize + art.markerLabelHeight * 0.5f;
  // The cylinder primitive is 2 high.
  pole.transform().SetLocalScale(glm::vec3(0.15f, poleHeight * 0.5f, 0.15f));
  pole.transform().SetLocalPosition(glm::vec3(0.0f, poleHeight * 0.5f, 0.0f));
  controller.roomObject = &object;

  GameObject& ui = UiChild(sign, "RoomUI", glm::vec2(220.0f, 300.0f));
  ui.AddComponent<engine::Canvas>().SetRenderMode(engine::Canvas::RenderMode::WorldSpace);
  ui.transform().SetLocalPosition(glm::vec3(0.0f, art.markerSize + art.markerLabelHeight, 0.0f));
  ui.transform().SetLocalScale(glm::vec3(kWorldUiScale));
  ui.AddComponent<FaceCamera>();
  controller.roomUI = &ui;
  // Board and difficulty panel share the 300 units of height: the board spans -60 to 140 around
  // the centre, the panel -145 to -75, so they do not overlap. Changing one size or offset means
  // checking the other.
  GameObject& board = UiChild(ui, "Board", glm::vec2(200.0f, 200.0f));
  engine::RectTransform::Of(board).SetAnchoredPosition(glm::vec2(0.0f, 40.0f));
  auto& boardImage = board.AddComponent<engine::Image>();
  boardImage.SetSprite("Circle");
  boardImage.SetColor(glm::vec4(0.05f, 0.10f, 0.17f, 0.85f));
  boardImage.SetRaycastTarget(false);
  GameObject& icon = UiChild(board, "Icon", glm::vec2(170.0f, 170.0f));
  auto& image = icon.AddComponent<engine::Image>();
  // Takes no pointer input, like the other graphics of this panel, which is for display only.
  image.SetRaycastTarget(false);
  image.SetPreserveAspect(true);
  controller.roomIcon = &image;
  GameObject& panel = UiChild(ui, "DifficultyPanel", glm::vec2(220.0f, 70.0f));
  engine::RectTransform::Of(panel).SetAnchoredPosition(glm::vec2(0.0f, -110.0f));
  auto& panelImage = panel.AddComponent<engine::Image>();
  panelImage.SetSprite("Pill");
  panelImage.SetType(engine::Image::Type::Sliced);
  panelImage.SetColor(glm::vec4(0.05f, 0.10f, 0.17f, 0.85f));
  panelImage.SetRaycastTarget(false);
  // Built switched off, so no empty difficulty pill shows; the text below is also left blank here.
  panel.SetActive(false);
  controller.diffultyPanel = &panel;
  GameObject& label = UiChild(panel, "DifficultyText", glm::vec2(220.0f, 70.0f));
  auto& text = label.AddComponent<engine::Text>();
  text.SetAlignment(engine::TextAnchor::MiddleCenter);
  text.SetFontSize(44);
  text.SetBold(true);
  text.SetRaycastTarget(false);
  controller.diffultyText = &text;

  GameObject& fx = Child(sign, "ExplosionFX");
  auto& particles = fx.AddComponent<engine::ParticleSystem>();
  particles.looping = false;
  particles.duration = 1.0f;
  // With no steady rate and no looping, the burst is the only source of particles, and the effect
  // plays once.
  particles.rateOverTime = 0.0f;
  particles.bursts = {engine::ParticleSystem::Burst{0.0f, 40, 1, 0.01f}};
  particles.startLifetime = engine::ParticleRange(0.4f, 0.9f);
  particles.startSpeed = engine::ParticleRange(3.0f, 7.0f);
  particles.startSize = engine::ParticleRange(0.2f, 0.6f);
  particles.startColor = engine::ParticleColor(art.explosionColor);
  particles.shape = engine::ParticleSystem::Shape::Sphere;
  fx.transform().SetLocalPosition(glm::vec3(0.0f, art.markerSize * 0.5f, 0.0f));
  // Starts inactive so that building a marker sets off no explosion; the controller holds the
  // reference to it.
  fx.SetActive(false);
  controller.roomExplosionFX = &fx;
}

// A gate of two posts either side of the lanes' meeting point, which the train runs through.
void BuildStartEndMarker(GameObject& root, const NodeFlowSettings& settings, const Shared& body) {
  // Has the same controller type as a room marker, but its object, panel, icon and effect
  // references are not filled in here, so code that handles both kinds must allow for their
  // absence.
  root.AddComponent<RoomController>();
  // A marker size of 2 gives 0.5. The cylinder being 2 high, a scale of 1.5 makes a post of 3, and
  // the same 1.5 as its centre height stands it on the ground. The 2.6 to either side is fixed and
  // does not grow with the marker size.
  const float size = settings.art.markerSize * 0.25f;
  for (const float side : {-1.0f, 1.0f}) {
    GameObject& post = Child(root, side < 0.0f ? "PostLeft" : "PostRight");
    post.AddComponent<engine::MeshRenderer>(engine::PrimitiveMesh::Cylinder).SetSharedMaterial(body);
    post.transform().SetLocalScale(glm::vec3(size, size * 3.0f, size));
    post.transform().SetLocalPosition(glm::vec3(side * 2.6f, size * 3.0f, 0.0f));
  }
}

// The player object: what the level manager moves along the lanes. The train follows it, so it
// shows nothing of its own but the smoke, where the locomotive's chimney stands.
void BuildPlayer(GameObject& root, const NodeFlowSettings& settings) {
  GameObject& smoke = Child(root, "Smoke");
  smoke.transform().SetLocalPosition(settings.travel.smokeOffset);
  auto& particles = smoke.AddComponent<engine::ParticleSystem>();
  // The smoke does not start by itself when the player object appears; it has to be played
  // explicitly.
  particles.playOnAwake = false;
  particles.rateOverTime = 20.0f;
  particles.startLifetime = engine::ParticleRange(0.5f, 1.2f);
  particles.startSpeed = engine::ParticleRange(0.5f, 1.5f);
  particles.startSize = engine::ParticleRange(0.3f, 0.8f);
  particles.startColor = engine::ParticleColor(glm::vec4(0.6f, 0.6f, 0.6f, 0.5f));
}

// A button of a choice room: its picture, its name and a line under it, which the room manager
// fills in for the perk or the weapon it stands for. Canvas units of the 1080 × 1920 screen.
void BuildChoiceButton(GameObject& root, const char* label, const char* icon) {
  engine::RectTransform::Of(root).SetSizeDelta(glm::vec2(280.0f, 300.0f));
  auto& image = root.AddComponent<engine::Image>();
  image.SetSprite("Rounded");
  image.SetType(engine::Image::Type::Sliced);
  image.SetColor(glm::vec4(1.0f, 0.69f, 0.13f, 1.0f));
  auto& button = root.AddComponent<engine::Button>();
  button.SetTargetGraphic(&image);
  // The child names are shared constants because the parts are found by name when the button is
  // filled in. Measured from the centre of the 300 high button, the picture spans -25 to 125, the
  // label lies below it and the detail line ends at -140, just inside the lower edge.
  GameObject& picture = UiChild(root, NodeTemplates::kChoiceIcon, glm::vec2(150.0f, 150.0f));
  engine::RectTransform::Of(picture).SetAnchoredPosition(glm::vec2(0.0f, 50.0f));
  auto& iconImage = picture.AddComponent<engine::Image>();
  iconImage.SetSprite(icon);
  iconImage.SetPreserveAspect(true);
  // Picture and texts let the pointer through, so a press on them reaches the button's own
  // background.
  iconImage.SetRaycastTarget(false);
  const glm::vec4 ink{0.23f, 0.13f, 0.0f, 1.0f};
  GameObject& text = UiChild(root, NodeTemplates::kChoiceLabel, glm::vec2(260.0f, 60.0f));
  engine::RectTransform::Of(text).SetAnchoredPosition(glm::vec2(0.0f, -62.0f));
  auto& t = text.AddComponent<engine::Text>();
  t.SetText(label);
  t.SetFontSize(46);
  t.SetBold(true);
  t.SetColor(ink);
  t.SetAlignment(engine::TextAnchor::MiddleCenter);
  t.SetRaycastTarget(false);
  // Has no text yet, unlike the label, which starts with a general word.
  GameObject& detail = UiChild(root, NodeTemplates::kChoiceDetail, glm::vec2(260.0f, 50.0f));
  engine::RectTransform::Of(detail).SetAnchoredPosition(glm::vec2(0.0f, -115.0f));
  auto& d = detail.AddComponent<engine::Text>();
  d.SetFontSize(34);
  d.SetColor(ink);
  d.SetAlignment(engine::TextAnchor::MiddleCenter);
  d.SetRaycastTarget(false);
}

// A weapon crate: the character walking into it takes the weapon (WeaponSelectionObject).
void BuildWeaponPickup(GameObject& root, const Shared& crate) {
  // A sphere of radius 1.2 centred 1 above the ground, much wider than the 0.8 crate, so the
  // character need not touch the box itself. As a trigger it reports the overlap without blocking
  // the way.
  auto& trigger = root.AddComponent<engine::SphereCollider>(1.2f, glm::vec3(0.0f, 1.0f, 0.0f));
  trigger.SetTrigger(true);
  root.AddComponent<WeaponSelectionObject>();
  GameObject& box = Child(root, "Crate");
  box.AddComponent<engine::MeshRenderer>(engine::PrimitiveMesh::Cube).SetSharedMaterial(crate);
  box.transform().SetLocalScale(glm::vec3(0.8f, 0.5f, 0.5f));
  box.transform().SetLocalPosition(glm::vec3(0.0f, 0.25f, 0.0f));
}

}  // namespace

// Uses `&=` throughout, which does not short-circuit: a name that is already taken makes the
// result false, yet the remaining templates are still registered.
bool NodeTemplates::Register(TemplateRegistry& registry, const NodeFlowSettings& settings) {
  const NodeFlowSettings::Art& art = settings.art;
  // Materials are made here, outside the recipes, so that building many nodes does not create new
  // ones each time. The marker material serves both the room plinths and the gate posts.
  const Shared markerBody = MakeMaterial("RoomMarker", art.markerColor);
  const Shared laneMaterial = MakeMaterial("Lane", art.laneColor);
  const Shared pathGround = MakeMaterial("PathNodeGround", art.pathNodeColor);
  const Shared joinedGround = MakeMaterial("JoinedRoomNodeGround", art.joinedRoomNodeColor);
  const Shared bossGround = MakeMaterial("BossRoomNodeGround", art.bossRoomNodeColor);
  const Shared endGround = MakeMaterial("EndLevelNodeGround", art.endNodeColor);
  const Shared signPost = MakeMaterial("RoomSignPost", glm::vec4(0.32f, 0.24f, 0.16f, 1.0f));

  bool ok = true;
  // Settings are captured by value, since the caller's object may be gone when the recipe runs.
  // Changing it after registration has no effect on the templates.
  ok &= registry.Register({kRoomMarker, [settings, markerBody, signPost](GameObject& root) {
                             BuildRoomMarker(root, settings, markerBody, signPost);
                           }});
  ok &= registry.Register(
      {kStartEndMarker, [settings, markerBody](GameObject& root) { BuildStartEndMarker(root, settings, markerBody); }});
  // Looked up only now, once both markers are in the registry. The node recipes keep these raw
  // pointers, so the entries must stay at their addresses while further templates are added.
  const engine::ObjectTemplate* roomMarker = registry.FindTemplate(kRoomMarker);
  const engine::ObjectTemplate* startEndMarker = registry.FindTemplate(kStartEndMarker);

  // The helper may capture by reference because it is used only within this function; the recipe
  // it stores outlives the call and therefore holds copies.
  auto node = [&](const char* name, Shared ground) {
    return registry.Register({name, [settings, ground, laneMaterial, roomMarker, startEndMarker](GameObject& root) {
                                BuildNode(root, settings, ground, laneMaterial, roomMarker, startEndMarker);
                              }});
  };
  // The four node kinds differ only in name and ground colour. All get three lanes, and which of
  // them are used is decided later through PathManager.
  ok &= node(kPathNode, pathGround);
  ok &= node(kJoinedRoomNode, joinedGround);
  ok &= node(kBossRoomNode, bossGround);
  ok &= node(kEndLevelNode, endGround);
  ok &= registry.Register({kPlayer, [settings](GameObject& root) { BuildPlayer(root, settings); }});
  ok &= registry.Register({kPerkButton, [](GameObject& root) { BuildChoiceButton(root, "Perk", "icon_room_lucky"); }});
  ok &= registry.Register(
      {kWeaponButton, [](GameObject& root) { BuildChoiceButton(root, "Weapon", "icon_room_armory"); }});
  const Shared crate = MakeMaterial("WeaponCrate", glm::vec4(0.45f, 0.36f, 0.22f, 1.0f));
  ok &= registry.Register({kWeaponPickup, [crate](GameObject& root) { BuildWeaponPickup(root, crate); }});
  // Reserves the name without affecting the result, so that enemies can be looked up before their
  // real template is registered.
  registry.RegisterPlaceholder(kEnemy);
  return ok;
}

}  // namespace game
