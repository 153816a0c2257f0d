/*
 * Draws one unit's upgrade state and carries out the tap on the upgrade button. Initialize has to
 * come first, since it sets the parent and wires the buttons; Show then stores the unit with its
 * current and next level data, and Redraw rebuilds every section from those fields. A tap goes to
 * the parent, which calls Show again with the new level before the panel plays its success
 * feedback. The created rows are kept in two lists that are emptied before each rebuild. Finished
 * upgrades also arrive through a listener that runs while the component is enabled.
 */
#include "game/meta/upgrades/ui/UnitUpgradeDetailPanel.h"

#include <cmath>
#include <cstdlib>
#include <exception>
#include <functional>
#include <optional>
#include <string>

#include "engine/object/GameObject.h"
#include "engine/tasks/Awaitables.h"
#include "engine/ui/RectTransform.h"
#include "engine/util/Enum.h"
#include "engine/ui/Layout.h"
#include "engine/util/Format.h"
#include "game/battle/cards/CardManager.h"
#include "game/battle/cards/ui/unlock/CardUnlockItem.h"
#include "game/battle/damage/DamageCalculationManager.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/core/messages/LobbyProgressMessages.h"
#include "game/core/resources/ResourceUtility.h"
#include "game/core/util/RLog.h"
#include "game/meta/currency/CurrencyManager.h"
#include "game/meta/upgrades/UnitUpgradeManager.h"
#include "game/meta/upgrades/ui/IUnitDetailParent.h"
#include "game/meta/upgrades/ui/UnitCardInfoUI.h"
#include "game/meta/upgrades/ui/UnitCardRules.h"
#include "game/meta/upgrades/ui/UnitUpgradeParameterItem.h"
#include "game/modes/ark/ArkManager.h"
#include "game/progress/tutorial/TutorialClickNotice.h"
#include "game/services/audio/AudioUtils.h"
#include "game/ui/core/ToastManager.h"
#include "game/ui/core/UIManager.h"
#include "game/ui/widgets/buttons/TouchButtonScale.h"
#include "game/ui/widgets/units/UnitCardDisplayData.h"

