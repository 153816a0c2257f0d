// The race tower's special card: the card service as the roulette's provider (the floor's one
// special level-up, the reroll allowance and its minimum batches) and the roulette popup over the
// UI core (reels stopping on empty faces without cards, the reroll by a watched ad only, each reel a
// masked window of one face whether it stands or spins).

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/object/Template.h"
#include "engine/time/Clock.h"
#include "engine/localization/LocalizationService.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiCheck.h"
#include "game/battle/cards/ui/CardViewTemplates.h"
#include "game/core/automation/GameUiCheck.h"
#include "game/core/managers/ServiceAccessor.h"
#include "game/modes/race_tower/RaceTowerBuffService.h"
#include "game/modes/race_tower/ui/RaceTowerSpecialCardSelectionUI.h"
#include "game/modes/race_tower/ui/RaceTowerSpecialCardTemplates.h"
#include "game/services/ads/IRewardedAdManager.h"
#include "game/ui/UITestScreens.h"
#include "game/ui/widgets/units/UnitSlotComponent.h"

namespace {

using game::RaceTowerCardService;
using game::RaceTowerSpecialCardSelectionUI;

// Runs the draw over twenty seeds, with a new service each time so nothing carries over. The
// schedule is told how many level-ups the floor has, and the drawn position must lie between 1 and
// the service's maximum.
TEST(RaceTowerCardServiceRoulette, TheSpecialCardComesOnceOnTheDrawnLevelUp) {
  for (int32_t seed = 1; seed <= 20; ++seed) {
    RaceTowerCardService cards;
    cards.SetSeed(seed);
    cards.GenerateSpecialCardSchedule(12);
    const int32_t ordinal = cards.SpecialCardOrdinal();
    ASSERT_GE(ordinal, 1);
    ASSERT_LE(ordinal, RaceTowerCardService::MaxSpecialCardOrdinal);
    int32_t taken = 0;
    int32_t takenAt = 0;
    // One call stands for one level-up, so the service itself has to count the calls. With a drawn
    // ordinal of 4, calls 1 to 3 return false, call 4 returns true and calls 5 to 12 return false
    // again. The count catches a second grant, and the position catches a shift by one.
    for (int32_t levelUp = 1; levelUp <= 12; ++levelUp) {
      if (cards.TryTakeSpecialCard()) {
        ++taken;
        takenAt = levelUp;
      }
    }
    EXPECT_EQ(taken, 1) << seed;
    EXPECT_EQ(takenAt, ordinal) << seed;
  }
  RaceTowerCardService none;
  none.GenerateSpecialCardSchedule(0);
  EXPECT_FALSE(none.TryTakeSpecialCard()) << "a floor without level-ups has no special card";
}

TEST(RaceTowerCardServiceRoulette, RerollsStopAtThreeAndEachGuaranteesItsMinimumBatch) {
  RaceTowerCardService cards;
  cards.SetSeed(3);
  cards.GenerateSpecialCardSchedule(5);
  // One row per reroll state: the minimum the next reroll would promise, and the lower bound of a
  // batch drawn right now. Each row's lower bound equals the promise of the row before it, for
  // example 3 promised before the first reroll and at least 3 drawn after it.
  struct Step {
    int32_t nextMinimum;
    int32_t least;
  };
  // Before any reroll a batch holds 1 to 5 cards; after the n-th at least 3, 4, 5.
  for (const Step& s : {Step{3, 1}, Step{4, 3}, Step{5, 4}, Step{5, 5}}) {
    EXPECT_EQ(cards.GetNextRerollMinCardCount(), s.nextMinimum) << cards.AdRerollCount();
    // The batch size is drawn at random within bounds, so thirty draws sample each state. Drawing
    // must not use up a reroll, or the rows would fall out of step.
    for (int32_t draw = 0; draw < 30; ++draw) {
      const int32_t n = cards.CalculateRouletteCardCount();
      EXPECT_GE(n, s.least);
      EXPECT_LE(n, RaceTowerCardService::MaxRouletteCards);
    }
    // Spent only after the state's checks. The loop spends four times, the last time with three
    // rerolls already used, so a call past the limit has to leave the count at 3.
    cards.ConsumeReroll();
  }
  EXPECT_EQ(cards.AdRerollCount(), 3);
  EXPECT_FALSE(cards.CanReroll());
  cards.GenerateSpecialCardSchedule(5);
  EXPECT_TRUE(cards.CanReroll()) << "a new floor brings new rerolls";
}

// Provider with fixed answers for the popup tests. The screen drives it through the interface, and
// the tests read the public counters to see which calls arrived and how often.
class SpecialCardRules final : public game::IRouletteCardProvider {
 public:
  int32_t rerolls = 0;
  int32_t resets = 0;
  bool autoSelect = false;
  int32_t fastEntered = 0;
  void ResetForNewStage() override { ++resets; }
  // A constant batch size keeps the screen tests free of chance. The count alone puts no card on a
  // reel: the first screen test still expects empty faces.
  int32_t CalculateRouletteCardCount() override { return 3; }
  int32_t MaxAdRerollCount() const override { return 3; }
  int32_t AdRerollCount() const override { return rerolls; }
  int32_t GetNextRerollMinCardCount() const override { return 3 + rerolls; }
  bool CanReroll() const override { return rerolls < 3; }
  void ConsumeReroll() override { ++rerolls; }
  bool IsAutoSelectEnabled() const override { return autoSelect; }
  // Follows from the counter, so the first entry into fast progress switches it on for the rest of
  // the test.
  bool IsFastAutoProgress() const override { return fastEntered > 0; }
  void EnterFastAutoProgress() override { ++fastEntered; }
  // The countdown test's titles and waits are built on these five seconds; change them together.
  float AutoSelectDurationSeconds() const override { return 5.0f; }
  std::string AdPlacementKey() const override { return "special_reroll"; }
};

// Ad service that counts its calls and reports a watched ad before the call returns. The reroll
// has therefore already happened when the button handler comes back, and a test can check it
// without running frames. The failure callback is never called.
class SpecialCardAds final : public game::IRewardedAdManager {
 public:
  int32_t shown = 0;
  void ShowRewardedAd(const std::string&, std::function<void()> onAdComplete, std::function<void()>) override {
    ++shown;
    onAdComplete();
  }
};

class RaceTowerSpecialCardScreenTest : public test_ui::ManagersTest {
 protected:
  // The templates are registered after the base setup and before any test opens the popup. A new
  // provider per test starts its counters at zero.
  void SetUp() override {
    ManagersTest::SetUp();
    game::RaceTowerSpecialCardTemplates::RegisterAll();
    provider = std::make_shared<SpecialCardRules>();
  }
  void TearDown() override {
    // The bound ad service is a local of the test body and is already destroyed here, so the
    // binding goes before the popups close and frames run. The frames then let the hiding proceed
    // before the base teardown.
    pellum::MainInstaller::Clean<game::IRewardedAdManager>();
    ui().HideAllPopups().Forget();
    RunFrames(3);
    ManagersTest::TearDown();
  }
  RaceTowerSpecialCardSelectionUI* Open() {
    std::shared_ptr<game::IRouletteCardProvider> rules = provider;
    // Captures the fixture, so the popup must not call it after the fixture is gone. It counts
    // rather than sets a flag, so a second completion would show.
    std::function<void()> done = [this] { ++completions; };
    return ui().Show<RaceTowerSpecialCardSelectionUI>({rules, done});
  }
  void SpinOut(RaceTowerSpecialCardSelectionUI* screen) {
    // The wait is bounded, and its result is dropped: a caller that depends on the reels having
    // stopped checks that itself.
    RunUntil([screen] { return !screen->IsAnimating(); }, 400);
  }

