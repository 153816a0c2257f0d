// The daily donation, the daily buff and the minion loadout upload of GuildManager.

#include <algorithm>
#include <limits>

#include "game/battle/minions/MinionManager.h"
#include "game/core/managers/ServiceAccessor.h"
#include "game/core/messages/GuildMessages.h"
#include "game/data/guild/ClanConstDataParser.h"
#include "game/meta/currency/CurrencyManager.h"
#include "game/progress/quests/DailyQuestManager.h"
#include "game/social/guild/core/GuildQuestModule.h"
#include "game/server/services/IServerService.h"
#include "game/server/ServerManager.h"
#include "game/social/guild/core/GuildManager.h"

namespace game {

// A limit sent by the server wins over the one in the const table. GetDailyDonationAsync stores
// only positive limits, so a reply with max_donation 0 leaves the earlier source in force.
int32_t GuildManager::CachedDailyDonationMax() const {
  return _serverDailyDonationMax ? *_serverDailyDonationMax : ClanConstDataParser::DailyDonationLimit();
}

int32_t GuildManager::CachedDailyDonationGemCost() { return ClanConstDataParser::DailyDonationGemCost(); }

// Only a gem donation has a price here. The other types give 0, which ApplyDonateResponse reads as
// nothing to charge.
int32_t GuildManager::ResolveDonationGemCost(EGuildDonateType donateType) {
  return donateType == EGuildDonateType::GEM ? CachedDailyDonationGemCost() : 0;
}

// Clears the loaded flag so that the next EnsureDailyDonationFreshAsync asks the server again. The
// ad option stays off until that reply, while the old count and the server limit remain readable.
void GuildManager::ResetDailyDonationCacheStamp() {
  _isDailyDonationLoaded = false;
  _canDonateWithAd = false;
}

// Asks the server on every call, whatever the loaded flag says; callers content with the cache go
// through EnsureDailyDonationFreshAsync. A failed reply returns before any cached field is
// touched.
engine::Task<GuildManager::Reply<GuildDailyDonationResponse>> GuildManager::GetDailyDonationAsync() {
  auto call = [](IServerService& s) { return s.GetGuildDailyDonationAsync(); };
  engine::Task<Reply<GuildDailyDonationResponse>> send = SendAsync<GuildDailyDonationResponse>(call);
  Reply<GuildDailyDonationResponse> reply = co_await send;
  if (!Succeeded(reply)) co_return reply;
  const GuildDailyDonationResponse& data = *reply->data;
  _cachedDailyDonationCount = data.donation_count;
  _canDonateWithAd = !data.ad_used_today;
  if (data.max_donation > 0) _serverDailyDonationMax = data.max_donation;
  _isDailyDonationLoaded = true;
  GuildDailyDonationChangedMessage changed;
  changed.DonationCount = _cachedDailyDonationCount;
  changed.MaxDonation = CachedDailyDonationMax();
  MessageBroker().PublishSafe(changed);
  co_return reply;
}

engine::Task<bool> GuildManager::EnsureDailyDonationFreshAsync() {
  // Once loaded, the count is served from the cache until ResetDailyDonationCacheStamp clears the
  // flag.
  if (_isDailyDonationLoaded) co_return true;
  Fetcher fetch = [this]() -> engine::Task<> {
    engine::Task<Reply<GuildDailyDonationResponse>> load = GetDailyDonationAsync();
    co_await load;
  };
  engine::Task<> shared = RunDedupedAsync(EGuildApiKey::Donation, std::move(fetch));
  co_await shared;
  // The shared fetch carries no result, so success is read from the flag, which stays false when
  // the reply failed.
  co_return _isDailyDonationLoaded;
}

engine::Task<GuildManager::Reply<GuildDonateResponse>> GuildManager::DonateAsync(EGuildDonateType donateType) {
  // The old level has to be read before the request goes out, because ApplyGuildDoc comes before
  // the level-up message is filled.
  const int32_t oldLevel = _cachedMyGuild ? _cachedMyGuild->Level : 0;
  // The price is fixed before sending, so the wallet is charged what applied at the moment of the
  // request.
  const int32_t gemCost = ResolveDonationGemCost(donateType);
  auto call = [donateType](IServerService& s) { return s.DonateGuildAsync(donateType); };
  engine::Task<Reply<GuildDonateResponse>> send = SendAsync<GuildDonateResponse>(call);
  Reply<GuildDonateResponse> reply = co_await send;
  if (!Succeeded(reply) || !reply->data->guild) co_return reply;
  const GuildDonateResponse& data = *reply->data;
  // The guild doc goes in first: the level, currency and contribution in the messages below are
  // read from _cachedMyGuild.
  ApplyGuildDoc(&*data.guild);
  if (data.leveledUp) {
    GuildLevelUpMessage levelUp;
    levelUp.OldLevel = oldLevel;
    levelUp.NewLevel = _cachedMyGuild ? _cachedMyGuild->Level : oldLevel;
    MessageBroker().PublishSafe(levelUp);
  }
  GuildCurrencyChangedMessage currency;
  currency.Currency = _cachedMyGuild ? _cachedMyGuild->Currency : 0;
  currency.Contribution = _cachedMyGuild ? _cachedMyGuild->TotalContribution : 0;
  MessageBroker().PublishSafe(currency);
  ApplyDonateResponse(&data, donateType, gemCost);
  co_return reply;
}

// Brings the local state in line with an accepted donation: the count, the ad option, the wallet
// and then the quests. The gem charge and the currency gain are independent steps, and without a
// wallet the quests still advance.
void GuildManager::ApplyDonateResponse(const GuildDonateResponse* data, EGuildDonateType donateType, int32_t gemCost) {
  if (data == nullptr) return;
  _cachedDailyDonationCount = data->donationCount;
  if (donateType == EGuildDonateType::AD) _canDonateWithAd = false;
  // The reply brings the current count, so no separate fetch is needed after a donation.
  _isDailyDonationLoaded = true;
  GuildDailyDonationChangedMessage changed;
  changed.DonationCount = _cachedDailyDonationCount;
  changed.MaxDonation = CachedDailyDonationMax();
  MessageBroker().PublishSafe(changed);
  constexpr const char* CALLER = "ApplyDonateResponse";
  if (CurrencyManager* wallet = GetManager<CurrencyManager>()) {
    // The server took the gems from its record; this keeps the wallet equal to it.
    if (donateType == EGuildDonateType::GEM && gemCost > 0) wallet->ModifyCurrency(ECurrencyType::Gem, -gemCost, false, true, CALLER);
    // The amount is tested first, so grants are taken only when there is something to credit. A
    // refusal from TakeServerGrants means they were applied before, and the gain is not added
    // twice.
    if (data->currencyGained > 0 && wallet->TakeServerGrants(data->grantIds)) {
      // The wallet takes an int32_t, so the gain is capped before the cast: 3,000,000,000 would be
      // credited as 2,147,483,647 instead of wrapping to a negative amount.
      const int64_t gained = std::min<int64_t>(data->currencyGained, std::numeric_limits<int32_t>::max());
      wallet->ModifyCurrency(ECurrencyType::ClanCurrency, static_cast<int32_t>(gained), false, true, CALLER);
    }
  }
  DailyQuestManager* quests = nullptr;
  // One donation counts as one step, whatever its type or amount, for the daily quest and the
  // guild mission alike.
  if (ServiceAccessor::TryGet<DailyQuestManager>(quests) && quests != nullptr)
    quests->UpdateQuestProgress(EDailyQuestCondition::ClanContribution, 1);
  if (GuildQuestModule* missions = GuildQuestModule::Current()) missions->IncrementProgress(EDailyQuestCondition::ClanContribution, 1);
}

engine::Task<GuildManager::Reply<GuildTodayBuffResponse>> GuildManager::GetTodayBuffAsync() {
  auto call = [](IServerService& s) { return s.GetGuildTodayBuffAsync(); };
  engine::Task<Reply<GuildTodayBuffResponse>> send = SendAsync<GuildTodayBuffResponse>(call);
  Reply<GuildTodayBuffResponse> reply = co_await send;
  // The buff is not stored here; listeners get it through the message. A successful reply without
  // a buff publishes nothing.
  if (Succeeded(reply) && reply->data->buff) {
    GuildBuffChangedMessage changed;
    changed.Buff = reply->data->buff->ToModel();
    MessageBroker().PublishSafe(changed);
  }
  co_return reply;
}

engine::Task<GuildManager::Reply<GuildRerollBuffResponse>> GuildManager::RerollBuffAsync() {
  auto call = [](IServerService& s) { return s.RerollGuildBuffAsync(); };
  engine::Task<Reply<GuildRerollBuffResponse>> send = SendAsync<GuildRerollBuffResponse>(call);
  Reply<GuildRerollBuffResponse> reply = co_await send;
  if (Succeeded(reply) && reply->data->buff) {
    GuildBuffChangedMessage changed;
    changed.Buff = reply->data->buff->ToModel();
    MessageBroker().PublishSafe(changed);
  }
  co_return reply;
}

engine::Task<> GuildManager::SyncMyMinionInfoToServerAsync() {
  MinionManager* minions = nullptr;
  // The order matters: TryGet fills the pointer that the last test reads, and a player without a
  // rental module or a guild uploads nothing.
  if (Rental() == nullptr || !HasGuild() || !ServiceAccessor::TryGet<MinionManager>(minions) || minions == nullptr) co_return;
  std::vector<std::optional<GuildRentalMinionLoadoutEntry>> loadout;
  int64_t power = 0;
  // Attack values are summed in 64 bits: entries of 120, 80 and 50 give a power of 250. An empty
  // loadout is still uploaded, with power 0 and hasMinion false.
  for (const GuildRentalMinionLoadoutEntry& entry : minions->GetEquippedMinionLoadout()) {
    power += entry.attack;
    loadout.emplace_back(entry);
  }
  // Taken before the call because the vector is moved in the same argument list, where the order
  // of evaluation is not fixed.
  const bool hasMinion = !loadout.empty();
  // The module's answer (accepted or not) changes nothing here.
  engine::Task<bool> upload = GuildRentalModule::SyncMyMinionInfoAsync(hasMinion, power, std::move(loadout));
  co_await upload;
}

}  // namespace game
