// Entering and leaving a battle through SceneManager: the failure streaks of defeats and clears,
// the stage analytics events, the loading screen around a battle load and the result screen with
// its fallback to the lobby.

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/scenes/ScenesFixture.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/audio/AudioClip.h"
#include "engine/platform/VendorServices.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "game/battle/stage/CameraResolutionManager.h"
#include "game/battle/cards/CardManager.h"
#include "game/battle/hud/GameResultUI.h"
#include "game/battle/stage/GameStatisticsManager.h"
#include "game/battle/hud/GameUI.h"
#include "game/battle/cards/LevelManager.h"
#include "game/battle/stage/StageManager.h"
#include "game/battle/stage/StageUnlockManager.h"
#include "game/battle/physics/PhysicsLayerMapping.h"
#include "game/core/messages/AppMessages.h"
#include "game/core/messages/BattleMessages.h"
#include "game/modes/race_tower/RaceTowerManager.h"
#include "game/save/PlayerDataManager.h"
#include "game/services/analytics/AnalyticsServices.h"
#include "game/services/audio/AudioManager.h"
#include "game/services/audio/AudioUtils.h"
#include "game/progress/tutorial/TutorialBlockerUI.h"
#include "game/ui/core/LoadingUI.h"
#include "game/ui/lobby/LobbyUIManager.h"
#include "pellum/services/Installer.h"
#include "game/core/managers/IManagerRegistry.h"

namespace {

using game::GameModeType;
using Streaks = game::SceneManager::FailureStreaks;

// Drives SceneManager's battle handlers directly, without playing a battle. The helpers set the
// stage, wave and exit kind, then call the handler, and the recorder holds the analytics and
// attribution events that come out. Loading a battle scene clears the managers registered in
// SetUp, so a test that loads one and then needs them calls RegisterBattleManagers again.
class BattleFlowTest : public test_scenes::ScenesTest {
 protected:
  void SetUp() override {
    // The recorder is shared by all tests, so it is cleared before the set-up and again after it.
    // The second clear drops whatever the set-up itself sent; tests that compare the full event
    // list rely on starting empty.
    recorder().Clear();
    ScenesTest::SetUp();
    RegisterBattleManagers();
    ASSERT_NE(Find<game::StageManager>(), nullptr);
    ASSERT_NE(Find<game::PlayerDataManager>(), nullptr);
    ASSERT_NE(Find<game::GameStatisticsManager>(), nullptr);
    recorder().Clear();
  }
  // The battle statistics of a started stage, with damage of the given hero.
  void DamageBy(game::EUnitType unit) {
    // The steps depend on their order: the manager is initialised, the stage is started by
    // message, and then damage is recorded. Note that a failed ASSERT in here leaves this helper,
    // not the calling test.
    auto* statistics = Find<game::GameStatisticsManager>();
    engine::Task<> start = statistics->InitializeAsync();
    ASSERT_TRUE(RunUntil([&] { return start.IsCompleted(); }, 10));
    game::StageStartedMessage started;
    started.StageData = std::make_shared<game::StageDataSO>();
    started.StageData->stageID = 2001;
    pellum::MainInstaller::Resolve<pellum::IMessageBrokerService>()->PublishSafe(started);
    statistics->RecordUnitDamage(unit, 10.0f);
    // The callers' expectations about selection counts rest on this damage, so it is checked here
    // that the manager took it in.
    ASSERT_FALSE(statistics->UnitDamageStatsMap().empty());
    recorder().Clear();
  }
  void TearDown() override {
    // The base goes first, so that events sent while the scenes are torn down are cleared as well.
    ScenesTest::TearDown();
    recorder().Clear();
  }
  // The battle's managers (a battle scene's load clears them; the test rows make none).
  void RegisterBattleManagers() {
    // Every manager is looked up before it is registered. A second call therefore fills the gaps
    // and leaves registered managers, with the state a test gave them, alone.
    auto* registry = pellum::MainInstaller::Resolve<game::IManagerRegistry>();
    // Carries the two managers that are components, StageManager and RaceTowerManager. The others
    // are plain shared objects and need no GameObject.
    engine::GameObject* holder = engine::GameObject::Create("BattleManagers");
    if (!Find<game::StageManager>()) registry->Register(holder->AddComponent<game::StageManager>());
    if (!Find<game::StageUnlockManager>()) registry->Register(std::make_shared<game::StageUnlockManager>());
    if (!Find<game::LevelManager>()) registry->Register(std::make_shared<game::LevelManager>());
    if (!Find<game::GameStatisticsManager>()) registry->Register(std::make_shared<game::GameStatisticsManager>());
    if (!Find<game::PlayerDataManager>()) registry->Register(std::make_shared<game::PlayerDataManager>());
    if (!Find<game::CardManager>()) registry->Register(std::make_shared<game::CardManager>());
    if (!Find<game::RaceTowerManager>()) registry->Register(holder->AddComponent<game::RaceTowerManager>());
    if (!Find<game::LobbyUIManager>()) registry->Register(std::make_shared<game::LobbyUIManager>());
  }

