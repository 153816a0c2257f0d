// The dashed outline: which collision shape it follows, the pattern's repeat along the loop, an
// empty pattern, and an offset change that re-applies without rebuilding the texture.

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/object/GameObject.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "game/ui/widgets/SpriteDashedOutline.h"
#include "support/EngineFixture.h"

namespace {

class SpriteDashedOutlineTest : public support::EngineTest {
 protected:
  game::SpriteDashedOutline* Make(std::shared_ptr<engine::Sprite> sprite) {
    engine::GameObject* go = engine::GameObject::Create("Target");
    go->SetActive(false);
    go->AddComponent<engine::SpriteRenderer>()->SetSprite(sprite);
    auto* outline = go->AddComponent<game::SpriteDashedOutline>();
    outline->dashTextureResolution = 16;
    go->SetActive(true);
    return outline;
  }
};

TEST_F(SpriteDashedOutlineTest, FollowsTheFirstShapeOfThreeOrMorePoints) {
  auto sprite = std::make_shared<engine::Sprite>(1, 100, 100);
  engine::SpritePhysicsShapes::Set(sprite, {{{0, 0}, {100, 0}}, {{0, 0}, {100, 0}, {100, 100}, {0, 100}}});
  game::SpriteDashedOutline* outline = Make(sprite);
  const auto points = outline->CollectOutlinePoints();
  ASSERT_EQ(points.size(), 4u);
  EXPECT_FLOAT_EQ(game::SpriteDashedOutline::Perimeter(points), 4.0f);
  EXPECT_TRUE(outline->TextureTiled());
  EXPECT_EQ(outline->lineRenderer->positionCount(), 4);
  EXPECT_TRUE(outline->lineRenderer->loop);
  // 0.2 dash + 0.1 gap on a loop of 4: the pattern repeats 13.33 times.
  EXPECT_NEAR(outline->RuntimeMaterial()->GetVector(game::SpriteDashedOutline::MAIN_TEXTURE_ST).x, 4.0f / 0.3f, 1e-4f);
  engine::SpritePhysicsShapes::Clear(sprite.get());
}

// Each point of the loop stands at (x, y, zOffset): the outline is nearer the camera than anything
// of its layer and order at the object's depth, so it draws after it.
TEST_F(SpriteDashedOutlineTest, TheLoopStandsAtZOffsetInFrontOfItsLayerAndOrder) {
  auto sprite = std::make_shared<engine::Sprite>(1, 100, 100);
  game::SpriteDashedOutline* outline = Make(sprite);
  engine::LineRenderer* line = outline->lineRenderer.Get();
  ASSERT_GT(line->positionCount(), 2);
  for (int32_t i = 0; i < line->positionCount(); ++i) EXPECT_FLOAT_EQ(line->GetPosition3(i).z, outline->zOffset) << i;
  RunFrames(1);
  // A later sprite of the line's own layer and order, at depth 0.
  auto* other = engine::GameObject::Create("Other")->AddComponent<engine::SpriteRenderer>();
  other->SetSprite(sprite);
  other->SetSortingLayerName(line->sortingLayerName());
  other->SetSortingOrder(line->sortingOrder());
  const std::vector<engine::Renderer*> list = engine::RenderSystem::Default().DrawList();
  const auto at = [&](const engine::Renderer* r) { return std::find(list.begin(), list.end(), r) - list.begin(); };
  EXPECT_GT(at(line), at(other));
}

TEST_F(SpriteDashedOutlineTest, ThePatternRepeatsByDistanceAndNeverLessThanOnce) {
  game::SpriteDashedOutline* outline = Make(std::make_shared<engine::Sprite>(2, 100, 50));
  EXPECT_EQ(outline->CollectOutlinePoints().size(), 32u);  // the ellipse
  outline->UpdateDashTexture(3.0f);
  EXPECT_NEAR(outline->RuntimeMaterial()->GetVector(game::SpriteDashedOutline::MAIN_TEXTURE_ST).x, 10.0f, 1e-4f);
  outline->UpdateDashTexture(0.2f);
  EXPECT_FLOAT_EQ(outline->RuntimeMaterial()->GetVector(game::SpriteDashedOutline::MAIN_TEXTURE_ST).x, 1.0f);
  const int32_t builds = outline->TextureBuilds();
  outline->dashOffset = 0.25f;
  outline->UpdateDashTexture(0.2f);
  EXPECT_EQ(outline->TextureBuilds(), builds);
  EXPECT_FLOAT_EQ(outline->RuntimeMaterial()->GetVector(game::SpriteDashedOutline::MAIN_TEXTURE_ST).z, 0.25f);

  outline->dashLength = 0.0f;
  outline->gapLength = 0.0f;
  outline->UpdateDashTexture(1.0f);
  EXPECT_EQ(outline->TextureBuilds(), builds + 1);
  const auto& texture = *outline->DashTexture();
  for (int32_t y = 0; y < texture.height(); ++y)
    for (int32_t x = 0; x < texture.width(); ++x) ASSERT_FLOAT_EQ(texture.GetPixel(x, y).a, 0.0f);
}

}  // namespace

namespace {

// Without the sprite shader the outline logs the error, keeps a plain line and draws no pattern.
TEST_F(SpriteDashedOutlineTest, WithoutTheSpriteShaderTheLineStaysPlain) {
  engine::Shader::RemoveAvailable(game::SpriteDashedOutline::SHADER_NAME);
  game::SpriteDashedOutline* outline = Make(std::make_shared<engine::Sprite>(2, 100, 50));
  engine::Shader::AddAvailable(game::SpriteDashedOutline::SHADER_NAME);
  EXPECT_TRUE(HasLog(engine::LogLevel::Error, "Sprites/Default shader not found. Cannot create dashed outline material."));
  EXPECT_EQ(outline->RuntimeMaterial(), nullptr);
  EXPECT_EQ(outline->lineRenderer->textureMode, engine::LineTextureMode::Stretch);
  EXPECT_FALSE(outline->TextureTiled());
  EXPECT_EQ(outline->DashTexture(), nullptr);
}

// The fallback ellipse stands on the sprite's rectangle whatever the pivot: a sprite pivoted at
// its lower-left corner spans [0, size] from its origin, and so does its outline.
TEST_F(SpriteDashedOutlineTest, TheFallbackEllipseStandsOnTheSpriteWhateverItsPivot) {
  for (const engine::Vector2 pivot : {engine::Vector2{0.5f, 0.5f}, engine::Vector2{0.0f, 0.0f}, engine::Vector2{1.0f, 0.25f}}) {
    auto sprite = std::make_shared<engine::Sprite>(3, 100, 50);
    sprite->SetPivot(pivot);
    game::SpriteDashedOutline* outline = Make(sprite);
    const auto points = outline->CollectOutlinePoints();
    ASSERT_EQ(points.size(), 32u);
    float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
    for (const engine::Vector2 p : points) {
      minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
      minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
    }
    EXPECT_NEAR(minX, -pivot.x * 1.0f, 1e-4f) << pivot.x;
    EXPECT_NEAR(maxX, (1.0f - pivot.x) * 1.0f, 1e-4f) << pivot.x;
    EXPECT_NEAR(minY, -pivot.y * 0.5f, 2e-3f) << pivot.y;
    EXPECT_NEAR(maxY, (1.0f - pivot.y) * 0.5f, 2e-3f) << pivot.y;
  }
}

}  // namespace
