// The curtain-call ranking, previous-season, progress-track and reward-list screens over their
// built-in layouts, with the real manager and services (a record held by the test, no server)
// and the root's UI manager, on the manual clock.

#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/object/GameObject.h"
#include "engine/object/Template.h"
#include "engine/time/Clock.h"
#include "engine/ui/RectTransform.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/managers/ManagerFactory.h"
#include "game/core/managers/Managers.h"
#include "game/core/resources/ResourceManager.h"
#include "game/events/EventsFixture.h"
#include "game/events/curtaincall/CurtainCallManager.h"
#include "game/events/curtaincall/CurtainCallMiniGameService.h"
#include "game/events/curtaincall/CurtainCallProgressService.h"
#include "game/events/curtaincall/CurtainCallRankingService.h"
#include "game/events/curtaincall/ui/CurtainCallPrevSeasonRewardPopup.h"
#include "game/events/curtaincall/ui/CurtainCallTemplates.h"
#include "game/events/curtaincall/ui/CurtaincallEventRankingBoardPanel.h"
#include "game/events/curtaincall/ui/CurtaincallEventRankingPopup.h"
#include "game/events/curtaincall/ui/CurtaincallEventRankingRewardPanel.h"
#include "game/events/curtaincall/ui/CurtaincallEventRewardSlot.h"
#include "game/events/curtaincall/ui/CurtaincallProgressRewardRecycleView.h"
#include "game/events/curtaincall/ui/CurtaincallProgressRewardSlot.h"
#include "game/events/curtaincall/ui/CurtaincallProgressUI.h"
#include "game/events/curtaincall/ui/CurtaincallRecycleListView.h"
#include "game/events/curtaincall/ui/CurtaincallRewardListPopup.h"
#include "game/progress/tutorial/TutorialBlockerUI.h"
#include "game/services/audio/AudioUtils.h"
#include "game/social/rankings/BaseTopRankSlot.h"
#include "game/ui/core/ManagerLookup.h"
#include "game/ui/core/UIManager.h"
#include "game/ui/core/UITemplates.h"
#include "game/ui/widgets/items/ItemDisplayComponent.h"
#include "pellum/services/Installer.h"
#include "support/UiFindings.h"

