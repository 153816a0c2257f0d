// The character screen's comparing and equipping: the comparison panel, the equip request, the
// flight of the equipped item to its slot and the reaction to a socketed chip.

#include <stdexcept>

#include "engine/object/GameObject.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/core/resources/ResourceUtility.h"
#include "game/meta/chips/ChipManager.h"
#include "game/meta/chips/ui/ChipDetailPopup.h"
#include "game/meta/chips/ui/ChipInventoryItem.h"
#include "game/ui/core/UIManager.h"
#include "game/meta/equipment/EquipmentManager.h"
#include "game/meta/equipment/ui/EquipmentInfoDisplay.h"
#include "game/meta/equipment/ui/EquipmentInventoryItem.h"
#include "game/meta/equipment/ui/EquipmentPopup.h"
#include "game/meta/presets/ui/LoadoutPopupUI.h"
#include "game/meta/equipment/ui/EquipmentSlot.h"
#include "game/meta/equipment/ui/GridCollapseAnimator.h"
#include "game/progress/tutorial/TutorialManager.h"
#include "game/services/audio/AudioUtils.h"

namespace game {

namespace {

// The child index of the first cell under content whose equipment cell shows the item (the
// same object, or one with its id: the stack it was taken from); -1 when there is none.
int32_t FindSourceCell(engine::Transform* content, const Equipment& item) {
  for (int32_t i = 0; i < content->childCount(); ++i) {
    auto* cell = content->GetChild(i)->gameObject()->GetComponent<EquipmentInventoryItem>();
    if (cell == nullptr || !cell->GetEquipment()) continue;
    const Equipment* shown = cell->GetEquipment().get();
    if (shown == &item || shown->equipmentId == item.equipmentId) return i;
  }
  return -1;
}

engine::Image* FirstImage(engine::GameObject* go) {
  if (auto* own = go->GetComponent<engine::Image>()) return own;
  return go->GetComponentInChildren<engine::Image>(true);
}

}  // namespace

void EquipmentPopup::OnInventoryItemClicked(std::shared_ptr<Equipment> item) {
  if (!item) return;
  if (!_firstEquipmentClickHandled && IsTutorialInBlock2()) {
    _firstEquipmentClickHandled = true;
    PublishTutorialEvent(ETutorialTarget::FirstEquipmentInInventory, nullptr);
  }
  ShowComparisonPanel(std::move(item));
}

void EquipmentPopup::ShowComparisonPanel(std::shared_ptr<Equipment> item) {
  _selectedInventoryEquipment = item;
  if (engine::GameObject* panel = _equipmentComparisonPanel.Get()) panel->SetActive(true);
  if (EquipmentInfoDisplay* equipped = _equippedItemDisplay.Get()) {
    std::shared_ptr<Equipment> current;
    if (auto* manager = FindManagerQuietly<EquipmentManager>(); manager != nullptr && item) {
      auto found = manager->EquippedItems().find(item->equipmentType);
      if (found != manager->EquippedItems().end()) current = found->second;
    }
    equipped->SetEquipment(current);
  }
  if (EquipmentInfoDisplay* selected = _selectedItemDisplay.Get()) {
    engine::Ref<EquipmentPopup> self(this);
    selected->SetEquipment(item, {{LocalizationManager::GetLocalizedText("ui_equip"),
                                   [self](const std::shared_ptr<IActionPayload>& payload) {
                                     if (EquipmentPopup* screen = self.Get()) screen->OnEquipButtonClicked(payload);
                                   }},
                                  {LocalizationManager::GetLocalizedText("dismantle"),
                                   [self](const std::shared_ptr<IActionPayload>& payload) {
                                     if (EquipmentPopup* screen = self.Get())
                                       screen->OnSelectedEquipmentDecompositionButtonClick(payload);
                                   }}});
  }
}

void EquipmentPopup::HideComparisonPanel() {
  _selectedInventoryEquipment.reset();
  if (engine::GameObject* panel = _equipmentComparisonPanel.Get()) panel->SetActive(false);
}

void EquipmentPopup::OnSelectedEquipmentDecompositionButtonClick(const std::shared_ptr<IActionPayload>& payload) {
  auto* equipment = dynamic_cast<EquipmentPayload*>(payload.get());
  if (equipment != nullptr && equipment->Equipment && equipment->Equipment->IsLocked()) return;
  OpenDismantle();
}

void EquipmentPopup::OnEquipButtonClicked(const std::shared_ptr<IActionPayload>& payload) {
  auto* request = dynamic_cast<EquipmentPayload*>(payload.get());
  if (request == nullptr || !request->Equipment) return;
  std::shared_ptr<Equipment> item = request->Equipment;
  auto* manager = FindManagerQuietly<EquipmentManager>();
  if (manager != nullptr) {
    const auto& inventory = manager->Inventory();
    const bool owned = std::any_of(inventory.begin(), inventory.end(), [&](const EquipmentManager::EquipmentPtr& entry) {
      return entry && entry->equipmentId == item->equipmentId;
    });
    if (!owned) {
      HideComparisonPanel();
      return;
    }
  }
  PublishTutorialEvent(ETutorialTarget::EquipmentEquipButton, nullptr);
  _suppressInventoryRefreshDuringEquip = true;
  try {
    if (manager != nullptr) manager->EquipItem(item);
  } catch (...) {
    _suppressInventoryRefreshDuringEquip = false;
    throw;
  }
  _suppressInventoryRefreshDuringEquip = false;
  HideComparisonPanel();
  AudioUtils::PlayButtonClick(1.0f);
}

bool EquipmentPopup::IsLoadoutOpen() const {
  auto* ui = FindManagerQuietly<UIManager>();
  return ui != nullptr && ui->IsOpened<LoadoutPopupUI>() != nullptr;
}

void EquipmentPopup::OnEquipmentEquipped(EquipmentType type, std::shared_ptr<Equipment> item) {
  if (IsLoadoutOpen()) {
    if (_equipSequence) _equipSequence->Kill();
    _equipSequence.reset();
    _isInventoryAnimating = false;
    _pendingInventoryRefresh = false;
    RefreshEquipmentSlots();
    RefreshInventory();
    UpdateHeroPower();
    return;
  }
  PlayEquipmentEquipSequence(type, item);
  if (item && item->rarity >= EquipmentRarity::Epic)
    if (auto* tutorial = FindManagerQuietly<TutorialManager>()) tutorial->TriggerEpicEquipmentRefinementTutorial(type);
}

void EquipmentPopup::FinishEquipRefresh() {
  RefreshEquipmentSlots();
  RefreshInventory();
  UpdateHeroPower();
}

void EquipmentPopup::PlayEquipmentEquipSequence(EquipmentType type, std::shared_ptr<Equipment> item) {
  engine::RectTransform* content = _inventoryContent.Get();
  int32_t sourceIndex = -1;
  engine::GameObject* source = nullptr;
  if (item && _currentTabtype == ECharacterTabType::Equipment && content != nullptr) {
    sourceIndex = FindSourceCell(content, *item);
    if (sourceIndex >= 0) source = content->GetChild(sourceIndex)->gameObject();
  }
  engine::Image* target = nullptr;
  const auto slotIndex = static_cast<size_t>(type);
  if (slotIndex < _equipmentSlots.size())
    if (EquipmentSlot* slot = _equipmentSlots[slotIndex].Get()) target = FirstImage(slot->gameObject());

  struct Pending {
    int32_t parts = 0;
    engine::Ref<engine::GameObject> flight;
  };
  auto pending = std::make_shared<Pending>();
  engine::Ref<EquipmentPopup> self(this);
  auto oneDone = [self, pending] {
    if (--pending->parts > 0) return;
    EquipmentPopup* screen = self.Get();
    if (engine::GameObject* go = pending->flight.Get()) engine::Object::Destroy(go);
    if (screen == nullptr) return;
    screen->_isInventoryAnimating = false;
    screen->_pendingInventoryRefresh = false;
    screen->RefreshInventory();
    screen->RefreshEquipmentSlots();
    screen->UpdateHeroPower();
  };

  bool flightStarted = false;
  if (source != nullptr && target != nullptr && _trailEffect) {
    try {
      _isInventoryAnimating = true;
      engine::GameObject* flight = engine::Object::Instantiate(*_trailEffect, transform());
      if (flight == nullptr) throw std::runtime_error("flight template");
      pending->flight.Reset(flight);
      _equipFlight.Reset(flight);
      auto* group = flight->AddComponent<engine::CanvasGroup>();
      for (engine::ParticleSystem* particles : flight->GetComponentsInChildren<engine::ParticleSystem>(true))
        particles->main.startColor = ResourceUtility::GetRarityColor(item->rarity);
      auto* cell = flight->GetComponentInChildren<EquipmentInventoryItem>(true);
      if (cell != nullptr) cell->Initialize(item, true);
      engine::Canvas* canvas = GetComponentInParent<engine::Canvas>();
      flight->transform()->SetParent(canvas != nullptr ? canvas->transform() : transform(), false);
      flight->transform()->SetPosition(source->transform()->position());
      if (auto* rect = flight->GetComponent<engine::RectTransform>()) rect->SetSizeDelta({100.0f, 100.0f});
      if (_equipSequence) _equipSequence->Kill();
      auto sequence = engine::Tweens::Sequence();
      auto move = engine::Tweens::Move(flight->transform(), target->transform()->position(), _flyDuration);
      move->SetEase(_flyEase);
      sequence->Append(move);
      if (cell != nullptr) {
        auto shrink = engine::Tweens::Scale(cell->transform(), 0.2f, _flyDuration);
        shrink->SetEase(_flyEase);
        sequence->Join(shrink);
      }
      sequence->Join(engine::Tweens::Fade(group, 0.7f, _flyDuration / 2.0f));
      sequence->OnComplete(oneDone);
      engine::Tweens::Link(*sequence, flight);
      _equipSequence = sequence;
      ++pending->parts;
      flightStarted = true;
      sequence->Play();
    } catch (...) {
      if (engine::GameObject* go = pending->flight.Get()) engine::Object::Destroy(go);
      _isInventoryAnimating = false;
      _pendingInventoryRefresh = false;
      FinishEquipRefresh();
      return;
    }
  }
  bool gridStarted = false;
  if (_playInventoryCollapseOnEquip && source != nullptr && content != nullptr)
    if (auto* animator = content->gameObject()->GetComponent<GridCollapseAnimator>(); animator != nullptr && !animator->IsAnimating()) {
      ++pending->parts;
      _isInventoryAnimating = true;
      gridStarted = true;
      animator->PlayShiftRowsAfterAnimation(sourceIndex, source, oneDone);
    }
  if (!flightStarted && !gridStarted) FinishEquipRefresh();
}

void EquipmentPopup::OnChipInventoryItemClicked(ChipInventoryItem* cell) {
  if (cell == nullptr || !cell->GetChip()) return;
  ChipInventoryItem* selected = _selectedInventoryChip.Get();
  const std::shared_ptr<Chip>& chip = cell->GetChip();
  if (chip->IsNew) {
    chip->IsNew = false;
    cell->SetNewIconState(false);
  }
  if (!_firstChipClickHandled && IsTutorialInBlock2()) {
    _firstChipClickHandled = true;
    PublishTutorialEvent(ETutorialTarget::FirstChipInInventory, nullptr);
  }
  auto* ui = FindManagerQuietly<UIManager>();
  if (ui != nullptr)
    if (UIBase* detail = ui->IsOpened<ChipDetailPopup>()) ui->Hide(detail);
  if (selected == cell) {
    cell->SetSelected(false);
    _selectedInventoryChip.Reset();
    return;
  }
  if (ui != nullptr) ui->Show<ChipDetailPopup>({chip});
  cell->SetSelected(true);
  if (selected != nullptr) selected->SetSelected(false);
  _selectedInventoryChip.Reset(cell);
}

void EquipmentPopup::OnChipEquipped(EquipmentType, int32_t, std::shared_ptr<Chip> chip, bool equipped) {
  if (!chip) return;
  UpdateHeroPower();
  auto* chips = FindManagerQuietly<ChipManager>();
  if (chips != nullptr) chips->CheckCompositionAvailableChips();
  if (IsLoadoutOpen()) {
    _isInventoryAnimating = false;
    _pendingInventoryRefresh = false;
    RefreshInventory();
    RefreshEquipmentSlots();
    return;
  }
  if (!equipped) return;
  engine::RectTransform* content = _inventoryContent.Get();
  if (content == nullptr) return;
  int32_t index = -1;
  ChipInventoryItem* cell = nullptr;
  for (int32_t i = 0; i < content->childCount() && cell == nullptr; ++i) {
    auto* candidate = content->GetChild(i)->gameObject()->GetComponent<ChipInventoryItem>();
    if (candidate != nullptr && candidate->GetChip() && candidate->GetChip()->chipEffectDataId == chip->chipEffectDataId) {
      cell = candidate;
      index = i;
    }
  }
  if (cell == nullptr) return;
  cell->SetInactive();
  auto* animator = content->gameObject()->GetComponent<GridCollapseAnimator>();
  if (animator == nullptr || animator->IsAnimating()) return;
  _isInventoryAnimating = true;
  engine::Ref<EquipmentPopup> self(this);
  animator->PlayShiftRowsAfterAnimation(index, cell->gameObject(), [self] {
    EquipmentPopup* screen = self.Get();
    if (screen == nullptr) return;
    screen->_isInventoryAnimating = false;
    screen->_pendingInventoryRefresh = false;
    screen->RefreshInventory();
    screen->RefreshEquipmentSlots();
  });
}

}  // namespace game
