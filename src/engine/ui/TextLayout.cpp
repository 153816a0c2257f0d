#include "engine/ui/TextLayout.h"

#include <algorithm>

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

const TextMetrics& TextMetrics::Current() { return *CurrentMetrics(); }

void TextMetrics::SetCurrent(std::shared_ptr<const TextMetrics> metrics) {
  CurrentMetrics() = metrics ? std::move(metrics) : std::make_shared<TextMetrics>();
}

TextLayout TextLayout::Compute(const RichText& text, const Rect& area, float fontSize, TextAlignment alignment,
                               bool wrap, float lineSpacing) {
  const TextMetrics& metrics = TextMetrics::Current();
  const auto& chars = text.chars;
  auto advance = [&](size_t i) { return metrics.Advance(chars[i], fontSize, text.styles[i].bold); };

  std::vector<Line> lines;
  Line line;
  size_t lastSpace = SIZE_MAX;  // index of the last space on the current line
  for (size_t i = 0; i < chars.size(); ++i) {
    if (chars[i] == U'\n') {
      line.end = i;
      lines.push_back(line);
      line = Line{i + 1, i + 1, 0.0f};
      lastSpace = SIZE_MAX;
      continue;
    }
    const float a = advance(i);
    if (wrap && line.width + a > area.width + 1e-3f && i > line.first && chars[i] != U' ') {
      if (lastSpace != SIZE_MAX && lastSpace > line.first) {
        // Break at the last space: the space itself disappears.
        Line done{line.first, lastSpace, 0.0f};
        for (size_t k = done.first; k < done.end; ++k) done.width += advance(k);
        lines.push_back(done);
        line = Line{lastSpace + 1, lastSpace + 1, 0.0f};
        for (size_t k = line.first; k < i; ++k) line.width += advance(k);
      } else {
        line.end = i;
        lines.push_back(line);
        line = Line{i, i, 0.0f};
      }
      lastSpace = SIZE_MAX;
    }
    if (chars[i] == U' ') lastSpace = i;
    line.width += a;
    line.end = i + 1;
  }
  line.end = chars.size();
  lines.push_back(line);

  TextLayout out;
  out.lineCount = static_cast<int32_t>(lines.size());
  const float lineHeight = metrics.LineHeight(fontSize) * lineSpacing;
  out.preferredHeight = lineHeight * static_cast<float>(lines.size());
  for (const auto& l : lines) out.preferredWidth = std::max(out.preferredWidth, l.width);

  const float ay = AlignmentY(alignment);
  const float top = area.yMin() + out.preferredHeight + (area.height - out.preferredHeight) * ay;
  for (size_t li = 0; li < lines.size(); ++li) {
    const Line& l = lines[li];
    float x = area.xMin() + (area.width - l.width) * AlignmentX(alignment);
    const float y = top - lineHeight * static_cast<float>(li + 1);
    for (size_t i = l.first; i < l.end; ++i) {
      const float a = advance(i);
      out.glyphs.push_back({static_cast<int32_t>(i), static_cast<int32_t>(li), Rect{x, y, a, lineHeight}});
      x += a;
    }
  }
  return out;
}

int32_t TextLayout::FindLinkAt(const RichText& text, float x, float y) const {
  for (const auto& g : glyphs) {
    const int32_t link = text.styles[static_cast<size_t>(g.charIndex)].link;
    if (link >= 0 && g.box.Contains(x, y)) return link;
  }
  return -1;
}

}  // namespace engine
