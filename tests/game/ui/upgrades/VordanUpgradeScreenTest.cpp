// The Vordan upgrade screen, its stats popup, the skill rows and the skill upgrade popup, and the
// headquarter hub's Vordan door, on the shipped tables with a test wallet. The level record's
// sends are answered by the test (at once, or held until it answers).

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/tasks/TaskCompletionSource.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/meta/vordan/VordanSkillManager.h"
#include "game/meta/vordan/VordanUpgradeManager.h"
#include "game/meta/vordan/ui/VordanScreenTemplates.h"
#include "game/meta/vordan/ui/VordanSkillItemUI.h"
#include "game/ui/widgets/buttons/DisabledButtonFace.h"
#include "game/meta/vordan/ui/VordanSkillUpgradePopup.h"
#include "game/meta/vordan/ui/VordanStatsPopupUI.h"
#include "game/meta/vordan/ui/VordanSkinDetailPanel.h"
#include "game/meta/vordan/ui/VordanUpgradeUI.h"
#include "game/save/SaveDataManager.h"
#include "game/save/SaveRecords.h"
#include "game/ui/lobby/HeadquarterUI.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiSystem.h"
#include "support/LayoutBoxes.h"
#include "game/ui/reddot/RedDotComponent.h"
#include "game/ui/lobby/LobbyTemplates.h"
#include "game/ui/upgrades/UpgradeScreenFixture.h"

namespace {

using game::ECurrencyType;
using S = game::EVordanSkillType;

// Level manager whose record sends the test decides: only the send is overridden, so levels,
// batches and rollback run as in the base class. While holdSends is false a send ends at once with
// answer; while it is true the send waits until the test calls Answer for it.
class AnsweredVordanUpgrades : public game::VordanUpgradeManager {
 public:
  bool holdSends = false;
  bool answer = true;
  // The level in each record at the moment of sending, noted before the reply, so refused sends
  // are listed as well.
  std::vector<int32_t> sentLevels;
  // One source for each held send, in the order sent. Entries are never removed, so an index keeps
  // naming the same send through the whole test.
  std::vector<std::shared_ptr<engine::TaskCompletionSource<bool>>> held;

  // The index counts held sends from 0; at() throws if that send has not been made yet, so wait
  // for the size of held first.
  void Answer(size_t index, bool saved) { held.at(index)->TrySetResult(saved); }

 protected:
  engine::Task<bool> SendProgressRecordAsync(std::shared_ptr<game::VordanUpgradeSaveDataType> record) override {
    // Copied out before any waiting, because the record is shared and the list must keep the level
    // as it was sent.
    sentLevels.push_back(record->currentLevel);
    if (!holdSends) co_return answer;
    // Shared between the list and the waiting coroutine, so growing the list moves only pointers
    // and never the source that is being awaited.
    auto reply = std::make_shared<engine::TaskCompletionSource<bool>>();
    held.push_back(reply);
    engine::Task<bool> wait = reply->GetTask();
    co_return co_await wait;
  }
};

// Looks the expected wording up by the same key as the game, so the checks do not depend on the
// wording of the table.
std::string Text(std::string_view key) { return game::LocalizationManager::GetLocalizedText(key); }

// Sets up both Vordan managers with the feature unlocked, and collects toasts frame by frame.
// Tests that need the feature locked load other unlock data themselves.
class VordanScreenTest : public test_ui::UpgradeScreenTest {
 protected:
  // The base SetUp comes first because the unlocks and the service locator used below come from
  // it. Templates are registered before a test shows a screen built from them.
  void SetUp() override {
    UpgradeScreenTest::SetUp();
    game::VordanScreenTemplates::RegisterAll();
    game::LobbyTemplates::RegisterAll();
    unlocks->LoadUnlockData({static_cast<int32_t>(game::EContentType::Feature_VordanUpgrade)});
    // The level manager saves only with a store (its sends are the test's); the skill manager,
    // without one, keeps every upgrade (a store never loaded would refuse its records).
    Own<game::SaveDataManager>();
    // The second type names the base manager, so the screen's taps reach this double and its sends
    // end up in sentLevels.
    upgrades = Own<AnsweredVordanUpgrades, game::VordanUpgradeManager>();
    ASSERT_TRUE(Init(*upgrades));
    // Has to stand between the two Init calls: the level manager is already set up with the store,
    // and the skill manager must start without it.
    locator.Remove<game::SaveDataManager>();
    skills = Own<game::VordanSkillManager>();
    ASSERT_TRUE(Init(*skills));
  }

