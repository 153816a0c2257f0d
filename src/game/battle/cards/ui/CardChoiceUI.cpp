/*
 * Draws one card choice and carries it through its states: face up, face down, flipping, marked
 * and offered for an ad. The logical pose of the card visual lives in _cardScale and
 * _cardRotation; tweens change those two, and ApplyCardPose turns them into the 2D transform.
 * SetCardData shows a card directly, while LieFaceDown hides one until DecideHiddenCard and
 * RevealCardContent bring it to the face. Accepted taps and completed ads are reported through
 * events. Resets stop the tweens first and restore the rest pose after that, because a running
 * tween would write over it.
 */
#include "game/battle/cards/ui/CardChoiceUI.h"

#include <cmath>
#include <exception>
#include <numbers>

#include "engine/object/GameObject.h"
#include "engine/tasks/Awaitables.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/util/Enum.h"
#include "game/battle/cards/CardManager.h"
#include "game/battle/stage/StageManager.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/managers/ServiceAccessor.h"
#include "game/core/util/RLog.h"
#include "game/services/ads/IRewardedAdManager.h"
#include "game/battle/cards/ui/ICardChoiceHost.h"
#include "game/battle/cards/ui/ICardDetailPanelOpener.h"
#include "game/ui/widgets/WidgetSprites.h"

