#pragma once
// What the rank-up panels of the hero and the weapon skin tabs do alike. Each is a child object of
// its tab (not a screen of the UI manager): it opens only for an unlocked skin of its family that
// has a next rank, draws the current and the next rank's stars and the two rank-up costs, and
// ranks the skin up through SkinManager, paying with the first cost when it is affordable, else
// with the second; it closes after a rank-up. Both panel tweens run on unscaled time. A panel
// draws its family's own lines in UpdateUI.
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
class Transform;
}  // namespace engine

namespace game {

class CostUIComponent;
class CurrencyManager;
class SkinManager;

class SkinTabRankUpPopup : public engine::Component {
 public:
  engine::Ref<engine::Transform> popupPanel;
  engine::Ref<engine::Image> skinIcon;
  engine::Ref<engine::Image> skinBGImage;
  engine::Ref<engine::Button> closeButton;
  engine::Ref<engine::Button> closeButton2;
  engine::Ref<engine::Button> rankUpButton;
  engine::Ref<engine::Transform> currentRankContainer;
  engine::Ref<engine::Transform> nextRankContainer;
  engine::Ref<engine::GameObject> skinCostContainer;
  engine::Ref<CostUIComponent> skinCostComponent;
  engine::Ref<engine::GameObject> _costType1SelectedMark;
  engine::Ref<engine::GameObject> materialCostContainer;
  engine::Ref<CostUIComponent> materialCostComponent;
  engine::Ref<engine::GameObject> _costType2SelectedMark;
  std::shared_ptr<const engine::Sprite> starFilledSprite;
  std::shared_ptr<const engine::Sprite> starEmptySprite;

  void ShowPopup(const SkinRow& skinData);
  virtual void HidePopup();
  engine::Task<> RankUpSkinAsync();

  const SkinRow& CurrentSkinData() const { return _currentSkinData; }
  int32_t CurrentRank() const { return _currentRank; }
  int32_t TargetRank() const { return _targetRank; }
  // True from a successful ShowPopup until the closing tween has started.
  bool IsOpen() const { return _isOpen; }

 protected:
  explicit SkinTabRankUpPopup(ESkinType family) : _family(family) {}

  void Awake() override;
  void Start() override { FindManagers(); }
  void OnDestroy() override;

  virtual void UpdateUI() = 0;
  void FindManagers();
  // The next rank's row of the shown skin; null without the manager or a next rank.
  SkinRow NextSkinData() const;
  // Both star rows (current and target rank).
  void DrawRankStars();
  void UpdateCosts();
  void PlayCloseAnimation();

  SkinManager* _skinManager = nullptr;
  CurrencyManager* _currencyManager = nullptr;
  SkinRow _currentSkinData;
  int32_t _currentRank = 0;
  int32_t _targetRank = 0;

 private:
  ESkinType _family;
  bool _isOpen = false;
  engine::TweenPtr _panelTween;
};

}  // namespace game
