/*
 * Runs a skin tab from one list, _skins, whose positions serve as the indexes of the icons and of
 * the selection. StartTab binds the buttons, subscribes to the manager, loads the list, builds the
 * icons and picks the equipped skin. Arrows, icon clicks and searches by ID all end in SelectSkin,
 * which stores the selection and then redraws the tab and its icons. The equip and unlock buttons
 * only start a request on the manager; the redraw follows from the manager's events. Whenever the
 * list is reloaded the icons have to be rebuilt before a skin is looked up by ID, because that
 * search goes through the icons.
 */
#pragma once
// What the hero and the weapon skin tabs of the hero upgrade screen do alike: the list of the
// family's skins (one per group; unlocked first, then rarity highest first) with one icon each,
// the selection and its wrap-around navigation, the rank stars, the unlock cost, the unlock, equip
// and rank-up buttons with their red dots (limit break is never offered: its box stays hidden),
// the stat button shown once any skin of the family is unlocked, and the redraws after the
// manager's unlock, equip and rank-up events. A tab names its family, its icon and its rank-up
// panel, draws the selected skin in UpdateSkinUI and says which button is its stat button.

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/object/Template.h"
#include "engine/tasks/Task.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/util/Event.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/core/util/RLog.h"
#include "game/meta/currency/CurrencyManager.h"
#include "game/meta/skins/SkinDataSO.h"
#include "game/meta/skins/SkinManager.h"
#include "game/meta/skins/ui/SkinScreenShared.h"
#include "game/ui/core/UIManager.h"
#include "game/ui/reddot/RedDotComponent.h"
#include "game/ui/widgets/items/CostUIComponent.h"

namespace game {

// Icon must offer Initialize, UpdateState, SkinData and SkinIndex, and RankUpPopup must offer
// ShowPopup. Family is fixed at compile time; it picks the rows to load, the equipped ID to
// compare with and the unlock and equip events to react to.
template <class Icon, class RankUpPopup, ESkinType Family>
class SkinTabUI : public engine::Component {
 public:
  engine::Ref<engine::Text> _skinNameText;
  engine::Ref<engine::Transform> _rankStarsContainer;
  engine::Ref<engine::Button> _prevButton;
  engine::Ref<engine::Button> _nextButton;
  engine::Ref<engine::Transform> _skinIconContainer;
  // Copied once per skin under _skinIconContainer; without it, or without the container, the tab
  // has no icons but the arrows still work.
  std::shared_ptr<const engine::GameObjectTemplate> _skinIconPrefab;
  engine::Ref<engine::Button> _equipButton;
  // Shown while the selected skin is not the worn one. When this or the unequip sprite is null,
  // the button keeps the picture it has.
  std::shared_ptr<const engine::Sprite> _equipButtonSprite;
  std::shared_ptr<const engine::Sprite> _unequipButtonSprite;
  engine::Ref<engine::Button> _unlockButton;
  engine::Ref<engine::GameObject> _unlockButtonBox;
  engine::Ref<CostUIComponent> _unlockCostComponent;
  engine::Ref<engine::Button> _rankUpButton;
  engine::Ref<engine::GameObject> _rankupButtonBox;
  // Limit break is never shown here; its button opens the rank-up panel.
  engine::Ref<engine::Button> _limitBreakButton;
  engine::Ref<engine::GameObject> _limitBreakButtonBox;
  engine::Ref<RankUpPopup> _rankUpPopup;
  std::shared_ptr<const engine::Sprite> _starFilledSprite;
  std::shared_ptr<const engine::Sprite> _starEmptySprite;

  void RefreshUI() {
    FindManagers();
    LoadSkinsData();
    CreateSkinIcons();
    // The old position is kept but held inside the new list: index 7 with 5 skins left becomes 4.
    // With an empty list the selection is not touched.
    if (!_skins.empty()) SelectSkin(std::min(_currentSkinIndex, static_cast<int32_t>(_skins.size()) - 1));
  }

  void SelectSkin(int32_t index) {
    // An index out of range is ignored and the old selection stays.
    if (index < 0 || index >= static_cast<int32_t>(_skins.size())) return;
    // Index and row are set together and before the redraws, which read both.
    _currentSkinIndex = index;
    _currentSkinData = _skins[static_cast<size_t>(index)];
    UpdateSkinUI();
    UpdateSkinIcons();
  }

  // Looks through the icons rather than _skins, so it finds nothing until CreateSkinIcons has run;
  // an unknown ID leaves the selection as it is.
  void SelectSkinByID(int32_t skinID) {
    for (const auto& ref : _skinIconUIs)
      if (Icon* icon = ref.Get(); icon != nullptr && icon->SkinData() && icon->SkinData()->skinID == skinID) {
        SelectSkin(icon->SkinIndex());
        return;
      }
  }

