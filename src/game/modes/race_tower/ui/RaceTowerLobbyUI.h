#pragma once
// The race tower's main screen (popup layer): one race's tower at a time, its title, three floor
// cells (the locked floor above, the floor to challenge, the cleared floor below), today's
// remaining challenges and rewards, the countdown to 00:00 UTC, the race's rank buff, its heroes
// and a closed overlay on a day the tower is closed. Opened without parameters (the first race of
// today's order: open races first) or with an EUnitRaceType (the race just played).
//
// The challenge and sweep buttons first offer a floor skip when the race's heroes outclass the
// next floors. Challenge refuses on a day the open-day table closes the race, opens the
// extra-attempt panel when no challenge is left (100 gems each, "<sprite name=Gem> " prices),
// warns once a day when no reward is left, then marks the race entered today and enters the
// floor. With the whole tower cleared the last floor stays in focus and challenge tells so.
// Main thread only; flows resume on the main loop and check that the screen still exists.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/object/Ref.h"
#include "engine/object/Template.h"
#include "engine/tasks/Cancellation.h"
#include "engine/tasks/Task.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Graphic.h"
#include "engine/util/TimeSpan.h"
#include "game/battle/heroes/kit/EUnitRaceType.h"
#include "game/modes/race_tower/RaceTowerUtility.h"
#include "game/modes/race_tower/ui/RaceTowerFloorCell.h"
#include "game/ui/core/UIBase.h"

namespace game {

class RaceTowerBuffIcon;

class RaceTowerManager;
class RaceTowerTowerSwitchController;
class RaceTowerUnitIconComponent;
class RedDotComponent;
struct DailyResetMessage;
struct CurrencyChangedEventData;

class RaceTowerLobbyUI : public UIBase {
 public:
  static constexpr const char* KEY_CHALLENGERESET = "racetower_challengeReset";
  static constexpr const char* KEY_MAX_STAGE_TOAST = "race_tower_max_stage_toast";
  static constexpr const char* KEY_NOT_ENOUGH_TRY_COUNT = "race_tower_not_enough_try_count";
  static constexpr const char* KEY_NOTOPENED = "racetower_notOpened";
  static constexpr const char* gemSprite = "<sprite name=Gem> ";
  static constexpr int32_t MAX_FOCUS_FLOOR = 500;

  // ---- layout ----
  engine::Ref<engine::Text> _curTowerName;
  engine::Ref<engine::Button> _prevButton;
  engine::Ref<engine::Button> _nextButton;
  engine::Ref<RaceTowerFloorCell> _lockedCell;
  engine::Ref<RaceTowerFloorCell> _currentCell;
  engine::Ref<RaceTowerFloorCell> _clearedCell;
  engine::Ref<RaceTowerTowerSwitchController> _switchController;
  engine::Ref<engine::Button> _exchangeButton;
  engine::Ref<engine::Button> _rankingButton;
  engine::Ref<engine::Button> _achieveButton;
  engine::Ref<engine::Button> _closeButton;
  engine::Ref<engine::Button> _infoButton;
  engine::Ref<engine::Text> _challengeCountText;
  engine::Ref<engine::Text> _rewardCountText;
  engine::Ref<engine::Text> _resetTimeText;
  engine::Ref<engine::GameObject> _buffBox;
  engine::Ref<RaceTowerBuffIcon> _bufficon;
  engine::Ref<engine::Transform> _unitIconRoot;
  std::shared_ptr<const engine::GameObjectTemplate> _unitIconPrefab;
  engine::Ref<engine::GameObject> _closedOverlay;
  engine::Ref<engine::Text> _closedOverlayText;
  engine::Ref<engine::GameObject> _loadingPanel;
  engine::Ref<engine::GameObject> _additionalPurchasePanel;
  engine::Ref<engine::Text> _additionalPurchaseTitleText;
  engine::Ref<engine::Text> _additionalPurchasePriceText;
  engine::Ref<engine::Text> _additionalPurchaseDescText;
  engine::Ref<engine::Button> _additionalPurchaseConfirmButton;
  engine::Ref<engine::Button> _additionalPurchaseCancelButton;

  void Opened(const UIParams& param) override;
  void Closed(const UIParams& param) override;
  void OnDestroy() override;

  EUnitRaceType CurrentRaceType() const;
  void SetCurrentRaceType(EUnitRaceType race);
  void RefreshAll();
  void RefreshCounterTexts();
  void RefreshRedDot();
  void ExecuteChallenge();
  void OnClickChallenge();
  void OnClickSweep();
  void OnClickPrev();
  void OnClickNext();
  void OnClickExchange();
  void OnClickRanking();
  void OnClickAchieve();
  void OnClickInfo();
  void OnClickClose();
  void OnClickAdditionalPurchaseConfirm();
  void HideAdditionalPurchasePanel();
  void OnChallengeByCell(int32_t) { OnClickChallenge(); }
  void OnSweepByCell(int32_t) { OnClickSweep(); }
  void OnStageInfoByCell(int32_t floor);
  void OnDailyReset(const DailyResetMessage& message);
  void OnCurrencyChanged(const CurrencyChangedEventData& data);
  std::vector<EUnitRaceType> BuildSortedRaceTypes() const;
  bool IsCurrentRaceOpen() const;
  int32_t GetChallengeStageID(int32_t maxClearedStage) const;
  int32_t GetFocusStageNumber(int32_t stageID) const;
  EFloorState GetFloorState(int32_t floor) const;
  engine::TimeSpan GetTimeUntilNextUtcMidnight() const;
  bool CheckAndShowSkip();
  int32_t CurrentRaceIndex() const { return _currentRaceIndex; }
  const std::vector<EUnitRaceType>& DisplayRaceTypes() const { return _displayRaceTypes; }
  // The countdown text for a remaining time ("racetower_challengeReset" with hours, minutes, seconds).
  static std::string FormatResetTime(engine::TimeSpan remaining);

 protected:
  void OnCreate() override;

 private:
  engine::Task<> LoadAndRefreshAsync();
  engine::Task<> EnterFloorAsync();
  engine::Task<> GrantSkipAsync(EUnitRaceType race, int32_t target);
  engine::Task<> PurchaseAsync();
  engine::Task<> ResetTimerLoopAsync(engine::CancellationToken token);
  void ApplyRaceIndex();
  // The tables of the newly shown race are made sure of (a failed load at opening is tried again).
  engine::Task<> RefreshAfterSwitchAsync();
  void RefreshTower();
  void RefreshClosedOverlay();
  void RefreshBuff();
  void RefreshUnitIcons();
  void ShowAdditionalPurchasePanel();
  void DrawAdditionalPurchasePanel();
  void StartResetTimer();
  void StopResetTimer();
  void Bind(const engine::Ref<engine::Button>& button, void (RaceTowerLobbyUI::*handler)());
  RaceTowerManager* Manager() const;

  // The achievement and ranking buttons' badges, found on or added to the buttons at creation.
  engine::Ref<RedDotComponent> _achieveRedDot;
  engine::Ref<RedDotComponent> _rankingRedDot;
  int32_t _currentRaceIndex = 0;
  // The order previous and next walk; the towers' own order until the first build.
  std::vector<EUnitRaceType> _displayRaceTypes{RaceTowerUtility::AllRaceTypes.begin(), RaceTowerUtility::AllRaceTypes.end()};
  std::shared_ptr<engine::CancellationTokenSource> _resetTimerCts;
  std::vector<engine::Ref<engine::GameObject>> _spawnedUnitIcons;
  bool _isProcessingSkip = false;
  bool _subscribed = false;
};

}  // namespace game
