#pragma once
// The eleven minion kinds as one family: each `Minion_*_Controller` is a MinionKindController with
// its row of the kind table (default skill, the scene parts it hands to its skill, where its
// target search starts and how far it reaches, where it stands, its silenced sounds and the attack
// it makes on its own when it has no skill object). A kind class joins the controller registry
// from its own file (MINION_CONTROLLER_CLASS), so a minion template names its controller by class
// name. The two animation-event forwarders sit beside the animator of the devouring and spear
// minions and pass its events to the controller found on their object or its parents.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/object/Template.h"
#include "game/battle/heroes/kit/EUnitRaceType.h"
#include "game/battle/minions/BaseMinionController.h"

namespace engine {
class Animator;
}

namespace game {

class BaseController;

// The skill-data keys of the scene parts a kind hands to its skill.
enum MinionPartKey : uint32_t {
  KeyProjectilePrefab = 1u << 0,
  KeySkillProjectilePrefab = 1u << 1,
  KeySplitProjectilePrefab = 1u << 2,
  KeyFirePoint = 1u << 3,
  KeySkillFirePoint = 1u << 4,
  KeyAttackPoint = 1u << 5,
  KeyShieldAttackPoint = 1u << 6,
  KeyAnimator = 1u << 7,
  KeyAttackTrigger = 1u << 8,
  KeySkillTrigger = 1u << 9,
  KeyAreaEffectPrefab = 1u << 10,
  KeyRepairEffect = 1u << 11,
  KeyDarkConfig = 1u << 12,
};

enum class MinionFallbackAttack : uint8_t {
  None,         // nothing
  TriggerOnly,  // the "Attack" trigger, no damage
  Homing,       // a homing shot with the template, else a direct hit
  Straight,     // a straight shot with the template, else a direct hit
  Piercing,     // a straight shot that pierces every enemy, else a direct hit
  DirectHit,    // a direct hit
};

struct MinionKind {
  const char* className = "";
  EMinionSkillType defaultSkill = EMinionSkillType::None;
  uint32_t keys = 0;
  // The keys handed only with an animator.
  uint32_t animatorKeys = 0;
  bool searchesFromVordan = false;
  float rangeWithoutRow = 10.0f;
  bool rangeFallbackWhenNotPositive = false;  // the devouring minion: 6 for a range of 0 or below
  MinionFallbackAttack fallback = MinionFallbackAttack::None;
  bool directHitSkipsStealthed = false;  // "the living, non-stealthed enemy"
  bool ignoresStealthedTarget = false;   // the repair minion shoots nothing at a stealthed enemy
  bool triggerAfterAttack = false;       // then the "Attack" trigger
  EUnitRaceType raceWithoutRow = EUnitRaceType::None;
  float extraY = 0.0f;                 // follows the hero this much higher
  std::optional<float> floorY;         // stands at this height whatever its spawn height
  bool silentAttack = false;           // its normal attacks play no sound
  bool defaultSkillWithoutRow = false; // keeps its default skill without a table row
};

class MinionKindController : public BaseMinionController {
 public:
  static constexpr float FLOOR_Y = -5.24f;
  static constexpr float EXTRA_Y_OFFSET = 0.5f;

  const MinionKind& Kind() const { return _kind; }
  // The Vordan's position, or the minion's own without a Vordan (a dead Vordan still present
  // gives its last position).
  engine::Vector2 GetVordanPosition();
  // The animator's playback speed, at least 0.01 (nothing without an animator).
  void SetAnimatorSpeed(float speed);
  // The "Skill" trigger, for animation bindings.
  void PlaySkillAnimation();
  // Forwarded animation events of the kinds that have them.
  void OnAnimationEventNamed(const std::string& eventName) { ForwardAnimationEvent(eventName); }

