// The minion previews on the shipped minions: the screen template per minion kept and reused by
// MinionPreview, and MinionPreviewRenderer filming a minion's battle object into its render
// texture (sizes per screen, the camera size per screen, a minion's own framing, the capped
// explicit renders on unscaled time, a minion asked for while hidden, the return after a disable).

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <tuple>

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "game/battle/minions/BaseMinionController.h"
#include "game/battle/minions/MinionUtility.h"
#include "game/battle/minions/ui/MinionMainUI.h"
#include "game/battle/minions/ui/MinionPreview.h"
#include "game/battle/minions/ui/MinionPreviewRenderer.h"
#include "game/battle/minions/ui/MinionScreenTemplates.h"
#include "game/ui/minions/MinionScreenFixture.h"

namespace minion_preview_test {

using game::MinionPreviewRenderer;

// Two ids with minion data behind them, unlike the 99999 used further down for an unknown minion.
constexpr int32_t MINION_A = 2301;
constexpr int32_t MINION_B = 2302;

class MinionPreviewRendering : public test_ui::MinionScreenTest {
 protected:
  // The resolution is shared by the whole process and some tests change it. The framing test
  // computes its ratio from 1440 x 3040, so that size is put back here.
  void TearDown() override {
    engine::Screen::SetResolution(1440, 3040);
    MinionScreenTest::TearDown();
  }
  // A renderer as a screen lays it out: a 400 x 400 raw image, the camera and the root, built
  // inactive and then switched on (or left off).
  MinionPreviewRenderer* Build(bool enable = true, float imageWidth = 400.0f) {
    // Each call overwrites the fixture's pointers, so a test that builds again destroys the old
    // host first. With enable false the host stays off, and the test can set fields before the
    // renderer reads them on enabling.
    host = engine::GameObject::Create("Preview");
    host->SetActive(false);
    host->AddComponent<engine::RectTransform>()->SetSizeDelta({400.0f, 400.0f});
    engine::GameObject* imageGo = engine::GameObject::Create("TargetImage", host->transform());
    imageGo->AddComponent<engine::RectTransform>()->SetSizeDelta({imageWidth, 400.0f});
    image = imageGo->AddComponent<engine::RawImage>();
    camera = engine::GameObject::Create("RenderCamera", host->transform())->AddComponent<engine::Camera>();
    root = engine::GameObject::Create("PreviewRoot", host->transform())->transform();
    // Away from the origin, so the check that the camera stands at the root's position cannot pass
    // just because both are at zero.
    root->SetPosition({3000.0f, 3000.0f});
    renderer = host->AddComponent<MinionPreviewRenderer>();
    // The three references are set while the host is inactive, because enabling it creates the
    // texture and sets up the camera and image at once.
    renderer->_renderCamera = camera;
    renderer->_previewRoot = root;
    renderer->_targetImage = image;
    if (enable) host->SetActive(true);
    return renderer;
  }
  // Works on a preview instance although its controller is disabled there. The controller is used
  // without a null check, so the instance must have one.
  const game::MinionPreviewSettings& OwnSettings(engine::GameObject* instance) {
    return instance->GetComponent<game::BaseMinionController>()->_previewSettings;
  }

