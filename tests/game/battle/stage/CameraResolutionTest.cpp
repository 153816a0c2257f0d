// Camera fitting: a screen narrower than the 1440 x 3040 reference keeps its width, a wider one
// keeps the height.

#include <gtest/gtest.h>

#include "game/battle/stage/CameraResolutionManager.h"

namespace {

using game::CameraResolutionManager;

TEST(CameraResolution, SizeKeepsTheReferenceWidthOnNarrowScreens) {
  struct Case {
    float width, height, size;
  };
  for (const Case c : {Case{1080, 2400, 7.3684f}, Case{1080, 1920, 7.0f}, Case{1440, 3040, 7.0f},
                       Case{720, 3040, 14.0f}}) {
    EXPECT_NEAR(CameraResolutionManager::OrthographicSizeFor(c.width / c.height), c.size, 1e-4f) << c.width;
  }
  const auto info = CameraResolutionManager::GetBaseResolutionInfo();
  EXPECT_FLOAT_EQ(info.aspectRatio, 1440.0f / 3040.0f);
  EXPECT_FLOAT_EQ(info.orthographicSize, 7.0f);
}

}  // namespace
