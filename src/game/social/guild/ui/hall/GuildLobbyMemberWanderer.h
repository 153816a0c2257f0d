#pragma once
// The guild's recently active members walking about the guild lobby picture. Begin replaces all
// figures: up to _maxMemberCount members active in the last OnlineThresholdMinutes (exactly 5
// counts), in list order, spawned at the spawn point (jittered). Every frame each figure seeks a
// free target inside the padded area, pushed away from the obstacles and the edges and clamped
// into the area; it pauses 5-10 s between walks of at most 8 s, and after a pause may (chance
// 0.1, one figure at a time) walk to the shop front, open the door (trigger "Open"), vanish for
// 3-6 s and come out again. Every draw comes from one seedable source (SetRandom). Stop destroys
// every figure. A frame without elapsed time changes nothing.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Vector2.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/object/Template.h"
#include "engine/render/Animator.h"
#include "engine/ui/Rect.h"
#include "engine/ui/RectTransform.h"
#include "engine/util/Random.h"
#include "game/social/guild/core/Guild.h"

namespace game {

class GuildLobbyMemberWanderSlot;

enum class EWanderState : int32_t { Wander = 0, Idle = 1, ShopApproach = 2, ShopInside = 3 };

class GuildLobbyMemberWanderer : public engine::Component {
 public:
  static constexpr double OnlineThresholdMinutes = 5.0;
  static constexpr const char* ShopDoorTrigger = "Open";
  // The door's trigger as the animator hashes it, taken once.
  static int32_t ShopDoorTriggerHash();

  struct WanderState {
    engine::Ref<GuildLobbyMemberWanderSlot> Slot;
    engine::Vector2 Position;
    engine::Vector2 Velocity;
    engine::Vector2 Target;
    EWanderState State = EWanderState::Wander;
    float IdleTimer = 0.0f;
    float WanderTimer = 0.0f;
    float ShopTimer = 0.0f;
    bool DoorFired = false;
  };

  engine::Ref<engine::RectTransform> _wanderArea;
  std::vector<engine::Ref<engine::RectTransform>> _obstacles;
  engine::Ref<engine::RectTransform> _spawnPoint;
  float _spawnJitter = 20.0f;
  std::shared_ptr<const engine::GameObjectTemplate> _slotTemplate;
  int32_t _maxMemberCount = 20;
  float _maxSpeed = 80.0f;
  float _maxForce = 240.0f;
  float _arrivalDistance = 20.0f;
  float _avoidRadius = 60.0f;
  float _avoidWeight = 4.0f;
  float _boundaryWeight = 4.0f;
  float _boundaryPadding = 30.0f;
  float _obstaclePadding = 10.0f;
  float _idleDurationMin = 5.0f;
  float _idleDurationMax = 10.0f;
  float _maxWanderDuration = 8.0f;
  engine::Ref<engine::Animator> _shopDoorAnimator;
  engine::Ref<engine::RectTransform> _shopFrontPoint;
  float _shopVisitChance = 0.1f;
  float _shopDoorOpenDelay = 0.4f;
  float _shopInsideDurationMin = 3.0f;
  float _shopInsideDurationMax = 6.0f;

  void Begin(const std::vector<GuildMember>& members, const std::optional<std::string>& myGamerId);
  void Stop();
  // The draws of this wanderer come from `random` (the shared source by default); it must outlive
  // the wanderer's use of it.
  void SetRandom(engine::Random* random) { _random = random; }
  // One step of every figure (Update calls it with the frame's delta).
  void Step(float deltaTime);

  const std::vector<WanderState>& Active() const { return _active; }
  bool IsRunning() const { return _running; }
  bool IsShopOccupied() const { return _shopOccupied; }
  engine::Rect AreaRect() const { return _areaRectLocal; }
  static bool IsOnline(const GuildMember& member, engine::DateTime nowUtc);

 protected:
  void Update() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  engine::Random& Rng() { return _random != nullptr ? *_random : engine::Random::Shared(); }
  engine::Vector2 ToAreaPoint(const engine::RectTransform* rect) const;
  void Spawn(const GuildMember& member, bool isMyself);
  engine::Vector2 PickFreePoint(engine::Vector2 from);
  bool InObstacle(engine::Vector2 p) const;
  // True when the target was reached at the start of the step.
  bool Steer(WanderState& state, float dt, bool fadeSideForces);
  engine::Vector2 ObstacleForce(engine::Vector2 p) const;
  engine::Vector2 EdgeForce(engine::Vector2 p) const;
  void EnterIdle(WanderState& state);
  void BeginWalk(WanderState& state);
  bool TryShopVisit(WanderState& state);
  void FireDoor();
  void Stand(WanderState& state);

  std::vector<WanderState> _active;
  std::vector<engine::Rect> _obstacleRectsLocal;
  engine::Rect _areaRectLocal;
  bool _running = false;
  bool _shopOccupied = false;
  engine::Random* _random = nullptr;
};

}  // namespace game
