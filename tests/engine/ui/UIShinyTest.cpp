#include <gtest/gtest.h>

#include "engine/object/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UIShiny.h"
#include "support/EngineFixture.h"
#include "UiTestHelpers.h"

namespace engine {
namespace {

using namespace testui;

class UIShinyTest : public support::EngineTest {};

// The band sweeps on unscaled time while the effect is on (a paused game still shines), stands
// still and is not drawn while it is off, starts again at the left edge when switched back on,
// and wraps after a sweep.
TEST_F(UIShinyTest, TheBandSweepsOnTheUnscaledClockWhileTheEffectIsOn) {
  Canvas* canvas = MakeCanvas("@UI", 0);
  auto* label = MakeGraphic<Text>("Nick", canvas->transform(), {0, 0}, {300, 80});
  auto* shine = label->gameObject()->AddComponent<UIShiny>();
  shine->duration = 2.0f;
  shine->width = 0.2f;
  shine->brightness = 0.5f;
  RunFrames(30, 0.1f);
  EXPECT_FLOAT_EQ(shine->location(), 0.0f) << "off: stands still";
  EXPECT_FALSE(UIShiny::DrawnOn(label->gameObject()).has_value());

  shine->SetEffectEnabled(true);
  const UIShiny::Band start = shine->CurrentBand();
  EXPECT_NEAR(start.right, 0.0f, 1e-6f) << "enters from just left of the label";
  clock().SetTimeScale(0.0f);
  RunFrames(10, 0.1f);
  EXPECT_NEAR(shine->location(), 0.5f, 1e-4f);
  const std::optional<UIShiny::Band> band = UIShiny::DrawnOn(label->gameObject());
  ASSERT_TRUE(band.has_value());
  EXPECT_NEAR(band->centre, 0.5f, 1e-4f);
  EXPECT_NEAR(band->IntensityAt(0.5f), 0.5f, 1e-4f);
  EXPECT_NEAR(band->IntensityAt(0.55f), 0.25f, 1e-4f);
  EXPECT_FLOAT_EQ(band->IntensityAt(0.3f), 0.0f);

  RunFrames(12, 0.1f);
  EXPECT_NEAR(shine->location(), 0.1f, 1e-4f) << "wraps after a sweep";
  shine->SetEffectEnabled(false);
  RunFrames(5, 0.1f);
  EXPECT_NEAR(shine->location(), 0.1f, 1e-4f);
  shine->SetEffectEnabled(true);
  EXPECT_FLOAT_EQ(shine->location(), 0.0f) << "a new sweep from the left";
  shine->SetEnabled(false);
  EXPECT_FALSE(UIShiny::DrawnOn(label->gameObject()).has_value()) << "a disabled shine is not drawn";
}

}  // namespace
}  // namespace engine
