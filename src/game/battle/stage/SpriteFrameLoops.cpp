/*
 * Gives heroes, enemies and bosses their frame animation, either through the clips of an animator
 * controller or through a component that steps the renderer itself. The dress functions build
 * sprite paths from a unit type or an enemy id, put them into clips and hand the controller to the
 * animator. An existing controller goes through Copy before its clips change, because the
 * template's controller is shared. SpriteWalkCycle loads its paths in Start, so _frames has to be
 * filled right after the component is added.
 */
#include "game/battle/stage/SpriteFrameLoops.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/assets/AssetDatabase.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/time/Clock.h"
#include "engine/render/Animator.h"
#include "engine/render/AnimatorControllerBuilder.h"
#include "engine/render/Renderer.h"
#include "game/battle/enemies/EnemyMoveAnimatorSync.h"
#include "game/battle/enemies/EnemyMoveEffectEventReceiver.h"

namespace game {

// Built once, on the first call. Each name has to match a state of the hero's template controller;
// DressHero skips the names it cannot find there, so a misspelt one shows no frames and reports
// nothing.
const std::vector<SpriteFrameLoops::HeroRow>& SpriteFrameLoops::HeroRows() {
  static const std::vector<HeroRow> rows = {
      {EUnitType::Marine, {"Attack"}},
      {EUnitType::Turret, {"Attack"}},
      {EUnitType::Archon, {"Attacking"}},
      {EUnitType::DrFrost, {"Attack", "DrFrost_Attack"}},
      {EUnitType::Marauder, {"Attack"}},
      {EUnitType::Templer, {"Attack"}},
      {EUnitType::Dragoon, {"Attack_Active"}},
      {EUnitType::Vessel, {"Attack"}},
      {EUnitType::Carrier, {"Attack"}},
      {EUnitType::Ninja, {"AttackStart", "AttackStartFlipped"}},
      {EUnitType::Thor, {"ThrowHammer", "ThrowHammer_Flip"}},
      {EUnitType::AirMan, {"Attack", "AttackFlip"}},
  };
  return rows;
}

// The enumerator's own spelling is part of the asset path: EUnitType::Marine gives
// "Sprites/Units/Marine". Renaming an enumerator therefore means renaming its sprites.
std::string SpriteFrameLoops::HeroSpritePath(EUnitType unit) { return "Sprites/Units/" + engine::EnumToString(unit); }

std::vector<std::string> SpriteFrameLoops::Frames(const std::string& sprite, const char* suffix, int32_t count) {
  std::vector<std::string> frames;
  // Numbers start at 1, as the assets do: "Sprites/Units/Marine" with "_Fire" and 3 gives
  // Marine_Fire1, Marine_Fire2 and Marine_Fire3.
  for (int32_t i = 1; i <= count; ++i) frames.push_back(sprite + suffix + std::to_string(i));
  return frames;
}

std::vector<std::string> SpriteFrameLoops::HeroFireFrames(EUnitType unit) {
  return Frames(HeroSpritePath(unit), "_Fire", HERO_FIRE_FRAMES);
}

std::vector<std::string> SpriteFrameLoops::EnemyWalkFrames(int32_t enemyID) {
  return Frames("Sprites/Enemy/" + std::to_string(enemyID), "_Walk", ENEMY_WALK_FRAMES);
}

// Copies field by field, so a field added to the controller has to be added here too or the
// dressed units lose it.
std::shared_ptr<engine::AnimatorController> SpriteFrameLoops::Copy(const engine::AnimatorController& source) {
  auto copy = std::make_shared<engine::AnimatorController>();
  copy->parameters = source.parameters;
  copy->states = source.states;
  copy->clips = source.clips;
  copy->transitions = source.transitions;
  copy->defaultState = source.defaultState;
  return copy;
}

bool SpriteFrameLoops::DressHero(engine::Animator& animator, engine::SpriteRenderer& look, EUnitType unit) {
  const auto& base = animator.runtimeAnimatorController();
  if (!base) return false;
  for (const HeroRow& row : HeroRows()) {
    if (row.unit != unit) continue;
    auto controller = Copy(*base);
    const auto frames = HeroFireFrames(unit);
    for (const std::string& name : row.fireStates) {
      const int32_t state = controller->FindState(engine::Animator::StringToHash(name));
      // A row may list a state this template lacks, or one without a clip. It is passed over, and
      // the unit still counts as dressed.
      if (state < 0 || controller->states[state].clip < 0) continue;
      engine::AnimationClip& clip = controller->clips[controller->states[state].clip];
      clip.frames = frames;
      // A shot that plays once settles back on the hero's own look for its last part; a looping
      // one (a held laser) cycles until its state ends.
      if (!clip.loop) clip.frames.emplace_back();
    }
    animator.DrawFramesOver(&look);
    animator.SetRuntimeAnimatorController(std::move(controller));
    return true;
  }
  return false;
}

namespace {

// An event at the start of a clip, fired each time the clip (re)starts.
engine::AnimationEvent ClipStartEvent(const char* function) {
  engine::AnimationEvent event;
  event.functionName = function;
  return event;
}

// Walks by default (a kind without a movement component never stops), idles while "IsMoving" is
// false. A kind with a move effect switches it on as its walk starts and off as its idle starts.
std::shared_ptr<engine::AnimatorController> WalkController(std::vector<std::string> frames, bool moveEffect) {
  engine::AnimatorControllerBuilder builder;
  // The parameter starts as true, so an object on which nothing ever writes it stays in the walk
  // state.
  const int32_t moving =
      builder.AddParameter(EnemyMoveAnimatorSync::DEFAULT_PARAMETER_NAME, engine::AnimatorParameterType::Bool, true);
  engine::AnimationClip walkClip;
  walkClip.name = SpriteFrameLoops::ENEMY_WALK_STATE;
  walkClip.length = SpriteFrameLoops::ENEMY_WALK_LENGTH;
  walkClip.loop = true;
  walkClip.frames = std::move(frames);
  if (moveEffect) walkClip.events.push_back(ClipStartEvent(EnemyMoveEffectEventReceiver::MOVE_EFFECT_ON_EVENT));
  const int32_t walk = builder.AddState(std::move(walkClip));
  // The idle clip gets no frames: the state is there to leave the walk and, with a move effect, to
  // fire the off event.
  engine::AnimationClip idleClip;
  idleClip.name = SpriteFrameLoops::ENEMY_IDLE_STATE;
  if (moveEffect) idleClip.events.push_back(ClipStartEvent(EnemyMoveEffectEventReceiver::MOVE_EFFECT_OFF_EVENT));
  const int32_t idle = builder.AddState(std::move(idleClip));
  // Both transitions test the same flag in opposite modes, so only one of them can hold at a time
  // and the states cannot flip back and forth within one value.
  builder.AddTransition(walk, idle).conditions.push_back({moving, engine::AnimatorCondition::Mode::IfNot, 0.0f});
  builder.AddTransition(idle, walk).conditions.push_back({moving, engine::AnimatorCondition::Mode::If, 0.0f});
  builder.SetDefaultState(walk);
  return builder.Build();
}

// The clip of the controller's rest (default) state when that clip loops, else -1.
int32_t RestLoopClip(const engine::AnimatorController& controller) {
  const int32_t state = controller.defaultState;
  if (state < 0 || static_cast<size_t>(state) >= controller.states.size()) return -1;
  const int32_t clip = controller.states[state].clip;
  return clip >= 0 && controller.clips[clip].loop ? clip : -1;
}

}  // namespace

void SpriteFrameLoops::DressEnemy(engine::GameObject& root, int32_t enemyID) {
  auto* renderer = root.GetComponent<engine::SpriteRenderer>();
  if (renderer == nullptr) return;
  auto* animator = root.GetComponent<engine::Animator>();
  if (animator == nullptr) {
    animator = root.AddComponent<engine::Animator>();
    animator->DrawFramesOver(renderer);
    const bool moveEffect = root.GetComponent<EnemyMoveEffectEventReceiver>() != nullptr;
    animator->SetRuntimeAnimatorController(WalkController(EnemyWalkFrames(enemyID), moveEffect));
    // Only a controller built here needs the sync component, since it reads the parameter that
    // component is named for. One already on the object is kept.
    if (root.GetComponent<EnemyMoveAnimatorSync>() == nullptr) root.AddComponent<EnemyMoveAnimatorSync>();
  } else if (const auto& base = animator->runtimeAnimatorController()) {
    const int32_t clip = RestLoopClip(*base);
    // A clip that brings its own frames, or a rest state that does not loop, is left as it is.
    if (clip < 0 || !base->clips[clip].frames.empty()) return;
    auto controller = Copy(*base);
    controller->clips[clip].frames = EnemyWalkFrames(enemyID);
    animator->DrawFramesOver(renderer);
    animator->SetRuntimeAnimatorController(std::move(controller));
  }
}

void SpriteFrameLoops::DressBoss(engine::GameObject& root, int32_t bossID) {
  if (root.GetComponent<engine::SpriteRenderer>() == nullptr) return;
  const auto* animator = root.GetComponent<engine::Animator>();
  if (animator != nullptr && animator->runtimeAnimatorController() && RestLoopClip(*animator->runtimeAnimatorController()) >= 0) {
    DressEnemy(root, bossID);
    return;
  }
  // A second call finds the component and leaves it alone, so the frames of the first call stay.
  if (root.GetComponent<SpriteWalkCycle>() == nullptr) root.AddComponent<SpriteWalkCycle>()->_frames = EnemyWalkFrames(bossID);
}

void SpriteWalkCycle::Start() {
  _renderer = engine::Ref<engine::SpriteRenderer>(GetComponent<engine::SpriteRenderer>());
  _sprites.clear();
  for (const std::string& path : _frames) _sprites.push_back(engine::AssetDatabase::Default().Load<engine::Sprite>(path));
  // Noted here so the first Update measures movement from where the object started.
  _lastPosition = transform()->position();
}

// Puts the own look back only while the renderer still shows a frame of this cycle; a picture set
// by someone else in between is not overwritten.
void SpriteWalkCycle::ShowLook(engine::SpriteRenderer& renderer) {
  if (_shown && renderer.sprite() == _shown) renderer.SetSprite(_look);
  _shown.reset();
}

void SpriteWalkCycle::Update() {
  engine::SpriteRenderer* renderer = _renderer.Get();
  if (renderer == nullptr || _sprites.empty() || _cycleLength <= 0.0f) return;
  // The look is taken at the first Update rather than in Start, so a picture put on the renderer
  // up to then counts as the object's own.
  if (!_lookTaken) {
    _lookTaken = true;
    _look = renderer->sprite();
  }
  if (renderer->sprite() != _look && renderer->sprite() != _shown) {
    // Someone else dressed the renderer: their look stays and the walk ends.
    _shown.reset();
    // With the list empty, the check at the top returns on each later frame; this is what ends the
    // walk for good.
    _sprites.clear();
    return;
  }
  const engine::Vector2 position = transform()->position();
  // The limit is on the squared distance: 1e-8 means a step of 0.0001 units, below which the
  // object counts as standing.
  const bool moved = (position - _lastPosition).sqrMagnitude() > 1e-8f;
  _lastPosition = position;
  if (!moved) {
    // The next walk starts again at the first frame.
    _time = 0.0f;
    ShowLook(*renderer);
    return;
  }
  // With a 0.6 second cycle and three frames, a time of 0.25 gives 0.25 / 0.6 * 3 = 1.25, so frame
  // 1. The min below catches a quotient that rounds up to the frame count.
  _time = std::fmod(_time + engine::Time::deltaTime(), _cycleLength);
  const auto frame = std::min(_sprites.size() - 1, static_cast<size_t>(_time / _cycleLength * static_cast<float>(_sprites.size())));
  if (!_sprites[frame]) {
    ShowLook(*renderer);
    return;
  }
  _shown = _sprites[frame];
  renderer->SetSprite(_shown);
}

}  // namespace game
