/*
 * Switches one supply slot between two states: each state call rewrites the flag, index, callback,
 * panels, texts, tint and button together, so the same slot can go from either state to the other.
 * The update calls rewrite only the countdown text, and each checks the flag first, so a tick
 * meant for the other state changes nothing. A click runs HandleClaim, which passes the stored
 * index to the stored callback. Every widget reference is tested before use, so a layout may leave
 * some unset.
 */
#include "game/ui/widgets/items/SupplyStaminaBundleComponent.h"

#include "engine/util/Format.h"
#include "game/core/localization/LocalizationManager.h"

namespace game {

namespace {

constexpr engine::Color kSupplyGrey{0.5f, 0.5f, 0.5f, 1.0f};
constexpr engine::Color kSupplyWhite{1.0f, 1.0f, 1.0f, 1.0f};
constexpr int32_t kSupplySecondsPerDay = 86400;

void SupplyTint(engine::Graphic* graphic, engine::Color color) {
  if (graphic != nullptr) graphic->SetColor(color);
}

}  // namespace

std::string SupplyStaminaBundleComponent::FormatRemaining(int32_t seconds) {
  // A countdown that has run past its end shows zeros, not negative parts.
  const int32_t total = seconds < 0 ? 0 : seconds;
  const int32_t days = total / kSupplySecondsPerDay;
  // 93784 seconds split into 1 day, 2 hours, 3 minutes and 4 seconds; the day form below then
  // drops the 4 seconds.
  const int32_t hours = (total / 3600) % 24;
  const int32_t minutes = (total / 60) % 60;
  const int32_t secs = total % 60;
  auto unit = [](const char* key) { return LocalizationManager::GetLocalizedText(key); };
  if (days >= 1)
    return engine::Format("{0}{1} {2}{3} {4}{5}", days, unit("time_unit_day"), hours, unit("time_unit_hour"), minutes,
                          unit("time_unit_minute"));
  return engine::Format("{0}{1} {2}{3} {4}{5}", hours, unit("time_unit_hour"), minutes, unit("time_unit_minute"), secs,
                        unit("time_unit_second"));
}

void SupplyStaminaBundleComponent::SetCountdown(const char* labelKey, int32_t seconds) {
  engine::Text* text = _countdownText.Get();
  if (text == nullptr) return;
  text->SetText("<color=#BCF8FF>" + LocalizationManager::GetLocalizedText(labelKey) + "</color>\n" + FormatRemaining(seconds));
}

void SupplyStaminaBundleComponent::SetInProgressState(int32_t staminaAmount, int32_t remainingSeconds) {
  _isInProgress = true;
  _bundleIndex = -1;
  // Letting go of the callback also releases whatever it captured for the former bundle.
  _onClaimCallback = nullptr;
  if (engine::GameObject* panel = _inProgressStatePanel.Get()) panel->SetActive(true);
  if (engine::GameObject* panel = _completedStatePanel.Get()) panel->SetActive(false);
  if (engine::Text* title = _titleText.Get()) {
    title->SetText(LocalizationManager::GetLocalizedText("supply_stamina_in_progress"));
    title->SetColor(kSupplyGrey);
  }
  if (engine::Text* amount = _amountText.Get()) {
    amount->SetText("x" + std::to_string(staminaAmount));
    amount->SetColor(kSupplyGrey);
  }
  SupplyTint(_iconImage.Get(), kSupplyGrey);
  SetCountdown("supply_stamina_completion_label", remainingSeconds);
  if (engine::Button* button = _claimButton.Get()) {
    button->onClick.RemoveAll(this);
    button->SetInteractable(false);
  }
}

void SupplyStaminaBundleComponent::SetCompletedState(int32_t bundleIndex, int32_t staminaAmount, int32_t expirationSeconds,
                                                     ClaimCallback onClaimCallback) {
  _onClaimCallback = std::move(onClaimCallback);
  _isInProgress = false;
  _bundleIndex = bundleIndex;
  if (engine::GameObject* panel = _inProgressStatePanel.Get()) panel->SetActive(false);
  if (engine::GameObject* panel = _completedStatePanel.Get()) panel->SetActive(true);
  if (engine::Text* title = _titleText.Get()) {
    title->SetText(LocalizationManager::GetLocalizedText("supply_stamina_claim"));
    title->SetColor(kSupplyWhite);
  }
  if (engine::Text* amount = _amountText.Get()) {
    amount->SetText("x" + std::to_string(staminaAmount));
    amount->SetColor(kSupplyWhite);
  }
  SupplyTint(_iconImage.Get(), kSupplyWhite);
  // Zero or less writes nothing here, so the label keeps its earlier text.
  if (expirationSeconds > 0) SetCountdown("supply_stamina_expiration_label", expirationSeconds);
  if (engine::Button* button = _claimButton.Get()) {
    button->SetInteractable(true);
    // Clearing first keeps a slot that is completed twice in a row from claiming twice on one
    // click. It also drops listeners that others have added to this button.
    button->onClick.Clear();
    button->onClick.Add(this, [this] { HandleClaim(); });
  }
}

void SupplyStaminaBundleComponent::UpdateInProgressCountdown(int32_t remainingSeconds) {
  if (_isInProgress) SetCountdown("supply_stamina_completion_label", remainingSeconds);
}

void SupplyStaminaBundleComponent::UpdateExpirationCountdown(int32_t expirationSeconds) {
  if (!_isInProgress) SetCountdown("supply_stamina_expiration_label", expirationSeconds);
}

void SupplyStaminaBundleComponent::HandleClaim() {
  // Index 0 is a valid bundle; only the -1 of the in-progress state and other negatives are
  // refused.
  if (_isInProgress || _bundleIndex < 0 || !_onClaimCallback) return;
  ClaimCallback callback = _onClaimCallback;  // the claim may rebuild the list and destroy this slot
  // The local copy keeps the function alive even if OnDestroy clears the member during the call.
  // Use no member after this line, as the slot may be gone.
  callback(_bundleIndex);
}

void SupplyStaminaBundleComponent::OnDestroy() {
  // The click listener captures this component, so it must not stay on a button that could outlive
  // it.
  if (engine::Button* button = _claimButton.Get()) button->onClick.Clear();
  _onClaimCallback = nullptr;
}

}  // namespace game
