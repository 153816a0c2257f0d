/*
 * Fills a rare slot from the event manager and passes its three highlights through one helper,
 * each with its own object and a sound name.
 */
#include "game/events/zergling/ui/ZerglingRewardItemSlot.h"

#include "engine/object/GameObject.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/events/zergling/EventZerglingManager.h"
#include "game/services/audio/AudioUtils.h"

namespace game {

void ZerglingRewardItemSlot::SetSlot(int32_t rareIndex, bool canReward) {
  // Stored before the early returns, so CanReward gives the latest value even when nothing can be
  // drawn.
  _canReward = canReward;
  if (_eventZerglingManager == nullptr) _eventZerglingManager = FindManagerQuietly<EventZerglingManager>();
  if (_eventZerglingManager == nullptr) return;
  if (!_itemDisplay) return;
  _itemDisplay->SetupItem(_eventZerglingManager->GetRareRewardCurrencyType(rareIndex),
                          _eventZerglingManager->GetZerglingEventRareRweardCount(rareIndex));
  // The covers are opposites: with canReward true, _cover shows and _receiveCover hides.
  if (_cover) _cover->SetActive(canReward);
  if (_receiveCover) _receiveCover->SetActive(!canReward);
}

void ZerglingRewardItemSlot::SetEffect(engine::GameObject* effect, bool active, const char* sfx) {
  // A highlight without an object also stays silent, because this check comes before the sound.
  if (effect == nullptr) return;
  if (active) AudioUtils::RequestPlaySFX(sfx);
  effect->SetActive(active);
}

void ZerglingRewardItemSlot::SetNeonEffectActive(bool active) { SetEffect(_neonEffect.Get(), active, RARE_SELECT_SFX); }
void ZerglingRewardItemSlot::SetSelectEffectActive(bool active) { SetEffect(_selectEffect.Get(), active, RARE_SELECT_SFX); }
void ZerglingRewardItemSlot::SetFinalSelectEffectActive(bool active) {
  SetEffect(_finalSelectEffect.Get(), active, FINAL_SELECT_SFX);
}

}  // namespace game
