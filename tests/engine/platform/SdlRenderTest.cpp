// Only in builds with the SDL backend (the sanitizer preset has none).
#ifdef VORDAN_HAS_SDL
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>

#include "engine/assets/AssetDatabase.h"
#include "engine/platform/FrameCapture.h"
#include "engine/platform/Input.h"
#include "engine/platform/sdl/SdlCapture.h"
#include "engine/platform/sdl/SdlFonts.h"
#include "engine/platform/sdl/SdlInput.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/ImageEffect.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RoundedImage.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIShiny.h"
#include "engine/ui/UiSystem.h"
#include "support/EngineFixture.h"
#include "support/TempDir.h"
#include "../ui/UiTestHelpers.h"

namespace engine {
namespace {

using namespace testui;
using Pixel = SdlOffscreenCapture::Pixel;

constexpr int32_t kW = SdlOffscreenCapture::kWidth;
constexpr int32_t kH = SdlOffscreenCapture::kHeight;

bool Near(Pixel p, int r, int g, int b, int tolerance = 2) {
  return std::abs(p.r - r) <= tolerance && std::abs(p.g - g) <= tolerance && std::abs(p.b - b) <= tolerance;
}
::testing::AssertionResult IsColour(Pixel p, int r, int g, int b, int tolerance = 2) {
  if (Near(p, r, g, b, tolerance)) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "pixel (" << int(p.r) << "," << int(p.g) << "," << int(p.b) << ") is not ("
                                       << r << "," << g << "," << b << ")";
}
const int kBgR = std::lround(SdlRenderer::kBackground.r * 255), kBgG = std::lround(SdlRenderer::kBackground.g * 255),
          kBgB = std::lround(SdlRenderer::kBackground.b * 255);
::testing::AssertionResult IsBackground(Pixel p) { return IsColour(p, kBgR, kBgG, kBgB, 1); }

// A 30x30 PNG for slicing: 10 px corners green, edges blue, centre red; border 10 on each side.
std::filesystem::path WriteSlicedSprite(const support::TempDir& dir) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 30, 30, 32, SDL_PIXELFORMAT_RGBA32);
  for (int y = 0; y < 30; ++y) {
    for (int x = 0; x < 30; ++x) {
      const bool edgeX = x < 10 || x >= 20, edgeY = y < 10 || y >= 20;
      uint8_t* p = static_cast<uint8_t*>(s->pixels) + y * s->pitch + x * 4;
      p[0] = (!edgeX && !edgeY) ? 255 : 0;
      p[1] = (edgeX && edgeY) ? 255 : 0;
      p[2] = (edgeX != edgeY) ? 255 : 0;
      p[3] = 255;
    }
  }
  std::filesystem::create_directories(dir.Path() / "Sprites");
  const auto file = dir.Path() / "Sprites" / "frame.png";
  EXPECT_EQ(IMG_SavePNG(s, file.string().c_str()), 0);
  SDL_FreeSurface(s);
  dir.Write("Sprites/frame.png.json", R"({"border": [10, 10, 10, 10], "pivot": [0.5, 0.5], "pixelsPerUnit": 100})");
  return file;
}

class SdlRenderTest : public support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Screen::SetResolution(kW, kH);
    EnsureSdlLibraries();
    _canvas = MakeCanvas("Canvas", 0);
    _canvas->SetReferenceResolution({static_cast<float>(kW), static_cast<float>(kH)});
  }
  void TearDown() override {
    TextMetrics::SetCurrent(nullptr);
    EngineTest::TearDown();
  }
  // An image with its bottom-left corner at (x, y) on the screen (the canvas is screen sized).
  Image* Place(const std::string& name, float x, float y, float w, float h, Color c, Transform* parent = nullptr) {
    auto* image = MakeGraphic<Image>(name, parent ? parent : _canvas->transform(),
                                     Vector2{x + w / 2 - kW / 2.0f, y + h / 2 - kH / 2.0f}, Vector2{w, h});
    image->SetColor(c);
    return image;
  }
  Pixel At(float x, float y) { return _capture.PixelAtScreen({x, y}); }
  // A mid-grey 300x80 label of solid squares (they ink most of their box), centred at `centre`.
  Text* GreySquares(const std::string& name, Vector2 centre, const std::string& squares) {
    auto* text = MakeGraphic<Text>(name, _canvas->transform(), centre, Vector2{300, 80});
    text->SetText(squares);
    text->SetFontSize(56);
    text->SetColor(Color{0.5f, 0.5f, 0.5f, 1.0f});
    return text;
  }
  void Draw() {
    std::string error;
    ASSERT_TRUE(_capture.Draw(error)) << error;
  }

  Canvas* _canvas = nullptr;
  SdlOffscreenCapture _capture;
};

