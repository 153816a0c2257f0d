#pragma once
// The upgrade tab of the unit detail popup: the unit's name, type, description, picture and
// level ("equipment_level_suffix"), the gold and kit prices of the next level (the owned amount
// red below the price, green from it; "/MAX" in yellow at the top level), the critical bonus the
// next level adds, one row per parameter of the level (damage keys previewed through the damage
// formula, radii in hundredths) and the cards the unit's levels unlock. The upgrade button checks
// the top level ("toast_maxupgrade") and the prices (gold first, then kits; a shortage opens that
// currency's popup), then asks the parent for the upgrade with the button off; the success
// feedback (sound "upgrade", the "toast_upgrade" toast, the effects) follows only an upgrade that
// went through. While enabled the panel toasts each level of its unit.

#include <memory>
#include <vector>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/object/Template.h"
#include "engine/tasks/Task.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "game/battle/heroes/kit/EUnitType.h"
#include "game/meta/upgrades/UpgradeDataHelper.h"
#include "game/meta/upgrades/ui/UnitUpgradeListener.h"
#include "game/ui/widgets/units/ICardDetailDisplay.h"

namespace engine {
class RectTransform;
}

namespace game {

class CardUnlockItem;
class IUnitDetailParent;
struct UnitUpgradeCompletedEventData;

class UnitUpgradeDetailPanel : public engine::Component, public ICardDetailDisplay {
 public:
  using AssetRef = UpgradeDataHelper::AssetRef;

  engine::Ref<engine::GameObject> _panelRoot;
  engine::Ref<engine::Text> _unitNameText;
  engine::Ref<engine::Text> _currentLevelText;
  engine::Ref<engine::Text> _unitTypeText;
  engine::Ref<engine::Text> _unitDescriptionText;
  engine::Ref<engine::Image> _unitIcon;
  engine::Ref<engine::Text> _goldCostText;
  engine::Ref<engine::Text> _kitCostText;
  engine::Ref<engine::Image> _kitIcon;
  engine::Ref<engine::Button> _upgradeButton;
  engine::Ref<engine::Button> _cardInfoButton;
  engine::Ref<engine::Button> _unitSkinButton;
  engine::Ref<engine::Transform> _parameterContainer;
  std::shared_ptr<const engine::GameObjectTemplate> _parameterItemPrefab;
  engine::Ref<engine::Text> _criticalBonusText;
  engine::Ref<engine::Transform> _cardUnlockContainer;
  std::shared_ptr<const engine::GameObjectTemplate> _cardUnlockItemPrefab;
  engine::Ref<engine::GameObject> _cardUnlockSection;
  engine::Ref<engine::GameObject> _unitUpgradeEffect;
  engine::Ref<engine::GameObject> _upgradeButtonEffect;
  float _upgradeButtonPressedScale = 0.92f;
  float _upgradeButtonAnimDuration = 0.08f;

  void Initialize(IUnitDetailParent* parent);
  void Show(EUnitType unitType, AssetRef currentData, AssetRef nextData);
  void Hide();
  bool IsShowing(EUnitType unitType) const;
  engine::Button* UpgradeButton() const { return _upgradeButton.Get(); }
  engine::RectTransform* GetUpgradeButtonTransform() const;
  void ShowCardDetail(const std::shared_ptr<const UnitCardDisplayData>& cardData) override;

  // The parameter rows of a level: damage keys previewed through the damage formula (one
  // decimal), "damageRadius" and "explosionRadius" × 100 (one decimal), the rest as read.
  static std::vector<UpgradeUIParam> GetUIParametersWithCalculatedDamage(EUnitType unitType, const AssetRef& current,
                                                                         const AssetRef& next);
  // The handler of the upgrade button (the returned task ends with the handler).
  engine::Task<> OnUpgradeButtonClickedAsync();
  size_t ParameterRowCount() const { return _parameterItems.size(); }
  size_t CardUnlockRowCount() const { return _cardUnlockItems.size(); }

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void Redraw();
  void DrawBasicInfo();
  void DrawPrices();
  void DrawPriceTexts();
  void DrawCriticalBonus();
  void DrawParameters();
  void DrawCardUnlocks();
  void ClearParameterItems();
  void ClearCardUnlockItems();
  void HandleUnitUpgradeCompleted(const UnitUpgradeCompletedEventData& data);
  engine::Task<> PlaySuccessEffectsAsync();

  EUnitType _currentUnitType = EUnitType::Marine;
  AssetRef _currentData;
  AssetRef _nextData;
  IUnitDetailParent* _parentUI = nullptr;
  std::vector<engine::Ref<engine::GameObject>> _parameterItems;
  std::vector<engine::Ref<CardUnlockItem>> _cardUnlockItems;
  UnitUpgradeListener _unitUpgradeListener;
  bool _buttonsWired = false;
};

}  // namespace game
