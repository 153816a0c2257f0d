// The roadmap's two screens on their built-in layouts: the timeline's sections by level with the
// progress line coloured down to the reached level and its cards' locked, claimable and claimed
// states; the item list's rows in the same three states, and the close that only shrinks; the
// list's room under the title row.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/object/GameObject.h"
#include "engine/object/Template.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "game/meta/currency/CurrencyManager.h"
#include "game/progress/ProgressFixture.h"
#include "game/progress/ProgressScreenTemplates.h"
#include "game/progress/roadmap/ContentsContinueManager.h"
#include "game/progress/roadmap/ui/ContentsContinueCardUI.h"
#include "game/progress/roadmap/ui/ContentsContinueItemUI.h"
#include "game/progress/roadmap/ui/ContentsContinueLevelSectionUI.h"
#include "game/progress/roadmap/ui/ContentsContinueTimelineUI.h"
#include "game/progress/roadmap/ui/ContentsContinueUI.h"
#include "game/save/PlayerDataManager.h"
#include "game/ui/core/UITemplates.h"
#include "game/ui/reddot/RedDotManager.h"
#include "game/ui/widgets/LayoutHelpers.h"
#include "game/ui/widgets/WidgetTemplates.h"
#include "game/ui/widgets/items/ItemDisplayComponent.h"
#include "support/ScopedLocale.h"

namespace test_progress {
namespace {

using game::ECurrencyType;
using CardState = game::ContentsContinueCardUI::State;

// The screens are built from their registered templates and run against a real wallet, player
// data, roadmap and red dot manager. Open and OpenList fill the roadmap and set the level before
// the screen opens, then run frames until the opening task completes. Presses are made by invoking
// the click events, and their effect is read from the wallet, the card or row state and the red
// dot nodes. The timeline is held by the fixture, which destroys it in TearDown, while an item
// list belongs to the test that opened it.
game::ContentsContinueDataData TimelineEntry(int32_t index, int32_t level) {
  game::ContentsContinueDataData entry;
  entry.index = index;
  entry.levelCount = level;
  entry.currencyType = ECurrencyType::Gold;
  entry.amount = 100;
  entry.title = "title_" + std::to_string(index);
  return entry;
}

class ContentsContinueTimelineTest : public ProgressTest {
 protected:
  // The base fixture comes first, because the later steps use what it sets up. The templates must
  // be registered before a test looks one up by its screen path, and the managers must be in place
  // before a screen opens.
  void SetUp() override {
    ProgressTest::SetUp();
    game::WidgetTemplates::RegisterAll();
    game::ProgressScreenTemplates::RegisterAll();
    wallet = &Give<game::CurrencyManager>();
    player = &Give<game::PlayerDataManager>();
    // The red dot manager is a component, so it needs a GameObject to live on and is put into the
    // locator by hand.
    dots = engine::GameObject::Create("RedDotManager")->AddComponent<game::RedDotManager>();
    locator.Put<game::RedDotManager>(dots);
  }
  // Goes in the reverse order of use: the screen is destroyed while the red dots and the locator
  // still exist, then the dots, then the base fixture. The checks skip a screen that was not
  // opened and a dot manager that is already gone.
  void TearDown() override {
    if (screen) engine::Object::DestroyImmediate(screen->gameObject());
    if (engine::IsAlive(dots)) engine::Object::DestroyImmediate(dots->gameObject());
    ProgressTest::TearDown();
  }
  // Opens the timeline over a roadmap of these entries, the player at this level.
  game::ContentsContinueTimelineUI& Open(std::vector<game::ContentsContinueDataData> entries, int32_t level) {
    auto& roadmap = Give<game::ContentsContinueManager>();
    roadmap.SetContentsForTests(std::move(entries));
    Start(roadmap);
    // Set before the screen is instantiated, so its first drawing already shows the states for
    // this level.
    player->SetCurrentLevel(level);
    auto prefab = engine::Templates::Find(game::UITemplates::ScreenPath<game::ContentsContinueTimelineUI>());
    EXPECT_TRUE(prefab != nullptr);
    screen = engine::Object::Instantiate(*prefab)->GetComponent<game::ContentsContinueTimelineUI>();
    // Opening spans frames, so the task is held here while RunUntil drives them. The limit of 120
    // turns an opening that never ends into a failed expectation instead of a hang.
    engine::Task<> open = screen->OpenedAsync({});
    EXPECT_TRUE(RunUntil([&] { return open.IsCompleted(); }, 120));
    return *screen;
  }
  // Opens the item list over a roadmap of these entries, the player at this level; none when its
  // template is missing or it does not open.
  engine::Ref<game::ContentsContinueUI> OpenList(std::vector<game::ContentsContinueDataData> entries, int32_t level) {
    // Prepared as in Open, but the list is not stored in the fixture. TearDown therefore does not
    // destroy it, and the caller must do so at the end of the test.
    auto& roadmap = Give<game::ContentsContinueManager>();
    roadmap.SetContentsForTests(std::move(entries));
    Start(roadmap);
    player->SetCurrentLevel(level);
    auto prefab = engine::Templates::Find(game::UITemplates::ScreenPath<game::ContentsContinueUI>());
    if (prefab == nullptr) return {};
    engine::Ref<game::ContentsContinueUI> list(engine::Object::Instantiate(*prefab)->GetComponent<game::ContentsContinueUI>());
    engine::Task<> open = list->OpenedAsync({});
    // An empty reference lets the caller stop with ASSERT_TRUE instead of reading a half-opened
    // list.
    if (!RunUntil([&] { return open.IsCompleted(); }, 120)) return {};
    return list;
  }
  // A missing image counts as not shown. Only the image's own active flag is read, so a hidden
  // parent does not make it false.
  static bool Shown(const engine::Ref<engine::Image>& image) { return image && image->gameObject()->activeSelf(); }