  std::shared_ptr<SpecialCardRules> provider;
  int32_t completions = 0;
};

TEST_F(RaceTowerSpecialCardScreenTest, WithoutCardsEveryReelStopsEmptyAndTheConfirmClosesAndCompletes) {
  RaceTowerSpecialCardSelectionUI* screen = Open();
  ASSERT_NE(screen, nullptr);
  EXPECT_TRUE(engine::Templates::Exists(game::CardViewTemplates::CARD_CHOICE_PATH)) << "a confirmed pick's flying copy";
  EXPECT_EQ(provider->resets, 1);
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.0f) << "game time stands still";
  EXPECT_TRUE(screen->IsAnimating());
  screen->OnConfirmButtonClicked();
  EXPECT_FALSE(screen->IsClosing()) << "ignored while the reels spin";
  // The reels come to rest although the time scale is 0, so the spin cannot depend on scaled game
  // time.
  SpinOut(screen);
  ASSERT_FALSE(screen->IsAnimating());
  for (int32_t k = 0; k < RaceTowerSpecialCardSelectionUI::REEL_COUNT; ++k) {
    game::RaceTowerRouletteItemUI* face = screen->GetVisibleItemUI(k);
    ASSERT_NE(face, nullptr) << k;
    EXPECT_TRUE(face->IsEmpty()) << k;
    EXPECT_FALSE(face->IsInteractable()) << "an empty result cannot be opened";
  }
  screen->OnConfirmButtonClicked();
  // Closing takes frames, so the test waits for the completion callback before it looks at the
  // popup and the time scale.
  RunUntil([&] { return completions > 0; }, 120);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(ui().IsOpened<RaceTowerSpecialCardSelectionUI>(), nullptr);
  EXPECT_GT(engine::Time::timeScale(), 0.0f);
}

