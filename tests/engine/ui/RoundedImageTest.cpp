#include <gtest/gtest.h>

#include "engine/ui/RoundedImage.h"
#include "support/EngineFixture.h"
#include "UiTestHelpers.h"

namespace engine {
namespace {

using namespace testui;

class RoundedImageTest : public support::EngineTest {};

// The outline follows the rectangle of the last refresh only: the radius is held to half the
// shorter side, a resize is seen after the next refresh, and an empty rectangle has no outline.
TEST_F(RoundedImageTest, TheOutlineFollowsTheRectangleOfTheLastRefresh) {
  Canvas* canvas = MakeCanvas("@UI", 0);
  auto* image = MakeGraphic<RoundedImage>("Fill", canvas->transform(), {0, 0}, {200, 100});
  image->SetCornerRadius(30.0f);
  image->SetCornerSegments(4);
  EXPECT_TRUE(image->Outline().empty()) << "nothing before the first refresh";

  image->Refresh();
  EXPECT_FLOAT_EQ(image->AppliedRadius(), 30.0f);
  const std::vector<Vector2>& outline = image->Outline();
  ASSERT_EQ(outline.size(), 4u * 5u);
  EXPECT_NEAR(outline.front().x, (200.0f - 30.0f) / 200.0f, 1e-5f) << "starts at the bottom edge's right end";
  EXPECT_NEAR(outline.front().y, 0.0f, 1e-5f);
  for (const Vector2& p : outline) {
    EXPECT_GE(p.x, -1e-5f);
    EXPECT_LE(p.x, 1.0f + 1e-5f);
    EXPECT_GE(p.y, -1e-5f);
    EXPECT_LE(p.y, 1.0f + 1e-5f);
    // No point lies in a corner's cut-off square outside its quarter circle.
    const float x = p.x * 200.0f, y = p.y * 100.0f;
    const float cx = x < 30.0f ? 30.0f : x > 170.0f ? 170.0f : x;
    const float cy = y < 30.0f ? 30.0f : y > 70.0f ? 70.0f : y;
    EXPECT_LE((x - cx) * (x - cx) + (y - cy) * (y - cy), 30.0f * 30.0f + 1e-2f);
  }

  image->rectTransform()->SetSizeDelta({40, 20});
  EXPECT_FLOAT_EQ(image->AppliedRadius(), 30.0f) << "a resize alone rebuilds nothing";
  image->Refresh();
  EXPECT_FLOAT_EQ(image->AppliedRadius(), 10.0f) << "held to half the shorter side";
  EXPECT_EQ(image->RefreshCount(), 2);

  image->SetCornerRadius(0.0f);
  image->Refresh();
  EXPECT_EQ(image->Outline().size(), 4u) << "square corners: one point each";
  image->rectTransform()->SetSizeDelta({0, 20});
  image->Refresh();
  EXPECT_TRUE(image->Outline().empty());
}

}  // namespace
}  // namespace engine
