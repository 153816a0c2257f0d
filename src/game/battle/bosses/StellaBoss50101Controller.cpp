/*
 * Runs a boss fight of three attack patterns, each a coroutine that shows body parts, activates
 * them as targets, moves or animates them and then clears up, whether it ends normally or by an
 * exception. Set-up has to come first, because the patterns use the scales and laser numbers it
 * stores. ExecutePatternAsync picks a pattern and hands it one cancellation token. Fist and axe
 * share the eased motion of LerpLocalAsync and the hit of ApplyImpact, while the laser starts a
 * separate damage loop, tied to its pattern through _laserFireSource and _laserFireStarted.
 */
#include "game/battle/bosses/StellaBoss50101Controller.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "engine/audio/AudioSource.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/render/Animator.h"
#include "engine/tasks/Awaitables.h"
#include "engine/time/Clock.h"
#include "engine/tween/Tweens.h"
#include "game/battle/bosses/GuildRaidAnimationEventRelay.h"
#include "game/battle/bosses/GuildRaidPatternController.h"
#include "game/battle/damage/CameraShakeManager.h"
#include "game/battle/damage/EEffectType.h"
#include "game/battle/damage/EffectManager.h"
#include "game/battle/enemies/EnemyAttackComponent.h"
#include "game/battle/enemies/EnemyMovementComponent.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/services/audio/AudioUtils.h"

