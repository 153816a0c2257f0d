/*
 * Checks tweens by stepping a local TweenManager with fixed deltas, then comparing the tweened
 * values, callback counts and manager counts. A helper builds linear tweens over a caller's float,
 * so the expected numbers follow from plain arithmetic. Getters, setters and callbacks run inside
 * Update or inside the call that moves or ends a tween, so results can be read straight
 * afterwards. Two tests run pairs of equal tweens in one manager, disturb one of them before a
 * frame, and demand exactly equal results. Locals are captured by reference and must stay alive as
 * long as their tween is stepped.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Vector2.h"
#include "engine/tween/TweenManager.h"
#include "support/LogCapture.h"

namespace engine {
namespace {

// Steps a local manager with fixed deltas, as the frame loop does after Update.
struct Stepper {
  TweenManager tweens;
  // The scaled delta comes first and the unscaled one second; swapping them would make the
  // paused-game test pass time to the wrong tween.
  void Frames(int n, float scaled, float unscaled) {
    for (int i = 0; i < n; ++i) tweens.Update(scaled, unscaled);
  }
  // Both clocks get the same delta here, so it makes no difference which one a tween follows.
  void Frames(int n, float dt) { Frames(n, dt, dt); }
};

// The getter and setter hold a reference to value, so the float must live as long as the tween is
// stepped. Linear ease keeps the sums simple: from 0 to 10 in 1 s, a step of 0.25 s gives 2.5.
std::shared_ptr<Tweener<float>> FloatTween(TweenManager& m, float& value, float end, float duration) {
  auto t = m.To<float>([&value] { return value; }, [&value](const float& v) { value = v; }, end, duration);
  t->SetEase(Ease::Linear);
  return t;
}

TEST(Tween, RunsToItsEndAndCompletesOnce) {
  Stepper s;
  float x = 0.0f;
  int completed = 0, killed = 0, started = 0;
  auto t = FloatTween(s.tweens, x, 10.0f, 1.0f);
  t->OnStart([&] { ++started; }).OnComplete([&] { ++completed; }).OnKill([&] { ++killed; });
  // Quarter seconds add up to 1.0 without rounding, so the fourth frame lands exactly on the end.
  // The fifth frame steps a finished tween: x must stay at 10 and the counters below must not rise
  // again.
  const float expected[] = {2.5f, 5.0f, 7.5f, 10.0f, 10.0f};
  for (float e : expected) {
    s.Frames(1, 0.25f);
    EXPECT_FLOAT_EQ(x, e);
  }
  EXPECT_EQ(started, 1);
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(killed, 1);
  // A finished tween is killed by default and leaves the manager, yet the shared handle can still
  // be asked for its state.
  EXPECT_FALSE(t->IsActive());
  EXPECT_EQ(s.tweens.ActiveCount(), 0u);
}

TEST(Tween, ScaledClockFreezesAtTimeScaleZeroUnscaledRuns) {
  Stepper s;
  float scaled = 0.0f, unscaled = 0.0f;
  FloatTween(s.tweens, scaled, 1.0f, 1.0f);
  // SetUpdate(true) puts this tween on the unscaled clock; the one above stays on the scaled
  // clock.
  FloatTween(s.tweens, unscaled, 1.0f, 1.0f)->SetUpdate(true);
  s.Frames(5, 0.0f, 0.1f);  // paused game: scaled delta 0
  EXPECT_FLOAT_EQ(scaled, 0.0f);
  EXPECT_NEAR(unscaled, 0.5f, 1e-5f);
  // Once the game runs again both move by 0.2, so the scaled tween resumes from 0 and does not
  // catch up on the paused time.
  s.Frames(2, 0.1f, 0.1f);
  EXPECT_NEAR(scaled, 0.2f, 1e-5f);
  EXPECT_NEAR(unscaled, 0.7f, 1e-5f);
  s.Frames(1, 0.05f, 0.2f);  // time scale 0.25 → scaled delta is a quarter
  EXPECT_NEAR(scaled, 0.25f, 1e-5f);
  EXPECT_NEAR(unscaled, 0.9f, 1e-5f);
}

TEST(Tween, DelayCapturesTheStartValueWhenItEnds) {
  Stepper s;
  float x = 0.0f;
  auto t = FloatTween(s.tweens, x, 10.0f, 1.0f);
  // The delay uses up two frames of 0.25 s. The getter's value counts at the end of the delay, not
  // when the tween is made.
  t->SetDelay(0.5f);
  s.Frames(1, 0.25f);
  x = 6.0f;  // changed during the delay: the tween starts from here
  s.Frames(1, 0.25f);
  // The second frame ends the delay exactly and leaves no time over, so the value is still the
  // start value.
  EXPECT_FLOAT_EQ(x, 6.0f);
  s.Frames(2, 0.25f);
  EXPECT_FLOAT_EQ(x, 8.0f);  // 0.5 s into 6 -> 10
  // One second has passed in all, but the 0.5 s of delay is not part of Elapsed.
  EXPECT_FLOAT_EQ(t->Elapsed(), 0.5f);
}

TEST(Tween, LoopsRestartAndYoyo) {
  struct Case {
    LoopType type;
    int loops;
    std::vector<float> values;  // after each 0.5 s frame
    int stepCompletes;
    bool completes;
  };
  // A frame that lands exactly on a loop end shows the end of that loop, not the start of the
  // next: Restart gives 10 at 1.0 s, then 5 at 1.5 s. Yoyo with two loops finishes on its start
  // value 0, because the second loop runs backwards. Loops of -1 have no end, so six frames (3 s)
  // count three steps and no completion.
  const Case cases[] = {
      {LoopType::Restart, 2, {5, 10, 5, 10, 10}, 2, true},
      {LoopType::Yoyo, 2, {5, 10, 5, 0, 0}, 2, true},
      {LoopType::Yoyo, -1, {5, 10, 5, 0, 5, 10}, 3, false},
      {LoopType::Restart, -1, {5, 10, 5, 10, 5}, 2, false},
  };
  for (const auto& c : cases) {
    Stepper s;
    float x = 0.0f;
    int steps = 0, completes = 0;
    auto t = FloatTween(s.tweens, x, 10.0f, 1.0f);
    t->SetLoops(c.loops, c.type).OnStepComplete([&] { ++steps; }).OnComplete([&] { ++completes; });
    // The finite cases have one value more than the tween has frames, which checks that a finished
    // tween is no longer written.
    for (size_t i = 0; i < c.values.size(); ++i) {
      s.Frames(1, 0.5f);
      EXPECT_NEAR(x, c.values[i], 1e-4f) << "loops " << c.loops << " frame " << i;
    }
    // The last loop counts as a step too, so two loops give two step callbacks besides the one
    // completion.
    EXPECT_EQ(steps, c.stepCompletes) << c.loops;
    EXPECT_EQ(completes, c.completes ? 1 : 0) << c.loops;
  }
}

TEST(Tween, SmallStepsFollowTheLoopsExactly) {
  // Many frames inside each loop and a step across every loop end: the value, OnUpdate and
  // OnStepComplete match the loop arithmetic at every frame.
  for (LoopType type : {LoopType::Restart, LoopType::Yoyo}) {
    Stepper s;
    float x = 0.0f;
    int steps = 0, updates = 0, completes = 0;
    // One loop is 0.25 s, about 15 frames of 1/60 s. Rounded frame times need not land on a loop
    // end, so a step can cross it.
    auto t = FloatTween(s.tweens, x, 8.0f, 0.25f);
    t->SetLoops(3, type).OnStepComplete([&] { ++steps; }).OnUpdate([&] { ++updates; }).OnComplete([&] { ++completes; });
    const float dt = 1.0f / 60.0f;
    float position = 0.0f;
    int frames = 0;
    // The limit of 60 frames ends the loop even if the tween does not complete; three loops need
    // about 45.
    for (; frames < 60 && completes == 0; ++frames) {
      s.Frames(1, dt);
      // The model stops at 0.75 s, the end of the third loop, as the last step may overshoot it.
      position = std::min(position + dt, 0.75f);
      // Ceil minus one keeps an exact loop end in the loop that is ending: 0.25 gives loop 0 with
      // 0.25 s inside it, so x is 8. Rounding down would give loop 1 and x = 0. The min guards
      // against rounding past the last loop.
      const int loop = std::min(2, static_cast<int>(std::ceil(position / 0.25f)) - 1);
      float inLoop = position - static_cast<float>(loop) * 0.25f;
      // Odd yoyo loops run backwards. At 0.3 s, loop 1 is 0.05 s old, which mirrors to 0.2 s and
      // an x of 6.4.
      if (type == LoopType::Yoyo && loop % 2 == 1) inLoop = 0.25f - inLoop;
      EXPECT_NEAR(x, 8.0f * inLoop / 0.25f, 1e-3f) << "frame " << frames;
      // Finished loops are counted by rounding down, unlike the loop index above: 0.3 s gives one
      // step. The end is handled apart so that rounding cannot turn 3 into 2.
      EXPECT_EQ(steps, position >= 0.75f ? 3 : static_cast<int>(position / 0.25f)) << "frame " << frames;
    }
    EXPECT_EQ(completes, 1);
    // OnUpdate runs once for a frame, also for one that crosses a loop end or completes the tween.
    EXPECT_EQ(updates, frames);
  }
}

TEST(Tween, LargeStepCrossesLoopsAndFiresEachStep) {
  Stepper s;
  float x = 0.0f;
  int steps = 0;
  auto t = FloatTween(s.tweens, x, 10.0f, 1.0f);
  t->SetLoops(3, LoopType::Restart).OnStepComplete([&] { ++steps; });
  // One step of 2.5 s passes two loop ends and stops 0.5 s into the third loop. The step callback
  // runs for both ends inside the single update.
  s.Frames(1, 2.5f);
  EXPECT_NEAR(x, 5.0f, 1e-4f);
  EXPECT_EQ(steps, 2);
  EXPECT_EQ(t->CompletedLoops(), 2);
}

TEST(Tween, KillSemantics) {
  Stepper s;
  float a = 0.0f, b = 0.0f, c = 0.0f;
  std::vector<std::string> log;
  int targetA = 0, targetB = 0;
  auto ta = FloatTween(s.tweens, a, 10.0f, 1.0f);
  // The target is a key compared by address; the ints themselves are not read. Two tweens share
  // targetA, so that a kill by target has a dead and a live one to tell apart.
  ta->SetTarget(&targetA).OnComplete([&] { log.push_back("a complete"); }).OnKill([&] { log.push_back("a kill"); });
  auto tb = FloatTween(s.tweens, b, 10.0f, 1.0f);
  tb->SetTarget(&targetA).OnComplete([&] { log.push_back("b complete"); }).OnKill([&] { log.push_back("b kill"); });
  auto tc = FloatTween(s.tweens, c, 10.0f, 1.0f);
  tc->SetTarget(&targetB);
  s.Frames(1, 0.25f);

  ta->Kill();  // stays where it is, no completion
  EXPECT_FLOAT_EQ(a, 2.5f);
  EXPECT_EQ(log, (std::vector<std::string>{"a kill"}));
  ta->Kill(true);  // a second kill does nothing
  EXPECT_FLOAT_EQ(a, 2.5f);

  // Killing with completion writes the end value and reports the completion before the kill, an
  // order the log below checks.
  EXPECT_EQ(s.tweens.Kill(&targetA, true), 1);  // only the live one left on that target
  EXPECT_FLOAT_EQ(b, 10.0f);
  EXPECT_EQ(log, (std::vector<std::string>{"a kill", "b complete", "b kill"}));
  EXPECT_TRUE(s.tweens.IsTweening(&targetB));
  EXPECT_FALSE(s.tweens.IsTweening(&targetA));

  // Two frames in all take c to 5, while a keeps the 2.5 it had when it was killed.
  s.Frames(1, 0.25f);
  EXPECT_FLOAT_EQ(a, 2.5f);
  EXPECT_FLOAT_EQ(c, 5.0f);
  // Calls on a killed handle are harmless.
  ta->Play();
  ta->Restart();
  ta->Complete();
  EXPECT_FLOAT_EQ(a, 2.5f);
  // The calls on the dead handle did not put it back into the manager: tc is the one tween left.
  EXPECT_EQ(s.tweens.ActiveCount(), 1u);
}

TEST(Tween, CompleteWithoutAutoKillStaysAliveAndInfiniteLoopsCompleteAtLoopEnd) {
  Stepper s;
  float x = 0.0f, y = 0.0f;
  auto keep = FloatTween(s.tweens, x, 4.0f, 1.0f);
  // Without auto-kill the finished tween stays with the manager, which is what lets Restart below
  // play it again.
  keep->SetAutoKill(false);
  s.Frames(5, 0.25f);
  EXPECT_TRUE(keep->IsActive());
  EXPECT_TRUE(keep->IsComplete());
  // Restart writes the start value at once, before the next update.
  keep->Restart();
  EXPECT_FLOAT_EQ(x, 0.0f);
  s.Frames(1, 0.25f);
  EXPECT_FLOAT_EQ(x, 1.0f);

  int completes = 0;
  auto yoyo = FloatTween(s.tweens, y, 10.0f, 1.0f);
  yoyo->SetLoops(-1, LoopType::Yoyo).OnComplete([&] { ++completes; });
  s.Frames(6, 0.25f);  // 1.5 s: second loop, going back
  EXPECT_NEAR(y, 5.0f, 1e-4f);
  // An endless tween has no last value, so completing it uses the end of the current loop. The
  // second yoyo loop runs from 10 back to 0, hence 0 and not 10.
  yoyo->Kill(true);
  EXPECT_NEAR(y, 0.0f, 1e-4f);  // end of the backwards loop
  EXPECT_EQ(completes, 1);
  EXPECT_FALSE(yoyo->IsActive());
}

TEST(Tween, LinkKillsBeforeTouchingTheTarget) {
  Stepper s;
  float x = 0.0f;
  bool alive = true;
  int kills = 0, completes = 0;
  auto t = FloatTween(s.tweens, x, 10.0f, 1.0f);
  t->SetLink([&] { return alive; }).OnKill([&] { ++kills; }).OnComplete([&] { ++completes; });
  s.Frames(1, 0.5f);
  alive = false;
  // The -1 marks a value the tween must not touch. The next frame would reach the end and write
  // 10, so finding -1 afterwards proves that the link was checked before the setter.
  x = -1.0f;
  s.Frames(1, 0.5f);
  EXPECT_FLOAT_EQ(x, -1.0f);
  EXPECT_EQ(kills, 1);
  EXPECT_EQ(completes, 0);
  EXPECT_FALSE(t->IsActive());
}

// Completing, killing with completion, rewinding or a sequence restarting its loop must not
// write a target that is gone either; the tween dies without completing.
TEST(Tween, LinkedTweensWhoseTargetIsGoneAreNotCompletedOrRewound) {
  struct Case {
    const char* what;
    std::function<void(Tween&)> act;
  };
  const Case cases[] = {
      {"kill with complete", [](Tween& t) { t.Kill(true); }},
      {"complete", [](Tween& t) { t.Complete(); }},
      {"restart", [](Tween& t) { t.Restart(); }},
      {"rewind", [](Tween& t) { t.Rewind(); }},
      {"goto", [](Tween& t) { t.Goto(0.9f); }},
  };
  for (const auto& c : cases) {
    Stepper s;
    float x = 0.0f;
    bool alive = true;
    int completes = 0, kills = 0;
    auto t = FloatTween(s.tweens, x, 10.0f, 1.0f);
    t->SetLink([&] { return alive; }).OnComplete([&] { ++completes; }).OnKill([&] { ++kills; });
    s.Frames(1, 0.5f);
    alive = false;
    x = -1.0f;
    // The call is made outside an update and the checks follow without a frame, so the call itself
    // has to test the link and kill the tween.
    c.act(*t);
    EXPECT_FLOAT_EQ(x, -1.0f) << c.what;
    EXPECT_EQ(completes, 0) << c.what;
    EXPECT_EQ(kills, 1) << c.what;
    EXPECT_FALSE(t->IsActive()) << c.what;
  }

  Stepper s;
  float x = 0.0f, y = 0.0f;
  bool alive = true;
  auto seq = s.tweens.NewSequence();
  auto linked = FloatTween(s.tweens, x, 10.0f, 0.5f);
  linked->SetLink([&] { return alive; });
  // The appended tweens play one after the other: x from 0 to 0.5 s, y from 0.5 to 1.0 s. After
  // 0.75 s the linked one has ended and y is halfway.
  seq->Append(linked).Append(FloatTween(s.tweens, y, 1.0f, 0.5f));
  seq->SetLoops(2);
  s.Frames(1, 0.75f);
  alive = false;
  x = -1.0f;
  s.Frames(1, 0.5f);  // into the second loop: the linked tween is not rewound
  EXPECT_FLOAT_EQ(x, -1.0f);
  // At 1.25 s the second loop is 0.25 s old. y is back at its start, so the sequence went on
  // looping although its first tween lost its target.
  EXPECT_NEAR(y, 0.0f, 1e-5f);
}

TEST(Tween, FinishListenersRunOnceOnCompleteOrKill) {
  Stepper s;
  float x = 0.0f, y = 0.0f;
  int doneA = 0, doneB = 0;
  auto a = FloatTween(s.tweens, x, 1.0f, 0.5f);
  // A finish listener runs for either way of ending: a runs to its end here, and b is killed
  // halfway.
  a->AddFinishListener([&] { ++doneA; });
  auto b = FloatTween(s.tweens, y, 1.0f, 5.0f);
  b->AddFinishListener([&] { ++doneB; });
  s.Frames(1, 0.25f);
  EXPECT_EQ(doneA + doneB, 0);
  s.Frames(1, 0.25f);
  EXPECT_EQ(doneA, 1);
  b->Kill();
  EXPECT_EQ(doneB, 1);
  int late = 0;
  a->AddFinishListener([&] { ++late; });  // already finished: runs at once
  EXPECT_EQ(late, 1);
  // Further frames must not run the listeners a second time.
  s.Frames(3, 0.25f);
  EXPECT_EQ(doneA, 1);
  EXPECT_EQ(doneB, 1);
}

TEST(Tween, IntegerCounterRoundsAndPunchReturnsToRest) {
  Stepper s;
  int32_t counter = 1000;
  auto c = s.tweens.To<int32_t>([&] { return counter; }, [&](const int32_t& v) { counter = v; }, 1200, 0.3f);
  c->SetEase(Ease::Linear);
  s.Frames(1, 0.1f);
  // A third of the way from 1000 to 1200 is 1066.67, which rounds to 1067; cutting off the
  // fraction would give 1066.
  EXPECT_EQ(counter, 1067);
  s.Frames(2, 0.1f);
  EXPECT_EQ(counter, 1200);

  float scale = 1.0f, peak = 1.0f, low = 1.0f;
  // A punch swings away from the value it finds and comes back to it. The strength of 0.2 sets the
  // peak at 1.2.
  auto p = s.tweens.Punch<float>([&] { return scale; }, [&](const float& v) { scale = v; }, 0.2f, 0.3f, 5, 0.5f);
  p->OnUpdate([&] {
    peak = std::max(peak, scale);
    low = std::min(low, scale);
  });
  // Steps of 1 ms sample the swing finely enough for the peak to be seen within 0.002.
  for (int i = 0; i < 300; ++i) s.Frames(1, 0.001f);
  EXPECT_FLOAT_EQ(scale, 1.0f);
  EXPECT_NEAR(peak, 1.2f, 0.002f);
  EXPECT_LT(low, 1.0f);
  EXPECT_GT(low, 1.0f - 0.2f * 0.5f - 1e-4f);  // elasticity bounds the swing back
  // With elasticity 0 the offset does not go below rest at this point, halfway through; the
  // comparison is turned into 1 or 0 for the check.
  EXPECT_FLOAT_EQ(PunchOffset(0.5f, 5, 0.0f) >= 0.0f ? 1.0f : 0.0f, 1.0f);
}

// The manager steps a tween inside one loop from copies it keeps; any call on the tween sends
// its next frame the general way. Twins: `fast` is left alone, `slow` gets a call that changes
// nothing before every frame, so it always takes the general step. They must agree exactly.
struct Twins {
  // Held by pointer so that a test can destroy the manager while the handles below are still in
  // use.
  std::unique_ptr<Stepper> s = std::make_unique<Stepper>();
  float fast = 0.0f, slow = 0.0f;
  int fastUpdates = 0, slowUpdates = 0;
  TweenPtr f, w;
  std::function<void()> disarmSlow;
  // The disturbing call comes before the update, so the slow twin is already on the general path
  // when the manager steps both. Floats are compared for exact equality, since a tolerance would
  // hide a small difference between the two paths. A failed ASSERT leaves just this function, so
  // callers test HasFatalFailure.
  void Frame(float scaled, float unscaled) {
    disarmSlow();
    s->Frames(1, scaled, unscaled);
    ASSERT_EQ(fast, slow);
    ASSERT_EQ(f->Elapsed(), w->Elapsed());
    ASSERT_EQ(f->IsActive(), w->IsActive());
    ASSERT_EQ(f->CompletedLoops(), w->CompletedLoops());
    ASSERT_EQ(fastUpdates, slowUpdates);
  }
};

TEST(Tween, StepsInsideALoopMatchTheGeneralStepExactly) {
  struct Case {
    const char* name;
    int loops;
    LoopType type;
    std::function<TweenPtr(TweenManager&, float&)> make;
    std::function<void(Tween&)> configure;
  };
  auto floats = [](TweenManager& m, float& out) {
    return m.To<float>([&out] { return out; }, [&out](const float& v) { out = v; }, 10.0f, 0.7f);
  };
  // Shared by the cases through a reference, so it is set back to true before a case starts.
  bool alive = true;
  const Case cases[] = {
      {"default ease", 1, LoopType::Restart, floats, [](Tween&) {}},
      {"back, overshoot", 1, LoopType::Restart, floats, [](Tween& t) { t.SetEase(Ease::InOutBack, 3.0f); }},
      {"elastic, period", 1, LoopType::Restart, floats, [](Tween& t) { t.SetEase(Ease::OutElastic, 1.5f, 0.2f); }},
      {"yoyo, time scale", 5, LoopType::Yoyo, floats, [](Tween& t) { t.SetTimeScale(1.7f); }},
      {"endless restart, unscaled", -1, LoopType::Restart, floats, [](Tween& t) { t.SetUpdate(true); }},
      {"delay, curve ease", 2, LoopType::Yoyo, floats,
       [](Tween& t) { t.SetDelay(0.2f).SetEase(AnimationCurve::EaseInOut(0, 0, 1, 1)); }},
      {"link goes away", 3, LoopType::Restart, floats, [&](Tween& t) { t.SetLink([&] { return alive; }); }},
      {"vector", 3, LoopType::Yoyo,
       [](TweenManager& m, float& out) {
         // Both components are folded into one float with different weights, so a mistake in x or
         // in y shows up: the start (1, 2) gives 5 and the end (4, -2) gives 10.
         return m.To<Vector2>([] { return Vector2{1, 2}; }, [&out](const Vector2& v) { out = v.x * 3 + v.y; },
                              Vector2{4, -2}, 0.6f);
       },
       [](Tween& t) { t.SetEase(Ease::InOutSine); }},
      {"punch", 1, LoopType::Restart,
       [](TweenManager& m, float& out) {
         return m.Punch<float>([] { return 1.0f; }, [&out](const float& v) { out = v; }, 0.5f, 0.9f, 6, 0.4f);
       },
       [](Tween&) {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    alive = true;
    Twins tw;
    tw.f = c.make(tw.s->tweens, tw.fast);
    tw.w = c.make(tw.s->tweens, tw.slow);
    for (auto [t, n] : {std::pair{tw.f, &tw.fastUpdates}, std::pair{tw.w, &tw.slowUpdates}}) {
      // The pointer is copied into the callback, because n ends with this loop while the callback
      // runs in later frames.
      t->SetLoops(c.loops, c.type).OnUpdate([n = n] { ++*n; });
      c.configure(*t);
    }
    tw.disarmSlow = [&] { tw.w->SetLoops(c.loops, c.type); };  // ignored once started, as before
    for (int frame = 0; frame < 150; ++frame) {
      if (frame == 120) alive = false;
      // One frame in three is twice as long, so that steps of different sizes meet the loop ends.
      const float dt = frame % 3 == 0 ? 1.0f / 30.0f : 1.0f / 60.0f;
      // Frames 0 to 4, 50 to 54 and 100 to 104 pause the scaled clock; the unscaled case keeps
      // moving through them.
      tw.Frame(frame % 50 < 5 ? 0.0f : dt, dt);  // a paused stretch: a zero step
      if (HasFatalFailure()) return;
    }
    // Taken before the manager goes. The endless case is still running then, so the fast twin's
    // own position must have been brought up to date for the comparison to hold.
    const float elapsed = tw.w->Elapsed();
    tw.s.reset();  // the manager gives the position back when it goes
    EXPECT_EQ(tw.f->Elapsed(), elapsed);
  }
}

TEST(Tween, CallsDuringAFrameActOnTheStepAsOnTheGeneralStep) {
  // At frame 10 a change reaches both twins: from the setter of a tween earlier in the list
  // (before the twins step), or from each twin's own setter (after its value is set).
  struct Case {
    const char* name;
    std::function<void(Tweener<float>&, int&, TweenManager&)> change;
  };
  const Case cases[] = {
      {"pause", [](Tweener<float>& t, int&, TweenManager&) { t.Pause(); }},
      {"kill", [](Tweener<float>& t, int&, TweenManager&) { t.Kill(); }},
      {"complete", [](Tweener<float>& t, int&, TweenManager&) { t.Complete(); }},
      {"time scale", [](Tweener<float>& t, int&, TweenManager&) { t.SetTimeScale(3.0f); }},
      {"unscaled clock", [](Tweener<float>& t, int&, TweenManager&) { t.SetUpdate(true); }},
      {"goto", [](Tweener<float>& t, int&, TweenManager&) { t.Goto(0.1f, true); }},
      {"backwards", [](Tweener<float>& t, int&, TweenManager&) { t.PlayBackwards(); }},
      {"start value", [](Tweener<float>& t, int&, TweenManager&) { t.ChangeStartValue(5.0f); }},
      {"ease", [](Tweener<float>& t, int&, TweenManager&) { t.SetEase(Ease::InCubic); }},
      {"on update", [](Tweener<float>& t, int& n, TweenManager&) { t.OnUpdate([&n] { ++n; }); }},
      {"new tweens", [](Tweener<float>&, int&, TweenManager& m) {  // the manager's list moves
         // This runs for both twins, so 600 tweens are added while the manager is walking its
         // list. A reference into the list that was held across the setter call would dangle once
         // the list moved.
         for (int i = 0; i < 300; ++i) m.To<float>(nullptr, nullptr, 1.0f, 1.0f);
       }},
  };
  for (bool fromOwnSetter : {false, true}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (fromOwnSetter ? ", own setter" : ", earlier tween"));
      Twins tw;
      int frame = 0;
      float driven = 0.0f;
      std::shared_ptr<Tweener<float>> f, w;
      bool fastChanged = false, slowChanged = false;  // once: a change may set the value again
      // The own argument says which kind of setter is calling, and the call is ignored unless this
      // run tests that kind. A null twin is skipped, so an own setter changes just its own tween.
      auto changeAtFrame10 = [&](bool own, Tweener<float>* fast, Tweener<float>* slow) {
        if (frame != 10 || own != fromOwnSetter) return;
        // The flag is set before the change runs. Goto or Complete may call the setter again from
        // inside the change, and a flag set afterwards would let that recurse.
        if (fast && !std::exchange(fastChanged, true)) c.change(*fast, tw.fastUpdates, tw.s->tweens);
        if (slow && !std::exchange(slowChanged, true)) c.change(*slow, tw.slowUpdates, tw.s->tweens);
      };
      // Created first, so it steps before the twins in a frame. Its 5 s outlast the 40 frames, and
      // f and w are read through references because they are assigned further down.
      tw.s->tweens.To<float>([] { return 0.0f; }, [&](const float& v) { driven = v; changeAtFrame10(false, f.get(), w.get()); },
                             1.0f, 5.0f);
      f = tw.s->tweens.To<float>([] { return 0.0f; },
                                 [&](const float& v) {
                                   changeAtFrame10(true, f.get(), nullptr);
                                   // v is itself a reference, so what it refers to must still be
                                   // valid after the change has run.
                                   tw.fast = v;  // read after the change
                                 }, 10.0f, 1.0f);
      w = tw.s->tweens.To<float>([] { return 0.0f; },
                                 [&](const float& v) {
                                   changeAtFrame10(true, nullptr, w.get());
                                   tw.slow = v;
                                 }, 10.0f, 1.0f);
      tw.f = f;
      tw.w = w;
      tw.disarmSlow = [&] { w->SetLoops(1); };
      for (; frame < 40; ++frame) {
        // The unscaled clock runs three times as fast, so that switching clocks at frame 10 makes
        // a visible difference.
        tw.Frame(1.0f / 60.0f, 1.0f / 20.0f);
        if (HasFatalFailure()) return;
      }
    }
  }
}

TEST(Tween, CapacityWarnsOnceWhenPassed) {
  support::LogCapture logs;
  {
    TweenManager m;
    m.SetCapacity(2500, 300);
    EXPECT_EQ(m.TweenCapacity(), 2500u);
    float sink = 0.0f;
    for (int i = 0; i < 2500; ++i) FloatTween(m, sink, 1.0f, 1.0f);
    // The returned handles are dropped; the manager keeps the sequences alive, as the counts below
    // show.
    for (int i = 0; i < 300; ++i) m.NewSequence();
    // Filling both capacities exactly is no reason to warn; the next tween passes the limit, is
    // still accepted, and the one after it adds no second warning.
    EXPECT_EQ(logs.CountLogs(LogLevel::Warning), 0u);
    FloatTween(m, sink, 1.0f, 1.0f);
    FloatTween(m, sink, 1.0f, 1.0f);
    EXPECT_EQ(logs.CountLogs(LogLevel::Warning), 1u);
    // Sequences count as active tweens too: 2502 plus 300.
    EXPECT_EQ(m.ActiveCount(), 2802u);
    EXPECT_EQ(m.ActiveSequenceCount(), 300u);
    // A step of 2 s ends the 1 s tweens, and the empty sequences finish with them.
    m.Update(2.0f, 2.0f);
    EXPECT_EQ(m.ActiveCount(), 0u);
  }
}

}  // namespace
}  // namespace engine
