// The lobby's arrival: the reopen of the mode screen the battle came from (one request a time,
// the loading screen kept 300 ms over it), the patrol screen's conditions, the patrol screen, the
// review prompt and the level-up in front one at a time, the tutorial's prediction, the
// showcases skipped after a mode and shown once a season, and the offer pass
// (the first lobby, the tutorial, each clear-package branch, the limited package's hold and its
// conflicts, the defeat gate on a seeded source, the clear guide once a server day, the equipment
// offer behind the patrol screen).

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/util/Random.h"
#include "game/events/schedule/EventChecker.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/meta/packages/ClearPackageManager.h"
#include "game/meta/packages/ClockedEquipmentPackages.h"
#include "game/meta/packages/LimitedPackageManager.h"
#include "game/meta/packages/ui/EquipmentPackagePopup.h"
#include "game/meta/packages/ui/ClearPackagePopup.h"
#include "game/meta/packages/ui/LimitedPackagePopup.h"
#include "game/meta/shops/SpecialPriceShopManager.h"
#include "game/meta/shops/ui/SpecialPriceShopPopup.h"
#include "game/modes/patrol/PatrolManager.h"
#include "game/modes/patrol/ui/PatrolUI.h"
#include "game/progress/tutorial/TutorialManager.h"
#include "game/progress/unlocks/ContentUnlockManager.h"
#include "game/save/PlayerDataManager.h"
#include "game/scenes/LobbyArrivalFixture.h"
#include "game/server/ServerClockFixture.h"
#include "game/server/time/ServerTimeManager.h"
#include "game/services/notifications/StoreReviewManager.h"
#include "game/ui/core/LoadingUI.h"
#include "game/ui/lobby/LevelUpAndUnlockPopupUI.h"
#include "game/ui/lobby/clear_guide/ClearGuidePopup.h"
#include "game/ui/widgets/popups/InduceReviewPopup.h"
#include "game/ui/widgets/showcase/EventShowcasePopup.h"

