/*
 * Fills one stat line from a card and passes that card to the detail opener when its name is
 * tapped. SetData stores the card that OnCardNameClicked later reads, so the button has no effect
 * until a card is set.
 */
#include "game/battle/cards/ui/unlock/CardUnlockStatItem.h"

#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "game/battle/cards/ui/CardDetailPanelOpener.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/data/units/CardDataSO.h"
#include "game/ui/core/ManagerLookup.h"
#include "game/ui/core/UIManager.h"

namespace game {

void CardUnlockStatItem::Awake() {
  if (engine::Button* button = _cardNameButton.Get()) button->onClick.Add(this, &CardUnlockStatItem::OnCardNameClicked);
}

// Undoes the binding made in Awake, so the button holds no callback to a destroyed line.
void CardUnlockStatItem::OnDestroy() {
  if (engine::Button* button = _cardNameButton.Get()) button->onClick.RemoveAll(this);
}

void CardUnlockStatItem::SetData(std::shared_ptr<CardDataSO> card) {
  _cardData = std::move(card);
  // A null card still replaces the stored one, which turns taps off; the three texts stay as they
  // were.
  if (!_cardData) return;
  if (engine::Text* prefix = _prefixText.Get()) prefix->SetText(LocalizationManager::GetLocalizedText("in_game"));
  if (engine::Text* name = _cardNameText.Get()) {
    // Appended piece by piece: GCC 12 at -O3 reports a false -Wrestrict on "[" + a temporary
    // string (GCC bug 105329).
    std::string text(1, '[');
    text.append(LocalizationManager::GetLocalizedText(_cardData->cardName)).push_back(']');
    name->SetText(text);
  }
  if (engine::Text* suffix = _suffixText.Get()) suffix->SetText(LocalizationManager::GetLocalizedText("unlock_prefix"));
}

void CardUnlockStatItem::OnCardNameClicked() {
  if (!_cardData || FindRootManager<UIManager>() == nullptr) return;
  if (_cardData->cardType == ECardType::Spawn) return;
  CardDetailPanelOpener opener;
  opener.OpenCardDetailPanel(_cardData, _cardData->cardType);
}

}  // namespace game