  void NavigateSkin(int32_t direction) {
    const auto count = static_cast<int32_t>(_skins.size());
    if (count == 0) return;
    int32_t target = _currentSkinIndex + direction;
    // Running past an end lands on the opposite end, whatever the step size: with 4 skins, 3 + 1
    // gives 0 and 0 - 1 gives 3.
    if (target < 0) target = count - 1;
    else if (target >= count) target = 0;
    SelectSkin(target);
  }

  // A failure is logged by the caller's Forget.
  engine::Task<> EquipCurrentSkinAsync() {
    if (!_currentSkinData || _skinManager == nullptr) co_return;
    co_await _skinManager->EquipSkinAsync(_currentSkinData->skinID);
  }

  engine::Task<> UnlockCurrentSkinAsync() {
    if (!_currentSkinData || _skinManager == nullptr) co_return;
    co_await _skinManager->UnlockSkinAsync(_currentSkinData->skinID);
  }

  void ShowRankUpPopup() {
    RankUpPopup* popup = _rankUpPopup.Get();
    if (!_currentSkinData || popup == nullptr) return;
    // ShowPopup opens only the inner panel, not the object the popup sits on, so that object is
    // switched on first.
    popup->gameObject()->SetActive(true);
    popup->ShowPopup(_currentSkinData);
  }

  int32_t CurrentSkinIndex() const { return _currentSkinIndex; }
  const SkinRow& CurrentSkinData() const { return _currentSkinData; }
  const std::vector<engine::Ref<Icon>>& Icons() const { return _skinIconUIs; }

 protected:
  // The end of the log line of a load without the manager: "SkinManager is null in <where>".
  static constexpr const char* LOAD_ERROR_WHERE =
      Family == ESkinType::Hero ? "HeroSkinUI.LoadHeroSkinsData" : "WeaponSkinUI.LoadWeaponSkinsData";

  virtual void UpdateSkinUI() = 0;
  virtual engine::Button* StatButton() const = 0;

  virtual void OnSkinUnlocked(int32_t skinID, ESkinType type) {
    if (type == Family) ReloadAround(skinID);
  }
  virtual void OnSkinEquipped(int32_t, ESkinType type) {
    // Equipping changes neither the list nor the selection, so redrawing the buttons and the icon
    // marks is enough.
    if (type != Family) return;
    UpdateButtonStates();
    UpdateSkinIcons();
  }
  virtual void OnSkinUnequipped(int32_t, ESkinType type) {
    if (_currentSkinData && type == _currentSkinData->skinType) UpdateButtonStates();
    UpdateSkinIcons();
  }

  // Binds the buttons every tab has, follows the manager's events, builds the list and selects
  // the equipped skin.
  void StartTab() {
    FindManagers();
    Bind(_prevButton, [this] { NavigateSkin(-1); });
    Bind(_nextButton, [this] { NavigateSkin(1); });
    Bind(_equipButton, [this] { EquipCurrentSkinAsync().Forget(); });
    Bind(_unlockButton, [this] { UnlockCurrentSkinAsync().Forget(); });
    Bind(_rankUpButton, [this] { ShowRankUpPopup(); });
    Bind(_limitBreakButton, [this] { ShowRankUpPopup(); });
    // The handlers go through the virtual methods, so a tab that overrides one of them gets the
    // event as well.
    if (_skinManager != nullptr) {
      _subscriptions.push_back(_skinManager->OnSkinUnlocked.Subscribe([this](int32_t id, ESkinType t) { OnSkinUnlocked(id, t); }));
      _subscriptions.push_back(_skinManager->OnSkinEquipped.Subscribe([this](int32_t id, ESkinType t) { OnSkinEquipped(id, t); }));
      _subscriptions.push_back(_skinManager->OnSkinUnequipped.Subscribe([this](int32_t id, ESkinType t) { OnSkinUnequipped(id, t); }));
      _subscriptions.push_back(_skinManager->OnSkinRankUp.Subscribe([this](int32_t id, int32_t rank) { OnSkinRankUp(id, rank); }));
    }
    LoadSkinsData();
    UpdateStatButtonVisibility();
    CreateSkinIcons();
    // Draws the locked and equipped marks even when no row below matches the equipped ID and
    // SelectSkin is never reached.
    UpdateSkinIcons();
    if (_skinManager != nullptr)
      for (size_t i = 0; i < _skins.size(); ++i)
        if (_skins[i]->skinID == EquippedSkinID()) {
          SelectSkin(static_cast<int32_t>(i));
          break;
        }
  }

