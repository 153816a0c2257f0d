/*
 * Gates account deletion behind a typed word and a second question. Each edit of the input
 * re-evaluates the confirm button, and a confirmed click closes this popup before the common
 * confirmation popup opens. The request then runs in a static coroutine that holds the server
 * manager and nothing of the popup, so it does not depend on the popup still existing. Its
 * outcomes reach the player as toasts.
 */
#include "game/social/account/AccountDeleteInputPopupUI.h"

#include <exception>

#include "engine/platform/Application.h"
#include "engine/tasks/Awaitables.h"
#include "engine/ui/CanvasGroup.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/core/util/RLog.h"
#include "game/server/ServerManager.h"
#include "game/services/audio/AudioUtils.h"
#include "game/social/SocialUi.h"
#include "game/ui/core/ConfirmPopupUI.h"
#include "game/ui/core/ToastManager.h"
#include "game/ui/core/UIManager.h"

namespace game {
namespace {

using social_ui::TableText;

void DeletionToastKey(const char* key) { ToastManager::ShowToast(TableText(key), 0.1f); }

}  // namespace

void AccountDeleteInputPopupUI::OnCreate() {
  UIBase::OnCreate();
  uiPosition = eUIPosition::Popup;
  if (engine::Text* t = _titleText.Get()) t->SetText(TableText("account_delete"));
  if (engine::Text* t = _warningMessageText.Get()) t->SetText(TableText("account_delete_warning_long"));
  if (engine::InputField* field = _deleteInputField.Get()) {
    // The limit is longer than the six letters needed, so "DELETED" can still be typed; the exact
    // comparison is what rejects it.
    field->SetCharacterLimit(INPUT_LIMIT);
    field->onValueChanged.Add(this, [this](const std::string& text) { OnDeleteInputChanged(text); });
  }
  if (engine::Text* t = _placeholderText.Get()) t->SetText("");
  if (engine::Button* b = _backgroundButton.Get()) b->onClick.Add(this, [this] { OnBackgroundClicked(); });
  if (engine::Button* b = _confirmButton.Get()) b->onClick.Add(this, [this] { OnConfirmClicked(); });
  if (engine::Button* b = _cancelButton.Get()) b->onClick.Add(this, [this] { OnCancelClicked(); });
  if (engine::Button* b = _closeButton.Get()) b->onClick.Add(this, [this] { OnCancelClicked(); });
  // Zero scale and zero alpha keep the popup invisible until the pop-in of Opened brings it up.
  if (engine::GameObject* container = _popupContainer.Get()) container->transform()->SetLocalScale({0.0f, 0.0f});
  if (engine::CanvasGroup* background = _backgroundCanvasGroup.Get()) background->SetAlpha(0.0f);
}

void AccountDeleteInputPopupUI::Opened(const UIParams& param) {
  UIBase::Opened(param);
  _uiManager = FindManagerQuietly<UIManager>();
  _serverManager = FindManagerQuietly<ServerManager>();
  // The silent setter raises no onValueChanged, so UpdateConfirmButton has to be called by hand to
  // disable the button again after an earlier visit.
  if (engine::InputField* field = _deleteInputField.Get()) field->SetTextWithoutNotify("");
  UpdateConfirmButton();
  social_ui::PlayPopIn(_showSequence, *this, _popupContainer.Get(), _backgroundCanvasGroup.Get(), _animationDuration,
                       [this] {
                         if (engine::InputField* field = _deleteInputField.Get()) {
                           field->Select();
                           field->ActivateInputField();
                         }
                       });
}

void AccountDeleteInputPopupUI::Closed(const UIParams& param) {
  // The sequence holds a callback that captures this popup, so it is killed before the base class
  // closes.
  social_ui::KillPopIn(_showSequence);
  UIBase::Closed(param);
}

void AccountDeleteInputPopupUI::OnDestroy() {
  // Repeated here for a popup that is destroyed without having been closed.
  social_ui::KillPopIn(_showSequence);
  UIBase::OnDestroy();
}

// "delete" and "DELETE " both fail. A missing input field counts as not matching, which keeps the
// confirm button disabled.
bool AccountDeleteInputPopupUI::HoldsRequiredText() const {
  engine::InputField* field = _deleteInputField.Get();
  return field != nullptr && field->text() == REQUIRED_DELETE_TEXT;
}

void AccountDeleteInputPopupUI::UpdateConfirmButton() {
  if (engine::Button* b = _confirmButton.Get()) b->SetInteractable(HoldsRequiredText());
  if (engine::Text* t = _confirmButtonText.Get()) t->SetText(TableText("confirm"));
}

void AccountDeleteInputPopupUI::OnDeleteInputChanged(const std::string&) { UpdateConfirmButton(); }

void AccountDeleteInputPopupUI::OnCancelClicked() {
  AudioUtils::PlayButtonClick();
  ClosePopup();
}

void AccountDeleteInputPopupUI::OnBackgroundClicked() { OnCancelClicked(); }

void AccountDeleteInputPopupUI::ClosePopup() {
  if (_uiManager != nullptr) _uiManager->Hide(this);
}

void AccountDeleteInputPopupUI::OnConfirmClicked() {
  // Tested again at the click, so the deletion does not rest on the button's state alone.
  if (!HoldsRequiredText()) {
    DeletionToastKey("delete_input_exact");
    return;
  }
  AudioUtils::PlayButtonClick();
  ProcessDeleteConfirmation();
}

void AccountDeleteInputPopupUI::ProcessDeleteConfirmation() {
  const bool hasUi = _uiManager != nullptr;
  // Everything needed later is copied before ClosePopup, because hiding may end this object's
  // life; no member is read after it. The Ref reads as null if the manager is gone by the time the
  // player answers.
  engine::Ref<ServerManager> server = _serverManager;
  ClosePopup();
  if (!hasUi) return;
  ConfirmPopupUI::ShowConfirmPopup(TableText("final_account_delete_confirm"), TableText("delete_action"),
                                   TableText("cancel"), [server] { DeleteAccountAsync(server.Get()).Forget(); }, [] {});
}

// Started with Forget, so no caller sees an exception; the failure has to be reported in here.
engine::Task<> AccountDeleteInputPopupUI::DeleteAccountAsync(ServerManager* server) {
  try {
    DeletionToastKey("account_deleting");
    // Thrown so that a missing manager takes the same log and toast path as a failed request.
    if (server == nullptr) throw std::runtime_error("ServerManager is missing");
    auto withdrawing = server->WithdrawAccountAsync();
    auto reply = co_await withdrawing;
    if (!reply || reply->hasError) {
      DeletionToastKey("account_delete_server_error");
      co_return;
    }
    DeletionToastKey("account_deleted_restart");
    // Unscaled time lets the notice run out even while game time is stopped.
    co_await engine::Delay(QUIT_DELAY_MS, engine::DelayType::Unscaled);
    engine::Application::Quit();
  } catch (const std::exception& e) {
    RLog::LogError(std::string("[AccountDeleteInputPopupUI] 계정 삭제 실패: ") + e.what());
    DeletionToastKey("account_delete_server_error");
  }
}

}  // namespace game
