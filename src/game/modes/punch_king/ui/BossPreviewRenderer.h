#pragma once
// A live picture of a boss in a screen (PreviewRendererBase: the camera, the texture, the capped
// renders): an instance of the boss's battle template ("Prefabs/Enemies/{id}", loaded through
// ResourceManager) with its enemy behaviour and colliders switched off. The texture is sized for
// the device (512, 768 or 1024). A load that ends after the screen closed destroys what it made;
// of two overlapping loads the one that ends last is shown, and both instances are kept.
// Main thread only.

#include <cstdint>

#include "engine/object/Ref.h"
#include "engine/tasks/Task.h"
#include "game/ui/widgets/PreviewRendererBase.h"

namespace game {

class ResourceManager;

class BossPreviewRenderer : public PreviewRendererBase {
 public:
  static constexpr int32_t HIGH_QUALITY_TEXTURE_SIZE = 512;
  static constexpr const char* PREFAB_PATH_FORMAT = "Prefabs/Enemies/{0}";

  BossPreviewRenderer() : PreviewRendererBase(1.0f, 4.7f) {}

  // Started without awaiting by its callers.
  engine::Task<> ShowPreviewAsync(int32_t bossId);
  // Stored, and the camera's orthographic size follows at this screen.
  void SetCameraSize(float size);

  // The side CalculateOptimalTextureSize gives for a screen.
  static int32_t OptimalTextureSizeFor(int32_t screenWidth, int32_t screenHeight);

  int32_t CurrentBossId() const { return _currentBossId; }

 protected:
  int32_t CalculateOptimalTextureSize() const override;
  engine::FilterMode TextureFilterMode() const override { return engine::FilterMode::Trilinear; }
  int32_t TextureAnisoLevel() const override { return 4; }
  void SetCurrentId(int32_t id) override { _currentBossId = id; }
  void AdjustCameraToImageSize() override;

 private:
  engine::Task<engine::Ref<engine::GameObject>> CreatePreviewInstanceAsync(int32_t bossId);
  // The instance becomes the shown one: kept, current, camera on, fitted to the screen.
  void MakeCurrent(int32_t bossId, engine::GameObject* instance);

  int32_t _currentBossId = -1;
  engine::Ref<ResourceManager> _resourceManager;
};

}  // namespace game
