#pragma once
// What the battle's card pick screen (CardSelectionUI) and the lucky one (CardSelectionLuckyUI)
// are built from alike: the layout both templates fill (panel, title, toast, guide, the claim,
// membership and refresh buttons, the hero slot strip) and the run-time state and services of a
// pick both keep, and the card queue's questions on it (ICardPickScreen); and the broker
// subscriptions a screen holds while it lives. CardPickScreenBase is the screen both derive from:
// it opens, shows again, closes and (de)activates alike and leaves the pick itself to the screen.

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <vector>

#include "engine/object/Ref.h"
#include "engine/tasks/Awaitables.h"
#include "engine/tasks/Task.h"
#include "game/battle/cards/ICardPickScreen.h"
#include "game/core/automation/IAwaitsPlayer.h"
#include "game/core/util/RLog.h"
#include "game/ui/core/UIBase.h"
#include "pellum/services/IMessageBrokerService.h"
#include "pellum/services/Installer.h"

namespace engine {
class Button;
class CanvasGroup;
class GameObject;
class Image;
class Sprite;
class Text;
}  // namespace engine

namespace game {

class CardSelectionAnimationService;
class CardSelectionCardSetupService;
class CardSelectionGuideService;
class CardSelectionRefreshService;
class CardSelectionToastService;
class CardSelectionUnitSlotService;
struct EliteRewardDataSO;
struct MembershipStatusChangedMessage;
class UnitSlotComponent;
struct UnitEventData;

struct CardPickScreenParts : public ICardPickScreen {
  // Twelve card views, five hero slots; the slot strip of a normal pick stands at y 600.
  static constexpr int32_t CARD_VIEW_COUNT = 12;
  static constexpr int32_t UNIT_SLOT_COUNT = 5;
  static constexpr float NORMAL_CARD_UNIT_SLOT_Y = 600.0f;

  // ---- the card queue's questions ----
  bool IsSelectionActive() const override { return _isSelectionActive; }
  bool IsAnimationInProgress() const override { return _isAnimationInProgress; }
  // Starts the forced completion and does not wait for it.
  void ForceHide() override { ForceCompleteCurrentSelectionAsync().Forget(); }

  // ---- touch: the panel's canvas group takes taps unless blocked ----
  bool IsTouchBlocked() const;
  void SetTouchBlocked(bool blocked);

  // ---- state and services, for tests ----
  bool IsForceCompleting() const { return _isForceCompleting; }
  CardSelectionToastService* ToastService() const { return _toastService.get(); }
  CardSelectionRefreshService* RefreshService() const { return _refreshService.get(); }
  CardSelectionUnitSlotService* UnitSlotService() const { return _unitSlotService.get(); }

  // ---- layout ----
  engine::Ref<engine::GameObject> _cardSelectionPanel;
  engine::Ref<engine::Text> _titleText;
  engine::Ref<engine::GameObject> _titleContainer;
  engine::Ref<engine::CanvasGroup> _mainCanvasGroup;
  float _cardAnimationDelay = 0.1f;
  engine::Ref<engine::GameObject> _toastMessagePanel;
  engine::Ref<engine::Text> _toastTitleText;
  engine::Ref<engine::Text> _toastContentText;
  engine::Ref<engine::CanvasGroup> _toastCanvasGroup;
  engine::Ref<engine::Image> _toastTitleBackground;
  engine::Ref<engine::Image> _toastContentBackground;
  std::shared_ptr<const engine::Sprite> _bonusSelectionTitleSprite;
  std::shared_ptr<const engine::Sprite> _bonusSelectionContentSprite;
  std::shared_ptr<const engine::Sprite> _allCardsTitleSprite;
  std::shared_ptr<const engine::Sprite> _allCardsContentSprite;
  engine::Ref<engine::Text> _guideText;
  engine::Ref<engine::Button> _claimButton;
  engine::Ref<engine::GameObject> _claimButtonPanel;
  engine::Ref<engine::Button> _membershipButton;
  engine::Ref<engine::Button> _refreshButton;
  engine::Ref<engine::GameObject> _refreshButtonPanel;
  engine::Ref<engine::Text> _refreshCountText;
  engine::Ref<engine::GameObject> _unitSlotsBackground;
  engine::Ref<engine::GameObject> _unitSlotsContainer;
  std::vector<engine::Ref<UnitSlotComponent>> _unitSlotComponents;

 protected:
  // Takes the owner's handlers off the claim and membership buttons.
  void ReleaseButtons(const void* owner);
  // While a pick is on screen the hero slot strip follows the battle's units.
  void RefreshUnitSlotsWhileActive();
  // Each hero slot with its index, its tap and its selected-cards info tap.
  void InitializeUnitSlots(const std::function<void(int32_t)>& onSlot, const std::function<void(int32_t)>& onInfo);
  // The panel's canvas group (added when it has none) unless one is set.
  void EnsureMainCanvasGroup();
  // The broker subscriptions the screen holds while it is enabled.
  virtual void Subscribe() = 0;
  virtual void Unsubscribe() = 0;
  // Disabling drops the subscriptions and ends the pick and its animation on screen; destroying
  // drops them, ends the pick and takes the owner's handlers off the buttons.
  void StopOnDisable();
  void StopOnDestroy(const void* owner);
  // Ends the pick on screen at once, every view and panel back to rest.
  virtual engine::Task<> ForceCompleteCurrentSelectionAsync() = 0;
  // The frame of a forced completion: one at a time; `reset` puts the screen to rest, then touch
  // opens after a short unscaled pause. A failure is logged and opens touch; nothing is touched
  // once the screen is gone.
  template <class Screen, class Reset>
  static engine::Task<> ForceCompletePick(Screen* screen, Reset reset);
  // A close that counts as an animation until the task `close` starts has ended.
  template <class Screen, class Close>
  static engine::Task<> CloseWhileAnimating(Screen* screen, Close close);

