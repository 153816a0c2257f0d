#include "engine/ui/UiCheck.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <map>
#include <optional>
#include <set>

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InlineSprite.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextMeasure.h"
#include "engine/ui/UiSystem.h"
#include "engine/util/String.h"

namespace engine {
namespace {

// Screen boxes (y up), empty when min > max.
struct Box {
  float x0 = 0.0f, y0 = 0.0f, x1 = 0.0f, y1 = 0.0f;
  float Width() const { return x1 - x0; }
  float Height() const { return y1 - y0; }
  bool Empty() const { return x1 <= x0 || y1 <= y0; }
  Box Intersect(const Box& o) const { return {std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)}; }
  Box Union(const Box& o) const { return {std::min(x0, o.x0), std::min(y0, o.y0), std::max(x1, o.x1), std::max(y1, o.y1)}; }
  // How far this box reaches past the other's edges (0 when inside).
  float Outside(const Box& o) const { return std::max({0.0f, o.x0 - x0, o.y0 - y0, x1 - o.x1, y1 - o.y1}); }
  bool Covers(const Box& o, float slack) const {
    return x0 <= o.x0 + slack && y0 <= o.y0 + slack && x1 >= o.x1 - slack && y1 >= o.y1 - slack;
  }
};

Box BoxOf(const std::array<Vector2, 4>& corners) {
  Box b{corners[0].x, corners[0].y, corners[0].x, corners[0].y};
  for (const Vector2& c : corners) {
    b.x0 = std::min(b.x0, c.x);
    b.y0 = std::min(b.y0, c.y);
    b.x1 = std::max(b.x1, c.x);
    b.y1 = std::max(b.y1, c.y);
  }
  return b;
}

Box BoxOf(const Rect& r) { return {r.xMin(), r.yMin(), r.xMax(), r.yMax()}; }

std::string PathOf(const GameObject* go) {
  std::string path;
  for (const Transform* t = go->transform(); t != nullptr; t = t->parent()) {
    path = path.empty() ? t->gameObject()->name() : t->gameObject()->name() + "/" + path;
  }
  return path;
}

bool IsBelow(const GameObject* element, const GameObject* ancestor) {
  for (const Transform* t = element->transform(); t != nullptr; t = t->parent()) {
    if (t->gameObject() == ancestor) return true;
  }
  return false;
}

std::string Number(float value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.0f", static_cast<double>(value));
  return text;
}

// A share (an opacity) to two places: "0.60".
std::string Share(float value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", static_cast<double>(value));
  return text;
}

std::string Size(float w, float h) { return Number(w) + "x" + Number(h); }

bool IsHangul(char32_t c) {
  return (c >= 0x1100 && c <= 0x11FF) || (c >= 0x3130 && c <= 0x318F) || (c >= 0xA960 && c <= 0xA97F) ||
         (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xD7B0 && c <= 0xD7FF);
}
bool IsKana(char32_t c) { return (c >= 0x3040 && c <= 0x30FF) || (c >= 0x31F0 && c <= 0x31FF); }
bool IsHan(char32_t c) { return (c >= 0x3400 && c <= 0x4DBF) || (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF); }

// A letter or digit of any script the game writes in: what makes a caption a word rather than a mark.
bool IsWordCodePoint(char32_t c) {
  if (c < 0x80) return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
  const bool latin = c >= 0x00C0 && c <= 0x024F && c != 0x00D7 && c != 0x00F7;
  const bool greekCyrillic = c >= 0x0370 && c <= 0x052F;
  return latin || greekCyrillic || IsHangul(c) || IsKana(c) || IsHan(c);
}

bool LanguageIs(std::string_view language, std::string_view code) {
  return language.size() >= code.size() && str::StartsWithIgnoreCase(language, code) &&
         (language.size() == code.size() || language[code.size()] == '-' || language[code.size()] == '_');
}

bool IsKeyCharacter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '.';
}

