#pragma once
// The Ark VVIP package offer (popup layer): 30 days without the Ark mode's ads and 600 Ark gems for
// the store product "tq_ark_vvip_package". It shows the store's price, the description formatted
// with that price and the gem reward. A player who already has ad removal (a membership with ad
// removal, or the Ark ad removal still running) is never shown it: the popup closes at once on
// opening, and whenever a membership change gives ad removal while it is open.
//
// The buy button only asks the store; the package is granted by the verified store completion
// (IAPManager's product-type routing), after which the popup shows the 600 gems as a
// purchase-completion reward and closes. ArkVvipPackagePopupHelper::Open shows it (nothing
// without a UI manager).

#include <cstdint>

#include "engine/object/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "game/ui/core/UIBase.h"

namespace game {

class ItemDisplayComponent;
class MembershipManager;
struct MembershipStatusChangedMessage;

class ArkVvipPackagePopupUI : public UIBase {
 public:
  static constexpr int32_t REWARD_ARK_GEM = 600;

  engine::Ref<engine::Button> _closeButton;
  engine::Ref<engine::Button> _purchaseButton;
  engine::Ref<engine::Text> _priceText;
  engine::Ref<engine::Text> _descriptionText;
  engine::Ref<ItemDisplayComponent> _arkGemItemDisplay;
  engine::Ref<engine::Text> _arkGemAmountText;

  void Opened(const UIParams& param) override;

  void OnCloseClicked();
  void OnPurchaseClicked();
  // True when this opening drew the offer (false when it closed at once).
  bool IsOfferDrawn() const { return _offerDrawn; }

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  bool PlayerHasAdRemoval() const;
  void OnMembershipStatusChanged(const MembershipStatusChangedMessage& message);
  static void ShowPurchaseRewardPopup();
  void Hide();
  void Draw();

  MembershipManager* _membershipManager = nullptr;
  pellum::IMessageBrokerService* _messageBroker = nullptr;
  bool _initialized = false;
  bool _offerDrawn = false;
};

struct ArkVvipPackagePopupHelper {
  static void Open();
};

}  // namespace game
