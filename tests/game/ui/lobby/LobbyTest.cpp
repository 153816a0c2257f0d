// The lobby controller, its stage selection, the start request, the clear advance, the start-up
// popups' cooldown, the player information bar's formats, the tab bar and the arrival popups'
// level-up merge. The managers are the real ones (or thin doubles) put in a locator of the
// test's own; the screens are the built-in layouts.

#include <gtest/gtest.h>
#include "engine/render/Camera.h"

#include <array>
#include <cstdint>
#include <limits>
#include <map>

#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "game/ui/UITestScreens.h"
#include "game/ui/widgets/animation/PulseAndFlipbook.h"
#include "game/ui/widgets/animation/TweenAutoPlayOnEvent.h"
#include "engine/object/GameObject.h"
#include "game/save/SaveRecords.h"
#include "support/TempDir.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/platform/Prefs.h"
#include "game/battle/stage/StageManager.h"
#include "game/battle/stage/StageUnlockManager.h"
#include "game/core/automation/AutoPlayer.h"
#include "game/core/automation/DriveRunner.h"
#include "game/core/automation/GameUiCheck.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/resources/ResourceManager.h"
#include "game/data/meta/CurrencyDataSO.h"
#include "game/data/stage/StageDataSO.h"
#include "game/meta/currency/CurrencyManager.h"
#include "game/meta/membership/MembershipManager.h"
#include "game/core/text/TextVertexColors.h"
#include "game/core/text/TextUtility.h"
#include "game/ui/widgets/items/MembershipNameComponent.h"
#include "game/meta/packages/ClockedEquipmentPackages.h"
#include "game/meta/packages/EquipmentPackageManager.h"
#include "game/meta/packages/LimitedPackageManager.h"
#include "game/meta/packages/StartUpOfferScreens.h"
#include "game/meta/packages/ui/EquipmentPackagePopup.h"
#include "game/meta/packages/ui/LimitedPackagePopup.h"
#include "game/meta/packages/ui/LimitedPackageItem.h"
#include "game/meta/packages/ui/LimitedPackageTabButton.h"
#include "game/meta/packages/ui/LimitedPackageUI.h"
#include "game/meta/packages/ui/OfferPackageTemplates.h"
#include "game/meta/equipment/ui/EquipmentScreenTemplates.h"
#include "game/meta/equipment/Equipment.h"
#include "game/meta/equipment/ui/EquipmentInventoryItem.h"
#include "game/meta/equipment/ui/EquipmentResultDetailPopup.h"
#include "game/meta/chips/Chip.h"
#include "game/ui/lobby/treasure_boxes/TreasureBoxTemplates.h"
#include "game/ui/widgets/WidgetTemplates.h"
#include "engine/time/Clock.h"
#include "game/meta/shops/ui/SpecialPriceShopPopup.h"
#include "game/meta/shops/DailyShopManager.h"
#include "game/meta/shops/ui/DailyShopUI.h"
#include "game/meta/shops/ui/ShopScreenTemplates.h"
#include "game/progress/quests/GuideQuestManager.h"
#include "game/ui/core/ConfirmPopupUI.h"
#include "game/meta/stamina/StaminaPurchasePopupUI.h"
#include "game/meta/currency/WalletFixture.h"
#include "game/progress/unlocks/ContentUnlockManager.h"
#include "game/progress/quests/DailyQuestManager.h"
#include "game/progress/tutorial/TutorialManager.h"
#include "game/save/PlayerDataManager.h"
#include "game/scenes/SceneManager.h"
#include "game/services/audio/AudioUtils.h"
#include "game/progress/tutorial/TutorialTargetHandler.h"
#include "game/ui/lobby/BottomTabHUD.h"
#include "game/ui/core/UITemplates.h"
#include "game/core/resources/ResourceUtility.h"
#include "game/ui/core/CoverScreenBelow.h"
#include "game/services/notifications/StoreReviewManager.h"
#include "game/ui/widgets/popups/InduceReviewPopup.h"
#include "engine/platform/Prefs.h"
#include "game/ui/lobby/GuideQuestDetailPopupUI.h"
#include "game/ui/lobby/dungeon/DungeonSelectUI.h"
#include "engine/ui/Canvas.h"
#include "engine/render/Animator.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"
#include "game/ui/lobby/LobbyMainUI.h"
#include "game/ui/lobby/treasure_boxes/StageTypeTapComponent.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/UiParticles.h"
#include "game/ui/lobby/LobbyUIManager.h"
#include "game/ui/lobby/LobbyDataModule.h"
#include "game/ui/lobby/LobbyStageModule.h"
#include "game/ui/lobby/LobbyTemplates.h"
#include "game/ui/lobby/PlayerInfoHUD.h"
#include "support/ShippedProfileCatalogues.h"
#include "game/ui/lobby/LevelUpAndUnlockPopupUI.h"
#include "game/battle/stage/TreasureBoxManager.h"
#include "game/ui/lobby/LobbyRewardModule.h"
#include "game/ui/widgets/popups/RewardClaimPopupUI.h"
#include "game/ui/lobby/clear_guide/ClearGuideBox.h"
#include "game/ui/lobby/clear_guide/ClearGuidePopup.h"
#include "game/ui/lobby/stage_info/StageInfoPopupUI.h"
#include "game/ui/core/UITemplates.h"
#include "game/ui/lobby/treasure_boxes/StageTypeTapComponent.h"
#include "game/ui/lobby/treasure_boxes/TreasureBoxListUI.h"
#include "game/ui/lobby/treasure_boxes/StageTreasureBoxSystemComponent.h"
#include "game/ui/lobby/treasure_boxes/TreasureBoxDisplayComponent.h"
#include "game/ui/lobby/treasure_boxes/TreasureBoxPreviewPopup.h"
#include "game/services/notifications/StoreReviewManager.h"
#include "game/ui/widgets/popups/InduceReviewPopup.h"
#include "game/ui/lobby/treasure_boxes/TreasureBoxStageItem.h"
#include "game/core/messages/ProgressMessages.h"
#include "game/core/messages/AppMessages.h"
#include "game/core/messages/AudioMessages.h"
#include "game/ui/core/HideUnderOpenScreen.h"
#include "game/ui/reddot/RedDotComponent.h"
#include "game/ui/reddot/RedDotManager.h"
#include "pellum/services/IMessageBrokerService.h"
#include "pellum/services/Installer.h"
#include "support/FixedTimeConnection.h"
#include "support/ScopedEnv.h"
#include "support/LogCapture.h"
#include "game/events/hub/EventMainUI.h"
#include "game/events/schedule/EventScheduleManager.h"
#include "game/server/time/IServerTimeConnection.h"
#include "game/server/time/ServerTimeManager.h"
#include "game/server/time/TimeManager.h"
#include "game/events/infinity_craft/InfinityCraftManager.h"
#include "game/data/events/EventScheduleSO.h"
#include "game/core/messages/EventMessages.h"
#include "support/TempDir.h"

namespace {

using game::EStageType;

// The stage table's records, loaded at once.
class LobbyStages final : public game::StageManager {
 public:
  // Writes straight into the base class's cache instead of loading anything. Existing entries stay
  // and an equal id is replaced, so a second call only adds: Fill({2105}) on top of the fixture's
  // set leaves 2001 to 2012 in place.
  void Fill(const std::vector<int32_t>& ids) {
    for (int32_t id : ids) {
      auto record = std::make_shared<game::StageDataSO>();
      record->stageID = id;
      record->stageName = "stage_name_" + std::to_string(id);
      _stageDataCache[id] = record;
    }
    // Set even for an empty id list. The base then takes its table as loaded, so a lookup is
    // answered from the cache filled above.
    _stageDataLoaded = true;
  }
  // Adds or replaces one full record, for tests that need more than an id and a name. The key is
  // read before the pointer is moved from: std::move is only a cast, and the assignment that
  // empties the parameter runs last. The record must not be null.
  void Put(std::shared_ptr<game::StageDataSO> record) { _stageDataCache[record->stageID] = std::move(record); }
};

// The wallet's save of a spend stays in memory: the profile refuses to confirm the server's data.
class LobbyProfile final : public game::PlayerDataManager {
 public:
  // Finishes without suspending and answers false, so a caller that awaits it goes on in the same
  // step.
  engine::Task<bool> LoadAndApplyServerCurrencyDataAsync() override { co_return false; }
  // What a battle leaves for the lobby's arrival popups.
  void Pend(std::vector<game::LevelUpRecord> levelUps, std::vector<game::EUnitType> units) {
    // Both lists are replaced, not extended, so one call describes the whole arrival. The base
    // class's pending checks read these same fields, which lets a test see afterwards that the
    // popup has used them up.
    _pendingLevelUpRewards = std::move(levelUps);
    _pendingUnlockedUnits = std::move(units);
  }
};

// Counts what the lobby reports, condition by condition.
class CountingQuests final : public game::DailyQuestManager {
 public:
  // The amount is added up here first and then passed to the real manager, so quest behaviour
  // stays as in the game. The tally is a sum of amounts, not a number of calls: reports of 1 and 2
  // for one condition read back as 3.
  void UpdateQuestProgress(game::EDailyQuestCondition condition, int32_t amount) override {
    _reported[condition] += amount;
    DailyQuestManager::UpdateQuestProgress(condition, amount);
  }
  // A condition that was never reported reads as 0. The lookup uses find instead of the index
  // operator, which would insert an entry and could not be used in a const method.
  int32_t Reported(game::EDailyQuestCondition condition) const {
    const auto it = _reported.find(condition);
    return it == _reported.end() ? 0 : it->second;
  }
  // Clears this class's tally only. The base manager's own progress is reset separately with
  // ResetToDefaultValues, and a table-driven test that reuses the manager calls both between rows.
  void ClearReports() { _reported.clear(); }

 private:
  std::map<game::EDailyQuestCondition, int32_t> _reported;
};

// Counts the wallet's own saves (a change made with its automatic save starts one).
class CountingWallet final : public game::CurrencyManager {
 public:
  // Public so that a test can set it back to 0 just before the step it measures; wallet changes
  // made while preparing a case may count as saves as well.
  int32_t saves = 0;
  // Stands in for the real save: it counts the call, writes nothing and hands back a finished
  // task, so no save is left running when a test ends.
  engine::Task<> SaveCurrencyDataAsync() override {
    ++saves;
    return engine::CompletedTask();
  }
};

// The server clock of the start-up popups, moved by the test.
class ClockedLobby final : public game::LobbyUIManager {
 public:
  // Empty means that no server clock is synced, which is how each test starts. A value is a time
  // in ticks, ten million to the second.
  std::optional<int64_t> now;
  std::optional<int64_t> SyncedServerNowTick() override { return now; }
};

// Builds a lobby controller over a private locator for each test and records scene loads instead
// of performing them. Tests normally set unlocks and saved values on the doubles, run Init, then
// ShowLobby, and read the held screens. The managers are registered by raw pointer, so the shared
// pointers below own them and must live until the controller has been cleaned up. Managers that
// only one test needs are added to the locator there and taken out again at its end.
class LobbyTest : public test_ui::ManagersTest {
 protected:
  void SetUp() override {
    game::AudioUtils::ResetForTests();
    // The base set-up comes before the managers are made, because some of them need the running
    // engine in their constructors. That is also why they are pointers filled here and not plain
    // members.
    ManagersTest::SetUp();
    // Registers the built-in lobby layouts, from which the later Show calls make their screens.
    game::LobbyTemplates::RegisterAll();
    _stages = std::make_shared<LobbyStages>();
    _unlocks = std::make_shared<game::StageUnlockManager>();
    _profile = std::make_shared<LobbyProfile>();
    _wallet = std::make_shared<CountingWallet>();
    _scenes = std::make_shared<game::SceneManager>();
    _quests = std::make_shared<CountingQuests>();
    _lobby = std::make_shared<ClockedLobby>();
    // The locator in use is remembered before the binding is cleaned, so that TearDown can bind it
    // again. TryResolve may yield null when none was bound, and TearDown tests for that.
    _rootLocator = pellum::MainInstaller::TryResolve<game::IServiceLocator>();
    pellum::MainInstaller::Clean<game::IServiceLocator>();
    // From here on, whatever resolves the service locator gets the fixture's own. A manager that
    // is not put into it below is absent for the lobby, and several tests count on such an
    // absence.
    pellum::MainInstaller::Bind<game::IServiceLocator>(&locator);
    locator.Put<game::UIManager>(&ui());
    locator.Put<game::ResourceManager>(game::FindRootManager<game::ResourceManager>());
    locator.Put<game::StageManager>(&stages());
    locator.Put<game::StageUnlockManager>(&unlocks());
    locator.Put<game::PlayerDataManager>(&profile());
    locator.Put<game::CurrencyManager>(&wallet());
    locator.Put<game::SceneManager>(&scenes());
    locator.Put<game::DailyQuestManager>(&quests());
    locator.Put<game::LobbyUIManager>(&lobby());
    std::vector<int32_t> ids;
    // Twelve stages of the normal track, 2001 to 2012, six of the elite track, 3001 to 3006, and
    // one dungeon id. The dungeon id is there so that a refusal of 4001 can't be explained by a
    // record that does not exist.
    for (int32_t id = 2001; id <= 2012; ++id) ids.push_back(id);
    for (int32_t id = 3001; id <= 3006; ++id) ids.push_back(id);
    ids.push_back(4001);
    stages().Fill(ids);
    // Makes the ids available, which is not the same as unlocked: the unlocked ones are set per
    // test through Unlock.
    unlocks().SetAvailableStageIDs(ids);
    // Enough for four starts at the shipped cost of 5, so a refusal in a test with untouched
    // stamina has another cause.
    wallet().SetCurrency(game::ECurrencyType::Stamina, 20);
    // Replaces the scene change by a note of its mode and stage id. A start can then be checked by
    // the length and content of the list, while the test scene stays loaded.
    lobby().StartGameSceneLoad = [this](game::GameModeType mode, int32_t id) { loads.push_back({mode, id}); };
  }
  void TearDown() override {
    // The controller is cleaned up first, while its locator and all the managers in it still
    // exist. The two frames after it let pending work of the screens and tasks run out before
    // anything is destroyed.
    lobby().Cleanup();
    RunFrames(2);
    _lobby.reset();
    pellum::MainInstaller::Clean<game::IServiceLocator>();
    // Rebinds what SetUp found, after the private locator is unbound. With nothing bound before,
    // the binding stays empty, as it was.
    if (_rootLocator != nullptr) pellum::MainInstaller::Bind<game::IServiceLocator>(_rootLocator);
    // The managers go after the controller that used them and before the base teardown, in the
    // reverse of the order in which they were made.
    _quests.reset();
    _scenes.reset();
    _wallet.reset();
    _profile.reset();
    _unlocks.reset();
    _stages.reset();
    ManagersTest::TearDown();
    game::AudioUtils::ResetForTests();
  }

  // Loads the unlocked ids of both tracks at once. The first stage of a track needs no entry: with
  // only 2002 and 2105 given, the treasure-box list still shows three rows, 2001 among them.
  void Unlock(std::vector<int32_t> normal, std::vector<int32_t> elite = {}) { unlocks().LoadStageUnlockData(normal, elite); }
  // Starts the controller and waits for it. Unlocks and saved selections have to be set before
  // this call, since the stage module restores its selection while it initialises. An ASSERT here
  // ends only this helper and marks the test as failed; the caller's next line still runs.
  void Init() {
    engine::Task<> init = lobby().InitializeAsync();
    ASSERT_TRUE(RunUntil([&] { return init.IsCompleted(); }));
    ASSERT_TRUE(init.IsSucceeded());
  }
  // Dereferenced without a check, so Init has to come first.
  game::LobbyStageModule& stageModule() { return *lobby().GetStageModule(); }
  int32_t Stamina() { return wallet().GetCurrency(game::ECurrencyType::Stamina); }
  // Read from the controller's data module, so the expectations follow the configured cost and not
  // a number repeated in the tests. Needs Init first.
  int32_t Cost() { return lobby().GetDataModule()->GetGameStaminaCost(); }
  // The lobby started and shown: its main screen, or null.
  game::LobbyMainUI* ShowLobbyScreen() {
    // Init and ShowLobby return nothing, so a failure inside them shows here as a null screen,
    // which the callers assert on.
    Init();
    ShowLobby();
    return lobby().HeldLobbyMainUI();
  }
  // The lobby shown again with every door of its right column up, laid out: the column, or null.
  engine::Transform* ShowEveryRightDoor(game::LobbyMainUI* screen) {
    if (screen == nullptr) return nullptr;
    engine::Transform* doors = screen->_rightButtonsRoot->transform();
    // Switches the doors on directly, whatever their unlock and event rules say, to get the
    // fullest column the layout can show.
    for (int32_t i = 0; i < doors->childCount(); ++i) doors->GetChild(i)->gameObject()->SetActive(true);
    // Showing the already open screen again is what lays the column out. Without it the doors just
    // switched on would keep their old places, and the measured rectangles would mean nothing.
    ui().Show<game::LobbyMainUI>();
    RunFor(0.1f);
    return doors;
  }
  // Shows the lobby screens and lets the main screen finish its first stage sync.
  void ShowLobby() {
    // Two separate waits are needed: the show task ends when the screens are up, while the main
    // screen raises IsInitialized after its first stage sync. The second condition tests the
    // pointer first, since the screen may not be held yet.
    engine::Task<> show = lobby().ShowLobbyUIAsync();
    ASSERT_TRUE(RunUntil([&] { return show.IsCompleted(); }));
    ASSERT_TRUE(RunUntil([&] { return lobby().HeldLobbyMainUI() && lobby().HeldLobbyMainUI()->IsInitialized; }));
  }

  // A server clock synced through the fixed connection (Thursday 2026-01-01 12:00 UTC) that then
  // follows the manual clock, in the locator.
  void StartServerClock(support::FixedTimeConnection& connection, std::shared_ptr<game::ServerTimeManager>& clock) {
    // The connection is bound before the clock starts, because the first sync goes through it. It
    // is bound by address and owned by the calling test, so it must live until StopServerClock has
    // unbound it.
    pellum::MainInstaller::Bind<game::IServerTimeConnection>(&connection);
    clock = std::make_shared<game::ServerTimeManager>();
    engine::Task<> sync = clock->InitializeAsync();
    // Asks for the finished task and for the synced state, because a task can end without a sync.
    // Callers wrap the helper in ASSERT_NO_FATAL_FAILURE, so that a failed sync ends their test
    // too.
    ASSERT_TRUE(RunUntil([&] { return sync.IsCompleted() && clock->IsServerTimeSynced(); }, 600));
    locator.Put<game::ServerTimeManager>(clock.get());
  }
  // Undoes StartServerClock in a fixed order: out of the locator first, so nobody finds a clock
  // that is shutting down, then the clean-up, and the connection's binding last, since the clock
  // may use it up to then. The caller's shared pointer still owns the clock.
  void StopServerClock(game::ServerTimeManager& clock) {
    locator.Remove<game::ServerTimeManager>();
    clock.Cleanup();
    pellum::MainInstaller::Clean<game::IServerTimeConnection>();
  }

  // Holds plain pointers and keeps nothing alive. A test that puts one of its own local objects in
  // must take it out before the end of its body, because TearDown still runs the controller's
  // clean-up afterwards.
  test_meta::TestLocator locator;
  // The binding found by SetUp, not owned here; null when there was none.
  game::IServiceLocator* _rootLocator = nullptr;
  // Made once the engine runs (some managers need it when they are constructed).
  std::shared_ptr<LobbyStages> _stages;
  std::shared_ptr<game::StageUnlockManager> _unlocks;
  std::shared_ptr<LobbyProfile> _profile;
  std::shared_ptr<CountingWallet> _wallet;
  std::shared_ptr<game::SceneManager> _scenes;
  std::shared_ptr<CountingQuests> _quests;
  std::shared_ptr<ClockedLobby> _lobby;
  // These accessors dereference the pointers and are valid from SetUp until TearDown resets them.
  LobbyStages& stages() { return *_stages; }
  game::StageUnlockManager& unlocks() { return *_unlocks; }
  LobbyProfile& profile() { return *_profile; }
  CountingWallet& wallet() { return *_wallet; }
  game::SceneManager& scenes() { return *_scenes; }
  CountingQuests& quests() { return *_quests; }
  ClockedLobby& lobby() { return *_lobby; }
  // One entry for each scene load asked for, in order. A refused start leaves it empty.
  std::vector<std::pair<game::GameModeType, int32_t>> loads;
};

// ---- the start request ----

TEST_F(LobbyTest, RequestGameStartRunsEveryRefusalBeforeTheStaminaIsSpent) {
  // One row of the refusal table. The mode is empty for a refused start and is read only when a
  // start is expected; tutorialRunning and sceneManager decide which managers the locator holds
  // for that row.
  struct Case {
    const char* name;
    int32_t stageID;
    int32_t stamina;
    bool tutorialRunning;
    bool sceneManager;
    bool started;
    std::optional<game::GameModeType> mode;
    int32_t eliteQuestSteps;
  };
  // Each refusal differs from an accepted row in what it tests. 2006 is not unlocked and starts
  // only while the tutorial runs; 4 stamina is one short of the cost of 5. The row for 4500 also
  // runs the tutorial, so the lock can't be what refuses it: it fails for want of a mode.
  const Case cases[] = {
      {"unlocked standard stage", 2003, 20, false, true, true, game::GameModeType::Standard, 0},
      {"locked stage", 2006, 20, false, true, false, std::nullopt, 0},
      {"locked stage during the tutorial", 2006, 20, true, true, true, game::GameModeType::Standard, 0},
      {"short stamina", 2003, 4, false, true, false, std::nullopt, 0},
      {"elite stage counts a quest step", 3001, 20, false, true, true, game::GameModeType::Elite, 1},
      {"no mode for id 4500", 4500, 20, true, true, false, std::nullopt, 0},
      {"no scene manager", 2003, 20, false, false, false, std::nullopt, 0},
  };
  Unlock({2002, 2003});
  Init();
  game::TutorialManager tutorial;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The rows share one controller, wallet and quest manager, so everything a row measures is set
    // back first. Otherwise the elite row's quest step or an earlier load would count in a later
    // row.
    loads.clear();
    quests().ResetToDefaultValues();
    quests().ClearReports();
    wallet().SetCurrency(game::ECurrencyType::Stamina, c.stamina);
    // The tutorial object carries the state and the locator decides whether the controller sees it
    // at all. Rows without a running tutorial take it out, so they also cover a lobby that has no
    // tutorial manager.
    tutorial.SetTutorialCompleted(!c.tutorialRunning);
    if (c.tutorialRunning) {
      locator.Put<game::TutorialManager>(&tutorial);
    } else {
      locator.Remove<game::TutorialManager>();
    }
    if (c.sceneManager) {
      locator.Put<game::SceneManager>(&scenes());
    } else {
      locator.Remove<game::SceneManager>();
    }
    // A known value other than any stage that starts in the table, so the check after a start
    // proves that the request itself wrote the stage.
    scenes().SelectedStageID = 2001;
    // Reset after the stamina was set, so that only the spend of the request is counted.
    wallet().saves = 0;
    EXPECT_EQ(lobby().RequestGameStart(c.stageID), c.started);
    // With the cost of 5 an accepted start takes 20 down to 15, while the refused row with 4 keeps
    // its 4. Comparing the refused rows as well shows that no refusal happens after the payment.
    EXPECT_EQ(Stamina(), c.started ? c.stamina - Cost() : c.stamina) << "stamina is spent only on a start";
    EXPECT_EQ(wallet().saves, c.started ? 1 : 0) << "the spend saves the wallet by itself";
    EXPECT_EQ(profile().GetStageAttemptCount(c.stageID), 0) << "the battle set-up counts the attempt, not the start";
    EXPECT_EQ(profile().TotalGamePlayCount(), 0);
    // An ASSERT, because the next lines index into the list and would read past its end if a load
    // had not been recorded.
    ASSERT_EQ(loads.size(), c.started ? 1u : 0u);
    if (c.started) {
      EXPECT_EQ(loads[0].first, *c.mode);
      EXPECT_EQ(loads[0].second, c.stageID);
      EXPECT_EQ(scenes().SelectedStageID, c.stageID);
    }
    EXPECT_EQ(quests().Reported(game::EDailyQuestCondition::ChallengeEliteStage), c.eliteQuestSteps);
  }
  EXPECT_NE(ui().IsOpened<game::StaminaPurchasePopupUI>(), nullptr) << "short stamina opened the purchase popup";
  // The manager is a local of this test and dies before TearDown runs, so the locator must let go
  // of it here.
  locator.Remove<game::TutorialManager>();
}

