#include "game/events/lucky_roll/ui/LuckyRollScreens.h"

#include "game/core/managers/QuietManagerLookup.h"
#include "game/events/lucky_roll/LuckyRollManager.h"

namespace game {

bool LuckyRollPackagePopup::IsLuckyRoll2() {
  const LuckyRollManager* manager = FindManagerQuietly<LuckyRollManager>();
  return manager != nullptr && manager->ActiveEventType() == EEventType::LuckyRoll2;
}

}  // namespace game
