// RedDotManager: the badges of the lobby shops, the character screen's equipment, the stage
// treasure boxes, the enemy book, the newbie training and the profile's first unlocks. The shop rules read the shop
// managers as they stand (also before their saves have loaded) and catch nothing: an error of a
// shop ends the rule with the nodes set so far.

#include <string>
#include <unordered_map>
#include <utility>

#include "engine/platform/Prefs.h"
#include "engine/util/Enum.h"
#include "engine/util/Format.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/events/shop/EventShopManager.h"
#include "game/meta/equipment/EquipmentManager.h"
#include "game/meta/shops/DailyShopManager.h"
#include "game/meta/shops/GoldShopManager.h"
#include "game/meta/shops/SpecialPriceShopManager.h"
#include "game/meta/shops/TimeLimitedShopManager.h"
#include "game/progress/enemy_book/EnemyBookManager.h"
#include "game/progress/quests/NewbieTrainingManager.h"
#include "game/progress/unlocks/ContentUnlockManager.h"
#include "game/social/profile/ProfileCatalogue.h"
#include "game/ui/reddot/RedDotManager.h"
#include "game/battle/stage/TreasureBoxManager.h"

namespace game {

namespace {

// Sets the badges for free shop items, better equipment, treasure boxes, enemy book cards, newbie
// training and newly unlocked profile entries. A rule walks the rows its manager returns, writes a
// node per item where items have one, and combines the results into the node of the shop, type or
// race above. The methods ending in Internal, and the cycle check, return their answer so that
// CheckShopFreeItemAvailability can build the shop node from it. Trees whose shape depends on data
// are filled in by the Ensure methods, while the box and profile rules create their node paths
// just before setting them.
constexpr const char* kShopNode = "Lobby.Shop";
constexpr const char* kGeneralShopNode = "Lobby.Shop.General";
constexpr const char* kGoldShopNode = "Lobby.Shop.General.Gold";
constexpr const char* kGoldShopItemNode = "Lobby.Shop.General.Gold.Item_{0}";
constexpr const char* kTimeLimitedNode = "Lobby.Shop.TimeLimited";
constexpr const char* kDailyShopNode = "Lobby.Shop.Daily";
constexpr const char* kDailyShopItemNode = "Lobby.Shop.Daily.Item_{0}";
constexpr const char* kSpecialPriceNode = "Lobby.SpecialPriceShop";
constexpr const char* kEventShopNode = "Lobby.Shop.Event";

// Returns null when the unlock manager is missing; the callers test for that before they walk the
// entries. The cast brings both arms of the conditional to one pointer type.
const ProfileCatalogue* ProfileCatalogueFor(bool icons) {
  const ContentUnlockManager* unlocks = FindManagerQuietly<ContentUnlockManager>();
  if (unlocks == nullptr) return nullptr;
  return icons ? static_cast<const ProfileCatalogue*>(unlocks->GetProfileIconData()) : unlocks->GetProfileFrameData();
}

// 1 while the entry was unlocked and its cell not seen yet (0 never unlocked, 2 seen).
bool IsProfileFirstUnlockPending(bool icons, int32_t index) {
  // The key constants are patterns that take the entry's index, so each icon and each frame has a
  // stored value of its own. The default of 0 makes an entry that was never stored read as not
  // pending.
  const char* key = icons ? ContentUnlockManager::ICON_FIRST_UNLOCK_KEY : ContentUnlockManager::FRAME_FIRST_UNLOCK_KEY;
  return engine::Prefs::Default().GetInt(engine::Format(key, index), 0) == 1;
}

}  // namespace

// ---------------------------------------------------------------- the shops

bool RedDotManager::CheckGoldShopFreeItemAvailabilityInternal() {
  // Every row is visited, with no stop at the first hit, because each item has its own node and a
  // skipped one would keep its former state. With a paid item 3 and a claimable free item 7,
  // Item_3 goes dark, Item_7 is lit and the result is true. A missing manager returns false and
  // writes no node.
  GoldShopManager* gold = FindManagerQuietly<GoldShopManager>();
  if (gold == nullptr) return false;
  bool any = false;
  for (const GoldShopManager::Row& row : gold->GetAllItems()) {
    const bool on = row->isFree && gold->CanPurchaseItem(row->itemID, EPurchaseType::Free);
    SetRedDotActive(engine::Format(kGoldShopItemNode, row->itemID), on);
    any = any || on;
  }
  return any;
}

// The item nodes are set inside the internal call, before the two nodes above them. Both of those
// take the same answer, so the general shop is lit here by the gold shop alone.
void RedDotManager::CheckGoldShopFreeItemAvailability() {
  const bool free = FindManagerQuietly<GoldShopManager>() != nullptr && CheckGoldShopFreeItemAvailabilityInternal();
  SetRedDotActive(kGeneralShopNode, free);
  SetRedDotActive(kGoldShopNode, free);
}

// Only answers and sets no node, so it may stop at the first free item that can still be taken.
// Seasonal is refused up front: its items never light a badge through this check.
bool RedDotManager::CheckTimeLimitedShopCycleFreeItems(EShopCycleType cycleType) {
  if (cycleType == EShopCycleType::Seasonal) return false;
  TimeLimitedShopManager* limited = FindManagerQuietly<TimeLimitedShopManager>();
  if (limited == nullptr) return false;
  for (const TimeLimitedShopManager::Row& row : limited->GetActiveShopItems(cycleType))
    if (row->isFree && limited->CanPurchaseItem(row->itemID)) return true;
  return false;
}

void RedDotManager::CheckTimeLimitedShopDailyFreeItemAvailability() {
  SetRedDotActive("Lobby.Shop.TimeLimited.Daily", CheckTimeLimitedShopCycleFreeItems(EShopCycleType::Daily));
}

void RedDotManager::CheckTimeLimitedShopWeeklyFreeItemAvailability() {
  SetRedDotActive("Lobby.Shop.TimeLimited.Weekly", CheckTimeLimitedShopCycleFreeItems(EShopCycleType::Weekly));
}

void RedDotManager::CheckTimeLimitedShopMonthlyFreeItemAvailability() {
  SetRedDotActive("Lobby.Shop.TimeLimited.Monthly", CheckTimeLimitedShopCycleFreeItems(EShopCycleType::Monthly));
}

// Asks the three cycles again without setting a node, which lets CheckShopFreeItemAvailability use
// the answer for the shop node as well.
bool RedDotManager::CheckTimeLimitedShopFreeItemAvailabilityInternal() {
  if (FindManagerQuietly<TimeLimitedShopManager>() == nullptr) return false;
  const bool daily = CheckTimeLimitedShopCycleFreeItems(EShopCycleType::Daily);
  const bool weekly = CheckTimeLimitedShopCycleFreeItems(EShopCycleType::Weekly);
  const bool monthly = CheckTimeLimitedShopCycleFreeItems(EShopCycleType::Monthly);
  return daily || weekly || monthly;
}

void RedDotManager::CheckTimeLimitedShopFreeItemAvailability() {
  if (FindManagerQuietly<TimeLimitedShopManager>() == nullptr) {
    SetRedDotActive(kTimeLimitedNode, false);
    return;
  }
  // The three cycle nodes are written before the node above them, which is lit when at least one
  // cycle has a free item waiting.
  CheckTimeLimitedShopDailyFreeItemAvailability();
  CheckTimeLimitedShopWeeklyFreeItemAvailability();
  CheckTimeLimitedShopMonthlyFreeItemAvailability();
  SetRedDotActive(kTimeLimitedNode, CheckTimeLimitedShopFreeItemAvailabilityInternal());
}

void RedDotManager::CheckShopFreeItemAvailability() {
  // The first call sets the gold shop's nodes but returns nothing, so the internal form follows
  // for the answer. It writes the same item nodes again; the time-limited pair below works the
  // same way, except that its internal form sets no nodes.
  CheckGoldShopFreeItemAvailability();
  const bool gold = CheckGoldShopFreeItemAvailabilityInternal();
  CheckTimeLimitedShopFreeItemAvailability();
  const bool limited = CheckTimeLimitedShopFreeItemAvailabilityInternal();
  EventShopManager* events = FindManagerQuietly<EventShopManager>();
  const bool eventTabs = events != nullptr && events->HasNewEventShopTabs();
  // The daily shop, the special-price shop and the free gems reach this node only by propagation.
  SetRedDotActive(kShopNode, gold || limited || eventTabs);
}

void RedDotManager::CheckDailyShopFreeItemAvailability() {
  DailyShopManager* shop = FindManagerQuietly<DailyShopManager>();
  // Without the manager the daily nodes keep whatever state they had; the special-price rule below
  // writes its node dark in that case.
  if (shop == nullptr) return;
  bool any = false;
  for (const DailyShopManager::Row& row : shop->ActiveShopItems()) {
    // Free is told by the cost type here, not by a flag on the row. As in the gold shop every row
    // gets its node written, so an item that was just taken goes dark on the next run.
    const bool on = row->costType == DailyShopManager::COST_FREE && shop->CanPurchaseItem(row->itemID);
    SetRedDotActive(engine::Format(kDailyShopItemNode, row->itemID), on);
    any = any || on;
  }
  SetRedDotActive(kDailyShopNode, any);
}

void RedDotManager::CheckSpecialPriceShopFreeItemAvailability() {
  SpecialPriceShopManager* special = FindManagerQuietly<SpecialPriceShopManager>();
  bool free = false;
  if (special != nullptr) {
    // The offers have no nodes of their own, so one hit settles the answer and the loop can end.
    for (const SpecialPriceShopManager::Offer& offer : special->GetActiveItems()) {
      if (offer.isFree && special->CanPurchaseItem(offer.itemID)) {
        free = true;
        break;
      }
    }
  }
  SetRedDotActive(kSpecialPriceNode, free);
}

void RedDotManager::EnsureEventShopNodes() {
  // The event node comes first because the three event nodes are attached below it. The count test
  // keeps a node that already exists from being added again.
  if (_redDotNodes.count(kEventShopNode) == 0) AddNode(kEventShopNode, "EventShop", kShopNode);
  // A copy taken after the parent was added. It is not refreshed inside the loop, which is enough
  // because the three event types give three different ids.
  const std::unordered_map<std::string, RedDotNode::Ptr> nodes = GetAllNodes();
  for (EEventType eventType : {EEventType::WastelandRevival, EEventType::SkinPass, EEventType::Ark})
    EnsureEventShopNode(nodes, kEventShopNode, eventType);
}

void RedDotManager::EnsureEventShopNode(const std::unordered_map<std::string, RedDotNode::Ptr>& nodes,
                                        const std::string& parent, EEventType eventType) {
  const std::string name = engine::EnumToString(eventType);
  // The id is the parent's path, a dot and the event's text, so each event type maps to one fixed
  // node and repeated calls find it again.
  const std::string id = engine::Format("{0}.{1}", parent, name);
  if (nodes.count(id) == 0) AddNode(id, name, kEventShopNode);
}

// ---------------------------------------------------------------- equipment and treasure boxes

void RedDotManager::CheckEquipmentUpgradeAvailability() {
  EquipmentManager* equipment = FindManagerQuietly<EquipmentManager>();
  if (equipment == nullptr) return;
  bool any = false;
  for (EquipmentType type : engine::EnumValues<EquipmentType>()) {
    // Not created here: a type's node exists once its badge or the configuration names it.
    const std::string node = std::string("Lobby.Character.Equipment.") + engine::EnumToString(type);
    // Asked for every type, even after a hit, so that a slot whose better piece is gone loses its
    // light in the same run.
    const bool on = equipment->HasBetterEquipmentInInventory(type);
    SetRedDotActive(node, on);
    any = any || on;
  }
  SetRedDotActive("Lobby.Character.Equipment", any);
}

void RedDotManager::CheckTreasureBoxAvailability() {
  TreasureBoxManager* boxes = FindManagerQuietly<TreasureBoxManager>();
  if (boxes == nullptr) return;
  for (const auto& [node, type] : {std::pair{"Lobby.TreasureBox.Normal", EStageType::Normal},
                                   std::pair{"Lobby.TreasureBox.Elite", EStageType::Elite}}) {
    // The path is created before the state is set, so these two nodes need no earlier setup. A
    // stage of -1 means that no stage of that type has a reward waiting; any other value lights
    // the badge.
    CreateNodeHierarchy(node);
    SetRedDotActive(node, boxes->GetStageWithAvailableRewards(type, false) != -1);
  }
}

// ---------------------------------------------------------------- the enemy book

void RedDotManager::EnsureEnemyBookRedDotTree(const EnemyBookManager& enemyBookManager) {
  // The walk over the catalogue is done once per manager. Later runs go straight to setting
  // states, so a card that first appears after a finished build gets no node from here.
  if (_enemyBookRedDotTreeBuilt) return;
  for (const EEnemyRaceType race : enemyBookManager.GetAvailableRaces()) {
    const std::string raceName = engine::EnumToString(race);
    const std::string raceNode = EnemyBookRedDotKeys::Race(race);
    // Parents are added before children, race then type then card, because each AddNode names the
    // node it hangs under.
    AddNode(raceNode, raceName, EnemyBookRedDotKeys::ROOT);
    for (const EEnemyType type : enemyBookManager.GetAvailableTypes(race)) {
      const std::string typeName = engine::EnumToString(type);
      const std::string typeNode = EnemyBookRedDotKeys::Type(race, type);
      AddNode(typeNode, engine::Format("{0}-{1}", raceName, typeName), raceNode);
      for (const EnemyBookCard& card : enemyBookManager.GetCards(race, type))
        AddNode(card.RedDotNodeID, engine::Format("{0}.{1}.Enemy_{2}", raceName, typeName, card.EnemyID), typeNode);
    }
  }
  // Reached only when every race was walked: a build that threw resumes on the next run.
  _enemyBookRedDotTreeBuilt = true;
}

void RedDotManager::CheckEnemyBookRewardAvailability() {
  EnemyBookManager* book = FindManagerQuietly<EnemyBookManager>();
  if (book == nullptr) return;
  // The tree has to stand before the states are set, so that card, type and race ids already have
  // their place under the root.
  EnsureEnemyBookRedDotTree(*book);
  for (const EEnemyRaceType race : book->GetAvailableRaces()) {
    bool raceOn = false;
    for (const EEnemyType type : book->GetAvailableTypes(race)) {
      bool typeOn = false;
      for (const EnemyBookCard& card : book->GetCards(race, type)) {
        // Each card is written, lit or not, and the results are carried upwards. With one
        // claimable card among three, that card, its type and its race are lit and the other two
        // cards go dark.
        SetRedDotActive(card.RedDotNodeID, card.CanClaim);
        typeOn = typeOn || card.CanClaim;
      }
      SetRedDotActive(EnemyBookRedDotKeys::Type(race, type), typeOn);
      raceOn = raceOn || typeOn;
    }
    // The root follows its races by propagation.
    SetRedDotActive(EnemyBookRedDotKeys::Race(race), raceOn);
  }
}

// ---------------------------------------------------------------- the newbie training

void RedDotManager::CheckNewbieTrainingRewardAvailability() {
  constexpr const char* kTrainingDayNode = "Lobby.NewbieTraining.Day{0}";
  NewbieTrainingManager* training = FindManagerQuietly<NewbieTrainingManager>();
  if (training == nullptr) {
    for (int32_t day = 1; day <= NewbieTrainingManager::TRAINING_DAYS; ++day)
      SetRedDotActive(engine::Format(kTrainingDayNode, day), false);
    return;
  }
  // Days after the current one are written dark without a look at their quests. With today at 3,
  // days 1 to 3 are examined, so a reward left from day 1 still shows, and day 4 onwards stays
  // dark.
  const int32_t today = training->GetCurrentEventDay();
  for (int32_t day = 1; day <= NewbieTrainingManager::TRAINING_DAYS; ++day) {
    bool claimable = false;
    if (day <= today) {
      for (const NewbieTrainingManager::QuestRow& quest : training->GetQuestsByDay(day)) {
        // Rows can be null, and a quest without progress counts as not completed. Only completed
        // and unclaimed lights the day.
        if (!quest) continue;
        const NewbieTrainingQuestProgress* progress = training->GetQuestProgress(quest->index);
        if (progress != nullptr && progress->isCompleted && !progress->isRewardClaimed) {
          claimable = true;
          break;
        }
      }
    }
    SetRedDotActive(engine::Format(kTrainingDayNode, day), claimable);
  }
  const int32_t exp = training->TotalPassExp();
  bool milestone = false;
  for (const NewbieTrainingManager::MilestoneRow& row : training->AllMilestones()) {
    // Reaching the points exactly is enough: 50 points pass a milestone that requires 50. Null
    // rows are skipped.
    if (!row || exp < row->requiredPoints) continue;
    // The premium track counts only once it is unlocked. With the free reward claimed and the
    // premium one not, the milestone is dark for a player without premium and lit for one with it.
    if (!training->IsMilestoneClaimed(row->index, NewbieTrainingManager::FREE_TRACK) ||
        (training->IsPremiumUnlocked() && !training->IsMilestoneClaimed(row->index, NewbieTrainingManager::PREMIUM_TRACK))) {
      milestone = true;
      break;
    }
  }
  SetRedDotActive("Lobby.NewbieTraining.Milestone", milestone);
}

// ---------------------------------------------------------------- the profile

void RedDotManager::CheckProfileFirstUnlock(bool icons, std::optional<int32_t> index) {
  // An exception ends the rule silently and leaves the nodes set so far. The tab rule is then not
  // reached.
  try {
    auto check = [&](int32_t entryIndex) {
      const std::string node = engine::Format(icons ? "Lobby.Profile.Icon_{0}" : "Lobby.Profile.Frame_{0}", entryIndex);
      CreateNodeHierarchy(node);
      SetRedDotActive(node, IsProfileFirstUnlockPending(icons, entryIndex));
    };
    // This tests whether an index was given, not its value, so index 0 is an ordinary entry.
    // Without an index the whole catalogue is checked; if the catalogue is missing the method
    // returns before the tab rule.
    if (index) {
      check(*index);
    } else {
      const ProfileCatalogue* catalogue = ProfileCatalogueFor(icons);
      if (catalogue == nullptr) return;
      for (const ProfileCatalogueEntry& entry : catalogue->Entries()) check(entry.index);
    }
    // Runs after the entries, also when just one was checked, because the tab's answer depends on
    // the whole catalogue: seeing icon 5 must not darken the tab while icon 8 is still pending.
    CheckProfileTabFirstUnlock(icons);
  } catch (...) {
  }
}

void RedDotManager::CheckProfileTabFirstUnlock(bool icons) {
  try {
    const char* node = icons ? "Lobby.Profile.IconTab" : "Lobby.Profile.FrameTab";
    CreateNodeHierarchy(node);
    // The tab's path stands beside the entries' paths, not above them, so its state is worked out
    // from the stored values. A missing catalogue makes the tab dark.
    const ProfileCatalogue* catalogue = ProfileCatalogueFor(icons);
    bool any = false;
    if (catalogue != nullptr) {
      // Once one entry is pending the short circuit skips the stored-value lookup for the rest.
      for (const ProfileCatalogueEntry& entry : catalogue->Entries()) any = any || IsProfileFirstUnlockPending(icons, entry.index);
    }
    SetRedDotActive(node, any);
  } catch (...) {
  }
}

// These four only fix which half of the profile is meant. Passing no index to the first two checks
// all entries of that half.
void RedDotManager::CheckProfileIconFirstUnlock(std::optional<int32_t> iconIndex) { CheckProfileFirstUnlock(true, iconIndex); }
void RedDotManager::CheckProfileFrameFirstUnlock(std::optional<int32_t> frameIndex) { CheckProfileFirstUnlock(false, frameIndex); }
void RedDotManager::CheckProfileIconTabFirstUnlock() { CheckProfileTabFirstUnlock(true); }
void RedDotManager::CheckProfileFrameTabFirstUnlock() { CheckProfileTabFirstUnlock(false); }

}  // namespace game
