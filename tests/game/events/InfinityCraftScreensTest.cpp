// The infinity-craft screens on the UI root and the manual clock: the conveyor's layout, advance
// and recycling over its eight places, the slot box's groups and opening, the screen's free claim
// (grant, opening, popup, advance, next slot) and the claim cut short by closing, the countdown
// text, and the progress-step widget.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "EventScreensFixture.h"
#include "game/ui/widgets/WidgetTemplates.h"
#include "engine/object/GameObject.h"
#include "engine/object/Template.h"
#include "engine/ui/Graphic.h"
#include "engine/util/TimeSpan.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/resources/ResourceUtility.h"
#include "game/events/infinity_craft/InfinityCraftManager.h"
#include "game/events/infinity_craft/ui/InfinityCraftConveyorController.h"
#include "game/events/infinity_craft/ui/InfinityCraftEventUI.h"
#include "game/events/infinity_craft/ui/InfinityCraftSlotItemUI.h"
#include "game/events/infinity_craft/ui/InfinityCraftTemplates.h"
#include "game/events/infinity_craft/ui/InfinityProgressRewardItemUI.h"
#include "game/events/kit/EventCountdown.h"
#include "game/events/kit/EventKindTable.h"
#include "game/meta/shops/IAPManager.h"
#include "game/ui/core/UITemplates.h"

namespace infinity_craft_screens_test {

using game::ECurrencyType;
using game::EConveyorSeqPos;
using game::InfinityCraftConveyorController;
using Conveyor = InfinityCraftConveyorController;

// Levels 1-30: free Gold 500 + RefineCurrency 5, paid Gem 50, free Gold 100, then one free loop
// row Gold 300 (sheet 3).
constexpr const char* LOOPING_TABLE = R"({"datas":[
{"index":1,"startLevel":1,"endLevel":30,"sirenIndex":0,"currencyType":["Gold","RefineCurrency"],"amount":[500,5],"LinkPID":"","isFree":true,"isLoop":false},
{"index":2,"startLevel":1,"endLevel":30,"sirenIndex":1,"currencyType":["Gem"],"amount":[50],"LinkPID":"tq_craft_test_2","isFree":false,"isLoop":false},
{"index":3,"startLevel":1,"endLevel":30,"sirenIndex":2,"currencyType":["Gold"],"amount":[100],"LinkPID":"","isFree":true,"isLoop":false},
{"index":4,"startLevel":1,"endLevel":30,"sirenIndex":2,"currencyType":["Gold"],"amount":[300],"LinkPID":"","isFree":true,"isLoop":true}]})";
// The same main rows without a loop row: the sequence ends after sheet 2.
constexpr const char* ENDING_TABLE = R"({"datas":[
{"index":1,"startLevel":1,"endLevel":30,"sirenIndex":0,"currencyType":["Gold","RefineCurrency"],"amount":[500,5],"LinkPID":"","isFree":true,"isLoop":false},
{"index":2,"startLevel":1,"endLevel":30,"sirenIndex":1,"currencyType":["Gem"],"amount":[50],"LinkPID":"tq_craft_test_2","isFree":false,"isLoop":false},
{"index":3,"startLevel":1,"endLevel":30,"sirenIndex":2,"currencyType":["Gold"],"amount":[100],"LinkPID":"","isFree":true,"isLoop":false}]})";

// Each test gets a fresh manager, registered with the locator and wired to its dependencies, but
// with no table loaded. A test first picks its rows with UseTable, then either builds a bare belt
// with Belt or shows the whole screen through ui(). Sheets and AtPlace read a belt back by place,
// so expectations can be written in belt order whichever box happens to stand there.
class InfinityCraftScreensTest : public test_events::EventScreensTest {
 protected:
  void SetUp() override {
    EventScreensTest::SetUp();
    // The templates are registered before anything else, because Belt instantiates the screen by
    // its template path.
    game::InfinityCraftTemplates::RegisterAll();
    manager = std::make_shared<game::InfinityCraftManager>();
    // The locator is handed the raw pointer while the fixture's shared_ptr keeps the manager
    // alive. InitializeDependencies runs after this, once the manager can be found through the
    // locator.
    locator.Put<game::InfinityCraftManager>(manager.get());
    manager->InitializeDependencies();
  }
  void TearDown() override {
    // The entry goes before the base fixture shuts down, and the manager itself is released later
    // with the fixture, so the locator does not keep a pointer to a destroyed manager.
    locator.Remove<game::InfinityCraftManager>();
    EventScreensTest::TearDown();
  }
  // The order matters: the rows are loaded, the sequence is built from them for level 1, which
  // lies in the tables' 1-30 band, and only then is the season prepared. A second call in the same
  // test swaps the table; belts made afterwards are laid out from the new rows.
  void UseTable(const char* text) {
    ASSERT_TRUE(manager->SequenceService().LoadTableText(text));
    manager->SequenceService().BuildSequenceForLevel(1);
    Await(manager->PrepareForSeasonAsync(1));
  }
  // A belt of the screen's layout, bound to the manager's sequence from `start`.
  Conveyor* Belt(int32_t start) {
    // The belt comes from a full instance of the screen's template, so its places and boxes are
    // the real layout and not a stand-alone copy. The template must hold at least one conveyor, as
    // front() is taken unchecked.
    engine::GameObject* root = engine::Object::Instantiate(game::UITemplates::ScreenPath<game::InfinityCraftEventUI>());
    auto* conveyor = root->GetComponentsInChildren<Conveyor>(true).front();
    game::InfinityCraftManager* m = manager.get();
    // The belt pulls rows and successors through these two callbacks instead of holding the table.
    // They capture the raw manager pointer, so they may only be called while the fixture's manager
    // lives.
    conveyor->Initialize([m](int32_t i) { return m->GetSlotData(i); }, [m](int32_t i) { return m->GetNextSheetIndex(i); },
                         start);
    return conveyor;
  }
  // Lists the sheet index at places 0 to 7 in order. A result of -1 does not tell a dummy box from
  // a place with no box; SlotAtPlace does.
  std::vector<int32_t> Sheets(const Conveyor& belt) {
    std::vector<int32_t> sheets;
    for (int32_t place = 0; place < Conveyor::TRACK_POS_COUNT; ++place) sheets.push_back(belt.SheetIdxAtPlace(place));
    return sheets;
  }
  // Goes from place to box in two steps: the belt names the slot now standing at the place, and
  // that slot indexes _slots. Slot numbers stay with their boxes while places change, so the
  // result must be fetched again after an advance. Null means that no box stands there.
  game::InfinityCraftSlotItemUI* AtPlace(const Conveyor& belt, int32_t place) {
    const int32_t slot = belt.SlotAtPlace(place);
    return slot >= 0 ? belt._slots[static_cast<size_t>(slot)].Get() : nullptr;
  }

