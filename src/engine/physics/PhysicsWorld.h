#pragma once
// A 2D world of static and kinematic bodies that nothing simulates: owners move their bodies,
// the world answers overlap and cast queries and reports trigger pairs. Deterministic: the
// same calls in the same order give the same results and events, in the same order.
//
// Shapes sit on a uniform grid (cells of `cellSize` world units; a shape whose bounds would
// cover more than kMaxCellsPerShape cells is kept in a list every query checks instead).
//
// Step (frame step 4 for the default world): kinematic bodies that follow a transform take its
// world position; then every pair of a trigger shape and another shape of another body that
// overlap (both with trigger events on, accepted by each other's masks and the group rule, the
// visitor of a category the trigger lists pairs for) is
// compared with the previous step's pairs: a new pair gives a begin event, a kept pair a stay
// event, a pair that ended (moved apart, masks changed, visitor destroyed) an end event.
// Trigger-vs-trigger pairs are reported once for each side as trigger; static shapes are
// visitors like any other. A destroyed trigger ends its pairs without events; a destroyed
// visitor ends its pairs with an end event at the next step (its handle is then invalid). The
// event lists of the last step are readable until the next step; while trigger callbacks are
// on, the step then hands each event to the callback target of its trigger shape (begin, stay,
// end, each in order), skipping events whose trigger was destroyed meanwhile. A callback may
// create, move and destroy bodies and run queries; it may not step the world.
//
// Queries report every shape that passes the filter, in creation order (overlaps) or by
// fraction and then creation order (casts), into a caller's buffer that is cleared first and
// keeps its capacity; they return the number of hits. Main thread only.

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/ShapeGeometry.h"
#include "engine/ui/Color.h"

namespace engine {

class Engine;

struct PhysicsWorldDefinition {
  float cellSize = 1.0f;
  bool autoTriggerCallbacks = true;
  bool autoContactCallbacks = false;
};

class PhysicsWorld {
 public:
  static constexpr int32_t kMaxCellsPerShape = 256;
  static constexpr int32_t kMaxGridCells = 1 << 16;

  explicit PhysicsWorld(const PhysicsWorldDefinition& def = {});
  ~PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // The world of the current engine runtime, stepped in frame step 4 (made on first use, gone
  // with the runtime; without a runtime a process-wide world that only steps when told).
  static PhysicsWorld& Default();
  void Attach(Engine& engine);

  // The world a handle names, or nullptr once it is gone.
  static PhysicsWorld* FromId(uint32_t id) {
    if (s_worlds == nullptr || id == 0 || id > s_worlds->size()) return nullptr;
    return (*s_worlds)[id - 1];
  }
  uint32_t id() const { return _id; }

  // The world's switches for delivering trigger events (and contact events, which a world
  // without dynamics never produces) to callback targets.
  bool autoTriggerCallbacks() const { return _autoTriggerCallbacks; }
  void SetAutoTriggerCallbacks(bool on) { _autoTriggerCallbacks = on; }
  bool autoContactCallbacks() const { return _autoContactCallbacks; }
  void SetAutoContactCallbacks(bool on) { _autoContactCallbacks = on; }
  // When on, the step builds pairs only for trigger shapes that have a live callback target, and
  // only with visitors of the categories that target hears (PhysicsTriggerCallback::HeardVisitors),
  // so the event lists hold just the events that can be delivered and acted on: a crowd of
  // triggers nobody listens to (enemies meeting enemies) or of shots that ignore each other costs
  // nothing. Off by default (every pair is listed).
  bool pairsForCallbackTriggersOnly() const { return _pairsForCallbackTriggersOnly; }
  void SetPairsForCallbackTriggersOnly(bool on) { _pairsForCallbackTriggersOnly = on; }

  PhysicsBody CreateBody(const PhysicsBodyDefinition& def);
  PhysicsBody CreateBody(PhysicsBodyType type, Vector2 position) {
    PhysicsBodyDefinition def;
    def.type = type;
    def.position = position;
    return CreateBody(def);
  }
  int32_t BodyCount() const { return _liveBodies; }
  int32_t ShapeCount() const { return _liveShapes; }

  void Step();
  const std::vector<PhysicsTriggerEvent>& triggerBeginEvents() const { return _begins; }

  // The debug view: outlines that code asks to see for the current frame. The list is emptied at
  // the start of each step, so what frame steps 5 and 6 draw is what the frame shows; a backend
  // draws it over the world, headless it is only kept.
  struct DebugCircle {
    Vector2 center;
    float radius = 0.0f;
    Color color;
  };
  void DebugDrawCircle(Vector2 center, float radius, Color color) { _debugCircles.push_back({center, radius, color}); }
  const std::vector<DebugCircle>& debugCircles() const { return _debugCircles; }
  const std::vector<PhysicsTriggerEvent>& triggerStayEvents() const { return _stays; }
  const std::vector<PhysicsTriggerEvent>& triggerEndEvents() const { return _ends; }

