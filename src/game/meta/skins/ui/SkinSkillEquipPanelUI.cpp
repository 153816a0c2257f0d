/*
 * Runs a skill equip panel between the family's ISkinSource and its slot and item widgets.
 * Initialize binds slots, close buttons and source events once; each opening then reads the
 * unlocked rows, fits the item list to them and redraws. Taps start coroutines that ask the source
 * to equip or unequip, and the widgets are redrawn from what the source then reports, so the panel
 * keeps no equip state of its own.
 */
#include "game/meta/skins/ui/SkinSkillEquipPanelUI.h"

#include <algorithm>
#include <string>
#include <typeinfo>

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Selectable.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/meta/skins/ui/SkinScreenShared.h"
#include "game/ui/core/UIManager.h"

namespace game {

void SkinSkillEquipPanelUI::OnCreate() {
  UIBase::OnCreate();
  // The body starts hidden and is shown by ShowPanel.
  if (engine::GameObject* panel = _panelContainer.Get()) panel->SetActive(false);
}

void SkinSkillEquipPanelUI::Start() { Initialize(); }

void SkinSkillEquipPanelUI::Initialize() {
  // Both Start and Opened call this, in either order. Without the flag the close buttons and the
  // source would get their handlers twice.
  if (_isInitialized) return;
  _isInitialized = true;
  _source = Source();
  _uiManager = FindManagerQuietly<UIManager>();
  for (size_t i = 0; i < _skillSlots.size(); ++i)
    if (SkinSkillSlotUI* slot = _skillSlots[i].Get())
      slot->Initialize(static_cast<int32_t>(i), [this](int32_t index) { OnSkillSlotClicked(index); });
  for (engine::Button* button : {_closeButton.Get(), _closeButton2.Get()})
    if (button != nullptr) button->onClick.Add(this, [this] { HidePanel(); });
  if (_source != nullptr) {
    SkinSourceHandlers handlers;
    handlers.skillEquipped = [this](int32_t, int32_t) { Refresh(); };
    handlers.skillUnequipped = [this](int32_t) { Refresh(); };
    handlers.rankUp = [this](int32_t id, int32_t rank) { OnSkinRankUp(id, rank); };
    _source->Subscribe(handlers, _subscriptions);
  }
  UpdateUI();
}

void SkinSkillEquipPanelUI::OnDestroy() {
  // The handlers capture this, so the subscriptions go first, before the tween and the buttons are
  // let go.
  _subscriptions.clear();
  if (_panelTween) _panelTween->Kill();
  for (engine::Button* button : {_closeButton.Get(), _closeButton2.Get()})
    if (button != nullptr) button->onClick.RemoveAll(this);
}

// The body shows whenever the screen does (the screen itself hides it when it is created).
void SkinSkillEquipPanelUI::Opened(const UIParams& param) {
  UIBase::Opened(param);
  Initialize();
  ShowPanel();
}

void SkinSkillEquipPanelUI::HideDirect() {
  if (engine::GameObject* panel = _panelContainer.Get()) panel->SetActive(false);
}

void SkinSkillEquipPanelUI::ShowPanel() {
  // Covers a source that was not there yet when Initialize asked for it.
  if (_source == nullptr) _source = Source();
  UpdateUI();
  // Runs after the items exist and before the body shows, so an override can work on the finished
  // list.
  OnListShown();
  engine::GameObject* panel = _panelContainer.Get();
  if (panel == nullptr) return;
  if (AnimatesBody()) SkinScreenShared::PlayOpen(panel->transform(), this, _panelTween);
  else panel->SetActive(true);
}

void SkinSkillEquipPanelUI::HideScreen() {
  // typeid of the dereferenced this names the concrete family panel, not this base class, so the
  // manager is asked for the right screen.
  if (UIManager* ui = _uiManager != nullptr ? _uiManager : FindManagerQuietly<UIManager>()) ui->Hide(typeid(*this));
  else HideDirect();
}

void SkinSkillEquipPanelUI::HidePanel() {
  engine::GameObject* panel = _panelContainer.Get();
  if (panel == nullptr || !AnimatesBody()) {
    HideScreen();
    return;
  }
  // A tween still held, such as the opening one on a quick close, is stopped before the field
  // takes the closing one.
  if (_panelTween) _panelTween->Kill();
  _panelTween = engine::Tweens::Scale(panel->transform(), engine::Vector2{0.0f, 0.0f}, SkinScreenShared::CLOSE_DURATION);
  // Unscaled time lets the body close while the game's time scale is zero.
  _panelTween->SetEase(engine::Ease::InBack).SetUpdate(engine::TweenTime::Unscaled);
  // The screen hides only once the body has shrunk; hiding it at once would cut the animation off.
  _panelTween->OnComplete([this] { HideScreen(); });
  engine::Tweens::Link(*_panelTween, this);
}

void SkinSkillEquipPanelUI::UpdateUI() {
  // The order matters: the list is built from the rows just read, and the redraw reaches the items
  // just built.
  RefreshSkillData();
  UpdateSkillList();
  Refresh();
}

void SkinSkillEquipPanelUI::RefreshSkillData() {
  _unlockedSkillSkins.clear();
  if (_source != nullptr) _unlockedSkillSkins = _source->UnlockedRows();
}

void SkinSkillEquipPanelUI::UpdateSkillList() {
  engine::Transform* container = _skillListContainer.Get();
  if (container == nullptr || !_skillItemTemplate) return;
  // Dropping dead references first makes the count below that of living items, and lets the reuse
  // loop use each item without a null check.
  std::erase_if(_skillItemUIs, [](const auto& ref) { return ref.Get() == nullptr; });
  auto onTap = [this](const SkinSourceRow& row) { OnSkillItemClicked(row); };
  // Only the counts are compared. With 4 items and 4 rows, item 0 takes row 0 and so on, and is
  // renamed after it, so a changed order needs no rebuild; going from 4 rows to 5 does.
  if (_skillItemUIs.size() == _unlockedSkillSkins.size()) {
    // Same skins: each item takes its (possibly ranked-up) row again.
    for (size_t i = 0; i < _skillItemUIs.size(); ++i) {
      SkinSkillItemUI* item = _skillItemUIs[i].Get();
      item->Initialize(_unlockedSkillSkins[i], onTap);
      item->gameObject()->SetName(ITEM_NAME_PREFIX + std::to_string(_unlockedSkillSkins[i].id));
    }
    return;
  }
  for (const auto& ref : _skillItemUIs)
    if (SkinSkillItemUI* item = ref.Get()) engine::Object::DestroyImmediate(item->gameObject());
  _skillItemUIs.clear();
  for (const SkinSourceRow& row : _unlockedSkillSkins) {
    engine::GameObject* object = engine::Object::Instantiate(*_skillItemTemplate, container);
    auto* item = object != nullptr ? object->GetComponent<SkinSkillItemUI>() : nullptr;
    if (item == nullptr) continue;
    object->SetName(ITEM_NAME_PREFIX + std::to_string(row.id));
    item->Initialize(row, onTap);
    _skillItemUIs.emplace_back(item);
  }
}

void SkinSkillEquipPanelUI::RefreshSlots() {
  for (const auto& slot : _skillSlots)
    if (SkinSkillSlotUI* widget = slot.Get()) widget->UpdateDisplay();
}

void SkinSkillEquipPanelUI::Refresh() {
  RefreshSlots();
  for (const auto& ref : _skillItemUIs)
    if (SkinSkillItemUI* item = ref.Get()) item->UpdateDisplay();
}

void SkinSkillEquipPanelUI::OnSkinRankUp(int32_t skinId, int32_t newRank) {
  for (const auto& ref : _skillItemUIs)
    if (SkinSkillItemUI* item = ref.Get(); item != nullptr && item->GetSkinId() == skinId) {
      item->UpdateSkillLevel(newRank);
      break;
    }
  // Slots read their row from the source again when they draw, so they need no rank passed to
  // them.
  RefreshSlots();
}

void SkinSkillEquipPanelUI::OnSkillItemClicked(const SkinSourceRow& row) {
  if (row) AutoEquipSkillAsync(row.id).Forget();
}

// With slot 0 taken and slots 1 and 2 free this gives 1; with all of them taken, or no source, it
// gives -1.
int32_t SkinSkillEquipPanelUI::FirstEmptySlot() const {
  if (_source == nullptr) return -1;
  for (int32_t slot = 0; slot < ISkinSource::SKILL_SLOT_COUNT; ++slot)
    if (SkinSkillSlotUI::SkillsInSlot(*_source, slot).empty()) return slot;
  return -1;
}

int32_t SkinSkillEquipPanelUI::ChooseSlot(const SkinSourceRow&) { return FirstEmptySlot(); }

engine::Task<> SkinSkillEquipPanelUI::AutoEquipSkillAsync(int32_t skinId) {
  ISkinSource* skins = _source;
  if (skins == nullptr) co_return;
  // The panel can be destroyed while a request is awaited. The reference is taken before the first
  // wait and tested after it, before any member is touched.
  engine::Ref<SkinSkillEquipPanelUI> self(this);
  const std::vector<SkinSkillPlacement> equipped = skins->EquippedSkills();
  const auto placed = std::find_if(equipped.begin(), equipped.end(), [skinId](const SkinSkillPlacement& e) { return e.rowId == skinId; });
  // An equipped skin is taken out instead, so the same tap works both ways. The iterator stays
  // valid across the wait because the list is a local copy in the coroutine.
  if (placed != equipped.end()) {
    co_await skins->UnequipSkillAsync(placed->slotIndex, placed->subIndex);
    if (self.Get() != nullptr) Refresh();
    co_return;
  }
  // The row is read again by id, so the slot is chosen from the source's present data and not from
  // the copy the item was drawn with.
  const SkinSourceRow row = skins->CurrentRow(skinId);
  if (!row) co_return;
  const int32_t target = ChooseSlot(row);
  // No slot fits, so no request is sent.
  if (target < 0) co_return;
  const bool changed = co_await skins->EquipSkillAsync(skinId, target);
  if (changed && self.Get() != nullptr) Refresh();
}

void SkinSkillEquipPanelUI::OnSkillSlotClicked(int32_t slotIndex) {
  if (_source == nullptr) return;
  const std::vector<SkinSkillPlacement> inSlot = SkinSkillSlotUI::SkillsInSlot(*_source, slotIndex);
  if (inSlot.empty()) return;
  // With skills at places 0, 1 and 2 the one at 2 goes first, so repeated taps empty the slot from
  // the top down.
  const SkinSkillPlacement* highest = &inSlot.front();
  for (const SkinSkillPlacement& entry : inSlot)
    if (entry.subIndex > highest->subIndex) highest = &entry;
  UnequipFromSlotAsync(slotIndex, highest->subIndex).Forget();
}

engine::Task<> SkinSkillEquipPanelUI::UnequipFromSlotAsync(int32_t slotIndex, int32_t subIndex) {
  engine::Ref<SkinSkillEquipPanelUI> self(this);
  // _source is not tested here; OnSkillSlotClicked has done so before starting this.
  const bool changed = co_await _source->UnequipSkillAsync(slotIndex, subIndex);
  if (changed && self.Get() != nullptr) Refresh();
}

}  // namespace game
