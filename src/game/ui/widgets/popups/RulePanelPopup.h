#pragma once
// The rule popups of the game modes. Both close buttons hide the popup (no sound); the buttons'
// listeners go with the popup.
// - RulePanelPopup: opened with up to four texts: [0] the mode's title, [1] its description,
//   [2] the rule title, [3] the rule description; a value that is not a text leaves its target.
//   Filled, the panel keeps to its texts: each description takes its text's height (none when
//   empty), the title band, the description, the rule band and its description stacked in turn.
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

  // The room round the panel's blocks and between them, and the most a description takes.
  static constexpr float BLOCK_GAP = 24.0f;
  static constexpr float MAX_DESCRIPTION_HEIGHT = 600.0f;

 private:
  void FitPanelToTexts();
};

class RulePanelPopup2 : public RulePanelPopupBase {};

}  // namespace game
