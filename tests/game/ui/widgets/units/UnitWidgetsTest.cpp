// The shared unit widgets: slots and result rows drawn from their tuples, the selection-status
// picture rule, the short damage numbers, the card cell with its lock and its tap, the unit icon
// button and the two display records.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/ui/widgets/WidgetTestFixture.h"
#include "engine/object/GameObject.h"
#include "engine/object/Object.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "game/battle/cards/CardTestSupport.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/ui/widgets/units/ICardDetailDisplay.h"
#include "game/ui/widgets/units/UnitCardDisplayData.h"
#include "game/ui/widgets/notice/TextLinkHandlers.h"
#include "game/ui/widgets/units/UnitCardItem.h"
#include "game/ui/widgets/units/UnitIconComponent.h"
#include "game/ui/widgets/units/UnitSelectionStatus.h"
#include "game/ui/widgets/units/UnitSlotComponent.h"
#include "game/ui/widgets/units/UnitStatsDisplayComponent.h"
#include "game/ui/widgets/units/UnitWidgetTemplates.h"

namespace {

using game::ECardType;
using game::EUnitType;
using game::UnitSelectionStatus;

// The id bases lie 100 apart, so the id on an image also tells which sprite folder a widget read:
// a Turret drawn from the button icons instead of the portraits fails by number.
constexpr int32_t UNIT_ICON_BASE = 300;    // "Sprites/Units/{name}": 300 + type
constexpr int32_t BUTTON_ICON_BASE = 400;  // "Sprites/UI/Icons/Unit/{name}": 400 + type
constexpr int32_t STATUS_BASE = 500;       // status picture i: 500 + i
constexpr int32_t RANK_BASE = 600;         // "Sprites/RankIcons/icon_rank{r}": 600 + r, r 1 to 4

// Picture i has id 500 + i, so an expected list index turns directly into an expected sprite id.
// Each call makes new sprites, so tests compare ids and not pointers.
UnitSelectionStatus::Sprites StatusSprites(int32_t count = 5) {
  UnitSelectionStatus::Sprites sprites;
  for (int32_t i = 0; i < count; ++i) sprites.push_back(std::make_shared<engine::Sprite>(STATUS_BASE + i, 4, 4));
  return sprites;
}

// Fills the default asset database with numbered sprites, so a test can name the picture a widget
// must have looked up by its path.
class UnitWidgetsTest : public test_ui::WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    auto& db = engine::AssetDatabase::Default();
    // Only these four types get pictures. None and the made-up type 77 used below rely on having
    // no entry here, so registering a sprite for them would defeat those checks.
    for (EUnitType type : {EUnitType::Marine, EUnitType::Turret, EUnitType::Vordan, EUnitType::AirMan}) {
      const auto code = static_cast<int32_t>(type);
      db.Add("Sprites/Units/" + engine::EnumToString(type), std::make_shared<engine::Sprite>(UNIT_ICON_BASE + code, 8, 8));
      db.Add("Sprites/UI/Icons/Unit/" + engine::EnumToString(type),
             std::make_shared<engine::Sprite>(BUTTON_ICON_BASE + code, 8, 8));
    }
    for (int32_t r = 1; r <= 4; ++r)
      db.Add("Sprites/RankIcons/icon_rank" + std::to_string(r), std::make_shared<engine::Sprite>(RANK_BASE + r, 8, 8));
  }

  // Builds a widget on a new object of its own with one of the UnitWidgetTemplates functions, then
  // runs one frame before the test touches it.
  template <class T, class Build>
  T* Make(Build build) {
    T* widget = build(*engine::GameObject::Create("Widget"));
    RunFrame();
    return widget;
  }
};

