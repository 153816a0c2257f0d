/*
 * Turns a positional list of values into one showing of the popup. Open hands the list to the UI
 * manager; Opened, or Open itself when it replaces a showing, runs ApplyShowing, which resets the
 * per-showing settings and then reads texts, actions and currencies from the list. The system
 * entries set their store, quit and keep-open settings on the popup Open returns, because that
 * reset would wipe anything set earlier. The button handlers act on this state and copy what they
 * need before hiding the popup.
 */
#include "game/ui/core/ConfirmPopupUI.h"

#include <nlohmann/json.hpp>

#include "engine/assets/AssetFile.h"
#include "engine/assets/AssetPath.h"
#include "engine/object/GameObject.h"
#include "engine/platform/Application.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Graphic.h"
#include "engine/util/DateTime.h"
#include "engine/util/String.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/meta/currency/CurrencyManager.h"
#include "game/services/audio/AudioUtils.h"
#include "game/ui/core/ManagerLookup.h"
#include "game/ui/widgets/items/TopCurrencyBoxComponent.h"
#include "game/ui/widgets/notice/TextLinkHandlers.h"
#include "game/core/util/RLog.h"
#include "game/ui/core/UIManager.h"
#include "engine/localization/LocalizationService.h"

namespace game {

// Empty until something installs it, so the lambdas that use it test it first: calling an empty
// std::function throws.
std::function<void(const std::string&)> ConfirmPopupUI::InquiryMailOpener;

namespace {

constexpr const char* STORE_CONFIG = "Config/store.json";
constexpr const char* STORE_URL_KEY = "androidStoreUrl";
constexpr const char* STORE_URL_FALLBACK = "https://play.google.com/store/apps/details?id=com.vordan.defense";

UIManager* FindUIManager() { return FindRootManager<UIManager>(); }

// A text value at a position: std::string or a C string.
std::optional<std::string> TextAt(const UIParams& param, size_t index) {
  // An index past the end, another type and a null C string all give nothing, so callers pick
  // their default with value_or. An empty std::string still counts as a text.
  if (index >= param.size()) return std::nullopt;
  const std::any& v = param[index];
  if (const auto* s = std::any_cast<std::string>(&v)) return *s;
  if (const auto* c = std::any_cast<const char*>(&v)) return *c != nullptr ? std::optional<std::string>(*c) : std::nullopt;
  return std::nullopt;
}

// The value must hold exactly a UIAction: a bare lambda put in the list fails the cast and gives
// an empty action, just as a blank std::any does.
UIAction ActionAt(const UIParams& param, size_t index) {
  if (index >= param.size()) return {};
  if (const auto* a = std::any_cast<UIAction>(&param[index])) return *a;
  return {};
}

// The currency types are the last value: a non-empty list, or one type; anything else none.
std::optional<std::vector<ECurrencyType>> CurrencyTypesOf(const UIParams& param) {
  if (param.empty()) return std::nullopt;
  const std::any& v = param.back();
  if (const auto* list = std::any_cast<std::vector<ECurrencyType>>(&v)) {
    if (!list->empty()) return *list;
    return std::nullopt;
  }
  if (const auto* one = std::any_cast<ECurrencyType>(&v)) return std::vector<ECurrencyType>{*one};
  return std::nullopt;
}

void SetPopupText(const engine::Ref<engine::Text>& text, const std::string& value) {
  if (engine::Text* t = text.Get()) t->SetText(value);
}

}  // namespace

std::string ConfirmPopupUI::Localized(const std::string& key) {
  // Read straight from the table service; a missing entry shows its key.
  auto& service = engine::LocalizationService::Default();
  if (!service.IsInitialized()) service.Initialize();
  return service.GetLocalizedString(LOCALIZATION_TABLE, key).value_or(key);
}

void ConfirmPopupUI::OnCreate() {
  UIBase::OnCreate();
  uiPosition = eUIPosition::Loading;
  if (engine::Text* title = _titleText.Get()) {
    // Kept so that ApplyShowing can undo the SetTitle of an earlier showing.
    _defaultTitle = title->text();
    _defaultTitleVisible = title->gameObject()->activeSelf();
  }
  if (engine::Button* confirm = _confirmButton.Get()) {
    // Removed before it is added, so running this again still leaves one subscription and a tap
    // runs the handler once.
    confirm->onClick.Remove(this, &ConfirmPopupUI::OnConfirmClicked);
    confirm->onClick.Add(this, &ConfirmPopupUI::OnConfirmClicked);
  }
  if (engine::Button* cancel = _cancelButton.Get()) {
    cancel->onClick.Remove(this, &ConfirmPopupUI::OnCancelClicked);
    cancel->onClick.Add(this, &ConfirmPopupUI::OnCancelClicked);
  }
}

void ConfirmPopupUI::OnDestroy() {
  if (engine::Button* confirm = _confirmButton.Get()) confirm->onClick.Remove(this, &ConfirmPopupUI::OnConfirmClicked);
  if (engine::Button* cancel = _cancelButton.Get()) cancel->onClick.Remove(this, &ConfirmPopupUI::OnCancelClicked);
}

void ConfirmPopupUI::Opened(const UIParams& param) {
  UIBase::Opened(param);
  ApplyShowing(param);
}

void ConfirmPopupUI::ApplyShowing(const UIParams& param) {
  if (engine::Button* cancel = _cancelButton.Get()) cancel->gameObject()->SetActive(true);
  // Settings of one showing: a showing that does not set them has none.
  _storeUrl.clear();
  // The system entries raise these after Open returns; one left over from an earlier showing would
  // make a plain question quit the app or stay open on cancel.
  _quitOnConfirm = false;
  _preventCloseOnCancel = false;
  _autoplayConfirms = false;
  if (engine::Text* title = _titleText.Get()) {
    title->SetText(_defaultTitle);
    title->gameObject()->SetActive(_defaultTitleVisible);
  }
  // Has to run before the two calls below, which draw only from the fields it fills.
  ReadValues(param);
  ApplyTexts();
  ApplyCurrencyBar();
}

bool ConfirmPopupUI::IsAwaitingPlayer() const {
  engine::Button* confirm = _confirmButton.Get();
  return _autoplayConfirms && confirm && confirm->gameObject()->activeInHierarchy() && confirm->interactable();
}

std::vector<engine::GameObject*> ConfirmPopupUI::PlayerChoices() const {
  std::vector<engine::GameObject*> choices;
  // IsAwaitingPlayer has already found the confirm button, so Get is not null here. The cancel
  // button is never offered as a choice.
  if (IsAwaitingPlayer()) choices.push_back(_confirmButton.Get()->gameObject());
  return choices;
}

// The number of values picks the layout. Five or more are message, confirm text, cancel text, two
// actions and optional currencies; exactly three are message, confirm text and one action, with no
// cancel button. Any other count, such as none or four, shows the default question with both
// actions empty.
void ConfirmPopupUI::ReadValues(const UIParams& param) {
  _onConfirm = {};
  _onCancel = {};
  if (param.size() >= 5) {
    _messageContent = TextAt(param, 0).value_or(Localized("confirm_default"));
    _confirmText = TextAt(param, 1).value_or(Localized("confirm"));
    _cancelText = TextAt(param, 2).value_or(std::string());
    _onConfirm = ActionAt(param, 3);
    _onCancel = ActionAt(param, 4);
  } else if (param.size() == 3) {
    _messageContent = TextAt(param, 0).value_or(Localized("server_response_error"));
    _confirmText = TextAt(param, 1).value_or(Localized("confirm"));
    _cancelText.clear();
    _onConfirm = ActionAt(param, 2);
  } else {
    _messageContent = Localized("confirm_default");
    _confirmText = Localized("confirm");
    _cancelText = Localized("cancel");
  }
  // Looks at the last value whatever its place: with five values that is the cancel action, which
  // is no currency type and so gives none. The empty list that ShowConfirmPopup adds by default as
  // a sixth value gives none too.
  _currencyTypes = param.size() >= 3 ? CurrencyTypesOf(param) : std::nullopt;
}

void ConfirmPopupUI::ApplyTexts() {
  SetPopupText(_messageText, _messageContent);
  SetPopupText(_confirmButtonText, _confirmText);
  // The label decides the button: an empty cancel text hides it, which is how a blank third value
  // yields a popup with confirm alone.
  const bool hasCancel = !_cancelText.empty();
  if (engine::Button* cancel = _cancelButton.Get()) cancel->gameObject()->SetActive(hasCancel);
  if (hasCancel) SetPopupText(_cancelButtonText, _cancelText);
}

void ConfirmPopupUI::ApplyCurrencyBar() {
  _useArkCurrency = false;
  TopCurrencyBoxComponent* bar = _topCurrencyBox.Get();
  if (!_currencyTypes) {
    if (bar != nullptr) bar->gameObject()->SetActive(false);
    return;
  }
  // The Ark balances are shown for the Ark currencies; without a currency manager to ask, the
  // Ark codes 1000 to 1003 decide.
  CurrencyManager* currencies = FindManagerQuietly<CurrencyManager>();
  for (ECurrencyType type : *_currencyTypes) {
    const auto code = static_cast<int32_t>(type);
    const bool ark = currencies != nullptr ? CurrencyManager::IsArkCurrency(type)
                                           : code >= static_cast<int32_t>(ECurrencyType::ArkGem) &&
                                                 code <= static_cast<int32_t>(ECurrencyType::ArkEpicGachaKey);
    // One Ark currency switches the whole bar and later types do not switch it back. Without a
    // manager, a list holding code 1002 sets the flag, since 1002 lies between 1000 and 1003.
    if (ark) _useArkCurrency = true;
  }
  if (bar == nullptr) return;
  bar->gameObject()->SetActive(true);
  bar->Initialize(*_currencyTypes, currencies, _useArkCurrency);
}

void ConfirmPopupUI::SetTitle(const std::optional<std::string>& title) {
  engine::Text* text = _titleText.Get();
  if (text == nullptr) return;
  if (title) {
    text->SetText(*title);
    text->gameObject()->SetActive(true);
  } else {
    text->gameObject()->SetActive(false);
  }
}

void ConfirmPopupUI::PlayClick() { AudioUtils::PlayButtonClick(1.0f); }

void ConfirmPopupUI::OnConfirmClicked() {
  PlayClick();
  // These copies are taken before Hide so that nothing after it reads a member; the handler then
  // works even if hiding ends this popup or a new showing overwrites its fields.
  UIAction onConfirm = _onConfirm;
  const std::string storeUrl = _storeUrl;
  const bool quit = _quitOnConfirm;
  if (auto* ui = FindUIManager()) ui->Hide(this);
  // Opened before the quit below, so a required update does both, while an optional one opens the
  // store and leaves the game running.
  if (!storeUrl.empty()) engine::Application::OpenURL(storeUrl);
  if (quit) {
    engine::Application::Quit();
    return;
  }
  // Runs after Hide, so an action that opens this popup again does not have its new question
  // closed by the same tap. It is skipped when the app quits.
  if (onConfirm) onConfirm();
}

void ConfirmPopupUI::OnCancelClicked() {
  PlayClick();
  UIAction onCancel = _onCancel;
  // When closing is prevented the popup stays up and only the action runs, so the inquiry button
  // of the ban and required update popups can be tapped repeatedly.
  if (!_preventCloseOnCancel)
    if (auto* ui = FindUIManager()) ui->Hide(this);
  if (onCancel) onCancel();
}

// ---- static entries ----

ConfirmPopupUI* ConfirmPopupUI::Open(UIParams values, bool replaceOpen) {
  auto* ui = FindUIManager();
  if (ui == nullptr) return nullptr;
  // Asked before Show, because afterwards an open popup no longer tells whether it was open
  // already.
  const bool wasOpen = ui->IsOpened<ConfirmPopupUI>() != nullptr;
  // The values are not moved here: ApplyShowing below may need them again.
  ConfirmPopupUI* popup = ui->Show<ConfirmPopupUI>(values);
  // The open popup keeps its showing on a plain show; a system popup replaces all of it (its
  // message, labels, actions and the store, quit and keep-open settings) before setting its own.
  if (popup != nullptr && wasOpen && replaceOpen) popup->ApplyShowing(values);
  return popup;
}

void ConfirmPopupUI::ShowConfirmPopup(const std::string& message, const std::string& confirmText,
                                      const std::string& cancelText, UIAction onConfirm, UIAction onCancel,
                                      std::vector<ECurrencyType> currencyTypes) {
  Open({message, confirmText, cancelText, std::move(onConfirm), std::move(onCancel), std::move(currencyTypes)});
}

void ConfirmPopupUI::ShowConfirmPopupWithTitle(const std::optional<std::string>& titleText, const std::string& message,
                                               const std::string& confirmText, const std::string& cancelText,
                                               UIAction onConfirm, UIAction onCancel,
                                               std::vector<ECurrencyType> currencyTypes) {
  // The title follows Open because a fresh showing first resets it to the template's own.
  if (auto* popup = Open({message, confirmText, cancelText, std::move(onConfirm), std::move(onCancel),
                          std::move(currencyTypes)}))
    popup->SetTitle(titleText);
}

void ConfirmPopupUI::ShowExitConfirmPopup(UIAction onConfirm, UIAction onCancel) {
  ShowConfirmPopup(Localized("battle_exit_confirm"), Localized("battle_exit"), Localized("battle_continue"),
                   std::move(onConfirm), std::move(onCancel), {});
}

void ConfirmPopupUI::HideConfirmPopup() {
  if (auto* ui = FindUIManager()) ui->Hide<ConfirmPopupUI>();
}

void ConfirmPopupUI::HideExitConfirmPopup() { HideConfirmPopup(); }

bool ConfirmPopupUI::ShowSessionExpiredPopup(const std::string& localizeKey) {
  // The blank values bring the list to five, so ReadValues takes the full layout with no cancel
  // text and no actions; three values would make the third the confirm action.
  auto* popup = Open({Localized(localizeKey), Localized("quit_game"), std::any(), std::any(), std::any()}, true);
  if (popup == nullptr) return false;
  popup->_quitOnConfirm = true;
  return true;
}

bool ConfirmPopupUI::ShowMaintenancePopup(const std::string& maintenanceMessage, const std::string& startTime,
                                          const std::string& endTime) {
  if (FindUIManager() == nullptr) return false;
  // A given message wins over the localised one, and the time block is appended to either.
  const std::string message =
      (maintenanceMessage.empty() ? Localized("maintenance_message") : maintenanceMessage) +
      FormatMaintenanceTime(startTime, endTime);
  auto* popup = Open({message, Localized("quit_game"), std::any(), std::any(), std::any()}, true);
  if (popup == nullptr) return false;
  popup->_quitOnConfirm = true;
  return true;
}

void ConfirmPopupUI::ShowUpdatePopup(bool isRequired) {
  UIAction onCancel;
  // A required update turns the second button into an inquiry, sent without a gamer id. For an
  // optional update the action stays empty and the button just closes the popup.
  if (isRequired)
    onCancel = [] {
      if (InquiryMailOpener) InquiryMailOpener(std::string());
    };
  auto* popup = Open({Localized(isRequired ? "update_required" : "optional_update"), Localized("store_button"),
                      Localized(isRequired ? "inquiry" : "continue_button"), UIAction{}, onCancel},
                     true);
  if (popup == nullptr) return;
  popup->_storeUrl = GetStoreUrl();
  popup->_quitOnConfirm = isRequired;
  if (isRequired) popup->_preventCloseOnCancel = true;
}

bool ConfirmPopupUI::ShowBannedUserPopup(const std::string& localizeKey, const std::string& bannedGamerId) {
  // The id is captured by value, since the lambda is called long after the caller's string may be
  // gone.
  UIAction onCancel = [bannedGamerId] {
    if (InquiryMailOpener) InquiryMailOpener(bannedGamerId);
  };
  auto* popup =
      Open({Localized(localizeKey), Localized("quit_game"), Localized("inquiry"), UIAction{}, onCancel}, true);
  if (popup == nullptr) return false;
  popup->_quitOnConfirm = true;
  popup->_preventCloseOnCancel = true;
  return true;
}

std::string ConfirmPopupUI::GetStoreUrl() {
  // A function-local static: the file is read, and a bad one logged, once per process on the first
  // call. A changed file takes effect only after a restart.
  static const std::string url = StoreUrlFrom(engine::ReadWholeFile(engine::DefaultAssetsRoot() / STORE_CONFIG));
  return url;
}

bool ConfirmPopupUI::IsHttpsAddressWithHost(std::string_view target) {
  constexpr std::string_view HTTPS = "https://";
  if (!engine::str::StartsWithIgnoreCase(target, HTTPS)) return false;
  // Spaces, control characters and DEL refuse the whole address. The unsigned cast keeps bytes
  // from 0x80 up, negative where char is signed, from being taken for control characters.
  for (char c : target)
    if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7f) return false;
  const std::string_view rest = target.substr(HTTPS.size());
  // The host part ends at the first slash, question mark or hash; without one, find_first_of
  // returns npos and substr takes all the rest.
  std::string_view host = rest.substr(0, rest.find_first_of("/?#"));
  // User info ends at the last @ sign. For "me@:443/x" the part before the slash is "me@:443",
  // which leaves ":443", a port with no host, and is refused below.
  if (const size_t at = host.rfind('@'); at != std::string_view::npos) host = host.substr(at + 1);
  return !host.empty() && host.front() != ':' && host.front() != '.';
}

