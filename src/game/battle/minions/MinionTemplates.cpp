/*
 * Builds the battle minions, their shots and the trap in code and registers each builder under a
 * template path. RegisterAll goes first through the shared effects, then the projectiles, then the
 * minions, since the later builders look up the earlier templates by path. One row of kLooks
 * drives BuildMinion, which adds the drawing, animator, child points and cooldown display and then
 * wires them into the controller. Features that only one minion has hang on checks of its id, so a
 * changed id must be changed in those checks too.
 */
#include "game/battle/minions/MinionTemplates.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/assets/AssetDatabase.h"
#include "engine/core/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/Template.h"
#include "engine/render/Animator.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "game/battle/damage/EffectTemplates.h"
#include "game/battle/damage/ParticleLook.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Color.h"
#include "game/battle/minions/MinionProjectile.h"
#include "game/battle/minions/MinionSkillCooldownUI.h"
#include "game/battle/minions/controllers/MinionKindController.h"
#include "game/battle/minions/skills/MinionDarkTrapComponent.h"
#include "game/data/meta/MinionAssetRecords.h"

namespace game {

namespace {

// One row of the minion table. The controller name is the key BuildMinion passes to
// MinionControllerRegistry, and skillProjectile counts only when projectile is set, because it is
// read inside that branch.
struct MinionLook {
  int32_t id;
  const char* controller;
  const char* projectile;  // template path, or null
  bool skillProjectile;
  const char* forwarder;   // "NomNommy", "Oskel" or null
};

// RegisterAll makes one template for each row. Row 2401, for example, fires the bullet as its
// normal shot and, with skillProjectile true, gets the missile as its skill shot; row 2102 has no
// projectile, so both prefab fields are left as the controller had them.
constexpr MinionLook kLooks[] = {
    {2201, "Minion_Battlecruiser_Controller", MinionTemplates::MISSILE_PATH, false, nullptr},
    {2503, "Minion_DarkPriest_Controller", nullptr, false, nullptr},
    {2102, "Minion_Ghost_Controller", nullptr, false, nullptr},
    {2302, "Minion_NomNommy_Controller", nullptr, false, "NomNommy"},
    {2101, "Minion_Medic_Controller", nullptr, false, nullptr},
    {2402, "Minion_PongPong_Controller", MinionTemplates::BULLET_PATH, false, nullptr},
    {2502, "Minion_Oskel_Controller", MinionTemplates::SPEAR_PATH, false, "Oskel"},
    {2202, "Minion_SCV_Controller", MinionTemplates::BULLET_PATH, false, nullptr},
    {2301, "Minion_Golem_Controller", nullptr, false, nullptr},
    {2401, "Minion_Turtle_Controller", MinionTemplates::BULLET_PATH, true, nullptr},
    {2501, "Minion_Zealot_Controller", MinionTemplates::BULLET_PATH, true, nullptr},
};

constexpr engine::Color REPAIR_SPARK_COLOR{1.0f, 0.85f, 0.35f, 0.8f};

// The order decides what is drawn on top within a minion: the body uses 9, the cooldown icon 20
// and its overlay 21, so the overlay shades the icon and not the reverse.
engine::SpriteRenderer* Sprite(engine::GameObject& object, const std::string& path, int32_t order) {
  auto* renderer = object.AddComponent<engine::SpriteRenderer>();
  renderer->SetSprite(engine::AssetDatabase::Default().Load<engine::Sprite>(path));
  renderer->SetSortingOrder(order);
  return renderer;
}

// The position is measured from the parent, so it is set after the child has been attached.
engine::GameObject* Child(engine::GameObject& parent, const char* name, engine::Vector2 at) {
  engine::GameObject* child = engine::GameObject::Create(name);
  child->transform()->SetParent(parent.transform(), false);
  child->transform()->SetLocalPosition(at);
  return child;
}

// Transition conditions refer to a parameter by the hash of its name, so the hash here and the one
// made in MinionAnimatorSet must come from the same function and the same spelling.
engine::AnimatorParameter Parameter(const char* name, engine::AnimatorParameterType type) {
  engine::AnimatorParameter parameter;
  parameter.name = name;
  parameter.nameHash = engine::Animator::StringToHash(name);
  parameter.type = type;
  return parameter;
}

engine::AnimationClip Clip(const std::string& name, float length, bool loop, const std::string& frame,
                           const char* event) {
  engine::AnimationClip clip;
  clip.name = name;
  clip.length = length;
  clip.loop = loop;
  clip.frames = {frame};
  // The event falls at the middle of the clip: an attack of 0.3 seconds fires it at 0.15 and a
  // skill of 0.5 seconds at 0.25. Changing a clip's length therefore moves its hit as well. A null
  // event leaves the clip silent, as idle and walk are.
  if (event != nullptr) clip.events.push_back(engine::AnimationEvent{length * 0.5f, event, 0.0f, 0, {}});
  return clip;
}

// Idle, walk (while "IsWalking"), attack ("Attack" trigger) and skill ("Skill" trigger); the two
// action clips end back in idle and fire their hit events half-way.
std::shared_ptr<engine::AnimatorController> MinionAnimatorSet(int32_t id) {
  auto controller = std::make_shared<engine::AnimatorController>();
  const std::string frame = "Sprites/Minions/" + std::to_string(id);
  controller->parameters = {Parameter("IsWalking", engine::AnimatorParameterType::Bool),
                            Parameter("Attack", engine::AnimatorParameterType::Trigger),
                            Parameter("Skill", engine::AnimatorParameterType::Trigger),
                            Parameter("IsUsingSkill", engine::AnimatorParameterType::Bool)};
  // The spear minion releases a spear half-way through its throw and bashes with its shield
  // half-way through its skill clip.
  const bool spears = id == 2502;
  // The order of the clips matters, because each state below picks its clip by index and the names
  // list has to run in the same order.
  controller->clips = {Clip("Minion_Idle", 1.0f, true, frame, nullptr), Clip("Minion_Walk", 0.6f, true, frame, nullptr),
                       Clip("Minion_Attack", MinionTemplates::ATTACK_CLIP_LENGTH, false, frame,
                            spears ? "OnSpearFire" : "OnAttackHit"),
                       Clip("Minion_Skill", MinionTemplates::SKILL_CLIP_LENGTH, false, frame, spears ? "OnShield" : "OnSkillHit")};
  std::vector<const char*> names = {"Idle", "Walk", "Attack", "Skill"};
  if (id == 2302) {
    // The devour: played while "IsUsingSkill" is raised, with the sequence's events in order.
    engine::AnimationClip devour = Clip("Minion_Devour", MinionTemplates::DEVOUR_CLIP_LENGTH, false, frame, nullptr);
    // Times are seconds into the clip and all lie inside its 2.4 second length; a shorter clip
    // would cut off the last event at 2.35.
    const std::pair<float, const char*> steps[] = {
        {0.05f, "OnRise"}, {0.55f, "OnDevour"}, {1.2f, "OnSpit"}, {1.25f, "OnDescend"}, {2.35f, "OnSpitEnd"}};
    for (const auto& [at, name] : steps) devour.events.push_back(engine::AnimationEvent{at, name, 0.0f, 0, {}});
    controller->clips.push_back(devour);
    names.push_back("Devour");
  }
  // State i plays clip i, so index 2 is both the attack state and the attack clip. The optional
  // devour is appended to both lists and becomes 4 in each.
  for (int32_t i = 0; i < static_cast<int32_t>(names.size()); ++i) {
    engine::AnimatorState state;
    state.name = names[i];
    state.nameHash = engine::Animator::StringToHash(names[i]);
    state.clip = i;
    controller->states.push_back(state);
  }
  auto when = [](const char* parameter, engine::AnimatorCondition::Mode mode) {
    engine::AnimatorCondition condition;
    condition.parameterHash = engine::Animator::StringToHash(parameter);
    condition.mode = mode;
    return condition;
  };
  auto transition = [](int32_t from, int32_t to, std::vector<engine::AnimatorCondition> conditions, bool exit) {
    engine::AnimatorTransition t;
    t.from = from;
    t.to = to;
    t.hasExitTime = exit;
    t.exitTime = 1.0f;
    t.conditions = std::move(conditions);
    return t;
  };
  using Mode = engine::AnimatorCondition::Mode;
  // The numbers are state indexes: 0 idle, 1 walk, 2 attack, 3 skill. The source -1 is no index;
  // it marks the transitions that are not tied to one starting state. The last two have no
  // condition and leave by exit time, so an action needs no parameter to get back to idle.
  controller->transitions = {
      transition(-1, 2, {when("Attack", Mode::If)}, false), transition(-1, 3, {when("Skill", Mode::If)}, false),
      transition(0, 1, {when("IsWalking", Mode::If)}, false), transition(1, 0, {when("IsWalking", Mode::IfNot)}, false),
      transition(2, 0, {}, true), transition(3, 0, {}, true)};
  if (id == 2302) {
    controller->transitions.push_back(transition(-1, 4, {when("IsUsingSkill", Mode::If)}, false));
    // Devour has no exit by time: the state is held until "IsUsingSkill" is lowered, even if its
    // clip has already run out.
    controller->transitions.push_back(transition(4, 0, {when("IsUsingSkill", Mode::IfNot)}, false));
  }
  controller->defaultState = 0;
  return controller;
}

// The minions share one base set and each overrides its clips with its own frames and events; the
// devouring minion, with a state of its own, has a set of its own.
std::shared_ptr<engine::AnimatorController> MinionAnimator(int32_t id) {
  // An override replaces clips only, and the shared base has four states, so a fifth clip would
  // have no state or transitions to play it.
  if (id == 2302) return MinionAnimatorSet(id);
  // Built once, on the first minion that needs it, and then shared as const. Id 0 stands for no
  // minion; it only supplies the states, parameters and transitions that are the same for the
  // others.
  static const std::shared_ptr<const engine::AnimatorController> base = [] {
    auto shared = MinionAnimatorSet(0);
    // Emptied so that the base keeps no frame path made from id 0 and no events of its own; both
    // come from the overriding clips.
    for (engine::AnimationClip& clip : shared->clips) {
      clip.frames.clear();
      clip.events.clear();
    }
    return std::shared_ptr<const engine::AnimatorController>(std::move(shared));
  }();
  return engine::AnimatorController::Override(base, MinionAnimatorSet(id)->clips);
}

// Assembles one minion from its row. The parts that need no controller come first, and the
// controller is then handed references to them. The children are made under the root, so they move
// and flip with it.
void BuildMinion(engine::GameObject& root, const MinionLook& look) {
  Sprite(root, "Sprites/Minions/" + std::to_string(look.id), 9);
  engine::GameObject* body = &root;
  auto* animator = body->AddComponent<engine::Animator>();
  animator->SetRuntimeAnimatorController(MinionAnimator(look.id));
  engine::GameObject* fire = Child(root, "FirePoint", {0.0f, MinionTemplates::FIRE_POINT_HEIGHT});
  // The same position as the default offset of MinionSkillCooldownUI, which that component writes
  // again in Awake. To move the display, change the offset there, not only the value here.
  engine::GameObject* cooldown = Child(root, "CooldownUI", {0.5f, 0.8f});
  auto* display = cooldown->AddComponent<MinionSkillCooldownUI>();
  engine::GameObject* icon = Child(*cooldown, "Icon", {});
  display->_iconRenderer = engine::Ref<engine::SpriteRenderer>(Sprite(*icon, "Sprites/UI/Minion/Icon/" + std::to_string(look.id), 20));
  engine::GameObject* overlay = Child(*cooldown, "Overlay", {});
  display->_cooldownOverlayRenderer = engine::Ref<engine::SpriteRenderer>(Sprite(*overlay, "Sprites/UI/Minion/CooldownOverlay", 21));
  MinionKindController* controller = MinionControllerRegistry::Add(look.controller, root);
  // Without a controller there is nothing to wire, so the minion keeps its drawing, animator and
  // cooldown display but gets no projectiles, configuration or event forwarder.
  if (controller == nullptr) return;
  controller->_animator = engine::Ref<engine::Animator>(animator);
  // A minion's drawing is 1.28 units square in battle; the screens' previews see about half a
  // unit, so they show it at this scale to keep the whole figure in their frame.
  controller->_previewSettings._previewScale = MinionTemplates::PREVIEW_SCALE;
  controller->_icon = engine::AssetDatabase::Default().Load<engine::Sprite>("Sprites/UI/Minion/Icon/" + std::to_string(look.id));
  controller->_cooldownUI = engine::Ref<MinionSkillCooldownUI>(display);
  controller->_firePoint = engine::Ref<engine::Transform>(fire->transform());
  // The attack point and the fire point are one and the same transform, so moving FirePoint moves
  // both.
  controller->_attackPoint = engine::Ref<engine::Transform>(fire->transform());
  if (look.projectile != nullptr) {
    // The lookup happens when the builder runs. RegisterAll enters the projectile templates before
    // the minions, so the path is known by then.
    controller->_projectilePrefab = engine::Templates::Find(look.projectile);
    if (look.skillProjectile) controller->_skillProjectilePrefab = engine::Templates::Find(MinionTemplates::MISSILE_PATH);
  }
  if (look.id == 2101) controller->_areaEffectPrefab = engine::Templates::Find(MinionTemplates::MEDIC_AREA_PATH);
  if (look.id == 2302) {
    // The loader is registered before the load that follows, which asks for this asset type.
    MinionNomNommyConfigSO::RegisterAssetLoader();
    controller->_nomNommyConfig = engine::AssetDatabase::Default().Load<MinionNomNommyConfigSO>(MinionNomNommyConfigSO::ASSET_PATH);
    if (!controller->_nomNommyConfig) {
      engine::Log::Error(std::string("[MinionTemplates] devour configuration not loaded: ") + MinionNomNommyConfigSO::ASSET_PATH);
      // After logging the failure the controller gets a default-constructed configuration, so its
      // pointer is not null and the default values apply.
      controller->_nomNommyConfig = std::make_shared<MinionNomNommyConfigSO>();
    }
  }
  if (look.id == 2503) {
    MinionDarkConfigSO::RegisterAssetLoader();
    // No default is substituted here: if the load fails, the error is logged, the pointer stays
    // null and the rest of the minion is still built.
    controller->_darkConfig = engine::AssetDatabase::Default().Load<MinionDarkConfigSO>(MinionDarkConfigSO::ASSET_PATH);
    if (!controller->_darkConfig)
      engine::Log::Error(std::string("[MinionTemplates] dark trap configuration not loaded: ") + MinionDarkConfigSO::ASSET_PATH);
  }
  if (look.id == 2502) controller->_shieldAttackPoint = engine::Ref<engine::Transform>(fire->transform());
  if (look.id == MinionTemplates::REPAIR_MINION_ID) {
    // The repair sparks over the minion while it repairs the Vordan, hidden until then.
    engine::GameObject* repair = Child(root, "RepairEffect", {0.0f, 0.2f});
    AddParticles(*repair, ParticleLooks::Field(REPAIR_SPARK_COLOR, 0.35f));
    // Switched off as part of the template, once its particles are in place; the controller gets
    // the whole object and not just the emitter, so that it can be switched on and off.
    repair->SetActive(false);
    controller->_repairEffect = engine::Ref<engine::GameObject>(repair);
  }
  if (look.id == MinionTemplates::BLADE_MINION_ID) {
    // The blade minion's rapid fire leaves from its raised blade, above and ahead of its shots.
    controller->_skillFirePoint =
        engine::Ref<engine::Transform>(Child(root, "SkillFirePoint", {MinionTemplates::SKILL_FIRE_POINT_X, MinionTemplates::SKILL_FIRE_POINT_Y})->transform());
  }
  // The animation events come from the animator on the root, so the forwarders sit there too.
  if (look.forwarder != nullptr) {
    // Wrapped in std::string because comparing two char pointers would compare addresses, not
    // text. Any other non-null name gets the Oskel forwarder, so a third kind of forwarder needs
    // its own branch here.
    if (std::string(look.forwarder) == "NomNommy") root.AddComponent<NomNommyAnimEventForwarder>();
    else root.AddComponent<OskelAnimEventForwarder>();
  }
}

// A dark trap: its sigil and the detection circle drawn around it (2 units wide at scale 1).
void BuildDarkTrap(engine::GameObject& root) {
  // The sigil's order of 8 puts it above the circle at 7 and below the minions at 9, so minions
  // are drawn over a trap they stand on.
  Sprite(root, "Sprites/Minions/Traps/DarkTrap", 8);
  auto* trap = root.AddComponent<MinionDarkTrapComponent>();
  engine::GameObject* circle = Child(root, "DetectionVisual", {});
  Sprite(*circle, "Sprites/Minions/Traps/DarkTrapRange", 7);
  trap->_detectionVisuals.emplace_back(circle);
  trap->_detectionVisualBaseSize = 2.0f;
}

// A minion's shot: its sprite with a short streak behind it, and the sparks where it strikes.
void BuildProjectile(engine::GameObject& root, const char* sprite, float hitRadius, float speed, engine::Color streak) {
  // The shot's sprite is kept for the component, and its order of 15 places it above the minions'
  // bodies at 9 and below the cooldown icons at 20.
  auto* renderer = Sprite(root, sprite, 15);
  auto* projectile = root.AddComponent<MinionProjectile>();
  projectile->_spriteRenderer = engine::Ref<engine::SpriteRenderer>(renderer);
  // The streak's size follows the hit radius: a radius of 0.3 gives 0.15 and the missile's 0.35
  // gives 0.175, so a larger shot gets a matching streak without another parameter.
  projectile->_trailRenderer = engine::Ref<engine::TrailRenderer>(AddStreak(root, 0.12f, hitRadius * 0.5f, streak));
  projectile->_hitVfxPrefab = engine::Templates::Find(MinionTemplates::HIT_EFFECT_PATH);
  projectile->_hitRadius = hitRadius;
  projectile->_speed = speed;
}

}  // namespace

// Registration goes through RegisterOnce with the path as the key. The order of the calls follows
// the lookups in the builders: hit effect, then projectiles, then minions.
void MinionTemplates::RegisterAll() {
  // The shots' hit sparks are one of the shared effects.
  EffectTemplates::RegisterAll();
  engine::Templates::RegisterOnce(BULLET_PATH, [](engine::GameObject& root) {
    BuildProjectile(root, "Sprites/Minions/Projectiles/MinionBullet", 0.3f, 15.0f, {1.0f, 0.9f, 0.55f, 0.7f});
  });
  engine::Templates::RegisterOnce(MISSILE_PATH, [](engine::GameObject& root) {
    BuildProjectile(root, "Sprites/Minions/Projectiles/MinionMissile", 0.35f, 12.0f, {1.0f, 0.6f, 0.3f, 0.7f});
  });
  engine::Templates::RegisterOnce(SPEAR_PATH, [](engine::GameObject& root) {
    BuildProjectile(root, "Sprites/Minions/Projectiles/MinionSpear", 0.3f, 14.0f, {0.8f, 0.9f, 1.0f, 0.7f});
  });
  engine::Templates::RegisterOnce(DARK_TRAP_PATH, [](engine::GameObject& root) { BuildDarkTrap(root); });
  engine::Templates::RegisterOnce(MEDIC_AREA_PATH, [](engine::GameObject& root) {
    AddParticles(root, ParticleLooks::Field({0.45f, 1.0f, 0.55f, 0.5f}, 1.0f));
  });
  for (const MinionLook& look : kLooks) {
    // The row is captured by copy, so the builder can run long after the loop has ended. Id 2201
    // is registered as "Prefabs/Minions/2201".
    engine::Templates::RegisterOnce(PrefabPath(look.id), [look](engine::GameObject& root) { BuildMinion(root, look); });
  }
}

}  // namespace game
