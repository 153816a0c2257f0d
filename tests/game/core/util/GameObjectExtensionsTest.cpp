/*
 * Checks two helpers: SetBottom, which changes the bottom inset of a stretched rectangle while its
 * other edges stay put, and IsNullOrEmpty, which must answer for a null pointer as well as for a
 * text.
 */
#include "game/core/util/GameObjectExtensions.h"

#include <gtest/gtest.h>

#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "support/EngineFixture.h"

namespace game {
namespace {

class GameObjectExtensionsTest : public support::EngineTest {};

TEST_F(GameObjectExtensionsTest, SetBottomMovesOnlyTheLowerEdgeOfAStretchedRectangle) {
  auto* canvasObject = engine::GameObject::Create("Canvas");
  canvasObject->AddComponent<engine::Canvas>();
  auto* panel = engine::GameObject::Create("Panel", canvasObject->transform());
  auto* rect = panel->AddComponent<engine::RectTransform>();
  rect->Stretch(10, 20, 30, 40);  // left, right, top, bottom insets
  const engine::Rect before = rect->WorldRect();

  SetBottom(*rect, 100);
  const engine::Rect after = rect->WorldRect();
  EXPECT_FLOAT_EQ(after.x, before.x);
  EXPECT_FLOAT_EQ(after.width, before.width);
  EXPECT_FLOAT_EQ(after.height, before.height - 60);  // bottom inset 40 -> 100, the top stays
  // With y at the lower edge, y rises by the same 60 that the height loses, so their sum, the top
  // edge, does not move.
  EXPECT_FLOAT_EQ(after.y + after.height, before.y + before.height);
}

// A string_view is passed by its address, so a missing text and an empty one can be handed to the
// same helper.
TEST(StringExtension2Test, IsNullOrEmpty) {
  const std::string_view text = "x";
  EXPECT_TRUE(StringExtension2::IsNullOrEmpty(nullptr));
  EXPECT_TRUE(StringExtension2::IsNullOrEmpty(""));
  EXPECT_FALSE(StringExtension2::IsNullOrEmpty(&text));
}

}  // namespace
}  // namespace game
