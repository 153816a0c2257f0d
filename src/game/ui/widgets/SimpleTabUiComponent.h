#pragma once
// One tab of a tab bar built at run time: a label, an icon, a click callback, and label and icon
// dimmed while the tab is not selected.

#include <functional>
#include <optional>
#include <string>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/ui/Color.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

namespace game {

class SimpleTabUiComponent : public engine::Component {
 public:
  engine::Ref<engine::Button> _button;
  engine::Ref<engine::Text> _label;
  engine::Ref<engine::Image> _icon;
  engine::Color _dimmedColor{0.7f, 0.7f, 0.7f, 1.0f};

  // The icon is not replaced: the tab keeps its laid-out sprite.
  void Setup(const std::optional<std::string>& title, std::function<void()> onClick);
  void SetSelected(bool selected);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  std::function<void()> _onClick;
};

}  // namespace game
