#pragma once
// The lucky dungeon's lobby (popup layer, beneath it the dungeon list): the lucky stages 5000 to
// 5999, stage 5000 + k open once 10 x k elite stages are cleared (the first listed stage always
// is), the record on the selected stage, the boss slot machine spun onto the selected stage's
// boss, the tickets owned ("challenge_count_format" with the count and 2) or, with none, the time
// to the next UTC midnight, the day's ticket grant with its toast, the gem buy panel, and a run:
// one ticket and 10 stamina, then the battle in the lucky mode on the selected stage.
//
// A run that does not start costs nothing: the ticket and the stamina are checked before the
// battle load, and a load that fails gives both back. Closing for the run hides the screen once
// through the UI manager. Main thread only; every step after a wait checks that the screen still
// exists.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/object/Ref.h"
#include "engine/tasks/Cancellation.h"
#include "engine/tasks/Task.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "game/ui/core/UIBase.h"

namespace game {

class BossSlotMachineController;
struct StageDataSO;
class CurrencyManager;
class LuckyDungeonManager;
class RedDotComponent;
class TopCurrencyBoxComponent;
struct CurrencyChangedEventData;

class LobbyDungeonLuckyUI : public UIBase {
 public:
  static constexpr int32_t STAGE_STAMINA_COST = 10;
  static constexpr int32_t FIRST_LUCKY_STAGE = 5000;
  static constexpr int32_t LAST_LUCKY_STAGE = 5999;
  static constexpr int32_t ELITE_STAGES_PER_LUCKY_STAGE = 10;
  static constexpr int32_t GRANT_REFRESH_DELAY_MS = 100;
  static constexpr int32_t COUNTDOWN_INTERVAL_MS = 1000;

  // A whole number shown on the screen that runs its observer on every change.
  class ObservedInt {
   public:
    int32_t Value() const { return _value; }
    void Set(int32_t value) {
      if (value == _value) return;
      _value = value;
      if (_observer) _observer(value);
    }
    // Runs at once with the current value, then on every change.
    void Observe(std::function<void(int32_t)> observer) {
      _observer = std::move(observer);
      if (_observer) _observer(_value);
    }
    void Stop() { _observer = {}; }

   private:
    int32_t _value = 0;
    std::function<void(int32_t)> _observer;
  };

  // ---- layout ----
  engine::Ref<engine::Button> _prevSubButton;
  engine::Ref<engine::Button> _nextSubButton;
  engine::Ref<engine::Text> _stageNumberText;
  engine::Ref<engine::Button> _stageInfoButton;
  engine::Ref<engine::Button> _cancelButton;
  engine::Ref<engine::Button> _gameStartButton;
  engine::Ref<engine::Text> _gameStartText;
  engine::Ref<RedDotComponent> _gameStartRedDot;
  engine::Ref<engine::Text> _bestDefenseRecordText;
  engine::Ref<engine::GameObject> _clearOverlay;
  engine::Ref<engine::GameObject> _buyPanel;
  engine::Ref<engine::Button> _confirmButton;
  engine::Ref<engine::Text> _confirmButtonText;
  engine::Ref<engine::Button> _exitButton;
  engine::Ref<engine::Button> _exitButton2;
  engine::Ref<engine::Text> _gemAmountText;
  engine::Ref<engine::Text> _purchaseMessageText;
  engine::Ref<engine::Text> _remainingPurchaseCountText;
  engine::Ref<engine::Button> _gemPopupButton;
  engine::Ref<engine::Button> _ruleButton;
  engine::Ref<BossSlotMachineController> _slotMachineController;
  engine::Ref<TopCurrencyBoxComponent> _topCurrencyBox;
  engine::Ref<engine::Text> _remainText;
  engine::Ref<engine::Button> _buyEntranceButton;
  engine::Ref<engine::GameObject> _guiedPanel;
  engine::Ref<engine::Text> _guiedText;

  using StageCache = std::map<int32_t, std::shared_ptr<StageDataSO>>;
  // Where the stages come from: the lobby's stage module unless set (tools, tests).
  std::function<const StageCache*()> StageCacheSource;

