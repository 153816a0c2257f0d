/*
 * Drives a boss fight paced by timers and animation events. The boss breaks its orbs one by one,
 * plays the skill start, strikes once, then alternates gauge fills and strikes until it dies or is
 * stopped. Each strike waits on signals that the animation events set off, with time-outs behind
 * them, while the screen fades to grey and back. The coroutines hold a Ref to the boss and test it
 * after waits before touching members again, since the boss may be gone by then. Defeat stops the
 * fight first, then plays the death effect and the fade.
 */
#include "game/battle/bosses/RockBoss18301Controller.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>

#include "engine/assets/AssetDatabase.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/tasks/Awaitables.h"
#include "engine/time/Clock.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/util/Saturate.h"
#include "game/battle/bosses/BossGrayscaleEffect.h"
#include "game/battle/damage/EffectManager.h"
#include "game/battle/enemies/EnemyBattleServices.h"
#include "game/core/util/RLog.h"

namespace game {

namespace {

constexpr int32_t DEATH_FALLBACK_MS = 1000;

std::string Tagged(const std::string& text) { return std::string(RockBoss18301Controller::LOG_TAG) + " " + text; }

}  // namespace

// ------------------------------------------------------------------ orbs

void RockOrbObject::Break() {
  // The sprite object's active state is the only record of the break; IsBroken reads it back.
  if (engine::SpriteRenderer* sprite = _sprite.Get()) sprite->gameObject()->SetActive(false);
  if (engine::GameObject* vfx = _destroyVFX.Get()) {
    // Switched off first so that switching on is a real change even when the effect was left
    // active.
    vfx->SetActive(false);
    vfx->SetActive(true);
  }
}

bool RockOrbObject::IsBroken() const {
  const engine::SpriteRenderer* sprite = _sprite.Get();
  // An orb without a sprite counts as broken.
  return sprite == nullptr || !sprite->gameObject()->activeSelf();
}

// ------------------------------------------------------------------ set-up and entrance

engine::Task<> RockBoss18301Controller::InitializeBossAsync() {
  co_await BaseBossController::InitializeBossAsync();
  _effectManager = engine::Ref<EffectManager>(FindBattleService<EffectManager>());
  if (!_effectManager) RLog::LogError(Tagged("EffectManager를 찾을 수 없습니다"));
  // Without a data row both durations keep the values they already have.
  if (const std::shared_ptr<const EnemyDataSO>& data = EnemyData()) {
    _orbDestroyInterval = data->enemyArg1;
    _gaugeFillDuration = data->enemyArg2;
  }
  SwitchOffEnemyComponents();
  if (!_animator) _animator = engine::Ref<engine::Animator>(GetComponentInChildren<engine::Animator>(true));
  const EffectManager* effects = _effectManager.Get();
  // Decided once and stored: the later steps test this flag and not the quality setting, so a
  // setting changed during the fight cannot keep the grey effect and the materials from being
  // undone.
  _isGrayscaleEnabled = effects != nullptr && effects->GetEffectQuality() == EEffectQuality::High;
  if (_isGrayscaleEnabled) {
    ApplyStencilMaterials();
    if (BossGrayscaleEffect* gray = BossGrayscaleEffect::Instance()) gray->SetEnabled(true);
  }
  if (engine::GameObject* charge = _chargeVFX.Get()) charge->SetActive(false);
}

engine::Vector2 RockBoss18301Controller::GetDesiredSpawnPosition() const {
  const engine::Camera* camera = engine::Camera::main();
  if (camera == nullptr) return {};
  // The centre of the screen in world space: a 1080 by 1920 screen asks for pixel (540, 960).
  // Without a main camera the result is the origin.
  return camera->ScreenToWorldPoint({static_cast<float>(engine::Screen::width()) * 0.5f,
                                     static_cast<float>(engine::Screen::height()) * 0.5f});
}

engine::Task<> RockBoss18301Controller::PlayEnterAnimationAsync(engine::Vector2 targetPosition) {
  transform()->SetPosition(targetPosition);
  // There is no entrance to wait for, so the boss is ready as soon as it has been placed.
  IsBossReady = true;
  co_return;
}

// ------------------------------------------------------------------ the fight

engine::Task<> RockBoss18301Controller::StartBossLogicAsync() {
  co_await BaseBossController::StartBossLogicAsync();
  const engine::CancellationToken token = BossToken();
  engine::Ref<RockBoss18301Controller> self(this);
  try {
    co_await RunOrbDestructionPhaseAsync(token);
    // The phases return normally when cancelled instead of throwing, so the token has to be tested
    // between them or the next phase would start on a stopped boss.
    if (!self || token.IsCancellationRequested()) co_return;
    co_await RunSkillStartAsync(token);
    if (!self || token.IsCancellationRequested()) co_return;
    co_await RunAttackLoopAsync(token);
  } catch (const engine::OperationCanceled&) {
  } catch (...) {
    RLog::LogError(Tagged("전투 진행 오류: ") + RLog::MessageOf(std::current_exception()));
  }
}

engine::Task<> RockBoss18301Controller::RunOrbDestructionPhaseAsync(engine::CancellationToken token) {
  if (_orbObjects.empty()) co_return;
  engine::Ref<RockBoss18301Controller> self(this);
  // A copy held by the coroutine: the loop stays valid if the member list changes, or goes with
  // the boss, during a wait.
  const std::vector<engine::Ref<RockOrbObject>> orbs = _orbObjects;
  // An interval of 1.5 gives 1500 ms; 0 or a negative one gives 1 ms, and a huge one is capped at
  // the integer limit.
  const int32_t waitMs = std::max(1, engine::SaturateFloatToInt32(std::trunc(_orbDestroyInterval * 1000.0f)));
  for (const engine::Ref<RockOrbObject>& held : orbs) {
    // The wait comes before each break, so three orbs at 1.5 s break about 1.5, 3 and 4.5 s after
    // the phase begins.
    if (co_await engine::SuppressCancellationThrow(engine::Delay(waitMs, token)) || !self) co_return;
    if (RockOrbObject* orb = held.Get()) orb->Break();
  }
}

engine::Task<> RockBoss18301Controller::RunSkillStartAsync(engine::CancellationToken token) {
  engine::Ref<RockBoss18301Controller> self(this);
  if (engine::GameObject* charge = _chargeVFX.Get()) charge->SetActive(true);
  // Renewed before the trigger, so the event of this animation finds a fresh signal and one left
  // over from earlier cannot end the wait at once.
  _skillStartTCS.Renew();
  SetTrigger(TRIGGER_SKILL_START);
  // The skill start's end is awaited as long as an attack's marks are, not for ever.
  if (co_await WaitForAnimationAsync(_skillStartTCS, SKILL_START_TIMEOUT_MS, token) == EBossAnimationWait::Stopped || !self) co_return;
  // The first strike follows the skill start without a gauge fill. A time-out leads here just as
  // the event does; only a stop skips it.
  co_await ExecuteAttackAsync(token);
}

engine::Task<> RockBoss18301Controller::RunAttackLoopAsync(engine::CancellationToken token) {
  engine::Ref<RockBoss18301Controller> self(this);
  while (self && !token.IsCancellationRequested() && IsAlive()) {
    RestartChargeVFX();
    SetTrigger(TRIGGER_SKILL_IDLE);
    co_await FillGaugeAsync(_gaugeFillDuration, token);
    // FillGaugeAsync also returns when cancelled, so a return alone does not mean that the gauge
    // is full.
    if (!self || token.IsCancellationRequested()) co_return;
    co_await ExecuteAttackAsync(token);
  }
}

engine::Task<> RockBoss18301Controller::FillGaugeAsync(float duration, engine::CancellationToken token) {
  float elapsed = 0.0f;
  // Adds the frame's time before waiting: 0.5 s at 0.2 s per frame takes three frames (0.2, 0.4,
  // 0.6). A duration of 0 returns at once. After the wait only locals are used, so no test of the
  // boss is needed.
  while (elapsed < duration && !token.IsCancellationRequested()) {
    elapsed += engine::Time::deltaTime();
    if (co_await engine::SuppressCancellationThrow(engine::NextFrame(token))) co_return;
  }
}

engine::Task<> RockBoss18301Controller::ExecuteAttackAsync(engine::CancellationToken token) {
  engine::Ref<RockBoss18301Controller> self(this);
  // Null when the effect is off or has no instance, so the strike runs the same without it.
  BossGrayscaleEffect* gray = _isGrayscaleEnabled ? BossGrayscaleEffect::Instance() : nullptr;
  if (gray != nullptr) gray->EnableEffect(GRAY_IN_SECONDS);
  _isAttacking = true;
  _attackHitTCS.Renew();
  // The end signal is renewed along with the hit signal, before the trigger, because OnAttackEvent
  // starts a colour return that copies it.
  _attackEndTCS.Renew();
  SetTrigger(TRIGGER_ATTACK);
  EBossAnimationWait wait = co_await WaitForAnimationAsync(_attackHitTCS, SKILL_ATTACK_TIMEOUT_MS, token);
  if (!self) co_return;
  // A hit event that never comes still deals the damage once the time-out is over; only a stop
  // withholds it. The two waits have a time-out each, so a strike can last up to twice
  // SKILL_ATTACK_TIMEOUT_MS.
  if (wait != EBossAnimationWait::Stopped) {
    DealDamageToVordan();
    wait = co_await WaitForAnimationAsync(_attackEndTCS, SKILL_ATTACK_TIMEOUT_MS, token);
    if (!self) co_return;
  }
  _isAttacking = false;
  // An attack that ended by its time-out (no colour return came) must not leave the screen grey.
  if (wait == EBossAnimationWait::TimedOut) ClearGrayscale(GRAY_OUT_SECONDS);
}

void RockBoss18301Controller::OnAttackEvent() {
  _attackHitTCS.Complete();
  // Not awaited: the colour return runs beside ExecuteAttackAsync, which by now waits for the end
  // signal that it completes.
  ScheduleColorReturnAsync().Forget();
}

engine::Task<> RockBoss18301Controller::ScheduleColorReturnAsync() {
  engine::Ref<RockBoss18301Controller> self(this);
  // Copied before the delay, so a return that finishes late completes the signal of its own strike
  // and not the one renewed for the next.
  const BossAnimationSignal end = _attackEndTCS;
  // A stopped boss leaves here without a fade, as ForceBossStop clears the grey itself.
  if (co_await engine::SuppressCancellationThrow(engine::Delay(COLOR_RETURN_MS, BossToken())) || !self) co_return;
  ClearGrayscale(GRAY_OUT_SECONDS);
  end.Complete();
}

void RockBoss18301Controller::DealDamageToVordan() {
  // Counts the strike even when there is no living base to damage.
  ++_attackCount;
  engine::Component* base = GetBaseController();
  if (base == nullptr || !IsBaseAlive(base)) return;
  DamageBase(base, FinalAttackDamage, this);
}

void RockBoss18301Controller::ClearGrayscale(float fadeDuration) const {
  if (!_isGrayscaleEnabled) return;
  if (BossGrayscaleEffect* gray = BossGrayscaleEffect::Instance()) gray->DisableEffect(fadeDuration);
}

void RockBoss18301Controller::SetTrigger(const char* trigger) const {
  if (engine::Animator* animator = _animator.Get()) animator->SetTrigger(trigger);
}

void RockBoss18301Controller::RestartChargeVFX() const {
  if (engine::GameObject* charge = _chargeVFX.Get()) {
    charge->SetActive(false);
    charge->SetActive(true);
  }
}

// ------------------------------------------------------------------ the stencil sprites

void RockBoss18301Controller::ApplyStencilMaterials() {
  if (!_stencilMaterial) return;
  // Puts back earlier swaps first; otherwise a second call would record the stencil material as
  // the original and the real one would be lost.
  RestoreOriginalMaterials();
  for (engine::SpriteRenderer* sprite : GetComponentsInChildren<engine::SpriteRenderer>(true)) {
    const bool excluded = std::any_of(_excludeFromStencil.begin(), _excludeFromStencil.end(),
                                      [sprite](const engine::Ref<engine::SpriteRenderer>& e) { return e.Get() == sprite; });
    if (excluded) continue;
    // The two lists grow together, so index i in one belongs to index i in the other; the material
    // must be read before it is replaced.
    _stencilAppliedRenderers.emplace_back(sprite);
    _originalMaterials.push_back(sprite->sharedMaterial());
    sprite->SetSharedMaterial(_stencilMaterial);
    sprite->SetKeepsColorUnderGrayscale(true);
  }
}

void RockBoss18301Controller::RestoreOriginalMaterials() {
  for (size_t i = 0; i < _stencilAppliedRenderers.size() && i < _originalMaterials.size(); ++i) {
    if (engine::SpriteRenderer* sprite = _stencilAppliedRenderers[i].Get()) {
      sprite->SetSharedMaterial(_originalMaterials[i]);
      sprite->SetKeepsColorUnderGrayscale(false);
    }
  }
  // Emptied so that another call finds nothing to do, which lets the stop and the defeat both
  // restore.
  _stencilAppliedRenderers.clear();
  _originalMaterials.clear();
}

// ------------------------------------------------------------------ stop and defeat

void RockBoss18301Controller::ForceBossStop() {
  if (_isGrayscaleEnabled) {
    if (BossGrayscaleEffect* gray = BossGrayscaleEffect::Instance()) {
      // A fade of 0 takes the grey away at once, before the effect itself is switched off.
      gray->DisableEffect(0.0f);
      gray->SetEnabled(false);
    }
    RestoreOriginalMaterials();
  }
  // Cancelling the three signals releases a coroutine waiting on any of them, so it need not sit
  // out its time-out.
  _skillStartTCS.Cancel();
  _attackHitTCS.Cancel();
  _attackEndTCS.Cancel();
  _isAttacking = false;
  BaseBossController::ForceBossStop();
}

engine::Task<> RockBoss18301Controller::OnBossDefeatedAsync() {
  // Comes first, so no strike or colour return carries on beneath the death effect.
  ForceBossStop();
  engine::Ref<RockBoss18301Controller> self(this);
  if (EffectManager* effects = _effectManager.Get()) {
    try {
      co_await effects->PlayEffectAsync(EEffectType::VFX_Stone_Boss_Die, engine::Vector3(Position()));
    } catch (...) {
      // A failed effect is only logged; the fade and the base defeat still follow, so the defeat
      // sequence runs to its end.
      RLog::LogError(Tagged("사망 이펙트 재생 실패: ") + RLog::MessageOf(std::current_exception()));
    }
  }
  if (!self) co_return;
  co_await PlayBossDeathAnimation();
  if (!self) co_return;
  if (_isGrayscaleEnabled) {
    // ForceBossStop has already done this; repeating it after the waits covers an effect switched
    // on again meanwhile, and the restore does nothing if its lists are empty.
    if (BossGrayscaleEffect* gray = BossGrayscaleEffect::Instance()) gray->SetEnabled(false);
    RestoreOriginalMaterials();
  }
  co_await BaseBossController::OnBossDefeatedAsync();
}

// Every active sprite of the boss fades out together on unscaled time.
engine::Task<> RockBoss18301Controller::PlayBossDeathAnimation() {
  std::vector<engine::SpriteRenderer*> sprites;
  for (engine::SpriteRenderer* sprite : GetComponentsInChildren<engine::SpriteRenderer>(false)) sprites.push_back(sprite);
  bool played = false;
  if (!sprites.empty()) {
    try {
      auto sequence = engine::Tweens::Sequence();
      for (engine::SpriteRenderer* sprite : sprites) {
        // The tween runs over many frames, so its callbacks hold a Ref: a sprite destroyed midway
        // reads as alpha 0 and is no longer written to.
        engine::Ref<engine::SpriteRenderer> held(sprite);
        auto fade = engine::Tweens::To<float>([held] { return held ? held->color().a : 0.0f; },
                                              [held](const float& a) {
                                                if (engine::SpriteRenderer* s = held.Get()) {
                                                  engine::Color c = s->color();
                                                  c.a = a;
                                                  s->SetColor(c);
                                                }
                                              },
                                              0.0f, DEATH_FADE_DURATION);
        fade->SetTarget(sprite);
        // Joined and not appended, so ten sprites take one DEATH_FADE_DURATION and not ten.
        sequence->Join(fade);
      }
      sequence->SetUpdate(engine::TweenTime::Unscaled).SetTarget(transform());
      engine::Tweens::Link(*sequence, this);
      co_await engine::Tweens::WaitForCompletion(sequence);
      played = true;
    } catch (...) {
      played = false;
    }
  }
  // With no active sprite, or when the tween threw, a plain wait of one second takes the fade's
  // place, so the defeat does not finish at once.
  if (!played) co_await engine::Delay(DEATH_FALLBACK_MS);
}

// ------------------------------------------------------------------ the bridge

void RockBoss18301AnimationEventBridge::Awake() {
  // A controller that is already set is kept; otherwise the nearest one above is taken, inactive
  // objects included.
  if (!_controller) _controller = engine::Ref<RockBoss18301Controller>(GetComponentInParent<RockBoss18301Controller>(true));
  // The strings must match the event names in the animation clips. If one does not, the waits in
  // the controller end by their time-outs.
  BindAnimationEvent("OnSkillStartEnd", [this](const engine::AnimationEvent&) { OnSkillStartEnd(); });
  BindAnimationEvent("OnAttackEvent", [this](const engine::AnimationEvent&) { OnAttackEvent(); });
}

}  // namespace game
