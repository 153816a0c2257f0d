#pragma once
// What a skill enemy's object carries beyond the standard enemy set, for the enemy objects the
// enemy manager builds from the table: an animator whose controller holds the parameters its
// skill sets (and "Attack", which the attack component raises), with the states and clip events
// of the skills that wait on an animation event (the rock thrower's "Attack1" to "Attack3" raise
// "OnRockThrow1" to "OnRockThrow3", the diver's "TurnUp" raises "OnTurnUpComplete") and the
// receivers of those events; the rock thrower's three rocks and its thrown-rock template; the
// burst virus's spine templates; the absorbing virus's growing and following visuals; the demon
// cannon's "Attack" state raising "OnCannonFireLeft" and "OnCannonFireRight", its receiver and its
// two muzzles; the flamethrower's flame visual; the shrink-rebirth enemy's two shells, which its
// first and second rebirth take away (ShrinkRebirthConfig); the teleport shield's immunity visual
// (hidden until its shield rises) and the damage-immune enemy's four charge marks.

#include <memory>

#include "engine/core/Vector2.h"
#include "game/battle/enemy_skills/EEnemySkillType.h"

namespace engine {
class AnimatorController;
class GameObject;
}  // namespace engine

namespace game {

class BaseEnemyController;
struct EnemyData;

struct EnemySkillTemplates {
  static constexpr const char* SPINE_TEMPLATE = "Prefabs/Enemies/VirusSpine";
  static constexpr const char* ROCK_SPRITE = "Sprites/Enemy/Rock";
  static constexpr const char* SPINE_SPRITE = "Sprites/Enemy/VirusSpine";
  static constexpr const char* FLAME_SPRITE = "Sprites/Enemy/DemonFlame";
  // The shrink-rebirth enemy's outer and inner shells (gone at its first and second rebirth).
  static constexpr const char* REBIRTH_SHELL_SPRITES[] = {"Sprites/Enemy/RebirthShell1", "Sprites/Enemy/RebirthShell2"};
  // The glow the absorbing enemy shows once it has swallowed another.
  static constexpr const char* ABSORPTION_ENHANCEMENT_SPRITE = "Sprites/Enemy/AbsorptionEnhancement";
  // The teleport shield's immunity visual over the enemy, shown while its shield is up.
  static constexpr const char* IMMUNITY_VISUAL_SPRITE = "Sprites/Enemy/ImmunityVisual";
  // The damage-immune enemy's charge marks above it, one per charge, each gone with its charge.
  static constexpr const char* IMMUNITY_CHARGE_SPRITE = "Sprites/Enemy/ImmunityCharge";
  static constexpr float IMMUNITY_CHARGE_SPACING = 0.15f;
  static constexpr float IMMUNITY_CHARGE_HEIGHT = 0.45f;
  // Where the fireball dropper's shots and fireballs start, below its centre.
  static constexpr engine::Vector2 FIREBALL_SPAWN_OFFSET{0.0f, -0.35f};
  // The ally healer's heal clip ("Skill"), and so its standstill while it heals.
  static constexpr float ALLY_HEAL_CLIP_SECONDS = 1.2f;
  // The form-changing enemy's hit circle after its change: wider, and raised to its new body.
  static constexpr float FORM_CHANGE_RADIUS = 0.58f;
  static constexpr engine::Vector2 FORM_CHANGE_CENTER{0.0f, 0.12f};

  // The animator controller of an enemy with this skill; null for a skill that sets nothing on
  // an animator. One controller per skill, shared by every enemy object of that skill.
  static std::shared_ptr<const engine::AnimatorController> AnimatorFor(EEnemySkillType skill);
  // Adds the animator (also the attack component's), the event receivers and the skill's own
  // objects to an enemy object being built (its standard components already added).
  static void Dress(engine::GameObject& root, BaseEnemyController& controller, const EnemyData& row);
};

}  // namespace game
