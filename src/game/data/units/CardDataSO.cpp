/*
 * Registers the JSON loaders of the card tables, builds runtime card records from text rows and
 * answers lookups on the loaded settings. A text row goes through ConvertToCardDataSO, which hands
 * its effect names to ConvertEffectTypes. The lookups scan their lists from the front and fall
 * back to a fixed number when nothing matches, so an empty list is valid input.
 */
#include "game/data/units/CardDataSO.h"

#include <string>

#include "game/data/DataAssetLoaders.h"

namespace game {

void CardDataSO::RegisterAssetLoader() { RegisterJsonDataAssetOnce<CardDataSO, CardData>(); }
void EliteRewardDataSO::RegisterAssetLoader() { RegisterJsonDataAssetOnce<EliteRewardDataSO, EliteRewardData>(); }
void UnitPrioritySO::RegisterAssetLoader() { RegisterJsonDataAssetOnce<UnitPrioritySO, UnitPriorityData>(); }
void UnitWeightSettingSO::RegisterAssetLoader() {
  RegisterJsonDataAssetOnce<UnitWeightSettingSO, UnitWeightSettingData>();
}
void RecommendedCardConfigSO::RegisterAssetLoader() {
  RegisterJsonDataAssetOnce<RecommendedCardConfigSO, RecommendedCardConfigData>();
}
void LuckyCardChanceDataSO::RegisterAssetLoader() {
  RegisterJsonDataAssetOnce<LuckyCardChanceDataSO, LuckyCardChanceData>();
}

std::vector<ECardEffectType> CardDataSOConverter::ConvertEffectTypes(const std::vector<std::string>& names) {
  std::vector<ECardEffectType> out;
  out.reserve(names.size());
  for (const std::string& name : names) {
    if (auto code = engine::EnumTryParse<ECardEffectType>(name, false)) out.push_back(*code);
  }
  return out;
}

// Strings and lists are copied, so the record stays valid after the row is gone.
std::shared_ptr<CardDataSO> CardDataSOConverter::ConvertToCardDataSO(const CardBalanceData* row) {
  if (row == nullptr) return nullptr;
  auto card = std::make_shared<CardDataSO>();
  card->cardID = row->cardID;
  card->cardName = row->cardName;
  card->cardDescription = row->cardDescription;
  // The enum casts here and below check nothing: a number without a matching member is carried
  // into the record, so code that switches on these fields has to cope with unlisted values.
  card->cardType = static_cast<ECardType>(row->cardType);
  card->targetUnit = static_cast<EUnitType>(row->targetUnit);
  // A name that is no effect code is left out without a message; the numbers are the row's, as
  // they stand.
  card->effectTypes = ConvertEffectTypes(row->effectTypes);
  card->effectValues = row->effectValues;
  card->weight = row->weight;
  card->maxCount = row->maxCount;
  card->cardRank = row->cardRank;
  card->unitLevelLimit = row->unitLevelLimit;
  card->combineCondition = static_cast<EUnitRankType>(row->combineCondition);
  card->parentCardIDs = row->parentCardIDs;
  return card;
}

// With the default order Combo, Promotion, Chain, Common the size is 4, so Combo gives 4 - 0 = 4,
// Common 4 - 3 = 1, and Spawn, which is not listed, 0. A type listed twice counts at its first
// position.
int32_t RecommendedCardConfigSO::GetCardTypePriority(ECardType cardType) const {
  const auto size = static_cast<int32_t>(_cardTypePriorityOrder.size());
  for (int32_t i = 0; i < size; ++i) {
    if (_cardTypePriorityOrder[i] == cardType) return size - i;
  }
  return 0;
}

int32_t RecommendedCardConfigSO::GetCardPriorityBonus(int32_t cardID) const {
  for (const CardPriorityOverride& entry : _cardPriorityOverrides) {
    if (entry.cardID == cardID) return entry.priorityBonus;
  }
  return 0;
}

int32_t RecommendedCardConfigSO::FallbackCardTypePriority(ECardType cardType) {
  switch (cardType) {
    case ECardType::Spawn: return 5;
    case ECardType::Common: return 1;
    case ECardType::Chain: return 2;
    case ECardType::Promotion: return 3;
    case ECardType::Combo: return 4;
  }
  // Reached by a card type that is no named member, which the unchecked cast in
  // ConvertToCardDataSO can produce.
  return 999;
}

// With the default entries a count of 2 gives 55, while 0 or 6 matches no entry and gives
// DEFAULT_CHANCE.
int32_t LuckyCardChanceDataSO::GetChanceByCount(int32_t selectCount) const {
  for (const ChanceEntry& entry : _chanceEntries) {
    if (entry.selectCount == selectCount) return entry.acquireChance;
  }
  return DEFAULT_CHANCE;
}

std::map<int32_t, int32_t> LuckyCardChanceDataSO::GetAllChances() const {
  std::map<int32_t, int32_t> all;
  for (const ChanceEntry& entry : _chanceEntries) all[entry.selectCount] = entry.acquireChance;
  return all;
}

}  // namespace game
