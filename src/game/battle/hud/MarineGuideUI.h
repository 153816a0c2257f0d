#pragma once
// The popup that tells a new player to drag the Marine; the Marine shows it until its first drag
// and hides it then (each showing makes a fresh popup).

#include "engine/object/Ref.h"
#include "engine/ui/Graphic.h"
#include "game/ui/core/UIBase.h"

namespace game {

class MarineGuideUI : public UIBase {
 public:
  // The key of the hint's text.
  static constexpr const char* GUIDE_TEXT_KEY = "marine_guide_drag";

  engine::Ref<engine::Text> _guideText;

 protected:
  void OnCreate() override;
};

}  // namespace game
