/*
 * Keeps a draft of the four equip slots in _plannedSlots, where -1 marks a free slot, and draws
 * one pooled row for each listed relic. Opened fills the draft from the slots currently equipped,
 * and BuildList then reads it to mark the planned rows. A tap on a row comes back through its
 * callback to OnItemClicked, which edits the draft, that row and the count text. The relic manager
 * receives the draft only in OnEquipClicked, so closing by the other button changes nothing there.
 * The small description popup at the end is independent of the picker.
 */
#include "game/meta/relics/ui/RelicEquipPickerUI.h"

#include <algorithm>

#include "engine/object/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/meta/relics/RelicManager.h"
#include "game/meta/relics/ui/RelicWidgets.h"
#include "game/services/audio/AudioUtils.h"
#include "game/ui/core/ToastManager.h"
#include "game/ui/core/UIManager.h"

namespace game {

// ---------------------------------------------------------------- one row

void RelicEquipPickerItemComponent::Initialize(const RelicData* relic, const RelicSaveData* record, bool planned,
                                               std::function<void(int32_t)> onClick) {
  _relicId = relic != nullptr ? relic->id : -1;
  _onClick = std::move(onClick);
  if (RelicEquippedDescComponent* desc = _desc.Get()) desc->Refresh(relic, record);
  if (engine::Button* button = _selectButton.Get()) {
    // Rows are pooled and initialized again for other relics, so the old listener is cleared
    // first; otherwise one tap would run the handler several times and toggle the relic back.
    button->onClick.Clear();
    button->onClick.Add(this, [this] {
      if (!_onClick) return;
      // The call goes through a local copy, so the function being run stays alive even if it leads
      // to this row's _onClick being replaced or cleared.
      auto callback = _onClick;
      callback(_relicId);
    });
  }
  SetPlanned(planned);
}

// Changes only the look and flag of the row. The plan itself lives in the picker, so callers
// update _plannedSlots as well.
void RelicEquipPickerItemComponent::SetPlanned(bool planned) {
  _planned = planned;
  if (engine::GameObject* dim = _dimImage.Get()) dim->SetActive(planned);
  if (engine::GameObject* check = _checkMark.Get()) check->SetActive(planned);
}

void RelicEquipPickerItemComponent::OnDestroy() {
  _onClick = nullptr;
  if (engine::Button* button = _selectButton.Get()) button->onClick.Clear();
}

// ---------------------------------------------------------------- the picker

void RelicEquipPickerUI::Opened(const UIParams& param) {
  UIBase::Opened(param);
  if (_relicManager == nullptr) _relicManager = FindManagerQuietly<RelicManager>();
  if (_uiManager == nullptr) _uiManager = FindManagerQuietly<UIManager>();
  _onRefreshCallback = nullptr;
  _targetSlotIndex = 0;
  // Both parameters are optional, and any_cast needs the exact type: a value of another type is
  // ignored and the default stays. A slot index out of range is clamped, so 7 becomes 3 and -2
  // becomes 0.
  if (!param.empty())
    if (const auto* callback = std::any_cast<std::function<void()>>(&param[0])) _onRefreshCallback = *callback;
  if (param.size() > 1)
    if (const auto* slot = std::any_cast<int32_t>(&param[1])) _targetSlotIndex = std::clamp(*slot, 0, MAX_EQUIP_SLOTS - 1);
  if (engine::Button* b = _closeButton.Get()) {
    b->onClick.RemoveAll(this);
    b->onClick.Add(this, &RelicEquipPickerUI::OnCloseClicked);
  }
  if (engine::Button* b = _equipButton.Get()) {
    b->onClick.RemoveAll(this);
    b->onClick.Add(this, &RelicEquipPickerUI::OnEquipClicked);
  }
  // The plan must be complete before BuildList, which reads it to set the check marks, and before
  // the count is shown.
  ResetPlan();
  if (_relicManager != nullptr) {
    const RelicManager::EquippedSlots slots = _relicManager->GetEquippedRelics();
    // Slot positions are kept, so a relic in slot 2 is planned in slot 2. Empty slots and records
    // that are not owned stay -1.
    for (size_t i = 0; i < std::min<size_t>(MAX_EQUIP_SLOTS, slots.size()); ++i)
      if (slots[i] && slots[i]->isOwned) _plannedSlots[i] = slots[i]->relicId;
  }
  BuildList();
  RefreshCountText();
}

void RelicEquipPickerUI::Closed(const UIParams& param) {
  if (engine::Button* b = _closeButton.Get()) b->onClick.RemoveAll(this);
  if (engine::Button* b = _equipButton.Get()) b->onClick.RemoveAll(this);
  // Rows are hidden, not destroyed; the pool keeps them for the next opening.
  for (const auto& ref : _pool)
    if (RelicEquipPickerItemComponent* item = ref.Get()) item->gameObject()->SetActive(false);
  _activeItems.clear();
  ResetPlan();
  _onRefreshCallback = nullptr;
  UIBase::Closed(param);
}

// Hides every pooled row, then hands rows out again in sorted order. An inactive row counts as
// free, which is why all of them must be hidden before the loop starts.
void RelicEquipPickerUI::BuildList() {
  for (const auto& ref : _pool)
    if (RelicEquipPickerItemComponent* item = ref.Get()) item->gameObject()->SetActive(false);
  _activeItems.clear();
  if (_relicManager != nullptr) {
    struct Entry {
      RelicData relic;
      std::shared_ptr<RelicSaveData> record;
      bool Equipped() const { return record && record->isEquipped; }
    };
    std::vector<Entry> entries;
    for (const RelicData& relic : _relicManager->GetAllRelicData()) entries.push_back({relic, _relicManager->GetSaveData(relic.id)});
    // Each key decides only when the ones before it are equal, so an equipped relic of a lower
    // grade still comes before an unequipped one of a higher grade. A missing record counts as
    // rank 0 and level 0. The id comes last to give ties a fixed order, since std::sort is not
    // stable.
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
      if (a.Equipped() != b.Equipped()) return a.Equipped();
      if (a.relic.grade != b.relic.grade) return a.relic.grade > b.relic.grade;
      const int32_t ra = a.record ? a.record->currentRank : 0, rb = b.record ? b.record->currentRank : 0;
      if (ra != rb) return ra > rb;
      const int32_t la = a.record ? a.record->enhanceLevel : 0, lb = b.record ? b.record->enhanceLevel : 0;
      if (la != lb) return la > lb;
      return a.relic.id < b.relic.id;
    });
    for (const Entry& entry : entries) {
      if (static_cast<int32_t>(entry.relic.grade) <= 0 || !entry.record || !entry.record->isOwned) continue;
      RelicEquipPickerItemComponent* item = nullptr;
      for (const auto& ref : _pool)
        if (RelicEquipPickerItemComponent* pooled = ref.Get(); pooled != nullptr && !pooled->gameObject()->activeSelf()) {
          item = pooled;
          break;
        }
      if (item == nullptr) {
        engine::RectTransform* container = _listContainer.Get();
        // Without a container or template no further row can be made, so the list ends with the
        // rows placed so far.
        if (container == nullptr || !_itemTemplate) break;
        item = engine::Object::Instantiate<RelicEquipPickerItemComponent>(*_itemTemplate, container);
        if (item == nullptr) break;
        _pool.emplace_back(item);
      }
      const bool planned = std::find(_plannedSlots.begin(), _plannedSlots.end(), entry.relic.id) != _plannedSlots.end();
      // The relic pointer refers to the local entries vector and is valid only until this function
      // returns; the click handler therefore works with the id alone.
      item->Initialize(&entry.relic, entry.record.get(), planned, [this](int32_t id) { OnItemClicked(id); });
      // Activating the row also marks it as taken; left inactive, it would be picked again for the
      // next entry.
      item->gameObject()->SetActive(true);
      _activeItems.emplace_back(entry.relic.id, item);
    }
  }
  if (engine::GameObject* empty = _noRelicForEquip.Get()) empty->SetActive(_activeItems.empty());
}