  // Sole owner in this fixture; the locator and the belt callbacks hold only raw pointers to it.
  std::shared_ptr<game::InfinityCraftManager> manager;
};

// With the looping table the chain from sheet 0 is 0, 1, 2, 3, 3, 3: place 5 takes 0, place 4
// takes 1, place 3 takes 2, and the loop row, its own successor, fills places 2, 1 and 0.
TEST_F(InfinityCraftScreensTest, TheBeltLaysOutTheSequenceAndEndsInClaimedDummies) {
  UseTable(LOOPING_TABLE);
  Conveyor* belt = Belt(0);
  ASSERT_TRUE(belt->IsBound());
  // Places 0..7: the successors run up the line from the action place; 6 is a dummy, 7 empty.
  EXPECT_EQ(Sheets(*belt), (std::vector<int32_t>{3, 3, 3, 2, 1, 0, -1, -1}));
  // Place 7 has no box at all, whereas place 6 has a box without data. Both report sheet -1, so
  // the slot number is what separates them.
  EXPECT_EQ(belt->SlotAtPlace(Conveyor::POS_BOTTOM_MASK_OUT), -1);
  EXPECT_TRUE(AtPlace(*belt, Conveyor::POS_BOTTOM_DUMMY)->IsClaimed());
  EXPECT_EQ(AtPlace(*belt, Conveyor::POS_BOTTOM_DUMMY)->Data(), nullptr);
  EXPECT_TRUE(AtPlace(*belt, Conveyor::POS_BOTTOM_ACTION)->IsAction());
  EXPECT_FALSE(AtPlace(*belt, Conveyor::POS_CORNER_BOTTOM)->IsAction());
  EXPECT_EQ(belt->GetSheetIdxAtPos(EConveyorSeqPos::TopLeft), 3);
  // Place 7 lies one spacing beyond place 6.
  const auto p5 = belt->PlaceCoords(5), p6 = belt->PlaceCoords(6), p7 = belt->PlaceCoords(7);
  EXPECT_FLOAT_EQ(p7.x, p6.x - (p5.x - p6.x));
  EXPECT_FLOAT_EQ(p7.y, p6.y);

  UseTable(ENDING_TABLE);
  // Start 0 runs out after sheet 2, so the places above it become dummies. Start -1 makes every
  // box a dummy, with the action box still drawn. Start -2 is kept as the sheet at the action
  // place, but its box is switched off and nothing follows it.
  struct Case {
    int32_t start;
    std::vector<int32_t> sheets;
    bool actionShown;
  } cases[] = {{0, {-1, -1, -1, 2, 1, 0, -1, -1}, true}, {-1, {-1, -1, -1, -1, -1, -1, -1, -1}, true},
               {-2, {-1, -1, -1, -1, -1, -2, -1, -1}, false}};
  for (const Case& c : cases) {
    // Every case gets its own screen instance, so no box carries state over from the case before.
    Conveyor* ending = Belt(c.start);
    EXPECT_EQ(Sheets(*ending), c.sheets) << "start " << c.start;
    // Place 0 holds sheet -1 in all three cases, so the box checked here is a dummy each time.
    EXPECT_TRUE(AtPlace(*ending, Conveyor::POS_TOP_MASK_OUT)->IsClaimed()) << "a dummy is drawn claimed";
    EXPECT_EQ(AtPlace(*ending, Conveyor::POS_BOTTOM_ACTION)->gameObject()->activeSelf(), c.actionShown) << c.start;
  }
}

