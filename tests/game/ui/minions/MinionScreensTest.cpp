// The minion screens on the shipped tables: the main screen's tabs and refresh rules, the
// management list and its edit mode, the upgrade screen's modes and stepping, the widgets, the
// gacha shop's purchase rules and probability table, the draw presentation and the result popup.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "game/battle/minions/ui/MinionGachaEffectPanel.h"
#include "game/battle/minions/ui/MinionGachaShop.h"
#include "game/battle/minions/ui/MinionMainUI.h"
#include "game/battle/minions/ui/MinionResultPopup.h"
#include "game/battle/minions/ui/MinionStatBoxes.h"
#include "game/battle/minions/ui/MinionUpgradeUI.h"
#include "engine/ui/UiCheck.h"
#include "game/core/automation/GameUiCheck.h"
#include "game/battle/minions/ui/MinionUpgradeWidgets.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/messages/AudioMessages.h"
#include "game/core/messages/CurrencyMessages.h"
#include "game/core/text/TextUtility.h"
#include "game/services/audio/AudioUtils.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/meta/currency/CurrencyManager.h"
#include "game/data/BalanceValueManager.h"
#include "game/meta/chips/ui/ChipEffectDescSlot.h"
#include "game/meta/shops/ui/MaterialShopPurchasePopupUI.h"
#include "game/ui/minions/MinionScreenFixture.h"
#include "game/ui/widgets/InputDismissTooltip.h"
#include "game/ui/widgets/popups/ItemDetailPopupUI.h"
#include "game/ui/widgets/popups/RewardClaimPopupUI.h"
#include "game/ui/widgets/buttons/ShopButtonComponent.h"
#include "game/ui/widgets/items/CostUIComponent.h"
#include "pellum/services/IMessageBrokerService.h"