namespace {

using game::CurtainCallRankData;
using game::CurtainCallRankEntry;
using game::ECurrencyType;

// Builds one ranking row for the cases below. The names default to empty because several tests
// need an entry without a nickname, to see where the screen takes the name from instead.
CurtainCallRankEntry Entry(int32_t rank, int32_t points, std::string nick = "", std::string gamerId = "") {
  CurtainCallRankEntry e;
  e.rank = rank;
  e.minigame_point = points;
  e.nick_name = std::move(nick);
  e.gamerId = std::move(gamerId);
  return e;
}

// Builds one reward tier. Its rank is the first rank the tier covers, and its end follows from the
// next tier's rank, so tiers 4 and 11 together give the range 4-10. With the defaults the tier has
// a single currency and no frame.
std::shared_ptr<const game::CurtainCallRankingDataSO> Tier(int32_t rank, ECurrencyType a, int32_t na, ECurrencyType b = ECurrencyType::None,
                                                           int32_t nb = 0, int32_t frame = 0) {
  auto row = std::make_shared<game::CurtainCallRankingDataSO>();
  row->rank = rank;
  row->currency1Type = a;
  row->rank1Count = na;
  row->currency2Type = b;
  row->rank2Count = nb;
  row->rewardFrameId = frame;
  return row;
}

// Builds one progress row. reqStage is the points this step adds, not a running total: steps 1 and
// 2 with 100 each end at 100 and 200. Index 0 is the starting row and carries no currency.
std::shared_ptr<game::CurtainCallProgressDataSO> Step(int32_t index, int32_t reqStage, int32_t amount) {
  auto row = std::make_shared<game::CurtainCallProgressDataSO>();
  row->index = index;
  row->reqStage = reqStage;
  row->currencyType = index == 0 ? ECurrencyType::None : ECurrencyType::Gold;
  row->amount = amount;
  return row;
}

// Fixture that runs the screens inside a started manager root. Tests either open a popup through
// the UI manager, which then owns it, or build a bare object and store it in root so that TearDown
// destroys it.
class CurtainCallRankingScreensTest : public test_events::EventsTest {
 protected:
  // The two managers the root has to start: ui() looks up the first of them it needs by type, and
  // SetUp hands the resource manager to the test's locator.
  static constexpr game::ManagerFactory::ManagerDefinition ROWS[] = {
      {"ResourceManager", 100, "System", true, true},
      {"UIManager", 120, "System", true, true},
  };
  // The order matters: the root starts first, then the test's locator and broker are bound, then
  // the templates are registered, and the event manager is initialised last, against those
  // bindings.
  void SetUp() override {
    game::AudioUtils::ResetForTests();
    EventsTest::SetUp();
    // The root starts its managers with its own broker and locator; the test's take their places
    // again once it has started.
    pellum::MainInstaller::Clean<game::IServiceLocator>();
    pellum::MainInstaller::Clean<pellum::IMessageBrokerService>();
    game::Managers::SetManagerDefinitions(ROWS);
    engine::GameObject::Create("Managers")->AddComponent<game::Managers>();
    // The start task may not exist yet on the first polls, so its validity is checked before its
    // completion.
    ASSERT_TRUE(RunUntil([] {
      engine::Task<> start = game::Managers::Instance()->StartTask();
      return start.IsValid() && start.IsCompleted();
    }));
    pellum::MainInstaller::Clean<game::IServiceLocator>();
    pellum::MainInstaller::Clean<pellum::IMessageBrokerService>();
    pellum::MainInstaller::Bind<game::IServiceLocator>(&locator);
    pellum::MainInstaller::Bind<pellum::IMessageBrokerService>(&broker);
    // The locator is filled after the start has completed, because both lookups search the root
    // for managers that must already be there.
    locator.Put<game::UIManager>(&ui());
    locator.Put<game::ResourceManager>(game::FindRootManager<game::ResourceManager>());
    game::CurtainCallTemplates::RegisterAll();
    // The claim test shows the blocker through the UI manager, so a minimal layout is enough: a
    // rect and the component. SetUp runs again for every test, hence the registration that takes
    // effect once.
    engine::Templates::RegisterOnce("UI/TutorialBlockerUI", [](engine::GameObject& root) {
      root.AddComponent<engine::RectTransform>();
      root.AddComponent<game::TutorialBlockerUI>();
    });
    manager = std::make_shared<game::CurtainCallManager>();
    // The locator gets a plain pointer, so the manager member has to outlive every screen that
    // looks the manager up.
    locator.Put<game::CurtainCallManager>(manager.get());
    Run(manager->InitializeAsync());
    // The record is loaded before the event is made active, so the event starts with its save data
    // already in place.
    record = std::make_shared<game::CurtainCallSaveData>();
    Run(manager->LoadFromSaveDataAsync(record));
    manager->SetEventActive(true);
  }
  // Screens go before the manager they use: the test's own object is destroyed at once, then the
  // popups are hidden and given three frames to finish. Only after that is the manager cleaned up
  // and released, and the base fixture comes last.
  void TearDown() override {
    if (root != nullptr) engine::Object::DestroyImmediate(root);
    ui().HideAllPopups().Forget();
    RunFrames(3);
    manager->Cleanup();
    RunFrames(2);
    manager.reset();
    // The definitions are set globally, so they are emptied again here; otherwise this fixture's
    // two rows would still be set after the test.
    game::Managers::SetManagerDefinitions({});
    EventsTest::TearDown();
    game::AudioUtils::ResetForTests();
  }
  // Looks the manager up on each call and dereferences the result unchecked, so it may be used
  // only once the root has started.
  game::UIManager& ui() { return *game::FindRootManager<game::UIManager>(); }
  // Shows the popup, lets three frames pass so that opening and activation can finish, and then
  // asks the UI manager for it. The result is null when the popup is not open, which is why
  // callers assert on it before use.
  template <class T>
  T* Open(const game::UIParams& params = {}) {
    ui().Show<T>(params);
    RunFrames(3);
    return dynamic_cast<T*>(ui().IsOpened<T>());
  }
  bool BlockerUp() { return ui().IsOpened<game::TutorialBlockerUI>() != nullptr; }

