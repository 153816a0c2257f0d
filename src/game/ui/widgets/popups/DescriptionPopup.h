#pragma once
// A popup with a title and a body that the caller passes in ([0] the title, [1] the body; a value
// that is not a text leaves its target as it was). The three layout blocks are rebuilt after
// the texts change: the body's block takes its text's height (none without a text), up to the
// room it was built with, and the panel grows or shrinks with it. Closing (close or background button) plays the click sound and hides it.

#include <string>

#include "engine/object/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "game/ui/core/UIBase.h"

namespace game {

class UIManager;

class DescriptionPopup : public UIBase {
 public:
  engine::Ref<engine::Text> _titleText;
  engine::Ref<engine::Text> _contentText;
  engine::Ref<engine::Button> _closeButton;
  engine::Ref<engine::Button> _backgroundButton;
  engine::Ref<engine::RectTransform> _imageBGRect;
  engine::Ref<engine::RectTransform> _contentRect;
  engine::Ref<engine::RectTransform> _mainPanelRect;
  engine::Ref<UIManager> _uiManager;

  void Opened(const UIParams& param) override;
  void Closed(const UIParams& param) override;

  // The least height the body takes for a text (a line and room round it).
  static constexpr float MIN_CONTENT_HEIGHT = 120.0f;

 protected:
  void OnCreate() override;

 private:
  void OnCloseClicked();
  void FitPanelToContent();

  float _fullContentHeight = -1.0f;
};

}  // namespace game
