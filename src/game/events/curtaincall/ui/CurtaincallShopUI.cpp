/*
 * Switches one popup between three panels and keeps the tab buttons' colours in step with the one
 * shown. The buttons and badges are wired once at creation, while each opening sets the title and
 * goes back to the default tab. Every change of tab passes through ShowTab, which records the tab,
 * toggles the panels and then recolours the buttons.
 */
#include "game/events/curtaincall/ui/CurtaincallShopUI.h"

#include "engine/object/GameObject.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/events/curtaincall/ui/CurtaincallExchangeShopPanel.h"
#include "game/events/curtaincall/ui/CurtaincallPackagePanel.h"
#include "game/events/curtaincall/ui/CurtaincallPassPanel.h"
#include "game/services/audio/AudioUtils.h"
#include "game/ui/core/UIManager.h"
#include "game/ui/reddot/RedDotComponent.h"

namespace game {

void CurtaincallShopUI::OnCreate() {
  UIBase::OnCreate();
  uiPosition = eUIPosition::Popup;
  gameObject()->SetName("CurtaincallShopUI");
  for (const auto* close : {&_closeButton, &_backgroundCloseButton}) {
    // Each button is optional in the layout; a missing one is skipped here and in the methods
    // below.
    if (!*close) continue;
    (*close)->onClick.RemoveAll(this);
    (*close)->onClick.Add(this, [this] { OnClickClose(); });
  }
  const auto bindTab = [this](const engine::Ref<engine::Button>& button, CurtaincallShopTab tab) {
    if (!button) return;
    // Clear drops every listener on the tab button, not just this object's, so ShowTab is the only
    // reaction to a click from here on.
    button->onClick.Clear();
    button->onClick.Add(this, [this, tab] { ShowTab(tab); });
  };
  bindTab(_passTabButton, CurtaincallShopTab::Pass);
  bindTab(_packageTabButton, CurtaincallShopTab::Package);
  bindTab(_exchangeTabButton, CurtaincallShopTab::Exchange);
  SetupTabRedDots();
}

void CurtaincallShopUI::OnDestroy() {
  for (const auto* close : {&_closeButton, &_backgroundCloseButton})
    if (*close) (*close)->onClick.RemoveAll(this);
  for (const auto* tab : {&_passTabButton, &_packageTabButton, &_exchangeTabButton})
    if (*tab) (*tab)->onClick.Clear();
}

// BindFirstOrNew ties each badge to its node id. The exchange tab has no node and gets no badge.
void CurtaincallShopUI::SetupTabRedDots() {
  if (_passTabButton) _passTabRedDot = RedDotComponent::BindFirstOrNew(_passTabButton->gameObject(), PASS_NODE_ID);
  if (_packageTabButton)
    _packageTabRedDot = RedDotComponent::BindFirstOrNew(_packageTabButton->gameObject(), PACKAGE_NODE_ID);
}

void CurtaincallShopUI::Opened(const UIParams& param) {
  UIBase::Opened(param);
  if (_titleText) _titleText->SetText(LocalizationManager::GetLocalizedText("event_shop"));
  // The tab chosen in an earlier opening is not remembered.
  ShowTab(_defaultTab);
}

void CurtaincallShopUI::Closed(const UIParams& param) { UIBase::Closed(param); }

// Each panel is set active or inactive by comparing its own tab with the chosen one, so at most
// one is on. A missing panel does not stop the others from switching.
void CurtaincallShopUI::ShowTab(CurtaincallShopTab tab) {
  _currentTab = tab;
  if (_passPanel) _passPanel->SetActive(tab == CurtaincallShopTab::Pass);
  if (_packagePanel) _packagePanel->SetActive(tab == CurtaincallShopTab::Package);
  if (_exchangePanel) _exchangePanel->gameObject()->SetActive(tab == CurtaincallShopTab::Exchange);
  UpdateTabVisuals(tab);
}

void CurtaincallShopUI::UpdateTabVisuals(CurtaincallShopTab tab) {
  SetTabColor(_passTabButton, tab == CurtaincallShopTab::Pass);
  SetTabColor(_packageTabButton, tab == CurtaincallShopTab::Package);
  SetTabColor(_exchangeTabButton, tab == CurtaincallShopTab::Exchange);
}

void CurtaincallShopUI::SetTabColor(const engine::Ref<engine::Button>& button, bool isActive) {
  if (!button) return;
  // The colour goes to the button's target graphic; a button without one keeps its look.
  if (engine::Graphic* graphic = button->targetGraphic()) graphic->SetColor(isActive ? _activeTabColor : _inactiveTabColor);
}

void CurtaincallShopUI::OnClickClose() {
  // The click sound plays even when no UI manager is found to hide the popup.
  AudioUtils::PlayButtonClick(1.0f);
  if (UIManager* ui = FindManagerQuietly<UIManager>()) ui->Hide(this);
}

}  // namespace game
