/*
 * Drives the donation buttons, reward preview and countdown from the guild manager's cached
 * donation count and maximum. Render is the one place that maps this state to the widgets, and
 * activation, donation change messages and a finished donation all lead to it. A click runs
 * DonateFlowAsync, which checks the cached state, sends the request, shows the gains and renders
 * again. The countdown belongs to the same cycle: Render starts or stops it, and when it runs out
 * it requests the state that leads to the next Render.
 */
#include "game/social/guild/ui/hall/GuildContributionPanel.h"

#include <algorithm>
#include <limits>
#include <map>

#include "engine/object/Object.h"
#include "engine/tasks/Awaitables.h"
#include "engine/util/Format.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/core/messages/GuildMessages.h"
#include "game/core/util/RLog.h"
#include "game/data/guild/GuildTableRecords.h"
#include "game/meta/currency/CurrencyManager.h"
#include "game/meta/membership/MembershipManager.h"
#include "game/server/time/ServerTimeManager.h"
#include "game/services/ads/RewardedAdTask.h"
#include "game/social/guild/core/GuildManager.h"
#include "game/social/guild/core/GuildTextRules.h"
#include "game/social/guild/core/tables/GuildCatalogModules.h"
#include "game/social/guild/ui/GuildUtils.h"
#include "game/ui/core/UIManager.h"
#include "game/ui/widgets/items/ItemDisplayComponent.h"
#include "game/ui/widgets/popups/RewardClaimPopupUI.h"
#include "pellum/services/IMessageBrokerService.h"
#include "pellum/services/Installer.h"

