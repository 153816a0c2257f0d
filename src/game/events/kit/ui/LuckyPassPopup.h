#pragma once
// The pass of a lucky event (the base of LuckyRollPassPopup, LuckyRoll2PassPopup and
// LuckyMinionPassPopup): the current level and XP against the next level's threshold, one row
// per pass level with its free and premium rewards and their claims, and claim all with its
// badge under the event's own pass node. Every XP change, level-up or claim while open redraws
// the rows. The premium track is sold as a store product through the unlock button; the season's
// remaining time counts down once a second while open; on opening and on each level-up the list
// scrolls to the first row with a claimable reward (else the current level's row).

#include <cstdint>
#include <functional>
#include <string>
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
#include "game/events/kit/LuckyEventPolicy.h"
#include "game/events/kit/EventCountdown.h"
#include "game/events/kit/EventPass.h"
#include "game/events/kit/IEventPassTrack.h"
#include "game/meta/currency/ECurrencyType.h"
#include "game/ui/core/UIBase.h"
#include "game/ui/reddot/RedDotComponent.h"

namespace game {

class LuckyEventManager;
class LuckyPassService;

// Finds the pass a row or cell works on (the event's service may be replaced between calls).
using PassFinder = std::function<IEventPassTrack*()>;

struct EventScheduleSO;

// The premium reward of a pass row: claimable once its level is reached and the premium track
// is unlocked; a tap on a cell that cannot be claimed (locked, not reached, claimed) shows the
// reward's details instead.
class LuckyRollPassRewardItemUI : public engine::Component {
 public:
  engine::Ref<engine::Image> _rewardIcon;
  engine::Ref<engine::Image> _itemRarityBackground;
  engine::Ref<engine::Text> _rewardAmountText;
  engine::Ref<engine::Button> _rewardButton;
  engine::Ref<engine::GameObject> _claimableOverlay;
  engine::Ref<engine::GameObject> _claimedOverlay;
  engine::Ref<engine::GameObject> _lockedOverlay;
  engine::Ref<engine::GameObject> _unavailableOverlay;

  void Setup(LuckyEventManager* manager, int32_t level, ECurrencyType rewardType, int32_t rewardValue, bool isPremium);
  void Setup(PassFinder track, int32_t level, ECurrencyType rewardType, int32_t rewardValue, bool isPremium);
  void UpdateDisplay();
  void RefreshState();
  void OnClickReward();
  bool CanClaim() const { return _canClaim; }

 protected:
  void OnDestroy() override;

 private:
  PassFinder _track;
  int32_t _level = 0;
  bool _isPremium = true;
  ECurrencyType _rewardType = ECurrencyType::None;
  int32_t _rewardValue = 0;
  bool _canClaim = false;
};

// One pass level: its XP label, the free reward drawn in the row itself, the premium cell made
// once from `_rewardItemPrefab` under `_secondRewardContainer`, and the gauge halves joining it
// to the rows above and below.
class LuckyRollPassItemUI : public engine::Component {
 public:
  engine::Ref<engine::Text> _levelText;
  engine::Ref<engine::GameObject> _topGaugeBackground, _topGaugeFill, _bottomGaugeBackground, _bottomGaugeFill;
  engine::Ref<engine::Image> _firstRewardIcon, _firstRewardRarityBackground;
  engine::Ref<engine::Text> _firstRewardAmountText;
  engine::Ref<engine::Button> _firstRewardButton;
  engine::Ref<engine::GameObject> _firstRewardClaimableOverlay, _firstRewardClaimedOverlay;
  engine::Ref<engine::Transform> _secondRewardContainer;
  std::string _rewardItemPrefab;  // template path of the premium cell
  engine::Ref<engine::GameObject> _levelNotReachedOverlay;
  // The row's level mark in its locked and its unlocked look, for kinds whose rows have one: the
  // unlocked look once the current level reaches the row's, the locked one before.
  engine::Ref<engine::GameObject> _levelBoxLock, _levelBoxUnLock;
  // What the row logs when its premium cell template lacks the cell; the popup sets its kind's.
  const char* _cellMissingLog = "[LRPassItem] LuckyRollPassRewardItemUI missing on reward item prefab";

  struct GaugeState {
    bool topBackground, topFill, bottomBackground, bottomFill;
    bool operator==(const GaugeState&) const = default;
  };
  // The gauge of row `level` at the current level; a `maxLevel` of 0 or less is unknown (no
  // row is then treated as the last).
  static GaugeState GaugeFor(int32_t level, int32_t current, int32_t maxLevel);