namespace minion_screens_test {

using game::ECurrencyType;
using game::EMinionRarity;
using game::MinionUpgradeUI;

// Checks the minion screens both from outside, by taps on element paths, and from inside, by
// calling widget methods and reading their fields where a tap can't reach the state. A test
// usually prepares the wallet and the minion records first, opens a screen, runs a few frames and
// compares what is shown with values worked out from the same tables and localized texts. Records
// changed behind an open screen show up only after a refresh, so such tests trigger one
// themselves. The draw presentation tests build on the same helpers but start with the main screen
// already open.
std::string L(std::string_view key) { return game::LocalizationManager::GetLocalizedText(key); }

class MinionScreens : public test_ui::MinionScreenTest {
 protected:
  game::MinionMainUI* OpenMain() { return Open<game::MinionMainUI>(); }
  // Looks the screen up afresh on each call and gives null while it isn't open, so a test can use
  // it both to reach the screen and to prove that a tap opened it.
  MinionUpgradeUI* Upgrade() { return dynamic_cast<MinionUpgradeUI*>(ui().IsOpened(typeid(MinionUpgradeUI))); }
  // Sends the change event alone and leaves the wallet as it is. Together with SetCurrency this
  // lets a test change a balance and announce a change as two separate steps.
  void Publish(ECurrencyType type) {
    game::CurrencyChangedEventData data;
    data.CurrencyType = type;
    pellum::MainInstaller::Resolve<pellum::IMessageBrokerService>()->PublishSafe(data);
  }
  // The ids come in the order the panel lists its icons, which the check on unlocked minions
  // coming first depends on.
  std::vector<int32_t> IconIds(game::MinionMainUI* main) {
    std::vector<int32_t> ids;
    for (auto* icon : main->_minionManagement.Get()->VisibleIcons()) ids.push_back(icon->MinionId());
    return ids;
  }
  // A star counts as full when it holds the very same sprite object as the one passed in, so the
  // full and empty sprites must be two different objects. Unset references count as not full.
  static int32_t FullStars(const std::vector<engine::Ref<engine::Image>>& stars, const std::shared_ptr<const engine::Sprite>& full) {
    int32_t n = 0;
    for (const auto& s : stars) n += s.Get() != nullptr && s.Get()->sprite() == full ? 1 : 0;
    return n;
  }
};

// ---------------------------------------------------------------- main screen

TEST_F(MinionScreens, OpensOnTheGachaTabAndShowsTheBonusOnTheManagementTabOnly) {
  auto* main = OpenMain();
  ASSERT_NE(main, nullptr);
  EXPECT_EQ(main->ActiveTab(), game::MinionTabType::MinionGacha);
  EXPECT_FALSE(main->_minionEliteBonusTotalRoot.Get()->activeSelf());
  ASSERT_TRUE(Tap("ManagementTabButton"));
  EXPECT_TRUE(main->_minionEliteBonusTotalRoot.Get()->activeSelf());
  EXPECT_TRUE(main->_minionManagement.Get()->gameObject()->activeSelf());
  ASSERT_TRUE(Tap("CloseButton"));
  RunFrames(3);
  // The pointer is fetched again, since the screen shown now need not be the instance that was
  // closed.
  main = OpenMain();
  EXPECT_EQ(main->ActiveTab(), game::MinionTabType::MinionGacha) << "every opening starts on the gacha tab";
  EXPECT_TRUE(main->_gachaShop.Get()->gameObject()->activeSelf());
}

TEST_F(MinionScreens, TheGachaTabSwitchesBetweenNormalAndPickupModeAndHasNoTicketButton) {
  auto* main = OpenMain();
  ASSERT_NE(main, nullptr);
  auto* modes = main->_gachaShop.Get()->gameObject()->GetComponent<game::MinionGachaToggleButtons>();
  ASSERT_NE(modes, nullptr) << "the shipped gacha tab carries the mode switch";
  std::vector<bool> raised;
  // The listener records the value of each event in order, so a repeated event would show up as an
  // extra entry and not just as the same final state.
  modes->OnToggleChanged.Add([&raised](bool pickup) { raised.push_back(pickup); });
  ASSERT_TRUE(Tap("PickupModeButton"));
  ASSERT_TRUE(Tap("PickupModeButton"));
  EXPECT_TRUE(modes->IsPickupMode());
  // The image of the mode not chosen is made fully transparent, so alpha 0 here means that the
  // pickup mode is the one highlighted.
  EXPECT_FLOAT_EQ(modes->_normalButtonImage.Get()->color().a, 0.0f);
  ASSERT_TRUE(Tap("NormalModeButton"));
  EXPECT_FALSE(modes->IsPickupMode());
  // Three taps, two events: the second tap on the pickup button finds that mode already chosen and
  // adds nothing.
  EXPECT_EQ(raised, (std::vector<bool>{true, false})) << "a tap on the mode already shown raises nothing";
  // Tap finds active elements only, so false here covers a button that is hidden as well as one
  // that doesn't exist.
  EXPECT_FALSE(Tap("BuyTicketButton")) << "tickets are offered only when a draw lacks them";
}

TEST_F(MinionScreens, OnlyGemAndTicketChangesRefreshTheGachaTabWhileItIsShown) {
  auto* main = OpenMain();
  engine::Text* cost = main->_gachaShop.Get()->_multiRecruitButton.Get()->_costText.Get();
  ASSERT_NE(cost, nullptr);
  // Red marks a price the wallet can't cover. The test relies on this starting colour: as long as
  // the text stays red after the balance has become sufficient, no refresh has happened.
  ASSERT_NE(cost->text().find("#FF0000"), std::string::npos);
  wallet->SetCurrency(ECurrencyType::MinionGachaCurrency, 10);  // silently
  for (ECurrencyType type : {ECurrencyType::Gold, ECurrencyType::MinionUpgradeCurrency}) {
    Publish(type);
    EXPECT_NE(cost->text().find("#FF0000"), std::string::npos) << static_cast<int>(type);
  }
  // The tab is switched through the screen's method, since only the effect of the hidden gacha tab
  // on refreshing matters here.
  main->ChangeTab(game::MinionTabType::MinionManagement);
  RunFrames(2);
  Publish(ECurrencyType::Gem);
  EXPECT_NE(cost->text().find("#FF0000"), std::string::npos) << "not while the management tab is shown";
  main->ChangeTab(game::MinionTabType::MinionGacha);
  // Coming back to the tab may repaint the price by itself. The balance is therefore emptied and
  // the shop refreshed to get a red price again, then 10 tickets are granted silently, so that
  // only the Gem event below can turn the text white.
  wallet->SetCurrency(ECurrencyType::MinionGachaCurrency, 0);
  main->_gachaShop.Get()->Refresh();
  wallet->SetCurrency(ECurrencyType::MinionGachaCurrency, 10);
  Publish(ECurrencyType::Gem);
  EXPECT_NE(cost->text().find("#FFFFFF"), std::string::npos);
}

// The price's currency icon of a draw button opens where that currency comes from: the ticket's
// item detail with the balance.
TEST_F(MinionScreens, TheDrawButtonsCurrencyIconOpensTheCurrencysDetail) {
  auto* main = OpenMain();
  ASSERT_NE(main, nullptr);
  ASSERT_NE(main->_gachaShop.Get()->_recruitButton.Get()->_currencyIconButton.Get(), nullptr);
  // The path names the button as well as the icon, which ties the tap to the price of the single
  // draw.
  ASSERT_TRUE(Tap("OneGachaButton/CurrencyIcon"));
  RunFrames(5);
  EXPECT_NE(ui().IsOpened<game::ItemDetailPopupUI>(), nullptr);
}

// Each tab wears its icon, lit on the chosen tab and dimmed on the other, and the tabs and the
// equip-mode switch click when tapped.
TEST_F(MinionScreens, TheTabsWearTheirIconsLitOnTheChosenTabAndTheScreensButtonsClick) {
  auto* main = OpenMain();
  ASSERT_NE(main, nullptr);
  ASSERT_NE(main->_gachaTabIcon.Get(), nullptr);
  ASSERT_NE(main->_managementTabIcon.Get(), nullptr);
  EXPECT_NE(main->_gachaTabIcon->sprite(), nullptr);
  EXPECT_NE(main->_managementTabIcon->sprite(), nullptr);
  EXPECT_EQ(main->_gachaTabIcon->color(), main->_activeIconColor);
  EXPECT_EQ(main->_managementTabIcon->color(), main->_inactiveIconColor);

  std::vector<std::string> sounds;
  auto* broker = pellum::MainInstaller::Resolve<pellum::IMessageBrokerService>();
  // The address of the vector serves as the subscriber key, and the same address is given to
  // Unsubscribe. That has to happen before the vector goes out of scope, because the handler
  // writes into it.
  broker->Subscribe<game::PlaySFXUnscaledMessage>(&sounds, [&sounds](const game::PlaySFXUnscaledMessage& played) {
    sounds.push_back(played.AudioPath);
  });
  ASSERT_TRUE(Tap("ManagementTabButton"));
  EXPECT_EQ(main->_gachaTabIcon->color(), main->_inactiveIconColor);
  EXPECT_EQ(main->_managementTabIcon->color(), main->_activeIconColor);
  // The counts are cumulative over the three taps, 1, 2 and 3, so a tap that played its click
  // twice would fail as well as a silent one.
  EXPECT_EQ(sounds.size(), 1u) << "the management tab clicks";
  ASSERT_TRUE(Tap("EditButton"));
  EXPECT_EQ(sounds.size(), 2u) << "the equip-mode switch clicks";
  ASSERT_TRUE(Tap("GachaTabButton"));
  EXPECT_EQ(sounds.size(), 3u) << "the gacha tab clicks";
  broker->Unsubscribe<game::PlaySFXUnscaledMessage>(&sounds);
  for (const std::string& sound : sounds) EXPECT_EQ(sound, game::AudioUtils::BUTTON_CLICK);
}

TEST_F(MinionScreens, TheCloseButtonWaitsForTheDrawPresentation) {
  auto* main = OpenMain();
  // The handler is called directly in both halves, so the outcome hangs on the playing flag alone
  // and not on whether the button can be hit at that moment.
  main->SetGachaPlaying(true);
  main->OnCloseButtonClicked();
  RunFrames(3);
  EXPECT_NE(ui().IsOpened(typeid(game::MinionMainUI)), nullptr);
  main->SetGachaPlaying(false);
  main->OnCloseButtonClicked();
  RunFrames(3);
  EXPECT_EQ(ui().IsOpened(typeid(game::MinionMainUI)), nullptr);
}

// ---------------------------------------------------------------- management list

TEST_F(MinionScreens, EditModeEquipsTwoAtMostAndListsOnlyUnlockedMinions) {
  // Three minions are unlocked because two can be equipped: the third is there to be refused.
  for (int32_t id : {2401, 2202, 2101}) minions->ForceUnlockMinion(id);
  auto* main = OpenMain();
  main->ChangeTab(game::MinionTabType::MinionManagement);
  RunFrames(2);
  const size_t all = IconIds(main).size();
  ASSERT_EQ(all, minions->GetAllMinionData().size());
  ASSERT_TRUE(Tap("EditButton"));
  EXPECT_EQ(IconIds(main).size(), 3u) << "locked minions are not listed in the edit mode";
  EXPECT_EQ(TextOf("EditButton"), L("minion_edit_done"));
  // The first two taps fill both slots. The tap on 2101 is still taken by its icon, so Tap returns
  // true, and the refusal shows only in the record.
  for (int32_t id : {2401, 2202, 2101}) ASSERT_TRUE(Tap("MinionIcon_" + std::to_string(id)));
  EXPECT_FALSE(minions->GetMinionSaveData(2101)->isEquipped) << "a third minion changes nothing";
  EXPECT_TRUE(minions->GetMinionSaveData(2401)->isEquipped);
  // The slot is noted while the minion is still equipped, since it is needed again after the
  // unequip to find the same placeholder.
  const int32_t slot = minions->GetMinionSaveData(2401)->equipSlot;
  auto* panel = main->_minionManagement.Get();
  EXPECT_FALSE(panel->_plusObjects[static_cast<size_t>(slot)].Get()->activeSelf());
  // In the edit mode a tap on an equipped minion takes it off again, and the plus sign returns to
  // the slot it leaves free.
  ASSERT_TRUE(Tap("MinionIcon_2401"));
  EXPECT_FALSE(minions->GetMinionSaveData(2401)->isEquipped);
  EXPECT_TRUE(panel->_plusObjects[static_cast<size_t>(slot)].Get()->activeSelf());
  ASSERT_TRUE(Tap("EditButton"));
  const auto ids = IconIds(main);
  ASSERT_EQ(ids.size(), all) << "leaving the edit mode lists the locked ones again";
  // Exactly three minions are unlocked, so the first three places of the full list must belong to
  // them.
  for (size_t i = 0; i < 3; ++i) EXPECT_TRUE(minions->IsUnlocked(ids[i])) << "unlocked ones first";
}

TEST_F(MinionScreens, ASlotRecordOutsideThePlaceholdersIsShownNowhere) {
  minions->ForceUnlockMinion(2401);
  minions->GetMinionSaveData(2401)->isEquipped = true;
  // The record is written directly because taps wouldn't produce this state. Slot 2 is one past
  // the two placeholders, 0 and 1, so the panel has to check the index before it uses it.
  minions->GetMinionSaveData(2401)->equipSlot = 2;
  auto* main = OpenMain();
  main->ChangeTab(game::MinionTabType::MinionManagement);
  RunFrames(2);
  auto* panel = main->_minionManagement.Get();
  // Although the record says equipped, each placeholder keeps its plus sign and each info box its
  // unequipped text.
  for (const auto& plus : panel->_plusObjects) EXPECT_TRUE(plus.Get()->activeSelf());
  for (const auto& info : panel->minionInfos) EXPECT_EQ(info.Get()->nameText.Get()->text(), L("minion_unEquipped"));
}

TEST_F(MinionScreens, LockedIconsShowPiecesAndUnlockedIconsRankPlusOneStars) {
  const auto row = minions->GetMinionData(2301);
  wallet->SetCurrency(row->rankupCurrencyType, 4);
  minions->ForceUnlockMinion(2401);
  auto* main = OpenMain();
  main->ChangeTab(game::MinionTabType::MinionManagement);
  RunFrames(2);
  // Two distinct sprites are made for the full and the empty star, as FullStars tells them apart
  // by object identity and needs a known pair.
  auto full = std::make_shared<engine::Sprite>(1, 8, 8), empty = std::make_shared<engine::Sprite>(2, 8, 8);
  // Besides looking the icon up, this swaps in the test sprites and repaints it, so the stars
  // already on the icon are drawn anew with them. It gives null when the minion isn't listed.
  auto find = [&](int32_t id) -> game::MinionDisplayIcon* {
    for (auto* icon : main->_minionManagement.Get()->VisibleIcons())
      if (icon->MinionId() == id) {
        icon->_starSprite = full;
        icon->_emptyStarSprite = empty;
        icon->RefreshUI();
        return icon;
      }
    return nullptr;
  };
  game::MinionDisplayIcon* locked = find(2301);
  ASSERT_NE(locked, nullptr);
  EXPECT_EQ(locked->_levelText.Get()->text(), "");
  // The text is pieces owned over pieces needed: with 4 in the wallet and a cost of 10 it would
  // read 4/10.
  EXPECT_EQ(locked->_fragmentText.Get()->text(), "4/" + std::to_string(locked->GetRequiredFragmentsForUnlock()));
  EXPECT_EQ(FullStars(locked->_starImages, locked->_starSprite), 0);
  // Ranks count from 0 while a minion shows at least one star, hence rank 0 gives 1 star and rank
  // 3 gives 4.
  for (const auto& [rank, stars] : {std::tuple{0, 1}, std::tuple{3, 4}}) {
    minions->GetMinionSaveData(2401)->currentRank = rank;
    // The rank was changed in the record behind the list's back, so the list is refreshed and the
    // icon looked up again instead of reusing a pointer from before the refresh.
    main->_minionManagement.Get()->Refresh();
    game::MinionDisplayIcon* icon = find(2401);
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(FullStars(icon->_starImages, icon->_starSprite), stars) << "rank " << rank;
    EXPECT_FALSE(icon->_fragmentText.Get()->gameObject()->activeSelf());
  }
}

TEST_F(MinionScreens, APromotableMinionOpensOnThePromotionTab) {
  minions->ForceUnlockMinion(2401);
  const auto row = minions->GetMinionData(2401);
  wallet->SetCurrency(row->rankupCurrencyType, 10000);
  // This is the precondition of the whole test: with a promotion available the tap has to land on
  // the promotion tab, not on the level-up tab. Without the check, a price above the 10000 pieces
  // granted would look like a fault of the screen.
  ASSERT_TRUE(minions->CanPromote(2401, false));
  auto* main = OpenMain();
  main->ChangeTab(game::MinionTabType::MinionManagement);
  RunFrames(2);
  ASSERT_TRUE(Tap("MinionIcon_2401"));
  ASSERT_NE(Upgrade(), nullptr);
  EXPECT_EQ(Upgrade()->Mode(), MinionUpgradeUI::UpgradeMode::RankUp);
}

TEST_F(MinionScreens, TheDetailPopupIsTitledByTheListOrByItsDefault) {
  auto* main = OpenMain();
  main->ChangeTab(game::MinionTabType::MinionManagement);
  RunFrames(2);
  ASSERT_TRUE(Tap("DetailButton"));
  auto* popup = dynamic_cast<game::AllStatPopup*>(ui().IsOpened(typeid(game::AllStatPopup)));
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->_titleText.Get()->text(), L("minion_profile_attack_power"));
  // No minion is unlocked in this test, so the list has nothing to add up and passes no rows, yet
  // the popup still opens with its title.
  EXPECT_TRUE(popup->Shown().empty()) << "no bonus and no passive attack";
  ui().Hide<game::AllStatPopup>();
  RunFrames(3);
  // Only the rows are given this time, without a title. The popup must then show its own default
  // and not the title left from the opening above.
  popup = Open<game::AllStatPopup>({game::AllStatPopup::Lines{{"a", "1"}}});
  EXPECT_EQ(popup->_titleText.Get()->text(), "스탯 정보");
  // The first parameter is expected to be a row list. A string in its place is ignored, so the
  // single row from the call before remains.
  popup->Opened({std::string("not a list")});
  EXPECT_EQ(popup->Shown().size(), 1u) << "without a row list the popup stays as it was";
}

