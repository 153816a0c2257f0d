/*
 * Drives a screen with one grid that shows chips, equipment or materials by tab, along with the
 * equipped slots, the hero's skins and an animated power figure. OnCreate binds the buttons;
 * Opened subscribes to the managers, fills the screen and ends on the Chip tab; Closed and
 * OnDestroy undo subscriptions and animations. Manager events lead back to a few refresh methods,
 * and RefreshInventory rebuilds the grid for the tab in _currentTabtype. _inventoryItems holds
 * cells of whichever kind is shown, so code that walks it asks each object for the component it
 * wants.
 */
#include "game/meta/equipment/ui/EquipmentPopup.h"

#include <algorithm>
#include <cmath>

#include "engine/object/GameObject.h"
#include "engine/render/Animator.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/util/Format.h"
#include "game/battle/damage/DamageCalculationManager.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/core/messages/AppMessages.h"
#include "game/core/messages/CurrencyMessages.h"
#include "game/core/messages/LobbyProgressMessages.h"
#include "game/meta/chips/ChipManager.h"
#include "game/meta/chips/ui/ChipAllStatPopupUI.h"
#include "game/meta/chips/ui/ChipFilterPopupUI.h"
#include "game/meta/chips/ui/ChipInventoryItem.h"
#include "game/meta/chips/ui/CompositionCheckPopup.h"
#include "game/meta/currency/CurrencyManager.h"
#include "game/meta/equipment/EquipmentManager.h"
#include "game/meta/equipment/ui/AtkOverviewPopup.h"
#include "game/meta/equipment/ui/EquipmentInfoDisplay.h"
#include "game/meta/equipment/ui/EquipmentInventoryItem.h"
#include "game/meta/equipment/ui/EquipmentLiteFilterPopups.h"
#include "game/meta/equipment/ui/EquipmentSlot.h"
#include "game/meta/equipment/ui/workshop/EquipmentWorkShopPopup.h"
#include "game/meta/presets/ui/LoadoutPopupUI.h"
#include "game/meta/skins/SkinManager.h"
#include "game/meta/upgrades/ui/HeroUpgradeUI.h"
#include "game/progress/tutorial/TutorialManager.h"
#include "game/services/audio/AudioUtils.h"
#include "game/social/guild/core/GuildManager.h"
#include "game/ui/core/ToastManager.h"
#include "game/ui/core/UIManager.h"
#include "game/ui/lobby/BottomTabHUD.h"
#include "game/ui/reddot/RedDotComponent.h"
#include "game/ui/reddot/RedDotManager.h"
#include "game/ui/widgets/items/CostUIComponent.h"
#include "game/ui/widgets/items/ItemDisplayComponent.h"
#include "game/ui/widgets/items/TopCurrencyBoxComponent.h"
#include "game/ui/widgets/items/UIHeroSkinDisplay.h"
#include "game/ui/widgets/popups/ItemDetailPopupUI.h"
#include "pellum/services/Installer.h"

