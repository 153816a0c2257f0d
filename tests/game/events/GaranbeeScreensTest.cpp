// The garanbee tab: the stepping highlight's plan, the board's spin flow (animation, skip, hide),
// the spin and daily gem buttons, the remaining time, the purchase panel and the chances popup.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <numeric>
#include <string>
#include <vector>

#include "EventsFixture.h"
#include "engine/object/GameObject.h"
#include "engine/object/Template.h"
#include "engine/ui/RectTransform.h"
#include "game/data/BalanceValueManager.h"
#include "game/data/events/EventScheduleSO.h"
#include "game/data/meta/CurrencyDataSO.h"
#include "game/events/garanbee/GaranbeeManager.h"
#include "game/events/garanbee/ui/GaranbeeEventPanel.h"
#include "game/events/garanbee/ui/GaranbeeInfoPopup.h"
#include "game/events/garanbee/ui/GaranbeePurchasePanel.h"
#include "game/events/garanbee/ui/GaranbeeRoulettePanel.h"
#include "game/events/garanbee/ui/GaranbeeSlotItemUI.h"
#include "game/events/garanbee/ui/GaranbeeTargetDisplayComponent.h"
#include "game/events/garanbee/ui/GaranbeeTemplates.h"
#include "game/events/garanbee/ui/RouletteSpeedCurve.h"
#include "game/events/hub/EventRewardProbabilityPopup.h"
#include "game/events/kit/EventKindTable.h"
#include "game/meta/shops/IAPManager.h"
#include "game/ui/core/UITemplates.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/ui/widgets/SimpleStatItem.h"
#include "game/ui/widgets/items/ItemDisplayComponent.h"

namespace {

using game::ECurrencyType;
using game::GaranbeeRoulettePanel;
using game::RouletteSpeedCurve;

constexpr ECurrencyType GB_SCREEN_SPIN = ECurrencyType::GaranbeeCurrency;

// The highlight starts on position 0, so step n stands on (n - 1) % positions. For 3 cycles over 5
// positions with the win at 2 that is two full passes and three more steps, 13 in all, and 12 % 5
// = 2. A single cycle that wins at 0 takes 6 steps, not 1: a whole pass comes before the landing.
TEST(GaranbeeStepPlanTest, TheStepsEndOnTheWonPositionAfterTheDrawnPasses) {
  const struct {
    int32_t cycles, positions, winPos, steps;
  } cases[] = {{3, 5, 2, 13}, {1, 5, 0, 6}, {4, 6, 5, 24}, {1, 1, 0, 1}};
  for (const auto& c : cases) {
    const int32_t steps = RouletteSpeedCurve::StepCount(c.cycles, c.positions, c.winPos);
    EXPECT_EQ(steps, c.steps) << c.cycles << "/" << c.positions << "/" << c.winPos;
    EXPECT_EQ((steps - 1) % c.positions, c.winPos);
  }
}

// The waits follow a curve that is 1 at both ends and 0 at 30 % of the way, and are scaled to fill
// the requested duration. Each wait is a whole number of milliseconds, so the sum may miss the
// duration a little; the tolerance of 20 allows one millisecond per step.
TEST(GaranbeeStepPlanTest, TheWaitsAddUpToTheDurationSlowAtTheEndsAndFastAtThirtyPercent) {
  for (const float duration : {3.0f, 4.0f}) {
    const std::vector<int32_t> waits = RouletteSpeedCurve::StepWaitsMs(20, 0.05f, 0.4f, duration);
    ASSERT_EQ(waits.size(), 20u);
    const int32_t sum = std::accumulate(waits.begin(), waits.end(), 0);
    EXPECT_NEAR(sum, duration * 1000.0f, 20.0f);
    EXPECT_EQ(*std::max_element(waits.begin(), waits.end()), waits.front());
    EXPECT_EQ(std::min_element(waits.begin(), waits.end()) - waits.begin(), 6) << "30 % of 20 steps";
    EXPECT_GT(waits.back(), waits[10]);
  }
  // Halves go to the even neighbour; nothing is shorter than 1 ms.
  EXPECT_EQ(RouletteSpeedCurve::StepWaitsMs(2, 0.0f, 0.0f, 0.005f), (std::vector<int32_t>{1, 1}));
  // Two equal waits share 5 ms. Rounding 2.5 to the even neighbour gives 2, where rounding halves
  // up would give 3.
  EXPECT_EQ(RouletteSpeedCurve::StepWaitsMs(2, 0.4f, 0.4f, 0.005f), (std::vector<int32_t>{2, 2})) << "2.5 ms each";
  EXPECT_FLOAT_EQ(RouletteSpeedCurve::Evaluate(0.0f), 1.0f);
  EXPECT_FLOAT_EQ(RouletteSpeedCurve::Evaluate(0.3f), 0.0f);
  EXPECT_FLOAT_EQ(RouletteSpeedCurve::Evaluate(1.0f), 1.0f);
}

// Six slots of levels 1..10 (the target is index 6, 500 gems) and one level group whose target
// row is the seventh and so beyond the six widgets.
constexpr const char* GB_SCREEN_BOARD = R"({"datas":[
{"index":1,"target":0,"startLevel":1,"endLevel":10,"currencyType":0,"amount":100,"weight":300},
{"index":2,"target":0,"startLevel":1,"endLevel":10,"currencyType":0,"amount":200,"weight":200},
{"index":3,"target":0,"startLevel":1,"endLevel":10,"currencyType":0,"amount":300,"weight":150},
{"index":4,"target":0,"startLevel":1,"endLevel":10,"currencyType":0,"amount":400,"weight":100},
{"index":5,"target":0,"startLevel":1,"endLevel":10,"currencyType":0,"amount":500,"weight":50},
{"index":6,"target":0,"startLevel":1,"endLevel":10,"currencyType":1,"amount":500,"weight":10},
{"index":11,"target":0,"startLevel":11,"endLevel":20,"currencyType":0,"amount":1,"weight":50},
{"index":12,"target":0,"startLevel":11,"endLevel":20,"currencyType":0,"amount":2,"weight":50},
{"index":13,"target":0,"startLevel":11,"endLevel":20,"currencyType":0,"amount":3,"weight":50},
{"index":14,"target":0,"startLevel":11,"endLevel":20,"currencyType":0,"amount":4,"weight":50},
{"index":15,"target":0,"startLevel":11,"endLevel":20,"currencyType":0,"amount":5,"weight":50},
{"index":16,"target":0,"startLevel":11,"endLevel":20,"currencyType":0,"amount":6,"weight":50},
{"index":17,"target":0,"startLevel":11,"endLevel":20,"currencyType":1,"amount":9,"weight":5}]})";

