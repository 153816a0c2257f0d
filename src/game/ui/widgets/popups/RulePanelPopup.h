#pragma once
// The rule popups of the game modes. Both close buttons hide the popup (no sound); the buttons'
// listeners go with the popup.
// - RulePanelPopup: opened with up to four texts: [0] the mode's title, [1] its description,
//   [2] the rule title, [3] the rule description; a value that is not a text leaves its target.
// - RulePanelPopup2: its texts are part of its layout; opened without values.

#include "engine/object/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "game/ui/core/UIBase.h"

namespace game {

class RulePanelPopupBase : public UIBase {
 public:
  engine::Ref<engine::Button> _closeButton;
  engine::Ref<engine::Button> _closeButton2;

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  void OnCloseClicked();
};

class RulePanelPopup : public RulePanelPopupBase {
 public:
  engine::Ref<engine::Text> _dungeonTitleText;
  engine::Ref<engine::Text> _dungeonDescriptionText;
  engine::Ref<engine::Text> _ruleTitleText;
  engine::Ref<engine::Text> _ruleDescriptionText;

  void Opened(const UIParams& param) override;
};

class RulePanelPopup2 : public RulePanelPopupBase {};

}  // namespace game
