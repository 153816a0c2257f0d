#pragma once
// The layouts of the common mail, notice, language, maintenance, description and rule popups
// ("UI/MailDetailPopupUI", "UI/NoticeDetailPopupUI", "UI/LanguageSelectionPopupUI",
// "UI/LanguageChangeConfirmPopupUI", "UI/MaintenanceNoticePopup", "UI/DescriptionPopup",
// "UI/RulePanelPopup", "UI/RulePanelPopup2"). Each root is named after its screen type and its elements after
// their fields ("TitleText", "ConfirmButton", ...), so drive scripts reach them by name.

namespace game {

struct CommonPopupTemplates {
  static void RegisterAll();
};

}  // namespace game
