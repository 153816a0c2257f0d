#include "engine/ui/UiSystem.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputModule.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RuntimeLocal.h"

namespace engine {
namespace {

std::optional<Rect> ClipOf(const Graphic* g) {
  std::optional<Rect> clip;
  for (Transform* t = g->transform()->parent(); t; t = t->parent()) {
    auto* mask = t->gameObject()->GetComponent<RectMask2D>();
    if (!mask || !mask->enabled()) continue;
    RectTransform* mrt = mask->rectTransform();
    if (!mrt) continue;
    const Rect r = mrt->WorldRect();
    if (!clip) {
      clip = r;
      continue;
    }
    const float x0 = std::max(clip->xMin(), r.xMin()), y0 = std::max(clip->yMin(), r.yMin());
    const float x1 = std::min(clip->xMax(), r.xMax()), y1 = std::min(clip->yMax(), r.yMax());
    clip = Rect{x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
  }
  return clip;
}

}  // namespace

UiSystem& UiSystem::Current() { return RuntimeLocal<UiSystem>::Get(); }

void UiSystem::Register(Canvas* canvas) {
  if (std::find(_canvases.begin(), _canvases.end(), canvas) == _canvases.end()) _canvases.push_back(canvas);
}

void UiSystem::Unregister(Canvas* canvas) { std::erase(_canvases, canvas); }

std::vector<Canvas*> UiSystem::SortedCanvases() const {
  std::vector<Canvas*> out = _canvases;
  std::stable_sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) {
    const int32_t oa = a->EffectiveSortingOrder(), ob = b->EffectiveSortingOrder();
    if (oa != ob) return oa < ob;
    return a->registrationStamp() < b->registrationStamp();
  });
  return out;
}

void UiSystem::RefreshLayout() {
  const auto canvases = _canvases;
  for (Canvas* c : canvases) {
    if (!c->isRootCanvas()) continue;
    if (RectTransform* rt = c->rectTransform()) {
      rt->PlaceSubtree();
      LayoutRebuilder::ForceRebuildLayoutImmediate(rt);
    }
  }
}

std::vector<UiDrawItem> UiSystem::BuildDrawList() const {
  std::vector<UiDrawItem> out;
  for (Canvas* canvas : SortedCanvases()) {
    if (!canvas->isActiveAndEnabled() || (!canvas->isRootCanvas() && !canvas->overrideSorting())) continue;
    for (Graphic* g : canvas->gameObject()->GetComponentsInChildren<Graphic>(false)) {
      if (!g->isActiveAndEnabled() || Canvas::SortingCanvasOf(g->gameObject()) != canvas) continue;
      const float alpha = g->EffectiveAlpha();
      if (alpha <= 0.0f) continue;
      out.push_back({g, canvas, g->rectTransform()->GetWorldCorners(), alpha, ClipOf(g)});
    }
  }
  return out;
}

void UiSystem::ProcessInput() {
  if (_module && _module->isActiveAndEnabled()) {
    _module->Process();
  } else {
    _events.ProcessQueued();
  }
}

void UiSystem::Attach(Engine& engine) {
  engine.AddFrameHook(FramePhase::PlatformEvents, [this] { ProcessInput(); });
  engine.AddFrameHook(FramePhase::LateUpdate, [this] { RefreshLayout(); });
}

}  // namespace engine
