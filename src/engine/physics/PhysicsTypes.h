#pragma once
// Handles, definitions, filters and results of the 2D physics world (PhysicsWorld.h).
//
// Bodies and shapes are handles: small values that name a slot of their world and the
// generation it had. A handle is valid while its world exists and its body or shape has not
// been destroyed; a default handle is never valid. Every operation on an invalid handle does
// nothing and answers the neutral value (false, zero, none).

#include <cstdint>
#include <type_traits>
#include <vector>

#include "engine/core/Vector2.h"
#include "engine/object/ComponentCast.h"
#include "engine/object/Object.h"
#include "engine/object/Ref.h"

namespace engine {

class Object;
class Transform;
class PhysicsWorld;

// 64-bit category sets.
using PhysicsMask = uint64_t;
inline constexpr PhysicsMask kPhysicsMaskAll = ~PhysicsMask{0};
inline constexpr PhysicsMask kPhysicsMaskNone = 0;
constexpr PhysicsMask PhysicsBit(int bit) { return PhysicsMask{1} << bit; }

enum class PhysicsBodyType : uint8_t { Static, Kinematic };
enum class PhysicsShapeType : uint8_t { Circle, Capsule, Box, Polygon };

// What a body carries for its owner: the owning object (read back from query hits and trigger
// events) and one flag.
struct PhysicsUserData {
  Ref<Object> owner;
  bool flag = false;
};

struct CircleGeometry {
  Vector2 center;  // in the body's frame
  float radius = 0.5f;
};
struct CapsuleGeometry {
  Vector2 center1;  // in the body's frame
  Vector2 center2;
  float radius = 0.5f;
};
struct BoxGeometry {
  Vector2 size{1.0f, 1.0f};  // full width and height
  Vector2 offset;            // centre in the body's frame
};
// A convex polygon in the body's frame, of 3 to geometry::kMaxPolygonVertices vertices (a shape
// takes their convex hull, counter-clockwise). A longer or concave outline is made of several
// shapes (PhysicsBody::CreatePolygonShapes).
struct PolygonGeometry {
  std::vector<Vector2> points;
};

// Receives the trigger events of the trigger shapes that name it as their callback target
// (while the world's trigger callbacks are on). Implemented by components.
struct PhysicsTriggerEvent;
class PhysicsTriggerCallback {
 public:
  virtual ~PhysicsTriggerCallback() = default;
  virtual void OnTriggerBegin2D(const PhysicsTriggerEvent& /*e*/) {}
  virtual void OnTriggerStay2D(const PhysicsTriggerEvent& /*e*/) {}
  virtual void OnTriggerEnd2D(const PhysicsTriggerEvent& /*e*/) {}
  // The categories of the visitors whose events this target acts on (all unless it says less),
  // asked once when a shape names it as its callback target. A world that builds pairs for
  // callback triggers only lists no pair of such a trigger with a visitor of none of them: their
  // events would reach a target that drops them.
  virtual PhysicsMask HeardVisitors() const { return kPhysicsMaskAll; }
};

struct PhysicsShapeDefinition {
  PhysicsMask categories = PhysicsBit(0);  // what the shape is
  PhysicsMask contactMask = kPhysicsMaskAll;  // what it accepts contacts from
  // Shapes of one non-zero group always meet (positive) or never meet (negative); otherwise the
  // masks decide.
  int32_t group = 0;
  bool isTrigger = false;
  // Whether the shape takes part in trigger events, as trigger or as visitor.
  bool triggerEvents = true;
  // As a trigger: the visitor categories it lists pairs (and so events) for. Queries do not read
  // it; a trigger whose callback ignores some visitors (a bullet meeting bullets) leaves them out
  // here, so those pairs are never built.
  PhysicsMask triggerVisitors = kPhysicsMaskAll;
  // A component implementing PhysicsTriggerCallback that hears this trigger's events.
  Ref<Object> callbackTarget;
};

struct PhysicsBodyDefinition {
  PhysicsBodyType type = PhysicsBodyType::Static;
  Vector2 position;
  PhysicsUserData userData;
  // A kinematic body that names a transform takes its world position at every step.
  Ref<Transform> followTransform;
  // Kept for callers that ask for it; trigger pairs are found from positions at each step.
  bool fastCollisionsAllowed = false;
};

class PhysicsShape;

class PhysicsBody {
 public:
  PhysicsBody() = default;
  inline bool IsValid() const;
  PhysicsWorld* world() const;
  PhysicsBodyType type() const;
  inline Vector2 position() const;
  // Moves the body (and its shapes) at once: queries see the new place; trigger pairs change
  // at the next step.
  inline void SetPosition(Vector2 position) const;
  PhysicsUserData userData() const;
  void SetUserData(PhysicsUserData data) const;
  Ref<Transform> followTransform() const;
  void SetFollowTransform(Ref<Transform> transform) const;
  std::vector<PhysicsShape> shapes() const;
  PhysicsShape CreateShape(const PhysicsShapeDefinition& def, const CircleGeometry& g) const;
  PhysicsShape CreateShape(const PhysicsShapeDefinition& def, const CapsuleGeometry& g) const;
  PhysicsShape CreateShape(const PhysicsShapeDefinition& def, const BoxGeometry& g) const;
  // No shape (an invalid handle) when the hull of the points has fewer than 3 or more than
  // geometry::kMaxPolygonVertices vertices.
  PhysicsShape CreateShape(const PhysicsShapeDefinition& def, const PolygonGeometry& g) const;
  // A simple outline (either winding) split into convex polygons, one shape each with the same
  // definition; none when it spans no area.
  std::vector<PhysicsShape> CreatePolygonShapes(const PhysicsShapeDefinition& def, const PolygonGeometry& outline) const;
  // Destroys the body and its shapes; true when it was valid.
  bool Destroy() const;

