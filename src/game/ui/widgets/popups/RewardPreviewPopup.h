#pragma once
// A light bubble that shows what a reward would contain, next to the element the player tapped,
// without granting anything. A screen keeps its own instance as a child element and calls it;
// the bubble shows and hides itself. Its animations run on scaled time. The background tap
// closes it; the close callback runs at once, before the bubble has finished shrinking.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/object/Template.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "game/meta/chips/Chip.h"
#include "game/meta/currency/RewardMap.h"
#include "game/meta/equipment/Equipment.h"

namespace game {

class ItemDisplayComponent;

class RewardPreviewPopup : public engine::Component {
 public:
  static constexpr float BUBBLE_OFFSET = 0.6f;  // of the panel's height, above or below the target

  engine::Ref<engine::RectTransform> _popupContainer;
  engine::Ref<engine::CanvasGroup> _background;
  engine::Ref<engine::Button> _backgroundButton;
  engine::Ref<engine::Image> _backgroundImage;
  engine::Ref<engine::Text> _titleText;
  std::string _defaultTitleLocalizationKey = "reward_preview_title";
  engine::Ref<engine::RectTransform> _rewardItemContainer;
  std::shared_ptr<const engine::GameObjectTemplate> _itemDisplayPrefab;
  std::shared_ptr<const engine::GameObjectTemplate> _chipItemPrefab;
  std::shared_ptr<const engine::GameObjectTemplate> _equipmentItemPrefab;
  float _animationDuration = 0.3f;

  void ShowPreview(const RewardMap* rewards, engine::RectTransform* targetTransform, std::function<void()> onClose,
                   const std::string& overrideTitle = {});
  void ShowPreview(const RewardMap* rewards, const std::vector<Chip>* generatedChips,
                   const std::vector<Equipment>* generatedEquipments, engine::RectTransform* targetTransform,
                   std::function<void()> onClose, const std::string& titleLocalizationKey = {},
                   const std::string& overrideTitle = {});
  void ClosePopup();

  // Where the bubble goes for a target at local point (x, y) of a canvas W×H, the panel being w×h.
  static engine::Vector2 BubblePosition(engine::Vector2 target, engine::Vector2 panel, engine::Vector2 canvas);
  const std::vector<engine::Ref<ItemDisplayComponent>>& ItemDisplays() const { return _itemDisplayComponents; }
  size_t OtherEntryCount() const { return _otherComponents.size(); }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void ClearEntries();
  void CreateEntries(const RewardMap* rewards, const std::vector<Chip>* chips, const std::vector<Equipment>* equipments);
  void PlaceNextTo(engine::RectTransform* target);
  void PlayShowAnimation();
  void StopAnimation();

  std::vector<engine::Ref<ItemDisplayComponent>> _itemDisplayComponents;
  std::vector<engine::Ref<engine::GameObject>> _otherComponents;
  engine::SequencePtr _showSequence;
  std::function<void()> _onCloseCallback;
};

}  // namespace game
