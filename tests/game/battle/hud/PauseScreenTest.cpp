// The pause screen over the battle HUD: pause and resume with and without the start boost and
// without a HUD, the tabs, the exit question and its two answers, the analytics event, the stage
// information page of a stage's waves and of the punch-king and race-tower sources, the progress
// page's rewards by level and mode and its damage table, and a page load outlived by its screen.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "game/battle/enemies/widgets/EnemyDisplayComponent.h"
#include "game/battle/hud/GameBattleSettingsUI.h"
#include "game/battle/hud/HudFixture.h"
#include "game/battle/hud/PauseUI.h"
#include "engine/assets/AssetDatabase.h"
#include "game/data/BalanceDataManager.h"
#include "game/data/DataAssetLoaders.h"
#include "game/scenes/GameSpeedConstants.h"
#include "game/services/analytics/AnalyticsServices.h"
#include "game/ui/core/ConfirmPopupUI.h"
#include "game/ui/core/UITemplates.h"
#include "game/ui/widgets/items/ItemDisplayComponent.h"
#include "game/ui/widgets/units/UnitStatsDisplayComponent.h"

namespace hud_test {
namespace {

using game::PauseUI;

// No synced tables: the shipped ones.
class ShippedTables : public game::BalanceDataManager {
 public:
  std::optional<std::string> LoadBalanceData(std::string_view) override { return std::nullopt; }
};

// Fixture that counts the pause and resume messages and points the stage manager at the shipped
// tables. The manager gets the address of the tables member, which lives until the fixture is
// destroyed, after TearDown has run.
class PauseScreenTest : public HudTest {
 protected:
  void SetUp() override {
    HudTest::SetUp();
    game::RegisterTableAssetLoaders();
    Manager<game::StageManager>().SetTableSources(&tables, &engine::AssetDatabase::Default());
    // The recorder is reached statically rather than through the fixture, so it is emptied before
    // and after each test. An event left by an earlier test would otherwise be counted by
    // StageEvents.
    game::AnalyticsServices::Recorder().Clear();
    // Both handlers capture this and are registered under this as their owner, which is what lets
    // TearDown remove them with one call.
    Broker().Subscribe<game::GamePauseMessage>(this, [this](const game::GamePauseMessage&) { ++pauses; });
    Broker().Subscribe<game::GameResumeMessage>(this, [this](const game::GameResumeMessage&) { ++resumes; });
  }
  // Undoes SetUp in reverse: the subscriptions go first, while the base fixture and its broker
  // still stand, and the base teardown comes last.
  void TearDown() override {
    Broker().UnsubscribeAll(this);
    game::AnalyticsServices::Recorder().Clear();
    HudTest::TearDown();
  }
  // Shows the screen, lets one frame pass and then looks it up among the opened UIs. The result is
  // null when the screen did not open, since dynamic_cast passes null through, so the callers
  // assert on it before using it.
  PauseUI* OpenPause() {
    PauseUI::ShowPauseUI();
    RunFrames(1);
    return dynamic_cast<PauseUI*>(ui().IsOpened<PauseUI>());
  }
  ShippedTables tables;
  // Counts the "stage" category alone, so attribution events of other categories do not disturb
  // the expected numbers.
  static size_t StageEvents() {
    const auto& events = game::AnalyticsServices::Recorder().attributionEvents;
    return static_cast<size_t>(std::count_if(events.begin(), events.end(), [](const auto& e) { return e.category == "stage"; }));
  }
  int32_t pauses = 0, resumes = 0;
};

TEST_F(PauseScreenTest, ResumeGivesTheBoostBackBeforeItsEndAndTheHudSpeedAfterIt) {
  struct Case {
    int32_t framesBeforePause;  // of game time at the boost's speed 4
    // The time scale right after resuming: 30 frames end inside the boost, so its speed returns;
    // 200 frames outlast it, so the HUD's normal 1.0 applies.
    float expected;
  };
  for (const Case c : {Case{30, game::GameUI::INITIAL_BOOST_SPEED}, Case{200, 1.0f}}) {
    game::GameUI* hud = OpenHud();
    ASSERT_NE(hud, nullptr);
    StartStage(Stage(2001));
    Step(c.framesBeforePause);
    PauseUI* pause = OpenPause();
    ASSERT_NE(pause, nullptr);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.0f);
    EXPECT_EQ(pause->CurrentTab(), 0);
    // Runs more frames while paused to show that nothing in the running battle or HUD raises the
    // time scale again behind the open screen.
    Step(30);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.0f) << "the battle stands still";
    pause->_resumeGameButton.Get()->Click();
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), c.expected) << c.framesBeforePause;
    // The click restores the time scale at once, which is checked without a frame in between, but
    // the screen itself needs frames to go away.
    Step(2);
    EXPECT_EQ(ui().IsOpened<PauseUI>(), nullptr) << "closing destroys the screen";
    // Removing the HUD gives the next case a new one with its own start boost. After the last case
    // it also leaves no HUD, which the part below the loop depends on.
    ui().Hide<game::GameUI>();
    Step(2);
  }
  // One pause and one resume for each of the two cases. The check stands before the third opening
  // below, which would change the counts.
  EXPECT_EQ(pauses, 2);
  EXPECT_EQ(resumes, 2);

  // Without a HUD the saved speed index decides.
  engine::Prefs::Default().SetInt(game::GameSpeedConstants::SPEED_INDEX_KEY, 2);
  PauseUI* pause = OpenPause();
  ASSERT_NE(pause, nullptr);
  EXPECT_FALSE(pause->WasBoostActive());
  // The close button resumes the battle just as the resume button does. The expected speed is read
  // from the speed table by the stored index 2, so the test holds if the table's values change.
  pause->_closeButton.Get()->Click();
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), game::GameSpeedConstants::GetSpeedValue(2));
}

