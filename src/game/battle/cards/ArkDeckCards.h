#pragma once
// The cards a hero carries in the Ark deck: the equipped ids of its Ark unit configuration that
// exist in the card table and are not spawn cards (none without the Ark manager or its record).

#include "game/battle/cards/CardManager.h"
#include "game/core/managers/ServiceAccessor.h"
#include "game/modes/ark/ArkManager.h"
#include "game/save/SaveRecords.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace game {

inline CardManager::CardList ArkEquippedCards(const CardManager& cards, EUnitType unitType) {
  CardManager::CardList out;
  ArkManager* ark = nullptr;
  if (!ServiceAccessor::TryGet<ArkManager>(ark) || ark == nullptr || ark->SaveData() == nullptr) return out;
  const std::vector<ArkUnitConfiguration>& configurations = ark->SaveData()->unitConfigurations;
  auto configuration = std::find_if(configurations.begin(), configurations.end(), [unitType](const auto& c) {
    return c.unitType == static_cast<int32_t>(unitType);
  });
  if (configuration == configurations.end()) return out;
  for (int32_t id : configuration->equippedCardIds) {
    CardManager::CardPtr card = cards.GetCardData(id);
    if (card && card->cardType != ECardType::Spawn) out.push_back(std::move(card));
  }
  return out;
}

}  // namespace game
