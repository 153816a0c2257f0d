/*
 * Builds the tutorial's three screens in code and registers one builder per screen path. A builder
 * lays out the child objects under the root it is given, then adds the screen component and fills
 * that component's references by hand. The finger's animator takes its controller from
 * FingerTapController, which builds it on the first call and hands out the same object afterwards.
 * RegisterAll only passes the builder functions on; the objects appear when a builder is called.
 */
#include "game/progress/tutorial/TutorialScreenTemplates.h"

#include <array>
#include <string>

#include "engine/object/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/render/Animator.h"
#include "game/core/resources/ResourceUtility.h"
#include "game/progress/tutorial/TutorialBlockerUI.h"
#include "game/progress/tutorial/TutorialFingerTap.h"
#include "game/progress/tutorial/TutorialNavigationUI.h"
#include "game/progress/tutorial/TutorialTextUI.h"
#include "game/ui/core/TemplateAnimators.h"
#include "game/ui/core/UITemplates.h"

namespace game {

namespace {

// The pointing hand, its fingertip at this share of the picture's width from the left, at the top.
constexpr const char* FINGER_SPRITE = "Sprites/UI/Tutorial/finger";
// Comes to 0.3125. It belongs to the picture: with another hand sprite the finger points beside
// the control unless this share changes too.
constexpr float FINGERTIP_X = 30.0f / 96.0f;

void BuildTutorialTextUI(engine::GameObject& root) {
  root.AddComponent<engine::RectTransform>()->Stretch();
  auto* group = root.AddComponent<engine::CanvasGroup>();
  engine::GameObject* background = UITemplates::Element(root, "Background", {1440.0f, 3040.0f});
  background->GetComponent<engine::RectTransform>()->Stretch();
  engine::Image* dim = UITemplates::Fill(*background, {0.0f, 0.0f, 0.0f, 0.35f}, true);
  auto* button = background->AddComponent<engine::Button>();
  button->SetTargetGraphic(dim);
  // Counted from the centre, the panel covers y -870 to -1290; on the 3040 reference height
  // (bottom edge at -1520) that leaves 230 units below it.
  engine::GameObject* content = UITemplates::Element(root, "Content", {1300.0f, 420.0f}, {0.0f, -1080.0f});
  UITemplates::Fill(*content, {0.1f, 0.12f, 0.18f, 0.95f}, false);
  engine::Text* label = UITemplates::Label(*content, "TutorialText", {1220.0f, 360.0f}, {}, 48.0f);
  label->SetWordWrapping(true);

  auto* screen = root.AddComponent<TutorialTextUI>();
  screen->_canvasGroup.Reset(group);
  screen->_backgroundImage.Reset(dim);
  screen->_backgroundButton.Reset(button);
  screen->_contentPanel.Reset(content->GetComponent<engine::RectTransform>());
  screen->_tutorialText.Reset(label);
}

void BuildTutorialNavigationUI(engine::GameObject& root) {
  root.AddComponent<engine::RectTransform>()->Stretch();
  // The order is a contract with the Reset calls below, which pick the panels by index: swapping
  // two names here only renames the objects, and the layout then moves a panel under the wrong
  // name.
  static constexpr std::array<const char*, 8> kPanels = {"TopPanel",     "BottomPanel",   "LeftPanel",       "RightPanel",
                                                         "TopLeftPanel", "TopRightPanel", "BottomLeftPanel", "BottomRightPanel"};
  std::array<engine::Image*, 8> panels{};
  for (size_t i = 0; i < kPanels.size(); ++i) {
    // Size and alpha are placeholders: the overlay sets both when it lays the panels around a
    // target.
    engine::GameObject* panel = UITemplates::Element(root, kPanels[i], {100.0f, 100.0f});
    panels[i] = UITemplates::Fill(*panel, {0.0f, 0.0f, 0.0f, 0.7f}, true);
  }
  // The finger: its picture's fingertip (the pivot) on the icon's centre, where the control is;
  // the animator's tapping loop presses it there.
  engine::GameObject* finger = UITemplates::Element(root, "FingerIcon", {120.0f, 120.0f});
  engine::GameObject* hand = UITemplates::Element(*finger, "FingerImage", {96.0f, 120.0f});
  auto* handRect = hand->GetComponent<engine::RectTransform>();
  // On the 96 × 120 rect this puts 30 units left of the icon's centre, 66 right of it and the
  // whole height below it, so moving the icon to a point moves the fingertip there.
  handRect->SetPivot({FINGERTIP_X, 1.0f});
  handRect->SetAnchoredPosition({0.0f, 0.0f});
  engine::Image* picture = UITemplates::Fill(*hand, engine::Color::White(), false);
  picture->SetSprite(ResourceUtility::LoadSprite(FINGER_SPRITE));
  picture->SetPreserveAspect(true);
  auto* animator = hand->AddComponent<engine::Animator>();
  // Keeps the finger tapping while the game's time scale is 0, in step with the rest of the
  // overlay.
  animator->SetUpdateMode(engine::Animator::UpdateMode::UnscaledTime);
  animator->SetRuntimeAnimatorController(TutorialScreenTemplates::FingerTapController());
  // Sits on the animator's own object; the tap clip's events carry this component's function
  // names.
  hand->AddComponent<TutorialFingerTap>();
  engine::GameObject* tap = UITemplates::Element(root, "InvisibleButton", {100.0f, 100.0f});
  // Alpha 0 keeps the button unseen while its image still serves as the surface that is tapped.
  engine::Image* tapImage = UITemplates::Fill(*tap, {1.0f, 1.0f, 1.0f, 0.0f}, true);
  auto* button = tap->AddComponent<engine::Button>();
  button->SetTargetGraphic(tapImage);

  // The references are filled after AddComponent has returned, so the component's constructor
  // cannot use them.
  auto* screen = root.AddComponent<TutorialNavigationUI>();
  screen->_topPanel.Reset(panels[0]);
  screen->_bottomPanel.Reset(panels[1]);
  screen->_leftPanel.Reset(panels[2]);
  screen->_rightPanel.Reset(panels[3]);
  screen->_topLeftPanel.Reset(panels[4]);
  screen->_topRightPanel.Reset(panels[5]);
  screen->_bottomLeftPanel.Reset(panels[6]);
  screen->_bottomRightPanel.Reset(panels[7]);
  screen->_fingerIcon.Reset(finger->GetComponent<engine::RectTransform>());
  screen->_fingerAnimator.Reset(animator);
  screen->_invisibleButton.Reset(button);
}

void BuildTutorialBlockerUI(engine::GameObject& root) {
  root.AddComponent<engine::RectTransform>()->Stretch();
  root.AddComponent<engine::CanvasGroup>();
  engine::GameObject* cover = UITemplates::Element(root, "Cover", {1440.0f, 3040.0f});
  cover->GetComponent<engine::RectTransform>()->Stretch();
  UITemplates::Fill(*cover, {0.0f, 0.0f, 0.0f, 0.0f}, true);
  auto* screen = root.AddComponent<TutorialBlockerUI>();
  screen->_canvasGroup.Reset(root.GetComponent<engine::CanvasGroup>());
}

}  // namespace

std::shared_ptr<const engine::AnimatorController> TutorialScreenTemplates::FingerTapController() {
  // Initialised once by the language's rule for local statics; it is const because every finger
  // shares it.
  static const std::shared_ptr<const engine::AnimatorController> controller = [] {
    auto built = std::make_shared<engine::AnimatorController>();
    const int32_t startTap = TemplateAnimators::AddTrigger(*built, FINGER_TAP_TRIGGER);
    engine::AnimationClip idle;
    idle.name = FINGER_IDLE_STATE;
    engine::AnimationClip tap;
    tap.name = FINGER_TAP_STATE;
    tap.length = FINGER_TAP_PERIOD;
    engine::AnimationEvent press;
    // Down at 0.05 s and up at 0.35 s: pressed for 0.3 s, then raised for 0.7 s until the next
    // round's press. Both times have to stay below the clip's length of 1 s.
    press.time = 0.05f;
    press.functionName = TutorialFingerTap::PRESS_EVENT;
    engine::AnimationEvent release;
    release.time = 0.35f;
    release.functionName = TutorialFingerTap::RELEASE_EVENT;
    tap.events = {press, release};
    built->clips = {idle, tap};
    // Needs the clips in place: the states are made from them, in their order.
    TemplateAnimators::AddClipStates(*built);
    engine::AnimatorTransition start;
    // State 0 is Idle and 1 is Tap, by the order of the clips. There is no transition back, so the
    // finger taps until the animator is reset to its default state.
    start.from = 0;
    start.to = 1;
    start.conditions.push_back({startTap});
    built->transitions = {start};
    return built;
  }();
  return controller;
}

void TutorialScreenTemplates::RegisterAll() {
  UITemplates::RegisterOnce(UITemplates::ScreenPath<TutorialTextUI>(), BuildTutorialTextUI);
  UITemplates::RegisterOnce(UITemplates::ScreenPath<TutorialNavigationUI>(), BuildTutorialNavigationUI);
  UITemplates::RegisterOnce(UITemplates::ScreenPath<TutorialBlockerUI>(), BuildTutorialBlockerUI);
}

}  // namespace game
