/*
 * Fills one row from a card and passes taps on its name to the owning view. Initialize stores the
 * card, its lock state and the view; OnCardNameClicked later builds the display data from them.
 */
#include "game/battle/cards/ui/unlock/CardUnlockItem.h"

#include "engine/object/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/util/Format.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/data/units/CardDataSO.h"
#include "game/ui/widgets/units/ICardDetailDisplay.h"
#include "game/ui/widgets/units/UnitCardDisplayData.h"

namespace game {

void CardUnlockItem::Initialize(std::shared_ptr<CardDataSO> card, bool isUnlocked, ICardDetailDisplay* parent) {
  _card = std::move(card);
  _isUnlocked = isUnlocked;
  _parent = parent;
  // A null card is stored but leaves the row's texts and overlay as they were; a tap then does
  // nothing, since the click handler checks the card.
  if (!_card) return;
  if (engine::Text* prefix = _unlockPrefixText.Get()) prefix->SetText(LocalizationManager::GetLocalizedText("unlock_prefix"));
  if (engine::Text* name = _cardNameText.Get()) {
    // Appended piece by piece: GCC 12 at -O3 reports a false -Wrestrict on "[" + a temporary
    // string (GCC bug 105329).
    std::string text(1, '[');
    text.append(LocalizationManager::GetLocalizedText(_card->cardName)).push_back(']');
    name->SetText(text);
  }
  if (engine::Text* level = _levelText.Get())
    level->SetText(LocalizationManager::GetLocalizedTextFormat("level_format", {engine::FormatArg(_card->unitLevelLimit)}));
  if (engine::GameObject* overlay = _lockOverlay.Get()) overlay->SetActive(!_isUnlocked);
  if (engine::Button* button = _cardNameButton.Get()) {
    // Removing first keeps a second Initialize from opening the detail twice per tap.
    button->onClick.RemoveAll(this);
    button->onClick.Add(this, [this] { OnCardNameClicked(); });
  }
}

void CardUnlockItem::OnDestroy() {
  if (engine::Button* button = _cardNameButton.Get()) {
    button->onClick.RemoveAll(this);
    // Tweens on the button's transform are ended with the row, so none is left running for it.
    engine::Tweens::Kill(button->transform());
  }
}

void CardUnlockItem::OnCardNameClicked() {
  // The view is a plain pointer that the row does not own; it must outlive the row's taps.
  if (_parent == nullptr || !_card) return;
  _parent->ShowCardDetail(UnitCardDisplayData::CreateFromCardData(_card, _isUnlocked, _card->unitLevelLimit));
}

}  // namespace game
