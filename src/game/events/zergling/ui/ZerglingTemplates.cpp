#include "game/events/zergling/ui/ZerglingTemplates.h"

#include <string>

#include "engine/object/GameObject.h"
#include "engine/render/Animator.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/resources/ResourceUtility.h"
#include "game/events/hub/EventPopupTemplates.h"
#include "game/events/kit/EventKindTable.h"
#include "game/events/kit/ui/LuckyTemplates.h"
#include "game/events/zergling/ui/EventZerglingRewardInfoListPopup.h"
#include "game/events/zergling/ui/EventZerglingTutorialPopup.h"
#include "game/events/zergling/ui/EventZerglingUI.h"
#include "game/events/zergling/ui/ZerglingEventPanel.h"
#include "game/events/zergling/ui/ZerglingGameSlot.h"
#include "game/events/zergling/ui/ZerglingRewardItemSlot.h"
#include "game/ui/core/TemplateBlocks.h"
#include "game/ui/core/UITemplates.h"
#include "game/ui/core/UiStyle.h"
#include "game/ui/widgets/items/HeroFigure.h"
#include "game/ui/widgets/items/TopCurrencyBoxComponent.h"
#include "game/ui/widgets/WidgetTemplates.h"

namespace game {

namespace {

using engine::Color;
using engine::Vector2;

const Color ZERGLING_PANEL{0.16f, 0.12f, 0.08f, 1.0f};
const Color ZERGLING_CELL{0.42f, 0.30f, 0.12f, 1.0f};
const Color ZERGLING_BUTTON{0.85f, 0.60f, 0.15f, 1.0f};
const Color ZERGLING_GLOW{1.0f, 0.9f, 0.3f, 0.45f};

engine::Button* ZerglingButton(engine::GameObject& parent, const std::string& name, Vector2 size, Vector2 position,
                       const std::string& caption, engine::Text** label = nullptr) {
  return UITemplates::TextButton(parent, name, size, position, ZERGLING_BUTTON, caption, 30.0f, label);
}

// A pick button's price on its lower line: the gem it is paid in, the number of gems beside it.
void GemPrice(engine::Button& button, engine::Text& price) {
  // The price's row keeps clear of the button's foot, under the button's words.
  engine::Image* gem = UITemplates::Fill(*UITemplates::Element(*button.gameObject(), "PriceIcon", UiStyle::ICON_MIN_SIZE, {-46.0f, -18.0f}),
                                         Color::White());
  gem->SetSprite(ResourceUtility::GetCurrencyIcon(ECurrencyType::Gem));
  gem->SetRaycastTarget(false);
  auto* rect = price.GetComponent<engine::RectTransform>();
  rect->SetSizeDelta({150.0f, 40.0f});
  rect->SetAnchoredPosition({53.0f, -18.0f});
  price.SetAlignment(engine::TextAlignment::Left);
}

// One board cell: the reward under it, the cover with its tappable button, the pick button with
// the price, and the two highlights.
void BuildZerglingGameSlot(engine::GameObject& go, ZerglingGameSlot& cell) {
  UITemplates::Fill(go, ZERGLING_CELL);
  engine::Image* icon = UITemplates::Fill(*UITemplates::Element(go, "ItemIcon", {90.0f, 90.0f}, {0.0f, 15.0f}), Color::White());
  icon->SetRaycastTarget(false);
  icon->gameObject()->SetActive(false);
  cell._itemIcon = icon;
  cell._itemCountText = TemplateBlocks::Caption(go, "ItemCountText", {150.0f, 36.0f}, {0.0f, -55.0f}, 26.0f);
  engine::GameObject* cover =
      UITemplates::WithSprite(TemplateBlocks::Box(go, "CoverImage", {170.0f, 170.0f}, {}, engine::Color::White(), true), UITemplates::CARD_BACK_SPRITE);
  cell._coverImage = cover->GetComponent<engine::Image>();
  cell._coverButton = cover->AddComponent<engine::Button>();
  engine::Text* price = nullptr;
  engine::Button* pick = ZerglingButton(go, "SelectButton", {150.0f, 70.0f}, {0.0f, -40.0f}, "", &price);
  pick->gameObject()->SetActive(false);
  cell._selectButton = pick;
  cell._costText = price;
  cell._selectionEffect = TemplateBlocks::Hidden(UITemplates::WithSprite(TemplateBlocks::Box(go, "SelectionEffect", {180.0f, 180.0f}, {}, ZERGLING_GLOW), UITemplates::GLOW_FRAME_SPRITE));
  cell._finalSelectionEffect = TemplateBlocks::Hidden(UITemplates::WithSprite(TemplateBlocks::Box(go, "FinalSelectionEffect", {190.0f, 190.0f}, {}, {1.0f, 0.5f, 0.1f, 0.55f}), UITemplates::GLOW_FRAME_SPRITE));
}

void BuildZerglingRareSlot(engine::GameObject& go, ZerglingRewardItemSlot& slot) {
  UITemplates::Fill(go, ZERGLING_CELL);
  // The prize drawn as large as its cell allows, so its tile names it over its amount.
  slot._itemDisplay = WidgetTemplates::ItemTile(go, "ItemDisplay", {}, 0.72f);
  slot._cover = TemplateBlocks::Box(go, "Cover", {150.0f, 150.0f}, {}, {0.0f, 0.0f, 0.0f, 0.0f});
  slot._receiveCover = TemplateBlocks::Hidden(TemplateBlocks::Box(go, "ReceiveCover", {150.0f, 150.0f}, {}, {0.0f, 0.0f, 0.0f, 0.6f}));
  slot._neonEffect = TemplateBlocks::Hidden(TemplateBlocks::Box(go, "NeonEffect", {160.0f, 160.0f}, {}, ZERGLING_GLOW));
  slot._selectEffect = TemplateBlocks::Hidden(UITemplates::WithSprite(TemplateBlocks::Box(go, "SelectEffect", {165.0f, 165.0f}, {}, {1.0f, 1.0f, 1.0f, 0.4f}), UITemplates::GLOW_FRAME_SPRITE));
  slot._finalSelectEffect = TemplateBlocks::Hidden(UITemplates::WithSprite(TemplateBlocks::Box(go, "FinalSelectEffect", {170.0f, 170.0f}, {}, {1.0f, 0.5f, 0.1f, 0.55f}), UITemplates::GLOW_FRAME_SPRITE));
}

void BuildZerglingScreen(engine::GameObject& root, EventZerglingUI& screen) {
  TemplateBlocks::Box(root, "Background", {1000.0f, 1500.0f}, {}, ZERGLING_PANEL);
  TemplateBlocks::Caption(root, "TitleText", {600.0f, 60.0f}, {0.0f, 700.0f}, 40.0f,
                          LocalizationManager::GetLocalizedText("goldenzergling_title"));
  // The season's time left reads after its caption, as on every event tab.
  screen._countdownText = UITemplates::CaptionedFigure(root, "Countdown", "timer_ends_in_caption", {600.0f, 44.0f}, {0.0f, 650.0f}, 28.0f, 0.4f);
  screen._closeButton = ZerglingButton(root, "CloseButton", {100.0f, 100.0f}, {430.0f, 690.0f}, "X");
  screen._topCurrencyBox = WidgetTemplates::CurrencyBar(root, {0.0f, 590.0f});
  screen._tutorialButton = ZerglingButton(root, "TutorialButton", {100.0f, 90.0f}, {-430.0f, 690.0f}, "?");
  screen._rewardInfoListButton = ZerglingButton(root, "RewardInfoListButton", {210.0f, 90.0f}, {-265.0f, 690.0f},
                                               LocalizationManager::GetLocalizedText("reward"));
  // The winners ticker: two lines that slide inside a masked strip.
  engine::GameObject* notice = UITemplates::Element(root, "NoticeStrip", {900.0f, 60.0f}, {0.0f, 520.0f});
  notice->AddComponent<engine::RectMask2D>();
  screen._rewardNoticeText = TemplateBlocks::Caption(*notice, "RewardNoticeText", {880.0f, 50.0f}, {}, 24.0f);
  screen._rewardNoticeText2 =
      TemplateBlocks::Caption(*notice, "RewardNoticeText2", {880.0f, 50.0f}, {0.0f, -EventZerglingUI::NOTICE_OFFSET}, 24.0f);
  // The rare strip.
  for (int i = 0; i < ZerglingTemplates::RARE_SLOTS; ++i) {
    engine::GameObject* go = UITemplates::Element(root, "RareRewardSlot_" + std::to_string(i), {150.0f, 150.0f},
                                                  {-360.0f + 180.0f * static_cast<float>(i), 400.0f});
    auto* slot = go->AddComponent<ZerglingRewardItemSlot>();
    BuildZerglingRareSlot(*go, *slot);
    screen._rareRewardSlots.emplace_back(slot);
  }
  // The board: four columns, three rows.
  for (int i = 0; i < ZerglingTemplates::BOARD_CELLS; ++i) {
    const float x = -330.0f + 220.0f * static_cast<float>(i % 4);
    const float y = 200.0f - 200.0f * static_cast<float>(i / 4);
    engine::GameObject* go = UITemplates::Element(root, "GameSlot_" + std::to_string(i), {170.0f, 170.0f}, {x, y});
    auto* cell = go->AddComponent<ZerglingGameSlot>();
    BuildZerglingGameSlot(*go, *cell);
    screen._gameSlots.emplace_back(cell);
  }
  // The marine showcase beside the buttons, in the gap between the board's last row and the skip
  // toggle, touching neither, low enough that a reward popup opened over the board leaves it whole.
  engine::GameObject* figure = UITemplates::Element(root, "HeroAnim", {100.0f, 100.0f}, {-380.0f, -420.0f});
  // Over the showcase what it shows: the skins the rare strip's skin box can give.
  TemplateBlocks::Caption(root, "HeroSkinShowcaseCaption", {260.0f, 40.0f}, {-330.0f, -345.0f}, 28.0f,
                          LocalizationManager::GetLocalizedText("goldenzergling_skin_showcase_caption"));
  screen._heroAnimObject = figure;
  screen._heroAnim = HeroFigure::Dress(*figure);
  engine::Image* weapon = UITemplates::Fill(*UITemplates::Element(root, "WeaponSkinImage", {70.0f, 70.0f}, {-280.0f, -425.0f}),
                                            Color::White());
  weapon->SetRaycastTarget(false);
  // The weapon pictogram until the shown skin brings its own weapon's picture.
  weapon->SetSprite(ResourceUtility::GetSelectionBoxIcon(ESelectionBoxType::WeaponSkin));
  screen._weaponSkinImage = weapon;
  // The pick buttons.
  screen._freeButton = ZerglingButton(root, "FreeButton", {280.0f, 120.0f}, {-60.0f, -520.0f}, LocalizationManager::GetLocalizedText("ui_free"));
  engine::Text* randomPrice = nullptr;
  engine::Button* random = ZerglingButton(root, "RandomButton", {280.0f, 120.0f}, {-60.0f, -520.0f}, "", &randomPrice);
  screen._randomButton = random;
  screen._randomButtonPriceText = randomPrice;
  GemPrice(*random, *randomPrice);
  screen._randomButtonText = TemplateBlocks::Caption(*random->gameObject(), "RandomButtonText", {260.0f, 40.0f}, {0.0f, 30.0f}, 26.0f);
  engine::Text* autoPrice = nullptr;
  engine::Button* autoRun = ZerglingButton(root, "AutoButton", {280.0f, 120.0f}, {260.0f, -520.0f}, "", &autoPrice);
  screen._autoButton = autoRun;
  screen._autoButtonPriceText = autoPrice;
  GemPrice(*autoRun, *autoPrice);
  engine::GameObject* autoTexts = UITemplates::Element(*autoRun->gameObject(), "AutoTextBox", {260.0f, 50.0f}, {0.0f, 30.0f});
  screen._autoTextBox = autoTexts;
  screen._autoButtonText = TemplateBlocks::Caption(*autoTexts, "AutoButtonText", {260.0f, 40.0f}, {}, 26.0f);
  engine::Text* counter = TemplateBlocks::Caption(*autoRun->gameObject(), "RemainCountText", {260.0f, 40.0f}, {0.0f, 30.0f}, 26.0f);
  counter->gameObject()->SetActive(false);
  screen._remainCountText = counter;
  screen._autoSelectRotationEffect =
      TemplateBlocks::Hidden(TemplateBlocks::Box(*autoRun->gameObject(), "AutoSelectRotationEffect", {60.0f, 60.0f}, {110.0f, 40.0f}, ZERGLING_GLOW));
  // The reset door stands low, right of the showcase, clear of the draw buttons under it.
  screen._resetButton = ZerglingButton(root, "ResetButton", {180.0f, 80.0f}, {380.0f, -410.0f}, LocalizationManager::GetLocalizedText("goldenzergling_reset"));
  // The skip switch: a tick box left of the draw buttons, its caption between them.
  const UITemplates::TickBoxParts skip = UITemplates::SkipTickBox(root, "SkipButton", "SkipCheckIcon", {-440.0f, -520.0f}, 140.0f);
  screen._skipButton = skip.button;
  screen._skipCheckIcon = skip.tick;
  engine::GameObject* freeCountdown = UITemplates::Element(root, "FreeCountdown", {300.0f, 44.0f}, {-60.0f, -610.0f});
  screen._freeCountdown = freeCountdown;
  // The time to the next free pick after its caption, so it never reads as the season's end.
  screen._freeCountdownText =
      UITemplates::CaptionedFigure(*freeCountdown, "FreeCountdown", "goldenzergling_free_in_caption", {300.0f, 44.0f}, {}, 24.0f);
  // The golden-zergling announcement over everything.
  engine::GameObject* golden = TemplateBlocks::Box(root, "GoldenZerglingPanel", {1000.0f, 400.0f}, {0.0f, 100.0f}, {0.95f, 0.75f, 0.2f, 0.9f});
  TemplateBlocks::Caption(*golden, "GoldenZerglingText", {900.0f, 80.0f}, {}, 56.0f, LocalizationManager::GetLocalizedText("goldenzergling_jackpot"));
  auto* group = golden->AddComponent<engine::CanvasGroup>();
  group->SetAlpha(0.0f);
  group->SetBlocksRaycasts(false);
  screen._goldenZerglingPanel = group;
  golden->SetActive(false);
}

void BuildZerglingPanel(engine::GameObject& root) {
  root.SetName(ZerglingEventPanel::PANEL_CLASS);
  root.AddComponent<engine::RectTransform>()->Stretch();
  auto* panel = root.AddComponent<ZerglingEventPanel>();
  EventPopupTemplates::PanelHeaderArt(root, EEventType::FindGoldenZergling);
  engine::GameObject* hosted = UITemplates::Element(root, "EventZerglingUI", {1000.0f, 1500.0f});
  auto* screen = hosted->AddComponent<EventZerglingUI>();
  BuildZerglingScreen(*hosted, *screen);
  panel->_eventZerglingUI = screen;
  // Inside the event hub the hub's own close button closes the event; the hosted screen's is the
  // tab's close button, hidden when the tab is set up.
  panel->_closeButton = screen->_closeButton;
}

void BuildZerglingTutorialPopup(engine::GameObject& root) {
  root.SetName("EventZerglingTutorialPopup");
  EventPopupTemplates::BuildTutorial(root, *root.AddComponent<EventZerglingTutorialPopup>());
}

void BuildZerglingWinnersPopup(engine::GameObject& root) {
  root.SetName("EventZerglingRewardInfoListPopup");
  root.AddComponent<engine::RectTransform>()->Stretch();
  auto* popup = root.AddComponent<EventZerglingRewardInfoListPopup>();
  LuckyTemplates::WinnersPopupLayout(
      root, *popup, [](engine::GameObject& row) { return row.AddComponent<ZerglingEventRewardInfo>(); }, ZerglingTemplates::WINNER_LINES);
}

}  // namespace

void ZerglingTemplates::RegisterAll() {
  WidgetTemplates::RegisterAll();
  EventPopupTemplates::RegisterAll();
  UITemplates::RegisterOnce(EventKindTable::PanelTemplatePath(ZerglingEventPanel::PANEL_CLASS), BuildZerglingPanel);
  UITemplates::RegisterScreenOnce<EventZerglingTutorialPopup>(BuildZerglingTutorialPopup);
  UITemplates::RegisterScreenOnce<EventZerglingRewardInfoListPopup>(BuildZerglingWinnersPopup);
}

}  // namespace game
