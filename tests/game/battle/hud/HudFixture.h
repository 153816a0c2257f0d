/*
 * Brings up a small set of managers around the battle HUD, opens the HUD on them and feeds it
 * through the message broker. SetUp registers manager types under their names, filters the row
 * table through WithRow, hands it to the Managers component and polls until the start task has
 * completed. Tests then reach a manager through Manager<T>() and send events through Broker().
 * Preferences, row definitions, audio state and the manager doubles outlive a single test object,
 * so TearDown puts them back for the next test.
 */
#pragma once
// A root object with the UI core and the managers the battle HUD asks (membership, tutorial,
// scene, stage, player data, stage unlocks, level, punch king, horde, race tower, Ark) and the
// HUD's templates; the scene, stage, profile, unlock and level managers stay uninitialised (their
// fields are set by the tests). The HUD opens through the UI manager.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string_view>
#include <memory>
#include <vector>

#include "engine/platform/Prefs.h"
#include "engine/time/Clock.h"
#include "game/battle/hud/GameUI.h"
#include "game/battle/cards/LevelManager.h"
#include "game/battle/stage/StageManager.h"
#include "game/battle/stage/StageUnlockManager.h"
#include "game/battle/hud/HudTemplates.h"
#include "game/core/managers/ManagerFactory.h"
#include "game/core/managers/Managers.h"
#include "game/data/stage/StageDataSO.h"
#include "game/meta/membership/MembershipManager.h"
#include "game/modes/ark/ArkManager.h"
#include "game/modes/horde/HordeDungeonManager.h"
#include "game/modes/punch_king/PunchKingDungeonManager.h"
#include "game/modes/race_tower/RaceTowerManager.h"
#include "game/progress/tutorial/TutorialManager.h"
#include "game/save/PlayerDataManager.h"
#include "game/scenes/SceneManager.h"
#include "game/services/audio/AudioUtils.h"
#include "game/ui/core/ManagerLookup.h"
#include "game/ui/core/ToastManager.h"
#include "game/ui/core/ToastUI.h"
#include "game/ui/core/UIManager.h"
#include "game/core/localization/LocalizationManager.h"
#include "pellum/services/IMessageBrokerService.h"
#include "pellum/services/Installer.h"
#include "support/EngineFixture.h"
#include "support/ManagerDoubles.h"

namespace hud_test {

// Compares with a tolerance on all four channels, alpha included, because exact float equality
// would trip over rounding: 0.5 and 0.50005 count as the same, 0.5 and 0.5002 do not.
inline bool SameColor(engine::Color a, engine::Color b) {
  return std::abs(a.r - b.r) < 1e-4f && std::abs(a.g - b.g) < 1e-4f && std::abs(a.b - b.b) < 1e-4f &&
         std::abs(a.a - b.a) < 1e-4f;
}

class HudTest : public support::EngineTest {
 protected:
  // The five rows whose first flag is false are the scene, player data, unlock, stage and level
  // managers, the same five that stay uninitialised. WithRow is asked with the name in the first
  // column.
  static constexpr game::ManagerFactory::ManagerDefinition ROWS[] = {
      {"ResourceManager", 100, "System", true, true},
      {"UIManager", 120, "System", true, true},
      {"ServerManager", 165, "System", true, true},
      {"SceneManager", 176, "System", false, true, false},
      {"ToastManager", 180, "System", true, true},
      {"TutorialManager", 181, "System", true, true, false},
      {"PlayerDataManager", 190, "System", false, true, false},
      {"MembershipManager", 298, "Lobby", true, true, false},
      {"StageUnlockManager", 300, "Lobby", false, true, false},
      {"PunchKingDungeonManager", 330, "Lobby", true, true},
      {"HordeDungeonManager", 331, "Lobby", true, true, false},
      {"RaceTowerManager", 335, "Lobby", true, true},
      {"StageManager", 210, "System", false, true},
      {"LevelManager", 212, "Gameplay", false, true, false},
      {"ArkManager", 323, "Lobby", true, true, false},
  };
  // A fixture may leave rows out.
  virtual bool WithRow(std::string_view name) const { return !name.empty(); }

