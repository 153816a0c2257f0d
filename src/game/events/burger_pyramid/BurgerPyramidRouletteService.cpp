/*
 * Turns the event's tables into spin outcomes and answers lookups on them. A spin reads the
 * current floor from the manager, filters and sorts that floor's rows, picks one by force or by
 * weight, pays it through RewardGrant and returns a result mirroring the row. Slot rows and
 * progress rows are loaded separately and kept, each with its own loaded marker, so the getters
 * work whether or not a load was called first. Tickets, spin counts and floor changes are not
 * touched here.
 */
#include "game/events/burger_pyramid/BurgerPyramidRouletteService.h"

#include <algorithm>

#include "game/data/events/EventTableParsers.h"
#include "game/events/burger_pyramid/BurgerPyramidManager.h"
#include "game/events/burger_pyramid/BurgerPyramidTables.h"
#include "game/events/kit/RewardGrant.h"
#include "game/events/kit/WeightedPicker.h"
#include "game/meta/currency/CurrencyManager.h"

namespace game {

namespace {

constexpr const char* kOwner = "BurgerPyramidRouletteService";

// Rewards that open into something else report what they became.
bool ReportsOpenedRewards(ECurrencyType type) {
  // Only for these types does SpinCurrentFloor fill ObtainedRewards; for the others the row's own
  // type and amount already describe the win.
  return type == ECurrencyType::RandomKit || type == ECurrencyType::RandomEquipmentKit ||
         CurrencyManager::IsSkinBoxType(type);
}

}  // namespace

void BurgerPyramidRouletteService::Initialize(BurgerPyramidManager* manager, CurrencyManager* currencyManager) {
  _manager = manager;
  _currencyManager = currencyManager;
  // Must be set before LoadTableData, which hands this pointer to the reader. Progress rows are
  // not loaded here but on their first request.
  _balanceDataManager = FindManagerQuietly<BalanceDataManager>();
  LoadTableData();
}

void BurgerPyramidRouletteService::Dispose() {
  _manager = nullptr;
  _currencyManager = nullptr;
  _balanceDataManager = nullptr;
  // Emptying the optional makes the next GetAllTableData load again. Unless Initialize ran in
  // between, that load has a null table store and reads only the shipped text.
  _tableData.reset();
}

void BurgerPyramidRouletteService::LoadTableData() {
  std::vector<Row> rows;
  for (auto& row : BurgerPyramidTables::Load<BurgerPyramidTableJsonData, BurgerPyramidTableSOParser>(
           kOwner, BurgerPyramidTables::ROULETTE_TABLE, _balanceDataManager))
    rows.push_back(std::move(row));
  // An empty result is stored too, so a failed load counts as loaded and is not repeated, with its
  // error log, on every access.
  _tableData = std::move(rows);
}

void BurgerPyramidRouletteService::LoadProgressData() {
  std::vector<BurgerPyramidProgressReward> rows;
  for (const auto& row : BurgerPyramidTables::Load<BurgerPyramidProgressDataJsonData, BurgerPyramidProgressDataSOParser>(
           kOwner, BurgerPyramidTables::PROGRESS_TABLE, _balanceDataManager))
    rows.push_back({row->index, row->requiredTickets, row->rewardType, row->rewardAmount, row->loop});
  _progressData.SetRows(std::move(rows));
  // Set even when no rows came back, for the same reason: the getters would otherwise reread the
  // table on each call.
  _progressLoaded = true;
}

const std::vector<BurgerPyramidRouletteService::Row>& BurgerPyramidRouletteService::GetAllTableData() {
  if (!_tableData) LoadTableData();
  // The reference points into _tableData, so a reload or Dispose must not happen while a caller is
  // still iterating over it.
  return *_tableData;
}

std::vector<BurgerPyramidRouletteService::Row> BurgerPyramidRouletteService::GetFloorItems(int32_t floor) {
  std::vector<Row> rows;
  for (const Row& row : GetAllTableData())
    if (row && row->floorType == floor) rows.push_back(row);
  // Slot order also decides which target row a forced promotion finds first and which row is last
  // for the weighted fallback.
  std::stable_sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) { return a->slotIndex < b->slotIndex; });
  return rows;
}

