/*
 * Sizes, offsets and hit-tests UI elements from the engine's lifecycle, per-frame and pointer
 * callbacks. The fitter works out one size per axis in SizeOnAxis and Apply writes it; Apply also
 * stores the parent and canvas size that LateUpdate compares to tell when a new fit is due. The
 * safe-area helper captures its starting layout and the screen's rectangles in Awake, and
 * UpdatePosition derives each result from that capture, so Awake has to come first. The clickable
 * text turns a pointer position into a link index and passes the link to its listeners.
 */
#include "pellum/ui_service/LayoutViews.h"

#include <cmath>
#include <limits>

#include "engine/object/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLayout.h"
#include "engine/util/Approximately.h"

namespace pellum {

namespace {

// Compares the squared distance with the squared tolerance, which saves a square root: 1e-10
// stands for a distance of 0.00001.
bool Near(engine::Vector2 a, engine::Vector2 b) {
  const float dx = a.x - b.x;
  const float dy = a.y - b.y;
  return dx * dx + dy * dy < 1e-10f;
}

float Axis(engine::Vector2 v, int32_t axis) { return axis == 0 ? v.x : v.y; }

}  // namespace

// ---- AdjustScreenSizeFitterView ----

engine::RectTransform* AdjustScreenSizeFitterView::CanvasRect() {
  // The search starts at the parent, so a canvas on the element itself is not taken as the one to
  // fit into. A failed search stores nothing and is tried again on the next call.
  if (!_canvasTransform) {
    engine::Transform* parent = transform() ? transform()->parent() : nullptr;
    engine::Canvas* canvas = parent ? parent->GetComponentInParent<engine::Canvas>(true) : nullptr;
    if (canvas != nullptr) _canvasTransform.Reset(canvas->rectTransform());
  }
  return _canvasTransform.Get();
}

engine::RectTransform* AdjustScreenSizeFitterView::OwnRect() {
  if (!_rectTransform) _rectTransform.Reset(GetComponent<engine::RectTransform>());
  return _rectTransform.Get();
}

engine::Vector2 AdjustScreenSizeFitterView::ReadCanvasSize() {
  engine::RectTransform* canvas = CanvasRect();
  _previousSize = canvas ? canvas->size() : engine::Vector2{};
  return _previousSize;
}

// Reads _rectTransform directly because a const method cannot fill it through OwnRect. Until that
// reference is set, minimum, flexible and current stay 0 and the result is 0.
float AdjustScreenSizeFitterView::SizeOnAxis(int32_t axis, engine::Vector2 canvasSize) const {
  const auto* rect = _rectTransform.Get();
  const float padding = axis == 0 ? _padding.left + _padding.right : _padding.top + _padding.bottom;
  const float available = Axis(canvasSize, axis) - padding;
  float minimum = 0.0f;
  float flexible = 0.0f;
  float current = 0.0f;
  if (rect != nullptr) {
    const engine::LayoutItem item = engine::LayoutUtility::ItemFor(rect);
    minimum = axis == 0 ? item.minWidth : item.minHeight;
    flexible = axis == 0 ? item.flexibleWidth : item.flexibleHeight;
    current = Axis(rect->sizeDelta(), axis);
  }
  // The minimum wins over the canvas, so the element may overflow. With a canvas width of 1000 and
  // paddings of 20 and 20, available is 960: a minimum of 1100 gives 1100.
  if (minimum > 0.0f && available < minimum) return minimum;
  // A flexible value above 1 is read as a size in canvas units, and it is used only if it fits the
  // space and exceeds the minimum.
  if (flexible > 1.0f && flexible <= available && minimum < flexible) return flexible;
  // The remaining case only lowers the current size: with 960 available, 1200 becomes 960 but 800
  // stays 800. A padding that uses up the whole canvas leaves the size as it is.
  return available > 0.0f && available < current ? available : current;
}

void AdjustScreenSizeFitterView::Apply() {
  if (!isActiveAndEnabled()) return;
  engine::RectTransform* rect = OwnRect();
  if (rect == nullptr) return;
  // The parent and, through ReadCanvasSize, the canvas size are recorded even if neither axis
  // changes. Without this LateUpdate would see a difference and fit again every frame.
  _fittedParent.Reset(rect->parent());
  const engine::Vector2 canvasSize = ReadCanvasSize();
  for (int32_t axis = 0; axis < 2; ++axis) {
    const float size = SizeOnAxis(axis, canvasSize);
    if (engine::Approximately(size, Axis(rect->sizeDelta(), axis))) continue;
    rect->SetSizeWithCurrentAnchors(axis == 0 ? engine::RectTransform::Axis::Horizontal : engine::RectTransform::Axis::Vertical,
                                    size);
  }
}

void AdjustScreenSizeFitterView::OnEnable() { Apply(); }

void AdjustScreenSizeFitterView::OnDisable() {
  // Rebuilds the layout at once but does not itself put back the size from before the fit.
  if (engine::RectTransform* rect = OwnRect()) engine::LayoutRebuilder::ForceRebuildLayoutImmediate(rect);
}

void AdjustScreenSizeFitterView::LateUpdate() {
  // A new parent is checked first, since Apply also refreshes the stored canvas size and makes the
  // second comparison needless in this frame.
  if (transform() != nullptr && transform()->parent() != _fittedParent.Get()) {
    Apply();
    return;
  }
  engine::RectTransform* canvas = CanvasRect();
  if (canvas == nullptr) return;
  const engine::Vector2 size = canvas->size();
  const float dx = size.x - _previousSize.x;
  const float dy = size.y - _previousSize.y;
  if (dx * dx + dy * dy >= 1e-10f) Apply();
}

// ---- SafeAreaHelperView ----

void SafeAreaHelperView::Awake() {
  if (!_rectTransform) _rectTransform.Reset(GetComponent<engine::RectTransform>());
  // The lookup happens only when both components are zero; setting just one keeps the pair as
  // given. If no canvas is found the resolution stays zero, and the offsets computed from it are
  // zero too.
  if (_refResolution.x == 0.0f && _refResolution.y == 0.0f) {
    engine::Canvas* canvas = GetComponentInParent<engine::Canvas>(true);
    if (canvas != nullptr) _refResolution = canvas->rootCanvas()->referenceResolution();
  }
  if (engine::RectTransform* rect = _rectTransform.Get()) {
    // Must be captured before UpdatePosition first moves the element, because these values are the
    // base of every later result.
    _initAnchoredPosition = rect->anchoredPosition();
    _initSizeDelta = rect->sizeDelta();
  }
  const engine::Vector2 screen = engine::Screen::size();
  _resolution = {0.0f, 0.0f, screen.x, screen.y};
  _safeArea = engine::Screen::safeArea();
}

void SafeAreaHelperView::OnEnable() { UpdatePosition(); }

void SafeAreaHelperView::Update() {
  if (_onUpdate) UpdatePosition();
}

// Both bounds are strict, so a position exactly on an edge counts as outside. With
// _checkAreaBounds off the answer is false, and the callers then apply the offset.
bool SafeAreaHelperView::HeightInBounds(engine::Vector2 position) const {
  return _checkAreaBounds && _safeArea.y < position.y && position.y < _safeArea.y + _safeArea.height;
}

bool SafeAreaHelperView::WidthInBounds(engine::Vector2 position) const {
  return _checkAreaBounds && _safeArea.x < position.x && position.x < _safeArea.x + _safeArea.width;
}

void SafeAreaHelperView::UpdatePosition() {
  engine::RectTransform* rect = _rectTransform.Get();
  // Equal rectangles mean the whole screen is usable and there is nothing to do. The size checks
  // keep the divisions below from dividing by zero.
  if (rect == nullptr || _safeArea == _resolution || _resolution.width <= 0.0f || _resolution.height <= 0.0f) return;
  const engine::Vector2 anchorMin = rect->anchorMin();
  const engine::Vector2 anchorMax = rect->anchorMax();
  // Starts from the captured position rather than the current one, so calls repeated by Update do
  // not add up their offsets.
  engine::Vector2 position = _initAnchoredPosition;
  if (Near(anchorMin, {0.0f, 0.0f}) && Near(anchorMax, {1.0f, 1.0f})) {
    engine::Vector2 size = _initSizeDelta;
    if (!_ignoreHeight && !HeightInBounds(position)) {
      const float a = _refResolution.y * ((_safeArea.y + _safeArea.height) - (_resolution.y + _resolution.height)) /
                      _resolution.height * 0.5f;
      size.y -= a;
      position.y += a;
    }
    if (!_ignoreWidth && !WidthInBounds(position)) {
      const float a = (_safeArea.x - _resolution.x) * _refResolution.x / _resolution.width * 0.5f;
      size.x -= a;
      position.x += a;
    }
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(position);
    return;
  }
  // An axis is moved only where its two anchors coincide; one that is stretched on its own keeps
  // its captured position.
  if (!_ignoreHeight && engine::Approximately(anchorMin.y, anchorMax.y) && !HeightInBounds(position)) {
    // An element anchored to the bottom edge moves up by the lower inset; other anchors, the
    // centre included, use the upper one, which is zero or negative. On a screen 2000 high with a
    // safe area ending at 1900 and a reference height of 1000, the inset is -100 and the element
    // moves by 1000 * -100 / 2000 = -50.
    const float inset = anchorMax.y <= 0.0f ? _safeArea.y - _resolution.y
                                            : (_safeArea.y + _safeArea.height) - (_resolution.y + _resolution.height);
    position.y += _refResolution.y * inset / _resolution.height;
  }
  if (!_ignoreWidth && engine::Approximately(anchorMin.x, anchorMax.x) && !WidthInBounds(position)) {
    const float inset = anchorMax.x <= 0.0f ? _safeArea.x - _resolution.x
                                            : (_safeArea.x + _safeArea.width) - (_resolution.x + _resolution.width);
    position.x += _refResolution.x * inset / _resolution.width;
  }
  rect->SetAnchoredPosition(position);
}

// ---- InteractableTextView ----

void InteractableTextView::Awake() {
  if (!_text) _text.Reset(GetComponent<engine::Text>());
}

int32_t InteractableTextView::FindNearestLink(const engine::Text& text, engine::Vector2 screen) {
  const engine::RichText& parsed = text.Parsed();
  const engine::RectTransform* rect = text.rectTransform();
  if (parsed.links.empty() || rect == nullptr) return -1;
  // An exact hit is returned at once; the distance search is only for points that miss the links.
  const int32_t hit = text.FindIntersectingLink(screen);
  if (hit >= 0) return hit;
  const engine::Vector2 local = rect->ScreenToLocal(screen);
  int32_t nearest = -1;
  float best = std::numeric_limits<float>::max();
  for (const engine::GlyphBox& glyph : text.Layout().glyphs) {
    // Glyphs without a matching character style are skipped, which keeps the index into styles in
    // range.
    if (glyph.charIndex < 0 || static_cast<size_t>(glyph.charIndex) >= parsed.styles.size()) continue;
    const int32_t link = parsed.styles[static_cast<size_t>(glyph.charIndex)].link;
    if (link < 0) continue;
    // Distance to the box along x, 0 within its width. For a box from 10 to 20 and a point at 25
    // it is max(-15, 0, 5) = 5.
    const float dx = std::max({glyph.box.xMin() - local.x, 0.0f, local.x - glyph.box.xMax()});
    const float dy = std::max({glyph.box.yMin() - local.y, 0.0f, local.y - glyph.box.yMax()});
    const float distance = dx * dx + dy * dy;
    // The strict comparison lets the earlier glyph win a tie.
    if (distance < best) {
      best = distance;
      nearest = link;
    }
  }
  return nearest;
}

void InteractableTextView::OnPointerClick(engine::PointerEventData& e) {
  engine::Text* text = _text.Get();
  if (text == nullptr) return;
  const int32_t index = InteractableType == InteractableTextType::NearestLink ? FindNearestLink(*text, e.position)
                                                                             : text->FindIntersectingLink(e.position);
  if (index < 0) return;
  // Takes a copy, so the listeners' argument stays valid even if one of them changes the label's
  // text and with it the parsed links.
  const engine::RichTextLink link = text->Parsed().links[static_cast<size_t>(index)];
  OnLinkedInfoClicked.Invoke(link);
}

}  // namespace pellum