std::string_view Trimmed(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\n' || s.front() == '\t' || s.front() == '\r')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\n' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

// The first run of characters `inWord` takes (at [begin, end) of the text) that `wanted` accepts.
template <class InWord, class Wanted>
std::optional<std::string_view> FindWord(std::string_view text, InWord inWord, Wanted wanted) {
  size_t i = 0;
  while (i < text.size()) {
    if (!inWord(text[i])) {
      ++i;
      continue;
    }
    size_t end = i;
    while (end < text.size() && inWord(text[end])) ++end;
    if (wanted(text.substr(i, end - i), i, end)) return text.substr(i, end - i);
    i = end;
  }
  return std::nullopt;
}

// The key the text shows: the whole text, or a word of it written as keys are (with an
// underscore), that the tables know.
std::optional<std::string> ShownKey(std::string_view plain, const UiCheckOptions& options) {
  if (!options.isLocalizationKey) return std::nullopt;
  const std::string_view whole = Trimmed(plain);
  if (!whole.empty() && options.isLocalizationKey(whole)) return std::string(whole);
  const auto key = FindWord(plain, IsKeyCharacter, [&](std::string_view word, size_t, size_t) {
    return word.find('_') != std::string_view::npos && options.isLocalizationKey(word);
  });
  if (key) return std::string(*key);
  return std::nullopt;
}

bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsLower(char c) { return c >= 'a' && c <= 'z'; }
bool IsUpper(char c) { return c >= 'A' && c <= 'Z'; }

bool DefaultIsBadge(const GameObject* go) { return go->name() == "RedDot"; }

bool DefaultIsCloseButton(const GameObject* go) {
  const std::string& name = go->name();
  return name == "Close" || (name.size() >= 11 && std::string_view(name).substr(name.size() - 11) == "CloseButton");
}

// A screen that lays a veil of its own over the ones below it.
bool DefaultIsPopup(const GameObject* screen) { return !screen->GetComponentsInChildren<UiDim>(false).empty(); }

// Whether the text says something (letters or digits, in any script), not just marks.
bool HasWordCharacters(std::string_view text) {
  for (const char c : text) {
    if (IsKeyCharacter(c) || static_cast<unsigned char>(c) >= 0x80) return true;
  }
  return false;
}

// Whether the text holds a letter of any script (not only figures and marks).
bool HasLetter(std::string_view text) {
  for (size_t pos = 0; pos < text.size();) {
    const char32_t c = str::DecodeUtf8(text, pos);
    if (IsWordCodePoint(c) && !(c >= '0' && c <= '9')) return true;
  }
  return false;
}

// Whether a text can caption a figure: it holds a letter and is not itself figures ("85.1K").
bool IsCaption(std::string_view text) { return HasLetter(text) && !UiCheck::IsFigures(text); }

// A plain dark veil over the whole screen that lets what is under it show.
bool LooksLikeDim(const Graphic& graphic, float alpha, const Box& drawn, const Box& screen, float slack) {
  const auto* image = dynamic_cast<const Image*>(&graphic);
  if (image == nullptr || !drawn.Covers(screen, slack)) return false;
  if (image->gameObject()->GetComponent<UiDim>() != nullptr) return true;
  const Color c = graphic.color();
  return image->sprite() == nullptr && std::max({c.r, c.g, c.b}) < 0.35f && alpha >= 0.15f && alpha < 0.97f;
}

// A text as drawn: its letters' bodies on screen (the middle of each glyph's box, where the
// strokes are, so neighbouring lines and the space between letters do not count), and their union.
struct DrawnText {
  const Text* text = nullptr;
  std::vector<Box> letters;
  Box all;
  // The union of the letters' bodies as the headless metrics lay the text out (none when they
  // all fall outside the clip): where the text stands whatever font the build draws it with.
  std::optional<Box> nominal;
  // The glyphs' ink as drawn, from the foot of a descender (or the baseline) to the top of a
  // capital, cut by the clip: where a frame the label sits in must leave room round its letters.
  std::vector<Box> ink;
  // Where the text stands in the draw order of every screen (UiCheck's list of what was drawn).
  size_t order = 0;
  // The union of the glyphs' ink as the headless metrics lay the text out (none when it is all
  // clipped away).
  std::optional<Box> nominalInk;
};

// Whether a character reaches below the baseline.
bool Descends(char32_t c) { return c == U'g' || c == U'j' || c == U'p' || c == U'q' || c == U'y' || c == U',' || c == U';'; }

DrawnText LettersOf(const Text& text, const TextLayout& layout, const std::optional<Rect>& clip) {
  DrawnText out{&text, {}, {}, std::nullopt, {}, 0, std::nullopt};
  const RectTransform* rt = text.rectTransform();
  if (rt == nullptr) return out;
  const Rect area = rt->rect();
  if (area.width <= 0.0f || area.height <= 0.0f) return out;
  const Box world = BoxOf(rt->GetWorldCorners());
  const float sx = world.Width() / area.width;
  const float sy = world.Height() / area.height;
  const RichText& parsed = text.Parsed();
  bool first = true;
  for (const GlyphBox& g : layout.glyphs) {
    const char32_t c = parsed.chars[static_cast<size_t>(g.charIndex)];
    if (c == U' ' || c == U'\t' || c == 0x3000) continue;
    const float x0 = world.x0 + (g.box.xMin() - area.xMin()) * sx, x1 = world.x0 + (g.box.xMax() - area.xMin()) * sx;
    const float y0 = world.y0 + (g.box.yMin() - area.yMin()) * sy, y1 = world.y0 + (g.box.yMax() - area.yMin()) * sy;
    const float w = x1 - x0, h = y1 - y0;
    Box letter{x0 + 0.1f * w, y0 + 0.25f * h, x1 - 0.1f * w, y1 - 0.25f * h};
    if (clip) letter = letter.Intersect(BoxOf(*clip));
    if (letter.Empty()) continue;
    out.letters.push_back(letter);
    out.all = first ? letter : out.all.Union(letter);
    first = false;
    // The em of a line is its height less the leading above it; the baseline stands a fifth of
    // it above the em's foot and the capitals 0.73 of it above the baseline.
    const float em = std::max(0.0f, h - layout.leading * sy);
    Box ink{x0 + 0.1f * w, y0 + (Descends(c) ? 0.0f : 0.2f * em), x1 - 0.1f * w, y0 + 0.93f * em};
    if (clip) ink = ink.Intersect(BoxOf(*clip));
    if (!ink.Empty()) out.ink.push_back(ink);
  }
  return out;
}

// Whether a box meets one of the letters by more than `slack` on both axes.
bool MeetsLetters(const Box& box, const DrawnText& text, float slack) {
  if (text.letters.empty() || box.Intersect(text.all).Empty()) return false;
  for (const Box& letter : text.letters) {
    const Box both = box.Intersect(letter);
    if (both.Width() > slack && both.Height() > slack) return true;
  }
  return false;
}

class Checker {
 public:
  explicit Checker(const UiCheckOptions& options) : _options(options) {
    const Vector2 screen = UiSystem::Current().screenSize;
    _screen = Box{0.0f, 0.0f, screen.x, screen.y};
  }

  std::vector<UiFinding> Run() {
    // Laid out as the frame will draw them: content added since the last layout pass (a list
    // refilled by a timer) would otherwise be judged where it was made, not where it shows.
    Canvas::ForceUpdateCanvases();
    const std::vector<UiDrawItem> items = UiSystem::Current().BuildDrawList();
    for (const UiDrawItem& item : items) {
      Box drawn = BoxOf(item.corners);
      if (item.clip) drawn = drawn.Intersect(BoxOf(*item.clip));
      // What a player cannot see is not looked at.
      if (drawn.Empty() || drawn.Intersect(_screen).Empty()) continue;
      const GameObject* go = item.graphic->gameObject();
      // What every screen drew, for a panel of the checked one that lets it show.
      _everything.push_back(SeenOf(*item.graphic, item.alpha, drawn));
      if (_options.root != nullptr && !IsBelow(go, _options.root)) continue;
      CheckOffCanvas(go, drawn);
      CheckViewports(go, drawn);
      NoteDrawn(*item.graphic, item.alpha, drawn);
      if (const auto* text = dynamic_cast<const Text*>(item.graphic)) {
        if (Trimmed(text->Parsed().plainText).empty()) continue;
        // The text as the headless metrics lay it out, best fit included: the size and the place
        // the rules that must answer alike in every build measure by.
        float nominalSize = 0.0f;
        const TextLayout nominalLayout = LayoutTextWith(*text, _headlessMetrics, &nominalSize);
        CheckText(*text, nominalSize);
        CheckInlineSprites(*text, nominalSize);
        if (_options.missingGlyphs && item.alpha > 0.0f) CheckGlyphs(*text);
        // Animated glyphs (floating numbers) fly over the screen by design.
        if (!text->PlacesGlyphsItself() && !OnFloatingLayer(go)) {
          DrawnText drawnText = LettersOf(*text, text->Layout(), item.clip);
          const DrawnText nominal = LettersOf(*text, nominalLayout, item.clip);
          if (!nominal.letters.empty()) drawnText.nominal = nominal.all;
          for (const Box& ink : nominal.ink) drawnText.nominalInk = drawnText.nominalInk ? drawnText.nominalInk->Union(ink) : ink;
          drawnText.order = _everything.size() - 1;
          NoteNominalInk(go, nominal);
          _texts.push_back(std::move(drawnText));
        }
      } else {
        if (!CheckWhite(*item.graphic, item.alpha, drawn)) CheckPlain(*item.graphic, item.alpha, drawn);
        NoteIcon(*item.graphic, item.alpha, drawn);
        // A filled image across or up is a bar drawn that full, over the whole of its rectangle.
        if (const auto* image = dynamic_cast<const Image*>(item.graphic);
            image != nullptr && image->type() == Image::Type::Filled && image->rectTransform() != nullptr &&
            (image->fillMethod() == Image::FillMethod::Horizontal || image->fillMethod() == Image::FillMethod::Vertical))
          _filled.push_back({go, BoxOf(image->rectTransform()->GetWorldCorners()), image->fillAmount()});
        // A badge hides the letters drawn before it; the texts drawn after it lie on top.
        if (_options.isBadge ? _options.isBadge(go) : DefaultIsBadge(go))
          _badges.push_back({go, drawn, _texts.size(), _everything.size() - 1});
        const bool dim = LooksLikeDim(*item.graphic, item.alpha, drawn, _screen, _options.tolerance) ||
                         go->GetComponent<UiDim>() != nullptr;
        if (dim) {
          if (LooksLikeDim(*item.graphic, item.alpha, drawn, _screen, _options.tolerance)) CheckDim(go);
        } else {
          CheckSeeThrough(*item.graphic, item.alpha, drawn);
        }
      }
    }
    CheckWaysOut();
    CheckButtons();
    CheckBadges();
    CheckTextOverlaps();
    if (_options.minLineGap > 0.0f) CheckLineGaps();
    CheckPlainBoxes();
    if (_options.countsOnTiles) CheckCountsOnTiles();
    if (_options.labelsInFrames) CheckLabelsInFrames();
    if (_options.labelsCrossed) CheckCrossedLabels();
    if (_options.buttonsOnFrames) CheckButtonsOnFrames();
    if (_options.tilesInRows) CheckTilesInRows();
    if (_options.popupDims || _options.minDimAlpha > 0.0f) CheckPopupDims();
    if (_options.loneFigures) CheckLoneFigures();
    if (_options.emptyBands) CheckEmptyBands();
    CheckIcons();
    if (_options.barCounts) CheckBarCounts();
    if (_options.badgePictures) CheckBadgePictures();
    if (_options.unmetButtons) CheckUnmetButtons();
    if (_options.oneSizeControls) CheckControlSizes();
    if (_options.extraRule) {
      for (UiFinding& finding : _options.extraRule([this](const GameObject* go) { return SeenByPlayer(go); }))
        _findings.push_back(std::move(finding));
    }
    return std::move(_findings);
  }

 private:
  // Each drawn element of every screen, in draw order.
  struct Seen {
    const GameObject* go;
    Box box;
    float alpha = 1.0f;
    bool pictured = false;  // an image with a sprite of its own, not a sliced frame or plate
    bool framed = false;    // an image in a 9-sliced frame
    bool veil = false;      // a dim over the whole screen
    bool opaque = false;    // an image nearly opaque
    bool text = false;      // a text's letters, not a face
  };

  void Add(UiFindingKind kind, const GameObject* go, std::string detail) {
    _findings.push_back({kind, PathOf(go), std::move(detail)});
  }

  void CheckOffCanvas(const GameObject* go, const Box& drawn) {
    const float outside = drawn.Outside(_screen);
    // A backdrop that covers the whole screen may reach past it on any side.
    if (outside <= _options.tolerance || drawn.Covers(_screen, _options.tolerance)) return;
    Add(UiFindingKind::OffCanvas, go,
        "reaches " + Number(outside) + " px past the screen's edge (drawn at " + Number(drawn.x0) + "," +
            Number(drawn.y0) + " size " + Size(drawn.Width(), drawn.Height()) + " on " +
            Size(_screen.Width(), _screen.Height()) + ")");
  }

  // The scroll views and marked viewports above the element whose viewport it leaves uncut.
  void CheckViewports(const GameObject* go, const Box& drawn) {
    for (const Transform* t = go->transform()->parent(); t != nullptr; t = t->parent()) {
      const GameObject* holder = t->gameObject();
      const RectTransform* viewport = nullptr;
      if (const auto* scroll = holder->GetComponent<ScrollRect>(); scroll != nullptr && scroll->enabled()) {
        const RectTransform* content = scroll->content();
        if (content == nullptr || !IsBelow(go, content->gameObject())) continue;
        viewport = scroll->viewport() != nullptr ? scroll->viewport() : holder->GetComponent<RectTransform>();
      } else if (holder->GetComponent<UiViewport>() != nullptr) {
        viewport = holder->GetComponent<RectTransform>();
      }
      if (viewport == nullptr || _reported.count(holder) != 0) continue;
      if (const auto* mask = viewport->gameObject()->GetComponent<RectMask2D>(); mask != nullptr && mask->enabled())
        continue;
      const Box window = BoxOf(viewport->GetWorldCorners());
      const float outside = drawn.Outside(window);
      if (outside <= _options.tolerance) continue;
      _reported.insert(holder);
      Add(UiFindingKind::Unmasked, holder,
          "content \"" + go->name() + "\" is drawn " + Number(outside) + " px outside the viewport \"" +
              viewport->gameObject()->name() + "\", which has no RectMask2D");
    }
  }

  // `nominalSize`: the size the headless metrics' best fit gives the text.
  void CheckText(const Text& text, float nominalSize) {
    const GameObject* go = text.gameObject();
    const RichText& parsed = text.Parsed();
    const std::string& plain = parsed.plainText;
    char32_t foreign = 0;
    const bool ownScript = go->GetComponent<UiOwnScriptText>() != nullptr || go->GetComponent<UiDataText>() != nullptr ||
                           Under<UiDeveloperAid>(go);
    if (!ownScript && UiCheck::UsesForeignScript(plain, _options.language, &foreign)) {
      char code[16];
      std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(foreign));
      Add(UiFindingKind::TextScript, go,
          "\"" + plain + "\" holds " + code + ", a letter the language \"" + _options.language + "\" does not use");
    }
    if (_options.isOwnLatinWord && !ownScript) {
      std::string strangers;
      for (const std::string& word : UiCheck::LatinWords(plain))
        if (!_options.isOwnLatinWord(word)) strangers += (strangers.empty() ? "" : ", ") + word;
      if (!strangers.empty())
        Add(UiFindingKind::EnglishText, go,
            "\"" + plain + "\" holds " + strangers + ", Latin words the language \"" + _options.language +
                "\" does not use");
    }
    if (const std::optional<std::string> key = ShownKey(plain, _options)) {
      Add(UiFindingKind::TextKey, go, "\"" + plain + "\" shows the localisation key \"" + *key + "\"");
    } else if (UiCheck::HasUnformattedPlaceholder(plain)) {
      Add(UiFindingKind::TextKey, go, "\"" + plain + "\" shows a placeholder left unformatted");
    } else if (std::string reason = UiCheck::IdentifierReason(plain, OnButton(go)); !reason.empty()) {
      Add(UiFindingKind::IdentifierText, go, "\"" + plain + "\" reads as a name in the code: " + reason);
    }
    // Animated glyphs (floating numbers) are placed by their owner, not by the layout.
    if (text.PlacesGlyphsItself()) return;
    CheckTextFit(text);
    if (!OnFloatingLayer(go)) CheckTextSize(text, nominalSize);
  }

  // The characters of the label the font has no glyph for, each named once.
  void CheckGlyphs(const Text& text) {
    const RichText& parsed = text.Parsed();
    const TextMetrics& metrics = TextMetrics::Current();
    const auto drawable = [&](char32_t c, bool bold) {
      return DrawsNothing(c) || (_options.hasGlyph ? _options.hasGlyph(c, bold) : metrics.HasGlyph(c, bold));
    };
    std::vector<char32_t> missing;
    const auto note = [&](char32_t c, bool bold) {
      if (!drawable(c, bold) && std::find(missing.begin(), missing.end(), c) == missing.end()) missing.push_back(c);
    };
    for (size_t i = 0; i < parsed.chars.size(); ++i) note(parsed.chars[i], parsed.styles[i].bold);
    // Animated glyphs may be drawn as other characters than the text's own.
    const TextLayout& layout = text.Layout();
    for (size_t k = 0; k < text.glyphOverrideCount() && k < layout.glyphs.size(); ++k) {
      const char32_t c = text.glyphOverrides()[k].character;
      const size_t i = static_cast<size_t>(layout.glyphs[k].charIndex);
      if (c != 0 && i < parsed.styles.size()) note(c, parsed.styles[i].bold);
    }
    if (missing.empty()) return;
    std::string codes;
    for (const char32_t c : missing) {
      char code[16];
      std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(c));
      codes += (codes.empty() ? "" : ", ") + std::string(code);
    }
    Add(UiFindingKind::MissingGlyph, text.gameObject(),
        "\"" + parsed.plainText + "\" holds " + codes + ", which the font has no glyph for (drawn as an empty box)");
  }

  // A character no font draws a glyph for: a space, a line break, a control or format mark, or
  // the place of an inline sprite.
  static bool DrawsNothing(char32_t c) {
    return c <= 0x20 || (c >= 0x7F && c <= 0xA0) || c == 0x1680 || (c >= 0x2000 && c <= 0x200F) ||
           (c >= 0x2028 && c <= 0x202F) || (c >= 0x205F && c <= 0x206F) || c == 0x3000 || c == 0xFEFF ||
           (c >= 0xFE00 && c <= 0xFE0F) || c == INLINE_SPRITE_CHAR;
  }

  // The capitals' height as the phone's screen shows them, at the size the headless metrics fit
  // the text to with capitals of UiCheck::CAP_HEIGHT_RATIO: a font that draws narrower letters
  // (best fit shrinks it less) or taller capitals would otherwise pass a label another build,
  // or a phone with another font, shows too small.
  void CheckTextSize(const Text& text, float size) {
    const RectTransform* rt = text.rectTransform();
    if (rt == nullptr || !HasWordCharacters(text.Parsed().plainText)) return;
    const Rect area = rt->rect();
    if (area.height <= 0.0f) return;
    const float scale = BoxOf(rt->GetWorldCorners()).Height() / area.height;
    const float toPhone = std::min(_options.phoneScreen.x / _screen.Width(), _options.phoneScreen.y / _screen.Height());
    const float cap = UiCheck::CAP_HEIGHT_RATIO * size * scale * toPhone;
    if (cap >= _options.minCapHeight - 0.05f) return;
    char tall[16];
    std::snprintf(tall, sizeof tall, "%.1f", static_cast<double>(cap));
    Add(UiFindingKind::SmallText, text.gameObject(),
        "\"" + text.Parsed().plainText + "\" has capitals " + tall + " px tall at font size " + Number(size) + " (" +
            Number(_options.minCapHeight) + " px on " + Size(_options.phoneScreen.x, _options.phoneScreen.y) + ")");
  }

  // Screen pixels to the phone's.
  float ToPhone() const {
    return std::min(_options.phoneScreen.x / _screen.Width(), _options.phoneScreen.y / _screen.Height());
  }

  // A picture small enough to be measured as an icon beside a text, kept until every text is drawn.
  void NoteIcon(const Graphic& graphic, float alpha, const Box& drawn) {
    const auto* image = dynamic_cast<const Image*>(&graphic);
    if (_options.minIconSide <= 0.0f || image == nullptr || image->sprite() == nullptr || alpha < 0.5f ||
        image->type() != Image::Type::Simple)
      return;
    const GameObject* go = graphic.gameObject();
    if ((_options.isBadge ? _options.isBadge(go) : DefaultIsBadge(go)) || OnFloatingLayer(go) || SymbolOnItsFace(go)) return;
    const Box shown = ShownPicture(*image, drawn);
    if (std::min(shown.Width(), shown.Height()) * ToPhone() >= _options.minIconSide - 0.05f) return;
    _icons.push_back({go, shown});
  }

  // The picture as drawn: a sprite that keeps its aspect fills its box one way only.
  static Box ShownPicture(const Image& image, const Box& drawn) {
    const Vector2 art = image.sprite() != nullptr ? image.sprite()->size() : Vector2{};
    if (!image.preserveAspect() || art.x <= 0.0f || art.y <= 0.0f) return drawn;
    const float fit = std::min(drawn.Width() / art.x, drawn.Height() / art.y);
    const float w = art.x * fit, h = art.y * fit;
    const float cx = (drawn.x0 + drawn.x1) / 2.0f, cy = (drawn.y0 + drawn.y1) / 2.0f;
    return {cx - w / 2.0f, cy - h / 2.0f, cx + w / 2.0f, cy + h / 2.0f};
  }

  // A symbol a small button wears on its own framed face ("+", "?"), with no words of the face's
  // own: the button's picture, not an icon set in a line of text.
  static bool SymbolOnItsFace(const GameObject* go) {
    const Transform* parent = go->transform()->parent();
    const auto* face = parent != nullptr ? parent->gameObject()->GetComponent<Image>() : nullptr;
    if (face == nullptr || face->type() != Image::Type::Sliced) return false;
    for (const Text* text : parent->gameObject()->GetComponentsInChildren<Text>(false))
      if (text->isActiveAndEnabled() && HasWordCharacters(text->Parsed().plainText)) return false;
    return true;
  }

  // The small pictures that stand on a line of a text the player sees.
  void CheckIcons() {
    for (const Seen& icon : _icons) {
      if (!SeenByPlayer(icon.go)) continue;
      const Box& i = icon.box;
      for (const DrawnText& text : _texts) {
        if (ScreenOf(text.text->gameObject()) != ScreenOf(icon.go) || !HasWordCharacters(text.text->Parsed().plainText))
          continue;
        const bool beside = std::any_of(text.letters.begin(), text.letters.end(), [&](const Box& letter) {
          const float shared = std::min(i.y1, letter.y1) - std::max(i.y0, letter.y0);
          const float gap = std::max(letter.x0 - i.x1, i.x0 - letter.x1);
          const float line = letter.Height();
          return shared > 0.5f * std::min(i.Height(), line) && gap >= -0.5f && gap <= 2.0f * line;
        });
        if (!beside || !SeenByPlayer(text.text->gameObject())) continue;
        const float side = std::min(i.Width(), i.Height()) * ToPhone();
        Add(UiFindingKind::SmallIcon, icon.go,
            "an icon " + Number(side) + " px across beside \"" + text.text->Parsed().plainText + "\" (" +
                Number(_options.minIconSide) + " px on " + Size(_options.phoneScreen.x, _options.phoneScreen.y) + ")");
        break;
      }
    }
  }

  // A sprite set inside a text is drawn a square of the text's size (`size`: as the headless
  // metrics fit it, as SmallText measures).
  void CheckInlineSprites(const Text& text, float size) {
    if (_options.minIconSide <= 0.0f || text.Parsed().plainText.find("\xEF\xBF\xBC") == std::string::npos) return;
    const RectTransform* rt = text.rectTransform();
    if (rt == nullptr || rt->rect().height <= 0.0f || OnFloatingLayer(text.gameObject())) return;
    const float scale = BoxOf(rt->GetWorldCorners()).Height() / rt->rect().height;
    const float side = size * scale * ToPhone();
    if (side >= _options.minIconSide - 0.05f) return;
    Add(UiFindingKind::SmallIcon, text.gameObject(),
        "a sprite inside \"" + text.Parsed().plainText + "\" drawn " + Number(side) + " px across (" +
            Number(_options.minIconSide) + " px on " + Size(_options.phoneScreen.x, _options.phoneScreen.y) + ")");
  }

  // The only text a button shows: its own label or one a level below it, with no other text of
  // the button beside it.
  static bool OnButton(const GameObject* go) {
    int depth = 0;
    for (const Transform* t = go->transform(); t != nullptr && depth < 3; t = t->parent(), ++depth) {
      if (t->gameObject()->GetComponent<Button>() == nullptr) continue;
      for (const Text* other : t->gameObject()->GetComponentsInChildren<Text>(false)) {
        if (other->gameObject() != go && other->isActiveAndEnabled() && !Trimmed(other->Parsed().plainText).empty())
          return false;
      }
      return true;
    }
    return false;
  }

  // Whether the element or one above it carries the marker.
  template <class Marker>
  static bool Under(const GameObject* go) {
    for (const Transform* t = go->transform(); t != nullptr; t = t->parent()) {
      if (t->gameObject()->GetComponent<Marker>() != nullptr) return true;
    }
    return false;
  }

  static bool OnFloatingLayer(const GameObject* go) { return Under<UiFloatingLayer>(go); }

  void CheckDim(const GameObject* go) {
    if (_firstDim == nullptr) {
      _firstDim = go;
      return;
    }
    Add(UiFindingKind::StackedDims, go, "a second dim over \"" + PathOf(_firstDim) + "\": the screen below reads black");
  }

  // A dot's round face, not the corners of its square.
  static Box BadgeFace(const Box& box) {
    const float inset = 0.15f * std::min(box.Width(), box.Height());
    return {box.x0 + inset, box.y0 + inset, box.x1 - inset, box.y1 - inset};
  }

  void CheckBadges() {
    for (const DrawnBadge& badge : _badges) {
      const Box face = BadgeFace(badge.box);
      for (size_t i = 0; i < badge.textsBefore; ++i) {
        const DrawnText& text = _texts[i];
        // A text of another screen shows under a badge only through a panel that lets it show.
        if (IsBelow(text.text->gameObject(), badge.go) || ScreenOf(text.text->gameObject()) != ScreenOf(badge.go) ||
            !MeetsLetters(face, text, 1.0f))
          continue;
        Add(UiFindingKind::BadgeOverText, badge.go, "covers the letters of \"" + PathOf(text.text->gameObject()) + "\" (\"" +
                                                     text.text->Parsed().plainText + "\")");
        break;
      }
    }
  }

  void CheckTextOverlaps() {
    for (size_t i = 0; i < _texts.size(); ++i) {
      for (size_t j = i + 1; j < _texts.size(); ++j) {
        const DrawnText& a = _texts[i];
        const DrawnText& b = _texts[j];
        if (a.letters.empty() || b.letters.empty() || a.all.Intersect(b.all).Empty()) continue;
        const GameObject* ga = a.text->gameObject();
        const GameObject* gb = b.text->gameObject();
        // Texts of two screens meet only through a panel that lets the one below show (a fault of
        // its own); a text over its own copy in the same size is a drop shadow, in another size it
        // is one line written twice over itself.
        if (IsBelow(ga, gb) || IsBelow(gb, ga) || ScreenOf(ga) != ScreenOf(gb)) continue;
        if (a.text->Parsed().plainText == b.text->Parsed().plainText && a.text->fontSize() == b.text->fontSize()) continue;
        // A label hidden under an opaque face drawn after it (a dialog box over the screen's
        // content) is not seen, so nothing is drawn over its letters.
        if (!SeenByPlayer(ga)) continue;
        const bool meet = std::any_of(b.letters.begin(), b.letters.end(), [&](const Box& letter) { return MeetsLetters(letter, a, 1.0f); });
        if (!meet) continue;
        Add(UiFindingKind::TextOverlap, gb, "\"" + b.text->Parsed().plainText + "\" is drawn over the letters of \"" +
                                                PathOf(ga) + "\" (\"" + a.text->Parsed().plainText + "\")");
      }
    }
  }



  // Two texts of one screen one over the other, on a common stretch of their width, whose ink
  // stands under the least line gap apart (ink over ink is TextOverlap's).
  void CheckLineGaps() {
    const float scale = ToPhone();
    for (size_t i = 0; i < _texts.size(); ++i) {
      for (size_t j = i + 1; j < _texts.size(); ++j) {
        const DrawnText& a = _texts[i];
        const DrawnText& b = _texts[j];
        if (!a.nominalInk || !b.nominalInk) continue;
        const Box& ia = *a.nominalInk;
        const Box& ib = *b.nominalInk;
        if (std::min(ia.x1, ib.x1) - std::max(ia.x0, ib.x0) <= 0.0f) continue;
        const float gap = std::max(ia.y0 - ib.y1, ib.y0 - ia.y1);
        if (gap <= 0.0f || gap * scale >= _options.minLineGap - 0.05f) continue;
        const GameObject* ga = a.text->gameObject();
        const GameObject* gb = b.text->gameObject();
        if (IsBelow(ga, gb) || IsBelow(gb, ga) || ScreenOf(ga) != ScreenOf(gb)) continue;
        const auto onBadge = [this](const GameObject* go) {
          for (const Transform* t = go->transform()->parent(); t != nullptr; t = t->parent())
            if (_options.isBadge ? _options.isBadge(t->gameObject()) : DefaultIsBadge(t->gameObject())) return true;
          return false;
        };
        if (!SeenByPlayer(ga) || !SeenByPlayer(gb) || onBadge(ga) || onBadge(gb)) continue;
        const bool aUpper = ia.y0 > ib.y0;
        const DrawnText& lower = aUpper ? b : a;
        const DrawnText& upper = aUpper ? a : b;
        Add(UiFindingKind::CrowdedLines, lower.text->gameObject(),
            "\"" + lower.text->Parsed().plainText + "\" stands " + Number(gap * scale) + " px under the letters of \"" +
                PathOf(upper.text->gameObject()) + "\" (\"" + upper.text->Parsed().plainText + "\"; least " +
                Number(_options.minLineGap) + " px on " + Size(_options.phoneScreen.x, _options.phoneScreen.y) + ")");
      }
    }
  }

  void CheckTextFit(const Text& text) {
    const RectTransform* rt = text.rectTransform();
    if (rt == nullptr) return;
    const Rect area = rt->rect();
    const RichText& parsed = text.Parsed();
    const TextLayout& layout = text.Layout();
    const float size = text.EffectiveFontSize();
    const GameObject* go = text.gameObject();
    const std::string shown = "\"" + parsed.plainText + "\"";
    if (!layout.FitsIn(area)) {
      Add(UiFindingKind::TextFit, go,
          shown + " needs " + Size(layout.preferredWidth, layout.InkHeight()) + " in " + Size(area.width, area.height) +
              " at font size " + Number(size) +
              (text.wordWrapping() ? " (" + std::to_string(layout.lineCount) + " lines)" : " (no wrap)"));
      return;
    }
    if (const int32_t at = layout.BrokenWordAt(parsed); at >= 0) {
      Add(UiFindingKind::TextFit, go,
          shown + " breaks inside a word at character " + std::to_string(at) + " (width " + Number(area.width) +
              " at font size " + Number(size) + ")");
    }
  }

  static bool IsPlain(const Graphic& graphic) {
    if (const auto* image = dynamic_cast<const Image*>(&graphic)) return image->sprite() == nullptr;
    if (const auto* raw = dynamic_cast<const RawImage*>(&graphic)) return raw->texture() == nullptr;
    return false;
  }

  // Whether it is a white box (and so found).
  bool CheckWhite(const Graphic& graphic, float alpha, const Box& drawn) {
    if (!IsPlain(graphic)) return false;
    const Color c = graphic.color();
    constexpr float kWhite = 0.97f;
    if (c.r < kWhite || c.g < kWhite || c.b < kWhite || alpha < 0.5f) return false;
    const Box seen = drawn.Intersect(_screen);
    if (seen.Width() <= _options.whiteImageLimit || seen.Height() <= _options.whiteImageLimit) return false;
    Add(UiFindingKind::WhiteImage, graphic.gameObject(),
        "a plain white box of " + Size(seen.Width(), seen.Height()) + " px with no sprite");
    return true;
  }

  // A plain box standing where a picture belongs; judged once everything is drawn, since what
  // lies on it tells a panel from a picture.
  void CheckPlain(const Graphic& graphic, float alpha, const Box& drawn) {
    if (!_options.plainImages || !IsPlain(graphic) || alpha < 0.1f) return;
    const Box seen = drawn.Intersect(_screen);
    if (seen.Width() <= _options.plainImageLimit || seen.Height() <= _options.plainImageLimit) return;
    const GameObject* go = graphic.gameObject();
    // A veil (over the screen or over one tile), a page over the whole screen and a bar's track
    // or fill are surfaces by what they do.
    const Color c = graphic.color();
    // A faint wash of colour over a row reads as its background, not as a picture.
    const bool veil = (std::max({c.r, c.g, c.b}) < 0.35f && alpha < 0.9f) || alpha < 0.3f;
    if (veil || go->GetComponent<UiDim>() != nullptr || seen.Covers(_screen, _options.tolerance)) return;
    if (const auto* image = dynamic_cast<const Image*>(&graphic); image != nullptr && image->type() == Image::Type::Filled)
      return;
    for (const Transform* t = go->transform(); t != nullptr; t = t->parent()) {
      if (t->gameObject()->GetComponent<Slider>() != nullptr) return;
    }
    if (_options.isSurface ? _options.isSurface(go) : UiCheck::NamesASurface(go->name())) return;
    _plain.push_back({go, seen});
  }

  // The plain boxes nothing of their own lies on.
  void CheckPlainBoxes() {
    for (const Seen& box : _plain) {
      const bool holds = std::any_of(_everything.begin(), _everything.end(), [&](const Seen& d) {
        return d.go != box.go && d.alpha >= 0.1f && IsBelow(d.go, box.go) && !d.box.Intersect(box.box).Empty();
      });
      if (holds) continue;
      Add(UiFindingKind::PlainImage, box.go,
          "a plain box of " + Size(box.box.Width(), box.box.Height()) +
              " px with no sprite and nothing on it, not a panel, background, dim, bar or frame");
    }
  }

  // A panel over (nearly) the whole screen that lets another screen's elements show through it.
  void CheckSeeThrough(const Graphic& graphic, float alpha, const Box& drawn) {
    if (dynamic_cast<const Image*>(&graphic) == nullptr && dynamic_cast<const RawImage*>(&graphic) == nullptr) return;
    if (alpha < 0.05f || alpha >= 0.95f) return;
    const Box seen = drawn.Intersect(_screen);
    if (seen.Width() * seen.Height() < 0.9f * _screen.Width() * _screen.Height()) return;
    const GameObject* go = graphic.gameObject();
    const GameObject* screen = ScreenOf(go);
    // The element itself was noted last.
    for (size_t i = 0; i + 1 < _everything.size(); ++i) {
      const GameObject* below = _everything[i].go;
      if (ScreenOf(below) == screen || _everything[i].box.Intersect(seen).Empty()) continue;
      Add(UiFindingKind::SeeThrough, go,
          "a full-screen panel at alpha " + Number(alpha * 100.0f) + "% lets \"" + PathOf(below) + "\" show through");
      return;
    }
  }

  // Every popup in sight offers a way out a player can see.
  void CheckWaysOut() {
    std::vector<const GameObject*> popups;
    for (const Drawn& d : _order) {
      const GameObject* screen = ScreenOf(d.go);
      if (std::find(popups.begin(), popups.end(), screen) != popups.end()) continue;
      if (_options.isPopup ? _options.isPopup(screen) : DefaultIsPopup(screen)) popups.push_back(screen);
    }
    for (const GameObject* popup : popups) {
      // A popup under another one's veil or panel waits for that one to close.
      if (!InSight(popup) || UnderAnotherPopup(popup, popups)) continue;
      bool out = false;
      for (const Button* button : popup->GetComponentsInChildren<Button>(false)) {
        if (!button->isActiveAndEnabled() || !button->IsInteractable() || IsBackdropButton(button->gameObject())) continue;
        if (InSight(button->gameObject())) {
          out = true;
          break;
        }
      }
      for (const UiWayOut* hint : popup->GetComponentsInChildren<UiWayOut>(false)) {
        if (out) break;
        out = hint->gameObject()->activeInHierarchy() && InSight(hint->gameObject());
      }
      if (!out)
        Add(UiFindingKind::NoWayOut, popup,
            "a popup with no button and no word of how to leave it in sight (a tap on its background is unseen)");
    }
  }

  // Whether a popup drawn later lies over part of this one.
  bool UnderAnotherPopup(const GameObject* popup, const std::vector<const GameObject*>& popups) const {
    const std::optional<DrawnExtent> extent = ExtentOf(popup);
    if (!extent) return false;
    for (size_t i = extent->last + 1; i < _order.size(); ++i) {
      const GameObject* screen = ScreenOf(_order[i].go);
      if (screen != popup && std::find(popups.begin(), popups.end(), screen) != popups.end() &&
          !_order[i].box.Intersect(extent->box).Empty())
        return true;
    }
    return false;
  }

  // A button that takes the taps around a panel (half the screen or more).
  bool IsBackdropButton(const GameObject* go) const {
    const auto* rt = go->GetComponent<RectTransform>();
    if (rt == nullptr) return false;
    const Box seen = BoxOf(rt->GetWorldCorners()).Intersect(_screen);
    return !seen.Empty() && seen.Width() * seen.Height() >= 0.5f * _screen.Width() * _screen.Height();
  }

  // The element a covering target must share with the button to count (its screen).
  const GameObject* ScreenOf(const GameObject* go) const {
    if (_options.screenOf) return _options.screenOf(go);
    const Canvas* sorting = Canvas::SortingCanvasOf(go);
    const GameObject* root = sorting != nullptr ? sorting->rootCanvas()->gameObject() : nullptr;
    const Transform* t = go->transform();
    while (t->parent() != nullptr && t->parent()->gameObject() != root) t = t->parent();
    return t->gameObject();
  }

  // What a later element may hide: each drawn element in order, and whether it is a solid face
  // (a plain or framed image, nearly opaque) that hides what lies under it.
  void NoteDrawn(const Graphic& graphic, float alpha, const Box& drawn) {
    const auto* image = dynamic_cast<const Image*>(&graphic);
    const bool solid = image != nullptr && alpha >= 0.95f &&
                       (image->sprite() == nullptr || image->type() == Image::Type::Sliced);
    // A veil too faint to read as one hides nothing.
    const bool veil = image != nullptr && alpha >= 0.3f && image->gameObject()->GetComponent<UiDim>() != nullptr;
    _order.push_back({graphic.gameObject(), drawn, solid, veil});
  }

  // What is drawn of the element and its children: the union of their boxes and the index of
  // the last one drawn; none when nothing of it is drawn.
  struct DrawnExtent {
    Box box;
    size_t last = 0;
  };
  std::optional<DrawnExtent> ExtentOf(const GameObject* go) const {
    std::optional<DrawnExtent> extent;
    for (size_t i = 0; i < _order.size(); ++i) {
      if (!IsBelow(_order[i].go, go)) continue;
      extent = DrawnExtent{extent ? extent->box.Union(_order[i].box) : _order[i].box, i};
    }
    return extent;
  }

  // Whether a player sees the element: something of it is drawn, and no veil and no solid face
  // drawn after all of it covers it.
  bool InSight(const GameObject* go) const {
    const std::optional<DrawnExtent> extent = ExtentOf(go);
    if (!extent) return false;
    for (size_t i = extent->last + 1; i < _order.size(); ++i) {
      if (IsBelow(_order[i].go, go)) continue;
      if ((_order[i].veil || _order[i].solid) && _order[i].box.Covers(extent->box, _options.tolerance)) return false;
    }
    return true;
  }

  void CheckButtons() {
    std::vector<const GameObject*> closers;
    CheckCovered(closers);
    DropHostedPageClosers(closers);
    if (closers.size() < 2) return;
    std::string others;
    for (size_t i = 0; i + 1 < closers.size(); ++i) others += (others.empty() ? "\"" : ", \"") + PathOf(closers[i]) + "\"";
    Add(UiFindingKind::CloseButtons, closers.back(), std::to_string(closers.size()) + " close buttons in sight at once, with " + others);
  }

  // A hosted page's close button in sight beside its host's own is the same way out: it is left
  // out of the count.
  void DropHostedPageClosers(std::vector<const GameObject*>& closers) const {
    if (!_options.hostOfCloseButton) return;
    std::vector<const GameObject*> hosts;
    for (const GameObject* closer : closers) hosts.push_back(_options.hostOfCloseButton(closer));
    std::vector<const GameObject*> kept;
    for (size_t i = 0; i < closers.size(); ++i) {
      bool besideHosts = false;
      for (size_t j = 0; j < closers.size() && hosts[i] != nullptr && !besideHosts; ++j)
        besideHosts = j != i && hosts[j] == nullptr && IsBelow(closers[j], hosts[i]);
      if (!besideHosts) kept.push_back(closers[i]);
    }
    closers = std::move(kept);
  }

  void CheckCovered(std::vector<const GameObject*>& closers) {
    EventSystem& events = EventSystem::Current();
    for (Canvas* canvas : UiSystem::Current().SortedCanvases()) {
      if (!canvas->isActiveAndEnabled() || !canvas->isRootCanvas()) continue;
      for (Button* button : canvas->gameObject()->GetComponentsInChildren<Button>(false)) {
        if (!button->isActiveAndEnabled()) continue;
        const GameObject* go = button->gameObject();
        if (_options.root != nullptr && !IsBelow(go, _options.root)) continue;
        // A backdrop that takes the taps around a panel lies under the panel by design.
        if (IsBackdropButton(go)) continue;
        const Vector2 centre = EventSystem::ElementCenter(go);
        if (!_screen.Covers(Box{centre.x, centre.y, centre.x, centre.y}, 0.0f)) continue;
        if ((_options.isCloseButton ? _options.isCloseButton(go) : DefaultIsCloseButton(go)) && InSight(go))
          closers.push_back(go);
        const std::vector<RaycastResult> hits = events.RaycastAll(centre);
        // A button that takes no pointer there (no target, cut by a mask) is not covered by anything.
        const auto own = std::find_if(hits.begin(), hits.end(), [&](const RaycastResult& hit) {
          return hit.gameObject != nullptr && IsBelow(hit.gameObject, go);
        });
        if (own == hits.end() || own == hits.begin()) continue;
        const GameObject* top = hits.front().gameObject;
        if (top == nullptr || IsBelow(go, top) || ScreenOf(top) != ScreenOf(go)) continue;
        Add(UiFindingKind::CoveredButton, go, "its centre is covered by \"" + PathOf(top) + "\"");
      }
    }
  }

  Seen SeenOf(const Graphic& graphic, float alpha, const Box& drawn) const {
    Seen seen{graphic.gameObject(), drawn, alpha};
    const auto* image = dynamic_cast<const Image*>(&graphic);
    seen.pictured = image != nullptr && image->sprite() != nullptr && image->type() != Image::Type::Sliced && alpha >= 0.1f;
    seen.framed = image != nullptr && image->sprite() != nullptr && image->type() == Image::Type::Sliced;
    // A marked veil may leave a bar of the screen out (the tab bar under a tab's page).
    seen.veil = (image != nullptr && alpha >= 0.15f && graphic.gameObject()->GetComponent<UiDim>() != nullptr) ||
                LooksLikeDim(graphic, alpha, drawn, _screen, _options.tolerance);
    seen.opaque = (image != nullptr || dynamic_cast<const RawImage*>(&graphic) != nullptr) && alpha >= 0.95f;
    seen.text = dynamic_cast<const Text*>(&graphic) != nullptr;
    return seen;
  }

  // Whether a player sees the element (whatever screen it is of): something of it is drawn and no
  // opaque face drawn after all of it covers it; a veil lets it show.
  bool SeenByPlayer(const GameObject* go) const {
    std::optional<Box> box;
    size_t last = 0;
    for (size_t i = 0; i < _everything.size(); ++i) {
      if (!IsBelow(_everything[i].go, go)) continue;
      box = box ? box->Union(_everything[i].box) : _everything[i].box;
      last = i;
    }
    if (!box) return false;
    for (size_t i = last + 1; i < _everything.size(); ++i) {
      const Seen& d = _everything[i];
      if (d.opaque && !d.veil && !IsBelow(d.go, go) && d.box.Covers(*box, _options.tolerance)) return false;
    }
    return true;
  }

  // Whether an element is an item tile under the text: about square, under half the screen's
  // width, and holding a picture of its own (not the text's).
  bool IsTile(const GameObject* tile, const GameObject* text) const {
    const auto* rt = tile->GetComponent<RectTransform>();
    if (rt == nullptr) return false;
    const Box box = BoxOf(rt->GetWorldCorners());
    const float small = std::min(box.Width(), box.Height()), large = std::max(box.Width(), box.Height());
    if (small <= 0.0f || large > 1.6f * small || large > 0.5f * _screen.Width()) return false;
    return std::any_of(_everything.begin(), _everything.end(), [&](const Seen& d) {
      return d.pictured && d.go != tile && IsBelow(d.go, tile) && !IsBelow(d.go, text) && box.Covers(d.box, _options.tolerance);
    });
  }

  // The item tile a count lies on: the nearest element up to three levels above it that is one.
  std::optional<std::pair<const GameObject*, Box>> TileOf(const GameObject* text) const {
    int depth = 0;
    for (const Transform* t = text->transform()->parent(); t != nullptr && depth < 3; t = t->parent(), ++depth) {
      const auto* rt = t->gameObject()->GetComponent<RectTransform>();
      if (rt != nullptr && IsTile(t->gameObject(), text)) return std::make_pair(t->gameObject(), BoxOf(rt->GetWorldCorners()));
    }
    return std::nullopt;
  }

  void CheckCountsOnTiles() {
    for (const DrawnText& text : _texts) {
      const std::string& plain = text.text->Parsed().plainText;
      if (text.letters.empty() || !UiCheck::IsCount(plain)) continue;
      const auto tile = TileOf(text.text->gameObject());
      // A holder that draws no face of its own (a clear element round a framed picture and the
      // words over it) shows no edge for a count to cross.
      if (!tile || FaceOf(tile->first) == nullptr) continue;
      const Box& frame = tile->second;
      // Wholly outside its tile, a count is a caption under it.
      if (text.all.Intersect(frame).Empty()) continue;
      const float outside = text.all.Outside(frame);
      if (outside <= _options.tolerance) continue;
      Add(UiFindingKind::CountOffTile, text.text->gameObject(),
          "the count \"" + std::string(Trimmed(plain)) + "\" reaches " + Number(outside) + " px past the edge of its tile \"" +
              PathOf(tile->first) + "\" (" + Size(frame.Width(), frame.Height()) + ")");
    }
  }

  // The face an element draws of its own (an image, not a text), as it is seen; none when it draws
  // none or draws it nearly clear.
  const Seen* FaceOf(const GameObject* go) const {
    const auto face = std::find_if(_everything.begin(), _everything.end(),
                                   [&](const Seen& d) { return d.go == go && d.alpha >= 0.1f && !d.text; });
    return face == _everything.end() ? nullptr : &*face;
  }

  // The frame a label is held by: the nearest element up to three levels above it whose face the
  // label's letters reach into, and that is a button drawing a face of its own (not a backdrop of
  // half the screen: a button that is one, or that draws no face, ends the search), an item tile
  // drawing a face (as for CountOffTile), or the plate the label stands on (its parent's face: a
  // tag, a badge, a bar, a slot; not a panel of a quarter of the screen or more). A frame the
  // letters lie wholly outside of is one they are a caption beside; the one above it may hold them.
  std::optional<std::pair<const GameObject*, Box>> FrameOf(const DrawnText& text) const {
    const GameObject* label = text.text->gameObject();
    const auto reaches = [&](const Box& f) {
      return std::any_of(text.ink.begin(), text.ink.end(), [&](const Box& g) { return !g.Intersect(f).Empty(); });
    };
    const float screenArea = _screen.Width() * _screen.Height();
    int depth = 0;
    for (const Transform* t = label->transform()->parent(); t != nullptr && depth < 3; t = t->parent(), ++depth) {
      const GameObject* holder = t->gameObject();
      const Seen* face = FaceOf(holder);
      if (holder->GetComponent<Button>() != nullptr) {
        if (face == nullptr || face->box.Width() * face->box.Height() >= 0.5f * screenArea) break;
        if (reaches(face->box)) return std::make_pair(holder, face->box);
        continue;
      }
      if (face == nullptr) continue;
      const bool plate = depth == 0 && face->box.Width() * face->box.Height() < 0.25f * screenArea;
      if ((plate || IsTile(holder, label)) && reaches(face->box)) return std::make_pair(holder, face->box);
    }
    return std::nullopt;
  }

  void CheckLabelsInFrames() {
    const float toPhone = std::min(_options.phoneScreen.x / _screen.Width(), _options.phoneScreen.y / _screen.Height());
    const float room = _options.frameRoom / toPhone;
    for (const DrawnText& text : _texts) {
      if (text.ink.empty() || !SeenByPlayer(text.text->gameObject())) continue;
      const auto frame = FrameOf(text);
      if (!frame) continue;
      const Box& f = frame->second;
      // An edge a scroll view's viewport cut the frame at is no edge of the frame: a row half
      // scrolled out of the list holds its words as well as a whole one.
      const auto* rect = frame->first->GetComponent<RectTransform>();
      const Box whole = rect != nullptr ? BoxOf(rect->GetWorldCorners()) : f;
      const float slack = 0.5f / toPhone;
      const bool cut[] = {f.x0 > whole.x0 + slack, f.x1 < whole.x1 - slack, f.y0 > whole.y0 + slack, f.y1 < whole.y1 - slack};
      // The room the letters leave at each edge of the frame: left, right, foot, top.
      static constexpr const char* EDGES[] = {"left", "right", "bottom", "top"};
      float least = std::numeric_limits<float>::max();
      size_t edge = 0;
      for (const Box& g : text.ink) {
        const float gaps[] = {g.x0 - f.x0, f.x1 - g.x1, g.y0 - f.y0, f.y1 - g.y1};
        for (size_t i = 0; i < 4; ++i)
          if (!cut[i] && gaps[i] < least) least = gaps[i], edge = i;
      }
      if (least >= room) continue;
      const std::string shown = "\"" + std::string(Trimmed(text.text->Parsed().plainText)) + "\"";
      const std::string where = std::string(EDGES[edge]) + " edge of their frame \"" + PathOf(frame->first) + "\" (" +
                                Size(f.Width(), f.Height()) + ")";
      Add(UiFindingKind::LabelOnFrame, text.text->gameObject(),
          least < 0.0f ? "the letters of " + shown + " cross the " + where + " by " + Number(-least * toPhone) + " px"
                       : "the letters of " + shown + " come within " + Number(least * toPhone) + " px of the " + where + " (" +
                             Number(_options.frameRoom) + " px on " + Size(_options.phoneScreen.x, _options.phoneScreen.y) + ")");
    }
  }

  // A box a tile may be: about square (sides within 1.6 of each other), under half the screen's width.
  bool AboutSquare(const Box& box) const {
    const float small = std::min(box.Width(), box.Height()), large = std::max(box.Width(), box.Height());
    return small > 0.0f && large <= 1.6f * small && large <= 0.5f * _screen.Width();
  }

  // The face of an item tile: about square (sides within 1.6 of each other), under half the
  // screen's width, drawn whole (not cut by a viewport) and holding a picture and a count of its own.
  bool IsTileFace(const Seen& d) const {
    if (d.text || d.veil || d.alpha < 0.5f || !AboutSquare(d.box)) return false;
    const auto* rt = d.go->GetComponent<RectTransform>();
    if (rt == nullptr || !d.box.Covers(BoxOf(rt->GetWorldCorners()), _options.tolerance)) return false;
    bool pictured = false, counted = false;
    for (const Seen& e : _everything) {
      if (e.go == d.go || !IsBelow(e.go, d.go) || !d.box.Covers(e.box, _options.tolerance)) continue;
      pictured = pictured || e.pictured;
      if (const auto* text = e.text ? e.go->GetComponent<Text>() : nullptr)
        counted = counted || UiCheck::IsCount(text->Parsed().plainText);
    }
    return pictured && counted;
  }

  // A row a tile stands in: a face drawn before the tile by the element up to three levels above
  // it, or by a child of that element off the tile's own line, that is a band (at least twice as
  // wide as tall, under a quarter of the screen's height) holding the tile's middle; the nearest.
  std::optional<std::pair<const GameObject*, Box>> RowOf(const GameObject* tile, const Box& box, size_t order) const {
    const float midX = (box.x0 + box.x1) / 2.0f, midY = (box.y0 + box.y1) / 2.0f;
    int depth = 0;
    for (const Transform* t = tile->transform()->parent(); t != nullptr && depth < 3; t = t->parent(), ++depth) {
      const GameObject* holder = t->gameObject();
      for (size_t i = 0; i < order && i < _everything.size(); ++i) {
        const Seen& e = _everything[i];
        if (e.text || e.veil || e.alpha < 0.5f) continue;
        const bool own = e.go == holder;
        const bool beside = e.go->transform()->parent() == t && !IsBelow(tile, e.go);
        if (!own && !beside) continue;
        const Box& r = e.box;
        if (r.Width() < 2.0f * r.Height() || r.Height() >= 0.25f * _screen.Height()) continue;
        if (midX < r.x0 || midX > r.x1 || midY < r.y0 || midY > r.y1) continue;
        return std::make_pair(e.go, r);
      }
    }
    return std::nullopt;
  }

  // A tile on its row's edge: the tile (with the square plate it may stand on) reaches within
  // tileRoom px of the row's frame, or over it.
  void CheckTilesInRows() {
    const float toPhone = std::min(_options.phoneScreen.x / _screen.Width(), _options.phoneScreen.y / _screen.Height());
    const float room = _options.tileRoom / toPhone;
    std::set<const GameObject*> reported;
    for (size_t i = 0; i < _everything.size(); ++i) {
      const Seen& d = _everything[i];
      if (_options.root != nullptr && !IsBelow(d.go, _options.root)) continue;
      if (!IsTileFace(d) || !SeenByPlayer(d.go)) continue;
      // The square plate a tile stands on (a claim button's face) is the tile's edge as seen.
      const GameObject* outer = d.go;
      Box box = d.box;
      size_t order = i;
      int depth = 0;
      for (const Transform* t = d.go->transform()->parent(); t != nullptr && depth < 2; t = t->parent(), ++depth) {
        const Seen* face = FaceOf(t->gameObject());
        if (face == nullptr || face->alpha < 0.5f || !face->box.Covers(box, _options.tolerance) || !AboutSquare(face->box)) break;
        outer = t->gameObject();
        box = face->box;
        order = static_cast<size_t>(face - _everything.data());
      }
      // So is a halo or plate drawn just before it beside it, about square, round the whole tile.
      for (size_t j = 0; j < order; ++j) {
        const Seen& e = _everything[j];
        if (e.text || e.veil || e.alpha < 0.5f || e.go == outer || outer->transform()->parent() == nullptr ||
            e.go->transform()->parent() != outer->transform()->parent() || !e.box.Covers(box, _options.tolerance) ||
            !AboutSquare(e.box))
          continue;
        box = e.box;
        order = j;
        break;
      }
      // A plate that holds a tile is itself about square and holds its picture and count: once.
      if (!reported.insert(outer).second) continue;
      const auto row = RowOf(outer, box, order);
      if (!row) continue;
      const Box& r = row->second;
      static constexpr const char* EDGES[] = {"left", "right", "bottom", "top"};
      const float gaps[] = {box.x0 - r.x0, r.x1 - box.x1, box.y0 - r.y0, r.y1 - box.y1};
      const size_t edge = static_cast<size_t>(std::min_element(std::begin(gaps), std::end(gaps)) - std::begin(gaps));
      const float least = gaps[edge];
      if (least >= room) continue;
      const std::string where = std::string(EDGES[edge]) + " edge of its row \"" + PathOf(row->first) + "\" (" +
                                Size(r.Width(), r.Height()) + ")";
      Add(UiFindingKind::TileInRow, outer,
          least < 0.0f ? "the tile crosses the " + where + " by " + Number(-least * toPhone) + " px"
                       : "the tile comes within " + Number(least * toPhone) + " px of the " + where + " (" +
                             Number(_options.tileRoom) + " px on " + Size(_options.phoneScreen.x, _options.phoneScreen.y) + ")");
    }
  }

  // A bar of the label's own screen drawn after it (a rule, an underline, a gauge: no thicker than
  // the letters' line and three times as long as thick) that lies over some of its letters. Veils,
  // faint shades and what the label holds itself are none.
  void CheckCrossedLabels() {
    const float toPhone = std::min(_options.phoneScreen.x / _screen.Width(), _options.phoneScreen.y / _screen.Height());
    const float slack = 1.0f / toPhone;
    for (const DrawnText& text : _texts) {
      const GameObject* label = text.text->gameObject();
      if (text.ink.empty() || !SeenByPlayer(label)) continue;
      const GameObject* screen = ScreenOf(label);
      float lineHeight = 0.0f;
      for (const Box& g : text.ink) lineHeight = std::max(lineHeight, g.Height());
      for (size_t i = text.order + 1; i < _everything.size(); ++i) {
        const Seen& d = _everything[i];
        if (d.text || d.veil || d.alpha < 0.7f || IsBelow(d.go, label) || ScreenOf(d.go) != screen) continue;
        // A bar: no thicker than a line of the letters and at least three times as long as thick.
        const float thin = std::min(d.box.Width(), d.box.Height()), along = std::max(d.box.Width(), d.box.Height());
        if (thin > lineHeight || along < 3.0f * thin) continue;
        size_t met = 0;
        for (const Box& g : text.ink) {
          const Box both = g.Intersect(d.box);
          if (both.Width() > slack && both.Height() > slack) ++met;
        }
        if (met == 0) continue;
        Add(UiFindingKind::LabelCrossed, label,
            "\"" + PathOf(d.go) + "\" (" + Size(d.box.Width(), d.box.Height()) + "), drawn after it, lies over " +
                std::to_string(met) + " of the " + std::to_string(text.ink.size()) + " letters of \"" +
                std::string(Trimmed(text.text->Parsed().plainText)) + "\"");
        break;
      }
    }
  }

  // Each button a player sees against the frames, bands, capsules and plates of its screen: one it
  // lies on or crosses keeps `buttonRoom` clear of its edges.
  void CheckButtonsOnFrames() {
    const float toPhone = std::min(_options.phoneScreen.x / _screen.Width(), _options.phoneScreen.y / _screen.Height());
    const float room = _options.buttonRoom / toPhone;
    const float slack = 0.5f / toPhone;
    // The whole rectangle of an element when all of it is drawn: one cut by a mask or the screen's
    // edge is judged by none of its edges.
    const auto whole = [&](const GameObject* go, const Box& drawn) -> std::optional<Box> {
      const auto* rt = go->GetComponent<RectTransform>();
      if (rt == nullptr) return std::nullopt;
      const Box box = BoxOf(rt->GetWorldCorners());
      if (!drawn.Covers(box, slack)) return std::nullopt;
      return box;
    };
    static constexpr const char* EDGES[] = {"left", "right", "bottom", "top"};
    for (Canvas* canvas : UiSystem::Current().SortedCanvases()) {
      if (!canvas->isActiveAndEnabled() || !canvas->isRootCanvas()) continue;
      for (Button* button : canvas->gameObject()->GetComponentsInChildren<Button>(false)) {
        const GameObject* go = button->gameObject();
        if (!button->isActiveAndEnabled() || IsBackdropButton(go)) continue;
        if (_options.root != nullptr && !IsBelow(go, _options.root)) continue;
        // Where the button is first drawn, and its rectangle when it is drawn whole.
        const auto first = std::find_if(_everything.begin(), _everything.end(), [&](const Seen& d) { return IsBelow(d.go, go); });
        if (first == _everything.end() || !SeenByPlayer(go)) continue;
        std::optional<Box> extent;
        for (auto it = first; it != _everything.end(); ++it)
          if (IsBelow(it->go, go)) extent = extent ? extent->Union(it->box) : it->box;
        const std::optional<Box> b = whole(go, *extent);
        if (!b) continue;
        const GameObject* screen = ScreenOf(go);
        const bool closer = _options.isCloseButton ? _options.isCloseButton(go) : DefaultIsCloseButton(go);
        for (const Seen& d : _everything) {
          if (IsBelow(d.go, go)) continue;
          // A frame or a plate (a face drawn in a 9-sliced frame or in a plain colour, clearly seen);
          // a strip across the whole screen (a bar of tabs) is none.
          if (d.text || d.pictured || d.veil || d.alpha < 0.3f || d.go == go) continue;
          if (d.box.x0 <= _screen.x0 + _options.tolerance && d.box.x1 >= _screen.x1 - _options.tolerance) continue;
          // The track of a slider carries its markers, and a window (a reel, a list's viewport)
          // shows its content up to its edges.
          if (d.go->GetComponent<Slider>() != nullptr || d.go->GetComponent<RectMask2D>() != nullptr ||
              d.go->GetComponent<UiViewport>() != nullptr)
            continue;
          if (ScreenOf(d.go) != screen) continue;
          const std::optional<Box> f = whole(d.go, d.box);
          // A frame the button covers is its face (or a mark under it), not one it sits on.
          if (!f || b->Covers(*f, slack)) continue;
          const Box both = b->Intersect(*f);
          if (both.Width() <= slack || both.Height() <= slack) continue;
          const float gaps[] = {b->x0 - f->x0, f->x1 - b->x1, b->y0 - f->y0, f->y1 - b->y1};
          const size_t edge = static_cast<size_t>(std::min_element(std::begin(gaps), std::end(gaps)) - std::begin(gaps));
          const float least = gaps[edge];
          // A close button that stands on a band (a strip not much taller than it and more than
          // twice as wide) covers the band's end, however far inside it.
          if (least >= room && closer && both.Width() > 0.5f * b->Width() && both.Height() > 0.5f * b->Height() &&
              f->Height() < 1.8f * b->Height() && f->Width() > 2.0f * b->Width()) {
            Add(UiFindingKind::ButtonOnFrame, go,
                "stands on the band \"" + PathOf(d.go) + "\" (" + Size(f->Width(), f->Height()) + ") rather than beside it");
            break;
          }
          if (least >= room) continue;
          const std::string where = std::string(EDGES[edge]) + " edge of \"" + PathOf(d.go) + "\" (" +
                                    Size(f->Width(), f->Height()) + ") it sits on";
          // A button across an edge reaches that far into the frame.
          const float depth = edge < 2 ? both.Width() : both.Height();
          Add(UiFindingKind::ButtonOnFrame, go,
              least < 0.0f ? "crosses the " + where + ", " + Number(depth * toPhone) + " px into it"
                           : "comes within " + Number(least * toPhone) + " px of the " + where + " (" +
                                 Number(_options.buttonRoom) + " px on " + Size(_options.phoneScreen.x, _options.phoneScreen.y) + ")");
          break;
        }
      }
    }
  }

  // The union of a text's ink as the headless metrics lay it out (none when it all falls outside
  // the clip).
  void NoteNominalInk(const GameObject* go, const DrawnText& nominal) {
    if (nominal.ink.empty()) return;
    Box all = nominal.ink.front();
    for (const Box& g : nominal.ink) all = all.Union(g);
    _nominalInk[go] = all;
  }

  // Each framed panel in sight against the largest band across it where nothing of what it holds
  // is drawn.
  void CheckEmptyBands() {
    const float toPhone = std::min(_options.phoneScreen.x / _screen.Width(), _options.phoneScreen.y / _screen.Height());
    const float side = _options.emptyBandPanelSide / toPhone;
    // A text holds the band its ink takes as the headless metrics lay it out, so a panel passes or
    // fails alike whatever font a build draws with.
    const std::map<const GameObject*, Box>& letters = _nominalInk;
    for (size_t i = 0; i < _everything.size(); ++i) {
      const Seen& panel = _everything[i];
      const Box& p = panel.box;
      if (!panel.framed || panel.veil || panel.alpha < 0.5f) continue;
      if (_options.root != nullptr && !IsBelow(panel.go, _options.root)) continue;
      // A page over the whole screen is no panel standing on it.
      if (p.Width() < side || p.Height() < side || p.Covers(_screen, _options.tolerance)) continue;
      if (!SeenByPlayer(panel.go)) continue;
      const Transform* parent = panel.go->transform()->parent();
      std::vector<std::pair<float, float>> spans;
      for (size_t j = i + 1; j < _everything.size(); ++j) {
        const Seen& d = _everything[j];
        if (d.alpha < 0.1f) continue;
        const bool own = IsBelow(d.go, panel.go);
        // A sibling's element laid wholly on the panel is held by it as its own are.
        if (!own && (parent == nullptr || !IsBelow(d.go, parent->gameObject()) || !p.Covers(d.box, _options.tolerance)))
          continue;
        Box box = d.box;
        if (d.text) {
          const auto found = letters.find(d.go);
          if (found == letters.end()) continue;
          box = found->second;
        }
        box = box.Intersect(p);
        if (!box.Empty()) spans.emplace_back(box.y0, box.y1);
      }
      std::sort(spans.begin(), spans.end());
      // Each band across the panel where nothing is drawn, the widest first.
      std::vector<std::pair<float, float>> bands;  // height, top (in screen units, y up)
      float reach = p.y0;
      for (const auto& [y0, y1] : spans) {
        if (y0 > reach) bands.emplace_back(y0 - reach, reach);
        reach = std::max(reach, y1);
      }
      if (p.y1 > reach) bands.emplace_back(p.y1 - reach, reach);
      if (bands.empty()) continue;
      std::sort(bands.begin(), bands.end(), std::greater<>());
      const auto down = [&](float y) { return Number((_screen.y1 - y) * toPhone); };
      const auto across = [&](const std::pair<float, float>& band) {
        return "from y " + down(band.second + band.first) + " to " + down(band.second);
      };
      const std::string of = " of its " + Number(p.Height() * toPhone) + " px on " + Size(_options.phoneScreen.x, _options.phoneScreen.y);
      const auto [widest, from] = bands.front();
      if (widest > _options.emptyBandShare * p.Height()) {
        Add(UiFindingKind::EmptyBand, panel.go,
            "nothing is drawn " + across(bands.front()) + " across the panel (" + Number(widest * toPhone) + " px" + of + ", " +
                Number(100.0f * widest / p.Height()) + "%)");
        continue;
      }
      // What it holds floats in the panel: its two widest bands together take more of it than
      // what it holds does.
      if (!_options.emptyBandPairs || bands.size() < 2) continue;
      const float two = widest + bands[1].first;
      if (two <= _options.emptyBandsShare * p.Height()) continue;
      Add(UiFindingKind::EmptyBand, panel.go,
          "nothing is drawn " + across(bands.front()) + " nor " + across(bands[1]) + " across the panel (" +
              Number(two * toPhone) + " px together" + of + ", " + Number(100.0f * two / p.Height()) + "%)");
    }
  }

  // The top popups in sight each lay one veil between the screens below and their panel.
  void CheckPopupDims() {
    std::vector<const GameObject*> popups;
    for (const Seen& d : _everything) {
      const GameObject* screen = ScreenOf(d.go);
      if (_options.root != nullptr && !IsBelow(screen, _options.root) && !IsBelow(_options.root, screen)) continue;
      if (std::find(popups.begin(), popups.end(), screen) != popups.end()) continue;
      if (_options.isPopup ? _options.isPopup(screen) : DefaultIsPopup(screen)) popups.push_back(screen);
    }
    for (const GameObject* popup : popups) {
      if (!SeenByPlayer(popup) || UnderAnyPopup(popup) || !AsksForAnAnswer(popup)) continue;
      size_t first = _everything.size();
      bool any = false, page = false;
      for (size_t i = 0; i < _everything.size(); ++i) {
        const Seen& d = _everything[i];
        if (ScreenOf(d.go) != popup) continue;
        if (d.veil || d.alpha < 0.1f) continue;
        first = std::min(first, i);
        // A page as wide as the screen over most of its height stands in for a screen.
        page = page || (d.opaque && d.box.x0 <= _screen.x0 + _options.tolerance && d.box.x1 >= _screen.x1 - _options.tolerance &&
                        d.box.Intersect(_screen).Height() >= 0.7f * _screen.Height());
        any = true;
      }
      if (!any || page) continue;
      // What the screens below drew after the last veil before the popup (all of it when there
      // is none) that the popup's opaque faces leave in sight.
      const GameObject* bare = nullptr;
      const Seen* veil = nullptr;
      for (size_t i = 0; i < first; ++i) {
        const Seen& d = _everything[i];
        if (d.veil) {
          bare = nullptr;
          veil = &d;
          continue;
        }
        if (ScreenOf(d.go) == popup || d.alpha < 0.1f) continue;
        const Box seen = d.box.Intersect(_screen);
        const bool hidden = std::any_of(_everything.begin() + static_cast<std::ptrdiff_t>(first), _everything.end(), [&](const Seen& o) {
          return o.opaque && ScreenOf(o.go) == popup && o.box.Covers(seen, _options.tolerance);
        });
        if (!seen.Empty() && !hidden) bare = d.go;
      }
      if (bare == nullptr) {
        if (veil != nullptr && veil->alpha < _options.minDimAlpha)
          Add(UiFindingKind::LightDim, popup,
              "the veil under it, \"" + PathOf(veil->go) + "\", is drawn at opacity " + Share(veil->alpha) + ", under " +
                  Share(_options.minDimAlpha) + ": the page behind reads as not dimmed");
        continue;
      }
      if (_options.popupDims)
        Add(UiFindingKind::NoDim, popup,
            "a popup drawn straight over \"" + PathOf(bare) + "\" of the screen below, with no dim between them");
    }
  }

  // Whether a popup of any screen (the checked one or not) is drawn after this one over part of it.
  bool UnderAnyPopup(const GameObject* popup) const {
    std::optional<Box> extent;
    size_t last = 0;
    for (size_t i = 0; i < _everything.size(); ++i) {
      if (ScreenOf(_everything[i].go) != popup) continue;
      extent = extent ? extent->Union(_everything[i].box) : _everything[i].box;
      last = i;
    }
    if (!extent) return false;
    for (size_t i = last + 1; i < _everything.size(); ++i) {
      const GameObject* screen = ScreenOf(_everything[i].go);
      if (screen != popup && (_options.isPopup ? _options.isPopup(screen) : DefaultIsPopup(screen)) &&
          !_everything[i].box.Intersect(*extent).Empty())
        return true;
    }
    return false;
  }

  // Whether a popup holds a button of its own a player sees (a dialog; a hint or a toast holds none).
  bool AsksForAnAnswer(const GameObject* popup) const {
    for (const Button* button : popup->GetComponentsInChildren<Button>(false)) {
      if (button->isActiveAndEnabled() && !IsBackdropButton(button->gameObject()) && SeenByPlayer(button->gameObject())) return true;
    }
    return false;
  }

  // Whether the element or one above it is a badge.
  bool OnBadge(const GameObject* go) const {
    for (const Transform* t = go->transform(); t != nullptr; t = t->parent()) {
      if (_options.isBadge ? _options.isBadge(t->gameObject()) : DefaultIsBadge(t->gameObject())) return true;
    }
    return false;
  }

  // The gap between two boxes (0 when they meet).
  static float Gap(const Box& a, const Box& b) {
    const float dx = std::max({0.0f, b.x0 - a.x1, a.x0 - b.x1});
    const float dy = std::max({0.0f, b.y0 - a.y1, a.y0 - b.y1});
    return std::max(dx, dy);
  }

  // The scroll view whose content holds the element, the nearest; none out of every list.
  static const ScrollRect* ListOf(const GameObject* go) {
    for (const Transform* t = go->transform()->parent(); t != nullptr; t = t->parent()) {
      const auto* scroll = t->gameObject()->GetComponent<ScrollRect>();
      if (scroll != nullptr && scroll->enabled() && scroll->content() != nullptr && IsBelow(go, scroll->content()->gameObject()))
        return scroll;
    }
    return nullptr;
  }

  // The list a figure is a row of: the viewport of the scroll view whose content holds it.
  static std::optional<Box> ListViewportOf(const GameObject* go) {
    for (const Transform* t = go->transform()->parent(); t != nullptr; t = t->parent()) {
      const auto* scroll = t->gameObject()->GetComponent<ScrollRect>();
      if (scroll == nullptr || !scroll->enabled() || scroll->content() == nullptr || !IsBelow(go, scroll->content()->gameObject()))
        continue;
      const RectTransform* viewport = scroll->viewport() != nullptr ? scroll->viewport() : t->gameObject()->GetComponent<RectTransform>();
      if (viewport != nullptr) return BoxOf(viewport->GetWorldCorners());
    }
    return std::nullopt;
  }

  // Whether a text heads the figure's column in its panel: above it, over it, with no other
  // text holding a letter between them in that column (a table's header over its rows). The
  // texts stand where the headless metrics put them.
  bool HeadsColumnOf(const DrawnText& header, const DrawnText& figure, const GameObject* panel) const {
    const Box& f = *figure.nominal;
    const Box& h = *header.nominal;
    const auto over = [&](const Box& a) { return a.x0 < f.x1 && a.x1 > f.x0; };
    if (h.y0 < f.y1 || !over(h)) return false;
    return std::none_of(_texts.begin(), _texts.end(), [&](const DrawnText& other) {
      if (&other == &header || &other == &figure || !other.nominal) return false;
      const Box& o = *other.nominal;
      return over(o) && o.y1 <= h.y0 && o.y0 >= f.y1 && IsBelow(other.text->gameObject(), panel) &&
             IsCaption(other.text->Parsed().plainText);
    });
  }

  // Every text is measured as the headless metrics lay it out, not as the font draws it: a
  // figure's distance to its caption and its own height (which sets how near "near" is) would
  // otherwise change with the font a build has, and the same layout pass in one build and fail in
  // another.
  void CheckLoneFigures() {
    for (const DrawnText& figure : _texts) {
      const GameObject* go = figure.text->gameObject();
      const std::string_view plain = Trimmed(figure.text->Parsed().plainText);
      // A multiplier ("x2") says what it is.
      const bool multiplier = !plain.empty() && (plain.front() == 'x' || plain.front() == 'X' || plain.substr(0, 2) == "\xC3\x97");
      if (figure.letters.empty() || !figure.nominal || !UiCheck::IsFigures(plain) || multiplier || OnBadge(go)) continue;
      const Box& at = *figure.nominal;
      // The letters' bodies are half a glyph's height: twice the figure's height is four of them.
      const float reach = 4.0f * at.Height();
      // The panel it lies on: the nearest image above it with room around it (not the plate under
      // the figure alone, nor the gauge it reads on: a bar's caption stands beside the bar); else
      // its screen. A small one (a card, a row, a tile) is read whole.
      const GameObject* screen = ScreenOf(go);
      const GameObject* panel = screen;
      std::optional<Box> panelBox;
      for (const Transform* t = go->transform()->parent(); t != nullptr && t->gameObject() != screen; t = t->parent()) {
        if (t->gameObject()->GetComponent<Slider>() != nullptr) continue;
        const auto* image = t->gameObject()->GetComponent<Image>();
        const auto* rt = t->gameObject()->GetComponent<RectTransform>();
        if (image == nullptr || rt == nullptr || !image->isActiveAndEnabled()) continue;
        const Box box = BoxOf(rt->GetWorldCorners());
        const bool room = box.Width() >= at.Width() + 2.0f * reach || box.Height() >= at.Height() + 2.0f * reach;
        if (room && box.Covers(at, _options.tolerance)) {
          panel = t->gameObject();
          panelBox = box;
          break;
        }
      }
      const bool small = panelBox && panelBox->Width() * panelBox->Height() <= 0.25f * _screen.Width() * _screen.Height();
      const std::optional<Box> list = ListViewportOf(go);
      const bool captioned = std::any_of(_texts.begin(), _texts.end(), [&](const DrawnText& other) {
        if (&other == &figure || other.letters.empty() || !other.nominal || !IsCaption(other.text->Parsed().plainText)) return false;
        const GameObject* og = other.text->gameObject();
        if (ScreenOf(og) != screen) return false;
        const Box& o = *other.nominal;
        // A list's column header: above the list, over the figure's column.
        if (list && o.y0 >= list->y1 - _options.tolerance && o.y0 - list->y1 <= reach && o.x0 < at.x1 && o.x1 > at.x0)
          return true;
        if (!IsBelow(og, panel)) return false;
        const bool sameLine = o.y0 < at.y1 && o.y1 > at.y0;
        return small || sameLine || Gap(o, at) <= reach || HeadsColumnOf(other, figure, panel);
      });
      if (captioned) continue;
      const bool pictured = std::any_of(_everything.begin(), _everything.end(), [&](const Seen& d) {
        return d.pictured && ScreenOf(d.go) == screen && IsBelow(d.go, panel) && Gap(d.box, at) <= reach;
      });
      if (pictured) continue;
      Add(UiFindingKind::LoneFigure, go,
          "the figure \"" + std::string(plain) + "\" has no caption: no word and no icon near it in \"" + PathOf(panel) + "\"");
    }
  }

  // A bar a count may read on: the element that is it, its box and how full it is drawn.
  struct Bar {
    const GameObject* go;
    Box box;
    float fill;
  };

  // Every bar a player sees: the sliders with a fill (drawn as full as their value) and the
  // filled images across or up, each at least three times as long as thick.
  std::vector<Bar> SeenBars() const {
    const auto isBar = [](const Box& b) {
      const float thin = std::min(b.Width(), b.Height()), along = std::max(b.Width(), b.Height());
      return thin > 0.0f && along >= 3.0f * thin;
    };
    std::vector<Bar> bars;
    for (Canvas* canvas : UiSystem::Current().SortedCanvases()) {
      if (!canvas->isActiveAndEnabled() || !canvas->isRootCanvas()) continue;
      for (const Slider* slider : canvas->gameObject()->GetComponentsInChildren<Slider>(false)) {
        const RectTransform* fill = slider->fillRect();
        const auto* rt = slider->gameObject()->GetComponent<RectTransform>();
        if (!slider->isActiveAndEnabled() || fill == nullptr || rt == nullptr || !fill->gameObject()->activeInHierarchy())
          continue;
        const Box box = BoxOf(rt->GetWorldCorners());
        if (isBar(box) && !box.Intersect(_screen).Empty() && SeenByPlayer(slider->gameObject()))
          bars.push_back({slider->gameObject(), box, slider->normalizedValue()});
      }
    }
    for (const Bar& filled : _filled)
      if (isBar(filled.box) && SeenByPlayer(filled.go)) bars.push_back(filled);
    return bars;
  }

  // Each count a player sees against the nearest bar of its screen within twice its letters'
  // height: the share it reads (a count past its need reads a full bar) against the bar's fill.
  void CheckBarCounts() {
    const std::vector<Bar> bars = SeenBars();
    if (bars.empty()) return;
    for (const DrawnText& text : _texts) {
      const GameObject* go = text.text->gameObject();
      if (!text.nominalInk || go->GetComponent<UiOwnShare>() != nullptr || !SeenByPlayer(go)) continue;
      const std::string_view plain = Trimmed(text.text->Parsed().plainText);
      const auto share = UiCheck::ShownShare(plain);
      if (!share || share->second <= 0.0) continue;
      const Box& at = *text.nominalInk;
      const GameObject* screen = ScreenOf(go);
      const ScrollRect* list = ListOf(go);
      // The bar of the count's own row or card first (the one sharing the deepest holder with it),
      // then the nearest: a row's count may stand nearer the next row's bar than its own.
      const auto kinship = [&](const GameObject* bar) {
        size_t depth = 0;
        for (const Transform* t = bar->transform(); t != nullptr; t = t->parent())
          if (IsBelow(go, t->gameObject())) ++depth;
        return depth;
      };
      const float reach = 2.0f * at.Height();
      const Bar* nearest = nullptr;
      float nearestGap = 0.0f;
      size_t nearestKin = 0;
      for (const Bar& bar : bars) {
        const float gap = Gap(at, bar.box);
        if (ScreenOf(bar.go) != screen || ListOf(bar.go) != list || gap > reach) continue;
        const size_t kin = kinship(bar.go);
        if (nearest != nullptr && (kin < nearestKin || (kin == nearestKin && gap >= nearestGap))) continue;
        nearest = &bar;
        nearestGap = gap;
        nearestKin = kin;
      }
      if (nearest == nullptr) continue;
      const float reads = static_cast<float>(std::clamp(share->first / share->second, 0.0, 1.0));
      if (std::fabs(reads - nearest->fill) <= _options.barTolerance) continue;
      Add(UiFindingKind::BarCount, go,
          "\"" + std::string(plain) + "\" reads " + Number(100.0f * reads) + "% while its bar \"" + PathOf(nearest->go) +
              "\" is drawn " + Number(100.0f * nearest->fill) + "% full");
    }
  }

  // Each badge a player sees against the pictures drawn before it that its face lies over by a
  // third or more (an icon of its host's, a lock, a portrait); its host's own face and what holds
  // its host (a card's art, a background) are the corner it stands on.
  void CheckBadgePictures() {
    for (const DrawnBadge& badge : _badges) {
      if (!SeenByPlayer(badge.go)) continue;
      const auto* dot = badge.go->GetComponent<Image>();
      const Box face = BadgeFace(dot != nullptr ? ShownPicture(*dot, badge.box) : badge.box);
      const float faceArea = face.Width() * face.Height();
      // The host: the nearest element above the dot that is no badge (a badge may hold its dot).
      const Transform* parent = badge.go->transform()->parent();
      while (parent != nullptr && (_options.isBadge ? _options.isBadge(parent->gameObject()) : DefaultIsBadge(parent->gameObject())))
        parent = parent->parent();
      const auto* hostRect = parent != nullptr ? parent->gameObject()->GetComponent<RectTransform>() : nullptr;
      if (faceArea <= 0.0f || hostRect == nullptr) continue;
      const Box host = BoxOf(hostRect->GetWorldCorners());
      const GameObject* screen = ScreenOf(badge.go);
      for (size_t i = 0; i < badge.order && i < _everything.size(); ++i) {
        const Seen& d = _everything[i];
        if (!d.pictured || IsBelow(d.go, badge.go) || IsBelow(badge.go, d.go) || ScreenOf(d.go) != screen ||
            d.box.Covers(host, _options.tolerance))
          continue;
        const auto* picture = d.go->GetComponent<Image>();
        const Box both = face.Intersect(picture != nullptr ? ShownPicture(*picture, d.box) : d.box);
        if (both.Empty() || both.Width() * both.Height() < faceArea / 3.0f || !SeenByPlayer(d.go)) continue;
        Add(UiFindingKind::BadgeOverPicture, badge.go,
            "covers " + Number(100.0f * both.Width() * both.Height() / faceArea) + "% of its face over the picture \"" +
                PathOf(d.go) + "\"");
        break;
      }
    }
  }

  // The short colour: a plain red.
  static bool IsShortColour(const Color& c) { return c.r >= 0.75f && c.g <= 0.45f && c.b <= 0.45f; }

  // Whether a text shows a need unmet: a figure "A / B" with A under B, its figures (some of
  // them) drawn in the short colour.
  static bool ShowsUnmetNeed(const Text& text) {
    const RichText& parsed = text.Parsed();
    const auto share = UiCheck::ShownShare(parsed.plainText);
    if (parsed.plainText.find('/') == std::string::npos || !share || share->first >= share->second) return false;
    for (size_t i = 0; i < parsed.chars.size() && i < parsed.styles.size(); ++i) {
      const char32_t c = parsed.chars[i];
      if (c >= U'0' && c <= U'9' && IsShortColour(parsed.styles[i].color.value_or(text.color()))) return true;
    }
    return false;
  }

  // Each live button a player sees, drawing a face of its own, against the needs its own face
  // shows: one unmet (in the short colour) is a tap that cannot do what the button says.
  void CheckUnmetButtons() {
    for (Canvas* canvas : UiSystem::Current().SortedCanvases()) {
      if (!canvas->isActiveAndEnabled() || !canvas->isRootCanvas()) continue;
      for (Button* button : canvas->gameObject()->GetComponentsInChildren<Button>(false)) {
        const GameObject* go = button->gameObject();
        if (!button->isActiveAndEnabled() || !button->IsInteractable() || IsBackdropButton(go)) continue;
        if (_options.root != nullptr && !IsBelow(go, _options.root)) continue;
        // A clear tap area (a currency slot's, over its cost) draws no face of its own.
        const Seen* face = FaceOf(go);
        if (face == nullptr || face->alpha < 0.3f || !SeenByPlayer(go)) continue;
        for (const Text* text : go->GetComponentsInChildren<Text>(false)) {
          if (!text->isActiveAndEnabled() || !ShowsUnmetNeed(*text) || !SeenByPlayer(text->gameObject())) continue;
          Add(UiFindingKind::UnmetButton, go,
              "a live button whose face shows \"" + std::string(Trimmed(text->Parsed().plainText)) +
                  "\" in the short colour: what it needs is not there");
          break;
        }
      }
    }
  }

  // The close buttons and badges of each screen, and the tabs of each bar, each held to the size
  // of the first one seen.
  void CheckControlSizes() {
    const float toPhone = ToPhone();
    struct Member {
      const GameObject* go;
      Vector2 size;  // on the phone's screen
    };
    // Keyed by what they are of (a screen, a bar) and their kind's name.
    std::vector<std::pair<std::pair<const GameObject*, const char*>, std::vector<Member>>> groups;
    const auto note = [&](const GameObject* of, const char* kind, const GameObject* go, Vector2 size) {
      auto group = std::find_if(groups.begin(), groups.end(), [&](const auto& g) { return g.first.first == of && g.first.second == kind; });
      if (group == groups.end()) {
        groups.emplace_back(std::make_pair(of, kind), std::vector<Member>{});
        group = std::prev(groups.end());
      }
      group->second.push_back({go, {size.x * toPhone, size.y * toPhone}});
    };
    for (Canvas* canvas : UiSystem::Current().SortedCanvases()) {
      if (!canvas->isActiveAndEnabled() || !canvas->isRootCanvas()) continue;
      for (Button* button : canvas->gameObject()->GetComponentsInChildren<Button>(false)) {
        const GameObject* go = button->gameObject();
        const auto* rt = go->GetComponent<RectTransform>();
        if (!button->isActiveAndEnabled() || rt == nullptr || IsBackdropButton(go) || !SeenByPlayer(go)) continue;
        if (_options.root != nullptr && !IsBelow(go, _options.root)) continue;
        const Box box = BoxOf(rt->GetWorldCorners());
        if (_options.isCloseButton ? _options.isCloseButton(go) : DefaultIsCloseButton(go))
          note(ScreenOf(go), "close buttons", go, {box.Width(), box.Height()});
      }
      for (UiTab* tab : canvas->gameObject()->GetComponentsInChildren<UiTab>(false)) {
        const GameObject* go = tab->gameObject();
        const auto* rt = go->GetComponent<RectTransform>();
        const Transform* parent = go->transform()->parent();
        if (rt == nullptr || parent == nullptr || !SeenByPlayer(go)) continue;
        if (_options.root != nullptr && !IsBelow(go, _options.root)) continue;
        // A tab its own scale enlarges (the chosen one popping out) keeps its bar's size.
        const Vector2 scale = go->transform()->localScale();
        const Box box = BoxOf(rt->GetWorldCorners());
        if (scale.x > 0.0f && scale.y > 0.0f)
          note(parent->gameObject(), "tabs of one bar", go, {box.Width() / scale.x, box.Height() / scale.y});
      }
    }
    for (const DrawnBadge& badge : _badges) {
      if (!SeenByPlayer(badge.go)) continue;
      // A dot popping in or out (its own scale tweened) keeps the size it settles at.
      const auto* dot = badge.go->GetComponent<Image>();
      const Box shown = dot != nullptr ? ShownPicture(*dot, badge.box) : badge.box;
      const Vector2 scale = badge.go->transform()->localScale();
      if (scale.x > 0.0f && scale.y > 0.0f)
        note(ScreenOf(badge.go), "badges", badge.go, {shown.Width() / scale.x, shown.Height() / scale.y});
    }
    const auto differ = [](float a, float b) { return std::fabs(a - b) > std::max(2.0f, 0.1f * std::max(a, b)); };
    for (const auto& [key, members] : groups) {
      const Member& first = members.front();
      const auto other = std::find_if(members.begin() + 1, members.end(), [&](const Member& m) {
        return differ(m.size.x, first.size.x) || differ(m.size.y, first.size.y);
      });
      if (other == members.end()) continue;
      // Every other size the kind is drawn in on it, with the first one drawn so.
      std::vector<const Member*> sizes{&first};
      for (const Member& m : members)
        if (std::none_of(sizes.begin(), sizes.end(), [&](const Member* seen) {
              return !differ(m.size.x, seen->size.x) && !differ(m.size.y, seen->size.y);
            }))
          sizes.push_back(&m);
      std::string more;
      for (size_t i = 2; i < sizes.size(); ++i)
        more += ", and \"" + PathOf(sizes[i]->go) + "\" " + Size(sizes[i]->size.x, sizes[i]->size.y) + " px";
      Add(UiFindingKind::TwoSizes, other->go,
          "drawn " + Size(other->size.x, other->size.y) + " px where \"" + PathOf(first.go) + "\", of the same " +
              key.second + ", is " + Size(first.size.x, first.size.y) + " px" + more + " (on " +
              Size(_options.phoneScreen.x, _options.phoneScreen.y) + ")");
    }
  }

  const UiCheckOptions& _options;
  // The metrics a text has with no font: the measure of the rules that answer alike whatever font
  // a build draws with (CheckTextSize, CheckLoneFigures).
  const TextMetrics _headlessMetrics;
  Box _screen;
  std::set<const GameObject*> _reported;
  std::vector<DrawnText> _texts;
  std::map<const GameObject*, Box> _nominalInk;
  struct Drawn {
    const GameObject* go;
    Box box;
    bool solid;
    bool veil;
  };
  std::vector<Drawn> _order;
  std::vector<Seen> _everything;
  std::vector<Seen> _plain;
  std::vector<Seen> _icons;
  struct DrawnBadge {
    const GameObject* go;
    Box box;
    size_t textsBefore;  // the texts drawn before it
    size_t order;        // where it stands in _everything
  };
  std::vector<DrawnBadge> _badges;
  std::vector<Bar> _filled;
  const GameObject* _firstDim = nullptr;
  std::vector<UiFinding> _findings;
};

}  // namespace

