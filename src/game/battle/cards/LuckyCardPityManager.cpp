/*
 * Draws a card count whose odds depend on how many draws have passed since the last jackpot, and
 * keeps that count in a saved record. DetermineCardCountWithPity only reads the count; the caller
 * must report the result to OnCardCountDetermined, which advances or resets it and starts a save.
 * Until the record has been read, draws are also tallied in _session, and LoadFromSaveDataAsync
 * merges that tally into the stored record once a read succeeds.
 */
#include "game/battle/cards/LuckyCardPityManager.h"

#include <exception>

#include "game/core/managers/ManagerCatalog.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/core/util/RLog.h"
#include "game/save/SaveDataManager.h"

namespace game {

REGISTER_MANAGER(LuckyCardPityManager);

namespace {
constexpr const char* PITY_LOG_TAG = "[LuckyCardPityManager] ";
}

engine::Task<> LuckyCardPityManager::InitializeAsync() {
  auto pin = PinForCoroutine();
  if (IsInitialized()) co_return;
  _saveDataManager = FindManagerQuietly<SaveDataManager>();
  // A failed read is caught inside, so the base initialization still follows and the manager works
  // without its record.
  co_await LoadFromSaveDataAsync();
  co_await BaseService::InitializeAsync();
}

void LuckyCardPityManager::Cleanup() {
  _isDataLoaded = false;
  _saveData.reset();
  _loadFailed = false;
  _session = {};
  BaseService::Cleanup();
}

bool LuckyCardPityManager::HasStore() const { return _hasStore || _saveDataManager != nullptr; }

// Gives three outcomes: nullopt means the record could not be read, a null pointer means there is
// none, and otherwise it is the record. Only the first counts as a failed load; having no store at
// all gives the second.
engine::Task<LuckyCardPityManager::LoadResult> LuckyCardPityManager::Load() {
  if (_hasStore) {
    if (!_load) co_return LoadResult{std::shared_ptr<Record>()};
    co_return co_await _load();
  }
  SaveDataManager* store = _saveDataManager;
  if (store == nullptr) co_return LoadResult{std::shared_ptr<Record>()};
  // A store that has not read the account cannot tell "no record" from "not read yet".
  if (!store->IsDataLoaded()) co_return std::nullopt;
  std::shared_ptr<Record> record = co_await store->LoadDataAsync<Record>(ESaveDataType::LuckyCardPity);
  co_return LoadResult{record};
}

engine::Task<> LuckyCardPityManager::Save(std::shared_ptr<Record> record) {
  if (_hasStore) {
    if (_save) co_await _save(std::move(record));
    co_return;
  }
  if (SaveDataManager* store = _saveDataManager) co_await store->SaveDataAsync(ESaveDataType::LuckyCardPity, record);
}

engine::Task<> LuckyCardPityManager::LoadFromSaveDataAsync() {
  auto pin = PinForCoroutine();
  LoadResult result;
  try {
    result = co_await Load();
  } catch (...) {
    RLog::LogError(std::string(PITY_LOG_TAG) + "피티 데이터 로드 실패: " + RLog::MessageOf(std::current_exception()));
    result.reset();
  }
  if (!result.has_value()) {
    // Each save tries the load again while the record is missing, so the flag limits this message
    // to the first failure.
    if (!_loadFailed) RLog::LogError(std::string(PITY_LOG_TAG) + "피티 데이터를 읽지 못해 이번 세션의 기록만 유지합니다.");
    _loadFailed = true;
    co_return;
  }
  std::shared_ptr<Record> stored = *result ? *result : std::make_shared<Record>();
  if (_loadFailed || _session.selections > 0) MergeSessionInto(*stored);
  _saveData = stored;
  _loadFailed = false;
  // Must be emptied after the merge, or a later load would add the same draws again.
  _session = {};
  _isDataLoaded = true;
}

void LuckyCardPityManager::MergeSessionInto(Record& stored) const {
  stored.totalSelectionCount += _session.selections;
  stored.totalJackpotCount += _session.jackpots;
  // With 12 stored, three misses in the session give 15. If the session saw a jackpot, the stored
  // 12 no longer matters and only the misses since then count.
  stored.pityCount = _session.sawJackpot ? _session.pitySinceJackpot : stored.pityCount + _session.pitySinceJackpot;
}

int32_t LuckyCardPityManager::DetermineCardCountWithPity() {
  if (_isDataLoaded && _saveData) {
    // Strictly above: a count equal to the threshold still goes through the weighted draw. Before
    // the record is loaded the plain odds apply.
    if (_saveData->pityCount > ChanceUtils::PITY_THRESHOLD) return ChanceUtils::JACKPOT_CARD_COUNT;
    return ChanceUtils::DetermineCardCountWithPity(_saveData->pityCount, _random);
  }
  return ChanceUtils::DetermineCardCount(_random);
}

void LuckyCardPityManager::OnCardCountDetermined(int32_t cardCount) {
  if (!_saveData) _saveData = std::make_shared<Record>();
  _saveData->totalSelectionCount += 1;
  const bool jackpot = cardCount == ChanceUtils::JACKPOT_CARD_COUNT;
  if (jackpot) {
    _saveData->pityCount = 0;
    _saveData->totalJackpotCount += 1;
  } else {
    _saveData->pityCount += 1;
  }
  // The record filled above is replaced when the load succeeds, so these draws would be lost
  // without the session tally.
  if (!_isDataLoaded) {
    _session.selections += 1;
    if (jackpot) {
      _session.jackpots += 1;
      _session.sawJackpot = true;
      _session.pitySinceJackpot = 0;
    } else {
      _session.pitySinceJackpot += 1;
    }
  }
  // Not awaited, so the draw does not wait for storage; SavePityDataAsync catches and logs its own
  // errors.
  SavePityDataAsync().Forget();
}

engine::Task<> LuckyCardPityManager::SavePityDataAsync() {
  auto pin = PinForCoroutine();
  try {
    if (!HasStore()) co_return;
    // Counts taken before the record was read are merged into it first; while it cannot be read
    // nothing is written, so the stored count is never lost.
    if (!_isDataLoaded) {
      co_await LoadFromSaveDataAsync();
      if (!_isDataLoaded) co_return;
    }
    // Reads _saveData only now because a load just above replaces it with the merged record.
    if (_saveData) co_await Save(_saveData);
  } catch (...) {
    RLog::LogError(std::string(PITY_LOG_TAG) + "피티 데이터 저장 실패: " + RLog::MessageOf(std::current_exception()));
  }
}

ChanceUtils::Weights LuckyCardPityManager::GetCurrentWeights() const {
  return ChanceUtils::GetPityAdjustedWeights(CurrentPityCount());
}

}  // namespace game
