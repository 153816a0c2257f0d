/*
 * Checks how coroutine tasks start, suspend, finish, fail and get cancelled, by running small
 * coroutines inside a test engine whose frames are advanced with RunFrames. The free coroutines at
 * the top act as sources: complete on return, complete after some frames, or throwing after some
 * frames. The tests await, combine or forget them and read captured locals to learn in which call
 * a continuation ran. A check made before RunFrames therefore proves inline completion, while the
 * same check after it proves only that the task ended in time. Two tests destroy the runtime while
 * coroutines are still suspended.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/object/GameObject.h"
#include "engine/tasks/Awaitables.h"
#include "engine/tasks/Task.h"
#include "engine/tasks/TaskCompletionSource.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

class TaskTest : public support::EngineTest {};

// Has no co_await, so the returned task is already complete when the caller gets it.
Task<int32_t> Immediate(int32_t v) { co_return v; }

Task<> AwaitsNothing(std::vector<std::string>& log) {
  log.push_back("body");
  co_return;
}

// With frames = 0 the loop is skipped and the task completes inside the call; with 2 it completes
// during the second frame after the call.
Task<int32_t> AfterFrames(int32_t frames, int32_t v) {
  for (int32_t i = 0; i < frames; ++i) co_await NextFrame();
  co_return v;
}

// The co_await makes this a coroutine even when frames is 0, so the exception lands in the
// returned task and never leaves the call itself.
Task<int32_t> Throws(int32_t frames) {
  for (int32_t i = 0; i < frames; ++i) co_await NextFrame();
  throw std::runtime_error("boom");
  co_return 0;
}

TEST_F(TaskTest, EagerStartRunsToFirstRealWaitInsideTheCall) {
  struct Case {
    const char* name;
    int32_t frames;
    bool completeInCall;
  };
  // A frames value of -1 selects the await on an already complete task; the frame loop then runs
  // zero times, so the body still finishes inside the call.
  for (const Case& c : {Case{"awaits nothing", 0, true}, Case{"awaits a completed task", -1, true},
                        Case{"awaits a frame", 1, false}}) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> log;
    // The coroutine reaches its captures through the closure object, so the lambda stays in a
    // named local that outlives the suspended body. Calling a temporary lambda would leave the
    // captures dangling after the first wait.
    auto body = [&]() -> Task<int32_t> {
      log.push_back("before");
      if (c.frames < 0) co_await Immediate(1);
      for (int32_t i = 0; i < c.frames; ++i) co_await NextFrame();
      log.push_back("after");
      co_return 7;
    };
    Task<int32_t> t = body();
    // Stops here if the body has not started, because front() on an empty vector is undefined.
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.front(), "before");
    EXPECT_EQ(t.IsCompleted(), c.completeInCall);
    RunFrames(2);
    EXPECT_TRUE(t.IsSucceeded());
    EXPECT_EQ(t.GetResult(), 7);
  }
  std::vector<std::string> log;
  Task<> t = AwaitsNothing(log);
  EXPECT_TRUE(t.IsSucceeded());
  EXPECT_EQ(log, std::vector<std::string>{"body"});
}

TEST_F(TaskTest, AwaitingACompletedTaskContinuesInTheSameCall) {
  Task<int32_t> done = Immediate(5);
  bool ranPastAwait = false;
  auto waiter = [&]() -> Task<> {
    int32_t v = co_await done;
    EXPECT_EQ(v, 5);
    ranPastAwait = true;
  };
  Task<> w = waiter();
  // No frame has run since the call, so this can be true only if the await went straight on
  // without suspending.
  EXPECT_TRUE(ranPastAwait);
  EXPECT_TRUE(w.IsCompleted());
}

TEST_F(TaskTest, ManyAwaitersShareOneResultAndEachSeesTheFailure) {
  struct Case {
    const char* name;
    bool fail;
  };
  for (const Case& c : {Case{"success", false}, Case{"failure", true}}) {
    SCOPED_TRACE(c.name);
    Task<int32_t> source = c.fail ? Throws(2) : AfterFrames(2, 42);
    int32_t results = 0, failures = 0;
    auto waiter = [&](Task<int32_t> t) -> Task<> {
      try {
        int32_t v = co_await t;
        EXPECT_EQ(v, 42);
        ++results;
      } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "boom");
        ++failures;
      }
    };
    std::vector<Task<>> waiters{waiter(source), waiter(source), waiter(source)};
    // The source ends in the second frame; the third leaves room to show that nobody is resumed
    // twice.
    RunFrames(3);
    // Awaiting again after completion: same result, same exception.
    Task<> late = waiter(source);
    EXPECT_TRUE(late.IsCompleted());
    // Three waiters that suspended plus the late one make 4, all on one side: either every waiter
    // gets 42 or every waiter catches "boom".
    EXPECT_EQ(results, c.fail ? 0 : 4);
    EXPECT_EQ(failures, c.fail ? 4 : 0);
    EXPECT_EQ(source.IsFaulted(), c.fail);
    if (c.fail) {
      EXPECT_THROW(source.GetResult(), std::runtime_error);
    }
  }
}

TEST_F(TaskTest, ExceptionIsStoredAndRethrownAtTheAwaitNotAtTheCall) {
  auto thrower = []() -> Task<> {
    throw std::logic_error("early");
    // Never reached, but its presence is what makes this lambda a coroutine. Without it the throw
    // would leave the call directly and the task would never hold it.
    co_return;
  };
  Task<> t;
  EXPECT_NO_THROW(t = thrower());
  EXPECT_TRUE(t.IsFaulted());
  bool caught = false;
  auto outer = [&]() -> Task<> {
    try {
      co_await t;
    } catch (const std::logic_error&) {
      caught = true;
    }
  };
  outer().Forget();
  EXPECT_TRUE(caught);
}

TEST_F(TaskTest, ForgetReportsAnUnobservedFailureOnceAndIgnoresCancellation) {
  std::vector<std::string> reported;
  // An exception_ptr can be examined only by rethrowing it, so the handler throws and catches to
  // get at the message.
  engine().SetUnobservedFailureHandler([&](std::exception_ptr e) {
    try {
      std::rethrow_exception(e);
    } catch (const std::exception& ex) {
      reported.push_back(ex.what());
    }
  });
  struct Case {
    const char* name;
    std::function<Task<int32_t>()> make;
    bool forgetBeforeFailure;
    size_t expected;
  };
  auto canceled = []() -> Task<int32_t> {
    co_await NextFrame();
    // Ending with this exception type counts as cancellation, so the forgotten task must report
    // nothing, unlike the runtime_error cases.
    throw OperationCanceled();
  };
  std::vector<Case> cases{
      {"fails later, forgotten before", [] { return Throws(1); }, true, 1},
      {"already failed when forgotten", [] { return Throws(0); }, false, 1},
      {"succeeds", [] { return AfterFrames(1, 1); }, true, 0},
      {"canceled", canceled, true, 0},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    reported.clear();
    Task<int32_t> t = c.make();
    if (c.forgetBeforeFailure) t.Forget();
    RunFrames(2);
    // In the already failed case the task faulted before anyone forgot it, so the report has to
    // come out of Forget itself: no frame runs between here and the check.
    if (!c.forgetBeforeFailure) t.Forget();
    t.Forget();  // a second Forget reports nothing new
    EXPECT_EQ(reported.size(), c.expected);
  }
}

TEST_F(TaskTest, ForgottenFailureIsLoggedByDefault) {
  Throws(1).Forget();
  RunFrames(1);
  EXPECT_TRUE(HasLog(LogLevel::Exception, "boom"));
}

TEST_F(TaskTest, TaskCompletionSourceCompletesOnceAndResumesAwaitersInline) {
  TaskCompletionSource<std::string> tcs;
  std::string seen;
  auto waiter = [&]() -> Task<> { seen = co_await tcs.GetTask(); };
  Task<> w = waiter();
  EXPECT_FALSE(w.IsCompleted());
  EXPECT_TRUE(tcs.TrySetResult("first"));
  // Already set when TrySetResult returns, with no frame in between: completing the source runs
  // the waiter inside that call.
  EXPECT_EQ(seen, "first");
  EXPECT_TRUE(w.IsCompleted());
  // The first completion wins. Later attempts return false and leave "first" in place, whether
  // they carry a value or an exception.
  EXPECT_FALSE(tcs.TrySetResult("second"));
  EXPECT_FALSE(tcs.TrySetException(std::make_exception_ptr(std::runtime_error("x"))));
  EXPECT_EQ(tcs.GetTask().GetResult(), "first");

  TaskCompletionSource<> canceled;
  EXPECT_TRUE(canceled.TrySetCanceled());
  EXPECT_TRUE(canceled.GetTask().IsCanceled());
  EXPECT_THROW(canceled.GetTask().GetResult(), OperationCanceled);
}

TEST_F(TaskTest, LazyTaskRunsOnFirstAwaitAndIsShared) {
  int32_t runs = 0;
  LazyTask<int32_t> lazy = MakeLazy([&]() -> Task<int32_t> {
    ++runs;
    co_await NextFrame();
    co_return 9;
  });
  EXPECT_EQ(runs, 0);
  EXPECT_FALSE(lazy.IsStarted());
  int32_t sum = 0;
  // The right side of += is evaluated before sum is read, so waiters suspended together still add
  // up: 0 + 9, then 9 + 9.
  auto waiter = [&]() -> Task<> { sum += co_await lazy; };
  Task<> a = waiter();
  Task<> b = waiter();
  // Two awaits have happened, yet the factory ran once; the second waiter joined the task the
  // first one started.
  EXPECT_EQ(runs, 1);
  RunFrames(1);
  EXPECT_EQ(sum, 18);
  Task<> c = waiter();
  // The lazy task is complete by now, so the third waiter adds its 9 without a frame: 18 + 9.
  EXPECT_EQ(sum, 27);
  EXPECT_EQ(runs, 1);
}

TEST_F(TaskTest, WhenAllWaitsForEveryMemberThenRethrowsTheFirstFailure) {
  struct Case {
    const char* name;
    std::vector<int32_t> failAt;  // -1: succeeds after the given frames
    bool expectThrow;
  };
  // Members finish at frames 1, 3 and 2.
  for (const Case& c : {Case{"all succeed", {-1, -1, -1}, false}, Case{"middle fails", {-1, 3, -1}, true},
                        Case{"first fails at once", {0, -1, -1}, true}}) {
    SCOPED_TRACE(c.name);
    int32_t frames[3] = {1, 3, 2};
    std::vector<Task<int32_t>> members;
    for (int i = 0; i < 3; ++i)
      members.push_back(c.failAt[i] >= 0 ? Throws(c.failAt[i]) : AfterFrames(frames[i], i + 1));
    Task<std::vector<int32_t>> all = WhenAll(members);
    // After two frames the outer members are done and only the middle one, due at frame 3, is
    // pending. In the last case the first member failed before any frame ran, and even that must
    // not end the wait early.
    RunFrames(2);
    EXPECT_FALSE(all.IsCompleted()) << "completes only after the slowest member";
    RunFrames(1);
    ASSERT_TRUE(all.IsCompleted());
    if (c.expectThrow) {
      EXPECT_THROW(all.GetResult(), std::runtime_error);
    } else {
      EXPECT_EQ(all.GetResult(), (std::vector<int32_t>{1, 2, 3}));
    }
  }
  // Variadic forms.
  Task<> v = WhenAll(Task<>(CompletedTask()), Task<>(CompletedTask()));
  EXPECT_TRUE(v.IsSucceeded());
  // Members of different types give a tuple in argument order, so the int result sits in slot 0.
  auto tuple = WhenAll(AfterFrames(1, 4), Task<>(CompletedTask()));
  RunFrames(1);
  EXPECT_EQ(std::get<0>(tuple.GetResult()), 4);
}

TEST_F(TaskTest, WhenAnyGivesTheFirstToCompleteAndRethrowsItsFailure) {
  Task<int32_t> slow = AfterFrames(3, 1), fast = AfterFrames(1, 2);
  Task<int32_t> any = WhenAny(slow, fast);
  RunFrames(1);
  ASSERT_TRUE(any.IsCompleted());
  // The result is the index of the finisher, not its value: fast stands at position 1 and would
  // itself give 2.
  EXPECT_EQ(any.GetResult(), 1);
  // The loser is left pending; the end of the WhenAny does not complete it.
  EXPECT_FALSE(slow.IsCompleted());

  Task<int32_t> failing = WhenAny(std::vector<Task<int32_t>>{AfterFrames(3, 1), Throws(1)});
  RunFrames(1);
  EXPECT_THROW(failing.GetResult(), std::runtime_error);

  Task<int32_t> already = WhenAny(AfterFrames(2, 0), Immediate(3), Immediate(4));
  // Members 1 and 2 are both complete at the call, and the lower index is taken.
  EXPECT_EQ(already.GetResult(), 1);

  // A cancelled first finisher cancels the WhenAny; an empty list faults instead of hanging.
  TaskCompletionSource<int32_t> canceled;
  Task<int32_t> anyCanceled = WhenAny(AfterFrames(3, 1), canceled.GetTask());
  canceled.TrySetCanceled();
  EXPECT_TRUE(anyCanceled.IsCanceled());
  Task<int32_t> none = WhenAny(std::vector<Task<>>{});
  ASSERT_TRUE(none.IsFaulted());
  EXPECT_THROW(none.GetResult(), std::invalid_argument);
}

// Records its progress through stage: 1 before the wait, 2 if it resumes on a destroyed object, 3
// and then 4 if the object is alive. The pointer must be set before WorkAsync is called, because
// the body writes through it before its first suspension. It points outside the component, so the
// test can read it after destruction.
class Worker : public Component {
 public:
  int32_t* stage = nullptr;
  Task<> WorkAsync() {
    *stage = 1;
    co_await NextFrame();
    // The object may be gone: its memory is still ours, so this test is safe.
    *stage = IsDestroyed() ? 2 : 3;
    if (IsDestroyed()) co_return;
    *stage = 4;
  }
};

TEST_F(TaskTest, MemberCoroutineKeepsItsDestroyedObjectReadable) {
  int32_t stage = 0;
  auto* go = GameObject::Create("Worker");
  auto* w = go->AddComponent<Worker>();
  w->stage = &stage;
  Ref<Worker> ref(w);
  Task<> t = w->WorkAsync();
  Object::DestroyImmediate(go);
  // The Ref reads as empty as soon as the object is destroyed, although the suspended coroutine
  // can still read the component's memory.
  EXPECT_FALSE(ref);
  EXPECT_EQ(stage, 1);
  RunFrames(1);
  EXPECT_EQ(stage, 2);
  EXPECT_TRUE(t.IsSucceeded());
}

TEST_F(TaskTest, TeardownDestroysSuspendedCoroutineFrames) {
  TaskCompletionSource<> never;
  bool resumed = false;
  struct Flag {
    bool* destroyed;
    // Shows that the suspended frame was really destroyed: its locals are destructed even though
    // the body never continues.
    ~Flag() { *destroyed = true; }
  };
  bool localDestroyed = false;
  auto waiter = [&]() -> Task<> {
    Flag f{&localDestroyed};
    co_await never.GetTask();
    resumed = true;
  };
  auto delayed = [&]() -> Task<> {
    co_await Delay(100000);
    resumed = true;
  };
  Task<> a = waiter();
  Task<> b = delayed();
  EXPECT_EQ(engine().LiveCoroutineCount(), 2u);
  DestroyRuntime();
  EXPECT_TRUE(localDestroyed);
  EXPECT_FALSE(resumed);
  // Destroying the frame does not complete the task. The handle stays usable and still reports
  // pending.
  EXPECT_FALSE(a.IsCompleted());
  // Completing the orphaned source afterwards resumes nothing.
  never.TrySetResult();
  EXPECT_FALSE(resumed);
}

// Waits far longer than the test runs, so only its destroy token can end the wait. The
// cancellation is caught and counted inside, which is why the task ends as succeeded and not
// canceled.
class Spawner : public Component {
 public:
  int32_t* canceled = nullptr;
  int32_t* destroyed = nullptr;
  Task<> WaitForeverAsync() {
    try {
      co_await Delay(1000000, destroyCancellationToken());
    } catch (const OperationCanceled&) {
      ++*canceled;
    }
  }

 protected:
  void OnDestroy() override {
    ++*destroyed;
    GameObject::Create("CreatedWhileTearingDown");  // taken down as well
  }
};

TEST_F(TaskTest, TeardownRunsDestroyHooksAndEndsWaitsOnDestroyTokens) {
  int32_t canceled = 0, destroyed = 0;
  std::vector<Task<>> tasks;
  for (int i = 0; i < 3; ++i) {
    auto* go = GameObject::Create("Spawner");
    // One object is marked to survive scene loads, so teardown has to reach those as well to get
    // to 3.
    if (i == 1) Object::DontDestroyOnLoad(go);
    auto* s = go->AddComponent<Spawner>();
    s->canceled = &canceled;
    s->destroyed = &destroyed;
    tasks.push_back(s->WaitForeverAsync());
  }
  RunFrames(1);
  DestroyRuntime();
  EXPECT_EQ(destroyed, 3);
  EXPECT_EQ(canceled, 3);
  for (auto& t : tasks) EXPECT_TRUE(t.IsSucceeded());
}

// co_await binds tighter than +, so this adds 1 to the previous result; a failure is rethrown by
// the await and passes down the chain.
Task<int32_t> Link(Task<int32_t> previous) { co_return co_await previous + 1; }

// Each task of a long chain resumes the next from its final step: the resumptions run one after
// another, not nested, so the stack stays flat however long the chain (100,000 nested
// resumptions overflow it, in every build).
TEST_F(TaskTest, LongChainsOfAwaitingTasksCompleteWithoutDeepeningTheStack) {
  constexpr int32_t kLinks = 100000;
  struct Case {
    const char* name;
    bool fails;
  };
  for (const Case& c : {Case{"completion source", false}, Case{"next frame", false}, Case{"failure", true}}) {
    SCOPED_TRACE(c.name);
    TaskCompletionSource<int32_t> source;
    Task<int32_t> first = std::string_view(c.name) == "completion source" ? source.GetTask()
                          : c.fails                                        ? Throws(1)
                                                                           : AfterFrames(1, 0);
    std::vector<std::string> order;
    Task<int32_t> last = first;
    // Every link suspends at once because first is still pending. Each holds its predecessor
    // through its parameter, so overwriting last loses nothing.
    for (int32_t i = 0; i < kLinks; ++i) last = Link(last);
    auto watcher = [](Task<int32_t> t, std::vector<std::string>& log) -> Task<> {
      try {
        co_await t;
      } catch (const std::runtime_error&) {
      }
      log.push_back("end of chain");
    };
    Task<> watched = watcher(last, order);
    EXPECT_FALSE(last.IsCompleted());
    // Starts the chain only in the completion source case; in the others nothing awaits this
    // source and the frame below does the work.
    source.TrySetResult(0);
    RunFrames(1);
    order.push_back("after the frame");
    ASSERT_TRUE(last.IsCompleted());
    // All 100,000 resumptions have to finish within the single frame, or the second entry would
    // come first.
    EXPECT_EQ(order, (std::vector<std::string>{"end of chain", "after the frame"}));
    if (c.fails) {
      EXPECT_TRUE(last.IsFaulted());
      EXPECT_THROW(last.GetResult(), std::runtime_error);
    } else {
      EXPECT_EQ(last.GetResult(), kLinks);
    }
    EXPECT_TRUE(watched.IsSucceeded());
  }
}

}  // namespace