TEST_F(MinionScreens, TheStatPopupListsPooledEffectRows) {
  using Lines = game::AllStatPopup::Lines;
  // The parameters are positional: first the rows, then the title.
  auto* popup = Open<game::AllStatPopup>({Lines{{"a", "+1"}, {"b", "+2"}}, std::string("T")});
  ASSERT_NE(popup, nullptr);
  // The true argument includes inactive objects. That matters for the second search below, where
  // it also finds the row that is no longer in use.
  auto rows = popup->_contentRoot.Get()->gameObject()->GetComponentsInChildren<game::ChipEffectDescSlot>(true);
  ASSERT_EQ(rows.size(), 2u) << "each pair is a row of the shipped effect-row template";
  EXPECT_EQ(rows[1]->descText.Get()->text(), "b");
  EXPECT_EQ(rows[1]->gachaProbabilityText.Get()->text(), "+2");

  // Opened is called on the popup already on screen, to fill it a second time with fewer rows and
  // an empty title.
  popup->Opened({Lines{{"c", "+3"}}, std::string()});
  rows = popup->_contentRoot.Get()->gameObject()->GetComponentsInChildren<game::ChipEffectDescSlot>(true);
  // One row is needed now but two are still found, the spare one being kept for later. Shown,
  // checked next, reports only the rows in use.
  EXPECT_EQ(rows.size(), 2u) << "the rows are pooled, not rebuilt";
  EXPECT_EQ(popup->Shown(), (Lines{{"c", "+3"}}));
  EXPECT_EQ(popup->_titleText.Get()->text(), "T") << "an empty title keeps the shown one";
  ASSERT_TRUE(Tap("CloseButton"));
  RunFrames(3);
  EXPECT_EQ(ui().IsOpened(typeid(game::AllStatPopup)), nullptr);
}

