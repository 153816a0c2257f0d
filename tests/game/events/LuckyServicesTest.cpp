// The lucky events' manager and services on the manual clock: the spin's give-back and skin
// choices, the guaranteed claim, the debounced save, the package shop, the pass and the quests,
// with the wallet fixture's wallet, a selection-box catalogue of the test's own and a record
// held in memory whose writes are counted.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "game/battle/minions/MinionManager.h"
#include "game/core/managers/ManagerRegistry.h"
#include "game/core/messages/AppMessages.h"
#include "game/events/EventsFixture.h"
#include "game/events/kit/DayStamp.h"
#include "game/events/kit/IEventShowcaseProvider.h"
#include "game/events/lucky_capsule/LuckyCapsuleManager.h"
#include "game/events/lucky_capsule/ui/LuckyCapsuleScreens.h"
#include "game/battle/enemies/BaseEnemyController.h"
#include "game/core/messages/BattleMessages.h"
#include "game/events/kit/ui/LuckyTemplates.h"
#include "game/events/lucky_minion/LuckyMinionManager.h"
#include "game/events/lucky_minion/ui/LuckyMinionScreens.h"
#include "game/events/lucky_roll/LuckyRollManager.h"
#include "game/events/lucky_roll/ui/LuckyRollScreens.h"
#include "game/meta/shops/IAPManager.h"
#include "game/meta/shops/ShopManager.h"
#include "game/save/SaveDataManager.h"
#include "game/services/ads/IRewardedAdManager.h"
#include "game/ui/core/UITemplates.h"
#include "game/ui/reddot/RedDotManager.h"
#include "game/ui/widgets/WidgetTemplates.h"

namespace lucky_services_test {

using game::ECurrencyType;
using game::EEventType;
using QC = game::EDailyQuestCondition;
using test_events::DAY;
using test_events::K;

// Season number of both schedule rows and of the preparations here. Tests that need a season
// change prepare SEASON + 1 on a record that already holds this number.
constexpr int32_t SEASON = 3;
// Box ids that SetUp registers with the shop. A slot's rewardBoxId has to equal one of them for a
// chosen skin to be looked up, and both must differ from 0, because Slot() reads 0 as "no box".
constexpr int32_t HERO_BOX = 101;
constexpr int32_t WEAPON_BOX = 102;
constexpr ECurrencyType SKIN_A = ECurrencyType::marine_legendary_a;  // in the hero-skin box
constexpr ECurrencyType SKIN_B = ECurrencyType::marine_legendary_b;  // in the weapon-skin box only

// The lucky-roll manager with its record in memory; each write of the record and each red-dot
// check run is counted.
class CountingRoll final : public game::LuckyRollManager {
 public:
  // Counts every pass through DoSaveAsync, the preparation's own saves included, so a test
  // compares it with a snapshot taken just before the step it checks, never with an absolute
  // number.
  int32_t writes = 0;
  int32_t redDots = 0;
  // The live record, not a copy: tests edit it in place to set up old stamps or empty lists. It
  // dereferences _saveData, so it may be called only after LoadOrCreateSaveDataAsync has filled
  // it.
  game::LuckyRollSaveData& Record() { return *_saveData; }
  // Swaps the manager's wallet pointer after initialisation. With null, the guaranteed claim and
  // the quest claim both have to refuse; the same wallet is put back afterwards to show that
  // nothing was lost.
  void UseWallet(game::CurrencyManager* wallet) { _currencyManager = wallet; }
  // Counts first and then forwards to the real refresh, so the counter changes nothing about the
  // red dots themselves. The count rises only when a caller had a red-dot manager to pass, which
  // the test of the manager found at initialisation relies on.
  void RefreshRedDotOn(game::RedDotManager& dots) override {
    ++redDots;
    LuckyRollManager::RefreshRedDotOn(dots);
  }

 protected:
  // Puts a fresh default record in place of a load, so no test depends on stored data. The flag is
  // set by hand because no server load runs here that could set it.
  engine::Task<> LoadOrCreateSaveDataAsync() override {
    _saveData = std::make_shared<game::LuckyRollSaveData>();
    _saveDataLoadedFromServer = true;
    co_return;
  }
  // End of the save path: the base class still decides when to write (debounce, pause, immediate
  // counts), and only the write itself becomes a counter. It reports success, so the manager has
  // no failed save to deal with.
  engine::Task<bool> DoSaveAsync(bool) override {
    ++writes;
    co_return true;
  }
};

// The lucky-minion manager with its record in memory; red-dot refreshes are counted.
class CountingMinion final : public game::LuckyMinionManager {
 public:
  // Compared as a difference around one step, since funding tickets, spending them and spinning
  // each add to it.
  int32_t redDots = 0;
  void RefreshRedDotOn(game::RedDotManager& dots) override {
    ++redDots;
    LuckyMinionManager::RefreshRedDotOn(dots);
  }

 protected:
  engine::Task<> LoadOrCreateSaveDataAsync() override {
    _saveData = std::make_shared<game::LuckyMinionSaveData>();
    _saveDataLoadedFromServer = true;
    co_return;
  }
  // Accepts each write and drops it; the minion's tests look at red dots and the record, not at
  // the number of saves.
  engine::Task<bool> DoSaveAsync(bool) override { co_return true; }
};

// The lucky-capsule manager with its record in memory; each write of the record is counted.
class CountingCapsule final : public game::LuckyCapsuleManager {
 public:
  int32_t writes = 0;
  game::LuckyCapsuleSaveData& Record() { return *_saveData; }

 protected:
  engine::Task<> LoadOrCreateSaveDataAsync() override {
    _saveData = std::make_shared<game::LuckyCapsuleSaveData>();
    _saveDataLoadedFromServer = true;
    co_return;
  }
  engine::Task<bool> DoSaveAsync(bool) override {
    ++writes;
    co_return true;
  }
};

// Builds a wheel slot; a nonzero box makes it a skin-box slot, whose own reward is then only the
// fallback. Slot(0, Gem, 3, 1, HERO_BOX) pays 3 gems unless a skin from that box is chosen. With a
// single slot on the board the weight does not matter, which makes a spin's outcome certain.
game::LuckySlot Slot(int32_t slotIndex, ECurrencyType reward, int32_t amount, int32_t weight, int32_t box = 0) {
  game::LuckySlot slot = test_events::LuckySlotOf(slotIndex, reward, amount, weight);
  slot.isSkinBox = box != 0;
  slot.rewardBoxId = box;
  return slot;
}

// A box does not list its skins itself: group is the link to the rows made by Entry().
// Box(HERO_BOX, HeroSkin, 1) therefore offers the skins whose entry has group 1.
std::shared_ptr<const game::SelectionBoxDataSO> Box(int32_t id, game::ESelectionBoxType type, int32_t group) {
  auto box = std::make_shared<game::SelectionBoxDataSO>();
  box->boxId = id;
  box->boxType = type;
  box->groupId = group;
  return box;
}

// One skin offered by the boxes of the given group. The index only has to be distinct between
// entries; the group decides which box offers the skin.
std::shared_ptr<const game::SelectionBoxGroupDataSO> Entry(int32_t index, int32_t group, ECurrencyType skin) {
  auto entry = std::make_shared<game::SelectionBoxGroupDataSO>();
  entry->index = index;
  entry->groupId = group;
  entry->currencyType = skin;
  return entry;
}

// The values of one shop row, with defaults that let a free or ad row be written in four fields:
// {1, Free, 1, 1} is package 1, one ticket, once a day. A negative limit means no limit, and 0
// means sold out from the start.
struct PackageSpec {
  int32_t id;
  game::EPurchaseType type;
  int32_t reward;
  int32_t limit;
  game::EShopCycleType cycle = game::EShopCycleType::Daily;
  ECurrencyType cost = ECurrencyType::None;
  int32_t costAmount = 0;
  std::string product = {};
};

// Turns a spec into a table row. isAd is derived from the purchase type so the two cannot
// disagree. The row type is the lucky roll's, but the shops of the lucky minion and the lucky
// capsule take it as well.
game::LuckyShopService::Row Package(const PackageSpec& s) {
  auto row = std::make_shared<game::LuckyRollPackageDataSO>();
  row->id = s.id;
  row->purchaseType = s.type;
  row->isAd = s.type == game::EPurchaseType::Ad;
  row->rewardAmount = s.reward;
  row->purchaseLimit = s.limit;
  row->shopCycleType = s.cycle;
  row->costType = s.cost;
  row->costAmount = s.costAmount;
  row->iapProductId = s.product;
  return row;
}

// Fixture with one prepared lucky roll in a running season. Tests replace its slots, quests,
// packages or pass rows after preparation, so they do not depend on the numbers of the shipped
// tables.
class LuckyServicesTest : public test_events::EventsTest {
 protected:
  // The order matters: the clock and schedule come first so the event counts as running, then the
  // managers the lucky roll looks up, and the lucky roll last. The roulette keeps the red-dot
  // manager it finds at initialisation, so one registered later would not be seen by its spins.
  void SetUp() override {
    EventsTest::SetUp();
    const int64_t now = clockSource.now.ToUnixTimeSeconds();
    // Both seasons run from five days before to five days after the manual clock's now, so a test
    // can move the clock on by a day or two and still be inside the season.
    StartSchedule({{1, K(EEventType::LuckyRoll), SEASON, now - 5 * DAY, now + 5 * DAY},
                   {2, K(EEventType::LuckyMinion), SEASON, now - 5 * DAY, now + 5 * DAY}});
    RunFrames(2);
    Give<game::SaveDataManager>();
    redDotManager = engine::GameObject::Create("RedDotManager")->AddComponent<game::RedDotManager>();
    locator.Put<game::RedDotManager>(redDotManager);
    auto& shop = Give<game::ShopManager>();
    // Each skin is offered by exactly one box: SKIN_A through group 1 by the hero-skin box, SKIN_B
    // through group 2 by the weapon-skin box. That lets tests tell "offered by this slot's box"
    // from "offered by some box on the wheel".
    shop.SetSelectionRowsForTests(
        {Box(HERO_BOX, game::ESelectionBoxType::HeroSkin, 1), Box(WEAPON_BOX, game::ESelectionBoxType::WeaponSkin, 2)},
        {Entry(1, 1, SKIN_A), Entry(2, 2, SKIN_B)});
    roll = std::make_shared<CountingRoll>();
    roll->SetRandomForTests(&random);
    Run(roll->InitializeAsync());
    Run(roll->PrepareForSeasonAsync(SEASON, EEventType::LuckyRoll));
    // A fatal failure in SetUp keeps the test body from running. Without this check, the tests
    // that expect a refusal could pass merely because the event was not active.
    ASSERT_TRUE(roll->IsEventActiveInternal());
    RunFor(0.5f);  // the preparation's saves are written
  }
  // Undoes SetUp in reverse. Clean-up comes first and two frames follow, so work still under way
  // can end while the managers it uses exist. The red-dot manager leaves the locator before its
  // object is destroyed, so no lookup can return a dead pointer.
  void TearDown() override {
    roll->Cleanup();
    RunFrames(2);
    roll.reset();
    locator.Remove<game::RedDotManager>();
    engine::Object::DestroyImmediate(redDotManager->gameObject());
    EventsTest::TearDown();
  }