// Checks the cost lookup on its own with hand-made rows, then once through the started controller.
// Only the row with the cost's id matters: an empty table gives 5, a table with just the maximum
// of 30 also gives 5, and adding a cost row of 10 gives 10.
TEST_F(LobbyTest, TheStaminaCostComesFromTheSettingsAndFallsBackToFive) {
  // Builds a mutable row and returns it as a pointer to const, the element type StaminaCostFrom
  // takes.
  auto row = [](game::EStaminaSettingID id, int32_t value) {
    auto r = std::make_shared<game::StaminaSettingDataSO>();
    r->settingID = id;
    r->value = value;
    return std::shared_ptr<const game::StaminaSettingDataSO>(r);
  };
  using S = game::EStaminaSettingID;
  EXPECT_EQ(game::LobbyDataModule::StaminaCostFrom({}), 5);
  EXPECT_EQ(game::LobbyDataModule::StaminaCostFrom({row(S::MAX_STAMINA, 30)}), 5);
  EXPECT_EQ(game::LobbyDataModule::StaminaCostFrom({row(S::MAX_STAMINA, 30), row(S::GAME_STAMINA_COST, 10)}), 10);
  Init();
  EXPECT_EQ(Cost(), 5) << "the shipped setting";
}

// ---- the stage selection ----

TEST_F(LobbyTest, TheStageModuleRestoresTracksAndRefusesDungeonIds) {
  // Normal stages up to 2005 and elite stages up to 3003 are unlocked. The gap above them matters:
  // the ids chosen later lie beyond it and show which checks look at unlocks.
  Unlock({2002, 2003, 2004, 2005}, {3002, 3003});
  struct Case {
    int32_t savedNormal;
    int32_t expected;
  };
  // A saved 2001 is the track's first stage: the track opens on its highest unlocked stage.
  for (const Case& c : {Case{2001, 2005}, Case{2003, 2003}, Case{2099, 2005}}) {
    SCOPED_TRACE(c.savedNormal);
    profile().SetLastSelectedNormalStageID(c.savedNormal);
    // A fresh pair of modules for each row, because the saved id is read during initialisation.
    // The data module is declared first since the stage module holds a pointer to it and has to be
    // destroyed before it.
    game::LobbyDataModule data(&lobby());
    game::LobbyStageModule module(&lobby(), &data);
    engine::Task<> init = module.InitializeAsync();
    ASSERT_TRUE(RunUntil([&] { return init.IsCompleted(); }));
    EXPECT_EQ(module.CurrentStageType(), EStageType::Normal);
    EXPECT_EQ(module.SelectedStageID(), c.expected);
  }
  // The controller starts after the loop with the loop's last saved id, 2099, still in the
  // profile. Its own module therefore opens on 2005, the value that the switch to the elite track
  // stores below.
  Init();
  game::LobbyStageModule& module = stageModule();
  // 3005 lies above the highest unlocked elite stage, 3003, and is accepted all the same: the
  // selection asks whether the track lists the id, not whether the player may play it. The start
  // request is where the lock is tested.
  EXPECT_TRUE(module.SetSelectedStage(3005)) << "3005 is listed in the elite track";
  EXPECT_EQ(module.CurrentStageType(), EStageType::Elite);
  EXPECT_EQ(module.SelectedStageID(), 3005);
  EXPECT_EQ(profile().LastSelectedEliteStageID(), 3005);
  EXPECT_EQ(profile().LastSelectedNormalStageID(), 2005) << "the normal selection was stored on the switch";

  // 5001 has no record at all and 4001 has one, so the pair covers both refusals. Neither may
  // disturb the current track or selection, which the next two lines confirm.
  EXPECT_FALSE(module.SetSelectedStage(5001));
  EXPECT_FALSE(module.SetSelectedStage(4001)) << "a dungeon id in the records is still refused";
  EXPECT_EQ(module.SelectedStageID(), 3005);
  EXPECT_EQ(module.CurrentStageType(), EStageType::Elite);
}

// Covers the range of the two arrows. The availability pair holds the previous arrow first and the
// next arrow second. The next arrow may lead one stage past the unlocked ones, so the player can
// look at what comes next, and no further.
TEST_F(LobbyTest, TheNextArrowReachesTheFirstLockedStageOnly) {
  Unlock({2002, 2003, 2004, 2005, 2006, 2007, 2008, 2009, 2010});
  Init();
  game::LobbyStageModule& module = stageModule();
  // The selection is put on the last unlocked stage, so a single step lands on 2011, the first
  // locked one. From there 2012 is neither unlocked nor the first locked stage, and the next arrow
  // goes off.
  ASSERT_TRUE(module.SetSelectedStage(2010));
  EXPECT_EQ(module.GetNavigationAvailability(), std::make_pair(true, true)) << "2011 is the first locked stage";
  ASSERT_TRUE(module.MoveToNextStage()) << "stepping does not test unlocks";
  EXPECT_EQ(module.SelectedStageID(), 2011);
  EXPECT_EQ(module.GetNavigationAvailability(), std::make_pair(true, false)) << "2012 is neither";
  // Back to the lower end: the first stage of the track has no predecessor, so the step is refused
  // and the previous arrow is off.
  ASSERT_TRUE(module.SetSelectedStage(2001));
  EXPECT_FALSE(module.MoveToPreviousStage());
  EXPECT_EQ(module.GetNavigationAvailability().first, false);
}

// ---- the lobby screens ----

TEST_F(LobbyTest, ShowingTheLobbyActivatesItWithTheMainScreensInformationBar) {
  Unlock({2002, 2003});
  // The saved choice is an unlocked stage other than the highest, 2003. Seeing 2002 later proves
  // that the saved id was applied and not the fallback.
  profile().SetLastSelectedStageID(2002);
  Init();
  ShowLobby();
  EXPECT_TRUE(lobby().IsLobbyUIActive()) << "the bar of the main screen is the controller's";
  ASSERT_NE(lobby().HeldPlayerInfoHUD(), nullptr);
  EXPECT_TRUE(lobby().IsStaminaTimerActive());
  EXPECT_EQ(stageModule().SelectedStageID(), 2002) << "the saved selection was applied";
  EXPECT_EQ(lobby().HeldLobbyMainUI()->SelectedStageID(), 2002);

  // The wallet is changed behind the screen's back and 1.1 s are run, just more than the refresh
  // period. The text can then only have changed through the timer, which also shows that the timer
  // really runs.
  wallet().SetCurrency(game::ECurrencyType::Stamina, 17);
  RunFor(1.1f);
  EXPECT_EQ(lobby().HeldPlayerInfoHUD()->_staminaText->text(), "17/30") << "the 1 s refresh";

  // Hiding must undo everything that showing set up: the active flag, the stamina timer, the held
  // pointer and the open screen are each checked.
  engine::Task<> hide = lobby().HideLobbyUIAsync();
  ASSERT_TRUE(RunUntil([&] { return hide.IsCompleted(); }));
  EXPECT_FALSE(lobby().IsLobbyUIActive());
  EXPECT_FALSE(lobby().IsStaminaTimerActive());
  EXPECT_EQ(lobby().HeldLobbyMainUI(), nullptr);
  EXPECT_EQ(ui().IsOpened<game::LobbyMainUI>(), nullptr);
}

// Hiding the lobby hides the screens the controller holds; a tab bar it never showed is not its own.
TEST_F(LobbyTest, HidingTheLobbyHidesOnlyTheScreensTheControllerHolds) {
  Init();
  // The tab bar is shown through the UI manager and not by the controller, so the controller holds
  // no pointer to it and has to leave it alone.
  ASSERT_NE(ui().Show<game::BottomTabHUD>(), nullptr);
  RunFrames(2);
  engine::Task<> hide = lobby().HideLobbyUIAsync();
  ASSERT_TRUE(RunUntil([&] { return hide.IsCompleted(); }));
  EXPECT_NE(ui().IsOpened<game::BottomTabHUD>(), nullptr);
  ui().Hide<game::BottomTabHUD>();
  RunFrames(2);
}

// A failed show must not escape as a failed task: the controller logs it, the task still succeeds,
// and neither the active flag nor the stamina timer is left on.
TEST_F(LobbyTest, ShowingTheLobbyWithoutAUiManagerIsLoggedAndActivatesNothing) {
  Init();
  locator.Remove<game::UIManager>();
  // Earlier log lines are dropped, so the error found below comes from this show.
  ClearLogs();
  engine::Task<> show = lobby().ShowLobbyUIAsync();
  ASSERT_TRUE(RunUntil([&] { return show.IsCompleted(); }));
  EXPECT_TRUE(show.IsSucceeded());
  EXPECT_TRUE(HasLog(engine::LogLevel::Error, "Failed to show lobby UI: UIManager를 찾을 수 없습니다"));
  EXPECT_FALSE(lobby().IsLobbyUIActive());
  EXPECT_FALSE(lobby().IsStaminaTimerActive());
  // Put back so that the fixture's teardown finds the locator as SetUp left it.
  locator.Put<game::UIManager>(&ui());
}

// The bar's nickname carries the membership colouring: a gold member's name is drawn in the gold
// two-tone, and a rename keeps it (the widget follows the text's change notice at once).
TEST_F(LobbyTest, TheBarsNicknameKeepsItsMembershipColoursThroughARename) {
  Unlock({2002});
  Init();
  ShowLobby();
  game::PlayerInfoHUD* bar = lobby().HeldPlayerInfoHUD();
  ASSERT_NE(bar, nullptr);
  engine::Text* name = bar->_nicknameText.Get();
  ASSERT_NE(name, nullptr);
  ASSERT_NE(name->GetComponent<game::MembershipNameComponent>(), nullptr);
  // The colouring is applied to the text first and the name is changed afterwards. A rename that
  // rebuilt the text with plain colours would lose the gradient, which is what the last line would
  // notice.
  game::TextUtility::ApplyNicknameColor(name, game::TextUtility::PASS_GOLD);
  name->SetText("Renamed player");
  const engine::Color gold = game::Color32::From(game::TextUtility::GoldTopColor).ToColor();
  const engine::Color white = engine::Color::White();
  // The gradient has four corner colours: the first two are gold and the last two white, which
  // gives the two-tone look.
  EXPECT_EQ(name->vertexGradient(), (engine::Text::VertexGradient{gold, gold, white, white}));
}

// The information bar's gem icon gives a punch when a reward popup closes, then rests at its size.
TEST_F(LobbyTest, TheGemIconPunchesWhenARewardPopupCloses) {
  Unlock({2002});
  Init();
  ShowLobby();
  game::PlayerInfoHUD* bar = lobby().HeldPlayerInfoHUD();
  ASSERT_NE(bar, nullptr);
  engine::Transform* icon = bar->_gemIcon.Get()->transform();
  ASSERT_NE(icon->gameObject()->GetComponent<game::TweenAutoPlayOnEvent>(), nullptr);
  // A few idle frames first, to rule out an icon that animates by itself on opening; the exact
  // scale of 1 is the baseline for the punch.
  RunFrames(5);
  EXPECT_FLOAT_EQ(icon->localScale().x, 1.0f) << "no punch before a reward";
  pellum::MainInstaller::Resolve<pellum::IMessageBrokerService>()->PublishSafe(game::RewardPopupClosedMessage::Instance());
  RunFrames(3);
  EXPECT_NE(icon->localScale().x, 1.0f);
  // Half a second covers the whole punch. The tolerance of 0.001 is there because the animation
  // ends on computed values, not on an assigned 1.
  RunFor(0.5f);
  EXPECT_NEAR(icon->localScale().x, 1.0f, 1e-3f);
}

// The bar's experience fills toward the next level, empty against a requirement below 1; at the
// last level, which has no next one, "MAX" stands over a bar filled as any other (current over the
// table's no-level figure).
TEST_F(LobbyTest, TheExperienceBarFillsTowardTheNextLevelAndShowsMaxAtTheLast) {
  Unlock({2002});
  Init();
  ShowLobby();
  game::PlayerInfoHUD* bar = lobby().HeldPlayerInfoHUD();
  ASSERT_NE(bar, nullptr);
  struct Case {
    int32_t level, exp, required;
    float fill;
    bool max;
  };
  // 30 of 120 fills a quarter. The last level divides by the table's marker for no next level
  // instead of filling the bar up, so its fill is 6 over that marker. A requirement of 0 gives an
  // empty bar and no division by zero.
  const Case cases[] = {
      {5, 30, 120, 0.25f, false},
      {60, 6, game::PlayerDataManager::NO_NEXT_LEVEL_EXP, 6.0f / game::PlayerDataManager::NO_NEXT_LEVEL_EXP, true},
      {4, 0, 100, 0.0f, false},
      {7, 10, 0, 0.0f, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    // The first three values belong to the row; the other four are the bar's remaining figures,
    // the same throughout, and are not looked at here.
    bar->UpdatePlayerInfo(c.level, c.exp, c.required, 100, 0, 10, 30);
    EXPECT_FLOAT_EQ(bar->_expBar->fillAmount(), c.fill);
    engine::Text* max = bar->_expMaxText.Get();
    ASSERT_NE(max, nullptr);
    EXPECT_EQ(max->gameObject()->activeSelf(), c.max);
    // The text is compared only where the label shows. On the other rows its content does not
    // matter, as the object is switched off.
    if (c.max) {
      EXPECT_EQ(max->text(), game::LocalizationManager::GetLocalizedText("max_level"));
    }
  }
}

// The shipped bar keeps the badges of its settings and profile buttons, each on its own button
// with its own node.
TEST_F(LobbyTest, TheBarHoldsTheBadgesOfItsSettingsAndProfileButtons) {
  Unlock({2002});
  Init();
  ShowLobby();
  game::PlayerInfoHUD* bar = lobby().HeldPlayerInfoHUD();
  ASSERT_NE(bar, nullptr);
  ASSERT_TRUE(bar->_settingsButton && bar->_profileButton) << "the shipped bar holds both buttons";
  // Pairs each badge field with the button it must sit in and the node it must listen to. Swapped
  // fields would still be non-null, so the test compares against the badge found below the button
  // itself.
  const struct {
    game::RedDotComponent* badge;
    engine::Button* button;
    const char* node;
  } cases[] = {{bar->_settingsButtonRedDot.Get(), bar->_settingsButton.Get(), "Setting"},
               {bar->_profileButtonRedDot.Get(), bar->_profileButton.Get(), "Lobby.Profile"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.node);
    ASSERT_NE(c.badge, nullptr);
    EXPECT_EQ(c.badge, c.button->GetComponentInChildren<game::RedDotComponent>(true));
    EXPECT_EQ(c.badge->NodeID(), c.node);
  }
}

// The bar's profile button wears the player's equipped icon and frame from the shipped
// catalogues, and puts on a new one when the profile reports it changed.
TEST_F(LobbyTest, TheProfileButtonWearsTheEquippedIconAndFrameAndFollowsAChange) {
  // Makes the shipped icon and frame catalogues available through the fixture's locator. The
  // unlock manager it registers is taken out at the end of the test, before this local is
  // destroyed.
  support::ShippedProfileCatalogues profiles(locator);
  engine::Task<> load = profiles.Load();
  ASSERT_TRUE(RunUntil([&] { return load.IsCompleted(); }, 60));
  const game::ProfileCatalogue* icons = profiles.unlocks.GetProfileIconData();
  const game::ProfileCatalogue* frames = profiles.unlocks.GetProfileFrameData();
  ASSERT_TRUE(icons != nullptr && frames != nullptr);
  ASSERT_GE(icons->Entries().size(), 3u);
  ASSERT_GE(frames->Entries().size(), 3u);
  // The second entries are put on before the lobby is shown, so the first check covers what the
  // bar reads when it opens. The third entries follow later as the change; that is why three are
  // required of each catalogue.
  profile().SetEquippedIconIndex(icons->Entries()[1].index);
  profile().SetEquippedFrameIndex(frames->Entries()[1].index);
  Unlock({2002});
  Init();
  ShowLobby();
  game::PlayerInfoHUD* bar = lobby().HeldPlayerInfoHUD();
  ASSERT_NE(bar, nullptr);
  ASSERT_TRUE(bar->_profileIconImage && bar->_profileFrameImage) << "the shipped bar holds both images";
  RunFrames(3);
  EXPECT_EQ(bar->_profileIconImage->sprite(), icons->Entries()[1].sprite);
  EXPECT_EQ(bar->_profileFrameImage->sprite(), frames->Entries()[1].sprite);

  // Both indices change in the profile, but the first message names only the icon. The frame must
  // keep its old picture until its own message arrives, so the bar acts on the flags of the
  // message and not on every difference.
  profile().SetEquippedIconIndex(icons->Entries()[2].index);
  profile().SetEquippedFrameIndex(frames->Entries()[2].index);
  game::ProfileChangedEventData changed;
  changed.IconChanged = true;
  pellum::MainInstaller::Resolve<pellum::IMessageBrokerService>()->PublishSafe(changed);
  RunFrames(3);
  EXPECT_EQ(bar->_profileIconImage->sprite(), icons->Entries()[2].sprite);
  EXPECT_EQ(bar->_profileFrameImage->sprite(), frames->Entries()[1].sprite) << "only the icon was reported";
  changed.IconChanged = false;
  changed.FrameChanged = true;
  pellum::MainInstaller::Resolve<pellum::IMessageBrokerService>()->PublishSafe(changed);
  RunFrames(3);
  EXPECT_EQ(bar->_profileFrameImage->sprite(), frames->Entries()[2].sprite);
  // The screens are closed while the catalogues they draw from still exist; these are locals and
  // are gone before TearDown.
  engine::Task<> hide = lobby().HideLobbyUIAsync();
  ASSERT_TRUE(RunUntil([&] { return hide.IsCompleted(); }));
  locator.Remove<game::ContentUnlockManager>();
}

// An open patrol's scope turns its beam frame by frame; a locked patrol shows the still scope.
TEST_F(LobbyTest, TheOpenPatrolsScopeSweepsAndALockedOneStandsStill) {
  game::ContentUnlockManager contents;
  locator.Put<game::ContentUnlockManager>(&contents);
  Unlock({2002});
  Init();
  ShowLobby();
  game::LobbyMainUI* screen = lobby().HeldLobbyMainUI();
  ASSERT_NE(screen, nullptr);
  engine::GameObject* icon = screen->_patrolButtonIcon.Get();
  ASSERT_NE(icon, nullptr);
  auto* sweep = icon->GetComponent<game::UISpriteFlipbook>();
  ASSERT_NE(sweep, nullptr);
  ASSERT_EQ(sweep->frames.size(), 8u) << "every sweep frame ships";
  auto* image = icon->GetComponent<engine::Image>();
  // Locked first, then open. The open pass thus starts from a still scope and shows that the
  // unlock itself sets the sweep going.
  for (bool open : {false, true}) {
    contents.LoadUnlockData(open ? std::vector<int32_t>{static_cast<int32_t>(game::EContentType::Feature_Patrol)}
                                 : std::vector<int32_t>{});
    screen->UpdatePatrolAndDungeonLocks();
    EXPECT_EQ(sweep->IsPlaying(), open);
    EXPECT_EQ(screen->_patrolButtonIconNoAnimation.Get()->activeSelf(), !open);
    if (!open) continue;
    std::vector<std::shared_ptr<const engine::Sprite>> shown;
    // Four samples, each an eighth of a second apart, taken before the wait, so the first sample
    // is the opening frame. They must match the first four frames in order, which fixes both the
    // speed, eight pictures a second, and the start at the first picture.
    for (int i = 0; i < 4; ++i) {
      shown.push_back(image->sprite());
      RunFor(1.0f / 8.0f);
    }
    EXPECT_EQ(shown, (std::vector<std::shared_ptr<const engine::Sprite>>(sweep->frames.begin(), sweep->frames.begin() + 4)));
  }
  locator.Remove<game::ContentUnlockManager>();
}

// The start button fades briefly when the lobby tab opens and returns to full strength. The dip is
// caught 0.1 s after the message, and after 0.5 s in all the alpha must be exactly 1, so the
// button can't stay faint after repeated openings.
TEST_F(LobbyTest, EachOpeningOfTheLobbyTabBlinksTheStartButton) {
  Unlock({2002});
  Init();
  ShowLobby();
  engine::Button* start = lobby().HeldLobbyMainUI()->_gameStartButton.Get();
  ASSERT_NE(start, nullptr);
  // Lets the effects of the first showing end, so that the fade measured below belongs to the
  // message.
  RunFor(0.5f);
  pellum::MainInstaller::Resolve<pellum::IMessageBrokerService>()->PublishSafe(game::LobbyTabOpenedMessage::Instance());
  RunFor(0.1f);
  // Looked up after the message, as the blink is what needs the group on the button.
  auto* group = start->gameObject()->GetComponent<engine::CanvasGroup>();
  ASSERT_NE(group, nullptr);
  EXPECT_LT(group->alpha(), 0.95f);
  RunFor(0.4f);
  EXPECT_FLOAT_EQ(group->alpha(), 1.0f);
}

// The start button ignores presses for 0.8 s after the screen starts, yet stays interactable: a
// press then plays the start sound and starts nothing. A drive waits for the block to pass. A
// locked stage makes the button inert after the block.
TEST_F(LobbyTest, AStartPressDuringTheStartUpBlockOnlySounds) {
  Unlock({2002});
  Init();
  ShowLobby();
  game::LobbyMainUI* screen = lobby().HeldLobbyMainUI();
  engine::Button* start = screen->_gameStartButton.Get();
  ASSERT_NE(start, nullptr);
  // The vector's address doubles as the subscription's key, and the handler writes into it by
  // reference. The unsubscribe further down therefore has to come before the vector goes out of
  // scope.
  std::vector<std::string> sounds;
  auto* broker = pellum::MainInstaller::Resolve<pellum::IMessageBrokerService>();
  broker->Subscribe<game::PlaySFXUnscaledMessage>(&sounds, [&sounds](const game::PlaySFXUnscaledMessage& played) {
    sounds.push_back(played.AudioPath);
  });
  // Checked at once, with no frame in between, since the block is short. The button is
  // interactable and blocked at the same time; a player's tap goes through to the button, while
  // the drive's readiness test reports false.
  ASSERT_TRUE(screen->IsGameStartButtonBlocked());
  EXPECT_TRUE(start->IsInteractable());
  EXPECT_FALSE(game::DriveRunner::ReadyForTap(*start->gameObject()));
  // The tap goes through the event system by element name, as a player's press would, and returns
  // the object it hit. The sound proves the press arrived, and IsGameStarting proves that it led
  // nowhere.
  EXPECT_EQ(engine::EventSystem::Current().TapElement("GameStartButton"), start->gameObject());
  EXPECT_EQ(sounds, std::vector<std::string>{"GameStart"});
  EXPECT_FALSE(screen->IsGameStarting());
  ClearLogs();
  // 0.85 s lies just past the 0.8 s block, so the same tap now goes through.
  RunFor(0.85f);
  EXPECT_FALSE(screen->IsGameStartButtonBlocked());
  EXPECT_TRUE(game::DriveRunner::ReadyForTap(*start->gameObject()));
  EXPECT_EQ(engine::EventSystem::Current().TapElement("GameStartButton"), start->gameObject());
  EXPECT_EQ(sounds, (std::vector<std::string>{"GameStart", "GameStart"}));
  // The fixture's locator has no server manager, so a start that gets past the block ends in this
  // error. The log line is used as proof that the handler ran on beyond the block.
  EXPECT_TRUE(HasLog(engine::LogLevel::Error, "[LobbyMainUI] ServerManager를 찾을 수 없습니다.")) << "the start road ran";
  broker->Unsubscribe<game::PlaySFXUnscaledMessage>(&sounds);

  // An empty unlocked list makes the selected stage count as locked. This uses the interactable
  // flag, which the timed block leaves alone, so the two reasons for a dead button stay separate.
  screen->UpdateUnlockedStages({});
  EXPECT_FALSE(start->IsInteractable()) << "the stage lock stays its own";
}

// A step to another stage, either way, replays both stage-change effects of the template over the
// stage's name, once.
TEST_F(LobbyTest, AStepToAnotherStageFlashesTheTemplatesStageChangeEffects) {
  Unlock({2002, 2003});
  Init();
  ShowLobby();
  game::LobbyMainUI* screen = lobby().HeldLobbyMainUI();
  ASSERT_NE(screen, nullptr);
  const std::array<engine::ParticleSystem*, 2> effects{screen->_stageChangeParticle1.Get(), screen->_stageChangeParticle2.Get()};
  // The name's rectangle is taken before the step, while its text is still that of the old stage.
  // The generous margins further down allow for a name of another length.
  const engine::Rect name = screen->_stageNameText->GetComponent<engine::RectTransform>()->WorldRect();
  for (engine::ParticleSystem* effect : effects) {
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->particleCount(), 0) << "nothing plays until a step";
    ASSERT_NE(effect->GetComponent<engine::UiParticles>(), nullptr) << "drawn with the screen";
  }
  const int32_t before = screen->SelectedStageID();
  screen->OnNextStageClicked();
  ASSERT_NE(screen->SelectedStageID(), before);
  RunFrames(2);
  for (engine::ParticleSystem* effect : effects) {
    const auto quads = effect->GetComponent<engine::UiParticles>()->Quads();
    ASSERT_FALSE(quads.empty());
    for (const auto& quad : quads) {
      // Corners 0 and 2 lie opposite each other, so their mean is the middle of the particle. The
      // accepted area is the name's rectangle widened by one width on either side and by two
      // heights above and below: a name at x 100 with width 200 admits centres between -100 and
      // 500.
      const engine::Vector2 centre = (quad.corners[0] + quad.corners[2]) * 0.5f;
      EXPECT_TRUE(centre.x > name.x - name.width && centre.x < name.x + 2.0f * name.width &&
                  centre.y > name.y - 2.0f * name.height && centre.y < name.y + 3.0f * name.height)
          << "over the stage's name";
    }
  }
  // One second is enough for the particles to die out. An effect set to loop would still have some
  // alive and fail here.
  RunFor(1.0f);
  for (engine::ParticleSystem* effect : effects) EXPECT_EQ(effect->particleCount(), 0) << "a flash, not a loop";
  screen->OnPreviousStageClicked();  // the way back flashes too
  RunFrames(2);
  for (engine::ParticleSystem* effect : effects) EXPECT_GT(effect->particleCount(), 0);
}

