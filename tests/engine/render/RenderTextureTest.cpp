// Render textures headless: a camera aimed at one draws into it instead of the screen, an explicit
// render logs what the camera saw (its culling mask, its clip planes and its view decide), a clear
// of the active texture is logged, and the description of the texture is kept as given.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

class RenderTextureTest : public support::EngineTest {
 protected:
  // Puts a sprite object on the given layer and centers it at the point. The quad is one unit
  // wide, so it reaches 0.5 units to each side, which decides the edge cases of the view tests.
  SpriteRenderer* Place(const std::string& name, Vector2 at, int32_t layer = 0) {
    auto* go = GameObject::Create(name);
    go->SetLayer(layer);
    go->transform()->SetPosition(at);
    auto* sr = go->AddComponent<SpriteRenderer>();
    sr->SetSprite(sprite);
    return sr;
  }
  // Leaves the texture uncreated if it comes so, which lets a test try a render before Create. The
  // size is half the view's height: 1.0 shows 2 units from bottom to top.
  Camera* Aimed(const std::shared_ptr<RenderTexture>& target, Vector2 at, float size) {
    auto* go = GameObject::Create("PreviewCamera");
    go->transform()->SetPosition(at);
    auto* camera = go->AddComponent<Camera>();
    camera->SetOrthographicSize(size);
    camera->SetTargetTexture(target);
    return camera;
  }

  std::shared_ptr<Sprite> sprite = std::make_shared<Sprite>(9101, 100, 100);  // 1 x 1 world units
};

TEST_F(RenderTextureTest, ACameraAimedAtATextureTakesItsSizeAndIsNeverTheMainCamera) {
  // The screen differs from the texture in both sides, so 256 x 128 can only come from the target
  // and 1080 only from the screen.
  Screen::SetResolution(1080, 1920);
  auto texture = std::make_shared<RenderTexture>(256, 128, 24);
  ASSERT_TRUE(texture->Create());
  Camera* camera = Aimed(texture, {}, 1.0f);
  // The tag alone would make this the main camera, as the check after the target is cleared shows;
  // it is the target texture that keeps it out.
  camera->gameObject()->SetTag(Camera::kMainCameraTag);
  EXPECT_EQ(Camera::main(), nullptr);
  EXPECT_EQ(camera->pixelWidth(), 256);
  EXPECT_EQ(camera->pixelHeight(), 128);
  EXPECT_FLOAT_EQ(camera->aspect(), 2.0f);
  // A set aspect overrides the texture's 256 / 128 = 2. At size 1 the view is 2 units high, so 0.5
  // makes it 1 unit wide.
  camera->SetAspect(0.5f);
  EXPECT_FLOAT_EQ(camera->viewSize().x, 1.0f);
  camera->ResetAspect();
  camera->SetTargetTexture(nullptr);
  EXPECT_EQ(Camera::main(), camera);
  EXPECT_EQ(camera->pixelWidth(), 1080);
}

TEST_F(RenderTextureTest, ARenderLogsWhatTheCameraSawAndWhen) {
  auto texture = std::make_shared<RenderTexture>(64, 64, 24);
  Camera* camera = Aimed(texture, {100.0f, 100.0f}, 1.0f);
  Place("Minion", {100.0f, 100.0f});
  Place("EdgeOfView", {101.4f, 100.0f});   // its quad reaches into the view
  // The view covers x from 99 to 101. EdgeOfView spans 100.9 to 101.9 and overlaps it, while this
  // quad starts at 102.5 and misses.
  Place("OutOfView", {103.0f, 100.0f});
  Place("OtherLayer", {100.0f, 100.2f}, 5);
  Place("Battlefield", {0.0f, 0.0f});
  EXPECT_FALSE(camera->Render()) << "a texture that is not created takes no render";
  ASSERT_TRUE(texture->Create());
  // Three frames of 0.25 s bring the unscaled time to at least 0.75 s, so the time stamped on the
  // request can be told from a zero left unset.
  RunFrames(3, 0.25f);
  // Clears bit 5 alone, which hides OtherLayer although it stands inside the view; the others are
  // on layer 0 and still pass.
  camera->SetCullingMask(Camera::kEverything & ~(1u << 5));
  ASSERT_TRUE(camera->Render());
  // One entry only: neither the refused render nor the three frames run since have added to the
  // log.
  ASSERT_EQ(texture->requests().size(), 1u);
  const RenderTexture::Request& first = texture->requests().back();
  EXPECT_EQ(first.kind, RenderTexture::Request::Kind::Render);
  EXPECT_EQ(first.cameraName, "PreviewCamera");
  EXPECT_EQ(first.objects, (std::vector<std::string>{"Minion", "EdgeOfView"}));
  EXPECT_EQ(first.frame, Time::frameCount());
  EXPECT_FLOAT_EQ(first.unscaledTime, Time::unscaledTime());
  EXPECT_GE(first.unscaledTime, 0.75f);

  camera->SetCullingMask(Camera::kEverything);
  // With the plane at 5, between the clip planes 0.1 and 100, nothing is clipped, and the full
  // mask brings OtherLayer back.
  camera->SetPlaneDistance(5.0f);
  camera->SetNearClipPlane(0.1f);
  camera->SetFarClipPlane(100.0f);
  ASSERT_TRUE(camera->Render());
  EXPECT_EQ(texture->lastRequest()->objects, (std::vector<std::string>{"Minion", "EdgeOfView", "OtherLayer"}));
  camera->SetPlaneDistance(150.0f);  // the plane lies beyond the far plane
  ASSERT_TRUE(camera->Render());
  EXPECT_TRUE(texture->lastRequest()->objects.empty());
  // The refused first call is not counted, but the render that saw no objects is.
  EXPECT_EQ(texture->renderCount(), 3);
  EXPECT_GT(texture->requests()[1].sequence, texture->requests()[0].sequence);
}

