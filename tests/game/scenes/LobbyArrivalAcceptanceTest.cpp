// Lobby arrivals over the game's own manager table (every manager made, the UI core and the scene
// manager started; the rest started here as the arrivals need them), the game's screens and the
// loopback peer: one arrival after each mode reopens that mode's lobby, the first lobby offers the
// special-price unlock, two defeats of one normal stage bring the clear package and the clear
// guide, a season's showcase comes once over two arrivals, and the whole game state saved to the
// peer and loaded back applies its rows. The summary line is printed from what was seen.

#include <algorithm>
#include <iostream>
#include <set>
#include <string>
#include <vector>

#include "engine/core/TypeName.h"
#include "engine/util/Enum.h"
#include "game/core/managers/IManagerRegistry.h"
#include "game/core/managers/ManagerFactory.h"
#include "game/core/messages/BattleMessages.h"
#include "game/events/burger_pyramid/BurgerPyramidManager.h"
#include "game/events/kit/EEventType.h"
#include "game/battle/hud/GameResultUI.h"
#include "game/battle/stage/StageManager.h"
#include "game/battle/stage/StageUnlockManager.h"
#include "game/meta/currency/CurrencyManager.h"
#include "game/meta/packages/ClearPackageManager.h"
#include "game/meta/packages/ClearPackageOffers.h"
#include "game/meta/packages/ui/ClearPackagePopup.h"
#include "game/meta/shops/SpecialPriceShopManager.h"
#include "game/meta/shops/ui/SpecialPriceShopPopup.h"
#include "game/modes/ark/ArkManager.h"
#include "game/modes/ark/ui/ArkLobbyUI.h"
#include "game/modes/horde/ui/HordeDungeonUI.h"
#include "game/modes/lucky_dungeon/ui/LobbyDungeonLuckyUI.h"
#include "game/modes/punch_king/PunchKingDungeonManager.h"
#include "game/modes/punch_king/ui/PunchKingLobbyUI.h"
#include "game/modes/race_tower/ui/RaceTowerLobbyUI.h"
#include "game/progress/tutorial/TutorialManager.h"
#include "game/progress/unlocks/ContentUnlockManager.h"
#include "game/save/PlayerDataManager.h"
#include "game/save/SaveDataManager.h"
#include "game/scenes/ArrivalPopupDrain.h"
#include "game/scenes/GameScenes.h"
#include "game/scenes/SceneManager.h"
#include "game/server/PipelineFixture.h"
#include "game/server/time/ServerTimeManager.h"
#include "game/social/guild/ui/hall/GuildLobbyUI.h"
#include "game/social/guild/ui/raid/GuildRaidLobbyUI.h"
#include "game/ui/lobby/clear_guide/ClearGuidePopup.h"
#include "game/ui/widgets/showcase/EventShowcasePopup.h"

namespace {

using game::ManagerFactory;
using game::SceneManager;

// The game's manager table: every row made; only the UI core and the scene manager start on their
// own (the connection is the fixture's, started over the loopback peer).
std::vector<ManagerFactory::ManagerDefinition>& AcceptanceRows() {
  static std::vector<ManagerFactory::ManagerDefinition> rows = [] {
    const std::set<std::string_view> started = {"ResourceManager", "UIManager", "ToastManager", "SceneManager"};
    std::vector<ManagerFactory::ManagerDefinition> out;
    for (ManagerFactory::ManagerDefinition row : ManagerFactory::MANAGER_DEFINITIONS) {
      if (row.ManagerType == "ServerManager") continue;
      row.AutoInitialize = started.contains(row.ManagerType);
      out.push_back(row);
    }
    return out;
  }();
  return rows;
}

class LobbyArrivalAcceptance : public test_server::PipelineTest {
 protected:
  // The server manager starts with its own guest login, so the managers see a logged-in player.
  LobbyArrivalAcceptance() { autoLogin = true; }
  std::span<const ManagerFactory::ManagerDefinition> Rows() const override { return AcceptanceRows(); }

