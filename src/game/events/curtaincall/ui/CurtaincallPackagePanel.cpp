/*
 * Drives the package tab from the shop service: showing the panel runs a refresh, which drops the
 * old rows, applies the daily reset, folds the groups and instantiates one row per result. The
 * folding helpers are static and build a new list, so the service's own list of groups is not
 * modified. The service pointer is not owned here and is looked up on the first build that finds
 * it null.
 */
#include "game/events/curtaincall/ui/CurtaincallPackagePanel.h"

#include <algorithm>

#include "engine/object/GameObject.h"
#include "engine/object/Template.h"
#include "engine/util/Enum.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/events/curtaincall/CurtainCallManager.h"
#include "game/events/curtaincall/ui/CurtaincallPackageItemUI.h"
#include "game/ui/widgets/items/TopCurrencyBoxComponent.h"

namespace game {

// Hiding leaves the rows in place; they are replaced on the next showing.
void CurtaincallPackagePanel::SetActive(bool isActive) {
  gameObject()->SetActive(isActive);
  if (isActive) RefreshUI();
}

void CurtaincallPackagePanel::RefreshUI() {
  if (_titleText) _titleText->SetText(LocalizationManager::GetLocalizedText("event_package_title"));
  if (_topCurrencyBox) _topCurrencyBox->Refresh();
  BuildSlots();
}

void CurtaincallPackagePanel::ClearSlots() {
  for (const auto& item : _items)
    if (item) engine::Object::DestroyImmediate(item->gameObject());
  _items.clear();
  if (!_slotRoot) return;
  // Iterates over a copy, so the loop does not depend on the live child list while children are
  // destroyed. This pass also removes children that _items does not track.
  const std::vector<engine::Transform*> children = _slotRoot->children();
  for (auto it = children.rbegin(); it != children.rend(); ++it) engine::Object::DestroyImmediate((*it)->gameObject());
}

void CurtaincallPackagePanel::BuildSlots() {
  ClearSlots();
  if (!_slotRoot || _slotPrefab.empty()) return;
  if (_shopService == nullptr) {
    if (CurtainCallManager* manager = FindManagerQuietly<CurtainCallManager>()) _shopService = manager->ShopService();
  }
  if (_shopService == nullptr) return;
  // Must run before the groups are read, so that the rows reflect the state after the reset.
  _shopService->EnsureDailyResetIfNeeded();
  const std::vector<CurtainCallPackageGroup> groups = BuildDisplayGroups(_shopService->GetPackageGroups());
  if (_emptyStateObject) _emptyStateObject->SetActive(groups.empty());
  if (groups.empty()) return;
  const auto found = engine::Templates::Find(_slotPrefab);
  if (found == nullptr) return;
  for (size_t i = 0; i < groups.size(); ++i) {
    engine::GameObject* row = engine::Object::Instantiate(*found, _slotRoot.Get());
    auto* item = row != nullptr ? row->GetComponent<CurtaincallPackageItemUI>() : nullptr;
    if (item == nullptr) {
      if (row != nullptr) engine::Object::DestroyImmediate(row);
      continue;
    }
    row->SetName("CurtaincallPackageItemUI_" + std::to_string(groups[i].GroupId));
    item->Initialize(groups[i], _shopService, this);
    // Icons go by position in the merged list, not by GroupId. A skipped row still uses up its
    // index, so later icons stay with their groups.
    if (i < _itemIcons.size() && _itemIcons[i] != nullptr) item->SetOverrideIcon(_itemIcons[i]);
    _items.emplace_back(item);
  }
}

// Writes key only when it returns true. The cost is zero by then, so a cycle named X gives "X_0"
// and the cycle alone tells keys apart.
bool CurtaincallPackagePanel::IsZeroCostFreeAdGroup(const CurtainCallPackageGroup& group, std::string& key) {
  const auto primary = group.GetPrimaryData();
  if (primary == nullptr) return false;
  const bool freeOrAd = group.FreeData != nullptr || group.AdData != nullptr ||
                        primary->purchaseType == EPurchaseType::Free || primary->purchaseType == EPurchaseType::Ad ||
                        primary->isAd;
  if (!freeOrAd || primary->costAmount != 0) return false;
  key = std::string(engine::EnumName(primary->shopCycleType).value_or("")) + "_" + std::to_string(primary->costAmount);
  return true;
}

// Fills empty slots only, so the earliest group to supply an offer keeps it.
void CurtaincallPackagePanel::MergeGroupData(CurtainCallPackageGroup& target, const CurtainCallPackageGroup& source) {
  if (target.FreeData == nullptr) target.FreeData = source.FreeData;
  if (target.AdData == nullptr) target.AdData = source.AdData;
  if (target.PurchaseData == nullptr) target.PurchaseData = source.PurchaseData;
  if (target.IapData == nullptr) target.IapData = source.IapData;
}

// A merged row stands where the first group of its cycle stood: paid A, free B, paid C, ad D with
// B and D on one cycle become A, B+D, C.
std::vector<CurtainCallPackageGroup> CurtaincallPackagePanel::BuildDisplayGroups(const std::vector<CurtainCallPackageGroup>& groups) {
  std::vector<CurtainCallPackageGroup> shown;
  // Holds indexes because growing `shown` can move its elements.
  std::vector<std::pair<std::string, size_t>> merged;  // key → position in `shown`
  for (const CurtainCallPackageGroup& group : groups) {
    std::string key;
    if (!IsZeroCostFreeAdGroup(group, key)) {
      shown.push_back(group);
      continue;
    }
    auto it = std::find_if(merged.begin(), merged.end(), [&key](const auto& entry) { return entry.first == key; });
    if (it == merged.end()) {
      // The primary offer is non-null here, as IsZeroCostFreeAdGroup has just returned true.
      shown.emplace_back(group.GetPrimaryData()->id);
      it = merged.insert(merged.end(), {key, shown.size() - 1});
    }
    MergeGroupData(shown[it->second], group);
  }
  return shown;
}

}  // namespace game
