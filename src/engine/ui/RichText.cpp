/*
 * Turns marked-up UTF-8 into code points with one style each, plus the ranges covered by links.
 * Text without a '<', or with markup switched off, takes a quick path that copies it in one plain
 * style. Other text is decoded to code points and scanned once from left to right. Open tags live
 * in counters and stacks during the scan, so a character takes whatever style is in force when it
 * is emitted. Tags that fail to parse fall back to being shown as text.
 */
#include "engine/ui/RichText.h"

#include <cctype>

#include "engine/ui/InlineSprite.h"
#include "engine/util/String.h"

namespace engine {

// The byte count bounds the number of code points, so the reserve covers the whole loop. The
// decoder moves `pos` forward itself.
std::vector<char32_t> DecodeUtf8(std::string_view text) {
  std::vector<char32_t> out;
  out.reserve(text.size());
  for (std::size_t pos = 0; pos < text.size();) out.push_back(str::DecodeUtf8(text, pos));
  return out;
}

namespace {

struct Tag {
  bool closing = false;
  std::string name;  // lower case
  std::string value;
  bool hasValue = false;
};

// Parses the inside of <...>; false when it is not tag-shaped.
bool ParseTag(std::u32string_view inner, Tag& tag) {
  // For `color=#FF0000` the name is "color" and the value "#FF0000"; for `/b` only `closing` and
  // the name are set.
  size_t i = 0;
  if (i < inner.size() && inner[i] == U'/') {
    tag.closing = true;
    ++i;
  }
  // The range test has to come first: std::isalpha is undefined for values that do not fit an
  // unsigned char.
  while (i < inner.size() && inner[i] < 0x80 && std::isalpha(static_cast<int>(inner[i]))) {
    tag.name.push_back(static_cast<char>(std::tolower(static_cast<int>(inner[i]))));
    ++i;
  }
  if (tag.name.empty()) return false;
  if (i == inner.size()) return true;
  // Only '=' may follow the name, and a closing tag takes no value, so `b x` and `/color=red` are
  // both rejected.
  if (inner[i] != U'=' || tag.closing) return false;
  ++i;
  tag.hasValue = true;
  std::u32string_view value = inner.substr(i);
  // Quotes are stripped only as a matching pair. The size test keeps a lone quote from counting as
  // both ends.
  if (value.size() >= 2 && (value.front() == U'"' || value.front() == U'\'') && value.back() == value.front()) {
    value = value.substr(1, value.size() - 2);
  }
  for (char32_t c : value) str::AppendUtf8(tag.value, c);
  return true;
}

}  // namespace

RichText RichText::Parse(std::string_view markup, bool richText) {
  RichText out;
  ParseInto(out, markup, richText);
  return out;
}

// `out` is emptied before `markup` is read, so `markup` must not be a view into the strings of
// `out`.
void RichText::ParseInto(RichText& out, std::string_view markup, bool richText) {
  out.plainText.clear();
  out.chars.clear();
  out.styles.clear();
  out.links.clear();
  // Scratch kept between calls (main thread), so parsing a text again allocates nothing.
  thread_local std::vector<char32_t> cps;
  thread_local std::vector<Color> colors;
  // Indices rather than pointers, because `out.links` may reallocate while a link is still open.
  thread_local std::vector<int32_t> linkStack;
  cps.clear();
  colors.clear();
  linkStack.clear();
  // Every byte stands for itself where there is no markup: the characters in one plain style,
  // and the text itself as the visible text when every byte decodes (invalid ones become U+FFFD).
  if (!richText || markup.find('<') == std::string_view::npos) {
    bool wellFormed = true;
    out.chars.resize(markup.size());  // at most one character a byte
    size_t n = 0;
    for (std::size_t pos = 0; pos < markup.size();) {
      if (static_cast<unsigned char>(markup[pos]) < 0x80) {
        out.chars[n++] = static_cast<char32_t>(markup[pos++]);
        continue;
      }
      const std::size_t at = pos;
      const char32_t c = str::DecodeUtf8(markup, pos);
      wellFormed = wellFormed && (c != 0xFFFD || pos - at == 3);  // a written U+FFFD takes 3 bytes
      out.chars[n++] = c;
    }
    // Multi-byte characters leave slack at the end: "é!" is 3 bytes but 2 characters.
    out.chars.resize(n);
    out.styles.assign(out.chars.size(), RichCharStyle{});
    if (wellFormed) {
      out.plainText.assign(markup);
    } else {
      for (const char32_t c : out.chars) str::AppendUtf8(out.plainText, c);
    }
    return;
  }
  for (std::size_t pos = 0; pos < markup.size();) cps.push_back(str::DecodeUtf8(markup, pos));
  int32_t bold = 0, italic = 0;
  bool noparse = false;

  // The one place the scan adds output, which keeps `chars` and `styles` the same length. The
  // innermost colour and link win.
  auto emit = [&](char32_t c) {
    RichCharStyle style;
    if (!colors.empty()) style.color = colors.back();
    style.bold = bold > 0;
    style.italic = italic > 0;
    style.link = linkStack.empty() ? -1 : linkStack.back();
    out.chars.push_back(c);
    out.styles.push_back(style);
    str::AppendUtf8(out.plainText, c);
  };
  // Needs an open link. The end is exclusive: a link opened at character 3 around "ab" ends at 5.
  auto closeLink = [&]() {
    out.links[static_cast<size_t>(linkStack.back())].endChar = static_cast<int32_t>(out.chars.size());
    linkStack.pop_back();
  };

  for (size_t i = 0; i < cps.size(); ++i) {
    if (!richText || cps[i] != U'<') {
      emit(cps[i]);
      continue;
    }
    size_t close = i + 1;
    while (close < cps.size() && cps[close] != U'>' && cps[close] != U'<') ++close;
    // The search also stops at another '<', so in `a<b<i>x` the first '<' is plain text and `<i>`
    // still works.
    if (close >= cps.size() || cps[close] != U'>') {
      emit(cps[i]);
      continue;
    }
    Tag tag;
    const std::u32string_view inner(cps.data() + i + 1, close - i - 1);
    // Tried before the ordinary tags; the whole sprite tag becomes a single placeholder character.
    if (!noparse && ParseInlineSpriteTag(inner)) {
      emit(INLINE_SPRITE_CHAR);
      i = close;
      continue;
    }
    bool handled = ParseTag(inner, tag);
    // Inside noparse the only tag still obeyed is its own closing one.
    if (handled && noparse) handled = tag.closing && tag.name == "noparse";
    if (handled) {
      const std::string& n = tag.name;
      if (n == "noparse") {
        noparse = !tag.closing;
      } else if (n == "b") {
        // A count, not a flag, so in `<b><b>x</b>y</b>` the y stays bold. The floor of 0 absorbs a
        // stray closing tag.
        bold = tag.closing ? std::max(0, bold - 1) : bold + 1;
      } else if (n == "i") {
        italic = tag.closing ? std::max(0, italic - 1) : italic + 1;
      } else if (n == "color") {
        if (tag.closing) {
          if (!colors.empty()) colors.pop_back();
        } else if (auto c = Color::Parse(tag.value)) {
          colors.push_back(*c);
        } else {
          // An unreadable colour leaves the tag visible as written.
          handled = false;
        }
      } else if (n == "link") {
        if (tag.closing) {
          if (!linkStack.empty()) closeLink();
        } else {
          RichTextLink link;
          link.id = tag.value;
          link.firstChar = link.endChar = static_cast<int32_t>(out.chars.size());
          out.links.push_back(std::move(link));
          linkStack.push_back(static_cast<int32_t>(out.links.size() - 1));
        }
      } else if (n == "br" && !tag.closing) {
        emit(U'\n');
      } else {
        handled = false;
      }
    }
    if (!handled) {
      // Only the '<' is emitted here; the following passes emit the rest of the rejected tag as
      // ordinary characters.
      emit(cps[i]);
      continue;
    }
    // Lands on the '>', which the loop's own increment then steps over.
    i = close;
  }
  while (!linkStack.empty()) closeLink();
}

}  // namespace engine
