#pragma once
// The character screen of the lobby, behind the HeroUpgrade tab: the hero and its power, the six
// equipment slots with their chip markers, and one inventory grid listing the chips, the
// equipment items or the materials (three tabs; every opening starts on the chip tab). From here
// the player compares and equips items, opens the chip detail, the attack overview, the filters,
// the workshop, the synthesis check, the chip stat summary and the hero upgrade screen; the
// loadout button opens the loadout popup.
//
// Grid rebuilds asked for while an equip flight or a grid animation runs wait for its end and
// run once then. A change of the hero power counts the text up and shows the combat-power toast
// when the rounded values differ. The screen object is destroyed when it is hidden, so each
// opening starts from its layout. Main thread only.

#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/object/Ref.h"
#include "engine/object/Template.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Sequence.h"
#include "engine/util/Enum.h"
#include "engine/util/Event.h"
#include "game/meta/chips/Chip.h"
#include "game/meta/currency/ECurrencyType.h"
#include "game/meta/equipment/Equipment.h"
#include "game/meta/skins/ESkinType.h"
#include "game/progress/tutorial/ETutorialTarget.h"
#include "game/ui/core/UIBase.h"
#include "game/ui/widgets/buttons/ActionButton.h"
#include "game/ui/widgets/filters/FilterService.h"

namespace engine {
class Animator;
class Button;
class GameObject;
class Image;
class RectTransform;
class Text;
class Transform;
}  // namespace engine

namespace game {

class ChipInventoryItem;
class CostUIComponent;
class EquipmentInfoDisplay;
class EquipmentSlot;
class RedDotComponent;
class TopCurrencyBoxComponent;
class UIHeroSkinDisplay;
struct CurrencyChangedEventData;

#define E_CHARACTER_TAB_TYPE_MEMBERS(X) X(Chip, 0) X(Equipment, 1) X(Material, 2)
VORDAN_ENUM(ECharacterTabType, int32_t, E_CHARACTER_TAB_TYPE_MEMBERS)

// A value whose changes are announced with the old and the new value.
class ObservableFloat {
 public:
  float Value() const { return _value; }
  void Set(float value) {
    const float old = _value;
    _value = value;
    if (old != value) Changed.Invoke(old, value);
  }
  engine::Event<float, float> Changed;

 private:
  float _value = 0.0f;
};

class EquipmentPopup : public UIBase {
 public:
  static constexpr int32_t SLOT_COUNT = 6;
  static constexpr const char* EQUIPMENT_TAB_RED_DOT = "Lobby.Character.Equipment";
  static constexpr const char* CHIP_TAB_RED_DOT = "Lobby.Character.ChipTab";
  static constexpr const char* HERO_UPGRADE_RED_DOT = "Lobby.Character.HeroUpgrade";
  static constexpr float POWER_COUNT_SECONDS = 0.3f;
  static constexpr float POWER_TOAST_SECONDS = 1.2f;
  static constexpr const char* HERO_IDLE_STATE = "UI_Marine_Idle";
  // The currencies the material tab never lists.
  // The currencies the material tab never lists (shared by every instance).
  static const std::set<ECurrencyType> _hiddenCurrencies;

  // ---- layout ----
  engine::Ref<engine::Button> _equipmentTabButton, _chipTabButton, _materialTabButton;
  engine::Ref<engine::GameObject> _equipmentTabIndicator, _chipTabIndicator, _materialTabIndicator;
  std::vector<engine::Ref<EquipmentSlot>> _equipmentSlots;
  engine::Ref<engine::Animator> _heroSkinAnim;
  engine::Ref<engine::Image> _heroSkinWeapon;
  engine::Ref<engine::Text> _heroPowerText;
  engine::Ref<engine::RectTransform> _inventoryContent;
  // The line an empty grid shows in its well: the current tab holds nothing (or nothing the
  // filter keeps).
  engine::Ref<engine::Text> _inventoryEmptyText;
  std::shared_ptr<const engine::GameObjectTemplate> _inventoryItemPrefab, _chipInventoryItemPrefab, _materialItemPrefab;
  engine::Ref<engine::Button> _fillterButton;
  engine::Ref<engine::Button> _chipCompositionButton;
  engine::Ref<engine::Button> _equipmentDecompositionButton, _dismantleButton;
  engine::Ref<CostUIComponent> _eRefineCostUI;
  engine::Ref<engine::GameObject> _equipmentComparisonPanel;
  engine::Ref<engine::Button> _equipmentComparisonPanelClose;
  engine::Ref<EquipmentInfoDisplay> _equippedItemDisplay, _selectedItemDisplay;
  engine::Ref<engine::Button> _chipAllStatButton, _enhancementTabButton, _atkOverviewButton, _heroUpgradeButton,
      _loadoutButton;
  engine::Ref<RedDotComponent> _heroUpgradeRedDot;
  // Developer item makers: laid out and wired in debug builds only.
  engine::Ref<engine::Button> _testButton, _testRemoveChipsButton;
  engine::Ref<TopCurrencyBoxComponent> _topCurrencyBox;
  std::shared_ptr<const engine::GameObjectTemplate> _trailEffect;
  float _flyDuration = 0.5f;
  engine::Ease _flyEase = engine::Ease::InOutQuad;
  bool _playInventoryCollapseOnEquip = false;

  // ---- operations other screens call ----
  void RefreshAll();
  void ResetSelectedItem();
  engine::RectTransform* GetInventoryContentTransform(const Chip& chip) const;
  engine::Vector2 GetInventoryItemScreenPosition(const Chip& chip) const;
  const ObservableFloat& BaseAttackDamage() const { return _baseAttackDamage; }

