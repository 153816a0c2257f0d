/*
 * Runs the unit upgrade screen: it hands the managers to the slots, opens the detail, relic and
 * skin skill popups, and redraws after an upgrade. Opened looks the managers up first, because the
 * slots, buttons and texts draw from them. While enabled, the screen listens for finished upgrades
 * and skin unlocks, and each event refreshes only the parts tied to it. Closed stops the slot
 * animation and takes the detail popup down with the screen.
 */
#include "game/meta/upgrades/ui/UnitUpgradeUI.h"

#include <algorithm>
#include <functional>
#include <typeinfo>

#include "engine/object/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/util/Format.h"
#include "game/battle/damage/DamageCalculationManager.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/core/messages/LobbyProgressMessages.h"
#include "game/meta/currency/CurrencyManager.h"
#include "game/meta/relics/ui/RelicMainUI.h"
#include "game/meta/skins/UnitSkinManager.h"
#include "game/meta/skins/ui/unit/UnitSkinSkillEquipPanelUI.h"
#include "game/meta/upgrades/UnitUpgradeManager.h"
#include "game/meta/upgrades/ui/UnitUpgradeDetailPanel.h"
#include "game/meta/upgrades/ui/UnitUpgradeDetailPopupUI.h"
#include "game/meta/upgrades/ui/UnitUpgradeSlot.h"
#include "game/progress/unlocks/ContentUnlockManager.h"
#include "game/services/audio/AudioUtils.h"
#include "game/social/guild/core/GuildManager.h"
#include "game/ui/core/UIManager.h"
#include "game/ui/lobby/BottomTabHUD.h"
#include "game/ui/reddot/RedDotComponent.h"
#include "game/ui/widgets/items/TopCurrencyBoxComponent.h"