std::string ConfirmPopupUI::StoreUrlFrom(const std::optional<std::string>& configText) {
  if (configText) {
    // With exceptions switched off, malformed text gives a discarded value that is not an object,
    // so it ends in the read error at the bottom, as a missing file or key does.
    auto json = nlohmann::ordered_json::parse(engine::WithoutBom(*configText), nullptr, false);
    if (json.is_object() && json.contains(STORE_URL_KEY) && json[STORE_URL_KEY].is_string()) {
      const std::string configured = json[STORE_URL_KEY].get<std::string>();
      if (IsHttpsAddressWithHost(configured)) return configured;
      RLog::LogError(std::string("[ConfirmPopupUI] 스토어 주소가 https 링크가 아닙니다: ") + STORE_CONFIG);
      return std::string(STORE_URL_FALLBACK);
    }
  }
  RLog::LogError(std::string("[ConfirmPopupUI] 스토어 주소 설정을 읽을 수 없습니다: ") + STORE_CONFIG);
  return std::string(STORE_URL_FALLBACK);
}

// Only an empty input gives nothing. Text that cannot be parsed or formatted comes back unchanged
// and without the UTC suffix, so the player still sees it; a parsed 04:05:59 shows as 04:05 UTC
// after its date, the seconds dropped.
std::optional<std::string> ConfirmPopupUI::FormatUtcTime(const std::string& utcTimeString) {
  if (utcTimeString.empty()) return std::nullopt;
  auto parsed = engine::DateTime::TryParseIso(utcTimeString);
  if (!parsed) return utcTimeString;
  auto text = parsed->ToString("yyyy-MM-dd HH:mm");
  if (!text) return utcTimeString;
  return *text + " UTC";
}

// Start and end give two lines, an end alone gives one, and a start alone or neither gives an
// empty string.
std::string ConfirmPopupUI::FormatMaintenanceTime(const std::string& startTime, const std::string& endTime) {
  // An exception here costs only the time block: the caller still shows the maintenance message.
  try {
    const auto start = FormatUtcTime(startTime);
    const auto end = FormatUtcTime(endTime);
    if (start && end)
      return "\n\n<b>" + Localized("maintenance_start_time") + ":</b> " + *start + "\n<b>" +
             Localized("maintenance_end_time") + ":</b> " + *end;
    if (end) return "\n\n<b>" + Localized("maintenance_end_scheduled") + ":</b> " + *end;
    return {};
  } catch (...) {
    return {};
  }
}

}  // namespace game
