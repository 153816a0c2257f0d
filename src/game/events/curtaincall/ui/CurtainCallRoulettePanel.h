#pragma once
// One reward wheel of the curtain-call mini game: a ring of faces, each showing one row of a
// roulette table, and an arrow that turns about the ring's centre and lands on the row the rules
// already drew. The ring's geometry (start offset, step, direction) is read from the faces'
// positions. A spin makes three turns plus the way to the target over 3.5 s (times the spin
// scale), 70 % of the angle at constant speed in the first 30 % of the time and easing out after;
// the arrow jumps every second dot with a "Beep", lands, then plays its hold, glow, "Bonus",
// highlight and confirm. A new spin ends the running one silently. The panel decides nothing
// about rewards. Game time, main thread only.
//
// Angles: the arrow's z is counter-clockwise; a display angle is clockwise from straight down,
// 180 − z wrapped. A face's layout angle is the signed angle from the centre's downward axis to
// the face, counter-clockwise positive.

#include <cstdint>
#include <limits>
#include <map>
#include <optional>
#include <vector>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/tasks/Cancellation.h"
#include "engine/tasks/Task.h"
#include "engine/ui/Graphic.h"
#include "engine/util/Event.h"
#include "game/events/curtaincall/CurtainCallMiniGameService.h"

namespace game {

class ItemDisplayComponent;

class CurtainCallRouletteSlotUI : public engine::Component {
 public:
  engine::Ref<engine::GameObject> _pointRoot;
  engine::Ref<engine::GameObject> _currencyRoot;
  engine::Ref<engine::GameObject> _bonusRoot;
  engine::Ref<engine::GameObject> _randomRoot;
  engine::Ref<engine::GameObject> _pointAmountRoot;
  engine::Ref<engine::Text> _pointAmountText;
  engine::Ref<engine::Text> _randomAmountText;
  engine::Ref<ItemDisplayComponent> _currencyItem;
  engine::Ref<engine::GameObject> _glowEffect;
  engine::Ref<engine::GameObject> _bonusEffect;

  void Setup(const CurtainCallPercentageDataSO* entry, int32_t displayAmount, int32_t multiplier, bool allowPulse);
  void ResetState();
  void PulseGlow();
  void PlayBonusEffect();
  int32_t LastAmount() const { return _lastAmount; }

 private:
  enum class Face { None, Point, Currency, Bonus, Random };
  void Show(Face face);
  void SetupCurrency(const CurtainCallPercentageDataSO& entry, int32_t amount);
  engine::Text* PointText();

  int32_t _lastAmount = std::numeric_limits<int32_t>::min();
};

class CurtainCallRoulettePanel : public engine::Component {
 public:
  static constexpr float BASE_SPIN_SECONDS = 3.5f;
  static constexpr float FULL_TURNS_DEGREES = 1080.0f;
  static constexpr float LANDING_TOLERANCE_DEGREES = 2.0f;

  engine::Event<> OnSpinStarted;
  engine::Event<float> OnSpinAngle;
  engine::Event<int32_t> OnDotIndexChanged;
  engine::Event<> OnSpinCompleted;

  engine::Ref<engine::Transform> _arrowIndicator;
  float _slotAngle = 40.0f;
  float _rotationDirection = -1.0f;
  float _startOffset = 0.0f;
  float _spinDurationScale = 1.0f;
  float _effectDurationScale = 2.0f;
  float _resultHoldDelay = 0.3f;
  engine::Ref<engine::GameObject> _confirmEffect;
  float _confirmEffectDuration = 0.4f;
  engine::Ref<engine::Transform> _highlightEffect;
  float _highlightEffectDuration = 0.4f;
  std::vector<engine::Ref<CurtainCallRouletteSlotUI>> _slots;

  void SetBaseEntries(const std::vector<CurtainCallPercentageRow>& entries);
  void SetDotConfig(int32_t dotCount, float angleOffset);
  void UpdateBaseDisplay(int32_t winStreak, int32_t multiplier);
  engine::Task<> PlayBaseRouletteAsync(CurtainCallPercentageRow entry);
  void StopSpin();

  int32_t GetDisplayAmount(const CurtainCallPercentageDataSO* entry) const;
  int32_t GetTargetIndex(const CurtainCallPercentageDataSO* entry, int32_t slotCount) const;
  static float Wrap(float angle);
  static float WrapHalf(float angle);
  static float ConvertZRotationToDisplayAngle(float z);
  static float ConvertDisplayAngleToZRotation(float display);
  int32_t CalculateDotIndex(float displayAngle) const;
  float DotDisplayAngle(int32_t dot) const;
  float CalculateTargetDisplayAngleForSlot(int32_t slot) const;
  float ScaleSpinDuration(float duration) const { return duration * std::max(_spinDurationScale, 0.01f); }
  float ScaleEffectDuration(float duration) const { return duration * std::max(_effectDurationScale, 0.01f); }
  float SpinDuration() const { return std::max(BASE_SPIN_SECONDS, ScaleSpinDuration(BASE_SPIN_SECONDS)); }
  // The eased share of the way at a share of the time.
  static float Ease(float p);
  void ResetArrow();
  void SetArrowRotation(float z);
  void SetArrowActive(bool active);
  void AlignHighlightToArrow();

  const std::vector<CurtainCallPercentageRow>& BaseEntries() const { return _baseEntries; }
  CurtainCallRouletteSlotUI* FaceOf(const CurtainCallPercentageDataSO* entry) const;
  int32_t DotCount() const { return _dotCount; }
  float DotAngleOffset() const { return _dotAngleOffset; }
  int32_t DisplayWinStreak() const { return _displayWinStreak; }
  int32_t DisplayMultiplier() const { return _displayMultiplier; }

 protected:
  void OnDestroy() override { StopSpin(); }

 private:
  void RefreshSlots();
  void CalibrateFromSlots();
  float LayoutAngle(const engine::Transform& centre, const engine::Transform& slot) const;
  float ArrowZ() const;
  engine::Task<> SpinAsync(int32_t target, engine::CancellationToken token);

  std::vector<CurtainCallPercentageRow> _baseEntries;
  std::map<const CurtainCallPercentageDataSO*, engine::Ref<CurtainCallRouletteSlotUI>> _entrySlotMap;
  std::optional<engine::CancellationTokenSource> _spinCts;
  int32_t _displayWinStreak = 0;
  int32_t _displayMultiplier = 1;
  bool _glowInitialized = false;
  int32_t _dotCount = 0;
  float _dotAngleOffset = 0.0f;
  int32_t _lastEmittedDotIndex = -1;
};

}  // namespace game
