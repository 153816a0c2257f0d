// The Vordan's levels and skills: totals (250 at level 0, the skill bonus rounded half to even),
// single and batched purchases with their rollbacks, the save coalescing, and the skills'
// unlocks, effect values, prices and health bonus.

#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/tasks/TaskCompletionSource.h"
#include "game/battle/vordan/BaseController.h"
#include "game/meta/upgrades/UpgradeFixture.h"
#include "game/meta/vordan/VordanSkillManager.h"
#include "game/meta/vordan/VordanUpgradeManager.h"
#include "game/modes/ark/ArkManager.h"
#include "game/save/SaveDataManager.h"

namespace {

using game::ECurrencyType;
using game::EVordanSkillType;
using S = game::EVordanSkillType;
using test_meta::Json;

constexpr int HEALTH = 0, REDUCTION = 1, UNCOMMON = 28, RARE = 29, EPIC = 30;

// The level record's sends answered by the test: at once, or held until the test answers.
class ScriptedVordanUpgrades : public game::VordanUpgradeManager {
 public:
  bool holdSends = false;
  bool answer = true;
  std::vector<int32_t> sentLevels;
  std::vector<engine::TaskCompletionSource<bool>> held;

 protected:
  engine::Task<bool> SendProgressRecordAsync(std::shared_ptr<game::VordanUpgradeSaveDataType> record) override {
    sentLevels.push_back(record->currentLevel);
    if (!holdSends) co_return answer;
    held.emplace_back();
    engine::Task<bool> reply = held.back().GetTask();
    co_return co_await reply;
  }
};

class VordanProgressTest : public test_meta::UpgradeTest {
 protected:
  void SetUp() override {
    UpgradeTest::SetUp();
    store = &Give<game::SaveDataManager>();  // never initialised: it refuses queued records
    broker.Subscribe<game::VordanUpgradeCompletedMessage>(
        this, std::function<void(const game::VordanUpgradeCompletedMessage&)>(
                  [this](const game::VordanUpgradeCompletedMessage&) { ++completedMessages; }));
  }
  void Level(int level, int type, int value, int costType, int cost) {
    Write("ScriptableObjects/VordanLevelUPData/" + std::to_string(level) + ".json",
          Json{{"level", level}, {"rewardType", type}, {"rewardValue", value}, {"costType", costType}, {"costValue", cost}});
  }
  ScriptedVordanUpgrades& StartedUpgrades(bool unlocked = true) {
    if (unlocked) unlocks->LoadUnlockData({static_cast<int32_t>(game::EContentType::Feature_VordanUpgrade)});
    auto& upgrades = Give<ScriptedVordanUpgrades, game::VordanUpgradeManager>();
    EXPECT_TRUE(Start(upgrades));
    return upgrades;
  }
  void BuyInBatch(game::VordanUpgradeManager& upgrades, int levels) {
    upgrades.BeginBatchUpgrade();
    for (int i = 0; i < levels; ++i) ASSERT_TRUE(Await(upgrades.TryUpgradeAsync(true)));
    upgrades.CommitBatchUpgrade();
  }
  void Skill(int type, int unlockLevel, float base, float increment) {
    Write("ScriptableObjects/VordanSkillSystemData/" + std::to_string(type) + ".json",
          Json{{"skillType", type}, {"skillUnlockUpgradeLevel", unlockLevel}, {"baseValue", base}, {"valueIncrement", increment}});
  }
  void SkillPrice(int level, int costType, int cost) {
    Write("ScriptableObjects/VordanSkillUpgradeSystemData/" + std::to_string(level) + ".json",
          Json{{"currentSkillLevel", level}, {"costType", costType}, {"costValue", cost}});
  }

