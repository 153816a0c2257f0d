#pragma once
// The base of the full-screen pass screens (popup layer): the same header, track buttons,
// claim-all button and level rows as a hub panel, opened with the pass id (entry 0 of the open
// parameters). Both paid tracks are bought in the store at the store's price; claim-all claims
// level by level; the rows are rebuilt at every refresh; a season that ends while the screen is
// open pays what is left and closes the screen (the seasonal screens renew the pass instead).
// The level pass counts down to its record's end too (the end of 2099). Element names as the panels', plus "CloseButton".

#include <cstdint>
#include <memory>
#include <string>

#include "engine/tasks/Cancellation.h"
#include "engine/tasks/Task.h"
#include "engine/ui/CanvasGroup.h"
#include "game/meta/passes/ui/BattlePassViewParts.h"
#include "game/ui/core/UIBase.h"

namespace game {

class BattlePassUI : public UIBase, public BattlePassViewParts {
 public:
  engine::Ref<engine::GameObject> _popupContainer;
  engine::Ref<engine::CanvasGroup> _backgroundCanvasGroup;
  engine::Ref<engine::Button> _closeButton;

  virtual int32_t SecondTrackUnlockCost() const { return BattlePassManager::SECOND_TRACK_GEM_COST; }
  virtual int32_t ThirdTrackUnlockCost() const { return 0; }
  virtual void ShowBattlePass(const std::string& passTypeId);
  const std::string& PassTypeId() const { return _currentBattlePassTypeID; }
  virtual void OnUnlockSecondTrackClicked() { PurchaseTrackFromStore(1); }
  virtual void OnUnlockThirdTrackClicked() { PurchaseTrackFromStore(2); }
  virtual void OnClaimAllRewardsClicked();
  virtual void CloseUI();

 protected:
  void OnCreate() override;
  void Opened(const UIParams& param) override;
  void Closed(const UIParams& param) override;
  void OnDestroy() override;
  virtual std::string LogPrefix() const { return "[BattlePassUI]"; }

  virtual void SetupButtons();
  virtual void InitializeUI();
  virtual void UpdateBattlePassDisplay();
  virtual void UpdateBasicInfo(BattlePassProgressSaveData& progress);
  virtual void UpdateProgressInfo(BattlePassProgressSaveData& progress);
  // The gauges (and the next-level text); a kind with its own XP table draws them from it.
  virtual void UpdateLevelProgress(BattlePassProgressSaveData& progress);
  virtual void UpdateOverallProgress(BattlePassProgressSaveData& progress);
  virtual void UpdateTrackUnlockStatus(BattlePassProgressSaveData& progress);
  virtual void CreateBattlePassItems();
  virtual std::string GetBattlePassTitle() const = 0;
  virtual const char* NextLevelTextKey() const { return "next_level_remaining"; }
  virtual engine::Task<> HandleBattlePassExpired();
  // Every claimable level and track, level by level, into one popup titled `titleKey`.
  BattlePassRewardClaimResult ClaimEveryLevel();
  virtual engine::Task<> ClaimAllAvailableRewards();
  virtual void OnBattlePassXPChanged(const std::string& passTypeId, int32_t newXp, int32_t newLevel);
  virtual void OnBattlePassLevelUp(const std::string& passTypeId, int32_t newLevel);
  virtual void OnBattlePassRewardClaimed(const std::string& passTypeId, int32_t level, int32_t trackIndex);
  virtual void OnBattlePassExpired(const std::string& passTypeId);
  // Opens the screen as the base does (manager, events, display, countdown).
  void OpenForPass(const std::string& passTypeId);
  void PurchaseTrackFromStore(int32_t trackIndex);
  void StartExpiryHandling();

  std::string _currentBattlePassTypeID;

 private:
  void SubscribeToEvents();
  void UnsubscribeFromEvents();
  void StartTimeUpdateLoop();
  void StopTimeUpdateLoop();

  BattlePassCountdown _countdown;
  bool _wired = false;
};

}  // namespace game
