#include "game/ui/lobby/settings/SettingsTemplates.h"

#include <string>

#include "engine/object/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "game/core/resources/ResourceUtility.h"
#include "game/ui/core/UITemplates.h"
#include "game/ui/core/UiStyle.h"
#include "game/ui/lobby/settings/SettingsUI.h"
#include "game/ui/widgets/items/ItemDisplayComponent.h"
#include "game/ui/widgets/LayoutHelpers.h"
#include "game/ui/widgets/WidgetTemplates.h"
#include "game/ui/widgets/mail/MailItemComponent.h"
#include "game/ui/widgets/notice/NoticeItemComponent.h"

namespace game {

namespace {

using engine::Vector2;

constexpr engine::Color SETTINGS_PANEL_COLOR{0.12f, 0.14f, 0.2f, 1.0f};
constexpr engine::Color SETTINGS_BUTTON_COLOR = UiStyle::PRIMARY_BUTTON_COLOR;
constexpr engine::Color SETTINGS_TRACK_COLOR{0.25f, 0.28f, 0.36f, 1.0f};
constexpr Vector2 SETTINGS_KNOB_SIZE{72.0f, 72.0f};

engine::Button* SettingsButton(engine::GameObject& parent, const std::string& name, Vector2 size, Vector2 position,
                       engine::Text** label = nullptr) {
  return UITemplates::TextButton(parent, name, size, position, SETTINGS_BUTTON_COLOR, "", 34.0f, label);
}

engine::Slider* SettingsVolumeSlider(engine::GameObject& parent, const char* name, Vector2 position) {
  engine::GameObject* go = UITemplates::Element(parent, name, {560.0f, 50.0f}, position);
  UITemplates::Fill(*go, SETTINGS_TRACK_COLOR, true);
  engine::GameObject* fill = engine::GameObject::Create("Fill", go->transform());
  fill->AddComponent<engine::RectTransform>()->Stretch();
  UITemplates::Fill(*fill, SETTINGS_BUTTON_COLOR);
  // A round knob at the fill's end, the part a player takes to drag the volume.
  engine::GameObject* knob = UITemplates::Element(*go, "Handle", SETTINGS_KNOB_SIZE);
  engine::Image* knobImage = UITemplates::Fill(*knob, engine::Color::White());
  knobImage->SetSprite(ResourceUtility::LoadSprite(UITemplates::DOT_SPRITE));
  knobImage->SetRaycastTarget(false);
  auto* slider = go->AddComponent<engine::Slider>();
  slider->SetFillRect(fill->GetComponent<engine::RectTransform>());
  slider->SetHandleRect(knob->GetComponent<engine::RectTransform>());
  slider->SetMinValue(0.0f);
  slider->SetMaxValue(1.0f);
  return slider;
}


constexpr const char* EMPTY_LIST_SPRITE = "Sprites/UI/Common/mail_empty";
// Where an empty list's line stands on its page, its envelope above it: the two in the middle of
// the room the short panel leaves under the mail's expiry note, or under the tabs.
constexpr float EMPTY_MAIL_LINE_Y = 10.0f;
constexpr float EMPTY_NOTICE_LINE_Y = 60.0f;

// An empty list's envelope above its "nothing here" line, shown and hidden with it.
void EmptyListPicture(engine::GameObject& emptyText) {
  engine::GameObject* picture = UITemplates::Element(emptyText, "EmptyPicture", {440.0f, 330.0f}, {0.0f, 230.0f});
  UITemplates::Fill(*picture, engine::Color::White())->SetSprite(ResourceUtility::LoadSprite(EMPTY_LIST_SPRITE));
}

// A switch row with its text and its on and off marks. The row runs the page's width from the
// left column, where the other rows' captions (BGM, SFX, Language) stand: its text ("Vibration:
// Off") stands left-aligned there as the row's label, the switch's marks at the row's right end,
// and the whole row takes the tap.
constexpr float SWITCH_ROW_WIDTH = 820.0f;
constexpr float SWITCH_TEXT_INSET = 28.0f;  // the text's gap from the row's left edge
constexpr Vector2 SWITCH_MARK_SIZE{96.0f, 52.0f};

void SettingsSwitch(engine::GameObject& parent, const std::string& name, float y, engine::Ref<engine::Button>& button,
            engine::Ref<engine::Text>& text, engine::Ref<engine::GameObject>& on, engine::Ref<engine::GameObject>& off) {
  engine::Button* b = SettingsButton(parent, name + "Button", {SWITCH_ROW_WIDTH, 90.0f}, {0.0f, y});
  button = b;
  const float markX = SWITCH_ROW_WIDTH / 2.0f - SWITCH_MARK_SIZE.x / 2.0f - 14.0f;
  const float textLeft = -SWITCH_ROW_WIDTH / 2.0f + SWITCH_TEXT_INSET;
  const float textWidth = markX - SWITCH_MARK_SIZE.x / 2.0f - 20.0f - textLeft;
  text = UITemplates::Label(*b->gameObject(), name + "Text", {textWidth, 80.0f}, {textLeft + textWidth / 2.0f, 0.0f}, 32.0f);
  text->SetAlignment(engine::TextAlignment::Left);
  // The marks are a switch's two positions: a green track with its knob at the right, a slate one with it at the left.
  const auto mark = [&](const char* suffix, const char* sprite) {
    engine::GameObject* icon = UITemplates::Element(*b->gameObject(), name + suffix, SWITCH_MARK_SIZE, {markX, 0.0f});
    UITemplates::Fill(*icon, engine::Color::White())->SetSprite(ResourceUtility::LoadSprite(sprite));
    return icon;
  };
  engine::GameObject* onIcon = mark("OnIcon", UITemplates::SWITCH_ON_SPRITE);
  engine::GameObject* offIcon = mark("OffIcon", UITemplates::SWITCH_OFF_SPRITE);
  on = onIcon;
  off = offIcon;
}

void BuildSettingsTabContent(engine::GameObject& content, SettingsUI& panel) {
  // The rows spread down the tab's page, a row every 120 to 150 units, so the page is used.
  UITemplates::Label(content, "BgmLabel", {200.0f, 60.0f}, {-320.0f, 540.0f}, 38.0f)->SetText("BGM");
  panel._bgmSlider = SettingsVolumeSlider(content, "BgmSlider", {100.0f, 540.0f});
  UITemplates::Label(content, "SfxLabel", {200.0f, 60.0f}, {-320.0f, 420.0f}, 38.0f)->SetText("SFX");
  panel._sfxSlider = SettingsVolumeSlider(content, "SfxSlider", {100.0f, 420.0f});
  engine::Button* language = SettingsButton(content, "LanguageButton", {560.0f, 100.0f}, {100.0f, 290.0f});
  panel._languageButton = language;
  panel._languageText = UITemplates::Label(*language->gameObject(), "LanguageText", {520.0f, 80.0f}, {}, 32.0f);
  panel._languageCaptionText = UITemplates::Label(content, "LanguageCaptionText", {220.0f, 60.0f}, {-320.0f, 290.0f}, 36.0f);
  SettingsSwitch(content, "Vibration", 160.0f, panel._vibrationButton, panel._vibrationText, panel._vibrationOnIcon,
         panel._vibrationOffIcon);
  SettingsSwitch(content, "Notification", 30.0f, panel._notificationButton, panel._notificationText,
         panel._notificationOnIcon, panel._notificationOffIcon);
  engine::Text* label = nullptr;
  panel._accountLinkButton = SettingsButton(content, "AccountLinkButton", {400.0f, 110.0f}, {-210.0f, -130.0f}, &label);
  panel._accountLinkText = label;
  panel._couponButton = SettingsButton(content, "CouponButton", {400.0f, 110.0f}, {210.0f, -130.0f}, &label);
  panel._couponText = label;
  panel._inquiryButton = SettingsButton(content, "InquiryButton", {400.0f, 110.0f}, {-210.0f, -280.0f}, &label);
  panel._inquiryText = label;
  panel._termsButton = SettingsButton(content, "TermsButton", {400.0f, 110.0f}, {210.0f, -280.0f}, &label);
  panel._termsText = label;
  panel._privacyButton = SettingsButton(content, "PrivacyButton", {400.0f, 110.0f}, {-210.0f, -430.0f}, &label);
  panel._privacyText = label;
  // The application's version reads after its caption ("Version 0.1.0"), not as a bare figure.
  panel._versionText =
      UITemplates::CaptionedFigure(content, "Version", "settings_version_caption", {400.0f, 60.0f}, {210.0f, -430.0f}, 32.0f, 0.55f);
}

void BuildSettingsMailTab(engine::GameObject& content, SettingsUI& panel) {
  engine::GameObject* list = UITemplates::Element(content, "MailList", {880.0f, 960.0f}, {0.0f, 40.0f});
  auto* layout = list->AddComponent<engine::VerticalLayoutGroup>();
  layout->spacing = 10.0f;
  layout->childAlignment = engine::Alignment::Top;
  panel._mailListContainer = list->transform();
  panel._mailItemPrefab = engine::Templates::Find(SettingsTemplates::MAIL_ITEM_PATH);
  panel._mailExpiredText = UITemplates::Label(content, "MailExpiredText", {860.0f, 60.0f}, {0.0f, 560.0f}, 32.0f);
  // With no mail the envelope and its line sit beneath the expiry note, in the middle of the
  // short panel the popup then takes (SettingsUI::FitPanelToShownTab).
  panel._mailEmptyText = UITemplates::Label(content, "MailEmptyText", {860.0f, 80.0f}, {0.0f, EMPTY_MAIL_LINE_Y}, 40.0f);
  EmptyListPicture(*panel._mailEmptyText->gameObject());
  engine::Text* label = nullptr;
  panel._receiveAllButton = SettingsButton(content, "ReceiveAllButton", {400.0f, 100.0f}, {0.0f, -500.0f}, &label);
  panel._receiveAllText = label;
  // The list starts empty: the button shows once a loaded list holds a receivable mail.
  panel._receiveAllButton->gameObject()->SetActive(false);
}

void BuildSettingsNoticeTab(engine::GameObject& content, SettingsUI& panel) {
  engine::GameObject* list = UITemplates::Element(content, "NoticeList", {880.0f, 1100.0f}, {0.0f, 0.0f});
  auto* layout = list->AddComponent<engine::VerticalLayoutGroup>();
  layout->spacing = 10.0f;
  layout->childAlignment = engine::Alignment::Top;
  panel._noticeListContainer = list->transform();
  panel._noticeItemPrefab = engine::Templates::Find(SettingsTemplates::NOTICE_ITEM_PATH);
  panel._noticeEmptyText = UITemplates::Label(content, "NoticeEmptyText", {860.0f, 80.0f}, {0.0f, EMPTY_NOTICE_LINE_Y}, 40.0f);
  EmptyListPicture(*panel._noticeEmptyText->gameObject());
}

void BuildSettingsNoticeItem(engine::GameObject& root) {
  root.AddComponent<engine::RectTransform>()->SetSizeDelta({860.0f, 90.0f});
  UITemplates::Fill(root, SETTINGS_TRACK_COLOR, true);
  auto* button = root.AddComponent<engine::Button>();
  engine::Text* title = UITemplates::Label(root, "TitleText", {560.0f, 80.0f}, {-130.0f, 0.0f}, 30.0f);
  engine::Text* date = UITemplates::Label(root, "DateText", {200.0f, 80.0f}, {300.0f, 0.0f}, 26.0f);
  engine::GameObject* mark = UITemplates::Element(root, "NewIndicator", {60.0f, 36.0f}, {-400.0f, 20.0f});
  UITemplates::Fill(*mark, {0.95f, 0.3f, 0.25f, 1.0f});
  auto* item = root.AddComponent<NoticeItemComponent>();
  item->_noticeButton = button;
  item->_titleText = title;
  item->_dateText = date;
  item->_newIndicator = mark;
}

void BuildSettingsMailItem(engine::GameObject& root) {
  root.AddComponent<engine::RectTransform>()->SetSizeDelta({860.0f, 130.0f});
  UITemplates::Fill(root, SETTINGS_TRACK_COLOR, true);
  auto* button = root.AddComponent<engine::Button>();
  engine::GameObject* normal = UITemplates::Element(root, "NormalIcon", {80.0f, 80.0f}, {-380.0f, 0.0f});
  UITemplates::Fill(*normal, {0.6f, 0.6f, 0.65f, 1.0f});
  engine::GameObject* reward = UITemplates::Element(root, "RewardIcon", {80.0f, 80.0f}, {-380.0f, 0.0f});
  UITemplates::Fill(*reward, {0.95f, 0.75f, 0.2f, 1.0f});
  engine::Text* title = UITemplates::Label(root, "TitleText", {440.0f, 60.0f}, {-90.0f, 25.0f}, 30.0f);
  engine::Text* expiry = UITemplates::Label(root, "ExpiredText", {440.0f, 44.0f}, {-90.0f, -30.0f}, 24.0f);
  engine::GameObject* done = UITemplates::Element(root, "ReceivedIndicator", {60.0f, 60.0f}, {390.0f, 0.0f});
  UITemplates::Fill(*done, {0.3f, 0.85f, 0.4f, 1.0f});
  auto* item = root.AddComponent<MailItemComponent>();
  item->_mailButton = button;
  item->_titleText = title;
  item->_expiredText = expiry;
  item->_normalIcon = normal;
  item->_rewardIcon = reward;
  item->_receivedIndicator = done;
  if (auto slotTemplate = engine::Templates::Find(WidgetTemplates::ItemDisplayPath())) {
    for (float x : {210.0f, 300.0f}) {
      engine::GameObject* slot = engine::Object::Instantiate(*slotTemplate, root.transform());
      if (slot == nullptr) continue;
      if (auto* rect = slot->GetComponent<engine::RectTransform>()) {
        rect->SetSizeDelta({80.0f, 80.0f});
        rect->SetAnchoredPosition({x, 0.0f});
      }
      if (auto* display = slot->GetComponent<ItemDisplayComponent>()) item->_itemSlotList.emplace_back(display);
    }
  }
}

void BuildSettingsUI(engine::GameObject& root) {
  root.AddComponent<engine::RectTransform>()->Stretch();
  auto* panel = root.AddComponent<SettingsUI>();
  engine::GameObject* dim = UITemplates::Element(root, "BackgroundButton", {});
  dim->GetComponent<engine::RectTransform>()->Stretch();
  UITemplates::Veil(UITemplates::Fill(*dim, UITemplates::DIM_COLOR, true));
  panel->_backgroundCloseButton = dim->AddComponent<engine::Button>();
  engine::GameObject* body = UITemplates::Element(root, "PanelRoot", {UiStyle::DIALOG_WIDTH, 1600.0f});
  UITemplates::PopupFrame(UITemplates::Fill(*body, SETTINGS_PANEL_COLOR, true));
  panel->_titleText = UITemplates::Label(*body, "TitleText", {700.0f, 90.0f}, {0.0f, 730.0f}, UiStyle::TITLE_FONT_SIZE);
  panel->_closeButton = UITemplates::TextButton(*body, "CloseButton", {100.0f, 100.0f}, {}, SETTINGS_BUTTON_COLOR, "X", 40.0f);
  UITemplates::CornerCloseButton(*panel->_closeButton, {UiStyle::DIALOG_WIDTH, 1600.0f});
  struct TabRow {
    const char* button;
    const char* content;
    SettingsUI::TabElements* elements;
    float x;
  };
  const TabRow rows[] = {{"SettingsTabButton", "SettingsTabContent", &panel->_settingsTab, -300.0f},
                         {"MailTabButton", "MailTabContent", &panel->_mailTab, 0.0f},
                         {"NoticeTabButton", "NoticeTabContent", &panel->_noticeTab, 300.0f}};
  for (const TabRow& row : rows) {
    engine::Text* label = nullptr;
    row.elements->button = UITemplates::Tab(UITemplates::TextButton(*body, row.button, {280.0f, 90.0f}, {row.x, 605.0f},
                                                                    engine::Color::White(), "", 32.0f, &label));
    row.elements->label = label;
    engine::GameObject* content = UITemplates::Element(*body, row.content, {920.0f, 1300.0f}, {0.0f, -90.0f});
    row.elements->content = content;
  }
  BuildSettingsTabContent(*panel->_settingsTab.content.Get(), *panel);
  BuildSettingsMailTab(*panel->_mailTab.content.Get(), *panel);
  BuildSettingsNoticeTab(*panel->_noticeTab.content.Get(), *panel);
  // The tabs' pages reach no lower than the mail page's receive-all button: the panel ends a
  // margin under it instead of a band of bare panel.
  TrimPanelFoot(*body->GetComponent<engine::RectTransform>(), 110.0f);
}

}  // namespace

void SettingsTemplates::RegisterAll() {
  UITemplates::RegisterOnce(NOTICE_ITEM_PATH, BuildSettingsNoticeItem);
  UITemplates::RegisterOnce(MAIL_ITEM_PATH, BuildSettingsMailItem);
  UITemplates::RegisterOnce(UITemplates::ScreenPath<SettingsUI>(), BuildSettingsUI);
}

}  // namespace game
