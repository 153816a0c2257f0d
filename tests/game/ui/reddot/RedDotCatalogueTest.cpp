// The red-dot manager's own vocabulary on a broker and locator of the test's: the built-in forest
// after initialisation without a configuration asset or badge, the order of the start-up
// evaluation and the rules each broker message and feature event runs (through a double that
// records its rules), the unsubscription, and the free-reward badges.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/object/GameObject.h"
#include "game/core/messages/AppMessages.h"
#include "game/core/messages/BattleMessages.h"
#include "game/core/messages/CurrencyMessages.h"
#include "game/core/messages/GuildMessages.h"
#include "game/core/messages/LobbyProgressMessages.h"
#include "game/core/messages/ProgressMessages.h"
#include "game/core/messages/ShopMessages.h"
#include "game/core/messages/TreasureBoxMessages.h"
#include "engine/core/TypeName.h"
#include "game/battle/minions/MinionManager.h"
#include "game/meta/chips/ChipManager.h"
#include "game/meta/currency/CurrencyManager.h"
#include "game/meta/equipment/EquipmentManager.h"
#include "game/meta/passes/BattlePassManager.h"
#include "game/meta/relics/RelicMessages.h"
#include "game/meta/skins/UnitSkinManager.h"
#include "game/meta/vordan/VordanSkinManager.h"
#include "game/ui/reddot/GuildRedDotKeys.h"
#include "game/meta/packages/FreeRewardManager.h"
#include "game/meta/vordan/VordanSkillManager.h"
#include "game/meta/vordan/VordanUpgradeManager.h"
#include "game/progress/ProgressFixture.h"
#include "game/ui/reddot/RedDotManager.h"
#include "game/ui/reddot/RedDotRuleNames.h"

