#pragma once
// What the enemy side looks up of the rest of the battle: a manager or service by type through
// the service locator (nothing, without a log, when it is absent: the caller then takes the
// neutral value), and the race and hero type a hero deals its hits with.

#include <optional>

#include "engine/core/Vector2.h"
#include "engine/object/Component.h"
#include "engine/physics/PhysicsTypes.h"
#include "game/battle/heroes/kit/EUnitRaceType.h"
#include "game/battle/heroes/kit/EUnitType.h"
#include "game/core/managers/ServiceAccessor.h"

namespace game {

class BaseEnemyController;
class StageManager;
class UnitController;

template <class T>
T* FindBattleService() {
  T* service = nullptr;
  ServiceAccessor::TryGet<T>(service);
  return service;
}

struct BattleAttacker {
  EUnitRaceType race = EUnitRaceType::Human;
  EUnitType unitType = EUnitType::Marine;
};

// The hero's race and type; nothing without a hero.
std::optional<BattleAttacker> AttackerOf(const engine::Component* unit);
// A hero as the engine component it is (nothing for nothing).
engine::Component* AsComponent(UnitController* unit);

// The Vordan in play as its component (nothing without one), where it stands, and whether it
// still stands.
engine::Component* FindCurrentBase();
engine::Vector2 BasePositionOf(const engine::Component* base);
bool IsBaseAlive(const engine::Component* base);
float BaseDetectionRangeOf(const engine::Component* base);
// The Vordan whose body owns a hit shape, or nothing.
engine::Component* BaseControllerOwning(const engine::PhysicsShape& shape);
// An enemy's hit on the Vordan (the enemy as attacker, no special flags).
void DamageBase(engine::Component* base, float damage, BaseEnemyController* attacker);
// A melee enemy touching the Vordan, and leaving it.
void RegisterMeleeContact(engine::Component* base, BaseEnemyController* enemy);
void UnregisterMeleeContact(engine::Component* base, BaseEnemyController* enemy);

// Whether the stage runner has a stage being played (its records outlast a stage that ended).
bool IsStageRunning(const StageManager& stage);

}  // namespace game
