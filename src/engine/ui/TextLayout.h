#pragma once
// Places the characters of a rich text in a rectangle: lines broken at '\n' and, with wrapping,
// at spaces (a word longer than the line breaks by character), then aligned. Headless by
// default with simple metrics (narrow characters half an em, wide East-Asian ones a full em);
// a backend may install metrics from the real font.

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/ui/Rect.h"
#include "engine/ui/RichText.h"

namespace engine {

using TextAlignment = Alignment;

class TextMetrics {
 public:
  virtual ~TextMetrics() = default;
  virtual float Advance(char32_t c, float fontSize, bool bold) const;
  virtual float LineHeight(float fontSize) const;
  // The width of a run of characters drawn together in one weight (with the font's kerning and
  // shaping where the metrics know them); by default the sum of the advances.
  virtual float Measure(std::u32string_view run, float fontSize, bool bold) const;
  // Whether the font draws the character in that weight as its own glyph, not as the empty box
  // a font draws for one it lacks. The headless metrics have no font and answer yes.
  virtual bool HasGlyph(char32_t c, bool bold) const;

  // The metrics every Text uses; never null (headless metrics unless a backend set others).
  static const TextMetrics& Current();
  static void SetCurrent(std::shared_ptr<const TextMetrics> metrics);  // null restores headless
  // Changes with every SetCurrent (layouts measured with other metrics are stale).
  static uint64_t Generation();
};

bool IsWideCharacter(char32_t c);

// What a text's last layout measured, so that laying it out again measures only what changed: per
// paragraph (the characters between line breaks) its characters and weights, the lines a wrap cut
// it into and the right edge of each character on its line. A paragraph equal to the one at the
// same place in the previous layout, at the same font size, width, wrap and metrics, takes its
// lines and edges from here and asks the metrics nothing. Owned by one text; reused storage, so a
// text replaced in place lays out without allocating.
struct TextLayoutCache {
  struct Paragraph {
    size_t charBegin = 0;  // into chars / bold
    size_t charCount = 0;
    size_t lineBegin = 0;  // into lines
    size_t lineCount = 0;
  };
  struct Line {
    size_t first = 0;  // from the paragraph's first character
    size_t end = 0;    // exclusive, without a wrap's space
  };
  struct Key {
    const void* metrics = nullptr;
    uint64_t generation = 0;
    float fontSize = 0.0f;
    float width = 0.0f;
    bool wrap = false;
    friend bool operator==(const Key&, const Key&) = default;
  };
  struct Measured {
    Key key;
    bool valid = false;
    std::vector<Paragraph> paragraphs;
    std::vector<char32_t> chars;
    std::vector<uint8_t> bold;
    std::vector<Line> lines;
    std::vector<float> rights;  // per character of chars: its right edge from its line's start
    void Clear();
  };
  Measured previous;
  Measured next;  // filled by the layout in progress, then swapped with previous
};

struct GlyphBox {
  int32_t charIndex = 0;
  int32_t line = 0;
  Rect box;  // in the coordinates of the layout rectangle
};

struct TextLayout {
  std::vector<GlyphBox> glyphs;  // visible characters (no line breaks)
  int32_t lineCount = 0;
  float preferredWidth = 0.0f;   // widest line
  float preferredHeight = 0.0f;  // all lines
  float leading = 0.0f;          // of a line, above its letters' em (line height minus font size)

  // The height the letters need: every line but the last one's leading.
  float InkHeight() const { return preferredHeight - leading; }
  // Whether the text fits the rectangle it was laid out in (within a unit).
  bool FitsIn(const Rect& area) const;
  // The first character a wrap put at the start of a line in the middle of a word (lines of
  // East-Asian text break anywhere), or -1.
  int32_t BrokenWordAt(const RichText& text) const;

  static TextLayout Compute(const RichText& text, const Rect& area, float fontSize, TextAlignment alignment,
                            bool wrap, float lineSpacing = 1.0f);

  // The link (index into RichText::links) whose characters contain the point, or -1.
  int32_t FindLinkAt(const RichText& text, float x, float y) const;
};

}  // namespace engine