// A box's preview stays open while the controller hands the screen a new unlocked list, and a
// step to another stage closes it.
TEST_F(LobbyTest, ATreasureBoxPreviewStaysThroughAnUnlockUpdateAndCloseWithAStageStep) {
  Unlock({2002, 2003});
  game::LobbyMainUI* screen = ShowLobbyScreen();
  ASSERT_NE(screen, nullptr);
  game::TreasureBoxPreviewPopup* preview = screen->_treasureBoxPreviewPopup.Get();
  ASSERT_NE(preview, nullptr);
  // The click is sent as a message, in the shape a box sends it. The box is locked, so the screen
  // shows a preview and not a claim.
  game::TreasureBoxClickEventData click;
  click.StageID = screen->SelectedStageID();
  click.BoxType = game::ETreasureBoxType::Perfect;
  click.State = game::ETreasureBoxState::Locked;
  pellum::MainInstaller::Resolve<pellum::IMessageBrokerService>()->PublishSafe(click);
  RunFrames(1);
  ASSERT_TRUE(preview->IsShowing());
  // The list differs from the one in force by 2004, so it is a real change and not a repeat that
  // could be skipped.
  screen->UpdateUnlockedStages({2001, 2002, 2003, 2004});
  // The same 30 frames are used before both checks. They suffice for the preview to close after
  // the step below, so finding it open here means that it was not closing either.
  RunFrames(30);
  EXPECT_TRUE(preview->IsShowing()) << "an unlock update leaves the preview open";
  screen->OnNextStageClicked();
  RunFrames(30);
  EXPECT_FALSE(preview->IsShowing());
}

// A stage of the other track selected from outside the tabs (a clear, the treasure-box list, a
// quest's shortcut) moves the track tabs with the screen; a pick on the tabs sounds the click.
TEST_F(LobbyTest, ASelectionOnTheOtherTrackMovesTheTrackTabsWithIt) {
  game::LobbyMainUI* screen = ShowLobbyScreen();
  ASSERT_NE(screen, nullptr);
  game::StageTypeTapComponent* tabs = screen->_stageTypeTapComponent.Get();
  ASSERT_NE(tabs, nullptr);
  // The baseline: without a switch of track the tabs stand on normal, so the later changes come
  // from the calls on the screen.
  ASSERT_EQ(tabs->GetCurrentSelectedType(), game::EStageType::Normal);
  // The selection goes to the screen and not to the tabs. The module's track is asserted first, so
  // a failure after it can only be the tabs lagging behind.
  screen->SetSelectedStage(3001);
  ASSERT_EQ(stageModule().CurrentStageType(), game::EStageType::Elite);
  EXPECT_EQ(tabs->GetCurrentSelectedType(), game::EStageType::Elite);
  screen->SetSelectedStage(2001);
  EXPECT_EQ(tabs->GetCurrentSelectedType(), game::EStageType::Normal);
}

// Follows the selection after a clear in three situations: with no screen, with a next stage that
// is still locked, and with the lobby on show. In each the candidate is the cleared id plus one,
// taken only if it is unlocked.
TEST_F(LobbyTest, AClearMovesTheSelectionOnWithAndWithoutTheScreen) {
  Unlock({2002, 2003});
  Init();
  // A record with nothing but its id, which is enough for the controller to find the next stage.
  auto clearOf = [](int32_t id) {
    auto record = std::make_shared<game::StageDataSO>();
    record->stageID = id;
    return record;
  };
  // During a battle no screen is held: only the selection moves.
  unlocks().UnlockStage(2004);
  engine::Task<> first = lobby().HandleStageCompleted(clearOf(2003));
  ASSERT_TRUE(RunUntil([&] { return first.IsCompleted(); }));
  EXPECT_EQ(stageModule().SelectedStageID(), 2004);
  EXPECT_EQ(profile().LastSelectedStageID(), 2004);

  // A next stage that is not unlocked selects nothing.
  engine::Task<> locked = lobby().HandleStageCompleted(clearOf(2010));
  ASSERT_TRUE(RunUntil([&] { return locked.IsCompleted(); }));
  EXPECT_EQ(stageModule().SelectedStageID(), 2004);

  ShowLobby();
  unlocks().UnlockStage(2005);
  engine::Task<> second = lobby().HandleStageCompleted(clearOf(2004));
  // Time is run instead of waiting for the task, since what matters is that the screen has
  // followed. The task handle stays alive meanwhile.
  RunFor(0.3f);
  EXPECT_EQ(lobby().HeldLobbyMainUI()->SelectedStageID(), 2005) << "the held screen moves once initialised";
}

// A stage change that waits for the screen's first sync must also end when that screen disappears.
// Otherwise its polling loop would run on with nothing left to wait for.
TEST_F(LobbyTest, ChangeToNextStageStopsPollingOnceTheScreenIsGone) {
  Unlock({2002});
  Init();
  ShowLobby();
  // The flag is lowered by hand to put the finished screen back into the state before its first
  // sync, which would otherwise pass too quickly to catch.
  lobby().HeldLobbyMainUI()->IsInitialized = false;  // still syncing
  engine::Task<> change = lobby().ChangeToNextStage(2002);
  RunFor(0.5f);
  EXPECT_FALSE(change.IsCompleted()) << "it waits for the first sync";
  engine::Task<> hide = lobby().HideLobbyUIAsync();
  ASSERT_TRUE(RunUntil([&] { return hide.IsCompleted(); }));
  EXPECT_TRUE(RunUntil([&] { return change.IsCompleted(); }, 30)) << "the wait ends with the screen";
}

// ---- start-up popups ----

TEST_F(LobbyTest, AForcedPopupWaitsTwentyFourHoursOfServerTime) {
  // The preferences are pointed at a temporary folder, and the default store is reset afterwards
  // so that it is opened anew with this setting. The popup's record then neither reads nor alters
  // what other tests stored.
  support::TempDir dir;
  support::ScopedEnv data("VORDAN_DATA_DIR", dir.Path().c_str());
  engine::Prefs::ResetDefault();
  const std::string key = game::LobbyUIManager::FirstPurchasePopupLastShownKey;
  constexpr int64_t HOUR = game::LobbyUIManager::TICKS_PER_HOUR;
  EXPECT_TRUE(lobby().CanShowForcedPopup(key)) << "never shown";
  // Without a clock the popup may show but leaves no record. A time taken from anywhere else could
  // lock the popup for too long or too short once the server's time is known.
  lobby().MarkForcedPopupShown(key);
  EXPECT_FALSE(engine::Prefs::Default().HasKey(key)) << "no synced clock: nothing is recorded";

  lobby().now = 1000 * HOUR;
  lobby().MarkForcedPopupShown(key);
  EXPECT_EQ(engine::Prefs::Default().GetString(key), std::to_string(1000 * HOUR));
  // The clock follows the test's manual clock from here.
  const float start = engine::Time::unscaledTime();
  // Runs the engine's clock in four large steps and derives the server time from what actually
  // passed, at 1e7 ticks a second. Computing it from the engine's time keeps both clocks together.
  auto advance = [&](float seconds) {
    RunFor(seconds, seconds / 4.0f);
    lobby().now = 1000 * HOUR + static_cast<int64_t>((engine::Time::unscaledTime() - start) * 1e7);
  };
  // 23 hours after the record the popup is still held back, and the next step brings the total to
  // 24.1 hours. The tenth of an hour to spare keeps the rounding of a float clock out of the
  // result.
  advance(23.0f * 3600.0f);
  EXPECT_FALSE(lobby().CanShowForcedPopup(key));
  advance(1.1f * 3600.0f);
  EXPECT_TRUE(lobby().CanShowForcedPopup(key));
  // Starts with digits but is not a number as a whole. Reading just its first part would give a
  // time far in the past or a wrong one; the whole text has to be a number to count.
  engine::Prefs::Default().SetString(key, "12ab");
  EXPECT_TRUE(lobby().CanShowForcedPopup(key)) << "an unreadable record counts as never shown";
  // Drops the store opened in the temporary folder before that folder and the environment setting
  // end with the test.
  engine::Prefs::ResetDefault();
}

// ---- formats ----

