#pragma once
// A single-choice button of the lite filter popups, for one rarity or one slot type: an optional
// icon, a label (hidden when empty) and a selection overlay; a tap calls the callback of its mode
// with its value.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/assets/Asset.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "game/meta/equipment/EquipmentRarity.h"
#include "game/meta/equipment/EquipmentType.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace game {

class EquipmentFilterLiteButton : public engine::Component {
 public:
  engine::Ref<engine::Button> _button;
  engine::Ref<engine::Image> _iconImage;
  engine::Ref<engine::GameObject> _selectedOverlay;
  engine::Ref<engine::Text> _label;

  void Initialize(EquipmentRarity rarity, std::shared_ptr<const engine::Sprite> icon, const std::string& label,
                  std::function<void(EquipmentRarity)> onClick);
  void Initialize(EquipmentType type, std::shared_ptr<const engine::Sprite> icon, const std::string& label,
                  std::function<void(EquipmentType)> onClick);
  void SetSelected(bool selected);
  bool IsSelected() const { return _isSelected; }
  std::optional<EquipmentRarity> Rarity() const { return _isRarity ? std::optional(_rarity) : std::nullopt; }
  std::optional<game::EquipmentType> EquipmentType() const {
    return _isRarity ? std::nullopt : std::optional(_equipmentType);
  }
  void OnClicked();

 protected:
  void OnDestroy() override;

 private:
  void Setup(std::shared_ptr<const engine::Sprite> icon, const std::string& label);

  EquipmentRarity _rarity = EquipmentRarity::Common;
  game::EquipmentType _equipmentType = game::EquipmentType::Shield;
  std::function<void(EquipmentRarity)> _onRarityClickCallback;
  std::function<void(game::EquipmentType)> _onEquipmentTypeClickCallback;
  bool _isSelected = false;
  bool _isRarity = true;
};

}  // namespace game
