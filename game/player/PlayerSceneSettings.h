#pragma once

#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/animation/AnimationLibrary.h"
#include "engine/physics/Layers.h"
#include "engine/tween/AnimationCurve.h"
#include "game/core/ParticleLook.h"
#include "game/level/ModelPart.h"
#include "game/player/AgentLinkMover.h"
#include "game/player/PlayerStates.h"
#include "game/player/WeaponsManager.h"
#include "game/progression/eWeapon.h"

namespace engine::content {
class Field;
}

namespace game {

// The character's object template and the settings of its controller, health and weapons, with
// the projectiles and effects its weapons create (content/player_scene.json). Every field is
// optional; the defaults are the ones below. Problems go to the field's diagnostics with their
// location.
struct PlayerSceneSettings {
  // The character's body: what a player sees from above and what the world touches.
  struct Body {
    std::string name = "Player";
    std::string tag = "Player";
    int layer = engine::Layers::kPlayer;
    std::vector<ModelPart> parts;
    float colliderRadius = 0.45f;
    float colliderHeight = 1.8f;
    glm::vec3 colliderCenter{0.0f, 0.9f, 0.0f};
    float agentSpeed = 5.0f;  // pace of link crossings
    float agentRadius = 0.4f;
    float agentHeight = 1.8f;
    float agentBaseOffset = 0.0f;
    std::string animatorController = "Player";
  };

  struct Controller {
    float maxMoveSpeed = 5.0f;
    bool cameraZoomOutWhenPlayerMoving = false;
    float minZoomValue = 0.0f;
    float maxZoomValue = 10.0f;
    float zoomInSpeed = 3.0f;
    float zoomOutSpeed = 5.0f;
    float zoomThreshold = 0.8f;
    float moveMagnetude = 0.1f;
    float zoomTransitionDuration = 0.5f;
    engine::AnimationCurve zoomInEase;
    engine::AnimationCurve zoomOutEase;
  };

  struct LinkMover {
    OffMeshLinkMoveMethod defaultMoveMethod = OffMeshLinkMoveMethod::Parabola;
    float parabolaHeight = 8.0f;
    engine::AnimationCurve curve{std::vector<engine::CurveKey>{}};
    std::vector<AgentLinkMover::LinkTraversalConfiguration> traversal;
    float speedMultiplier = 1.0f;
    float linkDetectRadius = 0.5f;
    float delayToMoveBack = 0.5f;
  };

  struct Health {
    float healRate = 0.5f;
    glm::vec4 healthBarColor{0.2f, 0.85f, 0.3f, 1.0f};
    glm::vec4 shieldBarColor{0.3f, 0.6f, 1.0f, 1.0f};
    glm::vec4 shieldVignetteColor{0.3f, 0.6f, 1.0f, 1.0f};
    PlayerStates::Settings settings;
    std::string floatingText = "FloatingText";  // used once a real template has this name
    std::string reviveFx = "PlayerReviveFX";
    std::string damageEffect = "PlayerDamageFX";  // played in place on the character
    std::string shieldEffect = "PlayerShieldFX";
  };

  // The world-space panel above the character: shield bar, health bar, bullets.
  struct Bars {
    glm::vec3 offset{0.0f, 2.6f, 0.0f};
    float unitsPerMeter = 100.0f;      // canvas units in one world unit
    glm::vec2 barSize{100.0f, 14.0f};  // canvas units, before the bars' base scale
    float spacing = 4.0f;
    glm::vec4 backgroundColor{0.1f, 0.1f, 0.12f, 0.85f};
    glm::vec4 textColor{1.0f, 1.0f, 1.0f, 1.0f};
    int fontSize = 10;
    glm::vec4 ammoColor{1.0f, 0.85f, 0.3f, 1.0f};
    glm::vec4 reloadColor{1.0f, 0.5f, 0.2f, 1.0f};
    glm::vec4 rangeColor{1.0f, 1.0f, 1.0f, 0.18f};
    std::string rangeSprite = "range_circle";
    // The panel keeps this world rotation whatever way the character faces, so it reads from
    // the camera; the main camera's rotation when `faceCamera` is set.
    glm::vec3 eulerAngles{50.0f, 0.0f, 0.0f};
    bool faceCamera = true;
  };

  // One weapon model in the character's hands.
  struct WeaponModel {
    eWeapon weaponType = eWeapon::Gun;
    std::vector<ModelPart> parts;
    glm::vec3 muzzlePosition{0.0f, 1.1f, 0.9f};
    glm::vec4 muzzleColor{1.0f, 0.8f, 0.3f, 1.0f};
    // The flash each shot makes at the muzzle (its colours times muzzleColor); none: a small
    // burst of dots in muzzleColor.
    std::optional<ParticleLook> muzzleFlash;
  };

  struct Weapons {
    float enemyDetectionRadius = 100.0f;
    engine::LayerMask enemyLayer = engine::Layers::MaskOf(engine::Layers::kEnemy);
    int maxBullets = 5;
    bool enableBulletRegeneration = true;
    float bulletRegenerationRate = 1.0f;
    int bulletsPerRegeneration = 1;
    WeaponsManager::Settings settings;
    std::vector<WeaponModel> models;
  };

  // A projectile template the weapons name: a small fast body with a trigger sphere.
  struct ProjectileLook {
    std::string name;
    float radius = 0.15f;
    float lifetime = 3.0f;  // seconds before a projectile that hit nothing goes away
    std::vector<ModelPart> parts;
    glm::vec4 trailColor{1.0f, 0.9f, 0.5f, 0.8f};
    float trailTime = 0.15f;
    float trailWidth = 0.12f;
  };

  // An effect template: one burst of particles that removes itself.
  struct EffectLook {
    std::string name;
    float lifetime = 2.0f;
    int count = 12;
    glm::vec4 color{1.0f};
    glm::vec4 color2{1.0f};
    float speedMin = 1.0f, speedMax = 3.0f;
    float sizeMin = 0.1f, sizeMax = 0.25f;
    float particleLifetime = 0.5f;
    float radius = 0.3f;
    float gravity = 0.0f;
    bool playOnAwake = true;
  };

  std::string templateName = "Player";
  // Where the character stands when the scene has no start marker.
  glm::vec3 fallbackPosition{0.0f, 1.5f, -9.1f};
  Body body;
  Controller controller;
  LinkMover linkMover;
  Health health;
  Bars bars;
  Weapons weapons;
  std::vector<ProjectileLook> projectiles;
  std::vector<EffectLook> effects;
  engine::AnimationLibrary animations;

  void Load(const engine::content::Field& root);

  const EffectLook* FindEffect(const std::string& name) const;

  // An authored curve: a list of keys {"time", "value", "inTangent", "outTangent"} or [time,
  // value] pairs; the name "EaseInOut" or "Linear" for the curve from (0, 0) to (1, 1).
  static engine::AnimationCurve ReadCurve(const engine::content::Field& field);
};

}  // namespace game
