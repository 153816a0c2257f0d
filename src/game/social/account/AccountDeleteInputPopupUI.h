#pragma once
// The first step of deleting the account (Popup layer): the player types "DELETE" exactly (case
// and blanks count; at most 10 characters), confirms once more in the common confirmation popup,
// and the game server deletes the account; the application then quits 2 s after the notice. A
// server failure is a toast and changes nothing; the local credentials are left as they are (the
// next start meets the deleted account through its login). Main thread only.

#include <string>

#include "engine/object/Ref.h"
#include "engine/tasks/Task.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Selectable.h"
#include "game/ui/core/UIBase.h"

namespace engine {
class CanvasGroup;
}

namespace game {

class ServerManager;
class UIManager;

class AccountDeleteInputPopupUI : public UIBase {
 public:
  static constexpr const char* REQUIRED_DELETE_TEXT = "DELETE";
  static constexpr int32_t INPUT_LIMIT = 10;
  static constexpr int32_t QUIT_DELAY_MS = 2000;

  engine::Ref<engine::GameObject> _popupContainer;
  engine::Ref<engine::CanvasGroup> _backgroundCanvasGroup;
  engine::Ref<engine::Button> _backgroundButton;
  engine::Ref<engine::Text> _titleText;
  engine::Ref<engine::Text> _warningMessageText;
  engine::Ref<engine::InputField> _deleteInputField;
  engine::Ref<engine::Text> _placeholderText;
  engine::Ref<engine::Button> _confirmButton;
  engine::Ref<engine::Button> _cancelButton;
  engine::Ref<engine::Button> _closeButton;
  engine::Ref<engine::Text> _confirmButtonText;
  float _animationDuration = 0.3f;

  void OnDeleteInputChanged(const std::string& text);
  void OnConfirmClicked();
  void OnCancelClicked();
  void OnBackgroundClicked();
  void ProcessDeleteConfirmation();
  static engine::Task<> DeleteAccountAsync(ServerManager* server);
  void UpdateConfirmButton();
  void ClosePopup();

 protected:
  void OnCreate() override;
  void Opened(const UIParams& param) override;
  void Closed(const UIParams& param) override;
  void OnDestroy() override;

 private:
  bool HoldsRequiredText() const;

  engine::SequencePtr _showSequence;
  UIManager* _uiManager = nullptr;
  ServerManager* _serverManager = nullptr;
};

}  // namespace game
