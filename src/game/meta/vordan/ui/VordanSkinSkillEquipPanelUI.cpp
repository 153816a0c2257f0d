/*
 * Lets the player put unlocked skins' skills into slots and take them out again. UpdateUI reads
 * the unlocked rows from the manager, matches the item list to them and redraws slots and items;
 * Opened runs it through ShowPanel. A tap on an item or slot starts a coroutine that asks the
 * manager for the change and then redraws, and the manager's events lead to the same redraw.
 * Closing runs the other way round: HidePanel scales the body down first, and the UI manager hides
 * the screen when that tween completes.
 */
#include "game/meta/vordan/ui/VordanSkinSkillEquipPanelUI.h"

#include <algorithm>
#include <string>

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Selectable.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/meta/skins/ui/SkinScreenShared.h"
#include "game/meta/vordan/VordanSkinManager.h"
#include "game/ui/core/UIManager.h"

namespace game {

void VordanSkinSkillEquipPanelUI::OnCreate() {
  UIBase::OnCreate();
  // The body starts switched off, so nothing shows before ShowPanel plays its opening.
  if (engine::GameObject* panel = _panelContainer.Get()) panel->SetActive(false);
}

void VordanSkinSkillEquipPanelUI::Start() { Initialize(); }

void VordanSkinSkillEquipPanelUI::Initialize() {
  _vordanSkinManager = FindManagerQuietly<VordanSkinManager>();
  _uiManager = FindManagerQuietly<UIManager>();
  // Each slot is given its position in _skillSlots as its index, and that number comes back in
  // OnSkillSlotClicked as the manager's slot index. The order of the list therefore has to match
  // the manager's slots.
  for (size_t i = 0; i < _skillSlots.size(); ++i)
    if (VordanSkinSkillSlotUI* slot = _skillSlots[i].Get())
      slot->Initialize(static_cast<int32_t>(i), [this](int32_t index) { OnSkillSlotClicked(index); });
  for (engine::Button* button : {_closeButton.Get(), _closeButton2.Get()})
    if (button != nullptr) {
      // Removing this panel's handlers first keeps one handler per button when Initialize runs
      // again; a second one would start the closing twice.
      button->onClick.RemoveAll(this);
      button->onClick.Add(this, [this] { HidePanel(); });
    }
  // The old subscriptions go before new ones are made, for the same reason.
  _subscriptions.clear();
  if (_vordanSkinManager != nullptr) {
    _subscriptions.push_back(_vordanSkinManager->OnSkillEquipped.Subscribe([this](int32_t, int32_t) { RefreshSlotsAndItems(); }));
    _subscriptions.push_back(_vordanSkinManager->OnSkillUnequipped.Subscribe([this](int32_t) { RefreshSlotsAndItems(); }));
    _subscriptions.push_back(
        _vordanSkinManager->OnSkinRankUp.Subscribe([this](int32_t id, int32_t rank) { OnSkinRankUp(id, rank); }));
  }
  UpdateUI();
}

void VordanSkinSkillEquipPanelUI::OnDestroy() {
  // The handlers capture this, so they must be gone before the panel is.
  _subscriptions.clear();
  if (_panelTween) _panelTween->Kill();
  for (engine::Button* button : {_closeButton.Get(), _closeButton2.Get()})
    if (button != nullptr) button->onClick.RemoveAll(this);
}

// The body shows whenever the screen does (the screen itself hides it when it is created).
void VordanSkinSkillEquipPanelUI::Opened(const UIParams& param) {
  UIBase::Opened(param);
  ShowPanel();
}

void VordanSkinSkillEquipPanelUI::HideDirect() {
  if (engine::GameObject* panel = _panelContainer.Get()) panel->SetActive(false);
}

void VordanSkinSkillEquipPanelUI::ShowPanel() {
  // Looks the manager up here too, in case the panel is opened before Start has run Initialize.
  if (_vordanSkinManager == nullptr) _vordanSkinManager = FindManagerQuietly<VordanSkinManager>();
  UpdateUI();
  if (engine::GameObject* panel = _panelContainer.Get()) SkinScreenShared::PlayOpen(panel->transform(), this, _panelTween);
}

void VordanSkinSkillEquipPanelUI::HidePanel() {
  // _uiManager is still null if Initialize has not run, hence the lookup.
  UIManager* ui = _uiManager != nullptr ? _uiManager : FindManagerQuietly<UIManager>();
  engine::GameObject* panel = _panelContainer.Get();
  // With no body there is nothing to animate, and the screen hides at once.
  if (panel == nullptr) {
    if (ui != nullptr) ui->Hide<VordanSkinSkillEquipPanelUI>();
    return;
  }
  // An opening tween still running would fight the closing one over the same scale.
  if (_panelTween) _panelTween->Kill();
  _panelTween = engine::Tweens::Scale(panel->transform(), engine::Vector2{0.0f, 0.0f}, SkinScreenShared::CLOSE_DURATION);
  // Unscaled time lets the closing finish even while game time is stopped; otherwise OnComplete,
  // and with it the hiding, would not come.
  _panelTween->SetEase(engine::Ease::InBack).SetUpdate(engine::TweenTime::Unscaled);
  _panelTween->OnComplete([this] {
    if (UIManager* manager = _uiManager != nullptr ? _uiManager : FindManagerQuietly<UIManager>())
      manager->Hide<VordanSkinSkillEquipPanelUI>();
    else
      HideDirect();
  });
  engine::Tweens::Link(*_panelTween, this);
}

void VordanSkinSkillEquipPanelUI::UpdateUI() {
  RefreshSkillData();
  UpdateSkillList();
  RefreshSlotsAndItems();
}

void VordanSkinSkillEquipPanelUI::RefreshSkillData() {
  _unlockedSkillSkins.clear();
  if (_vordanSkinManager == nullptr) return;
  // A skin whose data row is not found is left out, so the list can be shorter than the owned
  // skins.
  for (const UnlockedVordanSkinData& owned : _vordanSkinManager->GetUnlockedSkins())
    if (VordanSkinRow row = _vordanSkinManager->GetSkinData(owned.skinId)) _unlockedSkillSkins.push_back(std::move(row));
}

void VordanSkinSkillEquipPanelUI::UpdateSkillList() {
  engine::Transform* container = _skillListContainer.Get();
  if (container == nullptr || !_skillItemTemplate) return;
  // Dropping dead references first makes the count below honest and lets the equal-size branch use
  // each item without a null check.
  std::erase_if(_skillItemUIs, [](const auto& ref) { return ref.Get() == nullptr; });
  // Equal counts are enough to reuse the items, because every one is given its row, click handler
  // and name anew.
  if (_skillItemUIs.size() == _unlockedSkillSkins.size()) {
    // Same skins: each item takes its (possibly ranked-up) row again.
    for (size_t i = 0; i < _skillItemUIs.size(); ++i) {
      VordanSkinSkillItemUI* item = _skillItemUIs[i].Get();
      item->Initialize(_unlockedSkillSkins[i], [this](const VordanSkinSkillItemUI::Row& row) { OnSkillItemClicked(row); });
      item->gameObject()->SetName(ITEM_NAME_PREFIX + std::to_string(_unlockedSkillSkins[i]->id));
    }
    return;
  }
  // The old items are destroyed at once, so they do not share the container with the new ones.
  for (const auto& ref : _skillItemUIs)
    if (VordanSkinSkillItemUI* item = ref.Get()) engine::Object::DestroyImmediate(item->gameObject());
  _skillItemUIs.clear();
  for (const VordanSkinSkillItemUI::Row& row : _unlockedSkillSkins) {
    engine::GameObject* object = engine::Object::Instantiate(*_skillItemTemplate, container);
    auto* item = object != nullptr ? object->GetComponent<VordanSkinSkillItemUI>() : nullptr;
    if (item == nullptr) continue;
    object->SetName(ITEM_NAME_PREFIX + std::to_string(row->id));
    item->Initialize(row, [this](const VordanSkinSkillItemUI::Row& tapped) { OnSkillItemClicked(tapped); });
    _skillItemUIs.emplace_back(item);
  }
}

void VordanSkinSkillEquipPanelUI::RefreshSlotsAndItems() {
  for (const auto& slot : _skillSlots)
    if (VordanSkinSkillSlotUI* widget = slot.Get()) widget->UpdateDisplay();
  for (const auto& ref : _skillItemUIs)
    if (VordanSkinSkillItemUI* item = ref.Get()) item->UpdateDisplay();
}

void VordanSkinSkillEquipPanelUI::OnSkinRankUp(int32_t skinId, int32_t newRank) {
  for (const auto& ref : _skillItemUIs)
    if (VordanSkinSkillItemUI* item = ref.Get(); item != nullptr && item->GetSkinId() == skinId) {
      // The item takes the new rank directly instead of waiting for a fresh list. Slots do not
      // carry the skin id here, so all of them are redrawn.
      item->UpdateSkillLevel(newRank);
      break;
    }
  for (const auto& slot : _skillSlots)
    if (VordanSkinSkillSlotUI* widget = slot.Get()) widget->UpdateDisplay();
}

void VordanSkinSkillEquipPanelUI::OnSkillItemClicked(const VordanSkinSkillItemUI::Row& row) {
  if (row) AutoEquipSkillAsync(row->id).Forget();
}

// A tap works as a toggle: an equipped skill is taken out, any other goes into the first empty
// slot. With slot 0 filled and slot 1 empty it goes into slot 1; with all slots full nothing
// happens.
engine::Task<> VordanSkinSkillEquipPanelUI::AutoEquipSkillAsync(int32_t skinId) {
  VordanSkinManager* skins = _vordanSkinManager;
  if (skins == nullptr) co_return;
  const auto equipped = skins->GetEquippedSkills();
  auto placed = std::find_if(equipped.begin(), equipped.end(), [&](const auto& s) { return s.skinId == skinId; });
  if (placed != equipped.end()) {
    co_await skins->UnequipSkillAsync(placed->slotIndex);
    // The panel may be destroyed while the manager works, so its members are touched after the
    // await only if it is still alive.
    if (engine::IsAlive(this)) RefreshSlotsAndItems();
    co_return;
  }
  for (int32_t slot = 0; slot < VordanSkinManager::SKILL_SLOT_COUNT; ++slot) {
    if (skins->GetEquippedSkill(slot)) continue;
    const bool done = co_await skins->EquipSkillAsync(skinId, slot);
    if (done && engine::IsAlive(this)) RefreshSlotsAndItems();
    // One slot is tried per tap; a refused equip does not move on to the next slot.
    co_return;
  }
}

void VordanSkinSkillEquipPanelUI::OnSkillSlotClicked(int32_t slotIndex) {
  // A tap on an empty slot does nothing.
  if (_vordanSkinManager == nullptr || !_vordanSkinManager->GetEquippedSkill(slotIndex)) return;
  UnequipSlotAsync(slotIndex).Forget();
}

engine::Task<> VordanSkinSkillEquipPanelUI::UnequipSlotAsync(int32_t slotIndex) {
  const bool done = co_await _vordanSkinManager->UnequipSkillAsync(slotIndex);
  if (done && engine::IsAlive(this)) RefreshSlotsAndItems();
}

}  // namespace game
