#pragma once
// One equipment-type section of the chip gacha's effect list: the type's title and icon, and one
// line per effect with a weight, showing the effect text and its share of the rarity's total
// weight ("F2" followed by "%"). The lines start collapsed; the drop-down button toggles them and
// then raises OnDropDownClicked.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/object/Template.h"
#include "engine/util/Event.h"
#include "game/meta/chips/Chip.h"
#include "game/meta/equipment/EquipmentType.h"

namespace engine {
class Button;
class Image;
class RectTransform;
class Text;
}  // namespace engine

namespace game {

class ChipEffectDescSlot;

class ChipGachaDescriptionUI : public engine::Component {
 public:
  engine::Ref<engine::Text> equipTypeText;
  engine::Ref<engine::Image> equipmentImage;
  std::shared_ptr<const engine::GameObjectTemplate> chipEffectDescSlotPrefab;
  engine::Ref<engine::RectTransform> contentBoxTransform;
  engine::Ref<engine::Button> dropDownButton;

  int32_t Id() const { return _id; }
  engine::Event<> OnDropDownClicked;

  void Init(const std::vector<ChipEffectData>& rows, EquipmentType type, int32_t totalWeight, int32_t id);
  void OnDropDownButtonClick();
  // The share text of a weight in a total: weight / total x 100 with two decimals and "%".
  static std::string ShareText(int32_t weight, int32_t totalWeight);
  const std::vector<engine::Ref<ChipEffectDescSlot>>& Lines() const { return _lines; }

 protected:
  void OnDestroy() override;

 private:
  int32_t _id = 0;
  std::vector<engine::Ref<ChipEffectDescSlot>> _lines;
};

}  // namespace game
