/*
 * Hosts the upgrade and skin pages of one unit and keeps the popup's size fitted to the page on
 * view. Opened takes the unit from its parameters, prepares both pages and ends on the upgrade
 * tab. Each tab method switches the two roots, refreshes its page and then fits the body, because
 * the fit depends on the rows or skins just loaded. Upgrade requests from the panel come back
 * here, go to the manager and, on success, run the upgrade tab's refresh again.
 */
#include "game/meta/upgrades/ui/UnitUpgradeDetailPopupUI.h"

#include <algorithm>
#include <any>
#include <cmath>
#include <tuple>
#include <utility>

#include "engine/object/GameObject.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/core/util/RLog.h"
#include "game/meta/skins/UnitSkinManager.h"
#include "game/meta/skins/ui/SkinTabLayout.h"
#include "game/meta/skins/ui/unit/UnitSkinDetailPanel.h"
#include "game/meta/upgrades/UnitUpgradeManager.h"
#include "game/meta/upgrades/ui/UnitUpgradeDetailPanel.h"
#include "game/meta/upgrades/ui/UnitUpgradeSlot.h"
#include "game/progress/tutorial/TutorialClickNotice.h"
#include "game/services/audio/AudioUtils.h"
#include "game/ui/core/ToastManager.h"
#include "game/ui/core/UIManager.h"
#include "game/ui/reddot/RedDotComponent.h"
#include "game/ui/widgets/LayoutHelpers.h"