  size_t OverlapPoint(Vector2 point, PhysicsQueryFilter filter, std::vector<PhysicsShape>& out) {
    return Overlap({geometry::CoreKind::Point, point, point, 0.0f}, filter, out);
  }
  size_t OverlapCircle(Vector2 center, float radius, PhysicsQueryFilter filter, std::vector<PhysicsShape>& out) {
    return Overlap({geometry::CoreKind::Point, center, center, std::max(radius, 0.0f)}, filter, out);
  }
  size_t OverlapCapsule(Vector2 center1, Vector2 center2, float radius, PhysicsQueryFilter filter,
                        std::vector<PhysicsShape>& out) {
    return Overlap({geometry::CoreKind::Segment, center1, center2, std::max(radius, 0.0f)}, filter, out);
  }
  size_t OverlapBox(Vector2 center, Vector2 size, PhysicsQueryFilter filter, std::vector<PhysicsShape>& out);
  size_t CastRay(Vector2 origin, Vector2 translation, PhysicsQueryFilter filter, PhysicsCastMode mode,
                 std::vector<PhysicsCastHit>& out);
  size_t CastCircle(Vector2 origin, float radius, Vector2 translation, PhysicsQueryFilter filter,
                    PhysicsCastMode mode, std::vector<PhysicsCastHit>& out);

 private:
  friend class PhysicsBody;
  friend class PhysicsShape;

  struct Body {
    uint32_t generation = 1;
    bool live = false;
    PhysicsBodyType type = PhysicsBodyType::Static;
    Vector2 position;
    PhysicsUserData userData;
    Ref<Transform> follow;
    bool fastCollisions = false;
    std::vector<int32_t> shapes;
  };
  // The handle check, what a move reads and what the step reads of every trigger come first,
  // side by side (the first two cache lines); the rest after.
  struct Shape {
    uint32_t generation = 1;
    bool live = false;
    bool oversized = false;
    PhysicsShapeType type = PhysicsShapeType::Circle;
    int32_t body = -1;
    // Grid cells covered (inclusive), or oversized.
    int32_t cx0 = 0, cy0 = 0, cx1 = -1, cy1 = -1;
    int32_t layer = 0;  // its grid layer (by its categories, fixed at creation)
    // def.callbackTarget as a trigger callback, resolved when the target is set (valid while
    // def.callbackTarget is alive), and the visitor categories it hears.
    PhysicsTriggerCallback* triggerCallback = nullptr;
    PhysicsMask heardVisitors = kPhysicsMaskAll;
    geometry::Core local;  // in the body's frame
    uint64_t serial = 0;  // creation order
    // Its entry's place in each covered cell, row by row from (cx0, cy0).
    std::vector<int32_t> slots;
    PhysicsShapeDefinition def;
    // A polygon's vertices in the body's frame, and placed in the world (the world core's
    // points; the buffer stays put while the shape lives).
    std::vector<Vector2> localPoints;
    std::unique_ptr<Vector2[]> worldPoints;
  };

  // What every candidate visit reads, kept apart from the rest (index = shape index): the bounds,
  // the world core and the filter fields (copies of the shape's definition, kept in step with it),
  // so the trigger-pair walk and the queries stay within this array.
  struct Hot {
    geometry::Aabb bounds;  // of the shape's world core
    uint32_t stamp = 0;     // the last query that visited it
    int32_t body = -1;
    uint64_t serial = 0;    // the shape's creation order (overlaps sort by it)
    geometry::Core world;
    PhysicsMask categories = 0, contactMask = 0, triggerVisitors = 0;
    int32_t group = 0;
    bool triggerEvents = false;
  };
  struct Pair {
    uint64_t triggerSerial, visitorSerial;
    int32_t trigger, visitor;
    uint32_t triggerGen, visitorGen;
  };

