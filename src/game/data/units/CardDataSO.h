#pragma once
// The card tables. CardData (server table "CardData", shipped as the data assets
// "ScriptableObjects/CardData"): the text row `CardBalanceData` in `CardBalanceDataWrapper`, and
// the runtime record `CardDataSO`, which is also the asset form. CardDataSOConverter turns a row
// into a record: effect names are matched in their exact case (or taken as a decimal code); a name
// that matches nothing is logged and dropped together with the number at its position, so codes
// and numbers stay paired; the parent ids are copied as they are.
//
// Beside it the settings that steer the offer: elite and boss rewards
// ("ScriptableObjects/EliteRewardData"), unit priorities ("ScriptableObjects/UnitPriority"),
// per-stage unit weights ("ScriptableObjects/UnitWeightSetting", keyed by stageID, last wins),
// the recommended-card configuration (one asset "Configs/RecommendedCardConfig") and the lucky-card
// chances.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/util/Json.h"
#include "game/battle/cards/ECardEffectType.h"
#include "game/battle/cards/ECardType.h"
#include "game/battle/heroes/kit/EUnitRankType.h"
#include "game/battle/heroes/kit/EUnitType.h"

namespace game {

struct CardBalanceData {
  int32_t cardID = 0;
  std::string cardName;
  std::string cardDescription;
  int32_t cardType = 0;
  int32_t targetUnit = 0;
  std::vector<std::string> effectTypes;  // ECardEffectType member names, exact case
  std::vector<float> effectValues;
  int32_t weight = 0;
  int32_t maxCount = 0;
  int32_t cardRank = 0;
  int32_t unitLevelLimit = 0;
  int32_t combineCondition = 0;
  std::vector<int32_t> parentCardIDs;
  VORDAN_JSON_FIELDS(CardBalanceData, cardID, cardName, cardDescription, cardType, targetUnit, effectTypes,
                     effectValues, weight, maxCount, cardRank, unitLevelLimit, combineCondition, parentCardIDs)
};

struct CardBalanceDataWrapper {
  std::vector<CardBalanceData> datas;
  VORDAN_JSON_FIELDS(CardBalanceDataWrapper, datas)
};

struct CardData {
  int32_t cardID = 0;
  std::string cardName;         // text key
  std::string cardDescription;  // text key
  ECardType cardType = ECardType::Spawn;
  EUnitType targetUnit = EUnitType::Marine;  // the hero the card acts on
  std::vector<ECardEffectType> effectTypes;
  std::vector<float> effectValues;  // paired with effectTypes by position
  int32_t weight = 0;               // draw weight
  int32_t maxCount = 0;             // 0 or less: no limit
  int32_t cardRank = 0;             // in-battle rank the hero needs
  int32_t unitLevelLimit = 0;       // out-of-battle level the hero needs
  EUnitRankType combineCondition = EUnitRankType::None;
  std::vector<int32_t> parentCardIDs;  // one of them must have been taken first
  VORDAN_JSON_FIELDS(CardData, cardID, cardName, cardDescription, cardType, targetUnit, effectTypes, effectValues,
                     weight, maxCount, cardRank, unitLevelLimit, combineCondition, parentCardIDs)
};

struct CardDataSO final : engine::DataAsset, CardData {
  static constexpr const char* FOLDER = "ScriptableObjects/CardData";
  static void RegisterAssetLoader();
};

class CardDataSOConverter {
 public:
  // A new record for the row; null for no row.
  static std::shared_ptr<CardDataSO> ConvertToCardDataSO(const CardBalanceData* row);
  // The effect codes of a row's names, in order: an exact member name or a decimal code.
  static std::vector<ECardEffectType> ConvertEffectTypes(const std::vector<std::string>& names);
};

struct EliteRewardData {
  int32_t settingID = 0;
  std::string settingName;
  std::string settingDescription;
  float bonusSelectionChance = 0.0f;
  float allCardsChance = 0.0f;  // compared with a random draw
  int32_t adSelectionPerStage = 0;
  int32_t cardChoiceCount = 0;
  int32_t minLevel = 0;  // player levels the setting applies to, inclusive
  int32_t maxLevel = 0;
  bool isActive = false;
  VORDAN_JSON_FIELDS(EliteRewardData, settingID, settingName, settingDescription, bonusSelectionChance, allCardsChance,
                     adSelectionPerStage, cardChoiceCount, minLevel, maxLevel, isActive)
};

struct EliteRewardDataSO final : engine::DataAsset, EliteRewardData {
  static constexpr const char* FOLDER = "ScriptableObjects/EliteRewardData";
  static constexpr int32_t DEFAULT_CARD_CHOICE_COUNT = 5;  // when no setting applies
  static void RegisterAssetLoader();
};

struct UnitPriorityData {
  int32_t unitId = 0;
  int32_t priority = 0;
  VORDAN_JSON_FIELDS(UnitPriorityData, unitId, priority)
};

struct UnitPrioritySO final : engine::DataAsset, UnitPriorityData {
  static constexpr const char* FOLDER = "ScriptableObjects/UnitPriority";
  static void RegisterAssetLoader();
};

struct UnitWeightSettingData {
  int32_t stageID = 0;
  float marine = 0.0f;
  float turret = 0.0f;
  float archon = 0.0f;
  float drFrost = 0.0f;
  float marauder = 0.0f;
  float templer = 0.0f;
  float dragoon = 0.0f;
  float vessel = 0.0f;
  float carrier = 0.0f;
  float ninja = 0.0f;
  float thor = 0.0f;
  float airMan = 0.0f;
  VORDAN_JSON_FIELDS(UnitWeightSettingData, stageID, marine, turret, archon, drFrost, marauder, templer, dragoon,
                     vessel, carrier, ninja, thor, airMan)
};

struct UnitWeightSettingSO final : engine::DataAsset, UnitWeightSettingData {
  static constexpr const char* FOLDER = "ScriptableObjects/UnitWeightSetting";
  static void RegisterAssetLoader();
};

struct CardPriorityOverride {
  int32_t cardID = 0;
  int32_t priorityBonus = 0;
  VORDAN_JSON_FIELDS(CardPriorityOverride, cardID, priorityBonus)
};

struct RecommendedCardConfigData {
  int32_t _minStageId = 2001;
  int32_t _maxStageId = 2005;
  std::vector<ECardType> _cardTypePriorityOrder{ECardType::Combo, ECardType::Promotion, ECardType::Chain,
                                                ECardType::Common};
  std::vector<CardPriorityOverride> _cardPriorityOverrides;
  VORDAN_JSON_FIELDS(RecommendedCardConfigData, _minStageId, _maxStageId, _cardTypePriorityOrder,
                     _cardPriorityOverrides)
};

class RecommendedCardConfigSO final : public engine::DataAsset, public RecommendedCardConfigData {
 public:
  static constexpr const char* PATH = "Configs/RecommendedCardConfig";
  static void RegisterAssetLoader();

