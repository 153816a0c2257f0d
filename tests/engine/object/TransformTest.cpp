#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/scene/SceneLoader.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

class TransformTest : public support::EngineTest {};

// A Transform-derived type, which takes the plain transform's place when added.
class RectLike : public Transform {};

void ExpectNear(Vector2 a, Vector2 b) {
  EXPECT_NEAR(a.x, b.x, 1e-4f);
  EXPECT_NEAR(a.y, b.y, 1e-4f);
}

TEST_F(TransformTest, WorldPlacementComposesParents) {
  Transform* parent = GameObject::Create("Parent")->transform();
  parent->SetPosition({10.0f, 0.0f});
  parent->SetLocalRotation(90.0f);
  parent->SetLocalScale({2.0f, 2.0f});
  Transform* child = GameObject::Create("Child", parent)->transform();
  child->SetLocalPosition({1.0f, 0.0f});
  ExpectNear(child->position(), {10.0f, 2.0f});
  EXPECT_NEAR(child->rotation(), 90.0f, 1e-4f);
  ExpectNear(child->lossyScale(), {2.0f, 2.0f});
  ExpectNear(child->InverseTransformPoint(child->TransformPoint({0.5f, -3.0f})), {0.5f, -3.0f});
  child->SetPosition({10.0f, -4.0f});
  ExpectNear(child->localPosition(), {-2.0f, 0.0f});
}

TEST_F(TransformTest, DeepPlacementAppliesEachLevelInTurn) {
  // Three levels, each scaled, turned and moved; the point is placed by the innermost level
  // first, bit for bit, and follows a level that moves, turns or is re-parented afterwards.
  Transform* top = GameObject::Create("Top")->transform();
  Transform* mid = GameObject::Create("Mid", top)->transform();
  Transform* low = GameObject::Create("Low", mid)->transform();
  top->SetLocalPosition({4.0f, -1.0f});
  top->SetLocalRotation(30.0f);
  top->SetLocalScale({2.0f, 0.5f});
  mid->SetLocalPosition({0.25f, 3.0f});
  mid->SetLocalScale({-1.0f, 3.0f});
  low->SetLocalPosition({1.5f, 0.75f});
  low->SetLocalRotation(-75.0f);
  const auto level = [](const Transform* t, Vector2 p) {
    return t->localPosition() + Vector2::Scale(t->localScale(), p).Rotated(t->localRotation());
  };
  const Vector2 local{0.3f, -2.0f};
  EXPECT_EQ(low->TransformPoint(local), level(top, level(mid, level(low, local))));
  EXPECT_EQ(low->position(), level(top, level(mid, low->localPosition())));
  mid->SetLocalRotation(110.0f);
  top->SetPosition({-7.0f, 2.0f});
  EXPECT_EQ(low->TransformPoint(local), level(top, level(mid, level(low, local))));
  mid->SetParent(nullptr, false);
  EXPECT_EQ(low->TransformPoint(local), level(mid, level(low, local)));
  EXPECT_EQ(mid->TransformPoint(local), level(mid, local));
}

// A world position, once read, is kept; every change above it (a parent moved, turned or scaled,
// a new parent with or without the world placement kept, a replaced transform in between)
// answers as a fresh walk up the parents does, bit for bit.
TEST_F(TransformTest, AKeptWorldPositionFollowsEveryChangeAbove) {
  Transform* top = GameObject::Create("Top")->transform();
  GameObject* midObject = GameObject::Create("Mid", top);
  Transform* low = GameObject::Create("Low", midObject->transform())->transform();
  Transform* other = GameObject::Create("Other")->transform();
  top->SetLocalPosition({4.0f, -1.0f});
  top->SetLocalRotation(30.0f);
  midObject->transform()->SetLocalPosition({0.25f, 3.0f});
  midObject->transform()->SetLocalScale({-1.0f, 3.0f});
  low->SetLocalPosition({1.5f, 0.75f});
  other->SetLocalPosition({-2.0f, 5.0f});
  other->SetLocalRotation(-40.0f);
  const auto fresh = [](const Transform* t) {
    return t->parent() ? t->parent()->TransformPoint(t->localPosition()) : t->localPosition();
  };
  const std::vector<std::function<void()>> changes = {
      [&] { top->SetLocalRotation(75.0f); },
      [&] { top->SetLocalScale({0.5f, 2.0f}); },
      [&] { top->SetPosition({-7.0f, 2.0f}); },
      [&] { midObject->transform()->SetParent(other, true); },
      [&] { midObject->transform()->SetParent(top, false); },
      [&] { top->SetParent(other, false); },
      [&] { other->SetLocalPosition({3.0f, 3.0f}); },
      // The replacement has no kept position of its own yet: a change above it still reaches below.
      [&] {
        midObject->AddComponent<RectLike>();
        top->SetLocalRotation(-10.0f);
      },
      [&] { top->SetParent(nullptr, true); },
  };
  for (size_t i = 0; i < changes.size(); ++i) {
    for (const Transform* t : {top, midObject->transform(), low, other}) t->position();  // kept now
    changes[i]();
    for (const Transform* t : {top, midObject->transform(), low, other}) {
      EXPECT_EQ(t->position(), fresh(t)) << "change " << i << ", " << t->gameObject()->name();
    }
  }
}