std::string_view UiFindingKindName(UiFindingKind kind) {
  switch (kind) {
    case UiFindingKind::TextFit: return "TextFit";
    case UiFindingKind::TextScript: return "TextScript";
    case UiFindingKind::TextKey: return "TextKey";
    case UiFindingKind::WhiteImage: return "WhiteImage";
    case UiFindingKind::Unmasked: return "Unmasked";
    case UiFindingKind::OffCanvas: return "OffCanvas";
    case UiFindingKind::CoveredButton: return "CoveredButton";
    case UiFindingKind::BadgeOverText: return "BadgeOverText";
    case UiFindingKind::StackedDims: return "StackedDims";
    case UiFindingKind::CloseButtons: return "CloseButtons";
    case UiFindingKind::IdentifierText: return "IdentifierText";
    case UiFindingKind::TextOverlap: return "TextOverlap";
    case UiFindingKind::NoWayOut: return "NoWayOut";
    case UiFindingKind::SeeThrough: return "SeeThrough";
    case UiFindingKind::SmallText: return "SmallText";
    case UiFindingKind::PlainImage: return "PlainImage";
    case UiFindingKind::EnglishText: return "EnglishText";
    case UiFindingKind::CountOffTile: return "CountOffTile";
    case UiFindingKind::LabelOnFrame: return "LabelOnFrame";
    case UiFindingKind::LabelCrossed: return "LabelCrossed";
    case UiFindingKind::NoDim: return "NoDim";
    case UiFindingKind::LightDim: return "LightDim";
    case UiFindingKind::LoneFigure: return "LoneFigure";
    case UiFindingKind::LitTab: return "LitTab";
    case UiFindingKind::EmptyBand: return "EmptyBand";
    case UiFindingKind::SmallIcon: return "SmallIcon";
    case UiFindingKind::CrowdedLines: return "CrowdedLines";
    case UiFindingKind::MissingGlyph: return "MissingGlyph";
    case UiFindingKind::ButtonOnFrame: return "ButtonOnFrame";
    case UiFindingKind::TileInRow: return "TileInRow";
    case UiFindingKind::BarCount: return "BarCount";
    case UiFindingKind::BadgeOverPicture: return "BadgeOverPicture";
    case UiFindingKind::UnmetButton: return "UnmetButton";
    case UiFindingKind::TwoSizes: return "TwoSizes";
  }
  return "?";
}

