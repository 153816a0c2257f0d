#pragma once
// What the battle reads of the Vordan skins: the strength of each skin skill (the sum of the skill
// values of the equipped skins whose skill has that type) and the skins' maximum-health bonus.
// The Vordan skin feature binds its manager in the installer under this interface; until it
// does, nothing answers, every strength reads 0 and no skin skill works. In the Ark mode the
// bound source itself answers 0.

#include "game/meta/skins/EVordanSkinSkillType.h"
#include "pellum/services/Installer.h"

namespace game {

class IVordanSkinSource {
 public:
  virtual ~IVordanSkinSource() = default;
  virtual float GetSkillEffect(EVordanSkinSkillType skillType) const = 0;
  virtual float GetTotalMaxHpBonus() const = 0;

  // The bound source, or nothing.
  static IVordanSkinSource* Find() { return pellum::MainInstaller::TryResolve<IVordanSkinSource>(); }
};

}  // namespace game
