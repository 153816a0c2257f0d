/*
 * Shows the Ark patrol popup, where rewards gathered over time are claimed and a fast patrol is
 * run for a charge, after an ad unless ads are removed. ArkManager holds the state; this screen
 * reads it and asks it to pay out. RefreshUI redraws everything on opening, after a payout and
 * when the membership changes, while Update renews the running texts. Until a first stage is
 * cleared the popup is locked and both reward buttons are off.
 */
#include "game/modes/ark/ui/ArkPatrolUI.h"
#include "game/ui/core/UITemplates.h"

#include <algorithm>
#include <vector>

#include "engine/object/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/util/Format.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/meta/membership/MembershipManager.h"
#include "game/meta/membership/MembershipUIHelper.h"
#include "game/modes/ark/ArkManager.h"
#include "game/services/ads/RewardedAdTask.h"
#include "game/services/audio/AudioUtils.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/ui/core/UIManager.h"
#include "game/ui/reddot/RedDotManager.h"
#include "game/core/messages/CurrencyMessages.h"
#include "game/ui/widgets/InputDismissTooltip.h"
#include "game/ui/widgets/items/ItemDisplayComponent.h"
#include "game/ui/widgets/popups/RewardClaimPopupUI.h"
#include "pellum/services/IMessageBrokerService.h"
#include "pellum/services/Installer.h"