  game::SaveDataManager* store = nullptr;
  int completedMessages = 0;
};

TEST_F(VordanProgressTest, TotalsStartAt250AndTheSkillBonusRoundsHalfToEven) {
  Level(0, HEALTH, 999, UNCOMMON, 1);  // a level-0 row never adds, but counts as a level
  Level(1, HEALTH, 1, UNCOMMON, 1);
  Level(2, REDUCTION, 4, UNCOMMON, 1);
  Level(3, HEALTH, 2, UNCOMMON, 1);
  wallet->SetCurrency(ECurrencyType::VordanUncommon, 100);
  auto& upgrades = StartedUpgrades();
  EXPECT_EQ(upgrades.MaxUpgradeLevel(), 4);
  auto& skills = Give<game::VordanSkillManager>();
  struct Case {
    int levelsBought;
    std::map<EVordanSkillType, int32_t> skillLevels;
    int health;
    int reduction;
  };
  // Skill levels 9, 2, 1 and 1 give 45 + 3 + 1 + 1 = 50 percent.
  const std::map<EVordanSkillType, int32_t> fifty = {{S::VordanTrap, 9}, {S::TrapAreaDamage, 2}, {S::BarrierDamage, 1}, {S::DodgeChance, 1}};
  const Case cases[] = {
      {0, {}, 250, 0},
      {1, fifty, 376, 0},  // 251 x 1.5 = 376.5 -> 376
      {1, fifty, 376, 4},  // level 2 adds a reduction only
      {1, fifty, 380, 4},  // level 3: 253 x 1.5 = 379.5 -> 380
  };
  for (const Case& c : cases) {
    BuyInBatch(upgrades, c.levelsBought);
    skills.LoadSkillLevels(c.skillLevels);
    EXPECT_EQ(upgrades.TotalHealthIncrease(), c.health) << upgrades.CurrentLevel();
    EXPECT_EQ(upgrades.TotalDamageReduction(), c.reduction) << upgrades.CurrentLevel();
  }
  // Top level: nothing more to buy and nothing is spent.
  const int held = wallet->GetCurrency(ECurrencyType::VordanUncommon);
  EXPECT_FALSE(upgrades.CanUpgrade());
  EXPECT_FALSE(Await(upgrades.TryUpgradeAsync(false)));
  EXPECT_EQ(wallet->GetCurrency(ECurrencyType::VordanUncommon), held);
  // The Ark mode reads both totals as 0.
  Give<game::ArkManager>().EnterArkMode();
  EXPECT_EQ(upgrades.TotalHealthIncrease(), 0);
  EXPECT_EQ(upgrades.TotalDamageReduction(), 0);
}

TEST_F(VordanProgressTest, AFailedBatchSaveGivesBackEveryCostInOrderAndTheStartLevelAndLocksItsSkillsAgain) {
  for (int level = 1; level <= 6; ++level) Level(level, level % 2 ? HEALTH : REDUCTION, 10, level == 5 ? EPIC : UNCOMMON, 10 * level);
  Skill(0, 1, 100.0f, 10.0f);  // unlocked before the batch
  Skill(5, 3, 3.0f, 1.0f);     // unlocked by the batch
  wallet->SetCurrency(ECurrencyType::VordanUncommon, 500);
  wallet->SetCurrency(ECurrencyType::VordanEpic, 100);
  auto& upgrades = StartedUpgrades();
  auto& skills = Give<game::VordanSkillManager>();
  ASSERT_TRUE(Start(skills));
  BuyInBatch(upgrades, 1);
  ASSERT_TRUE(skills.IsSkillUnlocked(S::VordanTrap));
  changes.clear();
  upgrades.BeginBatchUpgrade();
  for (int i = 0; i < 5; ++i) ASSERT_TRUE(Await(upgrades.TryUpgradeAsync(true)));
  EXPECT_EQ(upgrades.CurrentLevel(), 6);
  EXPECT_TRUE(skills.IsSkillUnlocked(S::DodgeChance));
  EXPECT_TRUE(upgrades.sentLevels.empty());  // a batch saves nothing by itself
  upgrades.answer = false;
  ASSERT_FALSE(Await(upgrades.SaveVordanUpgradeProgressWithResultAsync()));
  changes.clear();
  upgrades.RollbackBatchUpgrade();
  EXPECT_EQ(upgrades.CurrentLevel(), 1);
  std::vector<std::pair<ECurrencyType, int32_t>> refunds;
  for (const auto& change : changes) refunds.emplace_back(change.CurrencyType, change.ChangeAmount);
  EXPECT_EQ(refunds, (std::vector<std::pair<ECurrencyType, int32_t>>{{ECurrencyType::VordanUncommon, 20},
                                                                   {ECurrencyType::VordanUncommon, 30},
                                                                   {ECurrencyType::VordanUncommon, 40},
                                                                   {ECurrencyType::VordanEpic, 50},
                                                                   {ECurrencyType::VordanUncommon, 60}}));
  EXPECT_EQ(wallet->GetCurrency(ECurrencyType::VordanUncommon), 490);
  EXPECT_EQ(wallet->GetCurrency(ECurrencyType::VordanEpic), 100);
  EXPECT_TRUE(skills.IsSkillUnlocked(S::VordanTrap)) << "its level stands";
  EXPECT_FALSE(skills.IsSkillUnlocked(S::DodgeChance)) << "its level was taken back";
  EXPECT_FLOAT_EQ(skills.TotalHealthIncreaseBonus(), 1.0f);
}

TEST_F(VordanProgressTest, ASinglePurchaseIsUndoneWhenItsSaveFails) {
  Level(1, HEALTH, 10, UNCOMMON, 15);
  Level(2, HEALTH, 10, UNCOMMON, 15);
  Skill(0, 1, 100.0f, 10.0f);
  wallet->SetCurrency(ECurrencyType::VordanUncommon, 40);
  auto& upgrades = StartedUpgrades();
  auto& skills = Give<game::VordanSkillManager>();
  ASSERT_TRUE(Start(skills));
  int raised = 0;
  upgrades.OnVordanUpgradeCompleted.Add([&] { ++raised; });
  ASSERT_TRUE(Await(upgrades.TryUpgradeAsync(false)));
  EXPECT_EQ(upgrades.CurrentLevel(), 1);
  EXPECT_EQ(upgrades.sentLevels, std::vector<int32_t>{1});
  EXPECT_EQ(completedMessages, 1);
  EXPECT_EQ(raised, 1);
  EXPECT_TRUE(skills.IsSkillUnlocked(S::VordanTrap));  // unlocked by the new level

  upgrades.answer = false;
  engine::Task<bool> failed = upgrades.TryUpgradeAsync(false);
  RunUntil([&] { return failed.IsCompleted(); }, 10);
  ASSERT_TRUE(failed.IsFaulted());
  try {
    failed.GetResult();
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), game::VordanUpgradeManager::SAVE_FAILED_MESSAGE);
  }
  EXPECT_EQ(upgrades.CurrentLevel(), 1);
  EXPECT_EQ(wallet->GetCurrency(ECurrencyType::VordanUncommon), 25);
  EXPECT_EQ(completedMessages, 1);
  EXPECT_TRUE(HasLog(engine::LogLevel::Error, "[VordanUpgradeManager] 업그레이드 저장 실패 - 롤백 완료"));
}

