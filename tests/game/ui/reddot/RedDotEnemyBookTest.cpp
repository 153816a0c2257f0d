// The enemy book's badge subtree over a small written catalogue: built once with its names, each
// card lit exactly while its first-kill reward waits, type and race following their cards, and
// the sets that find no node.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/object/GameObject.h"
#include "game/meta/currency/CurrencyManager.h"
#include "game/progress/enemy_book/EnemyBookFixture.h"
#include "game/ui/reddot/RedDotManager.h"

namespace {

using game::EEnemyRaceType;
using game::EEnemyType;
using game::EnemyBookRedDotKeys;

constexpr int32_t BOOK_BADGE_NORMAL = 1, BOOK_BADGE_BOSS = 3;
constexpr int32_t BOOK_BADGE_VOID = 1, BOOK_BADGE_NATURE = 2;

class RedDotEnemyBookTest : public test_progress::EnemyBookTest {
 protected:
  void SetUp() override {
    EnemyBookTest::SetUp();
    Give<game::CurrencyManager>();
    dots = engine::GameObject::Create("RedDotManager")->AddComponent<game::RedDotManager>();
    locator.Put<game::RedDotManager>(dots);
    dots->AddNode("Lobby", "로비", "");
    dots->AddNode("Lobby.Headquarter", "기지", "Lobby");
    dots->AddNode(EnemyBookRedDotKeys::ROOT, "적 도감", "Lobby.Headquarter");
    dots->OnRedDotStateChanged.Add([this](const std::string&, bool) { ++changes; });
  }
  void TearDown() override {
    if (engine::IsAlive(dots)) engine::Object::DestroyImmediate(dots->gameObject());
    EnemyBookTest::TearDown();
  }
  // Void: two normal kinds and a boss, killed once each where asked; Nature: one normal kind.
  game::EnemyBookManager& Catalogue(std::initializer_list<int32_t> killed) {
    Page(11001, BOOK_BADGE_NORMAL, BOOK_BADGE_VOID, 1);
    Page(11002, BOOK_BADGE_NORMAL, BOOK_BADGE_VOID, 1);
    Page(11301, BOOK_BADGE_BOSS, BOOK_BADGE_VOID, 1);
    Page(12001, BOOK_BADGE_NORMAL, BOOK_BADGE_NATURE, 1);
    game::EnemyBookManager& book = Book();
    for (int32_t id : killed) {
      book.RegisterEnemyOnSpawn(id, id == 11301 ? EEnemyType::Boss : EEnemyType::Normal);
      Kill(book, id, 1);
    }
    return book;
  }
  std::map<std::string, bool> States() const {
    std::map<std::string, bool> states;
    for (const auto& [id, node] : dots->GetAllNodes()) states[id] = node->IsActive;
    return states;
  }
  bool On(const std::string& id) const { return dots->IsRedDotActive(id); }
  bool Claim(game::EnemyBookManager& book, int32_t id) {
    engine::Task<std::optional<game::EnemyBookManager::RewardMap>> claim = book.ClaimFirstKillRewardAsync(id);
    return Await(claim).has_value();
  }

