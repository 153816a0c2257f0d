/*
 * Keeps the state of off-screen textures in plain memory: a request log, a pixel buffer and a
 * stencil buffer per texture, beside process-wide records of the created textures, the active one
 * and the spare temporaries. Create enters a texture in the list that CreatedTextures walks, and
 * Release takes it out. ClearActive finds its target through the active slot and passes a request
 * to Log, which numbers and stamps it. The buffers are separate from that log and take memory only
 * once something needs them.
 */
#include "engine/render/RenderTexture.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/time/Clock.h"

namespace engine {
namespace {

uint64_t NextTextureId() {
  static std::atomic<uint64_t> next{0};
  return ++next;
}

// One counter serves all textures, so requests logged on different textures can be put in order by
// their sequence; the first gets 1.
uint64_t NextSequence() {
  static uint64_t next = 0;
  return ++next;
}

// Weak entries, so being listed never keeps a texture alive; Create and Release drop the expired
// ones.
std::vector<std::weak_ptr<RenderTexture>>& Created() {
  static std::vector<std::weak_ptr<RenderTexture>> created;
  return created;
}

std::weak_ptr<RenderTexture>& Active() {
  static std::weak_ptr<RenderTexture> active;
  return active;
}

bool& BackendDraws() {
  static bool draws = false;
  return draws;
}

}  // namespace

RenderTexture::RenderTexture(int32_t width, int32_t height, int32_t depth, RenderTextureFormat format)
    : _id(NextTextureId()), _width(width), _height(height), _depth(depth), _format(format) {}

RenderTexture::~RenderTexture() = default;

bool RenderTexture::Create() {
  if (_created) return true;
  if (_width < 1 || _height < 1) {
    Log::Error("[RenderTexture] cannot create a texture of " + std::to_string(_width) + "x" + std::to_string(_height));
    return false;
  }
  _created = true;
  auto& created = Created();
  std::erase_if(created, [](const std::weak_ptr<RenderTexture>& w) { return w.expired(); });
  // weak_from_this is empty for a texture no shared_ptr owns: such a texture counts as created but
  // is not listed. One created again after a Release goes to the end of the list.
  if (std::weak_ptr<RenderTexture> self = weak_from_this(); !self.expired()) created.push_back(std::move(self));
  return true;
}

void RenderTexture::Release() {
  if (!_created) return;
  _created = false;
  std::erase_if(Created(), [this](const std::weak_ptr<RenderTexture>& w) {
    auto live = w.lock();
    return !live || live.get() == this;
  });
}

// Overwrites the sequence, frame and time of the request passed in. The totals grow before the log
// is trimmed: after 65 requests the total is 65 while the log holds the latest 64.
void RenderTexture::Log(Request request) {
  request.sequence = NextSequence();
  request.frame = Time::frameCount();
  request.unscaledTime = Time::unscaledTime();
  if (request.kind == Request::Kind::Render) {
    ++_renderCount;
  } else {
    ++_clearCount;
  }
  _requests.push_back(std::move(request));
  while (_requests.size() > kLogCapacity) _requests.pop_front();
}

std::shared_ptr<RenderTexture> RenderTexture::active() { return Active().lock(); }

// Null empties the slot, after which ClearActive returns false.
void RenderTexture::SetActive(std::shared_ptr<RenderTexture> texture) { Active() = texture; }

// Records the clear as a request and leaves the pixel and stencil buffers as they are.
bool RenderTexture::ClearActive(Color color) {
  std::shared_ptr<RenderTexture> target = active();
  if (!target || !target->IsCreated()) return false;
  Request request;
  request.kind = Request::Kind::Clear;
  request.color = color;
  target->Log(std::move(request));
  return true;
}

std::vector<std::shared_ptr<RenderTexture>> RenderTexture::CreatedTextures() {
  std::vector<std::shared_ptr<RenderTexture>> out;
  for (const auto& weak : Created())
    if (auto live = weak.lock(); live && live->IsCreated()) out.push_back(std::move(live));
  return out;
}

std::vector<uint32_t>& RenderTexture::pixels() {
  // Negative sizes count as 0, because converted straight to size_t they would become huge.
  const size_t count = static_cast<size_t>(std::max(_width, 0)) * static_cast<size_t>(std::max(_height, 0));
  if (_pixels.size() != count) _pixels.assign(count, 0u);
  return _pixels;
}

// Reading never allocates: until the buffer exists each pixel reads as 0. Rows lie one after
// another, so at width 4 the pixel (1, 2) is at index 2 * 4 + 1 = 9.
uint32_t RenderTexture::GetPixel32(int32_t x, int32_t y) const {
  if (!InPicture(x, y) || _pixels.empty()) return 0u;
  return _pixels[static_cast<size_t>(y) * static_cast<size_t>(_width) + static_cast<size_t>(x)];
}

void RenderTexture::SetPixel32(int32_t x, int32_t y, uint32_t argb) {
  if (!InPicture(x, y)) return;
  pixels()[static_cast<size_t>(y) * static_cast<size_t>(_width) + static_cast<size_t>(x)] = argb;
}

Color RenderTexture::GetPixel(int32_t x, int32_t y) const {
  const uint32_t p = GetPixel32(x, y);
  auto channel = [p](int shift) { return static_cast<float>((p >> shift) & 0xFFu) / 255.0f; };
  return {channel(16), channel(8), channel(0), channel(24)};
}

void RenderTexture::SetPixel(int32_t x, int32_t y, Color color) {
  // Clamping keeps a channel within its 8 bits, so it cannot spill into its neighbour. Rounding
  // makes 0.5 into 128 (from 127.5), which GetPixel returns as about 0.502.
  auto channel = [](float v, int shift) {
    return static_cast<uint32_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)) << shift;
  };
  SetPixel32(x, y, channel(color.a, 24) | channel(color.r, 16) | channel(color.g, 8) | channel(color.b, 0));
}

