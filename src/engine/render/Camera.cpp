#include "engine/render/Camera.h"

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Canvas.h"

namespace engine {

void Camera::Awake() { RenderSystem::Default().Register(this); }

std::vector<Camera*> Camera::allCameras() { return RenderSystem::Default().Cameras(); }

Camera* Camera::main() {
  for (Camera* c : allCameras())
    if (c->gameObject()->CompareTag(kMainCameraTag)) return c;
  return nullptr;
}

int32_t Camera::pixelWidth() const { return Screen::width(); }
int32_t Camera::pixelHeight() const { return Screen::height(); }

float Camera::aspect() const {
  int32_t h = pixelHeight();
  return h > 0 ? static_cast<float>(pixelWidth()) / static_cast<float>(h) : 1.0f;
}

Vector2 Camera::viewSize() const { return {2.0f * _size * aspect(), 2.0f * _size}; }

Vector2 Camera::Center() const { return transform() ? transform()->position() : Vector2{}; }

Vector2 Camera::WorldToViewportPoint(Vector2 world) const {
  Vector2 view = viewSize();
  Vector2 rel = world - Center();
  return {view.x > 0 ? rel.x / view.x + 0.5f : 0.5f, view.y > 0 ? rel.y / view.y + 0.5f : 0.5f};
}

Vector2 Camera::ViewportToWorldPoint(Vector2 viewport) const {
  Vector2 view = viewSize();
  return Center() + Vector2{(viewport.x - 0.5f) * view.x, (viewport.y - 0.5f) * view.y};
}

Vector2 Camera::WorldToScreenPoint(Vector2 world) const {
  Vector2 v = WorldToViewportPoint(world);
  return {v.x * static_cast<float>(pixelWidth()), v.y * static_cast<float>(pixelHeight())};
}

Vector2 Camera::ScreenToWorldPoint(Vector2 screen) const {
  float w = static_cast<float>(pixelWidth()), h = static_cast<float>(pixelHeight());
  return ViewportToWorldPoint({w > 0 ? screen.x / w : 0.5f, h > 0 ? screen.y / h : 0.5f});
}

}  // namespace engine
