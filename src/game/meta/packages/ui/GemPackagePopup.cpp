/*
 * Shows the gem package on offer with a countdown and closes itself when the offer ends. Opened
 * subscribes to package changes, builds the row and, if that worked, starts a coroutine that
 * updates the time once per second. A null package, a failed build or an expired time ends in
 * ClosePopup, which releases the subscription and the countdown before asking UIManager to hide
 * the popup. Closed and OnDestroy repeat that release for a popup that ends another way.
 */
#include "game/meta/packages/ui/GemPackagePopup.h"

#include <algorithm>

#include "engine/object/GameObject.h"
#include "engine/tasks/Awaitables.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/util/Format.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/core/util/RLog.h"
#include "game/meta/packages/GemPackageManager.h"
#include "game/meta/packages/ui/GemPackageItem.h"
#include "game/services/audio/AudioUtils.h"
#include "game/ui/core/UIManager.h"

namespace game {

// Hours are taken from the whole span and not from its hours component, so a day or more is not
// lost: 1 day, 2 hours, 3 minutes and 4 seconds gives "26:03:04". A negative span is raised to
// zero and gives "00:00:00".
std::string GemPackagePopup::FormatRemainingTime(engine::TimeSpan remaining) {
  const int64_t ticks = std::max<int64_t>(remaining.Ticks(), 0);
  const engine::TimeSpan span = engine::TimeSpan::FromTicks(ticks);
  const auto hours = static_cast<int64_t>(ticks / engine::TimeSpan::TicksPerHour);
  return engine::Format("{0:00}:{1:00}:{2:00}", hours, span.Minutes(), span.Seconds());
}

GemPackageItem* GemPackagePopup::CurrentItem() const { return _currentItem.Get(); }

void GemPackagePopup::OnCreate() {
  UIBase::OnCreate();
  uiPosition = eUIPosition::Popup;
}

void GemPackagePopup::OnDestroy() {
  Unsubscribe();
  StopCountdown();
  if (engine::Button* close = _closeButton.Get()) close->onClick.RemoveAll(this);
}

void GemPackagePopup::Opened(const UIParams& param) {
  UIBase::Opened(param);
  // ClosePopup leaves this flag set, so a reopened instance must clear it or it could not close
  // again.
  _closing = false;
  _gemPackageManager = FindManagerQuietly<GemPackageManager>();
  if (_gemPackageManager == nullptr) {
    ClosePopup();
    return;
  }
  _gemPackageManager->OnPackageChanged.RemoveAll(this);
  _gemPackageManager->OnPackageChanged.Add(this, [this](const GemPackageSO* package) { HandlePackageChanged(package); });
  if (engine::Button* close = _closeButton.Get()) {
    close->onClick.RemoveAll(this);
    close->onClick.Add(this, [this] { ClosePopup(); });
  }
  // On false, BuildItem has already closed the popup, so no countdown may start.
  if (!BuildItem()) return;
  StartCountdown();
}

bool GemPackagePopup::BuildItem() {
  const GemPackageSO* package = _gemPackageManager != nullptr ? _gemPackageManager->GetCurrentPackage() : nullptr;
  // Set in both cases, so the empty state disappears again once a package is there.
  if (engine::GameObject* empty = _emptyState.Get()) empty->SetActive(package == nullptr);
  if (package == nullptr) {
    ClosePopup();
    return false;
  }
  engine::Transform* container = _itemContainer.Get();
  if (container == nullptr || !_itemPrefab) {
    RLog::LogError("[GemPackagePopup] 아이템 컨테이너 또는 프리팹이 없습니다");
    ClosePopup();
    return false;
  }
  for (int32_t i = container->childCount() - 1; i >= 0; --i) engine::Object::Destroy(container->GetChild(i)->gameObject());
  engine::GameObject* row = engine::Object::Instantiate(*_itemPrefab, container);
  GemPackageItem* item = row != nullptr ? row->GetComponent<GemPackageItem>() : nullptr;
  // Null if the prefab has no GemPackageItem; the popup then stays open and CurrentItem returns
  // null.
  _currentItem = item;
  if (item != nullptr) item->Initialize(package, _gemPackageManager);
  return true;
}

// The argument just decides between closing and rebuilding; BuildItem asks the manager for the
// current package itself.
void GemPackagePopup::HandlePackageChanged(const GemPackageSO* package) {
  if (package == nullptr) {
    ClosePopup();
    return;
  }
  BuildItem();
}

void GemPackagePopup::StartCountdown() {
  StopCountdown();
  _countdownCts.emplace();
  UpdateTimerText();
  // UpdateTimerText closes the popup when no time is left, and that resets _countdownCts. Without
  // this test, the token would then be read from an empty optional.
  if (_countdownCts) RunCountdownAsync(_countdownCts->Token()).Forget();
}

void GemPackagePopup::StopCountdown() {
  if (!_countdownCts) return;
  // Cancelling comes before the reset so that the coroutine's pending delay ends; the coroutine
  // holds its own token and does not read this member.
  _countdownCts->Cancel();
  _countdownCts->Dispose();
  _countdownCts.reset();
}

engine::Task<> GemPackagePopup::RunCountdownAsync(engine::CancellationToken token) {
  // Guards against the popup being destroyed during the delay: self is tested after each wait,
  // before UpdateTimerText touches members.
  engine::Ref<GemPackagePopup> self(this);
  while (self && !token.IsCancellationRequested()) {
    // Cancellation comes back as a bool instead of an exception, so stopping the countdown is an
    // ordinary exit. Unscaled time keeps the seconds running when the game's time scale changes.
    const bool canceled =
        co_await engine::SuppressCancellationThrow(engine::Delay(1000, engine::DelayType::Unscaled, token));
    if (canceled || !self || token.IsCancellationRequested()) co_return;
    UpdateTimerText();
  }
}

void GemPackagePopup::UpdateTimerText() {
  if (_gemPackageManager == nullptr) return;
  const engine::TimeSpan remaining = _gemPackageManager->GetRemainingTime();
  if (engine::Text* text = _remainingTimeText.Get()) text->SetText(FormatRemainingTime(remaining));
  // The text is written first, so it reads "00:00:00" when the popup closes. Closing cancels the
  // token, which ends the countdown loop at its next test.
  if (remaining.Ticks() <= 0) ClosePopup();
}

void GemPackagePopup::ClosePopup() {
  // Several triggers can ask for closing, such as the button, the timer and a package change; the
  // flag lets the first through, so the sound and the Hide happen once per opening.
  if (_closing) return;
  _closing = true;
  AudioUtils::PlaySFXUnscaled("ButtonClick", 1.0f, 1.0f).Forget();
  Unsubscribe();
  StopCountdown();
  if (UIManager* ui = FindManagerQuietly<UIManager>()) ui->Hide<GemPackagePopup>();
}

void GemPackagePopup::Closed(const UIParams& param) {
  Unsubscribe();
  StopCountdown();
  UIBase::Closed(param);
}

void GemPackagePopup::Unsubscribe() {
  if (_gemPackageManager != nullptr) _gemPackageManager->OnPackageChanged.RemoveAll(this);
  // With the pointer null, a late UpdateTimerText returns at once; the next Opened looks the
  // manager up again.
  _gemPackageManager = nullptr;
}

}  // namespace game
