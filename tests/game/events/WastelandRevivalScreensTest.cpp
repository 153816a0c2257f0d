// The wasteland revival's tree screen in its event tab on the UI root, on the manual clock: the
// evolution to a milestone's stage and the reward popup after it, a completed cycle back to the
// first stage, the water flash of a plain watering, the water buttons' refusals, closing the tab
// in the middle of a presentation, the tab's season preparation, the water shop's slots and the pass.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/localization/LocalizationService.h"
#include "engine/object/GameObject.h"
#include "engine/object/Template.h"
#include "engine/ui/RectTransform.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/data/events/EventScheduleSO.h"
#include "game/events/EventScreensFixture.h"
#include "game/events/kit/EventKindTable.h"
#include "game/events/wasteland_revival/WastelandRevivalManager.h"
#include "game/events/wasteland_revival/WastelandRevivalPackageController.h"
#include "game/events/wasteland_revival/ui/WastelandRevivalEventPanel.h"
#include "game/events/wasteland_revival/ui/WastelandRevivalPackagePopup.h"
#include "game/events/wasteland_revival/ui/WastelandRevivalPassPopupUI.h"
#include "game/events/wasteland_revival/ui/WastelandRevivalQuestUI.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "game/core/automation/GameUiCheck.h"
#include "game/events/hub/EventMainUI.h"
#include "game/events/kit/IEventPassTrack.h"
#include "game/ui/widgets/popups/ItemDetailPopupUI.h"
#include "game/events/wasteland_revival/ui/WastelandRevivalTemplates.h"
#include "game/events/wasteland_revival/ui/WastelandRevivalUI.h"
#include "game/ui/core/UITemplates.h"
#include "game/ui/lobby/LobbyTemplates.h"

namespace wr_screens_test {

using game::ECurrencyType;
using game::WastelandRevivalManager;
using game::WastelandRevivalUI;

// Drives the tree screen by calling its button handlers directly, then reads back the tree stage,
// popup, wallet and manager's record. The fixture builds a manager, registers it in the locator
// and opens a tab over it; the panel hands the tests its screen. Tests usually set the record,
// reopen the tab, add water, click and step frames, so a result depends on how many frames have
// run, at sixty to the second. Later tests cover the water shop, quest list and pass, some through
// scripted classes whose answers the test sets by hand.
constexpr ECurrencyType WATER = ECurrencyType::WasteLandCurrency_Water;

// Holds one manager for the whole test and one tab at a time. Reopening the tab replaces the tab,
// panel and screen objects but keeps the manager, so the state under test lives in the manager's
// record and survives a reopening.
class WastelandRevivalScreensTest : public test_events::EventScreensTest {
 protected:
  // The order matters: the base fixture supplies the locator, the manager must be in it and
  // initialised before a screen is opened, and the templates must be registered before OpenTab
  // instantiates the panel by its path.
  void SetUp() override {
    EventScreensTest::SetUp();
    manager = std::make_shared<WastelandRevivalManager>();
    // The locator is given a plain pointer; the fixture's shared pointer is what keeps the manager
    // alive until TearDown.
    locator.Put<WastelandRevivalManager>(manager.get());
    Await(manager->InitializeAsync());
    game::WastelandRevivalTemplates::RegisterAll();
    OpenTab();
  }
  // A new tab over the manager's record, shown once.
  void OpenTab() {
    // The old tab goes first, so two tabs never stand over the same manager. Every pointer a test
    // took from the former screen is dead after this, which also applies to each SetCount call.
    if (tab != nullptr) engine::Object::DestroyImmediate(tab);
    tab = engine::Object::Instantiate(game::EventKindTable::PanelTemplatePath("WastelandRevivalEventPanel"));
    ASSERT_NE(tab, nullptr);
    panel = tab->GetComponent<game::WastelandRevivalEventPanel>();
    // The season is built by hand with number 4, which the season preparation test later expects
    // to find in the manager.
    auto season = std::make_shared<game::EventScheduleSO>();
    season->eventType = game::EEventType::WastelandRevival;
    season->seasonNumber = 4;
    // Initialising comes before showing, and the screen is fetched only after both have finished.
    Await(panel->InitializeAsync(season));
    Await(panel->ShowAsync());
    screen = panel->_wastelandRevivalUI.Get();
    ASSERT_NE(screen, nullptr);
    RunFrames(2);
  }
  // Takes things down in the reverse order of SetUp: the tab first, while the manager it was
  // opened over still exists, then the manager, then the base fixture. A test that destroys the
  // tab itself must null the pointer, or it would be destroyed twice.
  void TearDown() override {
    if (tab != nullptr) engine::Object::DestroyImmediate(tab);
    RunFrames(2);
    manager->Cleanup();
    manager.reset();
    EventScreensTest::TearDown();
  }
  // Adds to what the wallet already holds and does not set a total. A refused change fails the
  // test here instead of showing up later as a click without effect.
  void Fund(int32_t water) { ASSERT_TRUE(wallet->ModifyCurrency(WATER, water, false, false, "test")); }
  // The count as the record holds it, with the tree shown for it.
  void SetCount(int32_t count, std::vector<bool> flags = {false, false, false}) {
    // The record is written directly, so no water is spent and no box pays out on the way to the
    // count. The tab is then opened again to draw from the new record, and 40 frames let the
    // opening settle before a test clicks.
    manager->Record()->wateredCountInCycle = count;
    // There are three flags for four boxes; the fourth box's reward comes with the end of the
    // cycle. A test starting at 70 passes true, true, false because the quarters at 25 and 50 are
    // already behind it.
    manager->Record()->milestoneClaimed = std::move(flags);
    OpenTab();
    RunFrames(40);
  }
  // Demands that the given stage is active and every other one is not, so two stages visible
  // together fail as well. With an index outside the list it holds when all stages are hidden.
  bool TreeShown(int32_t stage) {
    for (int32_t i = 0; i < static_cast<int32_t>(screen->_treeStages.size()); ++i)
      if (screen->_treeStages[static_cast<size_t>(i)].root->activeSelf() != (i == stage)) return false;
    return true;
  }
  // Needs both buttons to be usable; a false result means that at least one of them is off.
  bool WaterButtonsOn() { return screen->_waterOnceButton->interactable() && screen->_waterMaxButton->interactable(); }

