#pragma once
// The guild's row tables (contribution rewards, the discount offer, flags, gifts and gift seasons,
// levels and their effects, quests and the quest track, raid rewards and seasons, the shop and its
// groups), the guild catalogue's keyed form of a table, and the gift sprite configuration
// ("CustomSO/Guild/ClanGiftIconConfig"). `flagPath` and the sprite fields are asset paths that are
// only carried here: whoever loads one goes through the asset path guard.

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/util/Json.h"
#include "game/meta/currency/EAcquisitionRouteType.h"
#include "game/meta/currency/ECurrencyType.h"
#include "game/meta/relics/ERelicGrade.h"
#include "game/meta/shops/EShopCycleType.h"
#include "game/progress/quests/EDailyQuestCondition.h"
#include "game/social/guild/core/EGuildLevelEffect.h"

namespace game {

struct ClanContributionDataData {
  int32_t contributionID = 0;
  ECurrencyType rewardType = ECurrencyType::Gold;
  ECurrencyType rewardType2 = ECurrencyType::Gold;
  int32_t rewardAmount = 0;
  int32_t rewardAmount2 = 0;
  VORDAN_JSON_FIELDS(ClanContributionDataData, contributionID, rewardType, rewardType2, rewardAmount, rewardAmount2)
};

struct ClanDiscountDataJsonData {
  int32_t index = 0;
  std::vector<std::string> rewardTypes;  // currency names
  std::vector<int32_t> rewardCounts;
  int32_t touchRewardType = 0;
  int32_t touchRewardAmount = 0;
  int32_t targetGemPrice = 0;
  int32_t minDiscountRate = 0;
  int32_t maxDiscountRate = 0;
  int32_t target = 0;
  VORDAN_JSON_FIELDS(ClanDiscountDataJsonData, index, rewardTypes, rewardCounts, touchRewardType, touchRewardAmount,
                     targetGemPrice, minDiscountRate, maxDiscountRate, target)
};

struct ClanDiscountDataData {
  int32_t index = 0;
  std::vector<ECurrencyType> rewardTypes;  // -1 where a name matched no currency
  std::vector<int32_t> rewardCounts;       // paired by position
  ECurrencyType touchRewardType = ECurrencyType::Gold;
  int32_t touchRewardAmount = 0;
  int32_t targetGemPrice = 0;
  int32_t minDiscountRate = 0;
  int32_t maxDiscountRate = 0;
  int32_t target = 0;
  VORDAN_JSON_FIELDS(ClanDiscountDataData, index, rewardTypes, rewardCounts, touchRewardType, touchRewardAmount,
                     targetGemPrice, minDiscountRate, maxDiscountRate, target)
};

struct ClanFlagDataData {
  int32_t index = 0;
  std::string flagPath;
  VORDAN_JSON_FIELDS(ClanFlagDataData, index, flagPath)
};

struct ClanGiftDataData {
  int32_t index = 0;
  ECurrencyType currencyType = ECurrencyType::Gold;  // what the gift is bought with
  ERelicGrade grade = ERelicGrade::Epic;
  ECurrencyType rewardType = ECurrencyType::Gold;
  int32_t amount = 0;
  int32_t amountCount = 0;
  VORDAN_JSON_FIELDS(ClanGiftDataData, index, currencyType, grade, rewardType, amount, amountCount)
};

struct ClanGiftSeasonDataData {
  int32_t index = 0;
  int64_t startTimestamp = 0;  // Unix seconds
  int64_t endTimestamp = 0;
  VORDAN_JSON_FIELDS(ClanGiftSeasonDataData, index, startTimestamp, endTimestamp)

