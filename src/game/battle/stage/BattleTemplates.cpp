#include "game/battle/stage/BattleTemplates.h"

#include <string>
#include <utility>
#include <vector>

#include "engine/assets/AssetDatabase.h"
#include "engine/object/GameObject.h"
#include "engine/object/Template.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "game/battle/stage/SpriteFrameLoops.h"
#include "game/battle/vordan/BaseController.h"
#include "game/battle/vordan/VordanHealthLook.h"
#include "game/battle/vordan/VordanTemplates.h"
#include "game/battle/cards/ui/CardInfoTemplates.h"
#include "game/battle/cards/ui/CardSelectionUITemplate.h"
#include "game/battle/cards/ui/CardViewTemplates.h"
#include "game/battle/hud/EliteStartNotificationUI.h"
#include "game/battle/hud/HudTemplates.h"
#include "engine/render/Animator.h"
#include "engine/render/AnimatorControllerBuilder.h"
#include "game/battle/heroes/ArchonController.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "game/battle/damage/LaserBeamCore.h"
#include "game/battle/damage/ParticleLook.h"
#include "game/battle/heroes/MarineController.h"
#include "game/battle/minions/MinionTemplates.h"
#include "game/battle/heroes/MarineProjectileController.h"
#include "game/battle/heroes/ScissorLaserController.h"
#include "game/battle/heroes/turret/BurnAreaController.h"
#include "game/battle/heroes/turret/MissileController.h"
#include "game/battle/heroes/turret/TurretController.h"
#include "game/battle/heroes/marauder/ExplosiveProjectileController.h"
#include "game/battle/heroes/marauder/FloatingLightningController.h"
#include "game/battle/heroes/marauder/GigaFloatingMineController.h"
#include "game/battle/heroes/marauder/MarauderController.h"
#include "game/battle/heroes/marauder/MarauderGigaMineConfigSO.h"
#include "game/battle/heroes/kit/SkinSkillEffectConfigSO.h"
#include "game/battle/heroes/templer/ElectricOrbController.h"
#include "game/battle/heroes/templer/ProjectileEffectController.h"
#include "game/battle/heroes/templer/StormProjectileController.h"
#include "game/battle/heroes/templer/TemplerController.h"
#include "game/battle/heroes/thor/HammerProjectile.h"
#include "game/battle/heroes/thor/LightningField.h"
#include "game/battle/heroes/thor/ThorController.h"
#include "game/battle/heroes/thor/ThorPulseCircleConfigSO.h"
#include "game/battle/heroes/thor/ThorSkinSkillRing.h"
#include "game/battle/heroes/thor/WrathLightning.h"
#include "game/battle/heroes/airman/AirManController.h"
#include "game/battle/heroes/airman/AirManProjectile.h"
#include "game/battle/heroes/airman/WhirlpoolEffect.h"
#include "game/battle/heroes/ninja/NinjaController.h"
#include "game/battle/heroes/ninja/ShurikenProjectile.h"
#include "game/battle/heroes/carrier/CarrierController.h"
#include "game/battle/heroes/carrier/InterceptorController.h"
#include "game/battle/heroes/carrier/InterceptorProjectile.h"
#include "game/battle/heroes/vessel/MovingVesselController.h"
#include "game/battle/heroes/vessel/SmallVesselController.h"
#include "game/battle/heroes/vessel/VesselController.h"
#include "game/battle/heroes/dragoon/DragoonController.h"
#include "game/battle/heroes/dragoon/DragoonPenetratingLaserConfigSO.h"
#include "game/battle/heroes/dragoon/PenetratingLaserController.h"
#include "game/battle/heroes/drfrost/BlizzardController.h"
#include "game/battle/heroes/drfrost/BlizzardDroneController.h"
#include "game/battle/heroes/drfrost/DisruptExplosionController.h"
#include "game/battle/heroes/drfrost/DrFrostController.h"
#include "game/battle/heroes/drfrost/FanBlizzardController.h"
#include "game/battle/heroes/vessel/VesselSkinHelper.h"
#include "game/ui/core/UIManager.h"
#include "game/ui/core/UITemplates.h"

