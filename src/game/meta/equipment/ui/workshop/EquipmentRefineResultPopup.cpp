/*
 * Plays the result of a refinement as a timed show: the popup fades in, the power counts up, the
 * changed stats count up together, and an automatic close follows. Opened copies the payload,
 * fills the texts and starts PlaySequence. One cancellation source covers the show and another the
 * close timer, while _tweens holds the animations to stop with them. A tap during the show jumps
 * to the final values, and a tap after it closes the popup. Stopping needs the token cancelled
 * before the tweens are killed, because a killed tween resumes its waiter, which then reads the
 * token.
 */
#include "game/meta/equipment/ui/workshop/EquipmentRefineResultPopup.h"

#include <cmath>

#include "engine/object/GameObject.h"
#include "engine/tasks/Awaitables.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/util/Enum.h"
#include "engine/util/Format.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/ui/core/UIManager.h"

namespace game {

namespace {

// An unchanged type counts on from its old value, a changed type from zero, because the old number
// belonged to another stat. Going from 12 to 15 of the same type starts at 12; 12 of one type
// becoming 8 of another starts at 0.
float CountStartOf(const EquipmentRefineResultPayload::StatDelta& delta) {
  return delta.TypeBefore == delta.TypeAfter ? delta.Before : 0.0f;
}

}  // namespace

void EquipmentRefineResultPopup::OnCreate() {
  UIBase::OnCreate();
  uiPosition = eUIPosition::Popup;
  engine::CanvasGroup* group = gameObject()->GetComponent<engine::CanvasGroup>();
  if (group == nullptr) group = gameObject()->AddComponent<engine::CanvasGroup>();
  // The popup starts invisible; PlaySequence fades this group in.
  group->SetAlpha(0.0f);
  _canvasGroup = group;
  if (engine::RectTransform* panel = _mainPanel.Get(); panel != nullptr && !_mainPanelCanvasGroup) {
    engine::CanvasGroup* panelGroup = panel->gameObject()->GetComponent<engine::CanvasGroup>();
    _mainPanelCanvasGroup = panelGroup != nullptr ? panelGroup : panel->gameObject()->AddComponent<engine::CanvasGroup>();
  }
  if (engine::Button* b = _backgroundButton.Get()) b->onClick.Add(this, &EquipmentRefineResultPopup::OnBackgroundClicked);
}

void EquipmentRefineResultPopup::OnDestroy() {
  Cleanup();
  if (engine::Button* b = _backgroundButton.Get()) b->onClick.RemoveAll(this);
}

void EquipmentRefineResultPopup::Opened(const UIParams& param) {
  UIBase::Opened(param);
  // Cleared on each opening, since ClosePopup does nothing while the flag is set, and the close
  // for a missing payload just below needs it too.
  _closing = false;
  // The pointer form of any_cast gives null for a different type instead of throwing, so an empty
  // or mismatched parameter list closes the popup at once.
  const auto* payload = param.empty() ? nullptr : std::any_cast<EquipmentRefineResultPayload>(&param[0]);
  if (payload == nullptr) {
    CloseImmediately();
    return;
  }
  _payload = *payload;
  ApplyPayload();
  _sequenceRun = PlaySequence();
}

void EquipmentRefineResultPopup::Closed(const UIParams& param) {
  Cleanup();
  UIBase::Closed(param);
}

// No stat shows as a dash, a supplied name is used as it is, and an empty name falls back to the
// localized text for the type.
std::string EquipmentRefineResultPopup::FormatStat(const std::string& name, EquipmentBonusType type) {
  if (type == EquipmentBonusType::None) return "-";
  if (!name.empty()) return name;
  return LocalizationManager::GetLocalizedText(engine::EnumToString(type));
}

void EquipmentRefineResultPopup::ApplyPayload() {
  if (engine::Image* icon = _powerIcon.Get(); icon != nullptr && _payload->PowerIcon) icon->SetSprite(_payload->PowerIcon);
  SetStatRow(_statBlock1Root.Get(), _prevStat1TypeText.Get(), _prevStat1ValueText.Get(), _newStat1TypeText.Get(),
             _newStat1ValueText.Get(), _payload->Stat1);
  SetStatRow(_statBlock2Root.Get(), _prevStat2TypeText.Get(), _prevStat2ValueText.Get(), _newStat2TypeText.Get(),
             _newStat2ValueText.Get(), _payload->Stat2);
  // Shows the old power as the starting point; PlaySequence later counts it up or replaces it.
  if (engine::Text* power = _powerText.Get()) power->SetText(engine::Format("{0:F0}", _payload->PowerBefore));
}

void EquipmentRefineResultPopup::SetStatRow(engine::GameObject* block, engine::Text* prevType, engine::Text* prevValue,
                                            engine::Text* newType, engine::Text* newValue,
                                            const std::optional<EquipmentRefineResultPayload::StatDelta>& delta) {
  if (block != nullptr) block->SetActive(delta.has_value());
  if (!delta) return;
  if (prevType != nullptr) prevType->SetText(FormatStat(delta->NameBefore, delta->TypeBefore));
  if (prevValue != nullptr) prevValue->SetText(engine::Format("+{0:F0}", delta->Before));
  if (newType != nullptr) newType->SetText(FormatStat(delta->NameAfter, delta->TypeAfter));
  if (newValue != nullptr) {
    // The final value is written from the start, so a tap during the power count, before any stat
    // animation has begun, already leaves the right numbers on screen.
    newValue->SetText(engine::Format("+{0:F0}", delta->After));
    newValue->SetColor(_newStatColor);
  }
}

void EquipmentRefineResultPopup::KillTweens(bool complete) {
  // A killed tween resumes its waiter at once, which may start or stop tweens of its own.
  std::vector<engine::TweenPtr> tweens;
  // Emptying the member before the first Kill keeps this loop valid when a resumed waiter adds a
  // tween, and leaves that new tween alone.
  tweens.swap(_tweens);
  for (const auto& tween : tweens)
    if (tween) tween->Kill(complete);
}

// Registers the tween so that KillTweens can reach it, plays it and waits for its end. The result
// is the token's state, not whether the tween was killed.
engine::Task<bool> EquipmentRefineResultPopup::PlayOwnTween(engine::TweenPtr tween, engine::CancellationToken token) {
  auto pin = PinForCoroutine();
  // Whoever cancels the token also stops the popup's tweens, which ends this wait.
  _tweens.push_back(tween);
  engine::Tweens::Link(*tween, gameObject());
  tween->Play();
  co_await engine::Tweens::WaitForCompletion(tween);
  co_return token.IsCancellationRequested();
}

engine::Task<> EquipmentRefineResultPopup::PlaySequence() {
  auto pin = PinForCoroutine();
  engine::Ref<EquipmentRefineResultPopup> self(this);
  // Stops an earlier run before its source is replaced; each run watches its own token.
  if (_cts) _cts->Cancel();
  _cts.emplace();
  const engine::CancellationToken token = _cts->Token();
  _animationFinished = false;
  _skipRequested = false;
  KillTweens(false);
  if (engine::CanvasGroup* group = _canvasGroup.Get()) {
    group->SetAlpha(0.0f);
    auto fade = engine::Tweens::Fade(group, 1.0f, _fadeSeconds);
    engine::Tweens::Link(*fade, gameObject());
    _tweens.push_back(fade);
  }
  PlayPanelIntro();
  bool cancelled = false;
  engine::Text* power = _powerText.Get();
  // Only a rise is animated: 1200 to 1250 counts up, while 1250 to 1200 shows the new number
  // immediately.
  if (power != nullptr && _payload->PowerAfter > _payload->PowerBefore) {
    engine::Ref<engine::Text> text(power);
    // Shared by the getter and setter, so the running number lives as long as the tween's
    // callbacks do.
    auto value = std::make_shared<float>(_payload->PowerBefore);
    auto count = engine::Tweens::To<float>([value] { return *value; },
                                           [value, text](const float& v) {
                                             *value = v;
                                             if (engine::Text* t = text.Get()) t->SetText(engine::Format("{0:F0}", v));
                                           },
                                           _payload->PowerAfter, _countSeconds);
    count->SetEase(_countEase);
    cancelled = co_await PlayOwnTween(count, token);
  } else if (power != nullptr) {
    power->SetText(engine::Format("{0:F0}", _payload->PowerAfter));
  }
  if (!self) co_return;
  if (!cancelled && !token.IsCancellationRequested()) {
    co_await AnimateStatValues(token);
    if (!self) co_return;
    cancelled = token.IsCancellationRequested();
  }
  if (cancelled || token.IsCancellationRequested()) {
    // Ended early: a tap finishes what is on screen; the tap itself starts the close timer.
    if (_skipRequested) FinishVisualsImmediately();
    _animationFinished = true;
    co_return;
  }
  _animationFinished = true;
  StartAutoCloseTimer();
}

void EquipmentRefineResultPopup::PlayPanelIntro() {
  engine::RectTransform* panel = _mainPanel.Get();
  engine::CanvasGroup* group = _mainPanelCanvasGroup.Get();
  if (panel == nullptr || group == nullptr) return;
  engine::Tweens::Kill(panel);
  engine::Tweens::Kill(group);
  // Read after the old tweens are killed, so nothing else is moving the panel. With a y of 100 and
  // a slide distance of 40, the panel starts at 60 and slides up to 100.
  const engine::Vector2 place = panel->anchoredPosition();
  panel->SetAnchoredPosition({place.x, place.y - _panelSlideDistance});
  group->SetAlpha(0.0f);
  auto slide = engine::Tweens::AnchorPos(panel, place, _panelSlideSeconds);
  slide->SetEase(_panelSlideEase);
  auto fade = engine::Tweens::Fade(group, 1.0f, _panelSlideSeconds);
  fade->SetEase(_panelSlideEase);
  _tweens.push_back(slide);
  _tweens.push_back(fade);
}

engine::Task<> EquipmentRefineResultPopup::AnimateStatValues(engine::CancellationToken token) {
  auto pin = PinForCoroutine();
  // Both counts run side by side.
  engine::Task<> first = AnimateStatText(_newStat1ValueText.Get(), _payload->Stat1, token);
  engine::Task<> second = AnimateStatText(_newStat2ValueText.Get(), _payload->Stat2, token);
  co_await first;
  co_await second;
}

// The delta is taken by value, so the coroutine works on its own copy across the wait. An absent
// delta hides the text, and a start equal to the end is written without animation.
engine::Task<> EquipmentRefineResultPopup::AnimateStatText(engine::Text* text, std::optional<StatDelta> delta,
                                                           engine::CancellationToken token) {
  auto pin = PinForCoroutine();
  if (text == nullptr) co_return;
  if (!delta) {
    text->gameObject()->SetActive(false);
    co_return;
  }
  engine::Tweens::Kill(text);
  engine::Tweens::Kill(text->transform());
  const float start = CountStartOf(*delta);
  const float end = delta->After;
  text->gameObject()->SetActive(true);
  text->transform()->SetLocalScale({1.0f, 1.0f});
  if (NearlyEqual(start, end)) {
    text->SetText(engine::Format("+{0:F0}", end));
    co_return;
  }
  text->SetText(engine::Format("+{0:F0}", start));
  engine::Ref<engine::Text> ref(text);
  auto value = std::make_shared<float>(start);
  auto count = engine::Tweens::To<float>([value] { return *value; },
                                         [value, ref](const float& v) {
                                           *value = v;
                                           if (engine::Text* t = ref.Get())
                                             t->SetText(engine::Format("+{0}", static_cast<int32_t>(std::nearbyint(v))));
                                         },
                                         end, _statCountSeconds);
  count->SetEase(_countEase);
  // The count runs first, then the text swells and returns to normal size as a short pulse.
  auto sequence = engine::Tweens::Sequence();
  sequence->Append(count);
  sequence->Append(engine::Tweens::Scale(text->transform(), _valuePulseScale, _valuePulseSeconds));
  sequence->Append(engine::Tweens::Scale(text->transform(), 1.0f, _valuePulseSeconds));
  const bool cancelled = co_await PlayOwnTween(sequence, token);
  if (!cancelled) co_return;
  // A cancelled count may stop at any number or size, so the end value and normal scale are
  // restored here.
  if (engine::Text* t = ref.Get()) {
    engine::Tweens::Kill(t);
    engine::Tweens::Kill(t->transform());
    t->transform()->SetLocalScale({1.0f, 1.0f});
    t->SetText(engine::Format("+{0:F0}", end));
  }
}

void EquipmentRefineResultPopup::OnBackgroundClicked() {
  if (_animationFinished) {
    CloseImmediately();
    return;
  }
  // Set before the tweens are killed, because PlaySequence may resume inside that call and reads
  // this flag to tell a tap from a close.
  _skipRequested = true;
  if (_cts) _cts->Cancel();
  FinishVisualsImmediately();
  _animationFinished = true;
  StartAutoCloseTimer();
}

void EquipmentRefineResultPopup::FinishVisualsImmediately() {
  KillTweens(false);
  if (engine::CanvasGroup* group = _canvasGroup.Get()) group->SetAlpha(1.0f);
  if (!_payload) return;
  if (engine::Text* power = _powerText.Get()) power->SetText(engine::Format("{0:F0}", _payload->PowerAfter));
}

void EquipmentRefineResultPopup::StartAutoCloseTimer() {
  // Cancelling the previous timer leaves only the newest one able to close the popup.
  if (_autoCloseCts) _autoCloseCts->Cancel();
  _autoCloseCts.emplace();
  _autoCloseRun = AutoCloseAsync(_autoCloseCts->Token());
}

engine::Task<> EquipmentRefineResultPopup::AutoCloseAsync(engine::CancellationToken token) {
  auto pin = PinForCoroutine();
  engine::Ref<EquipmentRefineResultPopup> self(this);
  // Delay takes whole milliseconds, so 2.5 seconds become 2500.
  const auto wait = static_cast<int32_t>(std::lround(_autoCloseSeconds * 1000.0f));
  const bool cancelled = co_await engine::SuppressCancellationThrow(engine::Delay(wait, token));
  if (cancelled || !self) co_return;
  co_await FadeOutAndClose(token);
}

engine::Task<> EquipmentRefineResultPopup::FadeOutAndClose(engine::CancellationToken token) {
  auto pin = PinForCoroutine();
  engine::Ref<EquipmentRefineResultPopup> self(this);
  // Ends leftover animations, so that no fade-in works against the fade-out on the same group.
  KillTweens(false);
  std::vector<engine::Task<bool>> fades;
  for (engine::CanvasGroup* group : {_canvasGroup.Get(), _mainPanelCanvasGroup.Get()})
    if (group != nullptr) fades.push_back(PlayOwnTween(engine::Tweens::Fade(group, 0.0f, _fadeSeconds), token));
  for (auto& fade : fades) co_await fade;
  if (self) ClosePopup();
}

void EquipmentRefineResultPopup::CloseImmediately() {
  if (_cts) _cts->Cancel();
  if (_autoCloseCts) _autoCloseCts->Cancel();
  KillTweens(false);
  ClosePopup();
}

void EquipmentRefineResultPopup::ClosePopup() {
  // Several paths can arrive here, such as a tap during the fade-out, whose killed tweens also
  // resume FadeOutAndClose. The flag lets just the first one hide the popup.
  if (_closing) return;
  _closing = true;
  if (auto* ui = FindManagerQuietly<UIManager>()) ui->Hide(this);
}

void EquipmentRefineResultPopup::Cleanup() {
  if (_cts) _cts->Cancel();
  if (_autoCloseCts) _autoCloseCts->Cancel();
  KillTweens(false);
  _cts.reset();
  _autoCloseCts.reset();
  // The flags are reset last, because a sequence resumed by KillTweens sets _animationFinished to
  // true on its way out.
  _animationFinished = false;
  _skipRequested = false;
}

}  // namespace game
