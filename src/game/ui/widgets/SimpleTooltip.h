#pragma once
// A text tooltip with a close button. Show activates its root, Hide (also the close button)
// deactivates it.

#include <string>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

namespace engine {
class GameObject;
}

namespace game {

class SimpleTooltip : public engine::Component {
 public:
  engine::Ref<engine::GameObject> _root;  // the tooltip's own object when not set
  engine::Ref<engine::Text> _tooltipText;
  engine::Ref<engine::Button> _closeButton;

  void Initialize(const std::string& text);
  void Show();
  void Hide();

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  engine::GameObject* Root();
};

}  // namespace game
