// The punch-king stage information popup over the shipped stage, wave and enemy tables: today's
// boss with its immunities, the first three ordinary enemies of the day's stage in the order its
// waves meet them (the boss left out), one reward item per damage tier that has a reward, and a
// close while the loads are still running.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "engine/assets/AssetDatabase.h"
#include "engine/ui/RectTransform.h"
#include "game/battle/enemies/widgets/DebuffIconComponent.h"
#include "game/battle/hud/HudFixture.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/data/BalanceDataManager.h"
#include "game/data/DataAssetLoaders.h"
#include "game/data/stage/WaveDataData.h"
#include "game/data/units/EnemyDataSO.h"
#include "game/modes/punch_king/PunchKingDungeonManager.h"
#include "game/modes/punch_king/ui/PunchKingLobbyUI.h"
#include "game/modes/punch_king/ui/PunchKingScreenTemplates.h"
#include "game/modes/punch_king/ui/PunchKingStageInfoPopupUI.h"
#include "game/ui/widgets/items/ItemDisplayComponent.h"

namespace hud_test {
namespace {

using game::ECurrencyType;
using game::PunchKingStageInfoPopupUI;

class PunchKingShippedTables : public game::BalanceDataManager {
 public:
  std::optional<std::string> LoadBalanceData(std::string_view) override { return std::nullopt; }
};

class PunchKingStageInfoPopupTest : public HudTest {
 protected:
  void SetUp() override {
    HudTest::SetUp();
    game::RegisterTableAssetLoaders();
    Manager<game::StageManager>().SetTableSources(&tables, &engine::AssetDatabase::Default());
    game::PunchKingScreenTemplates::RegisterAll();
    dungeon = &Manager<game::PunchKingDungeonManager>();
    dungeon->SetRewardRows({{1, 0, 999, ECurrencyType::Gold, 100},
                            {2, 1000, 4999, ECurrencyType::Gold, 300},
                            {3, 5000, 9999, static_cast<ECurrencyType>(-1), 50},
                            {4, 10000, 19999, ECurrencyType::Gem, 0},
                            {5, 20000, -1, ECurrencyType::Gem, 10}});
    // The day's stage, loaded once so that its waves can be replaced below.
    engine::Task<std::shared_ptr<game::StageDataSO>> stage = Manager<game::StageManager>().LoadStageDataAsync(dungeon->GetTodayStageID());
    ASSERT_TRUE(RunUntil([&] { return stage.IsCompleted(); }, 60));
    todayStage = stage.GetResult();
    ASSERT_NE(todayStage, nullptr);
    ASSERT_GE(todayStage->waveIDs.size(), 2u);
    // The wave table too, so that the waves put below are not read over.
    engine::Task<std::shared_ptr<game::WaveDataData>> wave = Manager<game::StageManager>().GetWaveDataAsync(todayStage->waveIDs[0]);
    ASSERT_TRUE(RunUntil([&] { return wave.IsCompleted(); }, 60));
  }
  // The day's stage's first two waves bring these enemies (the rest bring none).
  void Waves(std::vector<int32_t> first, std::vector<int32_t> second) {
    for (size_t i = 0; i < todayStage->waveIDs.size(); ++i) {
      auto wave = std::make_shared<game::WaveDataData>();
      wave->waveID = todayStage->waveIDs[i];
      if (i == 0) wave->enemyIDs = first;
      if (i == 1) wave->enemyIDs = second;
      Manager<game::StageManager>().AddWaveDataToCache(wave->waveID, wave);
    }
  }
  PunchKingStageInfoPopupUI* Open() {
    auto* popup = dynamic_cast<PunchKingStageInfoPopupUI*>(ui().Show<PunchKingStageInfoPopupUI>());
    RunFrames(1);
    return popup;
  }

