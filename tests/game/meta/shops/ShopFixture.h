/*
 * Drives the lobby shops in tests without real time or a real save target. ShopTest installs clock
 * sources that read `now` on each call, so a test moves time by assigning to it. RecordingShop
 * replaces only the sending step of a shop and reports success, so the rest of the shop's logic
 * runs unchanged. The row builders at the end produce table rows for a test to hand to a shop.
 * Base set-up runs before the clocks are installed, and on the way out the shop clock and the
 * created objects go before the wallet fixture.
 */
#pragma once
// The lobby shops on a clock of the test's own (`now`, moved by the test; the device clock follows
// it), with the wallet of WalletTest and the records each shop would send kept in `sent`.

#include <memory>
#include <vector>

#include "engine/object/GameObject.h"
#include "engine/tasks/Task.h"
#include "game/meta/currency/WalletFixture.h"
#include "game/meta/shops/DailyShopManager.h"
#include "game/meta/shops/GoldShopManager.h"
#include "game/meta/shops/MaterialShopManager.h"
#include "game/meta/shops/ShopCommon.h"
#include "game/save/SaveRecords.h"

namespace test_shops {

using game::ECurrencyType;

// A time of March 2026, UTC.
inline engine::DateTime At(int day, int hour, int minute = 0) {
  return engine::DateTime(2026, 3, day, hour, minute, 0, 0, engine::DateTimeKind::Utc);
}

// Record must be the type that Shop's own SendRecordAsync takes, otherwise the override does not
// compile. The aliases below pair each manager with its save type.
template <class Shop, class Record>
class RecordingShop final : public Shop {
 public:
  std::vector<std::shared_ptr<Record>> sent;

 protected:
  engine::Task<bool> SendRecordAsync(std::shared_ptr<Record> record) override {
    // Records are appended in sending order, so sent.back() is the latest state and an empty list
    // means nothing was sent.
    sent.push_back(std::move(record));
    // The task is already complete, so a purchase that awaits the save needs no turn of the loop.
    return engine::FromResult(true);
  }
};

using RecordingGoldShop = RecordingShop<game::GoldShopManager, game::GoldShopSaveDataType>;
using RecordingMaterialShop = RecordingShop<game::MaterialShopManager, game::MaterialShopSaveDataType>;
using RecordingDailyShop = RecordingShop<game::DailyShopManager, game::DailyShopSaveDataType>;

class ShopTest : public test_meta::WalletTest {
 protected:
  void SetUp() override {
    WalletTest::SetUp();
    game::ShopClock::SetSourceForTests([this] { return now; }, true);
    engine::DateTime::SetUtcNowSource([this] { return now.Ticks(); });
  }
  void TearDown() override {
    // An empty source drops the lambda that captured this fixture, which is about to be destroyed.
    game::ShopClock::SetSourceForTests({});
    for (engine::GameObject* go : objects) engine::Object::DestroyImmediate(go);
    WalletTest::TearDown();
  }

  // The game object is remembered for TearDown, which destroys it together with the component; a
  // test must not delete the returned pointer.
  template <class T>
  T* Component(const char* name) {
    engine::GameObject* go = engine::GameObject::Create(name);
    objects.push_back(go);
    T* shop = go->AddComponent<T>();
    return shop;
  }
  // False means either that the task did not finish within the limit of 30 or that it finished
  // with a false result. The result is read only once the task is complete.
  template <class T>
  bool Await(engine::Task<T> task) {
    RunUntil([&] { return task.IsCompleted(); }, 30);
    return task.IsCompleted() && task.GetResult();
  }

  engine::DateTime now = At(10, 12);
  std::vector<engine::GameObject*> objects;
};

// The reward grows with the id (row 3 gives 300 Gold), so a balance shows which row was granted.
// The discount is a percentage.
inline std::shared_ptr<const game::GoldShopDataSO> GoldRow(int32_t id, ECurrencyType cost, int32_t costAmount,
                                                           int32_t discount, int32_t limit, bool free = false,
                                                           bool ad = false, bool active = true) {
  auto row = std::make_shared<game::GoldShopDataSO>();
  row->itemID = id;
  row->itemName = "gold_" + std::to_string(id);
  row->rewardType = ECurrencyType::Gold;
  row->rewardAmount = 100 * id;
  row->costType = cost;
  row->costAmount = costAmount;
  row->discountRate = discount;
  row->dailyLimit = limit;
  row->isActive = active;
  row->isFree = free;
  row->isAd = ad;
  return row;
}

// Material rows built here are always paid in Gold; only the reward's currency can be chosen.
inline std::shared_ptr<const game::MaterialShopDataSO> MaterialRow(int32_t id, ECurrencyType reward, int32_t rewardAmount,
                                                                   int32_t costAmount, int32_t limit, bool active = true) {
  auto row = std::make_shared<game::MaterialShopDataSO>();
  row->itemID = id;
  row->itemName = "material_" + std::to_string(id);
  row->rewardType = reward;
  row->rewardAmount = rewardAmount;
  row->costType = ECurrencyType::Gold;
  row->costAmount = costAmount;
  row->dailyLimit = limit;
  row->isActive = active;
  return row;
}

// The cost kind is text here, unlike the enum of the other rows, and the reward is always 5.
inline std::shared_ptr<const game::DailyShopDataSO> DailyRow(int32_t id, const char* costType, int32_t limit,
                                                             ECurrencyType reward = ECurrencyType::Gem,
                                                             int32_t costAmount = 0) {
  auto row = std::make_shared<game::DailyShopDataSO>();
  row->itemID = id;
  row->itemName = "daily_" + std::to_string(id);
  row->rewardType = reward;
  row->rewardAmount = 5;
  row->costType = costType;
  row->costAmount = costAmount;
  row->dailyLimit = limit;
  row->isActive = true;
  return row;
}

inline std::shared_ptr<const game::DailyShopSettingsDataSO> DailySetting(const char* id, int32_t value) {
  auto row = std::make_shared<game::DailyShopSettingsDataSO>();
  row->settingID = id;
  row->value = value;
  return row;
}

}  // namespace test_shops
