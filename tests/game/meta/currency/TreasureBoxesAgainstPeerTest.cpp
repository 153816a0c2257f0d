// The stage treasure boxes over real HTTP against the loopback peer: a fresh account clears stage
// 2001 with the Vordan untouched, claims all three boxes at once (the wallet and the claims go in
// one write), and a new client runtime logs in again, applies the records as the player profile
// does at start and finds the amounts raised by exactly the boxes' rewards and nothing left to
// claim.

#include <cstdio>
#include <memory>
#include <optional>
#include <sstream>

#include "engine/object/GameObject.h"
#include "game/battle/stage/TreasureBoxManager.h"
#include "game/data/BalanceDataManager.h"
#include "game/meta/PeerAccountFixture.h"
#include "game/save/PlayerDataManager.h"
#include "game/save/ProgressSave.h"
#include "game/server/time/ServerTimeManager.h"

namespace {

using game::ECurrencyType;
using game::ETreasureBoxType;

// The balance tables hold no stage reward rows: the shipped ones are used.
class NoTablesBalance final : public game::BalanceDataManager {
 public:
  std::optional<std::string> LoadBalanceData(std::string_view) override { return std::nullopt; }
};

class TreasureBoxesAgainstPeer : public test_meta::PeerAccountTest {
 protected:
  void TearDown() override {
    StopBoxes();
    PeerAccountTest::TearDown();
  }
  void StartRuntime() {
    StopBoxes();
    StopRuntime();
    clock = Make<game::ServerTimeManager>();
    Init(*clock);
    store = Make<game::SaveDataManager>();
    store->UseServerManager(server);
    Init(*store);
    wallet = Make<game::CurrencyManager>();
    Init(*wallet);
    player = Make<game::PlayerDataManager>();
    Init(*player);
    balance = Make<NoTablesBalance>();
    locator.Put<game::BalanceDataManager>(balance.get());
    object = engine::GameObject::Create("TreasureBoxManager");
    boxes = object->AddComponent<game::TreasureBoxManager>();
    locator.Put<game::TreasureBoxManager>(boxes);
    Init(*boxes);
  }
  void StopBoxes() {
    locator.Remove<game::TreasureBoxManager>();
    if (object) engine::Object::DestroyImmediate(object);
    object = nullptr;
    boxes = nullptr;
  }

  std::shared_ptr<game::ServerTimeManager> clock;
  std::shared_ptr<game::SaveDataManager> store;
  std::shared_ptr<game::CurrencyManager> wallet;
  std::shared_ptr<game::PlayerDataManager> player;
  std::shared_ptr<NoTablesBalance> balance;
  engine::GameObject* object = nullptr;
  game::TreasureBoxManager* boxes = nullptr;
};

TEST_F(TreasureBoxesAgainstPeer, AllThreeBoxesOfAPerfectClearAreClaimedOnceAndStayClaimedAfterARestart) {
  LogIn();
  ASSERT_TRUE(server->IsNewAccount());
  StartRuntime();
  engine::Task<bool> defaults = store->SaveNewAccountInitialDataAsync();
  ASSERT_TRUE(Pump([&] { return defaults.IsCompleted(); }));
  ASSERT_TRUE(defaults.GetResult());
  const int32_t gold = wallet->GetCurrency(ECurrencyType::Gold);
  const int32_t gems = wallet->GetCurrency(ECurrencyType::Gem);

  boxes->UpdateTreasureBoxStatesByGameResult(2001, 100.0f, true);
  engine::Task<> progress = game::SaveProgressRecordAsync("Test");
  ASSERT_TRUE(Pump([&] { return progress.IsCompleted(); }));
  ASSERT_EQ(boxes->CountAvailableRewards(2001), 3);
  const std::optional<game::StageTreasureBoxInfo> info = boxes->GetStageTreasureBoxInfo(2001);
  ASSERT_TRUE(info.has_value());
  auto rewardOf = [&info](ECurrencyType type) {
    int32_t sum = 0;
    for (const game::TreasureBoxData& box : info->TreasureBoxes) {
      if (auto it = box.Rewards.find(type); it != box.Rewards.end()) sum += it->second;
    }
    return sum;
  };
  const int32_t boxGold = rewardOf(ECurrencyType::Gold);
  const int32_t boxGems = rewardOf(ECurrencyType::Gem);
  ASSERT_GT(boxGold, 0);

  std::map<ECurrencyType, int32_t> granted;
  std::vector<std::shared_ptr<game::Chip>> chips;
  std::vector<std::shared_ptr<game::Equipment>> equipments;
  ASSERT_TRUE(boxes->ClaimAllAvailableTreasureBoxReward(2001, granted, chips, equipments));
  int32_t claimed = 0;
  for (ETreasureBoxType type : {ETreasureBoxType::FirstClear, ETreasureBoxType::HealthOver, ETreasureBoxType::Perfect})
    claimed += boxes->IsTreasureBoxClaimed(2001, type) ? 1 : 0;
  EXPECT_EQ(granted.at(ECurrencyType::Gold), boxGold);
  ASSERT_TRUE(Pump([&] { return store->QueuedRecords().contains(game::ESaveDataType::Rewards); }));
  ASSERT_TRUE(QueueSent(*store));
  PumpFrames(3);

  // A new client on the same device: the records come back from the peer.
  StopBoxes();
  StopRuntime();
  LogIn();
  ASSERT_FALSE(server->IsNewAccount());
  StartRuntime();
  const int32_t goldAfter = wallet->GetCurrency(ECurrencyType::Gold);
  const int32_t gemsAfter = wallet->GetCurrency(ECurrencyType::Gem);
  EXPECT_EQ(goldAfter, gold + boxGold);
  EXPECT_EQ(gemsAfter, gems + boxGems);
  EXPECT_TRUE(player->IsStageCleared(2001));
  EXPECT_EQ(boxes->CountAvailableRewards(2001), 0);
  std::map<ECurrencyType, int32_t> again;
  const bool claimedAgain = boxes->ClaimAllAvailableTreasureBoxReward(2001, again, chips, equipments);
  EXPECT_TRUE(claimedAgain) << "nothing to claim is still an answered claim";
  EXPECT_TRUE(again.empty());
  EXPECT_EQ(wallet->GetCurrency(ECurrencyType::Gold), goldAfter);

  std::ostringstream line;
  line << "treasure boxes: claimed " << claimed << " of 3, gold " << goldAfter << " gems " << gemsAfter
       << " after a restart, claim again " << (claimedAgain ? "true" : "false");
  std::printf("%s\n", line.str().c_str());
  std::fflush(stdout);
}

}  // namespace