  std::shared_ptr<game::CurtainCallManager> manager;
  std::shared_ptr<game::CurtainCallSaveData> record;
  // Set only by tests that build an object outside the UI manager; a popup opened through ui()
  // must not be stored here, as TearDown destroys this object directly.
  engine::GameObject* root = nullptr;
};

// ---------------------------------------------------------------- the ranking board

TEST_F(CurtainCallRankingScreensTest, PlayersSitUnderTheFirstTierWhosePointsTheyHave) {
  root = engine::GameObject::Create("Board");
  auto* board = root->AddComponent<game::CurtaincallEventRankingBoardPanel>();
  // Each tier holds the last rank it admits, the points it demands and its title. A player has to
  // meet both limits, and the tiers are tried from the top.
  board->headerConfigs = {{10, 50000, "A"}, {100, 20000, "B"}, {9999, 0, "C"}};
  // Rank 5 with 30000 points fails the 50000 of tier 0 and lands in tier 1. Rank 500 with 100000
  // points has the points but not the rank, so it drops to tier 2. Rank 10 with exactly 50000
  // shows that both limits are inclusive, and rank 10001, past the last limit, still falls back to
  // the last tier.
  const struct {
    int32_t rank, points, header;
  } cases[] = {{5, 30000, 1}, {5, 60000, 0}, {500, 100000, 2}, {50, 10000, 2}, {10, 50000, 0}, {10001, 0, 2}};
  for (const auto& c : cases)
    EXPECT_EQ(board->GetEligibleHeaderIndex(Entry(c.rank, c.points)), c.header) << c.rank << "/" << c.points;

  auto* list = engine::GameObject::Create("List")->AddComponent<game::CurtaincallRecycleListView>();
  // As a child of the board the list is destroyed together with root.
  list->transform()->SetParent(root->transform(), false);
  board->_recycleListView = list;
  // Ranks 4 and 5 would fit the first tier by rank but lack its 50000 points, so both go to B.
  // Rank 120 is past B's limit of 100 and goes to C.
  board->SetRankingData({Entry(4, 30000, "x"), Entry(5, 25000, "y"), Entry(120, 9000, "z")}, std::nullopt);
  // Flattens the mixed list into strings, H for a header and R for a row, so that one comparison
  // checks both the order and the kind of the items.
  std::vector<std::string> shape;
  for (const auto& item : list->Items()) {
    if (const auto* h = dynamic_cast<const game::CurtaincallHeaderData*>(item.get())) shape.push_back("H:" + h->Title);
    else shape.push_back("R:" + dynamic_cast<const game::CurtaincallSlotData*>(item.get())->Entry->nick_name);
  }
  EXPECT_EQ(shape, (std::vector<std::string>{"H:A", "H:B", "R:x", "R:y", "H:C", "R:z"}))
      << "an empty first tier keeps its header above the second";

  board->headerConfigs.clear();
  board->SetRankingData({Entry(1, 10, "x"), Entry(2, 5, "y")}, std::nullopt);
  EXPECT_EQ(list->Items().size(), 2u) << "no tiers: rows only";
}

TEST_F(CurtainCallRankingScreensTest, TheListKeepsOnlyRowsInViewAsPooledCells) {
  auto* popup = Open<game::CurtaincallEventRankingPopup>();
  ASSERT_NE(popup, nullptr);
  game::CurtaincallRecycleListView& list = *popup->_rankingPanel->_recycleListView;
  list.SetData({std::make_shared<game::CurtaincallHeaderData>(), std::make_shared<game::CurtaincallSlotData>(),
                std::make_shared<game::CurtaincallSlotData>()});
  // The header takes 140 and the spacing 20, so the first row starts at 160; that row takes 180
  // plus 20, so the next starts at 360. The content ends at 360 + 180 = 540, with no spacing after
  // the last item.
  EXPECT_EQ(list.ItemPositions(), (std::vector<float>{0.0f, 160.0f, 360.0f}));
  EXPECT_FLOAT_EQ(list._content->sizeDelta().y, 540.0f);

  // Thirty rows of 180 with spacing 20 in a view of 1180: the first seven are in view.
  game::CurtaincallRecycleListView::ItemList rows;
  for (int32_t i = 0; i < 30; ++i) {
    auto row = std::make_shared<game::CurtaincallSlotData>();
    row->Entry = Entry(i + 1, 100, "p" + std::to_string(i));
    rows.push_back(row);
  }
  list.SetData(rows);
  const float viewHeight = list._viewport->rect().height;
  ASSERT_FLOAT_EQ(viewHeight, 1180.0f);
  // Row i starts at 200 * i. Row 5 covers 1000 to 1180 and ends exactly at the view's edge, while
  // row 6 would start at 1200, outside it.
  EXPECT_EQ(list.ActiveCells().size(), 6u) << "rows 0-5 reach the view's bottom edge";
  const int32_t made = list.CreatedCellCount();
  // The view now covers 1400 to 2580. Row 6 ended at 1380 and is out, row 7 starts at 1400, and
  // row 12 ends at 2580. Rows 0-5 and 7-12 have none in common, so all six cells change hands
  // without a new one being made.
  list._content->SetAnchoredPosition({0.0f, 1400.0f});
  list.UpdateVisibleItems();
  EXPECT_EQ(list.ActiveCells().begin()->first, 7) << "rows above the view left it";
  EXPECT_EQ(list.ActiveCells().rbegin()->first, 12);
  EXPECT_EQ(list.CreatedCellCount(), made) << "the rows entering the view took the cells that left it";
  list._content->SetAnchoredPosition({0.0f, 0.0f});
  list.UpdateVisibleItems();
  EXPECT_EQ(list.ActiveCells().begin()->first, 0);
  EXPECT_EQ(list.CreatedCellCount(), made) << "scrolling back reuses pooled cells";
  // This header cell comes from the first SetData above; the thirty rows that replaced that data
  // have no header, so it went unused from then on.
  EXPECT_EQ(list.PooledHeaderCount(), 1u) << "the header cell waits in its own pool";
}

TEST_F(CurtainCallRankingScreensTest, RewardTiersShowTheirRangesAndMarkThePlayersTier) {
  auto* popup = Open<game::CurtaincallEventRankingPopup>();
  ASSERT_NE(popup, nullptr);
  game::CurtaincallEventRankingRewardPanel& rewards = *popup->_rewardPanel;
  // The player's rank 7 falls into the fourth tier, 4 to 10. The last tier has no successor to end
  // it and runs to 9999, and a tier that covers a single rank shows just that number.
  rewards.rewardList = {Tier(1, ECurrencyType::Gem, 5), Tier(2, ECurrencyType::Gem, 4), Tier(3, ECurrencyType::Gem, 3),
                        Tier(4, ECurrencyType::Gem, 0, ECurrencyType::Gold, 10), Tier(11, ECurrencyType::Gem, 1)};
  CurtainCallRankData cached;
  cached.myRankInfo = Entry(7, 100);
  // The cache is filled before the tab is switched, because the switch fills the reward slots and
  // the mark depends on the cached rank.
  manager->RankingService()->UpdateCache(cached);
  popup->SwitchTab(false);
  std::vector<std::string> texts;
  std::vector<bool> marked;
  for (size_t i = 0; i < 5; ++i) {
    texts.push_back(rewards._rewardSlots[i]->_rankingText->text());
    marked.push_back(rewards._rewardSlots[i]->_myRankingTag->activeSelf());
  }
  EXPECT_EQ(texts, (std::vector<std::string>{"1.", "2.", "3.", "4-10", "11-9999"}));
  EXPECT_EQ(marked, (std::vector<bool>{false, false, false, true, false}));
  EXPECT_FALSE(rewards._rewardSlots[3]->_rewardItemList[0]->gameObject()->activeSelf()) << "a count of 0 hides its item";
  EXPECT_TRUE(rewards._rewardSlots[3]->_rewardItemList[1]->gameObject()->activeSelf());

  // Rank 0 means the player has no rank. The refresh has to take away the mark the fourth slot
  // still carries from rank 7, not merely refrain from setting a new one.
  cached.myRankInfo = Entry(0, 0);
  manager->RankingService()->UpdateCache(cached);
  rewards.UpdateUI();
  for (size_t i = 0; i < 5; ++i) EXPECT_FALSE(rewards._rewardSlots[i]->_myRankingTag->activeSelf()) << i;
}

// Mends: a popup the screen manager opens is not active yet in its opening hook, so a load that
// needs it active then never ran; and a season's data given to one opening stayed for the next.
TEST_F(CurtainCallRankingScreensTest, TheRankingLoadsOnceActiveAndItsModeFollowsEachOpening) {
  CurtainCallRankData last;
  last.rankingResult = {Entry(1, 900, "Ace", "g1"), Entry(2, 800, "Bee", "g2")};
  // The player's own entry carries only a rank here; name and points must come from the list entry
  // with rank 2.
  last.myRankInfo = Entry(2, 0);
  auto* popup = Open<game::CurtaincallEventRankingPopup>({last});
  ASSERT_NE(popup, nullptr);
  EXPECT_TRUE(popup->UsesOverrideRankingData());
  ASSERT_EQ(popup->_rankingPanel->RankingItems().size(), 2u) << "the board got last season's list";
  ASSERT_TRUE(popup->MyRankInfo());
  EXPECT_EQ(popup->MyRankInfo()->nick_name, "Bee") << "filled from the list entry of the same rank";
  EXPECT_EQ(popup->MyRankInfo()->minigame_point, 800);
  EXPECT_FALSE(popup->_loadingRankBackGround->activeSelf());

  // The same popup type is closed and opened again without data, so anything the first opening
  // kept would show up in the second.
  ui().Hide<game::CurtaincallEventRankingPopup>();
  RunFrames(3);
  popup = Open<game::CurtaincallEventRankingPopup>();
  ASSERT_NE(popup, nullptr);
  EXPECT_FALSE(popup->UsesOverrideRankingData()) << "an opening without data shows the current season";
  EXPECT_TRUE(popup->_rankingPanel->RankingItems().empty()) << "last season's list is not shown as the current one";
  ui().Hide<game::CurtaincallEventRankingPopup>();
  RunFrames(3);

  // A popup that is still inactive in its opening hook (as a screen stored inactive is) loads
  // once the screen manager has activated it.
  root = engine::Object::Instantiate(game::UITemplates::ScreenPath<game::CurtaincallEventRankingPopup>());
  root->SetActive(false);
  auto* stored = root->GetComponent<game::CurtaincallEventRankingPopup>();
  stored->EnsureCreated();
  // The opening hook runs while the object is inactive. The data handed over here has to be kept
  // until the activation on the next line, after which the load can run.
  stored->opened({last});
  root->SetActive(true);
  RunFrames(3);
  EXPECT_EQ(stored->_rankingPanel->RankingItems().size(), 2u);
}

// ---------------------------------------------------------------- the previous-season popup

TEST_F(CurtainCallRankingScreensTest, ThePreviousSeasonRewardFollowsTheRankTier) {
  // The tiers are deliberately out of order, with 11 first, so the lookup cannot rely on their
  // sequence.
  manager->SetRankingRewardListForTests({Tier(11, ECurrencyType::Gem, 11), Tier(1, ECurrencyType::Gem, 1),
                                         Tier(2, ECurrencyType::Gem, 2), Tier(3, ECurrencyType::Gem, 3),
                                         Tier(4, ECurrencyType::Gem, 4), Tier(51, ECurrencyType::Gem, 51)});
  auto* popup = Open<game::CurtainCallPrevSeasonRewardPopup>();
  ASSERT_NE(popup, nullptr);
  // The tier chosen is the one with the highest starting rank that does not exceed the player's: 7
  // and 10 give 4, 11 gives 11, and 1000 gives 51. Ranks of 0 and below have no tier; the missing
  // row is written as 0 in the table.
  const struct {
    int32_t rank, tier;
  } cases[] = {{7, 4}, {51, 51}, {1000, 51}, {1, 1}, {10, 4}, {11, 11}, {0, 0}, {-3, 0}};
  for (const auto& c : cases) {
    const auto row = popup->GetRewardDataForRank(c.rank);
    EXPECT_EQ(row ? row->rank : 0, c.tier) << c.rank;
  }
  // Gem occurs in the first and third pair. The amounts are added up, 10 + 7 = 17, so that a
  // currency appears once; the comparison also fixes the order, Gem before Gold.
  game::CurtainCallRankingData twice;
  twice.currency1Type = ECurrencyType::Gem;
  twice.rank1Count = 10;
  twice.currency2Type = ECurrencyType::Gold;
  twice.rank2Count = 5;
  twice.currency3Type = ECurrencyType::Gem;
  twice.rank3Count = 7;
  EXPECT_EQ(popup->RewardPairsOf(twice),
            (std::vector<std::pair<ECurrencyType, int32_t>>{{ECurrencyType::Gem, 17}, {ECurrencyType::Gold, 5}}));
}

TEST_F(CurtainCallRankingScreensTest, ThePreviousSeasonPopupShowsRankTopThreeAndReward) {
  // Tier 1 gives Gem twice, which must merge to 50 + 25 = 75 and fill a single item. Tier 2 has
  // neither a currency nor a frame and stands for a tier with nothing to give.
  manager->SetRankingRewardListForTests(
      {Tier(1, ECurrencyType::Gem, 50, ECurrencyType::Gem, 25), Tier(2, ECurrencyType::None, 0), Tier(3, ECurrencyType::Gold, 9)});
  CurtainCallRankData last;
  // The list is unsorted and starts with a rank-0 entry, so a panel has to be matched by rank and
  // not by position: Ace comes last here but belongs in the first panel.
  last.rankingResult = {Entry(0, 5, "Zero"), Entry(2, 800, "", "gamer-two"), Entry(1, 900, "Ace", "g1")};
  last.myRankInfo = Entry(1, 0);
  auto* popup = Open<game::CurtainCallPrevSeasonRewardPopup>({last});
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->_rankingText->text(), "1");
  EXPECT_EQ(popup->_playerIdText->text(), "Ace") << "the list entry of the player's rank gives the name";
  EXPECT_EQ(popup->_totalScoreText->text(), "900");
  ASSERT_EQ(popup->_topRankPanels.size(), 3u);
  EXPECT_TRUE(popup->_topRankPanels[0]->gameObject()->activeSelf());
  EXPECT_EQ(popup->_topRankPanels[0]->_userNameText->text(), "Ace");
  EXPECT_EQ(popup->_topRankPanels[1]->_userNameText->text(), "gamer-two") << "without a nickname the gamer id names the entry";
  EXPECT_FALSE(popup->_topRankPanels[2]->gameObject()->activeSelf()) << "a rank-0 entry never reaches a panel";
  ASSERT_TRUE(popup->RewardData());
  EXPECT_EQ(*popup->RewardData(), (std::vector<std::pair<ECurrencyType, int32_t>>{{ECurrencyType::Gem, 75}}));
  EXPECT_TRUE(popup->_rewardItemList[0]->gameObject()->activeSelf());
  EXPECT_FALSE(popup->_rewardItemList[1]->gameObject()->activeSelf());

