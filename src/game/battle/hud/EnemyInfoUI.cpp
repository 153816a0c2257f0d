/*
 * Slides a panel between a hidden and a shown position to present one enemy. ShowEnemyInfoAsync
 * fills the widgets, awaits the slide in and then starts the timer; the timer and both buttons end
 * in HideAsync. _isVisible changes before a slide starts, so calls that overlap a slide see the
 * newest state.
 */
#include "game/battle/hud/EnemyInfoUI.h"

#include "engine/object/GameObject.h"
#include "engine/tasks/Awaitables.h"
#include "engine/tween/Tweens.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/data/units/EnemyDataSO.h"

namespace game {

void EnemyInfoUI::Awake() {
  if (_containerRect.Get() == nullptr) _containerRect.Reset(gameObject()->GetComponent<engine::RectTransform>());
  if (engine::RectTransform* rect = _containerRect.Get()) {
    const float y = rect->anchoredPosition().y;
    // A panel 400 wide hides at x = -450 and shows at x = 10; y stays as laid out.
    _hiddenPosition = {-50.0f - rect->size().x, y};
    _shownPosition = {10.0f, y};
    rect->SetAnchoredPosition(_hiddenPosition);
  }
  if (engine::Button* close = _closeButton.Get()) close->onClick.Add([this] { HideAsync().Forget(); });
  engine::Button* own = gameObject()->GetComponent<engine::Button>();
  // The view itself becomes a button, so a tap on it closes it even if the layout gave it none.
  if (own == nullptr) own = gameObject()->AddComponent<engine::Button>();
  own->onClick.Add([this] { HideAsync().Forget(); });
  gameObject()->SetActive(false);
}

void EnemyInfoUI::OnDestroy() {
  StopSlide();
  if (_autoHideCts) {
    _autoHideCts->Cancel();
    _autoHideCts.reset();
  }
}

void EnemyInfoUI::StopSlide() {
  if (_slideTween) _slideTween->Kill();
  _slideTween.reset();
}

engine::Task<> EnemyInfoUI::SlideTo(engine::Vector2 target, float duration) {
  engine::RectTransform* rect = _containerRect.Get();
  if (rect == nullptr) co_return;
  _slideTween = engine::Tweens::AnchorPos(rect, target, duration);
  _slideTween->SetEase(_slideEase);
  // The local handle keeps the awaited tween valid when StopSlide resets the member during the
  // wait.
  engine::TweenPtr tween = _slideTween;
  co_await engine::Tweens::WaitForCompletion(tween);
}

engine::Task<> EnemyInfoUI::ShowEnemyInfoAsync(std::shared_ptr<const EnemyDataSO> enemyData,
                                               std::shared_ptr<const engine::Sprite> enemySprite) {
  // The old enemy slides out fully before the picture and texts change. The view may be destroyed
  // during that wait, hence the check that follows.
  if (_isVisible) co_await HideAsync();
  if (IsDestroyed() || !enemyData) co_return;
  if (engine::Image* image = _enemySprite.Get()) image->SetSprite(enemySprite);
  if (engine::Text* name = _enemyNameText.Get()) name->SetText(LocalizationManager::GetLocalizedText(enemyData->enemyName));
  if (engine::Text* description = _enemyDescriptionText.Get())
    description->SetText(LocalizationManager::GetLocalizedText(enemyData->enemyDescription));
  co_await ShowAsync();
  if (IsDestroyed()) co_return;
  // The timer starts after the slide in, so the 25 s do not include the 0.5 s of movement.
  StartAutoHideTimer();
}

engine::Task<> EnemyInfoUI::ShowAsync() {
  if (IsDestroyed()) co_return;
  gameObject()->SetActive(true);
  _isVisible = true;
  StopSlide();
  co_await SlideTo(_shownPosition, _slideInDuration);
}

engine::Task<> EnemyInfoUI::HideAsync() {
  // A second tap during the slide out returns here, since the flag is already false.
  if (IsDestroyed() || !_isVisible) co_return;
  // When the timer itself led here, its delay is already over and the cancel interrupts nothing.
  if (_autoHideCts) _autoHideCts->Cancel();
  StopSlide();
  _isVisible = false;
  if (_containerRect.Get() == nullptr) co_return;
  co_await SlideTo(_hiddenPosition, _slideOutDuration);
  // If a new show began during the slide out, the flag is true again and the object must stay
  // active.
  if (!IsDestroyed() && !_isVisible) gameObject()->SetActive(false);
}

void EnemyInfoUI::StartAutoHideTimer() {
  if (_autoHideCts) _autoHideCts->Cancel();
  _autoHideCts = std::make_unique<engine::CancellationTokenSource>();
  AutoHideAsync(_autoHideCts->Token()).Forget();
}

engine::Task<> EnemyInfoUI::AutoHideAsync(engine::CancellationToken token) {
  engine::CancellationTokenSource linked =
      engine::CancellationTokenSource::CreateLinked({token, engine::GetCancellationTokenOnDestroy(this)});
  try {
    co_await engine::Delay(static_cast<int32_t>(_autoHideDuration * 1000.0f), engine::DelayType::Scaled, linked.Token());
  } catch (const engine::OperationCanceled&) {
    co_return;
  }
  linked.Dispose();
  if (!IsDestroyed()) co_await HideAsync();
}

}  // namespace game
