/*
 * Builds the module list as spawned rows and keeps it current while the popup is open. Opened
 * fills the sections and then subscribes to status changes; each message runs SetModuleList again,
 * which throws away all rows and spawns new ones from the Ark manager's present state. Closed
 * saves, destroys the rows and unsubscribes.
 */
#include "game/modes/ark/ui/modules/ArkModuleListPopup.h"

#include "engine/object/GameObject.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/core/messages/LobbyProgressMessages.h"
#include "game/core/util/RLog.h"
#include "game/modes/ark/ArkDataService.h"
#include "game/modes/ark/ArkManager.h"
#include "game/ui/core/UIManager.h"
#include "pellum/services/IMessageBrokerService.h"
#include "pellum/services/Installer.h"

namespace game {

void ArkModuleListPopup::OnCreate() {
  UIBase::OnCreate();
  uiPosition = eUIPosition::Popup;
}

void ArkModuleListPopup::Opened(const UIParams& param) {
  UIBase::Opened(param);
  for (const auto* ref : {&_closeButton, &_backgroundCloseButton}) {
    if (engine::Button* button = ref->Get()) {
      button->onClick.RemoveAll(this);
      button->onClick.Add(this, [this] { Hide(); });
    }
  }
  SetModuleList();
  // Ends a subscription left from an earlier opening, so a reopened popup is not registered twice.
  Unsubscribe();
  _messageBroker = pellum::MainInstaller::TryResolve<pellum::IMessageBrokerService>();
  if (_messageBroker != nullptr)
    _messageBroker->Subscribe<ArkModuleStatusChangedMessage>(this, &ArkModuleListPopup::OnModuleStatusChanged);
}

void ArkModuleListPopup::Closed(const UIParams& param) {
  UIBase::Closed(param);
  if (ArkManager* ark = FindManagerQuietly<ArkManager>()) ark->Save();
  ClearSlots();
  Unsubscribe();
}

// Covers destruction without a preceding Closed; after a normal close the stored broker is already
// null and this does nothing.
void ArkModuleListPopup::OnDestroy() { Unsubscribe(); }

void ArkModuleListPopup::Unsubscribe() {
  // The broker goes with the root object, which may already be gone: only the one still bound.
  auto* bound = pellum::MainInstaller::TryResolve<pellum::IMessageBrokerService>();
  // The stored pointer may dangle, so it is just compared and the call goes through the freshly
  // resolved one.
  if (_messageBroker != nullptr && bound == _messageBroker) bound->Unsubscribe<ArkModuleStatusChangedMessage>(this);
  _messageBroker = nullptr;
}

void ArkModuleListPopup::OnModuleStatusChanged(const ArkModuleStatusChangedMessage&) { SetModuleList(); }

void ArkModuleListPopup::ClearSlots() {
  // Destroyed at the frame's end: a row's own switch tap may be what asked for the rebuild.
  for (const auto& slot : _spawnedSlots)
    if (ArkModuleSlot* row = slot.Get()) engine::Object::Destroy(row->gameObject());
  // Emptied at once, so SpawnedSlots does not report rows that are still waiting to be destroyed.
  _spawnedSlots.clear();
}

void ArkModuleListPopup::SetModuleList() {
  // Clearing comes before the checks below, so a missing prefab or manager gives an empty list
  // instead of stale rows.
  ClearSlots();
  if (!_slotPrefab) {
    RLog::LogError("[ArkModuleListPopup] 모듈 슬롯 프리팹이 설정되지 않았습니다.");
    return;
  }
  ArkManager* ark = FindManagerQuietly<ArkManager>();
  if (ark == nullptr) return;
  for (const auto& module : ark->GetAllModuleData()) {
    if (!module) continue;
    const ArkModuleSlot::EModuleStatus status = ark->GetModuleStatus(module->moduleId);
    // Any status other than Owned or Banned falls into the not-owned section.
    engine::Transform* section = status == ArkModuleSlot::EModuleStatus::Owned    ? _ownedContent.Get()
                                 : status == ArkModuleSlot::EModuleStatus::Banned ? _banContent.Get()
                                                                                  : _notOwnedContent.Get();
    if (section == nullptr) continue;
    engine::GameObject* go = engine::Object::Instantiate(*_slotPrefab, section);
    auto* row = go != nullptr ? go->GetComponent<ArkModuleSlot>() : nullptr;
    if (row == nullptr) continue;
    row->SetUp(module, status, ark->IsModuleActive(module->moduleId));
    _spawnedSlots.emplace_back(row);
  }
}

void ArkModuleListPopup::Hide() {
  if (UIManager* ui = FindManagerQuietly<UIManager>()) ui->Hide(this);
}

}  // namespace game
