#pragma once
// Per-runtime state of the UI: the screen size, the live canvases and the event system, and
// the frame hooks that keep them going (pointer input in step 1, layout and placement after
// LateUpdate).

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/Vector2.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Rect.h"

namespace engine {

class Canvas;
class Engine;
class GameObject;
class Graphic;
class InputSystemUIInputModule;

// One graphic as a backend draws it, back to front.
struct UiDrawItem {
  Graphic* graphic = nullptr;
  Canvas* canvas = nullptr;         // the canvas it sorts with
  std::array<Vector2, 4> corners{};  // screen pixels: bottom-left, top-left, top-right, bottom-right
  float alpha = 1.0f;               // colour alpha x canvas groups
  // The screen rectangle it is cut to: the overlap of the enabled RectMask2D's above it (none:
  // not clipped; a zero-sized rectangle: clipped away).
  std::optional<Rect> clip;
};

class UiSystem {
 public:
  static UiSystem& Current();

  Vector2 screenSize{1440.0f, 3040.0f};
  std::optional<Rect> safeArea;  // none: the whole screen (Screen::safeArea)
  DeviceOrientation deviceOrientation = DeviceOrientation::Portrait;

  void Register(Canvas* canvas);
  void Unregister(Canvas* canvas);
  const std::vector<Canvas*>& canvases() const { return _canvases; }
  // Canvases sorted back to front (ascending order; equal orders by registration).
  std::vector<Canvas*> SortedCanvases() const;
  uint64_t NextStamp() { return ++_stamp; }

  EventSystem& eventSystem() { return _events; }
  // The module that takes the frame's input (the last one enabled), or null.
  InputSystemUIInputModule* inputModule() const { return _module; }
  void SetInputModule(InputSystemUIInputModule* module) { _module = module; }
  // Step 1: the input module's Process, or the event system's own processing without one.
  void ProcessInput();

  // Layout groups and fitters, then placement of every canvas tree.
  void RefreshLayout();
  // Every active, enabled graphic of the active canvases in draw order (canvases by sort
  // order, then hierarchy order), with its screen corners; fully transparent ones are left out.
  // Of several wallet bars in sight only the top-most is drawn (UiWalletBar).
  std::vector<UiDrawItem> BuildDrawList() const;
  // The wallet bar the draw list keeps, or none.
  const GameObject* WalletBarInSight() const;

  void Attach(Engine& engine);

 private:
  std::vector<Canvas*> _canvases;
  uint64_t _stamp = 0;
  EventSystem _events;
  InputSystemUIInputModule* _module = nullptr;
};

}  // namespace engine
