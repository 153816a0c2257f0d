/*
 * Rebuilds a list of slot chances whenever the popup opens or is shown again while open, and
 * empties it on closing and destruction. A build takes the rows of the manager's start level from
 * the roulette service, drops those that cannot be drawn, sorts the rest and instantiates a line
 * widget for each. The widgets are kept in one list, which the next build or close clears.
 */
#include "game/events/garanbee/ui/GaranbeeInfoPopup.h"

#include <algorithm>

#include "engine/object/GameObject.h"
#include "engine/object/Template.h"
#include "engine/util/Format.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/events/garanbee/GaranbeeManager.h"
#include "game/events/hub/EventRewardProbabilityPopup.h"
#include "game/meta/currency/CurrencyManager.h"
#include "game/ui/core/UIManager.h"
#include "game/ui/widgets/ListRows.h"
#include "game/ui/widgets/SimpleStatItem.h"

namespace game {

void GaranbeeInfoPopup::OnCreate() {
  UIBase::OnCreate();
  uiPosition = eUIPosition::Popup;
  SetupButtons();
}

void GaranbeeInfoPopup::SetupButtons() {
  // Clear drops every earlier listener, so running the set-up again still leaves one close handler
  // per button.
  for (const auto* button : {&_backgroundButton, &_closeButton}) {
    if (!*button) continue;
    (*button)->onClick.Clear();
    (*button)->onClick.Add(this, [this] { ClosePopup(); });
  }
}

void GaranbeeInfoPopup::Opened(const UIParams& param) {
  UIBase::Opened(param);
  BuildProbabilityList();
}

void GaranbeeInfoPopup::OnShowWhileOpen(const UIParams& param) {
  UIBase::OnShowWhileOpen(param);
  BuildProbabilityList();
}

void GaranbeeInfoPopup::Closed(const UIParams& param) {
  ClearProbabilityItems();
  UIBase::Closed(param);
}

void GaranbeeInfoPopup::OnDestroy() {
  for (const auto* button : {&_backgroundButton, &_closeButton})
    if (*button) (*button)->onClick.RemoveAll(this);
  ClearProbabilityItems();
  UIBase::OnDestroy();
}

// Closing goes through the UI manager; when none is found, the call does nothing.
void GaranbeeInfoPopup::ClosePopup() {
  if (UIManager* ui = FindManagerQuietly<UIManager>()) ui->Hide(this);
}

void GaranbeeInfoPopup::ClearProbabilityItems() { ClearListRows(_probabilityItems, _probabilityContentParent.Get()); }

std::string GaranbeeInfoPopup::BuildSlotLabel(const JackpotTableData& row, const CurrencyManager& currencyManager) {
  const auto data = currencyManager.GetCurrencyData(row.currencyType);
  if (data == nullptr) return {};
  return engine::Format("{0} x{1}", LocalizationManager::GetLocalizedText(data->currencyName), row.amount);
}

std::string GaranbeeInfoPopup::FormatProbability(int64_t weight, int64_t totalWeight) {
  return EventRewardProbabilityPopup::FormatProbability(weight, totalWeight);
}

void GaranbeeInfoPopup::BuildProbabilityList() {
  // The old lines go before any early return, so a build that cannot finish leaves an empty list
  // and not outdated chances.
  ClearProbabilityItems();
  GaranbeeManager* manager = FindManagerQuietly<GaranbeeManager>();
  CurrencyManager* wallet = FindManagerQuietly<CurrencyManager>();
  if (manager == nullptr || wallet == nullptr) return;
  const GaranbeeRouletteService* service = manager->RouletteService();
  const int32_t level = manager->StartLevel();
  std::vector<GaranbeeRouletteService::Row> rows;
  for (const auto& row : service->GetSlotDataForLevel(level))
    if (row != nullptr && row->weight > 0) rows.push_back(row);
  if (rows.empty()) return;
  // Ascending by weight; the stable sort keeps the service's order among equal weights, so 50, 5,
  // 50 becomes 5 followed by the two 50s in their first order.
  std::stable_sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a->weight < b->weight; });
  // The divisor comes from the service and not from the lines shown, so a line skipped below does
  // not raise the others: weight 1 of a total of 200 stays at 0.50%.
  const int64_t total = service->GetTotalWeightForLevel(level, false, nullptr);
  if (total < 1 || !_probabilityContentParent || _probabilityItemPrefab.empty()) return;
  const auto rowTemplate = engine::Templates::Find(_probabilityItemPrefab);
  if (rowTemplate == nullptr) return;
  for (const auto& row : rows) {
    const std::string name = BuildSlotLabel(*row, *wallet);
    if (name.empty()) continue;
    engine::GameObject* line = engine::Object::Instantiate(*rowTemplate, _probabilityContentParent.Get());
    auto* item = line != nullptr ? line->GetComponent<SimpleStatItem>() : nullptr;
    if (item == nullptr) continue;
    item->Initialize(name, FormatProbability(row->weight, total));
    _probabilityItems.emplace_back(item);
  }
}

}  // namespace game