TEST(PlayerInfoFormats, CurrencyAndTime) {
  // Amounts below 10 000 are written out, then comes K and from a million M, with one decimal. The
  // unit is chosen before rounding: 999 999 stays in thousands, 999.999 rounds to 1000.0, and the
  // text is 1000.0K. Negative amounts are below the first limit and stay plain.
  const std::pair<int32_t, const char*> currency[] = {{0, "0"},         {9'999, "9999"},     {10'000, "10.0K"},
                                                      {12'345, "12.3K"}, {999'999, "1000.0K"}, {1'000'000, "1.0M"},
                                                      {2'500'000, "2.5M"}, {-50, "-50"}};
  for (const auto& [amount, text] : currency) EXPECT_EQ(game::PlayerInfoHUD::FormatCurrency(amount), text) << amount;
  // Minutes and seconds, two digits each, with no hours: 3600 s are 60 whole minutes and read
  // 60:00, and 65 s read 01:05.
  const std::pair<int32_t, const char*> times[] = {{59, "00:59"}, {65, "01:05"}, {3'600, "60:00"}};
  for (const auto& [seconds, text] : times) EXPECT_EQ(game::PlayerInfoHUD::FormatTime(seconds), text) << seconds;
}

// ---- the tab bar ----

class UnitPanel : public game::UIBase {};

// Walks the tab bar through its states: locked tabs, a panel that reports itself open and closed,
// and the stop on taps while the level-up popup is open. The bar learns of panels only through
// OnPopupOpened and OnPopupClosed, which the test calls in the panel's place.
TEST_F(LobbyTest, TabsWaitForTheirUnlocksAndAReportedPanelReturnsToTheLobbyTab) {
  game::ContentUnlockManager contents;
  locator.Put<game::ContentUnlockManager>(&contents);
  RegisterScreen<UnitPanel>();
  // The registration belongs to the class and not to one bar, so it would outlast this test.
  // ClearPanelTabs at the end takes it away again. The predicate recognises a panel by its type,
  // and the cast yields null for any other screen.
  game::BottomTabHUD::RegisterPanelTab(game::EBottomTabType::UnitUpgrade,
                                       [](const game::UIBase* panel) { return dynamic_cast<const UnitPanel*>(panel) != nullptr; });
  auto* tabs = ui().Show<game::BottomTabHUD>();
  ASSERT_NE(tabs, nullptr);
  RunFrames(4);
  // Looks a tab up by its type, as the order in the bar is not fixed here. A missing tab throws,
  // which fails the test at that point instead of returning a reference to nothing.
  auto tab = [&](game::EBottomTabType type) -> game::BottomTabButton& {
    for (auto& record : tabs->_bottomTabs)
      if (record.tabType == type) return record;
    throw std::logic_error("no tab");
  };
  EXPECT_EQ(tabs->GetCurrentTab(), game::EBottomTabType::Lobby);
  EXPECT_FALSE(tab(game::EBottomTabType::Guild).button->gameObject()->activeSelf()) << "no guild before its unlock";
  EXPECT_TRUE(tab(game::EBottomTabType::UnitUpgrade).lockIcon->gameObject()->activeSelf());
  EXPECT_TRUE(tab(game::EBottomTabType::UnitUpgrade).button->interactable()) << "locked tabs stay tappable";
  EXPECT_FALSE(tab(game::EBottomTabType::Shop).lockIcon->gameObject()->activeSelf());

  int changes = 0;
  // Added after the bar is up, so the opening state does not count. Both attempts at the locked
  // tab must leave the counter at 0, which shows that they were refused and not made and undone.
  tabs->OnTabChanged.Add([&](game::EBottomTabType) { ++changes; });
  tabs->OnTabClicked(game::EBottomTabType::UnitUpgrade);
  EXPECT_EQ(tabs->GetCurrentTab(), game::EBottomTabType::Lobby) << "a locked tab only toasts";
  tabs->SetBottomTab(game::EBottomTabType::UnitUpgrade);
  EXPECT_EQ(changes, 0) << "SetBottomTab leaves a locked tab alone";

  // The content opens while the bar is already on screen; no new bar is needed for the tab to
  // become selectable.
  contents.LoadUnlockData({static_cast<int32_t>(game::EContentType::UI_UnitUpgrade)});
  auto* panel = ui().Show<UnitPanel>();
  tabs->OnPopupOpened(panel, game::EBottomTabType::UnitUpgrade);
  EXPECT_EQ(tabs->GetCurrentTab(), game::EBottomTabType::UnitUpgrade);
  EXPECT_FALSE(tab(game::EBottomTabType::UnitUpgrade).button->interactable()) << "the selected tab takes no taps";
  tabs->OnPopupClosed(panel);
  EXPECT_EQ(tabs->GetCurrentTab(), game::EBottomTabType::Lobby) << "closing its panel returns to the lobby tab";
  // One change to the unit upgrade tab when its panel opened and one back to the lobby when it
  // closed. A bar that announced the same change twice would show here.
  EXPECT_EQ(changes, 2);

  // While the level-up popup is reported open the same tap on the shop does nothing, and after the
  // report of its closing it works. The shop is unlocked throughout, so only the popup can have
  // made the difference.
  tabs->OnLevelUpPopupOpened();
  tabs->OnTabClicked(game::EBottomTabType::Shop);
  EXPECT_EQ(tabs->GetCurrentTab(), game::EBottomTabType::Lobby) << "no taps while the level-up popup is open";
  tabs->OnLevelUpPopupClosed();
  tabs->OnTabClicked(game::EBottomTabType::Shop);
  EXPECT_EQ(tabs->GetCurrentTab(), game::EBottomTabType::Shop);
  // The running animation is kept in a map per tab. The entry has to disappear when the animation
  // ends, or the tab would count as animating for good.
  EXPECT_TRUE(tabs->IsAnimating(game::EBottomTabType::Shop));
  RunFor(1.0f);
  EXPECT_FALSE(tabs->IsAnimating(game::EBottomTabType::Shop)) << "a finished animation leaves the map";
  game::BottomTabHUD::ClearPanelTabs();
  locator.Remove<game::ContentUnlockManager>();
}

// Without the overshoot the icon still rises in 0.1 s; its scale grows alongside over the tab's
// animation time.
TEST_F(LobbyTest, WithoutTheOvershootATabsIconRisesInATenthWhileItsScaleGrowsOverTheAnimationTime) {
  game::ContentUnlockManager contents;
  locator.Put<game::ContentUnlockManager>(&contents);
  auto* tabs = ui().Show<game::BottomTabHUD>();
  ASSERT_NE(tabs, nullptr);
  RunFrames(4);
  game::BottomTabButton* shop = nullptr;
  for (auto& record : tabs->_bottomTabs)
    if (record.tabType == game::EBottomTabType::Shop) shop = &record;
  ASSERT_NE(shop, nullptr);
  // The overshoot is switched off and the time set to 0.5 s before the tap, since the tap starts
  // the animation with the settings of that moment. The long duration sets the two movements well
  // apart.
  shop->useIconOvershoot = false;
  shop->animationDuration = 0.5f;
  auto* icon = shop->iconImage->GetComponent<engine::RectTransform>();
  // Both end values are worked out from the tab's own rest pose and settings, so the test holds
  // for any layout: rest position plus the vertical offset, and rest scale times the multiplier.
  const engine::Vector2 raised = shop->iconRestPosition + engine::Vector2{0.0f, shop->iconYOffset};
  const engine::Vector2 grown = shop->iconRestScale * shop->iconScaleMultiplier;
  tabs->OnTabClicked(game::EBottomTabType::Shop);
  ASSERT_EQ(tabs->GetCurrentTab(), game::EBottomTabType::Shop);
  // At 0.15 s the rise of 0.1 s is over, while the scale has had 0.15 of its 0.5 s. With 0.5 s
  // more both are at their ends.
  RunFor(0.15f);
  EXPECT_NEAR(icon->anchoredPosition().y, raised.y, 0.01f) << "the rise takes 0.1 s";
  EXPECT_LT(icon->localScale().x, grown.x - 0.01f) << "the scale is still growing";
  RunFor(0.5f);
  EXPECT_NEAR(icon->localScale().x, grown.x, 0.01f);
  locator.Remove<game::ContentUnlockManager>();
}

// The lit-tab findings of one run of the UI check, one line each.
std::vector<std::string> LitTabLines(const engine::UiCheckOptions& options) {
  // Other kinds of findings are dropped, so unrelated remarks on the layout can't upset the tab
  // tests. Each line keeps the finding's full text, which lets a test look for the tab and the
  // screen named in it.
  std::vector<std::string> lines;
  for (const engine::UiFinding& finding : engine::UiCheck::Run(options))
    if (finding.kind == engine::UiFindingKind::LitTab) lines.push_back(finding.Line());
  return lines;
}

class ShopPanel : public game::UIBase {};
class ShopOffer : public game::UIBase {};

// The UI check's rule of the game: the bar lights the tab of the screen in front. A panel of
// another tab opened over the lit one without the bar's knowing is found; counting only the
// screens in sight (as the game's own check does, in its strict runs too), so is the lit tab's
// panel hidden under a popup while another tab's panel shows.
TEST_F(LobbyTest, TheUiCheckFindsALitTabThatIsNotTheTabOfTheScreenInFront) {
  // The panels are given an image, because a screen with nothing drawn would not count as being in
  // sight.
  const auto drawn = [](game::UIBase& screen) { screen.gameObject()->AddComponent<engine::Image>(); };
  RegisterScreen<UnitPanel>(drawn);
  RegisterScreen<ShopPanel>(drawn);
  RegisterScreen<ShopOffer>(drawn);
  game::BottomTabHUD::RegisterPanelTab(game::EBottomTabType::UnitUpgrade,
                                       [](const game::UIBase* panel) { return dynamic_cast<const UnitPanel*>(panel) != nullptr; });
  // One tab may stand for several screens. Both the shop's panel and its offer count as the
  // shop's, so the offer laid over the unit panel contradicts the lit tab.
  game::BottomTabHUD::RegisterPanelTab(game::EBottomTabType::Shop, [](const game::UIBase* panel) {
    return dynamic_cast<const ShopPanel*>(panel) != nullptr || dynamic_cast<const ShopOffer*>(panel) != nullptr;
  });
  auto* tabs = ui().Show<game::BottomTabHUD>();
  ASSERT_NE(tabs, nullptr);
  RunFrames(4);
  ui().Show<ShopPanel>();
  auto* unit = ui().Show<UnitPanel>();
  // Only the unit panel is reported to the bar; the shop panel opened before it stays unreported
  // underneath. It is what comes to light later when the unit panel is made invisible.
  tabs->OnPopupOpened(unit, game::EBottomTabType::UnitUpgrade);
  const auto litTabs = [&](bool inSightOnly) {
    engine::UiCheckOptions options;
    // Plugs the game's rule into the general check. The flag is captured by value, as the rule is
    // stored in the options and called later, from inside the run. It chooses between every open
    // screen and only those in sight.
    options.extraRule = [inSightOnly](const std::function<bool(const engine::GameObject*)>& seen) {
      return game::GameUiCheck::LitTabFindings(seen, inSightOnly);
    };
    // One frame is run before each check, so that what was just shown or hidden has taken effect
    // in the layout.
    RunFrames(1);
    return LitTabLines(options);
  };
  // The game's own check counts only the screens in sight.
  const auto gameLitTabs = [&] {
    RunFrames(1);
    return LitTabLines(game::GameUiCheck::Options());
  };
  EXPECT_TRUE(litTabs(false).empty()) << "the unit upgrade panel in front, its tab lit";
  EXPECT_TRUE(litTabs(true).empty());
  EXPECT_TRUE(gameLitTabs().empty());
  // Opened without a word to the bar, so the unit upgrade tab stays lit behind a screen of the
  // shop. This is the first mismatch the rule has to report, exactly once.
  ui().Show<ShopOffer>();
  std::vector<std::string> found = litTabs(false);
  ASSERT_EQ(found.size(), 1u);
  EXPECT_NE(found[0].find("Tab_UnitUpgradeButton\": the UnitUpgrade tab is lit while the screen in front is \"ShopOffer"),
            std::string::npos)
      << found[0];
  ui().Hide<ShopOffer>();
  RunFrames(2);
  ASSERT_TRUE(litTabs(false).empty());
  // A popup of the unit panel's hides it (as a screen opened in its place does).
  unit->gameObject()->AddComponent<engine::CanvasGroup>()->SetAlpha(0.0f);
  EXPECT_TRUE(litTabs(false).empty()) << "open, the hidden panel still stands for its tab";
  found = litTabs(true);
  ASSERT_EQ(found.size(), 1u);
  EXPECT_NE(found[0].find("the screen in front is \"ShopPanel"), std::string::npos) << found[0];
  // The whole lists are compared, so the game's own options must give the same single finding as
  // the rule that goes by sight.
  EXPECT_EQ(gameLitTabs(), found) << "the game's check finds the lobby showing behind as well";
  game::BottomTabHUD::ClearPanelTabs();
}

class GuildPage : public game::UIBase {};

// The Guild tab's screens leave the bar to their way in (its tap lights it first; another way in
// leaves the bar as it was): one in front with the Lobby tab lit is sound, as with its own tab lit,
// while the Guild tab lit over another tab's screen in front is still found.
TEST_F(LobbyTest, TheUiCheckLetsAGuildScreenStandUnderTheTabItWasOpenedFrom) {
  // The guild tab has to be unlocked, or SetBottomTab below would leave the bar on the lobby tab
  // and the second half would test nothing.
  game::ContentUnlockManager contents;
  contents.LoadUnlockData({static_cast<int32_t>(game::EContentType::UI_Guild)});
  locator.Put<game::ContentUnlockManager>(&contents);
  const auto drawn = [](game::UIBase& screen) { screen.gameObject()->AddComponent<engine::Image>(); };
  RegisterScreen<GuildPage>(drawn);
  RegisterScreen<ShopPanel>(drawn);
  game::BottomTabHUD::RegisterPanelTab(game::EBottomTabType::Guild,
                                       [](const game::UIBase* panel) { return dynamic_cast<const GuildPage*>(panel) != nullptr; });
  game::BottomTabHUD::RegisterPanelTab(game::EBottomTabType::Shop,
                                       [](const game::UIBase* panel) { return dynamic_cast<const ShopPanel*>(panel) != nullptr; });
  auto* tabs = ui().Show<game::BottomTabHUD>();
  ASSERT_NE(tabs, nullptr);
  RunFrames(4);
  const auto gameLitTabs = [&] {
    RunFrames(1);
    return LitTabLines(game::GameUiCheck::Options());
  };
  ASSERT_EQ(tabs->GetCurrentTab(), game::EBottomTabType::Lobby);
  // Shown directly, so the bar knows nothing of it and keeps the lobby tab lit. For another tab's
  // panel this would be a finding; for the guild's screens it is accepted.
  ui().Show<GuildPage>();
  EXPECT_TRUE(gameLitTabs().empty()) << "opened by a way in that leaves the bar on the Lobby tab";
  tabs->SetBottomTab(game::EBottomTabType::Guild);
  ASSERT_EQ(tabs->GetCurrentTab(), game::EBottomTabType::Guild);
  EXPECT_TRUE(gameLitTabs().empty()) << "opened through its tab";
  // The leniency belongs to the guild's screens and not to its tab: with the shop panel in front,
  // the lit guild tab is reported like any other.
  ui().Show<ShopPanel>();
  const std::vector<std::string> found = gameLitTabs();
  ASSERT_EQ(found.size(), 1u);
  EXPECT_NE(found[0].find("the Guild tab is lit while the screen in front is \"ShopPanel(Clone)\" of the Shop tab"), std::string::npos)
      << found[0];
  game::BottomTabHUD::ClearPanelTabs();
  locator.Remove<game::ContentUnlockManager>();
}

class CoveringPopup : public game::UIBase {};
class CoveringPage : public game::UIBase {};
class CoveringSubScreen : public game::UIBase {};

// The bar lights the selected tab, whatever stands in front: a popup on its dim or a page over the
// panel leave the panel's tab lit and selected; a tab's own panel opened over the lobby without
// telling the bar leaves the lobby's tab lit, and a player level change keeps the selected tab's look.
TEST_F(LobbyTest, TheBarLightsTheSelectedTab) {
  game::ContentUnlockManager contents;
  contents.LoadUnlockData({static_cast<int32_t>(game::EContentType::UI_UnitUpgrade)});
  locator.Put<game::ContentUnlockManager>(&contents);
  // Puts a screen on the popup layer and marks it as covering the one below. The test's unit panel
  // lies on the same layer, so both covers really stand in its place and the bar has something to
  // react to.
  const auto onPopupLayer = [](game::UIBase& screen) {
    screen.uiPosition = game::eUIPosition::Popup;
    screen.gameObject()->AddComponent<game::CoverScreenBelow>();
  };
  RegisterScreen<UnitPanel>([](game::UIBase& screen) { screen.uiPosition = game::eUIPosition::Popup; });
  RegisterScreen<CoveringPopup>([&](game::UIBase& screen) {
    onPopupLayer(screen);
    game::UITemplates::Dim(*screen.gameObject());
  });
  RegisterScreen<CoveringPage>(onPopupLayer);
  game::BottomTabHUD::RegisterPanelTab(game::EBottomTabType::UnitUpgrade,
                                       [](const game::UIBase* panel) { return dynamic_cast<const UnitPanel*>(panel) != nullptr; });
  auto* tabs = ui().Show<game::BottomTabHUD>();
  ASSERT_NE(tabs, nullptr);
  RunFrames(4);
  // Reads the look and not the selection: a lit tab shows its label, and an unlit one has it faded
  // out, so an alpha above one half counts as lit. An unknown type counts as unlit.
  auto lit = [&](game::EBottomTabType type) {
    for (auto& record : tabs->_bottomTabs)
      if (record.tabType == type) return record.labelText->color().a > 0.5f;
    return false;
  };
  auto* panel = ui().Show<UnitPanel>();
  tabs->OnPopupOpened(panel, game::EBottomTabType::UnitUpgrade);
  RunFrames(2);
  EXPECT_TRUE(lit(game::EBottomTabType::UnitUpgrade));
  EXPECT_FALSE(lit(game::EBottomTabType::Lobby));

  // Runs the same checks with a dimming popup and with a full page. The cover is hidden again at
  // the end of each pass, so the second pass starts from the bare panel.
  for (const bool page : {false, true}) {
    SCOPED_TRACE(page ? "a page in the panel's place" : "a popup on its dim");
    if (page) {
      ui().Show<CoveringPage>();
    } else {
      ui().Show<CoveringPopup>();
    }
    RunFrames(2);
    EXPECT_EQ(tabs->GetCurrentTab(), game::EBottomTabType::UnitUpgrade) << "the selection stays";
    EXPECT_TRUE(lit(game::EBottomTabType::UnitUpgrade));
    EXPECT_FALSE(lit(game::EBottomTabType::Lobby));
    if (page) {
      ui().Hide<CoveringPage>();
    } else {
      ui().Hide<CoveringPopup>();
    }
    RunFrames(2);
  }

  // The bar is told first and the panel hidden afterwards. The lobby tab must light up from the
  // report.
  tabs->OnPopupClosed(panel);
  ui().Hide<UnitPanel>();
  RunFrames(2);
  EXPECT_TRUE(lit(game::EBottomTabType::Lobby));
  // The same panel once more, this time without the report. The bar goes by what it is told and
  // not by what is open, so the lobby tab stays selected and lit.
  ui().Show<UnitPanel>();
  RunFrames(2);
  EXPECT_EQ(tabs->GetCurrentTab(), game::EBottomTabType::Lobby) << "nobody told the bar";
  EXPECT_TRUE(lit(game::EBottomTabType::Lobby)) << "the selected tab stays lit";
  EXPECT_FALSE(lit(game::EBottomTabType::UnitUpgrade));
  // The contents of the message do not matter; its arrival makes the bar refresh its locks and
  // looks. The check guards against a refresh that leaves the selected tab looking like the rest.
  game::PlayerLevelChangedData levelChange;
  pellum::MainInstaller::Resolve<pellum::IMessageBrokerService>()->PublishSafe(levelChange);
  RunFrames(1);
  EXPECT_TRUE(lit(game::EBottomTabType::Lobby)) << "a level change re-applies the selected tab's look";
  ui().Hide<UnitPanel>();
  game::BottomTabHUD::ClearPanelTabs();
  locator.Remove<game::ContentUnlockManager>();
}

// A screen opened in the lobby's place leaves only the lobby's backdrop between its bars: the
// stage panel (its name, arrows and boxes) and the start row hide with the side columns, so no
// part of them shows cut at the screen's edges, and they all come back when it closes. A popup
// leaves the whole lobby in sight behind its dim.
TEST_F(LobbyTest, AScreenInTheLobbysPlaceHidesItsStagePanelAndStartRowAndAPopupDoesNot) {
  Unlock({2002});
  game::LobbyMainUI* screen = ShowLobbyScreen();
  ASSERT_NE(screen, nullptr);
  RegisterScreen<CoveringPopup>([](game::UIBase& popup) {
    popup.uiPosition = game::eUIPosition::Popup;
    game::UITemplates::Dim(*popup.gameObject());
  });
  RegisterScreen<CoveringSubScreen>([](game::UIBase& sub) { sub.uiPosition = game::eUIPosition::SubUI; });
  // Says whether a part of the screen can be seen: it must exist, hold a graphic and have an
  // effective alpha above 0, which takes in the fading of the groups above it. A wrong path reads
  // as not shown, and the first round of EXPECT_TRUE below would uncover it.
  const auto shown = [&](const char* path) {
    engine::Transform* part = screen->transform()->Find(path);
    if (part == nullptr) return false;
    const auto* graphic = part->gameObject()->GetComponentInChildren<engine::Graphic>();
    return graphic != nullptr && graphic->EffectiveAlpha() > 0.0f;
  };
  const char* parts[] = {"StagePanel", "StagePanel/StageNameText", "GameStartButton", "LeftButtons"};
  RunFrames(2);
  for (const char* part : parts) EXPECT_TRUE(shown(part)) << part;
  // The sub-screen position is what marks a screen as taking the lobby's place. The information
  // bar belongs to the lobby screen too but must stay, so it is checked in the same state.
  ui().Show<CoveringSubScreen>();
  RunFrames(2);
  for (const char* part : parts) EXPECT_FALSE(shown(part)) << part << " under the sub-screen";
  EXPECT_TRUE(shown("PlayerInfoHUD")) << "the bar stays";
  ui().Hide<CoveringSubScreen>();
  RunFrames(2);
  for (const char* part : parts) EXPECT_TRUE(shown(part)) << part << " back";
  // The same parts with a screen on the popup layer: it dims the lobby without replacing it, so
  // nothing may be hidden.
  ui().Show<CoveringPopup>();
  RunFrames(2);
  for (const char* part : parts) EXPECT_TRUE(shown(part)) << part << " behind the popup's dim";
  ui().Hide<CoveringPopup>();
  RunFrames(2);
}

// Returning to the lobby tab shows a store review prompt armed meanwhile, once per arming.
TEST_F(LobbyTest, OpeningTheLobbyTabShowsAnArmedReviewPromptOnce) {
  // Clears what earlier tests may have stored about the review prompt, which would otherwise
  // decide whether it can be armed. The same is done at the end for the tests that follow.
  engine::Prefs::ResetDefault();
  game::ContentUnlockManager contents;
  locator.Put<game::ContentUnlockManager>(&contents);
  auto review = std::make_shared<game::StoreReviewManager>();
  locator.Put<game::StoreReviewManager>(review.get());
  auto* tabs = ui().Show<game::BottomTabHUD>();
  ASSERT_NE(tabs, nullptr);
  RunFrames(4);
  // The prompt opens some frames after the tab, so the tests that expect it poll this, while those
  // that expect nothing run a fixed number of frames and look once.
  auto reviewOpen = [this] { return ui().IsOpened<game::InduceReviewPopup>() != nullptr; };

  tabs->OpenLobbyTab();
  RunFrames(4);
  EXPECT_FALSE(reviewOpen()) << "nothing armed, nothing shown";

  // The clear is recorded before the arming is asked for, because the manager decides from the
  // player's progress. The assertion after it makes sure the prompt is really armed; without that,
  // a prompt that fails to show could have two causes.
  profile().AddStageClearRecord(2005, 1.0f, false);
  review->ReadyToOpenPopup();
  ASSERT_TRUE(review->ReadyToOpen());
  tabs->OpenLobbyTab();
  ASSERT_TRUE(RunUntil(reviewOpen));
  EXPECT_FALSE(review->ReadyToOpen()) << "showing the prompt uses up its arming";
  ui().IsOpened<game::InduceReviewPopup>()->GetComponent<game::InduceReviewPopup>()->OnClickCloseButton();
  ASSERT_TRUE(RunUntil([&] { return !reviewOpen(); }));

  // A third opening without a new arming. It must stay silent, which shows that the arming was
  // used up by the showing and is not renewed by the tab.
  tabs->OpenLobbyTab();
  RunFrames(4);
  EXPECT_FALSE(reviewOpen());
  locator.Remove<game::StoreReviewManager>();
  locator.Remove<game::ContentUnlockManager>();
  engine::Prefs::ResetDefault();
}

// The bar keeps the tutorial state of the activation events that name it and ignores the others.
TEST_F(LobbyTest, TheBarKeepsTheTutorialStateOfTheActivationEventsThatNameIt) {
  auto* tabs = ui().Show<game::BottomTabHUD>();
  ASSERT_NE(tabs, nullptr);
  RunFrames(2);
  auto* broker = pellum::MainInstaller::Resolve<pellum::IMessageBrokerService>();
  struct Case {
    const char* uiName;
    bool isActive;
    game::ETutorialStep step;
    bool expectedActive;
    game::ETutorialStep expectedStep;
  };
  using S = game::ETutorialStep;
  // The rows build on one another. The first sets a state; the next two name another screen or
  // differ in upper and lower case, so the state of the first must still stand; the last has the
  // exact name and replaces both the flag and the step.
  for (const Case& c : {Case{"BottomTabHUD", true, S::Block2_Start, true, S::Block2_Start},
                        Case{"LobbyMainUI", false, S::Block3_Start, true, S::Block2_Start},
                        Case{"bottomtabhud", false, S::None, true, S::Block2_Start},
                        Case{"BottomTabHUD", false, S::Block2_Completed, false, S::Block2_Completed}}) {
    broker->PublishSafe(game::TutorialUIActivationEvent(c.uiName, c.isActive, c.step));
    EXPECT_EQ(tabs->IsTutorialActive(), c.expectedActive) << c.uiName;
    EXPECT_EQ(tabs->CurrentTutorialStep(), c.expectedStep) << c.uiName;
  }
}

// The tutorial's hero-upgrade target finds the tab by the fragment "HeroUpgradeButton" below the
// shipped tab bar.
TEST_F(LobbyTest, TheTutorialFindsTheHeroUpgradeTabByItsName) {
  // The bar has to be open before the search, as the handler looks for a live control. The result
  // is compared with the bar's own button, so that another control with a similar name would not
  // pass.
  auto* tabs = ui().Show<game::BottomTabHUD>();
  ASSERT_NE(tabs, nullptr);
  RunFrames(2);
  const auto handler = game::TutorialTargetHandlerFactory::CreateHandler(game::ETutorialTarget::HeroUpgradeTabButton);
  ASSERT_NE(handler, nullptr);
  engine::RectTransform* control = handler->FindTargetButton();
  ASSERT_NE(control, nullptr);
  EXPECT_EQ(control, tabs->GetHeroUpgradeTabButtonTransform());
  EXPECT_NE(control->gameObject()->name().find("HeroUpgradeButton"), std::string::npos) << control->gameObject()->name();
}

// The headquarter hub stands for any tab's sub-panel: choosing the Guild tab leaves it to the guild
// entry, which decides what it shows; the bar itself closes nothing (the guild screens' closing
// resets the bar to the lobby and closes the sub-panels then).
class HubPanel : public game::UIBase {};

// Choosing the guild tab selects it and does nothing to the open sub-panel. Both the guild and the
// headquarter are unlocked, so the tap is accepted and the panel's staying open is not due to a
// refusal.
TEST_F(LobbyTest, TheGuildTabClosesNothingItself) {
  game::ContentUnlockManager contents;
  locator.Put<game::ContentUnlockManager>(&contents);
  contents.LoadUnlockData({static_cast<int32_t>(game::EContentType::UI_Guild),
                           static_cast<int32_t>(game::EContentType::UI_Headquarter)});
  RegisterScreen<HubPanel>([](HubPanel& hub) { hub.uiPosition = game::eUIPosition::SubUI; });
  auto* tabs = ui().Show<game::BottomTabHUD>();
  ASSERT_NE(tabs, nullptr);
  RunFrames(4);
  ASSERT_NE(ui().Show<HubPanel>(), nullptr);
  RunFrames(2);
  tabs->OnTabClicked(game::EBottomTabType::Guild);
  RunFrames(3);
  EXPECT_EQ(tabs->GetCurrentTab(), game::EBottomTabType::Guild);
  EXPECT_NE(ui().IsOpened<HubPanel>(), nullptr) << "the bar closes nothing for the guild";
  locator.Remove<game::ContentUnlockManager>();
}

// ---- the arrival popups ----

// The arrival popup in its built-in layout: each page waits for the player once it has grown in,
// and the autoplay answers it through the confirm button a second later, so a drive script can
// see every page first.
TEST_F(LobbyTest, TheAutoplayAnswersEachArrivalPopupPageASecondAfterItWaits) {
  using Popup = game::LevelUpAndUnlockPopupUI;
  Init();
  ShowLobby();
  game::LevelUpRecord record;
  record.fromLevel = 1;
  record.toLevel = 2;
  record.rewardGold = 50;
  // One level-up and two units make three pages, the level first and then the units in the order
  // given.
  profile().Pend({record}, {game::EUnitType::Archon, game::EUnitType::Turret});
  game::AutoPlayer autoplay(7);
  engine::CancellationTokenSource stop;
  // Started before the popup opens, so the popup comes up under an autoplay that is already
  // watching. It runs until the token is cancelled at the end.
  engine::Task<> run = autoplay.RunAsync(stop.Token());
  engine::Task<> arrival = scenes().ShowLevelUpRewardsIfAnyAsync();
  Popup* popup = nullptr;
  // Keeps the pointer while it waits: the condition assigns and tests in one step, so the popup is
  // caught in the first frame in which it is open, still growing.
  ASSERT_TRUE(RunUntil([&] { return (popup = dynamic_cast<Popup*>(ui().IsOpened<Popup>())) != nullptr; }));
  EXPECT_FALSE(popup->IsAwaitingPlayer()) << "still growing in";
  EXPECT_TRUE(popup->PlayerChoices().empty());
  ASSERT_TRUE(RunUntil([&] { return popup->IsAwaitingPlayer(); }, 60));
  ASSERT_EQ(popup->PlayerChoices().size(), 1u);
  EXPECT_EQ(popup->PlayerChoices()[0], popup->_confirmButton->gameObject());

  // Names the page on show. Level page and unit pages share the popup, and the level container's
  // active state tells which of them is up.
  auto page = [&] {
    return popup->_levelUpContainer->activeSelf() ? "level " + popup->_currentLevelText->text()
                                                  : popup->_unitNameText->text();
  };
  const std::string pages[] = {"level 2", Popup::GetUnitNameFromData(game::EUnitType::Archon),
                               Popup::GetUnitNameFromData(game::EUnitType::Turret)};
  for (int32_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(page(), game::LocalizationManager::GetLocalizedText(pages[i]));
    // Each page is left alone for 0.9 s and must be answered within the next twelve frames, so the
    // tap falls about one second after the page began to wait. The tap count equals the page index
    // until then.
    RunFor(0.9f);
    EXPECT_EQ(autoplay.TapsMade(), i) << "no tap within the second";
    ASSERT_TRUE(RunUntil([&] { return autoplay.TapsMade() == i + 1; }, 12));
    // Gives the popup time to turn to the next page after the tap, before its text is read in the
    // next round.
    RunFrames(2);
  }
  EXPECT_FALSE(popup->IsAwaitingPlayer()) << "closing";
  ASSERT_TRUE(RunUntil([&] { return ui().IsOpened<Popup>() == nullptr; }, 60));
  // The arrival has to leave nothing behind: the scene manager's flag is down and both pending
  // lists are empty, so the popup can't come a second time on the next return to the lobby.
  EXPECT_FALSE(scenes().IsShowingLevelUpPopup);
  EXPECT_FALSE(profile().HasPendingLevelUpRewards());
  EXPECT_FALSE(profile().HasPendingUnlockedUnits());
  RunFor(1.5f);
  EXPECT_EQ(autoplay.TapsMade(), 3) << "nothing else waits";
  // The autoplay loop ends through its token, and the two frames let it leave before the token
  // source and the player object go out of scope.
  stop.Cancel();
  RunFrames(2);
}

// Merges two consecutive records: the level range runs from the first start to the last end, 3 to
// 5, and the rewards are summed by currency, 100 and 200 gold to 300 and twice 5 gems to 10. The
// amounts move to the map, so the merged record itself carries 0 gold. No records give no page.
TEST(LobbyArrival, TwoLevelUpsMergeIntoOnePage) {
  game::LevelUpRecord a;
  a.fromLevel = 3;
  a.toLevel = 4;
  a.rewardGold = 100;
  a.rewardGem = 5;
  // Copied from the first record, so the gems stay at 5 and count twice in the sum.
  game::LevelUpRecord b = a;
  b.fromLevel = 4;
  b.toLevel = 5;
  b.rewardGold = 200;
  auto [merged, rewards] = game::SceneManager::MergeLevelUps({a, b});
  ASSERT_TRUE(merged.has_value());
  EXPECT_EQ(merged->fromLevel, 3);
  EXPECT_EQ(merged->toLevel, 5);
  EXPECT_EQ(merged->rewardGold, 0);
  EXPECT_EQ(rewards, game::RewardMap({{game::ECurrencyType::Gold, 300}, {game::ECurrencyType::Gem, 10}}));
  auto [single, own] = game::SceneManager::MergeLevelUps({a});
  EXPECT_EQ(single->rewardGold, 100) << "one record is shown unchanged";
  EXPECT_EQ(own, game::RewardMap(a.GetRewardsAsDictionary()));
  EXPECT_FALSE(game::SceneManager::MergeLevelUps({}).first.has_value());
}

}  // namespace

// ---- the treasure-box list ----

namespace {

// A list longer than its view shows a scroll bar whose handle is shorter than its track, so a
// player opening it at a row in the middle sees there is more above or below.
TEST_F(LobbyTest, ALongTreasureBoxListShowsAScrollBarOfThePartInSight) {
  std::vector<int32_t> ids;
  for (int32_t id = 2001; id <= 2010; ++id) ids.push_back(id);
  stages().Fill(ids);
  // Narrows the available stages to ten, so the number of rows is known whatever the fixture
  // listed.
  unlocks().SetAvailableStageIDs(ids);
  Unlock(ids);
  Init();
  // The list takes its track and the stage to open at, in this order. The stage lies in the
  // middle, so that rows remain on both sides.
  auto* list = ui().Show<game::TreasureBoxListUI>({EStageType::Normal, 2006});
  RunFrames(3);
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->StageItems().size(), ids.size());
  engine::ScrollRect* scroll = list->_scrollRect.Get();
  ASSERT_NE(scroll, nullptr);
  engine::Scrollbar* bar = scroll->verticalScrollbar();
  ASSERT_NE(bar, nullptr) << "the list's view has a vertical scroll bar";
  EXPECT_TRUE(bar->gameObject()->activeInHierarchy());
  // The bar's size is the share of the list in sight: about five of ten rows is near one half. The
  // bounds leave room for spacing and still exclude a bar that is full or collapsed.
  EXPECT_GT(bar->size(), 0.2f);
  EXPECT_LT(bar->size(), 0.9f) << "ten rows do not fit the view of five";
  ASSERT_NE(bar->handleRect(), nullptr);
  const engine::Rect handle = bar->handleRect()->WorldRect();
  const engine::Rect track = bar->GetComponent<engine::RectTransform>()->WorldRect();
  // The handle is also measured on screen, since a correct size value does not prove that the
  // handle was drawn with it.
  EXPECT_LT(handle.height, track.height - 1.0f);
  ui().Hide<game::TreasureBoxListUI>();
  RunFrames(2);
}

TEST_F(LobbyTest, TheTreasureBoxListNamesAStageByItsPlaceInTheTrackOnTheButtonAndInTheRecommendation) {
  // Adds a stage whose number can't be confused with a position: it is the third row of the list
  // but reads as 105. A label built from the row's place would show 3.
  stages().Fill({2105});
  std::vector<int32_t> ids;
  for (int32_t id = 2001; id <= 2012; ++id) ids.push_back(id);
  ids.push_back(2105);
  unlocks().SetAvailableStageIDs(ids);
  Unlock({2002, 2105});
  // Cleared with 40 health and not perfectly, which makes this the stage that the list recommends
  // for a perfect clear.
  profile().AddStageClearRecord(2105, 40.0f, false);
  Init();
  auto* list = ui().Show<game::TreasureBoxListUI>({EStageType::Normal, 2105});
  RunFrames(1);
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->StageItems().size(), 3u) << "2001 always, 2002 and 2105";
  EXPECT_EQ(list->SelectedStageID(), 2105);
  EXPECT_EQ(list->NonPerfectClearStageID(), 2105);
  EXPECT_FALSE(list->IsRecommendedForRewards());
  const std::string number = game::LocalizationManager::GetLocalizedTextFormat("current_stage_format", 105);
  EXPECT_NE(list->_moveToStageButtonText.Get()->text().find(number), std::string::npos);
  EXPECT_NE(list->_nonPerfectClearStageText.Get()->text().find(number), std::string::npos);
  // The track on show is written to the preferences, 0 for normal here and 1 after the switch to
  // elite below. The default of -1 sets a stored 0 apart from a missing entry.
  EXPECT_EQ(engine::Prefs::Default().GetInt(game::TreasureBoxListUI::LAST_STAGE_TYPE_KEY, -1), 0);
  // The shown track's tab is the chosen one.
  game::StageTypeTapComponent* tabs = list->_stageTypeTapComponent.Get();
  ASSERT_NE(tabs, nullptr);
  EXPECT_EQ(tabs->GetCurrentSelectedType(), EStageType::Normal);

  // The elite tab lists the elite track's first stage, and clears the selection.
  tabs->SelectTab(EStageType::Elite);
  EXPECT_EQ(list->CurrentStageType(), EStageType::Elite);
  ASSERT_EQ(list->StageItems().size(), 1u);
  EXPECT_EQ(list->StageItems()[0].Get()->StageID(), 3001);
  EXPECT_EQ(engine::Prefs::Default().GetInt(game::TreasureBoxListUI::LAST_STAGE_TYPE_KEY, -1), 1);
  ui().Hide<game::TreasureBoxListUI>();
  RunFrames(2);
  EXPECT_EQ(ui().IsOpened<game::TreasureBoxListUI>(), nullptr);
  // Removed so that the remembered elite track does not decide how the list opens in a later test.
  engine::Prefs::Default().DeleteKey(game::TreasureBoxListUI::LAST_STAGE_TYPE_KEY);
}