TEST_F(VordanProgressTest, ALockedFeatureRefusesBeforeAnyCurrencyCheck) {
  Level(1, HEALTH, 10, UNCOMMON, 15);
  auto& upgrades = StartedUpgrades(false);
  EXPECT_FALSE(Await(upgrades.TryUpgradeAsync(false)));
  EXPECT_TRUE(changes.empty());
  EXPECT_FALSE(upgrades.IsVordanUpgradeUnlocked());
}

// Saves asked for while one runs wait for the one follow-up save and get its answer (not true
// at once): a batch never commits on a save that did not happen.
TEST_F(VordanProgressTest, SavesAskedForDuringARunningSaveGetTheFollowUpsAnswer) {
  Level(1, HEALTH, 10, UNCOMMON, 15);
  auto& upgrades = StartedUpgrades();
  upgrades.holdSends = true;
  engine::Task<bool> first = upgrades.SaveVordanUpgradeProgressWithResultAsync();
  std::vector<engine::Task<bool>> later;
  for (int i = 0; i < 3; ++i) later.push_back(upgrades.SaveVordanUpgradeProgressWithResultAsync());
  RunFrames(2);
  for (const auto& task : later) EXPECT_FALSE(task.IsCompleted());
  ASSERT_EQ(upgrades.held.size(), 1u);
  upgrades.held[0].TrySetResult(true);
  RunFrames(2);
  ASSERT_EQ(upgrades.held.size(), 2u);  // exactly one follow-up, which the first save awaits too
  EXPECT_FALSE(first.IsCompleted());
  for (const auto& task : later) EXPECT_FALSE(task.IsCompleted());
  upgrades.held[1].TrySetResult(false);
  RunFrames(2);
  ASSERT_TRUE(first.IsCompleted());
  EXPECT_TRUE(first.GetResult());  // its own save's answer
  for (const auto& task : later) {
    ASSERT_TRUE(task.IsCompleted());
    EXPECT_FALSE(task.GetResult());
  }
  EXPECT_EQ(upgrades.sentLevels.size(), 2u);
}