namespace game {

namespace {

constexpr engine::Color ENABLED_TEXT{1.0f, 1.0f, 1.0f, 1.0f};
constexpr engine::Color DISABLED_TEXT{0.5f, 0.5f, 0.5f, 1.0f};

// Missing save data reads as 0 cleared stages, which the screen treats as locked.
int32_t ClearedStage(const ArkManager& ark) { return ark.SaveData() != nullptr ? ark.SaveData()->maxClearedStage : 0; }

}  // namespace

// For 27 hours, 5 minutes and 9 seconds, totalHours gives 27:05:09, while without it the whole day
// is dropped and 03:05:09 remains. Use totalHours for spans that may pass a day.
std::string ArkPatrolUI::FormatTime(engine::TimeSpan span, bool totalHours) {
  const int32_t hours = totalHours ? static_cast<int32_t>(span.TotalHours()) : span.Hours();
  return engine::Format("{0:D2}:{1:D2}:{2:D2}", hours, span.Minutes(), span.Seconds());
}

void ArkPatrolUI::OnCreate() {
  UIBase::OnCreate();
  uiPosition = eUIPosition::Popup;
  uiOptions.isDestroyOnHide = true;
  for (const auto* ref : {&_backgroundButton, &_closeButton})
    if (engine::Button* button = ref->Get()) button->onClick.Add(this, [this] { OnClickClose(); });
  if (engine::Button* button = _claimButton.Get()) button->onClick.Add(this, [this] { OnClickClaimNormalPatrol(); });
  if (engine::Button* button = _fastPatrolButton.Get())
    button->onClick.Add(this, [this] { OnClickExecuteFastPatrol().Forget(); });
  if (engine::Button* button = _nextChargeTooltipButton.Get()) {
    button->onClick.RemoveAll(this);
    button->onClick.Add(this, [this] { ShowChargeTooltip(); });
  }
  if (engine::Button* button = _vipBannerButton.Get()) {
    button->onClick.RemoveAll(this);
    button->onClick.Add(this, [this] { OpenMembershipUI(); });
  }
  if (engine::Text* text = _maxPatrolTimeDesc.Get())
    text->SetText(LocalizationManager::GetLocalizedTextFormat("patrol_time_with_max", MAX_PATROL_HOURS));
  UpdateVipBanner();
  // The broker is optional. The flag records that a subscription was made, so OnDestroy knows
  // whether there is one to undo.
  if (auto* broker = pellum::MainInstaller::TryResolve<pellum::IMessageBrokerService>()) {
    broker->Subscribe<MembershipStatusChangedMessage>(this, &ArkPatrolUI::OnMembershipStatusChanged);
    _subscribed = true;
  }
}

void ArkPatrolUI::OnDestroy() {
  // Closed calls this method as well, so it can run twice for one screen; the flag turns the
  // second run into nothing.
  if (!_subscribed) return;
  if (auto* broker = pellum::MainInstaller::TryResolve<pellum::IMessageBrokerService>())
    broker->Unsubscribe<MembershipStatusChangedMessage>(this);
  _subscribed = false;
}

void ArkPatrolUI::Opened(const UIParams& param) {
  UIBase::Opened(param);
  RefreshUI();
}

void ArkPatrolUI::Closed(const UIParams& param) {
  UIBase::Closed(param);
  ClearRewardIcons();
  // Ends the subscription at closing, so a membership message arriving between hiding and
  // destruction does not redraw a closed screen.
  OnDestroy();
}

// Either a membership's ad removal or the Ark's own one is enough. Without a MembershipManager the
// ad is required.
bool ArkPatrolUI::HasAdRemoval() const {
  MembershipManager* membership = FindManagerQuietly<MembershipManager>();
  return membership != nullptr && (membership->HasAdRemoval() || membership->IsArkAdRemovalActive());
}

void ArkPatrolUI::UpdateVipBanner() {
  MembershipManager* membership = FindManagerQuietly<MembershipManager>();
  // Asks only for the membership's ad removal, unlike HasAdRemoval: a player with just the Ark one
  // still sees the banner.
  if (engine::GameObject* banner = _vipBanner.Get()) banner->SetActive(membership == nullptr || !membership->HasAdRemoval());
}

void ArkPatrolUI::OnMembershipStatusChanged(const MembershipStatusChangedMessage&) {
  // The banner is not part of RefreshUI, so it is renewed here on its own; the refresh then
  // updates the fast patrol label.
  UpdateVipBanner();
  RefreshUI();
}

// With no cleared stage it shows the lock and the hint, disables the buttons and stops there;
// otherwise it redraws the times, rewards, charges and buttons from ArkManager.
void ArkPatrolUI::RefreshUI() {
  ArkManager* ark = FindManagerQuietly<ArkManager>();
  if (ark == nullptr) return;
  const int32_t cleared = ClearedStage(*ark);
  if (engine::GameObject* lock = _lockPanel.Get()) lock->SetActive(cleared < 1);
  // The stage's caption names it the highest cleared; with none cleared the line says what to do, alone.
  if (engine::Text* caption = UITemplates::CaptionOf(_clearStageText.Get())) caption->gameObject()->SetActive(cleared >= 1);
  if (cleared < 1) {
    if (engine::Text* text = _clearStageText.Get()) text->SetText(LocalizationManager::GetLocalizedText("ARK_PATROL_NEED_CLEAR"));
    // Still needed on the locked path, since this call is what switches both reward buttons off.
    UpdateButtonStates();
    return;
  }
  if (engine::Text* text = _clearStageText.Get())
    text->SetText(LocalizationManager::GetLocalizedTextFormat("stage_name_format", cleared));
  UpdateTimeText();
  UpdateRewards();
  UpdateChargesText();
  UpdateButtonStates();
}

// Renews only the texts that run with time, and the tooltip's countdown while it is open. Reward
// icons and button states wait for the next RefreshUI, so the icons are not destroyed and rebuilt
// at each update.
void ArkPatrolUI::Update() {
  ArkManager* ark = FindManagerQuietly<ArkManager>();
  if (ark == nullptr) return;
  UpdateTimeText();
  UpdateChargesText();
  if (InputDismissTooltip* tooltip = _chargeTooltip.Get(); tooltip != nullptr && tooltip->gameObject()->activeSelf())
    tooltip->UpdateMessage(ChargeTooltipMessage(),
                           _nextChargeTooltipButton.Get() != nullptr ? _nextChargeTooltipButton.Get()->transform() : nullptr);
}

void ArkPatrolUI::UpdateTimeText() {
  ArkManager* ark = FindManagerQuietly<ArkManager>();
  if (engine::Text* text = _accumulatedTimeText.Get(); text != nullptr && ark != nullptr)
    text->SetText(FormatTime(ark->GetPatrolAccumulatedTime(), true));
}

void ArkPatrolUI::UpdateChargesText() {
  ArkManager* ark = FindManagerQuietly<ArkManager>();
  if (engine::Text* text = _fastPatrolChargesText.Get(); text != nullptr && ark != nullptr)
    text->SetText(LocalizationManager::GetLocalizedTextFormat(
        "stamina_remaining_count", std::to_string(ark->GetRemainingFastPatrolCharges()) + "/" +
                                       std::to_string(MAX_FAST_PATROL_CHARGES)));
}

void ArkPatrolUI::ClearRewardIcons() {
  // Destroyed at once, so the old icons are gone from the parent before UpdateRewards adds new
  // ones.
  for (const auto& ref : _normalRewardItems)
    if (ItemDisplayComponent* item = ref.Get()) engine::Object::DestroyImmediate(item->gameObject());
  _normalRewardItems.clear();
}

// Rebuilds the waiting icons from scratch and fills the two hourly rate texts. The icons are
// cleared before the manager is checked, so none stay behind when it is missing.
void ArkPatrolUI::UpdateRewards() {
  ArkManager* ark = FindManagerQuietly<ArkManager>();
  ClearRewardIcons();
  if (ark == nullptr) return;
  const ArkCurrencyMap waiting = ark->CalculatePatrolRewards();
  // An entry with amount 0 does not count, so a map holding only zeros still shows the "no reward"
  // panel and overlay.
  const bool any = std::any_of(waiting.begin(), waiting.end(), [](const auto& e) { return e.second > 0; });
  if (engine::GameObject* panel = _noRewardPanel.Get()) panel->SetActive(!any);
  if (engine::GameObject* overlay = _noRewardOverlay.Get()) overlay->SetActive(!any);
  const RewardMap hourly = ark->CalculateHourlyPatrolRewards();
  // Walks the hourly map in step with the two texts: first entry to the first text, second to the
  // second. Further entries are not shown, and a text without an entry is hidden.
  auto entry = hourly.begin();
  for (const auto* ref : {&_hourlyRewardType1Text, &_hourlyRewardType2Text}) {
    engine::Text* text = ref->Get();
    if (text == nullptr) {
      // A text missing from the layout still uses up its entry, so the other text keeps its own
      // rate.
      if (entry != hourly.end()) ++entry;
      continue;
    }
    text->gameObject()->SetActive(entry != hourly.end());
    if (entry != hourly.end()) {
      text->SetText(engine::Format("{0}/h", entry->second));
      ++entry;
    }
  }
  // Must follow the loop above, because it places the texts by which of them are active.
  PlaceHourlyRates();
  if (!any || _normalRewardsParent.Get() == nullptr || !_itemDisplayPrefab) return;
  for (const auto& [type, amount] : waiting) {
    if (amount < 1) continue;
    engine::GameObject* object = engine::Object::Instantiate(*_itemDisplayPrefab, _normalRewardsParent.Get());
    auto* item = object != nullptr ? object->GetComponent<ItemDisplayComponent>() : nullptr;
    if (item == nullptr) continue;
    // Set up before it is recorded; the list exists so that ClearRewardIcons can find the icons
    // again.
    item->SetupItem(type, amount);
    _normalRewardItems.emplace_back(item);
  }
}

void ArkPatrolUI::PlaceHourlyRates() {
  // One rate stands in the middle; two share the row, each in its half.
  std::vector<engine::RectTransform*> shown;
  for (const auto* ref : {&_hourlyRewardType1Text, &_hourlyRewardType2Text})
    if (engine::Text* text = ref->Get(); text != nullptr && text->gameObject()->activeSelf())
      if (auto* rect = text->GetComponent<engine::RectTransform>()) shown.push_back(rect);
  for (size_t i = 0; i < shown.size(); ++i) {
    // One visible rate gets x 0. Two get minus and plus HOURLY_RATE_OFFSET in order, and the
    // height set in the layout is kept.
    const float x = shown.size() == 1 ? 0.0f : (i == 0 ? -HOURLY_RATE_OFFSET : HOURLY_RATE_OFFSET);
    shown[i]->SetAnchoredPosition({x, shown[i]->anchoredPosition().y});
  }
}

void ArkPatrolUI::UpdateButtonStates() {
  ArkManager* ark = FindManagerQuietly<ArkManager>();
  if (ark == nullptr) return;
  const int32_t cleared = ClearedStage(*ark);
  // A claim needs one full hour: 59 minutes leave the button off, 60 minutes turn it on.
  const bool canClaim = cleared >= 1 && ark->GetPatrolAccumulatedTime().TotalHours() >= 1.0;
  if (engine::Button* button = _claimButton.Get()) button->SetInteractable(canClaim);
  if (engine::Text* text = _claimButtonText.Get()) text->SetColor(canClaim ? ENABLED_TEXT : DISABLED_TEXT);
  const bool canFast = cleared >= 1 && ark->GetRemainingFastPatrolCharges() >= 1;
  if (engine::Button* button = _fastPatrolButton.Get()) button->SetInteractable(canFast);
  if (engine::Text* text = _fastPatrolButtonText.Get()) {
    // The label must follow the same test that OnClickExecuteFastPatrol uses to decide on the ad,
    // or the button would promise the wrong thing.
    text->SetText(LocalizationManager::GetLocalizedText(HasAdRemoval() ? "ARK_PATROL_EXECUTE" : "ARK_PATROL_WATCH_AD"));
    text->SetColor(canFast ? ENABLED_TEXT : DISABLED_TEXT);
  }
}

void ArkPatrolUI::OnClickClose() {
  if (UIManager* ui = FindManagerQuietly<UIManager>()) ui->Hide(this);
}

void ArkPatrolUI::OnClickClaimNormalPatrol() {
  ArkManager* ark = FindManagerQuietly<ArkManager>();
  if (ark == nullptr) return;
  // The claim happens here, and the popup only reports it, so a missing UI manager costs the
  // display and not the rewards.
  auto [rewards, exchanged] = ark->ClaimPatrolRewards();
  // Nothing was paid out, so there is nothing to show or redraw.
  if (rewards.empty()) return;
  if (UIManager* ui = FindManagerQuietly<UIManager>()) {
    if (auto* popup = ui->Show<RewardClaimPopupUI>())
      popup->ShowAlreadyClaimedRewards(RewardMap(rewards), LocalizationManager::GetLocalizedText("ARK_PATROL_NORMAL_TITLE"),
                                       exchanged ? LocalizationManager::GetLocalizedText("ark_reward_exchanged") : "");
  }
  RefreshUI();
  // The claim has just emptied the patrol, so the red dot is evaluated again.
  if (RedDotManager* dots = FindManagerQuietly<RedDotManager>()) dots->CheckArkPatrolRewardAvailability();
}

// Runs as a guarded sequence: check, mark as running, show the ad if one is needed, execute, show
// the rewards, refresh. The conditions behind the button are tested again here, because its state
// dates from the last refresh.
engine::Task<> ArkPatrolUI::OnClickExecuteFastPatrol() {
  engine::Ref<ArkPatrolUI> self(this);
  ArkManager* ark = FindManagerQuietly<ArkManager>();
  if (_isExecutingFastPatrol || ark == nullptr || ark->SaveData() == nullptr || ClearedStage(*ark) < 1 ||
      ark->GetRemainingFastPatrolCharges() < 1)
    co_return;
  // Blocks a second press while the ad or the execution is still under way, which could otherwise
  // start two patrols.
  _isExecutingFastPatrol = true;
  struct Unmark {
    engine::Ref<ArkPatrolUI> screen;
    // The destructor clears the mark on whichever way the coroutine ends, an exception included.
    // It goes through the Ref because the screen may be gone by then.
    ~Unmark() {
      if (ArkPatrolUI* ui = screen.Get()) ui->_isExecutingFastPatrol = false;
    }
  } unmark{self};
  // Read once before the ad and passed on to ExecuteFastPatrol, so both steps agree even if the
  // membership changes in between.
  const bool needsAd = !HasAdRemoval();
  if (needsAd) {
    engine::Task<bool> ad = ShowRewardedAdAsync(FAST_PATROL_PLACEMENT, RewardedAdErrorLog("[ArkPatrolUI]"));
    const bool watched = co_await ad;
    // An unfinished ad, or a screen closed during it, ends the run before ExecuteFastPatrol is
    // called.
    if (!watched || !self) co_return;
  }
  if ((ark = FindManagerQuietly<ArkManager>()) == nullptr) co_return;
  engine::Task<std::tuple<bool, ArkCurrencyMap, bool>> run = ark->ExecuteFastPatrol(needsAd);
  auto [success, rewards, exchanged] = co_await run;
  if (!success || !self) co_return;
  // A successful run without rewards shows no popup but still refreshes the screen below.
  if (!rewards.empty()) {
    if (UIManager* ui = FindManagerQuietly<UIManager>()) {
      if (auto* popup = ui->Show<RewardClaimPopupUI>())
        popup->ShowAlreadyClaimedRewards(RewardMap(rewards), LocalizationManager::GetLocalizedText("ARK_PATROL_FAST_TITLE"),
                                         exchanged ? LocalizationManager::GetLocalizedText("ark_reward_exchanged") : "");
    }
  }
  RefreshUI();
}

// Full charges have no countdown, so they get a text of their own. Otherwise the wait goes on a
// second line, such as 01:30:00 for an hour and a half; without a manager it reads 00:00:00.
std::string ArkPatrolUI::ChargeTooltipMessage() {
  ArkManager* ark = FindManagerQuietly<ArkManager>();
  const int32_t charges = ark != nullptr ? ark->GetRemainingFastPatrolCharges() : 0;
  if (charges >= MAX_FAST_PATROL_CHARGES) return LocalizationManager::GetLocalizedText("ARK_PATROL_CHARGE_FULL");
  const engine::TimeSpan next = ark != nullptr ? ark->GetTimeUntilNextCharge() : engine::TimeSpan();
  return LocalizationManager::GetLocalizedText("ARK_PATROL_NEXT_CHARGE") + ":\n" + FormatTime(next, false);
}

void ArkPatrolUI::ShowChargeTooltip() {
  InputDismissTooltip* tooltip = _chargeTooltip.Get();
  if (tooltip == nullptr) return;
  // A second press on the button closes the open tooltip.
  if (tooltip->gameObject()->activeSelf()) {
    tooltip->Hide();
    return;
  }
  tooltip->Show(ChargeTooltipMessage(),
                _nextChargeTooltipButton.Get() != nullptr ? _nextChargeTooltipButton.Get()->transform() : nullptr);
}

void ArkPatrolUI::OpenMembershipUI() {
  AudioUtils::PlayButtonClick();
  MembershipUIHelper::OpenMembership();
}

}  // namespace game
