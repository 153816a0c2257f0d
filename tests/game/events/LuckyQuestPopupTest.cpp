// The lucky events' quest popups on the UI root of the managers fixture: the two lucky rolls'
// rows (the second season's tickets, both under the first roll's badges), the list back at its
// top after a rebuild, and the lucky minion's own title, texts, badges, row element and reward
// popup, listed before its manager is initialised, as its pass popup fills in, and its event
// panel calling for the claim of due pieces; how the passes, rows, milestones and the minion's
// board lay out their rewards (titled, whole rows, amounts inside their frames, slots apart).

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/assets/AssetPath.h"
#include "engine/object/Template.h"
#include "game/battle/minions/ui/MinionPreview.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/events/EventScreensFixture.h"
#include "game/events/burger_pyramid/ui/BurgerPyramidPassPopup.h"
#include "game/events/burger_pyramid/ui/BurgerPyramidTemplates.h"
#include "game/data/events/EventScheduleSO.h"
#include "game/events/hub/EventMainUI.h"
#include "game/events/kit/EventKindTable.h"
#include "game/events/kit/ui/LuckyPassPopup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ScrollRect.h"
#include "game/events/kit/ui/QuestRowUI.h"
#include "game/events/kit/ui/LuckyQuestPopup.h"
#include "game/events/kit/ui/LuckyTemplates.h"
#include "game/events/lucky_minion/LuckyMinionManager.h"
#include "game/events/lucky_minion/ui/LuckyMinionBoardPanel.h"
#include "game/events/lucky_minion/ui/LuckyMinionScreens.h"
#include "game/events/lucky_roll/LuckyRollManager.h"
#include "game/events/wasteland_revival/ui/WastelandRevivalPassPopupUI.h"
#include "game/events/wasteland_revival/ui/WastelandRevivalTemplates.h"
#include "game/ui/core/CoverScreenBelow.h"
#include "game/ui/core/UITemplates.h"
#include "game/ui/lobby/LobbyTemplates.h"
#include "game/ui/reddot/RedDotComponent.h"
#include "game/ui/widgets/items/ItemDisplayComponent.h"
#include "game/ui/widgets/buttons/DisabledButtonFace.h"
#include "support/ColorContrast.h"

