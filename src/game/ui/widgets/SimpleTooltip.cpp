/*
 * Shows and hides a root object around an optional popup animation: the root is activated before
 * the show animation starts and deactivated only after the hide animation has ended. Hide starts
 * the hiding task without waiting for it.
 */
#include "game/ui/widgets/SimpleTooltip.h"

#include "engine/object/GameObject.h"

namespace game {

void SimpleTooltip::Awake() {
  if (engine::Button* button = _closeButton.Get()) button->onClick.Add(this, [this] { Hide(); });
}

void SimpleTooltip::OnDestroy() {
  if (engine::Button* button = _closeButton.Get()) button->onClick.RemoveAll(this);
}

engine::GameObject* SimpleTooltip::Root() {
  engine::GameObject* root = _root.Get();
  return root ? root : gameObject();
}

void SimpleTooltip::Initialize(const std::string& text) {
  if (engine::Text* label = _tooltipText.Get()) label->SetText(text);
}

engine::Task<> SimpleTooltip::Show() {
  Root()->SetActive(true);
  if (PopupAnimationBTTComponent* animation = _popupAnimationBTTComponent.Get()) co_await animation->ShowAsync();
}

void SimpleTooltip::Hide() {
  if (IsDestroyed()) return;
  HideAsnc().Forget();
}

engine::Task<> SimpleTooltip::HideAsnc() {
  // Held as a Ref because the root may be destroyed during the wait; the tooltip itself is checked
  // separately before going on.
  engine::Ref<engine::GameObject> root(Root());
  if (PopupAnimationBTTComponent* animation = _popupAnimationBTTComponent.Get()) {
    co_await animation->HideAsync();
    if (IsDestroyed()) co_return;
  }
  if (engine::GameObject* r = root.Get()) r->SetActive(false);
}

}  // namespace game
