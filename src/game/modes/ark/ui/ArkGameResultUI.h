#pragma once
// The popup that ends every Ark battle (popup layer), opened by the scene flow with the battle's
// GameResultData. Opening freezes the battle (time scale 0); every tween and delay of the screen
// runs on unscaled time, and closing restores the player's battle speed.
//
// On a clear it records the clear with the Ark manager, rolls the reward double once, adds the
// gem bonus to an ArkGem slot (bonus × amount in single precision, halves to even) before the
// doubling, grants each slot into the Ark currencies and remembers what the grant actually paid
// (a key beyond the keepable count arrives as another Ark currency), then reports the clear to
// "/ark/clear" without waiting. The reward tiles first show the table amounts and then roll to
// the granted ones.
//
// The offer, by the first matching row: a clear of stages 1 to 20 leads to the Ark gacha (the
// Ark shop's auto draw; while the game has no Ark shop, only the lobby button is offered); a later
// clear with a next stage in a running season offers the next stage, the lobby and the auto-mode
// toggle (a 3 s countdown on the confirm label when the saved auto mode is on); otherwise the
// lobby. A loss switches the saved auto mode off. Any exit goes through the close steps.
// Main thread only.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/object/Ref.h"
#include "engine/object/Template.h"
#include "engine/tasks/Cancellation.h"
#include "engine/tasks/Task.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Toggle.h"
#include "game/battle/hud/GameResultData.h"
#include "game/core/automation/IAwaitsPlayer.h"
#include "game/meta/currency/ECurrencyType.h"
#include "game/ui/core/UIBase.h"

namespace game {

class ArkManager;
class ItemDisplayComponent;

class ArkGameResultUI : public UIBase, public IAwaitsPlayer {
 public:
  static constexpr int32_t ARK_GACHA_STAGE_THRESHOLD = 20;
  static constexpr int32_t AUTO_COUNTDOWN_SECONDS = 3;
  // The unit list's room, from one row to the panel's tallest; the panel fits around it.
  // The foot buttons' distance from the panel's middle when both show (the way back on the left);
  // a confirm button shown alone stands in the middle.
  static constexpr float FOOT_BUTTON_OFFSET_X = 220.0f;
  static constexpr float MIN_UNIT_STATS_HEIGHT = 120.0f;
  static constexpr float MAX_UNIT_STATS_HEIGHT = 560.0f;

  // ---- layout ----
  engine::Ref<engine::GameObject> _resultPanel;
  engine::Ref<engine::CanvasGroup> _backgroundCanvasGroup;
  engine::Ref<engine::Text> _resultTitleText;
  engine::Ref<engine::Text> _stageNameText;
  engine::Ref<engine::Text> _baseHealthText;
  engine::Ref<engine::CanvasGroup> _resultPanelCanvasGroup;
  engine::Ref<engine::GameObject> _successOverlay;
  engine::Ref<engine::GameObject> _failureOverlay;
  engine::Ref<engine::Transform> _itemScrollContent;
  std::shared_ptr<const engine::GameObjectTemplate> _itemDisplayPrefab;
  engine::Ref<engine::Transform> _unitStatsScrollContent;
  std::shared_ptr<const engine::GameObjectTemplate> _unitStatsDisplayPrefab;
  engine::Ref<engine::Button> _confirmButton;
  engine::Ref<engine::Text> _confirmButtonText;
  engine::Ref<engine::Button> _returnButton;
  engine::Ref<engine::Text> _returnButtonText;
  engine::Ref<engine::GameObject> _autoModeRoot;
  engine::Ref<engine::Toggle> _autoModeToggle;
  engine::Ref<engine::Text> _autoModeLabel;
  float _animationDuration = 0.25f;

  // The amount one reward slot grants: the gem bonus (ArkGem only, above 0) added first, then
  // the double.
  static int32_t GrantAmount(ECurrencyType type, int32_t amount, float gemBonus, bool doubled);

  void OnConfirmButtonClicked();
  void OnReturnButtonClicked();
  void OnAutoModeToggleChanged(bool isOn);
  void CancelAutoCountdown();

  // ---- inspection ----
  bool IsCleared() const { return _isCleared; }
  bool IsDoubleRewardTriggered() const { return _isDoubleRewardTriggered; }
  const std::map<ECurrencyType, int32_t>& FinalRewardAmounts() const { return _finalRewardAmounts; }
  bool CanShowAutoMode() const { return _canShowAutoMode; }
  bool IsCountingDown() const { return _autoCountdownCts.has_value(); }
  const std::vector<engine::Ref<ItemDisplayComponent>>& RewardItems() const { return _rewardItemDisplayComponents; }

  // ---- IAwaitsPlayer: the return button where it is shown, else the confirm button ----
  bool IsAwaitingPlayer() const override;
  std::vector<engine::GameObject*> PlayerChoices() const override;

  void Opened(const UIParams& param) override;
  void Closed(const UIParams& param) override;

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  enum class Offer { Gacha, NextStage, Lobby };

  void ShowGameResult(const GameResultData& result);
  void GrantStageRewards(ArkManager& ark);
  engine::Task<> SendArkClearDataToServerAsync(int32_t stageID);
  void UpdateResultDisplay();
  void UpdateAutoModeArea();
  void UpdateRewardItemList();
  void UpdateUnitStatsList();
  void FitPanelToUnitStats();
  void ShowResultAnimation();
  void SetInitialAnimationState();
  void ShowButtonsAnimation();
  float CalculateItemAnimationDuration() const;
  engine::Task<> ShowItemsSequentiallyAsync();
  engine::Task<> ShowUnitStatsSequentiallyAsync();
  engine::Task<> StartAutoCountdownAsync();
  bool IsNextStageAvailable() const;
  Offer CurrentOffer() const;
  void HandleGachaFlow();
  void HandleNextStage();
  void ReturnToLobby();
  void RunCloseSteps();

  std::optional<GameResultData> _resultData;
  bool _isCleared = false;
  bool _isDoubleRewardTriggered = false;
  std::map<ECurrencyType, int32_t> _finalRewardAmounts;
  std::vector<engine::Ref<ItemDisplayComponent>> _rewardItemDisplayComponents;
  engine::SequencePtr _showSequence;
  engine::SequencePtr _buttonSequence;
  bool _canShowAutoMode = false;
  bool _autoStartCountdownPending = false;
  std::optional<engine::CancellationTokenSource> _autoCountdownCts;
  std::optional<std::string> _originalConfirmButtonText;
  bool _closing = false;
};

}  // namespace game