// Each test calls Open for a player level, which builds a tab over a fresh record, and then drives
// it mostly through the panel's click handlers. Levels 1 to 10 get six rows, one for each widget;
// levels 11 to 20 get seven, so one row has no widget.
class GaranbeeScreensTest : public test_events::EventsTest {
 protected:
  void SetUp() override {
    EventsTest::SetUp();
    game::GaranbeeTemplates::RegisterAll();
  }
  // The tab goes first, and two frames run while the manager is still in the locator, so that work
  // the tab left behind can end before the manager is taken out. The tab is null if the test
  // stopped before Open made it.
  void TearDown() override {
    if (tab != nullptr) engine::Object::DestroyImmediate(tab);
    RunFrames(2);
    locator.Remove<game::GaranbeeManager>();
    EventsTest::TearDown();
  }
  // Sets up the balance values and the player, then the manager with its tables and record, and
  // the tab last, since its panel works on all of them. It returns nothing because the ASSERT
  // macros need a void function; the tests read the results from the fields.
  void Open(int32_t level = 5, int32_t guard = 0) {
    auto& values = Give<game::BalanceValueManager>();
    // The 50 under id 20 is the daily gem amount that reaches the wallet on a claim. The guard
    // under id 19 is 0 unless a test must keep the target from being won.
    values.ApplyBalanceText(R"({"datas":[{"id":19,"name":"GUARD","value":)" + std::to_string(guard) +
                            R"(},{"id":20,"name":"GEM","value":50}]})");
    GivePlayer(level, {});
    manager = std::make_shared<game::GaranbeeManager>();
    // The locator gets a bare pointer while the fixture's shared pointer owns the manager, so
    // TearDown has to remove the entry.
    locator.Put<game::GaranbeeManager>(manager.get());
    manager->InitializeDependencies();
    manager->RouletteService()->LoadTableTexts("", GB_SCREEN_BOARD, R"({"datas":[{"index":1,"productId":"spin_a","target":0}]})");
    manager->SetRandomForTests(&random);
    manager->MarkInitializedForTests();
    // With an empty record nothing is claimed, the animation is not skipped and the daily gems are
    // still on offer.
    manager->AdoptLoadedRecord(std::make_shared<game::GaranbeeSaveData>());
    schedule = std::make_shared<game::EventScheduleSO>();
    schedule->eventType = game::EEventType::Garanbee;
    schedule->seasonNumber = 1;
    // The end is counted from the fake clock, so the event is running whatever the date of the
    // machine.
    schedule->endTimestamp = clockSource.now.ToUnixTimeSeconds() + 2 * test_events::DAY;
    tab = engine::Object::Instantiate(game::EventKindTable::PanelTemplatePath(game::GaranbeeEventPanel::PANEL_CLASS));
    ASSERT_NE(tab, nullptr);
    panel = tab->GetComponent<game::GaranbeeEventPanel>();
    Run(panel->InitializeAsync(schedule));
    board = panel->_roulettePanel.Get();
    ASSERT_NE(board, nullptr);
    // The board draws from the same generator as the manager, so the prizes and the animation's
    // passes take their numbers from one sequence.
    board->SetRandom(&random);
    Run(panel->ShowAsync());
  }
  // Widgets count from 0 and table rows from 1: on the first board widget i shows row i + 1.
  game::GaranbeeSlotItemUI* Widget(size_t i) { return board->_slots[i].Get(); }
  // Searches depth first below the root; the root's own name is not compared, and whether an
  // element is active plays no part.
  static bool HasElement(const engine::Transform& root, const std::string& name) {
    for (const engine::Transform* child : root.children())
      if (child->gameObject()->name() == name || HasElement(*child, name)) return true;
    return false;
  }
  // Returns at once when the click starts no animation, as with only the target left, so a caller
  // has to check the popup count or the visited positions to know what the spin did.
  void SpinAndFinish() {
    panel->OnSpinButtonClicked();
    ASSERT_TRUE(RunUntil([&] { return !board->IsSpinning(); }, 60 * 10));
  }

