// The wallet's amounts: routing, caps, saturation, refusals, conversions, affordability and the
// change messages.

#include <climits>
#include <string>

#include "game/meta/membership/MembershipFixture.h"
#include "game/meta/currency/CurrencyNeighbours.h"
#include "game/modes/ark/ArkManager.h"
#include "game/meta/currency/WalletFixture.h"

namespace test_meta {
namespace {

using game::CurrencyManager;

// The empty subclass gives these tests a suite name of their own. The wallet, the service helpers
// and the changes list come from WalletTest, and changes collects the published change messages
// until a test clears it.
class CurrencyWalletTest : public WalletTest {};

// One row of the table below: a starting balance, one ModifyCurrency call and what must be left
// behind. The same expectedAmount is compared with the stored balance and, when a message goes
// out, with its NewAmount.
struct ModifyCase {
  const char* name;
  ECurrencyType type;
  int32_t start;
  int32_t amount;
  bool natural;
  bool expectedResult;
  // In a refused row this equals start, because a refusal must leave the balance untouched.
  int32_t expectedAmount;
  // A refusal publishes nothing, while an accepted change publishes one message even if the amount
  // is 0.
  int32_t expectedMessages;
};

TEST_F(CurrencyWalletTest, ModifyCurrencyRoutesCapsAndSaturates) {
  // Without a membership service the stamina maximum is 30. From 28, a natural credit of 5
  // therefore ends at 30 and a granted one at 33. The separate overflow limit is 10000, so 9998
  // plus 5 ends there and not at 10003.
  const ModifyCase cases[] = {
      {"natural recovery stops at the maximum", ECurrencyType::Stamina, 28, 5, true, true, 30, 1},
      {"a grant may pass the maximum", ECurrencyType::Stamina, 28, 5, false, true, 33, 1},
      {"a grant stops at the overflow limit", ECurrencyType::Stamina, 9998, 5, false, true, 10000, 1},
      {"a zero credit lowers stamina to the limit", ECurrencyType::Stamina, 10500, 0, false, true, 10000, 1},
      {"a spend it cannot afford is refused", ECurrencyType::Gold, 9, -10, false, false, 9, 0},
      {"a spend of all of it leaves 0", ECurrencyType::Gold, 9, -9, false, true, 0, 1},
      {"a credit saturates", ECurrencyType::Gold, INT_MAX, 1, false, true, INT_MAX, 1},
      {"the smallest integer is refused", ECurrencyType::Gold, 5, INT_MIN, false, false, 5, 0},
      {"a zero credit publishes a change of 0", ECurrencyType::Gem, 7, 0, false, true, 7, 1},
      {"a negative box amount is a plain spend", ECurrencyType::RandomKit, 0, -1, false, false, 0, 0},
      {"experience without profile is refused", ECurrencyType::EXP, 0, 5, false, false, 0, 0},
      {"Ark codes without Ark manager are refused", ECurrencyType::ArkGem, 0, 5, false, false, 0, 0},
      {"membership days without service are refused", ECurrencyType::VIPMembershipDay, 0, 3, false, false, 0, 0},
  };
  // The rows share one wallet, so each sets its own start instead of relying on what the row
  // before left. The Gold credit that saturates leaves INT_MAX, for example, and the next Gold row
  // begins again from 5.
  for (const ModifyCase& c : cases) {
    SCOPED_TRACE(c.name);
    wallet->SetCurrency(c.type, c.start);
    // Drops the messages of earlier rows, so that the count below belongs to this call alone.
    changes.clear();
    EXPECT_EQ(wallet->ModifyCurrency(c.type, c.amount, c.natural, false, "Test"), c.expectedResult);
    EXPECT_EQ(wallet->GetCurrency(c.type), c.expectedAmount);
    // A failed ASSERT leaves the whole test body, so the remaining rows do not run after a wrong
    // message count.
    ASSERT_EQ(static_cast<int32_t>(changes.size()), c.expectedMessages);
    // Refused rows have no message, and back() on an empty vector is undefined. In the first row
    // the balance moves by 2, from 28 to 30, yet ChangeAmount must read 5.
    if (!changes.empty()) {
      EXPECT_EQ(changes.back().NewAmount, c.expectedAmount);
      EXPECT_EQ(changes.back().ChangeAmount, c.amount);  // the asked amount, not the applied one
    }
  }
}

// Two spends of 1 separate two effects. Both feed the skin pass, but the stamina manager is told
// only when the balance ends below the maximum: 30 to 29 counts, 31 to 30 does not.
TEST_F(CurrencyWalletTest, StaminaSpendsFeedTheSkinPassAndRestartRecoveryBelowTheMaximum) {
  auto& pass = Give<game::BattlePassManager>();
  pass.MarkReadyForTests();
  auto skinPass = std::make_shared<game::BattlePassProgressSaveData>();
  skinPass->battlePassTypeID = "SkinBattlePass";
  skinPass->endTime = game::BattlePassManager::EndlessSeasonEnd().ToBinary();
  // The pass manager works on this same shared record, which is why the experience it adds can be
  // read back through skinPass.
  pass.PutRecordForTests(skinPass);
  auto& stamina = Give<game::StaminaManager>();
  wallet->SetCurrency(ECurrencyType::Stamina, 30);
  ASSERT_TRUE(wallet->ModifyCurrency(ECurrencyType::Stamina, -1, false, false, "Test"));
  EXPECT_EQ(stamina.ConsumedCalls(), 1);
  wallet->SetCurrency(ECurrencyType::Stamina, 31);
  ASSERT_TRUE(wallet->ModifyCurrency(ECurrencyType::Stamina, -1, false, false, "Test"));
  EXPECT_EQ(stamina.ConsumedCalls(), 1);  // 30 is not below the maximum
  // One point for each of the two spends, including the one that did not restart recovery.
  EXPECT_EQ(skinPass->currentXP, 2);

  // The membership bonus raises the maximum.
  auto& membership = Give<game::MembershipManager>();
  engine::Task<> init = membership.InitializeAsync();
  // The task has to be finished as soon as it is returned, since nothing here runs a loop to
  // complete it.
  ASSERT_TRUE(init.IsCompleted());
  test_membership::GrantMembershipPerks(membership, true, false, 5);
  EXPECT_EQ(wallet->MaxStamina(), 35);
}

// Ark codes and membership days pass through the wallet's ModifyCurrency but are kept by their own
// services. The test checks the owner's state, the change messages and the wallet's own store
// separately.
TEST_F(CurrencyWalletTest, SpecialCodesGoToTheirOwners) {
  auto& ark = Give<game::ArkManager>();
  ark.UseSaveData(nullptr);  // a fresh Ark record
  auto& membership = Give<game::MembershipManager>();
  engine::Task<> init = membership.InitializeAsync();
  ASSERT_TRUE(init.IsCompleted());
  test_membership::GrantMembershipPerks(membership, false, false);
  membership.SetMembershipRows(test_membership::MembershipRows());
  EXPECT_TRUE(wallet->ModifyCurrency(ECurrencyType::ArkGem, 5, false, false, "Test"));
  EXPECT_TRUE(wallet->ModifyCurrency(ECurrencyType::ArkGem, -2, false, false, "Test"));
  // The purse holds 5 - 2 = 3 here, so a spend of 4 is refused as a whole and the 3 stay.
  EXPECT_FALSE(wallet->ModifyCurrency(ECurrencyType::ArkGem, -4, false, false, "Test"));
  // INT_MIN has no positive counterpart in int32_t, so it must be refused before it is turned into
  // a cost.
  EXPECT_FALSE(wallet->ModifyCurrency(ECurrencyType::ArkGem, INT_MIN, false, false, "Test"));
  EXPECT_EQ(ark.GetCurrency(ECurrencyType::ArkGem), 3);

  CurrencyManager::CurrencyMap obtained;
  // This overload also fills a map with what was obtained; for membership days that is the code
  // itself with the number of days.
  EXPECT_TRUE(wallet->ModifyCurrency(ECurrencyType::VVIPMembershipDay, 7, obtained, false, false, "Test"));
  EXPECT_EQ(obtained, (CurrencyManager::CurrencyMap{{ECurrencyType::VVIPMembershipDay, 7}}));
  // Zero days are refused, unlike a zero credit of an ordinary currency such as Gem, which
  // succeeds and publishes a change of 0.
  EXPECT_FALSE(wallet->ModifyCurrency(ECurrencyType::VIPMembershipDay, 0, false, false, "Test"));
  ASSERT_NE(membership.FindMembership("tq_vvip_30"), nullptr);
  // The span between purchase and expiry is compared, so the result does not depend on the current
  // time. It must be the 7 credited days.
  EXPECT_EQ(membership.FindMembership("tq_vvip_30")->ExpirationTime - membership.FindMembership("tq_vvip_30")->PurchaseTime,
            engine::TimeSpan::FromDays(7));
  // Nothing of these is stored in the wallet; the only change messages are the Ark purse's own.
  ASSERT_EQ(changes.size(), 2u);
  EXPECT_EQ(changes[0].CurrencyType, ECurrencyType::ArkGem);
  EXPECT_EQ(changes[0].ChangeAmount, 5);
  EXPECT_EQ(changes[1].ChangeAmount, -2);
  EXPECT_EQ(changes[1].NewAmount, 3);
  // The Ark purse holds 3 at this point; the wallet's own entry for the same code must still read
  // 0.
  EXPECT_EQ(wallet->GetCurrency(ECurrencyType::ArkGem), 0);
}

// A credit can land on another code than the one asked for. Pieces of a maxed Epic relic become
// the rank-up currency of their grade, and a skin code follows its registered conversion.
TEST_F(CurrencyWalletTest, CreditsOfMaxedRelicPiecesAndRedirectedSkinsLandOnTheirTargets) {
  auto& relics = Give<game::RelicManager>();
  game::RelicData epic;
  epic.id = 1001;
  epic.grade = game::ERelicGrade::Epic;
  epic.rankupCurrency = ECurrencyType::RelicEpic_piece1001;
  game::RelicData rare;
  rare.id = 1002;
  rare.grade = game::ERelicGrade::Rare;
  rare.rankupCurrency = ECurrencyType::RelicRare_piece1002;
  relics.SetRelicData({epic, rare});
  // Both relics are owned at the same value of 10, so the different outcomes below come from the
  // grade alone.
  relics.SetOwned(1001, 10);
  relics.SetOwned(1002, 10);

  CurrencyManager::CurrencyMap obtained;
  ASSERT_TRUE(wallet->ModifyCurrency(ECurrencyType::RelicEpic_piece1001, 3, obtained, false, false, "Test"));
  // The map names the code that was credited in the end, not the requested piece, and the amount
  // of 3 carries over one to one.
  EXPECT_EQ(obtained, (CurrencyManager::CurrencyMap{{ECurrencyType::RelicRankupCurrency_Epic, 3}}));
  EXPECT_EQ(wallet->GetCurrency(ECurrencyType::RelicEpic_piece1001), 0);
  ASSERT_TRUE(wallet->ModifyCurrency(ECurrencyType::RelicRare_piece1002, 2, false, false, "Test"));
  EXPECT_EQ(wallet->GetCurrency(ECurrencyType::RelicRare_piece1002), 2);  // a Rare relic's pieces stay

  wallet->RegisterSkinCurrencyConversion(ECurrencyType::marine_mythic_a, ECurrencyType::marine_mythic_b);
  // A second target for the same source is logged as a conflict but still replaces the first, so
  // the next credit goes to marine_mythic_c.
  wallet->RegisterSkinCurrencyConversion(ECurrencyType::marine_mythic_a, ECurrencyType::marine_mythic_c);
  EXPECT_TRUE(HasLog(engine::LogLevel::Error, "[CurrencyManager] 스킨 재화 변환 충돌! marine_mythic_a: 기존=marine_mythic_b, 신규=marine_mythic_c"));
  ASSERT_TRUE(wallet->ModifyCurrency(ECurrencyType::marine_mythic_a, 4, obtained, false, false, "Test"));
  // The map still held the Epic rank-up entry from the earlier call. An exact match shows that
  // ModifyCurrency reports its own result and does not add to old content.
  EXPECT_EQ(obtained, (CurrencyManager::CurrencyMap{{ECurrencyType::marine_mythic_c, 4}}));
  EXPECT_EQ(wallet->GetCurrency(ECurrencyType::marine_mythic_c), 4);
}

// SpendCurrency takes the cost as a positive number, 100 - 40 = 60, so the sign has to be checked
// before the amount is negated into a change.
TEST_F(CurrencyWalletTest, SpendCurrencyRefusesNegativeAmounts) {
  wallet->SetCurrency(ECurrencyType::Gold, 100);
  EXPECT_FALSE(wallet->SpendCurrency(ECurrencyType::Gold, -50, false));  // would credit 50
  EXPECT_FALSE(wallet->SpendCurrency(ECurrencyType::Gold, INT_MIN, false));  // -INT_MIN is undefined
  EXPECT_EQ(wallet->GetCurrency(ECurrencyType::Gold), 100);
  // Checked before the valid spend, so it covers the two refusals alone.
  EXPECT_TRUE(changes.empty());
  EXPECT_TRUE(wallet->SpendCurrency(ECurrencyType::Gold, 40, false));
  EXPECT_EQ(wallet->GetCurrency(ECurrencyType::Gold), 60);
}

TEST_F(CurrencyWalletTest, ConvertOwnedSkinCurrencySaturatesLikeEveryCredit) {
  wallet->SetCurrency(ECurrencyType::marine_mythic_a, 10);
  wallet->SetCurrency(ECurrencyType::rankup_marine_mythic, INT_MAX - 3);
  // The return value is what left the source, 10, although only 3 fit before the target reaches
  // INT_MAX.
  EXPECT_EQ(wallet->ConvertOwnedSkinCurrency(ECurrencyType::marine_mythic_a, ECurrencyType::rankup_marine_mythic), 10);
  EXPECT_EQ(wallet->GetCurrency(ECurrencyType::rankup_marine_mythic), INT_MAX);  // not wrapped below 0
  EXPECT_EQ(wallet->GetCurrency(ECurrencyType::marine_mythic_a), 0);
  // The source's message comes first and the target's second; the index checks below depend on
  // this order.
  ASSERT_EQ(changes.size(), 2u);
  EXPECT_EQ(changes[0].ChangeAmount, -10);
  EXPECT_EQ(changes[1].NewAmount, INT_MAX);
  // The source is empty after the first conversion, so nothing is left to move. Converting a code
  // into itself returns 0 as well.
  EXPECT_EQ(wallet->ConvertOwnedSkinCurrency(ECurrencyType::marine_mythic_a, ECurrencyType::rankup_marine_mythic), 0);
  EXPECT_EQ(wallet->ConvertOwnedSkinCurrency(ECurrencyType::Gold, ECurrencyType::Gold), 0);
}

// Three ways to write a balance directly: SetCurrency raises negatives to 0 and stays silent,
// SyncServerCurrency publishes the difference if there is one, and the Ark cleanup removes amounts
// that do not belong in the wallet.
TEST_F(CurrencyWalletTest, SetSyncAndMisplacedArkAmounts) {
  wallet->SetCurrency(ECurrencyType::Gem, -5);
  EXPECT_EQ(wallet->GetCurrency(ECurrencyType::Gem), 0);
  EXPECT_TRUE(changes.empty());  // SetCurrency publishes nothing

  wallet->SyncServerCurrency(ECurrencyType::Gem, 0);
  EXPECT_TRUE(changes.empty());  // unchanged
  // The stored value goes from 0 to 12, so the message carries 12 as the difference.
  wallet->SyncServerCurrency(ECurrencyType::Gem, 12);
  ASSERT_EQ(changes.size(), 1u);
  EXPECT_EQ(changes[0].ChangeAmount, 12);

  // One Ark code is stored with 0 and one with 5. The cleanup returns and erases the positive one
  // and leaves the zero entry in place, which is why contains is tested and not the amount.
  wallet->SetCurrency(ECurrencyType::ArkGold, 0);
  wallet->SetCurrency(ECurrencyType::ArkGem, 5);
  EXPECT_EQ(wallet->GetAndClearMisplacedArkCurrencies(), (CurrencyManager::CurrencyMap{{ECurrencyType::ArkGem, 5}}));
  const auto all = wallet->GetAllCurrencies();
  EXPECT_FALSE(all.contains(ECurrencyType::ArkGem));
  EXPECT_TRUE(all.contains(ECurrencyType::ArkGold));
}

// The predicates sort codes into families, and many checks use a code whose name resembles a
// family it is not part of, such as RandomEquipmentKit beside RandomEquipment0_1.
TEST_F(CurrencyWalletTest, CurrencyTypePredicates) {
  using M = CurrencyManager;
  EXPECT_TRUE(M::IsSkinBoxType(ECurrencyType::skinbox_vordan_3));
  EXPECT_FALSE(M::IsSkinBoxType(ECurrencyType::SkinPassCurrency));
  EXPECT_FALSE(M::IsRandomEquipmentType(ECurrencyType::RandomEquipmentKit));
  EXPECT_TRUE(M::IsRandomEquipmentType(ECurrencyType::RandomEquipment0_1));
  EXPECT_TRUE(M::IsRandomChipType(ECurrencyType::RandomChip2_0));
  EXPECT_TRUE(M::IsRelicBoxType(ECurrencyType::Relic_piecebox_Epic));
  EXPECT_TRUE(M::IsRelicBoxType(ECurrencyType::Relicbox_Mityic_0));
  EXPECT_FALSE(M::IsRelicBoxType(ECurrencyType::Relic_Gacha_ticket));
  EXPECT_FALSE(M::IsRelicBoxType(ECurrencyType::RelicEpic_piece1001));
  EXPECT_EQ(M::GetChipRarityFromCurrencyType(ECurrencyType::RandomCommon), game::EChipRarityType::Common);
  // A code without a chip rarity also yields Common, so a Common result does not prove that the
  // code was a chip.
  EXPECT_EQ(M::GetChipRarityFromCurrencyType(ECurrencyType::Gold), game::EChipRarityType::Common);
  EXPECT_EQ(M::GetChipRarityFromCurrencyType(ECurrencyType::RandomTranscend), game::EChipRarityType::Transcend);
  const auto gap = static_cast<ECurrencyType>(160);
  // The whole OR must be false, so one predicate accepting this value is enough to fail the check.
  EXPECT_FALSE(M::IsSkinBoxType(gap) || M::IsRelicBoxType(gap) || M::IsRandomChipType(gap) ||
               M::IsRandomEquipmentType(gap));
  EXPECT_FALSE(M::IsUnitKitType(ECurrencyType::VordanUncommon));
  EXPECT_TRUE(M::IsUnitKitType(ECurrencyType::AirManKit));
  EXPECT_TRUE(M::IsArkCurrency(ECurrencyType::ArkEpicGachaKey));
  EXPECT_FALSE(M::IsArkCurrency(ECurrencyType::ArkCurrency));
  EXPECT_FALSE(M::IsHeroUnit(game::EUnitType::Archon));
  EXPECT_TRUE(M::IsHeroUnit(game::EUnitType::Marine));
}

}  // namespace
}  // namespace test_meta
