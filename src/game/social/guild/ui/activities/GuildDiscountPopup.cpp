/*
 * Shows today's guild discount and runs its single button, which takes part first and buys
 * afterwards. The rows, prices and button are drawn from the discount module's cached reply for
 * today, and Render rebuilds them from scratch. An action disables the button, waits for the
 * server behind a loading popup, updates the wallet, shows the rewards and then redraws or
 * reloads. Leaving the guild, the daily reset or the end of the countdown closes the popup. Work
 * that waits on the server holds a Ref to the popup and checks it before touching members again.
 */
#include "game/social/guild/ui/activities/GuildDiscountPopup.h"

#include <algorithm>
#include <charconv>
#include <exception>
#include <string>

#include "engine/object/Object.h"
#include "engine/time/Clock.h"
#include "engine/util/Enum.h"
#include "engine/util/Format.h"
#include "engine/util/Saturate.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/core/messages/AppMessages.h"
#include "game/core/messages/GuildMessages.h"
#include "game/meta/currency/CurrencyManager.h"
#include "game/social/guild/core/GuildDiscountModule.h"
#include "game/social/guild/core/GuildManager.h"
#include "game/social/guild/ui/activities/GuildDiscountParticipantSlot.h"
#include "game/social/guild/ui/activities/GuildDiscountRewardSlot.h"
#include "game/social/guild/ui/GuildUtils.h"
#include "game/ui/core/ServerLoadingPopupUI.h"
#include "game/ui/core/UIManager.h"
#include "game/ui/widgets/popups/RewardClaimPopupUI.h"
#include "pellum/services/IMessageBrokerService.h"
#include "pellum/services/Installer.h"

namespace game {

namespace {

// A currency written as its name (any case) or its number; none for anything else or None.
std::optional<ECurrencyType> ParseRewardCurrency(const std::string& text) {
  std::optional<ECurrencyType> parsed = engine::EnumTryParse<ECurrencyType>(text, true);
  if (!parsed) {
    int32_t code = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), code);
    // The number must use up the whole text: "3" passes, while "3x" stops early and a value too
    // large for 32 bits gives an error, so both are refused.
    if (error == std::errc() && end == text.data() + text.size()) parsed = static_cast<ECurrencyType>(code);
  }
  // The cast above accepts numbers the enum doesn't define, so the check for a defined value has
  // to come after both ways of parsing.
  if (!parsed || !engine::EnumIsDefined(*parsed) || *parsed == ECurrencyType::None) return std::nullopt;
  return parsed;
}

// Fractions of a second are dropped and whole days fall out through % 24, so 3725.9 seconds left
// reads "01:02:05".
std::string FormatDiscountCountdown(engine::TimeSpan left) {
  const int64_t seconds = left.Ticks() / engine::TimeSpan::TicksPerSecond;
  return engine::Format("{0:D2}:{1:D2}:{2:D2}", (seconds / 3600) % 24, (seconds / 60) % 60, seconds % 60);
}

}  // namespace

// Looked up on each use instead of being stored; the result is null while the guild manager or its
// discount module is absent, so callers test it.
GuildDiscountModule* GuildDiscountPopup::Module() {
  GuildManager* guild = FindManagerQuietly<GuildManager>();
  return guild != nullptr ? guild->Discount() : nullptr;
}

// ---- lifecycle

void GuildDiscountPopup::OnCreate() {
  UIBase::OnCreate();
  uiPosition = eUIPosition::Popup;
}

void GuildDiscountPopup::Opened(const UIParams& param) {
  UIBase::Opened(param);
  GuildUtils::BindButton(_closeButton.Get(), [this] { Close(); });
  GuildUtils::BindButton(_actionButton.Get(), [this] { OnActionClicked(); });
  // The flag keeps a second Opened without a Closed between from subscribing twice, and it stays
  // false when no broker is found.
  if (auto* broker = pellum::MainInstaller::TryResolve<pellum::IMessageBrokerService>(); broker != nullptr && !_subscribed) {
    broker->Subscribe<GuildLeftMessage>(this, &GuildDiscountPopup::OnGuildLeft);
    broker->Subscribe<GuildDiscountTodayChangedMessage>(this, &GuildDiscountPopup::OnDiscountTodayChanged);
    broker->Subscribe<DailyResetMessage>(this, &GuildDiscountPopup::OnDailyReset);
    _subscribed = true;
  }
  _nextResetUtc = ComputeNextResetUtc();
  RenderFromCache();
}