  std::shared_ptr<game::GaranbeeManager> manager;
  std::shared_ptr<game::EventScheduleSO> schedule;
  // Destroying the tab ends the life of the panel and the board too, as both pointers lead into
  // it.
  engine::GameObject* tab = nullptr;
  game::GaranbeeEventPanel* panel = nullptr;
  GaranbeeRoulettePanel* board = nullptr;
};

TEST_F(GaranbeeScreensTest, TheTabSetsTheBoardUpAfterThePreparationAndClaimsTheDailyGemsOnce) {
  Open();
  EXPECT_TRUE(manager->IsEventActive());
  EXPECT_TRUE(panel->IsRouletteInitialized());
  EXPECT_TRUE(board->_contentRoot->activeSelf());
  for (size_t i = 0; i < board->_slots.size(); ++i) EXPECT_EQ(Widget(i)->DataIndex(), static_cast<int32_t>(i) + 1);
  EXPECT_EQ(board->_targetItemDisplay->CurrentCurrencyType(), ECurrencyType::Gem);
  for (const char* name : {"SpinButton", "DailyGemButton", "SkipToggleButton", "ProbabilityButton", "RemainingTimeText"})
    EXPECT_TRUE(HasElement(*tab->transform(), name)) << name;
  EXPECT_EQ(panel->_remainingTimeText->text().empty(), false);
  // The countdown reads after its caption, so a player knows what the time counts to.
  const engine::Text* caption = game::UITemplates::CaptionOf(panel->_remainingTimeText.Get());
  ASSERT_NE(caption, nullptr) << "the event's countdown has a caption";
  EXPECT_EQ(caption->text(), game::LocalizationManager::GetLocalizedText("timer_ends_in_caption"));
  EXPECT_TRUE(caption->gameObject()->activeInHierarchy());

  wallet->SetCurrency(ECurrencyType::Gem, 0);
  ASSERT_TRUE(panel->_dailyGemButton->gameObject()->activeSelf());
  panel->OnDailyGemButtonClicked();
  // The claim pays at the click; no frame has to run first.
  EXPECT_EQ(wallet->GetCurrency(ECurrencyType::Gem), 50);
  EXPECT_EQ(panel->PopupCount(), 1);
  EXPECT_FALSE(panel->_dailyGemButton->gameObject()->activeSelf());
  // With its button gone the gem tile still says what it is: the day's free gems, over the tile.
  engine::Transform* gemCaption = panel->_dailyGemDisplay->transform()->parent()->Find("DailyGemCaption");
  ASSERT_NE(gemCaption, nullptr) << "a bare gem tile beside the board";
  EXPECT_TRUE(gemCaption->gameObject()->activeInHierarchy());
  EXPECT_EQ(gemCaption->GetComponent<engine::Text>()->text(), game::LocalizationManager::GetLocalizedText("free_reward_daily_gem"));
  // World y grows upwards, so the caption's lower edge must not lie below the tile's upper edge.
  // The 0.01 absorbs float error.
  EXPECT_GE(gemCaption->GetComponent<engine::RectTransform>()->WorldRect().y,
            panel->_dailyGemDisplay->GetComponent<engine::RectTransform>()->WorldRect().yMax() - 0.01f);
  // After 00:00 UTC the next refresh of the offer shows the button again.
  clockSource.now = test_events::Utc(2026, 3, 11, 0, 0);
  panel->RefreshDailyGemDisplay();
  EXPECT_TRUE(panel->_dailyGemButton->gameObject()->activeSelf());
}

