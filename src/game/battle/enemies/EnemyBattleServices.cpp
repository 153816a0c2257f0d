#include "game/battle/enemies/EnemyBattleServices.h"

#include "game/battle/StageManager.h"

namespace game {

std::optional<BattleAttacker> AttackerOf(const engine::Component* unit) {
  if (unit == nullptr) return std::nullopt;
  return BattleAttacker{};
}

engine::Component* AsComponent(UnitController* unit) {
  (void)unit;
  return nullptr;
}

engine::Component* FindCurrentBase() { return nullptr; }

engine::Vector2 BasePositionOf(const engine::Component* base) {
  (void)base;
  return {};
}

bool IsBaseAlive(const engine::Component* base) { return base != nullptr; }

float BaseDetectionRangeOf(const engine::Component* base) {
  (void)base;
  return 20.0f;
}

engine::Component* BaseControllerOwning(const engine::PhysicsShape& shape) {
  (void)shape;
  return nullptr;
}

void DamageBase(engine::Component* base, float damage, BaseEnemyController* attacker) {
  (void)base;
  (void)damage;
  (void)attacker;
}

void RegisterMeleeContact(engine::Component* base, BaseEnemyController* enemy) {
  (void)base;
  (void)enemy;
}

void UnregisterMeleeContact(engine::Component* base, BaseEnemyController* enemy) {
  (void)base;
  (void)enemy;
}

bool IsStageRunning(const StageManager& stage) { return stage.CurrentStageData != nullptr; }

}  // namespace game