BurgerPyramidRouletteService::Row BurgerPyramidRouletteService::SelectByWeight(const std::vector<Row>& rows) {
  // One generator shared by all instances, used only while no manager is attached.
  static engine::Random fallbackRandom;
  engine::Random& random = _manager != nullptr ? _manager->RandomSource() : fallbackRandom;
  const auto index = WeightedPicker::PickIndex(
      rows.size(), [&rows](size_t i) { return static_cast<int64_t>(rows[i]->weight); }, random,
      WeightedPicker::Fallback::Last);
  return index ? rows[*index] : nullptr;
}

BurgerPyramidSpinResult BurgerPyramidRouletteService::SpinCurrentFloor(bool forcePromotion) {
  const int32_t floor = _manager != nullptr ? _manager->GetCurrentFloor() : 1;
  const std::vector<Row> rows = GetFloorItems(floor);
  if (rows.empty()) return BurgerPyramidSpinResult::Failed(BurgerPyramidSpinResult::REASON_NO_ITEMS_FOR_FLOOR);
  // A floor holding nothing but a skin box has no draw and no grant here; the caller gets the row
  // with IsSkinBox set and ObtainedRewards empty.
  if (rows.size() == 1 && rows.front()->isSkinBox) return BurgerPyramidSpinResult::FromItem(rows.front());
  Row drawn;
  if (forcePromotion) {
    const auto target = std::find_if(rows.begin(), rows.end(), [](const Row& row) { return row->isTarget; });
    if (target != rows.end()) drawn = *target;
  }
  // Also covers a forced promotion on a floor without a target row, which falls back to the normal
  // draw.
  if (!drawn) drawn = SelectByWeight(rows);
  BurgerPyramidSpinResult result = BurgerPyramidSpinResult::FromItem(drawn);
  // A row that pays nothing is still a successful spin, so its target and announce flags reach the
  // caller.
  if (drawn->rewardType == ECurrencyType::None || drawn->rewardAmount <= 0 || _currencyManager == nullptr) return result;
  GrantedRewards granted;
  if (!RewardGrant::Grant(*_currencyManager, drawn->rewardType, drawn->rewardAmount, granted, true, "SpinCurrentFloor"))
    return result;
  if (ReportsOpenedRewards(drawn->rewardType)) result.ObtainedRewards = granted.currencies;
  return result;
}

BurgerPyramidRouletteService::Row BurgerPyramidRouletteService::GetTargetItem() {
  Row best;
  for (const Row& row : GetAllTableData())
    if (row && row->isTarget && (!best || row->floorType > best->floorType)) best = row;
  if (best) return best;
  for (const Row& row : GetAllTableData())
    if (row && row->isSkinBox) return row;
  return nullptr;
}

ECurrencyType BurgerPyramidRouletteService::GetTargetRewardType() {
  const Row target = GetTargetItem();
  return target ? target->rewardType : ECurrencyType::None;
}

// For maxFloor 3 with target rows on floor 1 (nextFloor 20) and floor 3 (nextFloor 40), the result
// is {20, 0, 40}. Rows are searched in table order, not by slotIndex.
std::optional<std::vector<int32_t>> BurgerPyramidRouletteService::GetPityThresholdsPerFloor(int32_t maxFloor) {
  const std::vector<Row>& rows = GetAllTableData();
  if (rows.empty() || maxFloor < 1) return std::nullopt;
  std::vector<int32_t> thresholds(static_cast<size_t>(maxFloor), 0);
  for (int32_t floor = 1; floor <= maxFloor; ++floor) {
    const auto target = std::find_if(rows.begin(), rows.end(),
                                     [floor](const Row& row) { return row && row->floorType == floor && row->isTarget; });
    if (target != rows.end()) thresholds[static_cast<size_t>(floor - 1)] = (*target)->nextFloor;
  }
  return thresholds;
}

const std::vector<BurgerPyramidProgressReward>& BurgerPyramidRouletteService::GetAllProgressRewardData() {
  if (!_progressLoaded) LoadProgressData();
  return _progressData.Rows();
}

const BurgerPyramidProgressReward* BurgerPyramidRouletteService::GetProgressRewardDataByIndex(int32_t index) {
  if (!_progressLoaded) LoadProgressData();
  return _progressData.Find(index);
}

// Giving the optional a value also stops the lazy load from replacing these rows.
void BurgerPyramidRouletteService::SetRowsForTests(std::vector<Row> rows) { _tableData = std::move(rows); }

void BurgerPyramidRouletteService::SetProgressRowsForTests(std::vector<BurgerPyramidProgressReward> rows) {
  _progressData.SetRows(std::move(rows));
  _progressLoaded = true;
}

}  // namespace game
