/*
 * Builds the popup's skill list afresh on each opening, then redraws it in place as skills are
 * equipped, taken out or ranked up. Opened loads the skills and levels, resets the filter, creates
 * the items and filters them last; later steps read what earlier ones left in _unlockedSkills,
 * _skillLevels, _selectedUnitTypes and _skillItemUIs. Clicks start coroutines that ask SkinManager
 * for the change and redraw once it answers true. The UnitFilterRow methods hold the filter state
 * and reach the list only through the virtual ApplyFilter.
 */
#include "game/meta/skins/ui/SkillEquipPopup.h"

#include <algorithm>

#include "engine/object/GameObject.h"
#include "engine/ui/Selectable.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/core/resources/ResourceUtility.h"
#include "game/core/util/RLog.h"
#include "game/meta/equipment/EquipmentFilterButtons.h"
#include "game/meta/skins/SkinManager.h"
#include "game/meta/skins/ui/SkillItemUI.h"
#include "game/meta/skins/ui/SkillSlotUI.h"
#include "game/ui/core/UIManager.h"

namespace game {

void SkillEquipPopup::Start() { InitializeOnce(); }

// Start and Opened both call this, in whichever order they come. The flag keeps the close bindings
// and event subscriptions from being added twice, which would run their handlers twice for one
// click or event.
void SkillEquipPopup::InitializeOnce() {
  if (_isInitialized) return;
  _isInitialized = true;
  _skinManager = FindManagerQuietly<SkinManager>();
  _uiManager = FindManagerQuietly<UIManager>();
  for (size_t i = 0; i < _skillSlots.size(); ++i)
    if (SkillSlotUI* slot = _skillSlots[i].Get())
      slot->Initialize(static_cast<int32_t>(i), [this](int32_t index) { OnSkillSlotClicked(index); });
  for (engine::Button* button : {_closeButton.Get(), _closeButton2.Get()})
    if (button != nullptr) button->onClick.Add(this, [this] { HidePanel(); });
  if (_skinManager != nullptr) {
    _subscriptions.push_back(_skinManager->OnSkillsEquipped.Subscribe([this](const std::vector<int32_t>&) { RefreshAfterChange(); }));
    _subscriptions.push_back(_skinManager->OnSkinRankUp.Subscribe([this](int32_t id, int32_t rank) { OnSkinRankUp(id, rank); }));
  }
}

// The bound lambdas hold a bare this, so none may outlive the popup. The "all" button is in the
// list although UnitFilterRow binds it, because it is bound under the whole screen's address.
void SkillEquipPopup::OnDestroy() {
  _subscriptions.clear();
  for (engine::Button* button : {_closeButton.Get(), _closeButton2.Get(), _unitFilterAllButton.Get()})
    if (button != nullptr) button->onClick.RemoveAll(this);
}

void SkillEquipPopup::Opened(const UIParams& param) {
  UIBase::Opened(param);
  InitializeOnce();
  if (_skinManager == nullptr) _skinManager = FindManagerQuietly<SkinManager>();
  // Must come first: the filter buttons are chosen from the units of _unlockedSkills, and the
  // items take their levels from _skillLevels.
  RefreshSkillData();
  // SetupUnitFilterButtons only adds units to the selection, so without this a unit picked in an
  // earlier opening could stay selected after its button is gone.
  _selectedUnitTypes.clear();
  SetupUnitFilterButtons();
  RefreshSlots();
  RebuildSkillItems();
  ApplyFilter();
  if (engine::GameObject* panel = _panelContainer.Get()) panel->SetActive(true);
}

void SkillEquipPopup::HideDirect() {
  if (engine::GameObject* panel = _panelContainer.Get()) panel->SetActive(false);
}

// A manager found only now serves this one call and is not stored; without one the click does
// nothing.
void SkillEquipPopup::HidePanel() {
  if (UIManager* ui = _uiManager != nullptr ? _uiManager : FindManagerQuietly<UIManager>()) ui->Hide<SkillEquipPopup>();
}

// Takes each skill's level from the rank of the first unlocked hero skin that brings it. A skill
// no such skin brings gets no entry, and ShowSkillInItem then shows it at level 1.
void SkillEquipPopup::RefreshSkillData() {
  if (_skinManager == nullptr) {
    RLog::LogError("SkinManager is null in SkillEquipPopup.RefreshSkillData");
    return;
  }
  _unlockedSkills = _skinManager->GetUnlockedSkills();
  _skillLevels.clear();
  const std::vector<SkinRow> owned = _skinManager->GetUnlockedSkinsOnly(ESkinType::Hero);
  for (const auto& skill : _unlockedSkills) {
    if (!skill) continue;
    for (const SkinRow& row : owned)
      if (row && row->skinSkill && row->skinSkill->skillID == skill->skillID && _skinManager->IsSkinUnlocked(row->skinID)) {
        _skillLevels[skill->skillID] = _skinManager->GetSkinRank(row->skinID);
        break;
      }
  }
}

void UnitFilterRow::SetupUnitFilterButtons(const std::set<EUnitType>& inUse) {
  // Leaves the selection as the caller cleared it; an empty selection means no filter, so a popup
  // without filter buttons lists everything.
  if (_unitFilterButtons.empty()) return;
  _activeFilterButtons.clear();
  for (const UnitFilterButtonEntry& entry : _unitFilterButtons) {
    UnitFilterButton* button = entry.button.Get();
    if (button == nullptr) continue;
    // A hidden button also stays out of _activeFilterButtons, so its unit is neither selected
    // below nor touched by the "all" button.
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
    // The screen's own address, which its teardown removes its bindings by.
    const void* owner = dynamic_cast<const void*>(this);
    all->gameObject()->SetActive(true);
    // The setup runs on every opening. A second binding left in place would flip the "all" state
    // twice per click and so cancel it.
    all->onClick.RemoveAll(owner);
    all->onClick.Add(owner, [this] { OnAllFilterButtonClicked(); });
  }
  _isAllFilterOn = true;
  for (const auto& ref : _activeFilterButtons)
    if (UnitFilterButton* button = ref.Get()) {
      button->SetToggleState(true, false);
      _selectedUnitTypes.insert(button->Data());
    }
}

void UnitFilterRow::OnUnitFilterChanged(EUnitType unitType, bool isOn) {
  if (isOn) _selectedUnitTypes.insert(unitType);
  else _selectedUnitTypes.erase(unitType);
  ApplyFilter();
}

void UnitFilterRow::OnAllFilterButtonClicked() {
  _isAllFilterOn = !_isAllFilterOn;
  // Switching "all" off leaves the selection empty, which IsUnitShown reads as no filter: the
  // buttons go off, yet every item is shown. Turning one unit on after that narrows the list to
  // that unit.
  _selectedUnitTypes.clear();
  for (const auto& ref : _activeFilterButtons) {
    UnitFilterButton* button = ref.Get();
    if (button == nullptr || !button->gameObject()->activeSelf()) continue;
    button->SetToggleState(_isAllFilterOn, false);
    if (_isAllFilterOn) _selectedUnitTypes.insert(button->Data());
  }
  ApplyFilter();
}

void SkillEquipPopup::SetupUnitFilterButtons() {
  std::set<EUnitType> inUse;
  // Skills for Vordan or for no unit add nothing here, so they bring up no filter button. The set
  // folds several skills of one unit into one entry.
  for (const auto& skill : _unlockedSkills)
    if (skill && skill->targetUnitType != EUnitType::Vordan && skill->targetUnitType != EUnitType::None)
      inUse.insert(skill->targetUnitType);
  UnitFilterRow::SetupUnitFilterButtons(inUse);
}

void SkillEquipPopup::RefreshSlots() {
  for (const auto& slot : _skillSlots)
    if (SkillSlotUI* widget = slot.Get()) widget->UpdateDisplay();
}

void SkillEquipPopup::RebuildSkillItems() {
  // The old items are destroyed and forgotten even when no new ones can be made, so a missing
  // container or prefab gives an empty list, not a stale one.
  for (const auto& ref : _skillItemUIs)
    if (SkillItemUI* item = ref.Get()) engine::Object::Destroy(item->gameObject());
  _skillItemUIs.clear();
  engine::Transform* container = _skillListContainer.Get();
  if (container == nullptr || !_skillItemPrefab) return;
  for (const auto& skill : _unlockedSkills) {
    if (!skill) continue;
    engine::GameObject* go = engine::Object::Instantiate(*_skillItemPrefab, container);
    auto* item = go != nullptr ? go->GetComponent<SkillItemUI>() : nullptr;
    if (item == nullptr) continue;
    ShowSkillInItem(*item, skill);
    _skillItemUIs.emplace_back(item);
  }
}

// The click callback holds a Ref and the skill id by value, so it does nothing once the popup is
// gone. It stays tied to this id: an item that changes its skill must pass through here again to
// get a matching callback.
void SkillEquipPopup::ShowSkillInItem(SkillItemUI& item, const std::shared_ptr<SkinSkillDataSO>& skill) {
  const auto level = _skillLevels.find(skill->skillID);
  const int32_t skillID = skill->skillID;
  engine::Ref<SkillEquipPopup> self(this);
  item.Initialize(skill, level != _skillLevels.end() ? level->second : 1, nullptr, nullptr, [self, skillID] {
    if (SkillEquipPopup* popup = self.Get()) popup->AutoEquipSkillAsync(skillID).Forget();
  });
}

void SkillEquipPopup::ApplyFilter() {
  for (const auto& ref : _skillItemUIs)
    if (SkillItemUI* item = ref.Get())
      item->gameObject()->SetActive(IsUnitShown(item->GetTargetUnitType()));
}

void SkillEquipPopup::RefreshItems() {
  for (const auto& ref : _skillItemUIs)
    if (SkillItemUI* item = ref.Get()) item->UpdateUI();
}

// Items are updated, not rebuilt, so the filter's shown and hidden state survives. Running it
// twice for one change, from the event and from the coroutine, just redraws the same state.
void SkillEquipPopup::RefreshAfterChange() {
  RefreshSlots();
  RefreshItems();
}

// Toggles the skill: an equipped one is taken out, any other goes to a slot chosen here. The popup
// may be destroyed while the manager works, so after co_await nothing of it is touched until self
// is checked.
engine::Task<> SkillEquipPopup::AutoEquipSkillAsync(int32_t skillID) {
  SkinManager* skins = _skinManager;
  if (skins == nullptr) co_return;
  engine::Ref<SkillEquipPopup> self(this);
  bool changed = false;
  std::optional<EquippedSkillData> equipped;
  for (const EquippedSkillData& entry : skins->EquippedSkills())
    if (entry.skillID == skillID) {
      equipped = entry;
      break;
    }
  if (equipped) {
    changed = co_await skins->UnequipSkillAsync(equipped->slotIndex, equipped->subIndex);
  } else {
    std::shared_ptr<SkinSkillDataSO> skill = skins->GetSkillData(skillID);
    if (!skill) co_return;
    int32_t target = -1;
    // A slot already serving the unit wins over an empty one, and it takes at most two skills. If
    // slots 0 and 2 serve the unit with counts 2 and 1 and slot 1 is empty, slot 0 is full and the
    // target is 2, not 1.
    for (int32_t slot = 0; slot < SkinManager::SKILL_SLOT_COUNT && target < 0; ++slot) {
      const std::optional<EUnitType> unit = skins->GetSlotTargetUnit(slot);
      if (unit && *unit == skill->targetUnitType && skins->GetEquippedCountInSlot(slot) < 2) target = slot;
    }
    // Reached with target still -1 only when no matching slot has room; otherwise the loop
    // condition fails at once.
    for (int32_t slot = 0; slot < SkinManager::SKILL_SLOT_COUNT && target < 0; ++slot)
      if (skins->GetEquippedCountInSlot(slot) == 0) target = slot;
    if (target < 0) co_return;
    changed = co_await skins->EquipSkillAsync(skillID, target);
  }
  if (changed && self.Get() != nullptr) RefreshAfterChange();
}

void SkillEquipPopup::OnSkillSlotClicked(int32_t slotIndex) {
  if (_skinManager == nullptr || slotIndex < 0 || slotIndex >= SkinManager::SKILL_SLOT_COUNT) return;
  const std::vector<EquippedSkillData> inSlot = _skinManager->GetEquippedSkillsInSlot(slotIndex);
  if (inSlot.empty()) return;
  // Skills leave a slot in descending order of sub index: with 0 and 1 in the slot, the first tap
  // takes out 1 and the next takes out 0. The pointer stays valid because inSlot is not changed.
  const EquippedSkillData* highest = &inSlot.front();
  for (const EquippedSkillData& entry : inSlot)
    if (entry.subIndex > highest->subIndex) highest = &entry;
  UnequipFromSlotAsync(slotIndex, highest->subIndex).Forget();
}

engine::Task<> SkillEquipPopup::UnequipFromSlotAsync(int32_t slotIndex, int32_t subIndex) {
  engine::Ref<SkillEquipPopup> self(this);
  const bool changed = co_await _skinManager->UnequipSkillAsync(slotIndex, subIndex);
  if (changed && self.Get() != nullptr) RefreshAfterChange();
}

void SkillEquipPopup::OnSkinRankUp(int32_t skinID, int32_t newRank) {
  if (_skinManager == nullptr) return;
  const SkinRow row = _skinManager->GetSkinData(skinID);
  if (!row || row->skinType != ESkinType::Hero || !row->skinSkill) return;
  const int32_t skillID = row->skinSkill->skillID;
  // Stored before any item is redrawn, since ShowSkillInItem reads the level from this map.
  _skillLevels[skillID] = newRank;
  for (const auto& ref : _skillItemUIs)
    if (SkillItemUI* item = ref.Get(); item != nullptr && item->GetSkillID() == skillID) {
      item->UpdateSkillLevel(newRank);
      RefreshSlots();
      return;
    }
  // Every rank has its own skill: the item still showing the skin's earlier rank would keep the
  // old level and an equip button the manager refuses, so it takes the new rank's skill.
  for (const auto& ref : _skillItemUIs) {
    SkillItemUI* item = ref.Get();
    const std::shared_ptr<SkinSkillDataSO> shown = item != nullptr ? _skinManager->GetSkillData(item->GetSkillID()) : nullptr;
    // The earlier rank's item is found by name, because its skill id differs from the new one. The
    // entry in _unlockedSkills is swapped too, so the list and the items keep naming the same
    // skill.
    if (shown && shown->skillName == row->SkinRawName()) {
      std::replace_if(_unlockedSkills.begin(), _unlockedSkills.end(), [&shown](const auto& s) { return s == shown; }, row->skinSkill);
      ShowSkillInItem(*item, row->skinSkill);
      break;
    }
  }
  RefreshSlots();
}

}  // namespace game
