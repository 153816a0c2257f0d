/*
 * Fills the wheel's faces from table rows and turns the arrow to the row it is handed, raising
 * events on the way. SetBaseEntries sorts the rows, fills the faces, measures the ring and resets
 * the arrow, so it belongs before a spin; UpdateBaseDisplay refills the faces for a new streak or
 * multiplier. PlayBaseRouletteAsync turns a row into a face index, cancels the running spin and
 * starts SpinAsync, which runs the frame loop, the landing and the effects. The sorted rows, the
 * row-to-face map and the cancellation source are the state these steps share.
 */
#include "game/events/curtaincall/ui/CurtainCallRoulettePanel.h"
#include "game/events/curtaincall/ui/CurtainCallUiHelpers.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/object/GameObject.h"
#include "engine/tasks/Awaitables.h"
#include "engine/time/Clock.h"
#include "game/services/audio/AudioUtils.h"
#include "game/ui/widgets/items/ItemDisplayComponent.h"

namespace game {

using ccui::Ms;
using ccui::SetActive;
using ccui::SetText;

namespace {

// Deactivating and activating an effect object restarts it.
void RestartEffect(const engine::Ref<engine::GameObject>& object) {
  if (!object) return;
  object->SetActive(false);
  object->SetActive(true);
}

}  // namespace

// ---------------------------------------------------------------- one face

void CurtainCallRouletteSlotUI::Show(Face face) {
  // One root at most is on: the four comparisons exclude one another, and Face::None matches none
  // of them, which blanks the face.
  SetActive(_pointRoot, face == Face::Point);
  SetActive(_currencyRoot, face == Face::Currency);
  SetActive(_bonusRoot, face == Face::Bonus);
  SetActive(_randomRoot, face == Face::Random);
}

void CurtainCallRouletteSlotUI::ResetState() {
  Show(Face::None);
  SetActive(_bonusEffect, false);
  // The lowest int32 can't equal a display amount, which is zero or more for ordinary values, so
  // the next Setup counts as a change.
  _lastAmount = std::numeric_limits<int32_t>::min();
}

engine::Text* CurtainCallRouletteSlotUI::PointText() {
  if (!_pointAmountText && _pointAmountRoot) _pointAmountText = _pointAmountRoot->GetComponentInChildren<engine::Text>(true);
  return _pointAmountText.Get();
}

void CurtainCallRouletteSlotUI::SetupCurrency(const CurtainCallPercentageDataSO& entry, int32_t amount) {
  Show(Face::Currency);
  if (_currencyItem) _currencyItem->SetupItem(entry.rewardType, amount);
}

void CurtainCallRouletteSlotUI::Setup(const CurtainCallPercentageDataSO* entry, int32_t displayAmount, int32_t multiplier,
                                      bool allowPulse) {
  if (entry == nullptr) {
    ResetState();
    return;
  }
  // The old amount is read before it is overwritten, because the pulse test at the end compares
  // the two.
  const int32_t previous = _lastAmount;
  _lastAmount = displayAmount;
  const auto showRandom = [&] {
    Show(Face::Random);
    if (_randomAmountText) _randomAmountText->SetText("x" + std::to_string(multiplier));
  };
  // The order of the tests decides the face when a row carries several flags. A row with both
  // isCurrency and isRandom skips the currency branch and shows the random face with the
  // multiplier, such as "x2", instead of an amount. A row without flags still shows as currency if
  // it has a reward type.
  if (entry->isPoint) {
    Show(Face::Point);
    if (engine::Text* text = PointText()) text->SetText(std::to_string(displayAmount));
  } else if (entry->isCurrency && !entry->isRandom) {
    SetupCurrency(*entry, displayAmount);
  } else if (entry->isRandom) {
    showRandom();
  } else if (entry->isBonus || entry->isRoulette) {
    Show(Face::Bonus);
  } else if (entry->rewardType != ECurrencyType::None) {
    SetupCurrency(*entry, displayAmount);
  } else {
    ResetState();
    return;
  }
  if (displayAmount != previous && allowPulse) PulseGlow();
}

void CurtainCallRouletteSlotUI::PulseGlow() {
  if (!_glowEffect) return;
  _glowEffect->transform()->SetLocalRotation(0.0f);
  RestartEffect(_glowEffect);
}

void CurtainCallRouletteSlotUI::PlayBonusEffect() { RestartEffect(_bonusEffect); }

// ---------------------------------------------------------------- angles

float CurtainCallRoulettePanel::Wrap(float angle) {
  // Floor, unlike a plain remainder, brings negative angles up: -90 gives floor(-0.25) = -1 and so
  // 270. A tiny negative angle can round to exactly 360, so callers must accept both ends of the
  // range.
  return std::clamp(angle - std::floor(angle / 360.0f) * 360.0f, 0.0f, 360.0f);
}

float CurtainCallRoulettePanel::WrapHalf(float angle) {
  // Gives the shortest signed turn, above -180 and up to 180: 315 becomes -45, while 180 stays
  // 180.
  const float wrapped = Wrap(angle);
  return wrapped > 180.0f ? wrapped - 360.0f : wrapped;
}

// Both conversions are the same reflection and undo each other: z 270 gives display 270, z 0 gives
// 180, and 180 gives 0 again.
float CurtainCallRoulettePanel::ConvertZRotationToDisplayAngle(float z) { return Wrap(180.0f - z); }
float CurtainCallRoulettePanel::ConvertDisplayAngleToZRotation(float display) { return Wrap(180.0f - display); }

int32_t CurtainCallRoulettePanel::CalculateDotIndex(float displayAngle) const {
  if (_dotCount < 1) return -1;
  const float sector = 360.0f / static_cast<float>(_dotCount);
  // With 16 dots and no offset a sector is 22.5 degrees: display 180 wraps to 0 and is dot 0,
  // display 0 gives 180 / 22.5 = dot 8. The final remainder folds a wrapped angle of exactly 360
  // back to dot 0 instead of an index past the end.
  return static_cast<int32_t>(std::floor(Wrap(displayAngle + 180.0f + _dotAngleOffset) / sector)) % _dotCount;
}

float CurtainCallRoulettePanel::DotDisplayAngle(int32_t dot) const {
  return Wrap(static_cast<float>(dot) * 360.0f / static_cast<float>(std::max(1, _dotCount)) - _dotAngleOffset - 180.0f);
}

float CurtainCallRoulettePanel::CalculateTargetDisplayAngleForSlot(int32_t slot) const {
  const int32_t faces = static_cast<int32_t>(_slots.size());
  // Integer division spreads the faces over the dots: with 16 dots and 8 faces, face 3 takes dot 2
  // * 3 = 6, at display 135 - 180, wrapped to 315. The dot count should be a multiple of the face
  // count for the last face to fall in its place. Without dots the measured start and step are
  // used.
  if (_dotCount >= 1 && faces >= 1) return DotDisplayAngle(_dotCount / faces * slot);
  const float step = _slotAngle * static_cast<float>(slot);
  return ConvertZRotationToDisplayAngle(_rotationDirection >= 0.0f ? _startOffset + step : _startOffset - step);
}

float CurtainCallRoulettePanel::Ease(float p) {
  // Both branches give 0.7 at p = 0.3, so the arrow doesn't jump where they meet. At p = 0.65 rest
  // is 0.5, and the share is 0.7 + 0.3 * (1 - 0.0625), about 0.981.
  if (p < 0.3f) return p / 0.3f * 0.7f;
  const float rest = 1.0f - (p - 0.3f) / 0.7f;
  return 0.7f + 0.3f * (1.0f - rest * rest * rest * rest);
}

// ---------------------------------------------------------------- entries and faces

void CurtainCallRoulettePanel::SetBaseEntries(const std::vector<CurtainCallPercentageRow>& entries) {
  _baseEntries.clear();
  for (const auto& entry : entries)
    if (entry != nullptr) _baseEntries.push_back(entry);
  std::stable_sort(_baseEntries.begin(), _baseEntries.end(), [](const auto& a, const auto& b) {
    return a->slotIndex != b->slotIndex ? a->slotIndex < b->slotIndex : a->index < b->index;
  });
  _entrySlotMap.clear();
  // Cleared before RefreshSlots so that the first fill of a new table doesn't pulse the glow.
  // CalibrateFromSlots then has to precede ResetArrow, which turns the arrow to the start offset
  // just measured.
  _glowInitialized = false;
  RefreshSlots();
  CalibrateFromSlots();
  ResetArrow();
}

void CurtainCallRoulettePanel::SetDotConfig(int32_t dotCount, float angleOffset) {
  _dotCount = dotCount;
  _dotAngleOffset = angleOffset;
}

void CurtainCallRoulettePanel::UpdateBaseDisplay(int32_t winStreak, int32_t multiplier) {
  _displayWinStreak = std::max(0, winStreak);
  _displayMultiplier = multiplier >= 2 ? multiplier : 1;
  RefreshSlots();
}

int32_t CurtainCallRoulettePanel::GetDisplayAmount(const CurtainCallPercentageDataSO* entry) const {
  if (entry == nullptr) return 0;
  // The streak bonus is added before the multiplier: 10 with a bonus of 2 per win, a streak of 3
  // and a multiplier of 2 shows (10 + 6) * 2 = 32. A negative sum shows 0.
  const int32_t amount = entry->rewardAmount + _displayWinStreak * entry->winStreakBonusAmount;
  return amount < 0 ? 0 : _displayMultiplier * amount;
}

int32_t CurtainCallRoulettePanel::GetTargetIndex(const CurtainCallPercentageDataSO* entry, int32_t slotCount) const {
  if (entry == nullptr) return 0;
  // A slot index of zero or more is the target itself, capped at the last slot. For a negative one
  // the row is searched by address in the sorted list, so it must be the same object that
  // SetBaseEntries received; a null or unknown row gives 0.
  if (entry->slotIndex >= 0) return std::min(entry->slotIndex, slotCount - 1);
  for (size_t i = 0; i < _baseEntries.size(); ++i)
    if (_baseEntries[i].get() == entry) return static_cast<int32_t>(i);
  return 0;
}

CurtainCallRouletteSlotUI* CurtainCallRoulettePanel::FaceOf(const CurtainCallPercentageDataSO* entry) const {
  const auto it = _entrySlotMap.find(entry);
  return it != _entrySlotMap.end() ? it->second.Get() : nullptr;
}

void CurtainCallRoulettePanel::RefreshSlots() {
  if (_baseEntries.empty() || _slots.empty()) return;
  for (const auto& slot : _slots)
    if (slot) slot->ResetState();
  _entrySlotMap.clear();
  const int32_t faces = static_cast<int32_t>(_slots.size());
  for (const auto& entry : _baseEntries) {
    // Indexes outside the ring are clamped to the first or last face. When rows share a face the
    // later one is what shows, though each still maps to that face for FaceOf.
    const auto& face = _slots[static_cast<size_t>(std::clamp(entry->slotIndex, 0, faces - 1))];
    if (!face) continue;
    face->Setup(entry.get(), GetDisplayAmount(entry.get()), _displayMultiplier, _glowInitialized);
    _entrySlotMap[entry.get()] = face;
  }
  _glowInitialized = true;
}

float CurtainCallRoulettePanel::LayoutAngle(const engine::Transform& centre, const engine::Transform& slot) const {
  // Measuring in the centre's local space keeps the wheel's own rotation and scale out of the
  // angle. A face to the right of the centre gives 90, one to the left -90.
  const engine::Vector2 v = centre.InverseTransformPoint(slot.position());
  if (v.x == 0.0f && v.y == 0.0f) return 0.0f;
  // Signed angle from straight down (0, −1) to v, counter-clockwise positive.
  return std::atan2(v.x, -v.y) * 180.0f / std::numbers::pi_v<float>;
}

void CurtainCallRoulettePanel::CalibrateFromSlots() {
  // With fewer than two faces no step can be measured, and the configured offset, step and
  // direction stay in force.
  if (_slots.size() < 2) return;
  const engine::Transform* centre = _arrowIndicator && _arrowIndicator->parent() != nullptr ? _arrowIndicator->parent() : transform();
  std::vector<float> angles;
  for (const auto& slot : _slots)
    if (slot) angles.push_back(LayoutAngle(*centre, *slot->transform()));
  if (angles.size() < 2) return;
  _startOffset = angles[0];
  const float firstStep = WrapHalf(angles[1] - angles[0]);
  float sum = 0.0f;
  // WrapHalf keeps a step small across the half-turn seam: from -135 to 180 is 315, read as -45.
  // Eight evenly spaced faces therefore average 45. The direction comes from the first step alone.
  for (size_t i = 1; i < angles.size(); ++i) sum += std::fabs(WrapHalf(angles[i] - angles[i - 1]));
  _slotAngle = sum / static_cast<float>(angles.size() - 1);
  _rotationDirection = firstStep < 0.0f ? -1.0f : 1.0f;
}

// ---------------------------------------------------------------- the arrow

float CurtainCallRoulettePanel::ArrowZ() const { return _arrowIndicator ? Wrap(_arrowIndicator->localRotation()) : 0.0f; }
void CurtainCallRoulettePanel::ResetArrow() { SetArrowRotation(_startOffset); }
void CurtainCallRoulettePanel::SetArrowRotation(float z) {
  if (_arrowIndicator) _arrowIndicator->SetLocalRotation(Wrap(z));
}
void CurtainCallRoulettePanel::SetArrowActive(bool active) {
  if (_arrowIndicator) _arrowIndicator->gameObject()->SetActive(active);
}
void CurtainCallRoulettePanel::AlignHighlightToArrow() {
  if (_highlightEffect && _arrowIndicator) _highlightEffect->SetLocalRotation(_arrowIndicator->localRotation());
}

// ---------------------------------------------------------------- the spin

void CurtainCallRoulettePanel::StopSpin() {
  if (!_spinCts) return;
  _spinCts->Cancel();
  _spinCts.reset();
}

engine::Task<> CurtainCallRoulettePanel::PlayBaseRouletteAsync(CurtainCallPercentageRow entry) {
  if (!_arrowIndicator || _slots.empty()) return engine::CompletedTask();
  const int32_t target = GetTargetIndex(entry.get(), std::max<int32_t>(1, static_cast<int32_t>(_baseEntries.size())));
  // The index was capped by the row count, so it is checked again against the faces. A refused
  // spin returns a completed task and raises no events, not even OnSpinCompleted.
  if (target < 0 || target >= static_cast<int32_t>(_slots.size()) || !_slots[static_cast<size_t>(target)])
    return engine::CompletedTask();
  StopSpin();
  _spinCts.emplace();
  return SpinAsync(target, _spinCts->Token());
}

engine::Task<> CurtainCallRoulettePanel::SpinAsync(int32_t target, engine::CancellationToken token) {
  ResetArrow();
  SetArrowActive(true);
  _lastEmittedDotIndex = -1;
  OnSpinStarted.Invoke();
  const float startZ = ArrowZ();
  const float targetDisplay = CalculateTargetDisplayAngleForSlot(target);
  const float targetZ = Wrap(180.0f - targetDisplay);
  float delta = Wrap(targetZ) - Wrap(startZ);
  // The remaining way must run in the ring's direction, or the arrow would back up. Turning
  // clockwise from 0 to z 270, a delta of 270 becomes -90 and the final z is 0 - 1080 - 90 =
  // -1170, which wraps to 270.
  if (_rotationDirection < 0.0f) {
    if (delta > 0.0f) delta -= 360.0f;
  } else if (delta < 0.0f) {
    delta += 360.0f;
  }
  const float finalZ = _rotationDirection >= 0.0f ? startZ + FULL_TURNS_DEGREES + delta : startZ - FULL_TURNS_DEGREES + delta;
  const float duration = SpinDuration();
  float elapsed = 0.0f;
  while (elapsed <= duration) {
    if (token.IsCancellationRequested()) co_return;
    const float p = std::clamp(elapsed / duration, 0.0f, 1.0f);
    const float z = startZ + (finalZ - startZ) * std::clamp(Ease(p), 0.0f, 1.0f);
    const float display = ConvertZRotationToDisplayAngle(z);
    OnSpinAngle.Invoke(display);
    const int32_t dot = CalculateDotIndex(display);
    if (dot != _lastEmittedDotIndex) {
      _lastEmittedDotIndex = dot;
      OnDotIndexChanged.Invoke(dot);
      // The arrow moves on even dots; odd ones just raise the event. The last argument of the beep
      // falls from 1.2 to 0.8 over the spin.
      if (dot >= 0 && dot % 2 == 0) {
        SetArrowRotation(ConvertDisplayAngleToZRotation(DotDisplayAngle(dot)));
        AudioUtils::RequestPlaySFX("Beep", 1.0f, 0.8f + 0.4f * (1.0f - p));
      }
    }
    // Ends the slow tail early. For a way of 1170 degrees the last 2 degrees begin at about 81 %
    // of the time.
    if (p >= 1.0f || (p > 0.5f && std::fabs(z - finalZ) < LANDING_TOLERANCE_DEGREES)) break;
    co_await engine::NextFrame();
    // Checked again after the wait, since a cancelled spin whose time has just run out would
    // otherwise leave the loop and land.
    if (token.IsCancellationRequested()) co_return;
    elapsed += engine::Time::deltaTime();
  }
  // Landing.
  const int32_t faces = static_cast<int32_t>(_slots.size());
  // The landing is set from the target, not from the last frame, so an early or late exit from the
  // loop still ends on the exact angle and dot. The dot event is raised here even if that dot was
  // the last one sent.
  _lastEmittedDotIndex = target * (_dotCount / std::max(1, faces));
  SetArrowRotation(targetZ);
  OnSpinAngle.Invoke(targetDisplay);
  OnDotIndexChanged.Invoke(_lastEmittedDotIndex);
  // From here a newer spin ends this one inside its wait, as cancelled: an effect shown stays
  // shown, the arrow stays visible and no completion is raised.
  const float hold = _resultHoldDelay * std::max(_effectDurationScale, 0.01f);
  if (hold > 0.0f) co_await engine::Delay(Ms(hold), engine::DelayType::Scaled, token);
  if (target < static_cast<int32_t>(_baseEntries.size())) {
    const CurtainCallPercentageDataSO* entry = _baseEntries[static_cast<size_t>(target)].get();
    if (CurtainCallRouletteSlotUI* face = FaceOf(entry)) {
      face->PulseGlow();
      if (entry->isBonus || entry->isRoulette) face->PlayBonusEffect();
    }
  }
  AudioUtils::RequestPlaySFX("Bonus", 1.0f, 1.0f);
  AlignHighlightToArrow();
  if (_highlightEffect) {
    _highlightEffect->gameObject()->SetActive(true);
    co_await engine::Delay(Ms(ScaleEffectDuration(_highlightEffectDuration)), engine::DelayType::Scaled, token);
    // The reference is tested again because the object may have gone during the wait.
    if (_highlightEffect) _highlightEffect->gameObject()->SetActive(false);
  }
  if (_confirmEffect) {
    _confirmEffect->SetActive(true);
    co_await engine::Delay(Ms(ScaleEffectDuration(_confirmEffectDuration)), engine::DelayType::Scaled, token);
    if (_confirmEffect) _confirmEffect->SetActive(false);
  }
  OnSpinCompleted.Invoke();
  SetArrowActive(false);
}

}  // namespace game
