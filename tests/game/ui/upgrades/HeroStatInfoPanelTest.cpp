// The Marine's stat panel over the shipped stat records: rows in index order with the managers'
// values (every one "0" without the damage manager), the unlocked cards of the current hero rank,
// both lists rebuilt per opening and gone once it closes; and the number rewriting of a stat row.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/object/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "game/battle/cards/CardManager.h"
#include "game/battle/cards/ui/CardInfoTemplates.h"
#include "game/battle/cards/ui/unlock/CardUnlockStatItem.h"
#include "game/battle/cards/ui/ICardDetailPanelOpener.h"
#include "game/meta/upgrades/CardUnlockPopupRequest.h"
#include "pellum/services/Installer.h"
#include "game/battle/damage/DamageCalculationManager.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/data/DataAssetLoaders.h"
#include "game/data/units/CardDataSO.h"
#include "game/ui/upgrades/UpgradeScreenFixture.h"
#include "game/ui/widgets/stats/HeroStatInfoPanel.h"
#include "game/ui/widgets/stats/StatInfoItem.h"

namespace {

using game::HeroStatInfoPanel;

// Checks the hero stat panel as a player would meet it: managers, cards and hero progress are put
// in place first, then Open() shows the panel and the tests read its rows. Values() and CardIds()
// turn those rows into plain lists, so one comparison covers number, content and order. The panel
// takes its data from whichever managers a test has created, so leaving one out is itself a case.
// The last test needs no panel and checks the text rewriting of a single row.
class HeroStatInfoPanelTest : public test_ui::UpgradeScreenTest {
 protected:
  void SetUp() override {
    UpgradeScreenTest::SetUp();
    game::RegisterTableAssetLoaders();
    // The card templates install the card screens' openers; this test puts back what it found.
    game::ICardDetailPanelOpener* opener = nullptr;
    game::ICardUnlockPopup* unlockPopup = nullptr;
    // Both lookups have to run before RegisterAll() below; after it the flags would tell of the
    // templates' own bindings and TearDown would leave those in place. A lookup that succeeds with
    // a null pointer counts as nothing bound.
    hadOpener = pellum::MainInstaller::TryResolve<game::ICardDetailPanelOpener>(opener) && opener != nullptr;
    hadUnlockPopup = pellum::MainInstaller::TryResolve<game::ICardUnlockPopup>(unlockPopup) && unlockPopup != nullptr;
    game::CardInfoTemplates::RegisterAll();
  }
  void TearDown() override {
    UpgradeScreenTest::TearDown();
    if (!hadOpener) pellum::MainInstaller::Clean<game::ICardDetailPanelOpener>();
    if (!hadUnlockPopup) pellum::MainInstaller::Clean<game::ICardUnlockPopup>();
  }
  bool hadOpener = false;
  bool hadUnlockPopup = false;
  HeroStatInfoPanel* Open() {
    auto* panel = ui().Show<HeroStatInfoPanel>();
    RunFrames(3);
    return panel;
  }
  // Needs `cards` to be set, so a test creates the CardManager before its first call.
  void Card(int32_t id, int32_t levelLimit, game::EUnitType unit = game::EUnitType::Marine) {
    auto card = std::make_shared<game::CardDataSO>();
    card->cardID = id;
    card->cardName = "card_name_" + std::to_string(id);
    card->targetUnit = unit;
    card->cardType = game::ECardType::Common;
    card->unitLevelLimit = levelLimit;
    cards->_allCardData.push_back(card);
  }
  static std::vector<std::string> Values(HeroStatInfoPanel& panel) {
    std::vector<std::string> values;
    for (const auto& row : panel.StatItems()) values.push_back(row->_valueText->text());
    return values;
  }
  static std::vector<int32_t> CardIds(HeroStatInfoPanel& panel) {
    std::vector<int32_t> ids;
    for (const auto& row : panel.CardItems()) ids.push_back(row->Card()->cardID);
    return ids;
  }
  // Null until a test assigns it; the first test runs without a card manager on purpose.
  game::CardManager* cards = nullptr;
};

TEST_F(HeroStatInfoPanelTest, WithoutTheDamageManagerEveryStatReadsZeroInIndexOrder) {
  HeroStatInfoPanel* panel = Open();
  ASSERT_NE(panel, nullptr);
  ASSERT_EQ(panel->StatItems().size(), 7u) << "the shipped records 1 to 7";
  EXPECT_EQ(Values(*panel), std::vector<std::string>(7, "0"));
  EXPECT_EQ(panel->StatItems()[0]->_titleText->text(),
            game::LocalizationManager::GetLocalizedText("stat_info_base_damage"));
  EXPECT_EQ(panel->StatItems()[6]->_titleText->text(),
            game::LocalizationManager::GetLocalizedText("stat_info_auxiliary_projectile_damage"));
  EXPECT_TRUE(panel->CardItems().empty()) << "no card manager";
  // Index 0 lies outside the records 1 to 7 and still answers with "0".
  EXPECT_EQ(panel->GetStatValue(0), "0");
}

TEST_F(HeroStatInfoPanelTest, TheRanksUnlockedCardsAreListedByLimitAndTheListsGoWithTheClosing) {
  Own<game::DamageCalculationManager>();
  cards = Own<game::CardManager>();
  // Ids are added in the order 1 to 6 while the limits are 1, 6, 4, 2, 5 and 3. At rank 5 the
  // Marine's limits 2, 4 and 5 remain, which gives ids 4, 3, 5; a list left in insertion order
  // would read 3, 4, 5.
  Card(1, 1);
  Card(2, 6);
  Card(3, 4);
  Card(4, 2);
  Card(5, 5);
  Card(6, 3, game::EUnitType::Turret);
  hero->LoadProgress(5, nullptr);
  ASSERT_NE(hero->CurrentRankData(), nullptr);
  ASSERT_EQ(hero->CurrentRankData()->rankID, 5);

  HeroStatInfoPanel* panel = Open();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(CardIds(*panel), (std::vector<int32_t>{4, 3, 5})) << "limit 1 never, 6 above the rank, the Turret's not";
  const std::vector<std::string> values = Values(*panel);
  ASSERT_EQ(values.size(), 7u);
  EXPECT_EQ(values[0].find('+'), std::string::npos) << "the base damage is a plain number: " << values[0];
  // rfind with position 0 can match only at the start, so this asks that the text begins with a
  // plus sign.
  for (size_t i = 1; i < values.size(); ++i) EXPECT_EQ(values[i].rfind('+', 0), 0u) << "bonus " << i << ": " << values[i];

  // Each opening rebuilds; closing leaves no row behind.
  const engine::Ref<engine::Transform> statParent = panel->_statItemParent;
  // Both parents are fetched while the panel is open. After the closing a parent may be gone,
  // which the loop accepts, or still there, and then it must have no children.
  const engine::Ref<engine::Transform> cardParent = panel->_cardItemParent;
  ui().Hide<HeroStatInfoPanel>();
  RunFrames(2);
  for (const auto& parent : {statParent, cardParent}) {
    if (parent.Get() != nullptr) {
      EXPECT_EQ(parent.Get()->childCount(), 0);
    }
  }
  panel = Open();
  EXPECT_EQ(panel->StatItems().size(), 7u);
  // Three again, not six: the second opening replaces the rows of the first.
  EXPECT_EQ(panel->CardItems().size(), 3u);

  panel->_closeButton->onClick.Invoke();
  RunFrames(2);
  EXPECT_EQ(ui().IsOpened<HeroStatInfoPanel>(), nullptr);
}

TEST_F(HeroStatInfoPanelTest, AStatValueThatReadsAsANumberIsRewrittenAndAnyOtherIsShownAsGiven) {
  // A number is rounded to two decimals and loses trailing zeros, a leading plus and outer spaces:
  // "-3.456" becomes "-3.46" and "+2.50" becomes "2.5". A percent sign makes the text no number,
  // and "inf" stays as given although common parsers accept it.
  const struct {
    const char* value;
    const char* shown;
  } cases[] = {
      {"123.40", "123.4"}, {" 7 ", "7"},       {"-3.456", "-3.46"},     {"1e3", "1000"}, {"+2.50", "2.5"},
      {"+12.50%", "+12.50%"}, {"abc", "abc"}, {"inf", "inf"}, {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(game::StatInfoItem::FormatValue(c.value), c.shown) << "'" << c.value << "'";
}

}  // namespace