  // Shows the screen and runs two frames, so that the texts and layout are in place before a test
  // reads them.
  game::VordanUpgradeUI* OpenScreen() {
    auto* screen = ui().Show<game::VordanUpgradeUI>();
    RunFrames(2);
    return screen;
  }
  // Buys levels outside the screen (one committed batch).
  void BuyLevels(int32_t levels) {
    // Sets the amounts, not adds to them, so a test that needs an exact balance must set it after
    // this call.
    for (ECurrencyType type : {ECurrencyType::VordanUncommon, ECurrencyType::VordanEpic})
      wallet->SetCurrency(type, 100000);
    // Buying this way leaves sentLevels empty, as the top level test relies on; the record is sent
    // when a batch is bought through the screen.
    upgrades->BeginBatchUpgrade();
    for (int32_t i = 0; i < levels; ++i) ASSERT_TRUE(Await(upgrades->TryUpgradeAsync(true)));
    upgrades->CommitBatchUpgrade();
  }
  // Runs frame by frame (a toast holds only a moment), keeping every toast text shown.
  bool Step(const std::function<bool()>& done, int frames = 300) {
    // The condition is tested before each frame, so one that already holds costs no frames.
    for (int i = 0; i < frames; ++i) {
      if (done && done()) return true;
      RunFrames(1);
      // Only a change of text is noted: a toast that stays up for many frames is listed once, and
      // the same text is listed again only after a different one.
      if (std::string shown = LastToast(); !shown.empty() && (toasts.empty() || toasts.back() != shown))
        toasts.push_back(shown);
    }
    // Looks once more after the last frame, so a condition met by that frame still counts. Without
    // a condition the run always succeeds.
    return !done || done();
  }
  // The empty braces make an empty condition, so the full number of frames runs and only the
  // toasts are gathered.
  void Step(int frames) { Step({}, frames); }
  // Waits until the screen has worked off its queued taps, for at most the 300 frames Step allows,
  // and returns false if it is still busy then.
  bool QueueDone(game::VordanUpgradeUI& screen) {
    const bool done = Step([&] { return !screen.IsProcessingUpgrades(); });
    Step(1);  // a toast of the last frame shows in the next
    return done;
  }
  // Searches all toasts since the test began. Only Step collects them, so a toast that comes and
  // goes during RunFrames is not found here.
  bool Toasted(const std::string& text) const { return std::find(toasts.begin(), toasts.end(), text) != toasts.end(); }
  // An unset reference reads as an empty text, so a missing label fails its comparison and does
  // not crash the run.
  static std::string Shown(const engine::Ref<engine::Text>& text) { return text ? text->text() : ""; }

