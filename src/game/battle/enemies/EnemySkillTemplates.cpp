/*
 * Builds an animator controller per skill type from the tables below, and adds the child objects
 * and components that the skill's enemy needs. Dress is the entry: it takes the controller from
 * AnimatorFor, which builds it on first request and keeps it in a static map, then runs the helper
 * for the row's skill type. Most helpers create children under the root and store refs to them in
 * the enemy controller or in the component that uses them. The attack component has to be present
 * beforehand, because its wiring is skipped when the lookup finds none.
 */
#include "game/battle/enemies/EnemySkillTemplates.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/assets/AssetDatabase.h"
#include "engine/object/GameObject.h"
#include "engine/object/Template.h"
#include "engine/object/Transform.h"
#include "engine/render/Animator.h"
#include "engine/render/Renderer.h"
#include "game/battle/bosses/BossTemplates.h"
#include "game/battle/enemies/BaseEnemyController.h"
#include "game/battle/enemies/EnemyAttackComponent.h"
#include "game/battle/enemies/NoOverlapRenderer.h"
#include "game/battle/enemies/VirusSpineProjectile.h"
#include "game/battle/enemy_skills/attack/DemonCannonAnimEventReceiver.h"
#include "game/battle/enemy_skills/spawn/AllyHealSkill.h"
#include "game/battle/enemy_skills/attack/DemonCannonSkill.h"
#include "game/battle/enemy_skills/attack/DemonDrillSkill.h"
#include "game/battle/enemy_skills/attack/DemonFlamethrowerSkill.h"
#include "game/battle/enemy_skills/attack/DiveAttackAnimEventReceiver.h"
#include "game/battle/enemy_skills/attack/RockProjectile.h"
#include "game/battle/enemy_skills/attack/RockThrowAnimEventReceiver.h"
#include "game/battle/enemy_skills/spawn/ShrinkRebirthConfig.h"
#include "game/data/units/EnemyDataSO.h"

