/*
 * Holds the game's time scale at a target while the component is enabled, and puts the earlier
 * scale back on disable unless told to keep the current one. With the guard on, each tick
 * reapplies a target that something else has changed.
 */
#include "game/battle/stage/TimeScaleApplier.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/object/GameObject.h"
#include "engine/object/Object.h"
#include "engine/time/Clock.h"
#include "pellum/services/ITickService.h"
#include "pellum/services/Installer.h"

namespace game {

bool TimeScaleApplier::Approximately(float a, float b) {
  // The small floor matters at zero: for 0 and 0 the relative bound is 0, and the strict
  // comparison would call them different.
  const float bound = std::max(0.000001f * std::max(std::fabs(a), std::fabs(b)),
                               std::numeric_limits<float>::denorm_min() * 8.0f);
  return std::fabs(a - b) < bound;
}

void TimeScaleApplier::OnEnable() {
  // Read before the target is set, or the restore would bring back the target itself.
  _prevScale = engine::Time::timeScale();
  _restoreOnDisable = true;
  engine::Time::SetTimeScale(target);
  engine::Object::DontDestroyOnLoad(gameObject());
  _tickService = pellum::MainInstaller::TryResolve<pellum::ITickService>();
  if (_tickService != nullptr) _tickService->SubscribeOnUpdate(this, &TimeScaleApplier::Tick);
}

void TimeScaleApplier::OnDisable() {
  if (_tickService != nullptr) {
    _tickService->UnsubscribeOnUpdate(this, &TimeScaleApplier::Tick);
    _tickService = nullptr;
  }
  if (_restoreOnDisable) engine::Time::SetTimeScale(_prevScale);
}

void TimeScaleApplier::Tick(float deltaTime) {
  (void)deltaTime;
  if (guardExternalChanges && !Approximately(engine::Time::timeScale(), target)) engine::Time::SetTimeScale(target);
}

void TimeScaleApplier::Configure(float newTarget, bool guard) {
  guardExternalChanges = guard;
  // Negative targets become 0, which stops scaled time.
  target = std::max(newTarget, 0.0f);
  ApplyNow();
}

void TimeScaleApplier::ApplyNow() { engine::Time::SetTimeScale(target); }

void TimeScaleApplier::RemoveAndRestore() {
  _restoreOnDisable = true;
  engine::Object::Destroy(gameObject());
}

void TimeScaleApplier::RemoveKeepCurrent() {
  // Must be set before Destroy, since OnDisable reads it.
  _restoreOnDisable = false;
  engine::Object::Destroy(gameObject());
}

}  // namespace game