  int32_t MinStageId() const { return _minStageId; }
  int32_t MaxStageId() const { return _maxStageId; }
  const std::vector<ECardType>& CardTypePriorityOrder() const { return _cardTypePriorityOrder; }

  // The list's length minus the type's position (the first type ranks highest); 0 when absent.
  int32_t GetCardTypePriority(ECardType cardType) const;
  // The bonus of the first override of the card, else 0.
  int32_t GetCardPriorityBonus(int32_t cardID) const;
  // The card service's fixed ranking when no configuration asset exists: Spawn 5, Common 1,
  // Chain 2, Promotion 3, Combo 4, anything else 999.
  static int32_t FallbackCardTypePriority(ECardType cardType);
};

struct ChanceEntry {
  int32_t selectCount = 0;
  int32_t acquireChance = 0;  // percent
  VORDAN_JSON_FIELDS(ChanceEntry, selectCount, acquireChance)
};

struct LuckyCardChanceData {
  std::vector<ChanceEntry> _chanceEntries{{1, 100}, {2, 55}, {3, 40}, {4, 35}, {5, 30}};
  VORDAN_JSON_FIELDS(LuckyCardChanceData, _chanceEntries)
};

// No reader loads this asset: the chances in play are the balance constants with the same numbers.
class LuckyCardChanceDataSO final : public engine::DataAsset, public LuckyCardChanceData {
 public:
  static constexpr int32_t DEFAULT_CHANCE = 30;
  static void RegisterAssetLoader();

  const std::vector<ChanceEntry>& ChanceEntries() const { return _chanceEntries; }
  int32_t GetChanceByCount(int32_t selectCount) const;  // first entry of the count, else 30
  std::map<int32_t, int32_t> GetAllChances() const;     // a later entry of a count replaces an earlier
};

}  // namespace game
