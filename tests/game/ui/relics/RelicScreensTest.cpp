// The relic screens on small relic tables of the test's own: the effect texts, the warehouse cell,
// the relic screen's order and tabs, the equip picker's planning, the upgrade screen's tabs and
// actions, and the result popup's intro, tap and auto close.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <tuple>
#include <vector>

#include "engine/render/Animator.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "game/battle/minions/ui/MinionStatBoxes.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/meta/relics/RelicManager.h"
#include "game/meta/relics/ui/RelicEquipPickerUI.h"
#include "game/meta/relics/ui/RelicMainUI.h"
#include "game/meta/relics/ui/RelicResultPopup.h"
#include "game/meta/relics/ui/RelicScreenTemplates.h"
#include "game/meta/relics/ui/RelicUpgradeUI.h"
#include "game/meta/relics/ui/RelicUtility.h"
#include "game/meta/relics/ui/RelicWidgets.h"
#include "game/ui/upgrades/UpgradeScreenFixture.h"
#include "game/ui/widgets/items/StarRatingComponent.h"
#include "support/ScopedLocale.h"
#include "support/LayoutBoxes.h"

namespace relic_screens_test {

using game::ECurrencyType;
using game::ERelicGrade;
using game::ERelicSkillType;
using game::EUnitRaceType;
using game::EUnitType;
using game::RelicManager;

// Second currency of a rank-up row: SetUp pairs it with an amount of 0 at rank 1 and 30 at the
// higher ranks, so an unlock asks for relic pieces alone.
constexpr ECurrencyType ALT = ECurrencyType::RelicRankupCurrency_Epic;

// Builds one row of the relic table. Damage base and step are the same for each relic, so an
// expected figure follows from the rank alone: rank 2 gives 10 + 2 * 1 = 12, which the effect text
// shows as "12.0".
game::RelicData Relic(int32_t id, ERelicGrade grade, EUnitRaceType race, EUnitType unit, ECurrencyType pieces,
                      ERelicSkillType skill = ERelicSkillType::None) {
  game::RelicData relic;
  relic.id = id;
  relic.nameKey = "relic_name_" + std::to_string(id);
  relic.grade = grade;
  relic.raceType = race;
  relic.unitType = unit;
  relic.unitDmgBase = 10.0f;
  relic.unitDmgPerRank = 1.0f;
  relic.skillType = skill;
  relic.rankupCurrency = pieces;
  return relic;
}

// Expected texts go through the same lookup the screens use, so the checks hold in whichever
// language is selected when they run.
std::string L(std::string_view key) { return game::LocalizationManager::GetLocalizedText(key); }

// Fixture with seven relics and small rank, level and skill tables. The tests own relics through
// the manager, open a screen on top, and read the widgets' state back. The numbers they expect
// come from the formulas in SetUp, so a change there moves the figures checked further down.
class RelicScreens : public test_ui::UpgradeScreenTest {
 protected:
  // The base fixture comes first because the wallet and the UI come from it, then the templates
  // the screens are built from. The tables follow before a test can open a screen.
  void SetUp() override {
    UpgradeScreenTest::SetUp();
    game::RelicScreenTemplates::RegisterAll();
    relics = Own<RelicManager>();
    // The relics are picked for the cases below: 3 and 4 share the unit Thor, so only one of them
    // can be equipped; 3, 4 and 6 give the Legendary grade three cells to order; 2 and 7 do the
    // same for Epic; 5 is the only one with a skill.
    relics->SetRelicData({Relic(1, ERelicGrade::Rare, EUnitRaceType::Human, EUnitType::Marine, ECurrencyType::RelicEpic_piece1001),
                          Relic(2, ERelicGrade::Epic, EUnitRaceType::Machine, EUnitType::Turret, ECurrencyType::RelicEpic_piece1002),
                          Relic(3, ERelicGrade::Legendary, EUnitRaceType::Nature, EUnitType::Thor, ECurrencyType::RelicLegend_piece1001),
                          Relic(4, ERelicGrade::Legendary, EUnitRaceType::Ancient, EUnitType::Thor, ECurrencyType::RelicLegend_piece1002),
                          Relic(5, ERelicGrade::Mythic, EUnitRaceType::Alien, EUnitType::AirMan, ECurrencyType::RelicLegend_piece1003,
                                ERelicSkillType::AirManWindExtra),
                          Relic(6, ERelicGrade::Legendary, EUnitRaceType::Human, EUnitType::Marauder, ECurrencyType::RelicLegend_piece1004),
                          Relic(7, ERelicGrade::Epic, EUnitRaceType::Human, EUnitType::Marine, ECurrencyType::RelicEpic_piece1003)});
    // Each of the four grades gets the same rows. Rank r adds 10 * r attack and costs 10 pieces at
    // rank 1, which is the unlock, and 5 pieces plus 30 of ALT later. Rank 3, for example, means
    // 30 attack for 5 pieces and 30 ALT.
    std::vector<game::RelicRankupDataData> ranks;
    for (ERelicGrade grade : {ERelicGrade::Rare, ERelicGrade::Epic, ERelicGrade::Legendary, ERelicGrade::Mythic})
      for (int32_t r = 1; r <= RelicManager::MAX_RANK; ++r) ranks.push_back({r, grade, r, 10 * r, r == 1 ? 10 : 5, ALT, r == 1 ? 0 : 30});
    relics->SetRankupData(ranks);
    // Level l gives 2 * l race attack, so level 3 reads "+6". Each level-up costs 3 upgrade
    // currency and 100 gold, the exact amounts the upgrade screen test puts in the wallet.
    std::vector<game::RelicUpgradeDataData> levels;
    for (int32_t l = 1; l <= RelicManager::MAX_ENHANCE_LEVEL; ++l)
      levels.push_back({l, 2 * l, ECurrencyType::RelicUpgradeCurrency, 3, ECurrencyType::Gold, 100});
    relics->SetUpgradeData(levels);
    // The Mythic skill starts at rank 2.
    relics->SetSkillData({{1, ERelicSkillType::AirManWindExtra, 2, "relic_skill_desc", 5.0f}});
  }

