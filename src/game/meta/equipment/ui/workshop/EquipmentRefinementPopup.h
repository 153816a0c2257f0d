#pragma once
// A popup form of the refinement screen with its own slot row, stat rows with locks and a cost
// line in gold. Locks are recorded in the manager at once. A draw is paid in the gold the cost
// line names before anything is drawn, so a confirmed refinement (which the manager books as a
// paid refinement) always was paid for. Opened with [EquipmentType]; no screen opens it today.

#include <functional>
#include <memory>
#include <vector>

#include "engine/object/Ref.h"
#include "engine/object/Template.h"
#include "engine/tasks/Task.h"
#include "game/meta/equipment/Equipment.h"
#include "game/ui/core/UIBase.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Sprite;
class Text;
class Transform;
}  // namespace engine

namespace game {

class CurrencyManager;
class EquipmentManager;
class UIManager;

class EquipmentRefinementSlot;

class EquipmentRefinementPopup : public UIBase {
 public:
  static constexpr const char* DISCARD_QUESTION = "이번 정련 결과를 포기하시겠습니까?";

  engine::Ref<engine::Image> _equipmentIcon, _equipmentBackground;
  engine::Ref<engine::Text> _equipmentTierText, _equipmentTypeText, _sectionTitleText;
  engine::Ref<engine::GameObject> _normalStatsPanel, _firstStatSlot, _secondStatSlot;
  engine::Ref<engine::Text> _firstStatNameText, _firstStatValueText, _secondStatNameText, _secondStatValueText;
  engine::Ref<engine::Button> _firstStatLockButton, _secondStatLockButton;
  engine::Ref<engine::Image> _firstStatLockButtonImage, _secondStatLockButtonImage;
  engine::Ref<engine::GameObject> _noAdditionalStatsObject;
  engine::Ref<engine::Text> _noAdditionalStatsText;
  engine::Ref<engine::GameObject> _firstResultSlot, _secondResultSlot;
  engine::Ref<engine::Text> _firstCurrentStatText, _firstNewStatText, _secondCurrentStatText, _secondNewStatText;
  engine::Ref<engine::Transform> _slotsContainer;
  std::shared_ptr<const engine::GameObjectTemplate> _slotPrefab;
  engine::Ref<engine::Button> _refineButton, _confirmButton, _cancelButton, _closeButton;
  engine::Ref<engine::GameObject> _confirmationPopup;
  engine::Ref<engine::Text> _confirmationMessageText;
  engine::Ref<engine::Button> _confirmationCancelButton, _confirmationConfirmButton;
  engine::Ref<engine::Text> _refinementCostText;
  std::shared_ptr<const engine::Sprite> _lockUnlockedSprite, _lockLockedSprite;

  void Opened(const UIParams& param) override;
  void Closed(const UIParams& param) override;

  void ToggleStatLock(bool first);
  void OnRefineButtonClicked();
  void OnConfirmButtonClicked() { _running = ConfirmAsync(); }
  engine::Task<> ConfirmAsync();
  void OnCancelButtonClicked();
  void OnCloseButtonClicked();
  void OnSlotClicked(EquipmentType type);
  void OnConfirmationCancelClicked();
  void OnConfirmationConfirmClicked();
  void ShowConfirmationPopup(const std::string& message, std::function<void()> onConfirm);
  void SelectSlot(EquipmentType type);
  void RefreshDisplay();
  bool CanAffordRefinement() const;
  int32_t CalculateRefinementCost() const;
  bool IsInRefinementMode() const { return _isRefinementMode; }
  EquipmentType CurrentEquipmentType() const { return _currentEquipmentType; }
  std::pair<EquipmentBonusType, EquipmentBonusType> DrawnTypes() const { return {_newFirstBonusType, _newSecondBonusType}; }

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  void DestroySlots();
  void SetLockIcon(engine::Image* image, bool locked);
  bool IsRefinable() const;
  void Hide();

  EquipmentType _currentEquipmentType = EquipmentType::Shield;
  std::shared_ptr<Equipment> _currentEquipment;
  std::vector<engine::Ref<EquipmentRefinementSlot>> _equipmentSlots;
  bool _isRefinementMode = false;
  bool _firstStatLocked = false;
  bool _secondStatLocked = false;
  EquipmentBonusType _newFirstBonusType = EquipmentBonusType::None;
  EquipmentBonusType _newSecondBonusType = EquipmentBonusType::None;
  std::function<void()> _pendingAction;
  engine::Task<> _running;
  // Fetched at each opening.
  EquipmentManager* _equipmentManager = nullptr;
  UIManager* _uiManager = nullptr;
  CurrencyManager* _currencyManager = nullptr;
};

}  // namespace game
