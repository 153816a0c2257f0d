// The floating numbers' format and batch renderer: the slot texts, slot choice and take-over,
// the timeline of a normal and a critical number, the glyphs of a number placed as its own
// characters are laid out, the hidden element, a bounded spawn queue and a steady stream of
// numbers without allocations.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <iterator>
#include <string>
#include <utility>
#include <vector>
#include <algorithm>

#include "engine/object/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/TextLayout.h"
#include "engine/util/Random.h"
#include "game/battle/damage/DamageTextBatchRenderer.h"
#include "game/battle/damage/DamageTextFormat.h"
#include "support/AllocationCount.h"
#include "support/EngineFixture.h"

namespace {

using game::DamageTextBatchRenderer;
using game::DamageTextFormat;
using game::EDamageTextType;

std::string SlotText(float value, EDamageTextType type) {
  char out[8];
  const int32_t n = DamageTextFormat::WriteSlotChars(value, type, out);
  return std::string(out, static_cast<size_t>(n));
}

TEST(DamageTextFormat, SlotTextsOfTheNumberTable) {
  struct Case {
    float value;
    const char* text;
  };
  const float nan = std::nanf("");
  for (const Case c : {Case{0.0f, "0.0"}, {5.0f, "5.0"}, {12.34f, "12.3"}, {99.95f, "99.9"}, {99.96f, "100.0"},
                       {123.9f, "123"}, {999.99f, "999"}, {1000.0f, "1.0K"}, {1050.0f, "1.0K"}, {1250.0f, "1.2K"},
                       {1350.0f, "1.4K"}, {999950.0f, "1000.0K"}, {123456789.0f, "123.5M"}, {nan, "9.0Q"},
                       {INFINITY, "9.0Q"}, {-INFINITY, "9.0Q"}, {1.0e16f, "9.0Q"}, {-5.0f, "0.0"},
                       {2.5e9f, "2.5B"}, {3.0e12f, "3.0T"}})
    EXPECT_EQ(SlotText(c.value, EDamageTextType::Normal), c.text) << c.value;

  EXPECT_EQ(SlotText(12.34f, EDamageTextType::Heal), "+12.3");
  EXPECT_EQ(SlotText(999999.0f, EDamageTextType::Heal), "+1000.0K") << "all 8 places, the suffix kept";
  char out[8];
  DamageTextFormat::WriteSlotChars(5.0f, EDamageTextType::Normal, out);
  EXPECT_EQ(std::string(out, 8), "5.000000") << "unused places hold '0'";
  EXPECT_STREQ(DamageTextFormat::ScaledFormat('M', true), "+{0:1}M");
  EXPECT_STREQ(DamageTextFormat::ScaledFormat('x', false), "{0:1}K");
}

TEST(DamageTextFormat, ColoursAndTheScatterDisc) {
  EXPECT_EQ(game::DamageTextColors::Get32(EDamageTextType::Heal).g, 255);
  EXPECT_EQ(game::DamageTextColors::Get32(static_cast<EDamageTextType>(42)).b,
            game::DamageTextColors::Get32(EDamageTextType::Normal).b);
  engine::Random random(3);
  DamageTextFormat::UseRandom(&random);
  for (int32_t i = 0; i < 200; ++i) {
    const engine::Vector2 p = DamageTextFormat::GetCircularRandomOffset(100.0f);
    EXPECT_LE(std::hypot(p.x, p.y), 100.0f + 1e-3f);
  }
  // The angle is drawn before the radius.
  engine::Random replay(9);
  engine::Random same(9);
  DamageTextFormat::UseRandom(&replay);
  const engine::Vector2 p = DamageTextFormat::GetCircularRandomOffset(50.0f);
  const float angle = same.Range(0.0f, 360.0f) * 3.14159265358979f / 180.0f;
  const float radius = same.Range(0.0f, 50.0f);
  EXPECT_NEAR(p.x, radius * std::cos(angle), 1e-3f);
  EXPECT_NEAR(p.y, radius * std::sin(angle), 1e-3f);
  DamageTextFormat::UseRandom(nullptr);
}

class DamageTextRendererTest : public support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    DamageTextFormat::UseRandom(&random);
    MakeRenderer();
  }
  // A renderer on a canvas of its own, laid out with the metrics in use now.
  void MakeRenderer() {
    engine::GameObject* canvas = engine::GameObject::Create("Canvas");
    canvas->AddComponent<engine::Canvas>();
    renderer = std::make_unique<DamageTextBatchRenderer>(canvas->transform(), nullptr, nullptr, 0);
  }
  void TearDown() override {
    renderer.reset();
    DamageTextFormat::UseRandom(nullptr);
    EngineTest::TearDown();
  }
  engine::Random random{5};
  std::unique_ptr<DamageTextBatchRenderer> renderer;
};

