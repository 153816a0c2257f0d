/*
 * Opening or re-showing hands the parameters to the derived screen's StartPick, while enabling
 * connects it to the broker. From then on, unit events redraw the hero slots only while
 * _isSelectionActive is set, and membership events update the membership button at any time.
 * Disabling and destroying both unsubscribe and clear that flag, so a later pick has to set it
 * again.
 */
#include "game/battle/cards/ui/CardPickScreenParts.h"

#include <utility>

#include "engine/object/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Selectable.h"
#include "game/battle/cards/ui/CardSelectionUnitSlotService.h"
#include "game/core/messages/BattleMessages.h"
#include "game/core/messages/CurrencyMessages.h"
#include "game/ui/widgets/units/UnitSlotComponent.h"

namespace game {

// The owner must be the very address the handlers were added with; under multiple inheritance a
// pointer to a base part can differ from it.
void CardPickScreenParts::ReleaseButtons(const void* owner) {
  if (engine::Button* claim = _claimButton.Get()) claim->onClick.RemoveAll(owner);
  if (engine::Button* membership = _membershipButton.Get()) membership->onClick.RemoveAll(owner);
}

void CardPickScreenParts::RefreshUnitSlotsWhileActive() {
  // The service is used without a null check, so _unitSlotService must be set before
  // _isSelectionActive turns true.
  if (_isSelectionActive) _unitSlotService->UpdateUnitSlots();
}

void CardPickScreenParts::InitializeUnitSlots(const std::function<void(int32_t)>& onSlot,
                                              const std::function<void(int32_t)>& onInfo) {
  // An empty entry is skipped but keeps its number: if entry 1 is empty, entry 2 is still
  // initialized with index 2.
  for (int32_t i = 0; i < static_cast<int32_t>(_unitSlotComponents.size()); ++i)
    if (UnitSlotComponent* slot = _unitSlotComponents[static_cast<size_t>(i)].Get()) slot->Initialize(i, onSlot, onInfo);
}

// Without a canvas group this reports false, even after SetTouchBlocked(true), which then does
// nothing.
bool CardPickScreenParts::IsTouchBlocked() const {
  const engine::CanvasGroup* group = _mainCanvasGroup.Get();
  return group != nullptr && !group->interactable();
}

void CardPickScreenParts::SetTouchBlocked(bool blocked) {
  if (engine::CanvasGroup* group = _mainCanvasGroup.Get()) group->SetInteractable(!blocked);
}

void CardPickScreenParts::StopOnDisable() {
  Unsubscribe();
  _isSelectionActive = false;
  _isAnimationInProgress = false;
}

void CardPickScreenParts::StopOnDestroy(const void* owner) {
  // After a disable this is a repeat, which UnsubscribeCardPickScreen ignores because _subscribed
  // is already false.
  Unsubscribe();
  _isSelectionActive = false;
  ReleaseButtons(owner);
}

void CardPickScreenParts::EnsureMainCanvasGroup() {
  if (_mainCanvasGroup) return;
  if (engine::GameObject* panel = _cardSelectionPanel.Get()) {
    engine::CanvasGroup* group = panel->GetComponent<engine::CanvasGroup>();
    // An existing group is reused, so its current settings stay in force.
    _mainCanvasGroup = group != nullptr ? group : panel->AddComponent<engine::CanvasGroup>();
  }
}

void CardPickScreenBase::Opened(const UIParams& param) {
  UIBase::Opened(param);
  StartPick(param);
}

void CardPickScreenBase::OnShowWhileOpen(const UIParams& param) { StartPick(param); }

engine::Task<> CardPickScreenBase::ClosedAsync(UIParams param) {
  // The parameters move into the closure, which CloseWhileAnimating takes by value, so they
  // outlive this call while the close is pending.
  return CloseWhileAnimating(this, [this, param = std::move(param)]() mutable { return UIBase::ClosedAsync(std::move(param)); });
}

void CardPickScreenBase::OnEnable() { Subscribe(); }

void CardPickScreenBase::OnUnitEvent(const UnitEventData&) { RefreshUnitSlotsWhileActive(); }

void CardPickScreenBase::OnMembershipStatusChanged(const MembershipStatusChangedMessage&) {
  UpdateMembershipButtonVisibility();
}

void CardPickScreenBase::OnDisable() { StopOnDisable(); }

// The buttons took the screen's handlers with the whole screen's address.
void CardPickScreenBase::OnDestroy() { StopOnDestroy(dynamic_cast<const void*>(this)); }

}  // namespace game
