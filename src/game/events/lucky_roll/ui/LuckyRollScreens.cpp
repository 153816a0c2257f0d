#include "game/events/lucky_roll/ui/LuckyRollScreens.h"

#include "game/core/managers/QuietManagerLookup.h"
#include "game/events/lucky_roll/LuckyRollManager.h"

namespace game {

void LuckyRollPackagePopup::OnCreate() {
  LuckyPackagePopup::OnCreate();
  _lrManager = FindManagerQuietly<LuckyRollManager>();
}

bool LuckyRollPackagePopup::IsLuckyRoll2() const {
  return _lrManager != nullptr && _lrManager->ActiveEventType() == EEventType::LuckyRoll2;
}

// Both lucky rolls are served by the one lucky-roll manager.
LuckyEventManager* LuckyRollPackagePopup::Manager() const { return _lrManager; }

}  // namespace game
