/*
 * Runs one blast per spawn: Initialize sets damage, radius and size, OnSpawn rearms the object,
 * the next Update deals the hit and starts PlayAndReturnAsync, which animates the circle and
 * releases it. The spawn number ties a running animation to the spawn that started it, so one left
 * over from an earlier use stops instead of releasing the object again. Initialize has to run
 * before the first Update of a spawn, or the blast uses the values it held before.
 */
#include "game/battle/heroes/drfrost/DisruptExplosionController.h"

#include <vector>

#include "engine/assets/AssetDatabase.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/tasks/Awaitables.h"
#include "engine/time/Clock.h"
#include "game/battle/enemies/BaseEnemyController.h"
#include "game/battle/physics/LowLevelPhysicsHelper.h"
#include "game/battle/physics/PhysicsLayerMapping.h"

namespace game {

namespace {

constexpr engine::Color kDisruptExplosionColor{1.0f, 0.8f, 0.0f, 0.7f};
constexpr int32_t kDisruptExplosionSortingOrder = 5;

}  // namespace

void DisruptExplosionController::Awake() {
  PooledObject<DisruptExplosionController>::Awake();
  auto* sprite = GetComponent<engine::SpriteRenderer>();
  if (sprite == nullptr) sprite = gameObject()->AddComponent<engine::SpriteRenderer>();
  // Without the sprite the colour and sorting order stay unset, but the renderer is still stored
  // for the later fade.
  if (auto loaded = engine::AssetDatabase::Default().Load<engine::Sprite>("Sprites/TempCircle")) {
    sprite->SetSprite(loaded);
    sprite->SetColor(kDisruptExplosionColor);
    sprite->SetSortingOrder(kDisruptExplosionSortingOrder);
  }
  _spriteRenderer = engine::Ref<engine::SpriteRenderer>(sprite);
  _explosionParticles = engine::Ref<engine::ParticleSystem>(gameObject()->GetComponentInChildren<engine::ParticleSystem>());
}

void DisruptExplosionController::Initialize(float damage, float radius, EUnitRaceType unitRace, const DamageResult& damageResult) {
  _damage = damage;
  _explosionRadius = _radius = radius;
  _unitRace = unitRace;
  _storedDamageResult = damageResult;
  _hasExploded = false;
  // Setting the scale here also undoes the growth left by the previous animation; OnSpawn restores
  // only the colour.
  transform()->SetLocalScale({radius, radius});
}

void DisruptExplosionController::OnSpawn() {
  // Raising the number makes an animation from an earlier spawn notice that it is out of date.
  ++_spawnNumber;
  gameObject()->SetActive(true);
  _hasExploded = false;
  if (engine::SpriteRenderer* sprite = _spriteRenderer.Get()) sprite->SetColor(kDisruptExplosionColor);
}

void DisruptExplosionController::OnDespawn() {
  gameObject()->SetActive(false);
  _hasExploded = false;
}

void DisruptExplosionController::Update() {
  if (_hasExploded) return;
  // Set before the damage, so later frames of the same spawn do nothing here.
  _hasExploded = true;
  ++_explosionCount;
  ApplyDamage();
  PlayAndReturnAsync(_spawnNumber).Forget();
}

void DisruptExplosionController::ApplyDamage() {
  std::vector<engine::PhysicsShape> hits;
  physics::LowLevelPhysicsHelper::OverlapCircle(engine::PhysicsWorld::Default(), transform()->position(), _explosionRadius,
                                                physics::PhysicsLayerMapping::HitEnemyFilter, hits);
  const bool useResult = _storedDamageResult.calculationData.baseAttackPower > 0.0f;
  const float damage = useResult ? _storedDamageResult.finalDamage : _damage;
  // The critical flag counts only together with the stored result, so the plain damage is never
  // marked critical.
  const bool critical = useResult && _storedDamageResult.isCritical;
  const engine::Vector2 centre = transform()->position();
  for (const engine::PhysicsShape& shape : hits) {
    BaseEnemyController* enemy = physics::LowLevelPhysicsHelper::GetOwner<BaseEnemyController>(shape);
    // Checked for each shape, because an earlier shape of the same enemy may already have killed
    // it.
    if (!engine::IsAlive(enemy) || !enemy->IsAlive()) continue;
    enemy->TakeDamage(damage, _unitRace, critical, EUnitType::Dragoon, {});
    const engine::Vector2 away = enemy->Position() - centre;
    const float distance = away.magnitude();
    // An offset of (3, 4) has length 5 and becomes the direction (0.6, 0.8). An enemy on the
    // centre gets a zero direction, which avoids dividing by zero.
    enemy->ApplyKnockback(distance < 0.00001f ? engine::Vector2{} : away * (1.0f / distance), KnockbackForce);
  }
}

engine::Task<> DisruptExplosionController::PlayAndReturnAsync(int32_t spawnNumber) {
  if (engine::ParticleSystem* particles = _explosionParticles.Get()) particles->Play();
  const engine::CancellationToken token = engine::GetCancellationTokenOnDestroy(this);
  engine::SpriteRenderer* sprite = _spriteRenderer.Get();
  const float startScale = transform()->localScale().x;
  const engine::Color startColor = sprite != nullptr ? sprite->color() : kDisruptExplosionColor;
  float elapsed = 0.0f;
  while (elapsed < _explosionDuration) {
    if (co_await engine::SuppressCancellationThrow(engine::NextFrame(token))) co_return;
    if (spawnNumber != _spawnNumber) co_return;
    // Unscaled time keeps the animation running at its normal pace when game time is slowed or
    // stopped.
    elapsed += engine::Time::unscaledDeltaTime();
    // With the default 0.5 s, 0.25 s gives t = 0.5: the scale is 1.25 times its start and an alpha
    // of 0.7 has dropped to 0.35.
    const float t = std::min(1.0f, elapsed / _explosionDuration);
    // The look grows and fades only where it is drawn.
    if (engine::SpriteRenderer* drawn = _spriteRenderer.Get()) {
      const float scale = startScale * (1.0f + 0.5f * t);
      transform()->SetLocalScale({scale, scale});
      engine::Color c = startColor;
      c.a = startColor.a * (1.0f - t);
      drawn->SetColor(c);
    }
  }
  if (spawnNumber == _spawnNumber) ReleasePool();
}

}  // namespace game