namespace {

using game::EAcquisitionRouteType;
using game::EContentType;
using game::ETutorialStep;
using game::EUnitRaceType;
using game::SceneManager;
using Streaks = game::SceneManager::FailureStreaks;
using namespace test_arrival;

constexpr int64_t HOUR = engine::TimeSpan::TicksPerHour;

engine::DateTime Day(int day, int hour = 12) { return engine::DateTime(2026, 3, day, hour, 0, 0, 0, engine::DateTimeKind::Utc); }

void Unlock(game::ContentUnlockManager& unlocks, std::vector<EContentType> contents) {
  std::vector<int32_t> ids;
  for (EContentType content : contents) ids.push_back(static_cast<int32_t>(content));
  unlocks.LoadUnlockData(ids);
}

// ---- the reopen of the mode screen ----

struct ReopenCase {
  const char* name;
  std::function<void(SceneManager&)> arrange;
  std::vector<std::string> opened;
  bool closesLoading;
  std::function<bool(const SceneManager&)> after;
};

TEST_F(LobbyArrivalTest, TheReopenTakesOneRequestAndKeepsTheLoadingScreenUp300MsOverIt) {
  const std::vector<ReopenCase> cases = {
      {"guild raid first, the dungeon waits",
       [](SceneManager& s) {
         s.LastPlayedGuildRaidStageID = 8001;
         s.LastPlayedDungeonStageID = 4101;
       },
       {"GuildLobbyUI", "GuildRaidLobbyUI"}, true,
       [](const SceneManager& s) { return s.LastPlayedGuildRaidStageID == 0 && s.LastPlayedDungeonStageID == 4101; }},
      {"race tower with its race", [](SceneManager& s) { s.LastPlayedRaceTowerRaceType = EUnitRaceType::Machine; },
       {"RaceTowerLobbyUI:2"}, true, [](const SceneManager& s) { return s.LastPlayedRaceTowerRaceType == EUnitRaceType::None; }},
      {"ark without its manager", [](SceneManager& s) { s.LastPlayedArkStageID = 6001; }, {}, true,
       [](const SceneManager& s) { return s.LastPlayedArkStageID == 0; }},
      {"horde", [](SceneManager& s) { s.LastPlayedDungeonStageID = 4101; }, {"HordeDungeonUI"}, true,
       [](const SceneManager& s) { return s.LastPlayedDungeonStageID == 0; }},
      {"lucky", [](SceneManager& s) { s.LastPlayedDungeonStageID = 5002; }, {"LobbyDungeonLuckyUI"}, true,
       [](const SceneManager& s) { return s.LastPlayedDungeonStageID == 0; }},
      {"punch king", [](SceneManager& s) { s.LastPlayedDungeonStageID = 7001; }, {"PunchKingLobbyUI"}, true,
       [](const SceneManager& s) { return s.LastPlayedDungeonStageID == 0; }},
      {"a punch-king id past the five stages", [](SceneManager& s) { s.LastPlayedDungeonStageID = 7999; },
       {"PunchKingLobbyUI"}, true, [](const SceneManager& s) { return s.LastPlayedDungeonStageID == 0; }},
      {"an unknown dungeon id", [](SceneManager& s) { s.LastPlayedDungeonStageID = 6500; }, {}, false,
       [](const SceneManager& s) { return s.LastPlayedDungeonStageID == 0; }},
      {"nothing to reopen", [](SceneManager&) {}, {}, false, [](const SceneManager&) { return true; }},
  };
  for (const ReopenCase& c : cases) {
    SCOPED_TRACE(c.name);
    scenes->LastPlayedDungeonStageID = 0;
    Openings().clear();
    ui().Show<game::LoadingUI>();
    RunFrames(2);
    ASSERT_NE(ui().IsOpened<game::LoadingUI>(), nullptr);
    c.arrange(*scenes);
    engine::Task<> reopen = scenes->CheckAndOpenLastPlayedStageUIAsync();
    RunFrames(12);  // 200 ms
    EXPECT_EQ(Openings(), c.opened);
    if (c.closesLoading) {
      EXPECT_NE(ui().IsOpened<game::LoadingUI>(), nullptr) << "still up before 300 ms";
    }
    ASSERT_TRUE(Done(reopen));
    EXPECT_EQ(ui().IsOpened<game::LoadingUI>() == nullptr, c.closesLoading);
    EXPECT_TRUE(c.after(*scenes));
    ui().Hide<game::LoadingUI>();
    ui().HideAllPopups().Forget();
    RunFrames(3);
  }
}

// ---- the patrol screen and the tutorial's prediction ----

// One patrol row: 100 gold an hour.
void GiveGoldRow(game::PatrolManager& patrol) {
  game::PatrolRewardData gold;
  gold.patrolRewardID = 1;
  gold.currencyType = game::ECurrencyType::Gold;
  gold.patrolType = game::EPatrolType::Normal;
  gold.baseAmount = 100;
  patrol.SetRewardRows({gold}, std::make_shared<game::FastPatrolRewardDataSO>());
}

// The patrol last checked `elapsed` ticks before `now`, today's reset done.
void CheckedBefore(game::PatrolManager& patrol, engine::DateTime now, int64_t elapsed) {
  game::PatrolSaveDataType record;
  record.lastPatrolCheckTime = now.AddTicks(-elapsed).ToBinary();
  record.lastDailyResetDate = now.Date().ToBinary();
  patrol.LoadFromSaveData(&record);
}

TEST_F(LobbyArrivalTest, ThePatrolScreenIsQueuedOnlyWithItsContentOpenHoursWaitingAndNoReopenPending) {
  auto* unlocks = Own<game::ContentUnlockManager>();
  auto* patrol = Own<game::PatrolManager>();
  engine::DateTime now = Day(2);
  patrol->ServerClock = [&now] { return now; };
  GiveGoldRow(*patrol);
  auto waitFor = [&](int64_t elapsed) { CheckedBefore(*patrol, now, elapsed); };
  struct Case {
    const char* name;
    bool patrolOpen;
    int64_t elapsed;
    std::function<void()> arrange;
    bool queued;
  };
  const std::vector<Case> cases = {
      {"patrol still locked", false, 3 * HOUR, [] {}, false},
      {"less than an hour", true, HOUR / 2, [] {}, false},
      {"hours waiting", true, 3 * HOUR, [] {}, true},
      {"a reopen pending", true, 3 * HOUR, [this] { scenes->LastPlayedArkStageID = 6001; }, false},
      {"a race tower reopen pending", true, 3 * HOUR, [this] { scenes->LastPlayedRaceTowerRaceType = EUnitRaceType::Human; }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Unlock(*unlocks, c.patrolOpen ? std::vector<EContentType>{EContentType::Feature_Patrol} : std::vector<EContentType>{});
    waitFor(c.elapsed);
    c.arrange();
    engine::Task<> init = scenes->InitializeLobbySceneAsync();
    ASSERT_TRUE(Done(init));
    RunFrames(4);
    EXPECT_EQ(ui().IsOpened<game::PatrolUI>() != nullptr, c.queued);
    // The screen already open is not queued a second time.
    if (c.queued) {
      scenes->CheckAndShowPatrolUIIfFull();
      EXPECT_EQ(ui().QueuedPopupCount(), 0u);
    }
    ui().HideAllPopups().Forget();
    RunFrames(35);
  }
}

// What a battle leaves for the arrival's level-up popup.
class PendingProfile final : public game::PlayerDataManager {
 public:
  void Pend(std::vector<game::LevelUpRecord> levelUps) { _pendingLevelUpRewards = std::move(levelUps); }
};

// Back from a battle with an armed review prompt, a level-up and a full patrol: the patrol screen
// the set-up queued stands in front, the review prompt opens at once over it, the level-up waits
// behind the patrol screen (whose own close does not ask for a second level-up), and the chain
// goes on only once the level-up has closed; a patrol screen queued while the level-up is up
// waits for it in turn.
TEST_F(LobbyArrivalTest, ThePatrolReviewAndLevelUpComeInTheChainsOrder) {
  using LevelUp = game::LevelUpAndUnlockPopupUI;
  auto* unlocks = Own<game::ContentUnlockManager>();
  Unlock(*unlocks, {EContentType::Feature_Patrol});
  auto* patrol = Own<game::PatrolManager>();
  const engine::DateTime now = Day(3);
  patrol->ServerClock = [now] { return now; };
  GiveGoldRow(*patrol);
  CheckedBefore(*patrol, now, 9 * HOUR);
  auto* profile = Own<PendingProfile, game::PlayerDataManager>();
  game::LevelUpRecord record;
  record.fromLevel = 3;
  record.toLevel = 4;
  record.rewardGold = 500;
  profile->Pend({record});
  engine::Prefs::Default().DeleteKey(game::StoreReviewManager::STORE_REVIEW_KEY);
  engine::Prefs::Default().DeleteKey(game::StoreReviewManager::LAST_REVIEW_POPUP_DATE_KEY);
  auto* review = Own<game::StoreReviewManager>();
  profile->AddStageClearRecord(2005, 1.0f, false);
  review->ReadyToOpenPopup();
  ASSERT_TRUE(review->ReadyToOpen());
  const auto inFront = [this] {
    std::vector<std::string> open;
    if (ui().IsOpened<game::PatrolUI>() != nullptr) open.push_back("patrol");
    if (ui().IsOpened<game::InduceReviewPopup>() != nullptr) open.push_back("review");
    if (ui().IsOpened<LevelUp>() != nullptr) open.push_back("level-up");
    return open;
  };
  using Open = std::vector<std::string>;

  engine::Task<> init = scenes->InitializeLobbySceneAsync();
  ASSERT_TRUE(Done(init));
  engine::Task<> chain = scenes->ShowLobbyPopupsAsync();
  RunFor(1.0f);
  EXPECT_EQ(inFront(), (Open{"patrol", "review"})) << "the review prompt opens at once, outside the queue";
  EXPECT_FALSE(chain.IsCompleted());
  ui().IsOpened<game::InduceReviewPopup>()->GetComponent<game::InduceReviewPopup>()->OnClickCloseButton();
  RunFor(1.0f);
  EXPECT_EQ(inFront(), Open{"patrol"}) << "the level-up waits behind the queued patrol screen";
  auto* patrolScreen = dynamic_cast<game::PatrolUI*>(ui().IsOpened<game::PatrolUI>());
  ASSERT_NE(patrolScreen, nullptr);
  patrolScreen->_closeButton->onClick.Invoke();

  LevelUp* popup = nullptr;
  ASSERT_TRUE(RunUntil([&] { return (popup = dynamic_cast<LevelUp*>(ui().IsOpened<LevelUp>())) != nullptr; }, 60));
  RunFor(1.0f);  // grown in, then filled
  EXPECT_EQ(inFront(), Open{"level-up"});
  EXPECT_EQ(popup->_currentLevelText->text(), "4") << "the chain filled the popup it got back";
  EXPECT_EQ(ui().QueuedPopupCount(), 0u) << "one level-up, not a second from the patrol's close";
  scenes->CheckAndShowPatrolUIIfFull();  // the rewards still wait
  RunFor(1.0f);
  EXPECT_EQ(inFront(), Open{"level-up"});
  EXPECT_FALSE(chain.IsCompleted());

  popup->_confirmButton->onClick.Invoke();
  ASSERT_TRUE(RunUntil([&] { return chain.IsCompleted(); }, 120));
  EXPECT_FALSE(scenes->IsShowingLevelUpPopup);
  EXPECT_FALSE(profile->HasPendingLevelUpRewards());
  ASSERT_TRUE(RunUntil([&] { return !inFront().empty(); }, 60));
  EXPECT_EQ(inFront(), Open{"patrol"});
  engine::Prefs::Default().DeleteKey(game::StoreReviewManager::LAST_REVIEW_POPUP_DATE_KEY);
}

TEST_F(LobbyArrivalTest, TheTutorialPredictionFollowsTheBlocksTheLevelAndThePatrolGuide) {
  EXPECT_FALSE(scenes->WillTutorialStartInLobby()) << "no tutorial manager";
  auto* unlocks = Own<game::ContentUnlockManager>();
  auto* player = Own<game::PlayerDataManager>();
  struct Case {
    const char* name;
    std::vector<int32_t> completed;
    int32_t level;
    ETutorialStep step;
    bool patrolOpen;
    bool finished;
    bool starts;
  };
  const std::vector<Case> cases = {
      {"block 2 next", {1}, 1, ETutorialStep::Block2_Start, false, false, true},
      {"block 3 next at level 2", {1, 2}, 2, ETutorialStep::Block3_Start, false, false, false},
      {"block 3 next at level 3", {1, 2}, 3, ETutorialStep::Block3_Start, false, false, true},
      {"the patrol guide with the patrol open", {1, 2, 3}, 9, ETutorialStep::PatrolGuide, true, false, true},
      {"the patrol guide with the patrol locked", {1, 2, 3}, 9, ETutorialStep::PatrolGuide, false, false, false},
      {"another guide after block 3", {1, 2, 3}, 9, ETutorialStep::DungeonGuide, true, false, false},
      {"block 1 still running", {}, 1, ETutorialStep::Block1_Start, true, false, false},
      {"finished", {1, 2, 3, 4, 5}, 30, ETutorialStep::Completed, true, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto* tutorial = Own<game::TutorialManager>();
    for (int32_t block : c.completed) tutorial->MarkBlockCompleted(block);
    tutorial->SetCurrentStep(c.step);
    tutorial->SetTutorialCompleted(c.finished);
    player->SetCurrentLevel(c.level);
    Unlock(*unlocks, c.patrolOpen ? std::vector<EContentType>{EContentType::Feature_Patrol} : std::vector<EContentType>{});
    EXPECT_EQ(scenes->WillTutorialStartInLobby(), c.starts);
  }
}

// ---- the chain's showcases ----

TEST_F(LobbyArrivalTest, ShowcasesWaitOutAModeArrivalAndShowOncePerSeason) {
  StandInEvent* roll = AddEvent<1>(EAcquisitionRouteType::LuckyRoll2);
  StandInEvent* burger = AddEvent<2>(EAcquisitionRouteType::BurgerPyramid);
  StandInEvent* ended = AddEvent<3>(EAcquisitionRouteType::LuckyMinion);
  StandInEvent* broken = AddEvent<4>(EAcquisitionRouteType::Garanbee);
  burger->seenSeason = burger->season;
  ended->active = false;
  broken->failing = true;
  auto arrive = [&] {
    engine::Task<> chain = scenes->ShowLobbyPopupsAsync();
    EXPECT_TRUE(Done(chain));
    std::vector<std::string> routes;
    DrainArrivalPopupQueue(ui(), 40, [&] { RunFrames(4); }, [&] {
      auto* popup = dynamic_cast<game::EventShowcasePopup*>(ui().IsOpened<game::EventShowcasePopup>());
      if (popup == nullptr) return false;
      routes.push_back(std::string(engine::EnumToString(popup->CurrentRouteType())));
      popup->_closeButton->onClick.Invoke();
      return true;
    });
    return routes;
  };
  // Back from a guild raid (the mode stays until the next battle) or with a race tower reopen
  // still pending: no showcase.
  scenes->CurrentGameMode = game::GameModeType::GuildRaid;
  EXPECT_TRUE(arrive().empty());
  scenes->CurrentGameMode = game::GameModeType::Standard;
  scenes->LastPlayedRaceTowerRaceType = EUnitRaceType::Alien;
  EXPECT_TRUE(arrive().empty());
  scenes->LastPlayedRaceTowerRaceType = EUnitRaceType::None;

  ClearLogs();
  EXPECT_EQ(arrive(), std::vector<std::string>{"LuckyRoll2"});
  EXPECT_TRUE(HasLog(engine::LogLevel::Error, " 쇼케이스 처리 중 오류: season record unreadable"));
  EXPECT_EQ(roll->marks, 1) << "the popup marks its event when it closes";
  EXPECT_EQ(burger->marks + ended->marks, 0);
  EXPECT_TRUE(arrive().empty()) << "seen this season";
  roll->season = 2;
  burger->season = 2;
  EXPECT_EQ(arrive(), (std::vector<std::string>{"LuckyRoll2", "BurgerPyramid"}));
}

// The lobby's event checker prepares the running events on its first tick, within a second of
// the lobby opening: a chain with nothing else to wait for waits for that tick before it looks
// for showcases, instead of finding every event still unprepared.
TEST_F(LobbyArrivalTest, ShowcasesWaitForTheEventCheckersFirstTick) {
  StandInEvent* roll = AddEvent<1>(EAcquisitionRouteType::LuckyRoll2);
  roll->active = false;
  auto* checker = engine::GameObject::Create("EventButton")->AddComponent<game::EventChecker>();
  engine::Task<> chain = scenes->ShowLobbyPopupsAsync();
  RunFrames(20);
  EXPECT_FALSE(chain.IsCompleted()) << "the chain waits for the checker's first tick";
  EXPECT_EQ(ui().IsOpened<game::EventShowcasePopup>(), nullptr);
  roll->active = true;  // what the first tick's season preparation does
  checker->CheckEventTime(0);
  std::vector<std::string> routes;
  DrainArrivalPopupQueue(ui(), 40, [&] { RunFrames(4); }, [&] {
    auto* popup = dynamic_cast<game::EventShowcasePopup*>(ui().IsOpened<game::EventShowcasePopup>());
    if (popup == nullptr) return false;
    routes.push_back(std::string(engine::EnumToString(popup->CurrentRouteType())));
    popup->_closeButton->onClick.Invoke();
    return true;
  });
  EXPECT_TRUE(Done(chain));
  EXPECT_EQ(routes, std::vector<std::string>{"LuckyRoll2"});
  engine::Object::Destroy(checker->gameObject());
  RunFrames(1);
}

// ---- the offer pass ----

// A limited pack whose stage gates are the test's and whose clock is the test's.
class ClockedLimitedPackages final : public game::LimitedPackageManager {
 public:
  engine::DateTime start = Day(1, 9);

 protected:
  engine::DateTime Now() const override { return start.AddSeconds(engine::Time::unscaledTimeAsDouble()); }
  bool IsStageCleared(int32_t) const override { return true; }
  bool HasLegendaryOrHigherChip() const override { return false; }
};

class LobbyOfferPassTest : public LobbyArrivalTest {
 protected:
  void SetUp() override {
    LobbyArrivalTest::SetUp();
    unlocks = Own<game::ContentUnlockManager>();
    Unlock(*unlocks, {EContentType::Feature_SpecialPriceShop});
    player = Own<game::PlayerDataManager>();
    pellum::MainInstaller::Bind<game::IServerTimeConnection>(&timeConnection);
    clock = Own<game::ServerTimeManager>();
    SetClock("2026-03-03T12:00:00Z");
    tutorial = Own<game::TutorialManager>();
    tutorial->SetTutorialCompleted(true);
    tutorial->SetCurrentStep(ETutorialStep::Completed);
    shop = OwnComponent<game::SpecialPriceShopManager>();
    OfferSeason(1);
    clear = OwnComponent<game::ClearPackageManager>();
    clear->LoadPackageData(
        R"({"datas":[{"productId":"p2005","requiredStageId":2005,"currencyType":"Gem","amount":1},)"
        R"({"productId":"p2060","requiredStageId":2060,"currencyType":"Gem","amount":1}]})");
    game::ClearPackageOffers::UseRandom(&random);
  }
  void TearDown() override {
    if (clock != nullptr) clock->Cleanup();
    LobbyArrivalTest::TearDown();
    pellum::MainInstaller::Clean<game::IServerTimeConnection>();
  }
  // The server clock synced again at this UTC time.
  void SetClock(const std::string& utc) {
    timeConnection.defaultTime = utc;
    clock->Cleanup();
    engine::Task<> sync = clock->InitializeAsync();
    ASSERT_TRUE(Done(sync));
    ASSERT_TRUE(clock->IsServerTimeSynced());
  }
  void OfferSeason(int32_t season) {
    game::SpecialPriceShopManager::Offer offer;
    offer.itemID = 1;
    offer.season = season;
    offer.isFree = true;
    offer.dailyLimit = 1;
    offer.startTimestamp = 0;
    offer.endTimestamp = 4'000'000'000;
    shop->SetOffersForTests({offer});
  }
  void Clear(int32_t stage) {
    for (int32_t id = 2001; id <= stage; ++id) player->AddClearedStage(id);
  }
  // One offer pass after the first lobby, and what it put in front of the player.
  std::vector<std::string> Pass(bool willOpenDungeonUI = false) {
    engine::Task<> pass = scenes->ShowBMPopupsAfterLevelUpAsync(willOpenDungeonUI);
    EXPECT_TRUE(Done(pass));
    return DrainPopups({{typeid(game::SpecialPriceShopPopup), "special-price"},
                        {typeid(game::LimitedPackagePopup), "limited"},
                        {typeid(game::ClearPackagePopup), "clear package"},
                        {typeid(game::ClearGuidePopup), "clear guide"}});
  }
  std::vector<std::string> LaterPass() {
    scenes->IsFirstLoadedLobby = false;
    return Pass();
  }
  ClockedLimitedPackages* StartLimited() {
    auto* limited = OwnComponent<ClockedLimitedPackages, game::LimitedPackageManager>();
    engine::Task<> init = limited->InitializeAsync();
    EXPECT_TRUE(Done(init));
    for (int32_t i = 0; i < 3; ++i) EXPECT_TRUE(limited->CountStageFailure(2010, false, 0));
    EXPECT_TRUE(limited->HasNewlyUnlockedPackage());
    return limited;
  }

  servertest::ScriptedTimeConnection timeConnection;
  engine::Random random{7};
  game::ContentUnlockManager* unlocks = nullptr;
  game::PlayerDataManager* player = nullptr;
  game::ServerTimeManager* clock = nullptr;
  game::TutorialManager* tutorial = nullptr;
  game::SpecialPriceShopManager* shop = nullptr;
  game::ClearPackageManager* clear = nullptr;
};

TEST_F(LobbyOfferPassTest, TheFirstLobbyOffersOnlyTheSpecialPriceUnlockAndTheTutorialOrAModeScreenNothing) {
  Clear(2005);
  // A lobby tutorial block about to start, or a mode screen due: nothing, and the first lobby
  // is still to come.
  tutorial->SetTutorialCompleted(false);
  tutorial->SetCurrentStep(ETutorialStep::Block2_Start);
  tutorial->MarkBlockCompleted(1);
  EXPECT_TRUE(Pass().empty());
  EXPECT_TRUE(scenes->IsFirstLoadedLobby);
  tutorial->SetTutorialCompleted(true);
  tutorial->SetCurrentStep(ETutorialStep::Completed);
  EXPECT_TRUE(Pass(true).empty());
  EXPECT_TRUE(scenes->IsFirstLoadedLobby);

  EXPECT_EQ(Pass(), std::vector<std::string>{"special-price"}) << "the clear package waits for the next lobby";
  EXPECT_FALSE(scenes->IsFirstLoadedLobby);
  EXPECT_EQ(shop->SaveRecord()->shownUnlockPopupSeason, 1);
  EXPECT_EQ(Pass(), std::vector<std::string>{"clear package"}) << "the special-price unlock once a season";
  EXPECT_TRUE(Pass().empty());
  OfferSeason(2);
  EXPECT_EQ(Pass(), std::vector<std::string>{"special-price"});
}

TEST_F(LobbyOfferPassTest, OnePassRequestsAtMostOneClearPackageNewlyUnlockedThenHighTierThenForced) {
  scenes->IsFirstLoadedLobby = false;
  unlocks->LoadUnlockData({});
  Clear(2070);
  scenes->SetFailureStreaksForTests({1, true, false, 2010, 1, false});
  // Both packages newly reachable: one popup for both, both marked; then the high tier one alone.
  EXPECT_EQ(Pass(), std::vector<std::string>{"clear package"});
  EXPECT_FALSE(clear->HasNewlyUnlockedPackage());
  EXPECT_EQ(clear->GetNextHighTierForcedProductId(), std::optional<std::string>("p2060"));
  EXPECT_EQ(Pass(), std::vector<std::string>{"clear package"});
  EXPECT_FALSE(clear->GetNextHighTierForcedProductId().has_value());
  EXPECT_TRUE(scenes->Streaks().eligibleClearPkgPopup) << "the defeat gate was not reached";
  // The first counted defeat of the process passes the gate.
  EXPECT_EQ(Pass(), std::vector<std::string>{"clear package"});
  EXPECT_FALSE(scenes->Streaks().eligibleClearPkgPopup);
  // The gate passes but no package can be bought: nothing, and the eligibility is used up.
  clear->LoadPackageData(R"({"datas":[{"productId":"p2500","requiredStageId":2500,"currencyType":"Gem","amount":1}]})");
  scenes->SetFailureStreaksForTests({2, true, false, 2010, 1, false});
  game::ClearPackageOffers::ResetForTests();
  game::ClearPackageOffers::UseRandom(&random);
  EXPECT_TRUE(Pass().empty());
  EXPECT_FALSE(scenes->Streaks().eligibleClearPkgPopup);
}

TEST_F(LobbyOfferPassTest, AStreakOfTwoPassesTheGateByTheSeededChanceAndReplaysAlike) {
  scenes->IsFirstLoadedLobby = false;
  unlocks->LoadUnlockData({});
  Clear(2005);
  clear->MarkAllNewlyUnlockedPopupsShown();
  auto passesUntilShown = [&](uint32_t seed) {
    engine::Random seeded(seed);
    game::ClearPackageOffers::ResetForTests();
    game::ClearPackageOffers::UseRandom(&seeded);
    scenes->SetFailureStreaksForTests({1, true, false, 2010, 1, false});
    EXPECT_EQ(Pass(), std::vector<std::string>{"clear package"}) << "the first defeat";
    scenes->SetFailureStreaksForTests({1, true, false, 2010, 1, false});
    EXPECT_TRUE(Pass().empty()) << "a streak of one after the first";
    scenes->SetFailureStreaksForTests({2, true, false, 2010, 2, false});
    for (int32_t pass = 1; pass <= 40; ++pass) {
      if (!Pass().empty()) {
        EXPECT_EQ(scenes->Streaks().consecutiveFailCount, 0);
        EXPECT_FALSE(scenes->Streaks().eligibleClearPkgPopup);
        return pass;
      }
      EXPECT_EQ(scenes->Streaks().consecutiveFailCount, 2) << "a miss keeps the streak for the next pass";
    }
    return 0;
  };
  const int32_t first = passesUntilShown(11);
  EXPECT_GT(first, 0);
  EXPECT_EQ(passesUntilShown(11), first);
}

TEST_F(LobbyOfferPassTest, ANewLimitedPackWaitsBehindTheClearGuideAndComesBeforeIt) {
  scenes->IsFirstLoadedLobby = false;
  unlocks->LoadUnlockData({});
  Clear(2005);
  clear->MarkAllNewlyUnlockedPopupsShown();
  ClockedLimitedPackages* limited = StartLimited();
  // The clear guide is due and no clear package: held back at the limited step, then queued after
  // the clear-package checks and before the guide.
  scenes->SetFailureStreaksForTests({0, false, false, 2010, 2, true});
  EXPECT_EQ(Pass(), (std::vector<std::string>{"limited", "clear guide"}));
  EXPECT_FALSE(limited->IsDeferredPopup());
}

TEST_F(LobbyOfferPassTest, ANewLimitedPackHeldBehindAHighTierPackageComesOnALaterPassWithoutOne) {
  scenes->IsFirstLoadedLobby = false;
  unlocks->LoadUnlockData({});
  Clear(2070);
  clear->MarkAllNewlyUnlockedPopupsShown();
  ClockedLimitedPackages* limited = StartLimited();
  EXPECT_EQ(Pass(), std::vector<std::string>{"clear package"});
  EXPECT_TRUE(limited->IsDeferredPopup()) << "held back, saved for a later pass";
  EXPECT_EQ(Pass(), std::vector<std::string>{"limited"});
  EXPECT_FALSE(limited->IsDeferredPopup());
  EXPECT_TRUE(Pass().empty());
}

TEST_F(LobbyOfferPassTest, TheClearGuideShowsOnceAServerDayAfterTwoDefeatsOfOneStage) {
  scenes->IsFirstLoadedLobby = false;
  unlocks->LoadUnlockData({});
  const Streaks guideDue{0, false, false, 2010, 2, true};
  scenes->SetFailureStreaksForTests(guideDue);
  EXPECT_EQ(Pass(), std::vector<std::string>{"clear guide"});
  EXPECT_EQ(engine::Prefs::Default().GetString(SceneManager::CLEAR_GUIDE_LAST_SHOWN_KEY), "2026-03-03");
  EXPECT_FALSE(scenes->Streaks().eligibleClearGuidePopup);
  EXPECT_EQ(scenes->Streaks().normalStageConsecutiveFailCount, 0);
  // The same stage lost twice again on the same day: not again; from 00:00 UTC the next day, yes.
  scenes->SetFailureStreaksForTests(guideDue);
  SetClock("2026-03-03T23:59:00Z");
  EXPECT_TRUE(Pass().empty());
  EXPECT_TRUE(scenes->Streaks().eligibleClearGuidePopup) << "kept for the next day";
  SetClock("2026-03-04T00:00:00Z");
  EXPECT_EQ(Pass(), std::vector<std::string>{"clear guide"});
  // Without the server clock the day is unknown: shown, and no date is stored.
  engine::Prefs::Default().DeleteKey(SceneManager::CLEAR_GUIDE_LAST_SHOWN_KEY);
  locator.Remove<game::ServerTimeManager>();
  scenes->SetFailureStreaksForTests(guideDue);
  EXPECT_EQ(Pass(), std::vector<std::string>{"clear guide"});
  EXPECT_FALSE(engine::Prefs::Default().HasKey(SceneManager::CLEAR_GUIDE_LAST_SHOWN_KEY));
}

// A full patrol at arrival: the set-up queues the patrol screen, and the pass opens its equipment
// offer at once, outside the popup queue, marked shown for the window. The lucky dungeon lobby's own
// request opens the offer at once too, over the screen that asked.
TEST_F(LobbyOfferPassTest, TheEquipmentOfferOpensAtOnceOutsideTheQueue) {
  scenes->IsFirstLoadedLobby = false;
  Unlock(*unlocks, {EContentType::Feature_Patrol});
  auto* patrol = Own<game::PatrolManager>();
  const engine::DateTime now = Day(3);
  patrol->ServerClock = [now] { return now; };
  GiveGoldRow(*patrol);
  CheckedBefore(*patrol, now, 9 * HOUR);  // past its cap
  auto* offers = OwnComponent<test_meta::ClockedEquipmentPackages, game::EquipmentPackageManager>();
  offers->reached = true;
  engine::Task<> start = offers->InitializeAsync();
  ASSERT_TRUE(Done(start));
  ASSERT_FALSE(offers->GetAllProductIds().empty()) << "the shipped package table";

  engine::Task<> init = scenes->InitializeLobbySceneAsync();
  ASSERT_TRUE(Done(init));
  RunFrames(4);
  ASSERT_NE(ui().IsOpened<game::PatrolUI>(), nullptr);
  engine::Task<> pass = scenes->ShowBMPopupsAfterLevelUpAsync(false);
  ASSERT_TRUE(Done(pass));
  EXPECT_TRUE(offers->Record().lastPopupStartBinary != 0 &&
              offers->Record().lastPopupStartBinary == offers->Record().startTimeBinary)
      << "the offer counts as shown for this window";
  EXPECT_NE(ui().IsOpened<game::EquipmentPackagePopup>(), nullptr) << "opened by the pass itself";
  EXPECT_NE(ui().IsOpened<game::PatrolUI>(), nullptr);
  EXPECT_EQ(ui().QueuedPopupCount(), 0u) << "nothing of the offer waits in the queue";
  RunFrames(30);
  ui().Hide<game::PatrolUI>();
  ui().Hide<game::EquipmentPackagePopup>();
  RunFrames(30);

  // The lucky dungeon lobby asks over itself: the offer opens at once, with a popup in front.
  game::UIBase* lucky = ui().Show<LobbyDungeonLuckyUI>();
  ASSERT_NE(lucky, nullptr);
  RunFrames(2);
  offers->LoadRecord(game::EquipmentPackageSaveData{});  // never shown again
  engine::Task<> request = scenes->ShowEquipmentPackagePopupAsync(false);
  ASSERT_TRUE(Done(request));
  EXPECT_NE(ui().IsOpened<game::EquipmentPackagePopup>(), nullptr);
}

}  // namespace