// Buttons, subscriptions and the reset time are still in place from Opened, so only the drawing is
// repeated.
void GuildDiscountPopup::OnShowWhileOpen(const UIParams& param) {
  UIBase::OnShowWhileOpen(param);
  RenderFromCache();
}

void GuildDiscountPopup::Closed(const UIParams& param) {
  Unsubscribe();
  GuildUtils::UnbindButton(_closeButton.Get());
  GuildUtils::UnbindButton(_actionButton.Get());
  ClearSlots();
  UIBase::Closed(param);
}

// Covers a popup destroyed without Closed, which would leave the broker holding a dead receiver.
// After a normal close the flag makes this do nothing.
void GuildDiscountPopup::OnDestroy() { Unsubscribe(); }

void GuildDiscountPopup::Unsubscribe() {
  if (!_subscribed) return;
  if (auto* broker = pellum::MainInstaller::TryResolve<pellum::IMessageBrokerService>()) {
    broker->Unsubscribe<GuildLeftMessage>(this);
    broker->Unsubscribe<GuildDiscountTodayChangedMessage>(this);
    broker->Unsubscribe<DailyResetMessage>(this);
  }
  _subscribed = false;
}

// Only asks the UI manager to hide the popup; unsubscribing, unbinding and removing the rows are
// left to Closed.
void GuildDiscountPopup::Close() {
  if (UIManager* ui = FindManagerQuietly<UIManager>()) ui->Hide<GuildDiscountPopup>();
}

void GuildDiscountPopup::OnGuildLeft(const GuildLeftMessage&) { Close(); }

void GuildDiscountPopup::OnDiscountTodayChanged(const GuildDiscountTodayChangedMessage&) {
  GuildDiscountModule* module = Module();
  if (module == nullptr || !module->CachedToday()) return;
  // Fresh data may belong to a new UTC day, so the deadline moves before the timer is drawn; an
  // old, passed deadline would make UpdateResetTimer close the popup.
  _nextResetUtc = ComputeNextResetUtc();
  UpdateResetTimer(true);
  Render(*module);
}

void GuildDiscountPopup::OnDailyReset(const DailyResetMessage&) {
  GuildUtils::Toast(DailyResetClosedKey);
  Close();
}

// ---- drawing

void GuildDiscountPopup::ClearSlots() {
  // A row may already be gone, in which case Get gives null and only its entry is dropped. The
  // whole game object is destroyed, not just the slot component.
  for (const auto& slot : _spawnedRewards)
    if (GuildDiscountRewardSlot* row = slot.Get()) engine::Object::Destroy(row->gameObject());
  for (const auto& slot : _spawnedParticipants)
    if (GuildDiscountParticipantSlot* row = slot.Get()) engine::Object::Destroy(row->gameObject());
  _spawnedRewards.clear();
  _spawnedParticipants.clear();
}

void GuildDiscountPopup::RenderFromCache() {
  GuildDiscountModule* module = Module();
  if (module != nullptr && module->CachedToday()) {
    Render(*module);
  } else {
    ClearSlots();
  }
}

void GuildDiscountPopup::Render(const GuildDiscountModule& module) {
  // Clearing comes before the checks, so a repeated draw never doubles the rows and a reply
  // without a known product leaves no old ones behind.
  ClearSlots();
  const std::optional<GuildDiscountTodayResponse>& today = module.CachedToday();
  if (!today || !today->product) return;
  // The reply names the product only by index; the rewards and the original price come from the
  // table row, the applied price and participants from the reply.
  const ClanDiscountDataData* row = module.GetByIndex(today->product->index);
  if (row == nullptr) return;
  RenderRewards(*row);
  RenderPrice(*row, *today);
  RenderParticipants(*today);
  RenderActionButton(*today);
}