// ---------------------------------------------------------------- upgrade screen

TEST_F(MinionScreens, ALockedMinionOpensInTheUnlockModeWithTheTabsHidden) {
  ASSERT_NE(Open<MinionUpgradeUI>({*minions->GetMinionSaveData(2301)}), nullptr);
  auto* screen = Upgrade();
  EXPECT_EQ(screen->Mode(), MinionUpgradeUI::UpgradeMode::Unlock);
  EXPECT_FALSE(screen->upgradeTab.Get()->gameObject()->activeSelf());
  // Levelling and promotion make no sense before the unlock, so both tabs go away and not just the
  // one not chosen.
  EXPECT_FALSE(screen->rankupTab.Get()->gameObject()->activeSelf());
  EXPECT_FLOAT_EQ(screen->_scrollRect.Get()->verticalNormalizedPosition(), 0.0f);
  EXPECT_EQ(screen->upButtonText.Get()->text(), L("unlock_prefix"));
  // The grade is looked up at the lowest rank of the rarity, the one the minion would start with
  // once unlocked.
  const auto grade = minions->GetGradeInfo(2301, EMinionRarity::Uncommon, minions->GetMinRankForRarity(EMinionRarity::Uncommon));
  // Each comparison adds 1 when its stat has something to show. With an inheritance of 5, no elite
  // bonus and an attack gain of 10 the sum is 1 + 0 + 1, so two boxes are expected.
  EXPECT_EQ(screen->StatBoxes().size(), static_cast<size_t>((grade.atkInheritance >= 1) + (grade.eliteBossDmgBonus > 0.0f) +
                                                            (minions->GetUpgradeData(1)->atkInc > 0)));
  EXPECT_EQ(screen->LevelBox(), nullptr);
}

TEST_F(MinionScreens, TheUnlockViewShowsTheStartingGradeAndMarksShortFragmentsRed) {
  Open<MinionUpgradeUI>({*minions->GetMinionSaveData(2301)});
  auto* screen = Upgrade();
  const EMinionRarity start = minions->GetMinionData(2301)->minionRarity;
  // Rank 0 has no grade row, so a view that looked up rank 0 would find no grade stats to show.
  // The assertion keeps the test meaningful: were there such a row, reading the wrong rank could
  // go unnoticed.
  ASSERT_FALSE(minions->GetGradeInfo(2301, start, 0).IsValid()) << "the shipped grade tables begin at rank 1";
  const auto grade = minions->GetGradeInfo(2301, start, minions->GetMinRankForRarity(start));
  EXPECT_EQ(screen->StatBoxes().size(), static_cast<size_t>((grade.atkInheritance >= 1) + (grade.eliteBossDmgBonus > 0.0f) +
                                                            (minions->GetUpgradeData(1)->atkInc > 0)));
  // The skill box is present even before the unlock, so the player sees what the minion would
  // bring.
  EXPECT_NE(screen->SkillBox(), nullptr);
  auto* cost = screen->_costBox.Get();
  ASSERT_NE(cost->cost1Component.Get(), nullptr);
  // Unlocking is paid in pieces alone, so just the first of the two cost fields is shown.
  EXPECT_TRUE(cost->cost1Component.Get()->gameObject()->activeSelf());
  EXPECT_FALSE(cost->cost2Component.Get()->gameObject()->activeSelf());
  // The colour is part of the text's markup, which is why the code is searched for in the string.
  // The wallet was given no pieces here, so the price counts as short.
  EXPECT_NE(cost->cost1Component.Get()->_amountText.Get()->text().find(game::CostUIComponent::COLOR_SHORT), std::string::npos);
}

// Each tab of the shipped screen carries its icon, lit with the chosen tab and dimmed with the other.
TEST_F(MinionScreens, TheTabIconsFollowTheChosenTab) {
  // The tabs are hidden for a locked minion, so it has to be unlocked before the screen opens.
  minions->ForceUnlockMinion(2401);
  Open<MinionUpgradeUI>({*minions->GetMinionSaveData(2401)});
  auto* screen = Upgrade();
  engine::Image* levelUp = screen->upgradeTabIcon.Get();
  engine::Image* promote = screen->rankupTabIcon.Get();
  ASSERT_TRUE(levelUp != nullptr && promote != nullptr) << "the shipped tabs hold their icons";
  // Checking the parents catches two icons bound the wrong way round, which the colour checks
  // alone could miss.
  EXPECT_TRUE(levelUp->transform()->IsChildOf(screen->upgradeTab.Get()->transform()));
  EXPECT_TRUE(promote->transform()->IsChildOf(screen->rankupTab.Get()->transform()));
  EXPECT_NE(levelUp->sprite(), nullptr);
  EXPECT_NE(promote->sprite(), nullptr);
  EXPECT_EQ(levelUp->color(), screen->_activeIconColor);
  EXPECT_EQ(promote->color(), screen->_inactiveIconColor);
  ASSERT_TRUE(Tap("PromotionTabButton"));
  EXPECT_EQ(screen->Mode(), MinionUpgradeUI::UpgradeMode::RankUp);
  EXPECT_EQ(levelUp->color(), screen->_inactiveIconColor);
  EXPECT_EQ(promote->color(), screen->_activeIconColor);
  RunFrames(2);
  // The check covers the whole screen, but only findings on the tab buttons count here.
  // ADD_FAILURE doesn't stop the loop, so each of them is reported in one run.
  for (const engine::UiFinding& finding : engine::UiCheck::Run(game::GameUiCheck::Options()))
    if (finding.path.find("TabButton") != std::string::npos) ADD_FAILURE() << finding.Line();
}

