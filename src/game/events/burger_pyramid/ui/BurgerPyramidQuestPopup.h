#pragma once
// The burger pyramid's season quests: one row per quest condition, the lowest step of its ladder
// not yet claimed (a condition whose quests are all claimed is left out), claimable rows first.
// A row shows its count against the step's requirement (a lower step of a ladder may read
// 300/100), the tickets and the pass experience it pays, and a claim button with its badge under
// "Lobby.Event.BurgerPyramid.Missions.<id>". Every count change or claim while the popup is open
// rebuilds the list. The popup stays empty while the event is not active.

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
#include "game/events/burger_pyramid/BurgerPyramidQuestService.h"
#include "game/events/hub/IEventPanel.h"
#include "game/ui/core/UIBase.h"

namespace game {

class BurgerPyramidManager;
class ItemDisplayComponent;
class RedDotComponent;

class BurgerPyramidQuestItemUI : public engine::Component {
 public:
  static constexpr engine::Color _textActive{1.0f, 1.0f, 1.0f, 1.0f};
  static constexpr engine::Color _textInactive{103.0f / 255.0f, 103.0f / 255.0f, 103.0f / 255.0f, 1.0f};

  engine::Ref<engine::Text> _titleText;
  engine::Ref<engine::Text> _progressText;
  engine::Ref<ItemDisplayComponent> _rewardItemDisplay;
  engine::Ref<ItemDisplayComponent> _rewardXPDisplay;
  engine::Ref<engine::Button> _claimButton;
  engine::Ref<engine::GameObject> _claimedBadge;
  engine::Ref<engine::Text> _buttonText;

  void Setup(BurgerPyramidManager* manager, const BurgerPyramidQuestService::Row& row,
             const std::optional<BurgerPyramidQuestProgress>& progress);
  void OnClickClaim();
  int32_t QuestId() const { return _questId; }
  bool IsClaimable() const { return _claimButton && _claimButton->interactable(); }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void RefreshRedDot();
  void ShowRewardPopup();

  BurgerPyramidManager* _manager = nullptr;
  int32_t _questId = 0;
  int32_t _xpAmount = 0;
  int32_t _rewardAmount = 0;
  ECurrencyType _xpCurrency = ECurrencyType::LuckyRollXP;
  ECurrencyType _rewardCurrency = ECurrencyType::BurgerPyramidCurrency;
  engine::Ref<RedDotComponent> _redDot;
};

class BurgerPyramidQuestPopup : public UIBase, public IEventRelatedUI {
 public:
  engine::Ref<engine::Text> _titleText;
  engine::Ref<engine::Button> _closeButton;
  engine::Ref<engine::Button> _backgroundCloseButton;
  engine::Ref<engine::Transform> _contentRoot;
  engine::Ref<engine::ScrollRect> _scrollRect;
  std::shared_ptr<const engine::GameObjectTemplate> _itemPrefab;
  std::vector<engine::Ref<BurgerPyramidQuestItemUI>> _items;

  void BuildList();
  void ClearList();
  void OnClickClose();
  // 0 claimable, 1 not reached (or no state), 2 claimed.
  static int32_t GetQuestPriority(const std::optional<BurgerPyramidQuestProgress>& progress);

 protected:
  void OnCreate() override;
  void Opened(const UIParams& param) override;
  void Closed(const UIParams& param) override;
  void OnDestroy() override;

 private:
  void Unsubscribe();
  BurgerPyramidQuestService* _subscribed = nullptr;
};

}  // namespace game
