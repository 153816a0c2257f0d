/*
 * Runs a tooltip through two states, open and hidden, with _visible as the shared flag. Show fills
 * and places the text before revealing it, Update watches for input while it is open, and a press
 * or an outside disable both end in Hide.
 */
#include "game/ui/widgets/InputDismissTooltip.h"

#include "engine/object/GameObject.h"
#include "engine/platform/Input.h"
#include "engine/ui/Layout.h"

namespace game {

void InputDismissTooltip::Awake() { HideImmediate(); }

void InputDismissTooltip::OnDisable() {
  if (_visible) HideImmediate();
}

void InputDismissTooltip::SetGroupVisible(bool visible) {
  engine::CanvasGroup* group = _canvasGroup.Get();
  if (!group) return;
  group->SetAlpha(visible ? 1.0f : 0.0f);
  group->SetBlocksRaycasts(visible);
  group->SetInteractable(visible);
}

// Callers check _text and _root beforehand, as both are used here without a test.
void InputDismissTooltip::SetTextAndPlace(const std::string& message, engine::Transform* target) {
  engine::Text* text = _text.Get();
  engine::RectTransform* root = _root.Get();
  text->SetText(message);
  if (auto* textRect = text->gameObject()->GetComponent<engine::RectTransform>()) {
    // The text is laid out before the background, so a background sized from its text sees the new
    // size.
    engine::LayoutRebuilder::ForceRebuildLayoutImmediate(textRect);
  }
  if (engine::RectTransform* background = _background.Get()) {
    engine::LayoutRebuilder::ForceRebuildLayoutImmediate(background);
  }
  if (!target) return;  // the root stays where it was
  // The target may sit under a different parent, so its position goes through screen space into
  // the local space of the root's parent. If that conversion fails, the root keeps its place.
  const engine::Vector2 screen = engine::RectTransformUtility::WorldToScreenPoint(target->position());
  auto* parent = root->parent() ? root->parent()->gameObject()->GetComponent<engine::RectTransform>() : nullptr;
  engine::Vector2 local;
  if (parent && engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(parent, screen, local)) {
    root->SetAnchoredPosition(local);
  }
}

void InputDismissTooltip::Show(const std::string& message, engine::Transform* target) {
  if (!_text.Get() || !_root.Get()) return;
  SetTextAndPlace(message, target);
  SetGroupVisible(true);
  gameObject()->SetActive(true);
  _visible = true;
  _ignoreInputThisFrame = true;
}

void InputDismissTooltip::UpdateMessage(const std::string& message, engine::Transform* target) {
  if (!_visible || !_text.Get() || !_root.Get()) return;
  SetTextAndPlace(message, target);
}

void InputDismissTooltip::Hide() {
  // Cleared before SetActive, so that an OnDisable raised by it finds nothing visible and does not
  // enter Hide again.
  _visible = false;
  _ignoreInputThisFrame = false;
  SetGroupVisible(false);
  gameObject()->SetActive(false);
}

void InputDismissTooltip::HideImmediate() { Hide(); }

void InputDismissTooltip::Update() {
  if (!_visible) return;
  // Uses up the first Update after Show, in which the opening press may still read as down; input
  // counts from the next one.
  if (_ignoreInputThisFrame) {
    _ignoreInputThisFrame = false;
    return;
  }
  // Any key or mouse button going down, or the first touch beginning.
  const bool pressed = engine::Input::anyKeyDown() || !engine::Input::typing().empty() || engine::Input::GetMouseButtonDown(0) ||
                       engine::Input::GetMouseButtonDown(1) || engine::Input::GetMouseButtonDown(2) ||
                       (engine::Input::touchCount() > 0 &&
                        engine::Input::GetTouch(0).phase == engine::TouchPhase::Began);
  if (pressed) Hide();
}

}  // namespace game