namespace game {

namespace {

// Gives null when the manager or its contribution module is missing. The table itself may still be
// empty, so callers test for both.
const std::vector<GuildContributionModule::RowPtr>* ContributionRows() {
  GuildManager* guild = FindManagerQuietly<GuildManager>();
  GuildContributionModule* module = guild != nullptr ? guild->Contribution() : nullptr;
  return module != nullptr ? &module->All() : nullptr;
}

engine::GameObject* ObjectOf(engine::Button* button) { return button != nullptr ? button->gameObject() : nullptr; }

}  // namespace

void GuildContributionPanel::Activate() {
  // The popup calls this both when it opens and when it is shown again while open, so a repeated
  // call must not subscribe a second time.
  if (_isActive) return;
  _isActive = true;
  if (auto* broker = pellum::MainInstaller::TryResolve<pellum::IMessageBrokerService>())
    broker->Subscribe<GuildDailyDonationChangedMessage>(this, &GuildContributionPanel::OnDailyDonationChanged);
  GuildUtils::BindButton(_freeButton.Get(), [this] { OnDonateClicked(EGuildDonateType::FREE); });
  GuildUtils::BindButton(_adButton.Get(), [this] { OnDonateClicked(EGuildDonateType::AD); });
  GuildUtils::BindButton(_gemButton.Get(), [this] { OnDonateClicked(EGuildDonateType::GEM); });
  Render();
}

// Reached from the popup's closing and from OnDisable, whichever comes first; the second call
// returns at the flag.
void GuildContributionPanel::Deactivate() {
  if (!_isActive) return;
  _isActive = false;
  if (auto* broker = pellum::MainInstaller::TryResolve<pellum::IMessageBrokerService>())
    broker->Unsubscribe<GuildDailyDonationChangedMessage>(this);
  StopCountdown();
  ClearDisplays();
}

void GuildContributionPanel::OnDailyDonationChanged(const GuildDailyDonationChangedMessage&) {
  if (_isActive) Render();
}

// The references may outlive their objects, so each one is tested before it is destroyed. Render
// calls this first, which keeps previews from piling up over repeated draws.
void GuildContributionPanel::ClearDisplays() {
  for (auto& display : _spawnedDisplays)
    if (engine::GameObject* go = display.Get()) engine::Object::Destroy(go);
  _spawnedDisplays.clear();
}

void GuildContributionPanel::Render() {
  ClearDisplays();
  GuildManager* guild = FindManagerQuietly<GuildManager>();
  const auto* rows = ContributionRows();
  // Without a manager or any table rows there is nothing to offer, so every button is hidden and a
  // running countdown ends. The clamp below also relies on the table not being empty here.
  if (guild == nullptr || rows == nullptr || rows->empty()) {
    for (engine::Button* button : {_freeButton.Get(), _adButton.Get(), _gemButton.Get()}) GuildUtils::SetShown(ObjectOf(button), false);
    GuildUtils::SetShown(_allRewardsClaimedObject.Get(), false);
    StopCountdown();
    return;
  }
  const int32_t n = guild->CachedDailyDonationCount();
  const int32_t max = guild->CachedDailyDonationMax();
  GuildUtils::SetShown(_allRewardsClaimedObject.Get(), n >= max);
  // The count is the index of the next donation's row, held inside the table. With 3 rows, a count
  // of 1 picks row 1 and a count of 5 picks row 2, the last.
  const auto& row = (*rows)[static_cast<size_t>(std::clamp(n, 0, static_cast<int32_t>(rows->size()) - 1))];
  if (n < max) {
    if (row && _itemDisplayTemplate && _slotContent.Get() != nullptr) {
      // A row carries up to two rewards, and an amount below 1 marks an unused one: amounts of 50
      // and 0 spawn a single display.
      for (const auto& [type, amount] : {std::pair{row->rewardType, row->rewardAmount}, std::pair{row->rewardType2, row->rewardAmount2}}) {
        if (amount < 1) continue;
        engine::GameObject* go = engine::Object::Instantiate(*_itemDisplayTemplate, _slotContent->transform());
        if (go == nullptr) continue;
        if (auto* display = go->GetComponent<ItemDisplayComponent>()) display->SetupItem(type, amount);
        // Recorded even if the object has no ItemDisplayComponent, so that ClearDisplays still
        // destroys it.
        _spawnedDisplays.emplace_back(go);
      }
    }
    // Some donations made and some left: with a maximum of 5 and a count of 2, FREE gives way to
    // AD and GEM.
    if (n > 0) {
      GuildUtils::SetShown(ObjectOf(_freeButton.Get()), false);
      GuildUtils::SetShown(ObjectOf(_adButton.Get()), true);
      GuildUtils::SetShown(ObjectOf(_gemButton.Get()), true);
      GuildUtils::SetText(_gemCostText.Get(), std::to_string(GuildManager::ResolveDonationGemCost(EGuildDonateType::GEM)));
      SetAdLocked(!guild->CanDonateWithAd());
      // The ad label and the countdown share one text, so the countdown may run only while the ad
      // button is locked.
      if (guild->CanDonateWithAd()) {
        StopCountdown();
      } else {
        StartCountdown();
      }
      return;
    }
  } else if (n > 0) {
    // At the maximum the ad button stays visible but locked, to go with the countdown to the
    // reset.
    GuildUtils::SetShown(ObjectOf(_freeButton.Get()), false);
    GuildUtils::SetShown(ObjectOf(_adButton.Get()), true);
    GuildUtils::SetShown(ObjectOf(_gemButton.Get()), false);
    SetAdLocked(true);
    StartCountdown();
    return;
  }
  // Only a count of zero or less gets here, since both branches above return for a positive one.
  GuildUtils::SetShown(ObjectOf(_freeButton.Get()), true);
  GuildUtils::SetShown(ObjectOf(_adButton.Get()), false);
  GuildUtils::SetShown(ObjectOf(_gemButton.Get()), false);
  SetAdLocked(false);
  StopCountdown();
}

void GuildContributionPanel::SetAdLocked(bool locked) {
  GuildUtils::SetShown(_adDimObject.Get(), locked);
  GuildUtils::SetInteractable(_adButton.Get(), !locked);
  // While locked, the text belongs to the countdown, so the label is written only on unlocking.
  if (locked) return;
  MembershipManager* membership = FindManagerQuietly<MembershipManager>();
  const std::string icon = membership != nullptr && membership->HasAdRemoval() ? AdSpriteRemoved : AdSpriteActive;
  const std::string label = GuildUtils::Loc(AdLabelKey);
  GuildUtils::SetText(_adCountdownText.Get(), label.empty() ? icon : icon + " " + label);
}

void GuildContributionPanel::OnDonateClicked(EGuildDonateType donateType) {
  engine::Ref<GuildContributionPanel> self(this);
  GuildUtils::RunGuardedAsync(this, [self, donateType]() -> engine::Task<> {
    // Resolved when the work starts, so a panel destroyed in the meantime completes without
    // donating.
    GuildContributionPanel* panel = self.Get();
    return panel != nullptr ? panel->DonateFlowAsync(donateType) : engine::CompletedTask();
  });
}

engine::Task<> GuildContributionPanel::DonateFlowAsync(EGuildDonateType donateType) {
  // The panel can be destroyed while the flow waits for the ad or the server, so a reference is
  // kept to test before drawing again.
  engine::Ref<GuildContributionPanel> self(this);
  GuildManager* guild = FindManagerQuietly<GuildManager>();
  if (guild == nullptr) co_return;
  const int32_t n = guild->CachedDailyDonationCount();
  if (n >= guild->CachedDailyDonationMax()) {
    GuildUtils::Toast(DailyLimitReachedKey);
    co_return;
  }
  const auto* rows = ContributionRows();
  // Unlike the preview in Render, the count is not clamped here: with 3 rows, a count of 3 is
  // refused because no row describes that donation.
  if (rows == nullptr || rows->empty() || n >= static_cast<int32_t>(rows->size()) || !(*rows)[static_cast<size_t>(n)]) {
    GuildUtils::Toast(OutOfOrderKey);
    co_return;
  }
  if (donateType == EGuildDonateType::AD) {
    // Tested before the ad is shown, so that the player does not watch one for a donation the
    // cached state already rules out.
    if (!guild->CanDonateWithAd()) {
      GuildUtils::Toast(AdFailedKey);
      co_return;
    }
    engine::Task<bool> ad = ShowRewardedAdAsync(AdLogId, "[GuildContributionPanel] 광고 표시 실패: ");
    if (!co_await ad) {
      GuildUtils::Toast(AdFailedKey);
      co_return;
    }
  } else if (donateType == EGuildDonateType::GEM) {
    CurrencyManager* wallet = FindManagerQuietly<CurrencyManager>();
    // A missing wallet counts as zero gems.
    const int32_t gems = wallet != nullptr ? wallet->GetCurrencyAmount(ECurrencyType::Gem) : 0;
    if (gems < GuildManager::ResolveDonationGemCost(EGuildDonateType::GEM)) {
      GuildUtils::Toast(GemInsufficientKey);
      co_return;
    }
  }
  std::optional<ServerResponse<GuildDonateResponse>> reply;
  // The lambda is a coroutine that reads its captures through the lambda object, so both it and
  // reply must stay alive in this frame until the await below ends.
  auto call = [&reply, guild, donateType]() -> engine::Task<> { reply = co_await guild->DonateAsync(donateType); };
  engine::Task<> donate = GuildUtils::BehindLoadingPopupAsync(GuildUtils::Loc(LoadingKey), call);
  co_await donate;
  // Must come before reply->data is dereferenced, as reply is empty or carries an error when the
  // call failed.
  if (!GuildUtils::Succeeded(reply)) {
    GuildUtils::ErrorToast(reply);
    co_return;
  }
  ShowRewardPopup(*reply->data);
  // The panel may have been closed during the request; Render then must not spawn displays or
  // start a countdown on an inactive panel.
  if (GuildContributionPanel* live = self.Get(); live != nullptr && live->_isActive) live->Render();
}

void GuildContributionPanel::ShowRewardPopup(const GuildDonateResponse& data) {
  // The gains are 64-bit but the popup takes 32-bit amounts, so larger ones are cut: 3000000000 is
  // shown as 2147483647.
  constexpr int64_t cap = std::numeric_limits<int32_t>::max();
  std::map<ECurrencyType, int32_t> rewards;
  if (data.currencyGained > 0) rewards[ECurrencyType::ClanCurrency] = static_cast<int32_t>(std::min(data.currencyGained, cap));
  if (data.contributionGained > 0)
    rewards[ECurrencyType::ClanContribution] = static_cast<int32_t>(std::min(data.contributionGained, cap));
  if (rewards.empty()) return;
  UIManager* ui = FindManagerQuietly<UIManager>();
  if (ui == nullptr) return;
  if (auto* popup = ui->Show<RewardClaimPopupUI>()) popup->ShowAlreadyClaimedRewards(rewards, GuildUtils::Loc(CongratulationsKey));
}

std::string GuildContributionPanel::FormatCountdown(engine::TimeSpan remaining) {
  if (remaining.Ticks() < 0) remaining = engine::TimeSpan(0);
  // Hours come from the whole span rather than its hour part, so days are not lost: 1 day, 1 hour,
  // 3 minutes and 4 seconds gives "25:03:04".
  const auto hours = static_cast<int32_t>(remaining.Ticks() / engine::TimeSpan::TicksPerHour);
  return engine::Format("{0:D2}:{1:D2}:{2:D2}", hours, remaining.Minutes(), remaining.Seconds());
}

// At 22:15 on the last day of a month this gives 00:00 on the first of the next, 1 hour and 45
// minutes away.
engine::DateTime GuildContributionPanel::NextDailyReset(engine::DateTime nowUtc) { return nowUtc.Date().AddDays(1); }

void GuildContributionPanel::StartCountdown() {
  // Ends the previous run first, so repeated renders never leave two loops writing the same text.
  StopCountdown();
  _countdownCts.emplace();
  CountdownAsync(_countdownCts->Token()).Forget();
}

void GuildContributionPanel::StopCountdown() {
  if (!_countdownCts) return;
  // Cancelling comes before the source is dropped, because the loop learns only through its token
  // that it has to stop.
  _countdownCts->Cancel();
  _countdownCts.reset();
}

engine::Task<> GuildContributionPanel::CountdownAsync(engine::CancellationToken token) {
  engine::Ref<GuildContributionPanel> self(this);
  ServerTimeManager* clock = FindManagerQuietly<ServerTimeManager>();
  // Server time is preferred, with the device's UTC clock as the fallback when there is no time
  // manager.
  auto now = [clock] { return clock != nullptr ? clock->NowUnscaled() : engine::DateTime::UtcNow(); };
  // The reset this countdown runs to is fixed now, so the remaining time falls to zero.
  const engine::DateTime reset = NextDailyReset(now());
  while (!token.IsCancellationRequested()) {
    // Looked up again on each pass, because the panel can be destroyed during the delay.
    GuildContributionPanel* panel = self.Get();
    if (panel == nullptr || panel->_adCountdownText.Get() == nullptr) co_return;
    const engine::TimeSpan remaining = reset - now();
    panel->_adCountdownText->SetText(FormatCountdown(remaining));
    // Tested after the text is set, so the player sees "00:00:00" before the loop ends.
    if (remaining.Ticks() <= 0) {
      panel->OnDailyResetReached();
      co_return;
    }
    // Cancellation arrives here as a true result instead of an exception, and ends the loop
    // quietly.
    if (co_await engine::SuppressCancellationThrow(engine::Delay(1000, engine::DelayType::Unscaled, token))) co_return;
  }
}

void GuildContributionPanel::OnDailyResetReached() {
  // Dropped without cancelling, since the caller is the countdown itself and returns right after
  // this. It also makes IsCountingDown false.
  _countdownCts.reset();
  // The new day's state comes back as a donation change, which renders the panel again.
  if (GuildManager* guild = FindManagerQuietly<GuildManager>()) guild->GetDailyDonationAsync().Forget();
}

}  // namespace game
