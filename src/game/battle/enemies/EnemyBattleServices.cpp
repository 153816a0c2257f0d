/*
 * Lets enemy code reach the Vordan, the stage and the heroes through component pointers, so its
 * callers can do with forward declarations. FindCurrentBase hands out the Vordan as a plain
 * component, and the queries and hit functions cast it back through AsBase on each call. A pointer
 * that does not cast to a Vordan yields a neutral value or drops the call.
 */
#include "game/battle/enemies/EnemyBattleServices.h"

#include "game/battle/vordan/BaseController.h"
#include "game/battle/vordan/BaseSystemManager.h"
#include "game/battle/stage/StageManager.h"
#include "game/battle/heroes/kit/UnitController.h"

namespace game {

namespace {
// Read every frame by every enemy: the cast table, not a dynamic_cast.
const BaseController* AsBase(const engine::Component* base) { return engine::ComponentCast<const BaseController>(base); }
BaseController* AsBase(engine::Component* base) { return engine::ComponentCast<BaseController>(base); }
}  // namespace

// A unit that is not a hero gives nullopt rather than a default BattleAttacker, which would read
// as a Human Marine.
std::optional<BattleAttacker> AttackerOf(const engine::Component* unit) {
  const auto* hero = engine::ComponentCast<const UnitController>(unit);
  if (hero == nullptr) return std::nullopt;
  return BattleAttacker{hero->UnitRace(), hero->UnitType()};
}

// The implicit upcast compiles only where UnitController is fully defined; the header merely
// forward-declares it.
engine::Component* AsComponent(UnitController* unit) { return unit; }

engine::Component* FindCurrentBase() {
  BaseSystemManager* bases = FindBattleService<BaseSystemManager>();
  return bases != nullptr ? bases->CurrentBase() : nullptr;
}

// Without a Vordan this returns the origin, which looks like a Vordan standing there; check
// IsBaseAlive where the difference matters.
engine::Vector2 BasePositionOf(const engine::Component* base) {
  const BaseController* vordan = AsBase(base);
  return vordan != nullptr ? vordan->Position() : engine::Vector2{};
}

bool IsBaseAlive(const engine::Component* base) {
  const BaseController* vordan = AsBase(base);
  return vordan != nullptr && vordan->IsAlive();
}

float BaseDetectionRangeOf(const engine::Component* base) {
  const BaseController* vordan = AsBase(base);
  return vordan != nullptr ? vordan->DetectionRange() : 20.0f;
}

engine::Component* BaseControllerOwning(const engine::PhysicsShape& shape) {
  return shape.IsValid() ? shape.GetOwner<BaseController>() : nullptr;
}

void DamageBase(engine::Component* base, float damage, BaseEnemyController* attacker) {
  if (BaseController* vordan = AsBase(base)) vordan->TakeDamage(damage, attacker);
}

void RegisterMeleeContact(engine::Component* base, BaseEnemyController* enemy) {
  if (BaseController* vordan = AsBase(base)) vordan->RegisterMeleeContactingEnemy(enemy);
}

void UnregisterMeleeContact(engine::Component* base, BaseEnemyController* enemy) {
  if (BaseController* vordan = AsBase(base)) vordan->UnregisterMeleeContactingEnemy(enemy);
}

bool IsStageRunning(const StageManager& stage) { return stage.IsStageActive; }

}  // namespace game
