/*
 * Presents the skins of the guaranteed reward through a hero display, a weapon image, a unit
 * picture and a name. The first lucky roll cycles through skins from the event shop; the second
 * shows the skins chosen in the spin panel's boxes and cycles only while none is chosen. Both ways
 * draw through the same Apply methods, and _currentDisplayedSkinCurrency carries the current skin
 * over to the centre button. The cycle is a detached coroutine steered by a cancellation source,
 * so a choice, a disable or a destroy stops it first. FindNeighbours has to run before the
 * lookups, which give null without their managers.
 */
#include "game/events/lucky_roll/ui/LuckyRollEventPanel.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/object/GameObject.h"
#include "engine/tasks/Awaitables.h"
#include "engine/tween/Tweens.h"
#include "engine/util/Enum.h"
#include "engine/util/Random.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/core/resources/ResourceUtility.h"
#include "game/core/util/LinqExtension.h"
#include "game/data/meta/ShopDataSO.h"
#include "game/events/kit/LuckyEventManager.h"
#include "game/events/kit/LuckyRouletteService.h"
#include "game/events/kit/ui/LuckySpinPanel.h"
#include "game/events/shop/EventShopManager.h"
#include "game/meta/chips/EChipRarityType.h"
#include "game/meta/currency/CurrencyManager.h"
#include "game/meta/shops/ShopManager.h"
#include "game/meta/skins/SkinManager.h"
#include "game/meta/skins/ui/hero/HeroSkinDetailPopup.h"
#include "game/meta/skins/ui/unit/UnitSkinDetailPopup.h"
#include "game/services/audio/AudioUtils.h"
#include "game/ui/core/ScreenNames.h"
#include "game/ui/core/ScreenTypeRegistry.h"
#include "game/ui/core/UIManager.h"
#include "game/ui/widgets/items/UIHeroSkinDisplay.h"