std::string UiFinding::Line() const {
  std::string line = "ui check: ";
  line.append(UiFindingKindName(kind)).append(": \"").append(path).append("\": ").append(detail);
  return line;
}

std::vector<UiFinding> UiCheck::Run(const UiCheckOptions& options) { return Checker(options).Run(); }

bool UiCheck::UsesForeignScript(std::string_view utf8, std::string_view language, char32_t* found) {
  const bool korean = LanguageIs(language, "ko");
  const bool japanese = LanguageIs(language, "ja");
  const bool chinese = LanguageIs(language, "zh");
  size_t pos = 0;
  while (pos < utf8.size()) {
    const char32_t c = str::DecodeUtf8(utf8, pos);
    const bool foreign = (IsHangul(c) && !korean) || (IsKana(c) && !japanese) || (IsHan(c) && !korean && !japanese && !chinese);
    if (foreign) {
      if (found != nullptr) *found = c;
      return true;
    }
  }
  return false;
}

std::vector<std::string> UiCheck::LatinWords(std::string_view text) {
  std::vector<std::string> words;
  for (size_t i = 0; i < text.size();) {
    size_t end = i;
    while (end < text.size() && IsLetter(text[end])) ++end;
    if (end - i >= 2) words.emplace_back(text.substr(i, end - i));
    i = end == i ? i + 1 : end;
  }
  return words;
}

