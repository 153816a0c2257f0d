/*
 * Shows one daily quest as a row with its text, progress bar and reward, and lets the player claim
 * it. Initialize stores the quest's data and fills the fixed parts, then RefreshUI lays the live
 * progress over them, read from DailyQuestManager each time rather than kept here. A click claims
 * through that manager and opens the reward popup; the row itself changes its look only when
 * RefreshUI runs again.
 */
#include "game/progress/quests/ui/DailyQuestItemUI.h"

#include <algorithm>
#include <map>
#include <optional>
#include <vector>

#include "engine/object/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/util/Format.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/meta/chips/Chip.h"
#include "game/meta/equipment/Equipment.h"
#include "game/progress/quests/DailyQuestManager.h"
#include "game/ui/core/UIManager.h"
#include "game/ui/widgets/items/ItemDisplayComponent.h"
#include "game/ui/widgets/popups/RewardClaimPopupUI.h"

namespace game {

// Shortens counts from 1000 up: 999 stays "999", 2000 becomes "2k" and 1500 becomes "1.5k".
std::string DailyQuestItemUI::FormatCount(int32_t value) {
  if (value < 1000) return engine::Format("{0}", value);
  if (value % 1000 == 0) return engine::Format("{0}k", value / 1000);
  return engine::Format("{0:0.#}k", static_cast<double>(value) / 1000.0);
}

// Null when there is no manager or it has no entry for this quest. The manager owns the entry, so
// callers fetch it on each use instead of storing the pointer.
DailyQuestProgress* DailyQuestItemUI::LiveEntry() const {
  auto* manager = FindManagerQuietly<DailyQuestManager>();
  return manager != nullptr ? manager->GetQuestProgress(_questData.questID) : nullptr;
}

// May run again to show another quest: the data and widgets are written anew, and the click
// handler reads _questData at the time of the click.
engine::Task<> DailyQuestItemUI::Initialize(const DailyQuestData& questData, DailyQuestManager*) {
  _questData = questData;
  if (engine::Text* text = _descriptionText.Get())
    text->SetText(LocalizationManager::GetLocalizedText(_questData.questDescription));
  if (engine::Slider* bar = _progressBar.Get()) {
    bar->SetMinValue(0.0f);
    bar->SetMaxValue(static_cast<float>(_questData.targetValue));
    bar->SetWholeNumbers(true);
    // Starts the bar empty without raising its change event; RefreshUI then animates it up to the
    // real progress.
    bar->SetValueWithoutNotify(0.0f);
  }
  if (engine::Text* text = _progressText.Get()) text->SetText(engine::Format("0/{0}", _questData.targetValue));
  if (ItemDisplayComponent* reward = _rewardDisplay.Get()) reward->SetupItem(_questData.rewardType, _questData.rewardAmount);
  RefreshUI();
  // The handler is added just once, otherwise a row set up twice would run the claim twice per
  // click.
  if (!_initialized) {
    if (engine::Button* button = _claimButton.Get()) button->onClick.Add(this, [this] { OnClaimClicked(); });
    _initialized = true;
  }
  co_return;
}

void DailyQuestItemUI::RefreshUI() {
  const DailyQuestProgress* entry = LiveEntry();
  // Without an entry the row keeps what it shows, which after Initialize is an empty bar and "0/"
  // with the target.
  if (entry == nullptr) return;
  if (engine::Slider* bar = _progressBar.Get()) {
    // Ends the previous animation so that two tweens do not pull the same bar towards different
    // values.
    engine::Tweens::Kill(bar);
    // The bar stops at the target while the text shows the raw count, so 12 of 10 fills the bar
    // and reads "12/10". The target must not be negative, as std::clamp needs ordered bounds.
    const float end = static_cast<float>(std::clamp(entry->currentProgress, 0, _questData.targetValue));
    engine::Tweens::Value(bar, end, PROGRESS_TWEEN_SECONDS)->SetEase(engine::Ease::OutQuad);
  }
  const bool login = _questData.questCondition == EDailyQuestCondition::LoginDaily;
  engine::Text* description = _descriptionText.Get();
  engine::Text* progress = _progressText.Get();
  // The count is written for every quest; the login quest only keeps the text's visibility as it is.
  if (progress != nullptr) progress->SetText(FormatCount(entry->currentProgress) + "/" + FormatCount(_questData.targetValue));
  const bool claimed = entry->isRewardClaimed;
  if (engine::GameObject* overlay = _claimedOverlay.Get()) overlay->SetActive(claimed);
  if (engine::GameObject* overlay = _unClaimedOverlay.Get()) overlay->SetActive(!claimed);
  engine::GameObject* button = _claimButton ? _claimButton->gameObject() : nullptr;
  if (claimed) {
    if (button != nullptr) button->SetActive(false);
    if (description != nullptr) description->SetColor(_claimedColor);
    if (progress != nullptr) progress->gameObject()->SetActive(false);
    if (engine::Image* image = _buttonImage.Get(); image != nullptr && _claimedSprite) image->SetSprite(_claimedSprite);
    return;
  }
  // The login quest shows its button even before it is completed; OnClaimClicked still checks
  // whether the reward can be claimed.
  const bool claimable = login || entry->isCompleted;
  if (button != nullptr) button->SetActive(claimable);
  if (description != nullptr) description->SetColor(claimable ? HIGHLIGHT_COLOR : _incompleteColor);
  if (progress != nullptr && !login) progress->gameObject()->SetActive(true);
}

void DailyQuestItemUI::OnClaimClicked() {
  const DailyQuestProgress* entry = LiveEntry();
  auto* manager = FindManagerQuietly<DailyQuestManager>();
  // Checked again at the click because the row may have been drawn before the entry last changed.
  if (entry == nullptr || manager == nullptr || !entry->CanClaimReward()) return;
  std::optional<std::map<ECurrencyType, int32_t>> rewards;
  std::optional<std::vector<Chip>> chips;
  std::optional<std::vector<Equipment>> equipments;
  // The claim comes before any popup work, so a missing UIManager or popup costs only the display,
  // not the reward.
  if (!manager->ClaimQuestReward(_questData.questID, rewards, chips, equipments)) return;
  auto* ui = FindManagerQuietly<UIManager>();
  if (ui == nullptr) return;
  RewardClaimPopupUI* popup = ui->Show<RewardClaimPopupUI>();
  if (popup == nullptr) return;
  const std::string title = LocalizationManager::GetLocalizedText("daily_quest_reward");
  const RewardMap shown = rewards ? RewardMap(*rewards) : RewardMap{};
  // Either list may be unset or empty; one chip or one piece of equipment is enough to choose the
  // popup form that lists items.
  const bool hasItems = (chips && !chips->empty()) || (equipments && !equipments->empty());
  if (hasItems)
    popup->ShowAlreadyClaimedRewards(shown, chips.value_or(std::vector<Chip>{}),
                                     equipments.value_or(std::vector<Equipment>{}), title);
  else
    popup->ShowAlreadyClaimedRewards(shown, title);
}

// Removes the click handler, which captures this, and ends the tweens on the row's widgets so that
// none keeps driving them after the row is gone.
void DailyQuestItemUI::OnDestroy() {
  if (engine::Button* button = _claimButton.Get()) {
    engine::Tweens::Kill(button);
    button->onClick.RemoveAll(this);
  }
  if (engine::Image* image = _buttonImage.Get()) engine::Tweens::Kill(image);
  if (engine::Slider* bar = _progressBar.Get()) engine::Tweens::Kill(bar);
  if (engine::Text* text = _descriptionText.Get()) engine::Tweens::Kill(text);
}

}  // namespace game
