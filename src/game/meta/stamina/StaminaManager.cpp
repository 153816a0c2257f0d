#include "game/meta/stamina/StaminaManager.h"

#include "game/meta/currency/CurrencyManager.h"
#include "game/server/ServerTimeManager.h"

namespace game {

void StaminaManager::OnStaminaConsumed() {
  ++_consumedCalls;
  auto* wallet = GetManager<CurrencyManager>();
  if (wallet == nullptr) return;
  auto* clock = GetManager<ServerTimeManager>();
  wallet->UpdateLastStaminaRecoveryTime(clock && clock->IsServerTimeSynced() ? clock->NowUnscaled()
                                                                             : engine::DateTime::UtcNow());
}

}  // namespace game
