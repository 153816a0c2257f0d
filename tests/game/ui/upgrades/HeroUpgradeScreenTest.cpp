// The Marine's upgrade screen on the shipped ranks with a test wallet.

#include <gtest/gtest.h>

#include <cstdio>

#include "game/core/localization/LocalizationManager.h"
#include "game/core/messages/AppMessages.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "game/meta/upgrades/ui/HeroUpgradeUI.h"
#include "game/ui/lobby/LobbyTemplates.h"
#include "game/ui/widgets/items/TopCurrencyBoxComponent.h"
#include "game/ui/reddot/RedDotComponent.h"
#include "game/ui/upgrades/UpgradeScreenFixture.h"
#include "pellum/services/IMessageBrokerService.h"
#include "pellum/services/Installer.h"
#include "game/ui/core/UITemplates.h"
#include "support/LayoutBoxes.h"
#include "support/ScopedLocale.h"
#include "support/UiFindings.h"

namespace {

using game::ECurrencyType;

// Runs the hero upgrade screen against a hero manager and a wallet whose contents each test sets
// before Open(), so that the first drawing already shows them. Purchases go through
// OnUpgradeOptionClicked(), and their effect is read both from the manager's rank and counts and
// from the screen's texts, colours and sprites. Frames have to run after an action, since the
// promotion animation and the closing of the screen take time. Other tests cover layout,
// languages, tutorial events and tabs without buying anything.
class HeroUpgradeScreen : public test_ui::UpgradeScreenTest {
 protected:
  game::HeroUpgradeUI* Open() {
    auto* screen = ui().Show<game::HeroUpgradeUI>();
    RunFrames(3);
    return screen;
  }
  // The first option of the current rank that is not maxed; -1 when none.
  int32_t OpenOption() {
    // Upgrade counts belong to a rank and an option together, so the current rank's id goes into
    // the lookup. A missing rank row skips the loop and gives -1.
    auto row = hero->CurrentRankData();
    for (int32_t i = 0; row != nullptr && i < 3; ++i)
      if (row->IsUpgradeOptionValid(i) && hero->GetOptionUpgradeCount(row->rankID, i) < row->GetMaxUpgradeCount(i))
        return i;
    return -1;
  }
};

// The screen's balances stand on its own top bar, laid where the lobby's player bar runs and as
// large, above its panel: the top of the screen is one whole bar, not the lobby's bar with its
// balances left out under the screen's own.
TEST_F(HeroUpgradeScreen, TheBalancesStandOnAWholeTopBarOverTheLobbysPlayerBar) {
  auto* screen = Open();
  ASSERT_NE(screen, nullptr);
  engine::GameObject& root = *screen->gameObject();
  engine::Transform* top = root.transform()->Find("TopBar");
  ASSERT_NE(top, nullptr);
  auto* rect = top->GetComponent<engine::RectTransform>();
  EXPECT_EQ(rect->sizeDelta(), game::LobbyTemplates::PLAYER_BAR_SIZE);
  EXPECT_EQ(rect->anchoredPosition().y, game::LobbyTemplates::PLAYER_BAR_Y);
  ASSERT_NE(top->GetComponent<engine::Image>(), nullptr) << "an opaque bar of its own";
  EXPECT_EQ(top->GetComponent<engine::Image>()->color().a, 1.0f);
  EXPECT_TRUE(support::Encloses(support::BoxOf(*top->gameObject()), support::BoxOf(*screen->_topCurrencyBox->gameObject())));
  // World y grows upwards, so the bar's lower edge has to be at or over the panel's upper edge.
  EXPECT_GE(support::BoxOf(*top->gameObject()).yMin(), support::BoxOf(root, "MainPanel").yMax()) << "above the panel";
}

TEST_F(HeroUpgradeScreen, BuyingOutARankRedrawsThenPlaysThePromotion) {
  auto row = hero->CurrentRankData();
  ASSERT_NE(row, nullptr);
  // The wallet holds exactly one rank's worth of both currencies: the price of one upgrade times
  // the number of upgrades the promotion takes. A purchase that charged more than its price would
  // run out of money before the new rank.
  wallet->SetCurrency(ECurrencyType::Gold, row->goldCost * row->TotalUpgradesForPromotion());
  wallet->SetCurrency(ECurrencyType::MarineKit, row->marineKitCost * row->TotalUpgradesForPromotion());
  auto* screen = Open();
  ASSERT_NE(screen, nullptr);
  const int32_t first = hero->CurrentRankID();
  int32_t purchases = 0;
  // The promotion happens inside a click, so the rank is read again on each pass. The limit of 200
  // ends the loop if clicks stop leading to a purchase, and the rank check after it then fails.
  while (hero->CurrentRankID() == first && purchases < 200) {
    const int32_t option = OpenOption();
    // -1 here would mean that every option is maxed while the rank has not moved.
    ASSERT_GE(option, 0);
    screen->OnUpgradeOptionClicked(option);
    ++purchases;
    RunFrames(1);
  }
  ASSERT_EQ(hero->CurrentRankID(), first + 1);
  EXPECT_TRUE(screen->IsPromotionPlaying());
  EXPECT_FALSE(screen->_closeButton->IsInteractable()) << "the buttons wait for the animation";
  // The bar fills to 1, then the new rank's progress is drawn as a tween, not snapped.
  bool filled = false;
  bool tweenedDown = false;
  // The slider is sampled while the frames run. Only a value between 0.05 and 0.95 seen after the
  // full bar counts as the tween: a bar that jumped from 1 straight to 0 would never show one. The
  // wait ends once the promotion is counted as played, or gives up at the limit of 400.
  ASSERT_TRUE(RunUntil(
      [&] {
        const float v = screen->_promotionProgressSlider->value();
        if (v >= 0.999f) filled = true;
        else if (filled && v > 0.05f && v < 0.95f) tweenedDown = true;
        return screen->PromotionsPlayed() == 1;
      },
      400));
  EXPECT_TRUE(filled);
  EXPECT_TRUE(tweenedDown) << "the new rank's progress eases in";
  EXPECT_TRUE(screen->_closeButton->IsInteractable());
  EXPECT_EQ(screen->_currentRankNameText->text(),
            game::LocalizationManager::GetLocalizedText(hero->CurrentRankData()->rankName));
  EXPECT_EQ(screen->_upgradeOptionCounts[0]->text().find("Max"), std::string::npos) << "drawn for the new rank";
  std::printf("hero upgrade: purchases %d rank %d -> %d promotion played\n", purchases, first, hero->CurrentRankID());
}

TEST_F(HeroUpgradeScreen, PricesReadInUnitsThousandsAndMillions) {
  struct Case {
    int32_t amount;
    const char* text;
  };
  // The unit is chosen from the raw amount and the rounding comes afterwards: 999999 is below a
  // million, so it is divided by 1000 to 999.999 and reads "x1000.0K", not "x1.0M".
  for (const Case& c : {Case{999, "x999"}, Case{1000, "x1.0K"}, Case{1500, "x1.5K"}, Case{999999, "x1000.0K"},
                        Case{1000000, "x1.0M"}})
    EXPECT_EQ(game::HeroUpgradeUI::FormatPrice(c.amount), c.text) << c.amount;
}

TEST_F(HeroUpgradeScreen, GoldCoveredAndKitShortOpensTheKitPopup) {
  auto row = hero->CurrentRankData();
  // Gold covers one upgrade exactly and the kits are one short, so the two prices must be coloured
  // differently and the shortage must name the kits.
  wallet->SetCurrency(ECurrencyType::Gold, row->goldCost);
  wallet->SetCurrency(ECurrencyType::MarineKit, row->marineKitCost - 1);
  auto* screen = Open();
  EXPECT_EQ(screen->_upgradeOptionGoldCosts[0]->color(), engine::Color::White());
  EXPECT_EQ(screen->_upgradeOptionKitCosts[0]->color(), game::HeroUpgradeUI::PRICE_SHORT_COLOR);
  EXPECT_FALSE(screen->_enhanceEffectGO[0]->activeSelf());
  ASSERT_NE(screen->_normalSprite, nullptr);
  EXPECT_EQ(screen->_upgradeOptionBackgrounds[0]->sprite(), screen->_normalSprite);
  EXPECT_NE(screen->_upgradeOptionIcons[0]->sprite(), nullptr) << "the option's parameter icon";
  screen->OnUpgradeOptionClicked(0);
  ASSERT_EQ(wallet->shortages.size(), 1u);
  EXPECT_EQ(wallet->shortages[0].first, ECurrencyType::MarineKit);
  // The refused click bought nothing.
  EXPECT_EQ(hero->TotalUpgradeCount(), 0);
}

TEST_F(HeroUpgradeScreen, TheLastRankReadsMaxAndTheHighestRank) {
  game::HeroUpgradeManager::CountMap counts;
  // Ranks are walked upwards from 1 until one has no data, so the test follows the table's length;
  // it relies on the rank ids having no gaps.
  int32_t last = 1;
  while (hero->GetRankData(last + 1) != nullptr) ++last;
  auto row = hero->GetRankData(last);
  // The counts are keyed by rank and option. Only the last rank is filled, each option to its own
  // maximum, which leaves nothing to buy.
  for (int32_t i = 0; i < 3; ++i) counts[{last, i}] = row->GetMaxUpgradeCount(i);
  hero->LoadProgress(last, &counts);
  auto* screen = Open();
  EXPECT_EQ(screen->_nextRankNameText->text(), "MAX");
  EXPECT_EQ(screen->_nextRequiredUpgradeCountText->text(),
            game::LocalizationManager::GetLocalizedText("highest_rank_achieved"));
  EXPECT_FALSE(game::UITemplates::CaptionOf(screen->_nextRequiredUpgradeCountText.Get())->gameObject()->activeSelf())
      << "no next rank to count toward";
  EXPECT_EQ(screen->_upgradeOptionValues[0]->text(), "Max");
  EXPECT_FALSE(screen->_upgradeBottomBox[0]->activeSelf());
  ASSERT_NE(screen->_maxUpgradeSprite, nullptr);
  EXPECT_EQ(screen->_upgradeOptionBackgrounds[0]->sprite(), screen->_maxUpgradeSprite);
  // A maxed option is still clickable and answers with a message instead of a purchase.
  screen->OnUpgradeOptionClicked(0);
  RunFrames(1);
  EXPECT_NE(LastToast(), "") << "a maxed option answers with toast 15";
}

// Mend: in the Korean game the next rank's count ("9") under the bar stood with no word near it;
// a caption between the two counts says what they count.
TEST_F(HeroUpgradeScreen, TheRankCountsReadUnderTheirCaptionInEachLanguage) {
  for (const char* code : {"en", "ko"}) {
    SCOPED_TRACE(code);
    // The locale lasts for one pass of the loop. The screen is closed before the pass ends, so the
    // next language draws a newly opened one.
    support::ScopedLocale locale(code);
    ASSERT_TRUE(locale.Selected());
    auto* screen = Open();
    ASSERT_NE(screen, nullptr);
    // Makes sure the text is the bare number, the case the search for lone figures below is about.
    ASSERT_EQ(screen->_nextRequiredUpgradeCountText->text(), std::to_string(hero->TotalRequiredUpgradesForNextRank()));
    for (const std::string& line : support::UiFindingsOf(screen->gameObject(), engine::UiFindingKind::LoneFigure)) ADD_FAILURE() << line;
    ui().Hide<game::HeroUpgradeUI>();
    RunFrames(3);
  }
}

TEST_F(HeroUpgradeScreen, TheScreenKeepsTheTutorialStateOfItsOwnActivationEventsWhileOpen) {
  auto* screen = Open();
  ASSERT_NE(screen, nullptr);
  auto* broker = pellum::MainInstaller::Resolve<pellum::IMessageBrokerService>();
  // The event carries the screen's name, which is how the screen tells its own events from others.
  // The second event below would clear both the flag and the step if the name were not compared.
  broker->PublishSafe(game::TutorialUIActivationEvent("HeroUpgradeUI", true, game::ETutorialStep::Block2_InProgress));
  EXPECT_TRUE(screen->IsTutorialActive());
  EXPECT_EQ(screen->CurrentTutorialStep(), game::ETutorialStep::Block2_InProgress);
  broker->PublishSafe(game::TutorialUIActivationEvent("LobbyMainUI", false, game::ETutorialStep::None));
  EXPECT_TRUE(screen->IsTutorialActive()) << "another screen's event";
  EXPECT_EQ(screen->CurrentTutorialStep(), game::ETutorialStep::Block2_InProgress);
  ui().Hide<game::HeroUpgradeUI>();
  RunFrames(3);
  ASSERT_EQ(ui().IsOpened<game::HeroUpgradeUI>(), nullptr);
  // The closed screen was destroyed and heard its last event: the next one reaches nobody.
  broker->PublishSafe(game::TutorialUIActivationEvent("HeroUpgradeUI", false, game::ETutorialStep::None));
}

TEST_F(HeroUpgradeScreen, TheCurrentTabIgnoresItsOwnTap) {
  auto* screen = Open();
  EXPECT_EQ(screen->CurrentTabIndex(), 0);
  screen->_tabButtons[0]->Click();
  EXPECT_EQ(screen->CurrentTabIndex(), 0);
  EXPECT_TRUE(screen->_heroUpgradePanel->activeSelf());
  // Switching to another tab shows its panel and hides the previous one, which proves that the tap
  // on tab 0 was ignored because that tab was open and not because taps do nothing.
  screen->_tabButtons[2]->Click();
  EXPECT_EQ(screen->CurrentTabIndex(), 2);
  EXPECT_TRUE(screen->_weaponSkinPanel->activeSelf());
  EXPECT_FALSE(screen->_heroUpgradePanel->activeSelf());
}

}  // namespace