// The list's track tabs are the lobby's tab pair: a tap on the list's elite tab switches the lobby
// main screen's track as well; the box preview starts hidden.
TEST_F(LobbyTest, TheTreasureBoxListsTabsSwitchTheLobbysTrackToo) {
  Unlock({2002}, {3001, 3002});
  Init();
  ShowLobby();
  game::LobbyMainUI* screen = lobby().HeldLobbyMainUI();
  ASSERT_NE(screen, nullptr);
  auto contents = std::make_shared<game::ContentUnlockManager>();
  locator.Put<game::ContentUnlockManager>(contents.get());
  // Opens the elite track as content. Having elite stages unlocked is not enough for the tab to
  // accept a tap.
  contents->LoadUnlockData({static_cast<int32_t>(game::EContentType::Dungeon_Elite)});
  // The track is given without a stage, so the list opens with no stage asked for.
  auto* list = ui().Show<game::TreasureBoxListUI>(game::UIParams{EStageType::Normal});
  RunFrames(2);
  ASSERT_NE(list, nullptr);
  ASSERT_NE(list->_stageTypeTapComponent.Get(), nullptr) << "the shipped list carries the tab pair";
  ASSERT_NE(list->_treasureBoxPreviewPopup.Get(), nullptr);
  EXPECT_FALSE(list->_treasureBoxPreviewPopup->gameObject()->activeSelf());
  EXPECT_EQ(screen->CurrentStageType(), EStageType::Normal);
  // Presses the button of the list's own tab pair and not that of the lobby. The lobby's screen
  // can follow only because both pairs share one selection event.
  list->_stageTypeTapComponent->_eliteButton.Get()->Click();
  RunFrames(1);
  EXPECT_EQ(list->CurrentStageType(), EStageType::Elite);
  EXPECT_EQ(screen->CurrentStageType(), EStageType::Elite) << "the lobby follows the list's tab";
  ui().Hide<game::TreasureBoxListUI>();
  RunFrames(2);
  locator.Remove<game::ContentUnlockManager>();
  engine::Prefs::Default().DeleteKey(game::TreasureBoxListUI::LAST_STAGE_TYPE_KEY);
}

// A tap on the lobby's elite tab raises the shared tab selection three times (the tap, the stage
// sync meeting a new track, then the switch selecting its track again), and the monster board takes the elite look through the screen's
// animator; the normal tab brings the night field back.
TEST_F(LobbyTest, ATrackTabTapSelectsTheTabAgainAndTheBoardWearsTheTracksLook) {
  Unlock({2002}, {3001, 3002});
  Init();
  ShowLobby();
  game::LobbyMainUI* screen = lobby().HeldLobbyMainUI();
  ASSERT_NE(screen, nullptr);
  engine::Animator* animator = screen->_animator.Get();
  ASSERT_NE(animator, nullptr) << "the template gives the screen its animator";
  // The picture sits on the same object as the animator, which is how the animator can exchange
  // its sprite.
  auto* board = animator->GetComponent<engine::Image>();
  ASSERT_NE(board, nullptr);
  auto contents = std::make_shared<game::ContentUnlockManager>();
  locator.Put<game::ContentUnlockManager>(contents.get());
  contents->LoadUnlockData({static_cast<int32_t>(game::EContentType::Dungeon_Elite)});
  int32_t selections = 0;
  // The event is shared by the whole class, so the handler gets the counter's address as its key
  // and is removed by it at the end. Left in place, it would write to a local that no longer
  // exists.
  game::StageTypeTapComponent::OnStageTypeChanged().Add(&selections, [&selections](game::EStageType) { ++selections; });
  for (const auto& [tab, type, sprite] :
       {std::tuple{screen->_stageTypeTapComponent->_eliteButton.Get(), EStageType::Elite, "Sprites/UI/Lobby/monster_board_elite"},
        std::tuple{screen->_stageTypeTapComponent->_normalButton.Get(), EStageType::Normal, "Sprites/UI/Lobby/monster_board"}}) {
    // Set to zero for each tab, so that both directions are counted separately and both must give
    // three.
    selections = 0;
    ASSERT_TRUE(tab->Click());
    RunFrames(2);
    EXPECT_EQ(screen->CurrentStageType(), type);
    EXPECT_EQ(selections, 3);
    // The animator's flag is true on the normal track. Checking the flag as well as the sprite
    // tells a parameter that was not set from a state that did not follow it.
    EXPECT_EQ(animator->GetBool(screen->_animatorParameterName), type == EStageType::Normal);
    EXPECT_EQ(board->sprite(), game::ResourceUtility::LoadSprite(sprite)) << sprite;
  }
  game::StageTypeTapComponent::OnStageTypeChanged().RemoveAll(&selections);
  locator.Remove<game::ContentUnlockManager>();
}

// A long list scrolled to a stage in its middle stops on whole rows: each row lies wholly inside
// the view or wholly outside it, at the view's top edge and at its foot alike.
TEST_F(LobbyTest, TheTreasureBoxListScrolledToAStageCutsNoRowAtEitherEdge) {
  std::vector<int32_t> ids;
  for (int32_t id = 2001; id <= 2012; ++id) ids.push_back(id);
  unlocks().SetAvailableStageIDs(ids);
  Unlock(ids);
  Init();
  // A stage in the middle, one near the end and the last one. At the end the list can't scroll any
  // further, so there the stop is set by the list's foot and not by the chosen row.
  for (int32_t target : {2006, 2009, 2012}) {
    auto* list = ui().Show<game::TreasureBoxListUI>({EStageType::Normal, target});
    ASSERT_NE(list, nullptr);
    // Long enough for the scrolling to come to rest before the rows are measured.
    RunFrames(60);
    ASSERT_EQ(list->StageItems().size(), ids.size());
    const auto view = list->_scrollRect.Get()->GetComponent<engine::RectTransform>()->GetWorldCorners();
    int32_t whole = 0;
    for (const auto& item : list->StageItems()) {
      const auto row = item.Get()->GetComponent<engine::RectTransform>()->GetWorldCorners();
      // The chosen row stands a little enlarged; a cut row misses the view's edge by far more.
      const float slack = 0.06f * (row[1].y - row[0].y);
      // Inside means both edges within the view, outside means the row ends before the view
      // begins. A row that is neither is cut by an edge.
      const bool inside = row[0].y >= view[0].y - slack && row[1].y <= view[1].y + slack;
      const bool outside = row[1].y <= view[0].y + slack || row[0].y >= view[1].y - slack;
      EXPECT_TRUE(inside || outside) << "stage " << item.Get()->StageID() << " cut with the list at " << target;
      whole += inside ? 1 : 0;
    }
    // Without this a list scrolled away entirely would pass, since every row would then count as
    // outside.
    EXPECT_GE(whole, 4) << target;
    ui().Hide<game::TreasureBoxListUI>();
    RunFrames(2);
  }
  engine::Prefs::Default().DeleteKey(game::TreasureBoxListUI::LAST_STAGE_TYPE_KEY);
}

// On the game's own window (smaller than the layout's reference, so the canvas scales down) a
// stage deep in a long list is scrolled to the middle of the view, as at the reference size.
TEST_F(LobbyTest, TheTreasureBoxListCentresADeepStageOnTheGamesWindowSize) {
  std::vector<int32_t> ids;
  for (int32_t id = 2001; id <= 2012; ++id) ids.push_back(id);
  unlocks().SetAvailableStageIDs(ids);
  Unlock(ids);
  Init();
  // The size is kept to be restored at the end, because the resolution applies to the engine and
  // not to this test's screens.
  const engine::Vector2 screen = engine::Screen::size();
  engine::Screen::SetResolution(540, 1140);
  // Both stages have enough rows after them to be brought to the middle. The very last rows could
  // not be centred, as the list ends there.
  for (int32_t target : {2008, 2010}) {
    auto* list = ui().Show<game::TreasureBoxListUI>({EStageType::Normal, target});
    ASSERT_NE(list, nullptr);
    RunFrames(60);
    const auto view = list->_scrollRect.Get()->GetComponent<engine::RectTransform>()->GetWorldCorners();
    const game::TreasureBoxStageItem* chosen = nullptr;
    for (const auto& item : list->StageItems()) {
      if (item.Get()->StageID() == target) chosen = item.Get();
    }
    ASSERT_NE(chosen, nullptr);
    const auto row = chosen->GetComponent<engine::RectTransform>()->GetWorldCorners();
    const float rowCentre = (row[0].y + row[1].y) * 0.5f;
    const float viewCentre = (view[0].y + view[1].y) * 0.5f;
    // A tenth of a row's height is allowed between the two middles, for rounding at the reduced
    // scale. A scroll distance that left out the canvas scale would be off by far more in a long
    // list.
    EXPECT_NEAR(rowCentre, viewCentre, 0.1f * (row[1].y - row[0].y)) << target;
    ui().Hide<game::TreasureBoxListUI>();
    RunFrames(2);
  }
  engine::Screen::SetResolution(static_cast<int32_t>(screen.x), static_cast<int32_t>(screen.y));
  engine::Prefs::Default().DeleteKey(game::TreasureBoxListUI::LAST_STAGE_TYPE_KEY);
}

// A stored best time or health past the int32 range shows at the range's end on the lobby's record
// line and on the treasure box list's row.
TEST_F(LobbyTest, ABestRecordPastTheIntRangeShowsAtItsEnd) {
  game::LobbyMainUI* screen = ShowLobbyScreen();
  ASSERT_NE(screen, nullptr);
  const int32_t stage = stageModule().GetCurrentStageData()->stageID;
  // Pushed straight into the profile's records. Converting an infinite float to an integer is
  // undefined in C++, so the value has to be limited before the conversion; as minutes it stops at
  // 2147483647.
  profile().StagePlayTimeRecords().push_back({stage, std::numeric_limits<float>::infinity()});
  screen->UpdateCurrentStageInfo();
  EXPECT_EQ(screen->_bestDefenseRecordText->text(),
            game::LocalizationManager::GetLocalizedText("ui_high_time") + " 2147483647:00");
  // A clear replaces the time on the record line by the health. 1e30 is finite but far beyond an
  // int32 and has to be limited in the same way.
  profile().AddStageClearRecord(stage, 1.0e30f, false);
  screen->UpdateCurrentStageInfo();
  EXPECT_EQ(screen->_bestDefenseRecordText->text(), game::LocalizationManager::GetLocalizedTextFormat("ui_high_hp", INT32_MAX));
}

// A row of the list: its name, clear status and overlays from the clear record, a preview for a box
// it cannot open, none for an available one, and the tutorial's first-clear notice only for stage
// 2001's first-clear box in block 2.
TEST_F(LobbyTest, ATreasureBoxRowShowsItsClearAndPreviewsOnlyBoxesItCannotOpen) {
  Unlock({2002});
  Init();
  engine::GameObject* holder = engine::GameObject::Create("TreasureBoxManager");
  auto* boxes = holder->AddComponent<game::TreasureBoxManager>();
  locator.Put<game::TreasureBoxManager>(boxes);
  // The manager finishes its start without suspending, so it is ready at once and the rows can be
  // put in without running frames.
  ASSERT_TRUE(boxes->InitializeAsync().IsCompleted());
  game::TutorialManager tutorial;
  locator.Put<game::TutorialManager>(&tutorial);
  std::vector<std::shared_ptr<game::StageRewardDataSO>> rows;
  // Both stages have all three boxes filled, so a box that stays closed does so because of the
  // clear record and not for want of a reward.
  for (int32_t id : {2001, 2002}) {
    auto row = std::make_shared<game::StageRewardDataSO>();
    row->stageID = id;
    row->firstClearTreasureType1 = game::ECurrencyType::Gold;
    row->firstClearTreasureCount1 = 250;
    row->healthOverClearTreasureType1 = game::ECurrencyType::Gold;
    row->healthOverClearTreasureCount1 = 100;
    row->perfectClearTreasureType1 = game::ECurrencyType::Gem;
    row->perfectClearTreasureCount1 = 5;
    rows.push_back(row);
  }
  boxes->CacheStageRewardRows(rows);
  // 87.9 health, not perfect: the status shows 87, as the fraction is cut and not rounded. It
  // opens the first-clear box and leaves the perfect one locked.
  profile().AddStageClearRecord(2001, 87.9f, false);
  std::vector<game::ETutorialTarget> notices;
  auto* broker = pellum::MainInstaller::TryResolve<pellum::IMessageBrokerService>();
  ASSERT_NE(broker, nullptr);
  // Subscribed with the fixture as key, so that UnsubscribeAll(this) at the end removes it. The
  // handler writes to a local vector and must not outlive the test body.
  broker->Subscribe<game::TutorialNavigationCompleteEvent>(
      this, std::function<void(const game::TutorialNavigationCompleteEvent&)>(
                [&notices](const game::TutorialNavigationCompleteEvent& m) { notices.push_back(m.Target); }));

  auto* list = ui().Show<game::TreasureBoxListUI>({EStageType::Normal, 2001});
  RunFrames(1);
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->StageItems().size(), 2u);
  game::TreasureBoxStageItem* cleared = list->StageItems()[0].Get();
  game::TreasureBoxStageItem* open = list->StageItems()[1].Get();
  ASSERT_EQ(cleared->StageID(), 2001);
  EXPECT_EQ(cleared->_stageNameText.Get()->text(), game::LocalizationManager::GetLocalizedText("LocalizationTables", "stage_name_2001"));
  EXPECT_EQ(cleared->_clearStatusText.Get()->text(), game::LocalizationManager::GetLocalizedTextFormat("stage_clear_with_health", 87));
  // The clear status of a stage cleared short of full health reads at the readable size, as the
  // perfect clear's shorter line does.
  EXPECT_GE(cleared->_clearStatusText.Get()->EffectiveFontSize(), 0.92f * game::UITemplates::MIN_FONT_SIZE);
  EXPECT_TRUE(cleared->_clearOverlay.Get()->activeSelf());
  EXPECT_FALSE(cleared->_perfectClearOverlay.Get()->activeSelf());
  EXPECT_EQ(open->_clearStatusText.Get()->text(), "");
  EXPECT_FALSE(open->_clearOverlay.Get()->activeSelf());
  EXPECT_TRUE(cleared->IsSelected());
  ASSERT_NE(list->GetFirstTreasureButtonTransform(), nullptr);
  EXPECT_EQ(list->GetFirstTreasureButtonTransform()->gameObject()->name(), "Box0");

  game::TreasureBoxPreviewPopup* preview = list->_treasureBoxPreviewPopup.Get();
  ASSERT_NE(preview, nullptr);
  // Fetches a box of a row by its index: 0 is the first clear, 1 the health box and 2 the perfect
  // one.
  auto box = [](game::TreasureBoxStageItem* row, int32_t i) {
    return row->_treasureBoxSystem.Get()->_treasureBoxComponents[static_cast<size_t>(i)].Get();
  };
  // The tutorial runs in block 1 for the first clicks. The same available box gives no notice
  // there and one in block 2, which separates the block from the other conditions.
  tutorial.SetTutorialCompleted(false);
  tutorial.SetCurrentBlock(1);
  box(cleared, 2)->OnClicked();  // the perfect box is locked: previewed
  RunFrames(1);
  EXPECT_TRUE(preview->IsShowing());
  preview->ClosePopup();
  // The closing is animated, so the preview needs these frames before it counts as gone.
  RunFrames(30);
  EXPECT_FALSE(preview->IsShowing());
  box(cleared, 0)->OnClicked();  // available: left to the lobby's claim
  RunFrames(1);
  EXPECT_FALSE(preview->IsShowing());
  EXPECT_TRUE(notices.empty()) << "block 1";
  tutorial.SetCurrentBlock(2);
  box(open, 0)->OnClicked();  // stage 2002: locked, previewed, no notice
  RunFrames(1);
  EXPECT_TRUE(notices.empty()) << "stage 2002";
  EXPECT_TRUE(preview->IsShowing());
  box(cleared, 1)->OnClicked();
  EXPECT_TRUE(notices.empty()) << "the health box";
  // Stage, box and block now all fit, and the notice is there without a frame being run. The box
  // was clicked before and is not claimed yet, as the claim further down still succeeds.
  box(cleared, 0)->OnClicked();
  EXPECT_EQ(notices, std::vector<game::ETutorialTarget>{game::ETutorialTarget::FirstClearTreasureBox});

  // Once every box is claimed after a perfect clear, the claimed overlay shows beside the perfect one.
  profile().AddStageClearRecord(2001, 100.0f, true);
  // The two lesser boxes are claimed first, to catch the state in between: perfect overlay on,
  // claimed overlay off. The claim of the last box then switches the claimed overlay on without
  // the row being set up again.
  for (auto type : {game::ETreasureBoxType::FirstClear, game::ETreasureBoxType::HealthOver}) {
    game::TreasureBoxManager::RewardMap granted;
    ASSERT_TRUE(boxes->ClaimTreasureBoxReward(2001, type, granted));
  }
  EXPECT_TRUE(cleared->_perfectClearOverlay.Get()->activeSelf());
  EXPECT_FALSE(cleared->_claimedOverlay.Get()->activeSelf()) << "the perfect box is still to open";
  game::TreasureBoxManager::RewardMap granted;
  ASSERT_TRUE(boxes->ClaimTreasureBoxReward(2001, game::ETreasureBoxType::Perfect, granted));
  EXPECT_TRUE(cleared->_claimedOverlay.Get()->activeSelf());
  EXPECT_TRUE(cleared->_perfectClearOverlay.Get()->activeSelf());
  EXPECT_FALSE(cleared->_clearOverlay.Get()->activeSelf());

  // A stored health past the int32 range reads at the range's end.
  profile().AddStageClearRecord(2002, 1.0e30f, false);
  // A new clear record alone does not tell the row anything, so the row is initialised again to
  // read it.
  open->Initialize(2002, EStageType::Normal, list);
  EXPECT_EQ(open->_clearStatusText.Get()->text(),
            game::LocalizationManager::GetLocalizedTextFormat("stage_clear_with_health", INT32_MAX));

  broker->UnsubscribeAll(this);
  ui().Hide<game::TreasureBoxListUI>();
  RunFrames(2);
  locator.Remove<game::TutorialManager>();
  locator.Remove<game::TreasureBoxManager>();
  engine::Object::DestroyImmediate(holder);
  engine::Prefs::Default().DeleteKey(game::TreasureBoxListUI::LAST_STAGE_TYPE_KEY);
}

}  // namespace

// ---- the clear guide ----

