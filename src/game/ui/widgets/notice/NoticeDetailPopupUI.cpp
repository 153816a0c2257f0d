/*
 * Turns one notice into a filled and sized popup and carries out the action encoded in its click
 * text. OnCreate wires the buttons and sets the hidden starting state; Opened then stores the
 * notice, fills the widgets and starts the pop-in, which Closed and OnDestroy both stop.
 * FillScreen depends on its order: the converted text has to be set before the panel is measured
 * around it, and the scroll position is reset a frame later. ParseClickAction decides both whether
 * the action button shows and what it does, so the two cannot disagree.
 */
#include "game/ui/widgets/notice/NoticeDetailPopupUI.h"

#include <algorithm>
#include <exception>

#include "engine/ui/RectTransform.h"
#include "engine/object/GameObject.h"
#include "engine/tasks/Awaitables.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/util/DateTime.h"
#include "engine/util/String.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/save/PlayerDataManager.h"
#include "game/services/audio/AudioUtils.h"
#include "game/social/SocialUi.h"
#include "game/ui/core/UIManager.h"
#include "game/ui/lobby/AcquisitionRouteManager.h"
#include "game/ui/widgets/LayoutHelpers.h"
#include "game/ui/widgets/UIParamValues.h"
#include "game/ui/widgets/notice/TextLinkHandlers.h"

