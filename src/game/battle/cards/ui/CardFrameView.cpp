/*
 * Switches a card slot to the frame of one card type, hiding the others before showing the wanted
 * one.
 */
#include "game/battle/cards/ui/CardFrameView.h"

#include "engine/object/GameObject.h"

namespace game {

namespace {
void SetIfDifferent(engine::GameObject* frame, bool active) {
  if (frame != nullptr && frame->activeSelf() != active) frame->SetActive(active);
}
}  // namespace

void CardFrameView::SetFrame(ECardType cardType) {
  engine::GameObject* wanted = _normalFrame.Get();
  switch (cardType) {
    case ECardType::Chain: wanted = _chainFrame.Get(); break;
    case ECardType::Promotion: wanted = _promotionFrame.Get(); break;
    case ECardType::Combo: wanted = _comboFrame.Get(); break;
    default: break;
  }
  // The wanted frame is left out of the hiding pass, so one that is already visible is not
  // switched off and on again. If the wanted frame is missing, the others are still hidden and the
  // slot shows none.
  for (engine::GameObject* frame : {_normalFrame.Get(), _chainFrame.Get(), _comboFrame.Get(), _promotionFrame.Get()})
    if (frame != wanted) SetIfDifferent(frame, false);
  SetIfDifferent(wanted, true);
}

void CardFrameView::ApplyTo(engine::Component* slotChild, ECardType cardType) {
  if (slotChild == nullptr || slotChild->IsDestroyed()) return;
  if (CardFrameView* view = slotChild->GetComponentInParent<CardFrameView>(true)) view->SetFrame(cardType);
}

}  // namespace game