namespace game {

namespace {

bool IsNone(ECurrencyType currency) { return currency == ECurrencyType::None; }

template <class Row>
void AppendOnce(std::vector<Row>& list, const Row& row) {
  // The comparison is on the row handle, so a skin offered by several boxes enters the list once
  // and gets no extra turns in the cycle.
  if (row != nullptr && std::find(list.begin(), list.end(), row) == list.end()) list.push_back(row);
}

// A stopped cycle's source is let go one frame after it was cancelled, once the loop has seen it.
engine::Task<> DisposeSkinCycleSourceLater(engine::CancellationTokenSource source) {
  co_await engine::NextFrame();
  source.Dispose();
}

}  // namespace

// ---------------------------------------------------------------- lifecycle

void LuckyRollEventPanel::Awake() {
  // Swaps shrink the display to 0, so its own scale is remembered before a tween can touch it. The
  // grow step and StopSkinCycleLoop both return to this value.
  if (UIHeroSkinDisplay* display = _guaranteedHeroSkinDisplay.Get())
    _heroDisplayOriginalScale = display->transform()->localScale();
}

void LuckyRollEventPanel::OnDisable() {
  LuckyEventPanel::OnDisable();
  // The cycle does not resume by itself; the next refresh of the preview starts a new one with
  // newly shuffled lists.
  StopSkinCycleLoop();
}

void LuckyRollEventPanel::OnDestroy() {
  // Stopping comes before the base's teardown because it still touches the display and the unit
  // picture.
  StopSkinCycleLoop();
  LuckyEventPanel::OnDestroy();
}

// Managers already found are kept, and one that was missing is looked up again at the next call.
void LuckyRollEventPanel::FindNeighbours() {
  if (_skinManager == nullptr) _skinManager = FindManagerQuietly<SkinManager>();
  if (_unitSkinManager == nullptr) _unitSkinManager = FindManagerQuietly<UnitSkinManager>();
  if (_currencyManager == nullptr) _currencyManager = FindManagerQuietly<CurrencyManager>();
  if (_shopManager == nullptr) _shopManager = FindManagerQuietly<ShopManager>();
  if (_eventShopManager == nullptr) _eventShopManager = FindManagerQuietly<EventShopManager>();
}

void LuckyRollEventPanel::OnGuaranteedAreaShown() {
  FindNeighbours();
  // The refresh below can end without showing a skin, and the name of an earlier one must not
  // remain then.
  if (engine::Text* name = _guaranteedSkinNameText.Get()) name->SetText("");
  RefreshSkinPreviewFromSavedSelection();
}

void LuckyRollEventPanel::OnGuaranteedSkinSelectionChanged(ECurrencyType newSkinType) {
  if (_manager == nullptr) return;
  _manager->SetGuaranteedSkinSelection(static_cast<int32_t>(newSkinType));
  RefreshGuaranteedRewardUI();
}

// ---------------------------------------------------------------- lookups

SkinRow LuckyRollEventPanel::FirstSkinOf(ECurrencyType currency) const {
  // A currency can lead to a group of skins, and the first one stands for it. None, a missing
  // manager and a missing or empty group all give null, which callers use to go on to the unit
  // skins.
  if (_skinManager == nullptr || IsNone(currency)) return nullptr;
  auto group = _skinManager->GetSkinGroupByCurrencyType(currency);
  return group && !group->empty() ? group->front() : nullptr;
}

UnitSkinRow LuckyRollEventPanel::FirstUnitSkinOf(ECurrencyType currency) const {
  if (_unitSkinManager == nullptr || IsNone(currency)) return nullptr;
  auto group = _unitSkinManager->GetSkinGroupByCurrencyType(currency);
  return group && !group->empty() ? group->front() : nullptr;
}

SkinRow LuckyRollEventPanel::FindMatchingWeaponSkin(const SkinRow& hero) const {
  if (_skinManager == nullptr || hero == nullptr) return nullptr;
  // A hero's weapon is found by a fixed id distance: hero skin 5 looks for id 1005. The type check
  // below refuses a record of another kind under that id.
  SkinRow weapon = _skinManager->GetSkinData(hero->skinID + 1000);
  return weapon != nullptr && weapon->skinType == ESkinType::Weapon ? weapon : nullptr;
}

// A hero without a weapon of its own borrows the first of the shuffled weapons, or gets null when
// that list is empty.
SkinRow LuckyRollEventPanel::WeaponShownWith(const SkinRow& hero) const {
  if (SkinRow own = FindMatchingWeaponSkin(hero)) return own;
  return _availableWeaponSkins.empty() ? nullptr : _availableWeaponSkins.front();
}

// The object that is shown, hidden and scaled for unit skins. The first lucky roll uses the root
// around the picture when one is set; otherwise it is the picture's own object. Hiding and
// tweening must both go through here, or they would act on different objects.
engine::GameObject* LuckyRollEventPanel::UnitSkinTarget() const {
  if (!IsLuckyRoll2() && _guaranteedUnitSkinRoot) return _guaranteedUnitSkinRoot.Get();
  engine::Image* image = _guaranteedUnitSkinDisplay.Get();
  return image != nullptr ? image->gameObject() : nullptr;
}

// ---------------------------------------------------------------- previews

void LuckyRollEventPanel::ApplyHeroSkinPreview(const SkinRow& skin) {
  UIHeroSkinDisplay* display = _guaranteedHeroSkinDisplay.Get();
  if (display == nullptr) return;
  // Hero display and unit picture exclude each other. The swap tween relies on this, as it picks
  // what to scale by which of the two is active.
  if (engine::GameObject* target = UnitSkinTarget()) target->SetActive(false);
  display->gameObject()->SetActive(true);
  // An empty clip is passed on when there is no skin.
  display->ApplyHeroSkin(skin != nullptr ? skin->SkinAnimationClip() : std::optional<engine::AnimationClip>{});
}

void LuckyRollEventPanel::ApplyWeaponSkinPreview(const SkinRow& skin) {
  engine::Image* image = _guaranteedWeaponSkinImage.Get();
  if (image == nullptr) return;
  const auto sprite = skin != nullptr ? skin->WeaponSprite() : nullptr;
  if (sprite != nullptr) image->SetSprite(sprite);
  // Only the image component is switched, and the hero display is left alone, so a weapon can
  // stand beside a hero.
  image->SetEnabled(sprite != nullptr);
}

void LuckyRollEventPanel::ApplyUnitSkinPreview(const UnitSkinRow& skin) {
  engine::Image* image = _guaranteedUnitSkinDisplay.Get();
  if (image == nullptr || skin == nullptr) return;
  if (UIHeroSkinDisplay* display = _guaranteedHeroSkinDisplay.Get()) display->gameObject()->SetActive(false);
  const auto sprite = ResourceUtility::GetUnitSkinIdle(skin->unitSkinId);
  image->SetSprite(sprite);
  // A unit skin without an idle sprite hides the target instead of showing a blank picture.
  if (engine::GameObject* target = UnitSkinTarget()) target->SetActive(sprite != nullptr);
}

void LuckyRollEventPanel::UpdateGuaranteedSkinPreview(ECurrencyType skinCurrencyType) {
  if (_skinManager == nullptr) return;
  SkinRow skin = FirstSkinOf(skinCurrencyType);
  if (skin == nullptr) {
    // A currency that leads to no hero or weapon skin, a unit skin's included, only empties the
    // hero display here; ShowSkin is the path that draws units.
    if (UIHeroSkinDisplay* display = _guaranteedHeroSkinDisplay.Get()) display->ApplyHeroSkin(std::nullopt);
    return;
  }
  if (skin->IsHeroSkin()) ApplyHeroSkinPreview(skin);
  else if (skin->IsWeaponSkin()) ApplyWeaponSkinPreview(skin);
}

void LuckyRollEventPanel::UpdateGuaranteedSkinNameText(ECurrencyType skinCurrency) {
  engine::Text* text = _guaranteedSkinNameText.Get();
  if (text == nullptr) return;
  if (IsNone(skinCurrency)) {
    text->SetText("");
    return;
  }
  std::shared_ptr<const CurrencyDataSO> data =
      _currencyManager != nullptr ? _currencyManager->GetCurrencyData(skinCurrency) : nullptr;
  // The record's name serves as the text key, with the enum's name as fallback.
  const std::string key = data != nullptr && !data->currencyName.empty() ? data->currencyName
                                                                         : std::string(engine::EnumToString(skinCurrency));
  text->SetText(LocalizationManager::GetLocalizedText(key));
}

// Hero and weapon previews of a hero or weapon skin currency; a unit skin currency's picture.
void LuckyRollEventPanel::ShowSkin(ECurrencyType currency) {
  // Hero and weapon groups are tried first; a currency is looked up as a unit skin only when they
  // have nothing for it.
  if (SkinRow skin = FirstSkinOf(currency)) {
    if (skin->IsHeroSkin()) ApplyHeroSkinPreview(skin);
    else if (skin->IsWeaponSkin()) ApplyWeaponSkinPreview(skin);
  } else if (UnitSkinRow unit = FirstUnitSkinOf(currency)) {
    ApplyUnitSkinPreview(unit);
  }
}

// ---------------------------------------------------------------- the chosen skin

void LuckyRollEventPanel::RefreshSkinPreviewFromSavedSelection() {
  // The first lucky roll ignores saved box choices and goes straight to the cycle.
  if (!IsLuckyRoll2()) {
    StartSkinCycleLoop();
    return;
  }
  if (!_spinPanel || _skinManager == nullptr) return;
  // Entries of -1 and 0 are left out: {57, -1, 0} gives {57}, while {-1, 0} leaves the list empty
  // and starts the cycle.
  std::vector<ECurrencyType> chosen;
  for (int32_t skin : _spinPanel->GetSelectedSkinBoxSkins())
    if (skin != -1 && skin != 0) chosen.push_back(static_cast<ECurrencyType>(skin));
  if (chosen.empty()) {
    StartSkinCycleLoop();
    return;
  }
  // The cycle ends before the choice is drawn, as its next swap would otherwise paint over it.
  StopSkinCycleLoop();
  // With several chosen skins, the first is the one saved, named and opened by the centre button.
  if (_manager != nullptr) _manager->SetGuaranteedSkinSelection(static_cast<int32_t>(chosen.front()));
  _currentDisplayedSkinCurrency = chosen.front();
  UpdateGuaranteedSkinNameText(chosen.front());
  // Later skins overwrite earlier previews of their kind: a hero and a weapon can both stay.
  for (ECurrencyType skin : chosen) ShowSkin(skin);
}

void LuckyRollEventPanel::OnSlotSkinSelected(int32_t /*slotIndex*/, ECurrencyType skin) {
  if (!IsLuckyRoll2() || _skinManager == nullptr) return;
  StopSkinCycleLoop();
  _currentDisplayedSkinCurrency = skin;
  const bool skinKind = FirstSkinOf(skin) != nullptr;
  // Only a currency that leads to a hero, weapon or unit skin goes on to the manager and the
  // previews.
  if (!skinKind && FirstUnitSkinOf(skin) == nullptr) return;
  if (_manager != nullptr) _manager->SetGuaranteedSkinSelection(static_cast<int32_t>(skin));
  UpdateGuaranteedSkinNameText(skin);
  ShowSkin(skin);
}

// ---------------------------------------------------------------- the centre button

void LuckyRollEventPanel::OnGuaranteedCenterButtonClicked() {
  if (IsLuckyRoll2()) {
    LuckyEventPanel::OnGuaranteedCenterButtonClicked();
    return;
  }
  AudioUtils::PlayButtonClick(1.0f);
  if (_manager == nullptr) return;
  ECurrencyType skin = _currentDisplayedSkinCurrency;
  // The skin on show wins; the saved selection is asked only while nothing has been displayed yet.
  if (IsNone(skin)) skin = static_cast<ECurrencyType>(_manager->GetGuaranteedSkinSelection());
  if (!IsNone(skin)) ShowSkinDetailPopup(skin);
}

void LuckyRollEventPanel::ShowSkinDetailPopup(ECurrencyType skin) {
  if (IsNone(skin)) return;
  auto* ui = FindManagerQuietly<UIManager>();
  if (ui == nullptr) return;
  // The lookups below decide which popup opens, so the managers have to be found first.
  FindNeighbours();
  const UIParams params{skin};
  // A weapon skin fails the hero test and, unless its currency also has a unit skin, ends at the
  // general item popup with an amount of 1. That popup is opened by name and only if it is
  // registered.
  if (SkinRow hero = FirstSkinOf(skin); hero != nullptr && hero->IsHeroSkin()) {
    ui->Show<HeroSkinDetailPopup>(params);
  } else if (FirstUnitSkinOf(skin) != nullptr) {
    ui->Show<UnitSkinDetailPopup>(params);
  } else if (ScreenTypeRegistry::Find(ScreenNames::ITEM_DETAIL_POPUP_UI)) {
    ScreenTypeRegistry::Show(ScreenNames::ITEM_DETAIL_POPUP_UI, UIParams{skin, 1});
  }
}

// ---------------------------------------------------------------- the skin cycle

void LuckyRollEventPanel::CollectSkinsFromBox(const SelectionBoxDataSO& box) {
  // _shopManager is used unchecked here and in both loaders; LoadAvailableSkins returns before
  // calling them when it is null.
  for (const ShopManager::EntryPtr& entry : _shopManager->GetSkinSelectionEntries(box.groupId)) {
    if (entry == nullptr) continue;
    if (SkinRow skin = FirstSkinOf(entry->currencyType)) {
      if (skin->IsHeroSkin()) AppendOnce(_availableHeroSkins, skin);
      else if (skin->IsWeaponSkin()) AppendOnce(_availableWeaponSkins, skin);
    } else if (UnitSkinRow unit = FirstUnitSkinOf(entry->currencyType)) {
      AppendOnce(_availableUnitSkins, unit);
    }
  }
}

void LuckyRollEventPanel::LoadSkinsFromRouletteSlots() {
  LuckyRouletteService* roulette = _manager != nullptr ? _manager->RouletteService() : nullptr;
  if (roulette == nullptr) return;
  for (const LuckySlot& slot : roulette->GetAllSlotData()) {
    ShopManager::BoxPtr box;
    // Slots that are not skin boxes, and boxes the shop does not know, add nothing.
    if (slot.isSkinBox && _shopManager->TryGetSkinSelectionBox(slot.rewardBoxId, box) && box != nullptr)
      CollectSkinsFromBox(*box);
  }
}

void LuckyRollEventPanel::LoadSkinsFromEventShop() {
  if (_eventShopManager == nullptr) return;
  for (const auto& item : _eventShopManager->GetItemsForTab(EventType())) {
    // An item passes only as a selection box whose box is known, of Transcend rarity and of the
    // hero or unit skin type. Weapons still reach the lists if such a box holds them.
    if (item == nullptr || item->productType != EProductType::SelectionBox) continue;
    ShopManager::BoxPtr box;
    if (!_shopManager->TryGetSkinSelectionBox(item->rewardBoxId, box) || box == nullptr) continue;
    if (box->boxRarity != EChipRarityType::Transcend) continue;
    if (box->boxType != ESelectionBoxType::HeroSkin && box->boxType != ESelectionBoxType::UnitSkin) continue;
    CollectSkinsFromBox(*box);
  }
}

void LuckyRollEventPanel::LoadAvailableSkins() {
  _availableHeroSkins.clear();
  _availableWeaponSkins.clear();
  _availableUnitSkins.clear();
  // The lists are already empty at this point, so without these managers StartSkinCycleLoop finds
  // nothing and starts no loop.
  if (_skinManager == nullptr || _shopManager == nullptr) return;
  if (IsLuckyRoll2()) LoadSkinsFromRouletteSlots();
  else LoadSkinsFromEventShop();
  // The order is drawn anew at each start, from the injected source when there is one. It also
  // decides which skin appears first and which weapon is lent to heroes without their own.
  engine::Random& random = _random != nullptr ? *_random : engine::Random::Shared();
  if (!_availableHeroSkins.empty()) LinqExtension::ShuffleEx(_availableHeroSkins, random);
  if (!_availableUnitSkins.empty()) LinqExtension::ShuffleEx(_availableUnitSkins, random);
  if (!_availableWeaponSkins.empty()) LinqExtension::ShuffleEx(_availableWeaponSkins, random);
}

void LuckyRollEventPanel::StartSkinCycleLoop() {
  // Stopping first keeps at most one live loop per panel and resets the scales a broken-off swap
  // left behind.
  StopSkinCycleLoop();
  LoadAvailableSkins();
  if (_availableHeroSkins.empty() && _availableUnitSkins.empty() && _availableWeaponSkins.empty()) return;
  _skinCycleCts.emplace();
  // The loop gets a Ref and a token instead of this, because it may wake after the panel is gone.
  SkinCycleLoopAsync(engine::Ref<LuckyRollEventPanel>(this), _skinCycleCts->Token()).Forget();
}

void LuckyRollEventPanel::StopSkinCycleLoop() {
  if (_skinCycleCts) {
    engine::CancellationTokenSource source = *_skinCycleCts;
    // The member is emptied before Cancel, so whatever runs during the cancellation already finds
    // no loop registered.
    _skinCycleCts.reset();
    source.Cancel();
    DisposeSkinCycleSourceLater(std::move(source)).Forget();
  }
  // A swap can be cut off at any size, even 0. The tween is killed first, since it would go on
  // overwriting the restored scale.
  if (UIHeroSkinDisplay* display = _guaranteedHeroSkinDisplay.Get()) {
    engine::Tweens::Kill(display->transform());
    display->transform()->SetLocalScale(_heroDisplayOriginalScale);
  }
  if (engine::GameObject* target = UnitSkinTarget()) {
    engine::Tweens::Kill(target->transform());
    target->transform()->SetLocalScale({1.0f, 1.0f});
  }
}

// Shows the first hero, or the first unit when there is no hero, without a tween, then swaps once
// per interval until cancelled or the panel is gone. With weapons alone nothing is drawn before
// the first interval ends.
engine::Task<> LuckyRollEventPanel::SkinCycleLoopAsync(engine::Ref<LuckyRollEventPanel> self, engine::CancellationToken token) {
  // Heroes and units advance separately while totalIndex sets the turns. With heroes A and B and
  // unit X, A is shown at first; turn 1 is odd and gives X, turn 2 gives B, turn 3 gives X again,
  // and turn 4 wraps to A because 2 % 2 is 0.
  size_t heroIndex = 0;
  size_t unitIndex = 0;
  size_t totalIndex = 0;
  {
    LuckyRollEventPanel& panel = *self;
    if (!panel._availableHeroSkins.empty()) {
      const SkinRow hero = panel._availableHeroSkins.front();
      panel.ApplyHeroSkinPreview(hero);
      if (SkinRow weapon = panel.WeaponShownWith(hero)) panel.ApplyWeaponSkinPreview(weapon);
      panel._currentDisplayedSkinCurrency = hero->unlockCurrencyType;
      panel.UpdateGuaranteedSkinNameText(hero->unlockCurrencyType);
      ++heroIndex;
    } else if (!panel._availableUnitSkins.empty()) {
      const UnitSkinRow unit = panel._availableUnitSkins.front();
      panel.ApplyUnitSkinPreview(unit);
      panel._currentDisplayedSkinCurrency = unit->costType1;
      panel.UpdateGuaranteedSkinNameText(unit->costType1);
      ++unitIndex;
    }
  }
  while (true) {
    ++totalIndex;
    // Cancellation comes back as a value here, so a stopped loop ends through co_return and not
    // through an exception.
    const bool canceled =
        co_await engine::SuppressCancellationThrow(engine::Delay(SkinCycleIntervalMs, engine::DelayType::Scaled, token));
    if (canceled || !self || token.IsCancellationRequested()) co_return;
    // The lists are copied per swap: a restart replaces them while a swap runs.
    const std::vector<SkinRow> heroes = self->_availableHeroSkins;
    const std::vector<UnitSkinRow> units = self->_availableUnitSkins;
    const std::vector<SkinRow> weapons = self->_availableWeaponSkins;
    const bool hasHero = !heroes.empty();
    // Units take the odd turns, or every turn when there are no heroes.
    if (!units.empty() && (totalIndex % 2 == 1 || !hasHero)) {
      co_await UpdateSkinWithTweenAsync(self, nullptr, units[unitIndex % units.size()], nullptr, token);
      ++unitIndex;
    } else if (hasHero) {
      const SkinRow hero = heroes[heroIndex % heroes.size()];
      co_await UpdateSkinWithTweenAsync(self, hero, nullptr, self->WeaponShownWith(hero), token);
      ++heroIndex;
    } else if (!weapons.empty()) {
      // Weapons use totalIndex, which is 1 on the first turn: three weapons appear in the order 1,
      // 2, 0.
      co_await UpdateSkinWithTweenAsync(self, nullptr, nullptr, weapons[totalIndex % weapons.size()], token);
    }
    // The swap awaits tweens, during which the panel may have been destroyed or the loop stopped.
    if (!self || token.IsCancellationRequested()) co_return;
  }
}

// Swaps one skin for the next in three steps: shrink what is visible, change the pictures while it
// is at 0, then grow what is visible afterwards. With only a weapon given, the name and the
// current currency stay as they were.
engine::Task<> LuckyRollEventPanel::UpdateSkinWithTweenAsync(engine::Ref<LuckyRollEventPanel> self, SkinRow hero,
                                                             UnitSkinRow unit, SkinRow weapon,
                                                             engine::CancellationToken token) {
  engine::GameObject* target = self->UnitSkinTarget();
  const bool targetWasActive = target != nullptr && target->activeSelf();
  engine::Text* name = self->_guaranteedSkinNameText.Get();
  if (name != nullptr) engine::Tweens::Fade(name, 0.0f, SkinSwapSeconds);
  engine::Transform* shrinking = nullptr;
  UIHeroSkinDisplay* display = self->_guaranteedHeroSkinDisplay.Get();
  // The active hero display is shrunk, otherwise the active unit picture. With neither active the
  // change happens at once.
  if (display != nullptr && display->gameObject()->activeSelf()) shrinking = display->transform();
  else if (targetWasActive) shrinking = target->transform();
  if (shrinking != nullptr) {
    engine::TweenPtr shrink = engine::Tweens::Scale(shrinking, 0.0f, SkinSwapSeconds);
    shrink->SetEase(engine::Ease::InBack);
    co_await engine::Tweens::WaitForCompletion(shrink);
  }
  // If the loop was stopped during the shrink, drawing now would overwrite the preview that
  // replaced it.
  if (!self || token.IsCancellationRequested()) co_return;
  LuckyRollEventPanel& panel = *self;
  if (hero != nullptr) panel.ApplyHeroSkinPreview(hero);
  else if (unit != nullptr) panel.ApplyUnitSkinPreview(unit);
  if (weapon != nullptr) panel.ApplyWeaponSkinPreview(weapon);
  const ECurrencyType shown = hero != nullptr ? hero->unlockCurrencyType
                              : unit != nullptr ? unit->costType1
                                                : ECurrencyType::None;
  if (!IsNone(shown)) {
    panel._currentDisplayedSkinCurrency = shown;
    panel.UpdateGuaranteedSkinNameText(shown);
  }
  // The pointers taken before the wait are fetched again, since their objects may have been
  // destroyed meanwhile.
  name = panel._guaranteedSkinNameText.Get();
  display = panel._guaranteedHeroSkinDisplay.Get();
  target = panel.UnitSkinTarget();
  engine::TweenPtr grow;
  // What grows can differ from what shrank. Going from hero to unit, the hero display shrinks to 0
  // and is hidden, and the unit picture grows; the hero display keeps scale 0 until its next turn
  // grows it back.
  if (display != nullptr && display->gameObject()->activeSelf()) {
    if (name != nullptr) engine::Tweens::Fade(name, 1.0f, SkinSwapSeconds);
    grow = engine::Tweens::Scale(display->transform(), panel._heroDisplayOriginalScale, SkinSwapSeconds);
  } else if (target != nullptr && target->activeSelf()) {
    // The unit picture may still have its full size from being hidden by a hero, so it is set to 0
    // to have something to grow from.
    target->transform()->SetLocalScale({0.0f, 0.0f});
    if (name != nullptr) engine::Tweens::Fade(name, 1.0f, SkinSwapSeconds);
    grow = engine::Tweens::Scale(target->transform(), 1.0f, SkinSwapSeconds);
  }
  if (grow != nullptr) {
    grow->SetEase(engine::Ease::OutBack);
    // Waiting here keeps the loop from starting its next interval before the new skin has reached
    // full size.
    co_await engine::Tweens::WaitForCompletion(grow);
  }
}

}  // namespace game
