/*
 * Runs a hero whose attack is a lasting laser that moves from enemy to enemy and deals damage in
 * ticks. One coroutine, StartChainLightning, drives an attack: cast wait, creation of the lasers,
 * ticks until the line duration is over, then clean-up. It picks targets and deals damage, while
 * Update moves and draws the beam; the two meet in _mainGlide, whose flags MoveLaserToTarget
 * raises and then waits for Update to lower. _isLightningActive lets in one attack at a time, and
 * the cancellation source ends one early. The card setters only change values in _card and the
 * cooldown, which the attack code reads as it goes.
 */
#include "game/battle/heroes/dragoon/DragoonController.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <numbers>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/render/Animator.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tasks/Awaitables.h"
#include "engine/time/Clock.h"
#include "engine/time/SceneTime.h"
#include "game/battle/enemies/BaseEnemyController.h"
#include "game/battle/enemies/DetectionManager.h"
#include "game/battle/enemies/EnemyBattleServices.h"
#include "game/battle/enemies/EnemyManager.h"
#include "game/battle/heroes/kit/HeroNeighbourServices.h"
#include "game/battle/heroes/kit/HeroSetup.h"
#include "game/battle/heroes/thor/LightningField.h"
#include "game/core/util/RLog.h"
#include "game/meta/chips/ChipEffectManager.h"
#include "game/services/audio/AudioUtils.h"