TEST_F(GaranbeeScreensTest, TheSpinButtonBuysWithoutSpinsAndOtherwiseAnimatesOverTheOpenSlots) {
  auto* storeObject = engine::GameObject::Create("IAPManager");
  auto* store = storeObject->AddComponent<game::IAPManager>();
  locator.Put<game::IAPManager>(store);
  Open(5, 10);  // the guard keeps the target out: every spin claims a slot
  // The price steps are store products that the grant routing hands to the manager.
  store->BuildProductCatalog();
  // The id comes from the price row loaded in Open, so the catalog has to be built after it. A
  // missing id makes at() throw, which fails the test.
  EXPECT_EQ(store->productTypeMap().at("spin_a"), game::IAPProductType::GaranbeeCurrency);
  wallet->SetCurrency(GB_SCREEN_SPIN, 0);
  panel->OnSpinButtonClicked();
  EXPECT_TRUE(panel->_purchasePanel->IsShown());
  EXPECT_EQ(panel->_purchasePanel->_buyPriceText->text(), "N/A") << "the store is not ready";
  panel->_purchasePanel->Hide();

  wallet->SetCurrency(GB_SCREEN_SPIN, 1);
  int32_t completed = 0;
  board->OnSpinCompleted.Add([&](const game::GaranbeeSpinResult&) { ++completed; });
  panel->OnSpinButtonClicked();
  ASSERT_TRUE(board->IsSpinning());
  // The spin is paid and its result settled at the click; the animation only presents it. That is
  // why hiding or skipping cannot lose a reward.
  EXPECT_EQ(wallet->GetCurrency(GB_SCREEN_SPIN), 0) << "the manager spun at once";
  panel->OnSpinButtonClicked();  // ignored while spinning
  ASSERT_TRUE(RunUntil([&] { return !board->IsSpinning(); }, 60 * 10));
  // Two clicks give one completion and one popup. The balance is already 0 at the second click,
  // which without the check for a running spin would be a request to buy.
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(panel->PopupCount(), 1);
  // The record holds table indexes from 1, hence the won - 1 for positions and widgets below.
  const int32_t won = manager->GetSaveData()->gbClaimedIndexes.at(0);
  // The last step stands on the won slot; the highlight went over the five open non-target slots
  // and the target (six positions), three or four passes.
  const std::vector<int32_t>& visited = board->VisitedPositions();
  ASSERT_FALSE(visited.empty());
  EXPECT_EQ(visited.back(), won - 1);
  // Three passes over six positions that end on position 0 take 2 * 6 + 1 = 13 steps; four that
  // end on position 5 take 4 * 6 = 24.
  EXPECT_TRUE(visited.size() >= 13u && visited.size() <= 24u) << visited.size();
  EXPECT_TRUE(Widget(static_cast<size_t>(won - 1))->IsWinEffectOn());
  EXPECT_TRUE(Widget(static_cast<size_t>(won - 1))->IsClaimedShown());
  for (size_t i = 0; i < board->_slots.size(); ++i) EXPECT_FALSE(Widget(i)->IsHighlighted());

  // The next spin steps only over the slots still open.
  wallet->SetCurrency(GB_SCREEN_SPIN, 1);
  SpinAndFinish();
  // Positions count the open places, not the widgets. One claim leaves four slots and the target,
  // positions 0 to 4. The first spin passed over position 5, so this also shows that the list
  // starts anew with each spin.
  for (const int32_t position : board->VisitedPositions()) EXPECT_LT(position, 5);
  // The store leaves the locator before its object is destroyed, so no lookup can return a dead
  // pointer.
  locator.Remove<game::IAPManager>();
  engine::Object::DestroyImmediate(storeObject);
}

