// RedDotManager: the lobby's reward badges — free rewards, supply stamina, the daily ranking like,
// contents-continue rewards, the newbie package, membership daily rewards, the battle passes and
// the daily and guide quests. A rule whose manager is absent leaves its nodes as they were; an
// error of a feature manager ends its rule with the nodes set so far.

#include <string>
#include <vector>

#include "engine/util/Format.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/core/resources/ResourceManager.h"
#include "game/meta/membership/MembershipManager.h"
#include "game/meta/packages/FreeRewardManager.h"
#include "game/meta/packages/NewbiePackageManager.h"
#include "game/meta/passes/BattlePassManager.h"
#include "game/meta/stamina/StaminaManager.h"
#include "game/progress/quests/DailyQuestManager.h"
#include "game/progress/quests/GuideQuestManager.h"
#include "game/progress/roadmap/ContentsContinueManager.h"
#include "game/save/SaveRecords.h"
#include "game/social/rankings/RankingManager.h"
#include "game/ui/reddot/RedDotManager.h"

namespace game {

namespace {

// The placeholder takes the membership's index, so index 3 gives "Lobby.Membership.Item3".
constexpr const char* kMembershipItemNode = "Lobby.Membership.Item{0}";
// Tracks 0 (free), 1 and 2 of every pass level.
constexpr int32_t BATTLE_PASS_TRACKS = 3;

}  // namespace

void RedDotManager::CheckFreeRewardAvailability() {
  // The manager announces each claimable reward (FreeRewardEventData); the handler sets the node.
  if (FreeRewardManager* rewards = FindManagerQuietly<FreeRewardManager>()) rewards->CheckAvailableFreeRewards();
}

void RedDotManager::CheckSupplyStaminaAvailable() {
  const StaminaManager* stamina = FindManagerQuietly<StaminaManager>();
  if (stamina == nullptr) return;
  // One waiting bundle is enough to light the badge.
  SetRedDotActive("Stamina", stamina->GetAvailableSupplyStaminaBundleCount() >= 1);
}

void RedDotManager::CheckRankingLikeAvailability() {
  const RankingManager* ranking = FindManagerQuietly<RankingManager>();
  if (ranking == nullptr) return;
  // Lit for as long as the daily like reward has not been claimed.
  SetRedDotActive("Lobby.Ranking", !ranking->GetClaimedDailyLikeReward());
}

void RedDotManager::CheckContentsContinueRewardAvailability() {
  ContentsContinueManager* contents = FindManagerQuietly<ContentsContinueManager>();
  if (contents == nullptr) return;
  SetRedDotActive("Lobby.ContentsContinue", contents->HasUnclaimedReward());
}

// A product counts only when it has been bought and at least one of its days can be claimed. The
// first such product ends the search; if there is none, the badge is switched off.
void RedDotManager::CheckNewbiePackageRewardAvailability() {
  const NewbiePackageManager* packages = FindManagerQuietly<NewbiePackageManager>();
  if (packages == nullptr) return;
  bool any = false;
  for (const std::string& productId : packages->GetAllProductIds()) {
    if (packages->IsPurchased(productId) && !packages->GetClaimableDays(productId).empty()) {
      any = true;
      break;
    }
  }
  SetRedDotActive("Lobby.NewbiePackage", any);
}

// Works in three steps: the overall badge, the item badges of the memberships held, then the item
// badges of the others. The order matters, because the last step skips the items that the second
// one has just set.
void RedDotManager::CheckMembershipRewardAvailability() {
  const MembershipManager* membership = FindManagerQuietly<MembershipManager>();
  if (membership == nullptr) return;
  SetRedDotActive("Lobby.Membership", membership->HasClaimableDailyReward());

  const std::vector<ActiveMembershipData>& active = membership->ActiveMemberships();
  bool vip = false;
  bool vvip = false;
  for (const ActiveMembershipData& record : active) {
    if (!record.MembershipData) continue;
    const bool can = membership->CanClaimDailyReward(record.ProductId);
    const int32_t index = record.MembershipData->index;
    // Written for a reward that cannot be claimed too, so the item goes dark after the day's
    // claim.
    SetRedDotActive(engine::Format(kMembershipItemNode, index), can);
    // A lifetime membership's daily reward is also shown on its time-limited twin.
    if (record.IsPermanent && record.MembershipData->linkedTimeLimitedIndex > 0)
      SetRedDotActive(engine::Format(kMembershipItemNode, record.MembershipData->linkedTimeLimitedIndex), can);
    if (index == MembershipManager::VIP_TIME_LIMITED_INDEX || index == MembershipManager::VIP_PERMANENT_INDEX) vip = can;
    if (index == MembershipManager::VVIP_TIME_LIMITED_INDEX || index == MembershipManager::VVIP_PERMANENT_INDEX) vvip = can;
  }
  SetRedDotActive("Lobby.Membership.VIPClaimed", vip);
  SetRedDotActive("Lobby.Membership.VVIPClaimed", vvip);

  // The items of memberships not held go dark, but for the twin of a held lifetime membership.
  ResourceManager* resources = FindManagerQuietly<ResourceManager>();
  // Without the resource manager the table of memberships cannot be read, so items not held keep
  // their state; the badges written above stand.
  if (resources == nullptr) return;
  const std::vector<std::shared_ptr<const MembershipDataSO>> rows =
      resources->LoadAllResourcesInFolder<MembershipDataSO>(MembershipDataSO::FOLDER);
  for (const std::shared_ptr<const MembershipDataSO>& row : rows) {
    if (!row) continue;
    bool held = false;
    bool twinHeld = false;
    for (const ActiveMembershipData& record : active) {
      if (record.ProductId == row->productId) held = true;
      // The counterpart of the twin rule above, read from the row's side. If lifetime index 3 is
      // held and linked with time-limited index 1, the loop above has set Item1, and row 1 with
      // linkedLifeTimeIndex 3 is recognised here. A link of 0 or less means no twin.
      if (row->linkedLifeTimeIndex > 0 && record.IsActive && record.IsPermanent && record.MembershipData &&
          record.MembershipData->index == row->linkedLifeTimeIndex)
        twinHeld = true;
    }
    // Clearing these rows would undo the state that the loop over the held memberships gave them.
    if (held || twinHeld) continue;
    SetRedDotActive(engine::Format(kMembershipItemNode, row->index), false);
  }
}

void RedDotManager::CheckHasAnyBattlePassRewards() {
  const BattlePassManager* passes = FindManagerQuietly<BattlePassManager>();
  if (passes == nullptr) return;
  SetRedDotActive("Lobby.BattlePass", passes->HasAnyClaimableReward());
}

// Tries the levels from 1 up to the current one on each track and stops at the first claimable
// reward; at level 4 that is at most 12 queries. A pass without a progress record has nothing to
// claim, and at level 0 the loop does not run.
bool RedDotManager::CheckBattlePassHasClaimableRewards(const BattlePassManager& battlePassManager,
                                                       const std::string& battlePassTypeID) const {
  const BattlePassProgressSaveData* progress = battlePassManager.GetBattlePassProgress(battlePassTypeID);
  if (progress == nullptr) return false;
  for (int32_t level = 1; level <= progress->currentLevel; ++level)
    for (int32_t track = 0; track < BATTLE_PASS_TRACKS; ++track)
      if (battlePassManager.CanClaimReward(battlePassTypeID, level, track)) return true;
  return false;
}

// Sets one pass badge. Without a battle pass manager the node keeps its state, but a pass without
// progress is switched off, as the search then gives false.
void RedDotManager::SetBattlePassRedDot(const char* battlePassTypeID, const char* nodeID) {
  const BattlePassManager* passes = FindManagerQuietly<BattlePassManager>();
  if (passes == nullptr) return;
  SetRedDotActive(nodeID, CheckBattlePassHasClaimableRewards(*passes, battlePassTypeID));
}

// This and the rules that follow only pair a pass type id with its node; the search itself is in
// CheckBattlePassHasClaimableRewards.
void RedDotManager::CheckLevelBattlePassRewardAvailability() { SetBattlePassRedDot("LevelBattlePass", "Lobby.BattlePass.Level"); }
void RedDotManager::CheckDailyBattlePassRewardAvailability() { SetBattlePassRedDot("DailyBattlePass", "Lobby.BattlePass.Daily"); }
void RedDotManager::CheckHordeBattlePassRewardAvailability() { SetBattlePassRedDot("HordeBattlePass", "Lobby.BattlePass.Horde"); }
void RedDotManager::CheckSkinBattlePassRewardAvailability() { SetBattlePassRedDot("SkinBattlePass", "Lobby.BattlePass.Skin"); }
void RedDotManager::CheckMinionBattlePassRewardAvailability() {
  SetBattlePassRedDot("MinionBattlePass", "Lobby.BattlePass.Minion");
}

// Refreshes the badges of the single passes one after another. It does not write
// "Lobby.BattlePass" itself; CheckHasAnyBattlePassRewards does that from the manager's own answer.
void RedDotManager::CheckBattlePassIndividualRewards() {
  CheckLevelBattlePassRewardAvailability();
  CheckDailyBattlePassRewardAvailability();
  CheckHordeBattlePassRewardAvailability();
  CheckSkinBattlePassRewardAvailability();
  CheckArkPassRewardAvailability();
  CheckMinionBattlePassRewardAvailability();
}

// Looks for the first active quest whose reward can be claimed. A quest without a progress record
// is passed over, and with no active quests the badge is switched off.
void RedDotManager::CheckDailyQuestRewardAvailability() {
  DailyQuestManager* quests = FindManagerQuietly<DailyQuestManager>();
  if (quests == nullptr) return;
  bool any = false;
  for (const DailyQuestData& quest : quests->ActiveQuests()) {
    const DailyQuestProgress* progress = quests->GetQuestProgress(quest.questID);
    if (progress != nullptr && progress->CanClaimReward()) {
      any = true;
      break;
    }
  }
  SetRedDotActive("Lobby.Quest.Daily", any);
}

void RedDotManager::CheckGuideQuestCompletion() {
  const GuideQuestManager* guide = FindManagerQuietly<GuideQuestManager>();
  if (guide == nullptr) return;
  // The activity test has to stay on the left of the &&, since the right side reads the current
  // quest through its pointer. Progress beyond the required value counts as complete too: 5 of 5
  // and 7 of 5 both light the badge.
  SetRedDotActive("Lobby.Quest.Guide",
                  guide->IsGuideQuestActive() && guide->CurrentProgress >= guide->CurrentActiveQuest->requiredValue);
}

}  // namespace game
