#pragma once
// The in-battle card pick screen, on the popup layer, created once and kept hidden for reuse.
//
// The card manager opens it with its offer record (`CardChoicesEventData*`: a normal offer, or an
// elite or boss offer of face-down cards); the punch-king, guild-raid and race-tower battles open
// it with their opening records (CardSelectionOpenings.h). While a pick is on screen the battle's
// time scale is 0 (the HUD's start boost noted); closing restores the speed (the boost resumed
// while its time lasts, then — only if time is still stopped — the HUD's player speed, or the
// saved speed without a HUD), tells the card manager that an elite or horde pick is over and
// announces the end of an opening or race-tower wave pick on the broker.
//
// The cards lie on twelve card views (0-2 normal, 3-7 elite and boss, 8-11 horde) laid out by a
// per-offer strategy (ICardSelectionModeService); the screen's services do the entrance, the
// slots, the toast, the guide and the refresh. A show that arrives while the screen is open starts
// the new pick (after a forced completion of one still running), so a queue that force-hid the
// screen and shows it again is always served. Every wait and tween runs on unscaled time.
//
// The card views ask the screen before they take a tap (ICardChoiceHost); the card queue polls it
// (ICardPickScreen); the command line's autoplay asks it what the player may tap (IAwaitsPlayer).
// Main thread only.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/object/Ref.h"
#include "engine/tasks/Cancellation.h"
#include "engine/tasks/Task.h"
#include "engine/tween/Sequence.h"
#include "game/battle/cards/ui/CardSelectionOpenings.h"
#include "game/battle/cards/ICardPickScreen.h"
#include "game/battle/cards/ui/CardPickScreenParts.h"
#include "game/modes/race_tower/RaceTowerUtility.h"
#include "game/battle/heroes/kit/EUnitType.h"
#include "game/data/units/CardDataSO.h"
#include "game/battle/cards/ui/ICardChoiceHost.h"

namespace engine {
class RectTransform;
}  // namespace engine

namespace game {

class CardChoiceUI;
class CardManager;
class CardSelectionEliteService;
class CardSelectionNormalService;
class EliteCardSelectionModeService;
class HordeCardSelectionModeService;
class ICardSelectionModeService;
class PunchKingCardSelectionModeService;
class StandardCardSelectionModeService;
struct CardChoicesEventData;
struct CardSelectedEventData;
struct CardSelectionModeContext;

class CardSelectionUI : public CardPickScreenBase, public ICardChoiceHost {
 public:
  static constexpr int32_t NORMAL_CARD_START_INDEX = 0;
  static constexpr int32_t NORMAL_CARD_END_INDEX = 2;
  static constexpr int32_t ELITE_CARD_START_INDEX = 3;
  static constexpr int32_t ELITE_CARD_END_INDEX = 7;
  static constexpr int32_t HORDE_CARD_START_INDEX = 8;
  static constexpr int32_t HORDE_CARD_END_INDEX = 11;
  static constexpr float ELITE_CARD_UNIT_SLOT_Y = 733.0f;
  // The automatic pick's countdown, in seconds.
  static constexpr float AUTO_SELECT_DURATION_SECONDS = RaceTowerUtility::AutoSelectDurationSeconds;
  // The title of an ordinary level-up pick, the same in every language.
  static constexpr const char* LEVEL_UP_TITLE = "Level Up";

  // ---- layout ----
  std::vector<engine::Ref<CardChoiceUI>> _cardChoiceUIs;
  engine::Ref<engine::Text> _hordeModeGuideText;

  CardSelectionUI();
  ~CardSelectionUI() override;

  // ---- the card views' questions (ICardChoiceHost) ----
  bool IsTouchBlocked() const override;
  bool IsNormalCardSelected() const override { return _isNormalCardSelected; }

  // ---- what the player may tap (IAwaitsPlayer) ----
  // A pick is on screen, its entrance has ended, touch is open and no normal card is taken yet.
  bool IsAwaitingPlayer() const override;
  // The claim button once it ends the pick (an elite pick after its card; a horde pick with its
  // two cards), else the card views of the offer that a tap takes (or turns, or selects) and that
  // catch touches.
  std::vector<engine::GameObject*> PlayerChoices() const override;

  // ---- screen hooks ----
  void Closed(const UIParams& param) override;

  // The battle runs: a manager root and an active stage (a failing check counts as inactive).
  static bool IsGameActiveForUI();

  void HideCardSelection() { HideViaUIManager(); }
  void HideEliteCardSelection() { HideViaUIManager(); }

