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

void SimpleTooltip::Show() { Root()->SetActive(true); }

void SimpleTooltip::Hide() {
  if (IsDestroyed()) return;
  Root()->SetActive(false);
}

}  // namespace game