TEST_F(PauseScreenTest, TabsShowOnePageAndDimTheOtherLabel) {
  PauseUI* pause = OpenPause();
  ASSERT_NE(pause, nullptr);
  // The screen opens on tab 0, the progress page, before any tab is pressed.
  EXPECT_TRUE(pause->_progressContent.Get()->activeSelf());
  EXPECT_FALSE(pause->_stageInfoContent.Get()->activeSelf());
  pause->_stageInfoTab.Get()->Click();
  EXPECT_EQ(pause->CurrentTab(), 1);
  EXPECT_FALSE(pause->_progressContent.Get()->activeSelf());
  EXPECT_TRUE(pause->_stageInfoTabIndicator.Get()->activeSelf());
  // Pressing one tab has to change both labels: the page that was left gets the dimmed colour and
  // the chosen one full white.
  EXPECT_TRUE(SameColor(pause->_progressTabText.Get()->color(), pause->_tabDimmedColor));
  EXPECT_TRUE(SameColor(pause->_stageTabText.Get()->color(), engine::Color::White()));
}

// Walks through the question twice on the same screen: first staying, then leaving. The popup's
// buttons are used against their names here: confirm continues the battle and cancel exits it.
TEST_F(PauseScreenTest, TheExitQuestionKeepsTheBattlePausedOrLeavesIt) {
  Manager<game::SceneManager>().SelectedStageID = 2001;
  PauseUI* pause = OpenPause();
  ASSERT_NE(pause, nullptr);
  pause->_exitGameButton.Get()->Click();
  RunFrames(1);
  auto* popup = dynamic_cast<game::ConfirmPopupUI*>(ui().IsOpened<game::ConfirmPopupUI>());
  ASSERT_NE(popup, nullptr);
  popup->_confirmButton.Get()->Click();  // "battle_continue"
  RunFrames(2);
  EXPECT_NE(ui().IsOpened<PauseUI>(), nullptr);
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.0f);
  // Asking the question and choosing to stay must not be reported as an exit.
  EXPECT_EQ(StageEvents(), 0u);

  // The pause pointer is still valid, because the first answer left the screen open, as checked
  // above.
  pause->_exitGameButton.Get()->Click();
  RunFrames(1);
  popup = dynamic_cast<game::ConfirmPopupUI*>(ui().IsOpened<game::ConfirmPopupUI>());
  ASSERT_NE(popup, nullptr);
  popup->_cancelButton.Get()->Click();  // "battle_exit": no clear rule met
  RunFrames(2);
  EXPECT_EQ(ui().IsOpened<PauseUI>(), nullptr);
  // Leaving has to lift the pause as well; a time scale still at 0 would freeze whatever runs
  // next.
  EXPECT_GT(engine::Time::timeScale(), 0.0f);
  // The forced game over ends in the scene manager's defeat, which reports the exit: one event.
  game::GameOverEventData voluntary;
  voluntary.IsVoluntaryExit = true;
  Manager<game::SceneManager>().HandleGameOver(voluntary);
  RunFrames(2);
  // The count covers both the exit through the popup and the game over handled after it, so
  // exactly one event also shows that the two steps do not each report the same exit.
  ASSERT_EQ(StageEvents(), 1u);
  for (const auto& event : game::AnalyticsServices::Recorder().attributionEvents) {
    if (event.category == "stage") {
      EXPECT_EQ(event.customAttributes.value("exit_type", std::string()), "voluntary_exit");
    }
  }

  // A stage id of 0 sends no event; the exit still happens.
  game::AnalyticsServices::Recorder().Clear();
  // The recorder was just emptied, so a count of 0 below can only speak for this second exit.
  Manager<game::SceneManager>().SelectedStageID = 0;
  pause = OpenPause();
  ASSERT_NE(pause, nullptr);
  // Calls the exit directly instead of going through the popup, whose path is covered above.
  pause->ProcessExitGame();
  RunFrames(2);
  EXPECT_EQ(ui().IsOpened<PauseUI>(), nullptr);
  EXPECT_EQ(StageEvents(), 0u);
}

