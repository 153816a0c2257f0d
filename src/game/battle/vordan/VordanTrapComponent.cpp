/*
 * Drives a proximity trap from trigger callbacks and a per-frame check. Begin and end events
 * maintain the list of detected enemies, Update prunes that list and measures distances, and the
 * first enemy close enough makes the trap fire. _isTriggered is the latch they share: once Fire
 * sets it, later events and updates return at once. Firing deals its damage and spawns its effects
 * before it notifies listeners and releases the physics handles and the object.
 */
#include "game/battle/vordan/VordanTrapComponent.h"

#include <algorithm>

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/battle/enemies/BaseEnemyController.h"
#include "game/battle/enemies/EnemyBattleServices.h"
#include "game/battle/physics/LowLevelPhysicsHelper.h"
#include "game/battle/physics/PhysicsLayerMapping.h"
#include "game/battle/vordan/TrapAreaDamageComponent.h"
#include "game/battle/vordan/VordanBattleServices.h"
#include "game/meta/vordan/VordanSkillManager.h"

namespace game {

using physics::LowLevelPhysicsHelper;

void VordanTrapComponent::Start() {
  // Releases handles from an earlier run first, so a repeated Start leaves no second circle
  // behind.
  LowLevelPhysicsHelper::SafeDestroy(_body, _shape);
  physics::BodyAndShape created =
      LowLevelPhysicsHelper::CreateStaticCircle(engine::PhysicsWorld::Default(), transform()->position(),
                                                _explosionDistance, true, physics::PhysicsLayerMapping::Default, this);
  _body = created.first;
  _shape = created.second;
  if (_shape.IsValid()) {
    _shape.SetTriggerEvents(true);
    _shape.SetCallbackTarget(this);
  }
  gameObject()->SetLayer(0);
  ShowLook(false);
}

// Read from the look and not from the list: without a detected-state object this stays false even
// while enemies are listed.
bool VordanTrapComponent::IsAlert() const {
  const engine::GameObject* alert = _detectedStateObject.Get();
  return alert != nullptr && alert->activeSelf();
}

void VordanTrapComponent::ShowLook(bool alert) {
  if (engine::GameObject* idle = _idleStateObject.Get()) idle->SetActive(!alert);
  if (engine::GameObject* detected = _detectedStateObject.Get()) detected->SetActive(alert);
}

void VordanTrapComponent::BackToIdle() {
  _detectedEnemies.clear();
  ShowLook(false);
}

void VordanTrapComponent::OnTriggerBegin2D(const engine::PhysicsTriggerEvent& e) {
  if (_isTriggered) return;
  BaseEnemyController* enemy = nullptr;
  if (!LowLevelPhysicsHelper::TryGetOwnerFromTrigger(e, enemy) || !enemy->IsAlive()) return;
  // An enemy is listed once however often it enters, so a single end event is enough to remove it.
  if (std::find(_detectedEnemies.begin(), _detectedEnemies.end(), enemy) != _detectedEnemies.end()) return;
  _detectedEnemies.emplace_back(enemy);
  ShowLook(true);
}

void VordanTrapComponent::OnTriggerEnd2D(const engine::PhysicsTriggerEvent& e) {
  if (_isTriggered) return;
  BaseEnemyController* enemy = nullptr;
  // Unlike the begin event, this does not ask whether the enemy is alive, so one that died inside
  // the circle can still be taken off the list.
  if (!LowLevelPhysicsHelper::TryGetOwnerFromTrigger(e, enemy)) return;
  auto listed = std::find(_detectedEnemies.begin(), _detectedEnemies.end(), enemy);
  if (listed == _detectedEnemies.end()) return;
  _detectedEnemies.erase(listed);
  if (_detectedEnemies.empty()) BackToIdle();
}

void VordanTrapComponent::Update() {
  if (_isTriggered || _detectedEnemies.empty()) return;
  // Runs from the back so that erasing entry i shifts only entries already visited and none is
  // skipped.
  for (size_t i = _detectedEnemies.size(); i-- > 0;) {
    const BaseEnemyController* enemy = _detectedEnemies[i].Get();
    if (!vordandevices::IsLiving(enemy) || !enemy->gameObject()->activeInHierarchy())
      _detectedEnemies.erase(_detectedEnemies.begin() + static_cast<std::ptrdiff_t>(i));
  }
  if (_detectedEnemies.empty()) {
    BackToIdle();
    return;
  }
  const engine::Vector2 here = transform()->position();
  for (const engine::Ref<BaseEnemyController>& entry : _detectedEnemies) {
    // The trigger can begin when colliders touch, while this measures to the enemy's position.
    // With a distance of 1.0, an enemy listed at 1.3 only shows the alert look; at 1.0 or less the
    // trap fires.
    if (engine::Vector2::Distance(entry.Get()->Position(), here) <= _explosionDistance) {
      Fire();
      return;
    }
  }
}

void VordanTrapComponent::Fire() {
  // Set before any damage is dealt, so trigger callbacks raised during the explosion leave the
  // list alone.
  _isTriggered = true;
  const engine::Vector2 here = transform()->position();
  if (const std::optional<float> attack = vordandevices::BaseAttackPower()) {
    // A base attack of 200 at 500 percent gives 200 * 500 / 100 = 1000 for each enemy hit.
    const float damage = *attack * _damagePercent / 100.0f;
    for (BaseEnemyController* enemy : vordandevices::EnemiesInCircle(here, _explosionRadius))
      vordandevices::HitAsVordan(enemy, damage, {});
  }
  if (_explosionEffectPrefab != nullptr) {
    if (engine::GameObject* idle = _idleStateObject.Get()) idle->SetActive(false);
    if (engine::GameObject* detected = _detectedStateObject.Get()) detected->SetActive(false);
    engine::GameObject* explosion = engine::Object::Instantiate(*_explosionEffectPrefab);
    explosion->transform()->SetPosition(here);
    // The explosion is an object of its own, so its delayed destruction outlasts the trap's.
    engine::Object::Destroy(explosion, EXPLOSION_LOOK_SECONDS);
  }
  // Must run while the trap still exists, since it copies the trap's position, and before OnFired,
  // which passes on its result.
  const bool leftArea = LeaveDamageArea();
  OnFired.Invoke(leftArea);
  LowLevelPhysicsHelper::SafeDestroy(_body, _shape);
  engine::Object::Destroy(gameObject());
}

bool VordanTrapComponent::LeaveDamageArea() {
  VordanSkillManager* skills = FindBattleService<VordanSkillManager>();
  if (skills == nullptr || !skills->IsSkillUnlocked(EVordanSkillType::TrapAreaDamage) || _areaDamagePrefab == nullptr)
    return false;
  engine::GameObject* area = engine::Object::Instantiate(*_areaDamagePrefab);
  area->transform()->SetPosition(transform()->position());
  if (auto* damage = area->GetComponent<TrapAreaDamageComponent>())
    damage->Initialize(skills->GetSkillEffectValue(EVordanSkillType::TrapAreaDamage), AREA_DURATION);
  return true;
}

// Covers a trap that is destroyed without having fired.
void VordanTrapComponent::OnDestroy() { LowLevelPhysicsHelper::SafeDestroy(_body, _shape); }

}  // namespace game
