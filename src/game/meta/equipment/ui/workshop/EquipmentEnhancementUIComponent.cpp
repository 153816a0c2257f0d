/*
 * Drives the slot upgrades of the workshop: the selected slot type decides which level, bonus and
 * prices are shown and which slot a single upgrade applies to. InitializeSlots wires the slots and
 * cost widgets, while SetEnhancementComponent opens the tab and clears the closing flag that
 * silences refreshes. Both upgrade paths are coroutines that check level and wallet, await the
 * equipment manager and then redraw. The manager's event updates slot levels and the success
 * effect, and currency messages refresh the prices. After an upgrade has been awaited, a Ref tells
 * whether the tab still exists before it is redrawn.
 */
#include "game/meta/equipment/ui/workshop/EquipmentEnhancementUIComponent.h"

#include <exception>

#include "engine/object/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/util/Enum.h"
#include "engine/util/Format.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/core/messages/CurrencyMessages.h"
#include "game/core/messages/LobbyProgressMessages.h"
#include "game/core/util/RLog.h"
#include "game/meta/currency/CurrencyManager.h"
#include "game/meta/currency/CurrencyUtils.h"
#include "game/meta/equipment/EquipmentManager.h"
#include "game/meta/equipment/ui/workshop/EquipmentEnhancementSlot.h"
#include "game/services/audio/AudioUtils.h"
#include "game/ui/core/ToastManager.h"
#include "game/ui/core/UIManager.h"
#include "game/ui/widgets/items/CostUIComponent.h"
#include "game/ui/widgets/items/TopCurrencyBoxComponent.h"
#include "pellum/services/Installer.h"