  void SetUp() override {
    PipelineTest::SetUp();
    if (HasFatalFailure()) return;
    game::GameScenes::RegisterAll(engine::SceneLoader::Get());
    // The server manager lives across scene loads, as the game's own does.
    engine::Object::DontDestroyOnLoad(server->gameObject());
    registry().Register(server);
    ASSERT_TRUE(server->IsLoggedIn());
    root = game::Managers::Instance();
    scenes = root->GetManager<SceneManager>();
    store = root->GetManager<game::SaveDataManager>();
    ASSERT_TRUE(scenes && store);
    clock = Start<game::ServerTimeManager>();
    ASSERT_TRUE(clock && clock->IsServerTimeSynced());
    game::ClearPackageOffers::ResetForTests();
    game::ClearPackageOffers::UseRandom(&random);
  }
  void TearDown() override {
    game::ClearPackageOffers::ResetForTests();
    if (store != nullptr && store->IsInitialized()) store->Cleanup();
    if (server != nullptr) registry().Unregister<game::ServerManager>();
    PipelineTest::TearDown();
  }

  static game::IManagerRegistry& registry() { return *pellum::MainInstaller::Resolve<game::IManagerRegistry>(); }
  template <class T>
  T* Start() {
    T* manager = root->GetManager<T>();
    if (manager == nullptr) return nullptr;
    engine::Task<> init = manager->InitializeAsync();
    EXPECT_TRUE(PumpWithWorker([&] { return init.IsCompleted(); })) << engine::TypeNameOf<T>();
    return manager;
  }
  template <class T>
  T* Get() {
    return root->GetManager<T>();
  }

  // A new account that has played: every content open, the tutorial done, stages 2001-2010
  // cleared, the special-price shop on sale and one clear package for stage 2005.
  void PrepareAccount() {
    Start<game::SaveDataManager>();
    Start<game::CurrencyManager>();
    Start<game::StageManager>();
    Start<game::StageUnlockManager>();
    Start<game::ArkManager>();
    Start<game::PunchKingDungeonManager>();
    std::vector<int32_t> everything;
    for (game::EContentType type : engine::EnumValues<game::EContentType>()) everything.push_back(static_cast<int32_t>(type));
    Get<game::ContentUnlockManager>()->LoadUnlockData(everything);
    auto* tutorial = Get<game::TutorialManager>();
    tutorial->SetTutorialCompleted(true);
    tutorial->SetCurrentStep(game::ETutorialStep::Completed);
    auto* player = Get<game::PlayerDataManager>();
    player->SetCurrentLevel(20);
    for (int32_t id = 2001; id <= 2010; ++id) player->AddClearedStage(id);
    game::SpecialPriceShopManager::Offer offer;
    offer.itemID = 1;
    offer.season = 1;
    offer.isFree = true;
    offer.dailyLimit = 1;
    offer.endTimestamp = 4'000'000'000;
    Get<game::SpecialPriceShopManager>()->SetOffersForTests({offer});
    auto* clear = Get<game::ClearPackageManager>();
    clear->LoadPackageData(R"({"datas":[{"productId":"p2005","requiredStageId":2005,"currencyType":"Gem","amount":1}]})");
    clear->MarkAllNewlyUnlockedPopupsShown();
    burger = Start<game::BurgerPyramidManager>();
    engine::Task<> season = burger->PrepareForSeasonAsync(1, game::EEventType::BurgerPyramid);
    ASSERT_TRUE(PumpWithWorker([&] { return season.IsCompleted(); }));
  }

