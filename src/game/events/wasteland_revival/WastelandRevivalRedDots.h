#pragma once
// The wasteland revival's badges, while its season is active for the player: "Missions" while a
// quest can be claimed, "WaterShop" while a free daily water package is not sold out (a package
// counted per season never lights it), "Pass" while any level's free or premium reward can be
// claimed. All three are off without the manager or an active season.

namespace game {

class RedDotManager;

class WastelandRevivalRedDots {
 public:
  static constexpr const char* Root = "Lobby.Event.WastelandRevival";
  static constexpr const char* Missions = "Lobby.Event.WastelandRevival.Missions";
  static constexpr const char* WaterShop = "Lobby.Event.WastelandRevival.WaterShop";
  static constexpr const char* Pass = "Lobby.Event.WastelandRevival.Pass";

  static void Check(RedDotManager& redDots);
};

}  // namespace game
