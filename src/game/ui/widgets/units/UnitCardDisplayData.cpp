/*
 * Copies the fields that card views need out of a card, and words the unlock and acquisition texts
 * through LocalizationManager on each call.
 */
#include "game/ui/widgets/units/UnitCardDisplayData.h"

#include "game/core/localization/LocalizationManager.h"

namespace game {

std::shared_ptr<UnitCardDisplayData> UnitCardDisplayData::CreateFromCardData(std::shared_ptr<CardDataSO> card,
                                                                             bool isUnlocked, int32_t currentLevel) {
  (void)currentLevel;
  if (card == nullptr) return nullptr;
  auto data = std::make_shared<UnitCardDisplayData>();
  data->IsUnlocked = isUnlocked;
  data->RequiredLevel = card->unitLevelLimit;
  data->CardType = card->cardType;
  data->Rank = card->cardRank;
  // The two flags follow from the type alone; RelatedCards is left unset, even for a chain or
  // combo card.
  data->HasChainRelation = card->cardType == ECardType::Chain;
  data->HasCombineRelation = card->cardType == ECardType::Combo;
  // Moved last, because the lines above still read the card through this pointer.
  data->CardData = std::move(card);
  return data;
}

std::string UnitCardDisplayData::GetUnlockStatusText() const {
  if (IsUnlocked) return {};
  return LocalizationManager::GetLocalizedTextFormat("toast_leveln", RequiredLevel);
}

std::string CombineCardInfo::GetAcquisitionStatusText() const {
  return LocalizationManager::GetLocalizedText(IsAcquired ? "card_select_claim" : "nothave");
}

std::string CombineCardInfo::GetUnlockStatusText() const {
  if (IsUnlocked) return {};
  // A record without a card shows level 0 instead of dereferencing null.
  return LocalizationManager::GetLocalizedTextFormat("unlock_level_format",
                                                     CombineCard ? CombineCard->unitLevelLimit : 0);
}

}  // namespace game
