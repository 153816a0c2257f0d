#pragma once
// The tables that hang off stage progress beside the stage and wave tables: the difficulty relief
// after repeated failures ("DynamicBalancingData", text), the difficulty labels, the account
// levels ("ScriptableObjects/PlayerLevelData"), the content-preview rewards
// ("ScriptableObjects/ContentsContinueData") and the clear-guide asset; with the rules the stage
// flow reads from them (relief factor, level reward of the in-battle level, built-in stage merge).
// `iconPath` is a resource path, loaded through the asset database, which refuses a path that
// could leave the assets root.

#include <climits>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/util/Enum.h"
#include "engine/util/Json.h"
#include "game/data/stage/StageDataSO.h"
#include "game/data/stage/StageExtraRewardDataSO.h"
#include "game/meta/currency/EAcquisitionRouteType.h"
#include "game/meta/currency/ECurrencyType.h"

namespace game {

struct DynamicBalancingDataData {
  int32_t index = 0;
  int32_t stageID = 0;
  float tryValue1 = 0.0f;
  float tryValue2 = 0.0f;
  float tryValue3 = 0.0f;
  float tryValue4 = 0.0f;
  float tryValue5 = 0.0f;
  float tryValue6 = 0.0f;
  float tryValue7 = 0.0f;
  float tryValue8 = 0.0f;
  float tryValue9 = 0.0f;
  float tryValue10 = 0.0f;
  VORDAN_JSON_FIELDS(DynamicBalancingDataData, index, stageID, tryValue1, tryValue2, tryValue3, tryValue4, tryValue5,
                     tryValue6, tryValue7, tryValue8, tryValue9, tryValue10)

  // tryValue<n> for n in 1..10 (0 outside).
  float TryValue(int32_t n) const;
  // The enemy health factor of an attempt (1-based; attempts above 9 read tryValue10). A value of
  // 0 or less is replaced by the highest-numbered positive value, and by 1 when none is positive.
  float GetHealthFactor(int32_t attempt) const;
  // The positive value of the highest-numbered try field (tryValue10 down to tryValue1), else 1.
  float HighestPositiveTryValue() const;
  // Whether the relief applies: a normal stage (2001..2999) that is the highest unlocked one.
  static bool AppliesTo(int32_t stageID, bool isHighestUnlockedNormalStage);
};

struct DynamicBalancingDataListWrapper {
  std::vector<DynamicBalancingDataData> datas;
  VORDAN_JSON_FIELDS(DynamicBalancingDataListWrapper, datas)
};

// The data-asset form of the same row; no reader loads it.
struct DynamicBalancingDataSO final : engine::DataAsset, DynamicBalancingDataData {
  static void RegisterAssetLoader();
};

#define ECATEGORY_TYPE_MEMBERS(X) \
  X(None, 0) \
  X(Soft, 1) \
  X(Middle, 2) \
  X(Hard, 3) \
  X(HardD3, 4) \
  X(MiddleD3, 5) \
  X(SoftD3, 6) \
  X(NoneD3, 7)
VORDAN_ENUM(ECategoryType, int32_t, ECATEGORY_TYPE_MEMBERS)

struct StageCategoryData {
  int32_t index = 0;
  int32_t stageID = 0;
  ECategoryType categoryType = ECategoryType::None;
  VORDAN_JSON_FIELDS(StageCategoryData, index, stageID, categoryType)
};

// A difficulty label per stage; no reader loads it.
struct StageCategorySO final : engine::DataAsset, StageCategoryData {
  static void RegisterAssetLoader();
};

struct PlayerLevelData {
  int32_t playerLevel = 0;  // key
  int32_t requiredExp = 0;  // experience needed to reach this level from the one below
  int32_t rewardGold = 0;   // granted on reaching the level
  int32_t rewardGem = 0;
  VORDAN_JSON_FIELDS(PlayerLevelData, playerLevel, requiredExp, rewardGold, rewardGem)
};

struct PlayerLevelDataSO final : engine::DataAsset, PlayerLevelData {
  static constexpr const char* FOLDER = "ScriptableObjects/PlayerLevelData";
  // What a level without a row needs.
  static constexpr int32_t MISSING_LEVEL_EXP = INT32_MAX;
  static void RegisterAssetLoader();
};

struct ContentsContinueDataData {
  int32_t index = 0;       // remembered once claimed
  int32_t levelCount = 0;  // player level at which the row can be claimed
  ECurrencyType currencyType = ECurrencyType::None;
  int32_t amount = 0;
  std::string title;
  std::string desc;
  std::string desc2;
  std::string iconPath;
  float iconScale = 0.0f;
  std::vector<::game::EAcquisitionRouteType> EAcquisitionRouteType;  // field name as stored
  VORDAN_JSON_FIELDS(ContentsContinueDataData, index, levelCount, currencyType, amount, title, desc, desc2, iconPath,
                     iconScale, EAcquisitionRouteType)
};

struct ContentsContinueDataSO final : engine::DataAsset, ContentsContinueDataData {
  static constexpr const char* FOLDER = "ScriptableObjects/ContentsContinueData";
  static void RegisterAssetLoader();
};

struct ClearGuideDataRecord {
  std::string CLEARGUIDE_BASE_PATH;
  std::string CLEARLIST_PATH;
  std::string ELITESTAGE_PATH;
  std::string ENHANCE_PATH;
  std::string HERO_UPGRADE_PATH;
  std::string UNIT_UPGRADE_PATH;
  std::string CLEARLIST_TEXT;
  std::string ELITESTAGE_TEXT;
  std::string ENHANCE_TEXT;
  std::string HERO_UPGRADE_TEXT;
  std::string UNIT_UPGRADE_TEXT;
  VORDAN_JSON_FIELDS(ClearGuideDataRecord, CLEARGUIDE_BASE_PATH, CLEARLIST_PATH, ELITESTAGE_PATH, ENHANCE_PATH,
                     HERO_UPGRADE_PATH, UNIT_UPGRADE_PATH, CLEARLIST_TEXT, ELITESTAGE_TEXT, ENHANCE_TEXT,
                     HERO_UPGRADE_TEXT, UNIT_UPGRADE_TEXT)
};

// The one clear-guide asset; the popup builds one box per (path, text) pair.
struct ClearGuideData final : engine::DataAsset, ClearGuideDataRecord {
  static constexpr const char* PATH = "ScriptableObjects/ClearGuideData/ClearGuideData";
  static void RegisterAssetLoader();
};

class StageTableRules {
 public:
  // The amount of an in-battle level: level n reads level<n-1>Reward for n in 2..21, else 0.
  static int32_t GetLevelReward(const StageExtraRewardDataSO& row, int32_t level);
  // Adds every built-in stage whose id is not yet in `stages` (the built-in copy fills ids the
  // server copy lacks; the first built-in row of an id is the one added). Returns how many.
  static int32_t MergeBuiltInStages(std::map<int32_t, std::shared_ptr<StageDataSO>>& stages,
                                    const std::vector<StageDataJsonData>& builtInRows);
  // The stage table of a reader: the rows by id, the last row of an id winning.
  static std::map<int32_t, std::shared_ptr<StageDataSO>> KeyStages(const std::vector<StageDataJsonData>& rows);
};

}  // namespace game
