// The Ark badges over a season entered on the loopback peer (Friday 01:00 UTC, inside the
// window): the stat upgrades at the normal and the premium price, the health stat by its own
// price, and the gacha badges that need a cleared stage past 6019.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/object/GameObject.h"
#include "game/meta/PeerAccountFixture.h"
#include "game/meta/currency/CurrencyManager.h"
#include "game/modes/ark/ArkManager.h"
#include "game/progress/unlocks/ContentUnlockManager.h"
#include "game/save/SaveDataManager.h"
#include "game/server/time/ServerTimeManager.h"
#include "game/ui/reddot/RedDotManager.h"

namespace {

using game::ECurrencyType;

// Runs the real Ark rules of the red-dot manager against a season record that the tests edit
// directly. SetUp logs in, enters the season and opens the Ark content, then starts the red-dot
// manager last, when the managers behind its rules are in place. A test sets its purse with Hold,
// calls a Check method and reads the badges with On; changing the record alone evaluates nothing.
class RedDotArkRules : public test_meta::PeerAccountTest {
 protected:
  void SetUp() override {
    PeerAccountTest::SetUp();
    // 25 hours past the fixture's default time. It is set before the login and before the clock
    // manager starts, so both see the shifted time.
    peer->SetServerTimeMs(testsupport::DevServerFixture::DEFAULT_SERVER_TIME_MS + 25 * 3'600'000LL);
    LogIn();
    store = Make<game::SaveDataManager>();
    store->UseServerManager(server);
    Init(*store);
    clock = Make<game::ServerTimeManager>();
    Init(*clock);
    wallet = Make<game::CurrencyManager>();
    Init(*wallet);
    wallet->MarkServerDataApplied();
    ark = Make<game::ArkManager>();
    Init(*ark);
    engine::Task<game::ArkEnterResult> entry = ark->EnterArkSeasonAsync();
    // Entry needs the peer's answer, so the test pumps until the task completes before it reads
    // the result.
    ASSERT_TRUE(PumpWithWorker([&] { return entry.IsCompleted(); }));
    ASSERT_TRUE(entry.GetResult().IsSuccess) << entry.GetResult().ErrorMessage;
    ASSERT_TRUE(ark->IsArkScheduleActive());
    unlocks = Make<game::ContentUnlockManager>();
    // Ark is the single content unlocked; with an empty list the upgrade rule darkens its badges
    // whatever the purse holds.
    unlocks->LoadUnlockData({static_cast<int32_t>(game::EContentType::Dungeon_Ark)});
    dots = engine::GameObject::Create("RedDotManager")->AddComponent<game::RedDotManager>();
    locator.Put<game::RedDotManager>(dots);
    Init(*dots);
  }
  void TearDown() override {
    // Cleanup runs while the other managers still exist, and the locator entry goes before the
    // object, so no lookup can return a destroyed manager.
    dots->Cleanup();
    locator.Remove<game::RedDotManager>();
    engine::Object::DestroyImmediate(dots->gameObject());
    PeerAccountTest::TearDown();
  }
  // The Ark wallet and levels of the record.
  void Hold(int32_t gold, int32_t gem, int32_t rareKeys = 0, int32_t epicKeys = 0) {
    game::ArkSaveDataType& record = *ark->MutableSaveData();
    record.arkGold = gold;
    record.arkGem = gem;
    record.arkRareKey = rareKeys;
    record.arkEpicKey = epicKeys;
  }
  bool On(const char* id) const { return dots->IsRedDotActive(id); }