// Cards taken count in blocks of four: 3 gives picture 3, 4 and 8 start again at 0, and 13 gives
// 1. Without ark, a multiple of four from 12 on shows the full-rank picture 4 instead (12 and 16
// here); with ark, 12 starts again at 0. A negative count is treated as 0.
TEST_F(UnitWidgetsTest, TheStatusPictureFollowsTheCountWithinItsRank) {
  const auto five = StatusSprites(5);
  const struct {
    int32_t count;
    bool ark;
    int32_t index;
  } cases[] = {{0, false, 0}, {1, false, 1}, {3, false, 3}, {4, false, 0},  {8, false, 0},
               {12, false, 4}, {12, true, 0}, {13, false, 1}, {16, false, 4}, {-3, false, 0}};
  for (const auto& c : cases)
    EXPECT_EQ(UnitSelectionStatus::SpriteIndex(five, c.count, c.ark), c.index) << c.count << (c.ark ? " ark" : "");
  // Fewer pictures: lowered to the last one, and no full-rank picture.
  EXPECT_EQ(UnitSelectionStatus::SpriteIndex(StatusSprites(2), 3, false), 1);
  // Four pictures end at index 3, so the full-rank index 4 does not exist. Count 12 then falls
  // back to 0, its place within the block of four, and is not lowered to 3.
  EXPECT_EQ(UnitSelectionStatus::SpriteIndex(StatusSprites(4), 12, false), 0);
  // With no pictures there is no valid index, and -1 says so; a caller must check for it before
  // indexing the list.
  EXPECT_EQ(UnitSelectionStatus::SpriteIndex({}, 2, false), -1);

  // An empty entry keeps the picture shown; no pictures change nothing.
  engine::Image* image = engine::GameObject::Create("Status")->AddComponent<engine::Image>();
  // Starts from picture 2, an entry that stays filled in the list with gaps, so the steps below
  // can tell a kept picture from a newly drawn one.
  UnitSelectionStatus::Draw(image, five, 2, false);
  EXPECT_EQ(image->spriteId(), STATUS_BASE + 2);
  auto gaps = five;
  gaps[4] = nullptr;
  gaps[1] = nullptr;
  // Count 13 picks entry 1, which is null, so id 502 stays. Only the full-rank entry has a
  // substitute: in the next step count 12 finds entry 4 null and draws entry 0.
  UnitSelectionStatus::Draw(image, gaps, 13, false);
  EXPECT_EQ(image->spriteId(), STATUS_BASE + 2);
  UnitSelectionStatus::Draw(image, gaps, 12, false);
  EXPECT_EQ(image->spriteId(), STATUS_BASE + 0) << "without the fifth picture a full rank shows entry 0";
  UnitSelectionStatus::Draw(image, {}, 3, false);
  EXPECT_EQ(image->spriteId(), STATUS_BASE + 0);
  // A null image must be accepted; the test passes here by not crashing.
  UnitSelectionStatus::Draw(nullptr, five, 3, false);
}

