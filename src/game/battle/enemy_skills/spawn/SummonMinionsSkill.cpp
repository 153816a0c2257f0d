/*
 * Runs two independent interval timers for one enemy: one brings in a small enemy near it, the
 * other shifts it sideways. Update feeds both timers the same frame time and calls Summon or
 * Teleport in the frame a timer comes due. Running teleports are shared between a list, which
 * Reset uses to cancel them, and the per-frame callbacks that step them and take them off the list
 * when they end.
 */
#include "game/battle/enemy_skills/spawn/SummonMinionsSkill.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Animator.h"
#include "engine/time/Clock.h"
#include "game/battle/damage/EffectManager.h"
#include "game/battle/enemies/BaseEnemyController.h"
#include "game/battle/enemies/EnemyBattleRandom.h"
#include "game/battle/enemies/EnemyEffects.h"
#include "game/battle/enemies/EnemyManager.h"
#include "game/battle/enemies/EnemySkillFactory.h"
#include "game/battle/enemy_skills/GameTimeWait.h"

namespace game {

REGISTER_ENEMY_SKILL(SummonMinions);

void SummonMinionsSkill::Initialize(BaseEnemyController* owner, std::shared_ptr<const EnemyDataSO> enemyData) {
  BaseEnemySkill::Initialize(owner, std::move(enemyData));
  _summonCooldown = _moveCooldown = 0.0f;
  _initialized = true;
}

void SummonMinionsSkill::Reset() {
  _initialized = false;
  _summonCooldown = _moveCooldown = 0.0f;
  // Each frame loop holds its own shared_ptr, so emptying the list alone would not stop a
  // teleport; it is cancelled first.
  for (const auto& teleport : _teleports) teleport->Cancel();
  _teleports.clear();
}

// Time past the due moment is dropped, so a long frame fires once: with interval 5 and 0.01 left,
// a 0.3 s frame returns true and counts from 5 again.
bool SummonMinionsSkill::Tick(float& cooldown, float interval, float dt) {
  if (cooldown > 0.0f) {
    cooldown -= dt;
    if (cooldown > 0.0f) return false;
    cooldown = interval;
    return true;
  }
  if (cooldown == 0.0f) cooldown = interval;  // the first frame: the clock starts
  return false;
}

void SummonMinionsSkill::Update() {
  if (!_enemyData) return;
  const float dt = engine::Time::deltaTime();
  if (Tick(_summonCooldown, Arg1(), dt)) Summon();
  if (Tick(_moveCooldown, Arg2(), dt)) Teleport();
}

void SummonMinionsSkill::Summon() {
  BaseEnemyController* owner = Owner();
  if (!_enemyData || owner == nullptr || !owner->IsAlive()) return;
  engine::Random& random = EnemyBattleRandom::Source();
  const int32_t id = MINION_IDS[static_cast<size_t>(random.Range(0, static_cast<int32_t>(MINION_IDS.size())))];
  const float distance = random.Range(1.0f, 2.0f);
  const float angle = random.Range(0.0f, 360.0f) * static_cast<float>(M_PI) / 180.0f;
  const engine::Vector2 here = owner->Position();
  // Just x is held inside the limit, y stays as drawn: from x 1.8 with distance 1.5 and angle 0
  // the sum 3.3 becomes 2.27.
  const engine::Vector2 at{std::clamp(here.x + distance * std::cos(angle), -SUMMON_X_LIMIT, SUMMON_X_LIMIT),
                           here.y + distance * std::sin(angle)};
  if (engine::Animator* animator = GetAnimator()) animator->SetTrigger(SUMMON_TRIGGER);
  const engine::Vector3 effectAt(at);
  enemyeffects::Play(
      [effectAt](EffectManager& effects) { return effects.PlayEffectAsync(EEffectType::VFX_Protoss_Elite_Spawn, effectAt); },
      "소환 이펙트 재생 실패: ");
  ++_summonCount;
  if (EnemyManager* enemies = GetEnemyManager()) enemies->SpawnSingleEnemyAtPositionAsync(id, at, false).Forget();
}

void SummonMinionsSkill::Teleport() {
  BaseEnemyController* owner = Owner();
  if (!_enemyData || owner == nullptr || !owner->IsAlive()) return;
  auto teleport = std::make_shared<SidewaysTeleport>();
  if (GetEffectManager() == nullptr) {
    teleport->Instant(*owner);
    return;
  }
  // A teleport that comes due while an earlier one still runs starts beside it; each goes on in a
  // frame loop of its own, also while the summoner is confused.
  teleport->Start(*owner, GetAnimator());
  _teleports.push_back(teleport);
  // Stepping comes before the check, so the frame that finishes a teleport also takes it off the
  // list. If Reset has already emptied the list, the erase removes nothing.
  EveryFrameWhile(owner, this, [this, teleport](float dt) {
    teleport->Update(Owner(), GetAnimator(), dt);
    if (teleport->IsRunning()) return true;
    std::erase(_teleports, teleport);
    return false;
  });
}

}  // namespace game
