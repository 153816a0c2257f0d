/*
 * Fills one reward step of a progress track and answers touches on it. Setup stores the step's
 * values, then draws the parts that depend on the reward and afterwards the state, overlay and
 * progress line that depend on the ticket count. The stored state later decides what a touch does,
 * so a touch acts on the last state computed, not on a fresh check. Widget references are tested
 * before use, so a layout may leave parts out.
 */
#include "game/events/infinity_craft/ui/InfinityProgressRewardItemUI.h"

#include <algorithm>
#include <limits>
#include <string>

#include "engine/object/GameObject.h"
#include "engine/assets/Asset.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/core/resources/ResourceManager.h"
#include "game/core/resources/ResourceUtility.h"
#include "game/data/meta/CurrencyDataSO.h"
#include "game/events/infinity_craft/InfinityCraftManager.h"
#include "game/meta/currency/CurrencyManager.h"
#include "game/meta/skins/SkinBoxDetailPopupUI.h"
#include "game/services/audio/AudioUtils.h"
#include "game/ui/core/UIManager.h"
#include "game/ui/widgets/popups/ItemDetailPopupUI.h"

namespace game {

void InfinityProgressRewardItemUI::Awake() {
  // Registered under `this` as the key, which lets OnDestroy remove this item's handler and leave
  // other listeners on the button.
  if (_touchButton) _touchButton->onClick.Add(this, [this] { OnTouchButtonClicked(); });
}

void InfinityProgressRewardItemUI::OnDestroy() {
  if (_touchButton) _touchButton->onClick.RemoveAll(this);
  OnRewardClicked.Clear();
}

void InfinityProgressRewardItemUI::Setup(int32_t rewardIndex, int32_t requiredTickets, ECurrencyType rewardType,
                                         int32_t rewardAmount, bool isLoop) {
  _rewardIndex = rewardIndex;
  _requiredTickets = requiredTickets;
  _rewardType = rewardType;
  _rewardAmount = rewardAmount;
  _isLoop = isLoop;
  RefreshDisplay();
  UpdateRewardState();
}

void InfinityProgressRewardItemUI::Setup(const InfinityCraftProgressDataSO& data) {
  Setup(data.index, data.requiredTickets, data.rewardType, data.rewardAmount, data.loop);
}

void InfinityProgressRewardItemUI::RefreshDisplay() {
  if (_rewardIcon) {
    auto sprite = ResourceUtility::GetCurrencyIcon(_rewardType);
    _rewardIcon->SetSprite(sprite);
    // A reward without an icon hides the image; a later Setup with an icon shows it again.
    _rewardIcon->gameObject()->SetActive(sprite != nullptr);
  }
  if (_rarityBackground) {
    const CurrencyManager* wallet = FindManagerQuietly<CurrencyManager>();
    const auto data = wallet != nullptr ? wallet->GetCurrencyData(_rewardType) : nullptr;
    auto* resources = FindManagerQuietly<ResourceManager>();
    if (data != nullptr && resources != nullptr) {
      // The frame follows the currency's rarity. When a manager, the currency's data or the sprite
      // is missing, the background keeps the sprite it had.
      if (auto frame = resources->LoadResource<engine::Sprite>(ResourceUtility::GetChipRarityFramePath(data->rarity)))
        _rarityBackground->SetSprite(frame);
    }
  }
  if (_rewardAmountText) _rewardAmountText->SetText(std::to_string(_rewardAmount));
  if (_requiredTicketsText) _requiredTicketsText->SetText(std::to_string(_requiredTickets));
}

float InfinityProgressRewardItemUI::ProgressValue(int32_t requiredTickets) {
  constexpr int32_t LARGEST = std::numeric_limits<int32_t>::max();
  // The divisor in wrapping 32-bit arithmetic, as the count may be negative.
  const auto divisor = static_cast<int32_t>(static_cast<uint32_t>(LARGEST) - static_cast<uint32_t>(requiredTickets));
  // Catches a zero divisor (a count of 2147483647) and a wrapped one: -1 gives -2147483648, so the
  // line is full.
  if (divisor < 1) return 1.0f;
  const double value = (0.0 - static_cast<double>(requiredTickets)) / static_cast<double>(divisor);
  // A count of 5 gives -5 / 2147483642, just below zero, which the clamp turns into 0.
  return static_cast<float>(std::clamp(value, 0.0, 1.0));
}

void InfinityProgressRewardItemUI::UpdateRewardState() {
  // Without the event's manager the previous state, overlays and line all stay as they were.
  if (FindManagerQuietly<InfinityCraftManager>() == nullptr) return;
  _currentState = _requiredTickets < 1 ? RewardState::Available : RewardState::Unavailable;
  // All three go off first, so a reused item never shows the overlay of its earlier state beside
  // the new one.
  for (const auto* overlay : {&_unavailableOverlay, &_availableOverlay, &_claimedOverlay})
    if (*overlay) (*overlay)->SetActive(false);
  const engine::Ref<engine::GameObject>& shown = _currentState == RewardState::Available ? _availableOverlay
                                                 : _currentState == RewardState::Claimed ? _claimedOverlay
                                                                                         : _unavailableOverlay;
  if (shown) shown->SetActive(true);
  if (_progressSlider) _progressSlider->SetValue(ProgressValue(_requiredTickets));
}

void InfinityProgressRewardItemUI::OnTouchButtonClicked() {
  AudioUtils::PlayButtonClick(1.0f);
  if (_currentState == RewardState::Available) {
    OnRewardClicked.Invoke(this);
    return;
  }
  UIManager* ui = FindManagerQuietly<UIManager>();
  if (ui == nullptr) return;
  const UIParams params{_rewardType, _rewardAmount};
  if (CurrencyManager::IsSkinBoxType(_rewardType)) {
    ui->Show<SkinBoxDetailPopupUI>(params);
  } else {
    ui->Show<ItemDetailPopupUI>(params);
  }
}

}  // namespace game
