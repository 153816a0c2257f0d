/*
 * Pins down when components get their lifecycle hooks and in what order, by letting them append
 * lines to one shared log and comparing it with an expected list. The fixture points g_log at its
 * own vector; a test then builds objects, switches or destroys them, runs frames, and calls Take,
 * which returns the lines since the last call and empties the log. Expected lists are exact, so a
 * missing, extra or reordered hook fails the test. Other tests use the same fixture for
 * references, timed destroys, templates, component searches and object memory.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/object/Template.h"
#include "engine/object/Transform.h"
#include "engine/platform/Application.h"
#include "engine/tasks/TaskCompletionSource.h"
#include "engine/time/Clock.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

// Global because AddComponent builds components without arguments, leaving no way to hand them a
// log. The hooks use it unchecked, so it must be set whenever one of them can run.
std::vector<std::string>* g_log = nullptr;

// Records every hook as "<name>.<Hook>".
class Recorder : public Component {
 public:
  // Stays "?" for hooks that run inside AddComponent, before the caller has a pointer through
  // which to set it.
  std::string label = "?";
  // The callbacks run after their hook has logged, so whatever they cause appears below that
  // hook's own line.
  std::function<void(Recorder&)> onUpdate;
  std::function<void(Recorder&)> onAwake;
  std::function<void(Recorder&)> onEnable;

 protected:
  void Log(const char* hook) { g_log->push_back(label + "." + hook); }
  void Awake() override {
    Log("Awake");
    if (onAwake) onAwake(*this);
  }
  void OnEnable() override {
    Log("OnEnable");
    if (onEnable) onEnable(*this);
  }
  void Start() override { Log("Start"); }
  void Update() override {
    Log("Update");
    if (onUpdate) onUpdate(*this);
  }
  void LateUpdate() override { Log("LateUpdate"); }
  void OnDisable() override { Log("OnDisable"); }
  void OnDestroy() override { Log("OnDestroy"); }
  void OnApplicationPause(bool p) override { Log(p ? "Pause(true)" : "Pause(false)"); }
  void OnApplicationFocus(bool f) override { Log(f ? "Focus(true)" : "Focus(false)"); }
};

class LifecycleTest : public support::EngineTest {
 protected:
  void SetUp() override {
    support::EngineTest::SetUp();
    g_log = &log;
  }
  void TearDown() override {
    // The base teardown comes first, while g_log is still set, so that hooks it may trigger can
    // still write to the log.
    support::EngineTest::TearDown();
    g_log = nullptr;
  }
  Recorder* Make(const std::string& label, Transform* parent = nullptr) {
    auto* go = GameObject::Create(label, parent);
    auto* r = go->AddComponent<Recorder>();
    r->label = label;  // set after Awake already ran: label shows in later hooks only
    return r;
  }
  // Empties the log as it reads it, so an expectation covers just the steps since the previous
  // call. Tests also call it on its own to throw away setup lines.
  std::vector<std::string> Take() {
    auto out = log;
    log.clear();
    return out;
  }
  std::vector<std::string> log;
};

using Lines = std::vector<std::string>;

TEST_F(LifecycleTest, CreateEnableStartUpdateDisableDestroy) {
  auto* go = GameObject::Create("A");
  auto* r = go->AddComponent<Recorder>();
  EXPECT_EQ(Take(), (Lines{"?.Awake", "?.OnEnable"})) << "Awake and OnEnable run inside AddComponent";
  r->label = "A";
  // Start appears once, ahead of the first Update, and not again in the second frame.
  RunFrames(2);
  EXPECT_EQ(Take(), (Lines{"A.Start", "A.Update", "A.LateUpdate", "A.Update", "A.LateUpdate"}));
  r->SetEnabled(false);
  // The component is off for this frame, which therefore adds no line; switching it on again
  // brings OnEnable but no second Start.
  RunFrames(1);
  r->SetEnabled(true);
  EXPECT_EQ(Take(), (Lines{"A.OnDisable", "A.OnEnable"}));
  go->SetActive(false);
  RunFrames(1);
  go->SetActive(true);
  RunFrames(1);
  EXPECT_EQ(Take(), (Lines{"A.OnDisable", "A.OnEnable", "A.Update", "A.LateUpdate"}));
  // The destroy is deferred: the object still gets Update and LateUpdate in the coming frame, and
  // OnDisable and OnDestroy follow at its end.
  Object::Destroy(go);
  EXPECT_TRUE(go->IsDestroyPending());
  RunFrames(1);
  EXPECT_EQ(Take(), (Lines{"A.Update", "A.LateUpdate", "A.OnDisable", "A.OnDestroy"}));
}

TEST_F(LifecycleTest, ObjectsCreatedAndDestroyedDuringAFrame) {
  auto* a = Make("A");
  auto* b = Make("B");
  RunFrames(1);
  Take();
  Ref<Recorder> spawned;
  a->onUpdate = [&](Recorder&) {
    // Lets the body run once. In the second frame C exists, so no further object is made and the
    // destroyed B is not touched again.
    if (!spawned) {
      spawned = Make("C");
      Object::DestroyImmediate(b->gameObject());  // B's Update in this frame does not run
    }
  };
  RunFrames(2);
  // The "?" lines belong to C, created in the middle of A's Update; Make names it only after those
  // hooks have run.
  EXPECT_EQ(Take(), (Lines{"A.Update", "?.Awake", "?.OnEnable", "B.OnDisable", "B.OnDestroy", "A.LateUpdate",
                           // C starts on the next frame, before any Update, then updates after A.
                           "C.Start", "A.Update", "C.Update", "A.LateUpdate", "C.LateUpdate"}));
  // Deferred destroy during Update: the object lives to the end of the frame.
  a->onUpdate = [&](Recorder& self) { Object::Destroy(self.gameObject()); };
  RunFrames(1);
  EXPECT_EQ(Take(), (Lines{"A.Update", "C.Update", "A.LateUpdate", "C.LateUpdate", "A.OnDisable", "A.OnDestroy"}));
}

TEST_F(LifecycleTest, AHookMayDestroyItsOwnObjectAtOnceAndKeepReadingItself) {
  // The memory of a component (and of its game object) stays until its running hook returns;
  // it is freed right after (under ASan, a read after the destroy would fail here).
  struct Case {
    const char* name;
    bool wholeObject;
  };
  for (const Case& c : {Case{"game object", true}, Case{"component", false}}) {
    SCOPED_TRACE(c.name);
    auto* r = Make("Self");
    RunFrames(1);
    Take();
    std::string seen;
    // This callback is stored in the component it destroys, so even reaching the captured
    // variables afterwards needs that memory to be intact. The case is captured by value, the rest
    // by reference.
    r->onUpdate = [&, c](Recorder& self) {
      if (c.wholeObject) Object::DestroyImmediate(self.gameObject());
      else Object::DestroyImmediate(&self);
      seen = self.label + (self.IsDestroyed() ? " destroyed" : " alive");
    };
    Ref<Recorder> ref(r);
    // Taken while the object is alive. Destroying the whole object lowers the count by two, the
    // Recorder and the Transform; destroying the component alone lowers it by one.
    size_t before = engine().LiveComponentCount();
    RunFrames(2);
    EXPECT_EQ(seen, "Self destroyed");
    EXPECT_FALSE(ref);
    EXPECT_EQ(Take(), (Lines{"Self.Update", "Self.OnDisable", "Self.OnDestroy"}));
    EXPECT_EQ(engine().LiveComponentCount(), before - (c.wholeObject ? 2u : 1u));
  }
}

// Frame hooks of types that override one, the other, or neither (directly, through a base,
// or hidden as private): each overridden hook runs, in creation order.
class LateOnlyBase : public Component {
 protected:
  void LateUpdate() override { g_log->push_back(name() + ".LateUpdate"); }
};
class InheritsLate final : public LateOnlyBase {};
class PrivateUpdate final : public Component {
  // Private in this class, but a virtual call made through Component still arrives here.
  void Update() override { g_log->push_back(name() + ".Update"); }
};
class NoFrameHooks final : public Component {
  void Start() override { g_log->push_back(name() + ".Start"); }
};

TEST_F(LifecycleTest, FrameHooksRunForWhatEachTypeOverrides) {
  GameObject::Create("L")->AddComponent<InheritsLate>();
  GameObject::Create("P")->AddComponent<PrivateUpdate>();
  GameObject::Create("N")->AddComponent<NoFrameHooks>();
  Make("R");
  RunFrames(2);
  // All Starts come before the first Update, and a frame's Updates all come before its
  // LateUpdates. L has no Update and P no LateUpdate, so neither leaves a line for the hook it
  // lacks.
  EXPECT_EQ(Take(), (Lines{"?.Awake", "?.OnEnable", "N.Start", "R.Start", "P.Update", "R.Update", "L.LateUpdate",
                           "R.LateUpdate", "P.Update", "R.Update", "L.LateUpdate", "R.LateUpdate"}));
}

// A component whose Component base is not its first base: its hooks get the right object.
struct SomeInterface {
  // Its size moves the Component part away from the start of a class that lists this base first. A
  // hook called with an unadjusted pointer would then work on the wrong bytes.
  virtual ~SomeInterface() = default;
  virtual int Answer() const { return 42; }
  int padding[6] = {};
};
class SecondBase : public SomeInterface, public Component {
 public:
  // Raised in Update and printed again in LateUpdate, so equal numbers within a frame show that
  // both hooks saw the same object.
  int updates = 0;

 protected:
  void Update() override { g_log->push_back(name() + ".Update " + std::to_string(++updates)); }
  void LateUpdate() override { g_log->push_back(name() + ".LateUpdate " + std::to_string(updates)); }
};

class OptsOut : public Component {
 public:
  // Lets a test turn frame calls off and on while the component stays enabled.
  void Receive(bool receives) { SetReceivesFrameCalls(receives); }

 protected:
  void Update() override { g_log->push_back(name() + ".Update"); }
};

// Enable hooks run for every type that has one of its own, however it got it (one of the two, from
// a base between it and Component, through a second base), and for none that keeps Component's.
class OnlyDisables : public Component {
 protected:
  void OnDisable() override { g_log->push_back(name() + ".OnlyDisables.OnDisable"); }
};
class EnablesInBase : public Component {
 protected:
  void OnEnable() override { g_log->push_back(name() + ".EnablesInBase.OnEnable"); }
};
class InheritsEnable : public EnablesInBase {};
class SecondBaseEnables : public SomeInterface, public Component {
 protected:
  // Calling Answer goes through the first base, so the 42 in the log shows that the hook received
  // a correctly adjusted object.
  void OnEnable() override { g_log->push_back(name() + ".SecondBase.OnEnable " + std::to_string(Answer())); }
  void OnDisable() override { g_log->push_back(name() + ".SecondBase.OnDisable"); }
};
class KeepsComponentHooks : public Component {};

TEST_F(LifecycleTest, EnableHooksRunForEveryTypeWithItsOwn) {
  GameObject* go = GameObject::Create("E");
  go->AddComponent<KeepsComponentHooks>();
  go->AddComponent<OnlyDisables>();
  go->AddComponent<InheritsEnable>();
  go->AddComponent<SecondBaseEnables>();
  // Four components were added but two lines appear: KeepsComponentHooks has no hook of its own,
  // and OnlyDisables has nothing to say when enabled.
  EXPECT_EQ(Take(), (Lines{"E.EnablesInBase.OnEnable", "E.SecondBase.OnEnable 42"}));
  // The second round must repeat the first exactly: the disable hooks in the order the components
  // were added, then the enable hooks in that same order.
  for (int round = 0; round < 2; ++round) {
    go->SetActive(false);
    go->SetActive(true);
    EXPECT_EQ(Take(), (Lines{"E.OnlyDisables.OnDisable", "E.SecondBase.OnDisable", "E.EnablesInBase.OnEnable",
                             "E.SecondBase.OnEnable 42"}));
  }
  go->GetComponent<SecondBaseEnables>()->SetEnabled(false);
  // Leaves no line, because InheritsEnable has no OnDisable of its own; only switching it back on
  // shows in the log.
  go->GetComponent<InheritsEnable>()->SetEnabled(false);
  go->GetComponent<InheritsEnable>()->SetEnabled(true);
  EXPECT_EQ(Take(), (Lines{"E.SecondBase.OnDisable", "E.EnablesInBase.OnEnable"}));
}

TEST_F(LifecycleTest, TheFrameWalkFollowsEveryChangeOfWhoRuns) {
  // Creation order S, O, A, B is the order of both walks, and the expected lists below depend on
  // it.
  auto* second = GameObject::Create("S")->AddComponent<SecondBase>();
  auto* opts = GameObject::Create("O")->AddComponent<OptsOut>();
  auto* a = Make("A");
  auto* b = Make("B");
  RunFrames(1);
  EXPECT_EQ(Take(), (Lines{"?.Awake", "?.OnEnable", "?.Awake", "?.OnEnable", "A.Start", "B.Start", "S.Update 1",
                           "O.Update", "A.Update", "B.Update", "S.LateUpdate 1", "A.LateUpdate", "B.LateUpdate"}));
  // An earlier Update turns a later component off for this frame's walk already; one that stops
  // taking frame calls leaves both walks, and comes back when it takes them again.
  a->onUpdate = [&](Recorder&) { b->SetEnabled(false); };
  opts->Receive(false);
  RunFrames(1);
  // O is missing because it opted out. B is missing from both walks because A, which runs earlier,
  // disabled it during Update.
  EXPECT_EQ(Take(), (Lines{"S.Update 2", "A.Update", "B.OnDisable", "S.LateUpdate 2", "A.LateUpdate"}));
  // Cleared before B is enabled, otherwise A's next Update would switch B off again.
  a->onUpdate = nullptr;
  b->SetEnabled(true);
  opts->Receive(true);
  second->gameObject()->SetActive(false);
  RunFrames(1);
  // S returns to its old place at the front, not to the end of the walk. Its counter goes from 2
  // to 3, as no Update ran while it was inactive.
  second->gameObject()->SetActive(true);
  RunFrames(1);
  EXPECT_EQ(Take(), (Lines{"B.OnEnable", "O.Update", "A.Update", "B.Update", "A.LateUpdate", "B.LateUpdate",
                           "S.Update 3", "O.Update", "A.Update", "B.Update", "S.LateUpdate 3", "A.LateUpdate",
                           "B.LateUpdate"}));
  EXPECT_EQ(second->Answer(), 42);
}

// Objects share blocks by size: what is freed is reused and no two live objects overlap, however
// creations and destroys of different sizes interleave.
class Payload : public Component {
 public:
  // 20 bytes of data here against 1200 in BigPayload, so the two kinds differ widely in size.
  uint32_t words[5] = {};
};
class BigPayload : public Component {
 public:
  uint32_t words[300] = {};
};

TEST_F(LifecycleTest, ObjectsOfManySizesNeverShareMemory) {
  struct Live {
    Component* c;
    // The number written into all words of the object. It differs from object to object, so an
    // overlap shows up as a foreign value.
    uint32_t seed;
  };
  std::vector<Live> live;
  uint32_t next = 1;
  auto fill = [](Component* c, uint32_t seed) {
    if (auto* p = dynamic_cast<Payload*>(c)) std::fill(std::begin(p->words), std::end(p->words), seed);
    if (auto* p = dynamic_cast<BigPayload*>(c)) std::fill(std::begin(p->words), std::end(p->words), seed);
  };
  // Compares all words with the seed. A component that is neither payload type gives false, so a
  // damaged type also counts as a failure.
  auto intact = [](const Live& l) {
    if (auto* p = dynamic_cast<Payload*>(l.c))
      return std::all_of(std::begin(p->words), std::end(p->words), [&](uint32_t w) { return w == l.seed; });
    auto* p = dynamic_cast<BigPayload*>(l.c);
    return p && std::all_of(std::begin(p->words), std::end(p->words), [&](uint32_t w) { return w == l.seed; });
  };
  for (int round = 0; round < 6; ++round) {
    for (int i = 0; i < 300; ++i) {
      GameObject* go = GameObject::Create("P");
      // One object in three is big, which makes 100 big and 200 small ones per round.
      Component* c = (i % 3 == 0) ? static_cast<Component*>(go->AddComponent<BigPayload>())
                                  : static_cast<Component*>(go->AddComponent<Payload>());
      fill(c, next);
      live.push_back({c, next++});
    }
    // Every other one goes, the rest stay while the next round reuses their neighbours' places.
    std::vector<Live> kept;
    for (size_t i = 0; i < live.size(); ++i) {
      // Checked before the object is destroyed or kept, and after earlier ones in the list were
      // destroyed, so damage done by those destroys is caught as well.
      ASSERT_TRUE(intact(live[i])) << "object " << live[i].seed << " was overwritten";
      // Adding the round number flips which half goes: even positions in round 0, odd ones in
      // round 1. The first round keeps 150 of 300, the second 225 of 450.
      if ((i + static_cast<size_t>(round)) % 2 == 0) Object::DestroyImmediate(live[i].c->gameObject());
      else kept.push_back(live[i]);
    }
    live = std::move(kept);
  }
  // A last look at the survivors, after the destroys of the final round.
  for (const Live& l : live) EXPECT_TRUE(intact(l)) << "object " << l.seed << " was overwritten";
}

// A member coroutine that finishes inside its own object's Update, after that Update destroyed
// the object: the coroutine held the last reference, yet the Update may go on reading itself.
class WaitsInside final : public Component {
 public:
  TaskCompletionSource<> signal;
  std::string seen;

 protected:
  // Starts the coroutine, which stops at the signal and stays suspended until Update completes it.
  void Start() override { Wait().Forget(); }
  void Update() override {
    // The destroy has to come before the signal: the coroutine then ends while its object is
    // already destroyed but this hook is still running. The name and the member string are used
    // after that, which works only if the memory outlives the hook.
    Object::DestroyImmediate(gameObject());
    signal.TrySetResult();
    seen = name() + (IsDestroyed() ? " destroyed" : " alive");
    g_log->push_back(seen);
  }

 private:
  Task<> Wait() { co_await signal.GetTask(); }
};

TEST_F(LifecycleTest, AnObjectReleasedDuringAHookIsFreedAfterIt) {
  auto* w = GameObject::Create("W")->AddComponent<WaitsInside>();
  Ref<WaitsInside> ref(w);
  // The first frame runs Start and then Update. The second would add another line if the object
  // were still taking part.
  RunFrames(2);
  EXPECT_FALSE(ref);
  EXPECT_EQ(Take(), (Lines{"W destroyed"}));
  EXPECT_EQ(engine().LiveGameObjectCount(), 0u);
}

TEST_F(LifecycleTest, ChildrenFollowTheirParentParentsFirst) {
  auto* parent = Make("P");
  auto* child = Make("C", parent->transform());
  RunFrames(1);
  Take();
  parent->gameObject()->SetActive(false);
  EXPECT_FALSE(child->gameObject()->activeInHierarchy());
  // Switching the parent off changes what the child is in the hierarchy, not the child's own flag,
  // which is why it returns together with the parent.
  EXPECT_TRUE(child->gameObject()->activeSelf());
  parent->gameObject()->SetActive(true);
  Object::DestroyImmediate(parent->gameObject());
  // When a tree is destroyed, OnDisable runs through all of it before the first OnDestroy.
  EXPECT_EQ(Take(), (Lines{"P.OnDisable", "C.OnDisable", "P.OnEnable", "C.OnEnable", "P.OnDisable", "C.OnDisable",
                           "P.OnDestroy", "C.OnDestroy"}));
}

// A hook inside an activation walk may activate another tree (a nested walk) and destroy a child
// still ahead in its own walk: the nested walk runs whole, the destroyed child is passed over,
// and the rest of the outer walk goes on in order.
TEST_F(LifecycleTest, AnActivationWalkSurvivesNestedWalksAndChildrenDestroyedAhead) {
  auto* parent = Make("P");
  auto* a = Make("A", parent->transform());
  Make("B", parent->transform());
  auto* c = Make("C", parent->transform());
  auto* other = Make("Q");
  Make("Q1", other->transform());
  Make("Q2", other->transform());
  RunFrames(1);
  // Both trees start switched off, so the activation below has a full outer walk over P and a full
  // nested one over Q.
  parent->gameObject()->SetActive(false);
  other->gameObject()->SetActive(false);
  Take();
  // C is the last child of P, so it is still ahead in the walk when A's OnEnable destroys it.
  GameObject* doomed = c->gameObject();
  a->onEnable = [&](Recorder&) {
    other->gameObject()->SetActive(true);
    Object::DestroyImmediate(doomed);
  };
  parent->gameObject()->SetActive(true);
  // C gets OnDestroy without OnEnable or OnDisable, since it was inactive and its turn had not
  // come. B, which stands between A and C, is still enabled afterwards.
  EXPECT_EQ(Take(), (Lines{"P.OnEnable", "A.OnEnable", "Q.OnEnable", "Q1.OnEnable", "Q2.OnEnable", "C.OnDestroy",
                           "B.OnEnable"}));
  a->onEnable = nullptr;
  parent->gameObject()->SetActive(false);
  EXPECT_EQ(Take(), (Lines{"P.OnDisable", "A.OnDisable", "B.OnDisable"}));
}

TEST_F(LifecycleTest, RefReadsEmptyOnceItsObjectIsDestroyed) {
  auto* go = GameObject::Create("Target");
  auto* r = go->AddComponent<Recorder>();
  Ref<GameObject> goRef(go);
  Ref<Recorder> compRef(r);
  // A Ref to a base class made from another Ref follows the same component and reads empty along
  // with it.
  Ref<Component> baseRef = compRef;
  Ref<Recorder> empty;
  EXPECT_FALSE(empty);
  EXPECT_EQ(goRef.Get(), go);
  Object::Destroy(r);
  EXPECT_TRUE(compRef) << "deferred: still there during the frame";
  RunFrames(1);
  EXPECT_FALSE(compRef);
  EXPECT_FALSE(baseRef);
  // The Ref reads empty, yet it can still tell that its target was destroyed.
  EXPECT_TRUE(compRef.IsDestroyedTarget());
  EXPECT_TRUE(goRef);
  EXPECT_EQ(go->GetComponent<Recorder>(), nullptr);
  Object::DestroyImmediate(go);
  EXPECT_FALSE(goRef);
  EXPECT_EQ(goRef, nullptr);
  Object::Destroy(nullptr);  // harmless
}

TEST_F(LifecycleTest, TimedDestroyWaitsForGameTime) {
  auto* go = GameObject::Create("Effect");
  Ref<GameObject> ref(go);
  // The delay counts scaled game time, not frames or real time.
  Object::Destroy(go, 0.5f);
  Time::SetTimeScale(0.0f);
  // Sixty frames of 0.1 s at scale zero add up to no game time at all.
  RunFrames(60, 0.1f);
  EXPECT_TRUE(ref) << "frozen game time";
  Time::SetTimeScale(1.0f);
  // Four frames bring 0.4 s, short of the 0.5 s delay; the fifth, below, reaches it.
  RunFrames(4, 0.1f);
  EXPECT_TRUE(ref);
  RunFrames(1, 0.1f);
  EXPECT_FALSE(ref);
}

TEST_F(LifecycleTest, TemplatesBuildAFreshConfiguredTreeAndInactiveOnesDeferAwake) {
  // The hooks wait until the builder has finished. That is why the log shows "Soldier.Awake" and
  // not the "?.Awake" that Make produces.
  Templates::Register("Units/Soldier", [](GameObject& root) {
    auto* r = root.AddComponent<Recorder>();
    r->label = "Soldier";  // set before Awake, as a template's fields are
    auto* gun = GameObject::Create("Gun", root.transform());
    gun->AddComponent<Recorder>()->label = "Gun";
    gun->transform()->SetLocalPosition({1.0f, 0.0f});
  });
  Templates::Register("UI/Popup", [](GameObject& root) {
    root.AddComponent<Recorder>()->label = "Popup";
    root.SetActive(false);
  });
  auto* holder = GameObject::Create("Holder");
  holder->transform()->SetPosition({10.0f, 0.0f});
  GameObject* a = Object::Instantiate("Units/Soldier", holder->transform());
  GameObject* b = Object::Instantiate(*Templates::Find("Units/Soldier"));
  ASSERT_NE(a, nullptr);
  // The name comes from the last part of the template path, with "(Clone)" added.
  EXPECT_EQ(a->name(), "Soldier(Clone)");
  // The builder runs anew for each copy, so the two soldiers have different guns.
  EXPECT_NE(a->transform()->GetChild(0), b->transform()->GetChild(0));
  // The holder at 10 plus the gun's local offset of 1; the soldier itself adds nothing.
  EXPECT_FLOAT_EQ(a->transform()->Find("Gun")->position().x, 11.0f);
  EXPECT_EQ(Take(), (Lines{"Soldier.Awake", "Soldier.OnEnable", "Gun.Awake", "Gun.OnEnable", "Soldier.Awake",
                           "Soldier.OnEnable", "Gun.Awake", "Gun.OnEnable"}));

  GameObject* popup = Object::Instantiate("UI/Popup");
  RunFrames(1);
  EXPECT_FALSE(popup->activeSelf());
  // Throws away the lines of the frame before, in which the soldiers had their Start. That leaves
  // Popup's Start as the only one in the list below.
  Take();
  // The first activation is what runs Popup's Awake; building it and running a frame while it was
  // inactive did not.
  popup->SetActive(true);
  RunFrames(1);
  EXPECT_EQ(Take(), (Lines{"Popup.Awake", "Popup.OnEnable", "Popup.Start", "Soldier.Update", "Gun.Update",
                           "Soldier.Update", "Gun.Update", "Popup.Update", "Soldier.LateUpdate", "Gun.LateUpdate",
                           "Soldier.LateUpdate", "Gun.LateUpdate", "Popup.LateUpdate"}));
  EXPECT_EQ(Object::Instantiate("UI/Missing"), nullptr);
  EXPECT_TRUE(HasLog(LogLevel::Error, "UI/Missing"));
}

TEST_F(LifecycleTest, DisabledComponentAwakesButStartsOnlyWhenEnabled) {
  Templates::Register("Off", [](GameObject& root) {
    auto* r = root.AddComponent<Recorder>();
    r->label = "Off";
    r->SetEnabled(false);
  });
  auto* r = Object::Instantiate<Recorder>(*Templates::Find("Off"));
  RunFrames(2);
  // A disabled component on an active object is awakened, but gets neither OnEnable nor Start in
  // the two frames.
  EXPECT_EQ(Take(), (Lines{"Off.Awake"}));
  r->SetEnabled(true);
  RunFrames(1);
  EXPECT_EQ(Take(), (Lines{"Off.OnEnable", "Off.Start", "Off.Update", "Off.LateUpdate"}));
}

// A pooled object is made and put away before its first frame: it starts once, on the first frame
// after it is taken out, however often it was switched meanwhile.
TEST_F(LifecycleTest, AnObjectPutAwayBeforeItsFirstFrameStartsOnceWhenTakenOut) {
  Recorder* r = Make("Pooled");
  r->gameObject()->SetActive(false);
  RunFrames(3);
  r->gameObject()->SetActive(true);
  r->gameObject()->SetActive(false);
  r->gameObject()->SetActive(true);
  // Drops Awake and the enable and disable lines of the switching; only what the frames bring is
  // of interest.
  Take();
  RunFrames(2);
  // One Start in total, although the object was enabled three times and sat through three frames
  // while inactive.
  EXPECT_EQ(Take(), (Lines{"Pooled.Start", "Pooled.Update", "Pooled.LateUpdate", "Pooled.Update",
                           "Pooled.LateUpdate"}));
}

TEST_F(LifecycleTest, HookExceptionsAreLoggedAndTheFrameGoesOn) {
  auto* a = Make("A");
  Make("B");
  a->onUpdate = [](Recorder&) { throw std::runtime_error("update failed"); };
  RunFrames(1);
  EXPECT_TRUE(HasLog(LogLevel::Exception, "update failed"));
  // A's own Update line is there because Recorder logs before it calls the throwing callback. The
  // exception costs A neither its LateUpdate nor B its Update.
  EXPECT_EQ(Take(), (Lines{"?.Awake", "?.OnEnable", "?.Awake", "?.OnEnable", "A.Start", "B.Start", "A.Update",
                           "B.Update", "A.LateUpdate", "B.LateUpdate"}));
}

TEST_F(LifecycleTest, PauseAndFocusReachActiveComponentsAtTheStartOfTheNextFrame) {
  auto* a = Make("A");
  auto* b = Make("B");
  b->gameObject()->SetActive(false);
  RunFrames(1);
  Take();
  bool listenerSaw = false;
  Application::AddPauseListener([&](bool p) { listenerSaw = p; });
  Application::QueuePause(true);
  Application::QueueFocus(false);
  // Queueing by itself calls no hook; delivery waits for the next frame.
  EXPECT_TRUE(log.empty());
  RunFrames(1);
  // Both messages arrive in the order they were queued, before Update. B gets neither, since its
  // object is inactive.
  EXPECT_EQ(Take(), (Lines{"A.Pause(true)", "A.Focus(false)", "A.Update", "A.LateUpdate"}));
  EXPECT_TRUE(listenerSaw);
  EXPECT_TRUE(Application::isPaused());
  Application::QueuePause(true);  // no change: nothing delivered
  RunFrames(1);
  EXPECT_EQ(Take(), (Lines{"A.Update", "A.LateUpdate"}));
  (void)a;
}

TEST_F(LifecycleTest, GetComponentsAcrossTheTree) {
  auto* root = Make("Root");
  auto* mid = Make("Mid", root->transform());
  auto* leaf = Make("Leaf", mid->transform());
  // Switching Mid off takes Leaf out as well, so searches that skip inactive objects find one
  // Recorder and the others find three.
  mid->gameObject()->SetActive(false);
  EXPECT_EQ(root->gameObject()->GetComponentsInChildren<Recorder>().size(), 1u);
  EXPECT_EQ(root->gameObject()->GetComponentsInChildren<Recorder>(true).size(), 3u);
  // The search upwards begins at the object itself, so Leaf finds its own Recorder and not Mid's.
  EXPECT_EQ(leaf->GetComponentInParent<Recorder>(true), leaf);
  EXPECT_EQ(Object::FindObjectsOfType<Recorder>().size(), 1u);
  EXPECT_EQ(Object::FindObjectsOfType<Recorder>(true).size(), 3u);
  Recorder* out = nullptr;
  // The type to look for is taken from the pointer passed in. Leaf is inactive in the hierarchy,
  // which does not matter when asking the object directly.
  EXPECT_TRUE(leaf->gameObject()->TryGetComponent(out));
  EXPECT_EQ(GameObject::Find("Root"), root->gameObject());
  EXPECT_EQ(GameObject::Find("Leaf"), nullptr) << "inactive objects are not found";
  EXPECT_EQ(leaf->GetTypeName(), "Recorder");
}


// Not related to Component, so finding it means casting from a component across to another base of
// the concrete class.
class Marker {
 public:
  virtual ~Marker() = default;
};
class MarkedRecorder final : public Recorder, public Marker {};

TEST_F(LifecycleTest, GetComponentFollowsAddedReplacedAndDestroyedComponents) {
  GameObject* go = GameObject::Create("G");
  // A null answer is not kept once a matching component arrives, an interface included.
  EXPECT_EQ(go->GetComponent<Recorder>(), nullptr);
  EXPECT_EQ(go->GetComponent<Marker>(), nullptr);
  auto* first = go->AddComponent<MarkedRecorder>();
  EXPECT_EQ(go->GetComponent<Recorder>(), first);
  EXPECT_EQ(go->GetComponent<Marker>(), static_cast<Marker*>(first));
  EXPECT_EQ(go->GetComponent<MarkedRecorder>(), first);

  // The first match wins; destroying it hands the answer to the next one.
  auto* second = go->AddComponent<Recorder>();
  // Both components match, the first being a subclass of Recorder; the one added earlier is
  // returned.
  EXPECT_EQ(go->GetComponent<Recorder>(), first);
  Object::DestroyImmediate(first);
  EXPECT_EQ(go->GetComponent<Recorder>(), second);
  // The remaining Recorder is not a Marker, so both this question and the one below go back to
  // null once the first component is gone.
  EXPECT_EQ(go->GetComponent<Marker>(), nullptr);
  EXPECT_EQ(go->GetComponent<MarkedRecorder>(), nullptr);
  EXPECT_EQ(go->GetComponent<Transform>(), go->transform());
}

}  // namespace