  std::shared_ptr<WastelandRevivalManager> manager;
  // The test owns the tab and destroys it explicitly; panel and screen below merely point into it
  // and die with it.
  engine::GameObject* tab = nullptr;
  game::WastelandRevivalEventPanel* panel = nullptr;
  WastelandRevivalUI* screen = nullptr;
};

// The season's remaining time reads after its "Ends in" caption, so a player knows what it counts.
TEST_F(WastelandRevivalScreensTest, TheSeasonCountdownReadsAfterItsCaption) {
  OpenTab();
  ASSERT_NE(screen->_countdownText.Get(), nullptr);
  EXPECT_FALSE(screen->_countdownText->text().empty());
  const engine::Text* caption = game::UITemplates::CaptionOf(screen->_countdownText.Get());
  ASSERT_NE(caption, nullptr) << "the season's countdown has a caption";
  // Compared with the localized text of the key and not with a literal, so the check does not
  // depend on the wording of the language in use.
  EXPECT_EQ(caption->text(), game::LocalizationManager::GetLocalizedText("timer_ends_in_caption"));
  EXPECT_TRUE(caption->gameObject()->activeInHierarchy());
}

// Each box names under it the waterings that open it, and the water held reads after its caption
// and its drop on one line: no bare figure on the bar's row.
TEST_F(WastelandRevivalScreensTest, EachBoxNamesItsThresholdAndTheWaterHeldReadsAfterItsCaption) {
  OpenTab();
  // World rectangles make objects under different parents comparable. Here y grows upwards: a
  // rectangle's y is its lower edge and yMax its upper one, so "below" means yMax of one is at
  // most y of the other.
  const auto rectOf = [](const engine::Component& c) { return c.GetComponent<engine::RectTransform>()->WorldRect(); };
  // Equal sizes are required first because the loop uses one index for both the boxes and the
  // percents.
  ASSERT_EQ(screen->_milestoneBoxes.size(), WastelandRevivalUI::_milestonePercents.size());
  for (size_t i = 0; i < screen->_milestoneBoxes.size(); ++i) {
    SCOPED_TRACE(i);
    engine::Transform* label = screen->transform()->Find("MilestoneThreshold" + std::to_string(i));
    ASSERT_NE(label, nullptr) << "a box with no threshold";
    EXPECT_EQ(label->GetComponent<engine::Text>()->text(), std::to_string(WastelandRevivalUI::_milestonePercents[i]));
    const engine::Rect box = rectOf(*screen->_milestoneBoxes[i]);
    const engine::Rect under = rectOf(*label);
    // Centres may differ by one unit, which leaves room for rounding in the layout.
    EXPECT_NEAR(under.CenterX(), box.CenterX(), 1.0f);
    EXPECT_LE(under.yMax(), box.y) << "under its box";
  }
  engine::Transform* caption = screen->transform()->Find("Water/WaterCaption");
  ASSERT_NE(caption, nullptr) << "a bare water figure";
  EXPECT_EQ(caption->GetComponent<engine::Text>()->text(), game::LocalizationManager::GetLocalizedText("wr_water_owned_caption"));
  const engine::Rect captionRect = rectOf(*caption);
  const engine::Rect drop = rectOf(*screen->_waterIconImage);
  const engine::Rect amount = rectOf(*screen->_waterAmountText);
  // Edges are compared, not centres, so caption, drop and amount must follow each other from left
  // to right without overlapping.
  EXPECT_LE(captionRect.xMax(), drop.x);
  EXPECT_LE(drop.xMax(), amount.x);
  // The order of the rectangles alone would not keep the figure beside the drop: in a wide
  // rectangle, right-aligned text would stand far from it.
  EXPECT_EQ(screen->_waterAmountText->alignment(), engine::TextAlignment::Left) << "the amount starts at the drop";
  for (size_t i = 0; i < screen->_milestoneBoxes.size(); ++i) {
    const engine::Rect under = rectOf(*screen->transform()->Find("MilestoneThreshold" + std::to_string(i)));
    EXPECT_LE(captionRect.yMax(), under.y) << "the water line stands below threshold " << i;
  }
}

TEST_F(WastelandRevivalScreensTest, AMilestoneGrowsTheTreeThenShowsItsReward) {
  // One watering short of the first quarter: 24 + 1 = 25 reaches the first box and moves the tree
  // from stage 0 to stage 1.
  SetCount(24);
  Fund(1);
  ASSERT_TRUE(TreeShown(0));
  screen->OnClickWaterOnce();
  EXPECT_TRUE(screen->IsEvolutionRunning());
  EXPECT_FALSE(WaterButtonsOn()) << "no second watering while the tree grows";
  EXPECT_TRUE(screen->_growUPEffect->activeSelf());
  RunFrames(30);  // half a second: the end animation is still playing
  // The old stage stays visible while its end animation plays, and the popup must not come before
  // the change of stage.
  EXPECT_TRUE(TreeShown(0));
  EXPECT_EQ(Popup(), nullptr);
  ASSERT_TRUE(RunUntilPopup(3.0f));
  EXPECT_TRUE(TreeShown(1));
  EXPECT_EQ(screen->CurrentTreeStage(), 1);
  EXPECT_FALSE(screen->_growUPEffect->activeSelf());
  EXPECT_FALSE(screen->_skipEvolutionButton->gameObject()->activeSelf());
  // The reward is already in the wallet while the popup is up; the popup shows what was paid and
  // closing it is not what pays.
  EXPECT_EQ(wallet->GetCurrency(ECurrencyType::Gold), 300);
  // The manager's flag outlasts the animation on the screen: it stays set until the popup is
  // closed, and the water buttons come back at that point.
  EXPECT_TRUE(manager->IsPlayingEvolution());
  ClosePopup();
  EXPECT_FALSE(manager->IsPlayingEvolution());
  EXPECT_TRUE(WaterButtonsOn());
}

TEST_F(WastelandRevivalScreensTest, ACompletedCycleEndsOnTheFirstStage) {
  // With 70 waterings the tree is at stage 2, and 30 more make exactly 100. That passes both the
  // 75 box and the end of the cycle in one click, which is why the popup gets up to six seconds
  // here instead of three.
  SetCount(70, {true, true, false});
  Fund(30);
  ASSERT_TRUE(TreeShown(2));
  screen->OnClickWaterMax();
  ASSERT_TRUE(RunUntilPopup(6.0f));
  EXPECT_TRUE(TreeShown(0)) << "the last stage played its end and gave way to the first";
  EXPECT_EQ(screen->CurrentTreeStage(), 0);
  // Screen and record differ on purpose at this moment: the tree already shows the first stage of
  // the next cycle while the record still holds the full count. Closing the popup is what brings
  // the count to 0.
  EXPECT_EQ(manager->WateredCountInCycle(), 100) << "the reset waits for the popup";
  ClosePopup();
  RunFrames(60);
  EXPECT_EQ(manager->WateredCountInCycle(), 0);
  EXPECT_EQ(screen->_progressText->text(), "0/100");
  EXPECT_EQ(wallet->GetCurrency(ECurrencyType::WasteLandCurrency_GoldFruit), 5);
}

TEST_F(WastelandRevivalScreensTest, SkippingShowsTheTargetStageAtOnce) {
  SetCount(24);
  Fund(1);
  screen->OnClickWaterOnce();
  RunFrames(10);
  // The skip comes ten frames in, about a sixth of a second, while the milestone test shows the
  // old stage still standing after thirty frames. Two frames later the target stage must be up.
  screen->OnClickSkipEvolution();
  RunFrames(2);
  EXPECT_TRUE(TreeShown(1));
  ASSERT_TRUE(RunUntilPopup(0.5f)) << "no delay after a skip";
}

TEST_F(WastelandRevivalScreensTest, APlainWateringPoursWaterWithoutAPopup) {
  // 3 + 1 = 4 is short of 25, so the watering reaches no box. The same effect object plays as for
  // a growing tree, but the manager does not enter its evolution state.
  SetCount(3);
  Fund(2);
  screen->OnClickWaterOnce();
  EXPECT_TRUE(screen->_growUPEffect->activeSelf());
  EXPECT_FALSE(manager->IsPlayingEvolution());
  // The two checks bracket the three seconds: 170 frames are about 2.83 s, with the effect still
  // on, and 20 more make about 3.17 s, with it off.
  RunFrames(170);
  EXPECT_TRUE(screen->_growUPEffect->activeSelf()) << "3 s of pouring";
  RunFrames(20);
  EXPECT_FALSE(screen->_growUPEffect->activeSelf());
  EXPECT_EQ(Popup(), nullptr);
  EXPECT_EQ(screen->_progressText->text(), "4/100");
}

TEST_F(WastelandRevivalScreensTest, WaterButtonsWithoutWaterOpenTheShop) {
  // A full cycle that has not been reset yet, with water in hand: the click must neither spend the
  // 5 water nor offer more.
  SetCount(100);
  Fund(5);
  screen->OnClickWaterMax();
  EXPECT_EQ(ui().IsOpened<game::WastelandRevivalPackagePopup>(), nullptr) << "a full cycle does nothing";
  EXPECT_EQ(wallet->GetCurrency(WATER), 5);
  // Applying the reset takes the full cycle out of play, so in the second half the empty wallet is
  // the one reason left for the click to be turned down.
  manager->EndEvolutionAndApplyResetIfNeeded();
  wallet->ModifyCurrency(WATER, -5, false, false, "test");
  screen->OnClickWaterMax();
  RunFrames(3);
  EXPECT_NE(ui().IsOpened<game::WastelandRevivalPackagePopup>(), nullptr);
}

TEST_F(WastelandRevivalScreensTest, ClosingTheTabEndsThePresentation) {
  SetCount(70, {true, true, false});
  Fund(30);
  screen->OnClickWaterMax();
  RunFrames(20);
  ASSERT_TRUE(screen->IsEvolutionRunning());
  // Hiding 20 frames in, a third of a second, interrupts the presentation well before its popup.
  // The screen must drop its effect and skip button, and the manager must apply the reset at once,
  // without waiting for a popup to be closed.
  panel->Hide();
  RunFrames(5);
  EXPECT_FALSE(screen->IsEvolutionRunning());
  EXPECT_FALSE(screen->_growUPEffect->activeSelf());
  EXPECT_FALSE(screen->_skipEvolutionButton->gameObject()->activeSelf());
  EXPECT_FALSE(manager->IsPlayingEvolution());
  EXPECT_EQ(manager->WateredCountInCycle(), 0) << "the pending cycle reset was applied";
  // The cut-short presentation still ends its cycle and shows what the watering granted.
  ASSERT_TRUE(RunUntilPopup(4.0f));
  EXPECT_TRUE(TreeShown(0));
  EXPECT_TRUE(Popup()->Rewards().Contains(ECurrencyType::WasteLandCurrency_GoldFruit)) << "the fourth box's fruit";
  ClosePopup();
  EXPECT_FALSE(manager->IsPlayingEvolution());

  // A screen destroyed in the middle of a presentation shows nothing more.
  SetCount(24);
  Fund(1);
  screen->OnClickWaterOnce();
  RunFrames(20);
  ASSERT_TRUE(screen->IsEvolutionRunning());
  // Destroying the tab skips the hiding that the first half went through. The pointer is nulled so
  // that TearDown does not destroy it again, and screen and panel must not be used from here on.
  engine::Object::DestroyImmediate(tab);
  tab = nullptr;
  // 240 frames are four seconds, longer than the three within which the same watering from 24
  // shows its popup when the screen lives. A popup still on its way would have appeared by now.
  RunFrames(240);
  EXPECT_EQ(Popup(), nullptr);
  EXPECT_FALSE(manager->IsPlayingEvolution());
}

// The boxes follow the count: a box opens at its quarter of the cycle, the fourth at 100, and a
// box beyond the table uses the last percent.
TEST_F(WastelandRevivalScreensTest, BoxesOpenAtTheirQuarterAndAFifthUsesTheLastPercent) {
  ASSERT_EQ(screen->_milestoneBoxes.size(), 4u);
  ASSERT_TRUE(screen->_boxOpenSprite && screen->_boxClosedSprite);
  // The counts sit on both sides of the quarters: 24 opens no box and 25 opens one, 74 opens two
  // and 75 three. At 99 there are still three; at 100 the fourth opens together with the added
  // fifth, which shares its percent, hence 5.
  const struct {
    int32_t count;
    int32_t open;  // boxes open, from the first
  } cases[] = {{0, 0}, {24, 0}, {25, 1}, {74, 2}, {75, 3}, {99, 3}, {100, 5}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.count);
    SetCount(c.count);
    // The extra box is added anew in each round, because SetCount has just replaced the screen and
    // its list of boxes. Refresh must follow, since the screen was last drawn without it.
    engine::GameObject* fifth = engine::GameObject::Create("Box_4", screen->transform());
    screen->_milestoneBoxes.emplace_back(fifth->AddComponent<engine::Image>());
    screen->Refresh();
    for (size_t i = 0; i < screen->_milestoneBoxes.size(); ++i)
      EXPECT_EQ(screen->_milestoneBoxes[i]->sprite(), static_cast<int32_t>(i) < c.open ? screen->_boxOpenSprite
                                                                                          : screen->_boxClosedSprite)
          << "box " << i;
    EXPECT_EQ(screen->_progressText->text(), WastelandRevivalUI::ProgressText(c.count, 100));
  }
}