  Body* LiveBody(const PhysicsBody& h) {
    if (h._world != _id || h._index < 0 || static_cast<size_t>(h._index) >= _bodies.size()) return nullptr;
    Body& b = _bodies[h._index];
    return b.live && b.generation == h._generation ? &b : nullptr;
  }
  const Body* LiveBody(const PhysicsBody& h) const { return const_cast<PhysicsWorld*>(this)->LiveBody(h); }
  Shape* LiveShape(const PhysicsShape& h) {
    if (h._world != _id || h._index < 0 || static_cast<size_t>(h._index) >= _shapes.size()) return nullptr;
    Shape& s = _shapes[h._index];
    return s.live && s.generation == h._generation ? &s : nullptr;
  }
  const Shape* LiveShape(const PhysicsShape& h) const { return const_cast<PhysicsWorld*>(this)->LiveShape(h); }
  // What a handle names: its world (null once gone) and its live record there (null once the
  // world, the body or the shape is gone). Every handle call starts with this lookup.
  template <class Record>
  struct Found {
    PhysicsWorld* world;
    Record* record;
  };
  static Found<Body> Find(const PhysicsBody& h) {
    PhysicsWorld* w = FromId(h._world);
    return {w, w != nullptr ? w->LiveBody(h) : nullptr};
  }
  static Found<Shape> Find(const PhysicsShape& h) {
    PhysicsWorld* w = FromId(h._world);
    return {w, w != nullptr ? w->LiveShape(h) : nullptr};
  }
  PhysicsBody BodyHandle(int32_t index) const { return {_id, index, _bodies[index].generation}; }
  PhysicsShape ShapeHandle(int32_t index) const { return {_id, index, _shapes[index].generation}; }

  PhysicsShape AddShape(int32_t body, PhysicsShapeType type, const PhysicsShapeDefinition& def, geometry::Core local,
                        std::vector<Vector2> polygon = {});
  // The shape's world core from its local one and its body's position (the polygon's vertices
  // out of line: every move of every other shape passes this).
  void PlaceCore(int32_t index) {
    Shape& s = _shapes[index];
    Hot& hot = _hot[index];
    const Vector2 position = _bodies[s.body].position;
    hot.world = s.local;
    hot.world.a += position;
    hot.world.b += position;
    if (s.type == PhysicsShapeType::Polygon) [[unlikely]] PlacePolygon(s, hot, position);
    hot.bounds = geometry::BoundsOf(hot.world);
  }
  static void PlacePolygon(Shape& s, Hot& hot, Vector2 position);
  // Resolves def.callbackTarget as the shape's trigger callback and the categories it hears.
  static void ResolveCallback(Shape& s);
  void DestroyShapeAt(int32_t index);
  void DestroyBodyAt(int32_t index);
  void MoveBody(int32_t index, Vector2 position);
  void PlaceShape(int32_t index);
  void GridInsert(int32_t index);
  void GridRemove(int32_t index);
  int32_t CellOf(float v) const;
  // Whether CellOf(v) == cell, cheaper (the test of a moved shape that keeps its cells).
  bool InCell(float v, int32_t cell) const;
  // The place of cell (cx, cy), which lies in the grid rectangle, in a layer's cells.
  size_t CellIndex(int32_t cx, int32_t cy) const { return static_cast<size_t>((cy - _gy0) * _gw + (cx - _gx0)); }
  // Calls fn(cell, x, y) for each cell a gridded shape covers, row by row from (cx0, cy0): the
  // order of its slots.
  template <class Fn>
  void ForEachCoveredCell(const Shape& s, Fn&& fn) const;
  // The place of cell (cx, cy) among the cells the shape covers (an index into its slots).
  static size_t SlotIndex(const Shape& s, int32_t cx, int32_t cy) {
    return static_cast<size_t>((cy - s.cy0) * (s.cx1 - s.cx0 + 1) + (cx - s.cx0));
  }
  float _inverseCellSize = 1.0f;
  // Whether the grid rectangle holds the cells (cx0, cy0)..(cx1, cy1).
  bool GridCovers(int32_t cx0, int32_t cy0, int32_t cx1, int32_t cy1) const {
    return _gw > 0 && cx0 >= _gx0 && cy0 >= _gy0 && cx1 < _gx0 + _gw && cy1 < _gy0 + _gh;
  }
  // Grows the grid rectangle to hold the cells; false when it would pass kMaxGridCells.
  bool GrowGridFor(int32_t cx0, int32_t cy0, int32_t cx1, int32_t cy1);
  // Starts a query's visit marks.
  void NextStamp();
  // Calls fn for the cell's shapes of one of `categories` not yet visited by this query (and,
  // given a box, only for those whose bounds meet it).
  template <class Fn>
  void VisitCell(int32_t cx, int32_t cy, const geometry::Aabb* box, PhysicsMask categories, Fn&& fn);

