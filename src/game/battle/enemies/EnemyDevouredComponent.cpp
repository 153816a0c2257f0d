/*
 * Drives a swallowed enemy through states held in two flags: devoured and hidden, devoured and
 * flying, or free. BeginDevour enters the first, UpdateComponent watches the timer and moves the
 * flight, and EndDevour either frees the enemy at once or starts the flight that Land completes.
 * Initialisation and cleanup go through RestoreWhole, so a pooled enemy does not carry these flags
 * into its next life.
 */
#include "game/battle/enemies/EnemyDevouredComponent.h"

#include <algorithm>

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/render/Renderer.h"
#include "engine/time/Clock.h"
#include "engine/time/SceneTime.h"
#include "game/battle/enemies/BaseEnemyController.h"
#include "game/battle/enemies/DetectionManager.h"
#include "game/battle/enemies/EnemyBattleServices.h"

namespace game {

// A reused enemy that left the field while swallowed comes back whole.
void EnemyDevouredComponent::OnInitialize() {
  // Runs before the list is rebuilt, so it shows the renderers that were gathered, and hidden, in
  // the previous life.
  if (_isDevoured || _isSpitFlying) RestoreWhole();
  _spriteRenderers.clear();
  for (engine::SpriteRenderer* sprite : gameObject()->GetComponentsInChildren<engine::SpriteRenderer>(true))
    _spriteRenderers.emplace_back(sprite);
}

void EnemyDevouredComponent::OnCleanup() { RestoreWhole(); }

void EnemyDevouredComponent::RestoreWhole() {
  BaseEnemyController* enemy = Enemy();
  if ((_isDevoured || _isSpitFlying) && enemy != nullptr) enemy->SetDevouredFlag(false);
  SetSpritesVisible(true);
  SetCollidersEnabled(true);
  _isDevoured = false;
  _isSpitFlying = false;
  ClearSpitter();
  _endTime = _flightStartTime = _flightDuration = 0.0f;
  _flightStartPos = _flightEndPos = {};
}

void EnemyDevouredComponent::BeginDevour(float duration, engine::Transform* spitter, engine::Vector2 spitOffset) {
  // _isDevoured stays true until the landing, so a second devour during the hiding or the flight
  // changes neither the timer nor the spitter.
  if (_isDevoured || Enemy() == nullptr) return;
  SetDevoured(true);
  _endTime = engine::SceneTime::time() + std::max(duration, 0.0f);
  _spitterTransform = engine::Ref<engine::Transform>(spitter);
  _spitOffset = spitOffset;
  SetSpritesVisible(false);
  SetCollidersEnabled(false);
  SetDetectionRegistered(false);
}

void EnemyDevouredComponent::EndDevour(float flightDuration) {
  if (!_isDevoured) return;
  engine::Transform* spitter = _spitterTransform.Get();
  if (flightDuration <= 0.0f || spitter == nullptr) {
    // Moved before the collider and detection return, so both come back at the release point and
    // not where the enemy was swallowed.
    if (spitter != nullptr) transform()->SetPosition(spitter->position() + _spitOffset);
    SetSpritesVisible(true);
    SetCollidersEnabled(true);
    SetDetectionRegistered(true);
    SetDevoured(false);
    ClearSpitter();
    return;
  }
  _flightStartPos = transform()->position();
  // The landing point is fixed at launch; a spitter that moves or disappears during the flight
  // does not change it.
  _flightEndPos = spitter->position() + _spitOffset;
  _flightStartTime = engine::SceneTime::time();
  _flightDuration = flightDuration;
  _isSpitFlying = true;
  SetSpritesVisible(true);
}

void EnemyDevouredComponent::UpdateComponent() {
  if (!_isInitialized || !_isEnabled || (!_isDevoured && !_isSpitFlying)) return;
  BaseEnemyController* enemy = Enemy();
  // Only the flags and the spitter are dropped for a dead enemy; its sprites and collider stay as
  // they are until RestoreWhole runs.
  if (enemy == nullptr || !enemy->IsAlive()) {
    if (enemy != nullptr) enemy->SetDevouredFlag(false);
    _isDevoured = false;
    _isSpitFlying = false;
    ClearSpitter();
    return;
  }
  const float now = engine::SceneTime::time();
  if (_isSpitFlying) {
    const float t = _flightDuration > 0.0f ? (now - _flightStartTime) / _flightDuration : 1.0f;
    if (t >= 1.0f) {
      transform()->SetPosition(_flightEndPos);
      Land();
    } else {
      const float clamped = std::clamp(t, 0.0f, 1.0f);
      // Fast start, soft landing: with a 0.5 s flight, 0.25 s in, t is 0.5 and the enemy has
      // covered 1 - 0.5 * 0.5 = 0.75 of the way.
      const float eased = 1.0f - (1.0f - clamped) * (1.0f - clamped);
      transform()->SetPosition(_flightStartPos + (_flightEndPos - _flightStartPos) * eased);
    }
  }
  // A flight in progress outlasts the timer, and a landing just above has already cleared
  // _isDevoured, so the enemy is not released twice.
  if (_isDevoured && !_isSpitFlying && now >= _endTime) EndDevour(0.0f);
}

void EnemyDevouredComponent::Land() {
  _isSpitFlying = false;
  SetCollidersEnabled(true);
  SetDetectionRegistered(true);
  SetDevoured(false);
  ClearSpitter();
}

void EnemyDevouredComponent::SetSpritesVisible(bool visible) {
  for (const auto& sprite : _spriteRenderers)
    if (engine::SpriteRenderer* renderer = sprite.Get()) renderer->SetEnabled(visible);
  if (BaseEnemyController* enemy = Enemy()) enemy->SetVisualsHiddenFlag(!visible);
}

// The enemy's body is its one kinematic circle.
void EnemyDevouredComponent::SetCollidersEnabled(bool enabled) {
  if (BaseEnemyController* enemy = Enemy()) enemy->SetColliderEnabled(enabled);
}

void EnemyDevouredComponent::SetDetectionRegistered(bool registered) {
  DetectionManager* detection = FindBattleService<DetectionManager>();
  BaseEnemyController* enemy = Enemy();
  if (detection == nullptr || enemy == nullptr) return;
  if (registered) {
    detection->RegisterEnemy(enemy);
  } else {
    detection->UnregisterEnemy(enemy);
  }
}

void EnemyDevouredComponent::SetDevoured(bool devoured) {
  _isDevoured = devoured;
  if (BaseEnemyController* enemy = Enemy()) enemy->SetDevouredFlag(devoured);
}

void EnemyDevouredComponent::ClearSpitter() {
  _spitterTransform = {};
  _spitOffset = {};
}

}  // namespace game
