#pragma once
// Per-runtime state of the UI: the screen size, the live canvases and the event system, and
// the frame hooks that keep them going (pointer input in step 1, layout and placement after
// LateUpdate).

#include <cstdint>
#include <vector>

#include "engine/core/Vector2.h"
#include "engine/ui/EventSystem.h"

namespace engine {

class Canvas;
class Engine;

class UiSystem {
 public:
  static UiSystem& Current();

  Vector2 screenSize{1440.0f, 3040.0f};

  void Register(Canvas* canvas);
  void Unregister(Canvas* canvas);
  const std::vector<Canvas*>& canvases() const { return _canvases; }
  // Canvases sorted back to front (ascending order; equal orders by registration).
  std::vector<Canvas*> SortedCanvases() const;
  uint64_t NextStamp() { return ++_stamp; }

  EventSystem& eventSystem() { return _events; }

  // Layout groups and fitters, then placement of every canvas tree.
  void RefreshLayout();

  void Attach(Engine& engine);

 private:
  std::vector<Canvas*> _canvases;
  uint64_t _stamp = 0;
  EventSystem _events;
};

}  // namespace engine
