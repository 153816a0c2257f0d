/*
 * Runs the pass manager with its outside inputs replaced through virtual overrides: table text
 * comes from a map, the time from a field, and wallet saves become a counter. PassTest builds a
 * wallet and a manager, puts both in the locator and fills in the tables, but does not start the
 * manager. A test can therefore change the texts, the clock or the failure switches first and then
 * call StartUp. Put hands the manager a ready-made record, so a test can begin at a chosen level
 * without earning it.
 */
#pragma once
// The battle pass manager on the manual clock over tables given as texts, with a wallet that
// saves nowhere, a server clock the test sets, and the class-wide events cleared after each test.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "game/meta/currency/WalletFixture.h"
#include "game/meta/passes/BattlePassManager.h"

namespace test_passes {

using game::BattlePassManager;
using game::BattlePassProgressSaveData;
using game::ECurrencyType;

class QuietWallet : public game::CurrencyManager {
 public:
  engine::Task<> SaveCurrencyDataAsync() override {
    // Counted before the possible throw, so a failed attempt counts too: one failed and one good
    // save leave 2.
    ++saves;
    if (failSaves) throw std::runtime_error("wallet save failed");
    co_return;
  }
  int32_t saves = 0;
  bool failSaves = false;

 protected:
  // The arguments are dropped; a test can tell that a shortage was reported, not which currency or
  // amount.
  void ShowShortagePopup(ECurrencyType, int32_t, int32_t) override { ++shortagePopups; }

 public:
  int32_t shortagePopups = 0;
};

// Tables by path; a path in `failing` throws when read.
class TablePassManager : public BattlePassManager {
 public:
  std::map<std::string, std::string> texts;
  std::string failing;
  engine::DateTime now;

 protected:
  std::optional<std::string> ReadShippedText(const std::string& path) override {
    // Checked before the map, so a path that is also in texts still throws. An empty failing turns
    // this off, and an unknown path gives nullopt instead of an exception.
    if (!failing.empty() && path == failing) throw std::runtime_error("disk read failed");
    const auto it = texts.find(path);
    if (it == texts.end()) return std::nullopt;
    return it->second;
  }
  // Empty for each name, so the tables a test sees come from texts alone.
  std::optional<std::string> ReadBalanceTable(const std::string&) override { return std::nullopt; }
  bool CanReadTables() const override { return true; }
  std::optional<engine::DateTime> ServerClockNow() const override { return now; }
};

// The shipped tables on a server clock the test sets.
class ClockedPassManager : public BattlePassManager {
 public:
  // PassTest does not set this one; a test using this class assigns it before the manager asks for
  // the time.
  engine::DateTime now;

 protected:
  std::optional<engine::DateTime> ServerClockNow() const override { return now; }
};

// Daily levels 1..5 at totals 0, 2, 4, 6, 6 (level 5 has no span); rewards gold 100*level (free),
// gems 10 (second), Ark rare keys 2 (third).
inline std::string DailyTable() {
  // battlePassLevelXP is a running total here: going from level 3 to 4 takes 6 - 4 = 2 XP. Level 5
  // is also the one row whose second reward has the value 0.
  return R"({"datas":[
    {"level":1,"firstRewardType":0,"firstRewardValue":100,"secondRewardType":1,"secondRewardValue":10,"thirdRewardType":1002,"thirdRewardValue":2,"battlePassLevelXP":0},
    {"level":2,"firstRewardType":0,"firstRewardValue":200,"secondRewardType":1,"secondRewardValue":10,"thirdRewardType":1002,"thirdRewardValue":2,"battlePassLevelXP":2},
    {"level":3,"firstRewardType":0,"firstRewardValue":300,"secondRewardType":1,"secondRewardValue":10,"thirdRewardType":1002,"thirdRewardValue":2,"battlePassLevelXP":4},
    {"level":4,"firstRewardType":0,"firstRewardValue":400,"secondRewardType":1,"secondRewardValue":10,"thirdRewardType":1002,"thirdRewardValue":2,"battlePassLevelXP":6},
    {"level":5,"firstRewardType":0,"firstRewardValue":500,"secondRewardType":1,"secondRewardValue":0,"thirdRewardType":1002,"thirdRewardValue":2,"battlePassLevelXP":6}]})";
}

