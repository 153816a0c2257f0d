#pragma once
// One server notice in a popup (Popup layer): title, date, a scrollable content text whose
// Markdown links ("[label](scheme:target)") become tappable coloured links, and an optional
// action button from the notice's click_action ("OPEN_URL|address" or "CUSTOM_ACTION|route").
// Opened with [0] the NoticeData and [1] optionally true for alert mode (the lobby's arrival
// alerts); in list mode the notice is recorded as read while the popup opens, in alert mode never.
// Background, close and confirm buttons close it; the action button acts, then closes it. An
// address (a content link or the OPEN_URL action) is opened only when it is an https address
// with a host. Main thread only.

#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "engine/object/Ref.h"
#include "engine/tasks/Task.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/util/Enum.h"
#include "game/meta/currency/EAcquisitionRouteType.h"
#include "game/server/services/NoticeService.h"
#include "game/ui/core/UIBase.h"

namespace game {

class NoticeContentLinkHandler;
class UIManager;

#define ENOTICE_ACTION_TYPE_MEMBERS(X) X(OPEN_URL, 0) X(CUSTOM_ACTION, 1)
VORDAN_ENUM(ENoticeActionType, int32_t, ENOTICE_ACTION_TYPE_MEMBERS)

class NoticeDetailPopupUI : public UIBase {
 public:
  static constexpr const char* LOCALIZATION_TABLE = "LocalizationTables";
  static constexpr float MIN_CONTENT_HEIGHT = 160.0f;
  static constexpr float MAX_CONTENT_HEIGHT = 990.0f;

  engine::Ref<engine::GameObject> _popupContainer;
  engine::Ref<engine::CanvasGroup> _backgroundCanvasGroup;
  engine::Ref<engine::Button> _backgroundButton;
  engine::Ref<engine::Text> _titleText;
  engine::Ref<engine::Text> _dateText;
  engine::Ref<engine::ScrollRect> _contentScrollRect;
  engine::Ref<engine::Text> _contentText;
  engine::Ref<engine::Button> _closeButton;
  engine::Ref<engine::Button> _confirmButton;
  engine::Ref<engine::Button> _actionButton;
  float _animationDuration = 0.3f;
  std::string _linkColorHex = "#4A9EFF";

  // The link pattern: group 1 the label, group 2 the target.
  static const std::regex& MarkdownLinkRegex();
  // Every Markdown link of the text as <link="TARGET"><color=COLOUR>LABEL</color></link>.
  static std::string ConvertMarkdownLinks(const std::string& text, const std::string& colorHex);

  // A playable click action: its kind and argument (the route's name for CUSTOM_ACTION).
  struct NoticeAction {
    ENoticeActionType type = ENoticeActionType::OPEN_URL;
    std::string argument;
    EAcquisitionRouteType route = EAcquisitionRouteType::Default;
  };
  static std::optional<NoticeAction> ParseClickAction(const std::string& clickAction);

  const std::optional<NoticeData>& Notice() const { return _noticeData; }
  bool IsAlertMode() const { return _isAlertMode; }

  void OnActionButtonClicked();
  void OnCloseClicked();

 protected:
  void OnCreate() override;
  void Opened(const UIParams& param) override;
  void Closed(const UIParams& param) override;
  void OnDestroy() override;

 private:
  void FillScreen();
  // Sizes the text's viewport to the notice (between a few lines and the tallest the screen
  // takes) and draws the panel's top and foot in or out with it; a longer notice scrolls.
  void FitPanelToText();
  engine::Task<> ResetScrollNextFrameAsync();
  static std::string TableText(const char* key);

  std::optional<NoticeData> _noticeData;
  engine::SequencePtr _showSequence;
  bool _isAlertMode = false;
  engine::Ref<NoticeContentLinkHandler> _contentLinkHandler;
  engine::Ref<UIManager> _uiManager;
  // Where the template put the confirm button beside the action button; alone it stands centred.
  std::optional<float> _confirmButtonX;
};

}  // namespace game