bool UiCheck::HasUnformattedPlaceholder(std::string_view text) {
  for (size_t open = text.find('{'); open != std::string_view::npos; open = text.find('{', open + 1)) {
    size_t i = open + 1;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
    if (i == open + 1 || i >= text.size()) continue;
    if (text[i] == '}' || text[i] == ':' || text[i] == ',') {
      if (text.find('}', i) != std::string_view::npos) return true;
    }
  }
  return false;
}

}  // namespace engine

namespace engine {

std::string UiCheck::IdentifierReason(std::string_view text, bool onButton) {
  const std::string_view t = Trimmed(text);
  // A button captioned by marks alone ("+", ">", "\u2630", "\u00D7"), or by a lone "i" for
  // information: a glyph standing in for the icon or the word the button needs. Another letter
  // ("X") or a figure is a caption.
  if (onButton && !t.empty()) {
    bool word = false;
    for (size_t pos = 0; pos < t.size() && !word;) word = IsWordCodePoint(str::DecodeUtf8(t, pos));
    if (!word || t == "i") return "a lone symbol as a button's only text";
  }
  for (size_t i = 0; i < t.size(); ++i) {
    if (t[i] != '_') continue;
    const bool before = i > 0 && (IsLetter(t[i - 1]) || IsDigit(t[i - 1]));
    const bool after = i + 1 < t.size() && (IsLetter(t[i + 1]) || IsDigit(t[i + 1]));
    if (before || after) return "an underscore";
  }
  // A word of letters only, of five or more, with a capital after a small letter.
  const auto joined = FindWord(t, IsLetter, [&](std::string_view word, size_t begin, size_t end) {
    const bool nextToDigit = (end < t.size() && IsDigit(t[end])) || (begin > 0 && IsDigit(t[begin - 1]));
    if (word.size() < 5 || nextToDigit) return false;
    for (size_t k = 0; k + 1 < word.size(); ++k) {
      if (IsLower(word[k]) && IsUpper(word[k + 1])) return true;
    }
    return false;
  });
  if (joined) return "joined words in camel case (\"" + std::string(*joined) + "\")";
  return {};
}

}  // namespace engine