  // Registers the handler under this tab as its owner, which is what RemoveAll(this) in OnDestroy
  // relies on. An unset button is skipped, so a layout may leave buttons out.
  template <class Action>
  void Bind(const engine::Ref<engine::Button>& ref, Action action) {
    if (engine::Button* button = ref.Get()) button->onClick.Add(this, action);
  }

  void OnDestroy() override {
    // The event handlers capture this, so they must not outlive the tab.
    _subscriptions.clear();
    for (const auto& ref : {_prevButton, _nextButton, _equipButton, _unlockButton, _rankUpButton, _limitBreakButton})
      if (engine::Button* button = ref.Get()) button->onClick.RemoveAll(this);
    if (engine::Button* button = StatButton()) button->onClick.RemoveAll(this);
  }

  void FindManagers() {
    // Looks up only what is still null, so repeated calls are cheap and a manager that was absent
    // at first can be picked up by a later RefreshUI.
    if (_skinManager == nullptr) _skinManager = FindManagerQuietly<SkinManager>();
    if (_currencyManager == nullptr) _currencyManager = FindManagerQuietly<CurrencyManager>();
    if (_uiManager == nullptr) _uiManager = FindManagerQuietly<UIManager>();
  }

  void LoadSkinsData() {
    if (_skinManager == nullptr) {
      RLog::LogError(std::string("SkinManager is null in ") + LOAD_ERROR_WHERE);
      // Leaves the previous list in place.
      return;
    }
    _skins = _skinManager->GetPickedSkinsFromGroups(Family);
    SkinScreenShared::SortUnlockedThenRarity(_skins, *_skinManager);
  }

  void CreateSkinIcons() {
    for (const auto& ref : _skinIconUIs)
      if (Icon* icon = ref.Get()) engine::Object::DestroyImmediate(icon->gameObject());
    _skinIconUIs.clear();
    engine::Transform* container = _skinIconContainer.Get();
    if (container == nullptr || !_skinIconPrefab) return;
    for (size_t i = 0; i < _skins.size(); ++i) {
      engine::GameObject* go = engine::Object::Instantiate(*_skinIconPrefab, container);
      auto* icon = go != nullptr ? go->GetComponent<Icon>() : nullptr;
      if (icon == nullptr) continue;
      // The icon is given the skin's index in _skins, not its own place in _skinIconUIs, so a
      // click selects the right skin even if an earlier copy was skipped.
      icon->Initialize(_skins[i], static_cast<int32_t>(i), [this](int32_t index) { SelectSkin(index); });
      _skinIconUIs.emplace_back(icon);
    }
  }

  void UpdateSkinIcons() {
    if (_skinManager == nullptr) return;
    // Stops at the shorter list, since _skins can be filled while there are no icons at all.
    for (size_t i = 0; i < _skinIconUIs.size() && i < _skins.size(); ++i)
      if (Icon* icon = _skinIconUIs[i].Get())
        icon->UpdateState(_skins[i], static_cast<int32_t>(i) == _currentSkinIndex, _skinManager->IsSkinUnlocked(_skins[i]->skinID),
                          _skins[i]->skinID == EquippedSkinID());
  }

  // Reads _skinManager unchecked; callers must test it first, as UpdateSkinIcons and
  // UpdateButtonStates do.
  int32_t EquippedSkinID() const {
    return Family == ESkinType::Hero ? _skinManager->EquippedHeroSkinID() : _skinManager->EquippedWeaponSkinID();
  }

  // The owned rank of the selected skin (0 while locked) on the tab's stars.
  void UpdateRankStars() {
    if (!_currentSkinData || _skinManager == nullptr) return;
    const int32_t id = _currentSkinData->skinID;
    SkinScreenShared::DrawStars(_rankStarsContainer.Get(), _skinManager->IsSkinUnlocked(id) ? _skinManager->GetSkinRank(id) : 0,
                                _starFilledSprite, _starEmptySprite);
  }

  // The unlock price of a locked skin against the owned amount.
  void UpdateUnlockCost(const SkinDataSO& row) {
    // Also needs a manager. For an unlocked skin the old price may stay in place, because
    // UpdateButtonStates hides the box around it.
    if (_skinManager->IsSkinUnlocked(row.skinID)) return;
    if (CostUIComponent* cost = _unlockCostComponent.Get(); cost != nullptr && _currencyManager != nullptr) {
      auto data = _currencyManager->GetCurrencyData(row.unlockCurrencyType);
      cost->InitializeCost(data.get(), row.unlockCost, _currencyManager->GetCurrency(row.unlockCurrencyType), true);
    }
  }

