/*
 * Drives the real loading screen through the UI manager and checks its bar, label and closing
 * against simulated time. A test opens the screen, reports progress, lets frames run, then reads
 * the screen's fields directly. Reported progress sets how far the bar may go, while elapsed
 * frames move it, so a check on the bar needs frames to run after the report.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "game/scenes/ScenesFixture.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Slider.h"
#include "game/ui/core/LoadingUI.h"

namespace {

using game::LoadingUI;

class LoadingUITest : public test_scenes::ScenesTest {
 protected:
  LoadingUI* Open(game::UIParams params = {}) {
    auto* screen = ui().Show<LoadingUI>(params);
    EXPECT_NE(screen, nullptr);
    return screen;
  }
};

TEST_F(LoadingUITest, LivesOnTheTutorialLayerAndIsKeptForReuse) {
  LoadingUI* screen = Open();
  EXPECT_EQ(screen->uiPosition, game::eUIPosition::Tutorial);
  ui().Hide<LoadingUI>();
  // Hiding is not immediate: the closing may wait up to 120 frames for the bar to fill, so 130
  // frames outlast it.
  RunFrames(130);
  EXPECT_EQ(ui().IsOpened<LoadingUI>(), nullptr);
  EXPECT_EQ(Open(), screen) << "the hidden screen comes back";
}

// The opening completes at once: a scene change that waits for the screen loses no frame to it.
TEST_F(LoadingUITest, TheOpeningCompletesAtOnce) {
  engine::Task<engine::Ref<LoadingUI>> opening = ui().ShowAsync<LoadingUI>(game::UIParams{std::string("loading")});
  ASSERT_TRUE(opening.IsCompleted());
  ASSERT_NE(opening.GetResult().Get(), nullptr);
  EXPECT_EQ(opening.GetResult()->messageLabel->text(), "loading");
}

TEST_F(LoadingUITest, WithoutReportsTheBarStopsAtTheFirstGate) {
  LoadingUI* screen = Open();
  RunFor(3.0f);
  EXPECT_FLOAT_EQ(screen->displayedProgress, 0.3f);
  EXPECT_EQ(screen->progressLabel->text(), "30%");
  EXPECT_EQ(screen->currentGateIndex, 0);
}

TEST_F(LoadingUITest, GatesFollowTheRealProgressAndHoldBelowTheEnd) {
  LoadingUI* screen = Open();
  // Reports are scaled by 0.9, so 0.5 counts as 0.45. That is past the gate at 0.3 but short of
  // 0.6, where the bar then stops.
  screen->SetProgress(0.5f);  // real 0.45: the first gate is reached
  RunFor(3.0f);
  EXPECT_FLOAT_EQ(screen->displayedProgress, 0.6f) << "one gate ahead of 0.45";
  screen->SetProgress(0.99f);  // real 0.891: not yet the third gate
  RunFor(3.0f);
  EXPECT_LE(screen->displayedProgress, 0.9f + screen->gateEpsilon);
  EXPECT_FALSE(screen->IsLoadCompleted());
}

TEST_F(LoadingUITest, ACompletedLoadCreepsButNeverPastTheWaitingMaximum) {
  LoadingUI* screen = Open();
  screen->SetProgress(1.0f);
  EXPECT_TRUE(screen->IsLoadCompleted());
  // Expected curve: from 0.9 towards 0.999 with a time constant of 4 s, giving about 0.939 after 2
  // s and 0.963 after 4 s.
  auto creep = [](float t) { return 0.9f + (0.999f - 0.9f) * (1.0f - std::exp(-t / 4.0f)); };
  RunFor(2.0f);
  EXPECT_NEAR(screen->displayedProgress, creep(2.0f), 0.01f);
  RunFor(2.0f);
  EXPECT_NEAR(screen->displayedProgress, creep(4.0f), 0.01f) << "about 63 % of the way after 4 s";
  RunFor(60.0f);
  EXPECT_LE(screen->displayedProgress, 0.999f);
  EXPECT_GT(screen->displayedProgress, 0.99f);
  EXPECT_EQ(screen->progressLabel->text(), "") << "no percentage from 95 % on";
  screen->SetProgress(0.5f);
  EXPECT_FALSE(screen->IsLoadCompleted()) << "a lower report returns to loading";
}

TEST_F(LoadingUITest, ClosingFillsFastAndWaitsAtMost120Frames) {
  LoadingUI* screen = Open();
  screen->SetProgress(0.45f);
  RunFor(2.0f);
  // Set by hand so that exactly 0.6 is left to fill, whatever the two seconds before did.
  screen->displayedProgress = 0.4f;
  const int64_t start = engine::Time::frameCount();
  ui().Hide<LoadingUI>();
  ASSERT_TRUE(RunUntil([&] { return !screen->gameObject()->activeSelf(); }, 200));
  EXPECT_FLOAT_EQ(screen->displayedProgress, 1.0f);
  const int64_t frames = engine::Time::frameCount() - start;
  // At 60 frames a second 0.15 s is 9 frames; the upper bound of 14 also rules out a closing that
  // ended by the 120-frame limit.
  EXPECT_GE(frames, 9) << "0.6 at 4 per second is about 0.15 s";
  EXPECT_LE(frames, 14);

  // A bar that cannot move: the closing still ends after 120 frames.
  screen = Open();
  // With no fill speed only the frame limit can end the closing. The reopened bar must start below
  // full, or there would be nothing to wait for.
  screen->fastFillSpeed = 0.0f;
  const int64_t stuck = engine::Time::frameCount();
  ui().Hide<LoadingUI>();
  ASSERT_TRUE(RunUntil([&] { return !screen->gameObject()->activeSelf(); }, 400));
  const int64_t waited = engine::Time::frameCount() - stuck;
  EXPECT_GE(waited, LoadingUI::CLOSE_WAIT_FRAMES);
  EXPECT_LE(waited, LoadingUI::CLOSE_WAIT_FRAMES + 5);
}

TEST_F(LoadingUITest, OpeningValuesAndPercentages) {
  LoadingUI* screen = Open({std::string("씬 이동"), false});
  EXPECT_EQ(screen->messageLabel->text(), "씬 이동");
  EXPECT_FALSE(screen->progressSlider->gameObject()->activeSelf());
  screen->SetProgress(0.2f, "상태");
  EXPECT_EQ(screen->messageLabel->text(), "상태");
  // Exact halves round to the even number: 12.5 gives 12 and 37.5 gives 38.
  EXPECT_EQ(LoadingUI::PercentText(0.125f), "12%");
  EXPECT_EQ(LoadingUI::PercentText(0.375f), "38%");
  // The cut-off tests the unrounded value, so 0.949 still shows as 95% while 0.95 gives an empty
  // text.
  EXPECT_EQ(LoadingUI::PercentText(0.949f), "95%");
  EXPECT_EQ(LoadingUI::PercentText(0.95f), "");
  EXPECT_EQ(LoadingUI::PercentText(0.0f), "0%");
}

}  // namespace