  engine::GameObject* host = nullptr;
  engine::RawImage* image = nullptr;
  engine::Camera* camera = nullptr;
  engine::Transform* root = nullptr;
  MinionPreviewRenderer* renderer = nullptr;
};

TEST_F(MinionPreviewRendering, TheTextureSideFollowsTheScreenInThreeSteps) {
  // The pixel count does not decide the side: 1600 x 2560 has 4,096,000 pixels, fewer than the
  // 4,608,000 of 1440 x 3200, yet gets the larger texture. In these rows the side grows with the
  // width, with the last step just above 1440.
  for (auto [w, h, side] : {std::tuple{720, 1280, 768}, std::tuple{1080, 2400, 768}, std::tuple{1440, 3200, 1024},
                            std::tuple{1439, 3200, 1024}, std::tuple{1442, 3200, 2048}, std::tuple{1600, 2560, 2048}, std::tuple{3000, 3000, 2048}}) {
    EXPECT_EQ(MinionPreviewRenderer::OptimalTextureSizeFor(w, h), side) << w << "x" << h;
  }
  for (auto [w, h, side] : {std::tuple{720, 1280, 768}, std::tuple{1440, 3200, 1024}}) {
    // Set before Build, since the texture gets its size when the renderer is enabled.
    engine::Screen::SetResolution(w, h);
    Build();
    ASSERT_NE(renderer->Texture(), nullptr);
    EXPECT_EQ(renderer->Texture()->width(), side);
    EXPECT_EQ(renderer->Texture()->height(), side);
    EXPECT_EQ(renderer->Texture()->depth(), MinionPreviewRenderer::RENDER_TEXTURE_DEPTH);
    EXPECT_EQ(renderer->Texture()->antiAliasing(), MinionPreviewRenderer::ANTI_ALIASING_LEVEL);
    // The camera draws into the same texture that the image shows; this link is what brings the
    // filmed minion onto the screen.
    EXPECT_EQ(camera->targetTexture(), renderer->Texture());
    EXPECT_EQ(image->texture(), renderer->Texture());
    engine::Object::DestroyImmediate(host);
  }
}

TEST_F(MinionPreviewRendering, TheCameraSizeFollowsTheScreenAndEqualsTheBaseSizeAtTheReference) {
  engine::Screen::SetResolution(2000, 2000);
  Build(false);
  // The size is the base size times the square root of width x height, divided by this reference.
  // For 2000 x 2000 the root is 2000, so the ratio is 1 and the base size comes through unchanged.
  // It has to be set before the host is switched on.
  renderer->_referenceScreenSize = 2000.0f;
  host->SetActive(true);
  EXPECT_FLOAT_EQ(camera->orthographicSize(), renderer->_cameraSize);
  EXPECT_FLOAT_EQ(camera->aspect(), 1.0f);
  EXPECT_FALSE(camera->enabled()) << "off until a minion is shown";
  EXPECT_EQ(camera->transform()->position(), root->position());
  EXPECT_FLOAT_EQ(camera->planeDistance(), renderer->_cameraDistance);
  // With zero alpha the area around the figure stays see-through on the screen.
  EXPECT_EQ(camera->backgroundColor().a, 0.0f);
  engine::Object::DestroyImmediate(host);
  engine::Screen::SetResolution(1000, 1000);  // half the reference
  Build();
  // This renderer is new and has its default fields again: base size 0.4 and reference 2092.65,
  // which gives about 0.191.
  EXPECT_FLOAT_EQ(camera->orthographicSize(), 0.4f * 1000.0f / 2092.65f);
}

TEST_F(MinionPreviewRendering, AMinionsOwnFramingAppliesUnlessTheLayoutsValuesAreKept) {
  // One round takes the framing from the minion, the other keeps the values set below. They are
  // set while the host is off, so enabling already works with them.
  for (bool inspectorDefaults : {false, true}) {
    Build(false);
    renderer->_useInspectorDefaults = inspectorDefaults;
    renderer->_previewScale = 2.0f;
    renderer->_previewOffset = {10.0f, 20.0f};
    renderer->_cameraDistance = 7.0f;
    renderer->_cameraSize = 0.9f;
    host->SetActive(true);
    renderer->ShowPreview(MINION_A);
    engine::GameObject* instance = renderer->CurrentPreview();
    ASSERT_NE(instance, nullptr);
    EXPECT_FALSE(instance->GetComponent<game::BaseMinionController>()->enabled()) << "a display copy only";
    // The root of 1440 x 3040 is about 2092.3, so with the default reference the ratio is just
    // under 1.
    const float ratio = std::sqrt(1440.0f * 3040.0f) / renderer->_referenceScreenSize;
    if (inspectorDefaults) {
      EXPECT_EQ(instance->transform()->localScale(), (engine::Vector2{2.0f, 2.0f}));
      EXPECT_EQ(image->transform()->localPosition(), (engine::Vector2{0.0f, 0.0f})) << "the offset is never applied";
      EXPECT_FLOAT_EQ(camera->planeDistance(), 7.0f);
      EXPECT_NEAR(camera->orthographicSize(), 0.9f * ratio, 1e-5f);
    } else {
      const game::MinionPreviewSettings& own = OwnSettings(instance);
      EXPECT_EQ(instance->transform()->localScale(), (engine::Vector2{own._previewScale, own._previewScale}));
      EXPECT_EQ(image->transform()->localPosition(), own._previewOffset);
      EXPECT_FLOAT_EQ(camera->planeDistance(), own._cameraDistance);
      // The minion's own size is scaled before it is stored in the renderer, and the screen ratio
      // is applied on top for the camera. An own size of 0.8 would be stored as 0.6. The layout's
      // size in the other branch does not get this factor.
      EXPECT_NEAR(renderer->_cameraSize, own._cameraSize * MinionPreviewRenderer::CAMERA_RESOLUTION_SCALE, 1e-6f);
      EXPECT_NEAR(camera->orthographicSize(), own._cameraSize * 0.75f * ratio, 1e-5f);
    }
    engine::Object::DestroyImmediate(host);
  }
}

// Every shipped minion has a drawing of its own, and at its own framing the preview camera sees
// the whole of it: a figure larger than the frame would show as a cut-out middle.
TEST_F(MinionPreviewRendering, EveryShippedMinionStandsWholeInsideItsPreviewFrame) {
  Build();
  size_t shown = 0;
  for (const game::MinionManager::DataPtr& data : minions->GetAllMinionData()) {
    // Empty entries are skipped and not counted, so the total at the end counts real minions.
    if (!data) continue;
    SCOPED_TRACE(data->id);
    renderer->ShowPreview(data->id);
    engine::GameObject* instance = renderer->CurrentPreview();
    ASSERT_NE(instance, nullptr);
    const auto* body = instance->GetComponent<engine::SpriteRenderer>();
    ASSERT_NE(body, nullptr);
    ASSERT_TRUE(body->sprite()) << "the minion's drawing is missing";
    // The lossy scale includes the preview scale put on the instance, so this is the size as the
    // camera sees it.
    const engine::Vector2 drawn = engine::Vector2::Scale(body->size(), instance->transform()->lossyScale());
    // The orthographic size is half the visible height. At 0.4 the frame is 0.8 high, and the
    // figure must be taller than 0.4 and no taller than 0.8. Its width has an upper limit but no
    // lower one.
    const float frameHeight = 2.0f * camera->orthographicSize();
    EXPECT_GT(drawn.y, 0.5f * frameHeight) << "too small to read";
    EXPECT_LE(drawn.y, frameHeight);
    EXPECT_LE(drawn.x, frameHeight * camera->aspect());
    ++shown;
  }
  // The exact number keeps an empty list from passing. Adding or removing a shipped minion means
  // changing it here and in the skill icon test below.
  EXPECT_EQ(shown, 11u);
}

// Each shipped minion's special skill, at every rarity, wears the icon drawn for that minion: a row
// pointing at another minion's icon shows the wrong skill on the upgrade screen and the cooldown badge.
using ShippedMinionSkillIcons = test_ui::MinionScreenTest;
TEST_F(ShippedMinionSkillIcons, EachMinionsSpecialSkillWearsItsOwnDrawnIcon) {
  size_t checked = 0;
  for (const game::MinionManager::DataPtr& data : minions->GetAllMinionData()) {
    if (!data) continue;
    SCOPED_TRACE(data->id);
    std::vector<game::MinionManager::SkillPtr> rows;
    // Asking at Mythic collects the rows of the lower rarities as well. The list is new for each
    // minion, so rows of the previous one cannot mix in.
    minions->GetUnlockedSkillData(data->skillType, game::EMinionRarity::Mythic, rows);
    size_t special = 0;
    for (const auto& row : rows) {
      // Base attacks are left out; the rule about the minion's own icon is checked for the other
      // skills.
      if (!row || row->isBaseAttack) continue;
      EXPECT_EQ(row->iconPath, "Sprites/UI/Minion/SkillIcon/" + std::to_string(data->id)) << "skill row " << row->id;
      // A correct path is not enough, the picture behind it must load too.
      EXPECT_NE(game::MinionUtility::GetMinionSkillIcon(row.get()), nullptr) << "skill row " << row->id;
      ++special;
    }
    // Without this a minion with no special rows would pass, since the loop above would have
    // checked nothing.
    EXPECT_GT(special, 0u);
    ++checked;
  }
  EXPECT_EQ(checked, 11u);
}

TEST_F(MinionPreviewRendering, ExplicitRendersAreCappedPerSecondOfUnscaledTimeAndFilmTheMinion) {
  Build();
  // Ten frames pass with no minion shown. The count of 1 checked below also proves that none of
  // them rendered.
  RunFrames(10);
  renderer->ShowPreview(MINION_A);
  ASSERT_TRUE(camera->enabled());
  const std::shared_ptr<engine::RenderTexture> texture = renderer->Texture();
  clock().SetTimeScale(0.0f);  // a frozen game still previews at the full rate
  RunFrames(1, 1.0f / 120.0f);
  EXPECT_EQ(texture->renderCount(), 1) << "a minion just shown renders on its first frame";
  // Together with the frame above this makes 120 frames of 1/120 s, one second of unscaled time.
  // About 30 renders are expected, roughly one frame in four, with one either way allowed.
  RunFrames(119, 1.0f / 120.0f);
  EXPECT_NEAR(static_cast<double>(texture->renderCount()), 30.0, 1.0);
  const auto* last = texture->lastRequest();
  ASSERT_NE(last, nullptr);
  auto* sprite = renderer->CurrentPreview()->GetComponentInChildren<engine::SpriteRenderer>();
  ASSERT_NE(sprite, nullptr);
  // The request lists what was drawn by object name, so the minion's sprite is looked up by its
  // name.
  EXPECT_NE(std::find(last->objects.begin(), last->objects.end(), sprite->gameObject()->name()), last->objects.end());

  renderer->ClearPreview();
  EXPECT_FALSE(camera->enabled());
  // Hiding also wipes the texture, so the last picture of the minion does not stay in the image.
  EXPECT_EQ(texture->lastRequest()->kind, engine::RenderTexture::Request::Kind::Clear);
  const int64_t renders = texture->renderCount();
  RunFrames(30, 1.0f / 60.0f);
  EXPECT_EQ(texture->renderCount(), renders) << "nothing is rendered while hidden";
  // Time was stopped for this test and is set running again here.
  clock().SetTimeScale(1.0f);
}

TEST_F(MinionPreviewRendering, AMinionAskedForWhileHiddenShowsOnEnableAndComesBackAfterADisable) {
  Build(false);
  renderer->ShowPreview(MINION_A);
  // While the host is off the call just notes the id. No instance is made, hence the empty cache.
  EXPECT_EQ(renderer->PendingMinionId(), MINION_A);
  EXPECT_EQ(renderer->CachedCount(), 0u);
  host->SetActive(true);
  RunFrames(1);
  EXPECT_EQ(renderer->CurrentMinionId(), MINION_A);
  engine::GameObject* first = renderer->CurrentPreview();
  ASSERT_NE(first, nullptr);
  // Holding the old texture lets the test ask about it after the renderer has let go. It also
  // keeps its address in use, so the later comparison with the new texture means something.
  const std::shared_ptr<engine::RenderTexture> texture = renderer->Texture();

  host->SetActive(false);
  EXPECT_EQ(renderer->Texture(), nullptr);
  EXPECT_FALSE(texture->IsCreated()) << "the texture is released";
  EXPECT_EQ(camera->targetTexture(), nullptr);
  EXPECT_EQ(image->texture(), nullptr);
  EXPECT_EQ(renderer->CurrentMinionId(), -1);
  // Disabling moves the shown minion back to pending while the current id becomes -1, and that is
  // how the next enable knows what to show.
  EXPECT_EQ(renderer->PendingMinionId(), MINION_A);
  host->SetActive(true);
  RunFrames(1);
  EXPECT_EQ(renderer->CurrentMinionId(), MINION_A);
  EXPECT_EQ(renderer->CurrentPreview(), first) << "the same instance comes back";
  EXPECT_TRUE(first->activeSelf());
  ASSERT_NE(renderer->Texture(), nullptr);
  EXPECT_NE(renderer->Texture(), texture) << "a new texture";
  EXPECT_TRUE(camera->enabled());
}

TEST_F(MinionPreviewRendering, InstancesAreKeptPerMinionAndReused) {
  Build();
  renderer->ShowPreview(MINION_A);
  engine::GameObject* a = renderer->CurrentPreview();
  renderer->ShowPreview(MINION_B);
  engine::GameObject* b = renderer->CurrentPreview();
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  EXPECT_FALSE(a->activeSelf());
  renderer->ShowPreview(MINION_A);
  EXPECT_EQ(renderer->CurrentPreview(), a);
  EXPECT_TRUE(a->activeSelf());
  EXPECT_FALSE(b->activeSelf()) << "hidden, not destroyed";
  EXPECT_EQ(renderer->CachedCount(), 2u);
  // The renderer is not told about this, so its cache still has an entry for the minion. The next
  // ShowPreview must notice the dead instance and replace it in the same entry, which is why the
  // count stays at 2.
  engine::Object::DestroyImmediate(b);  // destroyed elsewhere: made again
  renderer->ShowPreview(MINION_B);
  b = renderer->CurrentPreview();
  ASSERT_NE(b, nullptr);
  EXPECT_TRUE(b->activeSelf());
  EXPECT_EQ(renderer->CachedCount(), 2u);
  renderer->ShowPreview(99999);  // no such minion: nothing is shown, rendering stays off
  EXPECT_EQ(renderer->CurrentMinionId(), -1);
  EXPECT_FALSE(camera->enabled());
  // A Ref turns false once its object is destroyed; the raw pointers could not be asked that.
  const engine::Ref<engine::GameObject> keptA(a), keptB(b);
  renderer->ClearAllPreviews();
  RunFrames(1);
  EXPECT_EQ(renderer->CachedCount(), 0u);
  EXPECT_FALSE(keptA || keptB) << "every kept instance is destroyed";
}

TEST_F(MinionPreviewRendering, AnImageWithoutAreaKeepsTheCameraAndSaysWhy) {
  Build(false, 0.0f);
  // Camera and renderer start with the same 3.0. At 1440 x 3040 a computed size would be about
  // 2.9995, far enough from 3 for the float check to notice, so the value must have been left
  // untouched.
  camera->SetOrthographicSize(3.0f);
  renderer->_cameraSize = 3.0f;
  host->SetActive(true);
  EXPECT_TRUE(HasLog(engine::LogLevel::Warning, "[MinionPreviewRenderer] Invalid rect: "));
  EXPECT_FLOAT_EQ(camera->orthographicSize(), 3.0f);
}

// ---------------------------------------------------------------- the screen template per minion

class MinionScreenPreview : public test_ui::MinionScreenTest {};

TEST_F(MinionScreenPreview, ShowsEachMinionsTemplateOnceAndHidesForIdsBelowOne) {
  engine::GameObject* go = engine::GameObject::Create("Host");
  go->AddComponent<engine::RectTransform>()->SetSizeDelta({300.0f, 300.0f});
  auto* preview = go->AddComponent<game::MinionPreview>();
  // Asked before a registry is set, which must leave nothing shown and not fail.
  preview->ShowPreview(MINION_A);
  EXPECT_EQ(preview->CurrentPreview(), nullptr) << "no registry, nothing shown";
  preview->_prefabRegistry = game::MinionScreenTemplates::PreviewRegistry();
  preview->ShowPreview(MINION_A);
  engine::GameObject* a = preview->CurrentPreview();
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->transform()->parent(), preview->PreviewParent());
  // The template brings a renderer of its own; these frames let it start and take up its minion.
  RunFrames(2);
  auto* filmed = a->GetComponent<MinionPreviewRenderer>();
  ASSERT_NE(filmed, nullptr);
  EXPECT_EQ(filmed->CurrentMinionId(), MINION_A) << "the template films its own minion";
  preview->ShowPreview(MINION_A);
  EXPECT_EQ(preview->CachedCount(), 1u);
  preview->ShowPreview(MINION_B);
  preview->ShowPreview(MINION_A);
  EXPECT_EQ(preview->CurrentPreview(), a);
  EXPECT_EQ(preview->CachedCount(), 2u);
  for (int32_t id : {0, -3}) {
    // Shown again in each round, so that the id below one has a visible instance to hide. Hiding
    // keeps the instance: the call after the loop shows the same one.
    preview->ShowPreview(MINION_A);
    preview->ShowPreview(id);
    EXPECT_FALSE(a->activeSelf()) << id;
    EXPECT_EQ(preview->CurrentMinionId(), -1);
  }
  preview->ShowPreview(MINION_A);
  EXPECT_TRUE(a->activeSelf());
  const engine::Ref<engine::GameObject> kept(a);
  preview->ClearAllPreviews();
  RunFrames(1);
  EXPECT_FALSE(kept) << "destroyed by ClearAllPreviews";
  EXPECT_EQ(preview->CachedCount(), 0u);
}

