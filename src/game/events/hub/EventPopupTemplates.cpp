/*
 * Builds the popups shared by the events: the reward chances list with its two kinds of row, and
 * the how-to-play page. RegisterAll puts the builders under the paths by which the popups and rows
 * are found. The how-to-play page takes its texts from a table keyed by the root object's name, so
 * a root has to be named before BuildTutorial or LetterTutorialPage runs. PanelHeaderArt stands
 * apart from the popups and lays an event's banner over the top of its panel.
 */
#include "game/events/hub/EventPopupTemplates.h"

#include <string_view>

#include "engine/object/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/resources/ResourceUtility.h"
#include "game/events/hub/EventMainUI.h"
#include "game/events/hub/EventRewardProbabilityPopup.h"
#include "game/events/hub/EventTutorialPopup.h"
#include "game/events/shop/EventShopTemplates.h"
#include "game/ui/core/ScreenTypeRegistry.h"
#include "game/ui/core/TemplateBlocks.h"
#include "game/ui/core/UITemplates.h"
#include "game/ui/core/UiStyle.h"
#include "game/ui/widgets/SimpleStatItem.h"
#include "game/ui/widgets/SimpleTitleItem.h"

namespace game {

namespace {

using engine::Color;

const Color HUB_POPUP_PANEL{0.14f, 0.12f, 0.22f, 1.0f};
const Color HUB_POPUP_ROW{0.22f, 0.18f, 0.30f, 1.0f};
const Color HUB_POPUP_TITLE{0.34f, 0.24f, 0.46f, 1.0f};
const Color HUB_POPUP_BUTTON{0.55f, 0.25f, 0.60f, 1.0f};

void BuildProbabilityItem(engine::GameObject& root) {
  // A row a margin taller than a line, so its letters stand off its edges.
  root.AddComponent<engine::RectTransform>()->SetSizeDelta({860.0f, 70.0f});
  TemplateBlocks::AsRowPlate(UITemplates::Fill(root, HUB_POPUP_ROW));
  auto* item = root.AddComponent<SimpleStatItem>();
  // The name spans -420 to 180 and the value 200 to 420. That leaves a gap of 20 between them and
  // 10 to each edge of the row, which is 860 wide.
  item->_statNameText = UITemplates::Label(root, "StatNameText", {600.0f, 60.0f}, {-120.0f, 0.0f}, 26.0f);
  item->_statValueText = UITemplates::Label(root, "StatValueText", {220.0f, 60.0f}, {310.0f, 0.0f}, 26.0f);
}

// A title row has the same outer size as an item row, so both line up in one list, but a single
// label and its own colour.
void BuildProbabilityTitle(engine::GameObject& root) {
  root.AddComponent<engine::RectTransform>()->SetSizeDelta({860.0f, 70.0f});
  TemplateBlocks::AsRowPlate(UITemplates::Fill(root, HUB_POPUP_TITLE));
  root.AddComponent<SimpleTitleItem>()->_titleText = UITemplates::Label(root, "TitleText", {820.0f, 66.0f}, {}, 30.0f);
}

// Builds the chances popup. The list starts without rows; the popup gets the list's transform as
// their parent and the two template paths to make them from.
void BuildProbabilityPopup(engine::GameObject& root) {
  root.SetName("EventRewardProbabilityPopup");
  root.AddComponent<engine::RectTransform>()->Stretch();
  auto* popup = root.AddComponent<EventRewardProbabilityPopup>();
  engine::GameObject* dim = UITemplates::Dim(root);
  dim->SetName("BackgroundButton");
  // The dimmed backdrop doubles as a button. It is made before the body, so the body lies over it.
  popup->_backgroundButton = dim->AddComponent<engine::Button>();
  engine::GameObject* body = UITemplates::Element(root, "Body", {UiStyle::DIALOG_WIDTH, 1400.0f});
  UITemplates::Fill(*body, HUB_POPUP_PANEL, true);
  engine::Text* title = UITemplates::Label(*body, "TitleText", {700.0f, 70.0f}, {0.0f, 640.0f}, UiStyle::TITLE_FONT_SIZE);
  title->SetRaycastTarget(false);
  title->SetText(LocalizationManager::GetLocalizedText(EventPopupTemplates::PROBABILITY_TITLE_KEY));
  // This button hangs on the root, not on the body. The body stands at the root's middle, so the
  // same height of 640 still lines it up with the title.
  popup->_closeButton =
      UITemplates::TextButton(root, "CloseButton", {100.0f, 100.0f}, {UiStyle::CloseButtonX(UiStyle::DIALOG_WIDTH, 100.0f), 640.0f}, HUB_POPUP_BUTTON, "X", 40.0f);
  // The list is 1220 tall around -60 and so runs from 550 to -670: below the close button, which
  // ends at 590, and above the body's edge at -700.
  popup->_probabilityContentParent =
      EventShopTemplates::ScrollList(*body, "ProbabilityScroll", {880.0f, 1220.0f}, {0.0f, -60.0f}, nullptr, 6.0f)
          ->transform();
  // Both paths are registered in RegisterAll below, so the rows can be made once that has run.
  popup->_probabilityItemPrefab = EventPopupTemplates::PROBABILITY_ITEM_PATH;
  popup->_titleItemPrefab = EventPopupTemplates::PROBABILITY_TITLE_PATH;
}

// Each how-to-play popup's event: its name's key and its rules' key.
struct TutorialPage {
  // Compared with the root object's name letter by letter. Renaming a popup's root without its row
  // here drops it to the shared texts.
  std::string_view popup;
  const char* titleKey;
  const char* textKey;
};
// The two lucky rolls have their own titles but share one rules text.
constexpr TutorialPage TUTORIAL_PAGES[] = {
    {"EventZerglingTutorialPopup", "goldenzergling_title", "event_tutorial_text_goldenzergling"},
    {"EventCurtainCallTutorialPopup", "CurtainCall_title", "event_tutorial_text_curtaincall"},
    {"EventLuckyRollTutorialPopup", "LuckyRoll_title", "event_tutorial_text_luckyroll"},
    {"EventLuckyRoll2TutorialPopup", "LuckyRoll2_title", "event_tutorial_text_luckyroll"},
    {"EventLuckyMinionTutorialPopup", "LuckyMinion_title", "event_tutorial_text_luckyminion"},
    {"EventLuckyCapsuleTutorialPopup", "LuckyCapsule_title", "event_tutorial_text_luckycapsule"},
    {"EventBurgerPyramidTutorialPopup", "BurgerPyramid_title", "event_tutorial_text_burgerpyramid"},
    {"EventWastelanRevivalTutorialPopup", "wr_title", "event_tutorial_text_wastelandrevival"},
    {"GaranbeeTutorialPopup", "garanbee_title", "event_tutorial_text_garanbee"},
};
// The rules text for a root without a row in the table, such as the generic "EventTutorialPopup".
constexpr const char* SHARED_TUTORIAL_TEXT_KEY = "event_tutorial_text";

// This name has no row in the table, so the page shows the general heading as its title and the
// shared rules text.
void BuildGenericTutorial(engine::GameObject& root) {
  root.SetName("EventTutorialPopup");
  EventPopupTemplates::BuildTutorial(root, *root.AddComponent<EventTutorialPopup>());
}

}  // namespace

// Lays out a how-to-play popup on a root the caller has already named, and fills the popup's two
// buttons. The caller adds the popup component; the RectTransform is added here.
void EventPopupTemplates::BuildTutorial(engine::GameObject& root, EventTutorialPopup& popup) {
  root.AddComponent<engine::RectTransform>()->Stretch();
  UITemplates::Dim(root);
  engine::GameObject* page = UITemplates::Element(root, "Page", {900.0f, 1300.0f});
  UITemplates::Fill(*page, HUB_POPUP_PANEL, true);
  UITemplates::Label(*page, "PageText", {800.0f, 900.0f}, {0.0f, 120.0f}, 32.0f)->SetRaycastTarget(false);
  // Must follow the "PageText" label above, since it looks that label up by name to resize it and
  // set its text.
  LetterTutorialPage(root, *page);
  // The button covers 340 to 440 across and 540 to 640 up, which leaves 10 to the page's corner at
  // (450, 650).
  popup._closeButton =
      UITemplates::TextButton(root, "CloseButton", {100.0f, 100.0f}, {390.0f, 590.0f}, HUB_POPUP_BUTTON, "X", 40.0f);
  popup._probabilityButton = UITemplates::TextButton(root, "ProbabilityButton", {360.0f, 100.0f}, {0.0f, -540.0f},
                                                     HUB_POPUP_BUTTON, LocalizationManager::GetLocalizedText("gacha_odds_button"), 36.0f);
}

// Adds the title, and the heading if the table knows the root's name, then fills the "PageText"
// child. A page without such a child still gets its title.
void EventPopupTemplates::LetterTutorialPage(const engine::GameObject& root, engine::GameObject& page) {
  const TutorialPage* entry = nullptr;
  for (const TutorialPage& candidate : TUTORIAL_PAGES)
    if (candidate.popup == root.name()) entry = &candidate;
  // The name over its heading, clear of the close button in the page's corner.
  engine::Text* title = UITemplates::Label(page, "TitleText", {640.0f, 80.0f}, {0.0f, 560.0f}, UiStyle::TITLE_FONT_SIZE);
  title->SetRaycastTarget(false);
  // Without a row the general heading moves up into the title's place, and the separate heading
  // below is left out so that it does not appear twice.
  title->SetText(entry != nullptr ? LocalizationManager::GetLocalizedText(entry->titleKey)
                                  : LocalizationManager::GetLocalizedText("event_tutorial_heading"));
  if (entry != nullptr) {
    engine::Text* heading = UITemplates::Label(page, "HeadingText", {640.0f, 60.0f}, {0.0f, 480.0f}, 34.0f);
    heading->SetRaycastTarget(false);
    heading->SetText(LocalizationManager::GetLocalizedText("event_tutorial_heading"));
  }
  if (engine::Transform* text = page.transform()->Find("PageText")) {
    // The rules fill the page between the heading and the probability button below.
    if (auto* rect = text->GetComponent<engine::RectTransform>()) {
      // 820 tall around -20 runs from 390 to -430: under the heading, which ends at 450, and above
      // the probability button, whose top is at -490.
      rect->SetSizeDelta({800.0f, 820.0f});
      rect->SetAnchoredPosition({0.0f, -20.0f});
    }
    if (auto* label = text->GetComponent<engine::Text>())
      label->SetText(LocalizationManager::GetLocalizedText(entry != nullptr ? entry->textKey : SHARED_TUTORIAL_TEXT_KEY));
  }
}

// The two popups also go into the ScreenTypeRegistry. The row templates do not, as they are list
// parts reached by path and not screens.
void EventPopupTemplates::RegisterAll() {
  UITemplates::RegisterOnce(PROBABILITY_ITEM_PATH, BuildProbabilityItem);
  UITemplates::RegisterOnce(PROBABILITY_TITLE_PATH, BuildProbabilityTitle);
  UITemplates::RegisterOnce(UITemplates::ScreenPath<EventRewardProbabilityPopup>(), BuildProbabilityPopup);
  ScreenTypeRegistry::Register<EventRewardProbabilityPopup>();
  UITemplates::RegisterOnce(UITemplates::ScreenPath<EventTutorialPopup>(), BuildGenericTutorial);
  ScreenTypeRegistry::Register<EventTutorialPopup>();
}

void EventPopupTemplates::PanelHeaderArt(engine::GameObject& panelRoot, EEventType kind) {
  // The panel's root stands over the window's panel root, so the head's middle is half the head
  // (less the frame's rim) over the panel's top edge.
  constexpr float FACE = EventMainUI::HEAD_HEIGHT - UiStyle::POPUP_FRAME_RIM;
  // The panel's top edge is at 1500 / 2 = 750. With a rim of 6, for instance, FACE would be 120
  // and the banner's middle 750 + 60 = 810.
  engine::GameObject* art = UITemplates::Element(panelRoot, "HeaderArt", EventMainUI::HEADER_ART_SIZE,
                                                 {0.0f, EventMainUI::PANEL_SIZE.y / 2.0f + FACE / 2.0f});
  engine::Image* image = UITemplates::Fill(*art, engine::Color::White());
  // The sprite is chosen by the kind's name while the panel is being built, so a new kind needs an
  // image under that name.
  image->SetSprite(ResourceUtility::LoadSprite(EventMainUI::HeaderArtPath(kind)));
  // The window's close button stands in the same head, so the banner must not take touches.
  image->SetRaycastTarget(false);
  // Drawn first, under whatever the panel lays at its top.
  art->transform()->SetAsFirstSibling();
}

}  // namespace game
