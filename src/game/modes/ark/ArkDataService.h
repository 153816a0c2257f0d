#pragma once
// The Ark's balance tables, each loaded on first use and kept once a load found rows (an empty
// result is loaded again at the next call); the first option row is kept once found. Lists come
// sorted as the tables name (rankings by rank, bands by index, stage rewards by required stage,
// skip packages and the second option table by index; the rest in load order).

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/AssetDatabase.h"
#include "game/data/modes/ArkTableRecords.h"
#include "game/data/units/CardDataSO.h"

namespace game {

class ArkDataService {
 public:
  using DatabaseGetter = std::function<engine::AssetDatabase*()>;
  template <class T>
  using Rows = std::vector<std::shared_ptr<T>>;

  // Without a getter (or when it yields none) the engine's default asset database.
  explicit ArkDataService(DatabaseGetter getDatabase = {});

  const Rows<ArkRankingGroupSO>& GetArkRankingGroupList();
  const Rows<ArkRankingDataSO>& GetArkRankingRewardList();
  const Rows<ArkStageRewardDataSO>& GetArkStageRewardList();
  const Rows<ArkSkipPackageDataSO>& GetArkSkipPackageDataList();
  const Rows<ArkGachaConfigDataSO>& GetGachaConfigList();
  const Rows<ArkModuleDataSO>& GetAllModuleData();
  const Rows<CardDataSO>& GetAllCardData();
  const Rows<ArkOptionData2SO>& GetArkOptionData2List();
  std::shared_ptr<ArkOptionData1SO> GetArkOptionData1();

  // The stage reward rows with reqStage <= maxStage, in reqStage order.
  Rows<ArkStageRewardDataSO> GetStageRewardsUpTo(int32_t maxStage);
  std::shared_ptr<ArkSkipPackageDataSO> GetArkSkipPackageDataByProductId(const std::string& productId);
  // The row at list position index (not its index field).
  std::shared_ptr<ArkGachaConfigDataSO> GetArkGachaConfigs(int32_t index);
  void AddGachaConfig(std::shared_ptr<ArkGachaConfigDataSO> config);
  std::shared_ptr<ArkModuleDataSO> GetModuleData(int32_t moduleId);
  std::shared_ptr<ArkOptionData2SO> GetArkOptionData2(int32_t index);

 private:
  engine::AssetDatabase& Database() const;
  template <class T, class Load>
  const Rows<T>& Cached(Rows<T>& cache, Load load);

  DatabaseGetter _getDatabase;
  Rows<ArkRankingDataSO> _arkRankingData;
  Rows<ArkRankingGroupSO> _arkRankingGroupCondition;
  Rows<ArkStageRewardDataSO> _arkStageRewardData;
  Rows<ArkSkipPackageDataSO> _arkSkipPackageData;
  Rows<ArkGachaConfigDataSO> _gachaConfigs;
  Rows<ArkModuleDataSO> _allModuleData;
  Rows<CardDataSO> _allCardData;
  Rows<ArkOptionData2SO> _optionData2List;
  std::shared_ptr<ArkOptionData1SO> _optionData1;
};

}  // namespace game