TEST_F(VordanProgressTest, WithoutTheWalletTheManagerLoadsNothingAndStaysUninitialised) {
  Level(1, HEALTH, 10, UNCOMMON, 15);
  locator.Remove<game::CurrencyManager>();
  unlocks->LoadUnlockData({static_cast<int32_t>(game::EContentType::Feature_VordanUpgrade)});
  auto& upgrades = Give<ScriptedVordanUpgrades, game::VordanUpgradeManager>();
  engine::Task<> init = upgrades.InitializeAsync();
  RunUntil([&] { return init.IsCompleted(); }, 30);
  EXPECT_TRUE(init.IsSucceeded());  // the start-up goes on
  EXPECT_TRUE(HasLog(engine::LogLevel::Error, "[VordanUpgradeManager] CurrencyManager를 찾을 수 없습니다."));
  EXPECT_FALSE(upgrades.IsInitialized());
  EXPECT_EQ(upgrades.MaxUpgradeLevel(), 0);
  EXPECT_FALSE(Await(upgrades.TryUpgradeAsync(false)));
}

// The level-up table comes straight from the data assets, with or without a resource manager.
TEST_F(VordanProgressTest, TheTableIsReadFromTheDataAssetsWithoutAResourceManager) {
  Level(1, HEALTH, 10, UNCOMMON, 15);
  Level(2, HEALTH, 20, UNCOMMON, 25);
  locator.Remove<game::ResourceManager>();
  game::VordanUpgradeManager& upgrades = StartedUpgrades();
  EXPECT_EQ(upgrades.MaxUpgradeLevel(), 2);
  EXPECT_FALSE(HasLog(engine::LogLevel::Error, "[VordanUpgradeManager] 보르단 업그레이드 데이터 로드 실패: ResourceManager가 없습니다"));
}

TEST_F(VordanProgressTest, SkillsUnlockByTheVordanLevelAndRiseForVordanRare) {
  locator.Remove<game::SaveDataManager>();  // no store: nothing refuses the skills' record
  for (int level = 1; level <= 10; ++level) Level(level, HEALTH, 1, UNCOMMON, 1);
  Skill(0, 1, 100.0f, 20.0f);
  Skill(5, 5, 3.0f, 1.0f);
  Skill(2, 10, 10.0f, 5.0f);
  SkillPrice(2, RARE, 5);
  SkillPrice(3, RARE, 10);
  SkillPrice(4, 0, 1);  // gold
  wallet->SetCurrency(ECurrencyType::VordanUncommon, 100);
  wallet->SetCurrency(ECurrencyType::VordanRare, 100);
  wallet->SetCurrency(ECurrencyType::Gold, 100);
  auto& upgrades = StartedUpgrades();
  auto& skills = Give<game::VordanSkillManager>();
  ASSERT_TRUE(Start(skills));
  // Vordan level 0: below every unlock level.
  EXPECT_FALSE(skills.IsSkillUnlocked(S::VordanTrap));
  EXPECT_FLOAT_EQ(skills.GetSkillEffectValue(S::VordanTrap), 0.0f);
  EXPECT_FLOAT_EQ(skills.GetNextSkillEffectValue(S::VordanTrap), 100.0f);
  EXPECT_FLOAT_EQ(skills.TotalHealthIncreaseBonus(), 0.0f);
  EXPECT_EQ(skills.GetSkillsOrderedByUnlockLevel(), (std::vector<EVordanSkillType>{S::VordanTrap, S::DodgeChance, S::VordanDamageReduction}));

  BuyInBatch(upgrades, 5);
  skills.CheckAndUnlockSkills();
  EXPECT_EQ(skills.GetSkillLevel(S::VordanTrap), 1);
  EXPECT_EQ(skills.GetSkillLevel(S::DodgeChance), 1);
  EXPECT_FALSE(skills.IsSkillUnlocked(S::VordanDamageReduction));

  // Levels 2, 3 on one skill: its share of the bonus is 3, then 6 (and DodgeChance adds 1).
  std::vector<EVordanSkillType> raised;
  skills.OnSkillUpgradeCompleted.Add([&](EVordanSkillType type) { raised.push_back(type); });
  ASSERT_TRUE(Await(skills.TryUpgradeSkillAsync(S::VordanTrap)));
  EXPECT_FLOAT_EQ(skills.TotalHealthIncreaseBonus(), 3.0f + 1.0f);
  ASSERT_TRUE(Await(skills.TryUpgradeSkillAsync(S::VordanTrap)));
  EXPECT_FLOAT_EQ(skills.TotalHealthIncreaseBonus(), 6.0f + 1.0f);
  EXPECT_FLOAT_EQ(skills.GetSkillEffectValue(S::VordanTrap), 140.0f);
  EXPECT_EQ(wallet->GetCurrency(ECurrencyType::VordanRare), 85);
  EXPECT_EQ(raised.size(), 2u);
  // The level-4 step is priced in gold: never affordable, whatever the wallet holds.
  EXPECT_FALSE(skills.CanUpgradeSkill(S::VordanTrap));
  EXPECT_FALSE(Await(skills.TryUpgradeSkillAsync(S::VordanTrap)));
  EXPECT_EQ(wallet->GetCurrency(ECurrencyType::Gold), 100);
  // Level 4 by the record: 10 (and no row for level 5: the top).
  skills.LoadSkillLevels({{S::VordanTrap, 4}});
  EXPECT_FLOAT_EQ(skills.TotalHealthIncreaseBonus(), 10.0f);
  EXPECT_EQ(skills.GetNextUpgradeRequirement(S::VordanTrap), nullptr);
  EXPECT_FLOAT_EQ(skills.GetNextSkillEffectValue(S::VordanTrap), 180.0f);
  // The Ark mode: values and bonus 0, levels as they are.
  Give<game::ArkManager>().EnterArkMode();
  EXPECT_FLOAT_EQ(skills.GetSkillEffectValue(S::VordanTrap), 0.0f);
  EXPECT_FLOAT_EQ(skills.TotalHealthIncreaseBonus(), 0.0f);
  EXPECT_EQ(skills.GetSkillLevel(S::VordanTrap), 4);
}