  friend bool operator==(const PhysicsBody&, const PhysicsBody&) = default;

 private:
  friend class PhysicsWorld;
  friend class PhysicsShape;
  PhysicsBody(uint32_t world, int32_t index, uint32_t generation)
      : _world(world), _index(index), _generation(generation) {}
  uint32_t _world = 0;
  int32_t _index = -1;
  uint32_t _generation = 0;
};

class PhysicsShape {
 public:
  PhysicsShape() = default;
  inline bool IsValid() const;
  inline PhysicsBody body() const;
  PhysicsShapeType type() const;
  PhysicsMask categories() const;
  PhysicsMask contactMask() const;
  int32_t group() const;
  bool isTrigger() const;
  bool triggerEvents() const;
  void SetTriggerEvents(bool on) const;
  PhysicsMask triggerVisitors() const;
  // Pairs with visitors it no longer takes end at the next step.
  void SetTriggerVisitors(PhysicsMask categories) const;
  void SetCallbackTarget(Ref<Object> target) const;
  // The geometry in the body's frame (only the one of the shape's type is meaningful).
  CircleGeometry circle() const;
  CapsuleGeometry capsule() const;
  BoxGeometry box() const;
  PolygonGeometry polygon() const;
  // The owner in the user data of the shape's body, or nullptr.
  inline Object* owner() const;
  // The owner as a T, or nullptr; a component type is read from the cast table (owners are
  // looked up on every query hit and trigger event).
  template <class T>
  T* GetOwner() const {
    Object* found = owner();
    if constexpr (std::is_base_of_v<Component, T>) {
      return found != nullptr && found->IsComponent() ? ComponentCast<T>(static_cast<Component*>(found)) : nullptr;
    } else {
      return dynamic_cast<T*>(found);
    }
  }
  bool Destroy() const;

  friend bool operator==(const PhysicsShape&, const PhysicsShape&) = default;

 private:
  friend class PhysicsWorld;
  PhysicsShape(uint32_t world, int32_t index, uint32_t generation)
      : _world(world), _index(index), _generation(generation) {}
  uint32_t _world = 0;
  int32_t _index = -1;
  uint32_t _generation = 0;
};

// A query's own categories and the categories it reports: a shape is reported when its
// categories meet hitCategories and its contact mask meets categories.
struct PhysicsQueryFilter {
  PhysicsMask categories = kPhysicsMaskAll;
  PhysicsMask hitCategories = kPhysicsMaskAll;
  static constexpr PhysicsQueryFilter All() { return {}; }
};

struct PhysicsCastHit {
  PhysicsShape shape;
  Vector2 point;   // on the hit shape's surface (the cast's origin when it starts inside)
  Vector2 normal;  // the surface's outward normal; zero when the cast starts inside
  float fraction = 0.0f;  // of the translation
};

enum class PhysicsCastMode : uint8_t { Closest, AllByFraction };

struct PhysicsTriggerEvent {
  PhysicsShape triggerShape;
  PhysicsShape visitorShape;
  friend bool operator==(const PhysicsTriggerEvent&, const PhysicsTriggerEvent&) = default;
};

}  // namespace engine

// The handle calls made on every query hit, trigger event and move are defined inline there.
#include "engine/physics/PhysicsWorld.h"
