#pragma once
// The workshop's enhancement tab: the six equipment slots with their levels, the selected slot's
// level, attack bonus and next-level price in gold and the slot's kit, and two actions: enhance
// the selected slot by every level the wallet pays for, or do that for every slot in type order
// with one save and one completion message. Enhancement belongs to the slot type, not to an item.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/tasks/Task.h"
#include "game/meta/equipment/Equipment.h"
#include "game/meta/equipment/ui/workshop/WorkshopShared.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace pellum {
class IMessageBrokerService;
}  // namespace pellum

namespace game {

class CurrencyManager;
class EquipmentManager;
class UIManager;

class CostUIComponent;
class EquipmentEnhancementSlot;
class TopCurrencyBoxComponent;
struct CurrencyChangedEventData;

class EquipmentEnhancementUIComponent : public engine::Component {
 public:
  static constexpr int32_t MAX_LEVEL = 99;
  static constexpr int32_t NO_GAIN_TOAST_ID = 10;
  static constexpr const char* ENHANCE_SOUND = "enhance_sound";
  static constexpr const char* KIT_ICON_FORMAT = "Sprites/Currency/EnforceKits/item_enforce_{0}";

  engine::Ref<engine::Text> _equipmentTypeText, _currentLevelText, _nextLevelText, _currentAttackPowerText,
      _nextAttackPowerText;
  engine::Ref<EquipmentEnhancementSlot> _currentEquipmentSlot;
  std::vector<engine::Ref<EquipmentEnhancementSlot>> _equipmentSlots;
  engine::Ref<TopCurrencyBoxComponent> _topCurrencyBox;
  engine::Ref<engine::GameObject> _costPanelGeneral;
  std::vector<engine::Ref<CostUIComponent>> _costUIComponents;
  std::vector<ActionButton> _actionButtons;
  engine::Ref<engine::GameObject> _enhancementSuccessParticle;

  void InitializeSlots();
  void SetEnhancementComponent(const std::shared_ptr<Equipment>& equipment, const WorkshopActions& actions);
  void PublicEnhance();
  void PublicBulkEnhance();
  void OnBulkEnhanceButtonClicked();
  void SelectSlot(EquipmentType type);
  bool CanBulkEnhance(bool showToast);
  engine::Task<> EnhanceAsync();
  engine::Task<> PerformBulkEnhancementAsync();
  EquipmentType SelectedEquipmentType() const { return _selectedEquipmentType; }

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void ResetSuccessEffect();
  void PlaySuccessEffect();
  void RefreshDisplay();
  void UpdateInformationTexts();
  void UpdateCostWidgets();
  bool IsShowing() const;
  // Level below the top and both prices owned (asked without notices).
  bool Qualifies(EquipmentType type);
  void OnEquipmentEnhanced(EquipmentType type, int32_t level);
  void HandleCurrencyChanged(const CurrencyChangedEventData& data);

  EquipmentType _selectedEquipmentType = EquipmentType::Helmet;
  bool _isFirstEnhancement = true;
  bool _isClosing = false;
  bool _brokerSubscribed = false;
  engine::Task<> _running;
  // Looked up at creation; the broker each time the tab is enabled.
  EquipmentManager* _equipmentManager = nullptr;
  CurrencyManager* _currencyManager = nullptr;
  UIManager* _uiManager = nullptr;
  pellum::IMessageBrokerService* _messageBroker = nullptr;
};

}  // namespace game
