// The lobby's stage information popup over the shipped stage and wave tables: the boss and elite
// pages (none, a boss also listed as elite, paging past both ends), the first three common
// enemies in wave order without the boss and the elites, the maximum rewards, the clear-list tab
// refused outside 2000-3999, and the clear list's entries (ten of twelve, none, a deck with the
// Vordan value).

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/assets/AssetDatabase.h"
#include "game/battle/enemies/widgets/EnemyDisplayComponent.h"
#include "game/battle/enemies/widgets/EnemyTooltip.h"
#include "game/battle/hud/HudFixture.h"
#include "game/data/BalanceDataManager.h"
#include "game/data/DataAssetLoaders.h"
#include "game/server/records/StageRecords.h"
#include "game/ui/widgets/LayoutHelpers.h"
#include "game/ui/lobby/stage_info/ClearListItemComponent.h"
#include "game/ui/lobby/stage_info/StageInfoPopup.h"
#include "game/ui/lobby/stage_info/StageInfoPopupUI.h"
#include "game/ui/lobby/stage_info/StageInfoTemplates.h"
#include "game/ui/widgets/items/ItemDisplayComponent.h"

namespace hud_test {
namespace {

using game::PopupTabType;
using game::StageInfoPopupUI;

class ShippedTables : public game::BalanceDataManager {
 public:
  std::optional<std::string> LoadBalanceData(std::string_view) override { return std::nullopt; }
};

class StageInfoPopupTest : public HudTest {
 protected:
  void SetUp() override {
    HudTest::SetUp();
    game::RegisterTableAssetLoaders();
    Manager<game::StageManager>().SetTableSources(&tables, &engine::AssetDatabase::Default());
    game::StageInfoTemplates::RegisterAll();
  }
  StageInfoPopupUI* Open(std::shared_ptr<game::StageDataSO> stage) {
    auto* popup = ui().Show<StageInfoPopupUI>({stage});
    RunFrames(1);
    return popup;
  }
  // Stage 2001 with four common enemies over two waves, neither elites nor a boss.
  std::shared_ptr<game::StageDataSO> PlainStage() {
    auto plain = Stage(2001, "stage_name_2001");
    plain->waveIDs = {200203, 200501};
    plain->minGoldGain = 100;
    return plain;
  }
  bool Loaded(StageInfoPopupUI* popup, size_t normals) {
    return RunUntil([&] { return popup->NormalEnemyIDs().size() == normals && !popup->RewardItems().empty(); }, 120);
  }
  static game::ClearListItem Record(const std::string& name, std::vector<game::UnitInfo> units = {}) {
    game::ClearListItem record;
    record.nick_name = name;
    record.atk = 0;
    record.units_info = std::move(units);
    return record;
  }
  ShippedTables tables;
};

TEST_F(StageInfoPopupTest, EnemyPagesPutTheBossFirstOnceAndListThreeCommonEnemiesInWaveOrder) {
  // Neither elites nor a boss: the overlay only; the first three of four common enemies.
  StageInfoPopupUI* popup = Open(PlainStage());
  ASSERT_NE(popup, nullptr);
  ASSERT_TRUE(Loaded(popup, 3));
  EXPECT_EQ(popup->NormalEnemyIDs(), (std::vector<int32_t>{11001, 11002, 11003}));
  EXPECT_TRUE(popup->_noEliteBossOverlay.Get()->activeSelf());
  EXPECT_FALSE(popup->_singleEnemyLayout.Get()->activeSelf());
  EXPECT_FALSE(popup->_multiEnemyLayout.Get()->activeSelf());
  ui().Hide<StageInfoPopupUI>();
  RunFrames(2);

  // A boss also listed among the elites is listed once, first, and never as a common enemy.
  auto boss = Stage(2002);
  boss->waveIDs = {200203, 200501};
  boss->bossID = 11003;
  boss->eliteEnemyIDs = {11003, 11005};
  boss->minGoldGain = 100;
  popup = Open(boss);
  ASSERT_TRUE(Loaded(popup, 3));
  EXPECT_EQ(popup->EliteBossEnemyIDs(), (std::vector<int32_t>{11003, 11005}));
  EXPECT_EQ(popup->NormalEnemyIDs(), (std::vector<int32_t>{11001, 11002, 12001}));
  EXPECT_TRUE(popup->_multiEnemyLayout.Get()->activeSelf());
  struct Step {
    bool next;
    int32_t index;
  };
  for (const Step step : {Step{true, 1}, Step{true, 0}, Step{false, 1}, Step{false, 0}}) {
    (step.next ? popup->_nextEnemyButton : popup->_previousEnemyButton).Get()->Click();
    EXPECT_EQ(popup->CurrentEliteBossIndex(), step.index);
  }
}

// The race tower's twin shows the previous and next buttons only with a page of its multi display
// shown, and its clean-up takes its click handler off the single and multi displays.
TEST_F(StageInfoPopupTest, TheRaceTowerTwinsArrowsNeedAPageAndItsCleanUpDropsItsHandlers) {
  auto* popup = ui().Show<game::StageInfoPopup>({std::string("no presenter")});
  ASSERT_NE(popup, nullptr);
  RunFrames(1);
  ASSERT_NE(popup->_multiEnemyDisplay.Get(), nullptr);
  ASSERT_NE(popup->_nextEnemyButton.Get(), nullptr);
  game::StageInfoDisplayData data;
  data.EliteEnemyIDs = {11003, 11005};
  data.NormalEnemyIDs = {11001};
  popup->Render(data);
  EXPECT_TRUE(popup->_nextEnemyButton->gameObject()->activeSelf()) << "a page is shown";
  EXPECT_TRUE(popup->_previousEnemyButton->gameObject()->activeSelf());
  RunFrames(2);
  EXPECT_GT(popup->_multiEnemyDisplay->OnEnemyClicked.Count(), 0u);
  // Its tooltip opens without a close callback.
  popup->OnEnemyClicked(11001, {540.0f, 960.0f, 0.0f});
  ASSERT_TRUE(RunUntil([&] { return popup->Tooltip()->IsVisible(); }, 120));
  EXPECT_FALSE(popup->Tooltip()->HasCloseCallback());
  popup->Closed({});
  EXPECT_EQ(popup->_multiEnemyDisplay->OnEnemyClicked.Count(), 0u);
  EXPECT_EQ(popup->_singleEnemyDisplay->OnEnemyClicked.Count(), 0u);

  for (const auto* arrow : {&popup->_nextEnemyButton, &popup->_previousEnemyButton}) arrow->Get()->gameObject()->SetActive(false);
  popup->_multiEnemyDisplay = nullptr;  // a template without the multi display
  popup->Render(data);
  EXPECT_FALSE(popup->_nextEnemyButton->gameObject()->activeSelf()) << "no page, no arrows";
  EXPECT_FALSE(popup->_previousEnemyButton->gameObject()->activeSelf());
  ui().Hide<game::StageInfoPopup>();
  RunFrames(2);
}

// A tapped enemy shows the popup's own tooltip, whose object the popup keeps switched off until then.
TEST_F(StageInfoPopupTest, ATappedEnemyShowsThePopupsTooltip) {
  StageInfoPopupUI* popup = Open(PlainStage());
  ASSERT_NE(popup, nullptr);
  ASSERT_TRUE(Loaded(popup, 3));
  game::EnemyTooltip* tooltip = popup->Tooltip();
  ASSERT_NE(tooltip, nullptr);
  EXPECT_FALSE(tooltip->gameObject()->activeInHierarchy());
  popup->OnEnemyClicked(11001, {540.0f, 960.0f, 0.0f});
  ASSERT_TRUE(RunUntil([&] { return tooltip->IsVisible(); }, 120));
  EXPECT_TRUE(tooltip->HasCloseCallback());
  EXPECT_TRUE(tooltip->gameObject()->activeInHierarchy());
  ASSERT_NE(tooltip->_tooltipContainer.Get(), nullptr);
  EXPECT_TRUE(tooltip->_tooltipContainer->activeInHierarchy());
}

TEST_F(StageInfoPopupTest, TheRewardsAreTheMinimumGainsWithTheExtrasAndOneOfEachDrop) {
  auto stage = Stage(2001);
  stage->minGoldGain = 100;
  stage->minExpGain = 0;
  stage->equipDropAmount = 5;
  stage->clearEquipReward = game::ECurrencyType::RandomEquipment0_1;
  StageInfoPopupUI* popup = Open(stage);
  ASSERT_TRUE(RunUntil([&] { return !popup->RewardItems().empty(); }, 120));
  engine::Task<game::RewardMap> max = popup->CalculateMaxRewards();
  ASSERT_TRUE(RunUntil([&] { return max.IsCompleted(); }, 60));
  const game::RewardMap rewards = max.GetResult();
  ASSERT_NE(rewards.Find(game::ECurrencyType::Gold), nullptr);
  EXPECT_GE(*rewards.Find(game::ECurrencyType::Gold), 100);
  ASSERT_NE(rewards.Find(game::ECurrencyType::RandomEquipment0_1), nullptr);
  EXPECT_EQ(*rewards.Find(game::ECurrencyType::RandomEquipment0_1), 1) << "one whatever the drop amount";
  ui().Hide<StageInfoPopupUI>();
  RunFrames(2);

  // Override rewards are shown as given, zero amounts included.
  auto* shown = ui().Show<StageInfoPopupUI>(
      {stage, std::map<game::ECurrencyType, int32_t>{{game::ECurrencyType::Gem, 0}, {game::ECurrencyType::Gold, 7}}});
  ASSERT_TRUE(RunUntil([&] { return shown->RewardItems().size() == 2; }, 60));
}

TEST_F(StageInfoPopupTest, TheClearListTabIsRefusedOutsideTheStandardAndEliteStages) {
  struct Case {
    int32_t stageID;
    bool accepted;
  };
  for (const Case c : {Case{4000, false}, Case{8001, false}, Case{2000, true}, Case{3999, true}}) {
    StageInfoPopupUI* popup = Open(Stage(c.stageID));
    ASSERT_NE(popup, nullptr);
    popup->_clearListTabButton.Get()->Click();
    EXPECT_EQ(popup->CurrentTab(), c.accepted ? PopupTabType::ClearList : PopupTabType::StageInfo) << c.stageID;
    EXPECT_EQ(popup->_clearListPanel.Get()->activeSelf(), c.accepted) << c.stageID;
    if (!c.accepted) {
      RunFrames(1);
      EXPECT_EQ(ToastText(), game::LocalizationManager::GetLocalizedText("LocalizationTables", "clear_list_not_available"));
    }
    ui().Hide<StageInfoPopupUI>();
    RunFrames(2);
  }
}

// The sliding mark under the tabs lies under the chosen tab alone, on either side, and does not run
// past the tab's end onto the popup's border.
TEST_F(StageInfoPopupTest, TheSlidingTabMarkEndsWhereItsTabEnds) {
  StageInfoPopupUI* popup = Open(PlainStage());
  ASSERT_NE(popup, nullptr);
  engine::Transform* slider = popup->_tabIndicatorImage.Get();
  ASSERT_NE(slider, nullptr);
  ASSERT_EQ(slider->childCount(), 1);
  const auto* fill = slider->GetChild(0)->gameObject()->GetComponent<engine::RectTransform>();
  for (engine::Button* tab : {popup->_stageInfoTabButton.Get(), popup->_clearListTabButton.Get()}) {
    tab->Click();
    RunFrames(60);
    const engine::Rect mark = fill->WorldRect();
    const engine::Rect face = tab->GetComponent<engine::RectTransform>()->WorldRect();
    EXPECT_GE(mark.x, face.x - 0.5f) << tab->gameObject()->name();
    EXPECT_LE(mark.x + mark.width, face.x + face.width + 0.5f) << tab->gameObject()->name();
  }
  EXPECT_EQ(popup->CurrentTab(), PopupTabType::ClearList);
}

TEST_F(StageInfoPopupTest, TheClearListShowsTheFirstTenRecordsAndLeavesTheVordanOutOfADeck) {
  StageInfoPopupUI* popup = Open(Stage(2001));
  std::vector<game::ClearListItem> twelve;
  for (int32_t i = 0; i < 12; ++i) twelve.push_back(Record("player" + std::to_string(i)));
  popup->DisplayClearList(&twelve);
  RunFrames(2);
  ASSERT_EQ(popup->ClearListItems().size(), 10u);
  for (size_t i = 0; i < 10; ++i) {
    game::ClearListItemComponent* item = popup->ClearListItems()[i].Get();
    EXPECT_EQ(item->_rankText.Get()->text(), std::to_string(i + 1));
    EXPECT_EQ(item->_attackPowerText.Get()->text(), "0");
  }

  // A deck of the Vordan and three heroes: three rows, made one frame apart.
  std::vector<game::ClearListItem> one{Record("solo", {{9, 1}, {1, 9}, {2, 5}, {3, 1}})};
  popup->DisplayClearList(&one);
  RunFrames(5);
  ASSERT_EQ(popup->ClearListItems().size(), 1u);
  EXPECT_EQ(popup->ClearListItems()[0].Get()->UnitDisplayObjects().size(), 3u);
  EXPECT_EQ(popup->ClearListItems()[0].Get()->_nicknameText.Get()->text(), "solo");

  const std::vector<game::ClearListItem> none;
  popup->DisplayClearList(&none);
  EXPECT_TRUE(popup->ClearListItems().empty());
  EXPECT_EQ(popup->_clearListStatusText.Get()->text(), "클리어 기록이 없습니다");
}

// The popup holds the open tab: a clear list of nobody is its status line in a short panel, a
// few rows a panel that ends under them, ten the whole page; the stage tab the whole page again.
// The title, tabs and close button keep their place under the top edge throughout.
TEST_F(StageInfoPopupTest, ThePanelFitsTheClearListAndTheStagePageGetsItsHeightBack) {
  StageInfoPopupUI* popup = Open(Stage(2001));
  ASSERT_NE(popup, nullptr);
  engine::RectTransform* body = popup->_popupContainer.Get();
  auto* list = popup->_clearListPanel.Get()->GetComponent<engine::RectTransform>();
  auto* close = popup->_closeButton.Get()->gameObject()->GetComponent<engine::RectTransform>();
  const auto underTop = [&] { return body->sizeDelta().y / 2.0f - close->anchoredPosition().y; };
  const float page = body->sizeDelta().y;
  const float closeUnderTop = underTop();
  const float rowHeight = 84.0f;

  popup->_clearListTabButton.Get()->Click();
  const std::vector<game::ClearListItem> none;
  popup->DisplayClearList(&none);
  const float empty = body->sizeDelta().y;
  EXPECT_LT(empty, page * 0.7f) << "nobody listed: a short panel";
  EXPECT_FLOAT_EQ(underTop(), closeUnderTop);
  // Mend: the status line stood in a tall, empty well. With nobody listed there is no well, and the
  // line stands in the middle of the page between the tabs and the panel's foot.
  engine::Transform* wellFound = list->Find(StageInfoPopupUI::CLEAR_LIST_WELL);
  ASSERT_NE(wellFound, nullptr);
  auto* well = dynamic_cast<engine::RectTransform*>(wellFound);
  ASSERT_NE(well, nullptr);
  EXPECT_FALSE(well->gameObject()->activeSelf()) << "no well around nobody";
  {
    const engine::Rect page = list->WorldRect();
    const engine::Rect panel = body->WorldRect();
    const engine::Rect line = popup->_clearListStatusText->rectTransform()->WorldRect();
    EXPECT_NEAR(line.CenterY(), (page.yMax() + panel.yMin()) / 2.0f, 1.0f) << "the status line in the page's middle";
  }

  std::vector<game::ClearListItem> records;
  for (int32_t i = 0; i < 12; ++i) records.push_back(Record("player" + std::to_string(i)));
  struct Case {
    size_t rows;
  };
  float last = 0.0f;
  for (const Case c : {Case{1}, Case{4}, Case{12}}) {
    const std::vector<game::ClearListItem> shown(records.begin(), records.begin() + static_cast<long>(c.rows));
    popup->DisplayClearList(&shown);
    RunFrames(2);
    const float rows = static_cast<float>(std::min<size_t>(c.rows, StageInfoPopupUI::MAX_CLEAR_LIST_ITEMS));
    EXPECT_GE(list->sizeDelta().y, rows * rowHeight) << c.rows;
    // The well holds the rows and no more: as high as the rows and their margins, inside the list.
    EXPECT_TRUE(well->gameObject()->activeSelf()) << c.rows;
    EXPECT_GE(well->sizeDelta().y, rows * rowHeight) << c.rows;
    EXPECT_LE(well->sizeDelta().y, std::min(list->sizeDelta().y, rows * rowHeight + 2.0f * StageInfoPopupUI::CLEAR_LIST_MARGIN + rows * 8.0f + 1.0f))
        << c.rows;
    EXPECT_LE(body->sizeDelta().y, page) << c.rows;
    // Over the lobby the panel keeps to the short height or to the tall one and more.
    EXPECT_TRUE(body->sizeDelta().y == game::LOBBY_POPUP_SHORT_HEIGHT ||
                body->sizeDelta().y >= game::LOBBY_POPUP_TALL_HEIGHT)
        << c.rows << ": " << body->sizeDelta().y;
    if (c.rows > 1) {
      EXPECT_GE(body->sizeDelta().y, last) << c.rows;
    } else {
      EXPECT_LE(body->sizeDelta().y, empty) << "a row fits where the status line stood";
    }
    EXPECT_FLOAT_EQ(underTop(), closeUnderTop) << c.rows;
    last = body->sizeDelta().y;
  }

  popup->_stageInfoTabButton.Get()->Click();
  EXPECT_FLOAT_EQ(body->sizeDelta().y, page);
  EXPECT_FLOAT_EQ(underTop(), closeUnderTop);
  popup->_clearListTabButton.Get()->Click();
  EXPECT_FLOAT_EQ(body->sizeDelta().y, last) << "the rows still shown keep their room";
  ui().Hide<StageInfoPopupUI>();
  RunFrames(2);
}

}  // namespace
}  // namespace hud_test
