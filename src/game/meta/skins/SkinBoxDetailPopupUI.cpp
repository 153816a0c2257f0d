/*
 * Fills the part of the popup that shows what a skin box can give. Each redraw runs the base popup
 * first, then either rebuilds the list for a box currency or hides its container. A rebuild
 * destroys the old tiles, filters the drop row's slots, sums the weights that remain and creates
 * one tile per slot with its share. _spawnedSkinItems tracks the tiles, so the next rebuild or
 * Closed can destroy them.
 */
#include "game/meta/skins/SkinBoxDetailPopupUI.h"

#include <array>
#include <utility>

#include "engine/object/GameObject.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/core/util/RLog.h"
#include "game/meta/currency/CurrencyManager.h"
#include "game/meta/skins/SkinBoxItemDisplayComponent.h"
#include "game/meta/skins/ui/SkinDetailRouting.h"
#include "game/ui/core/UIManager.h"

namespace game {

namespace {

// The (skin, weight) pairs of a drop row's eight slots that can be drawn, in slot order.
std::vector<std::pair<ECurrencyType, int32_t>> SkinBoxDrawablePairs(const SkinDropDataSO& drop) {
  const std::array<std::pair<ECurrencyType, int32_t>, 8> slots{{
      {drop.randomskin1, drop.weight1},
      {drop.randomskin2, drop.weight2},
      {drop.randomskin3, drop.weight3},
      {drop.randomskin4, drop.weight4},
      {drop.randomskin5, drop.weight5},
      {drop.randomskin6, drop.weight6},
      {drop.randomskin7, drop.weight7},
      {drop.randomskin8, drop.weight8},
  }};
  std::vector<std::pair<ECurrencyType, int32_t>> pairs;
  for (const auto& slot : slots)
    if (static_cast<int32_t>(slot.first) != -1 && slot.second > 0) pairs.push_back(slot);
  return pairs;
}

}  // namespace

void SkinBoxDetailPopupUI::UpdateItemDisplay() {
  ItemDetailPopupUI::UpdateItemDisplay();
  const CurrencyDataPtr& data = CurrentCurrencyData();
  // Without currency data the list is left as the last redraw made it.
  if (!data) return;
  if (FindManagerQuietly<CurrencyManager>() != nullptr && CurrencyManager::IsSkinBoxType(data->currencyType))
    ShowSkinDropList(data->currencyType);
  else
    HideSkinList();
}

void SkinBoxDetailPopupUI::HideSkinList() {
  // Only the container is switched off; the tiles live on until ClearSkinList runs.
  if (engine::GameObject* container = _skinListContainer.Get()) container->SetActive(false);
}

void SkinBoxDetailPopupUI::ClearSkinList() {
  for (const auto& item : _spawnedSkinItems)
    if (engine::GameObject* go = item.Get()) engine::Object::Destroy(go);
  _spawnedSkinItems.clear();
}

void SkinBoxDetailPopupUI::ShowSkinDropList(ECurrencyType boxType) {
  if (engine::GameObject* container = _skinListContainer.Get()) container->SetActive(true);
  // Old tiles go before the drop row is looked up, so a box without a row cannot keep the tiles of
  // the box shown before.
  ClearSkinList();
  auto* currencies = FindManagerQuietly<CurrencyManager>();
  std::shared_ptr<const SkinDropDataSO> drop = currencies != nullptr ? currencies->GetSkinDropData(boxType) : nullptr;
  const auto pairs = drop ? SkinBoxDrawablePairs(*drop) : std::vector<std::pair<ECurrencyType, int32_t>>{};
  if (pairs.empty()) {
    HideSkinList();
    return;
  }
  // Eight int32_t weights can add up to more than an int32_t holds, hence the 64-bit sum. It
  // covers only the slots that are listed, so the shown chances add up to 100 apart from rounding.
  int64_t total = 0;
  for (const auto& pair : pairs) total += pair.second;
  for (const auto& pair : pairs) CreateSkinItem(pair.first, pair.second, total);
  // The argument is the number of tiles beyond five: 8 tiles give 3, and 2 tiles give -3.
  StretchContentSize(static_cast<int32_t>(pairs.size()) - 5);
}

void SkinBoxDetailPopupUI::CreateSkinItem(ECurrencyType skin, int32_t weight, int64_t totalWeight) {
  engine::Transform* content = _skinScrollContent.Get();
  if (!_skinItemPrefab || content == nullptr) {
    RLog::LogError(MISSING_PARTS_LOG);
    return;
  }
  engine::GameObject* go = engine::Object::Instantiate(*_skinItemPrefab, content);
  if (go == nullptr) return;
  // Recorded before the component check, so every tile created here is known to ClearSkinList.
  _spawnedSkinItems.emplace_back(go);
  auto* item = go->GetComponent<SkinBoxItemDisplayComponent>();
  if (item == nullptr) {
    RLog::LogError(MISSING_ITEM_LOG);
    engine::Object::Destroy(go);
    return;
  }
  item->SetupItem(skin, 1);
  item->SetShowDetailPopup(false);
  // The handler holds a Ref and resolves it at the tap, so a tap that finds the popup gone does
  // nothing.
  engine::Ref<SkinBoxDetailPopupUI> self(this);
  item->OnItemClicked.Add(this, [self](ECurrencyType type, int32_t amount) {
    if (SkinBoxDetailPopupUI* popup = self.Get()) popup->ShowSkinDetailPopup(type, amount);
  });
  // Dividing as doubles keeps the fraction that integer division would drop: weight 1 of a total
  // of 8 gives 12.5.
  item->SetProbability(static_cast<float>(static_cast<double>(weight) / static_cast<double>(totalWeight) * 100.0));
}

void SkinBoxDetailPopupUI::ShowSkinDetailPopup(ECurrencyType currencyType, int32_t /*amount*/) {
  if (FindManagerQuietly<UIManager>() == nullptr) {
    RLog::LogError(MISSING_UI_MANAGER_LOG);
    return;
  }
  SkinDetailRouting::OpenDetailPopup(currencyType, SkinDetailRouting::Match(currencyType));
}

void SkinBoxDetailPopupUI::Closed(const UIParams& param) {
  ClearSkinList();
  ItemDetailPopupUI::Closed(param);
}

}  // namespace game