TEST_F(UnitWidgetsTest, UnitSlotsDrawTheCardManagersTupleAndReportTapsOnlyWithAHero) {
  auto* slot = Make<game::UnitSlotComponent>(game::UnitWidgetTemplates::BuildUnitSlot);
  slot->_selectionStatusSprites = StatusSprites();
  std::vector<std::string> taps;
  // The 2 is the slot's own index. The slot hands it back to both callbacks, which is how one
  // handler can serve several slots.
  slot->Initialize(
      2, [&](int32_t i) { taps.push_back("combine " + std::to_string(i)); },
      [&](int32_t i) { taps.push_back("cards " + std::to_string(i)); });
  EXPECT_FALSE(slot->HasUnit());
  EXPECT_FALSE(slot->_unitPresentContainer->activeSelf());
  EXPECT_TRUE(slot->_unitAbsentContainer->activeSelf());
  // Invoke raises the click event directly instead of sending a pointer tap, so it checks what the
  // slot does with a click that reaches it while it has no unit.
  slot->_combineInfoButton->onClick.Invoke();
  slot->_selectedCardsInfoButton->onClick.Invoke();
  EXPECT_TRUE(taps.empty()) << "an empty slot calls no callback";

  // The rank text is capped at 3 unless ark is set: rank 5 reads "3" without it and "5" with it.
  // The picture follows the count alone within its block of four, so count 5 gives picture 1, and
  // count 12 depends on ark as in the picture rule.
  const struct {
    EUnitType unit;
    int32_t rank;
    int32_t count;
    bool ark;
    const char* rankText;
    int32_t status;
  } cases[] = {
      {EUnitType::Turret, 1, 0, false, "1", 0},  {EUnitType::Turret, 2, 5, false, "2", 1},
      {EUnitType::Marine, 5, 12, false, "3", 4}, {EUnitType::Marine, 5, 12, true, "5", 0},
      {EUnitType::AirMan, 4, 13, false, "3", 1},
  };
  for (const auto& c : cases) {
    // Switched on again before each draw, as otherwise only the first pass would prove that
    // SetUnitInfo switches it off.
    slot->_particleEffect->SetActive(true);
    slot->SetUnitInfo(c.unit, c.rank, c.count, c.ark);
    const std::string what = engine::EnumToString(c.unit) + " rank " + std::to_string(c.rank) + (c.ark ? " ark" : "");
    EXPECT_TRUE(slot->HasUnit());
    EXPECT_EQ(slot->UnitType(), std::optional<EUnitType>(c.unit));
    // The slot keeps the rank it was given. The cap at 3 applies to the text only, so rank 5 stays
    // 5 here while the label reads "3".
    EXPECT_EQ(slot->CurrentRank(), c.rank);
    EXPECT_EQ(slot->SelectionCount(), c.count);
    EXPECT_TRUE(slot->_unitPresentContainer->activeSelf()) << what;
    EXPECT_FALSE(slot->_unitAbsentContainer->activeSelf()) << what;
    EXPECT_FALSE(slot->_particleEffect->activeSelf()) << "drawing switches the particle off";
    EXPECT_EQ(slot->_unitIcon->spriteId(), UNIT_ICON_BASE + static_cast<int32_t>(c.unit)) << what;
    EXPECT_EQ(slot->_rankText->text(), c.rankText) << what;
    EXPECT_EQ(slot->_selectionStatusImage->spriteId(), STATUS_BASE + c.status) << what;
    EXPECT_TRUE(slot->_combineInfoButton->interactable());
  }
  // Changes the count without a new SetUnitInfo call. The last case left 13 cards and picture 1;
  // count 3 must redraw the status as picture 3.
  slot->UpdateSelectionCount(3);
  EXPECT_EQ(slot->SelectionCount(), 3);
  EXPECT_EQ(slot->_selectionStatusImage->spriteId(), STATUS_BASE + 3);

  // The callbacks given before any unit was set still work after several redraws, and each click
  // reports once.
  slot->_combineInfoButton->onClick.Invoke();
  slot->_selectedCardsInfoButton->onClick.Invoke();
  EXPECT_EQ(taps, (std::vector<std::string>{"combine 2", "cards 2"}));

  slot->PlayPaticle();
  EXPECT_TRUE(slot->_particleEffect->activeSelf());
  slot->SetHoverState(true);
  EXPECT_FLOAT_EQ(slot->_hoverCanvasGroup->alpha(), 1.0f) << "an opacity above 1 counts as 1";
  slot->SetHoverState(false);
  EXPECT_FLOAT_EQ(slot->_hoverCanvasGroup->alpha(), 1.0f);

  // Emptying the slot also resets the stored type and rank, and clicks go quiet again: the list of
  // taps stays at the two entries from above.
  slot->SetEmptyState();
  EXPECT_FALSE(slot->HasUnit());
  EXPECT_EQ(slot->UnitType(), std::nullopt);
  EXPECT_EQ(slot->CurrentRank(), 0);
  EXPECT_TRUE(slot->_unitAbsentContainer->activeSelf());
  slot->_combineInfoButton->onClick.Invoke();
  EXPECT_EQ(taps.size(), 2u);

  // The button pointer is taken first because the slot's fields cannot be read once it is
  // destroyed. Only the slot component goes, while its button lives on, so the slot must take its
  // listener off the button or a later click would call into a dead object.
  engine::Button* combine = slot->_combineInfoButton.Get();
  engine::Object::DestroyImmediate(slot);
  EXPECT_EQ(combine->onClick.Count(), 0u);
}