  ui().Hide<game::CurtainCallPrevSeasonRewardPopup>();
  RunFrames(3);
  last.myRankInfo = Entry(2, 0, "Me");
  popup = Open<game::CurtainCallPrevSeasonRewardPopup>({last});
  // No reward data at all is a different state from an empty list: a tier that gives nothing
  // yields the former, while the rank-0 opening further down yields the latter.
  EXPECT_FALSE(popup->RewardData()) << "a tier without rewards or frame gives nothing";
  EXPECT_FALSE(popup->_rewardItemsContainer->activeSelf());

  last.myRankInfo = Entry(0, 0, "Me");
  // Calls the opening hook directly on the popup that is already open, so the new data must
  // replace what the previous opening showed.
  popup->opened({last});
  EXPECT_EQ(popup->_rankingText->text(), "-");
  EXPECT_TRUE(popup->RewardData() && popup->RewardData()->empty());
}

// Mend: with no entry of the player's own, the score "0" stood alone in the player's row; it reads
// under its caption.
TEST_F(CurtainCallRankingScreensTest, ThePreviousSeasonScoreReadsUnderItsCaption) {
  auto* popup = Open<game::CurtainCallPrevSeasonRewardPopup>({CurtainCallRankData{}});
  ASSERT_NE(popup, nullptr);
  // Makes sure the score really is shown as 0; without it the search below could pass because
  // there was no figure to find.
  ASSERT_EQ(popup->_totalScoreText->text(), "0");
  // Each figure found standing without a caption becomes its own failure with its description; an
  // empty result passes.
  for (const std::string& line : support::UiFindingsOf(popup->gameObject(), engine::UiFindingKind::LoneFigure)) ADD_FAILURE() << line;
}

