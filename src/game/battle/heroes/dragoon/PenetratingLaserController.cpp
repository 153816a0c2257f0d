/*
 * Runs one pooled penetrating laser from spawn to return. Initialize stores the shot, draws the
 * line and deals all damage at once through the owning DragoonController; what follows is only
 * visual. A sequence then holds the line, fades it and releases the object to its pool. OnSpawn
 * prepares the object before Initialize, and OnDespawn drops the sequence, config and owner so
 * that they do not reach the next shot.
 */
#include "game/battle/heroes/dragoon/PenetratingLaserController.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/object/GameObject.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/tween/Tweens.h"
#include "game/battle/enemies/BaseEnemyController.h"
#include "game/battle/heroes/dragoon/DragoonController.h"
#include "game/battle/heroes/dragoon/DragoonPenetratingLaserConfigSO.h"
#include "game/battle/heroes/kit/EnemyHitSet.h"
#include "game/battle/physics/LowLevelPhysicsHelper.h"
#include "game/battle/physics/PhysicsLayerMapping.h"

namespace game {

void PenetratingLaserController::Awake() {
  PooledObject<PenetratingLaserController>::Awake();
  if (!_line) _line = engine::Ref<engine::LineRenderer>(gameObject()->GetComponent<engine::LineRenderer>());
}

// The fields must be set before ApplyDamageOnce and StartFadeOutSequence, which read them instead
// of taking arguments.
void PenetratingLaserController::Initialize(engine::Vector3 startPoint, engine::Vector3 endPoint,
                                            std::shared_ptr<const DragoonPenetratingLaserConfigSO> config,
                                            DragoonController* owner) {
  _config = std::move(config);
  _owner = engine::Ref<DragoonController>(owner);
  _startPoint = startPoint;
  _endPoint = endPoint;
  _isReturning = false;
  DrawLine(startPoint, endPoint);
  SetLineAlpha(1.0f);
  ApplyDamageOnce();
  StartFadeOutSequence();
}

void PenetratingLaserController::DrawLine(engine::Vector3 start, engine::Vector3 end) {
  engine::LineRenderer* line = _line.Get();
  if (line == nullptr) return;
  line->SetEnabled(true);
  line->useWorldSpace = true;
  line->SetPositionCount(2);
  line->SetPosition(0, start.xy());
  line->SetPosition(1, end.xy());
}

void PenetratingLaserController::SetLineAlpha(float alpha) {
  if (_laserMaterial) _laserMaterial->SetFloat(_alphaPropertyName, alpha);
}

void PenetratingLaserController::ApplyDamageOnce() {
  DragoonController* owner = _owner.Get();
  if (owner == nullptr || _config == nullptr) return;
  std::vector<engine::PhysicsShape> shapes;
  physics::LowLevelPhysicsHelper::OverlapCapsule(engine::PhysicsWorld::Default(), _startPoint.xy(), _endPoint.xy(),
                                                 _config->LaserWidth(), physics::PhysicsLayerMapping::HitEnemyFilter,
                                                 shapes);
  // The owners are taken first: a hit may send an enemy back to its pool.
  std::vector<std::pair<engine::Ref<BaseEnemyController>, int32_t>> enemies;
  enemies.reserve(shapes.size());
  for (const engine::PhysicsShape& shape : shapes) {
    if (auto* enemy = physics::LowLevelPhysicsHelper::GetOwner<BaseEnemyController>(shape)) {
      enemies.emplace_back(engine::Ref<BaseEnemyController>(enemy), enemy->SpawnVersion());
    }
  }
  shapes.clear();
  EnemyHitSet hit;
  const float multiplier = _config->DamageMultiplier();
  for (const auto& [ref, version] : enemies) {
    BaseEnemyController* enemy = ref.Get();
    // A hit may send a later enemy to its pool and even bring it back as a new spawn; the changed
    // version keeps this laser off that new life.
    if (enemy == nullptr || enemy->SpawnVersion() != version) continue;
    if (enemy->CurrentHealth <= 0.0f || enemy->IsBeingDestroyed() || enemy->IsInPool()) continue;
    // An enemy with several shapes in the capsule appears several times in the list but is hit
    // once.
    if (!hit.Insert(enemy)) continue;
    // Fetched anew for each enemy, as the previous hit may have destroyed the hero; the rest then
    // go unhurt, but the fade still runs.
    DragoonController* still = _owner.Get();
    if (still == nullptr) return;
    still->ApplyPenetratingLaserDamage(enemy, multiplier);
  }
}

// Negative times count as 0 and their step is left out. With 0.15 each for blink and fade, the
// laser returns after 0.3 seconds.
void PenetratingLaserController::StartFadeOutSequence() {
  StopLifetimeSequence();
  const float blink = _config != nullptr ? std::max(0.0f, _config->BlinkDuration()) : 0.0f;
  const float fade = _config != nullptr ? std::max(0.0f, _config->FadeOutDuration()) : 0.0f;
  engine::SequencePtr sequence = engine::Tweens::Sequence();
  if (blink > 0.0f) sequence->AppendInterval(blink);
  if (fade > 0.0f) {
    auto alpha = std::make_shared<float>(1.0f);
    // The setter holds a plain this, so the sequence must not outlive the laser: OnDespawn,
    // OnDisable and OnDestroy each stop it.
    auto tween = engine::Tweens::To<float>(
        [alpha] { return *alpha; },
        [this, alpha](const float& value) {
          *alpha = value;
          SetLineAlpha(value);
        },
        0.0f, fade);
    tween->SetEase(engine::Ease::Linear);
    sequence->Append(tween);
  }
  engine::Ref<PenetratingLaserController> self(this);
  sequence->AppendCallback([self] {
    if (PenetratingLaserController* laser = self.Get()) laser->ReturnSelfToPool();
  });
  sequence->SetLink([self] { return static_cast<bool>(self) && self->gameObject()->activeInHierarchy(); });
  _lifetimeSequence = sequence;
}

void PenetratingLaserController::ReturnSelfToPool() {
  if (_isReturning) return;
  // Set before the release, so a repeated or nested call does nothing until the next spawn clears
  // it.
  _isReturning = true;
  ReleasePool();
}

void PenetratingLaserController::StopLifetimeSequence() {
  // The member is emptied before Kill, so a nested stop finds nothing left to kill.
  engine::SequencePtr sequence = std::move(_lifetimeSequence);
  _lifetimeSequence = nullptr;
  if (sequence != nullptr) sequence->Kill();
}

void PenetratingLaserController::OnSpawn() {
  _isReturning = false;
  gameObject()->SetActive(true);
  if (engine::LineRenderer* line = _line.Get()) line->SetEnabled(true);
}

// The sequence is stopped first, so no late fade step can undo the alpha reset below.
void PenetratingLaserController::OnDespawn() {
  StopLifetimeSequence();
  _config = nullptr;
  _owner = {};
  if (engine::LineRenderer* line = _line.Get()) {
    line->SetPositionCount(0);
    line->SetEnabled(false);
  }
  SetLineAlpha(1.0f);
  gameObject()->SetActive(false);
}

void PenetratingLaserController::OnDisable() { StopLifetimeSequence(); }

void PenetratingLaserController::OnDestroy() { StopLifetimeSequence(); }

}  // namespace game
