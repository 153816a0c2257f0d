#pragma once
// The battle's building blocks over the engine's 2D physics world: bodies with one shape that
// remember their owner object, overlap and cast queries with the battle's filters, and reading
// the owner of a hit or trigger event back. Bodies belong to their callers, which move them each
// frame (SyncBodyToTransform) and destroy them (SafeDestroy) when released.
//
// Every created shape starts from the world's default shape settings and gets the caller's
// categories, a contact mask of all categories, group 0 and the caller's trigger flag. Query
// results are the caller's to drop within the frame; the forms taking a buffer clear it first and
// keep its capacity. Main thread only.

#include <optional>
#include <utility>
#include <vector>

#include "engine/core/Vector2.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {
class Object;
class Transform;
}  // namespace engine

namespace game::physics {

using BodyAndShape = std::pair<engine::PhysicsBody, engine::PhysicsShape>;

struct LowLevelPhysicsHelper {
  // Below this a capsule's radius is raised (creation) or the query is empty (overlap).
  static constexpr float MIN_RADIUS = 0.001f;
  // Capsule centres closer than 0.01 (squared distance below this) make a circle instead.
  static constexpr float DEGENERATE_SQR_LENGTH = 0.0001f;

  // Switches on the world's delivery of trigger and contact events when either is off.
  static void EnsureWorldCallbacks(engine::PhysicsWorld& world);

  static BodyAndShape CreateStaticCircle(engine::PhysicsWorld& world, engine::Vector2 position, float radius,
                                         bool isTrigger, engine::PhysicsMask categories,
                                         engine::Object* owner = nullptr);
  // A kinematic circle centred at `center` in the body's frame; a given transform is followed by
  // the body at every physics step. A fast body (a bullet) asks for fast collisions.
  static BodyAndShape CreateKinematicCircle(engine::PhysicsWorld& world, engine::Vector2 position, float radius,
                                            bool isTrigger, engine::PhysicsMask categories,
                                            engine::Vector2 center = {}, engine::Transform* transformObject = nullptr,
                                            engine::Object* owner = nullptr, bool fastCollisionsAllowed = false);
  // A static capsule (centres in the body's frame); a radius below MIN_RADIUS is raised to it, and
  // centres closer than 0.01 give a circle at the first centre.
  static BodyAndShape CreateStaticCapsule(engine::PhysicsWorld& world, engine::Vector2 position,
                                          const engine::CapsuleGeometry& geometry, engine::PhysicsMask categories,
                                          bool isTrigger, engine::Object* owner = nullptr);
  // A static box of full `size`, its body at position + offset.
  // A static body of convex polygons: the outline (in the body's frame) split by the physics
  // world, one shape per piece; no shapes when it spans no area.
  static std::pair<engine::PhysicsBody, std::vector<engine::PhysicsShape>> CreateStaticPolygons(
      engine::PhysicsWorld& world, engine::Vector2 position, const std::vector<engine::Vector2>& outline,
      engine::PhysicsMask categories, bool isTrigger, engine::Object* owner = nullptr);
  static BodyAndShape CreateStaticBox(engine::PhysicsWorld& world, engine::Vector2 position, engine::Vector2 size,
                                      engine::Vector2 offset, engine::PhysicsMask categories, bool isTrigger,
                                      engine::Object* owner = nullptr);

  // Moves a valid body; an invalid one is ignored.
  static void SyncBodyToTransform(const engine::PhysicsBody& body, engine::Vector2 targetPosition);

  static size_t OverlapCircle(engine::PhysicsWorld& world, engine::Vector2 center, float radius,
                              engine::PhysicsQueryFilter filter, std::vector<engine::PhysicsShape>& out);
  static std::vector<engine::PhysicsShape> OverlapCircle(engine::PhysicsWorld& world, engine::Vector2 center,
                                                         float radius, engine::PhysicsQueryFilter filter);
  // Empty for a radius below MIN_RADIUS or any coordinate or radius that is not a number; a
  // circle at startPos when the two points are closer than 0.01.
  static size_t OverlapCapsule(engine::PhysicsWorld& world, engine::Vector2 startPos, engine::Vector2 endPos,
                               float radius, engine::PhysicsQueryFilter filter,
                               std::vector<engine::PhysicsShape>& out);
  static std::vector<engine::PhysicsShape> OverlapCapsule(engine::PhysicsWorld& world, engine::Vector2 startPos,
                                                          engine::Vector2 endPos, float radius,
                                                          engine::PhysicsQueryFilter filter);
  static size_t OverlapPoint(engine::PhysicsWorld& world, engine::Vector2 point, engine::PhysicsQueryFilter filter,
                             std::vector<engine::PhysicsShape>& out);
  static std::vector<engine::PhysicsShape> OverlapPoint(engine::PhysicsWorld& world, engine::Vector2 point,
                                                        engine::PhysicsQueryFilter filter);
  // The closest hit of a circle (or a ray) moved from origin along the normalised direction.
  static std::optional<engine::PhysicsCastHit> CastCircle(engine::PhysicsWorld& world, engine::Vector2 origin,
                                                          float radius, engine::Vector2 direction, float distance,
                                                          engine::PhysicsQueryFilter filter);
  static std::optional<engine::PhysicsCastHit> Raycast(engine::PhysicsWorld& world, engine::Vector2 origin,
                                                       engine::Vector2 direction, float distance,
                                                       engine::PhysicsQueryFilter filter);

  // Whether the point lies in a shape of the Vordan's (Base) or the walls' category in the
  // default world.
  static bool IsInsideBase(engine::Vector2 position);
  static bool IsInsideWall(engine::Vector2 position);
  // Whether the shape is a box whose width covers both x and the lane's centre line (x 0): a wall
  // across the lane above or below a point at x (the top wall enemies enter through, the floor),
  // not a side wall beside it or around it.
  static bool LiesAcrossTheLane(const engine::PhysicsShape& shape, float x);

  // Destroys a valid body and clears the handle; the two-handle form always clears the shape too.
  static void SafeDestroy(engine::PhysicsBody& body);
  static void SafeDestroy(engine::PhysicsBody& body, engine::PhysicsShape& shape);

  // The owner of the hit shape's body when it is a T; nullptr for an invalid hit or another type.
  template <class T>
  static T* GetOwner(const engine::PhysicsShape& hit) {
    return hit.IsValid() ? hit.GetOwner<T>() : nullptr;
  }
  template <class T>
  static T* GetOwner(const engine::PhysicsCastHit& hit) {
    return GetOwner<T>(hit.shape);
  }
  template <class T>
  static T* GetOwner(const std::optional<engine::PhysicsCastHit>& hit) {
    return hit ? GetOwner<T>(hit->shape) : nullptr;
  }
  // True and the owner when the event's visitor shape and its body are valid and the body's
  // owner is a T; otherwise false and nullptr.
  template <class T>
  static bool TryGetOwnerFromTrigger(const engine::PhysicsTriggerEvent& e, T*& owner) {
    owner = nullptr;
    if (!e.visitorShape.IsValid() || !e.visitorShape.body().IsValid()) return false;
    owner = e.visitorShape.GetOwner<T>();
    return owner != nullptr;
  }
};

}  // namespace game::physics