// Mend: the touch blocker came down only when the claim answered; a claim that threw left it up
// and the popup could no longer be closed.
TEST_F(CurtainCallRankingScreensTest, TheClaimBlockerComesDownHoweverTheClaimEnds) {
  CurtainCallRankData last;
  last.myRankInfo = Entry(3, 10, "Me");
  auto* popup = Open<game::CurtainCallPrevSeasonRewardPopup>({last});
  ASSERT_NE(popup, nullptr);
  // The claim waits a frame before it throws, which leaves a moment in which the blocker can be
  // seen. ClaimAsync must raise the blocker before its first wait, since the check below runs
  // before any further frame.
  engine::Task<> thrown = popup->ClaimAsync([]() -> engine::Task<game::CurtainCallPrevSeasonClaimResult> {
    co_await engine::NextFrame();
    throw std::runtime_error("connection reset");
  });
  EXPECT_TRUE(BlockerUp()) << "the blocker is up while the claim runs";
  Run(std::move(thrown));
  RunFrames(2);
  EXPECT_FALSE(BlockerUp());
  EXPECT_NE(ui().IsOpened<game::CurtainCallPrevSeasonRewardPopup>(), nullptr) << "a failed claim leaves the popup open";

  // A default result does not report success, so this is a claim that was answered but refused.
  // Like the thrown one, it must lower the blocker and keep the popup open.
  engine::Task<> refused = popup->ClaimAsync([]() -> engine::Task<game::CurtainCallPrevSeasonClaimResult> {
    co_await engine::NextFrame();
    co_return game::CurtainCallPrevSeasonClaimResult{};
  });
  EXPECT_TRUE(BlockerUp()) << "the blocker is up while the claim runs";
  Run(std::move(refused));
  RunFrames(2);
  EXPECT_FALSE(BlockerUp());
  EXPECT_NE(ui().IsOpened<game::CurtainCallPrevSeasonRewardPopup>(), nullptr);

  // This claim succeeds without waiting, so there is no check for the blocker in between. With no
  // rewards to present, the popup has nothing left to show and closes.
  engine::Task<> nothing = popup->ClaimAsync([]() -> engine::Task<game::CurtainCallPrevSeasonClaimResult> {
    game::CurtainCallPrevSeasonClaimResult ok;
    ok.Success = true;
    co_return ok;
  });
  Run(std::move(nothing));
  RunFrames(3);
  EXPECT_FALSE(BlockerUp());
  EXPECT_EQ(ui().IsOpened<game::CurtainCallPrevSeasonRewardPopup>(), nullptr) << "a claim without rewards closes the popup";
}

