#pragma once
// One icon of the weapon skin tab's list: the skin's icon and rarity frame, the selected, locked
// and equipped overlays, the rank stars (first five child images of the star container, filled up
// to the owned rank, tinted grey while locked) and the skin's red dot. A tap hands its list index
// to the tab.

#include <cstdint>
#include <functional>
#include <memory>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/ui/Color.h"
#include "game/meta/skins/SkinDataSO.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Sprite;
class Transform;
}  // namespace engine

namespace game {

class WeaponSkinIconUI : public engine::Component {
 public:
  engine::Ref<engine::Image> iconImage;
  engine::Ref<engine::Image> backgroundImage;
  engine::Ref<engine::Button> button;
  engine::Ref<engine::GameObject> selectedOverlay;
  engine::Ref<engine::GameObject> unlockedOverlay;
  engine::Ref<engine::GameObject> equippedOverlay;
  engine::Ref<engine::Transform> rankStarsContainer;
  std::shared_ptr<const engine::Sprite> starFilledSprite;
  std::shared_ptr<const engine::Sprite> starEmptySprite;
  engine::Color unlockedColor{1.0f, 1.0f, 1.0f, 1.0f};
  engine::Color lockedColor{0.5f, 0.5f, 0.5f, 1.0f};

  void Initialize(SkinRow skinData, int32_t skinIndex, std::function<void(int32_t)> onClick);
  void UpdateState(SkinRow skinData, bool isSelected, bool isUnlocked, bool isEquipped);
  const SkinRow& SkinData() const { return _skinData; }
  int32_t SkinIndex() const { return _skinIndex; }
  void OnClick();

 protected:
  void OnDestroy() override;

 private:
  SkinRow _skinData;
  int32_t _skinIndex = 0;
  std::function<void(int32_t)> _onClickCallback;
  bool _bound = false;
};

}  // namespace game
