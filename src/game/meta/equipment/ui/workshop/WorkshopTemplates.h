#pragma once
// The built-in layouts of the equipment workshop ("UI/EquipmentWorkShopPopup" with its three
// tabs), of the dismantle list's cell ("UI/EquipmentDismantleItem"), of the enhancement cell
// ("UI/EquipmentEnhancementItem") and of the refine result
// popup ("UI/EquipmentRefineResultPopup"). A template already registered at a path is left alone.

namespace game {

struct WorkshopTemplates {
  static void RegisterAll();
};

}  // namespace game
