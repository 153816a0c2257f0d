/*
 * Turns a popup animation into a task that a coroutine can await. Binding a grade creates a fresh
 * completion source, sets the sprites and fires the opening trigger; the animation's events then
 * come back through the relay. The final event, closing, destruction and a new binding all end the
 * wait through CompleteFinished, which empties the field first so that a repeated call does
 * nothing.
 */
#include "game/social/guild/ui/chat/GuildGiftRewardEffectPopup.h"

#include <any>

#include "game/core/managers/QuietManagerLookup.h"
#include "game/data/guild/GuildTableRecords.h"
#include "game/social/guild/ui/GuildUtils.h"
#include "game/ui/core/UIManager.h"

namespace game {

int32_t GuildGiftRewardEffectPopup::OpenTriggerHash() {
  static const int32_t hash = engine::Animator::StringToHash(OpenTrigger);
  return hash;
}

engine::Task<> GuildGiftRewardEffectPopup::ShowAndWaitAsync(int32_t grade) {
  UIManager* ui = FindManagerQuietly<UIManager>();
  // Without a manager or a popup the coroutine ends at once, so the caller goes on without the
  // effect.
  if (ui == nullptr) co_return;
  auto* popup = ui->Show<GuildGiftRewardEffectPopup>(UIParams{static_cast<ERelicGrade>(GuildUtils::ResolveRelicGrade(grade))});
  if (popup == nullptr) co_return;
  // The task has to be taken after Bind has made the source; before that, AwaitFinishAsync returns
  // a task that is already complete.
  engine::Task<> finished = popup->AwaitFinishAsync();
  co_await finished;
}

engine::Task<> GuildGiftRewardEffectPopup::AwaitFinishAsync() const {
  return _finishedSource ? _finishedSource->GetTask() : engine::CompletedTask();
}

// A value of the enum type is taken as it is, while a plain integer must name a defined grade. An
// empty parameter, another type or an undefined number gives Epic.
ERelicGrade GuildGiftRewardEffectPopup::ParseGrade(const UIParams& param) {
  if (param.empty()) return ERelicGrade::Epic;
  if (const auto* grade = std::any_cast<ERelicGrade>(&param[0])) return *grade;
  if (const auto* code = std::any_cast<int32_t>(&param[0])) {
    const auto grade = static_cast<ERelicGrade>(*code);
    if (engine::EnumIsDefined(grade)) return grade;
  }
  return ERelicGrade::Epic;
}

void GuildGiftRewardEffectPopup::Opened(const UIParams& param) {
  UIBase::Opened(param);
  Bind(ParseGrade(param));
}

void GuildGiftRewardEffectPopup::OnShowWhileOpen(const UIParams& param) {
  UIBase::OnShowWhileOpen(param);
  Bind(ParseGrade(param));
}

void GuildGiftRewardEffectPopup::Closed(const UIParams& param) {
  CompleteFinished();
  UIBase::Closed(param);
}

void GuildGiftRewardEffectPopup::CompleteFinished() {
  if (!_finishedSource) return;
  // The source is copied out and the field emptied before completion. If completing it resumes the
  // waiter at once and the waiter shows the popup again, a reset done afterwards would throw away
  // the new source.
  engine::TaskCompletionSource<> source = *_finishedSource;
  _finishedSource.reset();
  source.TrySetResult();
}

void GuildGiftRewardEffectPopup::Bind(ERelicGrade grade) {
  // A new opening lets the caller of the one it replaces go on first.
  CompleteFinished();
  _finishedSource.emplace();
  _currentGrade = grade;
  ApplySprites(grade);
  // Effects left on by an earlier opening go off here; those of the new grade wait for the
  // animation event.
  DeactivateAllVfx();
  if (engine::Animator* animator = _effectAnimator.Get()) {
    animator->ResetTrigger(OpenTriggerHash());
    animator->SetTrigger(OpenTriggerHash());
  }
}

void GuildGiftRewardEffectPopup::ApplySprites(ERelicGrade grade) {
  const GradeEntry* entry = GuildUtils::GiftIconEntry(static_cast<int32_t>(grade));
  // A grade without an icon entry passes an empty path for all three images.
  GuildUtils::SetSprite(_boxTopImage.Get(), entry != nullptr ? entry->effectBoxTopSprite : std::string());
  GuildUtils::SetSprite(_boxBottomImage.Get(), entry != nullptr ? entry->effectBoxBottomSprite : std::string());
  GuildUtils::SetSprite(_lockImage.Get(), entry != nullptr ? entry->effectLockSprite : std::string());
}

void GuildGiftRewardEffectPopup::DeactivateAllVfx() {
  for (const GradeVfxEntry& entry : _gradeVfx)
    if (engine::GameObject* root = entry.vfxRoot.Get(); root != nullptr && root->activeSelf()) root->SetActive(false);
}

void GuildGiftRewardEffectPopup::ApplyVfx(ERelicGrade grade) {
  for (const GradeVfxEntry& entry : _gradeVfx) {
    engine::GameObject* root = entry.vfxRoot.Get();
    // Entries sharing the grade all go on and the others go off; with no matching entry, all of
    // them end up off. Roots already in the wanted state are left untouched.
    const bool on = entry.grade == grade;
    if (root != nullptr && root->activeSelf() != on) root->SetActive(on);
  }
}

void GuildGiftRewardEffectPopup::OnGradeVfxActivate() { ApplyVfx(_currentGrade); }

void GuildGiftRewardEffectPopup::OnEffectFinished() {
  // Completing first releases the waiter even when there is no UI manager to hide the popup.
  // Closed calls CompleteFinished again and finds nothing left to do.
  CompleteFinished();
  if (UIManager* ui = FindManagerQuietly<UIManager>()) ui->Hide<GuildGiftRewardEffectPopup>();
}

void GuildGiftRewardEffectAnimRelay::Awake() {
  // The strings have to match the event names raised by the animation, or the handlers are not
  // reached.
  BindAnimationEvent("OnGradeVfxActivate", [this](const engine::AnimationEvent&) { OnGradeVfxActivate(); });
  BindAnimationEvent("OnEffectFinished", [this](const engine::AnimationEvent&) { OnEffectFinished(); });
}

void GuildGiftRewardEffectAnimRelay::OnGradeVfxActivate() {
  if (GuildGiftRewardEffectPopup* popup = _popup.Get()) popup->ApplyVfx(popup->CurrentGrade());
}

void GuildGiftRewardEffectAnimRelay::OnEffectFinished() {
  if (GuildGiftRewardEffectPopup* popup = _popup.Get()) popup->OnEffectFinished();
}

}  // namespace game
