/*
 * Shows one unit type's skins as a row of icons and keeps the picture, texts, buttons and red dots
 * in step with the selected one. Open must run first: it sets the unit type, fetches the rows,
 * subscribes to the skin manager's events and picks the starting icon. Selection from a click, an
 * arrow or an event ends in SelectSkin, which stores the index and row that the Update methods
 * then read. Button actions go to the managers or open other popups, and the event handlers bring
 * the results back to the screen. Icons and rows are paired by position, so both lists are rebuilt
 * together.
 */
#include "game/meta/skins/ui/UnitSkinDetailPanel.h"

#include <exception>

#include "engine/object/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/util/Enum.h"
#include "engine/util/Format.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/core/resources/ResourceUtility.h"
#include "game/core/text/TextUtility.h"
#include "game/core/util/RLog.h"
#include "game/meta/currency/CurrencyManager.h"
#include "game/meta/skins/UnitSkinManager.h"
#include "game/meta/skins/ui/ESkinEffectSource.h"
#include "game/meta/skins/ui/SkinEffectOverviewPopup.h"
#include "game/meta/skins/ui/SkinScreenShared.h"
#include "game/meta/skins/ui/UnitSkinIconUI.h"
#include "game/meta/skins/ui/UnitSkinRankUpPopupUI.h"
#include "game/meta/skins/ui/UnitSkinSkillEquipPanelUI.h"
#include "game/meta/upgrades/ui/IUnitDetailParent.h"
#include "game/ui/core/ToastManager.h"
#include "game/ui/core/UIManager.h"
#include "game/ui/reddot/RedDotComponent.h"
#include "game/ui/reddot/RedDotManager.h"
#include "game/ui/widgets/CostUIComponent.h"
#include "game/ui/widgets/SimpleTooltip.h"

