#pragma once
// The golden-zergling event screen, hosted by its tab of the event window (ZerglingEventPanel
// calls Opened and Closed itself). It draws the board and the rare strip from the manager's
// record, takes the free pick, the one-cell random pick, the ten-cell run and the chosen cell,
// turns each pick the manager reports into its animation (a closed screen or no effect
// cancellation skips it), then shows the reward popup; after the popup closed it redraws, allows
// the next pick, toasts a rare-cycle reset and goes on with the rest of a ten-cell run. It also
// runs the season and free-pick countdowns, the winners ticker and the marine-skin showcase.
//
// While a pick or its popup is under way every button but a cover is ignored. Animation waits
// are unscaled; the random steps take the screen's source (the engine's shared one unless set).

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/object/Ref.h"
#include "engine/render/Animator.h"
#include "engine/tasks/Cancellation.h"
#include "engine/tasks/Task.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/util/DateTime.h"
#include "engine/util/Event.h"
#include "engine/util/Random.h"
#include "engine/util/TimeSpan.h"
#include "game/events/hub/IEventPanel.h"
#include "game/events/kit/ui/WinnersTicker.h"
#include "game/meta/skins/SkinDataSO.h"
#include "game/ui/core/UIBase.h"

namespace game {

class CurrencyManager;
class EventZerglingManager;
class RedDotComponent;
class RedDotManager;
class ServerTimeManager;
class SkinManager;
class TimeManager;
class TopCurrencyBoxComponent;
class UIManager;
class ZerglingGameSlot;
class ZerglingRewardItemSlot;

class EventZerglingUI : public UIBase, public IEventRelatedUI {
 public:
  static constexpr const char* IS_FIRST_OPEN_KEY = "is_zergling_event_first_open";
  static constexpr const char* HERO_SKIN_VFX_TOKEN = "VFX_UI_Marine_Skin";
  static constexpr const char* FREE_DRAW_RED_DOT = "Lobby.Event.Zergling.FreeDraw";
  static constexpr float NOTICE_OFFSET = 80.0f;

  engine::Event<int32_t> OnCoverSelect;
  std::vector<std::function<void()>> onPopupClose;
  engine::Ref<engine::Button> _closeButton;
  std::vector<engine::Ref<ZerglingRewardItemSlot>> _rareRewardSlots;
  std::vector<engine::Ref<ZerglingGameSlot>> _gameSlots;
  engine::Ref<engine::Button> _freeButton;
  engine::Ref<engine::Button> _randomButton;
  engine::Ref<engine::Text> _randomButtonText;
  engine::Ref<engine::Text> _randomButtonPriceText;
  engine::Ref<engine::Button> _autoButton;
  engine::Ref<engine::GameObject> _autoTextBox;
  engine::Ref<engine::Text> _autoButtonText;
  engine::Ref<engine::Text> _autoButtonPriceText;
  engine::Ref<engine::GameObject> _autoSelectRotationEffect;
  engine::Ref<engine::Button> _skipButton;
  engine::Ref<engine::GameObject> _skipCheckIcon;
  engine::Ref<engine::Button> _resetButton;
  engine::Ref<engine::Button> _tutorialButton;
  engine::Ref<engine::Button> _rewardInfoListButton;
  engine::Ref<engine::Text> _rewardNoticeText;
  engine::Ref<engine::Text> _rewardNoticeText2;
  engine::Ref<engine::Text> _remainCountText;
  engine::Ref<engine::Text> _countdownText;
  engine::Ref<engine::GameObject> _freeCountdown;
  engine::Ref<engine::Text> _freeCountdownText;
  engine::Ref<TopCurrencyBoxComponent> _topCurrencyBox;
  engine::Ref<engine::CanvasGroup> _goldenZerglingPanel;
  engine::Ref<engine::Animator> _heroAnim;
  engine::Ref<engine::GameObject> _heroAnimObject;
  engine::Ref<engine::Image> _weaponSkinImage;

  float _goldenZerglingFadeDuration = 0.3f;
  int32_t _nextSkinDelay = 4;
  int32_t _flipCount = 2;
  float _maxDelay = 0.12f;
  float _minDelay = 0.01f;
  int32_t _rareAllBlinkCount = 3;
  float _rareMaxDelay = 0.12f;
  float _rareMinDelay = 0.01f;

  // ---- for the cells and the animations
  void UpdateGameSlot(int32_t cellIndex);
  bool IsGoldenPanelAlive() const;
  bool CheckReward(int32_t rareIndex) const;

  // ---- buttons and notifications
  void OnCloseButtonClicked();
  void OnClickResetButton();
  void OnClickAutoButton();
  void OnClickRandomButton();
  void OnClickFreeButton();
  void OnClickSkipButton();
  void OnClickTutorialButton();
  void OnClickRewardInfoListButton();
  void OnCoverSelected(int32_t cellIndex);
  void OnZerglingSelected(int32_t cellIndex, bool found);
  void OnZerglingRandomSelected(std::vector<int32_t> cells, bool found);
  void OnRewardInfoListUpdated();
  void OnTimeChanged(int32_t secondsLeftInDay);
  void OnDayChanged(engine::DateTime day);

