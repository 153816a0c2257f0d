#pragma once
// A text tooltip with a close button. Show activates its root and plays the popup animation
// when there is one; Hide (also the close button) plays the hide and then deactivates the root,
// or deactivates it at once without an animation. Callers start both and do not wait.

#include <string>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/tasks/Task.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "game/ui/widgets/animation/PopupAnimationBTTComponent.h"

namespace engine {
class GameObject;
}

namespace game {

class SimpleTooltip : public engine::Component {
 public:
  engine::Ref<engine::GameObject> _root;  // the tooltip's own object when not set
  engine::Ref<engine::Text> _tooltipText;
  engine::Ref<engine::Button> _closeButton;
  engine::Ref<PopupAnimationBTTComponent> _popupAnimationBTTComponent;  // may be absent

  void Initialize(const std::string& text);
  // Ends when the show animation has ended (at once without one).
  engine::Task<> Show();
  void Hide();
  engine::Task<> HideAsnc();

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  engine::GameObject* Root();
};

}  // namespace game
