#pragma once
// What the battle reads of the Vordan skins: the strength of each skin skill (the sum of the skill
// values of the equipped skins whose skill has that type), the skins' maximum-health bonus and the
// structure's look id (1, the default look, where nothing else is worn).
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
  virtual int32_t GetEquippedVordanId() const { return 1; }

  // The bound source, or nothing.
  static IVordanSkinSource* Find() { return pellum::MainInstaller::TryResolve<IVordanSkinSource>(); }
};

}  // namespace game