TEST_F(DamageTextRendererTest, SlotChoiceAndTakeOver) {
  renderer->Spawn(10.0f, {}, EDamageTextType::Normal);
  EXPECT_EQ(renderer->LastSpawnedSlot(), 0) << "the first spawn takes slot 0";
  renderer->Spawn(11.0f, {}, EDamageTextType::Normal);
  renderer->Spawn(12.0f, {}, EDamageTextType::Normal);
  EXPECT_EQ(renderer->LastSpawnedSlot(), 2);
  renderer->Tick(0.8f);  // all three end and are reclaimed in slot order
  EXPECT_EQ(renderer->FreeSlotCount(), 320);
  renderer->Spawn(13.0f, {}, EDamageTextType::Normal);
  EXPECT_EQ(renderer->LastSpawnedSlot(), 2) << "the most recently freed slot first";
  renderer->Tick(0.8f);

  // 320 in flight: the 321st takes over the slot of the oldest.
  for (int32_t i = 0; i < 320; ++i) renderer->Spawn(static_cast<float>(i), {}, EDamageTextType::Normal);
  const int32_t oldest = 2;  // the free stack gave 2 first (the last freed)
  EXPECT_EQ(renderer->FreeSlotCount(), 0);
  renderer->Spawn(777.0f, {}, EDamageTextType::Critical);
  EXPECT_EQ(renderer->LastSpawnedSlot(), oldest);
  EXPECT_EQ(renderer->ActiveCount(), 320);
  EXPECT_EQ(std::string(renderer->SlotChars(oldest), 3), "777");
  EXPECT_EQ(renderer->State(oldest).isCritical, 1);
}

TEST_F(DamageTextRendererTest, ATakeOverAfterReuseEndsTheOldestLiveNumber) {
  for (int32_t i = 0; i < 320; ++i) renderer->Spawn(1.0f, {}, EDamageTextType::Normal);
  renderer->Tick(0.8f);  // every slot reused from here on
  ASSERT_EQ(renderer->FreeSlotCount(), 320);
  EXPECT_EQ(renderer->QueuedEntryCount(), 0u) << "finished entries leave the queue";
  renderer->Spawn(2.0f, {}, EDamageTextType::Normal);
  const int32_t first = renderer->LastSpawnedSlot();
  EXPECT_EQ(first, 319);
  for (int32_t i = 1; i < 320; ++i) renderer->Spawn(3.0f, {}, EDamageTextType::Normal);
  renderer->Spawn(4.0f, {}, EDamageTextType::Normal);
  EXPECT_EQ(renderer->LastSpawnedSlot(), first) << "not the slot of a stale entry (slot 0 holds the youngest)";
  EXPECT_LE(renderer->QueuedEntryCount(), 320u);

  // A long stream keeps the queue bounded.
  for (int32_t frame = 0; frame < 2000; ++frame) {
    for (int32_t k = 0; k < 1 + frame % 7; ++k) renderer->Spawn(5.0f, {}, EDamageTextType::Normal);
    renderer->Tick(1.0f / 60.0f);
  }
  EXPECT_LE(renderer->QueuedEntryCount(), 320u);
}

