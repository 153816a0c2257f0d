/*
 * Fills, empties and greys one button record, whose click listener reads its callback and payload
 * from a shared block at click time.
 */
#include "game/ui/widgets/buttons/ActionButton.h"

#include "engine/object/GameObject.h"

namespace game {

void ActionButton::Initialize(const std::string& label, ActionCallback callback, std::shared_ptr<IActionPayload> payload) {
  if (engine::Text* t = text.Get()) t->SetText(label);
  _action->callback = std::move(callback);
  _action->payload = std::move(payload);
  engine::Button* b = button.Get();
  if (b == nullptr) return;
  // Without this, a second Initialize would leave two listeners and one click would run the
  // callback twice.
  b->onClick.Clear();
  // The listener holds the block weakly, so a click that arrives once the last copy of the record
  // is gone does nothing.
  std::weak_ptr<Action> action = _action;
  b->onClick.Add([action] {
    auto held = action.lock();
    if (held && held->callback) held->callback(held->payload);
  });
  b->gameObject()->SetActive(true);
}

void ActionButton::Clear() {
  if (engine::Text* t = text.Get()) t->SetColor(ENABLED_LABEL_COLOR);
  _action->callback = nullptr;
  _action->payload.reset();
  if (engine::Button* b = button.Get()) {
    b->onClick.Clear();
    b->gameObject()->SetActive(false);
  }
}

void ActionButton::SetInteractable(bool interactable) {
  if (engine::Button* b = button.Get()) b->SetInteractable(interactable);
  if (engine::Text* t = text.Get()) t->SetColor(interactable ? ENABLED_LABEL_COLOR : DISABLED_LABEL_COLOR);
}

}  // namespace game
