#pragma once
// The tutorial's input blocker: an invisible full-screen screen on the TutorialSubUI layer that
// swallows every touch while it is open. Kept on hide (deactivated) for the next show. Opened and
// closed through the UI manager: by the tutorial around its steps, by the scene flow while the
// lobby sets up, and hidden by the reward and card-unlock popups while they are open.

#include "engine/object/Ref.h"
#include "game/ui/core/UIBase.h"

namespace engine {
class CanvasGroup;
}

namespace game {

class TutorialBlockerUI : public UIBase {
 public:
  engine::Ref<engine::CanvasGroup> _canvasGroup;

  void Opened(const UIParams& param) override;
  void Closed(const UIParams& param) override;

 protected:
  void OnCreate() override;
};

}  // namespace game