// Boxes are followed by slot number, not by sheet: the numbers noted before the advance show
// afterwards which box moved to which place, which sheet indices alone could not, as the loop row
// fills several places at once.
TEST_F(InfinityCraftScreensTest, AnAdvanceSlidesEveryBoxOnAndRecyclesTheClaimedOneAtTheHiddenStart) {
  UseTable(LOOPING_TABLE);
  Conveyor* belt = Belt(0);
  const int32_t claimedSlot = belt->SlotAtPlace(Conveyor::POS_BOTTOM_DUMMY);
  const int32_t actionSlot = belt->SlotAtPlace(Conveyor::POS_BOTTOM_ACTION);
  // The claim is marked before the move, so the box leaves the action place already claimed and
  // must still be so when it stands at place 6.
  belt->MarkClaimedAt(0);
  engine::Task<> advance = belt->AdvanceAsync(false);
  RunFrames(30);  // half the slide
  EXPECT_FALSE(advance.IsCompleted());
  // Together with the 30 frames above this makes 62, two more than the 60 that a half of 30
  // implies, so the end does not hang on an exact frame count.
  RunFrames(32);
  ASSERT_TRUE(advance.IsCompleted());
  // Every sheet has moved one place on: 0 from place 5 to 6, 1 from 4 to 5, and so on. The dummy's
  // -1 has dropped out, and place 0 takes the successor of the sheet that stood there, which for
  // loop row 3 is 3 again.
  EXPECT_EQ(Sheets(*belt), (std::vector<int32_t>{3, 3, 3, 3, 2, 1, 0, -1}));
  EXPECT_EQ(belt->SlotAtPlace(Conveyor::POS_BOTTOM_DUMMY), actionSlot);
  EXPECT_TRUE(AtPlace(*belt, Conveyor::POS_BOTTOM_DUMMY)->IsClaimed());
  // The action place now holds sheet 1, which is what the screen offers next.
  EXPECT_EQ(belt->GetNextActionSheetIdx(), 1);
  // The box that had stood claimed at place 6 is back at the hidden start, its rewards hidden.
  ASSERT_EQ(belt->SlotAtPlace(Conveyor::POS_TOP_MASK_OUT), claimedSlot);
  game::InfinityCraftSlotItemUI* recycled = AtPlace(*belt, Conveyor::POS_TOP_MASK_OUT);
  EXPECT_FALSE(recycled->IsClaimed());
  // The recycled box must also have been moved back to the start of the line; a change of its
  // place number alone would leave it drawn at the far end.
  EXPECT_FLOAT_EQ(recycled->Rect()->anchoredPosition().x, belt->PlaceCoords(0).x);
  for (const auto& widget : recycled->_itemDisplaysNormal) EXPECT_FALSE(widget->gameObject()->activeSelf());
  for (int32_t place = 1; place <= 6; ++place)
    EXPECT_FLOAT_EQ(AtPlace(*belt, place)->Rect()->anchoredPosition().x, belt->PlaceCoords(place).x) << place;
  // With skipping the belt jumps in the same frame.
  engine::Task<> jump = belt->AdvanceAsync(true);
  // No frame runs between the call and this check, so the skipping advance has to finish before
  // AdvanceAsync returns.
  EXPECT_TRUE(jump.IsCompleted());
  EXPECT_EQ(belt->GetNextActionSheetIdx(), 2);
}

// An override starts at the named place and follows successors towards place 0; the places below
// the named one keep their sheets.
TEST_F(InfinityCraftScreensTest, ANewBandOverridesThePlacesFromItsPositionUpToTheHiddenStart) {
  UseTable(LOOPING_TABLE);
  Conveyor* belt = Belt(0);
  // TopMaskOut is place 0, the end of the line, so only that one place changes, from 3 to 1.
  belt->OverrideNewSequenceFromPos(EConveyorSeqPos::TopMaskOut, 1);
  EXPECT_EQ(Sheets(*belt), (std::vector<int32_t>{1, 3, 3, 2, 1, 0, -1, -1}));
  // From place 4 on, the chain 0, 1, 2, 3, 3 fills places 4, 3, 2, 1 and 0. The action place keeps
  // its own sheet 0, which is why 0 shows twice.
  belt->OverrideNewSequenceFromPos(EConveyorSeqPos::CornerBottom, 0);
  EXPECT_EQ(Sheets(*belt), (std::vector<int32_t>{3, 3, 2, 1, 0, 0, -1, -1}));
  belt->RebindOffscreenContainers(2);
  EXPECT_EQ(belt->SheetIdxAtPlace(0), 2);
  // A slot array that is not seven boxes leaves the belt unbound.
  belt->_slots.pop_back();
  // Earlier messages are dropped, so the error found below must come from the Initialize call that
  // follows.
  ClearLogs();
  // The belt was bound until now, so this also shows that a refused Initialize takes the bound
  // state away instead of keeping the old one.
  belt->Initialize([](int32_t) { return nullptr; }, [](int32_t) { return -1; }, 0);
  EXPECT_FALSE(belt->IsBound());
  EXPECT_TRUE(HasLog(engine::LogLevel::Error, "[InfinityCraftConveyor] _slots 배열 길이가 7 아닙니다 (현재 6)"));
}

