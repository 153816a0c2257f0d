// The raid side of the guild manager: today's status and its refresh, the boss lookup, the clear
// submission with the paid-entry charge, the strengthen buff, the ranking, and the raid quests.

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/util/Json.h"
#include "engine/util/Saturate.h"
#include "game/battle/damage/DamageCalculationManager.h"
#include "game/battle/stage/StageManager.h"
#include "game/core/managers/ServiceAccessor.h"
#include "game/core/messages/GuildMessages.h"
#include "game/core/resources/ResourceManager.h"
#include "game/core/util/RLog.h"
#include "game/data/guild/ClanConstDataParser.h"
#include "game/data/units/EnemyDataSO.h"
#include "game/meta/currency/CurrencyManager.h"
#include "game/meta/skins/SkinManager.h"
#include "game/server/services/IServerService.h"
#include "game/social/guild/core/GuildManager.h"
#include "game/ui/core/ScreenNames.h"
#include "game/ui/core/UIManager.h"
#include "game/ui/core/ScreenTypeRegistry.h"

namespace game {

namespace {

// The one track name the code compares with: any other string is handled as the personal track,
// both when marking claims and when granting rewards.
constexpr const char* RAID_TRACK_MEMBER = "member";

}  // namespace

// The message carries no data, so the caches have to be updated before this is called; listeners
// read them from the manager.
void GuildManager::PublishRaidStatusUpdated() { MessageBroker().PublishSafe(GuildRaidStatusUpdatedMessage{}); }

// ---- status

engine::Task<bool> GuildManager::EnsureRaidStatusFreshAsync() {
  if (IsRaidStatusCacheFresh()) co_return true;
  engine::Task<> refresh = RefreshRaidStatusAsync();
  co_await refresh;
  // The stamp is tested again instead of assuming success, because the refresh returns nothing and
  // can end early without a server or a valid reply.
  co_return IsRaidStatusCacheFresh();
}

engine::Task<> GuildManager::RefreshRaidStatusAsync() {
  Fetcher fetch = [this] { return RefreshRaidStatusCoreAsync(); };
  // Overlapping refreshes meet under the Raid key, so callers should come through here and not
  // start RefreshRaidStatusCoreAsync directly.
  return RunDedupedAsync(EGuildApiKey::Raid, std::move(fetch));
}

// Waits for a clear still being submitted, then fetches the raid status and the quest status. Each
// is compared as JSON text with the last one seen, and at most one update message covers both.
engine::Task<> GuildManager::RefreshRaidStatusCoreAsync() {
  IServerService* server = Server();
  if (server == nullptr) co_return;
  // A clear on its way is counted in the status; a clear that failed does not hold the refresh.
  try {
    // A local copy of the task is awaited, so a new submission that replaces the member during the
    // wait does not affect this one.
    engine::Task<> pending = _pendingRaidClear;
    co_await pending;
  } catch (...) {
    RLog::LogError("[GuildManager] 레이드 클리어 제출 실패 후 상태를 새로 고칩니다: " +
                   RLog::MessageOf(std::current_exception()));
  }
  // The server is looked up again after each wait, since it may have gone away in the meantime.
  server = Server();
  if (server == nullptr) co_return;
  engine::Task<Reply<GuildRaidEnterResponse>> enter = server->EnterGuildRaidAsync();
  Reply<GuildRaidEnterResponse> reply = co_await enter;
  if (!Succeeded(reply) || !reply->data->status) co_return;
  // The stamp is set once the status has arrived. A failed quest request further down does not
  // undo it; the older quest data then stays in the cache.
  _lastRaidStatusRefreshUtc = NowUtcOrFallback();
  bool changed = false;
  const std::string text = engine::json::ToJsonText(*reply->data->status);
  // An unchanged text skips the model, the loading of the boss data and the message.
  if (!_lastRaidStatusJson || *_lastRaidStatusJson != text) {
    GuildRaidStatus status = reply->data->status->ToModel();
    // The boss is resolved on the local status before it moves into the cache, so readers do not
    // meet a new status whose boss is still loading.
    engine::Task<> resolve = ResolveRaidBossAsync(&status);
    co_await resolve;
    _cachedRaidStatus = std::move(status);
    _lastRaidStatusJson = text;
    changed = true;
  }
  server = Server();
  if (server != nullptr) {
    engine::Task<Reply<GuildRaidQuestStatusResponse>> quests = server->GetGuildRaidQuestStatusAsync();
    Reply<GuildRaidQuestStatusResponse> questReply = co_await quests;
    if (questReply && !questReply->hasError && questReply->data) {
      const std::string questText = engine::json::ToJsonText(*questReply->data);
      if (!_lastRaidQuestJson || *_lastRaidQuestJson != questText) {
        _cachedRaidQuestStatus = *questReply->data;
        _lastRaidQuestJson = questText;
        changed = true;
      }
    }
  }
  if (changed) PublishRaidStatusUpdated();
}

// Fills in the boss id and name in two lookups: the stage gives the id, the enemy data gives the
// name. The caller keeps the status alive until the task ends, since it is written to after the
// waits.
engine::Task<> GuildManager::ResolveRaidBossAsync(GuildRaidStatus* status) {
  if (status == nullptr || status->StageId < 1) co_return;
  const int32_t stageId = status->StageId;
  int32_t bossId = 0;
  StageManager* stages = nullptr;
  if (ServiceAccessor::TryGet<StageManager>(stages) && stages != nullptr) {
    engine::Task<std::shared_ptr<StageDataSO>> load = stages->GetStageDataAsync(stageId);
    std::shared_ptr<StageDataSO> stage = co_await load;
    if (stage) bossId = stage->bossID;
  }
  // Written even when the stage was not found, so the id is then 0 and not a leftover.
  status->BossId = bossId;
  if (bossId < 1) co_return;
  ResourceManager* resources = nullptr;
  if (!ServiceAccessor::TryGet<ResourceManager>(resources) || resources == nullptr) {
    // The name is cleared when it cannot be looked up, so an older name never stands beside the
    // new id.
    status->BossName.reset();
    co_return;
  }
  engine::Task<std::shared_ptr<const EnemyDataSO>> enemy =
      resources->LoadResourceAsync<EnemyDataSO>("ScriptableObjects/EnemyData/" + std::to_string(bossId));
  std::shared_ptr<const EnemyDataSO> row = co_await enemy;
  if (row) status->BossName = row->enemyName;
  else status->BossName.reset();
}

// ---- clears

GuildRaidClearRequest GuildManager::BuildClearRequest(int64_t damage) {
  // Collects the player's look and combat power as they are at this moment. Without a SkinManager
  // the weapon and body fields keep their defaults.
  GuildRaidClearRequest request;
  const LocalProfileInfo me = ResolveLocalProfileInfo();
  request.profile_border = me.profileBorder;
  request.profile_icon = me.profileIcon;
  request.applied_pass_type = me.appliedPassType;
  SkinManager* skins = nullptr;
  if (ServiceAccessor::TryGet<SkinManager>(skins) && skins != nullptr) {
    request.equip_weapon = skins->EquippedWeaponSkinID();
    request.equip_body = skins->EquippedHeroSkinID();
  }
  request.atk = ResolveLocalCombatPower();
  request.damage = damage;
  return request;
}

// The request is built before the coroutine is called, so changes of equipment while it is being
// sent do not alter it. The task is kept for RefreshRaidStatusCoreAsync to wait on.
void GuildManager::SubmitRaidClear(int64_t damage) { _pendingRaidClear = SubmitRaidClearCoreAsync(BuildClearRequest(damage)); }

engine::Task<> GuildManager::SubmitRaidClearCoreAsync(GuildRaidClearRequest request) {
  // Whatever happens to the reply, the paid mark ends with this submission; the task itself never
  // fails, so the refresh that awaits it always goes on.
  try {
    engine::Task<Reply<GuildRaidClearResponse>> send = ClearRaidBattleAsync(request);
    Reply<GuildRaidClearResponse> reply = co_await send;
    // The paid entry is charged only after the server took the clear without an error; a failed
    // submission costs no gems. The reply needs no data for this.
    if (reply && !reply->hasError && _pendingRaidEntryPaid) {
      const int32_t price = ClanConstDataParser::RaidSpendGem();
      CurrencyManager* wallet = GetManager<CurrencyManager>();
      if (price > 0 && wallet != nullptr)
        wallet->ModifyCurrency(ECurrencyType::Gem, -price, false, true, "SubmitRaidClearCoreAsync");
    }
  } catch (...) {
    RLog::LogError("[GuildManager] 레이드 클리어 제출 중 오류: " + RLog::MessageOf(std::current_exception()));
  }
  _pendingRaidEntryPaid = false;
}

engine::Task<GuildManager::Reply<GuildRaidClearResponse>> GuildManager::ClearRaidBattleAsync(GuildRaidClearRequest request) {
  // The request is a coroutine parameter, so the reference stays valid until the reply arrives.
  auto call = [&](IServerService& s) { return s.ClearGuildRaidAsync(request); };
  engine::Task<Reply<GuildRaidClearResponse>> send = SendAsync<GuildRaidClearResponse>(call);
  Reply<GuildRaidClearResponse> reply = co_await send;
  // A clear changes the status, so the stamp goes back to the minimum and the next freshness check
  // has to fetch again.
  if (Succeeded(reply)) _lastRaidStatusRefreshUtc = engine::DateTime::MinValue();
  co_return reply;
}

engine::Task<GuildManager::Reply<GuildRaidStrengthenDoc>> GuildManager::StrengthenRaidBuffAsync() {
  auto call = [](IServerService& s) { return s.StrengthenGuildRaidBuffAsync(); };
  engine::Task<Reply<GuildRaidStrengthenDoc>> send = SendAsync<GuildRaidStrengthenDoc>(call);
  Reply<GuildRaidStrengthenDoc> reply = co_await send;
  // Without a cached status there is nothing to patch; the reply still goes back to the caller.
  if (Succeeded(reply) && _cachedRaidStatus) {
    _cachedRaidStatus->Strengthen = std::make_shared<GuildRaidStrengthen>(reply->data->ToModel());
    // The cached status no longer matches the stored text. Dropping the text makes the next
    // refresh rebuild the status even if the server sends the same JSON as before.
    _lastRaidStatusJson.reset();
    PublishRaidStatusUpdated();
  }
  co_return reply;
}

engine::Task<GuildManager::Reply<GuildRaidRankingResponse>> GuildManager::GetRaidRankingAsync() {
  auto call = [](IServerService& s) { return s.GetGuildRaidRankingAsync(); };
  engine::Task<Reply<GuildRaidRankingResponse>> send = SendAsync<GuildRaidRankingResponse>(call);
  co_return co_await send;
}

// The JSON texts have to go together with the caches. If a text stayed, an identical reply would
// count as unchanged and the emptied cache would not be filled again.
void GuildManager::ResetRaidCache() {
  _cachedRaidStatus.reset();
  _cachedRaidQuestStatus.reset();
  _lastRaidStatusRefreshUtc = engine::DateTime::MinValue();
  _lastRaidStatusJson.reset();
  _lastRaidQuestJson.reset();
}

// Yesterday's status remains readable but loses its stamp. Only an open and active raid lobby
// triggers a fetch at once; otherwise the next EnsureRaidStatusFreshAsync does it.
void GuildManager::OnDailyResetForRaid() {
  _lastRaidStatusRefreshUtc = engine::DateTime::MinValue();
  UIManager* ui = GetManager<UIManager>();
  if (ui == nullptr) return;
  const std::optional<UIType> lobby = ScreenTypeRegistry::Find(ScreenNames::GUILD_RAID_LOBBY_UI);
  if (!lobby) return;
  UIBase* open = ui->IsOpened(*lobby);
  if (open != nullptr && open->gameObject()->activeInHierarchy()) RefreshRaidStatusAsync().Forget();
}

// ---- raid quests

bool GuildManager::HasClaimableRaidQuest() const {
  if (!_cachedRaidQuestStatus) return false;
  const GuildRaidQuestStatusResponse& status = *_cachedRaidQuestStatus;
  // Gives a pointer into the cached status, or null when the server sent no list. It is used only
  // within this call, while the cache stays in place.
  const auto ids = [](const std::optional<std::vector<int32_t>>& list) { return list ? &*list : nullptr; };
  // The personal track is measured by the player's own daily damage, the member track by that of
  // the whole guild.
  const bool personal = _raidPersonalReward && _raidPersonalReward->HasClaimable(status.my_daily_damage, ids(status.claimed_personal_ids));
  const bool member = _raidMemberReward && _raidMemberReward->HasClaimable(status.guild_daily_damage, ids(status.claimed_member_ids));
  return personal || member;
}

void GuildManager::CacheRaidQuestStatus(const std::optional<GuildRaidQuestStatusResponse>& status) {
  if (!status) return;
  _cachedRaidQuestStatus = status;
  // The text is stored along with the data, so a following refresh with the same quest status sees
  // no change and publishes nothing for it.
  _lastRaidQuestJson = engine::json::ToJsonText(*status);
  PublishRaidStatusUpdated();
}

// Despite the cache there is no freshness test: each call asks the server, and only success
// replaces the cached quest status.
engine::Task<bool> GuildManager::EnsureRaidQuestStatusFreshAsync() {
  engine::Task<Reply<GuildRaidQuestStatusResponse>> fetch = GetRaidQuestStatusAsync();
  Reply<GuildRaidQuestStatusResponse> reply = co_await fetch;
  if (!Succeeded(reply)) co_return false;
  CacheRaidQuestStatus(*reply->data);
  co_return true;
}

engine::Task<GuildManager::Reply<GuildRaidQuestStatusResponse>> GuildManager::GetRaidQuestStatusAsync() {
  auto call = [](IServerService& s) { return s.GetGuildRaidQuestStatusAsync(); };
  engine::Task<Reply<GuildRaidQuestStatusResponse>> send = SendAsync<GuildRaidQuestStatusResponse>(call);
  co_return co_await send;
}

engine::Task<GuildManager::Reply<GuildRaidQuestClaimResponse>> GuildManager::ClaimRaidQuestAsync(std::string track,
                                                                                                 int32_t questId) {
  auto call = [&](IServerService& s) { return s.ClaimGuildRaidQuestAsync(track, questId); };
  engine::Task<Reply<GuildRaidQuestClaimResponse>> send = SendAsync<GuildRaidQuestClaimResponse>(call);
  Reply<GuildRaidQuestClaimResponse> reply = co_await send;
  if (Succeeded(reply) && reply->data->is_claimed) {
    // The claim is marked and the reward granted before the message goes out, so a listener that
    // asks HasClaimableRaidQuest sees the new state.
    MarkRaidQuestClaimed(track, questId);
    GrantRaidQuestRewards(track, {questId}, reply->data->grantIds);
    // The cached lists were edited by hand, so the stored text is dropped and the next refresh
    // takes the server's version.
    _lastRaidQuestJson.reset();
    PublishRaidStatusUpdated();
  }
  co_return reply;
}

engine::Task<GuildManager::Reply<GuildRaidQuestClaimMultiResponse>> GuildManager::ClaimRaidQuestsAsync(
    std::string track, std::vector<int32_t> questIds) {
  auto call = [&](IServerService& s) { return s.ClaimGuildRaidQuestsAsync(track, questIds); };
  engine::Task<Reply<GuildRaidQuestClaimMultiResponse>> send = SendAsync<GuildRaidQuestClaimMultiResponse>(call);
  Reply<GuildRaidQuestClaimMultiResponse> reply = co_await send;
  if (!Succeeded(reply) || !reply->data->claimed) co_return reply;
  // Only tiers the server confirms are marked and paid: if 1, 2 and 3 were asked for and 2 was
  // refused, the list holds 1 and 3. An empty list ends the call with no change.
  std::vector<int32_t> confirmed;
  for (const GuildRaidQuestClaimResponse& entry : *reply->data->claimed)
    if (entry.is_claimed) confirmed.push_back(entry.quest_id);
  if (confirmed.empty()) co_return reply;
  for (int32_t id : confirmed) MarkRaidQuestClaimed(track, id);
  // The server confirmed these tiers: their rewards are the player's whatever screen asked.
  GrantRaidQuestRewards(track, confirmed, reply->data->grantIds);
  _lastRaidQuestJson.reset();
  PublishRaidStatusUpdated();
  co_return reply;
}

// Edits only the cached lists. Without a cached quest status it does nothing, and the callers
// still grant the rewards.
void GuildManager::MarkRaidQuestClaimed(const std::string& track, int32_t questId) {
  if (!_cachedRaidQuestStatus) return;
  std::optional<std::vector<int32_t>>& list =
      track == RAID_TRACK_MEMBER ? _cachedRaidQuestStatus->claimed_member_ids : _cachedRaidQuestStatus->claimed_personal_ids;
  // A list the server left out is created here, and an id already in it is not added again.
  if (!list) list.emplace();
  if (std::find(list->begin(), list->end(), questId) == list->end()) list->push_back(questId);
}

// Looks up the tiers of the track and credits those whose id was claimed, returning the sum for
// each currency. With tiers 1 and 2 worth 50 and 70 gems, claiming both returns 120 gems. Only
// changes the wallet accepts are counted.
std::map<ECurrencyType, int32_t> GuildManager::GrantRaidQuestRewards(const std::string& track,
                                                                     const std::vector<int32_t>& questIds,
                                                                     const std::vector<std::string>& grantIds) {
  std::map<ECurrencyType, int32_t> granted;
  std::vector<GuildRaidRewardTier> tiers;
  if (track == RAID_TRACK_MEMBER) {
    if (_raidMemberReward) tiers = _raidMemberReward->GetTiers();
  } else if (_raidPersonalReward) {
    tiers = _raidPersonalReward->GetTiers();
  }
  CurrencyManager* wallet = GetManager<CurrencyManager>();
  // Grants are taken once for the whole list, before any tier is paid. If they were applied
  // before, the result is empty and the wallet stays as it is.
  if (wallet != nullptr && !wallet->TakeServerGrants(grantIds)) return granted;  // applied already
  for (const GuildRaidRewardTier& tier : tiers) {
    // A tier of no currency (-1) or no amount is claimed and adds nothing.
    if (std::find(questIds.begin(), questIds.end(), tier.Id) == questIds.end() || tier.RewardAmount <= 0 ||
        tier.RewardType == static_cast<ECurrencyType>(-1))
      continue;
    if (wallet != nullptr && wallet->ModifyCurrency(tier.RewardType, tier.RewardAmount, false, false, "GrantAndShowRewards"))
      engine::AddSaturated(granted[tier.RewardType], tier.RewardAmount);
  }
  // One save follows all the tiers, and only if something was credited. It runs on its own, so the
  // caller does not wait for it.
  if (wallet != nullptr && !granted.empty()) wallet->SaveCurrencyDataAsync().Forget();
  return granted;
}

}  // namespace game
