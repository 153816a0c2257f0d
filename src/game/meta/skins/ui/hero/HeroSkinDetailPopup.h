#pragma once
// The detail popup of a hero skin, opened with its skin currency (parameter 0) and optionally a
// rank to show instead of the player's own (parameter 1, above 0): the name, the rarity, the hero
// preview, the weapon preview (the equipped weapon skin or, toggled, the one paired with the skin),
// the two damage bonuses of the skin's row and the skin skill's description and level. It only shows.

#include <cstdint>
#include <memory>

#include "engine/object/Ref.h"
#include "game/ui/widgets/items/UIHeroSkinDisplay.h"
#include "game/meta/skins/SkinDataSO.h"
#include "game/ui/core/UIBase.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace game {

struct CurrencyDataSO;
class RarityLabelComponent;

class HeroSkinDetailPopup : public UIBase {
 public:
  engine::Ref<engine::Text> _skinNameText;
  engine::Ref<engine::Text> _skinNameText2;
  engine::Ref<engine::Text> _criticalDamageBonusDesc;
  engine::Ref<engine::Text> _criticalDamageBonusValue;
  engine::Ref<engine::Text> _unitFinalDamageBonusDesc;
  engine::Ref<engine::Text> _unitFinalDamageBonusValue;
  engine::Ref<engine::Image> _skinIconImage;
  engine::Ref<engine::Image> _skinRarityBackground;
  engine::Ref<RarityLabelComponent> _rarityLabel;
  engine::Ref<engine::Image> _weaponSKinImage;
  engine::Ref<engine::Button> _toggleWeaponPreviewButton;
  // The hero preview's animator (see SkinScreenShared::PlayHeroSkinPreview).
  engine::Ref<engine::Animator> _heroAnim;
  engine::Ref<engine::Image> _skillImage;
  engine::Ref<engine::Text> _skillLevelText;
  engine::Ref<engine::Text> _skillDescriptionText;
  engine::Ref<engine::Button> _closeButton;

  void Opened(const UIParams& param) override;
  const SkinRow& CurrentSkinData() const { return _currentSkinData; }
  // Switches the weapon preview between the equipped weapon skin and the one paired with the skin.
  void ToggleWeaponPreview();
  bool IsShowingSetWeaponPreview() const { return _showSetWeaponPreview; }
  int32_t OverrideRank() const { return _overrideRank; }

 protected:
  void Start() override;

 private:
  void DrawSkin();
  void DrawSkill();
  void DrawWeaponPreview();

  SkinRow _currentSkinData;
  std::shared_ptr<const CurrencyDataSO> _currencyData;
  int32_t _overrideRank = 0;
  bool _showSetWeaponPreview = false;
  SkinRow _pairedWeaponSkinForCurrentHero;
};

}  // namespace game
