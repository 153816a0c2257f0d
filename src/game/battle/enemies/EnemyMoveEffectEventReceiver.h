#pragma once
// Switches an enemy's movement effect on and off from its animation events (OnMoveEffectOn,
// OnMoveEffectOff). For the web enemies (16004 and its elite 16104) the web shrinks as the enemy
// closes in: its height follows the share of the way to the Vordan's attack range still left,
// shrinking faster below a quarter of it (x 1.5), clamped to 0.01 .. 1 of its first height.

#include <cstdint>
#include <string>

#include "engine/core/Vector2.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace game {

class BaseEnemyController;

class EnemyMoveEffectEventReceiver : public engine::Component {
 public:
  static constexpr const char* DEFAULT_EFFECT_NAME = "VFX_Fire_Common4_Web";
  static constexpr int32_t WEB_SCALE_ENEMY_ID = 16004;
  static constexpr int32_t WEB_SCALE_ELITE_ENEMY_ID = 16104;

  void OnMoveEffectOn();
  void OnMoveEffectOff();
  bool IsEffectActive() const { return _isEffectActive; }

  engine::Ref<engine::GameObject> _effectObject;  // else found by name
  std::string _effectObjectName = DEFAULT_EFFECT_NAME;
  float _minScaleMultiplier = 0.01f;
  float _baseScaleMultiplier = 1.0f;
  float _scaleAccelThreshold = 0.25f;
  float _scaleAccelMultiplier = 1.5f;
  bool _debugScaleLog = false;

 protected:
  void Awake() override;
  void Update() override;

 private:
  engine::GameObject* FindEffectObject();
  void SwitchEffect(bool active);
  bool IsWebScaledEnemy() const;

  engine::Ref<BaseEnemyController> _enemyController;
  engine::Vector2 _cachedBasePosition;
  bool _hasCachedBasePosition = false;
  engine::Vector2 _defaultEffectScale;
  float _baseDistance = 0.0f;
  float _attackRangeThreshold = 0.0f;
  float _totalTravelDistance = 0.0f;
  bool _hasBaseDistance = false;
  bool _hasDefaultScale = false;
  bool _isEffectActive = false;
};

}  // namespace game
