/*
 * Sells the Vordan's upgrade levels one at a time and turns the levels owned into health and
 * damage-reduction totals. The table rows, sorted by level, and `_currentLevel` are the shared
 * state: the next purchase is the row one above the level, and the totals are sums over the rows
 * up to it. A purchase pays first, raises the level, then either saves at once or, inside a batch,
 * notes what it spent and unlocked so that the whole batch can be undone. Overlapping progress
 * saves are merged into one follow-up save. A batch has to be opened before its first purchase,
 * and the table loaded before any total or purchase.
 */
#include "game/meta/vordan/VordanUpgradeManager.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <stdexcept>

#include "engine/assets/AssetDatabase.h"
#include "engine/util/Format.h"
#include "engine/util/Saturate.h"
#include "game/core/managers/ManagerCatalog.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/core/messages/LobbyProgressMessages.h"
#include "game/core/resources/ResourceManager.h"
#include "game/meta/currency/CurrencyManager.h"
#include "game/meta/vordan/VordanSkillManager.h"
#include "game/modes/ark/ArkModeQuery.h"
#include "game/progress/unlocks/ContentUnlockManager.h"
#include "game/save/SaveDataManager.h"

namespace game {

REGISTER_MANAGER(VordanUpgradeManager);

engine::Task<> VordanUpgradeManager::InitializeAsync() {
  auto pin = PinForCoroutine();
  _currencyManager = GetManager<CurrencyManager>();
  _resourceManager = GetManager<ResourceManager>();
  _contentUnlockManager = GetManager<ContentUnlockManager>();
  _saveDataManager = GetManager<SaveDataManager>();
  if (_currencyManager == nullptr) {
    // Without the wallet nothing is loaded and the manager stays uninitialised (nothing can be
    // bought); the start-up goes on without it.
    RLog::LogError("[VordanUpgradeManager] CurrencyManager를 찾을 수 없습니다.");
    co_return;
  }
  co_await LoadVordanUpgradeDataAsync();
  co_await LoadVordanUpgradeProgressAsync();
  co_await BaseService::InitializeAsync();
}

void VordanUpgradeManager::Cleanup() {
  _upgradeDataList.clear();
  BaseService::Cleanup();
}

bool VordanUpgradeManager::IsArkMode() const { return IsArkModeOn(); }

bool VordanUpgradeManager::IsVordanUpgradeUnlocked() const {
  // Without the unlock manager the feature counts as locked, so TryUpgradeAsync refuses every
  // purchase.
  return _contentUnlockManager != nullptr && _contentUnlockManager->IsContentUnlocked(EContentType::Feature_VordanUpgrade);
}

int32_t VordanUpgradeManager::TotalHealthIncrease() {
  if (IsArkMode()) return 0;
  // The skill bonus is a percentage on the base and the upgrades together. With b = 50, a = 3
  // gives 4.5 and returns 4, while a = 5 gives 7.5 and returns 8. Without the skill manager the
  // plain sum is returned.
  const int32_t a = BASE_HEALTH_INCREASE + GetTotalHealthIncreaseFromUpgrades();
  VordanSkillManager* skills = FindManagerQuietly<VordanSkillManager>();
  if (skills == nullptr) return a;
  const float b = skills->TotalHealthIncreaseBonus();
  const float f = (b / 100.0f + 1.0f) * static_cast<float>(a);
  // To the nearest integer, a half going to the even neighbour (the default rounding mode).
  return static_cast<int32_t>(std::nearbyint(static_cast<double>(f)));
}

int32_t VordanUpgradeManager::TotalDamageReduction() { return IsArkMode() ? 0 : GetTotalDamageReductionFromUpgrades(); }

// Sums the rewards of one kind up to the current level and remembers the sum with the level it was
// made for, so a level change, up or down, makes the next call sum again. With rows 1: health 10,
// 2: damage 5, 3: health 20, level 2 gives a health sum of 10.
int32_t VordanUpgradeManager::SumOf(EVordanUpgradeType kind, int32_t& cacheLevel, int32_t& cacheSum) {
  // The cache knows only the level, not the rows, which is why loading the table has to reset both
  // cache levels.
  if (cacheLevel == _currentLevel) return cacheSum;
  int32_t sum = 0;
  for (const Row& row : _upgradeDataList) {
    if (!row) continue;
    // Stopping here relies on the list being sorted by level; in an unsorted list, lower levels
    // further on would be lost.
    if (row->level > _currentLevel) break;
    if (row->level > 0 && row->rewardType == kind) engine::AddSaturated(sum, row->rewardValue);
  }
  cacheSum = sum;
  cacheLevel = _currentLevel;
  return sum;
}

int32_t VordanUpgradeManager::GetTotalHealthIncreaseFromUpgrades() {
  return SumOf(EVordanUpgradeType::IncreaseHealth, _cachedHealthIncreaseLevel, _cachedTotalHealthIncrease);
}

int32_t VordanUpgradeManager::GetTotalDamageReductionFromUpgrades() {
  return SumOf(EVordanUpgradeType::DecreaseDamage, _cachedDamageReductionLevel, _cachedTotalDamageReduction);
}

bool VordanUpgradeManager::CanUpgrade() const { return _currentLevel < MaxUpgradeLevel() && GetNextUpgradeData() != nullptr; }

// Looks for exactly the next level, so a gap in the table ends the upgrades: with rows 1, 2 and 4,
// level 2 finds no row 3 and gets null. If two rows share a level, the first is returned.
VordanUpgradeManager::Row VordanUpgradeManager::GetNextUpgradeData() const {
  if (_currentLevel >= MaxUpgradeLevel()) return nullptr;
  for (const Row& row : _upgradeDataList) {
    if (row && row->level == _currentLevel + 1) return row;
  }
  return nullptr;
}

// The pair is (health, damage reduction), with at most one side filled because a row has one
// reward type. At the last level both are 0.
std::pair<int32_t, int32_t> VordanUpgradeManager::GetNextUpgradeEffect() const {
  Row next = GetNextUpgradeData();
  if (!next) return {0, 0};
  if (next->rewardType == EVordanUpgradeType::IncreaseHealth) return {next->rewardValue, 0};
  if (next->rewardType == EVordanUpgradeType::DecreaseDamage) return {0, next->rewardValue};
  return {0, 0};
}

bool VordanUpgradeManager::HasSufficientCurrency(const Row& row) const {
  if (!row || _currencyManager == nullptr) return false;
  return _currencyManager->CanAfford(row->costType, row->costValue, true);
}

int32_t VordanUpgradeManager::GetCurrentCurrencyAmount(ECurrencyType currencyType) const {
  return _currencyManager != nullptr ? _currencyManager->GetCurrency(currencyType) : 0;
}

engine::Task<bool> VordanUpgradeManager::TryUpgradeAsync(bool suppressSave) {
  auto pin = PinForCoroutine();
  if (!IsVordanUpgradeUnlocked()) co_return false;
  // Fetched before the level rises and kept for the whole purchase: the price paid, the amount
  // recorded and any refund all have to come from this row.
  Row next = GetNextUpgradeData();
  if (!next) co_return false;
  if (!HasSufficientCurrency(next)) co_return false;
  bool spent = false;
  try {
    spent = _currencyManager->SpendCurrency(next->costType, next->costValue, false);
  } catch (...) {
    RLog::LogError("[VordanUpgradeManager] 재화 소모 중 오류 발생: " + RLog::MessageOf(std::current_exception()));
  }
  if (!spent) {
    RLog::LogError("[VordanUpgradeManager] 재화 소모에 실패했습니다.");
    co_return false;
  }
  if (suppressSave) {
    // In a batch the level changes only in memory, and the caller has to save or roll back
    // afterwards. The payment is noted because RollbackBatchUpgrade refunds from this list.
    RecordConsumedCurrency(next->costType, next->costValue);
    ++_currentLevel;
  } else {
    // Raised before the save because SaveOnceAsync reads `_currentLevel` when it builds the
    // record.
    ++_currentLevel;
    const bool saved = co_await SaveVordanUpgradeProgressWithResultAsync();
    if (!saved) {
      // Level and payment are both put back before the throw. Callers therefore meet two kinds of
      // failure: false when nothing was bought, and an exception when the save failed.
      --_currentLevel;
      _currencyManager->ModifyCurrency(next->costType, next->costValue, false, false, "TryUpgradeAsync");
      RLog::LogError("[VordanUpgradeManager] 업그레이드 저장 실패 - 롤백 완료");
      throw std::runtime_error(SAVE_FAILED_MESSAGE);
    }
    // The wallet is saved only once the level is stored, so a failed level save never reaches this
    // step.
    co_await _currencyManager->SaveCurrencyDataAsync();
  }
  MessageBroker().PublishSafe(VordanUpgradeCompletedMessage::Instance());
  OnVordanUpgradeCompleted.Invoke();
  if (VordanSkillManager* skills = FindManagerQuietly<VordanSkillManager>()) {
    // Runs after the level has risen. In a batch the newly unlocked skills are remembered so that
    // a rollback can lock them again.
    const std::vector<EVordanSkillType> unlocked = skills->CheckAndUnlockSkills();
    if (suppressSave) _batchUnlockedSkills.insert(_batchUnlockedSkills.end(), unlocked.begin(), unlocked.end());
  }
  co_return true;
}

void VordanUpgradeManager::BeginBatchUpgrade() {
  // RollbackBatchUpgrade returns to this level, so this has to run before the first purchase made
  // with `suppressSave`. Lists left from an earlier batch are dropped, or their payments would be
  // refunded too.
  _batchStartLevel = _currentLevel;
  _batchConsumedCurrencies.clear();
  _batchUnlockedSkills.clear();
  _isBatchOpen = true;
}

void VordanUpgradeManager::RecordConsumedCurrency(ECurrencyType currencyType, int32_t amount) {
  _batchConsumedCurrencies.emplace_back(currencyType, amount);
}

// Undoes the batch in memory: a batch begun at level 4 that reached 7 goes back to 4, and its
// three payments are returned one by one, each in its own currency. The lists are emptied, so a
// second call refunds nothing.
void VordanUpgradeManager::RollbackBatchUpgrade() {
  _currentLevel = _batchStartLevel;
  if (_currencyManager != nullptr) {
    for (const auto& [type, amount] : _batchConsumedCurrencies)
      _currencyManager->ModifyCurrency(type, amount, false, false, "RollbackBatchUpgrade");
  }
  _batchConsumedCurrencies.clear();
  // A skill the rolled-back levels unlocked has no level to stand on any more.
  if (VordanSkillManager* skills = FindManagerQuietly<VordanSkillManager>())
    for (EVordanSkillType type : _batchUnlockedSkills) skills->RelockSkill(type);
  _batchUnlockedSkills.clear();
  _isBatchOpen = false;
}

// The record is filled before the first suspension, so it carries the level of this moment; a
// later change needs another save. Exceptions are turned into false, which lets the caller clear
// its saving flag on failure too.
engine::Task<bool> VordanUpgradeManager::SaveOnceAsync() {
  auto pin = PinForCoroutine();
  auto record = std::make_shared<VordanUpgradeSaveDataType>();
  record->currentLevel = _currentLevel;
  record->totalHealthIncrease = GetTotalHealthIncreaseFromUpgrades();
  record->totalDamageReduction = GetTotalDamageReductionFromUpgrades();
  bool result = false;
  try {
    result = co_await SendProgressRecordAsync(record);
    if (!result) RLog::LogError("[VordanUpgradeManager] 보르단 업그레이드 진행 상황 저장 실패");
  } catch (...) {
    RLog::LogError("[VordanUpgradeManager] 보르단 업그레이드 진행 상황 저장 실패: " +
                   RLog::MessageOf(std::current_exception()));
    result = false;
  }
  co_return result;
}

// Sent at once and answered by the server, so a batch commits only on a save that happened (a
// queued record would report success before it was ever sent).
engine::Task<bool> VordanUpgradeManager::SendProgressRecordAsync(std::shared_ptr<VordanUpgradeSaveDataType> record) {
  auto pin = PinForCoroutine();
  co_return co_await _saveDataManager->SaveDataImmediateAsync(ESaveDataType::VordanUpgrade, std::move(record));
}

// Lets one save run at a time. If B and C ask while A is saving, both wait on the same source;
// when A's save ends, A runs one more save with the level held by then and hands its result to B
// and C. A returns the result of its own save, but only after the follow-up is done.
engine::Task<bool> VordanUpgradeManager::SaveVordanUpgradeProgressWithResultAsync() {
  auto pin = PinForCoroutine();
  if (_saveDataManager == nullptr) co_return false;
  if (_isSavingProgress) {
    // One follow-up save serves every request made while this one runs; each waits for it.
    _pendingSaveRequest = true;
    if (!_followUpSave) _followUpSave = std::make_shared<engine::TaskCompletionSource<bool>>();
    engine::Task<bool> followUp = _followUpSave->GetTask();
    co_return co_await followUp;
  }
  _isSavingProgress = true;
  const bool result = co_await SaveOnceAsync();
  // Must be cleared before the nested call below, which would otherwise queue itself and wait for
  // a follow-up that nobody runs.
  _isSavingProgress = false;
  if (_pendingSaveRequest) {
    _pendingSaveRequest = false;
    // Taken out of the field before the follow-up starts. A request arriving during that save then
    // gets a new source, instead of joining a save whose record is already built.
    std::shared_ptr<engine::TaskCompletionSource<bool>> waiting = std::move(_followUpSave);
    _followUpSave.reset();
    const bool followUp = co_await SaveVordanUpgradeProgressWithResultAsync();
    if (waiting) waiting->TrySetResult(followUp);
  }
  co_return result;
}

engine::Task<> VordanUpgradeManager::SaveVordanUpgradeProgressAsync() {
  auto pin = PinForCoroutine();
  co_await SaveVordanUpgradeProgressWithResultAsync();
}

// Has to be set before the table is loaded to have an effect; null goes back to the default
// database. Only the pointer is kept, so the database must outlive its use here.
void VordanUpgradeManager::UseTableDatabaseForTests(engine::AssetDatabase* database) { _tableDatabaseForTests = database; }

engine::Task<> VordanUpgradeManager::LoadVordanUpgradeDataAsync() {
  auto pin = PinForCoroutine();
  try {
    _upgradeDataList.clear();
    VordanLevelUPDataSO::RegisterAssetLoader();
    engine::AssetDatabase& database = _tableDatabaseForTests != nullptr ? *_tableDatabaseForTests : engine::AssetDatabase::Default();
    for (const auto& row : database.LoadAll<VordanLevelUPDataSO>(VordanLevelUPDataSO::FOLDER)) _upgradeDataList.push_back(row);
    // SumOf stops at the first row above the current level and so needs this order. The stable
    // sort keeps rows of equal level in the order they were loaded.
    std::stable_sort(_upgradeDataList.begin(), _upgradeDataList.end(),
                     [](const Row& a, const Row& b) { return a->level < b->level; });
  } catch (...) {
    RLog::LogError("[VordanUpgradeManager] 보르단 업그레이드 데이터 로드 실패: " +
                   RLog::MessageOf(std::current_exception()));
  }
  // No level from 0 up equals -1, so the next totals are summed from the new rows even if the
  // level hasn't changed.
  _cachedHealthIncreaseLevel = -1;
  _cachedDamageReductionLevel = -1;
  co_return;
}

engine::Task<> VordanUpgradeManager::LoadVordanUpgradeProgressAsync() {
  auto pin = PinForCoroutine();
  if (_saveDataManager == nullptr) co_return;
  const int32_t remembered = _currentLevel;
  std::exception_ptr failure;
  try {
    std::shared_ptr<VordanUpgradeSaveDataType> record =
        co_await _saveDataManager->LoadDataAsync<VordanUpgradeSaveDataType>(ESaveDataType::VordanUpgrade);
    // Only the level is taken from the record; the stored totals are ignored and worked out from
    // the table. With no record the level stays as it was.
    if (record) _currentLevel = record->currentLevel;
  } catch (...) {
    failure = std::current_exception();
  }
  if (failure) {
    // A failed load keeps the level held before and is logged, not thrown, so the start-up carries
    // on.
    _currentLevel = remembered;
    RLog::LogError(engine::Format("[VordanUpgradeManager] 보르단 업그레이드 진행 상황 로드 실패 (레벨 {0} 유지): {1}",
                                  remembered, RLog::MessageOf(failure)));
  }
}

}  // namespace game
