/*
 * Keeps canvas layouts up to date and turns the canvases into a flat, back-to-front draw list.
 * NoteLayoutChange raises flags in a canvas's layout state and RefreshLayout lowers them, so a
 * tree is placed again or searched for layout components only when needed. BuildDrawList gathers
 * the visible graphics, then thins out wallet bars and after that veils; the bar step needs the
 * lower veils still in the list.
 */
#include "engine/ui/UiSystem.h"

#include <algorithm>
#include <iterator>
#include <unordered_map>

#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasLayoutState.h"
#include "engine/ui/CanvasLookup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputModule.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RuntimeLocal.h"
#include "engine/ui/UiDim.h"
#include "engine/ui/UiWalletBar.h"

namespace engine {
namespace {

// The walk starts at the parent, so a mask on the graphic's own element does not cut that graphic.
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
    // Masks spanning x 0 to 100 and 150 to 200 give x0 = 150 and x1 = 100; the clamp turns the
    // width of -50 into 0, which reads as clipped away.
    clip = Rect{x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
  }
  return clip;
}

std::unordered_map<const Canvas*, detail::CanvasLayoutState>& LayoutStates() {
  static std::unordered_map<const Canvas*, detail::CanvasLayoutState> states;
  return states;
}

}  // namespace

namespace detail {

// Indexing creates a default state for a canvas that has none. The reference survives the adding
// of other canvases, but not the erasing of this canvas's own entry.
CanvasLayoutState& LayoutStateOf(const Canvas* canvas) { return LayoutStates()[canvas]; }

void ForgetLayoutState(const Canvas* canvas) { LayoutStates().erase(canvas); }

// Marks every canvas with a state from the element up to the top, because RefreshLayout reads only
// the root canvas's flags. Using find means a canvas without a state gains none here.
void NoteLayoutChange(const Transform* element, bool membership) {
  auto& states = LayoutStates();
  for (const Transform* t = element; t; t = t->parent()) {
    const Canvas* canvas = CanvasOn(t->gameObject());
    if (!canvas) continue;
    if (auto it = states.find(canvas); it != states.end()) {
      it->second.placementDirty = true;
      if (membership) it->second.membersStale = true;
    }
  }
}

}  // namespace detail

UiSystem& UiSystem::Current() { return RuntimeLocal<UiSystem>::Get(); }

void UiSystem::Register(Canvas* canvas) {
  if (std::find(_canvases.begin(), _canvases.end(), canvas) == _canvases.end()) _canvases.push_back(canvas);
  LayoutStates().insert_or_assign(canvas, detail::CanvasLayoutState{});  // laid out whole at the next layout
}

void UiSystem::Unregister(Canvas* canvas) {
  std::erase(_canvases, canvas);
  detail::ForgetLayoutState(canvas);
}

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
  // A copy, so a hook that registers or unregisters a canvas does not invalidate this loop's
  // iterators.
  const auto canvases = _canvases;
  std::vector<Ref<Component>> changed;
  for (Canvas* c : canvases) {
    if (!c->isRootCanvas()) continue;
    RectTransform* rt = c->rectTransform();
    if (!rt) continue;
    detail::CanvasLayoutState& state = detail::LayoutStateOf(c);
    // Placement of the tree: only after a change the setters did not place, or a new screen.
    c->ApplyScreen();
    const Vector2 size = c->CanvasSize();
    if (state.placementDirty || size != state.placedSize) {
      // Lowered before placing, so a change noted during PlaceSubtree stays marked for the next
      // refresh.
      state.placementDirty = false;
      state.placedSize = size;
      rt->PlaceSubtree();
    }
    // The lists hold inactive components too, so the active part is picked out anew at each
    // refresh without another search. The dynamic_casts here are what make the static_casts
    // further down valid.
    if (state.membersStale) {
      state.membersStale = false;
      state.fitters.clear();
      state.groups.clear();
      state.dimensionListeners.clear();
      for (Component* member : rt->gameObject()->ComponentsInChildren(true)) {
        if (dynamic_cast<ContentSizeFitter*>(member)) state.fitters.emplace_back(member);
        if (dynamic_cast<LayoutGroup*>(member)) state.groups.emplace_back(member);
        if (dynamic_cast<RectDimensionsListener*>(member)) state.dimensionListeners.emplace_back(member);
      }
    }
    // The fitters and groups of the active part of the tree, as a walk of it would find them.
    std::vector<ContentSizeFitter*> fitters;
    std::vector<LayoutGroup*> groups;
    for (const Ref<Component>& member : state.fitters) {
      if (Component* f = member.Get(); f && f->gameObject()->activeInHierarchy())
        fitters.push_back(static_cast<ContentSizeFitter*>(f));
    }
    for (const Ref<Component>& member : state.groups) {
      if (Component* g = member.Get(); g && g->gameObject()->activeInHierarchy())
        groups.push_back(static_cast<LayoutGroup*>(g));
    }
    detail::RunFitsAndGroups(std::move(fitters), std::move(groups));
    changed.clear();
    for (const Ref<Component>& member : state.dimensionListeners) {
      auto* listener = static_cast<RectDimensionsListener*>(member.Get());
      if (listener == nullptr || !listener->isActiveAndEnabled()) continue;
      const auto* own = dynamic_cast<const RectTransform*>(listener->transform());
      if (own == nullptr) continue;
      const Vector2 size = own->size();
      // The first sighting only records the size. A listener first seen at 100 by 50 is not told;
      // at 120 by 50 in a later refresh it is told once, and then not again until the size
      // differs.
      const bool seen = listener->lastSeenRectSize.has_value();
      if (seen && *listener->lastSeenRectSize == size) continue;
      listener->lastSeenRectSize = size;
      if (seen) changed.emplace_back(listener);
    }
    // Told after the walk: a hook may change the tree it was found in.
    for (const Ref<Component>& member : changed)
      if (auto* listener = static_cast<RectDimensionsListener*>(member.Get())) listener->OnRectTransformDimensionsChange();
  }
}

