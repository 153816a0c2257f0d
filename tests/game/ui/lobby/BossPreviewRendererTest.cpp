// The boss preview on the shipped punch-king bosses: the texture side per screen, a boss filmed
// with its enemy behaviour and colliders switched off, reuse of the kept instances, a missing
// template, the screen closing while the template loads, an image without width, and the lobby
// showing the live boss only where the backend draws render textures.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>
#include <tuple>

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "game/battle/bosses/BossTemplates.h"
#include "game/battle/enemies/BaseEnemyController.h"
#include "game/battle/hud/HudFixture.h"
#include "game/core/resources/ResourceManager.h"
#include "game/data/DataAssetLoaders.h"
#include "game/modes/punch_king/PunchKingDungeonManager.h"
#include "game/modes/punch_king/ui/BossPreviewRenderer.h"
#include "game/modes/punch_king/ui/PunchKingLobbyUI.h"
#include "game/modes/punch_king/ui/PunchKingScreenTemplates.h"

namespace hud_test {
namespace {

using game::BossPreviewRenderer;

constexpr int32_t BOSS_A = 11401;
constexpr int32_t BOSS_B = 12401;

// Drives a real BossPreviewRenderer on a small object tree built by hand, so most tests need no
// lobby screen around it.
class BossPreviewRendererTest : public HudTest {
 protected:
  void SetUp() override {
    HudTest::SetUp();
    game::BossTemplates::RegisterAll();
  }
  void TearDown() override {
    // The backend flag and the screen resolution are global, and tests here change them; left as
    // they were, they would carry over into later tests.
    engine::RenderTexture::SetBackendDrawsTargets(false);
    engine::Screen::SetResolution(1440, 3040);
    HudTest::TearDown();
  }
  // The host stays inactive while its parts are wired up, so that the renderer has its camera,
  // root and image when it is enabled. Pass enable as false to change something before that
  // moment, and then activate the host yourself.
  BossPreviewRenderer* Build(bool enable = true, float imageWidth = 420.0f) {
    host = engine::GameObject::Create("BossPreview");
    host->SetActive(false);
    host->AddComponent<engine::RectTransform>()->SetSizeDelta({420.0f, 420.0f});
    engine::GameObject* imageGo = engine::GameObject::Create("Image", host->transform());
    imageGo->AddComponent<engine::RectTransform>()->SetSizeDelta({imageWidth, 420.0f});
    image = imageGo->AddComponent<engine::RawImage>();
    camera = engine::GameObject::Create("Camera", host->transform())->AddComponent<engine::Camera>();
    root = engine::GameObject::Create("Root", host->transform())->transform();
    renderer = host->AddComponent<BossPreviewRenderer>();
    renderer->_renderCamera = camera;
    renderer->_previewRoot = root;
    renderer->_targetImage = image;
    if (enable) host->SetActive(true);
    return renderer;
  }
  // Polls with a limit of 60, because the load finishes some frames after the call. False means
  // the boss did not appear in that time.
  bool Shows(int32_t bossId) {
    return RunUntil([&] { return renderer->CurrentBossId() == bossId; }, 60);
  }

