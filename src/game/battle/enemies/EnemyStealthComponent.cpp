/*
 * Switches an enemy between its own material and a stealth material, and answers whether a shot
 * should pass through it. OnInitialize remembers the original material and loads the stealth one,
 * UpdateComponent starts stealth by health, and the Deactivate and Force methods end or override
 * it. _isStealthed carries the state, while _canUseStealthAgain limits only the start by health.
 */
#include "game/battle/enemies/EnemyStealthComponent.h"

#include "engine/assets/AssetDatabase.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "game/battle/enemies/BaseEnemyController.h"
#include "game/battle/enemies/EnemyBattleServices.h"
#include "game/core/resources/ResourceManager.h"
#include "game/core/util/RLog.h"

namespace game {

namespace {
std::shared_ptr<const engine::Material> LoadStealthMaterial() {
  if (auto* resources = FindBattleService<ResourceManager>())
    return resources->LoadResource<engine::Material>(EnemyStealthComponent::STEALTH_MATERIAL_PATH);
  return engine::AssetDatabase::Default().Load<engine::Material>(EnemyStealthComponent::STEALTH_MATERIAL_PATH);
}
}  // namespace

// A pooled enemy that left the field stealthed still wears the stealth material when it is set up
// again: its remembered material goes back on instead of being replaced by the stealth one.
void EnemyStealthComponent::OnInitialize() {
  if (auto* sprite = GetComponent<engine::SpriteRenderer>()) {
    // Must run before _stealthMaterial is replaced below, since it recognises the leftover
    // material by comparing it with the previous clone.
    if (_stealthMaterial && _originalRemembered && sprite->sharedMaterial() == _stealthMaterial) {
      sprite->SetSharedMaterial(_originalMaterial);
    } else {
      _originalMaterial = sprite->sharedMaterial();
      _originalRemembered = true;
    }
  }
  std::shared_ptr<const engine::Material> loaded = LoadStealthMaterial();
  if (!loaded) {
    RLog::LogError(std::string("[EnemyStealthComponent] 은신 머티리얼 로드 실패: ") + STEALTH_MATERIAL_PATH);
    _isEnabled = false;
    return;
  }
  // The clone gives this enemy a material of its own, apart from the loaded asset.
  _stealthMaterial = loaded->Clone();
  if (StealthHealthThreshold() >= 1.0f) BecomeStealthed();
}

void EnemyStealthComponent::OnCleanup() { DeactivateStealth(); }

void EnemyStealthComponent::UpdateComponent() {
  BaseEnemyController* enemy = Enemy();
  if (!_isInitialized || !_isEnabled || enemy == nullptr || !enemy->IsAlive()) return;
  // CanStealth comes first because it also checks _enemyData, which the later terms read. The
  // maxHealth test prevents a division by zero. With maxHealth 200 and a threshold of 0.5, stealth
  // starts at 100 health.
  if (!CanStealth() || _isStealthed || !_canUseStealthAgain || _enemyData->maxHealth <= 0.0f) return;
  if (enemy->CurrentHealth / _enemyData->maxHealth <= _enemyData->stealthHealthThreshold) BecomeStealthed();
}

void EnemyStealthComponent::BecomeStealthed() {
  _isStealthed = true;
  if (!_stealthMaterial) return;
  BaseEnemyController* enemy = Enemy();
  if (engine::SpriteRenderer* sprite = enemy != nullptr ? enemy->SpriteRenderer() : nullptr)
    sprite->SetSharedMaterial(_stealthMaterial);
}

// A sprite that had no material of its own gets none back (the default look).
void EnemyStealthComponent::RestoreOriginalMaterial() {
  if (!_originalRemembered) return;
  if (auto* sprite = GetComponent<engine::SpriteRenderer>()) sprite->SetSharedMaterial(_originalMaterial);
}

void EnemyStealthComponent::DeactivateStealth() {
  // A call on a visible enemy returns here, so it doesn't use up the natural stealth.
  if (!_isStealthed) return;
  _isStealthed = false;
  _canUseStealthAgain = false;
  RestoreOriginalMaterial();
}

void EnemyStealthComponent::ForceActivateStealth() {
  if (!_isStealthed) BecomeStealthed();
}

// Unlike DeactivateStealth, leaves _canUseStealthAgain alone, so UpdateComponent can start stealth
// again if health is still low enough.
void EnemyStealthComponent::ForceDeactivateStealth() {
  if (!_isStealthed) return;
  _isStealthed = false;
  RestoreOriginalMaterial();
}

// Resets the flags only; the sprite's material is left to OnInitialize.
void EnemyStealthComponent::ResetState() {
  _isStealthed = false;
  _canUseStealthAgain = true;
}

void EnemyStealthComponent::SetStealthMaterial(std::shared_ptr<engine::Material> material) {
  _stealthMaterial = std::move(material);
  // Runs BecomeStealthed again to put the new material on the sprite at once.
  if (_isStealthed) BecomeStealthed();
}

bool EnemyStealthComponent::ShouldIgnoreProjectile(EUnitType attackerUnitType) const {
  if (!_isStealthed) return false;
  return attackerUnitType == EUnitType::Marine || attackerUnitType == EUnitType::Turret ||
         attackerUnitType == EUnitType::Ninja;
}

}  // namespace game
