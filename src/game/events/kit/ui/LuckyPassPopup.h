#pragma once
// The pass of a lucky event (the base of LuckyRollPassPopup, LuckyRoll2PassPopup and
// LuckyMinionPassPopup): the current level and XP against the next level's threshold, one row
// per pass level with its free and premium rewards and their claims, and claim all with its
// badge under the event's own pass node. Every XP change, level-up or claim while open redraws
// the rows. The premium track is sold as a store product through the unlock button; the season's
// remaining time counts down once a second while open; on opening and on each level-up the list
// scrolls to the first row with a claimable reward (else the current level's row).

#include <cstdint>
#include <vector>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/object/Template.h"
#include "engine/object/Transform.h"
#include "engine/tasks/Task.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "game/events/kit/EEventType.h"
#include "game/events/kit/EventCountdown.h"
#include "game/events/kit/EventPass.h"
#include "game/ui/core/UIBase.h"

namespace game {

class LuckyEventManager;
class LuckyPassService;
struct EventScheduleSO;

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
  engine::Ref<engine::Slider> _progressSlider;
  engine::Ref<engine::Text> _remainingTimeText;
  engine::Ref<engine::Button> _premiumUnlockButton;
  engine::Ref<engine::Text> _premiumUnlockButtonText;
  engine::Ref<engine::Button> _claimAllButton;
  engine::Ref<engine::Button> _closeButton;
  engine::Ref<engine::Button> _backgroundCloseButton;
  engine::Ref<engine::ScrollRect> _scrollRect;
  std::vector<engine::Ref<LuckyRollPassItemUI>> _items;

  virtual EEventType Kind() const = 0;
  // The manager of the pass shown: the lucky-minion one for its popup, else the lucky-roll one.
  virtual LuckyEventManager* Manager() const;
  void BuildList();
  void RefreshAll();
  void RefreshPremiumButton();
  void OnClickClaimAll();
  void OnClickClose();
  void OnClickUnlockPremium();

  // The season whose end the countdown shows: the active schedule of the manager's event (a
  // LuckyRoll pass falls back to the active LuckyRoll2 season); none without one.
  std::shared_ptr<EventScheduleSO> FindSeason() const;
  // The countdown text for `season`: an ended season reads zero; empty without a season.
  static std::string RemainingTimeText(const EventScheduleSO* season);
  void UpdateRemainingTimeText();
  void StartRemainingTimeCountdown();
  void StopRemainingTimeCountdown() { _countdown.Stop(); }
  bool IsCountdownRunning() const { return _countdown.IsRunning(); }

  // The first level, in ascending order, with a claimable free or premium reward; else the
  // current level, at least 1; 0 without a pass or rows.
  int32_t GetBestScrollTargetLevel() const;
  engine::Task<> ScrollToBestItemAsync();

 protected:
  void OnCreate() override;
  void OnDestroy() override;
  void Opened(const UIParams& param) override;
  void Closed(const UIParams& param) override;

 private:
  void Unsubscribe();
  engine::Task<> UnlockPremiumAsync(std::string productId);
  LuckyPassService* _subscribed = nullptr;
  EventCountdown _countdown;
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
