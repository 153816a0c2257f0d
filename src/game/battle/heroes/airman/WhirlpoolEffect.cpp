#include "game/battle/heroes/airman/WhirlpoolEffect.h"

#include <algorithm>

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/tasks/Awaitables.h"
#include "engine/time/Clock.h"
#include "engine/time/SceneTime.h"
#include "game/battle/damage/EffectManager.h"
#include "game/battle/enemies/BaseEnemyController.h"
#include "game/battle/enemies/EnemyBattleServices.h"
#include "game/battle/heroes/airman/AirManProjectile.h"
#include "game/battle/heroes/kit/HeroKnockback.h"
#include "game/battle/heroes/kit/UnitController.h"
#include "game/battle/physics/LowLevelPhysicsHelper.h"
#include "game/battle/physics/PhysicsLayerMapping.h"

namespace game {

using physics::LowLevelPhysicsHelper;
using physics::PhysicsLayerMapping;

namespace {

// The valid enemies whose shapes overlap the circle, each once, in query order.
void EnemiesInCircle(engine::Vector2 centre, float radius, std::vector<BaseEnemyController*>& out) {
  static thread_local std::vector<engine::PhysicsShape> hits;
  out.clear();
  LowLevelPhysicsHelper::OverlapCircle(engine::PhysicsWorld::Default(), centre, radius, PhysicsLayerMapping::HitEnemyFilter, hits);
  for (const engine::PhysicsShape& shape : hits) {
    BaseEnemyController* enemy = LowLevelPhysicsHelper::GetOwner<BaseEnemyController>(shape);
    if (!AirManProjectile::IsEnemyValid(enemy)) continue;
    if (std::find(out.begin(), out.end(), enemy) == out.end()) out.push_back(enemy);
  }
}

}  // namespace

// --- whirlpool ---------------------------------------------------------------------------------

void WhirlpoolEffect::Awake() {
  HeroWeapon<WhirlpoolEffect>::Awake();
  _originalScale = transform()->localScale();
}

void WhirlpoolEffect::ResetWeapon() {
  gameObject()->SetActive(true);
  _isInitialized = false;
  _tickCount = 0;
  _enemiesSnapshot.clear();
  transform()->SetLocalScale(_originalScale);
}

void WhirlpoolEffect::OnEndUse() {
  _isInitialized = false;
  _enemiesSnapshot.clear();
  transform()->SetLocalScale(_originalScale);
}

void WhirlpoolEffect::Initialize(const WhirlpoolSettings& settings) {
  _settings = settings;
  _startTime = _lastDamageTime = engine::SceneTime::time();
  _isInitialized = true;
  _tickCount = 0;
  transform()->SetLocalScale(_originalScale * settings.rangeMultiplier);
}

void WhirlpoolEffect::CollectEnemies() { EnemiesInCircle(transform()->position(), Radius(), _enemiesSnapshot); }

void WhirlpoolEffect::TickWeapon() {
  if (!_isInitialized) return;
  const float now = engine::SceneTime::time();
  if (now - _startTime >= _settings.duration) {
    EndUse();
    return;
  }
  const engine::Vector2 centre = transform()->position();
  CollectEnemies();
  for (BaseEnemyController* enemy : _enemiesSnapshot) HeroKnockback::PullToward(*enemy, centre, _settings.tractionForce);
  if (now - _lastDamageTime < _settings.damageInterval) return;
  _lastDamageTime = now;
  ++_tickCount;
  CollectEnemies();
  for (BaseEnemyController* enemy : _enemiesSnapshot) {
    if (!AirManProjectile::IsEnemyValid(enemy)) continue;
    const bool critical = UnitController::CalculateCriticalHitStatic(_settings.unitType, false);
    enemy->TakeDamage(_settings.damage, _settings.unitRace, critical, _settings.unitType, centre);
  }
}

// --- black hole --------------------------------------------------------------------------------

void BlackHoleEffect::Awake() {
  HeroWeapon<BlackHoleEffect>::Awake();
  _originalScale = transform()->localScale();
}

void BlackHoleEffect::ResetWeapon() {
  gameObject()->SetActive(true);
  _isInitialized = false;
  _hasExploded = false;
  _currentPullCount = 0;
  _enemiesSnapshot.clear();
  transform()->SetLocalScale(_originalScale);
}

void BlackHoleEffect::OnEndUse() {
  _isInitialized = false;
  _hasExploded = false;
  _currentPullCount = 0;
  _enemiesSnapshot.clear();
  transform()->SetLocalScale(_originalScale);
}

void BlackHoleEffect::Initialize(const BlackHoleSettings& settings) {
  _settings = settings;
  _startTime = engine::SceneTime::time();
  _lastPullTime = _startTime - settings.pullInterval;
  _currentPullCount = 0;
  _isInitialized = true;
  _hasExploded = false;
  transform()->SetLocalScale(_originalScale * (settings.radius * 0.5f));
}

void BlackHoleEffect::CollectEnemies() { EnemiesInCircle(transform()->position(), _settings.radius, _enemiesSnapshot); }

void BlackHoleEffect::TickWeapon() {
  if (!_isInitialized || _hasExploded) return;
  const float now = engine::SceneTime::time();
  // A little slack keeps a 0.25 s interval on 0.25 s even when the frame times do not sum exactly.
  if (now - _lastPullTime < _settings.pullInterval - 1e-4f) return;
  const engine::Vector2 centre = transform()->position();
  CollectEnemies();
  for (BaseEnemyController* enemy : _enemiesSnapshot) HeroKnockback::PullToward(*enemy, centre, _settings.pullForce);
  ++_currentPullCount;
  _lastPullTime = now;
  if (_currentPullCount >= _settings.pullCount) Explode();
}

void BlackHoleEffect::Explode() {
  if (_hasExploded) return;
  _hasExploded = true;
  const engine::Vector2 centre = transform()->position();
  CollectEnemies();
  for (BaseEnemyController* enemy : _enemiesSnapshot) {
    if (!AirManProjectile::IsEnemyValid(enemy)) continue;
    const bool critical = UnitController::CalculateCriticalHitStatic(_settings.unitType, false);
    enemy->TakeDamage(_settings.damage, _settings.unitRace, critical, _settings.unitType, centre);
  }
  if (auto* effects = FindBattleService<EffectManager>()) {
    effects->PlayEffectAsync(EEffectType::VFX_AirMan_BlackHole_Explosion, engine::Vector3(centre)).Forget();
  }
  ReturnLaterAsync(UseNumber()).Forget();
}

engine::Task<> BlackHoleEffect::ReturnLaterAsync(int32_t useNumber) {
  const engine::CancellationToken token = engine::GetCancellationTokenOnDestroy(this);
  if (co_await engine::SuppressCancellationThrow(engine::Delay(RETURN_DELAY_MS, engine::DelayType::Scaled, token))) co_return;
  EndUse(useNumber);
}

}  // namespace game