TEST_F(DamageTextRendererTest, TheTimelineOfANormalAndACriticalNumber) {
  struct Case {
    float t;
    float normalFactor;
    float criticalFactor;
    float rise;
    int32_t alpha;  // of 255
  };
  const float normalSize = DamageTextBatchRenderer::NORMAL_SCALE;
  EXPECT_FLOAT_EQ(normalSize, 0.8571428656578064f);
  for (const Case c : {Case{0.05f, 1.32f * 1.0625f, 1.56f * 1.0625f, 0.0f, 255},
                       {0.2f, 1.32f - 0.32f * (1.0f - std::pow(1.0f / 3.0f, 4.0f)),
                        1.56f - 0.56f * (1.0f - std::pow(1.0f / 3.0f, 4.0f)), 80.0f * (1.0f - std::pow(0.75f, 4.0f)), 255},
                       {0.55f, 1.0f, 1.0f, 80.0f, 219},
                       {0.7f, 0.95f, 1.0f, 80.0f, 111},
                       {0.8f, 0.8f, 1.0f, 80.0f, 0}}) {
    for (const bool critical : {false, true}) {
      renderer->ForceCompleteAll();
      renderer->Spawn(42.0f, {100.0f, 200.0f}, critical ? EDamageTextType::Critical : EDamageTextType::Normal);
      const int32_t slot = renderer->LastSpawnedSlot();
      const engine::Vector2 spawn = renderer->State(slot).spawnPosition;
      renderer->Tick(c.t);
      const auto& glyph = renderer->Glyph(slot, 0);
      const float size = critical ? 1.2f : normalSize;
      const float factor = critical ? c.criticalFactor : c.normalFactor;
      EXPECT_NEAR(glyph.scale, size * factor, 2e-3f) << c.t << (critical ? " critical" : " normal");
      EXPECT_NEAR(glyph.position.y - spawn.y, c.rise, 1e-2f) << c.t;
      EXPECT_NEAR(glyph.color.a * 255.0f, static_cast<float>(c.alpha), 0.01f) << c.t;
      EXPECT_EQ(renderer->Glyph(slot, 4).color.a, 0.0f) << "past charCount (\"42.0\")";
      EXPECT_EQ(renderer->FreeSlotCount() == 320, c.t >= 0.8f) << c.t;
    }
  }
}

// A font's own widths: the point narrower than a digit, the suffix letters wider.
class ProportionalDigits : public engine::TextMetrics {
 public:
  float Advance(char32_t c, float fontSize, bool) const override {
    if (c == U'.') return 0.25f * fontSize;
    if (c >= U'0' && c <= U'9') return 0.55f * fontSize;
    return 0.7f * fontSize;
  }
};
// The proportional widths are every text's while it lives.
struct ProportionalDigitsInUse {
  ProportionalDigitsInUse() { engine::TextMetrics::SetCurrent(std::make_shared<ProportionalDigits>()); }
  ~ProportionalDigitsInUse() { engine::TextMetrics::SetCurrent(nullptr); }
};

// Each glyph of a number stands where the number's text before it ends, at the number's size: the
// digit after the point right after the point, not one digit's width further on ("1. 5K").
TEST_F(DamageTextRendererTest, ANumbersGlyphsStandWhereItsOwnCharactersEnd) {
  const ProportionalDigitsInUse metrics;
  MakeRenderer();
  const std::u32string cases[] = {U"1.5K", U"12.3", U"+1.0M"};
  const std::pair<float, EDamageTextType> spawns[] = {
      {1500.0f, EDamageTextType::Critical}, {12.34f, EDamageTextType::Normal}, {1.0e6f, EDamageTextType::Heal}};
  for (size_t k = 0; k < std::size(spawns); ++k) {
    renderer->Spawn(spawns[k].first, {}, spawns[k].second);
    const int32_t slot = renderer->LastSpawnedSlot();
    renderer->Tick(0.3f);
    const std::u32string& chars = cases[k];
    const float scale = renderer->Glyph(slot, 0).scale;
    for (size_t c = 1; c < chars.size(); ++c) {
      const float expected = engine::TextMetrics::Current().Measure(std::u32string_view(chars).substr(0, c),
                                                                    DamageTextBatchRenderer::FONT_SIZE, true);
      EXPECT_NEAR(renderer->Glyph(slot, static_cast<int32_t>(c)).position.x - renderer->Glyph(slot, 0).position.x,
                  expected * scale, 1e-3f)
          << k << ":" << c;
    }
  }
  renderer.reset();
}

