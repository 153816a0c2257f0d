/*
 * Loads the achievement list, tests entries against the claimed ids and the reached floor, and
 * pays out their rewards. LoadAchieveDataAsync and SetAchieves both leave _allAchieves sorted by
 * floor. CanClaim is the gate for both claim methods, which add the id to the shared save record
 * before they await the save. Initialize has to bind that record first, as nothing can be claimed
 * without it.
 */
#include "game/modes/race_tower/RaceTowerAchieveService.h"

#include <algorithm>

#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/util/Json.h"
#include "engine/util/Saturate.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/core/resources/ResourceManager.h"
#include "game/meta/currency/CurrencyManager.h"
#include "game/modes/race_tower/RaceTowerTableText.h"
#include "game/save/SaveDataManager.h"

namespace game {

engine::Task<> RaceTowerAchieveService::LoadAchieveDataAsync() {
  const std::string text = race_tower_tables::BalanceText(TABLE_NAME);
  if (!text.empty()) {
    // A text that is not JSON at all fails the load (the manager's table load takes it); one
    // without its rows falls back to the data assets.
    engine::json::JsonError error;
    if (auto rows = engine::json::TryReadDatas<RaceTowerAchieveDataRaw>(text, &error)) {
      SetAchieves(*rows);
      co_return;
    }
    if (!nlohmann::ordered_json::accept(text)) throw std::runtime_error(std::string(TABLE_NAME) + ": " + error.message);
  }
  // Collected in a local list, so _allAchieves keeps its old content during the wait and also if
  // the load throws. Without a ResourceManager the list ends up empty.
  std::vector<std::shared_ptr<RaceTowerAchieveDataSO>> loaded;
  if (ResourceManager* resources = FindManagerQuietly<ResourceManager>()) {
    for (const auto& asset : co_await resources->LoadAllAsync<RaceTowerAchieveDataSO>(SO_PATH))
      if (asset) loaded.push_back(AchieveRawToSO(*asset));
  }
  _allAchieves = std::move(loaded);
  SortAchieves();
}

void RaceTowerAchieveService::SetAchieves(const std::vector<RaceTowerAchieveDataRaw>& rows) {
  _allAchieves.clear();
  for (const RaceTowerAchieveDataRaw& row : rows) _allAchieves.push_back(AchieveRawToSO(row));
  SortAchieves();
}

// Stable, so entries with equal floors keep their table order: floors 20, 10, 10 become 10, 10, 20
// with the two tens in their original order.
void RaceTowerAchieveService::SortAchieves() {
  std::stable_sort(_allAchieves.begin(), _allAchieves.end(),
                   [](const auto& a, const auto& b) { return a->requireStage < b->requireStage; });
}

std::shared_ptr<RaceTowerAchieveDataSO> RaceTowerAchieveService::AchieveRawToSO(const RaceTowerAchieveDataRaw& raw) {
  auto so = std::make_shared<RaceTowerAchieveDataSO>();
  // Copies only the raw base part into a new object, so the service's list does not share the
  // loaded asset.
  static_cast<RaceTowerAchieveDataRaw&>(*so) = raw;
  return so;
}

bool RaceTowerAchieveService::IsClaimed(const RaceTowerAchieveDataRaw& achieve) const {
  if (!_saveData) return false;
  const auto& ids = _saveData->claimedAchievementIds;
  return std::find(ids.begin(), ids.end(), achieve.id) != ids.end();
}

// An unbound query counts as floor 0, which meets only a requireStage of 0 or less.
int32_t RaceTowerAchieveService::ProgressStageOf(const RaceTowerAchieveDataRaw& achieve) const {
  if (achieve.raceType == EUnitRaceType::None)
    return _getMinClearedStageForAllRace ? _getMinClearedStageForAllRace() : 0;
  return _getMaxClearedStage ? _getMaxClearedStage(achieve.raceType) : 0;
}

bool RaceTowerAchieveService::CanClaim(const RaceTowerAchieveDataRaw* achieve) const {
  if (achieve == nullptr || !_saveData || IsClaimed(*achieve)) return false;
  return ProgressStageOf(*achieve) >= achieve->requireStage;
}

bool RaceTowerAchieveService::HasAnyClaimable(EUnitRaceType raceType) const {
  for (const auto& achieve : _allAchieves) {
    if ((achieve->raceType == EUnitRaceType::None || achieve->raceType == raceType) && CanClaim(achieve.get()))
      return true;
  }
  return false;
}

engine::Task<std::optional<RaceTowerAchieveService::RewardMap>> RaceTowerAchieveService::ClaimAsync(
    std::shared_ptr<RaceTowerAchieveDataSO> achieve) {
  if (!CanClaim(achieve.get())) co_return std::nullopt;
  RewardMap obtained;
  if (CurrencyManager* wallet = FindManagerQuietly<CurrencyManager>())
    wallet->ModifyCurrency(achieve->currencyType, achieve->rewardAmount, obtained, false, true, "ClaimAsync");
  _saveData->claimedAchievementIds.push_back(achieve->id);
  if (SaveDataManager* store = FindManagerQuietly<SaveDataManager>())
    co_await store->SaveDataAsync(ESaveDataType::RaceTower, _saveData);
  co_return obtained;
}

engine::Task<RaceTowerAchieveService::RewardMap> RaceTowerAchieveService::ClaimAllAsync() {
  RewardMap total;
  CurrencyManager* wallet = FindManagerQuietly<CurrencyManager>();
  for (const auto& achieve : _allAchieves) {
    if (!CanClaim(achieve.get())) continue;
    if (wallet != nullptr) wallet->ModifyCurrency(achieve->currencyType, achieve->rewardAmount, false, true, "ClaimAllAsync");
    // Recorded inside the loop, so a later row with the same id is refused by CanClaim and not
    // paid again.
    _saveData->claimedAchievementIds.push_back(achieve->id);
    // Rewards of one currency are summed: 100 and 50 give a single entry of 150.
    engine::AddSaturated(total[achieve->currencyType], achieve->rewardAmount);
  }
  // Indexing total creates an entry even for a reward of 0, so an empty map means nothing was
  // claimed and no save is needed.
  if (!total.empty()) {
    if (SaveDataManager* store = FindManagerQuietly<SaveDataManager>())
      co_await store->SaveDataAsync(ESaveDataType::RaceTower, _saveData);
  }
  co_return total;
}

}  // namespace game
