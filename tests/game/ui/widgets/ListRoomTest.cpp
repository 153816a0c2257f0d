// The two blocks that keep a list's panel from standing half empty: the panel that keeps to the
// rows its list shows (FitPanelToShownRows), and the vacant places under a short board's rows
// (VacantRows, EmptyListLine).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/object/GameObject.h"
#include "engine/object/Object.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/widgets/LayoutHelpers.h"
#include "game/ui/widgets/VacantRows.h"
#include "support/EngineFixture.h"

namespace {

// Every box is placed relative to its parent. Without an `at` it sits at the zero anchored
// position, which is fine for rows because the tests read heights and child counts, never where a
// row lies.
engine::RectTransform* Box(const std::string& name, engine::Transform* parent, engine::Vector2 size, engine::Vector2 at = {}) {
  auto* rect = engine::CreateUIObject(name, parent)->GetComponent<engine::RectTransform>();
  rect->SetSizeDelta(size);
  rect->SetAnchoredPosition(at);
  return rect;
}

class ListRoomTest : public support::EngineTest {
 protected:
  // A panel of 1000x1500: its title 80 under its top edge, the list's room of 1000 under it, a
  // button 100 over its foot.
  void SetUp() override {
    support::EngineTest::SetUp();
    // Positions count from the panel's centre, 750 from either edge: the title at 670 lies 750 -
    // 670 = 80 under the top, the button at -650 lies 750 - 650 = 100 over the foot. The list
    // takes 1000 of the 1500, so 500 of the panel is not list, and the tests add that 500 to the
    // list's room.
    panel = Box("Panel", nullptr, {1000.0f, 1500.0f});
    title = Box("Title", panel, {600.0f, 80.0f}, {0.0f, 670.0f});
    list = Box("List", panel, {900.0f, 1000.0f}, {0.0f, 50.0f});
    button = Box("Button", panel, {400.0f, 100.0f}, {0.0f, -650.0f});
  }
  void TearDown() override {
    // Whatever the tests build hangs somewhere under the panel, so destroying this one object is
    // enough. It goes before the base class tears the engine down.
    engine::Object::DestroyImmediate(panel->gameObject());
    support::EngineTest::TearDown();
  }
  engine::RectTransform* Row(float height, engine::Transform* parent = nullptr) {
    // A null parent means the list itself. The counter only grows, so a row made after others were
    // destroyed still gets a name of its own.
    return Box("Row" + std::to_string(++rows), parent != nullptr ? parent : list, {900.0f, height});
  }

  // Adds rows of `height` to `shown`, or destroys its last ones, until it holds `count`.
  void Show(std::vector<engine::RectTransform*>& shown, int count, float height) {
    while (static_cast<int>(shown.size()) < count) shown.push_back(Row(height));
    while (static_cast<int>(shown.size()) > count) {
      // Destroyed at once rather than at the end of a frame, so the list's children already match
      // `shown` when the next frame measures them. The pop then drops the pointer to the destroyed
      // row.
      engine::Object::DestroyImmediate(shown.back()->gameObject());
      shown.pop_back();
    }
  }

  engine::RectTransform* panel = nullptr;
  engine::RectTransform* title = nullptr;
  engine::RectTransform* list = nullptr;
  engine::RectTransform* button = nullptr;
  // Rows ever made by Row, not rows standing now.
  int rows = 0;
};

// The room is n * 150 + (n - 1) * 10, held between minHeight 300 and the built 1000. Three rows
// give 450 + 20 = 470; one row gives 150 and is raised to 300; twelve give 1910 and are cut to
// 1000. The cases share one panel, and going from 12 rows back to 2 shows that it shrinks again
// after reaching its built height.
TEST_F(ListRoomTest, ThePanelKeepsToTheRowsItsListShowsBetweenItsLeastAndItsBuiltHeight) {
  auto* fit = list->gameObject()->AddComponent<game::FitPanelToShownRows>();
  fit->panel = panel;
  fit->rows = list;
  fit->spacing = 10.0f;
  fit->minHeight = 300.0f;
  // A hidden row and the list's own empty line (out of its layout) take no room.
  Row(150.0f)->gameObject()->SetActive(false);
  Box("EmptyLine", list, {800.0f, 80.0f})->gameObject()->AddComponent<engine::LayoutElement>()->ignoreLayout = true;
  const struct {
    int shown;       // rows of 150 shown
    float area;      // the list's room then
  } cases[] = {{0, 300.0f}, {1, 300.0f}, {3, 470.0f}, {5, 790.0f}, {12, 1000.0f}, {2, 310.0f}};
  std::vector<engine::RectTransform*> shown;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.shown);
    Show(shown, c.shown, 150.0f);
    RunFrame();
    EXPECT_FLOAT_EQ(list->sizeDelta().y, c.area);
    EXPECT_FLOAT_EQ(panel->sizeDelta().y, 500.0f + c.area);
    // The title keeps its place under the top edge and the button over the foot.
    EXPECT_FLOAT_EQ(panel->sizeDelta().y / 2.0f - title->anchoredPosition().y, 80.0f);
    // Both distances are taken from the panel's current half height. With a room of 300 the panel
    // is 800 tall, so the title must have moved to 320 and the button to -300.
    EXPECT_FLOAT_EQ(button->anchoredPosition().y + panel->sizeDelta().y / 2.0f, 100.0f);
  }
}

