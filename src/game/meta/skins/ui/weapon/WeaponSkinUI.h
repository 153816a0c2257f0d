#pragma once
// The weapon skin tab of the hero upgrade screen (a component its host shows): the list of weapon
// skins (one per group; unlocked first, then rarity highest first), the selected skin's name,
// icon, rank stars (first five child images) and hero damage bonus, and the unlock, equip/unequip
// and rank-up buttons; the rank-up button opens the embedded WeaponSkinRankUpPopup. Limit break is
// not offered here: its box stays hidden. Everything goes through SkinManager, and the tab redraws
// from its events. The host calls RefreshUI when it shows the tab.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/object/Ref.h"
#include "game/meta/skins/SkinDataSO.h"
#include "game/meta/skins/ui/SkinTabUI.h"
#include "game/meta/skins/ui/weapon/WeaponSkinIconUI.h"
#include "game/meta/skins/ui/weapon/WeaponSkinRankUpPopup.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace game {

class WeaponSkinUI : public SkinTabUI<WeaponSkinIconUI, WeaponSkinRankUpPopup, ESkinType::Weapon> {
 public:
  engine::Ref<engine::Text> _heroDamageBonusText;
  engine::Ref<engine::Text> _heroDamageBonusValue;
  engine::Ref<engine::Image> _weaponIconImage;
  engine::Ref<engine::Image> _weaponRarityImage;
  engine::Ref<engine::Button> _weaponStatButton;

  void InitializeUI();
  void OnSkinIconClicked(int32_t index) { SelectSkin(index); }

  const std::vector<SkinRow>& WeaponSkins() const { return _skins; }

 protected:
  void Start() override { InitializeUI(); }
  void UpdateSkinUI() override;
  engine::Button* StatButton() const override { return _weaponStatButton.Get(); }

 private:
  bool _initialized = false;
};

}  // namespace game