TEST_F(SdlRenderTest, ImagesSlicesMasksAlphaAndFills) {
  support::TempDir dir;
  WriteSlicedSprite(dir);
  AssetDatabase db(dir.Path());
  auto frame = db.Load<Sprite>("Sprites/frame");
  ASSERT_TRUE(frame);
  EXPECT_FLOAT_EQ(frame->border().left, 10.0f);

  Place("Solid", 20, 1000, 100, 100, Color::Red());

  Image* sliced = Place("Sliced", 200, 1000, 200, 100, Color::White());
  sliced->SetSprite(frame);
  sliced->SetType(Image::Type::Sliced);
  // Too narrow for two 10 px borders: both shrink to 5 px.
  Image* narrow = Place("Narrow", 450, 1000, 10, 100, Color::White());
  narrow->SetSprite(frame);
  narrow->SetType(Image::Type::Sliced);

  GameObject* maskGo = MakeElement("Mask", _canvas->transform(), Vector2{50 + 50 - kW / 2.0f, 800 + 50 - kH / 2.0f},
                                   Vector2{100, 100});
  maskGo->AddComponent<RectMask2D>();
  // The child reaches 100 px past the mask's right edge.
  auto* child = MakeGraphic<Image>("Child", maskGo->transform(), Vector2{50, 0}, Vector2{200, 50});
  child->SetColor(Color::Green());

  GameObject* groupGo = MakeElement("Group", _canvas->transform(), Vector2{0, 0}, Vector2{100, 100});
  groupGo->AddComponent<CanvasGroup>()->SetAlpha(0.5f);
  MakeGraphic<Image>("Half", groupGo->transform(), Vector2{0, 0}, Vector2{100, 100})->SetColor(Color::White());

  Image* horizontal = Place("FillH", 20, 400, 200, 50, Color::Blue());
  horizontal->SetType(Image::Type::Filled);
  horizontal->SetFillAmount(0.5f);
  Image* radial = Place("FillR", 300, 300, 100, 100, Color::Blue());
  radial->SetType(Image::Type::Filled);
  radial->SetFillMethod(Image::FillMethod::Radial360);
  radial->SetFillAmount(0.25f);

  Image* aspect = Place("Aspect", 20, 150, 200, 100, Color::White());
  aspect->SetSprite(frame);
  aspect->SetPreserveAspect(true);

  Image* rotated = Place("Rotated", 350, 100, 100, 100, Color::Red());
  rotated->transform()->SetLocalRotation(45.0f);

  Draw();
  struct Probe {
    float x, y;
    int r, g, b;  // -1: the background
    const char* what;
  };
  const int bg = -1;
  const Probe probes[] = {
      {70, 1050, 255, 0, 0, "solid image"},
      {10, 1050, bg, 0, 0, "left of the solid image"},
      // Corners keep 10 px; edges and centre stretch.
      {205, 1005, 0, 255, 0, "sliced bottom-left corner"},
      {208, 1092, 0, 255, 0, "sliced top-left corner"},
      {395, 1095, 0, 255, 0, "sliced top-right corner"},
      {205, 1050, 0, 0, 255, "sliced left edge"},
      {300, 1005, 0, 0, 255, "sliced bottom edge"},
      {300, 1050, 255, 0, 0, "sliced centre"},
      {387, 1050, 255, 0, 0, "sliced centre near the right edge"},
      // Too narrow: each border shrinks to 5 px and the side edges meet.
      {452, 1002, 0, 255, 0, "narrow left corner"},
      {457, 1002, 0, 255, 0, "narrow right corner"},
      {452, 1050, 0, 0, 255, "narrow left edge"},
      {458, 1050, 0, 0, 255, "narrow right edge"},
      // The mask cuts the child at its right edge.
      {120, 850, 0, 255, 0, "masked child inside"},
      {145, 850, 0, 255, 0, "masked child inside, near the edge"},
      {160, 850, bg, 0, 0, "masked child past the mask"},
      {240, 850, bg, 0, 0, "masked child far past the mask"},
      {kW / 2.0f, kH / 2.0f, (255 + kBgR) / 2, (255 + kBgG) / 2, (255 + kBgB) / 2, "half-alpha group"},
      {60, 425, 0, 0, 255, "horizontal fill, left half"},
      {180, 425, bg, 0, 0, "horizontal fill, right half"},
      // A quarter of a radial fill from the bottom, clockwise: the bottom-left quarter.
      {320, 320, 0, 0, 255, "radial fill, bottom-left quarter"},
      {380, 380, bg, 0, 0, "radial fill, top-right quarter"},
      {380, 320, bg, 0, 0, "radial fill, bottom-right quarter"},
      {320, 380, bg, 0, 0, "radial fill, top-left quarter"},
      // 30x30 in 200x100: drawn 100x100 in the middle.
      {40, 200, bg, 0, 0, "preserve-aspect margin"},
      {75, 155, 0, 255, 0, "preserve-aspect corner"},
      {120, 200, 255, 0, 0, "preserve-aspect centre"},
      // Rotated 45 degrees about its centre (400, 150): the old corners are empty, the tips in.
      {354, 104, bg, 0, 0, "rotated: old corner"},
      {400, 215, 255, 0, 0, "rotated: top tip"},
      {465, 150, 255, 0, 0, "rotated: right tip"},
  };
  for (const Probe& p : probes) {
    const Pixel px = At(p.x, p.y);
    EXPECT_TRUE(p.r == bg ? IsBackground(px) : IsColour(px, p.r, p.g, p.b)) << p.what;
  }
}

// A frame drawn small (its edges a few pixels wide) at any fraction of a pixel has no seam where its
// edges meet its middle: under a part-clear tint every pixel across it carries the frame once (its
// blue edge, its red middle or a mix of the two where a cut falls inside a pixel), none the
// background showing through a gap and none the frame drawn twice.
TEST_F(SdlRenderTest, ASmallSlicedFrameHasNoSeamBetweenItsEdgesAndItsMiddle) {
  support::TempDir dir;
  WriteSlicedSprite(dir);
  AssetDatabase db(dir.Path());
  auto frame = db.Load<Sprite>("Sprites/frame");
  ASSERT_TRUE(frame);
  // Left edges and scales that put the cuts between pixels in different places; 0.55 draws the
  // 10 px edges 5.5 px wide.
  const struct {
    float x, scale;
  } cases[] = {{100.0f, 0.55f}, {100.3f, 0.55f}, {100.5f, 0.55f}, {100.8f, 0.55f}, {101.2f, 0.37f}, {100.6f, 0.71f}};
  for (size_t i = 0; i < std::size(cases); ++i) {
    const float y = 100.0f + 100.0f * static_cast<float>(i);
    GameObject* holder = MakeElement("Holder", _canvas->transform(),
                                     Vector2{cases[i].x + 100.0f - kW / 2.0f, y + 30.0f - kH / 2.0f}, Vector2{200, 60});
    holder->transform()->SetLocalScale({cases[i].scale, cases[i].scale});
    auto* image = MakeGraphic<Image>("Frame", holder->transform(), Vector2{0, 0}, Vector2{200, 60});
    image->SetSprite(frame);
    image->SetType(Image::Type::Sliced);
    image->SetColor({1.0f, 1.0f, 1.0f, 0.6f});
  }
  Draw();
  // Red plus blue of one layer at 0.6 over the background, whatever the share of each.
  const int once = static_cast<int>(std::lround(0.6 * 255 + 0.4 * (kBgR + kBgB)));
  for (size_t i = 0; i < std::size(cases); ++i) {
    const auto& c = cases[i];
    const float row = 100.0f + 100.0f * static_cast<float>(i) + 30.0f;
    const int left = static_cast<int>(std::ceil(c.x + 100.0f - 100.0f * c.scale)) + 1;
    const int right = static_cast<int>(std::floor(c.x + 100.0f + 100.0f * c.scale)) - 1;
    int seams = 0;
    for (int px = left; px < right; ++px) {
      const Pixel p = At(static_cast<float>(px) + 0.5f, row);
      if (std::abs(p.r + p.b - once) > 6) {
        if (++seams == 1)
          ADD_FAILURE() << "x " << c.x << " scale " << c.scale << ": pixel " << px << " is (" << int(p.r) << ","
                        << int(p.g) << "," << int(p.b) << ")";
      }
    }
    EXPECT_EQ(seams, 0) << "x " << c.x << " scale " << c.scale;
  }
}

// A curved-corner image draws as a plain rectangle until its first refresh, then leaves its
// corners empty and fills its edges between them.
TEST_F(SdlRenderTest, ACurvedCornerImageLeavesItsCornersEmptyFromItsLastRefresh) {
  auto* rounded = MakeGraphic<RoundedImage>("Rounded", _canvas->transform(),
                                            Vector2{100 + 100 - kW / 2.0f, 100 + 50 - kH / 2.0f}, Vector2{200, 100});
  rounded->SetColor(Color::Red());
  rounded->SetCornerRadius(40.0f);
  Draw();
  EXPECT_TRUE(IsColour(At(102, 102), 255, 0, 0)) << "a plain rectangle before the first refresh";
  rounded->Refresh();
  Draw();
  EXPECT_TRUE(IsBackground(At(102, 102))) << "bottom-left corner";
  EXPECT_TRUE(IsBackground(At(298, 198))) << "top-right corner";
  EXPECT_TRUE(IsColour(At(200, 150), 255, 0, 0)) << "centre";
  EXPECT_TRUE(IsColour(At(200, 102), 255, 0, 0)) << "bottom edge between the corners";
  EXPECT_TRUE(IsColour(At(102, 150), 255, 0, 0)) << "left edge between the corners";
}

