#pragma once
// Something drawn on a canvas: colour, raycast target flag and its rectangle. Graphics are what
// the event system hits; they draw in hierarchy order, later ones on top.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/core/Vector3.h"
#include "engine/object/Component.h"
#include "engine/ui/Color.h"
#include "engine/ui/RichText.h"
#include "engine/ui/TextLayout.h"
#include "engine/util/Event.h"

namespace engine {

class Canvas;
class Material;
class RectTransform;

// A font face a text element asks its backend for by name; a text without one is drawn in the
// backend's default face.
class Font : public Asset {};

// What a text does with characters laid out beyond its rectangle: draws them (Overflow), or
// leaves out, in its per-glyph drawing (overrides, mesh), every character whose quad leaves it.
enum class TextOverflowMode { Overflow, Truncate };

class Graphic : public Component {
 public:
  Color color() const { return _color; }
  virtual void SetColor(Color c) { _color = c; }
  float alpha() const { return _color.a; }
  void SetAlpha(float a) { SetColor(_color.WithAlpha(a)); }
  bool raycastTarget() const { return _raycastTarget; }
  void SetRaycastTarget(bool value) { _raycastTarget = value; }

  RectTransform* rectTransform() const;
  Canvas* canvas() const;  // the nearest canvas above (or on) the element
  // Colour alpha times the canvas groups' alpha.
  float EffectiveAlpha() const;

  // Whether a screen point hits this graphic (its rectangle, clipping masks included).
  virtual bool Raycast(Vector2 screen) const;
  // Natural size for layout (0 when it has none).
  virtual float PreferredWidth() const { return 0.0f; }
  virtual float PreferredHeight() const { return 0.0f; }

 protected:
  void Awake() override;

 private:
  Color _color = Color::White();
  bool _raycastTarget = true;
};

class Image : public Graphic {
 public:
  enum class Type { Simple, Sliced, Tiled, Filled };
  enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

  const std::shared_ptr<const Sprite>& sprite() const { return _sprite; }
  void SetSprite(std::shared_ptr<const Sprite> sprite) { _sprite = std::move(sprite); }
  // The drawn sprite's id, 0 without a sprite.
  int32_t spriteId() const { return _sprite ? _sprite->id() : 0; }
  Type type() const { return _type; }
  void SetType(Type type) { _type = type; }
  FillMethod fillMethod() const { return _fillMethod; }
  void SetFillMethod(FillMethod m) { _fillMethod = m; }
  float fillAmount() const { return _fillAmount; }
  void SetFillAmount(float amount);
  bool preserveAspect() const { return _preserveAspect; }
  void SetPreserveAspect(bool value) { _preserveAspect = value; }
  // Sizes the rectangle to the sprite's pixel size.
  void SetNativeSize();

  float PreferredWidth() const override { return _sprite ? static_cast<float>(_sprite->width()) : 0.0f; }
  float PreferredHeight() const override { return _sprite ? static_cast<float>(_sprite->height()) : 0.0f; }

 private:
  std::shared_ptr<const Sprite> _sprite;
  Type _type = Type::Simple;
  FillMethod _fillMethod = FillMethod::Horizontal;
  float _fillAmount = 1.0f;
  bool _preserveAspect = false;
};

// A text element. With rich text on, the markup of RichText.h styles it and marks links.
class Text : public Graphic {
 public:
  const std::string& text() const { return _text; }
  // A text that differs from the current one raises TextChanged with this label after it is set.
  void SetText(std::string text);
  // A numeric template, written without making a string (the text's storage is reused): every
  // "{0:N}" of `sourceText` becomes `arg0` with N decimals (N one digit; rounded to nearest, a
  // tie to even, as std::to_chars writes it), "{0}" the value with none; every other character
  // stays as written. "+{0:1}K" with 1234.5 / 1000 gives "+1.2K".
  void SetText(std::string_view sourceText, float arg0);
  // The text service's change notice: raised for every label whose text changed, on the main
  // thread, inside the SetText that changed it.
  static Event<Text*>& TextChanged();
  float fontSize() const { return _fontSize; }
  void SetFontSize(float size);
  TextAlignment alignment() const { return _alignment; }
  void SetAlignment(TextAlignment a) { _alignment = a; }
  bool richText() const { return _richText; }
  void SetRichText(bool value);
  // The base weight: with bold on every character is drawn bold, as inside <b>.
  bool bold() const { return _bold; }
  void SetBold(bool value);
  bool wordWrapping() const { return _wrap; }
  void SetWordWrapping(bool value) { _wrap = value; }
  float lineSpacing() const { return _lineSpacing; }
  void SetLineSpacing(float value) { _lineSpacing = value; }
  // Best fit: a text that does not fit its rectangle at its font size (too wide, too tall, or a
  // word broken by the wrap) is drawn at the largest size down to `minFontSize` at which it does.
  bool bestFit() const { return _bestFit; }
  float minFontSize() const { return _minFontSize; }
  void SetBestFit(bool value, float minFontSize = 0.0f);
  // The size the text is laid out and drawn at: the font size, or less with best fit.
  float EffectiveFontSize() const;

