/*
 * Hit testing, image sizing and text layout for elements drawn on a canvas. A new text passes
 * through TextReplaced, which marks the parsed form stale, bumps a revision and raises the change
 * event, but does no parsing or layout itself. Parsed, Layout and the preferred sizes do that work
 * when asked, and the last three compare a key of revision, metrics generation and settings to
 * decide whether the stored result still holds. These caches are mutable behind const methods, so
 * a returned reference shows new contents after a later recomputation.
 */
#include "engine/ui/Graphic.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string_view>

#include "engine/object/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextMeasure.h"

namespace engine {

void Graphic::Awake() { RequireRectTransform(gameObject()); }

RectTransform* Graphic::rectTransform() const { return RequireRectTransform(gameObject()); }

Canvas* Graphic::canvas() const { return gameObject() ? gameObject()->GetComponentInParent<Canvas>() : nullptr; }

float Graphic::EffectiveAlpha() const { return _color.a * CanvasGroup::EffectiveAlpha(gameObject()); }

bool Graphic::Raycast(Vector2 screen) const {
  const RectTransform* rt = rectTransform();
  if (!rt || !rt->ContainsScreenPoint(screen)) return false;
  // The walk starts at the parent, so a mask on the graphic's own object does not clip it. Every
  // enabled mask further up must contain the point, which makes nested masks clip to their
  // intersection.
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

Event<Text*>& Text::TextChanged() {
  static Event<Text*>* changed = new Event<Text*>();  // outlives every label, whenever it goes
  return *changed;
}

void Text::SetText(std::string text) {
  // An equal text leaves the revision, the caches and any moved mesh corners alone, and raises no
  // event.
  if (text == _text) return;
  _text = std::move(text);
  TextReplaced();
}

void Text::SetCharArray(std::string_view text) {
  if (text == _text) return;
  _text.assign(text);
  TextReplaced();
}

void Text::SetText(std::string_view sourceText, float arg0) {
  // Built in the scratch string so the old text is still there to compare with. The swap at the
  // end leaves the old buffer behind as the next call's scratch.
  _textScratch.clear();
  for (size_t i = 0; i < sourceText.size(); ++i) {
    // "{0}" or "{0:N}" with one digit N.
    const std::string_view rest = sourceText.substr(i);
    int32_t decimals = -1;
    size_t length = 0;
    if (rest.starts_with("{0}")) {
      decimals = 0, length = 3;
    } else if (rest.size() >= 5 && rest.starts_with("{0:") && rest[3] >= '0' && rest[3] <= '9' && rest[4] == '}') {
      decimals = rest[3] - '0', length = 5;
    }
    // Whatever is not a complete tag is copied byte by byte: "{0:12}" stays as written because its
    // fifth byte is not the closing brace.
    if (decimals < 0) {
      _textScratch += sourceText[i];
      continue;
    }
    // The longest result, the largest negative float with nine decimals, needs a sign, 39 digits,
    // a point and 9 decimals: 50 characters, so 64 are enough.
    char digits[64];
    const auto written = std::to_chars(digits, digits + sizeof digits, arg0, std::chars_format::fixed, decimals);
    if (written.ec == std::errc{}) _textScratch.append(digits, written.ptr);
    // The loop's own ++i supplies the last step. In "+{0:1}K" the tag starts at 1 with length 5,
    // so i becomes 5 here and 6, the "K", on the next pass.
    i += length - 1;
  }
  if (_textScratch == _text) return;
  _text.swap(_textScratch);
  TextReplaced();
}

// The state is updated before the event is raised, so a listener that asks for the layout gets the
// new text's. Corners moved for the old text stop being drawn, but the mesh itself is not rebuilt
// here.
void Text::TextReplaced() {
  _parsedValid = false;
  ++_revision;
  _drawsMeshVertices = false;
  if (Event<Text*>& changed = TextChanged(); !changed.Empty()) changed.Invoke(this);
}

void Text::ForceMeshUpdate() {
  const TextLayout& layout = Layout();
  // A layout without glyphs leaves the mesh empty, and mesh() then returns null.
  const size_t n = layout.glyphs.size() * 4;
  _mesh.vertices.resize(n);
  _mesh.colors32.resize(n);
  const Color c = color();
  // Out-of-range channels are clamped before scaling, so the cast cannot wrap; 0.5 gives 127.5,
  // which rounds to 128.
  const auto byte = [](float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
  const Color32 tint{byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
  for (size_t k = 0; k < layout.glyphs.size(); ++k) {
    const Rect& box = layout.glyphs[k].box;
    Vector3* v = &_mesh.vertices[k * 4];
    v[0] = {box.xMin(), box.yMin(), 0.0f};
    v[1] = {box.xMin(), box.yMax(), 0.0f};
    v[2] = {box.xMax(), box.yMax(), 0.0f};
    v[3] = {box.xMax(), box.yMin(), 0.0f};
    for (size_t i = 0; i < 4; ++i) _mesh.colors32[k * 4 + i] = tint;
  }
  _meshBuilt = true;
  // Drawing goes back to the layout until the caller hands the corners over with UpdateVertexData.
  _drawsMeshVertices = false;
}

void Text::UpdateVertexData() {
  if (_meshBuilt) _drawsMeshVertices = true;
}

void Text::SetBestFit(bool value, float minFontSize) {
  _bestFit = value;
  _minFontSize = std::max(0.0f, minFontSize);
}

void Text::SetGlyphOverrideCount(size_t count) {
  // Each call resets all overrides to their defaults, even for an unchanged count, and may move
  // the storage, so pointers taken from glyphOverrides() must be fetched again.
  _glyphOverrides.assign(count, GlyphOverride{});
  _glyphOverrides.shrink_to_fit();
}

// No revision bump is needed: the size is a field of the layout and preferred-size keys, so the
// next comparison notices it.
void Text::SetFontSize(float size) { _fontSize = std::max(0.0f, size); }

void Text::SetRichText(bool value) {
  if (_richText == value) return;
  _richText = value;
  // The markup flag is in none of the keys, so the revision has to carry the change to them, and
  // the parsed form has to be dropped as well. The text is the same, so no event is raised.
  _parsedValid = false;
  ++_revision;
}

void Text::SetBold(bool value) {
  if (_bold == value) return;
  _bold = value;
  _parsedValid = false;
  ++_revision;
}

const RichText& Text::Parsed() const {
  if (!_parsedValid) {
    RichText::ParseInto(_parsed, _text, _richText);
    if (_bold) {
      // Applied on top of the parsed styles, so characters outside any bold markup become bold
      // too.
      for (RichCharStyle& style : _parsed.styles) style.bold = true;
    }
    _parsedValid = true;
  }
  return _parsed;
}

const TextLayout& Text::Layout() const {
  const RectTransform* rt = rectTransform();
  // The rectangle and settings are compared by value, which is why their setters invalidate
  // nothing. A setting that affects layout but is missing from this key would leave an old layout
  // in use.
  const LayoutKey key{_revision, TextMetrics::Generation(), rt ? rt->rect() : Rect{}, _fontSize, _minFontSize,
                      _bestFit, _alignment, _wrap, _lineSpacing};
  if (_layoutKey && *_layoutKey == key) return _layout;
  _layoutKey = key;
  if (!_bestFit) {
    // Laid out again in place: a text replaced every frame allocates nothing.
    _effectiveFontSize = _fontSize;
    ComputeTextLayoutInto(_layout, Parsed(), key.area, _fontSize, _alignment, _wrap, _lineSpacing,
                          TextMetrics::Current(), &_layoutCache);
    return _layout;
  }
  _layout = LayoutTextWith(*this, TextMetrics::Current(), &_effectiveFontSize);
  return _layout;
}

TextLayout LayoutTextWith(const Text& text, const TextMetrics& metrics, float* effectiveFontSize) {
  const RectTransform* rt = text.rectTransform();
  const Rect area = rt ? rt->rect() : Rect{};
  const RichText& parsed = text.Parsed();
  const float fontSize = text.fontSize();
  const auto compute = [&](float size) {
    return ComputeTextLayout(parsed, area, size, text.alignment(), text.wordWrapping(), text.lineSpacing(), metrics);
  };
  if (effectiveFontSize != nullptr) *effectiveFontSize = fontSize;
  TextLayout layout = compute(fontSize);
  // A size fits only if the text stays inside the area and the wrap splits no word.
  auto fits = [&](const TextLayout& l) { return l.FitsIn(area) && l.BrokenWordAt(parsed) < 0; };
  if (!text.bestFit() || fits(layout)) return layout;
  // The largest size that fits, to a tenth of a unit, found by halving; the smallest allowed when
  // none does.
  float low = std::min(text.minFontSize() > 0.0f ? text.minFontSize() : fontSize * 0.5f, fontSize);
  // With size 36 and no minimum, the search runs between 18 and 36. Eight halvings shrink that gap
  // of 18 to about 0.07, below the 0.1 limit.
  float high = fontSize;
  TextLayout best = compute(low);
  if (fits(best)) {
    // Throughout the loop low is a size that fits, best is the layout at low, and high is a size
    // that does not fit, so size and layout still match when it ends.
    while (high - low > 0.1f) {
      const float mid = (low + high) * 0.5f;
      TextLayout trial = compute(mid);
      if (fits(trial)) {
        low = mid;
        best = std::move(trial);
      } else {
        high = mid;
      }
    }
  }
  if (effectiveFontSize != nullptr) *effectiveFontSize = low;
  return best;
}

float Text::EffectiveFontSize() const {
  if (!_bestFit) return _fontSize;
  // Called for its side effect: it brings _effectiveFontSize up to date.
  Layout();
  return _effectiveFontSize;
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
  // The natural width is measured unwrapped, so the wrap setting and the rectangle are held
  // constant in the key and changing them costs no new measurement.
  const PreferredKey key{_revision, TextMetrics::Generation(), _fontSize, _lineSpacing, 0.0f, false};
  if (_preferredWidthKey != key) {
    _preferredWidthKey = key;
    _preferredWidth =
        TextLayout::Compute(Parsed(), Rect{0, 0, 1e9f, 1e9f}, _fontSize, _alignment, false, _lineSpacing).preferredWidth;
  }
  return _preferredWidth;
}

float Text::PreferredHeight() const {
  const RectTransform* rt = rectTransform();
  // Without wrapping the width is a fixed huge value, so resizing the rectangle keeps the cached
  // height. Best fit plays no part: the full font size is measured.
  const float width = rt && _wrap ? rt->rect().width : 1e9f;
  const PreferredKey key{_revision, TextMetrics::Generation(), _fontSize, _lineSpacing, width, _wrap};
  if (_preferredHeightKey != key) {
    _preferredHeightKey = key;
    _preferredHeight =
        TextLayout::Compute(Parsed(), Rect{0, 0, width, 1e9f}, _fontSize, _alignment, _wrap, _lineSpacing).preferredHeight;
  }
  return _preferredHeight;
}

RectTransform* RectMask2D::rectTransform() const { return RequireRectTransform(gameObject()); }

}  // namespace engine
