#pragma once
// The stealth of an enemy whose row can stealth: once its health falls to the row's threshold
// (a fraction of the row's base maxHealth, not the stage-scaled one) it turns stealthy and wears
// "Materials/Stealth_Monster"; a row threshold of 1 or more starts it stealthed. While stealthed
// the projectiles of the Marine, the Turret and the Ninja pass through it. Its own attack, or a
// hit from DrFrost, Vessel or Ninja, reveals it and uses the natural stealth up; the stealth
// field skill forces it on and off whatever is left of it. Without the material the component
// logs one error line and switches itself off for the battle.

#include <memory>

#include "game/battle/enemies/EnemyComponentBase.h"
#include "game/battle/heroes/kit/EUnitType.h"

namespace engine {
class Material;
}

namespace game {

class EnemyStealthComponent : public EnemyComponentBase {
 public:
  static constexpr const char* STEALTH_MATERIAL_PATH = "Materials/Stealth_Monster";

  void UpdateComponent() override;

  bool IsStealthed() const { return _isStealthed; }
  bool CanUseStealthAgain() const { return _canUseStealthAgain; }
  bool CanStealth() const { return _enemyData && _enemyData->canStealth; }
  float StealthHealthThreshold() const { return _enemyData ? _enemyData->stealthHealthThreshold : 0.0f; }

  // Reveals the enemy and uses its natural stealth up.
  void DeactivateStealth();
  void ForceActivateStealth();
  void ForceDeactivateStealth();
  void AllowStealthAgain() { _canUseStealthAgain = true; }
  void ResetState();
  void SetStealthMaterial(std::shared_ptr<engine::Material> material);
  bool ShouldIgnoreProjectile(EUnitType attackerUnitType) const;

 protected:
  void OnInitialize() override;
  void OnCleanup() override;

 private:
  void BecomeStealthed();
  void RestoreOriginalMaterial();

  bool _isStealthed = false;
  bool _canUseStealthAgain = true;
  std::shared_ptr<engine::Material> _stealthMaterial;
  std::shared_ptr<engine::Material> _originalMaterial;
  bool _originalRemembered = false;
};

}  // namespace game
