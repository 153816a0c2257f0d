/*
 * Shows one chip and rerolls its effect for a price that depends on its rarity. Opened takes
 * shared ownership of the caller's chip, and Redraw brings the cell, texts and refine button in
 * line with that chip and the currency balance. A refine press checks, draws, pays and applies in
 * that order, then calls Redraw again. Managers are looked up at each use and may be absent, in
 * which case the step that needs them is skipped or the press does nothing.
 */
#include "game/meta/chips/ui/ChipRefinementPopup.h"

#include "engine/object/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/util/Enum.h"
#include "engine/util/Format.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/core/text/TextUtility.h"
#include "game/core/util/RLog.h"
#include "game/meta/chips/ChipManager.h"
#include "game/meta/chips/ui/ChipDetailPopup.h"
#include "game/meta/chips/ui/ChipInventoryItem.h"
#include "game/meta/chips/ui/ChipOptionChangePreviewPopup.h"
#include "game/meta/currency/CurrencyManager.h"
#include "game/services/analytics/AnalyticsEventLogger.h"
#include "game/services/analytics/AnalyticsEventParams.h"
#include "game/services/audio/AudioUtils.h"
#include "game/ui/core/UIManager.h"
#include "game/ui/lobby/BottomTabHUD.h"

namespace game {

int32_t ChipRefinementPopup::GetRefinePrice(EChipRarityType rarity) {
  switch (rarity) {
    case EChipRarityType::Legendary: return 6;
    case EChipRarityType::Mythic: return 12;
    case EChipRarityType::Transcend: return 20;
    // The negative value marks a rarity that cannot be refined. Redraw and OnRefineButtonClicked
    // both test for it before they pass the price to CanAfford.
    default: return -1;
  }
}

void ChipRefinementPopup::OnCreate() {
  UIBase::OnCreate();
  uiPosition = eUIPosition::Popup;
  uiOptions.isDestroyOnHide = true;
  if (engine::Button* b = _refineButton.Get()) b->onClick.Add(this, &ChipRefinementPopup::OnRefineButtonClicked);
  if (engine::Button* b = _previewButton.Get()) b->onClick.Add(this, &ChipRefinementPopup::OnPreviewButtonClicked);
  for (engine::Button* b : {_closeButton.Get(), _closeButton2.Get()})
    if (b != nullptr) b->onClick.Add(this, &ChipRefinementPopup::Hide);
}

void ChipRefinementPopup::OnDestroy() {
  for (engine::Button* b : {_refineButton.Get(), _previewButton.Get(), _closeButton.Get(), _closeButton2.Get()})
    if (b != nullptr) b->onClick.RemoveAll(this);
}

void ChipRefinementPopup::Opened(const UIParams& param) {
  UIBase::Opened(param);
  // Without a usable chip in the parameters the earlier selection stays, and if there is none
  // Redraw returns at once. The cast matches only a std::shared_ptr<Chip>, not a raw pointer or a
  // pointer to const.
  if (const auto* chip = param.empty() ? nullptr : std::any_cast<std::shared_ptr<Chip>>(&param[0]); chip != nullptr && *chip)
    _currentSeletedChip = *chip;
  Redraw();
  if (auto* ui = FindManagerQuietly<UIManager>())
    if (auto* tabs = dynamic_cast<BottomTabHUD*>(ui->IsOpened<BottomTabHUD>())) ui->Hide(tabs);
}

void ChipRefinementPopup::Closed(const UIParams& param) {
  // Brings back the tab bar that Opened hid; the check avoids showing it a second time when it is
  // already open.
  if (auto* ui = FindManagerQuietly<UIManager>(); ui != nullptr && ui->IsOpened<BottomTabHUD>() == nullptr)
    ui->Show<BottomTabHUD>();
  UIBase::Closed(param);
}

void ChipRefinementPopup::Hide() {
  if (auto* ui = FindManagerQuietly<UIManager>()) ui->Hide(this);
}

void ChipRefinementPopup::Redraw() {
  if (!_currentSeletedChip) return;
  const int32_t price = GetRefinePrice(_currentSeletedChip->rarity);
  if (ChipInventoryItem* cell = _chipInventoryItem.Get()) cell->Initialize(_currentSeletedChip, true);
  if (engine::Text* text = _chipeffectDescription.Get()) text->SetText(TextUtility::GetFormattedEffectText(_currentSeletedChip.get()));
  auto* currency = FindManagerQuietly<CurrencyManager>();
  const int32_t owned = currency != nullptr ? currency->GetCurrency(ECurrencyType::RefineCurrency) : 0;
  // The comparison is strict: for a Mythic chip at price 12, owning 12 gives green and owning 11
  // gives red.
  if (engine::Text* text = _refinementCostText.Get())
    text->SetText(engine::Format("<color={0}>{1}</color> / {2}", owned < price ? "#FF0000" : "#00FF00",
                                 TextUtility::FormatCurrency(owned), price));
  engine::Button* button = _refineButton.Get();
  if (button == nullptr) return;
  const bool affordable = price >= 0 && currency != nullptr && currency->CanAfford(ECurrencyType::RefineCurrency, price, false);
  button->SetInteractable(affordable);
  if (engine::Text* label = button->GetComponentInChildren<engine::Text>(true)) {
    // Remembered once, before the first recolouring. Read again on a later Redraw, it could pick
    // up the disabled grey and make that the normal colour.
    if (!_refineLabelColor) _refineLabelColor = label->color();
    label->SetColor(affordable ? *_refineLabelColor : DISABLED_LABEL_COLOR);
  }
}

const ChipEffectData* ChipRefinementPopup::DrawNewEffect() const {
  auto* chips = FindManagerQuietly<ChipManager>();
  if (chips == nullptr || !_currentSeletedChip) return nullptr;
  const ChipEffectData* drawn = nullptr;
  // Draws again while the result is the effect the chip already has; a draw that gives no row uses
  // up an attempt too. If the pool holds only the current effect, the row of the 100th draw is
  // returned all the same, so after the loop nullptr means that no attempt gave a row.
  for (int32_t attempt = 1; attempt <= MAX_DRAWS; ++attempt) {
    const ChipEffectData* row = chips->SelectRandomEffect(_currentSeletedChip->rarity, _currentSeletedChip->slotType);
    if (row == nullptr) continue;
    drawn = row;
    if (row->chipID != _currentSeletedChip->chipEffectDataId) break;
  }
  return drawn;
}

void ChipRefinementPopup::OnRefineButtonClicked() {
  auto* chips = FindManagerQuietly<ChipManager>();
  auto* currency = FindManagerQuietly<CurrencyManager>();
  if (!_currentSeletedChip || chips == nullptr || currency == nullptr) return;
  const int32_t price = GetRefinePrice(_currentSeletedChip->rarity);
  // Checked again here because the button's state dates from the last Redraw and the balance may
  // have changed since.
  if (price < 0 || !currency->CanAfford(ECurrencyType::RefineCurrency, price, false)) return;
  // A copy that stands for no owned chip would be refined in vain.
  if (!chips->IsOwnedChip(_currentSeletedChip.get())) {
    RLog::LogError("[ChipRefinementPopup] 보유하지 않은 칩입니다.");
    return;
  }
  // Read before AcceptChipRefine is given the chip, so that the event can report the effect from
  // before the change.
  const int32_t previous = _currentSeletedChip->chipEffectDataId;
  // Drawn before paying: with nothing to draw, the price stays with the player.
  _newChipEffectData = DrawNewEffect();
  if (_newChipEffectData == nullptr) return;
  // The payment can still fail after the check above; the chip then keeps its effect and no event
  // is logged.
  if (!currency->SpendCurrency(ECurrencyType::RefineCurrency, price, true)) return;
  chips->AcceptChipRefine(_currentSeletedChip, _newChipEffectData);
  AnalyticsEventParams event("chip_refine");
  event.AirbridgeOnly();
  event.WithAirbridgeAction("ChipRefine");
  event.WithAirbridgeLabel(engine::EnumToString(_currentSeletedChip->rarity));
  event.WithParameter("chip_id", _currentSeletedChip->chipId);
  event.WithParameter("rarity", engine::EnumToString(_currentSeletedChip->rarity));
  event.WithParameter("slot_type", engine::EnumToString(_currentSeletedChip->slotType));
  event.WithParameter("prev_effect_id", previous);
  event.WithParameter("new_effect_id", _newChipEffectData->chipID);
  event.WithParameter("cost", price);
  AnalyticsEventLogger::LogEvent(event);
  if (engine::GameObject* effect = _refineEffectObject.Get()) {
    // Switched off and then on, so that the object is activated afresh even when an earlier refine
    // left it active.
    effect->SetActive(false);
    effect->SetActive(true);
  }
  // A detail popup open at the same time may still show the effect from before the refine, so it
  // is refreshed too.
  if (auto* ui = FindManagerQuietly<UIManager>())
    if (auto* detail = dynamic_cast<ChipDetailPopup*>(ui->IsOpened<ChipDetailPopup>())) detail->UpdateChipInfoDisplay();
  AudioUtils::RequestPlaySFX(OPTION_CHANGE_SOUND, 1.0f);
  Redraw();
}

void ChipRefinementPopup::OnPreviewButtonClicked() {
  auto* ui = FindManagerQuietly<UIManager>();
  if (!_currentSeletedChip || ui == nullptr) return;
  ui->Show<ChipOptionChangePreviewPopup>({_currentSeletedChip->rarity, _currentSeletedChip->slotType});
}

}  // namespace game