uint8_t RenderTexture::GetStencil(int32_t x, int32_t y) const {
  if (!hasStencil() || !InPicture(x, y) || _stencil.empty()) return 0;
  return _stencil[static_cast<size_t>(y) * static_cast<size_t>(_width) + static_cast<size_t>(x)];
}

void RenderTexture::SetStencil(int32_t x, int32_t y, uint8_t value) {
  if (!hasStencil() || !InPicture(x, y)) return;
  const size_t count = static_cast<size_t>(_width) * static_cast<size_t>(_height);
  // The first write makes the whole stencil, zeroed; until then GetStencil answers 0 from the
  // empty buffer.
  if (_stencil.size() != count) _stencil.assign(count, 0);
  _stencil[static_cast<size_t>(y) * static_cast<size_t>(_width) + static_cast<size_t>(x)] = value;
}

void RenderTexture::ClearStencil() {
  if (!hasStencil()) return;
  _stencil.assign(static_cast<size_t>(std::max(_width, 0)) * static_cast<size_t>(std::max(_height, 0)), 0);
}

namespace {

struct TemporaryPool {
  std::vector<std::shared_ptr<RenderTexture>> free;
  int32_t inUse = 0;
};

TemporaryPool& Temporaries() {
  static TemporaryPool pool;
  return pool;
}

}  // namespace

std::shared_ptr<RenderTexture> RenderTexture::GetTemporary(int32_t width, int32_t height, int32_t depth,
                                                           RenderTextureFormat format) {
  TemporaryPool& pool = Temporaries();
  ++pool.inUse;
  // Only an exact match of size, depth and format is reused, and it comes back with the pixels,
  // stencil and log it had when it was given back.
  for (auto it = pool.free.begin(); it != pool.free.end(); ++it) {
    RenderTexture& t = **it;
    if (t.width() == width && t.height() == height && t.depth() == depth && t.format() == format) {
      // Copied before the erase, which would otherwise drop the pool's reference and leave nothing
      // to return.
      std::shared_ptr<RenderTexture> found = *it;
      pool.free.erase(it);
      return found;
    }
  }
  return std::make_shared<RenderTexture>(width, height, depth, format);
}

void RenderTexture::ReleaseTemporary(const std::shared_ptr<RenderTexture>& texture) {
  if (!texture) return;
  TemporaryPool& pool = Temporaries();
  if (pool.inUse > 0) --pool.inUse;
  // A few of each kind are kept for the next frame; the rest go.
  constexpr size_t KEPT = 4;
  // The limit counts the whole pool, whatever the descriptions: with four spare, a fifth is not
  // kept and lives only as long as its other owners.
  if (pool.free.size() < KEPT) pool.free.push_back(texture);
}

int32_t RenderTexture::TemporariesInUse() { return Temporaries().inUse; }

bool RenderTexture::BackendDrawsTargets() { return BackendDraws(); }

void RenderTexture::SetBackendDrawsTargets(bool draws) { BackendDraws() = draws; }

}  // namespace engine
