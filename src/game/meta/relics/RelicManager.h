#pragma once
// The relics, so far only what the wallet asks of them (not in the manager table yet): the relic
// rows, which relics are owned and at which rank, and the rank-up rows per grade and rank.

#include <cstdint>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "game/core/managers/BaseManager.h"
#include "game/data/meta/ChipEquipmentRelicRecords.h"

namespace game {

class RelicManager : public BaseService {
 public:
  void SetRelicData(std::vector<RelicData> relics) { _relics = std::move(relics); }
  void SetRankupData(std::vector<RelicRankupDataData> rows) { _rankups = std::move(rows); }
  void SetOwned(int32_t relicId, int32_t rank) { _ownedRanks[relicId] = rank; }
  void SetMaxRank(int32_t maxRank) { _maxRank = maxRank; }

  // The relic whose pieces are this code, or null.
  const RelicData* GetRelicDataByPieceCurrency(ECurrencyType pieceCurrency) const {
    for (const auto& relic : _relics)
      if (relic.rankupCurrency == pieceCurrency) return &relic;
    return nullptr;
  }
  const RelicData* GetRelicData(int32_t relicId) const {
    for (const auto& relic : _relics)
      if (relic.id == relicId) return &relic;
    return nullptr;
  }
  bool IsOwned(int32_t relicId) const { return _ownedRanks.contains(relicId); }
  bool IsMaxRank(int32_t relicId) const {
    const auto it = _ownedRanks.find(relicId);
    return it != _ownedRanks.end() && it->second >= _maxRank;
  }
  // The rank-up row of a grade and rank, or null.
  const RelicRankupDataData* GetRankupData(ERelicGrade grade, int32_t rank) const {
    for (const auto& row : _rankups)
      if (row.grade == grade && row.rank == rank) return &row;
    return nullptr;
  }

 private:
  std::vector<RelicData> _relics;
  std::vector<RelicRankupDataData> _rankups;
  std::map<int32_t, int32_t> _ownedRanks;
  int32_t _maxRank = 10;
};

}  // namespace game
