// The Ninja's on-strike options (weakness, movement stop, explosion, shuriken throws and rings,
// the partners' floating mine, small vessel and wrath lightning) and the reflective shuriken of
// its skin skill.

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/Vector3.h"
#include "engine/object/Transform.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/battle/damage/EffectManager.h"
#include "game/battle/enemies/BaseEnemyController.h"
#include "game/battle/enemies/DetectionManager.h"
#include "game/battle/enemies/EnemyBattleServices.h"
#include "game/battle/heroes/kit/HeroFacing.h"
#include "game/battle/heroes/kit/SkinSkillEffectConfigSO.h"
#include "game/battle/heroes/ninja/NinjaController.h"
#include "game/battle/heroes/ninja/ShurikenProjectile.h"
#include "game/battle/physics/LowLevelPhysicsHelper.h"
#include "game/battle/physics/PhysicsLayerMapping.h"
#include "game/battle/heroes/kit/HeroPools.h"
#include "game/core/util/GameObjectExtensions.h"
#include "game/core/util/RLog.h"
#include "game/meta/chips/ChipEffectManager.h"

namespace game {

using physics::LowLevelPhysicsHelper;
using physics::PhysicsLayerMapping;

// Runs per strike, but a target that already carries the weakness is left as it is, so repeated
// strikes neither stack nor renew it from here. The strike can have destroyed the target, hence
// the liveness test before HasDebuff is asked.
void NinjaController::ApplyWeaknessDebuff(BaseEnemyController& target) {
  if (!hasWeaknessDebuff || !engine::IsAlive(&target) || target.HasDebuff(EDebuffType::WeaknessHuman)) return;
  target.ApplyDebuff(EDebuffType::WeaknessHuman, 1.0f, 1, BaseDamage, this, std::nullopt, 1.0f);
}

// The stop's duration is the chip's sub-effect total, read afresh on each call, so a changed chip
// total counts from the next strike. A total of zero or less means the option is off.
void NinjaController::ApplyMovementStopEffect(BaseEnemyController& target) {
  auto* chips = FindBattleService<ChipEffectManager>();
  if (chips == nullptr || !engine::IsAlive(&target)) return;
  const float duration = chips->GetTotalSubEffectValueDirect(EUnitType::Ninja, EChipEffectType::NinjaDamageAndParalyze);
  if (duration > 0.0f) target.ApplyMovementStop(duration);
}

// Works in two passes: first collects the distinct living enemies in the circle, then damages
// them. Each enemy gets its own damage calculation, so the critical result belongs to that enemy
// and not to the whole explosion.
void NinjaController::CreateExplosionEffect(engine::Vector2 position) {
  if (!hasExplosionOnAttack) return;
  // The radius bonus is a percentage: 50 gives 0.4 * 1.5 = 0.6. The damage bonus further down is
  // not; it is added to the multiplier as it stands.
  const float radius = 0.4f * (1.0f + explosionRadiusBonus / 100.0f);
  const std::vector<engine::PhysicsShape> hits = LowLevelPhysicsHelper::OverlapCircle(
      engine::PhysicsWorld::Default(), position, radius, PhysicsLayerMapping::HitEnemyFilter);
  std::vector<engine::Ref<BaseEnemyController>> enemies;
  for (const engine::PhysicsShape& shape : hits) {
    BaseEnemyController* enemy = LowLevelPhysicsHelper::GetOwner<BaseEnemyController>(shape);
    if (!engine::IsAlive(enemy) || !enemy->IsAlive()) continue;
    // The overlap query returns shapes, not enemies. Without this test an enemy owning two shapes
    // in the circle would be damaged twice.
    if (std::none_of(enemies.begin(), enemies.end(), [enemy](const auto& e) { return e.Get() == enemy; })) enemies.emplace_back(enemy);
  }
  for (const engine::Ref<BaseEnemyController>& ref : enemies) {
    BaseEnemyController* enemy = ref.Get();
    // Damage dealt earlier in this loop can kill or remove an enemy collected above, so each
    // reference is resolved and tested again just before use.
    if (enemy == nullptr || !enemy->IsAlive()) continue;
    const DamageResult result = CalculateCurrentDamage(_card.damageMultiplier + explosionDamageBonus, 0.0f, enemy->Position());
    // An enemy takes a quarter of the calculated damage: a final damage of 200 deals 50.
    enemy->TakeDamage(0.25f * result.finalDamage, EUnitRaceType::Human, result.isCritical, EUnitType::Ninja, position);
  }
  // Counted, and the effect played, even when the circle held no enemy.
  ++_statistics.explosions;
  if (auto* effects = FindBattleService<EffectManager>()) {
    effects->PlayEffectAsync(EEffectType::VFX_Ninja_Explo, engine::Vector3(position)).Forget();
  }
}

void NinjaController::ThrowShurikensAfterAttack(engine::Vector2 position) {
  if (_card.shurikenThrowChance <= 0.0f) return;
  CreateShurikens(position, 2, EShurikenType::Normal);
  // The second pair has a base chance of 0.2 plus the split bonus as a percentage: a bonus of 30
  // gives 0.5. One call therefore throws two or four shurikens.
  if (BattleRandom().Value() <= allShurikenSplitBonus / 100.0f + 0.2f) CreateShurikens(position, 2, EShurikenType::Normal);
}

void NinjaController::CreateShurikens(engine::Vector2 start, int32_t count, EShurikenType type) {
  IObjectPoolService* pools = HeroPoolService();
  if (!_shurikenPrefab || pools == nullptr) return;
  // The card's chance is a fraction and the shared bonus a percentage, so the bonus is divided
  // before they are added: 0.3 with a bonus of 20 gives 0.5. Types other than Normal get 0
  // whatever the cards say.
  const float split =
      type == EShurikenType::Normal ? std::clamp(_card.shurikenSplitChance + allShurikenSplitBonus / 100.0f, 0.0f, 1.0f) : 0.0f;
  for (int32_t i = 0; i < count; ++i) {
    // The try block sits inside the loop so that a failed spawn or launch costs one shuriken and
    // the rest still fly. Only launched ones reach the statistics.
    try {
      auto pool = pools->GetPool<ShurikenProjectile>(_shurikenPrefab);
      ShurikenProjectile* shuriken = pool != nullptr ? pool->Spawn() : nullptr;
      if (shuriken == nullptr) continue;
      shuriken->LaunchShurikenDirectional(start, ShurikenProjectile::GetRandomUpperHemisphereDirection(), type, split, this, false);
      ++_statistics.shurikens;
    } catch (const std::exception& error) {
      RLog::LogError(std::string("수리검 생성 실패: ") + error.what());
    }
  }
}

void NinjaController::CreateCircularShurikens(engine::Vector2 position) {
  IObjectPoolService* pools = HeroPoolService();
  if (!_shurikenPrefab || pools == nullptr) return;
  for (int32_t k = 0; k < 12; ++k) {
    try {
      auto pool = pools->GetPool<ShurikenProjectile>(_shurikenPrefab);
      ShurikenProjectile* shuriken = pool != nullptr ? pool->Spawn() : nullptr;
      if (shuriken == nullptr) continue;
      // Twelve steps of 30 degrees close the full circle: k = 0 points along +x, k = 3 is turned
      // by 90 degrees and k = 11 by 330.
      shuriken->LaunchShurikenDirectional(position, HeroFacing::Rotate({1.0f, 0.0f}, 30.0f * static_cast<float>(k)),
                                          EShurikenType::Small, 0.0f, this, true);
      ++_statistics.shurikens;
    } catch (const std::exception& error) {
      RLog::LogError(std::string("원형 수리검 생성 실패: ") + error.what());
    }
  }
}

void NinjaController::PlaceFloatingMine(engine::Vector2 position) {
  if (!hasFloatingMineOnAttack) return;
  if (auto* marauder = HeroPartner<IFloatingLightningPartner>()) marauder->CreateFloatingLightning(position, 1, {});
}

void NinjaController::SummonSmallVessel(engine::Vector2 position) {
  if (!hasSummonSmallVesselOnAttack) return;
  if (auto* vessel = HeroPartner<ISmallVesselPartner>()) vessel->SpawnSmallVesselAt(position);
}

void NinjaController::HandleWrathLightningOnKill(engine::Vector2 position) {
  if (!_card.hasWrathLightningOnKill) return;
  // The chance is on a 0-100 scale and a roll equal to it still succeeds: with 25, a roll of 25
  // passes and 25.1 does not. At 100 no roll can fail.
  if (BattleRandom().Range(0.0f, 100.0f) > _card.wrathLightningOnKillChance) return;
  if (auto* thor = HeroPartner<IWrathLightningPartner>()) thor->CreateWrathLightning(position, nullptr, true);
}

// --- the reflective shuriken -------------------------------------------------------------------

void NinjaController::OnMainAttackHit(BaseEnemyController& target) {
  if (!_hasReflectiveShurikenSkill) return;
  // An enemy already in the set adds nothing to the counter, so striking the same enemy repeatedly
  // does not bring the launch closer.
  if (!_uniqueEnemiesHitThisAttack.insert(target.GetInstanceID()).second) return;
  ++_reflectiveShurikenHitCounter;
  // The fifteenth distinct enemy takes the counter from 14 to 15, which launches once and leaves
  // 0. Subtracting instead of zeroing keeps any surplus. The hits are spent before the launch, so
  // they are gone even if it returns early.
  while (_reflectiveShurikenHitCounter > REFLECTIVE_SHURIKEN_HIT_REQUIRED - 1) {
    _reflectiveShurikenHitCounter -= REFLECTIVE_SHURIKEN_HIT_REQUIRED;
    LaunchReflectiveShuriken(transform()->position());
  }
}

// Compares squared distances, which gives the same order without a square root. On a tie the enemy
// listed first wins; null means no detection manager or no living detected enemy.
BaseEnemyController* NinjaController::FindClosestEnemyFromPosition(engine::Vector2 position) {
  DetectionManager* detection = GetDetectionManager();
  if (detection == nullptr) return nullptr;
  BaseEnemyController* best = nullptr;
  float bestDistance = std::numeric_limits<float>::max();
  for (BaseEnemyController* enemy : detection->GetDetectedEnemiesSnapshot(false)) {
    if (!engine::IsAlive(enemy) || !enemy->IsAlive()) continue;
    const float d = (enemy->Position() - position).sqrMagnitude();
    if (d < bestDistance) {
      bestDistance = d;
      best = enemy;
    }
  }
  return best;
}

void NinjaController::LoadReflectiveShurikenPrefab() {
  _reflectiveShurikenPrefab = engine::Templates::Find(REFLECTIVE_SHURIKEN_PATH);
  if (!_reflectiveShurikenPrefab) {
    RLog::LogError("[NinjaController] 반사 표창 프리팹을 찾을 수 없습니다.");
  } else if (!TemplateCarries<ReflectiveShurikenProjectile>(*_reflectiveShurikenPrefab)) {
    RLog::LogError("[NinjaController] 반사 표창 프리팹에 ReflectiveShurikenProjectile 컴포넌트가 없습니다.");
    // Dropping the unusable template lets the launch test a single pointer. It also means the next
    // launch tries the load, and logs the error, again.
    _reflectiveShurikenPrefab.reset();
  }
}

// Loads its template on first need, aims once at the enemy closest to the launch point, and hands
// speed, lifetime, damage multiplier and reflection count to a pooled projectile.
void NinjaController::LaunchReflectiveShuriken(engine::Vector2 launchPosition) {
  if (!_reflectiveShurikenPrefab) LoadReflectiveShurikenPrefab();
  if (!_reflectiveShurikenPrefab) return;
  IObjectPoolService* pools = HeroPoolService();
  if (pools == nullptr) {
    RLog::LogError("[NinjaController] ObjectPoolManager를 찾을 수 없습니다.");
    return;
  }
  // Straight up is the direction when no enemy is found.
  engine::Vector2 direction{0.0f, 1.0f};
  if (BaseEnemyController* enemy = FindClosestEnemyFromPosition(launchPosition)) {
    const engine::Vector2 to = enemy->Position() - launchPosition;
    // A near-zero distance has no usable direction, so it is not normalized. Otherwise only the
    // direction survives: an offset of (3, 4) becomes (0.6, 0.8).
    direction = to.magnitude() <= 0.00001f ? engine::Vector2{} : to.normalized();
  }
  // The fallback configuration is held only by this local pointer and is not stored in the member,
  // so it is fetched again at each launch until the member is set.
  const auto config = _skinSkillEffectConfig ? _skinSkillEffectConfig : SkinSkillEffectConfigSO::LoadOrDefaults();
  auto pool = pools->GetPool<ReflectiveShurikenProjectile>(_reflectiveShurikenPrefab);
  ReflectiveShurikenProjectile* shuriken = pool != nullptr ? pool->Spawn() : nullptr;
  if (shuriken == nullptr) {
    RLog::LogError("[NinjaController] 풀에서 반사 표창을 가져올 수 없습니다.");
    return;
  }
  shuriken->Launch(launchPosition, direction, config->ReflectiveShurikenSpeed(), config->ReflectiveShurikenLifetime(),
                   config->ReflectiveShurikenDamageMultiplier(), _reflectiveShurikenReflections, this);
  ++_statistics.reflectiveShurikens;
}

}  // namespace game
