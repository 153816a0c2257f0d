/*
 * Lays out the game's common popups in code, one builder function per popup type. RegisterAll
 * pairs each type with its builder; a builder is given an empty root object, hangs the dimmed
 * background, the panel and the widgets under it, and puts the popup component on the root. The
 * widgets the component works with are then stored in its fields, so the layout stays here and the
 * behaviour stays in the popup's class. The builders share no mutable state, only the colours and
 * the two helpers for backdrop and panel. Texts that depend on what is shown are left empty here.
 */
#include "game/ui/widgets/popups/CommonPopupTemplates.h"

#include <memory>

#include "engine/object/GameObject.h"
#include "engine/object/Template.h"
#include "engine/tween/Ease.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiCheck.h"
#include "game/ui/core/UIBehaviors.h"
#include "game/ui/core/UITemplates.h"
#include "game/ui/core/UiStyle.h"
#include "game/ui/widgets/WidgetTemplates.h"
#include "game/ui/widgets/language/LanguageSelectionPopupUI.h"
#include "game/ui/widgets/mail/MailDetailPopupUI.h"
#include "game/ui/widgets/notice/NoticeDetailPopupUI.h"
#include "game/ui/widgets/LayoutHelpers.h"
#include "game/ui/widgets/popups/DescriptionPopup.h"
#include "game/ui/widgets/popups/MaintenanceNoticePopup.h"
#include "game/ui/widgets/popups/RulePanelPopup.h"
#include "game/ui/widgets/showcase/EventShowcasePopup.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/ui/core/ScreenTypeRegistry.h"

