#pragma once
// The menus' hero figure: the Marine's picture on a screen element, and the animator that plays the
// figure's states on that picture: "UI_Marine_Idle" (the Marine at rest, now and then firing) and
// one state per hero skin's preview clip, named like the clip, so a skin display (or a screen that
// plays a skin's clip by its name) finds the state it asks for.

#include <memory>

#include "engine/object/GameObject.h"
#include "engine/render/Animator.h"

namespace game {

struct HeroFigure {
  static constexpr const char* IDLE_STATE = "UI_Marine_Idle";
  static constexpr const char* BODY_SPRITE = "Sprites/Units/Marine";
  static constexpr float IDLE_LENGTH = 1.6f;

  // The idle state, then each hero skin's preview clip the skin manager knows (none without it).
  static std::shared_ptr<const engine::AnimatorController> Controller();
  // Puts the Marine's picture (kept in proportion, taking no taps) on `figure` and an animator over
  // Controller() beside it, playing the idle state; the animator.
  static engine::Animator* Dress(engine::GameObject& figure);
};

}  // namespace game
