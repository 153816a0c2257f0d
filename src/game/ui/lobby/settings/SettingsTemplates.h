#pragma once
// The built-in layout of the settings panel "UI/SettingsUI": "CloseButton" and the background
// close, the tab buttons "SettingsTabButton", "MailTabButton", "NoticeTabButton", the settings tab
// ("BgmSlider", "SfxSlider", "LanguageButton" with "LanguageText", "VibrationButton" with
// "VibrationText", "NotificationButton" with "NotificationText", "AccountLinkButton",
// "CouponButton", "InquiryButton", "TermsButton", "PrivacyButton", "VersionText"), the mail tab
// ("MailEmptyText", "ReceiveAllButton") and the notice tab with its list and its basic row
// "UI/SettingsNoticeItem". Plain colours; a template already registered at a path is left alone.

namespace game {

struct SettingsTemplates {
  static constexpr const char* NOTICE_ITEM_PATH = "UI/SettingsNoticeItem";
  static void RegisterAll();
};

}  // namespace game
