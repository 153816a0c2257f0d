/*
 * Dims the screen around one control, lays an invisible button over it and turns a tap there into
 * a completion. ShowNavigationAsync leads the way: it creates the target's handler, finds a
 * canvas, measures the control, places panels and touch area, pops the finger in and then starts a
 * loop that follows the control. Taps and failed steps meet in CompleteNavigationAndHide, which
 * publishes the event and releases WaitForCompleteAsync. Each show and each HideNavigation raises
 * _generation; suspended coroutines compare it after waiting and drop out when it has moved on.
 */
#include "game/progress/tutorial/TutorialNavigationUI.h"

#include <exception>
#include <stdexcept>
#include <string>

#include "engine/core/Log.h"
#include "engine/object/GameObject.h"
#include "engine/util/Format.h"
#include "engine/render/Animator.h"
#include "engine/tasks/Awaitables.h"
#include "engine/time/MainThreadStall.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/core/messages/AppMessages.h"
#include "game/core/util/RLog.h"
#include "game/ui/core/UIManager.h"
#include "pellum/services/IMessageBrokerService.h"
#include "pellum/services/Installer.h"

namespace game {

namespace {

constexpr const char* kNavigationLog = "[TutorialNavigationUI] ";

void LogNavigationError(const std::string& text) { RLog::LogError(kNavigationLog + text); }

engine::RectTransform* RectOfImage(engine::Image* image) {
  return image != nullptr ? image->gameObject()->GetComponent<engine::RectTransform>() : nullptr;
}

}  // namespace

void TutorialNavigationUI::OnCreate() {
  UIBase::OnCreate();
  uiPosition = eUIPosition::Loading;
  uiOptions.isDestroyOnHide = false;
  if (engine::Button* button = _invisibleButton.Get()) button->gameObject()->SetActive(false);
  InitializeComponentsDelayedAsync().Forget();
}

void TutorialNavigationUI::OnDestroy() {
  StopFingerAnimator();
  // The tween's callbacks use a raw pointer to this object, so the tween has to end before the
  // object does. Cancelling the token likewise stops the re-measuring loop.
  if (_showAnimation) _showAnimation->Kill();
  if (_updateCancellation) _updateCancellation->Cancel();
  _updateCancellation.reset();
  UIBase::OnDestroy();
}

// The order must match TutorialNavigationLayout::Panel and the name list in SetupPanels, since
// images, placements and names are paired by index alone.
std::array<engine::Image*, 8> TutorialNavigationUI::Panels() const {
  return {_topPanel.Get(),     _bottomPanel.Get(),   _leftPanel.Get(),       _rightPanel.Get(),
          _topLeftPanel.Get(), _topRightPanel.Get(), _bottomLeftPanel.Get(), _bottomRightPanel.Get()};
}

engine::Canvas* TutorialNavigationUI::NavigationCanvas() const { return _canvas.Get(); }

// Tries the nearest candidates first: a canvas above this object, one on it, then the named scene
// object, the last only while a UIManager exists. From the seventh attempt on, whatever canvas the
// scene search finds will do. Null tells the caller to wait and ask again.
engine::Canvas* TutorialNavigationUI::SearchCanvas(int32_t attempt, const char* sceneObjectName) const {
  if (auto* parent = gameObject()->GetComponentInParent<engine::Canvas>(true)) return parent;
  if (auto* own = gameObject()->GetComponent<engine::Canvas>()) return own;
  if (FindManagerQuietly<UIManager>() != nullptr) {
    if (engine::GameObject* named = engine::GameObject::Find(sceneObjectName)) {
      if (auto* canvas = named->GetComponent<engine::Canvas>()) return canvas;
    }
  }
  if (attempt >= 7) return engine::Object::FindObjectOfType<engine::Canvas>(false);
  return nullptr;
}

engine::Task<> TutorialNavigationUI::InitializeComponentsDelayedAsync() {
  // Tested after each wait: the overlay may be destroyed in the meantime, and touching a member
  // would then read freed memory.
  engine::Ref<TutorialNavigationUI> self(this);
  co_await engine::NextFrame();
  if (!self) co_return;
  // The canvas is also part of the loop condition, because a show running at the same time may
  // find it through EnsureCanvasValidAsync.
  for (int32_t attempt = 1; attempt <= CANVAS_SEARCH_TRIES && !_canvas; ++attempt) {
    if (engine::Canvas* canvas = SearchCanvas(attempt, "@Tutorial")) {
      _canvas.Reset(canvas);
      break;
    }
    if (attempt < CANVAS_SEARCH_TRIES) {
      co_await engine::Delay(CANVAS_SEARCH_INTERVAL_MS, engine::DelayType::Unscaled);
      if (!self) co_return;
    }
  }
  if (!_canvas) {
    LogNavigationError("Canvas를 찾을 수 없음 - 모든 시도 실패");
    engine::Transform* parent = gameObject()->transform()->parent();
    LogNavigationError("GameObject: " + gameObject()->name() + ", Parent: " +
                       (parent != nullptr ? parent->gameObject()->name() : std::string("null")));
  }
  // Setup goes on even without a canvas; a later show searches again by itself.
  SetupPanels();
  if (engine::Button* button = _invisibleButton.Get()) button->onClick.Add(this, &TutorialNavigationUI::OnTargetTouched);
  else RLog::LogError("InvisibleButton이 null - 인스펙터에서 연결 필요");
  // A show may have begun while the canvas was being sought. Its panels and finger must then stay
  // visible.
  if (!_isNavigationActive) {
    SetPanelsActive(false);
    if (engine::RectTransform* finger = _fingerIcon.Get()) finger->gameObject()->SetActive(false);
  }
  _setupDone = true;
}

void TutorialNavigationUI::SetupPanels() {
  static constexpr const char* kPanelNames[8] = {"_topPanel",     "_bottomPanel",   "_leftPanel",       "_rightPanel",
                                                 "_topLeftPanel", "_topRightPanel", "_bottomLeftPanel", "_bottomRightPanel"};
  // An empty hole is enough here, because only pivots and rotations are taken from the layout and
  // these do not depend on the bounds.
  const TutorialNavigationLayout::Panels layout = TutorialNavigationLayout::Final(TutorialCutout{});
  const std::array<engine::Image*, 8> panels = Panels();
  for (size_t i = 0; i < panels.size(); ++i) {
    engine::Image* panel = panels[i];
    if (panel == nullptr) {
      RLog::LogError(std::string(kPanelNames[i]) + "이 null - 인스펙터에서 연결 필요");
      continue;
    }
    panel->SetColor({0.0f, 0.0f, 0.0f, TutorialNavigationLayout::DIM_ALPHA_SETUP});
    panel->SetRaycastTarget(true);
    engine::RectTransform* rect = RectOfImage(panel);
    if (rect == nullptr) continue;
    rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    // The height set here matters later: Setup8PanelOverlay reads it back from the top panel as
    // the outward reach of all four edge panels.
    rect->SetSizeDelta({TutorialNavigationLayout::PANEL_EXTENT, TutorialNavigationLayout::PANEL_EXTENT});
    rect->SetPivot(layout[i].pivot);
    rect->SetLocalRotation(layout[i].rotation);
  }
}

void TutorialNavigationUI::SetPanelsActive(bool active) {
  for (engine::Image* panel : Panels()) {
    if (panel != nullptr) panel->gameObject()->SetActive(active);
  }
}

// Gives no result of its own: it returns in the same way whether a canvas was found or the tries
// ran out, so the caller has to test _canvas.
engine::Task<> TutorialNavigationUI::EnsureCanvasValidAsync() {
  engine::Ref<TutorialNavigationUI> self(this);
  if (_canvas) co_return;
  for (int32_t attempt = 1; attempt <= CANVAS_SEARCH_TRIES; ++attempt) {
    if (engine::Canvas* canvas = SearchCanvas(attempt, "UICanvas")) {
      _canvas.Reset(canvas);
      co_return;
    }
    if (attempt < CANVAS_SEARCH_TRIES) {
      co_await engine::Delay(CANVAS_SEARCH_INTERVAL_MS, engine::DelayType::Unscaled);
      if (!self) co_return;
    }
  }
  LogNavigationError("❌ Canvas 재검색 실패 - 모든 시도 실패");
}

// The returned function holds a raw rectangle pointer, so use it at once and do not keep it across
// a wait. Without a rectangle it answers false, and FromWorldCorners then keeps the screen points.
TutorialScreenToLocal TutorialNavigationUI::CanvasToLocal() const {
  engine::Canvas* canvas = _canvas.Get();
  engine::RectTransform* rect = canvas != nullptr ? canvas->rectTransform() : nullptr;
  return [rect](engine::Vector2 screen, engine::Vector2& local) {
    return rect != nullptr && engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(rect, screen, local);
  };
}

void TutorialNavigationUI::PublishCompletion(ETutorialTarget target, engine::GameObject* clicked, const char* reason,
                                             const char* result) {
  auto* broker = pellum::MainInstaller::TryResolve<pellum::IMessageBrokerService>();
  // Without a broker the event is dropped; the waiter is still released, as that goes through
  // _completionSource.
  if (broker == nullptr) return;
  TutorialNavigationCompleteEvent event(target, engine::Ref<engine::GameObject>(clicked), reason, true, result);
  broker->PublishSafe(event);
}

engine::Task<> TutorialNavigationUI::ShowNavigationAsync(ETutorialTarget target) {
  engine::Ref<TutorialNavigationUI> self(this);
  // Makes an older show stale. If that one runs as 5 and this one becomes 6, the older wakes, sees
  // 6 instead of 5 and returns without touching the panels.
  const int32_t generation = ++_generation;
  _isNavigationActive = true;
  _tapReady = false;
  // Forgets a completion nobody waited for, so that it cannot release a wait meant for this show.
  _completionLatched = false;
  _currentTarget = target;
  std::string failure;
  try {
    _currentHandler = TutorialTargetHandlerFactory::CreateHandler(target);
    if (!_currentHandler) {
      LogNavigationError("핸들러를 생성할 수 없음: " + TutorialTargetName(target));
      // A navigation that cannot be shown still completes, so a tutorial step waiting for it is
      // not left hanging.
      CompleteNavigationAndHide();
      co_return;
    }
    engine::Task<> canvas = EnsureCanvasValidAsync();
    co_await canvas;
    // The reference has to be tested first, since reading _generation already needs a living
    // object.
    if (!self || generation != _generation) co_return;
    if (!_canvas) {
      LogNavigationError("❌ Canvas가 null - 네비게이션 자동 완료 처리: " + TutorialTargetName(target));
      LogNavigationError("안드로이드 환경에서 Canvas 초기화 실패 - 튜토리얼 건너뛰기");
      CompleteNavigationAndHide();
      co_return;
    }
    // Panels and finger come on before the control is measured, so they are up during the
    // measuring retries as well.
    SetPanelsActive(true);
    if (engine::RectTransform* finger = _fingerIcon.Get()) finger->gameObject()->SetActive(true);
    engine::Task<std::optional<TutorialNavigationArea>> measure = LoadNavigationDataAsync(generation);
    std::optional<TutorialNavigationArea> area = co_await measure;
    if (!self || generation != _generation) co_return;
    if (!area) {
      LogNavigationError("네비게이션 데이터를 찾을 수 없음: " + TutorialTargetName(target));
      CompleteNavigationAndHide();
      co_return;
    }
    _currentArea = area;
    Setup8PanelOverlay(*area);
    if (engine::RectTransform* finger = _fingerIcon.Get()) finger->SetAnchoredPosition(area->position);
    StartFingerAnimator();
    SetupTouchArea(*area);
    if (engine::Button* button = _invisibleButton.Get()) {
      button->gameObject()->SetActive(true);
      _tapReady = true;
    } else {
      LogNavigationError("❌ InvisibleButton이 null - 터치 입력 불가");
    }
    engine::Task<> pop = PlayShowAnimationAsync();
    co_await pop;
    if (!self || generation != _generation) co_return;
    // The button already takes taps during the pop animation. A tap completes the navigation
    // without raising the generation, so the check above lets it pass and this one keeps the loop
    // from starting.
    if (_isNavigationActive) StartPeriodicUpdate();
  } catch (const std::exception& error) {
    failure = error.what();
  }
  // Handled after the try because an exception may arrive once the overlay is gone, when there is
  // nothing left to complete.
  if (!failure.empty() && self) {
    LogNavigationError("ShowNavigationAsync 중 오류 발생: " + failure);
    LogNavigationError("StackTrace: ShowNavigationAsync");
    CompleteNavigationAndHide();
  }
}

// Tells two kinds of miss apart: a control that is not found returns nothing with an empty failure
// text, while an exception returns nothing with its message. Callers retry both, and the text
// decides whether the final failure is logged.
std::optional<TutorialNavigationArea> TutorialNavigationUI::MeasureTarget(std::string& failure) const {
  failure.clear();
  try {
    engine::RectTransform* control = _currentHandler ? _currentHandler->FindTargetButton() : nullptr;
    if (control == nullptr) return std::nullopt;
    std::optional<TutorialNavigationArea> area =
        TutorialNavigationArea::CreateFromButton(control, _currentHandler ? _currentHandler->GetAnimationDistance() : 30.0f);
    if (!area) throw std::runtime_error("no canvas above the target control");
    return area;
  } catch (const std::exception& error) {
    failure = error.what();
  }
  return std::nullopt;
}

// Ends the navigation for the target once measuring has run out of tries. The text is that of the
// last attempt, as each attempt clears it first.
void TutorialNavigationUI::GiveUpMeasuring(ETutorialTarget target, const std::string& failure) {
  if (!failure.empty()) RLog::LogError("네비게이션 데이터 생성 실패 - 모든 재시도 실패: " + failure);
  CreateDefaultArea(target);
}

engine::Task<std::optional<TutorialNavigationArea>> TutorialNavigationUI::LoadNavigationDataAsync(int32_t generation) {
  engine::Ref<TutorialNavigationUI> self(this);
  // Taken before the waits, because a completion in between sets _currentTarget to None.
  const ETutorialTarget target = _currentTarget;
  std::string failure;
  for (int32_t attempt = 1; attempt <= MEASURE_TRIES; ++attempt) {
    if (std::optional<TutorialNavigationArea> area = MeasureTarget(failure)) co_return area;
    if (attempt == MEASURE_TRIES) break;
    co_await engine::Delay(MEASURE_RETRY_MS, engine::DelayType::Unscaled);
    // A stale call returns without giving up, so it does not complete the navigation that replaced
    // it.
    if (!self || generation != _generation) co_return std::nullopt;
  }
  GiveUpMeasuring(target, failure);
  co_return std::nullopt;
}

// The re-measure's variant: its retries block the main thread for their 200 ms.
std::optional<TutorialNavigationArea> TutorialNavigationUI::LoadNavigationData() {
  const ETutorialTarget target = _currentTarget;
  std::string failure;
  for (int32_t attempt = 1; attempt <= MEASURE_TRIES; ++attempt) {
    if (std::optional<TutorialNavigationArea> area = MeasureTarget(failure)) return area;
    if (attempt < MEASURE_TRIES) engine::MainThreadStall::Sleep(MEASURE_RETRY_MS);
  }
  GiveUpMeasuring(target, failure);
  return std::nullopt;
}

void TutorialNavigationUI::CreateDefaultArea(ETutorialTarget target) {
  // Publishes here with the target passed in and no clicked object; the call below then publishes
  // its own event as part of completing.
  PublishCompletion(target, nullptr, "타겟 버튼을 찾을 수 없어 네비게이션 완료", "자동 완료");
  CompleteNavigationAndHide();
}

void TutorialNavigationUI::ApplyPanels(const TutorialNavigationLayout::Panels& panels, float alpha) {
  const std::array<engine::Image*, 8> images = Panels();
  for (size_t i = 0; i < images.size(); ++i) {
    engine::Image* image = images[i];
    engine::RectTransform* rect = RectOfImage(image);
    // A panel that is missing or has no rectangle is passed over; the others keep their index and
    // so their placement.
    if (rect == nullptr) continue;
    rect->SetPivot(panels[i].pivot);
    rect->SetLocalRotation(panels[i].rotation);
    rect->SetAnchoredPosition(panels[i].position);
    rect->SetSizeDelta(panels[i].size);
    image->SetAlpha(alpha);
  }
}

void TutorialNavigationUI::Setup8PanelOverlay(const TutorialNavigationArea& area) {
  engine::Canvas* canvas = _canvas.Get();
  if (canvas == nullptr) {
    LogNavigationError("❌ Canvas가 null - 오버레이 설정 불가");
    LogNavigationError(engine::Format("Target: {0}, Area: ({1:F2}, {2:F2})", TutorialTargetName(_currentTarget),
                                      area.position.x, area.position.y));
    return;
  }
  if (canvas->rectTransform() == nullptr) {
    LogNavigationError("❌ Canvas RectTransform이 null - 오버레이 설정 실패");
    return;
  }
  // The control is looked up again so that the hole follows all four of its corners as they are
  // now; the measured area is used only when it cannot be found.
  engine::RectTransform* control = _currentHandler ? _currentHandler->FindTargetButton() : nullptr;
  const TutorialCutout cutout = control != nullptr
                                    ? TutorialNavigationLayout::FromWorldCorners(control->GetWorldCorners(), {}, CanvasToLocal())
                                    : TutorialNavigationLayout::FromArea(area);
  engine::RectTransform* top = RectOfImage(_topPanel.Get());
  // Start and final placements share this value, so blending leaves the outward reach of the edge
  // panels unchanged and animates their length along the hole.
  const float secondSize = top != nullptr ? top->sizeDelta().y : TutorialNavigationLayout::PANEL_EXTENT;
  const TutorialNavigationLayout::Panels start = TutorialNavigationLayout::Start(cutout, secondSize);
  const TutorialNavigationLayout::Panels final = TutorialNavigationLayout::Final(cutout, secondSize);
  // Applied at once, so the old placement is not visible until the tween takes its first step.
  ApplyPanels(start, TutorialNavigationLayout::DIM_ALPHA_START);
  SetPanelsActive(true);
  // An earlier tween would go on writing to the same panels, which happens when the loop re-lays
  // the overlay during the 0.3 s.
  if (_showAnimation) _showAnimation->Kill();
  // Shared by the two callbacks, which outlive this method; a plain local would be gone by the
  // time they run.
  auto progress = std::make_shared<float>(0.0f);
  _showAnimation = engine::Tweens::To<float>(
      [progress] { return *progress; },
      [this, progress, start, final](const float& t) {
        *progress = t;
        // Easing is applied here to the raw progress. Halfway, at 0.15 s, the factor is about
        // 0.969: a panel that began 100 units out is about 3 units from its place and the alpha is
        // about 0.784.
        ApplyPanels(TutorialNavigationLayout::Blend(start, final, TutorialNavigationLayout::EasedProgress(t)),
                    TutorialNavigationLayout::DimAlphaAt(t));
      },
      1.0f, TutorialNavigationLayout::CUTOUT_DURATION);
  // Linear, because a curve on the tween would be applied on top of the one in EasedProgress.
  // Unscaled time keeps the animation independent of the game's time scale.
  _showAnimation->SetEase(engine::Ease::Linear).SetUpdate(engine::TweenTime::Unscaled);
  _showAnimation->OnComplete([this, final] { ApplyPanels(final, TutorialNavigationLayout::DIM_ALPHA_END); });
  engine::Tweens::Link(*_showAnimation, this);
}

void TutorialNavigationUI::SetupTouchArea(const TutorialNavigationArea& area) {
  engine::Button* button = _invisibleButton.Get();
  if (button == nullptr) return;
  auto* rect = button->gameObject()->GetComponent<engine::RectTransform>();
  if (rect == nullptr) return;
  rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  rect->SetPivot({0.5f, 0.5f});
  engine::Vector2 position = area.position;
  engine::Vector2 size = area.size;
  engine::RectTransform* control = _currentHandler ? _currentHandler->FindTargetButton() : nullptr;
  // With the control at hand the button takes the bounds of its corners, as the hole does, so the
  // two match. Otherwise the measured centre and size are used.
  if (control != nullptr && _canvas) {
    const TutorialCutout cut = TutorialNavigationLayout::FromWorldCorners(control->GetWorldCorners(), {}, CanvasToLocal());
    position = cut.Center();
    size = {cut.Width(), cut.Height()};
  }
  rect->SetAnchoredPosition(position);
  rect->SetSizeDelta(TutorialNavigationLayout::TouchAreaSize(size, _touchAreaScale));
  if (auto* image = button->gameObject()->GetComponent<engine::Image>()) {
    // Zero alpha makes the button invisible, while the raycast flag keeps it open to taps.
    image->SetColor({1.0f, 1.0f, 1.0f, 0.0f});
    image->SetRaycastTarget(true);
  }
  // Moves the button behind its siblings in order, which puts it on top of them for drawing and
  // taps.
  button->transform()->SetAsLastSibling();
}

void TutorialNavigationUI::StopFingerAnimator() {
  engine::Animator* animator = _fingerAnimator.Get();
  if (animator == nullptr) return;
  // Setting the controller again puts the parameters to their defaults and plays the default state
  // from its start.
  std::shared_ptr<const engine::AnimatorController> controller = animator->runtimeAnimatorController();
  animator->SetRuntimeAnimatorController(std::move(controller));
}

void TutorialNavigationUI::StartFingerAnimator() {
  if (!_fingerAnimator || !_fingerIcon) return;
  // Resets first, so that the trigger acts from the default state even when the finger was already
  // animating.
  StopFingerAnimator();
  _fingerAnimator->SetTrigger(_fingerAnimTrigger);
}

engine::Task<> TutorialNavigationUI::PlayShowAnimationAsync() {
  engine::Ref<TutorialNavigationUI> self(this);
  engine::RectTransform* finger = _fingerIcon.Get();
  if (finger == nullptr) co_return;
  finger->gameObject()->SetActive(true);
  // Under an inactive parent the whole pop is skipped, so the scale is not set to zero with an
  // animation still needed to bring it back.
  if (finger->gameObject()->activeInHierarchy()) {
    finger->SetLocalScale({0.0f, 0.0f});
    engine::TweenPtr pop = engine::Tweens::Scale(finger, 1.0f, _showAnimDuration);
    pop->SetEase(engine::Ease::OutBack).SetUpdate(engine::TweenTime::Unscaled);
    engine::Tweens::Link(*pop, this);
    co_await engine::Tweens::WaitForCompletion(pop);
    if (!self) co_return;
    co_await engine::Delay(100, engine::DelayType::Unscaled);
  }
}

void TutorialNavigationUI::OnTargetTouched() {
  // The button stays active during the hide delay after a completion. This check makes a second
  // tap in that time do nothing, so the target's logic does not run twice.
  if (!_isNavigationActive) return;
  if (_currentHandler) {
    try {
      _currentHandler->ExecuteLogic();
    } catch (const std::exception& error) {
      // An exception from the target's logic is logged and the navigation completes all the same,
      // so the player is not held behind the overlay.
      LogNavigationError(std::string("타겟 로직 실행 중 오류 발생: ") + error.what());
    }
  } else {
    LogNavigationError("현재 핸들러가 null");
  }
  CompleteNavigationAndHide();
}

// Clears the state before publishing, since a listener may begin a new show from inside the event;
// clearing afterwards would wipe out that show's target and flags. Panels, finger and button go
// off later, after HIDE_DELAY_MS.
void TutorialNavigationUI::CompleteNavigationAndHide() {
  const ETutorialTarget target = _currentTarget;
  _currentTarget = ETutorialTarget::None;
  _isNavigationActive = false;
  _tapReady = false;
  engine::Button* button = _invisibleButton.Get();
  PublishCompletion(target, button != nullptr ? button->gameObject() : nullptr, "터치 완료", "성공");
  if (_completionSource) {
    // Copied and removed before the result is set: the waiter may resume inside TrySetResult and
    // wait again, and a reset afterwards would throw away its new source.
    engine::TaskCompletionSource<> source = *_completionSource;
    _completionSource.reset();
    source.TrySetResult();
  } else {
    // Nobody is waiting yet, so the completion is remembered and the next WaitForCompleteAsync
    // returns at once.
    _completionLatched = true;
  }
  // Read after the event has gone out. If a listener has begun a new show by then, this already
  // holds the new number, and it is the test of _isNavigationActive that keeps the panels up.
  const int32_t generation = _generation;
  [](TutorialNavigationUI* overlay, int32_t shown) -> engine::Task<> {
    engine::Ref<TutorialNavigationUI> self(overlay);
    co_await engine::Delay(HIDE_DELAY_MS, engine::DelayType::Unscaled);
    // A new show since the completion keeps its panels.
    if (!self || overlay->_generation != shown || overlay->_isNavigationActive) co_return;
    overlay->SetPanelsActive(false);
    if (engine::RectTransform* finger = overlay->_fingerIcon.Get()) finger->gameObject()->SetActive(false);
    if (engine::Button* tap = overlay->_invisibleButton.Get()) tap->gameObject()->SetActive(false);
  }(this, generation)
                                                       .Forget();
}

// Made for one waiter at a time, since _completionSource holds just the newest source. A
// remembered completion is used up by the first call that finds it.
engine::Task<> TutorialNavigationUI::WaitForCompleteAsync() {
  if (_completionLatched) {
    _completionLatched = false;
    co_return;
  }
  engine::TaskCompletionSource<> source;
  _completionSource = source;
  co_await source.GetTask();
}

// Withdraws the overlay at once and is not a completion: no event is published, and
// _completionSource and the latch are left alone.
void TutorialNavigationUI::HideNavigation() {
  // Makes suspended shows, measurements and delayed hides stale, so none of them acts on the
  // overlay after this call.
  ++_generation;
  _isNavigationActive = false;
  _tapReady = false;
  StopFingerAnimator();
  if (_showAnimation) _showAnimation->Kill();
  _currentHandler.reset();
  if (_updateCancellation) _updateCancellation->Cancel();
  _updateCancellation.reset();
  SetPanelsActive(false);
  if (engine::RectTransform* finger = _fingerIcon.Get()) finger->gameObject()->SetActive(false);
  if (engine::Button* button = _invisibleButton.Get()) button->gameObject()->SetActive(false);
}

void TutorialNavigationUI::StartPeriodicUpdate() {
  if (_updateCancellation) _updateCancellation->Cancel();
  _updateCancellation = std::make_shared<engine::CancellationTokenSource>();
  // The loop receives its own share of the token source, so it can still read the cancellation
  // after HideNavigation has reset the member.
  PeriodicUpdateAsync(_updateCancellation, _generation).Forget();
}

engine::Task<> TutorialNavigationUI::PeriodicUpdateAsync(std::shared_ptr<engine::CancellationTokenSource> cancellation,
                                                         int32_t generation) {
  engine::Ref<TutorialNavigationUI> self(this);
  std::string failure;
  try {
    while (!cancellation->IsCancellationRequested() && _isNavigationActive) {
      co_await engine::Delay(REMEASURE_INTERVAL_MS, engine::DelayType::Unscaled);
      // Much can change during the delay, so each reason to stop is checked before measuring; the
      // reference comes first because the later tests read members.
      if (!self || cancellation->IsCancellationRequested() || !_isNavigationActive || generation != _generation) co_return;
      if (!_currentHandler) _currentHandler = TutorialTargetHandlerFactory::CreateHandler(_currentTarget);
      // Blocks while it retries. If the control stays missing, this call completes the navigation
      // itself, and the loop then ends on its own condition.
      std::optional<TutorialNavigationArea> area = LoadNavigationData();
      // Compared with the last area laid out, not the last one measured, so slow movement adds up:
      // at 0.4 units a pass the third pass reaches 1.2 and lays everything out again.
      if (area && _currentArea && !TutorialNavigationArea::AreasEqual(*area, *_currentArea)) {
        _currentArea = area;
        Setup8PanelOverlay(*area);
        SetupTouchArea(*area);
        if (engine::RectTransform* finger = _fingerIcon.Get()) finger->SetAnchoredPosition(area->position);
      }
    }
  } catch (const std::exception& error) {
    // An error ends the loop but not the navigation: the overlay stays as last laid out and still
    // takes the tap.
    failure = error.what();
  }
  if (!failure.empty()) RLog::LogError("주기적 업데이트 중 오류 발생: " + failure);
}

// True only while a tap would count. During the hide delay the button is still active, but
// _isNavigationActive is already false, so the answer is false.
bool TutorialNavigationUI::IsAwaitingPlayer() const {
  const engine::GameObject* object = gameObject();
  const engine::Button* button = _invisibleButton.Get();
  return object != nullptr && object->activeInHierarchy() && _isNavigationActive && _tapReady && button != nullptr &&
         button->gameObject()->activeInHierarchy();
}

std::vector<engine::GameObject*> TutorialNavigationUI::PlayerChoices() const {
  if (!IsAwaitingPlayer()) return {};
  // The check above has already found the button to be present, so it is used here without another
  // null test.
  return {_invisibleButton->gameObject()};
}

}  // namespace game
