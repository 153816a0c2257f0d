#pragma once
// The burger pyramid's tab of the event window ("EventTab_BurgerPyramid", priority 115): the
// remaining time, the top currency box (gems, tickets, reward coins), the shop, quest, pass,
// exchange, tutorial and winners buttons (the first three with badges), the pyramid
// (BurgerPyramidRoulettePanel), the skip switch, the progress track by the season's spins with
// claim all and a scroll to the next stop, the guaranteed target (its display, the spins left to
// the global guarantee, its name, the finger and the claim effect while it waits), and the two
// winners notice lines. Showing prepares the season through the manager and redraws; the first
// showing of a season opens the tutorial. Past the last stop the bar measures towards the largest
// int, as the last stop's own bar does.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/object/Ref.h"
#include "engine/object/Template.h"
#include "engine/object/Transform.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "game/events/hub/EventPanelBase.h"
#include "game/events/kit/ui/SpinEventPanelBase.h"
#include "game/events/kit/EventCountdown.h"
#include "game/events/kit/ui/WinnersTicker.h"
#include "game/meta/currency/ECurrencyType.h"

namespace game {

class BurgerPyramidManager;
class BurgerPyramidProgressRewardItemUI;
class BurgerPyramidRoulettePanel;
class BurgerPyramidTargetDisplayComponent;
class RedDotComponent;
class TopCurrencyBoxComponent;
struct BurgerPyramidSpinResult;
struct BurgerPyramidTargetGrantedEventData;

class BurgerPyramidEventPanel : public SpinEventTrackPanel<BurgerPyramidProgressRewardItemUI>, public IEventRelatedUI {
 public:
  static constexpr const char* RedDotPrefix = "Lobby.Event.BurgerPyramid";

  engine::Ref<BurgerPyramidRoulettePanel> _roulettePanel;
  engine::Ref<BurgerPyramidTargetDisplayComponent> _guaranteedTargetDisplay;
  engine::Ref<engine::Button> _guaranteedTargetButton;
  engine::Ref<engine::Text> _guaranteedSkinNameText;

  EEventType EventType() const override { return EEventType::BurgerPyramid; }
  int32_t Priority() const override { return 115; }
  std::string PanelClassName() const override { return "BurgerPyramidEventPanel"; }
  engine::Task<> InitializeAsync(std::shared_ptr<EventScheduleSO> schedule) override;
  engine::Task<> ShowAsync() override;
  void Hide() override;

  BurgerPyramidManager* Manager() const { return _manager; }
  const std::vector<engine::Ref<BurgerPyramidProgressRewardItemUI>>& ProgressItems() const { return _progressItems; }
  ECurrencyType GuaranteedTargetRewardType() const { return _guaranteedTargetRewardType; }

  void SetupSkipToggle();
  void OnSkipToggleChanged(bool value);
  void SetupTopCurrencyBox();
  void BuildProgressItems();
  void ClearProgressItems();
  void RefreshProgress();
  // The bar's fill for `total` season spins over stops needing `required` spins (index order).
  static float ProgressFill(int32_t total, const std::vector<int32_t>& required);
  void RefreshProgressItems();
  BurgerPyramidProgressRewardItemUI* ScrollTargetItem() const;
  void ScrollToTargetReward() override;
  engine::Task<> ClaimProgressRewardAsync(BurgerPyramidProgressRewardItemUI* item);
  engine::Task<> ClaimAllProgress();
  void SetupTargetSkinPreview();
  void RefreshGuaranteedRewardUI();
  void RefreshGuaranteedSpinsRemainingText();
  void StartCountdown();
  // The countdown's text: the remaining time, or the zero text once the season has ended.
  std::string RemainingTimeText() const;

  void OnShopButtonClicked();
  void OnQuestButtonClicked();
  void OnPassButtonClicked();
  void OnExchangeButtonClicked();
  void OnTutorialButtonClicked();
  void OnRewardInfoButtonClicked();
  void OnClaimAllButtonClicked();

 protected:
  void OnEnable() override;
  void ReleaseOnDestroy() override;

 private:
  void BindButtons();
  void SetupRedDots();
  void Unsubscribe();
  const std::vector<EventRecordListItem>* NoticeList() const override;
  void OnSpinCompleted(const BurgerPyramidSpinResult& result);
  void OnTargetGranted(const BurgerPyramidTargetGrantedEventData& data);

  BurgerPyramidManager* _manager = nullptr;
  BurgerPyramidManager* _subscribedManager = nullptr;
  engine::Ref<BurgerPyramidRoulettePanel> _subscribedRoulette;
  engine::EventHandle _feedHandle = 0;
  bool _brokerSubscribed = false;
  std::vector<engine::Ref<BurgerPyramidProgressRewardItemUI>> _progressItems;
  ECurrencyType _guaranteedTargetRewardType = ECurrencyType::None;
  bool _isFirstShow = false;
};

}  // namespace game