  // Shows a screen and runs two frames before handing it back, so checks see it after its first
  // updates. An animation that starts on opening is therefore already under way when the caller
  // gets the pointer.
  template <class T>
  T* Open(const game::UIParams& params = {}) {
    auto* screen = ui().Show<T>(params);
    RunFrames(2);
    return screen;
  }
  // Fires the button's own listeners, which proves the wiring of the button and not just its
  // handler. Nothing here looks at interactable. A null button ends this helper only; the calling
  // test goes on.
  static void Click(const engine::Ref<engine::Button>& button) {
    ASSERT_NE(button.Get(), nullptr);
    button.Get()->onClick.Invoke();
  }
  // Reads the object's own active flag, so a hidden parent does not count. A null reference reads
  // as hidden.
  static bool Shown(const engine::Ref<engine::GameObject>& go) { return go.Get() != nullptr && go.Get()->activeSelf(); }
  static bool ShownButton(const engine::Ref<engine::Button>& b) { return b.Get() != nullptr && b.Get()->gameObject()->activeSelf(); }
  // Relic ids in cell order, with -1 for a cell that holds no relic, so an unexpected empty cell
  // shows up in the failure message.
  static std::vector<int32_t> Ids(const std::vector<game::RelicDisplayComponent*>& cells) {
    std::vector<int32_t> ids;
    for (auto* cell : cells) ids.push_back(cell->Relic() != nullptr ? cell->Relic()->id : -1);
    return ids;
  }
  // Makes a relic owned at a rank, then sets the level on the manager's record. SetOwned has to
  // come first, as the record is fetched after it. Leaving out the level sets it back to 1. An
  // open warehouse is refreshed by the test afterwards.
  std::shared_ptr<game::RelicSaveData> Owned(int32_t id, int32_t rank, int32_t level = 1) {
    relics->SetOwned(id, rank);
    auto record = relics->GetSaveData(id);
    record->enhanceLevel = level;
    return record;
  }

