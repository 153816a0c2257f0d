// The enemy book screen on its built-in layout over a small written catalogue: the header's
// counts and share, the first race and type chosen on opening, race and filter changes, a claim
// from the grid (wallet, badge, cell) and the detail of discovered and undiscovered kinds.

#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <vector>

#include "engine/object/GameObject.h"
#include "engine/object/Template.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiCheck.h"
#include "engine/util/Json.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/meta/currency/CurrencyManager.h"
#include "game/progress/enemy_book/EnemyBookFixture.h"
#include "game/progress/enemy_book/ui/EnemyBookItemUI.h"
#include "game/progress/enemy_book/ui/EnemyBookTemplates.h"
#include "game/progress/enemy_book/ui/EnemyBookUI.h"
#include "game/progress/enemy_book/ui/EnemyRaceCardUI.h"
#include "game/ui/core/UITemplates.h"
#include "game/ui/reddot/RedDotManager.h"

namespace test_progress {
namespace {

using game::EEnemyRaceType;
using game::EEnemyType;

constexpr int32_t BOOK_NORMAL = 1, BOOK_ELITE = 2, BOOK_BOSS = 3;
constexpr int32_t BOOK_VOID = 1, BOOK_NATURE = 2;

class EnemyBookScreenTest : public EnemyBookTest {
 protected:
  void SetUp() override {
    EnemyBookTest::SetUp();
    game::EnemyBookTemplates::RegisterAll();
    wallet = &Give<game::CurrencyManager>();
    dots = engine::GameObject::Create("RedDotManager")->AddComponent<game::RedDotManager>();
    locator.Put<game::RedDotManager>(dots);
  }
  void TearDown() override {
    if (screen) engine::Object::DestroyImmediate(screen->gameObject());
    if (engine::IsAlive(canvas)) engine::Object::DestroyImmediate(canvas);
    if (engine::IsAlive(dots)) engine::Object::DestroyImmediate(dots->gameObject());
    EnemyBookTest::TearDown();
  }
  game::EnemyBookUI& Open() {
    auto prefab = engine::Templates::Find(game::UITemplates::ScreenPath<game::EnemyBookUI>());
    EXPECT_TRUE(prefab != nullptr);
    // On a phone-sized screen, as the lobby shows it.
    canvas = engine::GameObject::Create("Canvas");
    canvas->AddComponent<engine::Canvas>();
    canvas->AddComponent<engine::RectTransform>()->SetSizeDelta(engine::Canvas::DEFAULT_REFERENCE_RESOLUTION);
    screen = engine::Object::Instantiate(*prefab, canvas->transform())->GetComponent<game::EnemyBookUI>();
    engine::Task<> open = screen->OpenedAsync({});
    EXPECT_TRUE(RunUntil([&] { return open.IsCompleted(); }, 30));
    return *screen;
  }
  std::vector<int32_t> GridIds() const {
    std::vector<int32_t> ids;
    for (const auto& item : screen->EnemyItems()) ids.push_back(item->EnemyID());
    return ids;
  }
  game::EnemyBookItemUI* Cell(int32_t id) const {
    for (const auto& item : screen->EnemyItems())
      if (item && item->EnemyID() == id) return item.Get();
    return nullptr;
  }