namespace game {

// ---------------------------------------------------------------------------------------------
// Set-up and dispatch

engine::Task<> StellaBoss50101Controller::InitializeBossAsync() {
  co_await GuildBossController::InitializeBossAsync();
  if (const auto& row = EnemyData()) {
    _laserStartMultiplier = row->enemyArg1;
    // The lower limit keeps a zero or negative interval in the data from turning the damage loop
    // into a hit every millisecond.
    _laserHitIntervalSeconds = std::max(row->enemyArg2, 0.01f);
    _laserCompoundPercent = row->enemyArg3;
  } else {
    // Without a data row the laser does plain attack damage once a second and does not grow.
    _laserStartMultiplier = 1.0f;
    _laserHitIntervalSeconds = 1.0f;
    _laserCompoundPercent = 0.0f;
  }
  _effectManager = engine::Ref<EffectManager>(FindManagerQuietly<EffectManager>());
  _cameraShakeManager = engine::Ref<CameraShakeManager>(FindManagerQuietly<CameraShakeManager>());
  // The template scales are kept because each pattern run overwrites the part's scale with a
  // mirrored or plain one; mirroring the current scale instead would flip it back on every second
  // use.
  if (GuildRaidPatternController* fist = _fistPattern.Get()) _fistBaseScale = fist->transform()->localScale();
  if (GuildRaidPatternController* axe = _axePattern.Get()) _axeBaseScale = axe->transform()->localScale();
  SetActiveSafe(_fistExploVfx.Get(), false);
  SetActiveSafe(_axeExploVfx.Get(), false);
  SetActiveSafe(_axeDissolveVfx.Get(), false);
  SetActiveSafe(_axeImage.Get(), false);
  DestroyPhysicsBody();
  if (auto* movement = GetEnemyComponent<EnemyMovementComponent>()) movement->SetIsEnabled(false);
  if (auto* attack = GetEnemyComponent<EnemyAttackComponent>()) attack->SetIsEnabled(false);
  HideAllPatterns();
}

engine::Task<> StellaBoss50101Controller::ExecutePatternAsync(int32_t patternNumber, bool isLeftSide) {
  // The token is taken once, so every wait of this pattern run answers to the same cancellation.
  // An unknown pattern number finishes at once without showing anything.
  const engine::CancellationToken token = BossToken();
  switch (patternNumber) {
    case PATTERN_FIST: co_await ExecuteFistAsync(isLeftSide, token); break;
    case PATTERN_AXE: co_await ExecuteAxeAsync(isLeftSide, token); break;
    case PATTERN_LASER: co_await ExecuteLaserAsync(token); break;
    default: break;
  }
}

void StellaBoss50101Controller::ForceBossStop() {
  GuildBossController::ForceBossStop();
  // Hides the axe at once rather than when its coroutine next resumes. That coroutine calls
  // ResetAxe again as it ends, which is harmless because the reset only sets fixed states.
  ResetAxe();
}

const char* StellaBoss50101Controller::PatternName(int32_t patternNumber) {
  switch (patternNumber) {
    case PATTERN_FIST: return "주먹";
    case PATTERN_AXE: return "도끼";
    case PATTERN_LASER: return "레이저";
    default: return "알수없음";
  }
}

// ---------------------------------------------------------------------------------------------
// Motion helpers

float StellaBoss50101Controller::ApplyEase(float k, EEaseType ease, float power) {
  // Maps progress k from 0 to 1 onto an eased share of the way. At k = 0.5, EaseOut gives 0.75 and
  // ignores power, while EaseIn with power 3 gives 0.125. A power below 1 counts as 1, so EaseIn
  // never starts fast.
  switch (ease) {
    case EEaseType::EaseOut: return 1.0f - (1.0f - k) * (1.0f - k);
    case EEaseType::EaseIn: return std::pow(k, std::max(power, 1.0f));
    default: return k;
  }
}

void StellaBoss50101Controller::ApplyLocalPose(engine::Transform* target, engine::Vector2 localPos, float zDeg) {
  if (target == nullptr) return;
  target->SetLocalPosition(localPos);
  target->SetLocalRotation(zDeg);
}

// Accepts null, so template parts that are not set are simply skipped, and leaves an object alone
// that is already in the wanted state.
void StellaBoss50101Controller::SetActiveSafe(engine::GameObject* go, bool active) {
  if (go != nullptr && go->activeSelf() != active) go->SetActive(active);
}

void StellaBoss50101Controller::SetPatternActive(GuildRaidPatternController* pattern, bool active) {
  if (pattern != nullptr) SetActiveSafe(pattern->gameObject(), active);
}

// Moves and turns the target between two local poses. normalizedSpeed is the share of the way
// covered per second, before easing: 0.35 takes about 2.86 s, whatever the distance. A speed of 0
// or less jumps straight to the end pose. Cancellation throws and leaves the target where it is,
// so callers must restore the pose themselves.
engine::Task<> StellaBoss50101Controller::LerpLocalAsync(engine::Ref<engine::Transform> target,
                                                         engine::Vector2 fromPos, engine::Vector2 toPos, float fromZ,
                                                         float toZ, float normalizedSpeed,
                                                         engine::CancellationToken token, EEaseType ease,
                                                         float easePower) {
  if (normalizedSpeed <= 0.0f) {
    ApplyLocalPose(target.Get(), toPos, toZ);
    co_return;
  }
  float p = 0.0f;
  while (p < 1.0f) {
    token.ThrowIfCancellationRequested();
    p += normalizedSpeed * engine::Time::deltaTime();
    // The last step usually carries p past 1, so it is clamped before easing; the second clamp
    // keeps the eased value within the two poses.
    const float k = std::clamp(ApplyEase(std::clamp(p, 0.0f, 1.0f), ease, easePower), 0.0f, 1.0f);
    ApplyLocalPose(target.Get(), fromPos + (toPos - fromPos) * k, fromZ + (toZ - fromZ) * k);
    co_await engine::NextFrame(token);
  }
  ApplyLocalPose(target.Get(), toPos, toZ);
}

void StellaBoss50101Controller::HideAllPatterns() {
  SetPatternActive(_fistPattern.Get(), false);
  SetPatternActive(_axePattern.Get(), false);
  if (engine::Animator* hands = _handAnimator.Get()) SetActiveSafe(hands->gameObject(), false);
}

// Both shares are taken from the same base value h. With h = 1000 and the default ratios, an
// impact passes 250 as damage and 125 as the cut to the maximum.
void StellaBoss50101Controller::ApplyImpact() {
  const float h = GetVordanInitialMaxHealth();
  ApplyVordanFixedDamage(h * _fistAxeHpDamageRatio, h * _fistAxeMaxHpReductionRatio);
  if (_fistAxeShakeStrength > 0.0f) {
    if (CameraShakeManager* shake = _cameraShakeManager.Get()) shake->Shake(_fistAxeShakeStrength, _fistAxeShakeDuration);
  }
}

// ---------------------------------------------------------------------------------------------
// Pattern 1: the fist

engine::Task<> StellaBoss50101Controller::ExecuteFistAsync(bool isLeftSide, engine::CancellationToken token) {
  GuildRaidPatternController* fist = _fistPattern.Get();
  if (fist == nullptr) co_return;
  engine::Ref<engine::Transform> t(fist->transform());
  // Both sides strike the same end point, but the left one starts from the mirrored x. With the
  // default angles the left swing turns from 60 to 0 degrees and the right one from 120 to 180, so
  // each covers 60 degrees in opposite directions.
  const engine::Vector2 startPos{isLeftSide ? -_fistStartPos.x : _fistStartPos.x, _fistStartPos.y};
  const engine::Vector2 endPos = _fistEndPos;
  const float startZ = isLeftSide ? _fistStartZ : _fistStartZ + _fistSwingAngle;
  const float endZ = isLeftSide ? _fistStartZ - _fistSwingAngle : _fistStartZ + 2.0f * _fistSwingAngle;
  const engine::Vector2 scale = isLeftSide ? _fistBaseScale : engine::Vector2{_fistBaseScale.x, -_fistBaseScale.y};
  // Scale and pose are set before the part is shown, so it does not appear for a moment where the
  // last run left it.
  t->SetLocalScale(scale);
  ApplyLocalPose(t.Get(), startPos, startZ);
  SetPatternActive(fist, true);
  fist->ActivateAsPatternTarget(this);

  // The exception is kept rather than handled here, so that the clean-up below runs on every way
  // out and the caller still learns of a failure or cancellation at the end.
  std::exception_ptr failure;
  try {
    co_await ExecuteFistDownStrikeAsync(t.Get(), startPos, endPos, startZ, endZ, token);
    ApplyImpact();
    SetActiveSafe(_fistExploVfx.Get(), true);
    co_await engine::Delay(static_cast<int32_t>(_fistHoldSeconds * 1000.0f), engine::DelayType::Scaled, token);
    // The fist stays an active target while it rests and while it draws back, so it can be hit
    // until the clean-up.
    co_await LerpLocalAsync(t, endPos, startPos, endZ, startZ, _fistRecoverSpeed, token, EEaseType::EaseOut, 2.0f);
  } catch (...) {
    failure = std::current_exception();
  }
  // The part is read again from its reference, since it may have gone during the seconds spent
  // waiting.
  if (GuildRaidPatternController* part = _fistPattern.Get()) {
    part->DeactivateAsPatternTarget();
    SetPatternActive(part, false);
  }
  SetActiveSafe(_fistExploVfx.Get(), false);
  ApplyLocalPose(t.Get(), startPos, startZ);
  if (failure) std::rethrow_exception(failure);
}

// Splits the strike into a slowing wind-up and an accelerating slam. Dividing the speed by each
// leg's share of the time keeps the total at 1 / _fistDownSpeed: with 0.35 and a ratio of 0.5,
// both legs run at 0.7 and last about 1.43 s each. EaseOut ends at rest and EaseIn starts from
// rest, so the fist seems to hang between them.
engine::Task<> StellaBoss50101Controller::ExecuteFistDownStrikeAsync(engine::Transform* t, engine::Vector2 startPos,
                                                                     engine::Vector2 endPos, float startZ, float endZ,
                                                                     engine::CancellationToken token) {
  engine::Ref<engine::Transform> target(t);
  // The limit of 0.95 keeps 1 - r above zero, because the slam divides by it.
  const float r = std::clamp(_fistWindupTimeRatio, 0.0f, 0.95f);
  const float d = std::clamp(_fistWindupDistanceRatio, 0.0f, 1.0f);
  // With the defaults on the right side, 0.45 of the way from (5.74, 1.68) to (0.22, -1.74) is
  // about (3.26, 0.14).
  const engine::Vector2 midPos = startPos + (endPos - startPos) * d;
  const float midZ = startZ + (endZ - startZ) * d;
  if (r > 0.0f && d > 0.0f) {
    co_await LerpLocalAsync(target, startPos, midPos, startZ, midZ, _fistDownSpeed / r, token, EEaseType::EaseOut, 2.0f);
  }
  co_await LerpLocalAsync(target, midPos, endPos, midZ, endZ, _fistDownSpeed / (1.0f - r), token, EEaseType::EaseIn,
                          2.0f);
}

// ---------------------------------------------------------------------------------------------
// Pattern 2: the axe

void StellaBoss50101Controller::ResetAxe() {
  // Puts the axe back from the stored pose, not from locals of the pattern, so ForceBossStop can
  // use it without knowing which side was attacking. Before the first axe run that pose is the
  // origin, which does not show, since a run sets its own pose before it shows the axe.
  if (GuildRaidPatternController* axe = _axePattern.Get()) {
    axe->DeactivateAsPatternTarget();
    SetPatternActive(axe, false);
    ApplyLocalPose(axe->transform(), _axeStartPose, _axeStartAngle);
  }
  SetActiveSafe(_axeImage.Get(), false);
  SetActiveSafe(_axeExploVfx.Get(), false);
  SetActiveSafe(_axeDissolveVfx.Get(), false);
}

engine::Task<> StellaBoss50101Controller::ExecuteAxeAsync(bool isLeftSide, engine::CancellationToken token) {
  GuildRaidPatternController* axe = _axePattern.Get();
  if (axe == nullptr) co_return;
  engine::Ref<engine::Transform> t(axe->transform());
  const engine::Vector2 startPos = isLeftSide ? _axeLeftStartPos : _axeRightStartPos;
  const engine::Vector2 endPos = isLeftSide ? _axeLeftEndPos : _axeRightEndPos;
  const float startZ = isLeftSide ? -_axeStartZ : _axeStartZ;
  const float endZ = isLeftSide ? -_axeEndZ : _axeEndZ;
  // Must be stored before the axe is shown, because ResetAxe relies on it from any point of the
  // run.
  _axeStartPose = startPos;
  _axeStartAngle = startZ;
  // The left side mirrors the axe along x and negates its angles, so by default it turns from 0 to
  // -40 degrees instead of 40.
  t->SetLocalScale(isLeftSide ? engine::Vector2{-_axeBaseScale.x, _axeBaseScale.y} : _axeBaseScale);
  ApplyLocalPose(t.Get(), startPos, startZ);
  SetPatternActive(axe, true);
  axe->ActivateAsPatternTarget(this);
  SetActiveSafe(_axeImage.Get(), true);

  std::exception_ptr failure;
  try {
    // With the default power of 3 the axe has covered only an eighth of its way at half the time;
    // the whole fall lasts about 1.82 s at speed 0.55.
    co_await LerpLocalAsync(t, startPos, endPos, startZ, endZ, _axeDownSpeed, token, EEaseType::EaseIn,
                            _axeDownEasePower);
    ApplyImpact();
    SetActiveSafe(_axeExploVfx.Get(), true);
    co_await engine::Delay(static_cast<int32_t>(_axeHoldSeconds * 1000.0f), engine::DelayType::Scaled, token);
    // The dissolve effect takes the place of the axe image, while the axe object itself stays
    // active as a target until ResetAxe.
    SetActiveSafe(_axeImage.Get(), false);
    SetActiveSafe(_axeDissolveVfx.Get(), true);
    co_await engine::Delay(static_cast<int32_t>(_axeVanishSeconds * 1000.0f), engine::DelayType::Scaled, token);
  } catch (...) {
    failure = std::current_exception();
  }
  ResetAxe();
  if (failure) std::rethrow_exception(failure);
}

// ---------------------------------------------------------------------------------------------
// Pattern 3: the laser

engine::Task<> StellaBoss50101Controller::ExecuteLaserAsync(engine::CancellationToken token) {
  engine::Animator* hands = _handAnimator.Get();
  if (hands == nullptr) co_return;
  // The linked source is cancelled with the pattern's token, and can also be cancelled alone when
  // the pattern ends because the Vordan fell. It must exist before the fire event is subscribed,
  // since OnLaserFireStart takes its token from it.
  _laserFireSource.emplace(engine::CancellationTokenSource::CreateLinked({token}));
  _laserFireStarted = false;
  SetActiveSafe(hands->gameObject(), true);
  if (GuildRaidPatternController* right = _handRightPattern.Get()) right->ActivateAsPatternTarget(this);
  if (GuildRaidPatternController* left = _handLeftPattern.Get()) left->ActivateAsPatternTarget(this);
  engine::EventHandle fireHandle{};
  GuildRaidAnimationEventRelay* relay = _laserEventRelay.Get();
  // Without a relay no event arrives, and the fallback time in the loop below starts the fire.
  if (relay != nullptr) fireHandle = relay->LaserFireStarted.Add([this] { OnLaserFireStart(); });

  std::exception_ptr failure;
  try {
    if (engine::Animator* animator = _handAnimator.Get()) {
      // Restarts the current state from its beginning, so the fire event comes at the same moment
      // in each run.
      animator->Play(animator->GetCurrentAnimatorStateInfo(0).fullPathHash, 0, 0.0f);
    }
    SpawnLaserVfx();
    co_await engine::NextFrame(token);
    float elapsed = 0.0f;
    // The pattern has no length of its own: it holds the hands on screen until the Vordan falls or
    // the token is cancelled. The fallback is checked every frame but does nothing once the
    // animation event has started the fire.
    while (!token.IsCancellationRequested() && IsVordanAlive()) {
      if (!_laserFireStarted && elapsed >= _laserFireStartFallbackSeconds) OnLaserFireStart();
      elapsed += engine::Time::deltaTime();
      co_await engine::NextFrame(token);
    }
  } catch (...) {
    failure = std::current_exception();
  }
  // The damage loop was started without being awaited, so cancelling its source is what ends it
  // together with the pattern.
  if (_laserFireSource) _laserFireSource->Cancel();
  StopLaserSfx();
  if (_laserShakeStrength > 0.0f) {
    if (CameraShakeManager* shake = _cameraShakeManager.Get()) shake->StopAllShakes();
  }
  // The handler captures this boss; left subscribed, it would be called once more for each earlier
  // run.
  if (GuildRaidAnimationEventRelay* stillThere = _laserEventRelay.Get()) stillThere->LaserFireStarted.Remove(fireHandle);
  if (GuildRaidPatternController* right = _handRightPattern.Get()) right->DeactivateAsPatternTarget();
  if (GuildRaidPatternController* left = _handLeftPattern.Get()) left->DeactivateAsPatternTarget();
  if (engine::Animator* animator = _handAnimator.Get()) SetActiveSafe(animator->gameObject(), false);
  _laserFireStarted = false;
  if (failure) std::rethrow_exception(failure);
}

void StellaBoss50101Controller::OnLaserFireStart() {
  // The animation event and the fallback can both arrive; the first one wins, so there is one
  // damage loop per run.
  if (_laserFireStarted) return;
  _laserFireStarted = true;
  if (_laserShakeStrength > 0.0f) {
    if (CameraShakeManager* shake = _cameraShakeManager.Get()) shake->StartContinuousShake(_laserShakeStrength, _laserShakeInterval);
  }
  PlayLaserSfx();
  const engine::CancellationToken fireToken = _laserFireSource ? _laserFireSource->Token() : BossToken();
  RunLaserDamageLoopAsync(fireToken).Forget();
}

// Hits once before the first wait, then after each interval, with compound growth: a start of 1
// and 10 percent give 1, 1.1 and 1.21 times the attack. FinalAttackDamage is read at every hit, so
// a change during the fire counts from the next one.
engine::Task<> StellaBoss50101Controller::RunLaserDamageLoopAsync(engine::CancellationToken token) {
  float multiplier = _laserStartMultiplier;
  const float factor = 1.0f + _laserCompoundPercent * 0.01f;
  const int32_t interval = std::max(1, static_cast<int32_t>(_laserHitIntervalSeconds * 1000.0f));
  try {
    while (!token.IsCancellationRequested() && IsVordanAlive()) {
      ApplyVordanDamage(FinalAttackDamage * multiplier);
      multiplier *= factor;
      co_await engine::Delay(interval, engine::DelayType::Scaled, token);
    }
  } catch (const engine::OperationCanceled&) {
  }
}

void StellaBoss50101Controller::PlayLaserSfx() {
  AudioUtils::PlaySFX(SFX_LASER_START, LASER_SFX_VOLUME).Forget();
  // The reference is passed as a parameter, not captured: parameters live in the coroutine's
  // frame, while the lambda and its captures are gone after this statement. The boss may have gone
  // by the time the sound source arrives, hence the check.
  engine::Ref<StellaBoss50101Controller> self(this);
  [](engine::Ref<StellaBoss50101Controller> boss) -> engine::Task<> {
    engine::AudioSource* source =
        co_await AudioUtils::PlaySFXLoop(SFX_LASER_LOOP, LASER_LOOP_SAFETY_DURATION, LASER_SFX_VOLUME, 1.0f);
    if (StellaBoss50101Controller* alive = boss.Get(); alive != nullptr && source != nullptr) {
      alive->_laserLoopAudioSource = engine::Ref<engine::AudioSource>(source);
    }
  }(self).Forget();
}

void StellaBoss50101Controller::StopLaserSfx() {
  engine::AudioSource* source = _laserLoopAudioSource.Get();
  // The field is emptied first, so a second call finds nothing and starts no second fade.
  _laserLoopAudioSource = engine::Ref<engine::AudioSource>();
  if (source == nullptr || !source->isPlaying()) return;
  engine::Ref<engine::AudioSource> fading(source);
  // The fade holds its own reference to the source and nothing of the boss, so it can finish after
  // the boss is destroyed.
  engine::Tweens::To<float>([fading] { return fading ? fading->volume() : 0.0f; },
                            [fading](const float& v) {
                              if (engine::AudioSource* s = fading.Get()) s->SetVolume(v);
                            },
                            0.0f, LASER_SFX_FADE_OUT_SECONDS)
      ->OnComplete([fading] {
        if (engine::AudioSource* s = fading.Get()) s->Stop();
      });
}

// Purely visual: without an effect manager or fire point no beam appears, but the damage still
// runs. It starts with the hand animation, before the fire itself.
void StellaBoss50101Controller::SpawnLaserVfx() {
  EffectManager* effects = _effectManager.Get();
  engine::Transform* firePoint = _laserFirePoint.Get();
  if (effects == nullptr || firePoint == nullptr) return;
  const engine::Vector2 at = firePoint->position();
  effects->PlayEffectAsync(EEffectType::VFX_Stella_Boss_Hand_Laser, EffectManager::Vector3{at.x, at.y, 0.0f}, firePoint)
      .Forget();
}

}  // namespace game