  PunchKingShippedTables tables;
  game::PunchKingDungeonManager* dungeon = nullptr;
  std::shared_ptr<game::StageDataSO> todayStage;
};

TEST_F(PunchKingStageInfoPopupTest, TheBossItsImmunitiesThreeOrdinaryEnemiesAndOneItemPerRewardedTier) {
  const int32_t boss = dungeon->GetTodayBossID();
  Waves({11001, 11002, boss}, {11001, 11003, 12001});
  PunchKingStageInfoPopupUI* popup = Open();
  ASSERT_NE(popup, nullptr);
  ASSERT_TRUE(RunUntil([&] { return popup->NormalEnemyIDs().size() == 3 && !popup->RewardItems().empty(); }, 120));
  EXPECT_EQ(popup->NormalEnemyIDs(), (std::vector<int32_t>{11001, 11002, 11003}));

  auto record = engine::AssetDatabase::Default().Load<game::EnemyDataSO>("ScriptableObjects/EnemyData/" + std::to_string(boss));
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(popup->_bossNameText->text(), game::LocalizationManager::GetLocalizedText(record->enemyName));
  EXPECT_EQ(popup->_bossTypeText->text(),
            game::LocalizationManager::GetLocalizedText(game::PunchKingLobbyUI::GetEnemyRaceTypeLocalizationKey(record->typeName)));
  EXPECT_TRUE(popup->_singleEnemyLayout->activeSelf());
  const size_t immune = record->immunDebuffTypes ? record->immunDebuffTypes->size() : 0;
  ASSERT_EQ(popup->ImmunityIcons().size(), immune);
  for (size_t i = 0; i < immune; ++i) EXPECT_EQ(popup->ImmunityIcons()[i]->DebuffType(), (*record->immunDebuffTypes)[i]);

  // Five tiers: the one without a currency and the one of amount 0 get no item; the two gold
  // tiers get one each.
  ASSERT_EQ(popup->RewardItems().size(), 3u);
}

// However many tiers pay a reward, every tile stands inside the popup's panel at its own size:
// a row holds four, more wrap onto a second row split as evenly as they go.
TEST_F(PunchKingStageInfoPopupTest, EveryRewardTileStandsInsideThePanel) {
  Waves({11001}, {11002});
  const struct {
    int32_t tiles;
    int32_t rows;
  } cases[] = {{3, 1}, {4, 1}, {6, 2}, {7, 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.tiles);
    std::vector<game::PunchKingRewardData> tiers;
    for (int32_t i = 0; i < c.tiles; ++i) tiers.push_back({i + 1, i * 1000, i * 1000 + 999, ECurrencyType::Gold, 1000 * (i + 1)});
    dungeon->SetRewardRows(tiers);
    PunchKingStageInfoPopupUI* popup = Open();
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(RunUntil([&] { return popup->RewardItems().size() == static_cast<size_t>(c.tiles); }, 120));
    RunFrames(30);  // the opening animation done, the rows laid out
    auto bounds = [](const engine::RectTransform& rect) {
      const auto corners = rect.GetWorldCorners();
      engine::Vector2 low = corners[0], high = corners[0];
      for (const engine::Vector2& at : corners) {
        low = {std::min(low.x, at.x), std::min(low.y, at.y)};
        high = {std::max(high.x, at.x), std::max(high.y, at.y)};
      }
      return std::pair{low, high};
    };
    const auto [panelLow, panelHigh] = bounds(*popup->_popupContainer.Get());
    std::set<int32_t> rowHeights;
    for (const auto& item : popup->RewardItems()) {
      const auto* rect = item->gameObject()->GetComponent<engine::RectTransform>();
      const auto [low, high] = bounds(*rect);
      EXPECT_GE(low.x, panelLow.x);
      EXPECT_LE(high.x, panelHigh.x);
      EXPECT_GE(low.y, panelLow.y);
      EXPECT_LE(high.y, panelHigh.y);
      EXPECT_NEAR(high.x - low.x, rect->sizeDelta().x * (panelHigh.x - panelLow.x) / popup->_popupContainer->sizeDelta().x, 0.5f)
          << "drawn at its own size";
      rowHeights.insert(static_cast<int32_t>(std::lround(low.y)));
    }
    EXPECT_EQ(static_cast<int32_t>(rowHeights.size()), c.rows);
    ui().Hide<PunchKingStageInfoPopupUI>();
    RunFrames(30);
  }
}

TEST_F(PunchKingStageInfoPopupTest, WavesOfTheBossAloneShowNoOrdinaryEnemy) {
  const int32_t boss = dungeon->GetTodayBossID();
  Waves({boss}, {boss, boss});
  PunchKingStageInfoPopupUI* popup = Open();
  ASSERT_NE(popup, nullptr);
  ASSERT_TRUE(RunUntil([&] { return !popup->RewardItems().empty(); }, 120));
  RunFrames(10);
  EXPECT_TRUE(popup->NormalEnemyIDs().empty());
  EXPECT_EQ(popup->_normalEnemiesContainer->childCount(), 0);
}

TEST_F(PunchKingStageInfoPopupTest, ClosingWhileLoadingLeavesNothingBehind) {
  Waves({11001}, {11002});
  engine::Ref<PunchKingStageInfoPopupUI> popup(Open());
  ASSERT_TRUE(popup);
  popup->_closeButton->Click();
  RunFrames(30);
  EXPECT_FALSE(popup);
  EXPECT_EQ(ui().IsOpened<PunchKingStageInfoPopupUI>(), nullptr);
}

}  // namespace
}  // namespace hud_test
