#pragma once
// Fits the main camera's view to the screen's shape (a scene-component manager that lives for the
// whole process): the playing field is designed for a 1440 x 3040 portrait screen and is never cut
// at the sides. A screen narrower than that keeps the reference width (a larger size); a wider
// one keeps the reference height (size 7) and shows more at the sides. Refits after each scene
// load (100 ms of game time later) and, through the tick service's per-frame callback while its
// object is enabled, whenever the screen's pixel size changes.

#include "engine/core/Vector2.h"
#include "engine/object/Ref.h"
#include "engine/render/Camera.h"
#include "engine/tasks/Task.h"
#include "game/core/managers/BaseManager.h"

namespace pellum {
class ITickService;
}

namespace game {

class CameraResolutionManager : public BaseManager {
 public:
  static constexpr float BASE_WIDTH = 1440.0f;
  static constexpr float BASE_HEIGHT = 3040.0f;
  static constexpr float BASE_ASPECT_RATIO = 0.47368422f;
  static constexpr float BASE_ORTHOGRAPHIC_SIZE = 7.0f;
  static constexpr int32_t SCENE_LOAD_REFIT_DELAY_MS = 100;

  struct BaseResolutionInfo {
    float width;
    float height;
    float aspectRatio;
    float orthographicSize;
  };

  // The orthographic size for a screen of the given aspect (pixel width / height).
  static float OrthographicSizeFor(float aspect);

  void RefreshCameraAdjustment() { AdjustCameraForResolution(); }
  float GetCurrentOrthographicSize() const { return _currentOrthographicSize; }
  static BaseResolutionInfo GetBaseResolutionInfo() {
    return {BASE_WIDTH, BASE_HEIGHT, BASE_ASPECT_RATIO, BASE_ORTHOGRAPHIC_SIZE};
  }

  engine::Task<> InitializeAsync() override;
  void Cleanup() override;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void FindMainCamera();
  void AdjustCameraForResolution();
  void CheckResolutionChange(float deltaTime);
  engine::Task<> RefitAfterSceneLoadAsync();

  pellum::ITickService* _tickService = nullptr;
  engine::Ref<engine::Camera> _mainCamera;
  float _currentOrthographicSize = BASE_ORTHOGRAPHIC_SIZE;
  engine::Vector2 _currentResolution{};
  bool _subscribed = false;
};

}  // namespace game
