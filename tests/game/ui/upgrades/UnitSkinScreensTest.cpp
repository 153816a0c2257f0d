// The unit skin tab of the unit detail popup on the shipped table (the Turret's skin
// turret_legendary_a, rows 3011-3015: rank 2 costs 1 of its own currency or 10 of the unit-skin
// material) with a test wallet: the panel, its icons and the rank-up popup; the unit tab's
// skin-skill and relic buttons.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/platform/Prefs.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Toggle.h"
#include "game/meta/equipment/EquipmentFilterButtons.h"
#include "game/meta/equipment/ui/EquipmentScreenTemplates.h"
#include "game/meta/skins/ui/SkillEquipPopup.h"
#include "game/meta/skins/ui/SkinScreenTemplates.h"
#include "game/ui/core/UITemplates.h"
#include "engine/util/Format.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/meta/skins/UnitSkinManager.h"
#include "game/meta/skins/ui/SkinTabLayout.h"
#include "game/meta/skins/ui/unit/UnitSkinDetailPanel.h"
#include "game/meta/skins/ui/unit/UnitSkinIconUI.h"
#include "game/meta/skins/ui/unit/UnitSkinRankUpPopupUI.h"
#include "game/core/text/TextUtility.h"
#include "game/meta/skins/ui/unit/UnitSkinSkillEquipPanelUI.h"
#include "game/meta/skins/ui/unit/UnitSkinSource.h"
#include "game/meta/relics/ui/RelicMainUI.h"
#include "game/meta/relics/ui/RelicScreenTemplates.h"
#include "game/meta/upgrades/ui/UnitUpgradeDetailPanel.h"
#include "game/meta/upgrades/ui/UnitUpgradeDetailPopupUI.h"
#include "game/meta/upgrades/ui/UnitUpgradeUI.h"
#include "game/ui/upgrades/UpgradeScreenFixture.h"

namespace {

using game::ECurrencyType;
using game::EUnitType;

// Takes unit skins through their whole course on the screens: unlock, wear, take off, rank up and
// equip skills, with the result read from the skin manager, the wallet and the widgets. Most tests
// open the unit's popup through OpenSkinTab() and reach a given rank through Obtain(), which works
// on the manager directly and leaves the panel to follow. Frames or steps must run after each
// action before the screen is read. The first-unlock marks live in the preferences, outside the
// fixture's objects, so they are cleared on both sides of each test. The last tests cover the
// scrolling and filtering of the skill lists.
constexpr ECurrencyType kTurretSkinCurrency = ECurrencyType::turret_legendary_a;
constexpr ECurrencyType kUnitSkinMaterial = ECurrencyType::rankup_unit_legendary;
constexpr const char* kTurretSkin = "turret_legendary_a";

// Built from the manager's own format, so the tests read and write the very key that the manager
// uses for the unit.
std::string FirstUnlockKey(EUnitType unit) {
  return engine::Format(game::UnitSkinManager::FIRST_UNLOCK_KEY_FORMAT, engine::EnumToString(unit));
}

class UnitSkinScreensTest : public test_ui::SkinTabTest {
 protected:
  // The marks are cleared and the clock is fixed before Init(), so the manager starts without an
  // earlier test's marks and no result depends on the day of the run.
  void SetUp() override {
    SkinTabTest::SetUp();
    ClearKeys();
    skins = Own<game::UnitSkinManager>();
    skins->UseClockForTests([] { return engine::DateTime(2026, 12, 1, 0, 0, 0, 0, engine::DateTimeKind::Utc); });
    ASSERT_TRUE(Init(*skins));
  }
  void TearDown() override {
    ClearKeys();
    SkinTabTest::TearDown();
  }
  // Covers the two units whose skins are unlocked in these tests. A test that unlocks a skin of
  // another unit has to add that unit here, or its mark stays in the preferences for later tests.
  static void ClearKeys() {
    for (EUnitType unit : {EUnitType::Turret, EUnitType::Archon}) engine::Prefs::Default().DeleteKey(FirstUnlockKey(unit));
  }
  // The unit's detail popup switched to its skin tab; the tab's panel.
  game::UnitSkinDetailPanel* OpenSkinTab(EUnitType unit) {
    popup = ui().Show<game::UnitUpgradeDetailPopupUI>({unit});
    RunFrames(2);
    if (popup == nullptr) return nullptr;
    // The click may be refused, as it is for a unit without skins. The panel is returned all the
    // same, so a caller that depends on the switch checks IsUpgradeTabShown().
    popup->_skinTabButton->Click();
    RunFrames(2);
    return popup->GetSkinPanel();
  }
  // Grants as many units of the currency as the rank asked for: for rank 2 that is 2, one for the
  // unlock and one for the rank-up, and nothing is left over. The tests here ask for rank 1 or 2.
  // A failed ASSERT leaves only this helper, and the calling test goes on.
  void Obtain(const char* id, ECurrencyType currency, int32_t rank) {
    Grant(currency, rank);
    ASSERT_TRUE(Await(skins->UnlockSkinAsync(std::string(id))));
    for (int32_t r = 2; r <= rank; ++r) ASSERT_TRUE(Await(skins->RankUpSkinAsync(std::string(id), currency)));
  }

