/*
 * Builds the structure's devices in code instead of loading prefabs: small builder functions put
 * components and particle looks on a root object, and RegisterAll files them under their paths.
 * BuildDevices then adds the two skill controllers to a structure and hands them templates, radii,
 * looks and configurations. Templates refer to each other by path through Templates::Find, so a
 * path has to be registered before it is looked up.
 */
#include "game/battle/vordan/VordanTemplates.h"

#include "engine/assets/AssetDatabase.h"
#include "engine/object/GameObject.h"
#include "engine/object/Template.h"
#include "engine/object/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "game/battle/damage/ParticleLook.h"
#include "game/battle/vordan/KnockbackPushController.h"
#include "game/battle/vordan/MagicCircleController.h"
#include "game/battle/vordan/SpaceOrbProjectileController.h"
#include "game/battle/vordan/TrapAreaDamageComponent.h"
#include "game/battle/vordan/VordanSkillController.h"
#include "game/battle/vordan/VordanSkinSkillController.h"
#include "game/battle/vordan/VordanTrapComponent.h"
#include "game/data/skins/VordanSkinSkillConfigs.h"

namespace game {

namespace {

// A child look: a field of particles of the colour over the radius, shown or hidden.
engine::GameObject* Look(engine::GameObject& parent, const char* name, engine::Color color, float radius, bool shown) {
  engine::GameObject* child = engine::GameObject::Create(name);
  child->transform()->SetParent(parent.transform(), false);
  AddParticles(*child, ParticleLooks::Field(color, radius));
  child->SetActive(shown);
  return child;
}

void BuildLook(engine::GameObject& root, const ParticleLook& look) { AddParticles(root, look); }

void BuildTrap(engine::GameObject& root) {
  auto* trap = root.AddComponent<VordanTrapComponent>();
  // A trap starts with the idle look shown and the detected look hidden; the component gets both
  // to switch between.
  trap->_idleStateObject = engine::Ref<engine::GameObject>(Look(root, "Idle", {0.4f, 0.7f, 1.0f, 0.6f}, 0.3f, true));
  trap->_detectedStateObject = engine::Ref<engine::GameObject>(Look(root, "Detected", {1.0f, 0.3f, 0.2f, 0.9f}, 0.4f, false));
  trap->_explosionDistance = 1.0f;
  // Equal to the radius of the explosion burst in RegisterAll; change both together, or the look
  // no longer matches the reach.
  trap->_explosionRadius = 1.2f;
  trap->_explosionEffectPrefab = engine::Templates::Find(VordanTemplates::TRAP_EXPLOSION_PATH);
  trap->_areaDamagePrefab = engine::Templates::Find(VordanTemplates::TRAP_AREA_PATH);
}

void BuildTrapArea(engine::GameObject& root) {
  auto* area = root.AddComponent<TrapAreaDamageComponent>();
  // The same 0.85 is used for the area look in RegisterAll, so the visible field covers the damage
  // radius.
  area->_damageRadius = 0.85f;
  area->_areaEffectPrefab = engine::Templates::Find(VordanTemplates::TRAP_AREA_LOOK_PATH);
}

void BuildMagicCircle(engine::GameObject& root) {
  BuildLook(root, ParticleLooks::Field({0.6f, 0.4f, 1.0f, 0.35f}, VordanTemplates::MAGIC_CIRCLE_RADIUS));
  // With the component already on the template, the skin controller finds it on the new object and
  // doesn't add its own.
  root.AddComponent<MagicCircleController>();
}

void BuildKnockbackPush(engine::GameObject& root) {
  auto* push = root.AddComponent<KnockbackPushController>();
  push->_effectObject = engine::Ref<engine::GameObject>(Look(root, "PushWave", {0.9f, 0.9f, 1.0f, 0.7f}, VordanTemplates::KNOCKBACK_PUSH_RADIUS, false));
}

void BuildSpaceOrb(engine::GameObject& root) {
  BuildLook(root, ParticleLooks::Glow({0.5f, 0.2f, 0.9f, 1.0f}, 0.35f));
  root.AddComponent<SpaceOrbProjectileController>();
}

template <class T>
std::shared_ptr<const T> LoadConfig(const char* path) {
  // The loader for the type is registered before Load asks the database for an asset of that type.
  T::RegisterAssetLoader();
  return engine::AssetDatabase::Default().Load<T>(path);
}

}  // namespace

// Registers the explosion and the area look before the area, and the area before the trap, so each
// lookup in a builder finds its target whether the builder runs at once or later.
void VordanTemplates::RegisterAll() {
  engine::Templates::RegisterOnce(TRAP_EXPLOSION_PATH, [](engine::GameObject& root) {
    BuildLook(root, ParticleLooks::Burst({1.0f, 0.55f, 0.1f, 1.0f}, 1.2f));
  });
  engine::Templates::RegisterOnce(TRAP_AREA_LOOK_PATH, [](engine::GameObject& root) {
    BuildLook(root, ParticleLooks::Field({1.0f, 0.35f, 0.1f, 0.5f}, 0.85f));
  });
  engine::Templates::RegisterOnce(TRAP_AREA_PATH, BuildTrapArea);
  engine::Templates::RegisterOnce(TRAP_PATH, BuildTrap);
  engine::Templates::RegisterOnce(MAGIC_CIRCLE_PATH, BuildMagicCircle);
  engine::Templates::RegisterOnce(KNOCKBACK_PUSH_PATH, BuildKnockbackPush);
  engine::Templates::RegisterOnce(SPACE_ORB_PATH, BuildSpaceOrb);
  engine::Templates::RegisterOnce(EMERGENCY_LOOK_PATH, [](engine::GameObject& root) {
    BuildLook(root, ParticleLooks::Burst({1.0f, 0.9f, 0.3f, 0.8f}, 1.0f));
  });
}

// Everything set here has to be in place before the skin controller's Start, which creates the
// push field from its prefab and radius and reads the orb cooldown.
void VordanTemplates::BuildDevices(engine::GameObject& vordan) {
  // Comes first because the lookups below need the paths; repeated calls for further structures
  // are fine, as each path is registered once.
  RegisterAll();
  auto* skills = vordan.AddComponent<VordanSkillController>();
  skills->_vordanTrapPrefab = engine::Templates::Find(TRAP_PATH);
  skills->_barrierEffectInstance = engine::Ref<engine::GameObject>(Look(vordan, "BarrierEffect", {0.3f, 0.8f, 1.0f, 0.8f}, 1.2f, false));
  auto* skins = vordan.AddComponent<VordanSkinSkillController>();
  skins->_magicCirclePrefab = engine::Templates::Find(MAGIC_CIRCLE_PATH);
  skins->_magicCircleRadius = MAGIC_CIRCLE_RADIUS;
  skins->_knockbackPushPrefab = engine::Templates::Find(KNOCKBACK_PUSH_PATH);
  // Replaces the component's default of 3; the PushWave look is built from the same constant, so
  // look and reach stay equal.
  skins->_knockbackPushRadius = KNOCKBACK_PUSH_RADIUS;
  skins->_periodicShieldEffect = engine::Ref<engine::GameObject>(Look(vordan, "PeriodicShieldEffect", {0.4f, 0.9f, 1.0f, 0.6f}, 1.2f, false));
  // The orb and the emergency look aren't handed over as templates: the controller finds them
  // through the path strings projectilePrefab and vfxEffect in these configurations, which have to
  // match registered paths. If a configuration is null, its skill does nothing.
  skins->_spaceOrbConfig = LoadConfig<SpaceOrbConfigSO>(SPACE_ORB_CONFIG_PATH);
  skins->_emergencyDefenseConfig = LoadConfig<EmergencyDefenseConfigSO>(EMERGENCY_CONFIG_PATH);
}

}  // namespace game
