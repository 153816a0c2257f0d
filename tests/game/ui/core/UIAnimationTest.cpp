/*
 * Plays the effect lists of a screen on a simulated clock and checks their order, their length and
 * the moment the opening or closing ends. A test fills a list with a duration and an effect
 * factory per entry, starts it through Opened, closed or OnTrigger, and steps frames until it
 * reads alpha, scale, isClosing or the popup notice count. The closing tests drive two things side
 * by side: the effect chain begun by closed, and the separate wait returned by ClosedAsync. The
 * last tests go through the UI manager, for the fade overlay and for taps.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

#include "game/ui/UITestScreens.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/object/GameObject.h"
#include "engine/time/Clock.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/core/UIAnimation.h"
#include "game/ui/core/UIManager.h"
#include "game/ui/core/UITransition.h"
#include "game/ui/widgets/WidgetTemplates.h"

namespace {

using game::BehaviorFactoryData;

// Behaves like the plain animation but records when its opening wait begins, so a test can tell
// whether the effects were waited for.
class TimedAnimation : public game::UIAnimation {
 public:
  // Stays empty until OpenedAsync is entered, which lets a test tell "not started yet" from
  // "started at time zero".
  std::optional<float> openedAsyncStartedAt;
  engine::Task<> OpenedAsync(game::UIParams param) override {
    // The time is taken before the base wait is awaited, so it marks the start of OpenedAsync and
    // not its end.
    openedAsyncStartedAt = engine::Time::time();
    co_await UIAnimation::OpenedAsync(std::move(param));
  }
};

// Linear easing keeps alpha proportional to elapsed time, so a test can work out a value part-way
// through: 0.15 s into a 0.25 s fade from 0 to 1 is 0.6.
std::shared_ptr<game::FadeToFactory> Fade(float from, float to) {
  auto f = std::make_shared<game::FadeToFactory>();
  f->startAlpha = from;
  f->endAlpha = to;
  f->ease = engine::Ease::Linear;
  return f;
}

std::shared_ptr<game::ScaleToFactory> Scale(engine::Vector2 from, engine::Vector2 to) {
  auto f = std::make_shared<game::ScaleToFactory>();
  f->StartScale = from;
  f->EndScale = to;
  f->Ease = engine::Ease::Linear;
  return f;
}

class UIAnimationTest : public test_ui::BrokerTest {
 protected:
  // The screen is put on the popup layer because only closings there publish the notice these
  // tests count. Without a canvas group the fade has nothing to act on, and the group field stays
  // null.
  TimedAnimation* MakeAnimation(bool withCanvasGroup = true) {
    auto* go = engine::GameObject::Create("Animated");
    if (withCanvasGroup) group = go->AddComponent<engine::CanvasGroup>();
    auto* anim = go->AddComponent<TimedAnimation>();
    anim->uiPosition = game::eUIPosition::Popup;
    return anim;
  }
  float Now() const { return engine::Time::time(); }

  // Set by MakeAnimation when it adds the component; the game object owns it.
  engine::CanvasGroup* group = nullptr;
};

TEST_F(UIAnimationTest, OpeningEffectsPlayOneAfterAnotherAndOpenedAsyncStartsAfterTheLast) {
  TimedAnimation* anim = MakeAnimation();
  // The fade takes the first 0.25 s and the scale the next 0.25 s, so OpenedAsync is due at 0.5 s.
  // Had they played together it would be due at 0.25 s.
  anim->OnOpenBehaviorFactoryList = {{0.25f, Fade(0.0f, 1.0f), {}}, {0.25f, Scale({0.5f, 0.5f}, {1.0f, 1.0f}), {}}};
  anim->Opened({});
  EXPECT_FALSE(anim->openedAsyncStartedAt);

  const float dt = 0.05f;
  RunFrames(3, dt);  // 0.15 s: the fade runs, the scale has not started
  EXPECT_NEAR(group->alpha(), 0.6f, 0.01f);
  // The scale would begin at 0.5, so a value still at one shows that an effect's start value is
  // not applied before its turn.
  EXPECT_EQ(anim->transform()->localScale(), engine::Vector2::one());
  RunUntil([&] { return anim->openedAsyncStartedAt.has_value(); }, 40, dt);
  ASSERT_TRUE(anim->openedAsyncStartedAt);
  // The stamp is compared with 0.5 itself, which relies on the clock reading zero when Opened is
  // called. One frame is allowed on top because the end of the chain can only be noticed on a
  // frame, and 1e-4 absorbs the rounding of summed steps.
  EXPECT_GE(*anim->openedAsyncStartedAt, 0.5f - 1e-4f);
  EXPECT_LE(*anim->openedAsyncStartedAt, 0.5f + dt + 1e-4f);
  EXPECT_FLOAT_EQ(group->alpha(), 1.0f);
  EXPECT_EQ(anim->transform()->localScale(), engine::Vector2::one());
}

TEST_F(UIAnimationTest, EveryPlayOfAListSoundsTheAnimationsOwnSound) {
  TimedAnimation* anim = MakeAnimation();
  auto* sound = anim->gameObject()->AddComponent<engine::AudioSource>();
  // One second of sound, so it cannot have run out before the check that follows OnTrigger.
  sound->SetClip(engine::AudioClip::Create(44100, 1, 44100));
  anim->OnTriggerBehaviorFactoryList = {{0.25f, Fade(0.0f, 1.0f), {}}};
  EXPECT_FALSE(sound->isPlaying());
  anim->OnTrigger();
  EXPECT_TRUE(sound->isPlaying());
}

TEST_F(UIAnimationTest, AnEmptyOpeningListStartsOpenedAsyncWithinTheOpening) {
  TimedAnimation* anim = MakeAnimation();
  // No frame runs between this call and the check, so with no effects to wait for OpenedAsync has
  // to begin inside Opened itself.
  anim->Opened({});
  EXPECT_TRUE(anim->openedAsyncStartedAt);
}

// The closing list plays 0.25 s + 0.25 s one after another while ClosedAsync waits only for the
// longest single effect; the UI manager stops the second effect right after. The closing must
// still end: the popup-closed notice goes out once and the next closing plays again.
TEST_F(UIAnimationTest, AClosingWhoseChainIsCutShortStillEndsAndTheNextClosingPlays) {
  TimedAnimation* anim = MakeAnimation();
  // The chain needs 0.5 s in all, but the closing wait takes the longest entry, 0.25 s, and so
  // ends about when the second fade begins.
  anim->OnCloseBehaviorFactoryList = {{0.25f, Fade(1.0f, 0.5f), {}}, {0.25f, Fade(0.5f, 0.0f), {}}};
  for (int32_t round = 1; round <= 2; ++round) {
    const float start = Now();
    // closed starts the effects and sets isClosing at once; ClosedAsync below is only the wait and
    // is asked for separately.
    anim->closed({});
    EXPECT_TRUE(anim->isClosing);
    engine::Task<> wait = anim->ClosedAsync({});
    ASSERT_TRUE(RunUntil([&] { return wait.IsCompleted(); }, 120));
    EXPECT_GE(Now() - start, 0.25f);
    // The few frames of slack still keep the limit well under the 0.5 s of the whole chain, so a
    // wait that summed the durations would fail here.
    EXPECT_LE(Now() - start, 0.25f + 3 * kFrame);
    game::UIManager::StopTweens(anim->gameObject());
    // Half a second is longer than the 0.25 s the second fade would need. If it had not been
    // stopped, alpha would have reached 0 by the last check of the round.
    RunFrames(30);
    EXPECT_FALSE(anim->isClosing) << "round " << round;
    EXPECT_EQ(popupClosedNotices, round);
    EXPECT_GT(group->alpha(), 0.0f) << "the second effect was stopped part-way";
  }
}

TEST_F(UIAnimationTest, ASecondClosingWhileTheEffectsPlayDoesNothing) {
  TimedAnimation* anim = MakeAnimation();
  anim->OnCloseBehaviorFactoryList = {{0.2f, Fade(1.0f, 0.0f), {}}};
  anim->closed({});
  // The first closing is still playing its 0.2 s fade, so isClosing turns this call away. If it
  // were let through, the notice would be counted twice.
  anim->closed({});
  RunFrames(30);
  EXPECT_FALSE(anim->isClosing);
  EXPECT_EQ(popupClosedNotices, 1);
}

TEST_F(UIAnimationTest, TheClosingWaitRunsOnGameTime) {
  TimedAnimation* anim = MakeAnimation();
  anim->OnCloseBehaviorFactoryList = {{0.25f, Fade(1.0f, 0.0f), {}}};
  anim->closed({});
  engine::Task<> wait = anim->ClosedAsync({});
  RunFrames(6);  // 0.1 s
  // With 0.1 s of the 0.25 s gone, the clock is frozen for 60 frames, a full second of real time.
  // A wait that ignored the time scale would finish during it; this one resumes and needs about
  // 0.15 s more.
  clock().SetTimeScale(0.0f);
  RunFrames(60);
  EXPECT_FALSE(wait.IsCompleted());
  clock().SetTimeScale(1.0f);
  EXPECT_TRUE(RunUntil([&] { return wait.IsCompleted(); }, 30));
}

TEST_F(UIAnimationTest, AFadeWithNothingToFadeStopsItsChainButNotTheClosing) {
  TimedAnimation* anim = MakeAnimation(/*withCanvasGroup=*/false);
  // If the chain skipped the fade and went straight on, the scale would already be growing during
  // the 0.1 s wait, and the check for a scale of one would catch it.
  anim->OnCloseBehaviorFactoryList = {{0.1f, Fade(1.0f, 0.0f), {}}, {0.1f, Scale({1, 1}, {2, 2}), {}}};
  anim->closed({});
  engine::Task<> wait = anim->ClosedAsync({});
  ASSERT_TRUE(RunUntil([&] { return wait.IsCompleted(); }, 60));
  EXPECT_EQ(anim->transform()->localScale(), engine::Vector2::one()) << "the chain stopped at the fade";
  EXPECT_FALSE(anim->isClosing);
  EXPECT_EQ(popupClosedNotices, 1);
  EXPECT_FALSE(HasLog(engine::LogLevel::Error, "")) << "nothing to fade is not an error";
}

