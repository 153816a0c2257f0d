/*
 * Adapts the base card view to the lucky pick by replacing its button handlers, hidden texts,
 * reveal and resets, while the pose, flip start and ad checks stay in the base class. A tap or a
 * granted ad merely raises an event; the listener then calls RevealCardAsync, which decides the
 * card, starts the flip and turns the content over without waiting for the animation. The
 * completion and reset operations stop the tweens before they restore the rest pose, because a
 * running tween would write over it.
 */
#include "game/battle/cards/ui/CardChoiceLuckyUI.h"

#include <exception>

#include "engine/object/GameObject.h"
#include "engine/tasks/Awaitables.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "game/battle/cards/CardManager.h"
#include "game/battle/cards/ui/CardDetailPanels.h"
#include "game/core/managers/ServiceAccessor.h"
#include "game/core/util/RLog.h"
#include "game/ui/core/ManagerLookup.h"
#include "game/ui/core/UIManager.h"

namespace game {

namespace {

constexpr float LUCKY_FLIP_HALF_SECONDS = 0.2f;
constexpr int32_t LUCKY_EFFECT_WAIT_MS = 1000;

// Restarts a particle effect by turning its element off and on.
void RestartEffect(engine::GameObject* effect) {
  effect->SetActive(false);
  effect->SetActive(true);
}

}  // namespace

void CardChoiceLuckyUI::Awake() {
  AwakeView(true);
  // The lucky taps and ad grants are this view's own.
  if (engine::Button* button = _cardButton.Get()) {
    // AwakeView has just bound the base handler with this view as a CardChoiceUI, so the removal
    // names the same object type and method. If it stayed bound, one tap would run both handlers.
    button->onClick.Remove(static_cast<CardChoiceUI*>(this), &CardChoiceUI::OnCardButtonClicked);
    button->onClick.Add(this, &CardChoiceLuckyUI::OnCardButtonClicked);
  }
  if (engine::Button* button = _adButton.Get()) {
    button->onClick.Remove(static_cast<CardChoiceUI*>(this), &CardChoiceUI::OnAdButtonClicked);
    button->onClick.Add(this, &CardChoiceLuckyUI::OnAdButtonClicked);
  }
  if (engine::Button* button = _upgradeCardButton.Get()) {
    button->onClick.Remove(static_cast<CardChoiceUI*>(this), &CardChoiceUI::OnUpgradeCardButtonClicked);
    button->onClick.Add(this, &CardChoiceLuckyUI::OnUpgradeCardButtonClicked);
  }
}

void CardChoiceLuckyUI::OnDestroy() {
  // The base teardown takes only its own handler off the upgrade button, so the one added in Awake
  // is removed here.
  if (engine::Button* button = _upgradeCardButton.Get()) button->onClick.RemoveAll(this);
  CardChoiceUI::OnDestroy();
}

void CardChoiceLuckyUI::SetFlippedState(CardPtr hiddenCard, int32_t cardIndex) {
  // A null hidden card is allowed: RevealCardAsync then has the card manager choose one.
  LieFaceDown(cardIndex, std::move(hiddenCard), false);
  ResetCardVisualTransform(true, true);
  if (engine::Text* name = _cardNameText.Get()) name->SetText(HIDDEN_NAME);
  if (engine::Text* description = _cardDescriptionText.Get()) description->SetText(HIDDEN_DESCRIPTION);
  ClearCardIcon();
}

void CardChoiceLuckyUI::SetupAsFlippedCard(int32_t cardIndex, CardPtr card, bool autoFlip) {
  // A null card is logged and refused, and the view keeps its present state.
  if (!TakeFaceDownCard(cardIndex, std::move(card), autoFlip)) return;
  if (engine::Text* name = _cardNameText.Get()) name->SetText(HIDDEN_NAME);
  if (engine::Text* description = _cardDescriptionText.Get()) {
    description->SetText(autoFlip ? "곧 공개됩니다..." : "클릭하여 카드를 확인하세요");
  }
  ClearCardIcon();
}

engine::Task<CardChoiceLuckyUI::CardPtr> CardChoiceLuckyUI::RevealCardAsync() {
  // Null is returned for a card that is already face up, for a view without an index and when no
  // card could be decided.
  if (!_isFlipped || _cardIndex < 0) co_return nullptr;
  if (!DecideHiddenCard([] { return LookupService<CardManager>(); }, &CardManager::SelectLuckyCardAtSelection)) co_return nullptr;
  // Not awaited, so the caller gets the card while the flip is still running. RevealCardContent
  // clears _isFlipped at once, so the callback at the flip's midpoint then merely hides the card
  // back and does not reveal a second time.
  PlayLuckyFlipAnimationAsync().Forget();
  RevealCardContent();
  co_return _hiddenCardData;
}

engine::Task<> CardChoiceLuckyUI::PlayLuckyFlipAnimationAsync() {
  engine::SequencePtr sequence = StartFlipSequence(LUCKY_FLIP_HALF_SECONDS);
  if (sequence == nullptr) co_return;
  sequence->Append(RotateCard({0.0f, 0.0f, 0.0f}, LUCKY_FLIP_HALF_SECONDS)->SetEase(engine::Ease::OutQuad));
  // Joined to the turn back, the punch begins at 0.2 s and outlasts it, so the whole sequence
  // takes 0.2 + 0.4 = 0.6 s.
  sequence->Join(PunchCardScale({0.1f, 0.1f}, 0.4f, 5, 0.5f));
  sequence->SetUpdate(engine::TweenTime::Unscaled);
  engine::Tweens::Link(*sequence, this);

  const std::exception_ptr failure = co_await WaitForFlip(sequence);
  if (IsDestroyed()) co_return;
  // If a newer sequence has replaced this one, the pose is left to it, as a reset here would
  // flatten the card in the middle of the newer turn. A failed wait resets the pose in either
  // case, before the error is passed on.
  if (_animationSequence == sequence || failure) ResetCardVisualTransform(true, true);
  if (failure) std::rethrow_exception(failure);
}

void CardChoiceLuckyUI::OnCardButtonClicked() {
  // A face-up card takes no tap, and while the ad button is offered the card itself cannot be
  // picked.
  if (!_isFlipped || _isAdButtonActive) return;
  PlaySelectAnimation();
  OnCardSelected.Invoke();
}

void CardChoiceLuckyUI::OnAdButtonClicked() {
  // The ad can end after the view is gone, so the view is looked up again at that moment and the
  // grant is dropped if there is none.
  engine::Ref<CardChoiceLuckyUI> self(this);
  StartRewardedAdPick([self] {
    if (CardChoiceLuckyUI* view = self.Get()) view->GrantAd();
  });
}

void CardChoiceLuckyUI::GrantAd() {
  _isProcessingAd = false;
  OnAdButtonClickedCallback.Invoke(_cardIndex);
}

void CardChoiceLuckyUI::OnUpgradeCardButtonClicked() {
  if (_cardData == nullptr) return;
  if (UIManager* ui = FindRootManager<UIManager>()) {
    ui->Show<NormalCardDetailPanel>(UIParams{_cardData, ECardType::Promotion});
  }
}

void CardChoiceLuckyUI::ForceCompleteAnimations() {
  try {
    KillSequences();
    if (engine::Transform* root = Root()) engine::Tweens::Kill(root);
    SettleAtRest();
  } catch (const std::exception& e) {
    RLog::LogError(std::string("카드 애니메이션 강제 완료 중 오류: ") + e.what());
  }
}

void CardChoiceLuckyUI::ForceShowImmediate() {
  if (_animationSequence) _animationSequence->Kill();
  engine::Transform* card = _cardTransform.Get();
  if (card == nullptr) return;
  engine::Tweens::Kill(card);
  ApplyRestScaleRule();
  SetCardScale(_originalScale);
  // A rest position of almost zero length counts as not recorded yet, and the card then stays
  // where it is.
  if (_originalPosition.magnitude() >= 0.00001f) card->SetLocalPosition(_originalPosition);
  ResetCardVisualTransform(true, true);
}

void CardChoiceLuckyUI::ResetToInitialState() {
  try {
    // Stopping comes first, then the rest pose, then the pick state and the panels.
    KillSequences();
    StopShakeAnimation();
    if (engine::Transform* root = Root()) engine::Tweens::Kill(root);
    SettleAtRest();
    ClearPickState();
    SetObjectActive(_combineInfoPanel.Get(), false);
    SetObjectActive(_chainCardPanel.Get(), false);
    SetObjectActive(_comboCardPanel.Get(), false);
    SetObjectActive(_promotionCardPanel.Get(), false);
    // A fail effect of an earlier pick hid the frame; the next pick shows a whole card.
    SetObjectActive(_mainFrame.Get(), true);
    // Looked up here because AwakeView leaves _canvasGroup unset for a lucky view.
    RestoreCanvasGroup(GetComponent<engine::CanvasGroup>());
  } catch (const std::exception& e) {
    RLog::LogError(std::string("카드 초기 상태 리셋 중 오류: ") + e.what());
  }
}

engine::Task<> CardChoiceLuckyUI::PlaySuccessAnimation(engine::CancellationToken cancel) {
  engine::GameObject* effect = _uiSuccess.Get();
  if (IsDestroyed() || gameObject() == nullptr || effect == nullptr) co_return;
  RestartEffect(effect);
  co_await engine::Delay(LUCKY_EFFECT_WAIT_MS, engine::DelayType::Unscaled, cancel);
}

engine::Task<> CardChoiceLuckyUI::PlayFailAnimation(engine::CancellationToken cancel) {
  engine::GameObject* effect = _uiFail.Get();
  if (IsDestroyed() || gameObject() == nullptr || effect == nullptr) co_return;
  RestartEffect(effect);
  co_await engine::Delay(LUCKY_EFFECT_WAIT_MS, engine::DelayType::Unscaled, cancel);
  // Fetched only after the wait, since the view or its frame may have gone during that second.
  engine::GameObject* frame = _mainFrame.Get();
  if (IsDestroyed() || gameObject() == nullptr || frame == nullptr) co_return;
  frame->SetActive(false);
  co_await engine::Delay(LUCKY_EFFECT_WAIT_MS, engine::DelayType::Unscaled, cancel);
}

}  // namespace game
