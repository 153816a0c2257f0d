/*
 * Shows one gacha result as a card that appears, turns over and flies away when picked. Init binds
 * the result and puts the slot into its hidden, face-down state; the popup then starts PlayAppear
 * and FlipOpen, and PlaySelectToTarget after a click. Each Init raises _binding, and the reveal
 * coroutines compare it with their own copy after waiting, so an animation of an earlier result
 * stops instead of touching the new one. The turn is drawn flat: a stored angle for each face sets
 * its horizontal scale.
 */
#include "game/modes/ark/ui/gacha/ArkGachaSlotUI.h"
#include "game/modes/ark/ui/modules/ArkModuleText.h"

#include <cmath>
#include <exception>
#include <numbers>
#include <vector>

#include "engine/object/GameObject.h"
#include "engine/tasks/Awaitables.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/util/Enum.h"
#include "engine/util/Format.h"
#include "game/battle/cards/CardManager.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/resources/ResourceUtility.h"
#include "game/core/util/RLog.h"

namespace game {

namespace {

constexpr engine::Color ARK_GACHA_SLOT_WHITE{1.0f, 1.0f, 1.0f, 1.0f};
constexpr engine::Color ARK_GACHA_SLOT_CLEAR{0.0f, 0.0f, 0.0f, 0.0f};

void ArkGachaSlotShow(const engine::Ref<engine::GameObject>& ref, bool shown) {
  if (engine::GameObject* go = ref.Get()) go->SetActive(shown);
}

void ArkGachaSlotSetText(const engine::Ref<engine::Text>& ref, const std::string& text) {
  if (engine::Text* t = ref.Get()) t->SetText(text);
}

// Rounds to the nearest millisecond, so 0.1 s gives 100 even though 0.1f isn't exact. Zero and
// negative times give no delay.
int32_t ArkGachaSlotMilliseconds(float seconds) {
  return seconds > 0.0f ? static_cast<int32_t>(std::lround(seconds * 1000.0f)) : 0;
}

engine::DelayType ArkGachaSlotDelayType(bool ignoreTimeScale) {
  return ignoreTimeScale ? engine::DelayType::Realtime : engine::DelayType::Scaled;
}

}  // namespace

// ---------------------------------------------------------------- binding

void ArkGachaSlotUI::Init(ArkGachaResult result, ClickAction onClick, float x, float y) {
  // Raised first, so reveal coroutines that are still waiting for the previous result see a
  // different number and end.
  ++_binding;
  _result = std::move(result);
  _onClick = std::move(onClick);
  if (engine::Button* button = _button.Get()) {
    button->onClick.RemoveAll(this);
    button->onClick.Add(this, [this] { OnClicked(); });
  }
  engine::CanvasGroup* group = gameObject()->GetComponent<engine::CanvasGroup>();
  if (group == nullptr) group = gameObject()->AddComponent<engine::CanvasGroup>();
  _canvasGroup = group;
  _rectTransform = gameObject()->GetComponent<engine::RectTransform>();
  // Running tweens of this slot are stopped before the faces are reset; a flip left running would
  // overwrite the angles set below.
  engine::Tweens::Kill(this);
  ArkGachaSlotShow(_backSide, true);
  ArkGachaSlotShow(_frontSide, false);
  // The starting pose of the flip: the back at 0 degrees has full width, the front at 90 degrees
  // has none.
  SetFaceAngle(false, 0.0f);
  SetFaceAngle(true, 90.0f);
  // Needs _canvasGroup, which is why the group is found or added above.
  ResetToHidden();
  if (engine::RectTransform* rect = _rectTransform.Get()) rect->SetAnchoredPosition({x, y});
  UpdateVisuals();
}

void ArkGachaSlotUI::ResetToHidden() {
  if (engine::CanvasGroup* group = _canvasGroup.Get()) {
    group->SetAlpha(0.0f);
    // An invisible slot must not take touches; PlayAppear turns them on again once the slot has
    // fully appeared.
    group->SetBlocksRaycasts(false);
  }
  transform()->SetLocalScale({INITIAL_SCALE, INITIAL_SCALE});
}

void ArkGachaSlotUI::OnClicked() {
  if (_onClick && _result) _onClick(*_result);
}

void ArkGachaSlotUI::SetInteractable(bool interactable) {
  if (!_result) return;
  // The lock of an acquired result wins over the request, so enabling all inputs can't make it
  // selectable again.
  if (engine::Button* button = _button.Get()) button->SetInteractable(interactable && !_result->IsAquired);
}

bool ArkGachaSlotUI::IsFrontShown() const {
  engine::GameObject* front = _frontSide.Get();
  return front != nullptr && front->activeSelf();
}

// ---------------------------------------------------------------- faces

void ArkGachaSlotUI::UpdateVisuals() {
  if (!_result) return;
  const ArkGachaResult& result = *_result;
  if (result.IsCard && result.CardData) {
    const CardDataSO& card = *result.CardData;
    ArkGachaSlotSetText(_nameText, LocalizationManager::GetLocalizedText(card.cardName));
    ArkGachaSlotSetText(_descText, LocalizationManager::GetLocalizedText(card.cardDescription));
    if (engine::Text* rank = _rankText.Get()) {
      rank->SetText(std::to_string(card.cardRank));
      rank->gameObject()->SetActive(true);
    }
    if (engine::Image* icon = _iconImage.Get())
      icon->SetSprite(ResourceUtility::LoadSprite("Sprites/Units/" + engine::EnumToString(card.targetUnit)));
    ArkGachaSlotShow(_cardFrame, true);
    ArkGachaSlotShow(_moduleFrame, false);
    UpdateCardTypeFrames(card);
    UpdateCombineCardInfo(card);
  } else if (!result.IsCard && result.ModuleData) {
    const ArkModuleDataSO& module = *result.ModuleData;
    ArkGachaSlotSetText(_nameText, LocalizationManager::GetLocalizedText(module.moduleName));
    ArkGachaSlotSetText(_descText, arkui::ModuleDescription(module));
    if (engine::Text* rank = _rankText.Get()) rank->gameObject()->SetActive(false);
    if (engine::Image* icon = _iconImage.Get())
      icon->SetSprite(ResourceUtility::LoadSprite(arkui::ModuleIconPath(module.moduleId)));
    ArkGachaSlotShow(_cardFrame, false);
    ArkGachaSlotShow(_moduleFrame, true);
    // A module uses none of the card frames, and an earlier card may have left one on.
    for (const auto* frame : {&_normalCardFrame, &_chainCardFrame, &_promotionCardFrame, &_comboCardFrame})
      ArkGachaSlotShow(*frame, false);
    ArkGachaSlotShow(_combineInfoPanel, false);
  }
  ArkGachaSlotShow(_acquiredCardVisual, result.IsAquired);
  if (engine::Button* button = _button.Get()) button->SetInteractable(!result.IsAquired);
}

void ArkGachaSlotUI::UpdateCardTypeFrames(const CardDataSO& card) {
  // All frames go off first, so exactly one type of frame is lit afterwards; types without a case
  // use the normal frame.
  for (const auto* frame : {&_normalCardFrame, &_chainCardFrame, &_promotionCardFrame, &_comboCardFrame})
    ArkGachaSlotShow(*frame, false);
  switch (card.cardType) {
    case ECardType::Chain:
      ArkGachaSlotShow(_chainCardFrame, true);
      break;
    case ECardType::Promotion:
      ArkGachaSlotShow(_promotionCardFrame, true);
      break;
    case ECardType::Combo:
      ArkGachaSlotShow(_comboCardFrame, true);
      break;
    default:
      ArkGachaSlotShow(_normalCardFrame, true);
      break;
  }
}

void ArkGachaSlotUI::UpdateCombineCardInfo(const CardDataSO& card) {
  // Only a Combo card with a condition has a partner to show; the panel is hidden for the rest,
  // including a Combo card whose condition is None.
  const bool shown = card.cardType == ECardType::Combo && card.combineCondition != EUnitRankType::None;
  ArkGachaSlotShow(_combineInfoPanel, shown);
  if (!shown) return;
  ArkGachaSlotSetText(_combineMainRankText, std::to_string(card.cardRank));
  LoadCombineUnitIcon(_combineMainUnitIcon.Get(), card.targetUnit, "본인");
  // The condition packs a unit and a rank into one enum value; the two parts go to the icon and
  // the text of the partner.
  const auto [unit, rank] = ParseCombineCondition(card.combineCondition);
  ArkGachaSlotSetText(_combineConditionRankText, std::to_string(rank));
  LoadCombineUnitIcon(_combineConditionUnitIcon.Get(), unit, "조건");
  for (const auto* text : {&_combineMainRankText, &_combineConditionRankText})
    if (engine::Text* t = text->Get()) t->SetColor(_normalComboCardColor);
}

void ArkGachaSlotUI::LoadCombineUnitIcon(engine::Image* image, EUnitType unit, const char* description) {
  if (image == nullptr) return;
  try {
    if (auto sprite = ResourceUtility::LoadSprite("Sprites/UI/Icons/ComboCardFrame/" + engine::EnumToString(unit))) {
      image->SetSprite(std::move(sprite));
      // White is set along with the sprite because an earlier failed load may have left the image
      // transparent.
      image->SetColor(ARK_GACHA_SLOT_WHITE);
      return;
    }
  } catch (const std::exception& e) {
    RLog::LogError(engine::Format("{0} 유닛 조합카드 아이콘 로드 중 오류: {1}, 오류: {2}", description,
                                  engine::EnumToString(unit), e.what()));
  }
  // Reached both when the loader returns no sprite and when it throws. The clear colour keeps an
  // image without a sprite from being drawn as a plain block.
  image->SetSprite(nullptr);
  image->SetColor(ARK_GACHA_SLOT_CLEAR);
}

std::pair<EUnitType, int32_t> ArkGachaSlotUI::ParseCombineCondition(EUnitRankType condition) {
  // None has no unit or rank to parse, so it gets a fixed answer, Marine at rank 1.
  if (condition == EUnitRankType::None) return {EUnitType::Marine, 1};
  return CardManager::ParseUnitRankType(condition);
}

// ---------------------------------------------------------------- animations

void ArkGachaSlotUI::SetFaceAngle(bool front, float degrees) {
  (front ? _frontAngle : _backAngle) = degrees;
  engine::GameObject* face = (front ? _frontSide : _backSide).Get();
  if (face == nullptr) return;
  // The width follows the cosine of the angle: 0 degrees gives 1, 60 gives 0.5. In float the
  // cosine of 90 degrees isn't exactly zero, so values below 1e-6 are set to 0 to hide the face
  // completely.
  const float narrowing = std::cos(degrees * std::numbers::pi_v<float> / 180.0f);
  face->transform()->SetLocalScale({std::abs(narrowing) < 1e-6f ? 0.0f : narrowing, 1.0f});
}

// Turns one face from its stored angle to endDegrees in half the flip time. The caller sets the
// easing and the time mode. The accessors hold a reference and test it, since the tween may run
// after the slot is gone.
engine::TweenPtr ArkGachaSlotUI::TurnFace(bool front, float endDegrees) {
  engine::Ref<ArkGachaSlotUI> self(this);
  engine::TweenPtr tween = engine::Tweens::To<float>(
      [self, front] { return self ? (front ? self->_frontAngle : self->_backAngle) : 0.0f; },
      [self, front](const float& degrees) {
        if (ArkGachaSlotUI* slot = self.Get()) slot->SetFaceAngle(front, degrees);
      },
      endDegrees, FLIP_HALF_SECONDS);
  // The target is what lets Tweens::Kill(this) in Init find and stop this tween.
  tween->SetTarget(this);
  engine::Tweens::Link(*tween, this);
  return tween;
}

engine::Task<> ArkGachaSlotUI::PlayAppear(float delay, bool ignoreTimeScale) {
  ResetToHidden();
  if (!_canvasGroup) co_return;
  // The counter is copied before the first wait; a copy taken afterwards would already match a new
  // binding.
  const uint64_t binding = _binding;
  co_await engine::Delay(ArkGachaSlotMilliseconds(delay), ArkGachaSlotDelayType(ignoreTimeScale));
  if (IsDestroyed() || binding != _binding) co_return;
  engine::CanvasGroup* group = _canvasGroup.Get();
  if (group == nullptr) co_return;
  engine::SequencePtr sequence = engine::Tweens::Sequence();
  sequence->Append(engine::Tweens::Fade(group, 1.0f, _fadeInDuration)->SetUpdate(ignoreTimeScale));
  // Scale and fade start together with their own durations, so the sequence ends with the longer
  // one.
  sequence->Join(engine::Tweens::Scale(transform(), 1.0f, _scaleInDuration)
                     ->SetEase(engine::Ease::OutBack)
                     .SetUpdate(ignoreTimeScale));
  sequence->SetUpdate(ignoreTimeScale);
  sequence->SetTarget(this);
  engine::Tweens::Link(*sequence, this);
  co_await engine::Tweens::WaitForCompletion(sequence);
  // The wait can also end because Init stopped the sequence; without this test the old coroutine
  // would reveal the newly hidden slot.
  if (IsDestroyed() || binding != _binding) co_return;
  if (engine::CanvasGroup* shown = _canvasGroup.Get()) {
    shown->SetAlpha(1.0f);
    shown->SetBlocksRaycasts(true);
  }
  transform()->SetLocalScale({1.0f, 1.0f});
}

// Turns the back away, swaps the faces while neither has any width, then turns the front in. The
// ignoreTimeScale argument affects only the delay before the turn; both halves run in unscaled
// time.
engine::Task<> ArkGachaSlotUI::FlipOpen(float delay, bool ignoreTimeScale) {
  const uint64_t binding = _binding;
  co_await engine::Delay(ArkGachaSlotMilliseconds(delay), ArkGachaSlotDelayType(ignoreTimeScale));
  if (IsDestroyed() || binding != _binding) co_return;
  engine::TweenPtr away = TurnFace(false, 90.0f);
  away->SetEase(engine::Ease::InQuad).SetUpdate(engine::TweenTime::Unscaled);
  co_await engine::Tweens::WaitForCompletion(away);
  if (IsDestroyed() || binding != _binding) co_return;
  ArkGachaSlotShow(_backSide, false);
  ArkGachaSlotShow(_frontSide, true);
  // The front starts at -90 and not at the 90 set by Init, so the turn continues in the same
  // direction: 0 to 90 on the back, then -90 to 0 on the front.
  SetFaceAngle(true, -90.0f);
  engine::TweenPtr in = TurnFace(true, 0.0f);
  in->SetEase(engine::Ease::OutQuad).SetUpdate(engine::TweenTime::Unscaled);
  co_await engine::Tweens::WaitForCompletion(in);
}

// Flies the slot to the target while it scales and fades out. When the target, a parent
// RectTransform or a canvas is missing, it returns without an animation, and the caller carries on
// with the grant.
engine::Task<> ArkGachaSlotUI::PlaySelectToTarget(engine::RectTransform* targetRect, float duration,
                                                  bool ignoreTimeScale) {
  engine::RectTransform* own = _rectTransform.Get();
  if (targetRect == nullptr || own == nullptr) co_return;
  engine::Transform* parent = transform()->parent();
  if (parent == nullptr || parent->gameObject()->GetComponent<engine::RectTransform>() == nullptr) co_return;
  if (GetComponentInParent<engine::Canvas>(true) == nullptr) co_return;
  engine::CanvasGroup* group = gameObject()->GetComponent<engine::CanvasGroup>();
  if (group == nullptr) group = gameObject()->AddComponent<engine::CanvasGroup>();
  _canvasGroup = group;
  engine::SequencePtr sequence = engine::Tweens::Sequence();
  sequence->Append(engine::Tweens::Scale(transform(), SELECT_SCALE, duration)
                       ->SetEase(engine::Ease::InQuad)
                       .SetUpdate(ignoreTimeScale));
  // Moves in world space because the target usually has another parent. Its position is read once,
  // so the flight doesn't follow a target that moves.
  sequence->Join(engine::Tweens::Move(transform(), targetRect->position(), duration)
                     ->SetEase(engine::Ease::InQuad)
                     .SetUpdate(ignoreTimeScale));
  sequence->Join(engine::Tweens::Fade(group, 0.0f, duration)->SetEase(engine::Ease::InQuad).SetUpdate(ignoreTimeScale));
  sequence->SetUpdate(engine::TweenTime::Unscaled);
  sequence->SetTarget(this);
  engine::Tweens::Link(*sequence, this);
  // The slot stays transparent and displaced afterwards; the next Init restores its scale and
  // position, and PlayAppear makes it visible.
  co_await engine::Tweens::WaitForCompletion(sequence);
}

}  // namespace game