TEST_F(PauseScreenTest, TheStageInformationPageListsUpToThreeNormalEnemiesInOrder) {
  auto stage = Stage(2001);
  // The -1 stands among real wave ids and has no wave behind it; the load must step over it and
  // still finish.
  stage->waveIDs = {200101, -1, 200102, 200103, 200104, 200105};
  // Enemy 11002 is declared elite, so it belongs in the elite list and must be left out of the
  // normal one even where the waves contain it.
  stage->eliteEnemyIDs = {11002};
  // The stage is set before the screen opens, so that the load started by the opening finds these
  // waves.
  Manager<game::StageManager>().SyncCurrentStageData(stage);
  PauseUI* pause = OpenPause();
  ASSERT_NE(pause, nullptr);
  // The waves load over several frames, so the test polls the loaded flag with an upper limit
  // instead of reading the lists at once.
  ASSERT_TRUE(RunUntil([&] { return pause->IsStageInfoLoaded(); }, 120));
  EXPECT_EQ(pause->EliteBossEnemyIDs(), (std::vector<int32_t>{11002}));
  const std::vector<int32_t>& normals = pause->NormalEnemyIDs();
  // The waves come from the shipped tables, so the rules are checked rather than a full list: at
  // most three ids, the first one met in front, and no elite among them.
  EXPECT_LE(normals.size(), 3u);
  ASSERT_FALSE(normals.empty());
  EXPECT_EQ(normals.front(), 11001) << "first met";
  EXPECT_EQ(std::count(normals.begin(), normals.end(), 11002), 0) << "the elite is not a normal enemy";
  // One elite selects the single layout. The race tower floor with two elites, further down,
  // selects the multi layout.
  EXPECT_TRUE(pause->_singleEnemyLayout.Get()->activeSelf());
  pause->_stageInfoTab.Get()->Click();
  RunFrames(2);
  ASSERT_EQ(pause->NormalEnemyDisplays().size(), normals.size());
  game::EnemyDisplayComponent* first = pause->NormalEnemyDisplays().front().Get();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->_enemyNameText.Get()->text(), "Void Crawler");
  EXPECT_FALSE(first->_partitionLine.Get()->activeSelf());
}

TEST_F(PauseScreenTest, ALoadOutlivedByItsScreenTouchesNothing) {
  auto stage = Stage(2001);
  stage->waveIDs = {200101, 200102, 200103};
  Manager<game::StageManager>().SyncCurrentStageData(stage);
  PauseUI::ShowPauseUI();
  // No frame runs between showing and hiding, so the load is still pending when its screen goes.
  PauseUI::HidePauseUI();  // gone before its waves have loaded
  // Gives the abandoned load time to finish. If it still built its page, enemy displays would turn
  // up in the search below.
  RunFrames(30);
  EXPECT_EQ(engine::Object::FindObjectsOfType<game::EnemyDisplayComponent>(true).size(), 0u);
  EXPECT_EQ(ui().IsOpened<PauseUI>(), nullptr);
}

