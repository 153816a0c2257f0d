/*
 * Builds the animator controller for the menu hero and fits a screen element to play it. Dress
 * makes sure the element has an image and an animator, gives the animator a controller from
 * Controller(), and steps it once so a picture is there at once.
 */
#include "game/ui/widgets/items/HeroFigure.h"

#include <string>
#include <vector>

#include "engine/object/GameObject.h"
#include "engine/render/AnimatorControllerBuilder.h"
#include "engine/ui/Graphic.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/meta/skins/SkinManager.h"

namespace game {

std::shared_ptr<const engine::AnimatorController> HeroFigure::Controller() {
  engine::AnimatorControllerBuilder builder;
  engine::AnimationClip idle;
  idle.name = IDLE_STATE;
  idle.length = IDLE_LENGTH;
  const std::string body = BODY_SPRITE;
  // At rest most of the loop, then one shot: the flash, its fading and the smoke.
  idle.frames = {body, body, body, body, body + "_Fire1", body + "_Fire2", body + "_Fire3", body};
  // Added before the skins' clips, so a newly dressed figure starts in this state.
  builder.AddState(idle);
  if (SkinManager* skins = FindManagerQuietly<SkinManager>()) {
    for (const SkinRow& skin : skins->GetAllSkinsData(ESkinType::Hero)) {
      if (skin == nullptr) continue;
      const auto& clip = skin->SkinAnimationClip();
      // States are found by name, so a nameless clip is skipped, and of several clips sharing a
      // name the first one added stays.
      if (clip && !clip->name.empty() && builder.StateIndex(clip->name) < 0) builder.AddState(*clip);
    }
  }
  return builder.Build();
}

engine::Animator* HeroFigure::Dress(engine::GameObject& figure) {
  // Existing components are reused, so dressing the same element again does not stack a second
  // image or animator.
  engine::Image* picture = figure.GetComponent<engine::Image>();
  if (picture == nullptr) picture = figure.AddComponent<engine::Image>();
  picture->SetPreserveAspect(true);
  picture->SetRaycastTarget(false);
  engine::Animator* animator = figure.GetComponent<engine::Animator>();
  if (animator == nullptr) animator = figure.AddComponent<engine::Animator>();
  animator->SetRuntimeAnimatorController(Controller());
  animator->Advance(0.0f);  // the idle state's first frame: the Marine
  // Checked after the zero-length step, because that step is what puts the first frame's sprite on
  // the image.
  picture->SetEnabled(picture->sprite() != nullptr);  // never a blank box
  return animator;
}

}  // namespace game
