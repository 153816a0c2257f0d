#pragma once
// One skin of a unit in the unit skin tab's icon row: the skin's icon on its rarity frame (the
// rarity read from the skin's text id: "mythic", else "transcend", else Legendary, in any letter
// case), the rank frame in the rarity of the skin's own currency, the selected, equipped and locked
// overlays, the rank stars (filled up to the unlocked rank) and the red dot
// "Lobby.Upgrade.Unit.<unit>.Skin.<skin id>". A tap hands the icon's index to the callback.

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/ui/Color.h"
#include "game/meta/skins/ESkinRarity.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Sprite;
class Transform;
}  // namespace engine

namespace game {

struct UnitSkinDataSO;
class RedDotComponent;
class UnitSkinManager;

class UnitSkinIconUI : public engine::Component {
 public:
  using Row = std::shared_ptr<const UnitSkinDataSO>;

  engine::Ref<engine::Image> _skinIconImage;
  engine::Ref<engine::Image> _skinRarityBGImage;
  engine::Ref<engine::Image> _skinRankBGImage;
  engine::Ref<engine::Button> _iconButton;
  engine::Ref<engine::GameObject> _selectedOverlay;
  engine::Ref<engine::GameObject> _equippedOverlay;
  engine::Ref<engine::GameObject> _unlockedOverlay;  // shown while the skin is locked
  engine::Ref<engine::Transform> _rankStarsContainer;
  std::shared_ptr<const engine::Sprite> _starFilledSprite;
  std::shared_ptr<const engine::Sprite> _starEmptySprite;
  engine::Color _unlockedColor{1.0f, 1.0f, 1.0f, 1.0f};
  engine::Color _lockedColor{0.5f, 0.5f, 0.5f, 1.0f};

  // The frame rarity of a unit skin, from its text id alone.
  static ESkinRarity RarityOfSkinId(std::string_view unitSkinId);

  void Initialize(Row skinData, int32_t skinIndex, std::function<void(int32_t)> onClick);
  void UpdateState(Row skinData, bool isSelected, bool isUnlocked, bool isEquipped);
  const Row& SkinData() const { return _skinData; }
  int32_t SkinIndex() const { return _skinIndex; }

 protected:
  void OnDestroy() override;

 private:
  void RefreshFrames();

  Row _skinData;
  int32_t _skinIndex = 0;
  std::function<void(int32_t)> _onClickCallback;
  UnitSkinManager* _unitSkinManager = nullptr;
  engine::Ref<RedDotComponent> _redDotComponent;
};

}  // namespace game
