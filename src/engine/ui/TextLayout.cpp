#include "engine/ui/TextLayout.h"

#include <algorithm>

#include "engine/ui/InlineSprite.h"
#include "engine/ui/TextMeasure.h"

namespace engine {
namespace {

std::shared_ptr<const TextMetrics>& CurrentMetrics() {
  static std::shared_ptr<const TextMetrics> metrics = std::make_shared<TextMetrics>();
  return metrics;
}

struct Line {
  size_t first = 0;  // index into chars
  size_t end = 0;    // exclusive, without the trailing break or wrap space
  float width = 0.0f;
};

}  // namespace

bool IsWideCharacter(char32_t c) {
  return (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0xA4CF) || (c >= 0xAC00 && c <= 0xD7A3) ||
         (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFF60) ||
         (c >= 0xFFE0 && c <= 0xFFE6) || (c >= 0x1F300 && c <= 0x1FAFF) || (c >= 0x20000 && c <= 0x3FFFD);
}

float TextMetrics::Advance(char32_t c, float fontSize, bool bold) const {
  if (c == U'\n' || c == U'\r') return 0.0f;
  const float em = IsWideCharacter(c) ? 1.0f : 0.5f;
  return fontSize * em * (bold ? 1.05f : 1.0f);
}

float TextMetrics::LineHeight(float fontSize) const { return fontSize * 1.2f; }

bool TextMetrics::HasGlyph(char32_t, bool) const { return true; }

const TextMetrics& TextMetrics::Current() { return *CurrentMetrics(); }

static uint64_t& MetricsGeneration() {
  static uint64_t generation = 1;
  return generation;
}

void TextMetrics::SetCurrent(std::shared_ptr<const TextMetrics> metrics) {
  CurrentMetrics() = metrics ? std::move(metrics) : std::make_shared<TextMetrics>();
  ++MetricsGeneration();
}

uint64_t TextMetrics::Generation() { return MetricsGeneration(); }

float TextMetrics::Measure(std::u32string_view run, float fontSize, bool bold) const {
  float width = 0.0f;
  for (const char32_t c : run) width += Advance(c, fontSize, bold);
  return width;
}

TextLayout TextLayout::Compute(const RichText& text, const Rect& area, float fontSize, TextAlignment alignment,
                               bool wrap, float lineSpacing) {
  return ComputeTextLayout(text, area, fontSize, alignment, wrap, lineSpacing, TextMetrics::Current());
}

TextLayout ComputeTextLayout(const RichText& text, const Rect& area, float fontSize, TextAlignment alignment, bool wrap,
                             float lineSpacing, const TextMetrics& metrics) {
  TextLayout out;
  ComputeTextLayoutInto(out, text, area, fontSize, alignment, wrap, lineSpacing, metrics);
  return out;
}

void ComputeTextLayoutInto(TextLayout& out, const RichText& text, const Rect& area, float fontSize,
                           TextAlignment alignment, bool wrap, float lineSpacing, const TextMetrics& metrics) {
  const auto& chars = text.chars;
  // The width of chars [from, to) of one line, measured as the runs a backend draws whole: the
  // characters of one weight between inline sprites.
  auto span = [&](size_t from, size_t to) {
    float width = 0.0f;
    for (size_t s = from; s < to;) {
      size_t e = s + 1;
      if (chars[s] != INLINE_SPRITE_CHAR) {
        while (e < to && chars[e] != INLINE_SPRITE_CHAR && text.styles[e].bold == text.styles[s].bold) ++e;
      }
      width += metrics.Measure(std::u32string_view(chars.data() + s, e - s), fontSize, text.styles[s].bold);
      s = e;
    }
    return width;
  };

  thread_local std::vector<Line> lines;  // scratch kept between calls (main thread)
  lines.clear();
  Line line;
  size_t lastSpace = SIZE_MAX;  // index of the last space on the current line
  for (size_t i = 0; i < chars.size(); ++i) {
    if (chars[i] == U'\n') {
      line.end = i;
      line.width = span(line.first, i);
      lines.push_back(line);
      line = Line{i + 1, i + 1, 0.0f};
      lastSpace = SIZE_MAX;
      continue;
    }
    if (wrap && i > line.first && chars[i] != U' ' && span(line.first, i + 1) > area.width + 1e-3f) {
      if (lastSpace != SIZE_MAX && lastSpace > line.first) {
        // Break at the last space: the space itself disappears.
        lines.push_back(Line{line.first, lastSpace, span(line.first, lastSpace)});
        line = Line{lastSpace + 1, lastSpace + 1, 0.0f};
      } else {
        lines.push_back(Line{line.first, i, span(line.first, i)});
        line = Line{i, i, 0.0f};
      }
      lastSpace = SIZE_MAX;
    }
    if (chars[i] == U' ') lastSpace = i;
    line.end = i + 1;
  }
  line.end = chars.size();
  line.width = span(line.first, line.end);
  lines.push_back(line);

  out.glyphs.clear();
  out.preferredWidth = 0.0f;
  out.lineCount = static_cast<int32_t>(lines.size());
  const float lineHeight = metrics.LineHeight(fontSize) * lineSpacing;
  out.preferredHeight = lineHeight * static_cast<float>(lines.size());
  out.leading = std::max(0.0f, lineHeight - fontSize);
  for (const auto& l : lines) out.preferredWidth = std::max(out.preferredWidth, l.width);

  const float ay = AlignmentY(alignment);
  // Centred lines centre their letters, not the leading above the first of them: a label centred
  // in a button stands in its middle, its lowest letters off the button's foot.
  const float lift = ay > 0.0f && ay < 1.0f ? out.leading * 0.5f : 0.0f;
  const float top = area.yMin() + out.preferredHeight + (area.height - out.preferredHeight) * ay + lift;
  for (size_t li = 0; li < lines.size(); ++li) {
    const Line& l = lines[li];
    const float x = area.xMin() + (area.width - l.width) * AlignmentX(alignment);
    const float y = top - lineHeight * static_cast<float>(li + 1);
    float left = 0.0f;
    for (size_t i = l.first; i < l.end; ++i) {
      const float right = span(l.first, i + 1);
      out.glyphs.push_back({static_cast<int32_t>(i), static_cast<int32_t>(li), Rect{x + left, y, right - left, lineHeight}});
      left = right;
    }
  }
}

bool TextLayout::FitsIn(const Rect& area) const {
  constexpr float kSlack = 1.0f;
  return preferredWidth <= area.width + kSlack && InkHeight() <= area.height + kSlack;
}

int32_t TextLayout::BrokenWordAt(const RichText& text) const {
  for (size_t k = 1; k < glyphs.size(); ++k) {
    const GlyphBox& g = glyphs[k];
    if (g.line == glyphs[k - 1].line || g.charIndex <= 0) continue;
    const char32_t before = text.chars[static_cast<size_t>(g.charIndex) - 1];
    const char32_t after = text.chars[static_cast<size_t>(g.charIndex)];
    // Lines of East-Asian text break between any two characters.
    if (before == U' ' || before == U'\n' || after == U' ' || IsWideCharacter(before) || IsWideCharacter(after)) continue;
    return g.charIndex;
  }
  return -1;
}

int32_t TextLayout::FindLinkAt(const RichText& text, float x, float y) const {
  for (const auto& g : glyphs) {
    const int32_t link = text.styles[static_cast<size_t>(g.charIndex)].link;
    if (link >= 0 && g.box.Contains(x, y)) return link;
  }
  return -1;
}

}  // namespace engine