// The rank is one more than the number of full blocks of four cards, capped at 3 without ark: 7
// cards give 7 / 4 + 1 = 2, and 13 give 4 with ark but 3 without. The remainder picks the status
// picture, so 13 shows picture 1 either way.
TEST_F(UnitWidgetsTest, ResultRowsDrawRankStatusAndShortDamageNumbers) {
  auto* row = Make<game::UnitStatsDisplayComponent>(game::UnitWidgetTemplates::BuildUnitStatsRow);
  row->_selectionStatusSprites = StatusSprites();
  auto stats = std::make_shared<game::UnitDamageStats>(EUnitType::Turret);
  stats->TotalDamage = 1234.0f;
  stats->DamagePerSecond = 999.0f;
  const struct {
    int32_t selections;
    bool ark;
    int32_t rank;
    int32_t status;
  } cases[] = {{13, false, 3, 1}, {7, false, 2, 3}, {0, false, 1, 0}, {13, true, 4, 1}, {-5, false, 1, 0}};
  for (const auto& c : cases) {
    // Hidden before each pass so that SetupUnitStats has to show the picture again itself.
    row->_selectionStatusImage->gameObject()->SetActive(false);
    row->SetupUnitStats(EUnitType::Turret, stats, c.selections, c.ark);
    // GetCurrentRank takes only the count, yet 13 gives 3 or 4 depending on the case: the row
    // remembers ark from the last SetupUnitStats, which therefore has to come first.
    EXPECT_EQ(row->GetCurrentRank(c.selections), c.rank) << c.selections;
    EXPECT_EQ(row->_rankIcon->spriteId(), RANK_BASE + c.rank) << c.selections;
    EXPECT_TRUE(row->_rankIcon->gameObject()->activeSelf());
    EXPECT_TRUE(row->_selectionStatusImage->gameObject()->activeSelf());
    EXPECT_EQ(row->_selectionStatusImage->spriteId(), STATUS_BASE + c.status) << c.selections;
  }
  // The progress comes from the argument and not from the count last drawn, which was -5: 13
  // leaves 1 after three blocks of four.
  EXPECT_EQ(row->GetRankProgress(13), 1);
  // The frame behind the portrait is the layout's; drawing the row leaves it alone.
  row->_rankBackground->SetSprite(nullptr);
  row->SetupUnitStats(EUnitType::Turret, stats, 0, false);
  EXPECT_EQ(row->_rankBackground->sprite(), nullptr);
  EXPECT_EQ(row->_unitIcon->spriteId(), UNIT_ICON_BASE + static_cast<int32_t>(EUnitType::Turret));
  // Total damage and damage per second use different formats: below 1000 the total has no
  // decimals, while the rate keeps one, hence "999.0".
  EXPECT_EQ(row->_totalDamageText->text(), "1.2K");
  EXPECT_EQ(row->_dpsText->text(), "999.0");

  // No stats: the damage texts stay; the Vordan has its icon, None none.
  row->SetupUnitStats(EUnitType::Vordan, nullptr, 0, false);
  EXPECT_EQ(row->_totalDamageText->text(), "1.2K");
  EXPECT_EQ(row->_unitIcon->spriteId(), UNIT_ICON_BASE + static_cast<int32_t>(EUnitType::Vordan));
  // None has no icon to draw, so the portrait keeps the Vordan picture from the call before; it is
  // not cleared.
  row->SetupUnitStats(EUnitType::None, nullptr, 0, false);
  EXPECT_EQ(row->_unitIcon->spriteId(), UNIT_ICON_BASE + static_cast<int32_t>(EUnitType::Vordan));

  using R = game::UnitStatsDisplayComponent;
  // The unit letter is chosen before rounding: 999999 is still below a million, so it is written
  // in thousands, and 999.999 rounds up to "1000.0K" rather than becoming "1.0M". Below 1000 the
  // two formats part: 12.46 is "12" as damage and "12.5" as a rate.
  const struct {
    float value;
    const char* damage;
    const char* rate;
  } numbers[] = {{0.0f, "0", "0.0"},          {999.0f, "999", "999.0"},     {12.46f, "12", "12.5"},
                 {1234.0f, "1.2K", "1.2K"},   {2500000.0f, "2.5M", "2.5M"}, {999999.0f, "1000.0K", "1000.0K"},
                 {3.0e9f, "3.0B", "3.0B"}};
  for (const auto& n : numbers) {
    EXPECT_EQ(R::FormatDamage(n.value), n.damage) << n.value;
    EXPECT_EQ(R::FormatRate(n.value), n.rate) << n.value;
  }
}

