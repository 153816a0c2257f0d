// Tweens driven by the frame loop: they advance after Update with the clock's deltas.

#include <gtest/gtest.h>

#include "engine/object/GameObject.h"
#include "engine/tween/TweenAnimation.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "support/EngineFixture.h"

namespace engine {
namespace {

class TweenFrameTest : public support::EngineTest {};

// Reads the value a tween wrote during the same frame's Update step, as a component would in
// LateUpdate; proves the tween ran after Update.
class Probe : public Component {
 public:
  // Must be set before the first frame, since both hooks read through it.
  CanvasGroup* group = nullptr;
  std::vector<float> inUpdate, inLateUpdate;

 protected:
  void Update() override { inUpdate.push_back(group->alpha()); }
  void LateUpdate() override { inLateUpdate.push_back(group->alpha()); }
};

TEST_F(TweenFrameTest, AdvancesAfterUpdateOnBothClocks) {
  GameObject* go = CreateUIObject("Panel");
  auto* group = go->AddComponent<CanvasGroup>();
  group->SetAlpha(0.0f);
  auto* probe = go->AddComponent<Probe>();
  probe->group = group;
  auto fade = Tweens::Fade(group, 1.0f, 1.0f);
  fade->SetEase(Ease::Linear);
  auto* rt = RequireRectTransform(go);
  auto unscaled = Tweens::AnchorPos(rt, {100, 0}, 1.0f);
  unscaled->SetEase(Ease::Linear).SetUpdate(TweenTime::Unscaled);

  // Half of the one-second tweens: alpha 0.5 and x 50.
  RunFrames(2, 0.25f);
  EXPECT_NEAR(group->alpha(), 0.5f, 1e-5f);
  EXPECT_NEAR(probe->inUpdate.back(), 0.25f, 1e-5f);  // Update saw the previous frame's value
  EXPECT_NEAR(probe->inLateUpdate.back(), 0.5f, 1e-5f);
  EXPECT_NEAR(rt->anchoredPosition().x, 50.0f, 1e-4f);

  clock().SetTimeScale(0.0f);  // paused game: scaled tweens freeze, unscaled ones run
  RunFrames(1, 0.25f);
  EXPECT_NEAR(group->alpha(), 0.5f, 1e-5f);
  EXPECT_NEAR(rt->anchoredPosition().x, 75.0f, 1e-4f);
  // At double speed the 0.25 s frame counts as 0.5 s for the fade, taking it from 0.5 to 1. The
  // unscaled tween gets its plain 0.25 s and goes from 75 to 100, so both finish in this frame.
  clock().SetTimeScale(2.0f);
  RunFrames(1, 0.25f);
  EXPECT_NEAR(group->alpha(), 1.0f, 1e-5f);
  EXPECT_FALSE(fade->IsActive());
  EXPECT_NEAR(rt->anchoredPosition().x, 100.0f, 1e-4f);
}

TEST_F(TweenFrameTest, ToastLikeSequenceOnUnscaledTime) {
  // Slide up by 50 while fading in over 0.1 s (out-quart), hold, then fade out over 0.2 s.
  GameObject* go = CreateUIObject("Toast");
  auto* rt = RequireRectTransform(go);
  auto* group = go->AddComponent<CanvasGroup>();
  group->SetAlpha(0.0f);
  rt->SetAnchoredPosition({0, -50});
  std::vector<std::string> log;
  auto seq = Tweens::Sequence();
  seq->Append(Tweens::AnchorPos(rt, {0, 0}, 0.1f)->SetEase(Ease::OutQuart))
      .Join(Tweens::Fade(group, 1.0f, 0.1f)->SetEase(Ease::OutQuart))
      .AppendInterval(2.0f)
      .AppendCallback([&] { log.push_back("hold over"); })
      .Append(Tweens::Fade(group, 0.0f, 0.2f)->SetEase(Ease::InQuart));
  // Set on the sequence alone: the nested tweens follow its clock, and with the time scale at 0
  // they would not move otherwise.
  seq->SetUpdate(TweenTime::Unscaled);
  clock().SetTimeScale(0.0f);
  RunFrames(1, 0.05f);
  // Out-quart at half time is 1 - 0.5^4 = 0.9375, so 1/16 of the way is left; for the slide that
  // is 1/16 of -50.
  EXPECT_NEAR(group->alpha(), 1.0f - 0.0625f, 1e-4f);  // out-quart at half time
  EXPECT_NEAR(rt->anchoredPosition().y, -50.0f * 0.0625f, 1e-3f);
  RunFrames(1, 0.05f);
  EXPECT_NEAR(group->alpha(), 1.0f, 1e-5f);
  // Brings the total to the end of the hold (0.1 + 2.0). The callback at that point has fired,
  // while the fade out is only about to start.
  RunFrames(20, 0.1f);  // 2.1 s
  EXPECT_EQ(log, std::vector<std::string>{"hold over"});
  EXPECT_NEAR(group->alpha(), 1.0f, 1e-5f);
  RunFrames(1, 0.1f);  // halfway through the fade out: in-quart at 0.5
  EXPECT_NEAR(group->alpha(), 1.0f - 0.0625f, 1e-4f);
  RunFrames(1, 0.1f);
  EXPECT_NEAR(group->alpha(), 0.0f, 1e-5f);
  EXPECT_FALSE(seq->IsActive());
}

// Counts one resume however the tween ends, by completion or by being killed. The int must outlive
// the wait, as the coroutine writes through the pointer when it resumes.
Task<> AwaitTween(TweenPtr tween, int* resumed) {
  co_await Tweens::WaitForCompletion(std::move(tween));
  ++*resumed;
}

TEST_F(TweenFrameTest, LinkedTweensDieWithTheirObjectAndAwaitersResume) {
  GameObject* go = CreateUIObject("Card");
  auto* image = go->AddComponent<Image>();
  auto* rt = RequireRectTransform(go);
  auto scale = Tweens::Scale(rt, 2.0f, 1.0f);
  auto colour = Tweens::ColorTo(image, Color::Red(), 1.0f);
  int resumed = 0;
  AwaitTween(scale, &resumed).Forget();
  AwaitTween(colour, &resumed).Forget();
  RunFrames(2, 0.1f);
  EXPECT_EQ(resumed, 0);
  EXPECT_TRUE(Tweens::IsTweening(rt));
  // Deferred destruction: the object still exists until the end of the next frame, so the checks
  // wait for two.
  Object::Destroy(go);
  RunFrames(2, 0.1f);  // destroyed at the end of the first frame; the tweens die unapplied
  EXPECT_FALSE(scale->IsActive());
  EXPECT_FALSE(colour->IsActive());
  EXPECT_EQ(resumed, 2);
  EXPECT_EQ(TweenManager::Default().ActiveCount(), 0u);
}

TEST_F(TweenFrameTest, KillAllUnderAnObjectAndCompleteOnTarget) {
  GameObject* screen = CreateUIObject("Screen");
  GameObject* child = CreateUIObject("Child", screen->transform());
  // The child is inactive, yet its tween must be found and killed as well.
  child->SetActive(false);
  auto* group = screen->AddComponent<CanvasGroup>();
  auto* childRt = RequireRectTransform(child);
  auto a = Tweens::Fade(group, 0.0f, 1.0f);
  auto b = Tweens::AnchorPos(childRt, {10, 10}, 1.0f);
  GameObject* other = CreateUIObject("Other");
  auto c = Tweens::Scale(other->transform(), 3.0f, 1.0f);
  RunFrame();
  // One tween belongs to the screen itself and one to its child; the tween on the unrelated object
  // is left for the Complete call.
  EXPECT_EQ(Tweens::KillAllUnder(screen), 2);
  EXPECT_FALSE(a->IsActive());
  EXPECT_FALSE(b->IsActive());
  // Returns how many tweens were completed and applies the end value at once, with no frame in
  // between.
  EXPECT_EQ(Tweens::Complete(other->transform()), 1);
  EXPECT_EQ(other->transform()->localScale(), (Vector2{3, 3}));

  // Counter: each whole value reaches the text once.
  std::vector<int32_t> shown;
  auto counter = Tweens::Counter(1000, 1003, 0.3f, [&](int32_t v) { shown.push_back(v); });
  counter->SetEase(Ease::Linear);
  // 0.4 s covers the 0.3 s count. Some thirty steps give just four calls, so a value that rounds
  // to the one already shown is not sent again.
  RunFrames(40, 0.01f);
  EXPECT_EQ(shown, (std::vector<int32_t>{1000, 1001, 1002, 1003}));
  auto punch = Tweens::PunchScale(other->transform(), {0.2f, 0.2f}, 0.3f, 5, 0.5f);
  RunFrames(40, 0.01f);
  // A punch ends where it began, so the scale must compare equal to 3 again and not merely come
  // close.
  EXPECT_EQ(other->transform()->localScale(), (Vector2{3, 3}));
}

TEST_F(TweenFrameTest, ConfiguredAnimationPlaysBothWaysAndDiesWithItsElement) {
  GameObject* go = CreateUIObject("Badge");
  auto* group = go->AddComponent<CanvasGroup>();
  group->SetAlpha(0.0f);
  auto* anim = go->AddComponent<TweenAnimation>();
  // Cleared before the first frame, so that the tween waits for an explicit play call.
  anim->autoPlay = false;
  // The tween comes from a function, and the component keeps the result for all the plays, rewinds
  // and restarts below.
  anim->SetTween([group](TweenAnimation&) {
    auto t = Tweens::Fade(group, 1.0f, 1.0f);
    t->SetEase(Ease::Linear);
    return t;
  });
  RunFrames(2, 0.25f);
  EXPECT_FLOAT_EQ(group->alpha(), 0.0f);  // built paused
  anim->PlayForward();
  RunFrames(2, 0.25f);
  EXPECT_NEAR(group->alpha(), 0.5f, 1e-5f);
  anim->PlayBackward();
  RunFrames(1, 0.25f);
  EXPECT_NEAR(group->alpha(), 0.25f, 1e-5f);
  // One frame would reach 0; the extra ones show that playing backward halts there and does not
  // wrap round.
  RunFrames(3, 0.25f);  // stops at the start
  EXPECT_NEAR(group->alpha(), 0.0f, 1e-5f);
  EXPECT_FALSE(anim->tween()->IsPlaying());
  anim->Complete();
  EXPECT_NEAR(group->alpha(), 1.0f, 1e-5f);
  EXPECT_TRUE(anim->tween()->IsActive());  // kept for later plays
  anim->PlayBackward();  // a complete tween can run back
  // Back from the completed end: 1 - 2 * 0.25 = 0.5.
  RunFrames(2, 0.25f);
  EXPECT_NEAR(group->alpha(), 0.5f, 1e-5f);
  anim->Rewind();
  EXPECT_NEAR(group->alpha(), 0.0f, 1e-5f);
  anim->Restart();
  RunFrames(1, 0.25f);
  EXPECT_NEAR(group->alpha(), 0.25f, 1e-5f);
  // Takes its own handle first, because the component must not be used once its object is
  // destroyed.
  TweenPtr t = anim->tween();
  Object::Destroy(go);
  RunFrame();
  EXPECT_FALSE(t->IsActive());
}

TEST_F(TweenFrameTest, EachRuntimeHasItsOwnManager) {
  // A delayed call counts as an active tween, which makes it a simple marker for this runtime's
  // manager.
  auto t = Tweens::DelayedCall(1.0f, [] {});
  EXPECT_EQ(TweenManager::Default().ActiveCount(), 1u);
  DestroyRuntime();
  EXPECT_TRUE(t->IsActive());  // the handle outlives its manager safely
  // Created only after the first runtime is gone. Default() then gives the new runtime's manager,
  // and the call left over from the old one must not show up in its count.
  support::ScopedEngine fresh;
  EXPECT_EQ(TweenManager::Default().ActiveCount(), 0u);
}

}  // namespace
}  // namespace engine