TEST_F(MinionScreens, TheTopLevelShowsMaxTextsAndToastsOverspec) {
  minions->ForceUnlockMinion(2401);
  // The top level isn't written down in the test but found by walking the table: with rows for
  // levels 1 to 50 the loop stops at 50, as level 51 has none.
  int32_t top = 1;
  while (minions->GetUpgradeData(top + 1)) ++top;
  minions->GetMinionSaveData(2401)->level = top;
  Open<MinionUpgradeUI>({*minions->GetMinionSaveData(2401)});
  auto* screen = Upgrade();
  ASSERT_NE(screen->LevelBox(), nullptr);
  EXPECT_EQ(screen->LevelBox()->nextText.Get()->text(), L("max_level"));
  // At the top level only the attack box is left, and its row sets the current value against the
  // max text because there is no next level to read.
  ASSERT_EQ(screen->StatBoxes().size(), 1u);
  EXPECT_EQ(screen->StatBoxes()[0]->Rows()[0].first, std::to_string(minions->GetUpgradeData(top)->atkInc));
  EXPECT_NE(screen->StatBoxes()[0]->Rows()[0].second.find(L("ui_max")), std::string::npos);
  EXPECT_TRUE(screen->_costBox.Get()->IsMax());
  // The button still accepts the tap at the top level; instead of spending anything the screen
  // answers with a toast.
  ASSERT_TRUE(Tap("ActionButton"));
  EXPECT_EQ(LastToast(), L("minion_overspec"));
}

TEST_F(MinionScreens, PromotionAcrossTheTopRankReachesTheNextRarityAndItsSkill) {
  minions->ForceUnlockMinion(2401);
  auto* record = minions->GetMinionSaveData(2401);
  // The minion is put on the last rank of its rarity, so that the next promotion can't raise the
  // rank any further and has to move on to the next rarity.
  record->currentRank = minions->GetMaxRankForRarity(EMinionRarity::Uncommon);
  wallet->SetCurrency(minions->GetMinionData(2401)->rankupCurrencyType, 10000);
  Open<MinionUpgradeUI>({*record});
  // Tab 1 is the promotion tab. It is chosen explicitly so that the action button promotes the
  // minion and doesn't level it up.
  Upgrade()->ChangeTab(1);
  ASSERT_TRUE(Tap("ActionButton"));
  EXPECT_EQ(record->currentRarity, EMinionRarity::Rare);
  // The rank doesn't carry over: it starts again at the lowest rank of the new rarity.
  EXPECT_EQ(record->currentRank, minions->GetMinRankForRarity(EMinionRarity::Rare));
  auto* popup = dynamic_cast<game::MinionResultPopup*>(ui().IsOpened(typeid(game::MinionResultPopup)));
  ASSERT_NE(popup, nullptr);
  EXPECT_FALSE(popup->StatBoxes().empty());
  std::vector<game::MinionManager::SkillPtr> skills;
  minions->GetUnlockedSkillData(minions->GetMinionData(2401)->skillType, EMinionRarity::Rare, skills);
  // The popup shows a skill only when the rarity just reached brings one. Whether Rare does so for
  // this skill type is decided by the table, so the expectation is worked out from it; skills of
  // lower rarities in the list don't count.
  const bool rareSkill = std::any_of(skills.begin(), skills.end(), [](const auto& s) { return s->skillRarity == EMinionRarity::Rare; });
  EXPECT_EQ(popup->SkillBox() != nullptr, rareSkill);
}

TEST_F(MinionScreens, SteppingWrapsThroughEveryMinionAndShowsItsOwnValues) {
  const auto sorted = minions->GetSortedMinionData();
  minions->ForceUnlockMinion(sorted.front()->id);
  // Unlocking changes the sort order, so the list is read again. The order from before the unlock
  // could differ from the one the screen steps through.
  const auto order = minions->GetSortedMinionData();
  Open<MinionUpgradeUI>({*minions->GetMinionSaveData(order.front()->id)});
  auto* screen = Upgrade();
  ASSERT_TRUE(Tap("PreviousButton"));
  EXPECT_EQ(screen->_currentMinionId(), order.back()->id) << "back from the first shows the last";
  // Only the first minion is unlocked, so the last one is necessarily locked, and stepping onto it
  // has to switch the mode too.
  EXPECT_EQ(screen->Mode(), MinionUpgradeUI::UpgradeMode::Unlock) << "locked ones are reached too";
  ASSERT_TRUE(Tap("NextButton"));
  EXPECT_EQ(screen->_currentMinionId(), order.front()->id);
  // The three taps go from the first to the last, back to the first and on to the second, which
  // covers the wrap in both directions and one plain step.
  ASSERT_TRUE(Tap("NextButton"));
  EXPECT_EQ(screen->_currentMinionId(), order[1]->id);
  EXPECT_EQ(TextOf("MinionNameText"), L(order[1]->MinionData::name));
}

// ---------------------------------------------------------------- widgets

