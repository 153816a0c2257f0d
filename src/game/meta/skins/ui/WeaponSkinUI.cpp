/*
 * Keeps a list of weapon skin rows, a matching list of icon objects and one selected index, and
 * redraws the tab from them. LoadWeaponSkinsData fills the list, CreateSkinIcons builds one icon
 * per row, and SelectSkin stores the choice before it draws details, buttons and icons. The index
 * is a position in the list, so a reload has to be followed by new icons and a new selection.
 * Equip and unlock clicks only send a request to SkinManager; its events bring the result back to
 * the screen.
 */
#include "game/meta/skins/ui/WeaponSkinUI.h"

#include <algorithm>

#include "engine/object/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/core/resources/ResourceUtility.h"
#include "game/core/text/TextUtility.h"
#include "game/core/util/RLog.h"
#include "game/meta/currency/CurrencyManager.h"
#include "game/meta/skins/SkinManager.h"
#include "game/meta/skins/ui/ESkinEffectSource.h"
#include "game/meta/skins/ui/SkinEffectOverviewPopup.h"
#include "game/meta/skins/ui/SkinScreenShared.h"
#include "game/ui/core/UIManager.h"
#include "game/ui/reddot/RedDotComponent.h"
#include "game/ui/widgets/CostUIComponent.h"

