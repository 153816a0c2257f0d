/*
 * Loads the roadmap entries into an ordered list, answers claim and level queries over it, and
 * turns a claim into a wallet grant, a save and a message. Loading fills _allContents, and
 * SortContents derives from it the _activeContents list that the queries and claims read.
 * _claimedIndices holds the player's progress apart from that list, so reloading entries does not
 * touch what was claimed. The order inside ClaimContentReward matters: checks, grant, mark, save,
 * message.
 */
#include "game/progress/roadmap/ContentsContinueManager.h"

#include <algorithm>
#include <exception>
#include <string>

#include "game/core/managers/ManagerCatalog.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/core/resources/ResourceManager.h"
#include "game/core/util/RLog.h"
#include "game/meta/chips/Chip.h"
#include "game/meta/currency/CurrencyManager.h"
#include "game/meta/equipment/Equipment.h"
#include "game/save/PlayerDataManager.h"
#include "game/save/SaveDataManager.h"
#include "game/save/SaveRecords.h"

namespace game {

REGISTER_MANAGER(ContentsContinueManager);

// Failing to load entries does not fail start-up, because LoadContentsContinueData catches its own
// exceptions.
engine::Task<> ContentsContinueManager::InitializeAsync() {
  auto pin = PinForCoroutine();
  co_await BaseService::InitializeAsync();
  LoadContentsContinueData();
}

// The flag makes a later InitializeAsync keep these entries. They skip the checks that loaded
// assets pass through, so a caller can supply any values.
void ContentsContinueManager::SetContentsForTests(std::vector<ContentsContinueDataData> entries) {
  _contentsFromTests = true;
  _allContents = std::move(entries);
  SortContents();
}

void ContentsContinueManager::LoadContentsContinueData() {
  if (_contentsFromTests) return;
  try {
    auto* resources = FindManagerQuietly<ResourceManager>();
    if (resources == nullptr) return;
    ContentsContinueDataSO::RegisterAssetLoader();
    auto assets = resources->LoadAllResourcesInFolder<ContentsContinueDataSO>(ContentsContinueDataSO::FOLDER);
    // The old list is cleared only after assets were found, so an empty folder keeps the entries
    // already held.
    if (assets.empty()) return;
    _allContents.clear();
    for (const auto& asset : assets) {
      if (!asset || asset->index <= 0 || asset->levelCount <= 0 || asset->title.empty()) continue;
      // Copies just the plain data part of the asset, so the list does not depend on the asset
      // staying loaded.
      _allContents.push_back(static_cast<const ContentsContinueDataData&>(*asset));
    }
    SortContents();
  } catch (...) {
    RLog::LogError("[ContentsContinueManager] 콘텐츠 예고 데이터 로드 실패: " + RLog::MessageOf(std::current_exception()));
  }
}

// Rebuilds the active list from _allContents and has to run after each change to it. For example,
// (level 20, index 2), (level 10, index 5), (level 20, index 1) becomes indices 5, 1, 2. HideLevel
// relies on this order to find the highest level at the back.
void ContentsContinueManager::SortContents() {
  _activeContents = _allContents;
  std::stable_sort(_activeContents.begin(), _activeContents.end(),
                   [](const ContentsContinueDataData& a, const ContentsContinueDataData& b) {
                     if (a.levelCount != b.levelCount) return a.levelCount < b.levelCount;
                     return a.index < b.index;
                   });
}

bool ContentsContinueManager::HasUnclaimedReward() {
  auto* player = FindManagerQuietly<PlayerDataManager>();
  if (player == nullptr) return false;
  const int32_t level = player->CurrentLevel();
  return std::any_of(_activeContents.begin(), _activeContents.end(), [&](const ContentsContinueDataData& entry) {
    return entry.levelCount <= level && !IsClaimed(entry.index);
  });
}

// An empty list counts as not finished; std::all_of alone would return true for it.
bool ContentsContinueManager::IsAllRewardsClaimed() const {
  if (_activeContents.empty()) return false;
  return std::all_of(_activeContents.begin(), _activeContents.end(),
                     [&](const ContentsContinueDataData& entry) { return IsClaimed(entry.index); });
}

// With a last entry at level 40 this gives 50. With no entries it returns the lowest int, which
// any level reaches, so in that case IsAllRewardsClaimed has to be what says no.
int32_t ContentsContinueManager::HideLevel() const {
  if (_activeContents.empty()) return INT32_MIN;
  return _activeContents.back().levelCount + HIDE_LEVEL_OFFSET;
}

// Returns true only when the reward was granted by this call. The output is reset first, so each
// false return leaves it without a value, and a second claim of the same index stops at IsClaimed
// before the wallet is reached.
bool ContentsContinueManager::ClaimContentReward(int32_t index,
                                                 std::optional<std::map<ECurrencyType, int32_t>>& obtainedRewards) {
  obtainedRewards.reset();
  const auto found = std::find_if(_activeContents.begin(), _activeContents.end(),
                                  [index](const ContentsContinueDataData& entry) { return entry.index == index; });
  if (found == _activeContents.end()) {
    RLog::LogError("[ContentsContinueManager] 콘텐츠를 찾을 수 없음: index=" + std::to_string(index));
    return false;
  }
  if (IsClaimed(index)) return false;
  auto* player = FindManagerQuietly<PlayerDataManager>();
  if (player == nullptr || player->CurrentLevel() < found->levelCount) return false;
  auto* wallet = FindManagerQuietly<CurrencyManager>();
  if (wallet == nullptr) {
    RLog::LogError("[ContentsContinueManager] CurrencyManager를 찾을 수 없습니다.");
    return false;
  }
  CurrencyManager::CurrencyMap granted;
  std::vector<Chip> chips;
  std::vector<Equipment> equipments;
  if (!wallet->ModifyCurrency(found->currencyType, found->amount, granted, chips, equipments, false, true,
                              "ClaimContentReward")) {
    RLog::LogError("[ContentsContinueManager] 보상 지급 실패: index=" + std::to_string(index));
    return false;
  }
  obtainedRewards = std::move(granted);
  // Marked before the save and the message, since GetSaveData builds the record from this set and
  // a subscriber may ask IsClaimed during the publish.
  _claimedIndices.insert(index);
  SaveClaimDataAsync().Forget();
  DispatchClaimChangedEvent(index);
  return true;
}

// Copies the set into a fresh record, in ascending index order, so later claims do not change a
// record already handed to the store.
std::shared_ptr<ContentsContinueSaveDataType> ContentsContinueManager::GetSaveData() const {
  auto record = std::make_shared<ContentsContinueSaveDataType>();
  record->claimedContentIndices.assign(_claimedIndices.begin(), _claimedIndices.end());
  return record;
}

// Replaces the whole set rather than merging into it. Null means nothing was claimed, and
// duplicate indices collapse in the set. It neither saves nor publishes.
void ContentsContinueManager::LoadFromSaveData(const std::vector<int32_t>* claimedIndices) {
  _claimedIndices.clear();
  if (claimedIndices != nullptr) _claimedIndices.insert(claimedIndices->begin(), claimedIndices->end());
}

// Failures end here as a log line, because ClaimContentReward forgets the task and has no later
// point to handle them. The claim stays marked in memory even when the save is skipped or fails.
engine::Task<> ContentsContinueManager::SaveClaimDataAsync() {
  auto pin = PinForCoroutine();
  std::exception_ptr failure;
  try {
    auto* store = FindManagerQuietly<SaveDataManager>();
    if (store != nullptr && !store->IsSavingBlocked() && store->IsDataLoaded()) {
      engine::Task<bool> save = store->SaveDataAsync(ESaveDataType::ContentsContinue, GetSaveData());
      co_await save;
    }
  } catch (...) {
    failure = std::current_exception();
  }
  if (failure) RLog::LogError("[ContentsContinueManager] 콘텐츠 예고 저장 실패: " + RLog::MessageOf(failure));
}

void ContentsContinueManager::DispatchClaimChangedEvent(int32_t index) {
  _claimChangedEventData.ContentIndex = index;
  _claimChangedEventData.UpdateTimestamp();
  MessageBroker().PublishSafe(_claimChangedEventData);
}

}  // namespace game
