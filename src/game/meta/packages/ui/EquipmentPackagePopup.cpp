/*
 * Shows the card of the manager's current package and replaces it when that package changes.
 * Opened finds the manager, subscribes to its change event, lets it activate a package, then
 * builds the card and starts the timer that rewrites the remaining time. A missing manager,
 * package, container or template leads to ClosePopup, which hides the popup through UIManager.
 * Closed and OnDestroy both drop the subscription and stop the timer.
 */
#include "game/meta/packages/ui/EquipmentPackagePopup.h"

#include "engine/object/GameObject.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/core/util/RLog.h"
#include "game/meta/packages/EquipmentPackageManager.h"
#include "game/meta/packages/ui/EquipmentPackageItem.h"
#include "game/services/audio/AudioUtils.h"
#include "game/ui/core/ManagerLookup.h"
#include "game/ui/core/UIManager.h"

namespace game {

EquipmentPackageItem* EquipmentPackagePopup::CurrentItem() const { return _currentItem.Get(); }

void EquipmentPackagePopup::OnCreate() {
  UIBase::OnCreate();
  uiPosition = eUIPosition::Popup;
  uiOptions.isActiveOnLoad = false;
  uiOptions.isDestroyOnHide = true;
}

void EquipmentPackagePopup::Opened(const UIParams& param) {
  UIBase::Opened(param);
  EquipmentPackageManager* manager = FindManagerQuietly<EquipmentPackageManager>();
  _packageManager = engine::Ref<EquipmentPackageManager>(manager);
  if (manager == nullptr) {
    ClosePopup();
    return;
  }
  Unsubscribe();
  // Subscribed before ActivateIfEligible, so a change raised during activation is heard; the
  // direct BuildItem call below covers the case where none is raised. BuildItem empties the
  // container first, so two builds in a row still leave one card.
  _changedHandle = manager->OnPackageChanged.Add([this](const EquipmentPackageData*) { BuildItem(); });
  manager->ActivateIfEligible();
  if (engine::Button* button = _closeButton.Get()) {
    button->onClick.Clear();
    button->onClick.Add(this, [this] {
      ClosePopup();
      AudioUtils::PlayButtonClick(1.0f);
    });
  }
  BuildItem();
  _timer.Start(*this, [this] {
    RefreshTimerText();
    return true;
  }, engine::DelayType::Unscaled);
}

void EquipmentPackagePopup::RefreshTimerText() {
  EquipmentPackageManager* manager = _packageManager.Get();
  engine::Text* text = _timerText.Get();
  if (manager == nullptr || text == nullptr) return;
  text->SetText(PackageCountdown::FormatHours(manager->GetRemainingTime()));
}

void EquipmentPackagePopup::BuildItem() {
  EquipmentPackageManager* manager = _packageManager.Get();
  const EquipmentPackageData* current = manager != nullptr ? manager->GetCurrentPackage() : nullptr;
  if (engine::GameObject* empty = _emptyRoot.Get()) empty->SetActive(current == nullptr);
  if (current == nullptr) {
    ClosePopup();
    return;
  }
  engine::Transform* container = _itemContainer.Get();
  if (container == nullptr || !_itemTemplate) {
    RLog::LogError("[EquipmentPackagePopup] 아이템 컨테이너 또는 템플릿이 없습니다");
    ClosePopup();
    return;
  }
  // Counts down because removing a child at once shifts the later ones: three children go as 2, 1,
  // 0, while counting up would skip the second.
  for (int32_t i = container->childCount() - 1; i >= 0; --i)
    engine::Object::DestroyImmediate(container->GetChild(i)->gameObject());
  engine::GameObject* made = engine::Object::Instantiate(*_itemTemplate, container);
  auto* item = made != nullptr ? made->GetComponent<EquipmentPackageItem>() : nullptr;
  // Holds null when the template yields no EquipmentPackageItem, so CurrentItem never returns the
  // card of an earlier build.
  _currentItem = engine::Ref<EquipmentPackageItem>(item);
  if (item != nullptr) item->Initialize(current, manager);
}

void EquipmentPackagePopup::ClosePopup() {
  if (UIManager* ui = FindRootManager<UIManager>(); ui != nullptr && ui->IsOpened<EquipmentPackagePopup>() != nullptr)
    ui->Hide<EquipmentPackagePopup>();
}

void EquipmentPackagePopup::Closed(const UIParams& param) {
  UIBase::Closed(param);
  Unsubscribe();
  _timer.Stop();
}

void EquipmentPackagePopup::Unsubscribe() {
  if (EquipmentPackageManager* manager = _packageManager.Get(); manager != nullptr && _changedHandle != 0)
    manager->OnPackageChanged.Remove(_changedHandle);
  // Zero stands for "not subscribed", which lets Opened, Closed and OnDestroy call this in any
  // order without removing a handle twice.
  _changedHandle = 0;
}

void EquipmentPackagePopup::OnDestroy() {
  Unsubscribe();
  _timer.Stop();
  if (engine::Button* button = _closeButton.Get()) button->onClick.RemoveAll(this);
}

}  // namespace game
