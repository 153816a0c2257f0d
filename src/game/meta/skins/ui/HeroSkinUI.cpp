/*
 * Keeps a list of hero skins, one icon per skin and a current selection in step with SkinManager.
 * Loading fills and sorts the list, icons are then built from it with their list positions, and
 * SelectSkin turns a position into the current row and redraws the details. Button clicks that
 * equip or unlock just await the manager; the redraw comes from its events, whose handlers are
 * subscribed in Start. Since positions change when the list is reloaded, icons have to be rebuilt
 * after a load and before a skin is selected by ID. A stored preference tracks the first unlock,
 * and the skill-equip red dot is rechecked when it changes.
 */
#include "game/meta/skins/ui/HeroSkinUI.h"

#include <algorithm>
#include <exception>
#include <memory>
#include <vector>

#include "engine/object/GameObject.h"
#include "engine/platform/Prefs.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/core/resources/ResourceUtility.h"
#include "game/core/text/TextUtility.h"
#include "game/core/util/RLog.h"
#include "game/meta/currency/CurrencyManager.h"
#include "game/meta/skins/SkinDataSO.h"
#include "game/meta/skins/SkinManager.h"
#include "game/meta/skins/ui/SkillEquipPopup.h"
#include "game/meta/skins/ui/SkinScreenShared.h"
#include "game/meta/skins/ui/SkinEffectOverviewPopup.h"
#include "game/ui/core/UIManager.h"
#include "game/ui/reddot/RedDotComponent.h"
#include "game/ui/reddot/RedDotManager.h"
#include "game/ui/widgets/CostUIComponent.h"
#include "game/ui/widgets/SimpleTooltip.h"

