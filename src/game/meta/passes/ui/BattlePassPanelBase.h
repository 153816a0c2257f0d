#pragma once
// The base of every pass panel (one tab of the battle pass hub): the header, the track buttons,
// the claim-all button with its badge, the level rows, a remaining-time loop (a second of game
// time a tick) that runs the pass's expiry handling once the season reaches its end, and the four
// events of the pass manager, to which a shown panel listens for its own pass only.
//
// A paid track opens only with a gem price above 0 or through a store purchase: the base's third
// track handler buys the track's product unless the panel gives it a gem price. The level pass's
// loop follows its record's end as every pass's does (a pass without a cycle ends at the end of
// 2099), though the manager never reports it expired.
//
// Show, hide and clean up as the hub does: ShowPanel (first show: manager lookup, subscription),
// CleanupPanel then HidePanel at a tab switch. Element names: "LevelText", "XpText",
// "RemainingTimeText", "ClaimAllButton", "UnlockSecondTrackButton", "UnlockThirdTrackButton".

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/object/Component.h"
#include "engine/tasks/Cancellation.h"
#include "engine/tasks/Task.h"
#include "game/meta/passes/ui/BattlePassViewParts.h"

namespace game {

class RedDotComponent;

class BattlePassPanelBase : public engine::Component, public BattlePassViewParts {
 public:
  BattlePassPanelBase() {
    _productIdsFromBalanceFirst = true;
    _sellsEveryPass = true;
    _productIdLogPrefix = "[BattlePassPanelBase]";
  }
  virtual int32_t SecondTrackUnlockCost() const { return BattlePassManager::SECOND_TRACK_GEM_COST; }
  virtual int32_t ThirdTrackUnlockCost() const { return 0; }

  virtual void ShowPanel();
  virtual void HidePanel();
  virtual void CleanupPanel();

  const std::string& PassTypeId() const { return _currentBattlePassTypeID; }
  bool IsInitialized() const { return _isInitialized; }
  bool IsTimeLoopRunning() const { return _countdown.IsRunning(); }
  // The button handlers (the buttons call these; tests and drive scripts may too).
  virtual void OnUnlockSecondTrackClicked();
  virtual void OnUnlockThirdTrackClicked();
  virtual void OnClaimAllRewardsClicked();

 protected:
  void Awake() override;
  void OnDestroy() override;
  // The derived panel's creation step (it sets its pass type id here).
  virtual void OnPanelCreated() {}
  virtual std::string LogPrefix() const { return "[BattlePassPanelBase]"; }
  // Whether the claim-all popup says that gacha keys over the keepable count were exchanged.
  virtual bool NotesGachaKeyExchange() const { return false; }

  virtual void SetupButtons();
  virtual void InitializeUI();
  virtual void UpdateBattlePassDisplay();
  virtual void RefreshExistingItems(BattlePassProgressSaveData& progress);
  virtual void UpdateBasicInfo(BattlePassProgressSaveData& progress);
  virtual void UpdateProgressInfo(BattlePassProgressSaveData& progress);
  // The gauges (and the next-level text); a kind with its own XP table draws them from it, the
  // others by the manager's rule.
  virtual void UpdateLevelProgress(BattlePassProgressSaveData& progress);
  virtual void UpdateOverallProgress(BattlePassProgressSaveData& progress);
  virtual void UpdateTrackUnlockStatus(BattlePassProgressSaveData& progress);
  virtual void UpdateClaimAllButtonStatus(BattlePassProgressSaveData& progress);
  virtual void CreateBattlePassItems();
  virtual std::string GetBattlePassTitle() const = 0;
  virtual void UpdateRemainingTime();
  virtual int64_t GetRemainingTimeForExpiry() const;
  virtual engine::Task<> HandleBattlePassExpired();
  virtual engine::Task<> ClaimAllAvailableRewards();
  virtual void CleanupBattlePassItems();
  virtual void SubscribeToEvents();
  virtual void UnsubscribeFromEvents();
  virtual void OnBattlePassXPChanged(const std::string& passTypeId, int32_t newXp, int32_t newLevel);
  virtual void OnBattlePassLevelUp(const std::string& passTypeId, int32_t newLevel);
  virtual void OnBattlePassRewardClaimed(const std::string& passTypeId, int32_t level, int32_t trackIndex);
  virtual void OnBattlePassExpired(const std::string& passTypeId);
  virtual void OnTrackUnlocked(int32_t trackIndex);
  virtual void SetupRedDot();
  virtual void UpdateRedDotStatus();
  virtual std::string GetRedDotNodeID() const;
  virtual void UpdateRedDotStatusInternal();
  virtual void CleanupRedDot();
  // Whether a reward tap of a row opens the item details.
  virtual bool ShowsItemDetails() const { return true; }

  // The purchase of a track's store product; on success the rows are rebuilt and `toastKey` shown.
  void PurchaseTrackFromStore(int32_t trackIndex, const char* toastKey);
  void StartTimeUpdateLoop();
  void StopTimeUpdateLoop();
  // Scrolls (after this frame's layout, over SCROLL_SECONDS) to the first level with something to claim.
  void CheckAvailableBattlePassItem();
  static constexpr float SCROLL_SECONDS = 0.5f;
  engine::Task<> ScrollAfterLayoutRebuildAsync(int32_t targetLevel);
  // Runs HandleBattlePassExpired once at a time.
  void StartExpiryHandling();

  std::string _currentBattlePassTypeID;
  engine::Ref<RedDotComponent> _claimAllRewardsRedDot;
  BattlePassCountdown _countdown;
  bool _isInitialized = false;
  bool _subscribed = false;
  bool _created = false;
};

}  // namespace game
