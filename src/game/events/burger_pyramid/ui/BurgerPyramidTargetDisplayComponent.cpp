/*
 * Routes a tap on the target either to the manager's claim or to the shared display's own
 * handling, and switches the two effect objects, each of which may be unset.
 */
#include "game/events/burger_pyramid/ui/BurgerPyramidTargetDisplayComponent.h"

#include "engine/object/GameObject.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/events/burger_pyramid/BurgerPyramidManager.h"

namespace game {

void BurgerPyramidTargetDisplayComponent::OnDisplayClicked() {
  // Looked up only while no manager is held; one found here is kept for later taps.
  if (_manager == nullptr) _manager = FindManagerQuietly<BurgerPyramidManager>();
  if (_manager != nullptr && _manager->IsTargetPendingClaim()) {
    _manager->ClaimPendingTargetItem();
    // Leaving here keeps a claiming tap from also reaching the base class's handling.
    return;
  }
  TargetDisplayComponent::OnDisplayClicked();
}

void BurgerPyramidTargetDisplayComponent::PlayClaimedEffect() {
  if (_claimedEffect) _claimedEffect->SetActive(true);
}

void BurgerPyramidTargetDisplayComponent::StopClaimedEffect() {
  if (_claimedEffect) _claimedEffect->SetActive(false);
}

void BurgerPyramidTargetDisplayComponent::PlayHighlightEffect() {
  if (_highlightEffect) _highlightEffect->SetActive(true);
}

void BurgerPyramidTargetDisplayComponent::StopHighlightEffect() {
  if (_highlightEffect) _highlightEffect->SetActive(false);
}

bool BurgerPyramidTargetDisplayComponent::IsClaimedEffectShown() const {
  return _claimedEffect && _claimedEffect->activeSelf();
}

}  // namespace game