// ---------------------------------------------------------------- the progress track

TEST_F(CurtainCallRankingScreensTest, TheRewardGridsHeightWindowAndTheBarsRounding) {
  root = engine::GameObject::Create("Grid");
  game::CurtaincallProgressRewardRecycleView& grid = *root->AddComponent<game::CurtaincallProgressRewardRecycleView>();
  // Cells stand four to a row, so 10 cells need three rows: 8 + 918 + 124 = 1050. The gap of 62
  // counts only between rows, which is why four cells, a single row, give 314.
  EXPECT_FLOAT_EQ(grid.ContentHeightFor(10), 8.0f + 306.0f * 3 + 62.0f * 2);
  EXPECT_FLOAT_EQ(grid.ContentHeightFor(4), 8.0f + 306.0f);
  // A grid without cells must be accepted before it is given any.
  grid.SetData(0);
  // Rows repeat every 306 + 62 = 368. From 0, a view of 1000 touches three rows, and one more is
  // kept below, giving cells 0-15. At 400 the first row has scrolled out, so the range starts at
  // cell 4 and ends at 19. With 10 cells the end is cut to 9.
  const struct {
    int32_t count;
    float y, view;
    int32_t first, last;
  } cases[] = {{40, 0.0f, 1000.0f, 0, 15}, {10, 0.0f, 1000.0f, 0, 9}, {40, 400.0f, 1000.0f, 4, 19}};
  for (const auto& c : cases) {
    grid.SetData(c.count);
    EXPECT_EQ(grid.VisibleRange(c.y, c.view), std::make_pair(c.first, c.last)) << c.count << " at " << c.y;
  }
  using P = game::CurtaincallProgressUI;
  // A half goes to the even neighbour, so 2.5 falls to 2 while 3.5 rises to 4; rounding halves
  // upwards would give 3 for the first.
  EXPECT_EQ(P::RoundHalfToEven(2.5f), 2);
  EXPECT_EQ(P::RoundHalfToEven(3.5f), 4);
  EXPECT_EQ(P::RoundHalfToEven(2.49f), 2);
}

