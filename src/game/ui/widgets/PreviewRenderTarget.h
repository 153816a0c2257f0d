#pragma once
// What the screens' live previews share (a world object filmed by a private orthographic camera
// into a square render texture that a raw image shows): the camera's placement, the texture's
// side for the device's screen, the texture itself, the camera size scaled with the screen, the
// capped explicit render, the clear and the release. Each preview component keeps its own fields
// and calls these with them. Main thread only.

#include <array>
#include <cstdint>
#include <memory>

#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"

namespace engine {
class Camera;
class GameObject;
class RawImage;
class Transform;
}  // namespace engine

namespace game::preview_render {

// The camera stands `distance` in front of the root and looks at it.
void PlaceCamera(engine::Camera& camera, const engine::Transform& root, float distance);
// Placed as above; orthographic at `size`; clears to transparent black; every layer; clip planes
// 0.1 and 100; switched off.
void SetupCamera(engine::Camera& camera, const engine::Transform& root, float distance, float size);

// Rounds to the nearest whole number, halves to the even one.
int32_t RoundHalfEven(double value);
// The square texture's side for a screen: s = the screen's smaller side / 1440 × perReference,
// rounded (halves to even) and held within steps[0]..steps[2]; then steps[0] up to steps[0],
// steps[1] up to steps[1], steps[2] above.
int32_t QuantizedTextureSize(int32_t screenWidth, int32_t screenHeight, float perReference,
                             const std::array<int32_t, 3>& steps);

// A created square texture: the depth buffer, format and samples given, no mipmaps.
std::shared_ptr<engine::RenderTexture> CreateTexture(int32_t side, int32_t depth, engine::RenderTextureFormat format,
                                                     int32_t antiAliasing, engine::FilterMode filter,
                                                     int32_t anisoLevel);

// √(screen width × screen height) ÷ reference (1 without a positive reference).
float ScreenRatio(float referenceScreenSize);

// The explicit render of a shown preview: when the instance is active, the camera enabled and at
// least `interval` seconds of unscaled time passed since `lastRenderTime` (less a millisecond, so
// that a frame landing on the interval is not pushed to the next one), renders the camera once and
// stamps `lastRenderTime`. True when it rendered.
bool RenderIfDue(const engine::GameObject* current, engine::Camera* camera, float& lastRenderTime, float interval);

// With texture and camera: the texture becomes the active target, is cleared to transparent
// black, and the previous target comes back.
void ClearTexture(const std::shared_ptr<engine::RenderTexture>& texture, const engine::Camera* camera);

// Detaches the texture from the camera and the image, releases it and lets it go.
void ReleaseTexture(std::shared_ptr<engine::RenderTexture>& texture, engine::Camera* camera, engine::RawImage* image);

}  // namespace game::preview_render
