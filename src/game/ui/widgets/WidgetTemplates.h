#pragma once
// The built-in templates of the shared item widgets and their popups: the item tile
// ("UI/ItemDisplayComponent"), the obtain-place row ("UI/AcquisitionPathDisplayComponent"), the
// item detail popup ("UI/ItemDetailPopupUI") and the reward claim popup
// ("UI/RewardClaimPopupUI"). A template already registered at a path is left alone.

#include <string>

namespace game {

struct WidgetTemplates {
  static std::string ItemDisplayPath();
  static std::string AcquisitionPathRowPath();
  static void RegisterAll();
};

}  // namespace game
