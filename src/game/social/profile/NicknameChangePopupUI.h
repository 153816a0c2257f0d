#pragma once
// The nickname change popup (Popup layer). The first change is free, every later one costs
// NICKNAME_CHANGE_COST gems (taken by the server, whose balances the popup applies). The name
// must pass IsValidNickname on the text as typed (2-12 ASCII letters or digits, no spaces) and
// differ from the current one. A success counts the change, publishes ProfileChangedEventData,
// redraws an open profile popup and closes the popup after 1 s. In guild mode (opened with
// [true, onConfirmed, onCancelled]) closing runs onConfirmed after a success in this showing,
// otherwise onCancelled. One request at a time. Main thread only.

#include <cstdint>
#include <functional>
#include <string>

#include "engine/object/Ref.h"
#include "engine/util/Json.h"
#include "engine/tasks/Task.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/Color.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Selectable.h"
#include "game/ui/core/UIBase.h"

namespace engine {
class CanvasGroup;
class Image;
}

namespace game {

class ServerManager;
class UIManager;
class PlayerDataManager;

class NicknameChangePopupUI : public UIBase {
 public:
  static constexpr int32_t NICKNAME_CHANGE_COST = 200;
  static constexpr int32_t MIN_NICKNAME_LENGTH = 2;
  static constexpr int32_t MAX_NICKNAME_LENGTH = 12;
  static constexpr int32_t CLOSE_DELAY_MS = 1000;

  engine::Ref<engine::GameObject> _popupContainer;
  engine::Ref<engine::CanvasGroup> _backgroundCanvasGroup;
  engine::Ref<engine::Button> _backgroundButton;
  engine::Ref<engine::InputField> _nicknameInputField;
  engine::Ref<engine::Text> _placeholderText;
  engine::Ref<engine::Text> _guideText;
  engine::Ref<engine::Button> _confirmButton;
  engine::Ref<engine::Button> _cancelButton;
  engine::Ref<engine::Text> _confirmButtonText;
  engine::Ref<engine::GameObject> _costContainer;
  engine::Ref<engine::Image> _costIcon;  // the gem the paid change costs, beside the figure
  engine::Ref<engine::Text> _costText;
  engine::Ref<engine::GameObject> _guildModeContainer;
  float _animationDuration = 0.3f;
  engine::Color _dimmedColor{0.7f, 0.7f, 0.7f, 1.0f};

  // The name rule on the text as typed.
  static bool IsValidNickname(const std::string& text);
  // Applies the balances of a successful reply's data (an object; "updatedUserCurrencyData" with
  // "gem" and "gold", each converted to int32 when present). Throws when the data cannot be read.
  static void ApplyUpdatedCurrency(PlayerDataManager& player, const engine::json::Json& data);

  void OnConfirmClicked();
  void OnCancelClicked();
  engine::Task<> ChangeNicknameAsync();
  bool IsProcessing() const { return _isProcessing; }
  bool IsFreeChange() const { return _isFreeChange; }
  // The running change (a finished task when none runs).
  engine::Task<> PendingChange() const { return _pendingChange; }

 protected:
  void OnCreate() override;
  void Opened(const UIParams& param) override;
  void Closed(const UIParams& param) override;
  void OnDestroy() override;

 private:
  static void SyncGuildInfoAfterNicknameChange();
  void ParseGuildModeParams(const UIParams& param);
  void ResetUI();
  void UpdateCostDisplay();
  void UpdateConfirmButton();
  void Hide();
  bool CanAfford() const;
  std::string CurrentNickname() const;

  // Taken at every showing.
  ServerManager* _serverManager = nullptr;
  UIManager* _uiManager = nullptr;
  PlayerDataManager* _playerDataManager = nullptr;
  bool _isProcessing = false;
  bool _isFreeChange = false;
  bool _guildMode = false;
  bool _didConfirm = false;
  std::function<void()> _onConfirmed;
  std::function<void()> _onCancelled;
  engine::SequencePtr _showSequence;
  engine::Task<> _pendingChange;
};

}  // namespace game
