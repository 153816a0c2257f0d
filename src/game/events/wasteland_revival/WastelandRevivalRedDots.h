#pragma once
// The wasteland revival's badge ids. RedDotManager::CheckWastelandRevivalAvailability sets them
// while the event runs: "Missions" while a quest can be claimed, "WaterShop" while a free daily
// water package is not sold out, "Pass" while any level's free or premium reward can be claimed,
// and the event node for any of those or a hundred waterings in the cycle.

namespace game {

struct WastelandRevivalRedDots {
  static constexpr const char* Root = "Lobby.Event.WastelandRevival";
  static constexpr const char* Missions = "Lobby.Event.WastelandRevival.Missions";
  static constexpr const char* WaterShop = "Lobby.Event.WastelandRevival.WaterShop";
  static constexpr const char* Pass = "Lobby.Event.WastelandRevival.Pass";
};

}  // namespace game