TEST_F(ListRoomTest, ARowOfTilesSideBySideTakesItsTallestTileAndNoneTakesNoRoom) {
  auto* fit = list->gameObject()->AddComponent<game::FitPanelToShownRows>();
  fit->panel = panel;
  fit->rows = list;
  // Side by side, heights are not added up: tiles of 200 and 260 need 260, not 460.
  fit->sideBySide = true;
  Row(200.0f);
  Row(260.0f);
  RunFrame();
  EXPECT_FLOAT_EQ(list->sizeDelta().y, 260.0f);
  // The tiles are hidden, not destroyed, so they remain children of the list and must still count
  // for nothing. No minHeight is set here, so the room may fall to zero and the panel to its other
  // 500.
  for (engine::Transform* tile : list->children()) tile->gameObject()->SetActive(false);
  RunFrame();
  EXPECT_FLOAT_EQ(list->sizeDelta().y, 0.0f);
  EXPECT_FLOAT_EQ(panel->sizeDelta().y, 500.0f);
}

TEST_F(ListRoomTest, AGridOfTilesTakesTheLinesItsTilesFill) {
  auto* fit = list->gameObject()->AddComponent<game::FitPanelToShownRows>();
  fit->panel = panel;
  fit->rows = list;
  // Tiles are counted in lines of four, a started line taking its full height. Five tiles make two
  // lines, 2 * 260 + 20 = 540; nine make three, 780 + 40 = 820; forty make ten, 2780, cut to the
  // built 1000. No tile at all leaves minHeight.
  fit->columns = 4;
  fit->spacing = 20.0f;
  fit->minHeight = 120.0f;
  const struct {
    int shown;   // tiles of 260 shown
    float area;  // the grid's room then
  } cases[] = {{0, 120.0f}, {1, 260.0f}, {4, 260.0f}, {5, 540.0f}, {8, 540.0f}, {9, 820.0f}, {40, 1000.0f}, {3, 260.0f}};
  std::vector<engine::RectTransform*> shown;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.shown);
    Show(shown, c.shown, 260.0f);
    RunFrame();
    EXPECT_FLOAT_EQ(list->sizeDelta().y, c.area);
    EXPECT_FLOAT_EQ(panel->sizeDelta().y, 500.0f + c.area);
  }
}

TEST_F(ListRoomTest, APanelKeepsToItsTextsLinesBetweenItsLeastAndItsBuiltHeight) {
  auto* text = list->gameObject()->AddComponent<engine::Text>();
  text->SetFontSize(40.0f);
  text->SetWordWrapping(true);
  auto* fit = list->gameObject()->AddComponent<game::FitPanelToText>();
  fit->panel = panel;
  fit->minHeight = 100.0f;
  fit->padding = 20.0f;
  const std::string line = "Deal as much damage as you can before the time runs out. ";
  std::string many;
  // Forty copies have to need more than the built room of 1000 at this font size, or the case for
  // the upper bound would fail.
  for (int i = 0; i < 40; ++i) many += line;
  const struct {
    std::string words;
    bool least, most;  // the least room or the built room, else the text's own and the padding
  } cases[] = {{"", true, false}, {line, false, false}, {line + line + line, false, false}, {many, false, true}, {"", true, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.words);
    text->SetText(c.words);
    RunFrame();
    // The middle cases compare with the height the text itself reports, plus the padding, so the
    // test does not depend on the font's line height. The empty text comes again after the longest
    // one to show that the panel shrinks back.
    const float wanted = c.least ? 100.0f : c.most ? 1000.0f : text->PreferredHeight() + 20.0f;
    EXPECT_FLOAT_EQ(list->sizeDelta().y, wanted);
    EXPECT_FLOAT_EQ(panel->sizeDelta().y, 500.0f + wanted);
    EXPECT_FLOAT_EQ(panel->sizeDelta().y / 2.0f - title->anchoredPosition().y, 80.0f);
  }
}

