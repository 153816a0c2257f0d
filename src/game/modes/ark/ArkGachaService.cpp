/*
 * Prices a gacha draw, fills its slots and hands over the result the player takes. ArkGacha finds
 * the weights, charges the price and generates the slots in turn, excluding from later slots what
 * earlier ones drew; a slot repeats an item only when nothing new can be made. Drawing grants
 * nothing: AcquireGachaResult later writes the card to the save record or passes the module to its
 * link. The same eligibility rules serve the draw and the availability queries. Save data, purse,
 * bans and bonuses are reached through the links, which the constructor completes with defaults.
 */
#include "game/modes/ark/ArkGachaService.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/util/Enum.h"
#include "engine/util/Random.h"
#include "game/battle/cards/CardManager.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/core/util/RLog.h"
#include "game/modes/ark/ArkCurrencyService.h"
#include "game/modes/ark/ArkDataService.h"
#include "game/ui/core/ToastManager.h"

namespace game {

namespace {

// The duplicate fallback tries the types in this order, so Common comes first there.
constexpr ECardType ARK_GACHA_CARD_TYPES[] = {ECardType::Common, ECardType::Chain, ECardType::Promotion,
                                               ECardType::Combo};

bool IsArkGachaKeyCurrency(ECurrencyType type) {
  return type == ECurrencyType::ArkRareGachaKey || type == ECurrencyType::ArkEpicGachaKey;
}

}  // namespace

// After this the links given defaults can be called without a check. getSaveData, save and
// dataService get none and are tested where they are used.
ArkGachaService::ArkGachaService(Links links) : _links(std::move(links)) {
  if (!_links.spendCurrency) {
    // The lambda copies the purse pointer rather than capturing this, so it does not depend on
    // where this service lives, but the purse must outlive it. Without a purse the default spend
    // fails and a paid draw is refused.
    ArkCurrencyService* purse = _links.currencyService;
    _links.spendCurrency = [purse](ECurrencyType type, int32_t amount) {
      return purse != nullptr && purse->SpendCurrency(type, amount);
    };
  }
  if (!_links.addCurrency) {
    ArkCurrencyService* purse = _links.currencyService;
    _links.addCurrency = [purse](ECurrencyType type, int32_t amount) {
      if (purse != nullptr) purse->AddCurrency(type, amount);
    };
  }
  if (!_links.getCardManager) _links.getCardManager = [] { return FindManagerQuietly<CardManager>(); };
  if (!_links.addModule) _links.addModule = [](int32_t) {};
  if (!_links.isUnitBanned) _links.isUnitBanned = [](EUnitType) { return false; };
  if (!_links.isModuleBanned) _links.isModuleBanned = [](int32_t) { return false; };
  if (!_links.isModuleOwned) _links.isModuleOwned = [](int32_t) { return false; };
  if (!_links.getSpecialGachaCostCap) _links.getSpecialGachaCostCap = [] { return 0; };
  if (!_links.getGachaGoldBonus) _links.getGachaGoldBonus = [] { return 0; };
  if (!_links.getGachaExtraSlotCount) _links.getGachaExtraSlotCount = [] { return 0; };
  if (!_links.getCardOwnedCount) {
    // The getter is copied and asked at each call, so the count comes from the record as it is
    // then.
    ArkSaveGetter record = _links.getSaveData;
    _links.getCardOwnedCount = [record](int32_t cardId) {
      const ArkSaveDataType* save = record ? record() : nullptr;
      return save != nullptr ? save->GetCardOwnedCount(cardId) : 0;
    };
  }
}

CardManager* ArkGachaService::Cards() const { return _links.getCardManager(); }

int32_t ArkGachaService::OwnedCount(int32_t cardId) const { return _links.getCardOwnedCount(cardId); }

// A bound of 1 or less gives 0 without using up a random number. The callers compare the result
// with running weight sums.
int32_t ArkGachaService::RandomBelow(int32_t bound) {
  engine::Random& random = _random != nullptr ? *_random : engine::Random::Shared();
  return bound <= 1 ? 0 : random.Range(0, bound);
}

// ---- price ----

int32_t ArkGachaService::GetGachaCost(int32_t gachaIndex, ECurrencyType currencyType) const {
  const ArkSaveDataType* save = _links.getSaveData ? _links.getSaveData() : nullptr;
  if (save == nullptr) return 0;
  // A key pays for a draw at a flat price of 1, whatever the refresh counts and the cost cap.
  if (IsArkGachaKeyCurrency(currencyType)) return 1;
  int32_t count = 0;
  int32_t row = 0;
  int32_t fallback = 0;
  if (gachaIndex == NORMAL_GACHA && currencyType == ECurrencyType::ArkGold) {
    count = save->normalGachaRefreshCount;
    row = NORMAL_PRICE_ROW;
    fallback = NORMAL_DEFAULT_PRICE;
  } else if (gachaIndex == SPECIAL_GACHA && currencyType == ECurrencyType::ArkGem) {
    count = save->specialGachaRefreshCount;
    row = SPECIAL_PRICE_ROW;
    fallback = SPECIAL_DEFAULT_PRICE;
  } else {
    return 0;
  }
  const std::shared_ptr<ArkOptionData2SO> price = _links.dataService != nullptr ? _links.dataService->GetArkOptionData2(row) : nullptr;
  // The price grows linearly with the paid draws so far: cost 100, increasePerUse 20 and a count
  // of 3 give 160. The default price, used when the table row is not found, does not grow. The
  // 64-bit product keeps a high count from overflowing before the final clamp.
  int64_t cost = price != nullptr ? static_cast<int64_t>(price->cost) + static_cast<int64_t>(count) * price->increasePerUse
                                  : fallback;
  if (gachaIndex == SPECIAL_GACHA) {
    const int32_t cap = _links.getSpecialGachaCostCap();
    // A cap below 1 means no cap, which is also what the default link reports. With a cap of 120 a
    // special price of 160 becomes 120.
    if (cap >= 1) cost = std::min<int64_t>(cost, cap);
  }
  return static_cast<int32_t>(std::clamp<int64_t>(cost, 0, INT32_MAX));
}

// These counts are the ones GetGachaCost multiplies by increasePerUse, so each call makes the next
// gold or gem draw of that gacha dearer.
void ArkGachaService::IncrementGachaRefreshCount(int32_t gachaIndex) {
  ArkSaveDataType* save = _links.getSaveData ? _links.getSaveData() : nullptr;
  if (save == nullptr) return;
  if (gachaIndex == SPECIAL_GACHA) {
    ++save->specialGachaRefreshCount;
  } else if (gachaIndex == NORMAL_GACHA) {
    ++save->normalGachaRefreshCount;
  }
  if (_links.save) _links.save();
}

// ---- draw ----

std::shared_ptr<ArkGachaConfigDataSO> ArkGachaService::FindConfig(int32_t gachaIndex) {
  if (_links.dataService != nullptr) {
    // Asking for the list also loads it, which has to happen before a default row is appended to
    // its cache below.
    for (const auto& row : _links.dataService->GetGachaConfigList())
      if (row != nullptr && row->index == gachaIndex) return row;
  }
  return CreateDefaultGachaConfig(gachaIndex);
}

// Both weight sets add up to 100 (50 + 25 + 15 + 8 + 2 and 30 + 30 + 20 + 15 + 5), so they read as
// percentages while all five categories are available. An index other than the normal one gets the
// special set.
std::shared_ptr<ArkGachaConfigDataSO> ArkGachaService::CreateDefaultGachaConfig(int32_t gachaIndex) {
  auto config = std::make_shared<ArkGachaConfigDataSO>();
  config->index = gachaIndex;
  if (gachaIndex == NORMAL_GACHA) {
    config->gachaTypeName = "Normal";
    config->commonWeight = 50;
    config->chainWeight = 25;
    config->promotionWeight = 15;
    config->comboWeight = 8;
    config->moduleWeight = 2;
  } else {
    config->gachaTypeName = "Special";
    config->commonWeight = 30;
    config->chainWeight = 30;
    config->promotionWeight = 20;
    config->comboWeight = 15;
    config->moduleWeight = 5;
  }
  // Storing the row lets the next FindConfig for this index find it instead of building another.
  if (_links.dataService != nullptr) _links.dataService->AddGachaConfig(config);
  return config;
}

// No value means that the payment was refused. A successful draw can still hold empty slots, when
// not even a repeat could be made, so callers must test each one.
std::optional<ArkGachaService::Draw> ArkGachaService::ArkGacha(int32_t gachaIndex, ECurrencyType currencyType,
                                                                 bool isFreeRefresh) {
  const std::shared_ptr<ArkGachaConfigDataSO> config = FindConfig(gachaIndex);
  if (!isFreeRefresh) {
    const int32_t price = GetGachaCost(gachaIndex, currencyType);
    if (price > 0) {
      // Payment comes before any slot is generated, and a refusal leaves the refresh count as it
      // was.
      if (!_links.spendCurrency(currencyType, price)) return std::nullopt;
      // Only gold and gem draws raise the count; a draw paid with a key leaves the next price
      // alone.
      if (currencyType == ECurrencyType::ArkGem || currencyType == ECurrencyType::ArkGold)
        IncrementGachaRefreshCount(gachaIndex);
    }
  }
  const int32_t slots = std::min(BASE_SLOTS + _links.getGachaExtraSlotCount(), MAX_SLOTS);
  Draw results;
  if (slots <= 0) return results;
  CardManager* cards = Cards();
  // Both sets live for this one draw, so an item shown now can appear again in the next draw.
  IdSet drawnCards;
  IdSet drawnModules;
  for (int32_t slot = 1; slot <= slots; ++slot) {
    Slot result = GenerateRandomGachaResult(*config, cards, slot, drawnCards, drawnModules);
    // The id must be noted before the result is moved into the list, and before the next slot is
    // generated, which reads the set.
    if (result && result->IsCard && result->CardData) drawnCards.insert(result->CardData->cardID);
    if (result && !result->IsCard && result->ModuleData) drawnModules.insert(result->ModuleData->moduleId);
    results.push_back(std::move(result));
  }
  return results;
}

ArkGachaService::Slot ArkGachaService::GenerateRandomGachaResult(const ArkGachaConfigDataSO& config,
                                                                 CardManager* cardManager, int32_t slotNumber,
                                                                 const IdSet& excludeCardIds,
                                                                 const IdSet& excludeModuleIds) {
  struct Category {
    std::optional<ECardType> card;  // none: the module category
    int32_t weight;
    const char* name;
  };
  // A type with no eligible card left weighs 0, and its share spreads over the others. With
  // weights 50, 25, 15, 8 and 2 and no combo card left, the total is 92 and Common comes up in 50
  // of 92 rolls.
  const auto cardWeight = [&](ECardType type, int32_t weight) {
    return IsCardTypeAvailable(type, cardManager, excludeCardIds) ? weight : 0;
  };
  const Category categories[] = {
      {ECardType::Common, cardWeight(ECardType::Common, config.commonWeight), "Common"},
      {ECardType::Chain, cardWeight(ECardType::Chain, config.chainWeight), "Chain"},
      {ECardType::Promotion, cardWeight(ECardType::Promotion, config.promotionWeight), "Promotion"},
      {ECardType::Combo, cardWeight(ECardType::Combo, config.comboWeight), "Combo"},
      {std::nullopt, IsModuleAvailable(excludeModuleIds) ? config.moduleWeight : 0, "Module"},
  };
  int64_t total = 0;
  // A negative weight counts as 0 here and is skipped in the loop below, so the total and the
  // bounds agree.
  for (const Category& category : categories) total += std::max(category.weight, 0);
  Slot result;
  std::string selected = "Fallback";
  if (total > 0) {
    // The roll falls in the first category whose running bound exceeds it. With weights 50, 25,
    // 15, 8 and 2 a roll of 80 passes the bounds 50 and 75 and stops at 90, which is Promotion.
    const int32_t roll = RandomBelow(static_cast<int32_t>(std::min<int64_t>(total, INT32_MAX)));
    int64_t bound = 0;
    for (const Category& category : categories) {
      if (category.weight < 1) continue;
      bound += category.weight;
      if (result || roll >= bound) continue;
      // A category whose item cannot be made passes the turn to the next one with a weight: the
      // bound only grows, so the roll stays below it.
      result = category.card ? CreateCardResult(*category.card, cardManager, excludeCardIds, false)
                             : CreateModuleResult(cardManager, excludeModuleIds, excludeCardIds, false);
      if (result) selected = category.name;
    }
  }
  // Reached when no category had a weight, or when the rolled one and all weighted ones after it
  // produced nothing.
  if (!result) result = GenerateDuplicateFallback(cardManager, slotNumber, excludeCardIds, excludeModuleIds);
  LogSlotResult(slotNumber, selected, result);
  return result;
}

// allowDuplicate lifts only the exclusion of cards already in this draw. Bans, ownership limits
// and the other eligibility rules hold either way.
ArkGachaService::Slot ArkGachaService::CreateCardResult(ECardType type, CardManager* cardManager,
                                                        const IdSet& excludeCardIds, bool allowDuplicate) {
  if (cardManager == nullptr) return std::nullopt;
  CardManager::CardPtr card = cardManager->GetRandomArkCardFiltered(type, [&](const CardDataSO& candidate) {
    if (!IsCardAllowedForArkGacha(&candidate, cardManager)) return false;
    return allowDuplicate || !excludeCardIds.contains(candidate.cardID);
  });
  if (card == nullptr) return std::nullopt;
  ArkGachaResult result;
  result.IsCard = true;
  // Set only for a card that repeats one of this draw, not for one the player already owns. It
  // reads the card's id, so it must stay ahead of the move below.
  result.IsAquired = allowDuplicate && excludeCardIds.contains(card->cardID);
  result.CardData = std::move(card);
  return result;
}

// The modules that may be drawn at all, before the exclusions of a running draw. Requiring a
// positive weight here keeps the weight total in CreateModuleResult above zero.
std::vector<std::shared_ptr<ArkModuleDataSO>> ArkGachaService::DrawableModules() const {
  std::vector<std::shared_ptr<ArkModuleDataSO>> out;
  if (_links.dataService == nullptr) return out;
  for (const auto& module : _links.dataService->GetAllModuleData()) {
    if (module == nullptr || module->moduleId <= 0 || module->weight <= 0) continue;
    if (_links.isModuleBanned(module->moduleId) || _links.isModuleOwned(module->moduleId)) continue;
    out.push_back(module);
  }
  return out;
}

// Can answer with a Common card when no module is left to give, so callers must look at IsCard
// rather than assume a module.
ArkGachaService::Slot ArkGachaService::CreateModuleResult(CardManager* cardManager, const IdSet& excludeModuleIds,
                                                          const IdSet& excludeCardIds, bool allowDuplicate) {
  if (_links.dataService == nullptr || _links.dataService->GetAllModuleData().empty())
    return CreateCardResult(ECardType::Common, cardManager, excludeCardIds, allowDuplicate);
  const std::vector<std::shared_ptr<ArkModuleDataSO>> drawable = DrawableModules();
  std::vector<std::shared_ptr<ArkModuleDataSO>> candidates;
  for (const auto& module : drawable)
    if (!excludeModuleIds.contains(module->moduleId)) candidates.push_back(module);
  if (candidates.empty() && allowDuplicate) {
    // With nothing excluded, the empty candidate list means that no module is drawable, so
    // allowing repeats would not help.
    if (excludeModuleIds.empty()) return CreateCardResult(ECardType::Common, cardManager, excludeCardIds, allowDuplicate);
    candidates = drawable;  // repeats of this draw: still neither banned nor owned
  }
  if (candidates.empty()) return CreateCardResult(ECardType::Common, cardManager, excludeCardIds, allowDuplicate);
  int64_t total = 0;
  for (const auto& module : candidates) total += module->weight;
  // Weighted pick by running sum: for weights 10, 30 and 60 a roll of 35 is not below 10 but is
  // below 40, so the second module is taken.
  const int32_t roll = RandomBelow(static_cast<int32_t>(std::min<int64_t>(total, INT32_MAX)));
  std::shared_ptr<ArkModuleDataSO> picked = candidates.back();
  int64_t running = 0;
  for (const auto& module : candidates) {
    running += module->weight;
    if (roll < running) {
      picked = module;
      break;
    }
  }
  ArkGachaResult result;
  result.IsCard = false;
  // As with cards, this marks a repeat within the draw, and it has to be read before picked is
  // moved away.
  result.IsAquired = allowDuplicate && excludeModuleIds.contains(picked->moduleId);
  result.ModuleData = std::move(picked);
  return result;
}

ArkGachaService::Slot ArkGachaService::GenerateDuplicateFallback(CardManager* cardManager, int32_t,
                                                                 const IdSet& excludeCardIds,
                                                                 const IdSet& excludeModuleIds) {
  // Cards are tried before modules, each type with repeats allowed. If every card and module is
  // banned or used up, the slot stays empty and LogSlotResult reports it.
  for (ECardType type : ARK_GACHA_CARD_TYPES) {
    if (Slot result = CreateCardResult(type, cardManager, excludeCardIds, true)) return result;
  }
  return CreateModuleResult(cardManager, excludeModuleIds, excludeCardIds, true);
}

// ---- eligibility ----

bool ArkGachaService::IsCardEffectZero(const CardDataSO* card) {
  // A card without any effect values is treated like one whose values are all zero, and
  // IsCardAllowedForArkGacha refuses both.
  if (card == nullptr || card->effectValues.empty()) return true;
  // One non-zero value is enough to keep a card: 0, 0 and 1.5 pass.
  return std::all_of(card->effectValues.begin(), card->effectValues.end(), [](float v) { return v == 0.0f; });
}

// Finds the unit a rank condition refers to by comparing enum names. On each false return unit is
// left at None.
bool ArkGachaService::TryParseCombineConditionUnit(EUnitRankType condition, EUnitType& unit) {
  unit = EUnitType::None;
  if (condition == EUnitRankType::None) return false;
  // Trailing digits are cut to get from the rank's name to the unit's, so a member named Knight3
  // would be looked up as Knight. The two enums must keep matching names, or the ban test for
  // combo cards no longer sees the unit.
  std::string name = engine::EnumToString(condition);
  while (!name.empty() && name.back() >= '0' && name.back() <= '9') name.pop_back();
  if (name.empty()) return false;
  const std::optional<EUnitType> parsed = engine::EnumTryParse<EUnitType>(name, true);
  if (!parsed || !engine::EnumIsDefined(*parsed)) return false;
  unit = *parsed;
  return true;
}

bool ArkGachaService::IsCardAllowedForArkGacha(const CardDataSO* card, CardManager* cardManager) const {
  if (card == nullptr || card->cardType == ECardType::Spawn || card->cardID == EXCLUDED_CARD_ID) return false;
  if (IsCardEffectZero(card)) return false;
  // A maxCount below 1 means no limit. With a limit of 3, a card owned twice passes and one owned
  // three times is refused. Cards lying in the current draw do not count, since they are not owned
  // yet.
  if (card->maxCount >= 1 && OwnedCount(card->cardID) >= card->maxCount) return false;
  if (_links.isUnitBanned(card->targetUnit)) return false;
  if (card->cardType == ECardType::Combo) {
    EUnitType unit = EUnitType::None;
    // A condition that names no unit does not refuse the card; only a parsed and banned unit does.
    if (TryParseCombineConditionUnit(card->combineCondition, unit) &&
        _links.isUnitBanned(unit))
      return false;
  }
  // A card is also refused when one of its direct parents belongs to a banned unit. Parents
  // without card data are passed over, and without a card manager this test is skipped.
  if (!card->parentCardIDs.empty() && cardManager != nullptr) {
    for (int32_t parentId : card->parentCardIDs) {
      const CardManager::CardPtr parent = cardManager->GetCardData(parentId);
      if (parent != nullptr && _links.isUnitBanned(parent->targetUnit)) return false;
    }
  }
  return true;
}

// Looks through the data service's card list, while CreateCardResult picks through the card
// manager. The two can disagree, and then a weighted category yields nothing and the slot loop
// moves on to the next.
bool ArkGachaService::IsCardTypeAvailable(ECardType type, CardManager* cardManager, const IdSet& excludeCardIds) const {
  if (cardManager == nullptr || _links.dataService == nullptr) return false;
  for (const auto& card : _links.dataService->GetAllCardData()) {
    if (card != nullptr && card->cardType == type && !excludeCardIds.contains(card->cardID) &&
        IsCardAllowedForArkGacha(card.get(), cardManager))
      return true;
  }
  return false;
}

// Decides whether the module category gets its weight for this slot; modules already in the draw
// do not count.
bool ArkGachaService::IsModuleAvailable(const IdSet& excludeModuleIds) const {
  for (const auto& module : DrawableModules())
    if (!excludeModuleIds.contains(module->moduleId)) return true;
  return false;
}

// ---- taking a result ----

void ArkGachaService::AcquireGachaResult(const ArkGachaResult& result) {
  ArkSaveDataType* save = _links.getSaveData ? _links.getSaveData() : nullptr;
  if (save == nullptr) return;
  if (result.IsCard && result.CardData) {
    const CardDataSO& card = *result.CardData;
    // The limit is tested again because the owned count may have changed since the draw, for
    // instance by taking another result. At the limit the card is not added and no save is
    // requested for it.
    if (card.maxCount < 1 || OwnedCount(card.cardID) < card.maxCount) {
      save->AddCard(card.cardID, 1);
      if (_links.save) _links.save();
    }
  } else if (!result.IsCard && result.ModuleData) {
    // Ownership of modules is kept behind the link; the default one does nothing.
    _links.addModule(result.ModuleData->moduleId);
  }
  // The bonus does not depend on what was granted above, so it is also paid when the limit kept
  // the card out. A bonus below 1 pays nothing and shows no toast.
  const int32_t bonus = _links.getGachaGoldBonus();
  if (bonus >= 1) {
    _links.addCurrency(ECurrencyType::ArkGold, bonus);
    ToastManager::ShowToast(LocalizationManager::GetLocalizedText("ark_gold_name") + " +" + std::to_string(bonus),
                            GOLD_BONUS_TOAST_SECONDS);
  }
}

// ---- availability ----

bool ArkGachaService::HasAvailableGachaItems() {
  // Modules are asked first because they need no card manager, so a drawable module is enough even
  // without one.
  if (!DrawableModules().empty()) return true;
  CardManager* cards = Cards();
  if (cards == nullptr) return false;
  // Runs the eligibility filter without any draw exclusions and stops at the first type that has a
  // card; the card found is discarded.
  for (ECardType type : ARK_GACHA_CARD_TYPES) {
    const CardManager::CardPtr found = cards->GetRandomArkCardFiltered(
        type, [&](const CardDataSO& candidate) { return IsCardAllowedForArkGacha(&candidate, cards); });
    if (found != nullptr) return true;
  }
  return false;
}

// Each drawable module counts once and each card by the copies still to be had: maxCount 5 with 2
// owned adds 3.
int32_t ArkGachaService::CountAvailableGachaItems() const {
  int64_t count = static_cast<int64_t>(DrawableModules().size());
  CardManager* cards = Cards();
  if (cards != nullptr && _links.dataService != nullptr) {
    for (const auto& card : _links.dataService->GetAllCardData()) {
      if (card == nullptr || !IsCardAllowedForArkGacha(card.get(), cards)) continue;
      // A card without a limit has no remaining number, so a fixed amount stands in for it.
      if (card->maxCount < 1) {
        count += UNLIMITED_CARD_COUNT;
      } else {
        count += std::max(card->maxCount - OwnedCount(card->cardID), 0);
      }
    }
  }
  // The sum runs in 64 bits and stops at the 32-bit maximum instead of wrapping.
  return static_cast<int32_t>(std::min<int64_t>(count, INT32_MAX));
}

// Only a slot that stayed empty is logged, as an error; successful slots leave no trace.
void ArkGachaService::LogSlotResult(int32_t slotNumber, const std::string&, const Slot& result) {
  if (!result) RLog::LogError("[ArkGachaService] 슬롯 #" + std::to_string(slotNumber) + " - 결과 생성 완전 실패!");
}

}  // namespace game
