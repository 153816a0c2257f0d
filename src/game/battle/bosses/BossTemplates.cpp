#include "game/battle/bosses/BossTemplates.h"

#include <cmath>
#include <iterator>
#include <memory>
#include <utility>
#include <vector>

#include "engine/assets/AssetDatabase.h"
#include "engine/object/GameObject.h"
#include "engine/object/Template.h"
#include "engine/render/Animator.h"
#include "engine/render/AnimatorControllerBuilder.h"
#include "game/battle/stage/SpriteFrameLoops.h"
#include "engine/render/Material.h"
#include "engine/util/Format.h"
#include "engine/render/Renderer.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Graphic.h"
#include "game/battle/bosses/Boss13201Controller.h"
#include "game/battle/bosses/Boss13201ProjectileController.h"
#include "game/battle/bosses/BossNotificationUI.h"
#include "game/battle/bosses/PunchKingBossController.h"
#include "game/battle/bosses/DemonBoss20301Controller.h"
#include "game/battle/bosses/FireBoss16301.h"
#include "game/battle/bosses/FirstBoss.h"
#include "game/battle/bosses/FourthBoss.h"
#include "game/battle/bosses/RockBoss18301Controller.h"
#include "game/battle/bosses/GuildRaidAnimationEventRelay.h"
#include "game/battle/bosses/GuildRaidPatternController.h"
#include "game/battle/bosses/SecondBoss.h"
#include "game/battle/bosses/StellaBoss50101Controller.h"
#include "game/battle/bosses/ThirdBoss.h"
#include "game/battle/bosses/VirusBoss19301Controller.h"
#include "game/battle/bosses/WaterBoss17301Controller.h"
#include "game/battle/enemies/DebuffContainer.h"
#include "game/scenes/GameScenes.h"
#include "game/battle/enemies/DebuffController.h"
#include "game/battle/enemies/EnemyAttackComponent.h"
#include "game/battle/enemies/EnemyKnockbackComponent.h"
#include "game/battle/enemies/EnemyMovementComponent.h"
#include "game/battle/enemies/EnemyProjectile.h"
#include "game/battle/damage/ParticleLook.h"
#include "game/ui/core/UIManager.h"
#include "game/ui/core/UITemplates.h"