TEST_F(CurtainCallRankingScreensTest, TheBarClampsToItsSegmentAndTheListMarksTheRepeatableReward) {
  RunFrames(10);  // the shipped table's load has ended: the test's rows stay
  game::CurtainCallProgressService& progress = *manager->ProgressService();
  std::vector<game::CurtainCallProgressService::Row> steps{Step(0, 0, 0)};
  // Twelve equal steps follow the starting row, and the last of them, index 12, is the repeatable
  // reward.
  for (int32_t i = 1; i <= 12; ++i) steps.push_back(Step(i, 100, 10 * i));
  progress.SetRowsForTests(steps);
  ASSERT_EQ(progress.RepeatableRewardIndex(), 12);
  manager->MiniGameService()->SyncPointFromServer(250);

  root = engine::GameObject::Create("Track");
  auto* track = root->AddComponent<game::CurtaincallProgressUI>();
  auto* barGo = engine::GameObject::Create("Bar");
  barGo->transform()->SetParent(root->transform(), false);
  track->_progressBar = barGo->AddComponent<engine::Slider>();
  auto* textGo = engine::GameObject::Create("Text");
  textGo->transform()->SetParent(root->transform(), false);
  track->_progressText = textGo->AddComponent<engine::Text>();
  // The service is fetched before the first update, as the bar's limits and text come from it.
  track->InitializeService();
  track->UpdateProgressBar();
  int64_t before = 0;
  // The call also writes the start of the segment into before, which is compared with the slider's
  // minimum below.
  const int64_t target = progress.GetTargetProgressForUI(before);
  EXPECT_EQ(track->_progressText->text(), std::to_string(250) + "/" + std::to_string(target)) << "raw numbers";
  // The text keeps the unclamped 250 whatever the target, while the slider's value stops at the
  // target.
  EXPECT_FLOAT_EQ(track->_progressBar->value(), static_cast<float>(std::min<int64_t>(250, target)));
  EXPECT_FLOAT_EQ(track->_progressBar->minValue(), static_cast<float>(before));

  auto* list = Open<game::CurtaincallRewardListPopup>();
  ASSERT_NE(list, nullptr);
  game::CurtaincallProgressRewardRecycleView& grid = *list->_recycleView;
  // Cells count from 0 but the rewards from 1, because the starting row gets no cell: cell 11
  // shows row 12.
  ASSERT_EQ(grid.ActiveSlots().count(11), 1u) << "the twelfth cell is the repeatable reward";
  game::CurtaincallProgressRewardSlot& last = *grid.ActiveSlots().at(11);
  EXPECT_EQ(last.Index(), 12);
  EXPECT_EQ(last._reqStageText->text(), std::to_string(progress.GetAccumulatedReqStage(12)) + "+");
  EXPECT_FALSE(last._dimmedImage->activeSelf());
  EXPECT_EQ(grid.ActiveSlots().rbegin()->first, 11) << "as many cells as the repeatable index";
}