// The popup-closed notice goes out while the screen still reads as closing, so a closing asked
// from a handler of that notice is ignored.
TEST_F(UIAnimationTest, AClosingAskedFromThePopupClosedNoticeIsIgnored) {
  TimedAnimation* anim = MakeAnimation();
  int32_t asked = 0;
  broker.Subscribe<game::RewardPopupClosedMessage>(
      anim, std::function<void(const game::RewardPopupClosedMessage&)>([&](const game::RewardPopupClosedMessage&) {
        // Only the first notice asks for another closing. Without this guard, a closing that was
        // not ignored would publish again and call this handler without end.
        if (asked++ == 0) anim->closed({});
      }));
  anim->closed({});
  RunFrames(5);
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(popupClosedNotices, 1);
  EXPECT_FALSE(anim->isClosing);
  // The handler captures locals of this test by reference, so it is removed before they go out of
  // scope.
  broker.UnsubscribeAll(anim);
}

TEST_F(UIAnimationTest, TheClosingWaitIsTheLongestEffectInWholeMillisecondsRoundedUp) {
  struct Case {
    std::vector<float> durations;
    int32_t expected;
  };
  // The longest duration counts, not the sum: 1.0 and 0.5 give 1000. A part of a millisecond
  // rounds up, so 0.3331 s gives 334. The floats 0.1f and 0.3f are stored slightly above their
  // decimal values, yet must give 100 and 300 and not 101 and 301.
  const Case cases[] = {{{}, 0}, {{0.25f, 0.25f}, 250}, {{0.1f, 0.3331f}, 334}, {{1.0f, 0.5f}, 1000},
                       {{0.1f}, 100}, {{0.3f}, 300}};
  for (const Case& c : cases) {
    std::vector<BehaviorFactoryData> list;
    for (float d : c.durations) list.push_back({d, Fade(0, 1), {}});
    EXPECT_EQ(game::UIAnimation::ClosingWaitMilliseconds(list), c.expected);
  }
}

