/*
 * Builds a grid of flag cells from the catalog and tracks which one is chosen. Opened reads its
 * parameters, clears the old grid and spawns a cell per usable row, each reporting taps to
 * OnIconClicked. _selectedIconIndex and _selectedIcon hold the choice and its cell, and the action
 * buttons are enabled from the index alone. Confirm and purchase both end in OnConfirm, which
 * hands over the index and hides the popup; Closed drops grid, callback and choice.
 */
#include "game/social/guild/ui/management/GuildIconChoicePopup.h"

#include <any>

#include "engine/object/Object.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/core/util/RLog.h"
#include "game/data/guild/ClanConstDataParser.h"
#include "game/social/guild/core/GuildManager.h"
#include "game/social/guild/ui/management/GuildIcon.h"
#include "game/social/guild/ui/GuildUtils.h"
#include "game/ui/core/UIManager.h"

namespace game {

namespace {
// Null when the guild manager or its catalog is absent. The list may also be empty or hold null
// rows, so callers test for those separately.
const std::vector<GuildFlagCatalogModule::RowPtr>* FlagRows() {
  GuildManager* guild = FindManagerQuietly<GuildManager>();
  GuildFlagCatalogModule* flags = guild != nullptr ? guild->FlagCatalog() : nullptr;
  return flags != nullptr ? &flags->All() : nullptr;
}
}  // namespace

void GuildIconChoicePopup::OnCreate() {
  UIBase::OnCreate();
  uiPosition = eUIPosition::Popup;
}

void GuildIconChoicePopup::Opened(const UIParams& param) {
  UIBase::Opened(param);
  // Callback and mode go back to defaults first, so an opening that leaves one out does not
  // inherit it from the opening before.
  _onConfirmCallback = nullptr;
  _mode = EGuildIconChoiceMode::Create;
  const auto* rows = FlagRows();
  int32_t start = rows != nullptr && !rows->empty() && rows->front() ? rows->front()->index : -1;
  for (const std::any& value : param) {
    // The pointer form of any_cast gives null on a type mismatch instead of throwing. The match is
    // exact: a bare lambda is not a std::function and is passed over. Of two values of one type,
    // the later wins.
    if (const auto* callback = std::any_cast<std::function<void(int32_t)>>(&value)) _onConfirmCallback = *callback;
    if (const auto* mode = std::any_cast<EGuildIconChoiceMode>(&value)) _mode = *mode;
    if (const auto* index = std::any_cast<int32_t>(&value)) start = *index;
  }
  if (GuildIcon* preview = _previewIcon.Get()) preview->Bind(start, false, {});

  ClearGrid();
  _selectedIconIndex = -1;
  _selectedIcon.Reset();
  if (!_content || !_iconTemplate) {
    RLog::LogError("[GuildIconChoicePopup] 그리드 부모 또는 템플릿이 설정되지 않았습니다.");
  } else if (rows != nullptr && !rows->empty()) {
    bool known = false;
    for (const auto& row : *rows) known = known || (row && row->index == start);
    // A start index that no row carries falls back to the first row: with rows 1, 2, 3 and start
    // 9, start becomes 1 and that cell is selected.
    if (!known && rows->front()) start = rows->front()->index;
    for (const auto& row : *rows) {
      if (!row) continue;
      engine::GameObject* go = engine::Object::Instantiate(*_iconTemplate, _content->transform());
      go->SetName("GuildIcon_" + std::to_string(row->index));
      auto* icon = go->GetComponent<GuildIcon>();
      if (icon == nullptr) continue;
      const bool selected = row->index == start;
      icon->Bind(row->index, selected, [this](int32_t index) { OnIconClicked(index); });
      _spawned.emplace_back(icon);
      if (selected) {
        // Set from a cell that was really spawned; if none matches, the index stays -1 and the
        // action buttons stay disabled.
        _selectedIcon.Reset(icon);
        _selectedIconIndex = row->index;
      }
    }
  }

  GuildUtils::BindButton(_confirmButton.Get(), [this] { OnConfirm(); });
  GuildUtils::BindButton(_purchaseButton.Get(), [this] { OnConfirm(); });
  GuildUtils::BindButton(_closeButton.Get(), [this] { OnClose(); });
  GuildUtils::BindButton(_backGroundCloseButton.Get(), [this] { OnClose(); });
  if (engine::Button* confirm = _confirmButton.Get()) confirm->gameObject()->SetActive(_mode == EGuildIconChoiceMode::Create);
  if (engine::Button* purchase = _purchaseButton.Get()) purchase->gameObject()->SetActive(_mode == EGuildIconChoiceMode::Change);
  GuildUtils::SetText(_costText.Get(), std::to_string(ClanConstDataParser::IconChangeGemCost()));
  RefreshActionButtons();
}

void GuildIconChoicePopup::RefreshActionButtons() {
  // Index 0 counts as a choice; -1 means nothing is chosen.
  GuildUtils::SetInteractable(_confirmButton.Get(), _selectedIconIndex >= 0);
  GuildUtils::SetInteractable(_purchaseButton.Get(), _selectedIconIndex >= 0);
}

void GuildIconChoicePopup::OnIconClicked(int32_t index) {
  if (index == _selectedIconIndex) return;
  // The old frame must come off before _selectedIcon is pointed elsewhere, or two cells would look
  // selected.
  if (GuildIcon* previous = _selectedIcon.Get()) previous->SetSelected(false);
  _selectedIconIndex = index;
  _selectedIcon.Reset();
  for (const auto& ref : _spawned) {
    GuildIcon* icon = ref.Get();
    if (icon != nullptr && icon->IconIndex() == index) {
      icon->SetSelected(true);
      _selectedIcon.Reset(icon);
      break;
    }
  }
  RefreshActionButtons();
}

void GuildIconChoicePopup::OnConfirm() {
  // Both values are copied before the call: a callback that closes this popup would run Closed,
  // which empties _onConfirmCallback and sets the index to -1.
  std::function<void(int32_t)> callback = _onConfirmCallback;
  const int32_t chosen = _selectedIconIndex;
  if (callback) callback(chosen);
  if (UIManager* ui = FindManagerQuietly<UIManager>()) ui->Hide<GuildIconChoicePopup>();
}

void GuildIconChoicePopup::OnClose() {
  if (UIManager* ui = FindManagerQuietly<UIManager>()) ui->Hide<GuildIconChoicePopup>();
}

void GuildIconChoicePopup::ClearGrid() {
  for (const auto& ref : _spawned)
    if (GuildIcon* icon = ref.Get()) engine::Object::Destroy(icon->gameObject());
  _spawned.clear();
}

void GuildIconChoicePopup::Closed(const UIParams& param) {
  for (const auto& button : {_confirmButton, _purchaseButton, _closeButton, _backGroundCloseButton})
    GuildUtils::UnbindButton(button.Get());
  ClearGrid();
  _onConfirmCallback = nullptr;
  _selectedIcon.Reset();
  _selectedIconIndex = -1;
  UIBase::Closed(param);
}

}  // namespace game
