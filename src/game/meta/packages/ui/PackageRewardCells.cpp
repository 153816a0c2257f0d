/*
 * Fills reward containers with currency tiles and chip cells, and sends store purchases on to the
 * purchase manager. Chip cells that open a description on a tap are remembered in one list, so
 * their handlers can be taken off before the cells are destroyed.
 */
#include "game/meta/packages/ui/PackageRewardCells.h"

#include <any>

#include "engine/object/GameObject.h"
#include "engine/object/Object.h"
#include "engine/ui/Layout.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/core/util/RLog.h"
#include "game/meta/chips/ChipManager.h"
#include "game/meta/chips/ui/ChipDescriptionPopup.h"
#include "game/meta/chips/ui/ChipInventoryItem.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/meta/shops/IAPManager.h"
#include "game/ui/core/ServerLoadingPopupUI.h"
#include "game/ui/core/ToastManager.h"
#include "game/ui/core/UIManager.h"
#include "game/ui/widgets/WidgetTemplates.h"
#include "game/ui/widgets/items/ItemDisplayComponent.h"

namespace game {

// Without a purchase manager nothing happens, not even a toast. Success is not handled here; a
// failure is logged, shown as a toast and takes down the loading popup.
void PackageRewardCells::RequestPurchase(const std::string& productId, const std::string& failureLog) {
  IAPManager* iap = FindManagerQuietly<IAPManager>();
  if (iap == nullptr) return;
  // The log prefix is captured by copy, so the callback does not depend on the caller's string.
  iap->PurchaseProduct(productId, [failureLog](bool success, const std::string& message) {
    if (success) return;
    RLog::LogError(failureLog + message);
    ToastManager::ShowToast(LocalizationManager::GetLocalizedText("iap_error_user_cancelled"), 2.0f, ToastType::Error);
    ServerLoadingPopupUI::Hide();
  });
}

// Three tiles in a row take 3 * 180 + 2 * 24 = 588 units, before any scale on the container.
void PackageRewardCells::LayOutContainer(engine::GameObject& container) {
  auto* grid = container.AddComponent<engine::GridLayoutGroup>();
  grid->cellSize = {180.0f, 180.0f};
  grid->spacing = {24.0f, 24.0f};
  grid->childAlignment = engine::Alignment::Center;
}

void PackageRewardCells::Clear(engine::Transform& container) {
  // Handlers come off while the cells still exist. The list is not kept per container: this also
  // unbinds chip cells placed in other containers, so clear all of them before filling any.
  Release();
  // Backwards, because each immediate destroy shortens the child list and would shift the indices
  // still to come.
  for (int32_t i = container.childCount() - 1; i >= 0; --i)
    engine::Object::DestroyImmediate(container.GetChild(i)->gameObject());
}

void PackageRewardCells::AddCurrencyIcon(engine::Transform& container,
                                         const std::shared_ptr<const engine::GameObjectTemplate>& iconTemplate,
                                         ECurrencyType type, int32_t amount) {
  if (!iconTemplate) return;
  auto* icon = engine::Object::Instantiate<ItemDisplayComponent>(*iconTemplate, &container);
  if (icon != nullptr) icon->SetupItem(type, amount);
}

void PackageRewardCells::AddChipCell(engine::Transform& container,
                                     const std::shared_ptr<const engine::GameObjectTemplate>& cellTemplate,
                                     int32_t chipId, bool keepUnboundCell, bool logMissingUi) {
  if (!cellTemplate) return;
  ChipManager* chips = FindManagerQuietly<ChipManager>();
  ChipManager::ChipPtr chip = chips != nullptr ? chips->CreateChipByID(chipId, 1) : nullptr;
  // With no chip, the caller chooses between no cell at all and a cell that stays in the row
  // without chip data.
  if (!chip && !keepUnboundCell) return;
  auto* cell = engine::Object::Instantiate<ChipInventoryItem>(*cellTemplate, &container);
  if (cell == nullptr) return;
  if (chip) cell->Initialize(chip, false);
  // Beside the currency tiles the chip wears the item tile's look, not its inventory cell's.
  WidgetTemplates::DressChipAsItemTile(*cell);
  if (!chip) return;  // an unbound cell: nothing to describe on a tap
  // Registered under this object as the key, which Release uses to remove it. The chip is read
  // from the cell at the tap, not captured here.
  cell->OnChipClicked.Add(this, [logMissingUi](ChipInventoryItem* clicked) {
    if (clicked == nullptr || !clicked->GetChip()) return;
    UIManager* ui = FindManagerQuietly<UIManager>();
    if (ui == nullptr) {
      if (logMissingUi) RLog::LogError("UIManager를 찾을 수 없습니다");
      return;
    }
    ui->Show<ChipDescriptionPopup>({std::any(clicked->GetChip())});
  });
  _chipCells.emplace_back(cell);
}

void PackageRewardCells::Release() {
  for (const engine::Ref<ChipInventoryItem>& cell : _chipCells)
    if (ChipInventoryItem* live = cell.Get()) live->OnChipClicked.RemoveAll(this);
  _chipCells.clear();
}

}  // namespace game
