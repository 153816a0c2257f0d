/*
 * Turns a payload into a title and stat boxes, plays a short intro and then hides the popup.
 * Opened fills the content and starts PlaySequence, which hands over to StartAutoClose when its
 * delay runs out; a background tap during the intro cancels that delay and starts the auto close
 * itself. The two token sources carry this control, since cancelling one ends the delay begun with
 * its token. The coroutines run detached, so they check IsDestroyed after waiting before they
 * touch members again.
 */
#include "game/meta/relics/ui/RelicResultPopup.h"

#include <algorithm>
#include <cmath>

#include "engine/object/GameObject.h"
#include "engine/tasks/Awaitables.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "game/battle/minions/ui/MinionStatBoxes.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/ui/core/UIManager.h"

namespace game {

// The first match wins: a group with unlock previews ignores its Stats, its unlock flag and
// ColorizeNext.
void RelicStatGroup::ApplyTo(MinionStatBox& box) const {
  if (UnlockPreviewDescs) box.InitializeUnlockPreviews(Header, *UnlockPreviewDescs);
  else if (IsUnlockState) box.InitializeUnlockState(Header, Stats);
  else box.Initialize(Header, Stats, ColorizeNext, false);
}

namespace {
// Clamps before converting, so a negative setting means no wait: 1.0 becomes 1000 and -0.5 becomes
// 0.
int32_t Ms(float seconds) { return static_cast<int32_t>(std::max(0.0f, seconds) * 1000.0f); }
}  // namespace

void RelicResultPopup::OnCreate() {
  UIBase::OnCreate();
  uiPosition = eUIPosition::Popup;
  if (!_canvasGroup) _canvasGroup = gameObject()->AddComponent<engine::CanvasGroup>();
  if (engine::RectTransform* panel = _mainPanel.Get(); panel != nullptr && !_mainPanelGroup) {
    engine::CanvasGroup* group = panel->gameObject()->GetComponent<engine::CanvasGroup>();
    _mainPanelGroup = group != nullptr ? group : panel->gameObject()->AddComponent<engine::CanvasGroup>();
  }
  if (engine::CanvasGroup* group = _canvasGroup.Get()) group->SetAlpha(0.0f);
  if (engine::Button* b = _backgroundButton.Get()) b->onClick.Add(this, &RelicResultPopup::OnBackgroundClicked);
}

void RelicResultPopup::OnDestroy() {
  CancelAll();
  StopTweens();
  DestroyBoxes();
  if (engine::Button* b = _backgroundButton.Get()) b->onClick.RemoveAll(this);
}

void RelicResultPopup::Opened(const UIParams& param) {
  UIBase::Opened(param);
  // The pointer form of any_cast yields null for a wrong type instead of throwing, so an empty
  // list and a parameter of another type both end in CloseNow.
  const auto* payload = param.empty() ? nullptr : std::any_cast<RelicResultPayload>(&param[0]);
  if (payload == nullptr) {
    CloseNow();
    return;
  }
  Fill(*payload);
  PlaySequence().Forget();
}

void RelicResultPopup::Closed(const UIParams& param) {
  StopTweens();
  CancelAll();
  _animationFinished = false;
  _skipRequested = false;
  DestroyBoxes();
  UIBase::Closed(param);
}

void RelicResultPopup::DestroyBoxes() {
  for (const auto& ref : _statBoxes)
    if (MinionStatBox* box = ref.Get()) engine::Object::Destroy(box->gameObject());
  _statBoxes.clear();
}

void RelicResultPopup::Fill(const RelicResultPayload& payload) {
  // Removes the boxes of an earlier payload, so opening again without a close does not stack them.
  DestroyBoxes();
  if (engine::Text* title = _titleText.Get())
    title->SetText(LocalizationManager::GetLocalizedText(payload.IsLevelUp ? _levelupKey : _rankupKey));
  engine::RectTransform* content = _contentRoot.Get();
  if (payload.StatGroups && content != nullptr && _statBoxTemplate) {
    for (const RelicStatGroup& group : *payload.StatGroups) {
      auto* box = engine::Object::Instantiate<MinionStatBox>(*_statBoxTemplate, content);
      if (box == nullptr) continue;
      group.ApplyTo(*box);
      _statBoxes.emplace_back(box);
    }
  }
  if (content != nullptr) engine::LayoutRebuilder::ForceRebuildLayoutImmediate(content);
}

void RelicResultPopup::StopTweens() {
  if (engine::CanvasGroup* group = _canvasGroup.Get()) engine::Tweens::Kill(group);
  if (engine::CanvasGroup* group = _mainPanelGroup.Get()) engine::Tweens::Kill(group);
  if (engine::RectTransform* panel = _mainPanel.Get()) engine::Tweens::Kill(panel);
}

void RelicResultPopup::CancelAll() {
  for (auto* cts : {&_introCts, &_autoCloseCts})
    if (*cts) {
      (*cts)->Cancel();
      (*cts)->Dispose();
      // Leaves the optional empty, so later checks skip the disposed source and this method can
      // run repeatedly.
      cts->reset();
    }
}

engine::Task<> RelicResultPopup::PlaySequence() {
  if (_introCts) {
    _introCts->Cancel();
    _introCts->Dispose();
  }
  _introCts.emplace();
  engine::CancellationToken token = _introCts->Token();
  _animationFinished = false;
  _skipRequested = false;
  if (engine::CanvasGroup* group = _canvasGroup.Get()) {
    engine::Tweens::Kill(group);
    group->SetAlpha(0.0f);
    engine::Tweens::Fade(group, 1.0f, _fadeSeconds);
  }
  engine::RectTransform* panel = _mainPanel.Get();
  engine::CanvasGroup* panelGroup = _mainPanelGroup.Get();
  if (panel != nullptr && panelGroup != nullptr) {
    engine::Tweens::Kill(panel);
    engine::Tweens::Kill(panelGroup);
    const engine::Vector2 home = panel->anchoredPosition();
    panel->SetAnchoredPosition({home.x, home.y - _panelSlideDistance});
    panelGroup->SetAlpha(0.0f);
    engine::Tweens::AnchorPos(panel, home, _panelSlideSeconds)->SetEase(_panelSlideEase);
    engine::Tweens::Fade(panelGroup, 1.0f, _panelSlideSeconds)->SetEase(_panelSlideEase);
  }
  // The fixed 300 ms outlasts the default slide (0.25 s) and fade (0.2 s). With _panelSlideSeconds
  // above 0.3 the auto close would start counting while the panel still moves.
  const bool cancelled = co_await engine::SuppressCancellationThrow(engine::Delay(300, engine::DelayType::Scaled, token));
  if (IsDestroyed()) co_return;
  if (cancelled) {
    // A tap ended the intro; the tap already finished the visuals and started the auto close.
    _animationFinished = true;
    co_return;
  }
  _animationFinished = true;
  StartAutoClose();
}

// Cancelling the earlier wait keeps a single close pending; otherwise the older wait would run out
// first and cut the new one short.
void RelicResultPopup::StartAutoClose() {
  if (_autoCloseCts) {
    _autoCloseCts->Cancel();
    _autoCloseCts->Dispose();
  }
  _autoCloseCts.emplace();
  AutoCloseAsync(_autoCloseCts->Token()).Forget();
}

engine::Task<> RelicResultPopup::AutoCloseAsync(engine::CancellationToken token) {
  if (co_await engine::SuppressCancellationThrow(engine::Delay(Ms(_autoCloseSeconds), engine::DelayType::Scaled, token))) co_return;
  if (IsDestroyed()) co_return;
  // Ends leftover intro tweens, which would otherwise work on the same alphas as the fade-out.
  StopTweens();
  std::vector<engine::TweenPtr> fades;
  if (engine::CanvasGroup* group = _canvasGroup.Get()) fades.push_back(engine::Tweens::Fade(group, 0.0f, _fadeSeconds));
  if (engine::CanvasGroup* group = _mainPanelGroup.Get()) fades.push_back(engine::Tweens::Fade(group, 0.0f, _fadeSeconds));
  // Both fades are already running, so awaiting them in turn takes about 0.2 s and not 0.4 s.
  // Without a tap the popup lasts about 0.3 + 1.0 + 0.2 = 1.5 s with the default settings.
  for (const engine::TweenPtr& fade : fades) {
    co_await engine::Tweens::WaitForCompletion(fade);
    if (IsDestroyed()) co_return;
  }
  if (auto* ui = FindManagerQuietly<UIManager>()) ui->Hide(this);
}

void RelicResultPopup::OnBackgroundClicked() {
  if (_animationFinished) {
    CloseNow();
    return;
  }
  _skipRequested = true;
  if (_introCts) _introCts->Cancel();
  if (engine::CanvasGroup* group = _canvasGroup.Get()) {
    // Killed before the alpha is set, because a running fade would overwrite the 1.0 on its next
    // step.
    engine::Tweens::Kill(group);
    group->SetAlpha(1.0f);
  }
  // The panel's slide and fade stop where they stand.
  if (engine::RectTransform* panel = _mainPanel.Get()) engine::Tweens::Kill(panel);
  if (engine::CanvasGroup* group = _mainPanelGroup.Get()) engine::Tweens::Kill(group);
  _animationFinished = true;
  StartAutoClose();
}

void RelicResultPopup::CloseNow() {
  // Drops a pending auto close first, so its wait cannot run out later and hide the popup a second
  // time.
  CancelAll();
  if (auto* ui = FindManagerQuietly<UIManager>()) ui->Hide(this);
}

}  // namespace game
