#include "engine/ui/TextLayout.h"

#include <algorithm>
#include <cstring>

#include "engine/ui/InlineSprite.h"
#include "engine/ui/TextMeasure.h"

namespace engine {
namespace {

std::shared_ptr<const TextMetrics>& CurrentMetrics() {
  static std::shared_ptr<const TextMetrics> metrics = std::make_shared<TextMetrics>();
  return metrics;
}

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

void TextLayoutCache::Measured::Clear() {
  valid = false;
  paragraphs.clear();
  chars.clear();
  bold.clear();
  lines.clear();
  rights.clear();
}

void ComputeTextLayoutInto(TextLayout& out, const RichText& text, const Rect& area, float fontSize,
                           TextAlignment alignment, bool wrap, float lineSpacing, const TextMetrics& metrics,
                           TextLayoutCache* cache) {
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

  // Without a cache of the text's own the measurements go to scratch (main thread) and are not
  // reused.
  thread_local TextLayoutCache scratch;
  TextLayoutCache& memo = cache != nullptr ? *cache : scratch;
  const TextLayoutCache::Key key{&metrics, TextMetrics::Generation(), fontSize, area.width, wrap};
  const TextLayoutCache::Measured& before = memo.previous;
  const bool reuse = cache != nullptr && before.valid && before.key == key;
  TextLayoutCache::Measured& now = memo.next;
  now.Clear();
  now.key = key;

  // The text's characters and weights, kept for the next layout to compare with.
  now.chars.assign(chars.begin(), chars.end());
  now.bold.resize(chars.size());
  for (size_t k = 0; k < chars.size(); ++k) now.bold[k] = text.styles[k].bold ? 1 : 0;
  // Lines and right edges of paragraph [ps, pe), as the previous layout measured them when it had
  // the same paragraph at this place.
  const auto reused = [&](size_t index, size_t ps, size_t pe) {
    if (!reuse || index >= before.paragraphs.size()) return false;
    const TextLayoutCache::Paragraph& p = before.paragraphs[index];
    const size_t n = pe - ps;
    if (p.charCount != n || std::memcmp(before.chars.data() + p.charBegin, now.chars.data() + ps, n * sizeof(char32_t)) != 0 ||
        std::memcmp(before.bold.data() + p.charBegin, now.bold.data() + ps, n) != 0)
      return false;
    now.lines.insert(now.lines.end(), before.lines.begin() + static_cast<std::ptrdiff_t>(p.lineBegin),
                     before.lines.begin() + static_cast<std::ptrdiff_t>(p.lineBegin + p.lineCount));
    std::memcpy(now.rights.data() + ps, before.rights.data() + p.charBegin, n * sizeof(float));
    return true;
  };
  // Cuts paragraph [ps, pe) into lines (with wrapping at the last space, or by character for a
  // word longer than the line; a space a line breaks at disappears) and measures each character's
  // right edge on its line.
  const auto measured = [&](size_t ps, size_t pe) {
    const size_t firstLine = now.lines.size();
    size_t first = ps;
    size_t lastSpace = SIZE_MAX;  // index of the last space on the current line
    for (size_t i = ps; i < pe; ++i) {
      if (wrap && i > first && chars[i] != U' ' && span(first, i + 1) > area.width + 1e-3f) {
        if (lastSpace != SIZE_MAX && lastSpace > first) {
          now.lines.push_back({first - ps, lastSpace - ps});
          first = lastSpace + 1;
        } else {
          now.lines.push_back({first - ps, i - ps});
          first = i;
        }
        lastSpace = SIZE_MAX;
      }
      if (chars[i] == U' ') lastSpace = i;
    }
    now.lines.push_back({first - ps, pe - ps});
    for (size_t l = firstLine; l < now.lines.size(); ++l) {
      const size_t from = ps + now.lines[l].first;
      for (size_t i = from; i < ps + now.lines[l].end; ++i) now.rights[i] = span(from, i + 1);
    }
  };

  // Per character of the text (a line break's place unused): its right edge on its line.
  now.rights.assign(chars.size(), 0.0f);
  for (size_t ps = 0, index = 0;; ++index) {
    const auto breakAt = std::find(chars.begin() + static_cast<std::ptrdiff_t>(ps), chars.end(), U'\n');
    const size_t pe = static_cast<size_t>(breakAt - chars.begin());
    TextLayoutCache::Paragraph p{ps, pe - ps, now.lines.size(), 0};
    if (!reused(index, ps, pe)) measured(ps, pe);
    p.lineCount = now.lines.size() - p.lineBegin;
    now.paragraphs.push_back(p);
    if (pe >= chars.size()) break;
    ps = pe + 1;
  }
  now.valid = true;

  // A line's width is its last character's right edge.
  const auto lineWidth = [&](const TextLayoutCache::Paragraph& p, const TextLayoutCache::Line& l) {
    return l.end > l.first ? now.rights[p.charBegin + l.end - 1] : 0.0f;
  };
  out.glyphs.clear();
  out.preferredWidth = 0.0f;
  out.lineCount = static_cast<int32_t>(now.lines.size());
  const float lineHeight = metrics.LineHeight(fontSize) * lineSpacing;
  out.preferredHeight = lineHeight * static_cast<float>(now.lines.size());
  out.leading = std::max(0.0f, lineHeight - fontSize);
  for (const auto& p : now.paragraphs) {
    for (size_t l = p.lineBegin; l < p.lineBegin + p.lineCount; ++l)
      out.preferredWidth = std::max(out.preferredWidth, lineWidth(p, now.lines[l]));
  }

  const float ay = AlignmentY(alignment);
  // Centred lines centre their letters, not the leading above the first of them: a label centred
  // in a button stands in its middle, its lowest letters off the button's foot.
  const float lift = ay > 0.0f && ay < 1.0f ? out.leading * 0.5f : 0.0f;
  const float top = area.yMin() + out.preferredHeight + (area.height - out.preferredHeight) * ay + lift;
  size_t glyphCount = 0;
  for (const auto& line : now.lines) glyphCount += line.end - line.first;
  out.glyphs.resize(glyphCount);
  GlyphBox* glyph = out.glyphs.data();
  size_t li = 0;
  for (const auto& p : now.paragraphs) {
    for (size_t l = p.lineBegin; l < p.lineBegin + p.lineCount; ++l, ++li) {
      const TextLayoutCache::Line& line = now.lines[l];
      const float x = area.xMin() + (area.width - lineWidth(p, line)) * AlignmentX(alignment);
      const float y = top - lineHeight * static_cast<float>(li + 1);
      float left = 0.0f;
      for (size_t k = p.charBegin + line.first; k < p.charBegin + line.end; ++k) {
        const float right = now.rights[k];
        *glyph++ = {static_cast<int32_t>(k), static_cast<int32_t>(li), Rect{x + left, y, right - left, lineHeight}};
        left = right;
      }
    }
  }
  std::swap(memo.previous, memo.next);
  // The buffer the next layout fills gets room for a text like this one now, so that a text
  // replaced in place by one of the same size allocates nothing from its second layout on.
  const auto room = [](auto& values, size_t size) {
    if (values.capacity() < size) values.reserve(size);
  };
  room(memo.next.paragraphs, memo.previous.paragraphs.size());
  room(memo.next.chars, memo.previous.chars.size());
  room(memo.next.bold, memo.previous.bold.size());
  room(memo.next.lines, memo.previous.lines.size());
  room(memo.next.rights, memo.previous.rights.size());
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