  int32_t Held(ECurrencyType type) { return wallet->GetCurrency(type); }
  // Goes through the wallet's normal change path, so listeners see it: funding LuckyRollXP raises
  // the pass, and funding a ticket refreshes the red dots. The ASSERT leaves only this helper, not
  // the calling test, although the test is still marked as failed.
  void Fund(ECurrencyType type, int32_t amount) { ASSERT_TRUE(wallet->ModifyCurrency(type, amount, false, false, "test")); }
  // These shortcuts fetch the service from the manager at each call and dereference it unchecked,
  // so they are valid only while the manager holds its services, from SetUp until its clean-up.
  game::LuckyRouletteService& Roulette() { return *roll->RouletteService(); }
  game::LuckyShopService& Shop() { return *roll->ShopService(); }
  game::LuckyPassService& Pass() { return *roll->PassService(); }
  game::LuckyQuestService& Quests() { return *roll->QuestService(); }

  // A second lucky roll and a lucky minion, each initialised and prepared for SEASON on the
  // store's tables as they are now.
  struct FreshEvents {
    std::shared_ptr<CountingRoll> roll = std::make_shared<CountingRoll>();
    std::shared_ptr<CountingMinion> minion = std::make_shared<CountingMinion>();
  };
  // The tables are read while the managers initialise and prepare, so a test has to change
  // tableStore before calling this. The caller owns both managers and has to call Cleanup on each
  // and run some frames, as the fixture does only for its own roll.
  FreshEvents StartFreshEvents() {
    FreshEvents events;
    Run(events.roll->InitializeAsync());
    Run(events.roll->PrepareForSeasonAsync(SEASON, EEventType::LuckyRoll));
    Run(events.minion->InitializeAsync());
    Run(events.minion->PrepareForSeasonAsync(SEASON));
    return events;
  }