// Covers both uses of the switch: set before a spin it prevents the animation, set during one it
// cuts it short. Either way the result popup appears.
TEST_F(GaranbeeScreensTest, SkippingShowsAtOnceAndTheSwitchEndsARunningAnimation) {
  Open();
  panel->OnSkipToggleClicked();
  EXPECT_TRUE(manager->GetSaveData()->gbSkipAnimationEnabled);
  EXPECT_TRUE(panel->_skipCheckmark->activeSelf());
  wallet->SetCurrency(GB_SCREEN_SPIN, 2);
  panel->OnSpinButtonClicked();
  // No frame has run since the click, so the skipped spin finished within the click itself.
  EXPECT_FALSE(board->IsSpinning()) << "no highlight moves";
  EXPECT_EQ(panel->PopupCount(), 1);

  panel->OnSkipToggleClicked();
  panel->OnSpinButtonClicked();
  // Ten frames are far less than the animation's length, so the switch is thrown in the middle of
  // it.
  RunFrames(10);
  ASSERT_TRUE(board->IsSpinning());
  panel->OnSkipToggleClicked();
  // The running animation gets two frames to notice the switch and finish.
  RunFrames(2);
  EXPECT_FALSE(board->IsSpinning());
  EXPECT_EQ(panel->PopupCount(), 2);
  for (size_t i = 0; i < board->_slots.size(); ++i) EXPECT_FALSE(Widget(i)->IsHighlighted());
}

// Hiding differs from skipping: the animation ends as well, but without popup or win effect.
TEST_F(GaranbeeScreensTest, HidingDuringTheAnimationFinishesSilentlyWithTheRewardsGranted) {
  Open();
  wallet->SetCurrency(GB_SCREEN_SPIN, 1);
  wallet->SetCurrency(ECurrencyType::Gold, 0);
  panel->OnSpinButtonClicked();
  RunFrames(10);
  panel->Hide();
  RunFrames(2);
  EXPECT_FALSE(board->IsSpinning());
  EXPECT_EQ(panel->PopupCount(), 0);
  // The prize may be gold or gems, so the sum accepts either.
  EXPECT_GT(wallet->GetCurrency(ECurrencyType::Gold) + wallet->GetCurrency(ECurrencyType::Gem), 0);
  for (size_t i = 0; i < board->_slots.size(); ++i) EXPECT_FALSE(Widget(i)->IsWinEffectOn());
}

TEST_F(GaranbeeScreensTest, WithOnlyTheTargetLeftItShowsAtOnceAndEveryOverlayClears) {
  Open();
  manager->GetSaveData()->gbClaimedIndexes = {1, 2, 3, 4, 5};
  // The claims were written straight into the record, so the widgets have to be told to read it
  // again.
  board->RefreshSlotStates();
  wallet->SetCurrency(GB_SCREEN_SPIN, 1);
  SpinAndFinish();
  // A single open place leaves nothing to step through, so the highlight plan stays empty.
  EXPECT_TRUE(board->VisitedPositions().empty());
  EXPECT_EQ(panel->PopupCount(), 1);
  // Winning the target starts the board over, which takes the claimed marks off all the widgets,
  // while the effect on the target display stays on.
  for (size_t i = 0; i < board->_slots.size(); ++i) EXPECT_FALSE(Widget(i)->IsClaimedShown());
  EXPECT_TRUE(board->_targetItemDisplay->IsTargetEffectOn());
}

// At level 15 the widgets hold rows 11 to 16 and the target is row 17, which only the target
// display can show.
TEST_F(GaranbeeScreensTest, ATargetBeyondTheWidgetsJoinsTheStepsAsTheLastPosition) {
  Open(15);
  // Every widget's slot claimed but the target's row is the seventh: the display is the one open place.
  manager->GetSaveData()->gbClaimedIndexes = {11, 12, 13, 14, 15};
  wallet->SetCurrency(GB_SCREEN_SPIN, 1);
  SpinAndFinish();
  const std::vector<int32_t>& visited = board->VisitedPositions();
  // The largest element of an empty list must not be read, so the test stops here if no step was
  // made.
  ASSERT_FALSE(visited.empty());
  // Positions: the widget of 16 (open) and the display after it.
  EXPECT_EQ(*std::max_element(visited.begin(), visited.end()), 1);
  EXPECT_FALSE(board->_targetItemDisplay->IsRouletteHighlightOn());
}