  // ---- after a pick
  void PrepareForSelection();
  void UpdateSelectUI();
  void ProcessAutoDraw();

  // "remaining_time_format_*" by the span's size.
  static std::string FormatCountdown(const engine::TimeSpan& span);

  // ---- state (tests)
  int32_t RemainAutoDrawCount() const { return _remainAutoDrawCountValue; }
  void SetRemainAutoDrawCount(int32_t value);
  bool IsEffectSkipOn() const { return _isEffectSkipOn; }
  bool IsFreeButtonActive() const { return _isFreeButtonActive; }
  bool IsFreeCountdownActive() const { return _isFreeCountdownActive; }
  const std::vector<SkinRow>& HeroSkins() const { return _heroSkins; }
  const SkinRow& CurrentSkinData() const { return _currentSkinData; }
  const SkinRow& CurrentWeaponSkinData() const { return _currentWeaponSkinData; }
  const WinnersTicker& Ticker() const { return _ticker; }
  bool HasEffectCancellation() const { return _effectCts.has_value(); }
  void UseRandom(engine::Random* random) { _random = random; }

  void Opened(const UIParams& param) override;
  void Closed(const UIParams& param) override;

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  void Init();
  void Cleanup();
  // The manager takes picks (no pick or its popup is under way).
  bool TakesPicks() const;
  void LookUpReferences();
  void InitSlots();
  void SetupTabButtons();
  void UpdateGameSlots();
  void UpdateRareRewardSlots();
  void CheckResetButtonActive();
  void SetUpButtons();
  void SetupTopBox();
  void CheckFreeButtonActive();
  void CheckFreeCountdownActive();
  void SetCountDown();
  void SetupRedDot();
  void CheckEventFirstOpen();
  void InitGoldenZerglingPanel();
  void UpdateRemainCountText();
  void RemainCountTextActive(bool active);
  void OpenResetToast();
  void Unsubscribe();
  engine::Random& RandomSource() { return _random != nullptr ? *_random : engine::Random::Shared(); }
  static void CancelSource(std::optional<engine::CancellationTokenSource>& source);

  // ---- pick animations
  static engine::Task<> PlayZerglingSelectedEffect(engine::Ref<EventZerglingUI> self, int32_t cellIndex, bool found,
                                                   engine::CancellationToken token);
  static engine::Task<> PlayRandomSelectEffect(engine::Ref<EventZerglingUI> self, std::vector<int32_t> cells, bool found,
                                               engine::CancellationToken token);
  engine::Task<> RunSelectedEffect(int32_t cellIndex, bool found, engine::CancellationToken token);
  engine::Task<> RunRandomSelectEffect(std::vector<int32_t> cells, bool found, engine::CancellationToken token);
  void DeselectAllCover();
  engine::Task<> PlaySelectCoverEffect(int32_t selectedCount, engine::CancellationToken token);
  engine::Task<> PlayOpenCoverEffect(engine::Ref<ZerglingGameSlot> cell, int32_t effectCount, bool found,
                                     int32_t selectedCount, int32_t cellIndex, engine::CancellationToken token);
  engine::Task<> PlayZerglingRandomSelectedEffect(bool found, engine::CancellationToken token);
  engine::Task<> PlayGoldenZerglingAcquireEffectAsync(engine::CancellationToken token);
  engine::Task<> PlayRareRewardSelectEffect(engine::CancellationToken token);
  engine::Task<> BlinkAllRareRewardSlot(int32_t slotCount, engine::CancellationToken token);

  // ---- the showcase
  void LoadHeroSkinData();
  static engine::Task<> UpdateSkinUILoop(engine::Ref<EventZerglingUI> self, engine::CancellationToken token);
  engine::Task<> UpdateSkinUIWithTweenAsync();
  void UpdateSkinUI();
  void SetWeaponSkin();
  void ResetSkinVfx();

  UIManager* _uiManager = nullptr;
  EventZerglingManager* _eventZerglingManager = nullptr;
  TimeManager* _timeManager = nullptr;
  ServerTimeManager* _serverTimeManager = nullptr;
  SkinManager* _skinManager = nullptr;
  CurrencyManager* _currencyManager = nullptr;
  RedDotManager* _redDotManager = nullptr;
  engine::Ref<RedDotComponent> _freeButtonRedDot;
  WinnersTicker _ticker{WinnersTicker::Settings{NOTICE_OFFSET, 1.5f, 7500, engine::DelayType::Scaled, true}};
  std::optional<engine::CancellationTokenSource> _cts;
  std::optional<engine::CancellationTokenSource> _effectCts;
  std::vector<SkinRow> _heroSkins;
  SkinRow _currentSkinData;
  SkinRow _currentWeaponSkinData;
  bool _isEffectSkipOn = false;
  bool _isFreeButtonActive = false;
  bool _isFreeCountdownActive = false;
  int32_t _remainAutoDrawCountValue = 0;
  engine::EventHandle _selectHandle = 0;
  engine::EventHandle _randomSelectHandle = 0;
  engine::EventHandle _rewardInfoHandle = 0;
  engine::EventHandle _coverHandle = 0;
  EventZerglingManager* _subscribedManager = nullptr;
  TimeManager* _subscribedClock = nullptr;
  engine::Random* _random = nullptr;
};

}  // namespace game
