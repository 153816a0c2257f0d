#pragma once
// The lucky-capsule screens as kinds of the lucky family's screens: the event tab (which
// prepares the capsule's season itself), the ticket shop and its slots, and the how-to-play
// popup, whose probability button lists the capsules' chances.

#include "game/events/hub/EventTutorialPopup.h"
#include "game/events/kit/ui/LuckyEventPanel.h"
#include "game/events/kit/ui/LuckyPackagePopup.h"

namespace game {

class LuckyCapsuleManager;

class LuckyCapsuleEventPanel : public LuckyEventPanel {
 public:
  EEventType DefaultKind() const override { return EEventType::LuckyCapsule; }

 protected:
  // A skin chosen on a capsule slot becomes the guaranteed reward's skin when it is a skin the
  // skins know; the tab shows no preview of it.
  void OnSlotSkinSelected(int32_t slotIndex, ECurrencyType skin) override;
};

// The capsule's package 1004 stands out on a green slot.
class LuckyCapsulePackageSlot : public LuckyPackageSlot {
 public:
  static constexpr int32_t HighlightedPackageId = 1004;

 protected:
  void ApplySlotHighlight() override {
    if (PackageId() == HighlightedPackageId && _bgImg) _bgImg->SetColor({0.0f, 1.0f, 0.0f, 1.0f});
  }
};

class LuckyCapsulePackagePopup : public LuckyPackagePopup {
 public:
  EEventType Kind() const override { return EEventType::LuckyCapsule; }
  const char* SlotClassName() const override { return "LuckyCapsulePackageSlot"; }
  const char* TitleKey() const override { return "lc_package_name"; }
  bool RefreshesTopBarOn(ECurrencyType currency) const override { return RefreshesTicketAndGemsOnly(currency); }
  // An untranslated key shows as the key itself.
  bool FallsBackToBuiltInTexts() const override { return false; }
  // An ad that completes after the popup is gone grants nothing.
  bool GrantsAdAfterPopupIsGone() const override { return false; }
  LuckyEventManager* Manager() const override;

 protected:
  void OnCreate() override;

 private:
  // Taken when the popup is created; the manager lives for the whole game.
  LuckyCapsuleManager* _manager = nullptr;
};

class EventLuckyCapsuleTutorialPopup : public EventTutorialPopup {
 public:
  EventLuckyCapsuleTutorialPopup() { _probabilitySource = EventRewardProbabilitySource::LuckyCapsuleRoulette; }
};

}  // namespace game
