/*
 * Keeps the tabs and the single card in step with the manager's list of active products.
 * EnsureBuilt subscribes and does the first build; after that, manager events lead to RefreshUI
 * and taps to OnTabButtonClicked. _displayProductIds is the shared base: _currentIndex, the tab
 * order and the card binding all refer to positions in it. A refresh destroys and recreates the
 * tabs, while the card is kept and rebound.
 */
#include "game/meta/packages/ui/LimitedPackageUI.h"

#include <algorithm>

#include "engine/object/GameObject.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/meta/packages/LimitedPackageManager.h"
#include "game/meta/packages/ui/LimitedPackageItem.h"
#include "game/meta/packages/ui/LimitedPackagePopup.h"
#include "game/meta/packages/ui/LimitedPackageTabButton.h"
#include "game/ui/core/UIManager.h"

namespace game {

bool LimitedPackageUI::HasActivePackages() {
  LimitedPackageManager* manager = FindManagerQuietly<LimitedPackageManager>();
  return manager != nullptr && !manager->GetActiveProductIds().empty();
}

bool LimitedPackageUI::HasNewlyUnlockedPackage() {
  LimitedPackageManager* manager = FindManagerQuietly<LimitedPackageManager>();
  return manager != nullptr && manager->HasNewlyUnlockedPackage();
}

void LimitedPackageUI::Start() { EnsureBuilt(); }

void LimitedPackageUI::EnsureBuilt() {
  if (_built) return;
  // Set before the work starts, so of the calls from Start, SetInitialProductId and RefreshUI only
  // the first one subscribes and builds.
  _built = true;
  LimitedPackageManager* manager = FindManagerQuietly<LimitedPackageManager>();
  _packageManager = engine::Ref<LimitedPackageManager>(manager);
  if (manager == nullptr) return;
  _purchasedHandle = manager->OnPackagePurchased.Add([this](std::string) { RefreshUI(); });
  _stateHandle = manager->OnPackageStateChanged.Add([this] { RefreshUI(); });
  _expiredHandle = manager->OnPackageExpired.Add([this](std::string) { RefreshUI(); });
  _displayProductIds = manager->GetActiveProductIds();
  // The subscriptions are already in place here, so a panel that starts with nothing on offer is
  // filled by RefreshUI at a later event.
  if (_displayProductIds.empty()) return;
  BindCard(0, true);
  CreateTabs();
  _currentIndex = 0;
  SelectTab(0);
}

// Initialize is needed once to wire the card; later bindings use UpdateProduct and keep that
// wiring. The empty-id test covers a panel that was built with nothing on offer, where the first
// binding comes from RefreshUI with first set to false. An index out of range or a product without
// data leaves the card as it was.
void LimitedPackageUI::BindCard(int32_t index, bool first) {
  LimitedPackageManager* manager = _packageManager.Get();
  LimitedPackageItem* card = _packageItem.Get();
  if (manager == nullptr || card == nullptr || index < 0 || index >= static_cast<int32_t>(_displayProductIds.size()))
    return;
  const std::string& id = _displayProductIds[static_cast<size_t>(index)];
  const LimitedPackageProductData* product = manager->GetProductData(id);
  if (product == nullptr) return;
  if (first || card->ProductId().empty()) {
    card->Initialize(id, product);
  } else {
    card->UpdateProduct(id, product);
  }
}

// Tabs are made in the order of _displayProductIds, because SelectTab finds the selected one by
// position.
void LimitedPackageUI::CreateTabs() {
  engine::Transform* container = _tabButtonContainer.Get();
  if (!_tabTemplate || container == nullptr) return;
  for (const std::string& id : _displayProductIds) {
    engine::GameObject* made = engine::Object::Instantiate(*_tabTemplate, container);
    auto* tab = made != nullptr ? made->GetComponent<LimitedPackageTabButton>() : nullptr;
    if (tab == nullptr) continue;
    tab->Initialize(id);
    tab->OnTabClicked.Add(this, [this](std::string clicked) { OnTabButtonClicked(clicked); });
    _tabButtons.emplace_back(tab);
  }
}

void LimitedPackageUI::ClearAll() {
  for (const engine::Ref<LimitedPackageTabButton>& tab : _tabButtons) {
    // Tabs already destroyed elsewhere are skipped. The others are destroyed at once rather than
    // at the end of the frame, so old and new tabs do not share the container when CreateTabs
    // follows.
    if (LimitedPackageTabButton* live = tab.Get()) {
      live->OnTabClicked.RemoveAll(this);
      engine::Object::DestroyImmediate(live->gameObject());
    }
  }
  _tabButtons.clear();
}

void LimitedPackageUI::RefreshUI() {
  if (!_built) {
    EnsureBuilt();
    return;
  }
  LimitedPackageManager* manager = _packageManager.Get();
  if (manager == nullptr) return;
  _displayProductIds = manager->GetActiveProductIds();
  // With nothing left only the popup is hidden; the tabs and the card are not touched.
  if (_displayProductIds.empty()) {
    if (UIManager* ui = FindManagerQuietly<UIManager>(); ui != nullptr && ui->IsOpened<LimitedPackagePopup>() != nullptr)
      ui->Hide<LimitedPackagePopup>();
    return;
  }
  ClearAll();
  CreateTabs();
  // The selection is kept by position, not by id. Index 2 of three packages falls back to 0 when
  // two remain, while index 1 stays and shows whichever package is now second.
  if (_currentIndex >= static_cast<int32_t>(_displayProductIds.size())) _currentIndex = 0;
  BindCard(_currentIndex, false);
  SelectTab(_currentIndex);
}

// Changes only the look of the tabs and the title; callers set _currentIndex and bind the card
// themselves.
void LimitedPackageUI::SelectTab(int32_t index) {
  for (size_t i = 0; i < _tabButtons.size(); ++i)
    if (LimitedPackageTabButton* tab = _tabButtons[i].Get()) tab->SetSelected(static_cast<int32_t>(i) == index);
  if (engine::Text* title = _titleText.Get()) title->SetText(LocalizationManager::GetLocalizedText("limited_package_title"));
}

void LimitedPackageUI::OnTabButtonClicked(const std::string& productId) {
  const auto found = std::find(_displayProductIds.begin(), _displayProductIds.end(), productId);
  if (found == _displayProductIds.end()) return;
  const int32_t index = static_cast<int32_t>(found - _displayProductIds.begin());
  // A tap on the selected tab stops here, which spares the card a needless rebuild of its rewards
  // and countdown.
  if (index == _currentIndex) return;
  _currentIndex = index;
  SelectTab(index);
  BindCard(index, false);
}

void LimitedPackageUI::SetInitialProductId(const std::string& productId) {
  // The search below needs the product list, which is empty until the panel is built, and the
  // popup may call this before Start.
  EnsureBuilt();
  if (productId.empty() || _packageManager.Get() == nullptr) return;
  const auto found = std::find(_displayProductIds.begin(), _displayProductIds.end(), productId);
  // An id that is not on offer leaves the current selection unchanged.
  if (found == _displayProductIds.end()) return;
  _currentIndex = static_cast<int32_t>(found - _displayProductIds.begin());
  SelectTab(_currentIndex);
  BindCard(_currentIndex, false);
}

// The manager's handlers hold this panel's pointer, so they are removed by handle; a handle of 0
// was never subscribed.
void LimitedPackageUI::OnDestroy() {
  if (LimitedPackageManager* manager = _packageManager.Get()) {
    if (_purchasedHandle != 0) manager->OnPackagePurchased.Remove(_purchasedHandle);
    if (_stateHandle != 0) manager->OnPackageStateChanged.Remove(_stateHandle);
    if (_expiredHandle != 0) manager->OnPackageExpired.Remove(_expiredHandle);
  }
  ClearAll();
}

}  // namespace game
