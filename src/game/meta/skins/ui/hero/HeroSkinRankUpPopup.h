#pragma once
// The rank-up panel of the hero skin tab, a child object of the tab (not a screen of the UI
// manager). It compares the selected hero skin's current rank with the next one (stars, skill
// level, both damage bonuses, skill tooltips), shows the two rank-up costs and ranks the skin up
// through SkinManager, paying with the first cost when it is affordable, else with the second.
// Both panel tweens run on unscaled time.
//
// Elements: "PopupPanel", "RankUpButton", "CloseButton", "CloseButton2".

#include <cstdint>
#include <string>

#include "engine/object/Ref.h"
#include "game/meta/skins/SkinDataSO.h"
#include "game/meta/skins/ui/SkinScreenShared.h"
#include "game/meta/skins/ui/SkinTabRankUpPopup.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace game {

class HeroSkinRankUpPopup : public SkinTabRankUpPopup {
 public:
  static constexpr float OPEN_DURATION = SkinScreenShared::OPEN_DURATION;
  static constexpr float CLOSE_DURATION = SkinScreenShared::CLOSE_DURATION;

  HeroSkinRankUpPopup() : SkinTabRankUpPopup(ESkinType::Hero) {}

  engine::Ref<engine::Image> currentSkillIcon;
  engine::Ref<engine::Text> currentSkillLevelText;
  engine::Ref<engine::Image> nextSkillIcon;
  engine::Ref<engine::Text> nextSkillLevelText;
  engine::Ref<engine::Button> currentLevelTooltipButton;
  engine::Ref<engine::Button> nextLevelTooltipButton;
  engine::Ref<engine::GameObject> currentLevelTooltipPanel;
  engine::Ref<engine::GameObject> nextLevelTooltipPanel;
  engine::Ref<engine::Text> currentLevelTooltipText;
  engine::Ref<engine::Text> nextLevelTooltipText;
  engine::Ref<engine::Button> _curTooltipCloseButton;
  engine::Ref<engine::Button> _nextTooltipCloseButton;
  engine::Ref<engine::Text> currentCritDamageText;
  engine::Ref<engine::Text> nextCritDamageText;
  engine::Ref<engine::Text> currentUnitDamageText;
  engine::Ref<engine::Text> nextUnitDamageText;

  void HidePopup() override;
  void CloseAllTooltips();
  void ToggleCurrentLevelTooltip();
  void ToggleNextLevelTooltip();
  void OnSelectCostType(int32_t index);

  int32_t SelectedCostType() const { return _selectedCostType; }

 protected:
  void Awake() override;
  void OnDestroy() override;
  void UpdateUI() override;

 private:
  void UpdateSkillInfo();
  void UpdateBonuses();
  static std::string SkillDescriptionOf(const SkinDataSO& row);

  int32_t _selectedCostType = -1;
};

}  // namespace game
