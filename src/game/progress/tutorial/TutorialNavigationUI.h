#pragma once
// The tutorial's navigation overlay: for a target it dims the screen around a cut-out over the
// target's control (eight panels that slide in from 100 units out while their alpha goes 0.3 →
// 0.8 over 0.3 s, out-quint), puts the finger on the control's centre, and lays a transparent
// button (the cut-out × 1.2) over it. A tap on that button runs the target's handler (the
// control's own click, then the target's action), publishes TutorialNavigationCompleteEvent and
// hides the overlay 100 ms later. A target whose control is not found in three tries 200 ms apart
// completes by itself. While shown the target is measured again every 500 ms and the cut-out
// follows a move of one unit or more; that re-measure's retries block the main thread for their
// 200 ms (the frame stalls). Everything else runs on unscaled time on the main loop.
//
// The completion is latched: a completion that comes before WaitForCompleteAsync is called (a tap
// during the pop-in, a failed show) ends the wait that starts after it. A HideNavigation during a
// show leaves the overlay hidden.
//
// For the command line's autoplay the overlay waits for the player while its tap button is live;
// its one choice is that button.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/object/Ref.h"
#include "engine/tasks/Cancellation.h"
#include "engine/tasks/TaskCompletionSource.h"
#include "engine/tween/Tween.h"
#include "game/core/automation/IAwaitsPlayer.h"
#include "game/progress/tutorial/ETutorialTarget.h"
#include "game/progress/tutorial/TutorialNavigationArea.h"
#include "game/progress/tutorial/TutorialTargetHandler.h"
#include "game/ui/core/UIBase.h"

namespace engine {
class Animator;
class Button;
class Canvas;
class Image;
class RectTransform;
}  // namespace engine

namespace game {

class TutorialNavigationUI : public UIBase, public IAwaitsPlayer {
 public:
  static constexpr int32_t CANVAS_SEARCH_TRIES = 10;
  static constexpr int32_t CANVAS_SEARCH_INTERVAL_MS = 100;
  static constexpr int32_t MEASURE_TRIES = 3;
  static constexpr int32_t MEASURE_RETRY_MS = 200;
  static constexpr int32_t REMEASURE_INTERVAL_MS = 500;
  static constexpr int32_t HIDE_DELAY_MS = 100;

  engine::Ref<engine::Image> _topPanel, _bottomPanel, _leftPanel, _rightPanel;
  engine::Ref<engine::Image> _topLeftPanel, _topRightPanel, _bottomLeftPanel, _bottomRightPanel;
  engine::Ref<engine::RectTransform> _fingerIcon;
  engine::Ref<engine::Animator> _fingerAnimator;
  engine::Ref<engine::Button> _invisibleButton;
  float _showAnimDuration = 0.3f;
  std::string _fingerAnimTrigger = "StartTap";
  float _touchAreaScale = 1.2f;

  engine::Task<> ShowNavigationAsync(ETutorialTarget target);
  engine::Task<> WaitForCompleteAsync();
  void HideNavigation();

  bool IsNavigationActive() const { return _isNavigationActive; }
  ETutorialTarget CurrentTarget() const { return _currentTarget; }
  const std::optional<TutorialNavigationArea>& CurrentArea() const { return _currentArea; }
  engine::Canvas* NavigationCanvas() const;
  // The tap on the cut-out (the invisible button's click).
  void OnTargetTouched();

  bool IsAwaitingPlayer() const override;
  std::vector<engine::GameObject*> PlayerChoices() const override;

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  std::array<engine::Image*, 8> Panels() const;
  engine::Task<> InitializeComponentsDelayedAsync();
  engine::Task<> EnsureCanvasValidAsync();
  engine::Canvas* SearchCanvas(int32_t attempt, const char* sceneObjectName) const;
  void SetupPanels();
  void SetPanelsActive(bool active);
  // A measurement of the current target, or none once it completed automatically.
  engine::Task<std::optional<TutorialNavigationArea>> LoadNavigationDataAsync(int32_t generation);
  // Blocking variant of the re-measure (its retries stall the frame); same outcomes.
  std::optional<TutorialNavigationArea> LoadNavigationData();
  // One try: the handler's control measured, or none (a failure's message in `failure`).
  std::optional<TutorialNavigationArea> MeasureTarget(std::string& failure) const;
  // After the third try: the failure's log line, when there was one, and the automatic completion.
  void GiveUpMeasuring(ETutorialTarget target, const std::string& failure);
  void Setup8PanelOverlay(const TutorialNavigationArea& area);
  void ApplyPanels(const TutorialNavigationLayout::Panels& panels, float alpha);
  void SetupTouchArea(const TutorialNavigationArea& area);
  void CreateDefaultArea(ETutorialTarget target);
  void CompleteNavigationAndHide();
  engine::Task<> PlayShowAnimationAsync();
  // The finger's tapping loop: the animator back to its default state, then (start) the trigger.
  void StopFingerAnimator();
  void StartFingerAnimator();
  void StartPeriodicUpdate();
  engine::Task<> PeriodicUpdateAsync(std::shared_ptr<engine::CancellationTokenSource> cancellation, int32_t generation);
  TutorialScreenToLocal CanvasToLocal() const;
  void PublishCompletion(ETutorialTarget target, engine::GameObject* clicked, const char* reason, const char* result);

  ETutorialTarget _currentTarget = ETutorialTarget::None;
  bool _isNavigationActive = false;
  std::unique_ptr<TutorialTargetHandler> _currentHandler;
  std::optional<TutorialNavigationArea> _currentArea;
  engine::Ref<engine::Canvas> _canvas;
  std::optional<engine::TaskCompletionSource<>> _completionSource;
  // A completion no wait has taken yet.
  bool _completionLatched = false;
  engine::TweenPtr _showAnimation;
  std::shared_ptr<engine::CancellationTokenSource> _updateCancellation;
  // Counts shows and hides: a show that finds it changed after a wait stops.
  int32_t _generation = 0;
  bool _tapReady = false;
  bool _setupDone = false;
};

}  // namespace game
