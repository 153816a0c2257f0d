#pragma once
// Switches an enemy's movement effect on and off from its animation events (OnMoveEffectOn,
// OnMoveEffectOff). For the web enemies (16004 and its elite 16104) the web shrinks as the enemy
// closes in: its height follows the share of the way to the Vordan's attack range still left,
// shrinking faster below a quarter of it (x 1.5), clamped to 0.01 .. 1 of its first height.
// It sits on the object whose animator plays the enemy's walk (the web enemies' walk clip fires
// OnMoveEffectOn as it starts, their idle clip OnMoveEffectOff), below or on the enemy itself.

#include <cstdint>
#include <string>

#include "engine/core/Vector2.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/render/Animator.h"

namespace game {

class BaseEnemyController;

class EnemyMoveEffectEventReceiver : public engine::Component, public engine::AnimationEventReceiver {
 public:
  static constexpr const char* DEFAULT_EFFECT_NAME = "VFX_Fire_Common4_Web";
  static constexpr int32_t WEB_SCALE_ENEMY_ID = 16004;
  static constexpr int32_t WEB_SCALE_ELITE_ENEMY_ID = 16104;
  static constexpr const char* MOVE_EFFECT_ON_EVENT = "OnMoveEffectOn";
  static constexpr const char* MOVE_EFFECT_OFF_EVENT = "OnMoveEffectOff";

  static bool IsWebScaleEnemyID(int32_t enemyID) {
    return enemyID == WEB_SCALE_ENEMY_ID || enemyID == WEB_SCALE_ELITE_ENEMY_ID;
  }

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