  game::RedDotManager* dots = nullptr;
  int32_t changes = 0;
};

TEST_F(RedDotEnemyBookTest, TwoRunsBuildTheSubtreeOnceAndLightOnlyWaitingRewards) {
  Catalogue({11001, 11301});
  dots->CheckEnemyBookRewardAvailability();
  const auto nodes = dots->GetAllNodes();
  // The root's ancestors and root, two races, three types, four cards.
  ASSERT_EQ(nodes.size(), 3u + 2u + 3u + 4u);
  const std::string voidNormal = EnemyBookRedDotKeys::Type(EEnemyRaceType::Void, EEnemyType::Normal);
  EXPECT_EQ(nodes.at(EnemyBookRedDotKeys::Race(EEnemyRaceType::Void))->DisplayName, "Void");
  EXPECT_EQ(nodes.at(voidNormal)->DisplayName, "Void-Normal");
  EXPECT_EQ(nodes.at(voidNormal)->GetParent()->NodeID, "Lobby.Headquarter.EnemyBook.Void");
  const std::string card = EnemyBookRedDotKeys::Card(EEnemyRaceType::Void, EEnemyType::Normal, 11001);
  EXPECT_EQ(nodes.at(card)->DisplayName, "Void.Normal.Enemy_11001");
  EXPECT_EQ(nodes.at(card)->GetParent()->NodeID, voidNormal);

  EXPECT_TRUE(On(card));
  EXPECT_FALSE(On(EnemyBookRedDotKeys::Card(EEnemyRaceType::Void, EEnemyType::Normal, 11002))) << "never killed";
  EXPECT_TRUE(On(voidNormal));
  EXPECT_TRUE(On("Lobby.Headquarter.EnemyBook.Void.Boss"));
  EXPECT_FALSE(On("Lobby.Headquarter.EnemyBook.Nature"));
  EXPECT_TRUE(On("Lobby.Headquarter")) << "the root and above follow by propagation";

  const auto before = States();
  const int32_t changesBefore = changes;
  dots->CheckEnemyBookRewardAvailability();
  EXPECT_EQ(States(), before);
  EXPECT_EQ(changes, changesBefore) << "a second run changes nothing";
}

TEST_F(RedDotEnemyBookTest, TheLastClaimOfATypeDarkensTheTypeAndThenTheRace) {
  game::EnemyBookManager& book = Catalogue({11001, 11301});
  dots->CheckEnemyBookRewardAvailability();
  const std::string card = EnemyBookRedDotKeys::Card(EEnemyRaceType::Void, EEnemyType::Normal, 11001);

  ASSERT_TRUE(Claim(book, 11001));  // the book re-runs the rule after the claim
  EXPECT_FALSE(On(card)) << "a claimed reward keeps its node dark";
  EXPECT_FALSE(On("Lobby.Headquarter.EnemyBook.Void.Normal"));
  EXPECT_TRUE(On("Lobby.Headquarter.EnemyBook.Void")) << "the boss still waits";

  ASSERT_TRUE(Claim(book, 11301));
  EXPECT_FALSE(On("Lobby.Headquarter.EnemyBook.Void.Boss"));
  EXPECT_FALSE(On("Lobby.Headquarter.EnemyBook.Void"));
  EXPECT_FALSE(On("Lobby.Headquarter"));
}

TEST_F(RedDotEnemyBookTest, FirstKillMessagesRunTheRuleOnceTheManagerListens) {
  game::EnemyBookManager& book = Catalogue({});
  engine::Task<> init = dots->InitializeAsync();  // over the test's empty asset folder
  ASSERT_TRUE(RunUntil([&] { return init.IsCompleted(); }, 30));
  EXPECT_FALSE(On(EnemyBookRedDotKeys::ROOT));
  book.RegisterEnemyOnSpawn(12001, EEnemyType::Normal);
  Kill(book, 12001, 1);  // the first kill is announced through the broker
  EXPECT_TRUE(On(EnemyBookRedDotKeys::Card(EEnemyRaceType::Nature, EEnemyType::Normal, 12001)));
  EXPECT_TRUE(On("Lobby.Headquarter"));
  dots->Cleanup();
}

TEST_F(RedDotEnemyBookTest, WithoutRacesNothingIsSetAndLaterCardsFindNoNode) {
  // A book that reports no race: the rule sets nothing, and the subtree counts as built.
  game::EnemyBookManager empty;
  dots->EnsureEnemyBookRedDotTree(empty);
  EXPECT_EQ(dots->GetAllNodes().size(), 3u);
  EXPECT_EQ(changes, 0);

  // Cards reported after that get no node; their type and race nodes, where they exist, are set.
  Catalogue({11001});
  dots->AddNode(EnemyBookRedDotKeys::Race(EEnemyRaceType::Void), "Void", EnemyBookRedDotKeys::ROOT);
  dots->AddNode(EnemyBookRedDotKeys::Type(EEnemyRaceType::Void, EEnemyType::Normal), "Void-Normal",
                EnemyBookRedDotKeys::Race(EEnemyRaceType::Void));
  dots->CheckEnemyBookRewardAvailability();
  EXPECT_EQ(dots->GetAllNodes().size(), 5u);
  EXPECT_FALSE(dots->GetAllNodes().count(EnemyBookRedDotKeys::Card(EEnemyRaceType::Void, EEnemyType::Normal, 11001)));
  EXPECT_TRUE(On("Lobby.Headquarter.EnemyBook.Void.Normal"));
  EXPECT_TRUE(On("Lobby.Headquarter.EnemyBook.Void"));
}

}  // namespace
