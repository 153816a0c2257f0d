#pragma once
// Data assets that tune particular enemy skills: the pulse of the pulse-moving enemies
// ("ScriptableObjects/EnemySkillCustomData/PulseMoveConfig": the curve that spreads one pulse over
// its duration, the duration and the angle from straight down) and the dive acceleration curve
// ("Anim/AnimationCurve/DiveAttackAccelerationCurve", an engine::AnimationCurveAsset). A pulse
// curve without keys is an ease-in-out from (0, 0) to (1, 1).

#include "engine/assets/Asset.h"
#include "engine/tween/AnimationCurveAsset.h"
#include "engine/util/Json.h"
#include "game/data/DataAssetLoaders.h"

namespace game {

struct PulseMoveConfigData {
  engine::AnimationCurveData pulseMoveCurve;
  float moveDuration = 0.35f;
  float diagonalAngle = 25.0f;
  VORDAN_JSON_FIELDS(PulseMoveConfigData, pulseMoveCurve, moveDuration, diagonalAngle)
};

class PulseMoveConfigSO final : public engine::DataAsset, public PulseMoveConfigData {
 public:
  static constexpr const char* PATH = "ScriptableObjects/EnemySkillCustomData/PulseMoveConfig";
  engine::AnimationCurve Curve() const {
    return pulseMoveCurve.HasKeys() ? pulseMoveCurve.ToCurve() : engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
  }
  static void RegisterAssetLoader() { RegisterJsonDataAssetOnce<PulseMoveConfigSO, PulseMoveConfigData>(); }
};

inline constexpr const char* DIVE_ATTACK_ACCELERATION_CURVE_PATH = "Anim/AnimationCurve/DiveAttackAccelerationCurve";

// Both assets above join the asset database (once per process).
inline void RegisterEnemySkillAssetLoaders() {
  PulseMoveConfigSO::RegisterAssetLoader();
  RegisterJsonDataAssetOnce<engine::AnimationCurveAsset, engine::AnimationCurveAssetData>();
}

}  // namespace game
