#include "game/battle/cards/ui/CardSelectionLuckyUI.h"

#include "game/battle/cards/CardManager.h"
#include "game/ui/core/ManagerLookup.h"
#include "game/ui/core/UIManager.h"

namespace game {

namespace {
const CardChoicesEventData* OfferIn(const UIParams& param) {
  if (param.empty()) return nullptr;
  if (const auto* record = std::any_cast<CardChoicesEventData*>(&param[0])) return *record;
  if (const auto* record = std::any_cast<const CardChoicesEventData*>(&param[0])) return *record;
  return nullptr;
}
}  // namespace

void CardSelectionLuckyUI::Opened(const UIParams& param) {
  _isSelectionActive = OfferIn(param) != nullptr;
  UIBase::Opened(param);
}

void CardSelectionLuckyUI::Closed(const UIParams& param) {
  _isSelectionActive = false;
  if (CardManager* cards = FindRootManager<CardManager>()) cards->NotifyEliteCardSelectionComplete();
  UIBase::Closed(param);
}

void CardSelectionLuckyUI::ForceHide() {
  _isSelectionActive = false;
  if (CardManager* cards = FindRootManager<CardManager>()) cards->NotifyLuckyCardSelectionComplete();
  if (UIManager* ui = FindRootManager<UIManager>()) ui->Hide(this);
}

}  // namespace game
