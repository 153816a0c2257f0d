#pragma once
// The built-in layouts of the generic popups: "UI/GachaProbabilityListPopup",
// "UI/GachaProbabilityDetailPopup" with their row "UI/GachaProbabilitySlot", and the reward
// preview bubble "UI/RewardPreviewPopup" (a widget a screen instantiates under itself). Elements
// are named after their fields. A template already registered at a path is left alone.

namespace game {

struct SupportPopupTemplates {
  static void RegisterAll();
};

}  // namespace game
