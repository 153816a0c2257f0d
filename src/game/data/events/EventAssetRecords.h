#pragma once
// The event tables whose only built-in copy is a data-asset folder ("ScriptableObjects/<table>",
// one asset per row): the curtain call's packages, three-track pass, roulette percentages,
// progress, quests and ranking rewards; the second lucky roll's packages, pass and progress; the
// lucky-roll, second lucky-roll and lucky-capsule roulettes; the lucky capsule's packages and
// progress; the lucky minion's packages and progress; the wasteland revival's packages, pass and
// quests; the zergling event's cost options and rewards. The package, pass, progress and quest
// assets keep their text row's keys and go through that row's converter, so a bad code in an
// asset is replaced and logged as in a server row.
//
// EventAssetTables also gives the lucky-roll tables whose source is the server table, then these
// assets: the text (server copy, else "JsonFiles/<table>") when it gives rows, else the folder.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/util/Json.h"
#include "game/data/events/EventTableRecords.h"
#include "game/events/kit/ECurtainCallRouletteType.h"
#include "game/events/kit/EEventRewardType.h"
#include "game/events/kit/EEventType.h"
#include "game/events/kit/EResultFeedbackType.h"
#include "game/meta/currency/ECurrencyType.h"

namespace game {

class BalanceDataManager;

// ---- assets in the shared package, pass, progress and quest forms

struct CurtainCallPackageDataSO final : EventPackageDataSO {};
struct LuckyRoll2PackageDataSO final : EventPackageDataSO {};
struct LuckyCapsulePackageDataSO final : EventPackageDataSO {};
struct LuckyMinionPackageDataSO final : EventPackageDataSO {};
struct WastelandRevivalEventPackageDataSO final : EventPackageDataSO {};

struct LuckyRoll2PassDataSO final : EventPassDataSO {};
struct WastelandRevivalPassDataSO final : EventPassDataSO {};

struct LuckyRoll2ProgressRewardDataSO final : EventProgressDataSO {};
struct LuckyCapsuleProgressRewardDataSO final : EventProgressDataSO {};
struct LuckyMinionProgressDataSO final : EventProgressDataSO {};

struct CurtainCallQuestDataSO final : EventQuestDataSO {};       // passExp unused
struct WastelandRevivalQuestDataSO final : EventQuestDataSO {};  // passExp unused

// ---- curtain call

struct CurtainCallPassData {
  int32_t level = 0;
  ECurrencyType firstRewardType = ECurrencyType::None;
  int32_t firstRewardValue = 0;
  ECurrencyType secondRewardType = ECurrencyType::None;
  int32_t secondRewardValue = 0;
  ECurrencyType thirdRewardType = ECurrencyType::None;
  int32_t thirdRewardValue = 0;
  int32_t battlePassLevelXP = 0;
  VORDAN_JSON_FIELDS(CurtainCallPassData, level, firstRewardType, firstRewardValue, secondRewardType,
                     secondRewardValue, thirdRewardType, thirdRewardValue, battlePassLevelXP)
};
struct CurtainCallPassDataSO final : engine::DataAsset, CurtainCallPassData {};

struct CurtainCallPercentageData {
  int32_t index = 0;
  int32_t slotIndex = 0;
  ECurtainCallRouletteType rouletteType = ECurtainCallRouletteType::Base;
  ECurrencyType rewardType = ECurrencyType::None;
  int32_t rewardAmount = 0;
  int32_t weight = 0;
  bool isBonus = false;
  bool isRoulette = false;
  bool isCurrency = false;
  bool isPoint = false;
  bool isRandom = false;
  int32_t winStreakBonusAmount = 0;
  EResultFeedbackType resultFeedbackType = EResultFeedbackType::Good;
  VORDAN_JSON_FIELDS(CurtainCallPercentageData, index, slotIndex, rouletteType, rewardType, rewardAmount, weight,
                     isBonus, isRoulette, isCurrency, isPoint, isRandom, winStreakBonusAmount, resultFeedbackType)
};
struct CurtainCallPercentageDataSO final : engine::DataAsset, CurtainCallPercentageData {};

// reqStage counts the event stages since the previous reward.
struct CurtainCallProgressData {
  int32_t index = 0;
  int32_t reqStage = 0;
  ECurrencyType currencyType = ECurrencyType::None;
  int32_t amount = 0;
  VORDAN_JSON_FIELDS(CurtainCallProgressData, index, reqStage, currencyType, amount)
};
struct CurtainCallProgressDataSO final : engine::DataAsset, CurtainCallProgressData {};

// `rank` is the first rank the row covers, up to the next row's.
struct CurtainCallRankingData {
  int32_t rank = 0;
  ECurrencyType currency1Type = ECurrencyType::None;
  int32_t rank1Count = 0;
  ECurrencyType currency2Type = ECurrencyType::None;
  int32_t rank2Count = 0;
  ECurrencyType currency3Type = ECurrencyType::None;
  int32_t rank3Count = 0;
  int32_t rewardFrameId = 0;
  int32_t minEventPoint = 0;
  VORDAN_JSON_FIELDS(CurtainCallRankingData, rank, currency1Type, rank1Count, currency2Type, rank2Count,
                     currency3Type, rank3Count, rewardFrameId, minEventPoint)
};
struct CurtainCallRankingDataSO final : engine::DataAsset, CurtainCallRankingData {};

// ---- lucky roll, second lucky roll and lucky capsule roulettes

struct LuckyRollTableData {
  int32_t index = 0;
  int32_t slotIndex = 0;
  ECurrencyType rewardType = ECurrencyType::None;
  bool isSkinBox = false;
  int32_t rewardBoxId = 0;
  std::string skinBoxName;
  int32_t rewardAmount = 0;
  int32_t weight = 0;
  VORDAN_JSON_FIELDS(LuckyRollTableData, index, slotIndex, rewardType, isSkinBox, rewardBoxId, skinBoxName,
                     rewardAmount, weight)
};
struct LuckyRollTableSO final : engine::DataAsset, LuckyRollTableData {};
struct LuckyRoll2TableSO final : engine::DataAsset, LuckyRollTableData {};
struct LuckyCapsuleTableSO final : engine::DataAsset, LuckyRollTableData {};

// ---- zergling event

struct EventOptionData {
  int32_t index = 0;
  EEventType eventType = EEventType::FindGoldenZergling;
  ECurrencyType currencyType = ECurrencyType::None;
  int32_t cost = 0;
  VORDAN_JSON_FIELDS(EventOptionData, index, eventType, currencyType, cost)
};
struct EventOptionDataSO final : engine::DataAsset, EventOptionData {};

struct GoldenZerglingData {
  int32_t index = 0;
  EEventRewardType rewardType = EEventRewardType::Normal;
  ECurrencyType currencyType = ECurrencyType::None;
  int32_t amount = 0;
  int32_t weight = 0;
  VORDAN_JSON_FIELDS(GoldenZerglingData, index, rewardType, currencyType, amount, weight)
};
struct GoldenZerglingSO final : engine::DataAsset, GoldenZerglingData {};

// The folders by table name and the loader registration of every record above (and of the first
// lucky roll's package, pass and progress assets).
class EventAssetTables {
 public:
  static std::string Folder(std::string_view tableName) { return "ScriptableObjects/" + std::string(tableName); }
  static void RegisterAssetLoaders();

  // The lucky-roll tables ("server table, then assets"); `secondVariant` picks "LuckyRoll2…".
  static std::vector<std::shared_ptr<EventPackageDataSO>> LoadLuckyRollPackages(BalanceDataManager* store,
                                                                                engine::AssetDatabase& db,
                                                                                bool secondVariant);
  static std::vector<std::shared_ptr<EventPassDataSO>> LoadLuckyRollPass(BalanceDataManager* store,
                                                                         engine::AssetDatabase& db, bool secondVariant);
  // The progress rows fall back to the assets at `assetPath` (the roulette service's folder).
  static std::vector<std::shared_ptr<EventProgressDataSO>> LoadLuckyRollProgressRewards(BalanceDataManager* store,
                                                                                         engine::AssetDatabase& db,
                                                                                         bool secondVariant,
                                                                                         std::string_view assetPath);
};

}  // namespace game
