#pragma once
// The season life of the curtain-call event (a plain-object lobby manager). It owns the event's
// record ("curtaincall") and saves it debounced (0.2 s of unscaled time after the last request,
// at once when the application pauses); enters the calendar's season on the game server when the
// record has not entered it yet (one entering at a time); rolls the record over to a new season
// once the server has reset the previous one (a refused reset is tried again at the next
// entering); keeps the previous season's ranking of the enter reply for the previous-season
// reward; keeps the daily reset dates of the event's shops consistent; and starts its six
// services (ranking, mini game, quests, shop, pass, progress, in that order) while the event is
// active, stopping them when the calendar ends the season. The previous-season reward (the check,
// the popup and the claim) is in CurtainCallManagerRewards.cpp.
//
// Store purchases of the pass tracks and the packages reach the record through the event's pass
// and shop services, also while the services are stopped once they were made (ApplyStorePassUnlock,
// ApplyStorePackage). Main thread only.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/tasks/Task.h"
#include "game/core/managers/BaseManager.h"
#include "game/data/events/EventAssetRecords.h"
#include "game/events/kit/DebouncedSaver.h"
#include "game/events/kit/EventRecordSlot.h"
#include "game/meta/currency/ECurrencyType.h"
#include "game/save/SaveRecords.h"
#include "game/server/records/CurtainCallRecords.h"
#include "game/server/records/ServerResponse.h"
#include "game/ui/core/UIType.h"

namespace game {

class CurtainCallMiniGameService;
class CurtainCallPassService;
class CurtainCallProgressService;
class CurtainCallQuestService;
class CurtainCallRankingService;
class CurtainCallShopService;
class EventScheduleManager;
class SaveDataManager;
class ServerManager;
struct ApplicationPauseChangedMessage;
struct DailyResetMessage;
struct EventScheduleEndedEventData;
struct EventScheduleSO;
enum class ECurtainCallPassTrack : int32_t;

struct CurtainCallPrevSeasonClaimResult {
  bool Success = false;
  std::map<ECurrencyType, int32_t> RankingRewards;
  std::map<ECurrencyType, int32_t> ProgressRewards;
  std::map<ECurrencyType, int32_t> TotalRewards;
};

class CurtainCallManager : public BaseService {
 public:
  static constexpr float SaveDebounceSeconds = 0.2f;
  static constexpr const char* RANKING_DATA_PATH = "ScriptableObjects/CurtainCallRankingData";

  CurtainCallManager();
  ~CurtainCallManager() override;

  engine::Task<> InitializeAsync() override;
  void Cleanup() override;

  bool IsEventActive() const { return _isEventActive; }
  int32_t CurrentSeasonId() const { return _currentSeasonId; }
  const std::string& RankingUnlockAt() const { return _rankingUnlockAt; }
  const std::optional<CurtainCallRankData>& PreviousSeasonRankingInfo() const { return _previousSeasonRankingInfo; }
  bool HasUnclaimedPreviousSeasonReward() const;

  CurtainCallRankingService* RankingService() const { return _rankingService.get(); }
  CurtainCallMiniGameService* MiniGameService() const { return _miniGameService.get(); }
  CurtainCallQuestService* QuestService() const { return _questService.get(); }
  CurtainCallShopService* ShopService() const { return _shopService.get(); }
  CurtainCallPassService* PassService() const { return _passService.get(); }
  CurtainCallProgressService* ProgressService() const { return _progressService.get(); }

  // The loaded record; without one a fresh empty record that is not kept.
  std::shared_ptr<CurtainCallSaveData> GetSaveData() const { return _saveData.GetSaveData(); }
  bool HasSaveData() const { return _saveData.Record() != nullptr; }
  // Takes `data` (a new empty record when none) as the loaded record.
  engine::Task<> LoadFromSaveDataAsync(std::shared_ptr<CurtainCallSaveData> data);

  // True when the save covering this request was written (or there is no save store at all).
  engine::Task<bool> SaveAsync(bool parallel = false);
  engine::Task<bool> SaveImmediateAsync(bool parallel = false);

  void SetEventActive(bool active);
  engine::Task<> TryEnterFromScheduleAsync(std::shared_ptr<EventScheduleSO> schedule);
  engine::Task<ServerResponse<CurtainCallEnterResponse>> EnterEventAsync(int32_t previousSeasonId,
                                                                        int32_t currentSeasonId);

