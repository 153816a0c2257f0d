#pragma once
// The minion templates: "Prefabs/Minions/{id}" for each shipped minion (its placeholder sprite,
// an animator with the walk, attack and skill clips and their hit events, a fire point, the
// cooldown display and its kind's controller), the minion projectiles under
// "Prefabs/Minions/Projectiles/" and the dark priest's trap. Registered with the battle's templates.

#include <cstdint>
#include <string>

namespace game {

class MinionTemplates {
 public:
  static constexpr const char* BULLET_PATH = "Prefabs/Minions/Projectiles/MinionBullet";
  static constexpr const char* MISSILE_PATH = "Prefabs/Minions/Projectiles/MinionMissile";
  static constexpr const char* SPEAR_PATH = "Prefabs/Minions/Projectiles/MinionSpear";
  // The sparks where a minion's shot strikes (one of the shared effects).
  static constexpr const char* HIT_EFFECT_PATH = "Effects/Minion/MinionHit";
  // The dark priest's trap (named by its configuration asset).
  static constexpr const char* DARK_TRAP_PATH = "Prefabs/Minions/Traps/DarkTrap";
  // The medic's healing-area effect (a placeholder particle emitter).
  static constexpr const char* MEDIC_AREA_PATH = "Prefabs/Minions/Effects/MedicArea";
  // The repair minion (its repair effect) and the blade minion (its skill fire point).
  static constexpr int32_t REPAIR_MINION_ID = 2202;
  static constexpr int32_t BLADE_MINION_ID = 2501;
  static constexpr float FIRE_POINT_HEIGHT = 0.3f;
  static constexpr float SKILL_FIRE_POINT_X = 0.3f;
  static constexpr float SKILL_FIRE_POINT_Y = 0.6f;
  static constexpr float ATTACK_CLIP_LENGTH = 0.3f;
  static constexpr float SKILL_CLIP_LENGTH = 0.5f;
  static constexpr float DEVOUR_CLIP_LENGTH = 2.4f;
  // The scale the minion screens show a minion at (its own preview framing).
  static constexpr float PREVIEW_SCALE = 0.38f;

  static std::string PrefabPath(int32_t minionId) { return "Prefabs/Minions/" + std::to_string(minionId); }
  static void RegisterAll();
};

}  // namespace game
