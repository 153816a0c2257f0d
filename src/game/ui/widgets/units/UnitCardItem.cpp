/*
 * Shows one card in a cell and passes a tap on to the view that lists it. Initialize stores the
 * record and the parent and fills the widgets; a later tap goes through ParentDisplay, which
 * checks a trackable parent for being alive, and hands the same record to ShowCardDetail. Text
 * colours are not part of Initialize: UpdateCardTextColor applies them and needs a stored record
 * to do so.
 */
#include "game/ui/widgets/units/UnitCardItem.h"

#include <string>

#include "engine/object/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/ui/widgets/units/CardVisualConfig.h"
#include "game/ui/widgets/units/ICardDetailDisplay.h"
#include "game/ui/widgets/WidgetSprites.h"

namespace game {

namespace {
constexpr float LOCKED_ALPHA = 0.6f;
}

void UnitCardItem::Awake() {
  if (engine::Button* button = _cardButton.Get()) {
    // Taking the handler off first keeps it single if it was already attached, so a tap opens the
    // detail once.
    button->onClick.Remove(this, &UnitCardItem::OnCardButtonClicked);
    button->onClick.Add(this, &UnitCardItem::OnCardButtonClicked);
  }
}

void UnitCardItem::OnDestroy() {
  if (engine::Button* button = _cardButton.Get()) button->onClick.RemoveAll(this);
}

void UnitCardItem::Initialize(std::shared_ptr<const UnitCardDisplayData> cardData, ICardDetailDisplay* parentDisplay) {
  _cardData = std::move(cardData);
  _parentDisplay = parentDisplay;
  // The interface gives no way to watch its lifetime, so the parent is cast to engine::Object,
  // whose reference turns empty when it is destroyed. A parent that is not an engine object cannot
  // be tracked and must outlive this cell.
  auto* parentObject = dynamic_cast<engine::Object*>(parentDisplay);
  _parentIsObject = parentObject != nullptr;
  _parentLife = parentObject;
  if (_cardData == nullptr || _cardData->CardData == nullptr) return;
  const CardDataSO& card = *_cardData->CardData;

  if (engine::Text* name = _cardNameText.Get()) name->SetText(LocalizationManager::GetLocalizedText(card.cardName));
  if (engine::Text* description = _cardDescriptionText.Get())
    description->SetText(LocalizationManager::GetLocalizedText(card.cardDescription));
  if (engine::Text* rank = _cardRankText.Get()) rank->SetText(std::to_string(card.cardRank));
  if (engine::Image* icon = _cardIcon.Get()) {
    if (auto sprite = LoadSpriteDirect(CardVisualConfig::GetUnitIconPath(card.targetUnit))) icon->SetSprite(std::move(sprite));
  }

  const bool locked = !_cardData->IsUnlocked;
  if (engine::GameObject* overlay = _lockedOverlay.Get()) overlay->SetActive(locked);
  if (engine::Text* level = _unlockLevelText.Get(); level != nullptr && locked)
    level->SetText(_cardData->GetUnlockStatusText());
  if (engine::CanvasGroup* group = _canvasGroup.Get()) group->SetAlpha(locked ? LOCKED_ALPHA : 1.0f);

  engine::GameObject* styles[] = {_defaultCardTypeObject.Get(), _chainCardTypeObject.Get(), _comboCardTypeObject.Get(),
                                  _promotionCardTypeObject.Get()};
  // All four styles are switched off first, because the cell may be initialised again with a card
  // of another type. A type outside the switch shows none.
  for (engine::GameObject* style : styles)
    if (style != nullptr) style->SetActive(false);
  engine::GameObject* shown = nullptr;
  switch (card.cardType) {
    case ECardType::Spawn:
    case ECardType::Common: shown = _defaultCardTypeObject.Get(); break;
    case ECardType::Chain: shown = _chainCardTypeObject.Get(); break;
    case ECardType::Promotion: shown = _promotionCardTypeObject.Get(); break;
    case ECardType::Combo: shown = _comboCardTypeObject.Get(); break;
    default: break;
  }
  if (shown != nullptr) shown->SetActive(true);
}

void UnitCardItem::UpdateCardTextColor() {
  if (_cardData == nullptr || _cardData->CardData == nullptr) return;
  // Spawn, Common and Chain cards keep this colour.
  engine::Color color = _commonCardTextColor;
  if (_cardData->CardData->cardType == ECardType::Promotion) color = _promotionCardTextColor;
  if (_cardData->CardData->cardType == ECardType::Combo) color = _comboCardTextColor;
  if (engine::Text* name = _cardNameText.Get()) name->SetColor(color);
  if (engine::Text* rank = _cardRankText.Get()) rank->SetColor(color);
}

ICardDetailDisplay* UnitCardItem::ParentDisplay() const {
  // An empty reference means a destroyed parent only if there was an object to track; for other
  // parents it is empty from the start.
  if (_parentIsObject && !_parentLife) return nullptr;
  return _parentDisplay;
}

void UnitCardItem::OnCardButtonClicked() {
  ICardDetailDisplay* parent = ParentDisplay();
  if (_cardData == nullptr || parent == nullptr) return;
  parent->ShowCardDetail(_cardData);
}

}  // namespace game
