#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/object/Transform.h"
#include "engine/ui/RuntimeLocal.h"

namespace engine {

namespace {

// The default world last answered and the runtime it belongs to. A world clears this when it is
// destroyed, and a runtime's world goes with the runtime, so a kept pointer is always alive.
Engine* g_defaultEngine = nullptr;
PhysicsWorld* g_defaultWorld = nullptr;

// Sorts a query's or a trigger's finds: usually a few (an insertion sort), now and then a crowd,
// where a quadratic sort would dominate.
template <class T, class Less>
void SortFinds(T* first, T* last, Less less) {
  if (last - first > 16) {
    std::sort(first, last, less);
    return;
  }
  if (first == last) return;
  for (T* k = first + 1; k < last; ++k) {
    T moving = std::move(*k);
    T* m = k;
    for (; m > first && less(moving, *(m - 1)); --m) *m = std::move(*(m - 1));
    *m = std::move(moving);
  }
}

bool Finite(const geometry::Aabb& box) {
  return std::isfinite(box.min.x) && std::isfinite(box.min.y) && std::isfinite(box.max.x) &&
         std::isfinite(box.max.y);
}

}  // namespace

// ---- handles ----


#define VORDAN_BODY_OR(fallback)                     \
  const auto [w, b] = PhysicsWorld::Find(*this); \
  if (!b) return fallback
#define VORDAN_SHAPE_OR(fallback)                    \
  const auto [w, s] = PhysicsWorld::Find(*this); \
  if (!s) return fallback

PhysicsWorld* PhysicsBody::world() const {
  VORDAN_BODY_OR(nullptr);
  return w;
}
PhysicsBodyType PhysicsBody::type() const {
  VORDAN_BODY_OR(PhysicsBodyType::Static);
  return b->type;
}
PhysicsUserData PhysicsBody::userData() const {
  VORDAN_BODY_OR(PhysicsUserData{});
  return b->userData;
}
void PhysicsBody::SetUserData(PhysicsUserData data) const {
  VORDAN_BODY_OR();
  b->userData = std::move(data);
}
Ref<Transform> PhysicsBody::followTransform() const {
  VORDAN_BODY_OR(Ref<Transform>{});
  return b->follow;
}
void PhysicsBody::SetFollowTransform(Ref<Transform> transform) const {
  VORDAN_BODY_OR();
  b->follow = std::move(transform);
  // A reference that names nothing now never names anything again.
  w->SetFollowing(_index, b->type == PhysicsBodyType::Kinematic && b->follow.Get() != nullptr);
}
std::vector<PhysicsShape> PhysicsBody::shapes() const {
  VORDAN_BODY_OR({});
  std::vector<PhysicsShape> out;
  for (int32_t i : b->shapes) out.push_back(w->ShapeHandle(i));
  return out;
}
PhysicsShape PhysicsBody::CreateShape(const PhysicsShapeDefinition& def, const CircleGeometry& g) const {
  VORDAN_BODY_OR(PhysicsShape{});
  return w->AddShape(_index, PhysicsShapeType::Circle, def,
                     {geometry::CoreKind::Point, g.center, g.center, std::max(g.radius, 0.0f)});
}
PhysicsShape PhysicsBody::CreateShape(const PhysicsShapeDefinition& def, const CapsuleGeometry& g) const {
  VORDAN_BODY_OR(PhysicsShape{});
  return w->AddShape(_index, PhysicsShapeType::Capsule, def,
                     {geometry::CoreKind::Segment, g.center1, g.center2, std::max(g.radius, 0.0f)});
}
PhysicsShape PhysicsBody::CreateShape(const PhysicsShapeDefinition& def, const BoxGeometry& g) const {
  VORDAN_BODY_OR(PhysicsShape{});
  Vector2 half{std::fabs(g.size.x) * 0.5f, std::fabs(g.size.y) * 0.5f};
  return w->AddShape(_index, PhysicsShapeType::Box, def, {geometry::CoreKind::Box, g.offset - half, g.offset + half, 0.0f});
}
PhysicsShape PhysicsBody::CreateShape(const PhysicsShapeDefinition& def, const PolygonGeometry& g) const {
  VORDAN_BODY_OR(PhysicsShape{});
  std::vector<Vector2> hull = geometry::ConvexHull(g.points);
  if (hull.size() < 3 || hull.size() > static_cast<size_t>(geometry::kMaxPolygonVertices)) return PhysicsShape{};
  geometry::Core local{geometry::CoreKind::Polygon, hull[0], hull[0], 0.0f, static_cast<uint8_t>(hull.size())};
  for (const Vector2& p : hull) {
    local.a = {std::min(local.a.x, p.x), std::min(local.a.y, p.y)};
    local.b = {std::max(local.b.x, p.x), std::max(local.b.y, p.y)};
  }
  return w->AddShape(_index, PhysicsShapeType::Polygon, def, local, std::move(hull));
}
std::vector<PhysicsShape> PhysicsBody::CreatePolygonShapes(const PhysicsShapeDefinition& def,
                                                           const PolygonGeometry& outline) const {
  std::vector<PhysicsShape> shapes;
  for (std::vector<Vector2>& piece : geometry::SplitIntoConvexPolygons(outline.points)) {
    PhysicsShape shape = CreateShape(def, PolygonGeometry{std::move(piece)});
    if (shape.IsValid()) shapes.push_back(shape);
  }
  return shapes;
}
bool PhysicsBody::Destroy() const {
  VORDAN_BODY_OR(false);
  w->DestroyBodyAt(_index);
  return true;
}

PhysicsShapeType PhysicsShape::type() const {
  VORDAN_SHAPE_OR(PhysicsShapeType::Circle);
  return s->type;
}
PhysicsMask PhysicsShape::categories() const {
  VORDAN_SHAPE_OR(kPhysicsMaskNone);
  return s->def.categories;
}
PhysicsMask PhysicsShape::contactMask() const {
  VORDAN_SHAPE_OR(kPhysicsMaskNone);
  return s->def.contactMask;
}
int32_t PhysicsShape::group() const {
  VORDAN_SHAPE_OR(0);
  return s->def.group;
}
bool PhysicsShape::isTrigger() const {
  VORDAN_SHAPE_OR(false);
  return s->def.isTrigger;
}
bool PhysicsShape::triggerEvents() const {
  VORDAN_SHAPE_OR(false);
  return s->def.triggerEvents;
}
void PhysicsShape::SetTriggerEvents(bool on) const {
  VORDAN_SHAPE_OR();
  s->def.triggerEvents = on;
  w->_hot[_index].triggerEvents = on;
}
PhysicsMask PhysicsShape::triggerVisitors() const {
  VORDAN_SHAPE_OR(kPhysicsMaskNone);
  return s->def.triggerVisitors;
}
void PhysicsShape::SetTriggerVisitors(PhysicsMask categories) const {
  VORDAN_SHAPE_OR();
  s->def.triggerVisitors = categories;
  w->_hot[_index].triggerVisitors = categories;
}
void PhysicsShape::SetCallbackTarget(Ref<Object> target) const {
  VORDAN_SHAPE_OR();
  s->def.callbackTarget = std::move(target);
  PhysicsWorld::ResolveCallback(*s);
}
CircleGeometry PhysicsShape::circle() const {
  VORDAN_SHAPE_OR(CircleGeometry{});
  return {s->local.a, s->local.radius};
}
CapsuleGeometry PhysicsShape::capsule() const {
  VORDAN_SHAPE_OR(CapsuleGeometry{});
  return {s->local.a, s->local.b, s->local.radius};
}
BoxGeometry PhysicsShape::box() const {
  VORDAN_SHAPE_OR(BoxGeometry{});
  return {s->local.b - s->local.a, (s->local.a + s->local.b) * 0.5f};
}
PolygonGeometry PhysicsShape::polygon() const {
  VORDAN_SHAPE_OR(PolygonGeometry{});
  return {s->localPoints};
}
bool PhysicsShape::Destroy() const {
  VORDAN_SHAPE_OR(false);
  w->DestroyShapeAt(_index);
  return true;
}

#undef VORDAN_BODY_OR
#undef VORDAN_SHAPE_OR

// ---- world ----

PhysicsWorld::PhysicsWorld(const PhysicsWorldDefinition& def)
    : _cellSize(def.cellSize > 0.0f && std::isfinite(def.cellSize) ? def.cellSize : 1.0f),
      _autoTriggerCallbacks(def.autoTriggerCallbacks),
      _autoContactCallbacks(def.autoContactCallbacks) {
  _inverseCellSize = 1.0f / _cellSize;
  if (s_worlds == nullptr) s_worlds = new std::vector<PhysicsWorld*>();
  s_worlds->push_back(this);
  _id = static_cast<uint32_t>(s_worlds->size());
}

PhysicsWorld::~PhysicsWorld() {
  (*s_worlds)[_id - 1] = nullptr;
  if (g_defaultWorld == this) g_defaultWorld = nullptr;
}

PhysicsWorld& PhysicsWorld::Default() {
  // Asked on nearly every query the game makes: the runtime's slot lookup runs only when the
  // runtime changed or its world is gone.
  Engine* engine = Engine::Current();
  if (g_defaultWorld == nullptr || engine != g_defaultEngine) {
    g_defaultWorld = &RuntimeLocal<PhysicsWorld>::Get();
    g_defaultEngine = engine;
  }
  return *g_defaultWorld;
}

void PhysicsWorld::Attach(Engine& engine) {
  engine.AddFrameHook(FramePhase::Physics, [this] { Step(); });
}

PhysicsBody PhysicsWorld::CreateBody(const PhysicsBodyDefinition& def) {
  int32_t index;
  if (!_freeBodies.empty()) {
    index = _freeBodies.back();
    _freeBodies.pop_back();
  } else {
    index = static_cast<int32_t>(_bodies.size());
    _bodies.emplace_back();
  }
  Body& b = _bodies[index];
  b.live = true;
  b.type = def.type;
  b.position = def.position;
  b.userData = def.userData;
  b.follow = def.type == PhysicsBodyType::Kinematic ? def.followTransform : Ref<Transform>{};
  b.fastCollisions = def.fastCollisionsAllowed;
  b.shapes.clear();
  if (b.follow.Get() != nullptr) SetFollowing(index, true);
  ++_liveBodies;
  return BodyHandle(index);
}

void PhysicsWorld::ResolveCallback(Shape& s) {
  s.triggerCallback = dynamic_cast<PhysicsTriggerCallback*>(s.def.callbackTarget.Get());
  s.heardVisitors = s.triggerCallback != nullptr ? s.triggerCallback->HeardVisitors() : kPhysicsMaskAll;
}

void PhysicsWorld::SetFollowing(int32_t body, bool on) {
  const auto at = std::lower_bound(_followers.begin(), _followers.end(), body);
  const bool listed = at != _followers.end() && *at == body;
  if (on && !listed) _followers.insert(at, body);
  if (!on && listed) _followers.erase(at);
}

PhysicsShape PhysicsWorld::AddShape(int32_t body, PhysicsShapeType type, const PhysicsShapeDefinition& def,
                                    geometry::Core local, std::vector<Vector2> polygon) {
  int32_t index;
  if (!_freeShapes.empty()) {
    index = _freeShapes.back();
    _freeShapes.pop_back();
  } else {
    index = static_cast<int32_t>(_shapes.size());
    _shapes.emplace_back();
    _hot.emplace_back();
    _scratchCandidates.resize(_hot.size());
  }
  Shape& s = _shapes[index];
  s.live = true;
  s.serial = _nextSerial++;
  s.body = body;
  s.type = type;
  s.def = def;
  ResolveCallback(s);
  s.local = local;
  s.local.points = nullptr;
  s.localPoints = std::move(polygon);
  if (!s.localPoints.empty()) s.worldPoints = std::make_unique<Vector2[]>(s.localPoints.size());
  s.layer = LayerFor(def.categories);
  Hot& hot = _hot[index];
  hot.body = body;
  PlaceCore(index);
  hot.serial = s.serial;
  hot.categories = def.categories;
  hot.contactMask = def.contactMask;
  hot.group = def.group;
  hot.triggerEvents = def.triggerEvents;
  hot.triggerVisitors = def.triggerVisitors;
  GridInsert(index);
  _bodies[body].shapes.push_back(index);
  if (def.isTrigger) _triggers.push_back(index);
  ++_liveShapes;
  return ShapeHandle(index);
}

void PhysicsWorld::DestroyShapeAt(int32_t index) {
  Shape& s = _shapes[index];
  GridRemove(index);
  if (s.def.isTrigger) std::erase(_triggers, index);
  auto& owned = _bodies[s.body].shapes;
  std::erase(owned, index);
  // Its pairs end: silently where it is the trigger, with an end event at the next step where
  // it is the visitor of a trigger that stays.
  const PhysicsShape self = ShapeHandle(index);
  std::erase_if(_pairs, [&](const Pair& p) {
    if (p.trigger == index && p.triggerGen == s.generation) return true;
    if (p.visitor == index && p.visitorGen == s.generation) {
      _pendingEnds.push_back({PhysicsShape(_id, p.trigger, p.triggerGen), self});
      return true;
    }
    return false;
  });
  std::erase_if(_pendingEnds, [&](const PhysicsTriggerEvent& e) { return e.triggerShape == self; });
  s.live = false;
  ++s.generation;
  s.def.callbackTarget.Reset();
  ResolveCallback(s);
  _freeShapes.push_back(index);
  --_liveShapes;
}

void PhysicsWorld::DestroyBodyAt(int32_t index) {
  Body& b = _bodies[index];
  while (!b.shapes.empty()) DestroyShapeAt(b.shapes.back());
  SetFollowing(index, false);
  b.live = false;
  ++b.generation;
  b.userData = {};
  b.follow.Reset();
  _freeBodies.push_back(index);
  --_liveBodies;
}

void PhysicsWorld::MoveBody(int32_t index, Vector2 position) {
  Body& b = _bodies[index];
  if (b.position == position) return;
  b.position = position;
  for (int32_t s : b.shapes) PlaceShape(s);
}

template <class Fn>
void PhysicsWorld::ForEachCoveredCell(const Shape& s, Fn&& fn) const {
  for (int32_t y = s.cy0; y <= s.cy1; ++y) {
    const size_t row = CellIndex(s.cx0, y);
    for (int32_t x = s.cx0; x <= s.cx1; ++x) fn(row + static_cast<size_t>(x - s.cx0), x, y);
  }
}

void PhysicsWorld::PlacePolygon(Shape& s, Hot& hot, Vector2 position) {
  for (size_t i = 0; i < s.localPoints.size(); ++i) s.worldPoints[i] = s.localPoints[i] + position;
  hot.world.points = s.worldPoints.get();
}

void PhysicsWorld::PlaceShape(int32_t index) {
  Shape& s = _shapes[index];
  PlaceCore(index);
  const geometry::Aabb& box = _hot[index].bounds;
  if (!s.oversized && InCell(box.min.x, s.cx0) && InCell(box.min.y, s.cy0) && InCell(box.max.x, s.cx1) &&
      InCell(box.max.y, s.cy1)) {
    auto& cells = _layers[s.layer].cells;
    const int32_t* slot = s.slots.data();
    ForEachCoveredCell(s, [&](size_t cell, int32_t, int32_t) { cells[cell][*slot++].bounds = box; });
    return;
  }
  GridRemove(index);
  GridInsert(index);
}

// ---- grid ----

int32_t PhysicsWorld::CellOf(float v) const {
  // Every cell computation goes through here, so shapes and queries always agree on a cell.
  // The floor by truncation (within the clamp every value converts exactly): a library floor
  // here is a measurable part of every move and query.
  const float c = std::clamp(v * _inverseCellSize, -1.0e9f, 1.0e9f);
  const int32_t truncated = static_cast<int32_t>(c);
  return c < static_cast<float>(truncated) ? truncated - 1 : truncated;
}

bool PhysicsWorld::InCell(float v, int32_t cell) const {
  // CellOf(v) == cell without the clamp and the floor: the scaled value lies in [cell, cell + 1)
  // (compared exactly, in double). Past the clamp's range, infinite or not a number it fails,
  // which only sends the caller the long way.
  const double c = v * _inverseCellSize;
  return c >= static_cast<double>(cell) && c < static_cast<double>(cell) + 1.0;
}

// Only for cells the grid does not hold yet (GridInsert asks GridCovers first).
bool PhysicsWorld::GrowGridFor(int32_t cx0, int32_t cy0, int32_t cx1, int32_t cy1) {
  // The rectangle takes the cells with a margin around them. A side that has to grow grows by
  // at least half the grid's span as well, so shapes that spread out little by little (shots
  // flying off, crowds coming in) make a few growths, each copying every layer, not one every
  // few cells; where that would pass kMaxGridCells the plain margin is tried.
  constexpr int64_t kMargin = 4;
  auto grown = [&](int64_t spanX, int64_t spanY, int64_t& nx0, int64_t& ny0, int64_t& nx1, int64_t& ny1) {
    nx0 = cx0 - kMargin;
    ny0 = cy0 - kMargin;
    nx1 = cx1 + kMargin;
    ny1 = cy1 + kMargin;
    if (_gw > 0) {
      nx0 = std::min<int64_t>(nx0 < _gx0 ? nx0 - spanX : nx0, _gx0);
      ny0 = std::min<int64_t>(ny0 < _gy0 ? ny0 - spanY : ny0, _gy0);
      nx1 = std::max<int64_t>(nx1 > _gx0 + _gw - 1 ? nx1 + spanX : nx1, _gx0 + _gw - 1);
      ny1 = std::max<int64_t>(ny1 > _gy0 + _gh - 1 ? ny1 + spanY : ny1, _gy0 + _gh - 1);
    }
    return (nx1 - nx0 + 1) * (ny1 - ny0 + 1) <= kMaxGridCells;
  };
  int64_t nx0, ny0, nx1, ny1;
  if (!grown(_gw / 2, _gh / 2, nx0, ny0, nx1, ny1) && !grown(0, 0, nx0, ny0, nx1, ny1)) return false;
  const int64_t w = nx1 - nx0 + 1, h = ny1 - ny0 + 1;
  for (Layer& layer : _layers) {
    std::vector<std::vector<CellEntry>> cells(static_cast<size_t>(w * h));
    for (int32_t y = 0; y < _gh; ++y)
      for (int32_t x = 0; x < _gw; ++x)
        cells[static_cast<size_t>((_gy0 + y - ny0) * w + (_gx0 + x - nx0))] = std::move(layer.cells[y * _gw + x]);
    layer.cells = std::move(cells);
  }
  _gx0 = static_cast<int32_t>(nx0);
  _gy0 = static_cast<int32_t>(ny0);
  _gw = static_cast<int32_t>(w);
  _gh = static_cast<int32_t>(h);
  return true;
}

int32_t PhysicsWorld::LayerFor(PhysicsMask categories) {
  for (size_t i = 0; i < _layers.size(); ++i) {
    if (_layers[i].categories == categories) return static_cast<int32_t>(i);
  }
  if (_layers.size() == kMaxGridLayers) {
    _layers.back().categories |= categories;
    return static_cast<int32_t>(_layers.size() - 1);
  }
  Layer& layer = _layers.emplace_back();
  layer.categories = categories;
  layer.cells.resize(static_cast<size_t>(_gw) * static_cast<size_t>(_gh));
  return static_cast<int32_t>(_layers.size() - 1);
}

void PhysicsWorld::GridInsert(int32_t index) {
  Shape& s = _shapes[index];
  const geometry::Aabb& box = _hot[index].bounds;
  s.oversized = true;
  int64_t count = 0;
  if (Finite(box)) {
    s.cx0 = CellOf(box.min.x);
    s.cy0 = CellOf(box.min.y);
    s.cx1 = CellOf(box.max.x);
    s.cy1 = CellOf(box.max.y);
    count = (static_cast<int64_t>(s.cx1) - s.cx0 + 1) * (static_cast<int64_t>(s.cy1) - s.cy0 + 1);
    if (count <= kMaxCellsPerShape &&
        (GridCovers(s.cx0, s.cy0, s.cx1, s.cy1) || GrowGridFor(s.cx0, s.cy0, s.cx1, s.cy1)))
      s.oversized = false;
  }
  if (s.oversized) {
    _oversized.push_back(index);
    return;
  }
  const CellEntry entry{box, _hot[index].categories, index};
  Layer& layer = _layers[s.layer];
  layer.x0 = std::min(layer.x0, s.cx0);
  layer.y0 = std::min(layer.y0, s.cy0);
  layer.x1 = std::max(layer.x1, s.cx1);
  layer.y1 = std::max(layer.y1, s.cy1);
  auto& cells = layer.cells;
  s.slots.resize(static_cast<size_t>(count));
  int32_t* slot = s.slots.data();
  ForEachCoveredCell(s, [&](size_t cell, int32_t, int32_t) {
    std::vector<CellEntry>& list = cells[cell];
    *slot++ = static_cast<int32_t>(list.size());
    list.push_back(entry);
  });
}

void PhysicsWorld::GridRemove(int32_t index) {
  Shape& s = _shapes[index];
  if (s.oversized) {
    std::erase(_oversized, index);
    return;
  }
  // Each entry leaves its cell by a swap with the cell's last; the moved entry's shape learns
  // its new place.
  auto& cells = _layers[s.layer].cells;
  const int32_t* slots = s.slots.data();
  ForEachCoveredCell(s, [&](size_t at, int32_t x, int32_t y) {
    auto& cell = cells[at];
    const int32_t slot = *slots++;
    const CellEntry& last = cell.back();
    if (last.shape != index) {
      _shapes[last.shape].slots[SlotIndex(_shapes[last.shape], x, y)] = slot;
      cell[slot] = last;
    }
    cell.pop_back();
  });
}


void PhysicsWorld::NextStamp() {
  if (++_stamp != 0) return;
  for (Hot& h : _hot) h.stamp = 0;  // after 2^32 queries: start over
  _stamp = 1;
}

template <class Fn>
void PhysicsWorld::VisitCell(int32_t cx, int32_t cy, const geometry::Aabb* box, PhysicsMask categories, Fn&& fn) {
  if (cx < _gx0 || cy < _gy0 || cx >= _gx0 + _gw || cy >= _gy0 + _gh) return;
  const size_t cell = CellIndex(cx, cy);
  for (const Layer& layer : _layers) {
    if ((layer.categories & categories) == 0 || cx < layer.x0 || cx > layer.x1 || cy < layer.y0 || cy > layer.y1) continue;
    for (const CellEntry& entry : layer.cells[cell]) {
      // Both tests give the same answer in every cell of the shape.
      if ((entry.categories & categories) == 0 || (box && !geometry::BoundsMeet(*box, entry.bounds))) continue;
      const int32_t i = entry.shape;
      Hot& h = _hot[i];
      if (h.stamp == _stamp) continue;
      h.stamp = _stamp;
      fn(i);
    }
  }
}

template <class Fn>
void PhysicsWorld::ForEachCandidate(const geometry::Aabb& box, PhysicsMask categories, Fn&& fn, const Shape* boxOf) {
  NextStamp();
  // Kept in locals: a visit mark written through the hot array could otherwise be the stamp
  // itself to the compiler, which then reloads it for every entry. fn never adds shapes.
  const uint32_t stamp = _stamp;
  Hot* const hot = _hot.data();
  for (int32_t i : _oversized) {
    hot[i].stamp = stamp;
    if ((hot[i].categories & categories) != 0 && geometry::BoundsMeet(box, hot[i].bounds)) fn(i);
  }
  int32_t x0, y0, x1, y1;
  if (boxOf != nullptr && !boxOf->oversized) {
    // The cells it was gridded in, worked out from these bounds and inside the grid.
    x0 = boxOf->cx0;
    y0 = boxOf->cy0;
    x1 = boxOf->cx1;
    y1 = boxOf->cy1;
  } else {
    if (_gw == 0 || !Finite(box)) return;
    x0 = std::max(CellOf(box.min.x), _gx0);
    y0 = std::max(CellOf(box.min.y), _gy0);
    x1 = std::min(CellOf(box.max.x), _gx0 + _gw - 1);
    y1 = std::min(CellOf(box.max.y), _gy0 + _gh - 1);
    if (x0 > x1 || y0 > y1) return;
  }
  // Layer by layer, each layer's rows of cells side by side (within the cells it has used): a
  // shape lives in one layer, so the visit marks see it once as before, and every caller orders
  // what it found by itself.
  const size_t stride = static_cast<size_t>(_gw);
  for (const Layer& layer : _layers) {
    if ((layer.categories & categories) == 0) continue;
    const int32_t lx0 = std::max(x0, layer.x0), ly0 = std::max(y0, layer.y0);
    const int32_t lx1 = std::min(x1, layer.x1), ly1 = std::min(y1, layer.y1);
    if (lx0 > lx1 || ly0 > ly1) continue;
    const size_t width = static_cast<size_t>(lx1 - lx0 + 1), rows = static_cast<size_t>(ly1 - ly0 + 1);
    const std::vector<CellEntry>* row = layer.cells.data() + CellIndex(lx0, ly0);
    for (size_t y = 0; y < rows; ++y, row += stride) {
      for (const std::vector<CellEntry>* cell = row; cell != row + width; ++cell) {
        for (const CellEntry& entry : *cell) {
          // Both tests give the same answer in every cell of the shape.
          if ((entry.categories & categories) == 0 || !geometry::BoundsMeet(box, entry.bounds)) continue;
          const int32_t i = entry.shape;
          Hot& h = hot[i];
          if (h.stamp == stamp) continue;
          h.stamp = stamp;
          fn(i);
        }
      }
    }
  }
}

// ---- queries ----

size_t PhysicsWorld::Overlap(const geometry::Core& query, PhysicsQueryFilter filter, std::vector<PhysicsShape>& out) {
  const geometry::Aabb box = geometry::BoundsOf(query);
  int32_t* const hits = _scratchCandidates.data();
  const Hot* const hot = _hot.data();
  size_t n = 0;
  ForEachCandidate(box, filter.hitCategories, [&](int32_t i) {
    const Hot& h = hot[i];
    if (Accepts(h, filter) && geometry::Overlaps(query, h.world)) hits[n++] = i;
  });
  // In creation order.
  SortFinds(hits, hits + n, [hot](int32_t a, int32_t b) { return hot[a].serial < hot[b].serial; });
  out.resize(n);
  for (size_t k = 0; k < n; ++k) out[k] = ShapeHandle(hits[k]);
  return n;
}

size_t PhysicsWorld::OverlapBox(Vector2 center, Vector2 size, PhysicsQueryFilter filter,
                                std::vector<PhysicsShape>& out) {
  Vector2 half{std::fabs(size.x) * 0.5f, std::fabs(size.y) * 0.5f};
  return Overlap({geometry::CoreKind::Box, center - half, center + half, 0.0f}, filter, out);
}

size_t PhysicsWorld::CastRay(Vector2 origin, Vector2 translation, PhysicsQueryFilter filter, PhysicsCastMode mode,
                             std::vector<PhysicsCastHit>& out) {
  return Cast(origin, 0.0f, translation, filter, mode, out);
}
size_t PhysicsWorld::CastCircle(Vector2 origin, float radius, Vector2 translation, PhysicsQueryFilter filter,
                                PhysicsCastMode mode, std::vector<PhysicsCastHit>& out) {
  return Cast(origin, std::max(radius, 0.0f), translation, filter, mode, out);
}

size_t PhysicsWorld::Cast(Vector2 origin, float radius, Vector2 translation, PhysicsQueryFilter filter,
                          PhysicsCastMode mode, std::vector<PhysicsCastHit>& out) {
  out.clear();
  const bool closest = mode == PhysicsCastMode::Closest;
  float best = std::numeric_limits<float>::infinity();
  uint64_t bestSerial = 0;
  PhysicsCastHit bestHit;
  auto test = [&](int32_t i) {
    const Hot& hot = _hot[i];
    if (!Accepts(hot, filter)) return;
    auto hit = geometry::Cast(origin, translation, radius, hot.world);
    if (!hit) return;
    PhysicsCastHit h{ShapeHandle(i), hit->point, hit->normal, hit->fraction};
    if (!closest) {
      out.push_back(h);
    } else if (hit->fraction < best || (hit->fraction == best && _shapes[i].serial < bestSerial)) {
      best = hit->fraction;
      bestSerial = _shapes[i].serial;
      bestHit = h;
    }
  };
  if (!std::isfinite(origin.x) || !std::isfinite(origin.y) || !std::isfinite(translation.x) ||
      !std::isfinite(translation.y) || !std::isfinite(radius))
    return 0;

  const Vector2 end = origin + translation;
  if (translation.sqrMagnitude() * 16.0f <= _cellSize * _cellSize || _gw == 0) {
    // Short casts: every shape in the swept bounds.
    geometry::Aabb box{{std::min(origin.x, end.x) - radius, std::min(origin.y, end.y) - radius},
                       {std::max(origin.x, end.x) + radius, std::max(origin.y, end.y) + radius}};
    ForEachCandidate(box, filter.hitCategories, test);
  } else {
    NextStamp();
    for (int32_t i : _oversized) {
      _hot[i].stamp = _stamp;
      test(i);
    }
    // Walk the cells the centre passes (in cell units), looking `ring` cells to each side.
    // A ray's cells are exactly the ones it passes; a circle also looks at the cells within its
    // radius (its contact point lies within the radius of the centre's cell).
    const int32_t ring = static_cast<int32_t>(std::ceil(radius / _cellSize));
    const double px = origin.x / _cellSize, py = origin.y / _cellSize;
    const double dx = translation.x / _cellSize, dy = translation.y / _cellSize;
    // Clip to the grid rectangle grown by the ring.
    double t0 = 0.0, t1 = 1.0;
    const double lo[2] = {double(_gx0 - ring), double(_gy0 - ring)};
    const double hi[2] = {double(_gx0 + _gw + ring), double(_gy0 + _gh + ring)};
    const double p[2] = {px, py}, d[2] = {dx, dy};
    bool inside = true;
    for (int k = 0; k < 2 && inside; ++k) {
      if (std::fabs(d[k]) < 1e-12) {
        inside = p[k] >= lo[k] && p[k] <= hi[k];
        continue;
      }
      double a = (lo[k] - p[k]) / d[k], b = (hi[k] - p[k]) / d[k];
      if (a > b) std::swap(a, b);
      t0 = std::max(t0, a);
      t1 = std::min(t1, b);
      inside = t0 <= t1;
    }
    if (inside) {
      double sx = px + dx * t0, sy = py + dy * t0;
      int32_t ix = static_cast<int32_t>(std::floor(sx)), iy = static_cast<int32_t>(std::floor(sy));
      const int32_t stepX = dx > 0 ? 1 : -1, stepY = dy > 0 ? 1 : -1;
      const double inf = std::numeric_limits<double>::infinity();
      const double deltaX = std::fabs(dx) < 1e-12 ? inf : 1.0 / std::fabs(dx);
      const double deltaY = std::fabs(dy) < 1e-12 ? inf : 1.0 / std::fabs(dy);
      double maxX = deltaX == inf ? inf : t0 + (dx > 0 ? (ix + 1 - sx) : (sx - ix)) * deltaX;
      double maxY = deltaY == inf ? inf : t0 + (dy > 0 ? (iy + 1 - sy) : (sy - iy)) * deltaY;
      double enter = t0;
      for (int guard = 0; guard < 1 << 20; ++guard) {
        if (closest && enter > best) break;
        for (int32_t y = iy - ring; y <= iy + ring; ++y)
          for (int32_t x = ix - ring; x <= ix + ring; ++x) VisitCell(x, y, nullptr, filter.hitCategories, test);
        if (maxX < maxY) {
          enter = maxX;
          ix += stepX;
          maxX += deltaX;
        } else {
          enter = maxY;
          iy += stepY;
          maxY += deltaY;
        }
        if (enter > t1) break;
      }
    }
  }
  if (closest) {
    if (std::isfinite(best)) out.push_back(bestHit);
    return out.size();
  }
  std::sort(out.begin(), out.end(), [&](const PhysicsCastHit& a, const PhysicsCastHit& b) {
    if (a.fraction != b.fraction) return a.fraction < b.fraction;
    return _shapes[a.shape._index].serial < _shapes[b.shape._index].serial;
  });
  return out.size();
}

// ---- step ----

bool PhysicsWorld::PairAccepted(const Hot& t, const Hot& v) {
  if (!t.triggerEvents || !v.triggerEvents) return false;
  if (t.group != 0 && t.group == v.group) return t.group > 0;
  return (t.categories & v.contactMask) != 0 && (v.categories & t.contactMask) != 0;
}

void PhysicsWorld::Step() {
  if (_stepping) {
    Log::Error("[PhysicsWorld] Step called from inside a trigger callback; ignored");
    return;
  }
  _stepping = true;
  _debugCircles.clear();
  struct Guard {
    bool& flag;
    ~Guard() { flag = false; }
  } guard{_stepping};

  for (int32_t i : _followers) {
    if (Transform* t = _bodies[i].follow.Get()) MoveBody(i, t->position());
  }

  // Pairs come out sorted: triggers are kept in creation order, and each trigger's visitors
  // are sorted as they are found.
  _scratchPairs.clear();
  auto less = [](const Pair& a, const Pair& b) {
    return a.triggerSerial != b.triggerSerial ? a.triggerSerial < b.triggerSerial : a.visitorSerial < b.visitorSerial;
  };
  for (int32_t ti : _triggers) {
    // The listener first: in a crowd most triggers have none, and their hot fields stay unread.
    const Shape& t = _shapes[ti];
    if (_pairsForCallbackTriggersOnly && (t.triggerCallback == nullptr || !t.def.callbackTarget.Get())) continue;
    const Hot& th = _hot[ti];
    if (!th.triggerEvents) continue;
    const size_t first = _scratchPairs.size();
    // Outside a group the trigger's mask must take the visitor's categories (PairAccepted); in
    // every case the trigger lists only the visitors it takes (and, listing for its callback
    // alone, only those its callback hears).
    PhysicsMask visitors = (th.group != 0 ? kPhysicsMaskAll : th.contactMask) & th.triggerVisitors;
    if (_pairsForCallbackTriggersOnly) visitors &= t.heardVisitors;
    ForEachCandidate(th.bounds, visitors, [&](int32_t vi) {
      const Hot& vh = _hot[vi];
      if (vh.body == th.body || !PairAccepted(th, vh) || !geometry::Overlaps(th.world, vh.world)) return;
      const Shape& v = _shapes[vi];
      _scratchPairs.push_back({t.serial, v.serial, ti, vi, t.generation, v.generation});
    }, &t);
    // A trigger in a crowd (enemies bunched at the Vordan) meets many.
    SortFinds(_scratchPairs.data() + first, _scratchPairs.data() + _scratchPairs.size(), less);
  }

  _begins.clear();
  _stays.clear();
  _ends.swap(_pendingEnds);
  _pendingEnds.clear();
  auto event = [&](const Pair& p) {
    return PhysicsTriggerEvent{PhysicsShape(_id, p.trigger, p.triggerGen), PhysicsShape(_id, p.visitor, p.visitorGen)};
  };
  size_t i = 0, j = 0;
  while (i < _pairs.size() || j < _scratchPairs.size()) {
    if (j == _scratchPairs.size() || (i < _pairs.size() && less(_pairs[i], _scratchPairs[j]))) {
      _ends.push_back(event(_pairs[i++]));
    } else if (i == _pairs.size() || less(_scratchPairs[j], _pairs[i])) {
      _begins.push_back(event(_scratchPairs[j++]));
    } else {
      _stays.push_back(event(_scratchPairs[j++]));
      ++i;
    }
  }
  _pairs.swap(_scratchPairs);

  if (_autoTriggerCallbacks) Deliver();
}

void PhysicsWorld::Deliver() {
  enum Kind { Begin, Stay, End };
  auto send = [&](const std::vector<PhysicsTriggerEvent>& list, Kind kind) {
    for (size_t i = 0; i < list.size(); ++i) {
      const PhysicsTriggerEvent e = list[i];
      const Shape* trigger = LiveShape(e.triggerShape);
      if (!trigger) continue;
      if (trigger->triggerCallback == nullptr || !trigger->def.callbackTarget.Get()) continue;
      PhysicsTriggerCallback* target = trigger->triggerCallback;
      try {
        if (kind == Begin) target->OnTriggerBegin2D(e);
        else if (kind == Stay) target->OnTriggerStay2D(e);
        else target->OnTriggerEnd2D(e);
      } catch (...) {
        LogException("trigger callback", std::current_exception());
      }
    }
  };
  send(_begins, Begin);
  send(_stays, Stay);
  send(_ends, End);
}

}  // namespace engine
