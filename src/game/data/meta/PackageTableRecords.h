#pragma once
// The offer-package, battle-pass, membership, chip-gacha and free-reward tables: the limited,
// equipment and gem packages, the battle-pass level rows, the pass schedule and product list, the
// memberships with their perks, the chip gacha configuration and the free-reward catalogue
// ("ScriptableObjects/FreeRewardData/FreeRewardSO"). Readers belong to the package, gacha,
// membership, free-reward and pass managers; this file holds the records and their queries.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/util/Enum.h"
#include "engine/util/Json.h"
#include "game/meta/currency/ECurrencyType.h"
#include "game/meta/packages/EFreeRewardId.h"
#include "game/meta/gacha/EGachaType.h"
#include "game/meta/equipment/EquipmentRarity.h"
#include "game/meta/equipment/EquipmentTier.h"
#include "game/meta/equipment/EquipmentType.h"

namespace game {

#define ELIMITED_PACKAGE_UNLOCK_TYPE_MEMBERS(X) \
  X(None, 0) \
  X(StageFailCount, 1) \
  X(StageClear, 2) \
  X(PlayerLevel, 3) \
  X(FirstPurchase, 4) \
  X(ContentUnlock, 5)
VORDAN_ENUM(ELimitedPackageUnlockType, int32_t, ELIMITED_PACKAGE_UNLOCK_TYPE_MEMBERS)

#define EFREE_REWARD_RULE_MEMBERS(X) \
  X(DailyReset, 0) \
  X(PermanentOneTime, 1)
VORDAN_ENUM(EFreeRewardRule, int32_t, EFREE_REWARD_RULE_MEMBERS)

// One reward row of a limited package ("JsonFiles/LimitedPackage"); the rows of one product id
// together make the package.
struct LimitedPackageData {
  int32_t index = 0;
  std::string productId;
  int32_t currencyType = -1;  // ECurrencyType, -1 for none
  int32_t amount = 0;
  int32_t chipId = 0;  // a chip reward when above 0
  int32_t unlockType = 0;
  int32_t unlockStage = 0;  // 0 or less: none
  int32_t unlockConditionValue = 0;
  int32_t availableDurationHours = 0;
  VORDAN_JSON_FIELDS(LimitedPackageData, index, productId, currencyType, amount, chipId, unlockType, unlockStage,
                     unlockConditionValue, availableDurationHours)
};

class LimitedPackageDataExtensions {
 public:
  static ELimitedPackageUnlockType GetUnlockType(const LimitedPackageData& row);  // None when undefined
  static bool IsChipReward(const LimitedPackageData& row) { return row.chipId > 0; }
  static bool IsCurrencyReward(const LimitedPackageData& row) {
    return row.chipId <= 0 && row.currencyType != -1 && row.amount > 0;
  }
};

// One package of "JsonFiles/EquipmentPackage"; the three equipment lists describe one piece each
// by position.
struct EquipmentPackageData {
  int32_t index = 0;
  std::string productId;
  std::string productName;
  std::string productDesc;
  std::vector<EquipmentType> equipmentTypes;  // names in the text
  std::vector<EquipmentRarity> equipmentRaritys;
  std::vector<EquipmentTier> equipmentTiers;
  ECurrencyType currencyType = ECurrencyType::None;
  int32_t amount = 0;
  std::string prevProductID;  // empty or the row's own id: none
  int32_t requiredStageId = 0;
  EquipmentRarity rarityRestriction = EquipmentRarity::Common;
  EquipmentTier tierRestriction = EquipmentTier::Tier0;
  int32_t countRestriction = 0;
  int32_t activeHours = 0;
  int32_t cooldownHours = 0;
  int32_t purchaseLimit = 0;
  int32_t labelValue = 0;
  VORDAN_JSON_FIELDS(EquipmentPackageData, index, productId, productName, productDesc, equipmentTypes,
                     equipmentRaritys, equipmentTiers, currencyType, amount, prevProductID, requiredStageId,
                     rarityRestriction, tierRestriction, countRestriction, activeHours, cooldownHours, purchaseLimit,
                     labelValue)
};

struct GemPackageData {
  int32_t index = 0;
  std::string productId;
  std::string productName;
  std::string productDesc;
  ECurrencyType currencyType = ECurrencyType::None;
  int32_t amount = 0;
  int32_t activeHours = 0;
  int32_t cooldownHours = 0;
  float respawnChance = 0.0f;
  int32_t purchaseLimit = 0;
  VORDAN_JSON_FIELDS(GemPackageData, index, productId, productName, productDesc, currencyType, amount, activeHours,
                     cooldownHours, respawnChance, purchaseLimit)
};

struct GemPackageSO final : engine::DataAsset, GemPackageData {
  static constexpr const char* FOLDER = "ScriptableObjects/GemPackage";
  static void RegisterAssetLoader();
};

// A level row of the daily, skin (and minion) passes: three tracks' rewards and the level's XP.
struct BattlePassLevelData {
  int32_t level = 0;
  ECurrencyType firstRewardType = ECurrencyType::None;
  int32_t firstRewardValue = 0;
  ECurrencyType secondRewardType = ECurrencyType::None;
  int32_t secondRewardValue = 0;
  ECurrencyType thirdRewardType = ECurrencyType::None;
  int32_t thirdRewardValue = 0;
  int32_t battlePassLevelXP = 0;
  VORDAN_JSON_FIELDS(BattlePassLevelData, level, firstRewardType, firstRewardValue, secondRewardType,
                     secondRewardValue, thirdRewardType, thirdRewardValue, battlePassLevelXP)
};

struct DailyBattlePassSO final : engine::DataAsset, BattlePassLevelData {
  static constexpr const char* FOLDER = "ScriptableObjects/DailyBattlePass";
  static constexpr const char* TEXT_PATH = "JsonFiles/DailyBattlePass";
  static void RegisterAssetLoader();
};

struct SkinBattlePassSO final : engine::DataAsset, BattlePassLevelData {
  static constexpr const char* TEXT_PATH = "JsonFiles/SkinBattlePass";
};

struct LevelBattlePassData {
  int32_t level = 0;
  ECurrencyType firstRewardType = ECurrencyType::None;
  int32_t firstRewardValue = 0;
  std::vector<ECurrencyType> secondRewardType;  // currency names in the text
  std::vector<int32_t> secondRewardValue;
  int32_t battlePassLevelXP = 0;
  int32_t internalLevel = 0;
  VORDAN_JSON_FIELDS(LevelBattlePassData, level, firstRewardType, firstRewardValue, secondRewardType,
                     secondRewardValue, battlePassLevelXP, internalLevel)
};

struct LevelBattlePassSO final : engine::DataAsset, LevelBattlePassData {
  static constexpr const char* FOLDER = "ScriptableObjects/LevelBattlePass";
  static constexpr const char* TEXT_PATH = "JsonFiles/LevelBattlePass";
  static void RegisterAssetLoader();
};

struct BattlePassScheduleData {
  int32_t index = 0;
  std::string passID;  // "LevelBattlePass", "DailyBattlePass", ...
  int32_t cycleDay = 0;  // below 1: a season without end
  VORDAN_JSON_FIELDS(BattlePassScheduleData, index, passID, cycleDay)
};

struct PassIDListData {
  int32_t index = 0;
  std::string productId;
  VORDAN_JSON_FIELDS(PassIDListData, index, productId)
};

struct MembershipData {
  int32_t index = 0;
  std::string productId;
  std::string discountProductId;  // empty when there is none
  int32_t linkedLifeTimeIndex = 0;
  int32_t linkedTimeLimitedIndex = 0;
  int32_t durationDays = 0;  // above 36499: permanent
  std::string productName;
  int32_t staminaLimitIncreaseFixed = 0;
  bool unlimitedQuickPatrol = false;
  int32_t patrolRewardIncreaseRate = 0;
  int32_t patrolMaxRewardTimeIncrease = 0;
  bool unlockSpeed = false;
  bool removeAds = false;
  ECurrencyType currencyType1 = ECurrencyType::None;
  int32_t currencyAmount1 = 0;
  ECurrencyType currencyType2 = ECurrencyType::None;
  int32_t currencyAmount2 = 0;
  ECurrencyType currencyType3 = ECurrencyType::None;
  int32_t currencyAmount3 = 0;
  ECurrencyType currencyType4 = ECurrencyType::None;
  int32_t currencyAmount4 = 0;
  VORDAN_JSON_FIELDS(MembershipData, index, productId, discountProductId, linkedLifeTimeIndex, linkedTimeLimitedIndex,
                     durationDays, productName, staminaLimitIncreaseFixed, unlimitedQuickPatrol,
                     patrolRewardIncreaseRate, patrolMaxRewardTimeIncrease, unlockSpeed, removeAds, currencyType1,
                     currencyAmount1, currencyType2, currencyAmount2, currencyType3, currencyAmount3, currencyType4,
                     currencyAmount4)
};

struct MembershipDataSO final : engine::DataAsset, MembershipData {
  static constexpr const char* FOLDER = "ScriptableObjects/MembershipData";
  static constexpr int32_t PERMANENT_AFTER_DAYS = 36499;
  static void RegisterAssetLoader();
};

// Queries over membership records (null: no record).
class MembershipDataSOParser {
 public:
  static bool IsPermanent(const MembershipData* membership);
  static bool HasTripleSpeedUnlock(const MembershipData* membership);
  static int32_t GetLinkedTimeLimitedIndex(const MembershipData* membership);
  static std::string GetDiscountProductId(const MembershipData* membership);
  static bool HasDiscountProduct(const MembershipData* membership) { return !GetDiscountProductId(membership).empty(); }
};

struct GachaConfigData {
  EGachaType gachaType = EGachaType::Rare;
  std::string gachaTypeName;
  int32_t commonWeight = 0;
  int32_t uncommonWeight = 0;
  int32_t rareWeight = 0;
  int32_t epicWeight = 0;
  int32_t legendaryWeight = 0;
  int32_t mythicWeight = 0;
  int32_t specialWeight = 0;
  ECurrencyType currencyType = ECurrencyType::None;  // cost currency
  int32_t cost = 0;
  VORDAN_JSON_FIELDS(GachaConfigData, gachaType, gachaTypeName, commonWeight, uncommonWeight, rareWeight, epicWeight,
                     legendaryWeight, mythicWeight, specialWeight, currencyType, cost)
};

struct GachaConfigDataSO final : engine::DataAsset, GachaConfigData {
  static constexpr const char* FOLDER = "ScriptableObjects/GachaConfigData";
  static void RegisterAssetLoader();
};

struct FreeRewardGrant {
  ECurrencyType currencyType = ECurrencyType::Gem;
  int32_t amount = 0;
  VORDAN_JSON_FIELDS(FreeRewardGrant, currencyType, amount)
};

struct FreeRewardDefinition {
  EFreeRewardId rewardId = EFreeRewardId::None;
  std::string legacyId;  // an older text id it may also be found by
  std::string displayName;
  EFreeRewardRule rule = EFreeRewardRule::PermanentOneTime;
  std::vector<FreeRewardGrant> grants;  // granted together
  std::string icon;                     // sprite path
  VORDAN_JSON_FIELDS(FreeRewardDefinition, rewardId, legacyId, displayName, rule, grants, icon)
};

struct FreeRewardData {
  std::vector<FreeRewardDefinition> rewards;
  VORDAN_JSON_FIELDS(FreeRewardData, rewards)
};

class FreeRewardSO final : public engine::DataAsset, public FreeRewardData {
 public:
  static constexpr const char* PATH = "ScriptableObjects/FreeRewardData/FreeRewardSO";
  static void RegisterAssetLoader();

  // The first definition of the id; none for None or an empty catalogue.
  const FreeRewardDefinition* GetById(EFreeRewardId rewardId) const;
  // By the shared text id of free rewards, else by a definition's legacyId (exact).
  const FreeRewardDefinition* GetById(std::string_view textId) const;
};

}  // namespace game