TEST_F(TransformTest, SetParentKeepsWorldOrLocalPlacement) {
  struct Case {
    bool worldPositionStays;
    Vector2 expectedLocal;
    Vector2 expectedWorld;
  };
  for (const Case& c : {Case{true, {2.0f, 3.0f}, {5.0f, 5.0f}}, Case{false, {5.0f, 5.0f}, {8.0f, 7.0f}}}) {
    Transform* parent = GameObject::Create("Parent")->transform();
    parent->SetPosition({3.0f, 2.0f});
    Transform* t = GameObject::Create("Item")->transform();
    t->SetPosition({5.0f, 5.0f});
    t->SetParent(parent, c.worldPositionStays);
    ExpectNear(t->localPosition(), c.expectedLocal);
    ExpectNear(t->position(), c.expectedWorld);
    EXPECT_EQ(t->parent(), parent);
    t->SetParent(nullptr);
    ExpectNear(t->position(), c.expectedWorld);
    EXPECT_EQ(t->parent(), nullptr);
  }
}

// A depth adds up the parents' depths, untouched by their rotation and scale, and a re-parenting
// that keeps the world placement keeps it too.
TEST_F(TransformTest, DepthAddsUpTheParentsAndStaysWithTheWorldPlacement) {
  Transform* parent = GameObject::Create("Parent")->transform();
  parent->SetDepth(-2.0f);
  parent->SetLocalScale({3.0f, 3.0f});
  parent->SetLocalRotation(45.0f);
  Transform* t = GameObject::Create("Item")->transform();
  t->SetDepth(-5.0f);
  t->SetParent(parent, true);
  EXPECT_FLOAT_EQ(t->depth(), -5.0f);
  EXPECT_FLOAT_EQ(t->localDepth(), -3.0f);
  parent->SetDepth(0.0f);
  EXPECT_FLOAT_EQ(t->depth(), -3.0f);
  t->SetParent(nullptr, false);
  EXPECT_FLOAT_EQ(t->depth(), -3.0f) << "the local depth kept";
}

TEST_F(TransformTest, SiblingOrderAndCycleRefusal) {
  Transform* p = GameObject::Create("P")->transform();
  Transform* a = GameObject::Create("A", p)->transform();
  Transform* b = GameObject::Create("B", p)->transform();
  Transform* c = GameObject::Create("C", p)->transform();
  EXPECT_EQ(c->GetSiblingIndex(), 2);
  c->SetAsFirstSibling();
  EXPECT_EQ(p->GetChild(0), c);
  a->SetAsLastSibling();
  EXPECT_EQ(p->GetChild(2), a);
  b->SetSiblingIndex(99);
  EXPECT_EQ(p->GetChild(2), b);
  EXPECT_EQ(p->childCount(), 3);
  Transform* inner = GameObject::Create("Inner", a)->transform();
  EXPECT_EQ(p->Find("A/Inner"), inner);
  EXPECT_EQ(p->Find("A/Missing"), nullptr);
  p->SetParent(inner);
  EXPECT_EQ(p->parent(), nullptr) << "a parent inside its own subtree is refused";
  EXPECT_TRUE(HasLog(LogLevel::Error, "SetParent refused"));
  // Roots keep an order in their scene.
  auto roots = SceneLoader::Get().GetActiveScene().GetRootGameObjects();
  ASSERT_EQ(roots.size(), 1u);
  Transform* q = GameObject::Create("Q")->transform();
  q->SetAsFirstSibling();
  EXPECT_EQ(SceneLoader::Get().GetActiveScene().GetRootGameObjects().front(), q->gameObject());
  // Reparenting into an inactive parent deactivates.
  p->gameObject()->SetActive(false);
  q->SetParent(p);
  EXPECT_FALSE(q->gameObject()->activeInHierarchy());
}

