#pragma once
// One rarity row of an item's drop-chance list: the rarity frame with the item's icon, the
// chance ("70.00%") and, for equipment, the tier.

#include <cstdint>
#include <string>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "game/meta/chips/EChipRarityType.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace game {

class ItemDropRateSlot : public engine::Component {
 public:
  engine::Ref<engine::GameObject> _tierBox;
  engine::Ref<engine::Text> _tierText;
  engine::Ref<engine::Image> _icon;
  engine::Ref<engine::Image> _rarityBackground;
  engine::Ref<engine::Text> _dropRateText;

  // A chip rarity row (no tier); dropRate is a fraction (0.7 -> "70.00%").
  void UseSlot(const std::string& iconPath, float dropRate, EChipRarityType rarity);
  // An equipment rarity row with its tier.
  void UseSlot(int32_t tier, const std::string& iconPath, float dropRate, EChipRarityType rarity);
  engine::Image* IconImage() const { return _icon.Get(); }

 private:
  void Fill(const std::string& iconPath, float dropRate, EChipRarityType rarity);
};

}  // namespace game