// One row is bound three times to the same box: claimed, unclaimed and played through its opening,
// then unclaimed again and skipped. Each Bind has to undo what the state before it left on the
// widgets and the animation.
TEST_F(InfinityCraftScreensTest, ABoxShowsItsValidPairsAndOpensForTheLengthOfItsOpeningState) {
  UseTable(LOOPING_TABLE);
  Conveyor* belt = Belt(0);
  game::InfinityCraftSlotItemUI* box = AtPlace(*belt, Conveyor::POS_BOTTOM_ACTION);
  auto row = std::make_shared<game::InfinityCraftTableDataData>();
  // Types and amounts are paired by position. The row has four pairs while the box has three
  // widgets in a group, so it tests an invalid amount, an invalid type and a surplus pair at once.
  row->currencyType = {ECurrencyType::Gold, ECurrencyType::Gem, ECurrencyType::None, ECurrencyType::Gold};
  row->amount = {10, 0, 5, 7};
  row->isFree = true;
  box->Bind(row, true);
  // Claimed: the widgets keep the valid pairs (Gold 10 only: Gem 0 and None are off; the fourth
  // pair has no widget), while both groups are hidden.
  std::vector<bool> shown;
  // activeSelf is the widget's own flag and ignores its parents, so a widget can count as shown
  // here while the group around it is off.
  for (const auto& widget : box->_itemDisplaysAction) shown.push_back(widget->gameObject()->activeSelf());
  EXPECT_EQ(shown, (std::vector<bool>{true, false, false}));
  EXPECT_FALSE(box->_labelsAction->activeSelf());
  EXPECT_FALSE(box->_labelsNormal->activeSelf());
  EXPECT_EQ(box->LastBoxState(), std::string(game::InfinityCraftSlotItemUI::ANIM_END_STATE));

  // The same row, bound as unclaimed, brings the labels back and returns the box from its end
  // state to idle.
  box->Bind(row, false);
  EXPECT_TRUE(box->_labelsAction->activeSelf());
  EXPECT_TRUE(box->_freeLabel->activeSelf());
  EXPECT_EQ(box->LastBoxState(), std::string(game::InfinityCraftSlotItemUI::ANIM_IDLE_STATE));
  engine::Task<> open = box->PlayClaimAnimationAsync(false);
  // 30 frames fall short of the opening state and the 40 reached below go past it, so the two
  // checks enclose its end.
  RunFrames(30);  // the opening state lasts 0.6 s after the trigger's frame
  EXPECT_FALSE(open.IsCompleted());
  RunFrames(10);
  EXPECT_TRUE(open.IsCompleted());
  // The rewards are hidden once the opening is over, which is why the box is bound again before
  // the skipped run.
  for (const auto& widget : box->_itemDisplaysAction) EXPECT_FALSE(widget->gameObject()->activeSelf());
  // Skipping ends in the same frame, in the end state.
  box->Bind(row, false);
  engine::Task<> skipped = box->PlayClaimAnimationAsync(true);
  EXPECT_TRUE(skipped.IsCompleted());
  EXPECT_EQ(box->LastBoxState(), std::string(game::InfinityCraftSlotItemUI::ANIM_END_STATE));
}

// The belt as shipped stands inside the screen's frame with its boxes in view, the places off its
// ends hidden beyond its mask; a box's rewards stand side by side, centred, none over another.
TEST_F(InfinityCraftScreensTest, TheBeltStaysInsideTheFrameAndABoxsRewardsStandApartCentred) {
  UseTable(LOOPING_TABLE);
  Conveyor* belt = Belt(0);
  // Measures any component through the RectTransform on its object, in world coordinates, so that
  // boxes, belt and frame can be compared although they have different parents.
  const auto rectOf = [](const engine::Component& c) { return c.GetComponent<engine::RectTransform>()->WorldRect(); };
  const engine::Rect beltRect = rectOf(*belt);
  const engine::Transform* body = belt->transform()->parent();
  ASSERT_NE(body, nullptr);
  const engine::Rect frame = body->GetComponent<engine::RectTransform>()->WorldRect();
  EXPECT_GE(beltRect.x, frame.x);
  EXPECT_LE(beltRect.x + beltRect.width, frame.x + frame.width);
  // Place 7 has no box and is passed over below, so of the two hidden places only place 0 is
  // actually measured.
  for (int32_t place = 0; place < Conveyor::TRACK_POS_COUNT; ++place) {
    const game::InfinityCraftSlotItemUI* box = AtPlace(*belt, place);
    if (box == nullptr) continue;
    const engine::Rect r = rectOf(*box);
    const bool hidden = place == Conveyor::POS_TOP_MASK_OUT || place == Conveyor::POS_BOTTOM_MASK_OUT;
    if (hidden) {
      // A hidden box must lie wholly to one side of the belt: its right edge at or before the
      // belt's left edge, or its left edge at or after the belt's right one. Touching edges count
      // as outside.
      EXPECT_TRUE(r.x + r.width <= beltRect.x || r.x >= beltRect.x + beltRect.width) << "place " << place;
    } else {
      EXPECT_GE(r.x, beltRect.x) << "place " << place;
      EXPECT_LE(r.x + r.width, beltRect.x + beltRect.width) << "place " << place;
    }
  }
  game::InfinityCraftSlotItemUI* box = AtPlace(*belt, Conveyor::POS_BOTTOM_ACTION);
  ASSERT_NE(box, nullptr);
  auto row = std::make_shared<game::InfinityCraftTableDataData>();
  row->isFree = true;
  // The counts go up from two to three and then down to one, so the last pass also proves that
  // widgets used by the fuller row are switched off again on the next Bind.
  for (const size_t count : {2u, 3u, 1u}) {
    row->currencyType.assign(count, ECurrencyType::Gold);
    row->amount.assign(count, 100);
    box->Bind(row, false);
    // The tiles are measured only after a frame has run with the newly bound row.
    RunFrames(1);
    std::vector<engine::Rect> tiles;
    for (const auto& widget : box->_itemDisplaysNormal)
      if (widget->gameObject()->activeSelf()) tiles.push_back(rectOf(*widget));
    // A fatal check, because front() and back() below need at least one tile.
    ASSERT_EQ(tiles.size(), count);
    const engine::Rect boxRect = rectOf(*box);
    // Halfway between the left edge of the first tile and the right edge of the last. Two tiles 40
    // wide at x 10 and x 60 give (10 + 60 + 40) / 2 = 55.
    const float middle = (tiles.front().x + tiles.back().x + tiles.back().width) / 2.0f;
    EXPECT_NEAR(middle, boxRect.x + boxRect.width / 2.0f, 1.0f) << count << " rewards";
    // Neighbours may touch but not overlap. With a single reward the loop has nothing to compare.
    for (size_t i = 1; i < tiles.size(); ++i) EXPECT_LE(tiles[i - 1].x + tiles[i - 1].width, tiles[i].x) << count << " rewards";
    EXPECT_GE(tiles.front().x, boxRect.x) << count << " rewards";
    EXPECT_LE(tiles.back().x + tiles.back().width, boxRect.x + boxRect.width) << count << " rewards";
  }
}

