#include "game/events/zergling/ui/EventZerglingTutorialPopup.h"

#include "game/events/hub/EventRewardProbabilityPopup.h"
#include "game/services/audio/AudioUtils.h"
#include "game/ui/core/UIManager.h"

namespace game {

// With no argument the probability popup shows this event's tables: the normal rows under
// "goldenzergling_price_lower", the rare ones under "goldenzergling_price_upper".
void EventZerglingTutorialPopup::OnClickGachaProbabilityButton() {
  AudioUtils::PlayButtonClick(1.0f);
  if (UIManager* ui = UI()) ui->Show<EventRewardProbabilityPopup>();
}

}  // namespace game
