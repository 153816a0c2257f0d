// The frame's layout places a canvas tree again only after something in it changed. These
// cases change what the per-element setters do not place on their own, and read the raw
// transforms (position(), not the geometry queries, which place what they read first).
#include <gtest/gtest.h>

#include "engine/ui/Layout.h"
#include "engine/ui/UiSystem.h"
#include "support/EngineFixture.h"
#include "UiTestHelpers.h"

namespace engine {
namespace {

using namespace testui;

class LayoutInvalidationTest : public support::EngineTest {
 protected:
  // A 50 x 50 square pinned 10 in from the top-left corner of its parent.
  static RectTransform* PinTopLeft(Transform* parent) {
    RectTransform* rt = RequireRectTransform(MakeElement("Pin", parent, {}, {50, 50}));
    rt->SetAnchors({0, 1}, {0, 1});
    rt->SetPivot({0, 1});
    rt->SetAnchoredPosition({10, -10});
    return rt;
  }
};

TEST_F(LayoutInvalidationTest, PlacementFollowsReparentingAndTheScreen) {
  Canvas* canvas = MakeCanvas("@UI", 0);
  Transform* small = MakeElement("Small", canvas->transform(), {-300, 0}, {400, 400})->transform();
  Transform* large = MakeElement("Large", canvas->transform(), {300, 0}, {800, 800})->transform();
  RectTransform* frame = RequireRectTransform(MakeElement("Frame", small, {}, {100, 100}));
  frame->Stretch();
  RectTransform* pin = PinTopLeft(frame);
  RectTransform* edge = RequireRectTransform(MakeElement("Edge", canvas->transform(), {-100, 0}, {20, 20}));
  edge->SetAnchors({1, 0.5f}, {1, 0.5f});
  RunFrame();
  EXPECT_EQ(pin->position(), (Vector2{720 - 300 - 200 + 10, 1520 + 200 - 10}));

  // The frame keeps its local values and now covers the large panel: the pin inside follows.
  frame->SetParent(large, false);
  RunFrame();
  EXPECT_EQ(pin->position(), (Vector2{720 + 300 - 400 + 10, 1520 + 400 - 10}));

  // A wider screen (the canvas matches height: same scale, a wider canvas).
  UiSystem::Current().screenSize = {2880, 3040};
  RunFrame();
  EXPECT_EQ(edge->position(), (Vector2{2880 - 100, 1520}));
  EXPECT_EQ(pin->position(), (Vector2{1440 + 300 - 400 + 10, 1520 + 400 - 10}));
}

TEST_F(LayoutInvalidationTest, GroupsJoinTheFrameLayoutWhenAddedOrMovedInAndLeaveWhenDestroyed) {
  Canvas* canvas = MakeCanvas("@UI", 0);
  auto makeList = [&](const char* name, Transform* parent) {
    GameObject* list = MakeElement(name, parent, {0, 0}, {400, 300});
    for (int i = 0; i < 2; ++i) RequireRectTransform(MakeElement("Row", list->transform(), {0, 0}, {400, 100}));
    return list;
  };
  // Rows keep their 100 height, stacked from the top.
  auto addGroup = [](GameObject* list) {
    auto* group = list->AddComponent<VerticalLayoutGroup>();
    group->childControlHeight = false;
    group->childForceExpandHeight = false;
    return group;
  };
  auto rowTop = [](GameObject* list, int row) {
    RectTransform* rt = RequireRectTransform(list->transform()->GetChild(row)->gameObject());
    return rt->position().y + rt->rect().yMax();
  };
  GameObject* late = makeList("Late", canvas->transform());
  RunFrame();
  // A group added after the tree was first laid out.
  VerticalLayoutGroup* group = addGroup(late);
  RunFrame();
  EXPECT_FLOAT_EQ(rowTop(late, 0), 1520 + 150);
  EXPECT_FLOAT_EQ(rowTop(late, 1), 1520 + 150 - 100);
  // Its plain fields are read every frame.
  group->spacing = 20;
  RunFrame();
  EXPECT_FLOAT_EQ(rowTop(late, 1), 1520 + 150 - 120);

  // A tree with a group built outside any canvas, then moved in.
  GameObject* outside = CreateUIObject("Outside");
  GameObject* moved = makeList("Moved", outside->transform());
  addGroup(moved);
  RunFrame();
  outside->transform()->SetParent(canvas->transform(), false);
  RunFrame();
  EXPECT_FLOAT_EQ(rowTop(moved, 0), 1520 + 150);
  EXPECT_FLOAT_EQ(rowTop(moved, 1), 1520 + 150 - 100);

  // A destroyed group leaves its rows where it put them.
  Object::DestroyImmediate(group);
  RunFrame();
  EXPECT_FLOAT_EQ(rowTop(late, 1), 1520 + 150 - 120);
}

}  // namespace
// A listener hears of its own rectangle's size changes once each, after the frame's layout: a
// stretched panel follows the screen, a size set by hand is heard, an unchanged size is not.
class SizeWatcher : public RectDimensionsListener {
 public:
  void OnRectTransformDimensionsChange() override { sizes.push_back(lastSeenRectSize.value_or(Vector2{})); }
  std::vector<Vector2> sizes;
};

TEST_F(LayoutInvalidationTest, AListenerHearsEachChangeOfItsRectanglesSizeOnce) {
  Canvas* canvas = MakeCanvas("@UI", 0);
  GameObject* panel = MakeElement("Panel", canvas->transform(), {}, {100, 100});
  RequireRectTransform(panel)->Stretch();
  auto* watcher = panel->AddComponent<SizeWatcher>();
  RunFrame();
  EXPECT_TRUE(watcher->sizes.empty()) << "the first sight only records the size";
  RunFrame();
  EXPECT_TRUE(watcher->sizes.empty());
  UiSystem::Current().screenSize = {2880, 3040};
  RunFrame();
  RunFrame();
  ASSERT_EQ(watcher->sizes.size(), 1u);
  EXPECT_EQ(watcher->sizes[0], RequireRectTransform(panel)->size());
  GameObject* box = MakeElement("Box", canvas->transform(), {}, {100, 100});
  auto* boxWatcher = box->AddComponent<SizeWatcher>();
  RunFrame();
  RequireRectTransform(box)->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 240.0f);
  RunFrame();
  ASSERT_EQ(boxWatcher->sizes.size(), 1u);
  EXPECT_EQ(boxWatcher->sizes[0], (Vector2{240, 100}));
}

}  // namespace engine