TEST_F(ListRoomTest, TheVacantPlacesFollowTheRowsShownNumberedOnFromThem) {
  auto* layout = list->gameObject()->AddComponent<engine::VerticalLayoutGroup>();
  layout->spacing = 10.0f;
  game::VacantRows* vacant = game::VacantRows::Under(*panel->gameObject(), *list->gameObject(), 130.0f, 10.0f,
                                                     game::VacantRows::FaintRow({900.0f, 130.0f}, true, -400.0f, 0.0f, "Open"));
  engine::Text* status = Box("Status", panel, {800.0f, 80.0f})->gameObject()->AddComponent<engine::Text>();
  vacant->statusLine = status;
  auto* column = vacant->GetComponent<engine::VerticalLayoutGroup>();
  // Reads the places in child order. A place without a number label yields "?", so it shows up as
  // a mismatch in the comparison instead of being passed over.
  const auto numbers = [vacant] {
    std::vector<std::string> out;
    for (engine::Transform* row : vacant->transform()->children()) {
      // A place destroyed by the component may still be listed among the children, so it is
      // skipped here.
      if (row->gameObject()->IsDestroyed()) continue;
      engine::Transform* number = row->Find("RankingText");
      out.push_back(number != nullptr ? number->GetComponent<engine::Text>()->text() : "?");
    }
    return out;
  };
  // (1000 + 10) / 140: the room holds seven rows.
  EXPECT_EQ(vacant->capacity, 7);
  RunFrame();
  EXPECT_TRUE(numbers().empty()) << "an empty list shows no vacant places unless asked";
  for (int i = 0; i < 3; ++i) Row(130.0f);
  RunFrame();
  EXPECT_EQ(numbers(), (std::vector<std::string>{"4", "5", "6", "7"}));
  // The places start below the rows shown: three rows, each 130 plus 10 of spacing, push the first
  // place down by 420.
  EXPECT_FLOAT_EQ(column->padding.top, 3.0f * 140.0f);
  // Removing the first row rather than the last shows that the numbering follows how many rows are
  // shown: two remain, so the places run from 3.
  engine::Object::DestroyImmediate(list->GetChild(0)->gameObject());
  RunFrame();
  EXPECT_EQ(numbers(), (std::vector<std::string>{"3", "4", "5", "6", "7"}));
  // A status line in the list's room (loading, a failure) stands alone.
  status->SetText("Loading...");
  RunFrame();
  EXPECT_TRUE(numbers().empty());
  // The status text has to be cleared first, since any text there keeps the places away. With
  // whenEmpty set and no rows left, all seven places then appear, counted from 1.
  status->SetText("");
  vacant->whenEmpty = true;
  while (list->childCount() > 0) engine::Object::DestroyImmediate(list->GetChild(0)->gameObject());
  RunFrame();
  EXPECT_EQ(numbers().size(), 7u);
  EXPECT_EQ(numbers().front(), "1");
}

TEST_F(ListRoomTest, AnEmptyListsLineShowsOnlyWhileNoRowIsShown) {
  engine::GameObject* line = Box("EmptyLine", panel, {800.0f, 80.0f})->gameObject();
  // The component sits on the panel and not on the line, because the line is the object it
  // switches off.
  auto* empty = panel->gameObject()->AddComponent<game::EmptyListLine>();
  empty->list = list;
  empty->line = line;
  RunFrame();
  EXPECT_TRUE(line->activeSelf());
  engine::RectTransform* row = Row(130.0f);
  RunFrame();
  EXPECT_FALSE(line->activeSelf());
  // A hidden row is still a child of the list, so the line's return shows that active rows are
  // counted, not children.
  row->gameObject()->SetActive(false);
  RunFrame();
  EXPECT_TRUE(line->activeSelf());
}

}  // namespace