RelicEquipPickerItemComponent* RelicEquipPickerUI::FindItem(int32_t relicId) const {
  for (const auto& [id, ref] : _activeItems)
    if (id == relicId) return ref.Get();
  return nullptr;
}

void RelicEquipPickerUI::OnItemClicked(int32_t relicId) {
  // A tap on a planned relic frees its slot and ends here. The other picks keep their positions;
  // nothing moves up to fill the gap.
  if (auto it = std::find(_plannedSlots.begin(), _plannedSlots.end(), relicId); it != _plannedSlots.end()) {
    *it = -1;
    if (RelicEquipPickerItemComponent* item = FindItem(relicId)) item->SetPlanned(false);
    RefreshCountText();
    return;
  }
  const RelicData* relic = _relicManager != nullptr ? _relicManager->GetRelicData(relicId) : nullptr;
  // The unit check runs before the search for a slot, so its toast appears even when the plan is
  // full. To swap two relics of the same unit, the planned one has to be tapped off first.
  if (relic != nullptr)
    for (int32_t planned : _plannedSlots) {
      if (planned < 0) continue;
      const RelicData* other = _relicManager->GetRelicData(planned);
      if (other != nullptr && other->unitType == relic->unitType) {
        ToastManager::ShowToast(LocalizationManager::GetLocalizedText(SAME_UNIT_KEY), 0.1f, ToastType::Default);
        return;
      }
    }
  // With target slot 2 and a plan of {11, -1, -1, -1}, the next pick goes to slot 2 and the one
  // after it to slot 1, the first free one.
  int32_t slot = -1;
  if (_plannedSlots[static_cast<size_t>(_targetSlotIndex)] == -1) {
    slot = _targetSlotIndex;
  } else {
    for (int32_t i = 0; i < MAX_EQUIP_SLOTS; ++i)
      if (_plannedSlots[static_cast<size_t>(i)] == -1) {
        slot = i;
        break;
      }
  }
  // All four slots are taken, so the tap is ignored without a message.
  if (slot < 0) return;
  _plannedSlots[static_cast<size_t>(slot)] = relicId;
  if (RelicEquipPickerItemComponent* item = FindItem(relicId)) item->SetPlanned(true);
  RefreshCountText();
}

