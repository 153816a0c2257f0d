/*
 * Checks how a red-dot state gets from the configuration asset through the node tree to the dot
 * drawn on a screen element. The configuration tests work on the asset's data alone; the others
 * run a small scene whose RedDotManager has finished its start-up before the test body begins. A
 * state set on a node id travels up to the node's ancestors and out to the badges registered under
 * that id, and the changes raised are collected in order in `events`. Animations advance only as a
 * test runs frames, at 60 to the second, so frame counts below stand for times.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

#include "game/ui/UITestScreens.h"
#include "engine/core/Log.h"
#include "engine/object/Template.h"
#include "engine/platform/Prefs.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiScaleController.h"
#include "game/core/messages/ProgressMessages.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/AssetPath.h"
#include "game/core/resources/ResourceManager.h"
#include "game/data/RedDotConfigData.h"
#include "game/ui/reddot/RedDotComponent.h"
#include "game/ui/reddot/RedDotManager.h"
#include "pellum/services/IMessageBrokerService.h"
#include "pellum/services/Installer.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace {

using game::RedDotComponent;
using game::RedDotConfigData;
using game::RedDotManager;
using game::RedDotNodeData;
using game::RedDotPosition;

// ---------------------------------------------------------------- the configuration asset

TEST(RedDotConfigTest, StructureChecksReportEachFaultOnce) {
  struct Case {
    const char* name;
    std::vector<std::pair<std::string, std::string>> nodes;  // id, parent id
    bool valid;
    // Fragments that must all appear in the one error a faulty list gives; empty for a sound tree.
    std::vector<std::string> lines;
  };
  const std::vector<Case> cases = {
      {"a parent of itself is a cycle", {{"A", "A"}}, false, {"순환 참조 발견: A"}},
      {"two nodes naming each other", {{"A", "B"}, {"B", "A"}}, false, {"순환 참조 발견: A", "순환 참조 발견: B"}},
      {"a missing parent is no cycle", {{"A", "Z"}}, false, {"존재하지 않는 부모 노드 참조: A -> Z"}},
      {"repeated and empty ids", {{"A", ""}, {"A", ""}, {"", ""}}, false, {"중복된 노드 ID: A", "비어있는 노드 ID가 있습니다"}},
      {"a sound tree", {{"A", ""}, {"A.B", "A"}}, true, {}},
  };
  for (const auto& c : cases) {
    support::LogCapture logs;
    RedDotConfigData config;
    for (const auto& [id, parent] : c.nodes) config.Nodes().push_back(std::make_shared<RedDotNodeData>(id, id, parent));
    EXPECT_EQ(config.ValidateNodeStructure(), c.valid) << c.name;
    const auto errors = logs.errors();
    if (c.valid) {
      EXPECT_TRUE(errors.empty()) << c.name;
      continue;
    }
    ASSERT_EQ(errors.size(), 1u) << c.name << ": one error with every finding";
    for (const auto& line : c.lines) EXPECT_NE(errors[0].find(line), std::string::npos) << c.name << ": " << line;
    // The word "순환" (cycle) has to be missing: the way up from A ends at Z, which is not in the
    // list, and does not come back to A. The case is picked by its name, so renaming it above
    // would skip this check.
    if (std::string(c.name) == "a missing parent is no cycle") {
      EXPECT_EQ(errors[0].find("순환"), std::string::npos);
    }
  }
  EXPECT_TRUE(RedDotConfigData::CreateDefault()->ValidateNodeStructure());
}

TEST(RedDotConfigTest, EditingTheListKeepsItSound) {
  auto config = RedDotConfigData::CreateDefault();
  // A repeated id, an empty id and a null node are each refused, and the list keeps its seven
  // nodes.
  EXPECT_FALSE(config->AddNode(std::make_shared<RedDotNodeData>("Lobby", "again", "")));
  EXPECT_FALSE(config->AddNode(std::make_shared<RedDotNodeData>("", "empty", "")));
  EXPECT_FALSE(config->AddNode(nullptr));
  EXPECT_EQ(config->Nodes().size(), 7u);

  // Removing a node makes its direct children roots by emptying their parent id. Deeper nodes are
  // left alone: EnemyBook still names "Lobby.Headquarter", which is now a root itself. A second
  // removal finds nothing and returns false.
  ASSERT_TRUE(config->RemoveNode("Lobby"));
  EXPECT_FALSE(config->RemoveNode("Lobby"));
  EXPECT_EQ(config->FindNode("Lobby.DailyQuest")->ParentNodeID(), "");
  EXPECT_EQ(config->FindNode("Lobby.Headquarter")->ParentNodeID(), "");
  EXPECT_EQ(config->FindNode("Lobby.Headquarter.EnemyBook")->ParentNodeID(), "Lobby.Headquarter");
  std::vector<std::string> roots;
  for (const auto& node : config->GetRootNodes()) roots.push_back(node->NodeID());
  EXPECT_EQ(roots, (std::vector<std::string>{"Lobby.DailyQuest", "Setting", "Lobby.Headquarter"}));
  EXPECT_NE(config->GetTreeStructureString().find("  적 도감 (Lobby.Headquarter.EnemyBook) [OFF]\n"), std::string::npos);
}

TEST(RedDotConfigTest, TheAssetReadsItsUnderscoredFieldsAndKeepsDefaults) {
  auto record = engine::json::FromJsonText<game::RedDotConfigRecord>(
      R"({"_nodes":[{"_nodeID":"Lobby","_isActive":true,"_customSize":{"x":30}}],"_defaultSortingOrder":7})");
  ASSERT_TRUE(record && record->_nodes);
  const auto& nodes = *record->_nodes;
  ASSERT_EQ(nodes.size(), 1u);
  EXPECT_EQ(nodes[0]->NodeID(), "Lobby");
  EXPECT_TRUE(nodes[0]->IsActive());
  // The text gives no enabled field, so the default holds. The same goes inside a nested value:
  // _customSize names x alone, so x becomes 30 while y keeps its default of 20.
  EXPECT_TRUE(nodes[0]->IsEnabled());
  EXPECT_FLOAT_EQ(nodes[0]->_customSize.x, 30.0f);
  EXPECT_FLOAT_EQ(nodes[0]->_customSize.y, 20.0f);
  EXPECT_FLOAT_EQ(record->_defaultRedDotColor.g, 0.0f);
  EXPECT_EQ(record->_defaultSortingOrder, 7);
}

TEST(RedDotConfigTest, NodesOfOneIdAreEqualAndHashAlike) {
  // The shipped asset as the game reads it: each id once in a set of nodes, whatever the copy.
  engine::AssetDatabase db(engine::DefaultAssetsRoot());
  // The loader has to be registered before the database is asked for this type.
  RedDotConfigData::RegisterAssetLoader();
  auto config = db.Load<RedDotConfigData>(RedDotConfigData::PATH);
  ASSERT_TRUE(config && !config->Nodes().empty());
  std::unordered_set<RedDotNodeData> nodes;
  for (const auto& node : config->Nodes()) {
    nodes.insert(*node);
    // The copy differs in name, parent and state and shares only the id, so an equal hash and the
    // refused insert show that the id alone decides. The equal sizes at the end also prove that
    // the shipped list repeats no id.
    RedDotNodeData renamed(node->NodeID(), "another name", "", !node->IsActive());
    EXPECT_EQ(std::hash<RedDotNodeData>{}(renamed), std::hash<RedDotNodeData>{}(*node)) << node->NodeID();
    EXPECT_FALSE(nodes.insert(renamed).second) << node->NodeID();
  }
  EXPECT_EQ(nodes.size(), config->Nodes().size());
  // The tree's nodes are equal and hash alike by id in the same way.
  EXPECT_EQ(std::hash<game::RedDotNode>{}(game::RedDotNode("Lobby", "a", "")),
            std::hash<game::RedDotNode>{}(game::RedDotNode("Lobby", "b", "Setting")));
}

// ---------------------------------------------------------------- the tree

class RedDotTest : public test_ui::ManagersTest {
 protected:
  static constexpr game::ManagerFactory::ManagerDefinition RED_DOT_ROWS[] = {
      {"ResourceManager", 100, "System", true, true},
      {"UIManager", 120, "System", true, true},
      {"RedDotManager", 355, "Lobby", true, true},
  };
  // The span only views the rows; they are static, so it stays valid after the call.
  std::span<const game::ManagerFactory::ManagerDefinition> Rows() const override { return RED_DOT_ROWS; }

  // The managers have to exist before the listener can be added. As they are already initialised
  // by then, the changes of the start-up checks are not in `events`, and a test sees just its own.
  void SetUp() override {
    ManagersTest::SetUp();
    dots().OnRedDotStateChanged.Add([this](const std::string& id, bool on) { events.emplace_back(id, on); });
  }

  RedDotManager& dots() { return *game::FindRootManager<RedDotManager>(); }

  // A 200 × 100 element on the popup canvas with a badge.
  RedDotComponent* Badge(const std::string& nodeID, std::function<void(RedDotComponent&)> configure = {}) {
    engine::GameObject* element = engine::GameObject::Create("Element", Canvas(game::eUIPosition::Popup));
    element->AddComponent<engine::RectTransform>()->SetSizeDelta({200.0f, 100.0f});
    // The component is added while the element is inactive, so the node id and the fields changed
    // by `configure` are in place when it wakes. On an active element it would start with its
    // defaults, and settings such as _autoCreateRedDot would come too late.
    element->SetActive(false);
    auto* badge = element->AddComponent<RedDotComponent>();
    badge->_nodeID = nodeID;
    if (configure) configure(*badge);
    element->SetActive(true);
    RunFrames(1);
    return badge;
  }
  // Needs a badge whose dot has been built: the instance is null while _autoCreateRedDot is off
  // and CreateRedDotInstance has not been called.
  static engine::RectTransform* DotRect(RedDotComponent* badge) {
    return badge->RedDotInstance()->GetComponent<engine::RectTransform>();
  }
  static float DotAlpha(RedDotComponent* badge) {
    return badge->RedDotInstance()->GetComponent<engine::CanvasGroup>()->alpha();
  }
  static float DotScale(RedDotComponent* badge) { return badge->RedDotInstance()->transform()->localScale().x; }

  // Initialises the tree again from `configText` as the asset "ScriptableObjects/RedDotConfig",
  // read by the game's own loader from a folder of its own.
  void RestartWithConfiguration(std::string_view configText) {
    // The folder and the database over it live only as long as this call, so the resource manager
    // must be turned away from them before it returns. The cache is cleared on both sides of the
    // restart: first so that the shipped configuration is not served again, then so that this one
    // does not outlast the call.
    support::TempDir dir;
    dir.Write("ScriptableObjects/RedDotConfig.json", configText);
    engine::AssetDatabase written(dir.Path());
    auto* resources = game::FindRootManager<game::ResourceManager>();
    resources->ClearCache();
    resources->UseAssetDatabase(&written);
    dots().Cleanup();
    // Cleared after the clean-up and before the new start, so a log that a test finds afterwards
    // comes from reading the given text.
    ClearLogs();
    bool done = false;
    // The coroutine reaches `this` and `done` through the lambda object, not through copies in its
    // own frame. The lambda therefore has a name and stays alive until RunUntil has seen the end;
    // called as a temporary, it would be gone at the first resumption.
    auto again = [this, &done]() -> engine::Task<> {
      co_await dots().InitializeAsync();
      done = true;
    };
    again().Forget();
    EXPECT_TRUE(RunUntil([&done] { return done; }));
    resources->UseAssetDatabase(nullptr);
    resources->ClearCache();
  }

  std::vector<std::pair<std::string, bool>> events;
};

TEST_F(RedDotTest, TheShippedConfigurationBuildsTheTree) {
  ASSERT_TRUE(dots().IsInitialized());
  // The parts listed below add up as 9 + 124 + 6 + 3 + 1 + 2 + 2 + 14 × 3 = 189. A new unit type
  // adds three nodes, and the other counts in these tests move with it.
  auto nodes = dots().GetAllNodes();
  // The shipped nine, the built-in nodes not among them (124 listed ids and six Vordan skills),
  // the profile tab nodes the start-up checks add ("Lobby.Profile" with its icon and frame tabs),
  // and the skin-skill panels' first-unlock nodes with their missing ancestors: the hero skin's
  // one, "Lobby.Headquarter.VordanSkin" with its one, and "Lobby.Upgrade", "Lobby.Upgrade.Unit"
  // and for each of the fourteen unit types its node, its ".Skin" and its ".Skin.SkillEquip".
  ASSERT_EQ(nodes.size(), 189u);
  // The daily quests' node is the one the quests light.
  EXPECT_EQ(nodes.count("Lobby.DailyQuest"), 0u);
  EXPECT_EQ(nodes.at("Lobby.Quest.Daily")->GetParent()->NodeID, "Lobby.Quest");
  EXPECT_EQ(nodes.at("Lobby.Patrol")->GetParent()->NodeID, "Lobby");
  EXPECT_EQ(nodes.at("Lobby.Profile.IconTab")->GetParent()->NodeID, "Lobby.Profile");
  EXPECT_EQ(nodes.at("Lobby.Headquarter.EnemyBook")->GetParent()->NodeID, "Lobby.Headquarter");
  // Depth counts from 0 at the root: Lobby 0, Headquarter 1, EnemyBook 2.
  EXPECT_EQ(nodes.at("Lobby.Headquarter.EnemyBook")->Depth, 2);
  EXPECT_EQ(dots().GetRootNodes().size(), 3u) << "Lobby, Setting and the unit relic node without its parent";
  EXPECT_EQ(dots().GetManagerInfo(), "RedDotManager - Initialized: True, Nodes: 189, Components: 0");
}

// The patrol and daily quest rules run before the lobby's badges exist: the shipped configuration
// gives them their nodes, so what they set is kept for the badge that registers later.
TEST_F(RedDotTest, ThePatrolAndDailyQuestNodesTakeTheirStateBeforeAnyBadge) {
  pellum::MainInstaller::Resolve<pellum::IMessageBrokerService>()->PublishSafe(game::DailyQuestCompletedEventData{});
  dots().SetRedDotActive("Lobby.Patrol", true);
  for (const char* node : {"Lobby.Quest.Daily", "Lobby.Patrol"}) {
    EXPECT_TRUE(dots().IsRedDotActive(node)) << node;
    EXPECT_TRUE(dots().IsRedDotActive("Lobby")) << node << " lights its parent";
  }
}

TEST_F(RedDotTest, ALeafLightsItsAncestorsLowestFirstThenItself) {
  // A second child under Headquarter is needed for the sibling steps further down.
  dots().AddNode("Lobby.Headquarter.Vordan", "Vordan", "Lobby.Headquarter");
  dots().SetRedDotActive("Lobby.Headquarter.EnemyBook", true);
  // The ancestors are reported before the leaf that caused the change, so a listener told about
  // "Lobby" cannot assume that it has already heard of the leaf.
  const std::vector<std::pair<std::string, bool>> lit = {
      {"Lobby.Headquarter", true}, {"Lobby", true}, {"Lobby.Headquarter.EnemyBook", true}};
  EXPECT_EQ(events, lit);

  events.clear();
  dots().SetRedDotActive("Lobby.Headquarter.Vordan", true);
  dots().SetRedDotActive("Lobby.Headquarter.EnemyBook", false);
  // Headquarter is already on when Vordan lights, and Vordan is still lit when EnemyBook goes off,
  // so neither step changes the parent and each raises one event.
  const std::vector<std::pair<std::string, bool>> siblings = {
      {"Lobby.Headquarter.Vordan", true}, {"Lobby.Headquarter.EnemyBook", false}};
  EXPECT_EQ(events, siblings) << "one of two lit siblings going off changes nothing above";

  events.clear();
  dots().SetRedDotActive("Lobby.Headquarter.Vordan", true);
  dots().SetRedDotActive("No.Such.Node", true);
  EXPECT_TRUE(events.empty()) << "an unchanged state and an unknown id raise nothing";
  EXPECT_FALSE(dots().IsRedDotActive("No.Such.Node"));
}

// A parent's state is stored, not worked out on reading, and is computed again when a child
// changes. Lighting Mail finds Setting already on, so one event is raised. When Mail goes off, no
// lit child is left and Setting goes off too; the earlier direct "on" is not remembered.
TEST_F(RedDotTest, AParentSetDirectlyKeepsItsStateUntilAChildChanges) {
  dots().SetRedDotActive("Setting", true);
  EXPECT_TRUE(dots().IsRedDotActive("Setting"));
  events.clear();
  dots().SetRedDotActive("Setting.Mail", true);
  EXPECT_EQ(events, (std::vector<std::pair<std::string, bool>>{{"Setting.Mail", true}}));
  dots().SetRedDotActive("Setting.Mail", false);
  EXPECT_FALSE(dots().IsRedDotActive("Setting")) << "now it follows its children";
}

TEST_F(RedDotTest, NodesMadeBeforeTheirParentStayRoots) {
  // The start-up has already made these nodes in the same order, the relic node first and its
  // parent later, which is why the shipped tree has three roots. Naming the ids again does not
  // link them: the relic node still has no parent, so lighting it stops at itself.
  dots().AddNode("Lobby.Upgrade.Unit.Relic", "유물", "Lobby.Upgrade.Unit");
  dots().CreateNodeHierarchy("Lobby.Upgrade.Unit");
  auto nodes = dots().GetAllNodes();
  EXPECT_EQ(nodes.at("Lobby.Upgrade.Unit")->GetParent()->NodeID, "Lobby.Upgrade");
  EXPECT_EQ(nodes.at("Lobby.Upgrade")->GetParent()->NodeID, "Lobby");
  // A node made from its id alone is named after the id's last part.
  EXPECT_EQ(nodes.at("Lobby.Upgrade.Unit")->DisplayName, "Unit");
  EXPECT_FALSE(nodes.at("Lobby.Upgrade.Unit.Relic")->GetParent());
  dots().SetRedDotActive("Lobby.Upgrade.Unit.Relic", true);
  EXPECT_FALSE(dots().IsRedDotActive("Lobby.Upgrade.Unit")) << "its changes reach no ancestor";
}

TEST_F(RedDotTest, BadgesRegisterOnceCreateTheirNodesAndLeaveWithTheirLastId) {
  RedDotComponent* badge = Badge("Setting.Mail.Gift");
  EXPECT_TRUE(badge->IsRegistered());
  // The dot built from the shared template answers to "RedDot" under its element, as a plain one.
  ASSERT_TRUE(engine::Templates::Find(RedDotComponent::REDDOT_PREFAB_PATH));
  EXPECT_EQ(badge->RedDotInstance()->name(), "RedDot");
  EXPECT_EQ(badge->transform()->Find("RedDot"), badge->RedDotInstance()->transform());
  auto nodes = dots().GetAllNodes();
  ASSERT_EQ(nodes.size(), 190u) << "only the missing id itself is made";
  EXPECT_EQ(nodes.at("Setting.Mail.Gift")->GetParent()->NodeID, "Setting.Mail");
  // Registering the same badge under the same id again does not add it twice.
  dots().RegisterComponent("Setting.Mail.Gift", badge);
  EXPECT_EQ(dots().GetManagerInfo(), "RedDotManager - Initialized: True, Nodes: 190, Components: 1");

  dots().SetRedDotActive("Setting.Mail.Gift", true, 50.0f);
  EXPECT_TRUE(badge->IsActive());
  EXPECT_FLOAT_EQ(DotRect(badge)->sizeDelta().x, 50.0f);
  // The node is already on, so this is no change of state, yet the new size still reaches the
  // badge. A caller can therefore resize a lit dot by setting it on again.
  dots().SetRedDotActive("Setting.Mail.Gift", true, 60.0f);
  EXPECT_FLOAT_EQ(DotRect(badge)->sizeDelta().x, 60.0f) << "the sized form hands the size on without a change";

  badge->SetNodeID("Setting.Mail.Gift");
  EXPECT_TRUE(badge->IsRegistered()) << "the same id neither unregisters nor registers";
  badge->SetNodeID("");
  EXPECT_FALSE(badge->IsRegistered());
  EXPECT_TRUE(badge->IsActive()) << "the dot keeps its last state";
  // The count of ids with badges falls back to 0, but the node made for the badge stays in the
  // tree.
  EXPECT_EQ(dots().GetManagerInfo(), "RedDotManager - Initialized: True, Nodes: 190, Components: 0");
}

TEST_F(RedDotTest, ADestroyedBadgeIsSkippedAndStaysListed) {
  // A badge bound by a screen directly: it does not know it is held, so it never unregisters.
  RedDotComponent* first = Badge("");
  dots().RegisterComponent("Setting.Notice", first);
  RedDotComponent* second = Badge("Setting.Notice");
  engine::Ref<RedDotComponent> kept(second);
  // The destroyed badge stands first in the list, so the change has to get past it to reach the
  // second one. The Ref lets the test ask whether the second badge is still alive before using it.
  engine::Object::DestroyImmediate(first->gameObject());
  dots().SetRedDotActive("Setting.Notice", true);
  ASSERT_TRUE(kept);
  EXPECT_TRUE(kept->IsActive());
  // The destroyed badge keeps its place in the id's list, so the id stays counted after the
  // other badge has left.
  engine::Object::DestroyImmediate(second->gameObject());
  dots().SetRedDotActive("Setting.Notice", false);
  EXPECT_EQ(dots().GetManagerInfo(), "RedDotManager - Initialized: True, Nodes: 189, Components: 1");
}

TEST_F(RedDotTest, AConfigurationWithoutItsNodeListBuildsNothingFromIt) {
  // A null list is reported as an error, but the initialisation still runs to its end and the
  // built-in nodes are made.
  RestartWithConfiguration(R"({"_nodes":null,"_defaultSortingOrder":5})");
  EXPECT_TRUE(HasLog(engine::LogLevel::Error, "[RedDotManager] _configData.Nodes가 null입니다."));
  // Only the built-in nodes: the shipped list's "Lobby.Patrol" is not among them.
  EXPECT_EQ(dots().GetAllNodes().count("Lobby.Patrol"), 0u);
  EXPECT_EQ(dots().GetAllNodes().count("Setting.Mail"), 1u);
}

TEST_F(RedDotTest, ARecordNamingItselfAsParentStaysARootThatFollowsItsChildren) {
  RestartWithConfiguration(R"({"_nodes":[{"_nodeID":"Loop","_parentNodeID":"Loop"},
      {"_nodeID":"Loop.Child","_parentNodeID":"Loop"}]})");
  EXPECT_FALSE(dots().GetAllNodes().at("Loop")->GetParent());
  dots().SetRedDotActive("Loop.Child", true);
  EXPECT_TRUE(dots().IsRedDotActive("Loop"));
  // Going off is the telling half: if Loop counted itself among its children, it would still find
  // a lit child and stay on.
  dots().SetRedDotActive("Loop.Child", false);
  EXPECT_FALSE(dots().IsRedDotActive("Loop")) << "it goes off with its only child";
}

TEST_F(RedDotTest, AfterCleanupEveryChangeIsIgnored) {
  dots().Cleanup();
  dots().SetRedDotActive("Lobby", true);
  EXPECT_FALSE(dots().IsRedDotActive("Lobby"));
  EXPECT_TRUE(events.empty());
  // The clean-up empties the manager without resetting this flag, so the flag does not tell
  // whether there is a tree. RestartWithConfiguration relies on a new initialisation building the
  // tree all the same.
  EXPECT_TRUE(dots().IsInitialized());
}

// ---------------------------------------------------------------- the badge

TEST_F(RedDotTest, TheDotSitsInsideItsCornerOrEdge) {
  using P = RedDotPosition;
  // The dot is moved inwards by half its size from the side it is anchored to, then by the offset.
  // For 80 × 80 and {10, -4}, TopRight gives -40 + 10 = -30 and -40 - 4 = -44; BottomCenter gives
  // 0 + 10 = 10 and 40 - 4 = 36. Center and Custom take the offset alone, and a value outside the
  // enumeration is placed as TopRight.
  const struct {
    P position;
    engine::Vector2 anchor, place;
  } cases[] = {
      {P::TopRight, {1, 1}, {-30, -44}},   {P::TopLeft, {0, 1}, {50, -44}},   {P::BottomCenter, {0.5f, 0}, {10, 36}},
      {P::Center, {0.5f, 0.5f}, {10, -4}}, {P::Custom, {0.5f, 0.5f}, {10, -4}}, {static_cast<P>(42), {1, 1}, {-30, -44}},
  };
  for (const auto& c : cases) {
    auto placement = RedDotComponent::PlacementFor(c.position, {80, 80}, {10, -4});
    EXPECT_EQ(placement.anchor, c.anchor) << static_cast<int>(c.position);
    EXPECT_EQ(placement.position, c.place) << static_cast<int>(c.position);
  }
  RedDotComponent* badge = Badge("Lobby", [](RedDotComponent& b) { b._customOffset = {10, -4}; });
  EXPECT_EQ(DotRect(badge)->anchorMin(), (engine::Vector2{1, 1}));
  EXPECT_EQ(DotRect(badge)->anchoredPosition(), (engine::Vector2{-30, -44})) << "the corner's placement as it stands";
  EXPECT_EQ(DotRect(badge)->sizeDelta(), (engine::Vector2{80, 80}));
  EXPECT_FALSE(badge->RedDotInstance()->activeSelf()) << "an inactive node on a fresh badge shows nothing";
}

// The dot is _redDotSize wherever it sits: a template sizes it for its element once, at build time,
// and a size handed in with a state replaces it. A dot nobody sized keeps the shipped 80 x 80, a
// label under it or not.
TEST_F(RedDotTest, TheDotTakesTheSizeItsTemplateOrStateGivesIt) {
  // The side is the element's height times the fraction, held between 24 and 48. With
  // HOST_FRACTION, 100 gives 40, 300 would give 120 and is cut to 48, and 40 would give 16 and is
  // raised to 24; 30 at a fraction of 1 stays 30.
  const struct {
    float height, fraction, side;
  } cases[] = {{100, RedDotComponent::HOST_FRACTION, 40}, {300, RedDotComponent::HOST_FRACTION, 48},
               {40, RedDotComponent::HOST_FRACTION, 24}, {30, 1.0f, 30}};
  for (const auto& c : cases) {
    engine::GameObject* host = engine::GameObject::Create("Host", Canvas(game::eUIPosition::Popup));
    host->AddComponent<engine::RectTransform>()->SetSizeDelta({300.0f, c.height});
    RedDotComponent* badge = RedDotComponent::FitToHost(*host, c.fraction);
    EXPECT_EQ(RedDotComponent::FitToHost(*host, c.fraction), badge) << "the element keeps one badge";
    EXPECT_EQ(badge->_redDotSize, (engine::Vector2{c.side, c.side})) << c.height;
    EXPECT_EQ(DotRect(badge)->sizeDelta(), (engine::Vector2{c.side, c.side})) << c.height;
    EXPECT_EQ(DotRect(badge)->anchoredPosition(), (engine::Vector2{-c.side / 2, -c.side / 2})) << c.height;
  }
  engine::GameObject* host = engine::GameObject::Create("Host", Canvas(game::eUIPosition::Popup));
  host->AddComponent<engine::RectTransform>()->SetSizeDelta({300.0f, 100.0f});
  RedDotComponent* badge = RedDotComponent::FitToHost(*host);
  RunFrames(1);
  // Fitted again, a height of 80 would give 32. The side stays 40 because the fit is made once, in
  // FitToHost.
  host->GetComponent<engine::RectTransform>()->SetSizeDelta({300.0f, 80.0f});
  RunFrames(1);
  EXPECT_FLOAT_EQ(DotRect(badge)->sizeDelta().x, 40.0f) << "a resized element moves its dot, not resizes it";
  badge->SetRedDotActive(true, 50.0f);
  RunFrames(1);
  EXPECT_FLOAT_EQ(DotRect(badge)->sizeDelta().x, 50.0f) << "a size handed in with the state wins";

  engine::GameObject* tab = engine::GameObject::Create("EventTab", Canvas(game::eUIPosition::Popup));
  tab->AddComponent<engine::RectTransform>()->SetSizeDelta({200.0f, 80.0f});
  engine::GameObject* caption = engine::GameObject::Create("Text", tab->transform());
  caption->AddComponent<engine::RectTransform>()->Stretch();
  caption->AddComponent<engine::Text>()->SetText("Event");
  RedDotComponent* plain = tab->AddComponent<RedDotComponent>();
  plain->SetRedDotActive(true);
  EXPECT_EQ(DotRect(plain)->sizeDelta(), (engine::Vector2{80, 80})) << "_redDotSize, whatever lies under it";
  EXPECT_EQ(DotRect(plain)->anchoredPosition(), (engine::Vector2{-40, -40}));
}

// With _ignoreUIScale the dot has a scale controller of its own in constant-pixel-size mode: it
// keeps its pixel size, and keeps it again when the canvas's scale changes.
TEST_F(RedDotTest, ADotThatIgnoresTheUIScaleKeepsItsPixelSizeWhenTheScaleChanges) {
  const int32_t width = engine::Screen::width(), height = engine::Screen::height();
  RedDotComponent* badge = Badge("Lobby", [](RedDotComponent& b) {
    b._ignoreUIScale = true;
    b._redDotSize = {60, 60};
  });
  auto* scaler = badge->RedDotInstance()->GetComponent<engine::UiScaleController>();
  ASSERT_NE(scaler, nullptr);
  EXPECT_EQ(scaler->uiScaleMode(), engine::UiScaleController::ScaleMode::ConstantPixelSize);
  const float before = engine::Canvas::SortingCanvasOf(badge->gameObject())->rootCanvas()->scaleFactor();
  // Canvas units are multiplied by the scale factor to give pixels, so a fixed 60 pixels means 60
  // divided by the factor: at a factor of 0.5 the dot would take 120 units.
  EXPECT_NEAR(DotRect(badge)->sizeDelta().x, 60.0f / before, 1e-3f);
  badge->SetRedDotActive(true);
  engine::Screen::SetResolution(width / 2, height / 2);  // the canvas now scales by half as much
  RunFrames(2);
  const float after = engine::Canvas::SortingCanvasOf(badge->gameObject())->rootCanvas()->scaleFactor();
  // Without a real change of the factor, the checks that follow would pass even if the dot had not
  // been sized again.
  ASSERT_NE(after, before);
  EXPECT_NEAR(DotRect(badge)->sizeDelta().x, 60.0f / after, 1e-3f);
  EXPECT_NEAR(DotRect(badge)->anchoredPosition().x, -30.0f / after, 1e-3f) << "placed again for its new size";
  engine::Screen::SetResolution(width, height);
}

TEST_F(RedDotTest, TheDotPopsInAndShrinksOutOnUnscaledTime) {
  // Scaled time stands still from here on, so an animation that followed it would stay at its
  // first frame and fail the checks below.
  clock().SetTimeScale(0.0f);
  RedDotComponent* badge = Badge("Lobby.DailyQuest");
  badge->SetRedDotActive(false);
  EXPECT_FALSE(badge->RedDotInstance()->activeSelf()) << "off on a badge that never showed does nothing";

  dots().SetRedDotActive("Lobby.DailyQuest", true);
  EXPECT_TRUE(badge->RedDotInstance()->activeSelf());
  EXPECT_FLOAT_EQ(DotScale(badge), 0.0f);
  RunFrames(12);  // 0.2 s
  EXPECT_GT(DotScale(badge), 1.0f) << "overshoots to 1.2 first";
  // Together with the 12 frames before, this makes 32 frames or about 0.53 s, just past the end of
  // the fade at 0.2 + 0.3 = 0.5 s. Fewer frames would catch the alpha below 1.
  RunFrames(20);  // the fade joins the settle at 0.2 s and lasts 0.3 s
  EXPECT_NEAR(DotScale(badge), 1.0f, 1e-4f);
  EXPECT_NEAR(DotAlpha(badge), 1.0f, 1e-4f);
  badge->SetRedDotActive(true);
  EXPECT_NEAR(DotScale(badge), 1.0f, 1e-4f) << "a second 'on' does not animate again";

  dots().SetRedDotActive("Lobby.DailyQuest", false);
  // Six frames are 0.1 s, so the hide is still under way when the dot is lit again. The new show
  // has to stop it: a hide left to finish would switch the dot's object off, as the last lines
  // show it does.
  RunFrames(6);
  dots().SetRedDotActive("Lobby.DailyQuest", true);  // while the hide runs
  RunFrames(30);
  EXPECT_TRUE(badge->RedDotInstance()->activeSelf());
  EXPECT_NEAR(DotScale(badge), 1.0f, 1e-4f);
  EXPECT_NEAR(DotAlpha(badge), 1.0f, 1e-4f);

  dots().SetRedDotActive("Lobby.DailyQuest", false);
  RunFrames(30);
  EXPECT_FALSE(badge->RedDotInstance()->activeSelf());
}

TEST_F(RedDotTest, ShownWhileInactiveAnimatesEveryCall) {
  RedDotComponent* badge = Badge("", [](RedDotComponent& b) { b._showInInactiveState = true; });
  EXPECT_TRUE(badge->RedDotInstance()->activeSelf());
  badge->SetRedDotActive(true);
  RunFrames(30);
  // The badge is already on and at rest here, and an ordinary one would ignore this call. With
  // _showInInactiveState it starts again from scale 0, and the "off" that follows leaves the dot
  // visible at full alpha.
  badge->SetRedDotActive(true);
  EXPECT_FLOAT_EQ(DotScale(badge), 0.0f) << "animates again";
  RunFrames(30);
  badge->SetRedDotActive(false);
  RunFrames(30);
  EXPECT_TRUE(badge->RedDotInstance()->activeSelf());
  EXPECT_NEAR(DotAlpha(badge), 1.0f, 1e-4f);
}

TEST_F(RedDotTest, WithoutAutoCreationNothingIsDrawnUntilAsked) {
  RedDotComponent* badge = Badge("", [](RedDotComponent& b) { b._autoCreateRedDot = false; });
  // The state is stored although there is no dot to show it; CreateRedDotInstance reads it later,
  // so the dot appears lit without a second call.
  badge->SetRedDotActive(true);
  EXPECT_EQ(badge->RedDotInstance(), nullptr);
  EXPECT_TRUE(badge->IsActive());
  badge->CreateRedDotInstance();
  ASSERT_NE(badge->RedDotInstance(), nullptr);
  EXPECT_TRUE(badge->RedDotInstance()->activeSelf()) << "the stored state applies";
}

TEST_F(RedDotTest, AProfileIconCheckWithoutACatalogueMakesItsOwnNodeAndPutsTheTabOut) {
  engine::Prefs::Default().SetInt("RedDot.FirstUnlock.ProfileIcon.4", 1);
  dots().CheckProfileIconFirstUnlock(4);
  EXPECT_TRUE(dots().IsRedDotActive("Lobby.Profile.Icon_4"));
  EXPECT_TRUE(dots().IsRedDotActive("Lobby.Profile"));
  ASSERT_EQ(dots().GetAllNodes().count("Lobby.Profile.IconTab"), 1u);
  // The icon's own node follows its key, 1 for lit and 2 for dark. The tab's badge needs the
  // catalogue, so it stays dark although icon 4 is new, and "Lobby.Profile" is lit through the
  // icon's node alone.
  EXPECT_FALSE(dots().IsRedDotActive("Lobby.Profile.IconTab")) << "no catalogue to read";
  engine::Prefs::Default().SetInt("RedDot.FirstUnlock.ProfileIcon.4", 2);  // seen
  dots().CheckProfileIconFirstUnlock(4);
  EXPECT_FALSE(dots().IsRedDotActive("Lobby.Profile.Icon_4"));
  EXPECT_FALSE(dots().IsRedDotActive("Lobby.Profile"));
  // Takes the key out of the default store again, so that it does not outlast this test.
  engine::Prefs::Default().DeleteKey("RedDot.FirstUnlock.ProfileIcon.4");
}

}  // namespace