// The grid built again after spawns lays out the spawned slots' lines only: every slot's corners
// still stand where a whole layout of the element's text puts them (to the last bit), through
// frames of several spawns, a slot taken again by a number of other characters, and the frame
// after every number was ended at once.
TEST_F(DamageTextRendererTest, TheGridBuiltAgainMatchesAWholeLayoutOfItsText) {
  const ProportionalDigitsInUse metrics;
  MakeRenderer();
  const engine::Text* text = renderer->TextElement();
  ASSERT_NE(text, nullptr);
  const auto mismatches = [&] {
    const engine::TextLayout& layout = text->Layout();
    EXPECT_EQ(layout.glyphs.size(), static_cast<size_t>(DamageTextBatchRenderer::SLOT_COUNT * DamageTextBatchRenderer::MAX_CHARS_PER_SLOT));
    int32_t wrong = 0;
    for (size_t g = 0; g < layout.glyphs.size(); ++g) {
      const auto slot = static_cast<int32_t>(g / DamageTextBatchRenderer::MAX_CHARS_PER_SLOT);
      const auto c = static_cast<int32_t>(g % DamageTextBatchRenderer::MAX_CHARS_PER_SLOT);
      const engine::Rect& first = layout.glyphs[g - static_cast<size_t>(c)].box;
      const engine::Rect& box = layout.glyphs[g].box;
      const float xs[] = {box.xMin(), box.xMin(), box.xMax(), box.xMax()};
      const float ys[] = {box.yMin(), box.yMax(), box.yMax(), box.yMin()};
      for (int32_t corner = 0; corner < DamageTextBatchRenderer::VERTS_PER_CHAR; ++corner) {
        const engine::Vector3& base = renderer->BaseVertex(slot, c, corner);
        if (base.x != xs[corner] - first.xMin() || base.y != ys[corner] - first.yMin() || base.z != 0.0f) ++wrong;
      }
    }
    return wrong;
  };
  const std::pair<float, EDamageTextType> spawns[] = {{1500.0f, EDamageTextType::Critical},
                                                      {12.34f, EDamageTextType::Normal},
                                                      {1.0e6f, EDamageTextType::Heal},
                                                      {999.0f, EDamageTextType::Fire},
                                                      {7.0e12f, EDamageTextType::Magic}};
  for (int32_t frame = 0; frame < 12; ++frame) {
    for (int32_t k = 0; k <= frame % 3; ++k) {
      const auto& [value, type] = spawns[static_cast<size_t>(frame + k) % std::size(spawns)];
      renderer->Spawn(value * static_cast<float>(frame + 1), {}, type);
    }
    renderer->Tick(0.3f);
    EXPECT_EQ(mismatches(), 0) << "frame " << frame;
  }
  renderer->ForceCompleteAll();
  renderer->Spawn(5.0e9f, {}, EDamageTextType::Heal);
  renderer->Tick(0.1f);
  EXPECT_EQ(mismatches(), 0) << "after every number ended at once";
  renderer.reset();
}