// The screen's close button, shown on the screen, closes the event hub it lives in (the screen is
// never opened on its own, so hiding it by its own type would close nothing).
TEST_F(WastelandRevivalScreensTest, TheCloseButtonClosesTheEventHubItLivesIn) {
  // The tab is not put under the hub in this test, so the click has to reach the hub without
  // relying on it being the button's parent.
  RegisterScreen<game::EventMainUI>();
  ASSERT_NE(ui().Show<game::EventMainUI>(), nullptr);
  RunFrames(2);
  ASSERT_TRUE(screen->_closeButton);
  EXPECT_TRUE(screen->_closeButton->gameObject()->activeInHierarchy()) << "the screen shows its own close button";
  screen->_closeButton->onClick.Invoke();
  RunFrames(3);
  EXPECT_EQ(ui().IsOpened<game::EventMainUI>(), nullptr);
}

// In the shipped event window the screen's close button shows beside the window's own: the UI
// check takes the two for one way out, while a second close button of the window itself is found.
TEST_F(WastelandRevivalScreensTest, InTheEventWindowTheScreensCloseButtonIsOneWayOutWithTheWindows) {
  game::LobbyTemplates::RegisterAll();
  auto* hub = dynamic_cast<game::EventMainUI*>(ui().Show<game::EventMainUI>());
  ASSERT_TRUE(hub != nullptr && hub->_panelRoot && hub->_closeButton);
  // The check below looks only under the hub's object, so the tab has to hang there for its close
  // button to be counted beside the window's.
  tab->transform()->SetParent(hub->_panelRoot.Get(), false);
  RunFrames(30);
  // Runs the whole check again on each call and keeps only the findings about close buttons, so
  // the same question can be asked before and after the stray button is added.
  const auto closeButtonFindings = [&] {
    engine::UiCheckOptions options = game::GameUiCheck::Options();
    options.root = hub->gameObject();
    std::vector<std::string> lines;
    for (const engine::UiFinding& finding : engine::UiCheck::Run(options))
      if (finding.kind == engine::UiFindingKind::CloseButtons) lines.push_back(finding.Line());
    return lines;
  };
  ASSERT_TRUE(screen->_closeButton->gameObject()->activeInHierarchy());
  // The message is evaluated only when the expectation fails, that is when the list has an entry,
  // so front() is never called on an empty list.
  EXPECT_TRUE(closeButtonFindings().empty()) << closeButtonFindings().front();
  engine::GameObject* stray =
      game::UITemplates::TextButton(*hub->gameObject(), "StrayCloseButton", {110.0f, 110.0f}, {-300.0f, 0.0f},
                                    engine::Color::White(), "X", 30.0f)
          ->gameObject();
  RunFrames(1);
  EXPECT_EQ(closeButtonFindings().size(), 1u) << "two close buttons of the window itself";
  engine::Object::DestroyImmediate(stray);
  // The tab is taken out of the hub before the hub is hidden, so it stays a separate object that
  // TearDown can destroy through its own pointer.
  tab->transform()->SetParent(nullptr, false);
  ui().Hide<game::EventMainUI>();
  RunFrames(3);
}

