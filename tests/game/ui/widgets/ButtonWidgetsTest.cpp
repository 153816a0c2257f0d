/*
 * Builds each button widget on a bare object, drives it by calling its pointer handlers directly,
 * and reads back the colour, alpha, scale or state it leaves. The fixture supplies a sized element
 * and one pointer event shared by the handler calls. Time moves where a test steps it with
 * RunFrames, so a value read with no frame in between checks a change made inside the call itself.
 * Tests that build an object inactive do so to finish its wiring first, because activation is what
 * lets the widget act on it.
 */
#include <gtest/gtest.h>

#include "engine/object/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/widgets/buttons/ConditionUnitButton.h"
#include "game/ui/widgets/buttons/DimButton.h"
#include "game/ui/widgets/buttons/TouchButtonScale.h"
#include "game/ui/widgets/buttons/ToggleMenuButton.h"
#include "game/ui/UITestScreens.h"

namespace {

using game::DimButton;
using State = engine::Selectable::State;

// The click sound goes through the message broker, which the game always binds.
class ButtonWidgetsTest : public test_ui::BrokerTest {
 protected:
  engine::GameObject* Element(const char* name) {
    engine::GameObject* go = engine::GameObject::Create(name);
    go->AddComponent<engine::RectTransform>()->SetSizeDelta({200, 100});
    return go;
  }
  // Passed on as it is: no test sets a position or button in it, so the results here do not depend
  // on either.
  engine::PointerEventData pointer{};
};

TEST_F(ButtonWidgetsTest, DimButtonTintsKeepEachGraphicsAlphaAndFollowTheForcedLook) {
  engine::GameObject* go = Element("Dim");
  // Kept inactive so that the label's own colour and the zero fade are in place before the button
  // first tints. Activation then turns {0.2, 0.3, 0.4, 0.5} into {0.4, 0.4, 0.4, 0.5}: the tint
  // replaces red, green and blue, and the alpha stays the label's.
  go->SetActive(false);
  auto* label = engine::GameObject::Create("Label", go->transform())->AddComponent<engine::Text>();
  label->SetColor({0.2f, 0.3f, 0.4f, 0.5f});
  auto* button = go->AddComponent<DimButton>();
  button->colorFadeDuration = 0.0f;
  go->SetActive(true);
  EXPECT_EQ(label->color(), (engine::Color{0.4f, 0.4f, 0.4f, 0.5f})) << "dim, its own alpha kept";

  // The forced look replaces the Normal, Highlighted and Pressed tints with SelectedBright, but
  // Disabled wins over it, so a forced button can still be seen to be off.
  const struct {
    bool forced;
    State state;
    engine::Color tint;
  } cases[] = {
      {false, State::Normal, DimButton::NormalDimColor},   {false, State::Highlighted, DimButton::HighlightedColor},
      {false, State::Pressed, DimButton::PressedColor},    {false, State::Disabled, DimButton::DisabledColor},
      {false, State::Selected, DimButton::SelectedBright}, {true, State::Normal, DimButton::SelectedBright},
      {true, State::Highlighted, DimButton::SelectedBright}, {true, State::Pressed, DimButton::SelectedBright},
      {true, State::Disabled, DimButton::DisabledColor},
  };
  for (const auto& c : cases) {
    button->SetSelectedVisual(c.forced, true);
    EXPECT_EQ(button->TintFor(c.state), c.tint) << static_cast<int>(c.state) << " forced " << c.forced;
  }

  // The last table row left the look forced; clearing it means the bright label below can only
  // come from the click.
  button->SetSelectedVisual(false, true);
  button->OnPointerClick(pointer);
  EXPECT_TRUE(button->IsOn());
  EXPECT_EQ(label->color(), (engine::Color{1, 1, 1, 0.5f}));
  // The button is on here, so a second click that got through and toggled it would show as off.
  button->SetInteractable(false);
  button->OnPointerClick(pointer);
  EXPECT_TRUE(button->IsOn()) << "a disabled button keeps its state";
  RunFrames(1);
  EXPECT_EQ(label->color(), (engine::Color{0.6f, 0.6f, 0.6f, 0.5f})) << "the state change to Disabled tints";
}

// The tint changes in the call that changes the state (no frame in between): the press, the
// selection it leaves behind, a press elsewhere and a group above that turns the button off.
TEST_F(ButtonWidgetsTest, DimButtonTintsAtEachStateChangeAndKeepsTheSelectedTintAfterAPress) {
  engine::GameObject* go = Element("Dim");
  auto* group = go->AddComponent<engine::CanvasGroup>();
  engine::GameObject* face = engine::GameObject::Create("Face", go->transform());
  face->AddComponent<engine::RectTransform>();
  // Keeps its default colour, so comparing it with whole tint constants below also requires the
  // alphas to match.
  auto* label = face->AddComponent<engine::Text>();
  auto* button = go->AddComponent<DimButton>();
  button->colorFadeDuration = 0.0f;
  auto* other = Element("Other")->AddComponent<engine::Button>();
  auto& events = engine::EventSystem::Current();
  EXPECT_EQ(button->CurrentState(), State::Normal);

  // Pressed lasts only from this call to OnPointerUp. No click is sent, so the bright tint
  // afterwards comes from being the event system's selection and not from IsOn.
  button->OnPointerDown(pointer);
  EXPECT_EQ(button->CurrentState(), State::Pressed);
  EXPECT_EQ(label->color(), DimButton::PressedColor);
  button->OnPointerUp(pointer);
  EXPECT_TRUE(button->IsSelected());
  EXPECT_EQ(button->CurrentState(), State::Selected) << "the pressed button stays the selected one";
  EXPECT_EQ(label->color(), DimButton::SelectedBright);
  EXPECT_EQ(button->CurrentTint(), DimButton::SelectedBright) << "the colour block's Selected entry";

  // Nothing is called on the first button: it has to lose its selection and its tint through the
  // event system alone.
  other->OnPointerDown(pointer);
  other->OnPointerUp(pointer);
  EXPECT_EQ(events.currentSelectedGameObject(), other->gameObject());
  EXPECT_FALSE(button->IsSelected());
  EXPECT_EQ(label->color(), DimButton::NormalDimColor) << "another press takes the selection";

  group->SetInteractable(false);
  EXPECT_EQ(label->color(), DimButton::DisabledColor) << "a group above turning it off is a state change";
  // Back to the normal tint and not the selected one, because the selection has meanwhile gone to
  // the other button.
  group->SetInteractable(true);
  EXPECT_EQ(label->color(), DimButton::NormalDimColor);
  // The event system is not a member of the fixture, so the selection is cleared here and does not
  // carry over into a later test.
  events.SetSelectedGameObject(nullptr);
}

TEST_F(ButtonWidgetsTest, DimButtonFadesOnUnscaledTime) {
  engine::GameObject* go = Element("Dim");
  auto* label = engine::GameObject::Create("Label", go->transform())->AddComponent<engine::Text>();
  auto* button = go->AddComponent<DimButton>();
  // With scaled time stopped, a colour that still moves must be running on unscaled time.
  clock().SetTimeScale(0.0f);
  button->SetSelectedVisual(true, false);
  // Three steps of 0.03 make 0.09 s, when the red must lie strictly between the dim 0.4 and the
  // bright 1.0; two more make 0.15 s, by which the fade must have ended.
  RunFrames(3, 0.03f);
  EXPECT_GT(label->color().r, 0.4f);
  EXPECT_LT(label->color().r, 1.0f);
  RunFrames(2, 0.03f);
  EXPECT_EQ(label->color(), (engine::Color{1, 1, 1, 1}));
}

TEST_F(ButtonWidgetsTest, TouchScaleShrinksOnlyAnInteractableButtonAndReleasesOnce) {
  engine::GameObject* go = Element("Touch");
  auto* button = go->AddComponent<engine::Button>();
  auto* touch = go->AddComponent<game::TouchButtonScale>();
  // Stopped for the whole test, so both the shrinking and the growing back must run on unscaled
  // time.
  clock().SetTimeScale(0.0f);
  touch->OnPointerDown(pointer);
  RunFrames(10);
  EXPECT_NEAR(go->transform()->localScale().x, 0.9f, 1e-4f);
  // Leaving the button already counts as the release, so the later OnPointerUp finds nothing
  // pressed and must not move the scale again.
  touch->OnPointerExit(pointer);
  EXPECT_FALSE(touch->IsPressed());
  RunFrames(15);
  EXPECT_NEAR(go->transform()->localScale().x, 1.0f, 1e-4f);
  touch->OnPointerUp(pointer);  // lifting the finger afterwards
  EXPECT_NEAR(go->transform()->localScale().x, 1.0f, 1e-4f);

  button->SetInteractable(false);
  touch->OnPointerDown(pointer);
  EXPECT_FALSE(touch->IsPressed());
  // The same ten frames took the enabled button down to 0.9, so a scale still at 1 means that no
  // shrink was started.
  RunFrames(10);
  EXPECT_NEAR(go->transform()->localScale().x, 1.0f, 1e-4f);
}

TEST_F(ButtonWidgetsTest, MenuTabsAndUnitButtonsShowTheirSelection) {
  engine::GameObject* tabObject = Element("Tab");
  auto* tab = tabObject->AddComponent<game::ToggleMenuButton>();
  auto* image = tabObject->AddComponent<engine::Image>();
  // The tab tints the images in this list, so the image is entered by hand before the first
  // SetSelect.
  tab->_imageList.emplace_back(image);
  tab->SetSelect(false);
  EXPECT_EQ(image->color(), (engine::Color{0.4f, 0.4f, 0.4f, 1.0f}));
  tab->SetSelect(true);
  EXPECT_EQ(image->color(), engine::Color::White());

  engine::GameObject* unitObject = Element("Unit");
  // Inactive until the icon reference is set, so the widget does not wake up without it.
  unitObject->SetActive(false);
  auto* button = unitObject->AddComponent<engine::Button>();
  int earlier = 0;
  button->onClick.Add([&] { ++earlier; });
  auto* group = unitObject->AddComponent<engine::CanvasGroup>();
  auto* unit = unitObject->AddComponent<game::ConditionUnitButton>();
  auto* icon = engine::GameObject::Create("Icon", unitObject->transform())->AddComponent<engine::Image>();
  icon->SetColor({0.1f, 0.2f, 0.3f, 1.0f});
  unit->_unitIcon = icon;
  unitObject->SetActive(true);
  game::EUnitType clicked{};
  int clicks = 0;
  // The callback holds the locals by reference; they live to the end of the test, past the click
  // that uses them.
  unit->Initialize(game::EUnitType::Marine, [&](game::EUnitType type) {
    clicked = type;
    ++clicks;
  });
  EXPECT_FLOAT_EQ(group->alpha(), 0.8f);
  EXPECT_EQ(icon->color(), (engine::Color{0.1f, 0.2f, 0.3f, 1.0f})) << "no icon art: the icon stays as it was";
  button->Click();
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(clicked, game::EUnitType::Marine);
  EXPECT_EQ(earlier, 0) << "listeners added before the widget are replaced";
  EXPECT_FALSE(unit->IsSelected()) << "the screen decides the selection";
  // An unselected unit button stands at alpha 0.8. The click reported the type but left it there;
  // only this call from outside raises it to 1.
  unit->SetSelected(true);
  EXPECT_FLOAT_EQ(group->alpha(), 1.0f);
}

}  // namespace
