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
#include "game/ui/widgets/UIHeroSkinDisplay.h"
#include "engine/object/Template.h"
#include "engine/tasks/Task.h"
#include "engine/util/Event.h"
#include "game/meta/skins/SkinDataSO.h"
#include "game/meta/skins/ui/HeroSkinIconUI.h"
#include "game/meta/skins/ui/HeroSkinRankUpPopup.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Sprite;
class Text;
class Transform;
}  // namespace engine

namespace game {

class CostUIComponent;
class SimpleTooltip;
class CurrencyManager;
class SkinManager;
class UIManager;

class HeroSkinUI : public engine::Component {
 public:
  // The name fragment of the preview's skin effect objects when the tab has no figure widget.
  static constexpr const char* HERO_SKIN_VFX_TOKEN = "VFX_UI_Marine_Skin";
  static constexpr const char* FIRST_UNLOCK_KEY = "RedDot.FirstUnlock.HeroSkin";

  engine::Ref<engine::Text> _skinNameText;
  engine::Ref<engine::Transform> _rankStarsContainer;
  engine::Ref<engine::Text> _criticalDamageBonusText;
  engine::Ref<engine::Text> _criticalDamageBonusValue;
  engine::Ref<engine::Text> _unitFinalDamageBonusText;
  engine::Ref<engine::Text> _unitFinalDamageBonusValue;
  engine::Ref<engine::Image> _skinImage;
  engine::Ref<UIHeroSkinDisplay> _heroSkinDisplay;
  engine::Ref<engine::Image> _weaponSKinImage;
  engine::Ref<engine::Image> _heroSkillImage;
  engine::Ref<engine::Button> _prevButton;
  engine::Ref<engine::Button> _nextButton;
  engine::Ref<engine::Transform> _skinIconContainer;
  std::shared_ptr<const engine::GameObjectTemplate> _skinIconPrefab;
  engine::Ref<engine::Button> _equipButton;
  engine::Ref<engine::Button> _unlockButton;
  engine::Ref<engine::GameObject> _unlockButtonBox;
  engine::Ref<engine::GameObject> _rankupButtonBox;
  engine::Ref<engine::Button> _rankUpButton;
  engine::Ref<engine::Button> _skillEquipButton;
  // Optional: limit-break controls (never shown here; the button opens the rank-up popup), the
  // skill tooltip with its button, and the weapon-preview toggle.
  engine::Ref<engine::GameObject> _limitBreakButtonBox;
  engine::Ref<engine::Button> _limitBreakButton;
  engine::Ref<SimpleTooltip> _toolTipUI;
  engine::Ref<engine::Button> _tooltipButton;
  engine::Ref<engine::Button> _toggleWeaponPreviewButton;
  engine::Ref<CostUIComponent> _unlockCostComponent;
  engine::Ref<engine::Button> _heroStatButton;
  std::shared_ptr<const engine::Sprite> _equipButtonSprite;
  std::shared_ptr<const engine::Sprite> _unequipButtonSprite;
  std::shared_ptr<const engine::Sprite> _starFilledSprite;
  std::shared_ptr<const engine::Sprite> _starEmptySprite;
  engine::Ref<HeroSkinRankUpPopup> _rankUpPopup;

  void RefreshUI();
  void ResetSkinVfx();
  void SelectSkin(int32_t index);
  void SelectSkinByID(int32_t skinID);
  void NavigateSkin(int32_t direction);
  engine::Task<> EquipCurrentSkinAsync();
  engine::Task<> UnlockCurrentSkinAsync();
  void ShowSkillEquipPanel();
  void ShowRankUpPopup();
  void OnHeroStatButtonClicked();
  void OnTooltipUIButtonClicked();
  // Switches the weapon preview between the equipped weapon skin and the one paired with the skin.
  void ToggleWeaponPreview();
  bool IsShowingSetWeaponPreview() const { return _showSetWeaponPreview; }

  const std::vector<SkinRow>& HeroSkins() const { return _heroSkins; }
  int32_t CurrentSkinIndex() const { return _currentSkinIndex; }
  const SkinRow& CurrentSkinData() const { return _currentSkinData; }
  const std::vector<engine::Ref<HeroSkinIconUI>>& Icons() const { return _skinIconUIs; }

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void FindManagers();
  void LoadHeroSkinsData();
  void CreateSkinIcons();
  void UpdateSkinIcons();
  void UpdateSkinUI();
  void UpdateRankStars();
  void UpdateButtonStates();
  void UpdateStatButtonVisibility();
  void UpdateWeaponPreview();
  void OnSkinUnlocked(int32_t skinID, ESkinType type);
  void OnSkinEquipped(int32_t skinID, ESkinType type);
  void OnSkinUnequipped(int32_t skinID, ESkinType type);
  void OnSkinRankUp(int32_t skinID, int32_t newRank);
  static void RecheckSkillEquipDot();

  SkinManager* _skinManager = nullptr;
  CurrencyManager* _currencyManager = nullptr;
  UIManager* _uiManager = nullptr;
  std::vector<SkinRow> _heroSkins;
  std::vector<engine::Ref<HeroSkinIconUI>> _skinIconUIs;
  int32_t _currentSkinIndex = 0;
  SkinRow _currentSkinData;
  bool _showSetWeaponPreview = false;
  SkinRow _pairedWeaponSkinForCurrentHero;
  std::vector<engine::EventSubscription> _subscriptions;
};

}  // namespace game
