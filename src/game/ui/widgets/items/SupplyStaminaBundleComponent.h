#pragma once
// One slot of the supply list in the stamina purchase popup: either the bundle still being made
// (grey, a countdown to its completion, the claim button unusable) or a made bundle (white, a
// countdown to its expiry, the claim button calling back with the bundle's position). The two
// state calls replace each other; the owning popup updates the countdown each second.
// Countdown texts: "<color=#BCF8FF>{label}</color>\n{0}{1} {2}{3} {4}{5}" with hours, minutes
// and seconds, and from one whole day on days, hours and minutes (the in-progress countdown too).

#include <cstdint>
#include <functional>
#include <string>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

namespace game {

class SupplyStaminaBundleComponent : public engine::Component {
 public:
  using ClaimCallback = std::function<void(int32_t bundleIndex)>;
  static constexpr const char* CLAIM_BUTTON = "ClaimButton";
  static constexpr const char* COUNTDOWN_TEXT = "CountdownText";

  engine::Ref<engine::Text> _titleText;
  engine::Ref<engine::Text> _amountText;
  engine::Ref<engine::Text> _countdownText;
  engine::Ref<engine::Image> _iconImage;
  engine::Ref<engine::Button> _claimButton;
  engine::Ref<engine::GameObject> _completedStatePanel;
  engine::Ref<engine::GameObject> _inProgressStatePanel;

  void SetInProgressState(int32_t staminaAmount, int32_t remainingSeconds);
  void SetCompletedState(int32_t bundleIndex, int32_t staminaAmount, int32_t expirationSeconds, ClaimCallback onClaimCallback);
  void UpdateInProgressCountdown(int32_t remainingSeconds);
  void UpdateExpirationCountdown(int32_t expirationSeconds);

  bool IsInProgress() const { return _isInProgress; }
  int32_t BundleIndex() const { return _bundleIndex; }

  // "{0}{1} {2}{3} {4}{5}" of the remaining time: hours, minutes, seconds; from one whole day
  // on: days, hours, minutes (both states).
  static std::string FormatRemaining(int32_t seconds);

 protected:
  void OnDestroy() override;

 private:
  void HandleClaim();
  void SetCountdown(const char* labelKey, int32_t seconds);

  bool _isInProgress = false;
  int32_t _bundleIndex = -1;
  ClaimCallback _onClaimCallback;
};

}  // namespace game
