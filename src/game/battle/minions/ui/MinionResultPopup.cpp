/*
 * Fills a popup from a payload, plays its intro, waits and fades it out. Opened copies the
 * payload, builds the boxes and starts PlaySequence, which hands over to StartAutoCloseTimer and
 * AutoCloseAsync. Two cancellation sources drive this: `_cts` belongs to the intro and
 * `_autoCloseCts` to the countdown, and a background tap cancels one or both of them depending on
 * `_animationFinished`. Closed and OnDestroy both run Cleanup and ClearContent, so these have to
 * tolerate being called twice.
 */
#include "game/battle/minions/ui/MinionResultPopup.h"

#include <algorithm>

#include "engine/object/GameObject.h"
#include "engine/tasks/Awaitables.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "game/battle/minions/MinionManager.h"
#include "game/battle/minions/ui/MinionStatBoxes.h"
#include "game/battle/minions/ui/MinionUpgradeWidgets.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/ui/core/UIManager.h"

namespace game {

namespace minion_result_popup_detail {
// Turns seconds into whole milliseconds and treats negative input as no wait: 1.5 gives 1500, -2
// gives 0.
int32_t MsRes(float seconds) { return static_cast<int32_t>(std::max(0.0f, seconds) * 1000.0f); }
}  // namespace minion_result_popup_detail

using namespace minion_result_popup_detail;  // NOLINT(google-build-using-namespace)

void MinionResultPopup::OnCreate() {
  UIBase::OnCreate();
  uiPosition = eUIPosition::Popup;
  if (!_canvasGroup) {
    engine::CanvasGroup* group = gameObject()->GetComponent<engine::CanvasGroup>();
    _canvasGroup = group != nullptr ? group : gameObject()->AddComponent<engine::CanvasGroup>();
  }
  // Starts transparent so nothing flashes up before PlaySequence fades the popup in.
  if (engine::CanvasGroup* group = _canvasGroup.Get()) group->SetAlpha(0.0f);
  if (engine::RectTransform* panel = _mainPanel.Get(); panel != nullptr && !_mainPanelCanvasGroup)
    _mainPanelCanvasGroup = panel->gameObject()->AddComponent<engine::CanvasGroup>();
  if (engine::Button* b = _backgroundButton.Get()) b->onClick.Add(this, &MinionResultPopup::OnBackgroundClicked);
}

void MinionResultPopup::OnDestroy() {
  Cleanup();
  // The listener was bound to this object, so it must be gone before the object is.
  if (engine::Button* b = _backgroundButton.Get()) b->onClick.RemoveAll(this);
  ClearContent();
}

std::vector<MinionStatBox*> MinionResultPopup::StatBoxes() const {
  std::vector<MinionStatBox*> boxes;
  // Boxes that were destroyed in the meantime are left out, so the result can be shorter than the
  // stored list.
  for (const auto& ref : _createdStatBoxes)
    if (MinionStatBox* box = ref.Get()) boxes.push_back(box);
  return boxes;
}

void MinionResultPopup::Opened(const UIParams& param) {
  UIBase::Opened(param);
  // The pointer form of any_cast returns null for a payload of another type instead of throwing,
  // and the empty check comes first because there would be no element to point at.
  const auto* payload = param.empty() ? nullptr : std::any_cast<MinionResultPayload>(&param[0]);
  if (payload == nullptr) {
    CloseImmediately();
    return;
  }
  _payload = *payload;
  ApplyPayload();
  PlaySequence().Forget();
}

void MinionResultPopup::Closed(const UIParams& param) {
  UIBase::Closed(param);
  Cleanup();
  ClearContent();
}

void MinionResultPopup::ClearContent() {
  for (const auto& ref : _createdStatBoxes)
    if (MinionStatBox* box = ref.Get()) engine::Object::Destroy(box->gameObject());
  _createdStatBoxes.clear();
  if (MinionSkillBox* box = _createdSkillBox.Get()) engine::Object::Destroy(box->gameObject());
  _createdSkillBox = {};
}

void MinionResultPopup::ApplyPayload() {
  // A popup opened again while still filled would otherwise show the old boxes beside the new
  // ones.
  ClearContent();
  if (engine::Text* title = _titleText.Get())
    title->SetText(LocalizationManager::GetLocalizedText(_payload.IsLevelUp ? _levelupKey : _rankupKey));
  if (_payload.IsLevelUp) SetupLevelUpDisplay();
  else SetupRankUpDisplay();
  // Lays out the new boxes now rather than in a later pass, so the content has its size when the
  // intro starts.
  if (engine::RectTransform* content = _contentRoot.Get()) engine::LayoutRebuilder::ForceRebuildLayoutImmediate(content);
}

void MinionResultPopup::AddStatBoxes() {
  if (!_statBoxPrefab) return;
  for (const MinionResultPayload::StatGroup& group : _payload.StatGroups)
    if (auto* box = engine::Object::Instantiate<MinionStatBox>(*_statBoxPrefab, _contentRoot.Get())) {
      // Recorded before it is filled, so ClearContent can find it from here on.
      _createdStatBoxes.emplace_back(box);
      box->Initialize(LocalizationManager::GetLocalizedText(group.HeaderKey), group.Stats, true, false);
    }
}

void MinionResultPopup::SetupLevelUpDisplay() { AddStatBoxes(); }

void MinionResultPopup::SetupRankUpDisplay() {
  AddStatBoxes();
  // A rank-up payload with the same rarity on both sides, such as the default Uncommon and
  // Uncommon, gets stat boxes but no skill box.
  if (_payload.CurrentRarity == _payload.NextRarity || !_payload.UnlockedSkill || !_skillBoxPrefab) return;
  auto* box = engine::Object::Instantiate<MinionSkillBox>(*_skillBoxPrefab, _contentRoot.Get());
  _createdSkillBox = box;
  auto* manager = FindManagerQuietly<MinionManager>();
  if (box != nullptr && manager != nullptr && manager->GetMinionData(_payload.MinionId)) {
    box->Initialize(_payload.MinionId, _payload.NextRarity, std::nullopt);
    box->PlayUnlockEffectForRarity(_payload.NextRarity);
  }
}

// Tweens are killed by their target, so these three must match the objects PlaySequence and
// AutoCloseAsync animate; a leftover fade would go on writing alpha against the next one.
void MinionResultPopup::StopTweens() {
  if (engine::CanvasGroup* group = _canvasGroup.Get()) engine::Tweens::Kill(group);
  if (engine::CanvasGroup* group = _mainPanelCanvasGroup.Get()) engine::Tweens::Kill(group);
  if (engine::RectTransform* panel = _mainPanel.Get()) engine::Tweens::Kill(panel);
}

void MinionResultPopup::Cleanup() {
  StopTweens();
  for (auto* cts : {&_cts, &_autoCloseCts})
    if (*cts) {
      (*cts)->Cancel();
      (*cts)->Dispose();
      // Emptying the optional makes a second Cleanup skip the source that was just disposed.
      cts->reset();
    }
  _animationFinished = false;
  _skipRequested = false;
}

engine::Task<> MinionResultPopup::PlaySequence() {
  if (_cts) {
    _cts->Cancel();
    _cts->Dispose();
  }
  // Replaces the old source after its cancellation, so an earlier sequence holds a cancelled token
  // while the new one starts with a fresh token.
  _cts.emplace();
  const engine::CancellationToken token = _cts->Token();
  _animationFinished = false;
  _skipRequested = false;
  StopTweens();
  if (engine::CanvasGroup* group = _canvasGroup.Get()) {
    group->SetAlpha(0.0f);
    engine::Tweens::Fade(group, 1.0f, _fadeSeconds);
  }
  engine::RectTransform* panel = _mainPanel.Get();
  engine::CanvasGroup* panelGroup = _mainPanelCanvasGroup.Get();
  if (panel != nullptr && panelGroup != nullptr) {
    const engine::Vector2 goal = panel->anchoredPosition();
    // Starts below the goal by the slide distance: a goal at y = 10 with the default 40 starts at
    // -30.
    panel->SetAnchoredPosition({goal.x, goal.y - _panelSlideDistance});
    panelGroup->SetAlpha(0.0f);
    engine::Tweens::AnchorPos(panel, goal, _panelSlideSeconds)->SetEase(_panelSlideEase);
    engine::Tweens::Fade(panelGroup, 1.0f, _panelSlideSeconds)->SetEase(_panelSlideEase);
  }
  // The 300 ms are a fixed number, not taken from the fields: they cover the default 0.25 s slide
  // and 0.2 s fade, and longer tweens need a longer wait here.
  const bool cancelled = co_await engine::SuppressCancellationThrow(engine::Delay(300, engine::DelayType::Scaled, token));
  // The object may have been destroyed during the wait, so this comes before any member is
  // touched.
  if (IsDestroyed()) co_return;
  if (cancelled) {
    if (_skipRequested) FinishVisualsImmediately();
    _animationFinished = true;
    // No countdown starts here: after a tap OnBackgroundClicked starts it, and after a close none
    // is wanted.
    co_return;
  }
  _animationFinished = true;
  StartAutoCloseTimer();
}

void MinionResultPopup::FinishVisualsImmediately() {
  StopTweens();
  if (engine::CanvasGroup* group = _canvasGroup.Get()) group->SetAlpha(1.0f);
}

void MinionResultPopup::StartAutoCloseTimer() {
  if (_autoCloseCts) {
    _autoCloseCts->Cancel();
    _autoCloseCts->Dispose();
  }
  _autoCloseCts.emplace();
  AutoCloseAsync(_autoCloseCts->Token()).Forget();
}

engine::Task<> MinionResultPopup::AutoCloseAsync(engine::CancellationToken token) {
  // A cancelled countdown ends without touching the popup, which leaves the visuals to whoever
  // cancelled it.
  if (co_await engine::SuppressCancellationThrow(engine::Delay(MsRes(_autoCloseSeconds), engine::DelayType::Scaled, token))) co_return;
  if (IsDestroyed()) co_return;
  StopTweens();
  std::vector<engine::TweenPtr> fades;
  if (engine::CanvasGroup* group = _canvasGroup.Get()) fades.push_back(engine::Tweens::Fade(group, 0.0f, _fadeSeconds));
  if (engine::CanvasGroup* group = _mainPanelCanvasGroup.Get()) fades.push_back(engine::Tweens::Fade(group, 0.0f, _fadeSeconds));
  // The fades were started together, so waiting for them in turn takes about one `_fadeSeconds`,
  // not two.
  for (const engine::TweenPtr& fade : fades) {
    co_await engine::Tweens::WaitForCompletion(fade);
    if (IsDestroyed()) co_return;
  }
  ClosePopup();
}

void MinionResultPopup::OnBackgroundClicked() {
  if (_animationFinished) {
    CloseImmediately();
    return;
  }
  // Set before the cancel, because the waiting sequence reads this flag when it resumes.
  _skipRequested = true;
  if (_cts) _cts->Cancel();
  FinishVisualsImmediately();
  _animationFinished = true;
  StartAutoCloseTimer();
}

void MinionResultPopup::ClosePopup() {
  if (auto* ui = FindManagerQuietly<UIManager>()) ui->Hide<MinionResultPopup>();
}

void MinionResultPopup::CloseImmediately() {
  // The sources are cancelled but not disposed here; Cleanup does that once the popup is closed or
  // destroyed.
  if (_cts) _cts->Cancel();
  if (_autoCloseCts) _autoCloseCts->Cancel();
  ClosePopup();
}

}  // namespace game
