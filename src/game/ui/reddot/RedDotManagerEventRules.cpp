// RedDotManager: the badges of the time-limited events. Each event's subtree under "Lobby.Event"
// is made the first time its rule runs and stays; a rule run while its event is not running (or
// without its managers) switches its badges off. An event shop's daily-reset check, run from
// inside a rule, may run the same rule again: every run recomputes from the managers, so the outer
// run ends with the same badges. None of these rules catches an error of an event service.

#include <memory>
#include <string>
#include <utility>

#include "game/core/managers/QuietManagerLookup.h"
#include "game/data/events/EventScheduleSO.h"
#include "game/events/burger_pyramid/BurgerPyramidManager.h"
#include "game/events/burger_pyramid/BurgerPyramidPassService.h"
#include "game/events/burger_pyramid/BurgerPyramidQuestService.h"
#include "game/events/burger_pyramid/BurgerPyramidRouletteService.h"
#include "game/events/burger_pyramid/BurgerPyramidShopService.h"
#include "game/events/curtaincall/CurtainCallManager.h"
#include "game/events/curtaincall/CurtainCallPassService.h"
#include "game/events/curtaincall/CurtainCallQuestService.h"
#include "game/events/curtaincall/CurtainCallShopService.h"
#include "game/events/garanbee/GaranbeeManager.h"
#include "game/events/infinity_craft/InfinityCraftManager.h"
#include "game/events/kit/LuckyEventServices.h"
#include "game/events/kit/LuckyRouletteService.h"
#include "game/events/lucky_capsule/LuckyCapsuleManager.h"
#include "game/events/lucky_minion/LuckyMinionManager.h"
#include "game/events/lucky_roll/LuckyRollManager.h"
#include "game/events/schedule/EventScheduleManager.h"
#include "game/events/wasteland_revival/WastelandRevivalManager.h"
#include "game/events/kit/EPurchaseType.h"
#include "game/events/zergling/EventZerglingManager.h"
#include "game/meta/currency/CurrencyManager.h"
#include "game/save/SaveRecords.h"
#include "game/ui/reddot/RedDotManager.h"

