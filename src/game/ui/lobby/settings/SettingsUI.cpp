/*
 * Runs the settings panel apart from its mail handling: it wires the widgets, switches tabs, holds
 * the volumes and switches while they are edited, and fills the notice list. Opened looks up the
 * managers, loads the stored values into member copies and forces the settings tab open; the click
 * and slider handlers change those copies, and Closed writes them back. SwitchToTab is the hub: it
 * shows one content object, refits the panel height and starts the mail or notice load. Those
 * loads are coroutines that resume later, so they check that the panel still exists before
 * touching its lists, rows or height.
 */
#include "game/ui/core/ScreenNames.h"
#include "game/ui/lobby/settings/SettingsUI.h"

#include <algorithm>
#include <cstdlib>
#include <exception>

#include "engine/localization/LocalizationService.h"
#include "engine/object/GameObject.h"
#include "engine/platform/Application.h"
#include "engine/platform/DeviceInfo.h"
#include "engine/platform/Prefs.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/util/DateTime.h"
#include "engine/util/Format.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/core/util/RLog.h"
#include "game/save/PlayerDataManager.h"
#include "game/server/ServerManager.h"
#include "game/services/audio/AudioManager.h"
#include "game/services/audio/AudioUtils.h"
#include "game/social/account/AccountManagementPopupUI.h"
#include "game/social/account/CouponInputPopupUI.h"
#include "game/ui/core/ScreenTypeRegistry.h"
#include "game/ui/core/ServerLoadingPopupUI.h"
#include "game/ui/core/ToastManager.h"
#include "game/ui/core/UIManager.h"
#include "game/ui/reddot/RedDotComponent.h"
#include "game/ui/widgets/LayoutHelpers.h"
#include "game/ui/widgets/notice/NoticeDetailPopupUI.h"
#include "game/ui/widgets/notice/NoticeItemComponent.h"