TEST_F(SdlRenderTest, KoreanTextInksItsBoxOnly) {
  ASSERT_TRUE(SdlFontLibrary::Shared()->Available()) << "fonts-noto-cjk is not installed";
  ASSERT_TRUE(SdlFontLibrary::Shared()->InstallMetrics());
  auto* text = MakeGraphic<Text>("Label", _canvas->transform(), Vector2{0, 0}, Vector2{300, 60});
  text->SetText("안녕하세요 <b>용사</b>");
  text->SetFontSize(32);
  text->SetColor(Color::White());
  Draw();
  // The element spans x 120..420, y 540..600.
  int ink = 0, outside = 0;
  for (int y = 500; y < 640; ++y) {
    for (int x = 80; x < 460; ++x) {
      const bool inBox = x >= 120 && x < 420 && y >= 540 && y < 600;
      const Pixel p = At(x + 0.5f, y + 0.5f);
      const bool inked = p.r > 100;
      if (inBox && inked) ++ink;
      if (!inBox && inked) ++outside;
    }
  }
  EXPECT_GT(ink, 200);
  EXPECT_EQ(outside, 0);
  // The font's metrics lay the text out: Hangul syllables are about one em wide.
  const float advance = TextMetrics::Current().Advance(U'한', 32.0f, false);
  EXPECT_NEAR(advance, 32.0f, 3.0f);
}

// A glyph outline rims every glyph a text places itself (a floating figure's override) in its dark
// colour, the glyph's own colour inside: a light figure reads over a light background.
TEST_F(SdlRenderTest, AGlyphOutlineRimsEachPlacedGlyphInItsColour) {
  ASSERT_TRUE(SdlFontLibrary::Shared()->Available()) << "fonts-noto-cjk is not installed";
  ASSERT_TRUE(SdlFontLibrary::Shared()->InstallMetrics());
  Place("Backdrop", 0, 0, kW, kH, Color::White());
  auto* text = MakeGraphic<Text>("Figure", _canvas->transform(), Vector2{0, 0}, Vector2{300, 120});
  text->SetText("\u25A0");
  text->SetFontSize(64);
  text->SetGlyphOverrideCount(1);
  text->glyphOverrides()[0].position = {-40.0f, 40.0f};
  text->glyphOverrides()[0].color = Color{1.0f, 0.8f, 0.2f, 1.0f};
  // The leftmost inked column of the glyph's middle row, and how dark the pixel left of it is.
  const auto inkStart = [&](int row) {
    for (int x = 0; x < kW; ++x)
      if (const Pixel p = At(x + 0.5f, row + 0.5f); p.b < 200) return x;
    return -1;
  };
  Draw();
  int row = -1;
  for (int y = 0; y < kH && row < 0; y += 2)
    if (inkStart(y) >= 0) row = y + 12;  // a little under the glyph's top edge
  ASSERT_GE(row, 0) << "the glyph is drawn";
  const int plainStart = inkStart(row);
  ASSERT_GT(plainStart, 10);
  text->SetGlyphOutline(Text::GlyphOutline{Color::Black(), 4.0f});
  Draw();
  const int rimmedStart = inkStart(row);
  EXPECT_LE(rimmedStart, plainStart - 3) << "the rim stands outside the glyph";
  const Pixel rim = At(plainStart - 2 + 0.5f, row + 0.5f);
  EXPECT_LT(rim.r, 60) << "in the rim's colour";
  const Pixel face = At(plainStart + 12 + 0.5f, row + 0.5f);
  EXPECT_GT(face.r, 200) << "the glyph keeps its own colour inside its rim";
  EXPECT_GT(face.g, 150);
}

// A four-corner gradient is repeated on every character: each square of the label inks reddish
// at its top left, green at its top right, blue at its bottom left and white at its bottom
// right; a label without one keeps its own colour.
TEST_F(SdlRenderTest, AGradientTextTakesItsCornerColoursOnEveryCharacter) {
  ASSERT_TRUE(SdlFontLibrary::Shared()->Available()) << "fonts-noto-cjk is not installed";
  ASSERT_TRUE(SdlFontLibrary::Shared()->InstallMetrics());
  Text* text = GreySquares("Label", Vector2{0, 0}, "\u25A0 \u25A0");  // one run, two characters
  GreySquares("Plain", Vector2{0, -200}, "\u25A0\u25A0\u25A0\u25A0\u25A0");
  text->SetVertexGradient(Text::VertexGradient{Color{1, 0, 0, 1}, Color{0, 1, 0, 1}, Color{0, 0, 1, 1}, Color::White()});
  Draw();
  // The inked bounds of each label, and its ink colour near each corner of them.
  struct Ink {
    int x0 = kW, y0 = kH, x1 = -1, y1 = -1;
  };
  auto bounds = [&](int yFrom, int yTo) {
    Ink ink;
    for (int y = yFrom; y < yTo; ++y) {
      for (int x = 100; x < 440; ++x) {
        if (IsBackground(At(x + 0.5f, y + 0.5f))) continue;
        ink.x0 = std::min(ink.x0, x), ink.x1 = std::max(ink.x1, x);
        ink.y0 = std::min(ink.y0, y), ink.y1 = std::max(ink.y1, y);
      }
    }
    return ink;
  };
  // Screen y grows upwards: y1 is the top.
  const auto near = [&](const Ink& ink, bool right, bool top) {
    const int x = right ? ink.x1 - 6 : ink.x0 + 6, y = top ? ink.y1 - 6 : ink.y0 + 6;
    return At(x + 0.5f, y + 0.5f);
  };
  const Ink g = bounds(520, 640);
  ASSERT_GT(g.y1 - g.y0, 20);
  // The squares: the inked stretches of the label's middle row.
  std::vector<Ink> squares;
  const int mid = (g.y0 + g.y1) / 2;
  for (int x = g.x0; x <= g.x1 + 1; ++x) {
    const bool inked = x <= g.x1 && !IsBackground(At(x + 0.5f, mid + 0.5f));
    if (inked && (squares.empty() || squares.back().x1 < x - 1)) squares.push_back(Ink{x, g.y0, x, g.y1});
    if (inked) squares.back().x1 = x;
  }
  ASSERT_EQ(squares.size(), 2u);
  for (const Ink& square : squares) {
    ASSERT_GT(square.x1 - square.x0, 20);
    // A character's quad is its whole cell, wider and taller than the square's ink: near each
    // corner of the ink its corner's colour leads.
    const Pixel tl = near(square, false, true), tr = near(square, true, true), bl = near(square, false, false),
                br = near(square, true, false);
    EXPECT_TRUE(tl.r > tl.g + 25 && tl.r > tl.b + 25) << int(tl.r) << "," << int(tl.g) << "," << int(tl.b);
    EXPECT_TRUE(tr.g > tr.r + 25 && tr.g > tr.b + 25) << int(tr.r) << "," << int(tr.g) << "," << int(tr.b);
    EXPECT_TRUE(bl.b > bl.r + 25 && bl.b > bl.g + 25) << int(bl.r) << "," << int(bl.g) << "," << int(bl.b);
    EXPECT_TRUE(br.r > 120 && br.g > 120 && br.b > 120) << int(br.r) << "," << int(br.g) << "," << int(br.b);
  }
  const Ink p = bounds(320, 440);
  ASSERT_GT(p.x1 - p.x0, 100);
  for (const Pixel q : {near(p, false, true), near(p, true, false)}) EXPECT_TRUE(IsColour(q, 128, 128, 128, 3));
}

