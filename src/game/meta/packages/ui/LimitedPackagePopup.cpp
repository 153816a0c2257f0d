/*
 * Connects the popup's life cycle to its panel. Opened binds the close button, finds the panel and
 * passes it the first newly unlocked product, and the close button goes back through UIManager to
 * hide the popup. The static queries just forward to the panel class.
 */
#include "game/meta/packages/ui/LimitedPackagePopup.h"

#include "engine/object/GameObject.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/core/util/RLog.h"
#include "game/meta/packages/LimitedPackageManager.h"
#include "game/meta/packages/ui/LimitedPackageUI.h"
#include "game/ui/core/ManagerLookup.h"
#include "game/ui/core/UIManager.h"

namespace game {

bool LimitedPackagePopup::HasActivePackages() { return LimitedPackageUI::HasActivePackages(); }
bool LimitedPackagePopup::HasNewlyUnlockedPackage() { return LimitedPackageUI::HasNewlyUnlockedPackage(); }

void LimitedPackagePopup::OnCreate() {
  UIBase::OnCreate();
  uiPosition = eUIPosition::Popup;
  uiOptions.isActiveOnLoad = false;
  uiOptions.isDestroyOnHide = true;
}

void LimitedPackagePopup::Opened(const UIParams& param) {
  UIBase::Opened(param);
  // Opened can run more than once on the same object; the flag keeps a single close listener.
  if (!_closeBound) {
    _closeBound = true;
    if (engine::Button* button = _closeButton.Get()) button->onClick.Add(this, [this] { OnCloseButtonClicked(); });
  }
  if (_limitedPackageUI.Get() == nullptr)
    _limitedPackageUI = engine::Ref<LimitedPackageUI>(gameObject()->GetComponentInChildren<LimitedPackageUI>(true));
  LimitedPackageUI* panel = _limitedPackageUI.Get();
  if (panel == nullptr) RLog::LogError("[LimitedPackagePopup] LimitedPackageUI를 찾을 수 없습니다");
  LimitedPackageManager* manager = FindManagerQuietly<LimitedPackageManager>();
  if (manager == nullptr) return;
  const std::vector<std::string> newlyUnlocked = manager->GetNewlyUnlockedProductIds();
  // This call also builds the panel if its first frame has not come yet, so the product can be
  // selected right away.
  if (!newlyUnlocked.empty() && panel != nullptr) panel->SetInitialProductId(newlyUnlocked.front());
  // With A and B newly unlocked, the panel selects A, yet both are marked. The ids are held in a
  // local list, so marking cannot disturb the loop, and it happens even when no panel was found.
  for (const std::string& id : newlyUnlocked) manager->MarkUnlockPopupShown(id);
}

void LimitedPackagePopup::OnCloseButtonClicked() {
  if (UIManager* ui = FindRootManager<UIManager>()) ui->Hide<LimitedPackagePopup>();
}

void LimitedPackagePopup::OnDestroy() {
  if (engine::Button* button = _closeButton.Get()) button->onClick.RemoveAll(this);
}

}  // namespace game