TEST_F(PauseScreenTest, SettingsPanelShowsTheStoredValuesWithoutStoringThem) {
  engine::Prefs& prefs = engine::Prefs::Default();
  prefs.DeleteKey(game::GameBattleSettingsUI::BGM_VOLUME_KEY);
  prefs.DeleteKey(game::GameBattleSettingsUI::SFX_VOLUME_KEY);
  prefs.DeleteKey(game::GameBattleSettingsUI::EFFECT_QUALITY_KEY);
  // The toggle is stored as 1 for on and 2 for off, so this starts it at OFF; the click below has
  // to write 1.
  prefs.SetInt(game::GameBattleSettingsUI::DAMAGE_TEXT_ENABLED_KEY, 2);
  auto* settings = ui().Show<game::GameBattleSettingsUI>();
  RunFrames(1);
  ASSERT_NE(settings, nullptr);
  EXPECT_FLOAT_EQ(settings->_bgmVolumeSlider.Get()->value(), 1.0f) << "a volume never stored shows full";
  EXPECT_FLOAT_EQ(settings->_sfxVolumeSlider.Get()->value(), 1.0f);
  EXPECT_FALSE(prefs.HasKey(game::GameBattleSettingsUI::BGM_VOLUME_KEY)) << "showing stores nothing";
  EXPECT_FALSE(prefs.HasKey(game::GameBattleSettingsUI::SFX_VOLUME_KEY));
  // With no stored quality the panel falls back to High.
  EXPECT_EQ(settings->EffectQuality(), game::EEffectQuality::High);
  EXPECT_EQ(settings->_damageTextToggleButtonText.Get()->text(), "OFF");
  settings->_damageTextToggleButton.Get()->Click();
  EXPECT_EQ(settings->_damageTextToggleButtonText.Get()->text(), "ON");
  // The default of -1 is neither stored state, so a click that wrote nothing would fail here
  // instead of passing by chance.
  EXPECT_EQ(prefs.GetInt(game::GameBattleSettingsUI::DAMAGE_TEXT_ENABLED_KEY, -1), 1);
  settings->_effectLowButton.Get()->Click();
  EXPECT_EQ(prefs.GetInt(game::GameBattleSettingsUI::EFFECT_QUALITY_KEY, -1), 0);
  // The default preferences are a shared store, so the values written here are removed instead of
  // being left for a later test.
  for (const char* key : {game::GameBattleSettingsUI::BGM_VOLUME_KEY, game::GameBattleSettingsUI::EFFECT_QUALITY_KEY,
                          game::GameBattleSettingsUI::DAMAGE_TEXT_ENABLED_KEY})
    prefs.DeleteKey(key);
}

// The chosen quality's button wears the lit face the shipped layout gives the panel, the two
// others the unlit one, and a press moves the lit face.
TEST_F(PauseScreenTest, SettingsPanelLightsTheChosenQualityButton) {
  auto lit = std::make_shared<engine::Sprite>(9301, 8, 8);
  auto unlit = std::make_shared<engine::Sprite>(9302, 8, 8);
  // Both sprites are registered under the panel's button paths before the panel is shown, so that
  // it picks them up. Their addresses then tell the two faces apart.
  engine::AssetDatabase::Default().Add("Sprites/UI/Battle/Settings/button_on", lit);
  engine::AssetDatabase::Default().Add("Sprites/UI/Battle/Settings/button_off", unlit);
  engine::Prefs& prefs = engine::Prefs::Default();
  prefs.SetInt(game::GameBattleSettingsUI::EFFECT_QUALITY_KEY, 1);
  auto* settings = ui().Show<game::GameBattleSettingsUI>();
  RunFrames(1);
  ASSERT_NE(settings, nullptr);
  // Reads the sprites now on the low, medium and high buttons, in that order. It reads them anew
  // on each call, so the same lambda serves before and after the click.
  auto frames = [&] {
    std::vector<const engine::Sprite*> out;
    for (auto* button : {settings->_effectLowButton.Get(), settings->_effectMediumButton.Get(),
                         settings->_effectHighButton.Get()})
      out.push_back(button->GetComponent<engine::Image>()->sprite().get());
    return out;
  };
  // Stored quality 1 is medium, so the lit face is in the middle.
  EXPECT_EQ(frames(), (std::vector<const engine::Sprite*>{unlit.get(), lit.get(), unlit.get()}));
  settings->_effectHighButton.Get()->Click();
  EXPECT_EQ(frames(), (std::vector<const engine::Sprite*>{unlit.get(), unlit.get(), lit.get()}));
  prefs.DeleteKey(game::GameBattleSettingsUI::EFFECT_QUALITY_KEY);
  engine::AssetDatabase::Default().ClearCache();
}

