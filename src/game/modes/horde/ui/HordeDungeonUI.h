#pragma once
// The horde dungeon's lobby (popup layer, destroyed on hide, beneath it the dungeon list): the five
// rotating themes with today's, the viewed theme's stage, today's best score, the runs left, the
// opening time of another theme, the ten level rewards of the viewed stage, the purchase panel,
// the weekly countdown to Friday 00:00 UTC, and the start of a run.
//
// Opened with the "/infinityRanking/enter" reply (ServerResponse<HordeEnterResponse>) as its one
// parameter; without it (back from a run) the screen makes the entry call itself. The start
// button stays disabled until the entry reply was handled (the day's buffs and the tier are then
// known). A start first claims the viewed stage's pending rewards; otherwise it spends a run of
// today's theme and loads the battle. Main thread only; every step after a wait checks that the
// screen still exists.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/object/Ref.h"
#include "engine/tasks/Cancellation.h"
#include "engine/tasks/Task.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "game/modes/horde/HordeDungeonManager.h"
#include "game/server/records/HordeRecords.h"
#include "game/server/records/ServerResponse.h"
#include "game/ui/core/UIBase.h"

namespace game {

class HordeTierImage;

class HordeRewardItemComponent;
class RedDotComponent;
struct CurrencyChangedEventData;

class HordeDungeonUI : public UIBase {
 public:
  static constexpr int32_t MANAGER_RETRY_COUNT = 10;
  static constexpr int32_t MANAGER_RETRY_DELAY_MS = 100;
  static constexpr int32_t COUNTDOWN_INTERVAL_MS = 1000;

  // ---- layout ----
  engine::Ref<engine::Button> _closeButton;
  engine::Ref<engine::Button> _gameStartButton;
  engine::Ref<engine::Text> _gameStartButtonText;
  engine::Ref<RedDotComponent> _gameStartRedDot;
  engine::Ref<engine::Button> _rankingButton;
  engine::Ref<engine::Button> _stageInfoButton;
  engine::Ref<engine::Button> _hordeBattlePassButton;
  engine::Ref<engine::Button> _rulePanelButton;
  engine::Ref<engine::Button> _purchaseChallengeButton;
  engine::Ref<engine::Button> _buffPopupButton;
  engine::Ref<HordeTierImage> _myTier;
  engine::Ref<engine::Text> _myTierTxt;
  engine::Ref<engine::GameObject> _myTierGO;
  std::array<engine::Ref<engine::GameObject>, 5> _themeObjects;
  engine::Ref<engine::GameObject> _purchaseChallengePanel;
  engine::Ref<engine::Text> _purchaseTitleText;
  engine::Ref<engine::Text> _purchaseDescriptionText;
  engine::Ref<engine::Text> _currentGemText;
  engine::Ref<engine::Button> _purchaseConfirmButton;
  engine::Ref<engine::Button> _purchaseCancelButton;
  engine::Ref<engine::Button> _purchasePanelCloseButton;
  engine::Ref<engine::Button> _gemPopupButton;
  engine::Ref<engine::Button> _leftThemeButton;
  engine::Ref<engine::Button> _rightThemeButton;
  engine::Ref<engine::Button> _goToTodayThemeButton;
  engine::Ref<engine::Text> _titleText;
  engine::Ref<engine::Text> _themeNameText;
  engine::Ref<engine::Text> _currentStageText;
  engine::Ref<engine::Text> _todaysScoreText;
  engine::Ref<engine::Text> _challengeCountText;
  engine::Ref<engine::Text> _openTimeText;
  engine::Ref<engine::Text> _weeklyResetCountdownText;
  engine::Ref<engine::GameObject> _todayThemePanel;
  engine::Ref<engine::GameObject> _notTodayThemePanel;
  engine::Ref<engine::Transform> _rewardContainer;
  std::vector<engine::Ref<HordeRewardItemComponent>> _rewardItems;

  std::optional<UIType> ParentUIType() const override;
  void Opened(const UIParams& param) override;
  void Start() override;
  void OnDestroy() override;
  void CloseUI();
  void UpdateUI();

  void OnCloseButtonClicked() { CloseUI(); }
  void OnGameStartButtonClicked();
  void OnRankingButtonClicked();
  void OnStageInfoButtonClicked();
  void OnHordeBattlePassButtonClicked();
  void OnRulePanelButtonClicked();
  void OnLeftThemeButtonClicked();
  void OnRightThemeButtonClicked();
  void OnGoToTodayThemeButtonClicked();
  void OnPurchaseChallengeButtonClicked() { ShowPurchaseChallengePopup(); }
  void OnPurchaseChallengeConfirmed();
  void HidePurchaseChallengePanel();
  void ShowGemShopPopup();
  void OnBuffPopupButtonClicked() { ShowBuffPopup(); }
  void HandleCurrencyChanged(const CurrencyChangedEventData& data);
  void ShowPurchaseChallengePopup();
  void ClaimAllRewardsAsync();
  void ShowBuffPopup();
  // The countdown text of a number of seconds: whole hours (not wrapped at 24), minutes, seconds.
  void UpdateWeeklyCountdownDisplay(int32_t remainingSeconds);

  int32_t CurrentStageID() const { return _currentStageID; }
  bool IsInitialized() const { return _isInitialized; }
  const std::optional<HordeThemeInfo> ViewedTheme() const;

 protected:
  void OnCreate() override;

 private:
  engine::Task<> InitializeUIAsync();
  engine::Task<bool> CheckAndProcessEnterStageAsync();
  engine::Task<> CheckAndShowBuffPopupAsync();
  engine::Task<> StartHordeDungeonAsync();
  engine::Task<> WeeklyCountdownLoopAsync(engine::CancellationToken token);
  bool ShowHordeRankRewardPopup(const HordeEnterResponse& data, bool legacy);
  void UpdateDailyBuffsFromResponse(const HordeEnterResponse& data);
  void UpdateMyTier(int32_t tier);
  void BindButtons();
  void InitializeThemeSystem();
  void UpdateCurrentThemeDisplay();
  void InitializeRewardSystem();
  void UpdateRewardStates();
  void UpdateGemCost();
  void StartWeeklyCountdown();
  void StopWeeklyCountdown();
  void Unsubscribe();
  void OnRewardItemClicked(HordeRewardItemComponent* item);
  void OnRewardClaimCompleted();
  bool IsViewingToday() const;
  // Looked up on every use: never kept across a wait.
  static HordeDungeonManager* Manager();

  // The viewed stage before the theme system has chosen one.
  static constexpr int32_t UNSET_STAGE_ID = 4001;
  int32_t _currentStageID = UNSET_STAGE_ID;
  std::vector<HordeThemeInfo> _allThemeInfos;
  int32_t _currentViewingThemeIndex = 0;
  bool _isInitialized = false;
  bool _isStarting = false;
  bool _subscribed = false;
  std::shared_ptr<engine::CancellationTokenSource> _weeklyCountdownCts;
  std::optional<ServerResponse<HordeEnterResponse>> _enterResponse;
};

}  // namespace game