TEST_F(RenderTextureTest, ClearsGoToTheActiveTextureAndTheLogKeepsTheLatestRequests) {
  auto texture = std::make_shared<RenderTexture>(32, 32);
  EXPECT_FALSE(RenderTexture::ClearActive(Color::Red())) << "no active texture";
  RenderTexture::SetActive(texture);
  EXPECT_FALSE(RenderTexture::ClearActive(Color::Red())) << "not created";
  ASSERT_TRUE(texture->Create());
  ASSERT_TRUE(RenderTexture::ClearActive(Color{0, 0, 0, 0}));
  EXPECT_EQ(texture->lastRequest()->kind, RenderTexture::Request::Kind::Clear);
  EXPECT_EQ(texture->lastRequest()->color.a, 0.0f);
  Camera* camera = Aimed(texture, {}, 1.0f);
  // One clear and capacity + 5 renders make capacity + 6 requests. The log drops the oldest beyond
  // its capacity, while the two counters keep the full totals.
  for (size_t i = 0; i < RenderTexture::kLogCapacity + 5; ++i) camera->Render();
  EXPECT_EQ(texture->requests().size(), RenderTexture::kLogCapacity);
  EXPECT_EQ(texture->renderCount(), static_cast<int64_t>(RenderTexture::kLogCapacity + 5));
  EXPECT_EQ(texture->clearCount(), 1);
  // The camera lets go of the texture first, so that the reset below gives up the last owner and
  // the active texture can expire.
  camera->SetTargetTexture(nullptr);
  texture.reset();
  EXPECT_EQ(RenderTexture::active(), nullptr) << "the active texture is held weakly";
}

TEST_F(RenderTextureTest, CreationNeedsASizeAndReleaseTakesItOutOfTheDrawnTextures) {
  auto empty = std::make_shared<RenderTexture>(0, 16);
  EXPECT_FALSE(empty->Create());
  EXPECT_TRUE(HasLog(LogLevel::Error, "[RenderTexture]"));
  auto texture = std::make_shared<RenderTexture>(768, 768, 24, RenderTextureFormat::ARGB32);
  texture->SetAntiAliasing(4);
  texture->filterMode = FilterMode::Trilinear;
  texture->anisoLevel = 4;
  ASSERT_TRUE(texture->Create());
  EXPECT_EQ(texture->depth(), 24);
  EXPECT_EQ(texture->antiAliasing(), 4);
  // Looks for this very texture by pointer and reads the list anew on each call, so the same check
  // serves before and after the release.
  auto listed = [&] {
    for (const auto& t : RenderTexture::CreatedTextures())
      if (t == texture) return true;
    return false;
  };
  EXPECT_TRUE(listed());
  // The texture object itself lives on here, so it leaves the list because of Release and not
  // because it was destroyed.
  texture->Release();
  EXPECT_FALSE(texture->IsCreated());
  EXPECT_FALSE(listed());
  EXPECT_FALSE(RenderTexture::BackendDrawsTargets()) << "headless draws no targets";
}

}  // namespace
