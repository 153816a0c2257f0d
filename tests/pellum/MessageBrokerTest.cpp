#include "pellum/services/MessageBrokerService.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using pellum::IMessage;
using pellum::MessageBrokerService;

struct Ping : IMessage {
  int value = 0;
};
struct Pong : IMessage {};
struct BaseNote : IMessage {};
struct DerivedNote : BaseNote {};

// A subscriber that records what it received into a shared journal.
struct Listener {
  std::string name;
  std::vector<std::string>* journal;
  void OnPing(const Ping& ping) { journal->push_back(name + std::to_string(ping.value)); }
  void OnPong(const Pong&) { journal->push_back(name + "pong"); }
};

class MessageBrokerTest : public ::testing::Test {
 protected:
  Listener Make(const std::string& name) { return Listener{name, &journal}; }
  void Publish(int value) {
    Ping ping;
    ping.value = value;
    broker.PublishSafe(ping);
  }
  MessageBrokerService broker;
  std::vector<std::string> journal;
};

TEST_F(MessageBrokerTest, PublishingWithoutSubscribersDoesNothing) {
  EXPECT_NO_THROW(broker.PublishSafe(Ping{}));
  EXPECT_EQ(broker.TypeCount(), 0u);
  Listener a = Make("A");
  EXPECT_NO_THROW(broker.Unsubscribe<Ping>(&a));
  EXPECT_NO_THROW(broker.UnsubscribeAll(&a));
}

TEST_F(MessageBrokerTest, HandlersWithoutSubscriberAreRefused) {
  const std::string text = "Subscribe static functions to a message is not supported!";
  auto refused = [&](auto&& subscribe) {
    try {
      subscribe();
    } catch (const std::invalid_argument& e) {
      return std::string(e.what()) == text;
    }
    return false;
  };
  EXPECT_TRUE(refused([&] { broker.Subscribe<Ping>(nullptr, [](const Ping&) {}); }));
  EXPECT_TRUE(refused([&] { broker.Subscribe<Ping>(+[](const Ping&) {}); }));
  Listener* nobody = nullptr;
  EXPECT_TRUE(refused([&] { broker.Subscribe(nobody, &Listener::OnPing); }));
  EXPECT_EQ(broker.SubscriberCount<Ping>(), 0u);
}

TEST_F(MessageBrokerTest, ASecondSubscriptionReplacesTheFirst) {
  Listener a = Make("A");
  broker.Subscribe(&a, &Listener::OnPing);
  broker.Subscribe<Ping>(&a, [this](const Ping&) { journal.push_back("A-second"); });
  Publish(1);
  EXPECT_EQ(journal, (std::vector<std::string>{"A-second"}));
}

TEST_F(MessageBrokerTest, UnsubscribeByTypeBySubscriberAndEverything) {
  Listener a = Make("A"), b = Make("B");
  broker.Subscribe(&a, &Listener::OnPing);
  broker.Subscribe(&a, &Listener::OnPong);
  broker.Subscribe(&b, &Listener::OnPing);
  broker.Subscribe(&b, &Listener::OnPong);

  broker.Unsubscribe<Ping>(&a);  // A keeps Pong
  Publish(1);
  broker.PublishSafe(Pong{});
  EXPECT_EQ(journal, (std::vector<std::string>{"B1", "Apong", "Bpong"}));

  journal.clear();
  broker.Unsubscribe<Ping>();  // every Ping handler, no other type
  Publish(2);
  broker.PublishSafe(Pong{});
  EXPECT_EQ(journal, (std::vector<std::string>{"Apong", "Bpong"}));

  journal.clear();
  broker.UnsubscribeAll(&a);
  broker.PublishSafe(Pong{});
  EXPECT_EQ(journal, (std::vector<std::string>{"Bpong"}));

  broker.UnsubscribeAll();
  EXPECT_EQ(broker.TypeCount(), 0u);
}

TEST_F(MessageBrokerTest, MatchingIsByTheExactTypeNamedAtTheCall) {
  Listener a = Make("A");
  broker.Subscribe<BaseNote>(&a, [this](const BaseNote&) { journal.push_back("base"); });
  broker.PublishSafe(DerivedNote{});
  EXPECT_TRUE(journal.empty());
  DerivedNote note;
  broker.PublishSafe(static_cast<const BaseNote&>(note));
  EXPECT_EQ(journal, (std::vector<std::string>{"base"}));
}

