#pragma once
// The burger pyramid's pass as a kind of the events' pass popup: one row per pass level of the
// manager's pass service (its XP threshold, the free reward and the premium cell joined by the
// gauge), the XP against the next level, the season's remaining time, the premium track sold as
// "tq_pass_burgerpyramid_1", and claim all with its badge under "Lobby.Event.BurgerPyramid.Pass".
// The popup stays empty while the event is not active.

#include <memory>
#include <string>

#include "game/events/hub/IEventPanel.h"
#include "game/events/kit/ui/LuckyPassPopup.h"

namespace game {

class BurgerPyramidPassRewardItemUI : public LuckyRollPassRewardItemUI {};
class BurgerPyramidPassItemUI : public LuckyRollPassItemUI {};

class BurgerPyramidPassPopup : public LuckyPassPopup, public IEventRelatedUI {
 public:
  EEventType Kind() const override { return EEventType::BurgerPyramid; }
  IEventPassTrack* Track() const override;
  bool IsPassReady() const override;
  bool HasPassManager() const override;
  std::string PassNode() const override { return "Lobby.Event.BurgerPyramid.Pass"; }
  std::string DefaultPremiumProductId() const override { return {}; }
  bool WaitsForStore() const override { return true; }
  bool ReadsZeroWithoutLevels() const override { return false; }
  std::shared_ptr<EventScheduleSO> FindSeason() const override;
};

}  // namespace game
