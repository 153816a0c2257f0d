// The deck area of the Ark lobby panel: the five deck slots, the list of units that can still be
// placed, the selection box (select, edit, detach) beside the tapped slot or entry, slot unlocks
// for Ark gold, and the list's opening and closing animations.

#include <algorithm>
#include <optional>

#include "engine/object/GameObject.h"
#include "engine/tasks/Awaitables.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Layout.h"
#include "engine/util/Enum.h"
#include "game/battle/heroes/kit/EUnitType.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/meta/currency/ECurrencyType.h"
#include "game/modes/ark/ArkManager.h"
#include "game/modes/ark/ui/ArkLobbyPanel.h"
#include "game/modes/ark/ui/ArkUnitEditPopup.h"
#include "game/modes/ark/ui/ArkUnitSlotUI.h"
#include "game/save/SaveRecords.h"
#include "game/services/audio/AudioUtils.h"
#include "game/ui/core/ConfirmPopupUI.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/ui/core/ToastManager.h"
#include "game/ui/core/UIManager.h"
#include "game/ui/reddot/RedDotComponent.h"
#include "game/ui/widgets/popups/ItemDetailPopupUI.h"
#include "game/modes/ark/ui/ArkUiHelpers.h"

namespace game {

namespace {

// Returns a copy, so the result stays usable when equippedUnits later grows or is edited, and
// changing it does not touch the record. If a slot has two entries the first one wins; a slot with
// none gives nullopt, which callers treat as empty.
std::optional<ArkUnitSlotData> EntryOf(const ArkSaveDataType& record, int32_t slot) {
  for (const auto& entry : record.equippedUnits)
    if (entry.slotIndex == slot) return entry;
  return std::nullopt;
}

// Card ids of 0 or below count as empty places: ids {12, 0, -1, 7} give 2.
int32_t EquippedCardCount(ArkSaveDataType& record, int32_t unitType) {
  const auto& ids = record.GetUnitConfiguration(unitType).equippedCardIds;
  return static_cast<int32_t>(std::count_if(ids.begin(), ids.end(), [](int32_t id) { return id > 0; }));
}

// A slot's edit button says what a tap on it does: the next closed slot's opens its unlock, the other
// closed slots' do nothing and read Locked, an open slot's edits it.
void LabelSlotEditButton(engine::Button* button, bool unlocked, bool unlockable) {
  if (button == nullptr) return;
  const char* key = unlocked ? "ark_slot_edit" : unlockable ? "unlock_prefix" : "ui_locked";
  if (engine::Text* label = button->gameObject()->GetComponentInChildren<engine::Text>(true))
    label->SetText(LocalizationManager::GetLocalizedText(key));
  button->SetInteractable(unlocked || unlockable);
}

using arkui::ClearChildren;

// The walk starts at the parent, so a node does not count as being under itself. A null node or a
// null ancestor gives false.
bool IsUnder(engine::Transform* node, engine::Transform* ancestor) {
  for (engine::Transform* t = node != nullptr ? node->parent() : nullptr; t != nullptr; t = t->parent())
    if (t == ancestor) return true;
  return false;
}

// Looks at direct children only and skips those without a T. The selection box can therefore sit
// in a container without showing up in the result, but a position in the result need not equal the
// child index. The pointers are borrowed and go stale once the container is rebuilt, so fetch them
// anew rather than keeping them.
template <class T>
std::vector<T*> ComponentsUnder(engine::Transform* container) {
  std::vector<T*> found;
  if (container == nullptr) return found;
  for (int32_t i = 0; i < container->childCount(); ++i)
    if (auto* c = container->GetChild(i)->gameObject()->GetComponent<T>()) found.push_back(c);
  return found;
}

}  // namespace

std::vector<ArkUnitSlotUI*> ArkLobbyPanel::DeckSlots() const { return ComponentsUnder<ArkUnitSlotUI>(_equippedSlotContainer.Get()); }

std::vector<ArkUnitSlotUI*> ArkLobbyPanel::UnitListEntries() const {
  return ComponentsUnder<ArkUnitSlotUI>(_unitListContainer.Get());
}

// Brings the selection box back to the parent it had before it was first shown. Until
// ShowUnitSelectionBox has recorded that parent there is nothing to undo, and a box already at
// home is left as it is. It does not hide the box; callers that want it gone deactivate it
// themselves.
void ArkLobbyPanel::ResetUnitSelectionBoxParent() {
  engine::RectTransform* box = _unitSelectionBox.Get();
  engine::Transform* home = _unitSelectionBoxRoot.Get();
  if (box == nullptr || home == nullptr || box->transform()->parent() == home) return;
  box->transform()->SetParent(home, false);
  box->SetAnchoredPosition({0.0f, 0.0f});
  box->transform()->SetAsLastSibling();
}

// Rebuilds all five slot widgets from the save record rather than updating them in place, so any
// ArkUnitSlotUI pointer taken from the deck earlier is invalid afterwards. It can also write to
// the record: the centre slot is unlocked and given its fixed unit, and open slots get their
// missing entries, before any widget is made.
void ArkLobbyPanel::UpdateEquippedSlots() {
  engine::Transform* container = _equippedSlotContainer.Get();
  if (container == nullptr || !_unitSlotPrefab) return;
  // The box may be sitting among the slots at this point. It has to leave before the container is
  // cleared, or it would be cleared along with them.
  ResetUnitSelectionBoxParent();
  ClearChildren(container);
  ArkManager* ark = FindManagerQuietly<ArkManager>();
  ArkSaveDataType* record = ark != nullptr ? ark->MutableSaveData() : nullptr;
  if (record == nullptr) return;
  // The centre slot is repaired on each rebuild: whatever the save holds, it is opened and set to
  // MARINE. The other methods rely on this when they treat CENTRE_SLOT as fixed and skip it.
  if (!ark->IsUnitSlotUnlocked(CENTRE_SLOT)) ark->UnlockUnitSlot(CENTRE_SLOT);
  const auto centre = EntryOf(*record, CENTRE_SLOT);
  if (!centre || centre->unitType != ArkManager::MARINE) ark->SetUnitInSlot(CENTRE_SLOT, ArkManager::MARINE);
  EnsureEquippedSlotEntries(*ark, *record);
  // Read after the centre slot has been opened, because that can change which slot is next.
  const int32_t next = ark->GetNextUnlockableSlotIndex();
  for (int32_t slot = 0; slot < DECK_SLOT_COUNT; ++slot) {
    engine::GameObject* object = engine::Object::Instantiate(*_unitSlotPrefab, container);
    auto* widget = object != nullptr ? object->GetComponent<ArkUnitSlotUI>() : nullptr;
    // A slot whose widget can't be made is skipped while the rest are still built. The child index
    // then no longer equals the slot number, which ApplySelectionBoxToSlotAsync counts on.
    if (widget == nullptr) continue;
    object->SetName("ArkUnitSlot" + std::to_string(slot));
    const bool unlocked = ark->IsUnitSlotUnlocked(slot);
    const auto entry = EntryOf(*record, slot);
    // The layout may supply fewer edit buttons than there are slots; a slot beyond the end of the
    // list just has no label to set.
    if (static_cast<size_t>(slot) < _slotEditButtons.size())
      LabelSlotEditButton(_slotEditButtons[slot].Get(), unlocked, !unlocked && slot == next);
    // Only the closed slot that equals next is marked unlockable, so slots open one at a time in
    // the order the manager gives. With slots 1 and 2 open and next = 3, slot 3 offers its unlock
    // while 0 and 4 are shown as locked.
    widget->Init(slot, entry, !unlocked, !unlocked && slot == next, ark->GetUnitSlotUnlockCost(slot),
                 [this](ArkUnitSlotUI* s) { OnEquippedSlotClicked(s); });
    std::string reason;
    // An empty or closed slot has no unit to ask about, so the check is limited to open slots
    // holding one. The reason text is filled in by the call and shown on the overlay.
    if (unlocked && entry && entry->unitType != ArkManager::NO_UNIT && ark->TryGetComboUnavailableReason(entry->unitType, reason)) {
      widget->SetComboUnavailableOverlay(true, reason);
    } else {
      widget->SetComboUnavailableOverlay(false, "");
    }
  }
}

// Closed slots stay without an entry. Once each open slot has one the loop changes nothing, so
// repeated refreshes cause no further saves.
void ArkLobbyPanel::EnsureEquippedSlotEntries(ArkManager& ark, ArkSaveDataType& record) {
  for (int32_t slot = 0; slot < DECK_SLOT_COUNT; ++slot) {
    if (!ark.IsUnitSlotUnlocked(slot) || EntryOf(record, slot)) continue;
    record.equippedUnits.push_back({slot, ArkManager::NO_UNIT});
    ark.Save();
  }
}

// Rebuilds the list of units that can still be placed: the enum's units minus those out of range,
// banned or already in the deck. Entry pointers from before the call are invalid afterwards. It
// reads the deck from the record, so a change to the deck must be stored before this runs.
void ArkLobbyPanel::UpdateUnitList() {
  engine::Transform* container = _unitListContainer.Get();
  if (container == nullptr || !_unitSlotPrefab) return;
  ResetUnitSelectionBoxParent();
  ClearChildren(container);
  ArkManager* ark = FindManagerQuietly<ArkManager>();
  ArkSaveDataType* record = ark != nullptr ? ark->MutableSaveData() : nullptr;
  if (record == nullptr) return;
  std::vector<int32_t> inDeck;
  // Empty slots add their NO_UNIT value (9999) here as well. That hides no unit, since the loop
  // below drops values above 999 before it searches this list.
  for (const auto& entry : record->equippedUnits) inDeck.push_back(entry.unitType);
  for (EUnitType unit : engine::EnumValues<EUnitType>()) {
    const auto value = static_cast<int32_t>(unit);
    if (value > 999 || unit == EUnitType::Vordan) continue;
    // Bans are looked up by the enum's name, while the deck and the record use its number.
    if (ark->IsUnitBanned(engine::EnumToString(unit))) continue;
    if (std::find(inDeck.begin(), inDeck.end(), value) != inDeck.end()) continue;
    engine::GameObject* object = engine::Object::Instantiate(*_unitSlotPrefab, container);
    auto* widget = object != nullptr ? object->GetComponent<ArkUnitSlotUI>() : nullptr;
    if (widget == nullptr) continue;
    object->SetName("ArkUnitListEntry_" + engine::EnumToString(unit));
    widget->InitForList(value, record->GetUnitRank(value), EquippedCardCount(*record, value),
                        [this](ArkUnitSlotUI* s) { OnUnitListSlotClicked(s); });
  }
}

void ArkLobbyPanel::RefreshUnlockableSlotRedDots() {
  for (ArkUnitSlotUI* slot : DeckSlots()) slot->RefreshUnlockRedDotState();
}

// The slots come first because rebuilding them can still write the centre unit and missing entries
// to the record, and the list then leaves out what the record says is in the deck. An open edit
// popup is refreshed last, when both areas are settled.
void ArkLobbyPanel::RefreshAllSlots() {
  UpdateEquippedSlots();
  UpdateUnitList();
  RefreshOpenUnitEditPopup();
}

void ArkLobbyPanel::RefreshOpenUnitEditPopup() {
  UIManager* ui = FindManagerQuietly<UIManager>();
  if (ui == nullptr) return;
  // The cast gives null when the popup isn't open, so a closed popup is not opened by a refresh.
  if (auto* popup = dynamic_cast<ArkUnitEditPopup*>(ui->IsOpened<ArkUnitEditPopup>())) popup->RefreshForDeckUpdate();
}

// ---- unlocking ----

void ArkLobbyPanel::TryUnlockSlot(int32_t slotIndex) {
  ArkManager* ark = FindManagerQuietly<ArkManager>();
  // Taps on closed slots further along end here without a message, because only the next slot in
  // order can be bought.
  if (ark == nullptr || slotIndex != ark->GetNextUnlockableSlotIndex()) return;
  const int32_t cost = ark->GetUnitSlotUnlockCost(slotIndex);
  const int32_t gold = ark->GetCurrency(ECurrencyType::ArkGold);
  // With 300 gold and a cost of 500 the player gets the item detail popup with both numbers and no
  // confirmation. Gold equal to the cost is enough to go on.
  if (gold < cost) {
    if (UIManager* ui = FindManagerQuietly<UIManager>()) ui->Show<ItemDetailPopupUI>({ECurrencyType::ArkGold, gold, cost});
    return;
  }
  // The confirmation is answered later, when the panel may be gone. The callback therefore holds a
  // Ref instead of a bare this, and looks the manager up again.
  engine::Ref<ArkLobbyPanel> self(this);
  ConfirmPopupUI::ShowConfirmPopup(
      LocalizationManager::GetLocalizedTextFormat("ARK_UNIT_RANKUP_CONFIRM", cost),
      LocalizationManager::GetLocalizedText("unlock_prefix"), LocalizationManager::GetLocalizedText("cancel"),
      [self, slotIndex] {
        ArkLobbyPanel* panel = self.Get();
        ArkManager* manager = FindManagerQuietly<ArkManager>();
        if (panel == nullptr || manager == nullptr) return;
        // The balance checked above may have changed while the popup was open, so the return value
        // decides here: on false the deck stays as it is and only the toast appears.
        if (manager->UnlockUnitSlot(slotIndex)) {
          panel->ClearSelectionState();
          panel->RefreshAllSlots();
          ToastManager::ShowToast(LocalizationManager::GetLocalizedText("ARK_SLOT_UNLOCK_SUCCESS"));
        } else {
          ToastManager::ShowToast(LocalizationManager::GetLocalizedText("error_insufficient_currency"));
        }
      });
}

// ---- taps ----

void ArkLobbyPanel::OnEquippedSlotClicked(ArkUnitSlotUI* slotUI) {
  if (slotUI == nullptr) return;
  const int32_t slot = slotUI->SlotIndex();
  ArkManager* ark = FindManagerQuietly<ArkManager>();
  ArkSaveDataType* record = ark != nullptr ? ark->MutableSaveData() : nullptr;
  if (record == nullptr) return;
  if (!ark->IsUnitSlotUnlocked(slot)) {
    TryUnlockSlot(slot);
    return;
  }
  // Opening the list rebuilds the list entries and sends the selection box home, so it has to
  // happen before the box is placed below. The deck widgets are not rebuilt by it, so slotUI stays
  // valid.
  if (!_isUnitListOpen) PlayUnitListScrollUp();
  auto* anchor = slotUI->gameObject()->GetComponent<engine::RectTransform>();
  const auto entry = EntryOf(*record, slot);
  if (slot == CENTRE_SLOT) {
    // -1 means no slot is waiting for a unit, so a following tap in the list opens the selection
    // box instead of placing the unit at once.
    _selectedSlotIndex = -1;
    _selectedUnitType = ArkManager::MARINE;
    _pendingDetachSlotIndex = -1;
    ShowUnitSelectionBox(anchor, false, true, false);
  } else if (entry && entry->unitType != ArkManager::NO_UNIT) {
    _selectedUnitType = entry->unitType;
    _selectedSlotIndex = -1;
    // Remembered for the detach button: OnUnitDeselectClicked empties this slot.
    _pendingDetachSlotIndex = slot;
    ShowUnitSelectionBox(anchor, false, true, true);
  } else {
    // The empty slot is now the target; OnUnitListSlotClicked puts the tapped unit straight into
    // it without showing the selection box.
    _selectedSlotIndex = slot;
    _pendingDetachSlotIndex = -1;
    if (!_isUnitListOpen) PlayUnitListScrollUp();
  }
}

void ArkLobbyPanel::OnSlotEditButtonClicked(int32_t slotIndex) {
  // PlayUnitListScrollUp does nothing while an animation runs, so the tap is dropped as a whole
  // here rather than being half carried out. Unlock taps are dropped for that time too.
  if (_isScrollAnimating) return;
  ArkManager* ark = FindManagerQuietly<ArkManager>();
  ArkSaveDataType* record = ark != nullptr ? ark->MutableSaveData() : nullptr;
  if (record == nullptr) return;
  if (!ark->IsUnitSlotUnlocked(slotIndex)) {
    TryUnlockSlot(slotIndex);
    return;
  }
  _isUnitListOpen = false;
  PlayUnitListScrollUp();
  const auto entry = EntryOf(*record, slotIndex);
  // The animation has only just started, so the box is placed by a task that waits for its end. An
  // empty slot has no unit to edit or detach and needs no box.
  if (entry && entry->unitType != ArkManager::NO_UNIT) ApplySelectionBoxToSlotAsync(slotIndex).Forget();
}

// Waits frame by frame until the opening animation has ended, then places the selection box on the
// slot. The panel can be destroyed during any of those frames, so self is tested after each wait
// and before any member is used.
engine::Task<> ArkLobbyPanel::ApplySelectionBoxToSlotAsync(int32_t slotIndex) {
  engine::Ref<ArkLobbyPanel> self(this);
  while (self && self.Get()->_isScrollAnimating) co_await engine::NextFrame();
  if (!self) co_return;
  ArkManager* ark = FindManagerQuietly<ArkManager>();
  ArkSaveDataType* record = ark != nullptr ? ark->MutableSaveData() : nullptr;
  engine::Transform* container = _equippedSlotContainer.Get();
  if (record == nullptr || container == nullptr || slotIndex >= container->childCount()) co_return;
  // The record is read again because the deck may have changed during the wait.
  const auto entry = EntryOf(*record, slotIndex);
  if (!entry) co_return;
  _selectedUnitType = entry->unitType;
  _pendingDetachSlotIndex = slotIndex;
  // Child index and slot number agree because UpdateEquippedSlots creates the widgets in slot
  // order and the selection box is always added as the last sibling.
  auto* anchor = container->GetChild(slotIndex)->gameObject()->GetComponent<engine::RectTransform>();
  ShowUnitSelectionBox(anchor, false, true, slotIndex != CENTRE_SLOT);
}

// Works in two modes. With a target slot set, the tapped unit goes straight into it. Without one,
// the tap opens the selection box on the entry, or closes it if it is already open for that unit.
void ArkLobbyPanel::OnUnitListSlotClicked(ArkUnitSlotUI* slotUI) {
  if (slotUI == nullptr) return;
  ArkManager* ark = FindManagerQuietly<ArkManager>();
  ArkSaveDataType* record = ark != nullptr ? ark->MutableSaveData() : nullptr;
  if (record == nullptr) return;
  // Copied before anything is refreshed: RefreshAllSlots clears the list that slotUI belongs to,
  // so slotUI must not be used after that call.
  const int32_t unit = slotUI->UnitType();
  if (_selectedSlotIndex != -1) {
    if (_selectedSlotIndex == CENTRE_SLOT && unit != ArkManager::MARINE) return;
    ark->SetUnitInSlot(_selectedSlotIndex, unit);
    RefreshAllSlots();
    return;
  }
  // A second tap on the same entry closes the box. _selectedUnitType is kept but _isSelectUnit
  // becomes false, so a third tap fails this test and opens the box again.
  if (unit == _selectedUnitType && _isSelectUnit) {
    if (engine::RectTransform* box = _unitSelectionBox.Get()) box->gameObject()->SetActive(false);
    ResetUnitSelectionBoxParent();
    _isSelectUnit = false;
    return;
  }
  AdjustUnitListScrollPosition(slotUI);
  _selectedUnitType = unit;
  _pendingDetachSlotIndex = -1;
  if (_unitSelectionBox.Get() == nullptr) return;
  // UpdateUnitList leaves deck units out, so as long as the list matches the record nothing is
  // found here and the box offers select and edit. If the unit is in the deck after all, detach
  // replaces select and its slot is remembered.
  std::optional<ArkUnitSlotData> deckEntry;
  for (const auto& entry : record->equippedUnits)
    if (entry.unitType == unit) deckEntry = entry;
  const bool inDeck = deckEntry.has_value();
  if (inDeck) _pendingDetachSlotIndex = deckEntry->slotIndex;
  ShowUnitSelectionBox(slotUI->gameObject()->GetComponent<engine::RectTransform>(), !inDeck && unit != ArkManager::MARINE,
                       true, inDeck && unit != ArkManager::MARINE);
}

// Puts the selected unit into the first open, empty slot, trying 0, 1, 3, 4 in that order. If
// slots 1, 2 and 3 are open and 1 is taken, the unit goes to 3. With no free slot the deck stays
// unchanged and a toast is shown.
void ArkLobbyPanel::OnUnitSelectClicked() {
  ArkManager* ark = FindManagerQuietly<ArkManager>();
  ArkSaveDataType* record = ark != nullptr ? ark->MutableSaveData() : nullptr;
  // ClearSelectionState resets the unit to MARINE, so this test also stops a select that arrives
  // when nothing is chosen any more.
  if (record == nullptr || _selectedUnitType == ArkManager::MARINE) return;
  for (int32_t slot = 0; slot < DECK_SLOT_COUNT; ++slot) {
    if (slot == CENTRE_SLOT || !ark->IsUnitSlotUnlocked(slot)) continue;
    const auto entry = EntryOf(*record, slot);
    if (entry && entry->unitType != ArkManager::NO_UNIT) continue;
    ark->SetUnitInSlot(slot, _selectedUnitType);
    RefreshAllSlots();
    // Called here only to clear the selection. The select button is offered for units outside the
    // deck, for which _pendingDetachSlotIndex is -1; were it set, this call would empty that slot.
    OnUnitDeselectClicked();
    return;
  }
  ToastManager::ShowToast(LocalizationManager::GetLocalizedText("ARK_CARD_DESC_3"));
}

// Empties the remembered slot, if there is one, and clears the selection in either case. After the
// refresh the removed unit can appear in the list again, since its slot now holds NO_UNIT.
void ArkLobbyPanel::OnUnitDeselectClicked() {
  if (_pendingDetachSlotIndex != -1) {
    if (ArkManager* ark = FindManagerQuietly<ArkManager>()) ark->SetUnitInSlot(_pendingDetachSlotIndex, ArkManager::NO_UNIT);
    _pendingDetachSlotIndex = -1;
    RefreshAllSlots();
  }
  ClearSelectionState();
}

void ArkLobbyPanel::OnUnitEditClicked() {
  // Taken before the selection is cleared, because clearing resets _selectedUnitType to MARINE and
  // the popup would open for the wrong unit.
  const int32_t unit = _selectedUnitType;
  ClearSelectionState();
  UIManager* ui = FindManagerQuietly<UIManager>();
  if (ui == nullptr) return;
  engine::Ref<ArkLobbyPanel> self(this);
  // Handed to the popup so that it can bring the deck and the list up to date. The popup may
  // outlive the panel, hence the Ref and the null test.
  std::function<void()> refresh = [self] {
    if (ArkLobbyPanel* panel = self.Get()) panel->RefreshAllSlots();
  };
  ui->Show<ArkUnitEditPopup>({unit, refresh});
}

void ArkLobbyPanel::OpenUnitEditPopup() {
  if (UIManager* ui = FindManagerQuietly<UIManager>()) ui->Show<ArkUnitEditPopup>({_selectedUnitType});
}

// Returns to the state with nothing chosen: box hidden and back home, no target slot, no slot to
// detach. MARINE stands for no choice here, so a caller that still needs the selected unit must
// copy it first.
void ArkLobbyPanel::ClearSelectionState() {
  if (engine::RectTransform* box = _unitSelectionBox.Get()) box->gameObject()->SetActive(false);
  ResetUnitSelectionBoxParent();
  _isSelectUnit = false;
  _pendingDetachSlotIndex = -1;
  _selectedSlotIndex = -1;
  _selectedUnitType = ArkManager::MARINE;
}

// Moves the one shared box to the tapped widget and shows the requested buttons. How it is placed
// depends on whether the anchor lies in the deck, in the list or elsewhere. Set _selectedUnitType
// before calling, since the edit badge is derived from it.
void ArkLobbyPanel::ShowUnitSelectionBox(engine::RectTransform* anchor, bool showSelect, bool showEdit, bool showDetach) {
  engine::RectTransform* box = _unitSelectionBox.Get();
  if (box == nullptr || anchor == nullptr) return;
  // Recorded once, before the box is first moved. ResetUnitSelectionBoxParent needs this original
  // parent, and later the current parent may be a slot container.
  if (_unitSelectionBoxRoot.Get() == nullptr) _unitSelectionBoxRoot = box->transform()->parent();
  box->gameObject()->SetActive(true);
  engine::Transform* deck = _equippedSlotContainer.Get();
  engine::Transform* list = _unitListContainer.Get();
  const bool inDeck = deck != nullptr && IsUnder(anchor->transform(), deck);
  const bool inList = !inDeck && list != nullptr && IsUnder(anchor->transform(), list);
  // In the deck and the list the box becomes a sibling of the widgets, not a child of the tapped
  // one, so it can be drawn over its neighbours as the last sibling.
  engine::Transform* parent = inDeck ? anchor->transform()->parent() : inList ? list : anchor->transform();
  box->transform()->SetParent(parent, false);
  if (inDeck || inList) {
    auto* layout = box->gameObject()->GetComponent<engine::LayoutElement>();
    if (layout == nullptr) layout = box->gameObject()->AddComponent<engine::LayoutElement>();
    // Without this the container's layout group would give the box a place of its own and push the
    // widgets aside.
    layout->ignoreLayout = true;
  }
  if (inDeck) {
    // An anchored position only has a meaning relative to anchors and pivot, so these are copied
    // first; the same position then puts the box exactly on the slot.
    box->SetAnchors(anchor->anchorMin(), anchor->anchorMax());
    box->SetPivot(anchor->pivot());
    box->SetAnchoredPosition(anchor->anchoredPosition());
    box->SetLocalScale({1.0f, 1.0f});
  } else if (inList) {
    // The entry may be nested deeper than the list's direct children, so its world position is
    // converted into the list's own space instead of copying its anchored position.
    const engine::Vector2 centre = list->InverseTransformPoint(anchor->transform()->position());
    box->SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
    box->SetPivot({0.5f, 0.5f});
    box->transform()->SetLocalPosition(centre);
    box->SetLocalScale({1.0f, 1.0f});
  } else {
    box->SetAnchoredPosition({0.0f, 0.0f});
  }
  // Being last draws the box on top and keeps the sibling indices of slots and entries unchanged,
  // which the scroll position and the slot lookup depend on.
  box->transform()->SetAsLastSibling();
  ShowUnitSelectionButtons(showSelect, showEdit, showDetach);
  if (_selectedUnitType != ArkManager::MARINE) {
    if (RedDotComponent* badge = _unitEditButtonRedDot.Get())
      badge->SetNodeID("Lobby.Ark.UnitEdit." + engine::EnumToString(static_cast<EUnitType>(_selectedUnitType)));
  }
  _isSelectUnit = true;
}

void ArkLobbyPanel::ShowUnitSelectionButtons(bool showSelect, bool showEdit, bool showDetach) {
  if (engine::Button* b = _unitSelectButton.Get()) b->gameObject()->SetActive(showSelect);
  if (engine::Button* b = _unitEditButton.Get()) b->gameObject()->SetActive(showEdit);
  if (engine::Button* b = _unitDeselectButton.Get()) b->gameObject()->SetActive(showDetach);
}

// Scrolls the list so that the tapped entry comes into view, where 1 is the top and 0 the bottom.
// The first five entries (index 0 to 4) scroll to the top; later ones aim for the middle of the
// viewport.
void ArkLobbyPanel::AdjustUnitListScrollPosition(ArkUnitSlotUI* slotUI) {
  engine::ScrollRect* scroll = _unitListScrollRect.Get();
  if (scroll == nullptr || slotUI == nullptr) return;
  if (_unitListScrollTweener) _unitListScrollTweener->Kill();
  const int32_t position = slotUI->transform()->GetSiblingIndex();
  float target = 1.0f;
  if (position > 4) {
    engine::RectTransform* content = scroll->content();
    engine::RectTransform* viewport = scroll->viewport();
    auto* entry = slotUI->gameObject()->GetComponent<engine::RectTransform>();
    if (content == nullptr || viewport == nullptr || entry == nullptr) return;
    // Entries may have been created in this same frame, so the layout is brought up to date before
    // heights and positions are read.
    engine::LayoutRebuilder::ForceRebuildLayoutImmediate(content);
    const float h = content->rect().height;
    const float v = viewport->rect().height;
    // Content that fits the viewport can't scroll, and equal heights would make the division below
    // divide by zero.
    if (h <= v) return;
    // With content 1000 high, a viewport of 400 and an entry 100 high at y = -500, c = (500 - 200
    // + 50) / 600 = 0.58 and the target is about 0.42. A negative c gives the top, and a c above 1
    // the bottom.
    const float c = (-entry->anchoredPosition().y - v / 2.0f + entry->rect().height / 2.0f) / (h - v);
    target = c < 0.0f ? 1.0f : 1.0f - std::min(c, 1.0f);
  }
  engine::Ref<engine::ScrollRect> ref(scroll);
  _unitListScrollTweener = engine::Tweens::To<float>(
      [ref] { return ref.Get() != nullptr ? ref.Get()->verticalNormalizedPosition() : 0.0f; },
      [ref](const float& value) {
        if (engine::ScrollRect* s = ref.Get()) s->SetVerticalNormalizedPosition(value);
      },
      target, _unitListScrollDuration);
  _unitListScrollTweener->SetEase(engine::Ease::OutCubic);
  engine::Tweens::Link(*_unitListScrollTweener, gameObject());
}

// The overlays belong to the closed list: opening it switches them off, closing it switches them
// on again.
void ArkLobbyPanel::SetSlotEditOverlayActive(bool isActive) {
  for (const auto* ref : {&_slotEditOverlayButton, &_slotEditOverlayButton2}) {
    if (engine::Button* button = ref->Get()) {
      button->gameObject()->SetActive(isActive);
      button->SetInteractable(isActive);
    }
  }
}

// ---- the list's animations ----

namespace {
// Returns the tween it was given, so the ease can be set inside a join call.
engine::TweenPtr OutSine(engine::TweenPtr tween) {
  tween->SetEase(engine::Ease::OutSine);
  return tween;
}
}  // namespace

engine::Image* ArkLobbyPanel::ArkPicture() const {
  engine::RectTransform* ark = _arkImage.Get();
  return ark != nullptr ? ark->gameObject()->GetComponent<engine::Image>() : nullptr;
}

// Opens the unit list: the stage area and side buttons slide away, the slots rise and the Ark
// picture gives way to its close-up. Targets are computed from the stored default positions, not
// the current ones, so repeated opening never adds up. Those defaults are 0 until cached, so they
// must be filled before the first call.
void ArkLobbyPanel::PlayUnitListScrollUp() {
  if (_isScrollAnimating) return;
  // Killing comes before the flag is set, because the old sequence's OnKill sets
  // _isScrollAnimating to false and would otherwise release the lock of the new one.
  if (_scrollUpSequence) _scrollUpSequence->Kill();
  AudioUtils::PlayButtonClick();
  _isScrollAnimating = true;
  _isUnitListOpen = true;
  UpdateUnitList();
  if (engine::CanvasGroup* closeUp = _arkCloseUpCanvasGroup.Get()) {
    // Made transparent before it is activated, so the close-up fades in instead of flashing up at
    // full strength.
    closeUp->SetAlpha(0.0f);
    closeUp->gameObject()->SetActive(true);
  }
  for (engine::GameObject* go : {_enemyBox.Get(), _attackPowerBox.Get(), _buttonBox.Get()})
    if (go != nullptr) go->SetActive(false);
  for (const auto* ref : {&_unitListScrollDownButton, &_unitListScrollDownButton2})
    if (engine::Button* b = ref->Get()) b->gameObject()->SetActive(true);
  if (engine::GameObject* list = _unitListBox.Get()) list->SetActive(true);

  auto sequence = engine::Tweens::Sequence();
  // Unscaled time keeps the animation running when the game's time scale is 0.
  sequence->SetUpdate(engine::TweenTime::Unscaled);
  // A step of zero length gives the joined tweens a common start at time 0.
  sequence->AppendInterval(0.0f);
  auto join = [&sequence](engine::TweenPtr tween) { sequence->Join(tween); };
  if (engine::RectTransform* r = _rightButtonBox.Get())
    join(engine::Tweens::AnchorPos(r, {-_rightButtonDefaultXPosition, r->anchoredPosition().y}, _boxfadeTime));
  if (engine::RectTransform* l = _leftButtonBox.Get())
    join(engine::Tweens::AnchorPos(l, {-_leftButtonDefaultXPosition, l->anchoredPosition().y}, _boxfadeTime));
  const std::pair<engine::RectTransform*, float> raised[] = {{_stageNameBox.Get(), _stageNameDefaultYPosition},
                                                             {_stageInfoBox.Get(), _stageInfoBoxDefaultYPosition},
                                                             {_rewardListButtonRectTransform.Get(), _rewardListButtonDefaultYPosition}};
  // With a default y of -100 and the preset offset of 202 a box ends at 102.
  for (const auto& [rect, y] : raised)
    if (rect != nullptr) join(engine::Tweens::AnchorPos(rect, {rect->anchoredPosition().x, y + _stageNameMoveYPosition}, _boxfadeTime));
  if (engine::CanvasGroup* g = _stageInfoBoxCanvasGroup.Get()) join(engine::Tweens::Fade(g, 0.0f, _boxfadeTime));
  if (engine::CanvasGroup* g = _rewardListButtonCanvasGroup.Get()) join(engine::Tweens::Fade(g, 0.0f, _boxfadeTime));
  if (engine::CanvasGroup* g = _unitListCanvasGroup.Get()) join(engine::Tweens::Fade(g, 1.0f, _scrollUpTime * 0.5f));
  if (engine::RectTransform* slots = _slotBox.Get())
    join(engine::Tweens::AnchorPos(slots, {slots->anchoredPosition().x, _slotBoxDefaultYPosition + _slotBoxMoveYPosition}, _scrollUpTime)
             ->SetEase(engine::Ease::OutCubic)
             .shared_from_this());
  engine::Ref<ArkLobbyPanel> self(this);
  if (engine::Image* picture = ArkPicture()) {
    auto fade = OutSine(engine::Tweens::Fade(picture, 0.0f, _arkfadeTime));
    // The picture is deactivated only when its fade has ended; PlayUnitListScrollDown activates it
    // again before fading it in.
    fade->OnComplete([self] {
      if (ArkLobbyPanel* panel = self.Get())
        if (engine::RectTransform* ark = panel->_arkImage.Get()) ark->gameObject()->SetActive(false);
    });
    join(fade);
  }
  if (engine::CanvasGroup* g = _arkCloseUpCanvasGroup.Get()) join(OutSine(engine::Tweens::Fade(g, 1.0f, _arkfadeTime)));
  if (engine::Image* background = _backgroundImage.Get())
    join(OutSine(engine::Tweens::Scale(background->transform(), _arkImageCloseUpScale, _arkScaleUpTime)));
  if (engine::RectTransform* closeUp = _arkCloseUpRectTransform.Get()) {
    join(OutSine(engine::Tweens::Scale(closeUp->transform(), 1.0f, _arkScaleUpTime)));
    join(OutSine(engine::Tweens::AnchorPos(closeUp, {closeUp->anchoredPosition().x, _arkCloseUpDefaultYPosition}, _arkScaleUpTime)));
  }
  if (engine::RectTransform* ark = _arkImage.Get()) {
    join(OutSine(engine::Tweens::Scale(ark->transform(), _arkImageCloseUpScale, _arkScaleUpTime)));
    join(engine::Tweens::AnchorPos(ark, {ark->anchoredPosition().x, _arkDefaultYPosition + _arkMoveYPosition}, _arkScaleUpTime));
  }
  sequence->OnComplete([self] {
    if (ArkLobbyPanel* panel = self.Get()) panel->_isScrollAnimating = false;
  });
  // A sequence killed early does not complete, so the flag is released here as well. If it stayed
  // true, every later attempt to open or close the list would be ignored.
  sequence->OnKill([self] {
    if (ArkLobbyPanel* panel = self.Get()) panel->_isScrollAnimating = false;
  });
  engine::Tweens::Link(*sequence, gameObject());
  _scrollUpSequence = sequence;
  SetSlotEditOverlayActive(false);
}

// Plays the way back: everything returns to its stored default position, and what the opening
// switched off is activated again. _isUnitListOpen turns false at the start, so while the
// animation runs the list already counts as closed.
void ArkLobbyPanel::PlayUnitListScrollDown() {
  if (_isScrollAnimating) return;
  if (_scrollUpSequence) _scrollUpSequence->Kill();
  AudioUtils::PlayButtonClick();
  _isScrollAnimating = true;
  _isUnitListOpen = false;
  // Done while the list is still active, so the box is hidden and back at its own parent before
  // the list is switched off.
  ClearSelectionState();
  // These groups were switched off when the list opened. Their alpha is set to 0 before they are
  // activated so that they can fade in.
  for (const auto* ref : {&_enemyListCanvasGroup, &_attackBoxCanvasGroup, &_buttonBoxCanvasGroup})
    if (engine::CanvasGroup* g = ref->Get()) g->SetAlpha(0.0f);
  for (engine::GameObject* go : {_enemyBox.Get(), _attackPowerBox.Get(), _buttonBox.Get()})
    if (go != nullptr) go->SetActive(true);
  if (engine::RectTransform* ark = _arkImage.Get()) ark->gameObject()->SetActive(true);

  auto sequence = engine::Tweens::Sequence();
  sequence->SetUpdate(engine::TweenTime::Unscaled);
  sequence->AppendInterval(0.0f);
  auto join = [&sequence](engine::TweenPtr tween) { sequence->Join(tween); };
  if (engine::RectTransform* r = _rightButtonBox.Get())
    join(engine::Tweens::AnchorPos(r, {_rightButtonDefaultXPosition, r->anchoredPosition().y}, _boxfadeTime));
  if (engine::RectTransform* l = _leftButtonBox.Get())
    join(engine::Tweens::AnchorPos(l, {_leftButtonDefaultXPosition, l->anchoredPosition().y}, _boxfadeTime));
  const std::pair<engine::RectTransform*, float> lowered[] = {{_stageNameBox.Get(), _stageNameDefaultYPosition},
                                                              {_stageInfoBox.Get(), _stageInfoBoxDefaultYPosition},
                                                              {_rewardListButtonRectTransform.Get(), _rewardListButtonDefaultYPosition}};
  for (const auto& [rect, y] : lowered)
    if (rect != nullptr) join(engine::Tweens::AnchorPos(rect, {rect->anchoredPosition().x, y}, _boxfadeTime));
  for (const auto* ref : {&_stageInfoBoxCanvasGroup, &_rewardListButtonCanvasGroup})
    if (engine::CanvasGroup* g = ref->Get()) join(engine::Tweens::Fade(g, 1.0f, _boxfadeTime));
  engine::Ref<ArkLobbyPanel> self(this);
  if (engine::CanvasGroup* g = _unitListCanvasGroup.Get()) {
    auto fade = engine::Tweens::Fade(g, 0.0f, _scrollUpTime * 0.5f);
    // The list and its close buttons stay active until the fade has ended; switching them off
    // sooner would cut it short.
    fade->OnComplete([self] {
      ArkLobbyPanel* panel = self.Get();
      if (panel == nullptr) return;
      for (const auto* ref : {&panel->_unitListScrollDownButton, &panel->_unitListScrollDownButton2})
        if (engine::Button* b = ref->Get()) b->gameObject()->SetActive(false);
      if (engine::GameObject* list = panel->_unitListBox.Get()) list->SetActive(false);
      panel->SetSlotEditOverlayActive(true);
    });
    join(fade);
  }
  for (const auto* ref : {&_attackBoxCanvasGroup, &_buttonBoxCanvasGroup})
    if (engine::CanvasGroup* g = ref->Get()) join(engine::Tweens::Fade(g, 1.0f, _scrollUpTime * 0.5f));
  if (engine::RectTransform* slots = _slotBox.Get())
    join(engine::Tweens::AnchorPos(slots, {slots->anchoredPosition().x, _slotBoxDefaultYPosition}, _scrollUpTime)
             ->SetEase(engine::Ease::OutCubic)
             .shared_from_this());
  if (engine::CanvasGroup* g = _arkCloseUpCanvasGroup.Get()) {
    auto fade = engine::Tweens::Fade(g, 0.0f, _arkfadeTime);
    fade->OnComplete([self] {
      if (ArkLobbyPanel* panel = self.Get())
        if (engine::CanvasGroup* closeUp = panel->_arkCloseUpCanvasGroup.Get()) closeUp->gameObject()->SetActive(false);
    });
    join(fade);
  }
  if (engine::Image* picture = ArkPicture()) join(engine::Tweens::Fade(picture, 1.0f, _arkfadeTime));
  sequence->SetEase(engine::Ease::OutSine);
  if (engine::Image* background = _backgroundImage.Get())
    join(OutSine(engine::Tweens::Scale(background->transform(), 1.0f, _arkScaleUpTime)));
  if (engine::RectTransform* closeUp = _arkCloseUpRectTransform.Get()) {
    // The close-up shrinks to 0.65 and drops by 265 with the preset values, which is where the
    // next opening starts from.
    join(OutSine(engine::Tweens::Scale(closeUp->transform(), _arkCloseUpImageWideScale, _arkScaleUpTime)));
    join(OutSine(engine::Tweens::AnchorPos(
        closeUp, {closeUp->anchoredPosition().x, _arkCloseUpDefaultYPosition - _arkCloseUpMoveYPosition}, _arkScaleUpTime)));
  }
  if (engine::RectTransform* ark = _arkImage.Get()) {
    join(OutSine(engine::Tweens::Scale(ark->transform(), 1.0f, _arkScaleUpTime)));
    join(engine::Tweens::AnchorPos(ark, {ark->anchoredPosition().x, _arkDefaultYPosition}, _arkScaleUpTime));
  }
  // Appended, not joined, so the enemies fade in after everything else. With the preset times the
  // joined part takes 0.3 s and this adds 0.2 s, so the list can't be opened again for about 0.5
  // s.
  if (engine::CanvasGroup* g = _enemyListCanvasGroup.Get()) sequence->Append(engine::Tweens::Fade(g, 1.0f, _boxfadeTime));
  sequence->OnComplete([self] {
    if (ArkLobbyPanel* panel = self.Get()) panel->_isScrollAnimating = false;
  });
  sequence->OnKill([self] {
    if (ArkLobbyPanel* panel = self.Get()) panel->_isScrollAnimating = false;
  });
  engine::Tweens::Link(*sequence, gameObject());
  _scrollUpSequence = sequence;
  SetSlotEditOverlayActive(true);
}

}  // namespace game
