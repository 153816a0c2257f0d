// The text element's glyph mesh: four corners per visible character over its laid-out box, in the
// element's colour; corners handed back with UpdateVertexData are what is drawn until the text
// changes; a text replaced in place is parsed, laid out and meshed again without allocating.

#include <gtest/gtest.h>

#include <string>

#include "engine/object/GameObject.h"
#include "engine/ui/Graphic.h"
#include "support/AllocationCount.h"
#include "support/EngineFixture.h"
#include "UiTestHelpers.h"

namespace engine {
namespace {

using namespace testui;

class TextMeshTest : public support::EngineTest {};

TEST_F(TextMeshTest, TheMeshHasFourCornersPerCharacterAndIsDrawnOnceHandedBack) {
  Canvas* canvas = MakeCanvas("@UI", 0);
  auto* label = MakeGraphic<Text>("Label", canvas->transform(), {0, 0}, {300, 80});
  EXPECT_EQ(label->mesh(), nullptr) << "none before the first update";
  label->SetText("ab\ncd");
  label->SetColor(Color{1.0f, 0.5f, 0.0f, 1.0f});
  label->ForceMeshUpdate();
  const Text::TextMesh* mesh = label->mesh();
  ASSERT_NE(mesh, nullptr);
  // The line break counts as a character but gets no glyph, so "ab\ncd" gives four glyphs and 4 *
  // 4 = 16 vertices.
  const TextLayout& layout = label->Layout();
  ASSERT_EQ(layout.glyphs.size(), 4u);
  ASSERT_EQ(mesh->vertexCount(), 16u);
  for (size_t k = 0; k < 4; ++k) {
    const Rect& box = layout.glyphs[k].box;
    // Glyph k owns vertices 4k to 4k + 3, going round the box from its xMin, yMin corner: up to
    // yMax, across to xMax, back down to yMin.
    const Vector3* v = &mesh->vertices[k * 4];
    EXPECT_EQ(v[0].x, box.xMin()) << k;
    EXPECT_EQ(v[0].y, box.yMin()) << k;
    EXPECT_EQ(v[1].y, box.yMax()) << k;
    EXPECT_EQ(v[2].x, box.xMax()) << k;
    EXPECT_EQ(v[3].y, box.yMin()) << k;
    // Channels are scaled to 255 and rounded, so green 0.5 is 127.5 and comes out as 128.
    EXPECT_EQ(mesh->colors32[k * 4], (Text::Color32{255, 128, 0, 255})) << k;
  }
  EXPECT_FALSE(label->drawsMeshVertices());
  label->UpdateVertexData();
  EXPECT_TRUE(label->drawsMeshVertices());
  label->SetText("other");
  EXPECT_FALSE(label->drawsMeshVertices()) << "a new text is drawn as laid out until meshed again";
}

TEST_F(TextMeshTest, AGridReplacedInPlaceIsMeshedAgainWithoutAllocating) {
  Canvas* canvas = MakeCanvas("@UI", 0);
  auto* label = MakeGraphic<Text>("Grid", canvas->transform(), {0, 0}, {300, 80});
  label->SetWordWrapping(false);
  std::string grid;
  // The tags, 32 digits and three breaks make 3 + 35 + 4 = 42 characters, so refilling the string
  // stays within its reserve and adds nothing to the count.
  grid.reserve(64);
  const auto fill = [&](char c) {
    grid.assign("<b>");
    for (int32_t line = 0; line < 4; ++line) {
      grid.append(8, c);
      if (line < 3) grid += '\n';
    }
    grid.append("</b>");
  };
  // This first round runs before counting starts, so storage can grow here; the later rounds have
  // the same length and must reuse it.
  fill('0');
  label->SetCharArray(grid);
  label->ForceMeshUpdate();
  support::AllocationCount count;
  for (char c : {'1', '2', '3'}) {
    fill(c);
    label->SetCharArray(grid);
    label->ForceMeshUpdate();
  }
  EXPECT_EQ(count.Stop(), 0);
  EXPECT_EQ(label->plainText().substr(0, 8), "33333333");
  ASSERT_NE(label->mesh(), nullptr);
  // Tags and breaks get no corners, which leaves the 32 digits.
  EXPECT_EQ(label->mesh()->vertexCount(), 4u * 32u);
}

}  // namespace
}  // namespace engine
