#pragma once
// The unit-skin skill equip panel: the three skill slots above one item per unlocked unit skin,
// with a unit filter and "All". An item's button equips the skin's skill into the slot that already
// serves the skin's unit and has room, else into the first empty slot (nothing when none fits), or
// takes it out when it is equipped; tapping a slot takes out its skill with the highest sub index.
// UnitSkinManager keeps the rules; the panel redraws on its answers and on its events, so changes
// made elsewhere (a preset, the loadout popup) show as well. Every opening rebuilds the list with
// every unit filter on.
//
// Elements: "PanelContainer", "UnitSkinSkillSlotUI_0" … "UnitSkinSkillSlotUI_2",
// "SkillListContainer", "UnitFilterAllButton", "CloseButton", "CloseButton2".

#include <array>
#include <cstdint>
#include <memory>
#include <set>
#include <vector>

#include "engine/object/Ref.h"
#include "engine/object/Template.h"
#include "engine/tasks/Task.h"
#include "engine/util/Event.h"
#include "game/battle/heroes/kit/EUnitType.h"
#include "game/meta/skins/ui/SkillEquipPopup.h"
#include "game/meta/skins/ui/UnitSkinSkillItemUI.h"
#include "game/meta/skins/ui/UnitSkinSkillSlotUI.h"
#include "game/ui/core/UIBase.h"

namespace engine {
class Button;
class GameObject;
class ScrollRect;
class Sprite;
class Transform;
}  // namespace engine

namespace game {

class UIManager;
class UnitFilterButton;
class UnitSkinManager;

class UnitSkinSkillEquipPanelUI : public UIBase {
 public:
  engine::Ref<engine::GameObject> _panelContainer;
  engine::Ref<engine::Button> _closeButton;
  engine::Ref<engine::Button> _closeButton2;
  std::array<engine::Ref<UnitSkinSkillSlotUI>, 3> _skillSlots;
  engine::Ref<engine::Transform> _skillListContainer;
  std::shared_ptr<const engine::GameObjectTemplate> _skillItemTemplate;
  engine::Ref<engine::Button> _unitFilterAllButton;
  std::vector<UnitFilterButtonEntry> _unitFilterButtons;
  // Set by layouts; the panel does not use them.
  std::shared_ptr<const engine::Sprite> _emptySlotSprite;
  engine::Ref<engine::ScrollRect> _skillListScrollRect;

  void Opened(const UIParams& param) override;
  void HideDirect() override;
  void ShowPanel();
  void HidePanel();
  void Refresh();
  void OnSkillItemClicked(const UnitSkinSkillItemUI::Row& skinData);
  engine::Task<> AutoEquipSkillAsync(int32_t skinId);
  void OnSkillSlotClicked(int32_t slotIndex);
  void OnUnitFilterChanged(EUnitType unitType, bool isOn);
  void OnAllFilterButtonClicked();

  const std::vector<engine::Ref<UnitSkinSkillItemUI>>& SkillItems() const { return _skillItemUIs; }
  const std::set<EUnitType>& SelectedUnitTypes() const { return _selectedUnitTypes; }
  bool IsAllFilterOn() const { return _isAllFilterOn; }

 protected:
  void OnCreate() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void Initialize();
  void RefreshSkillData();
  void SetupUnitFilterButtons();
  void RefreshSlots();
  void RebuildSkillItems();
  void ApplyFilter();
  void RefreshItems();
  void OnSkinRankUp(int32_t skinId, int32_t newRank);
  engine::Task<> UnequipFromSlotAsync(int32_t slotIndex, int32_t subIndex);

  UnitSkinManager* _unitSkinManager = nullptr;
  UIManager* _uiManager = nullptr;
  std::vector<UnitSkinSkillItemUI::Row> _unlockedSkillSkins;
  std::vector<engine::Ref<UnitSkinSkillItemUI>> _skillItemUIs;
  std::set<EUnitType> _selectedUnitTypes;
  std::vector<engine::Ref<UnitFilterButton>> _activeFilterButtons;
  bool _isAllFilterOn = true;
  bool _isInitialized = false;
  std::vector<engine::EventSubscription> _subscriptions;
};

}  // namespace game
