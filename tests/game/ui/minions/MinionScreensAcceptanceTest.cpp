// The minion screens end to end on the shipped tables: ten draws with the skip on, then one
// shipped minion unlocked, levelled up and equipped, all through taps.

#include <gtest/gtest.h>

#include <iostream>

#include "game/battle/minions/ui/MinionMainUI.h"
#include "game/battle/minions/ui/MinionResultPopup.h"
#include "game/battle/minions/ui/MinionUpgradeUI.h"
#include "game/ui/core/ScreenTypeRegistry.h"
#include "game/ui/minions/MinionScreenFixture.h"

namespace minion_acceptance_test {

using game::ECurrencyType;

// Takes one wallet and one minion record through draw, unlock, level-up and equip in a single run,
// each step starting from the state the one before it left. The costs are read from the tables
// first and the wallet is given those amounts, so the balances afterwards show whether each step
// charged its price. Taps address elements by path, and the outcome is read back from the wallet
// and the minion manager.
class MinionScreensAcceptance : public test_ui::MinionScreenTest {};

TEST_F(MinionScreensAcceptance, DrawUnlockLevelUpEquip) {
  constexpr int32_t MINION = 2301;
  const auto row = minions->GetMinionData(MINION);
  ASSERT_NE(row, nullptr);
  const int32_t unlockCost = minions->GetRequiredFragmentsByStartRarity(MINION, row->minionRarity,
                                                                       minions->GetMinRankForRarity(row->minionRarity));
  ASSERT_GT(unlockCost, 0);
  const auto level2 = minions->GetUpgradeData(2);
  ASSERT_NE(level2, nullptr);
  wallet->SetCurrency(ECurrencyType::MinionGachaCurrency, 10);
  wallet->SetCurrency(row->rankupCurrencyType, unlockCost);
  wallet->SetCurrency(level2->currencyType, level2->currencyAmount);
  wallet->SetCurrency(level2->fragment, level2->fragmentAmount);

  ASSERT_TRUE(game::ScreenTypeRegistry::Show(ui(), "MinionMainUI") != nullptr);
  RunFrames(2);
  auto* main = dynamic_cast<game::MinionMainUI*>(ui().IsOpened(typeid(game::MinionMainUI)));
  ASSERT_NE(main, nullptr);
  ASSERT_TRUE(Tap("SkipToggle"));
  ASSERT_TRUE(Tap("TenGachaButton"));
  RunFrames(5);
  const int32_t drawn = 10 - wallet->GetCurrency(ECurrencyType::MinionGachaCurrency);
  // The draw can hand out pieces of this very minion, so the balance is taken again here and the
  // unlock is checked as a difference: a cost of 10 with 4 pieces drawn means 14 before and 4
  // after.
  const int32_t piecesAfterDraw = wallet->GetCurrency(row->rankupCurrencyType);
  ui().HideAllPopups().Forget();
  RunFrames(5);

  ASSERT_TRUE(Tap("ManagementTabButton"));
  ASSERT_TRUE(Tap("MinionIcon_" + std::to_string(MINION)));
  auto* upgrade = dynamic_cast<game::MinionUpgradeUI*>(ui().IsOpened(typeid(game::MinionUpgradeUI)));
  ASSERT_NE(upgrade, nullptr);
  EXPECT_EQ(upgrade->Mode(), game::MinionUpgradeUI::UpgradeMode::Unlock);
  ASSERT_TRUE(Tap("ActionButton"));
  // This pointer is kept to the end: the level and equip checks below read the manager's record
  // through it.
  const game::MinionSaveData* record = minions->GetMinionSaveData(MINION);
  ASSERT_NE(record, nullptr);
  const int32_t unlocked = record->isUnlocked ? 1 : 0;
  EXPECT_EQ(wallet->GetCurrency(row->rankupCurrencyType), piecesAfterDraw - unlockCost);
  EXPECT_EQ(upgrade->Mode(), game::MinionUpgradeUI::UpgradeMode::LevelUp);
  ASSERT_TRUE(Tap("ActionButton"));
  const int32_t levelled = record->level - 1;
  ASSERT_NE(ui().IsOpened(typeid(game::MinionResultPopup)), nullptr);
  // The popup is waited out, not tapped; 300 bounds the wait, and the assertion after it reports a
  // popup that stayed.
  RunUntil([&] { return ui().IsOpened(typeid(game::MinionResultPopup)) == nullptr; }, 300);
  ASSERT_EQ(ui().IsOpened(typeid(game::MinionResultPopup)), nullptr) << "the result popup closes by itself";
  RunFrames(3);
  // The longer path picks the upgrade screen's own button, as the main screen has a CloseButton
  // too.
  ASSERT_TRUE(Tap("MinionUpgradeUI/Body/CloseButton"));
  ASSERT_EQ(ui().IsOpened(typeid(game::MinionUpgradeUI)), nullptr);

  ASSERT_TRUE(Tap("EditButton"));
  // In the edit mode the same icon equips the minion instead of opening the upgrade screen.
  ASSERT_TRUE(Tap("MinionIcon_" + std::to_string(MINION)));
  const int32_t equipped = static_cast<int32_t>(minions->GetEquippedMinions().size());

  // The wallet and the record agree with what the screens did.
  EXPECT_EQ(wallet->GetCurrency(ECurrencyType::MinionGachaCurrency), 0);
  EXPECT_TRUE(record->isUnlocked);
  EXPECT_EQ(record->level, 2);
  EXPECT_TRUE(record->isEquipped);
  EXPECT_EQ(wallet->GetCurrency(level2->fragment), 0);
  std::cout << "minion screens: drew " << drawn << ", unlocked " << unlocked << ", levelled " << levelled << ", equipped " << equipped
            << std::endl;
}

}  // namespace minion_acceptance_test
