#include "game/battle/heroes/ninja/NinjaController.h"

#include <algorithm>

namespace game {

void NinjaController::IncreaseCardShadowCloneCount(int32_t count) { _card.cardShadowCloneCount += std::max(0, count); }

void NinjaController::SetShurikenThrowChance(float chance) { _card.shurikenThrowChance = std::clamp(chance, 0.0f, 1.0f); }

void NinjaController::SetShurikenSplitChance(float chance) { _card.shurikenSplitChance = std::clamp(chance, 0.0f, 1.0f); }

void NinjaController::SetWrathLightningOnKill(float chance) {
  _card.hasWrathLightningOnKill = chance > 0.0f;
  _card.wrathLightningOnKillChance = std::clamp(chance, 0.0f, 100.0f);
}

}  // namespace game