using Rewards = std::vector<std::pair<game::ECurrencyType, int32_t>>;

// Collects currency and amount from the item widgets, not from the data behind them, and skips
// references that are empty. The display order is kept, so comparisons with it check the order
// too.
Rewards ShownRewards(const PauseUI& pause) {
  Rewards shown;
  for (const auto& item : pause.RewardItems())
    if (const game::ItemDisplayComponent* display = item.Get()) shown.emplace_back(display->GetCurrencyType(), display->GetAmount());
  return shown;
}

TEST_F(PauseScreenTest, ProgressRewardsFollowTheLevel) {
  using game::ECurrencyType;
  // Stage 2001's extra rewards up to level 3: Gold 25 + 25, MarineKit 1 + 1.
  struct Case {
    int32_t level;
    Rewards expected;
  };
  // Level 0 shows nothing, even though the stage has base gains. Level 1 shows just those, EXP 10
  // and RandomKit 2. Level 3 adds the extras: Gold 25 + 25 = 50 and MarineKit 1 + 1 = 2.
  const Case cases[] = {
      {0, {}},
      {1, {{ECurrencyType::EXP, 10}, {ECurrencyType::RandomKit, 2}}},
      {3, {{ECurrencyType::MarineKit, 2}, {ECurrencyType::EXP, 10}, {ECurrencyType::Gold, 50}, {ECurrencyType::RandomKit, 2}}},
  };
  for (const Case& c : cases) {
    auto stage = Stage(2001);
    stage->minExpGain = 10;
    stage->minKitGain = 2;  // no base gold: the extras alone show it
    // Stage and level are both set before the screen opens, because the rewards are worked out by
    // the load that the opening starts.
    Manager<game::StageManager>().SyncCurrentStageData(stage);
    Manager<game::LevelManager>().CurrentLevel = c.level;
    PauseUI* pause = OpenPause();
    ASSERT_NE(pause, nullptr);
    ASSERT_TRUE(RunUntil([&] { return pause->IsProgressLoaded(); }, 120)) << c.level;
    EXPECT_EQ(ShownRewards(*pause), c.expected) << "level " << c.level;
    pause->_closeButton.Get()->Click();
    RunFrames(2);
    // Leftover items of one case would otherwise still exist when the next level's screen opens.
    EXPECT_EQ(engine::Object::FindObjectsOfType<game::ItemDisplayComponent>(true).size(), 0u) << "closing cleans up";
  }
}

