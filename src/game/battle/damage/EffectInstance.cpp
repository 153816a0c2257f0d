#include "game/battle/damage/EffectInstance.h"

#include <cmath>
#include <exception>

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/tasks/Awaitables.h"
#include "engine/time/Clock.h"
#include "game/battle/damage/EffectManager.h"
#include "game/core/util/RLog.h"

namespace game {
namespace {

engine::Random* g_random = nullptr;
engine::Random& Rng() { return g_random != nullptr ? *g_random : engine::Random::Shared(); }

engine::Vector3 ToVector(const TableVector3& v) { return {v.x, v.y, v.z}; }

int32_t EffectMilliseconds(float seconds) { return static_cast<int32_t>(seconds * 1000.0f); }

}  // namespace

void EffectInstance::UseRandom(engine::Random* random) { g_random = random; }

bool EffectInstance::IsDebuffEffectType(EEffectType type) {
  const auto value = static_cast<int32_t>(type);
  return (value >= 1503 && value <= 1504) || (value >= 1802 && value <= 1803);
}

void EffectInstance::Awake() {
  PooledObject<EffectInstance>::Awake();
  for (auto* ps : GetComponentsInChildren<engine::ParticleSystem>(true)) _particleSystems.emplace_back(ps);
  for (auto* r : GetComponentsInChildren<engine::Renderer>(true)) _renderers.emplace_back(r);
  _originalScale = transform()->localScale();
  _originalRotation = transform()->localRotation();
}

void EffectInstance::OnSpawn() {
  _isPlaying = false;
  _remainingTime = 0.0f;
  _useTimerCompletion = false;
  transform()->SetPosition({0.0f, -100.0f});
  RewindParticles();
}

void EffectInstance::RewindParticles() {
  for (const auto& ref : _particleSystems) {
    engine::ParticleSystem* ps = ref.Get();
    if (ps == nullptr) continue;
    if (!ps->gameObject()->activeSelf()) ps->gameObject()->SetActive(true);
    ps->Stop(false, engine::ParticleSystem::StopBehavior::StopEmittingAndClear);  // clears them too
    ps->SetTime(0.0f);
  }
}

bool EffectInstance::CanReplayIn(const pellum::IObjectPool<EffectInstance>& pool) const {
  return _isPlaying && engine::IsAlive(gameObject()) && gameObject()->activeInHierarchy() && pool.IsHandedOut(this);
}

void EffectInstance::EndPlayForReplay() {
  _followTarget = nullptr;
  _isPlaying = false;
  _useTimerCompletion = false;
  if (_cancellationTokenSource) _cancellationTokenSource->Cancel();
  RewindParticles();
  TakeAndRunCompletionCallback();
  _currentEffectData = nullptr;
  _cachedEffectID = 0;
  _remainingTime = 0.0f;
}

engine::Task<> EffectInstance::PlayEffectAsync(Record effectData, engine::Vector3 position,
                                               engine::Transform* followTarget,
                                               std::optional<engine::Vector3> customRotation,
                                               engine::Transform* parentTransform, float customDuration,
                                               std::optional<engine::Vector3> customScale) {
  if (!BeginPlay(effectData, position, followTarget, customRotation, parentTransform, customDuration, customScale)) {
    return engine::CompletedTask();
  }
  return ExecuteEffectSequenceAsync(customDuration);
}

void EffectInstance::StartEffect(const Record& effectData, engine::Vector3 position, engine::Transform* followTarget,
                                 std::optional<engine::Vector3> customRotation, engine::Transform* parentTransform,
                                 float customDuration, std::optional<engine::Vector3> customScale) {
  if (BeginPlay(effectData, position, followTarget, customRotation, parentTransform, customDuration, customScale)) {
    ExecuteEffectSequenceAsync(customDuration).Forget();
  }
}

bool EffectInstance::BeginPlay(const Record& effectData, engine::Vector3 position, engine::Transform* followTarget,
                               std::optional<engine::Vector3> customRotation, engine::Transform* parentTransform,
                               float customDuration, std::optional<engine::Vector3> customScale) {
  if (!effectData) return false;
  StopEffect();

  _currentEffectData = effectData;
  _followTarget = followTarget;
  _cachedEffectID = effectData->effectID;
  _isPlaying = true;
  ++_playSerial;
  _isDebuffEffect = IsDebuffEffectType(effectData->effectType);

  const float duration = customDuration > 0.0f ? customDuration : effectData->duration;
  _remainingTime = duration < 0.0f ? -1.0f : effectData->preDelay + duration + effectData->postDelay;

  ApplyEffectSettings(*effectData, position, customRotation, parentTransform, customScale);

  if (effectData->preDelay <= 0.0f && effectData->postDelay <= 0.0f && duration > 0.0f) {
    GetOrCreateCTS();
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
  self->SetParent(_isDebuffEffect || parentTransform == nullptr ? nullptr : parentTransform, true);
  self->SetPosition((position + ToVector(data.positionOffset)).xy());

  engine::Vector3 rotation;
  if (customRotation) {
    rotation = *customRotation;
  } else {
    rotation = ToVector(data.rotation);
    if (data.useRandomRotation) {
      const engine::Vector3 range = ToVector(data.randomRotationRange);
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
    if (scale.magnitude() < 0.001f) scale = engine::Vector3::one();
    const float low = data.randomScaleRange.x, high = data.randomScaleRange.y;
    if (data.useRandomScale && low > 0.0f && high > 0.0f && low < high) scale = scale * Rng().Range(low, high);
  }
  self->SetLocalScale(scale.xy());

  const std::string& layer = data.sortingLayer.empty() ? std::string(DEFAULT_SORTING_LAYER) : data.sortingLayer;
  for (const auto& ref : _renderers) {
    if (engine::Renderer* r = ref.Get()) r->SetSortingLayerName(layer);
  }
}

engine::CancellationToken EffectInstance::GetOrCreateCTS() {
  if (!_cancellationTokenSource || _cancellationTokenSource->IsCancellationRequested()) {
    if (_cancellationTokenSource) _cancellationTokenSource->Dispose();
    _cancellationTokenSource.emplace();
  }
  return _cancellationTokenSource->Token();
}

engine::Task<> EffectInstance::ExecuteEffectSequenceAsync(float customDuration) {
  const engine::CancellationToken token = GetOrCreateCTS();
  const Record data = _currentEffectData;
  // Pooled effects are cut short all the time (the pool's cap stops the oldest on every hit), so a
  // cancelled wait ends the sequence without an exception; whoever cancelled has ended the play.
  try {
    if (data->preDelay > 0.0f) {
      const bool canceled = co_await engine::SuppressCancellationThrow(
          engine::Delay(EffectMilliseconds(data->preDelay), engine::DelayType::Realtime, token));
      if (canceled) co_return;
    }
    PlayParticles();
    const float duration = customDuration > 0.0f ? customDuration : data->duration;
    if (duration > 0.0f) {
      const bool canceled = co_await engine::SuppressCancellationThrow(
          engine::Delay(EffectMilliseconds(duration), engine::DelayType::Realtime, token));
      if (canceled) co_return;
    } else if (duration == 0.0f) {
      std::function<bool()> particlesGone = [this] { return !AnyParticleAlive(); };
      const bool canceled = co_await engine::SuppressCancellationThrow(engine::WaitUntil(particlesGone, token));
      if (canceled) co_return;
    } else {
      std::function<bool()> never = [] { return false; };
      const bool canceled = co_await engine::SuppressCancellationThrow(engine::WaitUntil(never, token));
      if (canceled) co_return;
    }
    if (data->postDelay > 0.0f) {
      const bool canceled = co_await engine::SuppressCancellationThrow(
          engine::Delay(EffectMilliseconds(data->postDelay), engine::DelayType::Realtime, token));
      if (canceled) co_return;
    }
  } catch (...) {
    RLog::LogError("이펙트 실행 중 오류 발생: " + RLog::MessageOf(std::current_exception()));
  }
  CompleteEffect();
}

void EffectInstance::Update() {
  if (!_isPlaying) return;
  if (_currentEffectData) {
    if (engine::Transform* target = _followTarget.Get()) {
      transform()->SetPosition((engine::Vector3(target->position()) + ToVector(_currentEffectData->positionOffset)).xy());
    }
  }
  if (_remainingTime > 0.0f) _remainingTime -= engine::Time::deltaTime();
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

void EffectInstance::SetBooks(EffectManager* books) {
  if (_books.Key() != books) _books.Reset(books);
  _onCompleteCallback = nullptr;
  _booksHearCompletion = _booksHearRecall = books != nullptr;
}

void EffectInstance::TellBooks() {
  if (EffectManager* books = _books.Get()) books->RemoveFromActiveEffects(this);
}

void EffectInstance::TakeAndRunCompletionCallback() {
  Callback callback = std::move(_onCompleteCallback);
  _onCompleteCallback = nullptr;
  const bool tellBooks = _booksHearCompletion;
  _booksHearCompletion = _booksHearRecall = false;
  _useTimerCompletion = false;
  if (callback) callback(this);
  if (tellBooks) TellBooks();
}

void EffectInstance::CompleteEffect() {
  TakeAndRunCompletionCallback();
  StopAndClearParticles();
  _isPlaying = false;
  _currentEffectData = nullptr;
  _cachedEffectID = 0;
  _followTarget = nullptr;
  _remainingTime = 0.0f;
  RestorePlacement();
  ReleasePool();
}

void EffectInstance::StopEffect() {
  if (!_isPlaying && !_currentEffectData) return;
  _followTarget = nullptr;
  _isPlaying = false;
  _useTimerCompletion = false;
  _remainingTime = 0.0f;
  if (_cancellationTokenSource) _cancellationTokenSource->Cancel();
  StopAndClearParticles();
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
  if (_cancellationTokenSource) _cancellationTokenSource->Cancel();
  StopAndClearParticles();
  RestorePlacement();
}

void EffectInstance::OnDestroy() {
  StopEffect();
  // A play the books still count (its end went unheard) leaves them with the object.
  if (_bookedSerial != 0) {
    if (EffectManager* books = _books.Get()) books->ForgetDestroyed(this);
  }
  if (_cancellationTokenSource) _cancellationTokenSource->Dispose();
  _cancellationTokenSource.reset();
}

}  // namespace game