  std::shared_ptr<CountingRoll> roll;
  game::RedDotManager* redDotManager = nullptr;
};

// ---------------------------------------------------------------- spins and the guaranteed reward

TEST_F(LuckyServicesTest, ASpinTheWalletRefusesSpendsNoTicketAndCountsNothing) {
  // No Ark manager here: the wallet refuses Ark currencies.
  Roulette().SetSlotsForTests({Slot(0, ECurrencyType::ArkGem, 5, 1)});
  // Three tickets against a spin of two: the balance covers the spin, so the failure below can
  // come only from the refused reward.
  Fund(ECurrencyType::LuckyRollCurrency, 3);
  const game::LuckySpinResult refused = Run(Roulette().SpinAsync(2));
  EXPECT_FALSE(refused.Success);
  // The wallet answers false rather than throwing, which gives this fixed message. An exception in
  // the grant takes another path, where the exception's own text is returned and an error is
  // logged.
  EXPECT_EQ(refused.ErrorMessage, "Reward grant failed");
  EXPECT_EQ(Held(ECurrencyType::LuckyRollCurrency), 3) << "no ticket is spent";
  EXPECT_EQ(roll->GetSeasonTotalSpins(), 0);
  EXPECT_EQ(roll->GetLifetimeTotalPulls(), 0);
  // The failed spin is part of the returned list, so the size is 1, neither 0 nor 5. A run that
  // went on after a refusal would add more failed results.
  EXPECT_EQ(Run(Roulette().MultiSpinAsync(5)).size(), 1u) << "a multi spin ends on the refusal";
  EXPECT_EQ(Held(ECurrencyType::LuckyRollCurrency), 3);
  EXPECT_EQ(Quests().GetConditionProgress(QC::LuckyRollEventCount), 0) << "the quests saw no spend";
  EXPECT_FALSE(HasLog(engine::LogLevel::Error, "[LuckyRollRouletteService]")) << "a refused grant is no spin failure to log";
  // The capsule's roulette logs under its own tag, so the rule that a refusal is not logged is
  // checked for it separately.
  auto capsule = std::make_shared<CountingCapsule>();
  Run(capsule->InitializeAsync());
  Run(capsule->PrepareForSeasonAsync(SEASON));
  capsule->RouletteService()->SetSlotsForTests({Slot(0, ECurrencyType::ArkGem, 5, 1)});
  Fund(ECurrencyType::LuckyCapsuleCurrency, 1);
  EXPECT_FALSE(Run(capsule->RouletteService()->SpinAsync(1)).Success);
  EXPECT_FALSE(HasLog(engine::LogLevel::Error, "[LuckyCapsuleRouletteService]"));
  capsule->Cleanup();

  // A due guaranteed reward the wallet refuses is not claimed, and stays due.
  roll->AddTicketUsage(200);
  // 200 counted tickets make the lucky roll's guaranteed reward due. The board still holds only
  // the Ark slot, so the claim below has to fail without touching the progress: it stays at 200
  // and the reward stays claimable.
  ASSERT_TRUE(roll->CanClaimGuaranteedReward());
  EXPECT_FALSE(roll->ClaimGuaranteedReward());
  EXPECT_TRUE(roll->CanClaimGuaranteedReward());
  EXPECT_EQ(roll->GetGuaranteedProgress(), 200);

  Roulette().SetSlotsForTests({Slot(0, ECurrencyType::Gold, 5, 1)});
  const game::LuckySpinResult paid = Run(Roulette().SpinAsync(2));
  ASSERT_TRUE(paid.Success) << paid.ErrorMessage;
  // The argument of SpinAsync is the number of tickets one spin costs: 3 - 2 = 1 is left, while
  // the slot's 5 gold are paid once and not twice.
  EXPECT_EQ(Held(ECurrencyType::LuckyRollCurrency), 1);
  EXPECT_EQ(Held(ECurrencyType::Gold), 5);
  // Only the two tickets spent through the wallet count for the quests. The 200 added by
  // AddTicketUsage above moved the spin totals alone, which is why the season total is 200 + 2 =
  // 202 and this count is 2.
  EXPECT_EQ(Quests().GetConditionProgress(QC::LuckyRollEventCount), 2);
  EXPECT_EQ(roll->GetSeasonTotalSpins(), 202);
}

TEST_F(LuckyServicesTest, ASpinThatThrowsInItsGrantTakesNoTicket) {
  // A wallet listener that fails on the reward's change makes the grant throw mid-spin.
  static int thrower = 0;
  // The address of the static serves as the subscription's key, and the same address ends it
  // below. Being static, it stays valid for as long as the subscription could last.
  broker.Subscribe<game::CurrencyChangedEventData>(
      &thrower, std::function<void(const game::CurrencyChangedEventData&)>([](const game::CurrencyChangedEventData& m) {
        // Limited to gains of gold, so funding the tickets does not trip it and the exception
        // comes from inside the reward grant.
        if (m.CurrencyType == ECurrencyType::Gold && m.ChangeAmount > 0) throw std::runtime_error("listener failed");
      }));
  Roulette().SetSlotsForTests({Slot(0, ECurrencyType::Gold, 5, 1)});
  Fund(ECurrencyType::LuckyRollCurrency, 3);
  int32_t completed = 0;
  Roulette().OnSpinCompleted.Add([&](const game::LuckySpinResult&) { ++completed; });

  // The exception does not leave the task: SpinAsync turns it into a failed result that carries
  // the exception's text, so the caller handles one kind of outcome.
  const game::LuckySpinResult failed = Run(Roulette().SpinAsync(2));
  // Ended before the checks, so that no later change of gold, including those during tear-down,
  // runs into the throwing listener.
  broker.Unsubscribe<game::CurrencyChangedEventData>(&thrower);
  EXPECT_FALSE(failed.Success);
  EXPECT_EQ(failed.ErrorMessage, "listener failed");
  EXPECT_TRUE(HasLog(engine::LogLevel::Error, "[LuckyRollRouletteService] 스핀 실패: listener failed"));
  // The balance is still the full 3 and both totals are 0, so a failing grant leaves no trace in
  // tickets, season count or guaranteed progress.
  EXPECT_EQ(Held(ECurrencyType::LuckyRollCurrency), 3) << "no ticket is taken";
  EXPECT_EQ(roll->GetSeasonTotalSpins(), 0);
  EXPECT_EQ(roll->GetGuaranteedProgress(), 0);
  EXPECT_EQ(completed, 0) << "a failed spin is not announced";
}

TEST_F(LuckyServicesTest, WithoutAWalletNothingIsClaimedOrRecorded) {
  Roulette().SetSlotsForTests({Slot(0, ECurrencyType::Gold, 5, 1)});
  // The first list holds quests as id, name, condition, required count and tickets paid; the
  // second maps quest ids to pass XP and is empty here. One kill completes quest 1, which pays 2
  // tickets.
  Quests().SetQuestsForTests({{1, "kill one", QC::KillEnemies, 1, 2}}, {});
  Quests().IncrementQuestProgressCappedImmediate(QC::KillEnemies, 1);
  roll->AddTicketUsage(200);
  ASSERT_TRUE(Quests().CanClaimQuest(1));
  ASSERT_TRUE(roll->CanClaimGuaranteedReward());

  // Both claims are ready at this point, so the missing wallet is the only reason left for a
  // refusal. A claim that marked itself as done before looking for the wallet would lose the
  // reward for good.
  roll->UseWallet(nullptr);
  EXPECT_FALSE(Quests().ClaimQuest(1)) << "nothing could be paid";
  EXPECT_FALSE(Quests().GetQuestProgressById(1)->claimed);
  EXPECT_FALSE(roll->ClaimGuaranteedReward());
  EXPECT_TRUE(roll->CanClaimGuaranteedReward());
  EXPECT_EQ(roll->GetGuaranteedProgress(), 200);

  roll->UseWallet(wallet.get());
  EXPECT_TRUE(Quests().ClaimQuest(1)) << "the claim waits for a wallet";
  // The quest's 2 tickets, paid once: the refused attempt left nothing behind.
  EXPECT_EQ(Held(ECurrencyType::LuckyRollCurrency), 2);
  EXPECT_TRUE(roll->ClaimGuaranteedReward());
}

TEST_F(LuckyServicesTest, AProgressClaimRefreshesTheRedDotsAndAFailureInsideItIsLogged) {
  // Two progress rewards, due at 2 and at 3 spins, so the 3 tickets counted below make both
  // claimable: one for the normal path and one for the failing path.
  Roulette().SetProgressForTests({{1, 2, ECurrencyType::Gold, 50, false}, {2, 3, ECurrencyType::Gem, 5, false}});
  roll->AddTicketUsage(3);
  // Taken after AddTicketUsage, so any refresh caused by the counting itself is not attributed to
  // the claim.
  int32_t dots = roll->redDots;
  const auto first = Run(Roulette().ClaimProgressRewardAsync(1));
  // The claim answers with a pair: whether it succeeded, and the rewards paid as a map. The map is
  // present only on success, so it is checked before it is read.
  ASSERT_TRUE(first.first);
  ASSERT_TRUE(first.second.has_value());
  EXPECT_EQ(*first.second, (std::map<ECurrencyType, int32_t>{{ECurrencyType::Gold, 50}}));
  EXPECT_EQ(roll->redDots, dots + 1);
  EXPECT_FALSE(Run(Roulette().ClaimProgressRewardAsync(1)).first) << "once";

  dots = roll->redDots;
  // Stands for a panel that fails while it reacts to the claim. The claim catches the exception,
  // logs it and returns false with no reward map, and the red dots are not refreshed on that path.
  Roulette().OnProgressRewardClaimed.Add([](int32_t) { throw std::runtime_error("panel failed"); });
  const auto second = Run(Roulette().ClaimProgressRewardAsync(2));
  EXPECT_FALSE(second.first);
  EXPECT_FALSE(second.second.has_value());
  EXPECT_TRUE(HasLog(engine::LogLevel::Error, "[LuckyRollRouletteService] 확정 보상 수령 예외: panel failed"));
  EXPECT_EQ(roll->redDots, dots);
}

// The roulette keeps the red-dot manager it found at initialisation: one that came only later is
// not asked by the roulette's spins, while the manager's own refreshes find it.
TEST_F(LuckyServicesTest, TheRouletteRefreshesTheRedDotManagerFoundAtItsInitialisationOnly) {
  // Taken out before the minion initialises and put back only after its preparation, so its
  // roulette found none while the manager can find one later.
  locator.Remove<game::RedDotManager>();
  auto minion = std::make_shared<CountingMinion>();
  Run(minion->InitializeAsync());
  Run(minion->PrepareForSeasonAsync(SEASON));
  locator.Put<game::RedDotManager>(redDotManager);
  game::LuckyRouletteService& board = *minion->RouletteService();
  board.SetSlotsForTests({Slot(0, ECurrencyType::Gold, 5, 1)});
  Fund(ECurrencyType::LuckyMinionCurrency, 2);
  // Read after the funding, because a gained ticket of the running event refreshes the red dots
  // too.
  int32_t dots = minion->redDots;
  ASSERT_TRUE(Run(board.SpinAsync(1)).Success);
  // Spending the ticket refreshes twice: once through the manager's reaction to its ticket and
  // once through the quest count. The spin's own refresh would be the third, but this roulette
  // found no red-dot manager.
  EXPECT_EQ(minion->redDots, dots + 2) << "only the ticket spend, through the manager and its quests";
  minion->Cleanup();
  RunFrames(2);

  auto found = std::make_shared<CountingMinion>();
  Run(found->InitializeAsync());
  Run(found->PrepareForSeasonAsync(SEASON));
  found->RouletteService()->SetSlotsForTests({Slot(0, ECurrencyType::Gold, 5, 1)});
  Fund(ECurrencyType::LuckyMinionCurrency, 2);
  dots = found->redDots;
  ASSERT_TRUE(Run(found->RouletteService()->SpinAsync(1)).Success);
  // The same spin as above with one difference: the red-dot manager was registered at
  // initialisation. The third refresh is therefore the roulette's own.
  EXPECT_EQ(found->redDots, dots + 3) << "the ticket spend and the spin";
  found->Cleanup();
  RunFrames(2);
}

TEST_F(LuckyServicesTest, ASkinBoxSlotPaysAChoiceOnlyWhenItsOwnBoxOffersIt) {
  // The only slot on the board, so each spin lands on it and the cases differ in nothing but the
  // choice passed in.
  Roulette().SetSlotsForTests({Slot(0, ECurrencyType::Gem, 3, 1, HERO_BOX)});
  using Choices = game::LuckyRouletteService::SkinChoices;
  struct Case {
    const char* name;
    // Optional because SpinAsync takes a pointer: an empty value becomes null, which is a
    // different input from a map without an entry for this slot.
    std::optional<Choices> choices;
    ECurrencyType paid;
    int32_t amount;
  };
  // The choices map a slot index to a skin's currency number. The first four cases fall back to
  // the slot's own 3 gems, and only a skin from this slot's box replaces them. A chosen skin is
  // paid once, whatever the slot's amount of 3 says.
  const Case cases[] = {
      {"no choices", std::nullopt, ECurrencyType::Gem, 3},
      {"-1", Choices{{0, -1}}, ECurrencyType::Gem, 3},
      {"missing for this slot", Choices{{1, static_cast<int32_t>(SKIN_A)}}, ECurrencyType::Gem, 3},
      {"not in this slot's box", Choices{{0, static_cast<int32_t>(SKIN_B)}}, ECurrencyType::Gem, 3},
      {"chosen", Choices{{0, static_cast<int32_t>(SKIN_A)}}, SKIN_A, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fund(ECurrencyType::LuckyRollCurrency, 1);
    // The balance is carried from case to case (the four fallback cases add up to 12 gems), so
    // each case checks the difference and not the total.
    const int32_t before = Held(c.paid);
    const game::LuckySpinResult result = Run(Roulette().SpinAsync(1, c.choices ? &*c.choices : nullptr));
    ASSERT_TRUE(result.Success) << result.ErrorMessage;
    EXPECT_EQ(result.RewardType, c.paid);
    EXPECT_EQ(result.RewardAmount, c.amount);
    EXPECT_EQ(Held(c.paid), before + c.amount);
  }
}

TEST_F(LuckyServicesTest, TheSecondLuckyRollKeepsAChoiceSomeSkinBoxOffersAndPaysTheChosenSkin) {
  // The running lucky roll is stopped before the same manager is prepared as the second one. The
  // season number stays the same, so only the kind of event changes.
  roll->SetEventActive(false);
  Run(roll->PrepareForSeasonAsync(SEASON, EEventType::LuckyRoll2));
  ASSERT_EQ(roll->ActiveEventType(), EEventType::LuckyRoll2);
  constexpr ECurrencyType NOWHERE = ECurrencyType::marine_legendary_c;  // offered by no box
  // The wheel has one slot for each box, so between them the two boxes offer SKIN_A and SKIN_B.
  // The plain gold slot must not count as an offer.
  Roulette().SetSlotsForTests({Slot(0, ECurrencyType::Gold, 10, 9), Slot(1, ECurrencyType::Gem, 1, 1, HERO_BOX),
                               Slot(2, ECurrencyType::Gem, 1, 1, WEAPON_BOX)});
  // The guaranteed choice is looser than a slot choice: it is kept when any skin box on the wheel
  // offers the skin. SKIN_B is therefore kept here, although a slot with the hero-skin box would
  // not pay it. The last case leaves the choice at -1, which the claim below depends on.
  const struct {
    ECurrencyType chosen;
    int32_t kept;
  } cases[] = {{SKIN_A, static_cast<int32_t>(SKIN_A)}, {SKIN_B, static_cast<int32_t>(SKIN_B)}, {NOWHERE, -1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int32_t>(c.chosen));
    roll->SetGuaranteedSkinSelection(static_cast<int32_t>(c.chosen));
    roll->ValidateGuaranteedSkinSelection();
    EXPECT_EQ(roll->GetGuaranteedSkinSelection(), c.kept) << "a hero- or weapon-skin box keeps it; none drops it";
  }

  roll->AddTicketUsage(150);
  // The second lucky roll's guaranteed reward is due at 150 counted tickets, where the first one
  // needs 200.
  ASSERT_TRUE(roll->CanClaimGuaranteedReward());
  // Both outputs start with values the claim should not leave in place, so None and 0 afterwards
  // show that a refused claim overwrites them.
  ECurrencyType type = ECurrencyType::Gold;
  int32_t amount = 5;
  EXPECT_FALSE(roll->ClaimGuaranteedReward(type, amount)) << "without a chosen skin nothing is paid";
  EXPECT_EQ(type, ECurrencyType::None);
  EXPECT_EQ(amount, 0);
  EXPECT_TRUE(roll->CanClaimGuaranteedReward());
  EXPECT_EQ(roll->GetGuaranteedProgress(), 150);

  roll->SetGuaranteedSkinSelection(static_cast<int32_t>(SKIN_B));
  // With a choice the claim pays one SKIN_B, takes the 150 off the progress (150 - 150 = 0) and
  // resets the choice to -1, so a later reward needs a new choice.
  ASSERT_TRUE(roll->ClaimGuaranteedReward(type, amount));
  EXPECT_EQ(type, SKIN_B);
  EXPECT_EQ(amount, 1);
  EXPECT_EQ(Held(SKIN_B), 1);
  EXPECT_FALSE(roll->CanClaimGuaranteedReward());
  EXPECT_EQ(roll->GetGuaranteedProgress(), 0);
  EXPECT_EQ(roll->GetGuaranteedSkinSelection(), -1) << "the claim forgets the choice";
}

TEST_F(LuckyServicesTest, TheSecondLuckyRollsMultiSpinStopsOnceTheGuaranteedRewardIsDue) {
  roll->SetEventActive(false);
  Run(roll->PrepareForSeasonAsync(SEASON, EEventType::LuckyRoll2));
  ASSERT_EQ(roll->ActiveEventType(), EEventType::LuckyRoll2);
  Roulette().SetSlotsForTests({Slot(0, ECurrencyType::Gold, 10, 9), Slot(1, ECurrencyType::Gem, 1, 1)});
  // Two below the threshold of 150: the first spin brings the progress to 149 and the second to
  // 150, where the run stops.
  roll->AddTicketUsage(148);
  Fund(ECurrencyType::LuckyRoll2Currency, 10);
  const std::vector<game::LuckySpinResult> results = Run(Roulette().MultiSpinAsync(10));
  ASSERT_EQ(results.size(), 2u) << "the spin that reaches 150 ends the run";
  EXPECT_TRUE(results[1].Success);
  EXPECT_TRUE(roll->CanClaimGuaranteedReward());
  // 10 - 2 = 8: the eight spins that were asked for but not made cost nothing.
  EXPECT_EQ(Held(ECurrencyType::LuckyRoll2Currency), 8);
}

// ---------------------------------------------------------------- saving

TEST_F(LuckyServicesTest, TwentySaveRequestsMakeOneWriteAndAPauseWritesAtOnce) {
  // SetUp has already let the preparation's saves run out, so no older request can add a write to
  // this count.
  const int32_t before = roll->writes;
  for (int i = 0; i < 20; ++i) {
    roll->RequestSave();
    RunFrames(1);  // 20 frames of 1/60 s: longer than the debounce, yet each request restarts it
  }
  EXPECT_EQ(roll->writes, before);
  // Together with the loop's last frame about 0.12 s have passed since the last request, still
  // short of the 0.2 s debounce. The next 0.2 s bring it to about 0.32 s, and the single write has
  // happened by then.
  RunFor(0.1f);
  EXPECT_EQ(roll->writes, before) << "0.2 s after the last request, not before";
  RunFor(0.2f);
  EXPECT_EQ(roll->writes, before + 1);
  RunFor(1.0f);
  EXPECT_EQ(roll->writes, before + 1);

  // This request has its 0.2 s ahead of it when the pause arrives. One frame later the write is
  // done, and the long wait afterwards shows that the delayed run was cancelled and does not write
  // a second time.
  roll->RequestSave();
  game::ApplicationPauseChangedMessage paused;
  paused.IsPaused = true;
  broker.PublishSafe(paused);
  RunFrames(1);
  EXPECT_EQ(roll->writes, before + 2) << "the pause writes at once";
  RunFor(1.0f);
  EXPECT_EQ(roll->writes, before + 2) << "and ends the scheduled write";
}

// ---------------------------------------------------------------- the package shop

TEST_F(LuckyServicesTest, PackageLimitsAndTheFourPaths) {
  using P = game::EPurchaseType;
  using Cy = game::EShopCycleType;
  constexpr ECurrencyType T = ECurrencyType::LuckyRollCurrency;
  Shop().EnsureDailyResetIfNeeded();  // today's reset is done
  // The rows are given out of order on purpose, with id 4 first and id 7 last: the shop sorts them
  // by id and keeps the first row of a repeated id. Rows 4 and 7 share one store product, which
  // decides the store check further down.
  Shop().SetRowsForTests({
      Package({4, P::IAP, 30, 1, Cy::Seasonal, ECurrencyType::None, 0, "tq_lucky_test"}),
      Package({1, P::Free, 1, 1}),
      Package({1, P::Free, 99, 1}),  // a second row of id 1: the first is kept
      Package({2, P::Ad, 2, 3}),
      Package({3, P::Purchase, 10, 5, Cy::Seasonal, ECurrencyType::Gem, 100}),
      Package({5, P::Purchase, 0, -1, Cy::Daily, ECurrencyType::Gem, 50}),  // costs, pays nothing
      Package({6, P::Ad, 1, 0}),                                            // a limit of 0: sold out
      Package({8, P::Free, 1, 0}),                                          // sold out, no badge
      Package({9, P::Ad, 1, -1}),                                           // no limit
      Package({7, P::IAP, 40, -1, Cy::Seasonal, ECurrencyType::None, 0, "tq_lucky_test"}),
  });
  std::vector<int32_t> ids;
  for (const auto& row : Shop().GetPackages()) ids.push_back(row->id);
  EXPECT_EQ(ids, (std::vector<int32_t>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
  // A negative limit is no limit; a limit of 0 is sold out from the start and cannot be taken.
  EXPECT_EQ(Shop().GetRemainingPurchaseCount(7), game::LuckyShopService::UNLIMITED_REMAINING);
  EXPECT_FALSE(Shop().IsSoldOut(7));
  game::LuckyShopService::Row zero;
  // Row 6 has a limit of 0, which must not be mistaken for "no limit". Its remaining count is 0
  // and it refuses the ad path, and free row 8 refuses likewise, although neither was ever bought.
  ASSERT_TRUE(Shop().TryGetPackage(6, zero));
  EXPECT_EQ(Shop().GetRemainingPurchaseCount(6), 0);
  EXPECT_TRUE(Shop().IsSoldOut(6));
  EXPECT_FALSE(Shop().CanPurchase(zero));
  EXPECT_FALSE(game::LuckyShopService::HasUnlimitedPurchaseLimit(zero));
  EXPECT_FALSE(Shop().CompleteAdPurchase(6));
  EXPECT_FALSE(Shop().ClaimFreePackage(8));

  // Free: once a day.
  EXPECT_TRUE(Shop().HasFreePackageAvailable());
  const int32_t writes = roll->writes;
  EXPECT_TRUE(Shop().ClaimFreePackage(1));
  // One ticket, not 99, so the first of the two rows with id 1 is the one that sells.
  EXPECT_EQ(Held(T), 1);
  // A single frame is far shorter than the 0.2 s debounce, so a write seen after it was made
  // directly and did not come through RequestSave's delay.
  RunFrames(1);
  EXPECT_EQ(roll->writes, writes + 1) << "each count is written at once";
  EXPECT_FALSE(Shop().ClaimFreePackage(1));
  EXPECT_FALSE(Shop().HasFreePackageAvailable());
  EXPECT_FALSE(Shop().CompleteAdPurchase(1)) << "each path sells only its own rows";

  // Ad: three a day.
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(Shop().CompleteAdPurchase(2));
  EXPECT_FALSE(Shop().CompleteAdPurchase(2));
  // 1 from the free package plus 3 ads of 2 each makes 7; the fourth ad is refused and adds
  // nothing.
  EXPECT_EQ(Held(T), 7);

  // Another currency: five a season; a row that pays nothing takes nothing.
  EXPECT_FALSE(Run(Shop().PurchasePackageWithCurrencyAsync(3))) << "no gems";
  Fund(ECurrencyType::Gem, 1000);
  // Row 5 costs 50 gems and pays 0 tickets. It has to be refused before the price is taken, so all
  // 1000 gems remain.
  EXPECT_FALSE(Run(Shop().PurchasePackageWithCurrencyAsync(5)));
  EXPECT_EQ(Held(ECurrencyType::Gem), 1000);
  for (int i = 0; i < 5; ++i) {
    // The task is not run by the frame loop here: it has to be finished on return, so that no
    // second purchase can slip in between the price and the grant. The check also has to come
    // before GetResult.
    engine::Task<bool> bought = Shop().PurchasePackageWithCurrencyAsync(3);
    ASSERT_TRUE(bought.IsCompleted()) << "the purchase is done when the call returns";
    EXPECT_TRUE(bought.GetResult());
  }
  // The sixth purchase fails on the season limit of 5, not on the price: 1000 - 5 × 100 leaves 500
  // gems. The tickets stand at 7 + 5 × 10 = 57.
  EXPECT_FALSE(Run(Shop().PurchasePackageWithCurrencyAsync(3)));
  EXPECT_EQ(Held(ECurrencyType::Gem), 500);
  EXPECT_EQ(Held(T), 57);

  // The store: the later row of a product id, granted even once the event has ended.
  roll->SetEventActive(false);
  EXPECT_FALSE(Shop().ClaimFreePackage(1));
  EXPECT_FALSE(Shop().TryStartIapPurchase(7, nullptr)) << "no store purchase starts after the end";
  // A store purchase already paid for is granted although the event is stopped, while free claims
  // and new store purchases are refused. It can be granted repeatedly because the matching row 7
  // has no limit.
  EXPECT_TRUE(Shop().OnIapProductPurchased("tq_lucky_test"));
  EXPECT_TRUE(Shop().OnIapProductPurchased("tq_lucky_test"));
  EXPECT_FALSE(Shop().OnIapProductPurchased("tq_other"));
  // 57 + 2 × 40 = 137, so the product id resolved to row 7. Row 4 has the same product but pays 30
  // and sells once.
  EXPECT_EQ(Held(T), 137);
  roll->SetEventActive(true);

  // The daily counts go only when the server clock says a new day began.
  clockSource.synced = false;
  // With an unsynced server clock the day cannot be told, so this call leaves the counts alone.
  // The next call, with the clock synced again but still on the same day, has to leave them alone
  // too.
  Shop().EnsureDailyResetIfNeeded();
  clockSource.synced = true;
  Shop().EnsureDailyResetIfNeeded();
  EXPECT_TRUE(Shop().IsSoldOut(1)) << "the same day keeps its counts";
  EXPECT_FALSE(roll->Record().lrPackageDailyPurchases.empty());
  // One day on, the daily list is emptied and free row 1 sells again. Row 3 is seasonal and stays
  // sold out after its five purchases.
  clockSource.SetUnix(clockSource.now.ToUnixTimeSeconds() + DAY);
  Shop().EnsureDailyResetIfNeeded();
  EXPECT_TRUE(roll->Record().lrPackageDailyPurchases.empty());
  EXPECT_TRUE(Shop().ClaimFreePackage(1));
  EXPECT_TRUE(Shop().IsSoldOut(3)) << "season counts stay";
  // With no server clock at all, the device's UTC day clears by the stamp.
  clockSource.hasServerClock = false;
  clockSource.synced = false;
  // An old stamp makes the device's day differ from the stored one. The free claim just above has
  // put an entry back into the daily list, so finding it empty afterwards proves that this reset
  // ran.
  roll->Record().lrPackageLastDailyResetDate = game::DayStamp::Of(test_events::Utc(2020, 1, 1));
  Shop().EnsureDailyResetIfNeeded();
  EXPECT_TRUE(roll->Record().lrPackageDailyPurchases.empty());
  clockSource.hasServerClock = true;
  clockSource.synced = true;

  // The row without limit sells on and on.
  for (int i = 0; i < 4; ++i) EXPECT_TRUE(Shop().CompleteAdPurchase(9));
  EXPECT_FALSE(Shop().IsSoldOut(9));
  // The packages are sorted by id and the ids run from 1 to 9 without a gap, so index 8 is the row
  // with id 9.
  EXPECT_TRUE(Shop().CanPurchase(Shop().GetPackages()[8])) << "id 9";
  EXPECT_FALSE(Shop().CompleteAdPurchase(6)) << "a limit of 0 stays sold out on a new day";
}

// A grant that fails after the price was taken (a wallet listener throws on the tickets) gives
// the price back and counts no purchase.
TEST_F(LuckyServicesTest, APackageWhoseGrantFailsAfterItsPriceGivesThePriceBack) {
  // One package: 10 tickets for 100 gems, five times a season. With 300 gems the price is covered,
  // so the purchase reaches its grant.
  Shop().SetRowsForTests({Package({3, game::EPurchaseType::Purchase, 10, 5, game::EShopCycleType::Seasonal, ECurrencyType::Gem, 100})});
  Fund(ECurrencyType::Gem, 300);
  static int thrower = 0;
  broker.Subscribe<game::CurrencyChangedEventData>(
      &thrower, std::function<void(const game::CurrencyChangedEventData&)>([](const game::CurrencyChangedEventData& m) {
        // Only a gain of tickets throws. The gem changes, both the price and its return, pass this
        // listener unharmed; otherwise the refund itself could fail.
        if (m.CurrencyType == ECurrencyType::LuckyRollCurrency && m.ChangeAmount > 0) throw std::runtime_error("listener failed");
      }));
  EXPECT_FALSE(Run(Shop().PurchasePackageWithCurrencyAsync(3)));
  broker.Unsubscribe<game::CurrencyChangedEventData>(&thrower);
  // 300 - 100 + 100 = 300, and the limit still shows all 5: the failed purchase is neither charged
  // nor counted.
  EXPECT_EQ(Held(ECurrencyType::Gem), 300) << "the price comes back";
  EXPECT_EQ(Shop().GetRemainingPurchaseCount(3), 5);
}

// ---------------------------------------------------------------- pass and quests

// A completed store purchase of the lucky roll's premium pass or of a package its table sells for
// real money reaches the event through the store's grant by product type; the catalogue reads the
// packages from the tables, so it knows them whatever the event's shop holds.
TEST_F(LuckyServicesTest, TheStoreGrantsTheLuckyRollPassAndItsPackagesByProductType) {
  using game::IAPProductType;
  // Only the lucky roll's manager is registered. The lucky minion is left out so that its pass can
  // be known to the catalogue and still fail when it is granted.
  locator.Put<game::LuckyRollManager>(roll.get());
  auto* iap = engine::GameObject::Create("IAPManager")->AddComponent<game::IAPManager>();
  locator.Put<game::IAPManager>(iap);
  iap->BuildProductCatalog();
  const auto& catalogue = iap->productTypeMap();
  // Fatal, because at() in the next lines would throw on a missing key.
  ASSERT_TRUE(catalogue.contains("tq_luckyroll_package_30"));
  EXPECT_EQ(catalogue.at("tq_luckyroll_package_30"), IAPProductType::LuckyRollPackage);
  EXPECT_EQ(catalogue.at("tq_luckyroll2_package_30"), IAPProductType::LuckyRollPackage);
  EXPECT_EQ(catalogue.at("tq_pass_luckyroll_2"), IAPProductType::LuckyRollPass);
  EXPECT_EQ(catalogue.at("tq_pass_luckyroll2_2"), IAPProductType::LuckyRollPass);
  // A fixed id is the store's product also without its manager; the grant then finds no owner.
  ASSERT_TRUE(catalogue.contains("tq_pass_luckyminion_2"));
  EXPECT_EQ(catalogue.at("tq_pass_luckyminion_2"), IAPProductType::LuckyMinionPass);
  // Runs one store grant and returns its answer. The result is read only if the task has finished,
  // so an unfinished grant counts as a failure here instead of reading a result that is not there.
  const auto grant = [iap](const std::string& productId) {
    engine::Task<bool> task = iap->ProcessPurchaseByType(productId, "tx");
    EXPECT_TRUE(task.IsCompleted());
    return task.IsCompleted() && task.GetResult();
  };

  EXPECT_FALSE(grant("tq_pass_luckyminion_2"));
  EXPECT_TRUE(HasLog(engine::LogLevel::Error, "[IAPManager] LuckyMinionManager 없음 - 패스 해금 실패: tq_pass_luckyminion_2"));
  // The failed grant of the minion's pass must not unlock the lucky roll's pass by mistake.
  EXPECT_FALSE(Pass().IsPremiumUnlocked());
  EXPECT_TRUE(grant("tq_pass_luckyroll_2"));
  EXPECT_TRUE(Pass().IsPremiumUnlocked());
  const int32_t tickets = Held(ECurrencyType::LuckyRollCurrency);
  EXPECT_TRUE(grant("tq_luckyroll_package_30"));
  EXPECT_EQ(Held(ECurrencyType::LuckyRollCurrency), tickets + 30);
  // The shop of the running season does not sell the second lucky roll's package.
  EXPECT_FALSE(grant("tq_luckyroll2_package_30"));
  EXPECT_TRUE(HasLog(engine::LogLevel::Error, "[IAPManager] LuckyRoll 패키지 보상 지급 실패: tq_luckyroll2_package_30"));
  // The product granted a moment ago now fails, as the grant looks the manager up at purchase time
  // and does not keep the one from when the catalogue was built.
  locator.Remove<game::LuckyRollManager>();
  EXPECT_FALSE(grant("tq_pass_luckyroll_2"));
  EXPECT_TRUE(HasLog(engine::LogLevel::Error, "[IAPManager] LuckyRollManager 없음 - 패스 해금 실패: tq_pass_luckyroll_2"));
  locator.Remove<game::IAPManager>();
  engine::Object::DestroyImmediate(iap->gameObject());
}

TEST_F(LuckyServicesTest, PassLevelsFromLuckyRollXpWhileTheEventRuns) {
  std::vector<game::EventPass::Row> rows;
  // Level n needs 100 × n XP in total and pays 100 × n gold on the free track and 10 × n gems on
  // the premium track. Levels 5 and 6 each lose one reward: one by its type None despite an amount
  // of 500, the other by an amount of 0.
  for (int32_t level = 1; level <= 10; ++level) {
    game::EventPass::Row row{level, 100 * level, {{ECurrencyType::Gold, 100 * level}, {ECurrencyType::Gem, 10 * level}}};
    if (level == 5) row.tracks[0] = {ECurrencyType::None, 500};  // no reward on the free track
    if (level == 6) row.tracks[1].amount = 0;
    rows.push_back(row);
  }
  Pass().SetRowsForTests(rows);
  std::vector<std::string> seen;
  // Both listeners write to one list, so the test checks the order of the two events as well as
  // their values.
  Pass().OnLevelUp.Add([&](int32_t level) { seen.push_back("level " + std::to_string(level)); });
  Pass().OnXPChanged.Add([&](int32_t xp, int32_t level) { seen.push_back(std::to_string(xp) + "/" + std::to_string(level)); });

  // 350 XP pass the marks of 100, 200 and 300 in one go but not 400. That gives a single level-up
  // event with level 3, not one for each level passed.
  Fund(ECurrencyType::LuckyRollXP, 350);
  EXPECT_EQ(seen, (std::vector<std::string>{"level 3", "350/3"})) << "one level-up with the final level, then the XP";
  // The pass follows gains only. Spending 50 leaves its XP at 350, and so do the 500 gained while
  // the event is stopped; they are not caught up when it starts again.
  ASSERT_TRUE(wallet->ModifyCurrency(ECurrencyType::LuckyRollXP, -50, false, false, "test"));
  roll->SetEventActive(false);
  Fund(ECurrencyType::LuckyRollXP, 500);
  roll->SetEventActive(true);
  EXPECT_EQ(Pass().GetProgress().CurrentXP, 350) << "spends and changes while the event is stopped give nothing";

  game::LuckyPassService::RewardMap rewards;
  EXPECT_FALSE(Pass().CanClaimReward(1, true)) << "premium is locked";
  EXPECT_FALSE(Pass().CanClaimReward(4, false)) << "not reached";
  // Both start as true, so finding them false shows that the call writes its outputs even when it
  // returns false.
  bool freeClaimed = true, premiumClaimed = true;
  EXPECT_FALSE(Pass().TryGetClaimState(1, freeClaimed, premiumClaimed)) << "nothing claimed yet";
  EXPECT_FALSE(freeClaimed || premiumClaimed);
  ASSERT_TRUE(Pass().TryClaimReward(1, false, rewards));
  EXPECT_FALSE(Pass().TryClaimReward(1, false, rewards));
  ASSERT_TRUE(Pass().TryGetClaimState(1, freeClaimed, premiumClaimed));
  EXPECT_TRUE(freeClaimed);
  EXPECT_FALSE(premiumClaimed);
  EXPECT_FALSE(Pass().TryGetClaimState(2, freeClaimed, premiumClaimed));

  // 350 + 250 = 600 XP, exactly the mark of level 6, so a level counts as reached at its mark and
  // not only above it.
  Pass().AddXP(250, false);
  EXPECT_EQ(Pass().GetProgress().CurrentLevel, 6);
  EXPECT_FALSE(Pass().CanClaimReward(5, false)) << "a track without a reward is not claimable";
  ASSERT_TRUE(Pass().UnlockPremium(true));
  ASSERT_TRUE(Pass().TryClaimAllRewards(rewards));
  // Level 1's gold was claimed before and level 5 has none, so the gold is 200 + 300 + 400 + 600 =
  // 1500. Premium was locked until now, so its gems start at level 1: 10 + 20 + 30 + 40 + 50 =
  // 150, with nothing from level 6.
  EXPECT_EQ(rewards, (std::map<ECurrencyType, int32_t>{{ECurrencyType::Gold, 200 + 300 + 400 + 600},
                                                        {ECurrencyType::Gem, 10 + 20 + 30 + 40 + 50}}));
  EXPECT_FALSE(Pass().HasClaimableReward());
  ASSERT_TRUE(Pass().TryGetClaimState(1, freeClaimed, premiumClaimed));
  EXPECT_TRUE(freeClaimed && premiumClaimed);
  EXPECT_EQ(Pass().GetPremiumProductId(), "tq_pass_luckyroll_2");
  EXPECT_TRUE(Pass().IsEventActive());
  roll->SetEventActive(false);
  EXPECT_FALSE(Pass().IsEventActive());
  roll->SetEventActive(true);
}

// The pass table as the server sends it: two reached levels of 2147483647 and 1 gold. Both are
// paid (the wallet holds at its cap) and the claim-all tally holds at the int32 end instead of
// overflowing.
TEST_F(LuckyServicesTest, ClaimAllOfTwoLevelsPastTheIntRangeTalliesSaturated) {
  tableStore->tables["LuckyRollPassData"] =
      R"({"datas":[{"level":1,"firstRewardType":0,"firstRewardValue":2147483647,"battlePassLevelXP":0},)"
      R"({"level":2,"firstRewardType":0,"firstRewardValue":1,"battlePassLevelXP":10}]})";
  // The service is initialised a second time so that it reads the table just replaced; SetUp's
  // preparation had already loaded the earlier one.
  Pass().Initialize(roll.get(), wallet.get());
  Pass().AddXP(10, false);
  ASSERT_EQ(Pass().GetProgress().CurrentLevel, 2);
  game::LuckyPassService::RewardMap rewards;
  ASSERT_TRUE(Pass().TryClaimAllRewards(rewards));
  // 2147483647 + 1 does not fit an int32, so the tally has to stop at INT32_MAX. A wrapped sum
  // would come out negative.
  EXPECT_EQ(rewards, (game::LuckyPassService::RewardMap{{ECurrencyType::Gold, INT32_MAX}}));
  EXPECT_FALSE(Pass().HasClaimableReward());
}

TEST_F(LuckyServicesTest, QuestLaddersCountTicketSpendsOfBothLuckyRollsAndPayTicketsAndPassXp) {
  // Quests 2 and 3 share one condition and form a ladder with the steps 10 and 50, as do quests 4
  // and 5 with 5 and 1. Quest 1 also pays 10 pass XP and quest 4 pays 20, through the second list.
  Quests().SetQuestsForTests({{1, "login", QC::LoginDaily, 1, 2},
                              {2, "kills 10", QC::KillEnemies, 10, 3},
                              {3, "kills 50", QC::KillEnemies, 50, 5},
                              {4, "spins 5", QC::LuckyRollEventCount, 5, 1},
                              {5, "spin once", QC::LuckyRollEventCount, 1, 0}},
                             {{1, 10}, {4, 20}});
  Pass().SetRowsForTests({{1, 25, {{ECurrencyType::Gold, 1}}}});
  // Drops whatever was counted before this point, so each condition starts from nothing and the
  // login quest cannot be claimable already.
  roll->Record().lrConditionProgressList.clear();
  EXPECT_FALSE(Quests().CanClaimQuest(1));
  clockSource.SetUnix(clockSource.now.ToUnixTimeSeconds() + DAY);
  // The first call sees the new day and counts its login. The second, on the same day, has to
  // leave that login in place and not reset it again.
  Quests().PerformDailyResetIfNeeded();
  Quests().PerformDailyResetIfNeeded();
  EXPECT_TRUE(Quests().CanClaimQuest(1)) << "a new day's login";

  Fund(ECurrencyType::LuckyRollCurrency, 10);
  Fund(ECurrencyType::LuckyRoll2Currency, 10);
  ASSERT_TRUE(wallet->ModifyCurrency(ECurrencyType::LuckyRollCurrency, -3, false, false, "test"));
  ASSERT_TRUE(wallet->ModifyCurrency(ECurrencyType::LuckyRoll2Currency, -2, false, false, "test"));
  // 3 spent of one ticket and 2 of the other make 5; the two gains of 10 are not counted. This is
  // exactly what quest 4 needs.
  EXPECT_EQ(Quests().GetConditionProgress(QC::LuckyRollEventCount), 5) << "spends of either ticket; gains not";

  // A kill counts only for an enemy that carries its enemy data.
  engine::GameObject* enemyObject = engine::GameObject::Create("Enemy");
  auto* enemy = enemyObject->AddComponent<game::BaseEnemyController>();
  game::EnemyDiedMessage died;
  died.EnemyController = engine::Ref<game::BaseEnemyController>(enemy);
  // The same message is published twice, before and after the enemy gets its data. The change from
  // 0 to 1 therefore depends on the enemy's data alone.
  broker.PublishSafe(died);
  EXPECT_EQ(Quests().GetConditionProgress(QC::KillEnemies), 0) << "no enemy data, no kill";
  Run(enemy->InitializeAsync(1, std::make_shared<game::EnemyDataSO>()));
  broker.PublishSafe(died);
  EXPECT_EQ(Quests().GetConditionProgress(QC::KillEnemies), 1);
  engine::Object::DestroyImmediate(enemyObject);

  // 1 kill plus 11 makes 12: enough for the step of 10, too few for 50.
  Quests().IncrementQuestProgressCapped(QC::KillEnemies, 11);
  EXPECT_TRUE(Quests().CanClaimQuest(2));
  EXPECT_FALSE(Quests().CanClaimQuest(3));
  Quests().IncrementQuestProgressCapped(QC::KillEnemies, 500);
  // 12 + 500 is held at 50, the highest step that uses this condition.
  EXPECT_EQ(Quests().GetConditionProgress(QC::KillEnemies), 50) << "capped at the ladder's top";

  // Its count of 5 is well past the 1 it needs, but it pays 0 tickets and has no pass XP entry, so
  // it stays unclaimable and its claimed flag stays clear.
  EXPECT_FALSE(Quests().CanClaimQuest(5)) << "a quest that pays nothing";
  EXPECT_FALSE(Quests().ClaimQuest(5));
  EXPECT_FALSE(Quests().GetQuestProgressById(5)->claimed);

  // The tickets are paid before the pass XP: a claim that fails on its tickets (a wallet listener
  // throws) has paid no XP and stays claimable, so the XP is paid once.
  static int thrower = 0;
  broker.Subscribe<game::CurrencyChangedEventData>(
      &thrower, std::function<void(const game::CurrencyChangedEventData&)>([](const game::CurrencyChangedEventData& m) {
        if (m.CurrencyType == ECurrencyType::LuckyRollCurrency && m.ChangeAmount > 0) throw std::runtime_error("listener failed");
      }));
  // Unlike a spin, a quest claim lets the listener's exception out to the caller.
  EXPECT_ANY_THROW(Quests().ClaimQuest(1));
  broker.Unsubscribe<game::CurrencyChangedEventData>(&thrower);
  EXPECT_EQ(Pass().GetProgress().CurrentXP, 0);
  EXPECT_TRUE(Quests().CanClaimQuest(1));

  // Read after the failed claim, so whatever that attempt did to the balance stays out of the sum
  // below.
  const int32_t tickets = Held(ECurrencyType::LuckyRollCurrency);
  ASSERT_TRUE(Quests().ClaimQuest(1));
  EXPECT_FALSE(Quests().ClaimQuest(1));
  ASSERT_TRUE(Quests().ClaimQuest(4));
  EXPECT_EQ(Held(ECurrencyType::LuckyRollCurrency), tickets + 2 + 1);
  // 10 from quest 1 and 20 from quest 4. The failed attempt added none, or this would be 40. The
  // total also passes the single level's mark of 25.
  EXPECT_EQ(Pass().GetProgress().CurrentXP, 30) << "the quests' pass XP reaches the pass";
  EXPECT_EQ(Pass().GetProgress().CurrentLevel, 1);

  roll->SetEventActive(false);
  ASSERT_TRUE(wallet->ModifyCurrency(ECurrencyType::LuckyRollCurrency, -1, false, false, "test"));
  EXPECT_EQ(Quests().GetConditionProgress(QC::LuckyRollEventCount), 5) << "nothing counts while stopped";
}

TEST_F(LuckyServicesTest, AnyChangeOfTheEventsTicketsRefreshesTheRedDotsWhileTheEventRuns) {
  Quests().SetQuestsForTests({{1, "spins 5", QC::LuckyRollEventCount, 5, 1}}, {});
  struct Case {
    const char* name;
    ECurrencyType type;
    int32_t change;
    bool active;
    int32_t refreshes;
  };
  // A gain refreshes once, through the manager. A spend refreshes twice because the quest count
  // moves as well. Other currencies, or any change while the event is stopped, refresh nothing.
  const Case cases[] = {
      {"a lucky-roll ticket gained", ECurrencyType::LuckyRollCurrency, 4, true, 1},
      {"a second lucky-roll ticket gained", ECurrencyType::LuckyRoll2Currency, 4, true, 1},
      {"tickets spent: the count refreshes too", ECurrencyType::LuckyRollCurrency, -2, true, 2},
      {"another event's ticket", ECurrencyType::LuckyMinionCurrency, 4, true, 0},
      {"gold", ECurrencyType::Gold, 4, true, 0},
      {"the event stopped", ECurrencyType::LuckyRollCurrency, 4, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    roll->SetEventActive(c.active);
    // Taken after SetEventActive, so a refresh caused by switching the event is not counted for
    // the currency change.
    const int32_t dots = roll->redDots;
    ASSERT_TRUE(wallet->ModifyCurrency(c.type, c.change, false, false, "test"));
    EXPECT_EQ(roll->redDots, dots + c.refreshes);
  }
  roll->SetEventActive(true);
  EXPECT_EQ(Quests().GetConditionProgress(QC::LuckyRollEventCount), 2) << "gains count nothing";

  RunFor(0.5f);  // the counts' own saves are written
  const int32_t writes = roll->writes;
  // Two requests in a row share one delay, as the manager's own RequestSave calls do, and end in a
  // single write.
  Quests().ScheduleSave();
  Quests().ScheduleSave();
  RunFor(0.5f);
  EXPECT_EQ(roll->writes, writes + 1) << "one debounced write";

  // The lucky minion follows its own ticket only.
  tableStore->tables["LuckyMinionPassData"] = R"({"datas":[]})";
  auto minion = std::make_shared<CountingMinion>();
  Run(minion->InitializeAsync());
  Run(minion->PrepareForSeasonAsync(SEASON));
  // A pass table without rows does not keep the event from starting: the season is active and the
  // quest service exists, with only an error in the log.
  ASSERT_TRUE(minion->IsEventActiveInternal());
  ASSERT_NE(minion->QuestService(), nullptr);
  EXPECT_TRUE(HasLog(engine::LogLevel::Error, "[LuckyMinionPassService] LuckyMinionPassData JSON 파싱 실패 또는 데이터가 비어있습니다."))
      << "a pass table without rows is logged";
  int32_t dots = minion->redDots;
  ASSERT_TRUE(wallet->ModifyCurrency(ECurrencyType::LuckyRollCurrency, 4, false, false, "test"));
  // Before this point the minion's count could include its own preparation, hence the snapshot;
  // the lucky roll's ticket must not move it, and its own ticket moves it by one.
  EXPECT_EQ(minion->redDots, dots);
  ASSERT_TRUE(wallet->ModifyCurrency(ECurrencyType::LuckyMinionCurrency, 4, false, false, "test"));
  EXPECT_EQ(minion->redDots, dots + 1);
  minion->Cleanup();
  RunFrames(2);
}

TEST_F(LuckyServicesTest, LuckyTextTablesThatAreNoJsonAreFailedLoadsNotEmptyTables) {
  // Each text yields no rows, for one of two reasons, told apart by failedLoad: the text cannot be
  // read as a table, or it can but holds no rows. Each service must log exactly the message that
  // fits, which is why every check comes as a pair of opposites.
  for (const test_events::TableTextCase& c : test_events::TABLE_TEXTS_WITHOUT_ROWS) {
    SCOPED_TRACE(c.name);
    ClearLogs();
    tableStore->tables["LuckyRollQuestData"] = c.text;
    tableStore->tables["LuckyMinionQuestData"] = c.text;
    tableStore->tables["LuckyMinionTableData"] = c.text;
    tableStore->tables["LuckyMinionPassData"] = c.text;
    // The two names bind to the members of FreshEvents in order: second is its lucky roll, next to
    // the fixture's own roll, which keeps running.
    auto [second, minion] = StartFreshEvents();
    ASSERT_NE(second->QuestService(), nullptr);
    ASSERT_NE(minion->QuestService(), nullptr);
    EXPECT_TRUE(second->QuestService()->GetAllQuests().empty());
    EXPECT_EQ(HasLog(engine::LogLevel::Error, "[LuckyRollQuestService] 퀘스트 데이터 로드 실패: "), c.failedLoad);
    EXPECT_EQ(HasLog(engine::LogLevel::Error, "[LuckyMinionQuestService] 퀘스트 데이터 로드 실패: "), c.failedLoad);
    EXPECT_EQ(HasLog(engine::LogLevel::Error, "[LuckyRollQuestService] LuckyRollQuestData JSON 파싱 실패 또는 데이터가 비어있습니다."),
              !c.failedLoad);
    EXPECT_EQ(HasLog(engine::LogLevel::Error,
                     "[LuckyMinionQuestService] LuckyMinionQuestData JSON 파싱 실패 또는 데이터가 비어있습니다."),
              !c.failedLoad);
    EXPECT_EQ(HasLog(engine::LogLevel::Error, "[LuckyMinionRouletteService] 룰렛 데이터 로드 실패: "), c.failedLoad);
    EXPECT_EQ(HasLog(engine::LogLevel::Error,
                     "[LuckyMinionRouletteService] LuckyMinionTableData JSON 파싱 실패 또는 데이터가 비어있습니다."),
              !c.failedLoad);
    EXPECT_EQ(HasLog(engine::LogLevel::Error, "[LuckyMinionPassService] LuckyMinionPassData 로드 중 오류: "), c.failedLoad);
    EXPECT_EQ(HasLog(engine::LogLevel::Error,
                     "[LuckyMinionPassService] LuckyMinionPassData JSON 파싱 실패 또는 데이터가 비어있습니다."),
              !c.failedLoad);
    // The failed board must not pass for a loaded one; an empty list of slots alone would not tell
    // the two apart.
    EXPECT_FALSE(minion->RouletteService()->IsDataLoaded());
    EXPECT_TRUE(minion->PassService()->GetPassData().empty());
    second->Cleanup();
    minion->Cleanup();
    RunFrames(2);
  }
}

TEST_F(LuckyServicesTest, AShippedTableFileWithoutTextIsReportedAsMissing) {
  // No synced copy, and the shipped files exist but hold nothing (an empty or a bare BOM text).
  engine::AssetDatabase& shipped = engine::AssetDatabase::Default();
  for (const char* text : {"", "\xEF\xBB\xBF"}) {
    SCOPED_TRACE(testing::PrintToString(text));
    ClearLogs();
    // Removing the synced copy makes each loader fall back to the shipped file, and the file added
    // here holds no text. The empty text and the bare byte order mark must lead to the same
    // result.
    for (const char* table : {"LuckyRollQuestData", "LuckyMinionQuestData", "LuckyMinionPassData"}) {
      tableStore->tables.erase(table);
      shipped.Add(std::string("JsonFiles/") + table, std::make_shared<engine::TextAsset>(text));
    }
    auto [second, minion] = StartFreshEvents();
    EXPECT_TRUE(HasLog(engine::LogLevel::Error, "[LuckyRollQuestService] LuckyRollQuestData JSON을 찾을 수 없습니다."));
    EXPECT_TRUE(
        HasLog(engine::LogLevel::Error, "[LuckyMinionQuestService] Resources에서도 LuckyMinionQuestData JSON을 찾을 수 없습니다."));
    EXPECT_TRUE(HasLog(engine::LogLevel::Error, "[MinionManager] Resources에서도 LuckyMinionPassData JSON을 찾을 수 없습니다."));
    // An empty file has to be reported as not found. These two checks rule out that the loader
    // went on to parse the text and complained about its content instead.
    EXPECT_FALSE(HasLog(engine::LogLevel::Error, "JSON 파싱 실패 또는 데이터가 비어있습니다."));
    EXPECT_FALSE(HasLog(engine::LogLevel::Error, "로드 중 오류"));
    EXPECT_TRUE(second->QuestService()->GetAllQuests().empty());
    EXPECT_TRUE(minion->PassService()->GetPassData().empty());
    second->Cleanup();
    minion->Cleanup();
    RunFrames(2);
  }
  // The asset database is shared by the whole process, so the blank tables added above must not
  // stay in it for later tests.
  shipped.ClearCache();
}

TEST_F(LuckyServicesTest, EachPassSellsItsOwnPremiumProductEvenAfterItsManagerLetGo) {
  auto [second, minion] = StartFreshEvents();
  ASSERT_NE(minion->PassService(), nullptr);
  ASSERT_NE(roll->PassService(), nullptr);
  // Plain pointers to services that the managers own, so both managers have to outlive the loop;
  // the minion is cleaned up only after it.
  const struct {
    game::LuckyPassService* pass;
    const char* product;
  } passes[] = {{minion->PassService(), "tq_pass_luckyminion_2"}, {roll->PassService(), "tq_pass_luckyroll_2"}};
  for (const auto& p : passes) {
    EXPECT_EQ(p.pass->GetPremiumProductId(), p.product);
    // The fixture's roll is cleaned up again in TearDown, so disposing a pass service twice has to
    // be harmless. The product id is still the same afterwards, so it does not depend on the
    // manager that was let go.
    p.pass->Dispose();  // as the manager's clean-up does, before it lets the service go
    EXPECT_EQ(p.pass->GetPremiumProductId(), p.product) << "without its manager";
  }
  second->Cleanup();
  minion->Cleanup();
  RunFrames(2);
}

TEST_F(LuckyServicesTest, EachLuckyQuestTableIsConvertedByItsOwnParser) {
  // One row with an unknown condition goes into both tables. Each parser reports it under its own
  // tag, and the row is still kept, as the size of 1 below shows.
  const std::string row = R"({"datas":[{"eventquestID":7,"questName":"q","condition":9999,"requiredValue":1,"rewardAmount":1,"passExp":5}]})";
  tableStore->tables["LuckyRollQuestData"] = row;
  tableStore->tables["LuckyMinionQuestData"] = row;
  ClearLogs();
  auto [second, minion] = StartFreshEvents();
  EXPECT_TRUE(HasLog(engine::LogLevel::Error, "[LuckyRollQuestDataSOParser] 유효하지 않은 condition: 9999 (eventquestID=7)"));
  EXPECT_TRUE(HasLog(engine::LogLevel::Error, "[LuckyMinionQuestDataSOParser] 유효하지 않은 condition: 9999 (eventquestID=7)"));
  ASSERT_NE(minion->QuestService(), nullptr);
  EXPECT_EQ(minion->QuestService()->GetAllQuests().size(), 1u);
  second->Cleanup();
  minion->Cleanup();
  RunFrames(2);
}

// ---------------------------------------------------------------- the lobby's showcase

TEST_F(LuckyServicesTest, ANewSeasonZeroesTheTicketsItsEventOwns) {
  // The lucky roll zeroes both lucky rolls' tickets, the lucky minion only its own.
  Fund(ECurrencyType::LuckyRollCurrency, 5);
  Fund(ECurrencyType::LuckyRoll2Currency, 6);
  Fund(ECurrencyType::LuckyMinionCurrency, 7);
  // Gives both counters something to lose: after the season change the season total is 0 again,
  // while the lifetime count keeps these 3.
  roll->AddTicketUsage(3);
  Run(roll->PrepareForSeasonAsync(SEASON + 1, EEventType::LuckyRoll));
  EXPECT_EQ(Held(ECurrencyType::LuckyRollCurrency), 0);
  EXPECT_EQ(Held(ECurrencyType::LuckyRoll2Currency), 0);
  EXPECT_EQ(Held(ECurrencyType::LuckyMinionCurrency), 7);
  EXPECT_EQ(roll->GetSeasonTotalSpins(), 0);
  EXPECT_EQ(roll->GetLifetimeTotalPulls(), 3) << "the lifetime count survives the season";

  auto minion = std::make_shared<CountingMinion>();
  Run(minion->InitializeAsync());
  // The task is started and not waited for. No frame runs before the checks below, so the reset of
  // the tickets has to happen within the call itself. The first call gives the record its season,
  // which makes the second one a real change of season.
  minion->PrepareForSeasonAsync(SEASON).Forget();
  Fund(ECurrencyType::LuckyRollCurrency, 4);
  minion->PrepareForSeasonAsync(SEASON + 1).Forget();
  EXPECT_EQ(Held(ECurrencyType::LuckyMinionCurrency), 0);
  EXPECT_EQ(Held(ECurrencyType::LuckyRollCurrency), 4);
  minion->Cleanup();
}

// The lucky minion's guaranteed reward is the lowest-weight row's pieces, and its target the
// minion that ranks up with them; what cannot be told falls back to minion 2503 and 20 pieces.
TEST_F(LuckyServicesTest, TheLuckyMinionsGuaranteedPiecesAndTheirMinion) {
  const ECurrencyType pieces = ECurrencyType::MinionPiece_2401;
  auto blind = std::make_shared<CountingMinion>();  // initialised before any minion manager exists
  Run(blind->InitializeAsync());
  Run(blind->PrepareForSeasonAsync(SEASON));
  // The weights are 50 and 2, so the pieces' row is the rare one and names the reward. The minion
  // still cannot be told, because this manager found no minion manager when it initialised.
  blind->RouletteService()->SetSlotsForTests({Slot(0, ECurrencyType::Gold, 100, 50), Slot(1, pieces, 25, 2)});
  EXPECT_EQ(blind->GetTargetMinionId(), 2503);
  EXPECT_TRUE(HasLog(engine::LogLevel::Error, "GetTargetMinionId 폴백 사용 - rouletteService=True, minionManager=False"));
  blind->Cleanup();

  auto& minions = Give<game::MinionManager>();
  game::MinionData other, target;
  other.id = 2101;
  other.rankupCurrencyType = ECurrencyType::MinionPiece_2101;
  target.id = 2401;
  target.rankupCurrencyType = pieces;
  // The matching minion is placed second, so taking the first entry instead of comparing the
  // rank-up currency would give 2101 and fail.
  minions.SetMinionData({other, target});
  auto minion = std::make_shared<CountingMinion>();
  Run(minion->InitializeAsync());
  Run(minion->PrepareForSeasonAsync(SEASON));
  game::LuckyRouletteService& board = *minion->RouletteService();
  board.SetSlotsForTests({Slot(0, ECurrencyType::Gold, 100, 50), Slot(1, pieces, 25, 2)});
  EXPECT_EQ(minion->GetTargetMinionId(), 2401);
  EXPECT_EQ(minion->GetGuaranteedMinionPieceType(), pieces);
  EXPECT_EQ(minion->GetGuaranteedRewardAmount(), 25);

  // A claim at progress 230 pays the row's pieces and keeps the 30 spins beyond the threshold.
  minion->AddTicketUsage(230);
  // Set by hand so that the claim has a value to clear; it is expected to be -1 again afterwards.
  minion->GetSaveData()->lmGuaranteedMinionPieceType = static_cast<int32_t>(pieces);
  ASSERT_TRUE(minion->ClaimGuaranteedReward());
  EXPECT_EQ(Held(pieces), 25);
  // 230 - 200 = 30: the claim takes one threshold off the progress and does not set it to 0.
  EXPECT_EQ(minion->GetGuaranteedProgress(), 30);
  EXPECT_EQ(minion->GetSaveData()->lmGuaranteedMinionPieceType, -1);

  // Pieces no minion ranks up with: the fallback, with the reward type named.
  board.SetSlotsForTests({Slot(0, ECurrencyType::Gem, 5, 1)});
  // The board now names gems as the reward, a currency neither minion ranks up with, so the fixed
  // minion is returned and the log names the reward type.
  EXPECT_EQ(minion->GetTargetMinionId(), 2503);
  EXPECT_TRUE(HasLog(engine::LogLevel::Error, "GetTargetMinionId 폴백 사용 - rewardType=Gem에 해당하는 미니언 없음"));

  // No row at all: no piece type and 20 pieces, and a due reward stays due.
  board.SetSlotsForTests({});
  minion->AddTicketUsage(200);
  // The 30 left over plus 200 make 230, so the reward is due. With an empty board there is no
  // piece type to pay, so the claim is refused and stays open, even though an amount of 20 is
  // still reported.
  ASSERT_TRUE(minion->CanClaimGuaranteedReward());
  EXPECT_EQ(minion->GetGuaranteedMinionPieceType(), ECurrencyType::None);
  EXPECT_EQ(minion->GetGuaranteedRewardAmount(), 20);
  EXPECT_FALSE(minion->ClaimGuaranteedReward());
  EXPECT_TRUE(minion->CanClaimGuaranteedReward());
  EXPECT_EQ(minion->GetTargetMinionId(), 2503);
  EXPECT_TRUE(HasLog(engine::LogLevel::Error, "rouletteService=True, minionManager=True"));
  minion->Cleanup();
}

// The lucky capsule keeps no pending flag (claimable from 200 on, nothing wraps), keeps its chosen
// skin in the local store through claims, jackpots and seasons, and does not save on pause.
TEST_F(LuckyServicesTest, TheLuckyCapsulesSeasonsClaimsAndJackpots) {
  auto capsule = std::make_shared<CountingCapsule>();
  Run(capsule->InitializeAsync());
  const int32_t skin = static_cast<int32_t>(SKIN_A);
  capsule->SetGuaranteedSkinSelection(skin);
  Fund(ECurrencyType::LuckyCapsuleCurrency, 4);
  Run(capsule->PrepareForSeasonAsync(SEASON));
  // The first preparation gives a fresh record its season number. That is not a change of season,
  // so the 4 tickets funded before it survive.
  EXPECT_EQ(capsule->Record().seasonNumber, SEASON) << "a new record takes the season";
  EXPECT_EQ(Held(ECurrencyType::LuckyCapsuleCurrency), 4) << "without a reset";

  capsule->AddTicketUsage(250);
  // 250 is past the threshold of 200, and the remaining count stops at 0 and does not go to -50.
  EXPECT_EQ(capsule->GetRemainingSpinsForGuaranteed(), 0);
  ASSERT_TRUE(capsule->ClaimGuaranteedReward());
  EXPECT_EQ(Held(SKIN_A), 1);
  // 250 - 200 = 50 is kept, which leaves 200 - 50 = 150 spins to the next reward, and a second
  // claim straight away is refused.
  EXPECT_EQ(capsule->GetGuaranteedProgress(), 50);
  EXPECT_EQ(capsule->GetRemainingSpinsForGuaranteed(), 150);
  EXPECT_FALSE(capsule->ClaimGuaranteedReward()) << "below 200 again";
  // A jackpot drops the progress altogether, from 50 to 0, where a claim only takes off one
  // threshold.
  capsule->ResetGuaranteedProgressOnJackpot(false);
  EXPECT_EQ(capsule->GetGuaranteedProgress(), 0);
  EXPECT_EQ(capsule->GetGuaranteedSkinSelection(), skin) << "claims and jackpots keep the choice";

  capsule->AddTicketUsage(200);
  capsule->SetGuaranteedSkinSelection(-1);
  // The progress is exactly 200, so the reward is due and only the missing choice blocks it; the
  // progress has to survive the refusal.
  EXPECT_FALSE(capsule->ClaimGuaranteedReward()) << "no skin chosen";
  EXPECT_EQ(capsule->GetGuaranteedProgress(), 200);

  // Lets the saves requested so far be written, so the count below belongs to the next request
  // alone.
  RunFor(0.5f);
  const int32_t writes = capsule->writes;
  capsule->RequestSave();
  game::ApplicationPauseChangedMessage paused;
  paused.IsPaused = true;
  broker.PublishSafe(paused);
  RunFrames(1);
  // Where the lucky roll writes at once on a pause, the capsule leaves its request to the normal
  // delay, and exactly one write follows within the next 0.5 s.
  EXPECT_EQ(capsule->writes, writes) << "a pause writes nothing";
  RunFor(0.5f);
  EXPECT_EQ(capsule->writes, writes + 1);

  capsule->SetGuaranteedSkinSelection(skin);
  Fund(ECurrencyType::LuckyCapsuleCurrency, 3);
  Run(capsule->PrepareForSeasonAsync(SEASON + 1));
  EXPECT_EQ(capsule->Record().seasonNumber, SEASON + 1);
  EXPECT_EQ(capsule->GetGuaranteedProgress(), 0);
  EXPECT_EQ(capsule->GetSeasonTotalSpins(), 0);
  // 250 + 200 = 450: claims, the jackpot and the new season all leave the lifetime count alone.
  EXPECT_EQ(capsule->Record().lcLifetimeTotalPulls, 450);
  EXPECT_EQ(Held(ECurrencyType::LuckyCapsuleCurrency), 0);
  EXPECT_EQ(capsule->GetGuaranteedSkinSelection(), skin) << "a new season keeps the choice";
  // The choice lives in the local store and not in the record, so it would outlast this capsule
  // and reach later tests unless it is reset.
  capsule->SetGuaranteedSkinSelection(-1);
  capsule->Cleanup();
}

TEST_F(LuckyServicesTest, TheLuckyRollAndTheLuckyMinionTakePartInTheShowcase) {
  // Neither of these two managers is initialised, so they hold no record. The registry needs only
  // the objects, and the minion without a record is itself one of the cases checked.
  auto minion = std::make_shared<game::LuckyMinionManager>();
  auto capsule = std::make_shared<game::LuckyCapsuleManager>();
  game::ManagerRegistry registry;
  registry.Register(roll.get());
  registry.Register(minion.get());
  registry.Register(capsule.get());
  // The capsule is registered like the others but is not returned, since it does not provide the
  // showcase. The result follows the order of registration, which the two index checks rely on.
  const std::vector<game::IEventShowcaseProvider*> providers = registry.GetAll<game::IEventShowcaseProvider>();
  ASSERT_EQ(providers.size(), 2u) << "the capsule has no showcase";
  EXPECT_EQ(providers[0]->ShowcaseRouteType(), game::EAcquisitionRouteType::LuckyRoll);
  EXPECT_EQ(providers[1]->ShowcaseRouteType(), game::EAcquisitionRouteType::LuckyMinion);
  // Without a record the answer is "seen", so the lobby does not present a showcase whose state is
  // not known yet.
  EXPECT_TRUE(providers[1]->HasSeenShowcaseForCurrentSeason()) << "no record yet";

  game::IEventShowcaseProvider& provider = *providers[0];
  EXPECT_TRUE(provider.IsEventActive());
  EXPECT_FALSE(provider.HasSeenShowcaseForCurrentSeason());
  provider.MarkShowcaseSeen();
  EXPECT_TRUE(provider.HasSeenShowcaseForCurrentSeason());
  EXPECT_EQ(roll->Record().lrShowcaseSeenSeason, SEASON);

  roll->SetEventActive(false);
  EXPECT_FALSE(provider.IsEventActive());
  Run(roll->PrepareForSeasonAsync(SEASON, EEventType::LuckyRoll2));
  EXPECT_EQ(provider.ShowcaseRouteType(), game::EAcquisitionRouteType::LuckyRoll2);
  // The season number is the same as the one just marked as seen, so only a separate record for
  // each of the two lucky rolls can give false here.
  EXPECT_FALSE(provider.HasSeenShowcaseForCurrentSeason()) << "the second lucky roll keeps its own record";
}

// A rewarded-ad service that keeps the ad's answer until the test gives it.
using test_events::HeldAds;

// A package ad that completes after its shop was destroyed: the lucky minion still grants the
// package through the shop service of the minion the shop was created with; the lucky roll and the
// lucky capsule grant nothing (the package stays unbought).
TEST_F(LuckyServicesTest, AnAdThatCompletesAfterItsShopIsGoneGrantsForTheMinionButNotForTheRollOrTheCapsule) {
  // The popups below are instantiated by path, so their templates have to be registered first.
  game::WidgetTemplates::RegisterAll();
  game::LuckyTemplates::RegisterAll();
  const int64_t now = clockSource.now.ToUnixTimeSeconds();
  // Replaces the fixture's schedule, which has no row for the lucky capsule; all three events have
  // to be running for their shops to sell.
  StartSchedule({{1, K(EEventType::LuckyMinion), SEASON, now - 5 * DAY, now + 5 * DAY},
                 {2, K(EEventType::LuckyCapsule), SEASON, now - 5 * DAY, now + 5 * DAY},
                 {3, K(EEventType::LuckyRoll), SEASON, now - 5 * DAY, now + 5 * DAY}});
  RunFrames(2);
  HeldAds ads;
  // The binding keeps a pointer to an object on this test's stack, so it is removed again at the
  // end, before ads goes out of scope.
  pellum::MainInstaller::Bind<game::IRewardedAdManager>(&ads);
  auto minion = std::make_shared<game::LuckyMinionManager>();
  auto capsule = std::make_shared<game::LuckyCapsuleManager>();
  locator.Put<game::LuckyMinionManager>(minion.get());
  locator.Put<game::LuckyCapsuleManager>(capsule.get());
  locator.Put<game::LuckyRollManager>(roll.get());
  Run(minion->InitializeAsync());
  Run(capsule->InitializeAsync());
  // One row for each event: gained is the change of tickets after the late ad, and remaining is
  // what is left of the package's limit of 2. The minion gains 5 and has 2 - 1 = 1 left; the other
  // two gain 0 and keep 2.
  const struct {
    game::LuckyEventManager* manager;
    std::function<engine::Task<>()> prepare;
    std::string screen;
    ECurrencyType ticket;
    int32_t gained;
    int32_t remaining;
  } kinds[] = {
      {minion.get(), [&minion] { return minion->PrepareForSeasonAsync(SEASON); },
       game::UITemplates::ScreenPath<game::LuckyMinionPackagePopup>(), ECurrencyType::LuckyMinionCurrency, 5, 1},
      {capsule.get(), [&capsule] { return capsule->PrepareForSeasonAsync(SEASON); },
       game::UITemplates::ScreenPath<game::LuckyCapsulePackagePopup>(), ECurrencyType::LuckyCapsuleCurrency, 0, 2},
      {roll.get(), [this] { return roll->PrepareForSeasonAsync(SEASON, EEventType::LuckyRoll); },
       game::UITemplates::ScreenPath<game::LuckyRollPackagePopup>(), ECurrencyType::LuckyRollCurrency, 0, 2},
  };
  for (const auto& kind : kinds) {
    Run(kind.prepare());
    ASSERT_TRUE(kind.manager->IsEventActiveInternal()) << kind.screen;
    const int32_t before = Held(kind.ticket);
    // Set after the preparation and before the popup builds its slots, so that FindSlot(7) finds
    // this row and not one of the shipped ones.
    kind.manager->ShopService()->SetRowsForTests({Package({7, game::EPurchaseType::Ad, 5, 2})});
    engine::GameObject* go = engine::Object::Instantiate(kind.screen);
    ASSERT_NE(go, nullptr) << kind.screen;
    auto* shop = go->GetComponent<game::LuckyPackagePopup>();
    ASSERT_NE(shop, nullptr) << kind.screen;
    shop->BuildSlots();
    game::LuckyPackageSlot* slot = shop->FindSlot(7);
    ASSERT_TRUE(slot != nullptr && slot->_adButton) << kind.screen;
    // Cleared for each event, so that the check after the click cannot pass on the callback left
    // over from the previous one.
    ads.complete = nullptr;
    slot->_adButton->onClick.Invoke();
    ASSERT_TRUE(ads.complete) << kind.screen;
    // The order is the point of the test: the popup is destroyed between the request for the ad
    // and its completion, so the callback runs without the screen that started it.
    engine::Object::DestroyImmediate(go);
    ads.complete();
    // The grant may go on after the callback returns, so two frames pass before the balance is
    // read.
    RunFrames(2);
    EXPECT_EQ(Held(kind.ticket) - before, kind.gained) << kind.screen;
    EXPECT_EQ(kind.manager->ShopService()->GetRemainingPurchaseCount(7), kind.remaining) << kind.screen;
  }

  // The ad service and the managers are unregistered before the clean-up and before their owners
  // go out of scope, so nothing can look up an object that is about to vanish. The fixture's roll
  // is cleaned up by TearDown.
  pellum::MainInstaller::Clean<game::IRewardedAdManager>();
  locator.Remove<game::LuckyMinionManager>();
  locator.Remove<game::LuckyCapsuleManager>();
  locator.Remove<game::LuckyRollManager>();
  minion->Cleanup();
  capsule->Cleanup();
  RunFrames(2);
}

}  // namespace lucky_services_test