namespace game {

void WeaponSkinUI::FindManagers() {
  if (_skinManager == nullptr) _skinManager = FindManagerQuietly<SkinManager>();
  if (_currencyManager == nullptr) _currencyManager = FindManagerQuietly<CurrencyManager>();
  if (_uiManager == nullptr) _uiManager = FindManagerQuietly<UIManager>();
}

void WeaponSkinUI::InitializeUI() {
  // Start calls this and other code may too, so the flag keeps a second call from adding every
  // click listener and event subscription twice.
  if (_initialized) return;
  _initialized = true;
  FindManagers();
  auto bind = [this](const engine::Ref<engine::Button>& ref, auto action) {
    if (engine::Button* button = ref.Get()) button->onClick.Add(this, action);
  };
  bind(_prevButton, [this] { NavigateSkin(-1); });
  bind(_nextButton, [this] { NavigateSkin(1); });
  bind(_equipButton, [this] { EquipCurrentSkinAsync().Forget(); });
  bind(_unlockButton, [this] { UnlockCurrentSkinAsync().Forget(); });
  bind(_rankUpButton, [this] { ShowRankUpPopup(); });
  bind(_limitBreakButton, [this] { ShowRankUpPopup(); });
  bind(_weaponStatButton, [this] {
    if (_uiManager != nullptr) _uiManager->Show<SkinEffectOverviewPopup>({ESkinEffectSource::Weapon});
  });
  if (_skinManager != nullptr) {
    _subscriptions.push_back(_skinManager->OnSkinUnlocked.Subscribe([this](int32_t id, ESkinType t) { OnSkinUnlocked(id, t); }));
    _subscriptions.push_back(_skinManager->OnSkinEquipped.Subscribe([this](int32_t id, ESkinType t) { OnSkinEquipped(id, t); }));
    _subscriptions.push_back(_skinManager->OnSkinUnequipped.Subscribe([this](int32_t id, ESkinType t) { OnSkinUnequipped(id, t); }));
    _subscriptions.push_back(_skinManager->OnSkinRankUp.Subscribe([this](int32_t id, int32_t rank) { OnSkinRankUp(id, rank); }));
  }
  LoadWeaponSkinsData();
  UpdateStatButtonVisibility();
  CreateSkinIcons();
  UpdateSkinIcons();
  // Opens on the worn skin, found by its place in the sorted list. When no listed row is worn,
  // nothing is selected here and _currentSkinData stays null, which the drawing and button methods
  // check for.
  if (_skinManager != nullptr)
    for (size_t i = 0; i < _weaponSkins.size(); ++i)
      if (_weaponSkins[i]->skinID == _skinManager->EquippedWeaponSkinID()) {
        SelectSkin(static_cast<int32_t>(i));
        break;
      }
}

void WeaponSkinUI::OnDestroy() {
  // The event lambdas hold this, so they must be dropped before the component goes away.
  _subscriptions.clear();
  for (const auto& ref : {_prevButton, _nextButton, _equipButton, _unlockButton, _rankUpButton, _limitBreakButton, _weaponStatButton})
    if (engine::Button* button = ref.Get()) button->onClick.RemoveAll(this);
}

void WeaponSkinUI::RefreshUI() {
  FindManagers();
  LoadWeaponSkinsData();
  CreateSkinIcons();
  // The position is kept, not the skin, and clamped to the list: index 5 with 4 skins becomes 3.
  // The index starts at 0, so a tab without a selection gets the first skin.
  if (!_weaponSkins.empty()) SelectSkin(std::min(_currentSkinIndex, static_cast<int32_t>(_weaponSkins.size()) - 1));
}

// Without a manager the previous list is kept. Sorting can move any row, so indexes and icons made
// before this call no longer match the list.
void WeaponSkinUI::LoadWeaponSkinsData() {
  if (_skinManager == nullptr) {
    RLog::LogError("SkinManager is null in WeaponSkinUI.LoadWeaponSkinsData");
    return;
  }
  _weaponSkins = _skinManager->GetPickedSkinsFromGroups(ESkinType::Weapon);
  SkinScreenShared::SortUnlockedThenRarity(_weaponSkins, *_skinManager);
}

void WeaponSkinUI::CreateSkinIcons() {
  for (const auto& ref : _skinIconUIs)
    if (WeaponSkinIconUI* icon = ref.Get()) engine::Object::DestroyImmediate(icon->gameObject());
  _skinIconUIs.clear();
  engine::Transform* container = _skinIconContainer.Get();
  if (container == nullptr || !_skinIconPrefab) return;
  for (size_t i = 0; i < _weaponSkins.size(); ++i) {
    engine::GameObject* go = engine::Object::Instantiate(*_skinIconPrefab, container);
    auto* icon = go != nullptr ? go->GetComponent<WeaponSkinIconUI>() : nullptr;
    if (icon == nullptr) continue;
    // Each icon carries its list position, which a click hands back to SelectSkin through
    // OnSkinIconClicked.
    icon->Initialize(_weaponSkins[i], static_cast<int32_t>(i), [this](int32_t index) { OnSkinIconClicked(index); });
    _skinIconUIs.emplace_back(icon);
  }
}

// Icons and rows are paired by position, so this needs icons built from the current list. The loop
// stops at the shorter of the two.
void WeaponSkinUI::UpdateSkinIcons() {
  if (_skinManager == nullptr) return;
  for (size_t i = 0; i < _skinIconUIs.size() && i < _weaponSkins.size(); ++i)
    if (WeaponSkinIconUI* icon = _skinIconUIs[i].Get())
      icon->UpdateState(_weaponSkins[i], static_cast<int32_t>(i) == _currentSkinIndex, _skinManager->IsSkinUnlocked(_weaponSkins[i]->skinID),
                        _weaponSkins[i]->skinID == _skinManager->EquippedWeaponSkinID());
}

// An index outside the list leaves the selection as it was. Index and row are stored first because
// both redraws read them.
void WeaponSkinUI::SelectSkin(int32_t index) {
  if (index < 0 || index >= static_cast<int32_t>(_weaponSkins.size())) return;
  _currentSkinIndex = index;
  _currentSkinData = _weaponSkins[static_cast<size_t>(index)];
  UpdateSkinUI();
  UpdateSkinIcons();
}

// Searches the icons rather than _weaponSkins, so CreateSkinIcons must have run on the current
// list. An unknown id changes nothing.
void WeaponSkinUI::SelectSkinByID(int32_t skinID) {
  for (const auto& ref : _skinIconUIs)
    if (WeaponSkinIconUI* icon = ref.Get(); icon != nullptr && icon->SkinData() && icon->SkinData()->skinID == skinID) {
      SelectSkin(icon->SkinIndex());
      return;
    }
}

void WeaponSkinUI::NavigateSkin(int32_t direction) {
  const auto count = static_cast<int32_t>(_weaponSkins.size());
  if (count == 0) return;
  // Steps past either end wrap around: with 4 skins, -1 from index 0 gives -1 and then 3, and +1
  // from index 3 gives 4 and then 0. A larger step also lands on the first or last skin, since the
  // overshoot is not carried over.
  int32_t target = _currentSkinIndex + direction;
  if (target < 0) target = count - 1;
  else if (target >= count) target = 0;
  SelectSkin(target);
}

void WeaponSkinUI::UpdateSkinUI() {
  if (!_currentSkinData || _skinManager == nullptr) return;
  SkinDataSO& row = *_currentSkinData;
  if (engine::Text* name = _skinNameText.Get()) name->SetText(LocalizationManager::GetLocalizedText(row.SkinName()));
  if (engine::Image* icon = _weaponIconImage.Get()) icon->SetSprite(row.SkinIcon());
  if (engine::Image* frame = _weaponRarityImage.Get())
    frame->SetSprite(ResourceUtility::LoadSprite(ResourceUtility::GetSkinRarityFramePath(row.skinRarity)));
  const bool unlocked = _skinManager->IsSkinUnlocked(row.skinID);
  // A locked skin is drawn with 0 stars, whatever rank its row has.
  SkinScreenShared::DrawStars(_rankStarsContainer.Get(), unlocked ? _skinManager->GetSkinRank(row.skinID) : 0, _starFilledSprite,
                              _starEmptySprite);
  TextUtility::SplitAndAssignFormattedText(LocalizationManager::GetLocalizedText("hero_final_damage_format"), row.weaponFinalDamageBonus,
                                           _heroDamageBonusText.Get(), _heroDamageBonusValue.Get());
  UpdateButtonStates();
  if (!unlocked)
    if (CostUIComponent* cost = _unlockCostComponent.Get(); cost != nullptr && _currencyManager != nullptr) {
      // The local data keeps the currency row alive while InitializeCost is given its raw pointer.
      auto data = _currencyManager->GetCurrencyData(row.unlockCurrencyType);
      cost->InitializeCost(data.get(), row.unlockCost, _currencyManager->GetCurrency(row.unlockCurrencyType), true);
    }
}

void WeaponSkinUI::UpdateButtonStates() {
  if (!_currentSkinData || _skinManager == nullptr) return;
  const SkinDataSO& row = *_currentSkinData;
  const bool unlocked = _skinManager->IsSkinUnlocked(row.skinID);
  // A skin with no next row is at its last rank, which hides the rank-up box and keeps its red dot
  // off.
  const bool hasNext = _skinManager->GetNextSkinData(row.skinID, row.skinType) != nullptr;
  if (engine::Button* equip = _equipButton.Get()) equip->gameObject()->SetActive(unlocked);
  if (engine::Button* unlock = _unlockButton.Get()) unlock->gameObject()->SetActive(!unlocked);
  if (engine::GameObject* box = _unlockButtonBox.Get()) box->SetActive(!unlocked);
  if (engine::GameObject* box = _rankupButtonBox.Get()) box->SetActive(unlocked && hasNext);
  if (engine::GameObject* box = _limitBreakButtonBox.Get()) box->SetActive(false);
  if (!unlocked) {
    if (RedDotComponent* dot = SkinScreenShared::ButtonDot(_unlockButton.Get())) dot->SetRedDotActive(_skinManager->CanUnlockSkin(row.skinID));
    // The equip button is hidden for a locked skin, so its label and sprite need no update.
    return;
  }
  if (RedDotComponent* dot = SkinScreenShared::ButtonDot(_rankUpButton.Get())) dot->SetRedDotActive(_skinManager->CanRankUpSkin(row.skinID) && hasNext);
  if (RedDotComponent* dot = SkinScreenShared::ButtonDot(_limitBreakButton.Get())) dot->SetRedDotActive(false);
  const bool isEquipped = row.skinID == _skinManager->EquippedWeaponSkinID();
  engine::Button* equip = _equipButton.Get();
  if (equip == nullptr) return;
  if (auto* label = equip->gameObject()->GetComponentInChildren<engine::Text>(true))
    label->SetText(LocalizationManager::GetLocalizedText(isEquipped ? "ui_unequip" : "ui_equip"));
  // One button serves both actions, and its look depends on whether the selected skin is worn. If
  // the chosen sprite is not set, the current picture stays.
  const auto& sprite = isEquipped ? _unequipButtonSprite : _equipButtonSprite;
  if (sprite)
    if (auto* image = equip->gameObject()->GetComponent<engine::Image>()) {
      image->SetSprite(sprite);
      image->SetEnabled(true);
    }
}

// Looks through all weapon rows, not just the picked one of each group, and shows the button once
// at least one is unlocked.
void WeaponSkinUI::UpdateStatButtonVisibility() {
  engine::Button* button = _weaponStatButton.Get();
  if (button == nullptr) return;
  bool any = false;
  if (_skinManager != nullptr)
    for (const SkinRow& row : _skinManager->GetAllSkinsData(ESkinType::Weapon))
      if (row && _skinManager->IsSkinUnlocked(row->skinID)) any = true;
  button->gameObject()->SetActive(any);
}

// Sends the same request whether the button reads equip or unequip. Nothing is redrawn here;
// OnSkinEquipped and OnSkinUnequipped do that when the manager raises its events.
engine::Task<> WeaponSkinUI::EquipCurrentSkinAsync() {
  if (!_currentSkinData || _skinManager == nullptr) co_return;
  co_await _skinManager->EquipSkinAsync(_currentSkinData->skinID);  // a failure is logged by the caller's Forget
}

engine::Task<> WeaponSkinUI::UnlockCurrentSkinAsync() {
  if (!_currentSkinData || _skinManager == nullptr) co_return;
  co_await _skinManager->UnlockSkinAsync(_currentSkinData->skinID);  // a failure is logged by the caller's Forget
}

void WeaponSkinUI::ShowRankUpPopup() {
  WeaponSkinRankUpPopup* popup = _rankUpPopup.Get();
  if (!_currentSkinData || popup == nullptr) return;
  // The object is activated before ShowPopup so that the popup's Awake, which hides the panel,
  // does not come after the opening.
  popup->gameObject()->SetActive(true);
  popup->ShowPopup(_currentSkinData);
}

// An unlock can move the skin up, because unlocked skins sort first, so the list and icons are
// rebuilt before the skin is selected by id. UpdateSkinIcons runs in between so the new icons have
// their state even if the id is not among them.
void WeaponSkinUI::OnSkinUnlocked(int32_t skinID, ESkinType type) {
  if (type != ESkinType::Weapon) return;
  LoadWeaponSkinsData();
  CreateSkinIcons();
  UpdateSkinIcons();
  SelectSkinByID(skinID);
  UpdateStatButtonVisibility();
}

// Wearing a skin does not affect the sort order, so the icons only need a new state, not a
// rebuild.
void WeaponSkinUI::OnSkinEquipped(int32_t, ESkinType type) {
  if (type != ESkinType::Weapon) return;
  UpdateButtonStates();
  UpdateSkinIcons();
}

void WeaponSkinUI::OnSkinUnequipped(int32_t, ESkinType type) {
  if (_currentSkinData && type == _currentSkinData->skinType) UpdateButtonStates();
  UpdateSkinIcons();
}

// Each rank is a row with its own id, and skinID is the id of the new rank. The selected row still
// holds the old rank, so the event concerns it only if its next row has that id. With row 101
// selected and 102 next, an event for 102 is handled and one for 205 is ignored. The test must
// come before the reload, which replaces the rows.
void WeaponSkinUI::OnSkinRankUp(int32_t skinID, int32_t) {
  if (!_currentSkinData || _skinManager == nullptr) return;
  const SkinRow next = _skinManager->GetNextSkinData(_currentSkinData->skinID, _currentSkinData->skinType);
  if (!next || next->skinID != skinID) return;
  _weaponSkins = _skinManager->GetPickedSkinsFromGroups(ESkinType::Weapon);
  CreateSkinIcons();
  // Selects by the new id, which only the rebuilt icons carry.
  SelectSkinByID(skinID);
  UpdateSkinUI();
}

}  // namespace game
