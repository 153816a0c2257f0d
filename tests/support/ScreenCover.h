#pragma once
// Whether a screen's background hides everything drawn under its canvas: the named image under
// the screen's root is fully opaque once its groups have faded in, covers its whole canvas and
// sorts above the canvases given (the battle HUD's, the floating numbers').
//
//   EXPECT_TRUE(support::HidesWhatLiesBelow(*screen->gameObject(), "Background", {100, 0}));

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "engine/object/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace support {

inline ::testing::AssertionResult HidesWhatLiesBelow(engine::GameObject& screenRoot, const std::string& background,
                                                    std::initializer_list<int32_t> canvasOrdersBelow) {
  engine::Transform* found = screenRoot.transform()->Find(background);
  auto* image = found != nullptr ? found->GetComponent<engine::Graphic>() : nullptr;
  if (image == nullptr) return ::testing::AssertionFailure() << "no graphic named " << background;
  if (image->EffectiveAlpha() < 0.999f)
    return ::testing::AssertionFailure() << background << " drawn at alpha " << image->EffectiveAlpha();
  engine::Canvas* canvas = image->canvas() != nullptr ? image->canvas()->rootCanvas() : nullptr;
  if (canvas == nullptr) return ::testing::AssertionFailure() << background << " is on no canvas";
  const engine::Rect drawn = image->rectTransform()->WorldRect();
  const engine::Rect screen = canvas->rectTransform()->WorldRect();
  if (drawn.xMin() > screen.xMin() + 0.5f || drawn.yMin() > screen.yMin() + 0.5f ||
      drawn.xMax() < screen.xMax() - 0.5f || drawn.yMax() < screen.yMax() - 0.5f)
    return ::testing::AssertionFailure() << background << " leaves part of the screen uncovered";
  for (int32_t order : canvasOrdersBelow)
    if (canvas->sortingOrder() <= order)
      return ::testing::AssertionFailure() << "the screen's canvas sorts at " << canvas->sortingOrder()
                                           << ", not above " << order;
  return ::testing::AssertionSuccess();
}

}  // namespace support
