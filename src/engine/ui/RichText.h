#pragma once
// Rich-text markup of Text: <color=#RRGGBB[AA]> or <color=name>, <b>, <i>, <link="id"> (or
// <link=id>), <br>, <noparse>…</noparse>, each closed by its </tag>. Tags nest; an unclosed tag
// runs to the end; a closing tag without an opener is dropped. Anything else in angle brackets
// is shown as written.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/Color.h"

namespace engine {

struct RichCharStyle {
  std::optional<Color> color;  // none: the Text's own colour
  bool bold = false;
  bool italic = false;
  int32_t link = -1;  // index into RichText::links, or -1
};

struct RichTextLink {
  std::string id;
  int32_t firstChar = 0;  // code-point indices into RichText::chars, end exclusive
  int32_t endChar = 0;
};

struct RichText {
  std::string plainText;             // the visible text (UTF-8), tags removed
  std::vector<char32_t> chars;       // its code points
  std::vector<RichCharStyle> styles;  // one per code point
  std::vector<RichTextLink> links;    // in order of appearance

  // With `richText` false the markup is taken literally.
  static RichText Parse(std::string_view markup, bool richText = true);
  // The same into an existing record, reusing its storage.
  static void ParseInto(RichText& out, std::string_view markup, bool richText = true);
};

// UTF-8 → code points; invalid bytes become U+FFFD.
std::vector<char32_t> DecodeUtf8(std::string_view text);

}  // namespace engine
