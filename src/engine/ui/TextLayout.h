#pragma once
// Places the characters of a rich text in a rectangle: lines broken at '\n' and, with wrapping,
// at spaces (a word longer than the line breaks by character), then aligned. Headless by
// default with simple metrics (narrow characters half an em, wide East-Asian ones a full em);
// a backend may install metrics from the real font.

#include <cstdint>
#include <memory>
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

  // The metrics every Text uses; never null (headless metrics unless a backend set others).
  static const TextMetrics& Current();
  static void SetCurrent(std::shared_ptr<const TextMetrics> metrics);  // null restores headless
};

bool IsWideCharacter(char32_t c);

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

  static TextLayout Compute(const RichText& text, const Rect& area, float fontSize, TextAlignment alignment,
                            bool wrap, float lineSpacing = 1.0f);

  // The link (index into RichText::links) whose characters contain the point, or -1.
  int32_t FindLinkAt(const RichText& text, float x, float y) const;
};

}  // namespace engine
