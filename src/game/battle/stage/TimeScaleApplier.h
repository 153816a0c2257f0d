#pragma once
// Holds the engine's time scale at a target while enabled (a scene component that survives scene
// loads). With guardExternalChanges it puts the target back on the next frame after anyone else
// changes the scale; on disabling it restores the scale it found, unless removed with
// RemoveKeepCurrent. Nothing in the game places one; a scene may carry it.

#include "engine/object/Component.h"

namespace pellum {
class ITickService;
}

namespace game {

class TimeScaleApplier : public engine::Component {
 public:
  float target = 1.0f;
  bool guardExternalChanges = true;

  // Stores the guard and the target (raised to 0 when negative) and applies it at once.
  void Configure(float newTarget, bool guard);
  void ApplyNow();
  // Destroys the object; the time scale found at enabling comes back.
  void RemoveAndRestore();
  // Destroys the object; the current time scale stays.
  void RemoveKeepCurrent();
  void Tick(float deltaTime);

  static bool Approximately(float a, float b);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  pellum::ITickService* _tickService = nullptr;
  float _prevScale = 1.0f;
  bool _restoreOnDisable = false;
};

}  // namespace game
