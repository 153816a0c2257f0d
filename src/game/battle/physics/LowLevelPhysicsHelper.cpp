/*
 * Creates bodies with their shapes in a physics world, asks what lies at a point, in an area or
 * along a path, and takes bodies down again. The creators all go through MakeBody, which switches
 * on the world's callbacks before the body exists, and through ShapeDef for the shape settings.
 * Area queries and casts take their world from the caller, while the base and wall tests use the
 * default world. Those tests and the casts reuse static lists, so what they return is a plain
 * answer or a copy, not a view into a list.
 */
#include "game/battle/physics/LowLevelPhysicsHelper.h"

#include <cmath>

#include "engine/object/Object.h"
#include "engine/object/Transform.h"
#include "game/battle/physics/PhysicsLayerMapping.h"

namespace game::physics {
namespace {

using engine::PhysicsBody;
using engine::PhysicsShape;
using engine::PhysicsShapeDefinition;
using engine::Vector2;

// The contact mask is open to all categories, so the categories argument tells others what the
// shape is and does not narrow what it meets.
PhysicsShapeDefinition ShapeDef(engine::PhysicsMask categories, bool isTrigger) {
  PhysicsShapeDefinition def;
  def.categories = categories;
  def.contactMask = engine::kPhysicsMaskAll;
  def.group = 0;
  def.isTrigger = isTrigger;
  return def;
}

// Owner and follow are optional: a null pointer leaves that field of the definition at its
// default. Only CreateKinematicCircle passes a transform to follow or a choice about fast
// collisions.
PhysicsBody MakeBody(engine::PhysicsWorld& world, engine::PhysicsBodyType type, Vector2 position,
                     engine::Object* owner, engine::Transform* follow = nullptr, bool fastCollisionsAllowed = false) {
  // Done for each new body, so no creator depends on the world having been set up earlier.
  LowLevelPhysicsHelper::EnsureWorldCallbacks(world);
  engine::PhysicsBodyDefinition def;
  def.type = type;
  def.position = position;
  def.fastCollisionsAllowed = fastCollisionsAllowed;
  if (owner) def.userData.owner = engine::Ref<engine::Object>(owner);
  if (follow) def.followTransform = engine::Ref<engine::Transform>(follow);
  return world.CreateBody(def);
}

bool Finite(Vector2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

// One scratch list for the yes/no queries (main thread only; never handed out).
std::vector<PhysicsShape>& Scratch() {
  static std::vector<PhysicsShape> scratch;
  return scratch;
}

// A list of its own, because casts yield hits and not shapes. The next cast uses it again, so a
// hit has to be copied out before it is returned.
std::vector<engine::PhysicsCastHit>& CastScratch() {
  static std::vector<engine::PhysicsCastHit> scratch;
  return scratch;
}

bool AnyAt(Vector2 position, engine::PhysicsMask categories) {
  auto& hits = Scratch();
  // The answer is taken before the list is cleared. Clearing drops the shape handles but keeps the
  // vector's memory for the next query.
  const bool any = engine::PhysicsWorld::Default().OverlapPoint(position, {engine::kPhysicsMaskAll, categories}, hits) > 0;
  hits.clear();
  return any;
}

}  // namespace

void LowLevelPhysicsHelper::EnsureWorldCallbacks(engine::PhysicsWorld& world) {
  // If either switch is off, both are set; a world with both on skips these two setters. The pairs
  // setting further down is written on each call.
  if (!world.autoTriggerCallbacks() || !world.autoContactCallbacks()) {
    world.SetAutoTriggerCallbacks(true);
    world.SetAutoContactCallbacks(true);
  }
  // The battle reads trigger events only through callbacks.
  world.SetPairsForCallbackTriggersOnly(true);
}

BodyAndShape LowLevelPhysicsHelper::CreateStaticCircle(engine::PhysicsWorld& world, Vector2 position, float radius,
                                                       bool isTrigger, engine::PhysicsMask categories,
                                                       engine::Object* owner) {
  PhysicsBody body = MakeBody(world, engine::PhysicsBodyType::Static, position, owner);
  // The circle has no offset from its body, so position is also its centre in the world.
  PhysicsShape shape = body.CreateShape(ShapeDef(categories, isTrigger), engine::CircleGeometry{{}, radius});
  return {body, shape};
}

BodyAndShape LowLevelPhysicsHelper::CreateKinematicCircle(engine::PhysicsWorld& world, Vector2 position, float radius,
                                                          bool isTrigger, engine::PhysicsMask categories,
                                                          Vector2 center, engine::Transform* transformObject,
                                                          engine::Object* owner, bool fastCollisionsAllowed) {
  PhysicsBody body =
      MakeBody(world, engine::PhysicsBodyType::Kinematic, position, owner, transformObject, fastCollisionsAllowed);
  // The centre is measured from the body, not in the world. Position (2, 3) with centre (0, 1)
  // puts the circle at (2, 4) while the body is unrotated.
  PhysicsShape shape = body.CreateShape(ShapeDef(categories, isTrigger), engine::CircleGeometry{center, radius});
  return {body, shape};
}

BodyAndShape LowLevelPhysicsHelper::CreateStaticCapsule(engine::PhysicsWorld& world, Vector2 position,
                                                        const engine::CapsuleGeometry& geometry,
                                                        engine::PhysicsMask categories, bool isTrigger,
                                                        engine::Object* owner) {
  PhysicsBody body = MakeBody(world, engine::PhysicsBodyType::Static, position, owner);
  // A radius that is too small is raised to MIN_RADIUS here, whereas OverlapCapsule answers such a
  // radius with no hits.
  const float radius = geometry.radius < MIN_RADIUS ? MIN_RADIUS : geometry.radius;
  const PhysicsShapeDefinition def = ShapeDef(categories, isTrigger);
  PhysicsShape shape;
  // Centres this close together give a capsule no usable axis, so a circle at center1 takes its
  // place. The limit is a squared length, which saves taking a root.
  if ((geometry.center2 - geometry.center1).sqrMagnitude() < DEGENERATE_SQR_LENGTH)
    shape = body.CreateShape(def, engine::CircleGeometry{geometry.center1, radius});
  else
    shape = body.CreateShape(def, engine::CapsuleGeometry{geometry.center1, geometry.center2, radius});
  return {body, shape};
}

BodyAndShape LowLevelPhysicsHelper::CreateStaticBox(engine::PhysicsWorld& world, Vector2 position, Vector2 size,
                                                    Vector2 offset, engine::PhysicsMask categories, bool isTrigger,
                                                    engine::Object* owner) {
  // The offset moves the body and the geometry gets none, so the body sits at the centre of the
  // box: position (1, 0) with offset (0, 2) puts it at (1, 2). Code that reads the body's position
  // gets that sum, not the position passed in.
  PhysicsBody body = MakeBody(world, engine::PhysicsBodyType::Static, position + offset, owner);
  PhysicsShape shape = body.CreateShape(ShapeDef(categories, isTrigger), engine::BoxGeometry{size, {}});
  return {body, shape};
}

std::pair<PhysicsBody, std::vector<PhysicsShape>> LowLevelPhysicsHelper::CreateStaticPolygons(
    engine::PhysicsWorld& world, Vector2 position, const std::vector<Vector2>& outline, engine::PhysicsMask categories,
    bool isTrigger, engine::Object* owner) {
  PhysicsBody body = MakeBody(world, engine::PhysicsBodyType::Static, position, owner);
  // The list holds the shapes made from the one outline, all attached to this single body.
  std::vector<PhysicsShape> shapes = body.CreatePolygonShapes(ShapeDef(categories, isTrigger), {outline});
  return {body, std::move(shapes)};
}

void LowLevelPhysicsHelper::SyncBodyToTransform(const PhysicsBody& body, Vector2 targetPosition) {
  body.SetPosition(targetPosition);  // a no-op on an invalid handle
}

// Passes straight through, without the checks on finite points and minimum radius that
// OverlapCapsule makes.
size_t LowLevelPhysicsHelper::OverlapCircle(engine::PhysicsWorld& world, Vector2 center, float radius,
                                            engine::PhysicsQueryFilter filter, std::vector<PhysicsShape>& out) {
  return world.OverlapCircle(center, radius, filter, out);
}
// Builds a new list on each call. Code that asks often can keep its own list and use the overload
// above.
std::vector<PhysicsShape> LowLevelPhysicsHelper::OverlapCircle(engine::PhysicsWorld& world, Vector2 center,
                                                               float radius, engine::PhysicsQueryFilter filter) {
  std::vector<PhysicsShape> out;
  OverlapCircle(world, center, radius, filter, out);
  return out;
}

size_t LowLevelPhysicsHelper::OverlapCapsule(engine::PhysicsWorld& world, Vector2 startPos, Vector2 endPos,
                                             float radius, engine::PhysicsQueryFilter filter,
                                             std::vector<PhysicsShape>& out) {
  // Emptied first, so a rejected query cannot leave the hits of an earlier one in the caller's
  // list.
  out.clear();
  // Both ends must be finite and the radius at least MIN_RADIUS. Otherwise the world is not asked
  // and the result is zero hits.
  if (!Finite(startPos) || !Finite(endPos) || std::isnan(radius) || !(radius >= MIN_RADIUS)) return 0;
  // When start and end almost coincide, a circle round startPos is asked for instead, so a sweep
  // that has barely moved still finds what it touches.
  if ((endPos - startPos).sqrMagnitude() < DEGENERATE_SQR_LENGTH) return world.OverlapCircle(startPos, radius, filter, out);
  return world.OverlapCapsule(startPos, endPos, radius, filter, out);
}
std::vector<PhysicsShape> LowLevelPhysicsHelper::OverlapCapsule(engine::PhysicsWorld& world, Vector2 startPos,
                                                                Vector2 endPos, float radius,
                                                                engine::PhysicsQueryFilter filter) {
  std::vector<PhysicsShape> out;
  OverlapCapsule(world, startPos, endPos, radius, filter, out);
  return out;
}

size_t LowLevelPhysicsHelper::OverlapPoint(engine::PhysicsWorld& world, Vector2 point,
                                           engine::PhysicsQueryFilter filter, std::vector<PhysicsShape>& out) {
  return world.OverlapPoint(point, filter, out);
}
std::vector<PhysicsShape> LowLevelPhysicsHelper::OverlapPoint(engine::PhysicsWorld& world, Vector2 point,
                                                              engine::PhysicsQueryFilter filter) {
  std::vector<PhysicsShape> out;
  OverlapPoint(world, point, filter, out);
  return out;
}

std::optional<engine::PhysicsCastHit> LowLevelPhysicsHelper::CastCircle(engine::PhysicsWorld& world, Vector2 origin,
                                                                        float radius, Vector2 direction,
                                                                        float distance,
                                                                        engine::PhysicsQueryFilter filter) {
  auto& hits = CastScratch();
  // Only the heading of the direction counts, not its length: (3, 4) with distance 10 becomes the
  // translation (6, 8). No hit gives an empty optional.
  if (world.CastCircle(origin, radius, direction.normalized() * distance, filter, engine::PhysicsCastMode::Closest,
                       hits) == 0)
    return std::nullopt;
  // Copied into the optional, so a later cast can refill the shared list without changing this
  // result.
  return hits.front();
}

std::optional<engine::PhysicsCastHit> LowLevelPhysicsHelper::Raycast(engine::PhysicsWorld& world, Vector2 origin,
                                                                     Vector2 direction, float distance,
                                                                     engine::PhysicsQueryFilter filter) {
  auto& hits = CastScratch();
  // Scaled as in CastCircle: distance alone sets the reach, so directions (1, 0) and (5, 0) cast
  // the same ray.
  if (world.CastRay(origin, direction.normalized() * distance, filter, engine::PhysicsCastMode::Closest, hits) == 0)
    return std::nullopt;
  return hits.front();
}

// Asks the default world, even if the caller otherwise works in another one.
bool LowLevelPhysicsHelper::IsInsideBase(Vector2 position) { return AnyAt(position, PhysicsLayerMapping::Base); }
bool LowLevelPhysicsHelper::IsInsideWall(Vector2 position) { return AnyAt(position, PhysicsLayerMapping::Wall); }

bool LowLevelPhysicsHelper::LiesAcrossTheLane(const PhysicsShape& shape, float x) {
  // Decided from a width along x, which is read here from box geometry; other shape types give
  // false.
  if (shape.type() != engine::PhysicsShapeType::Box) return false;
  const engine::BoxGeometry box = shape.box();
  // Body position and box offset are added, so the centre is right whether the offset was put into
  // the body, as CreateStaticBox does, or into the geometry.
  const float centre = shape.body().position().x + box.offset.x;
  const float halfWidth = box.size.x * 0.5f;
  // The box must span both x and the line x = 0; height and rotation play no part. With centre 0.5
  // and width 4, x = 2 passes (1.5 <= 2) and x = -1.6 fails (2.1 > 2). With centre 3 and the same
  // width, even x = 3 fails, as the box does not reach 0.
  return std::fabs(x - centre) <= halfWidth && std::fabs(centre) <= halfWidth;
}

void LowLevelPhysicsHelper::SafeDestroy(PhysicsBody& body) {
  // An invalid handle skips Destroy and is only reset.
  if (body.IsValid()) body.Destroy();
  // Clears the caller's variable alone; other copies of the handle keep their old value.
  body = PhysicsBody{};
}

void LowLevelPhysicsHelper::SafeDestroy(PhysicsBody& body, PhysicsShape& shape) {
  // There is no separate destroy call for the shape, which goes with its body. Its handle is reset
  // so that the caller does not keep one to a shape that is gone.
  SafeDestroy(body);
  shape = PhysicsShape{};
}

}  // namespace game::physics
