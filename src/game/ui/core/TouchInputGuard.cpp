/*
 * Keeps the UI working when the input system trips over touch data that is gone, along two
 * separate paths. Module steps run through an exception filter, so a matching failure ends that
 * step alone. Log entries, resume and regained focus all lead to ResetTouchState, which restarts
 * touch support. The static slot decides which handler owns the log listener, registered in Awake
 * and removed in OnDestroy.
 */
#include "game/ui/core/TouchInputGuard.h"

#include "engine/core/Engine.h"
#include "engine/object/GameObject.h"
#include "engine/platform/TouchInput.h"

namespace game {

namespace {

TouchErrorHandler*& InstanceSlot() {
  static TouchErrorHandler* instance = nullptr;
  return instance;
}

}  // namespace

// The search is case-sensitive and one of the two words is enough: "Touch 3 is gone" is swallowed,
// "touch 3 is gone" is rethrown. Other exception types are not caught here.
void SafeUIInputModule::RunGuarded(const std::function<void()>& step) {
  try {
    step();
  } catch (const engine::InvalidOperationError& e) {
    const std::string_view message = e.what();
    if (message.find("deallocated") == std::string_view::npos && message.find("Touch") == std::string_view::npos) throw;
  }
}

void SafeUIInputModule::Process() {
  RunGuarded([this] { engine::InputSystemUIInputModule::Process(); });
}

void SafeUIInputModule::OnDisable() {
  RunGuarded([this] { engine::InputSystemUIInputModule::OnDisable(); });
}

TouchErrorHandler* TouchErrorHandler::Instance() { return InstanceSlot(); }

void TouchErrorHandler::Awake() {
  if (InstanceSlot() != nullptr && InstanceSlot() != this) {
    _isDuplicate = true;
    engine::Object::Destroy(gameObject());
    return;
  }
  InstanceSlot() = this;
  engine::Ref<TouchErrorHandler> self(this);
  // Only the main thread's entries: the handler touches the input state.
  _listener = engine::Log::AddListener([self](engine::LogLevel level, std::string_view message) {
    engine::Engine* runtime = engine::Engine::Current();
    if (runtime == nullptr || !runtime->IsMainThread()) return;
    if (TouchErrorHandler* handler = self.Get()) handler->HandleLogMessage(message, {}, level);
  });
}

void TouchErrorHandler::OnDestroy() {
  // A duplicate registered no listener and does not own the slot, so its destruction must leave
  // the live instance's both in place.
  if (_isDuplicate || InstanceSlot() != this) return;
  engine::Log::RemoveListener(_listener);
  InstanceSlot() = nullptr;
}

void TouchErrorHandler::OnApplicationPause(bool paused) {
  if (!paused) ResetTouchState();
}

void TouchErrorHandler::OnApplicationFocus(bool hasFocus) {
  if (hasFocus) ResetTouchState();
}

void TouchErrorHandler::HandleLogMessage(std::string_view text, std::string_view, engine::LogLevel type) {
  if (type != engine::LogLevel::Error && type != engine::LogLevel::Exception) return;
  if (text.find("deallocated") != std::string_view::npos && text.find("Touch") != std::string_view::npos) ResetTouchState();
}

void TouchErrorHandler::ResetTouchState() {
  // An error logged during the reset can come back here through the listener; the flag makes that
  // nested call return.
  if (_isResettingTouch) return;
  _isResettingTouch = true;
  try {
    if (engine::EnhancedTouchSupport::enabled()) {
      // Cycled only when already enabled, so a reset does not switch enhanced touch on by itself.
      engine::EnhancedTouchSupport::Disable();
      engine::EnhancedTouchSupport::Enable();
    }
    if (engine::Touchscreen::HasCurrent()) engine::Touchscreen::ResetCurrentState();
  } catch (...) {
  }
  _isResettingTouch = false;
}

}  // namespace game
