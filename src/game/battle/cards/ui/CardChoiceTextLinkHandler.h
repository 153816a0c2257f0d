#pragma once
// Sits on a card view's description text and receives its taps. A tap on a link whose id is a
// keyword of the glossary (KeywordManager) opens the keyword tooltip at the tapped point; a tap on
// a link that is no keyword does nothing at all; a tap beside the links clicks the card's own
// button when that button is interactable, so the text never swallows the tap that picks the
// card. The text defaults to the handler's own, the button to the card button of the nearest
// enclosing card view (a lucky card view counts). Main thread only.

#include "engine/core/Vector2.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/ui/EventSystem.h"

namespace engine {
class Button;
class Canvas;
class Text;
}  // namespace engine

namespace game {

class CardChoiceTextLinkHandler : public engine::Component, public engine::IPointerClickHandler {
 public:
  engine::Ref<engine::Text> _text;
  engine::Ref<engine::Button> _targetButton;

  void OnPointerClick(engine::PointerEventData& eventData) override;
  void HandleTextClick();
  void HandleLinkClick(int32_t linkIndex, const engine::PointerEventData& eventData);

 protected:
  void Awake() override;
};

}  // namespace game
