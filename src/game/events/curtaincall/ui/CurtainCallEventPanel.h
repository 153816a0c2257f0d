#pragma once
// The curtain-call tab of the event window. Initialising binds its four buttons once (shop,
// quests, ranking, how-to-play), badges the quest and shop buttons, initialises the mini game and
// relays its mode changes (subscribed once), and sets up the currency bar with the event's reward
// currency. Showing plays the event music (restored by Hide), enters the season through the
// manager, restores the mini game from the record, relays its mode, refreshes the bar, starts
// the season countdown (once a second of game time) and opens the previous-season reward popup
// when last season's rank reward waits. The ranking opens from 20000 points and once the server's
// unlock time has passed (an unreadable time does not lock it). A screen that is not in the build
// (quests, ranking, how-to-play) leaves its button without effect.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/object/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/util/TimeSpan.h"
#include "game/events/hub/EventPanelBase.h"
#include "game/events/kit/EventCountdown.h"

namespace game {

class CurtainCallManager;
class CurtainCallMiniGamePanel;
class CurtaincallProgressUI;
class RedDotComponent;
class TopCurrencyBoxComponent;

class CurtainCallEventPanel : public EventPanelBase {
 public:
  static constexpr const char* EventBGMFileName = "EventBGM";
  static constexpr float EventBGMVolume = 0.7f;
  static constexpr int32_t RankingPointThreshold = 20000;
  static constexpr const char* MISSIONS_NODE_ID = "Lobby.Event.CurtainCall.Missions";
  static constexpr const char* SHOP_NODE_ID = "Lobby.Event.CurtainCall.Shop";

  engine::Ref<engine::Button> _shopButton;
  engine::Ref<engine::Button> _questButton;
  engine::Ref<engine::Button> _rankingButton;
  engine::Ref<engine::Button> _tutorialButton;
  engine::Ref<RedDotComponent> _questRedDot;
  engine::Ref<RedDotComponent> _shopRedDot;
  engine::Ref<engine::Text> _titleText;
  engine::Ref<engine::Text> _remainingTimeText;
  engine::Ref<TopCurrencyBoxComponent> _topCurrencyBox;
  engine::Ref<CurtainCallMiniGamePanel> _miniGamePanel;
  engine::Ref<CurtaincallProgressUI> _progressUI;

  EEventType EventType() const override { return EEventType::CurtainCall; }
  int32_t Priority() const override { return 100; }
  std::string PanelClassName() const override { return "CurtainCallEventPanel"; }
  CurtainCallGameMode CurrentMode() const override;

  engine::Task<> InitializeAsync(std::shared_ptr<EventScheduleSO> schedule) override;
  engine::Task<> ShowAsync() override;
  void Hide() override;

  void StartCountdown();
  void StopCountdown();
  void UpdateRemainingTimeText();
  static std::string FormatCountdown(const engine::TimeSpan& remaining);
  bool IsCountdownRunning() const { return _countdown.IsRunning(); }

  void OnShopButtonClicked();
  void OnQuestButtonClicked();
  void OnRankingButtonClicked();
  void OnTutorialButtonClicked();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void TakeManager();
  void HandleMiniGameModeChanged(CurtainCallGameMode mode);
  engine::Task<> TryShowPreviousSeasonRewardPopupAsync();
  static void ShowScreenIfPresent(const char* typeName);
  static void ShowToastKey(const char* key);

  CurtainCallManager* _curtainCallManager = nullptr;
  EventCountdown _countdown;
};

}  // namespace game
