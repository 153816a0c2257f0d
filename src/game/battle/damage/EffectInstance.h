#pragma once
// One pooled visual effect: a scene object with particle systems and renderers below it, made from
// an effect's template and kept in that effect's pool. Given an effect record and the caller's
// settings it places itself, plays its particles for the record's time (or until they die, or
// until stopped), optionally follows a transform, and then goes back to its pool.
//
// Two ways to play: a record without delays and with a positive playing time starts at once and a
// countdown on scaled game time (Update) ends it; every other record runs a sequence whose waits
// count real time (so they run on while the game's time scale is 0). The sequence waits in the
// frame loop's lists (step 3) through one node the instance keeps, so a play allocates nothing for
// it; a stop, a recall or a new play takes the node out of its list. Completion runs the completion
// callback once, stops the particles, restores the template's scale and rotation and returns the
// instance to its pool. The particle systems, renderers and animators are collected once, on
// creation; an animator starts its default state over whenever the particles are rewound.
//
// Positions, rotations and scales are three floats as records carry them; the plane uses x and y,
// and only the z angle of a rotation.

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "engine/core/Vector3.h"
#include "engine/object/Ref.h"
#include "engine/render/Animator.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/tasks/Scheduler.h"
#include "engine/tasks/Task.h"
#include "engine/tasks/TaskCompletionSource.h"
#include "engine/util/Random.h"
#include "game/battle/damage/EEffectType.h"
#include "game/core/pools/PooledObject.h"
#include "game/data/units/BattlePresentationDataSO.h"

namespace engine {
class Transform;
}

namespace game {

class EffectManager;

class EffectInstance : public PooledObject<EffectInstance> {
 public:
  using Callback = std::function<void(EffectInstance*)>;
  using Record = std::shared_ptr<const EffectDataSO>;
  static constexpr const char* DEFAULT_SORTING_LAYER = "Default";

  // The debuff marks: never parented, they follow their target instead.
  static bool IsDebuffEffectType(EEffectType type);

  // Starts a play (a missing record does nothing). The task ends when the play sequence does, at
  // once on the direct-start path. customDuration above 0 replaces the record's duration.
  engine::Task<> PlayEffectAsync(Record effectData, engine::Vector3 position, engine::Transform* followTarget,
                                 std::optional<engine::Vector3> customRotation, engine::Transform* parentTransform,
                                 float customDuration, std::optional<engine::Vector3> customScale);
  engine::Task<> PlayEffectAsync(Record effectData, engine::Vector3 position, engine::Transform* followTarget = nullptr) {
    return PlayEffectAsync(std::move(effectData), position, followTarget, std::nullopt, nullptr, -1.0f, std::nullopt);
  }
  // The same start for a caller that does not wait for the play: no task is made unless the record
  // needs a play sequence, which then runs on by itself.
  void StartEffect(const Record& effectData, engine::Vector3 position, engine::Transform* followTarget,
                   std::optional<engine::Vector3> customRotation, engine::Transform* parentTransform,
                   float customDuration, std::optional<engine::Vector3> customScale);
  // Ends the current play now: completes it (back to the pool) while the object is active in the
  // scene; otherwise only runs the completion callback and the instance stays out of its pool.
  void StopEffect();
  // Replaces whatever hears the completion (the books too: a play whose completion callback was
  // replaced ends unheard by them).
  void SetCompletionCallback(Callback callback) {
    _onCompleteCallback = std::move(callback);
    _booksHearCompletion = false;
  }
  // The manager that keeps this play on its books, in place of a completion callback: told when
  // the play completes or is stopped, and also when the pool takes the instance back in the middle
  // of the play (a recall of every handed-out object, which runs no completion callback). None
  // tells nobody. The manager is remembered across plays (a play that tells nobody keeps it for
  // the next), so booking a play allocates nothing and touches no reference count.
  void SetBooks(EffectManager* books);

