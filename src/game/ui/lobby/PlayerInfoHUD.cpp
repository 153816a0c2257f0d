/*
 * Draws the player's level, experience, gold, gem-slot currency, stamina, nickname and profile
 * pictures, and opens the popups behind its buttons. Start subscribes to the broker and the
 * stamina manager and fills every part once; after that, events drive the refreshes. Handlers use
 * an event mainly as a cue: the numbers are read again from PlayerDataManager and CurrencyManager,
 * so the display doesn't drift by adding up changes. Managers are looked up at each use, and a
 * missing one leaves its part of the display as it was. OnDestroy takes back the subscriptions
 * made in Start.
 */
#include "game/social/profile/ProfilePopupUI.h"
#include "game/ui/lobby/settings/SettingsUI.h"
#include "game/ui/lobby/PlayerInfoHUD.h"

#include "engine/object/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/util/Format.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/core/messages/CurrencyMessages.h"
#include "game/core/messages/ProgressMessages.h"
#include "game/core/resources/ResourceManager.h"
#include "game/core/text/TextUtility.h"
#include "game/core/resources/ResourceUtility.h"
#include "game/meta/currency/CurrencyManager.h"
#include "game/meta/membership/MembershipManager.h"
#include "game/progress/unlocks/ContentUnlockManager.h"
#include "game/social/profile/ProfileImages.h"
#include "game/meta/shops/GemShopPopup.h"
#include "game/meta/stamina/StaminaManager.h"
#include "game/meta/stamina/StaminaPurchasePopupUI.h"
#include "game/save/PlayerDataManager.h"
#include "game/ui/reddot/RedDotComponent.h"
#include "game/ui/core/UIManager.h"
#include "game/ui/core/UITemplates.h"
#include "pellum/services/IMessageBrokerService.h"
#include "pellum/services/Installer.h"

