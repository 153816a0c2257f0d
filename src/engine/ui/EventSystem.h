#pragma once
// Pointer events for the UI: the topmost raycast target under a pointer, across canvases by
// sort order, receives down/up/click/enter/exit/drag through the handler interfaces below,
// found on the hit object or its nearest ancestor that has one. Canvas groups that do not
// block raycasts let pointers through; non-interactable selectables still block but ignore
// the pointer. Input comes from a backend (queued, delivered in step 1 of a frame) or from
// the immediate calls, which tests use to tap a point or a named element.

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Vector2.h"
#include "engine/object/Ref.h"

namespace engine {

class Canvas;
class GameObject;
class Graphic;

struct RaycastResult {
  GameObject* gameObject = nullptr;
  Graphic* graphic = nullptr;
  Canvas* canvas = nullptr;
  int32_t sortingOrder = 0;
  Vector2 screenPosition{};
};

enum class InputButton { Left, Right, Middle };

struct PointerEventData {
  int32_t pointerId = 0;
  InputButton button = InputButton::Left;  // touches are always the primary button
  Vector2 position{};
  Vector2 delta{};
  Vector2 pressPosition{};
  GameObject* pointerEnter = nullptr;    // the hovered object
  GameObject* pointerPress = nullptr;    // the object that took the press (click target)
  GameObject* rawPointerPress = nullptr; // the object hit at the press
  GameObject* pointerDrag = nullptr;     // the object that takes the drag
  RaycastResult pointerCurrentRaycast;
  RaycastResult pointerPressRaycast;
  bool dragging = false;
  bool eligibleForClick = false;
  int32_t clickCount = 0;
  bool used = false;
  void Use() { used = true; }
};

struct IPointerDownHandler {
  virtual ~IPointerDownHandler() = default;
  virtual void OnPointerDown(PointerEventData& e) = 0;
};
struct IPointerUpHandler {
  virtual ~IPointerUpHandler() = default;
  virtual void OnPointerUp(PointerEventData& e) = 0;
};
struct IPointerClickHandler {
  virtual ~IPointerClickHandler() = default;
  virtual void OnPointerClick(PointerEventData& e) = 0;
};
struct IPointerEnterHandler {
  virtual ~IPointerEnterHandler() = default;
  virtual void OnPointerEnter(PointerEventData& e) = 0;
};
struct IPointerExitHandler {
  virtual ~IPointerExitHandler() = default;
  virtual void OnPointerExit(PointerEventData& e) = 0;
};
struct IInitializePotentialDragHandler {
  virtual ~IInitializePotentialDragHandler() = default;
  virtual void OnInitializePotentialDrag(PointerEventData& e) = 0;
};
struct IBeginDragHandler {
  virtual ~IBeginDragHandler() = default;
  virtual void OnBeginDrag(PointerEventData& e) = 0;
};
struct IDragHandler {
  virtual ~IDragHandler() = default;
  virtual void OnDrag(PointerEventData& e) = 0;
};
struct IEndDragHandler {
  virtual ~IEndDragHandler() = default;
  virtual void OnEndDrag(PointerEventData& e) = 0;
};

enum class PointerPhase { Down, Move, Up };

class EventSystem {
 public:
  static EventSystem& Current();

  bool enabled = true;
  float dragThreshold = 10.0f;  // pixels a press moves before it becomes a drag

  // Every raycast target under the point, topmost first.
  std::vector<RaycastResult> RaycastAll(Vector2 screen) const;
  // Whether a pointer (any when -1) is over a UI raycast target right now.
  bool IsPointerOverGameObject(int32_t pointerId = -1) const;
  bool IsPointerPressed(int32_t pointerId = 0) const;

  // Immediate input.
  void PointerDown(Vector2 screen, int32_t pointerId = 0);
  void PointerMove(Vector2 screen, int32_t pointerId = 0);
  // Returns the object whose click handlers ran, or null.
  GameObject* PointerUp(Vector2 screen, int32_t pointerId = 0);

  // Queued input from a backend, delivered by ProcessQueued (step 1 of the frame).
  void QueuePointer(PointerPhase phase, Vector2 screen, int32_t pointerId = 0);
  void ProcessQueued();

  // Test API: a press and release at the point; the object whose click handlers ran, or null.
  GameObject* Tap(Vector2 screen, int32_t pointerId = 0);
  // A tap at the centre of the named element (a name, or a path "Panel/Button" below a
  // canvas); null when the element is not found, or when something else takes the tap.
  GameObject* TapElement(std::string_view nameOrPath);
  // Press at `from`, move in `steps` equal moves to `to`, release there.
  GameObject* Drag(Vector2 from, Vector2 to, int32_t steps = 5, int32_t pointerId = 0);
  // An active element by name or path under any canvas (topmost canvas first), or null.
  static GameObject* FindElement(std::string_view nameOrPath);
  // The centre of an element's rectangle on screen.
  static Vector2 ElementCenter(const GameObject* element);

  // The selected object: the interactable selectable pressed last. A press on anything outside
  // it deselects it. The selectables involved re-evaluate their visual state at each change.
  GameObject* currentSelectedGameObject() const { return _selected.Get(); }
  void SetSelectedGameObject(GameObject* go);

  void Reset();

 private:
  struct PointerState {
    PointerEventData data;
    bool pressed = false;
    Ref<GameObject> enter, press, rawPress, drag;
  };
  PointerState& StateOf(int32_t pointerId);
  void Fill(PointerState& s);
  void UpdateHover(PointerState& s, GameObject* target);

  std::unordered_map<int32_t, PointerState> _pointers;
  Ref<GameObject> _selected;
  struct Queued {
    PointerPhase phase;
    Vector2 position;
    int32_t pointerId;
  };
  std::vector<Queued> _queue;
};

// Handler lookup and dispatch, in the manner of the engine's event execution helpers.
struct ExecuteEvents {
  // The object itself or its nearest ancestor with an active, enabled component of type H.
  template <class H>
  static GameObject* GetEventHandler(GameObject* go);
  // Calls `fn` on every active, enabled component of the object implementing H; true if any.
  template <class H, class F>
  static bool Execute(GameObject* go, F&& fn);
};

}  // namespace engine

#include "engine/object/GameObject.h"

namespace engine {

template <class H>
GameObject* ExecuteEvents::GetEventHandler(GameObject* go) {
  for (Transform* t = go ? go->transform() : nullptr; t; t = t->parent()) {
    for (const auto& c : t->gameObject()->components()) {
      if (c && c->isActiveAndEnabled() && dynamic_cast<H*>(c.get())) return t->gameObject();
    }
  }
  return nullptr;
}

template <class H, class F>
bool ExecuteEvents::Execute(GameObject* go, F&& fn) {
  if (!go || go->IsDestroyed()) return false;
  std::vector<Ref<Component>> targets;
  for (const auto& c : go->components()) {
    if (c && c->isActiveAndEnabled() && dynamic_cast<H*>(c.get())) targets.emplace_back(c.get());
  }
  for (auto& ref : targets) {
    Component* c = ref.Get();
    if (c && c->isActiveAndEnabled()) fn(*dynamic_cast<H*>(c));
  }
  return !targets.empty();
}

}  // namespace engine