namespace game {

namespace {

constexpr const char* SETTINGS_LOG = "[SettingsUI] ";
constexpr float SETTINGS_TOAST_SECONDS = 0.1f;

std::string SettingsText(const char* key) { return LocalizationManager::GetLocalizedText(key); }

void SetSettingsText(const engine::Ref<engine::Text>& text, const std::string& value) {
  if (engine::Text* t = text.Get()) t->SetText(value);
}

// Clears the owner's earlier handlers before adding, so binding the same button twice still gives
// one call per click. The lambda keeps a plain owner pointer, which is why OnDestroy has to take
// the handlers off again. An unset button is skipped.
void BindSettingsButton(const engine::Ref<engine::Button>& button, SettingsUI* owner, void (SettingsUI::*handler)()) {
  if (engine::Button* b = button.Get()) {
    b->onClick.RemoveAll(owner);
    b->onClick.Add(owner, [owner, handler] { (owner->*handler)(); });
  }
}

// The button click every settings-tab button plays before its action.
void PlaySettingsClick() { AudioUtils::PlayButtonClick(1.0f); }

}  // namespace

// ---- life ----

void SettingsUI::OnCreate() {
  // All three contents start hidden here; nothing is shown until Opened forces a tab. The two
  // empty-list lines get their text now and again in WriteTexts.
  UIBase::OnCreate();
  uiPosition = eUIPosition::Popup;
  BindButtons();
  for (ESettingsTab tab : {ESettingsTab::Settings, ESettingsTab::Mail, ESettingsTab::Notice})
    if (engine::GameObject* content = Tab(tab)->content.Get()) content->SetActive(false);
  SetSettingsText(_mailEmptyText, SettingsText("mail_empty"));
  SetSettingsText(_noticeEmptyText, SettingsText("notice_empty"));
}

// Rows go first, because their click callbacks hold a plain pointer to this panel. Then the panel
// takes its handlers off each button and slider that BindButtons wired; a widget added there needs
// its counterpart here.
void SettingsUI::OnDestroy() {
  CleanupNoticeItems();
  CleanupMailItems();
  if (engine::Button* button = _receiveAllButton.Get()) button->onClick.RemoveAll(this);
  for (engine::Button* button :
       {_closeButton.Get(), _backgroundCloseButton.Get(), _settingsTab.button.Get(), _mailTab.button.Get(),
        _noticeTab.button.Get(), _languageButton.Get(), _vibrationButton.Get(), _notificationButton.Get(),
        _accountLinkButton.Get(), _couponButton.Get(), _inquiryButton.Get(), _termsButton.Get(), _privacyButton.Get()})
    if (button != nullptr) button->onClick.RemoveAll(this);
  for (engine::Slider* slider : {_bgmSlider.Get(), _sfxSlider.Get()})
    if (slider != nullptr) slider->onValueChanged.RemoveAll(this);
}

// Maps a tab to its widgets and never returns null: Settings, and a value outside the enum, both
// fall through to the settings tab. Callers rely on this and dereference the result unchecked.
SettingsUI::TabElements* SettingsUI::Tab(ESettingsTab tab) {
  switch (tab) {
    case ESettingsTab::Mail: return &_mailTab;
    case ESettingsTab::Notice: return &_noticeTab;
    case ESettingsTab::Settings: break;
  }
  return &_settingsTab;
}

void SettingsUI::BindButtons() {
  BindSettingsButton(_closeButton, this, &SettingsUI::OnCloseClicked);
  BindSettingsButton(_backgroundCloseButton, this, &SettingsUI::OnCloseClicked);
  BindSettingsButton(_languageButton, this, &SettingsUI::OnLanguageClicked);
  BindSettingsButton(_vibrationButton, this, &SettingsUI::OnVibrationClicked);
  BindSettingsButton(_notificationButton, this, &SettingsUI::OnNotificationClicked);
  BindSettingsButton(_accountLinkButton, this, &SettingsUI::OnAccountLinkClicked);
  BindSettingsButton(_couponButton, this, &SettingsUI::OnCouponClicked);
  BindSettingsButton(_inquiryButton, this, &SettingsUI::OnInquiryClicked);
  BindSettingsButton(_termsButton, this, &SettingsUI::OnTermsOfServiceClicked);
  BindSettingsButton(_privacyButton, this, &SettingsUI::OnPrivacyPolicyClicked);
  BindSettingsButton(_receiveAllButton, this, &SettingsUI::OnReceiveAllMailClicked);
  for (ESettingsTab tab : {ESettingsTab::Settings, ESettingsTab::Mail, ESettingsTab::Notice}) {
    if (engine::Button* button = Tab(tab)->button.Get()) {
      button->onClick.RemoveAll(this);
      // The tab is captured by value, since the loop variable is gone by the time a click arrives.
      // The call leaves force at false, so tapping the tab already shown does nothing.
      button->onClick.Add(this, [this, tab] { SwitchToTab(tab); });
    }
  }
  if (engine::Slider* slider = _bgmSlider.Get()) slider->onValueChanged.Add(this, [this](float v) { OnBgmVolumeChanged(v); });
  if (engine::Slider* slider = _sfxSlider.Get()) slider->onValueChanged.Add(this, [this](float v) { OnSfxVolumeChanged(v); });
}

// The order matters. The managers come first because the tab loads and button handlers use these
// references, and LoadSettings precedes RefreshSettingsTab because the sliders and switches are
// drawn from the loaded members.
void SettingsUI::Opened(const UIParams& param) {
  UIBase::Opened(param);
  _serverManager = FindManagerQuietly<ServerManager>();
  _uiManager = FindManagerQuietly<UIManager>();
  _audioManager = FindManagerQuietly<AudioManager>();
  LoadSettings();
  RefreshSettingsTab();
  // The force flag is needed: _currentTab already starts as Settings, so without it SwitchToTab
  // would return at once and leave the content hidden by OnCreate.
  SwitchToTab(ESettingsTab::Settings, true);
  WriteTexts();
  SetUpNoticeRedDot();
}

// The one place here that calls SaveSettings, so a change made in the panel is held in memory
// until this runs. The receive-all state is reset too, so that a claim still under way does not
// leave the button disabled.
void SettingsUI::Closed(const UIParams& param) {
  SaveSettings();
  CleanupNoticeItems();
  CleanupMailItems();
  _isReceivingAllMail = false;
  if (engine::Button* button = _receiveAllButton.Get()) button->SetInteractable(true);
  UIBase::Closed(param);
}

// ---- stored settings ----

void SettingsUI::LoadSettings() {
  engine::Prefs& prefs = engine::Prefs::Default();
  _bgmVolume = prefs.GetFloat(BGM_VOLUME_KEY, DEFAULT_VOLUME);
  _sfxVolume = prefs.GetFloat(SFX_VOLUME_KEY, DEFAULT_VOLUME);
  _vibrationEnabled = prefs.GetInt(VIBRATION_KEY, 1) == 1;
  _notificationEnabled = prefs.GetInt(NOTIFICATION_KEY, 1) == 1;
}

void SettingsUI::SaveSettings() {
  engine::Prefs& prefs = engine::Prefs::Default();
  prefs.SetFloat(BGM_VOLUME_KEY, _bgmVolume);
  prefs.SetFloat(SFX_VOLUME_KEY, _sfxVolume);
  prefs.SetInt(VIBRATION_KEY, _vibrationEnabled ? 1 : 0);
  prefs.SetInt(NOTIFICATION_KEY, _notificationEnabled ? 1 : 0);
  prefs.Save();
}

// Matches the whole code, with no fallback from region to language: "de-DE" gives "Deutsch", while
// a bare "de" reaches the last line.
std::string SettingsUI::LanguageNameOf(const std::string& localeCode) {
  if (localeCode == "en") return "English";
  if (localeCode == "ja") return "日本語";
  if (localeCode == "zh-TW") return "繁體中文";
  if (localeCode == "de-DE") return "Deutsch";
  return "한국어";
}

std::string SettingsUI::GetCurrentLanguageName() {
  const engine::Locale* selected = engine::LocalizationService::Default().SelectedLocale();
  // With no locale selected there is no code to look up, so the label shows the fixed word
  // "Language".
  if (selected == nullptr) return "Language";
  return LanguageNameOf(selected->code);
}

// ---- tabs ----

void SettingsUI::SwitchToTab(ESettingsTab tab, bool force) {
  // Choosing the current tab again neither plays the sound nor reloads its list; a reload takes a
  // switch away and back, or force.
  if (tab == _currentTab && !force) return;
  AudioUtils::RequestPlaySFXUnscaled("BottomTab", 1.0f, 1.0f);
  // Set before the panel is fitted and before a load starts, because FitPanelToShownTab reads
  // _currentTab to decide which list counts.
  _currentTab = tab;
  for (ESettingsTab each : {ESettingsTab::Settings, ESettingsTab::Mail, ESettingsTab::Notice}) {
    TabElements* elements = Tab(each);
    const bool selected = each == tab;
    if (engine::GameObject* content = elements->content.Get()) content->SetActive(false);
    // An unselected tab's face turns fully transparent instead of being disabled, so the button
    // object stays active and can still be tapped. Its label is dimmed to match.
    if (engine::Button* button = elements->button.Get())
      if (auto* image = button->GetComponent<engine::Image>())
        image->SetColor(selected ? engine::Color::White() : engine::Color{0.0f, 0.0f, 0.0f, 0.0f});
    if (engine::Text* label = elements->label.Get()) label->SetColor(selected ? engine::Color::White() : _dimmedColor);
  }
  // Shown only after the loop has hidden all three contents, so at most the chosen one is left
  // active.
  if (engine::GameObject* content = Tab(tab)->content.Get()) content->SetActive(true);
  // This first fit uses whatever list is held from before. The load started below returns control
  // at its first wait, and the list refresh fits the panel again once the reply is in.
  FitPanelToShownTab();
  switch (tab) {
    case ESettingsTab::Mail: LoadMailListAsync().Forget(); break;
    case ESettingsTab::Notice: LoadNoticeListAsync().Forget(); break;
    case ESettingsTab::Settings: RefreshSettingsTab(); break;
  }
}

// Finds the panel body as the parent of the title text, so moving the title under another object
// in the layout changes what gets resized. With no title or no such parent it does nothing.
void SettingsUI::FitPanelToShownTab() {
  engine::Text* title = _titleText.Get();
  auto* body = title != nullptr ? dynamic_cast<engine::RectTransform*>(title->transform()->parent()) : nullptr;
  if (body == nullptr) return;
  const bool bare = (_currentTab == ESettingsTab::Mail && _mailList.empty()) || (_currentTab == ESettingsTab::Notice && _noticeList.empty());
  // Adding back what was trimmed earlier recovers the untrimmed height, so repeated calls do not
  // shrink the panel further. Say the full height is 1200 and the short one 800: an empty mail
  // page trims 400, leaving 800. On the next call full is 800 + 400 = 1200 again.
  const float full = body->sizeDelta().y + _panelTrim;
  // A panel already shorter than the short height gets a trim of 0 rather than a negative one, so
  // it is never stretched to reach it.
  const float trim = bare ? std::max(0.0f, full - LOBBY_POPUP_SHORT_HEIGHT) : 0.0f;
  if (trim == _panelTrim) return;
  // Passes the change, not the total. Going from a trim of 400 back to 0 passes -400, which gives
  // the height back. _panelTrim must be updated together with this call, or the next full height
  // comes out wrong.
  TrimPanelFoot(*body, trim - _panelTrim);
  _panelTrim = trim;
}

void SettingsUI::RefreshSettingsTab() {
  // Set without notifying, so drawing the stored volume does not run the slider handlers and push
  // a value to the audio groups.
  if (engine::Slider* slider = _bgmSlider.Get()) slider->SetValueWithoutNotify(_bgmVolume);
  if (engine::Slider* slider = _sfxSlider.Get()) slider->SetValueWithoutNotify(_sfxVolume);
  SetSettingsText(_languageText, GetCurrentLanguageName());
  RefreshSwitches();
  if (engine::Button* coupon = _couponButton.Get()) {
    auto* players = FindManagerQuietly<PlayerDataManager>();
    // Level 2 hides the coupon button and level 3 shows it. Without a player data manager the
    // level is unknown and the button stays hidden.
    coupon->gameObject()->SetActive(players != nullptr && players->CurrentLevel() >= COUPON_MIN_LEVEL);
  }
}

void SettingsUI::RefreshSwitches() {
  SetSettingsText(_vibrationText, SettingsText(_vibrationEnabled ? "vibration_setting_on" : "vibration_setting_off"));
  SetSettingsText(_notificationText, SettingsText(_notificationEnabled ? "notification_setting_on" : "notification_setting_off"));
  auto icons = [](const engine::Ref<engine::GameObject>& on, const engine::Ref<engine::GameObject>& off, bool enabled) {
    engine::GameObject* onIcon = on.Get();
    engine::GameObject* offIcon = off.Get();
    // The two icons are handled as a pair: if either is missing, neither is changed, and the text
    // alone tells the state.
    if (onIcon == nullptr || offIcon == nullptr) return;
    onIcon->SetActive(enabled);
    offIcon->SetActive(!enabled);
  };
  icons(_vibrationOnIcon, _vibrationOffIcon, _vibrationEnabled);
  icons(_notificationOnIcon, _notificationOffIcon, _notificationEnabled);
}

// Rewrites the panel's fixed captions on each opening, so they follow the language in force then.
// The language name itself is written by RefreshSettingsTab, and the on and off words come from
// RefreshSwitches.
void SettingsUI::WriteTexts() {
  SetSettingsText(_titleText, SettingsText("settings"));
  SetSettingsText(_settingsTab.label, SettingsText("settings_tab"));
  SetSettingsText(_mailTab.label, SettingsText("mail_tab"));
  SetSettingsText(_noticeTab.label, SettingsText("notice_tab"));
  SetSettingsText(_languageCaptionText, SettingsText("language"));
  SetSettingsText(_couponText, SettingsText("coupon"));
  SetSettingsText(_inquiryText, SettingsText("inquiry"));
  SetSettingsText(_termsText, SettingsText("terms_of_service"));
  SetSettingsText(_privacyText, SettingsText("privacy_policy"));
  SetSettingsText(_accountLinkText, SettingsText("account_link"));
  SetSettingsText(_mailExpiredText, SettingsText("mail_expired"));
  SetSettingsText(_receiveAllText, SettingsText("receive_all_mail"));
  SetSettingsText(_mailEmptyText, SettingsText("mail_empty"));
  SetSettingsText(_noticeEmptyText, SettingsText("notice_empty"));
  RefreshSwitches();
  SetSettingsText(_versionText, engine::DeviceInfo::AppVersion());
}

// Places the dot relative to the notice tab's label, so it needs the label's final text; Opened
// therefore calls it after WriteTexts.
void SettingsUI::SetUpNoticeRedDot() {
  engine::Button* button = _noticeTab.button.Get();
  if (button == nullptr) return;
  _noticeTabRedDot = RedDotComponent::BindFirstOrNew(button->gameObject(), NOTICE_RED_DOT_NODE);
  RedDotComponent* badge = _noticeTabRedDot.Get();
  if (badge == nullptr) return;
  // An unselected tab shows no face, so a dot on the tab's corner would float beside bare panel:
  // it stands just past the label's last letter instead, level with the letters' top.
  if (const engine::Text* label = _noticeTab.label.Get()) {
    const auto* box = label->GetComponent<engine::RectTransform>();
    // The text's preferred width can exceed its box, so it is capped at the box width to keep a
    // long translation from pushing the dot away from the tab.
    const float words = std::min(label->PreferredWidth(), box != nullptr ? box->sizeDelta().x : label->PreferredWidth());
    badge->_position = RedDotPosition::Custom;
    // Refreshed once before measuring, so that the dot's real width can be read below. If there is
    // no dot instance to measure, the maximum host size stands in.
    badge->RefreshAppearance();
    float side = RedDotComponent::HOST_FIT_MAX_SIZE;
    if (engine::GameObject* dot = badge->RedDotInstance())
      if (const auto* rect = dot->GetComponent<engine::RectTransform>()) side = rect->sizeDelta().x;
    // Offsets are measured from the middle. With a label 100 wide, font size 30 and a dot of 20, x
    // is 50 + 10 + 10 = 70 and y is (30 - 20) / 2 = 5. The dot's left edge is then at 60, ten past
    // the text's end at 50.
    badge->_customOffset = {words / 2.0f + side / 2.0f + NOTICE_RED_DOT_GAP, (label->fontSize() - side) / 2.0f};
    badge->RefreshAppearance();
  }
  // Registers only a badge that is not registered yet, since the bind above may hand back one that
  // already was.
  if (!badge->IsRegistered()) badge->RegisterToManager();
}

// ---- settings tab buttons ----

void SettingsUI::OnLanguageClicked() {
  PlaySettingsClick();
  if (UIManager* ui = _uiManager.Get()) ScreenTypeRegistry::Show(*ui, ScreenNames::LANGUAGE_SELECTION_POPUP_UI);
}

// Flips the working copy and redraws; the stored value follows when Closed saves.
void SettingsUI::OnVibrationClicked() {
  PlaySettingsClick();
  _vibrationEnabled = !_vibrationEnabled;
  RefreshSwitches();
}

void SettingsUI::OnNotificationClicked() {
  PlaySettingsClick();
  _notificationEnabled = !_notificationEnabled;
  RefreshSwitches();
}

void SettingsUI::OnAccountLinkClicked() {
  PlaySettingsClick();
  if (UIManager* ui = _uiManager.Get()) ui->Show<AccountManagementPopupUI>();
}

void SettingsUI::OnCouponClicked() {
  PlaySettingsClick();
  if (UIManager* ui = _uiManager.Get()) ui->Show<CouponInputPopupUI>();
}

void SettingsUI::OnInquiryClicked() {
  PlaySettingsClick();
  ServerManager* server = _serverManager.Get();
  // The manager may not have existed when the panel opened, so it is looked up once more before
  // giving up with a toast.
  if (server == nullptr) server = FindManagerQuietly<ServerManager>();
  if (server == nullptr) {
    ToastManager::ShowToast(SettingsText("inquiry_mail_failed"), SETTINGS_TOAST_SECONDS, ToastType::Default);
    return;
  }
  server->OpenInquiryEmail(std::nullopt);
}

// An unset or empty variable selects the fallback. A variable that is set but not https gives
// none; it does not fall back to the built-in address.
std::optional<std::string> SettingsUI::ConfiguredPageUrl(const char* envName, const char* fallback) {
  const char* configured = std::getenv(envName);
  std::string url = (configured != nullptr && *configured != '\0') ? std::string(configured) : std::string(fallback);
  if (url.rfind("https://", 0) != 0 || url.size() <= 8) return std::nullopt;
  return url;
}

void SettingsUI::OpenWebPage(const char* envName, const char* fallback) {
  try {
    const std::optional<std::string> url = ConfiguredPageUrl(envName, fallback);
    // Thrown to be caught just below, so a refused address and a failure while opening the page
    // share one log line and one toast.
    if (!url) throw std::invalid_argument(std::string(envName) + " is not an https address");
    engine::Application::OpenURL(*url);
  } catch (const std::exception& e) {
    RLog::LogError(std::string(SETTINGS_LOG) + "웹 URL 열기 실패: " + e.what());
    ToastManager::ShowToast(SettingsText("url_open_failed"), SETTINGS_TOAST_SECONDS, ToastType::Default);
  }
}

void SettingsUI::OnTermsOfServiceClicked() {
  PlaySettingsClick();
  OpenWebPage(TERMS_URL_ENV, DEFAULT_TERMS_URL);
}

void SettingsUI::OnPrivacyPolicyClicked() {
  PlaySettingsClick();
  OpenWebPage(PRIVACY_URL_ENV, DEFAULT_PRIVACY_URL);
}

void SettingsUI::OnCloseClicked() {
  // Looks the manager up afresh, so closing does not depend on the reference that Opened stored.
  if (UIManager* ui = FindManagerQuietly<UIManager>()) ui->Hide<SettingsUI>();
}

// Runs for each slider change: the audio group follows at once, while the stored value waits for
// Closed. Without an audio manager the new volume is still kept for saving.
void SettingsUI::OnBgmVolumeChanged(float value) {
  _bgmVolume = value;
  if (AudioManager* audio = _audioManager.Get()) audio->SetGroupVolume("Music", value);
}

void SettingsUI::OnSfxVolumeChanged(float value) {
  _sfxVolume = value;
  if (AudioManager* audio = _audioManager.Get()) audio->SetGroupVolume("SFX", value);
}

// ---- notice tab ----

void SettingsUI::SortNotices(std::vector<NoticeData>& notices) {
  auto ticks = [](const NoticeData& notice) -> std::optional<int64_t> {
    const std::optional<engine::DateTime> at = engine::DateTime::TryParseIso(notice.createdAt);
    if (!at) return std::nullopt;
    // Compared as universal ticks, so the order follows the instant rather than the written clock
    // time.
    return at->ToUniversalTime().Ticks();
  };
  std::stable_sort(notices.begin(), notices.end(), [&ticks](const NoticeData& a, const NoticeData& b) {
    const std::optional<int64_t> ta = ticks(a);
    const std::optional<int64_t> tb = ticks(b);
    // Dated entries come before undated ones. For undated, 1 May, 3 May the result is 3 May, 1
    // May, undated. Two undated entries compare as equal, and the stable sort leaves them in the
    // server's order.
    if (ta.has_value() != tb.has_value()) return ta.has_value();
    return ta.has_value() && *ta > *tb;
  });
}

engine::Task<> SettingsUI::LoadNoticeListAsync() {
  // The panel can be destroyed while the reply is awaited. This reference then reads null, and it
  // must be checked after the wait before any member is used.
  engine::Ref<SettingsUI> self(this);
  ServerManager* server = _serverManager.Get();
  if (server == nullptr) co_return;
  std::string loading = SettingsText("notice_loading");
  ServerLoadingPopupUI::Show(loading);
  try {
    auto reply = co_await server->GetNoticeListAsync();
    if (self.Get() != nullptr) {
      _noticeList.clear();
      // A missing reply, a server error or absent data all leave the list empty, so the tab shows
      // its empty text rather than the previous notices.
      if (reply && !reply->hasError && reply->data && reply->data->notices) {
        _noticeList = *reply->data->notices;
        SortNotices(_noticeList);
      }
      RefreshNoticeList();
    }
  } catch (const std::exception& e) {
    RLog::LogError(std::string(SETTINGS_LOG) + "공지사항 목록 로드 실패: " + e.what());
    if (self.Get() != nullptr) {
      _noticeList.clear();
      RefreshNoticeList();
    }
  }
  // Reached after success, after an exception and when the panel is gone, so each loading popup
  // shown above gets its matching hide.
  ServerLoadingPopupUI::Hide();
}

// Destroys the rows at once, so old and new rows never share the container during a rebuild. A row
// that was already destroyed reads as null and is skipped.
void SettingsUI::CleanupNoticeItems() {
  for (const engine::Ref<engine::GameObject>& row : _noticeItemObjects)
    if (engine::GameObject* go = row.Get()) engine::Object::DestroyImmediate(go);
  _noticeItemObjects.clear();
}

void SettingsUI::RefreshNoticeList() {
  CleanupNoticeItems();
  // Fitted before the empty check, because both outcomes need it: an empty list takes the short
  // panel and a filled one the full height.
  FitPanelToShownTab();
  if (_noticeList.empty()) {
    if (engine::Text* empty = _noticeEmptyText.Get()) empty->gameObject()->SetActive(true);
    return;
  }
  if (engine::Text* empty = _noticeEmptyText.Get()) empty->gameObject()->SetActive(false);
  engine::Transform* container = _noticeListContainer.Get();
  if (container == nullptr || _noticeItemPrefab == nullptr) return;
  for (const NoticeData& notice : _noticeList) {
    engine::GameObject* row = engine::Object::Instantiate(*_noticeItemPrefab, container);
    if (row == nullptr) continue;
    // Recorded before the row is set up, so CleanupNoticeItems can find it whichever branch below
    // handles it.
    _noticeItemObjects.emplace_back(row);
    if (auto* item = row->GetComponent<NoticeItemComponent>()) {
      item->SetupNoticeItem(notice, [this](const NoticeData& tapped) { OnNoticeItemClicked(tapped); });
      continue;
    }
    // Used for plain rows only. A creation time of 5 March gives "Title - 03/05"; one that does
    // not parse leaves nothing after the dash.
    std::string date;
    if (std::optional<engine::DateTime> at = engine::DateTime::TryParseIso(notice.createdAt))
      date = at->ToString("MM/dd").value_or(std::string());
    if (auto* text = row->GetComponentInChildren<engine::Text>()) text->SetText(notice.title + " - " + date);
    if (auto* button = row->GetComponentInChildren<engine::Button>()) {
      // Captures a copy of the notice, because the next load clears _noticeList and a reference
      // into it would dangle.
      button->onClick.Add(this, [this, notice] { OnNoticeItemClicked(notice); });
    }
  }
}

void SettingsUI::OnNoticeItemClicked(const NoticeData& notice) {
  PlaySettingsClick();
  if (UIManager* ui = _uiManager.Get()) ui->Show<NoticeDetailPopupUI>(UIParams{notice});
}

}  // namespace game