// The save store refuses the record before its data has loaded: the level and the cost are
// undone and the upgrade reports false (the record would otherwise be lost with the cost paid).
TEST_F(VordanProgressTest, ASkillUpgradeTheSaveStoreRefusesIsUndone) {
  Level(1, HEALTH, 1, UNCOMMON, 1);
  Skill(0, 1, 100.0f, 20.0f);
  SkillPrice(2, RARE, 5);
  wallet->SetCurrency(ECurrencyType::VordanUncommon, 10);
  wallet->SetCurrency(ECurrencyType::VordanRare, 10);
  auto& upgrades = StartedUpgrades();
  BuyInBatch(upgrades, 1);
  auto& skills = Give<game::VordanSkillManager>();
  ASSERT_TRUE(Start(skills));
  ASSERT_TRUE(skills.IsSkillUnlocked(S::VordanTrap));
  std::vector<EVordanSkillType> raised;
  skills.OnSkillUpgradeCompleted.Add([&](EVordanSkillType type) { raised.push_back(type); });
  EXPECT_FALSE(Await(skills.TryUpgradeSkillAsync(S::VordanTrap)));
  EXPECT_EQ(skills.GetSkillLevel(S::VordanTrap), 1);
  EXPECT_EQ(wallet->GetCurrency(ECurrencyType::VordanRare), 10);
  EXPECT_TRUE(raised.empty());
}

// A store whose records have arrived, holding what it was handed.
class LoadedStore final : public game::SaveDataManager {
 public:
  LoadedStore() {
    _dataInitialized = true;
    _isDataLoaded = true;
  }
  template <class Record>
  void Put(game::ESaveDataType type, std::shared_ptr<Record> record) {
    _cachedData[type] = game::SaveRecord::Of(record);
  }
  template <class Record>
  std::shared_ptr<Record> Held(game::ESaveDataType type) {
    return _cachedData[type].template As<Record>();
  }
};

