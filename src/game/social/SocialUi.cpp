/*
 * Shared behaviour behind the social screens: table-text toasts, blank and trim checks, button
 * rebinding and two popup animations. PopCard is fire-and-forget, while PlayPopIn keeps its
 * running sequence in a handle the caller owns, so that KillPopIn can stop it early. Both run on
 * unscaled time, so they still play while game time is paused.
 */
#include "game/social/SocialUi.h"

#include "engine/object/Component.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Selectable.h"
#include "engine/util/Format.h"
#include "engine/util/String.h"
#include "game/services/audio/AudioUtils.h"
#include "game/ui/core/ToastManager.h"

namespace game::social_ui {

void ToastText(std::string_view key) { ToastManager::ShowToast(TableText(key)); }

bool IsBlank(const std::string& text) { return engine::str::IsNullOrWhiteSpace(text); }

std::string Trimmed(const std::string& text) { return engine::str::Trim(text); }

// Only this owner's listeners are removed, so calling it on each refresh leaves one action per
// owner and other owners' bindings stay.
void Rebind(engine::Button* button, const void* owner, std::function<void()> action) {
  if (button == nullptr) return;
  button->onClick.RemoveAll(owner);
  button->onClick.Add(owner, std::move(action));
}

void PopCard(engine::GameObject* card) {
  if (card == nullptr) return;
  card->transform()->SetLocalScale({0.8f, 0.8f});
  engine::TweenPtr pop = engine::Tweens::Scale(card->transform(), 1.0f, 0.3f);
  pop->SetEase(engine::Ease::OutBack).SetUpdate(engine::TweenTime::Unscaled);
  engine::Tweens::Link(*pop, card);
}

void KillPopIn(engine::SequencePtr& sequence) {
  if (sequence) sequence->Kill();
  sequence.reset();
}

void PlayPopIn(engine::SequencePtr& sequence, engine::Component& owner, engine::GameObject* card,
               engine::CanvasGroup* backdrop, float duration, std::function<void()> done) {
  // Without this, an earlier run would go on scaling the same card against the new one.
  KillPopIn(sequence);
  if (card != nullptr) card->SetActive(true);
  AudioUtils::RequestPlaySFX("RewardPopup", 1.0f, 1.0f);
  sequence = engine::Tweens::Sequence();
  if (backdrop != nullptr) sequence->Join(engine::Tweens::Fade(backdrop, 0.8f, duration));
  if (card != nullptr) {
    card->transform()->SetLocalScale({0.0f, 0.0f});
    sequence->Join(engine::Tweens::Scale(card->transform(), 1.0f, duration)->SetEase(engine::Ease::OutBack));
  }
  // The weak handle turns empty once the owner is destroyed, so done never touches a dead popup.
  engine::Ref<engine::Component> alive(&owner);
  sequence->OnComplete([alive, done = std::move(done)] {
    if (alive && done) done();
  });
  sequence->SetUpdate(engine::TweenTime::Unscaled);
  engine::Tweens::Link(*sequence, owner.gameObject());
}

}  // namespace game::social_ui
