#pragma once
// The skin tab of the unit detail popup: a row of icons (one per skin of one unit type, a skin
// shown by its unlocked rank's row or else its rank-1 row) and the selected skin's picture, name,
// the unit's portrait, rank stars and its two damage bonuses (critical damage and the race bonus),
// with the buttons that unlock it (1 of its own currency), rank it up (UnitSkinRankUpPopupUI), wear
// or take it off ("ui_equip" / "ui_unequip"), open the skin-skill equip panel, open the overview of
// the unit-skin effects and show the skill's text. Opening selects the skin the unit wears, else
// the first icon. All state lives in UnitSkinManager; the panel redraws on its four skin events.
//
// An unlock refused for want of the skin's currency toasts "error_insufficient_currency"; any other
// refusal (already unlocked, a missing row) is logged and shows no currency message.
//
// Elements: "SkinNameText", "UnlockButton", "EquipButton", "RankUpButton", "SkillEquipButton",
// "UnitStatButton", "PrevButton", "NextButton", "TooltipButton", "SkinIconContainer" (icons
// "UnitSkinIcon_<skin id>").

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/object/Template.h"
#include "engine/tasks/Task.h"
#include "engine/util/Event.h"
#include "game/battle/heroes/kit/EUnitType.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Sprite;
class Text;
class Transform;
}  // namespace engine

namespace game {

struct UnitSkinDataSO;
class CostUIComponent;
class CurrencyManager;
class IUnitDetailParent;
class SimpleTooltip;
class UIManager;
class UnitSkinIconUI;
class UnitSkinManager;

class UnitSkinDetailPanel : public engine::Component {
 public:
  using Row = std::shared_ptr<const UnitSkinDataSO>;
  static constexpr const char* ICON_NAME_PREFIX = "UnitSkinIcon_";

  engine::Ref<engine::Image> _skinIconImage;
  engine::Ref<engine::Text> _skinNameText;
  engine::Ref<engine::Transform> _rankStarsContainer;
  engine::Ref<engine::Text> _criticalDamageBonusDesc;
  engine::Ref<engine::Text> _criticalDamageBonusValue;
  engine::Ref<engine::Text> _raceTypeDamageBonusDesc;
  engine::Ref<engine::Text> _raceTypeDamageBonusValue;
  engine::Ref<engine::Button> _prevButton;
  engine::Ref<engine::Button> _nextButton;
  engine::Ref<engine::Button> _equipButton;
  engine::Ref<engine::Button> _unlockButton;
  engine::Ref<engine::Button> _rankUpButton;
  engine::Ref<engine::Button> _limitBreakButton;
  engine::Ref<engine::Button> _closeButton;
  engine::Ref<engine::Button> _skillEquipButton;
  engine::Ref<engine::Button> _unitStatButton;
  engine::Ref<engine::Button> _tooltipButton;
  engine::Ref<engine::GameObject> _rankupButtonBox;
  engine::Ref<engine::GameObject> _limitBreakButtonBox;
  engine::Ref<engine::GameObject> _unlockButtonBox;
  engine::Ref<engine::GameObject> _unlockCostContainer;
  std::shared_ptr<const engine::Sprite> _equipButtonSprite;
  std::shared_ptr<const engine::Sprite> _unequipButtonSprite;
  std::shared_ptr<const engine::Sprite> _starFilledSprite;
  std::shared_ptr<const engine::Sprite> _starEmptySprite;
  engine::Ref<SimpleTooltip> _toolTipUI;
  engine::Ref<engine::Image> _heroSkillImage;
  engine::Ref<CostUIComponent> _unlockCostComponent;
  engine::Ref<engine::Transform> _skinIconContainer;
  std::shared_ptr<const engine::GameObjectTemplate> _skinIconTemplate;
  // The host popup (it owns this panel, so it outlives it).
  IUnitDetailParent* parent = nullptr;

  void Initialize(IUnitDetailParent* host) { parent = host; }
  void Open(EUnitType unitType);
  void Close();
  void SelectSkin(int32_t index);
  void NavigateSkin(int32_t direction);
  void SelectSkinByID(int32_t id);
  void UpdateSkinUI();
  void UpdateSkinIcons();
  void UpdateButtonStates();

  engine::Task<> UnlockCurrentSkinAsync();
  engine::Task<> EquipCurrentSkinAsync();
  void ShowRankUpPopup();
  void ShowSkillEquipPanel();
  void ShowEffectOverview();
  void ShowTooltip();

  EUnitType TargetUnitType() const { return _targetUnitType; }
  const Row& CurrentSkinData() const { return _currentSkinData; }
  int32_t CurrentSkinIndex() const { return _currentSkinIndex; }
  const std::vector<Row>& Skins() const { return _unitSkins; }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void FindManagers();
  void RebuildIcons();
  void UpdateUnlockCostUI();
  void UpdateUnitStatButton();
  void OnSkinUnlocked(int32_t skinId);
  void OnSkinRankUp(int32_t skinId, int32_t newRank);
  void OnSkinEquipped(int32_t skinId);
  void OnSkinUnequipped(EUnitType unitType);

  EUnitType _targetUnitType = EUnitType::Marine;
  std::vector<Row> _unitSkins;
  std::vector<engine::Ref<UnitSkinIconUI>> _skinIconUIs;
  int32_t _currentSkinIndex = 0;
  Row _currentSkinData;
  UnitSkinManager* _unitSkinManager = nullptr;
  CurrencyManager* _currencyManager = nullptr;
  UIManager* _uiManager = nullptr;
  std::vector<engine::EventSubscription> _subscriptions;
};

}  // namespace game