namespace lucky_quest_popup_test {

using game::ECurrencyType;
using game::LocalizationManager;
using QC = game::EDailyQuestCondition;

constexpr int32_t SEASON = 4;

class LuckyQuestPopupTest : public test_events::EventScreensTest {
 protected:
  void SetUp() override {
    EventScreensTest::SetUp();
    game::LuckyTemplates::RegisterAll();
  }
  // The title's text for a key, as the popup falls back.
  static std::string TitleOf(const std::string& key) {
    const std::string text = LocalizationManager::GetLocalizedText(key);
    return text.empty() || text == key ? std::string("이벤트 퀘스트") : text;
  }
  // `minion` put in place and in its season with a pass of `levels` rows, its pass popup opened
  // and drawn (none when the pass service is missing).
  game::LuckyMinionPassPopup* OpenMinionPass(game::LuckyMinionManager& minion, int32_t levels) {
    locator.Put<game::LuckyMinionManager>(&minion);
    Await(minion.InitializeAsync());
    Await(minion.PrepareForSeasonAsync(SEASON));
    EXPECT_NE(minion.PassService(), nullptr);
    if (minion.PassService() == nullptr) return nullptr;
    std::vector<game::EventPass::Row> rows;
    for (int32_t level = 1; level <= levels; ++level)
      rows.push_back({level, 100 * level, {{ECurrencyType::Gold, 100 * level}, {ECurrencyType::Gem, 10 * level}}});
    minion.PassService()->SetRowsForTests(rows);
    auto* popup = dynamic_cast<game::LuckyMinionPassPopup*>(ui().Show<game::LuckyMinionPassPopup>());
    RunFrames(3);
    return popup;
  }
  static std::string NodeOf(game::LuckyRollQuestItemUI& row) {
    auto* badge = row._claimButton->gameObject()->GetComponent<game::RedDotComponent>();
    return badge != nullptr ? badge->NodeID() : "";
  }
};

// A row drawn straight from its counts.
class CountRow : public game::QuestRowUI {
 public:
  CountRow() : QuestRowUI(ECurrencyType::Gold) {}
  using QuestRowUI::DrawState;
};

using support::Contrast;

// On the shipped rows of both lucky events, a quest not yet reached reads "Not yet" in the row's
// grey (103/255) on a pale face that it reads on; a claimable one keeps the face the row was built
// with and a white label.
TEST_F(LuckyQuestPopupTest, ANotYetButtonReadsGreyOnAPaleFaceAndGetsItsOwnFaceBackWhenClaimable) {
  const engine::Color grey{103.0f / 255.0f, 103.0f / 255.0f, 103.0f / 255.0f, 1.0f};
  const game::LuckyQuestService::Quest quest{7, "spin", QC::LuckyMinionEventCount, 5, 3};
  const auto view = [](int32_t current) {
    game::LuckyQuestProgress progress;
    progress.questId = 7;
    progress.current = current;
    progress.required = 5;
    return progress;
  };
  for (const char* path : {game::LuckyTemplates::QUEST_ROW_PATH, game::LuckyTemplates::MINION_QUEST_ROW_PATH}) {
    SCOPED_TRACE(path);
    engine::GameObject* go = engine::Object::Instantiate(path);
    ASSERT_NE(go, nullptr);
    auto* row = go->GetComponent<game::LuckyRollQuestItemUI>();
    ASSERT_TRUE(row != nullptr && row->_claimButton && row->_buttonText);
    engine::Graphic* face = row->_claimButton->targetGraphic();
    ASSERT_NE(face, nullptr);
    const engine::Color own = face->color();
    for (int round = 0; round < 2; ++round) {
      row->Setup(nullptr, quest, view(2));
      EXPECT_EQ(row->_buttonText->text(), LocalizationManager::GetLocalizedText("nothave"));
      EXPECT_EQ(row->_buttonText->color(), grey) << round;
      EXPECT_EQ(face->color(), game::QuestRowUI::_inactiveFace) << round;
      EXPECT_GE(Contrast(row->_buttonText->color(), face->color()), 4.5) << round;
      row->Setup(nullptr, quest, view(5));
      EXPECT_EQ(face->color(), own) << round;
      EXPECT_EQ(row->_buttonText->color(), game::QuestRowUI::_textActive) << round;
    }
    engine::Object::DestroyImmediate(go);
  }
}

TEST_F(LuckyQuestPopupTest, ARowsCountReadsPastItsRequirement) {
  engine::GameObject* go = engine::GameObject::Create("Row");
  auto* row = go->AddComponent<CountRow>();
  engine::GameObject* label = engine::GameObject::Create("ProgressText", go->transform());
  row->_progressText = label->AddComponent<engine::Text>();
  const struct {
    int32_t current, required;
    bool claimable;
    const char* text;
  } cases[] = {{1, 10, false, "1/10"}, {50, 50, true, "50/50"}, {500, 50, true, "500/50"}, {7, 5, true, "7/5"}};
  for (const auto& c : cases) {
    EXPECT_EQ(row->DrawState(c.current, c.required, false), c.claimable) << c.current;
    EXPECT_EQ(row->_progressText->text(), c.text) << c.current;
  }
  engine::Object::DestroyImmediate(go);
}

TEST_F(LuckyQuestPopupTest, TheSecondRollPaysItsOwnTicketsUnderTheFirstRollsBadgesAndARebuildScrollsToTheTop) {
  auto roll = std::make_shared<game::LuckyRollManager>();
  Await(roll->InitializeAsync());
  Await(roll->PrepareForSeasonAsync(SEASON, game::EEventType::LuckyRoll2));
  roll->SetEventActive(true);
  locator.Put<game::LuckyRollManager>(roll.get());
  // Enough conditions for a list taller than its view.
  const QC conditions[] = {QC::KillEnemies, QC::KillElites,    QC::KillBosses,     QC::CompleteWaves,
                           QC::CompleteStages, QC::EarnGold,   QC::SpendGold,      QC::EarnGem,
                           QC::SpendGem,    QC::ConsumeStamina, QC::ClaimTreasureBox, QC::DrawGacha};
  std::vector<game::LuckyQuestService::Quest> quests;
  for (int32_t i = 0; i < static_cast<int32_t>(std::size(conditions)); ++i)
    quests.push_back({i + 1, "quest", conditions[i], 5, 2});
  roll->QuestService()->SetQuestsForTests(quests, {});

  auto* popup = dynamic_cast<game::LuckyRoll2QuestPopup*>(ui().Show<game::LuckyRoll2QuestPopup>());
  ASSERT_NE(popup, nullptr);
  RunFrames(3);
  EXPECT_EQ(popup->_titleText->text(), TitleOf("route_dailyquest"));
  ASSERT_EQ(popup->_items.size(), std::size(conditions));
  game::LuckyRollQuestItemUI& first = *popup->_items.front();
  EXPECT_EQ(NodeOf(first), "Lobby.Event.LuckyRoll.Missions." + std::to_string(first.QuestId()));
  EXPECT_EQ(first._rewardItemDisplay->GetCurrencyType(), ECurrencyType::LuckyRoll2Currency);

  ASSERT_TRUE(popup->_scrollRect);
  popup->_scrollRect->SetVerticalNormalizedPosition(0.0f);
  ASSERT_LT(popup->_scrollRect->verticalNormalizedPosition(), 0.5f) << "the list is taller than its view";
  roll->QuestService()->IncrementQuestProgressCapped(QC::DrawGacha, 1);
  RunFrames(2);
  EXPECT_FLOAT_EQ(popup->_scrollRect->verticalNormalizedPosition(), 1.0f) << "a rebuild starts at the top";

  ui().Hide(popup);
  RunFrames(3);
  roll->Cleanup();
  RunFrames(2);
}

// The panel fits the rows it lists: a short list leaves no empty half under it, a long one keeps
// the list's full height and scrolls, and a rebuild with more rows grows the panel again.
// The quest and pass pages of a lucky event open over the event hub they belong to: the hub
// stays in sight under the page's dim, so the player sees whose quests and pass these are.
TEST_F(LuckyQuestPopupTest, TheQuestAndPassPagesOpenOverTheirEventHubStillInSight) {
  game::LobbyTemplates::RegisterAll();
  game::UIBase* hub = ui().Show<game::EventMainUI>();
  ASSERT_NE(hub, nullptr);
  RunFrames(2);
  const auto inSight = [](const game::UIBase& screen) {
    const auto* cover = screen.GetComponent<game::CoveredScreenGroup>();
    return screen.gameObject()->activeInHierarchy() && (cover == nullptr || !cover->IsCovered());
  };
  ASSERT_TRUE(inSight(*hub));
  const auto expectOverHub = [&](game::UIBase* page, const char* what) {
    ASSERT_NE(page, nullptr) << what;
    RunFrames(3);
    EXPECT_TRUE(inSight(*hub)) << what << " hides the event hub";
    ui().Hide(page);
    RunFrames(3);
  };
  expectOverHub(ui().Show<game::LuckyRollQuestPopup>(), "the lucky roll's quests");
  expectOverHub(ui().Show<game::LuckyRollPassPopup>(), "the lucky roll's pass");
  expectOverHub(ui().Show<game::LuckyMinionQuestPopup>(), "the lucky minion's quests");
  expectOverHub(ui().Show<game::LuckyMinionPassPopup>(), "the lucky minion's pass");
  ui().Hide(hub);
  RunFrames(3);
}

TEST_F(LuckyQuestPopupTest, ThePanelFitsItsRows) {
  auto roll = std::make_shared<game::LuckyRollManager>();
  Await(roll->InitializeAsync());
  Await(roll->PrepareForSeasonAsync(SEASON, game::EEventType::LuckyRoll));
  roll->SetEventActive(true);
  locator.Put<game::LuckyRollManager>(roll.get());
  const QC conditions[] = {QC::KillEnemies, QC::KillElites, QC::KillBosses, QC::CompleteWaves, QC::CompleteStages,
                           QC::EarnGold,    QC::SpendGold,  QC::EarnGem,    QC::SpendGem,      QC::ConsumeStamina};
  auto listQuests = [&](int32_t count) {
    std::vector<game::LuckyQuestService::Quest> quests;
    for (int32_t i = 0; i < count; ++i) quests.push_back({i + 1, "quest", conditions[i], 5, 2});
    roll->QuestService()->SetQuestsForTests(quests, {});
  };
  listQuests(3);
  auto* popup = dynamic_cast<game::LuckyRollQuestPopup*>(ui().Show<game::LuckyRollQuestPopup>());
  ASSERT_NE(popup, nullptr);
  RunFrames(3);
  auto* list = popup->_scrollRect->gameObject()->GetComponent<engine::RectTransform>();
  auto* panel = dynamic_cast<engine::RectTransform*>(list->parent());
  ASSERT_NE(panel, nullptr);
  const float rowHeight = popup->_items.front()->gameObject()->GetComponent<engine::RectTransform>()->sizeDelta().y;
  EXPECT_LT(list->sizeDelta().y, 4.0f * rowHeight) << "three rows";
  EXPECT_GE(list->sizeDelta().y, 3.0f * rowHeight);
  EXPECT_LT(panel->sizeDelta().y, list->sizeDelta().y + 400.0f) << "title and foot only around the rows";
  const float shortPanel = panel->sizeDelta().y;

  listQuests(10);
  popup->BuildList();
  RunFrames(2);
  EXPECT_GT(panel->sizeDelta().y, shortPanel);
  EXPECT_LT(list->sizeDelta().y, 10.0f * rowHeight) << "a long list scrolls inside the popup's full height";
  ui().Hide(popup);
  RunFrames(3);
  roll->Cleanup();
  RunFrames(2);
}

TEST_F(LuckyQuestPopupTest, TheMinionsPopupHasItsOwnTextsBadgesAndRowAndListsBeforeItsManagerIsInitialised) {
  auto minion = std::make_shared<game::LuckyMinionManager>();
  locator.Put<game::LuckyMinionManager>(minion.get());
  // A manager without a quest service: the title, an empty list.
  auto* popup = dynamic_cast<game::LuckyMinionQuestPopup*>(ui().Show<game::LuckyMinionQuestPopup>());
  ASSERT_NE(popup, nullptr);
  RunFrames(3);
  EXPECT_EQ(popup->_titleText->text(), TitleOf("event_mission_title"));
  EXPECT_TRUE(popup->_items.empty());
  ui().Hide(popup);
  RunFrames(3);

  Await(minion->InitializeAsync());
  Await(minion->PrepareForSeasonAsync(SEASON));
  minion->SetEventActive(true);
  ASSERT_NE(minion->QuestService(), nullptr);
  minion->QuestService()->SetQuestsForTests({{7, "spin", QC::LuckyMinionEventCount, 1, 3}}, {{7, 20}});
  minion->QuestService()->IncrementQuestProgressCapped(QC::LuckyMinionEventCount, 1);
  popup = dynamic_cast<game::LuckyMinionQuestPopup*>(ui().Show<game::LuckyMinionQuestPopup>());
  RunFrames(3);
  ASSERT_EQ(popup->_items.size(), 1u);
  game::LuckyRollQuestItemUI* row = popup->_items.front().Get();
  EXPECT_NE(dynamic_cast<game::LuckyMinionQuestItemUI*>(row), nullptr);
  EXPECT_EQ(NodeOf(*row), "Lobby.Event.LuckyMinion.Missions.7");
  EXPECT_EQ(row->_rewardItemDisplay->GetCurrencyType(), ECurrencyType::LuckyMinionCurrency);
  ASSERT_TRUE(row->IsClaimable());

  row->OnClickClaim();
  ASSERT_TRUE(RunUntilPopup(1.0f));
  EXPECT_EQ(Popup()->Rewards(), (game::RewardMap{{ECurrencyType::LuckyMinionCurrency, 3}, {ECurrencyType::LuckyRollXP, 20}}));
  ClosePopup();

  // A claimed quest's row (seen only through a view that says so) and a template without the row.
  const game::LuckyQuestService::Quest quest{7, "spin", QC::LuckyMinionEventCount, 1, 3};
  game::LuckyQuestProgress claimed;
  claimed.current = 1;
  claimed.required = 1;
  claimed.claimed = true;
  engine::GameObject* made = engine::Object::Instantiate(game::LuckyTemplates::MINION_QUEST_ROW_PATH);
  auto* loose = made->GetComponent<game::LuckyMinionQuestItemUI>();
  loose->Setup(minion.get(), quest, claimed);
  EXPECT_EQ(loose->_buttonText->text(), LocalizationManager::GetLocalizedText("LuckyMinion_nothave"));
  engine::Object::DestroyImmediate(made);
  popup->_itemTemplate = engine::Templates::Find(game::LuckyTemplates::QUEST_ROW_PATH);
  minion->QuestService()->SetQuestsForTests({{8, "spin", QC::LuckyMinionEventCount, 5, 3}}, {});
  ClearLogs();
  popup->BuildList();
  EXPECT_TRUE(popup->_items.empty());
  EXPECT_TRUE(HasLog(engine::LogLevel::Error, "[LuckyMinionQuestPopup] LuckyMinionQuestItemUI missing on prefab"));

  EXPECT_EQ(ClicksOf([popup] { popup->_closeButton->onClick.Invoke(); }), 0) << "closing only hides the popup";
  RunFrames(3);
  EXPECT_EQ(ui().IsOpened<game::LuckyMinionQuestPopup>(), nullptr);
  minion->Cleanup();
  RunFrames(2);
}

TEST_F(LuckyQuestPopupTest, TheMinionsPassFillsInBeforeItsManagerIsInitialisedAndSellsItsOwnProduct) {
  auto minion = std::make_shared<game::LuckyMinionManager>();
  locator.Put<game::LuckyMinionManager>(minion.get());
  auto* popup = dynamic_cast<game::LuckyMinionPassPopup*>(ui().Show<game::LuckyMinionPassPopup>());
  ASSERT_NE(popup, nullptr);
  RunFrames(2);
  ASSERT_TRUE(popup->_claimAllButtonRedDot) << "the opening went on with a manager not yet initialised";
  EXPECT_EQ(popup->_claimAllButtonRedDot->NodeID(), "Lobby.Event.LuckyMinion.Pass");
  EXPECT_EQ(popup->DefaultPremiumProductId(), "tq_pass_luckyminion_2");
  ui().Hide(popup);
  RunFrames(3);
}

// The minion's pass lists its levels on its own rows, each with its own premium cell.
TEST_F(LuckyQuestPopupTest, TheMinionsPassBuildsItsOwnRowsAndPremiumCells) {
  auto minion = std::make_shared<game::LuckyMinionManager>();
  auto* popup = OpenMinionPass(*minion, 3);
  ASSERT_NE(popup, nullptr);
  ASSERT_EQ(popup->_items.size(), 3u);
  for (const auto& item : popup->_items) {
    ASSERT_TRUE(item);
    EXPECT_NE(dynamic_cast<game::LuckyMinionPassItemUI*>(item.Get()), nullptr);
    EXPECT_NE(item->gameObject()->GetComponentInChildren<game::LuckyMinionPassRewardItemUI>(true), nullptr);
  }
  ui().Hide(popup);
  RunFrames(3);
  minion->Cleanup();
  RunFrames(2);
}

// Each event pass built on the shared pass layout (the lucky ones, the burger pyramid's and the
// wasteland's) names its own event over its header, captions its reward columns and its
// claim-all button from the tables, so two passes never read alike.
TEST_F(LuckyQuestPopupTest, EachLuckyPassNamesItsOwnEventAndTakesItsTextsFromTheTables) {
  game::BurgerPyramidTemplates::RegisterAll();
  game::WastelandRevivalTemplates::RegisterAll();
  const struct {
    std::string path;
    const char* titleKey;
  } passes[] = {{game::UITemplates::ScreenPath<game::LuckyRollPassPopup>(), "lucky_roll_pass_title"},
                {game::UITemplates::ScreenPath<game::LuckyRoll2PassPopup>(), "lucky_roll2_pass_title"},
                {game::UITemplates::ScreenPath<game::LuckyMinionPassPopup>(), "lucky_minion_pass_title"},
                {game::UITemplates::ScreenPath<game::BurgerPyramidPassPopup>(), "burger_pyramid_pass_title"},
                {game::UITemplates::ScreenPath<game::WastelandRevivalPassPopupUI>(), "wasteland_pass_name"}};
  std::set<std::string> titles;
  for (const auto& pass : passes) {
    engine::GameObject* made = engine::Object::Instantiate(pass.path);
    ASSERT_NE(made, nullptr) << pass.path;
    auto* popup = made->GetComponent<game::LuckyPassPopup>();
    ASSERT_NE(popup, nullptr) << pass.path;
    const auto textAt = [&](const char* path) {
      engine::Transform* found = made->transform()->Find(path);
      auto* text = found != nullptr ? found->gameObject()->GetComponent<engine::Text>() : nullptr;
      return text != nullptr ? text->text() : std::string("<missing>");
    };
    EXPECT_EQ(textAt("Body/TitleText"), LocalizationManager::GetLocalizedText(pass.titleKey)) << pass.path;
    titles.insert(textAt("Body/TitleText"));
    EXPECT_EQ(textAt("Body/XPColumnLabel"), LocalizationManager::GetLocalizedText("lucky_pass_xp_column"));
    EXPECT_EQ(textAt("Body/FreeColumnLabel"), LocalizationManager::GetLocalizedText("free_pass"));
    EXPECT_EQ(textAt("Body/PremiumColumnLabel"), LocalizationManager::GetLocalizedText("premium_pass"));
    auto* claimAll = popup->_claimAllButton ? popup->_claimAllButton->GetComponentInChildren<engine::Text>() : nullptr;
    ASSERT_NE(claimAll, nullptr);
    EXPECT_EQ(claimAll->text(), LocalizationManager::GetLocalizedText("lucky_pass_claim_all"));
    engine::Object::DestroyImmediate(made);
  }
  EXPECT_EQ(titles.size(), std::size(passes));
}

// A reward's amount stands inside its own frame, under its icon: on a pass row's free cell and
// premium cell, on a milestone of the spin track, and on a quest row's small reward tiles.
TEST_F(LuckyQuestPopupTest, ARewardsAmountStandsInsideItsFrameUnderItsIcon) {
  const auto box = [](engine::GameObject* root, const std::string& path) {
    engine::Transform* found = root->transform()->Find(path);
    EXPECT_NE(found, nullptr) << path;
    auto* rect = found != nullptr ? found->gameObject()->GetComponent<engine::RectTransform>() : nullptr;
    return rect != nullptr ? rect->GetWorldCorners() : std::array<engine::Vector2, 4>{};
  };
  const auto expectInside = [&](engine::GameObject* root, const std::string& frame, const std::string& icon,
                                const std::string& amount, float rimShare) {
    const auto f = box(root, frame), i = box(root, icon), a = box(root, amount);
    const float rim = rimShare * (f[1].y - f[0].y);
    EXPECT_GE(a[0].y, f[0].y + rim) << amount << " runs over the foot of " << frame;
    EXPECT_GE(a[0].x, f[0].x) << amount;
    EXPECT_LE(a[2].x, f[2].x) << amount;
    EXPECT_GE(i[0].y, a[1].y - 0.5f) << icon << " stands on " << amount;
    EXPECT_LE(i[1].y, f[1].y) << icon;
  };
  engine::GameObject* row = engine::Object::Instantiate(game::LuckyTemplates::PASS_ROW_PATH);
  ASSERT_NE(row, nullptr);
  expectInside(row, "FirstReward/FirstRewardRarityBackground", "FirstReward/FirstRewardIcon", "FirstReward/FirstRewardAmountText", 0.0f);
  engine::Object::DestroyImmediate(row);
  for (const char* path : {game::LuckyTemplates::PASS_CELL_PATH, game::LuckyTemplates::MINION_PASS_CELL_PATH}) {
    engine::GameObject* cell = engine::Object::Instantiate(path);
    ASSERT_NE(cell, nullptr) << path;
    expectInside(cell, "RewardRarityBackground", "RewardIcon", "RewardAmountText", 0.0f);
    engine::Object::DestroyImmediate(cell);
  }
  // A milestone of the spin track shows the spins it needs over its frame, clear of it.
  engine::GameObject* milestone = engine::Object::Instantiate(game::LuckyTemplates::PROGRESS_ITEM_PATH);
  ASSERT_NE(milestone, nullptr);
  expectInside(milestone, "RarityBackground", "RewardIcon", "RewardAmountText", 0.0f);
  EXPECT_GE(box(milestone, "RequiredText")[0].y, box(milestone, "RarityBackground")[1].y - 0.5f) << "the count covers the frame";
  engine::Object::DestroyImmediate(milestone);
  engine::GameObject* quest = engine::Object::Instantiate(game::LuckyTemplates::QUEST_ROW_PATH);
  ASSERT_NE(quest, nullptr);
  for (const std::string tile : {"RewardItemDisplay", "RewardXPDisplay"}) {
    // The tile's frame is the tile itself; its rim takes a tenth of its height.
    engine::Transform* found = quest->transform()->Find(tile);
    ASSERT_NE(found, nullptr) << tile;
    auto* display = found->gameObject()->GetComponent<game::ItemDisplayComponent>();
    ASSERT_NE(display, nullptr);
    const auto f = found->gameObject()->GetComponent<engine::RectTransform>()->GetWorldCorners();
    const auto a = display->_itemCountText->GetComponent<engine::RectTransform>()->GetWorldCorners();
    const auto i = display->_itemIcon->GetComponent<engine::RectTransform>()->GetWorldCorners();
    EXPECT_GE(a[0].y, f[0].y + 0.1f * (f[1].y - f[0].y)) << tile << "'s amount runs over its frame's foot";
    EXPECT_GE(i[0].y, a[1].y - 0.5f) << tile << "'s icon stands on its amount";
    EXPECT_LE(i[1].y, f[1].y) << tile;
  }
  engine::Object::DestroyImmediate(quest);
}

// A long pass shows whole rows only, opened at its head and scrolled to its end alike.
TEST_F(LuckyQuestPopupTest, ALongPassCutsNoRowAtTheListsEdges) {
  auto minion = std::make_shared<game::LuckyMinionManager>();
  auto* popup = OpenMinionPass(*minion, 12);
  ASSERT_NE(popup, nullptr);
  ASSERT_EQ(popup->_items.size(), 12u);
  const auto expectWholeRows = [&](const char* where) {
    engine::LayoutRebuilder::ForceRebuildLayoutImmediate(dynamic_cast<engine::RectTransform*>(popup->_contentRoot.Get()));
    const auto view = popup->_scrollRect->GetComponent<engine::RectTransform>()->GetWorldCorners();
    int32_t whole = 0;
    for (const auto& item : popup->_items) {
      const auto row = item->GetComponent<engine::RectTransform>()->GetWorldCorners();
      const bool inside = row[0].y >= view[0].y - 0.5f && row[1].y <= view[1].y + 0.5f;
      const bool outside = row[1].y <= view[0].y + 0.5f || row[0].y >= view[1].y - 0.5f;
      EXPECT_TRUE(inside || outside) << "level " << item->Level() << " cut " << where;
      whole += inside ? 1 : 0;
    }
    EXPECT_GE(whole, 5) << where;
  };
  expectWholeRows("at the head");
  popup->_scrollRect->SetVerticalNormalizedPosition(0.0f);
  RunFrames(1);
  expectWholeRows("at the end");
  ui().Hide(popup);
  RunFrames(3);
  minion->Cleanup();
  RunFrames(2);
}

// The minion's board holds one slot per reward of the shipped table, so the lit ring never runs
// over a bare slot, and no slot covers another or the featured minion in the middle.
TEST_F(LuckyQuestPopupTest, TheMinionsBoardHoldsOneSlotPerRewardOfItsTableSideBySide) {
  std::ifstream in(engine::DefaultAssetsRoot() / "JsonFiles" / "LuckyMinionTableData.json");
  ASSERT_TRUE(in.good());
  const nlohmann::json table = nlohmann::json::parse(in, nullptr, false);
  ASSERT_TRUE(table.contains("datas"));
  engine::GameObject* tab = engine::Object::Instantiate(game::EventKindTable::PanelTemplatePath("LuckyMinionEventPanel"));
  ASSERT_NE(tab, nullptr);
  auto* board = tab->GetComponentInChildren<game::LuckyMinionBoardPanel>(true);
  ASSERT_NE(board, nullptr);
  EXPECT_EQ(board->_boardSlots.size(), table["datas"].size());
  std::vector<std::array<engine::Vector2, 4>> boxes;
  for (const auto& slot : board->_boardSlots) boxes.push_back(slot->GetComponent<engine::RectTransform>()->GetWorldCorners());
  if (board->_minionPreview) boxes.push_back(board->_minionPreview->GetComponent<engine::RectTransform>()->GetWorldCorners());
  for (size_t a = 0; a < boxes.size(); ++a)
    for (size_t b = a + 1; b < boxes.size(); ++b) {
      const bool apart = boxes[a][2].x <= boxes[b][0].x + 0.5f || boxes[b][2].x <= boxes[a][0].x + 0.5f ||
                         boxes[a][1].y <= boxes[b][0].y + 0.5f || boxes[b][1].y <= boxes[a][0].y + 0.5f;
      EXPECT_TRUE(apart) << a << " covers " << b;
    }
  engine::Object::DestroyImmediate(tab);
}

TEST_F(LuckyQuestPopupTest, TheMinionsGuaranteedAreaCallsForTheClaimOnceThePiecesAreDue) {
  auto minion = std::make_shared<game::LuckyMinionManager>();
  locator.Put<game::LuckyMinionManager>(minion.get());
  Await(minion->InitializeAsync());
  engine::GameObject* tab = engine::Object::Instantiate(game::EventKindTable::PanelTemplatePath("LuckyMinionEventPanel"));
  ASSERT_NE(tab, nullptr);
  auto* panel = tab->GetComponent<game::LuckyMinionEventPanel>();
  ASSERT_NE(panel, nullptr);
  auto season = std::make_shared<game::EventScheduleSO>();
  season->eventType = game::EEventType::LuckyMinion;
  season->seasonNumber = SEASON;
  Await(panel->InitializeAsync(season));
  Await(panel->ShowAsync());
  ASSERT_TRUE(panel->_guaranteedRewardRoot && panel->_touchToClaimObject);
  ASSERT_FALSE(minion->CanClaimGuaranteedReward());
  EXPECT_TRUE(panel->_guaranteedRewardRoot->activeSelf());
  EXPECT_FALSE(panel->_touchToClaimObject->activeSelf());
  minion->AddTicketUsage(200);
  ASSERT_TRUE(minion->CanClaimGuaranteedReward());
  panel->RefreshGuaranteedRewardUI();
  EXPECT_FALSE(panel->_guaranteedRewardRoot->activeSelf()) << "the remaining-spins area gives way to the claim";
  EXPECT_TRUE(panel->_touchToClaimObject->activeSelf());
  engine::Object::DestroyImmediate(tab);
  minion->Cleanup();
  RunFrames(2);
}

}  // namespace lucky_quest_popup_test