namespace game {

namespace {


constexpr const char* MARINE_BULLET_SPRITE = "Sprites/Projectiles/MarineBullet";
constexpr float MARINE_BULLET_TRAIL_WIDTH = 0.12f;
// The Archon's laser, from its faint halo over the field to its white-hot middle.
constexpr engine::Color ARCHON_LASER_HALO_COLOR{0.45f, 0.75f, 1.0f, 0.12f};
constexpr engine::Color ARCHON_LASER_GLOW_COLOR{0.75f, 0.92f, 1.0f, 0.4f};
constexpr engine::Color ARCHON_LASER_CORE_COLOR{0.95f, 1.0f, 1.0f, 0.95f};

// The Vessel's radiation wake, from its faint haze to its bright middle.
constexpr float RADIATION_TRAIL_WIDTH = 0.3f;
constexpr engine::Color RADIATION_TRAIL_HAZE_COLOR{0.5f, 1.0f, 0.55f, 0.1f};
constexpr engine::Color RADIATION_TRAIL_COLOR{0.55f, 1.0f, 0.6f, 0.3f};
constexpr engine::Color RADIATION_TRAIL_CORE_COLOR{0.85f, 1.0f, 0.9f, 0.7f};

engine::SpriteRenderer* PlaceholderSprite(engine::GameObject& root, const char* spritePath, int32_t order) {
  auto* renderer = root.AddComponent<engine::SpriteRenderer>();
  renderer->SetSprite(engine::AssetDatabase::Default().Load<engine::Sprite>(spritePath));
  renderer->SetSortingOrder(order);
  return renderer;
}

void BuildVordanLook(engine::GameObject& root, const char* spritePath) {
  engine::SpriteRenderer* sprite = PlaceholderSprite(root, spritePath, 0);
  auto* base = root.AddComponent<BaseController>();
  base->SetSpriteRenderer(sprite);
  auto* look = root.AddComponent<VordanHealthLook>();
  look->_spritePath = spritePath;
  look->_renderer = engine::Ref<engine::SpriteRenderer>(sprite);
  VordanTemplates::BuildDevices(root);
}

// The Vordan on the field is its whole structure, a dome as wide as its outline over the deck the
// heroes stand on (the unit icons keep their own square pictures).
constexpr const char* VORDAN_FIELD_SPRITE = "Sprites/Battle/Vordan";

void BuildVordan(engine::GameObject& root) { BuildVordanLook(root, VORDAN_FIELD_SPRITE); }

engine::GameObject* Child(engine::GameObject& parent, const char* name, engine::Vector2 localPosition = {}) {
  engine::GameObject* child = engine::GameObject::Create(name);
  child->transform()->SetParent(parent.transform(), false);
  child->transform()->SetLocalPosition(localPosition);
  return child;
}

// One muzzle flash: a short burst shown at the muzzle, switched off until a volley.
engine::GameObject* MuzzleFlash(engine::GameObject& muzzle, const char* name, engine::Color color) {
  engine::GameObject* flash = Child(muzzle, name);
  AddParticles(*flash, ParticleLooks::MuzzleFlash(color));
  flash->SetActive(false);
  return flash;
}

// An animator whose named triggers each start the state of the same name (from any state), the
// states' clips of the given lengths, with the given clip events; then the given bool parameters.
struct TriggerState {
  std::string name;
  float length;
  std::vector<engine::AnimationEvent> events;
};
std::shared_ptr<engine::AnimatorController> TriggerController(const std::vector<TriggerState>& states,
                                                              const std::vector<const char*>& bools = {}) {
  engine::AnimatorControllerBuilder builder;
  for (const TriggerState& spec : states) {
    engine::AnimationClip clip;
    clip.name = spec.name;
    clip.length = spec.length;
    clip.loop = false;
    clip.events = spec.events;
    const int32_t state = builder.AddState(std::move(clip));
    const int32_t trigger = builder.AddParameter(spec.name, engine::AnimatorParameterType::Trigger);
    engine::AnimatorTransition& transition = builder.AddTransition(-1, state);
    transition.canTransitionToSelf = true;
    transition.conditions.push_back({trigger, engine::AnimatorCondition::Mode::If, 0.0f});
  }
  for (const char* name : bools) builder.AddParameter(name, engine::AnimatorParameterType::Bool);
  return builder.Build();
}

// The hero's fire loop over its look (the renderer the hero's picture is on).
void DressFireLoop(engine::GameObject& root, engine::SpriteRenderer* look, EUnitType unit) {
  auto* animator = root.GetComponent<engine::Animator>();
  if (animator != nullptr && look != nullptr) SpriteFrameLoops::DressHero(*animator, *look, unit);
}

// An animator resting in "Idle" whose looping states each play while their bool is set.
std::shared_ptr<engine::AnimatorController> BoolStateController(const std::vector<std::pair<std::string, const char*>>& states) {
  engine::AnimatorControllerBuilder builder;
  const int32_t rest = builder.AddState("Idle", 1.0f, true);
  for (const auto& [name, flag] : states) {
    const int32_t state = builder.AddState(name, 0.3f, true);
    const int32_t set = builder.AddParameter(flag, engine::AnimatorParameterType::Bool);
    builder.AddTransition(-1, state).conditions.push_back({set, engine::AnimatorCondition::Mode::If, 0.0f});
    builder.AddTransition(state, rest).conditions.push_back({set, engine::AnimatorCondition::Mode::IfNot, 0.0f});
  }
  return builder.Build();
}

// The Marine: its sprite and 1 x 1.2 touch box, an animator (the "IsMoving" bool, the "Attack"
// trigger of each volley), the gun pivot with the weapon renderer (the gun is drawn in the
// Marine's own sprite, so it shows only a weapon skin's in-battle icon) and the muzzle 0.45 above it, the basic and stimpack muzzle
// flashes, the steampack's loop effect (hidden) and the two bullet templates.
void BuildMarine(engine::GameObject& root) {
  engine::SpriteRenderer* look = PlaceholderSprite(root, "Sprites/Units/Marine", 10);
  root.AddComponent<engine::Animator>()->SetRuntimeAnimatorController(
      TriggerController({{"Idle", 1.0f, {}}, {"Attack", 0.25f, {}}}, {"IsMoving"}));
  DressFireLoop(root, look, EUnitType::Marine);
  engine::GameObject* pivot = Child(root, "GunPivot", {0.0f, 0.1f});
  engine::GameObject* muzzle = Child(*pivot, "Muzzle", {0.0f, 0.45f});
  auto* weapon = Child(*pivot, "Weapon")->AddComponent<engine::SpriteRenderer>();
  weapon->SetSortingOrder(11);
  engine::GameObject* loop = Child(root, "SteampackLoop");
  AddParticles(*loop, ParticleLooks::Field({1.0f, 0.45f, 0.2f, 0.5f}, 0.35f));
  loop->SetActive(false);
  auto* marine = root.AddComponent<MarineController>();
  marine->_gunPivot = engine::Ref<engine::Transform>(pivot->transform());
  marine->_weaponSpriteRenderer = engine::Ref<engine::SpriteRenderer>(weapon);
  marine->_muzzleTransform = engine::Ref<engine::Transform>(muzzle->transform());
  marine->_animator = engine::Ref<engine::Animator>(root.GetComponent<engine::Animator>());
  marine->_colliderSize = {1.0f, 1.2f};
  marine->_steampackLoopEffectObject = engine::Ref<engine::GameObject>(loop);
  marine->_muzzleEffectList = {
      {.muzzleType = EMuzzleEffectType::Basic,
       .effectObject = engine::Ref<engine::GameObject>(MuzzleFlash(*muzzle, "MuzzleFlash_Basic", {1.0f, 0.85f, 0.45f, 1.0f}))},
      {.muzzleType = EMuzzleEffectType::BasicStimpack,
       .effectObject =
           engine::Ref<engine::GameObject>(MuzzleFlash(*muzzle, "MuzzleFlash_BasicStimpack", {1.0f, 0.5f, 0.25f, 1.0f}))}};
  marine->_normalProjectilePrefab = engine::Templates::Find(BattleTemplates::MARINE_BULLET_PATH);
  marine->_stimpackProjectilePrefab = engine::Templates::Find(BattleTemplates::MARINE_STIMPACK_BULLET_PATH);
}

// A Marine bullet: a glowing slug over its trail (both follow the bullet's size) and the Nature and
// Machine looks.
void BuildMarineBullet(engine::GameObject& root, float trailWidth) {
  AddStreak(root, 0.1f, trailWidth, {1.0f, 0.85f, 0.4f, 0.9f});
  engine::GameObject* slug = Child(root, "Bullet");
  PlaceholderSprite(*slug, MARINE_BULLET_SPRITE, 12);
  const float size = trailWidth / MARINE_BULLET_TRAIL_WIDTH;
  slug->transform()->SetLocalScale({size, size});
  engine::GameObject* nature = Child(root, "NatureProjectile");
  nature->SetActive(false);
  engine::GameObject* machine = Child(root, "MachineProjectile");
  machine->SetActive(false);
  auto* bullet = root.AddComponent<MarineProjectileController>();
  bullet->_natureProjectile = engine::Ref<engine::GameObject>(nature);
  bullet->_MachineProjectile = engine::Ref<engine::GameObject>(machine);
}

// One line of the Archon (two points, hidden until a segment takes it): its colour, and for the
// laser itself the layers of its light, from a faint halo over the field to a white-hot core (the
// gravity field around it has none).
void BuildArchonLine(engine::GameObject& root, int32_t order, engine::Color color, bool withLight) {
  auto* line = root.AddComponent<engine::LineRenderer>();
  line->SetSortingOrder(order + (withLight ? 1 : 0));
  line->startColor = color;
  line->endColor = color;
  line->SetPositionCount(2);
  if (withLight) {
    auto* follow = root.AddComponent<LaserBeamCore>();
    follow->_beam = engine::Ref<engine::LineRenderer>(line);
    const struct {
      const char* name;
      int32_t order;
      float widthShare;
      engine::Color color;
    } layers[] = {{"Halo", order, LaserBeamCore::HALO_WIDTH_SHARE, ARCHON_LASER_HALO_COLOR},
                  {"Glow", order + 2, LaserBeamCore::GLOW_WIDTH_SHARE, ARCHON_LASER_GLOW_COLOR},
                  {"Core", order + 3, LaserBeamCore::CORE_WIDTH_SHARE, ARCHON_LASER_CORE_COLOR}};
    for (const auto& layer : layers) {
      auto* light = Child(root, layer.name)->AddComponent<engine::LineRenderer>();
      light->SetSortingOrder(layer.order);
      light->startColor = layer.color;
      light->endColor = layer.color;
      follow->_layers.push_back({engine::Ref<engine::LineRenderer>(light), layer.widthShare});
    }
    follow->Follow();
  }
  root.SetActive(false);
}

// A short particle burst of the Archon (the connect effect at a segment's end, the muzzle glow).
void BuildArchonBurst(engine::GameObject& root) {
  AddParticles(root, ParticleLooks::Sparks({0.6f, 0.9f, 1.0f, 1.0f}, 0.1f));
  root.SetActive(false);
}

// The Archon: its sprite, an animator ("IsCasting", "IsAttacking"), the muzzle 0.4 above it and
// its laser, gravity line, connect, start and scissor-laser templates.
void BuildArchon(engine::GameObject& root) {
  engine::SpriteRenderer* look = PlaceholderSprite(root, "Sprites/Units/Archon", 10);
  root.AddComponent<engine::Animator>()->SetRuntimeAnimatorController(
      BoolStateController({{"Casting", "IsCasting"}, {"Attacking", "IsAttacking"}}));
  DressFireLoop(root, look, EUnitType::Archon);
  engine::GameObject* muzzle = Child(root, "LaserStart", {0.0f, 0.4f});
  auto* archon = root.AddComponent<ArchonController>();
  archon->_laserStartTransform = engine::Ref<engine::Transform>(muzzle->transform());
  archon->_animator = engine::Ref<engine::Animator>(root.GetComponent<engine::Animator>());
  archon->_lineRendererPrefab = engine::Templates::Find(BattleTemplates::ARCHON_LINE_PATH);
  archon->_gravityLineRendererPrefab = engine::Templates::Find(BattleTemplates::ARCHON_GRAVITY_LINE_PATH);
  archon->_connectEffectPrefab = engine::Templates::Find(BattleTemplates::ARCHON_CONNECT_PATH);
  archon->_startEffectPrefab = engine::Templates::Find(BattleTemplates::ARCHON_START_PATH);
  archon->_scissorLaserPrefab = engine::Templates::Find(ScissorLaserController::TEMPLATE_PATH);
}

// A Turret missile: its trail and the exhaust glow, drawn at the kind's size.
void BuildTurretMissile(engine::GameObject& root, float trailWidth, engine::Color color) {
  AddStreak(root, 0.15f, trailWidth, {0.85f, 0.85f, 0.9f, 0.6f});
  engine::GameObject* exhaust = Child(root, "Exhaust", {0.0f, -0.15f});
  AddParticles(*exhaust, ParticleLooks::Exhaust(color));
  root.AddComponent<MissileController>();
}

// The Turret's burn area: the fire effect at its template scale (radius 0.7).
void BuildTurretBurnArea(engine::GameObject& root) {
  engine::GameObject* fire = Child(root, "BurnEffect");
  AddParticles(*fire, ParticleLooks::Field({1.0f, 0.45f, 0.1f, 0.8f}, 0.7f));
  root.AddComponent<BurnAreaController>()->_burnAreaEffect = engine::Ref<engine::GameObject>(fire);
}

// The Turret: its sprite, an animator ("Idle", "Attack" triggers), the muzzle 0.5 above it and
// its missile, small missile, super missile and burn-area templates.
void BuildTurret(engine::GameObject& root) {
  engine::SpriteRenderer* look = PlaceholderSprite(root, "Sprites/Units/Turret", 10);
  root.AddComponent<engine::Animator>()->SetRuntimeAnimatorController(TriggerController({{"Idle", 1.0f, {}}, {"Attack", 0.4f, {}}}));
  DressFireLoop(root, look, EUnitType::Turret);
  engine::GameObject* muzzle = Child(root, "MuzzlePoint", {0.0f, 0.5f});
  auto* turret = root.AddComponent<TurretController>();
  turret->_muzzlePoint = engine::Ref<engine::Transform>(muzzle->transform());
  turret->_animator = engine::Ref<engine::Animator>(root.GetComponent<engine::Animator>());
  turret->_missilePrefab = engine::Templates::Find(BattleTemplates::TURRET_MISSILE_PATH);
  turret->_smallMissilePrefab = engine::Templates::Find(BattleTemplates::TURRET_SMALL_MISSILE_PATH);
  turret->_superMissilePrefab = engine::Templates::Find(BattleTemplates::TURRET_SUPER_MISSILE_PATH);
  turret->_burnAreaPrefab = engine::Templates::Find(BattleTemplates::TURRET_BURN_AREA_PATH);
  turret->_skinSkillEffectConfig = SkinSkillEffectConfigSO::LoadOrDefaults();
}

// A Marauder shot: a shell's smoke trail, or a pellet's thin streak (its image child).
void BuildMarauderShot(engine::GameObject& root, float trailWidth, engine::Color color, bool pellet) {
  AddStreak(root, pellet ? 0.08f : 0.12f, trailWidth, pellet ? color : engine::Color{0.6f, 0.6f, 0.65f, 0.6f});
  engine::GameObject* glow = Child(root, pellet ? "PenetratingBuckshotImage" : "Glow");
  AddParticles(*glow, ParticleLooks::Glow(color, pellet ? 0.15f : 0.25f));
  root.AddComponent<ExplosiveProjectileController>();
}

// A floating lightning: a small crackling spark.
void BuildMarauderFloatingLightning(engine::GameObject& root) {
  engine::GameObject* spark = Child(root, "Spark");
  AddParticles(*spark, ParticleLooks::Glow({0.55f, 0.8f, 1.0f, 1.0f}, 0.25f));
  root.AddComponent<FloatingLightningController>();
}

// A giga mine: its idle and armed looks (the armed one off until an enemy arms it).
void BuildMarauderGigaMine(engine::GameObject& root) {
  engine::GameObject* idle = Child(root, "IdleVisual");
  AddParticles(*idle, ParticleLooks::Glow({0.4f, 0.7f, 1.0f, 0.9f}, 0.35f));
  engine::GameObject* armed = Child(root, "ArmedVisual");
  AddParticles(*armed, ParticleLooks::Glow({1.0f, 0.25f, 0.2f, 1.0f}, 0.4f));
  armed->SetActive(false);
  auto* mine = root.AddComponent<GigaFloatingMineController>();
  mine->_idleVisual = engine::Ref<engine::GameObject>(idle);
  mine->_armedVisual = engine::Ref<engine::GameObject>(armed);
}

// The Marauder: its sprite, an animator ("Idle", "Attack" triggers), the fire and muzzle points
// 0.45 above it, its shell, pellet and floating-lightning templates and the giga-mine config.
void BuildMarauder(engine::GameObject& root) {
  engine::SpriteRenderer* look = PlaceholderSprite(root, "Sprites/Units/Marauder", 10);
  root.AddComponent<engine::Animator>()->SetRuntimeAnimatorController(TriggerController({{"Idle", 1.0f, {}}, {"Attack", 0.4f, {}}}));
  DressFireLoop(root, look, EUnitType::Marauder);
  engine::GameObject* fire = Child(root, "FirePoint", {0.0f, 0.45f});
  engine::GameObject* muzzle = Child(*fire, "MuzzlePoint");
  auto* marauder = root.AddComponent<MarauderController>();
  marauder->_firePoint = engine::Ref<engine::Transform>(fire->transform());
  marauder->_muzzlePoint = engine::Ref<engine::Transform>(muzzle->transform());
  marauder->_animator = engine::Ref<engine::Animator>(root.GetComponent<engine::Animator>());
  marauder->_explosiveProjectilePrefab = engine::Templates::Find(BattleTemplates::MARAUDER_SHELL_PATH);
  marauder->_penetratingBuckshotPrefab = engine::Templates::Find(BattleTemplates::MARAUDER_BUCKSHOT_PATH);
  marauder->_floatingLightningPrefab = engine::Templates::Find(BattleTemplates::MARAUDER_FLOATING_LIGHTNING_PATH);
  MarauderGigaMineConfigSO::RegisterAssetLoader();
  marauder->_gigaMineConfig =
      engine::AssetDatabase::Default().Load<MarauderGigaMineConfigSO>(MarauderGigaMineConfigSO::ASSET_PATH);
}

// A storm: its glow, its trail and the radiation-trail visual (off until the card).
void BuildTemplerStorm(engine::GameObject& root) {
  AddStreak(root, 0.1f, 0.18f, {0.6f, 0.75f, 1.0f, 0.8f});
  engine::GameObject* glow = Child(root, "Glow");
  AddParticles(*glow, ParticleLooks::Glow({0.6f, 0.75f, 1.0f, 0.9f}, 0.35f));
  engine::GameObject* radiation = Child(root, "RadiationTrail");
  AddParticles(*radiation, ParticleLooks::Exhaust({0.5f, 1.0f, 0.5f, 0.8f}));
  radiation->SetActive(false);
  auto* storm = root.AddComponent<StormProjectileController>();
  storm->_radiationTrailVisualEffect = engine::Ref<engine::GameObject>(radiation);
}

// A riding effect of a phantom or mini storm: a soft spark of its colour.
void BuildTemplerRidingEffect(engine::GameObject& root, engine::Color color) {
  AddParticles(root, ParticleLooks::Glow(color, 0.25f));
  root.AddComponent<ProjectileEffectController>();
}

void BuildTemplerElectricOrb(engine::GameObject& root) {
  engine::GameObject* visual = Child(root, "OrbVisual");
  AddParticles(*visual, ParticleLooks::Glow({0.7f, 0.85f, 1.0f, 0.9f}, 0.4f));
  root.AddComponent<ElectricOrbController>()->_orbVisual = engine::Ref<engine::GameObject>(visual);
}

// The Templer: its sprite, an animator ("Charging", "ChargingWait", "Attack", "Idle"), the spawn
// point 0.5 above it, its storm, orb and riding-effect templates and the skin-skill tuning.
void BuildTempler(engine::GameObject& root) {
  engine::SpriteRenderer* look = PlaceholderSprite(root, "Sprites/Units/Templer", 10);
  root.AddComponent<engine::Animator>()->SetRuntimeAnimatorController(
      TriggerController({{"Idle", 1.0f, {}}, {"Charging", 1.0f, {}}, {"ChargingWait", 1.0f, {}}, {"Attack", 0.5f, {}}}));
  DressFireLoop(root, look, EUnitType::Templer);
  engine::GameObject* spawn = Child(root, "ProjectileSpawnPoint", {0.0f, 0.5f});
  auto* templer = root.AddComponent<TemplerController>();
  templer->_projectileSpawnPoint = engine::Ref<engine::Transform>(spawn->transform());
  templer->_animator = engine::Ref<engine::Animator>(root.GetComponent<engine::Animator>());
  templer->_stormProjectilePrefab = engine::Templates::Find(BattleTemplates::TEMPLER_STORM_PATH);
  templer->_normalEffectPrefab = engine::Templates::Find(BattleTemplates::TEMPLER_NORMAL_EFFECT_PATH);
  templer->_phantomEffectPrefab = engine::Templates::Find(BattleTemplates::TEMPLER_PHANTOM_EFFECT_PATH);
  templer->_miniStormEffectPrefab = engine::Templates::Find(BattleTemplates::TEMPLER_MINI_STORM_EFFECT_PATH);
  templer->_electricOrbPrefab = engine::Templates::Find(BattleTemplates::TEMPLER_ELECTRIC_ORB_PATH);
  templer->_skinSkillEffectConfig = SkinSkillEffectConfigSO::LoadOrDefaults();
}

// A hammer: its head sprite.
void BuildThorHammerParts(engine::GameObject& root) {
  PlaceholderSprite(root, "Sprites/Units/ThorHammer", 11);
}

void BuildThorExtraHammer(engine::GameObject& root) {
  BuildThorHammerParts(root);
  root.AddComponent<HammerProjectile>();
  root.SetActive(false);
}

void BuildThorWrathLightning(engine::GameObject& root) {
  engine::GameObject* bolt = Child(root, "Bolt");
  AddStreak(*bolt, 0.1f, 0.08f, {0.7f, 0.85f, 1.0f, 1.0f});
  root.AddComponent<WrathLightning>();
}

void BuildThorLightningField(engine::GameObject& root) {
  AddParticles(root, ParticleLooks::Field({0.5f, 0.7f, 1.0f, 0.7f}, 1.0f));
  root.AddComponent<LightningField>();
}

void BuildThorPulseRing(engine::GameObject& root) {
  AddParticles(root, ParticleLooks::Burst({0.7f, 0.9f, 1.0f, 0.8f}, 1.0f));
  root.AddComponent<ThorSkinSkillRing>();
}

// Thor: his sprite, an animator (wind-up, charge, throw with the hammer's release at 0.15 s,
// catch and idle, each with its "_Flip" variant), his hammer as a hidden child, the field, bolt,
// extra-hammer and pulse-ring templates and the pulse config.
void BuildThor(engine::GameObject& root) {
  engine::SpriteRenderer* look = PlaceholderSprite(root, "Sprites/Units/Thor", 10);
  engine::AnimationEvent release;
  release.time = 0.15f;
  release.functionName = "OnThrowHammerEvent";
  std::vector<TriggerState> states = {{"ToIdle", 1.0f, {}}};
  for (const char* suffix : {"", "_Flip"}) {
    states.push_back({std::string("AttackStart") + suffix, 0.6f, {}});
    states.push_back({std::string("Charging") + suffix, 1.0f, {}});
    states.push_back({std::string("ThrowHammer") + suffix, 0.4f, {release}});
    states.push_back({std::string("CatchHammer") + suffix, 0.37f, {}});
  }
  root.AddComponent<engine::Animator>()->SetRuntimeAnimatorController(TriggerController(states));
  DressFireLoop(root, look, EUnitType::Thor);
  engine::GameObject* hammer = Child(root, "Hammer", {-0.34f, 0.17f});
  BuildThorHammerParts(*hammer);
  auto* ownHammer = hammer->AddComponent<HammerProjectile>();
  hammer->SetActive(false);
  auto* thor = root.AddComponent<ThorController>();
  thor->_hammerProjectile = engine::Ref<HammerProjectile>(ownHammer);
  thor->_animator = engine::Ref<engine::Animator>(root.GetComponent<engine::Animator>());
  thor->_lightningFieldPrefab = engine::Templates::Find(BattleTemplates::THOR_LIGHTNING_FIELD_PATH);
  thor->_wrathLightningPrefab = engine::Templates::Find(BattleTemplates::THOR_WRATH_LIGHTNING_PATH);
  thor->_extraHammerPrefab = engine::Templates::Find(BattleTemplates::THOR_EXTRA_HAMMER_PATH);
  ThorPulseCircleConfigSO::RegisterAssetLoader();
  thor->_pulseCircleConfig = engine::AssetDatabase::Default().Load<ThorPulseCircleConfigSO>(ThorPulseCircleConfigSO::ASSET_PATH);
}

// A wind: its body (a pale swirl), its jet-stream trail object (off until the card) and, for the
// binary-star wind, its two orbiting winds.
void BuildAirManWind(engine::GameObject& root, bool binaryStar) {
  engine::GameObject* body = Child(root, "MainObject");
  AddParticles(*body, ParticleLooks::Glow({0.75f, 1.0f, 0.85f, 0.6f}, 0.4f));
  engine::GameObject* trailObject = Child(root, "TrailObject");
  engine::TrailRenderer* trail = AddStreak(*trailObject, 0.8f, 1.0f, {0.75f, 1.0f, 0.85f, 0.45f});
  trail->emitting = false;
  trailObject->SetActive(false);
  auto* wind = root.AddComponent<AirManProjectile>();
  wind->_mainObject = engine::Ref<engine::GameObject>(body);
  wind->_trailObject = engine::Ref<engine::GameObject>(trailObject);
  wind->_trailRenderer = engine::Ref<engine::TrailRenderer>(trail);
  wind->_whirlpoolPrefab = engine::Templates::Find(BattleTemplates::AIRMAN_WHIRLPOOL_PATH);
  if (binaryStar) {
    auto star = [&root](const char* name) {
      engine::GameObject* orbiting = Child(root, name);
      AddParticles(*orbiting, ParticleLooks::Glow({0.9f, 0.95f, 1.0f, 0.8f}, 0.2f));
      return engine::Ref<engine::Transform>(orbiting->transform());
    };
    wind->_binaryStarWindA = star("BinaryStarWindA");
    wind->_binaryStarWindB = star("BinaryStarWindB");
  }
}

void BuildAirManWhirlpool(engine::GameObject& root) {
  AddParticles(root, ParticleLooks::Field({0.6f, 0.95f, 0.8f, 0.6f}, 0.8f));
  root.AddComponent<WhirlpoolEffect>();
}

void BuildAirManBlackHole(engine::GameObject& root) {
  AddParticles(root, ParticleLooks::Field({0.3f, 0.1f, 0.5f, 0.8f}, 1.0f));
  root.AddComponent<BlackHoleEffect>();
}

// The AirMan: its sprite on a flip target, an animator ("Attack", "AttackFlip"), its whirlpool,
// black-hole and storm templates and the skin-skill tuning (the hero loads its wind by path).
void BuildAirMan(engine::GameObject& root) {
  engine::GameObject* look = Child(root, "FlipTarget");
  engine::SpriteRenderer* picture = PlaceholderSprite(*look, "Sprites/Units/AirMan", 10);
  root.AddComponent<engine::Animator>()->SetRuntimeAnimatorController(
      TriggerController({{"Idle", 1.0f, {}}, {"Attack", 0.4f, {}}, {"AttackFlip", 0.4f, {}}}));
  DressFireLoop(root, picture, EUnitType::AirMan);
  auto* airman = root.AddComponent<AirManController>();
  airman->SetFlipTargetObject(look);
  airman->_animator = engine::Ref<engine::Animator>(root.GetComponent<engine::Animator>());
  airman->_stormProjectilePrefab = engine::Templates::Find(BattleTemplates::TEMPLER_STORM_PATH);
  airman->_skinSkillEffectConfig = SkinSkillEffectConfigSO::LoadOrDefaults();
}

void BuildNinjaShuriken(engine::GameObject& root) {
  PlaceholderSprite(root, "Sprites/Units/NinjaShuriken", 12);
  root.AddComponent<ShurikenProjectile>();
}

void BuildNinjaReflectiveShuriken(engine::GameObject& root) {
  PlaceholderSprite(root, "Sprites/Units/NinjaShuriken", 12);
  AddStreak(root, 0.2f, 0.15f, {0.8f, 0.9f, 1.0f, 0.6f});
  root.AddComponent<ReflectiveShurikenProjectile>();
}

// The Ninja: its sprite on a flip target, an animator ("AttackStart", "AttackStartFlipped",
// "AttackEnd"), its shuriken templates and the skin-skill tuning.
void BuildNinja(engine::GameObject& root) {
  engine::GameObject* look = Child(root, "FlipTarget");
  engine::SpriteRenderer* picture = PlaceholderSprite(*look, "Sprites/Units/Ninja", 10);
  root.AddComponent<engine::Animator>()->SetRuntimeAnimatorController(TriggerController(
      {{"Idle", 1.0f, {}}, {"AttackStart", 1.0f, {}}, {"AttackStartFlipped", 1.0f, {}}, {"AttackEnd", 0.5f, {}}}));
  DressFireLoop(root, picture, EUnitType::Ninja);
  auto* ninja = root.AddComponent<NinjaController>();
  ninja->SetFlipTargetObject(look);
  ninja->_animator = engine::Ref<engine::Animator>(root.GetComponent<engine::Animator>());
  ninja->_shurikenPrefab = engine::Templates::Find(BattleTemplates::NINJA_SHURIKEN_PATH);
  ninja->_skinSkillEffectConfig = SkinSkillEffectConfigSO::LoadOrDefaults();
}

// The Vessel unit skins that ship, each with a hull of its own on the vessel templates.
constexpr const char* VESSEL_TEMPLATE_SKIN_IDS[] = {"vessel_mythic_a"};

// One hidden child per shipped Vessel skin, named after the skin, showing the skin's sprite of that
// hull ("Sprites/Skin/Unit/<skin>/<hull>").
std::vector<VesselSkinVisual> VesselSkinLooks(engine::GameObject& root, const std::string& hullName) {
  std::vector<VesselSkinVisual> looks;
  for (const char* skinId : VESSEL_TEMPLATE_SKIN_IDS) {
    engine::GameObject* look = Child(root, skinId);
    const std::string sprite = std::string("Sprites/Skin/Unit/") + skinId + "/" + hullName;
    PlaceholderSprite(*look, sprite.c_str(), 12);
    look->SetActive(false);
    looks.push_back({.skinId = skinId, .visualObject = engine::Ref<engine::GameObject>(look)});
  }
  return looks;
}

// The vessel's radiation wake as a glow rather than a flat stripe: a wide faint haze around the
// wake's own streak and a brighter thin core down its middle, all fading out toward the tail.
void BuildRadiationTrail(engine::GameObject& effect, float time) {
  // Under the hull (12), each layer over the one around it.
  AddStreak(*Child(effect, "Haze"), time, RADIATION_TRAIL_WIDTH * 3.0f, RADIATION_TRAIL_HAZE_COLOR)->SetSortingOrder(9);
  AddStreak(effect, time, RADIATION_TRAIL_WIDTH, RADIATION_TRAIL_COLOR)->SetSortingOrder(10);
  AddStreak(*Child(effect, "Core"), time, RADIATION_TRAIL_WIDTH * 0.35f, RADIATION_TRAIL_CORE_COLOR)->SetSortingOrder(11);
}

// The moving vessel's hull is drawn at a little over half its picture's size, about 0.7 units
// across, close to the circle it bounces with: turning off a side wall at the screen's edge, most
// of it stays in view instead of half of it.
constexpr float MOVING_VESSEL_HULL_SCALE = 0.55f;

// A moving vessel: its hull (the default look) and the hull of each Vessel unit skin (hidden, shown
// in its place while the skin is worn), the expanding gas around it, the radiation trail and its longer form
// for extended trails (off until the cards), the pull swirl ("VFX_Airman_Wind"), the shockwave
// ring and the relic's defensive shield, all hidden.
void BuildMovingVessel(engine::GameObject& root) {
  engine::GameObject* hull = Child(root, "DefaultVisual");
  PlaceholderSprite(*hull, "Sprites/Units/VesselShip", 12);
  hull->transform()->SetLocalScale({MOVING_VESSEL_HULL_SCALE, MOVING_VESSEL_HULL_SCALE});
  AddParticles(*Child(root, "ExpandGasEffect"), ParticleLooks::Field({0.6f, 1.0f, 0.5f, 0.5f}, 0.5f));
  engine::GameObject* trail = Child(root, "RadiationTrailEffect");
  BuildRadiationTrail(*trail, 2.0f);
  trail->SetActive(false);
  engine::GameObject* longTrail = Child(root, "ExtendedRadiationTrailEffect");
  BuildRadiationTrail(*longTrail, 3.0f);
  longTrail->SetActive(false);
  engine::GameObject* pull = Child(root, "VFX_Airman_Wind");
  AddParticles(*pull, ParticleLooks::Field({0.75f, 1.0f, 0.85f, 0.4f}, 0.8f));
  pull->SetActive(false);
  engine::GameObject* shockwave = Child(root, "ShockwaveEffect");
  AddParticles(*shockwave, ParticleLooks::Burst({1.0f, 1.0f, 0.6f, 0.7f}, 1.0f));
  shockwave->SetActive(false);
  engine::GameObject* shield = Child(root, "DefensiveShieldEffect");
  PlaceholderSprite(*shield, "Sprites/Units/VesselShield", 13);
  shield->SetActive(false);
  auto* vessel = root.AddComponent<MovingVesselController>();
  vessel->_defaultVisual = engine::Ref<engine::GameObject>(hull);
  vessel->_skinVisuals = VesselSkinLooks(root, "VesselShip");
  for (const VesselSkinVisual& look : vessel->_skinVisuals)
    look.visualObject->transform()->SetLocalScale({MOVING_VESSEL_HULL_SCALE, MOVING_VESSEL_HULL_SCALE});
}

void BuildSmallVessel(engine::GameObject& root) {
  engine::GameObject* hull = Child(root, "DefaultVisual");
  PlaceholderSprite(*hull, "Sprites/Units/SmallVessel", 12);
  AddParticles(*Child(root, "ExpandGasEffect"), ParticleLooks::Field({0.6f, 1.0f, 0.5f, 0.4f}, 0.3f));
  auto* small = root.AddComponent<SmallVesselController>();
  small->_defaultVisual = engine::Ref<engine::GameObject>(hull);
  small->_skinVisuals = VesselSkinLooks(root, "SmallVessel");
}

// The Vessel: its sprite on a flip target, an animator whose clips are named "Attack", "Charge",
// "Idle" and "ChargeIdle" (the launch and return delays follow the first two), the launch point
// 0.4 above it and its two vessel templates.
void BuildVessel(engine::GameObject& root) {
  engine::GameObject* look = Child(root, "FlipTarget");
  engine::SpriteRenderer* picture = PlaceholderSprite(*look, "Sprites/Units/Vessel", 10);
  root.AddComponent<engine::Animator>()->SetRuntimeAnimatorController(TriggerController(
      {{"Idle", 1.0f, {}}, {"Attack", 0.5f, {}}, {"Charge", 0.6f, {}}, {"ChargeIdle", 1.0f, {}}}));
  DressFireLoop(root, picture, EUnitType::Vessel);
  engine::GameObject* launch = Child(root, "VesselSpawnPoint", {0.0f, 0.4f});
  auto* vessel = root.AddComponent<VesselController>();
  vessel->SetFlipTargetObject(look);
  vessel->_animator = engine::Ref<engine::Animator>(root.GetComponent<engine::Animator>());
  vessel->_vesselSpawnPoint = engine::Ref<engine::Transform>(launch->transform());
  vessel->_movingVesselPrefab = engine::Templates::Find(BattleTemplates::VESSEL_MOVING_VESSEL_PATH);
  vessel->_miniVesselPrefab = engine::Templates::Find(BattleTemplates::VESSEL_SMALL_VESSEL_PATH);
}

void BuildInterceptorProjectile(engine::GameObject& root) {
  AddStreak(root, 0.1f, 0.08f, {0.55f, 0.85f, 1.0f, 0.8f});
  PlaceholderSprite(root, "Sprites/Units/InterceptorShot", 13);
  root.AddComponent<InterceptorProjectile>();
}

void BuildPulseProjectile(engine::GameObject& root) {
  AddParticles(root, ParticleLooks::Glow({0.55f, 0.8f, 1.0f, 0.6f}, 0.35f));
  root.AddComponent<PulseProjectile>();
}

// The skin-skill interceptor's pulse: wider and brighter; it travels for its lifetime instead of
// a set distance.
void BuildV4PulseProjectile(engine::GameObject& root) {
  AddParticles(root, ParticleLooks::Glow({0.85f, 0.6f, 1.0f, 0.7f}, 0.5f));
  auto* pulse = root.AddComponent<PulseProjectile>();
  pulse->_damageRadius = 0.7f;
}

// An interceptor: its stage sprites (the fourth is the skin-skill interceptor's; the relic and echo
// interceptors have their own), the fire point
// 0.2 ahead of it, the ultra-energy glow (hidden), its shot template and the skin-skill pulse.
void BuildInterceptor(engine::GameObject& root) {
  engine::SpriteRenderer* sprite = PlaceholderSprite(root, "Sprites/Units/Interceptor", 12);
  engine::GameObject* fire = Child(root, "FirePoint", {0.0f, 0.2f});
  engine::GameObject* glow = Child(root, "UltraEnergyEffect");
  AddParticles(*glow, ParticleLooks::Glow({1.0f, 0.85f, 0.3f, 0.6f}, 0.3f));
  glow->SetActive(false);
  auto* interceptor = root.AddComponent<InterceptorController>();
  interceptor->_ultraEnergyEffectInstance = engine::Ref<engine::GameObject>(glow);
  interceptor->_spriteRenderer = engine::Ref<engine::SpriteRenderer>(sprite);
  interceptor->_interceptorFirePoint = engine::Ref<engine::Transform>(fire->transform());
  auto& assets = engine::AssetDatabase::Default();
  interceptor->_stage1Sprite = assets.Load<engine::Sprite>("Sprites/Units/Interceptor");
  interceptor->_stage2Sprite = assets.Load<engine::Sprite>("Sprites/Units/InterceptorStage2");
  interceptor->_stage3Sprite = assets.Load<engine::Sprite>("Sprites/Units/InterceptorStage3");
  interceptor->_stage4Sprite = assets.Load<engine::Sprite>("Sprites/Units/InterceptorV4");
  interceptor->_relicLaserSprite = assets.Load<engine::Sprite>("Sprites/Units/InterceptorRelic");
  interceptor->_echoStage1Sprite = assets.Load<engine::Sprite>("Sprites/Units/InterceptorEcho");
  interceptor->_echoStage2Sprite = assets.Load<engine::Sprite>("Sprites/Units/InterceptorEchoStage2");
  interceptor->_echoStage3Sprite = assets.Load<engine::Sprite>("Sprites/Units/InterceptorEchoStage3");
  interceptor->_projectilePrefab = engine::Templates::Find(BattleTemplates::CARRIER_INTERCEPTOR_PROJECTILE_PATH);
  interceptor->_ultraEnergyPulsePrefab = engine::Templates::Find(BattleTemplates::CARRIER_V4_PULSE_PATH);
}

// The Carrier: its sprite, the flip and non-flip overlays (one shown by the side it stands on),
// an animator ("Idle", "Attack") and its interceptor and pulse templates.
void BuildCarrier(engine::GameObject& root) {
  engine::SpriteRenderer* look = PlaceholderSprite(root, "Sprites/Units/Carrier", 10);
  engine::GameObject* flip = Child(root, "FlipOverlay", {-0.2f, 0.1f});
  PlaceholderSprite(*flip, "Sprites/Units/CarrierOverlay", 11);
  engine::GameObject* nonFlip = Child(root, "NonFlipOverlay", {0.2f, 0.1f});
  PlaceholderSprite(*nonFlip, "Sprites/Units/CarrierOverlay", 11);
  root.AddComponent<engine::Animator>()->SetRuntimeAnimatorController(TriggerController({{"Idle", 1.0f, {}}, {"Attack", 0.4f, {}}}));
  DressFireLoop(root, look, EUnitType::Carrier);
  auto* carrier = root.AddComponent<CarrierController>();
  carrier->_animator = engine::Ref<engine::Animator>(root.GetComponent<engine::Animator>());
  carrier->_flipOverlay = engine::Ref<engine::GameObject>(flip);
  carrier->_nonFlipOverlay = engine::Ref<engine::GameObject>(nonFlip);
  carrier->_interceptorPrefab = engine::Templates::Find(BattleTemplates::CARRIER_INTERCEPTOR_PATH);
  carrier->_pulseProjectilePrefab = engine::Templates::Find(BattleTemplates::CARRIER_PULSE_PATH);
}

// The DrFrost's drone is drawn at half its picture's size, about 0.64 units across, and its
// picture a fifth of a unit right of where it flies: it raises its blizzard at x -3.1, by the
// field's left edge, and there the whole of it stays in view (a 1440 x 3040 screen shows 3.32 to
// either side).
constexpr float BLIZZARD_DRONE_SCALE = 0.5f;
constexpr float BLIZZARD_DRONE_PICTURE_SHIFT = 0.2f;

// The DrFrost's drone: its picture and the animator that plays it (a worn skin swaps the
// animator's clips), whose "FrozenDrone_Attack" clip sets the wait before the blizzard rises.
void BuildBlizzardDrone(engine::GameObject& root) {
  root.transform()->SetLocalScale({BLIZZARD_DRONE_SCALE, BLIZZARD_DRONE_SCALE});
  engine::GameObject* visual = Child(root, "Visual", {BLIZZARD_DRONE_PICTURE_SHIFT / BLIZZARD_DRONE_SCALE, 0.0f});
  PlaceholderSprite(*visual, "Sprites/Units/BlizzardDrone", 13);
  auto* animator = visual->AddComponent<engine::Animator>();
  animator->SetRuntimeAnimatorController(TriggerController(
      {{"Flying", 1.0f, {}}, {"Attack_Start", 0.3f, {}}, {"Attack_Active", 1.0f, {}}, {"FrozenDrone_Attack", 0.3f, {}}}));
  auto* drone = root.AddComponent<BlizzardDroneController>();
  drone->_moveSpeed = 6.0f;
  drone->_animator = engine::Ref<engine::Animator>(animator);
}

// A blizzard band (or a mini or fan blizzard): its snow and the controller.
template <class T>
void BuildBlizzardKind(engine::GameObject& root, engine::Color snow) {
  engine::GameObject* look = Child(root, "Snow");
  AddParticles(*look, ParticleLooks::Field(snow, 0.8f));
  root.AddComponent<T>();
}

void BuildDisruptExplosion(engine::GameObject& root) {
  AddParticles(*Child(root, "Particles"), ParticleLooks::Burst({1.0f, 0.8f, 0.2f, 1.0f}, 1.0f));
  root.AddComponent<DisruptExplosionController>();
  root.SetActive(false);
}

// DrFrost: its sprite, an animator ("Idle", "Attack" with the "DrFrost_Attack" clip), the drone
// and blizzard spawn points and its blizzard templates.
void BuildDrFrost(engine::GameObject& root) {
  engine::SpriteRenderer* look = PlaceholderSprite(root, "Sprites/Units/DrFrost", 10);
  root.AddComponent<engine::Animator>()->SetRuntimeAnimatorController(
      TriggerController({{"Idle", 1.0f, {}}, {"Attack", 0.6f, {}}, {"DrFrost_Attack", 0.6f, {}}}));
  DressFireLoop(root, look, EUnitType::DrFrost);
  engine::GameObject* blizzardPoint = Child(root, "BlizzardSpawnPoint", {0.0f, 0.5f});
  engine::GameObject* dronePoint = Child(root, "DroneSpawnPoint", {0.0f, 0.4f});
  auto* frost = root.AddComponent<DrFrostController>();
  frost->_blizzardSpawnPoint = engine::Ref<engine::Transform>(blizzardPoint->transform());
  frost->_droneSpawnPoint = engine::Ref<engine::Transform>(dronePoint->transform());
  frost->_animator = engine::Ref<engine::Animator>(root.GetComponent<engine::Animator>());
  frost->_droneTemplate = engine::Templates::Find(BattleTemplates::DRFROST_DRONE_PATH);
  frost->_blizzardTemplate = engine::Templates::Find(BattleTemplates::DRFROST_BLIZZARD_PATH);
  frost->_MiniblizzardTemplate = engine::Templates::Find(BattleTemplates::DRFROST_MINI_BLIZZARD_PATH);
  frost->_fanBlizzardTemplate = engine::Templates::Find(BattleTemplates::DRFROST_FAN_BLIZZARD_PATH);
  frost->_skinSkillEffectConfig = SkinSkillEffectConfigSO::LoadOrDefaults();
}

// The Dragoon's laser line: 20 points, hidden until a laser takes it, with the "_Alpha" fade.
void BuildDragoonLine(engine::GameObject& root) {
  auto* line = root.AddComponent<engine::LineRenderer>();
  line->SetSortingOrder(20);
  line->startColor = {0.4f, 1.0f, 0.6f, 1.0f};
  line->endColor = {0.7f, 1.0f, 0.9f, 1.0f};
  line->SetPositionCount(20);
  line->material()->SetFloat("_Alpha", 1.0f);
  root.SetActive(false);
}

// A penetrating laser: a thin straight two-point line with the "_Alpha" fade.
void BuildDragoonPenetratingLaser(engine::GameObject& root) {
  auto* line = root.AddComponent<engine::LineRenderer>();
  line->SetSortingOrder(21);
  line->startColor = {0.6f, 1.0f, 0.8f, 1.0f};
  line->endColor = {0.3f, 0.9f, 1.0f, 0.8f};
  line->startWidth = line->endWidth = 0.12f;
  line->SetPositionCount(2);
  line->material()->SetFloat("_Alpha", 1.0f);
  auto* laser = root.AddComponent<PenetratingLaserController>();
  laser->_line = engine::Ref<engine::LineRenderer>(line);
  laser->_laserMaterial = line->material();
  root.SetActive(false);
}

// The Dragoon: its sprite, an animator ("Idle", "Attack_Cast", "Attack_Active"), the laser start
// point 0.45 above it, its line, connect, start and explosion templates and the penetrating-laser
// config.
void BuildDragoon(engine::GameObject& root) {
  engine::SpriteRenderer* look = PlaceholderSprite(root, "Sprites/Units/Dragoon", 10);
  root.AddComponent<engine::Animator>()->SetRuntimeAnimatorController(
      TriggerController({{"Idle", 1.0f, {}}, {"Attack_Cast", 0.5f, {}}, {"Attack_Active", 1.0f, {}}}));
  DressFireLoop(root, look, EUnitType::Dragoon);
  engine::GameObject* start = Child(root, "LaserStartPoint", {0.0f, 0.45f});
  auto* dragoon = root.AddComponent<DragoonController>();
  dragoon->_laserStartPoint = engine::Ref<engine::Transform>(start->transform());
  dragoon->_animator = engine::Ref<engine::Animator>(root.GetComponent<engine::Animator>());
  dragoon->_lineTemplate = engine::Templates::Find(BattleTemplates::DRAGOON_LINE_PATH);
  dragoon->_connectEffectTemplate = engine::Templates::Find(BattleTemplates::DRAGOON_CONNECT_PATH);
  dragoon->_startEffectTemplate = engine::Templates::Find(BattleTemplates::DRAGOON_START_PATH);
  dragoon->_explosionEffectTemplate = engine::Templates::Find(BattleTemplates::DRAGOON_EXPLOSION_PATH);
  DragoonPenetratingLaserConfigSO::RegisterAssetLoader();
  dragoon->_penetratingLaserConfig = engine::AssetDatabase::Default().Load<DragoonPenetratingLaserConfigSO>(
      DragoonPenetratingLaserConfigSO::ASSET_PATH);
}

void BuildEliteNotice(engine::GameObject& root) {
  auto* rect = root.AddComponent<engine::RectTransform>();
  rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  rect->SetSizeDelta({1200.0f, 300.0f});
  UITemplates::Label(root, "Title", {1100.0f, 200.0f}, {}, 72.0f)->SetText("ELITE");
  root.AddComponent<EliteStartNotificationUI>()->uiPosition = eUIPosition::UI;
}

}  // namespace

void BattleTemplates::RegisterAll() {
  VordanTemplates::RegisterAll();
  engine::Templates::RegisterOnce(VORDAN_PATH, BuildVordan);
  engine::Templates::RegisterOnce(VORDAN_LOOK2_PATH, [](engine::GameObject& root) { BuildVordanLook(root, (std::string(VORDAN_FIELD_SPRITE) + "2").c_str()); });
  engine::Templates::RegisterOnce(VORDAN_LOOK3_PATH, [](engine::GameObject& root) { BuildVordanLook(root, (std::string(VORDAN_FIELD_SPRITE) + "3").c_str()); });
  engine::Templates::RegisterOnce(MARINE_BULLET_PATH, [](engine::GameObject& root) { BuildMarineBullet(root, MARINE_BULLET_TRAIL_WIDTH); });
  engine::Templates::RegisterOnce(MARINE_STIMPACK_BULLET_PATH, [](engine::GameObject& root) { BuildMarineBullet(root, 0.2f); });
  engine::Templates::RegisterOnce(MARINE_PATH, BuildMarine);
  ScissorLaserController::RegisterTemplate();
  engine::Templates::RegisterOnce(ARCHON_LINE_PATH, [](engine::GameObject& root) { BuildArchonLine(root, 20, {0.55f, 0.85f, 1.0f, 0.3f}, true); });
  engine::Templates::RegisterOnce(ARCHON_GRAVITY_LINE_PATH, [](engine::GameObject& root) { BuildArchonLine(root, 19, {0.6f, 0.3f, 1.0f, 0.5f}, false); });
  engine::Templates::RegisterOnce(ARCHON_CONNECT_PATH, BuildArchonBurst);
  engine::Templates::RegisterOnce(ARCHON_START_PATH, BuildArchonBurst);
  engine::Templates::RegisterOnce(ARCHON_PATH, BuildArchon);
  engine::Templates::RegisterOnce(TURRET_MISSILE_PATH, [](engine::GameObject& root) {
    BuildTurretMissile(root, 0.12f, {1.0f, 0.9f, 0.2f, 1.0f});
  });
  engine::Templates::RegisterOnce(TURRET_SMALL_MISSILE_PATH, [](engine::GameObject& root) {
    BuildTurretMissile(root, 0.06f, {1.0f, 0.3f, 0.2f, 1.0f});
  });
  engine::Templates::RegisterOnce(TURRET_SUPER_MISSILE_PATH, [](engine::GameObject& root) {
    BuildTurretMissile(root, 0.2f, {0.6f, 0.9f, 1.0f, 1.0f});
  });
  engine::Templates::RegisterOnce(TURRET_BURN_AREA_PATH, BuildTurretBurnArea);
  engine::Templates::RegisterOnce(TURRET_PATH, BuildTurret);
  engine::Templates::RegisterOnce(MARAUDER_SHELL_PATH, [](engine::GameObject& root) {
    BuildMarauderShot(root, 0.14f, {1.0f, 0.6f, 0.2f, 1.0f}, false);
  });
  engine::Templates::RegisterOnce(MARAUDER_BUCKSHOT_PATH, [](engine::GameObject& root) {
    BuildMarauderShot(root, 0.04f, {1.0f, 0.9f, 0.6f, 1.0f}, true);
  });
  engine::Templates::RegisterOnce(MARAUDER_FLOATING_LIGHTNING_PATH, BuildMarauderFloatingLightning);
  engine::Templates::RegisterOnce(MARAUDER_GIGA_MINE_PATH, BuildMarauderGigaMine);
  engine::Templates::RegisterOnce(MARAUDER_PATH, BuildMarauder);
  engine::Templates::RegisterOnce(TEMPLER_STORM_PATH, BuildTemplerStorm);
  engine::Templates::RegisterOnce(TEMPLER_NORMAL_EFFECT_PATH, [](engine::GameObject& root) {
    BuildTemplerRidingEffect(root, {0.6f, 0.75f, 1.0f, 1.0f});
  });
  engine::Templates::RegisterOnce(TEMPLER_PHANTOM_EFFECT_PATH, [](engine::GameObject& root) {
    BuildTemplerRidingEffect(root, {0.8f, 0.6f, 1.0f, 0.7f});
  });
  engine::Templates::RegisterOnce(TEMPLER_MINI_STORM_EFFECT_PATH, [](engine::GameObject& root) {
    BuildTemplerRidingEffect(root, {0.5f, 0.9f, 1.0f, 0.9f});
  });
  engine::Templates::RegisterOnce(TEMPLER_ELECTRIC_ORB_PATH, BuildTemplerElectricOrb);
  engine::Templates::RegisterOnce(TEMPLER_PATH, BuildTempler);
  engine::Templates::RegisterOnce(THOR_EXTRA_HAMMER_PATH, BuildThorExtraHammer);
  engine::Templates::RegisterOnce(THOR_WRATH_LIGHTNING_PATH, BuildThorWrathLightning);
  engine::Templates::RegisterOnce(THOR_LIGHTNING_FIELD_PATH, BuildThorLightningField);
  engine::Templates::RegisterOnce(THOR_PULSE_RING_PATH, BuildThorPulseRing);
  engine::Templates::RegisterOnce(THOR_PATH, BuildThor);
  engine::Templates::RegisterOnce(AIRMAN_WHIRLPOOL_PATH, BuildAirManWhirlpool);
  engine::Templates::RegisterOnce(AIRMAN_BLACK_HOLE_PATH, BuildAirManBlackHole);
  engine::Templates::RegisterOnce(AIRMAN_WIND_PATH, [](engine::GameObject& root) { BuildAirManWind(root, false); });
  engine::Templates::RegisterOnce(AIRMAN_BINARY_STAR_PATH, [](engine::GameObject& root) { BuildAirManWind(root, true); });
  engine::Templates::RegisterOnce(AIRMAN_PATH, BuildAirMan);
  engine::Templates::RegisterOnce(NINJA_SHURIKEN_PATH, BuildNinjaShuriken);
  engine::Templates::RegisterOnce(NINJA_REFLECTIVE_SHURIKEN_PATH, BuildNinjaReflectiveShuriken);
  engine::Templates::RegisterOnce(NINJA_PATH, BuildNinja);
  engine::Templates::RegisterOnce(VESSEL_MOVING_VESSEL_PATH, BuildMovingVessel);
  engine::Templates::RegisterOnce(VESSEL_SMALL_VESSEL_PATH, BuildSmallVessel);
  engine::Templates::RegisterOnce(VESSEL_PATH, BuildVessel);
  engine::Templates::RegisterOnce(CARRIER_INTERCEPTOR_PROJECTILE_PATH, BuildInterceptorProjectile);
  engine::Templates::RegisterOnce(CARRIER_PULSE_PATH, BuildPulseProjectile);
  engine::Templates::RegisterOnce(CARRIER_V4_PULSE_PATH, BuildV4PulseProjectile);
  engine::Templates::RegisterOnce(CARRIER_INTERCEPTOR_PATH, BuildInterceptor);
  engine::Templates::RegisterOnce(CARRIER_PATH, BuildCarrier);
  engine::Templates::RegisterOnce(DRFROST_DRONE_PATH, BuildBlizzardDrone);
  engine::Templates::RegisterOnce(DRFROST_BLIZZARD_PATH, [](engine::GameObject& root) {
    BuildBlizzardKind<BlizzardController>(root, {0.8f, 0.95f, 1.0f, 0.6f});
  });
  engine::Templates::RegisterOnce(DRFROST_MINI_BLIZZARD_PATH, [](engine::GameObject& root) {
    BuildBlizzardKind<BlizzardController>(root, {0.7f, 0.9f, 1.0f, 0.6f});
  });
  engine::Templates::RegisterOnce(DRFROST_FAN_BLIZZARD_PATH, [](engine::GameObject& root) {
    BuildBlizzardKind<FanBlizzardController>(root, {0.6f, 0.85f, 1.0f, 0.6f});
  });
  engine::Templates::RegisterOnce(DRFROST_DISRUPT_EXPLOSION_PATH, BuildDisruptExplosion);
  engine::Templates::RegisterOnce(DRFROST_PATH, BuildDrFrost);
  engine::Templates::RegisterOnce(DRAGOON_LINE_PATH, BuildDragoonLine);
  engine::Templates::RegisterOnce(DRAGOON_PENETRATING_LASER_PATH, BuildDragoonPenetratingLaser);
  engine::Templates::RegisterOnce(DRAGOON_CONNECT_PATH, BuildArchonBurst);
  engine::Templates::RegisterOnce(DRAGOON_START_PATH, BuildArchonBurst);
  engine::Templates::RegisterOnce(DRAGOON_EXPLOSION_PATH, BuildArchonBurst);
  engine::Templates::RegisterOnce(DRAGOON_PATH, BuildDragoon);
  engine::Templates::RegisterOnce("UI/" + UIManager::TypeName(typeid(EliteStartNotificationUI)), BuildEliteNotice);
  MinionTemplates::RegisterAll();
  HudTemplates::RegisterAll();
  CardSelectionUITemplate::Register();
  CardViewTemplates::RegisterAll();
  CardInfoTemplates::RegisterAll();
}

}  // namespace game
