#pragma once
// The Ark gacha: prices and draws the normal gacha (index 1: Ark gold or a rare key) and the
// special gacha (index 2: Ark gems or an epic key), and grants the result the player takes.
//
//  - Price: a key costs 1; gold and gems cost the price row's cost plus its increase per paid
//    draw of the season (rows 2 and 4; 1000 and 100 without them); the special gem price is held
//    at the cap of the cost-cap modules. Only gold and gem draws count.
//  - Draw: three slots plus the extra-slot modules (at most five). Each slot rolls a category by
//    the configuration's weights among the categories that still have an eligible item (cards by
//    type, modules) and never repeats an item of the same draw while another is left; when none
//    is left the fallback repeats one and marks it acquired. A slot with nothing at all stays
//    empty and is logged.
//  - Eligibility: no spawn card, no card 201114, no card whose effect values are all 0, none at
//    its owned maximum, none of a banned hero (its target, its combine condition or a parent's
//    target); no banned or owned module.
// Main thread only; the randomness is the seeded source when one is given.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "game/battle/cards/ECardType.h"
#include "game/battle/heroes/kit/EUnitRankType.h"
#include "game/battle/heroes/kit/EUnitType.h"
#include "game/data/modes/ArkTableRecords.h"
#include "game/data/units/CardDataSO.h"
#include "game/meta/currency/ECurrencyType.h"
#include "game/modes/ark/ArkServiceLinks.h"

namespace engine {
class Random;
}

namespace game {

class ArkCurrencyService;
class ArkDataService;
class CardManager;

// One slot of a draw: a card or a module. IsAquired marks a repeat within the same draw (only the
// fallback makes one).
struct ArkGachaResult {
  bool IsCard = false;
  std::shared_ptr<CardDataSO> CardData;
  std::shared_ptr<ArkModuleDataSO> ModuleData;
  bool IsAquired = false;
};

class ArkGachaService {
 public:
  static constexpr int32_t NORMAL_GACHA = 1;
  static constexpr int32_t SPECIAL_GACHA = 2;
  static constexpr int32_t NORMAL_PRICE_ROW = 2;
  static constexpr int32_t SPECIAL_PRICE_ROW = 4;
  static constexpr int32_t NORMAL_DEFAULT_PRICE = 1000;
  static constexpr int32_t SPECIAL_DEFAULT_PRICE = 100;
  static constexpr int32_t BASE_SLOTS = 3;
  static constexpr int32_t MAX_SLOTS = 5;
  static constexpr int32_t EXCLUDED_CARD_ID = 201114;
  static constexpr int32_t UNLIMITED_CARD_COUNT = 9999;
  static constexpr float GOLD_BONUS_TOAST_SECONDS = 0.1f;

  using IdSet = std::set<int32_t>;
  using Slot = std::optional<ArkGachaResult>;
  using Draw = std::vector<Slot>;

  // What the service asks of the rest of the game; an empty callable takes the default named.
  struct Links {
    ArkSaveGetter getSaveData;
    ArkSaveRequest save;
    ArkDataService* dataService = nullptr;
    ArkCurrencyService* currencyService = nullptr;
    std::function<bool(ECurrencyType, int32_t)> spendCurrency;  // default: the currency service's
    std::function<void(ECurrencyType, int32_t)> addCurrency;    // default: the currency service's
    std::function<CardManager*()> getCardManager;               // default: the card manager found
    std::function<void(int32_t)> addModule;                     // default: nothing
    std::function<bool(EUnitType)> isUnitBanned;                // default: false
    std::function<bool(int32_t)> isModuleBanned;                // default: false
    std::function<bool(int32_t)> isModuleOwned;                 // default: false
    std::function<int32_t()> getSpecialGachaCostCap;            // default: 0
    std::function<int32_t()> getGachaGoldBonus;                 // default: 0
    std::function<int32_t()> getGachaExtraSlotCount;            // default: 0
    std::function<int32_t(int32_t)> getCardOwnedCount;          // default: the record's count
  };

  explicit ArkGachaService(Links links);

  // The random source of the draws (null: the shared one).
  void UseRandom(engine::Random* random) { _random = random; }

  // Pays (unless a free refresh) and draws; none when the payment failed.
  std::optional<Draw> ArkGacha(int32_t gachaIndex, ECurrencyType currencyType, bool isFreeRefresh);
  int32_t GetGachaCost(int32_t gachaIndex, ECurrencyType currencyType) const;
  void IncrementGachaRefreshCount(int32_t gachaIndex);

  Slot GenerateRandomGachaResult(const ArkGachaConfigDataSO& config, CardManager* cardManager, int32_t slotNumber,
                                 const IdSet& excludeCardIds, const IdSet& excludeModuleIds);
  Slot CreateCardResult(ECardType type, CardManager* cardManager, const IdSet& excludeCardIds, bool allowDuplicate);
  Slot CreateModuleResult(CardManager* cardManager, const IdSet& excludeModuleIds, const IdSet& excludeCardIds,
                          bool allowDuplicate);
  Slot GenerateDuplicateFallback(CardManager* cardManager, int32_t slotNumber, const IdSet& excludeCardIds,
                                 const IdSet& excludeModuleIds);

  bool IsCardTypeAvailable(ECardType type, CardManager* cardManager, const IdSet& excludeCardIds) const;
  bool IsModuleAvailable(const IdSet& excludeModuleIds) const;
  bool IsCardAllowedForArkGacha(const CardDataSO* card, CardManager* cardManager) const;
  static bool IsCardEffectZero(const CardDataSO* card);
  static bool TryParseCombineConditionUnit(EUnitRankType condition, EUnitType& unit);

  // Grants a taken result: the card (below its maximum) or the module, and the gold bonus.
  void AcquireGachaResult(const ArkGachaResult& result);
  bool HasAvailableGachaItems();
  int32_t CountAvailableGachaItems() const;

  // The configuration of a gacha index that has no row: appended to the data service's list.
  std::shared_ptr<ArkGachaConfigDataSO> CreateDefaultGachaConfig(int32_t gachaIndex);
  static void LogSlotResult(int32_t slotNumber, const std::string& selectedType, const Slot& result);

 private:
  std::shared_ptr<ArkGachaConfigDataSO> FindConfig(int32_t gachaIndex);
  // The modules a draw may still give: id and weight above 0, neither banned nor owned.
  std::vector<std::shared_ptr<ArkModuleDataSO>> DrawableModules() const;
  int32_t OwnedCount(int32_t cardId) const;
  CardManager* Cards() const;
  int32_t RandomBelow(int32_t bound);

  Links _links;
  engine::Random* _random = nullptr;
};

}  // namespace game
