/*
 * Shows one owned chip with its actions and the chip slots of its equipment type, and lets the
 * player equip, swap, refine or unlock. Opened stores the chip; RefreshUI and
 * UpdateChipInfoDisplay then draw it and wire the slot and action callbacks. Equipping goes to a
 * matching or free slot, or else switches to swap mode, where the player picks the slot to
 * replace. ChipManager holds the real equip state, so the handlers ask it for ownership again
 * before changing anything.
 */
#include "game/meta/chips/ui/ChipDetailPopup.h"

#include "engine/object/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/core/messages/AppMessages.h"
#include "game/core/resources/ResourceUtility.h"
#include "game/core/util/RLog.h"
#include "game/meta/chips/ui/ChipInfoDisplay.h"
#include "game/meta/chips/ui/ChipRefinementPopup.h"
#include "game/meta/chips/ui/ChipSlotWidgets.h"
#include "game/meta/equipment/ui/EquipmentPopup.h"
#include "game/progress/tutorial/TutorialManager.h"
#include "game/services/audio/AudioUtils.h"
#include "game/ui/core/ToastManager.h"
#include "game/ui/core/UIManager.h"
#include "pellum/services/Installer.h"

namespace game {

namespace {

const char* const NO_INFO_PANEL = "[ChipDetailPopup] _chipInfoDisplay가 null입니다!";

}  // namespace

void ChipDetailPopup::OnCreate() {
  UIBase::OnCreate();
  uiPosition = eUIPosition::Popup;
  // Closed removes the listeners and only OnCreate adds them, so a hidden popup is not reused; the
  // next opening needs a new object.
  uiOptions.isDestroyOnHide = true;
  for (const auto& ref : _closeButtons)
    if (engine::Button* b = ref.Get()) b->onClick.Add(this, &ChipDetailPopup::Hide);
  if (engine::Button* b = _backPanel.Get()) {
    b->onClick.Add(this, &ChipDetailPopup::OnBackPanelClicked);
    // The back panel being active is what marks swap mode, so it has to start inactive.
    b->gameObject()->SetActive(false);
  }
}

void ChipDetailPopup::RemoveListeners() {
  for (const auto& ref : _closeButtons)
    if (engine::Button* b = ref.Get()) b->onClick.RemoveAll(this);
  if (engine::Button* b = _backPanel.Get()) b->onClick.RemoveAll(this);
}

void ChipDetailPopup::OnDestroy() {
  _animation.Kill();
  RemoveListeners();
}

void ChipDetailPopup::Opened(const UIParams& param) {
  UIBase::Opened(param);
  // The parameter must be stored as exactly std::shared_ptr<Chip>; any other type, an empty list
  // or a null chip hides the popup.
  const auto* chip = param.empty() ? nullptr : std::any_cast<std::shared_ptr<Chip>>(&param[0]);
  if (chip != nullptr && *chip) {
    _selectedChip = *chip;
    RefreshUI();
    if (_chipInfoDisplay) {
      UpdateChipInfoDisplay();
    } else {
      RLog::LogError(NO_INFO_PANEL);
    }
  } else {
    Hide();
  }
  _animation.PlayShow(_canvasGroup.Get(), _contentTransform.Get(), gameObject());
}

void ChipDetailPopup::Closed(const UIParams& param) {
  UIBase::Closed(param);
  if (auto* ui = FindManagerQuietly<UIManager>())
    if (auto* screen = dynamic_cast<EquipmentPopup*>(ui->IsOpened<EquipmentPopup>())) screen->ResetSelectedItem();
  RemoveListeners();
  _animation.Kill();
}

void ChipDetailPopup::Hide() {
  if (auto* ui = FindManagerQuietly<UIManager>()) ui->Hide(this);
}

// The callbacks are handed to the info display and capture a Ref, not a raw this, so a call after
// the popup is destroyed does nothing. Equip must stay first, because GetChipEquipButtonTransform
// returns the first action button as the equip button.
std::vector<std::pair<std::string, ActionCallback>> ChipDetailPopup::BuildActions() {
  engine::Ref<ChipDetailPopup> self(this);
  std::vector<std::pair<std::string, ActionCallback>> actions;
  actions.emplace_back(LocalizationManager::GetLocalizedText("ui_equip"), [self](const std::shared_ptr<IActionPayload>& p) {
    if (ChipDetailPopup* popup = self.Get()) popup->OnEquipAction(p);
  });
  // The comparison relies on the numeric order of the rarities: Epic is 3, so refining is offered
  // for Legendary (4), Mythic (5) and Transcend (6).
  if (_selectedChip && _selectedChip->rarity > EChipRarityType::Epic)
    actions.emplace_back(LocalizationManager::GetLocalizedText("chip_refine"), [self](const std::shared_ptr<IActionPayload>& p) {
      if (ChipDetailPopup* popup = self.Get()) popup->OnRefineAction(p);
    });
  return actions;
}

void ChipDetailPopup::UpdateChipInfoDisplay() {
  ChipInfoDisplay* info = _chipInfoDisplay.Get();
  if (info == nullptr) {
    RLog::LogError(NO_INFO_PANEL);
    return;
  }
  info->SetChip(_selectedChip, BuildActions());
}

void ChipDetailPopup::RefreshUI() {
  if (!_selectedChip) return;
  const Chip& chip = *_selectedChip;
  if (engine::Image* icon = _selectedChipIcon.Get()) {
    // If the sprite cannot be loaded, the icon keeps its previous one.
    if (auto sprite = ResourceUtility::LoadSprite(ResourceUtility::GetChipIconPath(chip.rarity))) icon->SetSprite(std::move(sprite));
    icon->SetColor(engine::Color::White());
  }
  if (engine::Image* frame = _selectedChipRarityBackground.Get())
    if (auto sprite = ResourceUtility::LoadSprite(ResourceUtility::GetChipRarityFramePath(chip.rarity))) frame->SetSprite(std::move(sprite));
  if (engine::Text* t = _selectedChipNameText.Get()) t->SetText(chip.chipName());
  if (engine::Text* t = _selectedChipEffectLabel.Get()) t->SetText(chip.GetRarityDisplayName());
  if (engine::Text* t = _selectedChipEffectText.Get()) t->SetText(chip.GetFormattedEffectText());
  if (engine::Text* t = _equipButtonText.Get()) t->SetText(LocalizationManager::GetLocalizedText("ui_equip"));
  RefreshSlots();
}

// Redraws each slot from the chip manager's state for the selected chip's equipment type. An
// unlocked slot is shown filled or empty, a locked last slot is offered for unlocking, and other
// locked slots are hidden.
void ChipDetailPopup::RefreshSlots() {
  auto* chips = FindManagerQuietly<ChipManager>();
  if (_chipSlotDisplays.empty() || chips == nullptr || !_selectedChip) return;
  const EquipmentType type = _selectedChip->slotType;
  engine::Ref<ChipDetailPopup> self(this);
  for (size_t i = 0; i < _chipSlotDisplays.size(); ++i) {
    ChipSlotDisplay* display = _chipSlotDisplays[i].Get();
    if (display == nullptr) continue;
    const auto index = static_cast<int32_t>(i);
    // The displays are reused between refreshes, so old handlers are cleared first; otherwise a
    // slot that has changed state could still react as it did before.
    display->OnUnlockClicked = nullptr;
    display->OnUnequipClicked = nullptr;
    display->OnEquippedChipClicked = nullptr;
    display->OnEmptySlotClicked = nullptr;
    if (chips->IsSlotUnlocked(type, index)) {
      display->gameObject()->SetActive(true);
      if (auto socketed = chips->GetEquippedChip(type, index)) {
        display->SetState(EChipSlotState::CantUnequip, socketed);
        // Both handlers of a filled slot put the selected chip into it: this one at once, the chip
        // tap below only while swap mode is on.
        display->OnUnequipClicked = [self, index] {
          if (ChipDetailPopup* p = self.Get()) p->OnSlotEquip(index);
        };
        display->OnEquippedChipClicked = [self, index] {
          if (ChipDetailPopup* p = self.Get()) p->OnSwapPick(index);
        };
      } else {
        display->SetState(EChipSlotState::Empty, nullptr);
        display->OnEmptySlotClicked = [self, index] {
          if (ChipDetailPopup* p = self.Get()) p->OnSlotEquip(index);
        };
      }
    } else if (index == SLOT_COUNT - 1) {
      display->gameObject()->SetActive(true);
      display->SetState(EChipSlotState::Unlockable, nullptr);
      display->OnUnlockClicked = [self] {
        // The task is kept in a member so that the popup holds on to the running unlock.
        if (ChipDetailPopup* p = self.Get()) p->_unlockRun = p->UnlockSlotAsync();
      };
    } else {
      display->gameObject()->SetActive(false);
    }
  }
}

// Logs an error when the chip is not owned, so callers test it last, after the conditions that may
// fail silently.
bool ChipDetailPopup::HoldsSelectedChip() const {
  auto* chips = FindManagerQuietly<ChipManager>();
  if (chips != nullptr && chips->IsOwnedChip(_selectedChip.get())) return true;
  RLog::LogError("[ChipDetailPopup] 보유하지 않은 칩입니다.");
  return false;
}

void ChipDetailPopup::SetSwapMode(bool on) {
  for (const auto& ref : _chipSlotDisplays)
    if (ChipSlotDisplay* display = ref.Get()) display->IsSwapMode = on;
  if (engine::Button* b = _backPanel.Get()) b->gameObject()->SetActive(on);
}

// Without a back panel this is false, whatever the slot displays hold.
bool ChipDetailPopup::IsInSwapMode() const {
  engine::Button* b = _backPanel.Get();
  return b != nullptr && b->gameObject()->activeSelf();
}

// Chooses the target slot in three steps: the slot already holding a chip of the same effect, then
// the first unlocked empty slot, then swap mode. With slot 0 filled by another effect and slot 1
// unlocked and empty, the chip goes to slot 1.
void ChipDetailPopup::OnEquipAction(const std::shared_ptr<IActionPayload>& payload) {
  // The cast gives null for a null payload or one of another type, and the check below catches
  // both.
  auto* request = dynamic_cast<ChipPayload*>(payload.get());
  auto* chips = FindManagerQuietly<ChipManager>();
  if (request == nullptr || !request->Chip || chips == nullptr) return;
  std::shared_ptr<Chip> chip = request->Chip;
  if (!chips->IsOwnedChip(chip.get())) {
    RLog::LogError("[ChipDetailPopup] 보유하지 않은 칩입니다.");
    return;
  }
  int32_t slot = chips->GetSameEffectChipSlotIndex(chip.get());
  if (slot < 0)
    for (int32_t i = 0; i < SLOT_COUNT && slot < 0; ++i)
      if (chips->IsSlotUnlocked(chip->slotType, i) && !chips->GetEquippedChip(chip->slotType, i)) slot = i;
  if (slot < 0) {
    // Nothing is equipped yet; OnSwapPick finishes the job once a filled slot is tapped.
    SetSwapMode(true);
    return;
  }
  HandleEquipResult(chips->EquipChip(chip, slot, false));
  AudioUtils::RequestPlaySFX(EQUIP_SOUND, 1.0f);
}

void ChipDetailPopup::OnSlotEquip(int32_t slotIndex) {
  auto* chips = FindManagerQuietly<ChipManager>();
  if (!_selectedChip || chips == nullptr || !HoldsSelectedChip()) return;
  HandleEquipResult(chips->EquipChip(_selectedChip, slotIndex, false));
}

void ChipDetailPopup::OnSwapPick(int32_t slotIndex) {
  if (slotIndex < 0 || static_cast<size_t>(slotIndex) >= _chipSlotDisplays.size()) return;
  ChipSlotDisplay* display = _chipSlotDisplays[static_cast<size_t>(slotIndex)].Get();
  auto* chips = FindManagerQuietly<ChipManager>();
  // Taps on a socketed chip arrive here outside swap mode too, and are ignored then.
  if (display == nullptr || !display->IsSwapMode || chips == nullptr || !_selectedChip || !HoldsSelectedChip()) return;
  // Any result but Success leaves swap mode on, so another slot can be picked.
  if (chips->EquipChip(_selectedChip, slotIndex, false) != ChipEquipResult::Success) return;
  display->IsSwapMode = false;
  if (engine::Button* b = _backPanel.Get()) b->gameObject()->SetActive(false);
  Hide();
  AudioUtils::RequestPlaySFX(EQUIP_SOUND, 1.0f);
}

void ChipDetailPopup::OnBackPanelClicked() { SetSwapMode(false); }

// Success redraws and closes the popup, while BetterChipExists only shows a toast and keeps it
// open. The back panel is switched off for every result.
void ChipDetailPopup::HandleEquipResult(ChipEquipResult result) {
  if (result == ChipEquipResult::BetterChipExists) {
    ToastManager::ShowToast(BETTER_CHIP_TOAST_ID);
  } else if (result == ChipEquipResult::Success) {
    auto* tutorial = FindManagerQuietly<TutorialManager>();
    if (tutorial != nullptr && tutorial->IsTutorialActive() && tutorial->CurrentBlock() == 2)
      if (auto* broker = pellum::MainInstaller::TryResolve<pellum::IMessageBrokerService>())
        broker->PublishSafe(TutorialNavigationCompleteEvent(ETutorialTarget::ChipEquipButton, engine::Ref<engine::GameObject>(),
                                                            "사용자 클릭", true, "성공"));
    RefreshUI();
    Hide();
  }
  if (engine::Button* b = _backPanel.Get()) b->gameObject()->SetActive(false);
}

void ChipDetailPopup::OnRefineAction(const std::shared_ptr<IActionPayload>& payload) {
  auto* request = dynamic_cast<ChipPayload*>(payload.get());
  auto* chips = FindManagerQuietly<ChipManager>();
  if (!_selectedChip || chips == nullptr) return;
  // The order of the checks decides the message: a chip that is both locked and reserved by a
  // preset reports the lock.
  if (_selectedChip->IsLocked()) {
    ToastManager::ShowToast("이 칩은 현재 잠금상태입니다!");
    return;
  }
  if (chips->IsChipFullyReservedByPreset(_selectedChip.get())) {
    ToastManager::ShowToast(LocalizationManager::GetLocalizedText("ui_loadout_notmerge"));
    return;
  }
  // The checks above look at the selected chip, but the refinement popup receives the chip from
  // the payload, so that one needs its own ownership check.
  if (request == nullptr || !request->Chip || !chips->IsOwnedChip(request->Chip.get())) {
    RLog::LogError("[ChipDetailPopup] 보유하지 않은 칩입니다.");
    return;
  }
  if (auto* ui = FindManagerQuietly<UIManager>()) ui->Show<ChipRefinementPopup>({request->Chip});
}

engine::Task<> ChipDetailPopup::UnlockSlotAsync() {
  auto pin = PinForCoroutine();
  engine::Ref<ChipDetailPopup> self(this);
  auto* chips = FindManagerQuietly<ChipManager>();
  if (chips == nullptr || !_selectedChip) co_return;
  const bool ok = co_await chips->UnlockSlotAsync(_selectedChip->slotType, SLOT_COUNT - 1);
  // The popup may have been destroyed during the wait, so no member may be touched before this
  // check.
  if (!self) co_return;
  if (!ok) {
    ToastManager::ShowToast(LocalizationManager::GetLocalizedText("server_error_2001"));
    co_return;
  }
  // The size check guards the fixed index of the last slot, since the display list is filled
  // separately and may be shorter.
  if (_chipSlotDisplays.size() >= static_cast<size_t>(SLOT_COUNT))
    if (ChipSlotDisplay* display = _chipSlotDisplays[SLOT_COUNT - 1].Get()) display->PlayEffect();
  // The slot now counts as unlocked, so the redraw turns it from unlockable to empty and gives it
  // the equip handler.
  RefreshUI();
}

engine::RectTransform* ChipDetailPopup::GetChipEquipButtonTransform() const {
  ChipInfoDisplay* info = _chipInfoDisplay.Get();
  return info != nullptr ? info->GetFirstActionButtonTransform() : nullptr;
}

}  // namespace game
