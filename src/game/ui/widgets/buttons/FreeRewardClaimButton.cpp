/*
 * Claims a free reward on a tap and shows through a cover whether it can be claimed. Awake finds
 * the manager and hooks the click, while enabling and SetRewardId redraw the cover from the
 * manager's answer. OnClickAsync then waits for the claim, redraws from its result and raises the
 * success or the failure event.
 */
#include "game/ui/widgets/buttons/FreeRewardClaimButton.h"

#include "engine/object/GameObject.h"
#include "engine/ui/Selectable.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/meta/packages/FreeRewardManager.h"
#include "game/ui/reddot/RedDotComponent.h"

namespace game {

void FreeRewardClaimButton::Awake() {
  // A repeated call stops here, so listeners that other code added after the first one are not
  // cleared below.
  if (_wired) return;
  _wired = true;
  _freeRewardManager = FindManagerQuietly<FreeRewardManager>();
  if (_button.Get() == nullptr) _button = GetComponent<engine::Button>();
  if (engine::Button* button = _button.Get()) {
    button->onClick.Clear();
    // Registered under this object, which lets OnDestroy remove its own listener and leave the
    // others on the button.
    button->onClick.Add(this, [this] { OnClickAsync().Forget(); });
  }
}

void FreeRewardClaimButton::OnEnable() { RefreshOverlayByCurrentState(); }

void FreeRewardClaimButton::OnDestroy() {
  if (engine::Button* button = _button.Get()) button->onClick.RemoveAll(this);
  OnClaimSucceeded.Clear();
  OnClaimFailed.Clear();
  _freeRewardManager = nullptr;
}

void FreeRewardClaimButton::SetRewardId(EFreeRewardId id) {
  _rewardId = id;
  RefreshOverlayByCurrentState();
}

void FreeRewardClaimButton::SetReddotNode(const std::string& nodeName) {
  if (RedDotComponent* dot = _redDot.Get()) dot->SetNodeID(nodeName);
}

void FreeRewardClaimButton::SetClaimable(bool claimable) {
  if (engine::GameObject* overlay = _overlay.Get()) overlay->SetActive(!claimable);
  if (engine::Button* button = _button.Get()) button->SetInteractable(claimable);
}

void FreeRewardClaimButton::RefreshOverlayByCurrentState() {
  // Without a manager, a cover or a reward id, the button keeps its present state, including
  // whether it can be pressed.
  if (_freeRewardManager == nullptr || _overlay.Get() == nullptr || _rewardId == EFreeRewardId::None) return;
  // The claim mark decides; a reward with a condition of its own (the first-purchase benefit
  // before any purchase) answers the tap with the manager's refusal, and the cover then shows.
  SetClaimable(_freeRewardManager->CanClaim(_rewardId));
}

void FreeRewardClaimButton::FailWith(const std::string& message) {
  // The button is covered before the event is raised, so a handler that calls SetClaimable has the
  // last word.
  SetClaimable(false);
  OnClaimFailed.Invoke(message);
}

engine::Task<> FreeRewardClaimButton::OnClickAsync() {
  if (_freeRewardManager == nullptr) {
    FailWith("FreeRewardManager not found");
    co_return;
  }
  if (_rewardId == EFreeRewardId::None) {
    FailWith("Invalid reward id");
    co_return;
  }
  // The button may be destroyed while the claim is running; this reference tells so after the
  // wait, before any member is touched.
  engine::Ref<FreeRewardClaimButton> self(this);
  engine::Task<FreeRewardClaimResult> claim = _freeRewardManager->ClaimAsyncDetailed(_rewardId);
  const FreeRewardClaimResult result = co_await claim;
  if (!self) co_return;
  // The result's own flag decides the cover, not success, so a failed claim can leave the button
  // open for another try.
  SetClaimable(!result.overlayActive);
  if (result.success)
    OnClaimSucceeded.Invoke();
  else
    OnClaimFailed.Invoke(result.message);
}

}  // namespace game