// The result table's rank column: under its "Card rank" head the row's medal stands over its
// cards-taken picture, one above the other on the head's centre line, both clear of the portrait.
TEST_F(UnitWidgetsTest, TheRankColumnStandsUnderItsHead) {
  // Head and row hang under the same table, so their world rectangles can be compared directly.
  // The row gets no stats, as only the layout is measured, and the frame runs before any rectangle
  // is read.
  engine::GameObject* table = engine::GameObject::Create("Table");
  table->AddComponent<engine::RectTransform>()->SetSizeDelta({940.0f, 400.0f});
  engine::GameObject* heads = game::UnitWidgetTemplates::BuildUnitStatsHeader(*table, {0.0f, 150.0f});
  engine::GameObject* rowObject = engine::GameObject::Create("Row", table->transform());
  auto* row = game::UnitWidgetTemplates::BuildUnitStatsRow(*rowObject);
  RunFrame();
  const auto rectOf = [](engine::Component* c) { return c->GetComponent<engine::RectTransform>()->WorldRect(); };
  const engine::Rect head = rectOf(heads->transform()->Find("RankHeader"));
  const engine::Rect medal = rectOf(row->_rankIcon.Get());
  const engine::Rect status = rectOf(row->_selectionStatusImage.Get());
  const engine::Rect portrait = rectOf(row->_rankBackground.Get());
  EXPECT_NEAR(medal.CenterX(), head.CenterX(), 1.0f);
  EXPECT_NEAR(status.CenterX(), head.CenterX(), 1.0f);
  // The status picture must also fit inside the head's width; the medal is only checked for its
  // centre.
  EXPECT_GE(status.xMin(), head.xMin());
  EXPECT_LE(status.xMax(), head.xMax());
  // Y grows upwards, so the medal's lower edge at or above the picture's upper edge means that
  // they do not overlap.
  EXPECT_GE(medal.yMin(), status.yMax()) << "the medal stands over the picture, not across it";
  // The further left of the two edges decides, so neither the medal nor the picture may reach back
  // over the portrait's right edge.
  EXPECT_GE(std::min(medal.xMin(), status.xMin()), portrait.xMax()) << "the column keeps clear of the portrait";
}

// Stands in for the panel that opens card details and notes each card id it is asked to show.
// Being a component as well, it can sit on an object and be destroyed with it, which the test of a
// vanished parent needs.
class RecordingDetailDisplay : public engine::Component, public game::ICardDetailDisplay {
 public:
  std::vector<int32_t> shown;
  void ShowCardDetail(const std::shared_ptr<const game::UnitCardDisplayData>& cardData) override {
    // Reads the card without a null check, so a cell tapped in these tests must have been given
    // display data that holds a card.
    shown.push_back(cardData->CardData->cardID);
  }
};

