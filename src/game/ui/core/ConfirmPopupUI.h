#pragma once
// The one generic question box: a message, an optional title, a confirm button, an optional
// cancel button and an optional currency bar. Callers hand it texts and two actions; it shows
// them, closes itself on a button and runs the chosen action. Static entries build the fixed
// system popups on it (battle exit, session expired, maintenance, app update, banned account).
// Lives on the Loading layer; its entries open it directly, never through the popup queue.
// A plain show while the popup is open leaves its question in force; a system popup (session
// expired, maintenance, update, ban) replaces the open one's whole showing, so its own message,
// buttons and settings are the ones on screen.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/object/Ref.h"
#include "game/core/automation/IAwaitsPlayer.h"
#include "game/meta/currency/ECurrencyType.h"
#include "game/ui/core/UIBase.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace game {

class TopCurrencyBoxComponent;

using UIAction = std::function<void()>;

class ConfirmPopupUI : public UIBase, public IAwaitsPlayer {
 public:
  // The string table the popup's own texts are read from.
  static constexpr const char* LOCALIZATION_TABLE = "LocalizationTables";

  engine::Ref<engine::Text> _messageText;
  engine::Ref<engine::Text> _titleText;
  engine::Ref<TopCurrencyBoxComponent> _topCurrencyBox;
  engine::Ref<engine::Button> _confirmButton;
  engine::Ref<engine::Button> _cancelButton;
  engine::Ref<engine::Text> _confirmButtonText;
  engine::Ref<engine::Text> _cancelButtonText;

  UIAction _onConfirm;
  UIAction _onCancel;
  std::string _messageContent;
  std::string _confirmText;
  std::string _cancelText;
  std::string _storeUrl;
  bool _quitOnConfirm = false;
  bool _preventCloseOnCancel = false;
  std::optional<std::vector<ECurrencyType>> _currencyTypes;
  bool _useArkCurrency = false;

  // ---- static entries (each does nothing without the UI manager) ----
  static void ShowConfirmPopup(const std::string& message, const std::string& confirmText,
                               const std::string& cancelText = {}, UIAction onConfirm = {}, UIAction onCancel = {},
                               std::vector<ECurrencyType> currencyTypes = {});
  static void ShowConfirmPopupWithTitle(const std::optional<std::string>& titleText, const std::string& message,
                                        const std::string& confirmText, const std::string& cancelText = {},
                                        UIAction onConfirm = {}, UIAction onCancel = {},
                                        std::vector<ECurrencyType> currencyTypes = {});
  static void ShowExitConfirmPopup(UIAction onConfirm, UIAction onCancel);
  static void HideConfirmPopup();
  static void HideExitConfirmPopup();
  // The system popups below answer whether the popup opened (false without a screen manager or
  // when the popup cannot be built); the update notice shows nothing without a screen manager.
  static bool ShowSessionExpiredPopup(const std::string& localizeKey);
  static bool ShowMaintenancePopup(const std::string& maintenanceMessage, const std::string& startTime = {},
                                   const std::string& endTime = {});
  static void ShowUpdatePopup(bool isRequired);
  static bool ShowBannedUserPopup(const std::string& localizeKey, const std::string& bannedGamerId);
  static std::string GetStoreUrl();
  // The store link of a store configuration text: its "androidStoreUrl" when that is an https
  // address with a host, else the built-in store page, logged.
  static std::string StoreUrlFrom(const std::optional<std::string>& configText);
  // An https address with a host: the only form the configured store address may take.
  static bool IsHttpsAddressWithHost(std::string_view target);
  static std::string FormatMaintenanceTime(const std::string& startTime, const std::string& endTime);
  static std::optional<std::string> FormatUtcTime(const std::string& utcTimeString);
  // The entry of key in the popup's string table for the current locale.
  static std::string Localized(const std::string& key);

  // Opens the player's mail composer for an inquiry (the game-server connection installs it;
  // the gamer id may be empty). Without one the inquiry buttons only do their popup part.
  static std::function<void(const std::string& gamerId)> InquiryMailOpener;

  // Without a title element nothing happens; a title sets it, none hides the element.
  void SetTitle(const std::optional<std::string>& title);

  void Opened(const UIParams& param) override;

  // The button handlers (public so layouts and tests can drive them).
  void OnConfirmClicked();
  void OnCancelClicked();

  // This showing's question may be answered by the command line's autoplay, which then taps the
  // confirm button (the network time-out popup's retry). Every showing starts without it.
  void AnswerConfirmUnderAutoplay() { _autoplayConfirms = true; }
  bool IsAwaitingPlayer() const override;
  std::vector<engine::GameObject*> PlayerChoices() const override;

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  // replaceOpen: a popup already open takes the values as a new showing.
  static ConfirmPopupUI* Open(UIParams values, bool replaceOpen = false);
  void ApplyShowing(const UIParams& param);
  void ReadValues(const UIParams& param);
  void ApplyTexts();
  void ApplyCurrencyBar();
  static void PlayClick();

  std::string _defaultTitle;
  bool _defaultTitleVisible = true;
  bool _autoplayConfirms = false;
};

}  // namespace game