TEST_F(WastelandRevivalScreensTest, TheTabPreparesTheSeasonOnEveryShowing) {
  EXPECT_EQ(manager->CurrentSeasonNumber(), 4);
  EXPECT_TRUE(panel->HasOpenedScreen());
  // Drops the quest controller while the panel stays initialised. The panel is then hidden and
  // shown without a second InitializeAsync, so it must be the showing that brings the controller
  // back.
  manager->SuspendQuestsForSeasonEnd();
  ASSERT_EQ(manager->QuestController(), nullptr);
  panel->Hide();
  Await(panel->ShowAsync());
  EXPECT_NE(manager->QuestController(), nullptr);
}

TEST_F(WastelandRevivalScreensTest, TheWaterShopListsItsSlots) {
  auto free = std::make_shared<game::WastelandRevivalEventPackageDataSO>();
  free->id = 1000;
  free->purchaseType = game::EPurchaseType::Free;
  free->rewardAmount = 5;
  free->purchaseLimit = 1;
  auto gem = std::make_shared<game::WastelandRevivalEventPackageDataSO>();
  gem->id = 1003;
  gem->purchaseType = game::EPurchaseType::Purchase;
  gem->costType = ECurrencyType::Gem;
  gem->costAmount = 100;
  gem->rewardAmount = 30;
  gem->purchaseLimit = 5;
  auto twelfth = std::make_shared<game::WastelandRevivalEventPackageDataSO>();
  twelfth->id = 1012;
  twelfth->purchaseType = game::EPurchaseType::Free;
  twelfth->rewardAmount = 5;
  twelfth->purchaseLimit = 1;
  // The rows are replaced before the shop is opened, so the popup builds its slots from these
  // three: one free, one for gems, and one with a two-digit number.
  manager->PackageController()->SetRowsForTests({free, gem, twelfth});
  screen->OnClickWaterPackageShop();
  RunFrames(3);
  auto* popup = dynamic_cast<game::WastelandRevivalPackagePopup*>(ui().IsOpened<game::WastelandRevivalPackagePopup>());
  ASSERT_NE(popup, nullptr);
  ASSERT_EQ(popup->_slotInstances.size(), 3u);
  engine::Transform* slot = popup->FindSlot(1000)->transform();
  EXPECT_EQ(slot->gameObject()->name(), "WastelandRevivalWaterPackageSlot_1000");
  EXPECT_NE(slot->Find("FreeButton"), nullptr);
  // The title carries the package's number past 1000, whole.
  const std::string name = game::LocalizationManager::GetLocalizedText("event_wr_package_name");
  // The number is the id less 1000: 1000 gives 0, 1003 gives 3 and 1012 gives 12. Taking the last
  // digit alone would pass for the first two and give 2 for the third.
  for (const auto& [id, title] : {std::pair{1000, name + " 0"}, std::pair{1003, name + " 3"}, std::pair{1012, name + " 12"}})
    EXPECT_EQ(popup->FindSlot(id)->_titleText->text(), title) << id;
}