  game::UnitSkinManager* skins = nullptr;
  // Set by OpenSkinTab(), or by a test that shows the popup itself; null before that.
  game::UnitUpgradeDetailPopupUI* popup = nullptr;
};

// The opening prepares the skin page for its unit while the upgrade tab shows.
TEST_F(UnitSkinScreensTest, TheOpeningPreparesTheSkinPageBehindTheUpgradeTab) {
  popup = ui().Show<game::UnitUpgradeDetailPopupUI>({EUnitType::Turret});
  RunFrames(2);
  ASSERT_NE(popup, nullptr);
  EXPECT_TRUE(popup->IsUpgradeTabShown());
  ASSERT_NE(popup->GetSkinPanel(), nullptr);
  // The skin list is filled although the skin tab has not been pressed.
  ASSERT_EQ(popup->GetSkinPanel()->Skins().size(), 1u);
  EXPECT_EQ(popup->GetSkinPanel()->CurrentSkinData()->unitSkinId, kTurretSkin);
}

TEST_F(UnitSkinScreensTest, TheTurretsSkinTabShowsItsSkinAndUnlockingWearsIt) {
  game::UnitSkinDetailPanel* panel = OpenSkinTab(EUnitType::Turret);
  ASSERT_NE(panel, nullptr);
  EXPECT_FALSE(popup->IsUpgradeTabShown());
  EXPECT_TRUE(panel->gameObject()->activeInHierarchy());
  ASSERT_EQ(panel->Skins().size(), 1u);
  ASSERT_NE(panel->CurrentSkinData(), nullptr);
  EXPECT_EQ(panel->CurrentSkinData()->unitSkinId, kTurretSkin);
  EXPECT_EQ(panel->_skinNameText->text(), Localized("turret_legendary_a_name"));
  // The two bonuses are split into their label and value parts.
  EXPECT_EQ(panel->_criticalDamageBonusValue->text(), " +3%");
  EXPECT_NE(panel->_raceTypeDamageBonusDesc->text().find(game::TextUtility::GetRaceTypeName(game::ERaceDamageType::MachineDamage)),
            std::string::npos);
  EXPECT_TRUE(Shown(panel->_unlockButton));
  EXPECT_FALSE(Shown(panel->_equipButton));
  EXPECT_FALSE(Shown(panel->_unitStatButton));  // no unit skin owned yet
  EXPECT_FALSE(Dot(panel->_unlockButton));

  // A short currency says so and unlocks nothing.
  panel->_unlockButton->Click();
  Step(3);
  EXPECT_TRUE(Toasted(Localized("error_insufficient_currency")));
  EXPECT_FALSE(skins->IsSkinUnlocked(kTurretSkin));

  Grant(kTurretSkinCurrency, 1);
  // The refresh is asked for directly, so the dot does not depend on the grant reaching the panel
  // by itself.
  panel->UpdateButtonStates();
  EXPECT_TRUE(Dot(panel->_unlockButton));
  panel->_unlockButton->Click();
  Step(3);
  EXPECT_TRUE(skins->IsSkinUnlocked(kTurretSkin));
  // The label already offers to take the skin off: the unlock has equipped it without a further
  // click.
  EXPECT_EQ(Label(panel->_equipButton), Localized("ui_unequip"));
  EXPECT_FALSE(Shown(panel->_unlockButton));
  EXPECT_TRUE(Shown(panel->_skillEquipButton));
  EXPECT_TRUE(Shown(panel->_unitStatButton));
  EXPECT_TRUE(Toasted(game::LocalizationManager::GetLocalizedTextFormat("skin_unlock_success", Localized("turret_legendary_a_name"))));
  // The name keeps its row to itself; the effects button stands on the skills row, clear of the
  // skills button and the skill's help.
  {
    auto box = [](engine::Component* c) { return c->GetComponent<engine::RectTransform>()->WorldRect(); };
    // Two boxes are apart when one ends before the other begins on either axis; touching edges
    // still count as apart.
    auto apart = [](const engine::Rect& a, const engine::Rect& b) {
      return a.xMax() <= b.xMin() || b.xMax() <= a.xMin() || a.yMax() <= b.yMin() || b.yMax() <= a.yMin();
    };
    const engine::Rect effects = box(panel->_unitStatButton.Get());
    const engine::Rect name = box(panel->_skinNameText.Get());
    // Only the heights are compared here, so a button beside the name would fail even without
    // overlapping it.
    EXPECT_TRUE(effects.yMax() <= name.yMin() || name.yMax() <= effects.yMin()) << "the effects button stands on the name's row";
    const engine::Rect skills = box(panel->_skillEquipButton.Get());
    EXPECT_NEAR(effects.CenterY(), skills.CenterY(), 1.0f);
    EXPECT_TRUE(apart(effects, skills));
    EXPECT_TRUE(apart(effects, box(panel->_tooltipButton.Get())));
  }

  // The equip button toggles the worn skin; the icon follows.
  panel->_equipButton->Click();
  Step(2);
  EXPECT_EQ(Label(panel->_equipButton), Localized("ui_equip"));
  // Nothing worn is an empty optional, not an empty id.
  EXPECT_FALSE(skins->GetEquippedSkinId(EUnitType::Turret).has_value());
  panel->_equipButton->Click();
  Step(2);
  EXPECT_EQ(Label(panel->_equipButton), Localized("ui_unequip"));
}

// The skin page's close button is the popup's X, in sight on the skin tab: it leaves the popup.
TEST_F(UnitSkinScreensTest, TheSkinPagesCloseButtonLeavesTheUnitsPopup) {
  game::UnitSkinDetailPanel* panel = OpenSkinTab(EUnitType::Turret);
  ASSERT_NE(panel, nullptr);
  ASSERT_TRUE(Shown(panel->_closeButton));
  // The page and the popup hold the same button object, so one click handler serves both tabs.
  EXPECT_EQ(panel->_closeButton.Get(), popup->_closeButton.Get());
  panel->_closeButton->Click();
  RunFrames(2);
  EXPECT_EQ(ui().IsOpened<game::UnitUpgradeDetailPopupUI>(), nullptr);
}

// Every refused unlock, whatever the manager's reason, reads as a short currency.
TEST_F(UnitSkinScreensTest, AnUnlockRefusedForAnotherReasonAlsoToastsTheCurrencyShortage) {
  game::UnitSkinDetailPanel* panel = OpenSkinTab(EUnitType::Turret);
  ASSERT_NE(panel, nullptr);
  Obtain(kTurretSkin, kTurretSkinCurrency, 1);
  RunFrames(2);
  // Drops the messages gathered so far, so only the refused unlock below can supply the expected
  // one.
  toasts.clear();
  // Already unlocked: the manager refuses and the player still holds none of the currency.
  Await(panel->UnlockCurrentSkinAsync());
  Step(2);
  EXPECT_TRUE(Toasted(Localized("error_insufficient_currency")));
}

TEST_F(UnitSkinScreensTest, AUnitWithoutSkinsToastsAndStaysOnTheUpgradeTab) {
  // The returned panel is ignored; the test needs only the popup, which the helper stores.
  OpenSkinTab(EUnitType::Marine);
  ASSERT_NE(popup, nullptr);
  Step(1);
  EXPECT_TRUE(popup->IsUpgradeTabShown());
  EXPECT_TRUE(Toasted(Localized("clear_list_not_available")));
}

TEST_F(UnitSkinScreensTest, TheUpgradeTabClosesAnEmptyCardBandAndTheSkinTabEndsUnderItsSkins) {
  // No card of the Turret unlocks with its level: its upgrade tab draws in around the band.
  popup = ui().Show<game::UnitUpgradeDetailPopupUI>({EUnitType::Turret});
  RunFrames(2);
  ASSERT_NE(popup, nullptr);
  game::UnitUpgradeDetailPanel* upgrade = popup->GetUpgradePanel();
  // The whole test rests on this: with a card row present the band would stay open and the
  // measurements below would mean something else.
  ASSERT_EQ(upgrade->CardUnlockRowCount(), 0u);
  // Takes a reference to a game object or to a component. The choice has to be made at compile
  // time, since the two are reached by different calls and the unused branch would not compile.
  auto y = [](auto& ref) {
    engine::GameObject* go = nullptr;
    if constexpr (std::is_same_v<std::decay_t<decltype(*ref)>, engine::GameObject>) go = ref.Get();
    else go = ref->gameObject();
    return go->GetComponent<engine::RectTransform>()->anchoredPosition().y;
  };
  auto* body = popup->_root->GetComponent<engine::RectTransform>();
  const float band = upgrade->_cardUnlockContainer->gameObject()->GetComponent<engine::RectTransform>()->sizeDelta().y;
  // The height and the gap are measured on the upgrade tab before the first switch and serve as
  // the reference for each later return to it.
  const float closedHeight = body->sizeDelta().y;
  // A difference of two positions, so moving the whole page up or down does not change it.
  const float closedGap = y(upgrade->_parameterContainer) - y(upgrade->_goldCostText);

  // The Turret's one skin: the popup ends a margin under its row of icons, its highest line a
  // margin under the tabs, no band of empty room left beneath the page.
  auto rect = [](engine::Component* c) { return c->GetComponent<engine::RectTransform>()->WorldRect(); };
  float skinHeight = 0.0f;
  popup->_skinTabButton->Click();
  RunFrames(2);
  // Each turn starts on the skin tab, visits the upgrade tab and ends on the skin tab again, so
  // the second turn meets a popup that has already been resized both ways.
  for (int turn = 0; turn < 2; ++turn) {
    SCOPED_TRACE(turn);
    game::UnitSkinDetailPanel* page = popup->GetSkinPanel();
    ASSERT_NE(page, nullptr);
    EXPECT_FALSE(popup->IsUpgradeTabShown());
    ASSERT_EQ(page->Skins().size(), 1u);
    const engine::Rect panel = body->WorldRect();
    const engine::Rect tabs = rect(popup->_skinTabButton.Get());
    const engine::Rect name = rect(page->_skinNameText.Get());
    const engine::Rect icons = rect(page->_skinIconContainer->GetComponent<engine::RectTransform>());
    // The cell height is given in layout units and the boxes in world units. The page's world
    // height over its layout height converts one into the other: a page 800 units high that is
    // drawn 400 high turns a cell of 200 into 100. Taking that from the top of the icons gives the
    // foot of the first row.
    const float rowFoot = icons.yMax() - game::SkinTabLayout::ICON_CELL_SIZE.y * rect(page).height /
                                             page->GetComponent<engine::RectTransform>()->sizeDelta().y;
    EXPECT_LE(name.yMax(), tabs.yMin()) << "the page's top line stands under the tabs";
    EXPECT_GE(rowFoot, panel.yMin()) << "the row of skins stands inside the popup";
    EXPECT_LT(rowFoot - panel.yMin(), 0.1f * panel.height) << "an empty band under the skins";
    // The well the skins lie in ends with them, inside the popup, not down past its foot.
    engine::Transform* wellTransform = page->_skinIconContainer->parent()->Find("SkinListPanel");
    ASSERT_NE(wellTransform, nullptr);
    const engine::Rect well = rect(wellTransform);
    EXPECT_GE(well.yMin(), panel.yMin()) << "the well reaches past the popup's foot";
    EXPECT_LE(well.yMin(), icons.yMax() - game::SkinTabLayout::ICON_CELL_SIZE.y * rect(page).height /
                                              page->GetComponent<engine::RectTransform>()->sizeDelta().y)
        << "the well ends under its row of skins";
    // The skin page must stay lower than the upgrade tab would be with its card band open.
    EXPECT_LT(body->sizeDelta().y, closedHeight + band);
    // The first turn stores the height and so compares it with itself; the check has its force in
    // the second turn.
    if (turn == 0) skinHeight = body->sizeDelta().y;
    EXPECT_FLOAT_EQ(body->sizeDelta().y, skinHeight) << "the skin tab fits afresh to the same height";
    // Back on the upgrade tab, and again: the band closes to the same layout every time.
    popup->_upgradeTabButton->Click();
    RunFrames(2);
    // Closing the band again must start from the full layout. If the band's height were taken off
    // the current one, the popup would shrink with each return.
    EXPECT_FLOAT_EQ(body->sizeDelta().y, closedHeight);
    EXPECT_FLOAT_EQ(y(upgrade->_parameterContainer) - y(upgrade->_goldCostText), closedGap);
    popup->_skinTabButton->Click();
    RunFrames(2);
  }
}

TEST_F(UnitSkinScreensTest, TheRankUpDotNeedsAFullCostAndTheTopRankHidesTheRankUp) {
  game::UnitSkinDetailPanel* panel = OpenSkinTab(EUnitType::Turret);
  ASSERT_NE(panel, nullptr);
  Obtain(kTurretSkin, kTurretSkinCurrency, 1);
  RunFrames(2);
  ASSERT_TRUE(panel->_rankupButtonBox->activeInHierarchy());
  // Rank 2 costs 1 of the skin's own currency or 10 of the material. Nine of the material is one
  // short and keeps the dot dark, ten lights it, and a single unit of the own currency is enough
  // without any material.
  const struct {
    int32_t own;
    int32_t material;
    bool lit;
  } cases[] = {{0, 0, false}, {0, 9, false}, {0, 10, true}, {1, 0, true}};
  // (The row-id form of the manager's check counts any holding as a full cost; the dot must not.)
  for (const auto& c : cases) {
    wallet->SetCurrency(kTurretSkinCurrency, c.own);
    wallet->SetCurrency(kUnitSkinMaterial, c.material);
    panel->UpdateButtonStates();
    EXPECT_EQ(Dot(panel->_rankUpButton), c.lit) << c.own << " own, " << c.material << " material";
  }
  // Rank 5 is the top: no rank-up group and no dot, whatever is held; the equip button stays.
  Grant(kTurretSkinCurrency, 10);
  for (int32_t r = 2; r <= 5; ++r) ASSERT_TRUE(Await(skins->RankUpSkinAsync(std::string(kTurretSkin), kTurretSkinCurrency)));
  RunFrames(2);
  ASSERT_EQ(panel->CurrentSkinData()->skinRank, 5);
  EXPECT_FALSE(panel->_rankupButtonBox->activeInHierarchy());
  EXPECT_FALSE(Dot(panel->_rankUpButton));
  EXPECT_TRUE(Shown(panel->_equipButton));
}

TEST_F(UnitSkinScreensTest, RankUpPaysWithTheFirstCurrencyWhenHeldElseTheSecondAndCloses) {
  game::UnitSkinDetailPanel* panel = OpenSkinTab(EUnitType::Turret);
  ASSERT_NE(panel, nullptr);
  Obtain(kTurretSkin, kTurretSkinCurrency, 1);
  RunFrames(2);
  // Goes the player's way through the button and the confirmation, and expects the popup to close
  // by itself. If the popup never opened, the helper returns quietly and the rank checks after the
  // call fail instead.
  auto rankUp = [&] {
    panel->_rankUpButton->Click();
    RunFrames(2);
    auto* rankPopup = dynamic_cast<game::UnitSkinRankUpPopupUI*>(ui().IsOpened<game::UnitSkinRankUpPopupUI>());
    if (rankPopup == nullptr) return;
    EXPECT_TRUE(rankPopup->_confirmButton->interactable());
    rankPopup->_confirmButton->Click();
    Step(3);
    EXPECT_EQ(ui().IsOpened<game::UnitSkinRankUpPopupUI>(), nullptr);
  };
  // Both held: the skin's own currency pays (rank 2 costs 1 or 10).
  wallet->SetCurrency(kTurretSkinCurrency, 1);
  wallet->SetCurrency(kUnitSkinMaterial, 10);
  rankUp();
  EXPECT_EQ(skins->GetUnlockedSkinRank(kTurretSkin), 2);
  EXPECT_EQ(wallet->GetCurrency(kTurretSkinCurrency), 0);
  // The second currency is untouched, so the price was taken from one side only.
  EXPECT_EQ(wallet->GetCurrency(kUnitSkinMaterial), 10);
  // The panel follows the new row.
  EXPECT_EQ(panel->CurrentSkinData()->skinRank, 2);
  // Only the material held (rank 3 costs 2 or 20): the material pays.
  wallet->SetCurrency(kUnitSkinMaterial, 20);
  rankUp();
  EXPECT_EQ(skins->GetUnlockedSkinRank(kTurretSkin), 3);
  EXPECT_EQ(wallet->GetCurrency(kUnitSkinMaterial), 0);
}

TEST_F(UnitSkinScreensTest, TheRankUpPopupShowsBothSidesAndItsCosts) {
  game::UnitSkinDetailPanel* panel = OpenSkinTab(EUnitType::Turret);
  ASSERT_NE(panel, nullptr);
  Obtain(kTurretSkin, kTurretSkinCurrency, 1);
  RunFrames(2);
  panel->_rankUpButton->Click();
  RunFrames(2);
  auto* rankPopup = dynamic_cast<game::UnitSkinRankUpPopupUI*>(ui().IsOpened<game::UnitSkinRankUpPopupUI>());
  ASSERT_NE(rankPopup, nullptr);
  // The left side shows the bonus of the current rank 1, the right side that of rank 2: 3 against
  // 4 percent.
  EXPECT_EQ(rankPopup->_currentEffectValue1Text->text(), game::LocalizationManager::GetLocalizedTextFormat("critical_damage_format", 3.0f));
  EXPECT_EQ(rankPopup->_nextEffectValue1Text->text(), game::LocalizationManager::GetLocalizedTextFormat("critical_damage_format", 4.0f));
  EXPECT_EQ(rankPopup->nextSkillLevelText->text(), "Lv. 2");
  EXPECT_TRUE(rankPopup->materialCostContainer->activeSelf());
  EXPECT_FALSE(rankPopup->_confirmButton->interactable());  // nothing held
}

TEST_F(UnitSkinScreensTest, TheUnitSourceShowsOneUnitsSkinsAndFollowsOnlyThatUnitsTakingOff) {
  // The two skins are brought to different ranks, and both are worn from their unlock on, so each
  // unit has something to take off later.
  Obtain(kTurretSkin, kTurretSkinCurrency, 2);
  Obtain("archon_legendary_a", ECurrencyType::archon_legendary_a, 1);
  game::UnitSkinSource source;
  ASSERT_NE(source.IfFound(), nullptr);
  source.SetUnitType(EUnitType::Turret);
  const std::vector<game::SkinSourceRow> picked = source.PickedRows();
  ASSERT_EQ(picked.size(), 1u);
  EXPECT_EQ(picked[0].textId, kTurretSkin);
  EXPECT_EQ(picked[0].rank, 2);
  // Each rank has a row of its own in the table, so the picked id must be that of the row for the
  // rank reached.
  EXPECT_EQ(picked[0].id, skins->GetSkinData(std::string(kTurretSkin))->id);
  EXPECT_TRUE(source.Serves(picked[0]));
  // A row that exists but belongs to another unit is turned away.
  EXPECT_FALSE(source.Serves(source.CurrentRow(skins->GetSkinData(std::string("archon_legendary_a"))->id)));
  // Worn at its unlock, the skin's worn entry keeps naming its rank-1 row after the rank-up.
  const auto turretRows = skins->GetAllSkinsData(EUnitType::Turret);
  const auto rankOne = std::find_if(turretRows.begin(), turretRows.end(), [](const auto& row) { return row->skinRank == 1; });
  ASSERT_NE(rankOne, turretRows.end());
  // Worn and picked rows differ here: the worn one is still the row of rank 1, the picked one the
  // row of rank 2. Code that compares the two ids would take the worn skin for another one after a
  // rank-up.
  EXPECT_EQ(source.WornRowId(), (*rankOne)->id);
  EXPECT_NE(source.WornRowId(), picked[0].id);
  // Declared before the subscriptions, so it outlives them; the handler holds a reference to it.
  int32_t takenOff = 0;
  std::vector<engine::EventSubscription> subscriptions;
  game::SkinSourceHandlers handlers;
  handlers.unequipped = [&takenOff] { ++takenOff; };
  source.Subscribe(handlers, subscriptions);
  // The Archon goes first: its skin really comes off, and the counter must stay at 0 because the
  // source is set to the Turret.
  ASSERT_TRUE(Await(skins->UnequipSkinAsync(EUnitType::Archon)));
  EXPECT_EQ(takenOff, 0);
  ASSERT_TRUE(Await(skins->UnequipSkinAsync(EUnitType::Turret)));
  EXPECT_EQ(takenOff, 1);
  // A row id of 0 stands for nothing worn.
  EXPECT_EQ(source.WornRowId(), 0);
}

TEST_F(UnitSkinScreensTest, TheIconFrameRarityComesFromTheSkinIdInAnyCase) {
  // The id is searched for rarity words whatever their case. With both "transcend" and "mythic" in
  // it, as in the third id, Mythic wins, and an id with neither word, such as "archon_a", falls
  // back to Legendary.
  const struct {
    const char* id;
    game::ESkinRarity rarity;
  } cases[] = {
      {"carrier_mythic_a", game::ESkinRarity::Mythic},       {"Carrier_MYTHIC_a", game::ESkinRarity::Mythic},
      {"vessel_transcend_mythic", game::ESkinRarity::Mythic}, {"Turret_TransCend_a", game::ESkinRarity::Transcend},
      {"turret_legendary_a", game::ESkinRarity::Legendary},  {"archon_a", game::ESkinRarity::Legendary},
  };
  for (const auto& c : cases) EXPECT_EQ(game::UnitSkinIconUI::RarityOfSkinId(c.id), c.rarity) << c.id;
}

TEST_F(UnitSkinScreensTest, OpeningTheSkillPanelFromTheUnitsTabMarksOnlyThatUnitsFirstUnlockSeen) {
  game::UnitSkinDetailPanel* panel = OpenSkinTab(EUnitType::Turret);
  ASSERT_NE(panel, nullptr);
  Obtain(kTurretSkin, kTurretSkinCurrency, 1);
  RunFrames(2);
  // The mark is 0 or absent before any unlock, 1 after the first unlock, and 2 once the skill
  // panel has been opened from the unit's tab.
  ASSERT_EQ(engine::Prefs::Default().GetInt(FirstUnlockKey(EUnitType::Turret), 0), 1);
  // Set by hand, without unlocking an Archon skin, so that marking all units at once would be
  // noticed.
  engine::Prefs::Default().SetInt(FirstUnlockKey(EUnitType::Archon), 1);
  panel->_skillEquipButton->Click();
  RunFrames(2);
  EXPECT_NE(ui().IsOpened<game::UnitSkinSkillEquipPanelUI>(), nullptr);
  EXPECT_EQ(engine::Prefs::Default().GetInt(FirstUnlockKey(EUnitType::Turret), 0), 2);
  EXPECT_EQ(engine::Prefs::Default().GetInt(FirstUnlockKey(EUnitType::Archon), 0), 1);
}

TEST_F(UnitSkinScreensTest, TheUnitTabsSkinSkillButtonComesWithTheFirstSkinAndTheRelicButtonOpensTheRelicScreen) {
  game::RelicScreenTemplates::RegisterAll();
  // Unlocks the relic feature before the tab is shown, since the relic button is expected to be
  // active further down.
  unlocks->LoadUnlockData({static_cast<int32_t>(game::EContentType::Feature_Relic)});
  auto* tab = ui().Show<game::UnitUpgradeUI>();
  RunFrames(2);
  ASSERT_NE(tab, nullptr);
  // The same button object is kept through the unlock: it is switched on and not created anew, so
  // the pointer stays good.
  engine::Button* skills = tab->_skinSkillEquipButton.Get();
  ASSERT_NE(skills, nullptr);
  EXPECT_FALSE(skills->gameObject()->activeSelf()) << "no unit skin yet";
  Obtain(kTurretSkin, kTurretSkinCurrency, 1);
  RunFrames(1);
  ASSERT_TRUE(skills->gameObject()->activeSelf()) << "the unlock shows the button";
  skills->onClick.Invoke();
  RunFrames(2);
  EXPECT_NE(ui().IsOpened<game::UnitSkinSkillEquipPanelUI>(), nullptr);
  ui().Hide<game::UnitSkinSkillEquipPanelUI>();

  engine::Button* relic = tab->_relicButton.Get();
  ASSERT_NE(relic, nullptr);
  ASSERT_TRUE(relic->gameObject()->activeSelf());
  relic->onClick.Invoke();
  RunFrames(2);
  EXPECT_NE(ui().IsOpened<game::RelicMainUI>(), nullptr);
}

}  // namespace

