#include "game/battle/heroes/drfrost/FanBlizzardController.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/object/Transform.h"
#include "game/battle/enemies/BaseEnemyController.h"
#include "game/battle/enemies/DetectionManager.h"
#include "game/battle/enemies/EnemyBattleServices.h"

namespace game {

namespace {

constexpr float kFanDegreesToRadians = std::numbers::pi_v<float> / 180.0f;

float FanCross(engine::Vector2 a, engine::Vector2 b, engine::Vector2 p) {
  return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
}

}  // namespace

void FanBlizzardController::InitializeAsFanBlizzard(engine::Vector2 position, float rotationAngle, float damage,
                                                    float duration, float width, float damageInterval,
                                                    DrFrostController* sourceUnit, EUnitRaceType unitRace) {
  _rotationAngle = rotationAngle;
  _origin = position;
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

void FanBlizzardController::CreatePhysicsBody() {
  const float turn = _rotationAngle * kFanDegreesToRadians;
  const float c = std::cos(turn);
  const float s = std::sin(turn);
  _worldPolygon.clear();
  for (const engine::Vector2 p : GenerateFanVertices(_fanReach, _fanSpreadAngle, _fanSegments)) {
    _worldPolygon.push_back({_origin.x + p.x * c - p.y * s, _origin.y + p.x * s + p.y * c});
  }
}

bool FanBlizzardController::ContainsPoint(engine::Vector2 point) const {
  if (_worldPolygon.size() < 3) return false;
  // The fan is convex and wound counter-clockwise: inside when left of (or on) every edge.
  for (size_t i = 0; i < _worldPolygon.size(); ++i) {
    const engine::Vector2 a = _worldPolygon[i];
    const engine::Vector2 b = _worldPolygon[(i + 1) % _worldPolygon.size()];
    if (FanCross(a, b, point) < 0.0f) return false;
  }
  return true;
}

void FanBlizzardController::UpdateArea() {
  auto* detection = FindBattleService<DetectionManager>();
  if (detection == nullptr) return;
  const std::vector<BaseEnemyController*> detected = detection->DetectedEnemies();
  for (BaseEnemyController* enemy : detected) {
    if (!engine::IsAlive(enemy) || !enemy->IsAlive()) continue;
    if (ContainsPoint(enemy->Position())) {
      AddEnemyToArea(enemy);
    } else {
      RemoveEnemyFromArea(enemy);
    }
  }
}

}  // namespace game
