#pragma once
// A small bubble that shows what one stage treasure box holds (or just yielded): a title for the
// box type and one icon per reward (currencies with an amount above 0, then chips, then
// equipment), placed next to the tapped box and kept inside the canvas. It lives hidden inside
// its owner's screen and grants nothing. Showing again replaces the icons and restarts the
// pop-in; a tap on the backdrop closes it, and the owner's close callback runs at once, before
// the hide animation ends.

#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "engine/core/Vector2.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/object/Template.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "game/battle/stage/ETreasureBoxType.h"
#include "game/meta/currency/ECurrencyType.h"

namespace game {

class Chip;
class Equipment;
class ItemDisplayComponent;

class TreasureBoxPreviewPopup : public engine::Component {
 public:
  using RewardList = std::vector<std::pair<ECurrencyType, int32_t>>;
  static constexpr float ICON_POP_SECONDS = 0.3f;
  static constexpr float ICON_SPACING_SECONDS = 0.1f;

  engine::Ref<engine::RectTransform> _popupContainer;
  engine::Ref<engine::CanvasGroup> _backgroundCanvasGroup;
  engine::Ref<engine::Image> _backgroundImage;
  engine::Ref<engine::Button> _backgroundButton;
  engine::Ref<engine::Text> _treasureBoxTypeText;
  engine::Ref<engine::Transform> _rewardItemContainer;
  std::shared_ptr<const engine::GameObjectTemplate> _currencyIconPrefab;
  std::shared_ptr<const engine::GameObjectTemplate> _chipCellPrefab;
  std::shared_ptr<const engine::GameObjectTemplate> _equipmentCellPrefab;
  float _animationDuration = 0.3f;

  void ShowPreview(ETreasureBoxType type, const RewardList* rewards, engine::RectTransform* target,
                   std::function<void()> onClose);
  void ShowPreview(ETreasureBoxType type, const RewardList* rewards, const std::vector<std::shared_ptr<Chip>>* chips,
                   const std::vector<std::shared_ptr<Equipment>>* equipments, engine::RectTransform* target,
                   std::function<void()> onClose);
  void ClosePopup();

  // Where the bubble (size) goes beside a target point of a canvas (size, origin at its centre):
  // above the target, below it when the top would leave the canvas, centred vertically when
  // neither fits; moved inside the left or right edge.
  static engine::Vector2 PlaceNear(engine::Vector2 target, engine::Vector2 bubble, engine::Vector2 canvas);
  static std::string TitleOf(ETreasureBoxType type);

  size_t ShownIconCount() const { return _itemDisplayComponents.size() + _otherComponents.size(); }
  bool IsShowing() const { return _showing; }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void ClearContent();
  void PositionPopupNearTarget(engine::RectTransform* target);
  engine::GameObject* MakeCell(const std::shared_ptr<const engine::GameObjectTemplate>& prefab, const char* what);

  engine::SequencePtr _showSequence;
  std::vector<engine::Ref<ItemDisplayComponent>> _itemDisplayComponents;
  std::vector<engine::Ref<engine::Component>> _otherComponents;
  std::function<void()> _onCloseCallback;
  bool _showing = false;
};

}  // namespace game