TEST_F(CurtainCallRankingScreensTest, TheFillRunsOnUnscaledTimeAndClaimsAtItsEnd) {
  RunFrames(10);  // the shipped table's load has ended: the test's rows stay
  game::CurtainCallProgressService& progress = *manager->ProgressService();
  progress.SetRowsForTests({Step(0, 0, 0), Step(1, 100, 5), Step(2, 100, 5), Step(3, 100, 5)});
  root = engine::GameObject::Create("Track");
  auto* track = root->AddComponent<game::CurtaincallProgressUI>();
  auto* barGo = engine::GameObject::Create("Bar");
  barGo->transform()->SetParent(root->transform(), false);
  track->_progressBar = barGo->AddComponent<engine::Slider>();
  auto* textGo = engine::GameObject::Create("Text");
  textGo->transform()->SetParent(root->transform(), false);
  track->_progressText = textGo->AddComponent<engine::Text>();
  // Half a second of fill has to end within the 35 frames run further down; a longer duration
  // would need more frames there.
  track->_progressAnimDuration = 0.5f;
  track->InitializeService();
  track->UpdateProgressBar();
  ASSERT_EQ(track->_progressText->text(), "0/100");

  // With scaled time stopped, a fill that used it would never move. The scale is global and is put
  // back to 1 at the end of the test.
  engine::Time::SetTimeScale(0.0f);  // the fill runs on unscaled time
  game::CurtainCallMiniGameService& games = *manager->MiniGameService();
  // The service gets the new points first and the track is told afterwards, so both agree by the
  // time the fill reaches its end.
  games.SyncPointFromServer(40);
  track->HandlePointChanged(40);
  RunFrames(6);
  games.SyncPointFromServer(100);
  track->HandlePointChanged(100);
  // The last point is taken over at once, while the bar is still on its way there.
  EXPECT_EQ(track->LastPoint(), 100);
  RunFrames(1);
  EXPECT_GE(std::stoi(track->_progressText->text()), 40) << "the second fill starts from the first's point";
  // The fill arrives at 100, the first step's target, which triggers the claim. The text stays at
  // 100/100 for a while so that the full bar can be seen before the segment changes.
  RunFrames(35);
  EXPECT_TRUE(progress.HasRewardedByIndex(1)) << "claimed when the fill reached the target";
  EXPECT_EQ(track->_progressText->text(), "100/100");
  RunFrames(35);
  EXPECT_EQ(track->_progressText->text(), "100/200") << "500 ms later: the next segment";
  // The new segment starts where the claimed one ended: the minimum is 100 and the target 100 +
  // 100 = 200.
  EXPECT_FLOAT_EQ(track->_progressBar->minValue(), 100.0f);
  engine::Time::SetTimeScale(1.0f);
}

}  // namespace