  // The text without markup, and its parsed form.
  const std::string& plainText() const { return Parsed().plainText; }
  const RichText& Parsed() const;
  // Characters placed in the element's rectangle (local units), at the effective font size;
  // kept until the text, its settings, its rectangle or the metrics change.
  const TextLayout& Layout() const;

  // The link under a screen point: its index (into Parsed().links), or -1.
  int32_t FindIntersectingLink(Vector2 screen) const;
  // The id of the link under the point, empty when there is none.
  std::string LinkIdAt(Vector2 screen) const;

  float PreferredWidth() const override;
  float PreferredHeight() const override;

  // Per-glyph overrides, for text that animates its characters one by one (floating numbers):
  // glyph k of the layout (the k-th visible character) is drawn with its box's top-left corner at
  // `position` (local units of the element's rectangle), at `scale` times the font size, in
  // `color` (times the element's alpha), and as `character` when that is not 0. The storage is
  // fixed once by SetGlyphOverrideCount (0 removes it); writing overrides allocates nothing.
  // Glyphs past the count draw as laid out.
  struct GlyphOverride {
    Vector2 position;
    float scale = 1.0f;
    Color color = Color::White();
    char32_t character = 0;
  };
  void SetGlyphOverrideCount(size_t count);
  size_t glyphOverrideCount() const { return _glyphOverrides.size(); }
  GlyphOverride* glyphOverrides() { return _glyphOverrides.data(); }
  const GlyphOverride* glyphOverrides() const { return _glyphOverrides.data(); }

  // The glyph mesh, for text that moves its characters' corners itself (a grid of floating
  // numbers). ForceMeshUpdate lays the text out now and rebuilds its first sub-mesh: the four
  // corners of visible character k at vertices 4k to 4k + 3 (bottom left, top left, top right,
  // bottom right; local units of the element's rectangle, z 0), each in the element's colour. A
  // caller may move the corners and change their colours, then hand them back with
  // UpdateVertexData: from then on each character is drawn over the box its corners span, in the
  // colour of its first corner (times the element's alpha), until the next ForceMeshUpdate or a new
  // text. Rebuilding reuses the mesh's storage; writing vertices allocates nothing.
  struct Color32 {
    uint8_t r = 0, g = 0, b = 0, a = 0;
    friend bool operator==(const Color32&, const Color32&) = default;
  };
  struct TextMesh {
    std::vector<Vector3> vertices;
    std::vector<Color32> colors32;
    size_t vertexCount() const { return vertices.size(); }
  };
  void ForceMeshUpdate();
  // The first sub-mesh; null before the first ForceMeshUpdate, and for a text without a visible
  // character.
  TextMesh* mesh() { return _meshBuilt && !_mesh.vertices.empty() ? &_mesh : nullptr; }
  const TextMesh* mesh() const { return _meshBuilt && !_mesh.vertices.empty() ? &_mesh : nullptr; }
  // Positions and colours of the mesh become what is drawn.
  void UpdateVertexData();
  bool drawsMeshVertices() const { return _drawsMeshVertices && _meshBuilt; }
  // Whether the owner places the characters (overrides or mesh) rather than the layout.
  bool PlacesGlyphsItself() const { return !_glyphOverrides.empty() || drawsMeshVertices(); }
  // Sets the text from characters without making a string of them (the text's storage is reused).
  void SetCharArray(std::string_view text);