  static bool Accepts(const Hot& h, PhysicsQueryFilter filter) {
    return (h.categories & filter.hitCategories) != 0 && (h.contactMask & filter.categories) != 0;
  }
  static bool PairAccepted(const Hot& trigger, const Hot& visitor);
  // Calls fn(shapeIndex) once for every live shape of one of `categories` whose bounds meet the
  // box. Given the shape the box bounds, a gridded one's own cells are the box's.
  template <class Fn>
  void ForEachCandidate(const geometry::Aabb& box, PhysicsMask categories, Fn&& fn, const Shape* boxOf = nullptr);
  size_t Overlap(const geometry::Core& query, PhysicsQueryFilter filter, std::vector<PhysicsShape>& out);
  size_t Cast(Vector2 origin, float radius, Vector2 translation, PhysicsQueryFilter filter, PhysicsCastMode mode,
              std::vector<PhysicsCastHit>& out);
  void Deliver();
  // Keeps the body in the list of those the step moves to their transforms (or takes it out).
  void SetFollowing(int32_t body, bool on);

  // Every world made in the process, index = id - 1 (a destroyed one leaves nullptr). Made with
  // the first world and never freed, so a world torn down at exit still finds it; read on every
  // handle call, so the lookup is a plain load with no guard.
  static inline std::vector<PhysicsWorld*>* s_worlds = nullptr;

  uint32_t _id;
  float _cellSize;
  bool _autoTriggerCallbacks;
  bool _autoContactCallbacks;
  std::vector<Body> _bodies;
  std::vector<Shape> _shapes;
  std::vector<Hot> _hot;
  std::vector<int32_t> _freeBodies;
  std::vector<int32_t> _freeShapes;
  int32_t _liveBodies = 0;
  int32_t _liveShapes = 0;
  uint64_t _nextSerial = 1;
  // A cell's shape with its categories (fixed at creation) and its bounds (kept in step with
  // the shape's), so a query passes over the shapes out of its reach without reading them.
  struct CellEntry {
    geometry::Aabb bounds;
    PhysicsMask categories;
    int32_t shape;
  };
  // The grid keeps a layer of cells for each categories value (the first kMaxGridLayers values
  // met; later ones share the last layer), so a query walks only the layers of the categories it
  // looks for: an enemy sweep or a wall test never steps over the bullets crowding the same
  // cells. Each layer is a dense grid over the cell rectangle [_gx0, _gx0 + _gw) x
  // [_gy0, _gy0 + _gh), grown to take new shapes up to kMaxGridCells cells; shapes beyond it are
  // oversized.
  static constexpr size_t kMaxGridLayers = 16;
  struct Layer {
    PhysicsMask categories = 0;  // of every shape it holds
    std::vector<std::vector<CellEntry>> cells;
    // The cells any of its shapes has taken so far (grown, never shrunk: empty until the first):
    // a walk over cells outside them (shots flown past the field, a query away from the crowd)
    // passes the layer over without reading its cells.
    int32_t x0 = INT32_MAX, y0 = INT32_MAX, x1 = INT32_MIN, y1 = INT32_MIN;
  };
  int32_t LayerFor(PhysicsMask categories);
  std::vector<Layer> _layers;
  int32_t _gx0 = 0, _gy0 = 0, _gw = 0, _gh = 0;
  std::vector<int32_t> _oversized;
  uint32_t _stamp = 0;
  std::vector<int32_t> _followers;  // live kinematic bodies with a follow transform, by index
  std::vector<int32_t> _triggers;  // live trigger shapes in creation order
  std::vector<Pair> _pairs;        // pairs at the last step, sorted by serials
  std::vector<Pair> _scratchPairs;
  // An overlap's hits, as long as the shape array (a query visits each shape at most once).
  std::vector<int32_t> _scratchCandidates;
  std::vector<PhysicsTriggerEvent> _pendingEnds;  // visitors destroyed since the last step
  std::vector<PhysicsTriggerEvent> _begins, _stays, _ends;
  bool _stepping = false;
  std::vector<DebugCircle> _debugCircles;
  bool _pairsForCallbackTriggersOnly = false;
};

inline bool PhysicsBody::IsValid() const { return PhysicsWorld::Find(*this).record != nullptr; }
inline Vector2 PhysicsBody::position() const {
  const auto found = PhysicsWorld::Find(*this);
  return found.record != nullptr ? found.record->position : Vector2{};
}
inline void PhysicsBody::SetPosition(Vector2 position) const {
  if (const auto found = PhysicsWorld::Find(*this); found.record != nullptr) found.world->MoveBody(_index, position);
}
inline bool PhysicsShape::IsValid() const { return PhysicsWorld::Find(*this).record != nullptr; }
inline PhysicsBody PhysicsShape::body() const {
  const auto found = PhysicsWorld::Find(*this);
  return found.record != nullptr ? found.world->BodyHandle(found.record->body) : PhysicsBody{};
}
inline Object* PhysicsShape::owner() const {
  const auto found = PhysicsWorld::Find(*this);
  return found.record != nullptr ? found.world->_bodies[found.record->body].userData.owner.Get() : nullptr;
}

}  // namespace engine