// The five hero slots above the reels: one without a hero shows the empty slot's frame, not a
// flat grey square.
TEST_F(RaceTowerSpecialCardScreenTest, AHeroSlotWithoutItsHeroShowsTheEmptySlotFrame) {
  RaceTowerSpecialCardSelectionUI* screen = Open();
  ASSERT_NE(screen, nullptr);
  RunFrames(2);
  for (int32_t k = 0; k < RaceTowerSpecialCardSelectionUI::REEL_COUNT; ++k) {
    SCOPED_TRACE(k);
    game::UnitSlotComponent* slot = screen->_unitSlotComponents[static_cast<size_t>(k)].Get();
    ASSERT_NE(slot, nullptr);
    // Sets the empty state explicitly, so the check does not depend on what the slot showed after
    // opening.
    slot->SetEmptyState();
    engine::Transform* empty = slot->transform()->Find("UnitAbsent/Empty");
    ASSERT_NE(empty, nullptr);
    EXPECT_TRUE(empty->gameObject()->activeInHierarchy());
    auto* plate = empty->GetComponent<engine::Image>();
    ASSERT_NE(plate, nullptr);
    ASSERT_NE(plate->sprite(), nullptr) << "a flat box";
    EXPECT_NE(plate->sprite()->name().find("empty_slot"), std::string::npos) << plate->sprite()->name();
  }
}

// What the UI check finds on the screen alone, one line a finding.
std::string ScreenFindings(const RaceTowerSpecialCardSelectionUI& screen) {
  engine::UiCheckOptions options = game::GameUiCheck::Options();
  // Limits the check to this screen's objects. An empty result means no finding; otherwise the
  // failed comparison prints the findings themselves.
  options.root = screen.gameObject();
  std::string lines;
  for (const engine::UiFinding& finding : engine::UiCheck::Run(options)) lines += finding.Line() + "\n";
  return lines;
}

// The faces of reel k whose centre lies inside the reel's window.
int32_t FacesInWindow(const RaceTowerSpecialCardSelectionUI& screen, int32_t reel) {
  const auto& slot = screen._slotItems[static_cast<size_t>(reel)];
  const auto* window = slot.root->GetComponent<engine::RectTransform>();
  int32_t inside = 0;
  for (const auto& face : slot.items) {
    const auto corners = face->gameObject()->GetComponent<engine::RectTransform>()->GetWorldCorners();
    // Midpoint of two opposite corners: (100, 200) and (300, 400) give (200, 300). Testing the
    // centre leaves out a neighbouring face that only reaches into the window with its edge.
    const engine::Vector2 centre{(corners[0].x + corners[2].x) / 2.0f, (corners[0].y + corners[2].y) / 2.0f};
    if (window->ContainsScreenPoint(centre)) ++inside;
  }
  return inside;
}

TEST_F(RaceTowerSpecialCardScreenTest, EachReelShowsOneFaceThroughItsMaskedWindowAtRestAndWhileSpinning) {
  // Opened without rules, as a screen is looked at alone: the reels stand with a hero on each.
  auto* idle = ui().Show<RaceTowerSpecialCardSelectionUI>();
  ASSERT_NE(idle, nullptr);
  RunFrames(2);
  EXPECT_EQ(ScreenFindings(*idle), "");
  for (int32_t k = 0; k < RaceTowerSpecialCardSelectionUI::REEL_COUNT; ++k) EXPECT_EQ(FacesInWindow(*idle, k), 1) << k;
  ui().Hide(idle);
  RunFrames(3);

  RaceTowerSpecialCardSelectionUI* screen = Open();
  ASSERT_NE(screen, nullptr);
  RunFrames(30);
  // Makes sure the thirty frames end inside the spin; with a shorter spin the mid-spin check would
  // only look at resting reels.
  ASSERT_TRUE(screen->IsAnimating());
  EXPECT_EQ(ScreenFindings(*screen), "") << "mid-spin";
  SpinOut(screen);
  EXPECT_EQ(ScreenFindings(*screen), "");
  for (int32_t k = 0; k < RaceTowerSpecialCardSelectionUI::REEL_COUNT; ++k) {
    EXPECT_EQ(FacesInWindow(*screen, k), 1) << k;
    const auto* result = screen->GetVisibleItemUI(k)->gameObject()->GetComponent<engine::RectTransform>();
    EXPECT_NEAR(result->anchoredPosition().y, 0.0f, 0.01f) << "the result stands on the centre line, reel " << k;
  }
}