// Each siren, as shipped, is a round lamp of its own colour in a halo: a player sees a light, not
// a smear of colour by the title.
TEST_F(InfinityCraftScreensTest, EverySirenIsALitLampInItsHalo) {
  UseTable(LOOPING_TABLE);
  auto* screen = ui().Show<game::InfinityCraftEventUI>();
  ASSERT_NE(screen, nullptr);
  ASSERT_EQ(screen->_sirenVfxObjects.size(), static_cast<size_t>(game::InfinityCraftTemplates::SIRENS));
  // Loaded through the same call and constant that name the shared dot, so the test follows if the
  // sprite behind the constant changes.
  const auto lampSprite = game::ResourceUtility::LoadSprite(game::UITemplates::DOT_SPRITE);
  for (const auto& siren : screen->_sirenVfxObjects) {
    SCOPED_TRACE(siren->name());
    const engine::Image* lamp = nullptr;
    const engine::Image* halo = nullptr;
    // The two images are told apart by object name alone, so renaming them in the template makes
    // the fatal checks below fail.
    for (const engine::Image* image : siren->GetComponentsInChildren<engine::Image>(true)) {
      if (image->gameObject()->name() == "Lamp") lamp = image;
      if (image->gameObject()->name() == "Halo") halo = image;
    }
    ASSERT_NE(lamp, nullptr);
    ASSERT_NE(halo, nullptr);
    EXPECT_EQ(lamp->sprite(), lampSprite);
    EXPECT_FLOAT_EQ(lamp->color().a, 1.0f) << "the lamp itself is opaque";
    // The lamp has to be narrower than its halo, otherwise no rim of light would show around it.
    EXPECT_LT(lamp->GetComponent<engine::RectTransform>()->sizeDelta().x, halo->GetComponent<engine::RectTransform>()->sizeDelta().x);
  }
}