namespace {

// The preview's cells open their detail: a chip its description, a piece of equipment the
// reward detail without the package overlay.
// The treasure-box list writes a stage as "Stage {0}" with its number (its recommendation and its
// move button) beside rows named by place: each campaign stage's shipped name ends with that same
// number, so "Stage 11" and its row name one stage.
TEST_F(LobbyTest, EachCampaignStagesNameEndsWithTheNumberTheListWritesForIt) {
  // Reads the shipped text tables for the thirty campaign stages 2001 to 2030, independent of the
  // records in the fixture.
  Init();
  for (int32_t id = 2001; id <= 2030; ++id) {
    const std::string name =
        game::LocalizationManager::GetLocalizedText("LocalizationTables", "stage_name_" + std::to_string(id));
    // The last three digits as a number, so 2011 gives 11. The leading space makes sure the whole
    // number is compared: without it a name ending in 111 would pass for stage 11. The size
    // condition refuses a name that is nothing but the number.
    const std::string number = " " + std::to_string(id % 1000);
    EXPECT_TRUE(name.size() > number.size() && name.ends_with(number)) << id << ": " << name;
  }
}

TEST_F(LobbyTest, ATreasureBoxPreviewsCellsOpenTheirDetailOnATap) {
  game::EquipmentScreenTemplates::RegisterAll();
  engine::GameObject* host = engine::GameObject::Create("PreviewHost");
  host->AddComponent<engine::RectTransform>();
  game::TreasureBoxPreviewPopup* preview = game::TreasureBoxTemplates::BuildPreviewPopup(*host);
  RunFrames(1);
  auto piece = std::make_shared<game::Equipment>(game::EquipmentRarity::Epic, game::EquipmentType::Weapon,
                                                 game::EquipmentTier::Tier2, game::EquipmentBonusType::None);
  auto chip = std::make_shared<game::Chip>();
  const std::vector<std::shared_ptr<game::Chip>> chips{chip};
  const std::vector<std::shared_ptr<game::Equipment>> pieces{piece};
  const game::TreasureBoxPreviewPopup::RewardList rewards{{game::ECurrencyType::Gem, 50}};
  // One gem reward, one chip and one piece of equipment, which makes the three icons expected
  // below. No target is given, as the place of the bubble does not matter here.
  preview->ShowPreview(game::ETreasureBoxType::FirstClear, &rewards, &chips, &pieces, nullptr, {});
  RunFrames(60);
  ASSERT_EQ(preview->ShownIconCount(), 3u);
  // Picks the equipment cell by its component, so the order of the cells in the container is of no
  // account.
  auto* cell = preview->_rewardItemContainer->GetComponentInChildren<game::EquipmentInventoryItem>(true);
  ASSERT_NE(cell, nullptr);
  cell->OnButtonClicked();
  RunFrames(2);
  game::UIBase* opened = ui().IsOpened<game::EquipmentResultDetailPopup>();
  ASSERT_NE(opened, nullptr) << "the piece's detail";
  auto* detail = opened->GetComponent<game::EquipmentResultDetailPopup>();
  // The very object handed to the preview has to reach the detail popup, so the pointers are
  // compared and not the properties.
  EXPECT_EQ(detail->CurrentEquipment(), piece);
  EXPECT_FALSE(detail->_forPackageOverlay->activeSelf());
  engine::Object::DestroyImmediate(host);
}

// The bubble is placed by the target through the main camera's view; without a camera it stays
// where it stood.
TEST_F(LobbyTest, ATreasureBoxPreviewIsPlacedByItsTargetOnlyWithACamera) {
  // Any camera of the test scene would serve to place the bubble, so all are removed before the
  // first half.
  for (engine::Camera* camera : engine::Camera::allCameras()) engine::Object::DestroyImmediate(camera->gameObject());
  ASSERT_EQ(engine::Camera::main(), nullptr);
  engine::GameObject* canvas = engine::GameObject::Create("Canvas");
  canvas->AddComponent<engine::Canvas>();
  engine::GameObject* host = engine::CreateUIObject("PreviewHost", canvas->transform());
  game::TreasureBoxPreviewPopup* preview = game::TreasureBoxTemplates::BuildPreviewPopup(*host);
  engine::GameObject* box = engine::CreateUIObject("Box", canvas->transform());
  engine::RectTransform* target = box->GetComponent<engine::RectTransform>();
  target->SetAnchoredPosition({-300.0f, -400.0f});
  RunFrames(1);
  const game::TreasureBoxPreviewPopup::RewardList rewards{{game::ECurrencyType::Gem, 50}};
  engine::RectTransform* bubble = preview->_popupContainer.Get();
  ASSERT_NE(bubble, nullptr);
  // An arbitrary position that the placing code would not produce by chance. Finding it unchanged
  // means that the bubble was not placed, and finding it changed later means that it was.
  bubble->SetAnchoredPosition({12.0f, 34.0f});
  preview->ShowPreview(game::ETreasureBoxType::FirstClear, &rewards, target, {});
  RunFrames(1);
  EXPECT_EQ(bubble->anchoredPosition(), (engine::Vector2{12.0f, 34.0f})) << "no camera: left where it stood";
  // The first preview is closed and its animation run out, so that the second showing starts from
  // rest and places the bubble anew.
  preview->ClosePopup();
  RunFrames(60);
  engine::GameObject* eye = engine::GameObject::Create("Main Camera");
  // The tag is what makes this camera the main one; a camera without it would leave the preview in
  // the same state as before.
  eye->SetTag(engine::Camera::kMainCameraTag);
  eye->AddComponent<engine::Camera>();
  preview->ShowPreview(game::ETreasureBoxType::FirstClear, &rewards, target, {});
  RunFrames(1);
  EXPECT_NE(bubble->anchoredPosition(), (engine::Vector2{12.0f, 34.0f}));
  // Only the direction is checked: the target stands at a height of -400, and the bubble has to
  // appear higher than that.
  EXPECT_GT(bubble->anchoredPosition().y, -400.0f) << "above the box";
  engine::Object::DestroyImmediate(eye);
  engine::Object::DestroyImmediate(canvas);
}

// With none of the upgrade managers registered, the guide has nothing to improve and shows just
// the two boxes it offers in any case. The first of them leads to the clear list: its press closes
// the guide and opens the stage information on that tab.
TEST_F(LobbyTest, TheClearGuideOffersTheTwoAlwaysBoxesWhenNothingCanBeUpgradedAndItsClearListBoxOpensTheList) {
  Init();
  auto* guide = ui().Show<game::ClearGuidePopup>();
  RunFrames(1);
  ASSERT_NE(guide, nullptr);
  ASSERT_EQ(guide->Boxes().size(), 2u);
  // Works out the lower edge from position, height and pivot, since the panels may grow with the
  // number of boxes. A panel at 1000 with a height of 280 and a pivot of 0.5 has its foot at 860.
  auto bottom = [](engine::RectTransform* rect) { return rect->anchoredPosition().y - rect->sizeDelta().y * rect->pivot().y; };
  EXPECT_FLOAT_EQ(bottom(guide->bgImage.Get()), 860.0f);
  EXPECT_FLOAT_EQ(bottom(guide->scrollView.Get()), 860.0f);
  game::ClearGuideBox* first = guide->Boxes()[0].Get();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->descriptionTxt.Get()->text(),
            game::LocalizationManager::GetLocalizedText("clear_guide_clear_list"));
  first->guideBtn.Get()->Click();
  RunFrames(2);
  EXPECT_EQ(ui().IsOpened<game::ClearGuidePopup>(), nullptr);
  auto* info = dynamic_cast<game::StageInfoPopupUI*>(ui().IsOpened<game::StageInfoPopupUI>());
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(info->CurrentTab(), game::PopupTabType::ClearList);
  ui().Hide<game::StageInfoPopupUI>();
  RunFrames(2);
}

}  // namespace

// ---- a treasure box touched in the lobby ----

namespace {

// Claims one available box through the reward module and repeats the very same click. The gold
// must rise once by the 250 of the reward row, and the second click must bring neither gold nor a
// popup.
TEST_F(LobbyTest, AnAvailableBoxTouchedInTheLobbyIsClaimedOnceAndShowsWhatTheClaimGranted) {
  Init();
  engine::GameObject* holder = engine::GameObject::Create("TreasureBoxManager");
  auto* boxes = holder->AddComponent<game::TreasureBoxManager>();
  locator.Put<game::TreasureBoxManager>(boxes);
  ASSERT_TRUE(boxes->InitializeAsync().IsCompleted());
  auto row = std::make_shared<game::StageRewardDataSO>();
  row->stageID = 2001;
  row->firstClearTreasureType1 = game::ECurrencyType::Gold;
  row->firstClearTreasureCount1 = 250;
  boxes->CacheStageRewardRows({row});
  profile().AddStageClearRecord(2001, 40.0f, false);
  // The starting balance is noted, not assumed to be 0, so the check holds for whatever the wallet
  // begins with.
  const int32_t gold = wallet().GetCurrency(game::ECurrencyType::Gold);

  game::TreasureBoxClickEventData click;
  click.StageID = 2001;
  click.BoxType = game::ETreasureBoxType::FirstClear;
  click.State = game::ETreasureBoxState::Available;
  // The handler is called directly with the click's data, so the outcome does not depend on a
  // screen being open.
  lobby().GetRewardModule()->HandleTreasureBoxClicked(click);
  RunFrames(1);
  EXPECT_EQ(wallet().GetCurrency(game::ECurrencyType::Gold), gold + 250);
  auto* popup = dynamic_cast<game::RewardClaimPopupUI*>(ui().IsOpened<game::RewardClaimPopupUI>());
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->_popupTitleText.Get()->text(), "보상 획득");
  EXPECT_EQ(boxes->GetTreasureBoxState(2001, game::ETreasureBoxType::FirstClear), game::ETreasureBoxState::Claimed);

  // The same touch again is refused and shows nothing more.
  ui().Hide<game::RewardClaimPopupUI>();
  RunFrames(2);
  // The click still says that the box is available, although it has been claimed. The refusal must
  // therefore come from the treasure-box manager's own state and not from what the click reports.
  lobby().GetRewardModule()->HandleTreasureBoxClicked(click);
  RunFrames(1);
  EXPECT_EQ(wallet().GetCurrency(game::ECurrencyType::Gold), gold + 250);
  EXPECT_EQ(ui().IsOpened<game::RewardClaimPopupUI>(), nullptr);
  locator.Remove<game::TreasureBoxManager>();
  engine::Object::DestroyImmediate(holder);
}

// The shortcut of a quest leads to its track, or simply closes the popup when the quest has no
// place in the lobby. The cases run on one open lobby in sequence, elite first, so the stage quest
// after it has to switch the track back.
TEST_F(LobbyTest, TheGuideQuestShortcutTakesThePlayerToTheQuestsStageTrackOrOnlyCloses) {
  Unlock({2002, 2003}, {3001, 3002});
  Init();
  ShowLobby();
  game::LobbyMainUI* screen = lobby().HeldLobbyMainUI();
  ASSERT_NE(screen, nullptr);
  // Opens the popup for one condition. The name, the gem reward and the second value, 0, stay the
  // same, so differences between the cases come from the condition alone.
  auto open = [this](game::EGuideQuestCondition condition) {
    game::GuideQuestData quest;
    quest.questID = 7;
    quest.questName = "guide_quest_clear_stage_5";
    quest.condition = condition;
    quest.rewardCurrencyType = game::ECurrencyType::Gem;
    quest.rewardAmount = 30;
    return ui().Show<game::GuideQuestDetailPopupUI>(game::UIParams{quest, 0});
  };
  auto opened = [this] { return ui().IsOpened<game::GuideQuestDetailPopupUI>() != nullptr; };

  // Elite first: the track switches and its highest unlocked stage is selected.
  game::GuideQuestDetailPopupUI* popup = open(game::EGuideQuestCondition::EliteStageClear);
  ASSERT_NE(popup, nullptr);
  // Read in the same frame as the opening, before the fade has moved. On a popup that is used
  // again, leftover values from the last closing would show here.
  EXPECT_FLOAT_EQ(popup->_canvasGroup->alpha(), 0.0f) << "each opening fades in from nothing";
  EXPECT_FLOAT_EQ(popup->_content->localScale().x, 0.8f);
  // 0.4 s is a little more than the 0.3 s fade, so the popup is at full strength.
  RunFor(0.4f);
  EXPECT_FLOAT_EQ(popup->_canvasGroup->alpha(), 1.0f);
  EXPECT_EQ(popup->_rewardContainer->childCount(), 1);
  popup->_shortcutButton->onClick.Invoke();
  RunFrames(3);
  EXPECT_FALSE(opened());
  EXPECT_EQ(screen->CurrentStageType(), game::EStageType::Elite);
  EXPECT_EQ(screen->SelectedStageID(), unlocks().GetHighestUnlockedStageID(game::EStageType::Elite));

  // A stage goal from the elite track: the highest unlocked normal stage.
  popup = open(game::EGuideQuestCondition::StageClear);
  // The popup is opened a second time; its container must have been emptied before the new icon
  // went in, or there would be two.
  EXPECT_EQ(popup->_rewardContainer->childCount(), 1) << "a new opening leaves one reward icon";
  popup->_shortcutButton->onClick.Invoke();
  RunFrames(3);
  EXPECT_EQ(screen->SelectedStageID(), unlocks().GetHighestUnlockedStageID(game::EStageType::Normal));
  EXPECT_EQ(screen->CurrentStageType(), game::EStageType::Normal);

  // A kill goal keeps its shortcut, which only closes.
  popup = open(game::EGuideQuestCondition::EnemyKill);
  EXPECT_TRUE(popup->_shortcutButton->gameObject()->activeSelf());
  // Noted before the press, to show that a quest without a stage leaves the selection alone.
  const int32_t selected = screen->SelectedStageID();
  popup->_shortcutButton->onClick.Invoke();
  RunFrames(3);
  EXPECT_FALSE(opened());
  EXPECT_EQ(screen->SelectedStageID(), selected);

  // The fade-in follows the game's time scale: at half speed 0.4 s is not yet its 0.3 s.
  engine::Time::SetTimeScale(0.5f);
  popup = open(game::EGuideQuestCondition::EnemyKill);
  RunFor(0.4f);
  EXPECT_LT(popup->_canvasGroup->alpha(), 1.0f);
  engine::Time::SetTimeScale(1.0f);
  RunFor(0.4f);
  EXPECT_FLOAT_EQ(popup->_canvasGroup->alpha(), 1.0f);
  ui().Hide<game::GuideQuestDetailPopupUI>();
  RunFrames(3);

  // Too few values: nothing is read and no animation runs.
  popup = ui().Show<game::GuideQuestDetailPopupUI>(game::UIParams{game::GuideQuestData{}});
  ASSERT_NE(popup, nullptr);
  EXPECT_FALSE(popup->CurrentQuest().has_value());
  ui().Hide<game::GuideQuestDetailPopupUI>();
  RunFrames(3);
}

// The two doors of the left-hand features are drawn by their own unlocks. Everything is locked
// first, then only the dungeon opens, and the patrol must keep its lock. A press on the locked
// door opens no screen; the same press after the unlock opens the dungeon list.
TEST_F(LobbyTest, PatrolAndDungeonAreDrawnLockedUntilTheirContentOpensAndALockedPressOnlyToasts) {
  auto unlocks = std::make_shared<game::ContentUnlockManager>();
  locator.Put<game::ContentUnlockManager>(unlocks.get());
  unlocks->LoadUnlockData({});
  Unlock({2002});
  Init();
  ShowLobby();
  game::LobbyMainUI* screen = lobby().HeldLobbyMainUI();
  ASSERT_NE(screen, nullptr);
  // The locks are refreshed by a direct call here and again after the new unlock data, so the
  // drawing is tested apart from the messages that normally lead to it.
  screen->UpdatePatrolAndDungeonLocks();
  const engine::Color grey{0.5f, 0.5f, 0.5f, 1.0f};
  EXPECT_EQ(screen->_dungeonButtonImage->color(), grey);
  EXPECT_TRUE(screen->_dungeonButtonLockIcon->gameObject()->activeSelf());
  EXPECT_FALSE(screen->_dungeonButtonVFX->activeSelf());
  EXPECT_TRUE(screen->_patrolButtonLockIcon->gameObject()->activeSelf());
  screen->_dungeonButton->onClick.Invoke();
  RunFrames(2);
  EXPECT_EQ(ui().IsOpened<game::DungeonSelectUI>(), nullptr);

  unlocks->LoadUnlockData({static_cast<int32_t>(game::EContentType::Feature_Dungeon)});
  screen->UpdatePatrolAndDungeonLocks();
  EXPECT_EQ(screen->_dungeonButtonImage->color(), engine::Color::White());
  EXPECT_FALSE(screen->_dungeonButtonLockIcon->gameObject()->activeSelf());
  EXPECT_TRUE(screen->_dungeonButtonVFX->activeSelf());
  EXPECT_TRUE(screen->_patrolButtonLockIcon->gameObject()->activeSelf()) << "patrol keeps its own gate";
  screen->_dungeonButton->onClick.Invoke();
  RunFrames(2);
  auto* list = dynamic_cast<game::DungeonSelectUI*>(ui().IsOpened<game::DungeonSelectUI>());
  ASSERT_NE(list, nullptr);
  // The list's close button only closes it: it plays no sound of its own.
  std::vector<std::string> sounds;
  auto* broker = pellum::MainInstaller::Resolve<pellum::IMessageBrokerService>();
  // Subscribed only after the list was opened, so the click of the dungeon door itself is not
  // recorded and an empty list of sounds speaks for the close button alone.
  broker->Subscribe<game::PlaySFXMessage>(&sounds, [&sounds](const game::PlaySFXMessage& played) {
    sounds.push_back(played.AudioPath);
  });
  ASSERT_NE(list->_closeButton.Get(), nullptr);
  list->_closeButton->onClick.Invoke();
  broker->Unsubscribe<game::PlaySFXMessage>(&sounds);
  RunFrames(3);
  EXPECT_EQ(ui().IsOpened<game::DungeonSelectUI>(), nullptr);
  EXPECT_TRUE(sounds.empty());
  locator.Remove<game::ContentUnlockManager>();
}

// Two parts share one screen: the recommended units, shown after enough failures on certain
// stages, and the boss icons, where a slow load for an earlier stage must not overwrite those of
// the stage chosen last.
TEST_F(LobbyTest, RecommendedHeroesFollowTheFailuresAndOnlyTheLatestStageSetsTheMonsterIcons) {
  // The lobby's enemy sprites (headers only: a sprite needs its size).
  support::TempDir dir;
  for (int32_t id : {11001, 11002, 11003, 11004}) {
    std::string png = "\x89PNG\r\n\x1a\n";
    // The lengths are passed explicitly because the pieces contain zero bytes; a plain C string
    // would end at the first of them.
    png += std::string("\0\0\0\x0d", 4) + "IHDR" + std::string("\0\0\0\x10\0\0\0\x10", 8);
    png += std::string("\x08\x06\0\0\0", 5) + std::string(4, '\0');
    dir.Write("assets/Sprites/LobbyEnemy/" + std::to_string(id) + ".png", png);
  }
  engine::AssetDatabase shipped(dir.Path() / "assets");
  // The shared resource manager is pointed at a database local to this test. It has to be set back
  // to null at the end, or later loads would reach into an object that no longer exists.
  game::FindRootManager<game::ResourceManager>()->UseAssetDatabase(&shipped);
  // Takes the result without waiting, which works because the records are already in the cache.
  auto stage = [this](int32_t id) { return stages().GetStageDataAsync(id).GetResult(); };
  Unlock({2002, 2003, 2010, 2011});
  for (int32_t id : {2009, 2010, 2080, 2081}) {
    auto record = std::make_shared<game::StageDataSO>();
    record->stageID = id;
    using U = game::EUnitType;
    record->recommands = {U::Marine, U::Turret, U::Archon, U::DrFrost, U::Thor, U::Ninja};
    stages().Put(record);
  }
  Init();
  ShowLobby();
  game::LobbyMainUI* screen = lobby().HeldLobbyMainUI();
  ASSERT_NE(screen, nullptr);
  struct Case {
    int32_t stage;
    int32_t failures;
    bool shown;
  };
  // Three failures are needed, and the stage must lie from 2010 to 2080, both included. 2009 and
  // 2081 are the neighbours outside: even five failures on 2081 show nothing, and two failures on
  // 2010 are one too few.
  for (const Case& c : {Case{2009, 3, false}, Case{2010, 2, false}, Case{2010, 3, true}, Case{2080, 3, true},
                        Case{2081, 5, false}}) {
    const std::vector<game::StageFailureCountSaveData> counts{{c.stage, c.failures}};
    profile().LoadStageFailureCounts(&counts);
    screen->UpdateRecommendUnitIcons(*stage(c.stage));
    EXPECT_EQ(screen->_clearListUnitsContainer->activeSelf(), c.shown) << c.stage << " " << c.failures;
  }
  // The last of the four image slots is in use, although the container was hidden again by the
  // last row; activeSelf looks at the slot alone.
  EXPECT_TRUE(screen->_recommendUnitImages[3]->gameObject()->activeSelf()) << "the first four of six";

  // The boss and two elites of one stage, then at once a stage with one boss: the first, slower load
  // finishes last and must not replace the icons of the stage now selected.
  auto many = std::make_shared<game::StageDataSO>();
  many->stageID = 2011;
  many->bossID = 11001;
  many->eliteEnemyIDs = {11002, 11003};
  auto one = std::make_shared<game::StageDataSO>();
  one->stageID = 2003;
  one->bossID = 11004;
  // Both loads are started without a wait between them, so they overlap. The later call names the
  // stage now wanted, and its result has to stand whichever of the two ends first.
  engine::Task<> first = screen->UpdateLobbyMonsterIconsAsync(many);
  engine::Task<> second = screen->UpdateLobbyMonsterIconsAsync(one);
  ASSERT_TRUE(RunUntil([&] { return first.IsCompleted() && second.IsCompleted(); }));
  auto expected = game::FindRootManager<game::ResourceManager>()->LoadResource<engine::Sprite>("Sprites/LobbyEnemy/11004");
  ASSERT_NE(expected, nullptr);
  // The second stage has a single enemy, so all three places show its sprite. An icon of the first
  // stage left over in any of them would fail.
  for (auto* icon : {screen->_lobbyMonsterIcon1.Get(), screen->_lobbyMonsterIcon2.Get(), screen->_lobbyMonsterIcon3.Get()}) {
    EXPECT_TRUE(icon->gameObject()->activeSelf());
    EXPECT_EQ(icon->sprite(), expected) << "one sprite repeated to three";
  }
  game::FindRootManager<game::ResourceManager>()->UseAssetDatabase(nullptr);
}

}  // namespace

namespace {

// For stage quests the values are stage ids and not counts, so they are reduced to 0 or 1 out of
// 1: progress 3001 against 3002 is 0, and 2005 against 2005 is 1. Other quests show their real
// figures, uncapped, as in 12 of 10. The progress changes its colour once it reaches the
// requirement.
TEST(LobbyFeatureButtons, AStageClearGuideQuestReadsZeroOrOneOfOneWhateverItsRequirement) {
  using C = game::EGuideQuestCondition;
  const std::vector<std::tuple<C, int32_t, int32_t, std::string>> cases = {
      {C::StageClear, 0, 2005, "<color=#FF4444>0</color>/<color=#519181>1</color>"},
      {C::StageClear, 2005, 2005, "<color=#519181>1</color>/<color=#519181>1</color>"},
      {C::EliteStageClear, 3001, 3002, "<color=#FF4444>0</color>/<color=#519181>1</color>"},
      {C::UnitUpgrade, 3, 10, "<color=#FF4444>3</color>/<color=#519181>10</color>"},
      {C::UnitUpgrade, 12, 10, "<color=#519181>12</color>/<color=#519181>10</color>"},
  };
  for (const auto& [condition, progress, required, text] : cases)
    EXPECT_EQ(game::LobbyMainUI::FormatGuideQuestProgress(condition, progress, required), text);
}

}  // namespace

