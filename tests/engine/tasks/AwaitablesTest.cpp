/*
 * Runs coroutines that wait on delays, frames, predicates, cancellation tokens and background
 * work, and checks the exact frame and order in which they resume. A coroutine runs at once up to
 * its first unfinished await, so its wait has begun before the test runs a frame. As it resumes it
 * writes to a probe or journal that belongs to the test, which then compares the record with the
 * expected one. These records and the lambdas with captures are used by reference, so they have to
 * outlive the waits. Work done on other threads is joined first and then needs a frame before its
 * result shows.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/object/GameObject.h"
#include "engine/tasks/Awaitables.h"
#include "engine/tasks/Background.h"
#include "engine/tasks/Cancellation.h"
#include "engine/tasks/TaskCompletionSource.h"
#include "engine/time/Clock.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

class AwaitablesTest : public support::EngineTest {};

// Frame (1-based) at which the task completed, or 0.
struct Probe {
  int32_t frame = 0;
  bool canceled = false;
};

// Catches the cancellation itself, so the task ends as completed and only the flag tells the two
// endings apart. The probe is held by reference and must outlive the wait.
Task<> DelayProbe(Probe& p, int32_t ms, DelayType type, CancellationToken token = {}) {
  try {
    co_await Delay(ms, type, token);
    p.frame = Time::frameCount();
  } catch (const OperationCanceled&) {
    p.canceled = true;
    p.frame = Time::frameCount();
  }
}

TEST_F(AwaitablesTest, DelaysMeasureTheirClockAtTimeScaleZeroAndOne) {
  // 100 ms at 50 ms frames, started before frame 1: due when its clock reaches 0.1 s.
  struct Case {
    DelayType type;
    float timeScale;
    double extraRealtimePerFrame;
    int32_t expectedFrame;  // 0: still waiting after 6 frames
  };
  // At scale 1 each frame adds 50 ms, so 100 ms are due in frame 2; at scale 0.5 it adds 25 ms and
  // they are due in frame 4; at scale 0 the scaled clock stands still. In the last case real time
  // gains 50 + 50 ms in a single frame.
  const Case cases[] = {
      {DelayType::Scaled, 1.0f, 0.0, 2},     {DelayType::Scaled, 0.0f, 0.0, 0},
      {DelayType::Scaled, 0.5f, 0.0, 4},     {DelayType::Unscaled, 0.0f, 0.0, 2},
      {DelayType::Unscaled, 1.0f, 0.0, 2},   {DelayType::Realtime, 0.0f, 0.0, 2},
      {DelayType::Realtime, 1.0f, 0.05, 1},  // real time runs ahead of frame time
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "type " << static_cast<int>(c.type) << " scale " << c.timeScale);
    Time::SetTimeScale(c.timeScale);
    int32_t start = Time::frameCount();
    Probe p;
    Task<> t = DelayProbe(p, 100, c.type);
    for (int i = 0; i < 6; ++i) {
      clock().AdvanceRealtime(c.extraRealtimePerFrame);
      RunFrames(1, 0.05f);
    }
    // The zero of a probe that never resumed is kept as it is; subtracting the start from it could
    // give a negative number instead of the table's 0.
    EXPECT_EQ(p.frame == 0 ? 0 : p.frame - start, c.expectedFrame);
    // Each case gets a new runtime, so a delay that is still waiting, as in the case of scale 0,
    // cannot run on into the next one.
    DestroyRuntime();
    SetUp();
  }
}

TEST_F(AwaitablesTest, DelaysDueInOneFrameResumeInTheOrderTheyBeganAndMayEndEachOther) {
  // Due in the order B, C, timer, A (D far later), all within one long frame: they resume in
  // the order they began waiting. A cancels C's wait and destroys a timed cancellation that
  // is due in the same pass; D is untouched.
  std::vector<std::string> journal;
  CancellationTokenSource cts;
  // Held in an optional so that A can destroy the source, with its timer, in the middle of the
  // pass.
  std::optional<CancellationTokenSource> timed(std::in_place);
  // Name and token are taken by value and live in the coroutine frame, but the journal is reached
  // through the closure, which must therefore outlive the tasks.
  auto wait = [&journal](std::string name, int32_t ms, CancellationToken token) -> Task<> {
    try {
      co_await Delay(ms, DelayType::Scaled, token);
      journal.push_back(name);
    } catch (const OperationCanceled&) {
      journal.push_back(name + " canceled");
    }
  };
  auto first = [&]() -> Task<> {
    co_await Delay(300);
    journal.push_back("A");
    cts.Cancel();
    timed.reset();
  };
  Task<> a = first();
  Task<> b = wait("B", 100, {});
  Task<> c = wait("C", 200, cts.Token());
  timed->CancelAfter(250);
  Task<> d = wait("D", 900, {});
  // Four delays and the timer of CancelAfter, which counts as a wait like the others.
  EXPECT_EQ(engine().GetScheduler().PendingWaits(), 5u);
  RunFrames(1, 0.5f);
  // One frame of 500 ms makes B, C, the timer and A due together. A began first and so resumes
  // first, though it is due last; its Cancel resumes C on the spot, which puts C's entry ahead of
  // B's.
  EXPECT_EQ(journal, (std::vector<std::string>{"A", "C canceled", "B"}));
  // Only D is left: the canceled wait and the destroyed timer have both gone from the queue. D
  // needs 900 ms and gets there with the second frame, at 1000 ms.
  EXPECT_EQ(engine().GetScheduler().PendingWaits(), 1u);
  RunFrames(1, 0.5f);
  EXPECT_EQ(journal.back(), "D");
  EXPECT_TRUE(d.IsCompleted());
}

// A delay of whole frames takes those frames wherever the clock's running sum stands, so a run
// replays frame for frame however long its start took.
TEST_F(AwaitablesTest, ADelayOfWholeFramesTakesThemAtAnyClockReading) {
  clock().SetDeltaTime(1.0 / 60.0);  // the headless game's step, exact in double
  auto frames = [this](int32_t n) {
    for (int32_t i = 0; i < n; ++i) engine().RunFrame();
  };
  int32_t wrong = 0;
  // Start only counts the passes. Each one moves the clock by 7 + 19 + 61 + 151 = 238 frames, so
  // the delays begin at 174 different readings (58 passes of 3).
  for (int32_t start = 0; start < 400; start += 7) {
    frames(7);
    for (int32_t ms : {300, 1000, 2500}) {
      Probe p;
      const int32_t from = Time::frameCount();
      DelayProbe(p, ms, DelayType::Scaled).Forget();
      // 300 ms are 300 * 60 / 1000 = 18 frames. One more is run so that a delay that resumes a
      // frame late is recorded, and counted as wrong, while its probe still exists.
      frames(ms * 60 / 1000 + 1);
      if (p.frame - from != ms * 60 / 1000) ++wrong;
    }
  }
  EXPECT_EQ(wrong, 0);
}

TEST_F(AwaitablesTest, ZeroDelayWaitsForTheNextFrame) {
  Probe p;
  Task<> t = DelayProbe(p, 0, DelayType::Scaled);
  // Even a delay of 0 ms does not complete at the await; it takes a frame to end it.
  EXPECT_FALSE(t.IsCompleted());
  RunFrames(1);
  EXPECT_EQ(p.frame, 1);
}

TEST_F(AwaitablesTest, NextFrameAndEndOfFrameResumeWhereTheLoopSays) {
  std::vector<std::string> log;
  engine().AddFrameHook(FramePhase::Physics, [&] { log.push_back("physics" + std::to_string(Time::frameCount())); });
  engine().AddFrameHook(FramePhase::EndOfFrame, [&] { log.push_back("eof-hook" + std::to_string(Time::frameCount())); });
  auto body = [&]() -> Task<> {
    co_await NextFrame();
    log.push_back("next" + std::to_string(Time::frameCount()));
    co_await EndOfFrame();
    log.push_back("eof" + std::to_string(Time::frameCount()));
    co_await EndOfFrame();  // awaited inside step 7: the next frame's step 7
    log.push_back("eof" + std::to_string(Time::frameCount()));
    // Awaited at the end of frame 2, so it resumes in frame 3, ahead of that frame's physics.
    co_await Yield();
    log.push_back("yield" + std::to_string(Time::frameCount()));
    // Awaited early in frame 3, yet it does not take the end of that same frame: it resumes at the
    // end of frame 4.
    co_await NextFrame(FrameTiming::EndOfFrame);
    log.push_back("next-at-end" + std::to_string(Time::frameCount()));
    int32_t polls = 0;
    // The first poll comes at once, at the end of frame 4, and gives 1; the second, at the end of
    // frame 5, gives 2 and ends the wait.
    co_await WaitUntil([&] { return ++polls == 2; }, FrameTiming::EndOfFrame);
    log.push_back("until-at-end" + std::to_string(Time::frameCount()));
  };
  Task<> t = body();
  RunFrames(5);
  // Within a frame the order is the NextFrame waits, the physics hook, the end-of-frame waits and
  // then the end-of-frame hook.
  EXPECT_EQ(log, (std::vector<std::string>{"next1", "physics1", "eof1", "eof-hook1", "physics2", "eof2",
                                           "eof-hook2", "yield3", "physics3", "eof-hook3", "physics4",
                                           "next-at-end4", "eof-hook4", "physics5", "until-at-end5",
                                           "eof-hook5"}));
}

TEST_F(AwaitablesTest, WaitUntilChecksAtOnceThenOncePerFrame) {
  int32_t polls = 0;
  bool flag = false;
  auto body = [&]() -> Task<> {
    co_await WaitUntil([&] {
      ++polls;
      return flag;
    });
  };
  flag = true;
  // The predicate already holds at the await, so the task completes without a frame and after a
  // single poll.
  EXPECT_TRUE(body().IsCompleted());
  EXPECT_EQ(polls, 1);

  flag = false;
  polls = 0;
  Task<> t = body();
  RunFrames(3);
  // One poll at the await and one in each of the three frames.
  EXPECT_EQ(polls, 4);
  flag = true;
  RunFrames(1);
  EXPECT_TRUE(t.IsCompleted());
  EXPECT_EQ(polls, 5);

  auto throwing = []() -> Task<> {
    co_await WaitUntil([]() -> bool { throw std::runtime_error("predicate"); });
  }();
  // The first check happens at the await, so the exception has faulted the task before any frame
  // is run.
  EXPECT_TRUE(throwing.IsFaulted());
}

TEST_F(AwaitablesTest, EveryWaitKindEndsWithOperationCanceled) {
  using Maker = std::function<Task<>(CancellationToken)>;
  struct Case {
    const char* name;
    Maker make;
  };
  TaskCompletionSource<> never;
  // None of these can end by itself here: the loop below runs no frame, so only the cancellation
  // can finish them.
  const std::vector<Case> cases{
      {"NextFrame", [](CancellationToken t) -> Task<> { co_await NextFrame(t); }},
      {"EndOfFrame", [](CancellationToken t) -> Task<> { co_await EndOfFrame(t); }},
      {"Delay scaled", [](CancellationToken t) -> Task<> { co_await Delay(1000, DelayType::Scaled, t); }},
      {"Delay unscaled", [](CancellationToken t) -> Task<> { co_await Delay(1000, DelayType::Unscaled, t); }},
      {"Delay realtime", [](CancellationToken t) -> Task<> { co_await Delay(1000, DelayType::Realtime, t); }},
      {"WaitUntil", [](CancellationToken t) -> Task<> { co_await WaitUntil([] { return false; }, t); }},
      {"NextFrame at end of frame",
       [](CancellationToken t) -> Task<> { co_await NextFrame(FrameTiming::EndOfFrame, t); }},
      {"WaitUntil at end of frame",
       [](CancellationToken t) -> Task<> { co_await WaitUntil([] { return false; }, FrameTiming::EndOfFrame, t); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Cancelled while waiting: ends inside Cancel.
    CancellationTokenSource cts;
    Task<> waiting = c.make(cts.Token());
    EXPECT_FALSE(waiting.IsCompleted());
    cts.Cancel();
    EXPECT_TRUE(waiting.IsCanceled());
    EXPECT_THROW(waiting.GetResult(), OperationCanceled);
    // Already cancelled: ends at the await.
    Task<> early = c.make(cts.Token());
    EXPECT_TRUE(early.IsCanceled());
    // Nothing stays queued.
    EXPECT_EQ(engine().GetScheduler().PendingWaits(), 0u);
  }
}

// The non-throwing form reports a cancellation as true (while waiting or already cancelled), a
// wait that ran its course as false, and still rethrows a failing predicate.
TEST_F(AwaitablesTest, SuppressedCancellationEndsWithAResultInsteadOfAThrow) {
  std::vector<std::string> seen;
  auto wait = [&seen](std::string name, CancellationToken token, int32_t ms) -> Task<> {
    const bool canceled = co_await SuppressCancellationThrow(Delay(ms, DelayType::Scaled, token));
    seen.push_back(name + (canceled ? " canceled" : " done"));
  };
  CancellationTokenSource cts;
  Task<> cut = wait("cut", cts.Token(), 1000);
  Task<> runs = wait("runs", {}, 50);
  cts.Cancel();
  Task<> early = wait("early", cts.Token(), 1000);
  RunFrames(10);
  // The cut wait resumes inside Cancel, before early is even started; early then ends at its own
  // await, and the uncanceled one needs frames to pass its 50 ms.
  EXPECT_EQ(seen, (std::vector<std::string>{"cut canceled", "early canceled", "runs done"}));
  // The cancellation became a plain result, so the task counts as completed and not as canceled.
  EXPECT_TRUE(cut.IsCompleted() && !cut.IsCanceled() && !cut.IsFaulted());
  EXPECT_EQ(engine().GetScheduler().PendingWaits(), 0u);

  Task<> throwing = []() -> Task<> {
    std::function<bool()> failing = []() -> bool { throw std::runtime_error("predicate"); };
    co_await SuppressCancellationThrow(WaitUntil(failing));
  }();
  EXPECT_TRUE(throwing.IsFaulted());
}

TEST_F(AwaitablesTest, LinkedSourcesCancelAfterAndCancellationCallbacks) {
  CancellationTokenSource a, b;
  auto linked = CancellationTokenSource::CreateLinked({a.Token(), b.Token()});
  std::vector<std::string> order;
  auto r1 = linked.Token().Register([&] { order.push_back("first"); });
  auto r2 = linked.Token().Register([&] { order.push_back("second"); });
  auto r3 = linked.Token().Register([&] { order.push_back("disposed"); });
  // Disposed before the cancel, so its callback must be absent from the order below.
  r3.Dispose();
  // One canceled parent is enough to cancel the linked source, and the cancel does not spread
  // sideways to the other parent.
  b.Cancel();
  EXPECT_TRUE(linked.IsCancellationRequested());
  EXPECT_FALSE(a.IsCancellationRequested());
  EXPECT_EQ(order, (std::vector<std::string>{"first", "second"}));
  // Registering on a cancelled token runs at once.
  bool ran = false;
  auto r4 = linked.Token().Register([&] { ran = true; });
  EXPECT_TRUE(ran);
  // Linking to an already-cancelled token.
  EXPECT_TRUE(CancellationTokenSource::CreateLinked({b.Token()}).IsCancellationRequested());
  // A disposed link no longer follows its parent.
  CancellationTokenSource parent;
  auto child = CancellationTokenSource::CreateLinked({parent.Token()});
  child.Dispose();
  parent.Cancel();
  EXPECT_FALSE(child.IsCancellationRequested());

  struct Case {
    DelayType type;
    float timeScale;
    bool canceledAfter3Frames;
  };
  // At 50 ms a frame the 100 ms timer is still open after one frame and has passed after three, at
  // 150 ms, unless it counts scaled time at scale 0.
  for (const Case& c : {Case{DelayType::Realtime, 0.0f, true}, Case{DelayType::Scaled, 0.0f, false},
                        Case{DelayType::Scaled, 1.0f, true}}) {
    Time::SetTimeScale(c.timeScale);
    CancellationTokenSource timed;
    timed.CancelAfter(100, c.type);
    Probe p;
    // Ten seconds on the unscaled clock are far more than the three frames, so the probe can only
    // end early through the token.
    Task<> t = DelayProbe(p, 10000, DelayType::Unscaled, timed.Token());
    RunFrames(1, 0.05f);
    EXPECT_FALSE(timed.IsCancellationRequested());
    RunFrames(2, 0.05f);
    EXPECT_EQ(timed.IsCancellationRequested(), c.canceledAfter3Frames);
    EXPECT_EQ(p.canceled, c.canceledAfter3Frames);
    // Ends the wait left over from the case of scale 0 while its probe is still in scope.
    timed.Cancel();
  }
}

TEST_F(AwaitablesTest, TokenBoundToAnObjectCancelsWhenItIsDestroyed) {
  auto* go = GameObject::Create("Owner");
  Probe p;
  Task<> t = DelayProbe(p, 10000, DelayType::Scaled, go->destroyCancellationToken());
  Object::Destroy(go);
  EXPECT_FALSE(p.canceled) << "a deferred destroy happens at the end of the frame";
  RunFrames(1);
  EXPECT_TRUE(p.canceled);
  // The cancel comes with the destroy at the end of frame 1, and the probe resumes right there and
  // not a frame later.
  EXPECT_EQ(p.frame, 1);
}

TEST_F(AwaitablesTest, AThrowingCancellationCallbackIsLoggedAndTheRestStillRun) {
  // Destroying an object cancels its token inside the frame's deferred destroys: a failing
  // callback registered first must neither escape the frame nor strand the waits after it.
  auto* go = GameObject::Create("Owner");
  auto bad = go->destroyCancellationToken().Register([] { throw std::runtime_error("callback failed"); });
  bool later = false;
  auto good = go->destroyCancellationToken().Register([&] { later = true; });
  Probe p;
  // The third party on the token, after the failing callback and the good one: a coroutine's wait
  // has to end as well when an earlier callback throws.
  Task<> t = DelayProbe(p, 10000, DelayType::Scaled, go->destroyCancellationToken());
  Object::Destroy(go);
  EXPECT_NO_THROW(RunFrames(1));
  EXPECT_TRUE(later);
  EXPECT_TRUE(p.canceled);
  EXPECT_TRUE(HasLog(LogLevel::Exception, "callback failed"));
}

TEST_F(AwaitablesTest, CompletionsFromWorkerThreadsResumeOnTheMainLoop) {
  TaskCompletionSource<int32_t> tcs;
  std::optional<std::thread::id> resumedOn;
  auto waiter = [&]() -> Task<int32_t> {
    int32_t v = co_await tcs.GetTask();
    resumedOn = std::this_thread::get_id();
    co_return v;
  };
  Task<int32_t> t = waiter();
  // Taken on the main thread before the worker starts; the worker then posts through this handle
  // and never calls the engine itself.
  auto queue = engine().MainThreadQueue();
  std::atomic<bool> posted{false};
  std::thread worker([&] {
    tcs.TrySetResult(5);
    queue->Post([&] { posted = true; });
  });
  // After the join the result is set and the post is made, so the check below cannot pass merely
  // because the worker was slow.
  worker.join();
  EXPECT_FALSE(t.IsCompleted()) << "nothing resumes on the worker";
  RunFrames(1);
  ASSERT_TRUE(t.IsCompleted());
  EXPECT_EQ(t.GetResult(), 5);
  EXPECT_EQ(resumedOn, std::this_thread::get_id());
  EXPECT_TRUE(posted);
}

TEST_F(AwaitablesTest, BackgroundWorkResultsAndFailuresComeBackOnTheMainLoop) {
  auto mainThread = std::this_thread::get_id();
  Task<std::thread::id> where = RunInBackground([] { return std::this_thread::get_id(); });
  Task<> failing = RunInBackground([] { throw std::runtime_error("disk"); });
  // Waits until both functions have returned. Their results are still undelivered, which is why
  // the task is not complete until a frame has run.
  engine().JoinBackgroundWork();
  EXPECT_FALSE(where.IsCompleted()) << "results wait for the main loop";
  RunFrames(1);
  EXPECT_NE(where.GetResult(), mainThread);
  EXPECT_THROW(failing.GetResult(), std::runtime_error);
  // Left pending at teardown: the worker is joined, nothing resumes.
  std::atomic<bool> ran{false};
  // No frame follows this start, so the result has no chance to be delivered. The function writes
  // to a local by reference, which holds because the teardown joins the worker before the test
  // ends.
  Task<> pending = RunInBackground([&] { ran = true; });
  DestroyRuntime();
  EXPECT_TRUE(ran);
  EXPECT_FALSE(pending.IsCompleted());
}

TEST_F(AwaitablesTest, RunningBackgroundWorkIsCountedUntilItsFunctionReturns) {
  std::atomic<bool> release{false};
  // Spins until it is released, so the count of 1 below does not depend on how the threads are
  // scheduled. The release must come before the join, which would otherwise wait forever.
  Task<> slow = RunInBackground([&] {
    while (!release) std::this_thread::yield();
  });
  EXPECT_EQ(engine().RunningBackgroundWorkCount(), 1u);
  release = true;
  engine().JoinBackgroundWork();
  // The count falls as the function returns, one step before the task completes: that takes the
  // frame below.
  EXPECT_EQ(engine().RunningBackgroundWorkCount(), 0u);
  RunFrames(1);
  EXPECT_TRUE(slow.IsCompleted());
}

TEST_F(AwaitablesTest, SettledBackgroundWorkIsDoneAsItStartsAndResultsArriveInThatFrame) {
  SetSettleBackgroundWork(true);
  // Puts the setting back on every way out, including the early return of a failed ASSERT, so that
  // later tests run their work in parallel again.
  struct Reset {
    ~Reset() { SetSettleBackgroundWork(false); }
  } reset;
  // However slow the work, the starting call returns only once it has finished, so its result
  // arrives in the next step 3 on every run.
  Task<int32_t> slow = RunInBackground([] {
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    return 7;
  });
  // Zero without any join: the call itself has waited out the 30 ms.
  EXPECT_EQ(engine().RunningBackgroundWorkCount(), 0u);
  EXPECT_FALSE(slow.IsCompleted()) << "results still wait for the main loop";
  RunFrames(1);
  ASSERT_TRUE(slow.IsCompleted());
  EXPECT_EQ(slow.GetResult(), 7);
}

}  // namespace