TEST_F(WastelandRevivalScreensTest, AQuestRowWithoutAStateReadsItsRowsRequirementAndTheListClearsItsWholeRoot) {
  engine::GameObject* made = engine::Object::Instantiate(game::WastelandRevivalTemplates::QUEST_ROW_PATH);
  ASSERT_NE(made, nullptr);
  auto* row = made->GetComponent<game::WastelandRevivalQuestItemUI>();
  ASSERT_NE(row, nullptr);
  auto data = std::make_shared<game::WastelandRevivalQuestDataSO>();
  data->eventquestID = 7;
  data->requiredValue = 5;
  data->rewardAmount = 3;
  // No saved state is passed, so the progress counts as 0 and the requirement comes from the row's
  // data: "0/5" with a slider maximum of 5, and no claim button.
  row->Setup(manager.get(), data, std::nullopt);
  EXPECT_EQ(row->_progressText->text(), "0/5");
  EXPECT_FLOAT_EQ(row->_progressSlider->maxValue(), 5.0f);
  EXPECT_FALSE(row->_claimButton->gameObject()->activeSelf());
  engine::Object::DestroyImmediate(made);

  auto* popup = dynamic_cast<game::WastelandRevivalQuestUI*>(ui().Show<game::WastelandRevivalQuestUI>());
  ASSERT_NE(popup, nullptr);
  ASSERT_TRUE(popup->_contentRoot);
  // The reference turns false once its object is destroyed, which is how the test sees that the
  // rebuild removed an object the list had not made itself.
  engine::Ref<engine::GameObject> stray(engine::GameObject::Create("Stray", popup->_contentRoot.Get()));
  popup->BuildList();
  RunFrames(2);
  EXPECT_FALSE(stray) << "a rebuild leaves nothing under the list's root but its own rows";
  EXPECT_EQ(ClicksOf([popup] { popup->OnClickClose(); }), 0) << "closing only hides the screen";
  RunFrames(2);
  EXPECT_EQ(ui().IsOpened<game::WastelandRevivalQuestUI>(), nullptr);
}

