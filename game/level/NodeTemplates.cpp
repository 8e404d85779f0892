/*
 * Registers the named templates from which the node flow's objects are made: nodes, markers, the
 * player and the choice buttons. Register creates the materials once and wraps each Build function
 * in a callback that fills a given root object with children and components. The callbacks hold
 * their own copy of the settings and share ownership of the materials, so they don't depend on the
 * caller's objects, and later changes to the settings don't reach them. The two marker templates
 * are registered before the nodes because node callbacks carry pointers to them.
 */
#include "game/level/NodeTemplates.h"

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/Scene.h"
#include "engine/path/PathCreator.h"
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
#include "game/scene/TemplateRegistry.h"

namespace game {

namespace {

using engine::GameObject;
using Shared = std::shared_ptr<engine::Material>;

// Each material is made once and shared by the objects built with it, so changing it later would
// recolour them all.
Shared MakeMaterial(const std::string& name, const glm::vec4& color) {
  auto m = std::make_shared<engine::Material>(name);
  m->SetBaseColor(color);
  return m;
}

// Creates the object in the parent's own scene and under its transform, so positions set on it
// afterwards as local are relative to the parent.
GameObject& Child(GameObject& parent, const char* name) { return parent.scene().CreateObject(name, &parent.transform()); }

GameObject& UiChild(GameObject& parent, const char* name, glm::vec2 size) {
  GameObject& child = Child(parent, name);
  engine::RectTransform::Of(child).SetSizeDelta(size);
  return child;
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
  floor.transform().SetLocalScale(glm::vec3(settings.art.groundSize.x / 10.0f, 1.0f, settings.art.groundSize.y / 10.0f));
  // Centres the ground between the lane ends and drops it slightly, so it doesn't flicker against
  // lanes drawn at height 0. By default the centre is at z (-14 + 23) / 2 = 4.5, and a length of
  // 44 reaches from -17.5 to 26.5, past both ends.
  floor.transform().SetLocalPosition(glm::vec3(0.0f, -0.01f, (lanes.startPoint.z + lanes.endPoint.z) * 0.5f));

  auto& builder = root.AddComponent<PathManager>();
  builder.startPoint = lanes.startPoint;
  builder.endPoint = lanes.endPoint;
  builder.startEndSeparation = lanes.startEndSeparation;
  builder.middleSeparation = lanes.middleSeparation;
  builder.centerRoomBoost = lanes.centerRoomBoost;
  builder.emissionColor = lanes.emissionColor;
  builder.emissionIntensity = lanes.emissionIntensity;
  builder.roomMarkerTemplate = roomMarker;
  builder.startEndMarkerTemplate = startEndMarker;

  // Builds one lane: the path itself, a child that draws it as a line, and a placer that is told
  // which child that is. It returns the address of the path component, which must stay valid while
  // the placer is added to the same object.
  auto makeLane = [&](const char* name) -> engine::PathCreator* {
    GameObject& laneObject = Child(root, name);
    auto& path = laneObject.AddComponent<engine::PathCreator>();
    GameObject& holder = Child(laneObject, "Lane Decoration");
    auto& line = holder.AddComponent<engine::LineRenderer>();
    // Keeps the line's points relative to the lane, so the drawing moves along when the node is
    // placed elsewhere in the chain.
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
  builder.centerPath = makeLane(PathManager::kCenterPathName);
  builder.leftPath = makeLane(PathManager::kLeftPathName);
  builder.rightPath = makeLane(PathManager::kRightPathName);
  // Holds the same three lanes as the named fields, centre first. A new lane would have to be
  // added in both places, and the limit on paths in NodeFlowContent.cpp raised with it.
  builder.allPaths = {builder.centerPath, builder.leftPath, builder.rightPath};

  auto& configurator = root.AddComponent<NodeConfigurator>();
  // The configurator refers to the builder on the same root and gets the same two marker
  // templates, so the two components must be kept in step.
  configurator.pathManager = &builder;
  configurator.roomMarkerTemplate = roomMarker;
  configurator.startEndMarkerTemplate = startEndMarker;
}

// Builds a room's marker: a cube, a small world-space display above it and an explosion effect.
// Each part is handed to the RoomController, which is added first so that the parts can be
// assigned to it as they are made.
void BuildRoomMarker(GameObject& root, const NodeFlowSettings& settings, const Shared& body) {
  const NodeFlowSettings::Art& art = settings.art;
  auto& controller = root.AddComponent<RoomController>();
  controller.showDifficulty = art.showDifficulty;

  GameObject& object = Child(root, "RoomObject");
  object.AddComponent<engine::MeshRenderer>(engine::PrimitiveMesh::Cube).SetSharedMaterial(body);
  object.transform().SetLocalScale(glm::vec3(art.markerSize));
  // Raised by half its size so that the cube stands on the ground: a size of 2 puts its centre at
  // height 1.
  object.transform().SetLocalPosition(glm::vec3(0.0f, art.markerSize * 0.5f, 0.0f));
  controller.roomObject = &object;

  GameObject& ui = UiChild(root, "RoomUI", glm::vec2(2.0f, 1.0f));
  ui.AddComponent<engine::Canvas>().SetRenderMode(engine::Canvas::RenderMode::WorldSpace);
  // Half the label height above the top of the cube; with the defaults that is 2 + 3 * 0.5 = 3.5.
  ui.transform().SetLocalPosition(glm::vec3(0.0f, art.markerSize + art.markerLabelHeight * 0.5f, 0.0f));
  controller.roomUI = &ui;
  GameObject& icon = UiChild(ui, "Icon", glm::vec2(1.0f));
  auto& image = icon.AddComponent<engine::Image>();
  image.SetRaycastTarget(false);
  controller.roomIcon = &image;
  GameObject& panel = UiChild(ui, "DifficultyPanel", glm::vec2(2.0f, 0.5f));
  panel.transform().SetLocalPosition(glm::vec3(0.0f, -0.8f, 0.0f));
  panel.AddComponent<engine::Image>().SetColor(glm::vec4(0.0f, 0.0f, 0.0f, 0.6f));
  // Hidden at first. The controller receives the panel and its text, along with the showDifficulty
  // flag set above.
  panel.SetActive(false);
  controller.diffultyPanel = &panel;
  GameObject& label = UiChild(panel, "DifficultyText", glm::vec2(2.0f, 0.5f));
  auto& text = label.AddComponent<engine::Text>();
  text.SetAlignment(engine::TextAnchor::MiddleCenter);
  controller.diffultyText = &text;

  GameObject& fx = Child(root, "ExplosionFX");
  auto& particles = fx.AddComponent<engine::ParticleSystem>();
  particles.looping = false;
  particles.duration = 1.0f;
  // With no continuous emission the particles come from the burst alone, and with looping off the
  // effect runs once.
  particles.rateOverTime = 0.0f;
  particles.bursts = {engine::ParticleSystem::Burst{0.0f, 40, 1, 0.01f}};
  particles.startLifetime = engine::ParticleRange(0.4f, 0.9f);
  particles.startSpeed = engine::ParticleRange(3.0f, 7.0f);
  particles.startSize = engine::ParticleRange(0.2f, 0.6f);
  particles.startColor = engine::ParticleColor(art.explosionColor);
  particles.shape = engine::ParticleSystem::Shape::Sphere;
  fx.transform().SetLocalPosition(glm::vec3(0.0f, art.markerSize * 0.5f, 0.0f));
  // Left inactive so that the explosion doesn't go off as soon as the marker appears.
  fx.SetActive(false);
  controller.roomExplosionFX = &fx;
}

// A plain post for the ends of a lane. It carries a RoomController too, but none of the
// controller's parts are assigned here, so code that handles these markers can't count on an icon,
// a display or an effect.
void BuildStartEndMarker(GameObject& root, const NodeFlowSettings& settings, const Shared& body) {
  root.AddComponent<RoomController>();
  GameObject& post = Child(root, "Post");
  post.AddComponent<engine::MeshRenderer>(engine::PrimitiveMesh::Cylinder).SetSharedMaterial(body);
  // A quarter of the room marker's size, so the posts stay smaller than the rooms: 2 gives 0.5,
  // used for both the scale and the height.
  const float size = settings.art.markerSize * 0.25f;
  post.transform().SetLocalScale(glm::vec3(size, size, size));
  post.transform().SetLocalPosition(glm::vec3(0.0f, size, 0.0f));
}

void BuildPlayer(GameObject& root, const NodeFlowSettings& settings, const Shared& body) {
  GameObject& model = Child(root, "Model");
  model.AddComponent<engine::MeshRenderer>(engine::PrimitiveMesh::Capsule).SetSharedMaterial(body);
  model.transform().SetLocalPosition(glm::vec3(0.0f, 1.0f, 0.0f));
  GameObject& smoke = Child(root, "Smoke");
  auto& particles = smoke.AddComponent<engine::ParticleSystem>();
  // The smoke must not start with the object; BuildNodeFlowScene hands this system to the level
  // manager as smokeFx.
  particles.playOnAwake = false;
  particles.rateOverTime = 20.0f;
  particles.startLifetime = engine::ParticleRange(0.5f, 1.2f);
  particles.startSpeed = engine::ParticleRange(0.5f, 1.5f);
  particles.startSize = engine::ParticleRange(0.3f, 0.8f);
  particles.startColor = engine::ParticleColor(glm::vec4(0.6f, 0.6f, 0.6f, 0.5f));
  (void)settings;
}

// Shared by the perk and weapon buttons, which differ in nothing but their initial text. The label
// covers the whole button and ignores raycasts, so pointer hits go to the image below it.
void BuildChoiceButton(GameObject& root, const char* label) {
  engine::RectTransform::Of(root).SetSizeDelta(glm::vec2(220.0f, 80.0f));
  auto& image = root.AddComponent<engine::Image>();
  auto& button = root.AddComponent<engine::Button>();
  button.SetTargetGraphic(&image);
  GameObject& text = UiChild(root, "Label", glm::vec2(220.0f, 80.0f));
  auto& t = text.AddComponent<engine::Text>();
  t.SetText(label);
  t.SetAlignment(engine::TextAnchor::MiddleCenter);
  t.SetRaycastTarget(false);
}

}  // namespace

// Tries each registration even after one fails, because &= evaluates its right side regardless.
// The result is false if one of the checked names was taken, but templates registered by then stay
// in the registry.
bool NodeTemplates::Register(TemplateRegistry& registry, const NodeFlowSettings& settings) {
  const NodeFlowSettings::Art& art = settings.art;
  const Shared markerBody = MakeMaterial("RoomMarker", art.markerColor);
  const Shared laneMaterial = MakeMaterial("Lane", art.laneColor);
  const Shared pathGround = MakeMaterial("PathNodeGround", art.pathNodeColor);
  const Shared joinedGround = MakeMaterial("JoinedRoomNodeGround", art.joinedRoomNodeColor);
  const Shared bossGround = MakeMaterial("BossRoomNodeGround", art.bossRoomNodeColor);
  const Shared endGround = MakeMaterial("EndLevelNodeGround", art.endNodeColor);
  const Shared playerBody = MakeMaterial("NodeFlowPlayer", glm::vec4(0.85f, 0.75f, 0.35f, 1.0f));

  bool ok = true;
  ok &= registry.Register({kRoomMarker, [settings, markerBody](GameObject& root) { BuildRoomMarker(root, settings, markerBody); }});
  ok &= registry.Register(
      {kStartEndMarker, [settings, markerBody](GameObject& root) { BuildStartEndMarker(root, settings, markerBody); }});
  // Looked up once both markers are registered. The node callbacks keep these pointers, so the
  // registry must not move its templates as more are added below.
  const engine::ObjectTemplate* roomMarker = registry.FindTemplate(kRoomMarker);
  const engine::ObjectTemplate* startEndMarker = registry.FindTemplate(kStartEndMarker);

  // The four node kinds have the same lanes and components and differ in ground material alone.
  // The inner callback captures by value, since it outlives this function's local variables.
  auto node = [&](const char* name, Shared ground) {
    return registry.Register({name, [settings, ground, laneMaterial, roomMarker, startEndMarker](GameObject& root) {
                                BuildNode(root, settings, ground, laneMaterial, roomMarker, startEndMarker);
                              }});
  };
  ok &= node(kPathNode, pathGround);
  ok &= node(kJoinedRoomNode, joinedGround);
  ok &= node(kBossRoomNode, bossGround);
  ok &= node(kEndLevelNode, endGround);
  ok &= registry.Register({kPlayer, [settings, playerBody](GameObject& root) { BuildPlayer(root, settings, playerBody); }});
  ok &= registry.Register({kPerkButton, [](GameObject& root) { BuildChoiceButton(root, "Perk"); }});
  ok &= registry.Register({kWeaponButton, [](GameObject& root) { BuildChoiceButton(root, "Weapon"); }});
  // The enemy gets a placeholder instead of a builder, and its registration doesn't count towards
  // the result.
  registry.RegisterPlaceholder(kEnemy);
  return ok;
}

}  // namespace game
