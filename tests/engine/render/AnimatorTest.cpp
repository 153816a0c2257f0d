#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/AssetDatabase.h"
#include "engine/object/GameObject.h"
#include "engine/render/Animator.h"
#include "engine/render/AnimatorControllerBuilder.h"
#include "engine/render/Renderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Graphic.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

constexpr const char* kController = R"({
  "parameters": [
    {"name": "Attack", "type": "Trigger"},
    {"name": "IsMoving", "type": "Bool"},
    {"name": "Rage", "type": "Int", "default": 0},
    {"name": "Speed", "type": "Float", "default": 1}
  ],
  "clips": [
    {"name": "Idle", "length": 1.0, "loop": true,
     "frames": ["AnimTest/idle0", "AnimTest/idle1", "AnimTest/idle2", "AnimTest/idle3"],
     "events": [{"time": 0.0, "function": "OnIdleLoop"}]},
    {"name": "Walk", "length": 0.4, "loop": true, "frames": ["AnimTest/walk0"]},
    {"name": "Attack", "length": 0.5, "loop": false, "frames": ["AnimTest/atk0", "AnimTest/atk1"],
     "events": [{"time": 0.25, "function": "OnAttackHit", "int": 7}, {"time": 0.5, "function": "OnAttackEnd"}]}
  ],
  "states": [
    {"name": "Idle", "clip": "Idle"}, {"name": "Walk", "clip": "Walk"},
    {"name": "Attack", "clip": "Attack"}, {"name": "Rage", "clip": "Idle", "speed": 2}
  ],
  "defaultState": "Idle",
  "transitions": [
    {"from": "Any", "to": "Attack", "conditions": [{"parameter": "Attack", "mode": "If"}]},
    {"from": "Attack", "to": "Idle", "hasExitTime": true, "exitTime": 1.0, "duration": 0.2},
    {"from": "Idle", "to": "Walk", "conditions": [{"parameter": "IsMoving", "mode": "If"}]},
    {"from": "Walk", "to": "Idle", "conditions": [{"parameter": "IsMoving", "mode": "IfNot"}]},
    {"from": "Idle", "to": "Rage", "conditions": [{"parameter": "Rage", "mode": "Greater", "threshold": 2}]}
  ]
})";

class EventLog : public Component, public AnimationEventReceiver {
 public:
  std::vector<std::string> seen;
  bool destroyOnHit = false;

 protected:
  void Awake() override {
    BindAnimationEvent("OnAttackHit", [this](const AnimationEvent& e) {
      seen.push_back("hit" + std::to_string(e.intParameter));
      if (destroyOnHit) Object::DestroyImmediate(gameObject());
    });
    BindAnimationEvent("OnAttackEnd", [this](const AnimationEvent&) { seen.push_back("end"); });
    BindAnimationEvent("OnIdleLoop", [this](const AnimationEvent&) { seen.push_back("loop"); });
  }
};

class AnimatorTest : public support::EngineTest {
 protected:
  std::shared_ptr<AnimatorController> controller;
  Animator* animator = nullptr;
  SpriteRenderer* sprite = nullptr;
  EventLog* events = nullptr;

  void SetUp() override {
    support::EngineTest::SetUp();
    int id = 9000;
    for (const char* p : {"AnimTest/idle0", "AnimTest/idle1", "AnimTest/idle2", "AnimTest/idle3", "AnimTest/walk0",
                          "AnimTest/atk0", "AnimTest/atk1"})
      AssetDatabase::Default().Add<Sprite>(p, std::make_shared<Sprite>(id++, 10, 10));
    std::string error;
    controller = AnimatorController::FromJson(*json::Parse(kController), &error);
    ASSERT_TRUE(controller) << error;
    auto* go = GameObject::Create("unit");
    sprite = go->AddComponent<SpriteRenderer>();
    events = go->AddComponent<EventLog>();
    animator = go->AddComponent<Animator>();
    animator->SetRuntimeAnimatorController(controller);
  }
  std::string State() const {
    for (const char* name : {"Idle", "Walk", "Attack", "Rage"})
      if (animator->GetCurrentAnimatorStateInfo(0).IsName(name)) return name;
    return "?";
  }
  int32_t SpriteId() const { return sprite->sprite() ? sprite->sprite()->id() : -1; }
};