// The final reward's tile is captioned "Final reward" on its left, and no siren's halo reaches the
// caption's box, so a lit siren never sits on the words.
TEST_F(InfinityCraftScreensTest, TheFinalRewardTileIsCaptionedBesideItClearOfTheSirens) {
  UseTable(LOOPING_TABLE);
  auto* screen = ui().Show<game::InfinityCraftEventUI>();
  ASSERT_NE(screen, nullptr);
  RunFrames(3);
  const engine::Text* label = nullptr;
  for (const engine::Text* text : screen->gameObject()->GetComponentsInChildren<engine::Text>(true))
    if (text->gameObject()->name() == "TargetLabel") label = text;
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->text(), game::LocalizationManager::GetLocalizedText("infinitycraft_final"));
  // The literal text is checked too: the comparison above asks the same lookup on both sides and
  // would also hold if the key had no translation.
  EXPECT_EQ(game::LocalizationManager::GetLocalizedText("infinitycraft_final"), "Final reward");
  const auto rectOf = [](const engine::GameObject* go) { return go->GetComponent<engine::RectTransform>()->WorldRect(); };
  const engine::Rect caption = rectOf(label->gameObject());
  const engine::Rect tile = rectOf(screen->_targetItem->gameObject());
  EXPECT_LE(caption.x + caption.width, tile.x) << "the caption ends left of its tile";
  EXPECT_LT(caption.x + caption.width, tile.x + 40.0f) << "and stands next to it";
  for (const auto& siren : screen->_sirenVfxObjects) {
    const engine::Rect halo = rectOf(siren.Get());
    // Two rectangles overlap when their spans cross on both axes. The comparisons are strict, so a
    // halo ending at x 50 does not reach a caption that starts at x 50.
    const bool overlap = halo.x < caption.x + caption.width && caption.x < halo.x + halo.width &&
                         halo.y < caption.y + caption.height && caption.y < halo.y + halo.height;
    EXPECT_FALSE(overlap) << siren->name() << " reaches the caption";
  }
  // The tile is drawn as a quest's reward tile, its name's row over its amount, both inside its
  // frame and off its lower rim, under the close button.
  ASSERT_TRUE(screen->_targetItem->gameObject()->activeInHierarchy());
  const engine::Text* name = screen->_targetItem->_itemNameText.Get();
  const engine::Text* count = screen->_targetItem->_itemCountText.Get();
  ASSERT_NE(name, nullptr);
  ASSERT_NE(count, nullptr);
  EXPECT_FLOAT_EQ(screen->_targetItem->transform()->localScale().x, game::WidgetTemplates::QUEST_REWARD_TILE_SCALE);
  for (const engine::Text* text : {name, count}) {
    const engine::Rect box = rectOf(text->gameObject());
    // The lower edge of each text keeps at least 4 units above the tile's lower edge; the next
    // check holds its upper edge inside the tile.
    EXPECT_GE(box.y, tile.y + 4.0f) << text->text() << " sits on the tile's lower rim";
    EXPECT_LE(box.y + box.height, tile.y + tile.height) << text->text();
  }
  const engine::Rect close = rectOf(screen->_closeButton->gameObject());
  // The tile's upper edge must not rise above the button's lower edge.
  EXPECT_LE(tile.y + tile.height, close.y) << "the tile runs under the close button";
}

// Follows one claim from sheet 0, which is free, to sheet 1, which is paid: the wallet changes
// first, then the box opens, the popup waits to be closed, and only then does the belt move and
// the button change.
TEST_F(InfinityCraftScreensTest, AFreeClaimGrantsOpensShowsThePopupAdvancesAndPutsUpThePaidSlot) {
  UseTable(LOOPING_TABLE);
  auto* screen = ui().Show<game::InfinityCraftEventUI>();
  ASSERT_NE(screen, nullptr);
  RunFrames(3);
  EXPECT_TRUE(screen->_freeClaimButton->gameObject()->activeSelf());
  EXPECT_FALSE(screen->_paidClaimButton->gameObject()->activeSelf());
  EXPECT_TRUE(screen->_sirenVfxObjects[0]->activeSelf());
  EXPECT_TRUE(screen->_targetItem->gameObject()->activeSelf()) << "the band's last row is the final reward";

  screen->OnFreeClaimClicked();
  EXPECT_TRUE(screen->IsClaimInProgress());
  // The reward is in the wallet before any frame has run, so nothing that happens to the animation
  // later can lose it.
  EXPECT_EQ(wallet->GetCurrency(ECurrencyType::Gold), 500);
  // The press falls while the claim is in progress; if it were accepted, the wallet would show
  // 1000.
  screen->OnFreeClaimClicked();  // a second press is ignored
  EXPECT_EQ(wallet->GetCurrency(ECurrencyType::Gold), 500);
  EXPECT_TRUE(screen->_freeClaimIndicator->activeSelf());
  // 20 frames are well within the 0.6 s opening, so a popup at this point would have come too
  // early.
  RunFrames(20);
  EXPECT_EQ(Popup(), nullptr) << "the box opens first";
  ASSERT_TRUE(RunUntilPopup(1.0f));
  EXPECT_EQ(Popup()->Rewards(), (game::RewardMap{{ECurrencyType::Gold, 500}, {ECurrencyType::RefineCurrency, 5}}));
  ClosePopup();
  // Closing the popup lets the belt advance, which takes about 60 frames; the limit of 120 leaves
  // room for that.
  ASSERT_TRUE(RunUntil([screen] { return !screen->IsClaimInProgress(); }, 120));
  EXPECT_EQ(manager->CurrentSlotIndex(), 1);
  EXPECT_FALSE(screen->_freeClaimButton->gameObject()->activeSelf());
  EXPECT_TRUE(screen->_paidClaimButton->gameObject()->activeSelf());
  EXPECT_EQ(screen->_paidPriceText->text(), "tq_craft_test_2") << "without the store's price the product id shows";
  // Sirens follow the row's sirenIndex: sheet 0 names siren 0 and sheet 1 names siren 1, and the
  // earlier lamp has to go out.
  EXPECT_TRUE(screen->_sirenVfxObjects[1]->activeSelf());
  EXPECT_FALSE(screen->_sirenVfxObjects[0]->activeSelf());
  EXPECT_FALSE(screen->_freeClaimIndicator->activeSelf());
}