  std::optional<UIType> ParentUIType() const override;
  void Opened(const UIParams& param) override;
  void Start() override;
  void OnDestroy() override;

  void SetSelectedStage(int32_t stageID);
  void UpdateUI();
  bool IsStageUnlocked(int32_t stageID) const;
  // -1 when a run may start; 2 (stamina) or 44 (tickets) naming what is missing.
  int32_t CanEntranceLuckyDungeon();
  void RefreshLocalStageData();
  void UpdateCurrentStageInfo();
  void UpdateStageNavigationButtons();
  void UpdateGameStartRedDot();
  // The elite stages a lucky stage asks for: (s - 5000) x 10.
  static int32_t RequiredEliteStages(int32_t stageID) {
    return (stageID - FIRST_LUCKY_STAGE) * ELITE_STAGES_PER_LUCKY_STAGE;
  }

  void OnPreviousStageClicked();
  void OnNextStageClicked();
  void OnStageInfoClicked();
  void OnGameStartButtonClicked();
  void OnCancelButtonClicked();
  void OnBuyEntranceButtonClicked();
  void OnConfirmButtonClicked();
  void OnExitButtonClicked();
  void OnRuleButtonClicked();
  void OnGemPopupButtonClicked();
  void UpdateBuyPanelUI();
  void UpdateConfirmButtonState();
  // The lucky manager takes one more purchase today.
  bool CanPurchaseNow() const;

  bool IsInitialized() const { return _isInitialized; }
  bool IsSlotMachineInitialized() const { return _isSlotMachineInitialized; }
  int32_t SelectedStageID() const { return _selectedStageID; }
  int32_t CurrentStageIndex() const { return _currentStageIndex; }
  int32_t RemainingEntries() const { return _remainingEntries.Value(); }
  const std::vector<int32_t>& AllStageIDs() const { return _allStageIDs; }
  const std::vector<int32_t>& AvailableStageIDs() const { return _availableStageIDs; }
  const std::vector<int32_t>& AllBossIDs() const { return _allBossIDs; }
  // The run start's task, for callers that wait for it (tests, tools).
  const engine::Task<>& RunStart() const { return _runStart; }

 protected:
  void OnCreate() override;

 private:
  engine::Task<> PrepareStagesAsync();
  engine::Task<> BuildSlotMachineAsync();
  engine::Task<> RequestBossAsync(int32_t bossID);
  engine::Task<> CheckDailyGrantAsync();
  engine::Task<> StartLuckyDungeonAsync(int32_t stageID);
  engine::Task<> RequestEquipmentPackagePopupAsync();
  engine::Task<> RunCountdownAsync(bool confirmButton, engine::CancellationToken token);
  void StartCountdown(bool confirmButton);
  void StopCountdown(bool confirmButton);
  void HandleCurrencyChanged(const CurrencyChangedEventData& data);
  void BindButtons();
  void Unsubscribe();
  const StageCache* Stages() const;
  std::shared_ptr<StageDataSO> StageData(int32_t stageID) const;
  int32_t OwnedTickets() const;
  int32_t OwnedGems() const;

  ObservedInt _remainingEntries;
  ObservedInt _gemAmount;
  std::vector<int32_t> _allStageIDs;
  std::vector<int32_t> _availableStageIDs;
  std::vector<int32_t> _allBossIDs;
  int32_t _currentStageIndex = 0;
  int32_t _selectedStageID = 0;
  bool _isInitialized = false;
  bool _isSlotMachineInitialized = false;
  bool _requestedEquipmentPackagePopup = false;
  bool _subscribed = false;
  bool _buttonsBound = false;
  std::shared_ptr<engine::CancellationTokenSource> _countdownCts;
  std::shared_ptr<engine::CancellationTokenSource> _confirmButtonCountdownCts;
  std::string _highTime;
  std::string _perfectClear;
  engine::Task<> _runStart;
};

}  // namespace game
