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
#include "engine/object/Template.h"
#include "engine/tasks/Task.h"
#include "engine/util/Event.h"
#include "game/meta/skins/SkinDataSO.h"
#include "game/meta/skins/ui/WeaponSkinIconUI.h"
#include "game/meta/skins/ui/WeaponSkinRankUpPopup.h"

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
class CurrencyManager;
class SkinManager;
class UIManager;

class WeaponSkinUI : public engine::Component {
 public:
  engine::Ref<engine::Text> _skinNameText;
  engine::Ref<engine::Transform> _rankStarsContainer;
  engine::Ref<engine::Text> _heroDamageBonusText;
  engine::Ref<engine::Text> _heroDamageBonusValue;
  engine::Ref<engine::Image> _weaponIconImage;
  engine::Ref<engine::Image> _weaponRarityImage;
  engine::Ref<engine::Button> _prevButton;
  engine::Ref<engine::Button> _nextButton;
  engine::Ref<engine::Button> _equipButton;
  std::shared_ptr<const engine::Sprite> _equipButtonSprite;
  std::shared_ptr<const engine::Sprite> _unequipButtonSprite;
  engine::Ref<engine::Button> _unlockButton;
  engine::Ref<engine::GameObject> _unlockButtonBox;
  engine::Ref<CostUIComponent> _unlockCostComponent;
  engine::Ref<engine::Button> _rankUpButton;
  engine::Ref<engine::GameObject> _rankupButtonBox;
  engine::Ref<engine::Button> _limitBreakButton;
  engine::Ref<engine::GameObject> _limitBreakButtonBox;
  engine::Ref<engine::Button> _weaponStatButton;
  engine::Ref<engine::Transform> _skinIconContainer;
  std::shared_ptr<const engine::GameObjectTemplate> _skinIconPrefab;
  engine::Ref<WeaponSkinRankUpPopup> _rankUpPopup;
  std::shared_ptr<const engine::Sprite> _starFilledSprite;
  std::shared_ptr<const engine::Sprite> _starEmptySprite;
  std::shared_ptr<const engine::Sprite> _starLimitBreakSprite;

  void InitializeUI();
  void RefreshUI();
  void SelectSkin(int32_t index);
  void SelectSkinByID(int32_t skinID);
  void NavigateSkin(int32_t direction);
  void ShowRankUpPopup();
  void OnSkinIconClicked(int32_t index) { SelectSkin(index); }
  engine::Task<> EquipCurrentSkinAsync();
  engine::Task<> UnlockCurrentSkinAsync();

  const std::vector<SkinRow>& WeaponSkins() const { return _weaponSkins; }
  int32_t CurrentSkinIndex() const { return _currentSkinIndex; }
  const SkinRow& CurrentSkinData() const { return _currentSkinData; }
  const std::vector<engine::Ref<WeaponSkinIconUI>>& Icons() const { return _skinIconUIs; }

 protected:
  void Start() override { InitializeUI(); }
  void OnDestroy() override;

 private:
  void FindManagers();
  void LoadWeaponSkinsData();
  void CreateSkinIcons();
  void UpdateSkinIcons();
  void UpdateSkinUI();
  void UpdateButtonStates();
  void UpdateStatButtonVisibility();
  void OnSkinUnlocked(int32_t skinID, ESkinType type);
  void OnSkinEquipped(int32_t skinID, ESkinType type);
  void OnSkinUnequipped(int32_t skinID, ESkinType type);
  void OnSkinRankUp(int32_t skinID, int32_t newRank);

  SkinManager* _skinManager = nullptr;
  CurrencyManager* _currencyManager = nullptr;
  UIManager* _uiManager = nullptr;
  std::vector<SkinRow> _weaponSkins;
  std::vector<engine::Ref<WeaponSkinIconUI>> _skinIconUIs;
  int32_t _currentSkinIndex = 0;
  SkinRow _currentSkinData;
  bool _initialized = false;
  std::vector<engine::EventSubscription> _subscriptions;
};

}  // namespace game
