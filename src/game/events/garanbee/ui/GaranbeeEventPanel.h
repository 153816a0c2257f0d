#pragma once
// The garanbee tab of the event window ("EventTab_Garanbee", priority 110): the board
// (GaranbeeRoulettePanel), the spin button (a spin when one is owned, else the spin purchase),
// the skip-animation switch with its check mark, the season's remaining time, the probability
// button (GaranbeeInfoPopup) and the daily gem offer with its claim button, shown while today's
// gems are unclaimed. Every showing prepares the season through the manager (a no-op while it
// is active); the board is set up once, after the first preparation. Results show in the shared
// reward popup; this tab grants only through the manager.

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "game/events/hub/EventPanelBase.h"
#include "game/events/kit/EventCountdown.h"
#include "game/meta/currency/ECurrencyType.h"

namespace game {

class CurrencyManager;
class GaranbeeManager;
class GaranbeePurchasePanel;
class GaranbeeRoulettePanel;
class IAPManager;
class ItemDisplayComponent;
class RedDotComponent;
class RedDotManager;
struct GaranbeeSpinResult;

class GaranbeeEventPanel : public EventPanelBase, public IEventRelatedUI {
 public:
  static constexpr const char* PANEL_CLASS = "GaranbeeEventPanel";
  static constexpr int32_t PRIORITY = 110;
  static constexpr const char* SPIN_NODE = "Lobby.Event.Garanbee.Spin";
  static constexpr const char* DAILY_GEM_NODE = "Lobby.Event.Garanbee.DailyGem";

  engine::Ref<GaranbeeRoulettePanel> _roulettePanel;
  engine::Ref<GaranbeePurchasePanel> _purchasePanel;
  engine::Ref<engine::Button> _spinButton;
  engine::Ref<engine::Button> _skipToggleButton;
  engine::Ref<engine::GameObject> _skipCheckmark;
  engine::Ref<engine::Text> _remainingTimeText;
  engine::Ref<engine::Button> _probabilityButton;
  engine::Ref<ItemDisplayComponent> _dailyGemDisplay;
  engine::Ref<engine::Button> _dailyGemButton;

  EEventType EventType() const override { return EEventType::Garanbee; }
  int32_t Priority() const override { return PRIORITY; }
  std::string PanelClassName() const override { return PANEL_CLASS; }
  engine::Task<> InitializeAsync(std::shared_ptr<EventScheduleSO> schedule) override;
  engine::Task<> ShowAsync() override;
  void Hide() override;

  void OnSpinButtonClicked();
  void OnSkipToggleClicked();
  void OnOddsButtonClicked();
  void OnDailyGemButtonClicked();
  void OnRouletteSpinCompleted(const GaranbeeSpinResult& result);
  void OnIapPurchaseSuccess();
  void RefreshSkipToggle();
  void RefreshDailyGemDisplay();
  void RefreshRedDots();
  void SetupRedDots();
  void StartCountdown();
  void StopCountdown();
  // False once the season has ended (the text reads "00:00:00").
  bool UpdateRemainingTimeText();
  // The format arguments of a remaining time: whole days, hours of the day, minutes of the hour.
  static void SplitRemaining(int64_t seconds, int32_t& days, int32_t& hours, int32_t& minutes);

  GaranbeeManager* Manager() const { return _manager; }
  bool IsRouletteInitialized() const { return _isRouletteInitialized; }
  int32_t PopupCount() const { return _popupCount; }

 protected:
  void OnDestroy() override;

 private:
  void BindButtons();
  void ShowRewards(const std::map<ECurrencyType, int32_t>& rewards, const GaranbeeSpinResult* result);

  GaranbeeManager* _manager = nullptr;
  CurrencyManager* _currencyManager = nullptr;
  IAPManager* _iapManager = nullptr;
  RedDotManager* _redDotManager = nullptr;
  engine::Ref<RedDotComponent> _spinRedDot;
  engine::Ref<RedDotComponent> _dailyGemRedDot;
  engine::Ref<GaranbeeRoulettePanel> _subscribedRoulette;
  engine::Ref<GaranbeePurchasePanel> _subscribedPurchase;
  EventCountdown _countdown;
  bool _isRouletteInitialized = false;
  int32_t _popupCount = 0;
};

}  // namespace game
