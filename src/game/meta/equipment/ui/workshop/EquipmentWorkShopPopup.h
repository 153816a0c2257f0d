#pragma once
// The equipment workshop: one of three tabs at a time, enhancing the six slots, refining an
// equipped item and dismantling inventory items. Callers open it with an optional EWorkShopMode
// first, then an Equipment (enhancement on that item's slot) or an EquipmentType (enhancement or
// refinement of that slot); without a mode it opens the dismantle tab. Leaving a refinement draw
// that is neither confirmed nor dropped asks first. Its parent screen is the character screen.

#include <memory>

#include "engine/object/Ref.h"
#include "engine/ui/Color.h"
#include "game/meta/equipment/Equipment.h"
#include "game/meta/equipment/ui/workshop/WorkshopShared.h"
#include "game/ui/core/UIBase.h"

namespace engine {
class Button;
class RectTransform;
}  // namespace engine

namespace game {

class CostUIComponent;
class EquipmentDismantleUIComponent;
class EquipmentManager;
class EquipmentEnhancementUIComponent;
class EquipmentRefinementUIComponent;
class UIManager;

class EquipmentWorkShopPopup : public UIBase {
 public:
  engine::Ref<engine::Button> _enhanceButton, _refineButton, _dismantleButton, _closeButton;
  // Tab button looks (the button's own image, the other images under it, the texts under it).
  engine::Color _activeButtonColor{1.0f, 1.0f, 1.0f, 1.0f};
  engine::Color _inactiveButtonColor{0.6f, 0.6f, 0.6f, 1.0f};
  engine::Color _activeTextColor{1.0f, 1.0f, 1.0f, 1.0f};
  engine::Color _inactiveTextColor{0.7f, 0.7f, 0.7f, 1.0f};
  engine::Color _activeInnerImageColor{1.0f, 1.0f, 1.0f, 1.0f};
  engine::Color _inactiveInnerImageColor{0.7f, 0.7f, 0.7f, 1.0f};
  engine::Ref<EquipmentEnhancementUIComponent> _enhancementUI;
  engine::Ref<EquipmentRefinementUIComponent> _refinementUI;
  engine::Ref<EquipmentDismantleUIComponent> _dismantleUI;
  std::vector<engine::Ref<CostUIComponent>> _costUIComponents;

  std::optional<UIType> ParentUIType() const override;
  void Opened(const UIParams& param) override;
  void Closed(const UIParams& param) override;

  void SelectTab(EWorkshopTab tab);
  void SetCurrentEquipmentType(EquipmentType type) { _currentEquipmentType = type; }
  engine::RectTransform* GetRefinementTabButtonTransform() const;
  EquipmentType currentEquipmentType() const { return _currentEquipmentType; }
  EWorkshopTab CurrentTab() const { return _currentTab; }
  const std::shared_ptr<Equipment>& CurrentEquipment() const { return _equipment; }

  void OnEnhanceButtonClicked() { SelectTab(EWorkshopTab::Enhancement); }
  void OnRefineButtonClicked() { SelectTab(EWorkshopTab::Refinement); }
  void OnDismantleButtonClicked() { SelectTab(EWorkshopTab::Dismantle); }
  void OnCloseButtonClicked();

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  bool HasPendingDraw() const;
  void DoSwitch(EWorkshopTab tab);
  void InitializeTab(EWorkshopTab tab);
  void UpdateBottomButtonVisuals();
  void SetButtonVisual(engine::Button* button, bool isActive) const;
  void Hide();

  // Looked up at every opening.
  EquipmentManager* _equipmentManager = nullptr;
  UIManager* _uiManager = nullptr;
  std::shared_ptr<Equipment> _equipment;
  EquipmentType _currentEquipmentType = EquipmentType::Shield;
  EWorkshopTab _currentTab = EWorkshopTab::None;
  bool _isSwitching = false;
};

}  // namespace game