  // Template references (each kind sets only its own; an empty one is not handed over).
  engine::Ref<engine::Transform> _firePoint;
  engine::Ref<engine::Transform> _skillFirePoint;
  engine::Ref<engine::Transform> _attackPoint;
  engine::Ref<engine::Transform> _shieldAttackPoint;
  std::shared_ptr<const engine::GameObjectTemplate> _projectilePrefab;
  std::shared_ptr<const engine::GameObjectTemplate> _skillProjectilePrefab;
  std::shared_ptr<const engine::GameObjectTemplate> _splitProjectilePrefab;
  std::shared_ptr<const engine::GameObjectTemplate> _areaEffectPrefab;
  engine::Ref<engine::GameObject> _repairEffect;
  std::shared_ptr<const MinionDarkConfigSO> _darkConfig;
  std::shared_ptr<const MinionNomNommyConfigSO> _nomNommyConfig;

 protected:
  explicit MinionKindController(const MinionKind& kind) : _kind(kind) {}

  EMinionSkillType GetSkillType() const override;
  void ConfigureSkill(IMinionSkill& skill, MinionSkillContext& context) override;
  void OnInitialized() override;
  engine::Transform* FindTarget() override;
  void PerformAttack(engine::Transform* target) override;
  void PlayAttackSound() override;
  void OnReturnToPool() override;

 private:
  void Shoot(engine::Transform* target, bool straight, int32_t pierce);
  bool DirectHit(engine::Transform* target, bool skipStealthed);

  const MinionKind& _kind;
  engine::Ref<BaseController> _cachedVordan;
};

// The controller classes by name, for the minion templates.
class MinionControllerRegistry {
 public:
  using Adder = std::function<MinionKindController*(engine::GameObject&)>;
  template <class T>
  static bool Register(std::string_view className) {
    Table()[std::string(className)] = [](engine::GameObject& object) -> MinionKindController* {
      return object.AddComponent<T>();
    };
    return true;
  }
  // Adds the named controller to the object; null for an unknown name.
  static MinionKindController* Add(std::string_view className, engine::GameObject& object);
  static bool Has(std::string_view className) { return Table().count(std::string(className)) != 0; }

 private:
  static std::map<std::string, Adder>& Table();
};

#define MINION_CONTROLLER_CLASS(Name, kindRow)                                                     \
  class Name final : public MinionKindController {                                                 \
   public:                                                                                         \
    Name() : MinionKindController(kindRow) {}                                                      \
  };                                                                                               \
  [[maybe_unused]] static const bool kMinionControllerEntry_##Name =                               \
      MinionControllerRegistry::Register<Name>(#Name)

// Sits on the animator's object of a minion (animation events reach only that object) and hands
// its events to the minion's controller (found there or among the parents when it is created);
// without one it ignores them.
class MinionAnimEventForwarder : public engine::Component, public engine::AnimationEventReceiver {
 public:
  void Forward(const std::string& eventName);
  MinionKindController* Controller() const { return _controller.Get(); }

 protected:
  // Finds the controller and binds the animation events of EventNames to Forward.
  void Awake() override;
  virtual std::vector<std::string> EventNames() const = 0;

 private:
  engine::Ref<MinionKindController> _controller;
};

// The devouring minion's events.
class NomNommyAnimEventForwarder final : public MinionAnimEventForwarder {
 public:
  void OnRise() { Forward("OnRise"); }
  void OnDevour() { Forward("OnDevour"); }
  void OnSpit() { Forward("OnSpit"); }
  void OnDescend() { Forward("OnDescend"); }
  void OnSpitEnd() { Forward("OnSpitEnd"); }

 protected:
  std::vector<std::string> EventNames() const override { return {"OnRise", "OnDevour", "OnSpit", "OnDescend", "OnSpitEnd"}; }
};

// The spear minion's events.
class OskelAnimEventForwarder final : public MinionAnimEventForwarder {
 public:
  void OnSpearFire() { Forward("OnSpearFire"); }
  void OnShield() { Forward("OnShield"); }

 protected:
  std::vector<std::string> EventNames() const override { return {"OnSpearFire", "OnShield"}; }
};

}  // namespace game