namespace game {

namespace {

using engine::Vector2;
using engine::Vector3;

constexpr engine::Color CARD_CHOICE_WHITE{1.0f, 1.0f, 1.0f, 1.0f};
constexpr engine::Color TRANSPARENT{0.0f, 0.0f, 0.0f, 0.0f};
constexpr engine::Color SELECTION_BORDER_COLOR{1.0f, 0.92156863f, 0.015686275f, 1.0f};
constexpr const char* LOCALIZATION_TABLE = "LocalizationTables";
constexpr float FLIP_HALF_SECONDS = 0.2f;
constexpr float SHAKE_STEP_SECONDS = 0.2f;
constexpr float SHAKE_REST_SECONDS = 1.5f;
constexpr float SHAKE_DEGREES = 5.0f;
constexpr int32_t AUTO_FLIP_DELAY_MS = 100;
constexpr int32_t AUTO_FLIP_STAGGER_MS = 50;

void SetChoiceText(engine::Text* text, std::string value) {
  if (text != nullptr) text->SetText(std::move(value));
}

// A rest scale of length zero stands for (1, 1).
void RestScaleRule(Vector2& scale) {
  // Without this rule, a view whose scale was zero when it was recorded would be restored to an
  // invisible size.
  if (scale.x == 0.0f && scale.y == 0.0f) scale = Vector2::one();
}

// std::cos takes radians, hence the conversion. 0 degrees gives 1, 60 gives 0.5 and 90 gives
// almost 0.
float CosDegrees(float degrees) { return std::cos(degrees * std::numbers::pi_v<float> / 180.0f); }

bool IsPromotion(const CardChoiceUI::CardPtr& card) { return card && card->cardType == ECardType::Promotion; }

// Shows the sprite at path in the image, white; a missing sprite leaves the image cleared and
// transparent. Returns whether the sprite was found.
bool DrawIcon(engine::Image* image, const std::string& path) {
  if (image == nullptr) return false;
  if (auto sprite = LoadSpriteDirect(path)) {
    image->SetSprite(std::move(sprite));
    image->SetColor(CARD_CHOICE_WHITE);
    return true;
  }
  image->SetSprite(nullptr);
  image->SetColor(TRANSPARENT);
  return false;
}

}  // namespace

// ------------------------------------------------------------------ life

void CardChoiceUI::Awake() { AwakeView(false); }

// Shared by the normal and the lucky view. With luckyCreation set it skips the canvas group, the
// first pose reset, the recommended mark and the promotion effect.
void CardChoiceUI::AwakeView(bool luckyCreation) {
  engine::RectTransform* rect = GetComponent<engine::RectTransform>();
  _rectTransform = rect;
  // The rest scale is recorded before anything here changes the transform, since later restores
  // return to this value.
  if (rect != nullptr) _originalScale = rect->localScale();
  if (!luckyCreation) _canvasGroup = GetComponent<engine::CanvasGroup>();
  // Without a visual of its own, the root doubles as the card visual. Both roles then share one
  // transform, which is why SetRootScale, RootScaleGetter and RestoreRoot test for that case.
  if (!_cardTransform && rect != nullptr) _cardTransform = static_cast<engine::Transform*>(rect);
  if (engine::Transform* card = _cardTransform.Get()) {
    _cardOriginalScale = card->localScale();
    // Only the turn in the plane exists on the 2D transform. The turns about x and y live in
    // _cardRotation alone and start at 0.
    _cardOriginalRotation = Vector3{0.0f, 0.0f, card->localRotation()};
  }
  // The current pose starts out equal to the rest pose, so the first ApplyCardPose does not make
  // the card jump.
  _cardScale = _cardOriginalScale;
  _cardRotation = _cardOriginalRotation;

  HideAdButton();
  if (!luckyCreation) ResetCardVisualTransform(true, true);
  if (engine::Image* spawn = _spawnCardIcon.Get()) spawn->gameObject()->SetActive(false);
  ShowSelectionMark(false);
  if (!luckyCreation) HideRecommendedIndicator();
  HideAllTypeVisuals();
  SetObjectActive(_combineInfoPanel.Get(), false);
  BindInfoButtons(true);
  if (!luckyCreation) SetObjectActive(_promotionCardEffect.Get(), false);

  if (engine::Button* button = _cardButton.Get()) {
    // Removed before it is added, so that running this twice still leaves one listener and a tap
    // is handled once.
    button->onClick.Remove(this, &CardChoiceUI::OnCardButtonClicked);
    button->onClick.Add(this, &CardChoiceUI::OnCardButtonClicked);
  }
  if (engine::Button* button = _adButton.Get()) {
    button->onClick.Remove(this, &CardChoiceUI::OnAdButtonClicked);
    button->onClick.Add(this, &CardChoiceUI::OnAdButtonClicked);
  }
}

void CardChoiceUI::Start() {
  _rewardedAdManager = LookupService<IRewardedAdManager>();
  StoreOriginalPositionLater().Forget();
}

// Records the root's rest position two frames after Start. Until then _originalPosition is
// normally still near zero, which ApplyRestPosition and ForceShowImmediate read as not recorded
// yet.
engine::Task<> CardChoiceUI::StoreOriginalPositionLater() {
  co_await engine::NextFrame();
  co_await engine::NextFrame();
  // The view can be destroyed during the two frames, so this is tested before any field is used.
  if (IsDestroyed()) co_return;
  if (engine::RectTransform* root = Root()) _originalPosition = root->localPosition();
}

void CardChoiceUI::OnDestroy() {
  KillSequences();
  if (engine::Transform* card = _cardTransform.Get()) engine::Tweens::Kill(card);
  BindInfoButtons(false);
  if (engine::Button* button = _cardButton.Get()) button->onClick.RemoveAll(this);
  if (engine::Button* button = _adButton.Get()) button->onClick.RemoveAll(this);
}

void CardChoiceUI::BindInfoButtons(bool bind) {
  const std::pair<engine::Button*, void (CardChoiceUI::*)()> buttons[] = {
      {_chainCardButton.Get(), &CardChoiceUI::OnChainCardButtonClicked},
      {_combineCardButton.Get(), &CardChoiceUI::OnCombineCardButtonClicked},
      {_upgradeCardButton.Get(), &CardChoiceUI::OnUpgradeCardButtonClicked},
  };
  for (const auto& [button, handler] : buttons) {
    if (button == nullptr) continue;
    // Removing first keeps repeated binding at one listener; with bind false, the removal is all
    // that happens.
    button->onClick.Remove(this, handler);
    if (bind) button->onClick.Add(this, handler);
  }
}

engine::RectTransform* CardChoiceUI::Root() const { return _rectTransform.Get(); }

// When the root is also the card visual, its transform already carries the narrowing of a turn. At
// 60 degrees a card of scale 1 has a local width of 0.5, and a tween starting from that would take
// the half width for the real size, so the logical _cardScale is returned instead.
std::function<Vector2()> CardChoiceUI::RootScaleGetter() {
  engine::Ref<CardChoiceUI> self(this);
  return [self] {
    CardChoiceUI* view = self.Get();
    engine::RectTransform* root = view ? view->Root() : nullptr;
    if (root == nullptr) return Vector2{};
    return view->_cardTransform.Get() == root ? view->_cardScale : root->localScale();
  };
}

std::function<void(const Vector2&)> CardChoiceUI::RootScaleSetter() {
  engine::Ref<CardChoiceUI> self(this);
  return [self](const Vector2& v) {
    if (CardChoiceUI* view = self.Get()) view->SetRootScale(v);
  };
}

// ------------------------------------------------------------------ face up and drawing

void CardChoiceUI::SetCardData(CardPtr card) {
  // A null card is logged and refused, which leaves the card shown before untouched.
  if (card == nullptr) {
    RLog::LogError("설정할 카드 데이터가 null입니다");
    return;
  }
  _cardData = std::move(card);
  // If a flip is still running, its midpoint callback now finds _isFlipped false and merely hides
  // the card back, so it cannot bring an older hidden card to the face.
  _isFlipped = false;
  _isRevealed = false;
  _autoFlip = false;
  _hiddenCardData = nullptr;
  _cardIndex = -1;
  StopShakeAnimation();
  ResetCardVisualTransform(true, true);
  UpdateCardDisplay();
  ShowCardBack(false);
  HideAdButton();
}

// Prepares ExecuteAutoFlipAnimation for a card whose face is already drawn. _isFlipped is left
// alone, so after SetCardData the flip uncovers the existing face instead of revealing a hidden
// card.
void CardChoiceUI::SetupFlipAnimation(int32_t cardIndex) {
  _cardIndex = cardIndex;
  _autoFlip = true;
  ResetCardVisualTransform(true, true);
  ShowCardBack(true);
}

void CardChoiceUI::UpdateCardDisplay() {
  if (_cardData == nullptr) return;
  const CardDataSO& card = *_cardData;
  SetChoiceText(_cardNameText.Get(), LocalizationManager::GetLocalizedText(LOCALIZATION_TABLE, card.cardName));
  SetChoiceText(_cardDescriptionText.Get(), LocalizationManager::GetLocalizedText(LOCALIZATION_TABLE, card.cardDescription));
  DrawUnitIcon();
  // A spawn card shows rank 1 whatever its cardRank holds.
  SetChoiceText(_cardRankText.Get(), card.cardType == ECardType::Spawn ? "1" : std::to_string(card.cardRank));
  if (engine::Image* spawn = _spawnCardIcon.Get()) spawn->gameObject()->SetActive(card.cardType == ECardType::Spawn);
  DrawTypeVisuals();

  // White stays in use for a card type that the switch does not name.
  engine::Color color = CARD_CHOICE_WHITE;
  switch (card.cardType) {
    case ECardType::Spawn:
    case ECardType::Common:
    case ECardType::Combo: color = _normalComboCardColor; break;
    case ECardType::Chain: color = _chainCardColor; break;
    case ECardType::Promotion: color = _promotionCardColor; break;
    default: break;
  }
  if (engine::Text* name = _cardNameText.Get()) name->SetColor(color);
  if (engine::Text* rank = _cardRankText.Get()) rank->SetColor(color);
  DrawCombineBlock();
}

void CardChoiceUI::DrawUnitIcon() {
  engine::Image* icon = _cardIcon.Get();
  if (icon == nullptr || _cardData == nullptr) return;
  // A missing sprite and a thrown error both end in a cleared, transparent icon, so the icon of
  // the previous card is not left showing; the error is logged as well.
  try {
    DrawIcon(icon, UNIT_ICON_FOLDER + engine::EnumToString(_cardData->targetUnit));
  } catch (const std::exception& e) {
    RLog::LogError("유닛 아이콘 로드 중 오류: " + engine::EnumToString(_cardData->targetUnit) + ", 오류: " + e.what());
    icon->SetSprite(nullptr);
    icon->SetColor(TRANSPARENT);
  }
}

void CardChoiceUI::HideAllTypeVisuals() {
  for (const auto* element : {&_normalCardVisual, &_chainCardVisual, &_combineCardVisual, &_upgradeCardVisual,
                              &_chainCardLabel, &_combineCardLabel, &_upgradeCardLabel})
    SetObjectActive(element->Get(), false);
}

void CardChoiceUI::DrawTypeVisuals() {
  // The view is reused for cards of different types, so what the last type switched on has to go
  // first.
  HideAllTypeVisuals();
  if (_cardData == nullptr) return;
  // Types without a case below keep the normal visual and have no label.
  engine::GameObject* visual = _normalCardVisual.Get();
  engine::GameObject* label = nullptr;
  switch (_cardData->cardType) {
    case ECardType::Chain:
      visual = _chainCardVisual.Get();
      label = _chainCardLabel.Get();
      break;
    case ECardType::Promotion:
      visual = _upgradeCardVisual.Get();
      label = _upgradeCardLabel.Get();
      break;
    case ECardType::Combo:
      visual = _combineCardVisual.Get();
      label = _combineCardLabel.Get();
      break;
    default: break;
  }
  SetObjectActive(visual, true);
  // A boss selection hides the type label but still shows the type's visual.
  if (!_isBossSelection) SetObjectActive(label, true);
}

void CardChoiceUI::DrawCombineBlock() {
  engine::GameObject* block = _combineInfoPanel.Get();
  if (block == nullptr || _cardData == nullptr) return;
  // The block needs both a combo card and a condition; a combo card without a condition is drawn
  // like one that has nothing to combine.
  const bool shown = _cardData->cardType == ECardType::Combo && _cardData->combineCondition != EUnitRankType::None;
  block->SetActive(shown);
  if (!shown) return;
  DrawCombinePart(_combineMainUnitIcon.Get(), _combineMainRankText.Get(), _cardData->targetUnit, _cardData->cardRank,
                  "본인");
  const auto [unit, rank] = ParseCombineCondition(_cardData->combineCondition);
  DrawCombinePart(_combineConditionUnitIcon.Get(), _combineConditionRankText.Get(), unit, rank, "조건");
}

// Draws one half of the combine block, the card's own unit or the required one. The part name goes
// only into the error log.
void CardChoiceUI::DrawCombinePart(engine::Image* icon, engine::Text* rankText, EUnitType unit, int32_t rank,
                                   const char* part) {
  if (rankText != nullptr) {
    rankText->SetText(std::to_string(rank));
    rankText->SetColor(_normalComboCardColor);
  }
  if (icon == nullptr) return;
  try {
    DrawIcon(icon, COMBO_ICON_FOLDER + engine::EnumToString(unit));
  } catch (const std::exception& e) {
    RLog::LogError(std::string(part) + " 유닛 조합카드 아이콘 로드 중 오류: " + engine::EnumToString(unit) +
                   ", 오류: " + e.what());
    icon->SetSprite(nullptr);
    icon->SetColor(TRANSPARENT);
  }
}

std::pair<EUnitType, int32_t> CardChoiceUI::ParseCombineCondition(EUnitRankType condition) {
  // None names no unit and rank to parse, so it is answered here with a fixed pair.
  if (condition == EUnitRankType::None) return {EUnitType::Marine, 1};
  return CardManager::ParseUnitRankType(condition);
}

void CardChoiceUI::SetBossSelectionMode(bool isBoss) {
  _isBossSelection = isBoss;
  // The label depends on the flag just changed, so a card already on the face is drawn again.
  if (_cardData != nullptr) DrawTypeVisuals();
}

// ------------------------------------------------------------------ face down, shake, flip

void CardChoiceUI::SetFlippedState(CardPtr hiddenCard, int32_t cardIndex) {
  // A null hidden card is allowed: it means undecided, and DecideHiddenCard has one chosen at the
  // reveal.
  LieFaceDown(cardIndex, std::move(hiddenCard), false);
  ResetCardVisualTransform(true, true);
  SetChoiceText(_cardNameText.Get(), "");
  SetChoiceText(_cardDescriptionText.Get(), LocalizationManager::GetLocalizedText(LOCALIZATION_TABLE, "card_reveal_on_select"));
  ClearCardIcon();
  // Started after the pose reset, so that the first swing begins from the rest rotation.
  StartShakeAnimation();
}

void CardChoiceUI::ClearCardIcon() {
  if (engine::Image* icon = _cardIcon.Get()) {
    icon->SetSprite(nullptr);
    icon->SetColor(TRANSPARENT);
  }
}

// Sets the whole face-down state together: the hidden card, which may be null, the index used for
// the draw and the stagger, and the flags. Hiding the ad button also clears its flag, so the card
// can be tapped.
void CardChoiceUI::LieFaceDown(int32_t cardIndex, CardPtr card, bool autoFlip) {
  _hiddenCardData = std::move(card);
  _cardIndex = cardIndex;
  _isFlipped = true;
  _isRevealed = false;
  _autoFlip = autoFlip;
  ShowCardBack(true);
  HideAdButton();
}

bool CardChoiceUI::TakeFaceDownCard(int32_t cardIndex, CardPtr card, bool autoFlip) {
  if (card == nullptr) {
    RLog::LogError("설정할 카드 데이터가 null입니다");
    return false;
  }
  // With the old face gone, the info buttons do nothing until the reveal, since they return early
  // when there is no card.
  _cardData = nullptr;
  LieFaceDown(cardIndex, std::move(card), autoFlip);
  return true;
}

void CardChoiceUI::SetupAsFlippedCard(int32_t cardIndex, CardPtr card, bool autoFlip) {
  if (!TakeFaceDownCard(cardIndex, std::move(card), autoFlip)) return;
  SetChoiceText(_cardNameText.Get(), "");
  SetChoiceText(_cardDescriptionText.Get(),
          LocalizationManager::GetLocalizedText(LOCALIZATION_TABLE, autoFlip ? "card_reveal_soon" : "click_to_reveal"));
  ClearCardIcon();
  ResetCardVisualTransform(true, true);
}

void CardChoiceUI::StartShakeAnimation() {
  // A shake already running is left to go on and does not start over.
  if (_isShakeAnimationActive || !_cardTransform) return;
  _isShakeAnimationActive = true;
  if (_shakeSequence) _shakeSequence->Kill();
  _shakeSequence = engine::Tweens::Sequence();
  // One round takes 3 * 0.2 + 1.5 = 2.1 s: a swing to 5 degrees, one to -5, back to 0 and a rest.
  // It repeats until the sequence is killed or its link to the view ends.
  _shakeSequence->Append(RotateCard({0.0f, 0.0f, SHAKE_DEGREES}, SHAKE_STEP_SECONDS)->SetEase(engine::Ease::InOutSine));
  _shakeSequence->Append(RotateCard({0.0f, 0.0f, -SHAKE_DEGREES}, SHAKE_STEP_SECONDS)->SetEase(engine::Ease::InOutSine));
  _shakeSequence->Append(RotateCard({0.0f, 0.0f, 0.0f}, SHAKE_STEP_SECONDS)->SetEase(engine::Ease::InOutSine));
  _shakeSequence->AppendInterval(SHAKE_REST_SECONDS);
  _shakeSequence->SetLoops(-1, engine::LoopType::Restart);
  _shakeSequence->SetUpdate(engine::TweenTime::Unscaled);
  engine::Tweens::Link(*_shakeSequence, this);
}

void CardChoiceUI::StopShakeAnimation() {
  if (!_isShakeAnimationActive) return;
  _isShakeAnimationActive = false;
  if (_shakeSequence) _shakeSequence->Kill();
  // Killing leaves the card at whatever angle it had reached, so the rotation is put back. The
  // scale is left alone, because the shake never changed it.
  ResetCardVisualTransform(false, true);
}

// Builds the first half of a flip and stores it as the current animation. The caller adds what
// follows, sets the time source and links the sequence to the view. Null means there is no card
// visual to turn.
engine::SequencePtr CardChoiceUI::StartFlipSequence(float halfSeconds) {
  engine::Transform* card = _cardTransform.Get();
  if (card == nullptr) return nullptr;
  if (_animationSequence) _animationSequence->Kill();
  // Tweens still running on the card visual are brought to their end, so that they do not write
  // the pose against the new flip.
  engine::Tweens::Complete(card);
  engine::SequencePtr sequence = engine::Tweens::Sequence();
  _animationSequence = sequence;
  sequence->Append(RotateCard({0.0f, 90.0f, 0.0f}, halfSeconds)->SetEase(engine::Ease::InQuad));
  engine::Ref<CardChoiceUI> self(this);
  // At 90 degrees the drawn width is almost 0, so the change from back to face cannot be seen. A
  // face-down card takes its hidden content here, while a card prepared by SetupFlipAnimation
  // merely loses its back.
  sequence->AppendCallback([self] {
    CardChoiceUI* view = self.Get();
    if (view == nullptr) return;
    if (view->_isFlipped)
      view->RevealCardContent();
    else
      view->ShowCardBack(false);
  });
  return sequence;
}

// Hands a failure back instead of throwing it, so that the caller can put the card at rest first
// and rethrow after that.
engine::Task<std::exception_ptr> CardChoiceUI::WaitForFlip(engine::SequencePtr sequence) {
  std::exception_ptr failure;
  try {
    co_await engine::Tweens::WaitForCompletion(sequence);
  } catch (...) {
    failure = std::current_exception();
  }
  co_return failure;
}

engine::Task<> CardChoiceUI::PlayFlipAnimationAsync() {
  engine::SequencePtr sequence = StartFlipSequence(FLIP_HALF_SECONDS);
  if (sequence == nullptr) co_return;
  sequence->SetUpdate(engine::TweenTime::Unscaled);
  engine::Tweens::Link(*sequence, this);

  const std::exception_ptr failure = co_await WaitForFlip(sequence);
  // Tested before the pose is touched, because the view may have been destroyed during the wait.
  if (IsDestroyed()) co_return;
  // Killed by a newer flip or not, the card comes to rest and turns back flat.
  ResetCardVisualTransform(true, true);
  if (failure) std::rethrow_exception(failure);
  if (!_cardTransform) co_return;

  // These two tweens are not awaited. The task therefore ends after the first half of the flip,
  // about 0.2 s, while the punch goes on for another 0.4 s.
  RotateCard({0.0f, 0.0f, 0.0f}, FLIP_HALF_SECONDS)->SetEase(engine::Ease::OutQuad).SetUpdate(engine::TweenTime::Unscaled);
  PunchCardScale({0.1f, 0.1f}, 0.4f, 5, 0.5f)->SetUpdate(engine::TweenTime::Unscaled);
}

void CardChoiceUI::RevealCardContent() {
  // Without a decided card there is nothing to show, and the view stays face down.
  if (_hiddenCardData == nullptr) return;
  _isFlipped = false;
  // From here on CanCardBeClicked refuses taps, so a revealed card cannot be picked again.
  _isRevealed = true;
  StopShakeAnimation();
  ShowCardBack(false);
  // The hidden card is copied and not cleared: RevealCardAsync returns it afterwards, and a second
  // call of this method simply draws the same card again.
  _cardData = _hiddenCardData;
  UpdateCardDisplay();
  ShowPromotionEffectIfPromotion();
}

bool CardChoiceUI::DecideHiddenCard(const std::function<CardManager*()>& lookup, CardPtr (CardManager::*select)(int32_t)) {
  // A card that is already decided is kept, so revealing again does not draw another one.
  if (_hiddenCardData != nullptr) return true;
  CardManager* cards = lookup();
  if (cards == nullptr) {
    RLog::LogError("CardManager를 찾을 수 없어 카드 결정 실패");
    return false;
  }
  // The choice is made at this moment and not when the card was laid down. The caller supplies the
  // selecting method, which is where the elite and the lucky reveal differ.
  _hiddenCardData = (cards->*select)(_cardIndex);
  if (_hiddenCardData == nullptr) {
    RLog::LogError("동적 카드 결정 실패");
    return false;
  }
  return true;
}

engine::Task<CardChoiceUI::CardPtr> CardChoiceUI::RevealCardAsync() {
  // Null is returned for a card that is not face down or has no index, when no card could be
  // decided, and when the view is destroyed during the flip.
  if (!_isFlipped || _cardIndex < 0) co_return nullptr;
  if (!DecideHiddenCard([] { return LookupService<CardManager>(); }, &CardManager::SelectEliteCardAtSelection)) co_return nullptr;
  co_await PlayFlipAnimationAsync();
  if (IsDestroyed()) co_return nullptr;
  // The midpoint callback has normally done this already. The call covers a flip that was killed
  // before its midpoint or could not start for want of a card visual, so the card still ends face
  // up.
  RevealCardContent();
  co_return _hiddenCardData;
}

engine::Task<> CardChoiceUI::ExecuteAutoFlipAnimation() {
  if (!_autoFlip) co_return;
  // The index staggers the flips: card 0 waits 100 ms, card 1 waits 150 ms and card 2 waits 100 +
  // 2 * 50 = 200 ms.
  co_await engine::Delay(AUTO_FLIP_DELAY_MS + AUTO_FLIP_STAGGER_MS * _cardIndex, engine::DelayType::Unscaled);
  if (IsDestroyed()) co_return;
  co_await PlayFlipAnimationAsync();
  if (IsDestroyed()) co_return;
  // Cleared after the flip, so that a later call without a new setup returns at once.
  _autoFlip = false;
}

void CardChoiceUI::SetInactiveVisualState() {
  if (!_cardTransform) return;
  ApplyRestScaleRule();
  StopShakeAnimation();
  // Works on a copy, so the stored rest scale is not changed here. The target is 80% of the rest
  // scale and not of the current one, so repeated calls do not shrink the card further: a rest
  // scale of 1 gives 0.8 each time.
  Vector2 rest = _cardOriginalScale;
  RestScaleRule(rest);
  ScaleCard(rest * 0.8f, 0.3f)->SetEase(engine::Ease::OutQuad).SetUpdate(engine::TweenTime::Unscaled);
}

// ------------------------------------------------------------------ taps

bool CardChoiceUI::CanCardBeClicked() const {
  // The host is optional; without one, the view's own flags decide alone.
  if (const ICardChoiceHost* host = GetComponentInParent<ICardChoiceHost>(true)) {
    if (host->IsTouchBlocked()) return false;
    // Once the normal pick has been made, the face-up cards are closed, while a face-down card can
    // still be tapped.
    if (!_isFlipped && host->IsNormalCardSelected()) return false;
  }
  return !_isAdButtonActive && !_isRevealed;
}

void CardChoiceUI::OnCardButtonClicked() {
  if (!CanCardBeClicked()) return;
  // In horde mode a tap on a face-up card toggles its mark and reports the view; it does not count
  // as a pick, so the card can be tapped again to take the mark off.
  if (_isHordeMode && !_isFlipped) {
    SetSelected(!_isSelected);
    OnCardSelectionChanged.Invoke(this);
    return;
  }
  // Marks a face-up card as used, so that a second tap is refused. For a face-down card the flag
  // is left to RevealCardContent.
  if (!_isFlipped) _isRevealed = true;
  PlaySelectAnimation();
  // The argument tells listeners whether the pick was paid for with an ad; ProcessAdComplete
  // passes true.
  OnCardSelected.Invoke(false);
  ShowPromotionEffectIfPromotion();
}

void CardChoiceUI::PlaySelectAnimation() {
  if (IsDestroyed() || gameObject() == nullptr || !_rectTransform) return;
  ApplyRestScaleRule();
  engine::RectTransform* root = _rectTransform.Get();
  engine::Ref<CardChoiceUI> self(this);
  // Goes through the root accessors and not the transform, so the punch also works when the root
  // is the card visual and its pose is computed by ApplyCardPose.
  auto punch =
      engine::Tweens::Manager().Punch<Vector2>(RootScaleGetter(), RootScaleSetter(), Vector2{0.1f, 0.1f}, 0.3f, 8, 0.5f);
  // The target is what lets Complete and Kill on the root find this tween during a reset.
  punch->SetTarget(static_cast<engine::Transform*>(root));
  engine::Ref<engine::Transform> rootRef(root);
  // The tween depends on both the view and its root, so the link holds only while the two exist.
  punch->SetLink([self, rootRef] { return self && rootRef; });
  punch->SetEase(engine::Ease::OutElastic);
  punch->SetUpdate(engine::TweenTime::Unscaled);
}

void CardChoiceUI::SetSelected(bool selected) {
  // Setting the same state again does nothing, so the punch is not replayed.
  if (_isSelected == selected) return;
  _isSelected = selected;
  ShowSelectionMark(selected);
  if (selected) PlaySelectAnimation();
}

void CardChoiceUI::SetHordeMode(bool isHorde) {
  _isHordeMode = isHorde;
  // Leaving horde mode drops the mark without raising OnCardSelectionChanged.
  if (!isHorde && _isSelected) {
    _isSelected = false;
    ShowSelectionMark(false);
  }
}

void CardChoiceUI::ShowSelectionMark(bool shown) {
  SetObjectActive(_selectionIndicator.Get(), shown);
  if (engine::Image* border = _selectionBorder.Get()) border->SetColor(shown ? SELECTION_BORDER_COLOR : TRANSPARENT);
}

void CardChoiceUI::ShowRecommendedIndicator() { SetObjectActive(_recommendedIndicator.Get(), true); }
void CardChoiceUI::HideRecommendedIndicator() { SetObjectActive(_recommendedIndicator.Get(), false); }

void CardChoiceUI::ShowCardBack(bool shown) {
  if (engine::Image* back = _flippedOverlay.Get()) back->gameObject()->SetActive(shown);
}

void CardChoiceUI::ShowPromotionEffectIfPromotion() {
  // Only switches the effect on; ResetToInitialState and the normal Awake switch it off.
  if (IsPromotion(_cardData)) SetObjectActive(_promotionCardEffect.Get(), true);
}

// ------------------------------------------------------------------ rewarded ad

void CardChoiceUI::ShowAdButton() {
  engine::GameObject* shown = _adButtonPanel.Get();
  // Without a panel, the button's own object is shown in its place.
  if (shown == nullptr && _adButton) shown = _adButton->gameObject();
  if (shown == nullptr) return;
  shown->SetActive(true);
  // While this is set CanCardBeClicked refuses the card itself, so the ad button is the way to
  // take it. If there was nothing to show, the flag is not set and the card stays open to taps.
  _isAdButtonActive = true;
}

void CardChoiceUI::HideAdButton() {
  engine::GameObject* shown = _adButtonPanel.Get();
  if (shown == nullptr && _adButton) shown = _adButton->gameObject();
  if (shown != nullptr) shown->SetActive(false);
  // Cleared even when there is no object to hide, because the flag alone would keep blocking taps
  // on the card.
  _isAdButtonActive = false;
}

void CardChoiceUI::OnAdButtonClicked() {
  engine::Ref<CardChoiceUI> self(this);
  StartRewardedAdPick([self] {
    if (CardChoiceUI* view = self.Get()) view->ProcessAdComplete();
  });
}

// Runs the checks shared by the normal and the lucky view, then shows the ad and calls granted for
// the reward, or calls it directly when there is no ad manager. _isProcessingAd refuses further
// clicks until the grant or the second ad callback clears it.
void CardChoiceUI::StartRewardedAdPick(std::function<void()> granted) {
  if (_isProcessingAd) return;
  if (LookupService<StageManager>() == nullptr) return;
  CardManager* cards = LookupService<CardManager>();
  if (cards == nullptr || !cards->CanUseAdForEliteSelection()) {
    HideAdButton();
    return;
  }
  IRewardedAdManager* ads = _rewardedAdManager;
  if (ads == nullptr) {
    granted();
    return;
  }
  _isProcessingAd = true;
  engine::Ref<CardChoiceUI> self(this);
  ads->ShowRewardedAd(
      REWARDED_AD_PLACEMENT, [granted] { granted(); },
      [self] {
        if (CardChoiceUI* view = self.Get()) view->_isProcessingAd = false;
      });
}

void CardChoiceUI::ProcessAdComplete() {
  // Cleared before the checks, so that none of the early returns below leaves the ad button
  // locked.
  _isProcessingAd = false;
  CardManager* cards = LookupService<CardManager>();
  if (cards == nullptr) {
    RLog::LogError("CardManager를 찾을 수 없어 광고 시청 처리 실패");
    return;
  }
  // The allowance was checked before the ad began but may have changed while it ran, so it is
  // checked again.
  if (!cards->CanUseAdForEliteSelection()) {
    HideAdButton();
    return;
  }
  // The use is spent before the pick is reported; if spending fails, no pick is raised.
  if (!cards->UseAdForEliteSelection()) {
    RLog::LogError("광고 시청 완료했지만 광고 사용 처리 실패");
    return;
  }
  HideAdButton();
  OnCardSelected.Invoke(true);
  ShowPromotionEffectIfPromotion();
}

// ------------------------------------------------------------------ info buttons

void CardChoiceUI::OnChainCardButtonClicked() {
  // No card is on the face, for example after SetupAsFlippedCard, so there are no details to open.
  if (_cardData == nullptr) return;
  if (ICardDetailPanelOpener* opener = LookupService<ICardDetailPanelOpener>())
    opener->OpenCardDetailPanel(_cardData, ECardType::Chain);
}

void CardChoiceUI::OnCombineCardButtonClicked() {
  if (_cardData == nullptr) return;
  if (ICardDetailPanelOpener* opener = LookupService<ICardDetailPanelOpener>())
    opener->OpenCardDetailPanel(_cardData, ECardType::Combo);
}

void CardChoiceUI::OnUpgradeCardButtonClicked() {
  if (_cardData == nullptr) return;
  if (ICardDetailPanelOpener* opener = LookupService<ICardDetailPanelOpener>())
    opener->OpenCardDetailPanel(_cardData, ECardType::Promotion);
}

// ------------------------------------------------------------------ rest pose, reset, completion

void CardChoiceUI::UpdateOriginalPosition() {
  // Call this while the root is at rest: a position read in the middle of a move would become the
  // place that later resets return to.
  if (engine::RectTransform* root = Root()) _originalPosition = root->localPosition();
}

void CardChoiceUI::ApplyRestScaleRule() { RestScaleRule(_originalScale); }

void CardChoiceUI::ApplyRestPosition() {
  engine::RectTransform* root = Root();
  if (root == nullptr) return;
  // A recorded position of almost zero length counts as missing, so the present one is adopted.
  // Otherwise the root goes back to the recorded place.
  if (_originalPosition.magnitude() < 0.00001f)
    _originalPosition = root->localPosition();
  else
    root->SetLocalPosition(_originalPosition);
}

void CardChoiceUI::RestoreRoot() {
  engine::RectTransform* root = Root();
  if (root == nullptr) return;
  ApplyRestPosition();
  SetRootScale(_originalScale);
  root->SetRotation(0.0f);
  // The rotation was written straight to the transform, past _cardRotation. When the root is the
  // card visual, the stored pose has to take it over, or ApplyCardPose would write the old turn
  // back.
  if (_cardTransform.Get() == root) {
    _cardRotation = Vector3{0.0f, 0.0f, root->localRotation()};
    ApplyCardPose();
  }
}

// Restores the scale and the visual's pose but leaves the position alone, unlike RestoreRoot.
void CardChoiceUI::RestoreTransformForAnimation() {
  if (!_rectTransform) _rectTransform = GetComponent<engine::RectTransform>();
  if (!_rectTransform) return;
  ApplyRestScaleRule();
  SetRootScale(_originalScale);
  ResetCardVisualTransform(true, true);
}

// Killing stops the sequences where they are, so a caller that needs the rest pose has to restore
// it afterwards.
void CardChoiceUI::KillSequences() {
  if (_animationSequence) _animationSequence->Kill();
  if (_shakeSequence) _shakeSequence->Kill();
}

void CardChoiceUI::CompleteAndKillRootTweens(bool stopShake) {
  engine::Transform* root = Root();
  // Completed before being killed, so the root's tweens reach their end values instead of stopping
  // halfway.
  if (root != nullptr) engine::Tweens::Complete(root);
  KillSequences();
  if (stopShake) StopShakeAnimation();
  if (root != nullptr) engine::Tweens::Kill(root);
}

void CardChoiceUI::SettleAtRest() {
  // The rule has to come before RestoreRoot, which uses _originalScale as it stands.
  ApplyRestScaleRule();
  RestoreRoot();
  // Cleared directly, as the callers have already killed the shake; with the flag still set,
  // StartShakeAnimation would refuse the next one.
  _isShakeAnimationActive = false;
  ResetCardVisualTransform(true, true);
}

void CardChoiceUI::ForceCompleteAnimations() {
  try {
    // The shake flag need not be handled here, because SettleAtRest clears it and resets the
    // rotation.
    CompleteAndKillRootTweens(false);
    SettleAtRest();
  } catch (const std::exception& e) {
    RLog::LogError(std::string("카드 애니메이션 강제 완료 중 오류: ") + e.what());
  }
}

// Forgets the pick but leaves _cardData alone: the reset in this class clears it separately, and
// the lucky one keeps it.
void CardChoiceUI::ClearPickState() {
  _isFlipped = false;
  _isRevealed = false;
  _isAdButtonActive = false;
  _isShakeAnimationActive = false;
  _autoFlip = false;
  _isSelected = false;
  _cardIndex = -1;
  _hiddenCardData = nullptr;
  ShowCardBack(false);
  HideAdButton();
  ShowSelectionMark(false);
  HideAllTypeVisuals();
}

void CardChoiceUI::SetObjectActive(engine::GameObject* go, bool active) {
  if (go != nullptr) go->SetActive(active);
}

void CardChoiceUI::RestoreCanvasGroup(engine::CanvasGroup* group) {
  if (group == nullptr) return;
  group->SetAlpha(1.0f);
  group->SetBlocksRaycasts(true);
}

void CardChoiceUI::ResetToInitialState() {
  try {
    // Tweens are ended before the pose is restored and the state is cleared after that. An
    // exception is logged and not passed on, so it ends the reset at the step that threw.
    CompleteAndKillRootTweens(true);
    SettleAtRest();
    _isHordeMode = false;
    _cardData = nullptr;
    ClearPickState();
    HideRecommendedIndicator();
    SetObjectActive(_combineInfoPanel.Get(), false);
    SetObjectActive(_promotionCardEffect.Get(), false);
    RestoreCanvasGroup(_canvasGroup.Get());
  } catch (const std::exception& e) {
    RLog::LogError(std::string("카드 초기 상태 리셋 중 오류: ") + e.what());
  }
}

void CardChoiceUI::ForceShowImmediate() {
  if (engine::Transform* card = _cardTransform.Get()) {
    engine::Tweens::Complete(card);
    engine::Tweens::Kill(card);
  }
  if (_animationSequence) _animationSequence->Kill();
  if (engine::Transform* card = _cardTransform.Get()) {
    ApplyRestScaleRule();
    // When the two are one transform, the scale goes through SetRootScale. Otherwise it is written
    // directly and _cardScale is updated by hand, to keep the stored pose in step.
    if (card == Root()) {
      SetRootScale(_originalScale);
    } else {
      card->SetLocalScale(_originalScale);
      _cardScale = _originalScale;
    }
    if (_originalPosition.magnitude() < 0.00001f)
      _originalPosition = card->localPosition();
    else
      card->SetLocalPosition(_originalPosition);
  }
  // The visual's own rest scale is applied last, so it is the one the card ends with.
  ResetCardVisualTransform(true, true);
}

void CardChoiceUI::PlayUnselectedCardAnimation() {
  if (IsDestroyed() || gameObject() == nullptr || !_rectTransform) return;
  ApplyRestScaleRule();
  if (_animationSequence) _animationSequence->Kill();
  engine::RectTransform* root = _rectTransform.Get();
  // Shrinks the root to nothing without touching _originalScale, so a later reset can bring the
  // view back to full size.
  auto shrink = engine::Tweens::To<Vector2>(RootScaleGetter(), RootScaleSetter(), Vector2{0.0f, 0.0f}, _hideDuration);
  shrink->SetTarget(static_cast<engine::Transform*>(root));
  shrink->SetEase(engine::Ease::InQuad);
  // Kept as the current animation, so that KillSequences or a new flip can stop the shrinking.
  _animationSequence = engine::Tweens::Sequence();
  _animationSequence->Append(shrink);
  _animationSequence->SetUpdate(engine::TweenTime::Unscaled);
  engine::Tweens::Link(*_animationSequence, this);
}

// ------------------------------------------------------------------ the card visual's pose

void CardChoiceUI::ResetCardVisualTransform(bool resetScale, bool resetRotation) {
  if (!_cardTransform) return;
  if (resetScale) {
    // Corrects the stored rest scale itself, so later uses of it see the corrected value.
    RestScaleRule(_cardOriginalScale);
    _cardScale = _cardOriginalScale;
  }
  if (resetRotation) _cardRotation = _cardOriginalRotation;
  ApplyCardPose();
}

void CardChoiceUI::SetCardScale(Vector2 scale) {
  _cardScale = scale;
  ApplyCardPose();
}

void CardChoiceUI::SetCardRotation(Vector3 rotation) {
  _cardRotation = rotation;
  ApplyCardPose();
}

// The 2D drawing of the card visual's 3D pose: the turn about the vertical axis narrows it, the
// turn about the horizontal axis flattens it.
void CardChoiceUI::ApplyCardPose() {
  engine::Transform* card = _cardTransform.Get();
  if (card == nullptr) return;
  // A card of scale 1 turned 60 degrees about the vertical axis is drawn 0.5 wide at full height,
  // and at 90 degrees it is almost a line. Because the factors are computed from the stored scale
  // each time, they do not build up from frame to frame.
  card->SetLocalScale({_cardScale.x * CosDegrees(_cardRotation.y), _cardScale.y * CosDegrees(_cardRotation.x)});
  card->SetLocalRotation(_cardRotation.z);
}

void CardChoiceUI::SetRootScale(Vector2 scale) {
  engine::RectTransform* root = Root();
  if (root == nullptr) return;
  // If the root is the card visual, the scale has to reach _cardScale as well; written to the
  // transform alone, it would be lost at the next ApplyCardPose.
  if (_cardTransform.Get() == root)
    SetCardScale(scale);
  else
    root->SetLocalScale(scale);
}

engine::TweenPtr CardChoiceUI::OnCardVisual(engine::TweenPtr tween) {
  engine::Ref<CardChoiceUI> self(this);
  engine::Ref<engine::Transform> card(_cardTransform.Get());
  // With the card visual as target, Complete and Kill on it reach this tween; the link ties it to
  // both the view and the visual.
  tween->SetTarget(card.Get());
  tween->SetLink([self, card] { return self && card; });
  return tween;
}

// Tweens the stored rotation and not the transform, since the 2D transform has no place for the
// turns about x and y. The accessors look the view up on each call and cope with it being gone.
engine::TweenPtr CardChoiceUI::RotateCard(Vector3 end, float duration) {
  engine::Ref<CardChoiceUI> self(this);
  return OnCardVisual(engine::Tweens::To<Vector3>(
      [self] { return self ? self->_cardRotation : Vector3{}; },
      [self](const Vector3& v) {
        if (CardChoiceUI* view = self.Get()) view->SetCardRotation(v);
      },
      end, duration));
}

std::function<Vector2()> CardChoiceUI::CardScaleGetter() {
  engine::Ref<CardChoiceUI> self(this);
  return [self] { return self ? self->_cardScale : Vector2{}; };
}

std::function<void(const Vector2&)> CardChoiceUI::CardScaleSetter() {
  engine::Ref<CardChoiceUI> self(this);
  return [self](const Vector2& v) {
    if (CardChoiceUI* view = self.Get()) view->SetCardScale(v);
  };
}

engine::TweenPtr CardChoiceUI::ScaleCard(Vector2 end, float duration) {
  return OnCardVisual(engine::Tweens::To<Vector2>(CardScaleGetter(), CardScaleSetter(), end, duration));
}

// The punch acts on the stored scale, so it can run together with a turn: ApplyCardPose combines
// the two.
engine::TweenPtr CardChoiceUI::PunchCardScale(Vector2 punch, float duration, int32_t vibrato, float elasticity) {
  return OnCardVisual(
      engine::Tweens::Manager().Punch<Vector2>(CardScaleGetter(), CardScaleSetter(), punch, duration, vibrato, elasticity));
}

}  // namespace game