namespace game {

// Amounts below 10,000 stay exact; larger ones keep one decimal. So 9999 gives "9999", 12,345
// gives "12.3K" and 1,500,000 gives "1.5M". The million test has to come first, since such amounts
// also pass the 10,000 test.
std::string PlayerInfoHUD::FormatCurrency(int32_t amount) {
  if (amount >= 1'000'000) return engine::Format("{0:F1}M", static_cast<float>(amount) / 1'000'000.0f);
  if (amount >= 10'000) return engine::Format("{0:F1}K", static_cast<float>(amount) / 1'000.0f);
  return std::to_string(amount);
}

// Minutes are not carried over into hours: 65 gives "01:05" and 3725 gives "62:05".
std::string PlayerInfoHUD::FormatTime(int32_t seconds) { return engine::Format("{0:D2}:{1:D2}", seconds / 60, seconds % 60); }

void PlayerInfoHUD::Start() {
  _messageBroker = pellum::MainInstaller::TryResolve<pellum::IMessageBrokerService>();
  if (_messageBroker != nullptr) {
    _messageBroker->Subscribe<PlayerLevelChangedData>(this, &PlayerInfoHUD::HandlePlayerLevelChanged);
    _messageBroker->Subscribe<PlayerExpChangedData>(this, &PlayerInfoHUD::HandlePlayerExpChanged);
    _messageBroker->Subscribe<CurrencyChangedEventData>(this, &PlayerInfoHUD::HandleCurrencyChanged);
    _messageBroker->Subscribe<ProfileChangedEventData>(this, &PlayerInfoHUD::HandleProfileChanged);
  }
  InitializeDisplay();
  LoadProfileIcon();
  LoadProfileFrame();
  UpdateNickname();
  BindButtons();
  if (StaminaManager* stamina = FindManagerQuietly<StaminaManager>()) {
    // The object itself is the key of both handlers, which is what lets OnDestroy remove them with
    // RemoveAll.
    stamina->OnStaminaRecoveryCountdownChanged.Add(this, [this](int32_t seconds) { SetStaminaCountdown(seconds); });
    stamina->OnStaminaRecovered.Add(this, [this] { SetStaminaCountdown(0); });
    // The events only report later changes, so the time already running is fetched once here.
    SetStaminaCountdown(stamina->GetTimeToNextStaminaRecovery());
  }
  SetUpRedDots();
}

void PlayerInfoHUD::OnDestroy() {
  // The broker may be gone already at shutdown: only the one still bound is told.
  if (_messageBroker != nullptr && pellum::MainInstaller::TryResolve<pellum::IMessageBrokerService>() == _messageBroker) {
    _messageBroker->Unsubscribe<PlayerLevelChangedData>(this);
    _messageBroker->Unsubscribe<PlayerExpChangedData>(this);
    _messageBroker->Unsubscribe<CurrencyChangedEventData>(this);
    _messageBroker->Unsubscribe<ProfileChangedEventData>(this);
  }
  _messageBroker = nullptr;
  // Both handlers capture this object, so they must be gone before it is. The manager is looked up
  // again rather than kept from Start, as it may no longer be there.
  if (StaminaManager* stamina = FindManagerQuietly<StaminaManager>()) {
    stamina->OnStaminaRecoveryCountdownChanged.RemoveAll(this);
    stamina->OnStaminaRecovered.RemoveAll(this);
  }
}

// The full refresh used by Start and by the level, experience and currency handlers. Without
// player data the previous texts stay.
void PlayerInfoHUD::InitializeDisplay() {
  PlayerDataManager* player = FindManagerQuietly<PlayerDataManager>();
  if (player == nullptr) return;
  UpdatePlayerInfo(player->CurrentLevel(), player->CurrentExp(), player->RequiredExpForNextLevel(), player->Gold(),
                   player->Gem(), player->Stamina(), player->MaxStamina());
}

// The gem amount is accepted but unnamed and unused: the gem slot may be showing another currency,
// so RefreshGemSlot reads its own amount.
void PlayerInfoHUD::UpdatePlayerInfo(int32_t level, int32_t currentExp, int32_t requiredExp, int32_t gold, int32_t,
                                     int32_t stamina, int32_t maxStamina) {
  if (engine::Text* text = _levelText.Get()) text->SetText(std::to_string(level));
  // The last level has no next one: "MAX" stands over the bar.
  const bool lastLevel = requiredExp == PlayerDataManager::NO_NEXT_LEVEL_EXP;
  // A requirement below 1 empties the bar and avoids a division by zero. Otherwise 50 of 200 fills
  // it to 0.25; the cast to float keeps the integer division from giving 0.
  if (engine::Image* bar = _expBar.Get())
    bar->SetFillAmount(requiredExp < 1 ? 0.0f : static_cast<float>(currentExp) / static_cast<float>(requiredExp));
  if (engine::Text* text = _expMaxText.Get()) {
    text->SetText(LocalizationManager::GetLocalizedText("max_level"));
    text->gameObject()->SetActive(lastLevel);
  }
  if (engine::Text* text = _goldText.Get()) text->SetText(FormatCurrency(gold));
  // Only the current stamina is shortened; the maximum is written in full, as in "12.0K/100".
  if (engine::Text* text = _staminaText.Get()) text->SetText(FormatCurrency(stamina) + "/" + std::to_string(maxStamina));
  RefreshGemSlot();
}

// Chooses what the gem slot shows. Any type other than Gem or MarineKit is ignored and the slot
// keeps its present currency.
void PlayerInfoHUD::SetGemSlotCurrency(ECurrencyType currencyType) {
  if (currencyType != ECurrencyType::Gem && currencyType != ECurrencyType::MarineKit) return;
  _currentGemSlotCurrency = currencyType;
  RefreshGemSlot();
}

void PlayerInfoHUD::RefreshGemSlot() {
  CurrencyManager* currencies = FindManagerQuietly<CurrencyManager>();
  if (currencies == nullptr) return;
  // The amount is written before the icon is looked for, so a missing icon, catalogue entry or
  // sprite doesn't hold back the number.
  if (engine::Text* text = _gemText.Get()) text->SetText(FormatCurrency(currencies->GetCurrency(_currentGemSlotCurrency)));
  engine::Image* icon = _gemIcon.Get();
  if (icon == nullptr) return;
  std::shared_ptr<const CurrencyDataSO> data = currencies->GetCurrencyData(_currentGemSlotCurrency);
  if (data == nullptr || data->iconPath.empty()) return;
  if (auto sprite = ResourceUtility::LoadSprite(data->iconPath)) {
    icon->SetSprite(std::move(sprite));
    ResourceUtility::ApplyCurrencyIconScale(icon, data.get());
  }
}

// Zero or less clears the time and hides its caption; the recovered event passes 0 for this
// purpose.
void PlayerInfoHUD::SetStaminaCountdown(int32_t seconds) {
  engine::Text* text = _staminaTimerText.Get();
  if (text == nullptr) return;
  text->SetText(seconds < 1 ? std::string() : FormatTime(seconds));
  if (engine::Text* caption = UITemplates::CaptionOf(text)) caption->gameObject()->SetActive(seconds >= 1);
}

void PlayerInfoHUD::UpdateNickname() {
  engine::Text* text = _nicknameText.Get();
  PlayerDataManager* player = FindManagerQuietly<PlayerDataManager>();
  if (text == nullptr || player == nullptr) return;
  text->SetText(player->NickName().empty() ? std::string(DEFAULT_NICKNAME) : player->NickName());
  if (const MembershipManager* membership = FindManagerQuietly<MembershipManager>())
    TextUtility::ApplyNicknameColor(text, membership->GetAppliedPassType());
}

namespace {

// The bar says nothing when a service or catalogue is missing.
const ProfileImages::LogTexts& PlayerInfoProfileLogTexts() {
  // Static, so the returned reference stays valid for image loads that are still running after
  // their caller has returned.
  static const ProfileImages::LogTexts quiet;
  return quiet;
}

// The profile loaders use the player data manager without a null check of their own, so this test
// must come before them.
bool ProfileServicesPresent() {
  return FindManagerQuietly<PlayerDataManager>() != nullptr && FindManagerQuietly<ContentUnlockManager>() != nullptr &&
         FindManagerQuietly<ResourceManager>() != nullptr;
}

}  // namespace

void PlayerInfoHUD::LoadProfileIcon() {
  if (!_profileIconImage || !ProfileServicesPresent()) return;
  // The load is started and not awaited, so the rest of the bar doesn't wait for the picture.
  ProfileImages::ShowIconAsync(_profileIconImage, FindManagerQuietly<PlayerDataManager>()->EquippedIconIndex(),
                               PlayerInfoProfileLogTexts())
      .Forget();
}

void PlayerInfoHUD::LoadProfileFrame() {
  if (!_profileFrameImage || !ProfileServicesPresent()) return;
  ProfileImages::ShowFrameAsync(_profileFrameImage, FindManagerQuietly<PlayerDataManager>()->EquippedFrameIndex(),
                                PlayerInfoProfileLogTexts())
      .Forget();
}

// Each click looks up the UI manager afresh, so the buttons can be bound before it exists; a click
// without one does nothing.
void PlayerInfoHUD::BindButtons() {
  if (engine::Button* button = _gemPlusButton.Get()) {
    button->onClick.Add(this, [] {
      if (UIManager* ui = FindManagerQuietly<UIManager>()) ui->Show<GemShopPopup>();
    });
  }
  if (engine::Button* button = _profileButton.Get()) {
    button->onClick.Add(this, [] {
      if (UIManager* ui = FindManagerQuietly<UIManager>()) ui->Show<ProfilePopupUI>();
    });
  }
  if (engine::Button* button = _settingsButton.Get()) {
    button->onClick.Add(this, [] {
      if (UIManager* ui = FindManagerQuietly<UIManager>()) ui->Show<SettingsUI>();
    });
  }
  if (engine::Button* button = _staminaPurchaseButton.Get()) {
    button->onClick.Add(this, [] {
      UIManager* ui = FindManagerQuietly<UIManager>();
      if (ui == nullptr) return;
      // The popup is switched to its purchase view only if Show returned one.
      if (auto* popup = ui->Show<StaminaPurchasePopupUI>()) popup->ShowForPurchase();
    });
  }
}

void PlayerInfoHUD::SetUpRedDots() {
  _settingsButtonRedDot = SetUpRedDot(_settingsButton.Get(), SETTINGS_RED_DOT_NODE);
  _profileButtonRedDot = SetUpRedDot(_profileButton.Get(), PROFILE_RED_DOT_NODE);
}

// A button that isn't set gives a null red dot instead of an error.
RedDotComponent* PlayerInfoHUD::SetUpRedDot(engine::Button* button, const char* nodeID) {
  return button != nullptr ? RedDotComponent::BindFirstOrNew(button->gameObject(), nodeID) : nullptr;
}

// The event's levels are not used; the new level comes from the player data. The pulse runs on its
// own and doesn't delay the refresh.
void PlayerInfoHUD::HandlePlayerLevelChanged(const PlayerLevelChangedData&) {
  PlayLevelUpAnimationAsync().Forget();
  InitializeDisplay();
}

void PlayerInfoHUD::HandlePlayerExpChanged(const PlayerExpChangedData&) { InitializeDisplay(); }

void PlayerInfoHUD::HandleCurrencyChanged(const CurrencyChangedEventData& data) {
  switch (data.CurrencyType) {
    case ECurrencyType::Gold:
      PlayCurrencyAnimationAsync(true, data.ChangeAmount).Forget();
      InitializeDisplay();
      break;
    case ECurrencyType::Gem:
    case ECurrencyType::MarineKit:
      // The text pulses only when the changed currency is the one in the slot. With MarineKit
      // shown, a Gem change refreshes the display without a pulse.
      if (data.CurrencyType == _currentGemSlotCurrency) PlayCurrencyAnimationAsync(false, data.ChangeAmount).Forget();
      InitializeDisplay();
      break;
    case ECurrencyType::Stamina:
      InitializeDisplay();
      break;
    default:
      break;
  }
}

// The flags are tested separately because one event can report several changes, and only the
// changed parts are reloaded.
void PlayerInfoHUD::HandleProfileChanged(const ProfileChangedEventData& data) {
  if (data.IconChanged) LoadProfileIcon();
  if (data.FrameChanged) LoadProfileFrame();
  if (data.NicknameChanged) UpdateNickname();
}

engine::Task<> PlayerInfoHUD::PlayLevelUpAnimationAsync() {
  engine::Text* text = _levelText.Get();
  if (text == nullptr) co_return;
  co_await PulseAsync(text->transform(), 1.2f, 0.2f, 0.3f, true);
}

engine::Task<> PlayerInfoHUD::PlayCurrencyAnimationAsync(bool isGold, int32_t changeAmount) {
  engine::Text* text = isGold ? _goldText.Get() : _gemText.Get();
  // A change of zero gives no pulse, though the handler still refreshes the numbers.
  if (text == nullptr || changeAmount == 0) co_return;
  co_await PulseAsync(text->transform(), 1.1f, 0.1f, 0.2f, false);
}

// Grows the target to the given scale, then returns it to 1.0, one after the other. The level text
// takes 0.2 s up to 1.2 and 0.3 s back, 0.5 s in all. The task ends when the whole sequence has
// finished.
engine::Task<> PlayerInfoHUD::PulseAsync(engine::Transform* target, float scale, float upSeconds, float downSeconds,
                                         bool bounce) {
  engine::SequencePtr sequence = engine::Tweens::Sequence();
  engine::TweenPtr back = engine::Tweens::Scale(target, 1.0f, downSeconds);
  // The bounce applies to the way back only; the growth keeps the default easing.
  if (bounce) back->SetEase(engine::Ease::OutBounce);
  sequence->Append(engine::Tweens::Scale(target, scale, upSeconds)).Append(back);
  co_await engine::Tweens::WaitForCompletion(sequence);
}

}  // namespace game