// Checks the rule for offer buttons as a table. A missing manager or a missing profile leaves the
// button on, even with 0 plays or a used-up offer. With both present it takes three plays and an
// offer that is not used up: 2 plays hide it, 3 show it.
TEST_F(LobbyTest, TheOfferRuleWaitsForThreePlaysAndEndsWhenTheOfferIsUsedUp) {
  struct Case {
    bool hasManager;
    std::optional<int32_t> plays;  // none: no profile
    bool usedUp;
    bool shown;
  };
  const std::vector<Case> cases = {
      {false, 0, false, true},  {true, std::nullopt, true, true}, {true, 2, false, false},
      {true, 3, false, true},   {true, 3, true, false},           {true, 40, false, true},
  };
  for (const Case& c : cases) {
    // Written to the profile only when the row has one; the same option decides two lines on
    // whether the profile is passed at all.
    if (c.plays) profile().SetTotalGamePlayCount(*c.plays);
    EXPECT_EQ(game::LobbyMainUI::ShouldShowOfferButton(c.hasManager, c.plays ? &profile() : nullptr, c.usedUp), c.shown)
        << c.hasManager << " " << c.plays.value_or(-1) << " " << c.usedUp;
  }
}

// Takes the newbie offer through its whole life on one open lobby: hidden at two plays, shown at
// three, still shown when bought, and gone once its only day is claimed. The second half opens the
// relic feature, whose button pushes the guide quest panel off the screen.
TEST_F(LobbyTest, TheNewbieOfferShowsFromTheThirdPlayAndTheRelicGachaHidesTheGuideQuestPanel) {
  auto unlocks = std::make_shared<game::ContentUnlockManager>();
  auto* packages = engine::GameObject::Create("NewbiePackageManager")->AddComponent<game::NewbiePackageManager>();
  // One package with a single day, so that one claim is enough to use the offer up.
  packages->LoadPackageData(R"({"datas":[{"productId":"tq_newbie_package_1","days":1,"currencyType":"Gem","amount":5}]})");
  auto guide = std::make_shared<game::GuideQuestManager>();
  locator.Put<game::ContentUnlockManager>(unlocks.get());
  locator.Put<game::NewbiePackageManager>(packages);
  locator.Put<game::GuideQuestManager>(guide.get());
  unlocks->LoadUnlockData({});
  game::GuideQuestData quest;
  quest.questName = "guide_quest_name";
  quest.condition = game::EGuideQuestCondition::StageClear;
  quest.requiredValue = 2003;
  guide->CurrentActiveQuest = quest;
  // One play short of the threshold, so that raising it to three below is the only thing that
  // makes the button appear.
  profile().SetTotalGamePlayCount(2);
  Unlock({2002});
  Init();
  ShowLobby();
  game::LobbyMainUI* screen = lobby().HeldLobbyMainUI();
  ASSERT_NE(screen, nullptr);
  EXPECT_FALSE(screen->_newbieButton->gameObject()->activeSelf());
  EXPECT_FALSE(screen->_specialPriceShopButton->gameObject()->activeSelf()) << "no special-price shop manager";
  EXPECT_FALSE(screen->_infinityCraftButton->gameObject()->activeSelf()) << "no infinity-craft event in this build";
  EXPECT_FALSE(screen->_relicGachaButton->gameObject()->activeSelf());
  EXPECT_TRUE(screen->_guideQuestPanel->activeSelf());
  EXPECT_EQ(screen->_guideQuestProgressText->text(), "<color=#FF4444>0</color>/<color=#519181>1</color>");

  // The profile's count changes without notice, hence the explicit refresh; the same goes for the
  // purchase and the claim after it.
  profile().SetTotalGamePlayCount(3);
  screen->RefreshNewbieButton();
  EXPECT_TRUE(screen->_newbieButton->gameObject()->activeSelf());
  ASSERT_TRUE(packages->PurchasePackage("tq_newbie_package_1"));
  screen->RefreshNewbieButton();
  EXPECT_TRUE(screen->_newbieButton->gameObject()->activeSelf()) << "bought, its day not yet claimed";
  engine::Task<bool> claim = packages->ClaimDayReward("tq_newbie_package_1", 1, false);
  ASSERT_TRUE(RunUntil([&] { return claim.IsCompleted(); }));
  ASSERT_TRUE(claim.GetResult());
  screen->RefreshNewbieButton();
  EXPECT_FALSE(screen->_newbieButton->gameObject()->activeSelf()) << "every day claimed";

  unlocks->LoadUnlockData({static_cast<int32_t>(game::EContentType::Feature_Relic)});
  screen->RefreshRelicGachaButton();
  EXPECT_TRUE(screen->_relicGachaButton->gameObject()->activeSelf());
  EXPECT_FALSE(screen->_guideQuestPanel->activeSelf());
  // An ordinary quest refresh would switch the panel on, as there is an active quest. It must
  // respect the relic button and leave the panel hidden.
  screen->UpdateGuideQuestUI();
  EXPECT_FALSE(screen->_guideQuestPanel->activeSelf()) << "stays hidden while the relic gacha shows";

  // A locked special-price shop press only warns.
  screen->_specialPriceShopButton->onClick.Invoke();
  RunFrames(2);
  EXPECT_EQ(ui().IsOpened<game::SpecialPriceShopPopup>(), nullptr);
  locator.Remove<game::GuideQuestManager>();
  locator.Remove<game::NewbiePackageManager>();
  // The package manager is a component, so it is its object that is destroyed, after the locator
  // has let go of it.
  engine::Object::DestroyImmediate(packages->gameObject());
  locator.Remove<game::ContentUnlockManager>();
}

// The lobby's column holds the door to the daily shop: it opens the daily shop screen with a row
// per active item, and wears the badge of the shop's free items.
TEST_F(LobbyTest, TheDailyShopButtonOpensTheDailyShopScreen) {
  // The shop's screens are not among the lobby layouts that the fixture registers.
  game::ShopScreenTemplates::RegisterAll();
  auto shop = std::make_shared<game::DailyShopManager>();
  auto row = std::make_shared<game::DailyShopDataSO>();
  row->itemID = 1;
  row->itemName = "Free Random Kit";
  row->rewardType = game::ECurrencyType::Gold;
  row->rewardAmount = 100;
  row->costType = "Free";
  row->dailyLimit = 1;
  row->isActive = true;
  // Puts the single row in directly. The second list stays empty, so the one row expected on the
  // screen is this one.
  shop->SetRowsForTests({row}, {});
  locator.Put<game::DailyShopManager>(shop.get());
  Init();
  ShowLobby();
  game::LobbyMainUI* screen = lobby().HeldLobbyMainUI();
  ASSERT_NE(screen, nullptr);
  ASSERT_NE(screen->_dailyShopButton.Get(), nullptr);
  EXPECT_TRUE(screen->_dailyShopButton->gameObject()->activeInHierarchy());
  ASSERT_NE(screen->_dailyShopRedDot.Get(), nullptr);
  EXPECT_EQ(screen->_dailyShopRedDot->NodeID(), "Lobby.Shop.Daily");

  screen->_dailyShopButton->Click();
  RunFrames(2);
  auto* daily = dynamic_cast<game::DailyShopUI*>(ui().IsOpened<game::DailyShopUI>());
  ASSERT_NE(daily, nullptr);
  EXPECT_EQ(daily->Items().size(), 1u);
  ui().Hide<game::DailyShopUI>();
  RunFrames(2);
  locator.Remove<game::DailyShopManager>();
}

// The server clock starts on Thursday 2026-01-01 12:00 UTC and follows the manual clock.
TEST_F(LobbyTest, TheArkButtonFollowsTheServerDayOrAnUnclaimedArkReward) {
  // Declared before the clock, as the clock works through it and must be gone first.
  support::FixedTimeConnection connection;
  std::shared_ptr<game::ServerTimeManager> clock;
  ASSERT_NO_FATAL_FAILURE(StartServerClock(connection, clock));
  auto unlocks = std::make_shared<game::ContentUnlockManager>();
  locator.Put<game::ContentUnlockManager>(unlocks.get());
  // The Ark itself is unlocked, so what hides or shows the button below is the day or the reward.
  unlocks->LoadUnlockData({static_cast<int32_t>(game::EContentType::Dungeon_Ark)});
  Init();
  ShowLobby();
  game::LobbyMainUI* screen = lobby().HeldLobbyMainUI();
  ASSERT_NE(screen, nullptr);
  struct Case {
    int32_t day;  // days after the Thursday
    bool unclaimedReward;
    bool shown;
  };
  // Day 0 is a Thursday: hidden. Days 1 and 3, Friday and Sunday, show the button; day 4, Monday,
  // hides it again. An unclaimed reward shows it on a closed day too, as on days 0 and 4.
  const Case cases[] = {{0, false, false}, {0, true, true}, {1, false, true}, {3, false, true}, {4, false, false}, {4, true, true}};
  int32_t today = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "day " << c.day << (c.unclaimedReward ? " with an unclaimed reward" : ""));
    // The clock can only go forward, so the rows are ordered by day and each advances by the
    // difference. A day is run in 24 steps of an hour.
    for (; today < c.day; ++today) RunFor(24 * 3600.0f, 3600.0f);
    profile().SetHasUnReceivedArkReward(c.unclaimedReward);
    screen->RefreshArkLobbyButton();
    EXPECT_EQ(screen->IsArkButtonVisibleBySchedule(), c.shown);
    EXPECT_EQ(screen->_arkLobbyButton->gameObject()->activeSelf(), c.shown);
  }
  // An unlock message alone does not re-evaluate the Ark button (the level-change handler does not
  // either): it waits for the Ark result panel's call. Day 4 is a Monday.
  profile().SetHasUnReceivedArkReward(false);
  screen->RefreshArkLobbyButton();
  ASSERT_FALSE(screen->_arkLobbyButton->gameObject()->activeSelf());
  profile().SetHasUnReceivedArkReward(true);
  game::ContentUnlockEventData unlocked;
  unlocked.ContentType = game::EContentType::Dungeon_Ark;
  unlocked.IsUnlocked = true;
  pellum::MainInstaller::Resolve<pellum::IMessageBrokerService>()->PublishSafe(unlocked);
  EXPECT_FALSE(screen->_arkLobbyButton->gameObject()->activeSelf());
  // The call that the result panel makes; now the reward set above is taken into account and the
  // button appears.
  screen->UpdateArkLobbyButtonVisibility();
  EXPECT_TRUE(screen->_arkLobbyButton->gameObject()->activeSelf());
  locator.Remove<game::ContentUnlockManager>();
  // The connection and the clock are locals of this test, so the clock is taken out and shut down
  // before they go.
  StopServerClock(*clock);
}

// With every button of the right-hand column showing (the event, the ranking board and the
// roadmap), the membership door stays clear of them all: a player can still reach it.
TEST_F(LobbyTest, TheRightColumnsButtonsNeverCoverTheMembershipButton) {
  Init();
  ShowLobby();
  game::LobbyMainUI* screen = lobby().HeldLobbyMainUI();
  ASSERT_NE(screen, nullptr);
  ASSERT_NE(screen->_membershipButton.Get(), nullptr);
  // These doors depend on events and unlocks that the test does not provide, so they are switched
  // on by hand. The roadmap door is refreshed through its own rule instead, and the assertion
  // makes sure that it is there.
  for (engine::Button* button : {screen->_eventButton.Get(), screen->_rankingBoardButton.Get()}) {
    ASSERT_NE(button, nullptr);
    button->gameObject()->SetActive(true);
  }
  screen->RefreshContentsContinueButtonVisible();
  ASSERT_TRUE(screen->_contentsContinueButton->gameObject()->activeSelf());
  RunFor(0.1f);
  auto rectOf = [](engine::Button* button) { return button->gameObject()->GetComponent<engine::RectTransform>()->WorldRect(); };
  const engine::Rect door = rectOf(screen->_membershipButton.Get());
  for (engine::Button* other :
       {screen->_eventButton.Get(), screen->_rankingBoardButton.Get(), screen->_contentsContinueButton.Get()}) {
    const engine::Rect rect = rectOf(other);
    SCOPED_TRACE(other->gameObject()->name());
    // Two rectangles overlap when they do so on both axes. The comparisons are strict, so doors
    // that just touch do not count as covering each other.
    const bool overlaps = rect.xMin() < door.xMax() && door.xMin() < rect.xMax() && rect.yMin() < door.yMax() &&
                          door.yMin() < rect.yMax();
    EXPECT_FALSE(overlaps) << "the membership button is covered";
  }
  // Nor do they cover one another: the roadmap door, taller for its two-line name, stands a gap
  // under the ranking door.
  const engine::Rect ranking = rectOf(screen->_rankingBoardButton.Get());
  const engine::Rect roadmap = rectOf(screen->_contentsContinueButton.Get());
  // The roadmap door is taller, so equal spacing between centres would push it into its neighbour.
  // The gaps are therefore measured from edge to edge: ten units at least between the foot of one
  // and the top of the next.
  EXPECT_GT(roadmap.height, ranking.height);
  EXPECT_GE(ranking.yMin() - roadmap.yMax(), 10.0f);
  EXPECT_GE(rectOf(screen->_eventButton.Get()).yMin() - ranking.yMax(), 10.0f);
}

// Showing the open lobby again (the Lobby tab pressed once more) lays its right column out anew:
// doors that came up meanwhile stand one under another, none over its neighbour.
TEST_F(LobbyTest, ShowingTheOpenLobbyAgainLaysItsRightColumnOutAnew) {
  game::LobbyMainUI* screen = ShowLobbyScreen();
  engine::Transform* doors = ShowEveryRightDoor(screen);
  ASSERT_NE(doors, nullptr);
  std::vector<engine::Rect> rects;
  for (int32_t i = 0; i < doors->childCount(); ++i)
    rects.push_back(doors->GetChild(i)->gameObject()->GetComponent<engine::RectTransform>()->WorldRect());
  ASSERT_GE(rects.size(), 2u);
  // The children are in order from top to bottom and y grows upwards, so the foot of each door
  // must not be lower than the top of the one after it.
  for (size_t i = 1; i < rects.size(); ++i) EXPECT_GE(rects[i - 1].yMin(), rects[i].yMax()) << i;
}

// The shipped lobby with all four doors of its right column showing folds the last one away:
// the column ends at the third door and cuts the fourth off, the toggle stands under the third;
// a press unfolds the column to the fourth door and moves the toggle under it, clear of the
// offers below.
TEST_F(LobbyTest, WithAllFourRightDoorsShowingTheColumnFoldsTheLastBehindItsToggle) {
  game::LobbyMainUI* screen = ShowLobbyScreen();
  engine::Transform* doors = ShowEveryRightDoor(screen);
  ASSERT_NE(doors, nullptr);
  auto rectOf = [](engine::Component* c) { return c->gameObject()->GetComponent<engine::RectTransform>()->WorldRect(); };
  // A second name for the same screen, used where the folding is meant.
  game::LobbyMainUI* folding = screen;  // the screen folds its own column
  EXPECT_EQ(folding->_rightButtonsRect.Get(), doors->gameObject()->GetComponent<engine::RectTransform>());
  engine::Button* toggle = folding->_rightButtonToggle.Get();
  ASSERT_NE(toggle, nullptr);
  ASSERT_TRUE(toggle->gameObject()->activeSelf());
  // Measured while folded. The doors themselves do not move when the column unfolds, only its
  // lower edge does, so the rectangles of the third and fourth door serve for the comparison
  // afterwards as well.
  const engine::Rect column = doors->gameObject()->GetComponent<engine::RectTransform>()->WorldRect();
  const engine::Rect ranking = rectOf(screen->_rankingBoardButton.Get());
  const engine::Rect roadmap = rectOf(screen->_contentsContinueButton.Get());
  EXPECT_FLOAT_EQ(column.yMin(), ranking.yMin()) << "the column ends at the third door";
  EXPECT_LE(roadmap.yMax(), column.yMin()) << "the fourth door is cut off whole";
  EXPECT_LT(rectOf(toggle).yMax(), ranking.yMin());

  folding->OnDropdownToggleClicked();
  // Time for the unfolding to finish before the column is measured again.
  RunFor(0.4f);
  const engine::Rect open = doors->gameObject()->GetComponent<engine::RectTransform>()->WorldRect();
  EXPECT_FLOAT_EQ(open.yMin(), roadmap.yMin()) << "unfolded to the fourth door";
  const engine::Rect moved = rectOf(toggle);
  EXPECT_LT(moved.yMax(), roadmap.yMin());
  // The arrow is turned over by a negative vertical scale, which shows that the next press folds
  // the column.
  EXPECT_FLOAT_EQ(toggle->transform()->localScale().y, -1.0f);
  engine::Transform* offers = screen->transform()->Find("OfferButtons");
  ASSERT_NE(offers, nullptr);
  EXPECT_GT(moved.yMin(), offers->gameObject()->GetComponent<engine::RectTransform>()->WorldRect().yMax())
      << "the toggle stays clear of the offers under the column";
}

namespace {

// Counts how often the lobby evaluates the craft button. The check itself is not run, so no other
// state of the badges is needed.
class CraftCheckCounter final : public game::RedDotManager {
 public:
  int32_t craftChecks = 0;
  void CheckInfinityCraftAvailability() override { ++craftChecks; }
};

}  // namespace

// The infinity-craft button follows its event through the time manager's second ticks (no other
// message tells the lobby), checks the craft badge on every evaluation, and stops listening once
// the screen is gone.
TEST_F(LobbyTest, TheInfinityCraftButtonFollowsItsEventEverySecondUntilTheScreenIsGone) {
  support::FixedTimeConnection connection;
  std::shared_ptr<game::ServerTimeManager> clock;
  ASSERT_NO_FATAL_FAILURE(StartServerClock(connection, clock));
  auto* timeObject = engine::GameObject::Create("TimeManager");
  auto* time = timeObject->AddComponent<game::TimeManager>();
  locator.Put<game::TimeManager>(time);
  // The task of the ticking clock is held for the length of the test; the cast at the end only
  // keeps the compiler from calling it unused.
  engine::Task<> ticking = time->InitializeAsync();
  auto dots = std::make_shared<CraftCheckCounter>();
  locator.Put<game::RedDotManager>(dots.get());
  auto craft = std::make_shared<game::InfinityCraftManager>();
  locator.Put<game::InfinityCraftManager>(craft.get());
  Init();
  ShowLobby();
  game::LobbyMainUI* screen = lobby().HeldLobbyMainUI();
  ASSERT_NE(screen, nullptr);
  engine::GameObject* button = screen->_infinityCraftButton->gameObject();
  EXPECT_FALSE(button->activeSelf()) << "no season yet";
  // At least one and not exactly one, as the number of evaluations while the screen starts up is
  // of no interest here.
  EXPECT_GE(dots->craftChecks, 1) << "the set-up evaluates it once";

  // Opens a season directly on the manager. The button must not react yet: the lobby has no
  // message for this and waits for its next tick.
  engine::Task<> season = craft->PrepareForSeasonAsync(1);
  ASSERT_TRUE(season.IsCompleted());
  EXPECT_FALSE(button->activeSelf()) << "the season start sends the lobby nothing";
  int32_t checks = dots->craftChecks;
  // 1.2 s in steps of 0.1 hold at least one tick of a second, wherever within the second the
  // season began.
  RunFor(1.2f, 0.1f);
  EXPECT_TRUE(button->activeSelf()) << "the next second's tick shows it";
  EXPECT_GT(dots->craftChecks, checks);

  auto schedule = std::make_shared<game::EventScheduleSO>();
  // An end notice that carries only the event's type, which is what the manager is given to end
  // the season.
  schedule->eventType = game::EEventType::InfinityCraft;
  craft->HandleEventScheduleEnded(game::EventScheduleEndedEventData(schedule));
  RunFor(1.2f, 0.1f);
  EXPECT_FALSE(button->activeSelf()) << "the season's end hides it within a second";

  engine::Task<> hide = lobby().HideLobbyUIAsync();
  ASSERT_TRUE(RunUntil([&] { return hide.IsCompleted(); }));
  ASSERT_EQ(lobby().HeldLobbyMainUI(), nullptr);
  // The count is taken once the screen is gone, and three more seconds of ticks must not raise it.
  // A handler left behind would be called on a destroyed screen.
  checks = dots->craftChecks;
  RunFor(3.0f, 0.5f);
  EXPECT_EQ(dots->craftChecks, checks) << "the handler left with the screen";

  locator.Remove<game::InfinityCraftManager>();
  locator.Remove<game::RedDotManager>();
  // The clock is stopped before it leaves the locator and its object is destroyed, so no tick goes
  // out during the clean-up.
  time->Cleanup();
  locator.Remove<game::TimeManager>();
  engine::Object::DestroyImmediate(timeObject);
  StopServerClock(*clock);
  (void)ticking;
}

class DimmedPopup : public game::UIBase {};

// A lit dot of a side-column door reads as that door's own: on its frame's top-right corner,
// clear of the door's picture, at the same spot and in the same size on every door (the Ark's dot
// has a holder of its own in the layout).
TEST_F(LobbyTest, TheSideDoorsDotsStandClearOfTheirPicturesAtOneSpotInOneSize) {
  Init();
  ShowLobby();
  game::LobbyMainUI* screen = lobby().HeldLobbyMainUI();
  ASSERT_NE(screen, nullptr);
  const auto rectOf = [](engine::GameObject* object) {
    return object->GetComponent<engine::RectTransform>()->WorldRect();
  };
  struct Door {
    const char* name;
    game::RedDotComponent* badge;
  };
  engine::Transform* quests = screen->transform()->Find("LeftButtons/DailyQuestButton");
  ASSERT_NE(quests, nullptr);
  // Four doors whose badges are laid out in different ways. The quest door has its badge on the
  // button and is found by its path; the others are reached through the screen's fields.
  const std::vector<Door> doors = {
      {"quests", quests->gameObject()->GetComponent<game::RedDotComponent>()},
      {"ark", screen->_arkLobbyButtonRedDot.Get()},
      {"training", screen->_newbieTrainingRedDot.Get()},
      {"special price", screen->_specialPriceShopRedDot.Get()},
  };
  // Empty until the first door has been measured; its spot and size become the measure for the
  // rest, so the layout may move all dots together.
  std::optional<engine::Vector2> spot;
  std::optional<engine::Vector2> size;
  for (const Door& door : doors) {
    SCOPED_TRACE(door.name);
    ASSERT_NE(door.badge, nullptr);
    // Searches upwards from the badge, because a badge may sit on the button or on a holder below
    // it. The door and the dot are then switched on by hand, whatever their own rules say.
    engine::Button* button = door.badge->GetComponentInParent<engine::Button>(true);
    ASSERT_NE(button, nullptr);
    button->gameObject()->SetActive(true);
    door.badge->SetRedDotActive(true);
    RunTestFrames(30);
    ASSERT_NE(door.badge->RedDotInstance(), nullptr);
    const engine::Rect dot = rectOf(door.badge->RedDotInstance());
    const engine::Rect frame = rectOf(button->gameObject());
    engine::Transform* icon = button->transform()->Find("Icon");
    ASSERT_NE(icon, nullptr);
    const engine::Rect picture = rectOf(icon->gameObject());
    // Two thirds of the dot or more right of the picture: what little is left over it is its rim.
    EXPECT_GE(dot.xMax() - picture.xMax(), dot.width * 2.0f / 3.0f) << "clear of the door's picture";
    // The dot's centre may lie at most half its width inside the frame's edge, plus half a unit
    // for rounding; the next line asks the same of the top edge.
    EXPECT_GE(dot.CenterX(), frame.xMax() - dot.width * 0.5f - 0.5f) << "on the frame's right-hand corner";
    EXPECT_GE(dot.CenterY(), frame.yMax() - dot.height * 0.5f - 0.5f) << "on the frame's top corner";
    // Measured from the frame's corner and not in screen coordinates, which makes doors at
    // different places comparable.
    const engine::Vector2 fromCorner{frame.xMax() - dot.CenterX(), frame.yMax() - dot.CenterY()};
    if (!spot) spot = fromCorner;
    EXPECT_NEAR(fromCorner.x, spot->x, 0.5f) << "at the spot of the other doors' dots";
    EXPECT_NEAR(fromCorner.y, spot->y, 0.5f) << "at the spot of the other doors' dots";
    const engine::Vector2 drawn{dot.width, dot.height};
    if (!size) size = drawn;
    EXPECT_NEAR(drawn.x, size->x, 0.5f) << "in the size of the other doors' dots";
    EXPECT_NEAR(drawn.y, size->y, 0.5f) << "in the size of the other doors' dots";
  }
  // A popup's dim over the lobby leaves the dots as their badges set them: the badge itself hides
  // nothing under it.
  RegisterScreen<DimmedPopup>([](game::UIBase& popup) {
    popup.uiPosition = game::eUIPosition::Popup;
    game::UITemplates::Dim(*popup.gameObject());
  });
  ASSERT_NE(ui().Show<DimmedPopup>(), nullptr);
  RunTestFrames(3);
  for (const Door& door : doors) {
    SCOPED_TRACE(door.name);
    engine::GameObject* dot = door.badge->RedDotInstance();
    EXPECT_TRUE(dot->activeInHierarchy());
    // The dots must not carry the component that hides things under an open screen; with it they
    // would vanish under a mere popup.
    EXPECT_EQ(dot->GetComponent<game::HiddenUnderScreenGroup>(), nullptr);
  }
}

