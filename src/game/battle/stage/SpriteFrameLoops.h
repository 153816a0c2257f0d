#pragma once
// The battle's frame loops, one mechanism for every hero and enemy kind: a hero's attack states
// play its fire frames ("Sprites/Units/<Hero>_Fire1".."_Fire3", a muzzle flash and recoil) and
// end on its own look; an enemy walks through "Sprites/Enemy/<id>_Walk1".."_Walk3" while it moves.
//
// A hero is one row (its type and the states its own triggers start); its animator keeps the
// controller of its template with the frames put into those states' clips. The frames are drawn
// over the hero's renderer with Animator::DrawFramesOver, so a picture a skin puts on the renderer
// stays, and a skin's own controller (frames of its own, or none) replaces the loop entirely.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Vector2.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "game/battle/heroes/kit/EUnitType.h"

namespace engine {
class Animator;
class AnimatorController;
class GameObject;
class Sprite;
class SpriteRenderer;
}  // namespace engine

namespace game {

class SpriteFrameLoops {
 public:
  static constexpr int32_t HERO_FIRE_FRAMES = 3;
  static constexpr int32_t ENEMY_WALK_FRAMES = 3;
  static constexpr float ENEMY_WALK_LENGTH = 0.6f;  // seconds per walk cycle
  static constexpr const char* ENEMY_IDLE_STATE = "Idle";
  static constexpr const char* ENEMY_WALK_STATE = "Walk";

  struct HeroRow {
    EUnitType unit = EUnitType::None;
    std::vector<std::string> fireStates;  // the states the hero's own attack triggers start
  };
  static const std::vector<HeroRow>& HeroRows();

  static std::string HeroSpritePath(EUnitType unit);
  static std::vector<std::string> HeroFireFrames(EUnitType unit);
  static std::vector<std::string> EnemyWalkFrames(int32_t enemyID);

  // Puts the hero's fire frames into its animator's controller (a copy: the template's stays as
  // it is) and draws them over `look`. False, and nothing changed, for a unit without a row or an
  // animator without a controller.
  static bool DressHero(engine::Animator& animator, engine::SpriteRenderer& look, EUnitType unit);

  // The enemy's walk loop on the object's own renderer: an enemy without an animator gets one
  // (walking by default, idle while "IsMoving" is false, kept in step by EnemyMoveAnimatorSync);
  // one with an animator keeps its controller and walks in its default state when that loops
  // without frames of its own. A walk controller made here fires OnMoveEffectOn at the start of
  // the walk and OnMoveEffectOff at the start of the idle when the object carries an
  // EnemyMoveEffectEventReceiver (put it there first). Nothing without a renderer.
  static void DressEnemy(engine::GameObject& root, int32_t enemyID);

  // A boss walks in its animator's looping rest state as any enemy does; one whose code keeps no
  // animator, or rests in a state that plays once, gets a SpriteWalkCycle instead, since its code
  // drives an animator's states by name and a walk controller would answer none of them.
  static void DressBoss(engine::GameObject& root, int32_t bossID);

  // A controller equal to `source`, to change without touching the shared one.
  static std::shared_ptr<engine::AnimatorController> Copy(const engine::AnimatorController& source);

 private:
  static std::vector<std::string> Frames(const std::string& sprite, const char* suffix, int32_t count);
};

// Steps the renderer on the same object through the walk frames while the object moves (its
// position changed since the last frame), one cycle per ENEMY_WALK_LENGTH on scaled time, and
// shows the renderer's own look while it stands. A look another component puts on the renderer
// (an enraged picture) wins: the frames stop for good. A missing frame shows the look.
class SpriteWalkCycle : public engine::Component {
 public:
  std::vector<std::string> _frames;
  float _cycleLength = SpriteFrameLoops::ENEMY_WALK_LENGTH;

 protected:
  void Start() override;
  void Update() override;

 private:
  void ShowLook(engine::SpriteRenderer& renderer);

  engine::Ref<engine::SpriteRenderer> _renderer;
  std::vector<std::shared_ptr<engine::Sprite>> _sprites;
  std::shared_ptr<engine::Sprite> _look;
  std::shared_ptr<engine::Sprite> _shown;
  engine::Vector2 _lastPosition;
  float _time = 0.0f;
  bool _lookTaken = false;
};

}  // namespace game
