/*
 * Paints one board slot from a table row and switches its two effects. Setup may run again on the
 * same slot, since it replaces the click handler and ends in ResetState, so a repainted slot
 * starts with both effects off. Widgets that are not set are skipped.
 */
#include "game/events/lucky_minion/ui/LuckyMinionBoardSlotUI.h"

#include <string>

#include "engine/object/GameObject.h"
#include "engine/util/Enum.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/core/resources/ResourceUtility.h"
#include "game/meta/currency/CurrencyManager.h"

namespace game {

void LuckyMinionBoardSlotUI::Setup(const LuckySlot& row) {
  _slotData = row;
  _slotIndex = row.slotIndex;
  if (_slotButton) {
    // Clearing first keeps one handler however often Setup runs; otherwise a single click would
    // raise OnSlotClicked several times.
    _slotButton->onClick.Clear();
    _slotButton->onClick.Add(this, [this] { OnSlotClicked.Invoke(this); });
  }
  if (_iconImage) {
    auto sprite = ResourceUtility::GetCurrencyIcon(row.rewardType);
    _iconImage->SetSprite(sprite);
    // A currency without an icon hides the image object, so no blank picture is left standing.
    _iconImage->gameObject()->SetActive(sprite != nullptr);
  }
  if (_amountText) {
    _amountText->SetText(std::to_string(row.rewardAmount));
    _amountText->gameObject()->SetActive(true);
  }
  if (_nameText) _nameText->SetText(LocalizationManager::GetLocalizedText(engine::EnumToString(row.rewardType)));
  if (_backgroundImage) {
    CurrencyManager* wallet = FindManagerQuietly<CurrencyManager>();
    const auto data = wallet != nullptr ? wallet->GetCurrencyData(row.rewardType) : nullptr;
    // Without a currency manager, a record or a frame sprite, the background keeps the picture it
    // had.
    if (data != nullptr) {
      if (auto frame = ResourceUtility::LoadSprite(ResourceUtility::GetChipRarityFramePath(data->rarity)))
        _backgroundImage->SetSprite(frame);
    }
  }
  ResetState();
}

void LuckyMinionBoardSlotUI::SetHighlight(bool on) {
  if (_highlightEffect) _highlightEffect->SetActive(on);
}

void LuckyMinionBoardSlotUI::PlayRewardVFX() {
  if (_rewardVFX) _rewardVFX->SetActive(true);
}

void LuckyMinionBoardSlotUI::HideRewardVFX() {
  if (_rewardVFX) _rewardVFX->SetActive(false);
}

void LuckyMinionBoardSlotUI::ResetState() {
  SetHighlight(false);
  HideRewardVFX();
}

void LuckyMinionBoardSlotUI::OnDestroy() {
  if (_slotButton) _slotButton->onClick.RemoveAll(this);
  OnSlotClicked.Clear();
}

}  // namespace game