// A shine lights the label's ink where its band stands and nowhere else, and the band moves on
// with the clock: half a sweep in, the middle of the label is bright and its left end plain; a
// little later the light has moved right.
TEST_F(SdlRenderTest, AShineLightsTheInkUnderItsMovingBand) {
  ASSERT_TRUE(SdlFontLibrary::Shared()->Available()) << "fonts-noto-cjk is not installed";
  ASSERT_TRUE(SdlFontLibrary::Shared()->InstallMetrics());
  Text* text = GreySquares("Label", Vector2{0, 0}, "\u25A0\u25A0\u25A0\u25A0\u25A0");
  auto* shine = text->gameObject()->AddComponent<UIShiny>();
  shine->duration = 1.0f;
  shine->width = 0.3f;
  shine->brightness = 0.8f;
  shine->SetEffectEnabled(true);
  RunFrames(30, 1.0f / 60.0f);  // half a sweep: the band's centre over the label's middle
  Draw();
  const float left = kW / 2.0f - 150.0f;
  int y0 = kH, y1 = -1;
  for (int y = 520; y < 640; ++y)
    for (int x = static_cast<int>(left); x < static_cast<int>(left) + 300; x += 3)
      if (!IsBackground(At(x + 0.5f, y + 0.5f))) y0 = std::min(y0, y), y1 = std::max(y1, y);
  ASSERT_GT(y1 - y0, 20);
  const int mid = (y0 + y1) / 2;
  // The brightest ink near a column of the label (0 left edge .. 1 right edge) on its middle row.
  auto brightest = [&](float at) {
    int best = -1;
    for (int dx = -5; dx <= 5; ++dx) {
      const Pixel p = At(left + at * 300.0f + dx + 0.5f, mid + 0.5f);
      if (!IsBackground(p)) best = std::max(best, int(p.r));
    }
    return best;
  };
  EXPECT_GT(brightest(0.5f), 200) << "lit under the band";
  EXPECT_NEAR(brightest(0.05f), 128, 3) << "plain outside it";
  EXPECT_NEAR(brightest(0.76f), 128, 3);
  RunFrames(12, 1.0f / 60.0f);  // the centre moves to about 0.76 of the width
  Draw();
  EXPECT_GT(brightest(0.76f), 200);
  EXPECT_NEAR(brightest(0.5f), 128, 3);
  shine->SetEffectEnabled(false);
  Draw();
  EXPECT_NEAR(brightest(0.76f), 128, 3) << "switched off, the label is plain";
}

// On a screen larger than the target (the game's 1440x3040 on a 540-wide window) a text is drawn
// at a rounded pixel size; its runs keep every inked column of their rendering, so thin glyphs
// (apostrophes straight and curly, the stems of l and i) show wherever the text stands.
TEST_F(SdlRenderTest, ThinGlyphsKeepTheirColumnsOnAScaledTarget) {
  ASSERT_TRUE(SdlFontLibrary::Shared()->Available()) << "fonts-noto-cjk is not installed";
  ASSERT_TRUE(SdlFontLibrary::Shared()->InstallMetrics());
  Screen::SetResolution(1440, 3040);
  _canvas->SetReferenceResolution({1440.0f, 3040.0f});
  const std::string line = "l'l’i'l'l’i'l'l’i'l'l’i'l'l’i'l'l’i'l'l’i'l'l’i'";
  // The texture's inked columns (alpha over a half).
  auto textureColumns = [&](int32_t px) {
    SDL_Surface* run = SdlFontLibrary::Shared()->RenderRun(line, px, false, false);
    EXPECT_NE(run, nullptr);
    if (run == nullptr) return -1;
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(run, SDL_PIXELFORMAT_ARGB8888, 0);
    int inked = 0;
    for (int x = 0; x < argb->w; ++x) {
      int top = 0;
      for (int y = 0; y < argb->h; ++y)
        top = std::max<int>(top, static_cast<const uint32_t*>(
                                     static_cast<const void*>(static_cast<const uint8_t*>(argb->pixels) + y * argb->pitch))[x] >> 24);
      if (top > 128) ++inked;
    }
    SDL_FreeSurface(argb);
    SDL_FreeSurface(run);
    return inked;
  };
  // Font sizes whose target size falls between two pixel sizes, at offsets of a fraction of a pixel.
  for (const float size : {28.0f, 29.0f, 30.6f}) {
    for (const float offset : {0.0f, 0.9f, 1.7f}) {
      auto* text = MakeGraphic<Text>("Label", _canvas->transform(), Vector2{offset, 0}, Vector2{1400, 100});
      text->SetText(line);
      text->SetFontSize(size);
      text->SetColor(Color::White());
      Draw();
      const int threshold = kBgR + (255 - kBgR) / 2;
      int inked = 0;
      for (int x = 0; x < kW; ++x) {
        bool ink = false;
        for (int y = kH / 2 - 30; y < kH / 2 + 30 && !ink; ++y) ink = _capture.PixelAt(x, y).r > threshold;
        if (ink) ++inked;
      }
      const int px = static_cast<int>(std::lround(size * 0.375f));
      EXPECT_NEAR(inked, textureColumns(px), 1) << "font size " << size << ", offset " << offset;
      text->gameObject()->SetActive(false);
    }
  }
}

