#include "game/battle/heroes/drfrost/FanBlizzardController.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/object/Transform.h"
#include "game/battle/enemies/BaseEnemyController.h"
#include "game/battle/physics/LowLevelPhysicsHelper.h"
#include "game/battle/physics/PhysicsLayerMapping.h"

namespace game {

namespace {

constexpr float kFanDegreesToRadians = std::numbers::pi_v<float> / 180.0f;

}  // namespace

void FanBlizzardController::InitializeAsFanBlizzard(engine::Vector2 position, float rotationAngle, float damage,
                                                    float duration, float width, float damageInterval,
                                                    DrFrostController* sourceUnit, EUnitRaceType unitRace) {
  _rotationAngle = rotationAngle;
  transform()->SetPosition(position);
  transform()->SetRotation(rotationAngle);
  Initialize(damage, duration, width, damageInterval, 0.5f, 0.0f, sourceUnit, unitRace);
  SetMiniBlizzardMode();
  SetPrecalculatedDamage();
}

std::vector<engine::Vector2> FanBlizzardController::GenerateFanVertices(float reach, float spreadDegrees, int32_t segments) {
  const int32_t n = std::max(segments, 2);
  const float h = spreadDegrees * 0.5f * kFanDegreesToRadians;
  std::vector<engine::Vector2> points;
  points.reserve(static_cast<size_t>(n) + 2);
  points.push_back({0.0f, 0.0f});
  for (int32_t i = 0; i <= n; ++i) {
    const float a = -h + 2.0f * h * static_cast<float>(i) / static_cast<float>(n);
    points.push_back({std::cos(a) * reach, std::sin(a) * reach});
  }
  return points;
}

void FanBlizzardController::SetupBlizzardSize() { transform()->SetLocalScale({0.9f, 0.2f}); }

// The blizzard's trigger body at the fan's place, made of the fan polygon turned by the angle
// (at scale 1) and split into convex pieces, each a trigger with this fan as its listener.
void FanBlizzardController::CreatePhysicsBody() {
  engine::PhysicsWorld& world = engine::PhysicsWorld::Default();
  physics::LowLevelPhysicsHelper::EnsureWorldCallbacks(world);
  const float turn = _rotationAngle * kFanDegreesToRadians;
  const float c = std::cos(turn);
  const float s = std::sin(turn);
  std::vector<engine::Vector2> outline;
  for (const engine::Vector2 p : GenerateFanVertices(_fanReach, _fanSpreadAngle, _fanSegments))
    outline.push_back({p.x * c - p.y * s, p.x * s + p.y * c});
  auto [body, pieces] = physics::LowLevelPhysicsHelper::CreateStaticPolygons(
      world, transform()->position(), outline, physics::PhysicsLayerMapping::Default, true, this);
  _physicsBody = body;
  _physicsShape = pieces.empty() ? engine::PhysicsShape{} : pieces.front();
  _contacts.clear();
  for (const engine::PhysicsShape& piece : pieces) {
    piece.SetTriggerEvents(true);
    piece.SetCallbackTarget(this);
  }
}

void FanBlizzardController::OnTriggerBegin2D(const engine::PhysicsTriggerEvent& e) {
  BaseEnemyController* enemy = nullptr;
  if (!physics::LowLevelPhysicsHelper::TryGetOwnerFromTrigger(e, enemy)) return;
  _contacts.push_back({e.triggerShape, e.visitorShape, enemy});
  AddEnemyToArea(enemy);
}

// Crossing from one piece into the next keeps the enemy in the area; it leaves with its last
// contact (also when its shape was destroyed and the end names it by its old handle).
void FanBlizzardController::OnTriggerEnd2D(const engine::PhysicsTriggerEvent& e) {
  auto ended = std::find_if(_contacts.begin(), _contacts.end(), [&](const PieceContact& contact) {
    return contact.piece == e.triggerShape && contact.visitor == e.visitorShape;
  });
  if (ended == _contacts.end()) return;
  BaseEnemyController* enemy = ended->enemy;
  _contacts.erase(ended);
  const bool stillInside = std::any_of(_contacts.begin(), _contacts.end(),
                                       [enemy](const PieceContact& contact) { return contact.enemy == enemy; });
  if (!stillInside) RemoveEnemyFromArea(enemy);
}

}  // namespace game
