#pragma once
// The detail popup of one unit, shown with [EUnitType] on the popup layer and destroyed when
// hidden: an upgrade tab (UnitUpgradeDetailPanel) and a skin tab (UnitSkinDetailPanel). The skin
// tab toasts "clear_list_not_available" and stays on the upgrade tab while the unit has no skins.
// The upgrade tab draws in around its card-unlock band when the unit has no card to unlock.
// An opening without a unit logs and hides the popup at once.

#include "engine/object/Ref.h"
#include "engine/ui/Color.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "game/battle/heroes/kit/EUnitType.h"
#include "game/meta/upgrades/ui/IUnitDetailParent.h"
#include "game/ui/core/UIBase.h"

namespace engine {
class RectTransform;
}

namespace game {

class RedDotComponent;
class UnitSkinDetailPanel;
class UnitUpgradeDetailPanel;

class UnitUpgradeDetailPopupUI : public UIBase, public IUnitDetailParent {
 public:
  static constexpr int32_t CLOSE_TUTORIAL_BLOCK = 3;

  engine::Ref<engine::GameObject> _root;
  engine::Ref<engine::Button> _closeButton;
  engine::Ref<engine::GameObject> _upgradePanelRoot;
  engine::Ref<engine::GameObject> _skinPanelRoot;
  engine::Ref<engine::Button> _upgradeTabButton;
  engine::Ref<engine::Button> _skinTabButton;
  engine::Color _activeButtonColor{1.0f, 1.0f, 1.0f, 1.0f};
  engine::Color _inactiveButtonColor{0.6f, 0.6f, 0.6f, 1.0f};
  engine::Color _activeTextColor{1.0f, 1.0f, 1.0f, 1.0f};
  engine::Color _inactiveTextColor{0.7f, 0.7f, 0.7f, 1.0f};
  engine::Color _activeInnerImageColor{1.0f, 1.0f, 1.0f, 1.0f};
  engine::Color _inactiveInnerImageColor{0.7f, 0.7f, 0.7f, 1.0f};
  engine::Ref<UnitUpgradeDetailPanel> _upgradePanel;
  engine::Ref<UnitSkinDetailPanel> _skinPanel;

  void Opened(const UIParams& param) override;

  void ShowUpgradePanel();
  void ShowSkinPanel();
  void UpdateTabButtonStates(bool upgradeActive);
  void HideUnitDetail() override;
  engine::Task<bool> OnUpgradeRequestedAsync(EUnitType unitType) override;
  engine::RectTransform* GetCloseButtonTransform() const;
  UnitUpgradeDetailPanel* GetUpgradePanel() const;
  EUnitType UnitType() const { return _unitType; }
  bool IsUpgradeTabShown() const;
  UnitSkinDetailPanel* GetSkinPanel() const;

 protected:
  void OnCreate() override;

 private:
  void SetTabButtonVisual(engine::Button* button, bool active);
  // Opens the card-unlock band of the upgrade tab to its list's height, or closes it and draws the
  // popup in around the rest.
  void FitCardBand(bool open);
  // The skin tab's popup takes the height of the skin page (its lines and the rows of its skin
  // icons, between the tabs and the foot): the band gives what the page needs beyond the upgrade
  // tab's closed height, and the page stands centred in the room left.
  void FitSkinPage(size_t skinCount);
  static constexpr float SKIN_PAGE_MARGIN = 30.0f;
  void OnCloseButtonClicked();

  EUnitType _unitType = EUnitType::Marine;
  engine::Ref<RedDotComponent> _skinTabRedDot;
};

}  // namespace game