  // A locked skin shows only the unlock button and its box. An unlocked one shows the equip
  // button, plus the rank-up box while a next rank exists, so at the top rank equip is left alone.
  virtual void UpdateButtonStates() {
    if (!_currentSkinData || _skinManager == nullptr) return;
    const SkinDataSO& row = *_currentSkinData;
    const bool unlocked = _skinManager->IsSkinUnlocked(row.skinID);
    const bool hasNext = _skinManager->GetNextSkinData(row.skinID, row.skinType) != nullptr;
    if (engine::Button* equip = _equipButton.Get()) equip->gameObject()->SetActive(unlocked);
    if (engine::Button* unlock = _unlockButton.Get()) unlock->gameObject()->SetActive(!unlocked);
    if (engine::GameObject* box = _unlockButtonBox.Get()) box->SetActive(!unlocked);
    if (engine::GameObject* box = _rankupButtonBox.Get()) box->SetActive(unlocked && hasNext);
    if (engine::GameObject* box = _limitBreakButtonBox.Get()) box->SetActive(false);
    if (!unlocked) {
      if (RedDotComponent* dot = SkinScreenShared::ButtonDot(_unlockButton.Get())) dot->SetRedDotActive(_skinManager->CanUnlockSkin(row.skinID));
      // The remaining steps concern the rank-up and equip buttons, which a locked skin does not
      // offer.
      return;
    }
    if (RedDotComponent* dot = SkinScreenShared::ButtonDot(_rankUpButton.Get()))
      dot->SetRedDotActive(_skinManager->CanRankUpSkin(row.skinID) && hasNext);
    if (RedDotComponent* dot = SkinScreenShared::ButtonDot(_limitBreakButton.Get())) dot->SetRedDotActive(false);
    const bool isEquipped = row.skinID == EquippedSkinID();
    engine::Button* equip = _equipButton.Get();
    if (equip == nullptr) return;
    if (auto* label = equip->gameObject()->GetComponentInChildren<engine::Text>(true))
      label->SetText(LocalizationManager::GetLocalizedText(isEquipped ? "ui_unequip" : "ui_equip"));
    const auto& sprite = isEquipped ? _unequipButtonSprite : _equipButtonSprite;
    if (sprite)
      if (auto* image = equip->gameObject()->GetComponent<engine::Image>()) {
        image->SetSprite(sprite);
        image->SetEnabled(true);
      }
  }

  void UpdateStatButtonVisibility() {
    engine::Button* button = StatButton();
    if (button == nullptr) return;
    bool any = false;
    // Goes through every row of the family, not _skins, which has one row per group, so an
    // unlocked row that was not picked for the list still counts. Without a manager the button is
    // hidden.
    if (_skinManager != nullptr)
      for (const SkinRow& row : _skinManager->GetAllSkinsData(Family))
        if (row && _skinManager->IsSkinUnlocked(row->skinID)) any = true;
    button->gameObject()->SetActive(any);
  }

  // After an unlock of the family: the list is rebuilt around the unlocked skin.
  void ReloadAround(int32_t skinID) {
    // The unlock can move the skin in the sorted list, say from index 6 to 2, so it is found again
    // by ID and not by its old index.
    LoadSkinsData();
    CreateSkinIcons();
    UpdateSkinIcons();
    SelectSkinByID(skinID);
    UpdateStatButtonVisibility();
  }

  // A rank-up of the selected skin moves the selection to the next rank's row.
  void OnSkinRankUp(int32_t skinID, int32_t) {
    if (!_currentSkinData || _skinManager == nullptr) return;
    // The selection still holds the old rank's row here, while the event carries the new one's ID.
    // With row 101 selected and 102 as its next, an event for 102 passes and one for 205 is
    // ignored.
    const SkinRow next = _skinManager->GetNextSkinData(_currentSkinData->skinID, _currentSkinData->skinType);
    if (!next || next->skinID != skinID) return;
    _skins = _skinManager->GetPickedSkinsFromGroups(Family);
    CreateSkinIcons();
    SelectSkinByID(skinID);
    // Redraws the tab even if no icon carries the new ID, in which case SelectSkinByID does
    // nothing.
    UpdateSkinUI();
  }

  SkinManager* _skinManager = nullptr;
  CurrencyManager* _currencyManager = nullptr;
  UIManager* _uiManager = nullptr;
  // Entries must not be null, since the icon and selection code reads them unchecked.
  std::vector<SkinRow> _skins;
  std::vector<engine::Ref<Icon>> _skinIconUIs;
  int32_t _currentSkinIndex = 0;
  // Null until the first selection; the actions and redraws that need a skin return early while it
  // is.
  SkinRow _currentSkinData;
  std::vector<engine::EventSubscription> _subscriptions;
};

}  // namespace game
