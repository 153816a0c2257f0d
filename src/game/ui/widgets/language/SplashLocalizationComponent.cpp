/*
 * A forgotten task started in Start polls once per frame for the settled language and then drives
 * the fade itself, looking the canvas group up again after each wait.
 */
#include "game/ui/widgets/language/SplashLocalizationComponent.h"

#include <algorithm>

#include "engine/tasks/Awaitables.h"
#include "engine/time/Clock.h"
#include "game/core/localization/LocalizationManager.h"

namespace game {

void SplashLocalizationComponent::Start() { WaitAndFadeInAsync().Forget(); }

engine::Task<> SplashLocalizationComponent::WaitAndFadeInAsync() {
  if (!_splashCanvasGroup) co_return;
  while (!LocalizationManager::IsLocaleFinalized) {
    co_await engine::NextFrame();
    if (IsDestroyed()) co_return;
  }
  if (_isFading) co_return;
  _isFading = true;
  engine::CanvasGroup* group = _splashCanvasGroup.Get();
  if (group == nullptr) co_return;
  const float start = group->alpha();
  float elapsed = 0.0f;
  while (true) {
    group = _splashCanvasGroup.Get();
    if (group == nullptr || IsDestroyed()) co_return;
    if (elapsed >= _fadeDuration) {
      group->SetAlpha(1.0f);
      co_return;
    }
    elapsed += engine::Time::deltaTime();
    // With a start alpha of 0.2 and 0.25 s of a 0.5 s fade elapsed, t is 0.5 and the alpha 0.6. A
    // duration of zero never gets here, as the check above finishes at once.
    const float t = _fadeDuration > 0.0f ? std::clamp(elapsed / _fadeDuration, 0.0f, 1.0f) : 1.0f;
    group->SetAlpha(start + (1.0f - start) * t);
    co_await engine::NextFrame();
  }
}

}  // namespace game