namespace game {

namespace {


struct StateSpec {
  const char* name;
  float length;
  bool loop;
};

using ParameterSpecs = std::vector<std::pair<const char*, engine::AnimatorParameterType>>;

// A builder holding plain states (no transitions: each controller plays its states by name) and
// the given parameters.
engine::AnimatorControllerBuilder StatesBuilder(const std::vector<StateSpec>& specs, const ParameterSpecs& parameters) {
  engine::AnimatorControllerBuilder builder;
  for (const auto& [name, type] : parameters) builder.AddParameter(name, type);
  for (const StateSpec& spec : specs) builder.AddState(spec.name, spec.length, spec.loop);
  return builder;
}

std::shared_ptr<const engine::AnimatorController> Controller(const std::vector<StateSpec>& specs,
                                                             const ParameterSpecs& parameters = {}) {
  return StatesBuilder(specs, parameters).Build();
}

// A transition between states of the builder: from a state name ("" for any state) to another, on
// the parameter's condition (no parameter: at the end of the source state). Returns the transition.
engine::AnimatorTransition& AddNamedTransition(engine::AnimatorControllerBuilder& builder, const char* from,
                                               const char* to, const char* parameter,
                                               engine::AnimatorCondition::Mode mode) {
  engine::AnimatorTransition& transition =
      builder.AddTransition(from[0] == '\0' ? -1 : builder.StateIndex(from), builder.StateIndex(to));
  if (parameter != nullptr) {
    transition.conditions.push_back({engine::Animator::StringToHash(parameter), mode, 0.0f});
  } else {
    transition.hasExitTime = true;
    transition.exitTime = 1.0f;
  }
  return transition;
}

// A transition of a controller made by ControllerWithTransitions: from a state name ("" for any
// state) to another, on a trigger (none: at the end of the source state).
struct TransitionSpec {
  const char* from;
  const char* to;
  const char* trigger;
};

// A controller of states, trigger parameters and transitions.
std::shared_ptr<const engine::AnimatorController> ControllerWithTransitions(const std::vector<StateSpec>& specs,
                                                                           const std::vector<const char*>& triggers,
                                                                           const std::vector<TransitionSpec>& transitions) {
  ParameterSpecs parameters;
  for (const char* trigger : triggers) parameters.emplace_back(trigger, engine::AnimatorParameterType::Trigger);
  engine::AnimatorControllerBuilder builder = StatesBuilder(specs, parameters);
  for (const TransitionSpec& spec : transitions)
    AddNamedTransition(builder, spec.from, spec.to, spec.trigger, engine::AnimatorCondition::Mode::If);
  return builder.Build();
}

// Sprite, sorting group, animator (when given states), the controller and the debuffs with their
// visuals.
template <class Boss>
Boss* BuildBoss(engine::GameObject& root, int32_t bossID, const std::vector<StateSpec>& states) {
  auto* sprite = root.AddComponent<engine::SpriteRenderer>();
  sprite->SetSprite(engine::AssetDatabase::Default().Load<engine::Sprite>("Sprites/Enemy/" + std::to_string(bossID)));
  root.AddComponent<engine::SortingGroup>();
  if (!states.empty()) root.AddComponent<engine::Animator>()->SetRuntimeAnimatorController(Controller(states));
  DebuffContainer::Build(root);
  auto* boss = root.AddComponent<Boss>();
  root.AddComponent<DebuffController>();
  return boss;
}

void BuildFirstBoss(engine::GameObject& root, int32_t bossID) { BuildBoss<FirstBoss>(root, bossID, {}); }

void BuildSecondBoss(engine::GameObject& root, int32_t bossID) {
  BuildBoss<SecondBoss>(root, bossID,
                        {{SecondBoss::ANIM_IDLE, 1.0f, true},
                         {SecondBoss::ANIM_ATTACK, SecondBoss::SPAWN_DELAY, false},
                         {SecondBoss::ANIM_ATTACK_LOOP, 1.0f, true}});
}

// The third boss is drawn by its body, the object its defeat hides before the death effect.
void BuildThirdBoss(engine::GameObject& root, int32_t bossID) {
  engine::GameObject* body = engine::GameObject::Create("Body");
  body->transform()->SetParent(root.transform(), false);
  auto* drawn = body->AddComponent<engine::SpriteRenderer>();
  auto* boss = BuildBoss<ThirdBoss>(root, bossID,
                                    {{ThirdBoss::ANIM_START, ThirdBoss::ENTRANCE_MS / 1000.0f, false},
                                     {ThirdBoss::ANIM_ATTACK, ThirdBoss::ATTACK_DELAY_BEFORE_DAMAGE, false}});
  if (auto* own = root.GetComponent<engine::SpriteRenderer>()) {
    drawn->SetSprite(own->sprite());
    own->SetSprite(nullptr);
  }
  boss->UseSpriteRenderer(drawn);
  boss->_bossBody = engine::Ref<engine::GameObject>(body);
}

// The virus boss walks and strikes as an ordinary enemy does; its animator takes the body state
// and the attack trigger.
void BuildVirusBoss(engine::GameObject& root, int32_t bossID) {
  auto* sprite = root.AddComponent<engine::SpriteRenderer>();
  sprite->SetSprite(engine::AssetDatabase::Default().Load<engine::Sprite>("Sprites/Enemy/" + std::to_string(bossID)));
  root.AddComponent<engine::SortingGroup>();
  auto* animator = root.AddComponent<engine::Animator>();
  animator->SetRuntimeAnimatorController(
      Controller({{"Idle", 1.0f, true}, {"Attack", 0.5f, false}},
                 {{VirusBoss19301Controller::BODY_STATE_PARAMETER, engine::AnimatorParameterType::Int},
                  {"Attack", engine::AnimatorParameterType::Trigger}}));
  DebuffContainer::Build(root);
  auto* boss = root.AddComponent<VirusBoss19301Controller>();
  root.AddComponent<DebuffController>();
  boss->_animator = engine::Ref<engine::Animator>(animator);
  boss->AddEnemyComponent<EnemyMovementComponent>();
  auto* attack = boss->AddEnemyComponent<EnemyAttackComponent>();
  attack->_animator = engine::Ref<engine::Animator>(animator);
  attack->_projectilePrefab = engine::Templates::Find(BossTemplates::ENEMY_PROJECTILE_TEMPLATE);
  boss->AddEnemyComponent<EnemyKnockbackComponent>();
}

// A child object under the boss at a local offset (its visual, muzzle or effect anchor).
engine::GameObject* Child(engine::GameObject& root, const char* name, engine::Vector2 offset) {
  engine::GameObject* child = engine::GameObject::Create(name);
  child->transform()->SetParent(root.transform(), false);
  child->transform()->SetLocalPosition(offset);
  return child;
}

// The flyer: a muzzle below its body and its two move visuals (particle placeholders).
void BuildBoss13201(engine::GameObject& root, int32_t bossID) {
  auto* boss = BuildBoss<Boss13201Controller>(root, bossID, {});
  // It hovers where the heroes beside the Vordan can reach it (range 7 from the Vordan at
  // y -4.34 ends at y 2.66): at the class's own point it would stay out of every hero's reach.
  boss->_targetPosition = {0.0f, 2.2f};
  boss->_projectilePrefab = engine::Templates::Find(Boss13201Controller::PROJECTILE_TEMPLATE);
  boss->_projectileSpawnPoint = engine::Ref<engine::Transform>(Child(root, "ProjectileSpawnPoint", {0.0f, -0.8f})->transform());
  engine::GameObject* move = Child(root, "MoveEffect", {0.0f, 0.6f});
  move->AddComponent<engine::SpriteRenderer>()->SetSprite(engine::AssetDatabase::Default().Load<engine::Sprite>("Sprites/Effects/13201MoveEffect"));
  boss->_moveEffect = engine::Ref<engine::GameObject>(move);
  engine::GameObject* stop = Child(root, "MoveStopEffect", {0.0f, 0.0f});
  stop->AddComponent<engine::SpriteRenderer>()->SetSprite(engine::AssetDatabase::Default().Load<engine::Sprite>("Sprites/Effects/13201MoveStopEffect"));
  boss->_moveStopEffect = engine::Ref<engine::GameObject>(stop);
}

// The fire boss's two phases: idle and attack states of each, the phase-change start between them.
void BuildFireBoss(engine::GameObject& root, int32_t bossID) {
  using B = FireBoss16301;
  BuildBoss<B>(root, bossID, {});
  root.AddComponent<engine::Animator>()->SetRuntimeAnimatorController(ControllerWithTransitions(
      {{"Fire_Boss_Idle", 1.0f, true},
       {B::ANIM_PHASE1_ATTACK, 0.4f, false},
       {B::ANIM_PHASE2_START, 1.5f, false},
       {"Fire_Boss_2Phase_Idle", 1.0f, true},
       {B::ANIM_PHASE2_ATTACK, 0.4f, false}},
      {B::TRIGGER_ATTACK, B::TRIGGER_PHASE_CHANGE},
      {{"", B::ANIM_PHASE2_START, B::TRIGGER_PHASE_CHANGE},
       {"Fire_Boss_Idle", B::ANIM_PHASE1_ATTACK, B::TRIGGER_ATTACK},
       {B::ANIM_PHASE1_ATTACK, "Fire_Boss_Idle", nullptr},
       {B::ANIM_PHASE2_START, "Fire_Boss_2Phase_Idle", nullptr},
       {"Fire_Boss_2Phase_Idle", B::ANIM_PHASE2_ATTACK, B::TRIGGER_ATTACK},
       {B::ANIM_PHASE2_ATTACK, "Fire_Boss_2Phase_Idle", nullptr}}));
  Child(root, B::EFFECT_DIE, {0.0f, 0.0f});
}

// The fourth boss: the enemies' shot from below its body, its counter shot at its chest and the
// phase indicator (hidden until the phase change).
void BuildFourthBoss(engine::GameObject& root, int32_t bossID) {
  auto* boss = BuildBoss<FourthBoss>(root, bossID, {});
  boss->_basicProjectilePrefab = engine::Templates::Find(BossTemplates::ENEMY_PROJECTILE_TEMPLATE);
  boss->_counterProjectilePrefab = engine::Templates::Find(BossTemplates::FOURTH_BOSS_COUNTER_TEMPLATE);
  boss->_basicProjectileSpawnPoint = engine::Ref<engine::Transform>(Child(root, "BasicProjectileSpawnPoint", {0.0f, -0.7f})->transform());
  boss->_projectileSpawnPoint = engine::Ref<engine::Transform>(Child(root, "ProjectileSpawnPoint", {0.0f, -0.3f})->transform());
  engine::GameObject* indicator = Child(root, "PhaseChangeIndicator", {0.0f, 0.9f});
  indicator->AddComponent<engine::SpriteRenderer>()->SetSprite(
      engine::AssetDatabase::Default().Load<engine::Sprite>("Sprites/Effects/FourthBossPhaseIndicator"));
  indicator->SetActive(false);
  boss->_phaseChangeIndicator = engine::Ref<engine::GameObject>(indicator);
}

// A clip of an animated boss: its state's name, length, looping and events (time, function).
struct EventClipSpec {
  const char* name;
  float length;
  bool loop;
  std::vector<std::pair<float, const char*>> events = {};
};

// A transition on a parameter's condition (none: at the end of the source state).
struct ConditionSpec {
  const char* from;
  const char* to;
  const char* parameter;
  engine::AnimatorCondition::Mode mode = engine::AnimatorCondition::Mode::If;
};

std::shared_ptr<const engine::AnimatorController> EventController(const std::vector<EventClipSpec>& clips,
                                                                  const ParameterSpecs& parameters,
                                                                  const std::vector<ConditionSpec>& transitions) {
  std::vector<StateSpec> states;
  for (const EventClipSpec& clip : clips) states.push_back({clip.name, clip.length, clip.loop});
  engine::AnimatorControllerBuilder builder = StatesBuilder(states, parameters);
  for (size_t i = 0; i < clips.size(); ++i) {
    for (const auto& [time, function] : clips[i].events) {
      engine::AnimationEvent event;
      event.time = time;
      event.functionName = function;
      builder.ClipOf(static_cast<int32_t>(i)).events.push_back(event);
    }
  }
  for (const ConditionSpec& spec : transitions) {
    engine::AnimatorTransition& transition = AddNamedTransition(builder, spec.from, spec.to, spec.parameter, spec.mode);
    // A trigger set while its state already plays restarts it rather than waiting to fire later.
    transition.canTransitionToSelf = transition.from < 0;
  }
  return builder.Build();
}

engine::GameObject* SpriteChild(engine::GameObject& root, const char* name, engine::Vector2 offset, const std::string& sprite) {
  engine::GameObject* child = Child(root, name, offset);
  child->AddComponent<engine::SpriteRenderer>()->SetSprite(engine::AssetDatabase::Default().Load<engine::Sprite>(sprite));
  return child;
}

// Stella's hands: one clip, charging over its first frames and firing from its last, whose fire
// frame raises the relay's event.
constexpr engine::Vector2 STELLA_HANDS_POSITION{0.0f, 1.0f};
constexpr engine::Color STELLA_IMPACT_COLOR{1.0f, 0.62f, 0.25f, 1.0f};
constexpr engine::Color STELLA_DISSOLVE_COLOR{0.75f, 0.45f, 1.0f, 0.7f};

std::shared_ptr<const engine::AnimatorController> StellaHandController(const std::string& base) {
  engine::AnimatorControllerBuilder builder;
  const int32_t laser = builder.AddState(BossTemplates::STELLA_HAND_LASER_STATE, BossTemplates::STELLA_HAND_LASER_LENGTH, false);
  engine::AnimationClip& clip = builder.ClipOf(laser);
  clip.frames = {base + "_HandsCharge1", base + "_HandsCharge2", base + "_HandsCharge3", base + "_HandsFire"};
  engine::AnimationEvent fire;
  fire.time = BossTemplates::STELLA_HAND_FIRE_TIME;
  fire.functionName = GuildRaidAnimationEventRelay::FIRE_EVENT;
  clip.events.push_back(fire);
  return builder.Build();
}

constexpr int32_t ENTRANCE_SORTING_ORDER = 100;

// Stella's entrance: the light pillar, her figure forming in it, the flash of her arrival and
// its fading glow, behind the boss that takes her place.
void BuildStellaEntrance(engine::GameObject& root) {
  const std::string base = engine::Format("Sprites/Enemy/{0}_Entrance", BossTemplates::GUILD_RAID_BOSS_ID);
  // On the field's own layer, over its picture and under every unit and enemy.
  auto* sprite = root.AddComponent<engine::SpriteRenderer>();
  sprite->SetSortingLayerName(GameScenes::BACKGROUND_SORTING_LAYER);
  sprite->SetSortingOrder(ENTRANCE_SORTING_ORDER);
  engine::AnimatorControllerBuilder builder;
  const int32_t entrance = builder.AddState(BossTemplates::STELLA_ENTRANCE_STATE, BossTemplates::STELLA_ENTRANCE_LENGTH, false);
  builder.ClipOf(entrance).frames = {base + "1", base + "2", base + "3", base + "4"};
  root.AddComponent<engine::Animator>()->SetRuntimeAnimatorController(builder.Build());
}

// The water boss: its door (released minions appear there), the cannon's muzzle effect and an
// animator whose door and cannon clips raise the marks the controller waits for.
void BuildWaterBoss(engine::GameObject& root, int32_t bossID) {
  using B = WaterBoss17301Controller;
  using Mode = engine::AnimatorCondition::Mode;
  auto* boss = BuildBoss<B>(root, bossID, {});
  auto* animator = root.AddComponent<engine::Animator>();
  animator->SetRuntimeAnimatorController(EventController(
      {{"Water_Boss_Idle", 1.0f, true},
       {"Water_Boss_DoorOpen", 0.5f, false, {{0.01f, "OnDoorAnimationOpen"}, {0.5f, "OnDoorAnimationEnd"}}},
       {"Water_Boss_DoorOpenIdle", 1.0f, true},
       {"Water_Boss_DoorClose", 0.4f, false, {{0.01f, "OnDoorAnimationClose"}, {0.4f, "OnDoorAnimationEnd"}}},
       {"Water_Boss_CanonFire", 1.0f, false, {{0.35f, "OnCanonFireAnimationEvent"}, {1.0f, "OnCanonReturnAnimationEvent"}}}},
      {{B::DOOR_OPEN_PARAMETER, engine::AnimatorParameterType::Bool}, {B::CANON_FIRE_TRIGGER, engine::AnimatorParameterType::Trigger}},
      {{"Water_Boss_Idle", "Water_Boss_DoorOpen", B::DOOR_OPEN_PARAMETER, Mode::If},
       {"Water_Boss_DoorOpen", "Water_Boss_DoorOpenIdle", nullptr},
       {"Water_Boss_DoorOpenIdle", "Water_Boss_DoorClose", B::DOOR_OPEN_PARAMETER, Mode::IfNot},
       {"Water_Boss_DoorClose", "Water_Boss_Idle", nullptr},
       {"Water_Boss_Idle", "Water_Boss_CanonFire", B::CANON_FIRE_TRIGGER, Mode::If},
       {"Water_Boss_CanonFire", "Water_Boss_Idle", nullptr}}));
  boss->_animator = engine::Ref<engine::Animator>(animator);
  boss->_doorSpawnPoint = engine::Ref<engine::Transform>(Child(root, "DoorSpawnPoint", {0.0f, -0.7f})->transform());
  engine::GameObject* muzzle = SpriteChild(root, "CannonFireVFX", {0.0f, 0.9f}, "Sprites/Effects/17301CannonFire");
  muzzle->SetActive(false);
  boss->cannonFireVFX = engine::Ref<engine::GameObject>(muzzle);
  root.AddComponent<WaterBoss17301AnimationEventBridge>()->_controller = engine::Ref<B>(boss);
}

// The rock boss: five orbs around it (a sprite and a break effect each), its charge effect, the
// stencil material for the grey screen and an animator whose clips raise the two marks.
void BuildRockBoss(engine::GameObject& root, int32_t bossID) {
  using B = RockBoss18301Controller;
  using Mode = engine::AnimatorCondition::Mode;
  auto* boss = BuildBoss<B>(root, bossID, {});
  auto* animator = root.AddComponent<engine::Animator>();
  animator->SetRuntimeAnimatorController(EventController(
      {{"Rock_Boss_Idle", 1.0f, true},
       {"Rock_Boss_SkillStart", 1.0f, false, {{1.0f, "OnSkillStartEnd"}}},
       {"Rock_Boss_SkillIdle", 1.0f, true},
       {"Rock_Boss_Attack", 0.8f, false, {{0.4f, "OnAttackEvent"}}}},
      {{B::TRIGGER_SKILL_START, engine::AnimatorParameterType::Trigger},
       {B::TRIGGER_SKILL_IDLE, engine::AnimatorParameterType::Trigger},
       {B::TRIGGER_ATTACK, engine::AnimatorParameterType::Trigger}},
      {{"", "Rock_Boss_SkillStart", B::TRIGGER_SKILL_START, Mode::If},
       {"", "Rock_Boss_SkillIdle", B::TRIGGER_SKILL_IDLE, Mode::If},
       {"", "Rock_Boss_Attack", B::TRIGGER_ATTACK, Mode::If},
       {"Rock_Boss_Attack", "Rock_Boss_Idle", nullptr}}));
  boss->_animator = engine::Ref<engine::Animator>(animator);
  constexpr float ORB_RADIUS = 1.3f;
  for (int32_t i = 0; i < 5; ++i) {
    const float angle = 3.14159265f * (0.1f + 0.2f * static_cast<float>(i));
    engine::GameObject* orb = Child(root, "Orb", {ORB_RADIUS * std::cos(angle), ORB_RADIUS * std::sin(angle)});
    auto* component = orb->AddComponent<RockOrbObject>();
    engine::GameObject* sprite = SpriteChild(*orb, "Sprite", {}, "Sprites/Enemy/18301Orb");
    component->_sprite = engine::Ref<engine::SpriteRenderer>(sprite->GetComponent<engine::SpriteRenderer>());
    engine::GameObject* vfx = SpriteChild(*orb, "DestroyVFX", {}, "Sprites/Effects/18301OrbBreak");
    vfx->SetActive(false);
    component->_destroyVFX = engine::Ref<engine::GameObject>(vfx);
    boss->_orbObjects.emplace_back(component);
  }
  engine::GameObject* charge = SpriteChild(root, "ChargeVFX", {0.0f, 0.0f}, "Sprites/Effects/18301Charge");
  boss->_chargeVFX = engine::Ref<engine::GameObject>(charge);
  boss->_excludeFromStencil.emplace_back(charge->GetComponent<engine::SpriteRenderer>());
  boss->_stencilMaterial = engine::AssetDatabase::Default().Load<engine::Material>(B::STENCIL_MATERIAL_PATH);
  root.AddComponent<RockBoss18301AnimationEventBridge>()->_controller = engine::Ref<B>(boss);
}

// The demon boss: the walk of its entrance, idle, charging, laser and escape states on the
// triggers its controller sets, the laser's fire point and its debuff icon row.
void BuildDemonBoss(engine::GameObject& root, int32_t bossID) {
  using B = DemonBoss20301Controller;
  using Mode = engine::AnimatorCondition::Mode;
  auto* boss = BuildBoss<B>(root, bossID, {});
  auto* animator = root.AddComponent<engine::Animator>();
  animator->SetRuntimeAnimatorController(EventController(
      {{"Demon_Boss_Idle", 1.0f, true},
       {B::STATE_WALK, 1.5f, false},
       {"Demon_Boss_WalkEnd", 0.5f, false},
       {"Demon_Boss_Charging", 1.0f, true},
       {"Demon_Boss_Laser", 1.0f, false},
       {B::STATE_ESCAPE, 1.2f, false}},
      {{B::TRIGGER_WALK_END, engine::AnimatorParameterType::Trigger},
       {B::TRIGGER_IDLE, engine::AnimatorParameterType::Trigger},
       {B::TRIGGER_CHARGING, engine::AnimatorParameterType::Trigger},
       {B::TRIGGER_LASER, engine::AnimatorParameterType::Trigger}},
      {{B::STATE_WALK, "Demon_Boss_WalkEnd", B::TRIGGER_WALK_END, Mode::If},
       {"Demon_Boss_WalkEnd", "Demon_Boss_Idle", nullptr},
       {"", "Demon_Boss_Idle", B::TRIGGER_IDLE, Mode::If},
       {"", "Demon_Boss_Charging", B::TRIGGER_CHARGING, Mode::If},
       {"", "Demon_Boss_Laser", B::TRIGGER_LASER, Mode::If},
       {"Demon_Boss_Laser", "Demon_Boss_Idle", nullptr}}));
  boss->_animator = engine::Ref<engine::Animator>(animator);
  boss->_firePoint = engine::Ref<engine::Transform>(Child(root, "FirePoint", {0.0f, -0.9f})->transform());
  DebuffContainer* debuffs = root.GetComponentInChildren<DebuffContainer>(true);
  debuffs->transform()->SetLocalPosition({0.0f, 1.0f});
  boss->_debuffContainer = engine::Ref<DebuffContainer>(debuffs);
}

// A punch-king training boss: its sprite and the enrage glow over it, hidden until the enrage.
void BuildTrainingBoss(engine::GameObject& root, int32_t bossID) {
  auto* boss = BuildBoss<PunchKingBossController>(root, bossID, {});
  engine::GameObject* enrage =
      SpriteChild(root, "EnrageEffect", {0.0f, 0.0f}, "Sprites/Enemy/" + std::to_string(bossID) + "_Enrage");
  enrage->SetActive(false);
  boss->_enrageEffectObject = engine::Ref<engine::GameObject>(enrage);
}

// Stella, the guild raid boss: her body at the origin and the parts her patterns show, each a hit
// target while shown. The fist carries its impact burst; the axe carries its picture, its impact
// burst and its dissolve (the picture goes when the dissolve shows). The two hands sit under the
// hands' object, whose animation raises the laser's fire frame through the relay, with the
// laser's fire point between them.
void BuildStellaBoss(engine::GameObject& root, int32_t bossID) {
  auto* boss = BuildBoss<StellaBoss50101Controller>(root, bossID, {});
  const std::string base = "Sprites/Enemy/" + std::to_string(bossID);
  auto part = [](engine::GameObject& object, float radius) {
    auto* pattern = object.AddComponent<GuildRaidPatternController>();
    pattern->_patternPhysicsRadius = radius;
    return engine::Ref<GuildRaidPatternController>(pattern);
  };
  auto effect = [](engine::GameObject& parent, const char* name, const ParticleLook& look) {
    engine::GameObject* vfx = Child(parent, name, {0.0f, 0.0f});
    AddParticles(*vfx, look);
    vfx->SetActive(false);
    return engine::Ref<engine::GameObject>(vfx);
  };

  engine::GameObject* fist = SpriteChild(root, "Fist", boss->_fistStartPos, base + "_Fist");
  boss->_fistPattern = part(*fist, 1.2f);
  boss->_fistExploVfx = effect(*fist, "FistExploVfx", ParticleLooks::Burst(STELLA_IMPACT_COLOR, 1.4f));
  fist->SetActive(false);

  engine::GameObject* axe = Child(root, "Axe", boss->_axeRightStartPos);
  boss->_axePattern = part(*axe, 1.2f);
  engine::GameObject* picture = SpriteChild(*axe, "AxeImage", {0.0f, 0.0f}, base + "_Axe");
  picture->SetActive(false);
  boss->_axeImage = engine::Ref<engine::GameObject>(picture);
  boss->_axeExploVfx = effect(*axe, "AxeExploVfx", ParticleLooks::Burst(STELLA_IMPACT_COLOR, 1.2f));
  boss->_axeDissolveVfx = effect(*axe, "AxeDissolveVfx", ParticleLooks::Field(STELLA_DISSOLVE_COLOR, 0.9f));
  axe->SetActive(false);

  engine::GameObject* hands = Child(root, "Hands", STELLA_HANDS_POSITION);
  hands->AddComponent<engine::SpriteRenderer>();
  auto* handAnimator = hands->AddComponent<engine::Animator>();
  handAnimator->SetRuntimeAnimatorController(StellaHandController(base));
  boss->_handAnimator = engine::Ref<engine::Animator>(handAnimator);
  boss->_laserEventRelay = engine::Ref<GuildRaidAnimationEventRelay>(hands->AddComponent<GuildRaidAnimationEventRelay>());
  boss->_handLeftPattern = part(*SpriteChild(*hands, "HandLeft", {-2.5f, 0.0f}, base + "_HandLeft"), 1.0f);
  boss->_handRightPattern = part(*SpriteChild(*hands, "HandRight", {2.5f, 0.0f}, base + "_HandRight"), 1.0f);
  boss->_laserFirePoint = engine::Ref<engine::Transform>(Child(*hands, "LaserFirePoint", {0.0f, -0.5f})->transform());
  hands->SetActive(false);
}

void BuildFourthBossCounterProjectile(engine::GameObject& root) {
  root.AddComponent<engine::SpriteRenderer>()->SetSprite(
      engine::AssetDatabase::Default().Load<engine::Sprite>("Sprites/Projectiles/FourthBossCounter"));
  root.AddComponent<EnemyProjectile>();
}

void BuildBoss13201Projectile(engine::GameObject& root) {
  root.AddComponent<engine::SpriteRenderer>()->SetSprite(
      engine::AssetDatabase::Default().Load<engine::Sprite>("Sprites/Projectiles/Boss13201Projectile"));
  root.AddComponent<Boss13201ProjectileController>();
  root.SetActive(false);
}

void BuildBanner(engine::GameObject& root) {
  auto* rect = root.AddComponent<engine::RectTransform>();
  rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  rect->SetSizeDelta({1200.0f, 300.0f});
  UITemplates::Label(root, "Title", {1100.0f, 200.0f}, {}, 72.0f)->SetText("WARNING");
  root.AddComponent<BossNotificationUI>()->uiPosition = eUIPosition::UI;
}

// The Machine race's lucky-dungeon boss: the Siege Flyer's patterns on a row of its own.
constexpr int32_t MACHINE_LUCKY_BOSS_ID = 13301;

// Every boss walks through its frames as it moves (in its animator's rest loop, or on a walk cycle
// of its own when its code keeps no animator that could take one).
void RegisterBoss(int32_t bossID, void (*build)(engine::GameObject&, int32_t)) {
  engine::Templates::RegisterOnce(BossTemplates::BossPath(bossID), [bossID, build](engine::GameObject& root) {
    build(root, bossID);
    SpriteFrameLoops::DressBoss(root, bossID);
  });
}

}  // namespace

void BossTemplates::DressWaterBossDeath(engine::GameObject& root) {
  engine::GameObject* wreck = Child(root, "Wreck", {});
  wreck->AddComponent<engine::SpriteRenderer>();
  engine::AnimatorControllerBuilder builder;
  const int32_t death = builder.AddState(WATER_BOSS_DEATH_STATE, WATER_BOSS_DEATH_LENGTH, false);
  engine::AnimationClip& clip = builder.ClipOf(death);
  clip.frames.assign(std::begin(WATER_BOSS_DEATH_FRAMES), std::end(WATER_BOSS_DEATH_FRAMES));
  engine::AnimationEvent shake;
  shake.time = WATER_BOSS_DEAD_SHAKE_TIME;
  shake.functionName = "OnBossDeadShake";
  clip.events.push_back(shake);
  auto* animator = wreck->AddComponent<engine::Animator>();
  animator->SetRuntimeAnimatorController(builder.Build());
  animator->SetUpdateMode(engine::Animator::UpdateMode::UnscaledTime);  // as the effect's own timing
  wreck->AddComponent<WaterBoss17301AnimationEventBridge>();
}

std::string BossTemplates::BossPath(int32_t bossID) { return "Prefabs/Enemies/" + std::to_string(bossID); }

std::string BossTemplates::GuildRaidEntrancePath(int32_t bossID) {
  return "Prefabs/GuildRaidEntrance/" + std::to_string(bossID);
}

void BossTemplates::RegisterGuildRaidEntrances() {
  engine::Templates::RegisterOnce(GuildRaidEntrancePath(GUILD_RAID_BOSS_ID), BuildStellaEntrance);
}

void BossTemplates::RegisterAll() {
  engine::Templates::RegisterOnce("UI/" + UIManager::TypeName(typeid(BossNotificationUI)), BuildBanner);
  RegisterBoss(FIRST_BOSS_ID, BuildFirstBoss);
  RegisterBoss(SECOND_BOSS_ID, BuildSecondBoss);
  RegisterBoss(THIRD_BOSS_ID, BuildThirdBoss);
  RegisterBoss(THIRD_BOSS_LATE_ID, BuildThirdBoss);
  engine::Templates::RegisterOnce(Boss13201Controller::PROJECTILE_TEMPLATE, BuildBoss13201Projectile);
  RegisterBoss(BOSS_13201_ID, BuildBoss13201);
  RegisterBoss(MACHINE_LUCKY_BOSS_ID, BuildBoss13201);
  RegisterBoss(FIRE_BOSS_ID, BuildFireBoss);
  engine::Templates::RegisterOnce(FOURTH_BOSS_COUNTER_TEMPLATE, BuildFourthBossCounterProjectile);
  RegisterBoss(FOURTH_BOSS_ID, BuildFourthBoss);
  RegisterBoss(VIRUS_BOSS_ID, BuildVirusBoss);
  RegisterBoss(WATER_BOSS_ID, BuildWaterBoss);
  RegisterBoss(ROCK_BOSS_ID, BuildRockBoss);
  RegisterBoss(DEMON_BOSS_ID, BuildDemonBoss);
  RegisterBoss(GUILD_RAID_BOSS_ID, BuildStellaBoss);
  for (int32_t id : TRAINING_BOSS_IDS)
    RegisterBoss(id, BuildTrainingBoss);
}

}  // namespace game
