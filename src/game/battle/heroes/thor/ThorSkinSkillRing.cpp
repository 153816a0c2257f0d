/*
 * Runs a pulse ring as a small state machine. Activate arms it with a position, Thor and a config;
 * Update then advances the radius each frame and hands the old and new radius to
 * ProcessRingDamage, which turns that sweep into hits. Growing and shrinking share one timer and
 * one hit set, both reset between them. Return idles the ring and releases it, while OnDespawn
 * drops its hold on Thor and the config.
 */
#include "game/battle/heroes/thor/ThorSkinSkillRing.h"

#include <algorithm>
#include <cmath>

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/time/Clock.h"
#include "game/battle/enemies/BaseEnemyController.h"
#include "game/battle/heroes/thor/ThorController.h"
#include "game/battle/heroes/thor/ThorPulseCircleConfigSO.h"

namespace game {

void ThorSkinSkillRing::Awake() {
  PooledObject<ThorSkinSkillRing>::Awake();
  // The template's own scale must be read here, before Activate sets the scale to zero; Update
  // multiplies it by the phase's progress.
  _baseScale = transform()->localScale();
}

void ThorSkinSkillRing::OnSpawn() {
  gameObject()->SetActive(true);
  _currentRadius = 0.0f;
  _phase = Phase::Idle;
  _elapsed = 0.0f;
  _hitThisPhase.Clear();
  _reusableHits.clear();
}

void ThorSkinSkillRing::OnDespawn() {
  _phase = Phase::Idle;
  _ownerThor = {};
  _config.reset();
  _hitThisPhase.Clear();
  _reusableHits.clear();
}

void ThorSkinSkillRing::Activate(engine::Vector2 position, ThorController* ownerThor,
                                 std::shared_ptr<const ThorPulseCircleConfigSO> config) {
  transform()->SetPosition(position);
  _ownerThor = engine::Ref<ThorController>(ownerThor);
  _config = std::move(config);
  _elapsed = 0.0f;
  _currentRadius = 0.0f;
  _phase = Phase::Expanding;
  _hitThisPhase.Clear();
  transform()->SetLocalScale({});
}

void ThorSkinSkillRing::Return() {
  _phase = Phase::Idle;
  ReleasePool();
}

void ThorSkinSkillRing::Update() {
  if (_phase == Phase::Idle) return;
  ThorController* owner = _ownerThor.Get();
  // Damage is calculated from the live Thor, so a ring without him or its config ends before it
  // moves.
  if (_config == nullptr || owner == nullptr || !owner->IsAlive()) {
    Return();
    return;
  }
  const float prevR = _currentRadius;
  _elapsed += engine::Time::deltaTime();
  if (_phase == Phase::Expanding) {
    // The floor keeps a zero duration from dividing by zero. With a 1 s duration and a 1.5 radius,
    // 0.4 s gives t = 0.4 and radius 0.6.
    const float t = std::clamp(_elapsed / std::max(_config->ExpandDuration(), 0.0001f), 0.0f, 1.0f);
    _currentRadius = _config->MaxRadius() * t;
    transform()->SetLocalScale(_baseScale * t);
    ProcessRingDamage(prevR, _currentRadius);
    if (t >= 1.0f) {
      _phase = Phase::Shrinking;
      _elapsed = 0.0f;
      // Clearing the set lets the shrinking edge hit the same enemies a second time.
      _hitThisPhase.Clear();
    }
  } else {
    const float t = std::clamp(_elapsed / std::max(_config->ShrinkDuration(), 0.0001f), 0.0f, 1.0f);
    _currentRadius = _config->MaxRadius() * (1.0f - t);
    transform()->SetLocalScale(_baseScale * (1.0f - t));
    ProcessRingDamage(prevR, _currentRadius);
    if (t >= 1.0f) {
      Return();
      return;
    }
  }
  if (_config->DrawDebugRing()) {
    // The damaging band's edges: the inner one yellow, the outer one red.
    const float half = _config->BandThickness() * 0.5f;
    const engine::Vector2 center = transform()->position();
    engine::PhysicsWorld::Default().DebugDrawCircle(center, std::max(_currentRadius - half, 0.001f), engine::Color::Yellow());
    engine::PhysicsWorld::Default().DebugDrawCircle(center, _currentRadius + half, engine::Color::Red());
  }
}

void ThorSkinSkillRing::ProcessRingDamage(float prevR, float curR) {
  ThorController* owner = _ownerThor.Get();
  if (owner == nullptr || _config == nullptr) return;
  const float half = _config->BandThickness() * 0.5f;
  const engine::Vector2 center = transform()->position();
  _reusableHits.clear();
  for (BaseEnemyController* enemy : _area.FindEnemies(AreaShape::Circle(center, _config->MaxRadius() + half))) {
    if (!enemy->IsAlive() || _hitThisPhase.Contains(enemy)) continue;
    const float d = (enemy->Position() - center).magnitude();
    // With radius going from 0.5 to 0.9 and an enemy at 0.7, the product is -0.2 * 0.2, so the
    // edge crossed it.
    if ((prevR - d) * (curR - d) <= 0.0f || std::fabs(curR - d) <= half) {
      _hitThisPhase.Insert(enemy);
      _reusableHits.push_back(enemy);
    }
  }
  const float share = _config->DamageMultiplier();
  for (BaseEnemyController* enemy : _reusableHits) {
    // An earlier hit in this loop may have ended this enemy or Thor, so both are checked again
    // before the raw pointers are used.
    if (!engine::IsAlive(enemy) || !enemy->IsAlive() || !_ownerThor) continue;
    const DamageResult result = owner->CalculateCurrentDamage(owner->DamageMultiplier(), 0.0f, enemy->Position());
    enemy->TakeDamage(result.finalDamage * share, owner->UnitRace(), result.isCritical, owner->UnitType(), center);
  }
}

}  // namespace game