TEST_F(MinionScreens, StarRowsAndLevelBoxHeights) {
  // The box is created straight from its template, outside a screen. The test owns it and has to
  // destroy it at the end.
  auto* box = engine::Object::Instantiate(std::string_view("UI/MinionLevelBox"))->GetComponent<game::MinionLevelBox>();
  ASSERT_NE(box, nullptr);
  game::MinionRankStar* stars = box->starImages.Get();
  stars->fullStar = std::make_shared<engine::Sprite>(1, 8, 8);
  stars->emptyStar = std::make_shared<engine::Sprite>(2, 8, 8);
  // Each case gives the current rank, the next rank and the full stars expected in each row. Ranks
  // 0 and 3 light 1 and 4 stars. A current rank of 4 or -1 is out of range and empties both rows,
  // even though the next rank would be valid by itself.
  for (const auto& [cur, next, curFull, nextFull] : {std::tuple{0, 3, 1, 4}, std::tuple{4, 1, 0, 0}, std::tuple{-1, 2, 0, 0}}) {
    stars->SetRankStar(cur, next);
    EXPECT_EQ(stars->FullCount(false), curFull) << cur;
    EXPECT_EQ(stars->FullCount(true), nextFull) << next;
  }
  // With the star rows shown, the box and its image are both 130 taller than in the level view:
  // 380 against 250 and 270 against 140.
  box->SetRank(EMinionRarity::Rare, 1, EMinionRarity::Epic, 2, false);
  EXPECT_FLOAT_EQ(box->GetComponent<engine::RectTransform>()->sizeDelta().y, 380.0f);
  EXPECT_FLOAT_EQ(box->upgradeImageRect.Get()->sizeDelta().y, 270.0f);
  // The same box is reused from the rank view, so SetLevel must undo what SetRank did: shrink both
  // rects again and hide the stars.
  box->SetLevel(3, 4, false);
  EXPECT_FLOAT_EQ(box->GetComponent<engine::RectTransform>()->sizeDelta().y, 250.0f);
  EXPECT_FLOAT_EQ(box->upgradeImageRect.Get()->sizeDelta().y, 140.0f);
  EXPECT_FALSE(stars->gameObject()->activeSelf());
  engine::Object::DestroyImmediate(box->gameObject());
}

TEST_F(MinionScreens, StatRowsPrefixTheirLabelUnlessMax) {
  auto* box = engine::Object::Instantiate(std::string_view("UI/MinionStatBox"))->GetComponent<game::MinionStatBox>();
  using Map = game::MinionStatBox::StatMap;
  // An empty label adds nothing, not even the separating space, so the values appear as they were
  // given.
  box->Initialize("H", Map{{"", {"+1", "+2"}}}, false, false);
  EXPECT_EQ(box->Rows()[0], std::make_pair(std::string("+1"), std::string("+2")));
  box->Initialize("H", Map{{"Atk", {"+1", "+2"}}}, false, false);
  EXPECT_EQ(box->Rows()[0], std::make_pair(std::string("Atk +1"), std::string("Atk +2")));
  // The last argument marks the maximum: the current value keeps its label, while the second text
  // stands alone as MAX and not as Atk MAX.
  box->Initialize("H", Map{{"Atk", {"+1", "MAX"}}}, false, true);
  EXPECT_EQ(box->Rows()[0], std::make_pair(std::string("Atk +1"), std::string("MAX")));
  // An unlock row shows the stat's name against the value it brings; a preview row only the
  // description on the value side.
  box->InitializeUnlockState("H", Map{{"Succession", {"unused", "+5%"}}});
  // The first value of the pair plays no part in an unlock row, which the text unused makes
  // visible: it must not appear in the result.
  EXPECT_EQ(box->Rows()[0], std::make_pair(std::string("Succession"), game::TextUtility::ColorText("+5%", "FDE64A")));
  box->InitializeUnlockPreviews("H", {"desc"});
  EXPECT_EQ(box->Rows()[0], std::make_pair(std::string(), std::string("desc")));
  box->gameObject()->SetActive(false);
  EXPECT_TRUE(box->Rows().empty()) << "a disabled box drops its rows";
  // Disabling has just emptied the box, so it is switched on again and filled anew before its row
  // objects are examined.
  box->gameObject()->SetActive(true);
  box->Initialize("H", Map{{"Atk", {"+1", "MAX"}}}, false, true);
  // Each row is a stat row whose two labels show the texts (the rows of the earlier fillings go
  // at the end of the frame).
  RunFrames(1);
  std::vector<game::MinionUpgradeText*> rows;
  // The search includes inactive objects, so rows from earlier fillings that are already marked as
  // destroyed are left out before counting.
  for (game::MinionUpgradeText* row : box->GetComponentsInChildren<game::MinionUpgradeText>(true))
    if (!row->gameObject()->IsDestroyed()) rows.push_back(row);
  ASSERT_EQ(rows.size(), 1u);
  ASSERT_TRUE(rows[0]->curStatText && rows[0]->nextStatText);
  EXPECT_EQ(rows[0]->curStatText->text(), "Atk +1");
  EXPECT_EQ(rows[0]->nextStatText->text(), "MAX");
  // Change rows come from the change-row template, unlock and preview rows from the other one,
  // each under the box's row container.
  const auto rowNames = [box] {
    // Lists the template names of the current rows in order and checks on the way that each hangs
    // under the container. It reads the box at the time of the call, so it can be reused after
    // each new filling.
    std::vector<std::string> names;
    for (const auto& ref : box->boxes) {
      names.push_back(ref.Get() != nullptr ? ref.Get()->gameObject()->name() : std::string("(gone)"));
      EXPECT_EQ(ref.Get()->transform()->parent(), box->textContainer.Get());
    }
    return names;
  };
  EXPECT_EQ(rowNames(), std::vector<std::string>{"MinionUpgradeText"});
  // Two entries, one of them without a label, must both use the preview template: the kind of
  // filling picks the template, not the label.
  box->InitializeUnlockState("H", Map{{"Succession", {"", "+5%"}}, {"", {"", "+1"}}});
  EXPECT_EQ(rowNames(), (std::vector<std::string>{"MinionUnlockPreviewText", "MinionUnlockPreviewText"}));
  box->InitializeUnlockPreviews("H", {"desc"});
  EXPECT_EQ(rowNames(), std::vector<std::string>{"MinionUnlockPreviewText"});
  engine::Object::DestroyImmediate(box->gameObject());
}

// A tap on a skill icon of the upgrade screen shows that skill's description in the row's tooltip,
// over the icon; the row has an icon for every skill of the minion's type.
TEST_F(MinionScreens, TappingASkillIconShowsItsDescriptionOverIt) {
  ASSERT_NE(Open<MinionUpgradeUI>({*minions->GetMinionSaveData(2301)}), nullptr);
  game::MinionSkillBox* box = Upgrade()->SkillBox();
  ASSERT_NE(box, nullptr);
  ASSERT_FALSE(box->_skillIcons.empty());
  // Id 0 stands for an icon that has no skill assigned.
  for (const auto& each : box->_skillIcons) EXPECT_NE(each.Get()->SkillId(), 0) << "every skill of the type has its icon";
  game::MinionSkillIcon* icon = box->_skillIcons[1].Get();
  ASSERT_NE(icon, nullptr);
  game::InputDismissTooltip* tooltip = icon->_tooltip.Get();
  ASSERT_NE(tooltip, nullptr) << "the row's icons share one tooltip";
  // The tooltip must be hidden to begin with, otherwise its being visible after the tap would
  // prove nothing.
  EXPECT_FALSE(tooltip->_visible);
  // The event system is used directly and not through the path helper, because the icon is at hand
  // as an object and the return value tells which element took the tap.
  engine::GameObject* hit = engine::EventSystem::Current().Tap(engine::EventSystem::ElementCenter(icon->gameObject()));
  RunFrames(2);
  EXPECT_EQ(hit, icon->gameObject());
  EXPECT_TRUE(tooltip->_visible);
  EXPECT_FALSE(icon->ShownDescription().empty());
  EXPECT_EQ(tooltip->_text.Get()->text(), icon->ShownDescription());
  const auto tip = tooltip->_root.Get()->WorldRect();
  const auto at = icon->GetComponent<engine::RectTransform>()->WorldRect();
  // Either rect may be the larger one, so it is enough that one of them contains the centre of the
  // other.
  EXPECT_TRUE(tip.Contains(at.CenterX(), at.CenterY()) || at.Contains(tip.CenterX(), tip.CenterY()))
      << "the tooltip stands at the tapped icon";
}

