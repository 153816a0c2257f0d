/*
 * Steps popup animations frame by frame and checks the alpha, scale, touch blocking and active
 * state they leave behind. One component starts by itself when its object is activated and keeps
 * its running content and background sequences in a map, from which finished or stopped ones
 * disappear. The other shows and hides an element through awaitable tasks and holds one sequence
 * at a time. The first one's content follows the game clock's time scale, while its background and
 * the show and hide tasks do not. The last test puts a tooltip on top, whose own show task waits
 * for that animation.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/object/GameObject.h"
#include "engine/time/Clock.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "game/ui/widgets/animation/PopupAnimationBTTComponent.h"
#include "game/ui/widgets/animation/PopupAnimationComponent.h"
#include "game/ui/widgets/SimpleTooltip.h"
#include "support/EngineFixture.h"

namespace {

using game::PopupAnimationBTTComponent;
using game::PopupAnimationComponent;

class PopupAnimationTest : public support::EngineTest {
 protected:
  // A popup laid out inactive: content with its own group, and a dimming background.
  struct Popup {
    engine::GameObject* root;
    engine::CanvasGroup* content;
    engine::RectTransform* panel;
    engine::CanvasGroup* background;
    PopupAnimationComponent* animation;
  };
  Popup MakePopup(bool withBackground) {
    // Value initialisation leaves `background` null when none is wanted, and that null is passed
    // on to the component as its missing background.
    Popup p{};
    p.root = engine::CreateUIObject("Popup");
    // The root is inactive before the component is added. Activation starts the entry, so on an
    // active root it would run before the fields below are wired.
    p.root->SetActive(false);
    engine::GameObject* panel = engine::CreateUIObject("Panel", p.root->transform());
    p.content = panel->AddComponent<engine::CanvasGroup>();
    p.panel = panel->GetComponent<engine::RectTransform>();
    if (withBackground) p.background = engine::CreateUIObject("Dim", p.root->transform())->AddComponent<engine::CanvasGroup>();
    p.animation = p.root->AddComponent<PopupAnimationComponent>();
    p.animation->_canvasGroup = p.content;
    p.animation->_contentTransform = p.panel;
    p.animation->_backgroundGroup = p.background;
    return p;
  }
  // An element with a group that a show/hide animation drives.
  PopupAnimationBTTComponent* MakeElement(engine::GameObject*& go, bool active) {
    // Hands the object back through `go` and the component as the result. The active state is set
    // before the component is added, so with `active` false nothing can start until a test shows
    // the element. No alpha group is added here.
    go = engine::CreateUIObject("Element");
    go->SetActive(active);
    auto* animation = go->AddComponent<PopupAnimationBTTComponent>();
    return animation;
  }
  // Reads x only, which stands for the whole scale in these tests.
  static float ScaleOf(engine::Transform* t) { return t->localScale().x; }
};

TEST_F(PopupAnimationTest, EntryWithDefaultsFadesAndGrowsWithOvershootBehindAFadingBackground) {
  Popup p = MakePopup(true);
  // Activation puts the start values in place within the call, so no frame shows the popup at full
  // size first. The checks that follow run before any frame.
  p.root->SetActive(true);
  EXPECT_EQ(p.content->alpha(), 0.0f);
  EXPECT_FLOAT_EQ(ScaleOf(p.panel), 0.8f);
  EXPECT_EQ(p.background->alpha(), 0.0f);
  EXPECT_TRUE(p.background->blocksRaycasts()) << "the background catches touches from the start";
  EXPECT_EQ(p.animation->_activeSequences.size(), 2u);

  float maxScale = 0.0f;
  bool contentDoneAtFadeEnd = false;
  // A frame is 1/60 s: frame 6 is 0.1 s, frame 12 is 0.2 s, frame 15 is 0.25 s. Frame 20 is about
  // 0.33 s, just before the background's 0.35 s are over.
  for (int frame = 1; frame <= 30; ++frame) {  // 0.5 s
    RunFrame();
    // The scale passes 1 and comes back, so the overshoot cannot be seen in the final value; the
    // peak has to be gathered on each frame.
    maxScale = std::max(maxScale, ScaleOf(p.panel));
    if (frame == 12) contentDoneAtFadeEnd = p.content->alpha() == 1.0f;  // 0.2 s
    if (frame == 6) {                                                      // 0.1 s
      EXPECT_GT(p.content->alpha(), 0.0f);
      EXPECT_LT(p.content->alpha(), 1.0f);
      EXPECT_GT(p.background->alpha(), 0.0f);
      EXPECT_LT(p.background->alpha(), 1.0f);
    }
    if (frame == 15) {
      EXPECT_FLOAT_EQ(ScaleOf(p.panel), 1.0f) << "the scale ends after 0.25 s";
    }
    if (frame == 20) {
      EXPECT_LT(p.background->alpha(), 1.0f) << "the background takes 0.35 s";
    }
  }
  EXPECT_TRUE(contentDoneAtFadeEnd);
  EXPECT_GT(maxScale, 1.0f) << "a slight overshoot";
  EXPECT_LT(maxScale, 1.1f);
  EXPECT_FLOAT_EQ(ScaleOf(p.panel), 1.0f);
  EXPECT_EQ(p.background->alpha(), 1.0f);
  EXPECT_TRUE(p.background->blocksRaycasts());
  EXPECT_TRUE(p.animation->_activeSequences.empty()) << "finished sequences leave the map";
}

TEST_F(PopupAnimationTest, BackgroundSettingsDelayTargetAndTouchesOnceShown) {
  Popup p = MakePopup(true);
  p.animation->_bgBlocksRaycastsWhenShown = false;
  // The delay of 0.1 s and the fade of 0.35 s end at 0.45 s. The checks fall at 0.09 s, still
  // waiting, at 0.39 s, still fading, and at 0.49 s, done. Touches are blocked through the first
  // two, although the setting turns blocking off once shown.
  p.animation->_bgFadeDelay = 0.1f;
  p.animation->_bgTargetAlpha = 0.6f;
  p.root->SetActive(true);
  RunFor(0.09f);
  EXPECT_EQ(p.background->alpha(), 0.0f) << "the fade waits for its delay";
  EXPECT_TRUE(p.background->blocksRaycasts());
  RunFor(0.3f);
  EXPECT_TRUE(p.background->blocksRaycasts()) << "still fading";
  RunFor(0.1f);
  EXPECT_FLOAT_EQ(p.background->alpha(), 0.6f);
  EXPECT_FALSE(p.background->blocksRaycasts()) << "stops catching touches once the fade completes";
}

TEST_F(PopupAnimationTest, DeactivatingDuringTheEntryStopsBothWhereTheyAre) {
  Popup p = MakePopup(true);
  p.root->SetActive(true);
  RunFor(0.1f);
  // Taken in the middle of the entry. Deactivation must neither jump to the end nor go back to the
  // start, so the same values are expected half a second later.
  const float alpha = p.content->alpha(), scale = ScaleOf(p.panel), bg = p.background->alpha();
  p.root->SetActive(false);
  EXPECT_TRUE(p.animation->_activeSequences.empty());
  RunFor(0.5f);
  EXPECT_EQ(p.content->alpha(), alpha);
  EXPECT_EQ(ScaleOf(p.panel), scale);
  EXPECT_EQ(p.background->alpha(), bg);

  // Shown again, the entry starts over.
  p.root->SetActive(true);
  // Begins again from zero, not from the alpha at which the first entry was stopped.
  EXPECT_EQ(p.content->alpha(), 0.0f);
  RunFor(0.5f);
  EXPECT_EQ(p.content->alpha(), 1.0f);
  EXPECT_TRUE(p.animation->_activeSequences.empty());
}

TEST_F(PopupAnimationTest, ContentFollowsTheGameClockWhileTheBackgroundDoesNot) {
  Popup p = MakePopup(true);
  clock().SetTimeScale(0.0f);
  p.root->SetActive(true);
  // Long enough for the background's 0.35 s, while the content has not moved at all on the stopped
  // game clock.
  RunFor(0.5f);
  EXPECT_EQ(p.background->alpha(), 1.0f);
  EXPECT_EQ(p.content->alpha(), 0.0f);
  // The content's sequence is stored under "show" and is still waiting. Once time runs again, 0.3
  // s cover its 0.25 s.
  EXPECT_EQ(p.animation->_activeSequences.count("show"), 1u);
  clock().SetTimeScale(1.0f);
  RunFor(0.3f);
  EXPECT_EQ(p.content->alpha(), 1.0f);
  EXPECT_TRUE(p.animation->_activeSequences.empty());
}

TEST_F(PopupAnimationTest, MissingContentDoesNothingAndNoBackgroundWaitsForTheContentAlone) {
  Popup bare = MakePopup(false);
  // Without a content transform the entry must not even set its start values: an alpha set to 0
  // with nothing to raise it would leave the popup invisible.
  bare.animation->_contentTransform = nullptr;
  bare.root->SetActive(true);
  EXPECT_EQ(bare.content->alpha(), 1.0f);
  EXPECT_TRUE(bare.animation->_activeSequences.empty());

  Popup p = MakePopup(false);
  p.root->SetActive(true);
  // Only the content's sequence is there, so the map is empty as soon as that one ends.
  EXPECT_EQ(p.animation->_activeSequences.size(), 1u);
  RunFor(0.3f);
  EXPECT_EQ(p.content->alpha(), 1.0f);
  EXPECT_TRUE(p.animation->_activeSequences.empty());
}

TEST_F(PopupAnimationTest, ShowAndHideRunOnUnscaledTimeAndTheHideDeactivatesAtItsEnd) {
  // Game time stands still for the whole test, so all progress below comes from unscaled time.
  clock().SetTimeScale(0.0f);
  engine::GameObject* go = nullptr;
  PopupAnimationBTTComponent* animation = MakeElement(go, false);
  engine::Task<> show = animation->ShowAsync();
  // Looked up only after the show has begun, because the component adds the group itself.
  // Activation and the start values of zero are in place before the task first waits.
  auto* group = go->GetComponent<engine::CanvasGroup>();
  ASSERT_NE(group, nullptr) << "the element gets an alpha group of its own";
  ASSERT_EQ(animation->_rectTransform.Get(), go->GetComponent<engine::RectTransform>());
  EXPECT_TRUE(go->activeSelf());
  EXPECT_EQ(group->alpha(), 0.0f);
  EXPECT_EQ(ScaleOf(go->transform()), 0.0f);
  RunFor(0.1f);
  EXPECT_FALSE(show.IsCompleted());
  // 0.1 + 0.15 = 0.25 s, the full length of the show. The hide further down takes 0.2 s.
  RunFor(0.15f);
  EXPECT_TRUE(show.IsCompleted());
  EXPECT_EQ(group->alpha(), 1.0f);
  EXPECT_FLOAT_EQ(ScaleOf(go->transform()), 1.0f);
  EXPECT_EQ(animation->_sequence, nullptr);

  engine::Task<> hide = animation->HideAsync();
  RunFor(0.1f);
  EXPECT_TRUE(go->activeSelf()) << "active while the hide plays";
  RunFor(0.1f);
  EXPECT_TRUE(hide.IsCompleted());
  EXPECT_FALSE(go->activeSelf());
  EXPECT_EQ(group->alpha(), 0.0f);
  EXPECT_FLOAT_EQ(ScaleOf(go->transform()), 0.0f);

  // Activating the element is enough to show it.
  go->SetActive(true);
  RunFor(0.25f);
  EXPECT_EQ(group->alpha(), 1.0f);
}

TEST_F(PopupAnimationTest, HideOfAnElementAlreadyHiddenDeactivatesAtOnce) {
  engine::GameObject* go = nullptr;
  PopupAnimationBTTComponent* animation = MakeElement(go, true);
  animation->HideImmediate();
  EXPECT_FALSE(go->activeSelf());
  go->SetActive(true);  // starts a show
  // Activation started a show that would overwrite the values set next, so it is stopped first.
  // The element is then active but has alpha 0 and scale 0, which counts as hidden.
  animation->KillAnimation();
  go->GetComponent<engine::CanvasGroup>()->SetAlpha(0.0f);
  go->transform()->SetLocalScale({0.0f, 0.0f});
  engine::Task<> hide = animation->HideAsync();
  EXPECT_TRUE(hide.IsCompleted()) << "no animation";
  EXPECT_FALSE(go->activeSelf());
  EXPECT_EQ(animation->_sequence, nullptr);

  // Transparent but still at full size: that is not hidden yet, the scale animates.
  go->SetActive(true);
  animation->KillAnimation();
  go->GetComponent<engine::CanvasGroup>()->SetAlpha(0.0f);
  go->transform()->SetLocalScale({1.0f, 1.0f});
  hide = animation->HideAsync();
  EXPECT_FALSE(hide.IsCompleted());
  EXPECT_TRUE(go->activeSelf());
  RunFor(0.2f);
  EXPECT_FALSE(go->activeSelf());
}

TEST_F(PopupAnimationTest, ShowDuringARunningHideTakesOver) {
  engine::GameObject* go = nullptr;
  PopupAnimationBTTComponent* animation = MakeElement(go, true);
  // Brings the element to its full state without frames, so the hide has something to animate.
  animation->ShowImmediate();
  engine::Task<> hide = animation->HideAsync();
  RunFor(0.05f);
  engine::Task<> show = animation->ShowAsync();
  // The stopped hide needs a frame to notice and finish its task. It has to end without its last
  // step, the deactivation, or the element would vanish under the new show.
  RunFrame();
  EXPECT_TRUE(hide.IsCompleted()) << "the stopped hide ends";
  EXPECT_TRUE(go->activeSelf()) << "and does not deactivate the element";
  // Passes both the 0.25 s of the show and the moment at which the old hide would have ended.
  RunFor(0.3f);
  EXPECT_TRUE(show.IsCompleted());
  EXPECT_TRUE(go->activeSelf());
  EXPECT_EQ(go->GetComponent<engine::CanvasGroup>()->alpha(), 1.0f);
  EXPECT_FLOAT_EQ(ScaleOf(go->transform()), 1.0f);
}

TEST_F(PopupAnimationTest, TooltipAwaitsItsAnimationToShowAndHide) {
  engine::GameObject* owner = engine::CreateUIObject("Owner");
  owner->SetActive(false);  // wired on its first activation, once the fields are set
  engine::GameObject* bubble = engine::CreateUIObject("Bubble", owner->transform());
  // Inactive before the animation is added, so the bubble waits for the tooltip to show it.
  bubble->SetActive(false);
  auto* button = engine::CreateUIObject("Close", bubble->transform())->AddComponent<engine::Button>();
  auto* animation = bubble->AddComponent<PopupAnimationBTTComponent>();
  auto* tooltip = owner->AddComponent<game::SimpleTooltip>();
  tooltip->_root = bubble;
  tooltip->_closeButton = button;
  tooltip->_popupAnimationBTTComponent = animation;
  owner->SetActive(true);

  engine::Task<> show = tooltip->Show();
  EXPECT_TRUE(bubble->activeSelf());
  EXPECT_FALSE(show.IsCompleted()) << "waits for the show";
  RunFor(0.25f);
  EXPECT_TRUE(show.IsCompleted());
  EXPECT_EQ(bubble->GetComponent<engine::CanvasGroup>()->alpha(), 1.0f);

  // Raises the button's event directly. The tooltip attached its handler when the owner was
  // activated, so this works only after that step.
  button->onClick.Invoke();
  EXPECT_TRUE(bubble->activeSelf()) << "the hide plays first";
  RunFor(0.2f);
  EXPECT_FALSE(bubble->activeSelf());
  // Closing switches off the bubble alone; the owner that carries the tooltip component stays
  // active.
  EXPECT_TRUE(owner->activeSelf());
}

}  // namespace
