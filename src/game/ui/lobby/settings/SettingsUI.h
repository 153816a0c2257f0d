#pragma once
// The settings panel, opened from the information bar's settings button: three tabs (settings,
// mail, notice) on the popup layer, destroyed on hide, so every opening starts from the stored
// settings and the settings tab.
//
// The settings tab: the music and effect volumes ("BGMVolume", "SFXVolume", default 0.8, applied
// to the audio groups while dragged), the vibration and notification switches ("VibrationEnabled",
// "NotificationEnabled": on only at exactly 1), the language label, account link, coupon entry
// (from level 3), the support mail, the terms and privacy pages and the version label. The
// working copies reach the local store only when the panel closes.
//
// The notice and mail tabs load their lists from the server at each switch to them: notices
// newest first; mails not received first, then unread, then newest. A row with the shared row
// widget (NoticeItemComponent, MailItemComponent) is handed its entry, a plain row shows the
// title. A mail row opens the mail popup, whose receive hands back the server's mailbox; the
// receive-all claims every mail that has rewards and is not received in one call, credits the
// reply's changedItems and shows them.
//
// The web pages are deployment settings (VORDAN_TERMS_URL, VORDAN_PRIVACY_URL, else the built-in
// addresses) and are opened only when they are https addresses. Main thread only.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/object/Ref.h"
#include "engine/object/Template.h"
#include "engine/tasks/Task.h"
#include "engine/ui/Color.h"
#include "game/meta/currency/ECurrencyType.h"
#include "game/meta/currency/RewardMap.h"
#include "game/server/services/MailService.h"
#include "game/server/services/NoticeService.h"
#include "game/ui/core/UIBase.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Slider;
class Text;
class Transform;
}  // namespace engine

namespace game {

class AudioManager;
class RedDotComponent;
class ServerManager;
class UIManager;

enum class ESettingsTab { Settings = 0, Mail = 1, Notice = 2 };

class SettingsUI : public UIBase {
 public:
  static constexpr const char* BGM_VOLUME_KEY = "BGMVolume";
  static constexpr const char* SFX_VOLUME_KEY = "SFXVolume";
  static constexpr const char* VIBRATION_KEY = "VibrationEnabled";
  static constexpr const char* NOTIFICATION_KEY = "NotificationEnabled";
  static constexpr float DEFAULT_VOLUME = 0.8f;
  static constexpr const char* NOTICE_RED_DOT_NODE = "Setting.Notice";
  // Room between the notice tab's label and its red dot.
  static constexpr float NOTICE_RED_DOT_GAP = 10.0f;
  static constexpr const char* TERMS_URL_ENV = "VORDAN_TERMS_URL";
  static constexpr const char* PRIVACY_URL_ENV = "VORDAN_PRIVACY_URL";
  static constexpr const char* DEFAULT_TERMS_URL = "https://vordan-game.example/terms";
  static constexpr const char* DEFAULT_PRIVACY_URL = "https://vordan-game.example/privacy";
  static constexpr int32_t COUPON_MIN_LEVEL = 3;

  struct TabElements {
    engine::Ref<engine::GameObject> content;
    engine::Ref<engine::Button> button;
    engine::Ref<engine::Text> label;
  };

  // ---- layout ----
  engine::Ref<engine::Button> _closeButton;
  engine::Ref<engine::Button> _backgroundCloseButton;
  engine::Ref<engine::Text> _titleText;
  TabElements _settingsTab;
  TabElements _mailTab;
  TabElements _noticeTab;
  engine::Ref<engine::Slider> _bgmSlider;
  engine::Ref<engine::Slider> _sfxSlider;
  engine::Ref<engine::Button> _languageButton;
  engine::Ref<engine::Text> _languageCaptionText;
  engine::Ref<engine::Text> _languageText;
  engine::Ref<engine::Button> _vibrationButton;
  engine::Ref<engine::Text> _vibrationText;
  engine::Ref<engine::GameObject> _vibrationOnIcon;
  engine::Ref<engine::GameObject> _vibrationOffIcon;
  engine::Ref<engine::Button> _notificationButton;
  engine::Ref<engine::Text> _notificationText;
  engine::Ref<engine::GameObject> _notificationOnIcon;
  engine::Ref<engine::GameObject> _notificationOffIcon;
  engine::Ref<engine::Button> _accountLinkButton;
  engine::Ref<engine::Text> _accountLinkText;
  engine::Ref<engine::Button> _couponButton;
  engine::Ref<engine::Text> _couponText;
  engine::Ref<engine::Button> _inquiryButton;
  engine::Ref<engine::Text> _inquiryText;
  engine::Ref<engine::Button> _termsButton;
  engine::Ref<engine::Text> _termsText;
  engine::Ref<engine::Button> _privacyButton;
  engine::Ref<engine::Text> _privacyText;
  engine::Ref<engine::Text> _versionText;
  // Mail tab.
  engine::Ref<engine::Transform> _mailListContainer;
  std::shared_ptr<const engine::GameObjectTemplate> _mailItemPrefab;
  engine::Ref<engine::Text> _mailExpiredText;
  engine::Ref<engine::Text> _mailEmptyText;
  engine::Ref<engine::Button> _receiveAllButton;
  engine::Ref<engine::Text> _receiveAllText;
  // Notice tab.
  engine::Ref<engine::Transform> _noticeListContainer;
  std::shared_ptr<const engine::GameObjectTemplate> _noticeItemPrefab;
  engine::Ref<engine::Text> _noticeEmptyText;
  engine::Color _dimmedColor{0.7f, 0.7f, 0.7f, 1.0f};

