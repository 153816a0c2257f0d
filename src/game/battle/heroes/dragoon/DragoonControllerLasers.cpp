// The Dragoon's refraction lasers, the lasers it lends to the Archon and the Thor, the on-hit
// effects of its cards and its auxiliary and chip-auxiliary lasers.

#include <algorithm>
#include <cmath>
#include <exception>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tasks/Awaitables.h"
#include "engine/time/Clock.h"
#include "engine/util/Saturate.h"
#include "game/battle/damage/EffectManager.h"
#include "game/battle/enemies/BaseEnemyController.h"
#include "game/battle/enemies/DebuffController.h"
#include "game/battle/enemies/DetectionManager.h"
#include "game/battle/enemies/EnemyBattleServices.h"
#include "game/battle/enemies/EnemyManager.h"
#include "game/battle/heroes/dragoon/DragoonController.h"
#include "game/battle/heroes/kit/ISkinSkillSource.h"
#include "game/battle/heroes/thor/LightningField.h"
#include "game/core/util/RLog.h"
#include "game/meta/chips/ChipEffectManager.h"
#include "game/services/audio/AudioUtils.h"

namespace game {

namespace {

// Draws the Dragoon's extra beams, picks their targets and deals their damage. Refraction beams
// live in seven parallel vectors that share one index, while auxiliary, chip, relic and skill
// beams each live in a LaserRecord that passes through OpenLaser, StartGlide, AdvanceGlide and
// ReleaseLaser. The Update methods move lines and replace lost targets by deltaTime, and the
// Process and Apply methods deal the hits, so drawing and damage run on separate calls. A beam hit
// computes damage, applies it, records a kill if there was one, then runs card effects on a
// survivor. One-shot beams run in coroutines with their own list and a shared cancellation source.
bool LaserSeesLiveEnemy(const BaseEnemyController* enemy) {
  return engine::IsAlive(enemy) && enemy->gameObject()->activeInHierarchy() && enemy->IsAlive();
}

// Weaker than LaserSeesLiveEnemy: it does not ask whether the enemy's object is active in the
// scene. Targeting and drawing use this test, while the hit paths use the stronger one.
bool LaserTargetAlive(const BaseEnemyController* enemy) { return engine::IsAlive(enemy) && enemy->IsAlive(); }

engine::LineRenderer* LaserLineOf(engine::GameObject* line) {
  return line != nullptr ? line->GetComponent<engine::LineRenderer>() : nullptr;
}

// A line counts as shown only when its own object is active and its renderer is enabled.
// LaserShowLine switches just the renderer, so a line taken from the pool and activated can still
// be hidden here.
bool LaserLineShown(engine::GameObject* line) {
  engine::LineRenderer* renderer = LaserLineOf(line);
  return renderer != nullptr && line->activeSelf() && renderer->enabled();
}

void LaserShowLine(engine::GameObject* line, bool shown) {
  if (engine::LineRenderer* renderer = LaserLineOf(line)) renderer->SetEnabled(shown);
}

// Quadratic ease-out: fast at first, slow at the end. Half the time gives 1 - 0.5 * 0.5 = 0.75 of
// the way. The clamp keeps an elapsed time past the duration from overshooting and turning back.
float LaserEaseOut(float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  return 1.0f - (1.0f - t) * (1.0f - t);
}

// Compares the squared length, so a point counts as zero when it lies within 0.00001 of the
// origin. The refraction code uses a zero point to mean that no fixed start was stored.
bool LaserIsZeroPoint(engine::Vector2 p) { return p.sqrMagnitude() < 1e-10f; }

}  // namespace

// --- refraction set ----------------------------------------------------------------------------

int32_t DragoonController::RefractionTargetComparer::Compare(const BaseEnemyController* x, const BaseEnemyController* y) const {
  // Orders by squared distance to MainPosition, which gives the same order as the distance without
  // a square root. Null entries sort last and equal pointers compare as 0, so the two null tests
  // below never meet two nulls.
  if (x == y) return 0;
  if (x == nullptr) return 1;
  if (y == nullptr) return -1;
  const float dx = (x->Position() - MainPosition).sqrMagnitude();
  const float dy = (y->Position() - MainPosition).sqrMagnitude();
  return dx < dy ? -1 : (dx > dy ? 1 : 0);
}

// Fills the shared candidate list with the living detected enemies other than mainTarget, nearest
// to mainTarget first. The list is cleared before the detection lookup, so a missing manager
// leaves it empty rather than stale. mainTarget must not be null, since its position is read when
// there is something to sort.
void DragoonController::FindRefractionTargets(BaseEnemyController* mainTarget) {
  _refractionCandidates.clear();
  DetectionManager* detection = GetDetectionManager();
  if (detection == nullptr) return;
  for (BaseEnemyController* enemy : detection->DetectedEnemies()) {
    if (LaserTargetAlive(enemy) && enemy != mainTarget) _refractionCandidates.push_back(enemy);
  }
  if (_refractionCandidates.size() > 1) {
    // The centre has to be set before the sort, because std::sort takes the comparer by value and
    // a later change would not reach its copy.
    _refractionTargetComparer.MainPosition = mainTarget->Position();
    std::sort(_refractionCandidates.begin(), _refractionCandidates.end(), _refractionTargetComparer);
  }
}

// Replaces the whole refraction set, including beams made by the slow chip, with beams from
// mainTarget to its nearest detected enemies. A dead or null mainTarget returns before the clear,
// so the old beams then stay.
void DragoonController::CreateRefractionLasers(BaseEnemyController* mainTarget) {
  if (!LaserTargetAlive(mainTarget)) return;
  ClearRefractionLasers();
  FindRefractionTargets(mainTarget);
  // The limit is raised to 0 before the cast, because a negative value cast to size_t would become
  // huge. With a branch limit of 3 and 2 candidates, the minimum gives 2 beams.
  const size_t count = std::min(static_cast<size_t>(std::max(0, _card.branchLimit)), _refractionCandidates.size());
  // The chosen enemies are copied out, so the loop does not depend on the shared candidate list
  // while beams are being created.
  const std::vector<BaseEnemyController*> chosen(_refractionCandidates.begin(),
                                                 _refractionCandidates.begin() + static_cast<std::ptrdiff_t>(count));
  for (BaseEnemyController* candidate : chosen) CreateSingleRefractionLaser(mainTarget, candidate);
}

void DragoonController::CreateSingleRefractionLaser(BaseEnemyController* fromTarget, BaseEnemyController* toTarget) {
  if (!_lineTemplate || fromTarget == nullptr || toTarget == nullptr) return;
  CreateSingleRefractionLaserFromPosition(fromTarget->Position(), toTarget, fromTarget);
}

// Builds one beam and appends it to the refraction vectors. With a fromTarget the beam later
// follows that enemy and start serves only for the opening growth; without one, start is kept as a
// fixed origin.
void DragoonController::CreateSingleRefractionLaserFromPosition(engine::Vector2 start, BaseEnemyController* toTarget,
                                                                BaseEnemyController* fromTarget) {
  if (!_lineTemplate || toTarget == nullptr) return;
  engine::GameObject* line = GetFromLinePool();
  if (line == nullptr) return;
  line->SetActive(true);
  if (LaserLineOf(line) == nullptr) {
    RLog::LogError("[DragoonController] 굴절 레이저의 LineRenderer 컴포넌트를 찾을 수 없습니다.");
    // A line without a renderer cannot draw, so it is destroyed instead of going back to the pool,
    // where a later beam would pick it up again.
    engine::Object::Destroy(line);
    return;
  }
  engine::Ref<engine::GameObject> effect;
  if (_connectEffectTemplate) PlaceConnectEffect(effect, toTarget->Position());
  const float wave = toTarget->Position().x >= start.x ? 1.0f : -1.0f;
  // The line is first drawn with zero length at the start and only then shown, so the points left
  // from its last use in the pool do not appear.
  UpdateLine(line, start, start, wave);
  LaserShowLine(line, true);
  LaserRecord growth;
  growth.gliding = true;
  // Although named a speed, the value is used as a duration and compared with summed deltaTime.
  // Refraction beams take 0.8 of it: a value of 0.5 lets the beam grow for 0.4.
  growth.glideDuration = _laserMoveSpeed * 0.8f;
  growth.glideStart = start;
  growth.target = engine::Ref<BaseEnemyController>(toTarget);
  // From here on all seven vectors must grow together, one entry each. RemoveRefractionLaser and
  // the update code index them with the same number, so a missed push would pair a line with
  // another beam's target.
  _refractionLasers.emplace_back(line);
  _refractionEffects.push_back(effect);
  _refractionTargets.emplace_back(toTarget);
  _refractionSourceTargets.emplace_back(fromTarget);
  // Zero marks a beam that follows an enemy, and UpdateSingleRefractionLaser then looks for a
  // moving start. The stored point is used only when no source enemy was given.
  _refractionSourcePositions.push_back(fromTarget != nullptr ? engine::Vector2{} : start);
  _refractionSequences.push_back(growth);
  _refractionWaveDirections.push_back(wave);
}

// Hands the line and the effect back to their pools, then erases the same index from all seven
// vectors. Later beams move down by one, so callers that remove during a loop walk from the back.
// An index past the end is ignored.
void DragoonController::RemoveRefractionLaser(size_t index) {
  if (index >= _refractionLasers.size()) return;
  _refractionSequences[index].gliding = false;
  if (engine::GameObject* line = _refractionLasers[index].Get()) {
    LaserShowLine(line, false);
    ReturnToLinePool(line);
  }
  if (engine::GameObject* effect = _refractionEffects[index].Get()) ReturnToConnectEffectPool(effect);
  const auto at = static_cast<std::ptrdiff_t>(index);
  _refractionLasers.erase(_refractionLasers.begin() + at);
  _refractionEffects.erase(_refractionEffects.begin() + at);
  _refractionTargets.erase(_refractionTargets.begin() + at);
  _refractionSourceTargets.erase(_refractionSourceTargets.begin() + at);
  _refractionSourcePositions.erase(_refractionSourcePositions.begin() + at);
  _refractionSequences.erase(_refractionSequences.begin() + at);
  _refractionWaveDirections.erase(_refractionWaveDirections.begin() + at);
}

// Removes from the back, so that each erase drops the last entry and no other entry has to move.
void DragoonController::ClearRefractionLasers() {
  while (!_refractionLasers.empty()) RemoveRefractionLaser(_refractionLasers.size() - 1);
}

void DragoonController::UpdateRefractionLasers() {
  // Counts down because a removal shifts the entries behind it. With three beams the indices run
  // 2, 1, 0, and the test before the decrement ends the loop without wrapping the unsigned index.
  for (size_t i = _refractionLasers.size(); i-- > 0;) {
    BaseEnemyController* target = _refractionTargets[i].Get();
    const engine::Ref<BaseEnemyController>& source = _refractionSourceTargets[i];
    // A dead target ends the beam, and so does a dead source that is still referenced. An empty
    // source does not: it is normal for beams with a fixed start.
    if (!LaserTargetAlive(target) || (source && !source->IsAlive())) {
      RemoveRefractionLaser(i);
      continue;
    }
    UpdateSingleRefractionLaser(i);
  }
}

// Draws one beam for the current frame. While it grows, the start stays at the recorded point and
// the end heads for the target's present position; afterwards both ends follow what they are
// attached to. A hidden or missing line is skipped without removing the beam.
void DragoonController::UpdateSingleRefractionLaser(size_t i) {
  BaseEnemyController* target = _refractionTargets[i].Get();
  const engine::Ref<BaseEnemyController>& source = _refractionSourceTargets[i];
  engine::GameObject* line = _refractionLasers[i].Get();
  if (line == nullptr || !LaserLineShown(line) || !LaserTargetAlive(target)) return;
  LaserRecord& growth = _refractionSequences[i];
  const float wave = i < _refractionWaveDirections.size() ? _refractionWaveDirections[i] : 1.0f;
  if (growth.gliding) {
    growth.glideElapsed += engine::Time::deltaTime();
    // A duration of zero or less counts as finished, which avoids the division and draws the full
    // beam at once.
    const float p = growth.glideDuration > 0.0f ? LaserEaseOut(growth.glideElapsed / growth.glideDuration) : 1.0f;
    UpdateLine(line, growth.glideStart, growth.glideStart + (target->Position() - growth.glideStart) * p, wave);
    if (growth.glideElapsed >= growth.glideDuration) growth.gliding = false;
    return;
  }
  engine::Vector2 start = transform()->position();
  // The start is chosen in a fixed order: the stored point if it is not zero, then the living
  // source enemy, then the living main target. If none applies, the Dragoon's own position set
  // above remains.
  if (!LaserIsZeroPoint(_refractionSourcePositions[i])) {
    start = _refractionSourcePositions[i];
  } else if (LaserTargetAlive(source.Get())) {
    start = source->Position();
  } else if (LaserTargetAlive(_currentTarget.Get())) {
    start = _currentTarget->Position();
  }
  UpdateLine(line, start, target->Position(), wave);
  if (engine::GameObject* effect = _refractionEffects[i].Get()) effect->transform()->SetPosition(target->Position());
}

// Shared by the timed refraction hits and the one-shot beams, so both follow the same damage, kill
// and card rules. The target must not be null, and the callers check it with LaserSeesLiveEnemy
// first.
void DragoonController::ApplyRefractionHit(BaseEnemyController* target) {
  const DamageResult result = CalculateCurrentDamage(LaserModifier(), 0.0f, target->Position());
  // Life is read before the damage, so a kill is recorded only when this very hit turned the enemy
  // from alive to dead.
  const bool wasAlive = target->IsAlive();
  target->TakeDamage(REFRACTION_DAMAGE_FACTOR * result.finalDamage, UnitRace(), result.isCritical, EUnitType::Dragoon, {});
  if (wasAlive && !target->IsAlive() && _card.killStatsBoostEnabled) RecordKillForStatsBoost(target);
  if (LaserSeesLiveEnemy(target)) ApplyRefractionCardEffects(target);
}

void DragoonController::ApplyRefractionDamageToAllTargets() {
  if (_refractionTargets.empty()) return;
  // Targets and lines are copied because a hit sets off card effects and kill handling. If any of
  // that changed the beam set, the loop would otherwise run on shifted indices.
  const std::vector<engine::Ref<BaseEnemyController>> targets = _refractionTargets;
  const std::vector<engine::Ref<engine::GameObject>> lines = _refractionLasers;
  for (size_t i = 0; i < targets.size(); ++i) {
    BaseEnemyController* target = targets[i].Get();
    // A beam whose line is hidden or gone deals no damage, even if its target still lives.
    if (!LaserSeesLiveEnemy(target) || !LaserLineShown(lines[i].Get())) continue;
    // The try block sits inside the loop, so an exception from one target is logged and the
    // remaining targets still take their hit.
    try {
      ApplyRefractionHit(target);
    } catch (const std::exception& e) {
      RLog::LogError(std::string("굴절 레이저 피해 적용 실패: ") + e.what());
    }
  }
}

// Counts beams whose stored start lies within 0.01 of the given point and whose target is alive.
// Beams that follow an enemy store zero as their start, so a fixed origin away from zero does not
// count them.
int32_t DragoonController::GetRefractionLaserCountByStartPos(engine::Vector2 start) const {
  int32_t count = 0;
  for (size_t i = 0; i < _refractionLasers.size(); ++i) {
    if ((_refractionSourcePositions[i] - start).magnitude() > 0.01f) continue;
    if (_refractionLasers[i] && LaserTargetAlive(_refractionTargets[i].Get())) ++count;
  }
  return count;
}

void DragoonController::RemoveRefractionLasersByStartPos(engine::Vector2 start) {
  for (size_t i = _refractionLasers.size(); i-- > 0;) {
    if ((_refractionSourcePositions[i] - start).magnitude() <= 0.01f) RemoveRefractionLaser(i);
  }
}

// Retargets the first beam that starts at the given point and then returns, so other beams from
// the same origin keep their targets. Effect and line are moved at once instead of waiting for the
// next update.
void DragoonController::UpdateRefractionLaserTarget(engine::Vector2 fixedStartPos, BaseEnemyController* newTarget) {
  if (!LaserTargetAlive(newTarget)) return;
  for (size_t i = 0; i < _refractionLasers.size(); ++i) {
    if ((_refractionSourcePositions[i] - fixedStartPos).magnitude() > 0.01f) continue;
    _refractionTargets[i] = engine::Ref<BaseEnemyController>(newTarget);
    if (engine::GameObject* effect = _refractionEffects[i].Get()) effect->transform()->SetPosition(newTarget->Position());
    UpdateLine(_refractionLasers[i].Get(), fixedStartPos, newTarget->Position(), _refractionWaveDirections[i]);
    return;
  }
}

// The slow chip: lasers from a slowed target to its nearest enemies. A candidate that already has
// a laser from this target gets no second one, so the target holds at most the chips' count.
void DragoonController::TryCreateRefractionOnSlow(BaseEnemyController* target) {
  if (!LaserTargetAlive(target)) return;
  auto* chips = FindBattleService<ChipEffectManager>();
  DebuffController* debuffs = target->GetDebuffController();
  if (chips == nullptr || debuffs == nullptr || !debuffs->HasDebuff(EDebuffType::Slow)) return;
  // Each matching chip adds at least one beam, even with a value of 0. Chips with values 0 and 2
  // give 1 + 2 = 3, and the addition saturates instead of overflowing.
  int32_t wanted = 0;
  for (const AppliedChipEffect& effect : chips->GetAppliedEffects(EUnitType::Dragoon)) {
    if (effect.effectType == EChipEffectType::DragoonRefractionOnSlow)
      engine::AddSaturated(wanted, std::max(1, engine::SaturateFloatToInt32(effect.effectValue)));
  }
  if (wanted == 0) return;
  const std::vector<BaseEnemyController*> candidates = FindRefractionTargetsFromTarget(target);
  if (candidates.empty()) return;
  const engine::Vector2 from = target->Position();
  int32_t held = 0;
  // A beam counts as a duplicate only if both ends match. A beam to the same candidate from a
  // different source does not block a new one.
  auto hasLaserTo = [this, target](const BaseEnemyController* candidate) {
    for (size_t i = 0; i < _refractionTargets.size(); ++i) {
      if (_refractionSourceTargets[i].Get() == target && _refractionTargets[i].Get() == candidate) return true;
    }
    return false;
  };
  for (const auto& source : _refractionSourceTargets) {
    if (source.Get() == target) ++held;
  }
  // Held beams count toward the limit, but skipped duplicates do not use up a further place. With
  // 3 wanted and 1 held to the nearest enemy, that enemy is passed over and the next two receive
  // beams, which brings held to 3 and ends the loop.
  for (BaseEnemyController* candidate : candidates) {
    if (held >= wanted) break;
    if (hasLaserTo(candidate)) continue;
    CreateSingleRefractionLaserFromPosition(from, candidate, target);
    ++held;
  }
}

// Searches all living enemies of the battle rather than only the detected ones, and also asks that
// they be targetable. The result is ordered nearest first, and the stable sort keeps enemies at
// equal distance in list order.
std::vector<BaseEnemyController*> DragoonController::FindRefractionTargetsFromTarget(BaseEnemyController* target) {
  std::vector<BaseEnemyController*> candidates;
  auto* enemies = FindBattleService<EnemyManager>();
  if (enemies == nullptr || target == nullptr) return candidates;
  for (BaseEnemyController* enemy : enemies->AliveEnemies()) {
    if (LaserTargetAlive(enemy) && enemy->IsTargetable() && enemy != target) candidates.push_back(enemy);
  }
  const engine::Vector2 from = target->Position();
  std::stable_sort(candidates.begin(), candidates.end(), [from](const BaseEnemyController* a, const BaseEnemyController* b) {
    return (a->Position() - from).sqrMagnitude() < (b->Position() - from).sqrMagnitude();
  });
  return candidates;
}

void DragoonController::TryApplyMaxHealthReductionOnParalysis(BaseEnemyController* target) {
  if (!LaserTargetAlive(target)) return;
  auto* chips = FindBattleService<ChipEffectManager>();
  DebuffController* debuffs = target->GetDebuffController();
  if (chips == nullptr || debuffs == nullptr || !debuffs->HasDebuff(EDebuffType::Paralysis)) return;
  for (const AppliedChipEffect& effect : chips->GetAppliedEffects(EUnitType::Dragoon)) {
    // Each matching chip makes its own reduction, one after the other, so several chips add
    // further cuts. Values of zero or below are skipped.
    if (effect.effectType == EChipEffectType::DragoonMaxHealthReductionOnParalysis && effect.effectValue > 0.0f) {
      target->ReduceMaxHealth(effect.effectValue);
    }
  }
}

// --- one-shot refraction for the Archon --------------------------------------------------------

void DragoonController::CreateOneShotRefractionLaser(engine::Vector2 startPosition, BaseEnemyController* target) {
  if (!_lineTemplate || !LaserTargetAlive(target)) return;
  engine::GameObject* line = GetFromLinePool();
  if (line == nullptr) return;
  line->SetActive(true);
  if (LaserLineOf(line) == nullptr) {
    ReturnToLinePool(line);
    return;
  }
  // The end point is read once and the line is drawn at full length straight away. Unlike the
  // lasting beams, a one-shot beam neither grows nor follows its target.
  const engine::Vector2 end = target->Position();
  UpdateLine(line, startPosition, end, end.x >= startPosition.x ? 1.0f : -1.0f);
  LaserShowLine(line, true);
  // The source is created on first use and shared by the one-shots started until it is finished.
  // Linking it to the destroy token means that destroying the Dragoon cancels them as well.
  if (!_oneShotRefractionCts) {
    _oneShotRefractionCts = std::make_unique<engine::CancellationTokenSource>(
        engine::CancellationTokenSource::CreateLinked({engine::GetCancellationTokenOnDestroy(this)}));
  }
  OneShot shot;
  // Each shot gets a number because its place in the vector changes when others finish. The entry
  // must be in the list before the coroutine starts, since the coroutine finds its shot by this
  // number.
  shot.id = ++_nextOneShotId;
  shot.line = engine::Ref<engine::GameObject>(line);
  shot.target = engine::Ref<BaseEnemyController>(target);
  _oneShots.push_back(shot);
  RunOneShotAsync(shot.id, _oneShotRefractionCts->Token()).Forget();
}

// The flag lets both the normal and the cancelled path call this while the damage lands at most
// once. It is set before the hit, so a target that is already gone also uses up the shot.
void DragoonController::ApplyOneShotRefractionDamage(OneShot& shot) {
  if (shot.damageApplied) return;
  shot.damageApplied = true;
  BaseEnemyController* target = shot.target.Get();
  if (!LaserSeesLiveEnemy(target)) return;
  ApplyRefractionHit(target);
}

// Waits, deals the damage and shows the hit effect, rests, then returns line and effect to their
// pools. Cancellation cuts the waits short but does not drop the damage: it is applied during
// cleanup if it has not landed yet.
engine::Task<> DragoonController::RunOneShotAsync(int32_t id, engine::CancellationToken token) {
  // The shot is looked up again after each wait rather than kept as a pointer, because other shots
  // may have been added or erased meanwhile, and either can move the vector's elements.
  auto find = [this, id]() -> OneShot* {
    for (OneShot& shot : _oneShots) {
      if (shot.id == id) return &shot;
    }
    return nullptr;
  };
  bool cancelled =
      co_await engine::SuppressCancellationThrow(engine::Delay(ONE_SHOT_DAMAGE_DELAY_MS, engine::DelayType::Scaled, token));
  // The wait may outlast the controller, so this check comes before any member is touched. On that
  // path the coroutine leaves without cleaning up.
  if (IsDestroyed()) co_return;
  if (!cancelled) {
    if (OneShot* shot = find()) {
      ApplyOneShotRefractionDamage(*shot);
      engine::GameObject* line = shot->line.Get();
      if (_connectEffectTemplate && line != nullptr) {
        engine::LineRenderer* renderer = LaserLineOf(line);
        // The effect goes to the last point of the drawn line, not to where the enemy stands now,
        // so it meets the tip of the fixed beam. A line without points falls back to its own
        // position.
        const engine::Vector2 end = renderer != nullptr && renderer->positionCount() > 0
                                        ? renderer->GetPosition(renderer->positionCount() - 1)
                                        : line->transform()->position();
        PlaceConnectEffect(shot->effect, end);
      }
    }
    cancelled = co_await engine::SuppressCancellationThrow(engine::Delay(ONE_SHOT_REST_MS, engine::DelayType::Scaled, token));
    if (IsDestroyed()) co_return;
  }
  OneShot* shot = find();
  if (shot == nullptr) co_return;
  // Reached after a cancel in either wait. A cancel during the rest finds damageApplied already
  // set, so the second call changes nothing.
  if (cancelled) ApplyOneShotRefractionDamage(*shot);
  if (engine::GameObject* line = shot->line.Get()) {
    LaserShowLine(line, false);
    ReturnToLinePool(line);
  }
  if (engine::GameObject* effect = shot->effect.Get()) ReturnToConnectEffectPool(effect);
  std::erase_if(_oneShots, [id](const OneShot& s) { return s.id == id; });
}

void DragoonController::FinishAllOneShotRefractionLasers() {
  if (!_oneShotRefractionCts) return;
  // The source is moved out of the member before it is cancelled, so a one-shot created from then
  // on gets a fresh source instead of a cancelled one.
  std::unique_ptr<engine::CancellationTokenSource> source = std::move(_oneShotRefractionCts);
  source->Cancel();
  source->Dispose();
}

// --- on-hit effects ----------------------------------------------------------------------------

void DragoonController::ApplyCardEffects(BaseEnemyController* target, ElectricMatrixSource matrixSource) {
  if (!engine::IsAlive(target) || !target->gameObject()->activeInHierarchy()) return;
  // The position is taken once, so every effect below happens at the point of the hit even if an
  // earlier one moves the target.
  const engine::Vector2 p = target->Position();
  try {
    if (_card.explosionOnDamageEnabled) TriggerExplosion(p);
    // The active check is repeated before the later effects because the explosion just above can
    // damage this same target and take it out of the scene.
    if (_card.miniBlizzardEnabled && target->gameObject()->activeInHierarchy()) TriggerMiniBlizzard(p, target);
    if (_card.vulnerabilityOnHitEnabled && LaserSeesLiveEnemy(target)) {
      target->ApplyDebuff(EDebuffType::Vulnerable, _card.vulnerabilityDurationMultiplier, 1, 0.0f, this, std::nullopt, 1.0f);
    }
    if (_card.miniLightningOnMainHitEnabled && target->gameObject()->activeInHierarchy()) {
      // The chance is a percentage compared with a roll from 0 to 100: 25 passes about one time in
      // four. A chance of 0 cannot pass, because the roll is never below zero.
      if (BattleRandom().Range(0.0f, 100.0f) < _card.miniLightningChance) TriggerMiniLightning(p);
    }
    // The caller decides whether a matrix may appear. None, passed for the auxiliary beam, turns
    // it off, while Relic selects a separate field so that relic hits do not move the main one.
    if (matrixSource != ElectricMatrixSource::None && _card.electricMatrixOnHitEnabled &&
        target->gameObject()->activeInHierarchy()) {
      TriggerElectricMatrix(p, target, matrixSource == ElectricMatrixSource::Relic);
    }
  } catch (const std::exception& e) {
    RLog::LogError(std::string("카드 효과 적용 실패: ") + e.what());
  }
}

// The reduced set for refraction hits: explosion and mini blizzard as in ApplyCardEffects, plus
// pull and refraction explosion. Vulnerability, mini lightning and the electric matrix are left
// out.
void DragoonController::ApplyRefractionCardEffects(BaseEnemyController* target) {
  if (!engine::IsAlive(target) || !target->gameObject()->activeInHierarchy()) return;
  const engine::Vector2 p = target->Position();
  try {
    if (_card.explosionOnDamageEnabled) TriggerExplosion(p);
    if (_card.miniBlizzardEnabled && target->gameObject()->activeInHierarchy()) TriggerMiniBlizzard(p, target);
    if (_card.refractionPullEnabled && target->gameObject()->activeInHierarchy() && _currentTarget) {
      const engine::Vector2 toMain = _currentTarget->Position() - target->Position();
      const float distance = toMain.magnitude();
      // Pulls toward the main target by a unit vector, so the distance does not change the
      // strength. With the main target 3 to the right, (3, 0) times 1/3 gives (1, 0). Two enemies
      // on the same spot get a zero direction instead of a division by zero.
      target->ApplyKnockback(distance < 0.00001f ? engine::Vector2{} : toMain * (1.0f / distance), _card.refractionPullForce);
    }
    if (_card.refractionExplosionEnabled && target->gameObject()->activeInHierarchy()) TriggerRefractionExplosion(p).Forget();
  } catch (const std::exception& e) {
    RLog::LogError(std::string("굴절 레이저 카드 효과 적용 실패: ") + e.what());
  }
}

// Hits living detected enemies within the radius, edge included, and that can include the enemy
// that set it off. Damage goes straight to TakeDamage and not through ApplyCardEffects, so one
// explosion does not start another.
void DragoonController::TriggerExplosion(engine::Vector2 position) {
  SpawnEffect(_explosionEffectTemplate, position, 1.0f);
  AudioUtils::RequestPlaySFX("TurretHit", 0.5f, 1.0f);
  DetectionManager* detection = GetDetectionManager();
  if (detection == nullptr) return;
  // Works on a copy, because damage can kill enemies and the detected list may change while the
  // loop runs.
  const std::vector<BaseEnemyController*> detected = detection->DetectedEnemies();
  for (BaseEnemyController* enemy : detected) {
    if (!LaserTargetAlive(enemy)) continue;
    if ((enemy->Position() - position).magnitude() <= EXPLOSION_RADIUS) {
      enemy->TakeDamage(BaseDamage, UnitRace(), false, EUnitType::Dragoon, {});
    }
  }
}

engine::Task<> DragoonController::TriggerRefractionExplosion(engine::Vector2 position) {
  // Damage, radius and race are fixed before the wait, so changes to the Dragoon during the effect
  // do not alter this explosion. A base damage of 40 gives 10, and a range multiplier of 2 gives a
  // radius of 1.
  const float damage = BaseDamage * 0.25f;
  const float radius = _card.refractionExplosionRangeMultiplier * 0.5f;
  const EUnitRaceType race = UnitRace();
  AudioUtils::RequestPlaySFX("TurretHit", 0.3f, 1.0f);
  if (auto* effects = FindBattleService<EffectManager>()) {
    co_await effects->PlayEffectAsync(EEffectType::VFX_ChainVFX_Hit_Explo, engine::Vector3(position));
  }
  // Looked up only after the effect has played, so the explosion hits the enemies that are in
  // range at that moment, not those that stood there when it was triggered.
  auto* detection = FindBattleService<DetectionManager>();
  if (detection == nullptr) co_return;
  const std::vector<BaseEnemyController*> detected = detection->DetectedEnemies();
  for (BaseEnemyController* enemy : detected) {
    if (LaserSeesLiveEnemy(enemy) && (enemy->Position() - position).magnitude() <= radius) {
      enemy->TakeDamage(damage, race, false, EUnitType::Dragoon, {});
    }
  }
}

void DragoonController::TriggerMiniBlizzard(engine::Vector2 position, BaseEnemyController* target) {
  // An enemy already in the record gets no second blizzard. The entry is made before the partner
  // is looked up, so it counts even if no partner is there to create the blizzard. A null target
  // skips the record.
  if (target != nullptr && !_miniBlizzardCreatedTargets.Insert(target)) return;
  if (auto* frost = HeroPartner<IBlizzardPartner>()) frost->CreateMiniBlizzardAtPosition(position);
}

void DragoonController::TriggerMiniLightning(engine::Vector2 position) {
  if (auto* templer = HeroPartner<IMiniStormPartner>()) templer->CreateMiniStormAtPosition(position);
}

void DragoonController::PruneMiniBlizzardRecord() {
  // The record is keyed by an enemy's life (address and spawn version): an enemy that died or went
  // back to its pool no longer matches its entry, so there is nothing to prune here.
}

void DragoonController::TriggerElectricMatrix(engine::Vector2 position, BaseEnemyController* target, bool fromRelic) {
  engine::Ref<LightningField>& slot = fromRelic ? _electricMatrixInstanceRelic : _electricMatrixInstanceMain;
  // The addresses of two members serve as identity tokens. They are only compared, never read
  // through, and they tell the main field from the relic field.
  const void* owner = fromRelic ? static_cast<const void*>(&_electricMatrixOwnerRelic)
                                : static_cast<const void*>(&_electricMatrixOwnerMain);
  engine::Transform* follow = target != nullptr && target->gameObject()->activeInHierarchy() ? target->transform() : nullptr;
  UpdateOrSpawnElectricMatrix(slot, owner, position, follow);
}

void DragoonController::UpdateOrSpawnElectricMatrix(engine::Ref<LightningField>& slot, const void* owner, engine::Vector2 position,
                                                    engine::Transform* follow) {
  // A field is reused only if it is still active and still carries this slot's token. It is then
  // moved, given its new follow target and renewed, so repeated hits keep one field per slot
  // instead of stacking new ones.
  if (LightningField* field = slot.Get(); field != nullptr && field->IsActive() && field->OwnerToken() == owner) {
    field->Reposition(position);
    field->SetFollowTarget(follow);
    field->RefreshLifetime();
    return;
  }
  auto* thor = HeroPartner<IWrathLightningPartner>();
  if (thor == nullptr) return;
  LightningField* created =
      thor->CreateFollowingExpandingLightningField(position, ElectricMatrixDuration, _card.electricMatrixExpansionRate, owner);
  // If no field could be created, the slot keeps its old reference. The next call tests that
  // reference again before it uses it.
  if (created == nullptr) return;
  created->SetFollowTarget(follow);
  slot = engine::Ref<LightningField>(created);
}

void DragoonController::ClearElectricMatrix() {
  const void* owners[] = {&_electricMatrixOwnerMain, &_electricMatrixOwnerRelic};
  engine::Ref<LightningField>* slots[] = {&_electricMatrixInstanceMain, &_electricMatrixInstanceRelic};
  for (int32_t i = 0; i < 2; ++i) {
    // Deactivates a field only if it still carries this slot's token, so a field that now belongs
    // to another owner keeps running. The slot is emptied in either case.
    if (LightningField* field = slots[i]->Get(); field != nullptr && field->IsActive() && field->OwnerToken() == owners[i]) {
      field->Deactivate();
    }
    *slots[i] = {};
  }
}

// --- auxiliary and chip-auxiliary lasers -------------------------------------------------------

bool DragoonController::OpenLaser(LaserRecord& record, const char* missingTemplate, const char* missingLine) {
  // Takes a line from the pool and resets the record around it, returning true only when the beam
  // can draw. The record is left untouched on failure. A null missingLine makes a missing renderer
  // go unreported.
  if (!_lineTemplate) {
    RLog::LogError(missingTemplate);
    return false;
  }
  engine::GameObject* line = GetFromLinePool();
  if (line == nullptr) return false;
  line->SetActive(true);
  if (LaserLineOf(line) == nullptr) {
    if (missingLine != nullptr) RLog::LogError(missingLine);
    engine::Object::Destroy(line);
    return false;
  }
  record = LaserRecord{};
  record.line = engine::Ref<engine::GameObject>(line);
  // The end point starts at the Dragoon's own start point, so the first glide shoots out from
  // there instead of coming from the world origin.
  record.endPosition = StartPoint();
  record.signedWave = BattleRandom().Value() > 0.5f ? 1.0f : -1.0f;
  // The line stays hidden until StartGlide has a target for it.
  LaserShowLine(line, false);
  return true;
}

// Points a beam at a new enemy and sets up the movement that AdvanceGlide then carries out. It
// does nothing if the line is missing or the enemy is dead, so a caller cannot take the new target
// as set without checking.
void DragoonController::StartGlide(LaserRecord& record, BaseEnemyController* newTarget) {
  engine::GameObject* line = record.line.Get();
  if (line == nullptr || !LaserTargetAlive(newTarget)) return;
  record.target = engine::Ref<BaseEnemyController>(newTarget);
  record.glideStart = StartPoint();
  if (!LaserLineShown(line)) {
    LaserShowLine(line, true);
    PlaceConnectEffect(record.effect, newTarget->Position());
  }
  // The glide begins at the end point and wave last written to the record, so a beam redirected
  // halfway continues from where it is instead of jumping back to the start.
  record.glideFrom = record.endPosition;
  record.glideFromWave = record.signedWave;
  record.glideToWave = CalculateOptimalWaveDirection(record.glideStart, newTarget->Position());
  record.glideDuration = _laserMoveSpeed;
  record.glideElapsed = 0.0f;
  record.gliding = true;
  StartEffectGlide(record, record.effect.Get(), newTarget->Position());
}

// Moves the effect first, even when the line itself is at rest, then advances the line by one
// frame. The target's position is read anew each time, so the beam ends on a moving enemy.
void DragoonController::AdvanceGlide(LaserRecord& record) {
  AdvanceEffectGlide(record, record.effect.Get(), record.target.Get());
  if (!record.gliding) return;
  record.glideElapsed += engine::Time::deltaTime();
  BaseEnemyController* target = record.target.Get();
  if (record.line && LaserTargetAlive(target)) {
    const float p = record.glideDuration > 0.0f ? LaserEaseOut(record.glideElapsed / record.glideDuration) : 1.0f;
    record.endPosition = record.glideFrom + (target->Position() - record.glideFrom) * p;
    // The wave direction is blended with the same eased share as the end point. Going from -1 to
    // 1, half the duration gives a share of 0.75 and a wave of 0.5.
    record.signedWave = record.glideFromWave + (record.glideToWave - record.glideFromWave) * p;
    UpdateLine(record.line.Get(), record.glideStart, record.endPosition, record.signedWave);
  }
  // Time also runs while the target is dead or the line is missing, so the gliding flag cannot
  // stay set for good.
  if (record.glideElapsed >= record.glideDuration) record.gliding = false;
}

// Ends a beam and empties its record, which lets the record be opened again and makes a second
// call do nothing. toPool decides for line and effect together whether they are reused or
// destroyed.
void DragoonController::ReleaseLaser(LaserRecord& record, bool toPool) {
  record.gliding = false;
  if (engine::GameObject* line = record.line.Get()) {
    LaserShowLine(line, false);
    if (toPool) {
      ReturnToLinePool(line);
    } else {
      engine::Object::Destroy(line);
    }
  }
  if (engine::GameObject* effect = record.effect.Get()) {
    if (toPool) {
      ReturnToConnectEffectPool(effect);
    } else {
      engine::Object::Destroy(effect);
    }
  }
  record = LaserRecord{};
}

void DragoonController::CreateAuxiliaryLaser() {
  if (_auxiliary.line) ReleaseLaser(_auxiliary, false);
  OpenLaser(_auxiliary, "[DragoonController] 보조 레이저의 라인 프리팹이 할당되지 않았습니다.",
            "[DragoonController] 보조 레이저의 LineRenderer 컴포넌트를 찾을 수 없습니다.");
}

// Chip beams are opened here without a target and stay hidden. ProcessChipAuxiliaryLasersImmediate
// or UpdateChipAuxiliaryLasers later finds an enemy for each of them.
void DragoonController::TryCreateChipAuxiliaryLasers() {
  auto* chips = FindBattleService<ChipEffectManager>();
  if (chips == nullptr) return;
  int32_t count = 0;
  float chance = 0.0f;
  for (const AppliedChipEffect& effect : chips->GetAppliedEffects(EUnitType::Dragoon)) {
    if (effect.effectType != EChipEffectType::DragoonProcAuxiliaryLaser) continue;
    const float sub = effect.subEffectValue;
    // Values below 1 count as one beam. The finite check comes first because casting NaN or
    // infinity to an integer is undefined.
    count += std::isfinite(sub) ? std::max(1, static_cast<int32_t>(sub)) : 1;
    chance += effect.effectValue;
  }
  // One roll decides for all chips together. Chips with chances 15 and 10 and sub values 1 and 2
  // give a 25 percent chance of three beams, not two separate rolls.
  if (count == 0 || BattleRandom().Range(0.0f, 100.0f) > chance) return;
  for (int32_t i = 0; i < count; ++i) {
    LaserRecord record;
    if (OpenLaser(record, "[DragoonController] 칩 효과 보조 레이저의 라인 프리팹이 할당되지 않았습니다.",
                  "[DragoonController] 칩 효과 보조 레이저의 LineRenderer 컴포넌트를 찾을 수 없습니다.")) {
      _chipAuxiliary.push_back(record);
    }
  }
}

// Finds two answers in one pass: the enemy nearest to the start point among those far enough from
// the main target, and the nearest of all. The second is used only if no enemy keeps the distance,
// so a crowded group still gets a beam.
BaseEnemyController* DragoonController::FindAuxiliaryTarget(BaseEnemyController* mainTarget) const {
  auto* enemies = FindBattleService<EnemyManager>();
  if (enemies == nullptr) return nullptr;
  const engine::Vector2 start = StartPoint();
  BaseEnemyController* farBest = nullptr;
  BaseEnemyController* anyBest = nullptr;
  float farDistance = 0.0f;
  float anyDistance = 0.0f;
  for (BaseEnemyController* enemy : enemies->AliveEnemies()) {
    if (!LaserTargetAlive(enemy) || !enemy->IsTargetable() || enemy == mainTarget) continue;
    const float d = (enemy->Position() - start).magnitude();
    if (anyBest == nullptr || d < anyDistance) {
      anyBest = enemy;
      anyDistance = d;
    }
    const bool farFromMain = mainTarget == nullptr || (enemy->Position() - mainTarget->Position()).magnitude() >= AUXILIARY_MIN_DISTANCE;
    if (farFromMain && (farBest == nullptr || d < farDistance)) {
      farBest = enemy;
      farDistance = d;
    }
  }
  return farBest != nullptr ? farBest : anyBest;
}

// Returns the nearest living, targetable enemy that the caller's test does not exclude. The strict
// comparison keeps the first one found when two are equally far away.
BaseEnemyController* DragoonController::FindNearestExtraLaserTarget(
    const std::function<bool(const BaseEnemyController*)>& excluded) const {
  auto* enemies = FindBattleService<EnemyManager>();
  if (enemies == nullptr) return nullptr;
  const engine::Vector2 start = StartPoint();
  BaseEnemyController* best = nullptr;
  float bestDistance = 0.0f;
  for (BaseEnemyController* enemy : enemies->AliveEnemies()) {
    if (!LaserTargetAlive(enemy) || !enemy->IsTargetable() || excluded(enemy)) continue;
    const float d = (enemy->Position() - start).magnitude();
    if (best == nullptr || d < bestDistance) {
      best = enemy;
      bestDistance = d;
    }
  }
  return best;
}

// Spreads the chip beams by ruling out the main target, the auxiliary beam's living target and
// those of the other chip beams. The beam's own slot is skipped, so its old target does not count
// as taken.
BaseEnemyController* DragoonController::FindChipAuxiliaryTarget(BaseEnemyController* mainTarget, size_t laserNumber) const {
  auto excluded = [&](const BaseEnemyController* enemy) {
    if (enemy == mainTarget) return true;
    if (LaserTargetAlive(_auxiliary.target.Get()) && enemy == _auxiliary.target.Get()) return true;
    for (size_t i = 0; i < _chipAuxiliary.size(); ++i) {
      if (i != laserNumber && LaserTargetAlive(_chipAuxiliary[i].target.Get()) && _chipAuxiliary[i].target.Get() == enemy) {
        return true;
      }
    }
    return false;
  };
  return FindNearestExtraLaserTarget(excluded);
}

// The modifier goes into the damage calculation, while share scales the finished result: a result
// of 80 with a share of 0.5 deals 40. Exceptions are logged here, so callers that loop over beams
// carry on with the next.
void DragoonController::ApplyExtraLaserDamage(BaseEnemyController* target, float modifier, float share,
                                              ElectricMatrixSource source, const char* errorPrefix) {
  if (!LaserSeesLiveEnemy(target)) return;
  try {
    const DamageResult result = CalculateCurrentDamage(modifier, 0.0f, target->Position());
    const bool wasAlive = target->IsAlive();
    target->TakeDamage(result.finalDamage * share, UnitRace(), result.isCritical, EUnitType::Dragoon, {});
    if (wasAlive && !target->IsAlive() && _card.killStatsBoostEnabled) RecordKillForStatsBoost(target);
    if (target->IsAlive()) ApplyCardEffects(target, source);
  } catch (const std::exception& e) {
    RLog::LogError(std::string(errorPrefix) + e.what());
  }
}

void DragoonController::ProcessAuxiliaryLaserImmediate(BaseEnemyController* mainTarget) {
  if (!_auxiliary.line || mainTarget == nullptr) return;
  BaseEnemyController* answer = FindAuxiliaryTarget(mainTarget);
  if (answer != nullptr) {
    // The choice is made again on every hit, but a glide starts only when the answer differs.
    // Restarting it for the same enemy would reset the movement each time.
    if (answer != _auxiliary.target.Get()) StartGlide(_auxiliary, answer);
    if (LaserTargetAlive(_auxiliary.target.Get())) {
      // Damage lands in this call even if the line is still gliding to the enemy. Hits do not wait
      // for the drawing.
      ApplyExtraLaserDamage(_auxiliary.target.Get(), LaserModifier(), 0.5f, ElectricMatrixSource::None,
                            "보조 레이저 피해 적용 중 예외 발생: ");
      TryApplyRelicDualStrikeDamage(_auxiliary.target.Get());
    }
  } else if (_auxiliary.target) {
    _auxiliary.target = {};
    LaserShowLine(_auxiliary.line.Get(), false);
    if (engine::GameObject* effect = _auxiliary.effect.Get()) engine::Object::Destroy(effect);
    _auxiliary.effect = {};
  }
}

void DragoonController::ProcessChipAuxiliaryLasersImmediate(BaseEnemyController* mainTarget) {
  if (mainTarget == nullptr || _chipAuxiliary.empty()) return;
  for (size_t i = 0; i < _chipAuxiliary.size(); ++i) {
    LaserRecord& record = _chipAuxiliary[i];
    if (!record.line) continue;
    if (!LaserTargetAlive(record.target.Get())) {
      // A chip beam keeps its target until that enemy dies, unlike the auxiliary beam. In the call
      // that assigns a new one it only starts to glide, and its damage begins with the next call.
      if (BaseEnemyController* answer = FindChipAuxiliaryTarget(mainTarget, i)) {
        StartGlide(record, answer);
      } else {
        LaserShowLine(record.line.Get(), false);
        if (engine::GameObject* effect = record.effect.Get()) effect->SetActive(false);
      }
      continue;
    }
    ApplyExtraLaserDamage(record.target.Get(), 0.5f * _card.additionalDamageMultiplier, 1.0f, ElectricMatrixSource::Main,
                          "칩 효과 보조 레이저 피해 적용 중 예외 발생: ");
  }
}

void DragoonController::UpdateAuxiliaryLaser() {
  AdvanceGlide(_auxiliary);
  engine::GameObject* line = _auxiliary.line.Get();
  if (line == nullptr || !LaserLineShown(line) || !_auxiliary.target) return;
  BaseEnemyController* target = _auxiliary.target.Get();
  if (LaserTargetAlive(target)) {
    // During a glide AdvanceGlide has already drawn the line. Drawing it to the target here would
    // make it snap to the end at once.
    if (_auxiliary.gliding) return;
    UpdateLine(line, StartPoint(), target->Position(), _auxiliary.signedWave);
    if (engine::GameObject* effect = _auxiliary.effect.Get()) effect->transform()->SetPosition(target->Position());
    return;
  }
  BaseEnemyController* main = _currentTarget.Get();
  BaseEnemyController* answer = LaserTargetAlive(main) ? FindAuxiliaryTarget(main) : nullptr;
  _auxiliary.target = {};
  if (answer != nullptr && answer != target) StartGlide(_auxiliary, answer);
}

void DragoonController::UpdateChipAuxiliaryLasers() {
  for (size_t i = _chipAuxiliary.size(); i-- > 0;) {
    LaserRecord& record = _chipAuxiliary[i];
    AdvanceGlide(record);
    BaseEnemyController* target = record.target.Get();
    if (!LaserTargetAlive(target)) {
      BaseEnemyController* main = _currentTarget.Get();
      // A replacement is sought only while the attack is running and the main target lives.
      // Otherwise the beam loses its target and is hidden, but its record stays for later use.
      BaseEnemyController* answer =
          _isLightningActive && LaserTargetAlive(main) ? FindChipAuxiliaryTarget(main, i) : nullptr;
      record.target = {};
      if (answer != nullptr) {
        StartGlide(record, answer);
      } else {
        LaserShowLine(record.line.Get(), false);
      }
      continue;
    }
    if (record.gliding || !LaserLineShown(record.line.Get())) continue;
    UpdateLine(record.line.Get(), StartPoint(), target->Position(), record.signedWave);
    if (engine::GameObject* effect = record.effect.Get()) effect->transform()->SetPosition(target->Position());
  }
}

void DragoonController::ClearExtraLasers() {
  // The auxiliary beam's line and effect are destroyed, while the chip beams' objects go back to
  // the pools.
  if (_card.auxiliaryLaserEnabled) ReleaseLaser(_auxiliary, false);
  for (LaserRecord& record : _chipAuxiliary) ReleaseLaser(record, true);
  _chipAuxiliary.clear();
  ClearSkillExtraLasers();
  ClearRelicExtraLaser();
}

// --- relic: bind, dual strike and the relic extra laser ----------------------------------------

void DragoonController::InitializeRelicSkills() {
  // The reset comes before the base class call, since resetting afterwards would wipe anything a
  // rank effect had set during it. A multiplier of 1 leaves damage unchanged.
  _relicBindEnabled = false;
  _relicBindDuration = 0.0f;
  _relicExtraLaserEnabled = false;
  _relicExtraLaserDamageMultiplier = 1.0f;
  _relicExtraLaserRadius = 0.0f;
  _relicExtraTargetVersion = 0;
  _currentTargetVersion = 0;
  _relicDualStrikeEnabled = false;
  UnitController::InitializeRelicSkills();
}

void DragoonController::OnApplyRelicRankEffect(const RelicSkillDataData& row) {
  switch (row.rank) {
    case 0:
      _relicBindEnabled = true;
      _relicBindDuration = row.arg1;
      break;
    case 5:
      _relicExtraLaserEnabled = true;
      // The first argument is a percentage, so 150 becomes a factor of 1.5. The second is used as
      // given, as the radius around the main target.
      _relicExtraLaserDamageMultiplier = row.arg1 / 100.0f;
      _relicExtraLaserRadius = row.arg2;
      break;
    case 10: _relicDualStrikeEnabled = true; break;
    default: break;
  }
}

void DragoonController::TryApplyRelicBind(BaseEnemyController* target) {
  if (!_relicBindEnabled || !LaserTargetAlive(target)) return;
  target->ApplyDebuff(EDebuffType::Bind, _relicBindDuration, 1, 0.0f, this, std::nullopt, 1.0f);
}

void DragoonController::TryApplyRelicDualStrikeDamage(BaseEnemyController* target) {
  if (!_relicDualStrikeEnabled || !LaserTargetAlive(target) || target != _currentTarget.Get()) return;
  // Both recorded spawn versions must match the enemy's present one. A pointer alone is not
  // enough, because an enemy object can return for a new life at the same address.
  if (target->SpawnVersion() != _relicExtraTargetVersion || target->SpawnVersion() != _currentTargetVersion) return;
  const DamageResult result = CalculateCurrentDamage(_card.additionalDamageMultiplier, 0.0f, target->Position());
  target->TakeDamage(result.finalDamage * (_relicExtraLaserDamageMultiplier + 1.0f), UnitRace(), false,
                     EUnitType::Dragoon, {});
}

void DragoonController::CreateRelicExtraLaserIfActive() {
  if (!_relicExtraLaserEnabled || !_lineTemplate) return;
  ClearRelicExtraLaser();
  OpenLaser(_relicExtra, "", nullptr);
}

BaseEnemyController* DragoonController::FindRelicExtraLaserTarget(BaseEnemyController* mainTarget) const {
  auto* enemies = FindBattleService<EnemyManager>();
  // The main target only has to exist as an object; it need not be alive. The search can therefore
  // still centre on an enemy that has just died.
  if (enemies == nullptr || !engine::IsAlive(mainTarget)) return nullptr;
  std::vector<BaseEnemyController*> candidates;
  for (BaseEnemyController* enemy : enemies->AliveEnemies()) {
    if (!LaserTargetAlive(enemy) || !enemy->IsTargetable()) continue;
    // The distance is measured from the main target, not from the Dragoon. The main target has
    // distance 0 to itself, so while it is alive and targetable it can be drawn as well.
    if ((enemy->Position() - mainTarget->Position()).magnitude() <= _relicExtraLaserRadius) candidates.push_back(enemy);
  }
  if (candidates.empty()) return nullptr;
  return candidates[static_cast<size_t>(BattleRandom().Range(0, static_cast<int32_t>(candidates.size())))];
}

void DragoonController::MoveRelicExtraLaserToTarget(BaseEnemyController* newTarget) {
  StartGlide(_relicExtra, newTarget);
  // StartGlide may refuse the target, so the version is stored only if the record now really
  // points to it. The dual strike check depends on the two belonging together.
  if (_relicExtra.target.Get() == newTarget && newTarget != nullptr) _relicExtraTargetVersion = newTarget->SpawnVersion();
}

void DragoonController::ProcessRelicExtraLaserImmediate(BaseEnemyController* mainTarget) {
  if (!_relicExtraLaserEnabled || !_relicExtra.line || !engine::IsAlive(mainTarget)) return;
  BaseEnemyController* target = _relicExtra.target.Get();
  // The beam keeps its enemy as long as that enemy lives and stays within the radius of the main
  // target. A new random pick is made only when one of these fails, so the beam does not hop on
  // every hit.
  const bool needed = !LaserTargetAlive(target) ||
                      (target->Position() - mainTarget->Position()).magnitude() > _relicExtraLaserRadius;
  if (needed) {
    if (BaseEnemyController* answer = FindRelicExtraLaserTarget(mainTarget)) {
      if (answer != target) MoveRelicExtraLaserToTarget(answer);
    } else {
      _relicExtra.target = {};
      _relicExtra.gliding = false;
      LaserShowLine(_relicExtra.line.Get(), false);
      if (engine::GameObject* effect = _relicExtra.effect.Get()) ReturnToConnectEffectPool(effect);
      _relicExtra.effect = {};
    }
  }
  if (LaserTargetAlive(_relicExtra.target.Get())) ApplyRelicExtraDamageToTarget(_relicExtra.target.Get());
}

void DragoonController::ApplyRelicExtraDamageToTarget(BaseEnemyController* target) {
  if (!LaserSeesLiveEnemy(target)) return;
  const DamageResult result = CalculateCurrentDamage(LaserModifier(), 0.0f, target->Position());
  const bool wasAlive = target->IsAlive();
  target->TakeDamage(result.finalDamage * _relicExtraLaserDamageMultiplier, UnitRace(), result.isCritical,
                     EUnitType::Dragoon, {});
  if (wasAlive && !target->IsAlive() && _card.killStatsBoostEnabled) RecordKillForStatsBoost(target);
  // Card effects come first and need a survivor. The chip, bind and dual strike steps after it
  // test the target's life themselves, so each one drops out if an earlier step killed the enemy.
  if (target->IsAlive()) ApplyCardEffects(target, ElectricMatrixSource::Relic);
  TryCreateRefractionOnSlow(target);
  TryApplyMaxHealthReductionOnParalysis(target);
  TryApplyRelicBind(target);
  TryApplyRelicDualStrikeDamage(target);
}

void DragoonController::UpdateRelicExtraLaser() {
  AdvanceGlide(_relicExtra);
  engine::GameObject* line = _relicExtra.line.Get();
  if (!_relicExtraLaserEnabled || line == nullptr || !LaserLineShown(line)) return;
  BaseEnemyController* target = _relicExtra.target.Get();
  if (!LaserTargetAlive(target)) {
    // Read before the reference is cleared below. A beam that never had a target does not search
    // for one here and is simply hidden.
    const bool wasSet = static_cast<bool>(_relicExtra.target);
    BaseEnemyController* main = _currentTarget.Get();
    BaseEnemyController* answer = wasSet && LaserTargetAlive(main) ? FindRelicExtraLaserTarget(main) : nullptr;
    _relicExtra.target = {};
    if (answer != nullptr && answer != target) {
      MoveRelicExtraLaserToTarget(answer);
      return;
    }
    _relicExtra.gliding = false;
    LaserShowLine(line, false);
    if (engine::GameObject* effect = _relicExtra.effect.Get()) ReturnToConnectEffectPool(effect);
    _relicExtra.effect = {};
    return;
  }
  if (_relicExtra.gliding) return;
  UpdateLine(line, StartPoint(), target->Position(), _relicExtra.signedWave);
  if (engine::GameObject* effect = _relicExtra.effect.Get()) effect->transform()->SetPosition(target->Position());
}

void DragoonController::ClearRelicExtraLaser() { ReleaseLaser(_relicExtra, true); }

// --- skin skills: the extra lasers of every fourth attack -----------------------------------------

void DragoonController::InitializeSkinSkills() {
  auto* skins = HeroNeighbour<ISkinSkillSource>();
  if (skins == nullptr) return;
  const std::vector<float> multi =
      skins->GetEquippedSkillValues(EUnitType::Dragoon, ESkinSkillCategoryType::MultiAttackEveryFourth);
  // Multi-attack takes its extra count from the first value alone, while the penetrating laser
  // below adds up all of its values.
  _hasMultiAttackSkill = !multi.empty();
  _multiAttackExtraCount = multi.empty() ? 0 : static_cast<int32_t>(multi.front());
  if (_hasMultiAttackSkill) _attackCounter = 0;
  int32_t count = 0;
  for (float value : skins->GetEquippedSkillValues(EUnitType::Dragoon, ESkinSkillCategoryType::SpecialAttackOnHit)) {
    count += static_cast<int32_t>(value);
  }
  _hasPenetratingLaserSkill = count >= 1 && _penetratingLaserConfig != nullptr;
  _penetratingLaserCount = count;
  _penetratingLaserHitCounter = 0;
}

void DragoonController::CheckAndActivateMultiAttack() {
  // The counter runs 0, 1, 2, 3, so the value 3 marks the fourth attack. This must be asked before
  // IncrementAttackCounter wraps the counter back to 0.
  _isMultiAttackActive = _hasMultiAttackSkill && _multiAttackExtraCount > 0 && _attackCounter == 3;
}

void DragoonController::IncrementAttackCounter() {
  if (!_hasMultiAttackSkill) return;
  _attackCounter = (_attackCounter + 1) % 4;
}

// Returns up to count of the nearest targetable enemies, leaving out the living main target. The
// list is shorter when there are fewer enemies and empty for a count of zero or less.
std::vector<BaseEnemyController*> DragoonController::FindMultipleDistinctTargets(int32_t count) const {
  std::vector<BaseEnemyController*> candidates;
  auto* enemies = FindBattleService<EnemyManager>();
  if (enemies == nullptr || count <= 0) return candidates;
  BaseEnemyController* main = _currentTarget.Get();
  for (BaseEnemyController* enemy : enemies->AliveEnemies()) {
    if (!LaserTargetAlive(enemy) || !enemy->IsTargetable()) continue;
    if (LaserTargetAlive(main) && enemy == main) continue;
    candidates.push_back(enemy);
  }
  const engine::Vector2 start = StartPoint();
  std::stable_sort(candidates.begin(), candidates.end(), [&](BaseEnemyController* a, BaseEnemyController* b) {
    return (a->Position() - start).magnitude() < (b->Position() - start).magnitude();
  });
  if (candidates.size() > static_cast<size_t>(count)) candidates.resize(static_cast<size_t>(count));
  return candidates;
}

void DragoonController::CreateSkillExtraLasers(int32_t count) {
  ClearSkillExtraLasers();
  if (!_lineTemplate) {
    RLog::LogError("[DragoonController] 스킬 추가 레이저의 라인 프리팹이 할당되지 않았습니다.");
    return;
  }
  for (int32_t i = 0; i < count; ++i) {
    LaserRecord record;
    if (OpenLaser(record, "[DragoonController] 스킬 추가 레이저의 라인 프리팹이 할당되지 않았습니다.",
                  "[DragoonController] 스킬 추가 레이저의 LineRenderer 컴포넌트를 찾을 수 없습니다.")) {
      _skillExtra.push_back(record);
    }
  }
}

void DragoonController::CreateSkillExtraLasersIfActive() {
  if (!_isMultiAttackActive) return;
  const std::vector<BaseEnemyController*> targets = FindMultipleDistinctTargets(_multiAttackExtraCount);
  if (targets.empty()) return;
  // Opens only as many beams as there are enemies: with 4 extra beams allowed and 2 enemies found,
  // 2 are created.
  CreateSkillExtraLasers(static_cast<int32_t>(targets.size()));
  // CreateSkillExtraLasers first clears the old beams, and that clears this flag too. Without
  // setting it again, ProcessSkillExtraLasersImmediate would return at once and the new beams
  // would deal no damage.
  _isMultiAttackActive = true;
  // Both sizes bound the loop because OpenLaser can fail, which leaves fewer beams than targets.
  for (size_t i = 0; i < _skillExtra.size() && i < targets.size(); ++i) StartGlide(_skillExtra[i], targets[i]);
}

// Excludes the living targets of the main, auxiliary and chip beams and of the other skill beams,
// so a replacement does not double up on an enemy already being hit. With no such enemy left it
// returns null.
BaseEnemyController* DragoonController::FindSkillExtraTarget(BaseEnemyController* mainTarget, size_t laserNumber) const {
  auto excluded = [&](const BaseEnemyController* enemy) {
    if (LaserTargetAlive(mainTarget) && enemy == mainTarget) return true;
    if (LaserTargetAlive(_auxiliary.target.Get()) && enemy == _auxiliary.target.Get()) return true;
    for (const LaserRecord& chip : _chipAuxiliary) {
      if (LaserTargetAlive(chip.target.Get()) && chip.target.Get() == enemy) return true;
    }
    for (size_t i = 0; i < _skillExtra.size(); ++i) {
      if (i != laserNumber && LaserTargetAlive(_skillExtra[i].target.Get()) && _skillExtra[i].target.Get() == enemy) {
        return true;
      }
    }
    return false;
  };
  return FindNearestExtraLaserTarget(excluded);
}

void DragoonController::ProcessSkillExtraLasersImmediate(BaseEnemyController* mainTarget) {
  if (!_isMultiAttackActive || _skillExtra.empty()) return;
  for (size_t i = 0; i < _skillExtra.size(); ++i) {
    LaserRecord& record = _skillExtra[i];
    if (!record.line) continue;
    if (!LaserTargetAlive(record.target.Get())) {
      BaseEnemyController* answer = FindSkillExtraTarget(mainTarget, i);
      if (answer == nullptr) {
        LaserShowLine(record.line.Get(), false);
        if (engine::GameObject* effect = record.effect.Get()) effect->SetActive(false);
        continue;
      }
      // Unlike a chip beam, a skill beam that has just been given a new target goes on to the
      // damage below in the same call.
      StartGlide(record, answer);
    }
    ApplyExtraLaserDamage(record.target.Get(), LaserModifier(), 1.0f, ElectricMatrixSource::Main,
                          "스킬 추가 레이저 피해 적용 중 예외 발생: ");
  }
}

void DragoonController::UpdateSkillExtraLasers() {
  for (size_t i = _skillExtra.size(); i-- > 0;) {
    LaserRecord& record = _skillExtra[i];
    AdvanceGlide(record);
    BaseEnemyController* target = record.target.Get();
    if (!LaserTargetAlive(target)) {
      if (!record.line) continue;
      // The main target may be gone here, because the search accepts a null one and then has one
      // enemy less to exclude. Outside an attack no replacement is sought and the beam is hidden.
      BaseEnemyController* answer = _isLightningActive ? FindSkillExtraTarget(_currentTarget.Get(), i) : nullptr;
      record.target = {};
      if (answer != nullptr) {
        StartGlide(record, answer);
      } else {
        LaserShowLine(record.line.Get(), false);
      }
      continue;
    }
    if (record.gliding || !LaserLineShown(record.line.Get())) continue;
    UpdateLine(record.line.Get(), StartPoint(), target->Position(), record.signedWave);
    if (engine::GameObject* effect = record.effect.Get()) effect->transform()->SetPosition(target->Position());
  }
}

void DragoonController::ClearSkillExtraLasers() {
  for (LaserRecord& record : _skillExtra) ReleaseLaser(record, true);
  _skillExtra.clear();
  // Clearing the beams also ends the multi-attack state, so whoever rebuilds them must set the
  // flag again, as CreateSkillExtraLasersIfActive does.
  _isMultiAttackActive = false;
}

}  // namespace game