  std::shared_ptr<game::SaveDataManager> store;
  std::shared_ptr<game::ServerTimeManager> clock;
  std::shared_ptr<game::CurrencyManager> wallet;
  std::shared_ptr<game::ArkManager> ark;
  std::shared_ptr<game::ContentUnlockManager> unlocks;
  game::RedDotManager* dots = nullptr;
};

TEST_F(RedDotArkRules, TheUpgradeBadgesFollowTheAttackStatAtEitherPrice) {
  // The attack stat several levels up costs more than the health stat at its first level.
  ark->MutableSaveData()->atkLevel = 10;
  ark->MutableSaveData()->hpLevel = 0;
  // The first argument picks attack (true) or health (false), the second the gem price (true) or
  // the gold price (false).
  const int32_t atkGold = ark->GetUpgradeCost(true, false);
  const int32_t atkGem = ark->GetUpgradeCost(true, true);
  const int32_t hpGold = ark->GetUpgradeCost(false, false);
  const int32_t hpGem = ark->GetUpgradeCost(false, true);
  // Without this gap the purse of a health row would also pay for attack, and its dark badges
  // would prove nothing.
  ASSERT_GT(atkGold, hpGold);
  ASSERT_GT(atkGem, hpGem);
  const struct {
    const char* name;
    int32_t gold;
    int32_t gem;
    bool attack, normal, special;
  } cases[] = {
      {"nothing", 0, 0, false, false, false},
      {"health at the gold price", hpGold, 0, false, false, false},
      {"health at the gem price", 0, hpGem, false, false, false},
      {"attack at the gold price", atkGold, 0, true, true, false},
      {"attack at the gem price", 0, atkGem, true, false, true},
  };
  for (const auto& c : cases) {
    Hold(c.gold, c.gem);
    dots->CheckArkUpgradeAvailability();
    EXPECT_EQ(On("Lobby.Ark.AttackUpgrade"), c.attack) << c.name;
    // Health stays dark in all five rows, even where atkGold or atkGem would cover its lower
    // price.
    EXPECT_FALSE(On("Lobby.Ark.HealthUpgrade")) << c.name;
    EXPECT_EQ(On("Lobby.Ark.NormalUpgrade"), c.normal) << c.name;
    EXPECT_EQ(On("Lobby.Ark.SpecialUpgrade"), c.special) << c.name;
  }

  // A closed Ark darkens the upgrade badges and the gacha badges with them.
  Hold(atkGold, atkGem, 1, 1);
  dots->CheckArkUpgradeAvailability();
  // Asserted lit first, so the darkening below has something to put out.
  ASSERT_TRUE(On("Lobby.Ark.AttackUpgrade"));
  ASSERT_TRUE(On("Lobby.Ark.Shop.NormalKey"));
  // Purse and keys stay as they were; the lock alone has to darken the badges.
  unlocks->LoadUnlockData({});
  dots->CheckArkUpgradeAvailability();
  for (const char* id : {"Lobby.Ark.AttackUpgrade", "Lobby.Ark.NormalUpgrade",
                         "Lobby.Ark.SpecialUpgrade", "Lobby.Ark.Shop.NormalKey"})
    EXPECT_FALSE(On(id)) << id;
}

TEST_F(RedDotArkRules, TheGoldAndGemGachasWaitForAStagePast6019AndTheKeysDoNot) {
  const int32_t goldCost = ark->GetGachaCost(1, ECurrencyType::ArkGold);
  const int32_t gemCost = ark->GetGachaCost(2, ECurrencyType::ArkGem);
  // A zero cost would be affordable with an empty purse and would make the cost - 1 case below
  // meaningless.
  ASSERT_GT(goldCost, 0);
  ASSERT_GT(gemCost, 0);
  Hold(goldCost, gemCost, 1, 1);
  const struct {
    int32_t lastCleared;
    bool gold, gem;
  } cases[] = {{6019, false, false}, {6020, true, true}};
  for (const auto& c : cases) {
    // Purse and keys stay the same in both cases, so the stage alone decides: 6019 itself is still
    // too low and 6020 is the first that counts.
    ark->MutableSaveData()->maxClearedStage = c.lastCleared;
    dots->CheckArkGachaAvailability();
    EXPECT_EQ(On("Lobby.Ark.Shop.NormalGold"), c.gold) << c.lastCleared;
    EXPECT_EQ(On("Lobby.Ark.Shop.SpecialGem"), c.gem) << c.lastCleared;
    EXPECT_TRUE(On("Lobby.Ark.Shop.NormalKey")) << c.lastCleared;
    EXPECT_TRUE(On("Lobby.Ark.Shop.SpecialKey")) << c.lastCleared;
  }
  // The cleared stage is still 6020 from the last case, so being one coin short is what darkens
  // the gold and gem badges.
  Hold(goldCost - 1, gemCost - 1, 0, 0);
  dots->CheckArkGachaAvailability();
  for (const char* id : {"Lobby.Ark.Shop.NormalGold", "Lobby.Ark.Shop.NormalKey", "Lobby.Ark.Shop.SpecialGem",
                         "Lobby.Ark.Shop.SpecialKey"})
    EXPECT_FALSE(On(id)) << id;
}

}  // namespace