namespace game {

namespace {

using Type = engine::AnimatorParameterType;

// An animator parameter to declare. The name is a bare pointer, so it must point to a string that
// lives as long as the static tables, such as a literal.
struct ParameterSpec {
  const char* name;
  Type type;
};

// A state that plays a clip once, fires `event` at `eventTime` (none when null) and goes back to
// "Idle"; entered from any state on the trigger of its own name.
struct EventStateSpec {
  const char* name;
  float length;
  const char* event;
  float eventTime;
};

// A further event in a state's clip (the demon cannon's attack fires from both muzzles).
struct ExtraEventSpec {
  // The state must be the name of one of the skill's event states (or "Idle"); Build drops an
  // entry whose state it can't find.
  const char* state;
  const char* event;
  float eventTime;
};

// Lists only what a skill adds: Build itself supplies the "Attack" trigger, the "Idle" state and a
// trigger for each event state.
struct SkillAnimatorSpec {
  std::vector<ParameterSpec> parameters;
  std::vector<EventStateSpec> eventStates;
};

// An entry with two empty lists still counts: its skill gets a controller with "Attack" and
// "Idle", while a skill without an entry, such as DamageImmunity, gets no controller at all. A
// name in the parameter list only becomes something the skill can set; transitions are made for
// the event states alone.
const std::map<EEnemySkillType, SkillAnimatorSpec>& Specs() {
  using S = EEnemySkillType;
  static const std::map<EEnemySkillType, SkillAnimatorSpec> specs = {
      {S::AreaEvasionField, {{{"DoSkill", Type::Bool}}, {}}},
      {S::ProjectileDestruction, {{{"ProjectileDestruction", Type::Trigger}}, {}}},
      {S::FrostAttack, {{}, {}}},
      {S::SummonMinions, {{{"SummonMinions", Type::Trigger}, {"TeleportOut", Type::Trigger}, {"TeleportIn", Type::Trigger}}, {}}},
      {S::TeleportShield, {{{"TeleportOut", Type::Trigger}, {"TeleportIn", Type::Trigger}}, {}}},
      {S::SpeedField, {{}, {}}},
      {S::EnemyAbsorption, {{{"EnemyAbsorption", Type::Trigger}}, {}}},
      {S::DeathSpawn, {{}, {}}},
      {S::RushAttack, {{{"SlowIdle", Type::Trigger}, {"Idle", Type::Trigger}}, {}}},
      {S::DeathTransform, {{{"Transform", Type::Trigger}}, {}}},
      {S::Rewind, {{{"RewindFly", Type::Trigger}, {"Idle", Type::Trigger}}, {}}},
      {S::Glide, {{{"Glide", Type::Trigger}}, {}}},
      {S::Ambush, {{{"IsAmbushing", Type::Bool}}, {}}},
      {S::DropFireball, {{}, {}}},
      {S::PulseMove, {{{"Move", Type::Trigger}, {"IsFlip", Type::Bool}}, {}}},
      {S::FormChange, {{{"FormChange", Type::Trigger}}, {}}},
      // The heal's clip: its length is the healer's standstill.
      {S::AllyHeal, {{}, {{AllyHealSkill::SKILL_TRIGGER, EnemySkillTemplates::ALLY_HEAL_CLIP_SECONDS, nullptr, 0.0f}}}},
      {S::DiveAttack,
       {{{"AttackIdle", Type::Trigger}, {"MoveDown", Type::Trigger}},
        {{"TurnUp", 0.4f, DiveAttackAnimEventReceiver::TURN_UP_COMPLETE_EVENT, 0.35f}}}},
      {S::SpeedChange, {{}, {}}},
      {S::ShrinkRebirth, {{{"Rebirth", Type::Trigger}, {"Phase", Type::Int}}, {}}},
      {S::RockThrow,
       {{},
        {{"Attack1", 0.6f, "OnRockThrow1", 0.3f},
         {"Attack2", 0.6f, "OnRockThrow2", 0.3f},
         {"Attack3", 0.6f, "OnRockThrow3", 0.3f}}}},
      {S::VirusBurst, {{{"Dead", Type::Trigger}}, {}}},
      {S::ChromosomeMove, {{}, {}}},
      {S::MeleeToRanged, {{{"ToRanged", Type::Trigger}}, {}}},
      {S::VirusDiagonalMerge, {{{"Disappear", Type::Trigger}}, {}}},
      {S::VirusAbsorption, {{}, {}}},
      {S::VampireAttack, {{{"Attach", Type::Trigger}, {"Suck", Type::Trigger}, {"Idle", Type::Trigger}}, {}}},
      {S::DemonCannon,
       {{},
        {{DemonCannonSkill::FIRE_TRIGGER, 0.6f, DemonCannonAnimEventReceiver::FIRE_LEFT_EVENT, 0.2f}}}},
      {S::DemonTeleport, {{}, {}}},
      {S::DemonDrill,
       {{{DemonDrillSkill::DO_ATTACK_PARAMETER, Type::Bool}, {DemonDrillSkill::DRILL_ATTACK_PARAMETER, Type::Int}}, {}}},
      {S::DemonDeathShield, {{}, {}}},
      {S::DemonFlamethrower, {{{DemonFlamethrowerSkill::IS_FLAMING_PARAMETER, Type::Bool}}, {}}},
  };
  return specs;
}

// EventStateSpec has room for one event, so a second one in the same clip comes from here. The
// cannon's 0.6 s clip thus fires left at 0.2 s and right at 0.4 s.
const std::map<EEnemySkillType, std::vector<ExtraEventSpec>>& ExtraEvents() {
  static const std::map<EEnemySkillType, std::vector<ExtraEventSpec>> extras = {
      {EEnemySkillType::DemonCannon,
       {{DemonCannonSkill::FIRE_TRIGGER, DemonCannonAnimEventReceiver::FIRE_RIGHT_EVENT, 0.4f}}},
  };
  return extras;
}

// Adds a parameter unless one with the same name hash exists; the first one keeps its type. Build
// relies on this for the demon cannon, whose event state shares the name "Attack" with the trigger
// that is added for every controller.
void AddParameter(engine::AnimatorController& controller, const char* name, Type type) {
  const int32_t hash = engine::Animator::StringToHash(name);
  if (controller.FindParameter(hash) >= 0) return;
  engine::AnimatorParameter parameter;
  parameter.name = name;
  parameter.nameHash = hash;
  parameter.type = type;
  controller.parameters.push_back(std::move(parameter));
}

// Appends a clip and a state that plays it, and returns the index of the state. Each state gets a
// clip of its own, so an event added to one clip can't show up in another state.
int32_t AddState(engine::AnimatorController& controller, const char* name, float length, bool loop) {
  engine::AnimationClip clip;
  clip.name = name;
  clip.length = length;
  clip.loop = loop;
  controller.clips.push_back(std::move(clip));
  engine::AnimatorState state;
  state.name = name;
  state.nameHash = engine::Animator::StringToHash(name);
  // The clip was pushed just above, so its index is the new size less one.
  state.clip = static_cast<int32_t>(controller.clips.size()) - 1;
  controller.states.push_back(std::move(state));
  return static_cast<int32_t>(controller.states.size()) - 1;
}

// Turns one table entry into a controller. The states have to be added before the transitions and
// the extra events that refer to them by index. The result is handed out as const because all
// enemies with the skill share it.
std::shared_ptr<const engine::AnimatorController> Build(const SkillAnimatorSpec& spec,
                                                         const std::vector<ExtraEventSpec>& extraEvents) {
  auto controller = std::make_shared<engine::AnimatorController>();
  // Every enemy with an animator is told of its attacks.
  AddParameter(*controller, "Attack", Type::Trigger);
  for (const ParameterSpec& parameter : spec.parameters) AddParameter(*controller, parameter.name, parameter.type);
  // Kept by index, since each event state below returns to it and it becomes the default state.
  const int32_t idle = AddState(*controller, "Idle", 1.0f, true);
  for (const EventStateSpec& eventState : spec.eventStates) {
    // The trigger carries the state's own name, so setting "TurnUp" enters the state "TurnUp".
    AddParameter(*controller, eventState.name, Type::Trigger);
    const int32_t state = AddState(*controller, eventState.name, eventState.length, false);
    if (eventState.event != nullptr) {
      engine::AnimationEvent event;
      event.time = eventState.eventTime;
      event.functionName = eventState.event;
      // clips.back() is this state's clip only because AddState has just pushed it; another
      // AddState call in between would send the event to the wrong clip.
      controller->clips.back().events.push_back(std::move(event));
    }
    engine::AnimatorTransition enter;
    // An origin of -1 means any state, so the trigger works from "Idle" and also while another
    // event state is playing.
    enter.from = -1;
    enter.to = state;
    enter.conditions.push_back({engine::Animator::StringToHash(eventState.name), engine::AnimatorCondition::Mode::If, 0.0f});
    controller->transitions.push_back(std::move(enter));
    engine::AnimatorTransition back;
    back.from = state;
    back.to = idle;
    // The way back has no condition and rests on the exit time alone: 1.0 is one full pass of the
    // clip, so an event placed inside the clip's length comes before the return to "Idle".
    back.hasExitTime = true;
    back.exitTime = 1.0f;
    controller->transitions.push_back(std::move(back));
  }
  // Runs after the loop above, because it looks up states by name hash and they must exist by
  // then.
  for (const ExtraEventSpec& extra : extraEvents) {
    const int32_t state = controller->FindState(engine::Animator::StringToHash(extra.state));
    // An unknown state, or one without a clip, is passed over silently; without this check the
    // negative index would become a huge size_t below.
    if (state < 0 || controller->states[static_cast<size_t>(state)].clip < 0) continue;
    engine::AnimationEvent event;
    event.time = extra.eventTime;
    event.functionName = extra.event;
    controller->clips[static_cast<size_t>(controller->states[static_cast<size_t>(state)].clip)].events.push_back(std::move(event));
  }
  controller->defaultState = idle;
  return controller;
}

std::shared_ptr<engine::Sprite> LoadSprite(const char* path) {
  return engine::AssetDatabase::Default().Load<engine::Sprite>(path);
}

// Gives the enemy one child rock per slot of _rockProjectiles. The places table has three entries,
// so the slots must not outnumber them; a fourth slot needs a fourth place.
void AddRocks(engine::GameObject& root, BaseEnemyController& controller) {
  const engine::Vector2 places[] = {{-0.2f, 0.3f}, {0.0f, 0.36f}, {0.2f, 0.3f}};
  for (size_t i = 0; i < controller._rockProjectiles.size(); ++i) {
    // Names count from 1 while slots count from 0: slot 0 holds "Rock1" at (-0.2, 0.3).
    engine::GameObject* rock = engine::GameObject::Create("Rock" + std::to_string(i + 1), root.transform());
    rock->transform()->SetLocalPosition(places[i]);
    rock->AddComponent<engine::SpriteRenderer>()->SetSprite(LoadSprite(EnemySkillTemplates::ROCK_SPRITE));
    rock->AddComponent<RockProjectile>();
    controller._rockProjectiles[i] = engine::Ref<engine::GameObject>(rock);
  }
  // The projectile prefab is the template found under the bosses' enemy projectile name, not one
  // of the child rocks made above.
  controller._rockProjectilePrefab = engine::Templates::Find(BossTemplates::ENEMY_PROJECTILE_TEMPLATE);
}

// Each burst virus that is dressed comes through here, hence the register-once call for the shared
// template. The lambda captures nothing, so it can be kept and run after this function has
// returned.
void AddSpines(BaseEnemyController& controller) {
  engine::Templates::RegisterOnce(EnemySkillTemplates::SPINE_TEMPLATE, [](engine::GameObject& spine) {
    spine.AddComponent<engine::SpriteRenderer>()->SetSprite(LoadSprite(EnemySkillTemplates::SPINE_SPRITE));
    spine.AddComponent<VirusSpineProjectile>();
  });
  controller._spineProjectilePrefab1 = engine::Templates::Find(EnemySkillTemplates::SPINE_TEMPLATE);
  // Both prefab fields get the same template, so the two kinds of spine look and act alike until
  // one field is given another.
  controller._spineProjectilePrefab2 = controller._spineProjectilePrefab1;
}

// Creates two separate children without a renderer or other added component, and passes refs to
// them to the controller.
void AddAbsorptionVisuals(engine::GameObject& root, BaseEnemyController& controller) {
  engine::GameObject* growing = engine::GameObject::Create("AbsorptionSkill", root.transform());
  engine::GameObject* following = engine::GameObject::Create("AbsorptionFollow", root.transform());
  controller._virusAbsorptionSkillObject = engine::Ref<engine::GameObject>(growing);
  controller._virusAbsorptionFollowObject = engine::Ref<engine::GameObject>(following);
}

// The demon cannon's two muzzles, left and right of its barrel.
void AddCannonMuzzles(engine::GameObject& root, BaseEnemyController& controller) {
  engine::GameObject* left = engine::GameObject::Create("CannonFirePointLeft", root.transform());
  left->transform()->SetLocalPosition({-0.25f, -0.3f});
  engine::GameObject* right = engine::GameObject::Create("CannonFirePointRight", root.transform());
  right->transform()->SetLocalPosition({0.25f, -0.3f});
  // The controller keeps transforms and not positions, so the muzzles move along with the enemy
  // they are children of.
  controller._demonCannonFirePointLeft = engine::Ref<engine::Transform>(left->transform());
  controller._demonCannonFirePointRight = engine::Ref<engine::Transform>(right->transform());
}

// The flamethrower's flame, below its mouth, stretched downwards as it rises.
void AddFlames(engine::GameObject& root, BaseEnemyController& controller) {
  engine::GameObject* flame = engine::GameObject::Create("FlamethrowerVfx", root.transform());
  flame->transform()->SetLocalPosition({0.0f, -0.4f});
  flame->AddComponent<engine::SpriteRenderer>()->SetSprite(LoadSprite(EnemySkillTemplates::FLAME_SPRITE));
  // The assignment replaces the whole list, leaving this flame as its single entry.
  controller._flamethrowerVfxTransforms = {engine::Ref<engine::Transform>(flame->transform())};
}

// The fireball dropper's muzzle, below its body: its shots and its fireballs start there.
void AddProjectileSpawnPoint(engine::GameObject& root, BaseEnemyController& controller) {
  auto* attack = controller.GetEnemyComponent<EnemyAttackComponent>();
  // Without an attack component there is nothing to hold the muzzle, so no child is created
  // either.
  if (attack == nullptr) return;
  engine::GameObject* muzzle = engine::GameObject::Create("ProjectileSpawnPoint", root.transform());
  muzzle->transform()->SetLocalPosition(EnemySkillTemplates::FIREBALL_SPAWN_OFFSET);
  attack->_projectileSpawnPoint = engine::Ref<engine::Transform>(muzzle->transform());
}

// A sprite over the enemy's body, hidden until its skill shows it.
engine::Ref<engine::GameObject> AddHiddenOverlay(engine::GameObject& root, const char* name, const char* spritePath) {
  engine::GameObject* overlay = engine::GameObject::Create(name, root.transform());
  auto* sprite = overlay->AddComponent<engine::SpriteRenderer>();
  sprite->SetSprite(LoadSprite(spritePath));
  // Order 1 puts the overlay in front of a body sprite drawn at order 0.
  sprite->SetSortingOrder(1);
  // Only the child is switched off, not the enemy; the returned ref is what its skill later uses
  // to show it.
  overlay->SetActive(false);
  return engine::Ref<engine::GameObject>(overlay);
}

// The absorbing enemy's glow, hidden until it has swallowed another.
void AddAbsorptionEnhancement(engine::GameObject& root, BaseEnemyController& controller) {
  controller._absorptionEnhancementEffect =
      AddHiddenOverlay(root, "AbsorptionEnhancement", EnemySkillTemplates::ABSORPTION_ENHANCEMENT_SPRITE);
}

// The shrink-rebirth enemy's two shells over its body: the outer one falls away at its first
// rebirth, the inner one at its second.
void AddRebirthShells(engine::GameObject& root) {
  auto* config = root.AddComponent<ShrinkRebirthConfig>();
  // Pointers to the config's two separately named fields let one loop fill both. The order
  // matters: index 0 is the outer shell, which goes first.
  engine::Ref<engine::GameObject>* targets[] = {&config->_rebirthTarget1, &config->_rebirthTarget2};
  for (size_t i = 0; i < 2; ++i) {
    engine::GameObject* shell = engine::GameObject::Create("RebirthShell" + std::to_string(i + 1), root.transform());
    auto* sprite = shell->AddComponent<engine::SpriteRenderer>();
    sprite->SetSprite(LoadSprite(EnemySkillTemplates::REBIRTH_SHELL_SPRITES[i]));
    // Gives order 2 to the first shell and 1 to the second, so the outer shell covers the inner
    // one and both lie above a body at order 0.
    sprite->SetSortingOrder(static_cast<int32_t>(2 - i));
    shell->AddComponent<NoOverlapRenderer>();
    *targets[i] = engine::Ref<engine::GameObject>(shell);
  }
}

// The teleport shield's immunity visual over the enemy's body, hidden until the shield rises.
void AddShieldVisual(engine::GameObject& root, BaseEnemyController& controller) {
  controller._immunityVisualPrefab = AddHiddenOverlay(root, "ImmunityVisual", EnemySkillTemplates::IMMUNITY_VISUAL_SPRITE);
}

// The damage-immune enemy's charge marks in a row above it; the skill hides the mark whose index
// equals the charges left, so they go from the right.
void AddImmunityCharges(engine::GameObject& root, BaseEnemyController& controller) {
  // The slots decide how many marks there are. With zero slots the loop body never runs, so the
  // unsigned count - 1 inside it can't wrap around.
  const size_t count = controller._immunityVisualObjects.size();
  for (size_t i = 0; i < count; ++i) {
    engine::GameObject* mark = engine::GameObject::Create("ImmunityVisual" + std::to_string(i + 1), root.transform());
    // Centres the row on the enemy. With four marks at a spacing of 0.15, the middle index is 1.5,
    // so x runs -0.225, -0.075, 0.075, 0.225. Index 0 is the leftmost.
    const float x = (static_cast<float>(i) - static_cast<float>(count - 1) * 0.5f) * EnemySkillTemplates::IMMUNITY_CHARGE_SPACING;
    mark->transform()->SetLocalPosition({x, EnemySkillTemplates::IMMUNITY_CHARGE_HEIGHT});
    auto* sprite = mark->AddComponent<engine::SpriteRenderer>();
    sprite->SetSprite(LoadSprite(EnemySkillTemplates::IMMUNITY_CHARGE_SPRITE));
    sprite->SetSortingOrder(1);
    controller._immunityVisualObjects[i] = engine::Ref<engine::GameObject>(mark);
  }
}

}  // namespace

// Gives the same controller object for each request of a skill, so a change to one would reach
// every enemy that wears it.
std::shared_ptr<const engine::AnimatorController> EnemySkillTemplates::AnimatorFor(EEnemySkillType skill) {
  static std::map<EEnemySkillType, std::shared_ptr<const engine::AnimatorController>> built;
  const auto& specs = Specs();
  const auto spec = specs.find(skill);
  // Returning before built is touched keeps skills without an entry from leaving null controllers
  // in the map.
  if (spec == specs.end()) return nullptr;
  // operator[] makes an empty slot on the first request, and the reference lets the new controller
  // go straight into it.
  auto& controller = built[skill];
  if (!controller) {
    const auto extras = ExtraEvents().find(skill);
    controller = Build(spec->second, extras != ExtraEvents().end() ? extras->second : std::vector<ExtraEventSpec>{});
  }
  return controller;
}

// Prepares one enemy object in two independent steps: the animator, then the skill's own objects.
// A skill without a controller still passes through the switch, as DamageImmunity does to get its
// charge marks.
void EnemySkillTemplates::Dress(engine::GameObject& root, BaseEnemyController& controller, const EnemyData& row) {
  if (auto animatorController = AnimatorFor(row.skillType)) {
    auto* animator = root.GetComponent<engine::Animator>();
    // An animator already on the object is reused, so that it doesn't end up with two.
    if (animator == nullptr) animator = root.AddComponent<engine::Animator>();
    animator->SetRuntimeAnimatorController(animatorController);
    // The attack component raises "Attack" on this ref, so it must be the animator that has just
    // received the controller.
    if (auto* attack = controller.GetEnemyComponent<EnemyAttackComponent>()) {
      attack->_animator = engine::Ref<engine::Animator>(animator);
    }
  }
  switch (row.skillType) {
    case EEnemySkillType::RockThrow:
      // The receiver sits on the root, the same object as the animator whose clip events it
      // answers. DiveAttack and DemonCannon follow the same pattern.
      root.AddComponent<RockThrowAnimEventReceiver>();
      AddRocks(root, controller);
      break;
    case EEnemySkillType::DiveAttack: root.AddComponent<DiveAttackAnimEventReceiver>(); break;
    case EEnemySkillType::VirusBurst: AddSpines(controller); break;
    case EEnemySkillType::VirusAbsorption: AddAbsorptionVisuals(root, controller); break;
    case EEnemySkillType::DemonCannon:
      root.AddComponent<DemonCannonAnimEventReceiver>();
      AddCannonMuzzles(root, controller);
      break;
    case EEnemySkillType::DemonFlamethrower: AddFlames(root, controller); break;
    case EEnemySkillType::ShrinkRebirth: AddRebirthShells(root); break;
    case EEnemySkillType::EnemyAbsorption: AddAbsorptionEnhancement(root, controller); break;
    case EEnemySkillType::DropFireball: AddProjectileSpawnPoint(root, controller); break;
    case EEnemySkillType::TeleportShield: AddShieldVisual(root, controller); break;
    case EEnemySkillType::DamageImmunity: AddImmunityCharges(root, controller); break;
    case EEnemySkillType::FormChange:
      // This skill needs no objects, only the hit circle's radius and centre for after the change;
      // storing them here leaves the present circle as it is.
      controller._formChangeRadius = EnemySkillTemplates::FORM_CHANGE_RADIUS;
      controller._formChangeCenter = EnemySkillTemplates::FORM_CHANGE_CENTER;
      break;
    // Skills that need nothing beyond the animator end here, which is a normal case and not an
    // error.
    default: break;
  }
}

}  // namespace game
