#pragma once
// One tab of the event window: its kind, its button, and the tint of its graphics (the listed
// ones, else every graphic under the button, collected once and kept).

#include <optional>
#include <vector>

#include "engine/object/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "game/events/kit/EEventType.h"

namespace game {

struct EventTabButton {
  EEventType _eventType = EEventType::CurtainCall;
  engine::Ref<engine::Button> _button;
  std::vector<engine::Ref<engine::Graphic>> _graphics;
  engine::Color _activeColor{1.0f, 1.0f, 1.0f, 1.0f};
  engine::Color _inactiveColor{0.5f, 0.5f, 0.5f, 1.0f};
  bool _autoCollectGraphics = true;
  std::optional<std::vector<engine::Ref<engine::Graphic>>> _runtimeGraphics;

  EEventType EventType() const { return _eventType; }
  engine::Button* Button() const { return _button.Get(); }
  void ApplyState(bool selected);
  const std::vector<engine::Ref<engine::Graphic>>& GetGraphics();
};

}  // namespace game
