/*
 * Pairs up viruses of the same kind, draws them together and replaces them with one merged enemy.
 * Each live skill sits in a per-runtime list of raw pointers, which serves both the partner search
 * and the test whether a stored partner still exists. Update follows the state: Normal walks and
 * searches, Attracting moves towards the partner, and the two merge states do nothing there. The
 * side that found the other is the initiator and runs the fusion for both, while OnDeath keeps the
 * pair consistent when either one dies.
 */
#include "game/battle/enemy_skills/spawn/VirusDiagonalMergeSkill.h"

#include <algorithm>

#include "engine/object/Transform.h"
#include "engine/render/Animator.h"
#include "engine/time/Clock.h"
#include "engine/ui/RuntimeLocal.h"
#include "game/battle/enemies/BaseEnemyController.h"
#include "game/battle/enemies/EnemyManager.h"
#include "game/battle/enemies/EnemySkillFactory.h"
#include "game/data/units/EnemyDataSO.h"

namespace game {

REGISTER_ENEMY_SKILL(VirusDiagonalMerge);

namespace {

struct MergeRegistry {
  void Attach(engine::Engine&) {}
  std::vector<VirusDiagonalMergeSkill*> live;
};

std::vector<VirusDiagonalMergeSkill*>& Live() { return engine::RuntimeLocal<MergeRegistry>::Get().live; }

}  // namespace

const std::vector<VirusDiagonalMergeSkill*>& VirusDiagonalMergeSkill::Registry() { return Live(); }

bool VirusDiagonalMergeSkill::AreMergeKin(int32_t firstID, int32_t secondID) {
  if (firstID == secondID) return true;
  // Tested in both orders, so the answer does not depend on which virus asks.
  return (firstID == CROSS_KIND_A && secondID == CROSS_KIND_B) || (firstID == CROSS_KIND_B && secondID == CROSS_KIND_A);
}

// The list does not own its entries, so an instance has to leave it before its memory goes away.
VirusDiagonalMergeSkill::~VirusDiagonalMergeSkill() { Unregister(); }

void VirusDiagonalMergeSkill::Unregister() {
  auto& live = Live();
  live.erase(std::remove(live.begin(), live.end(), this), live.end());
}

// The stored pointer may outlive its target, so it is looked up by address in the live list and
// not dereferenced before it is found.
VirusDiagonalMergeSkill* VirusDiagonalMergeSkill::Partner() const {
  if (_partner == nullptr) return nullptr;
  const auto& live = Live();
  return std::find(live.begin(), live.end(), _partner) != live.end() ? _partner : nullptr;
}

void VirusDiagonalMergeSkill::Initialize(BaseEnemyController* owner, std::shared_ptr<const EnemyDataSO> enemyData) {
  // A virus without a row merges on the speed fallbacks, silently.
  BaseEnemySkill::Initialize(owner, std::move(enemyData));
  SetInitialArgs();
  // Removing first prevents a double entry when the skill is initialized again; it then goes to
  // the end of the search order.
  Unregister();
  if (Owner() != nullptr) Live().push_back(this);
}

void VirusDiagonalMergeSkill::Reset() {
  Unregister();
  _partner = nullptr;
  _state = EMergeState::Normal;
  _isMergeInitiator = _isMerging = _mergeDone = _animTriggered = false;
  SpeedChangeSkill::Reset();
}

void VirusDiagonalMergeSkill::Cleanup() {
  Unregister();
  SpeedChangeSkill::Cleanup();
}

void VirusDiagonalMergeSkill::Update() {
  if (!IsOwnerAlive()) return;
  if (_state == EMergeState::Attracting) {
    UpdateAttracting();
  } else if (_state == EMergeState::Normal) {
    SpeedChangeSkill::Update();
    UpdatePartnerSearch();
  }
}

void VirusDiagonalMergeSkill::UpdatePartnerSearch() {
  const BaseEnemyController* self = Owner();
  // Just the searcher's height counts; a partner may still be above the limit.
  if (self == nullptr || self->Position().y > SEARCH_MAX_HEIGHT) return;
  // A copy: starting an attraction changes no membership, but the list must not move under us.
  const std::vector<VirusDiagonalMergeSkill*> live = Live();
  for (VirusDiagonalMergeSkill* other : live) {
    if (other == this || !IsValidPartner(*other)) continue;
    // The first valid virus in list order within 2 units is taken, even if another one is nearer.
    if ((other->Owner()->Position() - self->Position()).magnitude() > SEARCH_DISTANCE) continue;
    StartAttracting(*other);
    return;
  }
}

bool VirusDiagonalMergeSkill::IsValidPartner(const VirusDiagonalMergeSkill& other) const {
  const BaseEnemyController* self = Owner();
  const BaseEnemyController* enemy = other.Owner();
  if (self == nullptr || enemy == nullptr || !enemy->IsAlive() || enemy->IsDevoured()) return false;
  if (other._isMerging || other._mergeDone) return false;
  if (other._state == EMergeState::Merging || other._state == EMergeState::Merged) return false;
  // A virus already tied to a third one is refused, so pairs stay exclusive.
  if (other._partner != nullptr && other._partner != this) return false;
  return AreMergeKin(self->EnemyID(), enemy->EnemyID());
}

void VirusDiagonalMergeSkill::StartAttracting(VirusDiagonalMergeSkill& other) {
  _partner = &other;
  _state = EMergeState::Attracting;
  _isMergeInitiator = true;
  // Linking both sides at once stops the partner's own search and lets it move too. It does not
  // become initiator here, so the fusion is left to the chooser.
  if (other._state == EMergeState::Normal) {
    other._partner = this;
    other._state = EMergeState::Attracting;
  }
}

void VirusDiagonalMergeSkill::AbortMerge() {
  _partner = nullptr;
  _state = EMergeState::Normal;
  _isMergeInitiator = false;
  _animTriggered = false;
}

// Both viruses run this in their own Update, so the gap closes from both ends. Only an initiator
// starts the animation and the fusion.
void VirusDiagonalMergeSkill::UpdateAttracting() {
  VirusDiagonalMergeSkill* partner = Partner();
  BaseEnemyController* self = Owner();
  BaseEnemyController* enemy = partner != nullptr ? partner->Owner() : nullptr;
  if (enemy == nullptr || !enemy->IsAlive() || enemy->IsDevoured() || self == nullptr) {
    AbortMerge();
    return;
  }
  const engine::Vector2 offset = enemy->Position() - self->Position();
  const float distance = offset.magnitude();
  if (_isMergeInitiator && distance <= DISAPPEAR_DISTANCE && !_animTriggered) {
    _animTriggered = partner->_animTriggered = true;
    if (engine::Animator* animator = GetAnimator()) animator->SetTrigger(DISAPPEAR_TRIGGER);
    if (engine::Animator* animator = partner->GetAnimator()) animator->SetTrigger(DISAPPEAR_TRIGGER);
  }
  if (_isMergeInitiator && distance <= MERGE_DISTANCE) {
    // Both sides enter Merging before the fusion, so both block damage from here on.
    _state = partner->_state = EMergeState::Merging;
    ExecuteMerge();
    return;
  }
  if (distance > 0.001f) {
    const float speed = ATTRACT_SPEED_FACTOR * (_enemyData ? _enemyData->moveSpeed : 1.0f);
    // The step is capped at the distance, so a long frame cannot overshoot: with table speed 0.5
    // and 0.02 s it is 0.03 units.
    const float step = std::min(distance, speed * engine::Time::deltaTime());
    self->transform()->SetPosition(self->Position() + offset * (step / distance));
  }
}

void VirusDiagonalMergeSkill::MarkDone() {
  _isMerging = false;
  _mergeDone = true;
  _state = EMergeState::Merged;
}

void VirusDiagonalMergeSkill::ExecuteMerge() {
  BaseEnemyController* self = Owner();
  VirusDiagonalMergeSkill* partner = Partner();
  if (_isMerging || self == nullptr || partner == nullptr) return;
  // While this is set and the merge is not done, OnDeath holds this virus's death back.
  _isMerging = true;
  BaseEnemyController* enemy = partner->Owner();
  if (enemy == nullptr || !enemy->IsAlive()) {
    MarkDone();
    self->Die();
    return;
  }
  // Position, health and target id are copied out before the healths are zeroed and the viruses
  // die.
  const engine::Vector2 midpoint = (self->Position() + enemy->Position()) * 0.5f;
  const float health = self->CurrentHealth + enemy->CurrentHealth;
  const auto& partnerRow = enemy->EnemyData();
  // An Elite partner's target wins, otherwise the initiator's own is used, or 0 when the initiator
  // has no row.
  const int32_t mergedID = partnerRow && partnerRow->enemyType == EEnemyType::Elite
                               ? partnerRow->splitTargetID
                               : (_enemyData ? _enemyData->splitTargetID : 0);
  self->CurrentHealth = enemy->CurrentHealth = 0.0f;
  self->SetAsSplitEnemy(MERGE_GROUP, false);
  enemy->SetAsSplitEnemy(MERGE_GROUP, false);
  // Marked before Die, so the partner's OnDeath returns at once instead of reaching the branch
  // that ends the other side as well.
  partner->MarkDone();
  if (!enemy->IsBeingDestroyed()) enemy->Die();
  MarkDone();
  // The spawn is requested while this virus still holds the skill; its own Die comes last and no
  // member is used after it.
  if (EnemyManager* enemies = GetEnemyManager()) enemies->SpawnMergedVirusAsync(mergedID, midpoint, health).Forget();
  if (!self->IsBeingDestroyed()) self->Die();
}

bool VirusDiagonalMergeSkill::OnDeath() {
  if (_mergeDone) return false;
  if (_isMerging) return true;
  VirusDiagonalMergeSkill* partner = Partner();
  if (partner != nullptr && partner->_state == EMergeState::Attracting) {
    // The survivor returns to Normal and can look for another partner in its next Update.
    partner->AbortMerge();
  }
  // Past this point the virus died in the Merging state without running the fusion itself, so a
  // partner still alive is ended with it.
  if (_state != EMergeState::Merging) return false;
  BaseEnemyController* enemy = partner != nullptr ? partner->Owner() : nullptr;
  if (enemy != nullptr && enemy->IsAlive()) {
    partner->_state = EMergeState::Normal;
    partner->_isMerging = false;
    // Set before the partner's Die, so its OnDeath returns false and does not come back to this
    // virus.
    partner->_mergeDone = true;
    if (!enemy->IsBeingDestroyed()) {
      enemy->CurrentHealth = 0.0f;
      enemy->Die();
    }
  }
  return false;
}

}  // namespace game
