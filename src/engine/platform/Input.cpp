/*
 * Collects input events in a per-runtime queue and turns them into one stable picture per frame.
 * The Queue methods only append or count; BeginFrame, hooked in by Attach, ages the last frame's
 * touches, clears the button edges, then applies the queue in arrival order. The getters read the
 * result, so their answers stay the same between two BeginFrame calls unless one of the resets
 * runs.
 */
#include "engine/platform/Input.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/ui/RuntimeLocal.h"

namespace engine {
namespace {

detail::InputState& InputsOf() { return RuntimeLocal<detail::InputState>::Get(); }

bool ValidButton(int32_t b) { return b >= 0 && b < 3; }

}  // namespace

namespace detail {

void InputState::Attach(Engine& engine) {
  // Before the UI's own input processing, so both see the same frame.
  engine.AddFrameHook(FramePhase::PlatformEvents, [this] { BeginFrame(); }, -100);
}

void InputState::BeginFrame() {
  // An ended or canceled touch goes here, one frame after it was reported, so readers had a whole
  // frame to see it.
  std::erase_if(touches, [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; });
  for (Touch& t : touches) {
    t.phase = TouchPhase::Stationary;
    t.deltaPosition = {};
  }
  std::fill(std::begin(pressed), std::end(pressed), false);
  std::fill(std::begin(released), std::end(released), false);

  std::vector<Event> later;
  std::vector<int32_t> begunNow;
  for (const Event& e : queue) {
    if (e.kind == Event::Kind::Move) {
      mouse = e.position;
    } else if (e.kind == Event::Kind::Button) {
      mouse = e.position;
      // Both edges can be set in one frame: a press and a release queued together leave pressed
      // and released true and held false.
      held[e.id] = e.down;
      (e.down ? pressed : released)[e.id] = true;
    } else {
      // Example: Began, Moved and Ended of finger 4 queued together give Began now, while the
      // other two wait in their order. The next frame applies both and the touch reads Ended.
      const bool waits = std::find(begunNow.begin(), begunNow.end(), e.id) != begunNow.end() ||
                         std::any_of(later.begin(), later.end(), [&](const Event& l) { return l.id == e.id; });
      if (waits) {
        later.push_back(e);
        continue;
      }
      auto it = std::find_if(touches.begin(), touches.end(), [&](const Touch& t) { return t.fingerId == e.id; });
      if (e.phase == TouchPhase::Began) {
        if (it == touches.end()) it = touches.insert(touches.end(), Touch{e.id, e.position, {}, TouchPhase::Began});
        *it = Touch{e.id, e.position, {}, TouchPhase::Began};
        begunNow.push_back(e.id);
      } else if (it != touches.end()) {
        // Adds up over several moves in a frame: from x 10 to 14 and then 20 gives a delta of 10.
        it->deltaPosition += e.position - it->position;
        it->position = e.position;
        it->phase = e.phase == TouchPhase::Moved && it->phase == TouchPhase::Began ? TouchPhase::Began : e.phase;
      }
    }
  }
  queue = std::move(later);
  typedNow = std::move(typingQueue);
  typingQueue.clear();
  // Several key downs in one frame collapse into a single true.
  keyDownNow = keyDownsQueued > 0;
  keyDownsQueued = 0;
  // Ordered by finger id, so an index does not depend on arrival order.
  std::stable_sort(touches.begin(), touches.end(), [](const Touch& a, const Touch& b) { return a.fingerId < b.fingerId; });
}

}  // namespace detail

int32_t Input::touchCount() { return static_cast<int32_t>(InputsOf().touches.size()); }

Touch Input::GetTouch(int32_t index) {
  const auto& t = InputsOf().touches;
  return index >= 0 && index < static_cast<int32_t>(t.size()) ? t[static_cast<size_t>(index)] : Touch{};
}

const std::vector<Touch>& Input::touches() { return InputsOf().touches; }

bool Input::GetMouseButton(int32_t button) { return ValidButton(button) && InputsOf().held[button]; }
bool Input::GetMouseButtonDown(int32_t button) { return ValidButton(button) && InputsOf().pressed[button]; }
bool Input::GetMouseButtonUp(int32_t button) { return ValidButton(button) && InputsOf().released[button]; }
Vector2 Input::mousePosition() { return InputsOf().mouse; }
const std::vector<TypingEvent>& Input::typing() { return InputsOf().typedNow; }
void Input::QueueTextInput(std::string utf8) {
  if (!utf8.empty()) InputsOf().typingQueue.push_back(TypingEvent{std::move(utf8), false, EditKey::Backspace});
}
void Input::QueueEditKey(EditKey key) { InputsOf().typingQueue.push_back(TypingEvent{{}, true, key}); }
bool Input::anyKeyDown() { return InputsOf().keyDownNow; }
void Input::QueueKeyDown() { ++InputsOf().keyDownsQueued; }

void Input::QueueTouch(int32_t fingerId, TouchPhase phase, Vector2 position) {
  if (phase == TouchPhase::Stationary) return;
  InputsOf().queue.push_back({detail::InputState::Event::Kind::Touch, fingerId, phase, false, position});
}

void Input::QueueMouseButton(int32_t button, bool down, Vector2 position) {
  // BeginFrame indexes its three-element arrays with this id unchecked, so a bad button must be
  // dropped here.
  if (!ValidButton(button)) return;
  InputsOf().queue.push_back({detail::InputState::Event::Kind::Button, button, TouchPhase::Began, down, position});
}

void Input::QueueMouseMove(Vector2 position) {
  InputsOf().queue.push_back({detail::InputState::Event::Kind::Move, 0, TouchPhase::Moved, false, position});
}

void Input::Reset() {
  auto& s = InputsOf();
  // Assigned in place because the hook from Attach holds this object's address.
  s = detail::InputState{};
}

void Input::ResetTouches() {
  auto& s = InputsOf();
  s.touches.clear();
  std::erase_if(s.queue, [](const detail::InputState::Event& e) { return e.kind == detail::InputState::Event::Kind::Touch; });
}

}  // namespace engine