  game::CurrencyManager* wallet = nullptr;
  game::PlayerDataManager* player = nullptr;
  game::RedDotManager* dots = nullptr;
  engine::Ref<game::ContentsContinueTimelineUI> screen;
};

TEST_F(ContentsContinueTimelineTest, SectionsByLevelWithTheLineColouredDownToTheReachedLevel) {
  // Level 10 stands on the middle section, so one screen gives a section already passed, one just
  // reached and one still ahead.
  const auto& sections = Open({TimelineEntry(1, 5), TimelineEntry(2, 5), TimelineEntry(3, 10), TimelineEntry(4, 20)}, 10).LevelSections();
  ASSERT_EQ(sections.size(), 3u);
  std::vector<std::string> headers;
  for (const auto& section : sections) headers.push_back(section->_levelText->text());
  EXPECT_EQ(headers, (std::vector<std::string>{"레벨 5 콘텐츠", "레벨 10 콘텐츠", "레벨 20 콘텐츠"}));
  // Entries 1 and 2 share level 5, so four entries make three sections, and the cards inside a
  // section follow the index.
  ASSERT_EQ(sections[0]->Cards().size(), 2u);
  EXPECT_EQ(sections[0]->Cards()[0]->ContentData()->index, 1);
  EXPECT_EQ(sections[0]->Cards()[1]->ContentData()->index, 2);

  // The colours are read from the section itself, so changing them in the layout does not break
  // the test.
  const engine::Color active = sections[0]->_activeColor;
  const engine::Color inactive = sections[0]->_inactiveColor;
  // level 5: reached, its top piece shown, its lower piece active (10 is reached)
  EXPECT_TRUE(Shown(sections[0]->_staticUpperLineImage));
  EXPECT_EQ(sections[0]->_staticUpperLineImage->color(), active);
  EXPECT_EQ(sections[0]->_underLineImage->color(), active);
  // level 10: reached, but the piece to 20 is inactive
  EXPECT_FALSE(Shown(sections[1]->_staticUpperLineImage));
  EXPECT_EQ(sections[1]->_spotImage->color(), active);
  EXPECT_TRUE(Shown(sections[1]->_underLineImage));
  // The lower piece takes its colour from the next section's level, not its own. Section 5 looks
  // at 10, which is reached, while section 10 looks at 20, which is not.
  EXPECT_EQ(sections[1]->_underLineImage->color(), inactive);
  // level 20: not reached, no lower piece
  EXPECT_EQ(sections[2]->_spotImage->color(), inactive);
  // The last section has the upper piece that leads into it but nothing below, since no further
  // level follows.
  EXPECT_EQ(sections[2]->_upperLineImage->color(), inactive);
  EXPECT_FALSE(Shown(sections[2]->_underLineImage));
}

TEST_F(ContentsContinueTimelineTest, BelowEveryLevelAndASingleSection) {
  {
    // The reference points into the open screen, so it is kept in this inner block and ends before
    // that screen is destroyed.
    const auto& sections = Open({TimelineEntry(1, 5), TimelineEntry(2, 10)}, 1).LevelSections();
    ASSERT_EQ(sections.size(), 2u);
    EXPECT_TRUE(Shown(sections[0]->_staticUpperLineImage));
    // The first section's top piece is shown even when its level is not reached. Only its colour
    // depends on the player.
    EXPECT_EQ(sections[0]->_staticUpperLineImage->color(), sections[0]->_inactiveColor);
    EXPECT_EQ(sections[0]->_underLineImage->color(), sections[0]->_inactiveColor);
    EXPECT_EQ(sections[1]->_spotImage->color(), sections[1]->_inactiveColor);
  }
  engine::Object::DestroyImmediate(screen->gameObject());
  // Emptied so that the fixture does not hold on to the destroyed screen until the second Open
  // assigns a new one.
  screen = nullptr;
  // The first roadmap is taken out so that the second Open can put one with its own entries in
  // place.
  locator.Remove<game::ContentsContinueManager>();
  const auto& single = Open({TimelineEntry(7, 3)}, 3).LevelSections();
  // A lone section is both first and last, so it has the top piece of the one and lacks the lower
  // piece of the other.
  ASSERT_EQ(single.size(), 1u);
  EXPECT_TRUE(Shown(single[0]->_staticUpperLineImage));
  EXPECT_FALSE(Shown(single[0]->_underLineImage));
}

TEST_F(ContentsContinueTimelineTest, CardsLockedClaimableAndClaimed) {
  const auto& sections = Open({TimelineEntry(1, 5), TimelineEntry(2, 20)}, 10).LevelSections();
  ASSERT_EQ(sections.size(), 2u);
  game::ContentsContinueCardUI& claimable = *sections[0]->Cards().at(0);
  game::ContentsContinueCardUI& locked = *sections[1]->Cards().at(0);
  // The node's name ends in the entry's index, not in its place on the screen.
  const std::string node1 = "Lobby.ContentsContinue.Item_1";

  EXPECT_EQ(locked.CurrentState(), CardState::Locked);
  EXPECT_TRUE(locked._claimButton->gameObject()->activeSelf());
  // Despite its name, this overlay marks the locked state here. A claimed card hides the whole
  // button instead and shows the move button.
  EXPECT_TRUE(locked._claimButtonClaimed->activeSelf());
  EXPECT_FALSE(locked._moveToContentButton->gameObject()->activeSelf());
  // Invoke runs the handlers directly, whatever covers the button on screen, so the refusal has to
  // come from the code behind it.
  locked._claimButton->onClick.Invoke();  // under its overlay: nothing
  EXPECT_EQ(wallet->GetCurrency(ECurrencyType::Gold), 0);

  EXPECT_EQ(claimable.CurrentState(), CardState::Claimable);
  EXPECT_FALSE(claimable._claimButtonClaimed->activeSelf());
  EXPECT_TRUE(dots->IsRedDotActive(node1));
  // The claim runs from the button through the roadmap to the wallet. No frame is run before the
  // checks, so the payment, the card's new state and the cleared red dot must all be there when
  // Invoke returns.
  claimable._claimButton->onClick.Invoke();
  EXPECT_EQ(wallet->GetCurrency(ECurrencyType::Gold), 100);
  EXPECT_EQ(claimable.CurrentState(), CardState::Claimed);
  EXPECT_FALSE(claimable._claimButton->gameObject()->activeSelf());
  EXPECT_TRUE(claimable._moveToContentButton->gameObject()->activeSelf());
  EXPECT_FALSE(dots->IsRedDotActive(node1));
  // The button is inactive by now, but its event can still be raised. The gold stays at 100
  // because the index is already claimed.
  claimable._claimButton->onClick.Invoke();  // refused by the roadmap
  EXPECT_EQ(wallet->GetCurrency(ECurrencyType::Gold), 100);
}

TEST_F(ContentsContinueTimelineTest, AnEmptyRoadmapOpensAnEmptyTimelineWithItsTitle) {
  auto& opened = Open({}, 10);
  EXPECT_TRUE(opened.LevelSections().empty());
  // The title does not depend on there being entries, so it is filled even with no sections.
  EXPECT_FALSE(opened._titleText->text().empty());
}

TEST_F(ContentsContinueTimelineTest, TheItemListShowsEachStateClaimsThroughTheTileAndOnlyShrinksOnClose) {
  // At level 10 the first entry is reached and the second, at 20, is not, which gives one
  // claimable and one locked row.
  engine::Ref<game::ContentsContinueUI> list = OpenList({TimelineEntry(1, 5), TimelineEntry(2, 20)}, 10);
  ASSERT_TRUE(list);
  ASSERT_EQ(list->ContentItems().size(), 2u);
  game::ContentsContinueItemUI& claimable = *list->ContentItems()[0];
  game::ContentsContinueItemUI& locked = *list->ContentItems()[1];
  using ItemState = game::ContentsContinueItemUI::State;

  EXPECT_EQ(locked.CurrentState(), ItemState::Locked);
  EXPECT_TRUE(locked._lockedDim->activeSelf());
  EXPECT_FALSE(locked._unlockRewardDisplay->IsInteractable());
  EXPECT_FALSE(dots->IsRedDotActive("Lobby.ContentsContinue.Item_2"));
  // Called directly, past the tile that does not accept presses, to show that the row's handler
  // itself refuses while locked.
  locked.OnRewardDisplayClicked(ECurrencyType::Gold, 100);
  EXPECT_EQ(wallet->GetCurrency(ECurrencyType::Gold), 0);

  EXPECT_EQ(claimable.CurrentState(), ItemState::Claimable);
  EXPECT_TRUE(claimable._unlockRewardVfx->activeSelf());
  {
    // The claimable glow shows round the tile, wider than it, rather than hidden behind it.
    const engine::Rect glow = claimable._unlockRewardVfx->GetComponent<engine::RectTransform>()->WorldRect();
    // Both boxes are taken in world space because the glow and the tile are separate objects whose
    // local coordinates need not match. The glow must stand out by more than 4 units on the left
    // and on the right.
    const engine::Rect tile = claimable._unlockRewardDisplay->GetComponent<engine::RectTransform>()->WorldRect();
    EXPECT_LT(glow.xMin(), tile.xMin() - 4.0f);
    EXPECT_GT(glow.xMax(), tile.xMax() + 4.0f);
  }
  EXPECT_TRUE(claimable._unlockRewardDisplay->IsInteractable());
  EXPECT_TRUE(dots->IsRedDotActive("Lobby.ContentsContinue.Item_1"));
  // Raises the tile's own click event, which also checks that the row listens to it. A direct call
  // to the row's handler would pass without that link.
  claimable._unlockRewardDisplay->OnItemClicked.Invoke(ECurrencyType::Gold, 100);
  EXPECT_EQ(wallet->GetCurrency(ECurrencyType::Gold), 100);
  EXPECT_EQ(claimable.CurrentState(), ItemState::Claimed);
  // After the claim the reward tile gives way to the button that leads to the content.
  EXPECT_FALSE(claimable._unlockRewardDisplay->gameObject()->activeSelf());
  EXPECT_TRUE(claimable._moveToContentButton->gameObject()->activeSelf());
  EXPECT_FALSE(dots->IsRedDotActive("Lobby.ContentsContinue.Item_1"));

  // Closing does not destroy the object, so its final scale and alpha can still be read once the
  // task completes.
  engine::Task<> close = list->ClosedAsync({});
  ASSERT_TRUE(RunUntil([&] { return close.IsCompleted(); }, 120));
  EXPECT_FLOAT_EQ(list->_popupTransform->localScale().x, 0.8f);
  EXPECT_FLOAT_EQ(list->_canvasGroup->alpha(), 1.0f);  // the roadmap's popups shrink without fading
  engine::Object::DestroyImmediate(list->gameObject());
}

// A five-digit reward reads inside its tile's frame, clear of both borders, on the list's row.
TEST_F(ContentsContinueTimelineTest, TheItemListFitsAFiveDigitRewardInsideItsTileFrame) {
  // Level 40 is below the player's 60, so the row is claimable and its tile is on show. A claimed
  // row would hide it.
  game::ContentsContinueDataData entry = TimelineEntry(1, 40);
  entry.amount = 15000;
  engine::Ref<game::ContentsContinueUI> list = OpenList({entry}, 60);
  ASSERT_TRUE(list);
  ASSERT_EQ(list->ContentItems().size(), 1u);
  game::ItemDisplayComponent& tile = *list->ContentItems()[0]->_unlockRewardDisplay;
  engine::Text& count = *tile._itemCountText;
  EXPECT_EQ(count.text(), "15000");
  const float tileWidth = tile.GetComponent<engine::RectTransform>()->sizeDelta().x;
  // A tenth of the width is kept free on each side, so a tile 100 wide would leave 80 for the
  // number.
  const float border = 0.1f * tileWidth;
  // A width of zero would satisfy the upper limit as well, so this first proves that the text was
  // measured.
  EXPECT_GT(count.Layout().preferredWidth, 0.0f);
  EXPECT_LE(count.Layout().preferredWidth, tileWidth - 2.0f * border);
  // The text's box is held to the same limit as the glyphs, since a short number could sit in a
  // box that crosses the border.
  EXPECT_LE(count.GetComponent<engine::RectTransform>()->sizeDelta().x, tileWidth - 2.0f * border);
  engine::Object::DestroyImmediate(list->gameObject());
}

// Each row's tile names its reward over the amount, inside the tile, and the roadmap's eight rows
// stand in the list under its title, none past its foot.
TEST_F(ContentsContinueTimelineTest, TheItemListsTilesNameTheirRewardsAndItsEightRowsFitTheList) {
  // Set before the list opens and held to the end of the test, since the name compared below is
  // the English text for its key.
  support::ScopedLocale english("en");
  auto gold = std::make_shared<game::CurrencyDataSO>();
  gold->currencyType = ECurrencyType::Gold;
  gold->currencyName = "currency_name_Gold";
  std::vector<game::ContentsContinueDataData> entries;
  // The levels run from 5 to 40, all below the player's 60, so no row is locked and each one shows
  // its tile.
  for (int32_t i = 1; i <= 8; ++i) entries.push_back(TimelineEntry(i, 5 * i));
  // The longest amount goes on the last row, where the width of the number and the foot of the
  // list are tested together.
  entries.back().amount = 15000;
  engine::Ref<game::ContentsContinueUI> list = OpenList(entries, 60);
  ASSERT_TRUE(list);
  ASSERT_EQ(list->ContentItems().size(), 8u);
  // A frame is run so that the layout has placed the rows before their boxes are read.
  RunFrame();
  EXPECT_EQ(list->ContentItems().back()->_unlockRewardDisplay->GetAmount(), 15000);
  const engine::Rect room = list->_contentPreviewListParent->WorldRect();
  for (const engine::Ref<game::ContentsContinueItemUI>& item : list->ContentItems()) {
    game::ItemDisplayComponent& tile = *item->_unlockRewardDisplay;
    // The row's reward as the game's currency table describes it.
    tile.SetupItem(tile.GetCurrencyType(), tile.GetAmount(), gold);
    EXPECT_TRUE(tile.IsNameShown()) << tile._itemCountText->text();
    EXPECT_EQ(tile._itemNameText->text(), "Gold");
    const engine::Rect tileBox = tile.GetComponent<engine::RectTransform>()->WorldRect();
    const engine::Rect row = item->GetComponent<engine::RectTransform>()->WorldRect();
    // The half unit allows for rounding in the layout. The tile is held to its row and the row to
    // the list, so together they keep each tile inside the list.
    EXPECT_GE(tileBox.yMin(), row.yMin() - 0.5f);
    EXPECT_LE(tileBox.yMax(), row.yMax() + 0.5f);
    EXPECT_GE(row.yMin(), room.yMin() - 0.5f) << "row " << item->gameObject()->name();
    EXPECT_LE(row.yMax(), room.yMax() + 0.5f);
  }
  engine::Object::DestroyImmediate(list->gameObject());
}

// The list popups' list takes the room under the title's row down to the panel's foot, and keeps
// taking it when that room changes.
TEST_F(ContentsContinueTimelineTest, TheListTakesTheRoomUnderTheTitleRow) {
  // The screen is only instantiated, not opened, so no roadmap or player level is needed. What is
  // measured comes from the template and its layout component alone.
  auto prefab = engine::Templates::Find(game::UITemplates::ScreenPath<game::ContentsContinueUI>());
  ASSERT_TRUE(prefab != nullptr);
  engine::GameObject* root = engine::Object::Instantiate(*prefab);
  auto* screen = root->GetComponent<game::ContentsContinueUI>();
  ASSERT_NE(screen, nullptr);
  engine::RectTransform* list = screen->_contentPreviewListParent.Get();
  ASSERT_NE(list, nullptr);
  // The cast gives null for a parent that is not a RectTransform, and the assertion then ends the
  // test before its size is read.
  auto* area = dynamic_cast<engine::RectTransform*>(list->parent());
  ASSERT_NE(area, nullptr);
  auto* split = area->gameObject()->GetComponent<game::TopBottomLayout>();
  ASSERT_NE(split, nullptr);
  ASSERT_NE(split->topBox.Get(), nullptr);
  // World corners start at the bottom left and go clockwise, so index 1 lies on the top edge and
  // index 0 on the bottom edge.
  auto topEdge = [](const engine::RectTransform& rect) { return rect.GetWorldCorners()[1].y; };
  auto bottomEdge = [](const engine::RectTransform& rect) { return rect.GetWorldCorners()[0].y; };
  RunFrame();
  // Both vertical anchors are at the foot, so the list does not stretch with its parent. Its
  // height has to be set by the layout, while the width follows the parent.
  EXPECT_EQ(list->anchorMin(), (engine::Vector2{0.0f, 0.0f}));
  EXPECT_EQ(list->anchorMax(), (engine::Vector2{1.0f, 0.0f}));
  // With an area 1000 high and a title row of 120, the list would be 880 high. The two edge checks
  // then rule out a list of the right height in the wrong place.
  EXPECT_FLOAT_EQ(list->size().y, area->size().y - split->topBox->size().y);
  EXPECT_FLOAT_EQ(topEdge(*list), bottomEdge(*split->topBox));
  EXPECT_FLOAT_EQ(bottomEdge(*list), bottomEdge(*area));

  // The area's height and the title row's position both change after the first layout. One
  // computed only once would keep the old height and fail the checks after the next frame.
  area->SetSizeDelta({area->sizeDelta().x, area->sizeDelta().y + 200.0f});
  split->topBox->SetAnchoredPosition({0.0f, split->topBox->anchoredPosition().y + 100.0f});
  RunFrame();
  EXPECT_FLOAT_EQ(list->size().y, area->size().y - split->topBox->size().y) << "a taller room, a longer list";
  EXPECT_FLOAT_EQ(topEdge(*list), bottomEdge(*split->topBox));
  engine::Object::DestroyImmediate(root);
}

}  // namespace
}  // namespace test_progress