void GuildDiscountPopup::RenderRewards(const ClanDiscountDataData& row) {
  if (!_rewardContent || !_rewardSlotTemplate) return;
  // Types and counts are paired by position, and the shorter list sets the limit: three types with
  // two counts give at most two rows.
  const size_t count = std::min(row.rewardTypes.size(), row.rewardCounts.size());
  for (size_t i = 0; i < count; ++i) {
    if (row.rewardCounts[i] <= 0) continue;
    engine::GameObject* object = engine::Object::Instantiate(*_rewardSlotTemplate, _rewardContent->transform());
    auto* slot = object != nullptr ? object->GetComponent<GuildDiscountRewardSlot>() : nullptr;
    // An instance without the slot component can't be bound or tracked for ClearSlots, so it is
    // destroyed at once.
    if (slot == nullptr) {
      if (object != nullptr) engine::Object::Destroy(object);
      continue;
    }
    slot->Bind(row.rewardTypes[i], row.rewardCounts[i]);
    _spawnedRewards.emplace_back(slot);
  }
}

void GuildDiscountPopup::RenderPrice(const ClanDiscountDataData& row, const GuildDiscountTodayResponse& today) {
  GuildUtils::SetText(_originalPriceText.Get(), std::to_string(row.targetGemPrice));
  const bool discounted = today.total_discount > 0;
  GuildUtils::SetShown(_badgeObject.Get(), discounted);
  GuildUtils::SetShown(_discountedPriceRoot.Get(), discounted);
  // Without a discount the root is hidden, so its text needs no update.
  if (discounted) GuildUtils::SetText(_discountedPriceText.Get(), std::to_string(today.applied_price));
}

void GuildDiscountPopup::RenderParticipants(const GuildDiscountTodayResponse& today) {
  // A missing list counts as 0, and the label is written before the early return so that it shows
  // that too. Five entries with one null give a count of 5 and four rows.
  const size_t count = today.participants ? today.participants->size() : 0;
  GuildUtils::SetText(_participantCountText.Get(),
                      LocalizationManager::GetLocalizedTextFormat(ParticipantCountKey, static_cast<int32_t>(count)));
  if (!_participantRoot || !_participantSlotTemplate || count == 0) return;
  const std::string me = GuildUtils::MyGamerId();
  for (const std::optional<GuildDiscountParticipantDoc>& participant : *today.participants) {
    if (!participant) continue;  // counted above, no row
    engine::GameObject* object = engine::Object::Instantiate(*_participantSlotTemplate, _participantRoot->transform());
    auto* slot = object != nullptr ? object->GetComponent<GuildDiscountParticipantSlot>() : nullptr;
    if (slot == nullptr) {
      if (object != nullptr) engine::Object::Destroy(object);
      continue;
    }
    slot->Bind(participant, me);
    _spawnedParticipants.emplace_back(slot);
  }
}

// Taking part switches the label from participate to purchase; a purchase dims and disables the
// button whatever the label says.
void GuildDiscountPopup::RenderActionButton(const GuildDiscountTodayResponse& today) {
  if (_actionButton.Get() == nullptr) return;
  GuildUtils::SetShown(_actionButtonDim.Get(), today.purchased_today);
  GuildUtils::SetInteractable(_actionButton.Get(), !today.purchased_today);
  GuildUtils::SetText(_actionButtonText.Get(), GuildUtils::Loc(today.participated_today ? BtnPurchaseKey : BtnParticipateKey));
}

// Undoes the disabling done before a failed request. It goes by the cached state instead of simply
// enabling, so a product already bought stays locked.
void GuildDiscountPopup::RefreshActionInteractable() {
  GuildDiscountModule* module = Module();
  if (module != nullptr && module->CachedToday()) RenderActionButton(*module->CachedToday());
}

// ---- the actions

void GuildDiscountPopup::OnActionClicked() {
  GuildDiscountModule* module = Module();
  if (module == nullptr || !module->CachedToday() || module->CachedToday()->purchased_today) return;
  // The choice between buying and taking part is fixed at the click, so a cache change before the
  // task starts can't turn one into the other.
  const bool purchase = module->CachedToday()->participated_today;
  engine::Ref<GuildDiscountPopup> self(this);
  GuildUtils::RunGuardedAsync(this, [self, purchase]() -> engine::Task<> {
    GuildDiscountPopup* popup = self.Get();
    // The Ref turns null if the popup is destroyed first, and the guarded call then gets a
    // finished task instead of running on a dead object.
    if (popup == nullptr) return engine::CompletedTask();
    return purchase ? popup->DoPurchaseAsync() : popup->DoParticipateAsync();
  });
}