namespace {

using game::RedDotManager;
using Calls = std::vector<std::string>;

// Every rule the start-up evaluation and the handlers run, recorded by name instead of run.
class RecordingRedDotManager final : public RedDotManager {
 public:
  // Rule names in the order they ran. Initialisation already fills it, so a test clears it before
  // the action it wants to observe.
  Calls calls;

// The name is turned into the recorded string, so the expected lists must spell the method names
// exactly. The override keyword stops the build if a rule changes its name or signature in the
// base class. The base version is not called, so a recorded rule changes no node.
#define RECORDED_RED_DOT_RULE(name) \
  void name() override { calls.emplace_back(#name); }
  RECORDED_RED_DOT_RULE(CheckHasAnyBattlePassRewards)
  RECORDED_RED_DOT_RULE(CheckDailyQuestRewardAvailability)
  RECORDED_RED_DOT_RULE(CheckGuideQuestCompletion)
  RECORDED_RED_DOT_RULE(CheckContentsContinueRewardAvailability)
  RECORDED_RED_DOT_RULE(CheckHeroUpgradeAvailability)
  RECORDED_RED_DOT_RULE(CheckUnitUpgradeAvailability)
  RECORDED_RED_DOT_RULE(CheckChipSynthesizeAvailability)
  RECORDED_RED_DOT_RULE(CheckChipEquipAvailability)
  RECORDED_RED_DOT_RULE(CheckMembershipRewardAvailability)
  RECORDED_RED_DOT_RULE(CheckTreasureBoxAvailability)
  RECORDED_RED_DOT_RULE(CheckDungeonChallengeAvailability)
  RECORDED_RED_DOT_RULE(CheckSupplyStaminaAvailable)
  RECORDED_RED_DOT_RULE(CheckEquipmentEnhancementAvailability)
  RECORDED_RED_DOT_RULE(CheckEquipmentUpgradeAvailability)
  RECORDED_RED_DOT_RULE(CheckFreeRewardAvailability)
  RECORDED_RED_DOT_RULE(CheckNewbiePackageRewardAvailability)
  RECORDED_RED_DOT_RULE(CheckRankingLikeAvailability)
  RECORDED_RED_DOT_RULE(CheckShopFreeItemAvailability)
  RECORDED_RED_DOT_RULE(CheckEnemyBookRewardAvailability)
  RECORDED_RED_DOT_RULE(CheckBattlePassIndividualRewards)
  RECORDED_RED_DOT_RULE(CheckSkinAvailability)
  RECORDED_RED_DOT_RULE(CheckHeroSkinSkillEquipAvailability)
  RECORDED_RED_DOT_RULE(CheckProfileIconTabFirstUnlock)
  RECORDED_RED_DOT_RULE(CheckProfileFrameTabFirstUnlock)
  RECORDED_RED_DOT_RULE(CheckUnitSkinAvailability)
  RECORDED_RED_DOT_RULE(CheckVordanSkinSkillEquipAvailability)
  RECORDED_RED_DOT_RULE(CheckPatrolRewardAvailability)
  RECORDED_RED_DOT_RULE(CheckVordanUpgradeAvailability)
  RECORDED_RED_DOT_RULE(CheckVordanSkinAvailability)
  RECORDED_RED_DOT_RULE(CheckVordanSkillUpgradeAvailability)
  RECORDED_RED_DOT_RULE(CheckEventZerglingFreeDrawAvailability)
  RECORDED_RED_DOT_RULE(CheckArkUpgradeAvailability)
  RECORDED_RED_DOT_RULE(CheckArkGachaAvailability)
  RECORDED_RED_DOT_RULE(CheckArkPatrolRewardAvailability)
  RECORDED_RED_DOT_RULE(CheckArkPassRewardAvailability)
  RECORDED_RED_DOT_RULE(CheckArkLobbyEntryAvailability)
  RECORDED_RED_DOT_RULE(CheckSpecialPriceShopFreeItemAvailability)
  RECORDED_RED_DOT_RULE(CheckMinionBattlePassRewardAvailability)
  RECORDED_RED_DOT_RULE(CheckMinionGachaAvailability)
  RECORDED_RED_DOT_RULE(CheckMinionUpgradeAvailability)
  RECORDED_RED_DOT_RULE(CheckNewbieTrainingRewardAvailability)
  RECORDED_RED_DOT_RULE(CheckRelicPityAvailability)
  RECORDED_RED_DOT_RULE(CheckRelicGachaTicketAvailability)
  RECORDED_RED_DOT_RULE(CheckGuildAvailability)
  RECORDED_RED_DOT_RULE(CheckGuildMainRedDotAvailability)
  RECORDED_RED_DOT_RULE(CheckGuildJoinRequestAvailability)
  RECORDED_RED_DOT_RULE(CheckGuildMissionAvailability)
  RECORDED_RED_DOT_RULE(CheckGuildDonationAvailability)
  RECORDED_RED_DOT_RULE(CheckGuildSupplyDiscountAvailability)
  RECORDED_RED_DOT_RULE(CheckGuildRaidAvailability)
#undef RECORDED_RED_DOT_RULE
  void CheckProfileIconFirstUnlock(std::optional<int32_t>) override { calls.emplace_back("CheckProfileIconFirstUnlock"); }
  // Rules with a parameter cannot come from the macro, whose parameter list is empty. The argument
  // is dropped, so the tests see that the rule ran but not for which id.
  void CheckProfileFrameFirstUnlock(std::optional<int32_t>) override { calls.emplace_back("CheckProfileFrameFirstUnlock"); }
  void CheckUnitSkinSkillEquipAvailability(std::optional<game::EUnitType>) override {
    calls.emplace_back("CheckUnitSkinSkillEquipAvailability");
  }
};

// Starts red-dot managers on the test's own broker and locator and takes them down again. Dots may
// be called with the plain manager or the recording double; whatever it starts is remembered in
// _started, so a test needs no cleanup of its own for it.
class RedDotCatalogueTest : public test_progress::ProgressTest {
 protected:
  void TearDown() override {
    for (RedDotManager* dots : _started) {
      // Cleanup comes before the destruction because handlers also sit on static events, which
      // outlive the component. A test may have called it already; a second call does no harm.
      dots->Cleanup();
      engine::Object::DestroyImmediate(dots->gameObject());
    }
    _started.clear();
    ProgressTest::TearDown();
  }

  // A red-dot manager put under its class and initialised over the test's (empty) asset folder.
  template <class T = RedDotManager>
  T& Dots() {
    // A test that wants a configuration asset has to write it before calling Dots, since the tree
    // is built by the initialisation further down.
    Resources();
    T* dots = engine::GameObject::Create("RedDotManager")->AddComponent<T>();
    // Registered under the base class even when T is the double, so code that asks the locator for
    // a RedDotManager gets the double.
    locator.Put<RedDotManager>(dots);
    // Remembered before the initialisation runs, so TearDown also cleans up a manager whose start
    // failed.
    _started.push_back(dots);
    engine::Task<> init = dots->InitializeAsync();
    // EXPECT and not ASSERT, because the fatal form returns without a value and cannot stand in a
    // function that returns a reference.
    EXPECT_TRUE(RunUntil([&] { return init.IsCompleted(); }, 30));
    EXPECT_TRUE(init.IsSucceeded());
    return *dots;
  }
  // Keeps the children in their stored order, which the callers compare. An unknown id throws in
  // at() instead of passing for a node without children.
  static std::vector<std::string> ChildIds(const RedDotManager& dots, const std::string& id) {
    std::vector<std::string> ids;
    for (const auto& child : dots.GetAllNodes().at(id)->Children) ids.push_back(child->NodeID);
    return ids;
  }

 private:
  // Plain pointers for TearDown; the components belong to their game objects, which are destroyed
  // there.
  std::vector<RedDotManager*> _started;
};

// The start-up order is kept in one shared list and bound here by reference, so there is no second
// copy to update when a rule is added.
const Calls& INITIAL_CHECKS = test_reddot::INITIAL_RED_DOT_CHECKS;

// The full guild walk, run when a guild is joined or updated, when its leader or join type changes
// and when a member joins. The lists are compared as vectors, so order and repeats count.
// CheckGuildAvailability is not part of it.
const Calls GUILD_REFRESH = {"CheckGuildMainRedDotAvailability",   "CheckGuildJoinRequestAvailability",
                             "CheckGuildDonationAvailability",     "CheckGuildSupplyDiscountAvailability",
                             "CheckGuildMissionAvailability",      "CheckGuildRaidAvailability"};

// Twelve rules for one currency message. A rule that starts to depend on a balance has to be added
// at its place in this order, or the currency row fails.
const Calls CURRENCY_CHECKS = {
    "CheckHeroUpgradeAvailability", "CheckUnitUpgradeAvailability", "CheckSkinAvailability",
    "CheckUnitSkinAvailability", "CheckEquipmentEnhancementAvailability", "CheckShopFreeItemAvailability",
    "CheckVordanUpgradeAvailability", "CheckVordanSkinAvailability", "CheckVordanSkillUpgradeAvailability",
    "CheckMinionGachaAvailability", "CheckMinionUpgradeAvailability", "CheckRelicGachaTicketAvailability",
};

// ---------------------------------------------------------------- the catalogue

TEST_F(RedDotCatalogueTest, WithoutConfigurationOrBadgesTheTreeIsTheBuiltInForest) {
  // The double matters here: its rules change no node, so the check further down that the whole
  // forest is dark tests the built-in nodes and not the state of some account.
  RedDotManager& dots = Dots<RecordingRedDotManager>();
  const auto nodes = dots.GetAllNodes();
  // The 130 listed ids and the six Vordan skills; no minion nodes without minion data.
  EXPECT_EQ(nodes.size(), 136u);
  std::vector<std::string> roots;
  for (const auto& root : dots.GetRootNodes()) roots.push_back(root->NodeID);
  // Sorted because the order of the roots is not part of the expectation, unlike the order of the
  // children below.
  std::sort(roots.begin(), roots.end());
  // The relic node counts as a root although its id looks nested: the parent it names,
  // Lobby.Upgrade.Unit, is not in the built-in forest, so there is nothing to attach it to.
  EXPECT_EQ(roots, (std::vector<std::string>{"Lobby", "Lobby.Upgrade.Unit.Relic", "Setting"}));

  // Every other listed node hangs under the parent it names.
  for (const auto& [id, node] : nodes) {
    // The three roots are left out because the checks below need a parent.
    if (id == "Lobby" || id == "Setting" || id == "Lobby.Upgrade.Unit.Relic") continue;
    // Fatal, since the next line reads through the parent.
    ASSERT_TRUE(node->GetParent()) << id;
    EXPECT_EQ(node->GetParent()->NodeID, node->ParentNodeID) << id;
    // The chip synthesis badge sits under the chip tab; every other node under a prefix of its id.
    if (id != "Lobby.Character.ChipSynthesis") {
      // rfind with position 0 can match at the start alone, so this is a starts-with test.
      // Lobby.Ark.UnitEdit.Marine must begin with "Lobby.Ark.UnitEdit."; the added dot keeps a
      // parent from matching an id that merely starts with the same letters.
      EXPECT_EQ(id.rfind(node->ParentNodeID + ".", 0), 0u) << id;
    }
  }
  // The node remembers the parent id it asked for even while it hangs under nothing, which lets it
  // be told apart from a true root such as Lobby.
  EXPECT_EQ(nodes.at("Lobby.Upgrade.Unit.Relic")->ParentNodeID, "Lobby.Upgrade.Unit");
  EXPECT_EQ(nodes.at("Lobby.Upgrade.Unit.Relic")->DisplayName, "유물");
  // Depth counts from zero at the root: Lobby 0, Headquarter 1, VordanUpgrade 2, Science 3, Level
  // 4.
  EXPECT_EQ(nodes.at("Lobby.Headquarter.VordanUpgrade.Science.Level")->Depth, 4);
  EXPECT_EQ(nodes.at("Lobby.Character.ChipSynthesis")->ParentNodeID, "Lobby.Character.ChipTab");

  // Compared unsorted, so the order of the children is fixed as well: moving an entry of the
  // built-in list fails here even if no id is lost.
  EXPECT_EQ(ChildIds(dots, "Lobby"),
            (std::vector<std::string>{"Lobby.Headquarter", "Lobby.BattlePass", "Lobby.TreasureBox", "Lobby.Character",
                                      "Lobby.Event", "Lobby.Ark", "Lobby.SpecialPriceShop", "Lobby.Dungeon",
                                      "Lobby.NewbieTraining", "Lobby.Relic", "Lobby.Guild"}));
  // The six skill nodes, in a fixed order, are the part of the total of 136 that comes on top of
  // the 130 listed ids.
  EXPECT_EQ(ChildIds(dots, "Lobby.Headquarter.VordanUpgrade.Science.Skill"),
            (std::vector<std::string>{"Lobby.Headquarter.VordanUpgrade.Science.Skill.VordanTrap",
                                      "Lobby.Headquarter.VordanUpgrade.Science.Skill.TrapAreaDamage",
                                      "Lobby.Headquarter.VordanUpgrade.Science.Skill.VordanDamageReduction",
                                      "Lobby.Headquarter.VordanUpgrade.Science.Skill.BarrierDamage",
                                      "Lobby.Headquarter.VordanUpgrade.Science.Skill.CrippleBarrier",
                                      "Lobby.Headquarter.VordanUpgrade.Science.Skill.DodgeChance"}));
  // The count together with the first and last id pins the twelve unit nodes without listing them
  // all.
  EXPECT_EQ(ChildIds(dots, "Lobby.Ark.UnitEdit").size(), 12u);
  EXPECT_EQ(ChildIds(dots, "Lobby.Ark.UnitEdit").front(), "Lobby.Ark.UnitEdit.Marine");
  EXPECT_EQ(ChildIds(dots, "Lobby.Ark.UnitEdit").back(), "Lobby.Ark.UnitEdit.AirMan");
  EXPECT_EQ(ChildIds(dots, "Lobby.NewbieTraining").back(), "Lobby.NewbieTraining.Milestone");
  // The parent node exists without minion data; it just has no children, and an absent one would
  // throw in ChildIds.
  EXPECT_TRUE(ChildIds(dots, "Lobby.Headquarter.Minion.MinionManagement").empty());
  for (const auto& [id, node] : nodes) EXPECT_FALSE(node->IsActive) << id;

  // A second initialisation finds every id present and adds nothing.
  engine::Task<> again = dots.InitializeAsync();
  ASSERT_TRUE(RunUntil([&] { return again.IsCompleted(); }, 30));
  EXPECT_EQ(dots.GetAllNodes().size(), 136u);
}

TEST_F(RedDotCatalogueTest, TheUnitRelicNodeJoinsItsParentOnlyWhenTheConfigurationHasIt) {
  // Written before Dots, because initialisation reads it. The asset supplies Lobby.Upgrade and
  // Lobby.Upgrade.Unit, the ancestors that the built-in forest lacks.
  assets.Write("ScriptableObjects/RedDotConfig.json",
               R"({"_nodes":[{"_nodeID":"Lobby","_displayName":"로비"},
                  {"_nodeID":"Lobby.Upgrade","_displayName":"업그레이드","_parentNodeID":"Lobby"},
                  {"_nodeID":"Lobby.Upgrade.Unit","_displayName":"유닛","_parentNodeID":"Lobby.Upgrade"}]})");
  RedDotManager& dots = Dots<RecordingRedDotManager>();
  const auto nodes = dots.GetAllNodes();
  ASSERT_TRUE(nodes.at("Lobby.Upgrade.Unit.Relic")->GetParent());
  EXPECT_EQ(nodes.at("Lobby.Upgrade.Unit.Relic")->GetParent()->NodeID, "Lobby.Upgrade.Unit");
  // The built-in 136 plus the two new ancestors. Lobby is in both sources and is counted once.
  EXPECT_EQ(nodes.size(), 138u);
  // Lights the leaf to prove that the link works and is not just recorded: the state has to climb
  // through Unit and Upgrade to reach Lobby.
  dots.SetRedDotActive("Lobby.Upgrade.Unit.Relic", true);
  EXPECT_TRUE(dots.IsRedDotActive("Lobby"));
}

TEST_F(RedDotCatalogueTest, StartUpRunsItsFortySevenRulesInOrder) {
  auto& dots = Dots<RecordingRedDotManager>();
  EXPECT_EQ(dots.calls, INITIAL_CHECKS);
  // Without this the second walk would be appended to the one from initialisation and the
  // comparison would fail.
  dots.calls.clear();
  dots.CheckInitialStates();
  EXPECT_EQ(dots.calls, INITIAL_CHECKS) << "the lobby's re-run is the same walk";
}

// ---------------------------------------------------------------- subscriptions

TEST_F(RedDotCatalogueTest, MessagesThatSetANodeSetIt) {
  auto& dots = Dots<RecordingRedDotManager>();
  // Drops the start-up walk, so the check at the end of the test sees just what the messages
  // caused.
  dots.calls.clear();
  struct Row {
    const char* node;
    std::function<void()> publish;
    // What the node must read after the message; the loop sets it to the opposite beforehand.
    bool state;
  };
  const std::vector<Row> rows = {
      {"Lobby.Quest.Daily", [&] { broker.PublishSafe(game::DailyQuestCompletedEventData{}); }, true},
      {"Setting.Mail", [&] { broker.PublishSafe(game::UnreadMailAvailableMessage::Instance()); }, true},
      {"Setting.Mail", [&] { broker.PublishSafe(game::MailCheckedMessage::Instance()); }, false},
      {"Lobby.BattlePass", [&] { broker.PublishSafe(game::BattlePassRewardAvailableMessage::Instance()); }, true},
      {"Lobby.BattlePass", [&] { broker.PublishSafe(game::BattlePassRewardClaimedMessage::Instance()); }, false},
      {"Lobby.Ranking.DailyGoldReward", [&] { broker.PublishSafe(game::DailyGoldRewardAvailableMessage::Instance()); }, true},
      {"Lobby.Ranking.DailyGoldReward", [&] { broker.PublishSafe(game::DailyGoldRewardClaimedMessage::Instance()); }, false},
      {"Lobby.FirstCharge", [&] { broker.PublishSafe(game::FirstChargeRewardAvailableMessage::Instance()); }, true},
      {"Lobby.NewbiePackage", [&] { broker.PublishSafe(game::NewbiePackageRewardAvailableMessage::Instance()); }, true},
      {"Lobby.Membership", [&] { broker.PublishSafe(game::MembershipRewardAvailableMessage::Instance()); }, true},
      {"Lobby.Shop.Free", [&] { broker.PublishSafe(game::FreeGoldAvailableMessage::Instance()); }, true},
      {"Lobby.Shop.Free", [&] { broker.PublishSafe(game::FreeGoldClaimedMessage::Instance()); }, false},
      {"Stamina", [&] { broker.PublishSafe(game::SupplyStaminaAvailableMessage::Instance()); }, false},
  };
  for (const Row& row : rows) {
    // Not all of these ids are in the built-in forest. Stamina, for one, is not among its roots,
    // so the node is created before it is set.
    dots.CreateNodeHierarchy(row.node);
    // Starting from the opposite state makes a message without a handler fail its row.
    // Setting.Mail, for example, is lit by hand before MailChecked has to darken it.
    dots.SetRedDotActive(row.node, !row.state);
    row.publish();
    EXPECT_EQ(dots.IsRedDotActive(row.node), row.state) << row.node;
  }

  // The guide quest lights only on a completed progress and goes out on its claim.
  dots.CreateNodeHierarchy("Lobby.Quest.Guide");
  game::GuideQuestProgressEventData progress;
  progress.IsCompleted = false;
  broker.PublishSafe(progress);
  // Dark before and after, so an unfinished quest does not light the badge.
  EXPECT_FALSE(dots.IsRedDotActive("Lobby.Quest.Guide"));
  progress.IsCompleted = true;
  broker.PublishSafe(progress);
  EXPECT_TRUE(dots.IsRedDotActive("Lobby.Quest.Guide"));
  broker.PublishSafe(game::GuideQuestRewardClaimedMessage::Instance());
  EXPECT_FALSE(dots.IsRedDotActive("Lobby.Quest.Guide"));
  // Lit again by hand: a handler that simply copied IsCompleted into the node would put the badge
  // out at the next message.
  dots.SetRedDotActive("Lobby.Quest.Guide", true);
  progress.IsCompleted = false;
  broker.PublishSafe(progress);
  EXPECT_TRUE(dots.IsRedDotActive("Lobby.Quest.Guide")) << "an unfinished quest leaves a lit badge alone";
  EXPECT_TRUE(dots.calls.empty()) << "none of these messages runs a rule";
}

TEST_F(RedDotCatalogueTest, MessagesThatRunRulesRunThemInOrder) {
  auto& dots = Dots<RecordingRedDotManager>();
  game::PatrolRewardEventData fast;
  // Fast patrol has a row of its own with an empty rule list, so the handler has to look at the
  // type and not just at the arrival of the message.
  fast.PatrolType = game::EPatrolType::Fast;
  // Keeps its default PatrolType, for which the patrol rule is expected to run.
  game::PatrolRewardEventData normal;
  const struct {
    const char* name;
    std::function<void()> publish;
    // The complete expectation for one message; an empty list means that no rule may run.
    Calls rules;
  } rows[] = {
      {"currency", [&] { broker.PublishSafe(game::CurrencyChangedEventData{}); }, CURRENCY_CHECKS},
      {"fast patrol", [&] { broker.PublishSafe(fast); }, {}},
      {"normal patrol", [&] { broker.PublishSafe(normal); }, {"CheckPatrolRewardAvailability"}},
      {"patrol available", [&] { broker.PublishSafe(game::PatrolRewardAvailableMessage::Instance()); },
       {"CheckPatrolRewardAvailability"}},
      {"daily quest claim", [&] { broker.PublishSafe(game::DailyQuestRewardClaimedEventData{}); },
       {"CheckDailyQuestRewardAvailability"}},
      {"chip synthesis", [&] { broker.PublishSafe(game::ChipSynthesizedEventData{}); }, {"CheckChipSynthesizeAvailability"}},
      {"stage cleared", [&] { broker.PublishSafe(game::StageCompletedMessage{}); }, {"CheckTreasureBoxAvailability"}},
      {"box available", [&] { broker.PublishSafe(game::TreasureBoxAvailableMessage::Instance()); },
       {"CheckTreasureBoxAvailability"}},
      {"newbie package claim", [&] { broker.PublishSafe(game::NewbiePackageRewardClaimedMessage::Instance()); },
       {"CheckNewbiePackageRewardAvailability", "CheckSkinAvailability", "CheckUnitSkinAvailability"}},
      {"membership", [&] { broker.PublishSafe(game::MembershipStatusChangedMessage{}); },
       {"CheckMembershipRewardAvailability"}},
      {"daily reset", [&] { broker.PublishSafe(game::DailyResetMessage{}); },
       {"CheckDungeonChallengeAvailability", "CheckEventZerglingFreeDrawAvailability"}},
      {"gold purchase", [&] { broker.PublishSafe(game::GoldShopPurchaseEventData{}); }, {"CheckShopFreeItemAvailability"}},
      {"special price purchase", [&] { broker.PublishSafe(game::SpecialPriceShopPurchaseEventData{}); },
       {"CheckSpecialPriceShopFreeItemAvailability"}},
      {"first kill", [&] { broker.PublishSafe(game::EnemyBookEventData{}); }, {"CheckEnemyBookRewardAvailability"}},
      {"skin rank", [&] { broker.PublishSafe(game::SkinRankUpMessage::Instance()); },
       {"CheckSkinAvailability", "CheckUnitSkinAvailability"}},
      {"hero upgrade", [&] { broker.PublishSafe(game::HeroUpgradeEventData{}); }, {"CheckHeroUpgradeAvailability"}},
      {"unit upgrade", [&] { broker.PublishSafe(game::UnitUpgradeCompletedEventData{}); }, {"CheckUnitUpgradeAvailability"}},
      {"newbie training", [&] { broker.PublishSafe(game::NewbieTrainingProgressUpdatedMessage::Instance()); },
       {"CheckNewbieTrainingRewardAvailability"}},
      {"player level", [&] { broker.PublishSafe(game::PlayerLevelChangedData{}); },
       {"CheckContentsContinueRewardAvailability"}},
  };
  for (const auto& row : rows) {
    // Cleared per row, so rules left from the previous message cannot hide a missing one or look
    // like an extra one.
    dots.calls.clear();
    row.publish();
    EXPECT_EQ(dots.calls, row.rules) << row.name;
  }

  dots.CreateNodeHierarchy("Lobby.Character.ChipSynthesis");
  // The double records the synthesis rule without running it, so the badge going dark can come
  // from the message handler alone.
  dots.SetRedDotActive("Lobby.Character.ChipSynthesis", true);
  broker.PublishSafe(game::ChipSynthesizedEventData{});
  EXPECT_FALSE(dots.IsRedDotActive("Lobby.Character.ChipSynthesis")) << "every synthesis puts the badge out first";
}

TEST_F(RedDotCatalogueTest, TheVordanEventsRunTheirRulesAndCleanupLeavesNoHandler) {
  // Both managers are in place before Dots, so that the red-dot manager can find them and attach
  // to their events as it starts.
  auto& upgrades = Give<game::VordanUpgradeManager>();
  auto& skills = Give<game::VordanSkillManager>();
  auto& dots = Dots<RecordingRedDotManager>();
  dots.calls.clear();
  upgrades.OnVordanUpgradeCompleted.Invoke();
  skills.OnSkillUpgradeCompleted.Invoke(game::EVordanSkillType::DodgeChance);
  // The two events are raised together, and the exact list shows that neither of them runs the
  // other's rule or runs its own twice.
  EXPECT_EQ(dots.calls, (Calls{"CheckVordanUpgradeAvailability", "CheckVordanSkillUpgradeAvailability"}));

  dots.Cleanup();
  // Cleared after Cleanup, so the recorder starts empty whatever the shutdown itself may have run.
  dots.calls.clear();
  upgrades.OnVordanUpgradeCompleted.Invoke();
  skills.OnSkillUpgradeCompleted.Invoke(game::EVordanSkillType::DodgeChance);
  broker.PublishSafe(game::CurrencyChangedEventData{});
  broker.PublishSafe(game::DailyResetMessage{});
  broker.PublishSafe(game::EnemyBookEventData{});
  broker.PublishSafe(game::GoldShopPurchaseEventData{});
  // This message and the next are raised just here, so the test covers their silence after Cleanup
  // and not the rules they run before it.
  broker.PublishSafe(game::NewbieTrainingMilestoneEventData{});
  broker.PublishSafe(game::ContentsContinueClaimChangedEventData{});
  EXPECT_TRUE(dots.calls.empty());
  dots.Cleanup();  // a second cleanup is harmless
}

TEST_F(RedDotCatalogueTest, FeatureEventsRelicAndGuildMessagesRunTheirRulesUntilCleanup) {
  // Creates a manager that is a component on a game object of its own and puts it in the locator.
  // Such objects are not tracked by the fixture's _started list, so the test destroys them itself
  // at the end.
  auto component = [&]<class T>() {
    T* manager = engine::GameObject::Create(engine::TypeNameOf<T>())->template AddComponent<T>();
    locator.Put<T>(manager);
    return manager;
  };
  // The type cannot be deduced from an argument, so the call operator has to be named with its
  // template argument.
  auto* chips = component.template operator()<game::ChipManager>();
  auto* unitSkins = component.template operator()<game::UnitSkinManager>();
  auto* vordanSkins = component.template operator()<game::VordanSkinManager>();
  auto& equipment = Give<game::EquipmentManager>();
  auto& minions = Give<game::MinionManager>();
  // Started after the five feature managers, whose events it has to find when it subscribes.
  auto& dots = Dots<RecordingRedDotManager>();
  // Equip before synthesis. A change of the inventory and a chip put on run both rules, while an
  // unlocked slot runs the equip rule alone.
  const Calls chipChecks = {"CheckChipEquipAvailability", "CheckChipSynthesizeAvailability"};
  const struct {
    const char* name;
    // Stored as a callable because the table is played twice: once with handlers attached and once
    // after Cleanup. The lambdas hold the managers by reference or pointer, so these must live
    // until the second pass is over.
    std::function<void()> raise;
    Calls rules;
  } rows[] = {
      {"chip inventory", [&] { chips->OnChipInventoryChanged.Invoke(); }, chipChecks},
      {"chip equipped", [&] { chips->OnChipEquipped.Invoke(game::EquipmentType::Armor, 0, nullptr, true); }, chipChecks},
      {"chip slot", [&] { chips->OnSlotUnlocked.Invoke(game::EquipmentType::Armor, 1); }, {"CheckChipEquipAvailability"}},
      {"equipped", [&] { equipment.OnEquipmentEquipped.Invoke(game::EquipmentType::Boots, nullptr); },
       {"CheckEquipmentUpgradeAvailability"}},
      {"inventory", [&] { equipment.OnInventoryChanged.Invoke(); }, {"CheckEquipmentUpgradeAvailability"}},
      {"unit skin unlocked", [&] { unitSkins->OnSkinUnlocked.Invoke(1); }, {"CheckUnitSkinAvailability"}},
      {"unit skin rank", [&] { unitSkins->OnSkinRankUp.Invoke(1, 2); }, {"CheckUnitSkinAvailability"}},
      {"unit skin worn", [&] { unitSkins->OnSkinEquipped.Invoke(1); }, {"CheckUnitSkinAvailability"}},
      {"unit skin off", [&] { unitSkins->OnSkinUnequipped.Invoke(game::EUnitType::Thor); }, {"CheckUnitSkinAvailability"}},
      {"vordan skin unlocked", [&] { vordanSkins->OnSkinUnlocked.Invoke(1); }, {"CheckVordanSkinAvailability"}},
      {"vordan skin rank", [&] { vordanSkins->OnSkinRankUp.Invoke(1, 2); }, {"CheckVordanSkinAvailability"}},
      {"minion unlocked", [&] { minions.OnMinionUnlocked.Invoke(2301); }, {"CheckMinionUpgradeAvailability"}},
      {"minion promoted", [&] { minions.OnMinionPromoted.Invoke(2301); }, {"CheckMinionUpgradeAvailability"}},
      {"pass level", [&] { game::BattlePassManager::OnLevelUp.Invoke("LevelBattlePass", 2); },
       {"CheckBattlePassIndividualRewards"}},
      {"pass claim", [&] { game::BattlePassManager::OnRewardClaimed.Invoke("LevelBattlePass", 2, 0); },
       {"CheckBattlePassIndividualRewards"}},
      {"relic acquired", [&] { broker.PublishSafe(game::RelicAcquiredMessage{}); }, {"CheckUnitUpgradeAvailability"}},
      {"relic enhanced", [&] { broker.PublishSafe(game::RelicEnhancedMessage{}); }, {"CheckUnitUpgradeAvailability"}},
      {"relic rank", [&] { broker.PublishSafe(game::RelicRankedUpMessage{}); }, {"CheckUnitUpgradeAvailability"}},
      {"guild joined", [&] { broker.PublishSafe(game::GuildJoinedMessage{}); }, GUILD_REFRESH},
      {"guild updated", [&] { broker.PublishSafe(game::GuildUpdatedMessage{}); }, GUILD_REFRESH},
      {"leader", [&] { broker.PublishSafe(game::GuildLeaderChangedMessage{}); }, GUILD_REFRESH},
      {"join type", [&] { broker.PublishSafe(game::GuildJoinTypeChangedMessage{}); }, GUILD_REFRESH},
      {"member joined", [&] { broker.PublishSafe(game::GuildMemberJoinedMessage{}); }, GUILD_REFRESH},
      {"requests", [&] { broker.PublishSafe(game::GuildPendingJoinRequestCountChangedMessage{}); },
       {"CheckGuildJoinRequestAvailability"}},
      {"donation", [&] { broker.PublishSafe(game::GuildDailyDonationChangedMessage{}); }, {"CheckGuildDonationAvailability"}},
      {"discount", [&] { broker.PublishSafe(game::GuildDiscountTodayChangedMessage{}); },
       {"CheckGuildSupplyDiscountAvailability"}},
      {"summary", [&] { broker.PublishSafe(game::GuildMainRedDotChangedMessage{}); }, {"CheckGuildMainRedDotAvailability"}},
      {"quests", [&] { broker.PublishSafe(game::ClanQuestStatusRefreshedMessage{}); }, {"CheckGuildMissionAvailability"}},
      {"quest progress", [&] { broker.PublishSafe(game::ClanQuestProgressChangedMessage{}); }, {"CheckGuildMissionAvailability"}},
      {"quest claim", [&] { broker.PublishSafe(game::ClanQuestClaimedMessage{}); }, {"CheckGuildMissionAvailability"}},
      {"tier claim", [&] { broker.PublishSafe(game::ClanQuestProgressTierClaimedMessage{}); }, {"CheckGuildMissionAvailability"}},
      {"quest exp", [&] { broker.PublishSafe(game::ClanQuestExpChangedMessage{}); }, {"CheckGuildMissionAvailability"}},
      {"raid", [&] { broker.PublishSafe(game::GuildRaidStatusUpdatedMessage{}); }, {"CheckGuildRaidAvailability"}},
      {"content", [&] { broker.PublishSafe(game::ContentUnlockedMessage::Instance()); }, {"CheckGuildAvailability"}},
  };
  for (const auto& row : rows) {
    dots.calls.clear();
    row.raise();
    // Compares the whole list, so a rule that is missing, doubled, extra or out of order fails the
    // row and prints its name.
    EXPECT_EQ(dots.calls, row.rules) << row.name;
  }

  dots.Cleanup();
  dots.calls.clear();
  // Plays the same table again while the feature managers are still alive, so the silence comes
  // from the unsubscription and not from events that have gone away.
  for (const auto& row : rows) row.raise();
  EXPECT_TRUE(dots.calls.empty()) << "no handler is left behind, the static pass events included";
  // Naming the common base in the list lets three different component types share one loop. It
  // stands after the last raise, which still uses them.
  for (auto* manager : std::initializer_list<engine::Component*>{chips, unitSkins, vordanSkins})
    engine::Object::DestroyImmediate(manager->gameObject());
}

TEST_F(RedDotCatalogueTest, LeavingTheGuildClearsItsBadgesButTheRaid) {
  auto& dots = Dots<RecordingRedDotManager>();
  // Quest nodes carry the quest's number in their id, so one is added by hand: MissionQuest(7)
  // stands for the Lobby.Guild.Mission.7 in the list below.
  dots.AddNode(game::GuildRedDotKeys::MissionQuest(7), "미션 7", "Lobby.Guild.Mission");
  const std::vector<std::string> cleared = {"Lobby.Guild.Hall.Manage.JoinRequest", "Lobby.Guild.Mission.Donation.Free",
                                            "Lobby.Guild.Supply.Discount", "Lobby.Guild.Mission.QuestAggregate",
                                            "Lobby.Guild.Mission.ProgressAggregate", "Lobby.Guild.Mission.7"};
  // All are lit first, since a dark badge would pass the check below without any handler.
  for (const std::string& id : cleared) dots.SetRedDotActive(id, true);
  // Lit as the counterpart: a handler that darkened the whole guild branch would put this one out
  // too.
  dots.SetRedDotActive("Lobby.Guild.Raid", true);
  broker.PublishSafe(game::GuildLeftMessage{});
  // The guild rules are merely recorded by the double, so these nodes are darkened by the handling
  // of the message itself and not by a new evaluation.
  for (const std::string& id : cleared) EXPECT_FALSE(dots.IsRedDotActive(id)) << id;
  EXPECT_TRUE(dots.IsRedDotActive("Lobby.Guild.Raid"));
}

// ---------------------------------------------------------------- free rewards

std::shared_ptr<game::FreeRewardSO> BadgeFreeRewards() {
  // A catalogue with a single reward, ten Gem under the daily reset rule, so one pass over it has
  // just one waiting reward to announce.
  auto catalogue = std::make_shared<game::FreeRewardSO>();
  game::FreeRewardDefinition daily;
  daily.rewardId = game::EFreeRewardId::ShopDailyDailyFreeGem;
  daily.rule = game::EFreeRewardRule::DailyReset;
  daily.grants = {{game::ECurrencyType::Gem, 10}};
  catalogue->rewards = {daily};
  return catalogue;
}

TEST_F(RedDotCatalogueTest, AFreeRewardBadgeStaysLitWhileItsRewardWaitsAndGoesOutOnItsClaim) {
  // The reward pays out a currency, so a currency manager is put in place before the reward
  // manager.
  Give<game::CurrencyManager>();
  auto& rewards = Give<game::FreeRewardManager>();
  // The catalogue has to be set before availability is checked, because it is what the check goes
  // through.
  rewards.SetCatalogue(BadgeFreeRewards());
  auto& dots = Dots<RecordingRedDotManager>();
  dots.CreateNodeHierarchy("Lobby.Shop.Daily.DailyGem");
  std::vector<std::pair<std::string, bool>> changes;
  dots.OnRedDotStateChanged.Add([&](const std::string& id, bool on) {
    // Lighting a leaf also changes the nodes above it, such as Lobby.Shop, and their changes would
    // otherwise end up in the list.
    if (id == "Lobby.Shop.Daily.DailyGem") changes.emplace_back(id, on);
  });

  rewards.CheckAvailableFreeRewards();  // announces the waiting reward, then None
  // The closing None must be read as the end of the announcements; taken as "nothing waits", it
  // would put out the badge that was just lit.
  EXPECT_TRUE(dots.IsRedDotActive("Lobby.Shop.Daily.DailyGem"));
  // The state has climbed two levels, from DailyGem through Daily to Shop.
  EXPECT_TRUE(dots.IsRedDotActive("Lobby.Shop"));
  // The final state alone would not reveal a short flicker, so the sequence of changes is
  // compared: one entry, switched on.
  EXPECT_EQ(changes, (std::vector<std::pair<std::string, bool>>{{"Lobby.Shop.Daily.DailyGem", true}}))
      << "one change, not an on at once followed by an off";

  engine::Task<bool> claim = rewards.ClaimAsync(game::EFreeRewardId::ShopDailyDailyFreeGem);
  // Fatal, because a failed claim would make the check below fail for a misleading reason.
  ASSERT_TRUE(Await(claim));
  // No availability check is called in between, so the claim itself has to lead to the badge going
  // out.
  EXPECT_FALSE(dots.IsRedDotActive("Lobby.Shop.Daily.DailyGem"));

  // Rewards without a badge of their own change nothing.
  dots.CreateNodeHierarchy("Lobby.FirstBenefit");
  // Sent straight through the broker, past the reward manager, so the red-dot handler gets an id
  // that must not light this node.
  broker.PublishSafe(game::FreeRewardEventData(game::EFreeRewardId::FirstPurchaseBenefit));
  broker.PublishSafe(game::FreeRewardEventData(game::EFreeRewardId::None));
  EXPECT_FALSE(dots.IsRedDotActive("Lobby.FirstBenefit")) << "no purchase yet";
}

}  // namespace