// What reaches the text element: the grid built again once in the frame after a spawn (the slot's
// line holds its characters), the computed corners and colours of the live numbers in its mesh,
// and once a number has ended while others still show, its quads hidden; a slot taken again shows
// its new characters.
TEST_F(DamageTextRendererTest, TheElementShowsTheLiveNumbersAndHidesEndedOnes) {
  engine::Text* text = renderer->TextElement();
  ASSERT_NE(text, nullptr);
  const auto line = [&](int32_t slot) {
    const std::string& plain = text->plainText();
    return plain.substr(static_cast<size_t>(slot) * (DamageTextBatchRenderer::MAX_CHARS_PER_SLOT + 1),
                        DamageTextBatchRenderer::MAX_CHARS_PER_SLOT);
  };
  const auto expectShown = [&](int32_t slot) {
    EXPECT_EQ(line(slot), std::string(renderer->SlotChars(slot), DamageTextBatchRenderer::MAX_CHARS_PER_SLOT)) << slot;
    const engine::Text::TextMesh* mesh = text->mesh();
    ASSERT_NE(mesh, nullptr);
    ASSERT_EQ(mesh->vertexCount(), static_cast<size_t>(DamageTextBatchRenderer::TOTAL_VERTS));
    for (int32_t c = 0; c < DamageTextBatchRenderer::MAX_CHARS_PER_SLOT; ++c) {
      for (int32_t corner = 0; corner < DamageTextBatchRenderer::VERTS_PER_CHAR; ++corner) {
        const size_t v = DamageTextBatchRenderer::VertexIndex(slot, c, corner);
        EXPECT_EQ(mesh->vertices[v].x, renderer->OutVertex(slot, c, corner).x) << slot << ":" << c;
        EXPECT_EQ(mesh->vertices[v].y, renderer->OutVertex(slot, c, corner).y) << slot << ":" << c;
        EXPECT_EQ(mesh->colors32[v], renderer->OutColor(slot, c, corner)) << slot << ":" << c;
      }
    }
    EXPECT_TRUE(text->drawsMeshVertices());
  };
  renderer->Spawn(5.0f, {}, EDamageTextType::Normal);
  const int32_t early = renderer->LastSpawnedSlot();
  EXPECT_TRUE(renderer->IsTextDirty());
  renderer->Tick(0.5f);
  EXPECT_FALSE(renderer->IsTextDirty()) << "built again in the frame after the spawn";
  renderer->Spawn(678.0f, {}, EDamageTextType::Critical);
  const int32_t late = renderer->LastSpawnedSlot();
  renderer->Tick(0.1f);
  expectShown(early);
  expectShown(late);
  EXPECT_GT(renderer->Glyph(early, 0).scale, 0.0f);
  renderer->Tick(0.25f);  // the early number ends in this step
  renderer->Tick(0.01f);
  for (int32_t c = 0; c < DamageTextBatchRenderer::MAX_CHARS_PER_SLOT; ++c) {
    const size_t v = DamageTextBatchRenderer::VertexIndex(early, c, 2);
    EXPECT_EQ(text->mesh()->vertices[v].x, 0.0f) << c;
    EXPECT_EQ(text->mesh()->colors32[v].a, 0) << c;
  }
  expectShown(late);
  renderer->Spawn(9.0f, {}, EDamageTextType::Heal);
  EXPECT_EQ(renderer->LastSpawnedSlot(), early) << "the freed slot comes back first";
  renderer->Tick(0.01f);
  expectShown(early);
  expectShown(late);
  EXPECT_EQ(line(early).substr(0, 4), "+9.0");
}

// A number pops and shrinks about its slot's first corner (the first character's bottom left):
// that corner stays at the spawn point plus the rise while every other corner keeps its place
// relative to it, times the number's size.
TEST_F(DamageTextRendererTest, ANumberScalesAboutItsFirstCorner) {
  renderer->Spawn(1234.0f, {40.0f, 60.0f}, EDamageTextType::Critical);
  const int32_t slot = renderer->LastSpawnedSlot();
  const engine::Vector2 spawn = renderer->State(slot).spawnPosition;
  const engine::Vector3 far = renderer->BaseVertex(slot, 3, 2);
  for (const float dt : {0.05f, 0.1f, 0.2f}) {
    renderer->Tick(dt);
    const engine::Vector3& anchor = renderer->OutVertex(slot, 0, 0);
    EXPECT_FLOAT_EQ(anchor.x, spawn.x) << dt;
    const float k = renderer->Glyph(slot, 0).scale;
    ASSERT_GT(k, 0.0f);
    const engine::Vector3& corner = renderer->OutVertex(slot, 3, 2);
    EXPECT_NEAR(corner.x - anchor.x, far.x * k, 1e-3f) << dt;
    EXPECT_NEAR(corner.y - anchor.y, far.y * k, 1e-3f) << dt;
  }
  EXPECT_GT(far.x, 0.0f);
  EXPECT_GT(far.y, 0.0f) << "the top right corner of the fourth character";
}

