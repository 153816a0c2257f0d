#pragma once
// A minion's battle object shown live in a screen (PreviewRendererBase: the camera, the texture,
// the capped renders): an instance of the minion's battle template, its battle behaviour and
// cooldown display switched off. The texture's side follows the screen in three steps (768, 1024,
// 2048); a minion's own preview settings frame it unless `_useInspectorDefaults` (its camera size
// times CAMERA_RESOLUTION_SCALE).
//
// A minion asked for while the image is hidden shows once the component is enabled (on the first
// frame the image is active, when the image only becomes active after this component's enable);
// disabling keeps the shown minion to bring back on the next enable. Main thread only.

#include <cstdint>

#include "engine/core/Vector2.h"
#include "game/battle/minions/BaseMinionController.h"
#include "game/ui/widgets/PreviewRendererBase.h"

namespace game {

class MinionPreviewRenderer : public PreviewRendererBase {
 public:
  static constexpr float CAMERA_RESOLUTION_SCALE = 0.75f;

  struct TextureSize {
    int32_t x = 512;
    int32_t y = 512;
  };

  MinionPreviewRenderer() : PreviewRendererBase(1.5f, 0.4f) {}

  // ---- layout (besides the base's) ----
  TextureSize _textureSize;
  bool _useInspectorDefaults = false;
  engine::Vector2 _previewOffset{};

  void ShowPreview(int32_t minionId);
  void SetTextureSize(int32_t width, int32_t height);
  void SetPreviewOffset(engine::Vector2 offset);
  void SetCameraSize(float size);
  void ApplyPreviewSetting(const MinionPreviewSettings& setting);

  // The side CalculateOptimalTextureSize gives for a screen.
  static int32_t OptimalTextureSizeFor(int32_t screenWidth, int32_t screenHeight);

  int32_t CurrentMinionId() const { return _currentMinionId; }
  int32_t PendingMinionId() const { return _pendingMinionId; }
  const MinionPreviewSettings& PreviewSettings() const { return _previewSettings; }

 protected:
  void OnEnable() override;
  void Update() override;
  void OnDisable() override;

  int32_t CalculateOptimalTextureSize() const override;
  engine::FilterMode TextureFilterMode() const override { return engine::FilterMode::Bilinear; }
  int32_t TextureAnisoLevel() const override { return 0; }
  void SetCurrentId(int32_t id) override { _currentMinionId = id; }
  void AdjustCameraToImageSize() override;

 private:
  void EnsureInitialized();
  engine::GameObject* CreatePreviewInstance(int32_t minionId);
  void ApplyPreviewSetting();
  void ShowPendingMinion();

  MinionPreviewSettings _previewSettings;
  int32_t _currentMinionId = -1;
  int32_t _pendingMinionId = -1;
};

}  // namespace game
