/*
 * Runs the part of the benefit popup that does not depend on its look. OnCreate finds the
 * free-reward manager, and the first Opened wires the buttons, works out the reward and calls the
 * derived OnFirstDisplay and Refresh. A claim click tests the condition again, awaits the manager
 * and hides the popup on success. OnDestroy removes the handlers that the first display added.
 */
#include "game/meta/packages/ui/FirstPurchaseBenefitPopupBase.h"

#include <string>

#include "engine/object/GameObject.h"
#include "engine/ui/Selectable.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/core/util/RLog.h"
#include "game/meta/packages/FreeRewardManager.h"
#include "game/save/PlayerDataManager.h"
#include "game/ui/core/UIManager.h"
#include "game/ui/widgets/popups/ItemDetailPopupUI.h"
#include "game/ui/widgets/items/ItemDisplayComponent.h"

namespace game {

void FirstPurchaseBenefitPopupBase::OnCreate() {
  UIBase::OnCreate();
  uiPosition = eUIPosition::Popup;
  // Looked up just once per instance: if it is null here, HasServices stays false and neither
  // refresh nor claim does anything.
  _freeRewardManager = FindManagerQuietly<FreeRewardManager>();
}

void FirstPurchaseBenefitPopupBase::OnDestroy() {
  if (engine::Button* close = _closeButton.Get()) close->onClick.RemoveAll(this);
  if (engine::Button* claim = _claimButton.Get()) claim->onClick.RemoveAll(this);
  if (ItemDisplayComponent* item = _rewardItem.Get()) item->OnItemClicked.RemoveAll(this);
}

void FirstPurchaseBenefitPopupBase::Opened(const UIParams& param) {
  UIBase::Opened(param);
  if (!_firstDisplayDone) FirstDisplay();
}

void FirstPurchaseBenefitPopupBase::FirstDisplay() {
  // The handlers below are added without removing earlier ones, so this flag is what keeps a
  // reopened popup from reacting twice to one click.
  _firstDisplayDone = true;
  if (engine::Button* close = _closeButton.Get()) close->onClick.Add(this, [this] { OnCloseClicked(); });
  if (engine::Button* claim = _claimButton.Get()) claim->onClick.Add(this, [this] { OnClaimClickedAsync().Forget(); });
  const FreeRewardDefinition* definition =
      _freeRewardManager != nullptr ? _freeRewardManager->GetDefinition(EFreeRewardId::FirstPurchaseBenefit) : nullptr;
  // Just the first grant counts: grants of 5 and 20 show 5 of the first one's currency. With no
  // manager, no definition or an empty grant list, the fallback of 10 EpicGachaKey is shown.
  const bool hasGrant = definition != nullptr && !definition->grants.empty();
  _rewardType = hasGrant ? definition->grants.front().currencyType : FALLBACK_REWARD_TYPE;
  _rewardAmount = hasGrant ? definition->grants.front().amount : FALLBACK_REWARD_AMOUNT;
  if (ItemDisplayComponent* item = _rewardItem.Get()) {
    // The tile's own detail popup is turned off because the handler added below opens
    // ItemDetailPopupUI itself.
    item->SetShowDetailPopup(false);
    item->SetupItem(_rewardType, _rewardAmount);
    item->OnItemClicked.Add(this, [this](ECurrencyType type, int32_t amount) { OnRewardItemClicked(type, amount); });
  }
  if (engine::Text* count = _rewardCountText.Get()) count->SetText(std::to_string(_rewardAmount));
  // Runs before Refresh so that whatever a derived popup sets up here is in place for the first
  // refresh.
  OnFirstDisplay();
  Refresh();
}

void FirstPurchaseBenefitPopupBase::OnRewardItemClicked(ECurrencyType type, int32_t amount) {
  UIManager* ui = FindManagerQuietly<UIManager>();
  if (ui == nullptr) {
    RLog::LogError("UIManager를 찾을 수 없습니다");
    return;
  }
  ui->Show<ItemDetailPopupUI>({type, amount});
}

bool FirstPurchaseBenefitPopupBase::HasServices() const {
  return _freeRewardManager != nullptr && FindManagerQuietly<PlayerDataManager>() != nullptr;
}

bool FirstPurchaseBenefitPopupBase::CanClaimBenefit() const {
  PlayerDataManager* player = FindManagerQuietly<PlayerDataManager>();
  // The purchase count is a condition of its own: with a count of 0 the result is false and the
  // manager's CanClaim is not even asked.
  return player != nullptr && _freeRewardManager != nullptr && player->PurchaseIAPCount() >= 1 &&
         _freeRewardManager->CanClaim(EFreeRewardId::FirstPurchaseBenefit);
}

void FirstPurchaseBenefitPopupBase::SetClaimTextColor(bool claimable) {
  if (engine::Text* text = _claimButtonText.Get()) text->SetColor(claimable ? engine::Color::White() : _dimmedColor);
}

engine::Task<> FirstPurchaseBenefitPopupBase::OnClaimClickedAsync() {
  // Tested again here because the state may have changed since the last Refresh set the button.
  if (!HasServices() || !CanClaimBenefit()) co_return;
  // The popup can be destroyed while the claim is awaited, so self is tested before anything else
  // of it is used. A failed claim leaves the popup open for another try.
  engine::Ref<FirstPurchaseBenefitPopupBase> self(this);
  engine::Task<bool> claim = _freeRewardManager->ClaimAsync(EFreeRewardId::FirstPurchaseBenefit);
  const bool claimed = co_await claim;
  if (!self || !claimed) co_return;
  if (UIManager* ui = FindManagerQuietly<UIManager>()) {
    // HideAndCleanQueue for this popup's own type: the queue goes first, so nothing follows.
    ui->ClearPopupQueue();
    ui->Hide(this);
  }
}

}  // namespace game
