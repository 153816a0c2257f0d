#pragma once
// The pyramid's table side: the slot rows of "BurgerPyramidTable" (floors 1 to 5, each floor's
// rows by slotIndex), the floor pity thresholds (each floor's first target row's nextFloor), the
// weighted floor draw and its grant, the target prize, and the progress rewards of
// "BurgerPyramidProgressData" (season spins needed per reward, on the kit's MilestoneTrack). The
// rules that move the player (counts, floors, guarantees, claims) are the manager's.

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "game/data/events/EventTableRecords.h"
#include "game/events/burger_pyramid/BurgerPyramidSpinResult.h"
#include "game/events/kit/LuckySpin.h"

namespace game {

class BalanceDataManager;
class BurgerPyramidManager;
class CurrencyManager;

using BurgerPyramidProgressReward = LuckyMilestone;

class BurgerPyramidRouletteService {
 public:
  using Row = std::shared_ptr<const BurgerPyramidTableSO>;

  // Stores both, takes the table store from the service locator and loads the slot table.
  void Initialize(BurgerPyramidManager* manager, CurrencyManager* currencyManager);
  // Drops the manager, the wallet, the table store and the slot table (the progress rows stay).
  void Dispose();
  void LoadTableData();
  void LoadProgressData();
  // Nothing: a season keeps the tables.
  void ResetForNewSeason() {}

  // Every slot row in table order (loaded on first use).
  const std::vector<Row>& GetAllTableData();
  // The floor's rows by slotIndex (ties keep table order).
  std::vector<Row> GetFloorItems(int32_t floor);
  // Draws (or, with forcePromotion, takes the floor's first target row) on the manager's current
  // floor and grants the row's reward.
  BurgerPyramidSpinResult SpinCurrentFloor(bool forcePromotion);
  // The weighted draw (the manager's random source); the last row when no weight is above 0;
  // none for an empty list.
  Row SelectByWeight(const std::vector<Row>& rows);
  // The target prize: the target row of the highest floor, else the first skin-box row, else none.
  Row GetTargetItem();
  ECurrencyType GetTargetRewardType();
  // Per floor (index floor - 1): its first target row's nextFloor, 0 without one; none for an
  // empty table.
  std::optional<std::vector<int32_t>> GetPityThresholdsPerFloor(int32_t maxFloor);

  const std::vector<BurgerPyramidProgressReward>& GetAllProgressRewardData();
  const BurgerPyramidProgressReward* GetProgressRewardDataByIndex(int32_t index);

  void SetRowsForTests(std::vector<Row> rows);
  void SetProgressRowsForTests(std::vector<BurgerPyramidProgressReward> rows);

 private:
  BurgerPyramidManager* _manager = nullptr;
  CurrencyManager* _currencyManager = nullptr;
  BalanceDataManager* _balanceDataManager = nullptr;
  std::optional<std::vector<Row>> _tableData;  // none until loaded; empty when loading failed
  MilestoneTrack _progressData;
  bool _progressLoaded = false;
};

}  // namespace game
