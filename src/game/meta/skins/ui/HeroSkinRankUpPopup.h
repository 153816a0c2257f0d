#pragma once
// The rank-up panel of the hero skin tab, a child object of the tab (not a screen of the UI
// manager). It compares the selected hero skin's current rank with the next one (stars, skill
// level, both damage bonuses, skill tooltips), shows the two rank-up costs and ranks the skin up
// through SkinManager, paying with the first cost when it is affordable, else with the second.
// Both panel tweens run on unscaled time.
//
// Elements: "PopupPanel", "RankUpButton", "CloseButton", "CloseButton2".

#include <cstdint>
#include <memory>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/tasks/Task.h"
#include "engine/tween/Tween.h"
#include "game/meta/skins/SkinDataSO.h"
#include "game/meta/skins/ui/SkinScreenShared.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Sprite;
class Text;
class Transform;
}  // namespace engine

namespace game {

class CostUIComponent;
class CurrencyManager;
class SkinManager;

class HeroSkinRankUpPopup : public engine::Component {
 public:
  static constexpr float OPEN_DURATION = SkinScreenShared::OPEN_DURATION;
  static constexpr float CLOSE_DURATION = SkinScreenShared::CLOSE_DURATION;

  engine::Ref<engine::Transform> popupPanel;
  engine::Ref<engine::Image> skinIcon;
  engine::Ref<engine::Image> skinBGImage;
  engine::Ref<engine::Button> closeButton;
  engine::Ref<engine::Button> closeButton2;
  engine::Ref<engine::Button> rankUpButton;
  engine::Ref<engine::Transform> currentRankContainer;
  engine::Ref<engine::Transform> nextRankContainer;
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
  engine::Ref<engine::GameObject> skinCostContainer;
  engine::Ref<CostUIComponent> skinCostComponent;
  engine::Ref<engine::GameObject> _costType1SelectedMark;
  engine::Ref<engine::GameObject> materialCostContainer;
  engine::Ref<CostUIComponent> materialCostComponent;
  engine::Ref<engine::GameObject> _costType2SelectedMark;
  std::shared_ptr<const engine::Sprite> starFilledSprite;
  std::shared_ptr<const engine::Sprite> starEmptySprite;

  void ShowPopup(const SkinRow& skinData);
  void HidePopup();
  void CloseAllTooltips();
  void ToggleCurrentLevelTooltip();
  void ToggleNextLevelTooltip();
  engine::Task<> RankUpSkinAsync();
  void OnSelectCostType(int32_t index);

  const SkinRow& CurrentSkinData() const { return _currentSkinData; }
  int32_t CurrentRank() const { return _currentRank; }
  int32_t TargetRank() const { return _targetRank; }
  int32_t SelectedCostType() const { return _selectedCostType; }
  // True from a successful ShowPopup until the closing tween has started.
  bool IsOpen() const { return _isOpen; }

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void FindManagers();
  void UpdateUI();
  void UpdateStars(engine::Transform* container, int32_t rank);
  void UpdateSkillInfo();
  void UpdateBonuses();
  void UpdateCosts();
  void PlayOpenAnimation();
  void PlayCloseAnimation();
  static std::string SkillDescriptionOf(const SkinDataSO& row);

  SkinManager* _skinManager = nullptr;
  CurrencyManager* _currencyManager = nullptr;
  SkinRow _currentSkinData;
  int32_t _currentRank = 0;
  int32_t _targetRank = 0;
  int32_t _selectedCostType = -1;
  bool _isOpen = false;
  engine::TweenPtr _panelTween;
};

}  // namespace game
