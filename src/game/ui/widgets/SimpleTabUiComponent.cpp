/*
 * Connects a button to a replaceable callback and tints the label and icon by selection. The click
 * handler reads the callback at click time, so Setup may run again without wiring the button anew.
 */
#include "game/ui/widgets/SimpleTabUiComponent.h"

namespace game {

void SimpleTabUiComponent::Awake() {
  if (engine::Button* button = _button.Get()) {
    button->onClick.Add(this, [this] {
      // A copy: the callback may rebuild the tab bar and destroy this tab.
      if (std::function<void()> onClick = _onClick) onClick();
    });
  }
}

void SimpleTabUiComponent::OnDestroy() {
  if (engine::Button* button = _button.Get()) button->onClick.RemoveAll(this);
}

// A missing title clears the label, and an empty callback makes clicks do nothing.
void SimpleTabUiComponent::Setup(const std::optional<std::string>& title, std::function<void()> onClick) {
  _onClick = std::move(onClick);
  if (engine::Text* label = _label.Get()) label->SetText(title.value_or(std::string()));
}

void SimpleTabUiComponent::SetSelected(bool selected) {
  const engine::Color color = selected ? engine::Color{1.0f, 1.0f, 1.0f, 1.0f} : _dimmedColor;
  if (engine::Text* label = _label.Get()) label->SetColor(color);
  if (engine::Image* icon = _icon.Get()) icon->SetColor(color);
}

}  // namespace game
