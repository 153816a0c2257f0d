// The burger pyramid's screens over the manager on the manual clock with the seeded source: the
// field's scan and result popups (single, a multi spin that stops at a target, a skip during a
// run, too few tickets), the spin error texts, the slots and their pool, the progress stops' bars
// and the tab's bar (full once every stop is passed), the winners notice with a list it cannot
// show, and the ticket shop's slots.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/localization/LocalizationService.h"
#include "engine/object/GameObject.h"
#include "engine/object/Template.h"
#include "engine/ui/Slider.h"
#include "engine/util/Random.h"
#include "game/events/EventsFixture.h"
#include "game/events/burger_pyramid/BurgerPyramidManager.h"
#include "game/events/burger_pyramid/BurgerPyramidRouletteService.h"
#include "game/events/burger_pyramid/ui/BurgerPyramidEventPanel.h"
#include "game/events/burger_pyramid/ui/BurgerPyramidFloorRowUI.h"
#include "game/events/burger_pyramid/BurgerPyramidPassService.h"
#include "game/events/burger_pyramid/BurgerPyramidQuestService.h"
#include "game/events/burger_pyramid/BurgerPyramidShopService.h"
#include "game/core/messages/CurrencyMessages.h"
#include "game/services/ads/IRewardedAdManager.h"
#include "pellum/services/Installer.h"
#include "game/events/burger_pyramid/ui/BurgerPyramidPackagePopup.h"
#include "game/events/burger_pyramid/ui/BurgerPyramidPassPopup.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/data/meta/CurrencyDataSO.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/meta/shops/IAPManager.h"
#include "game/meta/currency/CurrencyChangeRingBuffer.h"
#include "game/events/burger_pyramid/ui/BurgerPyramidQuestPopup.h"
#include "game/events/burger_pyramid/ui/BurgerPyramidProgressRewardItemUI.h"
#include "game/events/burger_pyramid/ui/BurgerPyramidRoulettePanel.h"
#include "game/events/burger_pyramid/ui/BurgerPyramidSlotItemUI.h"
#include "game/events/burger_pyramid/ui/BurgerPyramidTargetDisplayComponent.h"
#include "game/events/burger_pyramid/ui/BurgerPyramidTemplates.h"
#include "game/events/kit/EventKindTable.h"
#include "engine/ui/Layout.h"
#include "support/LayoutBoxes.h"
#include "support/ScopedLocale.h"
#include "game/events/kit/ui/WinnersTicker.h"
#include "game/save/SaveDataManager.h"
#include "game/ui/core/UITemplates.h"
#include "game/ui/widgets/WidgetTemplates.h"
#include "game/ui/widgets/items/ItemDisplayComponent.h"

namespace burger_pyramid_screens_test {

using game::BurgerPyramidRoulettePanel;
using game::BurgerPyramidSlotItemUI;
using game::BurgerPyramidSpinResult;
using game::ECurrencyType;
using game::EEventType;
using test_events::DAY;
using test_events::K;
using Row = std::shared_ptr<const game::BurgerPyramidTableSO>;

// The season is used for both the schedule and the manager's preparation, which have to agree.
// Tickets pay for spins, and coins are what the target rows of the test field pay, so the two can
// be counted apart in the wallet.
constexpr int32_t SEASON = 2;
constexpr ECurrencyType TICKET = ECurrencyType::BurgerPyramidCurrency;
constexpr ECurrencyType COIN = ECurrencyType::BurgerPyramidReward;

// Opens the save manager's protected state to the tests, so a season can run without loading
// anything.
class Store final : public game::SaveDataManager {
 public:
  // Marks the data as initialised and loaded and puts a blank pyramid record in the cache. It is
  // called before the manager initialises, so the manager starts on a store that is ready.
  void Ready() {
    _dataInitialized = true;
    _isDataLoaded = true;
    _cachedData[game::ESaveDataType::BurgerPyramid] = game::SaveRecord::Of(std::make_shared<game::BurgerPyramidSaveData>());
  }
  // Tells whether a record of this type is waiting to be saved, which lets a test see that a save
  // was requested without one being written.
  bool Queued(game::ESaveDataType type) { return QueuedRecords().count(type) > 0; }
};

// Builds one table row. The index is floor x 100 + slot, so floor 4, slot 2 becomes 402 and rows
// stay distinct with fewer than a hundred slots on a floor.
Row Slot(int32_t floor, int32_t slot, ECurrencyType reward, int32_t amount, int32_t weight, bool target = false,
         int32_t threshold = 0) {
  auto row = std::make_shared<game::BurgerPyramidTableSO>();
  row->index = floor * 100 + slot;
  row->floorType = floor;
  row->slotIndex = slot;
  row->rewardType = reward;
  row->rewardAmount = amount;
  row->weight = weight;
  row->isTarget = target;
  // The spin threshold is kept for target rows only; on other rows it is forced to 0, whatever was
  // passed.
  row->nextFloor = target ? threshold : 0;
  return row;
}

// Four slots a floor: gold and gems drawn, the target row (coins) only by pity at `pity` spins.
std::vector<Row> Field(int32_t pity = 60) {
  std::vector<Row> rows;
  for (int32_t floor = 1; floor <= 4; ++floor) {
    // With weight 0 the target has no share in the draw, so a test decides through `pity` alone
    // when the floor is won.
    rows.push_back(Slot(floor, 0, COIN, 5, 0, true, pity));
    rows.push_back(Slot(floor, 1, ECurrencyType::Gold, 10, 500));
    rows.push_back(Slot(floor, 2, ECurrencyType::Gem, 2, 500));
    rows.push_back(Slot(floor, 3, ECurrencyType::Gold, 1, 500));
  }
  // Floor 5 holds a single row, a target that is drawn by its weight and has no threshold.
  rows.push_back(Slot(5, 0, ECurrencyType::Gem, 500, 1000, true));
  return rows;
}

// Sets up a running season with the event's tab open. Tests drive the tab and its spin field
// directly, and open the popups themselves when they need them.
class BurgerPyramidScreensTest : public test_events::EventsTest {
 protected:
  // The order matters: schedule and tables come first, then the save store, then the manager that
  // reads them, and last the tab, which works on the manager.
  void SetUp() override {
    EventsTest::SetUp();
    const int64_t now = clockSource.now.ToUnixTimeSeconds();
    // The event began five days ago and ends in five, so it is active for the whole test.
    StartSchedule({{1, K(EEventType::BurgerPyramid), SEASON, now - 5 * DAY, now + 5 * DAY}});
    RunFrames(2);
    // Three stops, at 10, 30 and 60 spins, paying 50 gold, 7 gems and 9 gems. The fill and claim
    // tests below count on these numbers.
    tableStore->tables["BurgerPyramidProgressData"] =
        R"({"datas":[{"index":1,"requiredTickets":10,"rewardType":0,"rewardAmount":50,"loop":false},)"
        R"({"index":2,"requiredTickets":30,"rewardType":1,"rewardAmount":7,"loop":false},)"
        R"({"index":3,"requiredTickets":60,"rewardType":1,"rewardAmount":9,"loop":false}]})";
    // Package 1 is free, gives 3 tickets and can be taken once; package 2 is paid for by watching
    // an ad, gives 2 tickets and can be taken three times.
    tableStore->tables["BurgerPyramidPackageData"] =
        R"({"datas":[{"id":1,"purchaseType":1,"rewardAmount":3,"isAd":false,"costType":-1,"costAmount":0,)"
        R"("iapProductId":"","purchaseLimit":1,"shopCycleType":0},)"
        R"({"id":2,"purchaseType":2,"rewardAmount":2,"isAd":true,"costType":-1,"costAmount":0,)"
        R"("iapProductId":"","purchaseLimit":3,"shopCycleType":0}]})";
    // Quests 1 and 2 share a condition with goals of 100 and 300, which makes them two steps of
    // one ladder. Quest 3 stands alone on another condition.
    tableStore->tables["BurgerPyramidQuestData"] =
        R"({"datas":[{"eventquestID":1,"questName":"q1","condition":2001,"requiredValue":100,"rewardAmount":3,"passExp":30},)"
        R"({"eventquestID":2,"questName":"q2","condition":2001,"requiredValue":300,"rewardAmount":8,"passExp":60},)"
        R"({"eventquestID":3,"questName":"q3","condition":4004,"requiredValue":10,"rewardAmount":5,"passExp":0}]})";
    // The levels begin at 0, 100 and 250 XP in total. Their free rewards are 100, 200 and 300
    // gold, and their premium ones 10, 20 and 30 gems.
    tableStore->tables["BurgerPyramidPassData"] =
        R"({"datas":[{"level":1,"firstRewardType":0,"firstRewardValue":100,"secondRewardType":1,"secondRewardValue":10,"battlePassLevelXP":0},)"
        R"({"level":2,"firstRewardType":0,"firstRewardValue":200,"secondRewardType":1,"secondRewardValue":20,"battlePassLevelXP":100},)"
        R"({"level":3,"firstRewardType":0,"firstRewardValue":300,"secondRewardType":1,"secondRewardValue":30,"battlePassLevelXP":250}]})";
    store = &Give<Store, game::SaveDataManager>();
    store->Ready();
    object = engine::GameObject::Create("BurgerPyramidManager");
    manager = object->AddComponent<game::BurgerPyramidManager>();
    // The manager draws from the fixture's generator, so spins come out the same on each run.
    manager->SetRandomForTests(&random);
    Run(manager->InitializeAsync());
    Run(manager->PrepareForSeasonAsync(SEASON));
    manager->SetRouletteRowsForTests(Field());
    // The popups find the manager through the locator, so without this entry the ticket shop would
    // build no slots.
    locator.Put<game::BurgerPyramidManager>(manager);
    // The templates have to be registered before the tab can be instantiated from its path.
    game::BurgerPyramidTemplates::RegisterAll();
    tab = engine::Object::Instantiate(game::EventKindTable::PanelTemplatePath("BurgerPyramidEventPanel"));
    ASSERT_NE(tab, nullptr);
    panel = tab->GetComponent<game::BurgerPyramidEventPanel>();
    // No schedule is passed, so the tab opens without an end time; the countdown test initialises
    // it again with one.
    Run(panel->InitializeAsync(nullptr));
    field = panel->_roulettePanel.Get();
    ASSERT_NE(field, nullptr);
  }
  // The tab goes before the manager it works on. The null checks matter because a failed assertion
  // in SetUp can leave either one unset.
  void TearDown() override {
    if (tab != nullptr) engine::Object::DestroyImmediate(tab);
    if (object != nullptr) engine::Object::DestroyImmediate(object);
    RunFrames(2);
    EventsTest::TearDown();
  }
  // Adds tickets to what the wallet already holds. As in PressAndFinish, a failed ASSERT leaves
  // only this helper, and the calling test carries on.
  void Fund(int32_t tickets) { ASSERT_TRUE(wallet->ModifyCurrency(TICKET, tickets, false, false, "test")); }
  // Presses a button of the field and runs the frames until its sequence has ended.
  void PressAndFinish(bool multi) {
    if (multi) field->OnMultiSpinClicked();
    else field->OnSpinClicked();
    // The wait is bounded, so a sequence that does not end fails the test instead of hanging it. A
    // press that is refused returns at once, since no spin is running.
    ASSERT_TRUE(RunUntil([&] { return !field->IsSpinning(); }, 60 * 60));
  }

