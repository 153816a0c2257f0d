// The start-up evaluation over the real managers and the shipped content: a new account's wallet
// given the gold of the first hero rank, the supply bundle a new player has due at once, the
// daily login quest completed, the Ark closed and no guild. The hero upgrade opens at player
// level 2; the account here has its saved contents of that level (the hero-upgrade screen).

#include <gtest/gtest.h>

#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/util/DateTime.h"
#include "game/meta/stamina/StaminaManager.h"
#include "game/meta/upgrades/HeroUpgradeManager.h"
#include "game/modes/ark/ArkManager.h"
#include "game/progress/quests/DailyQuestManager.h"
#include "game/social/guild/core/GuildManager.h"
#include "game/ui/reddot/RedDotRuleNames.h"
#include "game/ui/reddot/RedDotRulesFixture.h"

namespace {

using game::ECurrencyType;
using game::EContentType;

// The real rules, with the calls the start-up evaluation makes itself written down (the rules
// they run in turn are not).
class CountingRedDotManager final : public game::RedDotManager {
 public:
  std::vector<std::string> outerCalls;

#define COUNTED_RED_DOT_RULE(name)            \
  void name() override {                      \
    Counted counted(*this, #name);            \
    RedDotManager::name();                    \
  }
  COUNTED_RED_DOT_RULE(CheckHasAnyBattlePassRewards)
  COUNTED_RED_DOT_RULE(CheckDailyQuestRewardAvailability)
  COUNTED_RED_DOT_RULE(CheckGuideQuestCompletion)
  COUNTED_RED_DOT_RULE(CheckContentsContinueRewardAvailability)
  COUNTED_RED_DOT_RULE(CheckHeroUpgradeAvailability)
  COUNTED_RED_DOT_RULE(CheckUnitUpgradeAvailability)
  COUNTED_RED_DOT_RULE(CheckChipSynthesizeAvailability)
  COUNTED_RED_DOT_RULE(CheckChipEquipAvailability)
  COUNTED_RED_DOT_RULE(CheckMembershipRewardAvailability)
  COUNTED_RED_DOT_RULE(CheckTreasureBoxAvailability)
  COUNTED_RED_DOT_RULE(CheckDungeonChallengeAvailability)
  COUNTED_RED_DOT_RULE(CheckSupplyStaminaAvailable)
  COUNTED_RED_DOT_RULE(CheckEquipmentEnhancementAvailability)
  COUNTED_RED_DOT_RULE(CheckEquipmentUpgradeAvailability)
  COUNTED_RED_DOT_RULE(CheckFreeRewardAvailability)
  COUNTED_RED_DOT_RULE(CheckNewbiePackageRewardAvailability)
  COUNTED_RED_DOT_RULE(CheckRankingLikeAvailability)
  COUNTED_RED_DOT_RULE(CheckShopFreeItemAvailability)
  COUNTED_RED_DOT_RULE(CheckEnemyBookRewardAvailability)
  COUNTED_RED_DOT_RULE(CheckBattlePassIndividualRewards)
  COUNTED_RED_DOT_RULE(CheckSkinAvailability)
  COUNTED_RED_DOT_RULE(CheckHeroSkinSkillEquipAvailability)
  COUNTED_RED_DOT_RULE(CheckProfileIconTabFirstUnlock)
  COUNTED_RED_DOT_RULE(CheckProfileFrameTabFirstUnlock)
  COUNTED_RED_DOT_RULE(CheckUnitSkinAvailability)
  COUNTED_RED_DOT_RULE(CheckVordanSkinSkillEquipAvailability)
  COUNTED_RED_DOT_RULE(CheckPatrolRewardAvailability)
  COUNTED_RED_DOT_RULE(CheckVordanUpgradeAvailability)
  COUNTED_RED_DOT_RULE(CheckVordanSkinAvailability)
  COUNTED_RED_DOT_RULE(CheckVordanSkillUpgradeAvailability)
  COUNTED_RED_DOT_RULE(CheckEventZerglingFreeDrawAvailability)
  COUNTED_RED_DOT_RULE(CheckArkUpgradeAvailability)
  COUNTED_RED_DOT_RULE(CheckArkGachaAvailability)
  COUNTED_RED_DOT_RULE(CheckArkPatrolRewardAvailability)
  COUNTED_RED_DOT_RULE(CheckArkPassRewardAvailability)
  COUNTED_RED_DOT_RULE(CheckArkLobbyEntryAvailability)
  COUNTED_RED_DOT_RULE(CheckSpecialPriceShopFreeItemAvailability)
  COUNTED_RED_DOT_RULE(CheckMinionBattlePassRewardAvailability)
  COUNTED_RED_DOT_RULE(CheckMinionGachaAvailability)
  COUNTED_RED_DOT_RULE(CheckMinionUpgradeAvailability)
  COUNTED_RED_DOT_RULE(CheckNewbieTrainingRewardAvailability)
  COUNTED_RED_DOT_RULE(CheckRelicPityAvailability)
  COUNTED_RED_DOT_RULE(CheckRelicGachaTicketAvailability)
  COUNTED_RED_DOT_RULE(CheckGuildAvailability)
#undef COUNTED_RED_DOT_RULE
  void CheckProfileIconFirstUnlock(std::optional<int32_t> index) override {
    Counted counted(*this, "CheckProfileIconFirstUnlock");
    RedDotManager::CheckProfileIconFirstUnlock(index);
  }
  void CheckProfileFrameFirstUnlock(std::optional<int32_t> index) override {
    Counted counted(*this, "CheckProfileFrameFirstUnlock");
    RedDotManager::CheckProfileFrameFirstUnlock(index);
  }
  void CheckUnitSkinSkillEquipAvailability(std::optional<game::EUnitType> unitType) override {
    Counted counted(*this, "CheckUnitSkinSkillEquipAvailability");
    RedDotManager::CheckUnitSkinSkillEquipAvailability(unitType);
  }

 private:
  struct Counted {
    Counted(CountingRedDotManager& owner, const char* name) : _owner(owner) {
      if (_owner._depth++ == 0) _owner.outerCalls.emplace_back(name);
    }
    ~Counted() { --_owner._depth; }
    CountingRedDotManager& _owner;
  };
  int32_t _depth = 0;
};

// The daily quests on the fixture's clock.
class ClockedDailyQuests final : public game::DailyQuestManager {
 public:
  engine::DateTime now;