TEST_F(WastelandRevivalScreensTest, AnUntranslatedWaterShopTitleStaysTheKey) {
  engine::LocalizationService untranslated{std::filesystem::temp_directory_path() / "vordan-no-localization"};
  // Swapped in before the click, so the popup builds its title through a service pointed at a
  // folder this test never fills. With no text for the key, the key itself must be displayed.
  game::LocalizationManager::UseService(&untranslated);
  screen->OnClickWaterPackageShop();
  RunFrames(3);
  auto* popup = dynamic_cast<game::WastelandRevivalPackagePopup*>(ui().IsOpened<game::WastelandRevivalPackagePopup>());
  ASSERT_NE(popup, nullptr);
  ASSERT_TRUE(popup->_titleText);
  EXPECT_EQ(popup->_titleText->text(), "event_wr_package_name");
  game::LocalizationManager::UseService(nullptr);
}

// A water shop over a scripted store: it keeps the store's answer for the test to deliver.
class ScriptedWaterStore final : public game::IEventPackageShop {
 public:
  std::vector<PackageRow> rows;
  // One switch for every id. IsSoldOut and the remaining count both read it, so the two answers
  // always agree: 0 left when sold out, 1 otherwise.
  bool soldOut = false;
  PurchaseDone answer;
  std::vector<PackageRow> PackageRows() const override { return rows; }
  bool IsSoldOut(int32_t) override { return soldOut; }
  int32_t GetRemainingPurchaseCount(int32_t) override { return soldOut ? 0 : 1; }
  bool ClaimFreePackage(int32_t) override { return false; }
  bool CompleteAdPurchase(int32_t) override { return false; }
  engine::Task<bool> PurchasePackageWithCurrencyAsync(int32_t) override { return engine::FromResult(false); }
  // Reports the purchase as started but does not call back, which leaves the row in processing
  // until the test invokes the stored answer. Only one answer is kept; a new purchase replaces the
  // one before.
  bool TryStartIapPurchase(int32_t, PurchaseDone callback) override {
    answer = std::move(callback);
    return true;
  }
};

class ScriptedWaterShop final : public game::WastelandRevivalPackagePopup {
 public:
  ScriptedWaterStore* store = nullptr;
  game::IEventPackageShop* Shop() const override { return store; }
  bool HasEventManager() const override { return store != nullptr; }
  // The returned function holds a copy of the store pointer, not of the popup, so it can be called
  // without touching the popup and does not notice a later change of its store field.
  std::function<game::IEventPackageShop*()> ShopFinder() const override {
    return [store = store] { return store; };
  }
};

TEST_F(WastelandRevivalScreensTest, AStoreAnswerTouchesOnlyTheRowItsPurchaseBeganOn) {
  auto product = std::make_shared<game::WastelandRevivalEventPackageDataSO>();
  product->id = 1004;
  product->purchaseType = game::EPurchaseType::IAP;
  product->iapProductId = "wr_water_4";
  product->rewardAmount = 50;
  product->purchaseLimit = 1;
  ScriptedWaterStore store;
  store.rows = {product};
  auto* popup = engine::GameObject::Create("WaterShop")->AddComponent<ScriptedWaterShop>();
  popup->store = &store;
  // The popup is a bare component, not made from its screen template, so the slot root and the
  // slot template that BuildSlots works with are supplied by hand.
  popup->_slotRoot = engine::GameObject::Create("Slots", popup->transform())->transform();
  popup->_slotTemplate = std::make_shared<engine::GameObjectTemplate>(
      "UI/TestWaterSlot", [](engine::GameObject& root) { root.AddComponent<game::WastelandRevivalWaterPackageSlot>(); });

  // Answered while its row stands: the row leaves processing and shows the sale.
  popup->BuildSlots();
  popup->HandlePurchaseRequest(product);
  ASSERT_TRUE(popup->FindSlot(1004)->IsProcessing());
  // The store turns sold out before the answer is delivered, so the row that reads the store while
  // handling the answer finds the sale.
  store.soldOut = true;
  store.answer(true, "");
  EXPECT_FALSE(popup->FindSlot(1004)->IsProcessing());
  EXPECT_TRUE(popup->FindSlot(1004)->IsSoldOut());

  // Answered after the rows were built again (closed and reopened): the new row stays as it is.
  store.soldOut = false;
  popup->BuildSlots();
  popup->HandlePurchaseRequest(product);
  // The second build replaces the row the purchase began on with a new one of the same id. The
  // store turns sold out only after that, so an answer that looked its row up by id alone would
  // mark the new row as sold and fail the check.
  popup->BuildSlots();
  RunFrames(1);
  store.soldOut = true;
  store.answer(true, "");
  ASSERT_NE(popup->FindSlot(1004), nullptr);
  EXPECT_FALSE(popup->FindSlot(1004)->IsSoldOut()) << "a row built since is left alone";
  // The popup object is left standing while the store is a local of this test, so the popup's
  // pointer is cleared before the store goes.
  popup->store = nullptr;
}

