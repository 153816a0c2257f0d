#pragma once
// Guards against the input system's failures on touch data that is gone. SafeUIInputModule is
// the scenes' UI input module: an invalid-operation error whose message speaks of "deallocated"
// or "Touch" is swallowed and the frame's event processing ends there; anything else passes on.
// TouchErrorHandler (one live instance; a later copy removes itself) resets the touch input when
// an error or exception entry of the log speaks of both, and when the game comes back to the
// foreground. Both are placed in the scenes; no code creates them.

#include <functional>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/ui/InputModule.h"

namespace game {

class SafeUIInputModule : public engine::InputSystemUIInputModule {
 public:
  void Process() override;
  // Runs one step of the module, swallowing the touch-data failures.
  static void RunGuarded(const std::function<void()>& step);

 protected:
  void OnDisable() override;
};

class TouchErrorHandler : public engine::Component {
 public:
  static TouchErrorHandler* Instance();
  void HandleLogMessage(std::string_view text, std::string_view stackTrace, engine::LogLevel type);
  void ResetTouchState();

 protected:
  void Awake() override;
  void OnDestroy() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationFocus(bool hasFocus) override;

 private:
  bool _isResettingTouch = false;
  bool _isDuplicate = false;
  engine::Log::ListenerId _listener = 0;
};

}  // namespace game
