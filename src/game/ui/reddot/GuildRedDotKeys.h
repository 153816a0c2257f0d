#pragma once
// The ids of the guild mission badges, shared by the red-dot rules and the guild screens' quest
// slots and progress nodes: "Lobby.Guild.Mission.{questId}" and
// "Lobby.Guild.Mission.Progress_{tierIndex}".

#include <cstdint>
#include <string>

namespace game {

class GuildRedDotKeys {
 public:
  static constexpr const char* MISSION_ROOT = "Lobby.Guild.Mission";

  static std::string MissionQuest(int32_t questId);
  static std::string MissionProgress(int32_t tierIndex);
};

}  // namespace game