TEST_F(MinionScreens, ASkillDescriptionTakesItsSevenArguments) {
  game::MinionSkillDataSO skill;
  skill.skllDesc = "{0}|{1}|{2}|{3}|{4}|{5}|{6}";
  // Each argument holds its own position as its value, so a swapped or missing one shows up in the
  // text. Placeholder {0} takes arg1 and {6} takes arg7.
  skill.arg1 = 1, skill.arg2 = 2, skill.arg3 = 3, skill.arg4 = 4, skill.arg5 = 5, skill.arg6 = 6, skill.arg7 = 7;
  EXPECT_EQ(game::MinionSkillIcon::Describe(skill), "1|2|3|4|5|6|7");
}

// ---------------------------------------------------------------- gacha shop

TEST_F(MinionScreens, NineTicketsOpenThePurchaseAndTenAreSpentExactly) {
  wallet->SetCurrency(ECurrencyType::MinionGachaCurrency, 9);
  auto* main = OpenMain();
  ASSERT_TRUE(Tap("TenGachaButton"));
  // One ticket short of ten, the draw spends nothing at all and the purchase popup opens instead.
  EXPECT_EQ(wallet->GetCurrency(ECurrencyType::MinionGachaCurrency), 9);
  EXPECT_NE(ui().IsOpened(typeid(game::MaterialShopPurchasePopupUI)), nullptr);
  ui().HideAllPopups().Forget();
  RunFrames(3);
  wallet->SetCurrency(ECurrencyType::MinionGachaCurrency, 10);
  main->_gachaShop.Get()->isSkip = true;
  // The request is made directly with the skip already set. Forget lets the task run without being
  // awaited, so the frames after it give the draw time to finish.
  main->_gachaShop.Get()->RequestRecruit(10).Forget();
  RunFrames(3);
  EXPECT_EQ(wallet->GetCurrency(ECurrencyType::MinionGachaCurrency), 0);
  EXPECT_NE(ui().IsOpened(typeid(game::RewardClaimPopupUI)), nullptr) << "with the skip on the rewards show at once";
}

TEST_F(MinionScreens, TicketPriceAndDailyLimitWithAndWithoutBalanceValues) {
  auto* main = OpenMain();
  game::MinionGachaShop* shop = main->_gachaShop.Get();
  // No balance manager exists yet, so these are the shop's built-in values: 30 gems a ticket and
  // 10 tickets a day.
  EXPECT_EQ(shop->GetTicketPrice(), 30);
  EXPECT_EQ(shop->GetDailyPurchaseLimit(), 10);
  wallet->SetCurrency(ECurrencyType::Gem, 1000);
  // Eleven is one over the limit, and the purchase is refused as a whole, not cut down to ten.
  shop->OnTicketPurchase(11);
  EXPECT_EQ(wallet->GetCurrency(ECurrencyType::MinionGachaCurrency), 0) << "beyond the day's limit";
  shop->OnTicketPurchase(10);
  EXPECT_EQ(wallet->GetCurrency(ECurrencyType::MinionGachaCurrency), 10);
  // Ten tickets at 30 gems cost 300, which leaves 700 of the 1000.
  EXPECT_EQ(wallet->GetCurrency(ECurrencyType::Gem), 700);
  EXPECT_EQ(shop->GetRemain(), 0);
  minions->GetSaveData()->dailyPurchasedCount = 0;  // the next server day
  EXPECT_EQ(shop->GetRemain(), 10);
  // From here on the manager exists but holds no values. The shop now asks it and takes the 0 it
  // reads, without going back to the built-in 30 and 10.
  auto balance = Own<game::BalanceValueManager>();
  EXPECT_EQ(shop->GetTicketPrice(), 0) << "with the manager but without the values both read 0";
  EXPECT_EQ(shop->GetRemain(), 0);
  // The daily limit reads the punch-king level-up card limit's row; another row plays no part.
  balance->ApplyBalanceText(R"({"datas":[{"id":13,"name":"PUNCHKING_LEVELUP_CARD_MAX_COUNT","value":3},)"
                            R"({"id":16,"name":"OTHER","value":7}]})");
  // The limit comes from the row with id 13, which gives 3; the 7 in the other row must not turn
  // up.
  EXPECT_EQ(shop->GetDailyPurchaseLimit(), 3);
}

TEST_F(MinionScreens, ProbabilityTexts) {
  using Item = game::MinionGachaProbabilityItem;
  // Zero weight reads as under a hundredth of a percent, and a zero total gives 0% without a
  // division by zero. The other two show the rounding to two places: 12.5 of 100 is 12.50% and 1
  // of 3 is 33.33%.
  for (const auto& [weight, total, text] : {std::tuple{0.0f, 100.0f, "<0.01%"}, std::tuple{5.0f, 0.0f, "0%"},
                                            std::tuple{12.5f, 100.0f, "12.50%"}, std::tuple{1.0f, 3.0f, "33.33%"}})
    EXPECT_EQ(Item::FormatProbability(weight, total), text) << weight << "/" << total;
  Open<game::MinionGachaProbabilityPopup>();
  auto* popup = dynamic_cast<game::MinionGachaProbabilityPopup*>(ui().IsOpened(typeid(game::MinionGachaProbabilityPopup)));
  ASSERT_NE(popup, nullptr);
  ASSERT_EQ(popup->Slots().size(), minions->GetDropDataList().size());
  Item* item = popup->Slots().front();
  // The name the widget gives for amount 0 is kept and used as the expected start of the text with
  // an amount, so the test doesn't depend on the localized wording.
  const auto name = item->FormatCurrency(ECurrencyType::MinionPiece_2301, 0.0f);
  EXPECT_EQ(name.find(" x "), std::string::npos) << "amount 0 shows the name alone";
  EXPECT_EQ(item->FormatCurrency(ECurrencyType::MinionPiece_2301, 3.0f), name + " x 3");
}

// ---------------------------------------------------------------- draw presentation