namespace game {

namespace {

// Null when the button is not wired or has no RectTransform, so the transform getters further down
// can return the result without a test of their own.
engine::RectTransform* RectOf(const engine::Ref<engine::Button>& button) {
  engine::Button* b = button.Get();
  return b != nullptr ? b->gameObject()->GetComponent<engine::RectTransform>() : nullptr;
}

// nearbyint follows the current rounding mode, by default to the nearest integer with halves going
// to the even one: 2.5 gives 2 and 3.5 gives 4. The result must fit an int32_t, as the cast does
// not check it.
int32_t RoundHalfEven(float value) { return static_cast<int32_t>(std::nearbyint(static_cast<double>(value))); }

}  // namespace

// Currencies that BuildMaterialCells leaves out however many the wallet holds. One that is not
// named here gets a cell as soon as its amount is above zero, so a new currency that should stay
// off the Material tab must be added.
const std::set<ECurrencyType> EquipmentPopup::_hiddenCurrencies{
    ECurrencyType::EXP,           ECurrencyType::Gold,         ECurrencyType::Gem,
    ECurrencyType::Stamina,       ECurrencyType::RandomKit,    ECurrencyType::LuckyDungeonEntrance,
    ECurrencyType::WasteLandCurrency_Water, ECurrencyType::ArkGem, ECurrencyType::ArkGold,
    ECurrencyType::ArkRareGachaKey, ECurrencyType::ArkEpicGachaKey, ECurrencyType::LuckyRollXP,
    ECurrencyType::LuckyRollCurrency, ECurrencyType::LuckyRoll2Currency};

// ---- creation, opening, closing

void EquipmentPopup::OnCreate() {
  UIBase::OnCreate();
  uiPosition = eUIPosition::Popup;
  uiOptions.isDestroyOnHide = true;
  BindButtons();
  SubscribeBroker();
  // Has to be read before ApplyHeroSkins can replace the sprite; UpdateHeroSKin returns to it when
  // a weapon skin is taken off.
  if (engine::Image* weapon = _heroSkinWeapon.Get()) _layoutWeaponSprite = weapon->sprite();
  if (auto* ui = FindManagerQuietly<UIManager>())
    if (auto* tabs = dynamic_cast<BottomTabHUD*>(ui->IsOpened<BottomTabHUD>())) tabs->SetBottomTab(EBottomTabType::HeroUpgrade);
  if (TopCurrencyBoxComponent* bar = _topCurrencyBox.Get()) {
    bar->Initialize({ECurrencyType::Gold, ECurrencyType::Gem, ECurrencyType::Stamina}, FindManagerQuietly<CurrencyManager>(),
                    false);
    bar->Refresh();
  }
  // The index in _equipmentSlots is the EquipmentType value, here and in RefreshEquipmentSlots, so
  // the slots must be wired in the order of the enum.
  for (size_t i = 0; i < _equipmentSlots.size(); ++i)
    if (EquipmentSlot* slot = _equipmentSlots[i].Get()) slot->Initialize(static_cast<EquipmentType>(i));
  if (engine::Button* tab = _equipmentTabButton.Get()) RedDotComponent::BindFirstOrNew(tab->gameObject(), EQUIPMENT_TAB_RED_DOT);
  if (engine::Button* tab = _chipTabButton.Get()) RedDotComponent::BindFirstOrNew(tab->gameObject(), CHIP_TAB_RED_DOT);
}

// Handlers are registered with this as their owner, which is what lets OnDestroy drop them with
// RemoveAll(this). A button bound here therefore has to be in the list there as well. Buttons that
// are not wired are skipped.
void EquipmentPopup::BindButtons() {
  // action is a pointer to a member function without parameters and is copied into the handler.
  // The tab buttons have to pass a tab, so they get lambdas of their own.
  auto bind = [this](const engine::Ref<engine::Button>& button, auto action) {
    if (engine::Button* b = button.Get()) b->onClick.Add(this, [this, action] { (this->*action)(); });
  };
  if (engine::Button* b = _chipTabButton.Get()) b->onClick.Add(this, [this] { SwitchTab(ECharacterTabType::Chip); });
  if (engine::Button* b = _equipmentTabButton.Get()) b->onClick.Add(this, [this] { SwitchTab(ECharacterTabType::Equipment); });
  if (engine::Button* b = _materialTabButton.Get()) b->onClick.Add(this, [this] { SwitchTab(ECharacterTabType::Material); });
  bind(_enhancementTabButton, &EquipmentPopup::OpenEnhancementPopup);
  bind(_heroUpgradeButton, &EquipmentPopup::OpenHeroUpgradePopup);
  bind(_equipmentComparisonPanelClose, &EquipmentPopup::HideComparisonPanel);
  bind(_chipCompositionButton, &EquipmentPopup::OnChipCompositionButtonClick);
  bind(_equipmentDecompositionButton, &EquipmentPopup::OpenDismantle);
  bind(_dismantleButton, &EquipmentPopup::OpenDismantle);
  bind(_fillterButton, &EquipmentPopup::OnFilterButtonClick);
  bind(_chipAllStatButton, &EquipmentPopup::OpenChipAllStat);
  bind(_atkOverviewButton, &EquipmentPopup::OpenAtkOverview);
  bind(_loadoutButton, &EquipmentPopup::OpenLoadout);
#ifndef NDEBUG
  // These lambdas use nothing of the screen but still name this as owner, so that OnDestroy can
  // remove them like the others.
  if (engine::Button* b = _testButton.Get())
    b->onClick.Add(this, [] {
      if (auto* equipment = FindManagerQuietly<EquipmentManager>()) equipment->CreateTestEquipments();
      if (auto* chips = FindManagerQuietly<ChipManager>()) chips->CreateTestChips();
    });
  if (engine::Button* b = _testRemoveChipsButton.Get())
    b->onClick.Add(this, [] {
      if (auto* equipment = FindManagerQuietly<EquipmentManager>()) equipment->RemoveTestEquipments();
      if (auto* chips = FindManagerQuietly<ChipManager>()) chips->RemoveTestChips();
    });
#endif
}

void EquipmentPopup::SubscribeBroker() {
  auto* broker = pellum::MainInstaller::TryResolve<pellum::IMessageBrokerService>();
  // OnCreate and Opened both come here, and the flag keeps the second call from registering the
  // handlers twice. When no broker is found the flag stays down, so the next call tries again.
  if (broker == nullptr || _brokerSubscribed) return;
  broker->Subscribe<EquipmentEnhancementCompletedData>(this, std::function<void(const EquipmentEnhancementCompletedData&)>(
                                                                 [this](const EquipmentEnhancementCompletedData&) {
                                                                   RefreshInventory();
                                                                   RefreshEquipmentSlots();
                                                                   UpdateHeroPower();
                                                                 }));
  broker->Subscribe<CurrencyChangedEventData>(this, &EquipmentPopup::HandleCurrencyChanged);
  // Synthesized chips reach the grid through the chip manager's inventory notice.
  broker->Subscribe<ChipSynthesizedEventData>(this, std::function<void(const ChipSynthesizedEventData&)>(
                                                        [](const ChipSynthesizedEventData&) {}));
  _brokerSubscribed = true;
}

// The broker is resolved afresh and not kept as a pointer, so one that has gone by now is skipped.
// The flag goes down in either case, which lets a later SubscribeBroker register again.
void EquipmentPopup::UnsubscribeBroker() {
  if (!_brokerSubscribed) return;
  _brokerSubscribed = false;
  if (auto* broker = pellum::MainInstaller::TryResolve<pellum::IMessageBrokerService>()) broker->UnsubscribeAll(this);
}

void EquipmentPopup::HandleCurrencyChanged(const CurrencyChangedEventData& data) {
  // _eRefineCostUI shows the balance of this one currency, so changes to others are ignored.
  if (data.CurrencyType != ECurrencyType::ReforgeCurrency) return;
  if (CostUIComponent* cost = _eRefineCostUI.Get()) cost->UpdateCurrency(data.NewAmount);
}

// Old subscriptions are dropped first, so opening twice without closing does not answer each event
// twice. A manager that cannot be found is left out until this runs again.
void EquipmentPopup::SubscribeManagers() {
  UnsubscribeManagers();
  if (auto* equipment = FindManagerQuietly<EquipmentManager>()) {
    _managerSubscriptions.push_back(equipment->OnEquipmentEquipped.Subscribe(
        [this](EquipmentType type, std::shared_ptr<Equipment> item) { OnEquipmentEquipped(type, std::move(item)); }));
    _managerSubscriptions.push_back(equipment->OnInventoryChanged.Subscribe([this] {
      // While the flag is up the notice is dropped, not queued, so the code that raises it has to
      // refresh the grid itself.
      if (!_suppressInventoryRefreshDuringEquip) RefreshInventory();
    }));
    _managerSubscriptions.push_back(equipment->OnEquipmentEnhanced.Subscribe([this](EquipmentType, int32_t) {
      RefreshInventory();
      RefreshEquipmentSlots();
      UpdateHeroPower();
    }));
  }
  if (auto* chips = FindManagerQuietly<ChipManager>()) {
    _managerSubscriptions.push_back(chips->OnChipEquipped.Subscribe(
        [this](EquipmentType type, int32_t index, std::shared_ptr<Chip> chip, bool on) { OnChipEquipped(type, index, std::move(chip), on); }));
    _managerSubscriptions.push_back(chips->OnChipInventoryChanged.Subscribe([this] { RefreshInventory(); }));
    _managerSubscriptions.push_back(chips->OnSlotUnlocked.Subscribe([this](EquipmentType, int32_t) { RefreshEquipmentSlots(); }));
  }
  if (auto* skins = FindManagerQuietly<SkinManager>()) {
    _managerSubscriptions.push_back(skins->OnSkinEquipped.Subscribe([this](int32_t id, ESkinType type) { UpdateHeroSKin(id, type); }));
    // Id 0 stands for no skin and makes UpdateHeroSKin restore the layout's look first.
    _managerSubscriptions.push_back(skins->OnSkinUnequipped.Subscribe([this](int32_t, ESkinType type) { UpdateHeroSKin(0, type); }));
  }
}

// The list holds the subscriptions themselves, so emptying it is what ends them.
void EquipmentPopup::UnsubscribeManagers() { _managerSubscriptions.clear(); }

void EquipmentPopup::Opened(const UIParams& param) {
  UIBase::Opened(param);
  if (engine::Button* upgrade = _heroUpgradeButton.Get()) {
    // The dot is found or made once and then kept, while its node id is set again at each opening.
    if (!_heroUpgradeRedDot) _heroUpgradeRedDot = RedDotComponent::BindFirstOrNew(upgrade->gameObject(), HERO_UPGRADE_RED_DOT);
    if (RedDotComponent* dot = _heroUpgradeRedDot.Get()) dot->SetNodeID(HERO_UPGRADE_RED_DOT);
  }
  _firstChipClickHandled = false;
  _firstEquipmentClickHandled = false;
  SubscribeBroker();
  SubscribeManagers();
  ApplyHeroSkins();
  RefreshEquipmentSlots();
  RefreshInventory();
  HideComparisonPanel();
  UpdateHeroPower();
  // Subscribed after UpdateHeroPower has stored the opening value, so that figure simply appears.
  // Changes from here on play the count and the toast.
  _powerObserver = _baseAttackDamage.Changed.Subscribe([this](float from, float to) { PlayPowerAnimation(from, to); });
  if (auto* chips = FindManagerQuietly<ChipManager>()) chips->CheckCompositionAvailableChips();
  if (auto* dots = FindManagerQuietly<RedDotManager>()) dots->CheckEquipmentUpgradeAvailability();
  if (auto* ui = FindManagerQuietly<UIManager>())
    if (auto* tabs = dynamic_cast<BottomTabHUD*>(ui->IsOpened<BottomTabHUD>())) tabs->OnPopupOpened(this, EBottomTabType::HeroUpgrade);
  _currentTabtype = ECharacterTabType::Chip;
  // Comes last because it does the work that depends on the tab, with the subscriptions already in
  // place: tool buttons, tab marks and a fresh grid. Whatever tab was shown before, an opening
  // ends on Chip.
  SwitchTab(ECharacterTabType::Chip);
}

// Can be called with nothing running and more than once, as Closed and OnDestroy both do. The
// sequences are killed before the object in _equipFlight is destroyed, so they cannot act on it
// afterwards.
void EquipmentPopup::KillSequences() {
  if (_equipSequence) _equipSequence->Kill();
  if (_heroPowerSeq) _heroPowerSeq->Kill();
  _equipSequence.reset();
  _heroPowerSeq.reset();
  if (engine::GameObject* flight = _equipFlight.Get()) engine::Object::Destroy(flight);
  _equipFlight.Reset();
}

void EquipmentPopup::Closed(const UIParams& param) {
  KillSequences();
  // KillSequences may have cut an animation short, so its flags are cleared here. If
  // _isInventoryAnimating stayed up, RefreshInventory would only note requests and never rebuild
  // the grid.
  _isInventoryAnimating = false;
  _pendingInventoryRefresh = false;
  UnsubscribeManagers();
  UnsubscribeBroker();
  // Chips with a cell in the grid stop being new when the screen closes, even if a filter hides
  // the cell. When another tab is shown there are no chip cells to find, and the marks stay.
  for (const auto& entry : _inventoryItems)
    if (engine::GameObject* go = entry.Get())
      if (auto* cell = go->GetComponent<ChipInventoryItem>(); cell != nullptr && cell->GetChip()) cell->GetChip()->IsNew = false;
  GuildManager::StartCombatPowerSync();
  if (auto* ui = FindManagerQuietly<UIManager>())
    if (auto* tabs = dynamic_cast<BottomTabHUD*>(ui->IsOpened<BottomTabHUD>())) tabs->OnPopupClosed(this);
  UIBase::Closed(param);
}

// Repeats most of the cleanup in Closed, for an object that is destroyed without being closed; the
// steps can run a second time. The power observer also goes here, since its handler captures this.
void EquipmentPopup::OnDestroy() {
  KillSequences();
  _powerObserver.Reset();
  UnsubscribeManagers();
  UnsubscribeBroker();
  if (engine::RectTransform* content = _inventoryContent.Get()) engine::Tweens::KillAllUnder(content->gameObject());
  // PlayPowerAnimation tweens the colour of the text and the scale of its transform, so both are
  // killed as targets.
  if (engine::Text* power = _heroPowerText.Get()) {
    engine::Tweens::Kill(power);
    engine::Tweens::Kill(power->transform());
  }
  // Get gives null for a button that is not wired, hence the test in the loop. The two test
  // buttons are listed in every build, although BindButtons binds them only without NDEBUG.
  for (engine::Button* b : {_equipmentTabButton.Get(), _chipTabButton.Get(), _materialTabButton.Get(),
                            _enhancementTabButton.Get(), _heroUpgradeButton.Get(), _equipmentComparisonPanelClose.Get(),
                            _chipCompositionButton.Get(), _equipmentDecompositionButton.Get(), _dismantleButton.Get(),
                            _fillterButton.Get(), _chipAllStatButton.Get(), _atkOverviewButton.Get(), _loadoutButton.Get(),
                            _testButton.Get(), _testRemoveChipsButton.Get()})
    if (b != nullptr) b->onClick.RemoveAll(this);
}

void EquipmentPopup::RefreshAll() {
  RefreshEquipmentSlots();
  RefreshInventory();
  UpdateHeroPower();
}

ChipInventoryItem* EquipmentPopup::SelectedChipCell() const { return _selectedInventoryChip.Get(); }

// Removes the mark as well as the reference. ClearInventory drops the reference alone, because the
// cell has been destroyed by then.
void EquipmentPopup::ResetSelectedItem() {
  if (ChipInventoryItem* cell = _selectedInventoryChip.Get()) cell->SetSelected(false);
  _selectedInventoryChip.Reset();
}

// ---- tabs

void EquipmentPopup::SwitchTab(ECharacterTabType tab) {
  AudioUtils::RequestPlaySFXUnscaled("BottomTab", 1.0f, 1.0f);
  // Set before the calls below, as UpdateToolButtons, UpdateTabStates and RefreshInventory all
  // read the tab from this field.
  _currentTabtype = tab;
  // The hiding is not awaited; the rest of the switch goes on at once.
  if (auto* ui = FindManagerQuietly<UIManager>()) ui->HideAllPopups(typeid(EquipmentPopup)).Forget();
  UpdateToolButtons();
  if (tab == ECharacterTabType::Equipment && IsTutorialInBlock2())
    PublishTutorialEvent(ETutorialTarget::EquipmentTab, _equipmentTabButton ? _equipmentTabButton->gameObject() : nullptr);
  UpdateTabStates();
  RefreshInventory();
}

// Chip shows the filter and composition buttons, Equipment the filter and decomposition buttons
// and the refine balance, Material none of these.
void EquipmentPopup::UpdateToolButtons() {
  const bool chip = _currentTabtype == ECharacterTabType::Chip;
  const bool equipment = _currentTabtype == ECharacterTabType::Equipment;
  if (engine::Button* b = _fillterButton.Get()) b->gameObject()->SetActive(chip || equipment);
  if (engine::Button* b = _chipCompositionButton.Get()) b->gameObject()->SetActive(chip);
  if (engine::Button* b = _equipmentDecompositionButton.Get()) b->gameObject()->SetActive(equipment);
  if (CostUIComponent* cost = _eRefineCostUI.Get()) {
    cost->gameObject()->SetActive(equipment);
    // The balance of the refine currency reads after that currency's own icon.
    if (equipment)
      if (auto* wallet = FindManagerQuietly<CurrencyManager>())
        cost->InitializeCurrency(ECurrencyType::ReforgeCurrency, wallet->GetCurrencyData(ECurrencyType::ReforgeCurrency).get(),
                                 wallet->GetCurrency(ECurrencyType::ReforgeCurrency), {});
  }
}

void EquipmentPopup::UpdateTabStates() {
  auto state = [this](const engine::Ref<engine::Button>& button, const engine::Ref<engine::GameObject>& indicator,
                      ECharacterTabType tab) {
    // The button of the current tab cannot be pressed, so a second tap does not run SwitchTab and
    // rebuild a grid that is already shown.
    const bool current = _currentTabtype == tab;
    if (engine::Button* b = button.Get()) b->SetInteractable(!current);
    if (engine::GameObject* mark = indicator.Get()) mark->SetActive(current);
  };
  state(_chipTabButton, _chipTabIndicator, ECharacterTabType::Chip);
  state(_equipmentTabButton, _equipmentTabIndicator, ECharacterTabType::Equipment);
  state(_materialTabButton, _materialTabIndicator, ECharacterTabType::Material);
}

// ---- the grid

void EquipmentPopup::ClearInventory() {
  // Tweens go first, or they could go on acting on cells destroyed below.
  if (engine::RectTransform* content = _inventoryContent.Get()) engine::Tweens::KillAllUnder(content->gameObject());
  for (const auto& entry : _inventoryItems) {
    engine::GameObject* go = entry.Get();
    if (go == nullptr) continue;
    // All three kinds are tried, not just the current tab's: SwitchTab has already changed
    // _currentTabtype, so the list may still hold the cells of the tab just left.
    if (auto* cell = go->GetComponent<EquipmentInventoryItem>()) cell->OnItemClicked.RemoveAll(this);
    if (auto* cell = go->GetComponent<ChipInventoryItem>()) cell->OnChipClicked.RemoveAll(this);
    if (auto* cell = go->GetComponent<ItemDisplayComponent>()) cell->OnItemClicked.RemoveAll(this);
    // Destroyed at once, so the old cells are gone before a builder fills the same container again
    // within the same call.
    engine::Object::DestroyImmediate(go);
  }
  _inventoryItems.clear();
  _selectedInventoryChip.Reset();
}

void EquipmentPopup::RefreshInventory() {
  // A rebuild would destroy cells that the animation may still be using, so the request is only
  // noted. Any number of requests during that time come down to one flag.
  if (_isInventoryAnimating) {
    _pendingInventoryRefresh = true;
    return;
  }
  // Goes before ClearInventory, as the panel may be showing an item whose cell is about to be
  // destroyed.
  HideComparisonPanel();
  ClearInventory();
  switch (_currentTabtype) {
    case ECharacterTabType::Chip: BuildChipCells(); break;
    case ECharacterTabType::Equipment: BuildEquipmentCells(); break;
    case ECharacterTabType::Material: BuildMaterialCells(); break;
  }
  // Needed even when a builder returned early for lack of a manager, container or prefab: the grid
  // is then empty and the text has to say so.
  UpdateInventoryEmptyText();
}

void EquipmentPopup::UpdateInventoryEmptyText() {
  engine::Text* empty = _inventoryEmptyText.Get();
  if (empty == nullptr) return;
  // Tests activeSelf and not the size of the list, because filters hide cells without removing
  // them: ten cells that are all filtered out still count as an empty grid.
  const bool anyShown = std::any_of(_inventoryItems.begin(), _inventoryItems.end(), [](const engine::Ref<engine::GameObject>& cell) {
    return cell.Get() != nullptr && cell.Get()->activeSelf();
  });
  const char* key = _currentTabtype == ECharacterTabType::Chip        ? "equipment_empty_chip"
                    : _currentTabtype == ECharacterTabType::Equipment ? "equipment_empty_gear"
                                                                      : "equipment_empty_material";
  empty->SetText(LocalizationManager::GetLocalizedText(key));
  empty->gameObject()->SetActive(!anyShown);
}


void EquipmentPopup::BuildChipCells() {
  auto* chips = FindManagerQuietly<ChipManager>();
  engine::RectTransform* content = _inventoryContent.Get();
  if (chips == nullptr || content == nullptr || !_chipInventoryItemPrefab) return;
  const auto badges = chips->BuildInventoryPresetBadgeMap();
  const ChipManager::EquippedMap equipped = chips->EquippedChips();
  // Loops over a copy, so a change to the inventory while cells are being set up cannot invalidate
  // the iteration. The badge and equipped maps are likewise taken once, before the loop.
  for (const auto& chip : std::vector<ChipManager::ChipPtr>(chips->ChipInventory())) {
    if (!chip) continue;
    engine::GameObject* go = engine::Object::Instantiate(*_chipInventoryItemPrefab, content);
    auto* cell = go != nullptr ? go->GetComponent<ChipInventoryItem>() : nullptr;
    if (cell == nullptr) continue;
    _inventoryItems.emplace_back(go);
    cell->Initialize(chip, true);
    cell->OnChipClicked.Add(this, &EquipmentPopup::OnChipInventoryItemClicked);
    // Becomes true at the first slot of the chip's type that is unlocked and empty, which also
    // ends the search.
    bool freeSlot = false;
    for (int32_t i = 0; i < ChipManager::MAX_SLOT_COUNT && !freeSlot; ++i)
      freeSlot = chips->IsSlotUnlocked(chip->slotType, i) && !chips->GetEquippedChip(chip->slotType, i);
    bool blocked = false;
    bool upgrade = false;
    // Looks at socketed chips of the same slot type and effect. A better or equal one blocks this
    // chip and ends the search; a weaker one makes it an upgrade. With a weaker chip in slot 0 and
    // an equal one in slot 1, upgrade turns true first and blocked after it, and blocked wins
    // below.
    if (auto slots = equipped.find(chip->slotType); slots != equipped.end()) {
      for (const auto& [index, socketed] : slots->second) {
        if (!socketed || !socketed->HasSameEffect(chip.get())) continue;
        if (socketed->IsBetterThan(chip.get()) || socketed->IsEqualTo(chip.get())) {
          blocked = true;
          break;
        }
        upgrade = true;
      }
    }
    cell->SetBlocked(blocked);
    // A free slot alone is not enough: if an equal chip with the same effect is already socketed,
    // blocked is true and the cell asks for no attention.
    cell->SetAttention(!blocked && (freeSlot || upgrade));
    // The key is effect id and rarity, not the single chip, so chips that share both show the same
    // preset text.
    if (auto badge = badges.find({chip->chipEffectDataId, chip->rarity}); badge != badges.end())
      cell->SetPresetNumbers(std::to_string(badge->second));
  }
}

void EquipmentPopup::BuildEquipmentCells() {
  auto* equipment = FindManagerQuietly<EquipmentManager>();
  engine::RectTransform* content = _inventoryContent.Get();
  if (equipment == nullptr || content == nullptr || !_inventoryItemPrefab) return;
  // Loops over a copy for the same reason as the chip cells. A null entry is not skipped:
  // Initialize hides its cell, and the empty text then does not count it.
  for (const auto& item : std::vector<EquipmentManager::EquipmentPtr>(equipment->Inventory())) {
    engine::GameObject* go = engine::Object::Instantiate(*_inventoryItemPrefab, content);
    auto* cell = go != nullptr ? go->GetComponent<EquipmentInventoryItem>() : nullptr;
    if (cell == nullptr) continue;
    _inventoryItems.emplace_back(go);
    cell->Initialize(item, true);
    cell->OnItemClicked.Add(this, &EquipmentPopup::OnInventoryItemClicked);
  }
}

void EquipmentPopup::BuildMaterialCells() {
  auto* wallet = FindManagerQuietly<CurrencyManager>();
  engine::RectTransform* content = _inventoryContent.Get();
  if (FindManagerQuietly<EquipmentManager>() == nullptr || wallet == nullptr || content == nullptr || !_materialItemPrefab)
    return;
  for (const auto& [type, amount] : wallet->GetAllCurrencies()) {
    // An amount of 0 gets no cell, nor does Gold at 500, because it is in the hidden set;
    // ReforgeCurrency at 3 does get one.
    if (amount <= 0 || _hiddenCurrencies.contains(type)) continue;
    engine::GameObject* go = engine::Object::Instantiate(*_materialItemPrefab, content);
    if (go == nullptr) continue;
    _inventoryItems.emplace_back(go);
    if (auto* display = go->GetComponent<ItemDisplayComponent>()) {
      // The tap is answered by ShowItemDetailPopup below, so the display's own reaction is turned
      // off to keep it to one.
      display->_showDetailPopupOnClick = false;
      display->SetupItem(type, amount, wallet->GetCurrencyData(type));
      display->OnItemClicked.Add(this, &EquipmentPopup::ShowItemDetailPopup);
    }
  }
}

void EquipmentPopup::ShowItemDetailPopup(ECurrencyType type, int32_t amount) {
  if (auto* ui = FindManagerQuietly<UIManager>()) ui->Show<ItemDetailPopupUI>({type, amount});
}

// ---- filters

void EquipmentPopup::OnFilterButtonClick() {
  auto* ui = FindManagerQuietly<UIManager>();
  if (ui == nullptr) return;
  if (_currentTabtype == ECharacterTabType::Equipment) {
    // A checked reference takes the place of this, because the filter popup can outlive a screen
    // that is destroyed when hidden. A choice that comes too late is then dropped.
    engine::Ref<EquipmentPopup> self(this);
    // Spelled out as this std::function type because the popup looks for exactly that with
    // any_cast; a lambda passed as it is would not be recognised and the choice would go nowhere.
    // The anchor is declared as engine::Transform* for the same reason.
    std::function<void(std::optional<EquipmentType>)> confirm = [self](std::optional<EquipmentType> type) {
      if (EquipmentPopup* screen = self.Get()) screen->OnEquipmentTypeFilterConfirmed(type);
    };
    engine::Transform* anchor = _fillterButton ? _fillterButton->transform() : nullptr;
    // The popup marks its own last choice and does not read the second parameter, but the anchor
    // must stay third, where the popup expects it.
    ui->Show<EquipmentTypeFilterPopupLiteUI>({confirm, *_equipmentFilterOptions, anchor});
  }
  if (_currentTabtype == ECharacterTabType::Chip) {
    engine::Ref<EquipmentPopup> self(this);
    ChipFilterPopupUI::Callback confirm = [self](ChipFilterOptions options) {
      if (EquipmentPopup* screen = self.Get()) screen->OnChipFilterConfirmed(options);
    };
    ui->Show<ChipFilterPopupUI>({confirm, *_chipFilterOptions});
  }
}

// The choice replaces the whole options object. Boots chosen after Weapon leaves Boots alone, a
// rarity set earlier no longer applies, and no value gives empty sets.
void EquipmentPopup::OnEquipmentTypeFilterConfirmed(std::optional<EquipmentType> type) {
  auto options = std::make_shared<EquipmentFilterOptions>();
  if (type) options->EquipmentTypes.insert(*type);
  _equipmentFilterOptions = options;
  ApplyFiltersToCells();
}

// Works like the type filter the other way round: the new options hold at most this rarity, and an
// earlier choice of type is gone.
void EquipmentPopup::OnEquipmentRarityFilterConfirmed(std::optional<EquipmentRarity> rarity) {
  auto options = std::make_shared<EquipmentFilterOptions>();
  if (rarity) options->EquipmentRarities.insert(*rarity);
  _equipmentFilterOptions = options;
  ApplyFiltersToCells();
}

// Without a value the current options stay and are applied again. A given value is copied, so
// later edits by the caller do not reach the filter.
void EquipmentPopup::OnEquipmentFilterConfirmed(const std::optional<EquipmentFilterOptions>& options) {
  if (options) _equipmentFilterOptions = std::make_shared<EquipmentFilterOptions>(*options);
  ApplyFiltersToCells();
}

void EquipmentPopup::OnChipFilterConfirmed(const std::optional<ChipFilterOptions>& options) {
  if (options) _chipFilterOptions = std::make_shared<ChipFilterOptions>(*options);
  ApplyFiltersToCells();
}

namespace {
// Shows each cell of the kind exactly when the filter keeps its item; other cells stay as they are.
template <class Cell, class Item, class Filter>
void ShowKeptCells(const std::vector<engine::Ref<engine::GameObject>>& entries,
                   const std::shared_ptr<Item>& (Cell::*itemOf)() const, const Filter& filter) {
  // The raw item pointers stay valid because items holds a shared_ptr to each of them until the
  // function ends.
  std::vector<std::pair<engine::GameObject*, const Item*>> cells;
  std::vector<std::shared_ptr<Item>> items;
  for (const auto& entry : entries) {
    engine::GameObject* go = entry.Get();
    const Cell* cell = go != nullptr ? go->GetComponent<Cell>() : nullptr;
    // A cell without an item is left out, so one that was hidden for a null item is not shown
    // again by a filter.
    if (cell == nullptr || !(cell->*itemOf)()) continue;
    cells.emplace_back(go, (cell->*itemOf)().get());
    items.push_back((cell->*itemOf)());
  }
  // The filter gets the items in one batch. Cells are then matched by the address of their item,
  // so two items with the same values are still told apart.
  const auto kept = filter(items).ToSet();
  for (const auto& [go, item] : cells) go->SetActive(kept.contains(item));
}
}  // namespace

// Only switches cells on and off; nothing is rebuilt or reordered. The Material tab has no filter,
// so there just the empty text is brought up to date.
void EquipmentPopup::ApplyFiltersToCells() {
  if (_currentTabtype == ECharacterTabType::Equipment) {
    ShowKeptCells(_inventoryItems, &EquipmentInventoryItem::GetEquipment, [this](const auto& items) {
      return FilterService::ApplyEquipmentFilter(items, _equipmentFilterOptions);
    });
  } else if (_currentTabtype == ECharacterTabType::Chip) {
    ShowKeptCells(_inventoryItems, &ChipInventoryItem::GetChip,
                  [this](const auto& items) { return FilterService::ApplyChipFilter(items, _chipFilterOptions); });
  }
  UpdateInventoryEmptyText();
}

// ---- slots, hero, power

void EquipmentPopup::RefreshEquipmentSlots() {
  auto* equipment = FindManagerQuietly<EquipmentManager>();
  if (equipment == nullptr || _equipmentSlots.empty()) return;
  const auto& equipped = equipment->EquippedItems();
  for (size_t i = 0; i < _equipmentSlots.size(); ++i) {
    const auto type = static_cast<EquipmentType>(i);
    auto found = equipped.find(type);
    if (found == equipped.end()) continue;
    // The enhancement level is asked for by type and not by item, so it belongs to the slot
    // whatever item is in it.
    if (EquipmentSlot* slot = _equipmentSlots[i].Get()) slot->SetEquipment(found->second, equipment->GetEnhancementLevel(type));
  }
}

// Null when no UIHeroSkinDisplay is found from the animator upwards. Callers then drive the
// animator and the weapon image themselves.
UIHeroSkinDisplay* EquipmentPopup::HeroSkinDisplay() const {
  engine::Animator* animator = _heroSkinAnim.Get();
  return animator != nullptr ? animator->GetComponentInParent<UIHeroSkinDisplay>(true) : nullptr;
}

// Reads what is equipped at the moment, so it can be called whenever the picture may be out of
// date. A kind with no skin equipped is left untouched, which is why UpdateHeroSKin has to restore
// the layout's look itself.
void EquipmentPopup::ApplyHeroSkins() {
  auto* skins = FindManagerQuietly<SkinManager>();
  if (skins == nullptr) return;
  if (SkinRow hero = skins->GetEquippedHeroSkinData()) {
    const std::optional<engine::AnimationClip> clip = hero->SkinAnimationClip();
    // Without a display the clip is played by its name; a missing clip or an empty name leaves the
    // animator as it is.
    if (UIHeroSkinDisplay* display = HeroSkinDisplay()) display->ApplyHeroSkin(clip);
    else if (engine::Animator* animator = _heroSkinAnim.Get(); animator != nullptr && clip && !clip->name.empty())
      animator->Play(clip->name);
  }
  if (SkinRow weapon = skins->GetEquippedWeaponSkinData()) {
    const auto& sprites = weapon->SkinSprites();
    std::shared_ptr<const engine::Sprite> sprite = sprites.empty() ? nullptr : sprites.front();
    if (engine::Image* image = _heroSkinWeapon.Get()) {
      // A skin without sprites gives null here. The display then gets null together with the
      // layout's sprite, while the plain path keeps the sprite the image already has. An image
      // that ends up with none is switched off.
      if (HeroSkinDisplay() != nullptr) UIHeroSkinDisplay::ApplyWeaponSprite(image, sprite, _layoutWeaponSprite);
      else if (sprite) image->SetSprite(sprite);
      image->SetEnabled(image->sprite() != nullptr);
    }
  }
}

// A non-zero id is not looked up, since ApplyHeroSkins asks SkinManager what is equipped. Only 0
// adds a step, the reset that precedes it.
void EquipmentPopup::UpdateHeroSKin(int32_t skinId, ESkinType skinType) {
  if (skinId == 0) {
    // Taken off: back to the layout's look before the equipped one (if any) is applied.
    if (skinType == ESkinType::Weapon) {
      if (engine::Image* image = _heroSkinWeapon.Get()) {
        if (HeroSkinDisplay() != nullptr) UIHeroSkinDisplay::ApplyWeaponSprite(image, nullptr, _layoutWeaponSprite);
        else image->SetSprite(_layoutWeaponSprite);
        image->SetEnabled(_layoutWeaponSprite != nullptr);
      }
    } else if (skinType == ESkinType::Hero) {
      if (UIHeroSkinDisplay* display = HeroSkinDisplay()) display->ApplyHeroSkin(std::nullopt);
      else if (engine::Animator* animator = _heroSkinAnim.Get()) animator->Play(HERO_IDLE_STATE);
    }
  }
  ApplyHeroSkins();
}

void EquipmentPopup::UpdateHeroPower() {
  auto* damage = FindManagerQuietly<DamageCalculationManager>();
  if (damage == nullptr) return;
  const float power = damage->BaseAttackPower();
  // Written before Set, because a changed value starts PlayPowerAnimation through _powerObserver
  // and the counter then takes over this text. The other way round, the final figure would be
  // written over a count that has just begun.
  if (engine::Text* text = _heroPowerText.Get()) text->SetText(engine::Format("{0}", power));
  _baseAttackDamage.Set(power);
}

void EquipmentPopup::PlayPowerAnimation(float from, float to) {
  engine::Text* text = _heroPowerText.Get();
  // Without the text widget there is neither an animation nor a toast.
  if (text == nullptr) return;
  // A new change can arrive while the last animation is still running. Killing that one midway
  // leaves the text partly scaled and tinted, so scale and colour are reset before new tweens
  // start from them.
  if (_heroPowerSeq) _heroPowerSeq->Kill();
  engine::Tweens::Kill(text);
  engine::Tweens::Kill(text->transform());
  text->transform()->SetLocalScale({1.0f, 1.0f});
  text->SetColor(engine::Color::White());
  engine::Ref<engine::Text> target(text);
  // Shared by the getter and the setter of the tween, which run after this method has returned.
  // The text is reached through a checked reference for the same reason.
  auto counter = std::make_shared<float>(from);
  auto count = engine::Tweens::To<float>([counter] { return *counter; },
                                         [counter, target](const float& value) {
                                           *counter = value;
                                           if (engine::Text* t = target.Get()) t->SetText(std::to_string(RoundHalfEven(value)));
                                         },
                                         to, POWER_COUNT_SECONDS);
  count->SetEase(engine::Ease::OutCubic);
  // Count and punch run side by side for POWER_COUNT_SECONDS, and the tint starts with them at 0
  // and takes 0.15 seconds. The return to white is appended, so it begins when those have ended. A
  // rise from 100 to 150 tints green, a fall from 150 to 100 red.
  auto sequence = engine::Tweens::Sequence();
  sequence->Append(count);
  sequence->Join(engine::Tweens::PunchScale(text->transform(), {0.2f, 0.2f}, POWER_COUNT_SECONDS, 5, 0.5f));
  auto tint = engine::Tweens::ColorTo(text, to > from ? engine::Color{0.3f, 1.0f, 0.3f, 1.0f} : engine::Color{1.0f, 0.3f, 0.3f, 1.0f}, 0.15f);
  tint->SetEase(engine::Ease::OutQuad);
  sequence->Insert(0.0f, tint);
  auto back = engine::Tweens::ColorTo(text, engine::Color::White(), 0.15f);
  back->SetEase(engine::Ease::InQuad);
  sequence->Append(back);
  // Ties the sequence to the text's object, so that it does not go on after the object is
  // destroyed.
  engine::Tweens::Link(*sequence, text->gameObject());
  _heroPowerSeq = sequence;
  sequence->Play();
  // Rounded in the same way as the counter, so text and toast end on the same number: 100.5 to
  // 101.5 is announced as 100 to 102.
  const int32_t fromShown = RoundHalfEven(from);
  const int32_t toShown = RoundHalfEven(to);
  ToastManager::ShowCombatPowerFromTo(fromShown, toShown, {}, POWER_TOAST_SECONDS, false, "N0");
}

// ---- navigation

void EquipmentPopup::OpenEnhancementPopup() {
  auto* ui = FindManagerQuietly<UIManager>();
  if (ui == nullptr) return;
  // Stays null when there is no manager or no entry for the Shield slot. The popup is passed a
  // shared_ptr<Equipment> in either case, so the type of the parameter does not change.
  std::shared_ptr<Equipment> shield;
  if (auto* manager = FindManagerQuietly<EquipmentManager>())
    if (auto found = manager->EquippedItems().find(EquipmentType::Shield); found != manager->EquippedItems().end())
      shield = found->second;
  ui->Show<EquipmentWorkShopPopup>({EWorkShopMode::Enhancement, shield});
}

void EquipmentPopup::OpenHeroUpgradePopup() {
  // Published before the popup is shown; outside the tutorial block that PublishTutorialEvent
  // tests for, it does nothing.
  PublishTutorialEvent(ETutorialTarget::HeroUpgradeUIButton, _heroUpgradeButton ? _heroUpgradeButton->gameObject() : nullptr);
  if (auto* ui = FindManagerQuietly<UIManager>()) ui->Show<HeroUpgradeUI>();
}

void EquipmentPopup::OnChipCompositionButtonClick() {
  auto* chips = FindManagerQuietly<ChipManager>();
  if (chips == nullptr) return;
  // Brings the list up to date before it is read below; otherwise the toast or the popup would go
  // by the result of an earlier check.
  chips->CheckCompositionAvailableChips();
  if (chips->GetCompositionAvailableChipsDTO().empty()) {
    ToastManager::ShowToast(LocalizationManager::GetLocalizedText("toast_nomerge"), 0.1f, ToastType::Default);
    return;
  }
  if (auto* ui = FindManagerQuietly<UIManager>()) ui->Show<CompositionCheckPopup>({chips->GetCompositionAvailableChipsDTO()});
}

void EquipmentPopup::OpenDismantle() {
  // Both _equipmentDecompositionButton and _dismantleButton lead here; only the mode differs from
  // the enhancement opening, and no item is passed.
  if (auto* ui = FindManagerQuietly<UIManager>()) ui->Show<EquipmentWorkShopPopup>({EWorkShopMode::Dismantle});
}

void EquipmentPopup::OpenAtkOverview() {
  if (auto* ui = FindManagerQuietly<UIManager>()) ui->Show<AtkOverviewPopup>();
}

void EquipmentPopup::OpenChipAllStat() {
  if (auto* ui = FindManagerQuietly<UIManager>()) ui->Show<ChipAllStatPopupUI>();
}

void EquipmentPopup::OpenLoadout() {
  AudioUtils::PlayButtonClick(1.0f);
  if (auto* ui = FindManagerQuietly<UIManager>()) ui->Show<LoadoutPopupUI>();
}

// ---- tutorial

bool EquipmentPopup::IsTutorialInBlock2() const {
  // Holds only with a TutorialManager present, its tutorial active and block 2 current. A missing
  // manager counts as no tutorial.
  auto* tutorial = FindManagerQuietly<TutorialManager>();
  return tutorial != nullptr && tutorial->IsTutorialActive() && tutorial->CurrentBlock() == 2;
}

// Does nothing outside block 2 or without a broker. clicked may be null, which is what callers
// pass when the button is not wired.
void EquipmentPopup::PublishTutorialEvent(ETutorialTarget target, engine::GameObject* clicked) const {
  if (!IsTutorialInBlock2()) return;
  auto* broker = pellum::MainInstaller::TryResolve<pellum::IMessageBrokerService>();
  if (broker == nullptr) return;
  TutorialNavigationCompleteEvent event(target, engine::Ref<engine::GameObject>(clicked), "사용자 클릭", true, "성공");
  broker->PublishSafe(event);
}

// Gives the first visible chip cell in the order the grid was built, which is that of the
// inventory. Cells hidden by a filter are passed over, and on the other tabs the result is null
// because no object has the component.
engine::RectTransform* EquipmentPopup::GetFirstChipInventoryItemTransform() const {
  for (const auto& entry : _inventoryItems)
    if (engine::GameObject* go = entry.Get(); go != nullptr && go->activeInHierarchy() && go->GetComponent<ChipInventoryItem>())
      return go->GetComponent<engine::RectTransform>();
  return nullptr;
}

// Same search for equipment cells; activeInHierarchy also passes over a cell that was hidden for a
// null item, and everything while the screen itself is inactive.
engine::RectTransform* EquipmentPopup::GetFirstEquipmentInventoryItemTransform() const {
  for (const auto& entry : _inventoryItems)
    if (engine::GameObject* go = entry.Get();
        go != nullptr && go->activeInHierarchy() && go->GetComponent<EquipmentInventoryItem>())
      return go->GetComponent<engine::RectTransform>();
  return nullptr;
}

engine::RectTransform* EquipmentPopup::GetEquipmentTabButtonTransform() const { return RectOf(_equipmentTabButton); }
engine::RectTransform* EquipmentPopup::GetHeroUpgradeButtonTransform() const { return RectOf(_heroUpgradeButton); }
engine::RectTransform* EquipmentPopup::GetEnhancementTabButtonTransform() const { return RectOf(_enhancementTabButton); }

engine::RectTransform* EquipmentPopup::GetEquipmentEquipButtonTransform() const {
  // Null when the display is not wired; otherwise the display decides what its first action button
  // is.
  EquipmentInfoDisplay* display = _selectedItemDisplay.Get();
  return display != nullptr ? display->GetFirstActionButtonTransform() : nullptr;
}

// Matches by effect id and rarity and not by pointer, so the cell found may belong to another chip
// of the same kind. With two such chips in the grid, asking for either gives the cell built first.
engine::RectTransform* EquipmentPopup::GetInventoryContentTransform(const Chip& chip) const {
  for (const auto& entry : _inventoryItems) {
    engine::GameObject* go = entry.Get();
    if (go == nullptr || !go->activeInHierarchy()) continue;
    auto* cell = go->GetComponent<ChipInventoryItem>();
    if (cell != nullptr && cell->GetChip() && cell->GetChip()->chipEffectDataId == chip.chipEffectDataId &&
        cell->GetChip()->rarity == chip.rarity)
      return go->GetComponent<engine::RectTransform>();
  }
  return nullptr;
}

// A chip without a visible cell gives a default Vector2. A caller that has to tell this from a
// real position should use GetInventoryContentTransform and test for null.
engine::Vector2 EquipmentPopup::GetInventoryItemScreenPosition(const Chip& chip) const {
  engine::RectTransform* cell = GetInventoryContentTransform(chip);
  return cell != nullptr ? cell->position() : engine::Vector2{};
}

}  // namespace game
