#pragma once
// The skins (a scene-component manager), so far only what the stage result sends: the equipped
// weapon and hero skin. No skin can be owned or equipped yet, so both ids are 0 (none equipped).

#include <cstdint>

#include "game/core/managers/BaseManager.h"

namespace game {

class SkinManager : public BaseManager {
 public:
  int32_t EquippedWeaponSkinID() const { return _equippedWeaponSkinID; }
  int32_t EquippedHeroSkinID() const { return _equippedHeroSkinID; }

 private:
  int32_t _equippedWeaponSkinID = 0;
  int32_t _equippedHeroSkinID = 0;
};

}  // namespace game
