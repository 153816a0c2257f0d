#pragma once
// The Vordan's devices as object templates, registered by path once per runtime: the trap
// ("Prefabs/Vordan/VordanTrap") with its explosion and damage area, the magic circle, the push
// field, the space orb and the emergency look; BuildDevices puts the two device components, the
// barrier and periodic-shield looks and the skin-skill configuration assets
// ("ScriptableObjects/VordanSkin/SpaceOrbConfig", ".../EmergencyDefenseConfig") on a Vordan.
// Every look is a particle burst of its own colour.

namespace engine {
class GameObject;
}

namespace game {

struct VordanTemplates {
  static constexpr const char* TRAP_PATH = "Prefabs/Vordan/VordanTrap";
  static constexpr const char* TRAP_EXPLOSION_PATH = "Prefabs/Vordan/TrapExplosion";
  static constexpr const char* TRAP_AREA_PATH = "Prefabs/Vordan/TrapAreaDamage";
  static constexpr const char* TRAP_AREA_LOOK_PATH = "Prefabs/Vordan/TrapAreaLook";
  static constexpr const char* MAGIC_CIRCLE_PATH = "Prefabs/Vordan/MagicCircle";
  static constexpr const char* KNOCKBACK_PUSH_PATH = "Prefabs/Vordan/KnockbackPush";
  static constexpr const char* SPACE_ORB_PATH = "Prefabs/Vordan/SpaceOrb";
  static constexpr const char* EMERGENCY_LOOK_PATH = "Prefabs/Vordan/EmergencyDefense";
  static constexpr const char* SPACE_ORB_CONFIG_PATH = "ScriptableObjects/VordanSkin/SpaceOrbConfig";
  static constexpr const char* EMERGENCY_CONFIG_PATH = "ScriptableObjects/VordanSkin/EmergencyDefenseConfig";
  // The push field stands at (0, -9.34): a radius of 6.5 reaches the enemies at the Vordan's top.
  static constexpr float KNOCKBACK_PUSH_RADIUS = 6.5f;
  static constexpr float MAGIC_CIRCLE_RADIUS = 5.0f;

  static void RegisterAll();
  // The skill and skin-skill devices of a Vordan template.
  static void BuildDevices(engine::GameObject& vordan);
};

}  // namespace game
