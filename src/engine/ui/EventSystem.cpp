/*
 * Turns pointer positions into handler calls on UI objects. Each pointer id has its own state,
 * which PointerDown fills with the press and drag targets, PointerMove uses to start and run a
 * drag, and PointerUp resolves into up, click and end-drag before clearing it. All three raycast
 * first and pass the front hit to the hover update. Handlers may destroy objects, so targets are
 * held as Refs between calls and read again after handlers have run. Queued input and the tap and
 * drag helpers end in the same three methods.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <optional>

#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiWalletBar.h"

namespace engine {
namespace {

bool IsAncestorOrSelf(const GameObject* ancestor, const GameObject* go) {
  for (Transform* t = go ? go->transform() : nullptr; t; t = t->parent()) {
    if (t->gameObject() == ancestor) return true;
  }
  return false;
}

}  // namespace

EventSystem& EventSystem::Current() { return UiSystem::Current().eventSystem(); }

// Both loops run backwards because the lists are in drawing order, while hits are wanted topmost
// first. Callers take the front element as the object hit.
std::vector<RaycastResult> EventSystem::RaycastAll(Vector2 screen) const {
  std::vector<RaycastResult> out;
  // Empty means the bar has not been looked up yet; a null pointer inside is a valid answer. The
  // lookup therefore runs at most once per raycast, and only if a wallet bar graphic is hit.
  std::optional<const GameObject*> barInSight;
  auto canvases = UiSystem::Current().SortedCanvases();
  for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
    Canvas* canvas = *it;
    if (!canvas->isRootCanvas() && !canvas->overrideSorting()) continue;
    auto graphics = canvas->gameObject()->GetComponentsInChildren<Graphic>(false);
    for (auto g = graphics.rbegin(); g != graphics.rend(); ++g) {
      Graphic* graphic = *g;
      if (!graphic->isActiveAndEnabled() || !graphic->raycastTarget()) continue;
      // A root's search also finds the graphics of overriding canvases nested in it. This keeps
      // each graphic with the canvas it sorts with, so it is not reported twice or at the wrong
      // depth.
      if (Canvas::SortingCanvasOf(graphic->gameObject()) != canvas) continue;
      if (!CanvasGroup::EffectiveBlocksRaycasts(graphic->gameObject())) continue;
      if (!graphic->Raycast(screen)) continue;
      // A wallet bar the draw list leaves out takes no tap.
      if (const GameObject* bar = UiWalletBar::BarOf(graphic->gameObject())) {
        if (!barInSight) barInSight = UiSystem::Current().WalletBarInSight();
        if (bar != *barInSight) continue;
      }
      out.push_back({graphic->gameObject(), graphic, canvas, canvas->EffectiveSortingOrder(), screen});
    }
  }
  return out;
}

// Casts again at each pointer's last position instead of reading the stored hover target, so UI
// that changed under a resting pointer is noticed. A negative id tests every pointer that has a
// state.
bool EventSystem::IsPointerOverGameObject(int32_t pointerId) const {
  for (const auto& [id, s] : _pointers) {
    if (pointerId >= 0 && id != pointerId) continue;
    if (!RaycastAll(s.data.position).empty()) return true;
  }
  return false;
}

bool EventSystem::IsPointerPressed(int32_t pointerId) const {
  auto it = _pointers.find(pointerId);
  return it != _pointers.end() && it->second.pressed;
}

// Creates the state on first use. References into an unordered_map stay valid when other entries
// are added, so a handler may bring in another pointer id while this state is in use.
EventSystem::PointerState& EventSystem::StateOf(int32_t pointerId) {
  auto& s = _pointers[pointerId];
  s.data.pointerId = pointerId;
  return s;
}

// Copies the Refs into the raw pointers that handlers see. It runs again between dispatches
// because a handler may have destroyed one of these objects, and it clears `used` so that the next
// dispatch starts unused.
void EventSystem::Fill(PointerState& s) {
  s.data.pointerEnter = s.enter.Get();
  s.data.pointerPress = s.press.Get();
  s.data.rawPointerPress = s.rawPress.Get();
  s.data.pointerDrag = s.drag.Get();
  s.data.used = false;
}

// Sends exit and enter only to objects whose hover state changes. Moving from Panel/A to Panel/B
// exits A and enters B, while Panel gets neither. With a null target there is no common object, so
// the whole old chain exits up to its root.
void EventSystem::UpdateHover(PointerState& s, GameObject* target) {
  GameObject* old = s.enter.Get();
  if (old == target) return;
  // The deepest object that holds both the old and the new target.
  GameObject* common = nullptr;
  for (Transform* t = old ? old->transform() : nullptr; t && target; t = t->parent()) {
    if (IsAncestorOrSelf(t->gameObject(), target)) {
      common = t->gameObject();
      break;
    }
  }
  Fill(s);
  // Both chains are collected before any handler runs, since a handler may reparent or destroy
  // objects along them.
  std::vector<Ref<GameObject>> exits, enters;
  for (Transform* t = old ? old->transform() : nullptr; t && t->gameObject() != common; t = t->parent()) {
    exits.emplace_back(t->gameObject());
  }
  for (Transform* t = target ? target->transform() : nullptr; t && t->gameObject() != common; t = t->parent()) {
    enters.emplace_back(t->gameObject());
  }
  // Stored before the dispatch, so a handler that causes another hover update is compared with the
  // new target.
  s.enter = Ref<GameObject>(target);
  for (auto& g : exits) {
    s.data.pointerEnter = target;
    ExecuteEvents::Execute<IPointerExitHandler>(g.Get(), [&](IPointerExitHandler& h) { h.OnPointerExit(s.data); });
  }
  for (auto& g : enters) {
    s.data.pointerEnter = target;
    ExecuteEvents::Execute<IPointerEnterHandler>(g.Get(), [&](IPointerEnterHandler& h) { h.OnPointerEnter(s.data); });
  }
}

void EventSystem::PointerDown(Vector2 screen, int32_t pointerId) {
  if (!enabled) return;
  PointerState& s = StateOf(pointerId);
  s.data.delta = screen - s.data.position;
  s.data.position = screen;
  s.data.pressPosition = screen;
  const auto hits = RaycastAll(screen);
  s.data.pointerCurrentRaycast = hits.empty() ? RaycastResult{} : hits.front();
  // An empty result carries a zero position, so the real point is written in either case.
  s.data.pointerCurrentRaycast.screenPosition = screen;
  s.data.pointerPressRaycast = s.data.pointerCurrentRaycast;
  GameObject* hit = s.data.pointerCurrentRaycast.gameObject;
  const Ref<GameObject> hitRef(hit);
  UpdateHover(s, hit);
  hit = hitRef.Get();  // an enter or exit handler may have destroyed it

  s.pressed = true;
  s.data.eligibleForClick = true;
  s.data.dragging = false;
  s.rawPress = Ref<GameObject>(hit);
  // A press outside the selected object deselects it; a selectable pressed selects itself.
  if (GameObject* selected = _selected.Get(); selected && (hit == nullptr || !IsAncestorOrSelf(selected, hit))) {
    SetSelectedGameObject(nullptr);
  }
  // The hit is often a child graphic, such as a label, so each handler is searched for upwards
  // from it. Down, click and drag may resolve to different objects.
  GameObject* press = ExecuteEvents::GetEventHandler<IPointerDownHandler>(hit);
  GameObject* clickTarget = ExecuteEvents::GetEventHandler<IPointerClickHandler>(hit);
  // The press belongs to the down handler; without one, to the click handler.
  s.press = Ref<GameObject>(press ? press : clickTarget);
  s.drag = Ref<GameObject>(ExecuteEvents::GetEventHandler<IDragHandler>(hit));
  s.data.clickCount = 1;
  Fill(s);
  if (press) ExecuteEvents::Execute<IPointerDownHandler>(press, [&](IPointerDownHandler& h) { h.OnPointerDown(s.data); });
  Fill(s);
  if (GameObject* drag = s.drag.Get()) {
    ExecuteEvents::Execute<IInitializePotentialDragHandler>(
        drag, [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(s.data); });
  }
}

void EventSystem::PointerMove(Vector2 screen, int32_t pointerId) {
  if (!enabled) return;
  PointerState& s = StateOf(pointerId);
  s.data.delta = screen - s.data.position;
  s.data.position = screen;
  const auto hits = RaycastAll(screen);
  s.data.pointerCurrentRaycast = hits.empty() ? RaycastResult{} : hits.front();
  s.data.pointerCurrentRaycast.screenPosition = screen;
  UpdateHover(s, s.data.pointerCurrentRaycast.gameObject);
  if (!s.pressed) return;
  GameObject* drag = s.drag.Get();
  if (!drag) return;
  Fill(s);
  // Measured from the press position, not from the last move, so slow movement adds up: at a
  // threshold of 10, three moves of 4 pixels in one direction start the drag on the third, at 12.
  if (!s.data.dragging && Vector2::Distance(screen, s.data.pressPosition) >= dragThreshold) {
    s.data.dragging = true;
    ExecuteEvents::Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(s.data); });
  }
  if (!s.data.dragging) return;
  // Once a drag runs on another object, the press is over: its up comes now and no click.
  if (GameObject* press = s.press.Get(); press && press != drag) {
    Fill(s);
    ExecuteEvents::Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(s.data); });
    // With the press cleared, PointerUp sends neither a second up nor a click.
    s.press.Reset();
  }
  // When one object takes both press and drag, it stays eligible and can still be clicked at the
  // release.
  if (s.press.Get() != drag) s.data.eligibleForClick = false;
  Fill(s);
  // Read again because the begin-drag or up handler may have destroyed the drag target.
  if ((drag = s.drag.Get())) ExecuteEvents::Execute<IDragHandler>(drag, [&](IDragHandler& h) { h.OnDrag(s.data); });
}

GameObject* EventSystem::PointerUp(Vector2 screen, int32_t pointerId) {
  if (!enabled) return nullptr;
  PointerState& s = StateOf(pointerId);
  // A release without a press changes nothing, not even the stored position.
  if (!s.pressed) return nullptr;
  s.data.delta = screen - s.data.position;
  s.data.position = screen;
  const auto hits = RaycastAll(screen);
  s.data.pointerCurrentRaycast = hits.empty() ? RaycastResult{} : hits.front();
  s.data.pointerCurrentRaycast.screenPosition = screen;
  const Ref<GameObject> hit(s.data.pointerCurrentRaycast.gameObject);

  GameObject* clicked = nullptr;
  Fill(s);
  if (GameObject* press = s.press.Get()) {
    ExecuteEvents::Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(s.data); });
    Fill(s);
    // The up handler may have destroyed the object under the pointer.
    GameObject* clickTarget = ExecuteEvents::GetEventHandler<IPointerClickHandler>(hit.Get());
    press = s.press.Get();
    // The release must resolve to the same click handler as the press. Sliding between two
    // children of one button still clicks it; releasing on another button does not.
    if (press && press == clickTarget && s.data.eligibleForClick) {
      if (ExecuteEvents::Execute<IPointerClickHandler>(press, [&](IPointerClickHandler& h) { h.OnPointerClick(s.data); })) {
        clicked = press;
      }
    }
  }
  Fill(s);
  // Only a drag that passed the threshold gets an end, so it pairs with the begin-drag call.
  if (GameObject* drag = s.drag.Get(); drag && s.data.dragging) {
    ExecuteEvents::Execute<IEndDragHandler>(drag, [&](IEndDragHandler& h) { h.OnEndDrag(s.data); });
  }
  s.pressed = false;
  s.data.dragging = false;
  s.data.eligibleForClick = false;
  s.press.Reset();
  s.rawPress.Reset();
  s.drag.Reset();
  // A finger that lifts no longer hovers anything.
  UpdateHover(s, nullptr);
  return clicked;
}

void EventSystem::QueuePointer(PointerPhase phase, Vector2 screen, int32_t pointerId) {
  _queue.push_back({phase, screen, pointerId});
}

void EventSystem::ProcessQueued() {
  // The queue is moved out first, so input queued by a handler waits for the next call and cannot
  // disturb this loop. A moved-from vector has an unspecified content, hence the clear.
  auto queue = std::move(_queue);
  _queue.clear();
  for (const auto& q : queue) {
    switch (q.phase) {
      case PointerPhase::Down:
        PointerDown(q.position, q.pointerId);
        break;
      case PointerPhase::Move:
        PointerMove(q.position, q.pointerId);
        break;
      case PointerPhase::Up:
        PointerUp(q.position, q.pointerId);
        break;
    }
  }
}

GameObject* EventSystem::Tap(Vector2 screen, int32_t pointerId) {
  PointerDown(screen, pointerId);
  return PointerUp(screen, pointerId);
}

GameObject* EventSystem::Drag(Vector2 from, Vector2 to, int32_t steps, int32_t pointerId) {
  PointerDown(from, pointerId);
  // Zero or negative steps become one, which also avoids dividing by zero. Since i starts at 1,
  // the last move lands on `to`: from 0 to 100 in 5 steps gives 20, 40, 60, 80, 100.
  steps = std::max(1, steps);
  for (int32_t i = 1; i <= steps; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(steps);
    PointerMove(from + (to - from) * t, pointerId);
  }
  return PointerUp(to, pointerId);
}

GameObject* EventSystem::FindElement(std::string_view nameOrPath) {
  auto canvases = UiSystem::Current().SortedCanvases();
  for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
    Canvas* canvas = *it;
    if (!canvas->isActiveAndEnabled() || !canvas->isRootCanvas()) continue;
    GameObject* root = canvas->gameObject();
    if (root->name() == nameOrPath) return root;
    if (nameOrPath.find('/') != std::string_view::npos) {
      // A path below the canvas, or one that starts with the canvas's own name.
      std::string_view below = nameOrPath;
      // On a canvas named Menu, "Menu/Panel/Ok" becomes "Panel/Ok". The full path is tried first,
      // so a child that shares the canvas's name can still be found.
      if (below.substr(0, below.find('/')) == root->name()) below = below.substr(below.find('/') + 1);
      for (std::string_view path : {nameOrPath, below}) {
        if (Transform* t = root->transform()->Find(path); t && t->gameObject()->activeInHierarchy()) {
          return t->gameObject();
        }
      }
      // A path that fails here goes on to the next canvas, with no search by plain name.
      continue;
    }
    for (Component* c : root->ComponentsInChildren(false)) {
      // Testing for the transform considers each object once, however many components it has.
      if (dynamic_cast<Transform*>(c) && c->gameObject()->name() == nameOrPath) return c->gameObject();
    }
  }
  return nullptr;
}

// Corners 0 and 2 are opposite, so their midpoint is the centre even when the element is rotated.
// Without a rect transform the plain position is used, and null gives zero.
Vector2 EventSystem::ElementCenter(const GameObject* element) {
  auto* rt = element ? dynamic_cast<RectTransform*>(element->transform()) : nullptr;
  if (!rt) return element ? element->transform()->position() : Vector2{};
  const auto c = rt->GetWorldCorners();
  return (c[0] + c[2]) * 0.5f;
}

// The tap goes through the normal raycast, so the returned object may be an ancestor of the named
// element that handles its clicks.
GameObject* EventSystem::TapElement(std::string_view nameOrPath) {
  GameObject* element = FindElement(nameOrPath);
  if (!element) return nullptr;
  return Tap(ElementCenter(element));
}

// The old object is unmarked before the new one is marked. Selecting the same object again skips
// the unmarking but still refreshes its selectables.
void EventSystem::SetSelectedGameObject(GameObject* go) {
  GameObject* previous = _selected.Get();
  _selected = Ref<GameObject>(go);
  auto mark = [](GameObject* target, bool selected) {
    if (target == nullptr || target->IsDestroyed()) return;
    for (Selectable* selectable : target->GetComponents<Selectable>()) {
      // A disabled or inactive selectable is never marked selected, even when its object is the
      // current selection.
      selectable->_selected = selected && selectable->isActiveAndEnabled();
      selectable->RefreshState();
    }
  };
  if (previous != go) mark(previous, false);
  mark(go, true);
}

// Drops pointer states and queued input without sending up, exit or end-drag; only the selection
// change refreshes selectables.
void EventSystem::Reset() {
  _pointers.clear();
  _queue.clear();
  SetSelectedGameObject(nullptr);
}

}  // namespace engine
