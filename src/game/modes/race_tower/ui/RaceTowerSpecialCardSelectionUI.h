#pragma once
// The race tower's special card: an in-battle popup that hands a whole batch of cards at once
// through five reels on the shared reel mechanism (ReelStrip). Each reel scrolls whole turns plus
// the distance to its result face (in-out-quart, on unscaled time), snaps it onto the centre line
// (out-back) and stops on the card it grants, or on an empty face when the batch is smaller than
// five. While the reels stand still the player may open a result card in the detail panel, reroll
// the batch by a rewarded ad while the provider allows it, and confirm: the cards are then granted
// one after another in reel order, the screen closes and the completion action runs. Game time
// stands still while it is open. The rules come from the IRouletteCardProvider it is opened with
// (parameters: [0] the provider as std::shared_ptr<IRouletteCardProvider>, [1] the completion as
// std::function<void()>); an optional countdown confirms by itself, and in fast auto progress the
// screen confirms (or, with ad removal, rerolls for free) one frame after its reels stop.
//
// A reroll by ad is refused without an ad service: nothing is counted or drawn. Main thread only.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/render/Animator.h"
#include "engine/tasks/Cancellation.h"
#include "engine/tasks/Task.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/util/Event.h"
#include "game/core/automation/IAwaitsPlayer.h"
#include "game/battle/heroes/kit/EUnitType.h"
#include "game/ui/core/UIBase.h"
#include "game/ui/widgets/reel/ReelStrip.h"

namespace engine {
class CanvasGroup;
class RectTransform;
class Sprite;
}  // namespace engine

namespace game {

struct CardDataSO;
class CardChoiceUI;
class CardManager;
class IRouletteCardProvider;
class UnitSlotComponent;

// One card face on a reel.
class RaceTowerRouletteItemUI : public engine::Component {
 public:
  using CardPtr = std::shared_ptr<CardDataSO>;

  engine::Ref<engine::Image> _frameImage;
  engine::Ref<engine::Image> _backgroundImage;
  engine::Ref<engine::Image> _unitIconImage;
  engine::Ref<engine::Button> _clickButton;
  std::shared_ptr<const engine::Sprite> _defaultFrameSprite;
  std::shared_ptr<const engine::Sprite> _comboFrameSprite;
  std::shared_ptr<const engine::Sprite> _defaultBackground;
  std::shared_ptr<const engine::Sprite> _chainBackground;
  std::shared_ptr<const engine::Sprite> _promotionBackground;
  engine::Ref<engine::GameObject> _spinningEffect;

  engine::Event<RaceTowerRouletteItemUI*> OnClicked;

  void SetCardData(CardPtr card);
  void SetEmpty(std::shared_ptr<const engine::Sprite> sprite);
  const CardPtr& GetCardData() const { return _cardData; }
  bool IsEmpty() const { return _isEmpty; }
  void SetInteractable(bool on);
  bool IsInteractable() const;
  void SetSpinning(bool on);
  // "Sprites/Units/<hero>" for the heroes 0 to 12; none for any other value.
  static std::optional<std::string> GetUnitIconPath(EUnitType unitType);

  void Awake() override;
  void OnDestroy() override;

 private:
  CardPtr _cardData;
  bool _isEmpty = true;
};

// The detail panel of one result card: a dim and the card view, scaled in (out-back) and out.
class RaceTowerCardDetailPanelView : public engine::Component {
 public:
  static constexpr float DimAlpha = 0.7f;
  static constexpr float DimFadeDuration = 0.25f;
  static constexpr float ShowScaleDuration = 0.3f;
  static constexpr float HideScaleDuration = 0.2f;
  static constexpr float HideFadeDuration = 0.2f;

  engine::Ref<engine::Image> _dimBackground;
  engine::Ref<engine::Button> _dimButton;
  engine::Ref<engine::RectTransform> _panelRoot;
  engine::Ref<engine::CanvasGroup> _panelCanvasGroup;
  engine::Ref<CardChoiceUI> _cardChoiceUI;

  engine::Event<> OnPanelClosed;

  void Show(std::shared_ptr<CardDataSO> card);
  void Hide();
  CardChoiceUI* GetCardChoiceUI() const;

  void Awake() override;
  void OnDestroy() override;

 private:
  engine::SequencePtr _currentSequence;
};

class RaceTowerSpecialCardSelectionUI : public UIBase, public IAwaitsPlayer {
 public:
  using CardPtr = std::shared_ptr<CardDataSO>;
  using Completion = std::function<void()>;

  static constexpr int32_t REEL_COUNT = 5;
  static constexpr float DEFAULT_ITEM_HEIGHT = 194.0f;
  static constexpr int32_t SPIN_END_VFX_MS = 1500;
  static constexpr int32_t AFTER_GRANT_MS = 300;
  static constexpr const char* KEY_REMAINING_REFRESH_COUNT = "refresh_count_format";
  static constexpr const char* KEY_ROULLETE_GIUDE = "racetower_rouletteDesc";
  // The layout's title until a countdown runs, in the player's language.
  static constexpr const char* OPENING_TITLE_KEY = "card_selection_level_up";
  // The title once a countdown was stopped: a fixed text, the same in every language.
  static constexpr const char* IDLE_TITLE = "Level Up";
  static constexpr const char* NEXT_TRIGGER = "Next";

  struct SlotMachineItemUI {
    engine::Ref<engine::GameObject> root;
    engine::Ref<engine::RectTransform> content;
    std::vector<engine::Ref<RaceTowerRouletteItemUI>> items;
  };

