#pragma once
// The battle's effects (a scene component). So far only the effect quality: read from the local
// store's "EffectQuality" (2, high, when absent) when the manager initialises; SetEffectQuality
// changes it for later plays without storing it.

#include "engine/tasks/Task.h"
#include "game/battle/EEffectQuality.h"
#include "game/core/managers/BaseManager.h"

namespace game {

class EffectManager : public BaseManager {
 public:
  static constexpr const char* EFFECT_QUALITY_KEY = "EffectQuality";

  engine::Task<> InitializeAsync() override;

  virtual void SetEffectQuality(EEffectQuality quality) { _effectQuality = quality; }
  EEffectQuality GetEffectQuality() const { return _effectQuality; }

 protected:
  EEffectQuality _effectQuality = EEffectQuality::High;
};

}  // namespace game
