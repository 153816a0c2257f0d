// The small screen the rest of the game's screens are built like: a canvas with a button, a
// text and a slider, driven through the event system.

#include <gtest/gtest.h>

#include "engine/ui/EventSystem.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "support/EngineFixture.h"
#include "UiTestHelpers.h"

namespace engine {
namespace {

using namespace testui;

class ScreenTest : public support::EngineTest {};

TEST_F(ScreenTest, TapOnTheButtonRunsItsListener) {
  Canvas* canvas = MakeCanvas("@UI", 0);
  Transform* root = canvas->transform();
  auto* background = MakeGraphic("Background", root, {0, 0}, {1440, 3040});
  (void)background;
  auto* button = MakeGraphic("OkButton", root, {0, -400}, {400, 160})->gameObject()->AddComponent<Button>();
  auto* label = MakeGraphic<Text>("Label", button->transform(), {0, 0}, {400, 160});
  label->SetText("<b>OK</b>");
  label->SetRaycastTarget(false);
  auto* title = MakeGraphic<Text>("Title", root, {0, 800}, {1200, 200});
  title->SetText("Pick <link=\"kw_burn\">Burn</link>");
  auto* slider = MakeGraphic("Volume", root, {0, 0}, {1000, 60})->gameObject()->AddComponent<Slider>();
  auto* fill = MakeElement("Fill", slider->transform(), {0, 0}, {0, 0});
  RequireRectTransform(fill)->Stretch();
  slider->SetFillRect(RequireRectTransform(fill));
  RunFrame();

  int clicks = 0;
  button->onClick.Add([&] { ++clicks; });
  EXPECT_EQ(EventSystem::Current().TapElement("OkButton"), button->gameObject());
  EXPECT_EQ(clicks, 1);
  // The label inside the button is no raycast target: a tap on it reaches the button.
  EXPECT_EQ(EventSystem::Current().Tap(EventSystem::ElementCenter(label->gameObject())), button->gameObject());
  EXPECT_EQ(clicks, 2);
  // A tap beside the button hits the background, which has no click handler.
  EXPECT_EQ(EventSystem::Current().Tap({100, 100}), nullptr);
  EXPECT_EQ(clicks, 2);

  // Screen pixels = canvas units at the reference resolution; the canvas centre is the
  // screen centre. The button spans x 520..920, y 1040..1200.
  EXPECT_EQ(RequireRectTransform(button->gameObject())->WorldRect(), (Rect{520, 1040, 400, 160}));

  // Slider: a value set before any listener reaches nobody; a press on it sets the value.
  slider->SetValue(0.25f);
  std::vector<float> values;
  slider->onValueChanged.Add([&](float v) { values.push_back(v); });
  slider->SetValueWithoutNotify(0.5f);
  EXPECT_TRUE(values.empty());
  EventSystem::Current().Tap({220 + 750, 1520});  // three quarters along the 1000 wide bar
  ASSERT_EQ(values.size(), 1u);
  EXPECT_NEAR(values[0], 0.75f, 1e-4f);
  EXPECT_NEAR(RequireRectTransform(fill)->anchorMax().x, 0.75f, 1e-4f);

  // The link in the title under a point.
  const auto layout = title->Layout();
  const auto& glyph = layout.glyphs[6];  // 'B' of "Burn"
  const Vector2 onLink = RequireRectTransform(title->gameObject())->LocalToScreen({glyph.box.CenterX(), glyph.box.CenterY()});
  EXPECT_EQ(title->LinkIdAt(onLink), "kw_burn");
  EXPECT_EQ(title->LinkIdAt(onLink + Vector2{-200, 0}), "");
}

TEST_F(ScreenTest, CanvasScalesFromTheReferenceResolution) {
  Canvas* canvas = MakeCanvas("@UI", 0);
  auto* box = MakeGraphic("Box", canvas->transform(), {0, 0}, {1440, 100});
  Screen::SetResolution(720, 1520);
  EXPECT_FLOAT_EQ(canvas->scaleFactor(), 0.5f);
  EXPECT_EQ(canvas->CanvasSize(), (Vector2{1440, 3040}));
  EXPECT_EQ(RequireRectTransform(box->gameObject())->WorldRect(), (Rect{0, 735, 720, 50}));
  Screen::SetResolution(1080, 3040);  // narrower phone: height decides
  EXPECT_FLOAT_EQ(canvas->scaleFactor(), 1.0f);
  canvas->SetMatchWidthOrHeight(0.0f);
  EXPECT_FLOAT_EQ(canvas->scaleFactor(), 0.75f);
}

}  // namespace
}  // namespace engine
