#pragma once
// A floating text tooltip placed over a target element that disappears on the next key press,
// click or touch anywhere (the press that opened it does not count). UpdateMessage changes the
// text of an open tooltip and places it again.

#include <string>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {
class Transform;
}

namespace game {

class InputDismissTooltip : public engine::Component {
 public:
  engine::Ref<engine::CanvasGroup> _canvasGroup;  // required
  engine::Ref<engine::Text> _text;
  engine::Ref<engine::RectTransform> _background;  // optional
  engine::Ref<engine::RectTransform> _root;        // moved over the target

  bool _visible = false;
  bool _ignoreInputThisFrame = false;

  void Show(const std::string& message, engine::Transform* target);
  void UpdateMessage(const std::string& message, engine::Transform* target);
  void Hide();
  void HideImmediate();

 protected:
  void Awake() override;
  void Update() override;
  void OnDisable() override;

 private:
  void SetTextAndPlace(const std::string& message, engine::Transform* target);
  void SetGroupVisible(bool visible);
};

}  // namespace game
