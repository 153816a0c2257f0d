/*
 * Awake reads the mode once and hands the same value to both steps, so sprites and scenery agree;
 * a later change of mode shows only if the steps are called again.
 */
#include "game/scenes/InGameBackgroundSetter.h"

#include "game/scenes/SceneManager.h"
#include "game/ui/core/ManagerLookup.h"

namespace game {

void InGameBackgroundSetter::Awake() {
  SceneManager* scenes = FindRootManager<SceneManager>();
  if (scenes == nullptr) return;
  const GameModeType mode = scenes->CurrentGameMode;
  ApplyBackground(mode);
  ApplyArkOnlyObjects(mode);
}

void InGameBackgroundSetter::ApplyBackground(GameModeType mode) {
  for (const BackgroundSet& set : _backgroundSets) {
    if (set.mode != mode) continue;
    auto put = [](engine::Ref<engine::SpriteRenderer>& renderer, const std::shared_ptr<engine::Sprite>& sprite) {
      // A reference that resolves to no renderer is skipped, and the rest of the set is still
      // applied.
      if (engine::SpriteRenderer* target = renderer.Get()) target->SetSprite(sprite);
    };
    put(_backgroundImage, set.background);
    put(_backgroundImageForCameraShake, set.background);
    put(_mineralImage, set.mineral);
    put(_floorImage, set.floor);
    put(_backImage, set.back);
    return;
  }
}

void InGameBackgroundSetter::ApplyArkOnlyObjects(GameModeType mode) {
  for (engine::Ref<engine::GameObject>& object : _arkOnlyObjects) {
    // Objects are switched both ways, so scenery left active in the scene is hidden in other
    // modes.
    if (engine::GameObject* go = object.Get()) go->SetActive(mode == GameModeType::Ark);
  }
}

}  // namespace game