  void Opened(const UIParams& param) override;
  void Closed(const UIParams& param) override;

  void SwitchToTab(ESettingsTab tab, bool force = false);
  void LoadSettings();
  void SaveSettings();
  static std::string GetCurrentLanguageName();
  // The label of a locale code ("한국어" for codes the table lacks).
  static std::string LanguageNameOf(const std::string& localeCode);

  ESettingsTab CurrentTab() const { return _currentTab; }
  float BgmVolume() const { return _bgmVolume; }
  float SfxVolume() const { return _sfxVolume; }
  bool VibrationEnabled() const { return _vibrationEnabled; }
  bool NotificationEnabled() const { return _notificationEnabled; }
  const std::vector<NoticeData>& NoticeList() const { return _noticeList; }
  const std::vector<engine::Ref<engine::GameObject>>& NoticeItemObjects() const { return _noticeItemObjects; }

  // ---- buttons ----
  void OnLanguageClicked();
  void OnVibrationClicked();
  void OnNotificationClicked();
  void OnAccountLinkClicked();
  void OnCouponClicked();
  void OnInquiryClicked();
  void OnTermsOfServiceClicked();
  void OnPrivacyPolicyClicked();
  void OnCloseClicked();
  void OnBgmVolumeChanged(float value);
  void OnSfxVolumeChanged(float value);
  void OnNoticeItemClicked(const NoticeData& notice);
  void OnMailItemClicked(std::shared_ptr<MailData> mail);
  void OnReceiveAllMailClicked();

  // ---- mail tab ----
  engine::Task<> LoadMailListAsync();
  void RefreshMailList();
  void UpdateMailListFromServerData(const std::optional<std::vector<MailData>>& mails);
  engine::Task<> ReceiveAllMailAsync();
  void ShowReceivedRewards(const RewardMap& rewards);
  void CleanupMailItems();
  // Whole days left before the expiry text, never below 0; 0 when it does not parse.
  static int32_t CalculateExpiredDays(const std::string& expiredTime);
  // Not received first, then unread, then newer createdAt (an unparsable one counts as oldest).
  static void SortMails(std::vector<std::shared_ptr<MailData>>& mails);
  static bool IsReceivable(const MailData& mail) { return !mail.received && mail.HasRewards(); }
  const std::vector<std::shared_ptr<MailData>>& MailList() const { return _mailList; }
  const std::vector<engine::Ref<engine::GameObject>>& MailItemObjects() const { return _mailItemObjects; }
  bool IsReceivingAllMail() const { return _isReceivingAllMail; }

  // ---- notice tab ----
  engine::Task<> LoadNoticeListAsync();
  void RefreshNoticeList();
  void CleanupNoticeItems();
  // Newest createdAt first; an entry whose date does not parse goes after every dated one.
  static void SortNotices(std::vector<NoticeData>& notices);

  // The configured address of a page, or none when it is not an https address.
  static std::optional<std::string> ConfiguredPageUrl(const char* envName, const char* fallback);

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  TabElements* Tab(ESettingsTab tab);
  void BindButtons();
  void RefreshSettingsTab();
  void RefreshSwitches();
  void WriteTexts();
  void SetUpNoticeRedDot();
  void OpenWebPage(const char* envName, const char* fallback);
  // The panel takes its full height for the settings page and a page of rows, and a lobby popup's
  // short height for a mail or notice page with nothing listed, whose envelope and line need no
  // more: its foot comes up, its top down, everything on it keeps its distance from the top.
  void FitPanelToShownTab();

  ESettingsTab _currentTab = ESettingsTab::Settings;
  // How much FitPanelToShownTab has taken off the panel's height now.
  float _panelTrim = 0.0f;
  float _bgmVolume = DEFAULT_VOLUME;
  float _sfxVolume = DEFAULT_VOLUME;
  bool _vibrationEnabled = true;
  bool _notificationEnabled = true;
  engine::Ref<UIManager> _uiManager;
  engine::Ref<AudioManager> _audioManager;
  engine::Ref<ServerManager> _serverManager;
  engine::Ref<RedDotComponent> _noticeTabRedDot;
  std::vector<NoticeData> _noticeList;
  std::vector<engine::Ref<engine::GameObject>> _noticeItemObjects;
  std::vector<std::shared_ptr<MailData>> _mailList;
  std::vector<engine::Ref<engine::GameObject>> _mailItemObjects;
  bool _isReceivingAllMail = false;
};

}  // namespace game