namespace game {

namespace {

// Parent id under which EnsureEventNodes hangs each event node it adds.
constexpr const char* kEventRoot = "Lobby.Event";
constexpr const char* kWastelandNode = "Lobby.Event.WastelandRevival";
constexpr const char* kCurtainCallNode = "Lobby.Event.CurtainCall";
constexpr const char* kGaranbeeNode = "Lobby.Event.Garanbee";
constexpr const char* kInfinityCraftNode = "Lobby.Event.InfinityCraft";
constexpr const char* kBurgerPyramidNode = "Lobby.Event.BurgerPyramid";
// Tickets needed to light a ".MultiPlay" badge, shared by the roulette rule and the burger pyramid
// rule.
constexpr int32_t MULTI_PLAY_COST = 10;

// The event is in the schedule manager's list of running events.
bool IsEventRunning(const EventScheduleManager* schedule, EEventType eventType) {
  // A null schedule counts as not running, so callers can hand over the result of a manager lookup
  // without testing it first.
  if (schedule == nullptr) return false;
  for (const std::shared_ptr<EventScheduleSO>& running : schedule->GetActiveEventSchedules())
    if (running && running->eventType == eventType) return true;
  return false;
}

// Without a currency manager the balance reads 0, which fails the ticket thresholds below and
// keeps the play badges dark.
int32_t Balance(ECurrencyType currency) {
  const CurrencyManager* wallet = FindManagerQuietly<CurrencyManager>();
  return wallet != nullptr ? wallet->GetCurrency(currency) : 0;
}

// The manager whose services a roulette event reads; both lucky-roll variants share one.
LuckyEventManager* RouletteEventManager(EEventType eventType) {
  switch (eventType) {
    case EEventType::LuckyRoll:
    case EEventType::LuckyRoll2:
      return FindManagerQuietly<LuckyRollManager>();
    case EEventType::LuckyMinion:
      return FindManagerQuietly<LuckyMinionManager>();
    case EEventType::LuckyCapsule:
      return FindManagerQuietly<LuckyCapsuleManager>();
    // Other event types have no roulette manager; CheckRouletteEventAvailability takes the null as
    // an event that is not running and clears its badges.
    default:
      return nullptr;
  }
}

ECurrencyType RouletteCurrency(EEventType eventType) {
  switch (eventType) {
    case EEventType::LuckyRoll2:
      return ECurrencyType::LuckyRoll2Currency;
    case EEventType::LuckyMinion:
      return ECurrencyType::LuckyMinionCurrency;
    case EEventType::LuckyCapsule:
      return ECurrencyType::LuckyCapsuleCurrency;
    // LuckyRoll lands here along with the types not listed. The latter do not get this far in
    // CheckRouletteEventAvailability, as RouletteEventManager gives null for them first. A type
    // added to that switch must be added here too, or its play badges would follow the LuckyRoll
    // balance.
    default:
      return ECurrencyType::LuckyRollCurrency;
  }
}

}  // namespace

// Adds the event node under the event root first, then its children in the order given. A list
// must name a parent before its own children, as ".Shop" stands before ".Shop.Pass", so that the
// parent has been added when a child refers to it. The rules call this on each run, so AddNode is
// called again for ids that are already there.
void RedDotManager::EnsureEventNodes(const char* eventNode, const char* eventDisplayName,
                                     std::initializer_list<std::pair<const char*, const char*>> children) {
  AddNode(eventNode, eventDisplayName, kEventRoot);
  for (const auto& [suffix, displayName] : children) {
    // For "Lobby.Event.CurtainCall" and ".Shop.Pass" the id is
    // "Lobby.Event.CurtainCall.Shop.Pass", and cutting at its last dot gives the parent
    // "Lobby.Event.CurtainCall.Shop". For ".Play" the same cut gives the event node itself.
    const std::string id = std::string(eventNode) + suffix;
    // A child of a child (".Shop.Pass") hangs under the id before its last segment.
    const std::string parent = id.substr(0, id.rfind('.'));
    AddNode(id, displayName, parent);
  }
}

// The suffixes must match the full ids that CheckWastelandRevivalAvailability writes out by hand;
// a change on one side needs the same change on the other.
void RedDotManager::EnsureWRNodes() {
  EnsureEventNodes(kWastelandNode, "WastelandRevival",
                   {{".Missions", "WR Missions"}, {".WaterShop", "WR WaterShop"}, {".Pass", "WR Pass"}});
}

// ".Shop" only groups the pass and package badges: CheckCurtainCallAvailability sets those two and
// does not set ".Shop" itself.
void RedDotManager::EnsureCurtainCallNodes() {
  EnsureEventNodes(kCurtainCallNode, "커튼콜 이벤트",
                   {{".Missions", "커튼콜 미션"},
                    {".Play", "커튼콜 플레이"},
                    {".Shop", "커튼콜 상점"},
                    {".Shop.Pass", "커튼콜 패스"},
                    {".Shop.Package", "커튼콜 패키지"},
                    {".Reward", "커튼콜 보상"}});
}

// These six suffixes are the ones CheckRouletteEventAvailability appends to its node prefix, so
// the two places must agree. The LuckyRoll2 and LuckyMinion lists follow the same pattern.
void RedDotManager::EnsureLuckyRollNodes() {
  EnsureEventNodes("Lobby.Event.LuckyRoll", "럭키롤",
                   {{".Missions", "럭키롤 미션"},
                    {".Play", "럭키롤 플레이"},
                    {".Shop", "럭키롤 상점"},
                    {".Pass", "럭키롤 패스"},
                    {".Progress", "럭키롤 진행"},
                    {".MultiPlay", "럭키롤 10회"}});
}

void RedDotManager::EnsureLuckyRoll2Nodes() {
  EnsureEventNodes("Lobby.Event.LuckyRoll2", "럭키롤2",
                   {{".Missions", "럭키롤2 미션"},
                    {".Play", "럭키롤2 플레이"},
                    {".Shop", "럭키롤2 상점"},
                    {".Pass", "럭키롤2 패스"},
                    {".Progress", "럭키롤2 진행"},
                    {".MultiPlay", "럭키롤2 10회"}});
}

void RedDotManager::EnsureLuckyMinionNodes() {
  EnsureEventNodes("Lobby.Event.LuckyMinion", "럭키미니언",
                   {{".Missions", "럭키미니언 미션"},
                    {".Play", "럭키미니언 플레이"},
                    {".Shop", "럭키미니언 상점"},
                    {".Pass", "럭키미니언 패스"},
                    {".Progress", "럭키미니언 진행"},
                    {".MultiPlay", "럭키미니언 10회"}});
}

// The capsule event has no ".Missions" and no ".Pass" child, which is why
// CheckRouletteEventAvailability leaves these two badges out for it.
void RedDotManager::EnsureLuckyCapsuleNodes() {
  EnsureEventNodes("Lobby.Event.LuckyCapsule", "럭키캡슐",
                   {{".Play", "럭키캡슐 플레이"},
                    {".Shop", "럭키캡슐 상점"},
                    {".Progress", "럭키캡슐 진행"},
                    {".MultiPlay", "럭키캡슐 10회"}});
}

void RedDotManager::EnsureGaranbeeNodes() {
  EnsureEventNodes(kGaranbeeNode, "가랑비", {{".Spin", "가랑비 뽑기"}, {".DailyGem", "가랑비 일일 젬"}});
}

void RedDotManager::EnsureInfinityCraftNodes() {
  EnsureEventNodes(kInfinityCraftNode, "무한제조", {{".Claim", "무한제조 보상 수령"}});
}

void RedDotManager::EnsureBurgerPyramidNodes() {
  EnsureEventNodes(kBurgerPyramidNode, "버거 피라미드",
                   {{".Missions", "버거 피라미드 미션"},
                    {".Play", "버거 피라미드 플레이"},
                    {".MultiPlay", "버거 피라미드 10회"},
                    {".Shop", "버거 피라미드 상점"},
                    {".Pass", "버거 피라미드 패스"},
                    {".Progress", "버거 피라미드 진행"}});
}

// This rule adds no nodes of its own and asks the schedule for the event by type. While the event
// runs only the free-draw badge is written; otherwise both that badge and the event node are
// switched off.
void RedDotManager::CheckEventZerglingFreeDrawAvailability() {
  const EventZerglingManager* zergling = FindManagerQuietly<EventZerglingManager>();
  const EventScheduleManager* schedule = FindManagerQuietly<EventScheduleManager>();
  if (zergling != nullptr && schedule != nullptr && schedule->GetActiveEventByType(EEventType::FindGoldenZergling)) {
    SetRedDotActive("Lobby.Event.Zergling.FreeDraw", zergling->CheckFreeZerglingSelectable());
    return;
  }
  SetRedDotActive("Lobby.Event.Zergling.FreeDraw", false);
  SetRedDotActive("Lobby.Event.Zergling", false);
}

// Three independent searches, each ending at its first hit, fill the child badges; the event node
// then gets a value of its own. If the manager is absent or the event is not running, the flags
// keep their false start values and all four badges go dark.
void RedDotManager::CheckWastelandRevivalAvailability() {
  EnsureWRNodes();
  bool missions = false, waterShop = false, pass = false, event = false;
  WastelandRevivalManager* wasteland = FindManagerQuietly<WastelandRevivalManager>();
  if (wasteland != nullptr && IsEventRunning(FindManagerQuietly<EventScheduleManager>(), EEventType::WastelandRevival)) {
    for (const auto& quest : wasteland->GetAllQuests())
      if (quest && wasteland->CanClaimQuest(quest->eventquestID)) {
        missions = true;
        break;
      }
    // A package counts only if it is free, renewed daily and not yet sold out. A free package with
    // another cycle does not light the badge.
    for (const auto& package : wasteland->GetWaterPackages())
      if (package && package->purchaseType == EPurchaseType::Free && package->shopCycleType == EShopCycleType::Daily &&
          !wasteland->IsWaterPackageSoldOut(package->id)) {
        waterShop = true;
        break;
      }
    // Pass rows may be absent, which leaves the pass badge off. A row counts as soon as either
    // value of the second argument gives a claimable reward.
    if (const auto* rows = wasteland->GetPassData())
      for (const EventPass::Row& row : *rows)
        if (wasteland->CanClaimPassReward(row.level, false) || wasteland->CanClaimPassReward(row.level, true)) {
          pass = true;
          break;
        }
    // A hundred waterings in the cycle light the event node without a lit child.
    event = wasteland->WateredCountInCycle() > 99 || waterShop || missions || pass;
  }
  SetRedDotActive("Lobby.Event.WastelandRevival.Missions", missions);
  SetRedDotActive("Lobby.Event.WastelandRevival.WaterShop", waterShop);
  SetRedDotActive("Lobby.Event.WastelandRevival.Pass", pass);
  // Written after the children so that this value is the last one given to the event node: with
  // 100 waterings it must be lit although all three children are dark.
  SetRedDotActive(kWastelandNode, event);
}

// Collects five flags while the event runs, then writes them in one go at the end, so a flag whose
// service is absent clears its badge instead of leaving an old state.
void RedDotManager::CheckCurtainCallAvailability() {
  EnsureCurtainCallNodes();
  bool missions = false, play = false, package = false, pass = false, reward = false;
  CurtainCallManager* curtain = FindManagerQuietly<CurtainCallManager>();
  if (curtain != nullptr && IsEventRunning(FindManagerQuietly<EventScheduleManager>(), EEventType::CurtainCall)) {
    // Only the quests the quest screen lists: a claimable gacha quest would light a badge
    // that no tap on the screen can clear.
    if (const CurtainCallQuestService* quests = curtain->QuestService()) missions = quests->CanClaimAnyQuest();
    if (FindManagerQuietly<CurrencyManager>() != nullptr && Balance(ECurrencyType::CurtainCallCurrency) > 0) {
      const std::shared_ptr<CurtainCallSaveData> save = curtain->GetSaveData();
      // A game in progress holds the badge back although there is currency to spend. A missing
      // save record counts as no game in progress, so here the badge may light without one; the
      // burger pyramid rule decides the other way round.
      play = !(save && save->ccMiniGameInProgress);
    }
    if (CurtainCallShopService* shop = curtain->ShopService()) {
      // Has to come before the free-package query, or that query could still answer from the state
      // before the daily reset.
      shop->EnsureDailyResetIfNeeded();
      package = shop->HasFreePackageAvailable();
    }
    if (CurtainCallPassService* passService = curtain->PassService()) pass = passService->HasClaimableReward();
    // Read only while the event runs, so a reward left from the previous season shows no badge
    // between two runs of the event.
    reward = curtain->HasUnclaimedPreviousSeasonReward();
  }
  SetRedDotActive("Lobby.Event.CurtainCall.Missions", missions);
  SetRedDotActive("Lobby.Event.CurtainCall.Play", play);
  SetRedDotActive("Lobby.Event.CurtainCall.Shop.Package", package);
  SetRedDotActive("Lobby.Event.CurtainCall.Shop.Pass", pass);
  SetRedDotActive("Lobby.Event.CurtainCall.Reward", reward);
}

// The common rule of the four lucky events. The event type picks the manager, the schedule entry
// and the currency, while nodePrefix picks the badges, so both arguments must belong to the same
// event. The caller adds the nodes beforehand.
void RedDotManager::CheckRouletteEventAvailability(EEventType eventType, const char* nodePrefix) {
  const bool capsule = eventType == EEventType::LuckyCapsule;
  bool missions = false, play = false, multiPlay = false, shop = false, pass = false, progress = false;
  LuckyEventManager* manager = RouletteEventManager(eventType);
  if (manager != nullptr && IsEventRunning(FindManagerQuietly<EventScheduleManager>(), eventType)) {
    // The capsule test keeps quests out even if its manager offers a quest service, since there is
    // no missions node to show them on. The pass below is handled alike.
    if (LuckyQuestService* quests = manager->QuestService(); quests != nullptr && !capsule) missions = quests->CanClaimAnyQuest();
    // With 12 tickets both play badges light, with 3 only ".Play" does, and with 0 neither.
    const int32_t tickets = Balance(RouletteCurrency(eventType));
    play = tickets >= 1;
    multiPlay = tickets >= MULTI_PLAY_COST;
    if (LuckyShopService* packages = manager->ShopService()) {
      // The reset check goes first so that the free-package query sees the shop after any due
      // reset.
      packages->EnsureDailyResetIfNeeded();
      shop = packages->HasFreePackageAvailable();
    }
    if (LuckyPassService* passService = manager->PassService(); passService != nullptr && !capsule)
      pass = passService->HasClaimableReward();
    // One claimable progress step is enough; an empty list leaves the badge dark.
    if (LuckyRouletteService* roulette = manager->RouletteService()) progress = !roulette->GetClaimableProgressIndices().empty();
  }
  const std::string prefix = nodePrefix;
  // Skipped rather than set to false for the capsule event, because EnsureLuckyCapsuleNodes adds
  // no such node.
  if (!capsule) SetRedDotActive(prefix + ".Missions", missions);
  SetRedDotActive(prefix + ".Play", play);
  SetRedDotActive(prefix + ".MultiPlay", multiPlay);
  SetRedDotActive(prefix + ".Shop", shop);
  if (!capsule) SetRedDotActive(prefix + ".Pass", pass);
  SetRedDotActive(prefix + ".Progress", progress);
}

// The prefix repeats the event id used in EnsureLuckyRollNodes, and the nodes are added before the
// rule writes to them. The three rules after this one are built the same way.
void RedDotManager::CheckLuckyRollAvailability() {
  EnsureLuckyRollNodes();
  CheckRouletteEventAvailability(EEventType::LuckyRoll, "Lobby.Event.LuckyRoll");
}

// Quests, shop, pass and progress come from the same manager as for LuckyRoll; the schedule entry,
// the currency and the badges are this event's own.
void RedDotManager::CheckLuckyRoll2Availability() {
  EnsureLuckyRoll2Nodes();
  CheckRouletteEventAvailability(EEventType::LuckyRoll2, "Lobby.Event.LuckyRoll2");
}

void RedDotManager::CheckLuckyMinionAvailability() {
  EnsureLuckyMinionNodes();
  CheckRouletteEventAvailability(EEventType::LuckyMinion, "Lobby.Event.LuckyMinion");
}

void RedDotManager::CheckLuckyCapsuleAvailability() {
  EnsureLuckyCapsuleNodes();
  CheckRouletteEventAvailability(EEventType::LuckyCapsule, "Lobby.Event.LuckyCapsule");
}

void RedDotManager::CheckGaranbeeAvailability() {
  EnsureGaranbeeNodes();
  GaranbeeManager* garanbee = FindManagerQuietly<GaranbeeManager>();
  // Covers the null test of the manager as well, so the && in the two calls below keeps a null
  // garanbee from being used.
  const bool running =
      garanbee != nullptr && IsEventRunning(FindManagerQuietly<EventScheduleManager>(), EEventType::Garanbee);
  SetRedDotActive("Lobby.Event.Garanbee.Spin", running && garanbee->CanSpin());
  SetRedDotActive("Lobby.Event.Garanbee.DailyGem", running && garanbee->CanClaimDailyGem());
}

void RedDotManager::CheckInfinityCraftAvailability() {
  EnsureInfinityCraftNodes();
  const InfinityCraftManager* craft = FindManagerQuietly<InfinityCraftManager>();
  // The order of the conditions matters: CanClaim is asked last, once the manager is known to
  // exist and the event to be running.
  SetRedDotActive("Lobby.Event.InfinityCraft.Claim",
                  craft != nullptr && IsEventRunning(FindManagerQuietly<EventScheduleManager>(), EEventType::InfinityCraft) &&
                      craft->CanClaim());
}

// Differs from the common roulette rule in two ways: the state of the target prize can block both
// play badges, and the progress badge is worked out here from the reward rows and the season's
// spins.
void RedDotManager::CheckBurgerPyramidAvailability() {
  BurgerPyramidManager* burger = FindManagerQuietly<BurgerPyramidManager>();
  EnsureBurgerPyramidNodes();
  bool missions = false, play = false, multiPlay = false, shop = false, pass = false, progress = false;
  if (burger != nullptr && IsEventRunning(FindManagerQuietly<EventScheduleManager>(), EEventType::BurgerPyramid)) {
    if (BurgerPyramidQuestService* quests = burger->QuestService()) missions = quests->CanClaimAnyQuest();
    const int32_t tickets = Balance(ECurrencyType::BurgerPyramidCurrency);
    // Without a record there is no prize state to read: nothing can be played.
    const std::shared_ptr<BurgerPyramidSaveData> save = burger->GetSaveData();
    // True only while a save record exists and the target prize is neither claimed nor waiting to
    // be claimed. With 12 tickets and the prize pending, both play badges stay dark; with the
    // prize still to be won, both light.
    bool open = false;
    if (save && !save->bpTargetItemClaimed) {
      const bool pending = burger->IsTargetPendingClaim();
      play = tickets >= 1 && !pending;
      open = !pending;
    }
    multiPlay = tickets >= MULTI_PLAY_COST && open;
    if (BurgerPyramidShopService* packages = burger->ShopService()) {
      packages->EnsureDailyResetIfNeeded();
      shop = packages->HasFreePackageAvailable();
    }
    if (BurgerPyramidPassService* passService = burger->PassService()) pass = passService->HasClaimableReward();
    if (BurgerPyramidRouletteService* roulette = burger->RouletteService()) {
      // Progress rows are measured against the spins of the season, not against the tickets held:
      // a row with requiredTickets 30 lights the badge at 35 spins until it is claimed, even with
      // no ticket left.
      const int32_t spins = burger->GetSeasonTotalSpins();
      for (const BurgerPyramidProgressReward& row : roulette->GetAllProgressRewardData()) {
        if (row.requiredTickets <= spins && !burger->IsProgressRewardClaimed(row.index)) {
          progress = true;
          break;
        }
      }
    }
  }
  // The writes stand outside the running test, so the false start values clear all six badges when
  // the event is over or the manager is absent.
  const std::string prefix = kBurgerPyramidNode;
  SetRedDotActive(prefix + ".Missions", missions);
  SetRedDotActive(prefix + ".Play", play);
  SetRedDotActive(prefix + ".MultiPlay", multiPlay);
  SetRedDotActive(prefix + ".Shop", shop);
  SetRedDotActive(prefix + ".Pass", pass);
  SetRedDotActive(prefix + ".Progress", progress);
}

}  // namespace game