namespace {

TEST_F(HeroUpgradeScreen, TheSkinTabsCarryTheirBadges) {
  auto* screen = Open();
  ASSERT_NE(screen, nullptr);
  ASSERT_EQ(screen->_tabRedDots.size(), 3u);
  // The list keeps an empty entry for the upgrade tab, so a badge has the same index as its tab
  // button.
  EXPECT_FALSE(screen->_tabRedDots[0]) << "the upgrade tab has none";
  ASSERT_TRUE(screen->_tabRedDots[1]);
  ASSERT_TRUE(screen->_tabRedDots[2]);
  EXPECT_EQ(screen->_tabRedDots[1]->NodeID(), "Lobby.Character.HeroUpgrade.HeroSkin");
  EXPECT_EQ(screen->_tabRedDots[2]->NodeID(), "Lobby.Character.HeroUpgrade.WeaponSkin");
  // The badge sits on the tab button's own object, not on a child of it.
  EXPECT_EQ(screen->_tabRedDots[1]->gameObject(), screen->_tabButtons[1]->gameObject());
}

}  // namespace

namespace {

// The shipped screen carries its own currency bar: gold, gems and the Marine's kits, drawn.
TEST_F(HeroUpgradeScreen, TheCurrencyBarShowsGoldGemsAndMarineKits) {
  auto* screen = Open();
  ASSERT_NE(screen, nullptr);
  ExpectCurrencyBar(screen->_topCurrencyBox, {ECurrencyType::Gold, ECurrencyType::Gem, ECurrencyType::MarineKit});
}

}  // namespace
