/*
 * Drives the workshop's refinement tab around one flag, _isRefinementMode: a paid draw turns it
 * on, and a confirmed result, a cancel or taking another slot turns it off. SetRefinementComponent
 * has to run first, because it fetches the managers, wires most of the buttons and loads the slot
 * that later calls work on. PublicRefine pays and stores the drawn types in this component, and
 * ConfirmAsync hands them to the equipment manager. The two lock flags feed the gem price, the
 * draw and the rows on screen, so a change to either must refresh all of these. While a draw is
 * pending, slot and tab changes are parked in _pendingAction until the player answers the
 * confirmation popup.
 */
#include "game/meta/equipment/ui/workshop/EquipmentRefinementUIComponent.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/object/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/util/Enum.h"
#include "engine/util/Format.h"
#include "game/battle/damage/DamageCalculationManager.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/core/messages/CurrencyMessages.h"
#include "game/core/messages/LobbyProgressMessages.h"
#include "game/core/resources/ResourceUtility.h"
#include "game/core/util/RLog.h"
#include "game/meta/currency/CurrencyManager.h"
#include "game/meta/equipment/EquipmentManager.h"
#include "game/meta/equipment/ui/workshop/EquipmentRefineResultPopup.h"
#include "game/meta/equipment/ui/workshop/EquipmentRefinementSlot.h"
#include "game/ui/core/UIManager.h"
#include "game/ui/widgets/items/CostUIComponent.h"
#include "game/ui/widgets/SimpleTooltip.h"
#include "game/ui/widgets/items/TopCurrencyBoxComponent.h"
#include "game/ui/widgets/WidgetSetters.h"
#include "pellum/services/Installer.h"

