#pragma once
// One Vordan skin in the skin tab's icon row: the skin's icon on its rarity frame (the row's own
// rarity), the selected, equipped and locked overlays, the rank stars (filled up to the unlocked
// rank) and the red dot "Lobby.Headquarter.VordanUpgrade.Skin.<skin id>". A tap hands the icon's
// index to the callback.

#include <cstdint>
#include <functional>
#include <memory>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/ui/Color.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Sprite;
class Transform;
}  // namespace engine

namespace game {

struct VordanSkinDataSO;
class RedDotComponent;
class VordanSkinManager;

class VordanSkinIconUI : public engine::Component {
 public:
  using Row = std::shared_ptr<const VordanSkinDataSO>;
  static constexpr const char* RED_DOT_NODE_PREFIX = "Lobby.Headquarter.VordanUpgrade.Skin.";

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

  void Initialize(Row skinData, int32_t skinIndex, std::function<void(int32_t)> onClick);
  void UpdateState(Row skinData, bool isSelected, bool isUnlocked, bool isEquipped);
  const Row& SkinData() const { return _skinData; }
  int32_t SkinIndex() const { return _skinIndex; }

 protected:
  void OnDestroy() override;

 private:
  Row _skinData;
  int32_t _skinIndex = 0;
  std::function<void(int32_t)> _onClickCallback;
  VordanSkinManager* _vordanSkinManager = nullptr;
  engine::Ref<RedDotComponent> _redDotComponent;
};

}  // namespace game