 protected:
  bool HasServerClock() override { return true; }
  bool IsServerClockSynced() override { return true; }
  engine::DateTime ServerNow() override { return now; }
};

class RedDotRulesAcceptance : public test_reddot::RedDotRulesTest {};

TEST_F(RedDotRulesAcceptance, ANewAccountsStartUpEvaluation) {
  // A new account's wallet, then exactly the gold of the first hero rank.
  wallet->LoadCurrencySettings();
  wallet->InitializeCurrencies();
  auto& hero = Give<game::HeroUpgradeManager>();
  const game::HeroUpgradeManager::RankRow firstRank = hero.CurrentRankData();
  ASSERT_NE(firstRank, nullptr);
  ASSERT_EQ(firstRank->rankID, 1);
  wallet->SetCurrency(ECurrencyType::Gold, firstRank->goldCost);
  ASSERT_GE(wallet->GetCurrency(ECurrencyType::MarineKit), firstRank->marineKitCost) << "the new account's kits";
  Unlocks({EContentType::UI_HeroUpgrade, EContentType::UI_Headquarter});

  // The supply bundle a new player has due at once.
  auto& stamina = Give<game::StaminaManager>();
  stamina.LoadSupplyStaminaSettings();
  stamina.LoadSupplyStaminaFromSaveData(nullptr);
  stamina.Tick(1.0f);
  ASSERT_EQ(stamina.GetAvailableSupplyStaminaBundleCount(), 1);

  // The shipped daily quests; the day's login completes the login quest.
  auto& quests = Give<ClockedDailyQuests>();
  locator.Put<game::DailyQuestManager>(&quests);
  quests.now = now;
  engine::Task<> load = quests.LoadFromSaveData({}, 0, false);
  ASSERT_TRUE(RunUntil([&] { return load.IsCompleted(); }, 30));
  ASSERT_TRUE(load.IsSucceeded());

  Give<game::ArkManager>();
  Give<game::GuildManager>();

  // The lobby's badges of these features are registered before the red dots start.
  auto& dots = static_cast<CountingRedDotManager&>(
      Dots<CountingRedDotManager>({"Lobby.Character.Hero", "Stamina", "Lobby.Quest.Daily"}));

  EXPECT_EQ(dots.outerCalls, test_reddot::INITIAL_RED_DOT_CHECKS);
  const bool inOrder = dots.outerCalls == test_reddot::INITIAL_RED_DOT_CHECKS;
  const struct {
    const char* name;
    const char* node;
  } lit[] = {{"hero upgrade", "Lobby.Character.Hero"}, {"supply stamina", "Stamina"}, {"daily quest", "Lobby.Quest.Daily"}};
  const struct {
    const char* name;
    const char* node;
  } dark[] = {{"Ark (closed)", "Lobby.Ark"}, {"guild (no guild)", "Lobby.Guild"}};
  std::ostringstream line;
  line << "red-dot rules: " << dots.outerCalls.size() << " initial checks" << (inOrder ? " in order" : " out of order")
       << "; lit";
  const char* separator = " ";
  for (const auto& badge : lit) {
    EXPECT_TRUE(On(badge.node)) << badge.node;
    if (On(badge.node)) line << separator << badge.name;
    separator = ", ";
  }
  line << "; dark";
  separator = " ";
  for (const auto& badge : dark) {
    EXPECT_FALSE(On(badge.node)) << badge.node;
    if (!On(badge.node)) line << separator << badge.name;
    separator = ", ";
  }
  EXPECT_FALSE(On("Lobby.Ark.Entry"));
  EXPECT_FALSE(On("Lobby.Ark.Shop.NormalKey"));
  EXPECT_FALSE(On("Lobby.Guild.Raid"));
  std::cout << line.str() << std::endl;
}

}  // namespace