class MinionGachaPresentation : public MinionScreens {
 protected:
  // The main screen is opened here because the effect panel belongs to its gacha shop. If the
  // panel is missing, the fatal assertion keeps the test body from running with a null pointer.
  void SetUp() override {
    MinionScreens::SetUp();
    main = OpenMain();
    panel = main->_gachaShop.Get()->_effectPanel.Get();
    ASSERT_NE(panel, nullptr);
  }
  // Starts a run and counts each completion callback, so a test can tell a run that called back
  // once from one that never did or did so twice. The returned task shows whether the run has
  // ended.
  engine::Task<> Play(game::MinionGachaEffectPanel::Rewards rewards, bool skip = false) {
    return panel->PlayEffectAsync(std::move(rewards), skip, [this] { ++completed; });
  }
  bool PopupOpen() { return ui().IsOpened(typeid(game::RewardClaimPopupUI)) != nullptr; }
  game::MinionMainUI* main = nullptr;
  game::MinionGachaEffectPanel* panel = nullptr;
  int completed = 0;
};

TEST_F(MinionGachaPresentation, TheRarestPieceColoursTheEffects) {
  // Gold isn't a minion piece, so there is no rarity to colour by and the common tap effect is
  // used.
  auto task = Play({{ECurrencyType::Gold, 5}});
  RunFrames(5);
  EXPECT_FALSE(panel->HasFragment());
  EXPECT_EQ(panel->ActiveTapEffect(), panel->_tapVFXCommon.Get());
  // The first Advance ends the idle phase and the one after the 30 frames ends the finish phase;
  // only then does the task complete and the reward popup open.
  panel->Advance();
  RunFrames(30);
  EXPECT_TRUE(panel->_finishVFXWhite.Get()->activeSelf());
  panel->Advance();
  RunFrames(3);
  EXPECT_TRUE(task.IsCompleted());
  EXPECT_EQ(completed, 1);
  EXPECT_TRUE(PopupOpen());
  EXPECT_FALSE(panel->gameObject()->activeSelf());
  const EMinionRarity uncommon = panel->GetRarityFromCurrencyType(ECurrencyType::MinionPiece_2301);
  const EMinionRarity other = panel->GetRarityFromCurrencyType(ECurrencyType::MinionPiece_2101);
  ui().HideAllPopups().Forget();
  RunFrames(3);
  // The expected rarity is the higher of the two pieces actually won. The third entry has amount 0
  // and is left out of the comparison.
  auto mixed = Play({{ECurrencyType::MinionPiece_2301, 2}, {ECurrencyType::MinionPiece_2101, 1}, {ECurrencyType::MinionPiece_2201, 0}});
  EXPECT_TRUE(panel->HasFragment());
  EXPECT_EQ(panel->HighestRarity(), std::max(uncommon, other));
  // The run is cancelled and given a few frames to wind down, so it isn't still playing when the
  // fixture is torn down.
  panel->gameObject()->SetActive(false);  // cancels
  RunFrames(3);
}

TEST_F(MinionGachaPresentation, TapsAdvanceEachPhaseAndCancellationOpensNoPopup) {
  auto task = Play({{ECurrencyType::MinionPiece_2301, 1}});
  RunFrames(2);
  ASSERT_TRUE(panel->IsWaiting());
  panel->Advance();  // the idle phase ends
  RunFrames(2);
  // The animator flag shows that the run has moved on to its second phase, while the task itself
  // is still open.
  EXPECT_TRUE(panel->_effectAnimator.Get()->GetBool("IsFinished"));
  EXPECT_FALSE(task.IsCompleted());
  // Disabling the panel cancels the run in the middle of the second phase. The task still
  // completes and calls back, so whoever waits for it isn't left hanging, but no rewards are
  // shown.
  panel->gameObject()->SetActive(false);
  RunFrames(3);
  EXPECT_TRUE(task.IsCompleted());
  EXPECT_EQ(completed, 1) << "a cancelled run still calls back";
  EXPECT_FALSE(PopupOpen());
}

TEST_F(MinionGachaPresentation, SkipAndEmptyRewards) {
  auto skipped = Play({{ECurrencyType::MinionPiece_2301, 1}}, true);
  // No frames are run before this check: with the skip on, the whole run finishes within the call
  // itself.
  EXPECT_TRUE(skipped.IsCompleted());
  EXPECT_EQ(completed, 1);
  EXPECT_TRUE(PopupOpen());
  EXPECT_FALSE(panel->gameObject()->activeSelf());
  ui().HideAllPopups().Forget();
  RunFrames(3);
  // Without rewards the phases still play. Nobody taps here, so each has to end by its own time
  // limit, within 400 frames altogether, and with nothing to show no popup follows.
  auto empty = Play({});
  RunUntil([&] { return empty.IsCompleted(); }, 400);
  EXPECT_TRUE(empty.IsCompleted()) << "both phases run out on their own";
  EXPECT_FALSE(PopupOpen());
}

// ---------------------------------------------------------------- result popup

TEST_F(MinionScreens, TheResultPopupSkipsItsIntroOrClosesOnATap) {
  game::MinionResultPayload payload;
  payload.IsLevelUp = true;
  payload.MinionId = 2401;
  // One group makes one stat box. Its first text is the heading, followed by the rows as label,
  // current value and next value.
  payload.StatGroups.push_back({"minion_passive_atk", {{"", {"+1", "+2"}}}});
  auto* popup = ui().Show<game::MinionResultPopup>({payload});
  RunFrames(1);
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->StatBoxes().size(), 1u);
  EXPECT_EQ(popup->SkillBox(), nullptr);
  // A tap during the intro jumps to its end, with the popup fully opaque, but doesn't close it.
  popup->OnBackgroundClicked();  // during the intro
  EXPECT_TRUE(popup->AnimationFinished());
  EXPECT_FLOAT_EQ(popup->_canvasGroup.Get()->alpha(), 1.0f);
  // The two waits bracket the automatic closing: still open 30 frames after the tap, gone after
  // 90.
  RunFrames(30);
  EXPECT_NE(ui().IsOpened(typeid(game::MinionResultPopup)), nullptr);
  RunFrames(60);
  EXPECT_EQ(ui().IsOpened(typeid(game::MinionResultPopup)), nullptr) << "it still closes about a second after the tap";
  popup = ui().Show<game::MinionResultPopup>({payload});
  RunFrames(25);
  // This makes sure the intro has run out by itself; otherwise the tap below would only skip it.
  ASSERT_TRUE(popup->AnimationFinished());
  popup->OnBackgroundClicked();
  // No frames run between the tap and this check, so the popup has to close within the click
  // handler.
  EXPECT_EQ(ui().IsOpened(typeid(game::MinionResultPopup)), nullptr) << "a tap after the intro closes at once";
}

}  // namespace minion_screens_test
