/*
 * Draws the hero's upgrade screen with its three tabs and turns taps into purchases. It keeps no
 * progress of its own: state is read from HeroUpgradeManager, the wallet and the skin manager at
 * each redraw, and their messages trigger those redraws. A tap asks the manager to buy; the
 * upgrade message repaints the open tab, and a promotion message starts a longer animation that
 * locks the buttons until it ends. Coroutines hold a weak reference to the screen and test it
 * after waiting, since the screen can be destroyed in between.
 */
#include "game/meta/upgrades/ui/HeroUpgradeUI.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "engine/object/GameObject.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/Vibration.h"
#include "engine/render/Animator.h"
#include "engine/tasks/Awaitables.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Layout.h"
#include "game/core/messages/HeroUpgradeParameterExtensions.h"
#include "engine/ui/RectTransform.h"
#include "engine/util/Format.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/ui/core/UITemplates.h"
#include "game/core/messages/AppMessages.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/core/messages/CurrencyMessages.h"
#include "game/core/messages/LobbyProgressMessages.h"
#include "game/core/resources/ResourceUtility.h"
#include "game/meta/currency/CurrencyManager.h"
#include "game/meta/equipment/ui/EquipmentPopup.h"
#include "game/meta/skins/SkinManager.h"
#include "game/meta/skins/ui/hero/HeroSkinUI.h"
#include "game/meta/skins/ui/weapon/WeaponSkinUI.h"
#include "game/meta/upgrades/HeroUpgradeManager.h"
#include "game/meta/upgrades/ui/UnitCardInfoUI.h"
#include "game/progress/tutorial/TutorialClickNotice.h"
#include "game/services/audio/AudioUtils.h"
#include "game/social/guild/core/GuildManager.h"
#include "game/ui/core/ToastManager.h"
#include "game/ui/core/UIManager.h"
#include "game/ui/reddot/RedDotComponent.h"
#include "game/ui/widgets/items/TopCurrencyBoxComponent.h"
#include "game/ui/widgets/items/UIHeroSkinDisplay.h"
#include "game/ui/widgets/stats/HeroStatInfoPanel.h"
#include "pellum/services/IMessageBrokerService.h"
#include "pellum/services/Installer.h"