namespace game {

const std::regex& NoticeDetailPopupUI::MarkdownLinkRegex() {
  // The target needs a scheme and a colon and ends at the first space or closing bracket.
  // "[Help](app:help)" gives the label "Help" and the target "app:help", while "[Help](help)" has
  // no scheme and stays plain text. The pattern is static because building a regex is costly; it
  // is built on the first call.
  static const std::regex pattern(R"(\[([^\]]+)\]\(([a-zA-Z][a-zA-Z0-9+\-.]*:[^\s)]+)\))");
  return pattern;
}

std::string NoticeDetailPopupUI::ConvertMarkdownLinks(const std::string& text, const std::string& colorHex) {
  try {
    // colorHex becomes part of the replacement format, where a dollar sign introduces a group
    // reference, so the colour must not contain one.
    return std::regex_replace(text, MarkdownLinkRegex(), "<link=\"$2\"><color=" + colorHex + ">$1</color></link>");
  } catch (const std::exception&) {
    // std::regex may throw while matching, for instance when it runs out of stack or complexity
    // budget. The notice is then shown with its links unconverted instead of failing to open.
    return text;
  }
}

// Returns an action only when it can be played in full; any doubt gives none, and FillScreen then
// hides the action button. Parts after the second are ignored, so "CUSTOM_ACTION|A|B" is read with
// the argument "A".
std::optional<NoticeDetailPopupUI::NoticeAction> NoticeDetailPopupUI::ParseClickAction(const std::string& clickAction) {
  if (engine::str::IsNullOrWhiteSpace(clickAction)) return std::nullopt;
  const std::vector<std::string> parts = engine::str::Split(clickAction, "|");
  if (parts.size() < 2) return std::nullopt;
  const std::optional<ENoticeActionType> kind = engine::EnumTryParse<ENoticeActionType>(parts[0]);
  if (!kind || !engine::EnumIsDefined(*kind)) return std::nullopt;
  NoticeAction action{*kind, parts[1], EAcquisitionRouteType::Default};
  if (action.argument.empty()) return std::nullopt;
  if (*kind == ENoticeActionType::CUSTOM_ACTION) {
    // The route name is resolved here and not at the tap, so an unknown name already counts as no
    // action and no dead button is offered.
    const std::optional<EAcquisitionRouteType> route = engine::EnumFromName<EAcquisitionRouteType>(parts[1], true);
    if (!route) return std::nullopt;
    action.route = *route;
  }
  return action;
}

std::string NoticeDetailPopupUI::TableText(const char* key) {
  return LocalizationManager::GetLocalizedText(LOCALIZATION_TABLE, key);
}

void NoticeDetailPopupUI::OnCreate() {
  UIBase::OnCreate();
  uiPosition = eUIPosition::Popup;
  for (engine::Button* button : {_backgroundButton.Get(), _closeButton.Get(), _confirmButton.Get()})
    if (button != nullptr) button->onClick.Add(this, [this] { OnCloseClicked(); });
  if (engine::Button* action = _actionButton.Get()) action->onClick.Add(this, [this] { OnActionButtonClicked(); });
  // Zero scale and zero alpha keep the panel and its background unseen until Opened plays the
  // pop-in.
  if (engine::GameObject* container = _popupContainer.Get()) container->transform()->SetLocalScale({0.0f, 0.0f});
  if (engine::CanvasGroup* background = _backgroundCanvasGroup.Get()) background->SetAlpha(0.0f);
  if (engine::ScrollRect* scroll = _contentScrollRect.Get()) scroll->SetVerticalNormalizedPosition(1.0f);
  if (engine::Text* content = _contentText.Get()) {
    NoticeContentLinkHandler* handler = content->GetComponent<NoticeContentLinkHandler>();
    // A handler already fitted to the text is reused, since a second one would react to the same
    // tap again.
    if (handler == nullptr) handler = content->gameObject()->AddComponent<NoticeContentLinkHandler>();
    handler->_text = content;
    _contentLinkHandler = handler;
  }
}

void NoticeDetailPopupUI::Opened(const UIParams& param) {
  UIBase::Opened(param);
  _uiManager = FindManagerQuietly<UIManager>();
  const bool* alert = UIParamAt<bool>(param, 1);
  _isAlertMode = alert != nullptr && *alert;
  if (const NoticeData* notice = UIParamAt<NoticeData>(param, 0)) {
    _noticeData = *notice;
    FillScreen();
    if (!_isAlertMode)
      if (PlayerDataManager* player = FindManagerQuietly<PlayerDataManager>()) player->MarkNoticeAsRead(notice->_id);
  }
  // Started after FillScreen, so the panel already has its fitted size when it scales in.
  social_ui::PlayPopIn(_showSequence, *this, _popupContainer.Get(), _backgroundCanvasGroup.Get(), _animationDuration, {});
}

void NoticeDetailPopupUI::FillScreen() {
  if (!_noticeData) return;
  const NoticeData& notice = *_noticeData;
  if (engine::Text* title = _titleText.Get()) title->SetText(notice.title.empty() ? TableText("title_missing") : notice.title);
  if (engine::Text* date = _dateText.Get()) {
    std::optional<std::string> shown;
    // A creation time that does not parse leaves shown empty, and the "date_missing" text takes
    // its place.
    if (const std::optional<engine::DateTime> created = engine::DateTime::TryParseIso(notice.createdAt))
      shown = created->ToString(TableText("date_format"));
    date->SetText(shown ? *shown : TableText("date_missing"));
  }
  if (engine::Text* content = _contentText.Get()) {
    content->SetRichText(true);
    // Rich text has to be on, or the converted link and colour tags would appear as literal
    // characters.
    content->SetText(ConvertMarkdownLinks(notice.content.empty() ? TableText("content_missing") : notice.content,
                                          _linkColorHex));
    FitPanelToText();
    // The new content may have gained or lost links, so whether the text catches touches is worked
    // out again once its layout has caught up.
    if (NoticeContentLinkHandler* handler = _contentLinkHandler.Get()) handler->RefreshTouchStateNextFrame();
  }
  const bool hasAction = ParseClickAction(notice.click_action).has_value();
  if (engine::Button* action = _actionButton.Get()) action->gameObject()->SetActive(hasAction);
  if (engine::Button* confirm = _confirmButton.Get())
    if (auto* rect = confirm->GetComponent<engine::RectTransform>()) {
      engine::Vector2 place = rect->anchoredPosition();
      // The template's x is remembered once, before the first move, because centring overwrites
      // it. With a template x of 180, a notice without an action puts the button at 0, and a later
      // one with an action finds 180 again.
      if (!_confirmButtonX) _confirmButtonX = place.x;
      place.x = hasAction && _actionButton ? *_confirmButtonX : 0.0f;
      rect->SetAnchoredPosition(place);
    }
  if (_contentScrollRect) ResetScrollNextFrameAsync().Forget();
}

void NoticeDetailPopupUI::FitPanelToText() {
  engine::GameObject* panel = _popupContainer.Get();
  engine::ScrollRect* scroll = _contentScrollRect.Get();
  engine::Text* content = _contentText.Get();
  if (panel == nullptr || scroll == nullptr || content == nullptr) return;
  auto* panelRect = panel->GetComponent<engine::RectTransform>();
  auto* viewRect = scroll->gameObject()->GetComponent<engine::RectTransform>();
  if (panelRect == nullptr || viewRect == nullptr) return;
  // Measured from the text just set, so this method must run after SetText. The clamp below bounds
  // only the requested view height: a text of 80 asks for 160, one of 1500 asks for 990.
  const float textHeight = content->PreferredHeight();
  // The panel takes one of the heights whose edges miss the lobby's labels under it; the text
  // view takes what the panel leaves it.
  const float viewHeight = LobbyPopupAreaHeight(*panelRect, *viewRect, std::clamp(textHeight, MIN_CONTENT_HEIGHT, MAX_CONTENT_HEIGHT));
  FitPanelAroundArea(*panelRect, *viewRect, viewHeight);
  // The scrolled body is never lower than the view, which gives a short text room to be centred.
  // If the view gets 160, a text of 80 has a body of 160; if it gets 990, a text of 1500 keeps
  // 1500 and scrolls over the remaining 510.
  const float bodyHeight = std::max(textHeight, viewHeight);
  if (engine::RectTransform* body = scroll->content()) body->SetSizeDelta({body->sizeDelta().x, bodyHeight});
  if (engine::RectTransform* text = content->rectTransform())
    text->SetSizeDelta({text->sizeDelta().x, bodyHeight});
  // A notice shorter than its well reads in the well's middle rather than over an empty foot; a
  // longer one starts at the top and scrolls.
  content->SetAlignment(textHeight < viewHeight ? engine::TextAlignment::Left : engine::TextAlignment::TopLeft);
}

engine::Task<> NoticeDetailPopupUI::ResetScrollNextFrameAsync() {
  co_await engine::NextFrame();
  // The popup can be destroyed during the frame's wait, so no member may be touched before this
  // check.
  if (IsDestroyed()) co_return;
  engine::ScrollRect* scroll = _contentScrollRect.Get();
  if (scroll == nullptr) co_return;
  // Rebuilt from the inside out: the text first, then the content that holds it. The normalized
  // position is relative to the content's height, so it is set last; 1 is the top.
  if (engine::Text* content = _contentText.Get()) engine::LayoutRebuilder::ForceRebuildLayoutImmediate(content->rectTransform());
  if (engine::RectTransform* list = scroll->content()) engine::LayoutRebuilder::ForceRebuildLayoutImmediate(list);
  scroll->SetVerticalNormalizedPosition(1.0f);
}

void NoticeDetailPopupUI::OnActionButtonClicked() {
  AudioUtils::PlaySFXUnscaled("ButtonClick", 1.0f, 1.0f).Forget();
  if (_noticeData) {
    // Parsed again from the stored notice. If no action results, or no route manager is found,
    // nothing is run, but the popup still closes below.
    if (const std::optional<NoticeAction> action = ParseClickAction(_noticeData->click_action)) {
      if (action->type == ENoticeActionType::OPEN_URL) {
        NoticeContentLinkHandler::OpenLinkTarget(action->argument, "NoticeDetailPopupUI", false);  // clicked above
      } else if (AcquisitionRouteManager* routes = FindManagerQuietly<AcquisitionRouteManager>()) {
        routes->ExecuteAcquisitionRoute(action->route);
      }
    }
  }
  if (UIManager* ui = _uiManager.Get()) ui->Hide<NoticeDetailPopupUI>();
}

void NoticeDetailPopupUI::OnCloseClicked() {
  AudioUtils::PlaySFXUnscaled("ButtonClick", 1.0f, 1.0f).Forget();
  if (UIManager* ui = _uiManager.Get()) ui->Hide<NoticeDetailPopupUI>();
}

void NoticeDetailPopupUI::Closed(const UIParams& param) {
  social_ui::KillPopIn(_showSequence);
  UIBase::Closed(param);
}

void NoticeDetailPopupUI::OnDestroy() {
  // Repeated here because destruction need not come through Closed, and a running sequence would
  // go on driving the popup's widgets.
  social_ui::KillPopIn(_showSequence);
  UIBase::OnDestroy();
}

}  // namespace game