TEST_F(RaceTowerSpecialCardScreenTest, ARerollIsPaidWithAWatchedAdOrGrantedAtOnceWithoutTheAdService) {
  RaceTowerSpecialCardSelectionUI* screen = Open();
  ASSERT_NE(screen, nullptr);
  engine::Animator* reels = screen->_slotAnimator.Get();
  ASSERT_NE(reels, nullptr);
  const int32_t next = engine::Animator::StringToHash(RaceTowerSpecialCardSelectionUI::NEXT_TRIGGER);
  SpinOut(screen);
  // The trigger has to be unset before the click, or finding it set afterwards would prove
  // nothing.
  EXPECT_FALSE(reels->GetTrigger(next));
  screen->OnWatchAdButtonClicked();
  EXPECT_EQ(provider->rerolls, 1) << "no ad service: the reroll comes at once";
  EXPECT_TRUE(screen->IsAnimating()) << "the batch spins again";
  EXPECT_TRUE(reels->GetTrigger(next)) << "the reel row plays its reroll pulse";
  SpinOut(screen);

  SpecialCardAds ads;
  // Binds the address of a local, which has to outlive every click below; the teardown removes the
  // binding.
  pellum::MainInstaller::Bind<game::IRewardedAdManager>(&ads);
  screen->OnWatchAdButtonClicked();
  EXPECT_EQ(ads.shown, 1);
  EXPECT_EQ(provider->rerolls, 2);
  EXPECT_TRUE(screen->IsAnimating()) << "the batch spins again";
  screen->OnWatchAdButtonClicked();
  EXPECT_EQ(ads.shown, 1) << "ignored while spinning";
}

// With the auto choice on, the title counts the seconds down after each spin and the countdown's
// end enters fast auto progress and confirms. A cancelled countdown gives the title back as the
// fixed "Level Up", whatever the language.
TEST_F(RaceTowerSpecialCardScreenTest, TheCountdownCountsDownThenConfirmsAndACancelBringsBackTheFixedTitle) {
  auto& texts = engine::LocalizationService::Default();
  if (!texts.IsInitialized()) texts.Initialize();
  // Restores the locale in its destructor, so a failed assertion that leaves the test early does
  // not pass Korean on to later tests. The code is read before the switch below, with "en" when no
  // locale is selected.
  struct LocaleBack {
    std::string code;
    ~LocaleBack() { engine::LocalizationService::Default().SetSelectedLocale(code); }
  } back{texts.SelectedLocale() != nullptr ? texts.SelectedLocale()->code : "en"};
  texts.SetSelectedLocale("ko");
  provider->autoSelect = true;
  RaceTowerSpecialCardSelectionUI* screen = Open();
  ASSERT_NE(screen, nullptr);
  SpinOut(screen);
  EXPECT_EQ(screen->_title->text(), "5");
  // Without an ad service the reroll is granted at once, so this click both cancels the countdown
  // and starts a second spin, after which the count begins again at 5.
  screen->OnWatchAdButtonClicked();
  EXPECT_EQ(screen->_title->text(), "Level Up") << "the ad button stops the countdown";
  SpinOut(screen);
  std::vector<std::string> titles;
  for (int32_t second = 0; second < 5; ++second) {
    titles.push_back(screen->_title->text());
    // Each title is read before its wait, at about 0, 1, 2, 3 and 4 seconds. The last wait is only
    // half a second, ending near 4.5 of 5, so fast progress must not have been entered yet.
    RunFor(second < 4 ? 1.0f : 0.5f);
  }
  EXPECT_EQ(titles, (std::vector<std::string>{"5", "4", "3", "2", "1"}));
  EXPECT_EQ(provider->fastEntered, 0);
  EXPECT_TRUE(RunUntil([&] { return completions > 0; }, 240)) << "the countdown's end confirms";
  EXPECT_EQ(provider->fastEntered, 1);
  EXPECT_EQ(provider->rerolls, 1) << "no ad removal: the end confirms rather than rerolls";
}

}  // namespace
