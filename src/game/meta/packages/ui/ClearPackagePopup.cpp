/*
 * Turns the opening parameter into one of the pager's modes and then lets the base class finish
 * the opening. Both ways out, the close button and the pager's purchase handler, go through
 * UIManager's Hide for this popup type.
 */
#include "game/meta/packages/ui/ClearPackagePopup.h"

#include <any>

#include "engine/object/GameObject.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/core/util/RLog.h"
#include "game/meta/packages/ui/ClearPackageUI.h"
#include "game/ui/core/ManagerLookup.h"
#include "game/ui/core/UIManager.h"

namespace game {

void ClearPackagePopup::OnCreate() {
  UIBase::OnCreate();
  uiPosition = eUIPosition::Popup;
  uiOptions.isActiveOnLoad = false;
  uiOptions.isDestroyOnHide = true;
}

// Also runs when the popup is shown while already open, so the click handler is bound once behind
// _closeBound while the pager's mode is set anew each time.
void ClearPackagePopup::Opened(const UIParams& param) {
  if (!_closeBound) {
    _closeBound = true;
    if (engine::Button* button = _closeButton.Get()) button->onClick.Add(this, [this] { Close(); });
  }
  if (_clearPackageUI.Get() == nullptr) _clearPackageUI = engine::Ref<ClearPackageUI>(
        gameObject()->GetComponentInChildren<ClearPackageUI>(true));
  ClearPackageUI* pager = _clearPackageUI.Get();
  if (pager == nullptr) {
    RLog::LogError("[ClearPackagePopup] 팝업 템플릿에 ClearPackageUI가 없습니다");
    UIBase::Opened(param);
    return;
  }
  // The pointer form of any_cast yields null instead of throwing, so a first parameter of another
  // type falls to the best-buyable mode just as an empty string does.
  const std::string* text = param.empty() ? nullptr : std::any_cast<std::string>(&param.front());
  if (text != nullptr && !text->empty()) {
    pager->SetForcedSingleProduct(*text);
  } else {
    pager->SetPopupOnlyHighestPurchasable(true);
  }
  UIBase::Opened(param);
}

void ClearPackagePopup::Close() {
  if (UIManager* ui = FindRootManager<UIManager>()) ui->Hide<ClearPackagePopup>();
}

void ClearPackagePopup::OnDestroy() {
  if (engine::Button* button = _closeButton.Get()) button->onClick.RemoveAll(this);
}

}  // namespace game