void RelicEquipPickerUI::RefreshCountText() {
  engine::Text* text = _equippedCountText.Get();
  if (text == nullptr) return;
  const auto count = static_cast<int32_t>(std::count_if(_plannedSlots.begin(), _plannedSlots.end(), [](int32_t id) { return id != -1; }));
  text->SetText(LocalizationManager::GetLocalizedTextFormat(EQUIP_COUNT_FORMAT_KEY, count, MAX_EQUIP_SLOTS));
}

void RelicEquipPickerUI::OnEquipClicked() {
  // The plan is applied before the callback, so a refresh sees the new slots, and both come before
  // Hide because Closed resets the plan and drops the callback.
  if (_relicManager != nullptr) _relicManager->ApplyEquipPlan(std::vector<int32_t>(_plannedSlots.begin(), _plannedSlots.end()));
  if (_onRefreshCallback) {
    // A copy is called because Closed clears _onRefreshCallback, which would otherwise destroy the
    // function while it runs if the callback closes the picker.
    auto callback = _onRefreshCallback;
    callback();
  }
  if (_uiManager != nullptr) _uiManager->Hide(this);
}

void RelicEquipPickerUI::OnCloseClicked() {
  if (_uiManager != nullptr) _uiManager->Hide(this);
}

// ---------------------------------------------------------------- the description popup

void RelicDescriptionPopup::OnCreate() {
  UIBase::OnCreate();
  uiPosition = eUIPosition::Popup;
  if (engine::Button* b = _closeButton.Get()) b->onClick.Add(this, &RelicDescriptionPopup::OnClose);
  if (engine::Button* b = _backgroundButton.Get()) b->onClick.Add(this, &RelicDescriptionPopup::OnClose);
}

void RelicDescriptionPopup::OnDestroy() {
  if (engine::Button* b = _closeButton.Get()) b->onClick.RemoveAll(this);
  if (engine::Button* b = _backgroundButton.Get()) b->onClick.RemoveAll(this);
}

void RelicDescriptionPopup::OnClose() {
  AudioUtils::PlayButtonClick();
  if (auto* ui = FindManagerQuietly<UIManager>()) ui->Hide(this);
}

}  // namespace game
