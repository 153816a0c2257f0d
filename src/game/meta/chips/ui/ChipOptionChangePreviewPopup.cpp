/*
 * Fills a scrolling list with the effects that share a rarity and slot type, and turns each
 * effect's weight into a percentage. Opened copies the matching rows out of ChipManager's cache
 * and adds up their weights, then hands the grid a callback that fills one line at a time from
 * those two members. The callback reads them when the grid asks for a line, so rows and total have
 * to change together and be complete before ShowItems is called.
 */
#include "game/meta/chips/ui/ChipOptionChangePreviewPopup.h"

#include "engine/object/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/util/Format.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/core/text/TextUtility.h"
#include "game/core/util/RLog.h"
#include "game/meta/chips/ChipManager.h"
#include "game/meta/chips/ui/ChipEffectDescSlot.h"
#include "game/services/audio/AudioUtils.h"
#include "game/ui/core/UIManager.h"

namespace game {

std::string ChipOptionChangePreviewPopup::ChanceText(int32_t weight, int32_t totalWeight) {
  // The cast comes before the division, since integer division would give 0 for a weight below the
  // total. A weight of 1 out of 3 gives "33.33%"; each row is rounded by itself, so three such
  // rows add up to 99.99 on screen.
  const double chance = totalWeight < 1 ? 0.0 : static_cast<double>(weight) / static_cast<double>(totalWeight) * 100.0;
  return engine::Format("{0:F2}%", chance);
}

void ChipOptionChangePreviewPopup::OnCreate() {
  UIBase::OnCreate();
  uiPosition = eUIPosition::Popup;
  uiOptions.isDestroyOnHide = true;
  for (engine::Button* b : {_closeButton.Get(), _backgroundCloseButton.Get()})
    if (b != nullptr) b->onClick.Add(this, &ChipOptionChangePreviewPopup::Close);
}

void ChipOptionChangePreviewPopup::OnDestroy() {
  for (engine::Button* b : {_closeButton.Get(), _backgroundCloseButton.Get()})
    if (b != nullptr) b->onClick.RemoveAll(this);
}

void ChipOptionChangePreviewPopup::Close() {
  AudioUtils::PlayButtonClick();
  if (auto* ui = FindManagerQuietly<UIManager>()) ui->Hide(this);
}

void ChipOptionChangePreviewPopup::ClearRows() {
  _chipOptionScrollItems.clear();
  _totalWeight = 0;
  // The rows are already gone at this point, so a line requested during this call fails the range
  // check and gets none.
  if (LoopGridView* grid = _loopGridView.Get(); grid != nullptr && grid->IsInited()) grid->SetListItemCount(0);
}

LoopGridViewItem* ChipOptionChangePreviewPopup::OnGetItemByRowColumn(LoopGridView& grid, int32_t index, int32_t, int32_t) {
  if (index < 0 || index >= static_cast<int32_t>(_chipOptionScrollItems.size())) return nullptr;
  LoopGridViewItem* item = grid.NewListViewItem(ITEM_PREFAB_NAME);
  if (item == nullptr) return nullptr;
  auto* slotRow = item->GetComponent<ChipEffectDescSlot>();
  if (slotRow == nullptr) {
    RLog::LogError("[ChipOptionChangePreviewPopup] ChipEffectDescSlot Variant 컴포넌트를 찾을 수 없습니다.");
    return item;
  }
  const ChipEffectData& row = _chipOptionScrollItems[static_cast<size_t>(index)];
  slotRow->Init(TextUtility::GetFormattedEffectText(row.description, row.effectType, row.effectValue, row.subEffectValue),
                ChanceText(row.weight, _totalWeight));
  return item;
}

void ChipOptionChangePreviewPopup::Opened(const UIParams& param) {
  UIBase::Opened(param);
  if (param.size() < 2) return;
  // The pointer form of any_cast yields nullptr for a different type instead of throwing. It needs
  // the exact enum type, so a rarity passed as a plain int ends the opening before the title and
  // the rows are touched.
  const auto* rarity = std::any_cast<EChipRarityType>(&param[0]);
  const auto* slot = std::any_cast<EquipmentType>(&param[1]);
  if (rarity == nullptr || slot == nullptr) return;
  _currentRarity = *rarity;
  _currentSlotType = *slot;
  auto* chips = FindManagerQuietly<ChipManager>();
  if (engine::Text* title = _titleText.Get()) title->SetText(LocalizationManager::GetLocalizedText("refine_popup_title"));
  // Has to come before the loop, because _totalWeight is added to and would otherwise keep the sum
  // of an earlier opening.
  ClearRows();
  if (chips != nullptr)
    if (auto found = chips->GetEffectDataCache().find(_currentRarity); found != chips->GetEffectDataCache().end())
      for (const ChipEffectData& row : found->second)
        if (row.slotType == _currentSlotType && row.weight > 0) {
          // Stored by value, so the list does not point into the cache. With weights 50, 0 and 150
          // two rows are kept, the total is 200, and they show 25.00% and 75.00%.
          _chipOptionScrollItems.push_back(row);
          _totalWeight += row.weight;
        }
  LoopGridView* grid = _loopGridView.Get();
  if (grid == nullptr) {
    RLog::LogError("[ChipOptionChangePreviewPopup] LoopGridView가 할당되지 않았습니다.");
    return;
  }
  const auto count = static_cast<int32_t>(_chipOptionScrollItems.size());
  // With no manager or no matching row the count is 0 and the grid is shown empty.
  grid->ShowItems(*this, &ChipOptionChangePreviewPopup::OnGetItemByRowColumn, count);
}

void ChipOptionChangePreviewPopup::Closed(const UIParams& param) {
  ClearRows();
  UIBase::Closed(param);
}

}  // namespace game