// The skills' record lists the levels in the order they first came: the saved list's order, then
// the skills unlocked since, a raised level keeping its place.
TEST_F(VordanProgressTest, TheSkillRecordKeepsTheOrderTheLevelsCameIn) {
  Level(1, HEALTH, 1, UNCOMMON, 1);
  Skill(5, 1, 3.0f, 1.0f);
  Skill(0, 1, 100.0f, 20.0f);
  Skill(2, 1, 10.0f, 5.0f);
  SkillPrice(4, RARE, 5);
  wallet->SetCurrency(ECurrencyType::VordanUncommon, 10);
  wallet->SetCurrency(ECurrencyType::VordanRare, 10);
  locator.Remove<game::SaveDataManager>();
  auto& loaded = Give<LoadedStore, game::SaveDataManager>();
  auto saved = std::make_shared<game::VordanSkillSaveDataType>();
  saved->skillLevels = {{static_cast<int32_t>(S::DodgeChance), 2}, {static_cast<int32_t>(S::VordanTrap), 3}};
  loaded.Put(game::ESaveDataType::VordanSkill, saved);
  auto& upgrades = StartedUpgrades();
  BuyInBatch(upgrades, 1);
  auto& skills = Give<game::VordanSkillManager>();
  ASSERT_TRUE(Start(skills));
  ASSERT_TRUE(Await(skills.TryUpgradeSkillAsync(S::VordanTrap)));
  auto record = loaded.Held<game::VordanSkillSaveDataType>(game::ESaveDataType::VordanSkill);
  ASSERT_NE(record, nullptr);
  ASSERT_NE(record, saved);
  std::vector<std::pair<int32_t, int32_t>> listed;
  for (const auto& entry : record->skillLevels) listed.emplace_back(entry.skillType, entry.level);
  const std::vector<std::pair<int32_t, int32_t>> expected = {
      {static_cast<int32_t>(S::DodgeChance), 2}, {static_cast<int32_t>(S::VordanTrap), 4}, {static_cast<int32_t>(S::VordanDamageReduction), 1}};
  EXPECT_EQ(listed, expected);
}

}  // namespace

namespace {

// The Vordan in battle reads the levels while their feature is open and each skill while it is
// unlocked; nothing in the Ark mode.
class ExposedBase : public game::BaseController {
 public:
  using game::BaseController::CurrentModifiers;
};

TEST_F(VordanProgressTest, TheVordanInBattleReadsTheLevelsAndSkills) {
  Level(1, HEALTH, 40, UNCOMMON, 1);
  Level(2, REDUCTION, 6, UNCOMMON, 1);
  Skill(2, 1, 50.0f, 10.0f);  // VordanDamageReduction
  Skill(5, 1, 3.0f, 1.0f);    // DodgeChance
  wallet->SetCurrency(ECurrencyType::VordanUncommon, 10);
  locator.Remove<game::SaveDataManager>();
  auto& upgrades = StartedUpgrades();
  auto& skills = Give<game::VordanSkillManager>();
  ASSERT_TRUE(Start(skills));
  BuyInBatch(upgrades, 2);
  skills.LoadSkillLevels({{S::VordanDamageReduction, 2}, {S::DodgeChance, 3}});
  auto* base = engine::GameObject::Create("Vordan")->AddComponent<ExposedBase>();
  game::VordanModifiers m = base->CurrentModifiers();
  EXPECT_FLOAT_EQ(m.upgradeHealthIncrease, static_cast<float>(upgrades.TotalHealthIncrease()));
  EXPECT_EQ(upgrades.TotalHealthIncrease(), 316);  // (250 + 40) x (1 + 9 / 100) = 316.1
  EXPECT_FLOAT_EQ(m.upgradeDamageReduction, 6.0f);
  EXPECT_FLOAT_EQ(m.skillDamageReductionPercent, 60.0f);
  EXPECT_FLOAT_EQ(m.dodgeChancePercent, 5.0f);
  EXPECT_FLOAT_EQ(m.skillHealthBonusPercent, 9.0f);
  // A locked feature: no level terms; the Ark mode: nothing at all.
  unlocks->LoadUnlockData({});
  m = base->CurrentModifiers();
  EXPECT_FLOAT_EQ(m.upgradeHealthIncrease, 0.0f);
  EXPECT_FLOAT_EQ(m.upgradeDamageReduction, 0.0f);
  Give<game::ArkManager>().EnterArkMode();
  m = base->CurrentModifiers();
  EXPECT_FLOAT_EQ(m.dodgeChancePercent, 0.0f);
  EXPECT_FLOAT_EQ(m.skillDamageReductionPercent, 0.0f);
}

}  // namespace
