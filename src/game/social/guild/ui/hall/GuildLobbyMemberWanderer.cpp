/*
 * Spawns a figure for each online member, up to a limit, and walks them about an area with
 * steering forces. Begin measures the area and obstacles and creates the figures; Update then
 * passes the frame time to Step, which runs each figure's state machine of wandering, idling and
 * visiting the shop. Positions are kept in the area's local space and handed to the slots relative
 * to its centre. All figures share one shop, guarded by _shopOccupied, so every way out of a visit
 * must release it. Stop destroys the figures and resets the shared state.
 */
#include "game/social/guild/ui/hall/GuildLobbyMemberWanderer.h"

#include <algorithm>
#include <cmath>

#include "engine/object/GameObject.h"
#include "engine/object/Object.h"
#include "engine/time/Clock.h"
#include "engine/util/Approximately.h"
#include "game/social/guild/ui/hall/GuildLobbyMemberWanderSlot.h"
#include "game/social/guild/ui/GuildUtils.h"

namespace game {

namespace {

// The lower edges belong to the rectangle and the upper ones don't.
bool Inside(const engine::Rect& r, engine::Vector2 p) {
  return r.xMin() <= p.x && p.x < r.xMax() && r.yMin() <= p.y && p.y < r.yMax();
}

engine::Vector2 ClampLength(engine::Vector2 v, float max) {
  const float length = v.magnitude();
  return length > max && length > 0.0f ? v * (max / length) : v;
}

}  // namespace

// A member with no recorded activity is offline; one last active exactly OnlineThresholdMinutes
// ago is still online.
bool GuildLobbyMemberWanderer::IsOnline(const GuildMember& member, engine::DateTime nowUtc) {
  if (member.LastActiveAt.Ticks() == engine::DateTime::MinValue().Ticks()) return false;
  return (nowUtc - member.LastActiveAt).TotalMinutes() <= OnlineThresholdMinutes;
}

// Converts the centre of the rectangle, not its pivot, through world space into the area's space.
// A missing rectangle or area gives the area's centre.
engine::Vector2 GuildLobbyMemberWanderer::ToAreaPoint(const engine::RectTransform* rect) const {
  const engine::RectTransform* area = _wanderArea.Get();
  if (rect == nullptr || area == nullptr) return {_areaRectLocal.CenterX(), _areaRectLocal.CenterY()};
  const engine::Rect local = rect->rect();
  return area->InverseTransformPoint(rect->TransformPoint({local.CenterX(), local.CenterY()}));
}

void GuildLobbyMemberWanderer::Begin(const std::vector<GuildMember>& members, const std::optional<std::string>& myGamerId) {
  // Clears the figures of an earlier run, so calling Begin again replaces them instead of adding
  // more.
  Stop();
  engine::RectTransform* area = _wanderArea.Get();
  if (area == nullptr || !_slotTemplate) return;
  // Area and obstacles are measured only here; later moves or resizes take effect at the next
  // Begin.
  _areaRectLocal = area->rect();
  _obstacleRectsLocal.clear();
  for (const auto& ref : _obstacles) {
    const engine::RectTransform* obstacle = ref.Get();
    if (obstacle == nullptr) continue;
    float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f;
    // All four corners are converted, so a rotated or scaled obstacle becomes the upright box that
    // encloses it.
    for (engine::Vector2 corner : obstacle->GetWorldCorners()) {
      const engine::Vector2 p = area->InverseTransformPoint(corner);
      minX = std::min(minX, p.x), minY = std::min(minY, p.y), maxX = std::max(maxX, p.x), maxY = std::max(maxY, p.y);
    }
    // Corners from 10 to 50 with a padding of 5 give a start of 5 and a width of 50, which is 5 to
    // 55.
    _obstacleRectsLocal.push_back({minX - _obstaclePadding, minY - _obstaclePadding,
                                   maxX - minX + 2.0f * _obstaclePadding, maxY - minY + 2.0f * _obstaclePadding});
  }
  const engine::DateTime now = GuildUtils::NowUtc();
  for (const GuildMember& member : members) {
    // The limit counts spawned figures, so offline members use up no places; members early in the
    // list go first.
    if (static_cast<int32_t>(_active.size()) >= _maxMemberCount) break;
    if (!IsOnline(member, now)) continue;
    Spawn(member, myGamerId && !myGamerId->empty() && *myGamerId == member.GamerId);
  }
  _running = !_active.empty();
}

void GuildLobbyMemberWanderer::Spawn(const GuildMember& member, bool isMyself) {
  engine::GameObject* go = engine::Object::Instantiate(*_slotTemplate, _wanderArea->transform());
  auto* slot = go->GetComponent<GuildLobbyMemberWanderSlot>();
  if (slot == nullptr) {
    engine::Object::Destroy(go);
    return;
  }
  go->SetName("GuildLobbyMember_" + member.GamerId);
  go->transform()->SetLocalScale(engine::Vector2::one());
  if (engine::RectTransform* rect = slot->Rect()) {
    // Central anchors match the centre-relative positions that Stand and Steer pass to Apply.
    rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect->SetPivot({0.5f, 0.5f});
  }
  slot->Bind(member, isMyself);
  WanderState state;
  state.Slot.Reset(slot);
  engine::Vector2 spawn = _spawnPoint ? ToAreaPoint(_spawnPoint.Get())
                                      : engine::Vector2{_areaRectLocal.CenterX(), _areaRectLocal.CenterY()};
  if (_spawnJitter > 0.0f) {
    spawn.x += Rng().Range(-_spawnJitter, _spawnJitter);
    spawn.y += Rng().Range(-_spawnJitter, _spawnJitter);
  }
  state.Position = spawn;
  state.Target = PickFreePoint(spawn);
  _active.push_back(state);
  Stand(_active.back());
}

bool GuildLobbyMemberWanderer::InObstacle(engine::Vector2 p) const {
  for (const engine::Rect& r : _obstacleRectsLocal)
    if (Inside(r, p)) return true;
  return false;
}

// Draws random points inside the padded area until one is clear of obstacles and far enough away.
// After 32 failures it drops the distance rule for 8 more draws, then settles for the area's
// centre without testing it.
engine::Vector2 GuildLobbyMemberWanderer::PickFreePoint(engine::Vector2 from) {
  const engine::Rect& a = _areaRectLocal;
  auto draw = [&] {
    return engine::Vector2{Rng().Range(a.xMin() + _boundaryPadding, a.xMax() - _boundaryPadding),
                           Rng().Range(a.yMin() + _boundaryPadding, a.yMax() - _boundaryPadding)};
  };
  // Three arrival distances keep a new target from counting as reached almost at once.
  const float minDistance = 3.0f * _arrivalDistance;
  for (int i = 0; i < 32; ++i) {
    const engine::Vector2 p = draw();
    if (!InObstacle(p) && (p - from).magnitude() >= minDistance) return p;
  }
  for (int i = 0; i < 8; ++i) {
    const engine::Vector2 p = draw();
    if (!InObstacle(p)) return p;
  }
  return {a.CenterX(), a.CenterY()};
}

// Stops the figure where it is; the zero velocity makes the slot play idle and keep its facing.
void GuildLobbyMemberWanderer::Stand(WanderState& state) {
  state.Velocity = {};
  if (GuildLobbyMemberWanderSlot* slot = state.Slot.Get())
    slot->Apply(state.Position - engine::Vector2{_areaRectLocal.CenterX(), _areaRectLocal.CenterY()}, {});
}

void GuildLobbyMemberWanderer::Update() { Step(engine::Time::deltaTime()); }

void GuildLobbyMemberWanderer::Step(float dt) {
  if (!_running || !_wanderArea || dt <= 0.0f) return;
  for (WanderState& state : _active) {
    if (!state.Slot) continue;
    switch (state.State) {
      case EWanderState::Wander:
        state.WanderTimer += dt;
        // The time limit ends a walk that obstacles keep from its target.
        if (state.WanderTimer >= _maxWanderDuration) {
          EnterIdle(state);
        } else if (Steer(state, dt, false)) {
          EnterIdle(state);
        }
        break;
      case EWanderState::Idle:
        state.IdleTimer -= dt;
        Stand(state);
        // TryShopVisit sets the new state itself when it succeeds, so BeginWalk runs only if it
        // declines.
        if (state.IdleTimer <= 0.0f && !TryShopVisit(state)) BeginWalk(state);
        break;
      case EWanderState::ShopApproach:
        // The approach has two phases told apart by DoorFired: walking to the front point, then
        // waiting for the door to open.
        if (!state.DoorFired) {
          state.WanderTimer += dt;
          if (state.WanderTimer >= _maxWanderDuration) {
            // Giving up on the way must free the shop, or no figure could visit it again during
            // this run.
            _shopOccupied = false;
            EnterIdle(state);
          } else if (Steer(state, dt, true)) {
            FireDoor();
            state.DoorFired = true;
            state.ShopTimer = _shopDoorOpenDelay;
            Stand(state);
          }
        } else {
          state.ShopTimer -= dt;
          Stand(state);
          if (state.ShopTimer <= 0.0f) {
            if (GuildLobbyMemberWanderSlot* slot = state.Slot.Get()) slot->Hide();
            state.State = EWanderState::ShopInside;
            // Cleared because ShopInside uses the same flag for its own door opening on the way
            // out.
            state.DoorFired = false;
            state.ShopTimer = Rng().Range(_shopInsideDurationMin, _shopInsideDurationMax);
          }
        }
        break;
      case EWanderState::ShopInside:
        state.ShopTimer -= dt;
        if (state.ShopTimer > 0.0f) break;
        // The first time the timer runs out, the stay is over and the door is triggered; the
        // second time, the door delay has passed and the figure comes out.
        if (!state.DoorFired) {
          FireDoor();
          state.DoorFired = true;
          state.ShopTimer = _shopDoorOpenDelay;
        } else {
          // The position hasn't changed since the figure was hidden, so it reappears in front of
          // the shop.
          if (GuildLobbyMemberWanderSlot* slot = state.Slot.Get()) slot->Show();
          Stand(state);
          state.DoorFired = false;
          _shopOccupied = false;
          BeginWalk(state);
        }
        break;
    }
  }
}

void GuildLobbyMemberWanderer::EnterIdle(WanderState& state) {
  state.State = EWanderState::Idle;
  state.IdleTimer = Rng().Range(_idleDurationMin, _idleDurationMax);
  Stand(state);
}

void GuildLobbyMemberWanderer::BeginWalk(WanderState& state) {
  state.State = EWanderState::Wander;
  state.WanderTimer = 0.0f;
  state.Target = PickFreePoint(state.Position);
}

bool GuildLobbyMemberWanderer::TryShopVisit(WanderState& state) {
  if (_shopOccupied || !_shopDoorAnimator || !_shopFrontPoint) return false;
  // A chance of 0 never passes this draw, since no drawn value is below 0.
  if (Rng().Range(0.0f, 1.0f) >= _shopVisitChance) return false;
  // The shop is claimed when the approach starts, not at the door, so two figures never head for
  // it together.
  _shopOccupied = true;
  state.State = EWanderState::ShopApproach;
  state.Target = ToAreaPoint(_shopFrontPoint.Get());
  state.WanderTimer = 0.0f;
  state.DoorFired = false;
  return true;
}

int32_t GuildLobbyMemberWanderer::ShopDoorTriggerHash() {
  static const int32_t hash = engine::Animator::StringToHash(ShopDoorTrigger);
  return hash;
}

void GuildLobbyMemberWanderer::FireDoor() {
  if (engine::Animator* door = _shopDoorAnimator.Get()) door->SetTrigger(ShopDoorTriggerHash());
}

// Moves the figure one step towards its target and returns true, standing still, once it is within
// the arrival distance. The limited pull to the target and the push from obstacles and edges
// change the velocity, which is capped at _maxSpeed.
bool GuildLobbyMemberWanderer::Steer(WanderState& state, float dt, bool fadeSideForces) {
  const engine::Vector2 offset = state.Target - state.Position;
  const float dist = offset.magnitude();
  if (dist <= _arrivalDistance) {
    Stand(state);
    return true;
  }
  const engine::Vector2 desired = offset / dist * _maxSpeed;
  const engine::Vector2 seek = ClampLength(desired - state.Velocity, _maxForce);
  engine::Vector2 side = ObstacleForce(state.Position) * _avoidWeight + EdgeForce(state.Position) * _boundaryWeight;
  // Near the shop door the side forces fade, or they could hold the figure off a target close to
  // an obstacle. With an arrival distance of 10 and an avoid radius of 50, they are at half
  // strength at distance 35 and gone at 10.
  if (fadeSideForces)
    side *= std::clamp((dist - _arrivalDistance) / std::max(_avoidRadius, 1.0f), 0.0f, 1.0f);
  state.Velocity = ClampLength(state.Velocity + (seek + side) * dt, _maxSpeed);
  state.Position += state.Velocity * dt;
  // The edge force only discourages leaving; this clamp is what keeps the figure inside the area.
  state.Position.x = std::clamp(state.Position.x, _areaRectLocal.xMin(), _areaRectLocal.xMax());
  state.Position.y = std::clamp(state.Position.y, _areaRectLocal.yMin(), _areaRectLocal.yMax());
  if (GuildLobbyMemberWanderSlot* slot = state.Slot.Get())
    slot->Apply(state.Position - engine::Vector2{_areaRectLocal.CenterX(), _areaRectLocal.CenterY()}, state.Velocity);
  return false;
}

// Sums the push of all obstacles. Outside one, it points away from the nearest point of the box
// and falls off linearly: at a quarter of _avoidRadius it is 0.75 of _maxSpeed, at the full radius
// nothing.
engine::Vector2 GuildLobbyMemberWanderer::ObstacleForce(engine::Vector2 p) const {
  engine::Vector2 force;
  for (const engine::Rect& r : _obstacleRectsLocal) {
    const engine::Vector2 nearest{std::clamp(p.x, r.xMin(), r.xMax()), std::clamp(p.y, r.yMin(), r.yMax())};
    const engine::Vector2 away = p - nearest;
    const float h = away.magnitude();
    // Inside the box the nearest point is the figure itself, so there is no direction to divide
    // out; the push goes at full strength through the closest side instead.
    if (h <= 0.001f) {
      const float left = p.x - r.xMin(), right = r.xMax() - p.x, bottom = p.y - r.yMin(), top = r.yMax() - p.y;
      const float smallest = std::min({left, right, bottom, top});
      if (engine::Approximately(smallest, left)) {
        force.x -= _maxSpeed;
      } else if (engine::Approximately(smallest, right)) {
        force.x += _maxSpeed;
      } else if (engine::Approximately(smallest, bottom)) {
        force.y -= _maxSpeed;
      } else {
        force.y += _maxSpeed;
      }
    } else if (h < _avoidRadius) {
      force += away / h * ((1.0f - h / _avoidRadius) * _maxSpeed);
    }
  }
  return force;
}

engine::Vector2 GuildLobbyMemberWanderer::EdgeForce(engine::Vector2 p) const {
  engine::Vector2 force;
  const engine::Rect& a = _areaRectLocal;
  // Without padding there is no edge zone, and the divisions below would have a zero divisor.
  if (_boundaryPadding <= 0.0f) return force;
  // With a padding of 20, a figure 5 from the left edge is pushed right with 0.75 of _maxSpeed.
  // Opposite edges add up, so in a narrow area they partly cancel.
  if (const float d = p.x - a.xMin(); d < _boundaryPadding) force.x += (1.0f - d / _boundaryPadding) * _maxSpeed;
  if (const float d = a.xMax() - p.x; d < _boundaryPadding) force.x -= (1.0f - d / _boundaryPadding) * _maxSpeed;
  if (const float d = p.y - a.yMin(); d < _boundaryPadding) force.y += (1.0f - d / _boundaryPadding) * _maxSpeed;
  if (const float d = a.yMax() - p.y; d < _boundaryPadding) force.y -= (1.0f - d / _boundaryPadding) * _maxSpeed;
  return force;
}

void GuildLobbyMemberWanderer::Stop() {
  _running = false;
  _shopOccupied = false;
  for (WanderState& state : _active)
    if (GuildLobbyMemberWanderSlot* slot = state.Slot.Get()) engine::Object::Destroy(slot->gameObject());
  _active.clear();
}

// Disabling destroys the figures, so enabling the component again shows nothing until Begin is
// called.
void GuildLobbyMemberWanderer::OnDisable() { Stop(); }
void GuildLobbyMemberWanderer::OnDestroy() { Stop(); }

}  // namespace game
