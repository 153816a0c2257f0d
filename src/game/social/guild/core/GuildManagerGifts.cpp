// The gift boxes of the guild chat and the gift seasons of GuildManager.

#include <limits>

#include "engine/util/Enum.h"
#include "engine/util/Saturate.h"
#include "game/core/managers/ServiceAccessor.h"
#include "game/core/messages/GuildMessages.h"
#include "game/meta/currency/CurrencyManager.h"
#include "game/server/services/IServerService.h"
#include "game/server/ServerManager.h"
#include "game/server/time/ServerTimeManager.h"
#include "game/social/guild/core/GuildManager.h"
#include "game/ui/core/ScreenNames.h"
#include "game/ui/core/ScreenTypeRegistry.h"
#include "pellum/services/ITickService.h"
#include "pellum/services/Installer.h"

namespace game {

std::string GuildManager::LocalGamerId() const {
  ServerManager* server = _serverManagerRef.Get();
  return server != nullptr ? server->CurrentGamerId() : std::string();
}

engine::Task<GuildManager::Reply<GuildSendGiftResponse>> GuildManager::SendGiftAsync(int32_t grade) {
  auto call = [grade](IServerService& s) { return s.SendGuildGiftAsync(grade); };
  // The session number is remembered before the wait. If the manager was cleaned up meanwhile, the
  // reply is handed back without touching the chat cache or the pending gifts.
  const uint64_t session = _session;
  engine::Task<Reply<GuildSendGiftResponse>> send = SendAsync<GuildSendGiftResponse>(call);
  Reply<GuildSendGiftResponse> reply = co_await send;
  if (CleanedUpSince(session, "SendGiftAsync")) co_return reply;
  if (!reply || reply->hasError || !reply->data || !reply->data->chat) co_return reply;
  GuildChatMessage line = reply->data->chat->ToModel(GiftCatalog());
  // The chat line and the copy in the message below share this box, so a later claim mark shows in
  // both.
  if (reply->data->gift) line.GiftBox = std::make_shared<GuildGiftBox>(reply->data->gift->ToModel(LocalGamerId()));
  // insert reports true only for a new id, so a line already announced by another path is not
  // published a second time.
  if (_seenChatIds.insert(line.Id).second) {
    GuildChatReceivedMessage received;
    received.Chat = line;
    MessageBroker().PublishSafe(received);
  }
  _chatCache.push_back(line);
  // The gift doc is the first source of the index and the chat line the fallback. Only indices
  // from 1 up count as gifts and wait in the pending set until a claim succeeds.
  const int32_t giftIdx = reply->data->gift ? reply->data->gift->gift_idx : line.GiftIdx;
  if (giftIdx >= 1) _selfPendingClaimGiftIdxs.insert(giftIdx);
  co_return reply;
}

// Turns a reward into a currency code, or -1 when there is none. A numeric type that the enum
// knows wins; the text key is consulted only when the number is unknown.
int32_t GuildManager::ResolveGiftRewardCurrency(int32_t rewardType, std::string_view currencyKey) {
  if (rewardType == static_cast<int32_t>(ECurrencyType::Gem)) return rewardType;
  if (engine::EnumIsDefined(static_cast<ECurrencyType>(rewardType))) return rewardType;
  if (currencyKey.empty()) return -1;
  std::optional<ECurrencyType> parsed = engine::EnumTryParse<ECurrencyType>(currencyKey, true);
  // The parsed value is checked against the enum again, so a key that parses to an undefined
  // number still gives -1.
  return parsed && engine::EnumIsDefined(*parsed) ? static_cast<int32_t>(*parsed) : -1;
}

void GuildManager::CreditGiftClaim(int32_t rewardType, const std::string& currencyKey, int32_t amount,
                                   const char* caller) {
  // Zero and negative amounts stop here, so a claim can never take currency away.
  if (amount <= 0) return;
  const int32_t code = ResolveGiftRewardCurrency(rewardType, currencyKey);
  if (code == -1) return;
  if (CurrencyManager* wallet = GetManager<CurrencyManager>())
    wallet->ModifyCurrency(static_cast<ECurrencyType>(code), amount, false, true, caller);
}

// Adds to the totals the caller passes in, without clearing them. Two successful results of 5 and
// 7 in the same currency raise its entry by 12; failed results and unknown currencies are left
// out.
void GuildManager::TallyGiftClaims(const GuildClaimGiftMultiResponse& data, std::map<ECurrencyType, int32_t>& totals) {
  if (!data.results) return;
  for (const GuildClaimGiftMultiResult& result : *data.results) {
    if (!result.success || result.claimedAmount <= 0) continue;
    const int32_t code = ResolveGiftRewardCurrency(result.rewardType, result.currencyKey);
    if (code != -1) engine::AddSaturated(totals[static_cast<ECurrencyType>(code)], result.claimedAmount);
  }
}

engine::Task<GuildManager::Reply<GuildClaimGiftResponse>> GuildManager::ClaimGiftAsync(int32_t giftIdx) {
  auto call = [giftIdx](IServerService& s) { return s.ClaimGuildGiftAsync(giftIdx); };
  const uint64_t session = _session;
  engine::Task<Reply<GuildClaimGiftResponse>> send = SendAsync<GuildClaimGiftResponse>(call);
  Reply<GuildClaimGiftResponse> reply = co_await send;
  if (CleanedUpSince(session, "ClaimGiftAsync")) co_return reply;
  if (!Succeeded(reply)) co_return reply;
  // The gift stops being pending as soon as the server accepts the claim, even when the claimed
  // amount is 0.
  _selfPendingClaimGiftIdxs.erase(giftIdx);
  const GuildClaimGiftResponse& data = *reply->data;
  if (data.claimedAmount > 0) {
    CurrencyManager* wallet = GetManager<CurrencyManager>();
    // The null test comes first to protect the call after it; without a wallet CreditGiftClaim
    // adds nothing. When the grants were applied before, the credit is skipped but the box is
    // still marked as claimed.
    if (wallet == nullptr || wallet->TakeServerGrants(data.grantIds))
      CreditGiftClaim(data.rewardType, data.currencyKey, data.claimedAmount, "ClaimGiftAsync");
    MarkGiftClaimedAndPublish({giftIdx}, data.claimedAmount);
  }
  co_return reply;
}

engine::Task<GuildManager::Reply<GuildClaimGiftMultiResponse>> GuildManager::ClaimGiftMultiAsync(
    std::vector<int32_t> giftIdxs, std::map<ECurrencyType, int32_t>* outRewards) {
  // Capturing by reference works because the vector is a coroutine parameter and lives in the
  // frame until the reply has arrived.
  auto call = [&giftIdxs](IServerService& s) { return s.ClaimGuildGiftMultiAsync(giftIdxs); };
  const uint64_t session = _session;
  engine::Task<Reply<GuildClaimGiftMultiResponse>> send = SendAsync<GuildClaimGiftMultiResponse>(call);
  Reply<GuildClaimGiftMultiResponse> reply = co_await send;
  if (CleanedUpSince(session, "ClaimGiftMultiAsync")) co_return reply;
  if (!Succeeded(reply) || !reply->data->results) co_return reply;
  std::vector<int32_t> claimed;
  // This pass settles the claim state only and pays nothing. A success with amount 0 leaves the
  // pending set but is not marked in the chat.
  for (const GuildClaimGiftMultiResult& result : *reply->data->results) {
    if (!result.success || result.gift_idx < 1) continue;
    _selfPendingClaimGiftIdxs.erase(result.gift_idx);
    if (result.claimedAmount > 0) claimed.push_back(result.gift_idx);
  }
  // The server keeps the shares as grants: the wallet here takes them, whoever asked, unless they
  // were applied already.
  CurrencyManager* wallet = GetManager<CurrencyManager>();
  // The reply has one list of grants for all results, so it is taken once, before the loop, and
  // the answer covers every credit and the totals.
  const bool take = wallet == nullptr || wallet->TakeServerGrants(reply->data->grantIds);
  if (take) {
    for (const GuildClaimGiftMultiResult& result : *reply->data->results) {
      if (!result.success) continue;
      CreditGiftClaim(result.rewardType, result.currencyKey, result.claimedAmount, "ClaimGiftMultiAsync");
    }
    if (outRewards != nullptr) TallyGiftClaims(*reply->data, *outRewards);
  }
  // The amount passed is 0 because one number cannot describe several boxes; MyClaimedAmount then
  // keeps its value in each of them.
  if (!claimed.empty()) MarkGiftClaimedAndPublish(claimed, 0);
  co_return reply;
}

engine::Task<GuildManager::Reply<GuildGiftInfoResponse>> GuildManager::GetGiftInfoAsync(int32_t giftIdx) {
  auto call = [giftIdx](IServerService& s) { return s.GetGuildGiftInfoAsync(giftIdx); };
  engine::Task<Reply<GuildGiftInfoResponse>> send = SendAsync<GuildGiftInfoResponse>(call);
  co_return co_await send;
}

engine::Task<> GuildManager::OpenGiftDetailAsync(int32_t giftIdx) {
  if (giftIdx <= 0) co_return;
  const uint64_t session = _session;
  engine::Task<Reply<GuildGiftInfoResponse>> fetch = GetGiftInfoAsync(giftIdx);
  Reply<GuildGiftInfoResponse> reply = co_await fetch;
  if (!Succeeded(reply) || !reply->data->gift) co_return;
  // Checked after the wait so that no popup opens for a manager that was cleaned up in the
  // meantime.
  if (CleanedUpSince(session, "OpenGiftDetailAsync")) co_return;
  auto box = std::make_shared<GuildGiftBox>(reply->data->gift->ToModel(LocalGamerId()));
  ScreenTypeRegistry::Show(ScreenNames::GUILD_GIFT_DETAIL_POPUP, UIParams{box});
}

std::vector<int32_t> GuildManager::CopySelfPendingClaimGiftIdxs() const {
  // The caller gets its own list, so claims that erase from the set do not disturb a loop over it.
  return {_selfPendingClaimGiftIdxs.begin(), _selfPendingClaimGiftIdxs.end()};
}

// Marks the boxes in the cached chat lines and tells listeners once for the whole list. The
// message carries all the indices passed in, including those that matched no line.
void GuildManager::MarkGiftClaimedAndPublish(const std::vector<int32_t>& giftIdxs, int32_t myClaimedAmount) {
  if (giftIdxs.empty()) return;
  bool changed = false;
  for (int32_t giftIdx : giftIdxs) {
    if (giftIdx < 1) continue;
    // The search does not stop at the first hit, because more than one cached line may carry the
    // same gift.
    for (GuildChatMessage& line : _chatCache) {
      if (!line.GiftBox || line.GiftBox->GiftIdx != giftIdx) continue;
      line.GiftBox->ClaimedByMe = true;
      if (myClaimedAmount > 0) line.GiftBox->MyClaimedAmount = myClaimedAmount;
      changed = true;
    }
  }
  // With no cached line affected there is nothing to redraw, so no message goes out.
  if (!changed) return;
  GuildGiftClaimStateChangedMessage message;
  message.GiftIdxs = giftIdxs;
  MessageBroker().PublishSafe(message);
}

// ---- gift seasons

engine::DateTime GuildManager::GetGiftSeasonNowUtc() {
  // The device clock is only the fallback for a missing time manager. The season checks below call
  // this after GiftSeasonClockTrusted, so they work with server time.
  ServerTimeManager* clock = nullptr;
  if (ServiceAccessor::TryGet<ServerTimeManager>(clock) && clock != nullptr) return clock->NowUnscaled();
  return engine::DateTime::UtcNow();
}

namespace {

// The season check trusts only a synced server clock: a device clock may be anything.
bool GiftSeasonClockTrusted() {
  ServerTimeManager* clock = nullptr;
  return ServiceAccessor::TryGet<ServerTimeManager>(clock) && clock != nullptr && clock->IsServerTimeSynced();
}

// Index 0 stands for no active season in all the season code below.
int32_t ActiveGiftSeasonIndex(const GuildGiftSeasonModule& seasons, engine::DateTime now) {
  const ClanGiftSeasonDataData* active = seasons.GetActiveSeason(now);
  return active != nullptr ? active->index : 0;
}

// True when the table holds at least one season: an empty table (none shipped, none delivered)
// says nothing about the boxes held.
bool GiftSeasonTableKnown(const GuildGiftSeasonModule& seasons) {
  // Rows can be null, so a table with entries but no real season still counts as unknown.
  for (const auto& row : seasons.All()) {
    if (row) return true;
  }
  return false;
}

}  // namespace

// Starts the module, subscribes the tick and notes which season is running. The counters are reset
// before the early return, so with an unsynced clock the ticks begin from index 0 and pick up the
// season later.
void GuildManager::InitializeGiftSeason() {
  StartModule(_giftSeason);
  _giftSeasonTickService = pellum::MainInstaller::TryResolve<pellum::ITickService>();
  if (_giftSeasonTickService != nullptr)
    _giftSeasonTickService->SubscribeOnUpdate(this, &GuildManager::OnGiftSeasonTick, 0.0f, false, false);
  _giftSeasonTickAccumulator = 0.0f;
  _lastActiveGiftSeasonIndex = 0;
  if (_giftSeason == nullptr || !GiftSeasonClockTrusted()) return;
  const engine::DateTime now = GetGiftSeasonNowUtc();
  _lastActiveGiftSeasonIndex = ActiveGiftSeasonIndex(*_giftSeason, now);
  // Outside every season the boxes go; an empty table or an unsynced clock keeps them.
  if (_lastActiveGiftSeasonIndex == 0 && GiftSeasonTableKnown(*_giftSeason)) ClearGiftCurrencies();
}

void GuildManager::OnGiftSeasonTick(float deltaTime) {
  if (_giftSeason == nullptr) return;
  _giftSeasonTickAccumulator += deltaTime;
  if (_giftSeasonTickAccumulator < GiftSeasonTickInterval) return;
  // Restarting from zero drops the excess time, so two checks are always at least one interval
  // apart.
  _giftSeasonTickAccumulator = 0.0f;
  DetectGiftSeasonTransition();
}

// Compares the running season with the remembered one. From 0 to 4 it only remembers 4; from 4 to
// 5, or from 4 to 0, it empties the gift currencies and reports season 4 as expired. While the
// clock is unsynced the remembered index stays, so a change is noticed at a later tick.
void GuildManager::DetectGiftSeasonTransition() {
  if (_giftSeason == nullptr || !GiftSeasonClockTrusted()) return;
  const int32_t now = ActiveGiftSeasonIndex(*_giftSeason, GetGiftSeasonNowUtc());
  if (now == _lastActiveGiftSeasonIndex) return;
  const int32_t previous = _lastActiveGiftSeasonIndex;
  // Stored before the clearing and the message, so a listener that leads back here finds no
  // difference and the season does not expire twice.
  _lastActiveGiftSeasonIndex = now;
  if (previous == 0) return;
  ClearGiftCurrencies();
  GuildGiftSeasonExpiredMessage expired;
  expired.ExpiredSeasonIndex = previous;
  MessageBroker().PublishSafe(expired);
}

void GuildManager::ClearGiftCurrencies() {
  CurrencyManager* wallet = nullptr;
  if (!ServiceAccessor::TryGet<CurrencyManager>(wallet) || wallet == nullptr) return;
  // The first pass finds the last currency with a balance, since the second has to know which
  // change is the final one. With balances 0, 3, 0, 5 the last index is 3, and only that change
  // passes true as its fourth argument.
  int last = -1;
  for (size_t i = 0; i < GiftCurrencies.size(); ++i)
    if (wallet->GetCurrency(GiftCurrencies[i]) >= 1) last = static_cast<int>(i);
  if (last < 0) return;
  for (size_t i = 0; i < GiftCurrencies.size(); ++i) {
    const int32_t held = wallet->GetCurrency(GiftCurrencies[i]);
    if (held <= 0) continue;
    wallet->ModifyCurrency(GiftCurrencies[i], -held, false, static_cast<int>(i) == last, "ClearGiftCurrencies");
  }
}

// The subscription ends before the module stops, so no tick reaches a stopped module. Resetting
// the index and the accumulator lets InitializeGiftSeason start afresh.
void GuildManager::CleanupGiftSeason() {
  // Only a tick service still installed is told (at shutdown it may be gone already).
  if (_giftSeasonTickService != nullptr &&
      pellum::MainInstaller::TryResolve<pellum::ITickService>() == _giftSeasonTickService)
    _giftSeasonTickService->UnsubscribeOnUpdate(this, &GuildManager::OnGiftSeasonTick);
  _giftSeasonTickService = nullptr;
  StopModule(_giftSeason);
  _lastActiveGiftSeasonIndex = 0;
  _giftSeasonTickAccumulator = 0.0f;
}

}  // namespace game
