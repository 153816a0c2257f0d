/*
 * Shows the unlocked unit skins as a filtered list and turns taps into equip and unequip requests
 * to the skin manager. Each opening runs a fixed chain: collect the rows, derive the filter
 * buttons and the selection from them, create the items, then apply the selection to the items.
 * Taps start coroutines that await the manager and redraw afterwards, and manager events lead to
 * redraws too. The set of selected unit types links the filter handlers to the list: changing it
 * only shows or hides existing items.
 */
#include "game/meta/skins/ui/UnitSkinSkillEquipPanelUI.h"

#include <optional>

#include "engine/object/GameObject.h"
#include "engine/ui/Selectable.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/core/resources/ResourceUtility.h"
#include "game/data/skins/SkinTableRecords.h"
#include "game/meta/equipment/EquipmentFilterButtons.h"
#include "game/meta/skins/UnitSkinManager.h"
#include "game/ui/core/UIManager.h"

namespace game {

void UnitSkinSkillEquipPanelUI::OnCreate() {
  UIBase::OnCreate();
  // The container starts hidden; ShowPanel turns it on once its content is ready.
  if (engine::GameObject* panel = _panelContainer.Get()) panel->SetActive(false);
}

void UnitSkinSkillEquipPanelUI::Start() { Initialize(); }

void UnitSkinSkillEquipPanelUI::Initialize() {
  // Both Start and Opened call this, in whichever order they come. The flag keeps a second call
  // from adding the close handlers and the subscriptions twice.
  if (_isInitialized) return;
  _isInitialized = true;
  _unitSkinManager = FindManagerQuietly<UnitSkinManager>();
  _uiManager = FindManagerQuietly<UIManager>();
  // The array position becomes the slot index that a tap hands back, so the order of _skillSlots
  // must match the manager's slot numbers.
  for (size_t i = 0; i < _skillSlots.size(); ++i)
    if (UnitSkinSkillSlotUI* slot = _skillSlots[i].Get())
      slot->Initialize(static_cast<int32_t>(i), [this](int32_t index) { OnSkillSlotClicked(index); });
  for (engine::Button* button : {_closeButton.Get(), _closeButton2.Get()})
    if (button != nullptr) button->onClick.Add(this, [this] { HidePanel(); });
  // The callbacks capture this directly, so the subscriptions are kept in a member that OnDestroy
  // clears.
  if (_unitSkinManager != nullptr) {
    _subscriptions.push_back(_unitSkinManager->OnSkillEquipped.Subscribe([this](int32_t, int32_t) { Refresh(); }));
    _subscriptions.push_back(_unitSkinManager->OnSkillUnequipped.Subscribe([this](int32_t) { Refresh(); }));
    _subscriptions.push_back(_unitSkinManager->OnSkinRankUp.Subscribe([this](int32_t id, int32_t rank) { OnSkinRankUp(id, rank); }));
  }
}

void UnitSkinSkillEquipPanelUI::OnDestroy() {
  _subscriptions.clear();
  for (engine::Button* button : {_closeButton.Get(), _closeButton2.Get(), _unitFilterAllButton.Get()})
    if (button != nullptr) button->onClick.RemoveAll(this);
}

void UnitSkinSkillEquipPanelUI::Opened(const UIParams& param) {
  UIBase::Opened(param);
  Initialize();
  ShowPanel();
}

void UnitSkinSkillEquipPanelUI::ShowPanel() {
  if (_unitSkinManager == nullptr) _unitSkinManager = FindManagerQuietly<UnitSkinManager>();
  // The order matters: the filter buttons and the items are both built from the rows collected
  // here, and the selection must be filled and the items created before ApplyFilter can match
  // them. The container is activated last, with everything in place.
  RefreshSkillData();
  _selectedUnitTypes.clear();
  SetupUnitFilterButtons();
  RefreshSlots();
  RebuildSkillItems();
  ApplyFilter();
  if (engine::GameObject* panel = _panelContainer.Get()) panel->SetActive(true);
}

void UnitSkinSkillEquipPanelUI::HideDirect() {
  if (engine::GameObject* panel = _panelContainer.Get()) panel->SetActive(false);
}

void UnitSkinSkillEquipPanelUI::HidePanel() {
  // A missing cached manager is looked up once more; if there is still none, the container is
  // switched off directly so that the close buttons work without a UIManager.
  if (UIManager* ui = _uiManager != nullptr ? _uiManager : FindManagerQuietly<UIManager>())
    ui->Hide<UnitSkinSkillEquipPanelUI>();
  else
    HideDirect();
}

void UnitSkinSkillEquipPanelUI::RefreshSkillData() {
  _unlockedSkillSkins.clear();
  if (_unitSkinManager == nullptr) return;
  // Unlocked entries whose id yields no row are left out, so the list holds no null rows.
  for (const UnlockedUnitSkinData& owned : _unitSkinManager->GetUnlockedSkins())
    if (UnitSkinRow row = _unitSkinManager->GetSkinData(owned.skinId)) _unlockedSkillSkins.push_back(std::move(row));
}

void UnitSkinSkillEquipPanelUI::SetupUnitFilterButtons() {
  // With no filter buttons the selection stays empty, which ApplyFilter treats as showing
  // everything.
  if (_unitFilterButtons.empty()) return;
  // Only units served by at least one unlocked skin get a visible filter. If the rows cover two
  // units, the buttons of the other units are hidden and stay out of _activeFilterButtons.
  std::set<EUnitType> inUse;
  for (const UnitSkinRow& row : _unlockedSkillSkins)
    if (row && row->targetUnit != EUnitType::None) inUse.insert(row->targetUnit);
  _activeFilterButtons.clear();
  for (const UnitFilterButtonEntry& entry : _unitFilterButtons) {
    UnitFilterButton* button = entry.button.Get();
    if (button == nullptr) continue;
    if (!inUse.contains(entry.unitType)) {
      button->gameObject()->SetActive(false);
      continue;
    }
    button->gameObject()->SetActive(true);
    button->Initialize(entry.unitType, ResourceUtility::LoadSprite(ResourceUtility::GetUnitIconPath(entry.unitType)), {},
                       [this](EUnitType unit, bool on) { OnUnitFilterChanged(unit, on); }, nullptr);
    _activeFilterButtons.emplace_back(button);
  }
  if (engine::Button* all = _unitFilterAllButton.Get()) {
    all->gameObject()->SetActive(true);
    all->onClick.RemoveAll(this);
    all->onClick.Add(this, [this] { OnAllFilterButtonClicked(); });
  }
  _isAllFilterOn = true;
  // The toggles and the selection are set together, so the panel opens with each visible filter on
  // and its unit selected.
  for (const auto& ref : _activeFilterButtons)
    if (UnitFilterButton* button = ref.Get()) {
      button->SetToggleState(true, false);
      _selectedUnitTypes.insert(button->Data());
    }
}

void UnitSkinSkillEquipPanelUI::RefreshSlots() {
  for (const auto& slot : _skillSlots)
    if (UnitSkinSkillSlotUI* widget = slot.Get()) widget->UpdateDisplay();
}

void UnitSkinSkillEquipPanelUI::RebuildSkillItems() {
  // The old items are destroyed before the list is cleared, and before the check below, so a
  // missing container or template leaves an empty list rather than outdated items.
  for (const auto& ref : _skillItemUIs)
    if (UnitSkinSkillItemUI* item = ref.Get()) engine::Object::Destroy(item->gameObject());
  _skillItemUIs.clear();
  engine::Transform* container = _skillListContainer.Get();
  if (container == nullptr || !_skillItemTemplate) return;
  // The items get a Ref instead of a raw this, so a tap that arrives after the panel is gone does
  // nothing.
  engine::Ref<UnitSkinSkillEquipPanelUI> self(this);
  for (const UnitSkinRow& row : _unlockedSkillSkins) {
    engine::GameObject* go = engine::Object::Instantiate(*_skillItemTemplate, container);
    auto* item = go != nullptr ? go->GetComponent<UnitSkinSkillItemUI>() : nullptr;
    if (item == nullptr) continue;
    item->Initialize(row, [self](const UnitSkinSkillItemUI::Row& tapped) {
      if (UnitSkinSkillEquipPanelUI* panel = self.Get()) panel->OnSkillItemClicked(tapped);
    });
    _skillItemUIs.emplace_back(item);
  }
}

// An empty selection means no restriction. With two filters on, switching one off hides that
// unit's items, and switching the second off as well brings the whole list back.
void UnitSkinSkillEquipPanelUI::ApplyFilter() {
  for (const auto& ref : _skillItemUIs)
    if (UnitSkinSkillItemUI* item = ref.Get())
      item->gameObject()->SetActive(_selectedUnitTypes.empty() || _selectedUnitTypes.contains(item->GetTargetUnitType()));
}

void UnitSkinSkillEquipPanelUI::RefreshItems() {
  for (const auto& ref : _skillItemUIs)
    if (UnitSkinSkillItemUI* item = ref.Get()) item->UpdateDisplay();
}

void UnitSkinSkillEquipPanelUI::Refresh() {
  RefreshSlots();
  RefreshItems();
}

void UnitSkinSkillEquipPanelUI::OnUnitFilterChanged(EUnitType unitType, bool isOn) {
  if (isOn) _selectedUnitTypes.insert(unitType);
  else _selectedUnitTypes.erase(unitType);
  ApplyFilter();
}

void UnitSkinSkillEquipPanelUI::OnAllFilterButtonClicked() {
  _isAllFilterOn = !_isAllFilterOn;
  // The selection is rebuilt from nothing: turning "All" on selects the unit of each visible
  // button, turning it off leaves the set empty.
  _selectedUnitTypes.clear();
  for (const auto& ref : _activeFilterButtons) {
    UnitFilterButton* button = ref.Get();
    if (button == nullptr || !button->gameObject()->activeSelf()) continue;
    button->SetToggleState(_isAllFilterOn, false);
    if (_isAllFilterOn) _selectedUnitTypes.insert(button->Data());
  }
  ApplyFilter();
}

void UnitSkinSkillEquipPanelUI::OnSkillItemClicked(const UnitSkinSkillItemUI::Row& skinData) {
  if (skinData) AutoEquipSkillAsync(skinData->id).Forget();
}

// Acts as a toggle: a skill that sits in a slot is taken out and the coroutine ends; otherwise a
// slot is chosen and the skill is equipped there.
engine::Task<> UnitSkinSkillEquipPanelUI::AutoEquipSkillAsync(int32_t skinId) {
  UnitSkinManager* skins = _unitSkinManager;
  if (skins == nullptr) co_return;
  engine::Ref<UnitSkinSkillEquipPanelUI> self(this);
  std::optional<EquippedUnitSkinSkill> equipped;
  for (const EquippedUnitSkinSkill& entry : skins->GetEquippedSkills())
    if (entry.skinId == skinId) {
      // Copied out of the loop, so the slot and sub index do not depend on the manager's list
      // while it changes.
      equipped = entry;
      break;
    }
  if (equipped) {
    co_await skins->UnequipSkillAsync(equipped->slotIndex, equipped->subIndex);
    if (self.Get() != nullptr) Refresh();
    co_return;
  }
  const UnitSkinRow row = skins->GetSkinData(skinId);
  if (!row) co_return;
  int32_t target = -1;
  // The first pass looks for a slot that already serves this unit and holds fewer than 2 skills;
  // the second takes the first slot with none. If slot 0 is full with this unit's skills and slot
  // 1 is empty, target becomes 1. The test on target ends each loop at the first hit and skips the
  // second pass after a success in the first.
  for (int32_t slot = 0; slot < UnitSkinManager::SKILL_SLOT_COUNT && target < 0; ++slot) {
    const std::optional<EUnitType> unit = skins->GetSlotTargetUnit(slot);
    if (unit && *unit == row->targetUnit && skins->GetEquippedCountInSlot(slot) < 2) target = slot;
  }
  for (int32_t slot = 0; slot < UnitSkinManager::SKILL_SLOT_COUNT && target < 0; ++slot)
    if (skins->GetEquippedCountInSlot(slot) == 0) target = slot;
  if (target < 0) co_return;
  const bool changed = co_await skins->EquipSkillAsync(skinId, target);
  // The panel may be destroyed while the manager works, so the Ref is checked before the members
  // are used.
  if (changed && self.Get() != nullptr) Refresh();
}

void UnitSkinSkillEquipPanelUI::OnSkillSlotClicked(int32_t slotIndex) {
  if (_unitSkinManager == nullptr) return;
  const std::vector<EquippedUnitSkinSkill> inSlot = _unitSkinManager->GetEquippedSkillsInSlot(slotIndex);
  if (inSlot.empty()) return;
  // Looks for the largest sub index, whatever order the entries come in: with 0 and 1 taken, 1 is
  // removed first and the next tap removes 0. The pointer refers to the local vector, so only the
  // plain number goes into the coroutine.
  const EquippedUnitSkinSkill* highest = &inSlot.front();
  for (const EquippedUnitSkinSkill& entry : inSlot)
    if (entry.subIndex > highest->subIndex) highest = &entry;
  UnequipFromSlotAsync(slotIndex, highest->subIndex).Forget();
}

engine::Task<> UnitSkinSkillEquipPanelUI::UnequipFromSlotAsync(int32_t slotIndex, int32_t subIndex) {
  engine::Ref<UnitSkinSkillEquipPanelUI> self(this);
  const bool changed = co_await _unitSkinManager->UnequipSkillAsync(slotIndex, subIndex);
  if (changed && self.Get() != nullptr) Refresh();
}

void UnitSkinSkillEquipPanelUI::OnSkinRankUp(int32_t skinId, int32_t newRank) {
  // The level text is set straight from the event's rank, on the one item with this skin id,
  // without rebuilding the list.
  for (const auto& ref : _skillItemUIs)
    if (UnitSkinSkillItemUI* item = ref.Get(); item != nullptr && item->GetSkinId() == skinId) {
      item->UpdateSkillLevel(newRank);
      break;
    }
  RefreshSlots();
}

}  // namespace game