  // Set in SetUp from what Own returns, and kept here so that tests can read the state behind the
  // screen.
  AnsweredVordanUpgrades* upgrades = nullptr;
  game::VordanSkillManager* skills = nullptr;
  std::vector<std::string> toasts;
};

// ---------------------------------------------------------------- the upgrade screen

TEST_F(VordanScreenTest, FiveTapsWithCurrencyForThreeBuyThreeLevelsWithOneSaveOfEachRecord) {
  // The prices of levels 1, 2 and 3 in turn, so the third purchase leaves exactly 0 and the fourth
  // and fifth taps are the two refused ones.
  wallet->SetCurrency(ECurrencyType::VordanUncommon, 15 + 20 + 25);
  auto* screen = OpenScreen();
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(Shown(screen->_currentLevelText), "Lv. 0");
  EXPECT_EQ(Shown(screen->_totalHealthIncreaseText), "250");
  // No frame runs between the taps, so they pile up in the screen's queue and are handled as one
  // batch.
  for (int i = 0; i < 5; ++i) screen->OnUpgradeButtonClicked();
  ASSERT_TRUE(QueueDone(*screen));
  EXPECT_EQ(upgrades->CurrentLevel(), 3);
  EXPECT_EQ(Shown(screen->_currentLevelText), "Lv. 3");
  EXPECT_EQ(wallet->GetCurrency(ECurrencyType::VordanUncommon), 0);
  EXPECT_EQ(wallet->shortages.size(), 2u) << "each refused attempt opens the currency's popup";
  // A single send carrying the final level, not 1, 2 and 3 in turn; the currency is likewise saved
  // once for the whole batch.
  EXPECT_EQ(upgrades->sentLevels, std::vector<int32_t>{3});
  EXPECT_EQ(wallet->currencySaves, 1);
  EXPECT_TRUE(Toasted(Text("vordan_upgrade_success")));
  EXPECT_FALSE(Toasted(Text("network_error")));
  // The totals count up over time while the level text changes at once, so the count needs these
  // frames before its end value can be read.
  Step(90);
  // 250 + 50 + 50, raised by the 1 % of the trap skill that level 1 unlocked: 353.5 -> 354.
  EXPECT_EQ(Shown(screen->_totalHealthIncreaseText), "354");
  // The whole reduction comes from level 2; levels 1 and 3 raised the health.
  EXPECT_EQ(Shown(screen->_totalDamageReductionText), "2");
}

TEST_F(VordanScreenTest, AFailedBatchSaveRestoresLevelAndCurrencyAndToastsNetworkError) {
  // Enough for both taps (15 + 20 = 35), so the level reaches 2 before the refused save takes
  // everything back.
  wallet->SetCurrency(ECurrencyType::VordanUncommon, 100);
  upgrades->answer = false;
  auto* screen = OpenScreen();
  screen->OnUpgradeButtonClicked();
  screen->OnUpgradeButtonClicked();
  ASSERT_TRUE(QueueDone(*screen));
  // The send was made with level 2, which shows that the return to level 0 came after the refusal
  // and not from a failed purchase.
  EXPECT_EQ(upgrades->sentLevels, std::vector<int32_t>{2});
  EXPECT_EQ(upgrades->CurrentLevel(), 0);
  EXPECT_EQ(Shown(screen->_currentLevelText), "Lv. 0");
  Step(60);
  // Sixty frames give the health time to count back down; the manager's own total is the measure,
  // so text and state must agree again.
  EXPECT_EQ(Shown(screen->_totalHealthIncreaseText), std::to_string(upgrades->TotalHealthIncrease()));
  EXPECT_EQ(Shown(screen->_totalDamageReductionText), "0");
  EXPECT_EQ(wallet->GetCurrency(ECurrencyType::VordanUncommon), 100);
  // The spent currency is not saved when the level record is refused, so the saved balance still
  // matches the saved level.
  EXPECT_EQ(wallet->currencySaves, 0);
  EXPECT_TRUE(Toasted(Text("network_error")));
}

TEST_F(VordanScreenTest, TheTopLevelShowsMaxWithTheButtonOffAndNoNextGain) {
  BuyLevels(upgrades->MaxUpgradeLevel());
  auto* screen = OpenScreen();
  EXPECT_EQ(Shown(screen->_currentLevelText), "Lv. " + std::to_string(upgrades->MaxUpgradeLevel()));
  EXPECT_FALSE(screen->_upgradeButton->IsInteractable());
  // The label is looked up among the button's children and compared with a fixed word, not with a
  // localized text.
  EXPECT_EQ(screen->_upgradeButton->GetComponentInChildren<engine::Text>()->text(), "MAX");
  EXPECT_EQ(Shown(screen->_nextHealthIncreaseText), "");
  EXPECT_EQ(Shown(screen->_nextDamageReductionText), "");
  // Calls the handler directly, past the switched-off button, so the handler itself must refuse at
  // the top level and must not leave the queue busy.
  screen->OnUpgradeButtonClicked();
  ASSERT_TRUE(QueueDone(*screen));
  EXPECT_TRUE(upgrades->sentLevels.empty());
}

TEST_F(VordanScreenTest, ALevelBoughtDuringACountRetargetsItFromTheValueOnScreen) {
  wallet->SetCurrency(ECurrencyType::VordanUncommon, 1000);
  BuyLevels(1);  // the next level (2) raises the reduction; 3 the health
  // Replaces the large balance BuyLevels left; the next BuyLevels call raises it again.
  wallet->SetCurrency(ECurrencyType::VordanUncommon, 1000);
  auto* screen = OpenScreen();
  BuyLevels(1);  // level 2 outside the screen: the screen still shows level 1's totals
  auto* health = screen->_totalHealthIncreaseText.Get();
  // Level 2 changed only the reduction, so this is still level 1's health: (250 + 50) x 1.01 =
  // 303. Level 3 takes it to 354.
  const int start = upgrades->TotalHealthIncrease();
  ASSERT_EQ(health->text(), std::to_string(start));
  screen->OnUpgradeButtonClicked();  // level 3 adds 50 health
  // Long enough for the count to start and too short for it to end; the two checks on the middle
  // value prove both before the test goes on.
  RunFrames(6);
  const int mid = std::stoi(health->text());
  ASSERT_GT(mid, start);
  ASSERT_LT(mid, upgrades->TotalHealthIncrease());
  const auto* state = screen->CountStateOf(health);
  ASSERT_NE(state, nullptr);
  // Holds on to the running tween itself, so the last check can tell a retargeted count from a
  // second one started in its place.
  auto running = state->Tween;
  ASSERT_TRUE(running);
  BuyLevels(1);   // level 4 (reduction) keeps the health; buy level 5 through the screen
  screen->OnUpgradeButtonClicked();
  int last = mid;
  bool fell = false;
  // Frame by frame, because a count restarted from an older value would drop only briefly and
  // still end on the right total.
  for (int i = 0; i < 90; ++i) {
    RunFrames(1);
    const int now = std::stoi(health->text());
    fell = fell || now < last;
    last = now;
  }
  EXPECT_FALSE(fell) << "the count goes on from the value on screen";
  EXPECT_EQ(upgrades->CurrentLevel(), 5);
  EXPECT_EQ(health->text(), std::to_string(upgrades->TotalHealthIncrease()));
  EXPECT_EQ(running->EndValue(), static_cast<float>(upgrades->TotalHealthIncrease())) << "the same count, retargeted";
}

TEST_F(VordanScreenTest, HidingDuringACountStopsItOnItsTarget) {
  wallet->SetCurrency(ECurrencyType::VordanUncommon, 1000);
  auto* screen = OpenScreen();
  screen->OnUpgradeButtonClicked();
  // Four frames leave the count unfinished, which the check on the target below makes sure of;
  // otherwise hiding would have nothing to stop.
  RunFrames(4);
  auto* health = screen->_totalHealthIncreaseText.Get();
  // Taken from the manager, which already holds level 1 while the text still counts: (250 + 50) x
  // 1.01 = 303.
  const std::string target = std::to_string(upgrades->TotalHealthIncrease());
  ASSERT_NE(health->text(), target) << "the count is still running";
  ui().Hide<game::VordanUpgradeUI>();
  RunFrames(2);
  EXPECT_EQ(health->text(), target);
  const auto* state = screen->CountStateOf(health);
  // Either the count's record is gone or it has no tween left; both mean that nothing goes on
  // writing to the hidden text.
  EXPECT_TRUE(state == nullptr || !state->Tween);
  EXPECT_TRUE(screen->IsClosing());
}

// As the text reads, an opening resets the counters and a new batch overwrites the start level and
// spent list of one still saving, so its late rollback restored the wrong level and refunds.
TEST_F(VordanScreenTest, ABatchStillSavingAtAReopeningEndsBeforeTheNextOneBegins) {
  wallet->SetCurrency(ECurrencyType::VordanUncommon, 100);
  // Stays on for the whole test, so the second batch's send is held too and needs its own answer.
  upgrades->holdSends = true;
  auto* screen = OpenScreen();
  screen->OnUpgradeButtonClicked();
  screen->OnUpgradeButtonClicked();
  // Both taps are bought and their one send is waiting for a reply before the screen is hidden.
  ASSERT_TRUE(RunUntil([&] { return upgrades->held.size() == 1; }, 60));
  ui().Hide<game::VordanUpgradeUI>();
  RunFrames(2);
  // Showing it again gives back the same screen object, so the unfinished batch and the new
  // opening share their state.
  ASSERT_EQ(ui().Show<game::VordanUpgradeUI>(), screen);
  RunFrames(2);
  screen->OnUpgradeButtonClicked();
  RunFrames(5);
  EXPECT_EQ(upgrades->CurrentLevel(), 2) << "the new tap waits for the saving batch";
  // The refusal takes level 2 back to 0 and returns 35, making 100 again; only then does the
  // waiting tap pay 15, which leaves 85.
  upgrades->Answer(0, false);
  ASSERT_TRUE(RunUntil([&] { return upgrades->held.size() == 2; }, 60));
  EXPECT_EQ(upgrades->CurrentLevel(), 1) << "rolled back to 0, then the waiting tap bought level 1";
  EXPECT_EQ(wallet->GetCurrency(ECurrencyType::VordanUncommon), 100 - 15);
  upgrades->Answer(1, true);
  ASSERT_TRUE(QueueDone(*screen));
  // The second send carries level 1, not 3, so its batch started from the level after the
  // rollback.
  EXPECT_EQ(upgrades->sentLevels, (std::vector<int32_t>{2, 1}));
  EXPECT_EQ(upgrades->CurrentLevel(), 1);
  EXPECT_EQ(Shown(screen->_currentLevelText), "Lv. 1");
}

// ---------------------------------------------------------------- the stats popup

TEST_F(VordanScreenTest, TheStatsPopupSplitsHealthByItsSources) {
  // One row for each state: whether the feature is unlocked, the skill levels to load, and the
  // texts expected for the upgrades, the skills and the total.
  struct Case {
    const char* name;
    bool unlocked;
    std::map<S, int32_t> skillLevels;
    const char* upgrade;
    const char* skill;
    const char* total;
  };
  // Base 1000 (BaseData row 1). A skill at level 2 adds 3 %: 250 x 1.03 = 257.5 -> 258, of which
  // 258 / 1.03 = 250.49 -> 250 is the upgrades' and 7.51 -> 8 the skills'.
  const Case cases[] = {
      {"no skill bonus", true, {}, "250", "0", "1250"},
      {"a skill bonus", true, {{S::VordanTrap, 2}}, "250", "8", "1258"},
      {"feature locked", false, {{S::VordanTrap, 2}}, "0", "0", "1000"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Loading replaces the earlier unlocks, so an empty list locks the feature again. Both bonuses
    // then read 0, although the skill still has level 2.
    unlocks->LoadUnlockData(c.unlocked ? std::vector<int32_t>{static_cast<int32_t>(game::EContentType::Feature_VordanUpgrade)}
                                       : std::vector<int32_t>{});
    skills->LoadSkillLevels(c.skillLevels);
    auto* popup = ui().Show<game::VordanStatsPopupUI>();
    ASSERT_NE(popup, nullptr);
    RunFrames(1);
    EXPECT_EQ(Shown(popup->_baseHealthText), "1000");
    EXPECT_EQ(Shown(popup->_upgradeHealthText), c.upgrade);
    EXPECT_EQ(Shown(popup->_skillHealthText), c.skill);
    EXPECT_EQ(Shown(popup->_chipHealthText), "0");
    EXPECT_EQ(Shown(popup->_totalHealthText), c.total);
    // Closed between the cases, so each one opens the popup anew and no text of the case before is
    // read.
    ui().Hide<game::VordanStatsPopupUI>();
    RunFrames(2);
  }
}

// ---------------------------------------------------------------- the skill screens

// The skin page's well of skins stays inside the panel the upgrade page ends under its skill rows.
// The price reads under a caption that says which figure is held and which is needed, between the
// next level's gains and the price itself; the gains read in green apart from the totals.
TEST_F(VordanScreenTest, ThePriceReadsUnderItsCaptionAndTheGainsApartFromTheTotals) {
  auto* screen = OpenScreen();
  ASSERT_NE(screen, nullptr);
  // The caption is not a member of the screen, so it is found by its name in the template;
  // renaming it there breaks this lookup.
  engine::Transform* caption = screen->_upgradePanel->transform()->Find("CostCaption");
  ASSERT_NE(caption, nullptr);
  auto* captionText = caption->gameObject()->GetComponent<engine::Text>();
  ASSERT_NE(captionText, nullptr);
  EXPECT_EQ(captionText->text(), Text("upgrade_cost_owned_needed"));
  const engine::Rect over = captionText->rectTransform()->WorldRect();
  const engine::Rect cost = screen->_costUIComponent->GetComponent<engine::RectTransform>()->WorldRect();
  const engine::Rect gain = screen->_nextDamageReductionGroup->GetComponent<engine::RectTransform>()->WorldRect();
  // The y axis points up: the caption's lower edge is at or above the price's top, and its upper
  // edge at or below the foot of the gains.
  EXPECT_GE(over.yMin(), cost.yMax());
  EXPECT_LE(over.yMax(), gain.yMin());
  EXPECT_NEAR(over.CenterX(), cost.CenterX(), 1.0f);
  for (const auto* next : {screen->_nextHealthIncreaseText.Get(), screen->_nextDamageReductionText.Get()})
    EXPECT_NE(next->color(), screen->_totalHealthIncreaseText->color());
}

TEST_F(VordanScreenTest, TheSkinPagesWellEndsInsideThePanel) {
  auto* screen = OpenScreen();
  ASSERT_NE(screen, nullptr);
  engine::GameObject* page = screen->_skinPanel.Get();
  ASSERT_NE(page, nullptr);
  // The page is switched on directly, and the frame after it lets the layout give the wells their
  // size.
  page->SetActive(true);
  RunFrames(1);
  auto* body = page->transform()->parent()->GetComponent<engine::RectTransform>();
  const engine::Rect panel = body->WorldRect();
  for (const char* name : {"SkinListPanel", "SkinIconContainer"}) {
    SCOPED_TRACE(name);
    // A missing child and one without a rect transform both come out as null, so one check covers
    // the two.
    auto* well = dynamic_cast<engine::RectTransform*>(screen->_vordanSkinDetailPanel->transform()->Find(name));
    ASSERT_NE(well, nullptr);
    EXPECT_GE(well->WorldRect().yMin(), panel.yMin()) << "the well reaches past the panel's foot";
    // A well collapsed to nothing would also stay inside the panel, so it must have some height as
    // well.
    EXPECT_GT(well->WorldRect().height, 0.0f);
  }
}

TEST_F(VordanScreenTest, SkillRowsShowLockedUnlockedAndLastLevels) {
  // Level 10 is the trap skill's last one, and level 0 stands for a skill not yet unlocked, so one
  // list shows both ends.
  skills->LoadSkillLevels({{S::VordanTrap, 10}, {S::TrapAreaDamage, 0}});
  auto* screen = OpenScreen();
  ASSERT_EQ(screen->SkillItems().size(), 6u);
  // Finds a row by its skill and not by its place, so the order of the list does not matter.
  // Returns null when no row has that skill.
  auto row = [&](S type) -> game::VordanSkillItemUI* {
    for (const auto& item : screen->SkillItems())
      if (item && item->SkillType() == type) return item.Get();
    return nullptr;
  };
  game::VordanSkillItemUI* locked = row(S::TrapAreaDamage);
  ASSERT_NE(locked, nullptr);
  EXPECT_EQ(locked->gameObject()->name(), "VordanSkillItem_TrapAreaDamage");
  // A locked row names the Vordan level that unlocks it ("Lv.{0}"), an unlocked one its own ("LV. {0}").
  EXPECT_EQ(Shown(locked->_skillLevelText), "Lv.5");
  EXPECT_NE(Shown(locked->_skillDescriptionText).find("20"), std::string::npos) << "the level-1 effect";
  EXPECT_FALSE(locked->_upgradeButton->IsInteractable());
  EXPECT_EQ(Shown(locked->_upgradeButtonText), Text("ui_locked"));
  // It looks as it works: a slate face, not the accent of a button that can be pressed.
  EXPECT_EQ(locked->_upgradeButton->targetGraphic()->color(), game::DisabledButtonFace::FACE_COLOR);
  EXPECT_TRUE(locked->_lockedGroup->activeSelf());
  // The row's button is off, so the handler is called directly: it must answer with a toast and
  // open no popup.
  screen->OnSkillItemClicked(S::TrapAreaDamage);
  Step(1);
  EXPECT_TRUE(Toasted(Text("skill_not_unlocked")));
  EXPECT_EQ(ui().IsOpened<game::VordanSkillUpgradePopup>(), nullptr);

  game::VordanSkillItemUI* top = row(S::VordanTrap);
  EXPECT_EQ(Shown(top->_skillLevelText), "LV. 10");
  // The level stands in its own column, clear of the description.
  const engine::Rect level = top->_skillLevelText->rectTransform()->WorldRect();
  const engine::Rect description = top->_skillDescriptionText->rectTransform()->WorldRect();
  // Clear means beside, above or below; edges that just touch are allowed.
  EXPECT_TRUE(level.xMax() <= description.xMin() || level.yMax() <= description.yMin() ||
              description.yMax() <= level.yMin())
      << "the level runs into the description";
  EXPECT_FALSE(top->_upgradeButton->IsInteractable());
  EXPECT_EQ(Shown(top->_upgradeButtonText), Text("max_level"));
  // Invoking the event goes past the switched-off button; at the last level the popup still opens,
  // but with nothing left to buy.
  top->_upgradeButton->onClick.Invoke();
  auto* popup = dynamic_cast<game::VordanSkillUpgradePopup*>(ui().IsOpened<game::VordanSkillUpgradePopup>());
  ASSERT_NE(popup, nullptr);
  RunFrames(2);
  EXPECT_EQ(Shown(popup->_nextLevelText), Text("max_level"));
  EXPECT_EQ(Shown(popup->_costText), Text("max_level"));
  // Colour marks the step to the next value, and the last level has no next value to show.
  EXPECT_EQ(Shown(popup->_skillDescriptionText).find("<color"), std::string::npos);
  EXPECT_NE(Shown(popup->_skillDescriptionText).find("280"), std::string::npos) << "100 + 20 x 9";
  EXPECT_FALSE(popup->_upgradeButton->IsInteractable());
}

TEST_F(VordanScreenTest, TheSkillPopupPricesInColourAndShowsTheSkillsHealthShare) {
  struct Case {
    int32_t level;
    int32_t held;
    const char* cost;
    bool enabled;
    // Grows with the skill level n as (n + n x n) / 2: level 1 gives 1 %, level 2 gives 3 % and
    // level 3 gives 6 %.
    const char* share;
  };
  const Case cases[] = {
      {1, 10, "<color=#00FF00>10</color>/10", true, "+1%"},   // exactly the price of level 2
      {1, 9, "<color=#FF0000>9</color>/10", false, "+1%"},
      {3, 100, "<color=#00FF00>100</color>/20", true, "+6%"},  // (3 + 9) / 2
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    skills->LoadSkillLevels({{S::VordanTrap, c.level}});
    // The held amount decides the colour and the button together: 10 of 10 is green and on, 9 of
    // 10 is red and off.
    wallet->SetCurrency(ECurrencyType::VordanRare, c.held);
    auto* popup = ui().Show<game::VordanSkillUpgradePopup>({S::VordanTrap});
    RunFrames(2);
    EXPECT_EQ(Shown(popup->_costText), c.cost);
    EXPECT_EQ(popup->_upgradeButton->IsInteractable(), c.enabled);
    EXPECT_NE(Shown(popup->_healthBonusText).find(c.share), std::string::npos) << Shown(popup->_healthBonusText);
    EXPECT_EQ(Shown(popup->_currentLevelText), "Lv." + std::to_string(c.level));
    ui().Hide<game::VordanSkillUpgradePopup>();
    RunFrames(2);
  }
  // Back to level 1 to read the preview: the effect starts at 100 and gains 20 with each level, so
  // the next value is 120.
  skills->LoadSkillLevels({{S::VordanTrap, 1}});
  auto* popup = ui().Show<game::VordanSkillUpgradePopup>({S::VordanTrap});
  RunFrames(1);
  EXPECT_NE(Shown(popup->_skillDescriptionText).find("<color=#00FF00>100 >> 120</color>"), std::string::npos)
      << Shown(popup->_skillDescriptionText);
}

TEST_F(VordanScreenTest, TwoFastTapsOnTheSkillPopupBuyOneLevelAndRedrawTheScreen) {
  skills->LoadSkillLevels({{S::VordanTrap, 1}});
  wallet->SetCurrency(ECurrencyType::VordanRare, 100);
  auto* screen = OpenScreen();
  auto* popup = ui().Show<game::VordanSkillUpgradePopup>({S::VordanTrap});
  RunFrames(20);
  // Both taps fall in the same frame. Unlike the upgrade screen, which queues its taps, the popup
  // drops the second while the first purchase runs, so 100 - 10 leaves 90.
  popup->OnUpgradeButtonClicked();
  popup->OnUpgradeButtonClicked();
  ASSERT_TRUE(Step([&] { return !popup->IsUpgrading(); }, 120));
  Step(1);
  EXPECT_EQ(skills->GetSkillLevel(S::VordanTrap), 2);
  EXPECT_EQ(wallet->GetCurrency(ECurrencyType::VordanRare), 90);
  EXPECT_EQ(Shown(popup->_currentLevelText), "Lv.2");
  EXPECT_TRUE(Toasted(Text("skill_upgrade_complete")));
  // Level 2 is worth 3 %; the screen under the popup shows it without being opened again.
  EXPECT_NE(Shown(screen->_skillHealthBonusText).find("+3%"), std::string::npos) << "the open screen redrew";
}

TEST_F(VordanScreenTest, ASkillPopupWithoutASkillTypeHidesItself) {
  ui().Show<game::VordanSkillUpgradePopup>();
  // The popup was shown without arguments; these frames give it time to close itself.
  RunFrames(3);
  EXPECT_EQ(ui().IsOpened<game::VordanSkillUpgradePopup>(), nullptr);
}

// ---------------------------------------------------------------- the hub's Vordan door

TEST_F(VordanScreenTest, TheHubsVordanDoorOpensTheScreenOnlyOnceTheFeatureIsOpen) {
  // Replaces the unlocks from SetUp with none, so the hub opens with its Vordan door locked.
  unlocks->LoadUnlockData({});
  auto* hub = ui().Show<game::HeadquarterUI>();
  ASSERT_NE(hub, nullptr);
  RunFrames(2);
  EXPECT_TRUE(hub->_vordanUpgradeLockIcon->activeSelf());
  ASSERT_TRUE(hub->_vordanUpgradeRedDot);
  EXPECT_EQ(hub->_vordanUpgradeRedDot->NodeID(), "Lobby.Headquarter.VordanUpgrade");
  hub->OnVordanUpgradeButtonClicked();
  Step(1);
  EXPECT_TRUE(Toasted(game::LocalizationManager::GetLocalizedTextFormat("unlock_level_format", 30)));
  EXPECT_EQ(ui().IsOpened<game::VordanUpgradeUI>(), nullptr);
  unlocks->LoadUnlockData({static_cast<int32_t>(game::EContentType::Feature_VordanUpgrade)});
  // The hub sets its lock marks when it opens, so it has to be closed and shown again before the
  // icon goes away.
  ui().Hide<game::HeadquarterUI>();
  RunFrames(2);
  hub = ui().Show<game::HeadquarterUI>();
  RunFrames(2);
  EXPECT_FALSE(hub->_vordanUpgradeLockIcon->activeSelf());
  hub->_vordanUpgradeButton->onClick.Invoke();
  RunFrames(2);
  EXPECT_NE(ui().IsOpened<game::VordanUpgradeUI>(), nullptr);
}

// A tap on the hub's blank face, between its doors, closes the hub as its close button does.
TEST_F(VordanScreenTest, ATapOnTheHubsBlankFaceClosesIt) {
  auto* hub = ui().Show<game::HeadquarterUI>();
  ASSERT_NE(hub, nullptr);
  RunFrames(2);
  ASSERT_NE(hub->_backgroundButton.Get(), nullptr) << "the template sets the background button";
  // The midpoint of two neighbouring doors' centres, found from the layout itself so that it
  // follows the doors if they move.
  const engine::Vector2 between =
      (engine::EventSystem::ElementCenter(hub->_vordanUpgradeButton->gameObject()) +
       engine::EventSystem::ElementCenter(hub->_minionButton->gameObject())) * 0.5f;
  // Tap returns the object that took it, so a door or another element lying over the background
  // would fail this check.
  EXPECT_EQ(engine::EventSystem::Current().Tap(between), hub->_backgroundButton->gameObject());
  RunFrames(2);
  EXPECT_EQ(ui().IsOpened<game::HeadquarterUI>(), nullptr);
}

// The Vordan screen stands over the dimmed hub it opens from, not over the bare lobby, so the lit
// Headquarter tab names the screen a player sees behind it; the hub comes back whole when it closes.
TEST_F(VordanScreenTest, TheVordanScreenStandsOverTheHubItOpensFrom) {
  auto* hub = ui().Show<game::HeadquarterUI>();
  ASSERT_NE(hub, nullptr);
  RunFrames(2);
  hub->_vordanUpgradeButton->onClick.Invoke();
  RunFrames(3);
  ASSERT_NE(ui().IsOpened<game::VordanUpgradeUI>(), nullptr);
  EXPECT_GT(engine::CanvasGroup::EffectiveAlpha(hub->gameObject()), 0.9f) << "the hub is still drawn under it";
  // The hub's head goes out of sight whole under the screen's own page: its bar is not drawn, and
  // its close button on its title band lies under the screen's page, drawn after it.
  const auto drawn = [](const engine::GameObject* part) {
    for (const auto& item : engine::UiSystem::Current().BuildDrawList())
      if (item.graphic->transform()->IsChildOf(part->transform())) return true;
    return false;
  };
  EXPECT_FALSE(drawn(hub->_topCurrencyBox->gameObject()));
  {
    // One list for both lookups, so that their places in the drawing order can be compared.
    const auto list = engine::UiSystem::Current().BuildDrawList();
    const engine::GameObject* page = ui().IsOpened<game::VordanUpgradeUI>()->gameObject();
    // The place of the first drawn element belonging to the part, or the list's size when nothing
    // of it is drawn. A smaller number is drawn earlier and so lies further below.
    const auto at = [&](const engine::GameObject* part) {
      for (size_t i = 0; i < list.size(); ++i)
        if (list[i].graphic->transform()->IsChildOf(part->transform())) return i;
      return list.size();
    };
    EXPECT_LT(at(hub->_closeButton->gameObject()), at(page)) << "the hub's close button shows over the screen";
    // Being drawn later is not enough to cover the button; the page's box must also enclose it
    // whole.
    EXPECT_TRUE(support::Encloses(page->GetComponent<engine::RectTransform>()->WorldRect(),
                                  hub->_closeButton->GetComponent<engine::RectTransform>()->WorldRect()));
  }
  ui().Hide<game::VordanUpgradeUI>();
  RunFrames(2);
  EXPECT_TRUE(drawn(hub->_closeButton->gameObject()));
  EXPECT_GT(engine::CanvasGroup::EffectiveAlpha(hub->gameObject()), 0.9f);
  // Being visible is not enough: the hub must take taps again once the screen above it is gone.
  EXPECT_TRUE(engine::CanvasGroup::EffectiveBlocksRaycasts(hub->gameObject()));
}

TEST_F(VordanScreenTest, TheHubsMinionDoorIsGatedItsBadgesAreBoundAndUnknownScreensOpenNothing) {
  unlocks->LoadUnlockData({});
  auto* hub = ui().Show<game::HeadquarterUI>();
  ASSERT_NE(hub, nullptr);
  RunFrames(2);
  EXPECT_TRUE(hub->_minionLockIcon->activeSelf());
  ASSERT_TRUE(hub->_minionRedDot);
  EXPECT_EQ(hub->_minionRedDot->NodeID(), "Lobby.Headquarter.Minion");
  EXPECT_EQ(hub->_minionRedDot->gameObject(), hub->_minionButton->gameObject()) << "a missing badge is added to the door";
  EXPECT_EQ(hub->_enemyBookRedDot->NodeID(), "Lobby.Headquarter.EnemyBook");
  hub->_minionButton->onClick.Invoke();
  Step(1);
  // The level is read from the unlock table and not written here, so a change in the table does
  // not break the check.
  const int32_t level = unlocks->GetRequiredLevelForContent(game::EContentType::Feature_Minion);
  EXPECT_TRUE(Toasted(game::LocalizationManager::GetLocalizedTextFormat("unlock_level_format", level)));

  // Unlocked while the hub stays open: the mark stays until the next opening, the press already
  // asks for the minion screen, which this build refuses by name.
  unlocks->LoadUnlockData({static_cast<int32_t>(game::EContentType::Feature_Minion)});
  hub->_minionButton->onClick.Invoke();
  Step(1);
  EXPECT_TRUE(hub->_minionLockIcon->activeSelf());
  EXPECT_TRUE(HasLog(engine::LogLevel::Error, "MinionMainUI"));
  // Only the minion feature is unlocked at this point, yet the enemy book's door passes its
  // request on, so that door is not gated here.
  hub->_enemyBookButton->onClick.Invoke();
  EXPECT_TRUE(HasLog(engine::LogLevel::Error, "EnemyBookUI"));
  ui().Hide<game::HeadquarterUI>();
  RunFrames(2);
  hub = ui().Show<game::HeadquarterUI>();
  RunFrames(2);
  EXPECT_FALSE(hub->_minionLockIcon->activeSelf());
}

}  // namespace
