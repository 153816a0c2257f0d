#pragma once
// The wasteland revival's season quests: one row per quest condition, the lowest step of its
// ladder not yet claimed, claimable rows first; conditions in the manager's order (login days,
// then ads, then the rest). A row shows its count against the requirement, the water it pays,
// and a claim button only while the quest can be claimed; a claim shows the water in the reward
// popup. Every count change or claim while open rebuilds the list. The popup stays empty while
// the manager is not initialised.

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/object/Template.h"
#include "engine/object/Transform.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "game/events/hub/IEventPanel.h"
#include "game/events/wasteland_revival/WastelandRevivalQuestController.h"
#include "game/meta/currency/ECurrencyType.h"
#include "game/ui/core/UIBase.h"

namespace game {

class ItemDisplayComponent;
class WastelandRevivalManager;

class WastelandRevivalQuestItemUI : public engine::Component {
 public:
  engine::Ref<engine::Text> _titleText;
  engine::Ref<engine::Text> _descText;
  engine::Ref<engine::Text> _progressText;
  engine::Ref<engine::Slider> _progressSlider;
  engine::Ref<ItemDisplayComponent> _rewardItemDisplay;
  engine::Ref<engine::Text> _rewardAmountText;
  engine::Ref<engine::Button> _claimButton;
  engine::Ref<engine::GameObject> _claimedBadge;

  void Setup(WastelandRevivalManager* manager, const WastelandRevivalQuestController::Row& row,
             const std::optional<WREventQuestProgress>& progress);
  void RefreshProgress(const std::optional<WREventQuestProgress>& progress);
  void OnClickClaim();
  int32_t QuestId() const { return _questId; }

 protected:
  void OnDestroy() override;

 private:
  void ShowRewardPopup();

  int32_t _questId = 0;
  WastelandRevivalManager* _manager = nullptr;
  int32_t _rewardAmount = 0;
  int32_t _requiredValue = 1;  // the row's requirement, read while no state is given
  ECurrencyType _rewardCurrency = ECurrencyType::WasteLandCurrency_Water;
};

class WastelandRevivalQuestUI : public UIBase, public IEventRelatedUI {
 public:
  engine::Ref<engine::Text> _titleText;
  engine::Ref<engine::Button> _closeButton;
  engine::Ref<engine::Button> _backgroundCloseButton;
  engine::Ref<engine::Transform> _contentRoot;
  engine::Ref<engine::ScrollRect> _scrollRect;
  std::shared_ptr<const engine::GameObjectTemplate> _itemPrefab;
  std::vector<engine::Ref<WastelandRevivalQuestItemUI>> _items;

  void BuildList();
  void ClearList();
  void OnClickClose();

 protected:
  void OnCreate() override;
  void Opened(const UIParams& param) override;
  void Closed(const UIParams& param) override;
  void OnDestroy() override;

 private:
  void Unsubscribe();
  WastelandRevivalManager* _subscribed = nullptr;
};

}  // namespace game