  // ---- run-time state ----
  bool _isSelectionActive = false;
  bool _isAnimationInProgress = false;
  bool _isForceCompleting = false;
  bool _isEliteSelection = false;
  std::shared_ptr<EliteRewardDataSO> _currentEliteSettings;
  bool _isBossKill = false;
  bool _hasAdRemoval = false;
  engine::Ref<engine::CanvasGroup> _unitSlotsCanvasGroup;
  std::shared_ptr<CardSelectionToastService> _toastService;
  std::shared_ptr<CardSelectionRefreshService> _refreshService;
  std::shared_ptr<CardSelectionUnitSlotService> _unitSlotService;
  std::shared_ptr<CardSelectionAnimationService> _animationService;
  std::shared_ptr<CardSelectionCardSetupService> _cardSetupService;
  std::shared_ptr<CardSelectionGuideService> _guideService;
  bool _subscribed = false;
};

// Subscribes the screen's handlers (its own or its bases') on the broker, once (nothing without a
// broker).
template <class Screen, class... Owners, class... Messages>
void SubscribeCardPickScreen(Screen* screen, bool& subscribed, void (Owners::*... handlers)(const Messages&)) {
  if (subscribed) return;
  auto* broker = pellum::MainInstaller::TryResolve<pellum::IMessageBrokerService>();
  if (broker == nullptr) return;
  (broker->template Subscribe<Messages>(screen, handlers), ...);
  subscribed = true;
}

// Takes back what SubscribeCardPickScreen gave, once.
template <class... Messages, class Screen>
void UnsubscribeCardPickScreen(Screen* screen, bool& subscribed) {
  if (!subscribed) return;
  subscribed = false;
  auto* broker = pellum::MainInstaller::TryResolve<pellum::IMessageBrokerService>();
  if (broker == nullptr) return;
  (broker->template Unsubscribe<Messages>(screen), ...);
}

// A card pick screen on the popup layer that the autoplay may ask what to tap (IAwaitsPlayer).
// An opening, and a show that reaches the open screen (the card queue shows it again right after
// a forced completion), start the screen's pick; a close counts as an animation until it has
// ended; enabling subscribes, disabling and destroying stop the pick (StopOnDisable,
// StopOnDestroy).
class CardPickScreenBase : public UIBase, public CardPickScreenParts, public IAwaitsPlayer {
 public:
  void Opened(const UIParams& param) override;
  void OnShowWhileOpen(const UIParams& param) override;
  engine::Task<> ClosedAsync(UIParams param) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  // Lays out and starts the pick of the opening record in `param`.
  virtual void StartPick(const UIParams& param) = 0;
  // Shows or hides the membership button as the player's membership and the pick allow.
  virtual void UpdateMembershipButtonVisibility() = 0;
  // The screen's subscriptions: the hero slot strip follows the battle's units and the membership
  // button the membership, beside the screen's own `handler`; UnsubscribeWith takes all three back.
  template <class Screen, class Message>
  void SubscribeWith(Screen* screen, void (Screen::*handler)(const Message&));
  template <class Message>
  void UnsubscribeWith();

 private:
  void OnUnitEvent(const UnitEventData& message);
  void OnMembershipStatusChanged(const MembershipStatusChangedMessage& message);
};

template <class Screen, class Message>
void CardPickScreenBase::SubscribeWith(Screen* screen, void (Screen::*handler)(const Message&)) {
  SubscribeCardPickScreen(screen, _subscribed, &CardPickScreenBase::OnUnitEvent,
                          &CardPickScreenBase::OnMembershipStatusChanged, handler);
}

template <class Message>
void CardPickScreenBase::UnsubscribeWith() {
  UnsubscribeCardPickScreen<UnitEventData, MembershipStatusChangedMessage, Message>(this, _subscribed);
}

template <class Screen, class Reset>
engine::Task<> CardPickScreenParts::ForceCompletePick(Screen* screen, Reset reset) {
  CardPickScreenParts* parts = screen;
  if (parts->_isForceCompleting) co_return;
  parts->_isForceCompleting = true;
  engine::Ref<Screen> self(screen);
  try {
    reset();
    parts->SetTouchBlocked(false);
    co_await engine::Delay(50, engine::DelayType::Unscaled);
  } catch (...) {
    RLog::LogError("카드 선택 강제 완료 중 오류: " + RLog::MessageOf(std::current_exception()));
    if (self) parts->SetTouchBlocked(false);
  }
  if (self) parts->_isForceCompleting = false;
}

template <class Screen, class Close>
engine::Task<> CardPickScreenParts::CloseWhileAnimating(Screen* screen, Close close) {
  CardPickScreenParts* parts = screen;
  parts->_isAnimationInProgress = true;
  engine::Ref<Screen> self(screen);
  std::exception_ptr failure;
  try {
    co_await close();
  } catch (...) {
    failure = std::current_exception();
  }
  if (self) parts->_isAnimationInProgress = false;
  if (failure) std::rethrow_exception(failure);
}

}  // namespace game
