#include <gtest/gtest.h>

#include <vector>

#include "engine/object/GameObject.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

// A hierarchy where the asked parts sit at different offsets in each concrete class: the
// interfaces come before and after the Component part, and one class derives from another.
struct ICastFirst {
  virtual ~ICastFirst() = default;
  virtual int First() const = 0;
};
struct ICastSecond {
  virtual ~ICastSecond() = default;
  virtual int Second() const = 0;
};
class CastPlain : public Component {};
class CastWalker : public Component, public ICastFirst {
 public:
  int First() const override { return 1; }
};
class CastRunner : public ICastSecond, public CastWalker {
 public:
  int First() const override { return 2; }
  int Second() const override { return 20; }
};
class CastOther : public Component, public ICastSecond {
 public:
  double padding[3]{};
  int Second() const override { return 30; }
};

class ComponentLookupTest : public support::EngineTest {};

// Every lookup answers what dynamic_cast answers, on the first ask of a pair and on later ones.
TEST_F(ComponentLookupTest, LookupsAcrossBaseClassesAndInterfacesMatchTheCast) {
  GameObject* a = GameObject::Create("A");
  CastPlain* plain = a->AddComponent<CastPlain>();
  CastRunner* runner = a->AddComponent<CastRunner>();
  GameObject* b = GameObject::Create("B");
  CastWalker* walker = b->AddComponent<CastWalker>();
  CastOther* other = b->AddComponent<CastOther>();
  GameObject* c = GameObject::Create("C");
  CastRunner* second = c->AddComponent<CastRunner>();
  ASSERT_NE(static_cast<void*>(static_cast<ICastSecond*>(runner)), static_cast<void*>(static_cast<Component*>(runner)));

  for (int ask = 0; ask < 2; ++ask) {
    EXPECT_EQ(a->GetComponent<ICastFirst>(), static_cast<ICastFirst*>(runner));
    EXPECT_EQ(a->GetComponent<ICastSecond>(), static_cast<ICastSecond*>(runner));
    EXPECT_EQ(a->GetComponent<CastWalker>(), static_cast<CastWalker*>(runner));
    EXPECT_EQ(a->GetComponent<CastOther>(), nullptr);
    EXPECT_EQ(a->GetComponent<Component>(), a->transform());
    EXPECT_EQ(b->GetComponent<ICastFirst>(), static_cast<ICastFirst*>(walker));
    EXPECT_EQ(b->GetComponent<ICastSecond>(), static_cast<ICastSecond*>(other));
    EXPECT_EQ(b->GetComponent<CastRunner>(), nullptr);
    EXPECT_EQ(c->GetComponent<ICastSecond>()->Second(), 20);
    EXPECT_EQ(c->GetComponent<ICastFirst>(), static_cast<ICastFirst*>(second));
    EXPECT_EQ(plain->GetComponent<CastRunner>(), runner);
  }
  EXPECT_EQ(a->GetComponents<ICastFirst>(), (std::vector<ICastFirst*>{runner}));
  EXPECT_EQ(Object::FindObjectsOfType<ICastSecond>(),
            (std::vector<ICastSecond*>{static_cast<ICastSecond*>(runner), static_cast<ICastSecond*>(other), static_cast<ICastSecond*>(second)}));
  EXPECT_EQ(Object::FindObjectsOfType<CastWalker>().size(), 3u);
  EXPECT_EQ(ComponentCast<CastRunner>(walker), nullptr);
  EXPECT_EQ(ComponentCast<ICastFirst>(nullptr), nullptr);
}

// A remembered answer follows the components as they are now.
TEST_F(ComponentLookupTest, AnswersFollowAddedAndDestroyedComponents) {
  GameObject* go = GameObject::Create("Go");
  EXPECT_EQ(go->GetComponent<ICastSecond>(), nullptr);
  CastOther* other = go->AddComponent<CastOther>();
  EXPECT_EQ(go->GetComponent<ICastSecond>(), static_cast<ICastSecond*>(other));
  Object::DestroyImmediate(other);
  EXPECT_EQ(go->GetComponent<ICastSecond>(), nullptr);
  CastRunner* runner = go->AddComponent<CastRunner>();
  EXPECT_EQ(go->GetComponent<ICastSecond>()->Second(), 20);
  EXPECT_EQ(go->GetComponentInChildren<ICastFirst>(), static_cast<ICastFirst*>(runner));
}

// A base class that looks itself up while it is being torn down: there the object is only the
// base, so the interface its subclass adds must not be found, and that partial answer must not
// be kept for the subclass either.
class CastTornDown : public Component {
 public:
  ~CastTornDown() override {
    if (seen) *seen = ComponentCast<ICastFirst>(this) != nullptr;
  }
  bool* seen = nullptr;
};
class CastTornDownWalker : public CastTornDown, public ICastFirst {
 public:
  int First() const override { return 3; }
};

TEST_F(ComponentLookupTest, ALookupDuringTeardownAnswersForThePartLeftAndIsNotKept) {
  GameObject* go = GameObject::Create("Go");
  auto* first = go->AddComponent<CastTornDownWalker>();
  bool seen = true;
  first->seen = &seen;
  Object::DestroyImmediate(go);
  ASSERT_FALSE(seen);
  GameObject* next = GameObject::Create("Next");
  auto* second = next->AddComponent<CastTornDownWalker>();
  EXPECT_EQ(ComponentCast<ICastFirst>(second), static_cast<ICastFirst*>(second));
  EXPECT_EQ(next->GetComponent<ICastFirst>()->First(), 3);
}

}  // namespace
