/*
 * Checks rich text from markup to placed glyphs: parsing yields plain text plus a style for each
 * character and a list of links, and the layout turns that result into lines and glyph boxes.
 * Styles refer to links by index, with -1 for none, and the layout's link lookup returns the same
 * kind of index. Boxes use a y axis that points up, so the first line has the highest y.
 */
#include "engine/ui/RichText.h"

#include <gtest/gtest.h>

#include "engine/ui/TextLayout.h"

namespace engine {
namespace {

TEST(RichText, StripsKnownTagsAndKeepsTheRest) {
  struct Case {
    const char* markup;
    const char* plain;
  };
  const Case cases[] = {
      {"plain", "plain"},
      {"<b>bold</b> text", "bold text"},
      {"<color=#FF0000>red</color>", "red"},
      {"<color=\"#00ff0080\">half</color>", "half"},
      {"a <link=\"fire\">Fire</link> b", "a Fire b"},
      {"<link=ice>Ice</link>", "Ice"},
      {"1 < 2 and 3 > 2", "1 < 2 and 3 > 2"},
      {"<unknown>x</unknown>", "<unknown>x</unknown>"},
      {"<color=nothing>x</color>", "<color=nothing>x"},  // bad value: shown; the closer is dropped
      {"</b>dangling", "dangling"},
      {"line<br>break", "line\nbreak"},
      {"<noparse><b>raw</b></noparse>", "<b>raw</b>"},
      {"<b>unclosed", "unclosed"},
      {"<<b>x", "<x"},
      {"한<b>국</b>어", "한국어"},
  };
  for (const auto& c : cases) EXPECT_EQ(RichText::Parse(c.markup).plainText, c.plain) << c.markup;
  // With the second argument false, tags are ordinary text.
  EXPECT_EQ(RichText::Parse("<b>x</b>", false).plainText, "<b>x</b>");
}

TEST(RichText, StylesAndLinksPerCharacter) {
  // Indices count visible characters, not bytes or markup: A is 0, B and C are 1 and 2, D is 3,
  // and the two Korean letters are 4 and 5. The link's endChar of 6 is therefore one past its last
  // letter.
  const auto rt = RichText::Parse("A<color=#00FF00><b>BC</b>D</color><link=\"kw_burn\">화상</link>");
  ASSERT_EQ(rt.chars.size(), 6u);
  EXPECT_FALSE(rt.styles[0].color.has_value());
  EXPECT_TRUE(rt.styles[1].bold);
  EXPECT_EQ(*rt.styles[1].color, Color(0, 1, 0, 1));
  EXPECT_FALSE(rt.styles[3].bold);
  EXPECT_TRUE(rt.styles[3].color.has_value());
  EXPECT_FALSE(rt.styles[4].color.has_value());
  ASSERT_EQ(rt.links.size(), 1u);
  EXPECT_EQ(rt.links[0].id, "kw_burn");
  EXPECT_EQ(rt.links[0].firstChar, 4);
  EXPECT_EQ(rt.links[0].endChar, 6);
  EXPECT_EQ(rt.styles[5].link, 0);
  EXPECT_EQ(rt.styles[3].link, -1);
}

TEST(RichText, InvalidUtf8BecomesReplacementCharacters) {
  // A broken sequence consumes only its bad lead byte: C3 is replaced and the '(' after it
  // survives. C0 can never start a valid sequence, so C0 and AF give one replacement each.
  const auto cps = DecodeUtf8("a\xC3\x28\xE2\x82\xAC\xF0\x9F\x98\x80\xC0\xAF");
  const std::vector<char32_t> expected = {U'a', 0xFFFD, U'(', 0x20AC, 0x1F600, 0xFFFD, 0xFFFD};
  EXPECT_EQ(cps, expected);
}

TEST(TextLayout, WrapsAlignsAndFindsLinks) {
  // Headless metrics: narrow characters 5 wide at size 10, lines 12 high.
  const auto rt = RichText::Parse("aaa <link=k>bbb</link> cc");
  const Rect area{0, 0, 40, 100};
  const auto layout = TextLayout::Compute(rt, area, 10.0f, TextAlignment::TopLeft, true);
  EXPECT_EQ(layout.lineCount, 2);  // "aaa bbb" is 35 wide; " cc" wraps
  // Ten characters give nine glyphs because the space at the wrap gets none, so from the second
  // line on glyph indices run one behind character indices: glyph 7 is the first 'c'.
  ASSERT_EQ(layout.glyphs.size(), 9u);
  EXPECT_EQ(layout.glyphs[4].box, (Rect{20, 88, 5, 12}));  // first 'b'
  EXPECT_EQ(layout.glyphs[7].line, 1);
  EXPECT_EQ(layout.glyphs[7].box.x, 0.0f);
  // The link covers x 20 to 35 and y 88 to 100; the last probe has the right x but lies below both
  // lines.
  EXPECT_EQ(layout.FindLinkAt(rt, 27, 95), 0);
  EXPECT_EQ(layout.FindLinkAt(rt, 2, 95), -1);
  EXPECT_EQ(layout.FindLinkAt(rt, 27, 50), -1);

  const auto centered = TextLayout::Compute(rt, area, 10.0f, TextAlignment::Center, false);
  EXPECT_EQ(centered.lineCount, 1);
  EXPECT_FLOAT_EQ(centered.preferredWidth, 50.0f);
  EXPECT_FLOAT_EQ(centered.glyphs[0].box.x, -5.0f);  // overflows both sides evenly
  // The letters centred, not their line: the 2 of leading above them are lifted out of the middle.
  EXPECT_FLOAT_EQ(centered.glyphs[0].box.y, 45.0f);

  const auto korean = TextLayout::Compute(RichText::Parse("가나다라"), Rect{0, 0, 25, 100}, 10.0f,
                                          TextAlignment::BottomRight, true);
  EXPECT_EQ(korean.lineCount, 2);  // wide characters, no spaces: broken by character
  // Each letter is 10 wide, so two fit in 25 and the second one on a line starts at 25 - 10 = 15.
  EXPECT_FLOAT_EQ(korean.glyphs[3].box.x, 15.0f);
  EXPECT_FLOAT_EQ(korean.glyphs[3].box.y, 0.0f);
}

}  // namespace
}  // namespace engine