  void Setup(LuckyEventManager* manager, const EventPass::Row& row);
  void Setup(PassFinder track, const EventPass::Row& row);
  void RefreshState();
  void UpdateGaugeState();
  int32_t Level() const { return _row.level; }
  void OnClickFreeClaim();
  bool TryClaim(bool isPremium);
  void ShowFreeRewardDetailPopup();
  LuckyRollPassRewardItemUI* PremiumCell() const { return _premiumRewardItem.Get(); }

 protected:
  void OnDestroy() override;
  // Kinds whose free reward is tapped only to claim it: the button takes taps only while the
  // reward can be claimed (otherwise it stays tappable until claimed and shows its details).
  bool _freeButtonOnlyWhileClaimable = false;
  // Kinds whose level label names the row's level, always shown (otherwise it shows the row's XP
  // threshold, only while that is above 0).
  bool _levelTextShowsLevel = false;

 private:
  void SetupPremiumCell();
  PassFinder _track;
  EventPass::Row _row;
  engine::Ref<LuckyRollPassRewardItemUI> _premiumRewardItem;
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
  engine::Ref<RedDotComponent> _claimAllButtonRedDot;
  engine::Ref<engine::Button> _closeButton;
  engine::Ref<engine::Button> _backgroundCloseButton;
  engine::Ref<engine::ScrollRect> _scrollRect;
  std::vector<engine::Ref<LuckyRollPassItemUI>> _items;

  virtual EEventType Kind() const = 0;
  // The kind's log lines for a row template without its row, and a cell template without its cell.
  struct MissingTemplateLogs {
    const char* row;
    const char* cell;
  };
  static MissingTemplateLogs MissingTemplateLogsOf(EEventType kind);
  // The manager of the pass shown: the lucky-minion one for its popup, else the lucky-roll one.
  virtual LuckyEventManager* Manager() const;
  // The pass shown (none while its event's manager or pass is missing), whether the popup may
  // fill in at all, its claim-all badge node and the product sold while no pass is found.
  virtual IEventPassTrack* Track() const;
  virtual bool IsPassReady() const;
  // Whether the event's manager exists at all: the purchase and claim-all taps need only that.
  virtual bool HasPassManager() const;
  virtual std::string PassNode() const;
  virtual std::string DefaultPremiumProductId() const;
  // Whether a store that is missing or not ready yet reads as still loading: the price shows
  // "loading" and a purchase tap toasts "iap_error_not_initialized" (the lucky passes show the
  // price as unavailable and name the product instead).
  virtual bool WaitsForStore() const { return false; }
  // Whether a pass without levels reads "0/0", or the XP against the next threshold (0) as any
  // other pass does.
  virtual bool ReadsZeroWithoutLevels() const { return true; }
  PassFinder TrackFinder() const;
  void BuildList();
  // The header, the rows, the premium button and the badge; a claim redraws all but the header.
  void RefreshAll();
  void RefreshProgress();
  void RefreshClaimStates();
  void RefreshRows();
  void RefreshPremiumButton();
  // What the pass's events redraw: a gain of XP or a level (then the scroll to the best row)
  // everything but the header, a claim the claim states.
  virtual void RefreshOnPassProgress() { RefreshAll(); }
  virtual void RefreshOnPassClaim() { RefreshClaimStates(); }
  // The claim-all badge under the event's pass node, lit while a reward waits.
  void SetupClaimAllButtonRedDot();
  void UpdateClaimAllButtonRedDot();
  void OnClickClaimAll();
  void OnClickClose();
  void OnClickUnlockPremium();

  // The season whose end the countdown shows: the active schedule of the manager's event (a
  // LuckyRoll pass falls back to the active LuckyRoll2 season); none without one.
  virtual std::shared_ptr<EventScheduleSO> FindSeason() const;
  // The countdown text for `season`: an ended season reads zero; empty without a season.
  static std::string RemainingTimeText(const EventScheduleSO* season);
  virtual void UpdateRemainingTimeText();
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
  void DestroyItems();
  void ScrollToLevel(int32_t target);
  engine::Task<> UnlockPremiumAsync(std::string productId);
  IEventPassTrack* _subscribed = nullptr;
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
// The lucky minion's pass rows and premium cells: the lucky roll's, on templates of their own.
class LuckyMinionPassRewardItemUI : public LuckyRollPassRewardItemUI {};
class LuckyMinionPassItemUI : public LuckyRollPassItemUI {};

// The lucky minion's pass fills in once its manager exists, initialised or not, and sells its own
// product when the pass service is missing.
class LuckyMinionPassPopup : public LuckyPassPopup {
 public:
  EEventType Kind() const override { return EEventType::LuckyMinion; }
  bool IsPassReady() const override { return Manager() != nullptr; }
  std::string DefaultPremiumProductId() const override {
    return LuckyEventPolicy::For(EEventType::LuckyMinion).passProduct;
  }
};

}  // namespace game
