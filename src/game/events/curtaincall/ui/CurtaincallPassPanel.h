#pragma once
// The pass tab of the curtain-call shop: the level and experience ("{0}/{1}" and a slider of the
// way through the current level), the season countdown, one row per pass level (level box, gauge
// halves, free reward and a cell for each paid track), claim all, and the two unlock buttons with
// their store prices. Every decision is the pass service's; the tab redraws on its events. Rows
// exist only while the tab is shown. After a build the list scrolls to the first row with
// something to claim, else to the current level's row.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/object/Transform.h"
#include "engine/tasks/Task.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/util/TimeSpan.h"
#include "game/events/curtaincall/CurtainCallPassService.h"
#include "game/events/kit/EventCountdown.h"

namespace game {

struct EventScheduleSO;

// The cell of one paid track in a pass row.
class CurtaincallPassRewardItemUI : public engine::Component {
 public:
  engine::Ref<engine::Image> _rewardIcon;
  engine::Ref<engine::Image> _itemRarityBackground;
  engine::Ref<engine::Text> _rewardAmountText;
  engine::Ref<engine::Button> _rewardButton;
  engine::Ref<engine::GameObject> _claimableOverlay;
  engine::Ref<engine::GameObject> _claimedOverlay;
  engine::Ref<engine::GameObject> _lockedOverlay;
  engine::Ref<engine::GameObject> _unavailableOverlay;

  void Setup(CurtainCallPassService* passService, int32_t level, ECurrencyType rewardType, int32_t rewardValue,
             ECurtainCallPassTrack track);
  void UpdateDisplay();
  void RefreshState();
  void OnClickReward();
  bool CanClaim() const { return _canClaim; }

 protected:
  void OnDestroy() override;

 private:
  void ShowItemDetailPopup();

  CurtainCallPassService* _passService = nullptr;
  int32_t _level = 0;
  ECurtainCallPassTrack _track = ECurtainCallPassTrack::Gem;
  ECurrencyType _rewardType = ECurrencyType::None;
  int32_t _rewardValue = 0;
  bool _canClaim = false;
};

// One pass level.
class CurtaincallPassItemUI : public engine::Component {
 public:
  engine::Ref<engine::Text> _levelText;
  engine::Ref<engine::GameObject> _topGaugeBackground, _topGaugeFill, _bottomGaugeBackground, _bottomGaugeFill;
  engine::Ref<engine::GameObject> _levelBoxLock, _levelBoxUnLock;
  engine::Ref<engine::Image> _firstRewardIcon, _firstRewardRarityBackground;
  engine::Ref<engine::Text> _firstRewardAmountText;
  engine::Ref<engine::Button> _firstRewardButton;
  engine::Ref<engine::GameObject> _firstRewardClaimableOverlay, _firstRewardClaimedOverlay;
  engine::Ref<engine::GameObject> _firstRewardContainer;
  engine::Ref<engine::Transform> _secondRewardContainer, _thirdRewardContainer;
  std::string _rewardItemPrefab;  // the cell template's path
  engine::Ref<engine::GameObject> _levelNotReachedOverlay;

  void Setup(CurtainCallPassService* passService, const EventPass::Row* data);
  void RefreshState();
  int32_t Level() const { return _hasData ? _data.level : 0; }
  void OnClickFreeClaim() { TryClaim(ECurtainCallPassTrack::Free); }
  void TryClaim(ECurtainCallPassTrack track);
  CurtaincallPassRewardItemUI* PremiumCell() const { return _premiumRewardItem.Get(); }
  CurtaincallPassRewardItemUI* IapCell() const { return _iapRewardItem.Get(); }
  // The gauge halves and level box of a row: {top bg, top fill, bottom bg, bottom fill, reached}.
  struct GaugeState {
    bool topBackground, topFill, bottomBackground, bottomFill, levelBoxUnlocked;
    bool operator==(const GaugeState&) const = default;
  };
  static GaugeState GaugeFor(int32_t level, int32_t current, int32_t maxLevel);

 protected:
  void OnDestroy() override;

 private:
  void SetupFreeReward();
  engine::Ref<CurtaincallPassRewardItemUI> MakeCell(const engine::Ref<engine::Transform>& container,
                                                     ECurtainCallPassTrack track);
  void UpdateGaugeState();
  void SetGaugeState(const GaugeState& state);

  CurtainCallPassService* _passService = nullptr;
  EventPass::Row _data;
  bool _hasData = false;
  engine::Ref<CurtaincallPassRewardItemUI> _premiumRewardItem;
  engine::Ref<CurtaincallPassRewardItemUI> _iapRewardItem;
};

class CurtaincallPassPanel : public engine::Component {
 public:
  engine::Ref<engine::Text> _remainingTimeText;
  engine::Ref<engine::Slider> _progressSlider;
  engine::Ref<engine::Text> _progressText;
  engine::Ref<engine::Text> _currentLevelText;
  engine::Ref<engine::Button> _unlockGemTrackButton;
  engine::Ref<engine::Text> _unlockGemTrackButtonText;
  engine::Ref<engine::Button> _unlockIapTrackButton;
  engine::Ref<engine::Text> _unlockIapTrackButtonText;
  engine::Ref<engine::Button> _collectAllButton;
  engine::Ref<engine::Transform> _contentRoot;
  engine::Ref<engine::ScrollRect> _scrollRect;
  std::string _itemPrefab;  // the row template's path

  void SetActive(bool isActive);
  void RefreshUI();
  void RefreshProgress();
  void RefreshItems();
  void RefreshUnlockButtons();
  int32_t GetBestScrollTargetLevel() const;
  static std::string GetTrackPriceText(const std::string& productId);
  void UpdateRemainingTimeText();
  const std::vector<engine::Ref<CurtaincallPassItemUI>>& Items() const { return _items; }
  // Tests: the service in place of the manager's.
  void UsePassService(CurtainCallPassService* service) { _passService = service; }

  void OnClickUnlockGemTrack();
  void OnClickUnlockIapTrack();
  void OnClickCollectAll();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void BindButtons();
  void Subscribe();
  void Unsubscribe();
  void UpdateSchedule();
  void StartCountdown();
  void StopCountdown() { _countdown.Stop(); }
  void BuildList();
  void ClearList();
  engine::Task<> ScrollToBestItemAsync();
  engine::Task<> UnlockTrackAsync(std::string productId, ECurtainCallPassTrack track);

  std::vector<engine::Ref<CurtaincallPassItemUI>> _items;
  CurtainCallPassService* _passService = nullptr;
  std::shared_ptr<EventScheduleSO> _schedule;
  EventCountdown _countdown;
  bool _subscribed = false;
};

}  // namespace game
