/*
 * Keeps one slot's picture in step with three sources: the item passed to SetEquipment, the
 * upgrade row looked up for its level, and the chip state ChipManager holds for the slot's type.
 * Initialize has to run first, since it sets the type the later lookups use and subscribes to chip
 * changes. Managers are looked up at the point of use and may be absent, in which case the step is
 * skipped or falls back. Chip changes arrive through OnChipEquipped, which can redraw the markers
 * at once or start a flight whose landing redraws them.
 */
#include "game/meta/equipment/ui/EquipmentSlot.h"

#include <map>
#include <stdexcept>

#include "engine/object/GameObject.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/util/Format.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/util/RLog.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/core/resources/ResourceUtility.h"
#include "game/meta/chips/ChipManager.h"
#include "game/meta/chips/ui/ChipInventoryItem.h"
#include "game/meta/chips/ui/ChipSlotWidgets.h"
#include "game/meta/equipment/EquipmentManager.h"
#include "game/meta/equipment/ui/EquipmentDetailPopup.h"
#include "game/meta/equipment/ui/EquipmentPopup.h"
#include "game/meta/presets/ui/LoadoutPopupUI.h"
#include "game/social/rankings/RankingEquipmentDetailPopup.h"
#include "game/ui/core/UIManager.h"

namespace game {

namespace {

engine::Color ChipRarityColor(EChipRarityType rarity) {
  switch (rarity) {
    case EChipRarityType::Common: return {0.8f, 0.8f, 0.8f, 1.0f};
    case EChipRarityType::Uncommon: return {0.2f, 0.8f, 0.2f, 1.0f};
    case EChipRarityType::Rare: return {0.2f, 0.2f, 0.8f, 1.0f};
    case EChipRarityType::Epic: return {0.8f, 0.2f, 0.8f, 1.0f};
    case EChipRarityType::Legendary: return {1.0f, 1.0f, 0.2f, 1.0f};
    case EChipRarityType::Mythic: return {0.9f, 0.7f, 0.2f, 1.0f};
    case EChipRarityType::Transcend: return {0.9f, 0.1f, 0.1f, 1.0f};
  }
  // Reached only when the value matches no named rarity, for example a raw number cast to the
  // enum.
  return engine::Color::White();
}

}  // namespace

// Can be run again to give the slot another type: the old subscription is dropped before a new one
// is made. It also clears read-only mode, so SetReadOnly has to come after it.
void EquipmentSlot::Initialize(EquipmentType type) {
  _equipmentType = type;
  _isReadOnly = false;
  _chipEquippedSubscription.Reset();
  // The callback holds a bare pointer to this slot, so the subscription must end before the slot
  // does; OnDestroy resets it.
  if (auto* chips = FindManagerQuietly<ChipManager>())
    _chipEquippedSubscription = chips->OnChipEquipped.Subscribe(
        [this](EquipmentType t, int32_t index, std::shared_ptr<Chip> chip, bool on) { OnChipEquipped(t, index, std::move(chip), on); });
  SetEmpty();
  UpdateChipSlots();
}

// Drops the item only. Chips belong to the slot's type, not to the item, so the markers are read
// again and can still show equipped chips.
void EquipmentSlot::SetEmpty() {
  _currentEquipment.reset();
  if (engine::Text* tier = _tierText.Get()) tier->SetText("");
  if (engine::Text* attack = _enhancementLevelText.Get()) attack->gameObject()->SetActive(false);
  if (engine::Image* icon = _equipmentIcon.Get()) {
    icon->SetSprite(_emptySlotSprite);
    icon->SetColor(_emptySlotColor);
  }
  if (engine::Image* frame = _rarityBackground.Get()) frame->gameObject()->SetActive(false);
  UpdateChipSlots();
}

void EquipmentSlot::SetEquipment(std::shared_ptr<Equipment> equipment, int32_t enhancementLevel) {
  if (!equipment) {
    SetEmpty();
    return;
  }
  _currentEquipment = std::move(equipment);
  // Taken from the member because the parameter has been moved from and is now null.
  const Equipment& item = *_currentEquipment;
  if (engine::Text* tier = _tierText.Get())
    tier->SetText(LocalizationManager::GetLocalizedTextFormat("equipment_tier", static_cast<int32_t>(item.tier)));
  if (engine::Text* attack = _enhancementLevelText.Get()) {
    // The bonus stays 0 when the manager or the level's row is missing. With attackPower 120 and a
    // row whose attackValue is 30, the text shows the sum, 150, and not the two parts.
    float bonus = 0.0f;
    if (auto* manager = FindManagerQuietly<EquipmentManager>())
      if (const EquipmentUpgradeData* row = manager->GetEquipmentUpgradeData(enhancementLevel))
        bonus = static_cast<float>(row->attackValue);
    attack->SetText(LocalizationManager::GetLocalizedText("ui_attack") + engine::Format(" + {0}", item.attackPower + bonus));
    attack->gameObject()->SetActive(true);
  }
  if (engine::Image* icon = _equipmentIcon.Get())
    if (auto sprite = ResourceUtility::LoadSprite(item.iconPath)) {
      icon->SetSprite(std::move(sprite));
      icon->SetColor(engine::Color::White());
    }
  if (engine::Image* frame = _rarityBackground.Get())
    if (auto sprite = ResourceUtility::LoadSprite(item.rarityFramePath)) {
      frame->SetSprite(std::move(sprite));
      frame->gameObject()->SetActive(true);
    }
  UpdateChipSlots();
}

void EquipmentSlot::UpdateChipSlots() {
  auto* chips = FindManagerQuietly<ChipManager>();
  if (_chipSlotIndicators.empty() || chips == nullptr) return;
  // A marker's position in the list is its chip slot index. The lock is tested first, so a locked
  // slot never shows a chip. With a chip in slot 0, slot 1 unlocked but empty and slot 2 locked,
  // the markers become Equipped, Empty and Unlockable.
  for (size_t i = 0; i < _chipSlotIndicators.size(); ++i) {
    ChipSlotIndicator* indicator = _chipSlotIndicators[i].Get();
    if (indicator == nullptr) continue;
    const auto index = static_cast<int32_t>(i);
    if (!chips->IsSlotUnlocked(_equipmentType, index)) {
      indicator->SetState(EChipSlotState::Unlockable, nullptr);
      continue;
    }
    auto chip = chips->GetEquippedChip(_equipmentType, index);
    indicator->SetState(chip ? EChipSlotState::Equipped : EChipSlotState::Empty, chip);
  }
}

void EquipmentSlot::OnPointerClick(engine::PointerEventData&) {
  // Listeners hear the tap before a popup opens, and even when the slot is empty; the popup
  // methods return early if there is no item.
  if (!OnSlotDetailClicked.Empty()) OnSlotDetailClicked.Invoke(_equipmentType);
  if (_isReadOnly) OpenReadOnlyDetailPopup();
  else OpenEquipmentDetailPopup();
}

void EquipmentSlot::OpenEquipmentDetailPopup() {
  try {
    auto* ui = FindManagerQuietly<UIManager>();
    if (ui == nullptr || !_currentEquipment) return;
    ui->Show<EquipmentDetailPopup>({_equipmentType});
  } catch (const std::exception& e) {
    RLog::LogError(std::string("[EquipmentSlot] 장비 상세 팝업 열기 실패: ") + e.what());
  }
}

void EquipmentSlot::OpenReadOnlyDetailPopup() {
  try {
    auto* ui = FindManagerQuietly<UIManager>();
    if (ui == nullptr || !_currentEquipment) return;
    // Only slots holding a chip are written, each under its own index: chips in slots 0 and 2
    // leave 1 untouched.
    RankingEquipmentDetailPopup::ChipsBySlot chips;
    if (auto* chipManager = FindManagerQuietly<ChipManager>())
      for (int32_t i = 0; i < static_cast<int32_t>(_chipSlotIndicators.size()); ++i)
        if (std::shared_ptr<Chip> chip = chipManager->GetEquippedChip(_equipmentType, i)) chips[i] = std::move(chip);
    auto* equipment = FindManagerQuietly<EquipmentManager>();
    const int32_t level = equipment != nullptr ? equipment->GetEnhancementLevel(_equipmentType) : 0;
    ui->Show<RankingEquipmentDetailPopup>(UIParams{_currentEquipment, chips, level});
  } catch (const std::exception& e) {
    RLog::LogError(std::string("[EquipmentSlot] 읽기 전용 상세 팝업 열기 실패: ") + e.what());
  }
}

void EquipmentSlot::OnChipEquipped(EquipmentType type, int32_t slotIndex, std::shared_ptr<Chip> chip, bool equipped) {
  // The null test also covers the later uses of the chip, which is dereferenced for the cell
  // lookup and for its rarity without another check.
  if (type != _equipmentType || !chip) return;
  if (!equipped) {
    UpdateChipSlots();
    return;
  }
  auto* ui = FindManagerQuietly<UIManager>();
  if (ui != nullptr && ui->IsOpened<LoadoutPopupUI>() != nullptr) {
    // The loadout screen redraws its own slots: no flight there.
    KillFlight();
    UpdateChipSlots();
    return;
  }
  if (ui == nullptr) {
    // Without a UI manager the chip from the notice goes straight onto its marker. UpdateChipSlots
    // then sets the markers from ChipManager, or leaves this one as it is when that manager is
    // absent too.
    if (slotIndex >= 0 && slotIndex < static_cast<int32_t>(_chipSlotIndicators.size()))
      if (ChipSlotIndicator* indicator = _chipSlotIndicators[static_cast<size_t>(slotIndex)].Get())
        indicator->SetState(EChipSlotState::Equipped, chip);
    UpdateChipSlots();
    return;
  }
  auto* screen = dynamic_cast<EquipmentPopup*>(ui->IsOpened<EquipmentPopup>());
  engine::RectTransform* cell = screen != nullptr ? screen->GetInventoryContentTransform(*chip) : nullptr;
  if (slotIndex >= 0 && slotIndex < static_cast<int32_t>(_chipSlotIndicators.size()) && cell != nullptr)
    PlayChipEquipAnimation(cell->position(), _chipSlotIndicators[static_cast<size_t>(slotIndex)].Get(), chip);
}

void EquipmentSlot::KillFlight() {
  if (_equipSequence) _equipSequence->Kill();
  _equipSequence.reset();
}

// Falls back to a plain redraw when the screen, the marker or the flight template is missing. The
// chip must not be null.
void EquipmentSlot::PlayChipEquipAnimation(engine::Vector2 sourcePosition, ChipSlotIndicator* indicator,
                                           std::shared_ptr<Chip> chip) {
  auto* screen = GetComponentInParent<EquipmentPopup>();
  if (screen == nullptr || indicator == nullptr || !_trailEffect) {
    UpdateChipSlots();
    return;
  }
  engine::GameObject* flight = engine::Object::Instantiate(*_trailEffect, screen->transform());
  if (flight == nullptr) {
    UpdateChipSlots();
    return;
  }
  _tIcon.Reset(flight);
  flight->transform()->SetPosition(sourcePosition);
  auto* group = flight->AddComponent<engine::CanvasGroup>();
  auto* cell = flight->GetComponentInChildren<ChipInventoryItem>(true);
  for (engine::ParticleSystem* particles : flight->GetComponentsInChildren<engine::ParticleSystem>(true))
    particles->main.startColor = ChipRarityColor(chip->rarity);
  if (cell != nullptr) cell->Initialize(chip, true);
  KillFlight();
  // The marker and the flying object may be destroyed during the flight, so the landing callback
  // holds handles and tests both again. The chip is captured as a shared pointer and stays alive
  // until then.
  engine::Ref<ChipSlotIndicator> target(indicator);
  engine::Ref<engine::GameObject> flown(flight);
  auto sequence = engine::Tweens::Sequence();
  // The joined tweens start together with this move. With _flyDuration at 0.5, the move and the
  // shrink to 0.2 take 0.5 s, while the fade to 0.7 is done after 0.25 s.
  sequence->Append(engine::Tweens::Move(flight->transform(), indicator->transform()->position(), _flyDuration)->SetEase(_flyEase).shared_from_this());
  if (cell != nullptr)
    sequence->Join(engine::Tweens::Scale(cell->transform(), 0.2f, _flyDuration)->SetEase(_flyEase).shared_from_this());
  sequence->Join(engine::Tweens::Fade(group, 0.7f, _flyDuration / 2.0f));
  sequence->OnComplete([this, target, flown, chip] {
    if (ChipSlotIndicator* marker = target.Get()) marker->PlaySuccessAnimation(chip);
    if (engine::GameObject* go = flown.Get()) engine::Object::Destroy(go);
    UpdateChipSlots();
  });
  engine::Tweens::Link(*sequence, gameObject());
  _equipSequence = sequence;
  indicator->PlayStayAnimation();
  sequence->Play();
}

void EquipmentSlot::OnDestroy() {
  _chipEquippedSubscription.Reset();
  KillFlight();
  // A flying object is a child of the screen, not of the slot, so it would outlive the slot if it
  // were not destroyed here. After a landing the handle is already empty.
  if (engine::GameObject* go = _tIcon.Get()) engine::Object::Destroy(go);
}

}  // namespace game
