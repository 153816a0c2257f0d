// The newbie training over real HTTP against the loopback peer: a fresh account starts the
// training three times on one day (the login counts once), claims its first quest and the first
// free milestone, buys the premium track through the stand-in store (granted only after the peer
// verified the receipt) and claims the first premium milestone; a new client reads the record
// back from the peer.

#include <cstdio>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <vector>

#include "engine/object/GameObject.h"
#include "engine/platform/StoreService.h"
#include "game/meta/PeerAccountFixture.h"
#include "game/meta/chips/Chip.h"
#include "game/meta/currency/CurrencyManager.h"
#include "game/meta/shops/IAPManager.h"
#include "game/progress/quests/NewbieTrainingManager.h"
#include "game/save/SaveDataManager.h"
#include "game/server/time/ServerTimeManager.h"

namespace {

using game::ECurrencyType;
using game::ESaveDataType;
using game::NewbieTrainingManager;

constexpr int32_t FIRST_LOGIN_QUEST = 101;   // day 1: log in once
constexpr int32_t LAST_LOGIN_QUEST = 701;    // day 7: log in on 7 days
constexpr int32_t FIRST_FREE_MILESTONE = 1;
constexpr int32_t FIRST_PREMIUM_MILESTONE = 101;

class NewbieTrainingAgainstPeer : public test_meta::PeerAccountTest {
 protected:
  void TearDown() override {
    StopAll();
    engine::StoreServices::SetStore(nullptr);
    engine::StoreServices::Peer().SetPeer({});
    PeerAccountTest::TearDown();
  }
  void StartRuntime() {
    StopAll();
    store = Make<game::SaveDataManager>();
    store->UseServerManager(server);
    Init(*store);
    clock = Make<game::ServerTimeManager>();
    Init(*clock);
    wallet = Make<game::CurrencyManager>();
    Init(*wallet);
    wallet->MarkServerDataApplied();
    iap = engine::GameObject::Create("IAPManager")->AddComponent<game::IAPManager>();
    locator.Put<game::IAPManager>(iap);
    engine::Task<> init = iap->InitializeAsync();
    ASSERT_TRUE(PumpWithWorker([&] { return init.IsCompleted(); }));
    training = engine::GameObject::Create("NewbieTrainingManager")->AddComponent<NewbieTrainingManager>();
    locator.Put<NewbieTrainingManager>(training);
  }
  void StartTraining() {
    training->Cleanup();
    Init(*training);
    Settle();
  }
  void StopAll() {
    if (training != nullptr) {
      training->Cleanup();
      locator.Remove<NewbieTrainingManager>();
      engine::Object::DestroyImmediate(training->gameObject());
      training = nullptr;
    }
    if (iap != nullptr) {
      locator.Remove<game::IAPManager>();
      engine::Object::DestroyImmediate(iap->gameObject());
      iap = nullptr;
    }
    StopRuntime();
  }
  void Settle() {
    ASSERT_TRUE(QueueSent(*store));
    PumpFrames(5);
    ASSERT_TRUE(QueueSent(*store));
  }
  bool Claim(int32_t index, int32_t track) {
    std::optional<std::map<ECurrencyType, int32_t>> rewards;
    std::vector<game::Chip> chips;
    return training->ClaimMilestoneReward(index, track, rewards, chips);
  }
  int32_t Milestones() const {
    const auto& record = *training->GetSaveData();
    return static_cast<int32_t>(record.claimedMilestoneIndices.size() + record.claimedPremiumMilestoneIndices.size());
  }

  std::shared_ptr<game::SaveDataManager> store;
  std::shared_ptr<game::ServerTimeManager> clock;
  std::shared_ptr<game::CurrencyManager> wallet;
  game::IAPManager* iap = nullptr;
  NewbieTrainingManager* training = nullptr;
};

TEST_F(NewbieTrainingAgainstPeer, TrainingProgressPremiumAndReadBack) {
  LogIn();
  ASSERT_TRUE(server->IsNewAccount());
  StartRuntime();
  engine::Task<bool> defaults = store->SaveNewAccountInitialDataAsync();
  ASSERT_TRUE(Pump([&] { return defaults.IsCompleted(); }));
  ASSERT_TRUE(defaults.GetResult());
  engine::ScriptedStoreService scripted(engine::StoreServices::Peer());
  engine::StoreServices::SetStore(&scripted);

  // Three starts of the game on one day.
  for (int i = 0; i < 3; ++i) StartTraining();
  const int32_t logins = training->GetQuestProgress(LAST_LOGIN_QUEST)->current;
  EXPECT_EQ(logins, 1);
  ASSERT_TRUE(training->GetQuestProgress(FIRST_LOGIN_QUEST)->isCompleted);

  // The login quest's points reach the first step; its free reward is granted.
  ASSERT_TRUE(training->ClaimQuestReward(FIRST_LOGIN_QUEST));
  const int32_t goldBefore = wallet->GetCurrency(ECurrencyType::Gold);
  EXPECT_FALSE(Claim(FIRST_PREMIUM_MILESTONE, NewbieTrainingManager::PREMIUM_TRACK));  // not bought yet
  ASSERT_TRUE(Claim(FIRST_FREE_MILESTONE, NewbieTrainingManager::FREE_TRACK));
  EXPECT_GT(wallet->GetCurrency(ECurrencyType::Gold), goldBefore);

  // The premium track through the store.
  engine::Task<std::pair<bool, std::string>> purchase = iap->PurchaseProductAsync(NewbieTrainingManager::PREMIUM_PRODUCT_ID);
  ASSERT_TRUE(PumpWithWorker([&] { return purchase.IsCompleted(); }));
  ASSERT_TRUE(purchase.GetResult().first) << purchase.GetResult().second;
  ASSERT_TRUE(training->IsPremiumUnlocked());
  ASSERT_TRUE(Claim(FIRST_PREMIUM_MILESTONE, NewbieTrainingManager::PREMIUM_TRACK));
  Settle();
  const int32_t day = training->GetCurrentEventDay();
  const int32_t points = training->TotalPassExp();
  const int32_t milestones = Milestones();

  // A new client reads the record back from the peer.
  StopAll();
  LogIn();
  ASSERT_FALSE(server->IsNewAccount());
  StartRuntime();
  engine::StoreServices::SetStore(&scripted);
  auto stored = Stored<game::NewbieTrainingSaveData>(*store, ESaveDataType::NewbieTraining);
  ASSERT_NE(stored, nullptr);
  StartTraining();
  EXPECT_TRUE(training->IsPremiumUnlocked());
  EXPECT_EQ(training->GetQuestProgress(LAST_LOGIN_QUEST)->current, logins);  // still the same day

  std::ostringstream line;
  line << "newbie: day " << day << " points " << points << " milestones " << milestones << " premium "
       << (training->IsPremiumUnlocked() ? "unlocked" : "locked") << "; logins counted " << logins
       << " after 3 starts on one day; read back points " << training->TotalPassExp() << " milestones "
       << Milestones();
  std::printf("%s\n", line.str().c_str());
  std::fflush(stdout);
}

}  // namespace
