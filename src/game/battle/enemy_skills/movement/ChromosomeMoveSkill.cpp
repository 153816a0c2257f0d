/*
 * Moves an enemy back and forth across the field, shifts its height at each edge, and joins it
 * with a matching enemy it meets near the middle. _state selects the step Update runs:
 * HorizontalMove and Bouncing alternate until Combine makes one of the two the main and the other
 * its follower. From then on the main positions both, forwards attack triggers and takes the
 * follower with it when it dies, while the follower's own Update does nothing. Instances find each
 * other through a shared list, and a partner pointer is checked against that list before use.
 */
#include "game/battle/enemy_skills/movement/ChromosomeMoveSkill.h"

#include <algorithm>
#include <cmath>

#include "engine/object/Transform.h"
#include "engine/render/Animator.h"
#include "engine/time/Clock.h"
#include "engine/ui/RuntimeLocal.h"
#include "game/battle/enemies/BaseEnemyController.h"
#include "game/battle/enemies/DetectionManager.h"
#include "game/battle/enemies/EnemyAttackComponent.h"
#include "game/battle/enemies/EnemyBattleRandom.h"
#include "game/battle/enemies/EnemyBattleServices.h"
#include "game/battle/enemies/EnemySkillFactory.h"
#include "game/data/units/EnemyDataSO.h"

