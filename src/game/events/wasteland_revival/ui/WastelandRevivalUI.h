#pragma once
// The wasteland revival's main screen, inside its event tab: the tree (one stage object per
// quarter of the cycle), the cycle's bar with four milestone boxes (25, 50, 75, 100), the water
// held, the season's remaining time and the buttons of the missions, pass, event shop, water shop
// and tutorial. Watering presents the manager's result: the tree's current stage plays its end
// animation and gives way to the stage of the highest milestone reached (a skip button fades in
// meanwhile), a completed cycle plays the last stage's end animation and brings the tree back to
// its first stage, and the rewards appear in the reward popup after the evolution's delay. Only
// once that popup closes (or the screen is hidden) does the manager reset a completed cycle and
// accept the next watering. A watering that reaches nothing pours water for 3 s of game time.
// Lacking water, a watering button opens the water shop.
//
// Main thread only; every timed sequence runs on the frame loop with its own cancellation and
// ends quietly when cancelled (closing the tab, a new evolution), still running its final steps.
// A presentation cut short by closing the tab still brings the tree back after a completed cycle
// and shows what the watering granted; a destroyed screen shows nothing more.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/render/Animator.h"
#include "engine/tasks/Cancellation.h"
#include "engine/tasks/Task.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "game/events/hub/IEventPanel.h"
#include "game/events/kit/EventCountdown.h"
#include "game/events/wasteland_revival/WastelandRevivalManager.h"
#include "game/meta/currency/RewardMap.h"
#include "game/ui/core/UIBase.h"

namespace game {

class EventScheduleManager;
class RewardPreviewPopup;
class TopCurrencyBoxComponent;
class UIManager;
struct RewardPopupClosedMessage;

class WastelandRevivalUI : public UIBase, public IEventRelatedUI {
 public:
  struct TreeVisual {
    engine::Ref<engine::GameObject> root;
    engine::Ref<engine::Animator> animator;
    std::string endTriggerName = "End";
  };
  static constexpr std::array<int32_t, 4> _milestonePercents = {25, 50, 75, 100};
  static constexpr float TreeEndSeconds = 1.6f;

  engine::Ref<engine::Text> _seasonText, _progressText, _countdownText, _waterAmountText;
  engine::Ref<engine::Button> _waterOnceButton, _waterMaxButton;
  engine::Ref<engine::Button> _missionsButton, _passButton, _shopButton, _waterShopButton, _tutorialButton, _closeButton;
  engine::Ref<engine::Button> _skipEvolutionButton;
  engine::Ref<engine::CanvasGroup> _skipButtonCanvasGroup;
  engine::Ref<TopCurrencyBoxComponent> _topCurrencyBox;
  engine::Ref<engine::Slider> _progressSlider;
  std::vector<engine::Ref<engine::Image>> _milestoneBoxes;
  std::vector<engine::Ref<engine::Button>> _milestoneButtons;
  std::shared_ptr<const engine::Sprite> _boxClosedSprite, _boxOpenSprite;
  engine::Ref<RewardPreviewPopup> _rewardPreviewPopup;
  engine::Ref<engine::Image> _waterIconImage;
  engine::Ref<engine::GameObject> _growUPEffect;
  std::vector<TreeVisual> _treeStages;

  float _skipFadeDuration = 0.25f;
  float _rewardPopupDelay = 1.0f;
  float _nonEvolutionWaterEffectDuration = 3.0f;
  std::string _treeEndTriggerName = "End";

  void Refresh();
  void OnClickWaterOnce();
  void OnClickWaterMax();
  void OnClickMissions();
  void OnClickPass();
  void OnClickShop();
  void OnClickWaterPackageShop();
  void OnClickTutorial();
  void OnClose();
  void OnClickSkipEvolution();
  void OnClickMilestone(int32_t index);
  void HandleWateringProcessed(const WastelandRevivalManager::WREventWateringResult& result);
  void HandleWaterAmountChanged(int32_t amount);
  void OnRewardPopupClosed(const RewardPopupClosedMessage& message);

  // count / 25, limited to the stages there are; 0 without stages.
  int32_t GetStageIndexForWaterCount(int32_t count) const;
  int32_t GetStageIndexForMilestone(int32_t threshold) const { return GetStageIndexForWaterCount(threshold); }
  TreeVisual* GetTree(int32_t stage);
  int32_t CurrentTreeStage() const { return _currentTreeStage; }
  bool IsEvolutionRunning() const { return _evolutionCts.has_value(); }
  // The rewards of the box at `value` percent (25, 50, 75, 100); none for another value.
  static RewardMap BuildMilestoneReward(int32_t value);
  // "{0}/{1}" with the value limited to 0..max.
  static std::string ProgressText(int32_t value, int32_t max);

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void ApplyTreeStageImmediate(int32_t stage);
  void SetStageActive(int32_t stage, bool active);
  void UpdateMilestoneBoxes(int32_t count, int32_t max);
  void AnimateProgress(int32_t target, int32_t max);
  engine::Task<> AnimateProgressAsync(float start, float end, int32_t max, engine::CancellationToken token);
  void StartCountdown();
  void StopCountdown();
  void RefreshWaterDisplay();
  void SetWaterButtonsInteractable(bool interactable);
  void OpenWaterShop();
  engine::Task<> PresentAsync(WastelandRevivalManager::WREventWateringResult result);
  engine::Task<bool> RunTreeEvolutionAsync(int32_t targetStage);
  engine::Task<bool> RunCycleCompletionResetAsync(const WastelandRevivalManager::WREventWateringResult& result);
  static bool AnimatorHasTrigger(const engine::Animator& animator, int32_t hash);
  void TriggerTreeEnd(int32_t stage);
  engine::Task<> WaitForTreeEndAsync(engine::CancellationToken token);
  engine::Task<> ShowSkipButtonAsync(bool show);
  engine::Task<> FlashWaterEffectAsync();
  void ShowAggregatedRewards(const RewardMap& rewards);
  void CancelEvolution();
  void CancelAll();
  void SetGrowEffect(bool active);
  void Unsubscribe();

  WastelandRevivalManager* _manager = nullptr;
  UIManager* _uiManager = nullptr;
  EventScheduleManager* _scheduleManager = nullptr;
  std::optional<engine::CancellationTokenSource> _progressAnimCts, _evolutionCts, _cycleResetCts;
  EventCountdown _countdown;
  uint64_t _evolutionGeneration = 0;
  uint64_t _cycleResetGeneration = 0;
  bool _skipRequested = false;
  int32_t _currentTreeStage = 0;
  bool _subscribed = false;
  bool _popupSubscribed = false;
};

}  // namespace game