// Roots leave their scene from anywhere in its list (a pooled object parked under a holder and
// handed out again, many times a frame): the others keep their order, the count, the sibling
// indices and a move by index stay right however many have come and gone.
TEST_F(TransformTest, SceneRootsKeepTheirOrderAsRootsComeAndGo) {
  Scene& scene = SceneLoader::Get().GetActiveScene();
  const int32_t before = scene.rootCount();
  Transform* holder = GameObject::Create("Holder")->transform();
  std::vector<Transform*> roots;
  for (int i = 0; i < 12; ++i) roots.push_back(GameObject::Create("R" + std::to_string(i))->transform());
  auto names = [&] {
    std::string out;
    for (GameObject* g : scene.GetRootGameObjects())
      if (g->name().size() > 1 && g->name()[0] == 'R' && g != holder->gameObject()) out += g->name().substr(1) + ",";
    return out;
  };
  // Park most of them, from the front, the middle and the back, then bring some back.
  for (int i : {0, 5, 11, 3, 4, 6, 7, 8, 1}) roots[i]->SetParent(holder, true);
  EXPECT_EQ(names(), "2,9,10,");
  EXPECT_EQ(scene.rootCount(), before + 4);
  roots[5]->SetParent(nullptr, true);
  roots[0]->SetParent(nullptr, true);
  EXPECT_EQ(names(), "2,9,10,5,0,");
  EXPECT_EQ(roots[9]->GetSiblingIndex(), before + 2);
  EXPECT_EQ(roots[0]->GetSiblingIndex(), before + 5);
  roots[0]->SetSiblingIndex(before + 1);
  EXPECT_EQ(names(), "0,2,9,10,5,");
  // The moved order holds for the next leaves and joins.
  roots[2]->SetParent(holder, true);
  roots[11]->SetParent(nullptr, true);
  EXPECT_EQ(names(), "0,9,10,5,11,");
  Object::DestroyImmediate(roots[9]->gameObject());
  Object::DestroyImmediate(roots[11]->gameObject());
  EXPECT_EQ(names(), "0,10,5,");
  EXPECT_EQ(scene.rootCount(), before + 4);
  EXPECT_EQ(roots[5]->GetSiblingIndex(), before + 3);
  Object::DontDestroyOnLoad(roots[10]->gameObject());
  EXPECT_EQ(names(), "0,5,");
  roots[5]->SetParent(holder, true);
  roots[0]->SetParent(holder, true);
  EXPECT_EQ(names(), "");
  EXPECT_EQ(scene.rootCount(), before + 1);
  EXPECT_EQ(holder->childCount(), 9);
}

// A Transform-derived type replaces the plain transform and keeps the tree.

TEST_F(TransformTest, DerivedTransformReplacesThePlainOne) {
  Transform* parent = GameObject::Create("Parent")->transform();
  GameObject* go = GameObject::Create("Item", parent);
  go->transform()->SetLocalPosition({4.0f, 4.0f});
  Transform* child = GameObject::Create("Child", go->transform())->transform();
  auto* rect = go->AddComponent<RectLike>();
  EXPECT_EQ(go->transform(), rect);
  EXPECT_EQ(go->components().front().get(), rect);
  EXPECT_EQ(rect->parent(), parent);
  EXPECT_EQ(parent->GetChild(0), rect);
  EXPECT_EQ(child->parent(), rect);
  ExpectNear(rect->localPosition(), {4.0f, 4.0f});
  EXPECT_EQ(go->GetComponents<Transform>().size(), 1u);
}

}  // namespace
