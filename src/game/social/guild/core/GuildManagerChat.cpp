// The guild chat and the leader's direct messages of GuildManager.

#include <algorithm>
#include <memory>

#include "engine/tasks/Awaitables.h"
#include "engine/util/String.h"
#include "game/social/guild/core/GuildQuestModule.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/managers/ServiceAccessor.h"
#include "game/core/messages/GuildMessages.h"
#include "game/core/util/RLog.h"
#include "game/meta/membership/MembershipManager.h"
#include "game/progress/quests/DailyQuestManager.h"
#include "game/save/PlayerDataManager.h"
#include "game/server/services/IServerService.h"
#include "game/server/time/ServerTimeManager.h"
#include "game/social/guild/core/GuildManager.h"
#include "game/ui/core/ToastManager.h"

namespace game {

namespace {

// Sends and fetches guild chat lines and direct messages through the server facade and announces
// new ones on the broker. Chat lines from sends and polls meet in one set of seen ids, which
// decides whether a fetched line is still news, while direct messages keep a separate set and no
// cached list. The poll loop is a timed caller of the ordinary chat fetch, so polled pages follow
// the same path as pages a screen asks for.
constexpr const char* CHAT_NOT_READY_LOG = "[GuildManager] ServerManager 가 준비되지 않았습니다.";

}  // namespace

engine::DateTime GuildManager::GetNowUtc() {
  ServerTimeManager* clock = nullptr;
  if (ServiceAccessor::TryGet<ServerTimeManager>(clock) && clock != nullptr) return clock->NowUnscaled();
  return engine::DateTime::UtcNow();
}

// A field whose manager is not registered keeps its default 0, so a send still goes out without a
// complete profile.
GuildManager::LocalProfileInfo GuildManager::ResolveLocalProfileInfo() {
  LocalProfileInfo info;
  PlayerDataManager* player = nullptr;
  if (ServiceAccessor::TryGet<PlayerDataManager>(player) && player != nullptr) {
    info.profileBorder = player->EquippedFrameIndex();
    info.profileIcon = player->EquippedIconIndex();
  }
  MembershipManager* membership = nullptr;
  if (ServiceAccessor::TryGet<MembershipManager>(membership) && membership != nullptr)
    info.appliedPassType = membership->GetAppliedPassType();
  return info;
}

// One sent line counts towards two separate trackers, and either may be missing without holding
// back the other.
void GuildManager::NotifyDailyQuestChatSent() {
  DailyQuestManager* quests = nullptr;
  if (ServiceAccessor::TryGet<DailyQuestManager>(quests) && quests != nullptr)
    quests->UpdateQuestProgress(EDailyQuestCondition::ClanChat, 1);
  if (GuildQuestModule* missions = GuildQuestModule::Current()) missions->IncrementProgress(EDailyQuestCondition::ClanChat, 1);
}

// Drops expired stamps from the front, which suffices because stamps are pushed in the order the
// sends were accepted. The comparison is strict: at 12:01:00 the cutoff is 12:00:00, so a stamp of
// 11:59:59 goes and one of exactly 12:00:00 still counts.
int32_t GuildManager::CountRecentSendsInWindow() {
  const engine::DateTime cutoff = GetNowUtc() - engine::TimeSpan::FromSeconds(ChatSpamWindowSeconds);
  while (!_recentSendTimestamps.empty() && _recentSendTimestamps.front() < cutoff) _recentSendTimestamps.pop();
  return static_cast<int32_t>(_recentSendTimestamps.size());
}

int32_t GuildManager::RemainingChatSendCount() { return std::max(0, ChatSpamMaxMessages - CountRecentSendsInWindow()); }

engine::Task<std::optional<GuildChatMessage>> GuildManager::SendChatAsync(std::string text) {
  IServerService* server = Server();
  if (server == nullptr) {
    RLog::LogError(CHAT_NOT_READY_LOG);
    co_return std::nullopt;
  }
  // Blank text leaves before the limit check, so it neither shows the toast nor uses up a send.
  if (engine::str::IsNullOrWhiteSpace(text)) co_return std::nullopt;
  if (CountRecentSendsInWindow() >= ChatSpamMaxMessages) {
    ToastManager::ShowToast(LocalizationManager::GetLocalizedText("clan_chat_rate_limit"));
    co_return std::nullopt;
  }
  const LocalProfileInfo me = ResolveLocalProfileInfo();
  engine::Task<Reply<GuildSendChatResponse>> send =
      server->SendGuildChatAsync(text, me.profileBorder, me.profileIcon, me.appliedPassType);
  Reply<GuildSendChatResponse> reply = co_await send;
  if (!Succeeded(reply) || !reply->data->chat) co_return std::nullopt;
  // Stamped only once the server has accepted the line, so failed sends cost nothing of the
  // allowance; 18 stamps in the window leave 2 sends.
  _recentSendTimestamps.push(GetNowUtc());
  GuildChatMessage line = reply->data->chat->ToModel(GiftCatalog());
  // Marked as seen here because the next polled page may hold this line too and would otherwise
  // announce it a second time.
  _seenChatIds.insert(line.Id);
  _chatCache.push_back(line);
  GuildChatReceivedMessage received;
  received.Chat = line;
  MessageBroker().PublishSafe(received);
  NotifyDailyQuestChatSent();
  co_return line;
}

engine::Task<std::vector<GuildChatMessage>> GuildManager::GetChatListAsync(std::optional<int32_t> limit,
                                                                         std::optional<engine::DateTime> beforeCreatedAt) {
  std::vector<GuildChatMessage> result;
  IServerService* server = Server();
  if (server == nullptr) co_return result;
  std::string before;
  // The time travels as UTC text, but whether the page counts as history is decided by the
  // optional itself, not by this string.
  if (beforeCreatedAt) before = beforeCreatedAt->ToUniversalTime().ToString("O").value_or(std::string());
  // The manager may be destroyed while the request is out. The weak pointer lives in the
  // coroutine, so it can be tested after the await before any member is touched.
  std::weak_ptr<int> alive = _chatAlive;
  engine::Task<Reply<GuildChatListResponse>> request = server->GetGuildChatListAsync(limit, before);
  Reply<GuildChatListResponse> reply = co_await request;
  if (alive.expired() || !Succeeded(reply) || !reply->data->chats) co_return result;
  // A history page (before a time) is for the panel that asked: its lines are marked as seen but
  // not announced, so the panel's append path never takes an older line for a new one.
  const bool historyPage = beforeCreatedAt.has_value();
  std::vector<GuildChatMessage> fresh;
  for (const GuildChatMessageDoc& doc : *reply->data->chats) {
    GuildChatMessage line = doc.ToModel(GiftCatalog());
    // The insert must stay first in the condition, or history lines would not be marked. With A
    // already seen, a newest page of A and B returns both but announces only B.
    if (_seenChatIds.insert(line.Id).second && !historyPage) fresh.push_back(line);
    result.push_back(std::move(line));
  }
  // The page replaces the cache whole, and does so before the publishing loop, so a handler that
  // reads RecentChats already finds the announced line there.
  if (!historyPage) _chatCache = result;
  for (GuildChatMessage& line : fresh) {
    GuildChatReceivedMessage received;
    received.Chat = std::move(line);
    MessageBroker().PublishSafe(received);
  }
  co_return result;
}

engine::Task<bool> GuildManager::SendDmAsync(std::string targetGamerId, std::string text) {
  IServerService* server = Server();
  if (server == nullptr) {
    RLog::LogError(CHAT_NOT_READY_LOG);
    co_return false;
  }
  if (engine::str::IsNullOrWhiteSpace(targetGamerId) || engine::str::IsNullOrWhiteSpace(text)) co_return false;
  const LocalProfileInfo me = ResolveLocalProfileInfo();
  engine::Task<Reply<GuildSendDmResponse>> send =
      server->SendGuildDmAsync(targetGamerId, text, me.profileBorder, me.profileIcon, me.appliedPassType);
  Reply<GuildSendDmResponse> reply = co_await send;
  if (!reply || reply->hasError || !reply->data || !reply->data->chat) co_return false;
  GuildChatMessage dm = reply->data->chat->ToModel(GiftCatalog());
  // A repeated id only suppresses the announcement; the send still reports true.
  if (_seenDmIds.insert(dm.Id).second) {
    GuildDmReceivedMessage received;
    received.Dm = std::move(dm);
    MessageBroker().PublishSafe(received);
  }
  co_return true;
}

engine::Task<std::vector<GuildChatMessage>> GuildManager::GetDmListAsync(std::optional<int32_t> limit) {
  std::vector<GuildChatMessage> result;
  IServerService* server = Server();
  if (server == nullptr) co_return result;
  engine::Task<Reply<GuildDmListResponse>> request = server->GetGuildDmListAsync(limit);
  Reply<GuildDmListResponse> reply = co_await request;
  if (!Succeeded(reply) || !reply->data->dms) co_return result;
  for (const GuildChatMessageDoc& doc : *reply->data->dms) {
    GuildChatMessage dm = doc.ToModel(GiftCatalog());
    if (_seenDmIds.insert(dm.Id).second) {
      GuildDmReceivedMessage received;
      // Copied, not moved, because the same message goes into the result afterwards.
      received.Dm = dm;
      MessageBroker().PublishSafe(received);
    }
    result.push_back(std::move(dm));
  }
  co_return result;
}

void GuildManager::StartChatPolling() {
  if (_isChatPolling || !HasGuild()) return;
  if (_chatPollCts) _chatPollCts->Cancel();
  _chatPollCts.emplace();
  // Set before the loop is launched, since the loop tests this flag on entry and would end at
  // once.
  _isChatPolling = true;
  ChatPollLoopAsync(_chatPollCts->Token()).Forget();
}

void GuildManager::StopChatPolling() {
  _isChatPolling = false;
  if (_chatPollCts) {
    _chatPollCts->Cancel();
    _chatPollCts.reset();
  }
}

engine::Task<> GuildManager::ChatPollLoopAsync(engine::CancellationToken token) {
  // The token is tested first: after a cancelled wait the manager may be gone, and the short
  // circuit keeps its members from being read.
  while (!token.IsCancellationRequested() && _isChatPolling && HasGuild()) {
    // Read anew each round, so opening or closing the panel changes the page size from the next
    // poll on.
    const int32_t limit = _isChatPanelExpanded ? ChatPollFetchLimit : ChatPollPreviewLimit;
    std::weak_ptr<int> alive = _chatAlive;
    try {
      engine::Task<std::vector<GuildChatMessage>> fetch = GetChatListAsync(limit);
      co_await fetch;
      // The fetch returns normally even when the manager has gone, so the loop needs its own check
      // before it reads members again.
      if (alive.expired()) co_return;
    } catch (const engine::OperationCanceled&) {
      co_return;
    } catch (...) {
      // One failed poll is retried after the wait.
    }
    // A stop followed by a start sets the flag again, so only the token tells this older loop that
    // it has been replaced.
    if (token.IsCancellationRequested()) co_return;
    try {
      // The wait begins after the reply, so a fetch of 800 ms puts polls about 5.8 seconds apart.
      // Cancelling the token ends the wait early.
      co_await engine::Delay(ChatPollIntervalMs, engine::DelayType::Realtime, token);
    } catch (const engine::OperationCanceled&) {
      co_return;
    }
  }
  // A lost guild ends the loop but leaves the flag set: the chat panel stops the polling when it
  // hides, and only then does a later start poll anew.
}

// Also forgets the gift claims still pending for the player, not only chat data. With the seen ids
// cleared, lines fetched later count as new again, and the send allowance is back at 20.
void GuildManager::ResetChatState() {
  StopChatPolling();
  _recentSendTimestamps = {};
  _seenChatIds.clear();
  _seenDmIds.clear();
  _chatCache.clear();
  _selfPendingClaimGiftIdxs.clear();
  _isChatPanelExpanded = false;
}

}  // namespace game
