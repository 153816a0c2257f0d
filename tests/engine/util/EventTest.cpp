/*
 * Pins down how engine::Event treats its handlers: call order, removal by handle, by bound member
 * function or by subscription, and what happens when a handler changes, empties, destroys or
 * re-enters the event that is calling it. Handlers write to local logs and counters, which the
 * tests compare after each invoke. Two ways of handling exceptions are covered, one that stops at
 * the first failure and one that reports it and goes on.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/util/Event.h"

namespace {

struct Listener {
  std::vector<int> seen;
  void OnValue(int v) { seen.push_back(v); }
  // The negated value lets a test tell from the list alone which of the two methods ran.
  void OnOther(int v) { seen.push_back(-v); }
};

TEST(EventTest, MulticastInOrderAndRemoveByHandle) {
  engine::Event<int> e;
  std::vector<std::string> log;
  const auto a = e.Add([&](int v) { log.push_back("a" + std::to_string(v)); });
  e.Add([&](int v) { log.push_back("b" + std::to_string(v)); });
  e.Invoke(1);
  EXPECT_TRUE(e.Remove(a));
  // A handle is spent once its handler is gone, so removing it again reports false.
  EXPECT_FALSE(e.Remove(a));
  e(2);
  EXPECT_EQ(log, (std::vector<std::string>{"a1", "b1", "b2"}));
  EXPECT_EQ(e.Count(), 1u);
}

TEST(EventTest, RemoveByBoundMemberFunction) {
  engine::Event<int> e;
  Listener one;
  Listener two;
  e.Add(&one, &Listener::OnValue);
  e.Add(&one, &Listener::OnOther);
  e.Add(&two, &Listener::OnValue);
  // The same object and method may be bound twice; each binding counts on its own.
  e.Add(&one, &Listener::OnValue);
  EXPECT_TRUE(e.Remove(&one, &Listener::OnValue));  // the most recent binding goes first
  e.Invoke(3);
  // Had the older OnValue binding been removed instead, OnOther would run first and the list would
  // read -3, 3.
  EXPECT_EQ(one.seen, (std::vector<int>{3, -3}));
  EXPECT_EQ(two.seen, (std::vector<int>{3}));
  EXPECT_EQ(e.RemoveAll(&one), 2u);
  EXPECT_FALSE(e.Remove(&one, &Listener::OnOther));
  e.Invoke(4);
  EXPECT_EQ(one.seen.size(), 2u);
  EXPECT_EQ(two.seen, (std::vector<int>{3, 4}));
}

TEST(EventTest, ChangesDuringInvoke) {
  engine::Event<> e;
  std::vector<std::string> log;
  // Both handles live outside the handlers and are captured by reference, because the first
  // handler is added before either handle has its final value.
  engine::EventHandle second = 0;
  engine::EventHandle self = 0;
  self = e.Add([&] {
    log.push_back("first");
    e.Remove(self);    // removing itself
    e.Remove(second);  // removing one that has not run yet: it is skipped
    e.Add([&] { log.push_back("added"); });  // runs from the next invoke on
  });
  second = e.Add([&] { log.push_back("second"); });
  e.Add([&] { log.push_back("third"); });
  e.Invoke();
  EXPECT_EQ(log, (std::vector<std::string>{"first", "third"}));
  log.clear();
  e.Invoke();
  EXPECT_EQ(log, (std::vector<std::string>{"third", "added"}));
}

TEST(EventTest, ReentrantInvokeClearAndDestroyFromHandler) {
  auto owner = std::make_unique<engine::Event<int>>();
  int calls = 0;
  owner->Add([&](int depth) {
    ++calls;
    // Depths 0, 1 and 2 each make one call, and the check at 2 ends the recursion.
    if (depth < 2) owner->Invoke(depth + 1);
  });
  owner->Invoke(0);
  EXPECT_EQ(calls, 3);

  engine::Event<> e;
  int after = 0;
  // Clearing from inside a handler also cancels the handlers still waiting in the running invoke.
  e.Add([&] { e.Clear(); });
  e.Add([&] { ++after; });
  e.Invoke();
  EXPECT_EQ(after, 0);
  EXPECT_TRUE(e.Empty());

  auto doomed = std::make_unique<engine::Event<>>();
  // The handler destroys the event that is calling it, so Invoke must finish without touching that
  // object again.
  doomed->Add([&] { doomed.reset(); });
  doomed->Invoke();
  EXPECT_FALSE(doomed);
}

TEST(EventTest, ExceptionLeavesTheEventUsable) {
  engine::Event<> e;
  int later = 0;
  engine::EventHandle h = 0;
  // The handler removes itself before throwing, and the removal must hold even though the invoke
  // is left through an exception.
  h = e.Add([&] {
    e.Remove(h);
    throw std::runtime_error("boom");
  });
  e.Add([&] { ++later; });
  EXPECT_THROW(e.Invoke(), std::runtime_error);
  EXPECT_EQ(later, 0);
  e.Invoke();
  EXPECT_EQ(later, 1);
  EXPECT_EQ(e.Count(), 1u);
}

TEST(EventTest, InvokeIsolatedReportsEachFailureAndRunsTheRest) {
  engine::Event<int> e;
  std::vector<std::string> seen;
  e.Add([&](int v) { seen.push_back("a" + std::to_string(v)); });
  e.Add([](int) { throw std::runtime_error("first"); });
  e.Add([&](int v) { seen.push_back("b" + std::to_string(v)); });
  e.Add([](int) { throw std::runtime_error("second"); });
  std::vector<std::string> errors;
  // The error callback comes first and the event's own arguments follow it.
  e.InvokeIsolated(
      [&](std::exception_ptr error) {
        try {
          std::rethrow_exception(error);
        } catch (const std::exception& ex) {
          errors.push_back(ex.what());
        }
      },
      7);
  EXPECT_EQ(seen, (std::vector<std::string>{"a7", "b7"}));
  EXPECT_EQ(errors, (std::vector<std::string>{"first", "second"}));
  EXPECT_THROW(e.Invoke(1), std::runtime_error) << "the plain Invoke still stops at the first failure";
}

TEST(EventTest, ScopedSubscriptionOutlivingTheEvent) {
  int calls = 0;
  engine::EventSubscription kept;
  {
    engine::Event<> e;
    {
      // This subscription ends with the inner scope, so the invoke after it leaves the count at 1.
      auto sub = e.Subscribe([&] { ++calls; });
      e.Invoke();
    }
    e.Invoke();
    kept = e.Subscribe([&] { ++calls; });
    e.Invoke();
  }
  kept.Reset();  // the event is gone; nothing happens
  EXPECT_EQ(calls, 2);
}

}  // namespace