namespace {

// The skill lists of the shipped hero and unit skill screens scroll: each row keeps its height,
// the list grows with its rows past the view, and scrolling to the end brings the last row into
// the view.
TEST_F(UnitSkinScreensTest, TheShippedSkillListsScrollTheirRowsThroughTheView) {
  game::SkinScreenTemplates::RegisterAll();
  // Empties the list and fills it with twelve rows of its own, so the result does not depend on
  // the skills a player has. The old rows must be destroyed at once: with a delayed destruction
  // the child count would not fall and the loop would never end.
  const auto check = [&](game::UIBase* screen, engine::ScrollRect* scroll, engine::Transform* list, const char* rowPath) {
    ASSERT_NE(screen, nullptr) << rowPath;
    ASSERT_NE(scroll, nullptr) << rowPath;
    ASSERT_NE(list, nullptr);
    // The scroll view has to move the very list that receives the rows, or they would lie still
    // while something else scrolled.
    EXPECT_EQ(scroll->content(), list->GetComponent<engine::RectTransform>());
    EXPECT_FALSE(scroll->horizontal);
    engine::RectTransform* view = scroll->GetComponent<engine::RectTransform>();
    while (list->childCount() > 0) engine::Object::DestroyImmediate(list->GetChild(0)->gameObject());
    std::vector<engine::GameObject*> rows;
    for (int i = 0; i < 12; ++i) rows.push_back(engine::Object::Instantiate(rowPath, list));
    ASSERT_NE(rows.back(), nullptr);
    // The layout gets two frames to size the rows and the list before they are measured.
    RunFrames(2);
    EXPECT_FLOAT_EQ(rows.front()->GetComponent<engine::RectTransform>()->rect().height, 120.0f) << rowPath;
    // Twelve rows of 120 and the eleven gaps of 10 between them: 1440 + 110 = 1550. A list that
    // squeezed its rows into the view would stay smaller.
    EXPECT_NEAR(list->GetComponent<engine::RectTransform>()->rect().height, 12 * 120.0f + 11 * 10.0f, 1.0f) << rowPath;
    // Both edges of the last row must be inside the view, with half a unit allowed for rounding.
    const auto lastInView = [&] {
      const engine::Rect r = rows.back()->GetComponent<engine::RectTransform>()->WorldRect();
      const engine::Rect v = view->WorldRect();
      return r.yMin() >= v.yMin() - 0.5f && r.yMax() <= v.yMax() + 0.5f;
    };
    EXPECT_FALSE(lastInView()) << "the twelfth row lies past the view at first";
    // Position 0 is the lower end of the list and 1 the upper.
    scroll->SetVerticalNormalizedPosition(0.0f);
    RunFrames(2);
    EXPECT_TRUE(lastInView()) << rowPath;
  };
  auto* unit = dynamic_cast<game::UnitSkinSkillEquipPanelUI*>(ui().Show<game::UnitSkinSkillEquipPanelUI>());
  RunFrames(2);
  ASSERT_NE(unit, nullptr);
  check(unit, unit->_skillListScrollRect.Get(), unit->_skillListContainer.Get(), game::SkinScreenTemplates::UNIT_SKILL_ITEM_PATH);
  // The first panel is closed before the second opens, so only one of them is on the screen while
  // its rows are measured.
  ui().Hide<game::UnitSkinSkillEquipPanelUI>();
  RunFrames(2);
  auto* hero = dynamic_cast<game::SkillEquipPopup*>(ui().Show<game::SkillEquipPopup>());
  RunFrames(2);
  ASSERT_NE(hero, nullptr);
  check(hero, hero->_skillListScrollRect.Get(), hero->_skillListContainer.Get(), game::SkinScreenTemplates::SKILL_ITEM_PATH);
}

// The shipped panel filters its list by the units whose skills it lists.
TEST_F(UnitSkinScreensTest, TheShippedSkillPanelFiltersItsListByTheUnitsItLists) {
  game::EquipmentScreenTemplates::RegisterAll();  // the filter buttons' template, as the start-up registers it
  // One skin for each of two units, so the filter has one entry to hide and one to keep.
  Obtain(kTurretSkin, kTurretSkinCurrency, 1);
  Obtain("archon_legendary_a", ECurrencyType::archon_legendary_a, 1);
  auto* panel = dynamic_cast<game::UnitSkinSkillEquipPanelUI*>(ui().Show<game::UnitSkinSkillEquipPanelUI>());
  RunFrames(2);
  ASSERT_NE(panel, nullptr);
  game::UnitFilterButton* turret = nullptr;
  for (const game::UnitFilterButtonEntry& entry : panel->_unitFilterButtons) {
    ASSERT_NE(entry.button.Get(), nullptr);
    // There is a button for units without a listed skill too, but it is switched off.
    const bool listed = entry.unitType == EUnitType::Turret || entry.unitType == EUnitType::Archon;
    EXPECT_EQ(entry.button->gameObject()->activeSelf(), listed) << engine::EnumToString(entry.unitType);
    if (entry.unitType == EUnitType::Turret) turret = entry.button.Get();
  }
  ASSERT_NE(turret, nullptr);
  // The panel opens with all listed units selected, which is why both items show at first.
  EXPECT_EQ(panel->SelectedUnitTypes(), (std::set<EUnitType>{EUnitType::Turret, EUnitType::Archon}));
  ASSERT_EQ(panel->SkillItems().size(), 2u);
  // A unit without an item also reads as not shown. The count of two items and the two checks
  // before the toggle make sure that a later false means hidden and not missing.
  const auto shown = [&](EUnitType unit) {
    for (const auto& item : panel->SkillItems())
      if (item->GetTargetUnitType() == unit) return item->gameObject()->activeSelf();
    return false;
  };
  EXPECT_TRUE(shown(EUnitType::Turret));
  EXPECT_TRUE(shown(EUnitType::Archon));
  // Only the Turret's own item may react; the Archon's stays as it was.
  turret->_toggle->SetIsOn(false);
  EXPECT_FALSE(shown(EUnitType::Turret));
  EXPECT_TRUE(shown(EUnitType::Archon));
  panel->_unitFilterAllButton->Click();  // "All" off: nothing selected, every item shown
  // The Turret's item comes back although its unit is not selected, because an empty selection
  // means no filter.
  EXPECT_TRUE(shown(EUnitType::Turret));
  EXPECT_TRUE(panel->SelectedUnitTypes().empty());
}

}  // namespace