TEST_F(PauseScreenTest, ModeRewardsComeFromTheirMode) {
  using game::ECurrencyType;
  auto& scenes = Manager<game::SceneManager>();
  // Punch king: every tier whose range holds the session's damage, summed by currency.
  auto& punchKing = Manager<game::PunchKingDungeonManager>();
  // Each row holds a tier, the lowest and highest damage, a currency and an amount; a highest
  // damage of -1 means no upper limit. Damage 600 lies in 0 to 999 and in 500 and up, giving Gold
  // 100 + 50 = 150. It misses the tier from 1000, so no Gem appears.
  punchKing.SetRewardRows({{1, 0, 999, ECurrencyType::Gold, 100}, {2, 500, -1, ECurrencyType::Gold, 50},
                           {3, 1000, -1, ECurrencyType::Gem, 5}});
  punchKing.StartGame(0);
  punchKing.AddDamage(600);
  scenes.CurrentGameMode = game::GameModeType::PunchKing;
  PauseUI* pause = OpenPause();
  ASSERT_NE(pause, nullptr);
  ASSERT_TRUE(RunUntil([&] { return pause->IsProgressLoaded(); }, 60));
  EXPECT_EQ(ShownRewards(*pause), (Rewards{{ECurrencyType::Gold, 150}}));
  pause->_closeButton.Get()->Click();
  RunFrames(2);

  // Race tower: the floor's two rewards, each only when above 0.
  auto& raceTower = Manager<game::RaceTowerManager>();
  auto row = std::make_shared<game::RaceTowerRewardDataData>();
  row->stageID = 7001;
  row->rewardType1 = ECurrencyType::Gem;
  row->rewardAmount1 = 30;
  row->rewardType2 = ECurrencyType::Gold;
  // The second reward has a currency but an amount of 0, so it must not show up as an empty Gold
  // entry.
  row->rewardAmount2 = 0;
  raceTower.SetRewardRows({*row});
  // The selected stage picks the reward row, so it has to match the row's stageID.
  scenes.SelectedStageID = 7001;
  scenes.CurrentGameMode = game::GameModeType::RaceTower;
  pause = OpenPause();
  ASSERT_NE(pause, nullptr);
  ASSERT_TRUE(RunUntil([&] { return pause->IsProgressLoaded(); }, 60));
  EXPECT_EQ(ShownRewards(*pause), (Rewards{{ECurrencyType::Gem, 30}}));
  pause->_closeButton.Get()->Click();
  RunFrames(2);

  // Guild raid: the fixed raid rewards.
  scenes.CurrentGameMode = game::GameModeType::GuildRaid;
  pause = OpenPause();
  ASSERT_NE(pause, nullptr);
  ASSERT_TRUE(RunUntil([&] { return pause->IsProgressLoaded(); }, 60));
  // No reward rows are set up for this mode, and the stage id left from the race tower plays no
  // part in the result.
  EXPECT_EQ(ShownRewards(*pause), (Rewards{{ECurrencyType::ClanCurrency, 500}, {ECurrencyType::Gold, 500}}));
  // The absent statistics manager is logged as an error but does not stop the load: the loaded
  // flag was reached and the rewards are on show.
  EXPECT_TRUE(HasLog(engine::LogLevel::Error, "GameStatisticsManager를 찾을 수 없습니다")) << "the damage table half stays empty";
  EXPECT_TRUE(pause->UnitStatsDisplays().empty());
}

// Feeds hand-made statistics straight to the table builder, so no screen or running battle is
// needed.
TEST_F(PauseScreenTest, TheDamageTableSortsByRateWithRentedMinionsLast) {
  using game::EUnitType;
  auto unit = [](EUnitType type, float damage) {
    auto stats = std::make_shared<game::UnitDamageStats>(type);
    stats->AddDamage(damage);
    return stats;
  };
  auto minion = [](int32_t id, float damage) {
    auto stats = std::make_shared<game::MinionDamageStats>(id);
    // A spawn at time 0 lets the minion's rate cover the whole battle, comparable with that of the
    // heroes.
    stats->SetSpawnTime(0.0f);
    stats->AddDamage(damage);
    return stats;
  };
  // With a battle time of 0.1 s, Vordan's 300 damage gives a rate of 3000 and Marine's 100 gives
  // 1000. Minion 7 with 200 damage falls between them, which shows that heroes and own minions are
  // sorted as one group.
  const PauseUI::UnitStatsMap units{{EUnitType::Marine, unit(EUnitType::Marine, 100.0f)},
                                    {EUnitType::Vordan, unit(EUnitType::Vordan, 300.0f)}};
  const PauseUI::MinionStatsMap minions{{7, minion(7, 200.0f)}};
  // Rented minion 9 has the most damage of the five, yet it may lead just the rented group, ahead
  // of minion 8 with 50.
  const PauseUI::MinionStatsMap rentals{{8, minion(8, 50.0f)}, {9, minion(9, 900.0f)}};
  const float battleTime = PauseUI::BattleTimeOf(0.02f);
  EXPECT_FLOAT_EQ(battleTime, 0.1f) << "a battle paused in its first 0.1 s counts 0.1 s";

  const auto table = PauseUI::BuildDamageTable(units, minions, rentals, battleTime, false);
  ASSERT_EQ(table.size(), 5u);
  EXPECT_EQ(table[0].unitType, EUnitType::Vordan);
  EXPECT_FLOAT_EQ(table[0].dps, 3000.0f);
  EXPECT_EQ(table[1].minionId, 7);
  EXPECT_EQ(table[2].unitType, EUnitType::Marine);
  EXPECT_TRUE(table[3].isRental);
  EXPECT_EQ(table[3].minionId, 9) << "rented minions follow, even with the highest rate";
  EXPECT_EQ(table[4].minionId, 8);

  // The last argument switches to Ark mode, which drops own and rented minions alike and leaves
  // the two heroes.
  const auto ark = PauseUI::BuildDamageTable(units, minions, rentals, battleTime, true);
  ASSERT_EQ(ark.size(), 2u) << "heroes only in Ark mode";
  EXPECT_FALSE(ark[0].isMinion || ark[1].isMinion);
  EXPECT_EQ(ark[0].unitType, EUnitType::Vordan) << "the heroes by rate, highest first, in Ark mode too";
  EXPECT_EQ(ark[1].unitType, EUnitType::Marine);
}