TEST_F(UIAnimationTest, AMoveThatIgnoresItsStartAlwaysStartsWhereItsTargetFirstWas) {
  auto* go = engine::GameObject::Create("Moving");
  go->transform()->SetLocalPosition({10.0f, 20.0f});
  game::MoveToFactory factory;
  factory.StartPos = {0.0f, 0.0f};
  factory.EndPos = {100.0f, 0.0f};
  factory.IgnoreStartValue = true;
  auto move = factory.CreateBehaviorEffects();
  // The first run takes the target's position, (10, 20), as its start, and the effect object
  // remembers it; StartPos is not used.
  move->BehaviorExecute(go->transform(), 0.1f);
  RunFrames(12);
  EXPECT_NEAR(go->transform()->localPosition().x, 100.0f, 1e-3f);
  // The target now stands at x = 100, but the same effect object puts it back to (10, 20) within
  // this call, before a frame runs. Reading the current position again would leave it at 100.
  move->BehaviorExecute(go->transform(), 0.1f);
  EXPECT_NEAR(go->transform()->localPosition().x, 10.0f, 1e-3f);
  EXPECT_NEAR(go->transform()->localPosition().y, 20.0f, 1e-3f);
}

TEST_F(UIAnimationTest, AFadeMadeToDestroyItsTargetDestroysItWhenItEnds) {
  auto* go = engine::GameObject::Create("Flash");
  go->AddComponent<engine::CanvasGroup>();
  engine::Ref<engine::GameObject> ref(go);
  game::FadeToFactory factory;
  // With this set, the end of the fade destroys the target's game object instead of just leaving
  // it faded, and the reference above then reads as empty.
  factory.turnOffOnDestroy = true;
  factory.CreateBehaviorEffects()->BehaviorExecute(go->transform(), 0.1f);
  RunFrames(12);
  EXPECT_FALSE(ref);
}

}  // namespace

