#pragma once
// The visual riding on a phantom or mini storm (pooled). It follows its storm as a child until a
// hit swaps it: then it is detached where it is, fades for its duration (the template's visual
// does the fading; the code times the release) and goes back to its pool. A second fade request
// keeps the first one's timing.

#include <cstdint>

#include "game/core/pools/PooledObject.h"

namespace game {

enum class EProjectileEffectType : int32_t { Normal = 0, Phantom = 1, MiniStorm = 2 };

class ProjectileEffectController : public PooledObject<ProjectileEffectController> {
 public:
  static constexpr float DEFAULT_FADE_OUT = 0.3f;

  void Initialize(EProjectileEffectType effectType);
  void StartFadeOut(float duration);
  void FinishFadeOut();

  EProjectileEffectType EffectType() const { return _effectType; }
  bool IsFadingOut() const { return _isFadingOut; }
  bool IsFollowingProjectile() const { return _isFollowingProjectile; }
  float FadeStartTime() const { return _fadeStartTime; }

  float _fadeOutDuration = DEFAULT_FADE_OUT;

 protected:
  void Update() override;
  void OnSpawn() override {}
  void OnDespawn() override {}

 private:
  EProjectileEffectType _effectType = EProjectileEffectType::Normal;
  bool _isFadingOut = false;
  bool _isFollowingProjectile = true;
  float _fadeStartTime = 0.0f;
};

}  // namespace game
