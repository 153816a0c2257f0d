/*
 * Times the release of a pooled visual: a fade request detaches it and stamps the start, then
 * Update returns it to the pool once the duration has run out.
 */
#include "game/battle/heroes/templer/ProjectileEffectController.h"

#include "engine/object/Transform.h"
#include "engine/time/Clock.h"
#include "engine/time/SceneTime.h"

namespace game {

void ProjectileEffectController::Initialize(EProjectileEffectType effectType) {
  _effectType = effectType;
  _isFadingOut = false;
  _isFollowingProjectile = true;
}

void ProjectileEffectController::StartFadeOut(float duration) {
  if (_isFadingOut) return;
  _fadeOutDuration = duration;
  _fadeStartTime = engine::SceneTime::time();
  _isFadingOut = true;
  _isFollowingProjectile = false;
  // Detached so that the storm's later movement or return to its pool no longer carries the visual
  // along.
  transform()->SetParent(nullptr, true);
}

void ProjectileEffectController::FinishFadeOut() {
  _isFadingOut = false;
  ReleasePool();
}

void ProjectileEffectController::Update() {
  if (!_isFadingOut) return;
  const float elapsed = engine::SceneTime::time() - _fadeStartTime;
  if (_fadeOutDuration <= 0.0f || elapsed / _fadeOutDuration >= 1.0f) FinishFadeOut();
}

}  // namespace game
