#pragma once
// An orthographic camera looking at the plane from its object's world position: it shows
// 2 × orthographicSize world units of height and aspect × that of width on a screen of
// Screen::width() × Screen::height() pixels (origin bottom-left, y up, as the UI's screen
// coordinates). The main camera is the first enabled camera, in creation order, whose object
// is active and tagged "MainCamera". A shake moves the camera's transform; every conversion
// reads the position as it is at that moment.
//
// A camera with a target texture (RenderTexture.h) draws into that texture instead of the screen:
// its pixel size is the texture's, it is never the main camera, and a backend that draws targets
// redraws the texture after every frame while the camera is enabled. Render() draws it once now,
// enabled or not (headless: the texture logs the request with what the camera saw). A camera
// draws the renderers whose object layer is in its culling mask, and only while the plane lies
// between its clip planes (planeDistance: how far the camera stands in front of the plane).

#include <memory>
#include <vector>

#include "engine/core/Vector2.h"
#include "engine/object/Component.h"
#include "engine/ui/Color.h"

namespace engine {

class Renderer;
class RenderTexture;

class Camera : public Component {
 public:
  static constexpr const char* kMainCameraTag = "MainCamera";

  Camera() { SetReceivesFrameCalls(false); }

  static Camera* main();
  // Enabled cameras of active objects, in creation order.
  static std::vector<Camera*> allCameras();
  static constexpr uint32_t kEverything = 0xFFFFFFFFu;

  bool orthographic() const { return true; }
  float orthographicSize() const { return _size; }
  void SetOrthographicSize(float size) { _size = size; }
  // The target's width / height, unless SetAspect fixed another until ResetAspect.
  float aspect() const;
  void SetAspect(float aspect) { _aspect = aspect; }
  void ResetAspect() { _aspect = 0.0f; }
  int32_t pixelWidth() const;
  int32_t pixelHeight() const;
  Color backgroundColor() const { return _background; }
  void SetBackgroundColor(Color c) { _background = c; }

  const std::shared_ptr<RenderTexture>& targetTexture() const { return _target; }
  void SetTargetTexture(std::shared_ptr<RenderTexture> texture);
  // One bit per object layer (GameObject::layer 0..31); every layer by default.
  uint32_t cullingMask() const { return _cullingMask; }
  void SetCullingMask(uint32_t mask) { _cullingMask = mask; }
  float nearClipPlane() const { return _near; }
  void SetNearClipPlane(float distance) { _near = distance; }
  float farClipPlane() const { return _far; }
  void SetFarClipPlane(float distance) { _far = distance; }
  float planeDistance() const { return _planeDistance; }
  void SetPlaneDistance(float distance) { _planeDistance = distance; }

  // Whether the camera draws this renderer now: visible, on a layer of the mask, the plane
  // within the clip planes, and its bounds (a sprite's quad, else its position) in view.
  bool Sees(const Renderer& renderer) const;
  // Draws once into the target texture now: false without a created target.
  bool Render();

  // The image hook: hands a rendered picture of this camera (source) to the enabled image effects
  // on its object (ImageEffect), in component order, each drawing into a temporary texture that
  // is the next one's source and the last into destination (none: the screen); without an effect
  // the picture is copied there. A backend calls it once per drawn frame of the camera.
  void RenderImage(const std::shared_ptr<RenderTexture>& source, RenderTexture* destination);
  // Whether an enabled image effect would change the picture now (ImageEffect::LeavesPictureAsIs).
  bool HasImageEffects() const;

  // World units visible: (width, height).
  Vector2 viewSize() const;
  Vector2 WorldToScreenPoint(Vector2 world) const;
  Vector2 ScreenToWorldPoint(Vector2 screen) const;
  // Viewport: (0, 0) bottom-left to (1, 1) top-right.
  Vector2 WorldToViewportPoint(Vector2 world) const;
  Vector2 ViewportToWorldPoint(Vector2 viewport) const;

 protected:
  void Awake() override;

 private:
  Vector2 Center() const;
  float _size = 5.0f;
  Color _background{0.19f, 0.3f, 0.47f, 1.0f};
  std::shared_ptr<RenderTexture> _target;
  uint32_t _cullingMask = kEverything;
  float _near = 0.3f;
  float _far = 1000.0f;
  float _planeDistance = 10.0f;
  float _aspect = 0.0f;
};

}  // namespace engine