  // ---- tutorial pointers ----
  engine::RectTransform* GetFirstChipInventoryItemTransform() const;
  engine::RectTransform* GetFirstEquipmentInventoryItemTransform() const;
  engine::RectTransform* GetEquipmentTabButtonTransform() const;
  engine::RectTransform* GetEquipmentEquipButtonTransform() const;
  engine::RectTransform* GetHeroUpgradeButtonTransform() const;
  engine::RectTransform* GetEnhancementTabButtonTransform() const;

  // ---- tabs and grid ----
  void SwitchTab(ECharacterTabType tab);
  ECharacterTabType CurrentTab() const { return _currentTabtype; }
  void RefreshInventory();
  void RefreshEquipmentSlots();
  void UpdateHeroPower();
  const std::vector<engine::Ref<engine::GameObject>>& InventoryItems() const { return _inventoryItems; }
  bool IsInventoryAnimating() const { return _isInventoryAnimating; }
  bool HasPendingInventoryRefresh() const { return _pendingInventoryRefresh; }
  // Takes a grid animation's flag (the equip flight and the chip removal set it).
  void SetInventoryAnimating(bool animating) { _isInventoryAnimating = animating; }

  // ---- filters ----
  void OnFilterButtonClick();
  void OnEquipmentTypeFilterConfirmed(std::optional<EquipmentType> type);
  void OnEquipmentRarityFilterConfirmed(std::optional<EquipmentRarity> rarity);
  void OnEquipmentFilterConfirmed(const std::optional<EquipmentFilterOptions>& options);
  void OnChipFilterConfirmed(const std::optional<ChipFilterOptions>& options);
  const EquipmentFilterOptions& CurrentEquipmentFilter() const { return *_equipmentFilterOptions; }
  const ChipFilterOptions& CurrentChipFilter() const { return *_chipFilterOptions; }

  // ---- comparing and equipping ----
  void OnInventoryItemClicked(std::shared_ptr<Equipment> item);
  void ShowComparisonPanel(std::shared_ptr<Equipment> item);
  void HideComparisonPanel();
  const std::shared_ptr<Equipment>& SelectedInventoryEquipment() const { return _selectedInventoryEquipment; }
  void OnEquipButtonClicked(const std::shared_ptr<IActionPayload>& payload);
  void OnSelectedEquipmentDecompositionButtonClick(const std::shared_ptr<IActionPayload>& payload);
  void OnEquipmentEquipped(EquipmentType type, std::shared_ptr<Equipment> item);
  void PlayEquipmentEquipSequence(EquipmentType type, std::shared_ptr<Equipment> item);
  void OnChipInventoryItemClicked(ChipInventoryItem* cell);
  ChipInventoryItem* SelectedChipCell() const;
  void OnChipEquipped(EquipmentType type, int32_t slotIndex, std::shared_ptr<Chip> chip, bool equipped);

  // ---- hero skins ----
  // A skin put on or taken off (id 0): the figure and the weapon follow the equipped skins.
  void UpdateHeroSKin(int32_t skinId, ESkinType skinType);

  // ---- navigation ----
  void OpenEnhancementPopup();
  void OpenHeroUpgradePopup();
  void OnChipCompositionButtonClick();
  void OpenDismantle();
  void OpenAtkOverview();
  void OpenChipAllStat();
  void OpenLoadout();
  void ShowItemDetailPopup(ECurrencyType type, int32_t amount);

  void Opened(const UIParams& param) override;
  void Closed(const UIParams& param) override;

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  void BindButtons();
  void SubscribeBroker();
  void UnsubscribeBroker();
  void SubscribeManagers();
  void UnsubscribeManagers();
  void ClearInventory();
  void BuildChipCells();
  void BuildEquipmentCells();
  void BuildMaterialCells();
  void ApplyFiltersToCells();
  void UpdateInventoryEmptyText();
  void UpdateToolButtons();
  void UpdateTabStates();
  void ApplyHeroSkins();
  // The skin display among the hero figure's parents, if the layout has one.
  UIHeroSkinDisplay* HeroSkinDisplay() const;
  void PlayPowerAnimation(float from, float to);
  void PublishTutorialEvent(ETutorialTarget target, engine::GameObject* clicked) const;
  bool IsTutorialInBlock2() const;
  bool IsLoadoutOpen() const;
  void FinishEquipRefresh();
  void HandleCurrencyChanged(const CurrencyChangedEventData& data);
  void KillSequences();

  ECharacterTabType _currentTabtype = ECharacterTabType::Chip;
  std::shared_ptr<ChipFilterOptions> _chipFilterOptions = std::make_shared<ChipFilterOptions>();
  std::shared_ptr<EquipmentFilterOptions> _equipmentFilterOptions = std::make_shared<EquipmentFilterOptions>();
  std::vector<engine::Ref<engine::GameObject>> _inventoryItems;
  std::shared_ptr<Equipment> _selectedInventoryEquipment;
  engine::Ref<ChipInventoryItem> _selectedInventoryChip;
  engine::SequencePtr _equipSequence, _heroPowerSeq;
  engine::Ref<engine::GameObject> _equipFlight;
  std::shared_ptr<const engine::Sprite> _layoutWeaponSprite;
  ObservableFloat _baseAttackDamage;
  engine::EventSubscription _powerObserver;
  bool _firstChipClickHandled = false;
  bool _firstEquipmentClickHandled = false;
  bool _isInventoryAnimating = false;
  bool _pendingInventoryRefresh = false;
  bool _suppressInventoryRefreshDuringEquip = false;
  bool _brokerSubscribed = false;
  std::vector<engine::EventSubscription> _managerSubscriptions;
};

}  // namespace game
