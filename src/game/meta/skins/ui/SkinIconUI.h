#pragma once
// One skin in a skin tab's icon row (unit and Vordan skins): the skin's icon on its rarity frame,
// the selected, equipped and locked overlays, the rank stars (filled up to the unlocked rank and
// tinted like the icon) and the skin's red dot. A tap hands the icon's index to the callback. The
// family decides the frame's rarity, any further frame and the red-dot node.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/ui/Color.h"
#include "game/meta/skins/ESkinRarity.h"
#include "game/meta/skins/ui/ISkinSource.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Sprite;
class Transform;
}  // namespace engine

namespace game {

class RedDotComponent;

class SkinIconUI : public engine::Component {
 public:
  engine::Ref<engine::Image> _skinIconImage;
  engine::Ref<engine::Image> _skinRarityBGImage;
  engine::Ref<engine::Button> _iconButton;
  engine::Ref<engine::GameObject> _selectedOverlay;
  engine::Ref<engine::GameObject> _equippedOverlay;
  engine::Ref<engine::GameObject> _unlockedOverlay;  // shown while the skin is locked
  engine::Ref<engine::Transform> _rankStarsContainer;
  std::shared_ptr<const engine::Sprite> _starFilledSprite;
  std::shared_ptr<const engine::Sprite> _starEmptySprite;
  engine::Color _unlockedColor{1.0f, 1.0f, 1.0f, 1.0f};
  engine::Color _lockedColor{0.5f, 0.5f, 0.5f, 1.0f};

  void Initialize(SkinSourceRow skinData, int32_t skinIndex, std::function<void(int32_t)> onClick);
  void UpdateState(SkinSourceRow skinData, bool isSelected, bool isUnlocked, bool isEquipped);
  const SkinSourceRow& Row() const { return _skinData; }
  int32_t SkinIndex() const { return _skinIndex; }

 protected:
  void OnDestroy() override;

  // The family's skins; null without its manager.
  virtual ISkinSource* Source() = 0;
  virtual std::string RedDotNode(const SkinSourceRow& row) const = 0;
  virtual ESkinRarity FrameRarity(const SkinSourceRow& row) const = 0;
  // A further frame of the family's (none by default).
  virtual void DrawExtraFrame(const SkinSourceRow&) {}

 private:
  void RefreshFrames();

  SkinSourceRow _skinData;
  int32_t _skinIndex = 0;
  std::function<void(int32_t)> _onClickCallback;
  ISkinSource* _source = nullptr;
  engine::Ref<RedDotComponent> _redDotComponent;
};

}  // namespace game
