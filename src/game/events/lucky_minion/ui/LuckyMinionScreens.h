#pragma once
// The lucky-minion screens as kinds of the lucky family's screens: the event tab, the ticket
// shop and its slots, and the how-to-play popup, whose probability button lists the board's
// chances.

#include "game/events/hub/EventTutorialPopup.h"
#include "game/events/kit/ui/LuckyEventPanel.h"
#include "game/events/kit/ui/LuckyPackagePopup.h"
#include "engine/object/Ref.h"
#include "engine/ui/Graphic.h"

namespace game {

class LuckyMinionManager;

// The guaranteed reward is pieces of the event's target minion, shown by their currency's icon
// and name; the centre button claims them while claimable, else shows the pieces' details.
class LuckyMinionEventPanel : public LuckyEventPanel {
 public:
  engine::Ref<engine::Text> _guaranteedMinionNameText;
  engine::Ref<engine::Image> _guaranteedMinionIcon;

  EEventType DefaultKind() const override { return EEventType::LuckyMinion; }
  void RefreshGuaranteedMinionPieceDisplay();
  void OnGuaranteedCenterButtonClicked() override;

 protected:
  void RefreshGuaranteedRewardDisplay() override { RefreshGuaranteedMinionPieceDisplay(); }
  bool HasGuaranteedRewardChoice() const override;
  const char* MissingGuaranteedChoiceKey() const override { return "luckyminion_no_guaranteed_reward"; }
  bool PassesSkipToSpinPanel() const override { return false; }
};

class LuckyMinionPackageSlot : public LuckyPackageSlot {};

class LuckyMinionPackagePopup : public LuckyPackagePopup {
 public:
  EEventType Kind() const override { return EEventType::LuckyMinion; }
  const char* SlotClassName() const override { return "LuckyMinionPackageSlot"; }
  const char* TitleKey() const override { return "lm_package_name"; }
  bool RefreshesTopBarOn(ECurrencyType currency) const override { return RefreshesTicketAndGemsOnly(currency); }
  // An ad's or the store's answer acts on the slot the purchase began on.
  bool StoreAnswerFindsRowAgain() const override { return false; }
  bool AdAnswerFindsSlotAgain() const override { return false; }
  LuckyEventManager* Manager() const override;

 protected:
  void OnCreate() override;

 private:
  // Taken when the popup is created; the manager lives for the whole game.
  LuckyMinionManager* _lmManager = nullptr;
};

class EventLuckyMinionTutorialPopup : public EventTutorialPopup {
 public:
  EventLuckyMinionTutorialPopup() { _probabilitySource = EventRewardProbabilitySource::LuckyMinionRoulette; }
};

}  // namespace game
