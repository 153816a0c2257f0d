/*
 * Handles the choice of a guaranteed skin on the event tab and gives the ticket shop popup its
 * manager.
 */
#include "game/events/lucky_capsule/ui/LuckyCapsuleScreens.h"

#include "game/core/managers/QuietManagerLookup.h"
#include "game/events/kit/LuckyEventManager.h"
#include "game/events/lucky_capsule/LuckyCapsuleManager.h"
#include "game/meta/skins/SkinManager.h"

namespace game {

void LuckyCapsuleEventPanel::OnSlotSkinSelected(int32_t /*slotIndex*/, ECurrencyType skin) {
  const SkinManager* skins = FindManagerQuietly<SkinManager>();
  if (skins == nullptr || _manager == nullptr) return;
  const auto group = skins->GetSkinGroupByCurrencyType(skin);
  // A currency with no skin group, or an empty one, leaves the earlier selection as it was.
  if (group && !group->empty()) _manager->SetGuaranteedSkinSelection(static_cast<int32_t>(skin));
}

void LuckyCapsulePackagePopup::OnCreate() {
  // Manager() returns null until this lookup has run.
  LuckyPackagePopup::OnCreate();
  _manager = FindManagerQuietly<LuckyCapsuleManager>();
}

LuckyEventManager* LuckyCapsulePackagePopup::Manager() const { return _manager; }

}  // namespace game
