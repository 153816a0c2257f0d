/*
 * Shows the rental candidates as a list of spawned rows and passes taps to a presenter that lives
 * from opening to closing. The presenter answers by calling the render methods, which rebuild the
 * rows, move the highlight or show a line of text in place of the list. The spawned rows are the
 * shared state: drawing, highlighting and panel fitting all walk them, so the panel is fitted only
 * after the rows are settled.
 */
#include "game/social/guild/ui/management/GuildPersonnelOfficeUI.h"

#include <algorithm>

#include "engine/object/Object.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/core/messages/GuildMessages.h"
#include "game/core/util/RLog.h"
#include "game/social/guild/ui/hall/GuildLobbyUI.h"
#include "game/social/guild/ui/management/GuildPersonnelOfficePresenter.h"
#include "game/social/guild/ui/raid/GuildRentalCandidateSlot.h"
#include "game/social/guild/ui/GuildUtils.h"
#include "game/ui/core/UIManager.h"
#include "game/ui/lobby/BottomTabHUD.h"
#include "game/ui/widgets/LayoutHelpers.h"
#include "pellum/services/IMessageBrokerService.h"
#include "pellum/services/Installer.h"

namespace game {

void GuildPersonnelOfficeUI::OnCreate() {
  UIBase::OnCreate();
  uiPosition = eUIPosition::Popup;
}

void GuildPersonnelOfficeUI::Opened(const UIParams& param) {
  UIBase::Opened(param);
  _presenter = std::make_shared<GuildPersonnelOfficePresenter>(this);
  GuildUtils::BindButton(_closeButton.Get(), [this] { Close(); });
  GuildUtils::BindButton(_moveToLobbyButton.Get(), [this] { OnMoveToLobbyClicked(); });
  if (auto* broker = pellum::MainInstaller::TryResolve<pellum::IMessageBrokerService>()) {
    // Unsubscribing first keeps a repeated opening from leaving two subscriptions for this screen.
    broker->Unsubscribe<GuildLeftMessage>(this);
    broker->Subscribe<GuildLeftMessage>(this, &GuildPersonnelOfficeUI::OnGuildLeft);
  }
  // Comes last, since the refresh may draw into this view at once from a fresh cache.
  _presenter->RefreshOnEnter();
}

void GuildPersonnelOfficeUI::Closed(const UIParams& param) {
  GuildUtils::UnbindButton(_closeButton.Get());
  GuildUtils::UnbindButton(_moveToLobbyButton.Get());
  // The broker is resolved once and used twice: to unsubscribe now and to announce the closing at
  // the very end, when the rows and presenter are gone and the base class has closed.
  auto* broker = pellum::MainInstaller::TryResolve<pellum::IMessageBrokerService>();
  if (broker != nullptr) broker->Unsubscribe<GuildLeftMessage>(this);
  ClearSlots();
  // Gives up only this view's share; a running load holds its own and finishes on its own.
  _presenter.reset();
  UIBase::Closed(param);
  if (broker != nullptr) broker->PublishSafe(GuildPersonnelOfficeClosedMessage{});
}

void GuildPersonnelOfficeUI::OnDestroy() {
  if (auto* broker = pellum::MainInstaller::TryResolve<pellum::IMessageBrokerService>())
    broker->Unsubscribe<GuildLeftMessage>(this);
}

void GuildPersonnelOfficeUI::Close() {
  if (UIManager* ui = FindManagerQuietly<UIManager>()) ui->Hide<GuildPersonnelOfficeUI>();
}

void GuildPersonnelOfficeUI::OnGuildLeft(const GuildLeftMessage&) { Close(); }

void GuildPersonnelOfficeUI::SetLoadingVisible(bool visible) {
  GuildUtils::SetShown(_loadingIndicator.Get(), visible);
  // Hiding the indicator does not bring the empty line back; the render call that follows a load
  // decides that.
  if (visible) GuildUtils::SetShown(_emptyLabel.Get(), false);
}

void GuildPersonnelOfficeUI::SetEmptyLine(const std::string& text) {
  if (engine::GameObject* empty = _emptyLabel.Get())
    if (auto* line = empty->GetComponentInChildren<engine::Text>(true)) line->SetText(text);
}

void GuildPersonnelOfficeUI::RenderLoadFailed(const std::string& message) {
  ClearSlots();
  SetEmptyLine(message);
  GuildUtils::SetShown(_emptyLabel.Get(), true);
  FitPanelToCandidates();
}

// A row may already have been destroyed elsewhere, so each reference is checked. Clearing the list
// afterwards keeps later highlighting and fitting away from the old rows.
void GuildPersonnelOfficeUI::ClearSlots() {
  for (const auto& slot : _spawnedSlots)
    if (GuildRentalCandidateSlot* row = slot.Get()) engine::Object::Destroy(row->gameObject());
  _spawnedSlots.clear();
}

// Rebuilds all rows from scratch. The old rows and the move button's dimming are handled before
// the checks, so they are up to date on the early returns too.
void GuildPersonnelOfficeUI::RenderCandidates(const std::optional<std::vector<GuildRentalCandidateDoc>>& candidates,
                                              const std::string& selectedGamerId) {
  ClearSlots();
  UpdateMoveToLobbyDim(selectedGamerId);
  if (!_slotContent || !_slotTemplate) {
    RLog::LogError("[GuildPersonnelOfficeUI] 슬롯 컨테이너 또는 템플릿이 설정되지 않았습니다.");
    return;
  }
  // A missing list and an empty one look the same to the player.
  if (!candidates || candidates->empty()) {
    SetEmptyLine(LocalizationManager::GetLocalizedText(EMPTY_LINE_KEY));
    GuildUtils::SetShown(_emptyLabel.Get(), true);
    FitPanelToCandidates();
    return;
  }
  GuildUtils::SetShown(_emptyLabel.Get(), false);
  std::vector<GuildRentalCandidateDoc> ordered(candidates->begin(), candidates->end());
  // Sorts a copy, as the caller's list is const. With A rented at minion power 900, B free at 300
  // and C free at 500, the order is C, B, A: rented candidates sink whatever their power. The
  // final comparison by id makes the order of equals independent of the order received.
  std::stable_sort(ordered.begin(), ordered.end(), [](const GuildRentalCandidateDoc& a, const GuildRentalCandidateDoc& b) {
    if (a.already_rented != b.already_rented) return !a.already_rented;
    if (a.minion_combat_power != b.minion_combat_power) return a.minion_combat_power > b.minion_combat_power;
    if (a.combat_power != b.combat_power) return a.combat_power > b.combat_power;
    return a.gamerId < b.gamerId;
  });
  for (const GuildRentalCandidateDoc& candidate : ordered) {
    engine::GameObject* row = engine::Object::Instantiate(*_slotTemplate, _slotContent->transform());
    auto* slot = row != nullptr ? row->GetComponent<GuildRentalCandidateSlot>() : nullptr;
    // A row without the slot component cannot be bound, so it is destroyed instead of staying as a
    // blank line.
    if (slot == nullptr) {
      if (row != nullptr) engine::Object::Destroy(row);
      continue;
    }
    slot->Bind(candidate, [this](const GuildRentalCandidateDoc& tapped) { OnCandidateClicked(tapped); });
    // The emptiness check keeps a candidate with an empty id from being highlighted when no lender
    // is chosen.
    slot->SetSelected(!selectedGamerId.empty() && selectedGamerId == candidate.gamerId);
    _spawnedSlots.emplace_back(slot);
  }
  FitPanelToCandidates();
}

// Relies on the list's direct parent being the panel, and does nothing if that chain is broken.
void GuildPersonnelOfficeUI::FitPanelToCandidates() {
  engine::GameObject* content = _slotContent.Get();
  auto* list = content != nullptr ? content->GetComponent<engine::RectTransform>() : nullptr;
  auto* panel = list != nullptr ? dynamic_cast<engine::RectTransform*>(list->parent()) : nullptr;
  if (panel == nullptr) return;
  float needed = 0.0f;
  const auto* layout = content->GetComponent<engine::VerticalLayoutGroup>();
  const float spacing = layout != nullptr ? layout->spacing : 0.0f;
  // Spacing is added only between rows. Three rows of 200 with spacing 10 add up as 200, 410, 620,
  // and 620 is used. One such row needs 200 and is raised to 300, as is a list with no rows.
  for (const auto& slot : _spawnedSlots)
    if (const GuildRentalCandidateSlot* row = slot.Get())
      needed += row->gameObject()->GetComponent<engine::RectTransform>()->sizeDelta().y + (needed > 0.0f ? spacing : 0.0f);
  // Over the lobby the panel keeps to the heights whose edges miss the stage panel's labels.
  FitPanelAroundArea(*panel, *list, LobbyPopupAreaHeight(*panel, *list, std::clamp(needed, MIN_LIST_HEIGHT, MAX_LIST_HEIGHT)));
  // The empty line stands in the list's middle; the loading shade covers the whole panel.
  if (engine::GameObject* empty = _emptyLabel.Get())
    if (auto* rect = empty->GetComponent<engine::RectTransform>())
      rect->SetAnchoredPosition({rect->anchoredPosition().x, list->anchoredPosition().y});
  // Done after the fit, so the shade takes the panel's new size.
  if (engine::GameObject* loading = _loadingIndicator.Get())
    if (auto* rect = loading->GetComponent<engine::RectTransform>()) {
      rect->SetAnchoredPosition({0.0f, 0.0f});
      rect->SetSizeDelta(panel->sizeDelta());
    }
}

// Shows what is left, not what is used: one rental of three gives 2 and 3. A count above the limit
// gives 0 instead of a negative number.
void GuildPersonnelOfficeUI::RenderRentalCount(int32_t count, int32_t limit) {
  engine::Text* label = _rentalCountText.Get();
  if (label == nullptr) return;
  label->SetText("<sprite name=icon_minion> " +
                 LocalizationManager::GetLocalizedTextFormat(RentalCountFormatKey, std::max(0, limit - count), limit));
}

// Changes only the highlight and the dimming, so rows keep their place and the panel its size.
void GuildPersonnelOfficeUI::RenderSelection(const std::string& selectedGamerId) {
  for (const auto& slot : _spawnedSlots) {
    GuildRentalCandidateSlot* row = slot.Get();
    if (row == nullptr) continue;
    row->SetSelected(!selectedGamerId.empty() && row->GamerId() == selectedGamerId);
  }
  UpdateMoveToLobbyDim(selectedGamerId);
}

// The overlay lies over the move button exactly while no lender is chosen.
void GuildPersonnelOfficeUI::UpdateMoveToLobbyDim(const std::string& selectedGamerId) {
  GuildUtils::SetShown(_moveToLobbyDimOverlay.Get(), selectedGamerId.empty());
}

// Without a presenter, as after closing, the tap is ignored.
void GuildPersonnelOfficeUI::OnCandidateClicked(const GuildRentalCandidateDoc& candidate) {
  if (_presenter) _presenter->OnCandidateSelected(candidate);
}

void GuildPersonnelOfficeUI::OnRefreshClicked() {
  if (_presenter) _presenter->Reroll();
}

void GuildPersonnelOfficeUI::OnMoveToLobbyClicked() {
  UIManager* ui = FindManagerQuietly<UIManager>();
  if (ui == nullptr) return;
  ui->Hide<GuildPersonnelOfficeUI>();
  ui->Hide<GuildLobbyUI>();
  // If the tab bar is not open, the cast yields null and the tab reset is skipped.
  if (auto* tabs = dynamic_cast<BottomTabHUD*>(ui->IsOpened<BottomTabHUD>())) tabs->ResetToLobbyTab();
}

}  // namespace game