TEST_F(UnitWidgetsTest, CardCellsShowTheirLockAndStyleAndAskTheirParentForTheDetail) {
  auto* cell = Make<game::UnitCardItem>(game::UnitWidgetTemplates::BuildUnitCardItem);
  auto* parent = engine::GameObject::Create("Panel")->AddComponent<RecordingDetailDisplay>();
  auto card = game::cardtest::Card(900, ECardType::Combo, EUnitType::Turret);
  card->cardRank = 3;
  card->unitLevelLimit = 7;
  // The required level is the card's own limit, 7, and not the 2 passed as the last argument.
  auto locked = game::UnitCardDisplayData::CreateFromCardData(card, false, 2);
  ASSERT_NE(locked, nullptr);
  EXPECT_EQ(locked->RequiredLevel, 7);
  EXPECT_EQ(locked->Rank, 3);
  EXPECT_EQ(locked->CardType, ECardType::Combo);
  EXPECT_TRUE(locked->HasCombineRelation);
  EXPECT_FALSE(locked->HasChainRelation);
  EXPECT_FALSE(locked->RelatedCards.has_value());
  // No card gives a null record, so callers must check the result before using it.
  EXPECT_EQ(game::UnitCardDisplayData::CreateFromCardData(nullptr, true, 1), nullptr);

  cell->Initialize(locked, parent);
  EXPECT_EQ(cell->_cardRankText->text(), "3");
  EXPECT_EQ(cell->_cardNameText->text(), game::LocalizationManager::GetLocalizedText("card_name_900"));
  EXPECT_EQ(cell->_cardIcon->spriteId(), UNIT_ICON_BASE + static_cast<int32_t>(EUnitType::Turret));
  EXPECT_TRUE(cell->_lockedOverlay->activeSelf());
  EXPECT_EQ(cell->_unlockLevelText->text(), game::LocalizationManager::GetLocalizedTextFormat("toast_leveln", 7));
  // The line above compares two looked-up texts, which would also match if both were empty; this
  // rules that out.
  EXPECT_FALSE(cell->_unlockLevelText->text().empty());
  EXPECT_FLOAT_EQ(cell->_canvasGroup->alpha(), 0.6f);
  EXPECT_TRUE(cell->_comboCardTypeObject->activeSelf());
  EXPECT_FALSE(cell->_defaultCardTypeObject->activeSelf());

  // A Spawn card uses the default style like a Common card; unlocked: no overlay, full opacity.
  for (ECardType type : {ECardType::Spawn, ECardType::Common}) {
    // The same cell was locked and in the combo style just before, so these checks also prove that
    // Initialize undoes the overlay, the 0.6 opacity and the old style.
    auto open = game::UnitCardDisplayData::CreateFromCardData(game::cardtest::Card(901, type, EUnitType::Marine), true, 9);
    EXPECT_EQ(open->GetUnlockStatusText(), "");
    cell->Initialize(open, parent);
    EXPECT_FALSE(cell->_lockedOverlay->activeSelf());
    EXPECT_FLOAT_EQ(cell->_canvasGroup->alpha(), 1.0f);
    EXPECT_TRUE(cell->_defaultCardTypeObject->activeSelf()) << engine::EnumToString(type);
    EXPECT_FALSE(cell->_comboCardTypeObject->activeSelf());
  }

  // Text colours by type, only when asked: the layout gives each kind its own.
  EXPECT_NE(cell->_comboCardTextColor, cell->_commonCardTextColor);
  // The loop below compares against these fields, so two equal colours would let a wrong choice
  // pass unnoticed.
  EXPECT_NE(cell->_promotionCardTextColor, cell->_commonCardTextColor);
  EXPECT_NE(cell->_promotionCardTextColor, cell->_comboCardTextColor);
  // Initialize alone leaves even a Promotion card's name white; the type's colour appears only
  // after UpdateCardTextColor.
  cell->Initialize(game::UnitCardDisplayData::CreateFromCardData(game::cardtest::Card(902, ECardType::Promotion, EUnitType::Marine), true, 1), parent);
  EXPECT_EQ(cell->_cardNameText->color(), engine::Color::White());
  // Chain has no colour of its own here and takes the common one.
  for (const auto& [type, colour] : {std::pair{ECardType::Promotion, cell->_promotionCardTextColor},
                                     std::pair{ECardType::Combo, cell->_comboCardTextColor},
                                     std::pair{ECardType::Chain, cell->_commonCardTextColor}}) {
    cell->Initialize(game::UnitCardDisplayData::CreateFromCardData(game::cardtest::Card(902, type, EUnitType::Marine), true, 1), parent);
    cell->UpdateCardTextColor();
    EXPECT_EQ(cell->_cardNameText->color(), colour) << engine::EnumToString(type);
    EXPECT_EQ(cell->_cardRankText->color(), colour) << engine::EnumToString(type);
  }

  // By now the cell has been initialized seven times, yet one click reports one card, the latest.
  // Initialize must not stack up listeners or keep an earlier card.
  cell->_cardButton->onClick.Invoke();
  EXPECT_EQ(parent->shown, std::vector<int32_t>{902});
  // No parent (the card unlock popup's cells), or a parent that is gone: a tap does nothing.
  cell->Initialize(locked, nullptr);
  cell->_cardButton->onClick.Invoke();
  cell->Initialize(locked, parent);
  // The cell still refers to the destroyed panel and must notice that it is gone. The recorder
  // cannot be read after this line, so reaching the end without a crash is the result.
  engine::Object::DestroyImmediate(parent->gameObject());
  cell->_cardButton->onClick.Invoke();
  SUCCEED();
}

