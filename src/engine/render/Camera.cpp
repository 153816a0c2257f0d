/*
 * Maps points between world, viewport and screen for an orthographic view, tests which renderers
 * fall inside it, and passes a rendered picture through the object's image effects. The
 * conversions and Sees build on viewSize and Center, which are worked out afresh on each call, so
 * a result holds only until the camera moves or its target changes size. Render rasterises nothing
 * itself: it logs a request naming the objects that Sees accepts.
 */
#include "engine/render/Camera.h"

#include <algorithm>

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/render/Graphics.h"
#include "engine/render/ImageEffect.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"

namespace engine {

void Camera::Awake() { RenderSystem::Default().Register(this); }

std::vector<Camera*> Camera::allCameras() { return RenderSystem::Default().Cameras(); }

Camera* Camera::main() {
  for (Camera* c : allCameras())
    if (!c->_target && c->gameObject()->CompareTag(kMainCameraTag)) return c;
  return nullptr;
}

int32_t Camera::pixelWidth() const { return _target ? _target->width() : Screen::width(); }
int32_t Camera::pixelHeight() const { return _target ? _target->height() : Screen::height(); }

void Camera::SetTargetTexture(std::shared_ptr<RenderTexture> texture) { _target = std::move(texture); }

float Camera::aspect() const {
  // Zero stands for "not fixed", which is what ResetAspect stores; a negative value falls through
  // to the computed ratio too.
  if (_aspect > 0.0f) return _aspect;
  int32_t h = pixelHeight();
  return h > 0 ? static_cast<float>(pixelWidth()) / static_cast<float>(h) : 1.0f;
}

// _size is half the height: size 5 at aspect 2 shows 20 by 10 units.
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

bool Camera::Sees(const Renderer& renderer) const {
  if (!renderer.isVisible()) return false;
  const GameObject* go = renderer.gameObject();
  const int32_t layer = go->layer();
  // The range check must come before the shift, which is undefined for a negative count or one
  // above 31.
  if (layer < 0 || layer > 31 || (_cullingMask & (1u << layer)) == 0) return false;
  if (_planeDistance < _near || _planeDistance > _far) return false;
  const Transform* t = renderer.transform();
  Vector2 lo = t->position(), hi = lo;
  if (const auto* sr = dynamic_cast<const SpriteRenderer*>(&renderer); sr && sr->sprite()) {
    const Vector2 size = Vector2::Scale(sr->size(), t->lossyScale());
    const Vector2 pivot = sr->sprite()->pivot();
    // The pivot is a fraction of the size: at (10, 0) with size (2, 4) and pivot (0.5, 0), the
    // quad runs from (9, 0) to (11, 4).
    const Vector2 a = lo - Vector2{pivot.x * size.x, pivot.y * size.y};
    const Vector2 b = a + size;
    // A turned sprite: the circle around its quad.
    const float reach = t->rotation() != 0.0f ? (b - a).magnitude() : 0.0f;
    // A negative scale puts b below a, hence min and max. The reach is the quad's whole diagonal,
    // so while the pivot lies within the quad the box holds the sprite at any angle, at the price
    // of accepting some that are just out of view.
    lo = {std::min(a.x, b.x) - reach, std::min(a.y, b.y) - reach};
    hi = {std::max(a.x, b.x) + reach, std::max(a.y, b.y) + reach};
  }
  const Vector2 half = viewSize() * 0.5f;
  const Vector2 c = Center();
  // Touching the edge of the view counts as seen.
  return hi.x >= c.x - half.x && lo.x <= c.x + half.x && hi.y >= c.y - half.y && lo.y <= c.y + half.y;
}

// An enabled effect that leaves the picture as it is does not count here, though RenderImage still
// runs it.
bool Camera::HasImageEffects() const {
  for (const ImageEffect* effect : gameObject()->GetComponents<ImageEffect>())
    if (effect->isActiveAndEnabled() && !effect->LeavesPictureAsIs()) return true;
  return false;
}

void Camera::RenderImage(const std::shared_ptr<RenderTexture>& source, RenderTexture* destination) {
  if (!source) return;
  std::vector<ImageEffect*> effects;
  for (ImageEffect* effect : gameObject()->GetComponents<ImageEffect>())
    if (effect->isActiveAndEnabled()) effects.push_back(effect);
  if (effects.empty()) {
    Graphics::Blit(*source, destination);
    return;
  }
  std::shared_ptr<RenderTexture> picture = source;
  for (size_t i = 0; i < effects.size(); ++i) {
    const bool last = i + 1 == effects.size();
    // With three effects the chain is source to A, A to B, B to destination; the last one needs no
    // temporary.
    std::shared_ptr<RenderTexture> next =
        last ? nullptr : RenderTexture::GetTemporary(source->width(), source->height(), source->depth(), source->format());
    effects[i]->OnRenderImage(picture, last ? destination : next.get());
    // Only temporaries go back to the pool; the source stays the caller's.
    if (picture != source) RenderTexture::ReleaseTemporary(picture);
    picture = std::move(next);
  }
  // Drops the pass and render targets the effects may have left set, so later drawing does not
  // pick them up.
  Graphics::ResetState();
}

bool Camera::Render() {
  if (!_target || !_target->IsCreated()) return false;
  RenderTexture::Request request;
  request.kind = RenderTexture::Request::Kind::Render;
  request.camera = Ref<Camera>(this);
  request.cameraName = gameObject()->name();
  for (Renderer* r : RenderSystem::Default().DrawList())
    if (Sees(*r)) request.objects.push_back(r->gameObject()->name());
  _target->Log(std::move(request));
  return true;
}

}  // namespace engine
