#pragma once
// The first-purchase benefit popup of the lobby's first-purchase button: the claim button is
// interactable only while the benefit can be claimed, and a newbie package bought while the popup
// is open enables it at once. A purchase counts once the server has its save, after the package's
// purchase event, so the popup also refreshes when the purchase count changes. Its close button
// only closes it.

#include "engine/object/Ref.h"
#include "game/meta/packages/ui/FirstPurchaseBenefitPopupBase.h"

namespace game {

class IAPManager;
class NewbiePackageManager;

class FirstPurchaseBenefitPopup : public FirstPurchaseBenefitPopupBase {
 public:
  void Opened(const UIParams& param) override;
  void Refresh() override;

 protected:
  void OnDestroy() override;
  void OnCloseClicked() override;

 private:
  void Unsubscribe();

  NewbiePackageManager* _newbiePackageManager = nullptr;
  engine::Ref<IAPManager> _iapManager;
};

}  // namespace game