  // Plain pointers that stay valid until TearDown. The panel and the field are parts of the tab
  // and go with it, so only the tab and the manager's object are destroyed by hand.
  Store* store = nullptr;
  engine::GameObject* object = nullptr;
  game::BurgerPyramidManager* manager = nullptr;
  engine::GameObject* tab = nullptr;
  game::BurgerPyramidEventPanel* panel = nullptr;
  BurgerPyramidRoulettePanel* field = nullptr;
};

// The panel's title, its spin buttons and its claim-all button read the game's language, the
// multi spin naming the panel's own count.
TEST_F(BurgerPyramidScreensTest, TheTitleSpinAndClaimAllCaptionsComeFromTheTables) {
  using game::LocalizationManager;
  // Reads the caption under a button. A missing button or label yields "<missing>", which fails
  // the comparison with a readable text instead of crashing.
  const auto caption = [](const auto& ref) {
    auto* text = ref ? ref->gameObject()->template GetComponentInChildren<engine::Text>() : nullptr;
    return text != nullptr ? text->text() : std::string("<missing>");
  };
  ASSERT_TRUE(panel->_titleText);
  EXPECT_EQ(panel->_titleText->text(), LocalizationManager::GetLocalizedText("burger_pyramid_title"));
  EXPECT_EQ(caption(panel->_claimAllProgressButton), LocalizationManager::GetLocalizedText("burger_pyramid_claim_all"));
  EXPECT_EQ(caption(field->_spinButton), LocalizationManager::GetLocalizedTextFormat("burger_pyramid_spin_format", 1));
  // The expected text uses the panel's own count, so changing how many spins a multi spin makes
  // needs no change here.
  EXPECT_EQ(caption(field->_multiSpinButton),
            LocalizationManager::GetLocalizedTextFormat("burger_pyramid_spin_format", field->_multiSpinCount));
  // An untranslated key comes back as the key itself, on both sides of the comparisons above, and
  // they would still pass. This makes sure that real texts are behind them.
  for (const char* key : {"burger_pyramid_title", "burger_pyramid_claim_all", "burger_pyramid_spin_format"})
    EXPECT_NE(LocalizationManager::GetLocalizedText(key), key) << key;
}

// Checks the scan and the popup of one spin, then repeats a spin with two generators of the same
// seed to show that the scan follows the manager's source.
TEST_F(BurgerPyramidScreensTest, ASpinScansTheSpunFloorFromTheSeededSourceThenShowsItsReward) {
  Fund(1);
  std::vector<BurgerPyramidSpinResult> completed;
  field->OnSpinCompleted.Add([&completed](const BurgerPyramidSpinResult& r) { completed.push_back(r); });
  PressAndFinish(false);
  ASSERT_EQ(completed.size(), 1u);
  // Ten steps over floor 1's four slots, never the same slot twice in a row.
  const std::vector<int32_t> scan = field->ScannedSlots();
  ASSERT_EQ(scan.size(), 10u);
  for (size_t i = 1; i < scan.size(); ++i) EXPECT_NE(scan[i], scan[i - 1]) << i;
  for (int32_t slot : scan) EXPECT_TRUE(slot >= 0 && slot <= 3) << slot;
  EXPECT_EQ(field->PopupCount(), 1);
  // The popup must hold the reward type of the result that was announced, which ties what is shown
  // to what was drawn.
  EXPECT_EQ(field->LastPopupRewards().count(completed[0].RewardType), 1u);
  EXPECT_EQ(field->_totalSpinCountText->text(), "1");
  // Once the sequence is over, no slot of the floor may keep its scan mark or highlight.
  for (BurgerPyramidSlotItemUI* slot : field->FloorSlots(1)) {
    EXPECT_FALSE(slot->IsScanShown());
    EXPECT_FALSE(slot->IsHighlightShown());
  }
  // The scan draws from the manager's seeded source: the same seed scans the same slots again.
  engine::Random first{99}, second{99};
  manager->SetRandomForTests(&first);
  Fund(1);
  PressAndFinish(false);
  // The list of scanned slots keeps growing from spin to spin. The first spin filled entries 0 to
  // 9, so this one starts at 10 and the next at 20.
  const std::vector<int32_t> once(field->ScannedSlots().begin() + 10, field->ScannedSlots().end());
  // Puts floor 1's spin count back to what it was before the previous spin. Both seeded spins then
  // start from the same pity count, and only the seed is left to decide.
  manager->GetSaveData()->bpFloorSpinCounts[0] = 1;
  manager->SetRandomForTests(&second);
  Fund(1);
  PressAndFinish(false);
  const std::vector<int32_t> twice(field->ScannedSlots().begin() + 20, field->ScannedSlots().end());
  EXPECT_EQ(once, twice);
  // The two generators are local and are gone before TearDown runs, so the manager is given back
  // the fixture's.
  manager->SetRandomForTests(&random);
}

// Three spins draw gold or gems and the fourth wins the floor. The run ends there, although ten
// spins were paid for in advance by the funding.
TEST_F(BurgerPyramidScreensTest, AMultiSpinStopsAtTheTargetAndOnePopupSumsItsSpins) {
  manager->SetRouletteRowsForTests(Field(4));  // the 4th floor-1 spin is forced onto the target
  Fund(10);
  std::vector<BurgerPyramidSpinResult> completed;
  field->OnSpinCompleted.Add([&completed](const BurgerPyramidSpinResult& r) { completed.push_back(r); });
  PressAndFinish(true);
  EXPECT_EQ(wallet->GetCurrency(TICKET), 6) << "four spins, four tickets";
  // The event is raised once for the whole run, with the result of the last spin, and not once for
  // each spin.
  ASSERT_EQ(completed.size(), 1u);
  EXPECT_TRUE(completed[0].IsTarget);
  EXPECT_EQ(field->PopupCount(), 1);
  ASSERT_EQ(field->LastPopupRewards().count(COIN), 1u);
  // Only the target row pays coins, and it came up once, so the sum is that row's 5.
  EXPECT_EQ(field->LastPopupRewards().at(COIN), 5);
  EXPECT_EQ(manager->GetCurrentFloor(), 2);
  // The field follows the floor: floor 2 is current, floor 1 below it is covered.
  EXPECT_TRUE(field->GetFloorRow(2)->_activeIndicator->activeSelf());
  EXPECT_TRUE(field->GetFloorRow(1)->_clearedOverlay->activeSelf());
  // Floors above the current one are not covered; the overlay is for floors already passed.
  EXPECT_FALSE(field->GetFloorRow(3)->_clearedOverlay->activeSelf());
}

// The skip switch has two meanings. During a run it shortens that run only, and outside a run it
// changes the stored setting; the same press is tried in both states.
TEST_F(BurgerPyramidScreensTest, TheSkipSwitchDuringARunSpinsTheRestAtOnceAndStaysOff) {
  panel->SetupSkipToggle();
  // With the threshold at its usual 60, ten spins cannot reach the target, so nothing but the
  // switch can alter the course of the run.
  Fund(10);
  field->OnMultiSpinClicked();
  // Into the third spin's scan: two spins of about 1.25 + 0.3 + 0.2 s each.
  RunFor(3.9f);
  ASSERT_TRUE(field->IsSpinning());
  panel->_skipAnimationToggle->SetIsOn(true);
  EXPECT_FALSE(panel->_skipAnimationToggle->isOn()) << "the switch turns back off";
  EXPECT_FALSE(manager->GetSaveData()->bpSkipAnimationEnabled) << "nothing is stored";
  ASSERT_TRUE(RunUntil([&] { return !field->IsSpinning(); }, 60));
  // The spins that were cut short are still paid for and counted; skipping leaves out their
  // animation, not the spins.
  EXPECT_EQ(wallet->GetCurrency(TICKET), 0);
  EXPECT_EQ(manager->GetSeasonTotalSpins(), 10);
  EXPECT_EQ(field->PopupCount(), 1) << "one popup for all ten spins";
  // Two whole scans, the third cut short, none after it.
  EXPECT_GT(field->ScannedSlots().size(), 20u);
  EXPECT_LT(field->ScannedSlots().size(), 30u);
  // Outside a run the switch is the stored setting.
  panel->_skipAnimationToggle->SetIsOn(true);
  EXPECT_TRUE(manager->GetSaveData()->bpSkipAnimationEnabled);
  EXPECT_TRUE(field->SkipAnimation());
}

// One ticket short of a full multi spin: the run is refused as a whole, and the nine tickets are
// not spent on nine spins.
TEST_F(BurgerPyramidScreensTest, TooFewTicketsSpinNothingAndRefusalsTurnIntoTheirTexts) {
  Fund(9);
  PressAndFinish(true);
  EXPECT_EQ(wallet->GetCurrency(TICKET), 9);
  EXPECT_EQ(manager->GetSeasonTotalSpins(), 0);
  EXPECT_EQ(field->PopupCount(), 0);
  // Only two reasons have a text of their own; the other refusals share the general one.
  const struct {
    const char* reason;
    const char* key;
  } cases[] = {{"insufficient_tickets", "burger_pyramid_error_insufficient_tickets"},
               {"season_cleared", "burger_pyramid_error_season_cleared"},
               {"awaiting_claim", "purchase_failed"},
               {"event_inactive", "purchase_failed"},
               {"floor5_no_item", "purchase_failed"}};
  for (const auto& c : cases) EXPECT_STREQ(BurgerPyramidRoulettePanel::SpinErrorKey(c.reason), c.key) << c.reason;
  // A skin-box target shows nothing until its claim; a guarantee shows what it granted.
  BurgerPyramidSpinResult box;
  // The result is put together by hand, since the test field has no skin box to win.
  box.Success = box.IsSkinBox = box.IsTargetItem = true;
  EXPECT_TRUE(BurgerPyramidRoulettePanel::RewardsOf(box).empty());
  box.TargetItemObtained = BurgerPyramidSpinResult::RewardMap{{COIN, 5}};
  EXPECT_EQ(BurgerPyramidRoulettePanel::RewardsOf(box).at(COIN), 5);
}

// A floor row reuses its slot objects. Setting it up with fewer rows hides the spare slots, and
// the pool keeps its size for the next, longer floor.
TEST_F(BurgerPyramidScreensTest, SlotsShowTheirAmountFromTwoAndTheRowKeepsItsPool) {
  game::BurgerPyramidFloorRowUI* row = field->GetFloorRow(1);
  ASSERT_NE(row, nullptr);
  field->RefreshSlotItems();
  EXPECT_EQ(row->PoolSize(), 4u);
  // This is the field's own list, taken by reference. Setting up the row directly leaves it at
  // four entries, which is why the hidden slot 2 can still be read at the end.
  const std::vector<BurgerPyramidSlotItemUI*>& slots = field->FloorSlots(1);
  ASSERT_EQ(slots.size(), 4u);
  EXPECT_TRUE(slots[0]->_promotionBadge->activeSelf()) << "the floor's first slot";
  EXPECT_FALSE(slots[1]->_promotionBadge->activeSelf());
  EXPECT_EQ(slots[1]->_amountText->text(), "x10");
  EXPECT_EQ(slots[3]->_amountText->text(), "") << "an amount of 1 shows no text";
  // Fewer rows hide the rest of the pool; nothing is destroyed.
  std::vector<Row> two = {Slot(1, 0, ECurrencyType::Gold, 2, 1), Slot(1, 1, ECurrencyType::Gold, 3, 1)};
  EXPECT_EQ(row->SetupSlots(two, false).size(), 2u);
  EXPECT_EQ(row->PoolSize(), 4u);
  // The reused slot shows the new row's amount, and 2 is the smallest amount that gets a text.
  EXPECT_EQ(slots[0]->_amountText->text(), "x2");
  EXPECT_FALSE(slots[2]->gameObject()->activeSelf());
}

// The top floor's layer is the narrowest: six slots on it widen the layer to hold them, each slot
// inside the layer and the panel, and a floor of two keeps its width.
TEST_F(BurgerPyramidScreensTest, AFloorWithMoreSlotsThanItsLayerHoldsWidensTheLayerToHoldThem) {
  game::BurgerPyramidFloorRowUI* row = field->GetFloorRow(4);
  ASSERT_NE(row, nullptr);
  const auto rectOf = [](const engine::GameObject* go) { return go->GetComponent<engine::RectTransform>()->WorldRect(); };
  // The width is taken before any slots are set up by this test, as the mark the two-slot floor is
  // measured against.
  const float built = rectOf(row->gameObject()).width;
  // This is the box of the spin field, and it hides the fixture's member of the same name within
  // this test.
  const engine::Rect panel = rectOf(field->gameObject());
  // Six slots come first and two after, so the second pass also shows that a widened layer returns
  // to its built width.
  for (size_t count : {6u, 2u}) {
    SCOPED_TRACE(count);
    std::vector<Row> rows;
    for (size_t i = 0; i < count; ++i) rows.push_back(Slot(4, static_cast<int32_t>(i), ECurrencyType::Gold, 10, 1));
    const std::vector<BurgerPyramidSlotItemUI*> shown = row->SetupSlots(rows, false);
    ASSERT_EQ(shown.size(), count);
    // The layout is rebuilt at once, so the boxes read below already reflect the new slots without
    // running a frame.
    engine::LayoutRebuilder::ForceRebuildLayoutImmediate(row->_slotContainer->GetComponent<engine::RectTransform>());
    const engine::Rect layer = rectOf(row->gameObject());
    if (count == 2) {
      EXPECT_FLOAT_EQ(layer.width, built);
    }
    for (BurgerPyramidSlotItemUI* slot : shown) {
      EXPECT_TRUE(support::Encloses(layer, rectOf(slot->gameObject())));
      EXPECT_TRUE(support::Encloses(panel, rectOf(slot->gameObject())));
    }
  }
}

// A floor tile's amount, however long, stays on its tile, and the floor's promotion arrow on the
// first tile keeps clear of it.
TEST_F(BurgerPyramidScreensTest, ALongAmountStaysOnItsTileClearOfThePromotionArrow) {
  game::BurgerPyramidFloorRowUI* row = field->GetFloorRow(1);
  ASSERT_NE(row, nullptr);
  std::vector<Row> rows = {Slot(1, 0, ECurrencyType::Gold, 3000, 1), Slot(1, 1, ECurrencyType::Gold, 20, 1)};
  ASSERT_EQ(row->SetupSlots(rows, true).size(), 2u);
  // One frame lets the new texts and sizes reach the layout before any box is measured.
  RunFrames(1);
  BurgerPyramidSlotItemUI* first = field->FloorSlots(1)[0];
  // The arrow has to be showing, or the overlap check below would prove nothing.
  ASSERT_TRUE(first->_promotionBadge->activeSelf());
  EXPECT_EQ(first->_amountText->text(), "x3000");
  const auto rectOf = [](engine::GameObject* go) { return go->GetComponent<engine::RectTransform>()->WorldRect(); };
  const engine::Rect tile = rectOf(first->gameObject());
  const engine::Rect amount = rectOf(first->_amountText->gameObject());
  EXPECT_GT(amount.x, tile.x);
  EXPECT_LT(amount.x + amount.width, tile.x + tile.width);
  const engine::Rect arrow = rectOf(first->_promotionBadge.Get());
  // Two boxes overlap when, on both axes, each one begins before the other ends. Edges that merely
  // touch do not count.
  const bool overlap = arrow.x < amount.x + amount.width && amount.x < arrow.x + arrow.width &&
                       arrow.y < amount.y + amount.height && amount.y < arrow.y + arrow.height;
  EXPECT_FALSE(overlap) << "the arrow covers the amount's last figure";
}

// A stop of the spin track, as shipped, shows the tickets it needs over its frame, clear of it, and
// its icon over its amount inside the frame; the track stands between the doors and the prize.
TEST_F(BurgerPyramidScreensTest, ATrackStopShowsItsTicketsOverItsFrameBetweenTheDoorsAndThePrize) {
  // The world boxes have y growing upwards: y is the lower edge and yMax() the upper one, so
  // "over" means that one box's y reaches the other's yMax().
  const auto rectOf = [](const engine::Component& c) { return c.GetComponent<engine::RectTransform>()->WorldRect(); };
  game::BurgerPyramidProgressRewardItemUI* stop = panel->_lastProgressRewardItem.Get();
  ASSERT_NE(stop, nullptr);
  const engine::Rect frame = rectOf(*stop->_rarityBackground);
  const engine::Rect tickets = rectOf(*stop->_requiredTicketsText);
  const engine::Rect icon = rectOf(*stop->_rewardIcon);
  const engine::Rect amount = rectOf(*stop->_rewardAmountText);
  // Here and below, 0.01 allows for rounding in the layout, so edges that meet exactly still pass.
  EXPECT_GE(tickets.y, frame.yMax() - 0.01f) << "the tickets needed over the frame, not on it";
  EXPECT_GE(icon.y, amount.yMax() - 0.01f) << "the icon over the amount";
  for (const engine::Rect& part : {icon, amount}) {
    EXPECT_GE(part.y, frame.y - 0.01f);
    EXPECT_LE(part.yMax(), frame.yMax() + 0.01f);
  }
  const engine::Rect track = rectOf(*panel->_progressScrollRect);
  // The stop is checked from both ends, since one taller than the track would be cut off at the
  // top or the bottom.
  EXPECT_GE(track.y, rectOf(*stop).y - 0.01f) << "the stops fit the track's height";
  EXPECT_LE(rectOf(*stop).yMax(), track.yMax() + 0.01f);
  EXPECT_LE(track.yMax(), rectOf(*panel->_questButton).y + 0.01f) << "the track under the doors";
  EXPECT_GE(rectOf(*panel->_progressSlider).y, rectOf(*panel->_guaranteedTargetDisplay).yMax() - 0.01f)
      << "the track's line over the guaranteed prize";
}

// Each target prize's tile, as shipped, stands inside its target box, never spilling past its frame.
TEST_F(BurgerPyramidScreensTest, EachTargetPrizesTileStandsInsideItsBox) {
  const auto rectOf = [](const engine::Component& c) { return c.GetComponent<engine::RectTransform>()->WorldRect(); };
  // The same component is used twice, in the spin field and on the tab, at sizes of their own, so
  // both places are checked. The object's name in the message tells which one failed.
  for (game::BurgerPyramidTargetDisplayComponent* display : {field->_targetDisplay.Get(), panel->_guaranteedTargetDisplay.Get()}) {
    ASSERT_NE(display, nullptr);
    ASSERT_NE(display->_itemDisplay.Get(), nullptr);
    const engine::Rect box = rectOf(*display);
    const engine::Rect tile = rectOf(*display->_itemDisplay);
    EXPECT_GE(tile.x, box.x - 0.01f) << display->gameObject()->name();
    EXPECT_LE(tile.xMax(), box.xMax() + 0.01f) << display->gameObject()->name();
    EXPECT_GE(tile.y, box.y - 0.01f) << display->gameObject()->name();
    EXPECT_LE(tile.yMax(), box.yMax() + 0.01f) << display->gameObject()->name();
  }
}

// Needs no fixture: the fill is worked out from the spin total and the list of stops alone.
TEST(BurgerPyramidProgressFill, TheBarFillsBetweenStopsAndTowardsTheLargestIntPastTheLast) {
  const std::vector<int32_t> stops = {10, 30, 60};
  // Worked out in double, because a float cannot hold the largest int exactly.
  const double beyond = 2147483647.0 - 60.0;
  const struct {
    int32_t total;
    float fill;
  } cases[] = {{0, 0.0f},
               {5, 0.5f},
               {40, 1.0f / 3.0f},
               {59, 29.0f / 30.0f},
               {60, 0.0f},
               {500, static_cast<float>(440.0 / beyond)}};
  for (const auto& c : cases)
    EXPECT_NEAR(game::BurgerPyramidEventPanel::ProgressFill(c.total, stops), c.fill, 1e-5f) << c.total;
  // Two stops on the same count leave the gap before them as it is: 5 of 10 is still half.
  EXPECT_FLOAT_EQ(game::BurgerPyramidEventPanel::ProgressFill(5, {10, 10}), 0.5f);
}

// One item is set up again for each case, so a case must not depend on what the one before it left
// behind.
TEST_F(BurgerPyramidScreensTest, AStopsBarFillsTowardsTheNextAndTheLastTowardsTheLargestInt) {
  engine::GameObject* go = engine::Object::Instantiate(*engine::Templates::Find(game::BurgerPyramidTemplates::PROGRESS_ITEM_PATH));
  auto* stop = go->GetComponent<game::BurgerPyramidProgressRewardItemUI>();
  using State = game::BurgerPyramidProgressRewardItemUI::RewardState;
  const struct {
    int32_t index, required, spins;
    float bar;
    State state;
  } cases[] = {
      {2, 30, 45, 0.5f, State::Available},   // 30 → 60: half way
      {2, 30, 20, 0.0f, State::Unavailable},
      {2, 30, 70, 1.0f, State::Available},
      {3, 60, 59, 0.0f, State::Unavailable},  // the last stop, not reached
      {3, 60, 61, 0.0f, State::Available},    // the last stop, passed: measured towards the largest int
  };
  for (const auto& c : cases) {
    // The spin total is written straight into the save record, and Setup reads it from there
    // through the manager.
    manager->GetSaveData()->bpSeasonTotalSpins = c.spins;
    stop->Setup(manager, c.index, c.required, ECurrencyType::Gem, 7, false);
    EXPECT_NEAR(stop->_progressSlider->value(), c.bar, 1e-5f) << c.index << "/" << c.spins;
    EXPECT_EQ(stop->CurrentState(), c.state) << c.index << "/" << c.spins;
  }
  // A claimed stop only ever shows its details.
  manager->GetSaveData()->bpClaimedProgressRewards.push_back(3);
  stop->UpdateRewardState();
  EXPECT_EQ(stop->CurrentState(), State::Claimed);
  int32_t raised = 0;
  stop->OnRewardClicked.Add([&raised](game::BurgerPyramidProgressRewardItemUI*) { ++raised; });
  // Pressing a claimed stop must not raise the reward event, or a listener could try to claim it a
  // second time.
  stop->OnTouchButtonClicked();
  EXPECT_EQ(raised, 0);
  // The item was created outside the tab, so TearDown would not remove it.
  engine::Object::DestroyImmediate(go);
}

// The same panel is opened twice, first with the server's clock and then without it, and the label
// tells whether the countdown has written anything.
TEST_F(BurgerPyramidScreensTest, TheCountdownEndsWithoutTheServersClockAndLeavesItsText) {
  auto schedule = std::make_shared<game::EventScheduleSO>();
  schedule->eventType = EEventType::BurgerPyramid;
  schedule->seasonNumber = SEASON;
  schedule->endTimestamp = clockSource.now.ToUnixTimeSeconds() + 2 * DAY;
  ASSERT_TRUE(panel->_remainingTimeText);
  const struct {
    const char* name;
    bool serverClock;
  } cases[] = {{"with the server's clock", true}, {"without it", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    clockSource.hasServerClock = c.serverClock;
    // The label is emptied first. Otherwise the text of the first round would still stand there in
    // the second and look like a running countdown.
    panel->_remainingTimeText->SetText("");
    Run(panel->InitializeAsync(schedule));
    Run(panel->ShowAsync());
    RunFor(1.5f);
    EXPECT_EQ(panel->_remainingTimeText->text().empty(), !c.serverClock);
    panel->Hide();
  }
  // Puts the fixture's clock back, so that the teardown does not run without the server's time.
  clockSource.hasServerClock = true;
}

TEST_F(BurgerPyramidScreensTest, ClaimAllGrantsEveryReachedStopUnderItsOwnNameAndSavesTheWalletAfterwards) {
  // 40 spins are past the first two stops but short of the third at 60, so its 9 gems must not
  // show up in the wallet.
  manager->GetSaveData()->bpSeasonTotalSpins = 40;  // the stops at 10 (50 gold) and 30 (7 gems)
  wallet->MarkServerDataApplied();  // the wallet may be saved
  // The buffer is shared by the whole process and may still hold changes from an earlier test.
  game::CurrencyChangeRingBuffer::Reset();
  // Nothing may be queued beforehand, or the last check could not tell that the claim caused the
  // save.
  ASSERT_FALSE(store->Queued(game::ESaveDataType::Currency));
  panel->OnClaimAllButtonClicked();
  RunFrames(3);
  EXPECT_EQ(wallet->GetCurrency(ECurrencyType::Gold), 50);
  EXPECT_EQ(wallet->GetCurrency(ECurrencyType::Gem), 7);
  EXPECT_TRUE(manager->IsProgressRewardClaimed(1) && manager->IsProgressRewardClaimed(2));
  const std::string changes = game::CurrencyChangeRingBuffer::ToText();
  // The bars around the name make sure that a whole field matches and not a part of a longer
  // reason. The name used for a single claim must be absent, since each change is to be logged
  // under the claim-all name.
  EXPECT_NE(changes.find("|ClaimAllProgress|"), std::string::npos) << changes;
  EXPECT_EQ(changes.find("ClaimProgressReward"), std::string::npos) << changes;
  EXPECT_TRUE(store->Queued(game::ESaveDataType::Currency)) << "the wallet is saved once the walk is done";
}

TEST_F(BurgerPyramidScreensTest, AWinnersPassThatShowsNothingWaitsOneHold) {
  // A record whose currency name is not known cannot be shown. As the only entry, it makes a pass
  // that displays nothing.
  const game::EventRecordListItem unknown = test_events::WinnerRecordOf("x", "NotACurrency", 1);
  game::WinnersTicker ticker{game::WinnersTicker::Settings{}};
  ticker.Start(panel->_rewardNoticeText1, panel->_rewardNoticeText2, {unknown});
  // The first pass runs as soon as the ticker starts. The second comes between 7 and 8 seconds
  // later, so a list with nothing to show still waits and does not spin through passes.
  EXPECT_EQ(ticker.Passes(), 1);
  RunFor(7.0f);
  EXPECT_EQ(ticker.Passes(), 1) << "no second pass within the hold";
  RunFor(1.0f);
  EXPECT_EQ(ticker.Passes(), 2);
  // The ticker writes to the panel's labels, so it is stopped while they still exist.
  ticker.Stop();
}

// Checks the layout of the slots first, then takes the free package through its real button and
// tries it a second time.
TEST_F(BurgerPyramidScreensTest, TheTicketShopNamesItsSlotsAndItsFreePackageIsTakenOnce) {
  engine::GameObject* go = engine::Object::Instantiate(game::UITemplates::ScreenPath<game::BurgerPyramidPackagePopup>());
  ASSERT_NE(go, nullptr);
  auto* popup = go->GetComponent<game::BurgerPyramidPackagePopup>();
  popup->BuildSlots();
  ASSERT_FALSE(popup->_slotInstances.empty());
  // Each package shows what it gives: a tile of the event's tickets with the package's amount, at
  // the slot's left end clear of its name and limit.
  for (const auto& slot : popup->_slotInstances) {
    SCOPED_TRACE(slot->gameObject()->name());
    ASSERT_TRUE(slot->_rewardDisplay);
    EXPECT_EQ(slot->_rewardDisplay->GetCurrencyType(), TICKET);
    EXPECT_EQ(slot->_rewardDisplay->GetAmount(), slot->PackageData()->rewardAmount);
    const engine::Rect tile = support::BoxOf(*slot->gameObject(), "RewardDisplay");
    EXPECT_TRUE(support::Encloses(support::BoxOf(*slot->gameObject()), tile));
    // RightOf takes the left box first: the title stands to the right of the tile.
    EXPECT_TRUE(support::RightOf(tile, support::BoxOf(*slot->gameObject(), "TitleText")));
    EXPECT_TRUE(support::RightOf(tile, support::BoxOf(*slot->gameObject(), "LimitText")));
  }
  game::LuckyPackageSlot* first = popup->_slotInstances.front().Get();
  // The object's name ends in the package's id, which is how a slot can be told apart in the tree.
  EXPECT_EQ(first->gameObject()->name(), "BurgerPyramidPackageSlot_1");
  engine::Transform* button = first->transform()->Find("FreeButton");
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->parent(), first->transform()) << "the buttons are the slot's direct children";
  // The press goes through the button's own event, so the wiring between button and purchase is
  // covered as well.
  button->GetComponent<engine::Button>()->onClick.Invoke();
  EXPECT_EQ(wallet->GetCurrency(TICKET), 3);
  EXPECT_TRUE(first->IsSoldOut());
  // The package has a limit of one, so the second press is refused and the wallet stays at 3.
  button->GetComponent<engine::Button>()->onClick.Invoke();
  EXPECT_EQ(wallet->GetCurrency(TICKET), 3);
  engine::Object::DestroyImmediate(go);
}

TEST_F(BurgerPyramidScreensTest, TheStoreBecomingReadyRedrawsOnlyTheTicketShopsLimitLines) {
  engine::GameObject* go = engine::Object::Instantiate(game::UITemplates::ScreenPath<game::BurgerPyramidPackagePopup>());
  ASSERT_NE(go, nullptr);
  auto* popup = go->GetComponent<game::BurgerPyramidPackagePopup>();
  // Opening the popup builds the slots itself, so there is no call to BuildSlots. Opening also
  // makes it listen for the store's message, which the rest of the test relies on.
  static_cast<game::UIBase*>(popup)->Opened({});
  ASSERT_FALSE(popup->_slotInstances.empty());
  game::LuckyPackageSlot* first = popup->_slotInstances.front().Get();
  ASSERT_TRUE(first->_limitText && first->_freeButtonText);
  const std::string limit = first->_limitText->text();
  // Both labels are overwritten with marks of the test's own. Whichever changes back has been
  // drawn again, and whichever keeps its mark has not.
  first->_limitText->SetText("-");
  first->_freeButtonText->SetText("drawn before");
  // The result is read straight after publishing, without running a frame, so the popup has to
  // react within the call.
  broker.PublishSafe(game::IAPInitializedMessage::Instance());
  EXPECT_EQ(first->_limitText->text(), limit) << "the limit line is drawn again";
  EXPECT_EQ(first->_freeButtonText->text(), "drawn before") << "the button keeps its label until the row is drawn again";
  // Updating the sold-out state draws the row again, and the button's label with it.
  first->SetSoldOut(false, 1);
  EXPECT_NE(first->_freeButtonText->text(), "drawn before");
  engine::Object::DestroyImmediate(go);
}

// The ad is started on one slot, the slots are rebuilt while it plays, and the answer arrives
// afterwards. The purchase must still count, but the new slot must not be touched by it.
TEST_F(BurgerPyramidScreensTest, AnAdsAnswerWorksOnTheRowItBeganOnAndLeavesRebuiltRowsAlone) {
  test_events::HeldAds ads;
  pellum::MainInstaller::Bind<game::IRewardedAdManager>(&ads);
  engine::GameObject* go = engine::Object::Instantiate(game::UITemplates::ScreenPath<game::BurgerPyramidPackagePopup>());
  ASSERT_NE(go, nullptr);
  auto* popup = go->GetComponent<game::BurgerPyramidPackagePopup>();
  popup->BuildSlots();
  // Package 2 is the one offered for an ad.
  game::LuckyPackageSlot* began = popup->FindSlot(2);
  ASSERT_TRUE(began != nullptr && began->_adButton && began->_limitText);
  began->_adButton->onClick.Invoke();
  ASSERT_TRUE(ads.complete);
  EXPECT_TRUE(began->IsProcessing());
  // The rows are built again while the ad plays; the new row is drawn from the service as it is.
  popup->BuildSlots();
  RunFrames(1);
  // The slot is looked up again after the rebuild, and the old pointer is not used from here on.
  game::LuckyPackageSlot* rebuilt = popup->FindSlot(2);
  ASSERT_NE(rebuilt, nullptr);
  const std::string before = rebuilt->_limitText->text();
  // The new slot is marked as busy. An answer that reached it by mistake would clear the mark, and
  // the check below would see it.
  rebuilt->SetProcessing(true);
  ads.complete();
  RunFrames(2);
  // One of the three allowed purchases has been used.
  EXPECT_EQ(manager->ShopService()->GetRemainingPurchaseCount(2), 2) << "the package is granted";
  EXPECT_TRUE(rebuilt->IsProcessing()) << "the answer was for the row the ad began on";
  EXPECT_EQ(rebuilt->_limitText->text(), before);
  // The installer is global and `ads` is local, so the binding has to go before the test ends, or
  // it would point at an object that no longer exists.
  pellum::MainInstaller::Clean<game::IRewardedAdManager>();
  engine::Object::DestroyImmediate(go);
}

// With its title key untranslated, the ticket shop's title is the key as it comes and each slot
// reads "Ticket Package" and its digit.
TEST_F(BurgerPyramidScreensTest, AnUntranslatedTicketShopTitleStaysTheKeyAndItsSlotsReadTicketPackage) {
  // A service on a directory that should hold no texts, so keys have nothing to be translated to.
  engine::LocalizationService untranslated{std::filesystem::temp_directory_path() / "vordan-no-localization"};
  game::LocalizationManager::UseService(&untranslated);
  engine::GameObject* go = engine::Object::Instantiate(game::UITemplates::ScreenPath<game::BurgerPyramidPackagePopup>());
  ASSERT_NE(go, nullptr);
  auto* popup = go->GetComponent<game::BurgerPyramidPackagePopup>();
  ASSERT_TRUE(popup->_titleText);
  static_cast<game::UIBase*>(popup)->Opened({});
  EXPECT_EQ(popup->_titleText->text(), "burger_pyramid_package_name");
  ASSERT_FALSE(popup->_slotInstances.empty());
  // The slots have a readable text to fall back on, unlike the title, and the digit tells them
  // apart.
  EXPECT_EQ(popup->_slotInstances.front()->_titleText->text(), "Ticket Package 1");
  engine::Object::DestroyImmediate(go);
  // The service is local, so the manager has to let go of it before it is destroyed. The popup
  // that reads its texts is removed first.
  game::LocalizationManager::UseService(nullptr);
}

// Follows one ladder over a claim. Only its lowest open step is listed, and claiming that step
// brings up the next one with the progress already made.
TEST_F(BurgerPyramidScreensTest, TheQuestPopupListsEachLaddersLowestOpenStepClaimableFirst) {
  engine::GameObject* go = engine::Object::Instantiate(game::UITemplates::ScreenPath<game::BurgerPyramidQuestPopup>());
  ASSERT_NE(go, nullptr);
  auto* popup = go->GetComponent<game::BurgerPyramidQuestPopup>();
  game::BurgerPyramidQuestService* quests = manager->QuestService();
  ASSERT_NE(quests, nullptr);
  // 120 kills count for both steps of the ladder: the first goal of 100 is reached and the second
  // of 300 is not, but only the first is listed as long as it is unclaimed.
  quests->IncrementQuestProgressCapped(game::EDailyQuestCondition::KillEnemies, 120);
  // Reduces the list to an id and a progress text for each row. It reads the popup's items when it
  // is called, so the same helper works again after a rebuild.
  const auto rows = [popup] {
    std::vector<std::string> shown;
    for (const auto& item : popup->_items) shown.push_back(std::to_string(item->QuestId()) + " " + item->_progressText->text());
    return shown;
  };
  popup->BuildList();
  EXPECT_EQ(rows(), (std::vector<std::string>{"1 120/100", "3 0/10"}))
      << "the gacha quest is not reached; a count past its goal reads past it";
  ASSERT_TRUE(popup->_items.front()->IsClaimable());
  const int32_t tickets = wallet->GetCurrency(TICKET);
  popup->_items.front()->OnClickClaim();
  EXPECT_EQ(wallet->GetCurrency(TICKET) - tickets, 3);
  // The list is built again by hand, and step 2 takes the place of the claimed step 1.
  popup->BuildList();
  EXPECT_EQ(rows(), (std::vector<std::string>{"2 120/300", "3 0/10"})) << "the next step of the ladder on the same count";
  EXPECT_FALSE(popup->_items.front()->IsClaimable());
  engine::Object::DestroyImmediate(go);
}

// The shipped quest row keeps a quest's name and progress left of its two rewards and the button
// right of them, all inside the row: a long name never runs over a reward.
TEST_F(BurgerPyramidScreensTest, AQuestRowKeepsItsNameClearOfItsRewards) {
  engine::GameObject* row = engine::Object::Instantiate(game::BurgerPyramidTemplates::QUEST_ROW_PATH);
  ASSERT_NE(row, nullptr);
  const engine::Rect whole = support::BoxOf(*row);
  const engine::Rect reward = support::BoxOf(*row, "RewardItemDisplay");
  const engine::Rect xp = support::BoxOf(*row, "RewardXPDisplay");
  for (const char* name : {"TitleText", "ProgressText", "RewardItemDisplay", "RewardXPDisplay", "ClaimButton"})
    EXPECT_TRUE(support::Encloses(whole, support::BoxOf(*row, name))) << name;
  EXPECT_TRUE(support::RightOf(support::BoxOf(*row, "TitleText"), reward));
  EXPECT_TRUE(support::RightOf(support::BoxOf(*row, "ProgressText"), reward));
  // Together these checks fix the order from left to right: texts, item reward, experience,
  // button.
  EXPECT_TRUE(support::RightOf(reward, xp));
  EXPECT_TRUE(support::RightOf(xp, support::BoxOf(*row, "ClaimButton")));
  engine::Object::DestroyImmediate(row);
}

// A quest name of two lines stays in its own box above the progress, and each reward tile of the
// row names what it pays (the event's tickets, the pass experience) inside its frame.
TEST_F(BurgerPyramidScreensTest, AQuestRowsLongNameStaysAboveItsProgressAndItsRewardsAreNamed) {
  // The locale is fixed because the number of lines depends on the font and texts in use. It lasts
  // as long as this object does.
  support::ScopedLocale english("en");
  engine::GameObject* row = engine::Object::Instantiate(game::BurgerPyramidTemplates::QUEST_ROW_PATH);
  ASSERT_NE(row, nullptr);
  auto* item = row->GetComponent<game::BurgerPyramidQuestItemUI>();
  item->_titleText->SetText("Draw the epic gacha 10 times and more");
  // The name must really take two lines, or the checks after it would say nothing about long
  // names.
  EXPECT_EQ(item->_titleText->Layout().lineCount, 2);
  EXPECT_TRUE(item->_titleText->Layout().FitsIn(item->_titleText->rectTransform()->rect()));
  EXPECT_GE(support::BoxOf(*row, "TitleText").yMin(), support::BoxOf(*row, "ProgressText").yMax())
      << "the name's second line never reaches the progress";
  // Each tile set up with its currency's row, named by the shipped texts' keys.
  const auto rowOf = [](ECurrencyType type) {
    auto data = std::make_shared<game::CurrencyDataSO>();
    data->currencyType = type;
    data->currencyName = "currency_name_" + engine::EnumToString(type);
    data->iconScale = 1.0f;
    return std::shared_ptr<const game::CurrencyDataSO>(std::move(data));
  };
  item->_rewardItemDisplay->SetupItem(TICKET, 3, rowOf(TICKET));
  item->_rewardXPDisplay->SetupItem(ECurrencyType::LuckyRollXP, 30, rowOf(ECurrencyType::LuckyRollXP));
  for (game::ItemDisplayComponent* tile : {item->_rewardItemDisplay.Get(), item->_rewardXPDisplay.Get()}) {
    EXPECT_TRUE(tile->IsNameShown()) << tile->gameObject()->name();
    EXPECT_TRUE(support::Encloses(support::BoxOf(*tile->gameObject()), support::BoxOf(*tile->_itemNameText->gameObject())));
  }
  engine::Object::DestroyImmediate(row);
}

// The quest list starts clear under the header's title and close button and ends inside the
// panel, a full list of seven rows standing whole in it.
TEST_F(BurgerPyramidScreensTest, TheQuestListStandsUnderItsHeaderInsideThePanel) {
  engine::GameObject* go = engine::Object::Instantiate(game::UITemplates::ScreenPath<game::BurgerPyramidQuestPopup>());
  ASSERT_NE(go, nullptr);
  const engine::Rect body = support::BoxOf(*go, "Body");
  const engine::Rect list = support::BoxOf(*go, "Body/QuestList");
  EXPECT_TRUE(support::Encloses(body, list));
  for (const char* header : {"Body/CloseButton", "Body/TitleText"})
    EXPECT_GE(support::BoxOf(*go, header).yMin() - list.yMax(), 10.0f) << header;
  // Seven rows with six gaps of 10 between them is the height at which no row is cut off.
  EXPECT_GE(list.height, 7.0f * game::WidgetTemplates::QUEST_REWARD_ROW_HEIGHT + 6.0f * 10.0f);
  engine::Object::DestroyImmediate(go);
}

// Shows the pass header part way between two levels, then claims everything without owning the
// premium track.
TEST_F(BurgerPyramidScreensTest, ThePassPopupShowsTheXpBetweenLevelsAndClaimsEverythingReached) {
  engine::GameObject* go = engine::Object::Instantiate(game::UITemplates::ScreenPath<game::BurgerPyramidPassPopup>());
  ASSERT_NE(go, nullptr);
  auto* popup = go->GetComponent<game::BurgerPyramidPassPopup>();
  // 175 lies between the 100 of level 2 and the 250 of level 3. The text counts from zero,
  // 175/250, while the bar covers only the current stretch: 75 of 150 is a half.
  manager->PassService()->AddXP(175, false);
  popup->BuildList();
  popup->RefreshAll();
  ASSERT_EQ(popup->_items.size(), 3u);
  EXPECT_EQ(popup->_currentLevelText->text(), "2");
  EXPECT_EQ(popup->_progressText->text(), "175/250");
  EXPECT_FLOAT_EQ(popup->_progressSlider->value(), 0.5f);
  EXPECT_TRUE(popup->_premiumUnlockButton->interactable()) << "the premium track is for sale";
  // Hides the fixture's save store of the same name. The manager may be missing or not ready, and
  // only then is the loading text expected; a ready store would show something else here.
  game::IAPManager* store = game::FindManagerQuietly<game::IAPManager>();
  if (store == nullptr || !store->IsInitialized()) {
    EXPECT_EQ(popup->_premiumUnlockButtonText->text(), game::LocalizationManager::GetLocalizedText("loading"))
        << "a store that is not ready reads as still loading, not as unavailable";
  }
  // The premium button says what it sells: its price or state reads after the premium caption,
  // both inside the button.
  const engine::Text* caption = game::UITemplates::CaptionOf(popup->_premiumUnlockButtonText.Get());
  ASSERT_NE(caption, nullptr);
  EXPECT_EQ(caption->text(), game::LocalizationManager::GetLocalizedText("premium_pass"));
  const engine::Rect button = popup->_premiumUnlockButton->GetComponent<engine::RectTransform>()->WorldRect();
  // The cast gives both entries of the list one type, which the loop needs.
  for (const engine::Text* label : {caption, static_cast<const engine::Text*>(popup->_premiumUnlockButtonText.Get())}) {
    EXPECT_TRUE(label->gameObject()->activeInHierarchy());
    EXPECT_TRUE(support::Encloses(button, label->rectTransform()->WorldRect()));
  }
  const int32_t gold = wallet->GetCurrency(ECurrencyType::Gold);
  popup->OnClickClaimAll();
  // Levels 1 and 2 pay 100 + 200 gold; level 3 is not reached and its 300 stay out.
  EXPECT_EQ(wallet->GetCurrency(ECurrencyType::Gold) - gold, 300) << "the free rewards of levels 1 and 2";
  bool free = false, premium = false;
  manager->PassService()->TryGetClaimState(2, free, premium);
  EXPECT_TRUE(free);
  // Claiming everything leaves the premium side of a reached level unclaimed as long as the
  // premium track has not been bought.
  EXPECT_FALSE(premium);
  engine::Object::DestroyImmediate(go);
}

// A pass table that did not load leaves no levels: the header still reads the XP earned against
// the next threshold (0), and the bar stands full.
TEST_F(BurgerPyramidScreensTest, APassWithoutLevelsReadsItsXpAgainstAZeroThreshold) {
  engine::GameObject* go = engine::Object::Instantiate(game::UITemplates::ScreenPath<game::BurgerPyramidPassPopup>());
  ASSERT_NE(go, nullptr);
  auto* popup = go->GetComponent<game::BurgerPyramidPassPopup>();
  // The rows are removed after the manager was prepared, which leaves the service running on an
  // empty table.
  manager->PassService()->SetRowsForTests({});
  manager->PassService()->AddXP(175, false);
  popup->BuildList();
  popup->RefreshAll();
  EXPECT_TRUE(popup->_items.empty());
  EXPECT_EQ(popup->_progressText->text(), "175/0");
  // With a threshold of 0 there is no stretch to measure, and the bar is set to full instead of
  // dividing by zero.
  EXPECT_FLOAT_EQ(popup->_progressSlider->value(), 1.0f);
  EXPECT_EQ(popup->_currentLevelText->text(), "0");
  engine::Object::DestroyImmediate(go);
}

// Without the event's manager the ticket shop builds nothing, and shows no empty-state either;
// with the manager and an empty table the empty-state shows.
TEST_F(BurgerPyramidScreensTest, TheTicketShopWithoutItsManagerStaysBlankAndAnEmptyTableShowsTheEmptyState) {
  engine::GameObject* go = engine::Object::Instantiate(game::UITemplates::ScreenPath<game::BurgerPyramidPackagePopup>());
  ASSERT_NE(go, nullptr);
  auto* popup = go->GetComponent<game::BurgerPyramidPackagePopup>();
  ASSERT_TRUE(popup->_emptyStateObject);
  // Hidden beforehand, so that finding it hidden after the first build means the build did not
  // switch it on.
  popup->_emptyStateObject->SetActive(false);
  // The popup looks the manager up again on each build, so removing the entry is enough, and
  // putting the same manager back makes the next build work.
  locator.Remove<game::BurgerPyramidManager>();
  popup->BuildSlots();
  EXPECT_TRUE(popup->_slotInstances.empty());
  EXPECT_FALSE(popup->_emptyStateObject->activeSelf()) << "no manager: the list is left blank";
  locator.Put<game::BurgerPyramidManager>(manager);
  manager->ShopService()->SetRowsForTests({});
  popup->BuildSlots();
  EXPECT_TRUE(popup->_slotInstances.empty());
  EXPECT_TRUE(popup->_emptyStateObject->activeSelf()) << "no packages: the empty state shows";
  engine::Object::DestroyImmediate(go);
}

}  // namespace burger_pyramid_screens_test
