/*
 * Drives a minion that trails the hero on a damped spring and attacks the nearest enemy, either
 * through a skill object or through a plain cooldown attack. Initialize fills the caches, then
 * Update runs movement, combat, animation and the cooldown display in that order. Combat and
 * movement meet in two fields: an attack zeroes the velocity, and its animation sets a lock time
 * until which movement stands still. Instances are pooled, so OnReturnToPool must undo what
 * PrepareAsRental and Initialize set up before the next use.
 */
#include "game/battle/minions/BaseMinionController.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/object/GameObject.h"
#include "engine/render/Animator.h"
#include "engine/render/Renderer.h"
#include "engine/time/Clock.h"
#include "engine/time/SceneTime.h"
#include "engine/util/String.h"
#include "game/battle/damage/DamageCalculationManager.h"
#include "game/battle/enemies/BaseEnemyController.h"
#include "game/battle/enemies/DetectionManager.h"
#include "game/battle/enemies/EnemyBattleServices.h"
#include "game/battle/minions/MinionManager.h"
#include "game/battle/minions/MinionSkillCooldownUI.h"
#include "game/battle/minions/MinionSkillRegistry.h"
#include "game/battle/minions/MinionUtility.h"
#include "game/services/audio/AudioManager.h"

namespace game {

namespace {

// Returns a reference to the pointer so that UseRandom can assign through it. The source is not
// owned: whoever sets it must keep it alive until it is replaced or set back to null, which
// selects the shared generator again.
engine::Random*& RandomSource() {
  static engine::Random* random = nullptr;
  return random;
}

// Static because the skill context is handed its address, which must stay valid after the call
// that passes it.
const std::vector<MinionSkillContext::SkillPtr>& EmptySkillDataList() {
  static const std::vector<MinionSkillContext::SkillPtr> empty;
  return empty;
}

}  // namespace

// The parameter hashes are computed on first use and kept, so the per-frame code does not hash
// strings.
int32_t BaseMinionController::AnimParamAttack() {
  static const int32_t id = engine::Animator::StringToHash("Attack");
  return id;
}
int32_t BaseMinionController::AnimParamSkill() {
  static const int32_t id = engine::Animator::StringToHash("Skill");
  return id;
}
int32_t BaseMinionController::AnimParamIsWalking() {
  static const int32_t id = engine::Animator::StringToHash("IsWalking");
  return id;
}
int32_t BaseMinionController::AnimParamIsUsingSkill() {
  static const int32_t id = engine::Animator::StringToHash("IsUsingSkill");
  return id;
}

void BaseMinionController::UseRandom(engine::Random* random) { RandomSource() = random; }

engine::Random& BaseMinionController::MinionRandom() {
  return RandomSource() != nullptr ? *RandomSource() : engine::Random::Shared();
}

BaseMinionController::~BaseMinionController() = default;

// ------------------------------------------------------------------ spring table

float BaseMinionController::GetMaxSpeed(EMinionMoveType moveType) const {
  // Upper limit of the speed that RunSpring allows, in units per second. A value outside the enum
  // gets the Middle figure, as in the two tables below.
  switch (moveType) {
    case EMinionMoveType::Fast: return 3.0f;
    case EMinionMoveType::Middle: return 1.5f;
    case EMinionMoveType::Slow: return 0.5f;
    case EMinionMoveType::Stop: return 0.0f;
  }
  return 1.5f;
}

float BaseMinionController::GetSpringStiffness(EMinionMoveType moveType) const {
  // Pull per unit of distance. Together with the damping table it leaves the moving types a little
  // under critical damping (2 * sqrt(k)): Middle has 4 against about 5.66, Fast 8 against about
  // 8.94, so a minion may swing slightly past its place before it settles.
  switch (moveType) {
    case EMinionMoveType::Fast: return 20.0f;
    case EMinionMoveType::Middle: return 8.0f;
    case EMinionMoveType::Slow: return 1.5f;
    case EMinionMoveType::Stop: return 0.0f;
  }
  return 8.0f;
}

float BaseMinionController::GetDamping(EMinionMoveType moveType) const {
  switch (moveType) {
    case EMinionMoveType::Fast: return 8.0f;
    case EMinionMoveType::Middle: return 4.0f;
    case EMinionMoveType::Slow: return 1.2f;
    case EMinionMoveType::Stop: return 0.0f;
  }
  return 4.0f;
}

// ------------------------------------------------------------------ set-up

void BaseMinionController::PrepareAsRental(const MinionStatOverride& statOverride) {
  // Must run before Initialize, which reads the stationary flag to decide on placement and the
  // override's rarity for the cooldown and skill tier. OnReturnToPool clears all three fields, so
  // a rental has to be prepared again for each use.
  _isStationary = true;
  _hasStatOverride = true;
  _statOverride = statOverride;
}

void BaseMinionController::Initialize(std::shared_ptr<const MinionDataSO> data, std::shared_ptr<MinionSaveData> saveData,
                                      engine::Transform* hero, engine::Vector2 offset) {
  _data = std::move(data);
  _saveData = std::move(saveData);
  _heroTransform = engine::Ref<engine::Transform>(hero);
  _targetOffset = offset;
  _isActive = true;
  _currentVelocity = {};
  // The offset keeps a rented minion's key apart from the key of an owned minion with the same id;
  // 0 stands for no usable data.
  _cachedMinionStatKey = !_data || _data->id <= 0 ? 0 : _data->id + (IsRental() ? RentalStatKeyOffset : 0);
  _randomDestinationOffset = {};
  _lastHeroDirection = {};
  _wasMoving = false;
  CacheDataValues();
  // Needs the cooldown cached just above. Starting one cooldown in the past makes the first plain
  // attack ready at once: with a cooldown of 2 at time 0, 0 - (-2) is not below 2.
  _lastAttackTime = -_cachedCooldown;
  // A stationary minion stays where it was put; the others start beside the hero, shifted by the
  // spawn height.
  if (!_isStationary && hero != nullptr) {
    transform()->SetPosition(hero->position() + offset + engine::Vector2{0.0f, MinionSpawnYOffset});
  }
  // A pooled minion comes through here again with its bindings still in place, and binding twice
  // would deliver each hit twice. The two events are bound together, so checking one is enough.
  if (!HasAnimationEvent("OnAttackHit")) {
    BindAnimationEvent("OnAttackHit", [this](const engine::AnimationEvent&) { OnAttackHit(); });
    BindAnimationEvent("OnSkillHit", [this](const engine::AnimationEvent&) { OnSkillHit(); });
  }
  // The order matters from here on: the special cooldown asks the skill and context just built,
  // facing needs the sprite renderer that OnInitialized looks up, and the cooldown display takes
  // its icon from the context.
  InitializeAnimator();
  InitializeSkillSystem();
  CacheSpecialSkillCooldown();
  OnInitialized();
  InitializeFacing();
  InitializeCooldownUI();
}

void BaseMinionController::CacheDataValues() {
  // Stays in force when there is no manager or no data.
  _cachedCooldown = DefaultCooldown;
  if (auto* minions = FindBattleService<MinionManager>(); minions != nullptr && _data) {
    _cachedCooldown = IsRental() ? minions->GetMinionAttackCooldown(_data->id, _statOverride.Rarity)
                                 : minions->GetMinionAttackCooldown(_data->id);
  }
  _cachedRange = _data && _data->range > 0.0f ? _data->range : DefaultRange;
  _audioManager = engine::Ref<AudioManager>(FindBattleService<AudioManager>());
  if (_data) {
    // The sound name is the minion id followed by the suffix, so id 12 gives "12" plus
    // SFX_SUFFIX_NORMAL.
    _cachedAttackSfxName = std::to_string(_data->id) + SFX_SUFFIX_NORMAL;
    _cachedSkillSfxName = std::to_string(_data->id) + SFX_SUFFIX_SKILL;
  }
}

// Lets the animator code skip parameters that the current animation set does not define; no
// animator or no set counts as not defined.
bool BaseMinionController::HasParam(int32_t hash) const {
  engine::Animator* animator = _animator.Get();
  if (animator == nullptr || !animator->runtimeAnimatorController()) return false;
  return animator->runtimeAnimatorController()->FindParameter(hash) >= 0;
}

// One scratch list shared by all minions to avoid an allocation per check. Its contents matter
// just within HasOverriddenSkillAnimation, so no reference into it should be kept.
std::vector<std::pair<const engine::AnimationClip*, const engine::AnimationClip*>>& BaseMinionController::OverrideCheckList() {
  static std::vector<std::pair<const engine::AnimationClip*, const engine::AnimationClip*>> list;
  return list;
}

// A set of its own has a skill animation when it has the "Skill" parameter; an override set when
// the first of its base clips named for a skill is replaced by another clip.
bool BaseMinionController::HasOverriddenSkillAnimation(const engine::Animator& animator) const {
  const auto& set = animator.runtimeAnimatorController();
  if (set == nullptr || set->baseController() == nullptr) return _hasSkillParam;
  auto& pairs = OverrideCheckList();
  set->GetOverrides(pairs);
  for (const auto& [base, replacing] : pairs) {
    if (base == nullptr || !engine::str::ContainsIgnoreCase(base->name, "Skill")) continue;
    // A null replacement, or the base clip standing in for itself, means there is no skill
    // animation of its own, and TriggerSkillAnimation then plays the attack instead.
    return replacing != nullptr && replacing != base;
  }
  return false;
}

void BaseMinionController::InitializeAnimator() {
  if (!_animator) _animator = engine::Ref<engine::Animator>(GetComponentInChildren<engine::Animator>(true));
  engine::Animator* animator = _animator.Get();
  if (animator == nullptr) return;
  _hasIsWalkingParam = HasParam(AnimParamIsWalking());
  _hasAttackParam = HasParam(AnimParamAttack());
  _hasSkillParam = HasParam(AnimParamSkill());
  _hasIsUsingSkillParam = HasParam(AnimParamIsUsingSkill());
  // Reads _hasSkillParam for a set without a base, so it has to follow the parameter checks.
  _hasOverriddenSkillAnimation = HasOverriddenSkillAnimation(*animator);
  // The remembered states and the animator's parameters are reset together, because later updates
  // write a parameter on a change alone.
  _wasWalking = false;
  _wasUsingSkill = false;
  if (_hasIsWalkingParam) animator->SetBool(AnimParamIsWalking(), false);
  if (_hasIsUsingSkillParam) animator->SetBool(AnimParamIsUsingSkill(), false);
  CacheClipLengths();
}

void BaseMinionController::CacheClipLengths() {
  // A length of 0 means no clip was found and leaves the movement lock unset.
  _cachedAttackAnimLength = 0.0f;
  _cachedSkillAnimLength = 0.0f;
  engine::Animator* animator = _animator.Get();
  if (animator == nullptr || !animator->runtimeAnimatorController()) return;
  for (const engine::AnimationClip& clip : animator->runtimeAnimatorController()->animationClips()) {
    // The first match with a length above 0 is kept. Attack is tested first, so a clip named
    // "SkillAttack" counts as an attack clip.
    if (engine::str::ContainsIgnoreCase(clip.name, "Attack")) {
      if (_cachedAttackAnimLength == 0.0f) _cachedAttackAnimLength = clip.length;
    } else if (engine::str::ContainsIgnoreCase(clip.name, "Skill")) {
      if (_cachedSkillAnimLength == 0.0f) _cachedSkillAnimLength = clip.length;
    }
  }
}

EMinionSkillType BaseMinionController::SkillTypeFromAttackType() const {
  if (!_data) return EMinionSkillType::None;
  switch (_data->attackType) {
    case EMinionAttackType::Projectile: return EMinionSkillType::BasicProjectile;
    case EMinionAttackType::Melee: return EMinionSkillType::BasicMelee;
    case EMinionAttackType::Area: return EMinionSkillType::BasicArea;
  }
  return EMinionSkillType::None;
}

// An explicit skill type in the data wins; otherwise the attack type picks one of the basic
// skills.
EMinionSkillType BaseMinionController::GetSkillType() const {
  if (_data && _data->skillType != EMinionSkillType::None) return _data->skillType;
  return SkillTypeFromAttackType();
}

void BaseMinionController::InitializeSkillSystem() {
  _skillContext = std::make_unique<MinionSkillContext>(this, _data, _saveData, _heroTransform.Get());
  const EMinionSkillType skillType = GetSkillType();
  if (_data) {
    if (auto* minions = FindBattleService<MinionManager>()) {
      const EMinionRarity rarity = IsRental() ? _statOverride.Rarity : minions->GetMinionEffectiveRarity(_data->id);
      // Fills the context's own list, which the next line hands back to it by address, so the fill
      // must come first.
      minions->GetUnlockedSkillData(skillType, rarity, _skillContext->UnlockedSkillData());
      _skillContext->SetSkillTierData(rarity, &_skillContext->UnlockedSkillData());
    } else {
      // Without a manager the tier falls back to Uncommon with no unlocked rows.
      _skillContext->SetSkillTierData(EMinionRarity::Uncommon, &EmptySkillDataList());
    }
  }
  // Leaves _skill null, as does a registry that creates nothing; UpdateCombat then takes the plain
  // cooldown attack.
  if (skillType == EMinionSkillType::None) return;
  _skill = MinionSkillRegistry::CreateSkill(skillType);
  if (_skill) {
    // ConfigureSkill runs after the skill's own initialisation, so what it sets is not overwritten
    // by that.
    _skill->Initialize(*_skillContext);
    ConfigureSkill(*_skill, *_skillContext);
  }
}

// Settles the special skill's cooldown, which stays 0 when the context has no special row. The
// skill's own figure comes first, then the row's arg1, then DefaultCooldown.
void BaseMinionController::CacheSpecialSkillCooldown() {
  _wasExecutingSkill = false;
  _lastSpecialSkillTime = std::numeric_limits<float>::lowest();
  _cachedSpecialSkillCooldown = 0.0f;
  if (!_skillContext || !_skillContext->BaseSpecialSkillData()) return;
  float cooldown = _skill ? _skill->GetSpecialSkillCooldown(*_skillContext) : 0.0f;
  // Written as a negation so that NaN also falls through to the row's value.
  if (!(cooldown > 0.0f)) {
    const float arg1 = _skillContext->BaseSpecialSkillData()->arg1;
    cooldown = arg1 > 0.0f ? arg1 : DefaultCooldown;
  }
  _cachedSpecialSkillCooldown = cooldown;
  // One full cooldown in the past, so the special skill shows as ready from the start.
  _lastSpecialSkillTime = -cooldown;
}

// Share of the cooldown still to wait, from 1 just after use down to 0 when ready. With a cooldown
// of 8 started at 20, time 26 leaves 8 - 6 = 2 and gives 0.25. It is held at 1 while the skill
// executes, since the countdown starts when execution ends.
float BaseMinionController::SpecialSkillCooldownProgress() const {
  if (!(_cachedSpecialSkillCooldown > 0.0f)) return 0.0f;
  if (_skill && _skill->IsExecuting()) return 1.0f;
  const float remaining = _cachedSpecialSkillCooldown - (engine::SceneTime::time() - _lastSpecialSkillTime);
  return remaining <= 0.0f ? 0.0f : remaining / _cachedSpecialSkillCooldown;
}

void BaseMinionController::OnInitialized() {
  // A renderer that is already set is kept; the search runs for an empty reference.
  if (!_baseSpriteRenderer)
    _baseSpriteRenderer = engine::Ref<engine::SpriteRenderer>(GetComponentInChildren<engine::SpriteRenderer>(true));
}

void BaseMinionController::InitializeCooldownUI() {
  MinionSkillCooldownUI* ui = _cooldownUI.Get();
  if (ui == nullptr) return;
  // With a special skill, that skill's icon (none without its row); else the minion's icon.
  std::shared_ptr<engine::Sprite> icon = _icon;
  if (_skillContext && _skillContext->HasSpecialSkill())
    icon = MinionUtility::GetMinionSkillIcon(_skillContext->BaseSpecialSkillData().get());
  ui->Initialize(nullptr, icon);
  ui->SetVisible(false);
}

void BaseMinionController::UpdateCooldownUI() {
  if (MinionSkillCooldownUI* ui = _cooldownUI.Get()) ui->UpdateCooldown(SpecialSkillCooldownProgress());
}

// ------------------------------------------------------------------ per frame

void BaseMinionController::Update() {
  if (!_isActive || _heroTransform.Get() == nullptr) return;
  UpdateMovement();
  // The step before may have deactivated or destroyed the minion, so this is asked again before
  // the next one touches its components.
  if (!_isActive || IsDestroyed()) return;
  UpdateCombat();
  if (!_isActive || IsDestroyed()) return;
  UpdateAnimation();
  UpdateCooldownUI();
}

// The spread is vertical alone; the horizontal place stays the one given by the target offset.
engine::Vector2 BaseMinionController::NewRandomOffset() {
  engine::Random& random = RandomSource() != nullptr ? *RandomSource() : engine::Random::Shared();
  return {0.0f, random.Range(-RandomOffsetRangeY, RandomOffsetRangeY)};
}

void BaseMinionController::UpdateMovement() {
  // Reset first so that a frame which leaves early reports no spring steps.
  _lastSubStepCount = 0;
  if (_isStationary) {
    _currentVelocity = {};
    return;
  }
  engine::Transform* hero = _heroTransform.Get();
  if (!_data || hero == nullptr) return;
  // A minion in the middle of a skill or an attack animation stands still. Dropping the velocity
  // keeps it from sliding on with old speed once released.
  if ((_skill && _skill->IsExecuting()) || engine::SceneTime::time() < _attackLockEndTime) {
    _currentVelocity = {};
    return;
  }
  const engine::Vector2 position = transform()->position();
  // The anchor leaves out the random offset, so whether the minion must move, and in which
  // direction, does not depend on the last roll.
  const engine::Vector2 anchor = hero->position() + _targetOffset;
  const engine::Vector2 d = anchor - position;
  const bool moving = d.sqrMagnitude() > FollowStopDistance * FollowStopDistance;
  const float length = d.magnitude();
  const engine::Vector2 direction = length > 0.00001f ? engine::Vector2{d.x / length, d.y / length} : engine::Vector2{};
  bool changed = false;
  // Both vectors have unit length, so the dot product is the cosine of the turn since the last
  // frame. A zero last direction, as on the first frame, counts as no change.
  if (_lastHeroDirection.sqrMagnitude() >= 0.0001f)
    changed = engine::Vector2::Dot(direction, _lastHeroDirection) < DirectionChangeThreshold;
  // A new offset is rolled on setting off or on a sharp turn. Rolling it each frame would make the
  // destination jump about and the minion tremble.
  if (moving && (!_wasMoving || changed)) _randomDestinationOffset = NewRandomOffset();
  _wasMoving = moving;
  _lastHeroDirection = direction;
  const engine::Vector2 destination = hero->position() + _targetOffset + _randomDestinationOffset;
  const float dist = engine::Vector2::Distance(position, destination);
  // Comes before the Stop test, so a minion that does not walk still catches up with a distant
  // hero by jumping.
  if (dist > TeleportDistance) {
    Teleport(destination);
    return;
  }
  if (_data->moveType == EMinionMoveType::Stop) return;
  RunSpring(destination, dist);
}

// Moves the minion towards the destination as a damped spring, in steps no longer than
// SpringSubStep so that a long frame does not make the stiff spring overshoot wildly. The caller
// guarantees _data.
void BaseMinionController::RunSpring(engine::Vector2 destination, float dist) {
  const EMinionMoveType moveType = _data->moveType;
  const float v = GetMaxSpeed(moveType);
  const float k = GetSpringStiffness(moveType);
  const float c = GetDamping(moveType);
  const float dt = engine::Time::deltaTime();
  int32_t n = 1;
  float h = dt;
  if (dt > SpringSubStep) {
    // Rounding up keeps each step within the limit: were SpringSubStep 0.02, a frame of 0.05 would
    // give 3 steps of about 0.0167.
    n = static_cast<int32_t>(std::ceil(dt / SpringSubStep));
    h = n >= 1 ? dt / static_cast<float>(n) : 0.0f;
  }
  _lastSubStepCount = n < 1 ? 0 : n;
  for (int32_t i = 0; i < n; ++i) {
    const engine::Vector2 p = transform()->position();
    // The velocity is updated first and the position then uses the new value, which keeps the
    // spring steadier than the reverse order. For Middle, at rest 1 unit away with h = 0.01, the
    // velocity becomes 8 * 1 * 0.01 = 0.08 and the step 0.0008.
    _currentVelocity = _currentVelocity + ((destination - p) * k - _currentVelocity * c) * h;
    // Compares squares to spare a root, then scales the vector back to the limit without changing
    // its direction.
    if (_currentVelocity.sqrMagnitude() > v * v) {
      const float m = _currentVelocity.magnitude();
      _currentVelocity = m > 0.00001f ? _currentVelocity * (v / m) : engine::Vector2{};
    }
    // dist is the distance at the start of the frame and is not refreshed between steps. Close to
    // the destination the minion moves on until its speed drops to about 0.032, then rests instead
    // of creeping.
    if (dist > FollowStopDistance || _currentVelocity.sqrMagnitude() > 0.001f) {
      engine::Vector2 next = p + _currentVelocity * h;
      // Keeps the minion within the hero's horizontal range even when the offset puts the
      // destination outside it; the vertical position is not limited here.
      next.x = std::clamp(next.x, HeroMinX, HeroMaxX);
      transform()->SetPosition(next);
    }
  }
  if (dist > FollowStopDistance || _currentVelocity.sqrMagnitude() > 0.001f) {
    // Speeds between the two thresholds leave the facing alone, so small swings around the resting
    // place do not flip the sprite back and forth.
    if (_currentVelocity.x > WalkingSpeedThreshold) SetFacingRight(true);
    else if (_currentVelocity.x < -WalkingSpeedThreshold) SetFacingRight(false);
  }
}

void BaseMinionController::Teleport(engine::Vector2 destination) {
  // Jumps without spring motion. The velocity is dropped so the old pull does not carry over, and
  // the offset rolled here applies from the next frame on.
  transform()->SetPosition(destination);
  _currentVelocity = {};
  _randomDestinationOffset = NewRandomOffset();
  _attackLockEndTime = 0.0f;
}

// ------------------------------------------------------------------ facing

void BaseMinionController::InitializeFacing() { SetFacingRight(false); }

void BaseMinionController::SetFacingRight(bool faceRight) {
  // Flipping is relative to how the art is drawn: art that faces left by default is flipped to
  // look right and left as it is to look left.
  const bool flip = faceRight != _defaultFacingRight;
  engine::SpriteRenderer* sprite = _baseSpriteRenderer.Get();
  if (!_useScaleForFacing && sprite != nullptr) {
    sprite->SetFlipX(flip);
    return;
  }
  // Used on request or when there is no sprite renderer. Taking the absolute value first makes
  // repeated calls harmless and keeps the size: 1.5 becomes -1.5 and stays so until the minion
  // turns.
  engine::Vector2 scale = transform()->localScale();
  scale.x = flip ? -std::fabs(scale.x) : std::fabs(scale.x);
  transform()->SetLocalScale(scale);
}

void BaseMinionController::UpdateFacing(engine::Vector2 destination) {
  // A destination at exactly the same x counts as left.
  SetFacingRight(destination.x > transform()->position().x);
}

// ------------------------------------------------------------------ animation and sound

void BaseMinionController::UpdateAnimation() {
  engine::Animator* animator = _animator.Get();
  if (animator == nullptr || !_hasIsWalkingParam) return;
  const bool walking = _currentVelocity.sqrMagnitude() > WalkingSpeedThresholdSqr;
  // The parameter is written on a change alone; _wasWalking must therefore match what the animator
  // was last given.
  if (walking == _wasWalking) return;
  _wasWalking = walking;
  animator->SetBool(AnimParamIsWalking(), walking);
}

void BaseMinionController::TriggerAttackAnimation() {
  engine::Animator* animator = _animator.Get();
  if (animator == nullptr || !_hasAttackParam) return;
  animator->SetTrigger(AnimParamAttack());
  PlayAttackSound();
  if (_cachedAttackAnimLength > 0.0f) _attackLockEndTime = engine::SceneTime::time() + _cachedAttackAnimLength;
}

void BaseMinionController::TriggerSkillAnimation() {
  engine::Animator* animator = _animator.Get();
  if (animator == nullptr) return;
  if (_hasSkillParam && _hasOverriddenSkillAnimation) {
    animator->SetTrigger(AnimParamSkill());
    // Without a skill clip length the attack clip's length sets the lock.
    const float length = _cachedSkillAnimLength > 0.0f ? _cachedSkillAnimLength : _cachedAttackAnimLength;
    if (length > 0.0f) _attackLockEndTime = engine::SceneTime::time() + length;
  } else if (_hasAttackParam) {
    animator->SetTrigger(AnimParamAttack());
    if (_cachedAttackAnimLength > 0.0f) _attackLockEndTime = engine::SceneTime::time() + _cachedAttackAnimLength;
  }
  // Plays for either trigger, and also when the set has neither, as long as there is an animator.
  PlaySkillSound();
}

void BaseMinionController::UpdateIsUsingSkillAnimation(bool isUsingSkill) {
  engine::Animator* animator = _animator.Get();
  if (animator == nullptr || !_hasIsUsingSkillParam || isUsingSkill == _wasUsingSkill) return;
  _wasUsingSkill = isUsingSkill;
  animator->SetBool(AnimParamIsUsingSkill(), isUsingSkill);
}

void BaseMinionController::PlayAttackSound() {
  AudioManager* audio = _audioManager.Get();
  if (_cachedAttackSfxName.empty() || audio == nullptr) return;
  // Started without waiting, so a sound that is still loading does not hold up the frame.
  audio->PlayGameSFXAsync(_cachedAttackSfxName, 1.0f).Forget();
}

void BaseMinionController::PlaySkillSound() {
  AudioManager* audio = _audioManager.Get();
  if (_cachedSkillSfxName.empty() || audio == nullptr) return;
  audio->PlayGameSFXAsync(_cachedSkillSfxName, 1.0f).Forget();
}

void BaseMinionController::ForwardAnimationEvent(const std::string& eventName) {
  // A skill that does not work by animation events ignores the hit, as does a minion whose skill
  // has already been cleaned up.
  if (_skill && _skill->UseAnimationEvent()) _skill->OnAnimationEvent(eventName);
}

void BaseMinionController::OnAttackHit() { ForwardAnimationEvent("OnAttackHit"); }
void BaseMinionController::OnSkillHit() { ForwardAnimationEvent("OnSkillHit"); }

// ------------------------------------------------------------------ combat

void BaseMinionController::UpdateCombat() {
  if (!_data) return;
  if (_skill && _skillContext) UpdateCombatWithSkill();
  else UpdateCombatLegacy();
}

void BaseMinionController::UpdateCombatWithSkill() {
  const float now = engine::SceneTime::time();
  const bool executing = _skill->IsExecuting();
  // Execution ended since the last frame, so the special cooldown starts now. The previous state
  // is compared before it is overwritten on the next line.
  if (!executing && _wasExecutingSkill) _lastSpecialSkillTime = now;
  _wasExecutingSkill = executing;
  UpdateIsUsingSkillAnimation(executing);
  // Refreshed before OnUpdate and CanExecute so both see this frame's target, which is null when
  // nothing is in range.
  _skillContext->CurrentTarget = engine::Ref<engine::Transform>(FindTarget());
  _skill->OnUpdate(*_skillContext);
  if (!_skill->CanExecute(*_skillContext)) return;
  _currentVelocity = {};
  // Cleared before each Execute, or a special skill used earlier would make a normal attack look
  // like another one.
  _skillContext->DidExecuteSpecialSkill = false;
  _skill->Execute(*_skillContext, _skillContext->CurrentTarget.Get());
  // The context holds the skill's own attack time; copying it back keeps the controller in step.
  _lastAttackTime = _skillContext->LastAttackTime;
  ++_attackCount;
  // Three outcomes: a normal attack plays the attack animation; a special skill that is over at
  // once plays its animation and starts its cooldown here; one still executing does neither, and
  // the next frames set IsUsingSkill and start the cooldown at its end.
  if (!_skillContext->DidExecuteSpecialSkill) {
    TriggerAttackAnimation();
  } else if (!_skill->IsExecuting()) {
    TriggerSkillAnimation();
    _lastSpecialSkillTime = now;
  }
}

void BaseMinionController::UpdateCombatLegacy() {
  const float now = engine::SceneTime::time();
  // The cooldown is tested before the search for a target, so a waiting minion does not query the
  // enemies each frame.
  if (now - _lastAttackTime < _cachedCooldown) return;
  engine::Transform* target = FindTarget();
  if (target == nullptr) return;
  if (engine::Vector2::Distance(transform()->position(), target->position()) > _cachedRange) return;
  _currentVelocity = {};
  TriggerAttackAnimation();
  engine::Ref<engine::Transform> keep(target);
  PerformAttack(keep.Get());
  ++_attackCount;
  _lastAttackTime = now;
}

// Nearest enemy within the cached range of the minion itself, not of the hero; null when there is
// no detection service or no enemy.
engine::Transform* BaseMinionController::FindTarget() {
  auto* detection = FindBattleService<DetectionManager>();
  if (detection == nullptr) return nullptr;
  BaseEnemyController* enemy = detection->GetNearestEnemyFromPosition(transform()->position(), _cachedRange, false);
  return enemy != nullptr ? enemy->transform() : nullptr;
}

// A rental deals its fixed attack value. Otherwise the base power is scaled by the minion's
// coefficient in percent: 250 with a coefficient of 40 gives 100. The base falls back to the pure
// base power and then to 100, and a coefficient of 0 or less to DefaultCoefficient.
float BaseMinionController::CalculateDamage() {
  if (IsRental()) return _statOverride.Attack;
  float base = 0.0f;
  if (auto* damage = FindBattleService<DamageCalculationManager>()) {
    base = damage->BaseAttackPower();
    if (!(base > 0.0f)) base = damage->PureBaseAttackPower();
  }
  float coefficient = 0.0f;
  if (auto* minions = FindBattleService<MinionManager>(); minions != nullptr && _data)
    coefficient = minions->GetMinionAtkCoefficient(_data->id);
  return (base > 0.0f ? base : 100.0f) * (coefficient > 0.0f ? coefficient / 100.0f : DefaultCoefficient / 100.0f);
}

// ------------------------------------------------------------------ lifecycle

void BaseMinionController::Deactivate() {
  // Stops Update before the hook runs. The skill and data stay until OnReturnToPool.
  _isActive = false;
  OnDeactivated();
}

void BaseMinionController::ResetAnimationState() {
  _wasWalking = false;
  _wasUsingSkill = false;
  engine::Animator* animator = _animator.Get();
  if (animator == nullptr) return;
  if (_hasIsWalkingParam) animator->SetBool(AnimParamIsWalking(), false);
  if (_hasIsUsingSkillParam) animator->SetBool(AnimParamIsUsingSkill(), false);
  // A trigger still waiting would otherwise fire on the minion's next use from the pool.
  if (_hasAttackParam) animator->ResetTrigger(AnimParamAttack());
  if (_hasSkillParam) animator->ResetTrigger(AnimParamSkill());
}

void BaseMinionController::CleanupSkillSystem() {
  // The skill cleans up first, while the context it was initialised with still exists. The null
  // tests make a second call do nothing.
  if (_skill) _skill->Cleanup();
  if (_skillContext) _skillContext->Cleanup();
  _skill.reset();
  _skillContext.reset();
}

void BaseMinionController::OnReturnToPool() {
  // Done first, while the data and hero that the skill may refer to are still set here.
  CleanupSkillSystem();
  ResetAnimationState();
  _data = nullptr;
  _saveData = nullptr;
  _heroTransform = {};
  _isActive = false;
  // The rental marks go too, so the next use starts as an ordinary following minion unless
  // PrepareAsRental is called again.
  _hasStatOverride = false;
  _statOverride = {};
  _cachedMinionStatKey = 0;
  _isStationary = false;
  _currentVelocity = {};
  // A leftover lock could hold the next use still, as Initialize does not reset it.
  _attackLockEndTime = 0.0f;
  _randomDestinationOffset = {};
  _lastHeroDirection = {};
  _wasMoving = false;
  _cachedAttackSfxName.clear();
  _cachedSkillSfxName.clear();
  _audioManager = {};
}

}  // namespace game