  void SetUp() override {
    // A new account: the start-up needs no wallet data from the server.
    support::TestServerManager::NewAccount() = true;
    types.push_back(Stand<support::TestServerManager>("ServerManager"));
    types.push_back(Stand<game::TutorialManager>("TutorialManager"));
    types.push_back(Stand<game::MembershipManager>("MembershipManager"));
    types.push_back(Stand<game::PunchKingDungeonManager>("PunchKingDungeonManager"));
    types.push_back(Stand<game::HordeDungeonManager>("HordeDungeonManager"));
    types.push_back(Stand<game::RaceTowerManager>("RaceTowerManager"));
    types.push_back(Stand<game::ArkManager>("ArkManager"));
    // Rebuilt from the constant table through the virtual WithRow, so a derived fixture can drop a
    // manager's row while its type above stays registered.
    rows.clear();
    for (const auto& row : ROWS)
      if (WithRow(row.ManagerType)) rows.push_back(row);
    game::AudioUtils::ResetForTests();
    EngineTest::SetUp();
    // The rows go in before the component exists, so the start-up polled below works from this
    // table.
    game::Managers::SetManagerDefinitions(rows);
    engine::GameObject::Create("Managers")->AddComponent<game::Managers>();
    // Polls with a fresh StartTask() call until the task is both valid and completed. If that does
    // not happen, the assertion leaves SetUp here and the lines below do not run.
    ASSERT_TRUE(RunUntil([] {
      engine::Task<> start = game::Managers::Instance()->StartTask();
      return start.IsValid() && start.IsCompleted();
    }));
    game::HudTemplates::RegisterAll();
    // Both keys are removed here and again in TearDown, so a target or speed stored by one test
    // cannot be read by the next HUD.
    engine::Prefs::Default().DeleteKey(game::GameUI::PRIORITY_TARGET_PREF_KEY);
    engine::Prefs::Default().DeleteKey(game::GameUI::GAME_SPEED_INDEX_KEY);
    engine::Time::SetTimeScale(1.0f);
    // Drops what the start-up logged, so HasLog in a test sees the messages of that test.
    ClearLogs();
  }
  void TearDown() override {
    engine::Prefs::Default().DeleteKey(game::GameUI::PRIORITY_TARGET_PREF_KEY);
    engine::Prefs::Default().DeleteKey(game::GameUI::GAME_SPEED_INDEX_KEY);
    game::Managers::SetManagerDefinitions({});
    EngineTest::TearDown();
    game::AudioUtils::ResetForTests();
    // The type registrations are released after the engine teardown, so they still stand while the
    // objects made under them go away.
    types.clear();
    support::TestServerManager::NewAccount() = false;
    support::ResetManagerDoubles();
  }

  // A constructor's template arguments cannot be written out at the call, so T travels as a
  // std::type_identity value from which ScopedManagerType deduces it.
  template <class T>
  static std::unique_ptr<support::ScopedManagerType> Stand(const char* name) {
    return std::make_unique<support::ScopedManagerType>(std::type_identity<T>{}, name);
  }
  // T needs a row that WithRow let through; the expectation names the failure when the lookup
  // finds none.
  template <class T>
  static T& Manager() {
    T* manager = game::FindRootManager<T>();
    EXPECT_NE(manager, nullptr);
    return *manager;
  }
  game::UIManager& ui() { return Manager<game::UIManager>(); }
  // The text of the toast on screen, or "" without one.
  std::string ToastText() {
    game::ToastUI* toast = Manager<game::ToastManager>().CurrentToast();
    return toast != nullptr && toast->messageText.Get() != nullptr ? toast->messageText.Get()->text() : "";
  }
  static pellum::IMessageBrokerService& Broker() {
    return *pellum::MainInstaller::Resolve<pellum::IMessageBrokerService>();
  }

  static std::shared_ptr<game::StageDataSO> Stage(int32_t id, const char* name = "stage_name") {
    auto stage = std::make_shared<game::StageDataSO>();
    stage->stageID = id;
    stage->stageName = name;
    return stage;
  }
  // The HUD opened as the scene flow opens it, for the given mode.
  game::GameUI* OpenHud(game::GameModeType mode = game::GameModeType::Standard) {
    // The mode is written before Show because the HUD picks its mode service from the scene
    // manager's mode while it opens.
    Manager<game::SceneManager>().CurrentGameMode = mode;
    auto* hud = ui().Show<game::GameUI>();
    RunFrames(1);
    return hud;
  }
  // The stage starts (the stage manager's current stage is the stage).
  void StartStage(std::shared_ptr<game::StageDataSO> stage) {
    // The stage manager is brought up to date before the message goes out, so a listener that asks
    // it sees the new stage. The pointer is moved into the message afterwards, when this line no
    // longer needs it.
    Manager<game::StageManager>().SyncCurrentStageData(stage);
    game::StageStartedMessage started;
    started.StageData = std::move(stage);
    Broker().PublishSafe(started);
  }
  // Frames of `dt` real seconds.
  void Step(int32_t frames, float dt = 1.0f / 60.0f) { RunFrames(frames, dt); }

  // Owns the registrations: the entries live from SetUp until TearDown clears them.
  std::vector<std::unique_ptr<support::ScopedManagerType>> types;
  std::vector<game::ManagerFactory::ManagerDefinition> rows;
};

}  // namespace hud_test