// With skipping on the last slot of a sequence without a loop: no indicator lights, the box opens
// at once and the popup still waits for the player; with no next slot the claimed one stays
// current, and with the final reward claimed the first siren shows.
TEST_F(InfinityCraftScreensTest, ASkippedClaimOfTheLastSlotKeepsItCurrentUnderTheFirstSiren) {
  UseTable(ENDING_TABLE);
  // Set before the screen is shown, so that the belt and the siren are laid out from sheet 2. The
  // check after Show makes sure that opening has not moved the slot.
  manager->SetCurrentSlotIndex(2);
  auto* screen = ui().Show<game::InfinityCraftEventUI>();
  ASSERT_NE(screen, nullptr);
  RunFrames(3);
  ASSERT_EQ(manager->CurrentSlotIndex(), 2);
  EXPECT_TRUE(screen->_sirenVfxObjects[2]->activeSelf());
  screen->OnSkipToggleClicked();
  ASSERT_TRUE(manager->IsSkipAnimationEnabled());
  EXPECT_TRUE(screen->_skipCheckmark->activeSelf());

  screen->OnFreeClaimClicked();
  EXPECT_FALSE(screen->_freeClaimIndicator->activeSelf());
  EXPECT_FALSE(screen->_paidClaimIndicator->activeSelf());
  // The limit of 0.1 s is shorter than the 0.6 s opening, so the popup can only arrive in time if
  // the animation was really skipped.
  ASSERT_TRUE(RunUntilPopup(0.1f)) << "the box is open at once";
  RunFrames(30);
  EXPECT_TRUE(screen->IsClaimInProgress()) << "the popup waits for the player";
  ClosePopup();
  ASSERT_TRUE(RunUntil([screen] { return !screen->IsClaimInProgress(); }, 60));
  EXPECT_EQ(wallet->GetCurrency(ECurrencyType::Gold), 100);
  // In this table sheet 2 has no successor, so -1 must not become the current slot.
  EXPECT_EQ(manager->CurrentSlotIndex(), 2) << "no next slot: the claimed one stays current";
  ASSERT_TRUE(manager->IsFinalRewardClaimed());
  EXPECT_TRUE(screen->_sirenVfxObjects[0]->activeSelf());
  EXPECT_FALSE(screen->_sirenVfxObjects[2]->activeSelf());
  manager->SetSkipAnimationEnabled(false);
}

TEST_F(InfinityCraftScreensTest, ClosingDuringTheBoxOpeningStillShowsThePopupAndMovesTheSlotOn) {
  UseTable(LOOPING_TABLE);
  auto* screen = ui().Show<game::InfinityCraftEventUI>();
  RunFrames(3);
  screen->OnFreeClaimClicked();
  // Five frames leave the screen in the middle of the opening when it is hidden.
  RunFrames(5);
  // Hiding may destroy the screen, so the wait below goes through a Ref, which tests false once
  // its object is gone. Either outcome ends the wait: screen gone or claim finished.
  engine::Ref<game::InfinityCraftEventUI> closed(screen);
  ui().Hide<game::InfinityCraftEventUI>();
  ASSERT_TRUE(RunUntilPopup(1.0f));
  ClosePopup();
  ASSERT_TRUE(RunUntil([closed] { return !closed || !closed->IsClaimInProgress(); }, 60));
  EXPECT_EQ(manager->CurrentSlotIndex(), 1);
  // Still 500: the claim that finished after the close did not pay a second time.
  EXPECT_EQ(wallet->GetCurrency(ECurrencyType::Gold), 500);
  // The next opening lays the belt out from the new slot.
  screen = ui().Show<game::InfinityCraftEventUI>();
  RunFrames(3);
  EXPECT_EQ(screen->_conveyorController->GetNextActionSheetIdx(), 1);
}

TEST_F(InfinityCraftScreensTest, TheEventCheckerClosesTheOpenScreenThroughTheManagersBinding) {
  // The other tests here do without InitializeAsync. This one needs the manager fully started, and
  // it ends with the matching Cleanup.
  Await(manager->InitializeAsync());
  UseTable(LOOPING_TABLE);
  ui().Show<game::InfinityCraftEventUI>();
  RunFrames(3);
  ASSERT_NE(ui().IsOpened<game::InfinityCraftEventUI>(), nullptr);
  const game::EventKindBinding* binding = game::EventKindTable::Binding(game::EEventType::InfinityCraft);
  ASSERT_NE(binding, nullptr);
  // The callback is checked before it is called, as calling an empty std::function throws.
  ASSERT_TRUE(binding->hideOwnScreen);
  binding->hideOwnScreen();
  RunFrames(3);
  EXPECT_EQ(ui().IsOpened<game::InfinityCraftEventUI>(), nullptr);
  manager->Cleanup();
}

TEST_F(InfinityCraftScreensTest, ThePaidSlotsAreStoreProductsOfTheirKind) {
  UseTable(LOOPING_TABLE);
  auto* store = engine::GameObject::Create("IAPManager")->AddComponent<game::IAPManager>();
  locator.Put<game::IAPManager>(store);
  // The catalogue is built after the table has been loaded, so the paid rows come from the event's
  // own sequence service.
  store->BuildProductCatalog();
  EXPECT_EQ(store->productTypeMap().at("tq_craft_test_2"), game::IAPProductType::InfinityCraftCurrency);
  EXPECT_EQ(store->productTypeMap().count(""), 0u) << "free slots are no products";
  // The store's own answer for a product it has no price for yet stands on the button; only
  // without a store does the slot show its product id.
  EXPECT_EQ(game::InfinityCraftSlotItemUI::PriceText("tq_craft_test_2"), game::IAPManager::PRICE_UNKNOWN);
  // With the store gone from the locator, the same call must fall back to the product id.
  locator.Remove<game::IAPManager>();
  EXPECT_EQ(game::InfinityCraftSlotItemUI::PriceText("tq_craft_test_2"), "tq_craft_test_2");
}

