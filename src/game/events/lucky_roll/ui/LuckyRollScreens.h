#pragma once
// The lucky-roll screens of both instances as kinds of the lucky family's screens: the event
// tabs, the ticket shops and their slots, and the how-to-play popups, whose probability button
// lists the lucky-roll wheel's chances. Each instance has its own screen type and layout.

#include "game/events/hub/EventTutorialPopup.h"
#include "game/events/kit/ui/LuckyEventPanel.h"
#include "game/events/lucky_roll/ui/LuckyRollEventPanel.h"
#include "game/events/kit/ui/LuckyPackagePopup.h"

namespace game {

class LuckyRollManager;

class LuckyRollPackageSlot : public LuckyPackageSlot {};

// Serves the instance the lucky-roll manager runs; the second roll's popup is a screen of its own
// that changes nothing.
class LuckyRollPackagePopup : public LuckyPackagePopup {
 public:
  // The lucky-roll manager runs the second roll.
  bool IsLuckyRoll2() const;
  EEventType Kind() const override { return IsLuckyRoll2() ? EEventType::LuckyRoll2 : EEventType::LuckyRoll; }
  const char* SlotClassName() const override { return "LuckyRollPackageSlot"; }
  // An ad that completes after the popup is gone grants nothing.
  bool GrantsAdAfterPopupIsGone() const override { return false; }
  LuckyEventManager* Manager() const override;

 protected:
  void OnCreate() override;

 private:
  // Taken when the popup is created; the manager lives for the whole game.
  LuckyRollManager* _lrManager = nullptr;
};

class LuckyRoll2PackagePopup : public LuckyRollPackagePopup {};

class EventLuckyRollTutorialPopup : public EventTutorialPopup {
 public:
  EventLuckyRollTutorialPopup() { _probabilitySource = EventRewardProbabilitySource::LuckyRollRoulette; }
};

class EventLuckyRoll2TutorialPopup : public EventLuckyRollTutorialPopup {};

}  // namespace game