TEST_F(PauseScreenTest, PunchKingAndRaceTowerListTheirOwnEnemies) {
  auto& scenes = Manager<game::SceneManager>();
  // Punch king: the boss and up to three other ids of today's stage.
  // Today's stage without a server clock: 7001 and its training boss.
  auto& punchKing = Manager<game::PunchKingDungeonManager>();
  punchKing.StartGame(0);
  // The boss id is read from the manager after the game has started, so the test does not fix
  // which boss the day's stage has.
  const int32_t boss = punchKing.CurrentBossID();
  scenes.CurrentGameMode = game::GameModeType::PunchKing;
  PauseUI* pause = OpenPause();
  ASSERT_NE(pause, nullptr);
  ASSERT_TRUE(RunUntil([&] { return pause->IsStageInfoLoaded(); }, 120));
  EXPECT_EQ(pause->EliteBossEnemyIDs(), (std::vector<int32_t>{boss}));
  EXPECT_FALSE(pause->NormalEnemyIDs().empty());
  EXPECT_LE(pause->NormalEnemyIDs().size(), 3u);
  // The boss has its own place in the elite list and must not be repeated among the normal
  // enemies.
  EXPECT_EQ(std::count(pause->NormalEnemyIDs().begin(), pause->NormalEnemyIDs().end(), boss), 0);
  pause->_closeButton.Get()->Click();
  RunFrames(2);

  // Race tower: the floor's elites and the first three other ids of its waves, in order.
  auto& raceTower = Manager<game::RaceTowerManager>();
  game::RaceTowerStageDataData floor;
  floor.stageID = 7001;
  // Wave 99 has no row in the tables set below; it must be passed over without failing the load.
  floor.waveIDs = {1, 2, 99};
  floor.eliteEnemyIDs = {11002, 11003};
  game::RaceTowerWaveDataData first;
  first.waveID = 1;
  // The repeated 11001 counts once and 11002 is dropped as one of the floor's elites, so this wave
  // adds a single id.
  first.enemyIDs = {11001, 11002, 11001};
  game::RaceTowerWaveDataData second;
  second.waveID = 2;
  // The list already holds 11001, so 11004 and 11005 fill it to three and 11006 is cut off.
  second.enemyIDs = {11004, 11005, 11006};
  // The tables must be in place before the screen opens and starts reading the floor.
  raceTower.StageService->SetTables({floor}, {first, second});
  scenes.SelectedStageID = 7001;
  scenes.CurrentGameMode = game::GameModeType::RaceTower;
  pause = OpenPause();
  ASSERT_NE(pause, nullptr);
  ASSERT_TRUE(RunUntil([&] { return pause->IsStageInfoLoaded(); }, 60));
  EXPECT_EQ(pause->EliteBossEnemyIDs(), (std::vector<int32_t>{11002, 11003}));
  EXPECT_EQ(pause->NormalEnemyIDs(), (std::vector<int32_t>{11001, 11004, 11005}));
  EXPECT_TRUE(pause->_multiEnemyLayout.Get()->activeSelf());
  pause->_closeButton.Get()->Click();
  RunFrames(2);

  // The mode is still race tower, but the tables hold no floor 7002.
  scenes.SelectedStageID = 7002;
  pause = OpenPause();
  ASSERT_NE(pause, nullptr);
  // Runs a fixed number of frames, since the loaded flag is expected to stay false and waiting for
  // it would just use up the limit.
  RunFrames(3);
  EXPECT_TRUE(HasLog(engine::LogLevel::Error, "[PauseUI] 종족던전 스테이지 데이터를 찾을 수 없습니다. stageID: 7002"));
  EXPECT_FALSE(pause->IsStageInfoLoaded());
}

}  // namespace
}  // namespace hud_test