  // ---- layout ----
  float _itemSpacing = 10.0f;
  float _slotStaggerDelaySeconds = 0.12f;
  float _spinDuration = 1.7f;
  float _spinEffectStopEarlySeconds = 0.3f;
  int32_t _spinScrollCycles = 3;
  float _snapDuration = 0.4f;
  std::array<engine::Ref<UnitSlotComponent>, REEL_COUNT> _unitSlotComponents;
  std::array<SlotMachineItemUI, REEL_COUNT> _slotItems;
  engine::Ref<engine::GameObject> _unitSlotsContainer;
  std::shared_ptr<const engine::Sprite> _emptySlotSprite;
  engine::Ref<engine::Button> _watchAdButton;
  engine::Ref<engine::Text> _adRemainingText;
  engine::Ref<engine::Button> _confirmButton;
  engine::Ref<engine::Text> _refreshFixCountText;
  engine::Ref<engine::Text> _title;
  engine::Ref<RaceTowerCardDetailPanelView> _cardDetailPanel;
  engine::Ref<engine::GameObject> _VFX_onAllSlotSpinning;
  engine::Ref<engine::GameObject> _VFX_onSpinEnd;
  // Plays the reel row's reroll pulse on its trigger "Next".
  engine::Ref<engine::Animator> _slotAnimator;
  std::string _spinSoundClip = "slot_spin";
  std::string _allSpinSoundClip = "slot_spin_all";
  std::string _spinEndClip = "slot_spin_end";
  std::string _snapSoundClip = "slot_snap";
  std::string _cardInfoOpenClip = "card_info_open";
  std::string _cardInfoCloseClip = "card_info_close";

  void Opened(const UIParams& param) override;
  void OnDestroy() override;

  void OnConfirmButtonClicked();
  void OnWatchAdButtonClicked();
  void OnRouletteItemClicked(RaceTowerRouletteItemUI* item);
  void OnCardDetailPanelClosed();
  void RefreshSlots();
  void CancelSpin();
  void CancelAutoSelectTimer();
  // The hero slot a card goes to: a spawn card the first empty slot in the order 2, 0, 4, 1, 3;
  // any other card the slot of its hero; -1 when none.
  int32_t GetTargetSlotIndex(const CardPtr& card);

  // While the reels stand still the player (or the autoplay) may confirm the cards.
  bool IsAwaitingPlayer() const override;
  std::vector<engine::GameObject*> PlayerChoices() const override;

  bool IsAnimating() const { return _isAnimating; }
  bool IsProcessingAd() const { return _isProcessingAd; }
  bool IsClosing() const { return _isClosing; }
  const std::vector<CardPtr>& PendingCards() const { return _pendingCardData; }
  // The face that shows reel k's result after the snap (none while the reel has no faces).
  RaceTowerRouletteItemUI* GetVisibleItemUI(int32_t reel) const;
  float ItemStep() const { return _itemStep; }
  // Card copies flying to their slots during a grant (tests, tools).
  int32_t FlightsStarted() const { return _flightsStarted; }
  // The grant and close, for callers that wait for it (tests, tools).
  const engine::Task<>& Grant() const { return _grant; }

 protected:
  void OnCreate() override;

 private:
  void UpdateUnitSlots();
  engine::Task<> SpinAllSlotsAsync(engine::CancellationToken token);
  void PopulateSlotItems(int32_t reel);
  float PrepareSlotForRefresh(int32_t reel);
  engine::Task<> SpinSingleSlotAsync(int32_t reel, float extra, engine::CancellationToken token);
  void RecycleItems(int32_t reel);
  void SetRecycledItemCard(int32_t reel, size_t face);
  engine::Task<> SnapToTargetItemAsync(int32_t reel);
  engine::Task<> ShowSpinEndVfxAsync();
  void EnableResultItemInteraction();
  void DisableAllItems();
  void TryRestartAutoSelectTimer();
  engine::Task<> RunAutoSelectTimerAsync(engine::CancellationToken token);
  void ApplyAdReroll();
  bool HasAdRemoval() const;
  engine::Task<> GrantCardsAndCloseAsync();
  engine::Task<> PlayCardFlyToSlotAsync(CardPtr card, engine::Vector2 start, int32_t slot);
  void SetAdButtonState();
  CardPtr BatchCard(int32_t reel) const;
  std::vector<RaceTowerRouletteItemUI*> Faces(int32_t reel) const;
  void PlaySound(const std::string& clip);

  std::shared_ptr<IRouletteCardProvider> _cardProvider;
  Completion _onComplete;
  std::vector<CardPtr> _pendingCardData;
  int32_t _currentCardCount = 0;
  std::array<int32_t, REEL_COUNT> _targetCardIndices{};
  std::array<int32_t, REEL_COUNT> _resultItemArrayIndices{};
  std::array<ReelStrip, REEL_COUNT> _itemRects;
  std::array<engine::TweenPtr, REEL_COUNT> _scrollTweens;
  std::array<bool, REEL_COUNT> _slotHasSpun{};
  std::array<std::vector<CardPtr>, REEL_COUNT> _slotFillerCards;
  std::array<int32_t, REEL_COUNT> _slotFillerIndices{};
  bool _isAnimating = false;
  bool _isProcessingAd = false;
  bool _isClosing = false;
  std::shared_ptr<engine::CancellationTokenSource> _spinCts;
  std::shared_ptr<engine::CancellationTokenSource> _autoSelectCts;
  std::shared_ptr<engine::CancellationTokenSource> _spinEndVfxCts;
  float _itemStep = DEFAULT_ITEM_HEIGHT + 10.0f;
  engine::Task<> _grant;
  int32_t _flightsStarted = 0;
};

}  // namespace game