TEST_F(AnimatorTest, ClipsLoopShowFramesAndFireEventsAtChosenFrames) {
  EXPECT_EQ(controller->animationClips().size(), 3u);
  EXPECT_FLOAT_EQ(controller->animationClips()[2].length, 0.5f);
  EXPECT_EQ(State(), "Idle");
  EXPECT_EQ(SpriteId(), 9000);
  RunFrames(3, 0.1f);
  EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.3f, 1e-5f);
  EXPECT_EQ(SpriteId(), 9001);  // 0.3 of 4 frames
  EXPECT_EQ(events->seen, std::vector<std::string>{"loop"});
  RunFrames(8, 0.1f);  // 1.1: second loop
  EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 1.1f, 1e-4f);
  EXPECT_EQ(SpriteId(), 9000);
  EXPECT_EQ(events->seen, (std::vector<std::string>{"loop", "loop"}));

  // A trigger: switch at once, trigger consumed; the hit at 0.25 s, the end at 0.5 s, then a
  // 0.2 s transition back to Idle.
  events->seen.clear();
  animator->SetTrigger("Attack");
  RunFrames(1, 0.1f);
  EXPECT_EQ(State(), "Attack");
  EXPECT_FALSE(animator->GetTrigger(Animator::StringToHash("Attack")));
  EXPECT_EQ(SpriteId(), 9005);
  RunFrames(2, 0.1f);
  EXPECT_TRUE(events->seen.empty());
  RunFrames(1, 0.1f);  // 0.3
  EXPECT_EQ(events->seen, std::vector<std::string>{"hit7"});
  EXPECT_EQ(SpriteId(), 9006);
  RunFrames(2, 0.1f);  // 0.5: end event, exit time reached
  EXPECT_EQ(events->seen, (std::vector<std::string>{"hit7", "end"}));
  EXPECT_TRUE(animator->IsInTransition(0));
  EXPECT_TRUE(animator->GetNextAnimatorStateInfo(0).IsName("Idle"));
  EXPECT_EQ(SpriteId(), 9000);  // the next state shows during the transition
  RunFrames(1, 0.1f);
  EXPECT_TRUE(animator->IsInTransition(0));
  RunFrames(1, 0.1f);
  EXPECT_FALSE(animator->IsInTransition(0));
  EXPECT_EQ(State(), "Idle");
  EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.2f, 1e-4f);
}

// Frames on demand: states, times, transitions and events move as always while the sprite waits
// for the next draw list, which shows the frame the animator is at by then.
TEST_F(AnimatorTest, FramesOnDemandAdvanceEverythingButTheSpriteUntilADrawList) {
  RenderSystem::Default().SetFramesOnDemand(true);
  RunFrames(3, 0.1f);
  EXPECT_EQ(SpriteId(), 9000);
  EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.3f, 1e-5f);
  EXPECT_EQ(events->seen, std::vector<std::string>{"loop"});
  RenderSystem::Default().DrawList();
  EXPECT_EQ(SpriteId(), 9001);
  animator->SetTrigger("Attack");
  RunFrames(4, 0.1f);
  EXPECT_EQ(State(), "Attack");
  EXPECT_EQ(events->seen, (std::vector<std::string>{"loop", "hit7"}));
  EXPECT_EQ(SpriteId(), 9001);
  RenderSystem::Default().DrawList();
  EXPECT_EQ(SpriteId(), 9006);
  RenderSystem::Default().SetFramesOnDemand(false);
  RunFrames(1, 0.1f);
  EXPECT_EQ(SpriteId(), 9006);  // 0.4 of the attack: its second frame, shown at the step
}

