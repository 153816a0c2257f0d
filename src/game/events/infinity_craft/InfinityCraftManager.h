#pragma once
// The infinity-craft event: an endless conveyor of reward slots, one balance-table row each, in
// the order of the player's level band (InfinityCraftSequenceService). A free slot is claimed
// from the screen, a paid one by the store product its row names. Holds the season, the slot up
// for claim, the level-transition marker, the skip choice and the final-reward flag, saved as
// one record ("infinitycraft") through the debounced save (at once when the app pauses, and at
// clean-up when a save still waits).
//
// A claim checks every reward pair of the slot before granting any, then grants them all and
// moves the conveyor on by one slot, so a claim never grants a pair twice.
//
// A record that could not be loaded (the player's records have not arrived, or the load failed)
// leaves a stand-in of defaults that is never written: while it stands, claims are refused and
// CanClaim is false, and the next season preparation loads again. Without a save store at all the
// state is this session's own.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/tasks/Task.h"
#include "engine/util/Event.h"
#include "game/core/managers/BaseManager.h"
#include "game/events/infinity_craft/InfinityCraftSequenceService.h"
#include "game/events/kit/DebouncedSaver.h"
#include "game/events/kit/EventRecordSlot.h"
#include "game/meta/chips/Chip.h"
#include "game/meta/currency/ECurrencyType.h"
#include "game/meta/equipment/Equipment.h"
#include "game/save/SaveRecords.h"

namespace game {

class BalanceDataManager;
class CurrencyManager;
class PlayerDataManager;
class SaveDataManager;
struct ApplicationPauseChangedMessage;
struct EventScheduleEndedEventData;

enum class EConveyorSeqPos : int32_t {
  None = -1,
  BottomDummy = 0,
  BottomAction = 1,
  CornerBottom = 2,
  CornerTop = 3,
  TopMid = 4,
  TopLeft = 5,
  TopMaskOut = 6,
};

class InfinityCraftManager : public BaseService {
 public:
  static constexpr float SaveDebounceSeconds = 0.2f;
  using Row = InfinityCraftSequenceService::Row;
  using RewardMap = std::map<ECurrencyType, int32_t>;

  InfinityCraftManager();
  ~InfinityCraftManager() override;

  engine::Task<> InitializeAsync() override;
  void Cleanup() override;

  engine::Event<> OnStateChanged;

  bool IsEventActive() const { return _isEventActive; }
  int32_t CurrentSeasonNumber() const { return _currentSeasonNumber; }
  int32_t CurrentSlotIndex() const { return _currentSlotIndex; }
  EConveyorSeqPos NewSeqFirstPos() const { return _newSeqFirstPos; }
  int32_t NewSeqEntrySheetIdx() const { return _newSeqEntrySheetIdx; }
  InfinityCraftSequenceService& SequenceService() { return _sequenceService; }
  bool IsFinalRewardClaimed() const { return _finalRewardClaimed; }
  // False while the state is a stand-in for a record that did not load (nothing is written).
  bool IsRecordAvailable() const { return _saveDataManager == nullptr || _record.CanWrite(); }
  const RewardMap& LastClaimedRewards() const { return _lastClaimedRewards; }
  const std::vector<Chip>& LastClaimedChips() const { return _lastClaimedChips; }
  const std::vector<Equipment>& LastClaimedEquipments() const { return _lastClaimedEquipments; }

  engine::Task<> PrepareForSeasonAsync(int32_t newSeason);
  void EnsureSequenceConsistencyForCurrentSlot();
  // Takes `data` (defaults without one) as the loaded record.
  void LoadFromSaveData(const InfinityCraftSaveData* data);
  std::shared_ptr<InfinityCraftSaveData> GetSaveData() const;
  bool IsSkipAnimationEnabled() const { return _skipAnimationEnabled; }
  void SetSkipAnimationEnabled(bool enabled);
  void RequestSave();
  engine::Task<bool> SaveAsync();
  engine::Task<bool> SaveImmediateAsync();

  Row GetSlotData(int32_t sheetIdx) const { return _sequenceService.GetSlotData(sheetIdx); }
  int32_t GetNextSheetIndex(int32_t sheetIdx) const { return _sequenceService.GetNextSheetIndex(sheetIdx); }
  Row GetCurrentActionSlotData() const { return GetSlotData(_currentSlotIndex); }
  bool NeedsLevelTransition() const;
  void ApplyLevelTransition();
  bool CanClaim() const;
  static bool HasAnyValidReward(const InfinityCraftTableDataData& data);
  void BeginClaimAnimation() { _claimAnimationInProgress = true; }
  void EndClaimAnimation() { _claimAnimationInProgress = false; }
  bool TryClaimFreeSlot(RewardMap& obtainedRewards);
  // The store's grant of `productId`: claims the current slot only when it is the paid slot
  // that product buys.
  bool OnIapPurchased(const std::string& productId, RewardMap& obtainedRewards);
  void SetCurrentSlotIndex(int32_t sheetIdx);
  void SetNewSeqFirstPos(EConveyorSeqPos pos);
  void SetNewSeqEntrySheetIdx(int32_t sheetIdx);
  int32_t ComputeNewSeqEntrySheetIdx(int32_t prevTopLeftSheetIdx) const {
    return _sequenceService.GetContinuationSheetIndex(prevTopLeftSheetIdx);
  }

  void HandleEventScheduleEnded(const EventScheduleEndedEventData& data);
  void OnApplicationPauseChanged(const ApplicationPauseChangedMessage& message);
  // Tests and start-up: the neighbours (looked up again by InitializeAsync).
  void InitializeDependencies();

 private:
  int32_t PlayerLevel() const;
  // Loads the record from the save store, or holds a stand-in when it cannot.
  engine::Task<> LoadRecordAsync();
  void ApplySaveData(const InfinityCraftSaveData* data);
  // Defaults that are never written, unless a record was loaded already.
  void AdoptStandIn();
  bool TryClaimSlot(bool expectFree, const std::string* productId, RewardMap& obtainedRewards);
  engine::Task<bool> DoSaveAsync();

  InfinityCraftSequenceService _sequenceService;
  RewardMap _lastClaimedRewards;
  std::vector<Chip> _lastClaimedChips;
  std::vector<Equipment> _lastClaimedEquipments;
  bool _isEventActive = false;
  int32_t _currentSeasonNumber = 0;
  int32_t _currentSlotIndex = 0;
  EConveyorSeqPos _newSeqFirstPos = EConveyorSeqPos::None;
  int32_t _newSeqEntrySheetIdx = -1;
  int64_t _lastSeasonResetTimestamp = 0;
  bool _skipAnimationEnabled = false;
  bool _claimAnimationInProgress = false;
  bool _finalRewardClaimed = false;
  BalanceDataManager* _balanceDataManager = nullptr;
  SaveDataManager* _saveDataManager = nullptr;
  PlayerDataManager* _playerDataManager = nullptr;
  CurrencyManager* _currencyManager = nullptr;
  // The load state of the record (the state itself lives in the fields above).
  EventRecordSlot<InfinityCraftSaveData> _record;
  DebouncedSaver _saver;
  bool _subscribed = false;
  bool _bound = false;
};

}  // namespace game
