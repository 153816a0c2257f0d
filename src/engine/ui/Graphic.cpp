#include "engine/ui/Graphic.h"

#include <algorithm>

#include "engine/object/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Graphic::Awake() { RequireRectTransform(gameObject()); }

RectTransform* Graphic::rectTransform() const { return RequireRectTransform(gameObject()); }

Canvas* Graphic::canvas() const { return gameObject() ? gameObject()->GetComponentInParent<Canvas>() : nullptr; }

float Graphic::EffectiveAlpha() const { return _color.a * CanvasGroup::EffectiveAlpha(gameObject()); }

bool Graphic::Raycast(Vector2 screen) const {
  const RectTransform* rt = rectTransform();
  if (!rt || !rt->ContainsScreenPoint(screen)) return false;
  for (Transform* t = rt->parent(); t; t = t->parent()) {
    if (auto* mask = t->gameObject()->GetComponent<RectMask2D>(); mask && mask->enabled()) {
      if (auto* mrt = mask->rectTransform(); mrt && !mrt->ContainsScreenPoint(screen)) return false;
    }
  }
  return true;
}

void Image::SetFillAmount(float amount) { _fillAmount = std::clamp(amount, 0.0f, 1.0f); }

void Image::SetNativeSize() {
  if (!_sprite) return;
  if (auto* rt = rectTransform()) {
    rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, static_cast<float>(_sprite->width()));
    rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, static_cast<float>(_sprite->height()));
  }
}

void Text::SetText(std::string text) {
  if (text == _text) return;
  _text = std::move(text);
  _parsedValid = false;
}

void Text::SetGlyphOverrideCount(size_t count) {
  _glyphOverrides.assign(count, GlyphOverride{});
  _glyphOverrides.shrink_to_fit();
}

void Text::SetFontSize(float size) { _fontSize = std::max(0.0f, size); }

void Text::SetRichText(bool value) {
  if (_richText == value) return;
  _richText = value;
  _parsedValid = false;
}

const RichText& Text::Parsed() const {
  if (!_parsedValid) {
    _parsed = RichText::Parse(_text, _richText);
    _parsedValid = true;
  }
  return _parsed;
}

TextLayout Text::Layout() const {
  const RectTransform* rt = rectTransform();
  const Rect area = rt ? rt->rect() : Rect{};
  return TextLayout::Compute(Parsed(), area, _fontSize, _alignment, _wrap, _lineSpacing);
}

int32_t Text::FindIntersectingLink(Vector2 screen) const {
  const RectTransform* rt = rectTransform();
  if (!rt || Parsed().links.empty()) return -1;
  const Vector2 local = rt->ScreenToLocal(screen);
  return Layout().FindLinkAt(Parsed(), local.x, local.y);
}

std::string Text::LinkIdAt(Vector2 screen) const {
  const int32_t i = FindIntersectingLink(screen);
  return i < 0 ? std::string() : Parsed().links[static_cast<size_t>(i)].id;
}

float Text::PreferredWidth() const {
  return TextLayout::Compute(Parsed(), Rect{0, 0, 1e9f, 1e9f}, _fontSize, _alignment, false, _lineSpacing)
      .preferredWidth;
}

float Text::PreferredHeight() const {
  const RectTransform* rt = rectTransform();
  const float width = rt && _wrap ? rt->rect().width : 1e9f;
  return TextLayout::Compute(Parsed(), Rect{0, 0, width, 1e9f}, _fontSize, _alignment, _wrap, _lineSpacing)
      .preferredHeight;
}

RectTransform* RectMask2D::rectTransform() const { return RequireRectTransform(gameObject()); }

}  // namespace engine