// A card cell's description carries the link behaviours: its keyword links open the glossary, and a
// tap on its plain words (or one that a link handler did not take) is the card's own tap.
TEST_F(UnitWidgetsTest, ACardCellsDescriptionPassesItsPlainWordTapsToTheCard) {
  auto* cell = Make<game::UnitCardItem>(game::UnitWidgetTemplates::BuildUnitCardItem);
  auto* parent = engine::GameObject::Create("Panel")->AddComponent<RecordingDetailDisplay>();
  cell->Initialize(game::UnitCardDisplayData::CreateFromCardData(game::cardtest::Card(903, ECardType::Common, EUnitType::Marine), true, 5),
                   parent);
  engine::GameObject* description = cell->_cardDescriptionText.Get()->gameObject();
  ASSERT_NE(description->GetComponent<game::RichTextLinkHandler>(), nullptr);
  auto* plainWords = description->GetComponent<game::NonLinkClickToParentButton>();
  ASSERT_NE(plainWords, nullptr);
  // The plain-word handler forwards to this cell's own button, so a tap on the text takes the same
  // path as a tap on the card.
  EXPECT_EQ(plainWords->_targetButton.Get(), cell->_cardButton.Get());

  engine::PointerEventData tap;
  tap.position = {-10000.0f, -10000.0f};  // on no link
  plainWords->OnPointerClick(tap);
  EXPECT_EQ(parent->shown, std::vector<int32_t>{903});
  // The same event is sent again, now marked as used. The handler must leave it alone, or a tap on
  // a keyword link would open the card's detail as well; the list therefore stays at one entry.
  tap.Use();  // taken by a link handler
  plainWords->OnPointerClick(tap);
  EXPECT_EQ(parent->shown.size(), 1u);
}

// Unit icon buttons read their own sprite folder, so the ids start at 400 and not at the
// portraits' 300.
TEST_F(UnitWidgetsTest, UnitIconsAndCombineRecords) {
  auto* icon = Make<game::UnitIconComponent>(game::UnitWidgetTemplates::BuildUnitIcon);
  auto* picture = icon->GetComponent<engine::Image>();
  icon->Initialize(EUnitType::Vordan);
  EXPECT_EQ(picture->spriteId(), BUTTON_ICON_BASE + static_cast<int32_t>(EUnitType::Vordan));
  EXPECT_EQ(picture->color(), engine::Color::White());
  // None, and a unit type without a sprite (every hero has its drawn icon), leave the button as it was.
  icon->Initialize(EUnitType::None);
  icon->Initialize(static_cast<EUnitType>(77));
  EXPECT_EQ(picture->spriteId(), BUTTON_ICON_BASE + static_cast<int32_t>(EUnitType::Vordan));
  // A type that does have a sprite still replaces the picture after the two that were skipped.
  icon->Initialize(EUnitType::AirMan);
  EXPECT_EQ(picture->spriteId(), BUTTON_ICON_BASE + static_cast<int32_t>(EUnitType::AirMan));

  // A new record has no condition unit and is neither acquired nor unlocked; the steps below
  // change one of these at a time.
  game::CombineCardInfo info;
  info.CombineCard = game::cardtest::Card(903, ECardType::Combo, EUnitType::Marine);
  info.CombineCard->unitLevelLimit = 4;
  EXPECT_FALSE(info.HasConditionUnit());
  info.ConditionUnitType = EUnitType::Thor;
  EXPECT_TRUE(info.HasConditionUnit());
  EXPECT_EQ(info.GetAcquisitionStatusText(), game::LocalizationManager::GetLocalizedText("nothave"));
  info.IsAcquired = true;
  EXPECT_EQ(info.GetAcquisitionStatusText(), game::LocalizationManager::GetLocalizedText("card_select_claim"));
  // Being acquired does not unlock the card: the text still names level 4, taken from the card's
  // own limit, and becomes empty only when IsUnlocked is set.
  EXPECT_EQ(info.GetUnlockStatusText(), game::LocalizationManager::GetLocalizedTextFormat("unlock_level_format", 4));
  info.IsUnlocked = true;
  EXPECT_EQ(info.GetUnlockStatusText(), "");
}

}  // namespace
