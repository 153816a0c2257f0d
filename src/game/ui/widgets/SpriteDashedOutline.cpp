/*
 * Draws a closed dashed line around a sprite from two parts: a loop of points in local space and a
 * generated texture holding one dash and one gap. Awake prepares the line and material, and
 * OnEnable, which relies on them, sets the points and passes their perimeter on to set the number
 * of repeats. The texture is rebuilt only when a value that shapes it has changed; perimeter and
 * offset only alter the material's tiling vector. LateUpdate keeps the sorting in step with the
 * sprite but does not rebuild the outline.
 */
#include "game/ui/widgets/SpriteDashedOutline.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/object/GameObject.h"
#include "engine/util/Approximately.h"
#include "game/core/util/RLog.h"

namespace game {

namespace {

float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

}  // namespace

void SpriteDashedOutline::Awake() { SetUpRenderer(); }

// References that are already set are kept, and a line renderer is added only when the object has
// none. If the shader is missing, the material stays null, and UpdateDashTexture then does
// nothing.
void SpriteDashedOutline::SetUpRenderer() {
  if (!spriteRenderer) spriteRenderer.Reset(GetComponent<engine::SpriteRenderer>());
  if (!lineRenderer) {
    auto* line = GetComponent<engine::LineRenderer>();
    if (line == nullptr) line = gameObject()->AddComponent<engine::LineRenderer>();
    lineRenderer.Reset(line);
  }
  engine::LineRenderer* line = lineRenderer.Get();
  if (line == nullptr) return;
  if (engine::SpriteRenderer* sprite = spriteRenderer.Get()) {
    line->SetSortingLayerName(sprite->sortingLayerName());
    line->SetSortingOrder(sprite->sortingOrder() + 1);
  }
  line->useWorldSpace = false;
  line->startWidth = lineWidth;
  line->endWidth = lineWidth;
  // Alpha is forced to 1, so the alpha of lineColor has no effect; transparency comes from the
  // dash texture.
  line->startColor = lineColor.WithAlpha(1.0f);
  line->endColor = lineColor.WithAlpha(1.0f);
  if (!runtimeMaterial) {
    if (!engine::Shader::Exists(SHADER_NAME)) {
      RLog::LogError("Sprites/Default shader not found. Cannot create dashed outline material.");
      line->textureMode = engine::LineTextureMode::Stretch;
      return;
    }
    runtimeMaterial = std::make_shared<engine::Material>(SHADER_NAME);
    runtimeMaterial->materialName = gameObject()->name() + MATERIAL_NAME_SUFFIX;
  }
  line->SetSharedMaterial(runtimeMaterial);
  line->textureMode = engine::LineTextureMode::Tile;
}

bool SpriteDashedOutline::TextureTiled() const {
  const engine::LineRenderer* line = lineRenderer.Get();
  return line != nullptr && line->textureMode == engine::LineTextureMode::Tile;
}

// The modulo adds the side from the last point back to the first: a unit square gives 4, not 3.
float SpriteDashedOutline::Perimeter(const std::vector<engine::Vector2>& points) {
  if (points.size() < 2) return 0.0f;
  float total = 0.0f;
  for (size_t i = 0; i < points.size(); ++i) total += engine::Vector2::Distance(points[i], points[(i + 1) % points.size()]);
  return total;
}

// Takes the first shape with at least three points and ignores later ones. Shape points are
// divided by the pixels per unit, so 50 pixels at 100 per unit become 0.5. The result is empty
// without a sprite, or when the ellipse is needed and fallbackSegments is not positive.
std::vector<engine::Vector2> SpriteDashedOutline::CollectOutlinePoints() const {
  const engine::SpriteRenderer* renderer = spriteRenderer.Get();
  const engine::Sprite* sprite = renderer ? renderer->sprite().get() : nullptr;
  if (sprite == nullptr) return {};
  const float ppu = sprite->pixelsPerUnit();
  if (const auto* shapes = engine::SpritePhysicsShapes::Get(sprite)) {
    for (const auto& shape : *shapes) {
      if (shape.size() < 3) continue;
      std::vector<engine::Vector2> out;
      out.reserve(shape.size());
      for (engine::Vector2 p : shape) out.push_back(p * (1.0f / ppu));
      return out;
    }
  }
  std::vector<engine::Vector2> out;
  if (fallbackSegments <= 0) return out;
  // The rectangle's centre from the pivot (the local origin): half the size less the pivot's
  // distance from the lower-left corner, so the ellipse stands on the sprite whatever its pivot.
  const engine::Vector2 size = sprite->size() * (1.0f / ppu);
  const engine::Vector2 pivot{sprite->pivot().x * sprite->size().x, sprite->pivot().y * sprite->size().y};
  // A sprite of 200 by 100 pixels at 100 per unit with pivot (0.5, 0) has its centre at (1, 0.5) -
  // (1, 0) = (0, 0.5).
  const engine::Vector2 centre = size * 0.5f - pivot * (1.0f / ppu);
  for (int32_t i = 0; i < fallbackSegments; ++i) {
    // Stops one step short of the full turn, since the loop itself joins the last point to the
    // first.
    const float angle = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(fallbackSegments);
    out.push_back(centre + engine::Vector2{size.x * 0.5f * std::cos(angle), size.y * 0.5f * std::sin(angle)});
  }
  return out;
}

// Without a sprite the line keeps what it had; with too few points it is emptied.
void SpriteDashedOutline::OnEnable() {
  engine::LineRenderer* line = lineRenderer.Get();
  const engine::SpriteRenderer* sprite = spriteRenderer.Get();
  if (line == nullptr || sprite == nullptr || !sprite->sprite()) return;
  const std::vector<engine::Vector2> points = CollectOutlinePoints();
  if (points.size() < 2) {
    line->SetPositionCount(0);
    return;
  }
  // A closed loop through the points, each at (x, y, zOffset): in front of the sprite.
  std::vector<engine::Vector3> loop;
  loop.reserve(points.size());
  for (const engine::Vector2 p : points) loop.emplace_back(p.x, p.y, zOffset);
  line->loop = true;
  line->SetPositions(loop);
  UpdateDashTexture(Perimeter(points));
}

void SpriteDashedOutline::UpdateDashTexture(float perimeter) {
  if (!runtimeMaterial) return;
  // The lower bound avoids a division by zero when dash and gap are both 0. The default 0.2 and
  // 0.1 give a cycle of 0.3 and a dash portion of about 0.667.
  const float cycle = std::max(dashLength + gapLength, 0.0001f);
  const float dashPortion = Clamp01(dashLength / cycle);
  if (!dashTexture || !runtimeMaterial->mainTexture || dashTextureResolution != cachedResolution || static_cast<int32_t>(dashFilterMode) != cachedFilterMode ||
      !engine::Approximately(dashPortion, cachedDashPortion) || !engine::Approximately(dashEdgeSoftness, cachedEdgeSoftness) ||
      !engine::Approximately(lineWidth, cachedLineWidth) || !engine::Approximately(dashLength, cachedDashLength)) {
    BuildDashTexture(dashPortion);
  }
  const engine::Vector4 st = runtimeMaterial->GetVector(MAIN_TEXTURE_ST);
  engine::Vector4 next = st;
  if (!engine::Approximately(perimeter, cachedPerimeter) || !engine::Approximately(cycle, cachedCycle)) {
    // One texture repeat is one cycle, so a perimeter of 6 with cycle 0.3 repeats 20 times. An
    // outline shorter than a cycle still gets one whole repeat.
    next.x = std::max(perimeter / cycle, 1.0f);
    next.y = 1.0f;
    cachedPerimeter = perimeter;
    cachedCycle = cycle;
  }
  if (!engine::Approximately(dashOffset, cachedOffset)) {
    next.z = dashOffset;
    next.w = 0.0f;
    cachedOffset = dashOffset;
  }
  if (!(next == st)) runtimeMaterial->SetVector(MAIN_TEXTURE_ST, next);
}

// Fills the texture with white and puts the pattern in alpha, from the signed distance to a box
// half a line width shorter than the dash at each end. Needs runtimeMaterial, which
// UpdateDashTexture checks.
void SpriteDashedOutline::BuildDashTexture(float dashPortion) {
  const int32_t r = std::max(1, dashTextureResolution);
  dashTexture = std::make_shared<engine::Texture2D>(r, r);
  dashTexture->textureName = gameObject()->name() + "_DashPattern";
  dashTexture->wrapMode = engine::TextureWrapMode::Repeat;
  dashTexture->filterMode = dashFilterMode;
  const float l = std::max(dashLength, 0.0001f);
  const float wd = std::max(lineWidth, 0.0001f);
  const float d = std::max(dashPortion, 0.00001f);
  // With the default dash 0.2 and width 0.05 this is 0.075; a dash shorter than the line is wide
  // gives 0.
  const float half = std::max(l / 2.0f - wd / 2.0f, 0.0f);
  const float s = std::max(dashEdgeSoftness, 0.0001f);
  for (int32_t j = 0; j < r; ++j) {
    // Samples at texel centres, so v stays strictly between 0 and 1 and dy below 0: the long sides
    // do not fade, only the ends do.
    const float v = (static_cast<float>(j) + 0.5f) / static_cast<float>(r);
    const float dy = std::fabs(wd * (v - 0.5f)) - wd / 2.0f;
    for (int32_t i = 0; i < r; ++i) {
      const float u = (static_cast<float>(i) + 0.5f) / static_cast<float>(r);
      float alpha = 0.0f;
      // Columns past the dash portion are the gap and stay clear: at 128 texels and portion 0.667,
      // columns 0 to 84 hold the dash.
      if (u <= dashPortion) {
        const float dx = std::fabs(l * (Clamp01(u / d) - 0.5f)) - half;
        const float ox = std::max(dx, 0.0f);
        const float oy = std::max(dy, 0.0f);
        const float distance = std::sqrt(ox * ox + oy * oy) + std::min(std::max(dx, dy), 0.0f);
        // Full inside the box, then falling to 0 over the softness: with the defaults, alpha
        // reaches 0 at 0.095 from the dash's middle, just before its end at 0.1.
        alpha = Clamp01(1.0f - distance / s);
      }
      dashTexture->SetPixel(i, j, engine::Color{1.0f, 1.0f, 1.0f, alpha});
    }
  }
  dashTexture->Apply();
  runtimeMaterial->mainTexture = dashTexture;
  ++_textureBuilds;
  // The raw settings are stored, not the clamped ones, because UpdateDashTexture compares raw
  // settings; a resolution of 0 would otherwise rebuild on each call.
  cachedDashPortion = dashPortion;
  cachedDashLength = dashLength;
  cachedResolution = dashTextureResolution;
  cachedEdgeSoftness = dashEdgeSoftness;
  cachedLineWidth = lineWidth;
  cachedFilterMode = static_cast<int32_t>(dashFilterMode);
}

void SpriteDashedOutline::LateUpdate() {
  engine::LineRenderer* line = lineRenderer.Get();
  const engine::SpriteRenderer* sprite = spriteRenderer.Get();
  if (line == nullptr || sprite == nullptr) return;
  line->SetSortingLayerName(sprite->sortingLayerName());
  line->SetSortingOrder(sprite->sortingOrder() + 1);
}

// Drops only this behaviour's shares; another holder of the material or texture keeps it alive.
void SpriteDashedOutline::OnDestroy() {
  runtimeMaterial.reset();
  dashTexture.reset();
}

}  // namespace game