// The pass row's level mark and its claim-only free reward, over a pass whose level and claims the
// test sets.
class ScriptedPass : public game::IEventPassTrack {
 public:
  int32_t level = 0;
  bool claimable = false;
  std::vector<game::EventPass::Row> rows;
  engine::Event<int32_t, int32_t> xp;
  engine::Event<int32_t> levelUp;
  engine::Event<int32_t, bool> claimed;
  const std::vector<game::EventPass::Row>& GetPassData() const override { return rows; }
  game::EventPassProgress GetProgress() override { return {0, level, false}; }
  int32_t GetMaxLevel() const override { return 10; }
  // The same 10 for each level, so a row of level 3 that displayed its XP threshold would not read
  // "3".
  int32_t GetRequiredXPForLevel(int32_t) const override { return 10; }
  // The premium side can never be claimed here, whatever the claimable switch says; that is what
  // later sends a tap on the premium cell to the reward's details.
  bool CanClaimReward(int32_t, bool isPremium) override { return !isPremium && claimable; }
  // Reports a known state with nothing claimed, so a button that is off in these tests is off
  // because CanClaimReward refused and not because the reward was taken.
  bool TryGetClaimState(int32_t, bool& freeClaimed, bool& premiumClaimed) override {
    freeClaimed = premiumClaimed = false;
    return true;
  }
  bool TryClaimReward(int32_t, bool, RewardMap&) override { return false; }
  bool TryClaimAllRewards(RewardMap&) override { return false; }
  bool HasClaimableReward() override { return claimable; }
  bool IsPremiumUnlocked() override { return false; }
  void UnlockPremiumTrack(bool) override {}
  std::string GetPremiumProductId() const override { return {}; }
  engine::Event<int32_t, int32_t>& XPChanged() override { return xp; }
  engine::Event<int32_t>& LevelUp() override { return levelUp; }
  engine::Event<int32_t, bool>& RewardClaimed() override { return claimed; }
};

TEST_F(WastelandRevivalScreensTest, APassRowLightsItsLevelMarkOnceReachedAndTakesTheFreeTapOnlyToClaim) {
  engine::GameObject* go = engine::Object::Instantiate(game::WastelandRevivalTemplates::PASS_ROW_PATH);
  ASSERT_NE(go, nullptr);
  auto* row = go->GetComponent<game::WastelandRevivalPassItemUI>();
  ASSERT_NE(row, nullptr);
  ScriptedPass pass;
  game::EventPass::Row data;
  data.level = 3;
  data.tracks = {{ECurrencyType::Gold, 100}, {ECurrencyType::Gem, 10}};
  pass.rows = {data};
  // The row gets a function that finds the pass, not the pass itself, so it can ask again at each
  // refresh and cope with a pass that is gone.
  row->Setup([&pass]() -> game::IEventPassTrack* { return &pass; }, data);
  EXPECT_EQ(row->_levelText->text(), "3") << "the row's level, not its XP threshold";
  EXPECT_TRUE(row->_levelText->gameObject()->activeSelf());
  struct Case {
    int32_t level;
    bool claimable, unlockShown, lockShown, freeTappable;
  };
  // The row stands at level 3. Level 2 is below it: locked. Level 3 reaches it with a reward to
  // claim: unlocked and tappable. Level 4 is past it with nothing to claim: the mark stays lit but
  // the free button is off.
  for (const Case& c : {Case{2, false, false, true, false}, Case{3, true, true, false, true}, Case{4, false, true, false, false}}) {
    pass.level = c.level;
    pass.claimable = c.claimable;
    // The fields are set without raising any pass event, so the row has to be told to read them
    // again.
    row->RefreshState();
    EXPECT_EQ(row->_levelBoxUnLock->activeSelf(), c.unlockShown) << "level " << c.level;
    EXPECT_EQ(row->_levelBoxLock->activeSelf(), c.lockShown) << "level " << c.level;
    EXPECT_EQ(row->_firstRewardButton->interactable(), c.freeTappable) << "level " << c.level;
  }
  pass.level = 2;
  pass.claimable = false;
  // Calls the handler directly although the button is off in this state, so the handler itself is
  // tested and not just the button's guard.
  row->OnClickFreeClaim();
  RunFrames(1);
  EXPECT_EQ(ui().IsOpened<game::ItemDetailPopupUI>(), nullptr) << "a claim attempt, never the reward's details";

  // The premium cell: without its pass (the manager gone) a tap does nothing; with it, a tap on a
  // reward it cannot claim shows the reward's details.
  game::LuckyRollPassRewardItemUI* cell = row->PremiumCell();
  ASSERT_NE(cell, nullptr);
  // The finder captures this flag by reference; flipping it later brings the pass back to the same
  // cell without another Setup.
  bool passGone = true;
  cell->Setup([&pass, &passGone]() -> game::IEventPassTrack* { return passGone ? nullptr : &pass; }, 3,
              ECurrencyType::Gem, 10, true);
  cell->OnClickReward();
  RunFrames(1);
  EXPECT_EQ(ui().IsOpened<game::ItemDetailPopupUI>(), nullptr) << "no pass: nothing happens";
  passGone = false;
  cell->RefreshState();
  cell->OnClickReward();
  RunFrames(1);
  EXPECT_NE(ui().IsOpened<game::ItemDetailPopupUI>(), nullptr) << "not claimable: its details";
  ui().Hide<game::ItemDetailPopupUI>();
  RunFrames(2);

  // A currency without a display row (this wallet holds none) draws no icon: not even the one its
  // type's name would give; the cell's image stays as it was.
  ASSERT_EQ(wallet->GetCurrencyData(ECurrencyType::Gold), nullptr);
  // The sprite left by the earlier setup for gems is kept for comparison; setting the cell up for
  // gold must not replace it.
  const auto before = cell->_rewardIcon->sprite();
  cell->Setup([&pass]() -> game::IEventPassTrack* { return &pass; }, 3, ECurrencyType::Gold, 100, true);
  EXPECT_EQ(cell->_rewardIcon->sprite(), before);
  engine::Object::DestroyImmediate(go);
}

