#pragma once
// The first-purchase benefit popup the lobby's arrival chain queues: while the benefit can be
// claimed it shows the claim button, otherwise a move-to-shop button in its place. Closing it by
// either its close or its move-to-shop button queues the newbie package screen next.

#include "engine/object/Ref.h"
#include "game/meta/packages/ui/FirstPurchaseBenefitPopupBase.h"

namespace game {

class SingleFirstPurchaseBenefitPopup : public FirstPurchaseBenefitPopupBase {
 public:
  engine::Ref<engine::Button> _moveToShopButton;

  void Refresh() override;

 protected:
  void OnDestroy() override;
  void OnFirstDisplay() override;
  void OnCloseClicked() override;
};

}  // namespace game
