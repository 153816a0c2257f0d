#include "engine/render/RenderTexture.h"

#include <algorithm>
#include <atomic>

#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/time/Clock.h"

namespace engine {
namespace {

uint64_t NextTextureId() {
  static std::atomic<uint64_t> next{0};
  return ++next;
}

uint64_t NextSequence() {
  static uint64_t next = 0;
  return ++next;
}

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

void RenderTexture::SetActive(std::shared_ptr<RenderTexture> texture) { Active() = texture; }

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

bool RenderTexture::BackendDrawsTargets() { return BackendDraws(); }

void RenderTexture::SetBackendDrawsTargets(bool draws) { BackendDraws() = draws; }

}  // namespace engine
