#pragma once
// The debuffs of one enemy (a scene component beside its BaseEnemyController). At most one
// instance per kind: ApplyDebuff adds or refreshes it (stacking kinds up to their row's cap,
// the timer renewed only when the count rose; other kinds keep the longer remaining time), the
// per-frame update counts every instance down on game time and deals the once-a-second damage of
// Ignite and MaxHealthBurn, and the queries give the factors and permissions that the enemy's
// damage intake, movement and attack ask for. Every end (expiry, RemoveDebuff, ClearAllDebuffs)
// raises OnDebuffEnded once and hides the kind's visual. Nothing counts down while the enemy is
// devoured. A kind without its data row ("ScriptableObjects/DebuffData/0..11") is refused.

#include <memory>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/util/Event.h"
#include "game/battle/damage/EDebuffType.h"
#include "game/battle/heroes/kit/EUnitRaceType.h"
#include "game/core/messages/EDebuffTypeComparer.h"
#include "game/battle/heroes/kit/UnitController.h"
#include "game/data/units/BattlePresentationDataSO.h"

namespace game {

class BaseEnemyController;
class DebuffContainer;

class DebuffController : public engine::Component {
 public:
  static constexpr float SLOW_FIRST_STRENGTH = 0.5f;
  static constexpr float SLOW_MAX_STRENGTH = 0.9f;
  static constexpr float SLOW_DRFROST_STEP = 0.1f;
  static constexpr float VULNERABLE_STEP = 0.25f;
  static constexpr float WEAKNESS_HUMAN_MULTIPLIER = 1.25f;
  static constexpr float DISRUPTION_STEP = 0.1f;
  static constexpr float DISRUPTION_FLOOR = 0.1f;
  static constexpr float TICK_INTERVAL = 1.0f;
  static constexpr float IGNITE_SOURCE_FACTOR = 0.1f;
  static constexpr float IGNITE_MAX_HEALTH_CAP = 50000.0f;  // x base attack power
  static constexpr float BURN_MAX_HEALTH_CAP = 40000.0f;    // x base attack power
  static constexpr float BIND_RING_MARGIN = 1.01f;

  struct DebuffInstance {
    DebuffInstance(EDebuffType type, float duration, int32_t stacks, float damage, engine::Ref<engine::Component> source,
                   float effectMultiplier);
    EDebuffType debuffType = EDebuffType::None;
    float remainingTime = 0.0f;
    int32_t currentStacks = 0;
    float sourceDamage = 0.0f;
    engine::Ref<engine::Component> sourceUnit;
    float lastTickTime = 0.0f;
    bool isActive = true;
    float maxHealthPercentage = 0.0f;
    float effectMultiplier = 1.0f;
    bool isMaxHealthBasedIgnite = false;
  };
  // Keyed by the debuff's number; a frame's walk goes through the kinds in ascending number, so
  // the tick order does not depend on the order in which the debuffs came.
  using DebuffMap =
      std::unordered_map<EDebuffType, std::shared_ptr<DebuffInstance>, EDebuffTypeComparer, EDebuffTypeComparer>;

  engine::Event<EDebuffType> OnDebuffEnded;

  void ApplyDebuff(EDebuffType debuffType, float durationMultiplier, int32_t stacks, float sourceDamage,
                   UnitController* sourceUnit, std::optional<float> fixedDuration = std::nullopt,
                   float effectMultiplier = 1.0f, bool isMaxHealthBasedIgnite = false,
                   float maxHealthDamagePercent = 0.0f);
  void ApplyMaxHealthBurnDebuff(float duration, float maxHealthPercentage, float sourceDamage,
                                UnitController* sourceUnit);
  void RemoveDebuff(EDebuffType debuffType);
  void ClearAllDebuffs();

  bool HasDebuff(EDebuffType debuffType) const;
  bool HasAnyDebuff() const;
  int32_t GetDebuffStacks(EDebuffType debuffType) const;
  float GetIncomingDamageMultiplier() const;
  float GetIncomingDamageMultiplierForRace(EUnitRaceType attackerRace) const;
  float GetMoveSpeedMultiplier() const;
  float GetConfuseSpeedMultiplier() const;
  float GetOutgoingDamageMultiplier() const;
  bool CanMove() const;
  bool CanAttack() const;
  const DebuffMap& ActiveDebuffs() const { return _activeDebuffs; }
  // The kinds in ActiveDebuffs as a set of bits (DebuffKindBit each). The controller hands every
  // change of it to its enemy at once, so the enemy's per-frame questions ask the controller only
  // about a kind it holds.
  uint32_t ActiveKinds() const { return _activeKinds; }

  // The enemy this controller serves (the one on its object unless set).
  void SetEnemyController(BaseEnemyController* enemy);
  void SetDebuffContainer(DebuffContainer* container);
  // The data row of a kind, or nothing.
  std::shared_ptr<const DebuffDataSO> GetDebuffData(EDebuffType debuffType) const;

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  // The duration of a new or refreshed application (fixed, or the row's times the factors).
  float ResolveDuration(const DebuffDataSO& data, float durationMultiplier, std::optional<float> fixedDuration) const;
  bool IsImmune(EDebuffType debuffType) const;
  void StartDebuff(const DebuffInstance& instance);
  void RefreshDebuff(const DebuffInstance& instance);
  void EndDebuff(EDebuffType debuffType);
  void StartBindVisual(float duration);
  void DealIgniteDamage(const DebuffInstance& instance);
  void DealMaxHealthBurnDamage(const DebuffInstance& instance);
  BaseEnemyController* Enemy() const;
  const DebuffInstance* ActiveInstance(EDebuffType debuffType) const;
  // After every change of _activeDebuffs: the kinds again, handed to the enemy.
  void NoteActiveKinds();

  engine::Ref<DebuffContainer> _debuffContainer;
  DebuffMap _activeDebuffs;
  uint32_t _activeKinds = 0;
  std::unordered_map<EDebuffType, std::shared_ptr<const DebuffDataSO>, EDebuffTypeComparer, EDebuffTypeComparer>
      _debuffDataMap;
  std::vector<EDebuffType> _keysToRemove;
  std::vector<EDebuffType> _clearKeys;
  std::vector<std::pair<EDebuffType, std::shared_ptr<DebuffInstance>>> _debuffSnapshot;
  engine::Ref<BaseEnemyController> _cachedEnemyController;
  bool _enemyControllerCached = false;
};

}  // namespace game
