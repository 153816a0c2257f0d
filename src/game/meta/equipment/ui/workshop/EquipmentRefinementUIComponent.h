#pragma once
// The workshop's refinement tab: pick one of the six equipment slots, see its equipped item and
// its two additional stats, lock stats, pay for a draw of new bonus types and then confirm or
// drop it. Only Epic and Legendary items take part. A draw is paid at once (refine currency plus
// 20 gems per locked stat) and is not refunded on cancel; confirm writes the drawn types into the
// manager's item and shows the result popup when something changed. Leaving a pending draw
// (another slot, another workshop tab, closing) asks first through the discard overlay.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/tasks/Task.h"
#include "engine/ui/Color.h"
#include "engine/util/Event.h"
#include "game/meta/equipment/Equipment.h"
#include "game/meta/equipment/ui/workshop/EquipmentRefineResultPayload.h"
#include "game/meta/equipment/ui/workshop/WorkshopShared.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Sprite;
class Text;
}  // namespace engine

namespace pellum {
class IMessageBrokerService;
}  // namespace pellum

namespace game {

class SimpleTooltip;

class CostUIComponent;
class CurrencyManager;
class EquipmentManager;
class EquipmentRefinementSlot;
class TopCurrencyBoxComponent;
struct CurrencyChangedEventData;

class EquipmentRefinementUIComponent : public engine::Component {
 public:
  static constexpr int32_t GEM_COST_PER_LOCK = 20;
  enum class PendingActionType : int32_t { None = 0, SwitchSlot = 1, SwitchWorkshopMode = 2 };

  // ---- layout ----
  engine::Ref<engine::Image> _equipmentIcon, _equipmentBackground;
  engine::Ref<engine::Text> _equipmentTierText, _equipmentTypeText;
  engine::Ref<engine::GameObject> _normalStatsPanel;
  engine::Ref<engine::GameObject> _firstStatSlot, _secondStatSlot;
  engine::Ref<engine::Text> _firstStatNameText, _firstStatValueText, _secondStatNameText, _secondStatValueText;
  engine::Ref<engine::Button> _firstStatLockButton, _secondStatLockButton;
  engine::Ref<engine::Image> _firstStatLockButtonImage, _secondStatLockButtonImage;
  engine::Ref<engine::GameObject> _firstStatLockOverlay, _secondStatLockOverlay;
  engine::Ref<engine::GameObject> _lockedOverlay, _noAdditionalStatsObject;
  engine::Ref<engine::Text> _noAdditionalStatsText;
  engine::Ref<engine::GameObject> _resultPanel, _firstResultSlot, _secondResultSlot;
  engine::Ref<engine::Text> _firstCurrentStatText, _firstNewStatText, _secondCurrentStatText, _secondNewStatText;
  engine::Ref<engine::GameObject> _confirmationPopup;
  engine::Ref<engine::Button> _confirmationCancleButton, _confirmationConfirmButton;
  engine::Ref<engine::GameObject> _costPanelForRefinement, _costPanelGeneral, _costSingleBG, _costDoubleBG;
  std::vector<engine::Ref<CostUIComponent>> _costUIComponents;
  engine::Ref<TopCurrencyBoxComponent> _topCurrencyBox;
  std::vector<engine::Ref<EquipmentRefinementSlot>> _equipmentSlots;
  engine::Ref<engine::Button> _refinementButton;
  engine::Ref<engine::Button> _tooltipButton;
  engine::Ref<SimpleTooltip> _toolTipUI;  // may be absent
  std::vector<ActionButton> _actionButtons;
  std::shared_ptr<const engine::Sprite> _lockUnlockedSprite, _lockLockedSprite;
  engine::Ref<engine::GameObject> _refineEffectObject;
  engine::Color _refineActiveButtonColor{1.0f, 1.0f, 1.0f, 1.0f};
  engine::Color _refineInactiveButtonColor{0.6f, 0.6f, 0.6f, 1.0f};
  engine::Color _refineActiveInnerImageColor{1.0f, 1.0f, 1.0f, 1.0f};
  engine::Color _refineInactiveInnerImageColor{0.7f, 0.7f, 0.7f, 1.0f};
  engine::Color _refineActiveTextColor{1.0f, 1.0f, 1.0f, 1.0f};
  engine::Color _refineInactiveTextColor{0.7f, 0.7f, 0.7f, 1.0f};