namespace game {

namespace {

// One key per tab, in tab order. The size is borrowed from OPTION_COUNT, so changing the number of
// upgrade options also changes this array.
constexpr const char* HERO_TAB_KEYS[HeroUpgradeUI::OPTION_COUNT] = {"ui_upgrade", "ui_hero_skin", "ui_weapon_skin"};
// The opening wait: 30 checks, 50 ms apart, give the data about 1.5 seconds.
constexpr int32_t OPENING_CHECKS = 30;
constexpr int32_t OPENING_CHECK_MS = 50;
// The wait begun by Start: 50 checks, 100 ms apart, give about 5 seconds.
constexpr int32_t SETUP_CHECKS = 50;
constexpr int32_t SETUP_CHECK_MS = 100;
constexpr int32_t HAPTIC_MS = 30;

// An empty path or a sprite that does not load leaves the picture that is already there.
void SetHeroSprite(engine::Image* image, const std::string& path) {
  if (image == nullptr || path.empty()) return;
  if (auto sprite = ResourceUtility::LoadSprite(path)) image->SetSprite(sprite);
}

// The weapon picture is drawn only while it has a sprite (no bare box in its place).
void SetWeaponPicture(engine::Image* image, std::shared_ptr<const engine::Sprite> sprite) {
  if (image == nullptr) return;
  image->SetEnabled(sprite != nullptr);
  // The move has to stay after the null test above, because it empties the local pointer.
  image->SetSprite(std::move(sprite));
}

// Switching off first makes an effect that is still active start again from its beginning.
void ReplayHeroEffect(engine::GameObject* effect) {
  if (effect == nullptr) return;
  effect->SetActive(false);
  effect->SetActive(true);
}

}  // namespace

// 999 stays "x999", 1000 becomes "x1.0K", 1500 "x1.5K" and 2500000 "x2.5M".
std::string HeroUpgradeUI::FormatPrice(int32_t amount) {
  if (amount > 999999) return engine::Format("x{0:F1}M", static_cast<double>(amount) / 1000000.0);
  if (amount > 999) return engine::Format("x{0:F1}K", static_cast<double>(amount) / 1000.0);
  return "x" + std::to_string(amount);
}

// The localized name needs the wallet, the currency's data and a non-empty name; if one is
// missing, a fixed Korean name is used.
std::string HeroUpgradeUI::GetKitName(ECurrencyType kitType) {
  if (auto* wallet = FindManagerQuietly<CurrencyManager>())
    if (auto data = wallet->GetCurrencyData(kitType); data && !data->currencyName.empty())
      return LocalizationManager::GetLocalizedText(data->currencyName);
  return kitType == ECurrencyType::MarineKit ? "우주해병 강화 키트" : "강화 키트";
}

void HeroUpgradeUI::TriggerHapticFeedback() {
  // The default of 1 means that a player who never touched the setting gets the vibration; a
  // stored value other than 1 turns it off.
  if (engine::Prefs::Default().GetInt("VibrationEnabled", 1) != 1) return;
  engine::Vibration::Vibrate(HAPTIC_MS);
}

// Looks the manager up until it is found once and then keeps the pointer. Callers must still
// handle null, as the manager may not be there yet.
HeroUpgradeManager* HeroUpgradeUI::Manager() {
  if (_heroUpgradeManager == nullptr) _heroUpgradeManager = FindManagerQuietly<HeroUpgradeManager>();
  return _heroUpgradeManager;
}

void HeroUpgradeUI::OnCreate() {
  UIBase::OnCreate();
  uiPosition = eUIPosition::Popup;
  uiOptions.isActiveOnLoad = true;
  uiOptions.isDestroyOnHide = true;
}

std::optional<UIType> HeroUpgradeUI::ParentUIType() const { return UIType(typeid(EquipmentPopup)); }

void HeroUpgradeUI::Opened(const UIParams& param) {
  // Loaded progress can hold a rank whose purchases are complete but which was never promoted;
  // that is settled here, before the rank is drawn.
  UIBase::Opened(param);
  if (HeroUpgradeManager* manager = Manager(); manager != nullptr && manager->CanPromote())
    manager->CheckAndPromoteRank();
  DrawHeroFigure();
  WaitForDataAsync(OPENING_CHECKS, OPENING_CHECK_MS, true).Forget();
}

void HeroUpgradeUI::Start() {
  Manager();
  _skinManager = FindManagerQuietly<SkinManager>();
  if (engine::Button* close = _closeButton.Get()) close->onClick.Add(this, [this] { OnCloseClicked(); });
  if (engine::Button* cards = _cardInfoButton.Get())
    cards->onClick.Add(this, [] {
      if (UIManager* ui = FindManagerQuietly<UIManager>()) ui->Show<UnitCardInfoUI>({EUnitType::Marine});
    });
  if (engine::Button* stats = _statInfoButton.Get())
    stats->onClick.Add(this, [] {
      if (UIManager* ui = FindManagerQuietly<UIManager>()) ui->Show<HeroStatInfoPanel>();
    });
  for (int32_t i = 0; i < OPTION_COUNT; ++i)
    if (engine::Button* option = _upgradeOptionButtons[i].Get())
      option->onClick.Add(this, [this, i] { OnUpgradeOptionClicked(i); });
  for (size_t i = 0; i < _tabButtons.size(); ++i)
    if (engine::Button* tab = _tabButtons[i].Get()) {
      const auto index = static_cast<int32_t>(i);
      tab->onClick.Add(this, [this, index] {
        // A tap on the open tab is ignored, without a sound or a redraw.
        if (index == _currentTabIndex) return;
        AudioUtils::PlayButtonClick();
        SwitchToTab(index);
      });
    }
  // Recorded before this method subscribes to skin changes and draws the figure, both of which can
  // replace the sprite. UpdateHeroSKin puts it back when the weapon skin is taken off.
  if (engine::Image* weapon = _heroSkinWeapon.Get()) _originalWeaponSkinSprite = weapon->sprite();
  if (TopCurrencyBoxComponent* bar = _topCurrencyBox.Get()) {
    bar->Initialize({ECurrencyType::Gold, ECurrencyType::Gem, ECurrencyType::MarineKit},
                    FindManagerQuietly<CurrencyManager>(), false);
    bar->Refresh();
  }
  if (auto* broker = pellum::MainInstaller::TryResolve<pellum::IMessageBrokerService>()) {
    broker->Subscribe<HeroUpgradeEventData>(
        this, std::function<void(const HeroUpgradeEventData&)>([this](const HeroUpgradeEventData&) { RefreshAll(); }));
    broker->Subscribe<HeroRankPromotionEventData>(
        this, std::function<void(const HeroRankPromotionEventData&)>(
                  [this](const HeroRankPromotionEventData&) { PlayPromotionAsync().Forget(); }));
    broker->Subscribe<CurrencyChangedEventData>(
        this, std::function<void(const CurrencyChangedEventData&)>(
                  [this](const CurrencyChangedEventData& data) { HandleCurrencyChanged(data); }));
    broker->Subscribe<TutorialUIActivationEvent>(this, &HeroUpgradeUI::HandleTutorialUIActivation);
    // Remembers that a broker was present, so OnDestroy unsubscribes only what was really
    // subscribed.
    _subscribed = true;
  }
  if (SkinManager* skins = _skinManager) {
    _skinSubscriptions.push_back(skins->OnSkinEquipped.Subscribe([this](int32_t id, ESkinType type) { UpdateHeroSKin(id, type); }));
    _skinSubscriptions.push_back(skins->OnSkinUnequipped.Subscribe([this](int32_t id, ESkinType type) { UpdateHeroSKin(id, type); }));
  }
  // Runs while _isInitialized is still false, so SwitchToTab leaves out its own figure redraw and
  // the figure is drawn once, by RefreshAll.
  SwitchToTab(0);
  if (_tabButtonTexts.size() > 2)
    for (size_t i = 0; i < 3; ++i)
      if (engine::Text* text = _tabButtonTexts[i].Get()) text->SetText(LocalizationManager::GetLocalizedText(HERO_TAB_KEYS[i]));
  if (_tabButtons.size() > 2) {
    // The list is enlarged before it is indexed with 1 and 2. The first tab gets no red dot.
    if (_tabRedDots.size() < 3) _tabRedDots = std::vector<engine::Ref<RedDotComponent>>(3);
    for (size_t i = 1; i < 3; ++i)
      if (engine::Button* tab = _tabButtons[i].Get())
        _tabRedDots[i] = RedDotComponent::BindFirstOrNew(tab->gameObject(), TAB_RED_DOT_NODES[i]);
  }
  _isInitialized = true;
  // A late second chance for slow data. It passes false, so if the data never comes the screen is
  // not redrawn at the end.
  WaitForDataAsync(SETUP_CHECKS, SETUP_CHECK_MS, false).Forget();
}

// The running tweens and the registered callbacks point at this screen or its children, so each
// group has to end here, before those objects are gone.
void HeroUpgradeUI::OnDestroy() {
  // The main panel holds the bar, the rank block, the counts and every effect.
  if (engine::Slider* bar = _promotionProgressSlider.Get()) engine::Tweens::Kill(bar);
  if (engine::GameObject* panel = _mainPanel.Get()) engine::Tweens::KillAllUnder(panel);
  if (_subscribed)
    if (auto* broker = pellum::MainInstaller::TryResolve<pellum::IMessageBrokerService>()) broker->UnsubscribeAll(this);
  _subscribed = false;
  _skinSubscriptions.clear();
}

// Polls until the current rank has a row, then redraws once and stops. The first check comes
// before the first delay, so data that is ready is drawn at once. When the checks run out,
// redrawAnyway decides whether what is available is drawn.
engine::Task<> HeroUpgradeUI::WaitForDataAsync(int32_t checks, int32_t intervalMs, bool redrawAnyway) {
  engine::Ref<HeroUpgradeUI> self(this);
  for (int32_t i = 0; i < checks; ++i) {
    if (!self) co_return;
    HeroUpgradeManager* manager = Manager();
    if (manager != nullptr && manager->CurrentRankData() != nullptr) {
      RefreshAll();
      co_return;
    }
    // Unscaled time keeps the polling going while the game's time scale is zero. The screen may be
    // destroyed during the delay, hence the test at the top of the loop.
    co_await engine::Delay(intervalMs, engine::DelayType::Unscaled);
  }
  if (self && redrawAnyway) RefreshAll();
}

void HeroUpgradeUI::SwitchToTab(int32_t tabIndex) {
  if (tabIndex < 0 || tabIndex > 2) return;
  // Set before anything is refreshed, because RefreshAll and RefreshSkinTab choose what to draw by
  // this index.
  _currentTabIndex = tabIndex;
  ApplyTabVisuals(tabIndex);
  HeroSkinUI* heroSkinTab = _heroSkinUI.Get();
  // The hero skin effects are cleared while their panel has not yet been switched off by the loop
  // below.
  if (tabIndex != 1 && heroSkinTab != nullptr) heroSkinTab->ResetSkinVfx();
  for (const auto* panelRef : {&_heroUpgradePanel, &_heroSkinPanel, &_weaponSkinPanel})
    if (engine::GameObject* panel = panelRef->Get()) panel->SetActive(false);
  if (tabIndex == 0) {
    if (engine::GameObject* panel = _heroUpgradePanel.Get()) panel->SetActive(true);
    if (_isInitialized) {
      ResetFigureSkinVfx();
      DrawHeroFigure();
    }
  } else if (tabIndex == 1) {
    if (engine::GameObject* panel = _heroSkinPanel.Get()) panel->SetActive(true);
    if (heroSkinTab != nullptr) heroSkinTab->ResetSkinVfx();
  } else if (engine::GameObject* panel = _weaponSkinPanel.Get()) {
    panel->SetActive(true);
  }
  // Comes after the panel is switched on: RefreshSkinTab skips a tab that is not active in the
  // hierarchy, so an earlier call would do nothing.
  if (tabIndex != 0) RefreshSkinTab();
  else RefreshAll();
}

void HeroUpgradeUI::ApplyTabVisuals(int32_t tabIndex) {
  for (size_t i = 0; i < _tabButtons.size(); ++i) {
    engine::Button* tab = _tabButtons[i].Get();
    if (tab == nullptr) continue;
    const bool active = static_cast<int32_t>(i) == tabIndex;
    const engine::Color buttonColor = active ? _activeTabButtonColor : _inactiveTabButtonColor;
    const engine::Color innerColor = active ? _activeTabInnerImageColor : _inactiveTabInnerImageColor;
    const engine::Color textColor = active ? _tabActiveTextColor : _tabInactiveTextColor;
    // The child search below can return the button's own image as well; it is left out there so
    // that it keeps the button colour instead of the inner one.
    auto* own = tab->GetComponent<engine::Image>();
    if (own != nullptr) own->SetColor(buttonColor);
    for (engine::Image* image : tab->GetComponentsInChildren<engine::Image>(true))
      if (image != own) image->SetColor(innerColor);
    for (engine::Text* text : tab->GetComponentsInChildren<engine::Text>(true)) text->SetColor(textColor);
    // The listed tab images and texts inside this button keep the button's colours.
    for (const auto& listed : _tabButtonImages)
      if (engine::Image* image = listed.Get(); image != nullptr && image->transform()->IsChildOf(tab->transform()))
        image->SetColor(buttonColor);
    for (const auto& listed : _tabButtonTexts)
      if (engine::Text* text = listed.Get(); text != nullptr && text->transform()->IsChildOf(tab->transform()))
        text->SetColor(textColor);
  }
}

void HeroUpgradeUI::RefreshSkinTab() {
  // The tab's screen starts only with the next frame, so its refresh runs before its start.
  if (_currentTabIndex == 1) {
    if (HeroSkinUI* tab = _heroSkinUI.Get(); tab != nullptr && tab->gameObject()->activeInHierarchy()) tab->RefreshUI();
  } else if (_currentTabIndex == 2) {
    if (WeaponSkinUI* tab = _weaponSkinUI.Get(); tab != nullptr && tab->gameObject()->activeInHierarchy())
      tab->RefreshUI();
  }
}

void HeroUpgradeUI::RefreshAll() {
  // On a skin tab the upgrade blocks are left as they are, since SwitchToTab redraws them all when
  // the first tab opens again.
  if (_currentTabIndex != 0) {
    RefreshSkinTab();
    return;
  }
  DrawHeroFigure();
  DrawRankBlock();
  DrawProgress(true);
  DrawOptions();
}

UIHeroSkinDisplay* HeroUpgradeUI::FigureDisplay() const {
  engine::Animator* figure = _heroSkinAnim.Get();
  return figure != nullptr ? figure->GetComponentInParent<UIHeroSkinDisplay>(true) : nullptr;
}

// Clears through the display component when the figure has one; otherwise it switches off the
// effect objects under the figure directly.
void HeroUpgradeUI::ResetFigureSkinVfx() {
  if (UIHeroSkinDisplay* display = FigureDisplay()) display->ResetSkinVfx();
  else if (engine::Animator* figure = _heroSkinAnim.Get())
    UIHeroSkinDisplay::TurnOffSkinVfx(*figure->gameObject(), {HERO_SKIN_VFX_TOKEN});
}

// A skin without a clip changes nothing. An active figure with a display hands the clip to it;
// otherwise the old effects are cleared and the animator plays the state named after the clip.
void HeroUpgradeUI::PlayHeroSkin(SkinDataSO& skin) {
  const std::optional<engine::AnimationClip>& clip = skin.SkinAnimationClip();
  if (!clip) return;
  engine::Animator* figure = _heroSkinAnim.Get();
  UIHeroSkinDisplay* display = FigureDisplay();
  if (figure != nullptr && figure->gameObject()->activeInHierarchy() && display != nullptr) {
    display->ApplyHeroSkin(clip);
    return;
  }
  ResetFigureSkinVfx();
  if (figure != nullptr) figure->Play(clip->name);
}

void HeroUpgradeUI::DrawHeroFigure() {
  if (_skinManager == nullptr) return;
  if (SkinRow hero = _skinManager->GetEquippedHeroSkinData()) PlayHeroSkin(*hero);
  // A weapon skin whose first sprite is null keeps the picture already shown.
  if (SkinRow weapon = _skinManager->GetEquippedWeaponSkinData())
    if (const auto& sprite = weapon->SkinSprites().front()) SetWeaponPicture(_heroSkinWeapon.Get(), sprite);
}

// Serves both equipping and unequipping. An id of 0 first restores the default look; then, in
// either case, the skin manager is asked what is worn now, so the picture follows its state and
// not the id in the event. Types other than Weapon are treated as hero skins.
void HeroUpgradeUI::UpdateHeroSKin(int32_t skinId, ESkinType skinType) {
  if (skinId == 0) {
    if (skinType == ESkinType::Weapon) {
      SetWeaponPicture(_heroSkinWeapon.Get(), _originalWeaponSkinSprite);
    } else if (UIHeroSkinDisplay* display = FigureDisplay()) {
      display->ApplyHeroSkin(std::nullopt);
    } else if (engine::Animator* figure = _heroSkinAnim.Get()) {
      ResetFigureSkinVfx();
      figure->Play(HERO_IDLE_STATE);
    }
  }
  if (_skinManager == nullptr) return;
  if (skinType == ESkinType::Weapon) {
    if (SkinRow weapon = _skinManager->GetEquippedWeaponSkinData())
      if (const auto& sprite = weapon->SkinSprites().front()) SetWeaponPicture(_heroSkinWeapon.Get(), sprite);
  } else if (SkinRow hero = _skinManager->GetEquippedHeroSkinData()) {
    PlayHeroSkin(*hero);
  }
}

void HeroUpgradeUI::DrawRankBlock() {
  HeroUpgradeManager* manager = Manager();
  if (manager == nullptr) return;
  // Each redraw leaves the effect off. A purchase redraws through its message first and starts the
  // effect afterwards, so the redraw does not cut it short.
  if (engine::GameObject* effect = _heroUpgradeEffect.Get()) effect->SetActive(false);
  auto current = manager->CurrentRankData();
  if (current) {
    if (engine::Text* name = _currentRankNameText.Get()) name->SetText(LocalizationManager::GetLocalizedText(current->rankName));
    SetHeroSprite(_currentRankIcon.Get(), current->rankIconPath);
    SetHeroSprite(_currentRankFrame.Get(), current->rankBackgroundPath);
  }
  if (auto next = manager->NextRankData()) {
    if (engine::Text* name = _nextRankNameText.Get()) name->SetText(LocalizationManager::GetLocalizedText(next->rankName));
    SetHeroSprite(_nextRankIcon.Get(), next->rankIconPath);
  } else {
    if (engine::Text* name = _nextRankNameText.Get()) name->SetText("MAX");
    // At the highest rank both sides show the current rank's icon, and the right side reads "MAX".
    if (current) SetHeroSprite(_nextRankIcon.Get(), current->rankIconPath);
  }
}

void HeroUpgradeUI::DrawProgress(bool animate) {
  HeroUpgradeManager* manager = Manager();
  if (manager == nullptr) return;
  if (engine::Slider* bar = _promotionProgressSlider.Get()) {
    // Ends a fill that is still running, so that two tweens do not pull the bar to different
    // values after quick purchases.
    engine::Tweens::Kill(bar);
    const float progress = manager->CurrentRankProgress();
    if (animate) {
      engine::Tweens::Value(bar, progress, 0.5f)->SetEase(engine::Ease::OutQuad);
    } else {
      bar->SetValueWithoutNotify(progress);
    }
  }
  if (engine::Text* count = _currentUpgradeCountText.Get()) count->SetText(std::to_string(manager->TotalUpgradeCount()));
  if (engine::Text* next = _nextRequiredUpgradeCountText.Get()) {
    const bool ranksLeft = manager->NextRankData() != nullptr;
    next->SetText(ranksLeft ? std::to_string(manager->TotalRequiredUpgradesForNextRank())
                            : LocalizationManager::GetLocalizedText("highest_rank_achieved"));
    // The counts' caption speaks of a next rank: none at the highest.
    if (engine::Text* caption = UITemplates::CaptionOf(next)) caption->gameObject()->SetActive(ranksLeft);
  }
}

void HeroUpgradeUI::DrawOptions() {
  for (int32_t i = 0; i < OPTION_COUNT; ++i) DrawOption(i);
}

// Draws one option of the current rank from scratch. Without a row or a button it changes nothing,
// and an option that the rank does not have is hidden.
void HeroUpgradeUI::DrawOption(int32_t index) {
  HeroUpgradeManager* manager = Manager();
  auto row = manager != nullptr ? manager->CurrentRankData() : nullptr;
  engine::Button* button = _upgradeOptionButtons[index].Get();
  if (row == nullptr || button == nullptr) return;
  const bool valid = row->IsUpgradeOptionValid(index);
  button->gameObject()->SetActive(valid);
  if (!valid) return;
  const int32_t count = manager->GetOptionUpgradeCount(row->rankID, index);
  const int32_t maxCount = row->GetMaxUpgradeCount(index);
  const bool maxed = count >= maxCount;
  SetHeroSprite(_upgradeOptionIcons[index].Get(), HeroUpgradeParameterExtensions::GetIconPath(row->GetParameterType(index)));
  if (engine::Text* name = _upgradeOptionNames[index].Get())
    name->SetText(LocalizationManager::GetLocalizedText(row->GetDisplayText(index)));
  if (engine::Text* value = _upgradeOptionValues[index].Get())
    value->SetText(maxed ? std::string("Max") : engine::Format("+{0}%", row->GetIncreaseRate(index)));
  engine::GameObject* box = _upgradeBottomBox[index].Get();
  if (box != nullptr)
    if (auto* rect = box->GetComponent<engine::RectTransform>()) engine::LayoutRebuilder::ForceRebuildLayoutImmediate(rect);
  auto* wallet = FindManagerQuietly<CurrencyManager>();
  // Gold and kits are judged separately: with 6000 of 5000 gold but 5 of 20 kits, the gold price
  // is white, the kit price has the shortage colour and the effect stays off. Without a wallet
  // both count as short.
  const bool goldCovered = wallet != nullptr && wallet->GetCurrency(ECurrencyType::Gold) >= row->goldCost;
  const bool kitCovered = wallet != nullptr && wallet->GetCurrency(ECurrencyType::MarineKit) >= row->marineKitCost;
  if (box != nullptr) box->SetActive(!maxed);
  const auto drawPrice = [maxed](engine::Text* text, int32_t cost, bool covered) {
    if (text == nullptr) return;
    // A finished option keeps its old price text, which is not seen because its box was hidden
    // just above.
    if (!maxed) text->SetText(FormatPrice(cost));
    text->SetColor(maxed || covered ? engine::Color::White() : PRICE_SHORT_COLOR);
  };
  drawPrice(_upgradeOptionGoldCosts[index].Get(), row->goldCost, goldCovered);
  drawPrice(_upgradeOptionKitCosts[index].Get(), row->marineKitCost, kitCovered);
  if (engine::GameObject* effect = _enhanceEffectGO[index].Get()) {
    effect->SetActive(false);
    effect->SetActive(!maxed && goldCovered && kitCovered);
  }
  if (engine::Text* counter = _upgradeOptionCounts[index].Get())
    counter->SetText(maxed ? std::string("Max") : std::to_string(count) + " / " + std::to_string(maxCount));
  // A redraw during the promotion must not unlock the buttons early. A finished option stays
  // clickable, since its tap answers with a toast.
  button->SetInteractable(!_isPromotionPlaying);
  if (engine::Image* background = _upgradeOptionBackgrounds[index].Get())
    if (const auto& sprite = maxed ? _maxUpgradeSprite : _normalSprite) background->SetSprite(sprite);
}

void HeroUpgradeUI::PlayPressEffect(engine::Button* button) {
  if (button == nullptr) return;
  engine::Transform* t = button->transform();
  engine::Tweens::Kill(t);
  // A second tap can interrupt the first at, say, 0.93; going back to full size keeps the button
  // from shrinking further with each tap.
  t->SetLocalScale({1.0f, 1.0f});
  auto press = engine::Tweens::Sequence();
  press->Append(engine::Tweens::Scale(t, 0.9f, 0.1f)->SetEase(engine::Ease::OutQuad));
  press->Append(engine::Tweens::Scale(t, 1.0f, 0.15f)->SetEase(engine::Ease::OutBounce));
  press->SetUpdate(engine::TweenTime::Unscaled);
  // Names the transform as the target so that the Kill above can find this sequence at the next
  // tap.
  press->SetTarget(t);
}

// The press effect plays for refused taps too. After it, a finished option gives a toast, an
// unaffordable one the purchase popup, and only a completed purchase reaches the sound, the
// tutorial notice and the success effects.
void HeroUpgradeUI::OnUpgradeOptionClicked(int32_t optionIndex) {
  if (optionIndex < 0 || optionIndex >= OPTION_COUNT) return;
  PlayPressEffect(_upgradeOptionButtons[optionIndex].Get());
  HeroUpgradeManager* manager = Manager();
  auto row = manager != nullptr ? manager->CurrentRankData() : nullptr;
  if (row == nullptr) return;
  if (manager->GetOptionUpgradeCount(row->rankID, optionIndex) >= row->GetMaxUpgradeCount(optionIndex)) {
    ToastManager::ShowToast(MAXED_TOAST_ID);
    return;
  }
  auto* wallet = FindManagerQuietly<CurrencyManager>();
  if (!manager->CanUpgradeOption(row->rankID, optionIndex)) {
    // Called with true for the popup that offers the missing currency. The kit is asked about only
    // when the gold suffices, so at most one popup opens.
    if (wallet != nullptr && wallet->CanAfford(ECurrencyType::Gold, row->goldCost, true))
      wallet->CanAfford(ECurrencyType::MarineKit, row->marineKitCost, true);
    return;
  }
  engine::Ref<HeroUpgradeUI> self(this);
  // The purchase publishes messages before it returns, and a listener may have closed this screen,
  // so the reference is tested before any member is touched.
  if (!manager->UpgradeOption(row->rankID, optionIndex) || !self) return;
  AudioUtils::RequestPlaySFXUnscaled("upgrade", 1.0f, 1.0f);
  // Only the first option is a tutorial target; purchases of the others send no notice.
  if (optionIndex == 0 && _upgradeOptionButtons[0])
    TutorialClickNotice::PublishInBlock(TUTORIAL_BLOCK, ETutorialTarget::FirstHeroUpgradeButton,
                                        _upgradeOptionButtons[0]->gameObject());
  if (TopCurrencyBoxComponent* bar = _topCurrencyBox.Get()) {
    bar->OnCurrencyChanged(ECurrencyType::MarineKit);
    bar->OnCurrencyChanged(ECurrencyType::Gold);
  }
  ToastManager::ShowToast(PURCHASED_TOAST_ID);
  PlaySuccessEffectsAsync(optionIndex).Forget();
}

engine::Task<> HeroUpgradeUI::PlaySuccessEffectsAsync(int32_t optionIndex) {
  engine::Ref<HeroUpgradeUI> self(this);
  ReplayHeroEffect(_heroUpgradeEffect.Get());
  // The option's own effect follows the rank effect by 100 ms. The index was checked by the click
  // handler and is used as it is.
  co_await engine::Delay(100, engine::DelayType::Unscaled);
  if (!self) co_return;
  ReplayHeroEffect(_upgradeOptionEffects[optionIndex].Get());
}

// Includes the close button, so the screen cannot be closed through it while a promotion plays.
void HeroUpgradeUI::SetButtonsInteractable(bool interactable) {
  for (auto& option : _upgradeOptionButtons)
    if (engine::Button* button = option.Get()) button->SetInteractable(interactable);
  if (engine::Button* close = _closeButton.Get()) close->SetInteractable(interactable);
}

// Fills the bar, slides the rank elements out to the left, swaps their content while they are
// away, and brings them in from the right one after another. The buttons stay locked throughout.
engine::Task<> HeroUpgradeUI::PlayPromotionAsync() {
  engine::Ref<HeroUpgradeUI> self(this);
  // Set before the first wait, so that a redraw caused by a currency or upgrade message keeps the
  // option buttons locked.
  _isPromotionPlaying = true;
  SetButtonsInteractable(false);
  std::vector<engine::Transform*> elements;
  auto add = [&elements](engine::Component* c) {
    if (c != nullptr) elements.push_back(c->transform());
  };
  add(_currentRankIcon.Get());
  add(_currentRankNameText.Get());
  add(_nextRankIcon.Get());
  add(_nextRankNameText.Get());
  add(_promotionProgressSlider.Get());
  add(_currentUpgradeCountText.Get());
  add(_nextRequiredUpgradeCountText.Get());
  // The raw pointers are good only until the first wait. Afterwards these references are used, as
  // they turn null for a destroyed element; they share their indexes with the rest positions
  // below.
  std::vector<engine::Ref<engine::Transform>> held(elements.begin(), elements.end());
  std::vector<engine::Vector2> rest;
  // Taken before anything moves, because these are the places where the elements must end.
  for (engine::Transform* t : elements) rest.push_back(t->localPosition());

  if (engine::Slider* bar = _promotionProgressSlider.Get()) {
    engine::Tweens::Kill(bar);
    auto fill = engine::Tweens::Value(bar, 1.0f, 0.8f);
    fill->SetEase(engine::Ease::OutQuad);
    co_await engine::Tweens::WaitForCompletion(fill);
  }
  if (!self) co_return;
  auto out = engine::Tweens::Sequence();
  // Join runs the slides together, so the whole exit takes 0.6 seconds however many elements
  // exist.
  for (size_t i = 0; i < held.size(); ++i)
    if (engine::Transform* t = held[i].Get())
      out->Join(engine::Tweens::LocalMove(t, {t->localPosition().x - SLIDE_DISTANCE, t->localPosition().y}, 0.6f)
                    ->SetEase(engine::Ease::InQuad));
  out->SetTarget(this);
  co_await engine::Tweens::WaitForCompletion(out);
  if (!self) co_return;
  DrawRankBlock();
  DrawProgress(true);
  // If the distance were 300, an element resting at x 100 would leave to -200, reappear at 400 and
  // slide back to 100.
  for (size_t i = 0; i < held.size(); ++i)
    if (engine::Transform* t = held[i].Get()) t->SetLocalPosition({rest[i].x + SLIDE_DISTANCE, rest[i].y});
  for (size_t i = 0; i < held.size(); ++i) {
    if (engine::Transform* t = held[i].Get()) engine::Tweens::LocalMove(t, rest[i], 0.5f)->SetEase(engine::Ease::OutQuad);
    // Staggers the arrivals: seven elements start over 6 × 80 = 480 ms. No delay follows the last
    // one.
    if (i + 1 < held.size()) co_await engine::Delay(80, engine::DelayType::Unscaled);
    if (!self) co_return;
  }
  // As long as one arrival slide, so the last element has come to rest before the final redraw.
  co_await engine::Delay(500, engine::DelayType::Unscaled);
  if (!self) co_return;
  // Cleared before RefreshAll, because DrawOption reads it to decide whether the buttons may be
  // pressed.
  _isPromotionPlaying = false;
  ++_promotionsPlayed;
  RefreshAll();
  // Still needed after the redraw: it brings back the close button, and on a skin tab RefreshAll
  // does not draw the options at all.
  SetButtonsInteractable(true);
}

// Only gold and marine kits appear in the prices here, so other currencies need no redraw, and the
// rank and the bar do not depend on the wallet.
void HeroUpgradeUI::HandleCurrencyChanged(const CurrencyChangedEventData& data) {
  if (data.CurrencyType == ECurrencyType::Gold || data.CurrencyType == ECurrencyType::MarineKit) DrawOptions();
}

void HeroUpgradeUI::HandleTutorialUIActivation(const TutorialUIActivationEvent& event) {
  if (event.UIName != "HeroUpgradeUI") return;
  _isTutorialActive = event.IsActive;
  _currentTutorialStep = event.CurrentStep;
}

engine::RectTransform* HeroUpgradeUI::GetFirstUpgradeOptionButtonTransform() const {
  engine::Button* first = _upgradeOptionButtons[0].Get();
  return first != nullptr ? first->GetComponent<engine::RectTransform>() : nullptr;
}

engine::RectTransform* HeroUpgradeUI::GetCloseButtonTransform() const {
  engine::Button* close = _closeButton.Get();
  return close != nullptr ? close->GetComponent<engine::RectTransform>() : nullptr;
}

void HeroUpgradeUI::OnCloseClicked() {
  // Sent before the screen is hidden, while the button that the notice refers to still exists.
  if (_closeButton)
    TutorialClickNotice::PublishInBlock(TUTORIAL_BLOCK, ETutorialTarget::HeroUpgradeBackButton, _closeButton->gameObject());
  if (UIManager* ui = FindManagerQuietly<UIManager>()) ui->Hide(this);
}

void HeroUpgradeUI::Closed(const UIParams& param) {
  // This screen starts the sync once, on closing, and not after each purchase.
  GuildManager::StartCombatPowerSync();
  UIBase::Closed(param);
}

}  // namespace game
