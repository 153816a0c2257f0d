/*
 * Runs a boss that serves to count damage. Hits pass through the base pipeline and the resulting
 * rise goes to the dungeon manager, while a broker message switches on the enrage, which fills the
 * immunity set that IsDebuffImmune reads. InitializeAsync builds that set and Cleanup drops it;
 * without it an enrage message is ignored.
 */
#include "game/battle/bosses/PunchKingBossController.h"

#include "game/battle/enemies/DebuffController.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/modes/punch_king/PunchKingDungeonManager.h"
#include "pellum/services/IMessageBrokerService.h"
#include "pellum/services/Installer.h"

namespace game {

engine::Task<> PunchKingBossController::InitializeAsync(int32_t enemyID, std::shared_ptr<const EnemyDataSO> enemyData) {
  _messageBroker = pellum::MainInstaller::TryResolve<pellum::IMessageBrokerService>();
  // Dropped before the wait below, so initialising again neither leaves a second subscription nor
  // lets a message reach half-built state.
  if (_messageBroker != nullptr) _messageBroker->Unsubscribe<PunchKingBossEnragedMessage>(this);
  co_await BaseEnemyController::InitializeAsync(enemyID, enemyData);
  _punchKingManager = FindManagerQuietly<PunchKingDungeonManager>();
  _isEnraged = false;
  ShowEnrageEffect(false);
  // The boss keeps its own copy of the row's immunities, because the row is shared and constant
  // while the enrage adds types.
  _runtimeImmunDebuffTypes = std::make_unique<std::set<EDebuffType>>();
  if (enemyData && enemyData->immunDebuffTypes) {
    _runtimeImmunDebuffTypes->insert(enemyData->immunDebuffTypes->begin(), enemyData->immunDebuffTypes->end());
  }
  if (_messageBroker != nullptr) {
    // Subscribed only once the set exists, since OnBossEnraged returns without one.
    _messageBroker->Subscribe<PunchKingBossEnragedMessage>(this, &PunchKingBossController::OnBossEnraged);
  }
  // At 0 or below the manager's enrage time is left as it was.
  if (enemyData && enemyData->enemyArg3 > 0.0f && _punchKingManager != nullptr) {
    _punchKingManager->SetEnrageTime(enemyData->enemyArg3);
  }
}

bool PunchKingBossController::IsDebuffImmune(EDebuffType debuffType) const {
  return _runtimeImmunDebuffTypes && _runtimeImmunDebuffTypes->contains(debuffType);
}

engine::Task<> PunchKingBossController::PlayEnterAnimationAsync(engine::Vector2 targetPosition) {
  transform()->SetPosition(targetPosition);
  co_return;
}

// Only the hero form reports: each hit's own rise, after the whole pipeline, in whole units.
// Minion and plain hits still add to AccumulatedDamage, unreported.
void PunchKingBossController::TakeDamage(float damage, EUnitRaceType attackerRace, bool isCritical,
                                         EUnitType attackerUnitType, engine::Vector2 damageSource) {
  if (damage <= 0.0f || !IsAlive()) return;
  // The rise is measured around the base call, because the pipeline may change the amount: from
  // 100 to 112.75 reports 12, and a rise under 1 reports 0.
  const float before = AccumulatedDamage;
  BaseEnemyController::TakeDamage(damage, attackerRace, isCritical, attackerUnitType, damageSource);
  if (AccumulatedDamage > before && _punchKingManager != nullptr)
    _punchKingManager->AddDamage(static_cast<int64_t>(AccumulatedDamage - before));
}

void PunchKingBossController::OnBossEnraged(const PunchKingBossEnragedMessage& /*message*/) {
  if (_isEnraged || !_runtimeImmunDebuffTypes) return;
  _isEnraged = true;
  // Filled before the debuffs are cleared, so IsDebuffImmune already refuses each type while the
  // old ones go.
  for (EDebuffType type : engine::EnumValues<EDebuffType>()) {
    if (type != EDebuffType::None) _runtimeImmunDebuffTypes->insert(type);
  }
  if (DebuffController* debuffs = GetDebuffController()) debuffs->ClearAllDebuffs();
  ShowEnrageEffect(true);
}

void PunchKingBossController::ShowEnrageEffect(bool shown) {
  if (engine::GameObject* effect = _enrageEffectObject.Get()) effect->SetActive(shown);
}

void PunchKingBossController::Cleanup() {
  // The broker may have gone before the boss (the game closing over a punch-king battle).
  if (_messageBroker != nullptr && pellum::MainInstaller::TryResolve<pellum::IMessageBrokerService>() == _messageBroker) {
    _messageBroker->Unsubscribe<PunchKingBossEnragedMessage>(this);
  }
  _messageBroker = nullptr;
  ShowEnrageEffect(false);
  _isEnraged = false;
  _punchKingManager = nullptr;
  // From here on a late enrage message finds no set and does nothing.
  _runtimeImmunDebuffTypes.reset();
  BaseEnemyController::Cleanup();
}

}  // namespace game