engine::Task<> GuildDiscountPopup::DoParticipateAsync() {
  GuildDiscountModule* module = Module();
  if (module == nullptr) co_return;
  engine::Ref<GuildDiscountPopup> self(this);
  // Disabled before the first wait, so a second click can't send the request again while this one
  // is running.
  GuildUtils::SetInteractable(_actionButton.Get(), false);
  std::optional<ServerResponse<GuildDiscountParticipateResponse>> reply;
  // The reply is filled through a reference, so it must stay in this coroutine's frame until the
  // await below has finished.
  auto call = [&reply, module]() -> engine::Task<> { reply = co_await module->ParticipateAsync(); };
  co_await GuildUtils::BehindLoadingPopupAsync(GuildUtils::Loc(LoadingKey), call);
  if (!self) co_return;
  // The lines after this block dereference both the reply and its data, so they depend on this
  // check having turned failures away.
  if (!GuildUtils::Succeeded(reply)) {
    GuildUtils::ErrorToast(reply);
    RefreshActionInteractable();
    co_return;
  }
  ShowRewardPopup(GrantParticipateRewards(&*reply->data));
  ApplySummary(reply->data->summary.has_value());
}

engine::Task<> GuildDiscountPopup::DoPurchaseAsync() {
  GuildDiscountModule* module = Module();
  if (module == nullptr) co_return;
  // A price beyond 32 bits is held at the largest amount, so it can never turn into a credit.
  const int32_t price = module->CachedToday() ? GuildDiscountModule::Saturate(module->CachedToday()->applied_price) : 0;
  CurrencyManager* wallet = FindManagerQuietly<CurrencyManager>();
  // A local check that spares a request the wallet can't cover. With no cached reply the price is
  // 0.
  if (wallet == nullptr || !wallet->CanAfford(ECurrencyType::Gem, price, true)) {
    GuildUtils::Toast(InsufficientGemKey);
    co_return;
  }
  engine::Ref<GuildDiscountPopup> self(this);
  GuildUtils::SetInteractable(_actionButton.Get(), false);
  std::optional<ServerResponse<GuildDiscountPurchaseResponse>> reply;
  auto call = [&reply, module]() -> engine::Task<> { reply = co_await module->PurchaseAsync(); };
  co_await GuildUtils::BehindLoadingPopupAsync(GuildUtils::Loc(LoadingKey), call);
  if (!self) co_return;
  if (!GuildUtils::Succeeded(reply)) {
    GuildUtils::ErrorToast(reply);
    RefreshActionInteractable();
    co_return;
  }
  // The amount taken is the one the server reports, not the cached price checked above: cached 300
  // and replied 280 takes 280. The floor of 0 stops a negative price from becoming a credit, and
  // within 0 to 2147483647 the negation below can't overflow.
  const int32_t paid = std::max(GuildDiscountModule::Saturate(reply->data->applied_price), 0);
  if (CurrencyManager* gems = FindManagerQuietly<CurrencyManager>(); gems != nullptr && paid > 0)
    gems->ModifyCurrency(ECurrencyType::Gem, -paid, false, true, "DoPurchaseAsync");
  ShowRewardPopup(GrantPurchaseRewards(&*reply->data));
  ApplySummary(reply->data->summary.has_value());
}

std::map<ECurrencyType, int32_t> GuildDiscountPopup::GrantParticipateRewards(const GuildDiscountParticipateResponse* data) {
  std::map<ECurrencyType, int32_t> rewards;
  if (data == nullptr || data->touchRewardAmount <= 0) return rewards;
  const auto type = static_cast<ECurrencyType>(data->touchRewardType);
  if (!engine::EnumIsDefined(type) || type == ECurrencyType::None) return rewards;
  // TakeServerGrants decides whether the wallet changes, so a grant that was already applied isn't
  // added twice. The map is filled either way, because it only feeds the reward popup.
  if (CurrencyManager* wallet = FindManagerQuietly<CurrencyManager>(); wallet != nullptr && wallet->TakeServerGrants(data->grantIds))
    wallet->ModifyCurrency(type, data->touchRewardAmount, false, true, "GrantParticipateRewards");
  rewards[type] = data->touchRewardAmount;
  return rewards;
}

