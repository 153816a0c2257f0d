/*
 * Sizes and orders canvases against the current screen, whose state lives in UiSystem::Current.
 * The topmost canvas of a hierarchy decides the scale, and ApplyScreen writes it to that canvas's
 * transform; nested canvases take the root's scale and, unless they override it, its sorting
 * order. The Screen functions at the end read and change the shared state, and a new resolution
 * places the root canvases again.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/object/GameObject.h"
#include "engine/ui/CanvasLookup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace engine {

// Both sides must be above zero because scaleFactor divides by them; other sizes leave the old
// value.
void Canvas::SetReferenceResolution(Vector2 r) {
  if (r.x > 0.0f && r.y > 0.0f) _referenceResolution = r;
}

void Canvas::SetMatchWidthOrHeight(float match) { _match = std::clamp(match, 0.0f, 1.0f); }

// The walk goes on to the top instead of stopping at the first canvas, so the outermost one wins;
// with none above, the canvas is its own root.
Canvas* Canvas::rootCanvas() const {
  Canvas* root = const_cast<Canvas*>(this);
  for (Transform* t = transform() ? transform()->parent() : nullptr; t; t = t->parent()) {
    if (auto* c = detail::CanvasOn(t->gameObject())) root = c;
  }
  return root;
}

bool Canvas::isRootCanvas() const { return rootCanvas() == this; }

int32_t Canvas::EffectiveSortingOrder() const {
  if (isRootCanvas() || _overrideSorting) return _sortingOrder;
  return rootCanvas()->_sortingOrder;
}

float Canvas::scaleFactor() const {
  if (!isRootCanvas()) return rootCanvas()->scaleFactor();
  const Vector2 screen = Screen::size();
  if (screen.x <= 0.0f || screen.y <= 0.0f) return 1.0f;
  const float logW = std::log2(screen.x / _referenceResolution.x);
  const float logH = std::log2(screen.y / _referenceResolution.y);
  // Blends the two ratios in log space. With a reference of 800x600 and a screen of 1600x600 the
  // logs are 1 and 0: match 0 gives 2, match 1 gives 1, and 0.5 gives about 1.41.
  return std::exp2(logW + (logH - logW) * _match);
}

Vector2 Canvas::CanvasSize() const {
  const float s = scaleFactor();
  return Screen::size() / (s > 0.0f ? s : 1.0f);
}

RectTransform* Canvas::rectTransform() const { return RequireRectTransform(gameObject()); }

void Canvas::ForceUpdateCanvases() { UiSystem::Current().RefreshLayout(); }

// Starts at the element itself. Disabled canvases and nested ones without their own sorting are
// passed over; null means no canvas qualifies.
Canvas* Canvas::SortingCanvasOf(const GameObject* element) {
  for (Transform* t = element ? element->transform() : nullptr; t; t = t->parent()) {
    if (auto* c = detail::CanvasOn(t->gameObject()); c && c->isActiveAndEnabled()) {
      if (c->isRootCanvas() || c->overrideSorting()) return c;
    }
  }
  return nullptr;
}

void Canvas::ApplyScreen() {
  if (!isRootCanvas()) return;
  Transform* t = transform();
  if (!t) return;
  const float s = scaleFactor();
  const Vector2 centre = Screen::size() * 0.5f;
  if (t->lossyScale() != Vector2{s, s} || t->position() != centre || t->rotation() != 0.0f) {
    t->SetRotation(0.0f);
    const Vector2 parentScale = t->parent() ? t->parent()->lossyScale() : Vector2::one();
    // Divides by the parent's scale so the world scale comes out as s: 2 under a parent of 0.5
    // needs 4. A zero parent scale cannot be divided out, so s is used directly.
    t->SetLocalScale({parentScale.x != 0.0f ? s / parentScale.x : s, parentScale.y != 0.0f ? s / parentScale.y : s});
    t->SetPosition(centre);
  }
}

void Canvas::Awake() { RequireRectTransform(gameObject()); }

void Canvas::OnEnable() {
  auto& ui = UiSystem::Current();
  // Each enabling takes a new stamp, before the canvas is registered.
  _stamp = ui.NextStamp();
  ui.Register(this);
  ApplyScreen();
}

void Canvas::OnDisable() { UiSystem::Current().Unregister(this); }

int32_t Screen::width() { return static_cast<int32_t>(UiSystem::Current().screenSize.x); }
int32_t Screen::height() { return static_cast<int32_t>(UiSystem::Current().screenSize.y); }
Vector2 Screen::size() { return UiSystem::Current().screenSize; }
void Screen::SetResolution(int32_t width, int32_t height) {
  if (width <= 0 || height <= 0) return;
  // Stored before the placement below, since canvas scale and size are derived from it.
  UiSystem::Current().screenSize = {static_cast<float>(width), static_cast<float>(height)};
  for (Canvas* c : UiSystem::Current().canvases()) {
    if (c->isRootCanvas() && c->rectTransform()) c->rectTransform()->PlaceSubtree();
  }
}

Rect Screen::safeArea() {
  const UiSystem& ui = UiSystem::Current();
  // A set area stays as given when the resolution changes; without one the whole screen is
  // returned.
  if (ui.safeArea) return *ui.safeArea;
  return {0.0f, 0.0f, ui.screenSize.x, ui.screenSize.y};
}
void Screen::SetSafeArea(Rect area) { UiSystem::Current().safeArea = area; }
void Screen::ClearSafeArea() { UiSystem::Current().safeArea.reset(); }
DeviceOrientation Screen::deviceOrientation() { return UiSystem::Current().deviceOrientation; }
void Screen::SetDeviceOrientation(DeviceOrientation orientation) { UiSystem::Current().deviceOrientation = orientation; }

}  // namespace engine