std::vector<UiDrawItem> UiSystem::BuildDrawList() const {
  std::vector<UiDrawItem> out;
  for (Canvas* canvas : SortedCanvases()) {
    // A nested canvas that does not override sorting is passed over here, as its graphics sort
    // with a canvas above it. The SortingCanvasOf test below keeps a graphic under an overriding
    // nested canvas from being listed twice.
    if (!canvas->isActiveAndEnabled() || (!canvas->isRootCanvas() && !canvas->overrideSorting())) continue;
    for (Graphic* g : canvas->gameObject()->GetComponentsInChildren<Graphic>(false)) {
      if (!g->isActiveAndEnabled() || Canvas::SortingCanvasOf(g->gameObject()) != canvas) continue;
      const float alpha = g->EffectiveAlpha();
      if (alpha <= 0.0f) continue;
      out.push_back({g, canvas, g->rectTransform()->GetWorldCorners(), alpha, ClipOf(g)});
    }
  }
  const auto isDim = [](const UiDrawItem& item) { return item.graphic->gameObject()->GetComponent<UiDim>() != nullptr; };
  // One wallet bar in sight: the top-most one drawn stands for the ones under it on the same
  // level. A bar behind a veil belongs to the screen the veil dims, and stays drawn there, dimmed
  // with the rest of that screen.
  const GameObject* keptBar = nullptr;
  for (auto it = out.rbegin(); it != out.rend() && keptBar == nullptr; ++it) keptBar = UiWalletBar::BarOf(it->graphic->gameObject());
  if (keptBar != nullptr) {
    // Everything drawn before the last veil under the kept bar lies behind that veil.
    const auto firstOfKept = std::find_if(out.begin(), out.end(), [&](const UiDrawItem& item) {
      return UiWalletBar::BarOf(item.graphic->gameObject()) == keptBar;
    });
    // Searches downwards from the item just under the kept bar. For bar A, veil, bar B, kept bar C
    // at indices 0 to 3, the veil is found at 1 and veiled becomes 2: A (0 < 2) stays and B (2) is
    // dropped. With no veil found, veiled is 0 and only the kept bar remains.
    const auto veil = std::find_if(std::make_reverse_iterator(firstOfKept), out.rend(), isDim);
    const size_t veiled = static_cast<size_t>(out.rend() - veil);
    std::vector<UiDrawItem> kept;
    kept.reserve(out.size());
    for (size_t i = 0; i < out.size(); ++i) {
      const GameObject* bar = UiWalletBar::BarOf(out[i].graphic->gameObject());
      if (bar == nullptr || bar == keptBar || i < veiled) kept.push_back(out[i]);
    }
    out = std::move(kept);
  }
  // One veil on screen: the top-most dim stands for the ones under it.
  const auto top = std::find_if(out.rbegin(), out.rend(), isDim);
  // Thinning veils before bars would change the result: in bar, veil, kept bar, veil, the lower
  // veil would be gone and the first bar dropped with it. The graphic pointer is copied out
  // because remove_if moves items, after which top may refer to another one.
  if (top != out.rend()) {
    const Graphic* kept = top->graphic;
    out.erase(std::remove_if(out.begin(), out.end(), [&](const UiDrawItem& item) { return item.graphic != kept && isDim(item); }),
              out.end());
  }
  return out;
}

// Applies the same canvas and graphic filters as BuildDrawList but from the top down, stopping at
// the first bar. The two must change together, or this could name a bar that is not the one drawn.
const GameObject* UiSystem::WalletBarInSight() const {
  const std::vector<Canvas*> sorted = SortedCanvases();
  for (auto c = sorted.rbegin(); c != sorted.rend(); ++c) {
    Canvas* canvas = *c;
    if (!canvas->isActiveAndEnabled() || (!canvas->isRootCanvas() && !canvas->overrideSorting())) continue;
    const auto graphics = canvas->gameObject()->GetComponentsInChildren<Graphic>(false);
    for (auto g = graphics.rbegin(); g != graphics.rend(); ++g) {
      const Graphic* graphic = *g;
      if (!graphic->isActiveAndEnabled() || Canvas::SortingCanvasOf(graphic->gameObject()) != canvas) continue;
      if (graphic->EffectiveAlpha() <= 0.0f) continue;
      if (const GameObject* bar = UiWalletBar::BarOf(graphic->gameObject())) return bar;
    }
  }
  return nullptr;
}

const GameObject* UiWalletBar::BarOf(const GameObject* go) {
  for (const Transform* t = go ? go->transform() : nullptr; t; t = t->parent()) {
    if (t->gameObject()->GetComponent<UiWalletBar>() != nullptr) return t->gameObject();
  }
  return nullptr;
}

void UiSystem::ProcessInput() {
  // A module that is set but inactive counts as none, so the event system handles the queue
  // itself.
  if (_module && _module->isActiveAndEnabled()) {
    _module->Process();
  } else {
    _events.ProcessQueued();
  }
}

// Both hooks capture this, so the system must live for as long as the engine can run them. Input
// is handled before the frame's layout refresh and so meets the placement left by earlier work.
void UiSystem::Attach(Engine& engine) {
  engine.AddFrameHook(FramePhase::PlatformEvents, [this] { ProcessInput(); });
  engine.AddFrameHook(FramePhase::LateUpdate, [this] { RefreshLayout(); });
}

}  // namespace engine