  static engine::RecordingAnalyticsService& recorder() { return game::AnalyticsServices::Recorder(); }
  template <class T>
  T* Find() {
    // Gives null when no such manager is registered, which is what RegisterBattleManagers tests
    // for.
    return game::FindRootManager<T>();
  }

  // The account is at level 1 (a voluntary exit at level 9 or lower is no counted defeat).
  void GameOver(int32_t stage, bool voluntary, int32_t waveIndex) {
    // The handler takes its facts from three places: the stage from SceneManager, the wave from
    // StageManager and the exit kind from the event. All must be set before the call. The wave
    // index counts from 0, so 11 means wave 12.
    scenes().SelectedStageID = stage;
    Find<game::StageManager>()->CurrentWaveIndex = waveIndex;
    game::GameOverEventData data;
    data.IsVoluntaryExit = voluntary;
    scenes().HandleGameOver(data);
  }
  void Clear(int32_t stage) {
    // The cleared stage travels in the message, so unlike GameOver this does not touch
    // SelectedStageID.
    game::StageCompletedMessage message;
    message.StageData = std::make_shared<game::StageDataSO>();
    message.StageData->stageID = stage;
    scenes().HandleStageCompleted(message);
  }
  // The "stage" and "stage_first_*" events sent, with the action parameter.
  std::vector<std::string> StageEvents() {
    std::vector<std::string> names;
    // Gives `name:action`, for example `stage:failIsFirst`, in the order sent. An event without an
    // action shows as `name:-`.
    for (const auto& e : recorder().analyticsEvents) names.push_back(e.name + ":" + Param(e, "action").value_or("-"));
    return names;
  }
  static std::optional<std::string> Param(const engine::RecordedAnalyticsEvent& e, const std::string& key) {
    for (const auto& [k, v] : e.parameters)
      if (k == key) return v;
    // A missing parameter is kept apart from one sent as "0", a difference the selection count
    // tests depend on.
    return std::nullopt;
  }
  // Needs at least one recorded event, as does LastAttribution.
  const engine::RecordedAnalyticsEvent& LastAnalytics() { return recorder().analyticsEvents.back(); }
  const engine::RecordedAttributionEvent& LastAttribution() { return recorder().attributionEvents.back(); }

};

// The steps build on each other: each expected value includes what the rows above left behind, so
// rows cannot be reordered or removed alone. The first number shows which defeats count, running
// 0, 1, 1, 2, 3, 3, 4: the two voluntary exits and the lucky stage leave it as it was.
TEST_F(BattleFlowTest, DefeatsMoveTheFailureStreaks) {
  struct Step {
    const char* what;
    int32_t stage;
    bool voluntary;
    int32_t waveIndex;
    Streaks after;
  };
  // {consecutive, clearPkg, equipmentPkg, lastNormal, normalCount, clearGuide}
  const Step steps[] = {
      {"a young account's late voluntary exit: only the stage's own count", 2010, true, 11, {0, false, false, 2010, 1, false}},
      {"a defeat at wave 12 of the same stage", 2010, false, 11, {1, true, false, 2010, 2, true}},
      {"an early voluntary exit adds nothing and clears the guide", 2010, true, 2, {1, true, false, 2010, 2, false}},
      {"another defeat of that stage", 2010, false, 11, {2, true, false, 2010, 3, true}},
      {"another normal stage restarts the count", 2011, false, 11, {3, true, false, 2011, 1, false}},
      {"a lucky stage marks the equipment package only", 5002, false, 11, {3, true, true, 2011, 1, false}},
      {"an elite stage counts, the normal streak stays", 3005, false, 11, {4, true, false, 2011, 1, false}},
  };
  for (const Step& s : steps) {
    GameOver(s.stage, s.voluntary, s.waveIndex);
    EXPECT_EQ(scenes().Streaks(), s.after) << s.what;
  }
  auto& last = recorder().analyticsEvents;
  ASSERT_FALSE(last.empty());
  // Stage 3005 was lost once, in the last step, so its event carries the first-result action
  // rather than a plain `fail`.
  EXPECT_EQ(Param(last.back(), "action"), "failIsFirst");
  EXPECT_EQ(Param(last.back(), "stage_id"), "3005");
}

TEST_F(BattleFlowTest, ClearsResetTheStreaks) {
  GameOver(2010, false, 11);
  GameOver(2010, false, 11);
  // Makes sure there is something to reset; without it the check after the clear could pass on
  // streaks that had never moved.
  ASSERT_TRUE(scenes().Streaks().eligibleClearGuidePopup);
  Clear(2010);
  EXPECT_EQ(scenes().Streaks(), (Streaks{0, false, false, 0, 0, false}));

  // A lucky and a normal defeat set up the second half. The elite clear then resets the
  // consecutive count and both package marks, but stage 2010 keeps its single defeat. Clearing the
  // normal stage above reset that pair too.
  GameOver(5002, false, 11);
  GameOver(2010, false, 11);
  Clear(3001);
  EXPECT_EQ(scenes().Streaks(), (Streaks{0, false, false, 2010, 1, false})) << "an elite clear leaves the normal streak";
}

TEST_F(BattleFlowTest, TheProfileCountsCountedDefeatsAndAClearResetsThem) {
  auto* profile = Find<game::PlayerDataManager>();
  ASSERT_NE(profile, nullptr);
  GameOver(2010, false, 11);
  GameOver(2010, true, 2);  // a young account's voluntary exit is no counted defeat
  GameOver(2010, false, 11);
  // Three game-overs but a count of 2, as the early voluntary exit in the middle is left out. The
  // profile is waited for rather than read at once, here and after the clear.
  ASSERT_TRUE(RunUntil([&] { return profile->GetStageFailureCount(2010) == 2; }));
  Clear(2010);
  ASSERT_TRUE(RunUntil([&] { return profile->GetStageFailureCount(2010) == 0; }));
}

TEST_F(BattleFlowTest, PunchKingAndGuildRaidDefeatsAreTheirModesOwn) {
  for (GameModeType mode : {GameModeType::PunchKing, GameModeType::GuildRaid}) {
    // These modes make HandleGameOver leave both the streaks and the stage events alone. The same
    // defeat in the default mode would change them, as the first step of the clear test shows.
    scenes().CurrentGameMode = mode;
    GameOver(2010, false, 11);
  }
  EXPECT_EQ(scenes().Streaks(), Streaks{});
  EXPECT_TRUE(recorder().analyticsEvents.empty());
}

TEST_F(BattleFlowTest, TheFirstResultOfAStageIsReportedOnce) {
  // The Marauder must have dealt damage for its selection count to be reported. With the damage on
  // another unit the count is sent as 0, which the next test checks.
  DamageBy(game::EUnitType::Marauder);
  Find<game::CardManager>()->_unitCardSelectionCounts[game::EUnitType::Marauder] = 3;
  Find<game::LevelManager>()->CurrentLevel = 7;

  scenes().LogStageEvent(2003, "clear", false);
  // A first result sends two events, the dedicated one with the plain action and then the general
  // one with `IsFirst` added to it.
  EXPECT_EQ(StageEvents(), (std::vector<std::string>{"stage_first_clear:clear", "stage:clearIsFirst"}));
  EXPECT_EQ(Param(LastAnalytics(), "marauder_selection_count"), "3");
  EXPECT_EQ(Param(LastAnalytics(), "last_level"), "7");
  // The attribution event carries the selection count as a number, where analytics has the text
  // "3". The -1 is what the lookup gives if the key is absent.
  EXPECT_EQ(LastAttribution().customAttributes.value("value", -1), 3);
  EXPECT_EQ(recorder().attributionEvents.front().semanticAttributes.value("action", ""), "StageFirstClear");
  EXPECT_TRUE(scenes().StagesWithFirstEvent().contains(2003));

  recorder().Clear();
  // A stage has one first result, whichever kind it is. Stage 2003 was cleared first, so its later
  // defeat is a plain `fail` with no first-fail event.
  scenes().LogStageEvent(2003, "fail", false);
  EXPECT_EQ(StageEvents(), (std::vector<std::string>{"stage:fail"}));

  recorder().Clear();
  // The same rule the other way round: after a first defeat, the clear of stage 2004 is not
  // reported as a first one.
  scenes().LogStageEvent(2004, "fail", false);
  scenes().LogStageEvent(2004, "clear", false);
  EXPECT_EQ(StageEvents(), (std::vector<std::string>{"stage_first_fail:fail", "stage:failIsFirst", "stage:clear"}));
}

TEST_F(BattleFlowTest, StageEventCases) {
  // The damage goes to a Marine on purpose, so that the Marauder has none in the cases below.
  DamageBy(game::EUnitType::Marine);

  scenes().LogStageEvent(2002, "try", false);
  // A try is not a result, so it brings no first event along.
  EXPECT_EQ(StageEvents(), (std::vector<std::string>{"stage:try"}));
  EXPECT_EQ(Param(LastAnalytics(), "last_level"), "0");
  EXPECT_FALSE(Param(LastAnalytics(), "marauder_selection_count"));

  recorder().Clear();
  scenes().LogStageEvent(2002, "clear", false);
  EXPECT_EQ(Param(LastAnalytics(), "marauder_selection_count"), "0") << "the Marauder dealt nothing";

  recorder().Clear();
  scenes().LogStageEvent(2006, "clear", false);
  // On stage 2006 the count is missing altogether, whereas stage 2002 sent it as "0" with the same
  // damage. Whether the parameter exists and what it holds are separate questions.
  EXPECT_FALSE(Param(LastAnalytics(), "marauder_selection_count"));
  EXPECT_FALSE(LastAttribution().customAttributes.contains("value"));

  recorder().Clear();
  scenes().LogStageEvent(2007, "fail", true);
  EXPECT_EQ(Param(LastAnalytics(), "exit_type"), "voluntary_exit");
  EXPECT_EQ(LastAttribution().customAttributes.value("exit_type", ""), "voluntary_exit");

  recorder().Clear();
  // Kept near the end because the mode stays set for the calls that follow in this test.
  scenes().CurrentGameMode = GameModeType::RaceTower;
  Find<game::RaceTowerManager>()->SelectedRaceType = game::EUnitRaceType::Human;
  scenes().LogStageEvent(2101, "clear", false);
  // Both events of the first clear must carry the race, not just the general one. The label joins
  // race and stage, giving `Human_2101`.
  ASSERT_EQ(recorder().attributionEvents.size(), 2u);
  for (const auto& e : recorder().attributionEvents) {
    EXPECT_EQ(e.semanticAttributes.value("label", ""), "Human_2101");
    EXPECT_EQ(e.customAttributes.value("race_type", ""), "Human");
  }
  EXPECT_EQ(Param(LastAnalytics(), "race_type"), "Human");

  recorder().Clear();
  scenes().LogStageEvent(0, "try", false);
  EXPECT_TRUE(recorder().analyticsEvents.empty()) << "no stage id, no event";
}

TEST_F(BattleFlowTest, RepeatPlayIsBelowTheHighestUnlockedStageOfItsKind) {
  auto* unlocks = Find<game::StageUnlockManager>();
  unlocks->SetAvailableStageIDs({2001, 2002, 2004, 2010, 3001, 3002, 3003});  // only table ids unlock
  // The highest unlocked stages are now 2010 among the normal ones and 3003 among the elite ones.
  // Stage 2004 lies below 2010 and is a repeat although it was not unlocked itself: the highest id
  // decides, separately for each kind.
  for (int32_t id : {2002, 2010, 3001, 3003}) unlocks->UnlockStage(id);
  EXPECT_TRUE(scenes().IsRepeatPlay(2004));
  EXPECT_FALSE(scenes().IsRepeatPlay(2010)) << "the highest itself";
  EXPECT_TRUE(scenes().IsRepeatPlay(3002));
  EXPECT_FALSE(scenes().IsRepeatPlay(3003));
  EXPECT_FALSE(scenes().IsRepeatPlay(4500)) << "dungeons never repeat";
  scenes().LogStageEvent(2004, "try", false);
  // The flag is sent as text with a capital letter, so a comparison with "true" would not match.
  EXPECT_EQ(Param(LastAnalytics(), "is_repeat_play"), "True");
}

TEST_F(BattleFlowTest, ABattleLoadKeepsTheLoadingScreenUntilTheStageStarts) {
  ASSERT_TRUE(RunUntilDone(scenes().LoadLobbySceneAsync()));
  // The handlers below capture this local by reference. They are removed by UnsubscribeAll at the
  // end, before it goes out of scope.
  std::vector<std::string> loads;
  auto* broker = pellum::MainInstaller::Resolve<pellum::IMessageBrokerService>();
  broker->Subscribe<game::SceneUnloadMessage>(this, std::function<void(const game::SceneUnloadMessage&)>(
                                                        [&](const auto& m) { loads.push_back("unload:" + m.SceneName); }));
  broker->Subscribe<game::SceneLoadMessage>(this, std::function<void(const game::SceneLoadMessage&)>(
                                                      [&](const auto& m) { loads.push_back("load:" + m.SceneName); }));

  ASSERT_TRUE(RunUntilDone(scenes().LoadGameSceneAsync(GameModeType::Horde, 4500)));
  EXPECT_EQ(ActiveScene(), "GameScene");
  EXPECT_EQ(scenes().SelectedStageID, 4500);
  EXPECT_EQ(scenes().CurrentGameMode, GameModeType::Horde);
  // A dungeon stage is remembered so that the lobby can act on it on return. The standard battle
  // below does not overwrite it; the lobby load sets it back to 0.
  EXPECT_EQ(scenes().LastPlayedDungeonStageID, 4500);
  EXPECT_NE(ui().IsOpened<game::GameUI>(), nullptr);
  // The load has already finished here. The extra half second shows that the loading screen waits
  // for the stage's start message and not for the scene.
  RunFor(0.5f);
  EXPECT_NE(ui().IsOpened<game::LoadingUI>(), nullptr) << "open until the stage starts";
  game::StageStartedMessage started;
  broker->PublishSafe(started);
  EXPECT_TRUE(RunUntil([&] { return ui().IsOpened<game::LoadingUI>() == nullptr; }, 200));

  // A retry from the result screen reloads the battle scene without leaving it.
  loads.clear();
  ASSERT_TRUE(RunUntilDone(scenes().LoadGameSceneAsync(GameModeType::Standard, 2001)));
  // Going from the battle scene to itself announces a load but no unload, so code that cleans up
  // on SceneUnloadMessage gets no call on a retry.
  EXPECT_EQ(loads, (std::vector<std::string>{"load:GameScene"}));
  EXPECT_EQ(scenes().LastPlayedDungeonStageID, 4500) << "the other markers keep their values";

  // Back in the lobby the dungeon request is consumed and the loading screen closes.
  loads.clear();
  ASSERT_TRUE(RunUntilDone(scenes().LoadLobbySceneAsync()));
  EXPECT_EQ(loads, (std::vector<std::string>{"unload:GameScene", "load:LobbyScene"}));
  EXPECT_EQ(scenes().LastPlayedDungeonStageID, 0);
  EXPECT_EQ(ui().IsOpened<game::GameUI>(), nullptr);
  EXPECT_TRUE(RunUntil([&] { return ui().IsOpened<game::LoadingUI>() == nullptr; }, 200));
  broker->UnsubscribeAll(this);
}

// Every battle set-up counts one attempt of its stage and one game played; the lobby's start
// counts none of its own.
TEST_F(BattleFlowTest, EachBattleSetUpCountsOneAttemptOfItsStage) {
  auto* profile = Find<game::PlayerDataManager>();
  // Counts are compared with this starting value, so the test does not assume a profile that has
  // never played.
  const int32_t played = profile->TotalGamePlayCount();
  for (int run = 1; run <= 2; ++run) {
    ASSERT_TRUE(RunUntilDone(scenes().LoadGameSceneAsync(GameModeType::Standard, 2003)));
    EXPECT_TRUE(RunUntil([&] { return profile->GetStageAttemptCount(2003) == run; }, 60));
    EXPECT_EQ(profile->TotalGamePlayCount(), played + run);
  }
  // Gives a late second count time to arrive. Without these frames the wait above would end on the
  // right number and miss it.
  RunFrames(30);
  EXPECT_EQ(profile->GetStageAttemptCount(2003), 2);
}

// The battle scene brings the camera the world is drawn through (and the resolution manager fits)
// and the arena's walls, which a ray from the field's middle meets; both go with the scene, and
// the lobby brings a main camera of its own (every scene has one, so the camera managers never
// miss it).
TEST_F(BattleFlowTest, TheBattleSceneHasTheMainCameraAndTheWalls) {
  ASSERT_TRUE(RunUntilDone(scenes().LoadGameSceneAsync(GameModeType::Standard, 2001)));
  engine::Camera* camera = engine::Camera::main();
  ASSERT_NE(camera, nullptr);
  // The id is kept instead of the pointer, because the camera is gone once the lobby has loaded
  // and the pointer must not be used then.
  const int32_t battleCamera = camera->GetInstanceID();
  EXPECT_FLOAT_EQ(camera->orthographicSize(), game::CameraResolutionManager::BASE_ORTHOGRAPHIC_SIZE);
  EXPECT_EQ(camera->transform()->position().x, 0.0f);
  std::vector<engine::PhysicsCastHit> hits;
  const auto walls = game::physics::PhysicsLayerMapping::HitWallFilter;
  // The ray starts in the middle of the field and goes straight up, with the filter limited to
  // walls. The same ray after the lobby load finds nothing, which shows that the walls left with
  // their scene.
  EXPECT_EQ(engine::PhysicsWorld::Default().CastRay({0.0f, 0.0f}, {0.0f, 100.0f}, walls, engine::PhysicsCastMode::Closest, hits), 1u);
  ASSERT_TRUE(RunUntilDone(scenes().LoadLobbySceneAsync()));
  ASSERT_NE(engine::Camera::main(), nullptr);
  EXPECT_NE(engine::Camera::main()->GetInstanceID(), battleCamera);
  EXPECT_EQ(engine::PhysicsWorld::Default().CastRay({0.0f, 0.0f}, {0.0f, 100.0f}, walls, engine::PhysicsCastMode::Closest, hits), 0u);
  EXPECT_FALSE(HasLog(engine::LogLevel::Error, "메인 카메라를 찾을 수 없습니다"));
}

TEST_F(BattleFlowTest, TheResultScreenOpensAndItsContinueReturnsToTheLobby) {
  ASSERT_TRUE(RunUntilDone(scenes().LoadGameSceneAsync(GameModeType::Standard, 2001)));
  // The battle load cleared the managers, and GameOver below writes the wave into StageManager.
  RegisterBattleManagers();
  GameOver(2001, false, 3);
  ASSERT_TRUE(RunUntil([&] { return ui().IsOpened<game::GameResultUI>() != nullptr; }, 60));
  auto* result = dynamic_cast<game::GameResultUI*>(ui().IsOpened<game::GameResultUI>());
  ASSERT_TRUE(result->ResultData());
  EXPECT_FALSE(result->ResultData()->IsCleared);
  result->OnContinueButtonClicked();
  // Waiting for the scene name alone would end the test while the load is still running, hence the
  // second condition.
  EXPECT_TRUE(RunUntil([&] { return ActiveScene() == "LobbyScene" && !scenes().IsLoading; }, 300));
}

TEST_F(BattleFlowTest, AResultScreenOpenedWithoutAResultReturnsToTheLobbyWithTimeRestored) {
  ASSERT_TRUE(RunUntilDone(scenes().LoadGameSceneAsync(GameModeType::Standard, 2001)));
  RegisterBattleManagers();
  // Opened with no arguments, which leaves the screen without result data. It must log that and go
  // to the lobby by itself, since there is nothing to show and no button to rely on.
  ui().Show(typeid(game::GameResultUI), {});
  EXPECT_TRUE(HasLog(engine::LogLevel::Error, "GameResultUI: 결과 데이터가 없습니다"));
  EXPECT_TRUE(RunUntil([&] { return ActiveScene() == "LobbyScene" && !scenes().IsLoading; }, 300));
  EXPECT_EQ(ui().IsOpened<game::GameResultUI>(), nullptr);
  // A time scale left at 0 would leave the lobby standing still, so returning to the scene is not
  // enough.
  EXPECT_GT(engine::Time::timeScale(), 0.0f);
}

TEST_F(BattleFlowTest, WithoutBattleStatisticsTheClearFallsBackToTheLobbyAfterTwoSeconds) {
  ASSERT_TRUE(RunUntilDone(scenes().LoadGameSceneAsync(GameModeType::Standard, 2001)));
  RegisterBattleManagers();
  // Taken out after the others are registered, so that the statistics are the one manager missing
  // when the clear is handled.
  pellum::MainInstaller::Resolve<game::IManagerRegistry>()->Unregister<game::GameStatisticsManager>();
  Clear(2001);
  // Stops just short of the two seconds. Being in the battle scene still shows that the fallback
  // waits and does not leave at once.
  RunFor(1.8f);
  EXPECT_EQ(ActiveScene(), "GameScene");
  EXPECT_TRUE(RunUntil([&] { return ActiveScene() == "LobbyScene"; }, 60));
  EXPECT_EQ(ui().IsOpened<game::GameResultUI>(), nullptr);
}

TEST_F(BattleFlowTest, TheLobbySetUpBlocksInputBrieflyAndShowsTheLobby) {
  int32_t completed = 0;
  auto* broker = pellum::MainInstaller::Resolve<pellum::IMessageBrokerService>();
  broker->Subscribe<game::LobbyInitializationCompletedMessage>(
      this, std::function<void(const game::LobbyInitializationCompletedMessage&)>(
                [&](const game::LobbyInitializationCompletedMessage&) { ++completed; }));
  // Not awaited at once: the input blocker is up for a short time, so the test first watches for
  // it and then lets the load finish.
  engine::Task<> lobby = scenes().LoadLobbySceneAsync();
  ASSERT_TRUE(RunUntil([&] { return ui().IsOpened<game::TutorialBlockerUI>() != nullptr; }, 120));
  ASSERT_TRUE(RunUntilDone(lobby));
  // Exactly one message per lobby load; a second would make listeners run their lobby start twice.
  EXPECT_EQ(completed, 1);
  EXPECT_TRUE(Find<game::LobbyUIManager>()->IsLobbyUIActive());
  RunFor(0.6f);
  EXPECT_EQ(ui().IsOpened<game::TutorialBlockerUI>(), nullptr) << "released after 500 ms";

  // Entering a battle from the lobby hides the lobby's screens.
  ASSERT_TRUE(RunUntilDone(scenes().LoadGameSceneAsync(GameModeType::Standard, 2001)));
  EXPECT_FALSE(Find<game::LobbyUIManager>()->IsLobbyUIActive());
  broker->UnsubscribeAll(this);
}

TEST_F(BattleFlowTest, TheTitleMusicWaitsForTheAudioManager) {
  // Lets the title scene run for a while with no audio manager, so the music has to be waiting
  // when the manager appears.
  RunFor(1.0f);
  // Added before the manager is created, so that the clip can be found as soon as the music is
  // asked for.
  engine::AssetDatabase::Default().Add("Audio/BGM/title_bgm", engine::AudioClip::Create(60000, 1, 1000));
  auto* audio = engine::GameObject::Create("Audio")->AddComponent<game::AudioManager>();
  pellum::MainInstaller::Resolve<game::IManagerRegistry>()->Register(audio);
  engine::Task<> start = audio->InitializeAsync();
  ASSERT_TRUE(RunUntil([&] { return game::AudioUtils::IsAudioManagerReady(); }, 60));
  const int32_t readyFrame = engine::Time::frameCount();
  ASSERT_TRUE(RunUntil([&] { return audio->CurrentBGMFileName() == std::optional<std::string>("title_bgm"); }, 30));
  // Measured from the frame in which the manager became ready, so the second spent waiting and the
  // manager's own start do not count.
  EXPECT_LE(engine::Time::frameCount() - readyFrame, 7) << "within 100 ms of the readiness";
  RunUntilDone(start, 60);
  // The asset database and the audio helpers outlive the test, so the added clip and the readiness
  // are reset for the tests that follow.
  engine::AssetDatabase::Default().ClearCache();
  game::AudioUtils::ResetForTests();
}

}  // namespace