namespace game {

// Fills in only the pointers that are still null. RefreshUI calls it too, so a manager missing
// during Start can still be picked up when the tab is shown.
void HeroSkinUI::FindManagers() {
  if (_skinManager == nullptr) _skinManager = FindManagerQuietly<SkinManager>();
  if (_currencyManager == nullptr) _currencyManager = FindManagerQuietly<CurrencyManager>();
  if (_uiManager == nullptr) _uiManager = FindManagerQuietly<UIManager>();
}

void HeroSkinUI::Start() {
  FindManagers();
  auto bind = [this](const engine::Ref<engine::Button>& ref, auto action) {
    if (engine::Button* button = ref.Get()) button->onClick.Add(this, action);
  };
  bind(_prevButton, [this] { NavigateSkin(-1); });
  bind(_nextButton, [this] { NavigateSkin(1); });
  bind(_equipButton, [this] { EquipCurrentSkinAsync().Forget(); });
  bind(_unlockButton, [this] { UnlockCurrentSkinAsync().Forget(); });
  bind(_rankUpButton, [this] { ShowRankUpPopup(); });
  bind(_skillEquipButton, [this] { ShowSkillEquipPanel(); });
  bind(_heroStatButton, [this] { OnHeroStatButtonClicked(); });
  bind(_limitBreakButton, [this] { ShowRankUpPopup(); });
  bind(_tooltipButton, [this] { OnTooltipUIButtonClicked(); });
  bind(_toggleWeaponPreviewButton, [this] { ToggleWeaponPreview(); });
  // The red dot is an extra: if binding it throws, the exception is dropped and the rest of Start
  // still runs.
  try {
    if (engine::Button* skill = _skillEquipButton.Get())
      RedDotComponent::BindFirstOrNew(skill->gameObject(), "Lobby.Character.HeroUpgrade.HeroSkin.SkillEquip");
  } catch (const std::exception&) {
  }
  if (_skinManager != nullptr) {
    // The handlers capture this, so their handles are kept in _subscriptions and dropped in
    // OnDestroy. Subscribing happens once, here; a manager found later by RefreshUI is not
    // subscribed to.
    _subscriptions.push_back(_skinManager->OnSkinUnlocked.Subscribe([this](int32_t id, ESkinType t) { OnSkinUnlocked(id, t); }));
    _subscriptions.push_back(_skinManager->OnSkinEquipped.Subscribe([this](int32_t id, ESkinType t) { OnSkinEquipped(id, t); }));
    _subscriptions.push_back(_skinManager->OnSkinUnequipped.Subscribe([this](int32_t id, ESkinType t) { OnSkinUnequipped(id, t); }));
    _subscriptions.push_back(_skinManager->OnSkinRankUp.Subscribe([this](int32_t id, int32_t rank) { OnSkinRankUp(id, rank); }));
  }
  LoadHeroSkinsData();
  UpdateStatButtonVisibility();
  CreateSkinIcons();
  UpdateSkinIcons();
  // Selects the equipped skin by its position in the sorted list, which is why this comes after
  // loading and building icons. If no listed skin is equipped, nothing is selected and
  // _currentSkinData stays null until a later selection.
  if (_skinManager != nullptr)
    for (size_t i = 0; i < _heroSkins.size(); ++i)
      if (_heroSkins[i]->skinID == _skinManager->EquippedHeroSkinID()) {
        SelectSkin(static_cast<int32_t>(i));
        break;
      }
  RecheckSkillEquipDot();
}

void HeroSkinUI::OnDestroy() {
  _subscriptions.clear();
  for (const auto& ref : {_prevButton, _nextButton, _equipButton, _unlockButton, _rankUpButton, _skillEquipButton, _heroStatButton,
                          _limitBreakButton, _tooltipButton, _toggleWeaponPreviewButton})
    if (engine::Button* button = ref.Get()) button->onClick.RemoveAll(this);
}

// Asks the red dot manager to evaluate the skill-equip dot again. A missing manager or an
// exception is ignored, so callers can go on with their own work.
void HeroSkinUI::RecheckSkillEquipDot() {
  try {
    if (auto* dots = FindManagerQuietly<RedDotManager>()) dots->CheckHeroSkinSkillEquipAvailability();
  } catch (const std::exception&) {
  }
}

void HeroSkinUI::RefreshUI() {
  FindManagers();
  LoadHeroSkinsData();
  CreateSkinIcons();
  // The selection is kept by position and clamped to the list: with index 7 and 5 skins, min(7, 4)
  // selects 4. SelectSkin also refreshes the new icons. An empty list leaves the previous details
  // on screen.
  if (!_heroSkins.empty()) SelectSkin(std::min(_currentSkinIndex, static_cast<int32_t>(_heroSkins.size()) - 1));
}

// Replaces the list and sorts it, so positions held by existing icons no longer have to match.
// Without a manager it logs an error and keeps the old list.
void HeroSkinUI::LoadHeroSkinsData() {
  if (_skinManager == nullptr) {
    RLog::LogError("SkinManager is null in HeroSkinUI.LoadHeroSkinsData");
    return;
  }
  _heroSkins = _skinManager->GetPickedSkinsFromGroups(ESkinType::Hero);
  SkinScreenShared::SortUnlockedThenRarity(_heroSkins, *_skinManager);
}

void HeroSkinUI::CreateSkinIcons() {
  // Old icons are destroyed at once rather than later, so they are gone from the container before
  // the new ones are added.
  for (const auto& ref : _skinIconUIs)
    if (HeroSkinIconUI* icon = ref.Get()) engine::Object::DestroyImmediate(icon->gameObject());
  _skinIconUIs.clear();
  engine::Transform* container = _skinIconContainer.Get();
  if (container == nullptr || !_skinIconPrefab) return;
  for (size_t i = 0; i < _heroSkins.size(); ++i) {
    engine::GameObject* go = engine::Object::Instantiate(*_skinIconPrefab, container);
    auto* icon = go != nullptr ? go->GetComponent<HeroSkinIconUI>() : nullptr;
    if (icon == nullptr) continue;
    // The icon remembers its list position and passes it back on a click, which leads straight to
    // SelectSkin. That position is valid only until the list is loaded again.
    icon->Initialize(_heroSkins[i], static_cast<int32_t>(i), [this](int32_t index) { SelectSkin(index); });
    _skinIconUIs.emplace_back(icon);
  }
}

void HeroSkinUI::UpdateSkinIcons() {
  if (_skinManager == nullptr) return;
  // The loop stops at the shorter of the two lists, because there may be fewer icons than skins,
  // for example when no prefab or container is set.
  for (size_t i = 0; i < _skinIconUIs.size() && i < _heroSkins.size(); ++i)
    if (HeroSkinIconUI* icon = _skinIconUIs[i].Get())
      icon->UpdateState(_heroSkins[i], static_cast<int32_t>(i) == _currentSkinIndex, _skinManager->IsSkinUnlocked(_heroSkins[i]->skinID),
                        _heroSkins[i]->skinID == _skinManager->EquippedHeroSkinID());
}

// The one place that changes _currentSkinIndex and _currentSkinData, so the two stay paired. An
// index outside the list is ignored and the old selection remains. The icons are redrawn last
// because their highlight depends on the new index.
void HeroSkinUI::SelectSkin(int32_t index) {
  if (index < 0 || index >= static_cast<int32_t>(_heroSkins.size())) return;
  _currentSkinIndex = index;
  _currentSkinData = _heroSkins[static_cast<size_t>(index)];
  UpdateSkinUI();
  UpdateSkinIcons();
}

// Searches the icons, not _heroSkins, so the icons must already be rebuilt after a reload. An ID
// that no icon carries leaves the selection alone.
void HeroSkinUI::SelectSkinByID(int32_t skinID) {
  for (const auto& ref : _skinIconUIs)
    if (HeroSkinIconUI* icon = ref.Get(); icon != nullptr && icon->SkinData() && icon->SkinData()->skinID == skinID) {
      SelectSkin(icon->SkinIndex());
      return;
    }
}

void HeroSkinUI::NavigateSkin(int32_t direction) {
  const auto count = static_cast<int32_t>(_heroSkins.size());
  if (count == 0) return;
  // Steps past either end wrap around: with 5 skins, going forward from 4 gives 5 and becomes 0,
  // and going back from 0 gives -1 and becomes 4.
  int32_t target = _currentSkinIndex + direction;
  if (target < 0) target = count - 1;
  else if (target >= count) target = 0;
  SelectSkin(target);
}

void HeroSkinUI::UpdateSkinUI() {
  if (!_currentSkinData || _skinManager == nullptr) return;
  SkinDataSO& row = *_currentSkinData;
  if (engine::Text* name = _skinNameText.Get()) name->SetText(LocalizationManager::GetLocalizedText(row.SkinName()));
  if (engine::Image* image = _skinImage.Get()) image->SetSprite(row.SkinSprites()[0]);
  if (engine::Image* unit = _heroSkillImage.Get())
    unit->SetSprite(ResourceUtility::LoadSprite(ResourceUtility::GetUnitIconPath(row.targetUnitType)));
  if (UIHeroSkinDisplay* display = _heroSkinDisplay.Get()) display->ApplyHeroSkin(row.SkinAnimationClip());
  UpdateRankStars();
  // The localized format is split between two text widgets, one for the wording and one for the
  // value, so that each can have its own style in the layout.
  TextUtility::SplitAndAssignFormattedText(LocalizationManager::GetLocalizedText("critical_damage_format"), row.criticalDamageBonus,
                                           _criticalDamageBonusText.Get(), _criticalDamageBonusValue.Get());
  // The unit damage format also needs the unit's name, which is passed as an extra argument beside
  // the bonus value.
  const TextUtility::FormatArgs unitName{engine::FormatArg(TextUtility::GetUnitName(row.targetUnitType))};
  TextUtility::SplitAndAssignFormattedText(LocalizationManager::GetLocalizedText("unit_final_damage_format"),
                                           row.unitFinalDamageBonus, _unitFinalDamageBonusText.Get(),
                                           _unitFinalDamageBonusValue.Get(), &unitName);
  UpdateButtonStates();
  // The price matters only while the skin is locked; for an unlocked one the cost widget is not
  // touched, and UpdateButtonStates has already hidden the unlock button.
  if (!_skinManager->IsSkinUnlocked(row.skinID))
    if (CostUIComponent* cost = _unlockCostComponent.Get(); cost != nullptr && _currencyManager != nullptr) {
      auto data = _currencyManager->GetCurrencyData(row.unlockCurrencyType);
      cost->InitializeCost(data.get(), row.unlockCost, _currencyManager->GetCurrency(row.unlockCurrencyType), true);
    }
  // Each redraw of the details drops the paired-weapon preview, so a newly selected skin starts
  // with the equipped weapon. The flag must be cleared before the preview is drawn.
  _showSetWeaponPreview = false;
  UpdateWeaponPreview();
}

void HeroSkinUI::UpdateRankStars() {
  engine::Transform* stars = _rankStarsContainer.Get();
  if (stars == nullptr || !_currentSkinData || _skinManager == nullptr) return;
  // A locked skin counts as rank 0 and shows empty stars.
  const int32_t rank = _skinManager->IsSkinUnlocked(_currentSkinData->skinID) ? _skinManager->GetSkinRank(_currentSkinData->skinID) : 0;
  // Child i is filled while i is below the rank: rank 3 fills children 0 to 2 and leaves 3 and 4
  // empty. The childCount test allows a container with fewer than five stars.
  for (int32_t i = 0; i < 5 && i < stars->childCount(); ++i)
    if (auto* star = stars->GetChild(i)->gameObject()->GetComponent<engine::Image>())
      star->SetSprite(i < rank ? _starFilledSprite : _starEmptySprite);
}

// Equip and unlock are alternatives, chosen by whether the skin is unlocked, while the rank-up box
// also needs a next row. Called on selection as well as from the equip events, so it reads all
// state from the manager again instead of relying on earlier values.
void HeroSkinUI::UpdateButtonStates() {
  if (!_currentSkinData || _skinManager == nullptr) return;
  const SkinDataSO& row = *_currentSkinData;
  const bool unlocked = _skinManager->IsSkinUnlocked(row.skinID);
  const bool hasNext = _skinManager->GetNextSkinData(row.skinID, row.skinType) != nullptr;
  if (engine::Button* equip = _equipButton.Get()) equip->gameObject()->SetActive(unlocked);
  if (engine::Button* unlock = _unlockButton.Get()) unlock->gameObject()->SetActive(!unlocked);
  if (engine::GameObject* box = _unlockButtonBox.Get()) box->SetActive(!unlocked);
  if (engine::GameObject* box = _rankupButtonBox.Get()) box->SetActive(unlocked && hasNext);
  if (engine::GameObject* box = _limitBreakButtonBox.Get()) box->SetActive(false);
  if (unlocked) {
    if (RedDotComponent* dot = SkinScreenShared::ButtonDot(_rankUpButton.Get())) dot->SetRedDotActive(_skinManager->CanRankUpSkin(row.skinID) && hasNext);
    if (_limitBreakButton.Get() != nullptr)
      if (RedDotComponent* dot = SkinScreenShared::ButtonDot(_limitBreakButton.Get())) dot->SetRedDotActive(false);
    const bool isEquipped = row.skinID == _skinManager->EquippedHeroSkinID();
    if (engine::Button* equip = _equipButton.Get()) {
      if (auto* label = equip->gameObject()->GetComponentInChildren<engine::Text>(true))
        label->SetText(LocalizationManager::GetLocalizedText(isEquipped ? "ui_unequip" : "ui_equip"));
      // One button serves both states, so its label and picture are swapped together. If the
      // sprite for the state is not assigned, the present picture stays.
      const auto& sprite = isEquipped ? _unequipButtonSprite : _equipButtonSprite;
      if (sprite)
        if (auto* image = equip->gameObject()->GetComponent<engine::Image>()) {
          image->SetSprite(sprite);
          image->SetEnabled(true);
        }
    }
  } else if (RedDotComponent* dot = SkinScreenShared::ButtonDot(_unlockButton.Get())) {
    dot->SetRedDotActive(_skinManager->CanUnlockSkin(row.skinID));
  }
  // Depends on the player's unlocked skills as a whole, not on the selected skin.
  if (engine::Button* skill = _skillEquipButton.Get()) skill->gameObject()->SetActive(!_skinManager->GetUnlockedSkills().empty());
}

// Checks all hero skin rows rather than the tab's list, and shows the button as soon as one of
// them is unlocked. It runs at start and after an unlock, the points where the answer can change
// for this tab.
void HeroSkinUI::UpdateStatButtonVisibility() {
  engine::Button* button = _heroStatButton.Get();
  if (button == nullptr) return;
  bool any = false;
  if (_skinManager != nullptr)
    for (const SkinRow& row : _skinManager->GetAllSkinsData(ESkinType::Hero))
      if (row && _skinManager->IsSkinUnlocked(row->skinID)) any = true;
  button->gameObject()->SetActive(any);
}

void HeroSkinUI::UpdateWeaponPreview() {
  if (!_currentSkinData || _skinManager == nullptr) return;
  // The flag chooses between the equipped weapon and the paired one; the returned row is kept as
  // the pair for the current hero.
  _pairedWeaponSkinForCurrentHero = SkinScreenShared::DrawHeroWeaponPreview(
      *_skinManager, *_currentSkinData, _showSetWeaponPreview, _weaponSKinImage.Get(), _toggleWeaponPreviewButton.Get());
}

void HeroSkinUI::ToggleWeaponPreview() {
  _showSetWeaponPreview = !_showSetWeaponPreview;
  UpdateWeaponPreview();
}

void HeroSkinUI::OnTooltipUIButtonClicked() {
  SimpleTooltip* tooltip = _toolTipUI.Get();
  if (tooltip == nullptr || !_currentSkinData) return;
  const std::shared_ptr<SkinSkillDataSO>& skill = _currentSkinData->SkinSkill();
  if (!skill) return;
  // The order of the arguments is fixed by the localized text: unit name first, effect value
  // second. The tooltip gets its text before it is shown.
  const std::vector<engine::FormatArg> args{engine::FormatArg(TextUtility::GetUnitName(skill->TargetUnitType())),
                                            engine::FormatArg(skill->GetEffectValue())};
  tooltip->Initialize(LocalizationManager::GetLocalizedTextFormat(skill->SkillDescription(), args));
  tooltip->Show().Forget();
}

// Also runs when the button reads "ui_unequip", so the manager decides what a click on the
// equipped skin does. Nothing is redrawn here; OnSkinEquipped and OnSkinUnequipped do that.
engine::Task<> HeroSkinUI::EquipCurrentSkinAsync() {
  if (!_currentSkinData || _skinManager == nullptr) co_return;
  co_await _skinManager->EquipSkinAsync(_currentSkinData->skinID);
}

engine::Task<> HeroSkinUI::UnlockCurrentSkinAsync() {
  if (!_currentSkinData || _skinManager == nullptr) co_return;
  co_await _skinManager->UnlockSkinAsync(_currentSkinData->skinID);
}

void HeroSkinUI::ShowSkillEquipPanel() {
  if (!_currentSkinData) return;
  try {
    engine::Prefs& prefs = engine::Prefs::Default();
    // Only a stored 1 moves on to 2. If no unlock has been recorded the value stays 0, and later
    // openings find 2 and change nothing. It is saved before the recheck, so a check that reads
    // the key sees the new value.
    if (prefs.GetInt(FIRST_UNLOCK_KEY, 0) == 1) {
      prefs.SetInt(FIRST_UNLOCK_KEY, 2);
      prefs.Save();
      RecheckSkillEquipDot();
    }
  } catch (const std::exception&) {
  }
  // Placed after the try block so that the popup opens even if the preferences fail.
  if (_uiManager != nullptr) _uiManager->Show<SkillEquipPopup>();
}

void HeroSkinUI::ShowRankUpPopup() {
  HeroSkinRankUpPopup* popup = _rankUpPopup.Get();
  if (!_currentSkinData || popup == nullptr) return;
  // The popup's object is activated before ShowPopup, since its panel is a child that could not be
  // seen under an inactive object. ShowPopup may still refuse, in which case the panel is not
  // opened.
  popup->gameObject()->SetActive(true);
  popup->ShowPopup(_currentSkinData);
}

void HeroSkinUI::OnHeroStatButtonClicked() {
  if (_uiManager != nullptr) _uiManager->Show<SkinEffectOverviewPopup>({ESkinEffectSource::Hero});
}

void HeroSkinUI::ResetSkinVfx() {
  if (UIHeroSkinDisplay* display = _heroSkinDisplay.Get()) display->ResetSkinVfx();
  else UIHeroSkinDisplay::TurnOffSkinVfx(*gameObject(), {HERO_SKIN_VFX_TOKEN});
}

void HeroSkinUI::OnSkinUnlocked(int32_t skinID, ESkinType type) {
  if (type != ESkinType::Hero) return;
  // Unlocked skins sort first, so an unlock can move skins within the list. The list and icons are
  // rebuilt before SelectSkinByID, which finds the new skin through its fresh icon.
  LoadHeroSkinsData();
  CreateSkinIcons();
  UpdateSkinIcons();
  SelectSkinByID(skinID);
  UpdateStatButtonVisibility();
  try {
    engine::Prefs& prefs = engine::Prefs::Default();
    // Recorded once: only 0 becomes 1, so further unlocks neither reset a 2 nor trigger another
    // recheck.
    if (prefs.GetInt(FIRST_UNLOCK_KEY, 0) == 0) {
      prefs.SetInt(FIRST_UNLOCK_KEY, 1);
      prefs.Save();
      RecheckSkillEquipDot();
    }
  } catch (const std::exception&) {
  }
}

// A weapon change affects only the preview. A hero change alters the equip button and icon marks,
// and puts the preview back on the equipped weapon.
void HeroSkinUI::OnSkinEquipped(int32_t, ESkinType type) {
  if (type == ESkinType::Weapon) {
    UpdateWeaponPreview();
  } else if (type == ESkinType::Hero) {
    UpdateButtonStates();
    UpdateSkinIcons();
    _showSetWeaponPreview = false;
    UpdateWeaponPreview();
  }
}

void HeroSkinUI::OnSkinUnequipped(int32_t, ESkinType type) {
  // The buttons are redrawn only if the unequipped type matches the selected skin's; the icons are
  // refreshed for either type.
  if (_currentSkinData && type == _currentSkinData->skinType) UpdateButtonStates();
  if (type == ESkinType::Weapon) UpdateWeaponPreview();
  UpdateSkinIcons();
}

void HeroSkinUI::OnSkinRankUp(int32_t skinID, int32_t) {
  if (!_currentSkinData || _skinManager == nullptr) return;
  // A rank-up is reported with the ID of the new row, while _currentSkinData still holds the old
  // one. If the selected row is 101 and its next row is 102, an event for 102 continues and one
  // for another ID is ignored. This comparison must come before the selection is changed.
  const SkinRow next = _skinManager->GetNextSkinData(_currentSkinData->skinID, _currentSkinData->skinType);
  if (!next || next->skinID != skinID) return;
  _heroSkins = _skinManager->GetPickedSkinsFromGroups(ESkinType::Hero);
  CreateSkinIcons();
  // Moves the selection from the old row to the new one, so that the details drawn afterwards show
  // the new rank and bonuses.
  SelectSkinByID(skinID);
  UpdateSkinUI();
}

}  // namespace game
