/*
 * Runs the opening, closing and forced hiding of the normal and lucky card screens. Opening looks
 * for an offer record in the parameters and marks the selection active only if one is there;
 * closing clears that mark and reports to the card manager, if one is found, before the base class
 * closes.
 */
#include "game/battle/CardSelectionUI.h"

#include "game/battle/CardManager.h"
#include "game/battle/CardSelectionLuckyUI.h"
#include "game/core/managers/ServiceAccessor.h"
#include "game/ui/UIManager.h"

namespace game {

namespace {
// std::any_cast matches the exact stored type, so the const and non-const pointer are tried
// separately. Only the first parameter is looked at.
const CardChoicesEventData* OfferIn(const UIParams& param) {
  if (param.empty()) return nullptr;
  if (const auto* record = std::any_cast<CardChoicesEventData*>(&param[0])) return *record;
  if (const auto* record = std::any_cast<const CardChoicesEventData*>(&param[0])) return *record;
  return nullptr;
}

// Gives null when the service is not found, so each caller tests the pointer before using it.
template <class T>
T* Lookup() {
  T* found = nullptr;
  ServiceAccessor::TryGet<T>(found);
  return found;
}
}  // namespace

void CardSelectionUI::Opened(const UIParams& param) {
  // The record is borrowed, not copied, and must outlive the opening; Closed drops the pointer.
  _offer = OfferIn(param);
  _isSelectionActive = _offer != nullptr;
  UIBase::Opened(param);
}

void CardSelectionUI::Closed(const UIParams& param) {
  _isSelectionActive = false;
  _offer = nullptr;
  if (CardManager* cards = Lookup<CardManager>()) {
    cards->NotifyEliteCardSelectionComplete();
    cards->NotifyHordeCardSelectionComplete();
  }
  UIBase::Closed(param);
}

void CardSelectionUI::ForceHide() {
  _isSelectionActive = false;
  if (UIManager* ui = Lookup<UIManager>()) ui->Hide(this);
}

void CardSelectionLuckyUI::Opened(const UIParams& param) {
  _isSelectionActive = OfferIn(param) != nullptr;
  UIBase::Opened(param);
}

void CardSelectionLuckyUI::Closed(const UIParams& param) {
  _isSelectionActive = false;
  if (CardManager* cards = Lookup<CardManager>()) cards->NotifyEliteCardSelectionComplete();
  UIBase::Closed(param);
}

// Reports the lucky selection as complete before hiding, whereas Closed reports an elite one.
void CardSelectionLuckyUI::ForceHide() {
  _isSelectionActive = false;
  if (CardManager* cards = Lookup<CardManager>()) cards->NotifyLuckyCardSelectionComplete();
  if (UIManager* ui = Lookup<UIManager>()) ui->Hide(this);
}

}  // namespace game
