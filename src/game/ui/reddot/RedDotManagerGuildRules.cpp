// RedDotManager: the guild badges under "Lobby.Guild". Each check reads the guild manager's caches
// where they are loaded and the server's one-call summary (GuildMainRedDotResponse) where they are
// not; a check whose cache is not loaded leaves its node alone. While the guild content is locked
// the badges are cleared, the raid badge only by the raid check itself.

#include <exception>
#include <string>
#include <vector>

#include "engine/util/Format.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/progress/unlocks/ContentUnlockManager.h"
#include "game/social/guild/core/GuildDiscountModule.h"
#include "game/social/guild/core/GuildManager.h"
#include "game/social/guild/core/GuildQuestModule.h"
#include "game/ui/reddot/GuildRedDotKeys.h"
#include "game/ui/reddot/RedDotManager.h"

namespace game {

namespace {

constexpr const char* kJoinRequestNode = "Lobby.Guild.Hall.Manage.JoinRequest";
constexpr const char* kDonationFreeNode = "Lobby.Guild.Mission.Donation.Free";
constexpr const char* kDonationNode = "Lobby.Guild.Mission.Donation";
constexpr const char* kDiscountNode = "Lobby.Guild.Supply.Discount";
constexpr const char* kQuestAggregateNode = "Lobby.Guild.Mission.QuestAggregate";
constexpr const char* kProgressAggregateNode = "Lobby.Guild.Mission.ProgressAggregate";
constexpr const char* kRaidNode = "Lobby.Guild.Raid";

// The quest module once its status is loaded, else none.
GuildQuestModule* LoadedGuildQuests() {
  GuildQuestModule* quests = GuildQuestModule::Current();
  // An unloaded status is reported like an absent module, so callers need a single null test
  // before they trust the quest data over the server summary.
  return quests != nullptr && quests->IsStatusLoaded() ? quests : nullptr;
}

// While this is false the server summary decides the discount badge; once today's state is cached,
// CheckGuildSupplyDiscountAvailability does.
bool HasTodaysDiscountState(const GuildManager& guild) {
  return guild.Discount() != nullptr && guild.Discount()->CachedToday().has_value();
}

}  // namespace

// An absent unlock manager counts as locked, so the guild checks then clear their badges instead
// of leaving them.
bool RedDotManager::IsGuildContentUnlocked() {
  const ContentUnlockManager* unlocks = FindManagerQuietly<ContentUnlockManager>();
  return unlocks != nullptr && unlocks->IsContentUnlocked(EContentType::UI_Guild);
}

void RedDotManager::ClearGuildRedDots() {
  for (const char* node : {kJoinRequestNode, kDonationFreeNode, kDiscountNode, kQuestAggregateNode, kProgressAggregateNode})
    SetRedDotActive(node, false);
  DeactivateAllGuildMissionDynamicNodes();
}

// Switches off the nodes under the mission root, found by id because quest and tier nodes are
// added at run time. The dot at the end of the prefix leaves out the root itself and ids that
// merely begin with the same text. The two donation nodes are spared, as the donation check looks
// after them.
void RedDotManager::DeactivateAllGuildMissionDynamicNodes() {
  const std::string prefix = std::string(GuildRedDotKeys::MISSION_ROOT) + ".";
  std::vector<std::string> ids;
  for (const auto& [id, node] : _redDotNodes)
    if (id.rfind(prefix, 0) == 0 && id != kDonationNode && id != kDonationFreeNode) ids.push_back(id);
  // The ids were gathered first so that _redDotNodes is not being walked while SetRedDotActive
  // works on the nodes.
  for (const std::string& id : ids) SetRedDotActive(id, false);
}

// The summary goes first and the detailed checks after it, so they have the last word: a
// join-request badge lit from the summary is switched off again when the player is not the leader
// of a guild that joins by approval.
void RedDotManager::CheckGuildAvailability() {
  if (!IsGuildContentUnlocked()) {
    ClearGuildRedDots();
    return;
  }
  CheckGuildMainRedDotAvailability();
  CheckGuildJoinRequestAvailability();
  CheckGuildMissionAvailability();
  CheckGuildDonationAvailability();
  CheckGuildSupplyDiscountAvailability();
  CheckGuildRaidAvailability();
}

// Has no lock test in front, since each check makes its own. With the guild locked it therefore
// still reaches the raid check, which clears the raid badge; CheckGuildAvailability returns before
// that.
void RedDotManager::RunFullGuildRefresh() {
  CheckGuildMainRedDotAvailability();
  CheckGuildJoinRequestAvailability();
  CheckGuildDonationAvailability();
  CheckGuildSupplyDiscountAvailability();
  CheckGuildMissionAvailability();
  CheckGuildRaidAvailability();
}

// Fills in from the summary only what has no loaded cache, so that an older summary does not
// overwrite fresher details. Without a cached summary no badge changes.
void RedDotManager::CheckGuildMainRedDotAvailability() {
  if (!IsGuildContentUnlocked()) {
    ClearGuildRedDots();
    return;
  }
  const GuildManager* guild = FindManagerQuietly<GuildManager>();
  if (guild == nullptr || !guild->CachedMainRedDot()) return;
  const GuildMainRedDotResponse& summary = *guild->CachedMainRedDot();
  if (!guild->IsPendingJoinRequestCountLoaded()) SetRedDotActive(kJoinRequestNode, summary.join_request);
  if (!guild->IsDailyDonationLoaded()) SetRedDotActive(kDonationFreeNode, summary.donation);
  if (!HasTodaysDiscountState(*guild)) SetRedDotActive(kDiscountNode, summary.discount);
  // With the quest status loaded, single quest and tier nodes show what is claimable. The
  // aggregates must then be dark, or a summary fetched before a claim would keep the mission badge
  // lit.
  if (LoadedGuildQuests() != nullptr) {
    SetRedDotActive(kQuestAggregateNode, false);
    SetRedDotActive(kProgressAggregateNode, false);
  } else {
    SetRedDotActive(kQuestAggregateNode, summary.quest_mission);
    SetRedDotActive(kProgressAggregateNode, summary.quest_progress);
  }
}

void RedDotManager::CheckGuildJoinRequestAvailability() {
  if (!IsGuildContentUnlocked()) {
    SetRedDotActive(kJoinRequestNode, false);
    return;
  }
  const GuildManager* guild = FindManagerQuietly<GuildManager>();
  if (guild == nullptr) return;
  // Only the leader of a guild with the APPROVAL join type gets this badge; any other player has
  // it cleared.
  const bool approvalLeader = guild->HasGuild() && guild->IsMyGuildLeader() && guild->CachedMyGuild() &&
                              guild->CachedMyGuild()->JoinType == EGuildJoinType::APPROVAL;
  if (!approvalLeader) {
    SetRedDotActive(kJoinRequestNode, false);
    return;
  }
  // Until the count is loaded the badge stays untouched, which keeps the value
  // CheckGuildMainRedDotAvailability took from the summary.
  if (guild->IsPendingJoinRequestCountLoaded()) SetRedDotActive(kJoinRequestNode, guild->CachedPendingJoinRequestCount() > 0);
}

void RedDotManager::CheckGuildDonationAvailability() {
  const GuildManager* guild = FindManagerQuietly<GuildManager>();
  // A player known to have no guild loses the badge, while an absent guild manager says nothing
  // about it and leaves the badge alone further down.
  if (!IsGuildContentUnlocked() || (guild != nullptr && !guild->HasGuild())) {
    SetRedDotActive(kDonationFreeNode, false);
    return;
  }
  if (guild == nullptr || !guild->IsDailyDonationLoaded()) return;
  // Lit at a count of 0 for the day, dark from the first donation on.
  SetRedDotActive(kDonationFreeNode, guild->CachedDailyDonationCount() < 1);
}

void RedDotManager::CheckGuildSupplyDiscountAvailability() {
  const GuildManager* guild = FindManagerQuietly<GuildManager>();
  if (!IsGuildContentUnlocked() || (guild != nullptr && !guild->HasGuild())) {
    SetRedDotActive(kDiscountNode, false);
    return;
  }
  if (guild == nullptr || !HasTodaysDiscountState(*guild)) return;
  // Discount() cannot be null here, because HasTodaysDiscountState has just tested it.
  SetRedDotActive(kDiscountNode, !guild->Discount()->HasParticipatedToday());
}

// Replaces the two aggregate badges by one node per active quest and per progress tier. It returns
// without a change until the quest status is loaded, so the aggregates from the summary stay in
// force up to then.
void RedDotManager::CheckGuildMissionAvailability() {
  if (!IsGuildContentUnlocked()) {
    DeactivateAllGuildMissionDynamicNodes();
    return;
  }
  if (FindManagerQuietly<GuildManager>() == nullptr) return;
  const GuildQuestModule* quests = LoadedGuildQuests();
  if (quests == nullptr) return;
  SetRedDotActive(kQuestAggregateNode, false);
  SetRedDotActive(kProgressAggregateNode, false);
  for (const auto& quest : quests->ActiveQuests()) {
    if (!quest) continue;
    const std::string id = GuildRedDotKeys::MissionQuest(quest->questID);
    AddNode(id, engine::Format("미션 {0}", quest->questID), GuildRedDotKeys::MISSION_ROOT);
    // Lit between completion and claim: an unfinished quest and a claimed one are both dark.
    SetRedDotActive(id, quests->IsQuestCompleted(quest.get()) && !quests->IsQuestClaimed(quest->questID));
  }
  const int32_t exp = quests->TotalExp();
  for (const auto& tier : quests->ProgressAll()) {
    if (!tier) continue;
    const std::string id = GuildRedDotKeys::MissionProgress(tier->index);
    AddNode(id, engine::Format("진척도 {0}", tier->index), GuildRedDotKeys::MISSION_ROOT);
    // The tier's requiredTickets is compared with the total experience: at 50 experience a tier of
    // 40 is lit until claimed, and a tier of 60 stays dark.
    SetRedDotActive(id, !quests->IsProgressTierClaimed(tier->index) && exp >= tier->requiredTickets);
  }
}

// Unlike the other guild checks, an absent guild manager clears this badge. A cached raid status
// answers at once; otherwise a fetch is started and the badge keeps its state until that ends.
void RedDotManager::CheckGuildRaidAvailability() {
  GuildManager* guild = FindManagerQuietly<GuildManager>();
  if (!IsGuildContentUnlocked() || guild == nullptr || !guild->HasGuild()) {
    SetRedDotActive(kRaidNode, false);
    return;
  }
  if (guild->CachedRaidQuestStatus()) {
    SetRedDotActive(kRaidNode, guild->HasClaimableRaidQuest());
    return;
  }
  RefreshGuildRaidRedDotAsync(guild).Forget();
}

engine::Task<> RedDotManager::RefreshGuildRaidRedDotAsync(GuildManager* guildManager) {
  try {
    const bool fresh = co_await guildManager->EnsureRaidQuestStatusFreshAsync();
    // The guild manager may have gone while the status was fetched.
    GuildManager* guild = FindManagerQuietly<GuildManager>();
    // The manager is looked up again and compared by address before use, so a result that belongs
    // to a replaced manager is dropped. A status that is not fresh changes nothing either.
    if (fresh && guild == guildManager) SetRedDotActive(kRaidNode, guild->HasClaimableRaidQuest());
  } catch (const std::exception&) {
    // A failed background refresh leaves the badge as it was.
  }
}

}  // namespace game