  // One lobby load and its arrival chain; what came up, each closed in turn.
  struct Arrival {
    std::vector<std::string> screens;  // the mode lobbies open after the reopen
    std::vector<std::string> popups;   // the offer and showcase popups, in order
  };
  Arrival Arrive() {
    engine::Task<> load = scenes->LoadLobbySceneAsync();
    EXPECT_TRUE(PumpWithWorker([&] { return load.IsCompleted(); }));
    PumpFor(1.0f);
    Arrival arrival;
    const std::vector<std::pair<game::UIType, std::string>> modes = {
        {typeid(game::HordeDungeonUI), "horde"},         {typeid(game::PunchKingLobbyUI), "punch king"},
        {typeid(game::LobbyDungeonLuckyUI), "lucky"},    {typeid(game::RaceTowerLobbyUI), "race tower"},
        {typeid(game::GuildRaidLobbyUI), "guild raid"},  {typeid(game::ArkLobbyUI), "ark"},
    };
    for (const auto& [type, name] : modes)
      if (ui().IsOpened(type) != nullptr) arrival.screens.push_back(name);
    if (std::find(arrival.screens.begin(), arrival.screens.end(), "guild raid") != arrival.screens.end() &&
        ui().IsOpened<game::GuildLobbyUI>() == nullptr)
      arrival.screens.back() += " (without the guild lobby)";
    for (const auto& [type, name] : modes)
      if (ui().IsOpened(type) != nullptr) ui().Hide(type);
    if (ui().IsOpened<game::GuildLobbyUI>() != nullptr) ui().Hide<game::GuildLobbyUI>();
    arrival.popups = test_arrival::DrainArrivalPopups(
        ui(),
        {{typeid(game::SpecialPriceShopPopup), "special-price"}, {typeid(game::ClearPackagePopup), "clear package"},
         {typeid(game::ClearGuidePopup), "clear guide"}, {typeid(game::EventShowcasePopup), "showcase"}},
        12, [&] { PumpFor(0.3f); });
    ui().ClearPopupQueue();
    ui().HideAllPopups().Forget();
    PumpFor(0.2f);
    return arrival;
  }
  void PumpFor(float seconds) {
    const double until = RealNow() + seconds;
    PumpWithWorker([&] { return RealNow() >= until; });
  }

  // The whole game state collected and saved to the peer, then loaded back and applied as at start:
  // the record types collected and the rows of the load that applied a record.
  std::pair<size_t, size_t> SaveAndLoadEverything() {
    engine::Task<game::SaveDataManager::RecordMap> collect = store->CollectAllGameDataAsync();
    EXPECT_TRUE(PumpWithWorker([&] { return collect.IsCompleted(); }));
    game::SaveDataManager::RecordMap records = collect.GetResult();
    const size_t rows = records.size();
    engine::Task<bool> save = store->SaveMultipleDataAsync(std::move(records));
    EXPECT_TRUE(PumpWithWorker([&] { return save.IsCompleted() && !store->HasUnsentRecords(); }));
    store->InvalidateLoadedDataForRetry();
    engine::Task<bool> load = store->LoadAllDataAsync();
    EXPECT_TRUE(PumpWithWorker([&] { return load.IsCompleted(); }));
    EXPECT_TRUE(load.GetResult());
    auto* player = Get<game::PlayerDataManager>();
    engine::Task<> apply = player->ApplyLoadedDataAsync();
    EXPECT_TRUE(PumpWithWorker([&] { return apply.IsCompleted(); }));
    return {rows, player->AppliedLoadRows().size()};
  }

  static std::string Joined(const std::vector<std::string>& names) {
    std::string out;
    for (const std::string& name : names) out += (out.empty() ? "" : ", ") + name;
    return out;
  }
  static void AddOnce(std::vector<std::string>& into, const std::vector<std::string>& names) {
    for (const std::string& name : names)
      if (std::find(into.begin(), into.end(), name) == into.end()) into.push_back(name);
  }

