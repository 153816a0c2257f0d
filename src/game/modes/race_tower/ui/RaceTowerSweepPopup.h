#pragma once
// Collects the sweep reward of the race's best floor without playing, once or for every reward
// left today (each sweep uses one of the day's ten rewards). Opened with the race and a callback
// run after each sweep. The once button is interactable while a reward is left; the max button
// shows only with two or more; its badge, on the race's node "Lobby.Dungeon.RaceTower.Sweep.<race>",
// is on from 1 to 9 left.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/object/Ref.h"
#include "engine/object/Template.h"
#include "engine/tasks/Task.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Toggle.h"
#include "game/battle/heroes/kit/EUnitRaceType.h"
#include "game/ui/core/UIBase.h"

namespace game {

class RedDotComponent;
class RaceTowerManager;
class UIManager;

class RaceTowerSweepPopup : public UIBase {
 public:
  static constexpr const char* KEY_SWEEP_WITH_COUNT = "racetower_sweepCount";
  // The max button's badge node: this prefix and the race's name (one popup serves every race).
  static constexpr const char* SWEEP_MAX_RED_DOT_PREFIX = "Lobby.Dungeon.RaceTower.Sweep.";
  // The title of the reward popup after a sweep.
  static constexpr const char* KEY_RESULT_TITLE = "coungratulations";  // the key is spelled so

  engine::Ref<engine::Button> _backgroundButton;
  engine::Ref<engine::Button> _closeButton;
  engine::Ref<engine::Button> _sweepOnceButton;
  engine::Ref<engine::Text> _sweepOnceText;
  engine::Ref<engine::Button> _sweepMaxButton;
  engine::Ref<engine::Text> _sweepMaxText;
  engine::Ref<RedDotComponent> _sweepMaxRedDot;
  engine::Ref<engine::Text> _remainRewardCountText;
  engine::Ref<engine::Text> _clearStageText;
  engine::Ref<engine::Transform> _rewardPreviewRoot;
  std::shared_ptr<const engine::GameObjectTemplate> _itemDisplayPrefab;

  void Opened(const UIParams& param) override;
  void OnDestroy() override;
  void RefreshUI();
  void RefreshRewardPreview(int32_t stageID);
  void UpdateSweepButtons(int32_t remainCount);
  void OnClickSweep(int32_t count);
  engine::Task<> ExecuteSweepAsync(int32_t count);
  void OnClickSweepMax();
  void OnClickClose();
  EUnitRaceType CurrentRaceType() const { return _currentRaceType; }

 protected:
  void OnCreate() override;

 private:
  // Taken when the popup is created: both managers live for the whole game, longer than any
  // screen.
  RaceTowerManager* _manager = nullptr;
  UIManager* _uiManager = nullptr;
  EUnitRaceType _currentRaceType = EUnitRaceType::Human;
  std::function<void()> _onRefreshCallback;
  std::vector<engine::Ref<engine::GameObject>> _rewardItems;
};

// Warns before a floor is entered that the race has no reward left today. Opened with the race,
// the callback run after confirm and optionally a callback that records the dismissal instead of
// the manager. Confirming with the toggle on silences the warning for the rest of the day.
class RaceTowerNoRewardWarningPopup : public UIBase {
 public:
  std::string noRewardWarningKey = "racetower_noRewarWarning_desc";
  std::string lackRewardWarningKey = "racetower_skip_lackReward";

  engine::Ref<engine::Toggle> _dontShowTodayToggle;
  engine::Ref<engine::Text> _warningText;
  engine::Ref<engine::Button> _confirmButton;
  engine::Ref<engine::Button> _cancelButton;
  engine::Ref<engine::Button> _warningTextButton;

  void Opened(const UIParams& param) override;
  void OnClickConfirm();
  void OnClickCancel();
  void OnClickText();

 protected:
  void OnCreate() override;

 private:
  // Taken when the popup is created (see the sweep popup).
  RaceTowerManager* _manager = nullptr;
  UIManager* _uiManager = nullptr;
  EUnitRaceType _currentRaceType = EUnitRaceType::Human;
  std::function<void()> _onConfirmCallback;
  std::function<void(EUnitRaceType)> _customDismissAction;
};

// A full-screen touch catcher above the popups while the race-tower battle picks its cards by
// itself; a touch ends fast auto progress.
class RaceTowerFastAutoProgressUI : public UIBase {
 public:
  engine::Ref<engine::Button> _touchArea;

  void OnTouchAreaClicked();
  void OnDestroy() override;

 protected:
  void OnCreate() override;
};

}  // namespace game