namespace game {

namespace {

// Widget 0 shows the gold price and widget 1 the kit price. A list that is too short or a
// reference that is unset gives null, and callers then skip that widget.
CostUIComponent* EnhancementCostAt(const std::vector<engine::Ref<CostUIComponent>>& widgets, size_t index) {
  return index < widgets.size() ? widgets[index].Get() : nullptr;
}

}  // namespace

void EquipmentEnhancementUIComponent::Awake() {
  _equipmentManager = FindManagerQuietly<EquipmentManager>();
  _currencyManager = FindManagerQuietly<CurrencyManager>();
  _uiManager = FindManagerQuietly<UIManager>();
  if (EquipmentManager* manager = _equipmentManager)
    manager->OnEquipmentEnhanced.Add(this, &EquipmentEnhancementUIComponent::OnEquipmentEnhanced);
}

void EquipmentEnhancementUIComponent::OnDestroy() {
  _isClosing = true;
  // The manager may already be gone when the game shuts down: ask the locator.
  if (auto* manager = FindManagerQuietly<EquipmentManager>()) manager->OnEquipmentEnhanced.RemoveAll(this);
  for (const auto& slot : _equipmentSlots)
    if (EquipmentEnhancementSlot* s = slot.Get()) s->OnSlotClicked.RemoveAll(this);
  if (auto* broker = pellum::MainInstaller::TryResolve<pellum::IMessageBrokerService>()) broker->UnsubscribeAll(this);
}

// The broker is looked up again on every enable, and _brokerSubscribed keeps the handler from
// being registered twice. If no broker resolves, the flag stays false and the next enable tries
// again.
void EquipmentEnhancementUIComponent::OnEnable() {
  _messageBroker = pellum::MainInstaller::TryResolve<pellum::IMessageBrokerService>();
  auto* broker = _messageBroker;
  if (broker == nullptr || _brokerSubscribed) return;
  broker->Subscribe<CurrencyChangedEventData>(this, &EquipmentEnhancementUIComponent::HandleCurrencyChanged);
  _brokerSubscribed = true;
}

void EquipmentEnhancementUIComponent::OnDisable() {
  // Makes IsShowing false until SetEnhancementComponent clears the flag, so enabling the object
  // alone does not bring refreshes back. It is set before the early return because it must hold
  // even when nothing was subscribed.
  _isClosing = true;
  if (!_brokerSubscribed) return;
  _brokerSubscribed = false;
  if (auto* broker = pellum::MainInstaller::TryResolve<pellum::IMessageBrokerService>()) broker->UnsubscribeAll(this);
}

bool EquipmentEnhancementUIComponent::IsShowing() const { return !_isClosing && gameObject()->activeInHierarchy(); }

void EquipmentEnhancementUIComponent::InitializeSlots() {
  auto* equipment = _equipmentManager;
  auto* currency = _currencyManager;
  if (equipment != nullptr && currency != nullptr) {
    EquipmentEnhancementData& data = equipment->EnhancementData();
    if (CostUIComponent* gold = EnhancementCostAt(_costUIComponents, 0)) {
      gold->Show();
      gold->InitializeCost(currency->GetCurrencyData(ECurrencyType::Gold).get(),
                           data.GetEnhancementGoldCost(_selectedEquipmentType), currency->GetCurrency(ECurrencyType::Gold));
    }
    if (CostUIComponent* kit = EnhancementCostAt(_costUIComponents, 1)) {
      const ECurrencyType kitType = CurrencyUtils::MapEquipmentToCurrency(_selectedEquipmentType);
      kit->Show();
      kit->InitializeCost(currency->GetCurrencyData(kitType).get(), data.GetEnhancementKitCost(_selectedEquipmentType),
                          currency->GetCurrency(kitType));
    }
  }
  for (const auto& ref : _equipmentSlots) {
    EquipmentEnhancementSlot* slot = ref.Get();
    if (slot == nullptr) continue;
    // Removing this component's handler first lets the set-up run repeatedly without one tap
    // calling SelectSlot several times.
    slot->OnSlotClicked.RemoveAll(this);
    slot->Initialize(equipment != nullptr ? equipment->GetEnhancementLevel(slot->GetEquipmentType()) : 0);
    slot->OnSlotClicked.Add(this, &EquipmentEnhancementUIComponent::SelectSlot);
  }
  ResetSuccessEffect();
}

void EquipmentEnhancementUIComponent::SetEnhancementComponent(const std::shared_ptr<Equipment>& equipment,
                                                              const WorkshopActions& actions) {
  // Must come before the updates below, since UpdateCostWidgets returns at once while IsShowing is
  // false.
  _isClosing = false;
  // Without an item the previous selection stays, which is Helmet at first.
  if (equipment) _selectedEquipmentType = equipment->equipmentType;
  if (engine::GameObject* panel = _costPanelGeneral.Get()) panel->SetActive(true);
  ResetSuccessEffect();
  UpdateInformationTexts();
  UpdateCostWidgets();
  if (TopCurrencyBoxComponent* box = _topCurrencyBox.Get()) {
    box->Initialize({ECurrencyType::Gold, ECurrencyType::Gem}, _currencyManager, false);
    box->Refresh();
  }
  workshop::ApplyActions(_actionButtons, actions, equipment);
  if (!_equipmentSlots.empty()) SelectSlot(_selectedEquipmentType);
}

void EquipmentEnhancementUIComponent::SelectSlot(EquipmentType type) {
  _selectedEquipmentType = type;
  // All slots are told, so the old one shrinks back while the new one grows. SetSelected ignores
  // an unchanged state, so choosing the same type again restarts no animation.
  for (const auto& ref : _equipmentSlots)
    if (EquipmentEnhancementSlot* slot = ref.Get()) slot->SetSelected(slot->GetEquipmentType() == type);
  RefreshDisplay();
}

void EquipmentEnhancementUIComponent::RefreshDisplay() {
  if (!IsShowing()) return;
  UpdateInformationTexts();
  UpdateCostWidgets();
}

void EquipmentEnhancementUIComponent::UpdateInformationTexts() {
  auto* equipment = _equipmentManager;
  const int32_t level = equipment != nullptr ? equipment->GetEnhancementLevel(_selectedEquipmentType) : 0;
  auto set = [](const engine::Ref<engine::Text>& ref, const std::string& text) {
    if (engine::Text* t = ref.Get()) t->SetText(text);
  };
  set(_equipmentTypeText, EquipmentTypeDisplayText(_selectedEquipmentType));
  set(_currentLevelText, LocalizationManager::GetLocalizedTextFormat("unit_level_format", level));
  set(_nextLevelText, LocalizationManager::GetLocalizedTextFormat("unit_level_format", level + 1));
  // This slot mirrors the selection, so it takes over the type as well as the level, unlike the
  // slots in the list, which keep their own types.
  if (EquipmentEnhancementSlot* slot = _currentEquipmentSlot.Get()) slot->Initialize(_selectedEquipmentType, level);
  const std::string attack = LocalizationManager::GetLocalizedText("ui_attack");
  const float now = equipment != nullptr ? equipment->GetEnhancementAttackBonus(_selectedEquipmentType) : 0.0f;
  const float next = equipment != nullptr ? equipment->GetEnhancementAttackBonus(level + 1) : 0.0f;
  set(_currentAttackPowerText, engine::Format("{0} +{1:F0}", attack, now));
  set(_nextAttackPowerText, engine::Format("{0} +{1:F0}", attack, next));
}

void EquipmentEnhancementUIComponent::UpdateCostWidgets() {
  if (!IsShowing()) return;
  auto* equipment = _equipmentManager;
  auto* currency = _currencyManager;
  if (equipment == nullptr || currency == nullptr) return;
  EquipmentEnhancementData& data = equipment->EnhancementData();
  if (CostUIComponent* gold = EnhancementCostAt(_costUIComponents, 0))
    gold->UpdateCost(data.GetEnhancementGoldCost(_selectedEquipmentType), currency->GetCurrency(ECurrencyType::Gold));
  if (CostUIComponent* kit = EnhancementCostAt(_costUIComponents, 1)) {
    // The kit currency follows the slot type, so this widget changes currency and icon along with
    // the price, while the gold widget needs only new amounts.
    const ECurrencyType kitType = CurrencyUtils::MapEquipmentToCurrency(_selectedEquipmentType);
    kit->SetCurrencyType(currency->GetCurrencyData(kitType).get());
    kit->UpdateIcon(engine::Format(KIT_ICON_FORMAT, engine::EnumToString(_selectedEquipmentType)));
    kit->UpdateCost(data.GetEnhancementKitCost(_selectedEquipmentType), currency->GetCurrency(kitType));
  }
}

void EquipmentEnhancementUIComponent::HandleCurrencyChanged(const CurrencyChangedEventData&) { UpdateCostWidgets(); }

void EquipmentEnhancementUIComponent::ResetSuccessEffect() {
  if (engine::GameObject* effect = _enhancementSuccessParticle.Get()) effect->SetActive(false);
  _isFirstEnhancement = true;
}

void EquipmentEnhancementUIComponent::PlaySuccessEffect() {
  engine::GameObject* effect = _enhancementSuccessParticle.Get();
  if (effect == nullptr) return;
  // After a reset the effect is already inactive, so the first success only switches it on. Later
  // ones switch it off first, because activating an active object would change nothing.
  if (_isFirstEnhancement) {
    _isFirstEnhancement = false;
  } else {
    effect->SetActive(false);
  }
  effect->SetActive(true);
}

// Runs on the equipment manager's event. Slot widgets of the type take the new level whatever is
// selected, without their own effect; the texts and the success effect follow only for the
// selected type.
void EquipmentEnhancementUIComponent::OnEquipmentEnhanced(EquipmentType type, int32_t level) {
  for (const auto& ref : _equipmentSlots)
    if (EquipmentEnhancementSlot* slot = ref.Get(); slot != nullptr && slot->GetEquipmentType() == type)
      slot->UpdateEnhancementLevel(level, false);
  if (type != _selectedEquipmentType) return;
  UpdateInformationTexts();
  PlaySuccessEffect();
}

void EquipmentEnhancementUIComponent::PublicEnhance() { _running = EnhanceAsync(); }

// Upgrades the selected slot after checking level, gold and kits in that order. CanAfford gets
// true here so that a shortage is announced to the player, whereas Qualifies passes false. Level
// 98 may still rise, while level 99 ends with the toast.
engine::Task<> EquipmentEnhancementUIComponent::EnhanceAsync() {
  auto pin = PinForCoroutine();
  engine::Ref<EquipmentEnhancementUIComponent> self(this);
  auto* equipment = _equipmentManager;
  if (equipment == nullptr) co_return;
  // Copied because the player can select another slot while the upgrade is awaited; the checks,
  // the prices and the upgrade must all concern the same type.
  const EquipmentType type = _selectedEquipmentType;
  if (equipment->GetEnhancementLevel(type) >= MAX_LEVEL) {
    ToastManager::ShowToast(LocalizationManager::GetLocalizedText("toast_maxupgrade"));
    co_return;
  }
  auto* currency = _currencyManager;
  if (currency == nullptr) co_return;
  EquipmentEnhancementData& data = equipment->EnhancementData();
  if (!currency->CanAfford(ECurrencyType::Gold, data.GetEnhancementGoldCost(type), true)) co_return;
  if (!currency->CanAfford(CurrencyUtils::MapEquipmentToCurrency(type), data.GetEnhancementKitCost(type), true)) co_return;
  const int32_t before = workshop::RoundedCombatPower();
  bool gained = false;
  try {
    gained = co_await equipment->EnhanceEquipmentAsync(type, false);
  } catch (const std::exception& e) {
    RLog::LogError(std::string("[EquipmentEnhancementUIComponent] 강화 중 오류: ") + e.what());
    co_return;
  }
  if (!gained) {
    ToastManager::ShowToast(NO_GAIN_TOAST_ID);
    co_return;
  }
  workshop::ShowCombatPowerChange(before);
  if (self) RefreshDisplay();
  equipment->CheckAvailableEnhancements();
  AudioUtils::RequestPlaySFXUnscaled(ENHANCE_SOUND, 1.0f, 1.0f);
}

bool EquipmentEnhancementUIComponent::Qualifies(EquipmentType type) {
  auto* equipment = _equipmentManager;
  auto* currency = _currencyManager;
  if (equipment == nullptr || currency == nullptr) return false;
  if (equipment->GetEnhancementLevel(type) >= MAX_LEVEL) return false;
  EquipmentEnhancementData& data = equipment->EnhancementData();
  return currency->CanAfford(ECurrencyType::Gold, data.GetEnhancementGoldCost(type), false) &&
         currency->CanAfford(CurrencyUtils::MapEquipmentToCurrency(type), data.GetEnhancementKitCost(type), false);
}

// One qualifying type is enough for true, and the search stops there. The toast appears only when
// no type qualifies and the caller asked for it.
bool EquipmentEnhancementUIComponent::CanBulkEnhance(bool showToast) {
  if (_currencyManager == nullptr) return false;
  for (EquipmentType type : engine::EnumValues<EquipmentType>())
    if (Qualifies(type)) return true;
  if (showToast) ToastManager::ShowToast(LocalizationManager::GetLocalizedText("toast_noupgradekit"));
  return false;
}

void EquipmentEnhancementUIComponent::PublicBulkEnhance() {
  if (!CanBulkEnhance(true)) return;
  engine::Ref<EquipmentEnhancementUIComponent> self(this);
  // The lambda captures nothing and takes the Ref as a parameter: a coroutine copies its
  // parameters into its frame, while captures would live in the lambda object, which is gone when
  // this method returns.
  auto run = [](engine::Ref<EquipmentEnhancementUIComponent> tab) -> engine::Task<> {
    if (EquipmentEnhancementUIComponent* t = tab.Get()) co_await t->PerformBulkEnhancementAsync();
    AudioUtils::RequestPlaySFXUnscaled(ENHANCE_SOUND, 1.0f, 1.0f);
  };
  _running = run(self);
}

void EquipmentEnhancementUIComponent::OnBulkEnhanceButtonClicked() {
  if (!CanBulkEnhance(true)) {
    ToastManager::ShowToast(NO_GAIN_TOAST_ID);
    return;
  }
  _running = PerformBulkEnhancementAsync();
}

// Starts an upgrade for each qualifying type, then awaits them in the same order and adds up the
// gained levels: gains of 2, 0 and 3 make a total of 5. A total below 1 ends the run without saves
// or a completion message.
engine::Task<> EquipmentEnhancementUIComponent::PerformBulkEnhancementAsync() {
  auto pin = PinForCoroutine();
  engine::Ref<EquipmentEnhancementUIComponent> self(this);
  auto* equipment = _equipmentManager;
  if (equipment == nullptr) co_return;
  const int32_t before = workshop::RoundedCombatPower();
  std::vector<engine::Task<int32_t>> started;
  for (EquipmentType type : engine::EnumValues<EquipmentType>()) {
    if (!self || _isClosing) co_return;
    // Qualifies is asked right before each start, so it judges the level and wallet as they stand
    // after the earlier starts.
    if (Qualifies(type)) started.push_back(equipment->EnhanceEquipmentToMaxAsync(type, true, true));
  }
  int32_t total = 0;
  try {
    for (auto& task : started) total += co_await task;
  } catch (const std::exception& e) {
    RLog::LogError(std::string("[EquipmentEnhancementUIComponent] 일괄 강화 중 오류: ") + e.what());
    co_return;
  }
  if (total < 1) co_return;
  // Only the visuals depend on the tab being shown. The saves and the message below also run when
  // the player has left, because the levels are already gained.
  if (self && IsShowing()) {
    for (const auto& ref : _equipmentSlots)
      if (EquipmentEnhancementSlot* slot = ref.Get())
        slot->UpdateEnhancementLevel(equipment->GetEnhancementLevel(slot->GetEquipmentType()), false);
    workshop::ShowCombatPowerChange(before);
    PlaySuccessEffect();
    RefreshDisplay();
  }
  co_await equipment->SaveEquipmentDataAsync();
  if (auto* currency = _currencyManager) co_await currency->SaveCurrencyDataAsync();
  if (auto* broker = _messageBroker) broker->PublishSafe(EquipmentEnhancementCompletedData(total));
  if (self && IsShowing()) equipment->CheckAvailableEnhancements();
}

}  // namespace game
