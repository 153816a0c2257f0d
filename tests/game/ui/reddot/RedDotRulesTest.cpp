// The availability rules over the real feature managers, family by family: the thresholds and
// gates of each rule as tables, absent managers, items set before their group, the first-unlock
// keys (only 1 lights), and the nodes the rules make on demand (each once).

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <optional>
#include <tuple>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/Prefs.h"
#include "engine/util/Enum.h"
#include "engine/util/Format.h"
#include "game/core/messages/AppMessages.h"
#include "game/core/messages/LobbyProgressMessages.h"
#include "game/meta/equipment/Equipment.h"
#include "game/meta/stamina/StaminaManager.h"
#include "game/meta/upgrades/HeroUpgradeManager.h"
#include "game/meta/upgrades/UnitUpgradeManager.h"
#include "game/progress/quests/GuideQuestManager.h"
#include "game/social/guild/core/GuildManager.h"
#include "game/ui/reddot/GuildRedDotKeys.h"
#include "game/ui/reddot/RedDotRulesFixture.h"

namespace {

using game::ECurrencyType;
using game::EContentType;
using game::EUnitType;
using test_reddot::RedDotRulesTest;

// ---------------------------------------------------------------- heroes, units, skins, minions

TEST_F(RedDotRulesTest, HeroUpgradeNeedsTheGateAnOpenOptionAndBothPrices) {
  // The shipped first rank: three options of three steps, 100 gold and 2 Marine kits a step.
  auto& hero = Give<game::HeroUpgradeManager>();
  // The first Dots() call makes the manager and runs its start-up evaluation, so the upgrade
  // manager is given before it. The node has to exist as well: a state set on an id outside the
  // tree is ignored, and the badge would read dark in each case.
  Dots().CreateNodeHierarchy("Lobby.Character.Hero");
  const struct {
    const char* name;
    bool open;
    int32_t gold;
    int32_t kits;
    int32_t stepsTaken;  // of every option of the rank
    bool lit;
  } cases[] = {
      {"affordable", true, 100, 2, 0, true},
      {"one gold short", true, 99, 2, 0, false},
      {"one kit short", true, 100, 1, 0, false},
      {"gate closed", false, 100, 2, 0, false},
      {"two options maxed, one open", true, 100, 2, 2, true},
      {"every option maxed", true, 1000, 20, 3, false},
  };
  for (const auto& c : cases) {
    Unlocks(c.open ? std::initializer_list<EContentType>{EContentType::UI_HeroUpgrade} : std::initializer_list<EContentType>{});
    wallet->SetCurrency(ECurrencyType::Gold, c.gold);
    wallet->SetCurrency(ECurrencyType::MarineKit, c.kits);
    // Two options stand at their full 3 steps and the third at stepsTaken: 2 leaves one step to
    // buy, 3 leaves none, even with 1000 gold and 20 kits. For 0 the next line empties the map, or
    // the first two options would still count as maxed.
    game::HeroUpgradeManager::CountMap counts = {{{1, 0}, 3}, {{1, 1}, 3}, {{1, 2}, c.stepsTaken}};
    if (c.stepsTaken == 0) counts.clear();
    hero.LoadProgress(1, &counts);
    // The badge starts from the opposite of the expected state, so a check that leaves it alone
    // fails in the lit cases as well as in the dark ones.
    Dots().SetRedDotActive("Lobby.Character.Hero", !c.lit);
    Dots().CheckHeroUpgradeAvailability();
    EXPECT_EQ(On("Lobby.Character.Hero"), c.lit) << c.name;
  }
}

// A closed gate acts on the group node alone. Lighting Archon lights "Lobby.Upgrade.Unit" on the
// way up; the rule then sets that parent off directly, which does not reach down, so group and
// unit disagree afterwards.
TEST_F(RedDotRulesTest, AClosedUnitUpgradeDarkensTheGroupAndLeavesItsUnits) {
  Give<game::UnitUpgradeManager>();
  Unlocks({});
  Light({"Lobby.Upgrade.Unit.Archon"});
  Dots().CheckUnitUpgradeAvailability();
  EXPECT_TRUE(On("Lobby.Upgrade.Unit.Archon")) << "the unit keeps its state";
  EXPECT_FALSE(On("Lobby.Upgrade.Unit"));

  // Open: every unit of the list gets its node; a locked unit goes dark, and without a relic
  // manager the relic node is left alone.
  Unlocks({EContentType::UI_UnitUpgrade});
  // Both nodes start lit because the outcomes differ: the rule has to switch Thor off and pass the
  // relic node over. Had they started dark, neither would show.
  Light({"Lobby.Upgrade.Unit.Relic", "Lobby.Upgrade.Unit.Thor"});
  Dots().CheckUnitUpgradeAvailability();
  for (const char* unit : {"Archon", "Carrier", "Dragoon", "DrFrost", "Marauder", "Templer", "Turret", "Vessel", "Ninja",
                           "Thor", "AirMan"})
    EXPECT_TRUE(Exists(std::string("Lobby.Upgrade.Unit.") + unit)) << unit;
  EXPECT_FALSE(On("Lobby.Upgrade.Unit.Thor")) << "locked";
  EXPECT_TRUE(On("Lobby.Upgrade.Unit.Relic"));
}

// Three cases are told apart: 1 lights the badge, 2 leaves it dark, and so does a key that was not
// set. The keys are written before the first Dots() call, so the start-up evaluation already reads
// the same values as the explicit checks.
TEST_F(RedDotRulesTest, FirstUnlockBadgesLightOnlyWhileTheirKeyReadsOne) {
  engine::Prefs& prefs = engine::Prefs::Default();
  prefs.SetInt("RedDot.FirstUnlock.HeroSkin", 1);
  prefs.SetInt("RedDot.FirstUnlock.VordanSkin", 2);
  prefs.SetInt("RedDot.FirstUnlock.UnitSkin.Archon", 1);
  prefs.SetInt("RedDot.FirstUnlock.UnitSkin.Thor", 2);
  // "None" is an enumerator of the unit type like the others, and the rule walks the enumeration
  // without leaving it out, so this key lights "Lobby.Upgrade.Unit.None.Skin.SkillEquip".
  prefs.SetInt("RedDot.FirstUnlock.UnitSkin.None", 1);
  Dots().CheckHeroSkinSkillEquipAvailability();
  Dots().CheckVordanSkinSkillEquipAvailability();
  Dots().CheckUnitSkinSkillEquipAvailability();
  EXPECT_TRUE(On("Lobby.Character.HeroUpgrade.HeroSkin.SkillEquip"));
  EXPECT_TRUE(On("Lobby.Character.HeroUpgrade")) << "ancestors made with it follow";
  EXPECT_FALSE(On("Lobby.Headquarter.VordanSkin.SkillEquip")) << "2: already seen";
  for (EUnitType unit : engine::EnumValues<EUnitType>()) {
    const std::string node = engine::Format("Lobby.Upgrade.Unit.{0}.Skin.SkillEquip", unit);
    const std::string name = engine::EnumToString(unit);
    ASSERT_TRUE(Exists(node)) << node;
    EXPECT_EQ(On(node), name == "Archon" || name == "None") << node;
  }
  // The rules only read the keys.
  EXPECT_EQ(prefs.GetInt("RedDot.FirstUnlock.HeroSkin"), 1);
  EXPECT_FALSE(prefs.HasKey("RedDot.FirstUnlock.UnitSkin.Turret"));

  // One unit: only its node is looked at again.
  prefs.SetInt("RedDot.FirstUnlock.UnitSkin.Archon", 2);
  // Turret's key now reads 1 as well, yet its badge stays dark: the form that takes a unit reads
  // that unit's key alone. A check over all units would light it.
  prefs.SetInt("RedDot.FirstUnlock.UnitSkin.Turret", 1);
  Dots().CheckUnitSkinSkillEquipAvailability(EUnitType::Archon);
  EXPECT_FALSE(On("Lobby.Upgrade.Unit.Archon.Skin.SkillEquip"));
  EXPECT_FALSE(On("Lobby.Upgrade.Unit.Turret.Skin.SkillEquip"));
}

TEST_F(RedDotRulesTest, MinionGachaLightsOneDrawAtOneTicketAndTenAtTen) {
  const struct {
    bool open;
    int32_t tickets;
    bool one;
    bool ten;
  } cases[] = {{true, 0, false, false}, {true, 9, true, false}, {true, 10, true, true}, {false, 10, false, false}};
  // The closed gate comes last, straight after the row that lit both badges, so it shows them
  // being switched off although ten tickets are still there.
  for (const auto& c : cases) {
    Unlocks(c.open ? std::initializer_list<EContentType>{EContentType::Feature_Minion} : std::initializer_list<EContentType>{});
    wallet->SetCurrency(ECurrencyType::MinionGachaCurrency, c.tickets);
    Dots().CheckMinionGachaAvailability();
    EXPECT_EQ(On("Lobby.Headquarter.Minion.MinionGacha.oneGacha"), c.one) << c.tickets << " open " << c.open;
    EXPECT_EQ(On("Lobby.Headquarter.Minion.MinionGacha.tenGacha"), c.ten) << c.tickets << " open " << c.open;
  }
}

// ---------------------------------------------------------------- equipment, chips, relics

TEST_F(RedDotRulesTest, RelicTicketsLightTheSingleThenTheTenDraw) {
  for (const auto& [tickets, single, ten] : {std::tuple{0, false, false}, {9, true, false}, {10, true, true}}) {
    wallet->SetCurrency(ECurrencyType::Relic_Gacha_ticket, tickets);
    Dots().CheckRelicGachaTicketAvailability();
    EXPECT_EQ(On("Lobby.Relic.Single"), single) << tickets;
    EXPECT_EQ(On("Lobby.Relic.Ten"), ten) << tickets;
  }
  // The pity badge is lit by hand to show that its rule turns it off when the locator holds no
  // relic manager. The unit relic node differs: without that manager it keeps its state.
  Dots().SetRedDotActive("Lobby.Relic.Pity", true);
  Dots().CheckRelicPityAvailability();
  EXPECT_FALSE(On("Lobby.Relic.Pity")) << "no relic manager";
}

TEST_F(RedDotRulesTest, AnEnhancementMessageSetsItsTypesWorkshopBadge) {
  // An id cannot be built from the type's name: EnergyCore goes to "Core" and Boots to "Shoes".
  const std::map<game::EquipmentType, std::string> workshop = {
      {game::EquipmentType::Shield, "Lobby.Character.Workshop.Shield"},
      {game::EquipmentType::Helmet, "Lobby.Character.Workshop.Helmet"},
      {game::EquipmentType::Armor, "Lobby.Character.Workshop.Armor"},
      {game::EquipmentType::Weapon, "Lobby.Character.Workshop.Weapon"},
      {game::EquipmentType::EnergyCore, "Lobby.Character.Workshop.Core"},
      {game::EquipmentType::Boots, "Lobby.Character.Workshop.Shoes"}};
  for (const auto& [type, node] : workshop) Dots().CreateNodeHierarchy(node);
  auto item = std::make_shared<game::Equipment>();
  for (const auto& [type, node] : workshop) {
    item->equipmentType = type;
    broker.PublishSafe(game::EquipmentEnhanceEventData(item, true));
    EXPECT_TRUE(On(node)) << node;
    broker.PublishSafe(game::EquipmentEnhanceEventData(item, false));
    EXPECT_FALSE(On(node)) << node;
  }
  std::vector<std::pair<std::string, bool>> changes;
  // The listener is added after the twelve valid messages, so the list can hold only what the last
  // two cause: a type cast from 42, which the map lacks, and a message without an item.
  Dots().OnRedDotStateChanged.Add([&](const std::string& id, bool on) { changes.emplace_back(id, on); });
  item->equipmentType = static_cast<game::EquipmentType>(42);
  broker.PublishSafe(game::EquipmentEnhanceEventData(item, true));
  broker.PublishSafe(game::EquipmentEnhanceEventData(nullptr, true));
  EXPECT_TRUE(changes.empty()) << "a type outside the map, or no item, changes nothing";
}

// ---------------------------------------------------------------- lobby rewards and quests

TEST_F(RedDotRulesTest, SupplyStaminaCountsOnlyBundlesThatExpireAfterNow) {
  auto& stamina = Give<game::StaminaManager>();
  auto settings = std::make_shared<game::SupplyStaminaSettingData>();
  settings->creationTimeSeconds = 86400;
  stamina.SetSupplySettingsForTests(settings);
  Dots().CreateNodeHierarchy("Stamina");
  // The boundary is strict: a bundle that expires one second after the fixture's clock counts, one
  // that expires at that very moment does not. The lit row comes first, so the second must turn
  // the badge off.
  for (const auto& [expiresInSeconds, lit] : {std::pair{1, true}, {0, false}}) {
    game::SupplyStaminaSaveDataType record;
    game::SupplyStaminaBundleSaveData bundle;
    bundle.creationTime = now.AddHours(-1).ToBinary();
    bundle.expirationTime = now.AddSeconds(expiresInSeconds).ToBinary();
    record.staminaBundles = {bundle};
    record.lastCreationCheckTime = now.ToBinary();
    stamina.LoadSupplyStaminaFromSaveData(&record);
    Dots().CheckSupplyStaminaAvailable();
    EXPECT_EQ(On("Stamina"), lit) << expiresInSeconds;
  }
}

TEST_F(RedDotRulesTest, TheGuideQuestLightsOnceItsProgressReachesTheRequirement) {
  Dots().CreateNodeHierarchy("Lobby.Quest.Guide");
  Dots().SetRedDotActive("Lobby.Quest.Guide", true);
  Dots().CheckGuideQuestCompletion();
  EXPECT_TRUE(On("Lobby.Quest.Guide")) << "without the quest manager the badge keeps its state";
  auto& guide = Give<game::GuideQuestManager>();
  game::GuideQuestData quest;
  // Against a requirement of 5, progress 4 is dark while 5 and 6 are lit. The last row has no
  // active quest: its 9 would be enough, but there is nothing to compare it with, and the badge
  // lit by the row before goes off.
  quest.requiredValue = 5;
  for (const auto& [active, progress, lit] : {std::tuple{true, 5, true}, {true, 4, false}, {true, 6, true}, {false, 9, false}}) {
    guide.CurrentActiveQuest = active ? std::optional(quest) : std::nullopt;
    guide.CurrentProgress = progress;
    Dots().CheckGuideQuestCompletion();
    EXPECT_EQ(On("Lobby.Quest.Guide"), lit) << progress << " active " << active;
  }
}

// ---------------------------------------------------------------- dungeons

TEST_F(RedDotRulesTest, TheLuckyDungeonNeedsAnEntranceAndTenStamina) {
  Unlocks({EContentType::Feature_Dungeon});
  // Both limits must hold together: {1, 10} is the smallest lit pair, and taking one from either
  // side darkens the badge.
  for (const auto& [entrances, stamina, lit] : {std::tuple{1, 10, true}, {1, 9, false}, {0, 10, false}, {3, 30, true}}) {
    wallet->SetCurrency(ECurrencyType::LuckyDungeonEntrance, entrances);
    wallet->SetCurrency(ECurrencyType::Stamina, stamina);
    Dots().CheckDungeonChallengeAvailability();
    EXPECT_EQ(On("Lobby.Dungeon.Lucky"), lit) << entrances << " entrances, " << stamina << " stamina";
  }
}

TEST_F(RedDotRulesTest, AClosedDungeonFeatureDarkensTheFourDungeonsButNotTheGuildRaid) {
  Unlocks({});
  // One entrance and 30 stamina would light the Lucky badge with the feature open, so its going
  // dark comes from the closed gate and not from the wallet.
  wallet->SetCurrency(ECurrencyType::LuckyDungeonEntrance, 1);
  wallet->SetCurrency(ECurrencyType::Stamina, 30);
  const std::vector<std::string> dungeons = {"Lobby.Dungeon.Lucky", "Lobby.Dungeon.Horde", "Lobby.Dungeon.PunchKing",
                                             "Lobby.Dungeon.RaceTower"};
  for (const std::string& id : dungeons) Light({id});
  Light({"Lobby.Guild.Raid"});
  Dots().CheckDungeonChallengeAvailability();
  for (const std::string& id : dungeons) EXPECT_FALSE(On(id)) << id;
  EXPECT_TRUE(On("Lobby.Guild.Raid"));
}

// ---------------------------------------------------------------- events

struct EventSubtree {
  std::function<void(game::RedDotManager&)> rule;
  std::string root;
  std::vector<std::string> children;  // suffixes, in creation order
};

TEST_F(RedDotRulesTest, EachEventRuleMakesItsSubtreeOnceAndDarkensItWhileTheEventIsNotRunning) {
  using M = game::RedDotManager;
  // Parents stand before their children in each list, as ".Shop" before ".Shop.Pass". The rules
  // have to create them in that order, because a node made before its parent is not attached to it
  // later and stays a root.
  const std::vector<EventSubtree> subtrees = {
      {&M::CheckWastelandRevivalAvailability, "Lobby.Event.WastelandRevival", {".Missions", ".WaterShop", ".Pass"}},
      {&M::CheckCurtainCallAvailability,
       "Lobby.Event.CurtainCall",
       {".Missions", ".Play", ".Shop", ".Shop.Pass", ".Shop.Package", ".Reward"}},
      {&M::CheckLuckyRollAvailability, "Lobby.Event.LuckyRoll", {".Missions", ".Play", ".Shop", ".Pass", ".Progress", ".MultiPlay"}},
      {&M::CheckLuckyRoll2Availability,
       "Lobby.Event.LuckyRoll2",
       {".Missions", ".Play", ".Shop", ".Pass", ".Progress", ".MultiPlay"}},
      {&M::CheckLuckyMinionAvailability,
       "Lobby.Event.LuckyMinion",
       {".Missions", ".Play", ".Shop", ".Pass", ".Progress", ".MultiPlay"}},
      {&M::CheckLuckyCapsuleAvailability, "Lobby.Event.LuckyCapsule", {".Play", ".Shop", ".Progress", ".MultiPlay"}},
      {&M::CheckGaranbeeAvailability, "Lobby.Event.Garanbee", {".Spin", ".DailyGem"}},
      {&M::CheckInfinityCraftAvailability, "Lobby.Event.InfinityCraft", {".Claim"}},
      {&M::CheckBurgerPyramidAvailability,
       "Lobby.Event.BurgerPyramid",
       {".Missions", ".Play", ".MultiPlay", ".Shop", ".Pass", ".Progress"}},
  };
  wallet->SetCurrency(ECurrencyType::LuckyRollCurrency, 10);
  for (const EventSubtree& subtree : subtrees) {
    // The leaves that already exist are lit first: no schedule manager means no running event.
    for (const std::string& suffix : subtree.children)
      if (Exists(subtree.root + suffix)) Dots().SetRedDotActive(subtree.root + suffix, true);
    subtree.rule(Dots());
    // This is a copy of the map, so it still has the size of the first run when the second run is
    // compared with it below.
    const auto nodes = Dots().GetAllNodes();
    ASSERT_TRUE(nodes.count(subtree.root)) << subtree.root;
    EXPECT_EQ(nodes.at(subtree.root)->ParentNodeID, "Lobby.Event");
    for (const std::string& suffix : subtree.children) {
      const std::string id = subtree.root + suffix;
      ASSERT_TRUE(nodes.count(id)) << id;
      // Cutting the id at its last dot gives the parent it must hang on:
      // "Lobby.Event.CurtainCall.Shop.Pass" belongs to "Lobby.Event.CurtainCall.Shop", not to the
      // event's root.
      EXPECT_EQ(nodes.at(id)->GetParent()->NodeID, id.substr(0, id.rfind('.'))) << id;
      EXPECT_FALSE(nodes.at(id)->IsActive) << id;
    }
    EXPECT_FALSE(On(subtree.root)) << subtree.root;
    subtree.rule(Dots());
    EXPECT_EQ(Dots().GetAllNodes().size(), nodes.size()) << subtree.root << " run again makes nothing new";
  }
  const auto nodes = Dots().GetAllNodes();
  EXPECT_EQ(nodes.at("Lobby.Event.Garanbee")->DisplayName, "가랑비 이벤트") << "a built-in node keeps its name";
  EXPECT_EQ(nodes.at("Lobby.Event.LuckyRoll.MultiPlay")->DisplayName, "럭키롤 10회");
  EXPECT_EQ(nodes.at("Lobby.Event.BurgerPyramid")->DisplayName, "버거 피라미드");
}

TEST_F(RedDotRulesTest, WithoutTheZerglingEventBothItsBadgesGoDarkAlsoOnTheDailyReset) {
  Dots();
  // "Extra" is a child the rule does not touch. It keeps a lit child under the parent after
  // FreeDraw goes off, so the parent would stay on if it merely followed its children; it is dark
  // because the rule sets it off itself, after the child.
  Light({"Lobby.Event.Zergling.FreeDraw", "Lobby.Event.Zergling.Extra"});
  broker.PublishSafe(game::DailyResetMessage{});
  EXPECT_FALSE(On("Lobby.Event.Zergling.FreeDraw"));
  EXPECT_FALSE(On("Lobby.Event.Zergling")) << "set off after its child, even with another child lit";
}

// ---------------------------------------------------------------- the guild

const std::vector<std::string> GUILD_CLEARED = {
    "Lobby.Guild.Hall.Manage.JoinRequest", "Lobby.Guild.Mission.Donation.Free",    "Lobby.Guild.Supply.Discount",
    "Lobby.Guild.Mission.QuestAggregate",  "Lobby.Guild.Mission.ProgressAggregate", "Lobby.Guild.Mission.3",
    "Lobby.Guild.Mission.Progress_1"};

TEST_F(RedDotRulesTest, ALockedGuildGateClearsTheGuildBadgesAndTheRaidCheckDarkensTheRaid) {
  Give<game::GuildManager>();
  Unlocks({});
  // These two nodes are added by hand because a change to an id outside the tree is ignored. The
  // key functions give "Lobby.Guild.Mission.3" and "Lobby.Guild.Mission.Progress_1", the last two
  // ids of GUILD_CLEARED.
  Dots().AddNode(game::GuildRedDotKeys::MissionQuest(3), "미션 3", "Lobby.Guild.Mission");
  Dots().AddNode(game::GuildRedDotKeys::MissionProgress(1), "진척도 1", "Lobby.Guild.Mission");
  for (const std::string& id : GUILD_CLEARED) Dots().SetRedDotActive(id, true);
  Light({"Lobby.Guild.Raid", "Lobby.Guild.Mission.Donation"});
  Dots().CheckGuildAvailability();
  for (const std::string& id : GUILD_CLEARED) EXPECT_FALSE(On(id)) << id;
  EXPECT_TRUE(On("Lobby.Guild.Raid"));
  // Behind a locked gate the raid badge is left to its own check: the general one clears the seven
  // listed badges and passes it over. Code that needs the raid dark as well has to run both.
  Dots().CheckGuildRaidAvailability();
  EXPECT_FALSE(On("Lobby.Guild.Raid"));
}

TEST_F(RedDotRulesTest, AnOpenGuildGateWithoutTheGuildManagerOrWithoutAGuild) {
  Unlocks({EContentType::UI_Guild});
  Dots().AddNode(game::GuildRedDotKeys::MissionQuest(3), "미션 3", "Lobby.Guild.Mission");
  Dots().AddNode(game::GuildRedDotKeys::MissionProgress(1), "진척도 1", "Lobby.Guild.Mission");
  for (const std::string& id : GUILD_CLEARED) Dots().SetRedDotActive(id, true);
  Light({"Lobby.Guild.Raid"});
  // With the gate open and no guild manager the roles are reversed from the locked gate: the
  // general check darkens the raid, while the seven listed badges keep their states.
  Dots().CheckGuildAvailability();
  for (const std::string& id : GUILD_CLEARED) EXPECT_TRUE(On(id)) << id << ": no guild manager, nothing known";
  EXPECT_FALSE(On("Lobby.Guild.Raid"));

  // A guild manager that knows of no guild and has no summary: what needs a guild goes dark;
  // the aggregates wait for the summary.
  Give<game::GuildManager>();
  Dots().CheckGuildAvailability();
  for (const char* id : {"Lobby.Guild.Hall.Manage.JoinRequest", "Lobby.Guild.Mission.Donation.Free", "Lobby.Guild.Supply.Discount"})
    EXPECT_FALSE(On(id)) << id;
  EXPECT_TRUE(On("Lobby.Guild.Mission.QuestAggregate"));
  EXPECT_TRUE(On("Lobby.Guild.Mission.3")) << "no quest details: the mission nodes keep their states";
}

}  // namespace
