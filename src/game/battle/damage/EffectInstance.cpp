/*
 * Plays one pooled effect: places it, runs its particles and releases it when done. BeginPlay
 * picks one of two ways to time it. With no delays and a positive duration, Update counts
 * _remainingTime down; otherwise RunSequence steps through pre-delay, play, post-delay and
 * completion, waiting in a SequenceWait between steps. Both end in CompleteEffect, which runs the
 * callback, tells the books and releases the instance. StopEffect cuts a play short and still runs
 * the callback, while OnDespawn drops it.
 */
#include "game/battle/damage/EffectInstance.h"

#include <cmath>
#include <exception>

#include "engine/core/Engine.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/time/Clock.h"
#include "game/battle/damage/EffectManager.h"
#include "game/core/util/RLog.h"

namespace game {
namespace {

engine::Random* g_random = nullptr;
// Looked up at each draw, so a source set by UseRandom takes effect at once and null falls back to
// the shared one. The pointer is not owned and must stay valid while it is set.
engine::Random& Rng() { return g_random != nullptr ? *g_random : engine::Random::Shared(); }

engine::Vector3 ToVector(const TableVector3& v) { return {v.x, v.y, v.z}; }

// The fraction of a millisecond is cut off, not rounded: 0.0019 s gives 1.
int32_t EffectMilliseconds(float seconds) { return static_cast<int32_t>(seconds * 1000.0f); }

}  // namespace

void EffectInstance::UseRandom(engine::Random* random) { g_random = random; }

// Both ranges include their ends. ApplyEffectSettings leaves effects of these types without a
// parent.
bool EffectInstance::IsDebuffEffectType(EEffectType type) {
  const auto value = static_cast<int32_t>(type);
  return (value >= 1503 && value <= 1504) || (value >= 1802 && value <= 1803);
}

void EffectInstance::Awake() {
  PooledObject<EffectInstance>::Awake();
  // Collected once, with inactive children included; components added later are not driven by this
  // class.
  for (auto* ps : GetComponentsInChildren<engine::ParticleSystem>(true)) _particleSystems.emplace_back(ps);
  for (auto* r : GetComponentsInChildren<engine::Renderer>(true)) _renderers.emplace_back(r);
  for (auto* a : GetComponentsInChildren<engine::Animator>(true)) _animators.emplace_back(a);
  // Read before a play can change them, so that RestorePlacement can undo the scale and rotation
  // of a play.
  _originalScale = transform()->localScale();
  _originalRotation = transform()->localRotation();
}

void EffectInstance::OnSpawn() {
  _isPlaying = false;
  _remainingTime = 0.0f;
  _useTimerCompletion = false;
  // Parked away from the origin until ApplyEffectSettings sets the real position.
  transform()->SetPosition({0.0f, -100.0f});
  RewindParticles();
}

void EffectInstance::RewindParticles() {
  for (const auto& ref : _particleSystems) {
    engine::ParticleSystem* ps = ref.Get();
    if (ps == nullptr) continue;
    // A child object may have been switched off since the last use, so it is switched on again
    // before its system is rewound.
    if (!ps->gameObject()->activeSelf()) ps->gameObject()->SetActive(true);
    ps->Stop(false, engine::ParticleSystem::StopBehavior::StopEmittingAndClear);  // clears them too
    ps->SetTime(0.0f);
  }
  for (const auto& ref : _animators) {
    engine::Animator* animator = ref.Get();
    if (animator != nullptr) animator->SetRuntimeAnimatorController(animator->runtimeAnimatorController());
  }
}

// The task completes when the sequence ends or is cancelled. If BeginPlay returns false there is
// no sequence to wait for, and the task handed back is already complete.
engine::Task<> EffectInstance::PlayEffectAsync(Record effectData, engine::Vector3 position,
                                               engine::Transform* followTarget,
                                               std::optional<engine::Vector3> customRotation,
                                               engine::Transform* parentTransform, float customDuration,
                                               std::optional<engine::Vector3> customScale) {
  if (!BeginPlay(effectData, position, followTarget, customRotation, parentTransform, customDuration, customScale)) {
    return engine::CompletedTask();
  }
  _sequenceDone.emplace();
  // Fetched before RunSequence, which can finish within the call and take the source away: with
  // zero duration, no delays and no live particles it does not wait at all.
  engine::Task<> done = _sequenceDone->GetTask();
  _sequenceDuration = customDuration;
  RunSequence(Step::PreDelay);
  return done;
}

// The same start for callers that do not wait: no task source is made.
void EffectInstance::StartEffect(const Record& effectData, engine::Vector3 position, engine::Transform* followTarget,
                                 std::optional<engine::Vector3> customRotation, engine::Transform* parentTransform,
                                 float customDuration, std::optional<engine::Vector3> customScale) {
  if (BeginPlay(effectData, position, followTarget, customRotation, parentTransform, customDuration, customScale)) {
    _sequenceDuration = customDuration;
    RunSequence(Step::PreDelay);
  }
}

// True means the caller has to run the sequence. False means there is no data, or the particles
// already play and Update will end them.
bool EffectInstance::BeginPlay(const Record& effectData, engine::Vector3 position, engine::Transform* followTarget,
                               std::optional<engine::Vector3> customRotation, engine::Transform* parentTransform,
                               float customDuration, std::optional<engine::Vector3> customScale) {
  if (!effectData) return false;
  // The previous play is ended before its fields are overwritten, so its pending wait, task and
  // callback are settled first.
  StopEffect();

  _currentEffectData = effectData;
  _followTarget = followTarget;
  _cachedEffectID = effectData->effectID;
  _isPlaying = true;
  ++_playSerial;
  _isDebuffEffect = IsDebuffEffectType(effectData->effectType);

  // A custom duration counts if it is positive. With pre-delay 0.5, duration 2 and post-delay 0.25
  // the remaining time is 2.75; a negative duration is stored as -1, which Update does not count
  // down.
  const float duration = customDuration > 0.0f ? customDuration : effectData->duration;
  _remainingTime = duration < 0.0f ? -1.0f : effectData->preDelay + duration + effectData->postDelay;

  ApplyEffectSettings(*effectData, position, customRotation, parentTransform, customScale);

  if (effectData->preDelay <= 0.0f && effectData->postDelay <= 0.0f && duration > 0.0f) {
    PlayParticles();
    _useTimerCompletion = true;
    return false;
  }
  return true;
}

void EffectInstance::ApplyEffectSettings(const EffectDataSO& data, engine::Vector3 position,
                                         std::optional<engine::Vector3> customRotation,
                                         engine::Transform* parentTransform, std::optional<engine::Vector3> customScale) {
  engine::Transform* self = transform();
  // Its world position, rotation and local scale are all set below, so nothing of the old
  // placement needs keeping through the move.
  self->SetParent(_isDebuffEffect || parentTransform == nullptr ? nullptr : parentTransform, false);
  self->SetPosition((position + ToVector(data.positionOffset)).xy());

  engine::Vector3 rotation;
  if (customRotation) {
    rotation = *customRotation;
  } else {
    rotation = ToVector(data.rotation);
    if (data.useRandomRotation) {
      const engine::Vector3 range = ToVector(data.randomRotationRange);
      // Three values are drawn although just z is applied below. Dropping the x and y draws would
      // shift the later results of a seeded source.
      rotation.x += Rng().Range(-range.x, range.x);
      rotation.y += Rng().Range(-range.y, range.y);
      rotation.z += Rng().Range(-range.z, range.z);
    }
  }
  self->SetRotation(rotation.z);

  engine::Vector3 scale;
  if (customScale) {
    scale = *customScale;
  } else {
    scale = ToVector(data.scale);
    // A scale of about zero would make the effect invisible, so it is replaced by 1.
    if (scale.magnitude() < 0.001f) scale = engine::Vector3::one();
    const float low = data.randomScaleRange.x, high = data.randomScaleRange.y;
    // Applied for 0 < low < high: a scale of 2 with the range 0.8 to 1.2 ends between 1.6 and 2.4.
    // A custom scale skips this draw.
    if (data.useRandomScale && low > 0.0f && high > 0.0f && low < high) scale = scale * Rng().Range(low, high);
  }
  self->SetLocalScale(scale.xy());

  static const std::string defaultLayer = DEFAULT_SORTING_LAYER;
  const std::string& layer = data.sortingLayer.empty() ? defaultLayer : data.sortingLayer;
  for (const auto& ref : _renderers) {
    engine::Renderer* r = ref.Get();
    if (r != nullptr && r->sortingLayerName() != layer) r->SetSortingLayerName(layer);
  }
}

// Pooled effects are cut short all the time (the pool's cap stops the oldest on every hit): a
// cancelled sequence just leaves its list; whoever cancelled it has ended the play.
void EffectInstance::RunSequence(Step step) {
  if (!_currentEffectData) return;  // a sequence waits only while its play lasts
  try {
    const EffectDataSO& data = *_currentEffectData;
    switch (step) {
      case Step::PreDelay:
        // A wait leaves the function and names the step at which Fire enters it again; a step with
        // nothing to wait for falls through within the same call.
        if (data.preDelay > 0.0f) return _sequence.WaitDelay(data.preDelay, Step::Play);
        [[fallthrough]];
      case Step::Play: {
        PlayParticles();
        const float duration = _sequenceDuration > 0.0f ? _sequenceDuration : data.duration;
        // A positive duration is waited out, a negative one plays until it is stopped or recalled,
        // and zero lasts as long as particles are alive.
        if (duration > 0.0f) return _sequence.WaitDelay(duration, Step::PostDelay);
        if (duration < 0.0f) return _sequence.WaitForever();
        if (AnyParticleAlive()) return _sequence.WaitParticlesGone(Step::PostDelay);
        [[fallthrough]];
      }
      case Step::PostDelay:
        if (data.postDelay > 0.0f) return _sequence.WaitDelay(data.postDelay, Step::Complete);
        [[fallthrough]];
      case Step::Complete:
        break;
    }
  } catch (...) {
    // After an error the play still completes below, so the instance is released and its task does
    // not stay open.
    RLog::LogError("이펙트 실행 중 오류 발생: " + RLog::MessageOf(std::current_exception()));
  }
  // Taken first: the completion may start the next play, with a sequence of its own.
  std::optional<engine::TaskCompletionSource<>> done = std::move(_sequenceDone);
  // A moved-from optional still counts as holding a value, so without the reset EndSequenceTask
  // would take it for an open task.
  _sequenceDone.reset();
  CompleteEffect();
  // Set after CompleteEffect, so that awaiting code resumes once this play's cleanup is over.
  if (done) done->TrySetResult();
}

void EffectInstance::CancelSequence() {
  if (!_sequence.IsLinked()) return;
  _sequence.Unlink();
  EndSequenceTask();
}

// A cancelled play gives its task a normal result, so awaiting code goes on as after a full one.
// The source is moved out first, because that code may start a new play with its own.
void EffectInstance::EndSequenceTask() {
  if (!_sequenceDone) return;
  const engine::TaskCompletionSource<> done = std::move(*_sequenceDone);
  _sequenceDone.reset();
  done.TrySetResult();
}

void EffectInstance::SequenceWait::WaitDelay(float seconds, Step then) {
  engine::detail::Scheduler& s = engine::detail::CurrentScheduler();
  const int32_t ms = EffectMilliseconds(seconds);
  _kind = Kind::Delay;
  _then = then;
  // Due in whole milliseconds on the Realtime clock, whereas the countdown in Update subtracts
  // Time::deltaTime.
  _due = s.Now(engine::DelayType::Realtime) + (ms > 0 ? ms / 1000.0 : 0.0);
  _frame = s.Frame();
  s.DelayQueue(engine::DelayType::Realtime).Push(*this, s.Stamp(), _due);
}

void EffectInstance::SequenceWait::WaitParticlesGone(Step then) {
  engine::detail::Scheduler& s = engine::detail::CurrentScheduler();
  _kind = Kind::ParticlesGone;
  _then = then;
  _frame = s.Frame();
  s.WaitUntilList().PushBack(*this, s.Stamp());
}

// Linked into the list although it does not come due, because CancelSequence acts on linked waits
// alone; otherwise a stop would leave the task open.
void EffectInstance::SequenceWait::WaitForever() {
  engine::detail::Scheduler& s = engine::detail::CurrentScheduler();
  _kind = Kind::Forever;
  _frame = s.Frame();
  s.WaitUntilList().PushBack(*this, s.Stamp());
}

bool EffectInstance::SequenceWait::IsDue(double now, int32_t frame) {
  // Nothing comes due in the frame it was set, so even a wait cut to 0 ms lasts until a later
  // frame.
  if (frame <= _frame) return false;
  switch (_kind) {
    case Kind::Delay:
      return now >= _due;
    case Kind::ParticlesGone:
      return !_owner.AnyParticleAlive();
    case Kind::Forever:
      break;
  }
  return false;
}

void EffectInstance::SequenceWait::Fire() {
  // A runtime tearing down resumes no waits.
  if (engine::Engine* engine = engine::Engine::Current(); engine != nullptr && engine->IsTearingDown()) return;
  _owner.RunSequence(_then);
}

void EffectInstance::Update() {
  if (!_isPlaying) return;
  if (_currentEffectData) {
    if (engine::Transform* target = _followTarget.Get()) {
      // The offset is added to the target's position afresh on each update. Once the target is
      // destroyed the reference gives null and the effect stays where it was.
      transform()->SetPosition((engine::Vector3(target->position()) + ToVector(_currentEffectData->positionOffset)).xy());
    }
  }
  if (_remainingTime > 0.0f) _remainingTime -= engine::Time::deltaTime();
  // With 0.5 s left and frames of 0.2 s the time goes to 0.3, 0.1 and about -0.1, so the third
  // update completes the play.
  if (_useTimerCompletion && _remainingTime <= 0.0f) {
    _useTimerCompletion = false;
    CompleteEffect();
  }
}

void EffectInstance::PlayParticles() {
  for (const auto& ref : _particleSystems) {
    if (engine::ParticleSystem* ps = ref.Get()) ps->Play(false);
  }
}

void EffectInstance::StopAndClearParticles() {
  for (const auto& ref : _particleSystems) {
    if (engine::ParticleSystem* ps = ref.Get()) ps->Stop(false, engine::ParticleSystem::StopBehavior::StopEmittingAndClear);
  }
}

bool EffectInstance::AnyParticleAlive() const {
  for (const auto& ref : _particleSystems) {
    const engine::ParticleSystem* ps = ref.Get();
    if (ps != nullptr && (ps->isPlaying() || ps->particleCount() > 0)) return true;
  }
  return false;
}

void EffectInstance::RestorePlacement() {
  transform()->SetLocalScale(_originalScale);
  transform()->SetLocalRotation(_originalRotation);
}

// Books and callback exclude each other: this drops a callback set earlier, and passing null
// switches both notices off.
void EffectInstance::SetBooks(EffectManager* books) {
  if (books != nullptr && _books.Key() != books) _books.Reset(books);
  _onCompleteCallback = nullptr;
  _booksHearCompletion = _booksHearRecall = books != nullptr;
}

void EffectInstance::TellBooks() {
  if (EffectManager* books = _books.Get()) books->RemoveFromActiveEffects(this);
}

void EffectInstance::TakeAndRunCompletionCallback() {
  // Callback and flags are taken out of the members before they are used, so a stop or recall from
  // inside the callback does not report the same end twice.
  Callback callback = std::move(_onCompleteCallback);
  _onCompleteCallback = nullptr;
  const bool tellBooks = _booksHearCompletion;
  _booksHearCompletion = _booksHearRecall = false;
  _useTimerCompletion = false;
  if (callback) callback(this);
  if (tellBooks) TellBooks();
}

void EffectInstance::CompleteEffect() {
  // Runs first, while the effect data and the cached ID are still there for the callback to read.
  TakeAndRunCompletionCallback();
  StopAndClearParticles();
  _isPlaying = false;
  _currentEffectData = nullptr;
  _cachedEffectID = 0;
  _followTarget = nullptr;
  _remainingTime = 0.0f;
  RestorePlacement();
  // Comes last, because a released instance may be handed out again and must carry nothing over
  // from this play.
  ReleasePool();
}

void EffectInstance::StopEffect() {
  if (!_isPlaying && !_currentEffectData) return;
  _followTarget = nullptr;
  _isPlaying = false;
  _useTimerCompletion = false;
  _remainingTime = 0.0f;
  // Cancelled before the completion, so that no pending wait runs a later step on a released
  // instance.
  CancelSequence();
  StopAndClearParticles();
  // An inactive or dying object is not released to the pool from here, but its end is still
  // reported.
  if (engine::IsAlive(gameObject()) && gameObject()->activeInHierarchy()) {
    CompleteEffect();
  } else {
    TakeAndRunCompletionCallback();
  }
}

void EffectInstance::OnDespawn() {
  // A recall in the middle of a play: the completion callback is not run, but whoever booked the
  // play hears that it has ended.
  if (_isPlaying || _currentEffectData) {
    const bool tellBooks = _booksHearRecall;
    _booksHearRecall = false;
    if (tellBooks) TellBooks();
  }
  _isPlaying = false;
  _followTarget = nullptr;
  _currentEffectData = nullptr;
  _onCompleteCallback = nullptr;
  _booksHearCompletion = _booksHearRecall = false;
  _remainingTime = 0.0f;
  _useTimerCompletion = false;
  _cachedEffectID = 0;
  // A wait left linked could come due after the instance has been handed out again and push the
  // next play to a wrong step.
  CancelSequence();
  StopAndClearParticles();
  RestorePlacement();
}

void EffectInstance::OnDestroy() {
  StopEffect();
  // A play the books still count (its end went unheard) leaves them with the object.
  if (_bookedSerial != 0) {
    if (EffectManager* books = _books.Get()) books->ForgetDestroyed(this);
  }
  // StopEffect returns early when nothing is playing, so a wait still linked is taken out here;
  // its owner is about to go.
  CancelSequence();
}

}  // namespace game