  // ---- workshop ----
  void SetRefinementComponent(const std::shared_ptr<Equipment>& equipment, const WorkshopActions& actions);
  void ShowWorkshopSwitchConfirmation(std::function<void()> onConfirm);
  void RequestWorkshopModeChange(EWorkShopMode mode);
  bool IsInRefinementMode() const { return _isRefinementMode; }
  engine::Event<EWorkShopMode> WorkshopModeSwitchRequested;

  // ---- flow ----
  void PublicRefine();
  void PublicConfirm() { _running = ConfirmAsync(); }
  engine::Task<> ConfirmAsync();
  void OnRefinementCancleButtonClicked();
  bool CanAffordRefinement(bool isShowItemDisplay);
  bool SpendRefineCurrency();
  // Pays and draws; true when the draw was paid.
  bool GenerateRandomNewStats();
  int32_t CalculateRefinementCost() const;
  int32_t CalculateGemLockCost() const { return GEM_COST_PER_LOCK * ((_firstStatLocked ? 1 : 0) + (_secondStatLocked ? 1 : 0)); }
  void ToggleStatLock(bool isFirst);
  bool FirstStatLocked() const { return _firstStatLocked; }
  bool SecondStatLocked() const { return _secondStatLocked; }
  void SetFirstStatLocked(bool locked);
  void SetSecondStatLocked(bool locked);
  std::pair<EquipmentBonusType, EquipmentBonusType> DrawnTypes() const { return {_newFirstBonusType, _newSecondBonusType}; }
  // The item's stats at this moment; all zero for no item.
  static EquipmentStatSnapshot CaptureSnapshot(const Equipment* equipment);
  static float ComputePowerScore(const EquipmentStatSnapshot& snapshot) {
    return snapshot.Attack + snapshot.FirstValue + snapshot.SecondValue;
  }
  static std::optional<EquipmentRefineResultPayload> BuildRefineResultPayload(const EquipmentStatSnapshot& before,
                                                                              const EquipmentStatSnapshot& after,
                                                                              std::optional<float> powerBefore,
                                                                              std::optional<float> powerAfter);
  static void ShowRefineResult(const EquipmentStatSnapshot& before, const EquipmentStatSnapshot& after,
                               std::optional<float> powerBefore, std::optional<float> powerAfter);

  // ---- screen ----
  void OnSlotClicked(EquipmentType type);
  void SelectSlot(EquipmentType type);
  void InitializeSelectSlot(EquipmentType type);
  void RefreshDisplay();
  void UpdateButtons();
  void UpdateCostUIComponents();
  void OnConfirmationCancleButtonCliked();
  // Shows the tooltip (when there is one) with the text on additional stats.
  void OnTooltipUIButtonClicked();
  void OnConfirmationConfirmButtonCliked();
  EquipmentType CurrentEquipmentType() const { return _currentEquipmentType; }
  const std::shared_ptr<Equipment>& CurrentEquipment() const { return _currentEquipment; }
  PendingActionType PendingAction() const { return _pendingAction; }
  bool IsConfirmationShown() const;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  bool IsRefinable() const;
  void TakeSlot(EquipmentType type);
  void UpdateEquipmentInfo();
  void UpdateRefinementInfo();
  void UpdateStatsDisplay();
  void UpdateLockVisuals();
  void UpdateLockButtonImage(engine::Image* image, bool locked);
  void ShowConfirmation(PendingActionType action);
  void HandleCurrencyChanged(const CurrencyChangedEventData& data);
  std::string BonusName(EquipmentBonusType type) const;

  EquipmentType _currentEquipmentType = EquipmentType::Helmet;
  std::shared_ptr<Equipment> _currentEquipment;
  // Fetched when the tab is set up; the broker when it becomes active.
  EquipmentManager* _equipmentManager = nullptr;
  CurrencyManager* _currencyManager = nullptr;
  pellum::IMessageBrokerService* _messageBroker = nullptr;
  bool _firstStatLocked = false;
  bool _secondStatLocked = false;
  bool _isRefinementMode = false;
  EquipmentBonusType _newFirstBonusType = EquipmentBonusType::None;
  EquipmentBonusType _newSecondBonusType = EquipmentBonusType::None;
  PendingActionType _pendingAction = PendingActionType::None;
  EquipmentType _pendingEquipmentType = EquipmentType::Shield;
  EWorkShopMode _pendingWorkshopMode = EWorkShopMode::Enhancement;
  std::function<void()> _externalConfirmCallback;
  bool _brokerSubscribed = false;
  engine::Task<> _running;
};

}  // namespace game
