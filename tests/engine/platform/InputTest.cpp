/*
 * Checks that queued touch and mouse events take effect when a frame runs, not when they are
 * queued, and that short-lived states last exactly one frame.
 */
#include <gtest/gtest.h>

#include "engine/platform/Input.h"
#include "support/EngineFixture.h"

namespace engine {
namespace {

class InputTest : public support::EngineTest {};

// A tap whose press and release arrive in one frame still shows Began, then Ended.
TEST_F(InputTest, QuickTapShowsBeganThenEnded) {
  // Both events share finger id 3. The release waits for the second frame, where the delta is 12 -
  // 10 = 2, and the touch is gone in the third.
  Input::QueueTouch(3, TouchPhase::Began, {10, 10});
  Input::QueueTouch(3, TouchPhase::Ended, {12, 10});
  RunFrame();
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
  RunFrame();
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  EXPECT_FLOAT_EQ(Input::GetTouch(0).deltaPosition.x, 2.0f);
  RunFrame();
  EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTest, MouseButtonsAndMovesApplyInTheNextFrame) {
  Input::QueueMouseMove({5, 6});
  Input::QueueMouseButton(1, true, {7, 8});
  Input::QueueMouseButton(9, true, {7, 8});  // no such button: ignored
  EXPECT_FALSE(Input::GetMouseButton(1));
  RunFrame();
  EXPECT_TRUE(Input::GetMouseButtonDown(1));
  EXPECT_TRUE(Input::GetMouseButton(1));
  EXPECT_FALSE(Input::GetMouseButton(9));
  // The button event carries its own position and was queued last, so it replaces the move to {5,
  // 6}.
  EXPECT_EQ(Input::mousePosition(), (Vector2{7, 8}));
  RunFrame();
  EXPECT_FALSE(Input::GetMouseButtonDown(1));
  EXPECT_TRUE(Input::GetMouseButton(1));
}

}  // namespace
}  // namespace engine