// The badge is looked for in the field first, then on the button, and added when neither has one.
// Clearing the field twice takes the binding through the second and third way, and the final count
// of one component shows that repeated binding adds no second badge.
TEST_F(LobbyTest, TheArkBadgeComesFromTheFieldTheButtonOrIsAddedAndTheRankingBoardPressClicksFirst) {
  Init();
  ShowLobby();
  game::LobbyMainUI* screen = lobby().HeldLobbyMainUI();
  ASSERT_NE(screen, nullptr);
  ASSERT_TRUE(screen->_arkLobbyButtonRedDot);
  EXPECT_EQ(screen->_arkLobbyButtonRedDot->NodeID(), "Lobby.Ark.Entry") << "the layout's unset badge gets the node";
  // A layout without the badge field: a badge is added on the button, and found there next time.
  screen->_arkLobbyButtonRedDot.Reset(nullptr);
  screen->BindArkLobbyRedDot();
  auto* added = screen->_arkLobbyButton->gameObject()->GetComponent<game::RedDotComponent>();
  ASSERT_NE(added, nullptr);
  EXPECT_EQ(screen->_arkLobbyButtonRedDot.Get(), added);
  EXPECT_EQ(added->NodeID(), "Lobby.Ark.Entry");
  screen->_arkLobbyButtonRedDot.Reset(nullptr);
  screen->BindArkLobbyRedDot();
  EXPECT_EQ(screen->_arkLobbyButtonRedDot.Get(), added);
  EXPECT_EQ(screen->_arkLobbyButton->gameObject()->GetComponents<game::RedDotComponent>().size(), 1u);

  std::vector<std::string> sounds;
  auto* broker = pellum::MainInstaller::Resolve<pellum::IMessageBrokerService>();
  broker->Subscribe<game::PlaySFXMessage>(&sounds, [&sounds](const game::PlaySFXMessage& played) {
    sounds.push_back(played.AudioPath);
  });
  // Called directly, while the membership press below goes through its button. Each must give
  // exactly one click, which the list of two confirms.
  screen->OnRankingBoardButtonClicked();
  ASSERT_NE(screen->_membershipButton.Get(), nullptr);
  screen->_membershipButton->onClick.Invoke();
  broker->Unsubscribe<game::PlaySFXMessage>(&sounds);
  EXPECT_EQ(sounds, (std::vector<std::string>{game::AudioUtils::BUTTON_CLICK, game::AudioUtils::BUTTON_CLICK}))
      << "the ranking board and the membership presses click";
  // Closes whatever the two presses opened. Nobody waits for the task, so it is released
  // explicitly and a few frames let it finish.
  ui().HideAllPopups().Forget();
  RunFrames(3);
}

// Release-type builds (this one included when NDEBUG is set) carry none of the developer aids: no
// button in the layout, nothing bound; debug builds have them, and the delete wipes at once.
TEST_F(LobbyTest, TheDeveloperAidsExistOnlyInDebugBuilds) {
  Init();
  ShowLobby();
  game::LobbyMainUI* screen = lobby().HeldLobbyMainUI();
  ASSERT_NE(screen, nullptr);
  engine::Transform* root = screen->transform();
  // Compares the presence in the layout with the build's constant, so the same loop expects the
  // buttons in one kind of build and their absence in the other.
  for (const char* name : {"DeleteDataButton", "TestAddKitButton", "TestEquipButton", "TestBattlePassButton",
                           "TestBattlePassButton2"})
    EXPECT_EQ(root->Find(name) != nullptr, game::LobbyMainUI::DEVELOPER_AIDS) << name;
#ifdef NDEBUG
  EXPECT_FALSE(game::LobbyMainUI::DEVELOPER_AIDS);
  EXPECT_FALSE(screen->_deleteDataButton);
#else
  // A value of no meaning, stored to see whether the wipe reaches the preferences. It reads as the
  // default of 0 afterwards.
  engine::Prefs::Default().SetInt("KeepMe", 1);
  screen->_deleteDataButton->onClick.Invoke();
  EXPECT_EQ(engine::Prefs::Default().GetInt("KeepMe", 0), 0) << "the local store is wiped at once";
  RunFrames(2);
  EXPECT_EQ(ui().IsOpened<game::ConfirmPopupUI>(), nullptr) << "no question asked";
  RunFrames(3);
#endif
}

namespace {

// The lobby's badge checks, recorded by name instead of run.
class LobbyRecordingRedDots final : public game::RedDotManager {
 public:
  // In the order of the calls, which is what the test looks at. The checks themselves do not run.
  std::vector<std::string> calls;
  void CheckSpecialPriceShopFreeItemAvailability() override { calls.emplace_back("SpecialPriceShop"); }
  void CheckArkLobbyEntryAvailability() override { calls.emplace_back("ArkLobbyEntry"); }
};

}  // namespace

// The shop's set-up runs before the Ark button is first evaluated, and the screen's start leaves
// every feature button bound: each press reaches its handler.
TEST_F(LobbyTest, TheFeatureButtonSetUpChecksTheShopBadgeBeforeTheArkButtonIsEvaluated) {
  auto dots = std::make_shared<LobbyRecordingRedDots>();
  locator.Put<game::RedDotManager>(dots.get());
  auto unlocks = std::make_shared<game::ContentUnlockManager>();
  locator.Put<game::ContentUnlockManager>(unlocks.get());
  unlocks->LoadUnlockData({static_cast<int32_t>(game::EContentType::Dungeon_Ark)});
  // The unclaimed reward shows the Ark button on any day, so the test needs no server clock for
  // the button to be evaluated and visible.
  profile().SetHasUnReceivedArkReward(true);
  Init();
  ShowLobby();
  game::LobbyMainUI* screen = lobby().HeldLobbyMainUI();
  ASSERT_NE(screen, nullptr);
  EXPECT_TRUE(screen->_arkLobbyButton->gameObject()->activeSelf());
  // An ASSERT, since the next two lines read the first two entries.
  ASSERT_GE(dots->calls.size(), 2u);
  EXPECT_EQ(dots->calls[0], "SpecialPriceShop");
  EXPECT_EQ(dots->calls[1], "ArkLobbyEntry");
  for (engine::Button* button : {screen->_patrolButton.Get(), screen->_dailyQuestButton.Get(),
                                 screen->_contentsContinueButton.Get(), screen->_treasureBoxListButton.Get(),
                                 screen->_membershipButton.Get(), screen->_battlePassButton.Get(),
                                 screen->_newbieTrainingButton.Get(), screen->_dungeonButton.Get()})
    EXPECT_GT(button->onClick.Count(), 0u) << button->gameObject()->name();
  locator.Remove<game::ContentUnlockManager>();
  locator.Remove<game::RedDotManager>();
}

namespace {

// A fixed start for the offers' time windows, independent of the date on which the tests run.
const engine::DateTime LOBBY_PACKAGE_START{2026, 3, 1, 9, 0, 0, 0, engine::DateTimeKind::Utc};

// The limited packages with their three outside questions answered by the test: the time, the
// cleared stages and the chips owned. Everything else is the real manager.
class LobbyLimitedPackages final : public game::LimitedPackageManager {
 protected:
  // Follows the engine's time from the fixed start, so countdowns move when a test runs frames.
  // The double keeps fractions of a second exact over long runs.
  engine::DateTime Now() const override { return LOBBY_PACKAGE_START.AddSeconds(engine::Time::unscaledTimeAsDouble()); }
  bool IsStageCleared(int32_t stageId) const override { return stageId == 2004 || stageId == 3004; }
  bool HasLegendaryOrHigherChip() const override { return false; }
};

}  // namespace

// With their managers the equipment and limited icons follow them: the equipment icon once its
// window opens (the poll activates it), the limited icon at once on the manager's change event;
// each press opens its popup.
TEST_F(LobbyTest, TheEquipmentAndLimitedIconsFollowTheirManagersAndTheirPressesOpenTheirPopups) {
  game::WidgetTemplates::RegisterAll();
  game::EquipmentScreenTemplates::RegisterAll();
  game::OfferPackageTemplates::RegisterAll();
  auto* equipment =
      engine::GameObject::Create("EquipmentPackageManager")->AddComponent<test_meta::ClockedEquipmentPackages>();
  // The condition for the equipment offer is met from the start, so what is still missing is the
  // poll that opens its window.
  equipment->reached = true;
  auto* limited = engine::GameObject::Create("LimitedPackageManager")->AddComponent<LobbyLimitedPackages>();
  locator.Put<game::EquipmentPackageManager>(equipment);
  locator.Put<game::LimitedPackageManager>(limited);
  // Both managers are started before the lobby, which reads their state when it is set up. The
  // wait is limited, and the assertion after it catches a start that did not finish in time.
  for (game::BaseManager* manager : std::initializer_list<game::BaseManager*>{equipment, limited}) {
    engine::Task<> init = manager->InitializeAsync();
    RunUntil([&] { return init.IsCompleted(); }, 60);
    ASSERT_TRUE(init.IsSucceeded());
  }
  Init();
  ShowLobby();
  game::LobbyMainUI* screen = lobby().HeldLobbyMainUI();
  ASSERT_NE(screen, nullptr);
  // More than two rounds of the icons' poll. The limited icon has to be hidden at this point,
  // since none of its packs is unlocked yet.
  RunFor(2.1f, 0.1f);
  EXPECT_TRUE(equipment->Record().hasActivated) << "the icon's poll activates the window";
  EXPECT_TRUE(screen->_equipmentPackageButton->gameObject()->activeSelf());
  EXPECT_FALSE(screen->_limitedPackageButton->gameObject()->activeSelf());

  // Three lost stages unlock the first limited pack: the change event shows the icon at once.
  for (int32_t i = 0; i < 3; ++i) ASSERT_TRUE(limited->CountStageFailure(2010, false, 0));
  ASSERT_FALSE(limited->GetActiveProductIds().empty());
  EXPECT_TRUE(screen->_limitedPackageButton->gameObject()->activeSelf());

  screen->_limitedPackageButton->onClick.Invoke();
  RunFrames(3);
  auto* popup = dynamic_cast<game::LimitedPackagePopup*>(ui().IsOpened<game::LimitedPackagePopup>());
  ASSERT_NE(popup, nullptr);
  // Every tab, a lone one too, carries its pack's name and its own time.
  game::LimitedPackageUI* panel = popup->_limitedPackageUI.Get();
  ASSERT_NE(panel, nullptr);
  // Collects the tabs anew on each call, because the strip is rebuilt when a pack is added or
  // removed and old pointers would no longer hold. Children without the tab component are skipped.
  const auto tabs = [&] {
    std::vector<game::LimitedPackageTabButton*> found;
    engine::Transform* strip = panel->_tabButtonContainer.Get();
    for (int32_t i = 0; strip != nullptr && i < strip->childCount(); ++i)
      if (auto* tab = strip->GetChild(i)->gameObject()->GetComponent<game::LimitedPackageTabButton>()) found.push_back(tab);
    return found;
  };
  const auto countdownsShown = [&] {
    std::vector<bool> shown;
    for (const auto* tab : tabs()) shown.push_back(tab->_countdownText->gameObject()->activeInHierarchy());
    return shown;
  };
  EXPECT_EQ(countdownsShown(), std::vector<bool>{true});
  EXPECT_TRUE(panel->_packageItem->_countdownText->gameObject()->activeInHierarchy());
  // A second pack opens while the popup is on screen; the strip must take it in without a new
  // opening.
  limited->UnlockPackage("tq_limited_pack_2");
  RunFrames(2);
  ASSERT_EQ(tabs().size(), 2u);
  EXPECT_EQ(countdownsShown(), (std::vector<bool>{true, true}));
  // The selected tab wears the chosen tab frame, the other tab the frame of an unchosen one.
  EXPECT_TRUE(tabs()[0]->IsSelected());
  EXPECT_FALSE(tabs()[1]->IsSelected());
  for (game::LimitedPackageTabButton* tab : tabs()) {
    EXPECT_EQ(tab->_selectedSprite, game::ResourceUtility::LoadSprite(game::UITemplates::TAB_SPRITE));
    EXPECT_EQ(tab->_normalSprite, game::ResourceUtility::LoadSprite(game::UITemplates::TAB_OFF_SPRITE));
    EXPECT_EQ(tab->_backgroundImage->sprite(), tab->IsSelected() ? tab->_selectedSprite : tab->_normalSprite);
  }
  // The two frames are also compared with each other: if both sprites failed to load, the
  // comparisons with the expected ones could still agree.
  EXPECT_NE(tabs()[0]->_backgroundImage->sprite(), tabs()[1]->_backgroundImage->sprite());
  limited->ClearUnlockState("tq_limited_pack_2");
  ui().Hide<game::LimitedPackagePopup>();
  screen->_equipmentPackageButton->onClick.Invoke();
  RunFrames(3);
  EXPECT_NE(ui().IsOpened<game::EquipmentPackagePopup>(), nullptr);
  ui().Hide<game::EquipmentPackagePopup>();
  RunFrames(3);

  // The pack's offer ends: the change event hides the icon at once.
  limited->ClearUnlockState("tq_limited_pack_1");
  EXPECT_FALSE(screen->_limitedPackageButton->gameObject()->activeSelf());
  locator.Remove<game::EquipmentPackageManager>();
  locator.Remove<game::LimitedPackageManager>();
  engine::Object::DestroyImmediate(equipment->gameObject());
  engine::Object::DestroyImmediate(limited->gameObject());
}

// The event and infinity-craft presses open nothing without an open season of their kind; the
// offer icons stay hidden without their managers, poll once a second, and a press clicks.
TEST_F(LobbyTest, EventPressesWaitForTheirSeasonAndTheOfferIconsStayHiddenWithoutTheirManagers) {
  Init();
  ShowLobby();
  game::LobbyMainUI* screen = lobby().HeldLobbyMainUI();
  ASSERT_NE(screen, nullptr);
  std::vector<std::string> sounds;
  auto* broker = pellum::MainInstaller::Resolve<pellum::IMessageBrokerService>();
  broker->Subscribe<game::PlaySFXMessage>(&sounds, [&sounds](const game::PlaySFXMessage& played) {
    sounds.push_back(played.AudioPath);
  });
  {
    // Captures the log of this block only, so each press is judged by its own lines.
    support::LogCapture logs;
    screen->OnEventButtonClicked();
    EXPECT_TRUE(logs.AnyLogContains("[LobbyMainUI] EventScheduleManager를 찾을 수 없습니다.")) << "no calendar";
  }
  EXPECT_TRUE(sounds.empty());
  auto schedules = std::make_shared<game::EventScheduleManager>();
  locator.Put<game::EventScheduleManager>(schedules.get());
  {
    support::LogCapture logs;
    screen->OnEventButtonClicked();
    // With a calendar but no open event the press stops before its click sound, so the list stays
    // empty. The infinity-craft press below does click before it finds no season, which explains
    // the single entry after it.
    EXPECT_TRUE(sounds.empty()) << "no season: only the closed toast";
    screen->OnInfinityCraftClicked();
    EXPECT_EQ(sounds, std::vector<std::string>{game::AudioUtils::BUTTON_CLICK});
    EXPECT_FALSE(logs.AnyLogContains("InfinityCraftEventUI")) << "nothing is asked for without the event";
    EXPECT_FALSE(logs.AnyLogContains("EventMainUI"));
  }
  RunFrames(2);
  EXPECT_EQ(ui().IsOpened<game::EventMainUI>(), nullptr);

  // The three offer icons each run a loop of their own. They run even without their managers, so
  // an icon can appear once its manager has something to offer.
  for (size_t icon = 0; icon < 3; ++icon) EXPECT_TRUE(screen->IsPackageIconLoopRunning(icon)) << icon;
  // Switched on by hand against its rule. A round of the poll, a little over a second, must hide
  // it again, which proves that the poll sets the state and does not merely leave it.
  screen->_gemPackageButton->gameObject()->SetActive(true);
  RunFor(1.1f, 0.1f);
  for (engine::Button* button :
       {screen->_equipmentPackageButton.Get(), screen->_limitedPackageButton.Get(), screen->_gemPackageButton.Get()})
    EXPECT_FALSE(button->gameObject()->activeSelf()) << button->gameObject()->name();
  sounds.clear();
  screen->_equipmentPackageButton->onClick.Invoke();
  screen->_limitedPackageButton->onClick.Invoke();
  screen->_gemPackageButton->onClick.Invoke();
  EXPECT_EQ(sounds.size(), 3u) << "every press clicks after its toast";
  broker->Unsubscribe<game::PlaySFXMessage>(&sounds);
  locator.Remove<game::EventScheduleManager>();
}

// A level change refreshes the whole lobby, the guide quest panel of the main screen with it.
TEST_F(LobbyTest, ALevelChangeRefreshesTheGuideQuestPanel) {
  auto guide = std::make_shared<game::GuideQuestManager>();
  locator.Put<game::GuideQuestManager>(guide.get());
  Unlock({2002});
  Init();
  ShowLobby();
  game::LobbyMainUI* screen = lobby().HeldLobbyMainUI();
  ASSERT_NE(screen, nullptr);
  EXPECT_FALSE(screen->_guideQuestPanel->activeSelf()) << "no active guide quest yet";

  game::GuideQuestData quest;
  quest.questName = "guide_quest_name";
  quest.condition = game::EGuideQuestCondition::EnemyKill;
  quest.requiredValue = 10;
  // Set on the manager directly, so the panel learns nothing of it until the level change below.
  guide->CurrentActiveQuest = quest;
  guide->CurrentProgress = 4;
  game::PlayerLevelChangedData levelUp;
  levelUp.OldLevel = 1;
  levelUp.NewLevel = 2;
  // Calls the controller's handler and looks at the panel in the same frame, so the refresh has to
  // happen within the call. 4 of 10 is short, hence the colour of an unfinished quest.
  lobby().HandlePlayerLevelChanged(levelUp);
  EXPECT_TRUE(screen->_guideQuestPanel->activeSelf());
  EXPECT_EQ(screen->_guideQuestProgressText->text(), "<color=#FF4444>4</color>/<color=#519181>10</color>");
  // Lets the other work that a level change sets off run out while the quest manager is still in
  // the locator.
  RunFrames(12);
  locator.Remove<game::GuideQuestManager>();
}

// The clear guide's elite box presses the main screen's elite tab as a player would: a locked
// elite track only toasts, an open one is switched to.
TEST_F(LobbyTest, TheClearGuidesEliteBoxPressesTheEliteTab) {
  Unlock({2002}, {3001, 3002});
  Init();
  ShowLobby();
  game::LobbyMainUI* screen = lobby().HeldLobbyMainUI();
  ASSERT_NE(screen, nullptr);
  // Opens the guide, presses its second box, the elite one, and waits for the guide to close. An
  // ASSERT in here leaves only the lambda, but it marks the test as failed.
  auto pressEliteBox = [this] {
    auto* guide = ui().Show<game::ClearGuidePopup>();
    RunFrames(1);
    ASSERT_NE(guide, nullptr);
    ASSERT_GE(guide->Boxes().size(), 2u);
    guide->Boxes()[1].Get()->guideBtn.Get()->Click();
    RunFrames(2);
    EXPECT_EQ(ui().IsOpened<game::ClearGuidePopup>(), nullptr);
  };
  auto contents = std::make_shared<game::ContentUnlockManager>();
  locator.Put<game::ContentUnlockManager>(contents.get());
  // The elite stages are unlocked in the stage data, but the track as content is not. The press
  // must respect that second lock and leave the normal track selected.
  contents->LoadUnlockData({});
  pressEliteBox();
  EXPECT_EQ(screen->CurrentStageType(), game::EStageType::Normal) << "the elite track is still locked";

  contents->LoadUnlockData({static_cast<int32_t>(game::EContentType::Dungeon_Elite)});
  pressEliteBox();
  EXPECT_EQ(screen->CurrentStageType(), game::EStageType::Elite);
  locator.Remove<game::ContentUnlockManager>();
}

// Opening the Lobby tab asks for a store review once the review service is armed, and only once.
TEST_F(LobbyTest, OpeningTheLobbyTabShowsAnArmedStoreReviewOnce) {
  game::ContentUnlockManager contents;
  locator.Put<game::ContentUnlockManager>(&contents);
  game::StoreReviewManager review;
  locator.Put<game::StoreReviewManager>(&review);
  // A perfect clear on record, so the player's progress does not stand in the way of the prompt.
  profile().AddStageClearRecord(2005, 100.0f, true);
  auto* tabs = ui().Show<game::BottomTabHUD>();
  ASSERT_NE(tabs, nullptr);
  RunFrames(4);
  auto reviewOpen = [this] { return ui().IsOpened<game::InduceReviewPopup>() != nullptr; };
  // Sets the state explicitly, in case the manager comes up armed from its stored data.
  review.SetReadyToOpen(false);

  // Goes by way of the shop, because the selected tab takes no taps: with the lobby tab already
  // lit, a tap on it would not count as an opening.
  tabs->OnTabClicked(game::EBottomTabType::Shop);
  tabs->OnTabClicked(game::EBottomTabType::Lobby);
  RunFrames(3);
  EXPECT_FALSE(reviewOpen()) << "not armed yet";

  review.SetReadyToOpen(true);
  tabs->OnTabClicked(game::EBottomTabType::Shop);
  tabs->OnTabClicked(game::EBottomTabType::Lobby);
  EXPECT_TRUE(RunUntil(reviewOpen));
  EXPECT_FALSE(review.ReadyToOpen());
  ui().Hide<game::InduceReviewPopup>();
  RunFrames(3);
  // The same round trip without a new arming. The prompt was closed by hand, so finding it closed
  // now means that it did not open again.
  tabs->OnTabClicked(game::EBottomTabType::Shop);
  tabs->OnTabClicked(game::EBottomTabType::Lobby);
  RunFrames(3);
  EXPECT_FALSE(reviewOpen()) << "a prompt is shown once per arming";
  locator.Remove<game::StoreReviewManager>();
  locator.Remove<game::ContentUnlockManager>();
}
