#include <gtest/gtest.h>

#include "game/ui/UITestScreens.h"
#include "engine/object/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "game/ui/core/UIManager.h"

namespace {

using game::UIParams;
using test_ui::LayerScreen;

// Screens whose hooks destroy their own object at once, with no coroutine of theirs running to
// keep its memory: the manager must not touch the screen once the hook has returned.
class DestroyedOnOpen : public LayerScreen<2> {
 public:
  void Opened(const UIParams&) override { engine::Object::DestroyImmediate(gameObject()); }
};
class DestroyedOnReopen : public LayerScreen<2> {
 public:
  void OnShowWhileOpen(const UIParams&) override { engine::Object::DestroyImmediate(gameObject()); }
};

class DestroyedOnClose : public LayerScreen<2> {
 public:
  void Closed(const UIParams&) override { engine::Object::DestroyImmediate(gameObject()); }
};

class Plain : public LayerScreen<0> {};
class OpenedDuringCleanup : public LayerScreen<0> {};
// Opens a screen when its fade ends or is stopped.
class FadeThenOpen : public LayerScreen<0> {
 public:
  engine::Task<> FadeAsync() {
    auto fade = engine::Tweens::Fade(gameObject()->GetComponent<engine::CanvasGroup>(), 0.0f, 5.0f);
    co_await engine::Tweens::WaitForCompletion(fade);
    opened = game::FindRootManager<game::UIManager>()->Show<OpenedDuringCleanup>() != nullptr;
  }
  bool opened = false;
};

// Destroys itself at once when its fade ends or is stopped.
class DestroyedAfterFade : public LayerScreen<2> {
 public:
  engine::Task<> FadeAsync() {
    auto fade = engine::Tweens::Fade(gameObject()->GetComponent<engine::CanvasGroup>(), 0.0f, 5.0f);
    co_await engine::Tweens::WaitForCompletion(fade);
    engine::Object::DestroyImmediate(gameObject());
  }
};
class KeptDestroyedAfterFade : public DestroyedAfterFade {
 protected:
  void OnCreate() override {
    DestroyedAfterFade::OnCreate();
    uiOptions.isDestroyOnHide = false;
  }
};

class ScreenLifetimeTest : public test_ui::ManagersTest {};

TEST_F(ScreenLifetimeTest, AnOpeningHookThatDestroysItsScreenAtOnceLeavesNothingOpen) {
  RegisterScreen<DestroyedOnOpen>();
  EXPECT_EQ(ui().Show<DestroyedOnOpen>(), nullptr);
  EXPECT_EQ(ui().IsOpened<DestroyedOnOpen>(), nullptr);
  EXPECT_EQ(LiveScreens<DestroyedOnOpen>(), 0u);

  engine::Task<engine::Ref<DestroyedOnOpen>> opening = ui().ShowAsync<DestroyedOnOpen>();
  RunFrames(2);
  ASSERT_TRUE(opening.IsCompleted());
  EXPECT_FALSE(opening.GetResult());
  EXPECT_EQ(ui().IsOpened<DestroyedOnOpen>(), nullptr);

  RegisterScreen<DestroyedOnReopen>();
  ASSERT_NE(ui().Show<DestroyedOnReopen>(), nullptr);
  RunFrames(2);
  EXPECT_EQ(ui().Show<DestroyedOnReopen>(), nullptr) << "the reopening destroyed it";
  EXPECT_EQ(ui().IsOpened<DestroyedOnReopen>(), nullptr);
  EXPECT_EQ(LiveScreens<DestroyedOnReopen>(), 0u);
}

// One closing by type, one bulk closing of the layer.
TEST_F(ScreenLifetimeTest, AClosedHookThatDestroysItsScreenAtOnceEndsTheClosing) {
  RegisterScreen<DestroyedOnClose>();
  for (bool bulk : {false, true}) {
    ASSERT_NE(ui().Show<DestroyedOnClose>(), nullptr);
    RunFrames(2);
    engine::Task<> closing = bulk ? ui().HideAllPopups() : ui().HideAsync<DestroyedOnClose>();
    RunFrames(2);
    EXPECT_TRUE(closing.IsCompleted()) << "bulk " << bulk;
    EXPECT_EQ(ui().IsOpened<DestroyedOnClose>(), nullptr);
    EXPECT_EQ(LiveScreens<DestroyedOnClose>(), 0u);
  }
}

// The cleanup stops every screen's tweens; code resumed by that opens a screen while the
// cleanup walks its screens.
TEST_F(ScreenLifetimeTest, ScreensOpenedByCodeTheCleanupResumesDoNotBreakIt) {
  RegisterScreen<FadeThenOpen>([](FadeThenOpen& s) { s.gameObject()->AddComponent<engine::CanvasGroup>(); });
  RegisterScreen<Plain>();
  RegisterScreen<OpenedDuringCleanup>();
  auto* fader = ui().Show<FadeThenOpen>();
  ASSERT_NE(fader, nullptr);
  ASSERT_NE(ui().Show<Plain>(), nullptr);
  fader->FadeAsync().Forget();
  RunFrames(2);
  ui().Cleanup();
  EXPECT_TRUE(fader->opened);
  EXPECT_NE(ui().IsOpened<OpenedDuringCleanup>(), nullptr) << "registered, not left untracked";
  ui().Cleanup();
  RunFrames(2);
  EXPECT_EQ(LiveScreens<FadeThenOpen>() + LiveScreens<Plain>() + LiveScreens<OpenedDuringCleanup>(), 0u);
}

// The end of a closing stops the screen's tweens; the code that resumes destroys the screen.
TEST_F(ScreenLifetimeTest, AScreenDestroyedByCodeItsClosingTweenStopResumesEndsTheClosing) {
  auto withGroup = [](DestroyedAfterFade& s) { s.gameObject()->AddComponent<engine::CanvasGroup>(); };
  RegisterScreen<DestroyedAfterFade>(withGroup);
  RegisterScreen<KeptDestroyedAfterFade>([withGroup](KeptDestroyedAfterFade& s) { withGroup(s); });
  auto* destroyed = ui().Show<DestroyedAfterFade>();
  auto* kept = ui().Show<KeptDestroyedAfterFade>();
  ASSERT_TRUE(destroyed && kept);
  destroyed->FadeAsync().Forget();
  kept->FadeAsync().Forget();
  RunFrames(2);
  engine::Task<> closings[] = {ui().HideAsync<DestroyedAfterFade>(), ui().HideAsync<KeptDestroyedAfterFade>()};
  RunFrames(3);
  for (auto& closing : closings) EXPECT_TRUE(closing.IsCompleted());
  EXPECT_EQ(LiveScreens<DestroyedAfterFade>() + LiveScreens<KeptDestroyedAfterFade>(), 0u);
}

// The cleanup stops the screen's tweens; the code that resumes destroys the screen at once,
// before the cleanup would destroy it.
TEST_F(ScreenLifetimeTest, AScreenDestroyedByCodeTheCleanupsTweenStopResumesIsLeftAlone) {
  RegisterScreen<DestroyedAfterFade>([](DestroyedAfterFade& s) { s.gameObject()->AddComponent<engine::CanvasGroup>(); });
  auto* screen = ui().Show<DestroyedAfterFade>();
  ASSERT_NE(screen, nullptr);
  screen->FadeAsync().Forget();
  RunFrames(2);
  ui().Cleanup();
  RunFrames(2);
  EXPECT_EQ(LiveScreens<DestroyedAfterFade>(), 0u);
}

}  // namespace