// A store that builds its catalogue before the event has loaded its table still sells the
// table's paid slots (read from the game's copy of the table).
TEST_F(InfinityCraftScreensTest, AStoreStartedBeforeTheEventsTableStillSellsItsPaidSlots) {
  // UseTable is deliberately not called; this check guards the premise that the event holds no
  // rows yet.
  ASSERT_FALSE(manager->SequenceService().IsDataLoaded());
  test_events::TableStore tables;
  tables.tables["InfinityCraftTableData"] = LOOPING_TABLE;
  // The table store is a local object, so its locator entry has to be taken out before the test
  // returns.
  locator.Put<game::BalanceDataManager>(&tables);
  auto* store = engine::GameObject::Create("IAPManager")->AddComponent<game::IAPManager>();
  locator.Put<game::IAPManager>(store);
  store->BuildProductCatalog();
  // Fatal, because at() on the next line throws if the product is missing.
  ASSERT_EQ(store->productTypeMap().count("tq_craft_test_2"), 1u);
  EXPECT_EQ(store->productTypeMap().at("tq_craft_test_2"), game::IAPProductType::InfinityCraftCurrency);
  EXPECT_EQ(store->productTypeMap().count(""), 0u);
  locator.Remove<game::IAPManager>();
  locator.Remove<game::BalanceDataManager>();
}

// The first case is 93780 s, read as 1 day, 2 hours and 3 minutes with no seconds; 7509 s is 2, 5
// and 9; 3599 s is 59 and 59. Zero and negative times skip the formats and give the fixed zeros.
TEST_F(InfinityCraftScreensTest, TheCountdownUsesTheEventsFormatsAndZeroReadsAsZeros) {
  using LM = game::LocalizationManager;
  const struct {
    int64_t seconds;
    std::string text;
  } cases[] = {
      {86400 + 2 * 3600 + 3 * 60, LM::GetLocalizedTextFormat("remaining_time_format_full", 1, 2, 3)},
      {2 * 3600 + 5 * 60 + 9, LM::GetLocalizedTextFormat("remaining_time_format_hours", 2, 5, 9)},
      {59 * 60 + 59, LM::GetLocalizedTextFormat("remaining_time_format_minutes", 59, 59)},
      {0, "00:00:00"},
      {-30, "00:00:00"},
  };
  for (const auto& c : cases) EXPECT_EQ(game::InfinityCraftEventUI::FormatRemaining(c.seconds), c.text) << c.seconds;
}

TEST_F(InfinityCraftScreensTest, AProgressStepIsAvailableOnlyWithoutATicketAndItsLineStaysEmpty) {
  engine::GameObject* go = engine::Object::Instantiate(game::InfinityCraftTemplates::PROGRESS_ITEM_PATH);
  auto* item = go->GetComponent<game::InfinityProgressRewardItemUI>();
  int32_t clicks = 0;
  item->OnRewardClicked.Add([&clicks](game::InfinityProgressRewardItemUI*) { ++clicks; });
  // The second number is the required amount: 0 here makes the step available, and 5 in the later
  // Setup makes it unavailable.
  item->Setup(game::InfinityCraftProgressDataSO{1, 0, ECurrencyType::Gold, 100, false});
  EXPECT_EQ(item->CurrentState(), game::InfinityProgressRewardItemUI::RewardState::Available);
  EXPECT_TRUE(item->_availableOverlay->activeSelf());
  EXPECT_FALSE(item->_unavailableOverlay->activeSelf());
  item->OnTouchButtonClicked();
  EXPECT_EQ(clicks, 1);
  // The same item is set up again, so both overlays and the click handling have to switch over
  // from the available state.
  item->Setup(2, 5, ECurrencyType::Gem, 10, true);
  EXPECT_EQ(item->CurrentState(), game::InfinityProgressRewardItemUI::RewardState::Unavailable);
  EXPECT_TRUE(item->_unavailableOverlay->activeSelf());
  EXPECT_FLOAT_EQ(item->_progressSlider->value(), 0.0f);
  item->OnTouchButtonClicked();
  // The count stays at 1, as an unavailable step swallows the press and raises no event.
  EXPECT_EQ(clicks, 1);
  // Checks the edges of the int32 range: 0 up to 2147483646 leave the line empty, while the
  // largest value and -1 fill it.
  const struct {
    int32_t required;
    float value;
  } lines[] = {{0, 0.0f}, {5, 0.0f}, {2147483646, 0.0f}, {2147483647, 1.0f}, {-1, 1.0f}};
  for (const auto& l : lines) EXPECT_FLOAT_EQ(game::InfinityProgressRewardItemUI::ProgressValue(l.required), l.value) << l.required;
}

}  // namespace infinity_craft_screens_test