std::map<ECurrencyType, int32_t> GuildDiscountPopup::GrantPurchaseRewards(const GuildDiscountPurchaseResponse* data) {
  std::map<ECurrencyType, int32_t> rewards;
  if (data == nullptr || !data->rewardTypes || !data->rewardCounts) return rewards;
  const size_t count = std::min(data->rewardTypes->size(), data->rewardCounts->size());
  CurrencyManager* wallet = FindManagerQuietly<CurrencyManager>();
  // Asked once for the whole reply, before the loop. With the wallet set to null the loop still
  // collects the amounts to show but credits nothing.
  if (wallet != nullptr && !wallet->TakeServerGrants(data->grantIds)) wallet = nullptr;  // applied already
  for (size_t i = 0; i < count; ++i) {
    const int32_t amount = (*data->rewardCounts)[i];
    if (amount <= 0) continue;
    const std::optional<ECurrencyType> type = ParseRewardCurrency((*data->rewardTypes)[i]);
    if (!type) continue;
    if (wallet != nullptr) wallet->ModifyCurrency(*type, amount, false, true, "GrantPurchaseRewards");
    // A currency listed twice is merged for display: 100 and then 50 show as 150, while the wallet
    // receives two separate changes.
    engine::AddSaturated(rewards[*type], amount);
  }
  return rewards;
}

// Display only: the callers have already settled the wallet, so nothing may be credited from here.
void GuildDiscountPopup::ShowRewardPopup(const std::map<ECurrencyType, int32_t>& rewards) {
  if (rewards.empty()) return;
  UIManager* ui = FindManagerQuietly<UIManager>();
  if (ui == nullptr) return;
  if (auto* popup = ui->Show<RewardClaimPopupUI>()) popup->ShowAlreadyClaimedRewards(rewards, GuildUtils::Loc(CongratulationsKey));
}

void GuildDiscountPopup::ApplySummary(bool hadSummary) {
  GuildDiscountModule* module = Module();
  if (module == nullptr) return;
  // Only the presence of a summary is passed in, since Render reads the module's cache and not the
  // reply. Without a summary or a cache, today's state is fetched again.
  if (hadSummary && module->CachedToday()) {
    Render(*module);
    return;
  }
  // Not awaited, so the action that called this finishes while the reload continues on its own.
  ReloadAsync().Forget();
}

engine::Task<> GuildDiscountPopup::ReloadAsync() {
  GuildDiscountModule* module = Module();
  if (module == nullptr) co_return;
  engine::Ref<GuildDiscountPopup> self(this);
  bool loaded = false;
  auto call = [&loaded, module]() -> engine::Task<> { loaded = co_await module->RefreshTodayAsync(); };
  co_await GuildUtils::BehindLoadingPopupAsync(GuildUtils::Loc(LoadingKey), call);
  if (!self) co_return;
  _nextResetUtc = ComputeNextResetUtc();
  UpdateResetTimer(true);
  // Looked up again because the guild manager or its module may have changed during the wait.
  module = Module();
  if (loaded && module != nullptr && module->CachedToday()) {
    Render(*module);
  } else {
    ClearSlots();
    GuildUtils::Toast(LoadFailedKey);
  }
}

// ---- the countdown

engine::DateTime GuildDiscountPopup::ComputeNextResetUtc() { return GuildUtils::NowUtc().Date().AddDays(1); }

void GuildDiscountPopup::Update() {
  // Unscaled time keeps the countdown ticking when the game's time scale is slowed or set to zero.
  _timerTickAccumulator += engine::Time::unscaledDeltaTime();
  if (_timerTickAccumulator < 1.0f) return;
  // Dropping the remainder, such as 0.1 after 0.9 + 0.2, causes no drift, because the label is
  // worked out from the clock and not counted down.
  _timerTickAccumulator = 0.0f;
  UpdateResetTimer(false);
}

void GuildDiscountPopup::UpdateResetTimer(bool immediate) {
  engine::Text* label = _resetTimerText.Get();
  // Zero ticks mean that no reset time has been set; without this test the difference would be
  // negative and the popup would close at once.
  if (label == nullptr || _nextResetUtc.Ticks() == 0) return;
  const engine::TimeSpan left = _nextResetUtc - GuildUtils::NowUtc();
  if (left.Ticks() <= 0) {
    Close();
    return;
  }
  label->SetText(FormatDiscountCountdown(left));
  // A redraw outside the regular tick starts a new full second, so the next tick doesn't follow
  // right behind it.
  if (immediate) _timerTickAccumulator = 0.0f;
}

}  // namespace game