  game::CurrencyManager* wallet = nullptr;
  game::RedDotManager* dots = nullptr;
  engine::GameObject* canvas = nullptr;
  engine::Ref<game::EnemyBookUI> screen;
};

TEST_F(EnemyBookScreenTest, AnEmptyBookOpensWithNoTabsAndZeroCounts) {
  Book();
  auto& opened = Open();
  EXPECT_TRUE(opened.RaceTabs().empty());
  EXPECT_EQ(opened.CurrentRace(), EEnemyRaceType::None);
  EXPECT_EQ(opened.CurrentType(), EEnemyType::Normal);
  EXPECT_TRUE(opened.EnemyItems().empty());
  EXPECT_EQ(opened._headerProgressText->text(), "0%");
}

// Server texts for the header's counts that the counts cannot fill show as they stand, and the
// book still opens.
TEST_F(EnemyBookScreenTest, HeaderTextsTheCountsCannotFillShowAsTheyStand) {
  using game::LocalizationManager;
  const std::string all = LocalizationManager::GetLocalizedText("MonsterArchive_All");
  const std::string discovered = LocalizationManager::GetLocalizedText("MonsterArchive_Discover");
  LocalizationManager::LoadServerLocalizationData(R"({"en":{"MonsterArchive_All":"All {1}","MonsterArchive_Discover":"Found {2}"}})");
  Book();
  auto& opened = Open();
  EXPECT_EQ(opened._headerTotalText->text(), "All {1}");
  EXPECT_EQ(opened._headerDiscoveredText->text(), "Found {2}");
  EXPECT_EQ(opened._headerProgressText->text(), "0%");
  engine::json::Json usual = engine::json::Json::object();
  usual["en"]["MonsterArchive_All"] = all;
  usual["en"]["MonsterArchive_Discover"] = discovered;
  LocalizationManager::LoadServerLocalizationData(usual.dump());
}

TEST_F(EnemyBookScreenTest, TheShareRoundsHalvesToEven) {
  EXPECT_EQ(game::EnemyBookUI::ProgressPercentText(0.125f), "12%");
  EXPECT_EQ(game::EnemyBookUI::ProgressPercentText(0.375f), "38%");
  EXPECT_EQ(game::EnemyBookUI::ProgressPercentText(1.0f), "100%");
}

TEST_F(EnemyBookScreenTest, OpeningPicksTheFirstRaceAndItsFirstTypeAndSwitchesKeepOrResetTheType) {
  Page(11001, BOOK_BOSS, BOOK_VOID);  // Void has bosses only
  Page(12001, BOOK_NORMAL, BOOK_NATURE);
  Page(12002, BOOK_ELITE, BOOK_NATURE);
  Book();
  auto& opened = Open();
  ASSERT_EQ(opened.RaceTabs().size(), 2u);
  EXPECT_EQ(opened.CurrentRace(), EEnemyRaceType::Void);
  EXPECT_EQ(opened.CurrentType(), EEnemyType::Boss);
  EXPECT_EQ(GridIds(), (std::vector<int32_t>{11001}));
  opened._normalFilterButton->onClick.Invoke();
  EXPECT_TRUE(GridIds().empty()) << "the Normal filter of a race without normal kinds is empty";

  opened._eliteFilterButton->onClick.Invoke();
  opened.RaceTabs().at(EEnemyRaceType::Nature)->_button->onClick.Invoke();
  EXPECT_EQ(opened.CurrentType(), EEnemyType::Elite) << "Nature has elites: the filter stays";
  EXPECT_EQ(GridIds(), (std::vector<int32_t>{12002}));
  opened.RaceTabs().at(EEnemyRaceType::Void)->_button->onClick.Invoke();
  EXPECT_EQ(opened.CurrentType(), EEnemyType::Boss) << "Void has no elites: its first type";
}

// A chosen race tab's frame draws a rule along its foot: the label's box stands clear above that
// rule and under the race's icon, so the rule never runs through the race's name.
TEST_F(EnemyBookScreenTest, ARaceTabsLabelStandsBetweenItsIconAndTheChosenRule) {
  Page(11001, BOOK_NORMAL, BOOK_VOID);
  Book();
  auto& opened = Open();
  ASSERT_EQ(opened.RaceTabs().size(), 1u);
  game::EnemyRaceCardUI* card = opened.RaceTabs().at(EEnemyRaceType::Void).Get();
  const engine::Rect tab = card->GetComponent<engine::RectTransform>()->WorldRect();
  const engine::Rect label = card->_label->GetComponent<engine::RectTransform>()->WorldRect();
  const engine::Rect icon = card->_icon->GetComponent<engine::RectTransform>()->WorldRect();
  constexpr float RULE_TOP_ABOVE_FOOT = 12.0f;  // the rule's top edge, in the frame's own pixels
  EXPECT_GE(label.yMin() - tab.yMin(), RULE_TOP_ABOVE_FOOT);
  EXPECT_LE(label.yMax(), icon.yMin() + 1.0f);
  EXPECT_LE(icon.yMax(), tab.yMax());
}

// The book is a page down to the tab bar: its grid runs from under the filters to the page's foot
// on every race, a race with fewer kinds leaves the header, tabs, filters and view where they were,
// and every cell stays inside the view.
TEST_F(EnemyBookScreenTest, TheBooksGridRunsToThePageFootAndKeepsItsPlaceOnEveryPage) {
  for (int32_t i = 0; i < 5; ++i) Page(11001 + i, BOOK_NORMAL, BOOK_VOID);  // two rows of four
  Page(12001, BOOK_NORMAL, BOOK_NATURE);                                   // one row
  Book();
  auto& opened = Open();
  auto* view = opened._mainScrollRect->GetComponent<engine::RectTransform>();
  auto* page = opened.GetComponent<engine::RectTransform>();
  ASSERT_NE(page, nullptr);
  auto lastCellInside = [&] {
    const engine::Rect shown = view->WorldRect();
    const engine::Rect last = opened.EnemyItems().back()->GetComponent<engine::RectTransform>()->WorldRect();
    return last.yMin() >= shown.yMin() && shown.yMin() >= page->WorldRect().yMin();
  };
  const engine::Rect twoRows = view->WorldRect();
  EXPECT_TRUE(lastCellInside());
  EXPECT_LT(twoRows.yMin() - page->WorldRect().yMin(), 0.02f * page->WorldRect().height)
      << "the grid reaches down to the page's foot";

  opened.RaceTabs().at(EEnemyRaceType::Nature)->_button->onClick.Invoke();
  ASSERT_EQ(GridIds(), (std::vector<int32_t>{12001}));
  EXPECT_NEAR(view->WorldRect().yMax(), twoRows.yMax(), 0.5f) << "the top stays where it was";
  EXPECT_NEAR(view->WorldRect().yMin(), twoRows.yMin(), 0.5f) << "the foot stays at the page's";
  EXPECT_TRUE(lastCellInside());
}

TEST_F(EnemyBookScreenTest, AClaimFromTheGridGrantsClearsTheBadgeAndRefreshesTheCell) {
  Page(11001, BOOK_NORMAL, BOOK_VOID, 1, 0, 20);  // 20 gold
  Page(11002, BOOK_NORMAL, BOOK_VOID);
  auto& book = Book();
  book.RegisterEnemyOnSpawn(11001, EEnemyType::Normal);
  Kill(book, 11001, 7);
  auto& opened = Open();
  EXPECT_EQ(opened._headerProgressText->text(), "50%");
  game::EnemyBookItemUI* cell = Cell(11001);
  ASSERT_NE(cell, nullptr);
  EXPECT_EQ(cell->_totalKillText->text(), "7 / 1");
  EXPECT_EQ(cell->_levelText->text(), "5");
  const std::string node = book.GetCard(11001)->RedDotNodeID;
  EXPECT_TRUE(dots->IsRedDotActive(node));
  const int32_t goldBefore = wallet->GetCurrency(game::ECurrencyType::Gold);

  cell->_itemButton->onClick.Invoke();
  RunFrames(3);
  EXPECT_EQ(wallet->GetCurrency(game::ECurrencyType::Gold), goldBefore + 20);
  EXPECT_FALSE(dots->IsRedDotActive(node));
  ASSERT_NE(Cell(11001), nullptr);
  EXPECT_FALSE(Cell(11001)->CanClaim());
  EXPECT_EQ(opened.SelectedEnemyID(), game::EnemyBookUI::InvalidEnemyID) << "a claim opens no detail";

  Cell(11001)->_itemButton->onClick.Invoke();  // claimed now: the detail in its claimed look
  EXPECT_EQ(opened.SelectedEnemyID(), 11001);
  EXPECT_FALSE(opened._detailClaimButton->gameObject()->activeSelf());
  EXPECT_TRUE(opened._detailClaimButtonDisabled->activeSelf());
  EXPECT_TRUE(opened._detailUnlockedGroup->activeSelf());
  EXPECT_EQ(opened._totalKillText->text(), "7 / 1");
  opened._detailCloseButton->onClick.Invoke();
  EXPECT_EQ(opened.SelectedEnemyID(), game::EnemyBookUI::InvalidEnemyID);
  EXPECT_FALSE(opened._detailPanel->activeSelf());
}

// The discovered kinds of a race name themselves at one type size, the longest name as large as
// the shortest.
TEST_F(EnemyBookScreenTest, TheKindsOfARaceNameThemselvesAtOneSize) {
  for (int32_t id = 11001; id <= 11004; ++id) Page(id, BOOK_NORMAL, BOOK_VOID);
  auto& book = Book();
  for (int32_t id = 11001; id <= 11004; ++id) book.RegisterEnemyOnSpawn(id, EEnemyType::Normal);
  Open();
  std::vector<float> sizes;
  for (int32_t id = 11001; id <= 11004; ++id) {
    ASSERT_NE(Cell(id), nullptr) << id;
    const engine::Text& name = *Cell(id)->_enemyNameText.Get();
    EXPECT_NE(name.text(), "???") << id;
    sizes.push_back(name.EffectiveFontSize());
    // The letters keep a margin inside the card on either side ("Void Spawnling" once ran from
    // edge to edge).
    EXPECT_LE(name.PreferredWidth() + 2.0f * 12.0f, Cell(id)->GetComponent<engine::RectTransform>()->sizeDelta().x)
        << name.text();
  }
  EXPECT_EQ(*std::min_element(sizes.begin(), sizes.end()), *std::max_element(sizes.begin(), sizes.end()))
      << "Void Spawnling drawn smaller than its neighbours";
}

// Mend: a kind past its first level ("64 / 20") drew a short stub of gauge with nothing round it,
// read as shorter than a kind at "12 / 20". The gauge fills a dark track as wide as it, so its
// fill reads as the way to the next level.
TEST_F(EnemyBookScreenTest, EachCellsGaugeFillsATrackAsWideAsIt) {
  Page(11001, BOOK_NORMAL, BOOK_VOID);
  Book().RegisterEnemyOnSpawn(11001, EEnemyType::Normal);
  Open();
  ASSERT_NE(Cell(11001), nullptr);
  const engine::Image* gauge = Cell(11001)->_expGauge.Get();
  ASSERT_NE(gauge, nullptr);
  engine::Transform* track = Cell(11001)->transform()->Find("ExpGaugeTrack");
  ASSERT_NE(track, nullptr);
  ASSERT_TRUE(track->gameObject()->activeInHierarchy());
  const engine::Rect well = track->GetComponent<engine::RectTransform>()->WorldRect();
  const engine::Rect fill = gauge->rectTransform()->WorldRect();
  EXPECT_NEAR(well.width, fill.width, 0.5f);
  EXPECT_NEAR(well.CenterY(), fill.CenterY(), 0.5f);
  EXPECT_LT(track->GetSiblingIndex(), gauge->transform()->GetSiblingIndex()) << "the track drawn over its fill";
  EXPECT_NE(track->GetComponent<engine::Image>()->color(), Cell(11001)->GetComponent<engine::Image>()->color())
      << "a track the cell's own colour shows nothing";
}

// A kind past its first levels shows its whole kill count over the kills a level takes beside the
// gauge of the level in progress ("64 / 20" over a gauge a fifth full): the UI check does not
// read the count against the gauge.
TEST_F(EnemyBookScreenTest, AKindsWholeKillCountBesideItsLevelsGaugeIsNoCountOffItsBar) {
  Page(11001, BOOK_NORMAL, BOOK_VOID, 20);
  auto& book = Book();
  book.RegisterEnemyOnSpawn(11001, EEnemyType::Normal);
  Kill(book, 11001, 64);
  Open();
  ASSERT_NE(Cell(11001), nullptr);
  EXPECT_EQ(Cell(11001)->_totalKillText->text(), "64 / 20");
  EXPECT_NEAR(Cell(11001)->_expGauge->fillAmount(), 0.2f, 1e-4f);
  RunFrames(1);
  engine::UiCheckOptions options;
  options.root = screen->gameObject();
  options.barCounts = true;
  for (const engine::UiFinding& finding : engine::UiCheck::Run(options))
    EXPECT_NE(finding.kind, engine::UiFindingKind::BarCount) << finding.Line();
}

TEST_F(EnemyBookScreenTest, AnUndiscoveredKindShowsItsSilhouette) {
  Page(11001, BOOK_NORMAL, BOOK_VOID);
  Book();
  auto& opened = Open();
  ASSERT_NE(Cell(11001), nullptr);
  EXPECT_EQ(Cell(11001)->_enemyNameText->text(), "???");
  EXPECT_TRUE(Cell(11001)->_lockedOverlay->activeSelf());
  Cell(11001)->_itemButton->onClick.Invoke();
  EXPECT_EQ(opened.SelectedEnemyID(), 11001);
  EXPECT_EQ(opened._detailEnemyImage->color(), engine::Color::Black());
  EXPECT_FALSE(opened._detailUnlockedGroup->activeSelf());
}

// The book's opaque backdrop covers the hub down to the bottom tab bar and no further, so the bar
// with the hub's tab lit stays in sight under the book (it once covered the whole screen black).
TEST_F(EnemyBookScreenTest, TheBackdropEndsOverTheBottomTabBar) {
  Book();
  Open();
  const engine::Rect backdrop = screen->_bgCloseButton->GetComponent<engine::RectTransform>()->WorldRect();
  const engine::Rect whole = canvas->GetComponent<engine::RectTransform>()->WorldRect();
  EXPECT_EQ(screen->_bgCloseButton->GetComponent<engine::Image>()->color().a, 1.0f);
  EXPECT_FLOAT_EQ(backdrop.yMax(), whole.yMax());
  EXPECT_GE(backdrop.yMin() - whole.yMin(), game::UITemplates::BOTTOM_TAB_BAR_HEIGHT);
}

}  // namespace
}  // namespace test_progress
