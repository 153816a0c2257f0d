#pragma once
// The hero-skin skill equip popup: the three skill slots above the list of the owned skills
// (one SkillItemUI each) with a unit filter and "All". An item's button equips its skill into the
// slot that already serves the skill's unit and has room, else into the first empty slot (nothing
// when none is free), or unequips it when it is equipped; tapping a slot takes out its skill with
// the highest sub index. SkinManager keeps the rules; the popup redraws from its answers and events.
// Every opening starts with every unit filter on.
//
// Elements: "SkillSlotUI_0" … "SkillSlotUI_2", "SkillListContainer", "UnitFilterAllButton",
// "CloseButton", "CloseButton2".

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "engine/object/Ref.h"
#include "engine/object/Template.h"
#include "engine/tasks/Task.h"
#include "engine/util/Event.h"
#include "game/battle/heroes/kit/EUnitType.h"
#include "game/meta/skins/ui/SkillSlotUI.h"
#include "game/ui/core/UIBase.h"

namespace engine {
class Button;
class GameObject;
class ScrollRect;
class Sprite;
class Transform;
}  // namespace engine

namespace game {

class SkillItemUI;
class SkillSlotUI;
class SkinManager;
class UIManager;
class UnitFilterButton;
class SkinSkillDataSO;

struct UnitFilterButtonEntry {
  EUnitType unitType = EUnitType::Marine;
  engine::Ref<UnitFilterButton> button;
};

// The unit filter row of a skill list (the hero skins' popup and the unit skins' panel derive from
// it). SetupUnitFilterButtons shows only the buttons of the units in use (nothing without
// buttons), each starting on with its unit selected and bound to OnUnitFilterChanged, and shows
// the "all" button bound to OnAllFilterButtonClicked (its earlier binding by the screen removed);
// the "all" state starts on. A unit button adds or removes its unit; "all" flips the "all" state
// and sets every shown button and the selection to it; either then applies the screen's filter.
class UnitFilterRow {
 public:
  engine::Ref<engine::Button> _unitFilterAllButton;
  std::vector<UnitFilterButtonEntry> _unitFilterButtons;

  void OnUnitFilterChanged(EUnitType unitType, bool isOn);
  void OnAllFilterButtonClicked();

  const std::set<EUnitType>& SelectedUnitTypes() const { return _selectedUnitTypes; }
  bool IsAllFilterOn() const { return _isAllFilterOn; }

 protected:
  virtual ~UnitFilterRow() = default;
  void SetupUnitFilterButtons(const std::set<EUnitType>& inUse);
  // An item of the list is shown when no unit is selected or its unit is.
  bool IsUnitShown(EUnitType unitType) const { return _selectedUnitTypes.empty() || _selectedUnitTypes.contains(unitType); }
  // Shows and hides the screen's items by IsUnitShown.
  virtual void ApplyFilter() = 0;

  std::set<EUnitType> _selectedUnitTypes;
  std::vector<engine::Ref<UnitFilterButton>> _activeFilterButtons;
  bool _isAllFilterOn = true;
};

class SkillEquipPopup : public UIBase, public UnitFilterRow {
 public:
  engine::Ref<engine::GameObject> _panelContainer;
  engine::Ref<engine::Button> _closeButton;
  engine::Ref<engine::Button> _closeButton2;
  std::array<engine::Ref<SkillSlotUI>, 3> _skillSlots;
  engine::Ref<engine::Transform> _skillListContainer;
  std::shared_ptr<const engine::GameObjectTemplate> _skillItemPrefab;
  engine::Ref<engine::ScrollRect> _skillListScrollRect;

  void Opened(const UIParams& param) override;
  void HideDirect() override;
  void HidePanel();
  void RefreshAfterChange();
  engine::Task<> AutoEquipSkillAsync(int32_t skillID);
  void OnSkillSlotClicked(int32_t slotIndex);

  const std::vector<engine::Ref<SkillItemUI>>& SkillItems() const { return _skillItemUIs; }

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void InitializeOnce();
  void RefreshSkillData();
  void SetupUnitFilterButtons();
  void RefreshSlots();
  void RebuildSkillItems();
  void ShowSkillInItem(SkillItemUI& item, const std::shared_ptr<SkinSkillDataSO>& skill);
  void ApplyFilter() override;
  void RefreshItems();
  void OnSkinRankUp(int32_t skinID, int32_t newRank);
  engine::Task<> UnequipFromSlotAsync(int32_t slotIndex, int32_t subIndex);

  SkinManager* _skinManager = nullptr;
  UIManager* _uiManager = nullptr;
  std::vector<std::shared_ptr<SkinSkillDataSO>> _unlockedSkills;
  std::vector<engine::Ref<SkillItemUI>> _skillItemUIs;
  std::map<int32_t, int32_t> _skillLevels;
  bool _isInitialized = false;
  std::vector<engine::EventSubscription> _subscriptions;
};

}  // namespace game
