/*
 * Two animation events drive the effect, and Awake binds them, looks the effect up and starts it
 * switched off. The first "on" event for a web enemy records the effect's scale and the distance
 * still to walk; Update then turns the remaining distance into a height while the effect is on.
 * The "off" event hides the effect and puts the recorded scale back.
 */
#include "game/battle/enemies/EnemyMoveEffectEventReceiver.h"

#include <algorithm>

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "game/battle/enemies/BaseEnemyController.h"
#include "game/battle/enemies/EnemyAttackComponent.h"
#include "game/battle/enemies/EnemyBattleServices.h"
#include "game/battle/vordan/BaseSystemManager.h"

namespace game {

namespace {
// Depth-first search that tests a child before its own subtree and never tests the root itself;
// null when no name matches.
engine::GameObject* FindMoveEffectDescendant(engine::Transform* root, const std::string& name) {
  for (engine::Transform* child : root->children()) {
    if (child->gameObject()->name() == name) return child->gameObject();
    if (engine::GameObject* found = FindMoveEffectDescendant(child, name)) return found;
  }
  return nullptr;
}
}  // namespace

void EnemyMoveEffectEventReceiver::Awake() {
  BindAnimationEvent(MOVE_EFFECT_ON_EVENT, [this](const engine::AnimationEvent&) { OnMoveEffectOn(); });
  BindAnimationEvent(MOVE_EFFECT_OFF_EVENT, [this](const engine::AnimationEvent&) { OnMoveEffectOff(); });
  _enemyController = engine::Ref<BaseEnemyController>(GetComponentInParent<BaseEnemyController>(true));
  FindEffectObject();
  SwitchEffect(false);
}

engine::GameObject* EnemyMoveEffectEventReceiver::FindEffectObject() {
  if (!_effectObject && !_effectObjectName.empty())
    _effectObject = engine::Ref<engine::GameObject>(FindMoveEffectDescendant(transform(), _effectObjectName));
  return _effectObject.Get();
}

void EnemyMoveEffectEventReceiver::SwitchEffect(bool active) {
  engine::GameObject* effect = _effectObject.Get();
  if (effect == nullptr || effect->activeSelf() == active) return;
  effect->SetActive(active);
  // Changes only together with SetActive, so with no effect object the flag keeps its value and
  // Update stays idle.
  _isEffectActive = active;
}

bool EnemyMoveEffectEventReceiver::IsWebScaledEnemy() const {
  const BaseEnemyController* enemy = _enemyController.Get();
  return enemy != nullptr && IsWebScaleEnemyID(enemy->EnemyID());
}

void EnemyMoveEffectEventReceiver::OnMoveEffectOn() {
  BaseEnemyController* enemy = _enemyController.Get();
  // Cached once; if neither source is there, the next "on" event tries again.
  if (!_hasCachedBasePosition) {
    if (auto* bases = FindBattleService<BaseSystemManager>()) {
      _cachedBasePosition = bases->BasePosition();
      _hasCachedBasePosition = true;
    } else if (enemy != nullptr) {
      _cachedBasePosition = enemy->BasePosition();
      _hasCachedBasePosition = true;
    }
  }
  engine::GameObject* effect = FindEffectObject();
  SwitchEffect(true);
  // Measured only once, so a walk resumed after a stop goes on from the same starting distance.
  // IsWebScaledEnemy is true only with a live controller, which makes the enemy uses below valid.
  if (_hasBaseDistance || !IsWebScaledEnemy() || effect == nullptr) return;
  _defaultEffectScale = effect->transform()->localScale();
  _hasDefaultScale = true;
  _baseDistance = engine::Vector2::Distance(enemy->Position(), _cachedBasePosition);
  EnemyAttackComponent* attack = enemy->GetEnemyComponent<EnemyAttackComponent>();
  _attackRangeThreshold = attack != nullptr ? attack->GetAttackRangeThreshold(enemy->Position()) : 0.0f;
  // The floor keeps the division in Update away from zero. A base 8 away with an attack threshold
  // of 2 gives 6 to travel.
  _totalTravelDistance = std::max(_baseDistance - _attackRangeThreshold, 0.01f);
  _hasBaseDistance = true;
}

void EnemyMoveEffectEventReceiver::OnMoveEffectOff() {
  engine::GameObject* effect = FindEffectObject();
  SwitchEffect(false);
  if (effect != nullptr && _hasDefaultScale) effect->transform()->SetLocalScale(_defaultEffectScale);
}

void EnemyMoveEffectEventReceiver::Update() {
  if (!_isEffectActive || !IsWebScaledEnemy() || !_hasDefaultScale || _baseDistance <= 0.01f) return;
  engine::GameObject* effect = _effectObject.Get();
  BaseEnemyController* enemy = _enemyController.Get();
  if (effect == nullptr || enemy == nullptr) return;
  const float distance = engine::Vector2::Distance(enemy->Position(), _cachedBasePosition);
  float f = std::max(distance - _attackRangeThreshold, 0.0f) / _totalTravelDistance;
  // Both sides agree at the threshold, so the height doesn't jump. With the defaults, f = 0.1
  // becomes 0.25 - 0.15 * 1.5 = 0.025.
  if (f < _scaleAccelThreshold) f = _scaleAccelThreshold - (_scaleAccelThreshold - f) * _scaleAccelMultiplier;
  const float multiplier = std::clamp(f * _baseScaleMultiplier, _minScaleMultiplier, 1.0f);
  // Scaled from the recorded height, not the current one, so frames don't compound.
  effect->transform()->SetLocalScale({_defaultEffectScale.x, _defaultEffectScale.y * multiplier});
}

}  // namespace game
