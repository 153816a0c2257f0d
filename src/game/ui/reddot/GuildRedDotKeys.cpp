/*
 * Joins the mission root to a number; the "Progress_" prefix keeps tier 3's id apart from quest
 * 3's.
 */
#include "game/ui/reddot/GuildRedDotKeys.h"

#include "engine/util/Format.h"

namespace game {

std::string GuildRedDotKeys::MissionQuest(int32_t questId) { return engine::Format("{0}.{1}", MISSION_ROOT, questId); }

std::string GuildRedDotKeys::MissionProgress(int32_t tierIndex) {
  return engine::Format("{0}.Progress_{1}", MISSION_ROOT, tierIndex);
}

}  // namespace game