TEST_F(AnimatorTest, ParametersByNameOrHashDriveTransitions) {
  const int32_t moving = Animator::StringToHash("IsMoving");
  animator->SetBool(moving, true);
  EXPECT_TRUE(animator->GetBool("IsMoving"));
  RunFrames(1, 0.1f);
  EXPECT_EQ(State(), "Walk");
  RunFrames(2, 0.1f);
  EXPECT_EQ(State(), "Walk");  // a bool is not consumed
  animator->SetBool("IsMoving", false);
  RunFrames(1, 0.1f);
  EXPECT_EQ(State(), "Idle");

  animator->SetInteger("Rage", 2);
  RunFrames(1, 0.1f);
  EXPECT_EQ(State(), "Idle");
  animator->SetInteger("Rage", 3);
  RunFrames(1, 0.1f);
  EXPECT_EQ(State(), "Rage");
  RunFrames(1, 0.1f);
  EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.2f, 1e-4f);  // state speed 2

  // Unknown names and wrong types are ignored.
  animator->SetBool("Nope", true);
  animator->SetBool("Rage", true);
  EXPECT_FALSE(animator->GetBool("Rage"));
  EXPECT_EQ(animator->GetInteger("Rage"), 3);
  EXPECT_FLOAT_EQ(animator->GetFloat("Speed"), 1.0f);

  // Play by hash from the start; the animator's speed scales time; a paused game stops it.
  animator->SetBool(moving, true);
  animator->Play(Animator::StringToHash("Walk"), 0, 0.0f);
  EXPECT_EQ(State(), "Walk");
  animator->SetSpeed(2.0f);
  RunFrames(1, 0.1f);
  EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f, 1e-4f);
  clock().SetTimeScale(0.0f);
  RunFrames(3, 0.1f);
  EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f, 1e-4f);
  animator->SetUpdateMode(Animator::UpdateMode::UnscaledTime);
  RunFrames(1, 0.1f);
  EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 1.0f, 1e-4f);
  clock().SetTimeScale(1.0f);

  // A controller swap resets the parameters and plays the default state.
  animator->SetRuntimeAnimatorController(controller);
  EXPECT_EQ(State(), "Idle");
  EXPECT_EQ(animator->GetInteger("Rage"), 0);
  animator->SetRuntimeAnimatorController(nullptr);
  RunFrames(1, 0.1f);
  EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(0).shortNameHash, 0);
}

// A controller made in code with parameters and a transition but no state: nothing plays, so a
// trigger, a frame or a play by name changes nothing and reads no state.
TEST_F(AnimatorTest, AControllerWithoutStatesAdvancesNothing) {
  AnimatorControllerBuilder builder;
  const int32_t attack = builder.AddParameter("Attack", AnimatorParameterType::Trigger);
  builder.AddTransition(-1, 0).conditions.push_back({attack, AnimatorCondition::Mode::If, 0.0f});
  const int32_t shown = SpriteId();
  animator->SetRuntimeAnimatorController(builder.Build());
  animator->SetTrigger("Attack");
  RunFrames(3, 0.1f);
  animator->Play(Animator::StringToHash("Idle"), 0, 0.0f);
  RunFrames(1, 0.1f);
  EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(0).shortNameHash, 0);
  EXPECT_EQ(SpriteId(), shown);
  EXPECT_TRUE(events->seen.empty());
  // The same animator takes a controller with states again.
  animator->SetRuntimeAnimatorController(controller);
  EXPECT_EQ(State(), "Idle");
}

TEST_F(AnimatorTest, AHandlerThatDestroysItsObjectEndsTheAdvance) {
  events->destroyOnHit = true;
  Ref<Animator> ref(animator);
  animator->SetTrigger("Attack");
  RunFrames(5, 0.1f);
  EXPECT_FALSE(ref);
}

// A look kept between frames: a child's renderer with a picture of its own; "Fire" plays two
// frames and then the renderer's own look (an empty frame), "Idle" has no frames.
TEST_F(AnimatorTest, FramesDrawnOverARendererKeepItsOwnLookAndYieldToAnOutsideOne) {
  constexpr const char* kLoop = R"({
    "parameters": [{"name": "Fire", "type": "Trigger"}, {"name": "Stop", "type": "Trigger"}],
    "clips": [{"name": "Idle", "length": 1.0}, {"name": "Fire", "length": 0.3, "loop": false,
               "frames": ["AnimTest/atk0", "AnimTest/atk1", ""]}],
    "states": [{"name": "Idle", "clip": "Idle"}, {"name": "Fire", "clip": "Fire"}],
    "defaultState": "Idle",
    "transitions": [{"from": "Any", "to": "Fire", "canTransitionToSelf": true,
                     "conditions": [{"parameter": "Fire", "mode": "If"}]},
                    {"from": "Fire", "to": "Idle", "conditions": [{"parameter": "Stop", "mode": "If"}]}]})";
  std::string error;
  auto loop = AnimatorController::FromJson(*json::Parse(kLoop), &error);
  ASSERT_TRUE(loop) << error;
  auto own = std::make_shared<Sprite>(9100, 10, 10);
  auto* look = GameObject::Create("look");
  look->transform()->SetParent(animator->transform(), false);
  auto* child = look->AddComponent<SpriteRenderer>();
  child->SetSprite(own);
  animator->SetRuntimeAnimatorController(loop);
  animator->DrawFramesOver(child);
  auto shown = [&] { return child->sprite() ? child->sprite()->id() : -1; };
  EXPECT_EQ(shown(), 9100);
  animator->SetTrigger("Fire");
  RunFrames(1, 0.05f);
  EXPECT_EQ(shown(), 9005);
  RunFrames(2, 0.1f);  // 0.25: the second frame
  EXPECT_EQ(shown(), 9006);
  RunFrames(1, 0.1f);  // past the last frame: the own look
  EXPECT_EQ(shown(), 9100);
  animator->SetTrigger("Fire");
  RunFrames(1, 0.05f);
  EXPECT_EQ(shown(), 9005);
  animator->SetTrigger("Stop");  // a state without frames shows the own look at once
  RunFrames(1, 0.05f);
  EXPECT_EQ(shown(), 9100);
  // A controller swap mid-frame brings the own look back.
  animator->SetTrigger("Fire");
  RunFrames(1, 0.05f);
  animator->SetRuntimeAnimatorController(loop);
  EXPECT_EQ(shown(), 9100);
  // A picture put on the renderer by someone else stays, whatever the animator plays.
  auto skin = std::make_shared<Sprite>(9200, 10, 10);
  child->SetSprite(skin);
  for (int i = 0; i < 3; ++i) {
    animator->SetTrigger("Fire");
    RunFrames(2, 0.1f);
    EXPECT_EQ(shown(), 9200);
  }
  // The animator's own renderer is left alone meanwhile.
  EXPECT_EQ(SpriteId(), 9000);
}