namespace game {

namespace {

constexpr int32_t UNIT_UPGRADE_TUTORIAL_BLOCK = 3;
constexpr int32_t SUCCESS_EFFECT_GAP_MS = 100;

std::string UnitTitleKey(EUnitType unitType) {
  switch (unitType) {
    case EUnitType::Marine: return "marine_unit_title";
    case EUnitType::Turret: return "turret_title_spawn";
    case EUnitType::Archon: return "archon_title_spawn";
    case EUnitType::DrFrost: return "drfrost_title_spawn";
    case EUnitType::Marauder: return "marauder_title_spawn";
    case EUnitType::Templer: return "templer_title_spawn";
    case EUnitType::Dragoon: return "dragoon_title_spawn";
    case EUnitType::Vessel: return "vessel_title_spawn";
    case EUnitType::Carrier: return "carrier_title_spawn";
    case EUnitType::Ninja: return "ninja_title_spawn";
    case EUnitType::Thor: return "thor_title_spawn";
    case EUnitType::AirMan: return "airman_title_spawn";
    // A unit without a title key yields its enum name, which the toast then passes to the
    // localization lookup like any other key.
    default: return engine::EnumToString(unitType);
  }
}

// Tells which rows go through the damage formula. With the manager present, "damage" counts only
// for a unit whose primary parameter it is; without it, the plain damage keys still count, and the
// caller leaves those rows as read.
bool IsDamageKey(const std::string& key, EUnitType unitType, const DamageCalculationManager* damage) {
  if (key == "explosionDamage") return true;
  if (damage == nullptr) return key == "damage" || key == "splashDamage";
  if (key == "damage") return DamageCalculationManager::GetPrimaryDamageParameter(unitType) == "damage";
  return key == "splashDamage";
}

float PreviewDamage(DamageCalculationManager& damage, EUnitType unitType, const std::string& key, float value) {
  // "splashDamage" is an explosion only for a unit that has direct damage as well. For a unit with
  // splash alone it is the main hit and takes the base formula below.
  const bool explosion =
      key == "explosionDamage" || (key == "splashDamage" && DamageCalculationManager::HasBothDamageAndSplashDamage(unitType));
  if (explosion) return damage.CalculateExplosionDamageWithMultiplier(unitType, value, 1.0f, {});
  return damage.CalculateBaseDamageOnlyWithMultiplier(unitType, value, 1.0f, 0.0f, {}, false);
}

// Switching the object off first makes the activation a real change even when the effect is still
// active from an earlier upgrade.
void ReplayEffect(engine::GameObject* effect) {
  if (effect == nullptr) return;
  effect->SetActive(false);
  effect->SetActive(true);
}

std::string OwnedOverCost(int32_t owned, int32_t cost) {
  // Having exactly the price is green: 1200 owned against 1200 is green, 1199 is red.
  return engine::Format("<color={0}>{1:N0}</color>/{2:N0}", owned < cost ? "#FF0000" : "#00FF00", owned, cost);
}

}  // namespace

// May be called again each time the popup opens: the parent is replaced, while the handlers are
// added just once, so a tap does not start two upgrades. The parent is a plain pointer that the
// panel does not own.
void UnitUpgradeDetailPanel::Initialize(IUnitDetailParent* parent) {
  _parentUI = parent;
  if (!_buttonsWired) {
    _buttonsWired = true;
    if (engine::Button* upgrade = _upgradeButton.Get()) {
      upgrade->onClick.Add(this, [this] { OnUpgradeButtonClickedAsync().Forget(); });
      auto* press = upgrade->GetComponent<TouchButtonScale>();
      // The press animation component is added when the button has none, so the settings below
      // always have a target.
      if (press == nullptr) press = upgrade->gameObject()->AddComponent<TouchButtonScale>();
      press->SetAnimationSettings(_upgradeButtonPressedScale, _upgradeButtonAnimDuration, engine::Ease::OutQuad,
                                  engine::Ease::OutBack);
    }
    if (engine::Button* info = _cardInfoButton.Get()) {
      info->onClick.Add(this, [this] {
        AudioUtils::PlayButtonClick();
        if (UIManager* ui = FindManagerQuietly<UIManager>()) ui->Show<UnitCardInfoUI>({_currentUnitType});
      });
    }
    // The skin tab of the popup takes the place of the panel's own skin button.
    if (engine::Button* skin = _unitSkinButton.Get()) {
      skin->onClick.Clear();
      skin->gameObject()->SetActive(false);
    }
  }
  // The panel stays hidden until Show has data to draw.
  if (engine::GameObject* root = _panelRoot.Get()) root->SetActive(false);
}

// A null nextData means the top level. The fields are set before Redraw because the draw methods
// read them instead of taking arguments, and the root is activated last so that stale content is
// not shown.
void UnitUpgradeDetailPanel::Show(EUnitType unitType, AssetRef currentData, AssetRef nextData) {
  _currentUnitType = unitType;
  _currentData = std::move(currentData);
  _nextData = std::move(nextData);
  Redraw();
  if (engine::GameObject* root = _panelRoot.Get()) root->SetActive(true);
}

// Drops the rows but keeps the unit and its data, so whether the panel is showing has to be read
// from the root and not from the stored unit.
void UnitUpgradeDetailPanel::Hide() {
  if (engine::GameObject* root = _panelRoot.Get()) root->SetActive(false);
  ClearParameterItems();
  ClearCardUnlockItems();
}

bool UnitUpgradeDetailPanel::IsShowing(EUnitType unitType) const {
  engine::GameObject* root = _panelRoot.Get();
  // activeInHierarchy also answers false when a parent object is off, for example while the popup
  // shows its other tab.
  return root != nullptr && root->activeInHierarchy() && _currentUnitType == unitType;
}

engine::RectTransform* UnitUpgradeDetailPanel::GetUpgradeButtonTransform() const {
  engine::Button* button = _upgradeButton.Get();
  return button != nullptr ? button->GetComponent<engine::RectTransform>() : nullptr;
}

void UnitUpgradeDetailPanel::Redraw() {
  DrawBasicInfo();
  DrawPrices();
  DrawCriticalBonus();
  DrawParameters();
  DrawCardUnlocks();
  // The button is enabled at the top level too, because the tap is what brings up the
  // "toast_maxupgrade" message.
  if (engine::Button* upgrade = _upgradeButton.Get()) upgrade->SetInteractable(true);
}

void UnitUpgradeDetailPanel::DrawBasicInfo() {
  auto row = UpgradeDataHelper::CastToBaseUpgrade(_currentData);
  // With no readable row the earlier texts and picture stay in place; the other sections are still
  // drawn by Redraw.
  if (!row) return;
  if (engine::Text* name = _unitNameText.Get()) name->SetText(LocalizationManager::GetLocalizedText(row->unitName));
  if (engine::Text* type = _unitTypeText.Get()) type->SetText(LocalizationManager::GetLocalizedText("ui_" + row->typeName));
  if (engine::Text* description = _unitDescriptionText.Get())
    description->SetText(LocalizationManager::GetLocalizedText(row->unitDescription));
  if (engine::Image* icon = _unitIcon.Get(); icon != nullptr && !row->spritePath.empty())
    if (auto sprite = ResourceUtility::LoadSprite(row->spritePath)) icon->SetSprite(sprite);
  if (engine::Text* level = _currentLevelText.Get())
    level->SetText(LocalizationManager::GetLocalizedTextFormat(
        "equipment_level_suffix", {engine::FormatArg(UpgradeDataHelper::GetLevel(_currentData))}));
}

void UnitUpgradeDetailPanel::DrawPrices() {
  // Kept apart so that its early returns, for a missing manager or the top level, still lead to
  // the layout rebuild below.
  DrawPriceTexts();
  // The price boxes fit their new texts at once, whatever was drawn.
  for (engine::Text* text : {_goldCostText.Get(), _kitCostText.Get()})
    if (auto* rect = text != nullptr ? text->GetComponent<engine::RectTransform>() : nullptr)
      engine::LayoutRebuilder::ForceRebuildLayoutImmediate(rect);
}

void UnitUpgradeDetailPanel::DrawPriceTexts() {
  auto* wallet = FindManagerQuietly<CurrencyManager>();
  if (wallet == nullptr || FindManagerQuietly<UnitUpgradeManager>() == nullptr) return;
  // The kit currency depends on the unit, so the icon and the owned amount both have to follow
  // this value when another unit is shown.
  const ECurrencyType kit = UnitUpgradeManager::GetKitTypeForUnit(_currentUnitType);
  if (engine::Image* icon = _kitIcon.Get()) {
    auto data = wallet->GetCurrencyData(kit);
    if (data && !data->iconPath.empty())
      if (auto sprite = ResourceUtility::LoadSprite(data->iconPath)) {
        icon->SetSprite(sprite);
        ResourceUtility::ApplyCurrencyIconScale(icon, data.get());
      }
  }
  const int32_t gold = wallet->GetCurrency(ECurrencyType::Gold);
  const int32_t kits = wallet->GetCurrency(kit);
  engine::Text* goldText = _goldCostText.Get();
  engine::Text* kitText = _kitCostText.Get();
  // Without a next level there is no price to read, so the owned amounts are drawn and the cost
  // helpers are not called with a null row.
  if (!_nextData) {
    if (goldText != nullptr) goldText->SetText(engine::Format("<color=#FFFF00>{0:N0}</color>/MAX", gold));
    if (kitText != nullptr) kitText->SetText(engine::Format("<color=#FFFF00>{0:N0}</color>/MAX", kits));
    return;
  }
  if (goldText != nullptr) goldText->SetText(OwnedOverCost(gold, UpgradeDataHelper::GetGoldCost(_nextData)));
  if (kitText != nullptr) kitText->SetText(OwnedOverCost(kits, UpgradeDataHelper::GetKitCost(_nextData)));
}

void UnitUpgradeDetailPanel::DrawCriticalBonus() {
  engine::Text* text = _criticalBonusText.Get();
  if (text == nullptr) return;
  auto* ark = FindManagerQuietly<ArkManager>();
  auto* damage = FindManagerQuietly<DamageCalculationManager>();
  // The text is emptied here, not left alone, because the panel is reused and could still hold the
  // bonus of an earlier draw.
  if ((ark != nullptr && ark->IsArkMode()) || damage == nullptr) {
    text->SetText("");
    return;
  }
  // The increment is a fraction: 0.05 is drawn as +5%, with no decimals. Zero or less leaves the
  // text empty.
  const float increment = damage->GetCriticalMultiplierBonusIncrement(_currentUnitType);
  text->SetText(increment > 0.0f
                    ? engine::Format("{0} <color=#F3CA41>+{1:F0}%</color>",
                                     LocalizationManager::GetLocalizedText("ui_critical_damage_bonus"), increment * 100.0f)
                    : std::string());
}

std::vector<UpgradeUIParam> UnitUpgradeDetailPanel::GetUIParametersWithCalculatedDamage(EUnitType unitType,
                                                                                       const AssetRef& current,
                                                                                       const AssetRef& next) {
  // Turns the raw parameter rows into display values. It is static and reads nothing from the
  // panel, so it gives the rows for whichever unit and level data are passed in.
  auto* damage = FindManagerQuietly<DamageCalculationManager>();
  std::vector<UpgradeUIParam> rows = UpgradeDataHelper::BuildDisplayParams(current, next);
  for (UpgradeUIParam& row : rows) {
    const std::string& key = row.paramName;
    if (IsDamageKey(key, unitType, damage)) {
      if (damage == nullptr) continue;
      const auto currentValue = UnitUpgradeParameterItem::ParseNumber(row.currentValue);
      // A damage value that is not a number keeps its original text on both sides of the row.
      if (!currentValue) continue;
      const float shown = PreviewDamage(*damage, unitType, key, static_cast<float>(*currentValue));
      // If there is no next level, or its value cannot be parsed, the next side repeats the
      // current preview, so the row shows no change instead of a raw number beside a calculated
      // one.
      const auto nextValue = next ? UnitUpgradeParameterItem::ParseNumber(row.nextValue) : std::nullopt;
      const float nextShown =
          nextValue ? PreviewDamage(*damage, unitType, key, static_cast<float>(*nextValue)) : shown;
      row.currentValue = engine::Format("{0:F1}", shown);
      row.nextValue = engine::Format("{0:F1}", nextShown);
    } else if (key == "damageRadius" || key == "explosionRadius") {
      // Each side is parsed and scaled on its own: 1.25 becomes "125.0", while text that is not a
      // number stays as it was.
      if (auto value = UnitUpgradeParameterItem::ParseNumber(row.currentValue)) row.currentValue = engine::Format("{0:F1}", *value * 100.0);
      if (auto value = UnitUpgradeParameterItem::ParseNumber(row.nextValue)) row.nextValue = engine::Format("{0:F1}", *value * 100.0);
    }
  }
  return rows;
}

void UnitUpgradeDetailPanel::DrawParameters() {
  // Clearing precedes the checks, so missing data leaves an empty list and not the rows of the
  // previous unit.
  ClearParameterItems();
  engine::Transform* container = _parameterContainer.Get();
  if (!_currentData || container == nullptr || !_parameterItemPrefab) return;
  for (const UpgradeUIParam& param : GetUIParametersWithCalculatedDamage(_currentUnitType, _currentData, _nextData)) {
    engine::GameObject* row = engine::Object::Instantiate(*_parameterItemPrefab, container);
    row->SetName("ParameterItem_" + param.paramName);
    // A prefab without the item component falls back to its first text, for example "range: 4 →
    // 5", or "range: 4" at the top level.
    if (auto* item = row->GetComponent<UnitUpgradeParameterItem>()) {
      item->SetParameter(param);
    } else if (auto* text = row->GetComponentInChildren<engine::Text>()) {
      text->SetText(param.isMaxLevel ? param.paramName + ": " + param.currentValue
                                     : param.paramName + ": " + param.currentValue + " → " + param.nextValue);
    }
    _parameterItems.emplace_back(row);
  }
}

void UnitUpgradeDetailPanel::DrawCardUnlocks() {
  // As with the parameters, the old rows go first; the popup reads the row count after Show and
  // would otherwise count cards of the previous unit.
  ClearCardUnlockItems();
  engine::Transform* container = _cardUnlockContainer.Get();
  auto* cards = FindManagerQuietly<CardManager>();
  if (!_currentData || container == nullptr || !_cardUnlockItemPrefab || cards == nullptr) return;
  const CardManager::CardList unlockable = cards->GetUnitUnlockableCards(_currentUnitType);
  // The section is switched by the list itself, whereas CardUnlockRowCount counts the rows really
  // created, since null cards and failed instantiations are skipped below.
  if (engine::GameObject* section = _cardUnlockSection.Get()) section->SetActive(!unlockable.empty());
  for (const auto& card : unlockable) {
    if (!card) continue;
    auto* item = engine::Object::Instantiate<CardUnlockItem>(*_cardUnlockItemPrefab, container);
    if (item == nullptr) continue;
    // The unlocked state is worked out once, at creation. A level gained later shows only after
    // the rows are rebuilt, which the parent's new Show call does after an upgrade.
    item->Initialize(card, UnitCardRules::IsCardUnlocked(*card, _currentUnitType), this);
    _cardUnlockItems.emplace_back(item);
  }
}

void UnitUpgradeDetailPanel::ClearParameterItems() {
  // Rows are destroyed at once, so that DrawParameters fills an already emptied container. A
  // reference whose object is gone gives null and is skipped.
  for (auto& row : _parameterItems)
    if (engine::GameObject* go = row.Get()) engine::Object::DestroyImmediate(go);
  _parameterItems.clear();
}

void UnitUpgradeDetailPanel::ClearCardUnlockItems() {
  // The whole row object is destroyed, not just its CardUnlockItem component.
  for (auto& item : _cardUnlockItems)
    if (CardUnlockItem* row = item.Get()) engine::Object::DestroyImmediate(row->gameObject());
  _cardUnlockItems.clear();
}

void UnitUpgradeDetailPanel::ShowCardDetail(const std::shared_ptr<const UnitCardDisplayData>& cardData) {
  if (!cardData || FindManagerQuietly<UIManager>() == nullptr) return;
  // Passing true lets a Spawn card open its normal view here; with false the rules would ignore
  // the tap.
  UnitCardRules::OpenCardDetail(*cardData, true);
}

engine::Task<> UnitUpgradeDetailPanel::OnUpgradeButtonClickedAsync() {
  if (_parentUI == nullptr) co_return;
  // The top level is tested before anything reads a price, because the cost lookups further down
  // need a next level row.
  if (!_nextData) {
    ToastManager::ShowToast(LocalizationManager::GetLocalizedText("toast_maxupgrade"));
    co_return;
  }
  auto* units = FindManagerQuietly<UnitUpgradeManager>();
  if (units == nullptr) co_return;
  // The unit is copied because another Show may change the field during the wait; the feedback
  // below has to concern the unit that was requested.
  const EUnitType unit = _currentUnitType;
  if (!units->CanUpgradeUnit(unit)) {
    if (auto* wallet = FindManagerQuietly<CurrencyManager>()) {
      // Kits are tested only when the gold suffices, so a player short of both gets the gold popup
      // alone. The results are otherwise unused: the calls are made for the popup that the last
      // argument asks for.
      if (wallet->CanAfford(ECurrencyType::Gold, UpgradeDataHelper::GetGoldCost(_nextData), true))
        wallet->CanAfford(UnitUpgradeManager::GetKitTypeForUnit(unit), UpgradeDataHelper::GetKitCost(_nextData), true);
    }
    co_return;
  }
  engine::Ref<engine::Button> button = _upgradeButton;
  // Disabled before the wait so that a second tap cannot send another request while this one is
  // running.
  if (button) button->SetInteractable(false);
  bool succeeded = false;
  try {
    succeeded = co_await _parentUI->OnUpgradeRequestedAsync(unit);
  } catch (...) {
    // An exception counts as a failed upgrade: it is logged, succeeded stays false, and the flow
    // goes on to enable the button again.
    RLog::LogError("[UnitUpgradeDetailPanel] " + RLog::MessageOf(std::current_exception()));
  }
  // The popup may have been closed during the wait and the panel destroyed with it; the feedback
  // and the button are then left untouched.
  if (IsDestroyed()) co_return;
  if (succeeded) {
    if (unit == EUnitType::Turret && _upgradeButton)
      TutorialClickNotice::PublishInBlock(UNIT_UPGRADE_TUTORIAL_BLOCK, ETutorialTarget::TurretUpgradeButton,
                                          _upgradeButton->gameObject());
    AudioUtils::RequestPlaySFX("upgrade", 1.0f);
    ToastManager::ShowToast(LocalizationManager::GetLocalizedText("toast_upgrade"));
    // Not awaited, so the button comes back without waiting for the gap between the two effects.
    PlaySuccessEffectsAsync().Forget();
  }
  if (button) button->SetInteractable(true);
}

engine::Task<> UnitUpgradeDetailPanel::PlaySuccessEffectsAsync() {
  ReplayEffect(_unitUpgradeEffect.Get());
  // Unscaled time keeps the gap between the unit's effect and the button's effect the same when
  // the game's time scale is changed or zero.
  co_await engine::Delay(SUCCESS_EFFECT_GAP_MS, engine::DelayType::Unscaled);
  if (IsDestroyed()) co_return;
  ReplayEffect(_upgradeButtonEffect.Get());
}

void UnitUpgradeDetailPanel::OnEnable() {
  // The callback captures this panel, so each Start needs the Stop in OnDisable, which OnDestroy
  // also calls.
  _unitUpgradeListener.Start(this, [this](const UnitUpgradeCompletedEventData& data) { HandleUnitUpgradeCompleted(data); });
}

void UnitUpgradeDetailPanel::OnDisable() {
  _unitUpgradeListener.Stop();
}

void UnitUpgradeDetailPanel::OnDestroy() {
  OnDisable();
  ClearParameterItems();
  ClearCardUnlockItems();
}

void UnitUpgradeDetailPanel::HandleUnitUpgradeCompleted(const UnitUpgradeCompletedEventData& data) {
  engine::GameObject* root = _panelRoot.Get();
  // The listener follows the component, not the panel root, so events can arrive while the root is
  // hidden; those are ignored.
  if (root == nullptr || !root->activeSelf()) return;
  if (data.UnitType == _currentUnitType)
    ToastManager::ShowToast(LocalizationManager::GetLocalizedText(UnitTitleKey(data.UnitType)) + " " +
                            LocalizationManager::GetLocalizedTextFormat("equipment_level_suffix",
                                                                        {engine::FormatArg(data.NewLevel)}) +
                            " " + LocalizationManager::GetLocalizedText("toast_upgrade"));
  // Redrawn after any unit's upgrade, not just this one's; prices and parameters wait for the
  // parent's Show.
  DrawCriticalBonus();
}

}  // namespace game
