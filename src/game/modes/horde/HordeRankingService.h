#pragma once
// The horde ranking's two reward tables and the player's current tier, owned by the horde dungeon
// manager (which forwards its rank-reward queries here unchanged). The tier rows are keyed by
// (tier, grade), the grade read from the row's cutline (1, 6, 21, 51 give grades 1 to 4; rows of
// any other cutline are not used; the first row of a key stays). The legacy rank rows are kept in
// ascending cutline order: a rank takes the first row whose cutline reaches it, else the last
// row. Never talks to the server; a missing row answers none, 0 or an empty map.

#include <cstdint>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "engine/tasks/Task.h"
#include "game/data/modes/SideModeTableRecords.h"
#include "game/meta/currency/ECurrencyType.h"
#include "game/meta/currency/RewardMap.h"
#include "game/modes/horde/ETierType.h"

namespace game {

class HordeRankingService {
 public:
  // The rewards of a row in the order its pairs add them (summed by currency).
  using RewardMap = game::RewardMap;

  // The grade of a tier row's cutline; 0 for a cutline that names no grade.
  static int32_t GradeOfCutline(int32_t rankingCutline);

  // Loads both tables through the resource manager (the engine's assets without it).
  engine::Task<> InitializeAsync();
  // Puts rows in place of the tables, kept as a load keeps them (tools, tests).
  void SetTierRows(const std::vector<HordeTierRewardData>& rows);
  void SetRankRows(std::vector<HordeRankRewardData> rows);

  ETierType CurrentTier = ETierType::Bronze;
  void SetCurrentTier(ETierType currentTier) { CurrentTier = currentTier; }

  std::shared_ptr<const HordeTierRewardData> GetRankRewardData(ETierType tier, int32_t grade) const;
  RewardMap GetRankRewards(ETierType tier, int32_t grade) const;
  int32_t GetRewardIconId(ETierType tier) const;
  int32_t GetMinClearPoint(ETierType tier, int32_t grade) const;
  std::shared_ptr<const HordeRankRewardData> GetRankRewardData(int32_t rank) const;
  RewardMap GetRankRewards(int32_t rank) const;

  // The three pairs of a row, summed by currency; pairs of no currency or no count are left out.
  static RewardMap BuildRewardDictionary(ECurrencyType type1, int32_t count1, ECurrencyType type2, int32_t count2,
                                         ECurrencyType type3, int32_t count3);

 private:
  std::map<std::pair<ETierType, int32_t>, std::shared_ptr<const HordeTierRewardData>> _rankRewardDataMap;
  std::vector<std::shared_ptr<const HordeRankRewardData>> _rankRewardDataList;
};

}  // namespace game
