/*
 * Plays a toast from entry to exit. Opened, or OnShowWhileOpen for a view already open, raises
 * _showNumber, fills the widgets through SetUp and starts ShowToastAsync, which slides the panel
 * in, holds it and ends in HideToastAsync. The combat power style runs its own sequence to the
 * same exit. These coroutines span many frames, so they carry the show number they began with and
 * check it after a wait, leaving the view to a newer show. isForceClosing marks an exit under way
 * for the present show.
 */
#include "game/ui/core/ToastUI.h"

#include <algorithm>
#include <cmath>

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/tasks/Awaitables.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/util/Format.h"
#include "game/battle/damage/DamageCalculationManager.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/ui/core/ManagerLookup.h"
#include "game/ui/core/ToastManager.h"
#include "game/ui/core/UIManager.h"

namespace game {

std::function<std::optional<float>()> ToastUI::AttackPowerSource;

namespace {

const engine::Color RISE_COLOR{0.3f, 1.0f, 0.3f, 1.0f};
const engine::Color FALL_COLOR{1.0f, 0.3f, 0.3f, 1.0f};

// The pointer form of any_cast gives null rather than throwing when the first parameter is another
// type. The result points into param, so SetUp copies the data before the coroutines use it.
const ToastData* FirstToastData(const UIParams& param) {
  if (param.empty()) return nullptr;
  return std::any_cast<ToastData>(&param.front());
}

// The entry and exit move the panel by its anchored position when it is laid out in a
// rectangle, else by its local position.
engine::TweenPtr MoveTween(engine::Transform* t, engine::Vector2 end, float duration) {
  if (auto* rect = dynamic_cast<engine::RectTransform*>(t)) return engine::Tweens::AnchorPos(rect, end, duration);
  return engine::Tweens::LocalMove(t, end, duration);
}

// PlaceOf, SetPlace and MoveTween must choose the same coordinates, or a place read by one would
// mean something else to another.
engine::Vector2 PlaceOf(engine::Transform* t) {
  if (auto* rect = dynamic_cast<engine::RectTransform*>(t)) return rect->anchoredPosition();
  return t->localPosition();
}

void SetPlace(engine::Transform* t, engine::Vector2 place) {
  if (auto* rect = dynamic_cast<engine::RectTransform*>(t)) rect->SetAnchoredPosition(place);
  else t->SetLocalPosition(place);
}

engine::TweenPtr Eased(engine::TweenPtr tween, engine::Ease ease) {
  tween->SetEase(ease);
  return tween;
}

}  // namespace

void ToastUI::OnCreate() {
  UIBase::OnCreate();
  uiPosition = eUIPosition::Tutorial;
  uiOptions.isActiveOnLoad = false;
  uiOptions.isDestroyOnHide = true;
  // Transparent from the start, so nothing shows before the entry fades the group to 1.
  if (engine::CanvasGroup* group = canvasGroup.Get()) group->SetAlpha(0.0f);
}

bool ToastUI::IsAlive() const { return !IsDestroyed() && gameObject() != nullptr && !gameObject()->IsDestroyed(); }

void ToastUI::Opened(const UIParams& param) {
  UIBase::Opened(param);
  const ToastData* data = FirstToastData(param);
  // Without toast data no show starts, and the view keeps the transparency set in OnCreate.
  if (data == nullptr) return;
  ++_showNumber;
  SetUp(*data);
  ShowToastAsync().Forget();
}

void ToastUI::OnShowWhileOpen(const UIParams& param) {
  const ToastData* data = FirstToastData(param);
  if (data == nullptr) return;
  // The new show begins before the running tweens are stopped: a stopped exit resumes at once
  // and must already see that it has been superseded.
  ++_showNumber;
  // Stops the tweens where they are, without jumping to their end values.
  KillAllTweens(false);
  // Left true, this would make ShowToastAsync return at once for a Default toast.
  isAnimating = false;
  isForceClosing = false;
  SetUp(*data);
  ShowToastAsync().Forget();
}

// Tweens are finished before the base class closes the view, so none goes on moving a closed
// panel.
void ToastUI::Closed(const UIParams& param) {
  KillAllTweens(true);
  UIBase::Closed(param);
}

void ToastUI::OnDestroy() { KillAllTweens(true); }

// The place is recorded at the first show, before any tween has moved the panel. With
// slideUpDistance 40 an exit ends 20 above it, and without the return a reused view would climb by
// 20 with each completed show.
void ToastUI::ReturnHome() {
  // The layout's place P: every show slides into it, whatever an earlier show's exit left.
  if (!_homePlace) _homePlace = PlaceOf(transform());
  SetPlace(transform(), *_homePlace);
}

void ToastUI::SetUp(const ToastData& data) {
  currentToastData = data;
  if (engine::Text* text = messageText.Get()) text->SetText(LocalizationManager::GetLocalizedText(data.message));
  // The sprite is set before the container is switched, because IconHasPicture looks at the
  // image's present sprite. An icon without a picture stays hidden.
  if (data.useIcon && data.iconSprite)
    if (engine::Image* icon = iconImage.Get()) icon->SetSprite(data.iconSprite);
  if (engine::GameObject* icon = iconContainer.Get()) icon->SetActive(data.useIcon && IconHasPicture());
  if (engine::Image* background = backgroundImage.Get()) background->SetColor(defaultColor);
}

bool ToastUI::IconHasPicture() const {
  const engine::Image* icon = iconImage.Get();
  return icon != nullptr && icon->sprite() != nullptr;
}

// With complete true the tweens jump to their end values; with false they stop where they are. The
// running sequence goes first, then tweens found by their target. A coroutine waiting on a killed
// tween resumes at once, so callers set _showNumber or isForceClosing beforehand.
void ToastUI::KillAllTweens(bool complete) {
  if (animationSequence) {
    animationSequence->Kill(complete);
    animationSequence.reset();
  }
  const void* targets[] = {transform(),
                           canvasGroup.Get(),
                           backgroundImage.Get(),
                           iconImage.Get(),
                           iconImage ? iconImage->transform() : nullptr,
                           messageText.Get(),
                           messageText ? messageText->transform() : nullptr};
  for (const void* target : targets)
    if (target != nullptr) engine::Tweens::Kill(target, complete);
}

void ToastUI::ForceClose() {
  if (IsAlive()) HideToastAsync(true).Forget();
}

void ToastUI::ForceCloseImmediate() {
  // An exit already fading is left to finish by itself; a new show that reaches this same view
  // then arrives through OnShowWhileOpen.
  if (isForceClosing) return;
  isForceClosing = true;
  // Raised before the tweens are killed, so a resumed coroutine sees that its show is over and
  // leaves.
  ++_showNumber;
  KillAllTweens(true);
  if (auto* ui = FindRootManager<UIManager>()) ui->Hide(this);
}

engine::Task<> ToastUI::ShowToastAsync() {
  // A Default toast does not start over a running animation; a combat power toast may.
  if (!IsAlive() || (isAnimating && currentToastData.animStyle == ToastAnimationStyle::Default)) co_return;
  const int32_t show = _showNumber;
  isAnimating = true;
  isForceClosing = false;
  ReturnHome();
  if (engine::Text* caption = combatPowerCaption.Get())
    caption->gameObject()->SetActive(currentToastData.animStyle == ToastAnimationStyle::CombatPower);

  if (currentToastData.animStyle == ToastAnimationStyle::CombatPower) {
    co_await CombatPowerSequenceAsync(show);
    // Cleared by the show that still owns the view; an older one would wipe the flag of its
    // successor.
    if (!Superseded(show)) isAnimating = false;
    co_return;
  }
  engine::CanvasGroup* group = canvasGroup.Get();
  if (group == nullptr) {
    isAnimating = false;
    co_return;
  }

  const engine::Vector2 place = PlaceOf(transform());
  // The entry starts slideUpDistance below the place and the exit ends half that distance above
  // it: with 40 and a place at y 200, the panel goes from 160 to 200 and leaves towards 220.
  SetPlace(transform(), place - engine::Vector2(0.0f, slideUpDistance));
  auto entry = engine::Tweens::Sequence();
  entry->Append(Eased(MoveTween(transform(), place, fadeInDuration), engine::Ease::OutQuart));
  entry->Join(Eased(engine::Tweens::Fade(group, 1.0f, fadeInDuration), engine::Ease::OutQuart));
  // Unscaled time keeps the toast moving while the game's time scale is 0.
  entry->SetUpdate(engine::TweenTime::Unscaled);
  animationSequence = entry;
  co_await engine::Tweens::WaitForCompletion(entry);
  // Both tests are needed: a close of this same show sets the flag but can leave the number
  // unchanged, while a newer show changes the number and clears the flag again.
  if (Superseded(show) || isForceClosing) co_return;

  // Seconds are rounded to whole milliseconds, so 1.2 s waits 1200 ms. The token ties the wait to
  // the life of the view.
  co_await engine::Delay(static_cast<int32_t>(std::lround(currentToastData.duration * 1000.0f)),
                         engine::DelayType::Unscaled, destroyCancellationToken());
  if (Superseded(show) || isForceClosing) co_return;
  co_await HideToastAsync(false, show);
  if (!Superseded(show)) isAnimating = false;
}

engine::Task<> ToastUI::HideToastAsync(bool fast) { return HideToastAsync(fast, _showNumber); }

engine::Task<> ToastUI::HideToastAsync(bool fast, int32_t show) {
  if (isForceClosing || Superseded(show)) co_return;
  // Set before the tweens are stopped: an entry interrupted by ForceClose resumes at once and must
  // see the flag, or it would go on to its hold.
  isForceClosing = true;
  // Stopped without completing, so the exit fades from the alpha and place reached so far instead
  // of flashing to full view.
  KillAllTweens(false);
  const float d = fast ? fastFadeOutDuration : fadeOutDuration;

  auto exit = engine::Tweens::Sequence();
  const engine::Vector2 target = PlaceOf(transform()) + engine::Vector2(0.0f, slideUpDistance * 0.5f);
  if (engine::CanvasGroup* group = canvasGroup.Get())
    exit->Append(Eased(engine::Tweens::Fade(group, 0.0f, d), engine::Ease::InQuart));
  exit->Join(Eased(MoveTween(transform(), target, d), engine::Ease::InQuart));
  exit->SetUpdate(engine::TweenTime::Unscaled);
  animationSequence = exit;
  co_await engine::Tweens::WaitForCompletion(exit);

  // A newer toast may have reached this same view while it faded out (the manager could not
  // stop an exit that had already begun): then this exit is over and must not hide the view.
  if (Superseded(show)) co_return;
  // Reported before the hide, because the view is set to be destroyed on hide.
  if (auto* toasts = FindRootManager<ToastManager>()) toasts->OnToastHideCompleted(this);
  auto* ui = FindRootManager<UIManager>();
  // HideAsync works by type, so it runs only while the open ToastUI is this one; otherwise it
  // could hide another view.
  if (ui == nullptr || ui->IsOpened<ToastUI>() != this) co_return;
  co_await ui->HideAsync<ToastUI>();
}

// The sign follows the direction of the whole change, not the value shown: counting from 100 to
// 150 shows 120 as +120, and from 150 to 100 as -120. Equal ends give no sign.
std::string ToastUI::CounterText(int32_t value, int32_t oldValue, int32_t newValue, const std::string& format) const {
  std::string text = engine::TryFormatValue(value, format).value_or(std::to_string(value));
  if (currentToastData.showSign) {
    if (oldValue < newValue) text = "+" + text;
    else if (newValue < oldValue) text = "-" + text;
  }
  return text;
}

// Runs entry, icon pop, number, hold and exit in turn. The entry is shorter than the Default one,
// with 60% of the distance in 80% of the time. On an early return the caller clears isAnimating if
// the show is still current.
engine::Task<> ToastUI::CombatPowerSequenceAsync(int32_t show) {
  engine::CanvasGroup* group = canvasGroup.Get();
  if (!IsAlive() || group == nullptr) co_return;

  const int32_t oldValue = currentToastData.fromValue;
  KillAllTweens(false);
  // A view reused while visible has to start transparent again.
  group->SetAlpha(0.0f);
  const engine::Vector2 place = PlaceOf(transform());
  SetPlace(transform(), place - engine::Vector2(0.0f, slideUpDistance * 0.6f));
  // The rise or fall arrow.
  if (engine::GameObject* icon = iconContainer.Get()) icon->SetActive(IconHasPicture());
  if (engine::Image* icon = iconImage.Get()) icon->transform()->SetLocalScale({0.8f, 0.8f});
  // A punch stopped midway can leave the text scaled, so it starts from full size.
  if (engine::Text* text = messageText.Get()) text->transform()->SetLocalScale(engine::Vector2::one());

  // The player's attack power as it stands now; without its source the toast stays transparent
  // until the manager replaces or clears it.
  std::optional<float> livePower;
  // An installed source has the last word: if it returns nothing, the damage manager is not asked.
  if (AttackPowerSource) {
    livePower = AttackPowerSource();
  } else if (const auto* damage = FindRootManager<DamageCalculationManager>()) {
    livePower = damage->BaseAttackPower();
  }
  if (!livePower) co_return;
  // The count ends on the power read here, cut towards zero, so 1234.9 gives 1234. A change during
  // the animation is not picked up.
  const int32_t newValue = static_cast<int32_t>(std::trunc(*livePower));
  const bool gain = oldValue < newValue;
  const bool fall = newValue < oldValue;
  const engine::Color color = fall ? FALL_COLOR : RISE_COLOR;
  // One arrow picture serves both directions, turned half round for a fall; setting 0 undoes an
  // earlier fall on a reused view.
  if (engine::Image* icon = iconImage.Get()) icon->transform()->SetLocalRotation(fall ? 180.0f : 0.0f);

  // Entry.
  const float entryTime = 0.8f * fadeInDuration;
  auto entry = engine::Tweens::Sequence();
  entry->Append(Eased(MoveTween(transform(), place, entryTime), engine::Ease::OutCubic));
  // The callback holds a Ref and tests it, since the image may be gone by the time it runs.
  engine::Ref<engine::Image> iconRef = iconImage;
  entry->JoinCallback([iconRef, color] {
    if (iconRef) iconRef->SetColor(color);
  });
  entry->Join(Eased(engine::Tweens::Fade(group, 1.0f, entryTime), engine::Ease::OutCubic));
  entry->SetUpdate(engine::TweenTime::Unscaled);
  animationSequence = entry;
  co_await engine::Tweens::WaitForCompletion(entry);
  if (Superseded(show) || isForceClosing) co_return;

  // Icon pop.
  if (engine::Image* icon = iconImage.Get()) {
    auto pop = engine::Tweens::Sequence();
    // From the 0.8 set above, the icon grows to 1.2 in 0.18 s and settles at 1.0 in another 0.12
    // s.
    pop->Append(Eased(engine::Tweens::Scale(icon->transform(), 1.2f, 0.18f), engine::Ease::OutBack));
    pop->Append(Eased(engine::Tweens::Scale(icon->transform(), 1.0f, 0.12f), engine::Ease::OutQuad));
    pop->SetUpdate(engine::TweenTime::Unscaled);
    animationSequence = pop;
    co_await engine::Tweens::WaitForCompletion(pop);
    if (Superseded(show) || isForceClosing) co_return;
  }

  // Number.
  if (engine::Text* text = messageText.Get()) {
    auto number = engine::Tweens::Sequence();
    if (currentToastData.isNumericCounter) {
      const std::string format = currentToastData.numberFormat.empty() ? "N0" : currentToastData.numberFormat;
      engine::Ref<ToastUI> self(this);
      engine::Ref<engine::Text> textRef(text);
      auto counter = engine::Tweens::Counter(oldValue, newValue, 0.3f, [self, textRef, oldValue, newValue, format](int32_t v) {
        if (self && textRef) textRef->SetText(self->CounterText(v, oldValue, newValue, format));
      });
      // The text as target lets KillAllTweens find the counter through messageText.
      counter->SetTarget(text).SetEase(engine::Ease::OutCubic);
      engine::Tweens::Link(*counter, text);
      const engine::Color before = text->color();
      const engine::Color flash = gain ? RISE_COLOR : FALL_COLOR;
      // The count, the punch and the colour flash start together; the return to the old colour
      // follows the 0.3 s count, so the step takes 0.45 s. The flash keeps the text's own alpha.
      number->Append(counter);
      number->Join(engine::Tweens::PunchScale(text->transform(), {0.2f, 0.2f}, 0.3f, 5, 0.5f));
      number->Join(Eased(engine::Tweens::ColorTo(text, engine::Color(flash.r, flash.g, flash.b, before.a), 0.15f),
                         engine::Ease::OutQuad));
      number->Append(Eased(engine::Tweens::ColorTo(text, before, 0.15f), engine::Ease::InQuad));
    } else {
      // Without a counter the text stays the message SetUp wrote and just gets a smaller punch.
      number->Append(engine::Tweens::PunchScale(text->transform(), {0.1f, 0.1f}, 0.25f, 6, 0.6f));
    }
    number->SetUpdate(engine::TweenTime::Unscaled);
    animationSequence = number;
    co_await engine::Tweens::WaitForCompletion(number);
    if (Superseded(show)) co_return;
  }

  if (Superseded(show) || isForceClosing) co_return;
  const float hold = std::max(0.0f, currentToastData.duration);
  if (hold > 0.0f)
    co_await engine::Delay(static_cast<int32_t>(std::lround(hold * 1000.0f)), engine::DelayType::Unscaled,
                           destroyCancellationToken());
  if (Superseded(show) || isForceClosing) co_return;
  // Passing the show number keeps this exit from closing a newer show.
  co_await HideToastAsync(false, show);
}

}  // namespace game
