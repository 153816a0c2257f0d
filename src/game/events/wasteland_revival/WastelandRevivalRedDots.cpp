/*
 * Recomputes the badges on the event's missions, water shop and pass doors from the manager's
 * current data, and hands all three to the red dot manager in one go.
 */
#include "game/events/wasteland_revival/WastelandRevivalRedDots.h"

#include "game/core/managers/QuietManagerLookup.h"
#include "game/events/kit/EPurchaseType.h"
#include "game/events/wasteland_revival/WastelandRevivalManager.h"
#include "game/ui/reddot/RedDotManager.h"

namespace game {

void WastelandRevivalRedDots::Check(RedDotManager& redDots) {
  // All three start false and are written below even when the manager is missing or the event is
  // not active, so a badge lit by an earlier check goes out again.
  bool missions = false, waterShop = false, pass = false;
  auto* manager = FindManagerQuietly<WastelandRevivalManager>();
  if (manager != nullptr && manager->IsEventActive()) {
    for (const auto& quest : manager->GetAllQuests())
      if (quest && manager->CanClaimQuest(quest->eventquestID)) missions = true;
    for (const auto& package : manager->GetWaterPackages())
      if (package && package->purchaseType == EPurchaseType::Free && package->shopCycleType == EShopCycleType::Daily &&
          !manager->IsWaterPackageSoldOut(package->id))
        waterShop = true;
    if (const auto* rows = manager->GetPassData())
      for (const EventPass::Row& row : *rows)
        if (manager->CanClaimPassReward(row.level, false) || manager->CanClaimPassReward(row.level, true)) pass = true;
  }
  redDots.SetRedDotActive(Missions, missions);
  redDots.SetRedDotActive(WaterShop, waterShop);
  redDots.SetRedDotActive(Pass, pass);
}

}  // namespace game