  TextOverflowMode overflowMode() const { return _overflowMode; }
  void SetOverflowMode(TextOverflowMode mode) { _overflowMode = mode; }
  const std::shared_ptr<const Font>& font() const { return _font; }
  void SetFont(std::shared_ptr<const Font> font) { _font = std::move(font); }
  const std::shared_ptr<Material>& fontSharedMaterial() const { return _fontSharedMaterial; }
  void SetFontSharedMaterial(std::shared_ptr<Material> material) { _fontSharedMaterial = std::move(material); }

  // A four-corner colour gradient repeated on every character's quad: top left, top right,
  // bottom left, bottom right, drawn in place of the characters' colour (the label's alpha and
  // fades still apply; inline sprites keep their own colours); none by default.
  struct VertexGradient {
    Color topLeft = Color::White();
    Color topRight = Color::White();
    Color bottomLeft = Color::White();
    Color bottomRight = Color::White();
    friend bool operator==(const VertexGradient&, const VertexGradient&) = default;
  };
  const std::optional<VertexGradient>& vertexGradient() const { return _vertexGradient; }
  void SetVertexGradient(std::optional<VertexGradient> gradient) { _vertexGradient = gradient; }

  // A dark rim round every glyph, so a figure reads on any background it floats over: each glyph
  // is drawn first in the rim's colour (times the glyph's alpha) shifted `width` local units to
  // the eight sides, then in its own. Drawn where the text places its glyphs one by one (a mesh,
  // glyph overrides); none by default.
  struct GlyphOutline {
    Color color = Color::Black();
    float width = 0.0f;
    friend bool operator==(const GlyphOutline&, const GlyphOutline&) = default;
  };
  const std::optional<GlyphOutline>& glyphOutline() const { return _glyphOutline; }
  void SetGlyphOutline(std::optional<GlyphOutline> outline) { _glyphOutline = outline; }

 private:
  void TextReplaced();

  std::vector<GlyphOverride> _glyphOverrides;
  TextMesh _mesh;
  bool _meshBuilt = false;
  bool _drawsMeshVertices = false;
  TextOverflowMode _overflowMode = TextOverflowMode::Overflow;
  std::shared_ptr<const Font> _font;
  std::shared_ptr<Material> _fontSharedMaterial;
  std::optional<VertexGradient> _vertexGradient;
  std::optional<GlyphOutline> _glyphOutline;
  std::string _text;
  std::string _textScratch;  // where a numeric template is written, its storage kept
  float _fontSize = 36.0f;
  TextAlignment _alignment = TextAlignment::TopLeft;
  bool _richText = true;
  bool _bold = false;
  bool _wrap = true;
  float _lineSpacing = 1.0f;
  bool _bestFit = false;
  float _minFontSize = 0.0f;
  mutable RichText _parsed;
  mutable bool _parsedValid = false;
  // The last layout and what it was computed from.
  struct LayoutKey {
    uint64_t revision = 0;
    uint64_t metrics = 0;
    Rect area;
    float fontSize = 0.0f;
    float minFontSize = 0.0f;
    bool bestFit = false;
    TextAlignment alignment = TextAlignment::TopLeft;
    bool wrap = true;
    float lineSpacing = 1.0f;
    friend bool operator==(const LayoutKey&, const LayoutKey&) = default;
  };
  uint64_t _revision = 1;
  mutable std::optional<LayoutKey> _layoutKey;
  mutable TextLayout _layout;
  mutable TextLayoutCache _layoutCache;
  mutable float _effectiveFontSize = 0.0f;
  // The preferred sizes and what they were measured from (the width only counts for a wrapped
  // height), so asking again for an unchanged text costs nothing.
  struct PreferredKey {
    uint64_t revision = 0;
    uint64_t metrics = 0;
    float fontSize = 0.0f;
    float lineSpacing = 1.0f;
    float width = 0.0f;
    bool wrap = false;
    friend bool operator==(const PreferredKey&, const PreferredKey&) = default;
  };
  mutable std::optional<PreferredKey> _preferredWidthKey;
  mutable std::optional<PreferredKey> _preferredHeightKey;
  mutable float _preferredWidth = 0.0f;
  mutable float _preferredHeight = 0.0f;
};

// Clips the graphics below it to its rectangle: a point outside the mask hits none of them.
class RectMask2D : public Component {
 public:
  RectTransform* rectTransform() const;
};

}  // namespace engine
