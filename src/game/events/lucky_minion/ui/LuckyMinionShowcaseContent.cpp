/*
 * Looks the event's manager up at the moment of the call and passes its target id on to the
 * preview component.
 */
#include "game/events/lucky_minion/ui/LuckyMinionShowcaseContent.h"

#include "game/core/managers/QuietManagerLookup.h"
#include "game/events/lucky_minion/LuckyMinionManager.h"

namespace game {

void LuckyMinionShowcaseContent::PreviewUISetting() {
  LuckyMinionManager* manager = FindManagerQuietly<LuckyMinionManager>();
  if (manager == nullptr || !_minionPreview) return;
  const int32_t id = manager->GetTargetMinionId();
  if (id > 0) _minionPreview->ShowPreview(id);
}

}  // namespace game
