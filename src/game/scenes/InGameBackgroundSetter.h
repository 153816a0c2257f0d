#pragma once
// A battle scene's background: when its object is created it reads the current game mode from
// SceneManager and puts that mode's sprites in place (the first set listed for the mode; none
// keeps the scene's own sprites), and shows the Ark-only scenery only in Ark battles. Without a
// scene manager nothing changes.

#include <memory>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/render/Renderer.h"
#include "game/scenes/GameModeType.h"

namespace game {

// One mode's sprites; an empty sprite empties its renderer.
struct BackgroundSet {
  GameModeType mode = GameModeType::Standard;
  std::shared_ptr<engine::Sprite> background;
  std::shared_ptr<engine::Sprite> floor;
  std::shared_ptr<engine::Sprite> back;
  std::shared_ptr<engine::Sprite> mineral;
};

class InGameBackgroundSetter : public engine::Component {
 public:
  engine::Ref<engine::SpriteRenderer> _backgroundImage;
  // Always gets the same sprite as the background.
  engine::Ref<engine::SpriteRenderer> _backgroundImageForCameraShake;
  engine::Ref<engine::SpriteRenderer> _floorImage;
  engine::Ref<engine::SpriteRenderer> _backImage;
  engine::Ref<engine::SpriteRenderer> _mineralImage;
  std::vector<BackgroundSet> _backgroundSets;
  std::vector<engine::Ref<engine::GameObject>> _arkOnlyObjects;

  void ApplyBackground(GameModeType mode);
  void ApplyArkOnlyObjects(GameModeType mode);

 protected:
  void Awake() override;
};

}  // namespace game