  engine::Random random{5};
  game::Managers* root = nullptr;
  SceneManager* scenes = nullptr;
  game::SaveDataManager* store = nullptr;
  game::ServerTimeManager* clock = nullptr;
  game::BurgerPyramidManager* burger = nullptr;
};

TEST_F(LobbyArrivalAcceptance, ArrivalsReopenEachModeOfferTheirPopupsAndShowASeasonOnce) {
  PrepareAccount();
  ASSERT_FALSE(HasFatalFailure());
  std::vector<std::string> reopened;
  std::vector<std::string> offers;
  int32_t showcases = 0;
  auto note = [&](const Arrival& arrival) {
    AddOnce(reopened, arrival.screens);
    for (const std::string& popup : arrival.popups) {
      if (popup == "showcase") ++showcases;
      else AddOnce(offers, {popup});
    }
  };

  // The first lobby of the process: the special-price unlock and the season's showcase.
  const Arrival first = Arrive();
  EXPECT_EQ(first.popups, (std::vector<std::string>{"special-price", "showcase"}));
  note(first);

  // Back from each mode, as the battle entry and the race tower's result leave the requests.
  struct ModeRun {
    game::GameModeType mode;
    int32_t stage;
    std::string screen;
  };
  const std::vector<ModeRun> runs = {{game::GameModeType::Horde, 4101, "horde"},
                                     {game::GameModeType::PunchKing, 7001, "punch king"},
                                     {game::GameModeType::Lucky, 5002, "lucky"},
                                     {game::GameModeType::RaceTower, 0, "race tower"},
                                     {game::GameModeType::GuildRaid, 8001, "guild raid"},
                                     {game::GameModeType::Ark, 6001, "ark"}};
  for (const ModeRun& run : runs) {
    SCOPED_TRACE(run.screen);
    scenes->CurrentGameMode = run.mode;
    scenes->SelectedStageID = run.stage;
    if (run.mode == game::GameModeType::RaceTower) scenes->LastPlayedRaceTowerRaceType = game::EUnitRaceType::Human;
    else if (run.mode == game::GameModeType::GuildRaid) scenes->LastPlayedGuildRaidStageID = run.stage;
    else if (run.mode == game::GameModeType::Ark) scenes->LastPlayedArkStageID = run.stage;
    else scenes->LastPlayedDungeonStageID = run.stage;
    const Arrival arrival = Arrive();
    EXPECT_EQ(arrival.screens, std::vector<std::string>{run.screen});
    EXPECT_TRUE(std::find(arrival.popups.begin(), arrival.popups.end(), "showcase") == arrival.popups.end())
        << "seen this season";
    note(arrival);
  }

  // Two defeats of stage 2010, each followed by the result screen's way back to the lobby.
  scenes->CurrentGameMode = game::GameModeType::Standard;
  for (int32_t defeat = 0; defeat < 2; ++defeat) {
    scenes->SelectedStageID = 2010;
    game::GameOverEventData data;
    scenes->HandleGameOver(data);
    PumpFor(0.5f);
    ui().ClearPopupQueue();
    ui().HideAllPopups().Forget();
    if (ui().IsOpened<game::GameResultUI>() != nullptr) ui().Hide<game::GameResultUI>();
    PumpFor(2.5f);
    note(Arrive());
  }
  EXPECT_EQ(offers, (std::vector<std::string>{"special-price", "clear package", "clear guide"}));
  EXPECT_EQ(showcases, 1);

  const auto [rows, applied] = SaveAndLoadEverything();
  EXPECT_GT(rows, 20u);
  EXPECT_GT(applied, 10u);
  std::cout << "arrival: reopened " << Joined(reopened) << "; offers " << Joined(offers) << "; showcase "
            << (showcases == 1 ? std::string("once") : std::to_string(showcases) + " times") << "; save rows " << rows
            << " applied " << applied << std::endl;
}

TEST_F(LobbyArrivalAcceptance, TheFullSaveHoldsEveryRecordTypeAndItsLoadAppliesEveryRow) {
  PrepareAccount();
  ASSERT_FALSE(HasFatalFailure());
  const auto [rows, applied] = SaveAndLoadEverything();
  EXPECT_EQ(rows, 36u);
  EXPECT_EQ(applied, 16u);
}

}  // namespace
