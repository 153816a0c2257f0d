/*
 * Tints a tab's graphics with its active or inactive colour, working out on first use which
 * graphics those are.
 */
#include "game/events/hub/EventTabButton.h"

#include "engine/object/GameObject.h"

namespace game {

const std::vector<engine::Ref<engine::Graphic>>& EventTabButton::GetGraphics() {
  // An empty result is kept as well, so later changes to _graphics or the button's children have
  // no effect here.
  if (_runtimeGraphics) return *_runtimeGraphics;
  std::vector<engine::Ref<engine::Graphic>> graphics;
  if (!_graphics.empty()) {
    graphics = _graphics;
  } else if (_autoCollectGraphics && _button) {
    for (engine::Graphic* graphic : _button->gameObject()->GetComponentsInChildren<engine::Graphic>(true))
      graphics.emplace_back(graphic);
  }
  _runtimeGraphics = std::move(graphics);
  return *_runtimeGraphics;
}

void EventTabButton::ApplyState(bool selected) {
  for (const auto& graphic : GetGraphics())
    if (graphic) graphic->SetColor(selected ? _activeColor : _inactiveColor);
}

}  // namespace game