  RelicManager* relics = nullptr;
};

// ---------------------------------------------------------------- texts and the warehouse cell

TEST_F(RelicScreens, EffectTextsByGrade) {
  // The grade cast from 7 takes Epic's colour, and in the same way the race None falls back to the
  // human attack key.
  EXPECT_EQ(game::RelicUtility::GetColorHexByRelicGrade(static_cast<ERelicGrade>(7)),
            game::RelicUtility::GetColorHexByRelicGrade(ERelicGrade::Epic));
  EXPECT_EQ(game::RelicUtility::GetRaceAtkKey(EUnitRaceType::None), "attack_human");
  EXPECT_EQ(game::RelicUtility::GetUnitDamageKey(EUnitType::Vordan), "chipeffect_39");

  // A record made by hand and never given to the manager: the description takes rank and level
  // from the record passed in. Rank 2 gives 10 * 2 = 20 attack and level 3 gives 2 * 3 = 6 race
  // attack.
  game::RelicSaveData record;
  record.isOwned = true;
  record.currentRank = 2;
  record.enhanceLevel = 3;
  const std::string epic = game::RelicUtility::GetRelicDesc(relics->GetRelicData(2), &record, relics);
  EXPECT_EQ(epic, L("ui_attack") + " +20\n" + L("attack_machine") + " +6") << "no unit damage line below Legendary";
  const std::string legendary = game::RelicUtility::GetRelicDesc(relics->GetRelicData(3), &record, relics);
  EXPECT_NE(legendary.find(game::RelicUtility::UnitDamageText(EUnitType::Thor, "12.0")), std::string::npos) << legendary;
  // Below its skill's first rank the Mythic relic has no text at all, not even the attack lines
  // that the Epic one shows.
  record.currentRank = 1;
  EXPECT_EQ(game::RelicUtility::GetRelicDesc(relics->GetRelicData(5), &record, relics), "") << "the skill starts at rank 2";
  EXPECT_EQ(game::RelicUtility::GetRelicDesc(nullptr, &record, relics), "");
}

TEST_F(RelicScreens, AWarehouseCellShowsPiecesUntilOwnedThenLevelAndStars) {
  auto* screen = Open<game::RelicMainUI>();
  ASSERT_NE(screen, nullptr);
  // ActiveCells takes the grade's position: 0 is Rare, 1 Epic, 2 Legendary. With neither Epic
  // relic owned the lower id leads, so relic 2 comes before relic 7.
  game::RelicDisplayComponent* cell = screen->ActiveCells(1).front();  // Epic: relic 2
  ASSERT_EQ(cell->Relic()->id, 2);
  // The unlock costs 10 pieces: 3 held fill 3 / 10 = 0.3 of the bar. With 15 held the bar stops at
  // 1.0 while the text still shows the real count.
  for (const auto& [have, value, text] : {std::tuple{3, 0.3f, "3/10"}, std::tuple{15, 1.0f, "15/10"}}) {
    wallet->SetCurrency(ECurrencyType::RelicEpic_piece1002, have);
    cell->Refresh();
    EXPECT_TRUE(Shown(cell->_lockedOverlay));
    EXPECT_EQ(cell->_levelText.Get()->text(), "");
    EXPECT_FALSE(cell->_starRating.Get()->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(cell->_fragmentSlider.Get()->value(), value);
    EXPECT_EQ(cell->_fragmentCountText.Get()->text(), text);
  }
  Owned(2, 3, 7);
  screen->RefreshWarehouse();
  // The refresh lays the cells out again, so the cell is looked up anew. Relic 2 is still in front
  // because owned relics come before those not owned.
  cell = screen->ActiveCells(1).front();
  EXPECT_EQ(cell->_levelText.Get()->text(), "Lv.7");
  EXPECT_FALSE(Shown(cell->_lockedOverlay));
  EXPECT_TRUE(cell->_starRating.Get()->gameObject()->activeSelf());
  EXPECT_EQ(cell->_starRating.Get()->Rank(), 3);
}

TEST_F(RelicScreens, TheStarsOfACellShowTheRankInGrayYellowAndRed) {
  auto* screen = Open<game::RelicMainUI>();
  ASSERT_NE(screen, nullptr);
  game::StarRatingComponent* stars = screen->ActiveCells(1).front()->_starRating.Get();
  ASSERT_NE(stars, nullptr);
  // The layout gives the row its three stars, each its own sprite.
  ASSERT_NE(stars->_yellowStar, nullptr);
  ASSERT_NE(stars->_grayStar, nullptr);
  ASSERT_NE(stars->_redStar, nullptr);
  // The row check below tells stars apart by sprite alone. If two colours shared a sprite, the
  // first match would win and the letters would mean nothing.
  EXPECT_NE(stars->_yellowStar, stars->_grayStar);
  EXPECT_NE(stars->_yellowStar, stars->_redStar);
  // Five stars show ranks above five by turning red from the left: rank 3 is three yellow and two
  // gray, rank 7 is 7 - 5 = 2 red and three yellow.
  const struct {
    int rank;
    const char* row;
  } cases[] = {{0, "GGGGG"}, {3, "YYYGG"}, {7, "RRYYY"}};
  for (const auto& c : cases) {
    stars->SetRank(c.rank);
    std::string row;
    for (const auto& star : stars->_starImages) {
      const auto& sprite = star.Get()->sprite();
      // A '?' marks a sprite that is none of the three, so the failing row shows which star is
      // wrong.
      row += sprite == stars->_yellowStar ? 'Y' : sprite == stars->_grayStar ? 'G' : sprite == stars->_redStar ? 'R' : '?';
    }
    EXPECT_EQ(row, c.row) << "rank " << c.rank;
  }
}

// ---------------------------------------------------------------- the relic screen

TEST_F(RelicScreens, TheWarehouseOrdersEachGradeAndTheCellOpensTheUpgradeScreen) {
  auto* screen = Open<game::RelicMainUI>();
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(Ids(screen->ActiveCells(2)), (std::vector<int32_t>{3, 4, 6})) << "nothing owned: id order";
  // Grades run from Rare to Mythic and ids are sorted inside each grade, which is why 7 (Epic)
  // stands before 3 (Legendary).
  EXPECT_EQ(screen->SortedRelicIds(), (std::vector<int32_t>{1, 2, 7, 3, 4, 6, 5}));
  EXPECT_TRUE(screen->AttackSummary().empty());

  // Owned in reverse id order, so the expected order cannot come from the order of the calls.
  // Relics 3 and 4 tie at rank 2 and level 1 and fall back to their ids; relic 6 follows with rank
  // 1.
  Owned(6, 1);
  Owned(4, 2);
  Owned(3, 2);
  screen->RefreshWarehouse();
  EXPECT_EQ(Ids(screen->ActiveCells(2)), (std::vector<int32_t>{3, 4, 6})) << "rank, then id";
  // Level 5 against level 1 moves relic 4 ahead of relic 3 while both stay at rank 2.
  relics->GetSaveData(4)->enhanceLevel = 5;
  Owned(7, 1);
  screen->RefreshWarehouse();
  EXPECT_EQ(Ids(screen->ActiveCells(2)), (std::vector<int32_t>{4, 3, 6})) << "level breaks a rank tie";
  EXPECT_EQ(Ids(screen->ActiveCells(1)), (std::vector<int32_t>{7, 2})) << "owned before not owned";

  // The active tab again changes nothing; the other tab switches panels.
  screen->OnWarehouseTabClicked();
  EXPECT_TRUE(Shown(screen->_warehousePanel));
  screen->OnEquippedTabClicked();
  EXPECT_EQ(screen->CurrentTab(), game::RelicMainUI::ERelicMainTab::Equipped);
  EXPECT_FALSE(Shown(screen->_warehousePanel));
  EXPECT_FALSE(Shown(screen->_equippedDescContent)) << "nothing equipped";
  screen->OnWarehouseTabClicked();

  // A relic never owned still opens the upgrade screen, on a record that says so. It is first in
  // the sorted ids, hence index 0 below.
  screen->ActiveCells(0).front()->OnIconClicked();  // relic 1, never owned
  RunFrames(2);
  auto* upgrade = static_cast<game::RelicUpgradeUI*>(ui().IsOpened<game::RelicUpgradeUI>());
  ASSERT_NE(upgrade, nullptr);
  EXPECT_EQ(upgrade->Record()->relicId, 1);
  EXPECT_FALSE(upgrade->Record()->isOwned);
  EXPECT_EQ(upgrade->CurrentIndex(), 0);
}

// The summed attack under the tabs is a plain figure: digits the font draws, zero with nothing owned,
// the owned relics' rank attack once some are owned, on either tab.
TEST_F(RelicScreens, TheTotalRelicAttackReadsAsDigits) {
  auto* screen = Open<game::RelicMainUI>();
  ASSERT_NE(screen, nullptr);
  engine::Text* total = screen->_totalRelicDamageText.Get();
  ASSERT_NE(total, nullptr);
  EXPECT_EQ(total->text(), "0") << "nothing owned";
  screen->OnEquippedTabClicked();
  RunFrames(1);
  EXPECT_EQ(total->text(), "0") << "the equipped tab keeps the figure";
  // Nothing is equipped in this test, so the figure counts owned relics: rank 2 gives 20, rank 1
  // gives 10, together 30.
  Owned(3, 2);
  Owned(6, 1);
  screen->RefreshWarehouse();
  EXPECT_EQ(total->text(), "30") << "rank 2 and rank 1 attack";
}

TEST_F(RelicScreens, ThePickerPlansOneRelicPerHeroAndAppliesThePlan) {
  // Built in Korean: with nothing equipped the equipped tab shows no descriptions, and its captions
  // come from the tables.
  std::optional<support::ScopedLocale> korean(std::in_place, "ko");
  ASSERT_TRUE(korean->Selected());
  auto* main = Open<game::RelicMainUI>();
  main->OnEquippedTabClicked();
  EXPECT_FALSE(Shown(main->_equippedDescContent));
  // Mend: the empty shelf said nothing. It says no relic is worn and what the slots take.
  ASSERT_NE(main->_equippedEmptyText.Get(), nullptr);
  EXPECT_TRUE(Shown(main->_equippedEmptyText));
  EXPECT_EQ(main->_equippedEmptyText->GetComponent<engine::Text>()->text(), L("relic_equipped_empty"));
  const auto caption = [](const engine::Ref<engine::Button>& button) {
    return button.Get()->transform()->Find("Text")->GetComponent<engine::Text>()->text();
  };
  EXPECT_EQ(caption(main->_equippedTabButton), L("relic_tab_equipped"));
  EXPECT_EQ(caption(main->_warehouseTabButton), L("relic_tab_warehouse"));
  EXPECT_EQ(caption(main->_detailButton), L("relic_detail_button"));
  // Guards against a Korean table entry that is itself the English word, which the comparison
  // above would accept.
  EXPECT_NE(caption(main->_detailButton), "Detail");
  // Ends the Korean locale before the picker opens, so the toast and its expected text are both
  // read in the restored one.
  korean.reset();
  main->OnWarehouseTabClicked();
  int32_t refreshed = 0;
  // Handed to each picker opened here. The count of 1 after equipping also shows that the earlier
  // picker, closed without equipping, did not call it.
  std::function<void()> refresh = [&] { ++refreshed; };
  // The second parameter is the target slot, counted from 0.
  auto* picker = Open<game::RelicEquipPickerUI>({refresh, int32_t{2}});
  ASSERT_NE(picker, nullptr);
  EXPECT_TRUE(picker->ActiveItems().empty());
  EXPECT_TRUE(Shown(picker->_noRelicForEquip)) << "no Legendary or Mythic relic owned";
  picker->OnCloseClicked();
  RunFrames(2);

  Owned(1, 1);  // Rare: never offered
  Owned(3, 1);
  Owned(4, 1);  // the same hero as relic 3
  Owned(5, 1);
  picker = Open<game::RelicEquipPickerUI>({refresh, int32_t{2}});
  // Relics 3, 4 and 5 are offered: two Legendary and one Mythic. Owned Rare relic 1 is left out.
  ASSERT_EQ(picker->ActiveItems().size(), 3u);
  picker->OnItemClicked(3);
  EXPECT_EQ(picker->PlannedSlots(), (std::array<int32_t, 4>{-1, -1, 3, -1})) << "the empty target slot first";
  // Relic 4 is for Thor, as is the planned relic 3, so the pick is refused with a toast and the
  // plan stays as it was.
  picker->OnItemClicked(4);
  EXPECT_EQ(picker->PlannedSlots(), (std::array<int32_t, 4>{-1, -1, 3, -1})) << "one relic per hero";
  RunFrames(2);  // the toast shows on the next frame
  EXPECT_EQ(LastToast(), L(game::RelicEquipPickerUI::SAME_UNIT_KEY));
  // The target slot 2 is taken by now, so the pick goes to the first free slot, 0.
  picker->OnItemClicked(5);
  EXPECT_EQ(picker->PlannedSlots(), (std::array<int32_t, 4>{5, -1, 3, -1}));
  // Until this click the picks live in the picker's plan only. Equipping writes them to the
  // manager, calls the refresh callback and closes the picker.
  picker->OnEquipClicked();
  RunFrames(2);
  EXPECT_EQ(refreshed, 1);
  EXPECT_EQ(ui().IsOpened<game::RelicEquipPickerUI>(), nullptr);
  ASSERT_NE(relics->GetEquippedRelics()[2], nullptr);
  EXPECT_EQ(relics->GetEquippedRelics()[2]->relicId, 3);
  EXPECT_EQ(relics->GetEquippedRelics()[0]->relicId, 5);

  // From a filled slot the first free slot takes the pick; a planned relic leaves whichever slot.
  picker = Open<game::RelicEquipPickerUI>({refresh, int32_t{0}});
  // The new picker starts from what is worn, 5 in slot 0 and 3 in slot 2, so a click on relic 3
  // takes it out of the plan.
  picker->OnItemClicked(3);
  EXPECT_EQ(picker->PlannedSlots(), (std::array<int32_t, 4>{5, -1, -1, -1}));
  // With relic 3 gone its hero is free again and relic 4 is accepted. Slot 0 still holds relic 5,
  // so slot 1 is the first free one.
  picker->OnItemClicked(4);
  EXPECT_EQ(picker->PlannedSlots(), (std::array<int32_t, 4>{5, 4, -1, -1}));
  picker->OnCloseClicked();
  RunFrames(2);
  EXPECT_EQ(relics->GetEquippedRelics()[2]->relicId, 3) << "closing discards the plan";

  main->OnEquippedTabClicked();
  EXPECT_TRUE(Shown(main->_equippedDescContent));
  EXPECT_FALSE(Shown(main->_equippedEmptyText)) << "a worn relic's effect takes the shelf";
  // The six lines belong to this state: relics 1, 3, 4 and 5 owned, 3 and 5 of them worn.
  EXPECT_EQ(main->AttackSummary().size(), 1u + 3u + 2u) << "total, three races, two unit lines";
  // The effects list on a drawn shelf under the slots, which stays shown when nothing is worn.
  engine::Transform* shelf = main->_equippedPanel->transform()->Find("EquippedDescPanel");
  ASSERT_NE(shelf, nullptr);
  EXPECT_NE(shelf->gameObject()->GetComponent<engine::Image>()->sprite(), nullptr);
  const engine::Rect well = shelf->gameObject()->GetComponent<engine::RectTransform>()->WorldRect();
  EXPECT_TRUE(support::Encloses(well, main->_equippedDescContent->GetComponent<engine::RectTransform>()->WorldRect()));
  EXPECT_TRUE(support::Encloses(well, main->_equippedEmptyText->GetComponent<engine::RectTransform>()->WorldRect()));
  // World y grows upwards: a slot whose lower edge is at or above the shelf's upper edge does not
  // overlap it.
  for (const auto& slot : main->_equippedSlots)
    EXPECT_GE(slot->GetComponent<engine::RectTransform>()->WorldRect().yMin(), well.yMax());
}

// The "?" of the relic screen explains relics in the player's words, never by the texts' keys.
TEST_F(RelicScreens, TheDescriptionPopupShowsItsTextsNotTheirKeys) {
  auto* main = Open<game::RelicMainUI>();
  // Goes through the button, so the popup appears only if the screen has connected it.
  Click(main->_descriptionButton);
  RunFrames(2);
  auto* popup = ui().IsOpened<game::RelicDescriptionPopup>();
  ASSERT_NE(popup, nullptr);
  for (const auto& [name, key] : {std::pair{"Body/TitleText", "relic_desc_title"}, std::pair{"Body/ContentText", "relic_desc_content"}}) {
    engine::Transform* label = popup->transform()->Find(name);
    ASSERT_NE(label, nullptr) << name;
    EXPECT_EQ(label->GetComponent<engine::Text>()->text(), L(key)) << name;
    // If the lookup gave back the key for a missing entry, both sides of the check above would be
    // that same key and agree; this one would still fail.
    EXPECT_NE(label->GetComponent<engine::Text>()->text(), key) << name;
  }
}

// ---------------------------------------------------------------- the upgrade screen

TEST_F(RelicScreens, TheUpgradeScreenChoosesItsTabByOwnershipGradeAndRankUp) {
  // A relic not owned is passed as a bare record with only its id set. The second parameter is the
  // list that previous and next walk through; relic 3 is at index 1 of it.
  auto placeholder = std::make_shared<game::RelicSaveData>();
  placeholder->relicId = 3;
  auto* screen = Open<game::RelicUpgradeUI>({placeholder, std::vector<int32_t>{1, 3}});
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(screen->CurrentTab(), game::RelicUpgradeUI::UpgradeTab::Unlock);
  EXPECT_FALSE(ShownButton(screen->_levelUpTabButton));
  EXPECT_FALSE(ShownButton(screen->_rankUpTabButton));
  // The unlock is shown as a step from 0 to 1 star, and the large star row already shows the rank
  // to be gained.
  EXPECT_EQ(screen->_levelBox.Get()->_currentStars.Get()->Rank(), 0);
  EXPECT_EQ(screen->_levelBox.Get()->_nextStars.Get()->Rank(), 1);
  EXPECT_EQ(screen->_starRating.Get()->Rank(), 1);
  EXPECT_FALSE(screen->_upgradeButton.Get()->interactable()) << "no pieces";
  EXPECT_TRUE(screen->IsScrollIntroRunning());

  // Unlocking a Legendary that cannot rank up yet: the level-up tab, no result popup.
  ASSERT_TRUE(wallet->ModifyCurrency(ECurrencyType::RelicLegend_piece1001, 10, false, false, "test"));
  RunFrames(1);
  ASSERT_TRUE(screen->_upgradeButton.Get()->interactable()) << "a currency change refreshes the button";
  Await(screen->UpgradeAsync());
  EXPECT_TRUE(relics->IsOwned(3));
  EXPECT_EQ(screen->CurrentTab(), game::RelicUpgradeUI::UpgradeTab::LevelUp);
  EXPECT_FALSE(screen->IsScrollIntroRunning());
  EXPECT_EQ(ui().IsOpened<game::RelicResultPopup>(), nullptr);

  // A level-up shows the result popup with the stat boxes of before.
  wallet->SetCurrency(ECurrencyType::RelicUpgradeCurrency, 3);
  wallet->SetCurrency(ECurrencyType::Gold, 100);
  Await(screen->UpgradeAsync());
  auto* result = static_cast<game::RelicResultPopup*>(ui().IsOpened<game::RelicResultPopup>());
  ASSERT_NE(result, nullptr);
  ASSERT_EQ(result->StatBoxes().size(), 1u);
  // The box was taken before the level-up, so it reads 2 * 1 = "+2" although the record is at
  // level 2 by now.
  EXPECT_EQ(result->StatBoxes()[0].Get()->Rows()[0].first, "+2") << "the race attack at level 1";
  EXPECT_EQ(relics->GetSaveData(3)->enhanceLevel, 2);

  // Previous from the second id wraps to the first: relic 1 (Rare, not owned).
  screen->OnPreviousClicked();
  EXPECT_EQ(screen->Record()->relicId, 1);
  // From index 0 the step back goes round to the end of the list, relic 3.
  screen->OnPreviousClicked();
  EXPECT_EQ(screen->Record()->relicId, 3);

  // An owned Rare relic: rank-up only; a request for the level-up tab is ignored.
  Owned(1, 1);
  // Going to the relic again reads its new record and chooses the tab anew; owning it alone does
  // not move the open screen.
  screen->NavigateTo(0);
  EXPECT_EQ(screen->CurrentTab(), game::RelicUpgradeUI::UpgradeTab::RankUp);
  EXPECT_FALSE(ShownButton(screen->_levelUpTabButton));
  EXPECT_FALSE(Shown(screen->_orText));
  screen->ChangeTab(0);
  EXPECT_EQ(screen->CurrentTab(), game::RelicUpgradeUI::UpgradeTab::RankUp);
}

TEST_F(RelicScreens, TheUpgradeScreenAtTheMaximumLevelAndRank) {
  Owned(6, 10, 100);
  auto* screen = Open<game::RelicUpgradeUI>({relics->GetSaveData(6), std::vector<int32_t>{6}});
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(screen->CurrentTab(), game::RelicUpgradeUI::UpgradeTab::LevelUp);
  EXPECT_FALSE(ShownButton(screen->_previousButton)) << "a one-id list";
  // Both tabs draw into this one box, so the reference stays good after ChangeTab and then shows
  // the rank-up figures.
  const game::RelicLevelBox& box = *screen->_levelBox.Get();
  EXPECT_EQ(box._currentLevelText.Get()->text(), "+100");
  EXPECT_NE(box._nextLevelText.Get()->text().find(L("max_level")), std::string::npos);
  EXPECT_NE(box._nextLevelText.Get()->text().find("F94E4E"), std::string::npos);
  EXPECT_TRUE(screen->_costBox.Get()->IsMax());
  EXPECT_FALSE(screen->_upgradeButton.Get()->interactable());

  screen->ChangeTab(1);
  // At the top rank the next stars repeat 10 and do not go on to 11.
  EXPECT_EQ(box._nextStars.Get()->Rank(), 10);
  EXPECT_FALSE(Shown(screen->_orText));
  ASSERT_FALSE(screen->StatBoxes().empty());
  EXPECT_EQ(screen->StatBoxes()[0].Get()->Rows()[0].second.find(L("ui_max")) != std::string::npos, true);
}

// The upgrade screen's relic icon plays its idle state from a seeded random start: the relic's own
// picture stays while the icon breathes its scale, never above its laid-out size.
TEST_F(RelicScreens, TheRelicIconPlaysItsIdleFromARandomStart) {
  engine::Random seeded(7);
  game::RelicIcon::UseRandom(&seeded);
  Owned(6, 2, 3);
  auto* screen = Open<game::RelicUpgradeUI>({relics->GetSaveData(6), std::vector<int32_t>{6}});
  ASSERT_NE(screen, nullptr);
  game::RelicIcon* icon = screen->_relicIcon.Get();
  ASSERT_NE(icon, nullptr);
  ASSERT_NE(icon->_animator.Get(), nullptr);
  EXPECT_GE(icon->LastStartTime(), 0.0f);
  EXPECT_TRUE(icon->_animator->GetCurrentAnimatorStateInfo(0).IsName("RelicIdle"));
  const auto picture = icon->sprite();
  // Both start at the far end of their check: low falls below 1 only if the icon really shrinks,
  // and the first sample already replaces high.
  float low = 1.0f;
  float high = 0.0f;
  for (int32_t i = 0; i < 150; ++i) {
    RunFrames(1);
    low = std::min(low, icon->transform()->localScale().x);
    high = std::max(high, icon->transform()->localScale().x);
  }
  // The generator is a local of this test, so the icons are set back to null before it goes out of
  // scope, after the last frame that could use it.
  game::RelicIcon::UseRandom(nullptr);
  EXPECT_EQ(icon->sprite(), picture) << "the idle keeps the relic's picture";
  EXPECT_LE(high, 1.0f);
  // Half of the idle's depth is enough, as the sampled frames need not hit the lowest point
  // exactly.
  EXPECT_LT(low, 1.0f - game::RelicIcon::IDLE_DEPTH / 2.0f) << "the icon breathes";
}

// ---------------------------------------------------------------- the result popup

TEST_F(RelicScreens, TheResultPopupSkipsItsIntroOnATapAndClosesItself) {
  game::RelicStatGroup group;
  group.Header = "header";
  group.Stats[""] = {"+1", "+2"};
  auto* popup = Open<game::RelicResultPopup>({game::RelicResultPayload{true, 3, std::vector<game::RelicStatGroup>{group}}});
  ASSERT_NE(popup, nullptr);
  ASSERT_EQ(popup->StatBoxes().size(), 1u);
  // Taken while the intro is still sliding, two frames after opening, so this is a position on the
  // way.
  const engine::Vector2 before = popup->_mainPanel.Get()->anchoredPosition();
  // During the intro a tap only ends it: the popup is fully opaque at once, the panel stays where
  // it is, and the closing timer starts.
  popup->OnBackgroundClicked();
  EXPECT_TRUE(popup->AnimationFinished());
  EXPECT_FLOAT_EQ(popup->_canvasGroup.Get()->alpha(), 1.0f);
  RunFor(0.5f);
  EXPECT_FLOAT_EQ(popup->_mainPanel.Get()->anchoredPosition().y, before.y) << "the slide stopped where it stood";
  // Now 0.5 + 0.8 = 1.3 s after the tap, which leaves 0.3 s for the fade once the 1 s wait is
  // over.
  RunFor(0.8f);
  EXPECT_EQ(ui().IsOpened<game::RelicResultPopup>(), nullptr) << "1 s after the tap, then the fade-out";

  popup = Open<game::RelicResultPopup>({game::RelicResultPayload{false, 3, std::nullopt}});
  EXPECT_TRUE(popup->StatBoxes().empty()) << "no stat groups: only the title";
  // Long enough for the intro to end by itself. It must be over before the tap, since a tap during
  // the intro would skip it and not close the popup.
  RunFor(0.4f);
  ASSERT_TRUE(popup->AnimationFinished());
  popup->OnBackgroundClicked();
  RunFrames(2);
  EXPECT_EQ(ui().IsOpened<game::RelicResultPopup>(), nullptr) << "a tap after the intro closes at once";

  // A parameter of another type leaves nothing to show, so the popup hides itself. The returned
  // pointer is not used, as the popup may be gone already.
  Open<game::RelicResultPopup>({std::string("not a payload")});
  RunFrames(2);
  EXPECT_EQ(ui().IsOpened<game::RelicResultPopup>(), nullptr);
}

}  // namespace relic_screens_test
