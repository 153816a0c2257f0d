#pragma once
// The rank-up panel of the weapon skin tab, a child object of the tab (not a screen of the UI
// manager). It compares the selected weapon skin's current rank with the next one (stars and the
// hero damage bonus), shows the two rank-up costs and ranks the skin up through SkinManager,
// paying with the first cost when it is affordable, else with the second.
//
// Elements: "PopupPanel", "RankUpButton", "CloseButton", "CloseButton2".

#include <cstdint>
#include <memory>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/tasks/Task.h"
#include "engine/tween/Tween.h"
#include "game/meta/skins/SkinDataSO.h"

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

class WeaponSkinRankUpPopup : public engine::Component {
 public:
  engine::Ref<engine::Transform> popupPanel;
  engine::Ref<engine::Image> skinIcon;
  engine::Ref<engine::Image> skinBGImage;
  engine::Ref<engine::Button> closeButton;
  engine::Ref<engine::Button> closeButton2;
  engine::Ref<engine::Button> rankUpButton;
  engine::Ref<engine::Transform> currentRankContainer;
  engine::Ref<engine::Transform> nextRankContainer;
  engine::Ref<engine::Text> currentDamageText;
  engine::Ref<engine::Text> nextDamageText;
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
  engine::Task<> RankUpSkinAsync();

  const SkinRow& CurrentSkinData() const { return _currentSkinData; }
  int32_t CurrentRank() const { return _currentRank; }
  int32_t TargetRank() const { return _targetRank; }
  // True from a successful ShowPopup until the closing tween has started.
  bool IsOpen() const { return _isOpen; }

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void FindManagers();
  void UpdateUI();

  SkinManager* _skinManager = nullptr;
  CurrencyManager* _currencyManager = nullptr;
  SkinRow _currentSkinData;
  int32_t _currentRank = 0;
  int32_t _targetRank = 0;
  bool _isOpen = false;
  engine::TweenPtr _panelTween;
};

}  // namespace game