namespace game {

namespace {

constexpr int32_t kDragoonHordeCooldownBuff = 100018;
constexpr int32_t kDragoonHordeAlienTypeCooldown = 19;
constexpr int32_t kDragoonHordeDurationBuff = 100022;
constexpr int32_t kDragoonHordeZeusDragonDuration = 23;

// The order matters: engine::IsAlive has to pass before the pointer is followed. An enemy whose
// object is inactive counts as gone even if it still has life.
bool DragoonSeesLiveEnemy(const BaseEnemyController* enemy) {
  return engine::IsAlive(enemy) && enemy->gameObject()->activeInHierarchy() && enemy->IsAlive();
}

// Quadratic ease-out, fast at first and slow at the end: t = 0.5 gives 1 - 0.5 * 0.5 = 0.75. The
// clamp lets callers pass an elapsed time beyond the duration and still get 1.
float DragoonEaseOut(float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  return 1.0f - (1.0f - t) * (1.0f - t);
}

engine::LineRenderer* DragoonLineOf(engine::GameObject* line) {
  return line != nullptr ? line->GetComponent<engine::LineRenderer>() : nullptr;
}

bool DragoonLineShown(engine::GameObject* line) {
  engine::LineRenderer* renderer = DragoonLineOf(line);
  return renderer != nullptr && line->activeSelf() && renderer->enabled();
}

// Switches the renderer only; the object stays active. A line is therefore visible only when both
// are on, which is what DragoonLineShown tests.
void DragoonShowLine(engine::GameObject* line, bool shown) {
  if (engine::LineRenderer* renderer = DragoonLineOf(line)) renderer->SetEnabled(shown);
}

void DragoonPlayEffect(engine::GameObject* effect) {
  if (effect == nullptr) return;
  if (auto* particles = effect->GetComponent<engine::ParticleSystem>()) particles->Play();
}

}  // namespace

// --- set-up ------------------------------------------------------------------------------------

void DragoonController::Awake() {
  UnitController::Awake();
  // The template is part of the loop condition, so a hero without one gets an empty pool and no
  // error here.
  for (int32_t i = 0; i < INITIAL_POOL_SIZE && _lineTemplate; ++i) {
    engine::GameObject* line = engine::Object::Instantiate(*_lineTemplate);
    line->SetActive(false);
    _linePool.emplace_back(line);
  }
  for (int32_t i = 0; i < INITIAL_POOL_SIZE && _connectEffectTemplate; ++i) {
    engine::GameObject* effect = engine::Object::Instantiate(*_connectEffectTemplate);
    effect->SetActive(false);
    _connectEffectPool.emplace_back(effect);
  }
}

engine::Task<> DragoonController::InitializeAsync(std::shared_ptr<const HeroUnitDataSO> unitData, int32_t slotIndex) {
  // Data of another type stops the set-up before the base class has done anything with it.
  if (HeroSetup::CastHeroData<DragoonDataSO>(unitData, MISSING_DATA_TEXT) == nullptr) co_return;
  co_await UnitController::InitializeAsync(std::move(unitData), slotIndex);
}

engine::Task<> DragoonController::InitializeUnitSpecific(std::shared_ptr<const HeroUnitDataSO> unitData) {
  co_await HeroDataController<DragoonDataSO>::InitializeUnitSpecific(unitData);
  InitializeSkinSkills();
  InitializeRelicSkills();
}

void DragoonController::ReadHeroData(const DragoonDataSO& data) { InitializeDragoonData(data); }

// Sets the card values from the hero data, so modifiers gained earlier are overwritten. The order
// decides the duration: an upgrade value replaces the data's, then the horde buff and the chip
// multiply it. With 3 s, a buff of 20 and a chip of 10 the result is 3 * 1.2 * 1.1 = 3.96 s.
void DragoonController::InitializeDragoonData(const DragoonDataSO& data) {
  CalculateBaseDamage(1.0f, 0.0f);
  BaseCooldown = data.cooldown;
  BaseRange = data.range;
  IHordeDungeonService* horde = HeroSetup::HordeContext();
  if (horde != nullptr && horde->IsBuffActive(kDragoonHordeCooldownBuff)) {
    // The buff value is a percentage taken off: 15 leaves 0.85 of the cooldown.
    BaseCooldown *= 1.0f - static_cast<float>(horde->GetBuffValueByEffectType(kDragoonHordeAlienTypeCooldown)) / 100.0f;
  }
  _card.lineDuration = data.duration;
  if (const std::optional<float> duration = HeroSetup::UpgradeParameter(EUnitType::Dragoon, "duration")) {
    _card.lineDuration = *duration;
  }
  if (horde != nullptr && horde->IsBuffActive(kDragoonHordeDurationBuff)) {
    const int32_t v = horde->GetBuffValueByEffectType(kDragoonHordeZeusDragonDuration);
    if (v > 0) _card.lineDuration *= 1.0f + static_cast<float>(v) / 100.0f;
  }
  const float chip = HeroSetup::ChipTotal(EUnitType::Dragoon, EChipEffectType::DragoonDurationPercent);
  if (chip > 0.0f) _card.lineDuration *= 1.0f + chip / 100.0f;
  // Taken after all the modifiers above, because ApplyKillStatsBoost recomputes the duration from
  // this value at each attack and would otherwise lose them. baseCooldownForKillBoost below does
  // the same for the cooldown.
  _card.baseDuration = _card.lineDuration;
  _segmentCount = 20;
  _maxChains = data.deflectCount;
  _card.baseCooldownForKillBoost = BaseCooldown;
  _card.chainDelay = data.damageInterval;
  _card.branchLimit = 0;
  _chainRange = BaseRange * 0.5f;
  SetupComponents();
  if (DetectionManager* detection = GetDetectionManager()) detection->UpdateMaxDetectionRange(BaseRange);
}

void DragoonController::SetupComponents() {
  UnitController::SetupComponents();
  if (!_animator) _animator = engine::Ref<engine::Animator>(GetComponent<engine::Animator>());
  if (_animator) SetAnimationState("Idle");
}

void DragoonController::SetAnimationState(const char* name) {
  engine::Animator* animator = _animator.Get();
  if (animator == nullptr) return;
  const std::string state(name);
  // Names other than these three are ignored without a message, so a new animation state has to be
  // added here too.
  if (state != "Idle" && state != "Attack_Cast" && state != "Attack_Active") return;
  // A throwing trigger is logged and swallowed; otherwise it would break off the attack coroutine
  // that called this and skip its clean-up.
  try {
    animator->SetTrigger(state);
  } catch (const std::exception& e) {
    RLog::LogError(std::string("애니메이션 상태 변경 실패: ") + e.what());
  }
}

void DragoonController::ActivateUltraEnergyMode() {
  // A branch limit above zero is what makes MoveLaserToTarget create refraction lasers;
  // InitializeDragoonData starts it at 0.
  if (TryActivateUltraEnergyOnce()) _card.branchLimit += 3;
}

engine::Vector2 DragoonController::StartPoint() const {
  const engine::Transform* point = _laserStartPoint.Get();
  return point != nullptr ? point->position() : transform()->position();
}

bool DragoonController::IsMainLaserShown() const { return DragoonLineShown(_currentLaser.Get()); }

engine::AudioSource* DragoonController::AttackLoopSound() const { return _attackLoopSound.Get(); }

// --- pools and drawing -------------------------------------------------------------------------

engine::GameObject* DragoonController::GetFromLinePool() {
  while (!_linePool.empty()) {
    engine::Ref<engine::GameObject> line = _linePool.front();
    _linePool.erase(_linePool.begin());
    if (line) return line.Get();
  }
  return _lineTemplate ? engine::Object::Instantiate(*_lineTemplate) : nullptr;
}

void DragoonController::ReturnToLinePool(engine::GameObject* line) {
  if (!engine::IsAlive(line)) return;
  line->SetActive(false);
  if (engine::LineRenderer* renderer = DragoonLineOf(line)) {
    renderer->SetEnabled(false);
    // Without points the line can't show its former path when it is used again.
    renderer->SetPositionCount(0);
  }
  _linePool.emplace_back(line);
}

engine::GameObject* DragoonController::GetFromConnectEffectPool() {
  while (!_connectEffectPool.empty()) {
    engine::Ref<engine::GameObject> effect = _connectEffectPool.front();
    _connectEffectPool.erase(_connectEffectPool.begin());
    if (effect) return effect.Get();
  }
  return _connectEffectTemplate ? engine::Object::Instantiate(*_connectEffectTemplate) : nullptr;
}

void DragoonController::ReturnToConnectEffectPool(engine::GameObject* effect) {
  if (!engine::IsAlive(effect)) return;
  if (auto* particles = effect->GetComponent<engine::ParticleSystem>()) {
    particles->Stop();
    // Stop alone lets particles already emitted live on; Clear removes them, so that they don't
    // reappear at the next place.
    particles->Clear();
  }
  effect->SetActive(false);
  _connectEffectPool.emplace_back(effect);
}

std::vector<engine::Vector2> DragoonController::LinePoints(engine::Vector2 from, engine::Vector2 to, float signedWaveStrength,
                                                           int32_t segmentCount) {
  std::vector<engine::Vector2> points;
  // At least two points, since the division by count - 1 below would otherwise be by zero.
  const int32_t count = std::max(segmentCount, 2);
  points.reserve(static_cast<size_t>(count));
  for (int32_t i = 0; i < count; ++i) {
    const float t = std::clamp(static_cast<float>(i) / static_cast<float>(count - 1), 0.0f, 1.0f);
    engine::Vector2 p = from + (to - from) * t;
    // The sine is 0 at both ends and 1 in the middle, so the line stays fixed to its end points
    // and bows along x only. A strength of 1 shifts the middle by 0.2, and a negative one bows it
    // to the other side.
    p.x += std::sin(std::numbers::pi_v<float> * t) * signedWaveStrength * 0.2f;
    points.push_back(p);
  }
  return points;
}

void DragoonController::UpdateLine(engine::GameObject* line, engine::Vector2 from, engine::Vector2 to,
                                   float signedWaveStrength) const {
  engine::LineRenderer* renderer = DragoonLineOf(line);
  if (renderer == nullptr) return;
  renderer->SetPositions(LinePoints(from, to, signedWaveStrength, _segmentCount));
}

// Picks the side to which the line bows, with a random strength between 0.8 and 1.2. k is the
// cross product of the line's direction and the direction from its middle to the world origin.
// From (2,0) to (2,4) these are (0,1) and about (-0.71,-0.71), so k is -0.71 and the wave is
// negative: the line bows towards smaller x. A line of no length, or one centred on the origin,
// has k = 0 and gets the negative sign.
float DragoonController::CalculateOptimalWaveDirection(engine::Vector2 from, engine::Vector2 to) {
  const engine::Vector2 delta = to - from;
  const float length = delta.magnitude();
  const engine::Vector2 d = length > 0.00001f ? delta * (1.0f / length) : engine::Vector2{};
  const engine::Vector2 mid = (from + to) * 0.5f;
  const float toOrigin = mid.magnitude();
  const engine::Vector2 c = toOrigin > 0.00001f ? mid * (-1.0f / toOrigin) : engine::Vector2{};
  const float k = d.y * c.x - d.x * c.y;
  const float magnitude = BattleRandom().Range(0.8f, 1.2f);
  return k > 0.0f ? magnitude : -magnitude;
}

void DragoonController::SpawnEffect(const Template& effectTemplate, engine::Vector2 position, float lifetime) {
  if (!effectTemplate) return;
  engine::GameObject* effect = engine::Object::Instantiate(*effectTemplate);
  effect->transform()->SetPosition(position);
  effect->SetActive(true);
  DragoonPlayEffect(effect);
  engine::Ref<engine::GameObject> held(effect);
  // The lambda captures nothing on purpose: a coroutine's parameters are copied into its frame,
  // while captures would die with the closure when SpawnEffect returns. The wait takes no token,
  // so the effect lives out its time even if the attack is cancelled. The Ref is read again
  // afterwards because the object may be destroyed in between.
  auto later = [](engine::Ref<engine::GameObject> object, int32_t ms) -> engine::Task<> {
    co_await engine::Delay(ms, engine::DelayType::Scaled);
    if (engine::GameObject* alive = object.Get()) engine::Object::Destroy(alive);
  };
  later(held, static_cast<int32_t>(lifetime * 1000.0f)).Forget();
}

void DragoonController::PlaceConnectEffect(engine::Ref<engine::GameObject>& slot, engine::Vector2 position) {
  if (!_connectEffectTemplate) return;
  // The old effect goes back first, so with an otherwise empty pool the same object is reused at
  // the new position.
  if (engine::GameObject* old = slot.Get()) ReturnToConnectEffectPool(old);
  engine::GameObject* effect = GetFromConnectEffectPool();
  slot = engine::Ref<engine::GameObject>(effect);
  if (effect == nullptr) return;
  effect->transform()->SetPosition(position);
  effect->SetActive(true);
  DragoonPlayEffect(effect);
}

// --- the attack cycle --------------------------------------------------------------------------

bool DragoonController::CanAttack() const { return IsAlive() && !_isLightningActive && CanAttackNow(); }

void DragoonController::ExecuteAttack(BaseEnemyController* target) {
  if (!CanAttack()) return;
  NotifyAttackToHordeDungeon();
  SetState(EUnitState::Attacking);
  AttackTarget(target);
}

// The target only has to be non-null; the coroutine chooses its own through FindBestTarget once
// the cast is over. The source replaced here belongs to an attack that has ended or was stopped,
// as a running one is turned away above.
void DragoonController::AttackTarget(BaseEnemyController* target) {
  if (target == nullptr || _isLightningActive) return;
  if (_chainLightningCancellationTokenSource) {
    _chainLightningCancellationTokenSource->Cancel();
    _chainLightningCancellationTokenSource->Dispose();
  }
  _chainLightningCancellationTokenSource = std::make_unique<engine::CancellationTokenSource>();
  StartChainLightning().Forget();
}

// Needs the source of the latest attack, uncancelled. A finished attack leaves it in place, so
// additional attacks can still search, while after a forced stop this returns null until
// AttackTarget makes a new one.
BaseEnemyController* DragoonController::FindBestTarget() {
  if (!IsAlive() || !_chainLightningCancellationTokenSource || _chainLightningCancellationTokenSource->IsCancellationRequested()) {
    return nullptr;
  }
  DetectionManager* detection = GetDetectionManager();
  if (detection == nullptr) return nullptr;
  BaseEnemyController* target = detection->GetPriorityTarget(BaseRange, CanDetectStealth(), GetPriorityTargetSetting(), StartPoint());
  // With no priority target in range, the nearest enemy within 15 units is taken, whatever
  // BaseRange is.
  if (target == nullptr) target = detection->GetNearestEnemy(15.0f, CanDetectStealth(), StartPoint());
  return target;
}

// Turns the kills counted in the previous attack into this attack's values and restarts the count.
// Both are computed from the stored bases, so stacks don't compound: 3 stacks give 1.3 times the
// duration and 1.15 times the cooldown, and an attack after no kills is back at the bases.
void DragoonController::ApplyKillStatsBoost() {
  const int32_t n = _killStatsBoostStacks;
  _killStatsBoostStacks = 0;
  _card.lineDuration = _card.baseDuration * (1.0f + 0.1f * static_cast<float>(n));
  BaseCooldown = _card.baseCooldownForKillBoost * (1.0f + 0.05f * static_cast<float>(n));
}

engine::Task<> DragoonController::StartChainLightning() {
  if (_isLightningActive || !_chainLightningCancellationTokenSource) co_return;
  // Kept as a local copy, because the member source may be replaced while this coroutine is
  // suspended.
  const engine::CancellationToken token = _chainLightningCancellationTokenSource->Token();
  SetAnimationState("Attack_Cast");
  AudioUtils::RequestPlaySFX("DragoonAttack", 1.0f, 1.0f);
  // Set before the first co_await, so that a second attack can't start during the cast.
  _isLightningActive = true;
  ++_statistics.attacks;
  CheckAndActivateMultiAttack();
  ClearCurrentLaser();
  _previousTarget = {};
  _currentDamageMultiplier = 1.0f;
  if (_card.killStatsBoostEnabled) {
    ApplyKillStatsBoost();
    _processedKillsThisAttack.Clear();
  }
  // Has to follow the kill boost, which may have changed the duration used here.
  SpawnEffect(_startEffectTemplate, StartPoint(), _card.lineDuration + 1.0f);
  // Cancellation comes back as true instead of an exception, so a cancelled attack still reaches
  // the clean-up at the end.
  bool cancelled = co_await engine::SuppressCancellationThrow(engine::Delay(CAST_MS, engine::DelayType::Scaled, token));
  if (!cancelled && !IsDestroyed()) {
    SetAnimationState("Attack_Active");
    AttackLoopSoundTimer(token).Forget();
    CreateSingleLaser();
    if (_card.auxiliaryLaserEnabled) CreateAuxiliaryLaser();
    TryCreateChipAuxiliaryLasers();
    CreateSkillExtraLasersIfActive();
    CreateRelicExtraLaserIfActive();
    // Taken after the cast, so the cast time isn't part of the laser's duration. The loop reads
    // lineDuration afresh at each pass, and a card gained during the attack therefore lengthens
    // it.
    const float start = engine::SceneTime::time();
    while (!cancelled && !IsDestroyed() && engine::SceneTime::time() - start < _card.lineDuration &&
           !token.IsCancellationRequested()) {
      if (!DragoonSeesLiveEnemy(_currentTarget.Get())) {
        BaseEnemyController* next = FindBestTarget();
        if (next != nullptr && next != _currentTarget.Get()) {
          engine::Ref<BaseEnemyController> nextRef(next);
          co_await MoveLaserToTarget(nextRef);
          if (IsDestroyed()) co_return;
          // The enemy was lost during the glide: search again at once instead of waiting for a
          // tick.
          if (!DragoonSeesLiveEnemy(nextRef.Get())) continue;
        }
      }
      if (!DragoonSeesLiveEnemy(_currentTarget.Get())) {
        _currentTarget = {};
        // At least 1 ms, so that a tiny interval can't turn this into a loop without a real wait.
        // The loop also waits here when no main line could be made, since MoveLaserToTarget then
        // leaves the current target empty.
        const auto waitMs = std::max(1, static_cast<int32_t>(_card.chainDelay * 1000.0f));
        cancelled = co_await engine::SuppressCancellationThrow(engine::Delay(waitMs, engine::DelayType::Scaled, token));
        continue;
      }
      BaseEnemyController* target = _currentTarget.Get();
      ++_statistics.ticks;
      ApplyDamageToTarget(target);
      OnMainLaserHitForPenetratingSkill(target);
      if (IsDestroyed()) co_return;
      ApplyRefractionDamageToAllTargets();
      // From here on the target is read from the Ref again, because the hit above may have killed
      // it or cleared it.
      if (_card.auxiliaryLaserEnabled) ProcessAuxiliaryLaserImmediate(_currentTarget.Get());
      ProcessChipAuxiliaryLasersImmediate(_currentTarget.Get());
      ProcessSkillExtraLasersImmediate(_currentTarget.Get());
      ProcessRelicExtraLaserImmediate(_currentTarget.Get());
      // The time to the next tick is spent in short steps, so that a dead target is noticed
      // between ticks. elapsed adds the nominal step length, not measured time.
      float elapsed = 0.0f;
      bool leftEarly = false;
      engine::Ref<BaseEnemyController> moveTarget;
      while (elapsed < _card.chainDelay && !token.IsCancellationRequested()) {
        if (!DragoonSeesLiveEnemy(_currentTarget.Get())) {
          BaseEnemyController* next = FindBestTarget();
          if (next != nullptr && next != _currentTarget.Get()) {
            _currentTarget = {};
            moveTarget = engine::Ref<BaseEnemyController>(next);
            leftEarly = true;
            break;
          }
        }
        if (_card.auxiliaryLaserEnabled && _auxiliary.target && !DragoonSeesLiveEnemy(_auxiliary.target.Get())) {
          BaseEnemyController* main = _currentTarget.Get();
          if (!DragoonSeesLiveEnemy(main)) main = FindBestTarget();
          BaseEnemyController* answer = main != nullptr ? FindAuxiliaryTarget(main) : nullptr;
          if (answer != nullptr && answer != _auxiliary.target.Get()) {
            // The new auxiliary glide is started but not awaited, so it doesn't hold up the main
            // laser's ticks.
            _auxiliary.target = {};
            StartGlide(_auxiliary, answer);
          }
        }
        cancelled = co_await engine::SuppressCancellationThrow(engine::Delay(STEP_MS, engine::DelayType::Scaled, token));
        if (cancelled || IsDestroyed()) break;
        elapsed += STEP_SECONDS;
      }
      if (IsDestroyed()) co_return;
      if (leftEarly && !cancelled) {
        co_await MoveLaserToTarget(moveTarget);
        if (IsDestroyed()) co_return;
        // After an early change of target the rest of the interval is still waited out, so a kill
        // brings no early tick. With an interval of 0.5 s and the target lost at 0.25 s, 250 ms
        // remain after the glide; the glide's own time is not deducted.
        if (elapsed < _card.chainDelay) {
          const auto restMs = static_cast<int32_t>((_card.chainDelay - elapsed) * 1000.0f);
          if (restMs > 0) {
            cancelled = co_await engine::SuppressCancellationThrow(engine::Delay(restMs, engine::DelayType::Scaled, token));
          }
        }
      }
    }
  }
  // A normal end and a cancelled one both come through here. A destroyed hero leaves before, since
  // OnDestroy does its own clearing.
  if (IsDestroyed()) co_return;
  ClearCurrentLaser();
  ClearExtraLasers();
  // Must be cleared before the additional attacks are triggered below, because AttackTarget
  // refuses while it is set.
  _isLightningActive = false;
  ClearElectricMatrix();
  // The last attack time is the end of the laser, not the start of the cast.
  SetLastAttackTime(engine::SceneTime::time());
  StopAttackLoopSound();
  SetAnimationState("Idle");
  IncrementAttackCounter();
  TryTriggerAdditionalAttacks();
}

engine::Task<> DragoonController::AttackLoopSoundTimer(engine::CancellationToken token) {
  if (co_await engine::SuppressCancellationThrow(
          engine::Delay(static_cast<int32_t>(LOOP_SOUND_START_SECONDS * 1000.0f), engine::DelayType::Scaled, token))) {
    co_return;
  }
  if (IsDestroyed() || !_isLightningActive || token.IsCancellationRequested()) co_return;
  // The loop sounds for what is left of the laser after the start wait; a laser no longer than
  // that wait gets no loop.
  const float rest = _card.lineDuration - LOOP_SOUND_START_SECONDS;
  if (rest <= 0.0f) co_return;
  _loopSoundStarted = true;
  engine::AudioSource* source = co_await AudioUtils::PlaySFXLoop("DragoonAttackLoop", rest, 1.0f, 1.0f);
  if (IsDestroyed()) co_return;
  _attackLoopSound = engine::Ref<engine::AudioSource>(source);
}

void DragoonController::StopAttackLoopSound() {
  // The sound moves to a local Ref before it fades, so the member is free for the next attack's
  // loop while the old one dies away.
  engine::Ref<engine::AudioSource> sound = _attackLoopSound;
  _attackLoopSound = {};
  if (!sound || !sound->isPlaying()) return;
  auto fade = [](engine::Ref<engine::AudioSource> source) -> engine::Task<> {
    const float from = source ? source->volume() : 0.0f;
    float elapsed = 0.0f;
    while (elapsed < 0.3f) {
      co_await engine::NextFrame();
      if (!source) co_return;
      elapsed += engine::Time::deltaTime();
      // Linear fade over 0.3 s from the volume found at the start: 0.8 is down to 0.4 after 0.15
      // s.
      source->SetVolume(from * std::max(0.0f, 1.0f - elapsed / 0.3f));
    }
    if (engine::AudioSource* done = source.Get()) done->Stop();
  };
  fade(sound).Forget();
}

void DragoonController::TryTriggerAdditionalAttacks() {
  AdditionalAttackPolicy policy;
  policy.firstWaitMs = 500;
  // A function and not a number, so the gap can follow the line duration, which the kill boost
  // changes from attack to attack. A 3 s laser gives 3500 ms.
  policy.gapMs = [this] { return static_cast<int32_t>(_card.lineDuration * 1000.0f) + 500; };
  policy.gapAfterLast = true;
  // A slot that finds no live enemy is passed over at once, without the laser's wait.
  auto attack = [this] {
    BaseEnemyController* target = FindBestTarget();
    if (!DragoonSeesLiveEnemy(target)) return false;
    AttackTarget(target);
    return true;
  };
  _chipAttacks.TryTriggerOnTargets(*this, EUnitType::Dragoon, policy, attack).Forget();
}

// --- the main laser ----------------------------------------------------------------------------

void DragoonController::CreateSingleLaser() {
  if (!_lineTemplate) {
    RLog::LogError("[DragoonController] 라인 프리팹이 할당되지 않았습니다.");
    return;
  }
  ClearCurrentLaser();
  engine::GameObject* line = GetFromLinePool();
  if (line == nullptr) return;
  line->SetActive(true);
  if (DragoonLineOf(line) == nullptr) {
    RLog::LogError("[DragoonController] LineRenderer 컴포넌트를 찾을 수 없습니다.");
    engine::Object::Destroy(line);
    return;
  }
  _currentLaser = engine::Ref<engine::GameObject>(line);
  // The end begins at the start point, so the first glide shoots the line out from the hero. The
  // line stays hidden until MoveLaserToTarget has an enemy for it.
  _currentLaserEndPos = StartPoint();
  _currentSignedWave = BattleRandom().Value() > 0.5f ? 1.0f : -1.0f;
  DragoonShowLine(line, false);
}

// Ends the main laser and what hangs on it: glides, connect effect, target, refractions and, with
// its card, the auxiliary laser. The main line and its effect are destroyed, not returned to the
// pools. The Refs are emptied, so a repeated call finds nothing left to destroy.
void DragoonController::ClearCurrentLaser() {
  _mainGlide.gliding = false;
  _mainGlide.effectGliding = false;
  if (engine::GameObject* line = _currentLaser.Get()) {
    DragoonShowLine(line, false);
    engine::Object::Destroy(line);
  }
  _currentLaser = {};
  if (engine::GameObject* effect = _currentConnectEffect.Get()) engine::Object::Destroy(effect);
  _currentConnectEffect = {};
  _currentTarget = {};
  ClearRefractionLasers();
  if (_card.auxiliaryLaserEnabled) ReleaseLaser(_auxiliary, false);
  PruneMiniBlizzardRecord();
}

void DragoonController::StartEffectGlide(LaserRecord& glide, const engine::GameObject* effect, engine::Vector2 target) {
  glide.effectGliding = false;
  if (effect == nullptr) return;
  glide.effectGlideFrom = effect->transform()->position();
  glide.effectGlideElapsed = 0.0f;
  // An effect within 0.1 of the target doesn't glide. This is so for the first enemy, where
  // PlaceConnectEffect has just put it on the spot.
  glide.effectGliding = (glide.effectGlideFrom - target).magnitude() > 0.1f;
}

void DragoonController::AdvanceEffectGlide(LaserRecord& glide, engine::GameObject* effect, BaseEnemyController* target) const {
  if (!glide.effectGliding) return;
  glide.effectGlideElapsed += engine::Time::deltaTime();
  // _effectMoveSpeed is used as a duration in seconds, so a larger value means a slower glide.
  // With 0.2 and 0.1 s elapsed, the eased progress is 0.75; zero or less arrives at once.
  const float p = _effectMoveSpeed > 0.0f ? DragoonEaseOut(glide.effectGlideElapsed / _effectMoveSpeed) : 1.0f;
  if (effect != nullptr && DragoonSeesLiveEnemy(target)) {
    // Aims at the enemy's present position, so the effect ends on a moving enemy. With the enemy
    // gone it stays where it is, but the time runs on and the glide still ends.
    effect->transform()->SetPosition(glide.effectGlideFrom + (target->Position() - glide.effectGlideFrom) * p);
  }
  if (effect == nullptr || glide.effectGlideElapsed >= _effectMoveSpeed) glide.effectGliding = false;
}

// Sets up the glide and waits for Update to carry it out; nothing is moved here. The enemy is
// passed as a Ref because it may be destroyed during the wait. Without a line or a live enemy it
// returns at once and leaves the current target as it was.
engine::Task<> DragoonController::MoveLaserToTarget(engine::Ref<BaseEnemyController> newTarget) {
  engine::GameObject* line = _currentLaser.Get();
  BaseEnemyController* target = newTarget.Get();
  if (line == nullptr || !DragoonSeesLiveEnemy(target)) co_return;
  _currentTarget = newTarget;
  _currentTargetVersion = target->SpawnVersion();
  const engine::Vector2 from = StartPoint();
  _mainGlide.gliding = false;
  _mainGlide.effectGliding = false;
  if (!DragoonLineShown(line)) {
    DragoonShowLine(line, true);
    PlaceConnectEffect(_currentConnectEffect, target->Position());
  }
  _mainGlide.glideStart = from;
  _mainGlide.glideFrom = _currentLaserEndPos;
  _mainGlide.glideFromWave = _currentSignedWave;
  _mainGlide.glideToWave = CalculateOptimalWaveDirection(from, target->Position());
  // _laserMoveSpeed is a duration too. A line that still has no length (0.1 at most) shoots out in
  // 0.8 of it, so 0.1 s becomes 0.08 s.
  _mainGlide.glideDuration = (_currentLaserEndPos - from).magnitude() <= 0.1f ? _laserMoveSpeed * 0.8f : _laserMoveSpeed;
  _mainGlide.glideElapsed = 0.0f;
  _mainGlide.target = newTarget;
  _mainGlide.gliding = true;
  StartEffectGlide(_mainGlide, _currentConnectEffect.Get(), target->Position());
  // The wait takes no token: a forced stop ends it through StopAll, which lowers both flags. The
  // test for destruction ends it when the hero goes.
  auto glideOver = [this] { return (!_mainGlide.gliding && !_mainGlide.effectGliding) || IsDestroyed(); };
  co_await engine::WaitUntil(glideOver);
  if (IsDestroyed()) co_return;
  if (!DragoonSeesLiveEnemy(newTarget.Get())) {
    // An enemy that died during the glide is dropped, so that the attack loop picks another one.
    _currentTarget = {};
  } else if (_card.branchLimit > 0) {
    CreateRefractionLasers(newTarget.Get());
  }
}

void DragoonController::Update() {
  UnitController::Update();
  // The glide comes before UpdateCurrentLaser, which leaves the main line alone until gliding is
  // false. In the frame the glide ends, that method already takes over and ties the line to the
  // enemy.
  if (_mainGlide.gliding) {
    BaseEnemyController* target = _mainGlide.target.Get();
    _mainGlide.glideElapsed += engine::Time::deltaTime();
    const float p = _mainGlide.glideDuration > 0.0f ? DragoonEaseOut(_mainGlide.glideElapsed / _mainGlide.glideDuration) : 1.0f;
    if (DragoonSeesLiveEnemy(target) && _currentLaser) {
      _currentLaserEndPos = _mainGlide.glideFrom + (target->Position() - _mainGlide.glideFrom) * p;
      // The bow changes gradually with the position: from 1 to -1 it passes through a straight
      // line at half progress instead of flipping.
      _currentSignedWave = _mainGlide.glideFromWave + (_mainGlide.glideToWave - _mainGlide.glideFromWave) * p;
      UpdateLine(_currentLaser.Get(), _mainGlide.glideStart, _currentLaserEndPos, _currentSignedWave);
    }
    // Outside the test for a live enemy, so the glide runs out even if the enemy dies and
    // MoveLaserToTarget isn't left waiting.
    if (_mainGlide.glideElapsed >= _mainGlide.glideDuration) _mainGlide.gliding = false;
  }
  AdvanceEffectGlide(_mainGlide, _currentConnectEffect.Get(), _mainGlide.target.Get());
  UpdateCurrentLaser();
  if (_card.auxiliaryLaserEnabled) UpdateAuxiliaryLaser();
  UpdateChipAuxiliaryLasers();
  UpdateSkillExtraLasers();
  UpdateRelicExtraLaser();
}

void DragoonController::UpdateCurrentLaser() {
  engine::GameObject* line = _currentLaser.Get();
  if (line != nullptr && DragoonLineShown(line) && _currentTarget) {
    BaseEnemyController* target = _currentTarget.Get();
    if (!engine::IsAlive(target) || !target->IsAlive()) {
      _currentTarget = {};
    } else if (!_mainGlide.gliding) {
      _currentLaserEndPos = target->Position();
      UpdateLine(line, StartPoint(), _currentLaserEndPos, _currentSignedWave);
      engine::GameObject* effect = _currentConnectEffect.Get();
      if (effect != nullptr && !_mainGlide.effectGliding) effect->transform()->SetPosition(_currentLaserEndPos);
    }
  }
  UpdateRefractionLasers();
}

// --- damage ------------------------------------------------------------------------------------

float DragoonController::LaserModifier() const {
  float m = _card.additionalDamageMultiplier;
  if (_card.damageStackEnabled) m += _currentDamageMultiplier - 1.0f;
  return m;
}

// One tick of the main laser. The damage is computed before the stack grows, so the first hit on a
// new enemy carries no bonus unless the target-switch card keeps the stack. Card effects go to
// survivors only, while the three calls at the end run for a killed enemy too.
void DragoonController::ApplyDamageToTarget(BaseEnemyController* target) {
  if (!engine::IsAlive(target) || !target->IsAlive()) return;
  if (_card.damageStackEnabled && target != _previousTarget.Get()) {
    if (!_card.targetSwitchDamageStackEnabled) _currentDamageMultiplier = 1.0f;
    _previousTarget = engine::Ref<BaseEnemyController>(target);
  }
  const DamageResult result = CalculateCurrentDamage(LaserModifier(), 0.0f, target->Position());
  const bool wasAlive = target->IsAlive();
  target->TakeDamage(result.finalDamage, UnitRace(), result.isCritical, EUnitType::Dragoon, {});
  ++_statistics.mainHits;
  if (_card.damageStackEnabled) {
    _currentDamageMultiplier = std::min(_currentDamageMultiplier + DAMAGE_STACK_INCREMENT, _card.maxDamageMultiplier);
  }
  if (wasAlive && !target->IsAlive() && _card.killStatsBoostEnabled) RecordKillForStatsBoost(target);
  if (target->IsAlive()) ApplyCardEffects(target, ElectricMatrixSource::Main);
  TryCreateRefractionOnSlow(target);
  TryApplyMaxHealthReductionOnParalysis(target);
  TryApplyRelicBind(target);
}

// Counts an enemy once per attack, as the set is cleared when an attack starts with this card. At
// the stack limit, kills are neither counted nor recorded.
void DragoonController::RecordKillForStatsBoost(BaseEnemyController* enemy) {
  if (_killStatsBoostStacks >= _card.killStatsBoostMaxStacks || enemy == nullptr) return;
  if (!_processedKillsThisAttack.Insert(enemy)) return;
  ++_killStatsBoostStacks;
}

// --- forced stop and destruction ---------------------------------------------------------------

void DragoonController::StopAll() {
  _mainGlide.gliding = false;
  _mainGlide.effectGliding = false;
  ClearCurrentLaser();
  ReleaseLaser(_auxiliary, false);
  ClearExtraLasers();
  ClearRefractionLasers();
  _miniBlizzardCreatedTargets.Clear();
  _currentDamageMultiplier = 1.0f;
  _previousTarget = {};
  StopAttackLoopSound();
}

void DragoonController::OnForceStop() {
  if (_chainLightningCancellationTokenSource) _chainLightningCancellationTokenSource->Cancel();
  _isLightningActive = false;
  StopAll();
  UnitController::OnForceStop();
}

void DragoonController::OnDestroy() {
  if (_chainLightningCancellationTokenSource) {
    _chainLightningCancellationTokenSource->Cancel();
    _chainLightningCancellationTokenSource->Dispose();
  }
  if (_oneShotRefractionCts) {
    _oneShotRefractionCts->Cancel();
    _oneShotRefractionCts->Dispose();
    _oneShotRefractionCts.reset();
  }
  UnitController::OnDestroy();
  // Comes before the pools are emptied, so that anything it puts back into them is destroyed as
  // well.
  StopAll();
  for (auto& line : _linePool) {
    if (engine::GameObject* object = line.Get()) engine::Object::Destroy(object);
  }
  for (auto& effect : _connectEffectPool) {
    if (engine::GameObject* object = effect.Get()) engine::Object::Destroy(object);
  }
  _linePool.clear();
  _connectEffectPool.clear();
}

// --- card setters ------------------------------------------------------------------------------

void DragoonController::IncreaseLaserDuration(float percentage) {
  const float factor = 1.0f + percentage / 100.0f;
  _card.lineDuration *= factor;
  _card.baseDuration *= factor;
}

void DragoonController::DecreaseLaserCooldown(float percentage) {
  const float factor = 1.0f - percentage / 100.0f;
  // 20 % off 5 s gives 4 s, but never less than MIN_COOLDOWN. The base for the kill boost gets the
  // same cut and the same floor.
  BaseCooldown = std::max(MIN_COOLDOWN, BaseCooldown * factor);
  _card.baseCooldownForKillBoost = std::max(MIN_COOLDOWN, _card.baseCooldownForKillBoost * factor);
}

void DragoonController::DecreaseLaserInterval(float percentage) {
  _card.chainDelay = std::max(MIN_CHAIN_DELAY, _card.chainDelay * (1.0f - percentage / 100.0f));
}

void DragoonController::EnableSameTargetDamageStack(float maxMultiplier) {
  _card.damageStackEnabled = true;
  // The argument is the whole cap in percent, not the bonus: 150 caps the stack at 1.5 times.
  _card.maxDamageMultiplier = maxMultiplier / 100.0f;
}

void DragoonController::EnableTargetSwitchDamageStack(float value) {
  (void)value;
  _card.targetSwitchDamageStackEnabled = true;
}

void DragoonController::EnableAuxiliaryLaser(int32_t count) {
  (void)count;
  _card.auxiliaryLaserEnabled = true;
}

// Kills count from now on, and their boost is applied when the next attack starts.
void DragoonController::EnableStatsBoostOnKill(int32_t maxStacks) {
  _card.killStatsBoostMaxStacks = maxStacks;
  _card.killStatsBoostEnabled = true;
}

void DragoonController::EnableExplosionOnDamage(float value) {
  (void)value;
  _card.explosionOnDamageEnabled = true;
}

void DragoonController::EnableMiniBlizzardOnTarget(float value) {
  (void)value;
  _card.miniBlizzardEnabled = true;
}

void DragoonController::EnableVulnerabilityOnHit(float durationMultiplier) {
  _card.vulnerabilityDurationMultiplier = durationMultiplier;
  _card.vulnerabilityOnHitEnabled = true;
}

void DragoonController::EnableRefractionPull(float pullForce) {
  _card.refractionPullForce = pullForce;
  _card.refractionPullEnabled = true;
}

void DragoonController::EnableRefractionExplosion(float rangeMultiplier) {
  _card.refractionExplosionRangeMultiplier = rangeMultiplier;
  _card.refractionExplosionEnabled = true;
}

void DragoonController::EnableMiniLightningOnMainHit(float chance) {
  _card.miniLightningChance = chance;
  _card.miniLightningOnMainHitEnabled = true;
}

void DragoonController::EnableElectricMatrixOnHit(float expansionRatePerSecond) {
  _card.electricMatrixOnHitEnabled = true;
  // A rate of zero or less switches the effect on with the rate it already has.
  if (expansionRatePerSecond > 0.0f) _card.electricMatrixExpansionRate = expansionRatePerSecond;
}

}  // namespace game
