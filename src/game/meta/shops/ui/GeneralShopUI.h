#pragma once
// The General tab's page of the shop screen: passes Initialize and Cleanup on to the sections
// its layout holds (the chip gacha, the material, gold and gem shops, in that order) and shows
// the membership banner unless a membership already removes ads. The
// banner's button opens the membership screen; the restore-purchases button is hidden.

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/ui/Selectable.h"

namespace game {

class GachaUI;
class GemShopUI;
class GoldShopUI;
class MaterialShopUI;

class GeneralShopUI : public engine::Component {
 public:
  engine::Ref<GachaUI> _gachaComponent;
  engine::Ref<MaterialShopUI> _materialShopComponent;
  engine::Ref<GoldShopUI> _goldShopComponent;
  engine::Ref<GemShopUI> _gemShopComponent;
  engine::Ref<engine::GameObject> _membershipBanner;
  engine::Ref<engine::Button> _membershipButton;
  engine::Ref<engine::Button> _restorePurchasesButton;

  void Initialize();
  void Cleanup();

 protected:
  void OnDestroy() override;
};

}  // namespace game
