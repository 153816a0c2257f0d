// The Dragoon's penetrating lasers: every few main-laser hits a volley of straight shots from the
// start point to the wall, aimed at the enemies nearest the start (the main target excepted) and,
// past them, fanned out around the main target's direction.

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Vector3.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/battle/enemies/BaseEnemyController.h"
#include "game/battle/enemies/EnemyBattleServices.h"
#include "game/battle/enemies/EnemyManager.h"
#include "game/battle/heroes/dragoon/DragoonController.h"
#include "game/battle/heroes/dragoon/DragoonPenetratingLaserConfigSO.h"
#include "game/battle/heroes/dragoon/PenetratingLaserController.h"
#include "game/battle/heroes/kit/HeroPools.h"
#include "game/battle/physics/LowLevelPhysicsHelper.h"
#include "game/battle/physics/PhysicsLayerMapping.h"
#include "game/core/util/RLog.h"

namespace game {

namespace {

// Compared with squared lengths, so 0.0001 stands for a distance of 0.01; any closer and there is
// no usable direction to normalise.
constexpr float kPenetratingMinSqrDistance = 0.0001f;
constexpr float kPenetratingDegToRad = 3.14159265358979f / 180.0f;

// The engine check runs first, so the enemy's own IsAlive is called only on an object that has
// passed it.
bool PenetratingAimAlive(const BaseEnemyController* enemy) { return engine::IsAlive(enemy) && enemy->IsAlive(); }

// Positive degrees turn counter-clockwise with x right and y up, and z is kept: (0, 1, 0) turned
// by 15 becomes about (-0.26, 0.97, 0).
engine::Vector3 PenetratingRotateZ(engine::Vector3 v, float degrees) {
  const float r = degrees * kPenetratingDegToRad;
  const float c = std::cos(r);
  const float s = std::sin(r);
  return {v.x * c - v.y * s, v.x * s + v.y * c, v.z};
}

}  // namespace

bool DragoonController::HasPenetratingLaserSkill() const { return _hasPenetratingLaserSkill; }

// Even indices give a positive angle and odd ones a negative, one step wider per pair: with a step
// of 15, indices 0 to 3 give 15, -15, 30, -30. The centre direction itself is not in the fan.
float DragoonController::PenetratingFallbackAngle(int32_t fallbackIndex, float step) {
  const float sign = fallbackIndex % 2 == 0 ? 1.0f : -1.0f;
  return step * static_cast<float>(fallbackIndex / 2 + 1) * sign;
}

// Hits are counted only while the skill, its config and at least one laser are present; other hits
// return before the counter moves.
void DragoonController::OnMainLaserHitForPenetratingSkill(BaseEnemyController* hitTarget) {
  if (!_hasPenetratingLaserSkill || _penetratingLaserConfig == nullptr || _penetratingLaserCount < 1) return;
  ++_penetratingLaserHitCounter;
  // The floor of 1 makes a zero or negative setting fire on every hit and keeps the subtraction
  // below from standing still or adding.
  const int32_t required = std::max(1, _penetratingLaserConfig->HitRequired());
  if (_penetratingLaserHitCounter < required) return;
  // With 3 required, hits 1 and 2 return above, hit 3 leaves 0 and fires. The count is settled
  // before the volley, because the volley can end with this controller destroyed.
  _penetratingLaserHitCounter -= required;
  FirePenetratingLasers(hitTarget);
}

// The hit enemy is ignored: the main target, both left out of the aims and used as the fan's
// centre, is read from _currentTarget.
void DragoonController::FirePenetratingLasers(BaseEnemyController* /*hitTarget*/) {
  if (_penetratingLaserConfig == nullptr || _penetratingLaserConfig->LaserPrefab() == nullptr) return;
  const DragoonPenetratingLaserConfigSO& config = *_penetratingLaserConfig;
  const engine::Vector3 pivot(StartPoint());
  BaseEnemyController* main = _currentTarget.Get();

  // Held as Refs because each laser deals its damage before the next is aimed, so a candidate may
  // be gone by its turn.
  std::vector<std::pair<float, engine::Ref<BaseEnemyController>>> candidates;
  if (auto* enemies = FindBattleService<EnemyManager>()) {
    for (BaseEnemyController* enemy : enemies->AliveEnemies()) {
      if (!PenetratingAimAlive(enemy) || !enemy->IsTargetable() || enemy == main) continue;
      const engine::Vector2 d = enemy->Position() - pivot.xy();
      candidates.emplace_back(d.sqrMagnitude(), engine::Ref<BaseEnemyController>(enemy));
    }
  }
  // Sorts on squared distance alone, which orders like distance; the stable sort keeps the enemy
  // list's order for ties.
  std::stable_sort(candidates.begin(), candidates.end(), [](const auto& a, const auto& b) { return a.first < b.first; });

  // Straight up serves when the main target is dead, missing or practically on the start point.
  engine::Vector3 base{0.0f, 1.0f, 0.0f};
  if (PenetratingAimAlive(main)) {
    const engine::Vector3 toMain = engine::Vector3(main->Position()) - pivot;
    if (toMain.sqrMagnitude() > kPenetratingMinSqrDistance) base = toMain * (1.0f / toMain.magnitude());
  }

  // These pointers are only compared, not followed, so entries for enemies that have since died do
  // no harm.
  std::vector<const BaseEnemyController*> aimed;
  int32_t fallbacks = 0;
  // With four lasers, two candidates that stay alive and same-target aiming off, two shots are
  // aimed and two fan out. With it on, each shot takes the nearest candidate still alive.
  for (int32_t i = 0; i < _penetratingLaserCount; ++i) {
    BaseEnemyController* aim = nullptr;
    for (const auto& [distance, ref] : candidates) {
      BaseEnemyController* enemy = ref.Get();
      if (!PenetratingAimAlive(enemy)) continue;
      if (!config.AllowSameTarget() && std::find(aimed.begin(), aimed.end(), enemy) != aimed.end()) continue;
      aim = enemy;
      break;
    }
    engine::Vector3 direction = base;
    if (aim != nullptr) {
      // Recorded even if the enemy is too close to give a direction; that shot then flies along
      // the base direction.
      aimed.push_back(aim);
      const engine::Vector3 toAim = engine::Vector3(aim->Position()) - pivot;
      if (toAim.sqrMagnitude() > kPenetratingMinSqrDistance) direction = toAim * (1.0f / toAim.magnitude());
    } else {
      // Only unaimed shots advance the fan index, so the fan starts at its first step however many
      // shots were aimed.
      direction = PenetratingRotateZ(base, PenetratingFallbackAngle(fallbacks++, config.FallbackAngleStep()));
    }
    // The laser's damage is dealt inside this call and may bring down the hero, hence the check
    // before the next round.
    SpawnPenetratingLaser(pivot, direction);
    if (IsDestroyed()) return;
  }
}

// Expects a direction of unit length, since the end point is the direction times the maximum
// distance.
void DragoonController::SpawnPenetratingLaser(engine::Vector3 pivot, engine::Vector3 direction) {
  if (_penetratingLaserConfig == nullptr) return;
  const Template prefab = _penetratingLaserConfig->LaserPrefab();
  if (prefab == nullptr) return;
  IObjectPoolService* pools = HeroPoolService();
  if (pools == nullptr) {
    RLog::LogError("[DragoonController] IObjectPoolService를 찾을 수 없어 관통 레이저를 생성하지 못했습니다.");
    return;
  }
  const float distance = _penetratingLaserConfig->MaxLaserDistance();
  // The wall cast is flat, so it needs its own unit vector from x and y; with no flat length the
  // cast is skipped and the full-length end stands.
  engine::Vector2 flat = direction.xy();
  const float length = flat.magnitude();
  if (length > 0.0f) flat = flat * (1.0f / length);
  engine::Vector3 end = pivot + direction * distance;
  if (length > 0.0f) {
    const auto wall = physics::LowLevelPhysicsHelper::Raycast(engine::PhysicsWorld::Default(), pivot.xy(), flat,
                                                              distance, physics::PhysicsLayerMapping::HitWallFilter);
    if (wall) end = engine::Vector3(wall->point.x, wall->point.y, 0.0f);
  }
  auto pool = pools->GetPool<PenetratingLaserController>(prefab);
  PenetratingLaserController* laser = pool != nullptr ? pool->Spawn() : nullptr;
  if (laser == nullptr) {
    RLog::LogError("[DragoonController] 관통 레이저 풀 Spawn 실패");
    return;
  }
  laser->Initialize(pivot, end, _penetratingLaserConfig, this);
}

// Called back by the laser for each enemy it hits. Each call makes its own damage roll, and the
// multiplier scales the final, already rolled damage.
void DragoonController::ApplyPenetratingLaserDamage(BaseEnemyController* target, float multiplier) {
  if (!PenetratingAimAlive(target)) return;
  // A standard exception is logged and stopped here, so the laser goes on to its remaining enemies
  // and still starts the fade that returns it to the pool.
  try {
    const DamageResult roll = CalculateCurrentDamage(LaserModifier(), 0.0f, target->Position());
    target->TakeDamage(roll.finalDamage * multiplier, UnitRace(), roll.isCritical, EUnitType::Dragoon, engine::Vector2{});
  } catch (const std::exception& e) {
    RLog::LogError(std::string("[DragoonController] 관통 레이저 피해 적용 중 예외 발생: ") + e.what());
  }
}

}  // namespace game
