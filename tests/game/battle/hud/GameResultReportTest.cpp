// The result screen's report against the loopback peer: a cleared stage reaches "/stage/clear"
// with the battle's heroes and is listed for the stage; a lost one sends nothing.

#include <gtest/gtest.h>

#include <memory>

#include "engine/object/GameObject.h"
#include "game/battle/cards/CardManager.h"
#include "game/battle/damage/DamageCalculationManager.h"
#include "game/battle/hud/GameResultTemplate.h"
#include "game/battle/hud/GameResultUI.h"
#include "game/battle/stage/GameStatisticsManager.h"
#include "game/battle/cards/LevelManager.h"
#include "game/battle/stage/StageManager.h"
#include "game/meta/skins/SkinManager.h"
#include "game/save/PlayerDataManager.h"
#include "game/server/PipelineFixture.h"
#include "game/server/records/StageRecords.h"

namespace {

// The result flow resolves its managers from the registry, so the stage, skin, damage, level,
// card, statistics and player data managers are registered beside the peer's server manager. The
// tests then judge the outcome by the peer's journal and by the list it returns.
class GameResultReportTest : public test_server::PipelineTest {
 protected:
  void SetUp() override {
    PipelineTest::SetUp();
    game::GameResultTemplate::Register();
    auto* registry = pellum::MainInstaller::Resolve<game::IManagerRegistry>();
    registry->Register(static_cast<game::IBaseManager*>(server));
    engine::GameObject* holder = engine::GameObject::Create("BattleManagers");
    auto* stages = holder->AddComponent<game::StageManager>();
    registry->Register(static_cast<game::IBaseManager*>(stages));
    stages->CurrentStageData = std::make_shared<game::StageDataSO>();
    // Show puts the same id in the result, and the clear test asks the peer for the list of stage
    // 2001, so the three must agree.
    stages->CurrentStageData->stageID = 2001;
    registry->Register(static_cast<game::IBaseManager*>(holder->AddComponent<game::SkinManager>()));
    damage = holder->AddComponent<game::DamageCalculationManager>();
    registry->Register(static_cast<game::IBaseManager*>(damage));
    // The managers above are components, passed as raw pointers because their GameObject owns
    // them. These four are plain objects and go in as shared pointers.
    for (auto manager : std::initializer_list<std::shared_ptr<game::IBaseManager>>{
             std::make_shared<game::LevelManager>(), std::make_shared<game::CardManager>(),
             std::make_shared<game::GameStatisticsManager>(), std::make_shared<game::PlayerDataManager>()})
      registry->Register(manager);
  }
  // A failed ASSERT here leaves this helper and not the calling test, which then carries on to its
  // own checks.
  void Show(bool cleared) {
    game::GameResultData result;
    result.IsCleared = cleared;
    result.StageID = 2001;
    // The map key and the stats' own unit type are set to the same value; Marine and Turret are
    // the two heroes the clear test looks for, in that order.
    result.UnitStats[game::EUnitType::Marine] = std::make_shared<game::UnitDamageStats>(game::EUnitType::Marine);
    result.UnitStats[game::EUnitType::Turret] = std::make_shared<game::UnitDamageStats>(game::EUnitType::Turret);
    ui().Show(typeid(game::GameResultUI), {result});
    auto* screen = dynamic_cast<game::GameResultUI*>(ui().IsOpened<game::GameResultUI>());
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(Pump([&] { return screen->ResultFlow().IsCompleted(); }));
  }
  bool Sent() {
    for (const auto& line : Journal())
      if (line["path"] == "/stage/clear") return true;
    return false;
  }

  game::DamageCalculationManager* damage = nullptr;
};

TEST_F(GameResultReportTest, AClearIsReportedWithTheBattlesHeroesAndListedForTheStage) {
  LoginAsGuest();
  Show(true);
  // The end of the result flow does not promise that the request has reached the peer, so the
  // journal is polled.
  ASSERT_TRUE(Pump([&] { return Sent(); }, 600));
  auto list = Await(server->GetStageClearListAsync(2001));
  ASSERT_TRUE(list && !list->hasError && list->data);
  ASSERT_EQ(list->data->size(), 1u);
  const game::ClearListItem& clear = list->data->at(0);
  EXPECT_EQ(clear.stage_id, 2001);
  // The peer's figure is a whole number, so the battle's float is rounded the same way before the
  // comparison: nearbyint takes 2.5 to 2 in the default rounding mode.
  EXPECT_EQ(clear.atk, static_cast<int32_t>(std::nearbyint(damage->BaseAttackPower())));
  ASSERT_EQ(clear.units_info.size(), 2u);
  EXPECT_EQ(clear.units_info[0].unit_type, static_cast<int32_t>(game::EUnitType::Marine));
  EXPECT_EQ(clear.units_info[1].unit_type, static_cast<int32_t>(game::EUnitType::Turret));
  EXPECT_EQ(clear.units_info[0].unit_level, 0);  // no cards taken
}

TEST_F(GameResultReportTest, ALostStandardStageSendsNothing) {
  LoginAsGuest();
  Show(false);
  // An absence cannot be waited for; these frames give a report time to show up in the journal
  // before it is searched.
  PumpFrames(30);
  EXPECT_FALSE(Sent());
}

}  // namespace