namespace game {

void UnitUpgradeUI::OnCreate() {
  UIBase::OnCreate();
  uiPosition = eUIPosition::Popup;
  uiOptions.isDestroyOnHide = true;
  if (engine::Button* relic = _relicButton.Get()) {
    auto* badge = RedDotComponent::OwnOrFitted(*relic->gameObject());
    badge->SetNodeID(RELIC_RED_DOT_NODE);
    _relicButtonRedDot.Reset(badge);
  }
}

void UnitUpgradeUI::FindManagers() {
  _unitUpgradeManager = FindManagerQuietly<UnitUpgradeManager>();
  _currencyManager = FindManagerQuietly<CurrencyManager>();
  _damageCalculationManager = FindManagerQuietly<DamageCalculationManager>();
  _unitSkinManager = FindManagerQuietly<UnitSkinManager>();
  _uiManager = FindManagerQuietly<UIManager>();
}

void UnitUpgradeUI::Opened(const UIParams& param) {
  UIBase::Opened(param);
  FindManagers();
  // Slots and unit types are paired by index and the shorter list rules: 6 slots and 5 types fill
  // slots 0 to 4 and leave slot 5 alone.
  const size_t count = std::min(_upgradeSlots.size(), _unitTypes.size());
  for (size_t i = 0; i < count; ++i)
    if (UnitUpgradeSlot* slot = _upgradeSlots[i].Get())
      slot->Initialize(_unitTypes[i], this, _unitUpgradeManager, _currencyManager);
  SetupSkinSkillButton();
  SetupRelicButton();
  StartSlotsAnimation();
  UpdateCriticalMultiplierText();
  if (TopCurrencyBoxComponent* bar = _topCurrencyBox.Get()) {
    bar->Initialize({ECurrencyType::Gold, ECurrencyType::Gem, ECurrencyType::Stamina}, _currencyManager, false);
    bar->Refresh();
  }
  if (_uiManager != nullptr)
    if (auto* tabs = dynamic_cast<BottomTabHUD*>(_uiManager->IsOpened<BottomTabHUD>()))
      tabs->OnPopupOpened(this, EBottomTabType::UnitUpgrade);
}

void UnitUpgradeUI::Closed(const UIParams& param) {
  StopSlotsAnimation();
  HideUnitDetail();
  if (UIManager* ui = FindManagerQuietly<UIManager>())
    if (auto* tabs = dynamic_cast<BottomTabHUD*>(ui->IsOpened<BottomTabHUD>())) tabs->OnPopupClosed(this);
  // Started on every close, whether or not a unit was upgraded.
  GuildManager::StartCombatPowerSync();
  UIBase::Closed(param);
}

void UnitUpgradeUI::OnEnable() {
  _unitUpgradeListener.Start(this, [this](const UnitUpgradeCompletedEventData& data) { HandleUnitUpgradeCompleted(data); });
  _skinUnlockedSubscription.Reset();
  // FindManagers is called only from Opened, so the manager may still be unset when the screen is
  // enabled.
  if (_unitSkinManager == nullptr) _unitSkinManager = FindManagerQuietly<UnitSkinManager>();
  if (_unitSkinManager != nullptr)
    _skinUnlockedSubscription = _unitSkinManager->OnSkinUnlocked.Subscribe([this](int32_t) { SetupSkinSkillButton(); });
}

void UnitUpgradeUI::OnDisable() {
  _unitUpgradeListener.Stop();
  _skinUnlockedSubscription.Reset();
  StopSlotsAnimation();
}

// Repeating OnDisable does no harm: the listener tests its owner and the animation its pointer
// before acting.
void UnitUpgradeUI::OnDestroy() {
  OnDisable();
}

void UnitUpgradeUI::ShowUnitDetail(EUnitType unitType) {
  UIManager* ui = _uiManager != nullptr ? _uiManager : FindManagerQuietly<UIManager>();
  if (ui == nullptr) return;
  ui->Show<UnitUpgradeDetailPopupUI>({unitType});
}

// Closed calls this without knowing whether a detail popup was ever shown, so Hide is sent only
// when one is open.
void UnitUpgradeUI::HideUnitDetail() {
  UIManager* ui = FindManagerQuietly<UIManager>();
  if (ui != nullptr && ui->IsOpened<UnitUpgradeDetailPopupUI>() != nullptr) ui->Hide<UnitUpgradeDetailPopupUI>();
}

void UnitUpgradeUI::OnUpgradeRequested(EUnitType unitType) {
  if (_unitUpgradeManager != nullptr) _unitUpgradeManager->UpgradeUnit(unitType);
}

float UnitUpgradeUI::GetUnitCriticalMultiplierBonusPercent(EUnitType unitType) const {
  if (_damageCalculationManager == nullptr) return 0.0f;
  // The bonus is held as a fraction: 0.25 returns 25, which the screen's text prints as "25.0%".
  return _damageCalculationManager->GetUnitCriticalMultiplierBonus(unitType) * 100.0f;
}

UnitUpgradeDetailPanel* UnitUpgradeUI::GetDetailPanel() const { return _detailPanel.Get(); }

// The first match wins; a unit without a slot gives null, which the caller must test.
UnitUpgradeSlot* UnitUpgradeUI::SlotOf(EUnitType unitType) const {
  for (const auto& slot : _upgradeSlots)
    if (slot && slot->UnitType() == unitType) return slot.Get();
  return nullptr;
}

void UnitUpgradeUI::UpdateCriticalMultiplierText() {
  engine::Text* text = _criticalMultiplierText.Get();
  if (text == nullptr) return;
  text->SetText(engine::Format("{0:F1}%", GetUnitCriticalMultiplierBonusPercent(EUnitType::Archon)));
}

void UnitUpgradeUI::SetupSkinSkillButton() {
  engine::Button* button = _skinSkillEquipButton.Get();
  if (button == nullptr) return;
  if (_unitSkinManager == nullptr) _unitSkinManager = FindManagerQuietly<UnitSkinManager>();
  // Hidden until at least one skin is unlocked. The unlock subscription runs this method again, so
  // the button can appear while the screen is open.
  button->gameObject()->SetActive(_unitSkinManager != nullptr && !_unitSkinManager->GetUnlockedSkins().empty());
  button->onClick.RemoveAll(this);
  // Captures nothing and looks the UI manager up at the click, so it relies on no stored pointer.
  button->onClick.Add(this, [] {
    AudioUtils::PlayButtonClick();
    if (UIManager* ui = FindManagerQuietly<UIManager>()) ui->Show<UnitSkinSkillEquipPanelUI>();
  });
}

void UnitUpgradeUI::SetupRelicButton() {
  engine::Button* button = _relicButton.Get();
  if (button == nullptr) return;
  auto* unlocks = FindManagerQuietly<ContentUnlockManager>();
  // A missing unlock manager hides the button, the reverse of the slots, which then count as
  // unlocked.
  button->gameObject()->SetActive(unlocks != nullptr && unlocks->IsContentUnlocked(EContentType::Feature_Relic));
  button->onClick.RemoveAll(this);
  button->onClick.Add(this, [] {
    AudioUtils::PlayButtonClick();
    if (UIManager* ui = FindManagerQuietly<UIManager>()) ui->Show<RelicMainUI>();
  });
}

void UnitUpgradeUI::StartSlotsAnimation() {
  StopSlotsAnimation();
  _slotsAnimationSequence = engine::Tweens::Sequence();
  const size_t count = std::min(_upgradeSlots.size(), _unitTypes.size());
  for (size_t i = 0; i < count; ++i) {
    UnitUpgradeSlot* slot = _upgradeSlots[i].Get();
    if (slot == nullptr) continue;
    // Shrunk at once, not when its tween begins, so a slot waiting for its turn doesn't stand at
    // full size first.
    slot->transform()->SetLocalScale({0.0f, 0.0f});
    auto pop = engine::Tweens::Scale(slot->transform(), 1.0f, SLOT_POP_SECONDS);
    pop->SetEase(engine::Ease::OutBack);
    // The start time follows the index, not the number of slots added: with a delay of 0.1 s slot
    // 3 starts at 0.3 s, even if slot 2 is empty.
    _slotsAnimationSequence->Insert(_slotAnimationDelay * static_cast<float>(i), pop);
  }
  _slotsAnimationSequence->SetTarget(this);
}

// Also called before each start, so an earlier run can't go on scaling the same slots against the
// new one.
void UnitUpgradeUI::StopSlotsAnimation() {
  if (_slotsAnimationSequence) _slotsAnimationSequence->Kill();
  _slotsAnimationSequence.reset();
}

void UnitUpgradeUI::HandleUnitUpgradeCompleted(const UnitUpgradeCompletedEventData& data) {
  if (UnitUpgradeSlot* slot = SlotOf(data.UnitType)) slot->UpdateSlotDisplay();
  // Recomputed without testing which unit was upgraded, though the figure shown is the one for
  // Archon.
  UpdateCriticalMultiplierText();
}

}  // namespace game