  // ---- picks and timers ----
  engine::Task<> ShowAnimationAsync();
  engine::Task<> ShowEliteAnimationAsync();
  engine::Task<> OnCardChoiceSelected(int32_t choiceIndex, bool isAd);
  engine::Task<> HandleEliteCardSelection(int32_t choiceIndex, bool isAd);
  void OnCardSelectionChanged(CardChoiceUI* cardUI);
  void UpdateHordeGuideText(int32_t selectedCount);
  void UpdateRecommendedCardIndicator(const CardChoiceList& choices);
  void HideAllRecommendedIndicators();
  void UpdateRefreshCountText();
  void OnClaimButtonClicked();
  void ShowClaimButton();
  void HideClaimButton();
  // The refresh stands where the claim would while the claim is hidden, under it while shown.
  static constexpr float CLAIM_TO_REFRESH = 155.0f;
  void PlaceRefreshUnderClaim(bool claimShown);
  void OnMembershipButtonClicked();
  void OnUnitSlotClicked(int32_t slotIndex);
  void OnSelectedCardsInfoClicked(int32_t slotIndex);
  bool HasCombineCards(EUnitType unitType);
  void StartAutoSelectTimer();
  void CancelAutoSelectTimer();
  engine::Task<> RunAutoSelectTimerAsync(engine::CancellationToken token);
  void ExecuteAutoSelect();
  engine::Task<> ExecuteEliteAutoSelectAsync(int32_t cardIndex);
  int32_t GetRandomUnselectedEliteCardIndex();
  engine::Task<> ShowFirstCardSelectionTutorialIfNeededAsync();
  void UpdateMembershipButtonVisibility() override;

  // ---- state, for the card queue's tests and the screen's own ----
  // The card manager's offer record of the current opening (none for the other openings).
  const CardChoicesEventData* CurrentOffer() const { return _offer; }
  const std::optional<CardChoiceList>& CurrentChoices() const { return _currentChoices; }
  ICardSelectionModeService* CurrentModeService() const { return _currentModeService; }
  bool IsEliteSelection() const { return _isEliteSelection; }
  bool IsHordeMode() const { return _isHordeMode; }
  bool WasInitialBoostActive() const { return _wasInitialBoostActive; }
  bool HasAdRemoval() const { return _hasAdRemoval; }
  bool IsAutoSelectRunning() const { return _autoSelectCts.has_value(); }
  bool IsRaceTowerWaveSelection() const { return _isRaceTowerWaveSelection; }
  CardSelectionEliteService* EliteService() const { return _eliteService.get(); }
  EliteCardSelectionModeService* EliteModeService() const { return _eliteModeService.get(); }
  HordeCardSelectionModeService* HordeModeService() const { return _hordeModeService.get(); }
  PunchKingCardSelectionModeService* PunchKingModeService() const { return _punchKingModeService.get(); }
  CardSelectionAnimationService* AnimationService() const { return _animationService.get(); }
  // Plays the entrances with another animation service (one built from the same objects).
  void UseAnimationService(std::shared_ptr<CardSelectionAnimationService> service);

 protected:
  void OnCreate() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  template <class T>
  static T* Find();
  CardManager* GetCardManager() const;
  void StartPick(const UIParams& param) override;
  void InitializeUI();
  void ShowCardSelection(const CardChoiceList& choices);
  void ProcessRaceTowerWaveSelection(const RaceTowerWaveSelectionData* data);
  void ProcessOpeningSelection(const CardChoiceList* choices, int32_t currentRound, int32_t totalRounds, int kind);
  void ShowEliteCardSelection(const CardChoicesEventData& offer);
  void OnRefreshedChoices(const std::optional<CardChoiceList>& choices);
  void AdjustUnitSlotPosition(bool isElite);
  void FreezeTime();
  void PauseGameUIInitialBoost();
  void RestoreGameSpeed();
  void HideViaUIManager();
  engine::Task<> ForceCompleteCurrentSelectionAsync() override;
  void ClearPickFlags();
  void SetupAnimationState(bool isElite, int32_t normalStart, int32_t normalEnd);
  // Blocks touch and starts a new show sequence on unscaled time.
  void BeginShow();
  void Subscribe() override;
  void Unsubscribe() override;
  void OnCardSelectedEvent(const CardSelectedEventData& message);

  // ---- run-time state ----
  std::optional<CardChoiceList> _currentChoices;
  engine::SequencePtr _showSequence;
  bool _isNormalCardSelected = false;
  engine::Ref<engine::RectTransform> _unitSlotsContainerRect;
  engine::Ref<engine::RectTransform> _unitSlotsBackgroundRect;
  bool _bonusSelectionTriggered = false;
  bool _isHordeMode = false;
  bool _wasInitialBoostActive = false;
  std::shared_ptr<CardSelectionEliteService> _eliteService;
  std::shared_ptr<CardSelectionNormalService> _normalService;
  ICardSelectionModeService* _currentModeService = nullptr;
  std::shared_ptr<StandardCardSelectionModeService> _standardModeService;
  std::shared_ptr<HordeCardSelectionModeService> _hordeModeService;
  std::shared_ptr<EliteCardSelectionModeService> _eliteModeService;
  std::shared_ptr<PunchKingCardSelectionModeService> _punchKingModeService;
  std::shared_ptr<CardSelectionModeContext> _modeContext;
  bool _isPunchKingInitialSelection = false;
  bool _isGuildRaidInitialSelection = false;
  bool _isRaceTowerInitialSelection = false;
  bool _isRaceTowerWaveSelection = false;
  std::optional<engine::CancellationTokenSource> _autoSelectCts;
  std::optional<std::string> _originalTitleText;
  const CardChoicesEventData* _offer = nullptr;
};

}  // namespace game