namespace game {

// ---------------------------------------------------------------- snapshot and payload

EquipmentStatSnapshot EquipmentRefinementUIComponent::CaptureSnapshot(const Equipment* equipment) {
  // The snapshot copies plain values, so it keeps the old numbers even when the same Equipment
  // object is changed later. ConfirmAsync relies on this for its before and after comparison.
  EquipmentStatSnapshot snapshot;
  if (equipment == nullptr) return snapshot;
  snapshot.Attack = equipment->attackPower;
  snapshot.FirstType = equipment->bonusType;
  snapshot.FirstValue = equipment->GetTotalBonusValue();
  snapshot.SecondType = equipment->secondaryBonusType;
  snapshot.SecondValue = equipment->secondaryBonusValue;
  return snapshot;
}

// Compares with a tolerance that grows with the inputs: around 100 it is 0.0001, so 100 and
// 100.00005 count as equal while 100 and 100.5 do not. The tiny floor matters for two zeros: the
// test is a strict less-than, and with a tolerance of zero they would count as different.
bool NearlyEqual(float a, float b) {
  const float tolerance = std::max(0.000001f * std::max(std::fabs(a), std::fabs(b)), 8.0f * std::numeric_limits<float>::min());
  return std::fabs(a - b) < tolerance;
}

namespace {

const char* const REFINE_NO_EQUIPMENT_TEXT = "장비 없음";

const char* RefineRarityKey(EquipmentRarity rarity) {
  switch (rarity) {
    case EquipmentRarity::Common: return "equipment_rarity_common";
    case EquipmentRarity::Uncommon: return "equipment_rarity_uncommon";
    case EquipmentRarity::Rare: return "equipment_rarity_rare";
    case EquipmentRarity::Epic: return "equipment_rarity_epic";
    case EquipmentRarity::Legendary: return "equipment_rarity_legendary";
  }
  // Reached only for a value outside the five rarities. The caller checks for null and shows a
  // fixed text instead.
  return nullptr;
}


// Yields no delta when a stat kept both its type and its value. A changed type is enough on its
// own: a stat that goes from one bonus type to another at 12 both times still gives a delta.
std::optional<EquipmentRefineResultPayload::StatDelta> RefineDeltaOf(EquipmentBonusType typeBefore, float before,
                                                               EquipmentBonusType typeAfter, float after) {
  if (typeBefore == typeAfter && NearlyEqual(before, after)) return std::nullopt;
  auto* manager = FindManagerQuietly<EquipmentManager>();
  // Without an equipment manager the enum's own name stands in, so a delta is never left without a
  // label.
  auto name = [manager](EquipmentBonusType type) {
    return manager != nullptr ? manager->GetEquipmentBonusTypeName(type) : engine::EnumToString(type);
  };
  EquipmentRefineResultPayload::StatDelta delta;
  delta.TypeBefore = typeBefore;
  delta.TypeAfter = typeAfter;
  delta.NameBefore = name(typeBefore);
  delta.NameAfter = name(typeAfter);
  delta.Before = before;
  delta.After = after;
  return delta;
}

}  // namespace

// Each power figure is picked in order: the value passed in, then the damage manager's current
// attack power, then the sum of the snapshot. As an example of the last, attack 100 with bonuses
// 12 and 8 gives 120. When neither power is passed and a damage manager exists, both sides read
// the same current value, so only the stats can then show a difference.
std::optional<EquipmentRefineResultPayload> EquipmentRefinementUIComponent::BuildRefineResultPayload(
    const EquipmentStatSnapshot& before, const EquipmentStatSnapshot& after, std::optional<float> powerBefore,
    std::optional<float> powerAfter) {
  auto* damage = FindManagerQuietly<DamageCalculationManager>();
  EquipmentRefineResultPayload payload;
  payload.PowerBefore = powerBefore ? *powerBefore : (damage != nullptr ? damage->BaseAttackPower() : ComputePowerScore(before));
  payload.PowerAfter = powerAfter ? *powerAfter : (damage != nullptr ? damage->BaseAttackPower() : ComputePowerScore(after));
  payload.Stat1 = RefineDeltaOf(before.FirstType, before.FirstValue, after.FirstType, after.FirstValue);
  payload.Stat2 = RefineDeltaOf(before.SecondType, before.SecondValue, after.SecondType, after.SecondValue);
  // An empty result means that nothing visible changed, and ShowRefineResult then opens no popup.
  if (!payload.Stat1 && !payload.Stat2 && NearlyEqual(payload.PowerBefore, payload.PowerAfter)) return std::nullopt;
  return payload;
}

void EquipmentRefinementUIComponent::ShowRefineResult(const EquipmentStatSnapshot& before, const EquipmentStatSnapshot& after,
                                                      std::optional<float> powerBefore, std::optional<float> powerAfter) {
  auto payload = BuildRefineResultPayload(before, after, powerBefore, powerAfter);
  auto* ui = FindManagerQuietly<UIManager>();
  if (!payload || ui == nullptr || FindManagerQuietly<EquipmentManager>() == nullptr) return;
  ui->Show<EquipmentRefineResultPopup>({*payload});
}

// ---------------------------------------------------------------- lifecycle

void EquipmentRefinementUIComponent::OnEnable() {
  _messageBroker = pellum::MainInstaller::TryResolve<pellum::IMessageBrokerService>();
  // The flag keeps a second enable from subscribing twice, which would refresh the costs twice for
  // each currency change.
  if (auto* broker = _messageBroker; broker != nullptr && !_brokerSubscribed) {
    broker->Subscribe<CurrencyChangedEventData>(this, &EquipmentRefinementUIComponent::HandleCurrencyChanged);
    _brokerSubscribed = true;
  }
  // Old handlers of this component go first, so enabling it again leaves one handler per button.
  // With two, a single click would flip the lock and flip it straight back.
  if (engine::Button* b = _firstStatLockButton.Get()) {
    b->onClick.RemoveAll(this);
    b->onClick.Add(this, [this] { ToggleStatLock(true); });
  }
  if (engine::Button* b = _secondStatLockButton.Get()) {
    b->onClick.RemoveAll(this);
    b->onClick.Add(this, [this] { ToggleStatLock(false); });
  }
}

// Gives the shared cost area back to the general panel and takes the refine button out of use. Its
// click handler is added again only by SetRefinementComponent, so enabling the component is not
// enough to make the button work. A pending draw is not cleared here; TakeSlot does that at the
// next set-up.
void EquipmentRefinementUIComponent::OnDisable() {
  if (_brokerSubscribed)
    if (auto* broker = pellum::MainInstaller::TryResolve<pellum::IMessageBrokerService>()) broker->UnsubscribeAll(this);
  _brokerSubscribed = false;
  widgets::Show(_costPanelForRefinement, false);
  widgets::Show(_costPanelGeneral, true);
  widgets::Show(_lockedOverlay, false);
  if (engine::Button* b = _refinementButton.Get()) {
    b->onClick.RemoveAll(this);
    b->gameObject()->SetActive(false);
  }
}

// Slots and buttons are separate objects that can outlive this component, and their events hold
// handlers that point to it, so each one is detached here. The broker step does nothing when
// OnDisable has already unsubscribed.
void EquipmentRefinementUIComponent::OnDestroy() {
  if (_brokerSubscribed)
    if (auto* broker = pellum::MainInstaller::TryResolve<pellum::IMessageBrokerService>()) broker->UnsubscribeAll(this);
  _brokerSubscribed = false;
  for (const auto& ref : _equipmentSlots)
    if (EquipmentRefinementSlot* slot = ref.Get()) slot->OnSlotClicked.RemoveAll(this);
  for (engine::Button* b : {_confirmationCancleButton.Get(), _confirmationConfirmButton.Get(), _firstStatLockButton.Get(),
                            _secondStatLockButton.Get(), _refinementButton.Get(), _tooltipButton.Get()})
    if (b != nullptr) b->onClick.RemoveAll(this);
}

// ---------------------------------------------------------------- set-up

void EquipmentRefinementUIComponent::OnTooltipUIButtonClicked() {
  SimpleTooltip* tooltip = _toolTipUI.Get();
  if (tooltip == nullptr) return;
  tooltip->Initialize(LocalizationManager::GetLocalizedText("addstat_desc"));
  tooltip->Show().Forget();
}

// Can be called again for each opening of the tab. The managers are fetched first because taking
// the slot and working out the prices depend on them. Of the passed item mainly the type matters:
// ApplyActions receives the item itself, but InitializeSelectSlot then replaces it with whatever
// is equipped in that slot. A null item selects the helmet slot.
void EquipmentRefinementUIComponent::SetRefinementComponent(const std::shared_ptr<Equipment>& equipment,
                                                            const WorkshopActions& actions) {
  _equipmentManager = FindManagerQuietly<EquipmentManager>();
  _currencyManager = FindManagerQuietly<CurrencyManager>();
  _currentEquipment = equipment;
  _currentEquipmentType = equipment ? equipment->equipmentType : EquipmentType::Helmet;
  // Removes before adding, so repeated set-ups do not stack handlers; a stacked refine handler
  // would pay for two draws on one click.
  auto rewire = [this](const engine::Ref<engine::Button>& ref, void (EquipmentRefinementUIComponent::*handler)()) {
    if (engine::Button* b = ref.Get()) {
      b->onClick.RemoveAll(this);
      b->onClick.Add(this, handler);
    }
  };
  rewire(_confirmationConfirmButton, &EquipmentRefinementUIComponent::OnConfirmationConfirmButtonCliked);
  rewire(_confirmationCancleButton, &EquipmentRefinementUIComponent::OnConfirmationCancleButtonCliked);
  rewire(_tooltipButton, &EquipmentRefinementUIComponent::OnTooltipUIButtonClicked);
  rewire(_refinementButton, &EquipmentRefinementUIComponent::PublicRefine);
  widgets::Show(_costPanelGeneral, false);
  widgets::Show(_costPanelForRefinement, true);
  widgets::Show(_refineEffectObject, false);
  workshop::ApplyActions(_actionButtons, actions, _currentEquipment);
  if (TopCurrencyBoxComponent* box = _topCurrencyBox.Get()) {
    box->Initialize({ECurrencyType::Gold, ECurrencyType::Gem, ECurrencyType::ReforgeCurrency},
                    _currencyManager, false);
    box->Refresh();
  }
  // Must come before the cost entries are filled, since the price depends on the rarity and tier
  // of the item and on the lock flags that this call loads.
  InitializeSelectSlot(_currentEquipmentType);
  if (auto* currency = _currencyManager) {
    // The position in the list decides the currency: entry 0 is the refine currency, entry 1 the
    // gems, and later entries stay hidden. The gem entry is shown here even with no lock set; the
    // RefreshDisplay at the end hides it in that case.
    for (size_t i = 0; i < _costUIComponents.size(); ++i) {
      CostUIComponent* cost = _costUIComponents[i].Get();
      if (cost == nullptr) continue;
      if (i == 0) {
        cost->Show();
        cost->InitializeCost(currency->GetCurrencyData(ECurrencyType::ReforgeCurrency).get(), CalculateRefinementCost(),
                             currency->GetCurrency(ECurrencyType::ReforgeCurrency));
      } else if (i == 1) {
        cost->Show();
        cost->InitializeCost(currency->GetCurrencyData(ECurrencyType::Gem).get(), CalculateGemLockCost(),
                             currency->GetCurrency(ECurrencyType::Gem));
      } else {
        cost->Hide();
      }
    }
  }
  auto* manager = _equipmentManager;
  for (const auto& ref : _equipmentSlots) {
    EquipmentRefinementSlot* slot = ref.Get();
    if (slot == nullptr) continue;
    // The handler is added back only for a slot that holds an item, so clicking an empty slot does
    // nothing.
    slot->OnSlotClicked.RemoveAll(this);
    if (manager == nullptr) continue;
    auto found = manager->EquippedItems().find(slot->GetEquipmentType());
    if (found == manager->EquippedItems().end() || !found->second) continue;
    slot->Initialize(found->second->equipmentType, found->second);
    slot->OnSlotClicked.Add(this, &EquipmentRefinementUIComponent::OnSlotClicked);
  }
  SelectSlot(_currentEquipmentType);
  RefreshDisplay();
}

// Makes a slot current without redrawing; callers refresh afterwards. Both lock flags are
// overwritten with the manager's state for that slot, and any pending draw is dropped because
// refinement mode ends here.
void EquipmentRefinementUIComponent::TakeSlot(EquipmentType type) {
  _currentEquipmentType = type;
  // Cleared before the lookup, so a slot with nothing equipped ends up with no item rather than
  // the one from the previous slot.
  _currentEquipment = nullptr;
  if (auto* manager = _equipmentManager) {
    auto found = manager->EquippedItems().find(type);
    if (found != manager->EquippedItems().end()) _currentEquipment = found->second;
    std::tie(_firstStatLocked, _secondStatLocked) = manager->GetStatLockState(type);
  } else {
    _firstStatLocked = _secondStatLocked = false;
  }
  for (const auto& ref : _equipmentSlots)
    if (EquipmentRefinementSlot* slot = ref.Get()) slot->SetSelected(slot->GetEquipmentType() == type);
  _isRefinementMode = false;
}

// Unlike SelectSlot it has no check for the same type, so set-up reloads the item and locks even
// when the slot has not changed.
void EquipmentRefinementUIComponent::InitializeSelectSlot(EquipmentType type) {
  TakeSlot(type);
  RefreshDisplay();
}

void EquipmentRefinementUIComponent::SelectSlot(EquipmentType type) {
  // Choosing the current slot again must not reach TakeSlot, which would throw away a pending draw
  // and reload the lock flags.
  if (type == _currentEquipmentType) return;
  widgets::Show(_firstStatLockOverlay, false);
  widgets::Show(_secondStatLockOverlay, false);
  TakeSlot(type);
  RefreshDisplay();
}

// ---------------------------------------------------------------- flow

int32_t EquipmentRefinementUIComponent::CalculateRefinementCost() const {
  auto* manager = _equipmentManager;
  // The price is 0 when there is no item, so a zero here does not mean a free draw; PublicRefine
  // checks for an item before it asks for the price.
  if (manager == nullptr || !_currentEquipment) return 0;
  return manager->CalculateRefinementCost(_currentEquipment->rarity, _currentEquipment->tier);
}

// Only tests the balances. SpendRefineCurrency tests them again before it takes anything.
bool EquipmentRefinementUIComponent::CanAffordRefinement(bool isShowItemDisplay) {
  auto* currency = _currencyManager;
  if (currency == nullptr) return false;
  bool affordable = currency->CanAfford(ECurrencyType::ReforgeCurrency, CalculateRefinementCost(), isShowItemDisplay);
  // Asked even when the refine currency is short, so both shortage popups can open.
  if (const int32_t gems = CalculateGemLockCost(); gems > 0)
    affordable = currency->CanAfford(ECurrencyType::Gem, gems, isShowItemDisplay) && affordable;
  return affordable;
}

// Takes both currencies or neither. Both balances are checked before the first spend, and if the
// gem spend still fails, the refine currency is given back. With a cost of 30 and one lock, that
// means 30 refine currency and 20 gems; a failed gem spend returns the 30 and the method reports
// false.
bool EquipmentRefinementUIComponent::SpendRefineCurrency() {
  auto* currency = _currencyManager;
  if (currency == nullptr) return false;
  const int32_t cost = CalculateRefinementCost();
  const int32_t gems = CalculateGemLockCost();
  if (!currency->CanAfford(ECurrencyType::ReforgeCurrency, cost, true)) return false;
  if (gems > 0 && !currency->CanAfford(ECurrencyType::Gem, gems, true)) return false;
  const bool spent = currency->SpendCurrency(ECurrencyType::ReforgeCurrency, cost, true);
  // With no locks the first spend is the whole payment. If it failed, the method returns before
  // any gems are touched.
  if (gems == 0 || !spent) return spent;
  if (currency->SpendCurrency(ECurrencyType::Gem, gems, true)) return true;
  currency->ModifyCurrency(ECurrencyType::ReforgeCurrency, cost, false, true, "SpendRefineCurrency");
  return false;
}


bool EquipmentRefinementUIComponent::GenerateRandomNewStats() {
  if (!SpendRefineCurrency()) {
    RLog::LogError("커런시 소비 실패");
    return false;
  }
  // Marks a paid draw, not a confirmed one: it is sent before the types are drawn, and
  // ConfirmAsync does not send it again.
  if (auto* broker = _messageBroker) broker->PublishSafe(EquipmentRefinementCompletedMessage::Instance());
  // The drawn types are only kept here. The item stays as it was until ConfirmAsync passes them to
  // the manager.
  std::tie(_newFirstBonusType, _newSecondBonusType) =
      workshop::DrawBonusTypes(_currentEquipmentType, _currentEquipment.get(), _firstStatLocked, _secondStatLocked);
  return true;
}

void EquipmentRefinementUIComponent::PublicRefine() {
  if (!_currentEquipment || !CanAffordRefinement(true)) return;
  // Turning the object off and on restarts the effect when it is still active from an earlier
  // draw; turning on an active object would change nothing.
  if (engine::GameObject* effect = _refineEffectObject.Get()) {
    effect->SetActive(false);
    effect->SetActive(true);
  }
  // Refinement mode begins only after payment, so a failed payment leaves the tab in its normal
  // state.
  if (!GenerateRandomNewStats()) return;
  _isRefinementMode = true;
  RefreshDisplay();
}

engine::Task<> EquipmentRefinementUIComponent::ConfirmAsync() {
  auto pin = PinForCoroutine();
  engine::Ref<EquipmentRefinementUIComponent> self(this);
  auto* manager = _equipmentManager;
  if (manager == nullptr || !_currentEquipment) co_return;
  // A shared copy keeps this item alive and fixed across the wait. _currentEquipment may point to
  // another slot's item by the time the call returns.
  std::shared_ptr<Equipment> item = _currentEquipment;
  // Stats and power must be read before the wait, because the refinement changes the item and the
  // old numbers are then gone.
  const EquipmentStatSnapshot before = CaptureSnapshot(item.get());
  auto* damage = FindManagerQuietly<DamageCalculationManager>();
  std::optional<float> powerBefore;
  if (damage != nullptr) powerBefore = damage->BaseAttackPower();
  const bool applied = co_await manager->RefineEquipmentAsync(_currentEquipmentType, _firstStatLocked, _secondStatLocked,
                                                              _newFirstBonusType, _newSecondBonusType);
  // The component can be destroyed during the wait, so self is tested before any member is used.
  // When the refinement was not applied, refinement mode stays on and the player can confirm again
  // or cancel.
  if (!applied || !self) co_return;
  _isRefinementMode = false;
  std::optional<float> powerAfter;
  if (damage != nullptr) powerAfter = damage->BaseAttackPower();
  ShowRefineResult(before, CaptureSnapshot(item.get()), powerBefore, powerAfter);
  RefreshDisplay();
}

// Ending refinement mode is what drops the draw. The drawn types stay in their fields but are
// displayed only in that mode, and the next draw overwrites them.
void EquipmentRefinementUIComponent::OnRefinementCancleButtonClicked() {
  widgets::Show(_confirmationPopup, false);
  _isRefinementMode = false;
  RefreshDisplay();
}

void EquipmentRefinementUIComponent::ToggleStatLock(bool isFirst) {
  // Locks are frozen while a draw is pending: the gems were paid and the types drawn for the
  // present locks, and ConfirmAsync passes these same flags to the manager. The setters do not
  // make this check themselves.
  if (_isRefinementMode) return;
  if (isFirst) {
    SetFirstStatLocked(!_firstStatLocked);
  } else {
    SetSecondStatLocked(!_secondStatLocked);
  }
}

// A lock changes three parts of the screen: the refine button, which is disabled when both stats
// are locked, the lock icons and overlays, and the gem price. The early return skips this work
// when nothing changed.
void EquipmentRefinementUIComponent::SetFirstStatLocked(bool locked) {
  if (_firstStatLocked == locked) return;
  _firstStatLocked = locked;
  UpdateButtons();
  UpdateLockVisuals();
  UpdateCostUIComponents();
}

void EquipmentRefinementUIComponent::SetSecondStatLocked(bool locked) {
  if (_secondStatLocked == locked) return;
  _secondStatLocked = locked;
  UpdateButtons();
  UpdateLockVisuals();
  UpdateCostUIComponents();
}

// ---------------------------------------------------------------- screen

bool EquipmentRefinementUIComponent::IsRefinable() const {
  // Relies on the order of the rarity enum, where Rare itself is excluded. An Epic item with no
  // bonus in either position does not qualify.
  return _currentEquipment && _currentEquipment->rarity > EquipmentRarity::Rare &&
         (_currentEquipment->bonusType != EquipmentBonusType::None ||
          _currentEquipment->secondaryBonusType != EquipmentBonusType::None);
}

std::string EquipmentRefinementUIComponent::BonusName(EquipmentBonusType type) const {
  auto* manager = _equipmentManager;
  return manager != nullptr ? manager->GetEquipmentBonusTypeName(type) : engine::EnumToString(type);
}

// The order matters because later steps override earlier ones. For an Epic item with only a first
// bonus, UpdateEquipmentInfo shows both stat rows and UpdateStatsDisplay then hides the second.
void EquipmentRefinementUIComponent::RefreshDisplay() {
  UpdateEquipmentInfo();
  UpdateRefinementInfo();
  UpdateStatsDisplay();
  UpdateButtons();
}

void EquipmentRefinementUIComponent::UpdateEquipmentInfo() {
  engine::Image* icon = _equipmentIcon.Get();
  engine::Image* frame = _equipmentBackground.Get();
  if (!_currentEquipment) {
    if (icon != nullptr) icon->SetColor({0.5f, 0.5f, 0.5f, 1.0f});
    if (frame != nullptr) frame->SetColor({0.5f, 0.5f, 0.5f, 1.0f});
    widgets::SetText(_equipmentTierText, "");
    widgets::SetText(_equipmentTypeText, REFINE_NO_EQUIPMENT_TEXT);
    widgets::Show(_noAdditionalStatsObject, true);
    widgets::Show(_resultPanel, false);
    return;
  }
  const Equipment& item = *_currentEquipment;
  if (icon != nullptr) {
    icon->SetColor(engine::Color::White());
    // When the sprite cannot be loaded, the icon keeps the picture it had.
    if (auto sprite = ResourceUtility::LoadSprite(item.iconPath)) icon->SetSprite(std::move(sprite));
  }
  if (frame != nullptr) {
    frame->SetColor(engine::Color::White());
    if (auto sprite = ResourceUtility::LoadSprite(item.rarityFramePath)) frame->SetSprite(std::move(sprite));
  }
  widgets::SetText(_equipmentTierText, LocalizationManager::GetLocalizedTextFormat("equipment_tier_suffix", static_cast<int32_t>(item.tier)));
  widgets::SetText(_equipmentTypeText, EquipmentTypeDisplayText(item.equipmentType));
  widgets::Show(_noAdditionalStatsObject, false);
  widgets::Show(_resultPanel, true);
  widgets::Show(_firstStatSlot, true);
  widgets::Show(_secondStatSlot, true);
  widgets::SetText(_firstStatNameText, BonusName(item.bonusType));
  widgets::SetText(_secondStatNameText, BonusName(item.secondaryBonusType));
  // Shown without decimals, so 12.4 reads as +12. The first stat uses the item's total bonus,
  // while the second uses its stored value directly.
  widgets::SetText(_firstStatValueText, engine::Format("+{0:F0}", item.GetTotalBonusValue()));
  widgets::SetText(_secondStatValueText, engine::Format("+{0:F0}", item.secondaryBonusValue));
  UpdateLockButtonImage(_firstStatLockButtonImage.Get(), _firstStatLocked);
  UpdateLockButtonImage(_secondStatLockButtonImage.Get(), _secondStatLocked);
}

// The result rows set the present bonus name against the drawn one. They carry no values, because
// a draw holds bonus types only.
void EquipmentRefinementUIComponent::UpdateRefinementInfo() {
  UpdateCostUIComponents();
  widgets::Show(_firstResultSlot, _isRefinementMode);
  widgets::Show(_secondResultSlot, _isRefinementMode);
  for (const auto* text : {&_firstStatNameText, &_firstStatValueText, &_secondStatNameText, &_secondStatValueText})
    widgets::ShowOwner(*text, !_isRefinementMode);
  if (!_isRefinementMode || !_currentEquipment) return;
  widgets::SetText(_firstCurrentStatText, BonusName(_currentEquipment->bonusType));
  widgets::SetText(_secondCurrentStatText, BonusName(_currentEquipment->secondaryBonusType));
  widgets::SetText(_firstNewStatText, BonusName(_newFirstBonusType));
  widgets::SetText(_secondNewStatText, BonusName(_newSecondBonusType));
}

void EquipmentRefinementUIComponent::UpdateStatsDisplay() {
  if (!IsRefinable()) {
    widgets::Show(_normalStatsPanel, false);
    for (const auto* row : {&_firstStatSlot, &_secondStatSlot, &_firstResultSlot, &_secondResultSlot}) widgets::Show(*row, false);
    widgets::Show(_resultPanel, false);
    widgets::Show(_noAdditionalStatsObject, true);
    // An empty slot is reported as Common, so the message always has a rarity to name.
    const EquipmentRarity rarity = _currentEquipment ? _currentEquipment->rarity : EquipmentRarity::Common;
    const char* key = RefineRarityKey(rarity);
    widgets::SetText(_noAdditionalStatsText, LocalizationManager::GetLocalizedTextFormat(
                                        "equipment_refine_unavailable_low_rarity",
                                        key != nullptr ? LocalizationManager::GetLocalizedText(key) : std::string("알 수 없음")));
    return;
  }
  const Equipment& item = *_currentEquipment;
  widgets::Show(_noAdditionalStatsObject, false);
  widgets::Show(_resultPanel, true);
  widgets::Show(_normalStatsPanel, true);
  const bool firstExists = item.bonusType != EquipmentBonusType::None;
  const bool secondExists = item.secondaryBonusType != EquipmentBonusType::None;
  // During a pending draw each existing stat gets one row: a locked stat keeps its normal row and
  // an unlocked one gets the result row. With the first locked and the second not, the first
  // normal row and the second result row are visible.
  if (_isRefinementMode) {
    widgets::Show(_firstStatSlot, firstExists && _firstStatLocked);
    widgets::Show(_secondStatSlot, secondExists && _secondStatLocked);
    widgets::Show(_firstResultSlot, firstExists && !_firstStatLocked);
    widgets::Show(_secondResultSlot, secondExists && !_secondStatLocked);
  } else {
    widgets::Show(_firstStatSlot, firstExists);
    widgets::Show(_secondStatSlot, secondExists);
    widgets::Show(_firstResultSlot, false);
    widgets::Show(_secondResultSlot, false);
  }
  if (engine::Button* b = _firstStatLockButton.Get()) b->SetInteractable(!(_isRefinementMode && _firstStatLocked));
  if (engine::Button* b = _secondStatLockButton.Get()) b->SetInteractable(!(_isRefinementMode && _secondStatLocked));
  UpdateLockVisuals();
}

void EquipmentRefinementUIComponent::UpdateLockVisuals() {
  widgets::Show(_firstStatLockOverlay, _firstStatLocked);
  widgets::Show(_secondStatLockOverlay, _secondStatLocked);
  UpdateLockButtonImage(_firstStatLockButtonImage.Get(), _firstStatLocked);
  UpdateLockButtonImage(_secondStatLockButtonImage.Get(), _secondStatLocked);
}

// A missing image or sprite leaves the button as it is.
void EquipmentRefinementUIComponent::UpdateLockButtonImage(engine::Image* image, bool locked) {
  if (image == nullptr) return;
  const auto& sprite = locked ? _lockLockedSprite : _lockUnlockedSprite;
  if (sprite) image->SetSprite(sprite);
}

void EquipmentRefinementUIComponent::UpdateButtons() {
  engine::Button* refine = _refinementButton.Get();
  const bool refinableRarity = _currentEquipment && _currentEquipment->rarity > EquipmentRarity::Rare;
  if (refinableRarity) {
    widgets::Show(_lockedOverlay, false);
    // Hidden while a draw is pending, so a second draw cannot be paid from this button before the
    // first is kept or dropped.
    if (refine != nullptr) refine->gameObject()->SetActive(!_isRefinementMode);
    // Keep and discard stand over a drawn result; a piece that cannot be refined leaves them as
    // the set-up put them.
    for (size_t i = 0; i < _actionButtons.size() && i < 2; ++i)
      if (engine::Button* b = _actionButtons[i].button.Get()) b->gameObject()->SetActive(_isRefinementMode);
    // With both stats locked there is nothing left to draw.
    if (refine != nullptr) refine->SetInteractable(!(_firstStatLocked && _secondStatLocked));
  } else {
    // For no item, or one of Rare or below, the refine button stays visible under the overlay but
    // cannot be pressed.
    widgets::Show(_lockedOverlay, true);
    if (refine != nullptr) {
      refine->gameObject()->SetActive(true);
      refine->SetInteractable(false);
    }
  }
  // Has to come last, since the colours follow the interactable state set above.
  if (refine != nullptr)
    workshop::TintButton(refine, refine->interactable()
                                     ? workshop::ButtonTint{_refineActiveButtonColor, _refineActiveInnerImageColor, _refineActiveTextColor}
                                     : workshop::ButtonTint{_refineInactiveButtonColor, _refineInactiveInnerImageColor,
                                                            _refineInactiveTextColor});
}

void EquipmentRefinementUIComponent::UpdateCostUIComponents() {
  if (_costUIComponents.empty()) return;
  // Any lock adds a gem price beside the refine price, which calls for the wider background. One
  // lock shows 20 gems and two show 40. Without a currency manager the balances read as 0.
  const bool anyLock = _firstStatLocked || _secondStatLocked;
  widgets::Show(_costDoubleBG, anyLock);
  widgets::Show(_costSingleBG, !anyLock);
  auto* currency = _currencyManager;
  for (size_t i = 0; i < _costUIComponents.size(); ++i) {
    CostUIComponent* cost = _costUIComponents[i].Get();
    if (cost == nullptr) continue;
    if (i == 0) {
      cost->Show();
      cost->UpdateCost(CalculateRefinementCost(), currency != nullptr ? currency->GetCurrency(ECurrencyType::ReforgeCurrency) : 0);
    } else if (i == 1 && anyLock) {
      cost->Show();
      cost->UpdateCost(CalculateGemLockCost(), currency != nullptr ? currency->GetCurrency(ECurrencyType::Gem) : 0);
    } else {
      cost->Hide();
    }
  }
}

void EquipmentRefinementUIComponent::HandleCurrencyChanged(const CurrencyChangedEventData& data) {
  // Only these two currencies appear in the refinement price, so other changes need no redraw
  // here.
  if (data.CurrencyType == ECurrencyType::ReforgeCurrency || data.CurrencyType == ECurrencyType::Gem) UpdateCostUIComponents();
}

// ---------------------------------------------------------------- discard confirmation

bool EquipmentRefinementUIComponent::IsConfirmationShown() const {
  engine::GameObject* overlay = _confirmationPopup.Get();
  return overlay != nullptr && overlay->activeSelf();
}

// Only records what was asked for and opens the popup. The action itself runs in
// OnConfirmationConfirmButtonCliked.
void EquipmentRefinementUIComponent::ShowConfirmation(PendingActionType action) {
  _pendingAction = action;
  widgets::Show(_confirmationPopup, true);
}

void EquipmentRefinementUIComponent::OnSlotClicked(EquipmentType type) {
  // A click on the current slot during a pending draw goes to SelectSlot, which returns at once,
  // so the draw is kept and no question is asked.
  if (!_isRefinementMode || type == _currentEquipmentType) {
    SelectSlot(type);
    return;
  }
  _pendingEquipmentType = type;
  ShowConfirmation(PendingActionType::SwitchSlot);
}

// With no draw pending there is nothing to lose, so the callback runs immediately. An empty
// callback is skipped, because calling an empty std::function throws. Otherwise it is held until
// the popup is answered.
void EquipmentRefinementUIComponent::ShowWorkshopSwitchConfirmation(std::function<void()> onConfirm) {
  if (!_isRefinementMode) {
    if (onConfirm) onConfirm();
    return;
  }
  _externalConfirmCallback = std::move(onConfirm);
  ShowConfirmation(PendingActionType::SwitchWorkshopMode);
}

void EquipmentRefinementUIComponent::RequestWorkshopModeChange(EWorkShopMode mode) {
  if (!_isRefinementMode) {
    WorkshopModeSwitchRequested.Invoke(mode);
    return;
  }
  _pendingWorkshopMode = mode;
  ShowConfirmation(PendingActionType::SwitchWorkshopMode);
}

// Closes the question but leaves the draw pending. The stored callback is dropped so that it
// cannot run at a later confirmation that belongs to a different request.
void EquipmentRefinementUIComponent::OnConfirmationCancleButtonCliked() {
  widgets::Show(_confirmationPopup, false);
  _pendingAction = PendingActionType::None;
  _externalConfirmCallback = nullptr;
}

void EquipmentRefinementUIComponent::OnConfirmationConfirmButtonCliked() {
  widgets::Show(_confirmationPopup, false);
  // Read and cleared before anything runs, so code triggered by the action can open a new
  // confirmation without having its pending action wiped afterwards.
  const PendingActionType action = _pendingAction;
  _pendingAction = PendingActionType::None;
  if (action == PendingActionType::SwitchWorkshopMode) {
    // Both kinds of tab switch share one pending action. A stored callback tells them apart: if
    // there is one it runs, otherwise the event is raised with the remembered mode.
    if (_externalConfirmCallback) {
      // Moved into a local and the member emptied before the call, so the callback may safely
      // store a new one. The explicit null is needed because a moved-from std::function is not
      // guaranteed to be empty.
      auto callback = std::move(_externalConfirmCallback);
      _externalConfirmCallback = nullptr;
      callback();
    } else {
      WorkshopModeSwitchRequested.Invoke(_pendingWorkshopMode);
    }
  } else if (action == PendingActionType::SwitchSlot) {
    // Taking the new slot ends refinement mode, which discards the pending draw the player agreed
    // to lose.
    SelectSlot(_pendingEquipmentType);
  }
}

}  // namespace game