TEST_F(WastelandRevivalScreensTest, ThePassLogsItsOwnLinesForTemplatesWithoutTheirRowOrCell) {
  engine::GameObject* go = engine::Object::Instantiate(game::UITemplates::ScreenPath<game::WastelandRevivalPassPopupUI>());
  ASSERT_NE(go, nullptr);
  auto* popup = go->GetComponent<game::WastelandRevivalPassPopupUI>();
  ASSERT_NE(manager->PassService(), nullptr);
  game::EventPass::Row level;
  level.level = 1;
  level.tracks = {{ECurrencyType::Gold, 100}, {ECurrencyType::Gem, 10}};
  // At least one row is needed: with an empty pass BuildList would have no row to instantiate and
  // neither error could be logged.
  manager->PassService()->SetRowsForTests({level});
  ASSERT_NE(popup->Track(), nullptr);
  ASSERT_FALSE(popup->Track()->GetPassData().empty());
  const auto bare = engine::Templates::Register("Test/WastelandRevivalBare", [](engine::GameObject& root) {
    root.AddComponent<engine::RectTransform>();
  });
  // A row whose premium cell template has no cell.
  popup->_itemPrefab = engine::Templates::Register("Test/WastelandRevivalRowWithBareCell", [](engine::GameObject& root) {
    root.AddComponent<engine::RectTransform>();
    auto* row = root.AddComponent<game::WastelandRevivalPassItemUI>();
    // The row is wired by hand to put its premium cell under its own transform, using the template
    // that has nothing but a RectTransform. The row is therefore sound and only its cell component
    // is absent.
    row->_secondRewardContainer = root.transform();
    row->_rewardItemPrefab = "Test/WastelandRevivalBare";
  });
  ClearLogs();
  popup->BuildList();
  EXPECT_TRUE(HasLog(engine::LogLevel::Error, "[WRPassItem] WastelandRevivalPassRewardItemUI missing on reward item prefab"));
  // Now the row template itself is the bare one, so the error has to come from the popup and not
  // from a row.
  popup->_itemPrefab = bare;
  // Cleared before each build, so an error left by the first cannot satisfy the check on the
  // second.
  ClearLogs();
  popup->BuildList();
  EXPECT_TRUE(HasLog(engine::LogLevel::Error, "[WRPassPopup] WastelandRevivalPassItemUI missing on prefab"));
  // The premium cell's class carries the LuckyRoll name, yet the errors logged here must be in the
  // wasteland pass's own words.
  EXPECT_FALSE(HasLog(engine::LogLevel::Error, "LuckyRoll"));
  // The popup goes before the templates are unregistered, since its item template is still one of
  // them.
  engine::Object::DestroyImmediate(go);
  engine::Templates::Unregister("Test/WastelandRevivalBare");
  engine::Templates::Unregister("Test/WastelandRevivalRowWithBareCell");
}

}  // namespace wr_screens_test

namespace wr_screens_test {

// The manager's pass events redraw the progress and the rows, and leave the premium button as it is.
TEST_F(WastelandRevivalScreensTest, ThePassEventsRedrawTheProgressAndRowsButNotThePremiumButton) {
  ASSERT_NE(manager->PassService(), nullptr);
  game::EventPass::Row level;
  level.level = 1;
  level.tracks = {{ECurrencyType::Gold, 100}, {ECurrencyType::Gem, 10}};
  manager->PassService()->SetRowsForTests({level});
  auto* popup = dynamic_cast<game::WastelandRevivalPassPopupUI*>(ui().Show<game::WastelandRevivalPassPopupUI>());
  ASSERT_NE(popup, nullptr);
  RunFrames(2);
  ASSERT_EQ(popup->_items.size(), 1u);
  ASSERT_TRUE(popup->_progressText && popup->_premiumUnlockButtonText);
  // Puts a false text in each field and raises one event. The progress must be rewritten, while
  // the marker on the premium button must survive. No frame runs between the event and the checks,
  // so the redraw has to happen within the event's handler.
  const auto fire = [&](const char* which) {
    SCOPED_TRACE(which);
    popup->_progressText->SetText("stale");
    popup->_premiumUnlockButtonText->SetText("marker");
    // The events are raised directly on the manager with no change to the pass behind them, so the
    // redraw must follow from the event alone.
    if (std::string(which) == "xp") manager->OnPassXPChanged.Invoke(5, 1);
    if (std::string(which) == "level") manager->OnPassLevelUp.Invoke(1);
    if (std::string(which) == "claim") manager->OnPassRewardClaimed.Invoke(1, false);
    EXPECT_NE(popup->_progressText->text(), "stale");
    EXPECT_EQ(popup->_premiumUnlockButtonText->text(), "marker");
  };
  for (const char* which : {"xp", "level", "claim"}) fire(which);
  ui().Hide(popup);
  RunFrames(3);
}

}  // namespace wr_screens_test
