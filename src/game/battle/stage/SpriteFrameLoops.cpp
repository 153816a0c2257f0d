#include "game/battle/stage/SpriteFrameLoops.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/AssetDatabase.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/time/Clock.h"
#include "engine/render/Animator.h"
#include "engine/render/Renderer.h"
#include "game/battle/enemies/EnemyMoveAnimatorSync.h"

namespace game {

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

std::string SpriteFrameLoops::HeroSpritePath(EUnitType unit) { return "Sprites/Units/" + engine::EnumToString(unit); }

std::vector<std::string> SpriteFrameLoops::Frames(const std::string& sprite, const char* suffix, int32_t count) {
  std::vector<std::string> frames;
  for (int32_t i = 1; i <= count; ++i) frames.push_back(sprite + suffix + std::to_string(i));
  return frames;
}

std::vector<std::string> SpriteFrameLoops::HeroFireFrames(EUnitType unit) {
  return Frames(HeroSpritePath(unit), "_Fire", HERO_FIRE_FRAMES);
}

std::vector<std::string> SpriteFrameLoops::EnemyWalkFrames(int32_t enemyID) {
  return Frames("Sprites/Enemy/" + std::to_string(enemyID), "_Walk", ENEMY_WALK_FRAMES);
}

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

// Walks by default (a kind without a movement component never stops), idles while "IsMoving" is
// false.
std::shared_ptr<engine::AnimatorController> WalkController(std::vector<std::string> frames) {
  auto controller = std::make_shared<engine::AnimatorController>();
  engine::AnimatorParameter moving;
  moving.name = EnemyMoveAnimatorSync::DEFAULT_PARAMETER_NAME;
  moving.nameHash = engine::Animator::StringToHash(moving.name);
  moving.type = engine::AnimatorParameterType::Bool;
  moving.defaultBool = true;
  controller->parameters = {moving};
  engine::AnimationClip walk;
  walk.name = SpriteFrameLoops::ENEMY_WALK_STATE;
  walk.length = SpriteFrameLoops::ENEMY_WALK_LENGTH;
  walk.loop = true;
  walk.frames = std::move(frames);
  engine::AnimationClip idle;
  idle.name = SpriteFrameLoops::ENEMY_IDLE_STATE;
  controller->clips = {walk, idle};
  for (int32_t i = 0; i < 2; ++i) {
    engine::AnimatorState state;
    state.name = controller->clips[i].name;
    state.nameHash = engine::Animator::StringToHash(state.name);
    state.clip = i;
    controller->states.push_back(state);
    engine::AnimatorTransition transition;
    transition.from = i;
    transition.to = 1 - i;
    transition.conditions.push_back(
        {moving.nameHash, i == 0 ? engine::AnimatorCondition::Mode::IfNot : engine::AnimatorCondition::Mode::If, 0.0f});
    controller->transitions.push_back(transition);
  }
  controller->defaultState = 0;
  return controller;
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
    animator->SetRuntimeAnimatorController(WalkController(EnemyWalkFrames(enemyID)));
    if (root.GetComponent<EnemyMoveAnimatorSync>() == nullptr) root.AddComponent<EnemyMoveAnimatorSync>();
  } else if (const auto& base = animator->runtimeAnimatorController()) {
    const int32_t clip = RestLoopClip(*base);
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
  if (root.GetComponent<SpriteWalkCycle>() == nullptr) root.AddComponent<SpriteWalkCycle>()->_frames = EnemyWalkFrames(bossID);
}

void SpriteWalkCycle::Start() {
  _renderer = engine::Ref<engine::SpriteRenderer>(GetComponent<engine::SpriteRenderer>());
  _sprites.clear();
  for (const std::string& path : _frames) _sprites.push_back(engine::AssetDatabase::Default().Load<engine::Sprite>(path));
  _lastPosition = transform()->position();
}

void SpriteWalkCycle::ShowLook(engine::SpriteRenderer& renderer) {
  if (_shown && renderer.sprite() == _shown) renderer.SetSprite(_look);
  _shown.reset();
}

void SpriteWalkCycle::Update() {
  engine::SpriteRenderer* renderer = _renderer.Get();
  if (renderer == nullptr || _sprites.empty() || _cycleLength <= 0.0f) return;
  if (!_lookTaken) {
    _lookTaken = true;
    _look = renderer->sprite();
  }
  if (renderer->sprite() != _look && renderer->sprite() != _shown) {
    // Someone else dressed the renderer: their look stays and the walk ends.
    _shown.reset();
    _sprites.clear();
    return;
  }
  const engine::Vector2 position = transform()->position();
  const bool moved = (position - _lastPosition).sqrMagnitude() > 1e-8f;
  _lastPosition = position;
  if (!moved) {
    _time = 0.0f;
    ShowLook(*renderer);
    return;
  }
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
