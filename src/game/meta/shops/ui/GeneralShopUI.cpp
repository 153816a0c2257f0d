/*
 * Wires the page's two buttons and the banner, and forwards opening and closing to whichever
 * sections are assigned; an empty reference is skipped, so a layout may leave one out. Sections
 * build and drop their own content, while this page only holds a click listener.
 */
#include "game/meta/shops/ui/GeneralShopUI.h"

#include "engine/object/GameObject.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/meta/gacha/ui/GachaUI.h"
#include "game/meta/membership/MembershipManager.h"
#include "game/ui/lobby/AcquisitionRouteManager.h"
#include "game/meta/shops/ui/GemShopUI.h"
#include "game/meta/shops/ui/GoldShopUI.h"
#include "game/meta/shops/ui/MaterialShopUI.h"

namespace game {

void GeneralShopUI::OnDestroy() {
  if (engine::Button* button = _membershipButton.Get()) button->onClick.RemoveAll(this);
}

void GeneralShopUI::Initialize() {
  if (engine::Button* button = _membershipButton.Get()) {
    // Initialize may run again on the same page; dropping this page's earlier listener first keeps
    // one tap from running the route twice.
    button->onClick.RemoveAll(this);
    button->onClick.Add(this, [] {
      if (AcquisitionRouteManager* routes = FindManagerQuietly<AcquisitionRouteManager>())
        routes->ExecuteAcquisitionRoute(EAcquisitionRouteType::Membership);
    });
  }
  if (engine::Button* restore = _restorePurchasesButton.Get()) restore->gameObject()->SetActive(false);
  if (GachaUI* gacha = _gachaComponent.Get()) gacha->Initialize();
  if (MaterialShopUI* material = _materialShopComponent.Get()) material->Initialize();
  if (GoldShopUI* gold = _goldShopComponent.Get()) gold->Initialize();
  if (GemShopUI* gems = _gemShopComponent.Get()) gems->Initialize();
  if (engine::GameObject* banner = _membershipBanner.Get()) {
    MembershipManager* membership = FindManagerQuietly<MembershipManager>();
    // With no membership manager found, the banner stays visible, as if ads were not removed. The
    // state is read once per Initialize.
    banner->SetActive(membership == nullptr || !membership->HasAdRemoval());
  }
}

void GeneralShopUI::Cleanup() {
  if (GachaUI* gacha = _gachaComponent.Get()) gacha->Cleanup();
  if (MaterialShopUI* material = _materialShopComponent.Get()) material->Cleanup();
  if (GoldShopUI* gold = _goldShopComponent.Get()) gold->Cleanup();
  if (GemShopUI* gems = _gemShopComponent.Get()) gems->Cleanup();
}

}  // namespace game
