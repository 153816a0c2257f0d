/*
 * Lets a body part stand in as a target for its boss. Activation gives the part a trigger circle
 * and an entry in the detection manager, Update keeps the circle on the part, and deactivation
 * takes both back. Hits and debuffs are handed to the owner boss, which is looked up anew on each
 * call; without one they are dropped. Deactivation does not clear the owner, so a hit that lands
 * late still reaches the boss.
 */
#include "game/battle/bosses/GuildRaidPatternController.h"

#include "engine/object/GameObject.h"
#include "engine/render/Renderer.h"
#include "game/battle/bosses/GuildBossController.h"
#include "game/battle/enemies/DetectionManager.h"
#include "game/battle/enemies/EnemyBattleServices.h"
#include "game/battle/physics/LowLevelPhysicsHelper.h"
#include "game/battle/physics/PhysicsLayerMapping.h"

namespace game {

using physics::LowLevelPhysicsHelper;
using physics::PhysicsLayerMapping;

GuildBossController* GuildRaidPatternController::OwnerBoss() const { return _ownerBoss.Get(); }

// A part at world (3, 1), unrotated and unscaled, with a local centre of (0, 0.5) gives (3, 1.5).
engine::Vector2 GuildRaidPatternController::PatternCenter() const {
  return transform()->TransformPoint(_patternPhysicsCenter);
}

void GuildRaidPatternController::ActivateAsPatternTarget(GuildBossController* ownerBoss) {
  // Set before the early return, so a call on a part that is already active can change its owner
  // without registering it twice.
  _ownerBoss = engine::Ref<GuildBossController>(ownerBoss);
  if (_isActiveTarget) return;
  // The flag and the health of 1 are set before the part is registered below, so the detection
  // manager receives it already marked as initialised and with health.
  SetInitializedFlag(true);
  CurrentHealth = 1.0f;
  _isActiveTarget = true;
  // A body that is still valid is kept, so activation does not put a second circle on the same
  // part.
  if (!_patternBody.IsValid()) {
    auto [body, shape] = LowLevelPhysicsHelper::CreateKinematicCircle(engine::PhysicsWorld::Default(), PatternCenter(),
                                                                      _patternPhysicsRadius, true,
                                                                      PhysicsLayerMapping::Enemy, {}, nullptr, this);
    _patternBody = body;
    _patternShape = shape;
    if (_patternShape.IsValid()) _patternShape.SetTriggerEvents(true);
  }
  SetSpriteAlpha(1.0f);
  if (DetectionManager* detection = FindBattleService<DetectionManager>()) detection->RegisterEnemy(this);
}

void GuildRaidPatternController::DeactivateAsPatternTarget() {
  if (!_isActiveTarget) return;
  // Cleared first, so IsTargetable already answers false while the part is being unregistered.
  _isActiveTarget = false;
  if (DetectionManager* detection = FindBattleService<DetectionManager>()) detection->UnregisterEnemy(this);
  LowLevelPhysicsHelper::SafeDestroy(_patternBody, _patternShape);
}

void GuildRaidPatternController::SetSpriteAlpha(float alpha) {
  // The search runs once, on the first call, and takes in inactive children; sprites added under
  // the part later are not faded. The separate flag keeps a part without sprites from searching
  // again each time.
  if (!_spriteRenderersCached) {
    _spriteRenderersCached = true;
    for (engine::SpriteRenderer* renderer : gameObject()->GetComponentsInChildren<engine::SpriteRenderer>(true)) {
      _spriteRenderers.emplace_back(renderer);
    }
  }
  for (const engine::Ref<engine::SpriteRenderer>& renderer : _spriteRenderers) {
    if (engine::SpriteRenderer* sprite = renderer.Get()) {
      // Reads the present colour and replaces its alpha alone, so a tint on the sprite survives.
      engine::Color color = sprite->color();
      color.a = alpha;
      sprite->SetColor(color);
    }
  }
}

void GuildRaidPatternController::Update() {
  if (_patternBody.IsValid()) LowLevelPhysicsHelper::SyncBodyToTransform(_patternBody, PatternCenter());
}

GuildBossController* GuildRaidPatternController::RouteHit() {
  GuildBossController* boss = _ownerBoss.Get();
  // Reported before the caller passes the damage on, so a damage number raised during that same
  // hit can already stand at this part.
  if (boss != nullptr) boss->ReportPatternHitOrigin(PatternCenter());
  return boss;
}

// Each of the five forms calls the boss's form with the same parameters, so the critical flag,
// unit type or minion id arrives unchanged and the boss's own handling of that form applies. The
// part's health is not touched.
void GuildRaidPatternController::TakeDamage(float damage, EUnitRaceType attackerRace, bool isCritical,
                                            EUnitType attackerUnitType, engine::Vector2 damageSource) {
  if (GuildBossController* boss = RouteHit()) boss->TakeDamage(damage, attackerRace, isCritical, attackerUnitType, damageSource);
}

void GuildRaidPatternController::TakeDamage(float damage, EUnitRaceType attackerRace, EUnitType attackerUnitType,
                                            engine::Vector2 damageSource) {
  if (GuildBossController* boss = RouteHit()) boss->TakeDamage(damage, attackerRace, attackerUnitType, damageSource);
}

void GuildRaidPatternController::TakeDamage(float damage, EUnitRaceType attackerRace, bool isCritical,
                                            engine::Vector2 damageSource) {
  if (GuildBossController* boss = RouteHit()) boss->TakeDamage(damage, attackerRace, isCritical, damageSource);
}

void GuildRaidPatternController::TakeDamage(float damage, EUnitRaceType attackerRace, engine::Vector2 damageSource) {
  if (GuildBossController* boss = RouteHit()) boss->TakeDamage(damage, attackerRace, damageSource);
}

void GuildRaidPatternController::TakeDamage(float damage, EUnitRaceType attackerRace, int32_t minionId,
                                            engine::Vector2 damageSource) {
  if (GuildBossController* boss = RouteHit()) boss->TakeDamage(damage, attackerRace, minionId, damageSource);
}

// The part answers as its boss does, so an effect cannot get past the boss's immunity by aiming at
// a part; the base answer counts only while there is no owner.
bool GuildRaidPatternController::IsImmuneToKnockback() const {
  const GuildBossController* boss = _ownerBoss.Get();
  return boss != nullptr ? boss->IsImmuneToKnockback() : BaseEnemyController::IsImmuneToKnockback();
}

bool GuildRaidPatternController::IsImmuneToTeleport() const {
  const GuildBossController* boss = _ownerBoss.Get();
  return boss != nullptr ? boss->IsImmuneToTeleport() : BaseEnemyController::IsImmuneToTeleport();
}

bool GuildRaidPatternController::IsImmuneToDevour() const {
  const GuildBossController* boss = _ownerBoss.Get();
  return boss != nullptr ? boss->IsImmuneToDevour() : BaseEnemyController::IsImmuneToDevour();
}

void GuildRaidPatternController::ApplyDebuff(EDebuffType debuffType, float durationMultiplier, int32_t stacks,
                                             float sourceDamage, UnitController* sourceUnit,
                                             std::optional<float> fixedDuration, float effectMultiplier) {
  if (GuildBossController* boss = _ownerBoss.Get()) {
    boss->ApplyDebuff(debuffType, durationMultiplier, stacks, sourceDamage, sourceUnit, fixedDuration, effectMultiplier);
  }
}

void GuildRaidPatternController::RemoveDebuff(EDebuffType debuffType) {
  if (GuildBossController* boss = _ownerBoss.Get()) boss->RemoveDebuff(debuffType);
}

void GuildRaidPatternController::Cleanup() {
  // Runs before the base cleanup, while the part's own state is still whole; it does nothing when
  // the part is already inactive.
  DeactivateAsPatternTarget();
  BaseEnemyController::Cleanup();
}

}  // namespace game
