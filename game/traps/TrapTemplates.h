#pragma once

namespace engine {
class GameObject;
}

namespace game {

class TrapContent;
struct ExplosivePropSettings;
struct TrapDamageAreaSettings;
struct TrapProjectileSettings;
struct TrapTemplateSettings;

// Builds the traps' object templates from their content settings:
//
//   <trap>               tag "Trap", layer "Trap": ParentConstraint, TrapUnitAssigner, AudioSource,
//                        TrapController, TrapHealth, and a solid box (a trigger sphere of the
//                        area radius for the contact traps)
//     Body               the base's meshes
//     Top                the turning top (aiming and electric traps), with SpawnPoint (and the
//                        flamethrower's Flame under it)
//     HealthCanvas       world-space canvas: Background, HealthBar (slider with its Fill) and
//                        ReactivationProgress
//
//   projectiles          the shared Projectile, a grenade (bomb-type ExplosiveProps) or a
//                        TrapProjectile, each with its body and meshes
//   props                tag "Explosive": ExplosiveProps (mine or barrel), a trigger sphere, an
//                        optional solid body and navigation obstacle
//   damage areas         a DamageArea with its layers
class TrapTemplates {
 public:
  static void BuildTrap(const TrapTemplateSettings& settings, const TrapContent& content, engine::GameObject& root);
  static void BuildProjectile(const TrapProjectileSettings& settings, engine::GameObject& root);
  static void BuildProp(const ExplosivePropSettings& settings, engine::GameObject& root);
  static void BuildDamageArea(const TrapDamageAreaSettings& settings, engine::GameObject& root);
};

}  // namespace game
