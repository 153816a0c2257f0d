#pragma once
// The pass of a lucky event (the base of LuckyRollPassPopup, LuckyRoll2PassPopup and
// LuckyMinionPassPopup): the current level and XP against the next level's threshold, one row
// per pass level with its free and premium rewards and their claims, and claim all with its
// badge under the event's own pass node. Every XP change, level-up or claim while open redraws
// the rows. The premium track's store purchase is not offered here.

#include <cstdint>
#include <vector>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/object/Template.h"
#include "engine/object/Transform.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "game/events/kit/EEventType.h"
#include "game/events/kit/EventPass.h"
#include "game/ui/core/UIBase.h"

namespace game {

class LuckyEventManager;
class LuckyPassService;

class LuckyRollPassItemUI : public engine::Component {
 public:
  engine::Ref<engine::Text> _levelText;
  engine::Ref<engine::Text> _firstRewardAmountText;
  engine::Ref<engine::Button> _firstRewardButton;
  engine::Ref<engine::GameObject> _firstRewardClaimedOverlay;
  engine::Ref<engine::Text> _secondRewardAmountText;
  engine::Ref<engine::Button> _secondRewardButton;
  engine::Ref<engine::GameObject> _secondRewardClaimedOverlay;
  engine::Ref<engine::GameObject> _secondRewardLockedOverlay;

  void Setup(LuckyEventManager* manager, const EventPass::Row& row);
  void RefreshState();
  int32_t Level() const { return _row.level; }
  bool TryClaim(bool isPremium);

 private:
  LuckyEventManager* _manager = nullptr;
  EventPass::Row _row;
};

class LuckyPassPopup : public UIBase {
 public:
  engine::Ref<engine::Transform> _contentRoot;
  std::shared_ptr<const engine::GameObjectTemplate> _itemPrefab;
  engine::Ref<engine::Text> _progressText;
  engine::Ref<engine::Text> _currentLevelText;
  engine::Ref<engine::Button> _claimAllButton;
  engine::Ref<engine::Button> _closeButton;
  engine::Ref<engine::Button> _backgroundCloseButton;
  std::vector<engine::Ref<LuckyRollPassItemUI>> _items;

  virtual EEventType Kind() const = 0;
  LuckyEventManager* Manager() const;
  void BuildList();
  void RefreshAll();
  void OnClickClaimAll();
  void OnClickClose();

 protected:
  void OnCreate() override;
  void Opened(const UIParams& param) override;
  void Closed(const UIParams& param) override;

 private:
  void Unsubscribe();
  LuckyPassService* _subscribed = nullptr;
};

class LuckyRollPassPopup : public LuckyPassPopup {
 public:
  EEventType Kind() const override { return EEventType::LuckyRoll; }
};
class LuckyRoll2PassPopup : public LuckyRollPassPopup {
 public:
  EEventType Kind() const override { return EEventType::LuckyRoll2; }
};
class LuckyMinionPassPopup : public LuckyPassPopup {
 public:
  EEventType Kind() const override { return EEventType::LuckyMinion; }
};

}  // namespace game