namespace game {

void UnitUpgradeDetailPopupUI::OnCreate() {
  UIBase::OnCreate();
  uiPosition = eUIPosition::Popup;
  uiOptions.isDestroyOnHide = true;
  if (engine::Button* tab = _upgradeTabButton.Get()) {
    // Handlers already on the tab are removed, so a tap runs just the one added here.
    tab->onClick.Clear();
    tab->onClick.Add(this, [this] { ShowUpgradePanel(); });
  }
  if (engine::Button* tab = _skinTabButton.Get()) {
    tab->onClick.Clear();
    tab->onClick.Add(this, [this] { ShowSkinPanel(); });
    auto* badge = RedDotComponent::OwnOrFitted(*tab->gameObject());
    _skinTabRedDot.Reset(badge);
  }
  if (engine::Button* close = _closeButton.Get()) close->onClick.Add(this, [this] { OnCloseButtonClicked(); });
}

void UnitUpgradeDetailPopupUI::Opened(const UIParams& param) {
  UIBase::Opened(param);
  // The pointer form of any_cast gives null for a value of another type instead of throwing, so an
  // empty list and a wrong first parameter both end in the error branch.
  const EUnitType* unit = param.empty() ? nullptr : std::any_cast<EUnitType>(&param.front());
  if (unit == nullptr) {
    RLog::LogError("[UnitDetailPopupUI] EUnitType 파라미터가 필요합니다.");
    HideUnitDetail();
    return;
  }
  _unitType = *unit;
  if (RedDotComponent* badge = _skinTabRedDot.Get()) badge->SetNodeID(UnitUpgradeSlot::RedDotNodeOf(_unitType) + ".Skin");
  // Initialize hides the panel and sets its parent, so it has to run before ShowUpgradePanel fills
  // and shows it.
  if (UnitUpgradeDetailPanel* panel = _upgradePanel.Get()) panel->Initialize(this);
  // The skin page is prepared for the unit at once, though it shows only with its tab.
  if (UnitSkinDetailPanel* skins = _skinPanel.Get()) {
    skins->Initialize(this);
    skins->Open(_unitType);
  }
  ShowUpgradePanel();
}

UnitUpgradeDetailPanel* UnitUpgradeDetailPopupUI::GetUpgradePanel() const { return _upgradePanel.Get(); }

UnitSkinDetailPanel* UnitUpgradeDetailPopupUI::GetSkinPanel() const { return _skinPanel.Get(); }

// Serves as the tab handler, the opening view and the refresh after an upgrade, so the level is
// read anew on each call.
void UnitUpgradeDetailPopupUI::ShowUpgradePanel() {
  AudioUtils::RequestPlaySFXUnscaled("BottomTab", 1.0f, 1.0f);
  if (engine::GameObject* root = _upgradePanelRoot.Get()) root->SetActive(true);
  if (engine::GameObject* root = _skinPanelRoot.Get()) root->SetActive(false);
  if (UnitUpgradeDetailPanel* panel = _upgradePanel.Get()) {
    if (auto* units = FindManagerQuietly<UnitUpgradeManager>()) {
      const int32_t level = units->GetUnitLevel(_unitType);
      // At level 7 the panel gets the data of 7 to display and of 8 for the prices; a null second
      // row is what it treats as the top level.
      panel->Show(_unitType, units->GetUpgradeData(_unitType, level), units->GetUpgradeData(_unitType, level + 1));
    }
    // Must follow Show, which rebuilds the card rows: the band opens for at least one row and
    // closes for none.
    FitCardBand(panel->CardUnlockRowCount() > 0);
  }
  UpdateTabButtonStates(true);
}

void UnitUpgradeDetailPopupUI::ShowSkinPanel() {
  AudioUtils::RequestPlaySFXUnscaled("BottomTab", 1.0f, 1.0f);
  auto* skins = FindManagerQuietly<UnitSkinManager>();
  // A unit without skins gets a toast and the current tab stays. The check comes before the roots
  // are switched, so the popup is not left on an empty page.
  if (skins != nullptr && skins->GetAllSkinsData(_unitType).empty()) {
    ToastManager::ShowToast(LocalizationManager::GetLocalizedText("clear_list_not_available"));
    return;
  }
  if (engine::GameObject* root = _upgradePanelRoot.Get()) root->SetActive(false);
  if (engine::GameObject* root = _skinPanelRoot.Get()) root->SetActive(true);
  if (UnitSkinDetailPanel* panel = _skinPanel.Get()) {
    panel->gameObject()->SetActive(true);
    panel->parent = this;
    panel->Open(_unitType);
  }
  // Runs after Open so that the count belongs to this unit. Without a skin panel the count is 1,
  // though the fit then ends in its fallback.
  FitSkinPage(_skinPanel ? _skinPanel->Skins().size() : 1);
  UpdateTabButtonStates(false);
}

// Sizes the skin list, then enlarges the popup if the page does not fit and centres the page under
// the tabs. Sizes are set from the layout and not added up, so another call with the same skins
// gives the same result.
void UnitUpgradeDetailPopupUI::FitSkinPage(size_t skinCount) {
  UnitSkinDetailPanel* page = _skinPanel.Get();
  engine::GameObject* body = _root.Get();
  engine::GameObject* pageRoot = _skinPanelRoot.Get();
  engine::Button* tab = _upgradeTabButton.Get();
  engine::Transform* icons = page != nullptr ? page->_skinIconContainer.Get() : nullptr;
  auto* iconsRect = dynamic_cast<engine::RectTransform*>(icons);
  auto* grid = icons != nullptr ? icons->GetComponent<engine::GridLayoutGroup>() : nullptr;
  auto* pageRect = page != nullptr ? page->GetComponent<engine::RectTransform>() : nullptr;
  auto* rootRect = pageRoot != nullptr ? pageRoot->GetComponent<engine::RectTransform>() : nullptr;
  auto* tabRect = tab != nullptr ? tab->GetComponent<engine::RectTransform>() : nullptr;
  if (body == nullptr || iconsRect == nullptr || grid == nullptr || pageRect == nullptr || rootRect == nullptr ||
      tabRect == nullptr) {
    // If a needed part is missing, the popup just takes the size it has with the card band open.
    FitCardBand(true);
    return;
  }
  // The page's extent about its own middle: its highest line (shown or not, so the fit does not
  // change with the buttons a skin's state shows) down to its last row of icons.
  const float listTop = iconsRect->anchoredPosition().y + iconsRect->sizeDelta().y / 2.0f;
  // The top edge is the middle plus half the height: a list at y 100 with height 300 has its top
  // at 250. The loop raises this to the highest child.
  float top = listTop;
  for (engine::Transform* child : page->transform()->children()) {
    auto* rect = dynamic_cast<engine::RectTransform*>(child);
    if (rect == nullptr || rect == iconsRect) continue;
    top = std::max(top, rect->anchoredPosition().y + rect->sizeDelta().y / 2.0f);
  }
  // The list and the well it lies in end under its last row, the well's top margin kept below it
  // too, so the well never reaches past the popup that fits around it.
  const float listHeight = SkinTabLayout::IconRowsHeight(*iconsRect, *grid, skinCount);
  // With the top at 250 and rows 200 high, the page ends at 50.
  const float bottom = listTop - listHeight;
  // A unit with fewer skins than a row holds has its well drawn round them, its margin on each side,
  // not a bare band across the page; the list keeps the page's width, its icons centred in it.
  const float across = grid->cellSize.x + grid->spacing.x;
  // The last icon has no spacing after it, so one spacing is added to the width before dividing:
  // width 500, cells 100 and spacing 20 give 520 / 120, hence 4 columns. At least one column is
  // assumed.
  const float columns = std::max(1.0f, std::floor((iconsRect->sizeDelta().x + grid->spacing.x) / across));
  const float shown = std::clamp(static_cast<float>(skinCount), 1.0f, columns);
  // Two icons of that size with a top padding of 10 give 240 - 20 + 20 = 240; the list's own width
  // is the upper bound. Zero skins are measured as one.
  const float wellWidth = std::min(iconsRect->sizeDelta().x, shown * across - grid->spacing.x + 2.0f * grid->padding.top);
  for (engine::Transform* sibling : icons->parent()->children()) {
    auto* rect = dynamic_cast<engine::RectTransform*>(sibling);
    if (rect == nullptr || (rect != iconsRect && rect->gameObject()->name() != "SkinListPanel")) continue;
    rect->SetSizeDelta({rect == iconsRect ? rect->sizeDelta().x : wellWidth, listHeight});
    // Moving the middle along with the height keeps the top edge at listTop: 250 - 200 / 2 = 150.
    // The next call therefore computes the same listTop again.
    rect->SetAnchoredPosition({rect->anchoredPosition().x, listTop - listHeight / 2.0f});
  }
  const float pageHeight = top - bottom;
  // The room under the tabs with the band closed; the band opens by what the page lacks of it
  // (the popup grows by as much, half at its top, which the tabs follow, half at its foot).
  FitCardBand(false);
  auto* bodyRect = body->GetComponent<engine::RectTransform>();
  // Measures the free height from the live rectangles, about the body's middle. A body 1000 high
  // with the tabs' lower edge at 320 gives 320 down to -500, less the margin at each end.
  auto room = [&] {
    const float tabsFoot = tabRect->anchoredPosition().y - tabRect->sizeDelta().y / 2.0f;
    return std::pair{tabsFoot - SKIN_PAGE_MARGIN, -bodyRect->sizeDelta().y / 2.0f + SKIN_PAGE_MARGIN};
  };
  auto [roomTop, roomFoot] = room();
  if (pageHeight > roomTop - roomFoot) {
    UnitUpgradeDetailPanel* upgrade = _upgradePanel.Get();
    auto* band = upgrade != nullptr && upgrade->_cardUnlockSection
                     ? upgrade->_cardUnlockSection->GetComponent<engine::RectTransform>()
                     : nullptr;
    // The band is opened by the missing height alone: a page of 900 in a room of 760 opens it by
    // 140.
    if (band != nullptr) FitPanelAroundArea(*bodyRect, *band, pageHeight - (roomTop - roomFoot));
    // The body and tabs have moved, so the room is measured again; the old edges would put the
    // page off centre.
    std::tie(roomTop, roomFoot) = room();
  }
  // The page's middle where its extent stands centred in the room.
  const float middle = (roomTop + roomFoot) / 2.0f - (top + bottom) / 2.0f - pageRect->anchoredPosition().y;
  // The root is moved and the page keeps its own offset, which is why that offset was subtracted.
  // A room from 300 to -460 has its middle at -80; an extent from 250 to 50 has it at 150, so the
  // root goes to -230.
  rootRect->SetAnchoredPosition({rootRect->anchoredPosition().x, middle});
}

void UnitUpgradeDetailPopupUI::FitCardBand(bool open) {
  UnitUpgradeDetailPanel* panel = _upgradePanel.Get();
  engine::GameObject* body = _root.Get();
  if (panel == nullptr || body == nullptr || !panel->_cardUnlockSection || !panel->_cardUnlockContainer) return;
  auto* bodyRect = body->GetComponent<engine::RectTransform>();
  auto* band = panel->_cardUnlockSection->GetComponent<engine::RectTransform>();
  auto* list = panel->_cardUnlockContainer->gameObject()->GetComponent<engine::RectTransform>();
  if (bodyRect == nullptr || band == nullptr || list == nullptr) return;
  // Open means the card list's own height, closed means zero; the body is resized around the band
  // by the helper.
  FitPanelAroundArea(*bodyRect, *band, open ? list->sizeDelta().y : 0.0f);
}

bool UnitUpgradeDetailPopupUI::IsUpgradeTabShown() const {
  engine::GameObject* root = _upgradePanelRoot.Get();
  // A popup without an upgrade root counts as showing the upgrade tab.
  return root == nullptr || root->activeSelf();
}

void UnitUpgradeDetailPopupUI::UpdateTabButtonStates(bool upgradeActive) {
  SetTabButtonVisual(_upgradeTabButton.Get(), upgradeActive);
  SetTabButtonVisual(_skinTabButton.Get(), !upgradeActive);
}

void UnitUpgradeDetailPopupUI::SetTabButtonVisual(engine::Button* button, bool active) {
  if (button == nullptr) return;
  engine::Image* own = button->GetComponent<engine::Image>();
  // The button's own image has separate colours from the images inside it, so the loop below skips
  // it.
  if (own != nullptr) own->SetColor(active ? _activeButtonColor : _inactiveButtonColor);
  for (engine::Image* image : button->GetComponentsInChildren<engine::Image>(true))
    if (image != own) image->SetColor(active ? _activeInnerImageColor : _inactiveInnerImageColor);
  for (engine::Text* text : button->GetComponentsInChildren<engine::Text>(true))
    text->SetColor(active ? _activeTextColor : _inactiveTextColor);
}

void UnitUpgradeDetailPopupUI::HideUnitDetail() {
  if (UIManager* ui = FindManagerQuietly<UIManager>()) ui->Hide(this);
}

engine::Task<bool> UnitUpgradeDetailPopupUI::OnUpgradeRequestedAsync(EUnitType unitType) {
  auto* units = FindManagerQuietly<UnitUpgradeManager>();
  if (units == nullptr) co_return false;
  const bool succeeded = co_await units->UpgradeUnitAsync(unitType);
  // The refresh happens before the result returns, so the panel plays its feedback over the new
  // level. A popup destroyed during the wait is not redrawn, but the caller still learns the real
  // result.
  if (succeeded && !IsDestroyed()) ShowUpgradePanel();
  co_return succeeded;
}

engine::RectTransform* UnitUpgradeDetailPopupUI::GetCloseButtonTransform() const {
  engine::Button* close = _closeButton.Get();
  return close != nullptr ? close->GetComponent<engine::RectTransform>() : nullptr;
}

void UnitUpgradeDetailPopupUI::OnCloseButtonClicked() {
  // Published before hiding, because the notice carries the button's object and hiding destroys
  // the popup.
  if (_closeButton)
    TutorialClickNotice::PublishInBlock(CLOSE_TUTORIAL_BLOCK, ETutorialTarget::UnitUpgradeCloseButton,
                                        _closeButton->gameObject());
  AudioUtils::PlayButtonClick();
  HideUnitDetail();
}

}  // namespace game