  // Running at `nowUnix`: a start of at least 1, an end above 0, start <= now < end.
  bool IsActive(int64_t nowUnix) const {
    return startTimestamp >= 1 && endTimestamp > 0 && startTimestamp <= nowUnix && nowUnix < endTimestamp;
  }
};

struct ClanLevelDataData {
  int32_t clanLevel = 0;
  int32_t requiredExp = 0;
  std::string clanLevelDesc;
  float arg1 = 0.0f;
  std::string clanLevelDesc2;
  float arg2 = 0.0f;
  std::string clanLevelDesc3;
  float arg3 = 0.0f;
  std::string clanLevelDesc4;
  float arg4 = 0.0f;
  VORDAN_JSON_FIELDS(ClanLevelDataData, clanLevel, requiredExp, clanLevelDesc, arg1, clanLevelDesc2, arg2,
                     clanLevelDesc3, arg3, clanLevelDesc4, arg4)
};

struct ClanQuestDataData {
  int32_t questID = 0;
  std::string questDescription;
  EDailyQuestCondition questCondition = EDailyQuestCondition::None;
  int32_t targetValue = 0;
  ECurrencyType rewardType = ECurrencyType::Gold;
  ECurrencyType rewardType2 = ECurrencyType::Gold;
  int32_t rewardAmount = 0;
  int32_t rewardAmount2 = 0;
  int32_t contributionExp = 0;
  bool isActive = false;
  EAcquisitionRouteType acquisitionRouteTypes = EAcquisitionRouteType::Normal;
  VORDAN_JSON_FIELDS(ClanQuestDataData, questID, questDescription, questCondition, targetValue, rewardType,
                     rewardType2, rewardAmount, rewardAmount2, contributionExp, isActive, acquisitionRouteTypes)
};

struct ClanQuestProgressDataData {
  int32_t index = 0;
  int32_t requiredTickets = 0;
  ECurrencyType rewardType = ECurrencyType::Gold;
  int32_t rewardAmount = 0;
  ECurrencyType rewardType2 = ECurrencyType::Gold;
  int32_t rewardAmount2 = 0;
  VORDAN_JSON_FIELDS(ClanQuestProgressDataData, index, requiredTickets, rewardType, rewardAmount, rewardType2,
                     rewardAmount2)
};

// Raid rewards by daily damage: the guild's (member rewards) or the player's own (personal).
struct ClanRaidRewardRow {
  int32_t id = 0;
  int64_t minDamage = 0;
  ECurrencyType rewardType = ECurrencyType::Gold;
  int32_t rewardAmount = 0;
  VORDAN_JSON_FIELDS(ClanRaidRewardRow, id, minDamage, rewardType, rewardAmount)
};
using ClanRaidMemberRewardData = ClanRaidRewardRow;
using ClanRaidPersonalRewardData = ClanRaidRewardRow;

struct ClanRaidSeasonDataData {
  int32_t seasonID = 0;
  VORDAN_JSON_FIELDS(ClanRaidSeasonDataData, seasonID)
};

struct ClanShopDataData {
  int32_t itemID = 0;
  int32_t order = 0;
  int32_t groupId = 0;
  ECurrencyType rewardCurrencyType = ECurrencyType::Gold;
  int32_t rewardAmount = 0;
  ECurrencyType costType = ECurrencyType::Gold;
  int32_t costAmount = 0;
  int32_t purchaseLimit = 0;
  int32_t reqLevel = 0;
  EShopCycleType shopCycleType = EShopCycleType::Daily;
  int32_t reqClanLevel = 0;
  VORDAN_JSON_FIELDS(ClanShopDataData, itemID, order, groupId, rewardCurrencyType, rewardAmount, costType, costAmount,
                     purchaseLimit, reqLevel, shopCycleType, reqClanLevel)
};

struct ClanShopGroupDataData {
  int32_t groupId = 0;
  VORDAN_JSON_FIELDS(ClanShopGroupDataData, groupId)
};

class GuildTableRules {
 public:
  // Currency names matched ignoring case, -1 in place of a name of no currency; touchRewardType
  // outside the currencies becomes -1 (logged).
  static ClanDiscountDataData FromJson(const ClanDiscountDataJsonData& row);
  static std::vector<ClanDiscountDataData> FromJsonList(const std::vector<ClanDiscountDataJsonData>& rows);

  // The effect of an effect key ("ClanLevelEffect_EXP", "_MEMBER", "_CONTRIBUTION", "_FINAL_ATK");
  // None for an empty or unknown key.
  static EGuildLevelEffect ParseLevelEffect(std::string_view key);
  // The level's five effect slots (indexed by EGuildLevelEffect): each description's effect takes
  // the argument after it; slots of no effect stay 0.
  static std::array<float, 5> LevelEffects(const ClanLevelDataData& row);
};

// ---- gift sprites

struct GradeEntry {
  ERelicGrade grade = ERelicGrade::Epic;
  std::string closedSprite;
  std::string sentSprite;
  std::string effectBoxBottomSprite;
  std::string effectBoxTopSprite;
  std::string effectLockSprite;
  std::string slotBackgroundSprite;
  std::string arrowSprite;
  VORDAN_JSON_FIELDS(GradeEntry, grade, closedSprite, sentSprite, effectBoxBottomSprite, effectBoxTopSprite,
                     effectLockSprite, slotBackgroundSprite, arrowSprite)
};

struct ClanGiftIconConfigData {
  std::vector<std::shared_ptr<GradeEntry>> _grades;  // a null entry is skipped
  VORDAN_JSON_FIELDS(ClanGiftIconConfigData, _grades)
};

class ClanGiftIconConfigSO final : public engine::DataAsset, public ClanGiftIconConfigData {
 public:
  static constexpr const char* PATH = "CustomSO/Guild/ClanGiftIconConfig";
  static void RegisterAssetLoader();

  const std::vector<std::shared_ptr<GradeEntry>>& Grades() const { return _grades; }
  // The first entry of that grade, or null.
  const GradeEntry* GetEntry(ERelicGrade grade) const;
  const std::string* GetClosedSprite(ERelicGrade grade) const;
  const std::string* GetSentSprite(ERelicGrade grade) const;
};

}  // namespace game