// The element the grid is drawn with: size 42, top left, no wrapping, overflow allowed, no touch
// target, bold and white, and nothing drawn round its glyphs.
TEST_F(DamageTextRendererTest, TheElementIsABoldWhiteSize42TextWithNothingRoundItsGlyphs) {
  const engine::Text* text = renderer->TextElement();
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->fontSize(), DamageTextBatchRenderer::FONT_SIZE);
  EXPECT_EQ(text->alignment(), engine::TextAlignment::TopLeft);
  EXPECT_FALSE(text->wordWrapping());
  EXPECT_EQ(text->overflowMode(), engine::TextOverflowMode::Overflow);
  EXPECT_FALSE(text->raycastTarget());
  EXPECT_TRUE(text->bold());
  EXPECT_EQ(text->color().WithAlpha(1.0f), engine::Color::White());
  EXPECT_FALSE(text->glyphOutline().has_value());
}

TEST_F(DamageTextRendererTest, HiddenWhileNoSlotIsActive) {
  EXPECT_FALSE(renderer->IsRendererVisible());
  renderer->Spawn(1.0f, {}, EDamageTextType::Heal);
  renderer->Tick(0.1f);
  EXPECT_TRUE(renderer->IsRendererVisible());
  renderer->ForceCompleteAll();
  renderer->Tick(0.01f);
  EXPECT_FALSE(renderer->IsRendererVisible());
  EXPECT_EQ(renderer->FreeSlotCount(), 320);
  renderer->Dispose();
  renderer->Spawn(1.0f, {}, EDamageTextType::Normal);
  renderer->Tick(0.1f);
  EXPECT_EQ(renderer->ActiveCount(), 0) << "a disposed renderer ignores everything";
}

TEST_F(DamageTextRendererTest, ASteadyStreamAllocatesNothing) {
  for (int32_t frame = 0; frame < 60; ++frame) {
    renderer->Spawn(123.0f, {}, EDamageTextType::Normal);
    renderer->Tick(1.0f / 60.0f);
  }
  support::AllocationCount count;
  for (int32_t frame = 0; frame < 600; ++frame) {
    for (int32_t k = 0; k < 4; ++k) renderer->Spawn(1.5f * static_cast<float>(frame), {}, EDamageTextType::Critical);
    renderer->Tick(1.0f / 60.0f);
  }
  EXPECT_EQ(count.Stop(), 0);
}

// Every number stands where its own draw of the scatter disc puts it, 100 below the hit, however
// many numbers of the same target are in flight there: five hits on one point a frame apart land
// at the five offsets a twin of the random source draws, one draw each.
TEST_F(DamageTextRendererTest, EachNumberTakesOneDrawOfTheScatterDiscBelowItsHit) {
  constexpr int32_t N = 5;
  const engine::Vector2 hit{300.0f, 400.0f};
  std::vector<int32_t> slots;
  for (int32_t i = 0; i < N; ++i) {
    renderer->Spawn(1500.0f, hit, EDamageTextType::Normal);
    slots.push_back(renderer->LastSpawnedSlot());
    renderer->Tick(1.0f / 60.0f);
  }
  engine::Random twin{5};
  DamageTextFormat::UseRandom(&twin);
  for (int32_t i = 0; i < N; ++i) {
    const engine::Vector2 offset = DamageTextFormat::GetCircularRandomOffset(DamageTextBatchRenderer::SCATTER_RANGE);
    const engine::Vector2 spawn = renderer->State(slots[static_cast<size_t>(i)]).spawnPosition;
    EXPECT_EQ(spawn.x, hit.x + offset.x) << i;
    EXPECT_EQ(spawn.y, hit.y + offset.y + DamageTextBatchRenderer::START_Y_OFFSET) << i;
  }
  DamageTextFormat::UseRandom(&random);
  EXPECT_EQ(random.Range(0, 1000000), twin.Range(0, 1000000)) << "one draw of the disc per number";
}

}  // namespace
