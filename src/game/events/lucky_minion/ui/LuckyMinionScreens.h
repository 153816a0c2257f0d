#pragma once
// The lucky-minion screens as kinds of the lucky family's screens: the event tab, the ticket
// shop and its slots, and the how-to-play popup, whose probability button lists the board's
// chances.

#include "game/events/hub/EventTutorialPopup.h"
#include "game/events/kit/ui/LuckyEventPanel.h"
#include "game/events/kit/ui/LuckyPackagePopup.h"

namespace game {

class LuckyMinionEventPanel : public LuckyEventPanel {
 public:
  EEventType DefaultKind() const override { return EEventType::LuckyMinion; }
};

class LuckyMinionPackageSlot : public LuckyPackageSlot {};

class LuckyMinionPackagePopup : public LuckyPackagePopup {
 public:
  EEventType Kind() const override { return EEventType::LuckyMinion; }
  const char* SlotClassName() const override { return "LuckyMinionPackageSlot"; }
  const char* TitleKey() const override { return "lm_package_name"; }
};

class EventLuckyMinionTutorialPopup : public EventTutorialPopup {
 public:
  EventLuckyMinionTutorialPopup() { _probabilitySource = EventRewardProbabilitySource::LuckyMinionRoulette; }
};

}  // namespace game