// Removed slots are reused newest-freed first; delivery follows the slots.
TEST_F(MessageBrokerTest, FreedSlotsAreReusedInDeliveryOrder) {
  struct Case {
    const char* name;
    std::vector<std::string> steps;  // "+X" subscribe X, "-X" unsubscribe X
    std::vector<std::string> expected;
  };
  const std::vector<Case> cases = {
      {"A,B,C; B leaves; D joins", {"+A", "+B", "+C", "-B", "+D"}, {"A0", "D0", "C0"}},
      {"two leave, newest freed reused first", {"+A", "+B", "+C", "-A", "-C", "+D", "+E"}, {"E0", "B0", "D0"}},
      {"free list then append", {"+A", "+B", "-A", "+C", "+D"}, {"C0", "B0", "D0"}},
      {"resubscribe keeps its slot", {"+A", "+B", "+A"}, {"A0", "B0"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    MessageBrokerService local;
    std::vector<std::string> log;
    std::vector<Listener> listeners;
    listeners.reserve(8);
    for (const char* n : {"A", "B", "C", "D", "E"}) listeners.push_back(Listener{n, &log});
    auto find = [&](char n) { return &listeners[static_cast<size_t>(n - 'A')]; };
    for (const auto& step : c.steps) {
      if (step[0] == '+') local.Subscribe(find(step[1]), &Listener::OnPing);
      else local.Unsubscribe<Ping>(find(step[1]));
    }
    local.PublishSafe(Ping{});
    EXPECT_EQ(log, c.expected);
  }
}

TEST_F(MessageBrokerTest, ChangesDuringDeliveryTakeEffectFromTheNextRecord) {
  Listener a = Make("A"), b = Make("B"), c = Make("C"), d = Make("D");
  broker.Subscribe<Ping>(&a, [&](const Ping& p) {
    journal.push_back("A" + std::to_string(p.value));
    if (p.value == 1) {
      broker.Unsubscribe<Ping>(&a);                // itself
      broker.Unsubscribe<Ping>(&c);                // a later one still gets this record
      broker.Subscribe(&d, &Listener::OnPing);     // a new one gets only later records
    }
  });
  broker.Subscribe(&b, &Listener::OnPing);
  broker.Subscribe(&c, &Listener::OnPing);

  Publish(1);
  EXPECT_EQ(journal, (std::vector<std::string>{"A1", "B1", "C1"}));
  journal.clear();
  Publish(2);
  // D took the slot that C freed, the most recently freed one.
  EXPECT_EQ(journal, (std::vector<std::string>{"B2", "D2"}));
}

// A type with one handler takes the short way; it must follow every change of the table.
TEST_F(MessageBrokerTest, ALoneHandlerFollowsEveryChangeOfItsTable) {
  Listener a = Make("A"), b = Make("B"), c = Make("C");
  auto tag = std::make_shared<std::string>("first");
  broker.Subscribe<Ping>(&a, [&, tag](const Ping& p) {
    // Replaced during its own call: its captures stay alive until the call returns.
    broker.Subscribe<Ping>(&a, [&](const Ping& q) {
      journal.push_back("second" + std::to_string(q.value));
      broker.Unsubscribe<Ping>(&a);
    });
    journal.push_back(*tag + std::to_string(p.value));
  });
  tag.reset();
  Publish(1);
  Publish(2);
  Publish(3);  // the second handler removed itself
  EXPECT_EQ(journal, (std::vector<std::string>{"first1", "second2"}));

  journal.clear();
  broker.Subscribe(&b, &Listener::OnPing);
  broker.Subscribe(&c, &Listener::OnPing);
  Publish(4);
  broker.Unsubscribe<Ping>(&b);  // C alone now, in a slot after the freed one
  Publish(5);
  broker.UnsubscribeAll(&c);
  Publish(6);
  broker.Subscribe(&b, &Listener::OnPing);
  broker.UnsubscribeAll();
  Publish(7);
  EXPECT_EQ(journal, (std::vector<std::string>{"B4", "C4", "C5"}));
}

TEST_F(MessageBrokerTest, NestedPublishCompletesBeforeTheOuterDeliveryGoesOn) {
  Listener a = Make("A"), b = Make("B"), c = Make("C");
  broker.Subscribe<Ping>(&a, [&](const Ping& p) { journal.push_back("A" + std::to_string(p.value)); });
  broker.Subscribe<Ping>(&b, [&](const Ping& p) {
    journal.push_back("B" + std::to_string(p.value));
    if (p.value < 3) Publish(p.value + 1);  // same type, nested twice
    if (p.value == 1) broker.PublishSafe(Pong{});
  });
  broker.Subscribe(&c, &Listener::OnPing);
  broker.Subscribe(&c, &Listener::OnPong);

  Publish(1);
  EXPECT_EQ(journal, (std::vector<std::string>{"A1", "B1", "A2", "B2", "A3", "B3", "C3", "C2", "Cpong", "C1"}));
}

TEST_F(MessageBrokerTest, AFailingHandlerStopsThisDeliveryOnly) {
  Listener a = Make("A"), b = Make("B"), c = Make("C");
  bool fail = true;
  broker.Subscribe(&a, &Listener::OnPing);
  broker.Subscribe<Ping>(&b, [&](const Ping&) {
    journal.push_back("B");
    if (fail) throw std::runtime_error("handler failed");
  });
  broker.Subscribe(&c, &Listener::OnPing);

  EXPECT_THROW(Publish(1), std::runtime_error);
  EXPECT_EQ(journal, (std::vector<std::string>{"A1", "B"}));
  journal.clear();
  fail = false;
  Publish(2);
  EXPECT_EQ(journal, (std::vector<std::string>{"A2", "B", "C2"}));
}

TEST_F(MessageBrokerTest, ASubscriberIsKnownThroughAnyOfItsBases) {
  struct Extra {
    virtual ~Extra() = default;
    int pad = 0;
  };
  struct Multi : Extra, Listener {
    Multi(std::vector<std::string>* j) : Listener{"M", j} {}
  };
  Multi m(&journal);
  broker.Subscribe(&m, &Listener::OnPing);
  broker.UnsubscribeAll(static_cast<Extra*>(&m));
  Publish(1);
  EXPECT_TRUE(journal.empty());
}

// A subscriber that leaves the broker when it is destroyed, as an owned plain object does.
struct SelfRemovingListener : Listener {
  MessageBrokerService* broker = nullptr;
  ~SelfRemovingListener() { broker->UnsubscribeAll(this); }
};

TEST_F(MessageBrokerTest, ASubscriberDestroyedDuringDeliveryIsNotCalled) {
  // A earlier in the order destroys B, whose destructor removes it from the broker: the running
  // delivery must not call into B's freed memory. C still gets the record.
  Listener a = Make("A"), c = Make("C");
  auto b = std::make_unique<SelfRemovingListener>();
  b->name = "B";
  b->journal = &journal;
  b->broker = &broker;
  broker.Subscribe<Ping>(&a, [&](const Ping& p) {
    journal.push_back("A" + std::to_string(p.value));
    b.reset();
  });
  broker.Subscribe(b.get(), &Listener::OnPing);
  broker.Subscribe(&c, &Listener::OnPing);

  Publish(1);
  EXPECT_EQ(journal, (std::vector<std::string>{"A1", "C1"}));
  journal.clear();
  Publish(2);
  EXPECT_EQ(journal, (std::vector<std::string>{"A2", "C2"}));
}

TEST_F(MessageBrokerTest, ManySubscribersKeepTheirSnapshotThroughNestedDeliveries) {
  // More handlers than a delivery snapshots on the call stack, with a nested delivery of the
  // same type in between: each delivery still calls exactly the handlers it began with.
  std::vector<Listener> listeners;
  for (int i = 0; i < 12; ++i) listeners.push_back(Make("L" + std::to_string(i)));
  Listener first = Make("F");
  broker.Subscribe<Ping>(&first, [&](const Ping& p) {
    journal.push_back("F" + std::to_string(p.value));
    if (p.value == 1) {
      broker.Unsubscribe<Ping>(&listeners[10]);
      Publish(2);
    }
  });
  for (auto& l : listeners) broker.Subscribe(&l, &Listener::OnPing);
  Publish(1);
  std::vector<std::string> expected{"F1", "F2"};
  for (int i = 0; i < 12; ++i)
    if (i != 10) expected.push_back("L" + std::to_string(i) + "2");
  for (int i = 0; i < 12; ++i) expected.push_back("L" + std::to_string(i) + "1");
  EXPECT_EQ(journal, expected);
  EXPECT_EQ(broker.SubscriberCount<Ping>(), 12u);
}

}  // namespace