TEST_F(GaranbeeScreensTest, TheRemainingTimeIsSplitIntoDaysHoursAndMinutes) {
  int32_t d = 0, h = 0, m = 0;
  // One day, two hours, three minutes and 40 seconds; the seconds are dropped, not rounded up to a
  // fourth minute.
  game::GaranbeeEventPanel::SplitRemaining(test_events::DAY + 2 * 3600 + 3 * 60 + 40, d, h, m);
  EXPECT_EQ((std::vector<int32_t>{d, h, m}), (std::vector<int32_t>{1, 2, 3}));
  Open();
  // The panel holds this same schedule object, so the new end reaches it without another
  // initialisation. The end equals the present instant: zero seconds left already counts as over,
  // and the update answers false.
  schedule->endTimestamp = clockSource.now.ToUnixTimeSeconds();
  EXPECT_FALSE(panel->UpdateRemainingTimeText());
  EXPECT_EQ(panel->_remainingTimeText->text(), "00:00:00");
  // Without the server's clock the device's is not read: the text stays as it was.
  clockSource.hasServerClock = false;
  panel->_remainingTimeText->SetText("kept");
  // An unknown time is not an ended event, so the answer stays true.
  EXPECT_TRUE(panel->UpdateRemainingTimeText());
  EXPECT_EQ(panel->_remainingTimeText->text(), "kept");
  clockSource.hasServerClock = true;
}

TEST_F(GaranbeeScreensTest, TheChancesPopupListsTheDrawableSlotsRarestFirstOfTheFullTotal) {
  Open();
  // Gold and gems have display data; the target (gems) leads.
  auto gold = std::make_shared<game::CurrencyDataSO>();
  gold->currencyType = ECurrencyType::Gold;
  gold->currencyName = "Gold";
  // Only gold gets display data, which is what leaves the gem row without a line.
  wallet->SetCurrencyData({gold});
  engine::GameObject* root = engine::Object::Instantiate(game::UITemplates::ScreenPath<game::GaranbeeInfoPopup>());
  ASSERT_NE(root, nullptr);
  auto* popup = root->GetComponent<game::GaranbeeInfoPopup>();
  popup->BuildProbabilityList();
  // The gem row has no display data: no line, the others keep their share of 810.
  std::vector<std::string> values;
  for (const auto& item : popup->Items()) values.push_back(item->_statValueText->text());
  // The weights 50, 100, 150, 200 and 300 are each divided by 810, so 50 gives 6.17%. The lines
  // add up to less than 100% because the gem row's 10 stays in the total.
  EXPECT_EQ(values, (std::vector<std::string>{"6.17%", "12.35%", "18.52%", "24.69%", "37.04%"}));
  // One in 20000 is 0.005%, below the two decimals shown, so the text gives a bound instead of a
  // rounded figure.
  EXPECT_EQ(game::GaranbeeInfoPopup::FormatProbability(1, 20000), "<0.01%");
  EXPECT_EQ(game::GaranbeeInfoPopup::FormatProbability(1'500'000'000, 4'000'000'000), "37.50%") << "a total past 32 bits";
  // A total of zero gives a plain zero instead of a division by it.
  EXPECT_EQ(game::GaranbeeInfoPopup::FormatProbability(5, 0), "0%");
  // Claims change no line.
  manager->GetSaveData()->gbClaimedIndexes = {1, 2};
  popup->BuildProbabilityList();
  // Still five lines after a second build: the old ones are replaced, not added to.
  EXPECT_EQ(popup->Items().size(), 5u);
  engine::Object::DestroyImmediate(root);

  // The event window's chances popup lists the same board the same way.
  engine::GameObject* hub = engine::Object::Instantiate(game::UITemplates::ScreenPath<game::EventRewardProbabilityPopup>());
  ASSERT_NE(hub, nullptr);
  auto* window = hub->GetComponent<game::EventRewardProbabilityPopup>();
  window->InitializeProbabilityList(game::EventRewardProbabilitySource::GaranbeeRoulette);
  std::vector<std::string> hubValues;
  for (const auto& item : window->Items()) hubValues.push_back(item->_statValueText->text());
  // Rows 1 and 2 are still claimed here, so equal texts show that this popup ignores claims as
  // well.
  EXPECT_EQ(hubValues, values);
  engine::Object::DestroyImmediate(hub);
}

}  // namespace
