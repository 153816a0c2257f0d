#pragma once
// An event's how-to-play popup (Popup layer): a close button and a probability button that opens
// EventRewardProbabilityPopup with the popup's source as its one argument. The source is a
// layout setting; the curtain-call popup fixes it to its roulettes. Either button may be missing.

#include "engine/object/Ref.h"
#include "engine/ui/Selectable.h"
#include "game/events/kit/EventKindTable.h"
#include "game/ui/core/UIBase.h"

namespace game {

class UIManager;

class EventTutorialPopup : public UIBase {
 public:
  engine::Ref<engine::Button> _closeButton;
  engine::Ref<engine::Button> _probabilityButton;
  EventRewardProbabilitySource _probabilitySource = EventRewardProbabilitySource::Zergling;

  void Init();
  void OnClickCloseButton();
  virtual void OnClickProbabilityButton();

 protected:
  // The UI manager Init looked up (null without one).
  UIManager* UI() const;
  void OnCreate() override;
  void Opened(const UIParams& param) override;
  void OnDestroy() override;

 private:
  engine::Ref<UIManager> _uiManager;
};

}  // namespace game
