/*
 * Drives tween sequences with explicit time steps and compares values, callback logs and active
 * counts at chosen moments. Update takes the scaled delta first and the unscaled one second, and a
 * sequence follows one of them. Tweens added to a sequence leave the manager's top level, and from
 * then on the sequence plays, completes and kills them. The last test also uses standalone tweens,
 * whose callbacks kill or create others in the middle of an update.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/tween/TweenManager.h"
#include "support/LogCapture.h"

namespace engine {
namespace {

struct Values {
  float x = 0.0f, y = 0.0f, z = 0.0f;
};

// The getter and setter keep a reference to v, so v must live as long as the tween can run. The
// linear ease keeps expected values to simple fractions of the distance.
TweenPtr Linear(TweenManager& m, float& v, float end, float duration) {
  auto t = m.To<float>([&v] { return v; }, [&v](const float& n) { v = n; }, end, duration);
  t->SetEase(Ease::Linear);
  return t;
}

TEST(Sequence, EveryOperationAtChosenFrames) {
  TweenManager m;
  Values v;
  std::vector<std::string> log;
  auto s = m.NewSequence();
  s->Append(Linear(m, v.x, 1.0f, 1.0f))         // x: [0, 1]
      .Append(Linear(m, v.x, 3.0f, 1.0f))       // x: [1, 2], starts from x at 1 s
      .Join(Linear(m, v.y, 1.0f, 1.0f))         // y: [1, 2]
      .Insert(0.5f, Linear(m, v.z, 1.0f, 1.0f))  // z: [0.5, 1.5]
      .AppendInterval(0.5f)                     // length 2.5
      .AppendCallback([&] { log.push_back("end"); })
      .InsertCallback(0.25f, [&] { log.push_back("early"); });
  s->OnComplete([&] { log.push_back("complete"); });
  EXPECT_FLOAT_EQ(s->Duration(), 2.5f);
  EXPECT_EQ(m.ActiveCount(), 1u);  // the nested tweens left the top level

  struct Frame {
    float x, y, z;
    size_t logSize;
  };
  // Row i is the state after (i + 1) * 0.25 s. At 1.25 s (row 4) the second x tween is a quarter
  // through from 1 to 3, giving 1.5, with y at 0.25 and z at 0.75. At 2.5 s the end callback and
  // the completion arrive together, so the log jumps from 1 to 3.
  const Frame frames[] = {
      {0.25f, 0.0f, 0.0f, 1}, {0.5f, 0.0f, 0.0f, 1}, {0.75f, 0.0f, 0.25f, 1}, {1.0f, 0.0f, 0.5f, 1},
      {1.5f, 0.25f, 0.75f, 1}, {2.0f, 0.5f, 1.0f, 1}, {2.5f, 0.75f, 1.0f, 1}, {3.0f, 1.0f, 1.0f, 1},
      {3.0f, 1.0f, 1.0f, 1},  {3.0f, 1.0f, 1.0f, 3},
  };
  for (size_t i = 0; i < std::size(frames); ++i) {
    m.Update(0.25f, 0.25f);
    EXPECT_NEAR(v.x, frames[i].x, 1e-5f) << "frame " << i;
    EXPECT_NEAR(v.y, frames[i].y, 1e-5f) << "frame " << i;
    EXPECT_NEAR(v.z, frames[i].z, 1e-5f) << "frame " << i;
    EXPECT_EQ(log.size(), frames[i].logSize) << "frame " << i;
  }
  EXPECT_EQ(log, (std::vector<std::string>{"early", "end", "complete"}));
  EXPECT_FALSE(s->IsActive());
}

TEST(Sequence, PrependShiftsEverything) {
  TweenManager m;
  Values v;
  auto s = m.NewSequence();
  // Each prepend pushes back what is already there: the interval moves x to 0.5 s, then the y
  // tween moves both by another 0.5. The result is y in [0, 0.5], a gap, then x in [1, 2].
  s->Append(Linear(m, v.x, 1.0f, 1.0f)).PrependInterval(0.5f).Prepend(Linear(m, v.y, 1.0f, 0.5f));
  EXPECT_FLOAT_EQ(s->Duration(), 2.0f);
  m.Update(0.25f, 0.25f);
  EXPECT_NEAR(v.y, 0.5f, 1e-5f);
  EXPECT_FLOAT_EQ(v.x, 0.0f);
  m.Update(1.25f, 1.25f);  // 1.5 s
  EXPECT_NEAR(v.x, 0.5f, 1e-5f);
}

TEST(Sequence, RestartLoopsReplayCallbacksFromTheStart) {
  TweenManager m;
  Values v;
  int hits = 0, steps = 0;
  auto s = m.NewSequence();
  s->Append(Linear(m, v.x, 1.0f, 1.0f)).InsertCallback(0.0f, [&] { ++hits; });
  s->SetLoops(3, LoopType::Restart);
  s->OnStepComplete([&] { ++steps; });
  const float xs[] = {0.5f, 1.0f, 0.5f, 1.0f, 0.5f, 1.0f};
  // A step that lands exactly on the end of a loop stays there: at 1 s x is 1 and the count is
  // still 1. The callback at time 0 fires again only with the next step.
  const int hitCounts[] = {1, 1, 2, 2, 3, 3};
  for (int i = 0; i < 6; ++i) {
    m.Update(0.5f, 0.5f);
    EXPECT_NEAR(v.x, xs[i], 1e-5f) << i;
    EXPECT_EQ(hits, hitCounts[i]) << i;
  }
  EXPECT_EQ(steps, 3);
  EXPECT_FALSE(s->IsActive());
}

TEST(Sequence, YoyoPlaysBackAndFiresCallbacksBothWays) {
  TweenManager m;
  Values v;
  int mid = 0;
  auto s = m.NewSequence();
  s->Append(Linear(m, v.x, 1.0f, 1.0f)).InsertCallback(0.5f, [&] { ++mid; });
  s->SetLoops(2, LoopType::Yoyo);
  const float xs[] = {0.25f, 0.5f, 0.75f, 1.0f, 0.75f, 0.5f, 0.25f, 0.0f};
  // The callback sits at 0.5 s of the cycle, so it is passed at 0.5 s going up and at 1.5 s coming
  // back, which is the sixth step.
  const int mids[] = {0, 1, 1, 1, 1, 2, 2, 2};
  for (int i = 0; i < 8; ++i) {
    m.Update(0.25f, 0.25f);
    EXPECT_NEAR(v.x, xs[i], 1e-5f) << i;
    EXPECT_EQ(mid, mids[i]) << i;
  }
  EXPECT_TRUE(s->IsComplete());
}

TEST(Sequence, InfiniteYoyoShakeKeepsItsCycle) {
  // rotate to 5, to -5, to 0 (0.2 s each), then wait 1.5 s: a 2.1 s cycle repeated forever.
  TweenManager m;
  float angle = 0.0f;
  auto s = m.NewSequence();
  s->Append(Linear(m, angle, 5.0f, 0.2f))
      .Append(Linear(m, angle, -5.0f, 0.2f))
      .Append(Linear(m, angle, 0.0f, 0.2f))
      .AppendInterval(1.5f);
  // Passing true puts the sequence on the unscaled delta, so it moves although every scaled delta
  // below is 0. A loop count of -1 repeats without end.
  s->SetLoops(-1, LoopType::Restart).SetUpdate(true);
  // Passing false asks for the length of one cycle without loops: 3 * 0.2 + 1.5.
  EXPECT_NEAR(s->Duration(false), 2.1f, 1e-5f);
  m.Update(0.0f, 0.1f);
  EXPECT_NEAR(angle, 2.5f, 1e-4f);
  m.Update(0.0f, 0.2f);  // 0.3 s
  // Halfway through the second tween, from 5 to -5.
  EXPECT_NEAR(angle, 0.0f, 1e-4f);
  m.Update(0.0f, 1.9f);  // 2.2 s: 0.1 s into the second cycle
  EXPECT_NEAR(angle, 2.5f, 1e-4f);
  EXPECT_EQ(s->CompletedLoops(), 1);
  EXPECT_TRUE(s->IsActive());
}

TEST(Sequence, NestedSequencesAndKill) {
  TweenManager m;
  Values v;
  int inner = 0, childKills = 0;
  auto in = m.NewSequence();
  auto w = Linear(m, v.x, 1.0f, 0.5f);
  w->OnKill([&] { ++childKills; });
  in->Append(w).AppendCallback([&] { ++inner; });
  auto out = m.NewSequence();
  // Timeline: a gap until 0.5 s, the inner sequence until 1 s, then y until 2 s.
  out->AppendInterval(0.5f).Append(in).Append(Linear(m, v.y, 1.0f, 1.0f));
  EXPECT_FLOAT_EQ(out->Duration(), 2.0f);
  m.Update(0.75f, 0.75f);
  EXPECT_NEAR(v.x, 0.5f, 1e-5f);
  m.Update(0.25f, 0.25f);
  EXPECT_NEAR(v.x, 1.0f, 1e-5f);
  EXPECT_EQ(inner, 1);

  w->Kill();  // nested: ignored, the sequence owns it
  EXPECT_TRUE(w->IsActive());
  m.Update(0.5f, 0.5f);
  EXPECT_NEAR(v.y, 0.5f, 1e-5f);
  out->Kill();
  EXPECT_FALSE(w->IsActive());
  EXPECT_FALSE(in->IsActive());
  // The kill passes from the outer sequence through the inner one to the tween, whose callback
  // runs exactly once; the ignored Kill above did not count.
  EXPECT_EQ(childKills, 1);
  m.Update(0.5f, 0.5f);
  EXPECT_NEAR(v.y, 0.5f, 1e-5f);
}

TEST(Sequence, KillWithCompleteRunsRemainingCallbacksAndEnds) {
  TweenManager m;
  Values v;
  std::vector<std::string> log;
  auto s = m.NewSequence();
  s->Append(Linear(m, v.x, 90.0f, 0.2f))
      .AppendCallback([&] { log.push_back("mid"); })
      .Append(Linear(m, v.x, 0.0f, 0.2f))
      .Join(m.Punch<float>([&] { return v.y; }, [&](const float& n) { v.y = n; }, 0.1f, 0.4f, 5, 0.5f));
  s->OnComplete([&] { log.push_back("complete"); });
  // The punch joins the second x tween at 0.2 s and lasts 0.4, so it sets the length, not the x
  // tweens that end at 0.4.
  EXPECT_NEAR(s->Duration(), 0.6f, 1e-5f);
  m.Update(0.1f, 0.1f);
  EXPECT_NEAR(v.x, 45.0f, 1e-3f);
  // Killing with completion jumps from 0.1 s to the end. The "mid" callback passed on the way
  // still fires, then the completion, and the punch leaves y at its starting value.
  s->Kill(true);
  EXPECT_NEAR(v.x, 0.0f, 1e-3f);
  EXPECT_NEAR(v.y, 0.0f, 1e-5f);
  EXPECT_EQ(log, (std::vector<std::string>{"mid", "complete"}));
}

TEST(Sequence, RefusesChangesOnceStartedAndForeignTweens) {
  support::LogCapture logs;
  TweenManager m;
  Values v;
  auto started = Linear(m, v.y, 1.0f, 1.0f);
  // Gets the tween going on its own, which is what makes the sequence refuse it below.
  m.Update(0.1f, 0.1f);
  auto s = m.NewSequence();
  s->Append(started);  // already running on its own
  auto owned = Linear(m, v.x, 1.0f, 1.0f);
  s->Append(owned);
  auto other = m.NewSequence();
  other->Append(owned);  // already in a sequence
  m.Update(0.1f, 0.1f);
  s->Append(Linear(m, v.z, 1.0f, 1.0f));  // sequence has started
  // Only the accepted tween counts; each of the three refusals left one log entry.
  EXPECT_EQ(s->ItemCount(), 1u);
  EXPECT_EQ(logs.entries().size(), 3u);
}

TEST(Sequence, ZeroLengthSequenceOfCallbacksCompletesOnFirstStep) {
  TweenManager m;
  int a = 0, b = 0;
  auto s = m.NewSequence();
  s->AppendCallback([&] { ++a; }).AppendCallback([&] { ++b; });
  // Even a zero delta starts the sequence, and with no length it also finishes it.
  m.Update(0.0f, 0.0f);
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 1);
  EXPECT_FALSE(s->IsActive());
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

TEST(TweenReentry, CallbacksThatKillOrCreateTweensAreSafe) {
  TweenManager m;
  Values v;
  std::vector<std::string> log;
  // A sequence that kills itself from its own callback: the rest never runs.
  auto s = m.NewSequence();
  s->Append(Linear(m, v.x, 1.0f, 0.5f))
      .AppendCallback([&] {
        log.push_back("kill");
        s->Kill();
      })
      .Append(Linear(m, v.y, 1.0f, 0.5f));
  // A tween whose completion starts the next one on the same value.
  auto first = Linear(m, v.z, 1.0f, 0.5f);
  TweenPtr second;
  first->OnComplete([&] {
    second = Linear(m, v.z, 0.0f, 0.5f);
    log.push_back("chained");
  });
  // A tween that kills everything while the manager is updating.
  float w = 0.0f;
  auto killer = Linear(m, w, 1.0f, 2.0f);
  int updates = 0;
  // Counts its own updates, so everything is killed in the third Update call, from inside the
  // manager's loop.
  killer->OnUpdate([&] {
    if (++updates == 3) m.KillAll();
  });

  // One step of 0.5 s reaches both the sequence's callback and the end of first, so the kill and
  // the chained creation happen within the same update.
  m.Update(0.5f, 0.5f);
  EXPECT_EQ(log, (std::vector<std::string>{"kill", "chained"}));
  EXPECT_FALSE(s->IsActive());
  EXPECT_FLOAT_EQ(v.y, 0.0f);
  ASSERT_NE(second, nullptr);
  EXPECT_FLOAT_EQ(v.z, 1.0f);  // the chained tween starts with the next frame
  m.Update(0.25f, 0.25f);
  EXPECT_NEAR(v.z, 0.5f, 1e-5f);
  m.Update(0.25f, 0.25f);  // the killer's third update kills all, the chained one included
  EXPECT_FALSE(second->IsActive());
  EXPECT_FALSE(killer->IsActive());
  EXPECT_EQ(m.ActiveCount(), 0u);
}

}  // namespace
}  // namespace engine