namespace game {

REGISTER_ENEMY_SKILL(ChromosomeMove);

namespace {

// Holds plain pointers and owns none of the skills; each skill takes itself out through
// Unregister.
struct ChromosomeRegistry {
  void Attach(engine::Engine&) {}
  std::vector<ChromosomeMoveSkill*> live;
};

std::vector<ChromosomeMoveSkill*>& Live() { return engine::RuntimeLocal<ChromosomeRegistry>::Get().live; }

// Moves at most maxStep and never past the target. At distance 10 with maxStep 2 it covers a fifth
// of the offset; a target within reach is returned exactly, which also avoids dividing by a zero
// distance.
engine::Vector2 MoveTowards(engine::Vector2 from, engine::Vector2 to, float maxStep) {
  const engine::Vector2 offset = to - from;
  const float distance = offset.magnitude();
  if (distance <= maxStep || distance <= 0.0f) return to;
  return from + offset * (maxStep / distance);
}

}  // namespace

const std::vector<ChromosomeMoveSkill*>& ChromosomeMoveSkill::Registry() { return Live(); }

bool ChromosomeMoveSkill::IsSameOrCrossPairID(int32_t first, int32_t second) {
  if (first == second) return true;
  return (first == CROSS_KIND_A && second == CROSS_KIND_B) || (first == CROSS_KIND_B && second == CROSS_KIND_A);
}

// Keeps the shared list free of pointers to destroyed skills, on which the check in Partner
// depends.
ChromosomeMoveSkill::~ChromosomeMoveSkill() { Unregister(); }

void ChromosomeMoveSkill::Unregister() {
  auto& live = Live();
  live.erase(std::remove(live.begin(), live.end(), this), live.end());
}

// Looks the stored pointer up by address without dereferencing it, so a partner that has
// unregistered or been destroyed comes back as null.
ChromosomeMoveSkill* ChromosomeMoveSkill::Partner() const {
  if (_partner == nullptr) return nullptr;
  const auto& live = Live();
  return std::find(live.begin(), live.end(), _partner) != live.end() ? _partner : nullptr;
}

float ChromosomeMoveSkill::TableSpeed() const { return _enemyData ? _enemyData->moveSpeed : 1.0f; }

void ChromosomeMoveSkill::Initialize(BaseEnemyController* owner, std::shared_ptr<const EnemyDataSO> enemyData) {
  BaseEnemySkill::Initialize(owner, std::move(enemyData));
  // Leaving the list first prevents a double entry when a skill is initialized again, and keeps it
  // from counting itself in SetSpawnPosition.
  Unregister();
  ClearPairing();
  _boundaryYMin = Arg2();
  _boundaryYMax = Arg1();
  BaseEnemyController* self = Owner();
  if (self == nullptr) return;
  // Drops the handle of an earlier Initialize even when the owner has no attack component to
  // subscribe to.
  _attackSubscription = engine::EventSubscription{};
  if (auto* attack = self->GetEnemyComponent<EnemyAttackComponent>()) {
    _attackSubscription =
        attack->OnAttackAnimationTriggered.Subscribe([this](int32_t hash) { TriggerFollowerAnimation(hash); });
  }
  SetSpawnPosition();
  // Joins only after the spawn side is chosen, because that choice counts the matching skills
  // already listed.
  Live().push_back(this);
}

// Clears this side only; the other skill keeps its pointer, which Partner() filters once this one
// has left the list.
void ChromosomeMoveSkill::ClearPairing() {
  _partner = nullptr;
  _isCombined = false;
  _state = EChromosomeState::HorizontalMove;
  _bounceMovingToTarget = false;
  _mergeTimer = 0.0f;
}

void ChromosomeMoveSkill::Reset() {
  Unregister();
  ClearPairing();
}

void ChromosomeMoveSkill::Cleanup() {
  Unregister();
  _attackSubscription = engine::EventSubscription{};
  BaseEnemySkill::Cleanup();
}

void ChromosomeMoveSkill::SetSpawnPosition() {
  BaseEnemyController* self = Owner();
  if (self == nullptr) return;
  const int32_t id = self->EnemyID();
  const auto kin = std::count_if(Live().begin(), Live().end(), [id](const ChromosomeMoveSkill* other) {
    const BaseEnemyController* enemy = other->Owner();
    return enemy != nullptr && IsSameOrCrossPairID(enemy->EnemyID(), id);
  });
  // Matching enemies alternate sides: with 0 already listed the new one starts right and heads
  // left, with 1 it starts left and heads right. Pairs therefore walk towards each other.
  const bool fromRight = kin % 2 == 0;
  _moveDirection = fromRight ? -1.0f : 1.0f;
  const float y = _enemyData ? EnemyBattleRandom::Source().Range(Arg2(), Arg1()) : 0.0f;
  self->transform()->SetPosition({fromRight ? TURN_X : -TURN_X, y});
}

bool ChromosomeMoveSkill::IsFollower() const {
  return _state == EChromosomeState::CombineMergingFollower || _state == EChromosomeState::CombinedFollower;
}

// Gives a result only for a main; a follower or a single enemy gets null, although a follower also
// stores a partner.
BaseEnemyController* ChromosomeMoveSkill::PartnerOwner() const {
  if (_state != EChromosomeState::CombineMergingMain && _state != EChromosomeState::CombinedMain) return nullptr;
  const ChromosomeMoveSkill* partner = Partner();
  return partner != nullptr ? partner->Owner() : nullptr;
}

bool ChromosomeMoveSkill::IsCrossPairMergeMain() const {
  const BaseEnemyController* partner = PartnerOwner();
  const BaseEnemyController* self = Owner();
  // Pairing admits only equal IDs or the two cross kinds, so differing IDs are enough to tell a
  // cross pair.
  return partner != nullptr && self != nullptr && partner->EnemyID() != self->EnemyID();
}

bool ChromosomeMoveSkill::ShouldBlockMovement() const {
  // Only a main is left to the ordinary movement. A single enemy is placed by its own Update and a
  // follower by its main, so a second mover would work against them.
  return _state != EChromosomeState::CombineMergingMain && _state != EChromosomeState::CombinedMain;
}

void ChromosomeMoveSkill::ShowDefenseText() {
  if (!IsFollower()) BaseEnemySkill::ShowDefenseText();
}

void ChromosomeMoveSkill::Update() {
  // The state steps below use Owner() without a null test and depend on this check.
  if (!IsOwnerAlive() || OwnerTransform() == nullptr) return;
  switch (_state) {
    case EChromosomeState::HorizontalMove: UpdateHorizontalMove(); break;
    case EChromosomeState::Bouncing: UpdateBouncing(); break;
    case EChromosomeState::CombineMergingMain: UpdateCombineMergingMain(); break;
    case EChromosomeState::CombinedMain: UpdateCombinedMain(); break;
    case EChromosomeState::CombineMergingFollower:
    case EChromosomeState::CombinedFollower: break;
  }
}

void ChromosomeMoveSkill::UpdateHorizontalMove() {
  BaseEnemyController* self = Owner();
  _mergeTimer += engine::Time::deltaTime();
  engine::Vector2 at = self->Position();
  // _mergeTimer counts only time spent in HorizontalMove and is not restarted by a bounce, so the
  // delay applies once after a spawn. After a successful join the state has changed, and the
  // horizontal step must not run any more.
  if (_mergeTimer >= SEARCH_DELAY && std::abs(at.x) <= SEARCH_HALF_WIDTH && TryFindAndCombine()) return;
  const float speed = _enemyData ? _enemyData->moveSpeed * self->GetMoveSpeedMultiplier() : 1.0f;
  at.x += speed * _moveDirection * engine::Time::deltaTime();
  self->transform()->SetPosition(at);
  // The direction is tested with the edge so that an enemy standing at TURN_X but heading inward,
  // as after a spawn or a finished bounce, does not bounce again at once.
  if ((_moveDirection < 0.0f && at.x <= -TURN_X) || (_moveDirection > 0.0f && at.x >= TURN_X)) TransitionToBouncing();
}

void ChromosomeMoveSkill::TransitionToBouncing() {
  _state = EChromosomeState::Bouncing;
  _bounceMovingToTarget = true;
  const float distance = EnemyBattleRandom::Source().Range(BOUNCE_MIN, BOUNCE_MAX);
  const bool up = EnemyBattleRandom::Source().Value() < 0.5f;
  const float y = Owner() != nullptr ? Owner()->Position().y : 0.0f;
  // Sorted because std::clamp requires low <= high, and nothing here guarantees that Arg2 is below
  // Arg1.
  const float low = std::min(_boundaryYMin, _boundaryYMax);
  const float high = std::max(_boundaryYMin, _boundaryYMax);
  // From y = 2, a distance of 1 downward gives 1; with a lower bound of 1.5 the target becomes
  // 1.5. An enemy already at the bound may get its own height as target, and its bounce then ends
  // on the next Update.
  _bounceTargetY = std::clamp(up ? y + distance : y - distance, low, high);
}

void ChromosomeMoveSkill::UpdateBouncing() {
  if (!_bounceMovingToTarget) return;
  BaseEnemyController* self = Owner();
  const float step = BOUNCE_SPEED_FACTOR * (_enemyData ? _enemyData->moveSpeed : 1.0f) * engine::Time::deltaTime();
  engine::Vector2 at = self->Position();
  const float gap = _bounceTargetY - at.y;
  // copysign gives the step the direction of the gap: gap -0.3 with step 0.1 lowers y by 0.1. Once
  // the gap fits in one step, y is set to the target exactly, so it cannot swing around it.
  at.y = std::abs(gap) <= step ? _bounceTargetY : at.y + std::copysign(step, gap);
  self->transform()->SetPosition(at);
  if (std::abs(at.y - _bounceTargetY) <= 1e-5f) {
    _bounceMovingToTarget = false;
    _state = EChromosomeState::HorizontalMove;
    // Turning round only here sends the enemy back across the field at its new height.
    _moveDirection = -_moveDirection;
  }
}

bool ChromosomeMoveSkill::TryFindAndCombine() {
  if (_isCombined) return false;
  const BaseEnemyController* self = Owner();
  // Iterates over a copy, so a change to the shared list during Combine cannot invalidate the
  // loop.
  const std::vector<ChromosomeMoveSkill*> live = Live();
  for (ChromosomeMoveSkill* other : live) {
    // IsValidPartner also rules out a null owner on either side, which the distance test below
    // relies on. The first match in list order wins, not the nearest.
    if (other == this || !IsValidPartner(*other)) continue;
    if ((other->Owner()->Position() - self->Position()).magnitude() > JOIN_DISTANCE) continue;
    Combine(*other);
    return true;
  }
  return false;
}

bool ChromosomeMoveSkill::IsValidPartner(const ChromosomeMoveSkill& other) const {
  const BaseEnemyController* self = Owner();
  const BaseEnemyController* enemy = other.Owner();
  if (self == nullptr || enemy == nullptr || !enemy->IsAlive() || enemy->IsDevoured()) return false;
  if (other._isCombined || other._state == EChromosomeState::Bouncing) return false;
  return IsSameOrCrossPairID(self->EnemyID(), enemy->EnemyID());
}

void ChromosomeMoveSkill::Combine(ChromosomeMoveSkill& other) {
  // The one with the smaller y leads; at equal height it is the skill that ran the search.
  const bool thisLeads = Owner()->Position().y <= other.Owner()->Position().y;
  ChromosomeMoveSkill& leader = thisLeads ? *this : other;
  ChromosomeMoveSkill& follower = thisLeads ? other : *this;
  leader.BecomeMain(follower);
  follower.BecomeFollower(leader);
}

void ChromosomeMoveSkill::BecomeMain(ChromosomeMoveSkill& follower) {
  _partner = &follower;
  _isCombined = true;
  _state = EChromosomeState::CombineMergingMain;
  BaseEnemyController* self = Owner();
  BaseEnemyController* rider = follower.Owner();
  // The follower stays on the side it came from; at equal x it goes to the positive side.
  _followerOffset = {rider->Position().x >= self->Position().x ? FOLLOWER_OFFSET_X : -FOLLOWER_OFFSET_X,
                     FOLLOWER_OFFSET_Y};
  // The main carries the health of both: 120 of 300 joined with 200 of 200 gives 320 of 500. The
  // follower's own values stay as they were.
  self->FinalMaxHealth += rider->FinalMaxHealth;
  self->CurrentHealth += rider->CurrentHealth;
  self->NotifyHealthChanged();
}

void ChromosomeMoveSkill::BecomeFollower(ChromosomeMoveSkill& leader) {
  _partner = &leader;
  _isCombined = true;
  _state = EChromosomeState::CombineMergingFollower;
  // Takes the follower out of detection, leaving the main as the registered one of the pair.
  if (auto* detection = FindBattleService<DetectionManager>()) detection->UnregisterEnemy(Owner());
}

void ChromosomeMoveSkill::UpdateCombineMergingMain() {
  ChromosomeMoveSkill* follower = Partner();
  BaseEnemyController* rider = follower != nullptr ? follower->Owner() : nullptr;
  if (rider == nullptr) return;
  // Recomputed each frame because the main may move while the follower is still flying in.
  const engine::Vector2 target = Owner()->Position() + _followerOffset;
  const engine::Vector2 next = MoveTowards(rider->Position(), target, FOLLOWER_FLY_SPEED * engine::Time::deltaTime());
  if ((target - next).magnitude() < SNAP_DISTANCE) {
    rider->transform()->SetPosition(target);
    _state = EChromosomeState::CombinedMain;
    // Both states change together, so the pair never has one side merged and the other still
    // merging.
    follower->_state = EChromosomeState::CombinedFollower;
    return;
  }
  rider->transform()->SetPosition(next);
}

void ChromosomeMoveSkill::UpdateCombinedMain() {
  ChromosomeMoveSkill* follower = Partner();
  BaseEnemyController* rider = follower != nullptr ? follower->Owner() : nullptr;
  if (rider != nullptr) rider->transform()->SetPosition(Owner()->Position() + _followerOffset);
}

bool ChromosomeMoveSkill::OnDeath() {
  if (_state == EChromosomeState::CombineMergingMain || _state == EChromosomeState::CombinedMain) {
    if (ChromosomeMoveSkill* follower = Partner()) {
      // Set before Die(), so an OnDeath call on the follower during its death returns false; as a
      // follower it would return true.
      follower->_state = EChromosomeState::HorizontalMove;
      if (BaseEnemyController* rider = follower->Owner(); rider != nullptr && rider->IsAlive()) {
        rider->CurrentHealth = 0.0f;
        rider->Die();
      }
    }
    return false;
  }
  return IsFollower();
}

void ChromosomeMoveSkill::TriggerFollowerAnimation(int32_t triggerHash) {
  // Only a main forwards triggers; without this test a follower would send its own attack triggers
  // to its main.
  if (_state != EChromosomeState::CombineMergingMain && _state != EChromosomeState::CombinedMain) return;
  ChromosomeMoveSkill* follower = Partner();
  if (follower == nullptr) return;
  if (engine::Animator* animator = follower->GetAnimator()) animator->SetTrigger(triggerHash);
}

}  // namespace game