  bool IsPlaying() const { return _isPlaying; }
  const Record& CurrentEffectData() const { return _currentEffectData; }
  bool IsDebuffEffect() const { return _isDebuffEffect; }
  int32_t CachedEffectID() const { return _cachedEffectID; }
  // Counts the plays started on this instance; a play is the same play while it is unchanged.
  uint64_t PlaySerial() const { return _playSerial; }
  float RemainingTime() const { return _remainingTime; }
  const std::vector<engine::Ref<engine::ParticleSystem>>& ParticleSystems() const { return _particleSystems; }

  // Random rotations and scale factors draw from this source (the shared one when none is given).
  static void UseRandom(engine::Random* random);

  void OnSpawn() override;
  void OnDespawn() override;

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void ApplyEffectSettings(const EffectDataSO& data, engine::Vector3 position,
                           std::optional<engine::Vector3> customRotation, engine::Transform* parentTransform,
                           std::optional<engine::Vector3> customScale);
  // Everything of a start but the play sequence; true when the record needs one.
  bool BeginPlay(const Record& effectData, engine::Vector3 position, engine::Transform* followTarget,
                 std::optional<engine::Vector3> customRotation, engine::Transform* parentTransform,
                 float customDuration, std::optional<engine::Vector3> customScale);
  // The play sequence: the pre-delay, then the particles for the playing time (a positive time:
  // that long; 0: until no particle is left; below 0: until stopped), then the post-delay, then
  // completion. Each delay is a wait of whole milliseconds of real time, due on a later frame; a
  // wait for the particles looks at them at once, then in step 3 of each later frame.
  enum class Step : uint8_t { PreDelay, Play, PostDelay, Complete };
  class SequenceWait final : public engine::detail::WaitNode {
   public:
    explicit SequenceWait(EffectInstance& owner) : _owner(owner) {}
    bool IsDue(double now, int32_t frame) override;
    void Fire() override;
    // In a list for a delay of `seconds`, for the particles' end or for ever; `then` runs when it
    // is due.
    void WaitDelay(float seconds, Step then);
    void WaitParticlesGone(Step then);
    void WaitForever();

   private:
    enum class Kind : uint8_t { Delay, ParticlesGone, Forever };
    EffectInstance& _owner;
    Kind _kind = Kind::Delay;
    Step _then = Step::Complete;
    int32_t _frame = 0;
    double _due = 0.0;
  };
  void RunSequence(Step step);
  // Ends a waiting sequence without completing the play (a stop, a recall or a new play).
  void CancelSequence();
  // The sequence's end, for whoever waits on PlayEffectAsync.
  void EndSequenceTask();
  void PlayParticles();
  void StopAndClearParticles();
  bool AnyParticleAlive() const;
  void RestorePlacement();
  void CompleteEffect();
  void TakeAndRunCompletionCallback();
  void TellBooks();

  Record _currentEffectData;
  bool _isPlaying = false;
  float _remainingTime = -1.0f;
  std::vector<engine::Ref<engine::ParticleSystem>> _particleSystems;
  std::vector<engine::Ref<engine::Renderer>> _renderers;
  std::vector<engine::Ref<engine::Animator>> _animators;  // each starts its clip over on every play
  engine::Ref<engine::Transform> _followTarget;
  engine::Vector2 _originalScale = engine::Vector2::one();
  float _originalRotation = 0.0f;
  SequenceWait _sequence{*this};
  float _sequenceDuration = -1.0f;  // the caller's playing time for the running sequence
  std::optional<engine::TaskCompletionSource<>> _sequenceDone;
  Callback _onCompleteCallback;
  engine::Ref<EffectManager> _books;
  bool _booksHearCompletion = false;
  bool _booksHearRecall = false;
  // Kept by the books: the play of this instance they count as live (0 none).
  friend class EffectManager;
  // The particles as a spawn leaves them: on, stopped, cleared and at time 0.
  void RewindParticles();
  uint64_t _bookedSerial = 0;
  bool _isDebuffEffect = false;
  bool _useTimerCompletion = false;
  int32_t _cachedEffectID = 0;
  uint64_t _playSerial = 0;
};

}  // namespace game