TEST_F(MinionScreenPreview, TheManagementTabFilmsTheEquippedMinion) {
  // The minion is unlocked before it is put into slot 0, and this has to be done before the screen
  // opens.
  minions->ForceUnlockMinion(MINION_A);
  ASSERT_TRUE(minions->EquipMinion(MINION_A, 0));
  auto* main = Open<game::MinionMainUI>();
  ASSERT_TRUE(Tap("ManagementTabButton"));
  RunFrames(3);
  MinionPreviewRenderer* shown = nullptr;
  // Slots may be empty or have no preview, so both are checked before the id is compared. If no
  // slot shows the minion, the pointer stays null and the assertion after the loop stops the test.
  for (auto& info : main->_minionManagement.Get()->minionInfos) {
    game::MinionPreview* preview = info.Get() != nullptr ? info.Get()->MPRenderer() : nullptr;
    if (preview != nullptr && preview->CurrentMinionId() == MINION_A)
      shown = preview->CurrentPreview()->GetComponent<MinionPreviewRenderer>();
  }
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->CurrentMinionId(), MINION_A);
  ASSERT_NE(shown->Texture(), nullptr);
  // A texture alone could still be blank; a render count above zero shows that the minion was
  // filmed within the three frames.
  EXPECT_GT(shown->Texture()->renderCount(), 0);
}

}  // namespace minion_preview_test
