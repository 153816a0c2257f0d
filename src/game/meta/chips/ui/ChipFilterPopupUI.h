#pragma once
// The chip filter of the character screen's chip tab: six equipment-type buttons and the unit
// buttons (every unit but None), each row with its "All" button, and confirm, reset and close.
// The buttons edit a working copy of the caller's options; only confirm hands it over. Opened
// with [callback taking ChipFilterOptions, the caller's current ChipFilterOptions].

#include <functional>
#include <memory>
#include <vector>

#include "engine/object/Ref.h"
#include "engine/object/Template.h"
#include "game/meta/equipment/ui/FilterPopupAnimation.h"
#include "game/ui/core/UIBase.h"
#include "game/ui/widgets/filters/FilterService.h"

namespace engine {
class Button;
class CanvasGroup;
class GameObject;
class RectTransform;
class Text;
class Transform;
}  // namespace engine

namespace game {

class EquipmentFilterAllButton;
class EquipmentFilterButton;
class UnitFilterAllButton;
class UnitFilterButton;

class ChipFilterPopupUI : public UIBase {
 public:
  using Callback = std::function<void(ChipFilterOptions)>;

  engine::Ref<engine::RectTransform> _popupContainer;
  engine::Ref<engine::CanvasGroup> _backgroundCanvasGroup, _popupCanvasGroup;
  engine::Ref<engine::Button> _backgroundButton, _confirmButton, _resetButton, _closeButton;
  engine::Ref<engine::Text> _titleText;
  engine::Ref<engine::Transform> _equipmentFilterContainer, _equipmentAllFilterContainer, _unitFilterContainer,
      _unitFilterAllContainer;
  std::shared_ptr<const engine::GameObjectTemplate> _equipmentButtonPrefab, _equipmentAllButtonPrefab, _unitButtonPrefab,
      _unitAllButtonPrefab;

  void Opened(const UIParams& param) override;
  void Closed(const UIParams& param) override;
  void OnConfirmClicked();
  void OnCloseClicked();
  void OnResetClicked();
  const ChipFilterOptions& Options() const { return _options; }
  const std::vector<engine::Ref<EquipmentFilterButton>>& EquipmentButtons() const { return _equipmentButtons; }
  const std::vector<engine::Ref<UnitFilterButton>>& UnitButtons() const { return _unitButtons; }
  EquipmentFilterAllButton* EquipmentAllButton() const;
  UnitFilterAllButton* UnitAllButton() const;

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  void BuildButtons();
  void DestroyButtons();
  void SyncButtons();
  void PlayHideAnimation();

  FilterPopupAnimation _animation;
  Callback _onConfirmCallback;
  ChipFilterOptions _options, _originalOptions;
  std::vector<engine::Ref<engine::GameObject>> _spawnedObjects;
  std::vector<engine::Ref<EquipmentFilterButton>> _equipmentButtons;
  std::vector<engine::Ref<UnitFilterButton>> _unitButtons;
  engine::Ref<EquipmentFilterAllButton> _equipmentAll;
  engine::Ref<UnitFilterAllButton> _unitAll;
};

}  // namespace game
