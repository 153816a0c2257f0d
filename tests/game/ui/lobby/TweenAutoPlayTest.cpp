// The lobby-open tween player: each opening of the lobby tab restarts the enabled animations of
// its object from the start; disabled ones stay still, and a disabled player stops its tweens and
// hears nothing until it is enabled again.

#include <gtest/gtest.h>

#include "engine/object/GameObject.h"
#include "engine/tween/TweenAnimation.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/core/messages/AppMessages.h"
#include "game/ui/UITestScreens.h"
#include "game/ui/lobby/TweenAutoPlayOnLobbyOpen.h"
#include "pellum/services/Installer.h"

namespace {

class TweenAutoPlayTest : public test_ui::ManagersTest {
 protected:
  void SetUp() override {
    ManagersTest::SetUp();
    object = engine::GameObject::Create("Banner");
    object->AddComponent<engine::RectTransform>();
    group = object->AddComponent<engine::CanvasGroup>();
    playing = Animation(true);
    idle = Animation(false);
    object->AddComponent<game::TweenAutoPlayOnLobbyOpen>();
    RunFrames(1);
  }
  void TearDown() override {
    engine::Object::DestroyImmediate(object);
    ManagersTest::TearDown();
  }
  engine::TweenAnimation* Animation(bool enabled) {
    auto* animation = object->AddComponent<engine::TweenAnimation>();
    animation->autoPlay = false;
    engine::CanvasGroup* target = group;
    animation->SetTween([target](engine::TweenAnimation&) { return engine::Tweens::Fade(target, 1.0f, 1.0f); });
    animation->SetEnabled(enabled);
    return animation;
  }
  void Publish() { pellum::MainInstaller::Resolve<pellum::IMessageBrokerService>()->PublishSafe(game::LobbyTabOpenedMessage::Instance()); }

  engine::GameObject* object = nullptr;
  engine::CanvasGroup* group = nullptr;
  engine::TweenAnimation* playing = nullptr;
  engine::TweenAnimation* idle = nullptr;
};

TEST_F(TweenAutoPlayTest, EachLobbyOpeningRestartsTheEnabledAnimationsFromTheStart) {
  group->SetAlpha(0.0f);
  Publish();
  RunFor(0.5f);
  const float halfway = group->alpha();
  EXPECT_GT(halfway, 0.2f);
  EXPECT_LT(halfway, 0.9f);
  EXPECT_FALSE(idle->tween() && idle->tween()->IsPlaying()) << "a disabled animation is left alone";
  group->SetAlpha(0.0f);
  Publish();
  RunFor(0.25f);
  EXPECT_LT(group->alpha(), halfway) << "the second opening starts again from the beginning";

  // Disabled: the running tween stops and the next opening plays nothing.
  object->SetActive(false);
  group->SetAlpha(0.0f);
  Publish();
  object->SetActive(true);
  RunFor(0.5f);
  EXPECT_FLOAT_EQ(group->alpha(), 0.0f);
  Publish();
  RunFor(0.5f);
  EXPECT_GT(group->alpha(), 0.2f) << "enabled again, it listens again";
}

}  // namespace