  // ---- previous-season reward (CurtainCallManagerRewards.cpp) ----
  engine::Task<bool> CheckUnclaimedRewardsAsync();
  void ShowUnclaimedRewardPopup();
  engine::Task<CurtainCallPrevSeasonClaimResult> ClaimPreviousSeasonRewardAsync();
  const std::vector<std::shared_ptr<const CurtainCallRankingDataSO>>* GetRankingRewardList();
  std::shared_ptr<const CurtainCallRankingDataSO> GetRankingRewardDataForRank(int32_t rank);
  static void AddRewardIfValid(std::map<ECurrencyType, int32_t>& rewards, ECurrencyType type, int32_t amount);
  static void MergeRewards(std::map<ECurrencyType, int32_t>& target, const std::map<ECurrencyType, int32_t>& source);
  // The screen type of the previous-season reward popup, set by the screen when it is built.
  static std::optional<UIType>& PrevSeasonRewardPopupType();

  // ---- store grants ----
  // A verified purchase of a pass track (Gem or Iap): applied through the pass service, started
  // for the call when the services are stopped. None while the event never made its pass service;
  // false without a writable record.
  std::optional<bool> ApplyStorePassUnlock(ECurtainCallPassTrack track);
  // A verified purchase of a package product through the shop service (none while the event never
  // made it); false when the id is no package, the record cannot be written or the grant failed.
  std::optional<bool> ApplyStorePackage(const std::string& productId);

  // The daily consistency of the reset dates (run on every DailyResetMessage).
  void EnsureDailyResetConsistency();
  // Clears the record's season data for `_currentSeasonId` and resets the services.
  void ResetSeasonDataAfterPrevReward();

  // Tests: the rank-reward rows in place of the shipped table.
  void SetRankingRewardListForTests(std::vector<std::shared_ptr<const CurtainCallRankingDataSO>> rows);

 private:
  void InitializeModules();
  void CleanupModules();
  void StartServices();
  void HandleEventScheduleEnded(const EventScheduleEndedEventData& message);
  void OnDailyReset(const DailyResetMessage& message);
  void OnApplicationPauseChanged(const ApplicationPauseChangedMessage& message);
  void ApplyEnterResponse(const CurtainCallEnterResponse& response);
  void ApplyPreviousSeasonRanking(const std::optional<CurtainCallRankData>& ranking);
  engine::Task<bool> ResetSeasonWithoutRewardAsync(int32_t seasonId, int32_t currentSeasonId);
  engine::Task<std::map<ECurrencyType, int32_t>> ClaimPreviousSeasonRankingRewardsAsync();
  engine::Task<> ProcessPermanentFrameRewardAsync(int32_t frameId);
  engine::Task<> LoadOrCreateSaveDataAsync();
  engine::Task<bool> DoSaveAsync(bool parallel);
  void BindKindRow();
  void RefreshRedDots();

  bool _isEventActive = false;
  int32_t _currentSeasonId = 0;
  std::string _rankingUnlockAt;
  int32_t _lastEnterPreviousSeasonId = 0;
  std::optional<CurtainCallRankData> _previousSeasonRankingInfo;
  ServerManager* _serverManager = nullptr;
  EventScheduleManager* _eventScheduleManager = nullptr;
  SaveDataManager* _saveDataManager = nullptr;
  EventRecordSlot<CurtainCallSaveData> _saveData;

  std::unique_ptr<CurtainCallRankingService> _rankingService;
  std::unique_ptr<CurtainCallMiniGameService> _miniGameService;
  std::unique_ptr<CurtainCallQuestService> _questService;
  std::unique_ptr<CurtainCallShopService> _shopService;
  std::unique_ptr<CurtainCallPassService> _passService;
  std::unique_ptr<CurtainCallProgressService> _progressService;

  std::vector<std::shared_ptr<const CurtainCallRankingDataSO>> _rankingRewardList;
  bool _isSeasonResetInProgress = false;
  bool _isEnterInProgress = false;
  bool _isRewardCheckOnlyMode = false;
  bool _subscribed = false;
  bool _bound = false;
  // The reset that an entering of a new season is waiting for (the season rolled over to).
  std::optional<engine::Task<bool>> _pendingRollover;
  DebouncedSaver _saver;
};

}  // namespace game
