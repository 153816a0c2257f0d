#pragma once
// The infinity-craft event screen, opened by the lobby's infinity-craft button. It shows the
// conveyor with the slot up for claim, the free claim button or the purchase button with the
// store's price, the band's final reward, the siren chosen by the slot, the season countdown and
// the skip switch. A claim grants (the free slot through the manager, a paid one through the
// store, whose grant routing calls the manager), opens the box, shows the reward popup, advances
// the belt and moves the current slot on; a newly entered level band comes in from the belt's
// hidden start. Closing cuts a running claim short at its box opening or belt advance: the popup
// still shows, the slot still moves on and the state is saved at once.

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/object/Ref.h"
#include "engine/tasks/Cancellation.h"
#include "engine/tasks/Task.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/util/TimeSpan.h"
#include "game/events/hub/IEventPanel.h"
#include "game/events/infinity_craft/InfinityCraftManager.h"
#include "game/events/kit/EventCountdown.h"
#include "game/ui/core/UIBase.h"
#include "game/ui/widgets/items/ItemDisplayComponent.h"

namespace game {

class EventScheduleManager;
class IAPManager;
class InfinityCraftConveyorController;
class RedDotComponent;
class RedDotManager;
class ServerTimeManager;
class UIManager;
struct EventScheduleSO;

class InfinityCraftEventUI : public UIBase, public IEventRelatedUI {
 public:
  static constexpr const char* ClaimRedDotNodeID = "Lobby.Event.InfinityCraft.Claim";

  engine::Ref<InfinityCraftConveyorController> _conveyorController;
  engine::Ref<engine::Button> _freeClaimButton;
  engine::Ref<engine::GameObject> _freeClaimIndicator;
  engine::Ref<engine::Button> _paidClaimButton;
  engine::Ref<engine::GameObject> _paidClaimIndicator;
  engine::Ref<engine::Text> _paidPriceText;
  engine::Ref<engine::Text> _remainingTimeText;
  engine::Ref<engine::Button> _closeButton;
  engine::Ref<ItemDisplayComponent> _targetItem;
  std::vector<engine::Ref<engine::GameObject>> _sirenVfxObjects;
  engine::Ref<engine::Button> _skipToggleButton;
  engine::Ref<engine::GameObject> _skipCheckmark;

  engine::Task<> OpenedAsync(UIParams param) override;
  void Closed(const UIParams& param) override;

  void OnCloseClicked();
  void OnFreeClaimClicked();
  void OnPaidClaimClicked();
  void OnSkipToggleClicked();
  engine::Task<> HandleClaimAsync(bool isPaid);
  bool IsClaimInProgress() const { return _isClaimInProgress; }
  void RefreshActionArea();
  // "00:00:00" below one second, else the events' countdown format.
  static std::string FormatRemaining(int64_t seconds);
  void UpdateRemainingTimeText();

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  void LookUpServices();
  void BindButtons();
  void UnbindButtons();
  void SetIndicators(bool freeOn, bool paidOn);
  void PlaceLevelTransition();
  void RefreshFinalRewardDisplay();
  void SetSirens(int32_t sirenIndex);
  void StartCountdown();
  void StopCountdown();
  void CheckRedDot();
  engine::Task<bool> TryPurchasePaidSlotAsync();
  engine::Task<> ShowRewardPopupAsync(InfinityCraftManager::RewardMap rewards, std::vector<Chip> chips,
                                      std::vector<Equipment> equipments);

  InfinityCraftManager* _manager = nullptr;
  RedDotManager* _redDotManager = nullptr;
  IAPManager* _iapManager = nullptr;
  UIManager* _uiManager = nullptr;
  ServerTimeManager* _serverTimeManager = nullptr;
  EventScheduleManager* _eventScheduleManager = nullptr;
  std::shared_ptr<EventScheduleSO> _schedule;
  EventCountdown _countdown;
  std::optional<engine::CancellationTokenSource> _claimCts;
  bool _isClaimInProgress = false;
  engine::Ref<RedDotComponent> _claimRedDot;
};

}  // namespace game
