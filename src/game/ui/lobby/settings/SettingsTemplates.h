#pragma once
// The built-in layout of the settings panel "UI/SettingsUI": "CloseButton" and the background
// close, the tab buttons "SettingsTabButton", "MailTabButton", "NoticeTabButton", the settings tab
// ("BgmSlider", "SfxSlider", "LanguageButton" with "LanguageText", "VibrationButton" with
// "VibrationText", "NotificationButton" with "NotificationText", "AccountLinkButton",
// "CouponButton", "InquiryButton", "TermsButton", "PrivacyButton", "VersionText"), the mail tab
// ("MailList" with its rows "UI/SettingsMailItem", "MailEmptyText", "ReceiveAllButton") and the
// notice tab with its list and its rows "UI/SettingsNoticeItem" (the shared mail and notice row
// widgets). Plain colours; a template already registered at a path is left alone.

namespace game {

struct SettingsTemplates {
  static constexpr const char* NOTICE_ITEM_PATH = "UI/SettingsNoticeItem";
  static constexpr const char* MAIL_ITEM_PATH = "UI/SettingsMailItem";
  static void RegisterAll();
};

}  // namespace game
