#pragma once
// The rank-up popup of one unit skin, opened with the skin's picked row: the current and the next
// rank side by side (critical damage "critical_damage_format", the race bonus "unitskin_effect" and
// the stars), the skill levels and the two costs (the skin's own currency, and the material only
// when it is set and costs at least 1). Confirm pays with the first currency when it is
// affordable, else with the second, and closes the popup on success; it is interactable exactly
// while the skin can be ranked up. Without a parameter the popup binds nothing and shows nothing;
// with a parameter that is no unit skin row it binds its buttons and shows nothing.
//
// Elements: "ConfirmButton", "CloseButton", "BackgroundButton", "SkinCostContainer",
// "MaterialCostContainer", "CurrentEffectValue1Text", "NextEffectValue1Text".

#include <memory>
#include <vector>

#include "engine/object/Ref.h"
#include "engine/tasks/Task.h"
#include "game/ui/core/UIBase.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Sprite;
class Text;
}  // namespace engine

namespace game {

struct UnitSkinDataSO;
class CostUIComponent;
class CurrencyManager;
class UIManager;
class UnitSkinManager;

class UnitSkinRankUpPopupUI : public UIBase {
 public:
  engine::Ref<engine::Image> skinIcon;
  engine::Ref<engine::Image> skinBGImage;
  engine::Ref<engine::Text> _currentEffectValue1Text;
  engine::Ref<engine::Text> _currentEffectValue2Text;
  std::vector<engine::Ref<engine::Image>> _currentRankImages;
  engine::Ref<engine::Text> _nextEffectValue1Text;
  engine::Ref<engine::Text> _nextEffectValue2Text;
  std::vector<engine::Ref<engine::Image>> _nextRankImages;
  engine::Ref<engine::GameObject> skinCostContainer;
  engine::Ref<CostUIComponent> skinCostComponent;
  engine::Ref<engine::GameObject> materialCostContainer;
  engine::Ref<CostUIComponent> materialCostComponent;
  engine::Ref<engine::Button> _confirmButton;
  engine::Ref<engine::Button> _closeButton;
  engine::Ref<engine::Button> _backgroundButton;
  engine::Ref<engine::Image> currentSkillIcon;
  engine::Ref<engine::Text> currentSkillLevelText;
  engine::Ref<engine::Image> nextSkillIcon;
  engine::Ref<engine::Text> nextSkillLevelText;
  std::shared_ptr<const engine::Sprite> starFilledSprite;
  std::shared_ptr<const engine::Sprite> starEmptySprite;

  void Opened(const UIParams& param) override;
  const std::shared_ptr<const UnitSkinDataSO>& CurrentSkinData() const { return _currentSkinData; }
  engine::Task<> RankUpAsync();

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  void UpdateDisplay();
  void RefreshConfirmState();

  std::shared_ptr<const UnitSkinDataSO> _currentSkinData;
  UnitSkinManager* _unitSkinManager = nullptr;
  CurrencyManager* _currencyManager = nullptr;
  UIManager* _uiManager = nullptr;
};

}  // namespace game
