#pragma once
// A rarity frame sprite and the localised rarity name for a chip, a chip rarity or an equipment
// rarity. The frames are one per grade in grade order (index 0 = the lowest); a grade without a
// frame in the list clears the frame image instead of reading past the list.

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/ui/Graphic.h"
#include "game/meta/chips/EChipRarityType.h"
#include "game/meta/equipment/EquipmentRarity.h"

namespace game {

class Chip;

class RarityLabelComponent : public engine::Component {
 public:
  std::vector<std::shared_ptr<const engine::Sprite>> _chipRarityFrames;
  engine::Ref<engine::Image> _chipRarityFrame;
  engine::Ref<engine::Text> _chipRarityText;

  // The shipped grade frames, Common to Transcend ("Sprites/UI/ItemFrame/UI_frame_item_<grade>"),
  // that every laid-out rarity label carries; the first five serve the equipment grades.
  static std::vector<std::shared_ptr<const engine::Sprite>> ShippedGradeFrames();
  // Lays the label out with the shipped frames: a white (untinted), sliced frame image and its
  // text.
  void UseShippedGradeFrames(engine::Image* frame, engine::Text* text);

  void Initialize(const Chip& chip);
  void Initialize(EChipRarityType rarity);
  void Initialize(EquipmentRarity rarity);

  // "grade_1" (Common) up to "grade_7" (Transcend) from "LocalizationTables"; "Default" otherwise.
  static std::string GetRarityDisplayName(EChipRarityType rarity);
  // "grade_1" (Common) up to "grade_5" (Legendary); "Default" otherwise.
  static std::string GetRarityDisplayNameByEquipment(EquipmentRarity rarity);

 private:
  void Apply(const std::string& text, int grade, int gradeCount);
};

}  // namespace game
