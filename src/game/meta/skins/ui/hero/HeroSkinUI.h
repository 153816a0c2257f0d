#pragma once
// The hero skin tab of the hero upgrade screen (a component its host shows): the list of hero
// skins (one per group; unlocked first, then rarity highest first), the selected skin's name,
// picture, rank stars (first five child images), its two damage bonuses and the unlock, equip and
// skill-equip buttons; the rank-up button opens the embedded HeroSkinRankUpPopup. Everything goes
// through SkinManager, and the tab redraws from its events.
// The host calls RefreshUI when it shows the tab and ResetSkinVfx when it switches tabs.
//
// The local key "RedDot.FirstUnlock.HeroSkin" goes from absent (0) to 1 at the first hero skin
// unlock the tab sees, and to 2 when the skill equip popup is first opened from the tab.
//
// Elements: "UnlockButton", "RankUpButton", "EquipButton", "SkillEquipButton", "PrevButton",
// "NextButton", "SkinNameText".

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/object/Ref.h"
#include "game/ui/widgets/items/UIHeroSkinDisplay.h"
#include "game/meta/skins/SkinDataSO.h"
#include "game/meta/skins/ui/hero/HeroSkinIconUI.h"
#include "game/meta/skins/ui/hero/HeroSkinRankUpPopup.h"
#include "game/meta/skins/ui/SkinTabUI.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace game {

class SimpleTooltip;

class HeroSkinUI : public SkinTabUI<HeroSkinIconUI, HeroSkinRankUpPopup, ESkinType::Hero> {
 public:
  // The name fragment of the preview's skin effect objects when the preview has no figure widget.
  static constexpr const char* HERO_SKIN_VFX_TOKEN = "VFX_UI_Marine_Skin";
  static constexpr const char* FIRST_UNLOCK_KEY = "RedDot.FirstUnlock.HeroSkin";

  engine::Ref<engine::Text> _criticalDamageBonusText;
  engine::Ref<engine::Text> _criticalDamageBonusValue;
  engine::Ref<engine::Text> _unitFinalDamageBonusText;
  engine::Ref<engine::Text> _unitFinalDamageBonusValue;
  engine::Ref<engine::Image> _skinImage;
  // The hero preview's animator; the figure widget among its parents, when there is one, plays
  // the skin and turns its effects off, else the animator plays the skin's clip by name.
  engine::Ref<engine::Animator> _heroAnim;
  engine::Ref<engine::Image> _weaponSKinImage;
  engine::Ref<engine::Image> _heroSkillImage;
  engine::Ref<engine::Button> _skillEquipButton;
  // Optional: the skill tooltip with its button, and the weapon-preview toggle.
  engine::Ref<SimpleTooltip> _toolTipUI;
  engine::Ref<engine::Button> _tooltipButton;
  engine::Ref<engine::Button> _toggleWeaponPreviewButton;
  engine::Ref<engine::Button> _heroStatButton;

  void ResetSkinVfx();
  void ShowSkillEquipPanel();
  void OnHeroStatButtonClicked();
  void OnTooltipUIButtonClicked();
  // Switches the weapon preview between the equipped weapon skin and the one paired with the skin.
  void ToggleWeaponPreview();
  bool IsShowingSetWeaponPreview() const { return _showSetWeaponPreview; }
  // Re-initialises the selected icon with another row (drawn as unselected, unlocked, not worn).
  void UpdateSkinIcon(SkinRow row);

  const std::vector<SkinRow>& HeroSkins() const { return _skins; }

 protected:
  void Start() override;
  void OnDestroy() override;
  void UpdateSkinUI() override;
  engine::Button* StatButton() const override { return _heroStatButton.Get(); }
  void UpdateButtonStates() override;
  void OnSkinUnlocked(int32_t skinID, ESkinType type) override;
  void OnSkinEquipped(int32_t skinID, ESkinType type) override;
  void OnSkinUnequipped(int32_t skinID, ESkinType type) override;

 private:
  void UpdateWeaponPreview();
  static void RecheckSkillEquipDot();

  bool _showSetWeaponPreview = false;
  SkinRow _pairedWeaponSkinForCurrentHero;
};

}  // namespace game