// A figure on a screen has a picture and no renderer: the frames go to the picture, a state
// without frames leaves it as it is, and a renderer beside the picture takes the frames instead.
TEST_F(AnimatorTest, AScreenFigureWithoutARendererShowsItsFramesOnItsPicture) {
  auto* figure = GameObject::Create("figure");
  auto* picture = figure->AddComponent<Image>();
  auto own = std::make_shared<Sprite>(9300, 10, 10);
  picture->SetSprite(own);
  auto* screenAnimator = figure->AddComponent<Animator>();
  screenAnimator->SetRuntimeAnimatorController(controller);
  auto shown = [&] { return picture->sprite() ? picture->sprite()->id() : -1; };
  RunFrames(1, 0.0f);
  EXPECT_EQ(shown(), 9000);
  RunFrames(3, 0.1f);
  EXPECT_EQ(shown(), 9001);
  screenAnimator->Play("Attack");
  screenAnimator->Advance(0.0f);
  EXPECT_EQ(shown(), 9005);

  constexpr const char* kBare = R"({"clips": [{"name": "Still", "length": 1.0}],
                                    "states": [{"name": "Still", "clip": "Still"}], "defaultState": "Still"})";
  std::string error;
  auto bare = AnimatorController::FromJson(*json::Parse(kBare), &error);
  ASSERT_TRUE(bare) << error;
  picture->SetSprite(own);
  screenAnimator->SetRuntimeAnimatorController(bare);
  RunFrames(2, 0.1f);
  EXPECT_EQ(shown(), 9300) << "a clip without frames keeps the picture's own sprite";

  auto* renderer = figure->AddComponent<SpriteRenderer>();
  screenAnimator->SetRuntimeAnimatorController(controller);
  RunFrames(1, 0.0f);
  EXPECT_EQ(renderer->sprite() ? renderer->sprite()->id() : -1, 9000);
  EXPECT_EQ(shown(), 9300) << "the renderer, when there is one, draws the frames";
}

TEST(AnimatorControllerTest, MalformedControllersAreRefusedWithAReason) {
  const char* bad[] = {
      R"([])",
      R"({"states": []})",
      R"({"states": [{"name": "A", "clip": "missing"}]})",
      R"({"states": [{"name": "A"}], "defaultState": "B"})",
      R"({"states": [{"name": "A"}], "transitions": [{"from": "A", "to": "C"}]})",
      R"({"states": [{"name": "A"}], "transitions": [{"to": "A", "conditions": [{"parameter": "x"}]}]})",
      R"({"parameters": [{"name": "p", "type": "Quaternion"}], "states": [{"name": "A"}]})",
  };
  for (const char* text : bad) {
    std::string error;
    EXPECT_EQ(AnimatorController::FromJson(*json::Parse(text), &error), nullptr) << text;
    EXPECT_FALSE(error.empty()) << text;
  }
}

}  // namespace