namespace game {

namespace {

using engine::Vector2;

constexpr engine::Color COMMON_POPUP_PANEL{0.16f, 0.17f, 0.2f, 1.0f};
constexpr engine::Color COMMON_POPUP_BUTTON = UiStyle::PRIMARY_BUTTON_COLOR;
// The quieter grey marks a button that leaves the popup, be it the corner X or the cancel button
// of the language confirmation, against the primary colour on the buttons that act.
constexpr engine::Color COMMON_POPUP_CLOSE{0.35f, 0.35f, 0.4f, 1.0f};
// The panel starts at 85% of its size on opening. The opening time is a little longer than the
// closing one, and both go into the behaviour lists in BuildLanguageChangeConfirmPopup.
constexpr float LANGUAGE_CONFIRM_POP_SCALE = 0.85f;
constexpr float LANGUAGE_CONFIRM_OPEN_DURATION = 0.2f;
constexpr float LANGUAGE_CONFIRM_CLOSE_DURATION = 0.15f;

// The full-screen dimmed background that closes the popup, with its alpha group.
struct CommonBackdrop {
  engine::Button* button;
  // Sits on the dim object and not on the root, so changing its alpha fades the background alone
  // and leaves the panel, a sibling, as it is.
  engine::CanvasGroup* group;
};
// Also gives the root its stretched rectangle, so a builder calls this once, before it makes the
// panel, and adds no RectTransform of its own. The pointers returned are plain references to
// components that belong to the dim object; they are good for as long as that object lives.
CommonBackdrop MakeCommonBackdrop(engine::GameObject& root, const char* name) {
  root.AddComponent<engine::RectTransform>()->Stretch();
  engine::GameObject* dim = engine::GameObject::Create(name, root.transform());
  dim->AddComponent<engine::RectTransform>()->Stretch();
  UITemplates::Veil(UITemplates::Fill(*dim, UITemplates::DIM_COLOR, true));
  auto* group = dim->AddComponent<engine::CanvasGroup>();
  return {dim->AddComponent<engine::Button>(), group};
}

// The fill puts an Image on the panel, which is what the builders that want a frame fetch again
// with GetComponent and pass to PopupFrame. The size is set around the panel's centre, and the
// widgets' positions in the builders are offsets from that centre.
engine::GameObject* MakeCommonPanel(engine::GameObject& root, const char* name, Vector2 size) {
  engine::GameObject* panel = UITemplates::Element(root, name, size);
  UITemplates::Fill(*panel, COMMON_POPUP_PANEL, true);
  return panel;
}

// Builds the whole tree first and attaches the popup component last, when each widget it is to
// hold exists. Title, date and body start without text; the component is given the labels to fill.
void BuildNoticeDetailPopup(engine::GameObject& root) {
  root.SetName("NoticeDetailPopupUI");
  CommonBackdrop backdrop = MakeCommonBackdrop(root, "BackgroundButton");
  // A framed notice: the title on its band, the date under it, the text in a scroll view sized to
  // a notice's usual length (a longer one scrolls), the buttons at the foot. The notice opens over
  // the lobby, so it keeps to a lobby popup's width and short height.
  engine::GameObject* panel = MakeCommonPanel(root, "PopupContainer", {LOBBY_POPUP_WIDTH, LOBBY_POPUP_SHORT_HEIGHT});
  // Measured from the panel's centre, the view is centred at 20 and so spans -245 to 285. The date
  // (60 high at 335) ends at 305 and the buttons (120 high at -395) begin at -335, which leaves 20
  // above the view and 90 below. A change to any of these heights or positions has to keep those
  // gaps from going negative.
  constexpr float NOTICE_VIEW_HEIGHT = 530.0f;  // what the short panel leaves between the date and the buttons
  UITemplates::PopupFrame(panel->GetComponent<engine::Image>());
  // The close button in the frame's corner, the band beside it.
  constexpr float CLOSE_SIDE = 100.0f;
  const float headY = UiStyle::TitleBandY(LOBBY_POPUP_SHORT_HEIGHT);
  // The band is narrowed by the room the close button takes. The title label shares the band's
  // centre and is Space(4) narrower, so its text stays inside the band's ends.
  const float bandWidth = UiStyle::TitleBandWidthBesideClose(LOBBY_POPUP_WIDTH, CLOSE_SIDE);
  engine::GameObject* band = UITemplates::Element(*panel, "TitleBand", {bandWidth, UiStyle::TITLE_BAND_HEIGHT}, {0.0f, headY});
  UITemplates::TitleBand(UITemplates::Fill(*band, engine::Color::White()));
  engine::Text* title = UITemplates::Label(*panel, "TitleText", {bandWidth - UiStyle::Space(4), 110.0f}, {0.0f, headY}, 50.0f);
  engine::Text* date = UITemplates::Label(*panel, "DateText", {820.0f, 60.0f}, {0.0f, 335.0f}, 32.0f);
  engine::Button* close = UITemplates::LabelledButton(
      *panel, "CloseButton", {CLOSE_SIDE, CLOSE_SIDE},
      {UiStyle::CloseButtonX(LOBBY_POPUP_WIDTH, CLOSE_SIDE), UiStyle::CloseButtonY(LOBBY_POPUP_SHORT_HEIGHT, CLOSE_SIDE)},
      COMMON_POPUP_CLOSE, "X", 44.0f);
  engine::GameObject* view = UITemplates::Element(*panel, "ContentScrollRect", {880.0f, NOTICE_VIEW_HEIGHT}, {0.0f, 20.0f});
  // The text's well, a shade darker than the panel, holds a short notice and a long one alike.
  UITemplates::Fill(*view, {0.0f, 0.0f, 0.0f, 0.2f});
  auto* scroll = view->AddComponent<engine::ScrollRect>();
  view->AddComponent<engine::RectMask2D>();  // what scrolls past the viewport is cut off
  scroll->horizontal = false;
  // The content starts exactly as high as the viewport, so with nothing more to show there is no
  // distance to scroll.
  engine::GameObject* body = UITemplates::Element(*view, "Content", {880.0f, NOTICE_VIEW_HEIGHT});
  auto* bodyRect = body->GetComponent<engine::RectTransform>();
  // Anchored along the viewport's top edge with the pivot on its own top edge, so any added height
  // goes downward and the first line stays where reading begins. With a centred pivot a long
  // notice would grow both ways and push its beginning above the viewport.
  bodyRect->SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
  bodyRect->SetPivot({0.5f, 1.0f});
  scroll->SetContent(bodyRect);
  // The words keep a margin off the well's sides, as a page's text does.
  engine::Text* content = UITemplates::Label(*body, "ContentText", {820.0f, NOTICE_VIEW_HEIGHT}, {}, 38.0f);
  content->SetAlignment(engine::TextAlignment::TopLeft);
  content->SetWordWrapping(true);
  // Markup tags inside a notice's text are applied as styling and not printed as letters.
  content->SetRichText(true);
  // The two foot buttons are 400 wide at -220 and 220, so they cover -420 to -20 and 20 to 420
  // with a gap of 40. Their captions are looked up while the builder runs and are therefore in the
  // language current at that moment.
  engine::Button* action = UITemplates::LabelledButton(*panel, "ActionButton", {400.0f, 120.0f}, {-220.0f, -395.0f},
                                                       COMMON_POPUP_BUTTON, LocalizationManager::GetLocalizedText("notice_action_button"), 40.0f);
  engine::Button* confirm = UITemplates::LabelledButton(*panel, "ConfirmButton", {400.0f, 120.0f}, {220.0f, -395.0f},
                                                        COMMON_POPUP_BUTTON, LocalizationManager::GetLocalizedText("confirm"), 40.0f);

  auto* popup = root.AddComponent<NoticeDetailPopupUI>();
  popup->_popupContainer = panel;
  popup->_backgroundCanvasGroup = backdrop.group;
  popup->_backgroundButton = backdrop.button;
  popup->_titleText = title;
  popup->_dateText = date;
  popup->_contentScrollRect = scroll;
  popup->_contentText = content;
  popup->_closeButton = close;
  popup->_confirmButton = confirm;
  popup->_actionButton = action;
}

// Stacks three blocks down a panel 1300 high: the text from 460 to -100, the reward section from
// -130 to -390, and the receive button from -475 to -605, with the panel's edge at -650. There is
// no title label; the text takes that room.
void BuildMailDetailPopup(engine::GameObject& root) {
  root.SetName("MailDetailPopupUI");
  CommonBackdrop backdrop = MakeCommonBackdrop(root, "BackgroundButton");
  engine::GameObject* panel = MakeCommonPanel(root, "PopupContainer", {UiStyle::DIALOG_WIDTH, 1300.0f});
  engine::Button* close = UITemplates::LabelledButton(*panel, "CloseButton", {100.0f, 100.0f}, {},
                                                      COMMON_POPUP_CLOSE, "X", 44.0f);
  // The corner is worked out from the size passed in, not read from the panel, so this size must
  // be changed together with the one given to MakeCommonPanel above. The same holds for the other
  // popups that use CornerCloseButton.
  UITemplates::CornerCloseButton(*close, {UiStyle::DIALOG_WIDTH, 1300.0f});
  engine::Text* content = UITemplates::Label(*panel, "ContentText", {880.0f, 560.0f}, {0.0f, 180.0f}, 38.0f);
  content->SetAlignment(engine::TextAlignment::TopLeft);
  content->SetWordWrapping(true);
  // The section wraps the row of rewards, and the popup is given both: the section as the block to
  // treat as a whole, the row inside it as the parent for the single items.
  engine::GameObject* section = UITemplates::Element(*panel, "RewardSection", {900.0f, 260.0f}, {0.0f, -260.0f});
  engine::GameObject* items = UITemplates::Element(*section, "RewardItemsContent", {900.0f, 240.0f});
  // The group sets the items side by side, 12 apart and centred, so whoever adds an item display
  // need not work out a position, and one reward sits in the middle just as several do.
  auto* row = items->AddComponent<engine::HorizontalLayoutGroup>();
  row->spacing = 12.0f;
  row->childAlignment = engine::Alignment::Center;
  engine::Text* label = nullptr;
  // TextButton hands the caption back through the last argument, and it is used straight away. The
  // caption is empty here because the popup sets it through _receiveButtonText.
  engine::Button* receive = UITemplates::TextButton(*panel, "ReceiveButton", {460.0f, 130.0f}, {0.0f, -540.0f},
                                                    COMMON_POPUP_BUTTON, "", 42.0f, &label);
  // The caption lies on top of the button, so it is taken out of pointer hits and the button's own
  // graphic receives them.
  label->SetRaycastTarget(false);
  label->SetName("ReceiveButtonText");

  auto* popup = root.AddComponent<MailDetailPopupUI>();
  popup->_popupContainer = panel;
  popup->_backgroundCanvasGroup = backdrop.group;
  popup->_backgroundButton = backdrop.button;
  popup->_closeButton = close;
  popup->_contentText = content;
  popup->_rewardSection = section;
  popup->_rewardItemsContent = items->GetComponent<engine::RectTransform>();
  // The lookup happens while this builder runs, so the item display's template has to be
  // registered by then.
  popup->_itemDisplayPrefab = engine::Templates::Find(WidgetTemplates::ItemDisplayPath());
  popup->_receiveButton = receive;
  popup->_receiveButtonText = label;
}

// Unlike the popups with a backdrop button, the dim here carries no Button and none is handed to
// the component: the popup is given only its close and confirm buttons.
void BuildMaintenanceNoticePopup(engine::GameObject& root) {
  root.SetName("MaintenanceNoticePopup");
  root.AddComponent<engine::RectTransform>()->Stretch();
  UITemplates::Dim(root);
  // The panel stacks its title, message and button and fits them: a message longer than its
  // usual box grows the message rectangle and the panel with it, and the background (laid out
  // first) stretches over the whole panel.
  engine::GameObject* panel = MakeCommonPanel(root, "MainPanelRect", {UiStyle::DIALOG_WIDTH, 760.0f});
  // The column's rows at their usual size add up to the panel's starting height: padding 60 + 50,
  // title 100, message 360, button 130 and two gaps of 30 make 760. Width control is off so that
  // each row keeps its own width (800, 860 and 420) and is not stretched to the panel's.
  auto* column = panel->AddComponent<engine::VerticalLayoutGroup>();
  column->padding = {50.0f, 50.0f, 60.0f, 50.0f};
  column->spacing = 30.0f;
  column->childAlignment = engine::Alignment::Top;
  column->childControlWidth = false;
  column->childForceExpandWidth = false;
  column->childForceExpandHeight = false;
  // Sets the panel's height to the sum the column arrives at. A message that needs 500 in place of
  // 360 gives 110 + 100 + 500 + 130 + 60 = 900.
  panel->AddComponent<engine::ContentSizeFitter>()->verticalFit = engine::ContentSizeFitter::FitMode::PreferredSize;
  engine::GameObject* background = UITemplates::Element(*panel, "ImageBGRect", {960.0f, 760.0f});
  background->GetComponent<engine::RectTransform>()->Stretch();
  // Without this the column would count the background as its first row, and the title would be
  // pushed down by its height. Being stretched, it follows the panel's size instead.
  background->AddComponent<engine::LayoutElement>()->ignoreLayout = true;
  engine::Text* title = UITemplates::Label(*panel, "TitleText", {800.0f, 100.0f}, {}, 50.0f);
  // States the row's height outright, so the title counts as 100 in the column whatever its text
  // would ask for. The confirm button does the same with 130.
  title->gameObject()->AddComponent<engine::LayoutElement>()->preferredHeight = 100.0f;
  // From the panel's top-right corner, the style sheet's margin in (a dialog of no size puts its
  // corner at the anchor).
  engine::Button* close = UITemplates::LabelledButton(*panel, "CloseButton", {100.0f, 100.0f},
                                                      {}, COMMON_POPUP_CLOSE, "X", 44.0f);
  auto* closeRect = close->GetComponent<engine::RectTransform>();
  // With both anchors on the corner the button keeps its distance from the top right when the
  // fitter changes the panel's height; an offset from the centre would go wrong as soon as a long
  // message came.
  closeRect->SetAnchors({1.0f, 1.0f}, {1.0f, 1.0f});
  closeRect->SetAnchoredPosition({UiStyle::CloseButtonX(0.0f, 100.0f), UiStyle::CloseButtonY(0.0f, 100.0f)});
  // Keeps the button out of the column, where it would otherwise become a row between title and
  // message.
  close->gameObject()->AddComponent<engine::LayoutElement>()->ignoreLayout = true;
  // The message keeps its letters' size and wraps; its rectangle is at least the usual box.
  engine::GameObject* message = UITemplates::Element(*panel, "ContentRect", {860.0f, 360.0f});
  // This inner group carries the text's preferred height up to the message rectangle, and from
  // there the outer column and the fitter pass it on to the panel. The minimum of 360 below is the
  // floor that keeps a one-line message from shrinking the popup.
  auto* lines = message->AddComponent<engine::VerticalLayoutGroup>();
  lines->childForceExpandHeight = false;
  message->AddComponent<engine::LayoutElement>()->minHeight = 360.0f;
  engine::Text* content = UITemplates::Label(*message, "ContentText", {860.0f, 360.0f}, {}, 38.0f);
  content->SetWordWrapping(true);
  content->SetBestFit(false);
  engine::Text* label = nullptr;
  engine::Button* confirm = UITemplates::TextButton(*panel, "ConfirmButton", {420.0f, 130.0f}, {},
                                                    COMMON_POPUP_BUTTON, "", 42.0f, &label);
  confirm->gameObject()->AddComponent<engine::LayoutElement>()->preferredHeight = 130.0f;
  label->SetRaycastTarget(false);
  label->SetName("ConfirmButtonText");

  auto* popup = root.AddComponent<MaintenanceNoticePopup>();
  popup->_titleText = title;
  popup->_contentText = content;
  popup->_closeButton = close;
  popup->_confirmButton = confirm;
  popup->_confirmButtonText = label;
  popup->_imageBGRect = background->GetComponent<engine::RectTransform>();
  popup->_contentRect = message->GetComponent<engine::RectTransform>();
  popup->_mainPanelRect = panel->GetComponent<engine::RectTransform>();
}

void BuildLanguageSelectionPopup(engine::GameObject& root) {
  root.SetName("LanguageSelectionPopupUI");
  CommonBackdrop backdrop = MakeCommonBackdrop(root, "BackgroundButton");
  engine::GameObject* panel = MakeCommonPanel(root, "PopupContainer", {UiStyle::DIALOG_WIDTH, 1200.0f});
  // The panel has its own alpha group beside the backdrop's, so the popup can fade the two
  // separately.
  auto* panelGroup = panel->AddComponent<engine::CanvasGroup>();
  engine::Text* title = UITemplates::Label(*panel, "TitleText", {700.0f, 100.0f}, {0.0f, 510.0f}, UiStyle::TITLE_FONT_SIZE);
  engine::Button* close = UITemplates::LabelledButton(*panel, "CloseButton", {100.0f, 100.0f}, {},
                                                      COMMON_POPUP_CLOSE, "X", 44.0f);
  UITemplates::CornerCloseButton(*close, {UiStyle::DIALOG_WIDTH, 1200.0f});
  // The three name tables, the loop and the field assignments below all go by one index: 0 Korean,
  // 1 English, 2 Japanese, 3 Chinese, 4 German. Reordering one table alone would put a language's
  // overlay or caption on another's button, and a further language needs an entry in each table,
  // the new array sizes and loop bound, and its own three fields.
  static constexpr const char* BUTTONS[5] = {"KoreanButton", "EnglishButton", "JapaneseButton", "ChineseButton",
                                             "GermanButton"};
  static constexpr const char* LABELS[5] = {"KoreanText", "EnglishText", "JapaneseText", "ChineseText", "GermanText"};
  static constexpr const char* OVERLAYS[5] = {"UnSelectedKoreanButton", "UnSelectedEnglishButton",
                                              "UnSelectedJapaneseButton", "UnSelectedChineseButton",
                                              "UnSelectedGermanButton"};
  engine::Button* buttons[5];
  engine::Text* labels[5];
  engine::GameObject* overlays[5];
  for (int i = 0; i < 5; ++i) {
    engine::Text* label = nullptr;
    // The centres run 300, 120, -60, -240, -420. At 150 high the buttons stand 30 apart, and the
    // last ends at -495, inside the panel's lower edge at -600.
    buttons[i] = UITemplates::TextButton(*panel, BUTTONS[i], {700.0f, 150.0f}, {0.0f, 300.0f - 180.0f * i},
                                         COMMON_POPUP_BUTTON, "", 44.0f, &label);
    label->SetRaycastTarget(false);
    label->SetName(LABELS[i]);
    // Each language is named in its own script.
    label->gameObject()->AddComponent<engine::UiOwnScriptText>();
    labels[i] = label;
    // A child of the button with the button's size, added after the caption so that it darkens
    // both. All five are built alike; which of them show is left to the popup, which gets them as
    // the _unSelected fields.
    overlays[i] = UITemplates::Element(*buttons[i]->gameObject(), OVERLAYS[i], {700.0f, 150.0f});
    UITemplates::Fill(*overlays[i], {0.0f, 0.0f, 0.0f, 0.45f}, false);
  }

  auto* popup = root.AddComponent<LanguageSelectionPopupUI>();
  popup->_titleText = title;
  popup->_popupContainer = panel->GetComponent<engine::RectTransform>();
  popup->_backgroundCanvasGroup = backdrop.group;
  popup->_popupCanvasGroup = panelGroup;
  popup->_backgroundButton = backdrop.button;
  popup->_koreanButton = buttons[0];
  popup->_englishButton = buttons[1];
  popup->_japaneseButton = buttons[2];
  popup->_chineseButton = buttons[3];
  popup->_germanButton = buttons[4];
  popup->_koreanText = labels[0];
  popup->_englishText = labels[1];
  popup->_japaneseText = labels[2];
  popup->_chineseText = labels[3];
  popup->_germanText = labels[4];
  popup->_unSelectedKoreanButton = overlays[0];
  popup->_unSelectedEnglishButton = overlays[1];
  popup->_unSelectedJapaneseButton = overlays[2];
  popup->_unSelectedChineseButton = overlays[3];
  popup->_unSelectedGermanButton = overlays[4];
  popup->_closeButton = close;
}

void BuildLanguageChangeConfirmPopup(engine::GameObject& root) {
  root.SetName("LanguageChangeConfirmPopupUI");
  CommonBackdrop backdrop = MakeCommonBackdrop(root, "BackgroundCloseButton");
  engine::GameObject* panel = MakeCommonPanel(root, "PopupContainer", {UiStyle::DIALOG_WIDTH, 620.0f});
  // The question is the same for every language, so it is set once and its label is not handed to
  // the popup; only the language's name below changes.
  UITemplates::Label(*panel, "QuestionText", {760.0f, 90.0f}, {0.0f, 170.0f}, 40.0f)->SetText(LocalizationManager::GetLocalizedText("language_change_question"));
  engine::Text* language = UITemplates::Label(*panel, "LanguageText", {760.0f, 110.0f}, {0.0f, 40.0f}, 54.0f);
  // This is the cancel button at the left foot, stored as _closeButton, so cancelling and closing
  // are one action. There is no X in the corner.
  engine::Button* close = UITemplates::LabelledButton(*panel, "CloseButton", {340.0f, 120.0f}, {-190.0f, -200.0f},
                                                      COMMON_POPUP_CLOSE, LocalizationManager::GetLocalizedText("cancel"), 40.0f);
  engine::Button* confirm = UITemplates::LabelledButton(*panel, "ConfirmButton", {340.0f, 120.0f}, {190.0f, -200.0f},
                                                        COMMON_POPUP_BUTTON, LocalizationManager::GetLocalizedText("confirm"), 40.0f);
  auto* popup = root.AddComponent<LanguageChangeConfirmPopupUI>();
  // The panel pops in from a little smaller and fades away on closing; the dim stays put.
  panel->AddComponent<engine::CanvasGroup>();
  // The factories are held by shared_ptr because the popup's lists keep them after this builder
  // has returned.
  auto popIn = std::make_shared<ScaleToFactory>();
  popIn->StartScale = {LANGUAGE_CONFIRM_POP_SCALE, LANGUAGE_CONFIRM_POP_SCALE};
  popIn->EndScale = engine::Vector2::one();
  // OutBack runs slightly past the end value before settling, so the panel swells a touch beyond
  // full size and comes back to exactly 1.
  popIn->Ease = engine::Ease::OutBack;
  // An entry is the duration, the factory and the object it acts on. Naming the panel as the
  // object, and not the root, is what keeps the dim out of the animation.
  popup->OnOpenBehaviorFactoryList = {{LANGUAGE_CONFIRM_OPEN_DURATION, popIn, engine::Ref<engine::GameObject>(panel)}};
  // The fade needs one alpha for the panel with all its children, which is what the CanvasGroup
  // added to the panel above provides.
  auto fadeOut = std::make_shared<FadeToFactory>();
  fadeOut->startAlpha = 1.0f;
  fadeOut->endAlpha = 0.0f;
  fadeOut->ease = engine::Ease::InQuad;
  popup->OnCloseBehaviorFactoryList = {{LANGUAGE_CONFIRM_CLOSE_DURATION, fadeOut, engine::Ref<engine::GameObject>(panel)}};
  popup->_languageText = language;
  popup->_confirmButton = confirm;
  popup->_closeButton = close;
  popup->_backgroundCloseButton = backdrop.button;
}

// The announcement of one event: its localised headline and text ("event_showcase_<key>_title"
// and "_desc"), built when the popup opens.
std::shared_ptr<const engine::GameObjectTemplate> ShowcaseContent(const std::string& key) {
  // The key is captured by value because the inner function runs later, when the reference passed
  // in may be gone. For "lucky_roll" the template is named "UI/EventShowcaseContent/lucky_roll"
  // and its headline is the text under "event_showcase_lucky_roll_title". The texts are looked up
  // inside the function, so they follow the language current when the content is built.
  return std::make_shared<engine::GameObjectTemplate>(
      "UI/EventShowcaseContent/" + key, [key](engine::GameObject& root) {
        root.AddComponent<engine::RectTransform>()->SetSizeDelta({860.0f, 900.0f});
        UITemplates::Label(root, "TitleText", {820.0f, 110.0f}, {0.0f, 330.0f}, 54.0f)
            ->SetText(LocalizationManager::GetLocalizedText("event_showcase_" + key + "_title"));
        UITemplates::Label(root, "DescriptionText", {800.0f, 500.0f}, {0.0f, -20.0f}, 38.0f)
            ->SetText(LocalizationManager::GetLocalizedText("event_showcase_" + key + "_desc"));
      });
}

void BuildEventShowcasePopup(engine::GameObject& root) {
  root.SetName("EventShowcasePopup");
  CommonBackdrop backdrop = MakeCommonBackdrop(root, "BackgroundButton");
  engine::GameObject* panel = MakeCommonPanel(root, "PopupContainer", {UiStyle::DIALOG_WIDTH, 1300.0f});
  // An empty holder that the announcement of the chosen event goes into. At 900 by 940 it leaves
  // 20 on each side of the 860 by 900 content that ShowcaseContent builds.
  engine::GameObject* content = UITemplates::Element(*panel, "ContentRoot", {900.0f, 940.0f}, {0.0f, 120.0f});
  engine::Button* close = UITemplates::LabelledButton(*panel, "CloseButton", {100.0f, 100.0f}, {},
                                                      COMMON_POPUP_CLOSE, "X", 44.0f);
  UITemplates::CornerCloseButton(*close, {UiStyle::DIALOG_WIDTH, 1300.0f});
  engine::Button* go = UITemplates::LabelledButton(*panel, "GoButton", {420.0f, 130.0f}, {0.0f, -520.0f}, COMMON_POPUP_BUTTON,
                                                   LocalizationManager::GetLocalizedText("event_showcase_go"), 44.0f);
  auto* popup = root.AddComponent<EventShowcasePopup>();
  using R = EAcquisitionRouteType;
  // Ties an acquisition route to the announcement shown for it. Another event takes one more row
  // here and the two texts for its key; the popup's layout stays the same.
  popup->_showcaseConfigs = {{R::LuckyRoll, ShowcaseContent("lucky_roll")},
                             {R::LuckyRoll2, ShowcaseContent("lucky_roll2")},
                             {R::LuckyMinion, ShowcaseContent("lucky_minion")},
                             {R::BurgerPyramid, ShowcaseContent("burger_pyramid")}};
  popup->_contentRoot = content->transform();
  popup->_goButton = go;
  popup->_closeButton = close;
  popup->_backgroundButton = backdrop.button;
}

// Builds its background by hand because it needs only the button: no alpha group is made, and the
// popup is given none.
void BuildDescriptionPopup(engine::GameObject& root) {
  root.SetName("DescriptionPopup");
  root.AddComponent<engine::RectTransform>()->Stretch();
  engine::GameObject* dim = UITemplates::Dim(root);
  dim->SetName("BackgroundButton");
  engine::Button* background = dim->AddComponent<engine::Button>();
  // The picture block frames the title and the body; the body's block grows with its text.
  engine::GameObject* panel = MakeCommonPanel(root, "MainPanelRect", {UiStyle::DIALOG_WIDTH, 900.0f});
  UITemplates::PopupFrame(panel->GetComponent<engine::Image>());
  // The title's band ends one unit short of the close button at its right end.
  const float bandWidth = UiStyle::TitleBandWidthBesideClose(UiStyle::DIALOG_WIDTH, 100.0f);
  // Here the rectangle called ImageBGRect is the title's band. It is 130 high at 365, so it spans
  // 300 to 430 under the panel's top edge at 450; the title and the close button use the same 365
  // to stay level with it.
  engine::GameObject* picture = UITemplates::Element(*panel, "ImageBGRect", {bandWidth, 130.0f}, {0.0f, 365.0f});
  UITemplates::TitleBand(UITemplates::Fill(*picture, engine::Color::White()));
  engine::Text* title = UITemplates::Label(*panel, "TitleText", {bandWidth - UiStyle::Space(4), 110.0f}, {0.0f, 365.0f}, UiStyle::TITLE_FONT_SIZE);
  engine::Button* close = UITemplates::LabelledButton(*panel, "CloseButton", {100.0f, 100.0f}, {UiStyle::CloseButtonX(UiStyle::DIALOG_WIDTH, 100.0f), 365.0f},
                                                      COMMON_POPUP_CLOSE, "X", 44.0f);
  // The body spans 250 to -390, which is 50 below the band and 60 above the panel's lower edge.
  // The text is its child, and the popup gets the rectangles of band, body and panel as well as
  // the label.
  engine::GameObject* body = UITemplates::Element(*panel, "ContentRect", {860.0f, 640.0f}, {0.0f, -70.0f});
  engine::Text* content = UITemplates::Label(*body, "ContentText", {860.0f, 640.0f}, {}, 38.0f);
  content->SetAlignment(engine::TextAlignment::TopLeft);
  content->SetWordWrapping(true);

  auto* popup = root.AddComponent<DescriptionPopup>();
  popup->_titleText = title;
  popup->_contentText = content;
  popup->_closeButton = close;
  popup->_backgroundButton = background;
  popup->_imageBGRect = picture->GetComponent<engine::RectTransform>();
  popup->_contentRect = body->GetComponent<engine::RectTransform>();
  popup->_mainPanelRect = panel->GetComponent<engine::RectTransform>();
}

// The rules of a mode: the mode's title on the panel's band with its description under it, then
// the rule title on a band of its own with the rule description. The close button on the band
// and the dimmed background both close it.
struct RulePanelTexts {
  engine::Text* dungeonTitle;
  engine::Text* dungeonDescription;
  engine::Text* ruleTitle;
  engine::Text* ruleDescription;
};
// A template because it serves two popup classes; a class used with it needs _closeButton,
// _closeButton2 and uiPosition. Both callers attach the component first, since the buttons are
// stored in it during the build, while the labels are returned for the caller to fill or hand
// over.
template <class Popup>
RulePanelTexts BuildRulePanel(engine::GameObject& root, Popup& popup, const char* name) {
  root.SetName(name);
  root.AddComponent<engine::RectTransform>()->Stretch();
  engine::GameObject* dim = UITemplates::Dim(root);
  dim->SetName("BackgroundButton");
  popup._closeButton2 = dim->AddComponent<engine::Button>();
  // Half the height is 480. The first description covers 325 to 25, the rule band 10 to -80 and
  // the second description -95 to -395, so the band has 15 free on either side and the foot keeps
  // 85.
  constexpr engine::Vector2 PANEL_SIZE{1000.0f, 960.0f};
  engine::GameObject* panel = MakeCommonPanel(root, "PopupContainer", PANEL_SIZE);
  UITemplates::PopupFrame(panel->GetComponent<engine::Image>());
  constexpr float CLOSE_SIDE = 100.0f;
  const float headY = UiStyle::TitleBandY(PANEL_SIZE.y);
  UITemplates::TitleBandBesideClose(*panel, PANEL_SIZE, CLOSE_SIDE);
  engine::Text* dungeonTitle = UITemplates::Label(
      *panel, "DungeonTitleText", {UiStyle::TitleBandWidthBesideClose(PANEL_SIZE.x, CLOSE_SIDE) - UiStyle::Space(4), 110.0f},
      {0.0f, headY}, 50.0f);
  popup._closeButton = UITemplates::LabelledButton(*panel, "CloseButton", {CLOSE_SIDE, CLOSE_SIDE}, {}, COMMON_POPUP_CLOSE, "X", 44.0f);
  UITemplates::CornerCloseButton(*popup._closeButton, PANEL_SIZE);
  // Gives both descriptions the same box and wrapping, so only name and height differ. It captures
  // the panel by reference and must not outlive this function.
  auto description = [&panel](const char* label, float y) {
    engine::Text* text = UITemplates::Label(*panel, label, {880.0f, 300.0f}, {0.0f, y}, 38.0f);
    text->SetAlignment(engine::TextAlignment::TopLeft);
    text->SetWordWrapping(true);
    return text;
  };
  engine::Text* dungeonDescription = description("DungeonDescriptionText", 175.0f);
  engine::GameObject* ruleBand = UITemplates::Element(*panel, "RuleTitleBand", {900.0f, 90.0f}, {0.0f, -35.0f});
  UITemplates::TitleBand(UITemplates::Fill(*ruleBand, engine::Color::White()));
  engine::Text* ruleTitle = UITemplates::Label(*panel, "RuleTitleText", {760.0f, 80.0f}, {0.0f, -35.0f}, 44.0f);
  engine::Text* ruleDescription = description("RuleDescriptionText", -245.0f);
  // Places both rule popups on the popup layer from the layout; the other builders here leave this
  // field to its class.
  popup.uiPosition = eUIPosition::Popup;
  return {dungeonTitle, dungeonDescription, ruleTitle, ruleDescription};
}

void BuildRulePanelPopup(engine::GameObject& root) {
  auto* popup = root.AddComponent<RulePanelPopup>();
  const RulePanelTexts texts = BuildRulePanel(root, *popup, "RulePanelPopup");
  // Its openers pass all four texts; the two titles every mode shares stand until they do.
  texts.dungeonTitle->SetText(LocalizationManager::GetLocalizedText("dungeon_standard_rule"));
  texts.ruleTitle->SetText(LocalizationManager::GetLocalizedText("dungeon_battle_rule"));
  // Handing the labels over is what lets an opener's texts replace the two defaults set above.
  popup->_dungeonTitleText = texts.dungeonTitle;
  popup->_dungeonDescriptionText = texts.dungeonDescription;
  popup->_ruleTitleText = texts.ruleTitle;
  popup->_ruleDescriptionText = texts.ruleDescription;
}

// The punch king's rules, fixed in the layout: the mode and its weekly ranking.
void BuildRulePanelPopup2(engine::GameObject& root) {
  auto* popup = root.AddComponent<RulePanelPopup2>();
  const RulePanelTexts texts = BuildRulePanel(root, *popup, "RulePanelPopup2");
  texts.dungeonTitle->SetText(LocalizationManager::GetLocalizedText("dungeon_standard_rule"));
  texts.dungeonDescription->SetText(LocalizationManager::GetLocalizedText("punchking_base_rule"));
  texts.ruleTitle->SetText(LocalizationManager::GetLocalizedText("dungeon_rank_rule"));
  texts.ruleDescription->SetText(LocalizationManager::GetLocalizedText("punchking_ranking_rules"));
  // The panel keeps to the lines each rule takes in the language shown, up to the room built for it.
  for (engine::Text* description : {texts.dungeonDescription, texts.ruleDescription}) {
    // Each description gets its own fitter, and both act on the same panel. The label was made
    // directly under the panel, so its parent is the panel's rectangle; putting a wrapper between
    // them would make the fitter resize the wrapper instead.
    auto* fit = description->gameObject()->AddComponent<FitPanelToText>();
    fit->panel = dynamic_cast<engine::RectTransform*>(description->transform()->parent());
    fit->minHeight = 60.0f;
    // Takes the gap from RulePanelPopup, so a change to that constant reaches this popup too.
    fit->padding = RulePanelPopup::BLOCK_GAP;
  }
}

}  // namespace

// The builders are local to this source file, so this is the only way to them from outside: a new
// popup needs its line here. It has to run before any of these popups is opened.
void CommonPopupTemplates::RegisterAll() {
  UITemplates::RegisterScreenOnce<EventShowcasePopup>(BuildEventShowcasePopup);
  // The showcase is the one popup in this list that is also entered in the screen type registry.
  ScreenTypeRegistry::Register<EventShowcasePopup>();
  UITemplates::RegisterScreenOnce<NoticeDetailPopupUI>(BuildNoticeDetailPopup);
  UITemplates::RegisterScreenOnce<MailDetailPopupUI>(BuildMailDetailPopup);
  UITemplates::RegisterScreenOnce<MaintenanceNoticePopup>(BuildMaintenanceNoticePopup);
  UITemplates::RegisterScreenOnce<LanguageSelectionPopupUI>(BuildLanguageSelectionPopup);
  UITemplates::RegisterScreenOnce<LanguageChangeConfirmPopupUI>(BuildLanguageChangeConfirmPopup);
  UITemplates::RegisterScreenOnce<DescriptionPopup>(BuildDescriptionPopup);
  UITemplates::RegisterScreenOnce<RulePanelPopup>(BuildRulePanelPopup);
  UITemplates::RegisterScreenOnce<RulePanelPopup2>(BuildRulePanelPopup2);
}

}  // namespace game
