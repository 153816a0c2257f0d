#pragma once
// An orthographic camera looking at the plane from its object's world position: it shows
// 2 × orthographicSize world units of height and aspect × that of width on a screen of
// Screen::width() × Screen::height() pixels (origin bottom-left, y up, as the UI's screen
// coordinates). The main camera is the first enabled camera, in creation order, whose object
// is active and tagged "MainCamera". A shake moves the camera's transform; every conversion
// reads the position as it is at that moment.

#include <vector>

#include "engine/core/Vector2.h"
#include "engine/object/Component.h"
#include "engine/ui/Color.h"

namespace engine {

class Camera : public Component {
 public:
  static constexpr const char* kMainCameraTag = "MainCamera";

  Camera() { SetReceivesFrameCalls(false); }

  static Camera* main();
  // Enabled cameras of active objects, in creation order.
  static std::vector<Camera*> allCameras();

  bool orthographic() const { return true; }
  float orthographicSize() const { return _size; }
  void SetOrthographicSize(float size) { _size = size; }
  float aspect() const;
  int32_t pixelWidth() const;
  int32_t pixelHeight() const;
  Color backgroundColor() const { return _background; }
  void SetBackgroundColor(Color c) { _background = c; }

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
};

}  // namespace engine