  engine::GameObject* host = nullptr;
  engine::RawImage* image = nullptr;
  engine::Camera* camera = nullptr;
  engine::Transform* root = nullptr;
  BossPreviewRenderer* renderer = nullptr;
};

TEST_F(BossPreviewRendererTest, TheTextureSideIsSizedForTheDevice) {
  // The side goes up in steps, not in proportion: 1080x2400 and 1440x3200 both give 768, while
  // 720x1280 gives 512 and 2160x3840 gives 1024.
  for (auto [w, h, side] : {std::tuple{720, 1280, 512}, std::tuple{1080, 2400, 768}, std::tuple{1440, 3200, 768},
                            std::tuple{2160, 3840, 1024}, std::tuple{1000, 2000, 768}}) {
    EXPECT_EQ(BossPreviewRenderer::OptimalTextureSizeFor(w, h), side) << w << "x" << h;
  }
  // Set before Build, since the texture already exists once Build returns. At 720x1280 the
  // expected side is the 512 of the first row above.
  engine::Screen::SetResolution(720, 1280);
  Build();
  ASSERT_NE(renderer->Texture(), nullptr);
  EXPECT_EQ(renderer->Texture()->width(), 512);
  EXPECT_EQ(renderer->Texture()->filterMode, engine::FilterMode::Trilinear);
  EXPECT_EQ(renderer->Texture()->anisoLevel, 4);
  EXPECT_EQ(image->texture(), renderer->Texture());
}

TEST_F(BossPreviewRendererTest, ABossIsFilmedWithItsBehaviourAndCollidersOff) {
  Build();
  renderer->ShowPreviewAsync(BOSS_A).Forget();
  ASSERT_TRUE(Shows(BOSS_A));
  engine::GameObject* boss = renderer->CurrentPreview();
  ASSERT_NE(boss, nullptr);
  EXPECT_EQ(boss->transform()->parent(), root);
  auto* enemy = boss->GetComponent<game::BaseEnemyController>();
  ASSERT_NE(enemy, nullptr);
  EXPECT_FALSE(enemy->enabled());
  EXPECT_FALSE(enemy->PhysicsBodyHandle().IsValid());
  EXPECT_TRUE(camera->enabled());
  // Renders made while the boss was loading are subtracted, so only the 60 frames below count.
  const int64_t before = renderer->Texture()->renderCount();
  // With the game's time stopped the preview must still be filmed. Sixty frames of 1/60 s are one
  // second, in which about 30 renders are expected, so roughly every second frame; the tolerance
  // of 1 allows for where the first one falls.
  clock().SetTimeScale(0.0f);
  RunFrames(60, 1.0f / 60.0f);
  clock().SetTimeScale(1.0f);
  EXPECT_NEAR(static_cast<double>(renderer->Texture()->renderCount() - before), 30.0, 1.0);
  EXPECT_FALSE(renderer->Texture()->lastRequest()->objects.empty()) << "the camera sees the boss";
}

TEST_F(BossPreviewRendererTest, KeptInstancesAreReusedAndTheShownBossIsLeftAlone) {
  Build();
  renderer->ShowPreviewAsync(BOSS_A).Forget();
  ASSERT_TRUE(Shows(BOSS_A));
  engine::GameObject* a = renderer->CurrentPreview();
  // The task is kept, not forgotten, because the point is that it is already complete on return,
  // with no frame run in between.
  engine::Task<> again = renderer->ShowPreviewAsync(BOSS_A);
  EXPECT_TRUE(again.IsCompleted()) << "no load for the boss already shown";
  EXPECT_EQ(renderer->CurrentPreview(), a);
  renderer->ShowPreviewAsync(BOSS_B).Forget();
  ASSERT_TRUE(Shows(BOSS_B));
  engine::GameObject* b = renderer->CurrentPreview();
  EXPECT_FALSE(a->activeSelf());
  engine::Task<> back = renderer->ShowPreviewAsync(BOSS_A);
  EXPECT_TRUE(back.IsCompleted()) << "a kept boss comes back without a load";
  EXPECT_EQ(renderer->CurrentPreview(), a);
  EXPECT_TRUE(a->activeSelf());
  EXPECT_FALSE(b->activeSelf()) << "hidden, not destroyed";
  EXPECT_EQ(renderer->CachedCount(), 2u);
  // The raw pointers a and b cannot be asked whether their objects still exist; these references
  // turn false once the objects are destroyed. They have to be taken before ClearAllPreviews.
  const engine::Ref<engine::GameObject> keptA(a), keptB(b);
  renderer->ClearAllPreviews();
  RunFrames(1);
  EXPECT_FALSE(keptA || keptB);
  EXPECT_FALSE(camera->enabled());
}

TEST_F(BossPreviewRendererTest, AMissingTemplateLeavesThePreviewEmptyWithTheCameraOff) {
  Build();
  // No boss template has this id. The renderer has to end in its empty state, with -1 as the
  // current boss and nothing kept in the cache.
  renderer->ShowPreviewAsync(99999).Forget();
  RunFrames(10);
  EXPECT_EQ(renderer->CurrentBossId(), -1);
  EXPECT_EQ(renderer->CachedCount(), 0u);
  EXPECT_FALSE(camera->enabled());
}

TEST_F(BossPreviewRendererTest, ALoadThatEndsAfterTheScreenClosedLeavesNothingBehind) {
  Build();
  engine::Task<> load = renderer->ShowPreviewAsync(BOSS_A);
  // If the load had already finished, closing the host below would no longer test a load that ends
  // too late.
  ASSERT_FALSE(load.IsCompleted()) << "the template load is under way";
  // The host is only switched off, not destroyed, so root and renderer can still be read after the
  // load ends.
  host->SetActive(false);
  ASSERT_TRUE(RunUntil([&] { return load.IsCompleted(); }, 60));
  RunFrames(1);
  EXPECT_EQ(renderer->CachedCount(), 0u);
  EXPECT_EQ(root->childCount(), 0) << "the instance made after the close is destroyed";
  EXPECT_EQ(renderer->Texture(), nullptr) << "released while hidden";

  host->SetActive(true);
  engine::Task<> second = renderer->ShowPreviewAsync(BOSS_B);
  // The harder case: the renderer itself is gone while its load runs. The task must still finish,
  // and nothing may be read through host, root or renderer from here on.
  engine::Object::DestroyImmediate(host);
  ASSERT_TRUE(RunUntil([&] { return second.IsCompleted(); }, 60));
}

TEST_F(BossPreviewRendererTest, AnImageWithoutWidthKeepsTheCamerasAspect) {
  // Left inactive so that the aspect can be set before the renderer is enabled. With a width of 0
  // the image offers no usable aspect, so the camera's 0.75 has to survive.
  Build(false, 0.0f);
  camera->SetAspect(0.75f);
  host->SetActive(true);
  EXPECT_FLOAT_EQ(camera->aspect(), 0.75f);
  // At 1440x3040 the square root is about 2092.27, which gives a size of about 4.6992. The
  // tolerance is tight enough that a plain 4.7 would fail, so the scaling by resolution is really
  // checked.
  EXPECT_NEAR(camera->orthographicSize(), 4.7f * std::sqrt(1440.0f * 3040.0f) / 2092.65f, 1e-4f);
}

// The lobby films today's boss where the backend draws render textures, and there its picture is
// never loaded; elsewhere its layout holds no preview and the frame shows the boss's picture from
// "Sprites/Enemies/{id}", kept for the next openings.
TEST_F(BossPreviewRendererTest, TheLobbyFilmsTodaysBossOrElseShowsItsPicture) {
  game::RegisterTableAssetLoaders();
  game::PunchKingScreenTemplates::RegisterAll();
  auto& dungeon = Manager<game::PunchKingDungeonManager>();
  const int32_t boss = dungeon.GetTodayBossID();
  for (bool draws : {true, false}) {
    SCOPED_TRACE(draws ? "render textures drawn" : "no render textures");
    // The cache is static and outlives a lobby, so a picture kept earlier would spoil both the
    // emptiness check and the count below.
    game::PunchKingLobbyUI::_bossImageCache.clear();
    // Must come before Show, because the flag decides whether the lobby's layout holds a preview
    // at all.
    engine::RenderTexture::SetBackendDrawsTargets(draws);
    auto* lobby = dynamic_cast<game::PunchKingLobbyUI*>(ui().Show<game::PunchKingLobbyUI>());
    ASSERT_NE(lobby, nullptr);
    BossPreviewRenderer* preview = lobby->_bossPreviewRenderer.Get();
    // Set only in the pass that films the boss. In the other it stays empty, and the check after
    // closing holds by itself.
    engine::Ref<engine::GameObject> shown;
    if (draws) {
      ASSERT_NE(preview, nullptr);
      ASSERT_TRUE(RunUntil([&] { return preview->CurrentBossId() == boss; }, 120));
      RunFrames(5);
      EXPECT_EQ(lobby->_bossImage.Get()->sprite(), nullptr) << "the picture is the frame's when no boss is filmed";
      EXPECT_TRUE(game::PunchKingLobbyUI::_bossImageCache.empty());
      shown = preview->CurrentPreview();
    } else {
      EXPECT_EQ(preview, nullptr);
      ASSERT_TRUE(RunUntil([&] { return lobby->_bossImage.Get()->sprite() != nullptr; }, 120));
      // Compares the sprite objects, not their names: the frame must show the very resource that
      // the manager returns for this path.
      EXPECT_EQ(lobby->_bossImage.Get()->sprite(),
                Manager<game::ResourceManager>().LoadResource<engine::Sprite>("Sprites/Enemies/" + std::to_string(boss)));
      ASSERT_EQ(game::PunchKingLobbyUI::_bossImageCache.count(boss), 1u);
      EXPECT_EQ(game::PunchKingLobbyUI::_bossImageCache.at(boss), lobby->_bossImage.Get()->sprite());
    }
    lobby->CloseUI();
    RunFrames(3);
    EXPECT_FALSE(shown) << "the lobby's destruction clears the previews";
  }
  game::PunchKingLobbyUI::_bossImageCache.clear();
}

// Mend: "Immune to" was followed by a bare picture a player could not name; each debuff today's
// boss shrugs off reads its name beside its picture.
TEST_F(BossPreviewRendererTest, TheLobbyNamesEachDebuffTodaysBossIsImmuneTo) {
  game::RegisterTableAssetLoaders();
  game::PunchKingScreenTemplates::RegisterAll();
  // Selects the layout without a preview, so no boss has to be loaded and filmed while the
  // immunity row is tested.
  engine::RenderTexture::SetBackendDrawsTargets(false);
  auto* lobby = dynamic_cast<game::PunchKingLobbyUI*>(ui().Show<game::PunchKingLobbyUI>());
  ASSERT_NE(lobby, nullptr);
  engine::Transform* row = lobby->_immunityIconContainer.Get();
  ASSERT_NE(row, nullptr);
  // Collects the labels afresh on each call, because the row is filled some time after the lobby
  // opens. Children without a name label are skipped, and the pointers are good only as long as
  // the row is not rebuilt.
  const auto names = [row] {
    std::vector<const engine::Text*> found;
    for (int32_t i = 0; i < row->childCount(); ++i)
      if (engine::Transform* name = row->GetChild(i)->Find(game::PunchKingScreenTemplates::IMMUNITY_NAME))
        found.push_back(name->GetComponent<engine::Text>());
    return found;
  };
  ASSERT_TRUE(RunUntil([&] { return !names().empty(); }, 120)) << "the shipped punch-king bosses are immune to a debuff";
  for (const engine::Text* name : names()) {
    EXPECT_FALSE(name->text().empty());
    // Finding this piece of text would mean that the label shows a localization key and not the
    // debuff's name.
    EXPECT_EQ(name->text().find("debuff_name"), std::string::npos) << name->text();
    const engine::Transform* icon = name->transform()->parent()->Find("Icon");
    ASSERT_NE(icon, nullptr);
    EXPECT_NE(icon->GetComponent<engine::Image>()->sprite(), nullptr);
    // The label must begin at or beyond the icon's right edge, so the two do not overlap.
    EXPECT_GE(name->rectTransform()->WorldRect().xMin(), icon->GetComponent<engine::RectTransform>()->WorldRect().xMax());
  }
  // Each debuff picture is kept once found, and the kept one is what the icons show.
  std::vector<const engine::Sprite*> kept;
  for (const auto& [type, sprite] : game::PunchKingLobbyUI::_debuffSpriteCache) kept.push_back(sprite.get());
  EXPECT_FALSE(kept.empty());
  // Matched by pointer: an icon showing an equal but separately loaded sprite would fail.
  for (const engine::Text* name : names()) {
    const engine::Sprite* shown = name->transform()->parent()->Find("Icon")->GetComponent<engine::Image>()->sprite().get();
    EXPECT_NE(std::find(kept.begin(), kept.end(), shown), kept.end());
  }
  // The lobby is closed and given time to go before the static caches are emptied, so the next
  // test starts without pictures kept from this one.
  lobby->CloseUI();
  RunFrames(3);
  game::PunchKingLobbyUI::_bossImageCache.clear();
  game::PunchKingLobbyUI::_debuffSpriteCache.clear();
}

}  // namespace
}  // namespace hud_test
