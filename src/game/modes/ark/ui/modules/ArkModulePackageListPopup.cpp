/*
 * Lets the player pick modules for the package on a working copy of the selection. Opened fills
 * that copy from its parameters, row taps toggle ids in it, and just OnClickConfirm hands it back
 * through the callback, so closing any other way discards the changes. BuildModuleList spawns the
 * rows and also drops ids that can no longer be chosen, which is why the counter is refreshed
 * after it. Status messages rebuild the list while the popup is open.
 */
#include "game/modes/ark/ui/modules/ArkModulePackageListPopup.h"

#include <algorithm>
#include <any>

#include "engine/object/GameObject.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/core/messages/LobbyProgressMessages.h"
#include "game/core/util/RLog.h"
#include "game/modes/ark/ArkManager.h"
#include "game/modes/ark/ArkModulePackageService.h"
#include "game/services/audio/AudioUtils.h"
#include "game/ui/core/ToastManager.h"
#include "game/ui/core/UIManager.h"
#include "pellum/services/IMessageBrokerService.h"
#include "pellum/services/Installer.h"

namespace game {

namespace {

void BindPackageListButton(const engine::Ref<engine::Button>& ref, ArkModulePackageListPopup* owner,
                           void (ArkModulePackageListPopup::*handler)()) {
  engine::Button* button = ref.Get();
  if (button == nullptr) return;
  // Removing the owner's handlers first lets Opened run repeatedly without one tap firing the
  // handler several times.
  button->onClick.RemoveAll(owner);
  button->onClick.Add(owner, [owner, handler] { (owner->*handler)(); });
}

}  // namespace

void ArkModulePackageListPopup::OnCreate() {
  UIBase::OnCreate();
  uiPosition = eUIPosition::Popup;
}

void ArkModulePackageListPopup::Opened(const UIParams& param) {
  UIBase::Opened(param);
  _onConfirmed = nullptr;
  _selectedModuleIds.clear();
  // Parameters are told apart by type, so their order does not matter and other types are ignored.
  // Without a callback, confirming merely closes the popup.
  for (const std::any& value : param) {
    if (const auto* ids = std::any_cast<std::vector<int32_t>>(&value)) {
      // Duplicates are skipped and the first occurrence keeps its place: {3, 5, 3} becomes {3, 5}.
      // A repeated id would otherwise count twice towards the limit.
      for (int32_t id : *ids)
        if (std::find(_selectedModuleIds.begin(), _selectedModuleIds.end(), id) == _selectedModuleIds.end())
          _selectedModuleIds.push_back(id);
    } else if (const auto* callback = std::any_cast<ConfirmCallback>(&value)) {
      _onConfirmed = *callback;
    }
  }
  BindPackageListButton(_closeButton, this, &ArkModulePackageListPopup::OnClickClose);
  BindPackageListButton(_backgroundCloseButton, this, &ArkModulePackageListPopup::OnClickClose);
  BindPackageListButton(_confirmButton, this, &ArkModulePackageListPopup::OnClickConfirm);
  BuildModuleList();
  RefreshCounterAndButton();
  Unsubscribe();
  _messageBroker = pellum::MainInstaller::TryResolve<pellum::IMessageBrokerService>();
  if (_messageBroker != nullptr) {
    _messageBroker->Subscribe<ArkModuleStatusChangedMessage>(this, &ArkModulePackageListPopup::OnModuleStatusChanged);
    _messageBroker->Subscribe<ArkModulePackageVisibilityChangedMessage>(this, &ArkModulePackageListPopup::OnVisibilityChanged);
  }
}

void ArkModulePackageListPopup::Closed(const UIParams& param) {
  UIBase::Closed(param);
  Unsubscribe();
  ClearSlots();
  // Releases whatever the callback captured once the popup is closed.
  _onConfirmed = nullptr;
}

void ArkModulePackageListPopup::OnDestroy() { Unsubscribe(); }

void ArkModulePackageListPopup::Unsubscribe() {
  // The broker goes with the root object, which may already be gone: only the one still bound.
  auto* bound = pellum::MainInstaller::TryResolve<pellum::IMessageBrokerService>();
  if (_messageBroker != nullptr && bound == _messageBroker) {
    bound->Unsubscribe<ArkModuleStatusChangedMessage>(this);
    bound->Unsubscribe<ArkModulePackageVisibilityChangedMessage>(this);
  }
  _messageBroker = nullptr;
}

void ArkModulePackageListPopup::ClearSlots() {
  for (const auto& slot : _spawnedSlots)
    if (ArkModulePackageSelectionSlot* row = slot.Get()) engine::Object::Destroy(row->gameObject());
  _spawnedSlots.clear();
  // Cleared together with the row list, since OwnedRowCount subtracts one size from the other.
  _selectableSlotsByModuleId.clear();
}

void ArkModulePackageListPopup::BuildModuleList() {
  ClearSlots();
  ArkManager* ark = FindManagerQuietly<ArkManager>();
  ArkModulePackageService* package = ark != nullptr ? ark->ModulePackage() : nullptr;
  if (package == nullptr) return;
  if (!_slotPrefab) {
    RLog::LogError("[ArkModulePackageListPopup] 모듈 슬롯 프리팹이 설정되지 않았습니다.");
    return;
  }
  // Gives null if the prefab yields no object or no slot component. Each good row goes into
  // _spawnedSlots; selectable rows are also entered in the id map by the loop below.
  auto spawn = [this](engine::Transform* section) -> ArkModulePackageSelectionSlot* {
    engine::GameObject* go = engine::Object::Instantiate(*_slotPrefab, section);
    auto* row = go != nullptr ? go->GetComponent<ArkModulePackageSelectionSlot>() : nullptr;
    if (row != nullptr) _spawnedSlots.emplace_back(row);
    return row;
  };
  // Owned modules are display rows: not selected, not selectable and without a click callback.
  if (engine::Transform* owned = _ownedContent.Get()) {
    for (const auto& module : package->GetOwnedNonBannedModules())
      if (module != nullptr)
        if (auto* row = spawn(owned)) row->SetUp(module, false, false, nullptr);
  }
  if (engine::Transform* selectable = _selectableContent.Get()) {
    for (const auto& module : package->GetSelectableModules()) {
      if (module == nullptr) continue;
      auto* row = spawn(selectable);
      if (row == nullptr) continue;
      // Taken from the working copy, so picks made before a rebuild are still marked afterwards.
      const bool selected =
          std::find(_selectedModuleIds.begin(), _selectedModuleIds.end(), module->moduleId) != _selectedModuleIds.end();
      row->SetUp(module, selected, true, [this](int32_t id) { OnSlotClicked(id); });
      _selectableSlotsByModuleId[module->moduleId] = row;
    }
  }
  // Drops picks that got no selectable row. Walking backwards keeps the unvisited indices valid
  // after an erase: with {4, 8, 9} and rows for 4 and 9, index 2 stays, index 1 is erased, index 0
  // stays, leaving {4, 9}.
  for (auto i = static_cast<int32_t>(_selectedModuleIds.size()) - 1; i >= 0; --i)
    if (!_selectableSlotsByModuleId.contains(_selectedModuleIds[static_cast<size_t>(i)]))
      _selectedModuleIds.erase(_selectedModuleIds.begin() + i);
}

void ArkModulePackageListPopup::RefreshCounterAndButton() {
  if (engine::Text* counter = _counterText.Get())
    counter->SetText(LocalizationManager::GetLocalizedTextFormat("shop_ark_module_package_select_count",
                                                                 static_cast<int32_t>(_selectedModuleIds.size()), MAX_SELECTION));
  // Confirm stays enabled for any count, so a partial or empty choice can be handed back too.
  if (engine::Button* confirm = _confirmButton.Get()) confirm->SetInteractable(true);
}

void ArkModulePackageListPopup::OnSlotClicked(int32_t moduleId) {
  ArkModulePackageSelectionSlot* row = SelectableSlot(moduleId);
  const auto it = std::find(_selectedModuleIds.begin(), _selectedModuleIds.end(), moduleId);
  // Deselecting is tested before the limit, so a chosen row can still be switched off when the
  // selection is full. A further id at the limit changes nothing but shows the toast.
  if (it != _selectedModuleIds.end()) {
    _selectedModuleIds.erase(it);
    if (row != nullptr) row->RefreshSelected(false);
  } else if (static_cast<int32_t>(_selectedModuleIds.size()) >= MAX_SELECTION) {
    ToastManager::ShowToast(LocalizationManager::GetLocalizedTextFormat("shop_ark_module_package_select_max", MAX_SELECTION));
  } else {
    _selectedModuleIds.push_back(moduleId);
    if (row != nullptr) row->RefreshSelected(true);
  }
  RefreshCounterAndButton();
}

void ArkModulePackageListPopup::OnClickConfirm() {
  AudioUtils::PlayButtonClick(1.0f);
  // Called through a local copy, because closing the popup clears _onConfirmed and would destroy
  // the function while it runs. It comes before Hide so the receiver has the choice before the
  // popup goes.
  if (ConfirmCallback callback = _onConfirmed) callback(_selectedModuleIds);
  Hide();
}

void ArkModulePackageListPopup::OnClickClose() {
  AudioUtils::PlayButtonClick(1.0f);
  Hide();
}

void ArkModulePackageListPopup::OnModuleStatusChanged(const ArkModuleStatusChangedMessage&) {
  // Picks that are still selectable survive the rebuild, while a module that has left the
  // selectable list loses its pick.
  BuildModuleList();
  RefreshCounterAndButton();
}

void ArkModulePackageListPopup::OnVisibilityChanged(const ArkModulePackageVisibilityChangedMessage&) {
  ArkManager* ark = FindManagerQuietly<ArkManager>();
  ArkModulePackageService* package = ark != nullptr ? ark->ModulePackage() : nullptr;
  // The message only says that visibility may have changed, so the service is asked for the
  // present state; an offer still visible keeps the popup open.
  if (package != nullptr && !package->IsVisible()) Hide();
}

ArkModulePackageSelectionSlot* ArkModulePackageListPopup::SelectableSlot(int32_t moduleId) const {
  const auto it = _selectableSlotsByModuleId.find(moduleId);
  // Null for an id without a selectable row and for a row that no longer exists; callers must
  // check.
  return it != _selectableSlotsByModuleId.end() ? it->second.Get() : nullptr;
}

int32_t ArkModulePackageListPopup::OwnedRowCount() const {
  // Rows outside the id map are the owned ones: 7 spawned with 4 in the map gives 3. This relies
  // on each selectable row having its own module id.
  return static_cast<int32_t>(_spawnedSlots.size() - _selectableSlotsByModuleId.size());
}

void ArkModulePackageListPopup::Hide() {
  if (UIManager* ui = FindManagerQuietly<UIManager>()) ui->Hide(this);
}

}  // namespace game
