#include <gtest/gtest.h>

#include "UITestScreens.h"
#include "engine/object/GameObject.h"
#include "game/ui/UIManager.h"

namespace {

using game::UIParams;
using test_ui::LayerScreen;

// Screens whose hooks destroy their own object at once, with no coroutine of theirs running to
// keep its memory: the manager must not touch the screen once the hook has returned.
class DestroyedOnOpen : public LayerScreen<2> {
 public:
  void Opened(const UIParams&) override { engine::Object::DestroyImmediate(gameObject()); }
};
class DestroyedOnReopen : public LayerScreen<2> {
 public:
  void OnShowWhileOpen(const UIParams&) override { engine::Object::DestroyImmediate(gameObject()); }
};

class DestroyedOnClose : public LayerScreen<2> {
 public:
  void Closed(const UIParams&) override { engine::Object::DestroyImmediate(gameObject()); }
};

class ScreenLifetimeTest : public test_ui::ManagersTest {};

TEST_F(ScreenLifetimeTest, AnOpeningHookThatDestroysItsScreenAtOnceLeavesNothingOpen) {
  RegisterScreen<DestroyedOnOpen>();
  EXPECT_EQ(ui().Show<DestroyedOnOpen>(), nullptr);
  EXPECT_EQ(ui().IsOpened<DestroyedOnOpen>(), nullptr);
  EXPECT_EQ(LiveScreens<DestroyedOnOpen>(), 0u);

  engine::Task<engine::Ref<DestroyedOnOpen>> opening = ui().ShowAsync<DestroyedOnOpen>();
  RunFrames(2);
  ASSERT_TRUE(opening.IsCompleted());
  EXPECT_FALSE(opening.GetResult());
  EXPECT_EQ(ui().IsOpened<DestroyedOnOpen>(), nullptr);

  RegisterScreen<DestroyedOnReopen>();
  ASSERT_NE(ui().Show<DestroyedOnReopen>(), nullptr);
  RunFrames(2);
  EXPECT_EQ(ui().Show<DestroyedOnReopen>(), nullptr) << "the reopening destroyed it";
  EXPECT_EQ(ui().IsOpened<DestroyedOnReopen>(), nullptr);
  EXPECT_EQ(LiveScreens<DestroyedOnReopen>(), 0u);
}

// One closing by type, one bulk closing of the layer.
TEST_F(ScreenLifetimeTest, AClosedHookThatDestroysItsScreenAtOnceEndsTheClosing) {
  RegisterScreen<DestroyedOnClose>();
  for (bool bulk : {false, true}) {
    ASSERT_NE(ui().Show<DestroyedOnClose>(), nullptr);
    RunFrames(2);
    engine::Task<> closing = bulk ? ui().HideAllPopups() : ui().HideAsync<DestroyedOnClose>();
    RunFrames(2);
    EXPECT_TRUE(closing.IsCompleted()) << "bulk " << bulk;
    EXPECT_EQ(ui().IsOpened<DestroyedOnClose>(), nullptr);
    EXPECT_EQ(LiveScreens<DestroyedOnClose>(), 0u);
  }
}

}  // namespace
