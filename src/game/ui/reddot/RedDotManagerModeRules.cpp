// RedDotManager: the dungeon entry badges (lucky, horde, punch-king and race-tower dungeons), the
// patrol and the Ark mode (stat upgrades, gacha, Ark patrol, Ark pass, lobby entry). None of these
// rules catches an error of a feature manager.

#include "engine/util/TimeSpan.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/meta/currency/CurrencyManager.h"
#include "game/meta/passes/BattlePassManager.h"
#include "game/modes/ark/ArkManager.h"
#include "game/modes/horde/HordeDungeonManager.h"
#include "game/modes/lucky_dungeon/LuckyDungeonManager.h"
#include "game/modes/patrol/PatrolManager.h"
#include "game/modes/punch_king/PunchKingDungeonManager.h"
#include "game/modes/race_tower/RaceTowerManager.h"
#include "game/modes/race_tower/RaceTowerUtility.h"
#include "game/progress/unlocks/ContentUnlockManager.h"
#include "game/save/PlayerDataManager.h"
#include "game/save/SaveRecords.h"
#include "game/server/time/ServerTimeManager.h"
#include "game/ui/reddot/RedDotManager.h"

namespace game {

namespace {

// Decides which dungeon, patrol and Ark badges are lit, from what the feature managers answer at
// that moment. A rule looks its managers up anew on every run, reduces their answers to one or
// more booleans and hands these to SetRedDotActive, so it keeps no state of its own and can be run
// again at any time. CheckDungeonChallengeAvailability gates the dungeon rules as a group and then
// runs them one by one, and CheckArkUpgradeAvailability can lead on to the gacha rule. A manager
// that is missing counts as nothing to show.
constexpr const char* kLuckyNode = "Lobby.Dungeon.Lucky";
constexpr const char* kHordeNode = "Lobby.Dungeon.Horde";
constexpr const char* kPunchKingNode = "Lobby.Dungeon.PunchKing";
constexpr const char* kRaceTowerNode = "Lobby.Dungeon.RaceTower";
// The lucky dungeon costs one entrance and this much stamina.
constexpr int32_t LUCKY_DUNGEON_STAMINA_COST = 10;
// The normal-gold and special-gem gachas open after this Ark stage.
constexpr int32_t ARK_GACHA_STAGE_THRESHOLD = 6019;
constexpr int32_t ARK_NORMAL_GACHA = 1;
constexpr int32_t ARK_SPECIAL_GACHA = 2;

// A missing unlock manager counts as locked, so a rule turns its badge off instead of failing
// while that manager is not there.
bool IsOpen(const ContentUnlockManager* unlocks, EContentType content) {
  return unlocks != nullptr && unlocks->IsContentUnlocked(content);
}

// The Ark manager when it has a record and its season is running.
ArkManager* ActiveArk() {
  // The record is tested along with the season because callers read through SaveData() without a
  // check of their own, as the Ark patrol rule does for maxClearedStage. A missing manager, a
  // missing record and a season that is not running all look the same to them: null.
  ArkManager* ark = FindManagerQuietly<ArkManager>();
  return ark != nullptr && ark->SaveData() != nullptr && ark->IsArkScheduleActive() ? ark : nullptr;
}

}  // namespace

// While the dungeon feature as a whole is locked, the four nodes are written dark here and no
// single rule runs. Once it is open each rule decides its own node, and the horde and punch-king
// rules still ask for their own content unlock.
void RedDotManager::CheckDungeonChallengeAvailability() {
  if (!IsOpen(FindManagerQuietly<ContentUnlockManager>(), EContentType::Feature_Dungeon)) {
    for (const char* node : {kLuckyNode, kHordeNode, kPunchKingNode, kRaceTowerNode}) SetRedDotActive(node, false);
    return;
  }
  CheckLuckyDungeonAvailability();
  CheckHordeDungeonAvailability();
  CheckPunchKingDungeonAvailability();
  CheckRaceTowerDungeonAvailability();
  CheckGuildRaidAvailability();
}

void RedDotManager::CheckLuckyDungeonAvailability() {
  // The day's entrance grant is still due, or an entrance and a run's stamina are both owned.
  LuckyDungeonManager* lucky = FindManagerQuietly<LuckyDungeonManager>();
  CurrencyManager* wallet = FindManagerQuietly<CurrencyManager>();
  // Either half is enough. With no grant due, 1 entrance and 9 stamina stay dark and 10 stamina
  // light the badge; a grant that is due lights it even with an empty wallet. No unlock is asked
  // here, the caller above has already tested Feature_Dungeon.
  const bool grantDue = lucky != nullptr && lucky->IsDailyGrantAvailable();
  const bool affordable = wallet != nullptr && wallet->CanAfford(ECurrencyType::LuckyDungeonEntrance, 1, false) &&
                          wallet->CanAfford(ECurrencyType::Stamina, LUCKY_DUNGEON_STAMINA_COST, false);
  SetRedDotActive(kLuckyNode, grantDue || affordable);
}

void RedDotManager::CheckHordeDungeonAvailability() {
  const HordeDungeonManager* horde = FindManagerQuietly<HordeDungeonManager>();
  // Before the day's first lobby visit the badge is lit even with 0 challenges left; after the
  // visit only remaining challenges keep it lit. The null test has to stand before the calls on
  // the manager.
  const bool on = IsOpen(FindManagerQuietly<ContentUnlockManager>(), EContentType::Dungeon_Horde) && horde != nullptr &&
                  (!horde->IsLobbyVisitedToday() || horde->CurrentChallenges() > 0);
  SetRedDotActive(kHordeNode, on);
}

void RedDotManager::CheckPunchKingDungeonAvailability() {
  const PunchKingDungeonManager* punch = FindManagerQuietly<PunchKingDungeonManager>();
  // Follows the horde rule with its own content type: visited today with 0 challenges left is
  // dark, visited with 2 left is lit.
  const bool on = IsOpen(FindManagerQuietly<ContentUnlockManager>(), EContentType::Dungeon_PunchKing) && punch != nullptr &&
                  (!punch->IsLobbyVisitedToday() || punch->CurrentChallenges() > 0);
  SetRedDotActive(kPunchKingNode, on);
}

void RedDotManager::CheckRaceTowerDungeonAvailability() {
  // Without the tower or the server clock nothing can be known about today: the badge goes dark.
  RaceTowerManager* tower = FindManagerQuietly<RaceTowerManager>();
  const ServerTimeManager* clock = FindManagerQuietly<ServerTimeManager>();
  if (tower == nullptr || clock == nullptr) {
    SetRedDotActive(kRaceTowerNode, false);
    return;
  }
  const int32_t today = static_cast<int32_t>(clock->Now().GetDayOfWeek());
  bool any = false;
  for (EUnitRaceType race : RaceTowerUtility::AllRaceTypes) {
    // A race closed today is skipped with everything it has to claim. Without the open-day service
    // no race is skipped.
    if (tower->WeeklyOpenService && !tower->WeeklyOpenService->IsRaceOpenToday(race, today)) continue;
    // Four separate reasons, each enough alone. Challenges count only until the race has been
    // entered today: with 2 left after an entry the first reason is false, yet a claimable reward
    // with a cleared stage above 0 still lights the badge. Plain assignment is enough because the
    // loop stops at the first true.
    any = (tower->GetRemainingChallengeCount(race) >= 1 && !tower->HasEnteredTodayForRace(race)) ||
          (tower->CanClaimReward(race) && tower->GetMaxClearedStage(race) > 0) || tower->HasClaimableServerPrize(race) ||
          (tower->AchieveService && tower->AchieveService->HasAnyClaimable(race));
    if (any) break;
  }
  SetRedDotActive(kRaceTowerNode, any);
}

void RedDotManager::CheckPatrolRewardAvailability() {
  // Lit once an hour of patrol rewards is waiting (fractional hours, so 59 minutes stay dark).
  auto* patrol = FindManagerQuietly<PatrolManager>();
  const bool on = IsOpen(FindManagerQuietly<ContentUnlockManager>(), EContentType::Feature_Patrol) && patrol != nullptr &&
                  patrol->GetAccumulatedTime().TotalHours() >= 1.0;
  SetRedDotActive("Lobby.Patrol", on);
}

bool RedDotManager::CanAffordArkUpgrade(const ArkManager& arkManager, bool isAtk, bool isPremium) const {
  // Owning exactly the cost is enough: 100 gold against a cost of 100 is affordable. The premium
  // flag picks both the price and the currency, so the two always match.
  const int32_t cost = arkManager.GetUpgradeCost(isAtk, isPremium);
  return arkManager.GetCurrency(isPremium ? ECurrencyType::ArkGem : ECurrencyType::ArkGold) >= cost;
}

bool RedDotManager::CanUpgradeArkStat(const ArkManager& arkManager, bool isAtk) const {
  return CanAffordArkUpgrade(arkManager, isAtk, false) || CanAffordArkUpgrade(arkManager, isAtk, true);
}

void RedDotManager::CheckArkUpgradeAvailability() {
  // All three badges follow the attack stat; the catalogue's health badge is set by no rule.
  auto setAll = [this](bool attack, bool normal, bool special) {
    SetRedDotActive("Lobby.Ark.AttackUpgrade", attack);
    SetRedDotActive("Lobby.Ark.NormalUpgrade", normal);
    SetRedDotActive("Lobby.Ark.SpecialUpgrade", special);
  };
  // The gacha rule runs here too because it tests the same unlock itself and then writes its four
  // shop nodes dark.
  if (!IsOpen(FindManagerQuietly<ContentUnlockManager>(), EContentType::Dungeon_Ark)) {
    setAll(false, false, false);
    CheckArkGachaAvailability();
    return;
  }
  const ArkManager* ark = ActiveArk();
  if (ark == nullptr) {
    setAll(false, false, false);
    return;
  }
  // The attack badge is lit when either currency suffices. With enough gold but too few gems the
  // three values are true, true, false.
  setAll(CanUpgradeArkStat(*ark, true), CanAffordArkUpgrade(*ark, true, false), CanAffordArkUpgrade(*ark, true, true));
  CheckArkGachaAvailability();
}

void RedDotManager::CheckArkGachaAvailability() {
  // A locked Ark and an inactive one both become null. The four flags then keep their initial
  // false and are still written below, so no shop node keeps an old light.
  const ArkManager* ark = IsOpen(FindManagerQuietly<ContentUnlockManager>(), EContentType::Dungeon_Ark) ? ActiveArk() : nullptr;
  bool normalGold = false, normalKey = false, specialGem = false, specialKey = false;
  if (ark != nullptr) {
    // The comparison is strict: a last clear of 6019 does not pass, 6020 does. Only the gold and
    // gem badges wait for it; the two key badges need nothing but enough keys.
    const bool pastThreshold = ark->GetLastClearStage() > ARK_GACHA_STAGE_THRESHOLD;
    auto affordable = [ark](int32_t gacha, ECurrencyType currency) {
      return ark->GetCurrency(currency) >= ark->GetGachaCost(gacha, currency);
    };
    normalGold = pastThreshold && affordable(ARK_NORMAL_GACHA, ECurrencyType::ArkGold);
    normalKey = affordable(ARK_NORMAL_GACHA, ECurrencyType::ArkRareGachaKey);
    specialGem = pastThreshold && affordable(ARK_SPECIAL_GACHA, ECurrencyType::ArkGem);
    specialKey = affordable(ARK_SPECIAL_GACHA, ECurrencyType::ArkEpicGachaKey);
  }
  SetRedDotActive("Lobby.Ark.Shop.NormalGold", normalGold);
  SetRedDotActive("Lobby.Ark.Shop.NormalKey", normalKey);
  SetRedDotActive("Lobby.Ark.Shop.SpecialGem", specialGem);
  SetRedDotActive("Lobby.Ark.Shop.SpecialKey", specialKey);
}

void RedDotManager::CheckArkPatrolRewardAvailability() {
  // With no Ark stage cleared the badge stays dark however much time has gathered. After a clear,
  // 90 minutes give 1.5 hours and light it.
  const ArkManager* ark = ActiveArk();
  SetRedDotActive("Lobby.Ark.Patrol", ark != nullptr && ark->SaveData()->maxClearedStage > 0 &&
                                          ark->GetPatrolAccumulatedTime().TotalHours() >= 1.0);
}

void RedDotManager::CheckArkPassRewardAvailability() { SetBattlePassRedDot("ArkPass", "Lobby.Ark.Shop.ArkPass"); }

void RedDotManager::CheckArkLobbyEntryAvailability() {
  constexpr const char* node = "Lobby.Ark.Entry";
  // The plain lookup is used instead of ActiveArk so that an unreceived reward can still light the
  // entry when the season is not running.
  const ArkManager* ark = FindManagerQuietly<ArkManager>();
  if (ark == nullptr || !IsOpen(FindManagerQuietly<ContentUnlockManager>(), EContentType::Dungeon_Ark)) {
    SetRedDotActive(node, false);
    return;
  }
  const PlayerDataManager* player = FindManagerQuietly<PlayerDataManager>();
  if (player != nullptr && player->HasUnReceivedArkReward()) {
    SetRedDotActive(node, true);
    return;
  }
  SetRedDotActive(node, ark->IsArkScheduleActive() && !ark->HasEnteredLobbyThisSeason());
}

}  // namespace game
