/*
 * Decides both unlock questions from the season's level and stage fields and the player's own
 * level and clear records, with one shared helper shifting the stage number before the lookup.
 */
#include "game/events/kit/EventUnlockRule.h"

#include "game/data/events/EventScheduleSO.h"
#include "game/save/PlayerDataManager.h"

namespace game {

namespace {

bool HasClearedEventStage(const PlayerDataManager& player, int32_t unlockStage) {
  // An `unlockStage` of 30 looks for the clear record of stage 2030; having any record counts,
  // whatever it holds.
  return player.GetStageClearRecord(unlockStage + EventUnlockRule::STAGE_ID_OFFSET).has_value();
}

}  // namespace

bool EventUnlockRule::IsLobbyUnlocked(const EventScheduleSO* season, const PlayerDataManager* player) {
  if (season == nullptr || player == nullptr) return false;
  return player->CurrentLevel() >= season->unlockLevel && HasClearedEventStage(*player, season->unlockStage);
}

bool EventUnlockRule::IsShopUnlocked(const EventScheduleSO* season, const PlayerDataManager* player) {
  if (season == nullptr || player == nullptr) return true;
  if (season->unlockLevel > 0 && player->CurrentLevel() < season->unlockLevel) return false;
  if (season->unlockStage <= 0) return true;
  return HasClearedEventStage(*player, season->unlockStage);
}

}  // namespace game