namespace game {

namespace {

// The returned text goes into the red dot path and the first-unlock key, so a change in it changes
// both keys.
std::string UnitTypeName(EUnitType unitType) { return engine::EnumToString(unitType); }

}  // namespace

// Looks up only the pointers that are still null, so repeated calls are cheap and pick up a
// manager that was not found earlier. Awake, Open and ShowEffectOverview call it for that reason.
void UnitSkinDetailPanel::FindManagers() {
  if (_unitSkinManager == nullptr) _unitSkinManager = FindManagerQuietly<UnitSkinManager>();
  if (_currencyManager == nullptr) _currencyManager = FindManagerQuietly<CurrencyManager>();
  if (_uiManager == nullptr) _uiManager = FindManagerQuietly<UIManager>();
}

void UnitSkinDetailPanel::Awake() {
  FindManagers();
  // Handlers are registered with this as their owner, which is what lets OnDestroy remove them
  // with RemoveAll(this). A button reference that resolves to null is skipped, so a layout may
  // leave some out.
  auto bind = [this](const engine::Ref<engine::Button>& ref, auto action) {
    if (engine::Button* button = ref.Get()) button->onClick.Add(this, action);
  };
  bind(_prevButton, [this] { NavigateSkin(-1); });
  bind(_nextButton, [this] { NavigateSkin(1); });
  bind(_equipButton, [this] { EquipCurrentSkinAsync().Forget(); });
  bind(_unlockButton, [this] { UnlockCurrentSkinAsync().Forget(); });
  bind(_rankUpButton, [this] { ShowRankUpPopup(); });
  bind(_limitBreakButton, [this] { ShowRankUpPopup(); });
  bind(_skillEquipButton, [this] { ShowSkillEquipPanel(); });
  bind(_unitStatButton, [this] { ShowEffectOverview(); });
  bind(_tooltipButton, [this] { ShowTooltip(); });
  bind(_closeButton, [this] { Close(); });
}

void UnitSkinDetailPanel::OnDestroy() {
  // The event handlers capture this, so the subscriptions are dropped before the panel goes away.
  _subscriptions.clear();
  // This list has to name the same buttons that Awake binds; one left out would keep a handler
  // that points at a destroyed panel.
  for (const auto& ref : {_prevButton, _nextButton, _equipButton, _unlockButton, _rankUpButton, _limitBreakButton, _closeButton,
                          _skillEquipButton, _unitStatButton, _tooltipButton})
    if (engine::Button* button = ref.Get()) button->onClick.RemoveAll(this);
}

void UnitSkinDetailPanel::Close() {
  if (parent != nullptr) parent->HideUnitDetail();
}

// May be called again for another unit type. The icons are built before the starting skin is
// chosen, because SelectSkin reads its row from an icon and does nothing without one.
void UnitSkinDetailPanel::Open(EUnitType unitType) {
  _targetUnitType = unitType;
  FindManagers();
  if (_unitSkinManager == nullptr) {
    RLog::LogError("[UnitSkinDetailPanel] UnitSkinManager is null after initialization");
    return;
  }
  RebuildIcons();
  // Dropping the previous subscriptions first keeps a second Open from handling each event twice.
  _subscriptions.clear();
  _subscriptions.push_back(_unitSkinManager->OnSkinUnlocked.Subscribe([this](int32_t id) { OnSkinUnlocked(id); }));
  _subscriptions.push_back(_unitSkinManager->OnSkinRankUp.Subscribe([this](int32_t id, int32_t rank) { OnSkinRankUp(id, rank); }));
  _subscriptions.push_back(_unitSkinManager->OnSkinEquipped.Subscribe([this](int32_t id) { OnSkinEquipped(id); }));
  _subscriptions.push_back(_unitSkinManager->OnSkinUnequipped.Subscribe([this](EUnitType unit) { OnSkinUnequipped(unit); }));
  UpdateUnitStatButton();
  try {
    if (engine::Button* skill = _skillEquipButton.Get())
      RedDotComponent::BindFirstOrNew(skill->gameObject(), "Lobby.Upgrade.Unit." + UnitTypeName(unitType) + ".Skin.SkillEquip");
    if (auto* dots = FindManagerQuietly<RedDotManager>()) dots->CheckUnitSkinSkillEquipAvailability(unitType);
  } catch (const std::exception&) {
    // The badge is a hint; the panel opens without it.
  }
  if (_unitSkins.empty()) return;
  const int32_t equipped = _unitSkinManager->GetEquippedSkinNumericId(unitType);
  // Index 0 is the fallback when nothing is worn (id 0) or the worn id is not in the list. With
  // row ids 11, 21, 31 and 21 equipped, the loop stops at index 1.
  int32_t index = 0;
  for (size_t i = 0; i < _unitSkins.size(); ++i)
    if (equipped != 0 && _unitSkins[i] && _unitSkins[i]->id == equipped) {
      index = static_cast<int32_t>(i);
      break;
    }
  SelectSkin(index);
}

// The unlocked list is not filtered by unit, so one unlocked skin of another unit type is enough
// to show the button.
void UnitSkinDetailPanel::UpdateUnitStatButton() {
  if (engine::Button* stat = _unitStatButton.Get(); stat != nullptr && _unitSkinManager != nullptr)
    stat->gameObject()->SetActive(!_unitSkinManager->GetUnlockedSkins().empty());
}

void UnitSkinDetailPanel::RebuildIcons() {
  if (_unitSkinManager == nullptr || !_skinIconTemplate || _skinIconContainer.Get() == nullptr) {
    // With no manager, template or container, the helper gets null for both template and container
    // plus a click handler that does nothing. _unitSkins is passed as it stands, not fetched
    // again.
    SkinScreenShared::RebuildSkinIcons(_skinIconUIs, nullptr, nullptr, _unitSkins, ICON_NAME_PREFIX,
                                       [](const UnitSkinDataSO& row) { return row.unitSkinId; }, [](int32_t) {});
    return;
  }
  // The rows are fetched anew on each rebuild because the row that stands for a skin depends on
  // its unlocked rank.
  _unitSkins = _unitSkinManager->GetPickedSkinsFromGroups(_targetUnitType);
  SkinScreenShared::RebuildSkinIcons(_skinIconUIs, _skinIconTemplate.get(), _skinIconContainer.Get(), _unitSkins, ICON_NAME_PREFIX,
                                     [](const UnitSkinDataSO& row) { return row.unitSkinId; },
                                     [this](int32_t index) { SelectSkin(index); });
}

// An index out of range, a dead icon or an icon without data leaves the current selection
// untouched. The index and row are stored before the two redraws, since both read them.
void UnitSkinDetailPanel::SelectSkin(int32_t index) {
  if (index < 0 || index >= static_cast<int32_t>(_skinIconUIs.size())) return;
  UnitSkinIconUI* icon = _skinIconUIs[static_cast<size_t>(index)].Get();
  if (icon == nullptr || !icon->SkinData()) return;
  _currentSkinIndex = index;
  _currentSkinData = icon->SkinData();
  UpdateSkinUI();
  UpdateSkinIcons();
}

// Stops at the ends instead of wrapping: with three skins and index 2, a step of 1 gives 3, which
// fails the range check, and nothing changes.
void UnitSkinDetailPanel::NavigateSkin(int32_t direction) {
  const int32_t target = _currentSkinIndex + direction;
  if (target >= 0 && target < static_cast<int32_t>(_unitSkins.size())) SelectSkin(target);
}

// A negative result from the lookup means no icon carries this id, and the selection stays as it
// is.
void UnitSkinDetailPanel::SelectSkinByID(int32_t id) {
  if (const int32_t index = SkinScreenShared::FindSkinIconIndex(_skinIconUIs, id); index >= 0) SelectSkin(index);
}

// Redraws everything about the selected skin except the icon row, which UpdateSkinIcons handles.
// Callers that change a skin's state need both.
void UnitSkinDetailPanel::UpdateSkinUI() {
  if (!_currentSkinData || _unitSkinManager == nullptr) return;
  const UnitSkinDataSO& row = *_currentSkinData;
  if (engine::Text* name = _skinNameText.Get()) name->SetText(LocalizationManager::GetLocalizedText(row.unitSkinId + "_name"));
  if (engine::Image* portrait = _heroSkillImage.Get()) {
    portrait->gameObject()->SetActive(true);
    portrait->SetSprite(ResourceUtility::LoadSprite(ResourceUtility::GetUnitIconPath(row.targetUnit)));
  }
  if (engine::Image* picture = _skinIconImage.Get()) {
    picture->gameObject()->SetActive(true);
    picture->SetSprite(ResourceUtility::GetUnitSkinIdle(row.unitSkinId));
  }
  // A locked skin is drawn with rank 0, even though its row is a rank-1 row.
  const int32_t rank = _unitSkinManager->IsSkinUnlocked(row.unitSkinId) ? _unitSkinManager->GetUnlockedSkinRank(row.unitSkinId) : 0;
  SkinScreenShared::DrawStars(_rankStarsContainer.Get(), rank, _starFilledSprite, _starEmptySprite);
  TextUtility::SplitAndAssignFormattedText(LocalizationManager::GetLocalizedText("critical_damage_format"), row.effectValue1,
                                           _criticalDamageBonusDesc.Get(), _criticalDamageBonusValue.Get());
  // The race name fills an extra placeholder in the localized format, next to the effect value.
  // The argument list is passed by pointer, so it is kept in a local that lives through the call.
  const TextUtility::FormatArgs race{TextUtility::GetRaceTypeName(row.effectType2)};
  TextUtility::SplitAndAssignFormattedText(LocalizationManager::GetLocalizedText("unitskin_effect"), row.effectValue2,
                                           _raceTypeDamageBonusDesc.Get(), _raceTypeDamageBonusValue.Get(), &race);
  UpdateButtonStates();
  if (engine::Button* tooltip = _tooltipButton.Get()) tooltip->gameObject()->SetActive(!row.skillDescription.empty());
  UpdateUnlockCostUI();
  const auto count = static_cast<int32_t>(_unitSkins.size());
  // An arrow is hidden where NavigateSkin would refuse the step. With three skins, index 0 shows
  // only next, index 1 shows both and index 2 shows only previous.
  if (engine::Button* prev = _prevButton.Get()) prev->gameObject()->SetActive(count >= 2 && _currentSkinIndex > 0);
  if (engine::Button* next = _nextButton.Get()) next->gameObject()->SetActive(count >= 2 && _currentSkinIndex < count - 1);
}

void UnitSkinDetailPanel::UpdateUnlockCostUI() {
  if (!_currentSkinData || _unitSkinManager == nullptr || _currencyManager == nullptr) return;
  // For an unlocked skin the old price stays in the component, but UpdateButtonStates has already
  // hidden the unlock button and its box.
  if (_unitSkinManager->IsSkinUnlocked(_currentSkinData->unitSkinId)) return;
  ECurrencyType type = ECurrencyType::None;
  int32_t amount = 0;
  if (!_unitSkinManager->TryGetUnlockCost(_currentSkinData->unitSkinId, type, amount)) return;
  if (CostUIComponent* cost = _unlockCostComponent.Get()) {
    // The result is held in a local so that the raw pointer from get() stays valid during
    // InitializeCost.
    auto data = _currencyManager->GetCurrencyData(type);
    cost->InitializeCost(data.get(), amount, _currencyManager->GetCurrency(type), true);
  }
}

// Derives the buttons from three facts: unlocked, top (unlocked with no next row) and worn. A
// locked skin shows the unlock box, an unlocked one with a next row shows the rank-up box, and one
// at its top rank shows neither.
void UnitSkinDetailPanel::UpdateButtonStates() {
  if (!_currentSkinData || _unitSkinManager == nullptr) return;
  const UnitSkinDataSO& row = *_currentSkinData;
  const bool unlocked = _unitSkinManager->IsSkinUnlocked(row.id);
  const bool top = unlocked && _unitSkinManager->GetNextSkinData(row.id) == nullptr;
  // Compares row ids, not text ids, so the worn state holds only if the selected row is the very
  // row the manager reports as equipped.
  const bool worn = _unitSkinManager->GetEquippedSkinNumericId(row.targetUnit) == row.id;
  if (engine::Button* equip = _equipButton.Get()) {
    equip->gameObject()->SetActive(unlocked);
    if (unlocked) {
      if (engine::Text* label = equip->GetComponentInChildren<engine::Text>(true))
        label->SetText(LocalizationManager::GetLocalizedText(worn ? "ui_unequip" : "ui_equip"));
      const auto& sprite = worn ? _unequipButtonSprite : _equipButtonSprite;
      if (sprite)
        if (auto* image = equip->GetComponent<engine::Image>()) {
          image->SetSprite(sprite);
          image->SetEnabled(true);
        }
    }
  }
  // The dots ask by text id: that check wants a full cost, as the icon's dot does (the row-id
  // form counts a single unit of either currency).
  if (unlocked) {
    // Only the dot of the button that applies to this state is updated; the other button sits in a
    // box that is hidden below.
    if (RedDotComponent* dot = SkinScreenShared::ButtonDot(_rankUpButton.Get()))
      dot->SetRedDotActive(!top && _unitSkinManager->CanRankUpSkin(row.unitSkinId));
    if (RedDotComponent* dot = SkinScreenShared::ButtonDot(_limitBreakButton.Get())) dot->SetRedDotActive(false);
  } else if (RedDotComponent* dot = SkinScreenShared::ButtonDot(_unlockButton.Get())) {
    dot->SetRedDotActive(_unitSkinManager->CanUnlockSkin(row.unitSkinId));
  }
  if (engine::Button* unlock = _unlockButton.Get()) unlock->gameObject()->SetActive(!unlocked);
  if (engine::GameObject* box = _unlockButtonBox.Get()) box->SetActive(!unlocked);
  if (engine::GameObject* box = _rankupButtonBox.Get()) box->SetActive(unlocked && !top);
  if (engine::GameObject* box = _limitBreakButtonBox.Get()) box->SetActive(false);
  if (engine::Button* skill = _skillEquipButton.Get()) skill->gameObject()->SetActive(!_unitSkinManager->GetUnlockedSkins().empty());
}

// Passes each icon its row again along with the selected, unlocked and worn flags. The loop stops
// at the shorter list, because an icon without a row at the same position has nothing to show.
void UnitSkinDetailPanel::UpdateSkinIcons() {
  if (_unitSkinManager == nullptr) return;
  const auto worn = _unitSkinManager->GetEquippedSkinId(_targetUnitType);
  for (size_t i = 0; i < _skinIconUIs.size() && i < _unitSkins.size(); ++i)
    if (UnitSkinIconUI* icon = _skinIconUIs[i].Get()) {
      const Row& row = _unitSkins[i];
      icon->UpdateState(row, static_cast<int32_t>(i) == _currentSkinIndex, _unitSkinManager->IsSkinUnlocked(row->unitSkinId),
                        worn.has_value() && *worn == row->unitSkinId);
    }
}

// ---------------------------------------------------------------- actions

engine::Task<> UnitSkinDetailPanel::UnlockCurrentSkinAsync() {
  if (!_currentSkinData || _unitSkinManager == nullptr) co_return;
  // The row is copied because the selection can move to another skin while the unlock is pending;
  // the toast and the refusal report must still name the skin that was asked for.
  const Row row = _currentSkinData;
  UnitSkinManager* skins = _unitSkinManager;
  const bool unlocked = co_await skins->UnlockSkinAsync(row->id);
  // The panel may have been destroyed during the wait, so no member is touched before this check.
  if (!engine::IsAlive(this)) co_return;
  if (unlocked) {
    ToastManager::ShowToast(LocalizationManager::GetLocalizedTextFormat(LocalizationManager::Table("LocalizationTables"),
                                                                        "skin_unlock_success",
                                                                        LocalizationManager::GetLocalizedText(row->unitSkinId + "_name")));
    UpdateSkinUI();
    UpdateSkinIcons();
    co_return;
  }
  ECurrencyType type = ECurrencyType::None;
  int32_t amount = 0;
  // The cost is read again only after a refusal, so that the report can tell a lack of currency
  // from an already unlocked skin or a missing price.
  const bool priced = skins->TryGetUnlockCost(row->id, type, amount);
  SkinScreenShared::ReportUnlockRefusal(_currencyManager, !skins->IsSkinUnlocked(row->id), priced, type, amount,
                                        "UnitSkinDetailPanel", row->unitSkinId);
}

// Runs for both labels of the button, equip and unequip, and passes just the row id. Nothing is
// read from the panel after the wait, so no alive check is needed; the redraw comes through
// OnSkinEquipped and OnSkinUnequipped.
engine::Task<> UnitSkinDetailPanel::EquipCurrentSkinAsync() {
  if (!_currentSkinData || _unitSkinManager == nullptr) co_return;
  co_await _unitSkinManager->EquipSkinAsync(_currentSkinData->id);
}

// Serves both the rank-up and the limit-break button, with the selected row as the popup's
// argument.
void UnitSkinDetailPanel::ShowRankUpPopup() {
  if (_uiManager == nullptr || !_currentSkinData) return;
  _uiManager->Show<UnitSkinRankUpPopupUI>({_currentSkinData});
}

void UnitSkinDetailPanel::ShowSkillEquipPanel() {
  if (_uiManager == nullptr || !_currentSkinData) return;
  // The callback captures this copy of the unit type and not the panel, so it does not depend on
  // the panel's lifetime or on a later Open for another unit.
  const EUnitType unit = _targetUnitType;
  SkinScreenShared::MarkFirstUnlockSeen(engine::Format(UnitSkinManager::FIRST_UNLOCK_KEY_FORMAT, UnitTypeName(unit)), [unit] {
    if (auto* dots = FindManagerQuietly<RedDotManager>()) dots->CheckUnitSkinSkillEquipAvailability(unit);
  });
  _uiManager->Show<UnitSkinSkillEquipPanelUI>();
}

void UnitSkinDetailPanel::ShowEffectOverview() {
  // Unlike the other popups this one needs no selected skin, so it retries the manager lookup and
  // shows the effects for the whole unit source.
  FindManagers();
  if (_uiManager != nullptr) _uiManager->Show<SkinEffectOverviewPopup>({ESkinEffectSource::Unit});
}

void UnitSkinDetailPanel::ShowTooltip() {
  SimpleTooltip* tooltip = _toolTipUI.Get();
  if (!_currentSkinData || tooltip == nullptr || _unitSkinManager == nullptr) return;
  const std::string text = _unitSkinManager->GetEffectDescription(*_currentSkinData);
  // The tooltip button's visibility depends on skillDescription, while this text comes from the
  // manager, so it is checked for emptiness separately.
  if (text.empty()) return;
  tooltip->Initialize(text);
  tooltip->Show().Forget();
}

// ---------------------------------------------------------------- events

void UnitSkinDetailPanel::OnSkinUnlocked(int32_t skinId) {
  if (_unitSkinManager == nullptr) return;
  // Runs before the unit filter because a skin of any unit counts for this button.
  UpdateUnitStatButton();
  UnitSkinRow unlocked = _unitSkinManager->GetSkinData(skinId);
  if (!unlocked || unlocked->targetUnit != _targetUnitType) return;
  RebuildIcons();
  // Gives the rebuilt icons their state even if SelectSkinByID finds no match and so redraws
  // nothing.
  UpdateSkinIcons();
  SelectSkinByID(skinId);
}

void UnitSkinDetailPanel::OnSkinRankUp(int32_t skinId, int32_t) {
  if (_unitSkinManager == nullptr) return;
  if (_currentSkinData) {
    UnitSkinRow next = _unitSkinManager->GetNextSkinData(_currentSkinData->id);
    // The event is matched against the row after the selected one. If row 11 is selected and its
    // next row is 12, an event with id 12 means this skin moved up, so the icons are rebuilt and
    // row 12 becomes the selection. For other ids the selection stays and only the redraw below
    // runs.
    if (next && next->id == skinId) {
      RebuildIcons();
      SelectSkinByID(skinId);
    }
  }
  UpdateSkinUI();
  UpdateSkinIcons();
  UpdateUnitStatButton();
}

// Wearing a skin changes neither rows nor ranks, so the icons keep their rows and only buttons and
// flags are redrawn.
void UnitSkinDetailPanel::OnSkinEquipped(int32_t) {
  UpdateButtonStates();
  UpdateSkinIcons();
}

void UnitSkinDetailPanel::OnSkinUnequipped(EUnitType unitType) {
  if (_currentSkinData && _currentSkinData->targetUnit == unitType) UpdateButtonStates();
  UpdateSkinIcons();
}

}  // namespace game
