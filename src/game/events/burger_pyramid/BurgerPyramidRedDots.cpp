/*
 * Rebuilds the event's whole badge branch from current state on each call and keeps nothing
 * between calls. It registers the nodes, works out six local flags from the manager, its services
 * and the wallet, then writes the six flags out. The flags can only be raised inside one guarded
 * block, so an ended season clears the badges through the same final writes that light them.
 */
#include "game/events/burger_pyramid/BurgerPyramidRedDots.h"

#include <memory>
#include <string>

#include "game/core/managers/QuietManagerLookup.h"
#include "game/data/events/EventScheduleSO.h"
#include "game/events/burger_pyramid/BurgerPyramidManager.h"
#include "game/events/burger_pyramid/BurgerPyramidPassService.h"
#include "game/events/burger_pyramid/BurgerPyramidQuestService.h"
#include "game/events/burger_pyramid/BurgerPyramidRouletteService.h"
#include "game/events/burger_pyramid/BurgerPyramidShopService.h"
#include "game/events/schedule/EventScheduleManager.h"
#include "game/meta/currency/CurrencyManager.h"
#include "game/ui/reddot/RedDotManager.h"

namespace game {

namespace {

constexpr const char* kRoot = "Lobby.Event.BurgerPyramid";
constexpr const char* kMissions = "Lobby.Event.BurgerPyramid.Missions";
constexpr const char* kPlay = "Lobby.Event.BurgerPyramid.Play";
constexpr const char* kMultiPlay = "Lobby.Event.BurgerPyramid.MultiPlay";
constexpr const char* kShop = "Lobby.Event.BurgerPyramid.Shop";
constexpr const char* kPass = "Lobby.Event.BurgerPyramid.Pass";
constexpr const char* kProgress = "Lobby.Event.BurgerPyramid.Progress";

}  // namespace

void BurgerPyramidRedDots::Check(RedDotManager& redDots) {
  redDots.AddNode(kRoot, "BurgerPyramid", "Lobby.Event");
  redDots.AddNode(kMissions, "Missions", kRoot);
  redDots.AddNode(kPlay, "Play", kRoot);
  redDots.AddNode(kMultiPlay, "MultiPlay", kRoot);
  redDots.AddNode(kShop, "버거 피라미드 상점", kRoot);
  redDots.AddNode(kPass, "Pass", kRoot);
  redDots.AddNode(kProgress, "Progress", kRoot);

  bool missions = false, play = false, multiPlay = false, shop = false, pass = false, progress = false;
  auto* schedule = FindManagerQuietly<EventScheduleManager>();
  auto* manager = FindManagerQuietly<BurgerPyramidManager>();
  // The null checks must come first because the later conditions call through both pointers.
  // IsRecordAvailable guards the record that is dereferenced below.
  if (schedule != nullptr && manager != nullptr && schedule->GetActiveEventByType(EEventType::BurgerPyramid) != nullptr &&
      manager->IsRecordAvailable()) {
    const std::shared_ptr<BurgerPyramidSaveData> record = manager->GetSaveData();
    auto* wallet = FindManagerQuietly<CurrencyManager>();
    // Without a wallet the count is 0, which turns off only the two ticket badges; the others are
    // still worked out.
    const int32_t tickets = wallet != nullptr ? wallet->GetCurrency(ECurrencyType::BurgerPyramidCurrency) : 0;
    const bool spinnable = !record->bpTargetItemClaimed && !manager->IsTargetPendingClaim();
    play = spinnable && tickets >= 1;
    // With 7 tickets only Play lights; with 10 both do.
    multiPlay = spinnable && tickets >= 10;
    if (auto* quests = manager->QuestService()) missions = quests->CanClaimAnyQuest();
    if (auto* packages = manager->ShopService()) {
      // The reset must precede the free-package query, or yesterday's counts could hide a package
      // that is free again today. It can re-enter this method through the manager's RefreshRedDot,
      // but the day stamp is already written by then, so the nested call does not reset again.
      packages->EnsureDailyResetIfNeeded();
      shop = packages->HasFreePackageAvailable();
    }
    if (auto* passService = manager->PassService()) pass = passService->HasClaimableReward();
    if (auto* roulette = manager->RouletteService()) {
      const int32_t spins = manager->GetSeasonTotalSpins();
      // With rewards at 10, 30 and 50 and 35 spins, the first two are reached, and the badge stays
      // lit until both are claimed.
      for (const BurgerPyramidProgressReward& row : roulette->GetAllProgressRewardData())
        if (row.requiredTickets <= spins && !manager->IsProgressRewardClaimed(row.index)) progress = true;
    }
  }
  redDots.SetRedDotActive(kMissions, missions);
  redDots.SetRedDotActive(kPlay, play);
  redDots.SetRedDotActive(kMultiPlay, multiPlay);
  redDots.SetRedDotActive(kShop, shop);
  redDots.SetRedDotActive(kPass, pass);
  redDots.SetRedDotActive(kProgress, progress);
}

}  // namespace game
