/*
 * Carries a single mine from placing to its own destruction. Initialize stores the damage roll and
 * builds the trigger circle, the first valid entry starts BeepAndDetonateAsync, and that task
 * waits, calls Detonate, waits for the visual and destroys the game object. Two one-way flags, one
 * for the trigger and one for the detonation, keep each step from running twice; Initialize clears
 * them.
 */
#include "game/battle/heroes/marauder/GigaFloatingMineController.h"

#include <exception>
#include <string>

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/tasks/Awaitables.h"
#include "game/battle/enemies/BaseEnemyController.h"
#include "game/battle/heroes/marauder/MarauderGigaMineConfigSO.h"
#include "game/battle/physics/LowLevelPhysicsHelper.h"
#include "game/battle/physics/PhysicsLayerMapping.h"
#include "game/core/util/RLog.h"
#include "game/services/audio/AudioUtils.h"

namespace game {

using physics::LowLevelPhysicsHelper;
using physics::PhysicsLayerMapping;

void GigaFloatingMineController::Initialize(float damage, bool isCritical, EUnitRaceType unitRace,
                                            std::shared_ptr<const MarauderGigaMineConfigSO> config) {
  // Everything below reads the member, since the parameter is empty after the move. Without a
  // config the scale is 1 and the radius 0.
  _config = std::move(config);
  _storedDamage = damage;
  _storedIsCritical = isCritical;
  _unitRace = unitRace;
  _isTriggered = false;
  _isDetonating = false;
  if (engine::GameObject* idle = _idleVisual.Get()) idle->SetActive(true);
  if (engine::GameObject* armed = _armedVisual.Get()) armed->SetActive(false);
  const float scale = _config != nullptr ? _config->Scale() : 1.0f;
  transform()->SetLocalScale({scale, scale});
  LowLevelPhysicsHelper::SafeDestroy(_body, _shape);
  const float radius = _config != nullptr ? _config->ExplosionRadius() : 0.0f;
  // The circle is fixed at the transform's present position, so the mine has to be put in place
  // before Initialize.
  auto [body, shape] = LowLevelPhysicsHelper::CreateStaticCircle(engine::PhysicsWorld::Default(), transform()->position(),
                                                                 radius, true, PhysicsLayerMapping::Marine, this);
  _body = body;
  _shape = shape;
  _shape.SetCallbackTarget(engine::Ref<engine::Object>(this));
}

void GigaFloatingMineController::OnTriggerBegin2D(const engine::PhysicsTriggerEvent& e) {
  if (_isTriggered) return;
  BaseEnemyController* enemy = nullptr;
  if (!LowLevelPhysicsHelper::TryGetOwnerFromTrigger(e, enemy) || !engine::IsAlive(enemy) || !enemy->IsAlive()) return;
  // The body stays until Detonate, so further entries during the beep can still arrive and are
  // stopped by this flag.
  _isTriggered = true;
  if (engine::GameObject* idle = _idleVisual.Get()) idle->SetActive(false);
  if (engine::GameObject* armed = _armedVisual.Get()) armed->SetActive(true);
  BeepAndDetonateAsync().Forget();
}

engine::Task<> GigaFloatingMineController::BeepAndDetonateAsync() {
  engine::Ref<GigaFloatingMineController> self(this);
  try {
    const float beep = _config != nullptr ? _config->BeepDuration() : 0.0f;
    // A beep above 0 can only come from a config, so the pointer is valid inside this block. A
    // duration of 1.5 gives a wait of 1500 ms.
    if (beep > 0.0f) {
      if (!_config->BeepSoundKey().empty()) AudioUtils::RequestPlaySFX(_config->BeepSoundKey(), 1.0f, 1.0f);
      co_await engine::Delay(static_cast<int32_t>(beep * 1000.0f), engine::DelayType::Scaled);
      // The mine may be destroyed during the wait; its members must not be touched then.
      if (!self) co_return;
    }
    Detonate();
    if (_explosionVisualDuration > 0.0f) {
      co_await engine::Delay(static_cast<int32_t>(_explosionVisualDuration * 1000.0f), engine::DelayType::Scaled);
      if (!self) co_return;
    }
    engine::Object::Destroy(gameObject());
  } catch (const std::exception& e) {
    RLog::LogError(std::string("[GigaFloatingMine] BeepAndDetonateAsync 오류: ") + e.what());
    // A failure still destroys the mine, so it does not stay on the field with its trigger spent.
    if (self) engine::Object::Destroy(gameObject());
  }
}

void GigaFloatingMineController::Detonate() {
  if (_isDetonating) return;
  _isDetonating = true;
  if (_config != nullptr && !_config->ExplosionSoundKey().empty()) {
    AudioUtils::RequestPlaySFX(_config->ExplosionSoundKey(), 1.0f, 1.0f);
  }
  const float radius = _config != nullptr ? _config->ExplosionRadius() : 0.0f;
  _area.Deal(AreaShape::Circle(transform()->position(), radius), _storedDamage, _unitRace, _storedIsCritical,
             EUnitType::Marauder);
  LowLevelPhysicsHelper::SafeDestroy(_body, _shape);
}

void GigaFloatingMineController::OnDestroy() { LowLevelPhysicsHelper::SafeDestroy(_body, _shape); }

}  // namespace game