// Level pass: account levels 1..4 give 0, 3, 0 (no span), 5 XP; pass levels by internalLevel.
inline std::string LevelTable() {
  // Here battlePassLevelXP is the amount each account level gives, so levels 1 to 4 add up to 0 +
  // 3 + 0 + 5 = 8. Level 1 lists two reward types but three values, which covers lists of unequal
  // length.
  return R"({"datas":[
    {"level":1,"internalLevel":1,"firstRewardType":0,"firstRewardValue":50,"secondRewardType":["Gem","Gold"],"secondRewardValue":[5,7,9],"battlePassLevelXP":0},
    {"level":2,"internalLevel":2,"firstRewardType":0,"firstRewardValue":60,"secondRewardType":["Gem"],"secondRewardValue":[5],"battlePassLevelXP":3},
    {"level":3,"internalLevel":3,"firstRewardType":0,"firstRewardValue":70,"secondRewardType":["Gem"],"secondRewardValue":[5],"battlePassLevelXP":0},
    {"level":4,"internalLevel":4,"firstRewardType":0,"firstRewardValue":80,"secondRewardType":["Gem"],"secondRewardValue":[5],"battlePassLevelXP":5}]})";
}

inline std::string ScheduleTable() {
  return R"({"datas":[{"index":1,"passID":"DailyBattlePass","cycleDay":1},{"index":2,"passID":"LevelBattlePass","cycleDay":0},
    {"index":3,"passID":"HordeBattlePass","cycleDay":14},{"index":4,"passID":"MinionBattlePass","cycleDay":7},
    {"index":5,"passID":"ArkBattlePass","cycleDay":28}]})";
}

class PassTest : public test_meta::WalletTest {
 protected:
  void SetUp() override {
    WalletTest::SetUp();
    quiet = std::make_shared<QuietWallet>();
    // The locator gets a raw pointer while the fixture's shared_ptr keeps ownership, so the wallet
    // has to stay alive for as long as anything resolves it. The same holds for the manager below.
    locator.Put<game::CurrencyManager>(quiet.get());
    manager = std::make_shared<TablePassManager>();
    manager->now = Start();
    locator.Put<BattlePassManager>(manager.get());
    manager->texts["JsonFiles/DailyBattlePass"] = DailyTable();
    manager->texts["JsonFiles/LevelBattlePass"] = LevelTable();
    manager->texts["JsonFiles/BattlePassSchedule"] = ScheduleTable();
  }
  void TearDown() override {
    // Runs while the manager and the wallet both still exist; they are released only after the
    // events are cleared.
    manager->Cleanup();
    // These events are static and outlive the manager, so a handler left here could be called in a
    // later test with references to locals that are gone.
    BattlePassManager::OnXPChanged.Clear();
    BattlePassManager::OnLevelUp.Clear();
    BattlePassManager::OnRewardClaimed.Clear();
    BattlePassManager::OnBattlePassExpired.Clear();
    manager.reset();
    quiet.reset();
    WalletTest::TearDown();
  }
  static engine::DateTime Start() { return engine::DateTime(2026, 3, 1, 10, 0, 0, 0, engine::DateTimeKind::Utc); }

  // Starts the manager; true when the start-up succeeded.
  bool StartUp() {
    engine::Task<> init = manager->InitializeAsync();
    // The limit of 20 frames makes a start-up that never finishes return false instead of hanging
    // the test. A task that is already complete runs no frames.
    for (int i = 0; i < 20 && !init.IsCompleted(); ++i) RunFrames(1);
    return init.IsCompleted() && init.IsSucceeded();
  }
  // A record of a pass in its season from Start().
  std::shared_ptr<BattlePassProgressSaveData> Put(const std::string& id, int32_t xp, int32_t level, int32_t days = 1) {
    auto record = std::make_shared<BattlePassProgressSaveData>();
    record->battlePassTypeID = id;
    // Level and XP are stored as given, with no check against the table, so the caller keeps them
    // consistent, such as 4 XP with level 3 in the daily table.
    record->currentXP = xp;
    record->currentLevel = level;
    record->startTime = Start().ToBinary();
    record->unlockTime = record->startTime;
    // With the default of one day the season ends on 2 March at 10:00 UTC; zero days makes it end
    // at the moment it starts.
    record->endTime = Start().AddDays(days).ToBinary();
    manager->PutRecordForTests(record);
    return record;
  }
  int32_t Gold() const { return quiet->GetCurrency(ECurrencyType::Gold); }
  int32_t Gems() const { return quiet->GetCurrency(ECurrencyType::Gem); }

  std::shared_ptr<QuietWallet> quiet;
  std::shared_ptr<TablePassManager> manager;
};

}  // namespace test_passes
