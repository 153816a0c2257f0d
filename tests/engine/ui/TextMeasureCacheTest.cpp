// What a text element measures: a text laid out again measures only the paragraphs that changed
// and lays out exactly as a fresh layout does; an unchanged text's preferred sizes cost nothing;
// a numeric template writes its number into the text without allocating.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/object/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextMeasure.h"
#include "support/AllocationCount.h"
#include "support/EngineFixture.h"
#include "UiTestHelpers.h"

namespace engine {
namespace {

using namespace testui;

// Proportional widths with a pair that kerns (a run is not the sum of its characters), counting
// the runs it is asked to measure.
class CountingMetrics final : public TextMetrics {
 public:
  float Advance(char32_t c, float fontSize, bool bold) const override {
    const float em = c == U'.' ? 0.25f : (c >= U'0' && c <= U'9' ? 0.55f : 0.7f);
    return fontSize * em * (bold ? 1.1f : 1.0f);
  }
  float Measure(std::u32string_view run, float fontSize, bool bold) const override {
    ++runs;
    float width = TextMetrics::Measure(run, fontSize, bold);
    for (size_t i = 1; i < run.size(); ++i) {
      if (run[i - 1] == U'A' && run[i] == U'V') width -= 0.1f * fontSize;
    }
    return width;
  }
  mutable int64_t runs = 0;
};

class TextMeasureCacheTest : public support::EngineTest {
 protected:
  void SetUp() override {
    support::EngineTest::SetUp();
    auto owned = std::make_shared<CountingMetrics>();
    metrics = owned.get();
    TextMetrics::SetCurrent(std::move(owned));
  }
  void TearDown() override {
    TextMetrics::SetCurrent(nullptr);
    support::EngineTest::TearDown();
  }
  // The layout a text has when laid out from nothing.
  static TextLayout Fresh(const Text& text) {
    return ComputeTextLayout(text.Parsed(), text.rectTransform()->rect(), text.fontSize(), text.alignment(),
                             text.wordWrapping(), text.lineSpacing(), TextMetrics::Current());
  }
  static void ExpectSameLayout(const TextLayout& got, const TextLayout& want, const std::string& what) {
    EXPECT_EQ(got.lineCount, want.lineCount) << what;
    EXPECT_EQ(got.preferredWidth, want.preferredWidth) << what;
    EXPECT_EQ(got.preferredHeight, want.preferredHeight) << what;
    ASSERT_EQ(got.glyphs.size(), want.glyphs.size()) << what;
    for (size_t k = 0; k < got.glyphs.size(); ++k) {
      EXPECT_EQ(got.glyphs[k].charIndex, want.glyphs[k].charIndex) << what << " glyph " << k;
      EXPECT_EQ(got.glyphs[k].line, want.glyphs[k].line) << what << " glyph " << k;
      EXPECT_EQ(got.glyphs[k].box, want.glyphs[k].box) << what << " glyph " << k;
    }
  }
  CountingMetrics* metrics = nullptr;
};

// A grid of lines (the damage numbers' text) with one line replaced measures that line alone, and
// every replacement, a wrapped paragraph's, a new width's, lays out as a fresh layout would.
TEST_F(TextMeasureCacheTest, ALayoutAgainMeasuresOnlyTheChangedParagraphsAndMatchesAFreshOne) {
  Canvas* canvas = MakeCanvas("@UI", 0);
  auto* grid = MakeGraphic<Text>("Grid", canvas->transform(), {0, 0}, {400, 300});
  grid->SetWordWrapping(false);
  grid->SetBold(true);
  std::string lines[6] = {"00000000", "12.30000", "AV.00000", "+1.0K000", "99900000", "00000000"};
  const auto join = [&] {
    std::string all;
    for (size_t i = 0; i < std::size(lines); ++i) all += lines[i] + (i + 1 < std::size(lines) ? "\n" : "");
    return all;
  };
  grid->SetCharArray(join());
  ExpectSameLayout(grid->Layout(), Fresh(*grid), "first");
  lines[4] = "1.5M0000";
  grid->SetCharArray(join());
  metrics->runs = 0;
  ExpectSameLayout(grid->Layout(), Fresh(*grid), "one line replaced");
  metrics->runs = 0;
  grid->Layout();
  EXPECT_EQ(metrics->runs, 0) << "an unchanged text measures nothing";
  lines[1] = "AVAV0000";
  grid->SetCharArray(join());
  grid->Layout();
  EXPECT_EQ(metrics->runs, 8) << "one run per character of the one line replaced";

  auto* prose = MakeGraphic<Text>("Prose", canvas->transform(), {0, 0}, {120, 300});
  prose->SetText("a few <b>bold</b> words that wrap\nAV stays\n\nthe last one wraps too");
  ExpectSameLayout(prose->Layout(), Fresh(*prose), "wrapped");
  prose->SetText("a few <b>bold</b> words that wrap\nAV moves on\n\nthe last one wraps too");
  ExpectSameLayout(prose->Layout(), Fresh(*prose), "wrapped, middle paragraph replaced");
  prose->rectTransform()->SetSizeDelta({70, 300});
  ExpectSameLayout(prose->Layout(), Fresh(*prose), "narrower");
  prose->SetText("a few <b>bold</b> words that wrap\nAV moves on\n\nthe last one wraps too\n");
  ExpectSameLayout(prose->Layout(), Fresh(*prose), "a break at the end");
  prose->SetText("");
  ExpectSameLayout(prose->Layout(), Fresh(*prose), "empty");
}

TEST_F(TextMeasureCacheTest, AnUnchangedTextsPreferredSizesCostNothing) {
  Canvas* canvas = MakeCanvas("@UI", 0);
  auto* label = MakeGraphic<Text>("Label", canvas->transform(), {0, 0}, {100, 50});
  label->SetText("twelve words do not fit in one line here");
  const float width = label->PreferredWidth();
  const float height = label->PreferredHeight();
  metrics->runs = 0;
  EXPECT_EQ(label->PreferredWidth(), width);
  EXPECT_EQ(label->PreferredHeight(), height);
  EXPECT_EQ(metrics->runs, 0);
  label->SetText("short");
  EXPECT_LT(label->PreferredWidth(), width);
  EXPECT_LT(label->PreferredHeight(), height);
  label->rectTransform()->SetSizeDelta({10, 50});
  label->SetText("twelve words do not fit in one line here");
  EXPECT_GT(label->PreferredHeight(), height) << "a narrower wrapped text is taller";
  label->SetFontSize(72.0f);
  EXPECT_GT(label->PreferredWidth(), width);
}

TEST_F(TextMeasureCacheTest, ANumericTemplateWritesItsNumberWithoutAllocating) {
  Canvas* canvas = MakeCanvas("@UI", 0);
  auto* label = MakeGraphic<Text>("Number", canvas->transform(), {0, 0}, {300, 80});
  struct Case {
    const char* source;
    float value;
    const char* shown;
  };
  const Case cases[] = {
      {"{0:1}", 12.34f, "12.3"},   {"{0:1}", 0.0f, "0.0"},       {"{0:0}", 123.9f, "124"},
      {"+{0:1}K", 1.25f, "+1.2K"}, {"{0:1}Q", 9.0f, "9.0Q"},     {"{0}", 7.0f, "7"},
      {"{0:2} s", 1.005f, "1.00 s"}, {"{1} {0:x}", 5.0f, "{1} {0:x}"},
  };
  for (const Case& c : cases) {
    label->SetText(c.source, c.value);
    EXPECT_EQ(label->text(), c.shown) << c.source << " " << c.value;
  }
  // Longer than a string keeps in place, so only reused storage can hold it.
  constexpr const char* LONG = "the last hit took {0:1}K of its health";
  label->SetText(LONG, 1.0f);
  label->SetText(LONG, 2.0f);
  support::AllocationCount count;
  for (float v = 0.0f; v < 50.0f; v += 1.5f) label->SetText(LONG, v);
  EXPECT_EQ(count.Stop(), 0);
  EXPECT_EQ(label->plainText(), "the last hit took 49.5K of its health");
}

}  // namespace
}  // namespace engine