namespace engine {

bool UiCheck::NamesASurface(std::string_view name) {
  // The words a surface's name holds, as a word of it (a capital or the start begins a word).
  static constexpr std::string_view kWords[] = {"Panel", "Background", "Bg", "BG", "Dim", "Bar", "Frame",
                                                "Backdrop", "Fill", "Border", "Outline", "Board"};
  for (const std::string_view word : kWords) {
    for (size_t at = name.find(word); at != std::string_view::npos; at = name.find(word, at + 1)) {
      const size_t end = at + word.size();
      // "Bar" in "Barrier" or "Bg" in "Bgm" is not the word.
      if (end < name.size() && IsLower(name[end])) continue;
      return true;
    }
    // The first word written small ("panel", "bg").
    std::string small(word);
    small[0] = static_cast<char>(small[0] - 'A' + 'a');
    if (name.substr(0, small.size()) == small && (name.size() == small.size() || !IsLower(name[small.size()])))
      return true;
  }
  return false;
}

}  // namespace engine

namespace engine {
namespace {

// The text without a lone x (or x) before or after it and a K, M or B after its figures; empty
// when nothing of figures is left.
std::string_view FigurePart(std::string_view text) {
  std::string_view t = Trimmed(text);
  constexpr std::string_view kTimes = "\xC3\x97";
  if (t.size() > 1 && (t.front() == 'x' || t.front() == 'X')) t.remove_prefix(1);
  else if (t.substr(0, kTimes.size()) == kTimes) t.remove_prefix(kTimes.size());
  if (t.size() > 1 && (t.back() == 'x' || t.back() == 'X') && IsDigit(t[t.size() - 2])) t.remove_suffix(1);
  else if (t.size() > kTimes.size() && t.substr(t.size() - kTimes.size()) == kTimes) t.remove_suffix(kTimes.size());
  if (t.size() > 1 && (t.back() == 'K' || t.back() == 'M' || t.back() == 'B' || t.back() == 'k') && IsDigit(t[t.size() - 2]))
    t.remove_suffix(1);
  return Trimmed(t);
}

bool AllOf(std::string_view t, std::string_view marks) {
  bool digit = false;
  for (const char c : t) {
    if (IsDigit(c)) digit = true;
    else if (marks.find(c) == std::string_view::npos) return false;
  }
  return digit;
}

}  // namespace

bool UiCheck::IsCount(std::string_view text) {
  const std::string_view t = FigurePart(text);
  return t.size() <= 10 && AllOf(t, ",.+");
}

std::string UiCheck::PathOf(const GameObject* go) { return engine::PathOf(go); }

std::optional<std::pair<double, double>> UiCheck::ShownShare(std::string_view text) {
  // The figures of the text, with their place: "1,200" 1200, "85.1K" 85100.
  struct Figure {
    size_t begin, end;
    double value;
  };
  std::vector<Figure> figures;
  for (size_t i = 0; i < text.size();) {
    if (!IsDigit(text[i])) {
      ++i;
      continue;
    }
    size_t end = i;
    std::string digits;
    while (end < text.size() &&
           (IsDigit(text[end]) || ((text[end] == ',' || text[end] == '.') && end + 1 < text.size() && IsDigit(text[end + 1])))) {
      if (text[end] != ',') digits += text[end];
      ++end;
    }
    double value = std::strtod(digits.c_str(), nullptr);
    if (end < text.size() && (text[end] == 'K' || text[end] == 'M' || text[end] == 'B') &&
        (end + 1 == text.size() || !IsLetter(text[end + 1]))) {
      value *= text[end] == 'K' ? 1e3 : text[end] == 'M' ? 1e6 : 1e9;
      ++end;
    }
    figures.push_back({i, end, value});
    i = end;
  }
  const auto after = [&](size_t at) {
    while (at < text.size() && text[at] == ' ') ++at;
    return at;
  };
  const auto before = [&](size_t at) {
    while (at > 0 && text[at - 1] == ' ') --at;
    return at;
  };
  std::vector<std::pair<double, double>> shares;
  for (size_t f = 0; f < figures.size(); ++f) {
    const Figure& a = figures[f];
    const size_t next = after(a.end);
    if (next < text.size() && text[next] == '%') {
      const bool sign = a.begin > 0 && (text[a.begin - 1] == '+' || text[a.begin - 1] == '-');
      const bool threshold = next + 1 < text.size() && text[next + 1] == '+';
      if (!sign && !threshold) shares.emplace_back(a.value, 100.0);
      continue;
    }
    if (next >= text.size() || text[next] != '/' || f + 1 >= figures.size() || after(next + 1) != figures[f + 1].begin) continue;
    const Figure& b = figures[f + 1];
    // A chain of figures ("3/5/10") or a share of a percentage ("8 / 10%") reads no count.
    const size_t lead = before(a.begin), tail = after(b.end);
    const bool chain = (lead > 0 && text[lead - 1] == '/') || (tail < text.size() && (text[tail] == '/' || text[tail] == '%'));
    if (!chain) shares.emplace_back(a.value, b.value);
  }
  if (shares.size() != 1) return std::nullopt;
  return shares.front();
}

bool UiCheck::IsFigures(std::string_view text) { return AllOf(FigurePart(text), ",./+-% "); }

}  // namespace engine