// A word copied one texture pixel to one target pixel keeps its columns wherever it starts: the
// blank columns between its letters stay background, and no letter grows a repeated column (at a
// start near half a pixel both edges rounded apart, and "Ranking" drew a stray stroke by its k).
// The same holds for a word in a row drawn smaller (0.8, as the race tower's rows are): it is
// rendered at the size it covers, so no letter loses a column ("Touring" must not read "Tcuring").
TEST_F(SdlRenderTest, AWordKeepsTheGapsBetweenItsLettersAtEveryStart) {
  ASSERT_TRUE(SdlFontLibrary::Shared()->Available()) << "fonts-noto-cjk is not installed";
  ASSERT_TRUE(SdlFontLibrary::Shared()->InstallMetrics());
  Screen::SetResolution(1440, 3040);
  _canvas->SetReferenceResolution({1440.0f, 3040.0f});
  constexpr int kInk = 24;  // alpha (or brightness over the background) that counts as ink
  // Columns of ink and gap, from the first inked column to the last.
  auto pattern = [](int width, const std::function<bool(int)>& inked) {
    std::string out;
    for (int x = 0; x < width; ++x) out += inked(x) ? '#' : '.';
    const size_t first = out.find('#'), last = out.rfind('#');
    return first == std::string::npos ? std::string() : out.substr(first, last - first + 1);
  };
  for (const auto& [word, drawScale] : {std::pair<std::string, float>{"Ranking", 1.0f}, {"Touring", 1.0f}, {"Touring", 0.8f}})
  for (const float size : {34.0f, 36.0f, 40.0f}) {
    const int32_t px = static_cast<int32_t>(std::lround(size * drawScale * 0.375f));
    SDL_Surface* run = SdlFontLibrary::Shared()->RenderRun(word, px, false, false);
    ASSERT_NE(run, nullptr);
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(run, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(run);
    const std::string expected = pattern(argb->w, [&](int x) {
      for (int y = 0; y < argb->h; ++y) {
        const auto* row = static_cast<const uint32_t*>(static_cast<const void*>(static_cast<const uint8_t*>(argb->pixels) + y * argb->pitch));
        if (static_cast<int>(row[x] >> 24) > kInk) return true;
      }
      return false;
    });
    SDL_FreeSurface(argb);
    // Starts a sixth of a target pixel apart over two pixels (a unit is 0.375 px here).
    for (int step = 0; step < 12; ++step) {
      const float offset = static_cast<float>(step) / 6.0f / 0.375f;
      auto* row = MakeGraphic<Image>("Row", _canvas->transform(), Vector2{offset, 0}, Vector2{500, 130});
      row->SetColor(Color{0.0f, 0.0f, 0.0f, 0.0f});
      row->transform()->SetLocalScale({drawScale, drawScale});
      auto* text = MakeGraphic<Text>("Label", row->transform(), Vector2{0, 0}, Vector2{400, 100});
      text->SetText(word);
      text->SetFontSize(size);
      text->SetColor(Color::White());
      text->SetAlignment(TextAlignment::Center);
      Draw();
      const std::string drawn = pattern(kW, [&](int x) {
        for (int y = kH / 2 - 30; y < kH / 2 + 30; ++y) {
          if (_capture.PixelAt(x, y).r > kBgR + kInk) return true;
        }
        return false;
      });
      EXPECT_EQ(drawn, expected) << word << " at " << drawScale << ", font size " << size << ", start " << offset;
      row->gameObject()->SetActive(false);
    }
  }
}

// A coloured run on a scaled target starts where the run before it ends as drawn: hinted small
// glyphs are wider than the reference-size measure scaled down, and a run set at its measured
// place painted its figure over the "+" in front of it. Each line keeps its alignment.
TEST_F(SdlRenderTest, ColouredRunsOfALineFollowEachOtherWithoutCovering) {
  ASSERT_TRUE(SdlFontLibrary::Shared()->Available()) << "fonts-noto-cjk is not installed";
  ASSERT_TRUE(SdlFontLibrary::Shared()->InstallMetrics());
  Screen::SetResolution(1440, 3040);
  _canvas->SetReferenceResolution({1440.0f, 3040.0f});
  // 36 units round up to a 14 px face, whose runs come out widest against their measure.
  const std::pair<TextAlignment, float> cases[] = {{TextAlignment::Left, 30.0f},   {TextAlignment::Left, 36.0f},
                                                   {TextAlignment::Center, 36.0f}, {TextAlignment::Center, 40.0f},
                                                   {TextAlignment::Right, 33.0f},  {TextAlignment::Right, 36.0f}};
  for (const auto& [alignment, size] : cases) {
    auto* text = MakeGraphic<Text>("Label", _canvas->transform(), Vector2{0, 0}, Vector2{1300, 100});
    text->SetText("Stage experience +<color=#00FF00>10</color>%  Member limit <color=#00FF00>12</color>");
    text->SetFontSize(size);
    text->SetColor(Color::White());
    text->SetAlignment(alignment);
    Draw();
    // Per column: white ink (the plain runs) and green ink (the figures).
    int shared = 0, white = 0, green = 0, first = kW, last = -1;
    for (int x = 0; x < kW; ++x) {
      bool w = false, g = false;
      for (int y = kH / 2 - 30; y < kH / 2 + 30; ++y) {
        const Pixel p = _capture.PixelAt(x, y);
        if (p.r > 150 && p.g > 150 && p.b > 150) w = true;
        if (p.g > 150 && p.r < 90 && p.b < 90) g = true;
      }
      shared += w && g;
      white += w;
      green += g;
      if (w || g) first = std::min(first, x), last = std::max(last, x);
    }
    EXPECT_GT(white, 40);
    EXPECT_GT(green, 8);
    EXPECT_EQ(shared, 0) << "a figure covers the letters before it, size " << size;
    // The element spans x 26..514 on the 540-wide target; the line sits on its side.
    if (alignment == TextAlignment::Left) {
      EXPECT_LE(first, 30);
    }
    if (alignment == TextAlignment::Right) {
      EXPECT_GE(last, 508);
    }
    if (alignment == TextAlignment::Center) {
      EXPECT_NEAR((first + last) / 2.0, kW / 2.0, 3.0);
    }
    text->gameObject()->SetActive(false);
  }
}

// The game's font holds Latin letters, Hangul and the symbols it has, in both weights, and no
// glyph for a private-use character; the metrics it installs answer the same.
TEST_F(SdlRenderTest, TheFontSaysWhichCharactersItDraws) {
  ASSERT_TRUE(SdlFontLibrary::Shared()->Available()) << "fonts-noto-cjk is not installed";
  ASSERT_TRUE(SdlFontLibrary::Shared()->InstallMetrics());
  const TextMetrics& metrics = TextMetrics::Current();
  for (const bool bold : {false, true}) {
    SCOPED_TRACE(bold ? "bold" : "regular");
    for (const char32_t c : {U'A', U'7', U'\uAC00', U'\u2605', U'\u00D7'}) EXPECT_TRUE(metrics.HasGlyph(c, bold)) << static_cast<unsigned>(c);
    EXPECT_FALSE(metrics.HasGlyph(U'\uE000', bold));
    EXPECT_FALSE(SdlFontLibrary::Shared()->HasGlyph(U'\uE000', bold));
  }
  TextMetrics::SetCurrent(nullptr);
}

TEST_F(SdlRenderTest, NoFontLogsOneErrorAndDrawsNoText) {
  support::TempDir dir;
  dir.Write("Config/fonts.json", R"({"family": "No Such Family", "regular": ["/nonexistent/font.ttc"]})");
  auto fonts = std::make_shared<SdlFontLibrary>(dir.Path() / "Config" / "fonts.json");
  SdlOffscreenCapture capture(kW, kH, fonts);
  auto* text = MakeGraphic<Text>("Label", _canvas->transform(), Vector2{0, 0}, Vector2{300, 60});
  text->SetText("Hello");
  text->SetColor(Color::White());
  std::string error;
  ASSERT_TRUE(capture.Draw(error)) << error;
  ASSERT_TRUE(capture.Draw(error)) << error;
  EXPECT_FALSE(fonts->InstallMetrics());
  EXPECT_EQ(CountLogs(LogLevel::Error), 1u);
  EXPECT_TRUE(HasLog(LogLevel::Error, "no font"));
  EXPECT_TRUE(IsBackground(capture.PixelAtScreen({kW / 2.0f, kH / 2.0f})));
}

// Metrics installed for first use open nothing until text is measured, then measure as the
// eagerly installed ones do; without a face they are the headless metrics.
TEST_F(SdlRenderTest, MetricsInstalledForFirstUseMeasureAsTheFontOrHeadless) {
  support::TempDir dir;
  dir.Write("Config/fonts.json", R"({"family": "No Such Family", "regular": ["/nonexistent/font.ttc"]})");
  auto missing = std::make_shared<SdlFontLibrary>(dir.Path() / "Config" / "fonts.json");
  missing->InstallMetricsOnFirstUse();
  EXPECT_EQ(CountLogs(LogLevel::Error), 0u) << "nothing is opened before a measurement";
  const TextMetrics headless;
  for (char32_t c : {U'A', U'한', U' '}) {
    EXPECT_EQ(TextMetrics::Current().Advance(c, 24.0f, false), headless.Advance(c, 24.0f, false));
  }
  EXPECT_EQ(TextMetrics::Current().LineHeight(24.0f), headless.LineHeight(24.0f));
  EXPECT_EQ(CountLogs(LogLevel::Error), 1u);

  ASSERT_TRUE(SdlFontLibrary::Shared()->Available()) << "fonts-noto-cjk is not installed";
  ASSERT_TRUE(SdlFontLibrary::Shared()->InstallMetrics());
  const float eager = TextMetrics::Current().Advance(U'한', 31.6f, true);
  const float eagerLine = TextMetrics::Current().LineHeight(31.6f);
  auto fresh = std::make_shared<SdlFontLibrary>(AssetDatabase::Default().root() / "Config" / "fonts.json");
  fresh->InstallMetricsOnFirstUse();
  EXPECT_EQ(TextMetrics::Current().Advance(U'한', 31.6f, true), eager);
  EXPECT_EQ(TextMetrics::Current().LineHeight(31.6f), eagerLine);
}

// The world under the main camera: sprites by layer and order, a line, a particle, all below
// the canvas; a camera move (a shake) moves them on the screen.
TEST_F(SdlRenderTest, WorldDrawsUnderTheCameraByLayerAndOrderBelowTheCanvas) {
  const auto savedLayers = SortingLayer::layers();
  SortingLayer::SetLayers({"Background", "Default"});
  auto* camGo = GameObject::Create("Main Camera");
  camGo->SetTag("MainCamera");
  auto* cam = camGo->AddComponent<Camera>();
  cam->SetOrthographicSize(kH / 200.0f);  // 100 screen pixels per world unit, (0, 0) at the centre
  auto sprite = std::make_shared<Sprite>(7001, 100, 100);
  auto place = [&](const char* name, Vector2 at, Color c, const char* layer, int order) {
    auto* go = GameObject::Create(name);
    go->transform()->SetPosition(at);
    auto* sr = go->AddComponent<SpriteRenderer>();
    sr->SetSprite(sprite);
    sr->SetColor(c);
    sr->SetSortingLayerName(layer);
    sr->SetSortingOrder(order);
    return sr;
  };
  place("red", {0, 0}, Color(1, 0, 0), "Background", 100);     // x 220..320
  place("blue", {-0.5f, 0}, Color(0, 0, 1), "Default", -100);  // x 170..270, above red
  place("green", {0.8f, 0}, Color(0, 1, 0), "Default", 0);     // x 300..400, above red
  place("yellow", {0, -5}, Color(1, 1, 0), "Default", 0);      // y 20..120, partly under the UI
  Place("ui", 0, 0, kW, 100, Color(1, 0, 1));
  auto* line = GameObject::Create("laser")->AddComponent<LineRenderer>();
  line->SetPositions({{-2, 3}, {2, 3}});
  line->startWidth = line->endWidth = 0.2f;
  line->startColor = line->endColor = Color(0, 1, 1);
  auto* fxGo = GameObject::Create("fx");
  fxGo->SetActive(false);
  fxGo->transform()->SetPosition({-2, -3});
  auto* fx = fxGo->AddComponent<ParticleSystem>();
  fx->emission.rateOverTime = 0;
  fx->emission.bursts = {{0.0f, 1}};
  fx->main.startSpeed = 0;
  fx->main.startSize = 0.4f;
  fx->main.startLifetime = 10;
  fx->shape.type = ParticleSystem::ShapeType::Point;
  fxGo->SetActive(true);
  RunFrames(1);
  Draw();
  EXPECT_TRUE(IsColour(At(245, 570), 0, 0, 255));  // a higher layer over a higher order
  EXPECT_TRUE(IsColour(At(290, 570), 255, 0, 0));
  EXPECT_TRUE(IsColour(At(310, 570), 0, 255, 0));
  EXPECT_TRUE(IsColour(At(390, 570), 0, 255, 0));
  EXPECT_TRUE(IsBackground(At(410, 570)));
  EXPECT_TRUE(IsColour(At(270, 50), 255, 0, 255));  // the canvas over the world
  EXPECT_TRUE(IsColour(At(270, 110), 255, 255, 0));
  EXPECT_TRUE(IsColour(At(270, 875), 0, 255, 255));
  EXPECT_TRUE(IsBackground(At(270, 895)));
  EXPECT_TRUE(IsColour(At(70, 270), 255, 255, 255));
  EXPECT_TRUE(IsBackground(At(70, 300)));
  // The camera moves one unit right: the world moves 100 pixels left.
  camGo->transform()->SetPosition({1, 0});
  Draw();
  EXPECT_TRUE(IsColour(At(200, 570), 0, 255, 0));
  EXPECT_TRUE(IsColour(At(140, 570), 0, 0, 255));
  EXPECT_TRUE(IsBackground(At(390, 570)));
  SortingLayer::SetLayers(savedLayers);
}

// A line that tiles its material's pattern by distance draws the pattern's opaque run of every
// repeat and leaves the gaps; the texture offset shifts the runs; the same line stretched is solid.
TEST_F(SdlRenderTest, ATiledLineDrawsItsPatternsRunsAndLeavesTheGaps) {
  auto* camGo = GameObject::Create("Main Camera");
  camGo->SetTag("MainCamera");
  camGo->AddComponent<Camera>()->SetOrthographicSize(kH / 200.0f);  // 100 pixels per unit
  auto pattern = std::make_shared<Texture2D>(8, 1);
  for (int32_t x = 0; x < 8; ++x) pattern->SetPixel(x, 0, Color(1, 1, 1, x < 4 ? 1.0f : 0.0f));
  auto material = std::make_shared<Material>();
  material->mainTexture = pattern;
  material->SetVector("_MainTex_ST", {1.0f, 1.0f, 0.0f, 0.0f});  // one repeat per unit
  auto* line = GameObject::Create("dashes")->AddComponent<LineRenderer>();
  line->SetPositions({{-2, 3}, {2, 3}});
  line->startWidth = line->endWidth = 0.2f;
  line->startColor = line->endColor = Color(0, 1, 1);
  line->SetSharedMaterial(material);
  line->textureMode = LineTextureMode::Tile;
  RunFrames(1);
  Draw();
  // From x = -2 (pixel 70): dashes on [70, 120), [170, 220), ..., gaps between.
  EXPECT_TRUE(IsColour(At(95, 875), 0, 255, 255));
  EXPECT_TRUE(IsBackground(At(145, 875)));
  EXPECT_TRUE(IsColour(At(295, 875), 0, 255, 255));
  EXPECT_TRUE(IsBackground(At(345, 875)));
  material->SetVector("_MainTex_ST", {1.0f, 1.0f, 0.5f, 0.0f});  // half a repeat on: gaps first
  Draw();
  EXPECT_TRUE(IsBackground(At(95, 875)));
  EXPECT_TRUE(IsColour(At(145, 875), 0, 255, 255));
  line->textureMode = LineTextureMode::Stretch;
  Draw();
  EXPECT_TRUE(IsColour(At(95, 875), 0, 255, 255));
  EXPECT_TRUE(IsColour(At(145, 875), 0, 255, 255));
}

// A tiled line draws its pattern's alpha as the texture holds it: a soft dash end shows half
// its colour where the pattern's alpha is one half, and each row of the pattern lies at its own
// place across the line (here the lower half carries the dash, the upper half nothing).
TEST_F(SdlRenderTest, ATiledLineDrawsItsPatternsSoftEndsAndRowsAsBuilt) {
  auto* camGo = GameObject::Create("Main Camera");
  camGo->SetTag("MainCamera");
  camGo->AddComponent<Camera>()->SetOrthographicSize(kH / 200.0f);  // 100 pixels per unit
  auto pattern = std::make_shared<Texture2D>(8, 2);
  const float ramp[8] = {0.0f, 0.5f, 1.0f, 1.0f, 1.0f, 1.0f, 0.5f, 0.0f};
  for (int32_t x = 0; x < 8; ++x) {
    pattern->SetPixel(x, 0, Color(1, 1, 1, ramp[x]));
    pattern->SetPixel(x, 1, Color(1, 1, 1, 0.0f));
  }
  auto material = std::make_shared<Material>();
  material->mainTexture = pattern;
  material->SetVector("_MainTex_ST", {1.0f, 1.0f, 0.0f, 0.0f});  // one repeat per unit
  auto* line = GameObject::Create("dashes")->AddComponent<LineRenderer>();
  line->SetPositions({{-2, 3}, {2, 3}});
  line->startWidth = line->endWidth = 0.2f;  // y 860..880 on the screen
  line->startColor = line->endColor = Color(0, 1, 1);
  line->SetSharedMaterial(material);
  line->textureMode = LineTextureMode::Tile;
  RunFrames(1);
  Draw();
  // From x = -2 (pixel 70): texel 1's centre (alpha one half) at 88.75, texels 2-5 full.
  EXPECT_TRUE(IsColour(At(89, 864), 8, 137, 140, 12)) << "half the dash's colour at its soft end";
  EXPECT_TRUE(IsColour(At(120, 864), 0, 255, 255));
  EXPECT_TRUE(IsBackground(At(120, 876))) << "the pattern's empty row";
  EXPECT_TRUE(IsBackground(At(170, 864)));
}

// A gray screen on the camera's image hook: the picture drawn over a copy of itself through the
// stencil-honouring gray pass, against the picture's own stencil.
class StencilGray : public ImageEffect {
 public:
  float blend = 1.0f;
  void OnRenderImage(const std::shared_ptr<RenderTexture>& source, RenderTexture* destination) override {
    auto target = RenderTexture::GetTemporary(source->width(), source->height());
    Graphics::Blit(*source, target.get());
    auto copy = RenderTexture::GetTemporary(source->width(), source->height());
    Graphics::Blit(*target, copy.get());
    Graphics::SetRenderTarget(target->colorBuffer(), source->depthBuffer());
    _material.SetTexture("_MainTex", copy);
    _material.SetFloat("_Blend", blend);
    _material.SetPass(0);
    Graphics::DrawFullScreenQuad();
    Graphics::Blit(*target, destination);
    RenderTexture::ReleaseTemporary(copy);
    RenderTexture::ReleaseTemporary(target);
  }

 private:
  Material _material{"Hidden/StencilGrayscale"};
};

// The window hands the camera's picture to its image hook with a stencil where the renderers that
// keep their colour lie uppermost: a kept sprite stays in colour, the others turn gray, and a gray
// sprite drawn over the kept one stays over it, gray.
TEST_F(SdlRenderTest, AGrayScreenOnTheCameraSparesTheKeptSpritesInThePicturesOrder) {
  auto* camGo = GameObject::Create("Main Camera");
  camGo->SetTag("MainCamera");
  camGo->AddComponent<Camera>()->SetOrthographicSize(kH / 200.0f);
  auto sprite = std::make_shared<Sprite>(7002, 100, 100);
  auto place = [&](Vector2 at, Color c, int order) {
    auto* sr = GameObject::Create("sprite")->AddComponent<SpriteRenderer>();
    sr->transform()->SetPosition(at);
    sr->SetSprite(sprite);
    sr->SetColor(c);
    sr->SetSortingOrder(order);
    return sr;
  };
  place({-1, 0}, Color(1, 0, 0), 0);                                     // x 120..220
  place({1, 0}, Color(0, 1, 0), 0)->SetKeepsColorUnderGrayscale(true);   // x 320..420
  place({1.5f, 0}, Color(1, 0, 0), 1);                                   // x 370..470, over the kept one
  RunFrames(1);
  Draw();
  EXPECT_TRUE(IsColour(At(170, 570), 255, 0, 0)) << "no effect: the picture as drawn";
  auto* gray = camGo->AddComponent<StencilGray>();
  Draw();
  EXPECT_TRUE(IsColour(At(170, 570), 76, 76, 76, 3));  // red's luminance
  EXPECT_TRUE(IsColour(At(345, 570), 0, 255, 0)) << "the kept sprite";
  EXPECT_TRUE(IsColour(At(395, 570), 76, 76, 76, 3)) << "the later sprite stays over the kept one, gray";
  gray->blend = 0.5f;
  Draw();
  EXPECT_TRUE(IsColour(At(170, 570), 166, 38, 38, 3));
  gray->SetEnabled(false);
  Draw();
  EXPECT_TRUE(IsColour(At(170, 570), 255, 0, 0));
  EXPECT_EQ(RenderTexture::TemporariesInUse(), 0);
}

// A preview camera far from the battlefield films a red square into a texture that a raw image
// shows on the canvas; the main camera's view is untouched by it.
TEST_F(SdlRenderTest, ARawImageShowsWhatItsCameraDrewIntoTheTexture) {
  auto* mainGo = GameObject::Create("Main Camera");
  mainGo->SetTag("MainCamera");
  mainGo->AddComponent<Camera>()->SetOrthographicSize(kH / 200.0f);
  auto sprite = std::make_shared<Sprite>(7003, 100, 100);
  auto* subject = GameObject::Create("subject");
  subject->transform()->SetPosition({500.0f, 500.0f});
  auto* sr = subject->AddComponent<SpriteRenderer>();
  sr->SetSprite(sprite);
  sr->SetColor(Color(1, 0, 0));
  auto texture = std::make_shared<RenderTexture>(64, 64, 24);
  ASSERT_TRUE(texture->Create());
  auto* camGo = GameObject::Create("PreviewCamera");
  camGo->transform()->SetPosition({500.0f, 500.0f});
  auto* cam = camGo->AddComponent<Camera>();
  cam->SetOrthographicSize(1.0f);  // the square fills the middle half of the texture
  cam->SetBackgroundColor(Color(0, 0, 0, 0));
  cam->SetTargetTexture(texture);
  cam->SetEnabled(false);
  Place("under", 100, 100, 200, 200, Color(0, 0, 1));
  auto* raw = MakeGraphic<RawImage>("preview", _canvas->transform(), Vector2{200 - kW / 2.0f, 200 - kH / 2.0f},
                                    Vector2{200, 200});
  raw->SetTexture(texture);
  RunFrames(1);
  Draw();
  EXPECT_TRUE(IsColour(At(200, 200), 0, 0, 255)) << "nothing rendered yet: the texture is transparent";
  ASSERT_TRUE(cam->Render());
  Draw();
  EXPECT_TRUE(IsColour(At(200, 200), 255, 0, 0));
  EXPECT_TRUE(IsColour(At(110, 110), 0, 0, 255)) << "the texture's clear colour lets the image under it show";
  EXPECT_TRUE(IsBackground(At(400, 700))) << "the main camera does not see the preview's subject";
  // Not rendered again, the texture keeps its image; a clear empties it.
  sr->SetColor(Color(0, 1, 0));
  Draw();
  EXPECT_TRUE(IsColour(At(200, 200), 255, 0, 0));
  cam->SetEnabled(true);  // an enabled camera draws its texture every frame
  Draw();
  EXPECT_TRUE(IsColour(At(200, 200), 0, 255, 0));
  cam->SetEnabled(false);
  RenderTexture::SetActive(texture);
  ASSERT_TRUE(RenderTexture::ClearActive(Color(0, 0, 0, 0)));
  RenderTexture::SetActive(nullptr);
  Draw();
  EXPECT_TRUE(IsColour(At(200, 200), 0, 0, 255));
}

TEST_F(SdlRenderTest, CaptureWritesThePngOfTheFrame) {
  // Nothing drawn on the screen yet: the frame is its background alone, and a screen filled with
  // one colour is no more.
  Draw();
  EXPECT_TRUE(_capture.ShowsOneColour());
  Place("Solid", 0, 0, kW, kH, Color::Red());
  Draw();
  EXPECT_TRUE(_capture.ShowsOneColour());
  Place("Mark", 10, 10, 20, 20, Color::Blue());
  support::TempDir dir;
  const std::string file = (dir.Path() / "shot.png").string();
  std::string error;
  ASSERT_TRUE(_capture.Capture(file, error)) << error;
  EXPECT_FALSE(_capture.ShowsOneColour());
  SDL_Surface* shot = IMG_Load(file.c_str());
  ASSERT_NE(shot, nullptr);
  EXPECT_EQ(shot->w, kW);
  EXPECT_EQ(shot->h, kH);
  SDL_FreeSurface(shot);
  // Without an installed capturer, a capture fails with a reason.
  auto previous = FrameCapture::SetCapturer(nullptr);
  EXPECT_FALSE(FrameCapture::Capture(file, &error));
  EXPECT_FALSE(error.empty());
  FrameCapture::SetCapturer(previous);
}

// SDL pointer events at a button: one click each for a mouse and a finger, whatever SDL
// synthesises from the other kind, and Input sees the finger begin and end.
TEST_F(SdlRenderTest, MouseAndFingerAtAButtonClickOnce) {
  Image* image = Place("Button", 100, 100, 200, 100, Color::White());
  auto* button = image->gameObject()->AddComponent<Button>();
  int clicks = 0;
  button->onClick.Add([&] { ++clicks; });
  SdlPointerInput input;
  // The window is twice the screen's size: window pixels map back onto the UI screen.
  const Vector2 window{kW * 2.0f, kH * 2.0f};
  auto mouse = [&](Uint32 type, int x, int y, Uint32 which) {
    SDL_Event ev{};
    ev.type = type;
    ev.button.which = which;
    ev.button.button = SDL_BUTTON_LEFT;
    ev.button.x = x;
    ev.button.y = y;
    return input.Handle(ev, window);
  };
  auto finger = [&](Uint32 type, float x, float y, SDL_TouchID touch) {
    SDL_Event ev{};
    ev.type = type;
    ev.tfinger.touchId = touch;
    ev.tfinger.fingerId = 7;
    ev.tfinger.x = x;
    ev.tfinger.y = y;
    return input.Handle(ev, window);
  };
  // The button's centre (200, 150) in window pixels: (400, 2 * (1140 - 150)).
  const int wx = 400, wy = 2 * (kH - 150);
  EXPECT_TRUE(mouse(SDL_MOUSEBUTTONDOWN, wx, wy, 0));
  EXPECT_FALSE(finger(SDL_FINGERDOWN, 200.0f / kW, 1.0f - 150.0f / kH, SDL_MOUSE_TOUCHID));
  RunFrame();
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_TRUE(Input::GetMouseButton(0));
  EXPECT_EQ(Input::touchCount(), 0);
  EXPECT_TRUE(mouse(SDL_MOUSEBUTTONUP, wx, wy, 0));
  EXPECT_FALSE(finger(SDL_FINGERUP, 200.0f / kW, 1.0f - 150.0f / kH, SDL_MOUSE_TOUCHID));
  RunFrame();
  EXPECT_EQ(clicks, 1);
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  EXPECT_FALSE(Input::GetMouseButton(0));
  EXPECT_NEAR(Input::mousePosition().x, 200.0f, 0.5f);
  EXPECT_NEAR(Input::mousePosition().y, 150.0f, 0.5f);

  EXPECT_TRUE(finger(SDL_FINGERDOWN, 200.0f / kW, 1.0f - 150.0f / kH, 1));
  EXPECT_FALSE(mouse(SDL_MOUSEBUTTONDOWN, wx, wy, SDL_TOUCH_MOUSEID));
  RunFrame();
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
  EXPECT_NEAR(Input::GetTouch(0).position.y, 150.0f, 0.5f);
  EXPECT_FALSE(Input::GetMouseButton(0));
  RunFrame();
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
  EXPECT_TRUE(finger(SDL_FINGERUP, 200.0f / kW, 1.0f - 150.0f / kH, 1));
  EXPECT_FALSE(mouse(SDL_MOUSEBUTTONUP, wx, wy, SDL_TOUCH_MOUSEID));
  RunFrame();
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  EXPECT_EQ(clicks, 2);
  RunFrame();
  EXPECT_EQ(Input::touchCount(), 0);
  EXPECT_EQ(clicks, 2);
}

}  // namespace
}  // namespace engine
#endif
