#pragma once
// The wasteland revival's pass as a kind of the events' pass popup, reached only through the
// manager's pass wrappers: one row per pass level, the XP against the next level, the premium
// track sold as "tq_pass_wasteland_2", claim all (without a badge of its own), and the remaining
// time of the calendar's current season while it is a wasteland-revival season. Without a
// remaining-time text in the layout the countdown goes on a second line of the title. The popup
// stays empty while the manager is not initialised.

#include <memory>
#include <string>

#include "engine/object/Ref.h"
#include "engine/ui/Graphic.h"
#include "game/events/hub/IEventPanel.h"
#include "game/events/kit/ui/LuckyPassPopup.h"

namespace game {

class WastelandRevivalPassRewardItemUI : public LuckyRollPassRewardItemUI {};
// A pass row with its level mark and its level number; its free reward is tapped only to claim it.
class WastelandRevivalPassItemUI : public LuckyRollPassItemUI {
 public:
  WastelandRevivalPassItemUI() {
    _freeButtonOnlyWhileClaimable = true;
    _levelTextShowsLevel = true;
  }
};

class WastelandRevivalPassPopupUI : public LuckyPassPopup, public IEventRelatedUI {
 public:
  engine::Ref<engine::Text> _titleText;

  EEventType Kind() const override { return EEventType::WastelandRevival; }
  IEventPassTrack* Track() const override;
  bool IsPassReady() const override;
  bool HasPassManager() const override;
  std::string PassNode() const override { return {}; }
  std::string DefaultPremiumProductId() const override;
  bool WaitsForStore() const override { return true; }
  std::shared_ptr<EventScheduleSO> FindSeason() const override;
  void UpdateRemainingTimeText() override;
  // The pass's events redraw the progress and the rows, never the premium button.
  void RefreshOnPassProgress() override {
    RefreshProgress();
    RefreshRows();
  }
  void RefreshOnPassClaim() override { RefreshOnPassProgress(); }
  const std::string& BaseTitleText() const { return _baseTitleText; }

 protected:
  void Opened(const UIParams& param) override;

 private:
  std::string _baseTitleText;
};

}  // namespace game
