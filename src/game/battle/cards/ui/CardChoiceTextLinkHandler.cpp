/*
 * Sorts a tap on the description text into a link tap or a plain tap. Awake fills in the text and
 * the button where none was assigned, OnPointerClick asks the text which link lies under the
 * pointer, and a negative answer means none. A plain tap is passed to the card's button, while a
 * link tap is looked up in the glossary and may open a tooltip.
 */
#include "game/battle/cards/ui/CardChoiceTextLinkHandler.h"

#include "engine/object/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Selectable.h"
#include "game/battle/cards/ui/CardChoiceUI.h"
#include "game/core/localization/KeywordManager.h"
#include "game/core/managers/Managers.h"
#include "game/ui/core/KeywordTooltipUI.h"
#include "game/ui/core/ManagerLookup.h"
#include "game/ui/core/UIManager.h"

namespace game {

void CardChoiceTextLinkHandler::Awake() {
  if (!_text) _text = GetComponent<engine::Text>();
  if (!_targetButton) {
    if (CardChoiceUI* view = GetComponentInParent<CardChoiceUI>(true)) _targetButton = view->_cardButton;
  }
}

void CardChoiceTextLinkHandler::OnPointerClick(engine::PointerEventData& eventData) {
  engine::Text* text = _text.Get();
  if (text == nullptr) return;
  const int32_t link = text->FindIntersectingLink(eventData.position);
  if (link < 0) HandleTextClick();
  else HandleLinkClick(link, eventData);
}

void CardChoiceTextLinkHandler::HandleTextClick() {
  engine::Button* button = _targetButton.Get();
  // The click event is invoked directly, so the interactable state has to be tested here;
  // otherwise a disabled card could be picked through its text.
  if (button != nullptr && button->interactable()) button->onClick.Invoke();
}

void CardChoiceTextLinkHandler::HandleLinkClick(int32_t linkIndex, const engine::PointerEventData& eventData) {
  engine::Text* text = _text.Get();
  if (text == nullptr) return;
  const auto& links = text->Parsed().links;
  // The method is public, so the index is checked here as well and not only by the caller above.
  if (linkIndex < 0 || linkIndex >= static_cast<int32_t>(links.size())) return;
  const std::string& keyword = links[static_cast<size_t>(linkIndex)].id;
  if (Managers::Instance() == nullptr) return;
  KeywordManager* glossary = FindRootManager<KeywordManager>();
  UIManager* ui = FindRootManager<UIManager>();
  if (glossary == nullptr || ui == nullptr) return;
  std::shared_ptr<const KeywordDataSO> record;
  // An id the glossary does not know ends here, without falling back to a card click.
  if (!glossary->TryGetKeyword(keyword, record) || record == nullptr) return;
  const engine::Vector2 point = eventData.position;
  if (auto* tooltip = ui->Show<KeywordTooltipUI>(UIParams{record, point})) tooltip->SetContentAndScreenPosition(record, point);
}

}  // namespace game