namespace {

// A type of its own, since screens are registered and shown by type.
class PointerAnimation : public game::UIAnimation {};

class UIAnimationPointerTest : public test_ui::ManagersTest {};
class UITransitionTest : public test_ui::ManagersTest {};

// The shipped fade overlay: a full-screen image that takes no taps, hidden until a fade plays.
TEST_F(UITransitionTest, TransitionFadesBetweenItsColoursAndDeactivatesUnlessKeptAlive) {
  // The overlay comes from the registered widget templates, so they have to be in place before
  // Show asks for it.
  game::WidgetTemplates::RegisterAll();
  auto* transition = dynamic_cast<game::UITransition*>(ui().Show<game::UITransition>());
  ASSERT_NE(transition, nullptr);
  engine::Image* image = transition->fadeImage.Get();
  ASSERT_NE(image, nullptr);
  engine::GameObject* imageObject = image->gameObject();
  EXPECT_FALSE(imageObject->activeSelf());
  EXPECT_FALSE(image->raycastTarget());

  int32_t completions = 0;
  // Playing without a callback must work too. With the type None there is nothing to animate, and
  // the callback of the next call runs before Play returns.
  transition->Play(game::UITransitionType::None);
  transition->Play(game::UITransitionType::None, [&] { ++completions; });
  EXPECT_EQ(completions, 1);

  // A fade-out runs from fadeInColor to fadeOutColor, and the first colour is set at once, before
  // any frame. keepAlive leaves the image active afterwards, so the end colour stays on screen.
  transition->Play(game::UITransitionType::FadeOut, [&] { ++completions; }, 0.2f, /*keepAlive=*/true);
  EXPECT_EQ(image->color(), transition->fadeInColor);
  RunFrames(20);
  EXPECT_EQ(completions, 2);
  EXPECT_EQ(image->color(), transition->fadeOutColor);
  EXPECT_TRUE(imageObject->activeSelf());

  // Without keepAlive the image object is switched off once the fade has ended, after the callback
  // and the final colour are in place.
  transition->Play(game::UITransitionType::FadeIn, [&] { ++completions; }, 0.2f);
  RunFrames(20);
  EXPECT_EQ(completions, 3);
  EXPECT_EQ(image->color(), transition->fadeInColor);
  EXPECT_FALSE(imageObject->activeSelf());
}

TEST_F(UIAnimationPointerTest, ATapPlaysTheClickListAndEnterIsIgnoredWhenAsked) {
  RegisterScreen<PointerAnimation>([](PointerAnimation& a) {
    a.uiPosition = game::eUIPosition::UI;
    auto* rect = dynamic_cast<engine::RectTransform*>(a.transform());
    // The size and the image give the element an area the tap can land on; TapElement below must
    // return this very object.
    rect->SetSizeDelta({400.0f, 200.0f});
    a.gameObject()->AddComponent<engine::Image>();
    a.OnClickBehaviorFactoryList = {{0.1f, Scale({1, 1}, {2, 2}), {}}};
    // The enter list is longer and ends at another scale, so if it played alongside the click list
    // the final scale would not be 2.
    a.OnEnterBehaviorFactoryList = {{0.3f, Scale({1, 1}, {3, 3}), {}}};
    a.IgnoreEnterEvent = true;
  });
  auto* anim = ui().Show<PointerAnimation>();
  ASSERT_NE(anim, nullptr);
  RunFrames(2);
  ASSERT_EQ(engine::EventSystem::Current().TapElement(anim->gameObject()->name()), anim->gameObject());
  RunFrames(30);
  EXPECT_NEAR(anim->transform()->localScale().x, 2.0f, 1e-4f) << "the click list played, the enter list did not";
}

}  // namespace
