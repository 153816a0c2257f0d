#include "game/events/infinity_craft/InfinityCraftManager.h"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/util/DateTime.h"
#include "engine/util/Enum.h"
#include "engine/util/Saturate.h"
#include "game/core/managers/ManagerCatalog.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/core/messages/AppMessages.h"
#include "game/core/messages/EventMessages.h"
#include "game/core/util/RLog.h"
#include "game/data/BalanceDataManager.h"
#include "game/data/events/EventScheduleSO.h"
#include "game/events/infinity_craft/ui/InfinityCraftEventUI.h"
#include "game/events/kit/EventKindTable.h"
#include "game/meta/currency/CurrencyManager.h"
#include "game/save/PlayerDataManager.h"
#include "game/save/SaveDataManager.h"
#include "game/ui/core/UIManager.h"
#include "pellum/services/IMessageBrokerService.h"
#include "pellum/services/Installer.h"

namespace game {

REGISTER_MANAGER(InfinityCraftManager);

namespace {

// A pair that fails this test is an unused entry of the slot: claims skip it, they don't fail on
// it.
bool IsValidPair(ECurrencyType type, int32_t amount) { return type != ECurrencyType::None && amount >= 1; }

void LogGrantFailure(int32_t sheetIdx, size_t position, ECurrencyType type, int32_t amount) {
  RLog::LogError("[InfinityCraftManager] 보상 지급 실패: sheetIdx=" + std::to_string(sheetIdx) +
                 " idx=" + std::to_string(position) + " type=" + engine::EnumToString(type) +
                 " amount=" + std::to_string(amount));
}

}  // namespace

// The callbacks handed to _saver capture this manager. DoSaveAsync takes no argument, so the flag
// the saver passes is ignored.
InfinityCraftManager::InfinityCraftManager()
    : _saver("InfinityCraftManager", [this](bool) { return DoSaveAsync(); }, [this] { return IsRecordAvailable(); }) {}

// The broker is resolved with a null check here, as it may no longer be registered at this point.
// After Cleanup both flags are false and nothing is undone twice.
InfinityCraftManager::~InfinityCraftManager() {
  if (_subscribed) {
    if (auto* broker = pellum::MainInstaller::TryResolve<pellum::IMessageBrokerService>()) broker->UnsubscribeAll(this);
  }
  if (_bound) EventKindTable::Unbind(EEventType::InfinityCraft);
}

// Any of these may come back null; the methods that use them test for it.
void InfinityCraftManager::InitializeDependencies() {
  _balanceDataManager = FindManagerQuietly<BalanceDataManager>();
  _saveDataManager = FindManagerQuietly<SaveDataManager>();
  _playerDataManager = FindManagerQuietly<PlayerDataManager>();
  _currencyManager = FindManagerQuietly<CurrencyManager>();
}

engine::Task<> InfinityCraftManager::InitializeAsync() {
  auto pin = PinForCoroutine();
  co_await BaseService::InitializeAsync();
  InitializeDependencies();
  // The flag keeps a second initialisation from subscribing every handler again.
  if (!_subscribed) {
    auto& broker = MessageBroker();
    broker.Subscribe<EventScheduleEndedEventData>(this, &InfinityCraftManager::HandleEventScheduleEnded);
    broker.Subscribe<ApplicationPauseChangedMessage>(this, &InfinityCraftManager::OnApplicationPauseChanged);
    _subscribed = true;
  }
  EventKindBinding binding;
  binding.prepareForSeason = [this](const EventScheduleSO& season, bool) {
    // The preparation runs on by itself, so the callback returns before the season is necessarily
    // ready. Only the season number is taken from the schedule row, so the row need not outlive
    // the call.
    PrepareForSeasonAsync(season.seasonNumber).Forget();
    return false;
  };
  binding.currentSeasonNumber = [this] { return _currentSeasonNumber; };
  binding.requestSave = [this] { RequestSave(); };
  binding.hideOwnScreen = [] {
    if (UIManager* ui = FindManagerQuietly<UIManager>()) ui->Hide<InfinityCraftEventUI>();
  };
  EventKindTable::Bind(EEventType::InfinityCraft, std::move(binding));
  _bound = true;

  // The table must be loaded before the record, because restoring a record rebuilds its sequence
  // from the table.
  _sequenceService.LoadTableData(_balanceDataManager);
  co_await LoadRecordAsync();
}

engine::Task<> InfinityCraftManager::LoadRecordAsync() {
  auto pin = PinForCoroutine();
  if (_saveDataManager == nullptr) {
    LoadFromSaveData(nullptr);
    co_return;
  }
  // Before the player's records have arrived a missing record says nothing: defaults adopted now
  // would later be written over the stored record.
  if (!_saveDataManager->IsDataLoaded()) {
    AdoptStandIn();
    co_return;
  }
  std::shared_ptr<InfinityCraftSaveData> loaded;
  try {
    loaded = co_await _saveDataManager->LoadDataAsync<InfinityCraftSaveData>(ESaveDataType::InfinityCraft);
  } catch (...) {
    AdoptStandIn();
    co_return;
  }
  LoadFromSaveData(loaded.get());
}

// Undoes the subscriptions and the binding, whose callbacks all point at this manager, then
// cancels the saver before the base class cleans up.
void InfinityCraftManager::Cleanup() {
  if (_subscribed) {
    auto& broker = MessageBroker();
    broker.Unsubscribe<EventScheduleEndedEventData>(this);
    broker.Unsubscribe<ApplicationPauseChangedMessage>(this);
    _subscribed = false;
  }
  if (_bound) {
    EventKindTable::Unbind(EEventType::InfinityCraft);
    _bound = false;
  }
  _saver.Cancel();
  BaseService::Cleanup();
}

// Without the player's data the level counts as 1, so a sequence can still be asked for.
int32_t InfinityCraftManager::PlayerLevel() const {
  return _playerDataManager != nullptr ? _playerDataManager->CurrentLevel() : 1;
}

// ---- season and record

engine::Task<> InfinityCraftManager::PrepareForSeasonAsync(int32_t newSeason) {
  auto pin = PinForCoroutine();
  // A record that did not load is tried again before the season is prepared on it.
  if (!IsRecordAvailable()) co_await LoadRecordAsync();
  // Read after the reload above, which may just have replaced the season number; an earlier copy
  // could make a continuing season look new and wipe its progress.
  const int32_t oldSeason = _currentSeasonNumber;
  _currentSeasonNumber = newSeason;
  _isEventActive = true;
  // With season 3 stored, preparing season 4 builds a new sequence and starts at its first slot,
  // with the final reward open again. Preparing season 3 once more keeps the slot and the claims.
  // The skip-animation choice survives either way.
  if (newSeason != oldSeason) {
    _sequenceService.BuildSequenceForLevel(PlayerLevel());
    _currentSlotIndex = _sequenceService.FirstSheetIndex();
    _finalRewardClaimed = false;
    _lastSeasonResetTimestamp = engine::DateTime::UtcNow().ToUnixTimeSeconds();
    RequestSave();
  } else if (!_sequenceService.HasSequence()) {
    // Same season but no sequence, as after a record whose stored level was 0: the sequence is
    // built and the slot index stays where it was.
    _sequenceService.BuildSequenceForLevel(PlayerLevel());
    RequestSave();
  }
  OnStateChanged.Invoke();
  co_return;
}

// The current slot wins over the sequence's level. If the sequence was built for level 12 and the
// slot's row covers levels 20 to 29, the sequence is rebuilt for level 20. Without a level or a
// row there is nothing to compare and nothing changes.
void InfinityCraftManager::EnsureSequenceConsistencyForCurrentSlot() {
  const int32_t level = _sequenceService.CurrentSequenceLevel();
  const Row row = GetCurrentActionSlotData();
  if (level < 1 || row == nullptr) return;
  if (level < row->startLevel || level > row->endLevel) _sequenceService.BuildSequenceForLevel(row->startLevel);
}

void InfinityCraftManager::AdoptStandIn() {
  // A record that is already loaded is never replaced by defaults.
  if (_record.IsLoaded()) return;
  ApplySaveData(nullptr);
  _record.SetStandIn();
}

// Null is valid here and means a player without a record: the defaults then count as the loaded
// state.
void InfinityCraftManager::LoadFromSaveData(const InfinityCraftSaveData* data) {
  ApplySaveData(data);
  _record.SetLoaded(nullptr);
}

void InfinityCraftManager::ApplySaveData(const InfinityCraftSaveData* data) {
  if (data == nullptr) {
    _currentSeasonNumber = 0;
    _currentSlotIndex = 0;
    _lastSeasonResetTimestamp = 0;
    _skipAnimationEnabled = false;
    _finalRewardClaimed = false;
    _newSeqFirstPos = EConveyorSeqPos::None;
    _newSeqEntrySheetIdx = -1;
    _sequenceService.ResetSequence();
    return;
  }
  _currentSeasonNumber = data->seasonNumber;
  _lastSeasonResetTimestamp = data->lastSeasonResetTimestamp;
  _currentSlotIndex = data->icSlotIndex;
  const int32_t pos = data->icNewSeqFirstPos;
  // The stored number is checked before the cast: -1 to 6 are taken over, while -2 or 7, say,
  // becomes None.
  _newSeqFirstPos = pos >= -1 && pos <= 6 ? static_cast<EConveyorSeqPos>(pos) : EConveyorSeqPos::None;
  _newSeqEntrySheetIdx = data->icSequenceStartDataIdx;
  _skipAnimationEnabled = data->icSkipAnimationEnabled;
  _finalRewardClaimed = data->icFinalRewardClaimed;
  // The record holds only the level of the sequence, not its slots, so the sequence is built again
  // from the table. The slot index has been restored above, ahead of the check on the current
  // slot.
  if (data->icSequenceLevel > 0) {
    _sequenceService.BuildSequenceForLevel(data->icSequenceLevel);
    EnsureSequenceConsistencyForCurrentSlot();
  } else {
    _sequenceService.ResetSequence();
  }
}

// The counterpart of ApplySaveData: a field added to one must be added to the other, or it is lost
// at the next load.
std::shared_ptr<InfinityCraftSaveData> InfinityCraftManager::GetSaveData() const {
  auto record = std::make_shared<InfinityCraftSaveData>();
  record->seasonNumber = _currentSeasonNumber;
  record->lastSeasonResetTimestamp = _lastSeasonResetTimestamp;
  record->icSlotIndex = _currentSlotIndex;
  record->icSequenceStartDataIdx = _newSeqEntrySheetIdx;
  record->icSequenceLevel = _sequenceService.CurrentSequenceLevel();
  record->icNewSeqFirstPos = static_cast<int32_t>(_newSeqFirstPos);
  record->icSkipAnimationEnabled = _skipAnimationEnabled;
  record->icFinalRewardClaimed = _finalRewardClaimed;
  return record;
}

void InfinityCraftManager::SetSkipAnimationEnabled(bool enabled) {
  // Setting the same value again causes no save.
  if (_skipAnimationEnabled == enabled) return;
  _skipAnimationEnabled = enabled;
  RequestSave();
}

void InfinityCraftManager::RequestSave() { SaveAsync().Forget(); }

// Without a save manager the answer is a finished task holding false, so callers can wait on it
// without a special case.
engine::Task<bool> InfinityCraftManager::SaveAsync() {
  if (_saveDataManager == nullptr) return engine::FromResult(false);
  return _saver.RequestSave();
}

engine::Task<bool> InfinityCraftManager::SaveImmediateAsync() {
  if (_saveDataManager == nullptr) return engine::FromResult(false);
  return _saver.SaveImmediateAsync();
}

engine::Task<bool> InfinityCraftManager::DoSaveAsync() {
  auto pin = PinForCoroutine();
  // Nothing is written while the record is not writable, saving is blocked or the player's data
  // has not arrived; each would risk putting the wrong state over the stored one.
  if (_saveDataManager == nullptr || !_record.CanWrite() || _saveDataManager->IsSavingBlocked() ||
      !_saveDataManager->IsDataLoaded())
    co_return false;
  // The write's answer and its failure are both let go: the next change saves again.
  bool written = false;
  try {
    // The snapshot is taken here and not when the save was requested, so it holds every change
    // made up to the write.
    written = co_await _saveDataManager->SaveDataAsync(ESaveDataType::InfinityCraft, GetSaveData());
  } catch (...) {
    co_return false;
  }
  co_return written;
}

// ---- slots

bool InfinityCraftManager::NeedsLevelTransition() const {
  return !_sequenceService.IsLevelInCurrentSequence(PlayerLevel());
}

// Only the sequence changes, to the one for the player's present level; the current slot index is
// left alone.
void InfinityCraftManager::ApplyLevelTransition() {
  _sequenceService.BuildSequenceForLevel(PlayerLevel());
  OnStateChanged.Invoke();
  RequestSave();
}

// Types and amounts are parallel lists and only positions present in both count: three types with
// two amounts make two pairs.
bool InfinityCraftManager::HasAnyValidReward(const InfinityCraftTableDataData& data) {
  const size_t n = std::min(data.currencyType.size(), data.amount.size());
  for (size_t i = 0; i < n; ++i)
    if (IsValidPair(data.currencyType[i], data.amount[i])) return true;
  return false;
}

// Speaks for free slots only: a paid slot gives false here, as does a claim animation still under
// way.
bool InfinityCraftManager::CanClaim() const {
  if (_claimAnimationInProgress || !IsRecordAvailable()) return false;
  const Row row = GetCurrentActionSlotData();
  return row != nullptr && row->isFree && HasAnyValidReward(*row);
}

// The null product id marks a free claim and skips the product check.
bool InfinityCraftManager::TryClaimFreeSlot(RewardMap& obtainedRewards) {
  return TryClaimSlot(true, nullptr, obtainedRewards);
}

bool InfinityCraftManager::OnIapPurchased(const std::string& productId, RewardMap& obtainedRewards) {
  return TryClaimSlot(false, &productId, obtainedRewards);
}

// Works in three stages: check everything, grant each pair, then move to the next slot. A refusal
// during the checks grants nothing and changes only the caller's map, which is emptied first.
bool InfinityCraftManager::TryClaimSlot(bool expectFree, const std::string* productId, RewardMap& obtainedRewards) {
  obtainedRewards.clear();
  const Row row = GetCurrentActionSlotData();
  if (row == nullptr || row->isFree != expectFree || !HasAnyValidReward(*row)) return false;
  if (!IsRecordAvailable()) {
    // What a claim changes could not be written, and the stored slot would come back claimable.
    RLog::LogError("[InfinityCraftManager] 저장 기록을 불러오지 못해 보상을 지급하지 않습니다.");
    return false;
  }
  // A slot without a product matches no purchase, not even one with an empty id.
  if (productId != nullptr && (row->LinkPID.empty() || *productId != row->LinkPID)) {
    RLog::LogError("[InfinityCraftManager] 현재 슬롯의 상품이 아닙니다: " + *productId);
    return false;
  }
  if (_currencyManager == nullptr) {
    RLog::LogError("[InfinityCraftManager] CurrencyManager 가 없습니다.");
    return false;
  }
  const size_t n = std::min(row->currencyType.size(), row->amount.size());
  // Every pair must be receivable before any is granted.
  for (size_t i = 0; i < n; ++i) {
    const ECurrencyType type = row->currencyType[i];
    const int32_t amount = row->amount[i];
    // If a slot gives A x5 and B x3 and B cannot be received, the claim is refused here, before A
    // has been handed out.
    if (!IsValidPair(type, amount) || _currencyManager->CanReceive(type, amount)) continue;
    LogGrantFailure(_currentSlotIndex, i, type, amount);
    return false;
  }
  RewardMap granted;
  _lastClaimedChips.clear();
  _lastClaimedEquipments.clear();
  for (size_t i = 0; i < n; ++i) {
    const ECurrencyType type = row->currencyType[i];
    const int32_t amount = row->amount[i];
    if (!IsValidPair(type, amount)) continue;
    // The random-reward route is tried first. When it answers true the pair is done and its
    // results are in the maps passed in; otherwise the pair is granted as plain currency below.
    if (_currencyManager->TryProcessRandomRewardForDisplay(type, amount, &granted, &_lastClaimedChips,
                                                           &_lastClaimedEquipments))
      continue;
    CurrencyManager::CurrencyMap obtained;
    if (!_currencyManager->ModifyCurrency(type, amount, obtained, false, true, "TryClaimSlot")) {
      // The claim stops here: what was granted before stays granted, the slot stays current and
      // the last claim stays the one shown.
      LogGrantFailure(_currentSlotIndex, i, type, amount);
      obtainedRewards = granted;
      return false;
    }
    // When the wallet reports no details, the pair itself is counted as obtained. Two pairs of the
    // same currency add up, 5 and 3 to 8, and the sum stops at the type's limit instead of
    // overflowing.
    if (obtained.empty()) obtained[type] = amount;
    for (const auto& [t, a] : obtained) engine::AddSaturated(granted[t], a);
  }
  obtainedRewards = granted;
  _lastClaimedRewards = granted;
  // Tested before the index moves on; afterwards the comparison would be about the next slot and
  // not the one just claimed.
  if (!_finalRewardClaimed && _currentSlotIndex == _sequenceService.LastSheetIndex()) _finalRewardClaimed = true;
  // The claimed slot leaves: the next one comes up (the band's end keeps its last slot).
  const int32_t next = _sequenceService.GetNextSheetIndex(_currentSlotIndex);
  if (next >= 0) _currentSlotIndex = next;
  // Raised after the slot and the claimed rewards are updated, so listeners that read the manager
  // see the new state.
  OnStateChanged.Invoke();
  RequestSave();
  return true;
}

// Setting the slot that is already current raises no event and saves nothing.
void InfinityCraftManager::SetCurrentSlotIndex(int32_t sheetIdx) {
  if (_currentSlotIndex == sheetIdx) return;
  _currentSlotIndex = sheetIdx;
  OnStateChanged.Invoke();
  RequestSave();
}

// Stored for the next load but not announced: OnStateChanged is not raised here.
void InfinityCraftManager::SetNewSeqFirstPos(EConveyorSeqPos pos) {
  if (_newSeqFirstPos == pos) return;
  _newSeqFirstPos = pos;
  RequestSave();
}

void InfinityCraftManager::SetNewSeqEntrySheetIdx(int32_t sheetIdx) {
  if (_newSeqEntrySheetIdx == sheetIdx) return;
  _newSeqEntrySheetIdx = sheetIdx;
  RequestSave();
}

// Only ends of this event's kind matter, and only the active flag drops; the progress stays until
// another season is prepared.
void InfinityCraftManager::HandleEventScheduleEnded(const EventScheduleEndedEventData& data) {
  if (data.Schedule != nullptr && data.Schedule->eventType == EEventType::InfinityCraft) _isEventActive = false;
}

// Going into the background saves at once, because the system may end a paused app before a queued
// save runs. Coming back needs no save.
void InfinityCraftManager::OnApplicationPauseChanged(const ApplicationPauseChangedMessage& message) {
  if (message.IsPaused) SaveImmediateAsync().Forget();
}

}  // namespace game
