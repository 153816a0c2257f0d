#include "game/battle/bosses/PunchKingBossController.h"

#include <cmath>

#include "game/battle/enemies/DebuffController.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/modes/punch_king/PunchKingDungeonManager.h"
#include "pellum/services/IMessageBrokerService.h"
#include "pellum/services/Installer.h"

namespace game {

engine::Task<> PunchKingBossController::InitializeAsync(int32_t enemyID, std::shared_ptr<const EnemyDataSO> enemyData) {
  _messageBroker = pellum::MainInstaller::TryResolve<pellum::IMessageBrokerService>();
  if (_messageBroker != nullptr) _messageBroker->Unsubscribe<PunchKingBossEnragedMessage>(this);
  co_await BaseEnemyController::InitializeAsync(enemyID, enemyData);
  _punchKingManager = FindManagerQuietly<PunchKingDungeonManager>();
  _isEnraged = false;
  ShowEnrageEffect(false);
  _runtimeImmunDebuffTypes = std::make_unique<std::set<EDebuffType>>();
  if (enemyData && enemyData->immunDebuffTypes) {
    _runtimeImmunDebuffTypes->insert(enemyData->immunDebuffTypes->begin(), enemyData->immunDebuffTypes->end());
  }
  _reportedDamage = static_cast<int64_t>(std::floor(std::max(AccumulatedDamage, 0.0f)));
  if (_messageBroker != nullptr) {
    _messageBroker->Subscribe<PunchKingBossEnragedMessage>(this, &PunchKingBossController::OnBossEnraged);
  }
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

void PunchKingBossController::OnAccumulatedDamageRaised() {
  if (_punchKingManager == nullptr) return;
  const int64_t whole = static_cast<int64_t>(std::floor(std::max(AccumulatedDamage, 0.0f)));
  if (whole <= _reportedDamage) return;
  const int64_t rise = whole - _reportedDamage;
  _reportedDamage = whole;
  _punchKingManager->AddDamage(rise);
}

void PunchKingBossController::OnBossEnraged(const PunchKingBossEnragedMessage& /*message*/) {
  if (_isEnraged || !_runtimeImmunDebuffTypes) return;
  _isEnraged = true;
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
  _runtimeImmunDebuffTypes.reset();
  BaseEnemyController::Cleanup();
}

}  // namespace game
